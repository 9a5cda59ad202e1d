#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "engine/render/CCPngWriter.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"
#include "engine/view/CCGL.h"

USING_NS_CC;

namespace {

const int kH = 768;  // view height: GL y to picture row

struct Rgb {
    int r, g, b;
};

// A texture of w x h pixels made by a function of the pixel (rows top to bottom).
template <class F>
CCTexture2D* makeTexture(unsigned int w, unsigned int h, F colorAt) {
    std::vector<unsigned char> data(w * h * 4);
    for (unsigned int y = 0; y < h; ++y) {
        for (unsigned int x = 0; x < w; ++x) {
            Rgb c = colorAt(x, y);
            unsigned char* p = &data[(y * w + x) * 4];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = 255;
        }
    }
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSizeMake(w, h));
    t->autorelease();
    return t;
}

CCTexture2D* solid(unsigned int w, unsigned int h, Rgb c) {
    return makeTexture(w, h, [c](unsigned int, unsigned int) { return c; });
}

// Clips its children to a rectangle in GL points, as the game's clipping nodes do.
class ClipNode : public CCNode {
public:
    explicit ClipNode(const CCRect& r) : m_rect(r) {}
    void visit() override {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(m_rect.origin.x), static_cast<GLint>(m_rect.origin.y),
                  static_cast<GLsizei>(m_rect.size.width), static_cast<GLsizei>(m_rect.size.height));
        CCNode::visit();
        glDisable(GL_SCISSOR_TEST);
    }

private:
    CCRect m_rect;
};

struct Render : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    testsupport::TempDir dir;
    std::vector<uint32_t> frame;

    void shoot() {
        frame = engine.snapshotPixels();
        ASSERT_EQ(1024u * 768u, frame.size());
    }
    // The pixel at GL point (x, y).
    Rgb at(int x, int y) const {
        const uint32_t p = frame[static_cast<size_t>(kH - 1 - y) * 1024 + x];
        return Rgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // Share of the pixels of a GL rectangle close to a colour.
    double share(int x0, int y0, int w, int h, Rgb c) const {
        int hits = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                Rgb p = at(x, y);
                if (std::abs(p.r - c.r) <= 4 && std::abs(p.g - c.g) <= 4 && std::abs(p.b - c.b) <= 4) ++hits;
            }
        }
        return static_cast<double>(hits) / (w * h);
    }
};

void expectColor(Rgb want, Rgb got, int tolerance = 3) {
    EXPECT_NEAR(want.r, got.r, tolerance);
    EXPECT_NEAR(want.g, got.g, tolerance);
    EXPECT_NEAR(want.b, got.b, tolerance);
}

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

}  // namespace

TEST_F(Render, SmallSceneDrawsEveryKindWhereItStands) {
    CCLayer* root = CCLayer::create();
    // A sprite centred at (200, 600).
    CCSprite* sprite = CCSprite::createWithTexture(solid(64, 64, kRed));
    sprite->setPosition(ccp(200, 600));
    root->addChild(sprite);
    // A bar 100 x 20 whose parent is turned a quarter and doubled: it stands upright, 40 wide and
    // 200 high, with its bottom at the parent's position.
    CCNode* turned = CCNode::create();
    turned->setPosition(ccp(500, 300));
    turned->setRotation(-90);
    turned->setScale(2);
    CCSprite* bar = CCSprite::createWithTexture(solid(100, 20, kBlue));
    bar->setAnchorPoint(ccp(0, 0.5f));
    turned->addChild(bar);
    root->addChild(turned);
    // A half-transparent green layer over the black background.
    CCLayerColor* layer = CCLayerColor::create(ccc4(0, 255, 0, 128), 100, 100);
    layer->setPosition(ccp(800, 100));
    root->addChild(layer);
    // A yellow layer of 200 x 200 clipped to 50 x 50.
    ClipNode* clip = new ClipNode(CCRectMake(600, 500, 50, 50));
    clip->autorelease();
    CCLayerColor* big = CCLayerColor::create(ccc4(255, 255, 0, 255), 200, 200);
    big->setPosition(ccp(600, 500));
    clip->addChild(big);
    root->addChild(clip);
    // A white label on the left.
    CCLabelTTF* label = CCLabelTTF::create("HHHH", "Arial", 40);
    label->setPosition(ccp(150, 200));
    root->addChild(label);
    engine.runNode(root);
    shoot();

    expectColor(kRed, at(200, 600));
    expectColor(kRed, at(170, 570));
    expectColor(kBlack, at(240, 600));

    expectColor(kBlue, at(500, 310));
    expectColor(kBlue, at(485, 490));
    expectColor(kBlue, at(515, 400));
    expectColor(kBlack, at(560, 300));  // where the bar would lie unturned
    expectColor(kBlack, at(500, 510));

    expectColor(Rgb{0, 128, 0}, at(850, 150), 2);
    expectColor(kBlack, at(905, 150));

    expectColor(kYellow, at(625, 525));
    expectColor(kBlack, at(660, 525));
    expectColor(kBlack, at(625, 560));

    // The label's box holds white ink and background; nothing of it spills outside.
    const CCRect box = label->boundingBox();
    const int x0 = static_cast<int>(box.origin.x), y0 = static_cast<int>(box.origin.y);
    const int w = static_cast<int>(box.size.width), h = static_cast<int>(box.size.height);
    EXPECT_GT(share(x0, y0, w, h, Rgb{255, 255, 255}), 0.15);
    EXPECT_GT(share(x0, y0, w, h, kBlack), 0.3);
    EXPECT_EQ(1.0, share(x0 - 30, y0, 25, h, kBlack));

    // The same frame as a PNG file.
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(engine.snapshot(path));
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile(path.c_str()));
    ASSERT_EQ(1024, image.getWidth());
    ASSERT_EQ(768, image.getHeight());
    const unsigned char* p = image.getData() + ((kH - 1 - 600) * 1024 + 200) * 4;
    EXPECT_EQ(255, p[0]);
    EXPECT_EQ(0, p[1]);
    EXPECT_EQ(0, p[2]);
    // The recording renderer is still the view's.
    EXPECT_EQ(&engine.renderer(), CCEGLView::sharedOpenGLView()->getRenderer());
}

TEST_F(Render, ColourOpacityFlipsAndTheGreyProgram) {
    CCLayer* root = CCLayer::create();
    // Left half red, right half blue.
    CCTexture2D* halves = makeTexture(64, 64, [](unsigned int x, unsigned int) { return x < 32 ? kRed : kBlue; });
    CCSprite* plain = CCSprite::createWithTexture(halves);
    plain->setPosition(ccp(100, 100));
    CCSprite* flipped = CCSprite::createWithTexture(halves);
    flipped->setPosition(ccp(200, 100));
    flipped->setFlipX(true);
    // White tinted to cyan at half opacity.
    CCSprite* tinted = CCSprite::createWithTexture(solid(64, 64, Rgb{255, 255, 255}));
    tinted->setPosition(ccp(300, 100));
    tinted->setColor(ccc3(0, 255, 255));
    tinted->setOpacity(128);
    // The grey program ignores the tint and shows red as its luma.
    CCSprite* grey = CCSprite::createWithTexture(solid(64, 64, kRed));
    grey->setPosition(ccp(400, 100));
    grey->setColor(ccc3(0, 0, 255));
    CCGLProgram* program = new CCGLProgram();
    ASSERT_TRUE(program->initWithVertexShaderByteArray(
        ccPositionTextureColor_vert,
        "varying vec2 v_texCoord; uniform sampler2D CC_Texture0; void main() { vec4 c = texture2D(CC_Texture0, "
        "v_texCoord); float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); gl_FragColor = vec4(g, g, g, c.a); }"));
    grey->setShaderProgram(program);
    program->release();
    root->addChild(plain);
    root->addChild(flipped);
    root->addChild(tinted);
    root->addChild(grey);
    engine.runNode(root);
    shoot();

    expectColor(kRed, at(80, 100));
    expectColor(kBlue, at(120, 100));
    expectColor(kBlue, at(180, 100));
    expectColor(kRed, at(220, 100));
    expectColor(Rgb{0, 128, 128}, at(300, 100), 2);
    expectColor(Rgb{76, 76, 76}, at(400, 100), 2);
}

TEST_F(Render, RepeatWrapTilesTheTexture) {
    // 4 x 4: two red columns, two blue; the rectangle is four textures wide, drawn ten times up.
    CCTexture2D* t = makeTexture(4, 4, [](unsigned int x, unsigned int) { return x < 2 ? kRed : kBlue; });
    ASSERT_TRUE(t->setTexParameters(ccTexParams{GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT}));
    CCSprite* tiles = CCSprite::createWithTexture(t, CCRectMake(0, 0, 16, 4));
    tiles->setAnchorPoint(ccp(0, 0));
    tiles->setPosition(ccp(100, 100));
    tiles->setScale(10);
    engine.runNode(tiles);
    shoot();

    for (int copy = 0; copy < 4; ++copy) {
        expectColor(kRed, at(100 + copy * 40 + 5, 120));
        expectColor(kRed, at(100 + copy * 40 + 15, 120));
        expectColor(kBlue, at(100 + copy * 40 + 25, 120));
        expectColor(kBlue, at(100 + copy * 40 + 35, 120));
    }
    expectColor(kBlack, at(265, 120));
}

TEST_F(Render, BundlePlaceholderShowsItsColour) {
    // "game_setting_close.png" is a 64 x 64 placeholder filled with #c03030.
    CCSprite* picture = CCSprite::create("game_setting_close.png");
    ASSERT_NE(nullptr, picture);
    picture->setPosition(ccp(512, 384));
    engine.runNode(picture);
    shoot();
    EXPECT_GT(share(480, 352, 64, 64, Rgb{0xc0, 0x30, 0x30}), 0.5);
}

TEST_F(Render, AtlasLabelsAndProgressTimersDrawTheirPieces) {
    CCLayer* root = CCLayer::create();
    // Three digits of 21 x 28 from the #ffd040 digit sheet, bottom left at (100, 100).
    CCLabelAtlas* digits = CCLabelAtlas::create("305", "lord_base_num.png", 21, 28, '0');
    ASSERT_NE(nullptr, digits);
    digits->setPosition(ccp(100, 100));
    root->addChild(digits);
    // A red square half swept (the right half, clockwise from the top) ...
    CCProgressTimer* radial = CCProgressTimer::create(CCSprite::createWithTexture(solid(64, 64, kRed)));
    radial->setType(kCCProgressTimerTypeRadial);
    radial->setPercentage(50);
    radial->setPosition(ccp(400, 400));
    root->addChild(radial);
    // ... and a blue bar filled from the left to a quarter.
    CCProgressTimer* bar = CCProgressTimer::create(CCSprite::createWithTexture(solid(100, 20, kBlue)));
    bar->setType(kCCProgressTimerTypeBar);
    bar->setMidpoint(ccp(0, 0.5f));
    bar->setBarChangeRate(ccp(1, 0));
    bar->setPercentage(25);
    bar->setPosition(ccp(600, 400));
    root->addChild(bar);
    engine.runNode(root);
    shoot();

    // Each cell shows its glyph of the sheet in the sheet's colour, on a clear ground.
    for (int cell = 0; cell < 3; ++cell) {
        EXPECT_GT(share(100 + 21 * cell, 100, 21, 28, Rgb{0xff, 0xd0, 0x40}), 0.05) << "cell " << cell;
        EXPECT_GT(share(100 + 21 * cell, 100, 21, 28, kBlack), 0.3) << "cell " << cell;
    }
    EXPECT_EQ(1.0, share(164, 100, 20, 28, kBlack));

    expectColor(kRed, at(420, 400));
    expectColor(kRed, at(410, 380));
    expectColor(kBlack, at(380, 400));
    expectColor(kBlack, at(390, 420));

    expectColor(kBlue, at(555, 400));
    expectColor(kBlack, at(600, 400));
}

TEST_F(Render, OddTransformsAndLabelsNeverCrashTheFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    CCLayer* root = CCLayer::create();
    for (float v : {nan, inf, -inf, 1e30f, -1e30f, 1e9f, 0.0f}) {
        CCSprite* moved = CCSprite::createWithTexture(solid(8, 8, kBlue));
        moved->setPosition(ccp(v, 100));
        CCSprite* scaled = CCSprite::createWithTexture(solid(8, 8, kBlue));
        scaled->setPosition(ccp(100, 100));
        scaled->setScale(v);
        CCSprite* turned = CCSprite::createWithTexture(solid(8, 8, kBlue));
        turned->setPosition(ccp(100, 100));
        turned->setRotation(v);
        turned->setScale(3);
        CCLabelTTF* label = CCLabelTTF::create("x", "Arial", 20);
        label->setScale(v);
        root->addChild(moved);
        root->addChild(scaled);
        root->addChild(turned);
        root->addChild(label);
        root->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), v, v));
    }
    // Labels that measure nothing, break their UTF-8, lack their font, or are larger than any texture.
    for (const char* text : {"", "\xff\xfe", "ab\xe4\xb8", "\xc0\x80", "a\n\n"}) {
        root->addChild(CCLabelTTF::create(text, "Arial", 20));
    }
    root->addChild(CCLabelTTF::create("x", "NoSuchFont", 20));
    root->addChild(CCLabelTTF::create("x", "Arial", nan));
    root->addChild(CCLabelTTF::create("x", "Arial", 20, CCSizeMake(nan, nan), kCCTextAlignmentLeft));
    root->addChild(CCLabelTTF::create("x", "Arial", 20, CCSizeMake(1e20f, 1e20f), kCCTextAlignmentLeft));
    // What is sound still draws where it stands, over all of it.
    CCSprite* red = CCSprite::createWithTexture(solid(64, 64, kRed));
    red->setPosition(ccp(900, 600));
    root->addChild(red);
    engine.runNode(root);
    shoot();
    expectColor(kRed, at(900, 600));
}

// Noise, so that the picture is far larger than a small file limit.
static std::vector<uint32_t> noise(int w, int h) {
    std::mt19937 random(7);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t& p : pixels) p = 0xff000000u | (random() & 0xffffffu);
    return pixels;
}

TEST_F(Render, FailedPngWriteIsFalseAndLeavesNoFile) {
    const std::vector<uint32_t> pixels = noise(256, 256);
    EXPECT_FALSE(CCWriteFramePng(dir.file("no/such/folder.png").c_str(), pixels.data(), 256, 256, 256 * 4));
    EXPECT_FALSE(CCWriteFramePng(dir.file("short.png").c_str(), pixels.data(), 256, 256, 255 * 4));

    // A disk that fills up halfway through: the write fails and the half file is gone.
    const std::string path = dir.file("full.png");
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const bool written = CCWriteFramePng(path.c_str(), pixels.data(), 256, 256, 256 * 4);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    FILE* left = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(nullptr, left);
    if (left) std::fclose(left);

    // Room again: the same call writes the whole picture.
    ASSERT_TRUE(CCWriteFramePng(path.c_str(), pixels.data(), 256, 256, 256 * 4));
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile(path.c_str()));
    EXPECT_EQ(256, image.getWidth());
    const unsigned char* p = image.getData() + (10 * 256 + 20) * 4;
    const uint32_t want = pixels[10 * 256 + 20];
    EXPECT_EQ(want >> 16 & 255, p[0]);
    EXPECT_EQ(want >> 8 & 255, p[1]);
    EXPECT_EQ(want & 255, p[2]);
}

// A sheet with alpha: frames that are opaque throughout are copied without blending, and must
// look exactly as blended; a frame with any translucent pixel still shows what lies under it.
TEST_F(Render, SheetFramesOpaqueOrTranslucentOverALayer) {
    const unsigned int w = 64, h = 32;
    std::vector<unsigned char> data(w * h * 4);
    for (unsigned int y = 0; y < h; ++y) {
        for (unsigned int x = 0; x < w; ++x) {
            unsigned char* p = &data[(y * w + x) * 4];
            const bool left = x < 32;  // opaque red; the right half is half-transparent blue
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 128;
        }
    }
    CCTexture2D* sheet = new CCTexture2D();
    sheet->initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSizeMake(w, h));
    sheet->autorelease();
    CCLayer* root = CCLayer::create();
    CCLayerColor* under = CCLayerColor::create(ccc4(255, 255, 0, 255), 400, 100);
    under->setPosition(ccp(0, 0));
    root->addChild(under);
    auto frame = [&](float rectX, float at) {
        CCSprite* s = CCSprite::createWithTexture(sheet, CCRectMake(rectX, 0, 32, 32));
        s->setAnchorPoint(ccp(0, 0));
        s->setPosition(ccp(at, 40));
        root->addChild(s);
    };
    frame(0, 50);    // opaque frame
    frame(32, 150);  // translucent frame
    frame(16, 250);  // half of each
    engine.runNode(root);
    shoot();

    const Rgb blended{127, 127, 128};
    expectColor(kRed, at(66, 56), 0);
    expectColor(kRed, at(50, 40), 0);
    expectColor(kRed, at(81, 71), 0);
    expectColor(kYellow, at(82, 56), 0);
    expectColor(blended, at(166, 56), 2);
    expectColor(kRed, at(258, 56), 0);
    expectColor(blended, at(274, 56), 2);
    expectColor(kYellow, at(49, 56), 0);
}
