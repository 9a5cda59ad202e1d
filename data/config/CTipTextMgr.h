#pragma once
#include <string>
#include <vector>

#include "data/config/ITipTextMgr.h"

// Reads "TipText.xml" from the writable folder once, at construction.
class CTipTextMgr : public ITipTextMgr {
public:
    static CTipTextMgr* GetInstance();
    // Frees the singleton (application shutdown).
    static void DestroyInstance();

    CTipTextMgr();

    const char* GetRandomTip() override;
    int GetTipCount() override;
    const char* GetTipAt(int index) override;

    void Load();

private:
    std::vector<std::string> tips;
};
