#pragma once
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "data/locallog/CLocalLogMgr.h"
#include "hall/lobby/CCGameRoomView.h"
#include "hall/lobby/HallRoomParts.h"
#include "hall/lobby/HallScreenSeams.h"
#include "tests/hall/HallViewFixture.h"

namespace halltest {

// The rooms every case of this program sees (the server table is read once per run): the hall,
// a leave id, multi 10031 listed before the classic room (quick start walks in file order), the
// classic room 10037 and the others of the cards; 10032 is a contest server.
inline std::string RoomTable() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n"
           "<server id=\"10030\" type=\"3\" addr=\"127.0.0.1\" port=\"1\" name=\"hall\" minGold=\"0\" maxGold=\"2100000000\"/>\n"
           "<server id=\"1000\" type=\"1\" addr=\"127.0.0.1\" port=\"1\" name=\"back\" minGold=\"0\" maxGold=\"0\"/>\n"
           "<server id=\"10031\" type=\"2\" addr=\"127.0.0.1\" port=\"1\" name=\"multi\" baseGold=\"50\" minGold=\"1000\" maxGold=\"200000\"/>\n"
           "<server id=\"10037\" type=\"1\" addr=\"127.0.0.1\" port=\"1\" name=\"\xC6\xD5\xCD\xA8\xB3\xA1\" baseGold=\"10\" minGold=\"100\" maxGold=\"50000\"/>\n"
           "<server id=\"10032\" type=\"2\" addr=\"127.0.0.1\" port=\"1\" match=\"1\" name=\"high\" baseGold=\"200\" minGold=\"5000\" maxGold=\"1000000\"/>\n"
           "<server id=\"10038\" type=\"3\" addr=\"127.0.0.1\" port=\"1\" name=\"bombs\" baseGold=\"100\" minGold=\"2000\" maxGold=\"500000\"/>\n"
           "<server id=\"10036\" type=\"6\" addr=\"127.0.0.1\" port=\"1\" name=\"members\" baseGold=\"100\" minGold=\"1000\" maxGold=\"2000000000\"/>\n"
           "</list>\n";
}

// The hall with its real room parts over RoomTable; the money prompt, the member-table list and
// the room connection are recording fakes.
class RoomCardsTest : public HallViewTest {
protected:
    struct ChargeTip {
        int mode;
        int32_t amount;
        int32_t shortfall;
        bool lowStakes;
    };

    void SetUp() override {
        HallViewTest::SetUp();
        std::ofstream(files.writableFile("phoneServer2.xml"), std::ios::binary) << RoomTable();
        CGlobalData::GetInstance()->SetResourceReady(1);
        RegisterHallRoomParts();
        HallScreenSeams& seams = GetHallScreenSeams();
        seams.makeChargeTip = [this](int mode, int32_t amount, int32_t shortfall, std::function<void()> lowStakes) {
            tips.push_back({mode, amount, shortfall, static_cast<bool>(lowStakes)});
            lastLowStakes = lowStakes;
            return cocos2d::CCLayer::create();
        };
        seams.makeTableView = [this]() -> cocos2d::CCNode* {
            ++tableViews;
            return cocos2d::CCLayer::create();
        };
    }
    void TearDown() override {
        GetHallScreenSeams() = HallScreenSeams();
        CLocalLogMgr::DestroyInstance();
        HallViewTest::TearDown();
    }

    // A signed-in player with gold, ingots and games played, connected, in the hall state.
    void Player(int32_t gold, int32_t ingots, int32_t games) {
        UserProfile profile;
        profile.userId = 4001;
        profile.nickname = "Lumi";
        profile.signInDay = 0xFFFF;
        profile.wealth.gold = gold;
        profile.wealth.yuanbao = ingots;
        profile.gameStats[1] = games;
        CGlobalData::GetInstance()->SetUserProfile(profile);
        Connect();
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
    }

    // Every message of main `mainCmd` this case sent before a marker 9/9 that it sends now: what
    // was not sent by then never was.
    std::vector<int> SubsSent(uint16_t mainCmd) {
        const size_t markers = Sent(9).size();
        CGlobalData::GetInstance()->SendCmd(9, 9);
        EXPECT_TRUE(testsupport::WaitUntil([&] { return Sent(9).size() > markers; }));
        std::vector<int> subs;
        for (const auto& m : Sent(mainCmd)) subs.push_back(m.first);
        return subs;
    }

    cocos2d::CCNode* Busy() const {
        cocos2d::CCNode* parent = hall ? hall->getParent() : nullptr;
        return parent ? parent->getChildByTag(CCGameHallView::kBusyTag) : nullptr;
    }
    int BusyCount() const {
        int n = 0;
        cocos2d::CCNode* parent = hall ? hall->getParent() : nullptr;
        if (!parent || !parent->getChildren()) return 0;
        for (cocos2d::CCObject* o : parent->getChildren()->data()) {
            if (static_cast<cocos2d::CCNode*>(o)->getTag() == CCGameHallView::kBusyTag) ++n;
        }
        return n;
    }

    template <typename T>
    T* Child() const {
        if (!hall->getChildren()) return nullptr;
        for (cocos2d::CCObject* o : hall->getChildren()->data()) {
            if (T* t = dynamic_cast<T*>(o)) return t;
        }
        return nullptr;
    }

    CCGameRoomView* Cards() const { return dynamic_cast<CCGameRoomView*>(hall->GetRoomView()); }

    std::vector<ChargeTip> tips;
    std::function<void()> lastLowStakes;
    int tableViews = 0;
};

// Label texts under a node, depth first.
inline void CollectTexts(cocos2d::CCNode* node, std::vector<std::string>& out) {
    if (!node) return;
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node)) out.push_back(label->getString());
    if (!node->getChildren()) return;
    for (cocos2d::CCObject* o : node->getChildren()->data()) CollectTexts(static_cast<cocos2d::CCNode*>(o), out);
}

} // namespace halltest
