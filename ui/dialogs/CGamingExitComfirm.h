#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;

// The question, during a running game, whether to quit the application: a band across the bottom
// of the screen with the mascot, the question and two buttons. It sends nothing. Quit ends the
// program through the engine's exit call; Continue or the back key (when the dialog is on top of
// the back-key stack) removes it and the game goes on, without telling the parent. A tap outside
// does nothing: the dialog claims every touch, its buttons come before it.
class CGamingExitComfirm : public CCInterfaceFrameLayer {
public:
    // Null when a picture is missing. The pair is kept for the caller and never called.
    static CGamingExitComfirm* create(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);

    virtual bool build();
    virtual void OnQuit(cocos2d::CCObject* sender);
    virtual void OnContinue(cocos2d::CCObject* sender);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void keyBackClicked() override;

    CButton* GetQuitButton() const { return m_pQuitButton; }
    CButton* GetContinueButton() const { return m_pContinueButton; }
    cocos2d::CCSprite* GetBand() const { return m_pBand; }
    cocos2d::CCSprite* GetMascot() const { return m_pMascot; }
    cocos2d::CCSprite* GetQuestion() const { return m_pQuestion; }

protected:
    CGamingExitComfirm();

    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pHandler;
    CButton* m_pQuitButton;
    CButton* m_pContinueButton;
    cocos2d::CCSprite* m_pBand;
    cocos2d::CCSprite* m_pMascot;
    cocos2d::CCSprite* m_pQuestion;
    // The exit call may return (it ends the program in order, later); a second tap must not
    // repeat it.
    bool m_bQuitting;
};
