/*
 * Checks the shape a progress timer builds from its percentage: a triangle fan for the radial
 * type, strips for the bar type. Setters for percentage, direction, type and colour take effect on
 * the vertex data at once, so the tests read vertices right after each call with no frame in
 * between. Expected values follow from the 104 x 104 picture. The last tests go through a running
 * scene to check the draw record and the actions that animate the percentage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

struct GfxProgress : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;

    CCProgressTimer* timer() {
        CCSprite* shadow = CCSprite::create("zorvan_timer_shadow.png");  // 104 x 104
        // A picture that fails to load gives null, which is why each test asserts the timer before
        // using it.
        return shadow ? CCProgressTimer::create(shadow) : nullptr;
    }
};

// The area a triangle fan (first vertex the centre) or strip covers, in node space.
float fanArea(const std::vector<ccV2F_C4B_T2F>& v) {
    float area = 0;
    for (size_t i = 2; i < v.size(); ++i) {
        const ccVertex2F &a = v[0].vertices, &b = v[i - 1].vertices, &c = v[i].vertices;
        // Half the cross product is the triangle's area, and fabs makes it independent of winding,
        // so both directions measure alike. Centre (52,52), top (52,104) and corner (104,104) give
        // 52 x 52 / 2 = 1352, an eighth of 10816.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

} // namespace

TEST_F(GfxProgress, DefaultsAndPercentageClamp) {
    CCProgressTimer* t = timer();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(kCCProgressTimerTypeRadial, t->getType());
    EXPECT_FLOAT_EQ(0, t->getPercentage());
    EXPECT_TRUE(t->getContentSize().equals(CCSize(104, 104)));
    EXPECT_TRUE(t->getMidpoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(t->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_EQ(0, t->getVertexDataCount());  // nothing shows at 0 %
    t->setPercentage(150);
    EXPECT_FLOAT_EQ(100, t->getPercentage());
    t->setPercentage(-5);
    EXPECT_FLOAT_EQ(0, t->getPercentage());
    t->setMidpoint(CCPoint(2, -1));
    // Each axis is clamped to 0..1 by itself, so (2, -1) becomes (1, 0).
    EXPECT_TRUE(t->getMidpoint().equals(CCPoint(1, 0)));
    EXPECT_EQ(nullptr, CCProgressTimer::create(nullptr));
}

TEST_F(GfxProgress, RadialCoversItsShareInEitherDirection) {
    CCProgressTimer* t = timer();
    ASSERT_NE(nullptr, t);
    const float full = 104.0f * 104.0f;
    for (bool reverse : {false, true}) {
        t->setReverseDirection(reverse);
        // 12.5 % and 62.5 % end exactly on a corner, 25 % and 50 % in the middle of a side, and
        // 100 % has to close the full turn.
        for (float p : {12.5f, 25.0f, 50.0f, 62.5f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << "reverse " << reverse << " at " << p);
            t->setPercentage(p);
            EXPECT_EQ(static_cast<GLenum>(GL_TRIANGLE_FAN), t->getVertexMode());
            // The tolerance is one square unit out of 10816, enough for float error but not for a
            // missing corner triangle.
            EXPECT_NEAR(full * p / 100, fanArea(t->getVertexData()), 1.0f);
            // The fan starts at the centre, then 12 o'clock.
            EXPECT_FLOAT_EQ(52, t->getVertexData()[0].vertices.x);
            EXPECT_FLOAT_EQ(52, t->getVertexData()[1].vertices.x);
            EXPECT_FLOAT_EQ(104, t->getVertexData()[1].vertices.y);
        }
    }
    // A quarter clockwise ends at 3 o'clock, counter-clockwise at 9 o'clock.
    t->setPercentage(25);
    // Changing the direction alone must rebuild the fan; the percentage is not set again.
    t->setReverseDirection(false);
    EXPECT_NEAR(104, t->getVertexData().back().vertices.x, 1e-3);
    t->setReverseDirection(true);
    EXPECT_NEAR(0, t->getVertexData().back().vertices.x, 1e-3);
    EXPECT_NEAR(52, t->getVertexData().back().vertices.y, 1e-3);
}

TEST_F(GfxProgress, BarGrowsFromItsMidpointAlongTheChangeRate) {
    CCProgressTimer* t = timer();
    ASSERT_NE(nullptr, t);
    // The change rate (1, 0) lets only the width follow the percentage, and midpoint x = 0 pins
    // the bar to the left edge: 104 x 0.25 = 26.
    t->setType(kCCProgressTimerTypeBar);
    t->setMidpoint(CCPoint(0, 0.5f));
    t->setBarChangeRate(CCPoint(1, 0));
    t->setPercentage(25);
    ASSERT_EQ(4, t->getVertexDataCount());
    EXPECT_EQ(static_cast<GLenum>(GL_TRIANGLE_STRIP), t->getVertexMode());
    const auto& v = t->getVertexData();
    EXPECT_FLOAT_EQ(0, v[0].vertices.x);
    EXPECT_FLOAT_EQ(104, v[0].vertices.y);  // full height
    EXPECT_FLOAT_EQ(26, v[2].vertices.x);   // a quarter of the width
    // Texture coordinates follow: a quarter of the picture, top edge at v = 0.
    EXPECT_FLOAT_EQ(0.25f, v[2].texCoords.u);
    EXPECT_FLOAT_EQ(0, v[0].texCoords.v);

    // Reversed, the bar shows the rest, as two strips.
    t->setReverseDirection(true);
    // Two strips of four vertices. The second runs from vertex 4 at x = 26 to vertex 6 at x = 104,
    // the 75 % that the plain bar leaves out.
    ASSERT_EQ(8, t->getVertexDataCount());
    EXPECT_FLOAT_EQ(26, t->getVertexData()[4].vertices.x);
    EXPECT_FLOAT_EQ(104, t->getVertexData()[6].vertices.x);
}

TEST_F(GfxProgress, ColourAndOpacityGoToTheSpriteAndTheVertices) {
    CCProgressTimer* t = timer();
    ASSERT_NE(nullptr, t);
    // At 0 % there are no vertices, so the colour check on the first vertex needs some progress
    // first.
    t->setPercentage(50);
    t->setColor(ccc3(0, 39, 66));
    t->setOpacity(127);
    EXPECT_EQ(ccc3(0, 39, 66), t->getSprite()->getColor());
    EXPECT_EQ(127, t->getOpacity());
    EXPECT_EQ((ccColor4B{0, 39, 66, 127}), t->getVertexData()[0].colors);

    engine.runNode(t);
    const CCDrawRecord* r = nullptr;
    for (const CCDrawRecord& d : engine.drawn()) {
        if (d.node == t) r = &d;
    }
    ASSERT_TRUE(r && r->textured);
    EXPECT_EQ(t->getSprite()->getTexture(), r->texture.texture);
    EXPECT_EQ(127, r->opacity);
}

TEST_F(GfxProgress, ProgressActionsRunThePercentage) {
    CCProgressTimer* t = timer();
    ASSERT_NE(nullptr, t);
    engine.runNode(t);
    // The percentage moves linearly: after 0.5 of 2 s it is 100 - 100 x 0.25 = 75.
    t->runAction(CCProgressFromTo::create(2.0f, 100, 0));
    engine.step(0);
    EXPECT_FLOAT_EQ(100, t->getPercentage());
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(75, t->getPercentage());
    engine.step(1.5f);
    EXPECT_FLOAT_EQ(0, t->getPercentage());
    EXPECT_EQ(0u, t->numberOfRunningActions());

    t->setPercentage(40);
    t->runAction(CCProgressTo::create(1.0f, 80));
    // The zero step lets the action start from the current 40; halfway to 80 is 60.
    engine.step(0);
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(60, t->getPercentage());
    engine.step(0.5f);
    EXPECT_FLOAT_EQ(80, t->getPercentage());

    // From a full timer it counts from 0, so it can repeat.
    t->setPercentage(100);
    t->runAction(CCProgressTo::create(1.0f, 100));
    engine.step(0);
    engine.step(0.25f);
    // Counting from 100 to 100 would stand still; from 0, a quarter of the time gives 25.
    EXPECT_FLOAT_EQ(25, t->getPercentage());
}
