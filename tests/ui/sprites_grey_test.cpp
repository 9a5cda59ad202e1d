/*
 * Checks a sprite that draws its picture in grey through a shader program of its own. The tests
 * read the program's sources and attribute slots, run the sprite for a frame and look up its draw
 * record, and create it from a cached frame and from names that do not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "ui/sprites/CGraySprite.h"

USING_NS_CC;

namespace {

struct GreySprite : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;

    // Null means the node drew nothing, so test the result before use. It points into the list
    // that engine.drawn() gives.
    const CCDrawRecord* drawnRecord(CCNode* node) {
        for (const CCDrawRecord& r : engine.drawn()) {
            if (r.node == node) return &r;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(GreySprite, UsesItsOwnProgram) {
    CGraySprite* s = CGraySprite::create("player_head_bg.png");
    ASSERT_NE(nullptr, s);
    CCGLProgram* p = s->getShaderProgram();
    ASSERT_NE(nullptr, p);
    EXPECT_NE(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor), p);
    EXPECT_EQ(std::string(ccPositionTextureColor_vert), p->getVertexShaderSource());
    const std::string& frag = p->getFragmentShaderSource();
    // These are the usual luma weights for red, green and blue. They add up to 1 (0.299 + 0.587 +
    // 0.114), so white stays white.
    EXPECT_NE(std::string::npos, frag.find("0.299, 0.587, 0.114"));
    EXPECT_NE(std::string::npos, frag.find("precision mediump float"));
    // cocos2d-x feeds position, colour and texture coordinates through slots 0, 1 and 2; other
    // numbers would mix up the vertex data.
    EXPECT_EQ(0u, p->getAttributes().at("a_position"));
    EXPECT_EQ(1u, p->getAttributes().at("a_color"));
    EXPECT_EQ(2u, p->getAttributes().at("a_texCoord"));
    EXPECT_TRUE(p->isLinked());
    EXPECT_GE(p->getUniformLocation(kCCUniformSampler), 0);
}

TEST_F(GreySprite, KeepsTextureAndRectangleAndIgnoresTintAndOpacity) {
    CGraySprite* s = CGraySprite::create("player_head_bg.png");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey("player_head_bg.png"), s->getTexture());
    EXPECT_TRUE(s->getTextureRect().equals(CCRect(0, 0, 110, 110)));
    EXPECT_TRUE(s->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // Set before the frame so that a leak into the draw would show: the record must still hold
    // 255, not 40, and white, not red.
    s->setOpacity(40);
    s->setColor(ccc3(255, 0, 0));
    engine.runNode(s);
    const CCDrawRecord* r = drawnRecord(s);
    ASSERT_TRUE(r && r->textured);
    EXPECT_EQ(s->getShaderProgram(), r->texture.program);
    EXPECT_EQ(s->getTexture(), r->texture.texture);
    EXPECT_TRUE(r->texture.rect.equals(CCRect(0, 0, 110, 110)));
    EXPECT_EQ(255, r->opacity);
    EXPECT_TRUE(ccc3BEqual(ccWHITE, r->color));
    ASSERT_EQ(1u, r->quads.size());
    for (const ccV3F_C4B_T2F* v : {&r->quads[0].bl, &r->quads[0].br, &r->quads[0].tl, &r->quads[0].tr}) {
        EXPECT_EQ(255, v->colors.r);
        // Green is what betrays a red tint: it would fall to 0, while red is 255 either way.
        EXPECT_EQ(255, v->colors.g);
        EXPECT_EQ(255, v->colors.a);
    }
    // The geometry is the engine sprite's.
    EXPECT_FLOAT_EQ(s->getQuad().tr.vertices.x, r->quads[0].tr.vertices.x);
    EXPECT_FLOAT_EQ(s->getQuad().tr.texCoords.u, r->quads[0].tr.texCoords.u);
}

TEST_F(GreySprite, FromAFrameOrNothing) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("tipLayer.plist");
    CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("tip_loading.png");
    ASSERT_NE(nullptr, f);
    CGraySprite* s = CGraySprite::createWithSpriteFrameName("tip_loading.png");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(f->getTexture(), s->getTexture());
    EXPECT_TRUE(s->getTextureRect().equals(f->getRect()));
    EXPECT_NE(nullptr, s->getShaderProgram());
    EXPECT_NE(std::string::npos, s->getShaderProgram()->getFragmentShaderSource().find("0.587"));

    // The two lookups below fail on purpose; without this the engine could report the missing file
    // in a message box.
    CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    EXPECT_EQ(nullptr, CGraySprite::create("no_such_picture.png"));
    EXPECT_EQ(nullptr, CGraySprite::createWithSpriteFrameName("no_such_frame.png"));
}
