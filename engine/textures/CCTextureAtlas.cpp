/*
 * Keeps a retained texture together with a vector of quads, bounded by a stated capacity. Both
 * create functions end in initWithTexture, which takes the texture, empties the list and reserves
 * room; the quad methods then edit the list in place. Null quads and indices out of range are
 * dropped without a report.
 */
#include "engine/textures/CCTextureAtlas.h"

#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

CCTextureAtlas* CCTextureAtlas::create(const char* file, unsigned int capacity) {
    return CreateAutoreleased(new CCTextureAtlas(), [&](CCTextureAtlas* a) { return a->initWithFile(file, capacity); });
}

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    return CreateAutoreleased(new CCTextureAtlas(), [&](CCTextureAtlas* a) { return a->initWithTexture(texture, capacity); });
}

CCTextureAtlas::CCTextureAtlas() : m_uCapacity(0), m_pTexture(nullptr) {}

CCTextureAtlas::~CCTextureAtlas() { CC_SAFE_RELEASE(m_pTexture); }

bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity) {
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    return texture && initWithTexture(texture, capacity);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (!texture) return false;
    setTexture(texture);
    m_uCapacity = capacity;
    m_quads.clear();
    // Room for the whole capacity is set aside here, so later updates and inserts don't move the
    // quads in memory.
    m_quads.reserve(capacity);
    return true;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
    if (texture == m_pTexture) return;
    // Retain first, in case the old texture holds the last reference to the new one.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

void CCTextureAtlas::updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
    if (!quad || index >= m_uCapacity) return;
    // Skipped slots are zeroed: with 2 quads in use, index 5 makes the total 6 and leaves 2 to 4
    // blank.
    if (index >= m_quads.size()) m_quads.resize(index + 1, ccV3F_C4B_T2F_Quad{});
    m_quads[index] = *quad;
}

// An index equal to the total appends; a full list takes nothing.
void CCTextureAtlas::insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
    if (!quad || index > m_quads.size() || m_quads.size() >= m_uCapacity) return;
    m_quads.insert(m_quads.begin() + index, *quad);
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
    if (index < m_quads.size()) m_quads.erase(m_quads.begin() + index);
}

bool CCTextureAtlas::resizeCapacity(unsigned int capacity) {
    if (capacity < m_quads.size()) m_quads.resize(capacity);
    m_uCapacity = capacity;
    m_quads.reserve(capacity);
    return true;
}

NS_CC_END
