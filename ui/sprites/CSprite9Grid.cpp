/*
 * Builds a resizable frame as a parent sprite with nine child sprites, of which only the edges and
 * the centre change size. Both factories end in init, which loads the corners first because their
 * sizes fix the extent left for the tiled pieces. SetGridSize later reuses the same children and
 * changes only their positions and texture rectangles. Opacity and colour are passed on to the
 * children. After a failed init m_pPieces is all null, and SetGridSize and the two setters test
 * for that.
 */
#include "ui/sprites/CSprite9Grid.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

namespace {

// Longest name in characters, without the ending zero. The number and ".png" take 5 of them, so a
// prefix may have up to 58.
const size_t kMaxPieceName = 63;

CCSize pieceSize(CCSprite* s) { return s->getContentSize(); }

} // namespace

CSprite9Grid::CSprite9Grid() {
    std::fill(m_pPieces, m_pPieces + kPieceCount, nullptr);
}

CSprite9Grid* CSprite9Grid::create(const char* prefix, const CCSize& size) {
    if (!prefix) return nullptr;
    std::string names[kPieceCount];
    const char* p[kPieceCount];
    for (int i = 0; i < kPieceCount; ++i) {
        char buf[kMaxPieceName + 1];
        // snprintf returns the length the whole name needs, so a name that was cut is refused
        // instead of being used to load a picture.
        int n = std::snprintf(buf, sizeof buf, "%s%d.png", prefix, i);
        if (n < 0 || static_cast<size_t>(n) > kMaxPieceName) return nullptr;
        names[i] = buf;
        // These pointers stay valid because each string is filled once and the array lives until
        // createWithNames returns.
        p[i] = names[i].c_str();
    }
    return createWithNames(p, size);
}

CSprite9Grid* CSprite9Grid::createWithNames(const char* const names[kPieceCount], const CCSize& size) {
    return CreateAutoreleased(new CSprite9Grid(), [&](CSprite9Grid* sprite) { return sprite->init(names, size); });
}

CCSprite* CSprite9Grid::piece(int index) const {
    // An index outside 0 to 8 gives null, and so does a valid one before init has succeeded.
    return index >= 0 && index < kPieceCount ? m_pPieces[index] : nullptr;
}

CCSize CSprite9Grid::middleExtent(const CCSize& size) const {
    const CCSize c0 = pieceSize(m_pPieces[0]);
    const CCSize c1 = pieceSize(m_pPieces[1]);
    const CCSize c2 = pieceSize(m_pPieces[2]);
    // A 100 x 60 box with 16 x 16 corners leaves 68 x 28 for the centre; a 20 x 20 box leaves 0 x
    // 0.
    return CCSize(std::max(0.0f, size.width - c0.width - c1.width),
                  std::max(0.0f, size.height - c0.height - c2.height));
}

void CSprite9Grid::placeCorners(const CCSize& size) {
    m_pPieces[0]->setPosition(ccp(0, 0));
    m_pPieces[1]->setPosition(ccp(size.width, 0));
    m_pPieces[2]->setPosition(ccp(0, size.height));
    m_pPieces[3]->setPosition(ccp(size.width, size.height));
}

bool CSprite9Grid::init(const char* const names[kPieceCount], const CCSize& size) {
    if (!CCSprite::init()) return false;
    for (int i = 0; i < kPieceCount; ++i) {
        if (!names[i]) return false;
    }
    const float W = std::max(0.0f, size.width);
    const float H = std::max(0.0f, size.height);

    CCSprite* pieces[kPieceCount] = {};
    for (int i = 0; i < 4; ++i) {
        pieces[i] = CCSprite::create(names[i]);
        if (!pieces[i]) return false;
    }
    // middleExtent reads the member array, so the corners must be stored there before it is called
    // below.
    std::copy(pieces, pieces + 4, m_pPieces);
    const CCSize c0 = pieceSize(pieces[0]);
    const CCSize c1 = pieceSize(pieces[1]);
    const CCSize c2 = pieceSize(pieces[2]);
    const CCSize m = middleExtent(CCSize(W, H));

    pieces[4] = CreateTiledSprite(names[4], CCSize(c0.width, m.height), kTileVertical);
    pieces[5] = CreateTiledSprite(names[5], CCSize(c1.width, m.height), kTileVertical);
    pieces[6] = CreateTiledSprite(names[6], CCSize(m.width, c2.height), kTileHorizontal);
    pieces[7] = CreateTiledSprite(names[7], CCSize(m.width, c0.height), kTileHorizontal);
    pieces[8] = CreateTiledSprite(names[8], m, kTileBoth);
    for (int i = 4; i < kPieceCount; ++i) {
        if (!pieces[i]) {
            // The sprites are autoreleased and not yet children of this one, so pointers kept here
            // would be left dangling.
            std::fill(m_pPieces, m_pPieces + kPieceCount, nullptr);
            return false;
        }
    }

    // Each corner is anchored at its own outer corner, so its position is simply a corner of the
    // box and placeCorners needs no piece sizes.
    pieces[0]->setAnchorPoint(ccp(0, 0));
    pieces[1]->setAnchorPoint(ccp(1, 0));
    pieces[2]->setAnchorPoint(ccp(0, 1));
    pieces[3]->setAnchorPoint(ccp(1, 1));
    placeCorners(CCSize(W, H));
    pieces[4]->setAnchorPoint(ccp(0, 0));
    pieces[4]->setPosition(ccp(0, c0.height));
    pieces[5]->setAnchorPoint(ccp(1, 0));
    pieces[5]->setPosition(ccp(W, c1.height));
    // The top edge hangs down from H and starts where the top-left corner ends, so its own height
    // does not enter the position.
    pieces[6]->setAnchorPoint(ccp(0, 1));
    pieces[6]->setPosition(ccp(c2.width, H));
    pieces[7]->setAnchorPoint(ccp(0, 0));
    pieces[7]->setPosition(ccp(c0.width, 0));
    pieces[8]->setAnchorPoint(ccp(0, 0));
    pieces[8]->setPosition(ccp(c0.width, c0.height));

    for (int i = 0; i < kPieceCount; ++i) {
        m_pPieces[i] = pieces[i];
        // The edges and the centre lie below the corners, so a corner covers them wherever they
        // overlap.
        addChild(pieces[i], i < 4 ? 0 : -1);
    }
    setContentSize(CCSize(W, H));
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

void CSprite9Grid::SetGridSize(const CCSize& size) {
    if (!m_pPieces[0]) return;
    const float W = std::max(0.0f, size.width);
    const float H = std::max(0.0f, size.height);
    setContentSize(CCSize(W, H));
    placeCorners(CCSize(W, H));

    const CCSize c0 = pieceSize(m_pPieces[0]);
    const CCSize c1 = pieceSize(m_pPieces[1]);
    const CCSize c2 = pieceSize(m_pPieces[2]);
    const CCSize m = middleExtent(CCSize(W, H));
    // Only the rectangle changes: the wrap set in init belongs to the texture, so a longer
    // rectangle shows more copies of the picture.
    m_pPieces[4]->setTextureRect(CCRect(0, 0, c0.width, m.height));
    m_pPieces[4]->setPosition(ccp(0, c0.height));
    // Resizing places the right edge on the bottom-left corner's height.
    m_pPieces[5]->setTextureRect(CCRect(0, 0, c1.width, m.height));
    m_pPieces[5]->setPosition(ccp(W, c0.height));
    m_pPieces[6]->setTextureRect(CCRect(0, 0, m.width, c2.height));
    m_pPieces[6]->setPosition(ccp(c2.width, H));
    m_pPieces[7]->setTextureRect(CCRect(0, 0, m.width, c0.height));
    m_pPieces[7]->setPosition(ccp(c0.width, 0));
    m_pPieces[8]->setTextureRect(CCRect(0, 0, m.width, m.height));
    m_pPieces[8]->setPosition(ccp(c0.width, c0.height));
    setAnchorPoint(ccp(0.5f, 0.5f));
}

void CSprite9Grid::setOpacity(GLubyte opacity) {
    CCSprite::setOpacity(opacity);
    // Entries can be null here, because the call may come before init has filled the array.
    for (CCSprite* p : m_pPieces) {
        if (p) p->setOpacity(opacity);
    }
}

void CSprite9Grid::setColor(const ccColor3B& color) {
    CCSprite::setColor(color);
    for (CCSprite* p : m_pPieces) {
        if (p) p->setColor(color);
    }
}
