#pragma once
#include <cstdint>
#include <string>

#include "engine/cocos2d.h"

class CCImageButton;
class CZorVanGame;

// The player card over a seat, opened by tapping its avatar: the avatar, nickname, gold, the
// "number", InfoD, InfoC, win rate, games played and the gold's title. Another player's card also
// has the kick button (with my count of kick cards) and seven items I can use on that player, each
// with my count. It sends 4/12 (kick) and 51/2 (use an item), or opens the buy dialog of an item I
// lack. Any button or a touch outside the card closes it; that touch goes on to the table.
class CZorvanHeadMenu : public cocos2d::CCLayer {
public:
    static constexpr int32_t kKickCardItem = 47;
    static constexpr int kItemButtons = 7;
    static constexpr int kZOrder = 100;
    // The item of each item button, by tag.
    static const int32_t kItemIds[kItemButtons];

    // Null when the chair has no seat.
    static CZorvanHeadMenu* create(CZorVanGame* game, uint16_t chair);
    ~CZorvanHeadMenu() override;

    bool init(CZorVanGame* game, uint16_t chair);
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void OnKick(cocos2d::CCObject* sender);
    void OnUseItem(cocos2d::CCObject* sender);

    // The win rate's text of won and lost games: "100%" within 0.01 of all, else "%.02f%%".
    static std::string WinRateText(int32_t won, int32_t lost);
    // The "number" of the 8th game statistic: its upper 16 bits, signed.
    static int32_t NumberOfStat(int32_t stat);

    uint16_t GetChair() const { return m_chair; }
    cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
    // Null on my own card.
    CCImageButton* GetKickButton() const { return m_pKickButton; }
    CCImageButton* GetItemButton(int tag) const;

private:
    CZorvanHeadMenu() = default;
    void AddLabel(cocos2d::CCNode* label, float x, float y, float anchorX = 0.0f);
    void BuildOtherPlayerRow(float x0, float y0);
    // Tells the game its card is gone and leaves.
    void Close();

    CZorVanGame* m_pGame = nullptr;
    uint16_t m_chair = 0;
    cocos2d::CCSprite* m_pBackground = nullptr;
    CCImageButton* m_pKickButton = nullptr;
    CCImageButton* m_pItemButtons[kItemButtons] = {};
};
