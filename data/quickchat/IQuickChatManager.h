#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/IManagerInterface.h"
#include "data/quickchat/QuickChatEntry.h"

// The fixed chat phrases and faces of the table ("QuickChat.xml", bundle only).
class IQuickChatManager : public IManagerInterface {
public:
    // The sentence of the first entry with that id that has one; empty when none.
    virtual std::string GetSentence(int32_t id) = 0;
    virtual uint16_t GetCount() = 0;
    // Entries whose id, taken as unsigned, is at most 100. The vector belongs to the manager and is
    // rebuilt at the next call.
    virtual const std::vector<QuickChatEntry>& GetPhrases() = 0;
    // Entries whose id, taken as unsigned, is 101 or more (so negative ids too); rebuilt each call.
    virtual const std::vector<QuickChatEntry>& GetFaces() = 0;
    virtual ~IQuickChatManager() {}
};
