/*
 * Works out which part of a sprite a percentage shows and keeps it as coloured, textured vertices.
 * The setters that affect the shape end in updateProgress, which clears m_vertexData and rebuilds
 * it as a sector or a bar. Both builders work in the sprite's unit square, with (0, 0) at the
 * bottom left, and vertexAt maps each point to a position and texture coordinate by way of the
 * sprite's quad. The vertices are thus a snapshot of that quad at the last rebuild, while colour
 * changes made through the timer are written into them in place.
 */
#include "engine/misc/CCProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/sprites/CCSprite.h"

NS_CC_BEGIN

namespace {
const float kPi = 3.14159265358979f;

float clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }

// The angle of a direction, in radians from 12 o'clock, growing clockwise (or counter-clockwise).
float sweepAngle(const CCPoint& d, bool counterClockwise) {
    // The arguments are swapped from the usual atan2(y, x), which puts zero at straight up. The
    // direction (1, 0) gives pi/2 clockwise; counter-clockwise it gives -pi/2, which the next line
    // turns into 3*pi/2.
    float a = std::atan2(counterClockwise ? -d.x : d.x, d.y);
    if (a < 0) a += 2 * kPi;
    return a;
}
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sp) {
    return CreateAutoreleased(new CCProgressTimer(), [&](CCProgressTimer* t) { return t->initWithSprite(sp); });
}

CCProgressTimer::CCProgressTimer()
    : m_eType(kCCProgressTimerTypeRadial),
      m_fPercentage(0),
      m_pSprite(nullptr),
      m_bReverseDirection(false),
      m_pShaderProgram(nullptr) {}

CCProgressTimer::~CCProgressTimer() {
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pShaderProgram);
}

bool CCProgressTimer::initWithSprite(CCSprite* sp) {
    if (!sp || !CCNodeRGBA::init()) return false;
    m_fPercentage = 0;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    m_tMidpoint = CCPoint(0.5f, 0.5f);
    m_tBarChangeRate = CCPoint(1, 1);
    // Comes after the type, midpoint and rate, because it builds the first vertices from them.
    setSprite(sp);
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCProgressTimer::setPercentage(float fPercentage) {
    const float p = std::max(0.0f, std::min(100.0f, fPercentage));
    // An unchanged value is skipped only when vertices exist; a radial timer at 0 has none and
    // goes through the rebuild again.
    if (p == m_fPercentage && !m_vertexData.empty()) return;
    m_fPercentage = p;
    updateProgress();
}

void CCProgressTimer::setSprite(CCSprite* pSprite) {
    if (pSprite == m_pSprite) return;
    // The new sprite is retained before the old one is released, in case the old one held the last
    // reference to it.
    CC_SAFE_RETAIN(pSprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = pSprite;
    setContentSize(m_pSprite ? m_pSprite->getContentSize() : CCSizeZero);
    updateProgress();
}

void CCProgressTimer::setType(CCProgressTimerType type) {
    if (type == m_eType) return;
    m_eType = type;
    updateProgress();
}

void CCProgressTimer::setReverseDirection(bool reverse) {
    if (reverse == m_bReverseDirection) return;
    m_bReverseDirection = reverse;
    updateProgress();
}

void CCProgressTimer::setMidpoint(const CCPoint& point) {
    m_tMidpoint = CCPoint(clamp01(point.x), clamp01(point.y));
    updateProgress();
}

void CCProgressTimer::setBarChangeRate(const CCPoint& rate) {
    // Unlike the midpoint, the rate is stored unclamped; updateBar's fitting into the unit square
    // counts on values from 0 to 1.
    m_tBarChangeRate = rate;
    updateProgress();
}

void CCProgressTimer::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    // The sprite is coloured first, since updateColor copies the colour out of the sprite's quad.
    if (m_pSprite) m_pSprite->setColor(color);
    updateColor();
}

const ccColor3B& CCProgressTimer::getColor() { return m_pSprite ? m_pSprite->getColor() : CCNodeRGBA::getColor(); }

void CCProgressTimer::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    if (m_pSprite) m_pSprite->setOpacity(opacity);
    updateColor();
}

GLubyte CCProgressTimer::getOpacity() { return m_pSprite ? m_pSprite->getOpacity() : CCNodeRGBA::getOpacity(); }

void CCProgressTimer::setShaderProgram(CCGLProgram* program) {
    if (program == m_pShaderProgram) return;
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

// ---- vertex data

ccTex2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha) const {
    if (!m_pSprite) return tex2(0, 0);
    const ccV3F_C4B_T2F_Quad& q = m_pSprite->getQuad();
    const CCPoint min(q.bl.texCoords.u, q.bl.texCoords.v);
    const CCPoint max(q.tr.texCoords.u, q.tr.texCoords.v);
    // A rotated frame runs across the sheet the other way.
    if (m_pSprite->isTextureRectRotated()) std::swap(alpha.x, alpha.y);
    // Blends between the bottom left and top right corners of the quad: with u running from 0.25
    // to 0.75, an alpha.x of 0.5 gives 0.5. Flipped frames need no case of their own when the
    // quad's corners already hold flipped coordinates.
    return tex2(min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y);
}

ccVertex2F CCProgressTimer::vertexFromAlphaPoint(const CCPoint& alpha) const {
    if (!m_pSprite) return vertex2(0, 0);
    const ccV3F_C4B_T2F_Quad& q = m_pSprite->getQuad();
    const CCPoint min(q.bl.vertices.x, q.bl.vertices.y);
    const CCPoint max(q.tr.vertices.x, q.tr.vertices.y);
    return vertex2(min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y);
}

ccV2F_C4B_T2F CCProgressTimer::vertexAt(const CCPoint& alpha) const {
    ccV2F_C4B_T2F v;
    v.vertices = vertexFromAlphaPoint(alpha);
    v.texCoords = textureCoordFromAlphaPoint(alpha);
    // One corner's colour serves for the whole shape, so differing corner colours in the quad
    // would not show.
    v.colors = m_pSprite ? m_pSprite->getQuad().tl.colors : ccColor4B{255, 255, 255, 255};
    return v;
}

void CCProgressTimer::updateColor() {
    if (!m_pSprite) return;
    const ccColor4B c = m_pSprite->getQuad().tl.colors;
    for (ccV2F_C4B_T2F& v : m_vertexData) v.colors = c;
}

void CCProgressTimer::updateProgress() {
    // Cleared before the null check, so removing the sprite leaves no old vertices behind.
    m_vertexData.clear();
    if (!m_pSprite) return;
    if (m_eType == kCCProgressTimerTypeRadial) {
        updateRadial();
    } else {
        updateBar();
    }
}

void CCProgressTimer::updateRadial() {
    const float alpha = m_fPercentage / 100.0f;
    if (alpha <= 0) return;
    const CCPoint mid = m_tMidpoint;
    const CCPoint topMid(mid.x, 1);
    const bool ccw = m_bReverseDirection;

    // The fan's centre, then its starting edge at 12 o'clock, straight above the midpoint.
    m_vertexData.push_back(vertexAt(mid));
    m_vertexData.push_back(vertexAt(topMid));
    // The corners in the order the sweep meets them.
    const CCPoint cw[4] = {CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1)};
    const CCPoint counter[4] = {CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 0), CCPoint(1, 1)};
    const CCPoint* corners = ccw ? counter : cw;
    // A full turn is closed by repeating the starting point, giving seven vertices. The general
    // path can't do this, as an angle of 2*pi points the same way as 0.
    if (alpha >= 1) {
        for (int i = 0; i < 4; ++i) m_vertexData.push_back(vertexAt(corners[i]));
        m_vertexData.push_back(vertexAt(topMid));
        return;
    }
    // With a centred midpoint and 25 percent the angle is pi/2. Clockwise, the corner (1, 1) at
    // pi/4 is passed and (1, 0) at 3*pi/4 is not; the edge then leaves the square at (1, 0.5), so
    // the fan has four vertices.
    const float angle = 2 * kPi * alpha;
    for (int i = 0; i < 4; ++i) {
        const CCPoint d = corners[i] - mid;
        // A midpoint lying on this corner has no direction to it, and the point is in the fan
        // already as its centre.
        if (d.x == 0 && d.y == 0) continue;
        if (sweepAngle(d, ccw) < angle) m_vertexData.push_back(vertexAt(corners[i]));
    }
    // Where the sweep's edge leaves the unit square.
    const CCPoint dir(ccw ? -std::sin(angle) : std::sin(angle), std::cos(angle));
    // The smallest t over the sides the ray heads for is the first side it meets. The thresholds
    // keep near-zero components out of the divisions; dir has length 1, so at least one test
    // passes and replaces this start value.
    float t = 1e9f;
    if (dir.x > 1e-6f) t = std::min(t, (1 - mid.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -mid.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1 - mid.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -mid.y / dir.y);
    // Clamped because rounding can put the point slightly outside the square.
    const CCPoint hit(clamp01(mid.x + dir.x * t), clamp01(mid.y + dir.y * t));
    m_vertexData.push_back(vertexAt(hit));
}

void CCProgressTimer::updateBar() {
    const float alpha = m_fPercentage / 100.0f;
    // The shown share of each axis, centred on the midpoint and kept inside the sprite.
    const CCPoint extent((1 - m_tBarChangeRate.x) + alpha * m_tBarChangeRate.x,
                         (1 - m_tBarChangeRate.y) + alpha * m_tBarChangeRate.y);
    // With rate (1, 0), midpoint (0, 0.5) and 30 percent, extent is (0.3, 1) and x runs from -0.15
    // to 0.15. The shift below makes that 0 to 0.3, a bar growing from the left edge.
    CCPoint min = m_tMidpoint - extent * 0.5f;
    CCPoint max = m_tMidpoint + extent * 0.5f;
    // Both ends move by the same amount, so the bar keeps its size instead of being cut off at the
    // border.
    if (min.x < 0) {
        max.x -= min.x;
        min.x = 0;
    }
    if (max.x > 1) {
        min.x -= max.x - 1;
        max.x = 1;
    }
    if (min.y < 0) {
        max.y -= min.y;
        min.y = 0;
    }
    if (max.y > 1) {
        min.y -= max.y - 1;
        max.y = 1;
    }
    if (!m_bReverseDirection) {
        // Left pair, then right pair, top before bottom: the order in which a strip's two
        // triangles fill the rectangle.
        m_vertexData.push_back(vertexAt(CCPoint(min.x, max.y)));
        m_vertexData.push_back(vertexAt(CCPoint(min.x, min.y)));
        m_vertexData.push_back(vertexAt(CCPoint(max.x, max.y)));
        m_vertexData.push_back(vertexAt(CCPoint(max.x, min.y)));
        return;
    }
    // Reversed: what lies outside that rectangle, as a left and a right strip.
    m_vertexData.push_back(vertexAt(CCPoint(0, 1)));
    m_vertexData.push_back(vertexAt(CCPoint(0, 0)));
    m_vertexData.push_back(vertexAt(CCPoint(min.x, max.y)));
    m_vertexData.push_back(vertexAt(CCPoint(min.x, min.y)));
    // The second strip starts here. With x from 0.3 to 0.7 the strips cover 0 to 0.3 and 0.7 to 1;
    // drawing all eight vertices as one strip would fill the gap too.
    m_vertexData.push_back(vertexAt(CCPoint(max.x, max.y)));
    m_vertexData.push_back(vertexAt(CCPoint(max.x, min.y)));
    m_vertexData.push_back(vertexAt(CCPoint(1, 1)));
    m_vertexData.push_back(vertexAt(CCPoint(1, 0)));
}

void CCProgressTimer::draw() {
    CCTextureDraw d;
    if (m_pSprite) {
        d.texture = m_pSprite->getTexture();
        d.rect = m_pSprite->getTextureRect();
        d.rotated = m_pSprite->isTextureRectRotated();
        d.flipX = m_pSprite->isFlipX();
        d.flipY = m_pSprite->isFlipY();
        d.blend = m_pSprite->getBlendFunc();
    }
    d.program = m_pShaderProgram;
    // The sprite's displayed colour and opacity go to the renderer; the node's own serve only when
    // there is no sprite.
    submitDraw(m_pSprite ? m_pSprite->getDisplayedColor() : m_tDisplayedColor,
               m_pSprite ? m_pSprite->getDisplayedOpacity() : m_cDisplayedOpacity, &d);
}

NS_CC_END
