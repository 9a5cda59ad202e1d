#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

// The network failure dialog: a dimmed screen with a panel saying the network may be down. For
// retries 1 to 3 it counts down from 15 seconds and then retries by itself, or at once on "重试";
// from the fourth it only offers "退出再试", which ends the program. A retry calls the owner's
// callback and removes the dialog. It sends nothing; it takes every touch while visible, and
// neither a tap outside the panel nor the back key closes it (the owner would wait for ever).
class CNetFailureDlg : public CCInterfaceFrameLayer {
public:
    static constexpr float kCountdownSeconds = 15.0f;
    static constexpr int kLastAutomaticRetry = 3;

    // The caller adds the dialog to the owner. Null when the panel can't be made.
    static CNetFailureDlg* create(cocos2d::CCNode* owner, cocos2d::SEL_CallFuncND callback, void* data,
                                  int retryNumber);

    virtual bool init(cocos2d::CCNode* owner, cocos2d::SEL_CallFuncND callback, void* data, int retryNumber);

    // Calls the owner's callback (with the dialog and the data), then removes the dialog.
    void OnRetry(cocos2d::CCObject* sender = nullptr);
    // Stops the background music and ends the process with status 0.
    void OnQuit(cocos2d::CCObject* sender = nullptr);
    void OnCountdownTick(float dt);

    void keyBackClicked() override;

    cocos2d::CCNode* GetPanel() const { return m_pPanel; }
    cocos2d::CCNode* GetButton() const { return m_pButton; }
    cocos2d::CCLabelTTF* GetCountdownLabel() const { return m_pCountdownLabel; }
    int GetRetryNumber() const { return m_nRetryNumber; }
    float GetCountdown() const { return m_fCountdown; }
    bool IsQuitOnly() const { return m_nRetryNumber > kLastAutomaticRetry; }

protected:
    CNetFailureDlg();

private:
    using CCInterfaceFrameLayer::init;
    void showSecondsLeft();

    cocos2d::CCNode* m_pPanel;
    cocos2d::CCNode* m_pOwner;  // not retained: the dialog is the owner's child
    cocos2d::SEL_CallFuncND m_pCallback;
    void* m_pData;
    int m_nRetryNumber;
    float m_fCountdown;
    cocos2d::CCLabelTTF* m_pCountdownLabel;
    cocos2d::CCNode* m_pButton;
    bool m_bDone;  // retried or quitting: a second tap or a late tick does nothing
};
