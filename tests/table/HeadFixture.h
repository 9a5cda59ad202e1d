#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CGlobalData.h"
#include "core/util/LayoutScale.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/cocos2d.h"
#include "table/records/SeatInfo.h"
#include "table/seat/CZorVanHead.h"
#include "table/seat/QuickChargeHook.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

namespace headtest {

// Counts the panel's callbacks.
class SeatProbe : public cocos2d::CCObject {
public:
    void onVoice() { ++voice; }
    void onAvatar() { ++avatar; }
    void onItemExtend() { ++itemExtend; }
    int voice = 0;
    int avatar = 0;
    int itemExtend = 0;
};

// A clean engine over the generated bundle with the common sheet, scales at 1, and a scene to put
// panels in.
class HeadTest : public ::testing::Test {
protected:
    HeadTest() {
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        LayoutScale::Set(1.0f, 1.0f);
        CocosDenshion::SimpleAudioEngine::clearHistory();
        info.Nickname = "Lina";
        info.HeadId = 3;
        info.Gold = 12345;
        scene = h->runScene(cocos2d::CCScene::create());
    }
    ~HeadTest() override {
        SetQuickChargeFactory(nullptr);
        h.reset();
        if (CGlobalData::HasInstance()) CGlobalData::DestroyInstance();
        LayoutScale::Set(1.0f, 1.0f);
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        CocosDenshion::SimpleAudioEngine::clearHistory();
    }

    // A panel of that seat in the running scene, centred at (x, y), with the probe's callbacks.
    CZorVanHead* seat(uint8_t localSeat, float x = 512, float y = 384) {
        CZorVanHead* head = CZorVanHead::create(localSeat, &info);
        EXPECT_NE(head, nullptr);
        if (!head) return nullptr;
        head->SetVoiceCallback(&probe, callfunc_selector(SeatProbe::onVoice));
        head->SetAvatarCallback(&probe, callfunc_selector(SeatProbe::onAvatar));
        head->SetItemExtendCallback(&probe, callfunc_selector(SeatProbe::onItemExtend));
        head->setPosition(cocos2d::ccp(x, y));
        scene->addChild(head);
        return head;
    }

    // A node's centre in GL points.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::ccp(size.width / 2, size.height / 2));
    }
    void tapOn(cocos2d::CCNode* node) {
        const cocos2d::CCPoint p = centreOf(node);
        h->tap(p.x, p.y);
    }
    // Whether the node is drawn: it and every ancestor visible, and it in the scene.
    static bool shown(cocos2d::CCNode* node) {
        if (!node) return false;
        for (cocos2d::CCNode* n = node; n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }

    testsupport::EngineFiles files;
    std::unique_ptr<testsupport::EngineHarness> h{new testsupport::EngineHarness()};
    SeatInfo info;
    SeatProbe probe;
    cocos2d::CCScene* scene = nullptr;
};

} // namespace headtest
