#pragma once
#include "core/records/RewardEntry.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

// The welcome of the table's timed match: a panel that explains the match, shows the day's
// first-place prize (an item) and announces the mystery prize. It closes on its confirm button, a
// touch outside the panel, or by itself 10 s after it was built. It sends nothing. The shade
// under it is invisible but still keeps touches from the table.
class CMatchWelcomeDlg : public CCInterfaceFrameLayer {
public:
    static constexpr float kCloseSeconds = 10.0f;
    static constexpr int kTextLines = 6;

    // Null when the panel can't be built (no item table, missing panel art).
    static CMatchWelcomeDlg* create(const RewardEntry& prize, const RewardEntry& mystery);
    ~CMatchWelcomeDlg() override = default;

    virtual bool Build(const RewardEntry& prize, const RewardEntry& mystery);
    void OnConfirm(cocos2d::CCObject* sender);
    void OnTimeUp(float dt);

    cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
    cocos2d::CCSprite* GetPrizeIcon() const { return m_pPrizeIcon; }
    cocos2d::CCSprite* GetMysteryIcon() const { return m_pMysteryIcon; }
    // The explanation's lines; null for a line not made.
    cocos2d::CCLabelTTF* GetTextLine(int index) const;

private:
    CMatchWelcomeDlg() = default;
    cocos2d::CCLabelTTF* AddLine(const char* text, float size, float x, float y);
    void Remove();

    cocos2d::CCSprite* m_pBackground = nullptr;
    cocos2d::CCSprite* m_pPrizeIcon = nullptr;
    cocos2d::CCSprite* m_pMysteryIcon = nullptr;
    cocos2d::CCLabelTTF* m_pLines[kTextLines] = {};
};
