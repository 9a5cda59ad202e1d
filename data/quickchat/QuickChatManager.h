#pragma once
#include <string>
#include <vector>

#include "data/quickchat/IQuickChatManager.h"

class QuickChatManager : public IQuickChatManager {
public:
    QuickChatManager();
    ~QuickChatManager() override;

    std::string GetSentence(int32_t id) override;
    uint16_t GetCount() override;
    const std::vector<QuickChatEntry>& GetPhrases() override;
    const std::vector<QuickChatEntry>& GetFaces() override;

    // Reads the table from a file; 1 when at least one entry was read.
    int Load(const std::string& path);

private:
    // The lookups see at most the first 65535 entries: the count is 16-bit.
    size_t VisibleCount() const;

    std::vector<QuickChatEntry> entries;
    std::vector<QuickChatEntry> phrases;
    std::vector<QuickChatEntry> faces;
};
