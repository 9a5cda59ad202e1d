// The table's background, the task banner and the rule tips, and a picture of them.
#include <algorithm>
#include <string>

#include "core/util/LayoutScale.h"
#include "table/background/CZorVanBK.h"
#include "table/background/CZorVanRuleTip.h"
#include "table/background/CZorVanUI.h"
#include "table/help/CZorVanHelp.h"
#include "tests/table/TableFixture.h"
#include "ui/labels/CCAdaptLabelTTF.h"
#include "ui/sprites/CH3Sprite.h"

using namespace cocos2d;
using tabletest::TableTest;

namespace {
constexpr float kFrame = 1.0f / 30;
}

// The fixture adds shorthand for the rule tip of the table that TableTest builds. The tests reach
// every widget through the game object, so each one starts from a complete scene.
class BackgroundTest : public TableTest {
protected:
    void TearDown() override {
        // The random source is static, and the tests install lambdas that capture their own locals
        // by reference. Left in place, a lambda would outlive those locals and a later draw would
        // read dead stack memory.
        CZorVanRuleTip::SetRandomSource(nullptr);
        TableTest::TearDown();
    }
    CZorVanRuleTip* tip() { return game->GetRuleTip(); }
    // The text comes back as a std::string, so comparing it with a literal compares characters and
    // not pointers.
    std::string HintText() { return tip()->GetHintLabel()->getString(); }
};

TEST_F(BackgroundTest, ThePatternTilesOverTheScreen) {
    CZorVanBK* back = game->GetBackground();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(back, game->getChildren()->data()[0]);  // the game layer's first child
    CCSprite* pattern = back->GetPattern();
    ASSERT_NE(nullptr, pattern);
    // In cocos2d a child with a negative z order is drawn before its parent and before the
    // siblings at zero, which keeps the pattern behind the light and the dragon.
    EXPECT_EQ(-1, pattern->getZOrder());
    EXPECT_FLOAT_EQ(1024, pattern->getContentSize().width);
    EXPECT_FLOAT_EQ(768, pattern->getContentSize().height);
    const ccTexParams& params = pattern->getTexture()->getTexParams();
    // Repeat wrapping lets one sprite larger than its picture show it many times over. With
    // clamping, the edge pixels would be stretched across the rest of the 1024 by 768 area.
    EXPECT_EQ(static_cast<GLuint>(GL_REPEAT), params.wrapS);
    EXPECT_EQ(static_cast<GLuint>(GL_REPEAT), params.wrapT);
    EXPECT_EQ(static_cast<GLuint>(GL_LINEAR), params.minFilter);
    const ccColor3B light = back->GetLight()->getColor();
    EXPECT_EQ(79, light.r);
    EXPECT_EQ(202, light.g);
    EXPECT_EQ(242, light.b);
    EXPECT_NE(nullptr, back->GetDragon());
}

TEST_F(BackgroundTest, OnADoubleScreenThePatternIsCutInTextureUnitsAndScaled) {
    // Scale and frame size are set before create(), because the pattern is cut while the
    // background is built. The cut is the frame divided by the scale: 2048 / 2 = 1024 and 1536 / 2
    // = 768. The sprite's scale of 2 then stretches it back over the full frame.
    LayoutScale::Set(2.0f, 2.0f);
    h.director()->getOpenGLView()->setFrameSize(2048, 1536);
    CZorVanBK* back = CZorVanBK::create();
    ASSERT_NE(nullptr, back);
    EXPECT_FLOAT_EQ(1024, back->GetPattern()->getContentSize().width);
    EXPECT_FLOAT_EQ(768, back->GetPattern()->getContentSize().height);
    EXPECT_FLOAT_EQ(2, back->GetPattern()->getScale());
    // Neither setting belongs to the background made here, so both are put back by hand.
    h.director()->getOpenGLView()->setFrameSize(1024, 768);
    LayoutScale::Set(1.0f, 1.0f);
}

TEST_F(BackgroundTest, TheBannerIsAtLeast500WideAndGrowsWithItsText) {
    CZorVanUI* ui = game->GetOverlay();
    ASSERT_NE(nullptr, ui);
    EXPECT_FALSE(ui->GetBanner()->isVisible());
    EXPECT_FALSE(ui->GetLabel()->isVisible());
    ui->SetTaskText("A");
    EXPECT_EQ(std::string("本局任务：A"), ui->GetLabel()->getString());
    // The prefix alone is wider than 100 points in this font, so the 500 floor never binds here.
    EXPECT_FLOAT_EQ(std::max(500.0f, ui->GetLabel()->getContentSize().width + 400),
                    ui->GetBanner()->getContentSize().width);
    const std::string longTask(40, 'W');
    ui->SetTaskText(longTask);
    const float width = ui->GetLabel()->getContentSize().width + 400;
    // Past 500 the width can only come from the text, so the next check proves growth and not the
    // floor. A label of 150 points, for instance, would give 550.
    ASSERT_GT(width, 500);
    EXPECT_FLOAT_EQ(width, ui->GetBanner()->getContentSize().width);

    ui->ShowTask();
    EXPECT_TRUE(ui->GetBanner()->isVisible());
    EXPECT_TRUE(ui->GetLabel()->isVisible());
    // ShowTask pulses the label: it swells to about 1.1 at 0.3 s and is back at exactly 1 by 0.6
    // s. The peak gets a tolerance because time moves in frames that need not land on it.
    h.advance(0.3f);
    EXPECT_NEAR(1.1f, ui->GetLabel()->getScale(), 0.02f);
    h.advance(0.3f);
    EXPECT_FLOAT_EQ(1.0f, ui->GetLabel()->getScale());
    ui->HideTask();
    EXPECT_FALSE(ui->GetBanner()->isVisible());
    EXPECT_FALSE(ui->GetLabel()->isVisible());
    EXPECT_TRUE(ui->GetBanner()->getPosition().equals(ccp(512, 600)));
}

TEST_F(BackgroundTest, AHintShowsForThreeSecondsFromItsLastCall) {
    tip()->ShowTaskHint();
    EXPECT_EQ("配合局内任务，可以快速清光对方金币", HintText());
    EXPECT_TRUE(tip()->GetHintBubble()->isVisible());
    EXPECT_TRUE(tip()->GetHintLabel()->isVisible());
    // The bubble follows the same idea as the banner with other numbers: 256 points of margin
    // around the text and a floor of 600.
    const float expected = std::max(600.0f, tip()->GetHintLabel()->getContentSize().width + 256);
    EXPECT_FLOAT_EQ(expected, tip()->GetHintBubble()->getContentSize().width);
    h.advance(2.0f);
    // A new hint restarts the countdown. The first would end at 3 s; this one, called at 2 s,
    // moves the end to 5 s, so the tip is up at 4 s and gone at 5.2 s.
    tip()->ShowHeartFourHint(1);
    EXPECT_EQ("红心4的玩家可以优先出牌，没有就红心5", HintText());
    h.advance(2.0f);
    EXPECT_TRUE(tip()->IsShown());  // 4 s after the first, 2 s after the second
    h.advance(1.2f);
    EXPECT_FALSE(tip()->IsShown());
    EXPECT_FALSE(tip()->GetHintBubble()->isVisible());
    EXPECT_FALSE(tip()->GetHintLabel()->isVisible());
}

TEST_F(BackgroundTest, ShowBeforeInitChangesOnlyTheFlag) {
    // Built with new and never initialised, so it has no bubble or label. Show() has to cope with
    // that and still record the flag. The autorelease pool takes over ownership.
    CZorVanRuleTip* raw = new CZorVanRuleTip();
    raw->autorelease();
    raw->Show(true);
    EXPECT_TRUE(raw->IsShown());
    EXPECT_FALSE(raw->IsBuilt());
    EXPECT_EQ(nullptr, raw->GetHintBubble());
}

TEST_F(BackgroundTest, TheDirectDigHintIsMineOnly) {
    tip()->ShowDirectDigHint(2, 1, 0);
    EXPECT_TRUE(tip()->IsShown());
    EXPECT_EQ("直挖底分翻倍", HintText());
    // The third argument decides: 0 shows the hint, while 1 and 255 hide it. The tip is already up
    // from the call before, so this proves that the call takes it down and does not merely skip
    // showing it.
    tip()->ShowDirectDigHint(0, 1, 1);
    EXPECT_FALSE(tip()->IsShown());
    tip()->ShowDirectDigHint(1, 1, 255);
    EXPECT_FALSE(tip()->IsShown());
}

TEST_F(BackgroundTest, TheRandomHintFollowsTheDrawWhenAnotherPlayedAndIPlayNext) {
    const char* const texts[] = {
        "出一张3是天牌，单张里最大", "顺子只要凑齐3张就可以了A,2,3不可连", "4张牌可以组成翻倍牌型",
        "相同牌型只能跟相同牌型比较", "打出双顺可以进行游戏翻倍", "要跟队友有良好的配合才能更容易胜利",
        "出牌不要急,别出错了哦"};
    int draw = 0;
    // The lambda holds draw by reference, so changing the variable changes the next draw without
    // installing a new source.
    CZorVanRuleTip::SetRandomSource([&] { return draw; });
    for (draw = 0; draw < 7; ++draw) {
        tip()->ShowRandomHint(2, 0);
        EXPECT_TRUE(tip()->IsShown()) << draw;
        EXPECT_EQ(texts[draw], HintText()) << draw;
    }
    // Modulo 15 these draws give 7, 14, 7 and 14, the two ends of the range that shows nothing.
    // The task hint is raised before each one so that a hidden tip must be the work of the draw.
    for (int d : {7, 14, 15 + 7, 29}) {
        tip()->ShowTaskHint();
        draw = d;
        tip()->ShowRandomHint(1, 0);
        EXPECT_FALSE(tip()->IsShown()) << d;
    }
    draw = 15 + 3;  // taken modulo 15
    tip()->ShowRandomHint(1, 0);
    EXPECT_EQ(texts[3], HintText());
    // I played, or someone else plays next: the tip hides without a draw.
    int draws = 0;
    // The comma expression counts the call and returns 0, a draw that would show the first text. A
    // zero count at the end therefore proves that the players are checked before the source is
    // asked.
    CZorVanRuleTip::SetRandomSource([&] { return ++draws, 0; });
    tip()->ShowRandomHint(0, 1);
    EXPECT_FALSE(tip()->IsShown());
    tip()->ShowTaskHint();
    tip()->ShowRandomHint(1, 2);
    EXPECT_FALSE(tip()->IsShown());
    EXPECT_EQ(0, draws);
}

TEST_F(BackgroundTest, TheRandomHintsComeWithTheirChancesFromASeededSource) {
    unsigned state = 12345;
    CZorVanRuleTip::SetRandomSource([&] {
        // A fixed seed makes the sequence the same on every run, so the result cannot flicker. The
        // high bits are used because the low bits of such a generator repeat quickly, and the mask
        // keeps the value from going negative.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    });
    int shown = 0;
    const int tries = 3000;
    for (int i = 0; i < tries; ++i) {
        tip()->ShowRandomHint(1, 0);
        shown += tip()->IsShown() ? 1 : 0;
    }
    // 7 in 15.
    EXPECT_NEAR(7.0 / 15, static_cast<double>(shown) / tries, 0.04);
}

TEST_F(BackgroundTest, TheBaseMultipleShowsOnceForFiveSeconds) {
    // A multiple of 1 changes nothing for the player and builds no bubble.
    tip()->ShowBaseMultiple(1);
    EXPECT_EQ(nullptr, tip()->GetBaseBubble());
    tip()->ShowBaseMultiple(2);
    // The repeated call must not stack a second bubble or label on the first, which the label
    // count below checks.
    tip()->ShowBaseMultiple(2);
    ASSERT_NE(nullptr, tip()->GetBaseBubble());
    EXPECT_EQ(std::string("底倍为 2, 祝您赢多一点哦!!"), tip()->GetBaseLabel()->getString());
    EXPECT_EQ(1u, h.findAllByType<CCAdaptLabelTTF>(tip()).size() - 1);  // the hint label and one more
    EXPECT_FLOAT_EQ(383.5f, tip()->GetBaseBubble()->getPositionY());
    EXPECT_GE(tip()->GetBaseBubble()->getContentSize().width, 600);
    h.advance(4.8f);
    EXPECT_NE(nullptr, tip()->GetBaseBubble());
    h.advance(0.4f);
    // The base bubble is removed when its time is up, not just hidden, so the getter goes back to
    // null and the sprite count drops to one.
    EXPECT_EQ(nullptr, tip()->GetBaseBubble());
    EXPECT_EQ(1u, h.findAllByType<CH3Sprite>(tip()).size());

    tip()->ShowBaseMultiple(3);
    tip()->ShowTaskHint();
    // HideAll does not wait for either timer: it drops the base bubble at once and also empties
    // the hint text.
    tip()->HideAll();
    EXPECT_EQ(nullptr, tip()->GetBaseBubble());
    EXPECT_FALSE(tip()->IsShown());
    EXPECT_EQ("", HintText());
}

TEST_F(BackgroundTest, SnapshotOfTheTableWithBannerTipAndHelp) {
    game->GetOverlay()->SetTaskText("打出一个炸弹 ×2");
    game->GetOverlay()->ShowTask();
    game->GetRuleTip()->ShowTaskHint();
    game->GetRuleTip()->ShowBaseMultiple(4);
    game->GetHelp()->SetOpen(1);
    // By 0.6 s the label's pulse is over and the help panel has finished opening, while the 3 s
    // hint and the 5 s base bubble are still up. The picture thus shows everything at rest.
    h.advance(0.6f);
    EXPECT_TRUE(game->GetHelp()->IsOpen());
    EXPECT_FALSE(game->GetHelp()->IsBusy());
    EXPECT_TRUE(h.snapshot("table_background_help.png"));
}
