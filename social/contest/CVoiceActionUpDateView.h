#pragma once
#include "ui/layers/CCInterfaceFrameLayer.h"

// The contest's update dialog for a client too old for the contest: asks whether to update. OK
// tells the channel agent (OnContestViewClosed), then closes; cancel, the close button, a tap
// outside the panel and the back key close it. It sends nothing.
class CVoiceActionUpDateView : public CCInterfaceFrameLayer {
public:
    static CVoiceActionUpDateView* create();
    ~CVoiceActionUpDateView() override;

    void onEnter() override;
    virtual void InitUI();
    void OnOk(cocos2d::CCObject* sender);
    void OnCancel(cocos2d::CCObject* sender);

private:
    CVoiceActionUpDateView();
};
