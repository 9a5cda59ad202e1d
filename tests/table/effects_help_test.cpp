// The item effects at the table and the rule help.
#include <algorithm>
#include <string>
#include <vector>

#include "table/effects/CItemExtendView.h"
#include "table/effects/CZorvanAnimPlayer.h"
#include "table/help/CZorVanHelp.h"
#include "tests/table/TableFixture.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/sprites/CSprite9Grid.h"

using namespace cocos2d;
using tabletest::TableTest;

namespace {
// One tick of the loop at 30 frames a second. The tests use it where a single frame has to pass,
// and h.advance where a span of time matters.
constexpr float kFrame = 1.0f / 30;

// Scans the engine's entire play history for this path, so repeated plays of one file add up: four
// kicks in one test count as 4. An effect that was never played gives 0.
int EffectsPlayed(const std::string& file) {
    int n = 0;
    for (const CocosDenshion::AudioEvent& e : CocosDenshion::SimpleAudioEngine::history()) {
        if (e.op == "playEffect" && e.path == file) ++n;
    }
    return n;
}

// Looks at direct children only, in child order, and leaves out those that are not sprites. A node
// without a child array gives an empty list. The pointers are not retained, so the list has to be
// taken again after time has passed and sprites may have gone.
std::vector<CCSprite*> Sprites(CCNode* parent) {
    std::vector<CCSprite*> out;
    if (CCArray* children = parent->getChildren()) {
        for (CCObject* o : children->data()) {
            if (CCSprite* s = dynamic_cast<CCSprite*>(o)) out.push_back(s);
        }
    }
    return out;
}
}  // namespace

class EffectsTest : public TableTest {
protected:
    CZorvanAnimPlayer* player() { return game->GetAnimPlayer(); }
};

// The items share one player and run one after another, so each must have cleaned up completely
// before the next begins; otherwise the checks for exactly one sprite fail on the following id.
TEST_F(EffectsTest, EachGlamourItemFliesFromSenderToTargetAndArrives) {
    const int32_t ids[] = {1, 29, 3, 15, 4, 76, 2};
    const CCPoint from = ccp(100, 100);
    const CCPoint to = ccp(800, 600);
    for (int32_t id : ids) {
        const CZorvanAnimPlayer::GlamourItem* row = CZorvanAnimPlayer::FindGlamourItem(id);
        ASSERT_NE(nullptr, row) << id;
        ASSERT_EQ(1, player()->PlayGlamourItem(id, from, to)) << id;
        EXPECT_TRUE(player()->IsGlamourLoaded());
        EXPECT_EQ(1, EffectsPlayed("item_effect_" + std::to_string(id) + ".mp3")) << id;
        std::vector<CCSprite*> sprites = Sprites(player());
        ASSERT_EQ(1u, sprites.size()) << id;
        CCSprite* flight = sprites[0];
        EXPECT_EQ(id, flight->getTag());
        EXPECT_TRUE(flight->getPosition().equals(from)) << id;
        // Fading in for 0.3 s, then the 0.6 s flight.
        h.advance(0.3f);
        // The fade has just ended, so the sprite may have left its start by very little. The way
        // is 700 points in 0.6 s, which at a steady pace is about 1167 a second, so 30 points
        // leave room for less than one frame of travel.
        EXPECT_NEAR(from.x, flight->getPositionX(), 30) << id;
        h.advance(0.3f);
        // Half of the flight time has gone. At a steady pace x is near 100 + 350 = 450, well
        // inside the band from 300 to 600 that these two checks allow.
        EXPECT_GT(flight->getPositionX(), from.x + 200) << id;
        EXPECT_LT(flight->getPositionX(), to.x - 200) << id;
        // Whether an item turns in flight is read from its table row, so the test follows the
        // table and needs no list of spinning ids of its own.
        if (row->spins) {
            EXPECT_NE(0.0f, flight->getRotation()) << id;
        } else {
            EXPECT_EQ(0.0f, flight->getRotation()) << id;
        }
        // This brings the time to 1.0 s, which is 0.1 s past the 0.9 s of fade and flight, so the
        // change to the arrival sprite has happened but its animation is still running.
        h.advance(0.4f);
        // Arrived: the flight sprite went, the arrival sprite plays at the target.
        sprites = Sprites(player());
        ASSERT_EQ(1u, sprites.size()) << id;
        EXPECT_NE(flight, sprites[0]);
        EXPECT_EQ(id, sprites[0]->getTag());
        EXPECT_TRUE(sprites[0]->getPosition().equals(to)) << id;
        // Long enough for the arrival animation to end and take its sprite away, which leaves the
        // player empty for the next id.
        h.advance(1.5f);
        EXPECT_TRUE(Sprites(player()).empty()) << id;
    }
}

// The return value is 1 for an effect that started and 0 for an id without a row. The refusal has
// to come before both the sprite and the sound.
TEST_F(EffectsTest, AnUnlistedItemStartsNothingAndPlaysNoSound) {
    EXPECT_EQ(0, player()->PlayGlamourItem(5, ccp(0, 0), ccp(10, 10)));
    EXPECT_TRUE(Sprites(player()).empty());
    EXPECT_EQ(0, EffectsPlayed("item_effect_5.mp3"));
}

// Muting leaves out only the sound: both calls still report success, so the picture side of an
// effect does not depend on the switch.
TEST_F(EffectsTest, TheMuteSwitchSilencesTheEffects) {
    global->SetMuted(1);
    ASSERT_EQ(1, player()->PlayGlamourItem(1, ccp(0, 0), ccp(10, 10)));
    ASSERT_TRUE(player()->PlayKick(ccp(0, 0), ccp(10, 10)));
    EXPECT_EQ(0, EffectsPlayed("item_effect_1.mp3"));
    EXPECT_EQ(0, EffectsPlayed("item_kick.mp3"));
}

// The two properties are independent. A kick is turned by -90 degrees when its target is lower
// than its start, and mirrored when its target lies to the left. From (870, 600) to (512, 100)
// both hold; from (512, 100) to (870, 600) neither does.
TEST_F(EffectsTest, TheKickTurnsAndMirrorsByDirection) {
    struct Case {
        CCPoint from, to;
        bool rotated, mirrored;
    } cases[] = {
        {ccp(512, 100), ccp(150, 600), false, true},   // from the bottom up to the left
        {ccp(512, 100), ccp(870, 600), false, false},  // from the bottom up to the right
        {ccp(150, 600), ccp(512, 100), true, false},   // from the upper left down
        {ccp(870, 600), ccp(512, 100), true, true},    // from the upper right down
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(player()->PlayKick(c.from, c.to));
        EXPECT_TRUE(player()->IsKickLoaded());
        CCSprite* kick = player()->GetKickSprite();
        ASSERT_NE(nullptr, kick);
        EXPECT_EQ(CZorvanAnimPlayer::kKickZ, kick->getZOrder());
        EXPECT_EQ(c.rotated ? -90.0f : 0.0f, kick->getRotation());
        // The rotation is checked as soon as PlayKick returns, but the flip only after two frames,
        // and once more after the arrival, so it has to hold through the later frames too.
        h.step(kFrame);
        h.step(kFrame);
        EXPECT_EQ(c.mirrored, kick->isFlipX());
        h.advance(0.6f);
        EXPECT_TRUE(kick->getPosition().equals(c.to));
        EXPECT_EQ(c.mirrored, kick->isFlipX());
        h.advance(2.0f);
        // The player must forget the finished sprite as well as remove it, or GetKickSprite would
        // hand out a stale pointer.
        EXPECT_EQ(nullptr, player()->GetKickSprite());
        EXPECT_TRUE(Sprites(player()).empty());
    }
    EXPECT_EQ(4, EffectsPlayed("item_kick.mp3"));
}

TEST_F(EffectsTest, ASecondKickReplacesTheFirst) {
    ASSERT_TRUE(player()->PlayKick(ccp(512, 100), ccp(150, 600)));
    CCSprite* first = player()->GetKickSprite();
    // The second kick drops the first sprite from the player. This reference keeps it alive so
    // that its parent can still be asked for, and it is given back at the end of the test.
    first->retain();
    h.step(kFrame);
    ASSERT_TRUE(player()->PlayKick(ccp(512, 100), ccp(870, 600)));
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_NE(first, player()->GetKickSprite());
    EXPECT_EQ(1u, Sprites(player()).size());
    first->release();
}

TEST_F(EffectsTest, TheGlamourSetIsUnloadedWithThePlayer) {
    // A player apart from the game's, so that the test can decide when it is destroyed. It comes
    // autoreleased, and the extra reference keeps it through the calls below.
    CZorvanAnimPlayer* own = CZorvanAnimPlayer::create();
    own->retain();
    ASSERT_EQ(1, own->PlayGlamourItem(2, ccp(0, 0), ccp(10, 10)));
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded("Animation_Glamour_Item.xml"));
    own->removeAllChildrenWithCleanup(true);
    own->release();
    h.step(kFrame);  // the last reference goes with the pool
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded("Animation_Glamour_Item.xml"));
    // Unloading covers the sprite frames too, not only the animation file: a frame of the set can
    // no longer be found by its name.
    EXPECT_EQ(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("jd_lz.png"));
}

TEST_F(EffectsTest, TheBeautyPanelFansThePicturesThatExist) {
    const int32_t none[] = {900, 901};
    EXPECT_EQ(nullptr, CItemExtendView::create(none, 2));
    EXPECT_EQ(nullptr, CItemExtendView::create(none, 0));
    // 42 and 43 exist (100 wide); 900 does not and takes no place.
    const int32_t ids[] = {42, 900, 43};
    CItemExtendView* view = CItemExtendView::create(ids, 3);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(CItemExtendView::kZOrder, view->getZOrder());
    CSprite9Grid* back = view->GetBackground();
    std::vector<CCSprite*> pictures;
    for (CCSprite* s : Sprites(back)) {
        // The background holds other sprites as well, so the pictures are told apart by their
        // width of 100.
        if (s->getContentSize().width == 100) pictures.push_back(s);
    }
    ASSERT_EQ(2u, pictures.size());
    std::sort(pictures.begin(), pictures.end(),
              [](CCSprite* a, CCSprite* b) { return a->getPositionX() < b->getPositionX(); });
    EXPECT_FLOAT_EQ(0, pictures[0]->getPositionX());
    // Pictures stand 45 apart. Had the missing 900 kept its place, the second would be at 90. The
    // width follows the same count: two steps of 45 plus the 55 by which a 100 wide picture
    // exceeds a step make 145.
    EXPECT_FLOAT_EQ(45, pictures[1]->getPositionX());
    EXPECT_FLOAT_EQ(2.5f, pictures[0]->getPositionY());
    EXPECT_GT(pictures[0]->getZOrder(), pictures[1]->getZOrder());  // earlier on top
    EXPECT_FLOAT_EQ(90 + 55, back->getContentSize().width);
    EXPECT_FLOAT_EQ(120, back->getContentSize().height);

    // A touch on it is kept; one outside closes it.
    game->addChild(view);
    h.step(kFrame);
    // Taps are given in world coordinates, so a point 10 in from the background's corner is
    // converted first.
    const CCPoint inside = back->convertToWorldSpace(ccp(10, 10));
    h.tap(inside.x, inside.y);
    h.step(kFrame);
    EXPECT_EQ(game, view->getParent());
    h.tap(5, 5);
    h.step(kFrame);
    // The closed view may already be freed, so the test searches the game for one instead of
    // reading the old pointer.
    EXPECT_EQ(nullptr, h.findByType<CItemExtendView>(game));
}

// --- the rule help ---

class HelpTest : public TableTest {
protected:
    CZorVanHelp* help() { return game->GetHelp(); }
    void TapTab() {
        CCImageButton* tab = help()->GetTab();
        // The tab's position is in its parent's space and is read afresh at each tap, because the
        // tab moves with the panel.
        const CCPoint at = tab->getParent()->convertToWorldSpace(tab->getPosition());
        h.tap(at.x - 10, at.y);  // anchored at its right edge
    }
    // The panel's pictures by file size: rule (300 x 70), bomb (180 x 60), doubling marks (60 x 40).
    struct Pictures {
        int rules = 0, bombs = 0, marks = 0;
        std::vector<CCPoint> markAt;
    };
    // Needs a panel, which exists only after the first opening. Pictures are told apart by width
    // alone, so test images of equal width would be counted together.
    Pictures Count() {
        Pictures p;
        for (CCSprite* s : Sprites(help()->GetPanel())) {
            const CCSize size = s->getContentSize();
            if (size.width == 300) ++p.rules;
            if (size.width == 180) ++p.bombs;
            if (size.width == 60) {
                ++p.marks;
                p.markAt.push_back(s->getPosition());
            }
        }
        return p;
    }
};

// The panel is built on the first opening, so there is none before it. IsOpen changes when a slide
// starts, while IsBusy lasts until it ends; the test follows both through each slide.
TEST_F(HelpTest, TheTabSlidesThePanelInAndOut) {
    EXPECT_EQ(nullptr, help()->GetPanel());
    EXPECT_TRUE(help()->GetTab()->getPosition().equals(ccp(1024, 384 - 105.5f)));
    TapTab();
    CCSprite* panel = help()->GetPanel();
    ASSERT_NE(nullptr, panel);
    const float width = panel->getContentSize().width;
    EXPECT_TRUE(help()->IsOpen());
    EXPECT_TRUE(help()->IsBusy());
    // A second tap during the slide is dropped.
    h.step(kFrame);
    TapTab();
    EXPECT_TRUE(help()->IsOpen());
    h.advance(0.25f);
    EXPECT_FALSE(help()->IsBusy());
    // Open, the panel stands at 1024 and the tab has moved left by the panel's width. Closed, both
    // are back to the right by that same width.
    EXPECT_FLOAT_EQ(1024, panel->getPositionX());
    EXPECT_FLOAT_EQ(1024 - width, help()->GetTab()->getPositionX());

    TapTab();
    EXPECT_FALSE(help()->IsOpen());
    EXPECT_TRUE(help()->IsBusy());
    h.advance(0.25f);
    EXPECT_FALSE(help()->IsBusy());
    // After sliding out the panel is hidden and not removed, so later openings show the same one
    // again.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(1024 + width, panel->getPositionX());
    EXPECT_FLOAT_EQ(1024, help()->GetTab()->getPositionX());
}

TEST_F(HelpTest, ATouchOutsideClosesItButNotWhileSliding) {
    help()->SetOpen(0);  // closed already: nothing
    EXPECT_FALSE(help()->IsBusy());
    help()->SetOpen(1);
    h.step(kFrame);
    h.tap(100, 100);  // during the slide in: dropped
    h.advance(0.25f);
    EXPECT_TRUE(help()->IsOpen());
    EXPECT_FLOAT_EQ(1024, help()->GetPanel()->getPositionX());
    // A touch on the panel leaves it open.
    h.tap(1000, 384);
    EXPECT_TRUE(help()->IsOpen());
    h.tap(100, 100);
    EXPECT_FALSE(help()->IsOpen());
    h.advance(0.25f);
    EXPECT_FALSE(help()->GetPanel()->isVisible());
}

TEST_F(HelpTest, TheRoundEndClosesIt) {
    help()->SetOpen(1);
    h.advance(0.25f);
    help()->SetOpen(0);
    // The state is already closed here, although the slide out has only begun.
    EXPECT_FALSE(help()->IsOpen());
}

TEST_F(HelpTest, TheInitialRoomModeShowsTheNoBombRuleAndThreeMarks) {
    // 241 is 0xF1: bit 0x02 is clear, so there is no bomb rule, and bit 0x20 is set, which gives
    // three marks.
    EXPECT_EQ(241, help()->GetRoomMode());
    help()->SetOpen(1);
    const Pictures p = Count();
    EXPECT_EQ(1, p.rules);
    EXPECT_EQ(0, p.bombs);
    EXPECT_EQ(3, p.marks);
    // Chosen at the first opening: a later room mode changes nothing.
    help()->SetRoomMode(0x02);
    h.advance(0.25f);
    help()->SetOpen(0);
    h.advance(0.25f);
    help()->SetOpen(1);
    EXPECT_EQ(3, Count().marks);
}

// Bit 0x02 brings the bomb rule, 0x04 one mark and 0x20 three marks, each apart from the other:
// 0x06 has the bomb rule and one mark, 0x04 the mark alone. Each case makes its own help, because
// the pictures are fixed at the first opening.
TEST_F(HelpTest, BombRoomsShowTheBombRuleAndTheirMarks) {
    struct Case {
        uint16_t mode;
        int bombs, marks;
    } cases[] = {{0x02, 1, 0}, {0x06, 1, 1}, {0x22, 1, 3}, {0x04, 0, 1}};
    for (const Case& c : cases) {
        CZorVanHelp* own = CZorVanHelp::create();
        game->addChild(own);
        own->SetRoomMode(c.mode);
        own->SetOpen(1);
        int rules = 0, bombs = 0, marks = 0;
        for (CCSprite* s : Sprites(own->GetPanel())) {
            rules += s->getContentSize().width == 300;
            bombs += s->getContentSize().width == 180;
            marks += s->getContentSize().width == 60;
            // Only a single mark has its place checked.
            if (s->getContentSize().width == 60 && c.marks == 1) {
                EXPECT_TRUE(s->getPosition().equals(ccp(297.5f, 84.5f)));
            }
        }
        EXPECT_EQ(1, rules) << c.mode;
        EXPECT_EQ(c.bombs, bombs) << c.mode;
        EXPECT_EQ(c.marks, marks) << c.mode;
        own->removeFromParentAndCleanup(true);
    }
}
