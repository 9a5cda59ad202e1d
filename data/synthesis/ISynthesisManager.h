#pragma once
#include <cstdint>

#include "data/IManagerInterface.h"
#include "data/synthesis/SynthesisInfo.h"

// The synthesis recipes ("synthesis.xml").
class ISynthesisManager : public IManagerInterface {
public:
    virtual int GetSynthesisCount() = 0;
    // The recipe at that index, null past the end.
    virtual const SynthesisInfo* GetSynthesisAt(int index) = 0;
    // The first recipe with that id, or null.
    virtual const SynthesisInfo* GetSynthesis(int32_t id) = 0;
    virtual ~ISynthesisManager() {}
};
