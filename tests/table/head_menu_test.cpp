/*
 * Checks the player card that opens over the table: the texts it shows, the buttons it offers, and
 * what pressing them sends, toasts or opens. Two scene-free groups first pin down the title table
 * and the number formats those texts rely on. The other tests seat me at chair 0 and another
 * player at chair 1, open a card by chair, then call its handlers directly or send touches.
 * Sign-in comes before seating, and items are added before the card opens. Outcomes are read from
 * the recorded packets and toasts and from GetHeadMenu(), which is null once a card has closed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/user/IUser.h"
#include "core/user/LevelTitle.h"
#include "core/util/TextUtil.h"
#include "table/headmenu/CZorvanHeadMenu.h"
#include "tests/table/HallSideFixture.h"
#include "ui/buttons/CCImageButton.h"

using namespace cocos2d;
using tabletest::HallSideTest;

namespace {

// Every text shown on the card, labels and number atlases alike.
void CollectTexts(CCNode* node, std::vector<std::string>& out) {
    // Visibility isn't looked at, so a hidden label counts as shown text too.
    if (auto* label = dynamic_cast<CCLabelTTF*>(node)) out.push_back(label->getString());
    if (auto* atlas = dynamic_cast<CCLabelAtlas*>(node)) out.push_back(atlas->getString());
    // A cocos2d node that never had a child has a null array, not an empty one.
    if (CCArray* children = node->getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i) CollectTexts(static_cast<CCNode*>(children->objectAtIndex(i)), out);
    }
}

// Whole texts are compared, so a label "34" doesn't satisfy a search for "4". It doesn't tell
// which label carried the text.
bool Shows(CCNode* card, const std::string& text) {
    std::vector<std::string> texts;
    CollectTexts(card, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Takes every touch the layers above it let through, at the lowest screen priority.
class TouchRecorder : public CCLayer {
public:
    static TouchRecorder* create() {
        // Returning false reports a failed init to the helper. Touch is enabled while the layer is
        // still outside the scene; cocos2d registers it when it enters.
        return CreateAutoreleased(new TouchRecorder(), [](TouchRecorder* r) {
            if (!r->init()) return false;
            r->setTouchEnabled(true);
            return true;
        });
    }
    void registerWithTouchDispatcher() override {
        // The dispatcher asks smaller numbers first. The last argument makes a claimed touch stop
        // here.
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

}  // namespace

// The values sit on both sides of a threshold (24999 and 25000) and at the ends: a negative amount
// still gets the first title, and the largest int32 the last one.
TEST(LevelTitleTest, TheLastTitleWhoseMinimumIsReached) {
    struct Case {
        int32_t gold;
        const char* title;
    };
    const Case cases[] = {
        {-100, "百姓"}, {0, "百姓"}, {24999, "百姓"}, {25000, "县令"}, {99999, "郡守"},
        {100000000, "御史大夫"}, {999999999, "丞相"}, {1000000000, "皇帝"}, {2147483647, "皇帝"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.title, GbkToUtf8(GetLevelTitle(c.gold))) << c.gold;
    const LevelTitle* titles = GetLevelTitles();
    // Strictly rising minimums are what make "the last one reached" unambiguous; two equal ones
    // would leave the earlier title unreachable.
    for (int i = 1; i < kLevelTitleCount; ++i) EXPECT_LT(titles[i - 1].minGold, titles[i].minGold);
}

TEST(HeadMenuFormatTest, WinRateAndTheSignedNumber) {
    // No games at all must not divide by zero.
    EXPECT_EQ("0.00%", CZorvanHeadMenu::WinRateText(0, 0));
    EXPECT_EQ("100%", CZorvanHeadMenu::WinRateText(199, 1));  // 0.995 is within 0.01 of all
    EXPECT_EQ("100%", CZorvanHeadMenu::WinRateText(5, 0));
    // 98 of 100 is 0.02 short of all, so it keeps its two decimals, unlike 199 of 200.
    EXPECT_EQ("98.00%", CZorvanHeadMenu::WinRateText(98, 2));
    EXPECT_EQ("33.33%", CZorvanHeadMenu::WinRateText(1, 2));
    EXPECT_EQ("0.00%", CZorvanHeadMenu::WinRateText(0, 7));
    // The number is the upper 16 bits read as signed: 0xFFFB is 65531, and 65531 - 65536 = -5. The
    // lower half is ignored, as the 3 and the 0x1234 below show.
    EXPECT_EQ(-5, CZorvanHeadMenu::NumberOfStat(static_cast<int32_t>(0xFFFB0000u)));
    EXPECT_EQ(7, CZorvanHeadMenu::NumberOfStat(0x00070003));
    EXPECT_EQ(32767, CZorvanHeadMenu::NumberOfStat(0x7FFF1234));
    EXPECT_EQ(-32768, CZorvanHeadMenu::NumberOfStat(static_cast<int32_t>(0x80000000u)));
}

class HeadMenuTest : public HallSideTest {
protected:
    static constexpr uint32_t kOther = 301;
    // Me at chair 0, another player at chair 1 (local seat 1).
    void SeatTwo(uint8_t myVip, uint8_t otherVip, int32_t otherGold = 25000) {
        SeatInfo me = Record(0, kMe, "me");
        me.VipLevel = myVip;
        me.Gold = 777;
        me.InfoD = 12;
        me.InfoC = 34;
        // Three won and one lost give the "75.00%" and the total "4" expected on my card.
        me.GameStats[1] = 3;
        me.GameStats[2] = 1;
        // The upper half is -5; the 1 in the lower half must not show.
        me.GameStats[7] = static_cast<int32_t>(0xFFFB0001u);
        ASSERT_EQ(1, game->SeatPlayer(me, 0));
        SeatInfo other = Record(1, kOther, "\xd5\xc5\xc8\xfd");  // 张三
        other.VipLevel = otherVip;
        other.Gold = otherGold;
        other.GameStats[1] = 199;
        other.GameStats[2] = 1;
        other.GameStats[7] = 0x00090000;
        ASSERT_EQ(1, game->SeatPlayer(other, 1));
    }
    // Runs one frame without passing time, then returns whatever card is up. If one was already
    // open, ShowHeadMenu keeps it and the caller gets that one, whatever chair was asked for.
    CZorvanHeadMenu* Open(uint16_t chair) {
        game->ShowHeadMenu(chair);
        h.step(0);
        return game->GetHeadMenu();
    }
    // Needs a user, so it comes after sign-in.
    void Own(int32_t itemId, int32_t count) { global->GetUser()->AddItem({itemId, count}); }
};

TEST_F(HeadMenuTest, MyCardShowsMyNumbersAndNoButtons) {
    SignInWithLogs();
    SeatTwo(0, 0);
    CZorvanHeadMenu* card = Open(0);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(card->getParent(), game->GetEffectsLayer());
    EXPECT_EQ(nullptr, card->GetKickButton());
    for (int i = 0; i < CZorvanHeadMenu::kItemButtons; ++i) EXPECT_EQ(nullptr, card->GetItemButton(i));
    // 777 gold is below the 25000 of the second title, hence the first one.
    for (const char* text : {"me", "777", "-5", "12", "34", "75.00%", "4", "百姓"}) EXPECT_TRUE(Shows(card, text)) << text;
    EXPECT_TRUE(card->GetBackground()->getContentSize().equals(CCSizeMake(484, 267)));
    // One card at a time.
    game->ShowHeadMenu(1);
    // The call for chair 1 neither replaces nor closes the card of chair 0.
    EXPECT_EQ(card, game->GetHeadMenu());
}

TEST_F(HeadMenuTest, AnotherPlayersCardShowsTheirNumbersTitleAndMyCounts) {
    SignInWithLogs();
    SeatTwo(0, 0);
    Own(47, 2);
    Own(29, 6);
    CZorvanHeadMenu* card = Open(1);
    ASSERT_NE(nullptr, card);
    // "2" and "6" are my own counts of items 47 and 29; the rest comes from the other player's
    // record. Their 25000 gold just reaches the second title.
    for (const char* text : {"张三", "25000", "9", "100%", "200", "县令", "2", "6"}) EXPECT_TRUE(Shows(card, text)) << text;
    ASSERT_NE(nullptr, card->GetKickButton());
    for (int i = 0; i < CZorvanHeadMenu::kItemButtons; ++i) {
        ASSERT_NE(nullptr, card->GetItemButton(i));
        // The tag is the button's place in the row, not the item id: tag 2 stands for item 3.
        EXPECT_EQ(i, card->GetItemButton(i)->getTag());
    }
    EXPECT_EQ(nullptr, CZorvanHeadMenu::create(game, 2));  // nobody at chair 2
}

// There is no sign-in here. The kick button is built all the same, while the item row depends on
// the user.
TEST_F(HeadMenuTest, WithoutAUserTheKickButtonHasNoCountAndThereIsNoItemRow) {
    SeatTwo(0, 0);
    CZorvanHeadMenu* card = Open(1);
    ASSERT_NE(nullptr, card);
    EXPECT_NE(nullptr, card->GetKickButton());
    EXPECT_EQ(nullptr, card->GetItemButton(0));
}

// In an ordinary room my level must be at least theirs. In a member room only owning the table
// counts: level 0 may kick level 4 at my own table, and level 4 may not kick level 0 at someone
// else's.
TEST_F(HeadMenuTest, TheKickButtonIsEnabledByTheRoomsRule) {
    struct Case {
        const char* what;
        bool memberRoom;
        bool owner;
        uint8_t myVip, otherVip;
        bool enabled;
    };
    const Case cases[] = {
        {"equal members", false, false, 1, 1, true},
        {"I rank higher", false, false, 3, 1, true},
        {"they rank higher", false, false, 1, 2, false},
        {"member room, my table", true, true, 0, 4, true},
        {"member room, not mine", true, false, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs empty chairs, so it gets a new table scene. The director swaps scenes on
        // the next frame, so the step must come before the search, and game must be fetched again
        // because the old one goes with its scene.
        h.director()->replaceScene(CTabelScene::scene());
        h.step(0);
        game = h.findByType<CZorVanGame>(h.director()->getRunningScene());
        ASSERT_NE(nullptr, game);
        SignIn(kMe, "me", c.myVip);
        MemberRoom(c.memberRoom);
        TableRecord table;
        table.tableId = 3;
        // 999 is just an id that isn't mine.
        table.ownerId = c.owner ? kMe : 999;
        global->AddTables({table});
        SeatTwo(c.myVip, c.otherVip);
        CZorvanHeadMenu* card = Open(1);
        ASSERT_NE(nullptr, card);
        ASSERT_NE(nullptr, card->GetKickButton());
        EXPECT_EQ(c.enabled, card->GetKickButton()->isEnabled());
        // The table list lives outside the scene, so the record has to go before the next case
        // adds its own table 3.
        global->RemoveTable(3);
    }
}

TEST_F(HeadMenuTest, KickWithoutACardAmongEqualsOnlyToasts) {
    SignInWithLogs();
    SeatTwo(0, 0);
    CZorvanHeadMenu* card = Open(1);
    ASSERT_NE(nullptr, card);
    card->OnKick(card->GetKickButton());
    EXPECT_EQ(std::vector<std::string>{"您没有踢人卡了，要去商城购买喔！^_^"}, Toasts());
    // The game forgets the card at once, but the node leaves the tree only by the next frame,
    // hence the step before the search.
    EXPECT_EQ(nullptr, game->GetHeadMenu());
    h.step(0);
    EXPECT_EQ(nullptr, h.findByType<CZorvanHeadMenu>(game));
    EXPECT_TRUE(Others().empty());
}

TEST_F(HeadMenuTest, KickWithACardWaitsForTheAnswerBeforeTheNext) {
    SignInWithLogs();
    SeatTwo(0, 0);
    Own(47, 1);
    CZorvanHeadMenu* card = Open(1);
    card->OnKick(nullptr);
    // Sending the kick clears the flag, and while it is 0 a further kick is dropped without a
    // packet.
    EXPECT_EQ(0, global->IsKickAllowed());
    Open(1)->OnKick(nullptr);  // dropped: the first still waits
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].packet.mainCmd);
    EXPECT_EQ(12, sent[0].packet.subCmd);
    // The body is nothing but the other player's id.
    EXPECT_EQ(I32s({static_cast<int32_t>(kOther)}), sent[0].packet.body);
}

// Level 3 against 1 needs no item 47, and the flag stays 1. So the second kick isn't held back by
// the first; it fails on the member room's rule, as no table of mine was added.
TEST_F(HeadMenuTest, AHigherMemberKicksWithoutACardAndTheMemberRoomAsksForTheOwner) {
    SignInWithLogs(3);
    SeatTwo(3, 1);
    Open(1)->OnKick(nullptr);
    ASSERT_EQ(1u, Sent(1).size());
    EXPECT_EQ(1, global->IsKickAllowed());
    MemberRoom(true);
    Open(1)->OnKick(nullptr);
    EXPECT_EQ(std::vector<std::string>{"亲，只有桌主才能踢人"}, Toasts());
    // The one packet is still the first kick's.
    EXPECT_EQ(1u, Others().size());
}

TEST_F(HeadMenuTest, AnItemIOwnIsUsedOnThePlayer) {
    SignInWithLogs();
    SeatTwo(0, 0);
    Own(3, 1);
    CZorvanHeadMenu* card = Open(1);
    card->OnUseItem(card->GetItemButton(2));  // item 3
    const auto sent = Sent(1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(51, sent[0].packet.mainCmd);
    EXPECT_EQ(2, sent[0].packet.subCmd);
    // Three little-endian 32-bit values and one closing byte: item 3, then 1, then the player, 1 *
    // 256 + 45 = 301.
    const std::vector<uint8_t> expected = {3, 0, 0, 0, 1, 0, 0, 0, 45, 1, 0, 0, 0};  // 301 = 0x12D
    EXPECT_EQ(expected, sent[0].packet.body);
    EXPECT_EQ(nullptr, game->GetHeadMenu());
}

TEST_F(HeadMenuTest, AnItemIDontOwnOpensTheBuyDialogOrSaysTheShopHasIt) {
    SignInWithLogs();
    SeatTwo(0, 0);
    std::vector<ShopGoods> offered;
    CCNode* dialog = nullptr;
    GetTableSeams().makeShopBuy = [&](const ShopGoods& goods) -> CCNode* {
        offered.push_back(goods);
        dialog = CCNode::create();
        return dialog;
    };
    CZorvanHeadMenu* card = Open(1);
    card->OnUseItem(card->GetItemButton(1));  // item 29
    ASSERT_EQ(1u, offered.size());
    EXPECT_EQ("flower", offered[0].name);
    EXPECT_EQ(29, offered[0].itemId);
    EXPECT_EQ(3, offered[0].price);
    EXPECT_EQ(1, offered[0].currency);
    EXPECT_EQ(game, dialog->getParent());

    // Item 4 is never bought from here, and item 15 has no ingot price.
    for (int tag : {4, 3}) {
        // Works whether or not the last press closed the card: Open gives a new one or the one
        // still up.
        card = Open(1);
        card->OnUseItem(card->GetItemButton(tag));
    }
    // Neither press made an offer, and neither explained itself with a toast.
    EXPECT_EQ(1u, offered.size());
    EXPECT_TRUE(Toasts().empty());

    GetTableSeams().makeShopBuy = nullptr;
    card = Open(1);
    card->OnUseItem(card->GetItemButton(6));  // item 2, no dialog to be had
    EXPECT_EQ(std::vector<std::string>{"亲，商城才有这个道具喔"}, Toasts());
    EXPECT_TRUE(Others().empty());
}

// The target is looked up when the button is pressed, not when the card opens, so owning the item
// isn't enough.
TEST_F(HeadMenuTest, UsingAnItemOnAPlayerWhoLeftSaysSo) {
    SignInWithLogs();
    SeatTwo(0, 0);
    Own(3, 1);
    CZorvanHeadMenu* card = Open(1);
    // The player's leaving may take the card away; the extra reference keeps the pointer usable
    // for the press that follows.
    card->retain();
    Msg(121, TableUserBody(0, 1, kOther));
    card->OnUseItem(card->GetItemButton(2));
    card->release();
    EXPECT_EQ(std::vector<std::string>{"使用对象不存在"}, Toasts());
    EXPECT_TRUE(Others().empty());
}

TEST_F(HeadMenuTest, ATouchOutsideClosesTheCardAndReachesTheTable) {
    SignInWithLogs();
    SeatTwo(0, 0);
    TouchRecorder* below = TouchRecorder::create();
    game->addChild(below, -1);
    h.step(0);
    CZorvanHeadMenu* card = Open(1);
    ASSERT_NE(nullptr, card);
    // Inside: the card keeps it.
    const CCPoint centre = card->getPosition();
    // The background is 484 by 267, so from the centre it reaches 242 sideways and 133.5 up; an
    // offset of (150, 100) is still on it.
    h.touchEnded(h.touchBegan(centre.x + 150, centre.y + 100), centre.x + 150, centre.y + 100);
    EXPECT_EQ(0, below->touches);
    EXPECT_EQ(card, game->GetHeadMenu());
    // Outside: it closes and the touch goes on.
    h.touchEnded(h.touchBegan(1000, 20), 1000, 20);
    // The same touch that closed the card is counted below; the player doesn't have to tap twice.
    EXPECT_EQ(1, below->touches);
    EXPECT_EQ(nullptr, game->GetHeadMenu());
    h.step(0);
    EXPECT_EQ(nullptr, h.findByType<CZorvanHeadMenu>(game));
}

TEST_F(HeadMenuTest, SnapshotOfAnotherPlayersCard) {
    SignInWithLogs();
    SeatTwo(0, 0, 2600000);
    Own(47, 3);
    Own(1, 12);
    Own(2, 5);
    ASSERT_NE(nullptr, Open(1));
    h.step(0.1f);
    ASSERT_TRUE(h.snapshot("table_player_card.png"));
    game->CloseHeadMenu();
    // Closing alone leaves the node in the tree until a later frame. Removing it by hand keeps the
    // first card out of the second picture.
    h.findByType<CZorvanHeadMenu>(game)->removeFromParentAndCleanup(true);
    ASSERT_NE(nullptr, Open(0));
    h.step(0.1f);
    ASSERT_TRUE(h.snapshot("table_player_card_mine.png"));
}
