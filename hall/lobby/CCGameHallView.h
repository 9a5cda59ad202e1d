#pragma once
#include <cstdint>

#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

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
    // The contest event page's join callback with the hall view present.
    void BuyContestFee() {}
    // A contest page over the hall takes the touches of the hall's three button groups.
    void SetButtonGroupsTouchEnabled(bool enabled) { (void)enabled; }
    void AddSpeakerMessage(const char* text, int32_t colour) {
        (void)text;
        (void)colour;
    }

protected:
    CCGameHallView();

    cocos2d::CCObject* m_pLoginTarget;  // the login layer, the parent: not retained
    cocos2d::SEL_CallFunc m_pLoginCallback;
};
