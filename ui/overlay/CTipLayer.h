#pragma once
#include "engine/cocos2d.h"

// The full-screen connecting and loading overlay: tiled background, glow, the logo (its back
// optionally spinning), a text band and the tip picture of the mode. It swallows every touch at its
// priority (-180 unless the owner lowers it) until the owner removes it.
class CTipLayer : public cocos2d::CCLayer {
public:
    // Null when a background picture is missing or the mode is not 1, 2 or 3. The flag is unused.
    static CTipLayer* create(int mode, int spinLogo, int flag);
    CTipLayer();
    virtual bool init(int mode, int spinLogo);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    using cocos2d::CCLayer::init;
};
