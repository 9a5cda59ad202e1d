#pragma once
#include <cstdint>
#include <functional>

#include "engine/cocos2d.h"

class CCAdaptLabelTTF;
class CH3Sprite;

// The bubble of short rule hints in the middle of the table, and above it for 5 s the round's
// base multiple. The table protocol calls it at fixed moments of a round: the task hint at the
// start, the direct-dig hint after a bid, the heart-4 hint and the base multiple when the lord is
// decided, a random hint after a play, and hides everything at the round's result. A hint hides
// itself 3 s after it was shown. It sends nothing.
class CZorVanRuleTip : public cocos2d::CCLayer {
public:
    static constexpr float kHintSeconds = 3.0f;
    static constexpr float kBaseMultipleSeconds = 5.0f;
    static constexpr float kMinBubbleWidth = 600;
    static constexpr int kRandomHints = 7;
    static constexpr int kRandomRange = 15;  // draws of 7..14 show nothing

    static CZorVanRuleTip* create();
    bool init() override;

    // The source of the random hint's draw; rand() unless set (tests set a seeded one). An empty
    // function restores rand().
    static void SetRandomSource(std::function<int()> source);

    // The hint's text (GBK) into the label and the bubble's width; shows nothing.
    void ShowHint(const char* gbkText);
    // Shows or hides the hint; on, it hides itself 3 s later. Before init only the flag changes.
    void Show(bool on);
    void OnAutoHide(float dt);

    void ShowTaskHint();
    // After a bid: the local seats of the bidder and of the next bidder (255: none). Only the next
    // bidder counts: my turn to bid shows that a direct dig doubles the base.
    void ShowDirectDigHint(uint16_t bidderSeat, int bid, uint16_t nextSeat);
    // When the lord is decided; the hint names the heart 4, whoever leads.
    void ShowHeartFourHint(uint16_t leaderSeat);
    // 1 shows nothing; else "底倍为 n" for 5 s, replacing one still shown.
    void ShowBaseMultiple(int32_t multiple);
    void OnBaseMultipleDone(float dt);
    // After a play: the local seats of the player and of the next player. Only when another
    // player just played and I play next, one hint in 15 draws shows each of the seven texts.
    void ShowRandomHint(uint16_t playerSeat, uint16_t nextSeat);
    void HideAll();

    bool IsBuilt() const { return m_built; }
    bool IsShown() const { return m_shown; }
    CH3Sprite* GetHintBubble() const { return m_pHintBubble; }
    CCAdaptLabelTTF* GetHintLabel() const { return m_pHintLabel; }
    CH3Sprite* GetBaseBubble() const { return m_pBaseBubble; }
    CCAdaptLabelTTF* GetBaseLabel() const { return m_pBaseLabel; }

private:
    CH3Sprite* MakeBubble(float y) const;
    void SizeBubble(CH3Sprite* bubble, cocos2d::CCLabelTTF* label, float height) const;
    void RemoveBaseMultiple();

    bool m_built = false;
    bool m_shown = false;
    CH3Sprite* m_pHintBubble = nullptr;
    CCAdaptLabelTTF* m_pHintLabel = nullptr;
    CH3Sprite* m_pBaseBubble = nullptr;
    CCAdaptLabelTTF* m_pBaseLabel = nullptr;
};
