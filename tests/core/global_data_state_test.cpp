/*
 * Checks the state that CGlobalData keeps, without a server: the user and its balance, the member
 * tables, sound and screen settings, the speaker pause, and the openers of the tip and shop
 * frames. Values go in through setters and are read back through getters, from the audio engine or
 * from the shared CDevice. The openers are registered as callbacks, so the tests can note the
 * arguments and open nothing. Time passes only through the tests' own calls of Update.
 */
#include <string>
#include <vector>

#include "tests/core/GlobalDataFixture.h"
#include "core/device/CDevice.h"
#include "core/user/IUser.h"
#include "core/user/UserProfile.h"

using cocos2d::CCNode;
using cocos2d::CCScene;
using CocosDenshion::SimpleAudioEngine;

namespace {

UserProfile Profile(int32_t userId, int32_t gold, int32_t ingots) {
    UserProfile profile;
    profile.userId = userId;
    profile.wealth.gold = gold;
    // The ingots in these tests are the record's yuanbao field.
    profile.wealth.yuanbao = ingots;
    return profile;
}

// Fields that are not passed, such as players and baseScore, keep the record's own defaults.
TableRecord Table(uint16_t id, int32_t owner, uint16_t state, const std::string& name) {
    TableRecord table;
    table.tableId = id;
    table.ownerId = owner;
    table.stateFlags = state;
    table.name = name;
    return table;
}

TEST_F(GlobalDataTest, StartsWithTheInitialValues) {
    EXPECT_EQ(CGlobalData::kStateNone, global->GetState());
    EXPECT_EQ(0, global->HasUser());
    EXPECT_EQ(1, global->GetLoginWord());
    EXPECT_EQ(1, global->GetChannelId());
    EXPECT_FLOAT_EQ(0.5f, global->GetEffectVolume());
    EXPECT_FLOAT_EQ(0.5f, global->GetMusicVolume());
    EXPECT_EQ(0, global->IsMuted());
    EXPECT_EQ(1, global->IsVoiceOn());
    EXPECT_EQ(1, global->IsSpeakerReady());
    EXPECT_EQ(1, global->IsKickAllowed());
    EXPECT_EQ(1, global->IsDailySignInPending());
    EXPECT_EQ(1, global->IsFirstChargeTipPending());
    EXPECT_EQ(0, global->IsResourceReady());
    EXPECT_EQ(0, global->GetServer().id);
    EXPECT_TRUE(global->GetServer().addr.empty());
    EXPECT_EQ(0, global->IsMemberTableRoom());
}

TEST_F(GlobalDataTest, CheckBalance) {
    struct Case {
        const char* what;
        int currency;
        int32_t price;
        int32_t gold;
        int32_t ingots;
        int result;
        uint8_t canExchange;
        int32_t missingIngots;
        int32_t missingGold;
    };
    // Neither this value nor the 9 used for canExchange is a result the check gives in these
    // cases, so finding them afterwards proves that the outputs were not written.
    const int32_t kUntouched = -7;
    // Currency 1 is paid in ingots and 4 in gold; 2 passes at any price. Missing gold is turned
    // into ingots at 100 gold each, rounded up: 1000 - 700 = 300 gold needs 3 ingots. With only 2
    // held, canExchange is 0 and missingIngots is the 1 still lacking. With 5 held, canExchange is
    // 1 and missingIngots is the 3 to be exchanged. The meaning of missingIngots thus depends on
    // canExchange.
    const Case cases[] = {
        {"ingots enough", 1, 10, 0, 10, 1, 9, kUntouched, kUntouched},
        {"ingots short", 1, 10, 100000, 4, 0, 0, 6, 0},
        {"gold enough", 4, 1000, 1000, 0, 1, 9, kUntouched, kUntouched},
        {"gold short, ingots cannot cover", 4, 1000, 700, 2, 0, 0, 1, 300},
        {"gold short, ingots cover", 4, 1000, 700, 5, 0, 1, 3, 300},
        {"gold short by one, a whole ingot", 4, 1001, 1000, 1, 0, 1, 1, 1},
        {"gold short, exactly covered", 4, 1000, 800, 2, 0, 1, 2, 200},
        {"other currency", 2, 1000000, 0, 0, 1, 9, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        global->SetUserProfile(Profile(1, c.gold, c.ingots));
        // Set anew for each case, or the outputs of a failed check would pass for those of the
        // next one.
        uint8_t canExchange = 9;
        int32_t missingIngots = kUntouched, missingGold = kUntouched;
        EXPECT_EQ(c.result, global->CheckBalance(c.currency, c.price, canExchange, missingIngots, missingGold)) << c.what;
        EXPECT_EQ(c.canExchange, canExchange) << c.what;
        EXPECT_EQ(c.missingIngots, missingIngots) << c.what;
        EXPECT_EQ(c.missingGold, missingGold) << c.what;
    }

    global->ClearUser();
    uint8_t canExchange = 9;
    int32_t missingIngots = kUntouched, missingGold = kUntouched;
    // Without a user the check passes and writes nothing, so a result of 1 does not prove that
    // somebody can pay.
    EXPECT_EQ(1, global->CheckBalance(1, 10, canExchange, missingIngots, missingGold));
    EXPECT_EQ(9, canExchange);
    EXPECT_EQ(kUntouched, missingIngots);
}

TEST_F(GlobalDataTest, OneUserMadeOnTheFirstProfile) {
    global->SetUserProfile(Profile(42, 10, 0));
    IUser* user = global->GetUser();
    ASSERT_NE(nullptr, user);
    global->SetUserProfile(Profile(42, 20, 0));
    // A later profile is copied into the existing user, so pointers fetched earlier go on showing
    // current values.
    EXPECT_EQ(user, global->GetUser());
    EXPECT_EQ(20, user->GetGold());
    EXPECT_EQ(user, global->FindUser(42));
    EXPECT_EQ(nullptr, global->FindUser(43));

    // The table id comes first with its low byte in front, 34 12 for 0x1234, and the seat follows
    // in the third byte.
    const unsigned char seat[4] = {0x34, 0x12, 2, 0};
    global->SetUserSeat(3, 110, seat, sizeof seat);
    EXPECT_EQ(0x1234, user->GetTableId());
    EXPECT_EQ(2, user->GetSeat());

    global->ClearUser();
    EXPECT_EQ(0, global->HasUser());
    EXPECT_EQ(nullptr, global->FindUser(42));
    global->SetUserSeat(3, 110, seat, sizeof seat);  // no user: nothing
}

TEST_F(GlobalDataTest, ShortSeatBodyIsRefused) {
    global->SetUserProfile(Profile(42, 10, 0));
    const unsigned char seat[4] = {0x34, 0x12, 2, 0};
    // A good body first, so that the refusal has values to protect that differ from an untouched
    // user's.
    global->SetUserSeat(3, 110, seat, sizeof seat);
    // On the heap, so that a read past the 3 bytes is an ASan report.
    const std::vector<unsigned char> shortBody = {0x78, 0x56, 5};
    global->SetUserSeat(3, 110, shortBody.data(), shortBody.size());
    // Had the three bytes been used as far as they go, the table would now be 0x5678 and the seat
    // 5.
    EXPECT_EQ(0x1234, global->GetUser()->GetTableId());
    EXPECT_EQ(2, global->GetUser()->GetSeat());
}

TEST_F(GlobalDataTest, MemberTableStore) {
    global->AddTables({Table(1, 100, 0, "a"), Table(2, 200, 0x08, "b")});
    // A second batch is added behind the first and does not replace it.
    global->AddTables({Table(3, 300, 0x10, "c")});
    ASSERT_EQ(3u, global->GetTables().size());
    EXPECT_EQ(3, global->GetTables()[2].tableId);

    // Replace keeps the place and takes every field; an unknown id is appended.
    TableRecord renamed = Table(2, 201, 0, "b2");
    renamed.baseScore = 50;
    global->SetTable(renamed);
    global->SetTable(Table(9, 900, 0, "z"));
    ASSERT_EQ(4u, global->GetTables().size());
    EXPECT_EQ("b2", global->GetTables()[1].name);
    EXPECT_EQ(201, global->GetTables()[1].ownerId);
    EXPECT_EQ(50, global->GetTables()[1].baseScore);
    EXPECT_EQ(9, global->GetTables()[3].tableId);

    // The new state word replaces the old one whole, so the 0x10 that table 3 came with is gone.
    // The flag asked for below is 0x08.
    global->UpdateTable(3, 0x0008, 2);
    EXPECT_EQ(2, global->FindTable(3)->players);
    EXPECT_EQ(1, global->IsTableFlagSet(3));
    // Table 2 arrived with 0x08 set, but SetTable put a record with state 0 in its place.
    EXPECT_EQ(0, global->IsTableFlagSet(2));
    global->UpdateTable(3, 0x0800, 3);  // bit 3 of the high byte is not the flag
    EXPECT_EQ(0, global->IsTableFlagSet(3));
    global->UpdateTable(77, 8, 1);      // absent: nothing
    EXPECT_EQ(0, global->IsTableFlagSet(77));

    EXPECT_EQ(1, global->IsTableOwner(900));
    // 200 owned table 2 until it was replaced by a record with owner 201. The answer comes from
    // the tables as they stand now.
    EXPECT_EQ(0, global->IsTableOwner(200));

    global->RemoveTable(1);
    global->RemoveTable(77);
    ASSERT_EQ(3u, global->GetTables().size());
    EXPECT_EQ(nullptr, global->FindTable(1));
    // The remaining tables move up and keep their order, 2, 3, 9, so an index taken before a
    // removal may point to another table afterwards.
    EXPECT_EQ(2, global->GetTables()[0].tableId);
    global->ClearTables();
    EXPECT_TRUE(global->GetTables().empty());
}

TEST_F(GlobalDataTest, MemberTableRoomIsServerTypeSix) {
    ServerRecord server;
    server.type = 6;
    global->SetServer(server);
    EXPECT_EQ(1, global->IsMemberTableRoom());
    server.type = 5;
    global->SetServer(server);
    EXPECT_EQ(0, global->IsMemberTableRoom());
}

TEST_F(GlobalDataTest, VolumesAndMuteReachTheAudioEngine) {
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    global->SetEffectVolume(0.505f);  // within the tolerance: nothing at all
    // About a hundredth below the stored 0.5, so the tolerance reaches at least that far. The
    // empty history shows that the engine was not called at all.
    global->SetMusicVolume(0.49f);
    EXPECT_TRUE(SimpleAudioEngine::history().empty());
    EXPECT_FLOAT_EQ(0.5f, global->GetEffectVolume());

    global->SetEffectVolume(0.8f);
    global->SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(0.8f, global->GetEffectVolume());
    // Here the effect volume does reach the engine, unlike a change made through CDevice's own
    // setter.
    EXPECT_FLOAT_EQ(0.8f, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(0.3f, audio->getBackgroundMusicVolume());

    // Muting silences the engine only. The stored volumes are kept, because unmuting has to bring
    // them back.
    global->SetMuted(1);
    EXPECT_EQ(1, global->IsMuted());
    EXPECT_FLOAT_EQ(0.0f, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(0.0f, audio->getBackgroundMusicVolume());
    global->SetEffectVolume(0.2f);  // stored, the engine stays silent
    global->SetMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(0.0f, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(0.0f, audio->getBackgroundMusicVolume());

    // The engine gets the volumes stored last, 0.2 and 0.9 set during the silence, and not the 0.8
    // and 0.3 from before it.
    global->SetMuted(0);
    EXPECT_FLOAT_EQ(0.2f, audio->getEffectsVolume());
    EXPECT_FLOAT_EQ(0.9f, audio->getBackgroundMusicVolume());

    // A negative stored volume is taken from the engine when read.
    audio->setBackgroundMusicVolume(0.6f);
    global->SetMusicVolume(-1.0f);
    // The engine says 0.6 when the negative value is stored and 0.4 when it is read. Getting 0.4
    // shows that the engine is asked at each read and not once at the setting.
    audio->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(0.4f, global->GetMusicVolume());
}

TEST_F(GlobalDataTest, BrightnessVibrateAndVoiceSwitches) {
    global->SetBrightness(0.8f);
    EXPECT_FLOAT_EQ(0.8f, global->GetBrightness());
    // Measured against the 0.8 stored last, not against the initial value: 0.005 away is ignored,
    // while the 0.6 below goes through and on to the shared CDevice.
    global->SetBrightness(0.805f);
    EXPECT_FLOAT_EQ(0.8f, global->GetBrightness());
    global->SetBrightness(0.6f);
    EXPECT_FLOAT_EQ(0.6f, CDevice::GetInstance()->GetBrightness());

    global->SetVibrateOn(0);
    EXPECT_EQ(0, global->IsVibrateOn());
    global->SetVibrateOn(1);
    EXPECT_EQ(1, CDevice::GetInstance()->IsVibrateOn());

    global->SetVoiceOn(0);
    EXPECT_EQ(0, global->IsVoiceOn());
}

TEST_F(GlobalDataTest, SpeakerReadyAgainAfterTwoSeconds) {
    // Switching the speaker off starts a pause of two seconds, which only Update counts down.
    global->SetSpeakerReady(0);
    EXPECT_EQ(0, global->IsSpeakerReady());
    EXPECT_FLOAT_EQ(2.0f, global->GetSpeakerCountdown());
    global->Update(0.5f);
    global->SetSpeakerReady(0);  // unchanged: the countdown goes on
    EXPECT_FLOAT_EQ(1.5f, global->GetSpeakerCountdown());
    global->Update(0.5f);
    global->Update(0.5f);
    EXPECT_EQ(0, global->IsSpeakerReady());
    // The fourth half second. 0.5 and 2.0 are exact as floats, so the countdown meets zero here
    // without a rounding remainder.
    global->Update(0.5f);
    EXPECT_EQ(1, global->IsSpeakerReady());
    EXPECT_FLOAT_EQ(0.0f, global->GetSpeakerCountdown());

    // A loudspeaker refresh makes it ready at once.
    global->SetSpeakerReady(0);
    // Setting it ready also clears the countdown, so nothing of the old pause is left to run on.
    global->SetSpeakerReady(1);
    EXPECT_EQ(1, global->IsSpeakerReady());
    EXPECT_FLOAT_EQ(0.0f, global->GetSpeakerCountdown());
}

TEST_F(GlobalDataTest, ChargeTipGoesOverTheHallElseTheTable) {
    std::vector<CCNode*> parents;
    std::vector<std::string> texts;
    CGlobalData::SetChargeTipOpener([&](CCNode* parent, uint8_t canExchange, int32_t ingots, int32_t gold,
                                        const char* text) {
        parents.push_back(parent);
        // A null text is passed on to the opener as null. It has to be replaced here, since a
        // std::string must not be built from a null pointer.
        texts.push_back(text ? text : "(none)");
        EXPECT_EQ(1, canExchange);
        EXPECT_EQ(3, ingots);
        EXPECT_EQ(300, gold);
    });
    CCNode* hall = CCNode::create();
    CCNode* table = CCNode::create();
    global->SetHallLayer(hall);
    global->SetTableLayer(table);
    // Both layers are set, so the missing user alone must be what holds the tip back.
    global->ShowChargeTip(1, 3, 300, "x");  // no user: nothing
    EXPECT_TRUE(parents.empty());

    global->SetUserProfile(Profile(1, 0, 0));
    global->ShowChargeTip(1, 3, 300, "x");
    // With the hall gone the table layer takes the tip. While both were set, the hall had it.
    global->SetHallLayer(nullptr);
    global->ShowChargeTip(1, 3, 300, nullptr);
    global->SetTableLayer(nullptr);
    global->ShowChargeTip(1, 3, 300, "y");  // no screen: nothing
    // Four calls but two tips: the first had no user and the last had no layer to open over.
    EXPECT_EQ((std::vector<CCNode*>{hall, table}), parents);
    EXPECT_EQ((std::vector<std::string>{"x", "(none)"}), texts);
}

TEST_F(GlobalDataTest, ShopBuyFrameOpensOverTheRunningScene) {
    global->OpenShopBuyFrame(5, 1);  // nothing registered: nothing
    CCScene* running = engine.runScene(CCScene::create());
    CCScene* seen = nullptr;
    int item = 0, currency = 0;
    CGlobalData::SetShopBuyOpener([&](CCScene* scene, int32_t itemId, int cur) {
        seen = scene;
        item = itemId;
        currency = cur;
    });
    // Uses another currency than the call made before the opener was registered, so the 4 seen
    // below shows that the earlier request was dropped and not delivered late.
    global->OpenShopBuyFrame(5, 4);
    EXPECT_EQ(running, seen);
    EXPECT_EQ(5, item);
    EXPECT_EQ(4, currency);
}

} // namespace
