/*
 * Opens the mission card on a test page and checks what it shows, what it sends and how it closes.
 * A test fills a UserProfile and installs it with SignInAs or SetUser before calling Open, because
 * no card can be made without a user. It then taps a button or calls its handler. Results are read
 * from the card's widgets, from page->closed, which collects the ids of closed cards, and from the
 * messages recorded under 50.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/mission/CCMissionView.h"
#include "data/stats/StatsCodes.h"
#include "tests/commerce/MissionSignFixture.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"
#include "ui/overlay/CCLoadingShadowLayer.h"

using namespace commercetest;
using cocos2d::CCNode;
using cocos2d::ccp;
using cocos2d::CCSprite;

namespace {

// Whether a sprite under the node draws that picture.
bool ShowsImage(CCNode* node, const char* file) {
    // The texture cache returns the same object for a file it has already loaded, so comparing
    // pointers tells which picture a sprite draws. A picture that cannot be loaded counts as not
    // shown.
    cocos2d::CCTexture2D* texture = cocos2d::CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) return false;
    for (CCSprite* s : testsupport::EngineHarness::findAllByType<CCSprite>(node)) {
        if (s->getTexture() == texture) return true;
    }
    return false;
}

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) { return std::vector<uint8_t>(b); }

class MissionViewTest : public MissionSignTest {
protected:
    // Returns null with nothing added to the page when no card can be made, so callers assert on
    // the result before touching card. With hall set, the hook goes on before the card joins the
    // page; it counts its calls and accepts just a request made for the page.
    CCMissionView* Open(int32_t id, bool hall = false) {
        card = CCMissionView::create(id, TouchPriority::kScreen);
        if (!card) return nullptr;
        if (hall) {
            card->SetHallRequestHook([this](CCNode* parent) {
                ++hallHookCalls;
                return parent == page;
            });
        }
        page->addChild(card);
        h->advance(0.7f);  // the drop-in is over
        return card;
    }
    // Searches the page instead of testing card, since that pointer keeps its old value after the
    // card has closed.
    bool CardOpen() const { return testsupport::EngineHarness::findByType<CCMissionView>(page) != nullptr; }

    CCMissionView* card = nullptr;
    int hallHookCalls = 0;
};

TEST_F(MissionViewTest, NotMadeWithoutAUserOrForAMissionTheTableLacks) {
    EXPECT_EQ(nullptr, CCMissionView::create(101, TouchPriority::kScreen));
    UserProfile p;
    SignInAs(p);
    EXPECT_EQ(nullptr, CCMissionView::create(999, TouchPriority::kScreen));
    // The profile holds no missions, so this also shows that a card can be made for a mission the
    // user does not hold.
    EXPECT_NE(nullptr, CCMissionView::create(101, TouchPriority::kScreen));
}

TEST_F(MissionViewTest, DropsInFromTheTopToTheCentre) {
    UserProfile p;
    p.missions = {Held(101, 0)};
    SignInAs(p);
    card = CCMissionView::create(101, TouchPriority::kScreen);
    ASSERT_NE(nullptr, card);
    const cocos2d::CCSize screen = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // Read before the card joins the page, so this is where the drop starts; 0.7 seconds later the
    // background must be at the middle of the screen.
    EXPECT_FLOAT_EQ(768.0f, card->GetBackground()->getPosition().y);
    page->addChild(card);
    h->advance(0.7f);
    EXPECT_NEAR(screen.height / 2, card->GetBackground()->getPosition().y, 0.01f);
    EXPECT_NEAR(screen.width / 2, card->GetBackground()->getPosition().x, 0.01f);
}

// Each status of a held mission and a mission not held: the claim button's picture, whether it is
// enabled, and what tapping it sends.
struct StatusCase {
    const char* name;
    bool held;
    uint16_t status;
    const char* image;
    bool enabled;
    bool sends;
};

TEST_F(MissionViewTest, ClaimButtonByStatus) {
    const StatusCase cases[] = {
        {"complete", true, 1, "mission_submit_btn.png", true, true},
        {"in progress", true, 0, "mission_confirm_btn.png", true, false},
        {"other status", true, 2, "mission_confirm_btn.png", true, false},
        {"not held", false, 0, "mission_confirm_btn.png", false, false},
    };
    // Messages sent by the earlier cases. The connection made in the first pass serves the later
    // ones too, so the recorded list keeps growing and a case that sends must raise it by exactly
    // one.
    size_t sentBefore = 0;
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserProfile p;
        if (c.held) p.missions = {Held(102, c.status)};
        p.vipLevel = 2;
        SetUser(p);
        if (connection == 0) Connect();
        ASSERT_NE(nullptr, Open(102));
        EXPECT_TRUE(ShowsImage(card->GetSubmitButton(), c.image));
        EXPECT_EQ(c.enabled, card->GetSubmitButton()->IsEnabled());
        if (!c.held) {
            EXPECT_FALSE(card->GetRefreshButton()->IsEnabled());
        }
        // Taken before the handler runs, because the card must not be used once it has closed.
        const int id = static_cast<int>(card->m_uID);
        const size_t closedBefore = page->closed.size();
        // Calling the handler directly passes by the button's enabled state, so the case with the
        // disabled button shows that the handler itself closes the card and sends nothing.
        card->OnSubmit();
        h->step(0);
        EXPECT_FALSE(CardOpen());
        ASSERT_EQ(closedBefore + 1, page->closed.size());
        EXPECT_EQ(id, page->closed.back());
        if (c.sends) {
            const auto sent = SentSoon(50, sentBefore + 1);
            ASSERT_EQ(sentBefore + 1, sent.size());
            EXPECT_EQ(3, sent.back().first);
            // The mission id travels as four bytes, low byte first: 102 gives 102, 0, 0, 0.
            EXPECT_EQ(Bytes({102, 0, 0, 0}), sent.back().second);
            ++sentBefore;
        }
    }
    EXPECT_EQ(sentBefore, Sent(50).size());
}

TEST_F(MissionViewTest, TappingTheSubmitButtonClaims) {
    UserProfile p;
    p.missions = {Held(201, 1)};
    SignInAs(p);
    ASSERT_NE(nullptr, Open(201));
    EXPECT_TRUE(ShowsImage(card, "mission_girl.png"));
    EXPECT_TRUE(ShowsImage(card, "mission_sub_label.png"));
    EXPECT_TRUE(ShowsImage(card, "mission_flower.png"));
    EXPECT_FALSE(ShowsImage(card, "mission_boy.png"));
    // Unlike ClaimButtonByStatus, this goes through a touch, so it also covers the wiring from the
    // button to the claim.
    tapOn(card->GetSubmitButton());
    EXPECT_FALSE(CardOpen());
    const auto sent = SentSoon(50, 1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(3, sent[0].first);
    EXPECT_EQ(Bytes({201 & 0xff, 0, 0, 0}), sent[0].second);
}

// Refresh allowance 3 for kind 2: the number left, the button's state, and what a refresh sends.
TEST_F(MissionViewTest, RefreshCountsWhatIsLeftToday) {
    struct Case {
        int32_t used;
        bool enabled;
        const char* number;
    };
    // What is left is 3 minus used: 3 - 0 = 3 and 3 - 2 = 1. With 3 used nothing is left, and 7
    // used gives -4; both disable the button. A null number means that the count label does not
    // exist, not that it reads 0.
    const Case cases[] = {{0, true, "3"}, {2, true, "1"}, {3, false, nullptr}, {7, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        UserProfile p;
        p.vipLevel = 2;
        p.valueG = c.used;
        p.missions = {Held(101, 0)};
        SetUser(p);
        ASSERT_NE(nullptr, Open(101));
        EXPECT_EQ(c.enabled, card->GetRefreshButton()->IsEnabled());
        if (c.number) {
            ASSERT_NE(nullptr, card->GetRefreshCountLabel());
            EXPECT_EQ(std::string(c.number), std::string(card->GetRefreshCountLabel()->getString()));
        } else {
            EXPECT_EQ(nullptr, card->GetRefreshCountLabel());
        }
        card->OnClose();
        h->step(0);
    }
}

TEST_F(MissionViewTest, RefreshSendsForAnIncompleteMissionOnly) {
    UserProfile p;
    p.vipLevel = 2;
    p.missions = {Held(101, 0), Held(102, 1)};
    SignInAs(p);
    ASSERT_NE(nullptr, Open(101));
    tapOn(card->GetRefreshButton());
    EXPECT_FALSE(CardOpen());
    auto sent = SentSoon(50, 1);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4, sent[0].first);
    // A refresh names the mission in two bytes, low byte first, where a claim takes four.
    EXPECT_EQ(Bytes({101, 0}), sent[0].second);

    // A complete mission is claimed, not swapped: the refresh only closes the card.
    ASSERT_NE(nullptr, Open(102));
    card->OnRefresh();
    h->step(0);
    EXPECT_FALSE(CardOpen());
    ASSERT_NE(nullptr, Open(101));
    card->OnSubmit();  // incomplete: nothing sent
    h->step(0);
    // Two messages are asked for so that a wrongly sent second one has a chance to arrive. The
    // count staying at 1 covers both the refresh of 102 and the claim of 101.
    sent = SentSoon(50, 2);
    EXPECT_EQ(1u, sent.size());
}

TEST_F(MissionViewTest, TheHallsCardWaitsUnderABusyOverlayTheTablesDoesNot) {
    UserProfile p;
    p.vipLevel = 2;
    p.missions = {Held(101, 0), Held(102, 1)};
    SignInAs(p);
    CCNode* hallScene = CCNode::create();
    h->director()->getRunningScene()->addChild(hallScene);
    CGlobalData::GetInstance()->SetHallLayer(hallScene);

    ASSERT_NE(nullptr, Open(101));  // the table's: no hook
    card->OnRefresh();
    h->step(0);
    // The refresh of an incomplete mission does send, so the overlay is missing because the card
    // has no hook, not because nothing went out.
    EXPECT_EQ(nullptr, hallScene->getChildByTag(CCMissionView::kBusyTag));

    ASSERT_NE(nullptr, Open(102, true));
    card->OnSubmit();
    h->step(0);
    EXPECT_EQ(1, hallHookCalls);
    CCNode* busy = hallScene->getChildByTag(CCMissionView::kBusyTag);
    ASSERT_NE(nullptr, busy);
    EXPECT_NE(nullptr, dynamic_cast<CCLoadingShadowLayer*>(busy));
    EXPECT_EQ(CCMissionView::kBusyZ, busy->getZOrder());

    // One overlay only.
    ASSERT_NE(nullptr, Open(101, true));
    // The overlay from the claim of 102 is still there. This request runs the hook again, bringing
    // hallHookCalls to 2, but must not stack another overlay.
    card->OnRefresh();
    h->step(0);
    EXPECT_EQ(1u, testsupport::EngineHarness::findAllByType<CCLoadingShadowLayer>(hallScene).size());
    // Nothing sent: no hook, no overlay.
    hallScene->removeAllChildrenWithCleanup(true);
    // The old overlay has just been removed, so one added by mistake would be found. Mission 101
    // is incomplete, so the hook count stays at 2.
    ASSERT_NE(nullptr, Open(101, true));
    card->OnSubmit();
    h->step(0);
    EXPECT_EQ(2, hallHookCalls);
    EXPECT_EQ(nullptr, hallScene->getChildByTag(CCMissionView::kBusyTag));
    // The global instance outlives the test, so the hall layer is taken out again and later tests
    // do not meet this scene.
    CGlobalData::GetInstance()->SetHallLayer(nullptr);
}

TEST_F(MissionViewTest, ProgressReadsTheFirstProgressItem) {
    UserProfile p;
    // The last two arguments for 101 are the progress made and the goal, shown as 2/3. Mission 102
    // is given neither and falls back to 0/0, as does a mission not held.
    p.missions = {Held(101, 0, 2, 3), Held(102, 0)};
    SignInAs(p);
    ASSERT_NE(nullptr, Open(101));
    EXPECT_EQ(std::string("2/3"), std::string(card->GetProgressLabel()->getString()));
    card->OnClose();
    h->step(0);
    ASSERT_NE(nullptr, Open(102));
    EXPECT_EQ(std::string("0/0"), std::string(card->GetProgressLabel()->getString()));
    card->OnClose();
    h->step(0);
    ASSERT_NE(nullptr, Open(201));  // not held
    EXPECT_EQ(std::string("0/0"), std::string(card->GetProgressLabel()->getString()));
}

TEST_F(MissionViewTest, PrizesStandInTwoColumnsOrCentredAlone) {
    UserProfile p;
    p.missions = {Held(101, 0), Held(102, 0)};
    SignInAs(p);
    ASSERT_NE(nullptr, Open(101));
    ASSERT_EQ(1u, card->GetPrizeCells().size());
    // A single prize has its own place, and its amount stands 75 to the right of the icon: 298 +
    // 75 = 373.
    EXPECT_EQ(ccp(298, 190), card->GetPrizeCells()[0].icon->getPosition());
    EXPECT_EQ(ccp(373, 190), card->GetPrizeCells()[0].amount->getPosition());
    EXPECT_EQ(std::string("x  500"), std::string(card->GetPrizeCells()[0].amount->getString()));
    card->OnClose();
    h->step(0);

    ASSERT_NE(nullptr, Open(102));
    const auto& cells = card->GetPrizeCells();
    ASSERT_EQ(3u, cells.size());
    // Prizes fill the rows from left to right, with columns 300 apart and rows 60 apart. Index 2
    // starts the second row: x is 125 again and y is 202.5 - 60 = 142.5, with its amount at 125 +
    // 75 = 200.
    EXPECT_EQ(ccp(125, 202.5f), cells[0].icon->getPosition());
    EXPECT_EQ(ccp(425, 202.5f), cells[1].icon->getPosition());
    EXPECT_EQ(ccp(125, 142.5f), cells[2].icon->getPosition());
    EXPECT_EQ(ccp(200, 142.5f), cells[2].amount->getPosition());
    EXPECT_FLOAT_EQ(0.7f, cells[0].icon->getScale());
    EXPECT_FLOAT_EQ(0.65f, cells[1].icon->getScale());
    EXPECT_FLOAT_EQ(0.73f, cells[2].icon->getScale());
    EXPECT_TRUE(ShowsImage(cells[2].icon, "item_42.png"));
    EXPECT_TRUE(ShowsImage(card, "mission_boy.png"));
}

TEST_F(MissionViewTest, TouchOutsideAndTheBackKeyClose) {
    UserProfile p;
    p.missions = {Held(101, 0)};
    SignInAs(p);
    ASSERT_NE(nullptr, Open(101));
    h->tap(2, 2);
    h->step(0);
    EXPECT_FALSE(CardOpen());
    EXPECT_EQ(1u, page->closed.size());

    ASSERT_NE(nullptr, Open(101));
    tapOn(card->GetBackground());  // inside: stays
    EXPECT_TRUE(CardOpen());
    h->advance(0.3f);  // past the back key's debounce
    card->keyBackClicked();
    h->step(0);
    EXPECT_FALSE(CardOpen());
    // One entry for each of the two closings; the tap inside added none.
    EXPECT_EQ(2u, page->closed.size());
}

TEST_F(MissionViewTest, Snapshots) {
    struct Shot {
        const char* file;
        uint16_t id;
        uint16_t status;
    };
    const Shot shots[] = {
        {"mission_card_boy_complete", 102, 1},
        {"mission_card_boy_going", 101, 0},
        {"mission_card_girl_complete", 201, 1},
        {"mission_card_girl_going", 201, 0},
    };
    for (const Shot& s : shots) {
        UserProfile p;
        p.vipLevel = 2;
        p.valueG = 1;
        // A complete mission is drawn with progress 3 of 3 and one under way with 1 of 3. With
        // valueG at 1, the count label reads 3 - 1 = 2.
        p.missions = {Held(s.id, s.status, s.status ? 3 : 1, 3)};
        SetUser(p);
        ASSERT_NE(nullptr, Open(s.id));
        Snap(s.file);
        card->OnClose();
        h->step(0);
    }
}

} // namespace
