#pragma once
#include <string>
#include <vector>

#include "data/ManagerRegistry.h"
#include "data/mission/MissionManager.h"
#include "hall/lobby/HallBarParts.h"
#include "hall/lobby/HallScreenSeams.h"
#include "tests/hall/HallViewFixture.h"

namespace halltest {

// The hall with its real bottom bar, mission strip and guide hand; the other parts and the pages
// stay recording fakes. The mission table is the bundle's (101, 102 main; 201, 202 sub).
class HallBarTest : public HallViewTest {
protected:
    void SetUp() override {
        HallViewTest::SetUp();
        RegisterHallBarParts();
        MissionManager* table = dynamic_cast<MissionManager*>(GetManager(MANAGER_MISSION));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(1, table->Load(testsupport::EngineFiles::bundle() + "mission.xml"));
    }
    void TearDown() override {
        GetHallScreenSeams().makeMissionCard = nullptr;
        HallViewTest::TearDown();
    }

    static IUser* User() { return CGlobalData::GetInstance()->GetUser(); }
    static MissionState Mission(uint16_t id, uint16_t status) {
        MissionState m;
        m.missionId = id;
        m.status = status;
        return m;
    }
    // Whether the node shows that picture file.
    static bool Shows(cocos2d::CCNode* node, const char* file) {
        cocos2d::CCSprite* sprite = dynamic_cast<cocos2d::CCSprite*>(node);
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == cocos2d::CCTextureCache::sharedTextureCache()->addImage(file);
    }
    cocos2d::CCNode* StripBack() const {
        return hall->GetMissionStripLayer() ? hall->GetMissionStripLayer()->getChildByTag(CCGameHallView::kMissionStripTag)
                                            : nullptr;
    }
    cocos2d::CCNode* Mark(int tag) const {
        cocos2d::CCNode* back = StripBack();
        return back ? back->getChildByTag(tag) : nullptr;
    }
    // The screen centre of a node.
    static cocos2d::CCPoint Centre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
};

} // namespace halltest
