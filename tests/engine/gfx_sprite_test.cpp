/*
 * Checks what a sprite holds and what the renderer receives for it: texture rectangle, quad
 * corners, colour, blending and shader program. State set on the sprite shows up in its quad
 * straight away, while draw records are read only after the sprite has been run in a scene.
 * Vertices have y upwards but texture v runs down from the picture's top, so the top corners
 * normally have v = 0. Sprites come from files, sheet frames, textures or nothing at all.
 */
#include <gtest/gtest.h>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

struct GfxSprite : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;

    // Gives the first record drawn for the node, or null if it was not drawn, so callers test the
    // pointer before reading. It points into the engine's own list and is not owned by the caller.
    const CCDrawRecord* drawnRecord(CCNode* node) {
        for (const CCDrawRecord& r : engine.drawn()) {
            if (r.node == node) return &r;
        }
        return nullptr;
    }
};

// Replaces each texel by its brightness and keeps its alpha. The weights add up to 1, so white
// stays white and black stays black.
const char* kGreyFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    vec4 c = texture2D(CC_Texture0, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

} // namespace

TEST_F(GfxSprite, FileSpriteShowsTheWholePictureAnchoredAtItsCentre) {
    CCSprite* s = CCSprite::create("player_head_bg.png");
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(s->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(s->getContentSize().equals(CCSize(110, 110)));
    EXPECT_TRUE(s->getTextureRect().equals(CCRect(0, 0, 110, 110)));
    // The file sprite shares the cached texture, which is found under the same name.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey("player_head_bg.png"), s->getTexture());
    const ccV3F_C4B_T2F_Quad& q = s->getQuad();
    EXPECT_FLOAT_EQ(110, q.tr.vertices.x);
    EXPECT_FLOAT_EQ(110, q.tr.vertices.y);
    EXPECT_FLOAT_EQ(0, q.tl.texCoords.v);  // texture space starts at the picture's top
    EXPECT_FLOAT_EQ(1, q.bl.texCoords.v);
    // Straight-alpha pictures blend by source alpha, and opacity leaves RGB alone.
    EXPECT_EQ(static_cast<GLenum>(GL_SRC_ALPHA), s->getBlendFunc().src);
    EXPECT_FALSE(s->isOpacityModifyRGB());
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor),
              s->getShaderProgram());

    CCSprite* part = CCSprite::create("player_head_bg.png", CCRect(10, 20, 30, 40));
    ASSERT_NE(nullptr, part);
    EXPECT_TRUE(part->getContentSize().equals(CCSize(30, 40)));
    // The rectangle starts 10 into a picture 110 wide, so its left edge is at u = 10 / 110.
    EXPECT_FLOAT_EQ(10.0f / 110, part->getQuad().bl.texCoords.u);

    // A sprite without a picture is valid and has size zero, whereas asking for one from a null
    // texture gives no sprite.
    CCSprite* empty = CCSprite::create();
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(nullptr, empty->getTexture());
    EXPECT_TRUE(empty->getContentSize().equals(CCSizeZero));
    EXPECT_EQ(nullptr, CCSprite::createWithTexture(nullptr));
}

TEST_F(GfxSprite, FrameSpriteAndDisplayFrames) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("poker.plist");
    CCSprite* card = CCSprite::createWithSpriteFrameName("PokerCard_101.png");
    ASSERT_NE(nullptr, card);
    CCSpriteFrame* ace = cache->spriteFrameByName("PokerCard_101.png");
    CCSpriteFrame* back = cache->spriteFrameByName("PokerCard_0.png");
    EXPECT_TRUE(card->getTextureRect().equals(ace->getRect()));
    EXPECT_TRUE(card->isFrameDisplayed(ace));
    EXPECT_FALSE(card->isFrameDisplayed(back));

    // Swapping the frame changes the shown rectangle without making a new sprite.
    card->setDisplayFrame(back);
    EXPECT_TRUE(card->isFrameDisplayed(back));
    // Compared by rectangle and texture, since the sprite may hand out a new frame object rather
    // than the cached one.
    CCSpriteFrame* shown = card->displayFrame();
    EXPECT_TRUE(shown->getRect().equals(back->getRect()));
    EXPECT_EQ(back->getTexture(), shown->getTexture());

    // A texture and a rectangle of it.
    CCSprite* viaTexture = CCSprite::createWithTexture(ace->getTexture(), ace->getRect());
    ASSERT_NE(nullptr, viaTexture);
    // This sprite was never given a frame, so the match has to come from its texture and
    // rectangle.
    EXPECT_TRUE(viaTexture->isFrameDisplayed(ace));
}

TEST_F(GfxSprite, TilingRectLargerThanThePictureRepeatsIt) {
    CCSprite* tile = CCSprite::create("bg9grid_2_8.png");  // 32 x 32
    ASSERT_NE(nullptr, tile);
    // Repeat wrapping lets coordinates above 1 start the picture over; with clamping, the edge
    // pixels would be stretched instead. OpenGL ES 2 allows it for power-of-two sizes such as 32 x
    // 32.
    ccTexParams repeat = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    ASSERT_TRUE(tile->getTexture()->setTexParameters(&repeat));
    tile->setTextureRect(CCRect(0, 0, 100, 48));
    EXPECT_TRUE(tile->getContentSize().equals(CCSize(100, 48)));
    // 100 / 32 = 3.125 copies across and 48 / 32 = 1.5 down.
    EXPECT_FLOAT_EQ(100.0f / 32, tile->getQuad().br.texCoords.u);
    EXPECT_FLOAT_EQ(48.0f / 32, tile->getQuad().br.texCoords.v);

    engine.runNode(tile);
    const CCDrawRecord* r = drawnRecord(tile);
    ASSERT_TRUE(r && r->textured);
    // The record keeps the rectangle larger than the picture; cutting it to 32 x 32 would lose the
    // tiling.
    EXPECT_TRUE(r->texture.rect.equals(CCRect(0, 0, 100, 48)));
    EXPECT_EQ(static_cast<GLuint>(GL_REPEAT), r->texture.texture->getTexParams().wrapS);
}

TEST_F(GfxSprite, FlipsColourAndOpacityReachTheRenderer) {
    CCSprite* s = CCSprite::create("player_head_bg.png");
    ASSERT_NE(nullptr, s);
    s->setFlipX(true);
    s->setColor(ccc3(200, 100, 50));
    s->setOpacity(128);
    // The source is scaled by its alpha and added to what is already there, which stays at full
    // strength.
    ccBlendFunc additive = {GL_SRC_ALPHA, GL_ONE};
    s->setBlendFunc(additive);
    engine.runNode(s);

    const CCDrawRecord* r = drawnRecord(s);
    ASSERT_TRUE(r && r->textured);
    EXPECT_TRUE(r->texture.flipX);
    EXPECT_FALSE(r->texture.flipY);
    EXPECT_EQ(ccc3(200, 100, 50), r->color);
    EXPECT_EQ(128, r->opacity);
    EXPECT_EQ(static_cast<GLenum>(GL_ONE), r->texture.blend.dst);
    EXPECT_EQ(s->getTexture(), r->texture.texture);
    ASSERT_EQ(1u, r->quads.size());
    // Flipped horizontally: the left corners sample the picture's right edge.
    EXPECT_FLOAT_EQ(1, r->quads[0].bl.texCoords.u);
    EXPECT_FLOAT_EQ(0, r->quads[0].br.texCoords.u);
    // Opacity does not modify RGB for straight-alpha pictures.
    EXPECT_EQ((ccColor4B{200, 100, 50, 128}), r->quads[0].tl.colors);

    s->setOpacityModifyRGB(true);
    // With the flag on, RGB is scaled by opacity / 255 and the fraction dropped: 200 x 128 / 255 =
    // 100.4 gives 100, and 100 and 50 give 50 and 25.
    EXPECT_EQ((ccColor4B{100, 50, 25, 128}), s->getQuad().tl.colors);
    s->setFlipX(false);
    s->setFlipY(true);
    // Flipped vertically, the bottom corner samples the picture's top, v = 0.
    EXPECT_FLOAT_EQ(0, s->getQuad().bl.texCoords.v);
    EXPECT_TRUE(s->isFlipY());

    // The flip actions reach the sprite too.
    s->runAction(CCFlipX::create(true));
    // The flip is instant, so one frame's step is enough to apply it.
    engine.step(1.0f / 30);
    EXPECT_TRUE(s->isFlipX());
}

TEST_F(GfxSprite, CascadedOpacityTintsTheQuad) {
    CCLayerColor* parent = CCLayerColor::create(ccc4(255, 255, 255, 255));
    // Without cascading, the parent's opacity would stay its own and the child would keep 255.
    parent->setCascadeOpacityEnabled(true);
    CCSprite* s = CCSprite::create("player_head_bg.png");
    parent->addChild(s);
    parent->setOpacity(51);
    // Displayed opacity is the child's own times the parent's: 255 x 51 / 255 = 51. The quad must
    // carry this value, not the child's own 255.
    EXPECT_EQ(51, s->getDisplayedOpacity());
    EXPECT_EQ(51, s->getQuad().bl.colors.a);
}

TEST_F(GfxSprite, CustomProgramIsRecordedAndDrawn) {
    CCGLProgram* grey = new CCGLProgram();
    ASSERT_TRUE(grey->initWithVertexShaderByteArray(ccPositionTextureColor_vert, kGreyFragment));
    // Attribute slots are bound before link because OpenGL applies such bindings only at the next
    // link.
    grey->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    grey->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    grey->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    ASSERT_TRUE(grey->link());
    // Runs after link, as uniform locations exist only in a linked program.
    grey->updateUniforms();

    EXPECT_EQ(kGreyFragment, grey->getFragmentShaderSource());
    EXPECT_EQ(2u, grey->getAttributes().at("a_texCoord"));
    GLint sampler = grey->getUniformLocationForName("CC_Texture0");
    EXPECT_GE(sampler, 0);
    // The built-in sampler slot and the lookup by name must lead to the same location.
    EXPECT_EQ(sampler, grey->getUniformLocation(kCCUniformSampler));
    // The sampler holds 0, so it reads from texture unit 0.
    EXPECT_EQ(std::vector<GLfloat>{0}, grey->getUniformValues(sampler));
    EXPECT_GE(grey->getUniformLocationForName("CC_MVPMatrix"), 0);
    // As in OpenGL, -1 stands for a uniform the program does not have.
    EXPECT_EQ(-1, grey->getUniformLocationForName("u_missing"));
    grey->setUniformLocationWith4f(grey->getUniformLocationForName("CC_MVPMatrix"), 1, 2, 3, 4);
    EXPECT_EQ((std::vector<GLfloat>{1, 2, 3, 4}),
              grey->getUniformValues(grey->getUniformLocationForName("CC_MVPMatrix")));
    grey->use();
    EXPECT_EQ(grey, CCGLProgram::currentProgram());

    CCSprite* s = CCSprite::create("player_head_bg.png");
    s->setShaderProgram(grey);
    // The sprite holds its own reference by now, so the creator's can be dropped and the program
    // still lives for drawing.
    grey->release();
    EXPECT_EQ(grey, s->getShaderProgram());
    engine.runNode(s);
    const CCDrawRecord* r = drawnRecord(s);
    ASSERT_TRUE(r && r->textured);
    EXPECT_EQ(grey, r->texture.program);

    CCGLProgram* broken = new CCGLProgram();
    EXPECT_FALSE(broken->initWithVertexShaderByteArray(ccPositionTextureColor_vert, ""));
    // A program whose shaders failed to build cannot link either. The object itself still exists
    // and needs its release.
    EXPECT_FALSE(broken->link());
    broken->release();
}

TEST_F(GfxSprite, StandardProgramsAreLinked) {
    for (const char* key : {kCCShader_PositionTextureColor, kCCShader_PositionTextureColorAlphaTest,
                            kCCShader_PositionColor, kCCShader_PositionTexture, kCCShader_PositionTexture_uColor,
                            kCCShader_PositionTextureA8Color, kCCShader_Position_uColor}) {
        SCOPED_TRACE(key);
        CCGLProgram* p = CCShaderCache::sharedShaderCache()->programForKey(key);
        ASSERT_NE(nullptr, p);
        EXPECT_TRUE(p->isLinked());
        EXPECT_GE(p->getUniformLocation(kCCUniformMVPMatrix), 0);
        // All these programs take positions at attribute 0, so vertex set-up does not depend on
        // which one is in use.
        EXPECT_EQ(0u, p->getAttributes().at(kCCAttributeNamePosition));
    }
    // An unknown key gives null rather than some default program.
    EXPECT_EQ(nullptr, CCShaderCache::sharedShaderCache()->programForKey("NoSuchShader"));
}
