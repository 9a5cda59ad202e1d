#pragma once
#include <cstdint>

#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

class CHeadPhoto;

// The hall page, for now a plain stand-in: a dark background and the hall's name, so that the hall
// scene has its second back-key id and the login layer has a view to call. It sends nothing and
// closes only with its scene. The operations the login layer calls are here with their final
// names and do nothing yet; the hall screen fills them in.
class CCGameHallView : public CCInterfaceBaseLayer {
public:
    static CCGameHallView* create();

    bool init() override;
    void InitUI() override;
    // The quit question belongs to the login layer while this stand-in has no dialogs of its own.
    void keyBackClicked() override {}

    // Run when the player taps the avatar while not connected.
    void SetLoginCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void RunLoginCallback();
    void CloseSubViews() {}
    void OnLoginOk() {}
    void ShowTableList() {}
    void AddSpeakerMessage(const char* text, int32_t colour) {
        (void)text;
        (void)colour;
    }

    // Called by the handlers of the profile, mission and item messages (mains 5, 50, 51).
    static constexpr int kNoWaitingMission = -1;
    void RefreshSpeakerCount() {}
    void UpdateMissionStrip(int mode) { (void)mode; }
    void ShowMissions(int type) { (void)type; }
    void OnSynthesisResult(const uint8_t* body, uint16_t length) {
        (void)body;
        (void)length;
    }
    // The hall's avatar: none until the hall screen builds it.
    CHeadPhoto* GetHeadPhoto() const { return m_pHeadPhoto; }
    // The mission card that waits for the mission list (set when the hall asks for the list to
    // open a card), or kNoWaitingMission.
    int GetWaitingMissionId() const { return m_nWaitingMissionId; }
    void SetWaitingMissionId(int missionId) { m_nWaitingMissionId = missionId; }

protected:
    CCGameHallView();

    cocos2d::CCObject* m_pLoginTarget;  // the login layer, the parent: not retained
    cocos2d::SEL_CallFunc m_pLoginCallback;
    CHeadPhoto* m_pHeadPhoto;  // a child when there is one
    int m_nWaitingMissionId;
};
