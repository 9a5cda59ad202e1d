#pragma once
#include <cstdint>
#include <functional>

#include "engine/cocos2d.h"

class CCImageButton;

// The match panel of the card table: a button near the top-left edge with the time to the next
// award, and a rank list (me, then the first three) that slides down from above the screen when
// the button is pressed and slides back by itself 3 s later. The button stays hidden until the
// match server says a match runs (82/100); the match messages set the numbers. While I sit at the
// table the panel polls the match server with 82/1 every 3 s (once at once when it is built).
// It lives in the game layer's match layer, at the layer's origin, as long as the table.
class CMatchPanel : public cocos2d::CCNode {
public:
    enum PanelState { kHidden = 0, kShown = 1, kSlidingIn = 2, kSlidingOut = 3 };
    static constexpr int kRows = 4;  // row 0 is mine, rows 1..3 the first three
    static constexpr int kRankListZ = 2;
    static constexpr float kPollSeconds = 3.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kAutoHideSeconds = 3.0f;
    static constexpr uint16_t kMainMatch = 82;
    static constexpr uint16_t kSubPoll = 1;  // no body

    // `isSeated` says whether I sit at the table (the poll asks it each time).
    static CMatchPanel* create(std::function<bool()> isSeated);

    // The button, the rank list and the poll; sends the first 82/1.
    void BuildMatchPanel();
    void OnMatchButton(cocos2d::CCObject* sender);
    void ToggleRankList();
    void OnRankListMoved();
    void OnRankListAutoHide(float dt);
    void PollMatch(float dt);
    // Once a second while a match runs: one second less, down to 00:00.
    void OnMatchCountdown(float dt);

    // What the match messages set.
    uint8_t IsMatchActive() const { return m_matchActive; }
    void SetMatchActive(uint8_t active) { m_matchActive = active; }
    uint8_t IsWelcomeShown() const { return m_welcomeShown; }
    void SetWelcomeShown(uint8_t shown) { m_welcomeShown = shown; }
    uint32_t GetSecondsToAward() const { return m_secondsToAward; }
    void SetSecondsToAward(uint32_t seconds) { m_secondsToAward = seconds; }
    // 82/1 now, seated or not.
    static void SendPoll();

    int32_t GetPanelState() const { return m_panelState; }
    uint8_t IsAutoHidePending() const { return m_autoHidePending; }
    CCImageButton* GetMatchButton() const { return m_pMatchButton; }
    cocos2d::CCLabelTTF* GetCountdownLabel() const { return m_pCountdownLabel; }
    cocos2d::CCSprite* GetRankList() const { return m_pRankList; }
    cocos2d::CCLabelTTF* GetNameLabel(int row) const { return row >= 0 && row < kRows ? m_pNames[row] : nullptr; }
    cocos2d::CCLabelTTF* GetScoreLabel(int row) const { return row >= 0 && row < kRows ? m_pScores[row] : nullptr; }
    cocos2d::CCLabelTTF* GetMyRankLabel() const { return m_pMyRank; }

private:
    explicit CMatchPanel(std::function<bool()> isSeated) : m_isSeated(std::move(isSeated)) {}
    void BuildButton();
    void BuildRankList();
    void ShowSeconds();
    void SlideRankList(float top);

    std::function<bool()> m_isSeated;
    uint8_t m_matchActive = 0;
    uint8_t m_welcomeShown = 0;
    uint8_t m_autoHidePending = 0;
    uint32_t m_secondsToAward = 0;
    int32_t m_panelState = kHidden;
    CCImageButton* m_pMatchButton = nullptr;
    cocos2d::CCLabelTTF* m_pCountdownLabel = nullptr;
    cocos2d::CCSprite* m_pRankList = nullptr;
    cocos2d::CCLabelTTF* m_pNames[kRows] = {};
    cocos2d::CCLabelTTF* m_pScores[kRows] = {};
    cocos2d::CCLabelTTF* m_pMyRank = nullptr;
};
