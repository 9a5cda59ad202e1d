/*
 * Builds nodes from sprite descriptions and checks the pieces they are made of: their order,
 * places, sizes and texture settings. Small pictures are generated for each test and passed by
 * name, so the expected geometry follows from known picture sizes. A description that cannot be
 * met yields a null pointer instead of a partly built node, and the tests cover that next to the
 * layouts that succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "ui/sprites/CSprite.h"
#include "ui/sprites/SpriteDesc.h"
#include "tests/ui/UiPictures.h"

USING_NS_CC;

namespace {

struct SpriteDescriptions : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    uitest::Pictures pictures;

    // One test asks for a picture that does not exist; with notification on, the engine would
    // report it in a message box.
    void SetUp() override { CCFileUtils::sharedFileUtils()->setPopupNotify(false); }

    // Nine pieces: corners of the given size, 16 x 16 edges and centre.
    std::vector<std::string> nine(int corner) {
        std::vector<std::string> names;
        for (int i = 0; i < 9; ++i) {
            const int side = i < 4 ? corner : 16;
            // The corner size is part of the name, so sets with different corners do not overwrite
            // each other's pictures.
            names.push_back(pictures.add("d" + std::to_string(corner) + "_" + std::to_string(i) + ".png", side, side));
        }
        return names;
    }
    static CCSprite* child(CCNode* n, unsigned int i) {
        // The cast is unchecked: the index must be in range and the child must be a sprite.
        return static_cast<CCSprite*>(n->getChildren()->objectAtIndex(i));
    }
};

} // namespace

TEST_F(SpriteDescriptions, NineGridHalvesCornersThatDoNotFit) {
    SpriteDesc desc(SpriteDesc::kNineGrid, nine(60), CCSize(100.9f, 200.5f));
    CCNode* n = CSprite::Create(desc);
    ASSERT_NE(nullptr, n);
    // Fractions of a point are cut off, not rounded: 100.9 by 200.5 becomes 100 by 200.
    EXPECT_TRUE(n->getContentSize().equals(CCSize(100, 200)));
    EXPECT_TRUE(n->getAnchorPoint().equals(CCPoint(0, 0)));
    ASSERT_EQ(9u, n->getChildrenCount());
    // 2 x 60 > 100: halved once, to 30 x 30. Order: corners, left, right, bottom, top, centre.
    struct Expect {
        CCPoint position;
        CCSize size;
    } table[] = {
        {{0, 0}, {30, 30}},   {{70, 0}, {30, 30}},  {{0, 170}, {30, 30}}, {{70, 170}, {30, 30}},
        {{0, 30}, {30, 140}}, {{70, 30}, {30, 140}}, {{30, 0}, {40, 30}},  {{30, 170}, {40, 30}},
        {{30, 30}, {40, 140}},
    };
    // The far corners start at 100 - 30 = 70 and 200 - 30 = 170, and the middle is 100 - 60 = 40
    // by 200 - 60 = 140. The height alone would have fitted 60, yet both sides are halved
    // together.
    for (unsigned int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        CCSprite* s = child(n, i);
        EXPECT_TRUE(s->getAnchorPoint().equals(CCPoint(0, 0)));
        EXPECT_TRUE(s->getPosition().equals(table[i].position));
        EXPECT_TRUE(s->getContentSize().equals(table[i].size));
    }
    // The halved corners still draw their whole picture.
    EXPECT_TRUE(child(n, 0)->getTextureRect().size.equals(CCSize(60, 60)));
    // Edges are tiled, not stretched: the left one repeats upwards, the bottom one sideways. The
    // engine allows repeating just for power-of-two sides, which 16 meets.
    EXPECT_EQ(static_cast<GLuint>(GL_REPEAT), child(n, 4)->getTexture()->getTexParams().wrapT);
    EXPECT_EQ(static_cast<GLuint>(GL_REPEAT), child(n, 6)->getTexture()->getTexParams().wrapS);
}

TEST_F(SpriteDescriptions, NineGridRefusals) {
    std::vector<std::string> names = nine(8);
    std::vector<std::string> eight(names.begin(), names.begin() + 8);
    EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(SpriteDesc::kNineGrid, eight, CCSize(100, 100))));
    EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(SpriteDesc::kNineGrid, names, CCSize(-1, 100))));
    // Each of the nine pieces is needed, so one missing picture at any place refuses the whole
    // grid.
    for (size_t i = 0; i < 9; ++i) {
        std::vector<std::string> hole = names;
        hole[i] = pictures.path("missing.png");
        EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(SpriteDesc::kNineGrid, hole, CCSize(100, 100)))) << i;
    }
    // A zero size still ends: the corners halve down to nothing.
    CCNode* zero = CSprite::Create(SpriteDesc(SpriteDesc::kNineGrid, names, CCSize(0, 0)));
    ASSERT_NE(nullptr, zero);
    EXPECT_TRUE(child(zero, 8)->getContentSize().equals(CCSize(0, 0)));
}

TEST_F(SpriteDescriptions, KindsOtherThanTheFour) {
    std::vector<std::string> names = nine(8);
    // The same names and size would make a valid grid, so it is the kind that is refused here,
    // whether it has a name or is a bare number.
    EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(SpriteDesc::kMosaic, names, CCSize(50, 50))));
    EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(4, names, CCSize(50, 50))));
    EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(-1, names, CCSize(50, 50))));
}

TEST_F(SpriteDescriptions, ScaleAndEarButton) {
    SpriteDesc scale(SpriteDesc::kScale, {}, CCSize(100, 30));
    // This kind takes its picture from imageName and leaves the list empty. A 50 x 60 picture
    // brought to 100 x 30 is scaled by 2 and 0.5.
    scale.imageName = pictures.add("scaled.png", 50, 60);
    CCNode* s = CSprite::Create(scale);
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(2.0f, s->getScaleX());
    EXPECT_FLOAT_EQ(0.5f, s->getScaleY());
    EXPECT_TRUE(s->getAnchorPoint().equals(CCPoint(0, 0)));

    // The middle comes first and the ear second. One ear picture serves both ends, mirrored on the
    // right at 100 - 20 = 80, and the middle fills the 100 - 2 * 20 = 60 between them.
    std::vector<std::string> ear = {pictures.add("ear_mid.png", 16, 16), pictures.add("ear.png", 20, 40)};
    CCNode* b = CSprite::Create(SpriteDesc(SpriteDesc::kEarButton, ear, CCSize(100, 40)));
    ASSERT_NE(nullptr, b);
    ASSERT_EQ(3u, b->getChildrenCount());
    EXPECT_TRUE(b->getContentSize().equals(CCSize(0, 0)));
    EXPECT_TRUE(child(b, 0)->getPosition().equals(CCPoint(0, 0)));
    EXPECT_FALSE(child(b, 0)->isFlipX());
    EXPECT_TRUE(child(b, 1)->getPosition().equals(CCPoint(80, 0)));
    EXPECT_TRUE(child(b, 1)->isFlipX());
    EXPECT_TRUE(child(b, 2)->getPosition().equals(CCPoint(20, 0)));
    EXPECT_TRUE(child(b, 2)->getTextureRect().equals(CCRect(0, 0, 60, 40)));
    // Narrower than its two ears: an empty middle.
    CCNode* narrow = CSprite::Create(SpriteDesc(SpriteDesc::kEarButton, ear, CCSize(30, 40)));
    ASSERT_NE(nullptr, narrow);
    // 30 - 2 * 20 would be -10; the width is held at 0 while the height stays.
    EXPECT_TRUE(child(narrow, 2)->getContentSize().equals(CCSize(0, 40)));
    EXPECT_EQ(nullptr, CSprite::Create(SpriteDesc(SpriteDesc::kEarButton, {ear[0]}, CCSize(100, 40))));
}
