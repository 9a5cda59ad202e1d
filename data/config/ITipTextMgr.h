#pragma once

// The tip texts of "TipText.xml".
class ITipTextMgr {
public:
    // Null when there are no tips.
    virtual const char* GetRandomTip() = 0;
    virtual int GetTipCount() = 0;
    // Owned by the manager; null when index is out of range.
    virtual const char* GetTipAt(int index) = 0;
    virtual ~ITipTextMgr() {}
};
