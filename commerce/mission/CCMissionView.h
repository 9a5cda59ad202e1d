#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;
struct MissionInfo;

// The mission card: one mission of the signed-in player on a card that drops in from the top edge
// (boy art for a main mission, girl art for a sub mission), with its name and description, the
// completion text, the progress, the prizes, a claim (or confirm) button and a refresh button
// carrying the refreshes left today.
// Sends 50/3 (claim a complete mission, with statistics 23 or 24) or 50/4 (swap an incomplete one);
// in the hall a busy overlay then waits for the answer on the hall scene.
// Any button, the close button, a touch outside the card or the back key closes it.
//
// A mission the player does not hold shows as not complete and both buttons are disabled: there is
// nothing to claim or swap. Status, progress and refreshes are read once, when the card is built.
class CCMissionView : public CCInterfaceFrameLayer {
public:
    static constexpr int kBusyTag = 3344;
    static constexpr int kBusyZ = 11;

    // Null without a signed-in user or when the mission table does not know the mission.
    static CCMissionView* create(int32_t missionId, int touchPriority);

    // Run after a claim or refresh went out, with the card's parent: true when that parent is the
    // hall (which then stops waiting for a card); the card then puts the busy overlay on the hall
    // scene. Not set: the card is not the hall's (the table's cards put up no overlay).
    using HallRequestHook = std::function<bool(cocos2d::CCNode* parent)>;
    void SetHallRequestHook(HallRequestHook hook) { m_hallRequestHook = std::move(hook); }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void keyBackClicked() override;

    // Tells a CCMainLayer parent, then removes the card with clean-up.
    void OnClose(cocos2d::CCObject* sender = nullptr);
    void OnSubmit(cocos2d::CCObject* sender = nullptr);
    void OnRefreshClicked(cocos2d::CCObject* sender = nullptr);
    void OnRefresh();

    int32_t GetMissionId() const { return m_nMissionId; }
    int GetButtonPriority() const { return m_nButtonPriority; }
    cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
    CButton* GetSubmitButton() const { return m_pSubmit; }
    CButton* GetRefreshButton() const { return m_pRefresh; }
    // The refreshes-left number on the refresh button, or null when none is shown.
    cocos2d::CCLabelTTF* GetRefreshCountLabel() const { return m_pRefreshCount; }
    cocos2d::CCLabelTTF* GetProgressLabel() const { return m_pProgress; }
    // Whether the claim button is the submit one (the mission is complete).
    bool IsComplete() const { return m_bComplete; }
    // The prizes drawn, in prize order: the icon (may be null) and its amount label.
    struct PrizeCell {
        cocos2d::CCSprite* icon;
        cocos2d::CCLabelTTF* amount;
    };
    const std::vector<PrizeCell>& GetPrizeCells() const { return m_prizes; }

private:
    CCMissionView();
    bool initWithMission(int32_t missionId, int touchPriority);
    void BuildFrame();
    void BuildTexts(const MissionInfo& info);
    void BuildPrizes(const MissionInfo& info);
    void BuildArt(bool mainMission);
    void BuildButtons();
    // The hall's waiting step after a request went out.
    void AfterRequestSent();

    int32_t m_nMissionId;
    int m_nButtonPriority;
    bool m_bMainMission;
    bool m_bComplete;
    cocos2d::CCSprite* m_pBackground;
    CButton* m_pSubmit;
    CButton* m_pRefresh;
    cocos2d::CCLabelTTF* m_pRefreshCount;
    cocos2d::CCLabelTTF* m_pProgress;
    std::vector<PrizeCell> m_prizes;
    HallRequestHook m_hallRequestHook;
};
