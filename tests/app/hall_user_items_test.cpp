// The hall's handling of mains 5, 50, 51 and 53: real bodies from the hall server over loopback,
// the current user, the toasts and boxes, the local logs, the statistics and the screen seams.
#include "tests/app/LoginFixture.h"

#include <sstream>

#include "commerce/shop/LastPurchasedGoods.h"
#include "core/PacketBuffer.h"
#include "core/rewards/GiftViewHook.h"
#include "core/user/IUser.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/lobby/HallScreenSeams.h"
#include "data/item/ItemManager.h"
#include "data/ManagerRegistry.h"
#include "data/DataFile.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/windows/CMessageBox.h"
#include "ui/windows/CTipBox.h"

using namespace logintest;
using testsupport::EngineHarness;

namespace {

// Put where the handlers must not look. A reader that takes these bytes for a value gets 0xEE in
// each of them, which no expectation matches, whereas zeros could pass unnoticed.
const uint8_t kFill = 0xEE;
// Must be the id of the user that loginToHall logs in: 5/101 is taken for this id and ignored for
// the next one. The local log files also carry it in their names.
const int32_t kUserId = 4242;

// The names here are the ones the toasts are expected to show. Item 50 differs in type from the
// others, which stops its use toast. The tests use 999 as an id that is not in the table, so it
// must stay out.
const char kItemTable[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
  <item sno="11" type="2" name="大喇叭"/>
  <item sno="20" type="2" name="鲜花"/>
  <item sno="37" type="2" name="一元礼包"/>
  <item sno="50" type="1" name="魅力花"/>
</items>
)";

std::vector<uint8_t> Bytes(const PacketBuffer& b) { return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize()); }

// Shortens its own copy from the end. drop must not exceed the size, since the subtraction is
// unsigned.
std::vector<uint8_t> Cut(std::vector<uint8_t> body, size_t drop = 1) {
    body.resize(body.size() - drop);
    return body;
}

// Four bytes per value, low byte first, so Words({3}) is 3, 0, 0, 0.
std::vector<uint8_t> Words(std::initializer_list<int32_t> values) {
    PacketBuffer b;
    for (int32_t v : values) b.AppendI32(v);
    return Bytes(b);
}

// Two bytes per value, low byte first.
std::vector<uint8_t> Shorts(std::initializer_list<uint16_t> values) {
    PacketBuffer b;
    for (uint16_t v : values) b.AppendU16(v);
    return Bytes(b);
}

// 5/101 for the user with the given items; the place of an empty list's item is 0xEE.
std::vector<uint8_t> UserInfoBody(int32_t userId, const std::vector<ItemCount>& items) {
    // The user id comes first, and the handler compares it with the current user. Three filler
    // bytes and the one-byte VIP level together fill the next four bytes.
    PacketBuffer b;
    b.AppendI32(userId);
    for (int i = 0; i < 3; ++i) b.AppendU8(kFill);
    b.AppendU8(2);  // VIP level
    for (int32_t v : {31, 32, 17, 34}) b.AppendI32(v);  // InfoB, InfoC, level, InfoD
    // Eight game statistics, 200 to 207, each telling its own index, so a shift by one place
    // shows.
    for (int32_t i = 0; i < 8; ++i) b.AppendI32(200 + i);
    // In order: yuanbao, J coins and gold, then two further wealth values.
    for (int32_t w : {500, 600, 70000, 8, 9}) b.AppendI32(w);
    b.AppendI32(-1);
    // The string has to be read past to reach the items, but the user's wealth text is expected to
    // stay empty.
    b.AppendString("wealth");
    b.AppendI32(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        b.AppendI32(item.itemId);
        b.AppendI32(item.count);
    }
    // An empty list still takes the eight bytes of one item (id and count). A reader that goes
    // straight on after the count would take ValueG from the filler and get 0xEEEEEEEE.
    if (items.empty())
        for (int i = 0; i < 8; ++i) b.AppendU8(kFill);
    b.AppendI32(0x11223344);  // ValueG
    b.AppendI32(55);          // ValueH
    return Bytes(b);
}

// The same five values, string and item list as in the profile body, but with no user id in front.
// An empty list has no filler here: the body simply ends with the count.
std::vector<uint8_t> WealthBody(const std::vector<ItemCount>& items) {
    PacketBuffer b;
    for (int32_t w : {7, 8, 9000, 10, 11}) b.AppendI32(w);
    b.AppendI32(0);
    b.AppendString("x");
    b.AppendI32(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        b.AppendI32(item.itemId);
        b.AppendI32(item.count);
    }
    return Bytes(b);
}

// A snapshot in one line, taken before and after a message that must change nothing. It covers
// just the values written here; timed items enter by number, not by content.
std::string Describe(const IUser& user) {
    std::ostringstream s;
    // The cast makes the VIP level print as a number even if its type is a byte, which a stream
    // would write as a character.
    s << int(user.GetVipLevel()) << ' ' << user.GetLevel() << ' ' << user.GetGold() << ' ' << user.GetYuanbao() << ' '
      << user.GetValueG() << ' ' << user.GetNickname() << ' ' << user.GetHeadId() << " items";
    for (const ItemCount& i : user.GetItems()) s << ' ' << i.itemId << ':' << i.count;
    s << " missions";
    for (const MissionState& m : user.GetMissions()) s << ' ' << m.missionId << '/' << m.status;
    s << " timed " << user.GetTimedItems().size();
    return s.str();
}

// A file that cannot be opened reads as an empty string, so a search for an entry that must be
// absent also holds when no log was written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the seams were asked, in order.
struct SeamLog {
    std::vector<std::string> calls;
    bool bagOpen = false;
    // The lambdas keep a pointer to this object, so it must outlive them; the fixture's TearDown
    // replaces the seams before the log is destroyed.
    void Install() {
        HallScreenSeams& seams = GetHallScreenSeams();
        // Read at the time of the call, so a test can open the bag halfway through. The question
        // itself is not logged.
        seams.isBagOpen = [this] { return bagOpen; };
        seams.bagUseResult = [this](int ok) { calls.push_back("bag " + std::to_string(ok)); };
        seams.bagPendingUseResult = [this](uint16_t item, uint16_t count) {
            calls.push_back("pending " + std::to_string(item) + " " + std::to_string(count));
        };
        seams.bagExchangeResult = [this] { calls.push_back("bag exchange"); };
        seams.shopRefresh = [this] { calls.push_back("shop refresh"); };
        seams.shopBuyResult = [this](int ok) { calls.push_back("shop " + std::to_string(ok)); };
        seams.personInfoRefresh = [this] { calls.push_back("person"); };
        seams.personInfoHead = [this](int head) { calls.push_back("person head " + std::to_string(head)); };
        seams.speakerCount = [this](int32_t n) { calls.push_back("speakers " + std::to_string(n)); };
        seams.contestItemCounts = [this] { calls.push_back("contest"); };
        seams.rouletteGold = [this] { calls.push_back("roulette"); };
        seams.makeMissionCard = [this](int id) -> cocos2d::CCNode* {
            calls.push_back("card " + std::to_string(id));
            cocos2d::CCNode* card = cocos2d::CCNode::create();
            // The tag lets a test find the card in the hall: mission 15 gives 9015.
            card->setTag(9000 + id);
            return card;
        };
    }
};

class HallUserItemsTest : public LoginTest {
protected:
    // The order counts. The item file must exist before Load reads it, and the seams go in before
    // the login so that the hall never runs without them. The log is emptied last, so calls made
    // during the login do not show up in a test's expectations.
    void SetUp() override {
        LoginTest::SetUp();
        writeFile("item.xml", kItemTable);
        // The item table is read once per process; an earlier test may have read another one.
        static_cast<ItemManager*>(GetManager(MANAGER_ITEM))->Load(WritableFilePath("item.xml"));
        seams.Install();
        loginToHall();
        user = CGlobalData::GetInstance()->GetUser();
        ASSERT_NE(user, nullptr);
        seams.calls.clear();
    }
    void TearDown() override {
        // The installed seams point into this fixture, so they are put back to the defaults before
        // it goes away.
        GetHallScreenSeams() = HallScreenSeams();
        LoginTest::TearDown();
    }

    // Sends the message, then a 3/120 behind it: once the state word is 9 the message was handled.
    void deliver(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body) {
        // The previous call left the state at 9; without this reset the wait below would end
        // before the message is handled.
        CGlobalData::GetInstance()->SetState(CGlobalData::kStateHall);
        ASSERT_TRUE(HallServer().Send(mainCmd, subCmd, body));
        ASSERT_TRUE(HallServer().Send(3, 120, {}));
        ASSERT_TRUE(frames([&] { return state() == 9; }));
    }
    // Counts just the toasts that are direct children of the given node, so one on the login layer
    // is not taken for one on the hall scene. A null parent gives an empty list.
    static std::vector<std::string> Toasts(cocos2d::CCNode* parent) {
        std::vector<std::string> out;
        if (!parent) return out;
        for (CTopTip* tip : EngineHarness::findAllByType<CTopTip>(parent))
            if (tip->getParent() == parent) out.push_back(tip->GetLabel()->getString());
        return out;
    }
    std::string lastToast() const {
        const std::vector<std::string> all = Toasts(layer);
        // An empty string stands for no toast at all.
        return all.empty() ? "" : all.back();
    }
    // Boxes whose body is not a text label are left out.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (CMessageBox* box : EngineHarness::findAllByType<CMessageBox>(layer))
            if (auto* body = dynamic_cast<cocos2d::CCLabelTTF*>(box->GetBody())) out.push_back(body->getString());
        return out;
    }
    void closeBoxes() {
        for (CMessageBox* box : EngineHarness::findAllByType<CMessageBox>(layer)) box->removeFromParentAndCleanup(true);
    }
    // For person_log.xml this is 4242_person_log.xml in the writable folder.
    std::string logFile(const char* name) const {
        return ReadFile(files.writableFile(std::to_string(kUserId) + "_" + name));
    }
    // Runs frames until some request body contains the text. Requests are not cleared in between,
    // so one sent earlier in the same test matches as well.
    bool statsGot(const std::string& part) {
        return frames([&] {
            for (const auto& r : stats.requests())
                if (r.body.find(part) != std::string::npos) return true;
            return false;
        });
    }

    SeamLog seams;
    // Belongs to the global state; it must not be used after ClearUser.
    IUser* user = nullptr;
};

TEST_F(HallUserItemsTest, ProfileUpdateReadsValueGPastThePlaceholderAndRefreshesTheScreens) {
    // The empty list comes first because it is the harder layout: ValueG lies eight filler bytes
    // behind the count.
    deliver(5, 101, UserInfoBody(kUserId, {}));
    EXPECT_EQ(2, user->GetVipLevel());
    EXPECT_EQ(31, user->GetInfoB());
    EXPECT_EQ(17, user->GetLevel());
    EXPECT_EQ(207, user->GetGameStats()[7]);
    EXPECT_EQ(0x11223344, user->GetValueG());
    EXPECT_EQ(55, user->GetValueH());
    EXPECT_EQ(500, user->GetYuanbao());
    EXPECT_EQ(600, user->GetJCoins());
    EXPECT_EQ(70000, user->GetGold());
    EXPECT_EQ("", user->GetWealth().text);
    EXPECT_TRUE(user->GetItems().empty());
    // The calls are compared in order, so moving one refresh before another in the handler fails
    // here.
    EXPECT_EQ((std::vector<std::string>{"contest", "bag 1", "shop refresh"}), seams.calls);

    deliver(5, 101, UserInfoBody(kUserId, {{11, 3}, {20, 1}}));
    // The speaker count is the count of item 11.
    EXPECT_EQ(3, user->GetSpeakerCount());
    EXPECT_EQ(1, user->GetItemCount(20));

    // Another user's update, a cut one and one with a byte too many change nothing.
    const std::string before = Describe(*user);
    seams.calls.clear();
    deliver(5, 101, UserInfoBody(kUserId + 1, {}));
    deliver(5, 101, Cut(UserInfoBody(kUserId, {{11, 9}})));
    // One byte too many is refused like one too few: the length has to match the item count
    // exactly.
    std::vector<uint8_t> longer = UserInfoBody(kUserId, {});
    longer.push_back(0);
    deliver(5, 101, longer);
    EXPECT_EQ(before, Describe(*user));
    EXPECT_TRUE(seams.calls.empty());
}

TEST_F(HallUserItemsTest, GoldNicknameAndHeadPicture) {
    deliver(5, 102, Words({123456}));
    EXPECT_EQ(123456, user->GetGold());
    EXPECT_EQ((std::vector<std::string>{"bag 1", "shop refresh"}), seams.calls);
    seams.calls.clear();
    // Three bytes, one short of the 32-bit gold value.
    deliver(5, 102, {1, 2, 3});
    EXPECT_EQ(123456, user->GetGold());

    // The name ends at the first NUL, so the x behind it is dropped.
    deliver(5, 130, {'z', 'o', 'r', 0, 'x'});
    EXPECT_EQ("zor", user->GetNickname());
    deliver(5, 130, {'v', 'a', 'n'});  // no NUL: the whole body
    EXPECT_EQ("van", user->GetNickname());
    // An empty body does not clear the name.
    deliver(5, 130, {});
    EXPECT_EQ("van", user->GetNickname());

    deliver(5, 140, Shorts({12}));
    EXPECT_EQ(12, user->GetHeadId());
    deliver(5, 140, {9});
    EXPECT_EQ(12, user->GetHeadId());
    // The log was emptied after the first gold message, so this also shows that the short gold
    // body, the three nicknames and the one-byte head id called no seam.
    EXPECT_EQ((std::vector<std::string>{"person head 12"}), seams.calls);
}

TEST_F(HallUserItemsTest, ToastsOfShareLevelUpAndIngotExchange) {
    struct Case {
        uint16_t mainCmd, subCmd;
        std::vector<uint8_t> body;
        std::string toast;  // empty: none
    };
    // After a 32-bit value come the level, the number of rewards and four 16-bit words for each.
    // The words 0, 500, 0, 0 are 500 gold; 4, 2, 20, 0 are two pieces of item 20, whose name comes
    // from the item table.
    PacketBuffer levelUp;
    levelUp.AppendI32(1);
    levelUp.AppendU16(8);
    levelUp.AppendU16(2);
    for (uint16_t w : {0, 500, 0, 0, 4, 2, 20, 0}) levelUp.AppendU16(w);
    // For 5/142 the second value decides: 2 grants the gift, 0 says it was already taken that day.
    // The exchange pays 100 gold for each yuanbao, and 30000000 gives 3000000000, more than a
    // signed 32-bit number can hold, so the product needs a wider type.
    const Case cases[] = {
        {5, 142, Shorts({1, 2}), "分享成功，获得分享大礼包一个，给您放到背包里了。"},
        {5, 142, Shorts({1, 0}), "分享成功，一天只能领取一次礼包哦，明天再领取吧!"},
        {5, 142, {1, 0, 2}, ""},
        {5, 110, Bytes(levelUp), "您已经升到8级\n获得:金币 500,鲜花 2"},
        {5, 110, Cut(Bytes(levelUp)), ""},
        {53, 106, Words({3}), "亲，您成功使用3元宝兑换300金币。"},
        {53, 106, Words({30000000}), "亲，您成功使用30000000元宝兑换3000000000金币。"},
        {53, 106, {3, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainCmd) + "/" + std::to_string(c.subCmd) + " " + c.toast);
        // Toasts of earlier cases may still be on the layer, so the number is compared with the
        // one just before the message.
        const size_t before = Toasts(layer).size();
        deliver(c.mainCmd, c.subCmd, c.body);
        if (c.toast.empty()) {
            EXPECT_EQ(before, Toasts(layer).size());
        } else {
            EXPECT_EQ(before + 1, Toasts(layer).size());
            EXPECT_EQ(c.toast, lastToast());
        }
    }
}

TEST_F(HallUserItemsTest, SignInShowsEveryRewardAndMarksTheDayDone) {
    PacketBuffer b;
    b.AppendU16(4);  // sign-in day
    b.AppendU16(5);
    // Five rewards of four words each. The first three are 100 gold, 2 yuanbao and 3 of item 20.
    // The fourth names item 999, which the table lacks, and the fifth has kind 9; both are left
    // out of the toast without spoiling the rest.
    for (uint16_t w : {0, 100, 0, 0, 1, 2, 0, 0, 4, 3, 20, 0, 4, 1, 999, 0, 9, 7, 0, 0}) b.AppendU16(w);
    deliver(50, 101, Bytes(b));
    EXPECT_EQ("签到成功！金币+100元宝+2鲜花+3", lastToast());
    EXPECT_EQ(4, user->GetInfoE());
    // 0xFFFF is what marks the day as done; InfoE takes the sign-in day from the body.
    EXPECT_EQ(0xFFFF, user->GetInfoF());
    const std::string log = logFile("person_log.xml");
    EXPECT_NE(log.find("logtype=\"3\""), std::string::npos) << log;
    EXPECT_NE(log.find("num=\"4\""), std::string::npos) << log;

    // A cut one changes nothing and shows nothing.
    user->SetInfoF(9);
    const size_t toasts = Toasts(layer).size();
    deliver(50, 101, Cut(Bytes(b)));
    EXPECT_EQ(9, user->GetInfoF());
    EXPECT_EQ(toasts, Toasts(layer).size());
}

TEST_F(HallUserItemsTest, ErrorBoxesOfRefusals) {
    struct Case {
        uint16_t mainCmd, subCmd;
        std::vector<uint8_t> body;
        const char* text;  // null: no box
        const char* seam;  // the seam call, or null
    };
    // The messages of main 50 are refusals by themselves and have no body; the two of main 51
    // carry a 32-bit code. Codes are matched whole: 51/100 with 3 gets the general text, and
    // 51/102 with 15 has a text of its own. A body too short for the code gives neither a box nor
    // a seam call.
    const Case cases[] = {
        {50, 102, {}, "哎呦，签到失败了,请稍后再试", nullptr},
        {50, 201, {}, "哎呦，获取任务失败,请稍后再试", nullptr},
        {50, 204, {}, "哎呦，任务提交失败,请稍后再试或联系客服", nullptr},
        {50, 401, {}, "每天只能刷新3次", nullptr},
        {51, 100, Words({1}), "抱歉，购买道具失败,请稍后再试", "shop 0"},
        {51, 100, Words({2}), "抱歉，购买道具失败,请稍后再试", "shop 0"},
        {51, 100, Words({4}), "亲，您的元宝不够哦，充值试试吧", "shop 0"},
        {51, 100, Words({8}), "亲，小J不足,请完成任务获取更多的小J", "shop 0"},
        {51, 100, Words({16}), "亲，您的金币太少啦,充值试试吧", "shop 0"},
        {51, 100, Words({32}), "亲，魅力不够哦", "shop 0"},
        {51, 100, Words({3}), "哎呦,出错了,请联系客服哦", "shop 0"},
        {51, 100, {4, 0}, nullptr, nullptr},
        {51, 102, Words({1}), "哎呦，道具不够哦", "bag 0"},
        {51, 102, Words({2}), "哎呦，您使用道具失败,请稍后再试", "bag 0"},
        {51, 102, Words({4}), "哎呦，您使用道具失败,请稍后再试", "bag 0"},
        {51, 102, Words({8}), "亲，您的等级不够喔！", "bag 0"},
        {51, 102, Words({15}), "亲，使用道具错误，请稍后再试或联系客服解决", "bag 0"},
        {51, 102, Words({16}), "哎呦,出错了,请联系客服哦", "bag 0"},
        {51, 102, {1}, nullptr, nullptr},
    };
    cocos2d::CCNode* scene = CGlobalData::GetInstance()->GetHallLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainCmd) + "/" + std::to_string(c.subCmd));
        // Leaves the case with no older box, so exactly one is expected afterwards.
        closeBoxes();
        seams.calls.clear();
        scene->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
        deliver(c.mainCmd, c.subCmd, c.body);
        const std::vector<std::string> texts = boxTexts();
        if (c.text) {
            ASSERT_EQ(1u, texts.size());
            EXPECT_EQ(c.text, texts[0]);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        // A refused purchase reports 0 to the shop and a refused use reports 0 to the bag.
        EXPECT_EQ(c.seam ? std::vector<std::string>{c.seam} : std::vector<std::string>{}, seams.calls);
        // Only the mission refusals take the hall scene's busy overlay away.
        const bool removes = c.mainCmd == 50 && c.subCmd != 102;
        EXPECT_EQ(removes, scene->getChildByTag(CCLoginLayer::kBusyTag) == nullptr);
        // Takes away the overlay that the other refusals leave. Otherwise the next case would have
        // two under one tag, and removing one would still leave the other to be found.
        scene->removeChildByTag(CCLoginLayer::kBusyTag, true);
    }
}

TEST_F(HallUserItemsTest, AMissionRefusalEnablesTheHallThatAskedAgain) {
    CCGameHallView* hall = layer->GetHallView();
    ASSERT_NE(hall, nullptr);
    for (uint16_t sub : {201, 204, 401}) {
        SCOPED_TRACE(sub);
        closeBoxes();
        // Puts the hall in the state of waiting for a mission card: an id is noted and its touches
        // are off. Each of the three refusals has to undo both, or the player could not touch the
        // hall again.
        hall->SetWaitingMissionId(101);
        hall->SetHallEnabled(false);
        deliver(50, sub, {});
        EXPECT_FALSE(hall->IsMissionPending());
        ASSERT_NE(hall->GetMainGroup(), nullptr);
        EXPECT_TRUE(hall->GetMainGroup()->m_bChildTouchEnabled);
    }
}

TEST_F(HallUserItemsTest, MissionListOfSixteenBytesClearsTheListsAndAcceptsOfferedOnes) {
    // The three lists are filled beforehand, so that clearing them can be told from never having
    // had any.
    user->SetOfferedMissions({1, 3});
    user->SetQuads({UserQuad()});
    MissionState running;
    running.missionId = 10;
    user->SetMissions({running});

    // Three empty lists: offered ids, quads, missions. The first two still take the room of one
    // entry each, so the size is 2+2 for the ids, 2+8 for the quads and 2 for the mission count,
    // 16 in all.
    const std::vector<uint8_t> empty = {0, 0, kFill, kFill, 0, 0, kFill, kFill, kFill, kFill,
                                        kFill, kFill, kFill, kFill, 0, 0};
    // Fifteen bytes cut into the last count, and the running mission stays.
    deliver(50, 202, Cut(empty));
    EXPECT_EQ(1, user->GetMissionCount());
    deliver(50, 202, empty);
    EXPECT_EQ(0, user->GetOfferedMissionCount());
    EXPECT_EQ(0, user->GetQuadCount());
    EXPECT_EQ(0, user->GetMissionCount());

    // Offered 10 (type 0) and 15 (type 1), no mission run: both are accepted with 50/2; the card
    // the hall waits for is added to it, and the hall scene's busy overlay goes.
    layer->GetHallView()->SetWaitingMissionId(15);
    cocos2d::CCNode* scene = CGlobalData::GetInstance()->GetHallLayer();
    scene->addChild(CCLoadingShadowLayer::create(), 0, CCLoginLayer::kBusyTag);
    // With entries present there is no filler: two offered ids, one quad of four words, and a
    // mission count of 0.
    PacketBuffer b;
    b.AppendU16(2);
    b.AppendU16(10);
    b.AppendU16(15);
    b.AppendU16(1);
    for (uint16_t w : {5, 6, 7, 8}) b.AppendU16(w);
    b.AppendU16(0);
    deliver(50, 202, Bytes(b));
    EXPECT_EQ((std::vector<uint16_t>{10, 15}), user->GetOfferedMissions());
    EXPECT_EQ(8, user->GetQuad(0).words[3]);
    // Two missions are offered, but a card is made just for 15, the one the hall waits for.
    EXPECT_EQ((std::vector<std::string>{"card 15"}), seams.calls);
    EXPECT_NE(layer->GetHallView()->getChildByTag(9015), nullptr);
    EXPECT_EQ(CCGameHallView::kNoWaitingMission, layer->GetHallView()->GetWaitingMissionId());
    EXPECT_EQ(scene->getChildByTag(CCLoginLayer::kBusyTag), nullptr);
    ASSERT_TRUE(hallGot(50, 2));
    const auto sent = Of(HallServer(), hallConnection());
    // Holds the last 50/2 the hall server received; its body is the number of ids and then the
    // ids.
    std::vector<uint8_t> accepted;
    for (const auto& m : sent)
        if (m.packet.mainCmd == 50 && m.packet.subCmd == 2) accepted = m.packet.body;
    EXPECT_EQ(Shorts({2, 10, 15}), accepted);
}

TEST_F(HallUserItemsTest, OneMissionRefreshed) {
    MissionState running;
    running.missionId = 10;
    // Two progress entries beforehand, so that the refresh to none is visible.
    running.progress.resize(2);
    user->SetMissions({running});
    // Mission id, a 16-bit value, the 32-bit value 77, status 1 and a progress count of 0. The
    // eight filler bytes keep the place of one progress entry, as with the other empty lists of
    // main 50.
    PacketBuffer b;
    b.AppendU16(10);
    b.AppendU16(3);
    b.AppendI32(77);
    b.AppendU16(1);
    b.AppendU16(0);
    for (int i = 0; i < 8; ++i) b.AppendU8(kFill);
    const std::vector<uint8_t> record = Bytes(b);
    deliver(50, 203, record);
    ASSERT_EQ(1, user->GetMissionCount());
    EXPECT_EQ(77, user->GetMissionValue(0));
    EXPECT_EQ(1, user->GetMissionStatus(0));
    EXPECT_EQ(0, user->GetMissionProgressCount(0));
    // Nine bytes end in the middle of the status (2+2+4 come before it); the mission keeps its
    // values.
    deliver(50, 203, std::vector<uint8_t>(record.begin(), record.begin() + 9));
    EXPECT_EQ(1, user->GetMissionCount());
    EXPECT_EQ(77, user->GetMissionValue(0));
}

TEST_F(HallUserItemsTest, PurchaseOfTheOneYuanGiftShowsTheTipLogsAndCounts) {
    // The values are the item and the count. Item 37 is the one that opens the tip in the hall
    // view.
    deliver(51, 101, Words({37, 1}));
    std::vector<CTipBox*> tips = EngineHarness::findAllByType<CTipBox>(layer->GetHallView());
    ASSERT_EQ(1u, tips.size());
    EXPECT_EQ(10, tips[0]->getZOrder());
    EXPECT_TRUE(tips[0]->m_bAutoClose);
    EXPECT_FLOAT_EQ(2.5f, tips[0]->m_fAutoCloseDelay);
    // The tip starts out transparent, so half a second is run before the snapshot.
    EXPECT_EQ(0, tips[0]->getOpacity());
    h.step(0.5f);
    h.snapshot("hall_one_yuan_gift_tip.png");
    EXPECT_TRUE(statsGot("cmdtype=20&param=37"));
    EXPECT_EQ(1, user->GetItemCount(37));
    EXPECT_NE(logFile("itemLog.xml").find("itemId=\"37\""), std::string::npos);

    deliver(51, 101, Words({11, 5}));
    EXPECT_EQ(5, user->GetSpeakerCount());
    // Each purchase reports the current number of speakers, whatever was bought: 0 after the gift
    // and 5 after five of item 11.
    EXPECT_EQ((std::vector<std::string>{"speakers 0", "speakers 5"}), seams.calls);
    EXPECT_EQ(1u, EngineHarness::findAllByType<CTipBox>(layer->GetHallView()).size());

    // Five bytes, too short for item and count: the user still has just items 37 and 11.
    deliver(51, 101, {11, 0, 0, 0, 5});
    EXPECT_EQ(2u, user->GetItems().size());
}

TEST_F(HallUserItemsTest, APurchaseAnswerMarksThePurchaseUnderWayAndARefusalClearsIt) {
    // The goods are global, so they are reset here and again at the end, to keep tests from seeing
    // each other's purchase.
    LastPurchasedGoods = ShopGoods();
    LastPurchasedGoods.itemId = 11;
    pendingpurchase::MarkSent();
    // The answer has to name the item that was sent for, 11, to move the stage on.
    deliver(51, 101, Words({42, 1}));  // another item's answer
    EXPECT_EQ(pendingpurchase::Stage::kSent, pendingpurchase::Current());
    deliver(51, 101, Words({11, 2}));
    EXPECT_EQ(pendingpurchase::Stage::kBought, pendingpurchase::Current());
    // A refusal puts the stage back to none even when it already stood at bought.
    deliver(51, 100, Words({4}));
    EXPECT_EQ(pendingpurchase::Stage::kNone, pendingpurchase::Current());
    // An answer with no purchase under way marks nothing.
    deliver(51, 101, Words({11, 1}));
    EXPECT_EQ(pendingpurchase::Stage::kNone, pendingpurchase::Current());
    LastPurchasedGoods = ShopGoods();
}

TEST_F(HallUserItemsTest, PurchaseOfTheOneYuanGiftWithoutHallViewStillLogs) {
    // Closing the hall view leaves nothing to carry the tip. The item, the log entry and the
    // statistics must not depend on it.
    CCMainLayer::ClosePopup(layer->GetHallView());
    ASSERT_EQ(layer->GetHallView(), nullptr);
    deliver(51, 101, Words({37, 2}));
    EXPECT_TRUE(EngineHarness::findAllByType<CTipBox>(running()).empty());
    EXPECT_EQ(2, user->GetItemCount(37));
    const std::string log = logFile("itemLog.xml");
    EXPECT_NE(log.find("itemId=\"37\" num=\"2\""), std::string::npos) << log;
    EXPECT_TRUE(statsGot("cmdtype=20&param=37"));
}

TEST_F(HallUserItemsTest, ItemUseToastGoesWhereTheHallShowsIt) {
    cocos2d::CCNode* scene = CGlobalData::GetInstance()->GetHallLayer();
    // Bag closed: on the hall scene.
    deliver(51, 103, Words({kUserId, kUserId, 20, 1}));
    // The third value of the body is the item and the fourth the count; the name in the toast
    // comes from the item table.
    EXPECT_EQ((std::vector<std::string>{"鲜花 使用成功"}), Toasts(scene));
    EXPECT_TRUE(Toasts(layer).empty());
    EXPECT_TRUE(statsGot("cmdtype=19&param=20"));
    // Bag open: kept for the bag.
    seams.bagOpen = true;
    deliver(51, 103, Words({kUserId, 9, 20, 3}));
    EXPECT_EQ((std::vector<std::string>{"pending 20 3"}), seams.calls);
    // Still the first toast alone: with the bag open the result goes to the bag seam instead of to
    // the scene.
    EXPECT_EQ(1u, Toasts(scene).size());
    // A charm item, an unknown item and a cut body stop before any toast or log.
    seams.calls.clear();
    // Item 50 stops because of its type in the table, 999 because it is not in the table.
    deliver(51, 103, Words({kUserId, 9, 50, 1}));
    deliver(51, 103, Words({kUserId, 9, 999, 1}));
    deliver(51, 103, Cut(Words({kUserId, 9, 20, 1})));
    EXPECT_TRUE(seams.calls.empty());
    const std::string log = logFile("person_log.xml");
    // This is the use made while the bag was open, so holding back the toast does not hold back
    // the log entry.
    EXPECT_NE(log.find("logtype=\"0\" name=\"\" itemId=\"20\" num=\"3\""), std::string::npos) << log;
    EXPECT_EQ(log.find("itemId=\"50\""), std::string::npos) << log;
    // Without a hall view: on the login layer.
    CCMainLayer::ClosePopup(layer->GetHallView());
    deliver(51, 103, Words({kUserId, kUserId, 11, 1}));
    EXPECT_EQ("大喇叭 使用成功", lastToast());
}

TEST_F(HallUserItemsTest, ExchangeResults) {
    struct Case {
        int32_t item, result;
        const char* toast;  // null: none
    };
    // Results 0 to 3 have texts of their own and 9 gets the general one. Item 999 is not in the
    // table, so even result 0 shows no toast for it.
    const Case cases[] = {
        {20, 0, "亲，提交成功，我们会尽快处理^_^"}, {20, 1, "亲，你今天不能再兑换了！"},
        {20, 2, "亲，不能兑换或数量不对！"},       {20, 3, "亲，兑换日期已过了！"},
        {20, 9, "亲，不能兑换，如有问题，请联系客服！"}, {999, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        seams.calls.clear();
        agent.exchanges.clear();
        const size_t before = Toasts(layer).size();
        // Item, count, two filler bytes and the result: 4+2+2+4 = 12 bytes.
        PacketBuffer b;
        b.AppendI32(c.item);
        b.AppendU16(2);
        b.AppendU16(0xEEEE);
        b.AppendI32(c.result);
        deliver(51, 107, Bytes(b));
        if (!c.toast) {
            EXPECT_EQ(before, Toasts(layer).size());
            EXPECT_TRUE(agent.exchanges.empty());
            // The bag's wait ends all the same.
            EXPECT_EQ((std::vector<std::string>{"bag exchange"}), seams.calls);
            continue;
        }
        EXPECT_EQ(c.toast, lastToast());
        EXPECT_EQ((std::vector<std::string>{"bag exchange"}), seams.calls);
        // The agent is told of an exchange with result 0 alone, by item, count and name.
        EXPECT_EQ(c.result == 0 ? std::vector<std::string>{"20 2 鲜花"} : std::vector<std::string>{}, agent.exchanges);
    }
    const std::string log = logFile("person_log.xml");
    EXPECT_NE(log.find("logtype=\"5\" name=\"\" itemId=\"20\" num=\"1\""), std::string::npos) << log;
    // Eleven bytes, one short. The last round left the agent's list empty, so an entry made by
    // this body would show.
    deliver(51, 107, {20, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(agent.exchanges.empty());
}

TEST_F(HallUserItemsTest, WealthReachesBalancesAndItemsAndTheOpenScreens) {
    // The first three of the five values become yuanbao, J coins and gold; the fifth, 11, is kept
    // as value5.
    deliver(53, 100, WealthBody({{11, 6}, {37, 1}}));
    EXPECT_EQ(7, user->GetYuanbao());
    EXPECT_EQ(8, user->GetJCoins());
    EXPECT_EQ(9000, user->GetGold());
    EXPECT_EQ(11, user->GetWealth().value5);
    EXPECT_EQ("", user->GetWealth().text);
    EXPECT_EQ(6, user->GetSpeakerCount());
    EXPECT_EQ(1, user->GetItemCount(37));
    EXPECT_EQ((std::vector<std::string>{"contest", "shop 1", "person", "bag 1", "roulette"}), seams.calls);

    const std::string before = Describe(*user);
    seams.calls.clear();
    deliver(53, 100, Cut(WealthBody({{11, 1}})));
    // Without items the body ends with the four-byte count, so dropping two bytes leaves half of
    // it.
    deliver(53, 100, Cut(WealthBody({}), 2));
    EXPECT_EQ(before, Describe(*user));
    EXPECT_TRUE(seams.calls.empty());

    // Without the hall view only the user and the contest lists hear of it.
    CCMainLayer::ClosePopup(layer->GetHallView());
    deliver(53, 100, WealthBody({}));
    EXPECT_TRUE(user->GetItems().empty());
    // Shop, person info, bag and roulette are refreshed through the hall view and hear nothing
    // once it is closed.
    EXPECT_EQ((std::vector<std::string>{"contest"}), seams.calls);
}

TEST_F(HallUserItemsTest, TimedItemsAreReplacedWhole) {
    TimedItem old;
    old.itemId = 5;
    // Two old entries, so that the single new one shows a replacement and not an addition.
    user->SetTimedItems({old, old});
    PacketBuffer b;
    // The count, then four 32-bit values per item; the first is the item, the second the expiry
    // and the last the remaining number.
    b.AppendU32(1);
    for (int32_t v : {38, 1800000000, 1, 2}) b.AppendI32(v);
    deliver(53, 107, Cut(Bytes(b)));
    EXPECT_EQ(2u, user->GetTimedItems().size());
    deliver(53, 107, Bytes(b));
    ASSERT_EQ(1u, user->GetTimedItems().size());
    EXPECT_EQ(38, user->GetTimedItems()[0].itemId);
    EXPECT_EQ(1800000000u, user->GetTimedItems()[0].expiry);
    EXPECT_EQ(2, user->GetTimedItems()[0].remaining);
    // A count of 0 is a whole body here, without filler, and empties the list.
    deliver(53, 107, {0, 0, 0, 0});
    EXPECT_TRUE(user->GetTimedItems().empty());
}

TEST_F(HallUserItemsTest, SynthesisSuccessIsLoggedAndGiftsOpenNothingWhenEmpty) {
    // A 32-bit id, a success byte, a filler byte and a 16-bit value that the log writes as
    // successFlag. The next body has 0 in the success byte and the third is a byte short; neither
    // is logged.
    deliver(51, 106, {9, 0, 0, 0, 1, kFill, 44, 0});
    deliver(51, 106, {8, 0, 0, 0, 0, kFill, 45, 0});
    deliver(51, 106, {7, 0, 0, 0, 1, kFill, 46});
    const std::string log = logFile("synthesis_log.xml");
    EXPECT_NE(log.find("synthesisId=\"9\" successFlag=\"44\""), std::string::npos) << log;
    EXPECT_EQ(log.find("synthesisId=\"8\""), std::string::npos) << log;
    EXPECT_EQ(log.find("synthesisId=\"7\""), std::string::npos) << log;
    // One success is one entry.
    EXPECT_EQ(log.find("synthesisId=\"9\""), log.rfind("synthesisId=\"9\"")) << log;

    std::vector<size_t> popups;  // the number of rewards of each popup made
    // The factory refers to the local popups vector, so it must be taken out again before this
    // test ends.
    SetGiftViewFactory([&](const std::vector<RewardEntry>& rewards) -> cocos2d::CCNode* {
        popups.push_back(rewards.size());
        return cocos2d::CCNode::create();
    });
    const size_t children = layer->getChildrenCount();
    // Two filler bytes, the number of rewards, then eight bytes for each reward. With 0 rewards no
    // popup is made.
    deliver(50, 205, {kFill, kFill, 0, 0});
    deliver(50, 205, {kFill, kFill, 1, 0, 0, 0, 100, 0, 0, 0, kFill, kFill});
    deliver(50, 205, {kFill, kFill, 1, 0, 0, 0, 100, 0, 0, 0});  // cut
    SetGiftViewFactory(nullptr);
    // One popup with one reward: the empty list and the cut body made none, although that cut took
    // off filler alone.
    EXPECT_EQ(std::vector<size_t>{1}, popups);
    EXPECT_EQ(children + 1, layer->getChildrenCount());
}

TEST_F(HallUserItemsTest, WithoutAUserTheProfileMessagesChangeNothing) {
    CGlobalData::GetInstance()->ClearUser();
    // ClearUser ends the use of the old pointer, so the fixture's copy is emptied too.
    user = nullptr;
    deliver(5, 101, UserInfoBody(kUserId, {}));
    deliver(5, 102, Words({1}));
    deliver(5, 140, Shorts({3}));
    deliver(53, 100, WealthBody({}));
    deliver(51, 101, Words({20, 1}));
    // Not even the contest lists are told, which otherwise hear of a wealth message without a hall
    // view.
    EXPECT_TRUE(seams.calls.empty());
    EXPECT_FALSE(CGlobalData::GetInstance()->HasUser());
    EXPECT_EQ(logFile("itemLog.xml").find("itemId=\"20\""), std::string::npos);
}

} // namespace
