#pragma once
#include <gtest/gtest.h>

#include "engine/cocos2d.h"
#include "core/CGlobalData.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

// Counts the activations of the menu items that point at it.
class TapProbe : public cocos2d::CCObject {
public:
    void onTap(cocos2d::CCObject* sender) {
        (void)sender;
        ++taps;
    }
    int taps = 0;
};

// A clean engine over the generated bundle, with the common sheet loaded as at start-up, and the
// screen scales at 1.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
    }
    ~OverlayTest() override {
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }

    // A 100 x 100 item centred at the GL point (x, y), in a menu at the menu's default priority.
    cocos2d::CCMenuItem* item(TapProbe& probe, float x, float y) {
        cocos2d::CCMenuItem* it = cocos2d::CCMenuItem::create(&probe, menu_selector(TapProbe::onTap));
        it->setContentSize(cocos2d::CCSizeMake(100, 100));
        const cocos2d::CCSize win = h.director()->getWinSize();
        it->setPosition(cocos2d::ccp(x - win.width * 0.5f, y - win.height * 0.5f));
        return it;
    }
    cocos2d::CCMenu* button(TapProbe& probe, float x, float y) {
        return cocos2d::CCMenu::create(item(probe, x, y), nullptr);
    }

    testsupport::EngineHarness h;
    testsupport::EngineFiles files;
};
