// Quads that meet along an edge in world space must leave no pixel uncovered between them, wherever
// the edge falls inside a pixel: nine-slice windows are built from such pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

const int kW = 1024, kH = 768;

CCTexture2D* solidTexture(unsigned int w, unsigned int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> data(w * h * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = r;
        data[i + 1] = g;
        data[i + 2] = b;
        data[i + 3] = 255;
    }
    CCTexture2D* t = new CCTexture2D();
    t->initWithData(data.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSizeMake(w, h));
    t->autorelease();
    return t;
}

enum class Piece { Sprite, Layer };

struct SeamCase {
    const char* name;
    Piece piece;
    float originX, originY;  // the pair's parent, in GL points
    float scale;
    float rotation;  // of the parent, degrees clockwise
    float width;     // of each piece before scaling; the second starts where the first ends
    bool vertical;   // stacked one above the other instead of side by side
};

void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }

struct Coverage {
    int gaps = -1;   // background samples between the pair's outer ends
    int spill = -1;  // drawn samples a pixel and more beyond them
};

// Draws two abutting pieces and samples the line across their seam, from just inside the first
// piece's far side to just inside the second's, and a little beyond both ends.
Coverage coverage(const SeamCase& c) {
    testsupport::EngineHarness engine;
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(c.originX, c.originY));
    parent->setScale(c.scale);
    parent->setRotation(c.rotation);
    const float depth = 40;  // the pieces' other side
    for (int i = 0; i < 2; ++i) {
        const float along = c.width * static_cast<float>(i);
        const float w = c.vertical ? depth : c.width, h = c.vertical ? c.width : depth;
        CCNode* piece = nullptr;
        if (c.piece == Piece::Sprite) {
            // 16 x 16 texels stretched to the piece: texels never land on whole pixels.
            CCSprite* s = CCSprite::createWithTexture(solidTexture(16, 16, i ? 0 : 255, i ? 255 : 0, 0));
            s->setScaleX(w / 16);
            s->setScaleY(h / 16);
            piece = s;
        } else {
            piece = CCLayerColor::create(ccc4(i ? 0 : 255, i ? 255 : 0, 0, 255), w, h);
        }
        piece->setAnchorPoint(ccp(0, 0));
        piece->ignoreAnchorPointForPosition(false);
        piece->setPosition(c.vertical ? ccp(0, along) : ccp(along, 0));
        parent->addChild(piece);
    }
    engine.runNode(parent);
    const std::vector<uint32_t> frame = engine.snapshotPixels();
    EXPECT_EQ(static_cast<size_t>(kW) * kH, frame.size());
    Coverage result;
    if (frame.size() != static_cast<size_t>(kW) * kH) return result;

    // Walk the pair's centre line in world space, a quarter pixel at a time, staying two pixels
    // away from the outer ends so that only the seam can show background.
    const CCAffineTransform t = parent->nodeToWorldTransform();
    auto background = [&](float d) {
        const float local = d / c.scale;
        const CCPoint p = c.vertical ? CCPointApplyAffineTransform(ccp(depth / 2, local), t)
                                     : CCPointApplyAffineTransform(ccp(local, depth / 2), t);
        const int px = static_cast<int>(std::floor(p.x)), row = kH - 1 - static_cast<int>(std::floor(p.y));
        return (frame[static_cast<size_t>(row) * kW + px] & 0xffffff) == 0;
    };
    const float length = 2 * c.width * c.scale, margin = 2;
    result.gaps = result.spill = 0;
    for (float d = margin; d <= length - margin; d += 0.25f) result.gaps += background(d) ? 1 : 0;
    for (float d : {-3.0f, -1.5f, length + 1.5f, length + 3.0f}) result.spill += background(d) ? 0 : 1;
    return result;
}

const SeamCase kCases[] = {
    // Whole-texel copies and plain fills are drawn as rectangles; stretched texels as triangles.
    {"SpritesSideBySide", Piece::Sprite, 100.3f, 200.6f, 1.0f, 0, 50.45f, false},
    {"SpritesStacked", Piece::Sprite, 100.3f, 200.6f, 1.0f, 0, 50.45f, true},
    {"SpritesScaled", Piece::Sprite, 300.7f, 100.2f, 1.37f, 0, 33.3f, false},
    {"SpritesScaledStacked", Piece::Sprite, 300.7f, 100.2f, 1.37f, 0, 33.3f, true},
    {"LayersSideBySide", Piece::Layer, 500.4f, 400.55f, 1.0f, 0, 60.7f, false},
    {"LayersStacked", Piece::Layer, 500.4f, 400.55f, 1.13f, 0, 60.7f, true},
    {"SpritesTurnedAQuarter", Piece::Sprite, 700.5f, 300.3f, 1.21f, 90, 41.6f, false},
    {"SpritesTurnedSlantwise", Piece::Sprite, 400.25f, 500.7f, 1.1f, 30, 45.35f, false},
    {"LayersTurnedSlantwise", Piece::Layer, 600.6f, 200.45f, 0.93f, -20, 52.15f, true},
};

class Seam : public ::testing::TestWithParam<SeamCase> {};

}  // namespace

TEST_P(Seam, NoBackgroundBetweenAbuttingPiecesAndNothingBeyondThem) {
    const Coverage drawn = coverage(GetParam());
    EXPECT_EQ(0, drawn.gaps);
    EXPECT_EQ(0, drawn.spill);
}

INSTANTIATE_TEST_SUITE_P(Render, Seam, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SeamCase>& info) { return std::string(info.param.name); });
