#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/BackKeyState.h"
#include "tests/ui/UiPictures.h"
#include "engine/cocos2d.h"
#include "core/CGlobalData.h"
#include "ui/keypad/CCKeyPadVectorNode.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

namespace bases {

// A targeted delegate standing for whatever lies behind or below the thing under test: it counts
// the touches that reach it and claims them.
class TouchProbe : public cocos2d::CCObject, public cocos2d::CCTouchDelegate {
public:
    static TouchProbe* add(int priority) {
        TouchProbe* probe = new TouchProbe();
        cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(probe, priority, true);
        probe->release();  // the dispatcher holds it for the rest of the test
        return probe;
    }
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Counts the activations that reach it, and what had happened by then.
class ClickProbe : public cocos2d::CCObject {
public:
    void onClick(cocos2d::CCObject* sender) {
        senders.push_back(sender);
    }
    std::vector<cocos2d::CCObject*> senders;
    int clicks() const { return static_cast<int>(senders.size()); }
};

// A clean engine over the generated bundle with the common sheet, screen scales at 1, and a
// folder of pictures of chosen sizes.
class BasesTest : public ::testing::Test {
protected:
    BasesTest() {
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        CGlobalData::GetInstance()->SetScales(1.0f, 1.0f);
        button = pics.add("button.png", 100, 60);
        pressed = pics.add("button_pressed.png", 100, 60);
        greyed = pics.add("button_disabled.png", 100, 60);
        uitest::ResetBackKeyDebounce(*h);
    }
    ~BasesTest() override {
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }

    // The back key after the given pause (the stack ignores presses within 200 ms of the last).
    void press(double afterSeconds) {
        h->advanceClock(afterSeconds);
        h->backKey();
    }
    static int id(cocos2d::CCObject* o) { return static_cast<int>(o->m_uID); }
    static CCKeyPadVectorNode* stack() { return CCKeyPadVectorNode::GetInstance(); }

    testsupport::EngineFiles files;
    uitest::Pictures pics;
    std::string button, pressed, greyed;
    std::unique_ptr<testsupport::EngineHarness> h{new testsupport::EngineHarness()};
};

} // namespace bases
