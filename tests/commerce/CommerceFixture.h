#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/ItemManager.h"
#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/RecordingPage.h"
#include "ui/layers/CCMainLayer.h"

namespace commercetest {

using testsupport::RecordingPage;

// UTF-8 texts.
const char* const kGoldName = "\xe9\x87\x91\xe5\xb8\x81";
const char* const kExpName = "\xe7\xbb\x8f\xe9\xaa\x8c";
const char* const kCharmName = "\xe9\xad\x85\xe5\x8a\x9b";
const char* const kFlowerName = "\xe9\xb2\x9c\xe8\x8a\xb1";

// A clean engine over the generated bundle with the common sheet, scales at 1, the program's item
// table holding the flower (42, with its bundled icon) and an item without an icon (43), and a page
// to open the screens on.
class CommerceTest : public ::testing::Test {
protected:
    CommerceTest() {
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("common_ui.plist");
        LayoutScale::Set(1.0f, 1.0f);
        const std::string table = files.writableFile("gift_items.xml");
        FILE* f = std::fopen(table.c_str(), "w");
        if (f) {
            std::fprintf(f,
                         "<items><item sno=\"42\" type=\"4\" name=\"%s\" icon=\"item_42.png\"/>"
                         "<item sno=\"43\" type=\"4\" name=\"Egg\" icon=\"no_such_icon.png\"/></items>",
                         kFlowerName);
            std::fclose(f);
        }
        items()->Load(table);
        page = RecordingPage::create();
        h->runNode(page);
    }
    ~CommerceTest() override {
        h.reset();
        LayoutScale::Set(1.0f, 1.0f);
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
    }

    static ItemManager* items() { return static_cast<ItemManager*>(GetManager(MANAGER_ITEM)); }

    // A node's centre in GL points.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::ccp(size.width / 2, size.height / 2));
    }
    void tapOn(cocos2d::CCNode* node) {
        const cocos2d::CCPoint p = centreOf(node);
        h->tap(p.x, p.y);
        h->step(0);
    }
    // The strings of the TTF labels below the node, in tree order.
    static std::vector<std::string> texts(cocos2d::CCNode* node) {
        std::vector<std::string> out;
        for (cocos2d::CCLabelTTF* l : testsupport::EngineHarness::findAllByType<cocos2d::CCLabelTTF>(node)) {
            out.push_back(l->getString());
        }
        return out;
    }

    testsupport::EngineFiles files;
    std::unique_ptr<testsupport::EngineHarness> h{new testsupport::EngineHarness()};
    RecordingPage* page = nullptr;
};

} // namespace commercetest
