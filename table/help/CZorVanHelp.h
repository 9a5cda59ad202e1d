#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CCImageButton;

// The rule help of the table: a tab at the right edge that slides in, from the right, a panel
// with the card types and the current room's rules (bombs or none, which plays double). The tab
// again, a touch anywhere outside the panel, or the end of a round slides it out; taps during a
// 0.2 s slide are dropped. The panel's pictures follow the room mode of its first opening. It
// sends nothing.
class CZorVanHelp : public cocos2d::CCLayer {
public:
    static constexpr uint16_t kInitialRoomMode = 241;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr uint16_t kBombRoom = 0x02;
    static constexpr uint16_t kBombsDouble = 0x04;
    static constexpr uint16_t kDoublingRoom = 0x20;

    static CZorVanHelp* create();
    bool init() override;
    void registerWithTouchDispatcher() override;
    // Never claims: the table under it sees every touch too.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    void SetRoomMode(uint16_t flags) { m_roomMode = flags; }
    uint16_t GetRoomMode() const { return m_roomMode; }
    // Toggles when the flag differs from the open state.
    void SetOpen(int open);
    // The tab's action: slides the panel in or out, unless a slide runs.
    void Toggle(cocos2d::CCObject* sender = nullptr);

    bool IsOpen() const { return m_open != 0; }
    bool IsBusy() const { return m_busy != 0; }
    CCImageButton* GetTab() const { return m_pTab; }
    cocos2d::CCSprite* GetPanel() const { return m_pPanel; }

private:
    void BuildPanel();
    void OnSlideInDone();
    void OnSlideOutDone();
    void Slide(cocos2d::CCNode* node, float x, cocos2d::SEL_CallFunc done);

    uint16_t m_roomMode = kInitialRoomMode;
    uint8_t m_open = 0;
    uint8_t m_busy = 0;
    CCImageButton* m_pTab = nullptr;
    cocos2d::CCSprite* m_pPanel = nullptr;
};
