#pragma once
#include <string>
#include <vector>

#include "data/synthesis/ISynthesisManager.h"

class CSynthesisManager : public ISynthesisManager {
public:
    CSynthesisManager();
    ~CSynthesisManager() override;

    int GetSynthesisCount() override;
    const SynthesisInfo* GetSynthesisAt(int index) override;
    const SynthesisInfo* GetSynthesis(int32_t id) override;

    // Reads the table from a file; 1 when at least one recipe was read.
    int Load(const std::string& path);

private:
    std::vector<SynthesisInfo> recipes;
};
