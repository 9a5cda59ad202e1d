/*
 * Checks sprites put together from several pictures or from one repeated picture: a nine-piece
 * grid, bars of three pieces and tiled sprites. The fixture makes small pictures of known sizes,
 * so the expected places follow from the sizes of the corners or ends. expectPlaced compares a
 * piece's geometry with those numbers, and expectWraps the sampling state of its texture. That
 * state belongs to the texture, which sprites made from the same file share, so it has to be
 * checked before another sprite changes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "ui/sprites/CH3Sprite.h"
#include "ui/sprites/CSprite3Grid.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/CTileSprite.h"
#include "ui/sprites/SpriteTiling.h"
#include "tests/ui/UiPictures.h"

USING_NS_CC;

namespace {

// One expected row of a grid. The position is where the anchor sits, so a piece anchored at {1, 1}
// reaches left and down from it.
struct Placement {
    int piece;
    CCPoint anchor;
    CCPoint position;
    CCSize size;
    int zOrder;
};

// The ASSERT on a null sprite ends this helper, not the test that called it, which goes on with
// its next line.
void expectPlaced(CCSprite* s, const CCPoint& anchor, const CCPoint& position, const CCSize& size) {
    ASSERT_NE(nullptr, s);
    EXPECT_FLOAT_EQ(anchor.x, s->getAnchorPoint().x);
    EXPECT_FLOAT_EQ(anchor.y, s->getAnchorPoint().y);
    EXPECT_FLOAT_EQ(position.x, s->getPositionX());
    EXPECT_FLOAT_EQ(position.y, s->getPositionY());
    EXPECT_FLOAT_EQ(size.width, s->getContentSize().width);
    EXPECT_FLOAT_EQ(size.height, s->getContentSize().height);
    // The texture rectangle has to grow with the piece, since that is what makes a repeating wrap
    // tile: 176 points over a 16-point picture show it 11 times. A piece stretched by its scale
    // would fail here.
    EXPECT_TRUE(s->getTextureRect().size.equals(size));
}

// S is the horizontal direction and T the vertical one. Both filters are expected to be linear
// whatever the wraps are.
void expectWraps(CCSprite* s, GLuint wrapS, GLuint wrapT) {
    ASSERT_TRUE(s && s->getTexture());
    const ccTexParams& p = s->getTexture()->getTexParams();
    EXPECT_EQ(static_cast<GLuint>(GL_LINEAR), p.minFilter);
    EXPECT_EQ(static_cast<GLuint>(GL_LINEAR), p.magFilter);
    EXPECT_EQ(wrapS, p.wrapS);
    EXPECT_EQ(wrapT, p.wrapT);
}

struct SlicedSprites : ::testing::Test {
    // Members are destroyed in reverse order, so the engine outlives the files and the pictures.
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    uitest::Pictures pictures;

    // Corners of four different sizes so that each placement shows which corner it used; the
    // repeated pieces are powers of two, as repeating wraps need.
    void SetUp() override {
        pictures.add("g_0.png", 10, 12);
        pictures.add("g_1.png", 14, 16);
        pictures.add("g_2.png", 18, 20);
        pictures.add("g_3.png", 22, 24);
        for (int i = 4; i <= 8; ++i) pictures.add("g_" + std::to_string(i) + ".png", 16, 16);
        // The ends differ in width, 10 against 12, so a test can tell a bar that uses the third
        // picture from one that mirrors the first.
        pictures.add("bar_0.png", 10, 20);
        pictures.add("bar_1.png", 16, 20);
        pictures.add("bar_2.png", 12, 20);
        CCFileUtils::sharedFileUtils()->setPopupNotify(false);
        // The prefix creators limit each piece name to 63 characters, which a full path under a
        // deep temporary folder could pass: they get names relative to the pictures' folder.
        CCFileUtils::sharedFileUtils()->setResourceDirectory(pictures.folder() + "/");
    }
    std::string prefix() const { return "g_"; }
    // Gives a full path, for the creators that take whole names; the prefix creators get a bare
    // "g_" or "bar_" instead.
    std::string bar(int i) const { return pictures.path("bar_" + std::to_string(i) + ".png"); }
};

} // namespace

TEST_F(SlicedSprites, NineGridLaysItsPiecesOutForASizeLargerThanTheCorners) {
    CSprite9Grid* g = CSprite9Grid::create(prefix().c_str(), CCSize(200, 100));
    ASSERT_NE(nullptr, g);
    EXPECT_TRUE(g->getContentSize().equals(CCSize(200, 100)));
    EXPECT_TRUE(g->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // mw = 200 - 10 - 14 = 176, mh = 100 - 12 - 20 = 68
    const Placement table[] = {
        {0, {0, 0}, {0, 0}, {10, 12}, 0},       {1, {1, 0}, {200, 0}, {14, 16}, 0},
        {2, {0, 1}, {0, 100}, {18, 20}, 0},     {3, {1, 1}, {200, 100}, {22, 24}, 0},
        {4, {0, 0}, {0, 12}, {10, 68}, -1},     {5, {1, 0}, {200, 16}, {14, 68}, -1},
        {6, {0, 1}, {18, 100}, {176, 20}, -1},  {7, {0, 0}, {10, 0}, {176, 12}, -1},
        {8, {0, 0}, {10, 12}, {176, 68}, -1},
    };
    for (const Placement& p : table) {
        SCOPED_TRACE(p.piece);
        expectPlaced(g->piece(p.piece), p.anchor, p.position, p.size);
        // Edges and centre lie at -1, beneath the corners, because they can run under them: the
        // top edge covers x from 18 to 194, while the top right corner begins at 200 - 22 = 178.
        EXPECT_EQ(p.zOrder, g->piece(p.piece)->getZOrder());
        EXPECT_EQ(g, g->piece(p.piece)->getParent());
    }
    // The side edges repeat along their height and are clamped across it; the top and bottom edges
    // do the reverse, and the centre repeats both ways.
    expectWraps(g->piece(4), GL_CLAMP_TO_EDGE, GL_REPEAT);
    expectWraps(g->piece(5), GL_CLAMP_TO_EDGE, GL_REPEAT);
    expectWraps(g->piece(6), GL_REPEAT, GL_CLAMP_TO_EDGE);
    expectWraps(g->piece(7), GL_REPEAT, GL_CLAMP_TO_EDGE);
    expectWraps(g->piece(8), GL_REPEAT, GL_REPEAT);
}

TEST_F(SlicedSprites, NineGridSmallerThanItsCornersHasEmptyEdgesAndOverlappingCorners) {
    // The middle would be 20 - 10 - 14 = -4 wide and 20 - 12 - 20 = -12 high; both are held at 0.
    CSprite9Grid* g = CSprite9Grid::create(prefix().c_str(), CCSize(20, 20));
    ASSERT_NE(nullptr, g);
    for (int i = 4; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const CCSize s = g->piece(i)->getContentSize();
        EXPECT_GE(s.width, 0);
        EXPECT_GE(s.height, 0);
    }
    EXPECT_TRUE(g->piece(8)->getContentSize().equals(CCSize(0, 0)));
    // An edge loses just the dimension that stretches. The left one keeps the 10 of its corner,
    // the top one its height of 20.
    EXPECT_TRUE(g->piece(4)->getContentSize().equals(CCSize(10, 0)));
    EXPECT_TRUE(g->piece(6)->getContentSize().equals(CCSize(0, 20)));
    // The bottom corners span 10 + 14 > 20: they overlap.
    EXPECT_GT(g->piece(0)->getContentSize().width, g->piece(1)->getPositionX() - g->piece(1)->getContentSize().width);
    // Even a negative size gives no negative piece.
    CSprite9Grid* n = CSprite9Grid::create(prefix().c_str(), CCSize(-50, -50));
    ASSERT_NE(nullptr, n);
    EXPECT_TRUE(n->piece(8)->getContentSize().equals(CCSize(0, 0)));
}

TEST_F(SlicedSprites, SetGridSizeRelaysTheSamePieces) {
    CSprite9Grid* g = CSprite9Grid::create(prefix().c_str(), CCSize(200, 100));
    ASSERT_NE(nullptr, g);
    // Kept to show that a new size moves the existing piece sprites and does not replace them.
    CCSprite* before[9];
    for (int i = 0; i < 9; ++i) before[i] = g->piece(i);
    // Moved off the centre on purpose, so that the check below shows SetGridSize putting the
    // anchor back to the middle.
    g->setAnchorPoint(ccp(0, 0));
    g->SetGridSize(CCSize(300, 150));
    EXPECT_TRUE(g->getContentSize().equals(CCSize(300, 150)));
    EXPECT_TRUE(g->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(before[i], g->piece(i));
    // mw = 276, mh = 118; the right edge now sits on the bottom-left corner's height.
    const Placement table[] = {
        {0, {0, 0}, {0, 0}, {10, 12}, 0},       {1, {1, 0}, {300, 0}, {14, 16}, 0},
        {2, {0, 1}, {0, 150}, {18, 20}, 0},     {3, {1, 1}, {300, 150}, {22, 24}, 0},
        {4, {0, 0}, {0, 12}, {10, 118}, -1},    {5, {1, 0}, {300, 12}, {14, 118}, -1},
        {6, {0, 1}, {18, 150}, {276, 20}, -1},  {7, {0, 0}, {10, 0}, {276, 12}, -1},
        {8, {0, 0}, {10, 12}, {276, 118}, -1},
    };
    for (const Placement& p : table) {
        SCOPED_TRACE(p.piece);
        expectPlaced(g->piece(p.piece), p.anchor, p.position, p.size);
    }
    // Shrinking an existing grid must hold the edges at 0 as creation does: 8 - 10 - 14 would be
    // -16.
    g->SetGridSize(CCSize(8, 8));
    for (int i = 4; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(g->piece(i)->getContentSize().width, 0);
        EXPECT_GE(g->piece(i)->getContentSize().height, 0);
    }
    EXPECT_TRUE(g->piece(8)->getContentSize().equals(CCSize(0, 0)));
    // The right corners still follow the width, even when it is less than the corner's own 22.
    EXPECT_FLOAT_EQ(8, g->piece(3)->getPositionX());
}

TEST_F(SlicedSprites, ThreeGridHorizontalAndVertical) {
    // The last argument picks the direction, 1 for horizontal and 0 for vertical. The fraction in
    // 100.7 is there to be cut off.
    CSprite3Grid* h = CSprite3Grid::create("bar_", 100.7f, 1);
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(h->getContentSize().equals(CCSize(100, 20)));  // whole points
    EXPECT_TRUE(h->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    expectPlaced(h->nearPiece(), {0, 0}, {0, 0}, {10, 20});
    // The far end mirrors the near picture; the third name is never read.
    expectPlaced(h->farPiece(), {1, 0}, {100, 0}, {10, 20});
    EXPECT_TRUE(h->farPiece()->isFlipX());
    EXPECT_EQ(h->nearPiece()->getTexture(), h->farPiece()->getTexture());
    // 100 - 10 - 10 = 80, starting where the near end stops.
    expectPlaced(h->middlePiece(), {0, 0}, {10, 0}, {80, 20});
    EXPECT_EQ(-1, h->middlePiece()->getZOrder());
    expectWraps(h->middlePiece(), GL_REPEAT, GL_CLAMP_TO_EDGE);

    pictures.add("col_0.png", 20, 10);
    pictures.add("col_1.png", 20, 16);
    CSprite3Grid* v = CSprite3Grid::createMirrored(pictures.path("col_0.png").c_str(),
                                                   pictures.path("col_1.png").c_str(), 60, 0);
    ASSERT_NE(nullptr, v);
    EXPECT_TRUE(v->getContentSize().equals(CCSize(20, 60)));
    // In a vertical bar the near piece is the top one: it hangs from y = 60, and its mirrored copy
    // stands at 0. The middle fills the 60 - 10 - 10 = 40 between them.
    expectPlaced(v->nearPiece(), {0, 1}, {0, 60}, {20, 10});
    expectPlaced(v->farPiece(), {0, 0}, {0, 0}, {20, 10});
    EXPECT_TRUE(v->farPiece()->isFlipY());
    expectPlaced(v->middlePiece(), {0, 0}, {0, 10}, {20, 40});
    expectWraps(v->middlePiece(), GL_CLAMP_TO_EDGE, GL_REPEAT);

    // Shorter than its two ends: the middle is empty, not negative.
    CSprite3Grid* shortBar = CSprite3Grid::createWithNames(bar(0).c_str(), bar(1).c_str(), nullptr, 12, 1);
    ASSERT_NE(nullptr, shortBar);
    EXPECT_TRUE(shortBar->middlePiece()->getContentSize().equals(CCSize(0, 20)));
}

TEST_F(SlicedSprites, OpacityAndColourReachEveryPiece) {
    CSprite3Grid* bar3 = CSprite3Grid::create("bar_", 100, 1);
    CSprite9Grid* grid = CSprite9Grid::create(prefix().c_str(), CCSize(200, 100));
    ASSERT_TRUE(bar3 && grid);
    // Set on the parent alone; the loop then reads the values back from the children, which draw
    // the pictures.
    bar3->setOpacity(77);
    bar3->setColor(ccc3(10, 20, 30));
    for (CCSprite* p : {bar3->nearPiece(), bar3->middlePiece(), bar3->farPiece()}) {
        EXPECT_EQ(77, p->getOpacity());
        EXPECT_EQ(20, p->getColor().g);
    }
    grid->setOpacity(33);
    grid->setColor(ccc3(1, 2, 3));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(33, grid->piece(i)->getOpacity()) << i;
        EXPECT_EQ(3, grid->piece(i)->getColor().b) << i;
    }
}

TEST_F(SlicedSprites, H3SpriteKeepsAtLeastOneMiddlePicture) {
    // Unlike the three-piece grid, this bar does use its third picture: the middle is 100 - 10 -
    // 12 = 78 wide and the right piece starts at 10 + 78 = 88.
    CH3Sprite* h = CH3Sprite::create(bar(0).c_str(), bar(1).c_str(), bar(2).c_str(), 100);
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(h->getContentSize().equals(CCSize(100, 20)));
    expectPlaced(h->leftPiece(), {0, 0}, {0, 0}, {10, 20});
    expectPlaced(h->middlePiece(), {0, 0}, {10, 0}, {78, 20});
    expectPlaced(h->rightPiece(), {0, 0}, {88, 0}, {12, 20});
    expectWraps(h->middlePiece(), GL_REPEAT, GL_CLAMP_TO_EDGE);

    // A new content size lays the pieces out again: 200 - 10 - 12 = 178 for the middle, and the
    // right piece at 188.
    h->setContentSize(CCSize(200, 20));
    EXPECT_TRUE(h->middlePiece()->getTextureRect().equals(CCRect(0, 0, 178, 20)));
    EXPECT_FLOAT_EQ(188, h->rightPiece()->getPositionX());
    EXPECT_TRUE(h->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));

    // Narrower than the ends plus one middle picture (10 + 16 + 12): the bar is wider than asked.
    h->setContentSize(CCSize(30, 20));
    EXPECT_TRUE(h->getContentSize().equals(CCSize(30, 20)));
    // 30 - 10 - 12 leaves 8, which is raised to one whole picture of 16. The right piece then
    // starts at 26 and ends at 38, although the content size still says 30.
    EXPECT_TRUE(h->middlePiece()->getContentSize().equals(CCSize(16, 20)));
    EXPECT_FLOAT_EQ(26, h->rightPiece()->getPositionX());
    EXPECT_GT(h->rightPiece()->getPositionX() + h->rightPiece()->getContentSize().width, 30);

    // Asked narrower than its ends at creation: an empty middle, never a negative one.
    CH3Sprite* tight = CH3Sprite::create(bar(0).c_str(), bar(1).c_str(), bar(2).c_str(), 5);
    ASSERT_NE(nullptr, tight);
    EXPECT_TRUE(tight->middlePiece()->getContentSize().equals(CCSize(0, 20)));
    EXPECT_FALSE(CH3Sprite().init(nullptr, nullptr, nullptr));
}

TEST_F(SlicedSprites, ThreePieceBarTilesItsMiddle) {
    // Mind the argument order: left, right, then middle. The number is the width of the middle
    // alone, so the whole bar is 10 + 50 + 12 = 72 wide.
    CCSprite* b = CreateThreePieceBar(bar(0).c_str(), bar(2).c_str(), bar(1).c_str(), 50);
    ASSERT_NE(nullptr, b);
    EXPECT_TRUE(b->getContentSize().equals(CCSize(72, 20)));
    ASSERT_EQ(3u, b->getChildrenCount());
    // The children are expected in the order left, middle, right, which differs from the order of
    // the arguments.
    CCSprite* left = static_cast<CCSprite*>(b->getChildren()->objectAtIndex(0));
    CCSprite* middle = static_cast<CCSprite*>(b->getChildren()->objectAtIndex(1));
    CCSprite* right = static_cast<CCSprite*>(b->getChildren()->objectAtIndex(2));
    expectPlaced(left, {0, 0}, {0, 0}, {10, 20});
    expectPlaced(middle, {0, 0}, {10, 0}, {50, 20});
    expectPlaced(right, {0, 0}, {60, 0}, {12, 20});
    expectWraps(middle, GL_REPEAT, GL_CLAMP_TO_EDGE);
}

TEST_F(SlicedSprites, TiledSpriteModes) {
    pictures.add("t0.png", 16, 16);
    pictures.add("t3.png", 16, 16);
    CCSprite* both = CreateTiledSprite(pictures.path("t0.png").c_str(), CCSize(100, 40), kTileBoth);
    ASSERT_NE(nullptr, both);
    EXPECT_TRUE(both->getTextureRect().equals(CCRect(0, 0, 100, 40)));
    EXPECT_TRUE(both->getAnchorPoint().equals(CCPoint(0, 0)));
    expectWraps(both, GL_REPEAT, GL_REPEAT);
    // Each of these calls changes the wraps of the one texture cached for t0.png, so each check
    // has to follow its own creation directly.
    expectWraps(CreateTiledSprite(pictures.path("t0.png").c_str(), CCSize(100, 40), 1), GL_REPEAT, GL_CLAMP_TO_EDGE);
    expectWraps(CreateTiledSprite(pictures.path("t0.png").c_str(), CCSize(100, 40), 2), GL_CLAMP_TO_EDGE, GL_REPEAT);

    // Mode 3 leaves the texture's sampling as the engine set it.
    CCTexture2D* t3 = CCTextureCache::sharedTextureCache()->addImage(pictures.path("t3.png").c_str());
    ASSERT_NE(nullptr, t3);
    // A copy, not a reference: a reference into the texture would follow a change and the
    // comparisons below would always pass.
    const ccTexParams defaults = t3->getTexParams();
    CCSprite* other = CreateTiledSprite(pictures.path("t3.png").c_str(), CCSize(40, 40), 3);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(t3, other->getTexture());
    EXPECT_EQ(defaults.wrapS, t3->getTexParams().wrapS);
    EXPECT_EQ(defaults.wrapT, t3->getTexParams().wrapT);
    EXPECT_EQ(defaults.minFilter, t3->getTexParams().minFilter);

    // The third argument is the position. The sprite hangs from its bottom left corner, and
    // without a mode it repeats both ways.
    CTileSprite* tile = CTileSprite::create(pictures.path("t0.png").c_str(), CCRect(0, 0, 64, 32), ccp(5, 6));
    ASSERT_NE(nullptr, tile);
    expectPlaced(tile, {0, 0}, {5, 6}, {64, 32});
    expectWraps(tile, GL_REPEAT, GL_REPEAT);
    expectWraps(CTileSprite::createWithMode(pictures.path("t0.png").c_str(), CCRect(0, 0, 64, 32), ccp(0, 0), 1),
                GL_REPEAT, GL_CLAMP_TO_EDGE);
    // In this class mode 7 repeats vertically, whereas CreateTiledSprite above leaves the wraps
    // alone for mode 3.
    expectWraps(CTileSprite::createWithMode(pictures.path("t0.png").c_str(), CCRect(0, 0, 64, 32), ccp(0, 0), 7),
                GL_CLAMP_TO_EDGE, GL_REPEAT);
}

TEST_F(SlicedSprites, MissingPicturesGiveNull) {
    const std::string missing = pictures.path("missing.png");
    const char* m = missing.c_str();
    // These strings own the characters that names points to, so they have to live as long as that
    // array is used.
    std::string g[9];
    const char* names[9];
    for (int i = 0; i < 9; ++i) {
        g[i] = pictures.path("g_" + std::to_string(i) + ".png");
        names[i] = g[i].c_str();
    }
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const char* withHole[9];
        // Starts from the full list each time, so exactly one name is missing and every one of the
        // nine is shown to be required.
        std::copy(names, names + 9, withHole);
        withHole[i] = m;
        EXPECT_EQ(nullptr, CSprite9Grid::createWithNames(withHole, CCSize(100, 100)));
    }
    // The same names without a hole do succeed, so the nulls above come from the missing picture.
    EXPECT_NE(nullptr, CSprite9Grid::createWithNames(names, CCSize(100, 100)));
    EXPECT_EQ(nullptr, CSprite9Grid::create("nothing_", CCSize(100, 100)));
    // A name longer than 63 characters is refused.
    EXPECT_EQ(nullptr, CSprite9Grid::create(std::string(70, 'x').c_str(), CCSize(100, 100)));

    EXPECT_EQ(nullptr, CSprite3Grid::createWithNames(m, bar(1).c_str(), bar(2).c_str(), 100, 1));
    EXPECT_EQ(nullptr, CSprite3Grid::createWithNames(bar(0).c_str(), m, bar(2).c_str(), 100, 1));
    // The exception among the names: a missing third picture does no harm, as the far end mirrors
    // the first.
    EXPECT_NE(nullptr, CSprite3Grid::createWithNames(bar(0).c_str(), bar(1).c_str(), m, 100, 1));
    // The limit counts the finished name. 62 characters would fit, but with "0.png" added they
    // make 67.
    EXPECT_EQ(nullptr, CSprite3Grid::create(std::string(62, 'x').c_str(), 100, 1));

    EXPECT_EQ(nullptr, CH3Sprite::create(m, bar(1).c_str(), bar(2).c_str(), 100));
    EXPECT_EQ(nullptr, CH3Sprite::create(bar(0).c_str(), m, bar(2).c_str(), 100));
    EXPECT_EQ(nullptr, CH3Sprite::create(bar(0).c_str(), bar(1).c_str(), m, 100));
    EXPECT_EQ(nullptr, CreateThreePieceBar(m, bar(2).c_str(), bar(1).c_str(), 10));
    EXPECT_EQ(nullptr, CreateThreePieceBar(bar(0).c_str(), m, bar(1).c_str(), 10));
    EXPECT_EQ(nullptr, CreateThreePieceBar(bar(0).c_str(), bar(2).c_str(), m, 10));
    EXPECT_EQ(nullptr, CreateTiledSprite(m, CCSize(10, 10), 0));
    EXPECT_EQ(nullptr, CTileSprite::create(m, CCRect(0, 0, 10, 10), ccp(0, 0)));
    EXPECT_EQ(nullptr, CTileSprite::createWithMode(m, CCRect(0, 0, 10, 10), ccp(0, 0), 1));
}
