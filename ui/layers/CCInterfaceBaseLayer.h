#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/CCMainLayer.h"

class CCLoadingShadowLayer;

// A full-screen page. It claims and swallows every touch that its controls leave (it registers
// before them at the same priority), builds its contents in InitUI one tick after it is created
// while a busy overlay blocks the screen, and closes on the back key when it is the topmost screen.
class CCInterfaceBaseLayer : public CCMainLayer {
public:
    CCInterfaceBaseLayer();

    // Pages make themselves with a create of their own: construct, init, autorelease.
    bool init() override;
    // Builds the page's contents; runs once, about 0.01 s after init.
    virtual void InitUI();
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    CCLoadingShadowLayer* m_pLoadingLayer;
    // m_nTouchPriority (the engine layer's member) is TouchPriority::kScreen from construction.

private:
    void buildOnce(float dt);
    void removeLoadingLayer(float dt);
};
