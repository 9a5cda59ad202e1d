/*
 * Checks that a toast and the busy and connecting layers work from LayoutScale alone, with no
 * CGlobalData made. The fixture first ends any global state and then sets its own scales, so each
 * test starts from the same values. The last test goes the other way: it makes the global state,
 * to show that this writes the scales the overlays read.
 */
#include <gtest/gtest.h>

#include "tests/ui/OverlayFixture.h"
#include "core/util/LayoutScale.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTipLayer.h"
#include "ui/overlay/CTopTip.h"

USING_NS_CC;

namespace {

// The overlays without the global state: they take the layout scale from LayoutScale, and
// building them does not make CGlobalData (whose first use starts the connection's worker).
class KitWithoutGlobalState : public OverlayTest {
protected:
    KitWithoutGlobalState() {
        // Must come before Set: ending a global state puts both scales back to 1, which would wipe
        // out the 0.5 and 0.75.
        CGlobalData::DestroyInstance();
        LayoutScale::Set(0.5f, 0.75f);
    }
    // The scales outlive the fixture, so later tests need them back at 1.
    ~KitWithoutGlobalState() override { LayoutScale::Set(1.0f, 1.0f); }
};

TEST_F(KitWithoutGlobalState, AToastTakesTheHeightScaleAndLeavesTheGlobalStateUnmade) {
    CCLayer* hall = CCLayer::create();
    h.runNode(hall);
    ASSERT_TRUE(CTopTip::Show("scaled", hall, ccc3(255, 215, 0), "public_toptip.png"));
    std::vector<CTopTip*> shown = testsupport::EngineHarness::findAllByType<CTopTip>(hall);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->GetBackground()->getScale(), 0.5f);
    EXPECT_EQ(CGlobalData::HasInstance(), 0);
}

TEST_F(KitWithoutGlobalState, TheBusyAndConnectingOverlaysLeaveTheGlobalStateUnmade) {
    ASSERT_NE(CCLoadingShadowLayer::create(), nullptr);
    ASSERT_NE(CTipLayer::create(1, 0, 0), nullptr);
    EXPECT_EQ(CGlobalData::HasInstance(), 0);
}

TEST_F(KitWithoutGlobalState, TheGlobalStateSetsTheScalesTheKitReadsAndItsEndResetsThem) {
    CGlobalData::GetInstance()->SetScales(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(LayoutScale::Height(), 0.25f);
    EXPECT_FLOAT_EQ(LayoutScale::Width(), 0.5f);
    CGlobalData::DestroyInstance();
    EXPECT_FLOAT_EQ(LayoutScale::Height(), 1.0f);
    EXPECT_FLOAT_EQ(LayoutScale::Width(), 1.0f);
}

} // namespace
