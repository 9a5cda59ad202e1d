/*
 * Checks the head panel of a seat: its avatar, bars and icons, the turn timer, chat bubbles and
 * the item-extension mark. seat() puts a panel into the scene from the fixture's one info record,
 * so a test sets info before calling it, and probe counts the taps the panels pass back. Timed
 * behaviour is checked by moving the clock with step or advance and looking in between. Seat 0 is
 * mine and has the gold-add button; seat 1, on the right, has its voice icon, bubble and mark
 * turned the other way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/TextFit.h"
#include "tests/table/HeadFixture.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/avatar/CHeadPhoto.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/buttons/CCImageButtonEx.h"
#include "ui/labels/CCNumberLabelAtlas.h"
#include "ui/sprites/CH3Sprite.h"
#include "ui/widgets/CProgressTimerEx.h"

USING_NS_CC;
using headtest::HeadTest;

namespace {

// Positions are relative to the parent, so the expected numbers hold wherever the panel stands.
bool at(CCNode* node, float x, float y) {
    return node->getPosition().equals(ccp(x, y));
}

// Counts from the start of the recorded history, not since the last call.
int EffectsPlayed(const std::string& file) {
    int n = 0;
    for (const CocosDenshion::AudioEvent& e : CocosDenshion::SimpleAudioEngine::history()) {
        if (e.op == "playEffect" && e.path == file) ++n;
    }
    return n;
}

TEST_F(HeadTest, BuildsThePartsInTheirPlacesAndFirstStates) {
    // Without a seat record there is no panel at all, rather than an empty one.
    EXPECT_EQ(CZorVanHead::create(0, nullptr), nullptr);

    info.VipLevel = 2;
    CZorVanHead* mine = seat(0);
    ASSERT_NE(mine, nullptr);
    // The panel holds the record's address, not a copy, so the record must outlive it.
    EXPECT_EQ(mine->GetSeatInfo(), &info);
    EXPECT_EQ(mine->GetHeadId(), 3);

    CHeadPhoto* avatar = mine->GetAvatar();
    EXPECT_EQ(avatar->GetVipKind(), 2);
    EXPECT_FLOAT_EQ(avatar->getScale(), 0.9f * 0.6f);  // the avatar's relative scale
    EXPECT_TRUE(shown(avatar));

    CProgressTimerEx* shadow = mine->GetTimerShadow();
    EXPECT_TRUE(shadow->isReverseDirection());
    EXPECT_EQ(shadow->getOpacity(), 127);
    EXPECT_EQ(shadow->getColor().g, 39);
    EXPECT_EQ(shadow->getColor().b, 66);
    // The timer rests at 0 percent, where the shadow covers nothing, until StartTurnTimer.
    EXPECT_EQ(shadow->getPercentage(), 0);
    EXPECT_FALSE(shadow->IsCounting());

    EXPECT_FALSE(mine->GetAutoPlayIcon()->isVisible());
    EXPECT_FLOAT_EQ(mine->GetAutoPlayIcon()->getScale(), 0.58f);
    EXPECT_FALSE(mine->GetLordIcon()->isVisible());
    EXPECT_FALSE(mine->GetBlackDigIcon()->isVisible());
    EXPECT_TRUE(at(mine->GetLordIcon(), 34, 34));
    EXPECT_TRUE(at(mine->GetNameBar(), 0, 71));
    EXPECT_TRUE(at(mine->GetNameLabel(), 0, 71));
    EXPECT_EQ(mine->GetNameBar()->getContentSize().width, 125);
    EXPECT_TRUE(at(mine->GetGoldBar(), 0, -73));
    // Before the first SetGold the panel shows a plain 0, and even my add button stays hidden.
    EXPECT_STREQ(mine->GetGoldDigits()->getString(), "0");
    EXPECT_FALSE(mine->GetTenThousandSign()->isVisible());
    ASSERT_NE(mine->GetGoldAddButton(), nullptr);
    EXPECT_FALSE(mine->GetGoldAddButton()->isVisible());
    EXPECT_FALSE(mine->GetVoiceIcon()->isVisible());
    EXPECT_EQ(mine->GetChatBubble(), nullptr);
    // The extension button and its mark don't exist yet; SetItemExtends makes them.
    EXPECT_EQ(mine->GetItemExtendButton(), nullptr);
    EXPECT_EQ(mine->GetItemExtendMark(), nullptr);

    // Only my panel has the gold-add button; the right seat's voice icon faces the other way.
    CZorVanHead* right = seat(1);
    CZorVanHead* left = seat(2);
    EXPECT_EQ(right->GetGoldAddButton(), nullptr);
    EXPECT_EQ(left->GetGoldAddButton(), nullptr);
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    auto voiceTexture = [](CZorVanHead* head) {
        return static_cast<CCSprite*>(head->GetVoiceIcon()->getNormalImage())->getTexture();
    };
    // The texture cache gives the same object for the same file, so comparing pointers is enough
    // to tell which picture is used.
    EXPECT_EQ(voiceTexture(right), cache->addImage("zorvan_play_voice_r.png"));
    EXPECT_EQ(voiceTexture(left), cache->addImage("zorvan_play_voice_l.png"));
    EXPECT_EQ(voiceTexture(mine), cache->addImage("zorvan_play_voice_l.png"));
}

// The avatar sits on the panel's origin, so scaling can't move it, while the name 71 above is
// carried along: at 1.5 it lands at 525 + 106.5 = 631.5.
TEST_F(HeadTest, ScaledBySeatTheAvatarStaysOnThePanelsPlace) {
    CZorVanHead* head = seat(1, 943.5f, 525);
    for (float scale : {0.75f, 1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        head->setScale(scale);
        const CCPoint avatar = head->convertToWorldSpace(head->GetAvatar()->getPosition());
        EXPECT_NEAR(avatar.x, 943.5f, 1e-3);
        EXPECT_NEAR(avatar.y, 525, 1e-3);
        const CCPoint name = head->convertToWorldSpace(head->GetNameLabel()->getPosition());
        EXPECT_NEAR(name.y, 525 + 71 * scale, 1e-3);
    }
}

TEST_F(HeadTest, AHeadNumberWithoutPictureStillGetsAPanel) {
    // No picture goes with 999. Only the picture may be lacking; the member kind must still be
    // set, and a later SetHeadId must still be able to fill it in.
    info.HeadId = 999;
    info.VipLevel = 1;
    CZorVanHead* head = seat(2);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetAvatar()->GetVipKind(), 1);
    head->SetHeadId(5);
    EXPECT_EQ(head->GetHeadId(), 5);
    EXPECT_EQ(head->GetAvatar()->GetHead()->getTexture(),
              CCTextureCache::sharedTextureCache()->addImage("player_head_image_5.png"));
}

TEST_F(HeadTest, TheNameBarKeepsItsWidthForShortNamesAndFollowsLongOnes) {
    CZorVanHead* head = seat(0);
    head->SetName("Lina");
    CCLabelTTF* label = head->GetNameLabel();
    EXPECT_STREQ(label->getString(), "Lina");
    // 125 is the least width; a name shorter than that leaves the bar alone. The height does
    // follow the label.
    EXPECT_EQ(head->GetNameBar()->getContentSize().width, 125);
    EXPECT_EQ(head->GetNameBar()->getContentSize().height, label->getContentSize().height);
    EXPECT_TRUE(head->GetNameBar()->getPosition().equals(label->getPosition()));

    const std::string longName = "Wolfeschlegelsteinhausen";
    head->SetName(longName.c_str());
    const std::string cut = label->getString();
    ASSERT_LT(cut.size(), longName.size());
    // The shown text is a plain beginning of the name, with no dots added.
    EXPECT_EQ(longName.compare(0, cut.size(), cut), 0);
    EXPECT_LE(label->getContentSize().width, 150);
    // One letter more must already be too wide, which proves the cut isn't shorter than needed.
    // The name is ASCII, so a byte is a letter.
    const std::string oneMore = longName.substr(0, cut.size() + 1);
    EXPECT_STRNE(FitToWidth(oneMore.c_str(), "Arial", 25, 150), oneMore.c_str());
    // Makes sure the name is long enough to stretch the bar; otherwise the next check would only
    // meet the least width. With names held to 150, the bar ends at 160 at most.
    EXPECT_GT(label->getContentSize().width + 10, 125);
    EXPECT_FLOAT_EQ(head->GetNameBar()->getContentSize().width, label->getContentSize().width + 10);

    // The record's nickname is GBK: "张三".
    head->SetName("\xd5\xc5\xc8\xfd");
    EXPECT_STREQ(label->getString(), "\xe5\xbc\xa0\xe4\xb8\x89");
    // After the long name the bar has to shrink back.
    EXPECT_EQ(head->GetNameBar()->getContentSize().width, 125);
}

// From 1000000 on the number is divided by 10000 and the rest dropped: 2147483647 becomes 214748
// with the sign. A negative amount stays whole.
TEST_F(HeadTest, GoldShowsAllDigitsBelowAMillionAndTenThousandsFromIt) {
    struct Case {
        int32_t gold;
        const char* digits;
        bool sign;
    };
    const Case cases[] = {
        {0, "0", false},          {12345, "12345", false},     {999998, "999998", false},
        {999999, "999999", false}, {1000000, "100", true},      {2500000, "250", true},
        {2147483647, "214748", true}, {-500, "-500", false},
    };
    CZorVanHead* mine = seat(0);
    CZorVanHead* other = seat(1);
    // The same two panels go through all the cases, so the last one, -500, also shows that the
    // sign disappears again after a large amount.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        for (CZorVanHead* head : {mine, other}) {
            head->SetGold(c.gold);
            CCNumberLabelAtlas* digits = head->GetGoldDigits();
            EXPECT_STREQ(digits->getString(), c.digits);
            EXPECT_EQ(head->GetTenThousandSign()->isVisible(), c.sign);

            // Coin, digits and sign sit edge to edge, centred on the panel, inside the bar.
            const float coin = head->GetCoin()->getContentSize().width;
            const float sign = head->GetTenThousandSign()->getContentSize().width;
            // The width of the run counts the sign only when it is visible. The run goes from -w /
            // 2 to w / 2, which gives the three positions below.
            const float w = coin + digits->getContentSize().width + (c.sign ? sign : 0);
            EXPECT_TRUE(at(head->GetCoin(), -w / 2, -73));
            EXPECT_TRUE(at(digits, coin - w / 2, -73));
            // The sign is placed even while hidden. Its right edge then still marks the end of the
            // run, and the add button's check below relies on that.
            EXPECT_TRUE(at(head->GetTenThousandSign(), w / 2 - sign, -73));
            if (c.sign) {
                EXPECT_FLOAT_EQ(digits->getPosition().x + digits->getContentSize().width,
                                head->GetTenThousandSign()->getPosition().x);
            }
            const CCSize bar = head->GetGoldBar()->getContentSize();
            EXPECT_FLOAT_EQ(bar.width, w + 5);
            EXPECT_EQ(bar.height, 36);
        }
        ASSERT_TRUE(mine->GetGoldAddButton()->isVisible());
        // Just right of the bar's centred run: half of it, plus one.
        CCSprite* sign = mine->GetTenThousandSign();
        // The sign's right edge is w / 2, so the button stands at w / 2 + 1. The coin's left edge,
        // -w / 2, must lead to the same place.
        EXPECT_FLOAT_EQ(mine->GetGoldAddButton()->getPosition().x,
                        sign->getPosition().x + sign->getContentSize().width + 1);
        EXPECT_FLOAT_EQ(mine->GetGoldAddButton()->getPosition().x, -mine->GetCoin()->getPosition().x + 1);
        EXPECT_EQ(other->GetGoldAddButton(), nullptr);
    }
}

// The remaining time must follow the time that passed, not the number of ticks that fired.
TEST_F(HeadTest, TheTurnTimerRunsFifteenSecondsOfRealTimeEvenOnLongFrames) {
    CZorVanHead* head = seat(0);
    CProgressTimerEx* shadow = head->GetTimerShadow();
    head->StartTurnTimer(15);
    EXPECT_TRUE(shadow->IsCounting());
    EXPECT_EQ(shadow->GetRemaining(), 15);

    // Frames of 0.4 s, eight times the tick: fixed steps would make it last 120 s.
    h->step(0.4f);  // the first firing only starts the timer's clock
    float elapsed = 0;
    // The small margin absorbs the error of adding 0.4 again and again. The loop ends after 19
    // frames at 7.6 s, leaving 7.4 s, about 49.3 percent.
    while (elapsed < 7.5f - 1e-3f) {
        h->step(0.4f);
        elapsed += 0.4f;
    }
    EXPECT_NEAR(shadow->GetRemaining(), 15 - elapsed, 1e-3);
    EXPECT_NEAR(shadow->getPercentage(), (15 - elapsed) * 100 / 15, 0.1);
    // The limit of 30 only keeps a timer that never ends from hanging the test.
    while (shadow->IsCounting() && elapsed < 30) {
        h->step(0.4f);
        elapsed += 0.4f;
    }
    // The end can only be noticed on a frame, here the one at about 15.2 s, so the tolerance is
    // just over one frame.
    EXPECT_NEAR(elapsed, 15, 0.41);
    EXPECT_EQ(shadow->getPercentage(), 0);

    head->StartTurnTimer(15);
    h->step(1.0f, 3);
    // Stopping midway empties the shadow at once instead of freezing it.
    head->StopTurnTimer();
    EXPECT_FALSE(shadow->IsCounting());
    EXPECT_EQ(shadow->getPercentage(), 0);
}

TEST_F(HeadTest, EachIconShowsAndHides) {
    CZorVanHead* head = seat(0);
    head->SetAutoPlay(true);
    EXPECT_TRUE(head->GetAutoPlayIcon()->isVisible());
    // The auto-play icon takes the avatar's place; the two are never up together.
    EXPECT_FALSE(head->GetAvatar()->isVisible());
    head->SetAutoPlay(false);
    EXPECT_FALSE(head->GetAutoPlayIcon()->isVisible());
    EXPECT_TRUE(head->GetAvatar()->isVisible());

    // The black-dig icon replaces the lord icon, and black-dig without lord shows neither.
    struct Case {
        bool lord, blackDig, lordShown, blackShown;
    };
    for (const Case& c : {Case{true, false, true, false}, Case{true, true, false, true},
                          Case{false, true, false, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.lord << c.blackDig);
        // Starts each case from the other of the two icons, so one that wasn't switched off would
        // be caught.
        head->SetLord(true, !c.blackDig);  // the state before must not leak into the next
        head->SetLord(c.lord, c.blackDig);
        EXPECT_EQ(head->GetLordIcon()->isVisible(), c.lordShown);
        EXPECT_EQ(head->GetBlackDigIcon()->isVisible(), c.blackShown);
    }

    head->ShowVoiceIcon(true);
    EXPECT_TRUE(head->GetVoiceIcon()->isVisible());
    head->ShowVoiceIcon(false);
    EXPECT_FALSE(head->GetVoiceIcon()->isVisible());
}

// The probe's counters are never reset here, so each expected number includes the taps before it.
TEST_F(HeadTest, TapsGoBackToTheSeat) {
    CZorVanHead* head = seat(2);
    tapOn(head->GetAvatar());
    EXPECT_EQ(probe.avatar, 1);

    head->SetAutoPlay(true);
    tapOn(head->GetAutoPlayIcon());
    // A tap on the auto-play icon is reported as a tap on the avatar, since it covers it.
    EXPECT_EQ(probe.avatar, 2);
    head->SetAutoPlay(false);

    // The voice icon hides itself before telling the seat; hidden, it takes no tap.
    head->ShowVoiceIcon(true);
    tapOn(head->GetVoiceIcon());
    EXPECT_EQ(probe.voice, 1);
    EXPECT_FALSE(head->GetVoiceIcon()->isVisible());
    tapOn(head->GetVoiceIcon());
    EXPECT_EQ(probe.voice, 1);
    EXPECT_EQ(probe.avatar, 3);  // the avatar under it took that one

    // A count of 0 is enough to get the button; only the mark needs items.
    head->SetItemExtends(nullptr, 0);
    tapOn(head->GetItemExtendButton());
    EXPECT_EQ(probe.itemExtend, 1);

    // A panel without callbacks takes taps and does nothing.
    CZorVanHead* bare = CZorVanHead::create(1, &info);
    bare->setPosition(ccp(850, 150));
    scene->addChild(bare);
    tapOn(bare->GetAvatar());
    EXPECT_EQ(probe.avatar, 3);
}

TEST_F(HeadTest, TheGoldAddButtonOpensTheQuickRechargeOverTheScene) {
    CZorVanHead* head = seat(0);
    // The add button appears with the first gold amount; without this there would be nothing to
    // tap.
    head->SetGold(5000);
    tapOn(head->GetGoldAddButton());  // no recharge screen yet: nothing happens
    // The one child is the panel itself.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    std::vector<int32_t> asked;
    // The factory is told how many ingots to offer. The layer it returns is autoreleased and lives
    // on because the scene takes it as a child.
    SetQuickChargeFactory([&](int32_t ingots) -> CCNode* {
        asked.push_back(ingots);
        return CCLayer::create();
    });
    tapOn(head->GetGoldAddButton());
    EXPECT_EQ(asked, std::vector<int32_t>{1000});
    // The screen goes into the scene beside the panel, not inside it, so it doesn't inherit the
    // panel's place or scale.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(HeadTest, APhraseStaysUntilTheNextChat) {
    CZorVanHead* head = seat(0);
    head->ShowChat(1);
    CCSprite* bubble = head->GetChatBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), head);
    EXPECT_TRUE(bubble->getPosition().equals(CCPointZero));
    EXPECT_FALSE(bubble->isFlipX());
    EXPECT_EQ(bubble->getTexture(), CCTextureCache::sharedTextureCache()->addImage("QC_ChatBackground.png"));
    CCLabelTTF* text = h->findByType<CCLabelTTF>(bubble);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getString(), "大家好,很高兴见到各位!");
    const CCSize size = bubble->getContentSize();
    EXPECT_TRUE(text->getPosition().equals(ccp(size.width / 2 + 20, size.height / 2 - 10)));
    // The text box is as large as the bubble, so a long phrase wraps inside it; its centre is
    // moved 20 right and 10 down.
    EXPECT_TRUE(text->getDimensions().equals(size));
    EXPECT_EQ(text->getHorizontalAlignment(), kCCTextAlignmentLeft);

    // Far longer than the three seconds a face gets, so a phrase wrongly put on that clock would
    // be gone.
    h->advance(10);
    EXPECT_EQ(head->GetChatBubble(), bubble);
    EXPECT_EQ(bubble->getParent(), head);

    // The next chat replaces it at once.
    bubble->retain();
    head->ShowChat(2);
    EXPECT_EQ(bubble->getParent(), nullptr);
    bubble->release();
    ASSERT_NE(head->GetChatBubble(), nullptr);
    EXPECT_STREQ(h->findByType<CCLabelTTF>(head->GetChatBubble())->getString(), "快点吧,我等得花儿都谢了。");

    // An id without text takes the old bubble away and shows nothing.
    head->ShowChat(77);
    EXPECT_EQ(head->GetChatBubble(), nullptr);
    EXPECT_EQ(h->findByType<CCLabelTTF>(head->GetChatBubble()), nullptr);

    // The right seat's bubble is mirrored; its text is not.
    CZorVanHead* right = seat(1);
    right->ShowChat(3);
    ASSERT_NE(right->GetChatBubble(), nullptr);
    EXPECT_TRUE(right->GetChatBubble()->isFlipX());
}

TEST_F(HeadTest, AFacePlaysForThreeSeconds) {
    AnimateSaxDelegator::LoadFile("face.xml");
    CZorVanHead* head = seat(2);
    // Ids from 101 up in this test are faces, played from the loaded animations; the small ids are
    // phrases with text.
    head->ShowChat(102);
    CCSprite* face = head->GetChatBubble();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(h->findByType<CCLabelTTF>(face), nullptr);
    h->step(0.1f);
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    EXPECT_TRUE(face->isFrameDisplayed(frames->spriteFrameByName("face_102_0.png")));
    // At this moment either picture may be up, depending on where the frame change falls, so both
    // are accepted.
    h->advance(0.5f);
    EXPECT_TRUE(face->isFrameDisplayed(frames->spriteFrameByName("face_102_0.png")) ||
                face->isFrameDisplayed(frames->spriteFrameByName("face_102_1.png")));
    face->retain();
    // 0.1 + 0.5 + 2.6 = 3.2 s since the face came, just past its three seconds.
    h->advance(2.6f);
    EXPECT_EQ(head->GetChatBubble(), nullptr);
    EXPECT_EQ(face->getParent(), nullptr);
    face->release();

    // A phrase that came after a face is not taken away by the face's time.
    head->ShowChat(105);
    // Two seconds of the face are still to run when the phrase replaces it. The five seconds after
    // that pass the moment the face would have gone.
    h->advance(1.0f);
    head->ShowChat(4);
    CCSprite* phrase = head->GetChatBubble();
    h->advance(5.0f);
    EXPECT_EQ(head->GetChatBubble(), phrase);
    EXPECT_EQ(phrase->getParent(), head);

    // A face the loader doesn't know shows nothing for its time, then goes.
    AnimateSaxDelegator::UnloadFile("face.xml");
    head->ShowChat(101);
    // An empty bubble is still made, so the usual three-second removal applies to it.
    ASSERT_NE(head->GetChatBubble(), nullptr);
    h->advance(3.1f);
    EXPECT_EQ(head->GetChatBubble(), nullptr);
}

TEST_F(HeadTest, TheItemExtensionButtonComesFirstAndItsMarkWithItems) {
    CZorVanHead* head = seat(0);
    // A null list is fine together with a count of 0.
    head->SetItemExtends(nullptr, 0);
    CCImageButton* button = head->GetItemExtendButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shown(button));
    EXPECT_TRUE(button->getParent()->getPosition().equals(ccp(0, -112.5f)));
    EXPECT_EQ(head->GetItemExtendMark(), nullptr);

    const int32_t items[] = {42, 43};
    head->SetItemExtends(items, 2);
    EXPECT_EQ(head->GetItemExtendButton(), button);  // made once
    CCSprite* mark = head->GetItemExtendMark();
    ASSERT_NE(mark, nullptr);
    // Made hidden: it shows only when its intro starts.
    EXPECT_FALSE(mark->isVisible());
    head->SetItemExtends(items, 1);
    // A changed number of items keeps the mark, so its waiting intro goes on instead of starting
    // over.
    EXPECT_EQ(head->GetItemExtendMark(), mark);

    // The intro after a second: large, shrinks, swells, waits, then jumps beside the avatar.
    h->advance(0.9f);
    EXPECT_FALSE(mark->isVisible());
    h->advance(0.2f);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_GT(mark->getScale(), 1.2f);
    // One sound, although items were set twice.
    EXPECT_EQ(EffectsPlayed("item_extend.mp3"), 1);
    h->advance(0.5f);
    // At 1.6 s the scale is still moving, hence the wide tolerance; at 2.6 s the intro is over and
    // the exact value counts.
    EXPECT_NEAR(mark->getScale(), 1.2f, 0.15f);
    EXPECT_TRUE(mark->getPosition().equals(CCPointZero));
    h->advance(1.0f);
    EXPECT_FLOAT_EQ(mark->getScale(), 1.2f);
    EXPECT_TRUE(mark->getPosition().equals(ccp(81.5f, -12.5f)));

    mark->retain();  // to see it leave the panel
    // The count decides, not the list: the pointer is still valid here, and the mark goes. The
    // button stays for good.
    head->SetItemExtends(items, 0);
    EXPECT_EQ(head->GetItemExtendMark(), nullptr);
    EXPECT_EQ(mark->getParent(), nullptr);
    mark->release();
    EXPECT_EQ(head->GetItemExtendButton(), button);
}

TEST_F(HeadTest, TheMarkOfTheRightSeatGoesLeftAndAMutedTableIsSilent) {
    CGlobalData::GetInstance()->SetMuted(1);
    CZorVanHead* right = seat(1);
    const int32_t items[] = {42};
    right->SetItemExtends(items, 1);
    // Long enough for the whole intro, so the missing sound is due to muting and not to an intro
    // still waiting.
    h->advance(3.0f);
    EXPECT_TRUE(right->GetItemExtendMark()->getPosition().equals(ccp(-81.5f, -12.5f)));
    EXPECT_EQ(EffectsPlayed("item_extend.mp3"), 0);

    // A mark taken away before its intro: the intro doesn't come.
    right->SetItemExtends(items, 0);
    right->SetItemExtends(items, 1);
    CCSprite* second = right->GetItemExtendMark();
    right->SetItemExtends(items, 0);
    // Two seconds pass the one-second delay of both removed marks; a start left pending would act
    // on a mark the panel has given up.
    h->advance(2.0f);
    EXPECT_EQ(right->GetItemExtendMark(), nullptr);
    // Only the pointer's value is compared, as the mark itself may be gone by now.
    EXPECT_NE(second, nullptr);
}

} // namespace
