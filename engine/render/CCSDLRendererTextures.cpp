// The textured half of the SDL renderer: pictures become SDL textures once (straight alpha, or
// greys for the grey program) and every quad a node hands over is drawn with the node's transform.
#include <SDL.h>

#include <algorithm>

#include "engine/misc/CCProgressTimer.h"
#include "engine/nodes/CCNode.h"
#include "engine/render/CCBlendRule.h"
#include "engine/render/CCSDLRenderer.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {

// Packs without masking, so each part must already lie in 0..255; a larger one would spill into
// its neighbour.
uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Scales a field of the given width to 0..255, rounding to nearest, so that full stays full: five
// bits of 31 give 7920 / 31 = 255, and 16 gives 4095 / 31 = 132.
unsigned expand(unsigned value, unsigned bits) { return (value * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1); }

// One pixel of the texture as 0xAARRGGBB, straight alpha. Sixteen-bit formats are native words.
uint32_t pixelAt(const unsigned char* p, CCTexture2DPixelFormat format) {
    // Whole-byte formats are read in memory order and return here; the formats packed in a 16-bit
    // word fall through to the second switch.
    switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888:
        return argb(p[3], p[0], p[1], p[2]);
    case kCCTexture2DPixelFormat_RGB888:
        return argb(255, p[0], p[1], p[2]);
    case kCCTexture2DPixelFormat_A8:
        return argb(p[0], 255, 255, 255);
    case kCCTexture2DPixelFormat_I8:
        return argb(255, p[0], p[0], p[0]);
    case kCCTexture2DPixelFormat_AI88:
        return argb(p[1], p[0], p[0], p[0]);
    default:
        break;
    }
    uint16_t w;
    // Copied rather than cast, since p is a byte pointer with no promise of 16-bit alignment.
    SDL_memcpy(&w, p, 2);
    switch (format) {
    case kCCTexture2DPixelFormat_RGB565:
        return argb(255, expand(w >> 11, 5), expand((w >> 5) & 63, 6), expand(w & 31, 5));
    case kCCTexture2DPixelFormat_RGBA4444:
        // Red sits in the top four bits and alpha in the lowest: 0xF00F gives 0xFFFF0000, opaque
        // red.
        return argb(expand(w & 15, 4), expand(w >> 12, 4), expand((w >> 8) & 15, 4), expand((w >> 4) & 15, 4));
    case kCCTexture2DPixelFormat_RGB5A1:
        return argb((w & 1) ? 255 : 0, expand(w >> 11, 5), expand((w >> 6) & 31, 5), expand((w >> 1) & 31, 5));
    default:
        // An unknown format reads as transparent, which also keeps textureFor from marking the
        // picture opaque.
        return 0;
    }
}

// Divides the colour by its alpha, rounded: 64 at alpha 128 becomes (16320 + 64) / 128 = 128.
// Alpha 0 returns early because there is nothing to divide by, and a colour larger than its alpha
// is capped at 255.
uint32_t unpremultiplied(uint32_t p) {
    const unsigned a = p >> 24;
    if (a == 0 || a == 255) return a == 0 ? 0 : p;
    auto up = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    return argb(a, up((p >> 16) & 255), up((p >> 8) & 255), up(p & 255));
}

uint32_t greyed(uint32_t p) {
    const unsigned g = CCGreyOf((p >> 16) & 255, (p >> 8) & 255, p & 255);
    return argb(p >> 24, g, g, g);
}

CCWrap wrapOf(GLuint mode) {
    if (mode == GL_REPEAT) return CCWrap::Repeat;
    if (mode == GL_MIRRORED_REPEAT) return CCWrap::Mirror;
    return CCWrap::Clamp;
}

// Over is the fallback too: a kind outside the listed ones ends in ordinary alpha blending.
SDL_BlendMode sdlBlend(CCBlendKind kind) {
    switch (kind) {
    case CCBlendKind::Opaque:
        return SDL_BLENDMODE_NONE;
    case CCBlendKind::Add:
        return SDL_BLENDMODE_ADD;
    case CCBlendKind::Multiply:
        return SDL_BLENDMODE_MOD;
    case CCBlendKind::Over:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

// Finds or builds the SDL copy of a picture, with separate entries for its coloured and grey
// forms. Every successful call stamps the entry with the current frame, which is what idle
// dropping goes by. The pointer leads into m_textures; a std::map doesn't move its entries, so it
// holds until that entry is erased. Null means the picture can't be drawn now; after a failed
// creation the texture stays null, so the next call tries again.
CCSDLRenderer::Cached* CCSDLRenderer::textureFor(const CCTextureDraw& draw, bool grey) {
    CCTexture2D* texture = draw.texture;
    const int w = static_cast<int>(texture->getPixelsWide()), h = static_cast<int>(texture->getPixelsHigh());
    const std::vector<unsigned char>& data = texture->getPixels();
    const size_t bytes = texture->bitsPerPixelForFormat() / 8;
    // The conversion loop below trusts this check: it reads w * h * bytes without further tests. A
    // format under eight bits per pixel gives bytes == 0 and is refused.
    if (w <= 0 || h <= 0 || bytes == 0 || data.size() < static_cast<size_t>(w) * h * bytes) return nullptr;
    // Keyed by the texture's name, which is never reused; the pixel size guards a reinitialised texture.
    Cached& cached = m_textures[std::make_pair(texture->getName(), grey)];
    cached.lastFrame = m_frame;
    const std::string signature = std::to_string(w) + "x" + std::to_string(h);
    if (cached.texture && cached.signature == signature) return &cached;
    cached.release();
    cached.signature = signature;
    cached.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!cached.texture) return nullptr;
    cached.opaque = true;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const CCTexture2DPixelFormat format = texture->getPixelFormat();
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixelAt(&data[i * bytes], format);
        // Comes before greying, so that the grey is worked out from the true colour and not from
        // one darkened by its alpha.
        if (premultiplied) p = unpremultiplied(p);
        pixels[i] = grey ? greyed(p) : p;
        // A single pixel short of full alpha settles it for the whole picture; isOpaqueRect can
        // still find opaque parts later.
        if ((p >> 24) != 255) cached.opaque = false;
    }
    SDL_UpdateTexture(cached.texture, nullptr, pixels.data(), w * 4);
    // Copies of an opaque picture go faster, faded ones far faster, from a twin without alpha.
    if (cached.opaque) {
        // SDL's RGB888 takes four bytes per pixel and ignores the top one, so the same buffer and
        // row length serve both textures. If this creation fails, solid is null and drawTextured
        // copies from the ordinary texture.
        cached.solid = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (cached.solid) SDL_UpdateTexture(cached.solid, nullptr, pixels.data(), w * 4);
    }
    // SDL keeps one scale mode per texture, so the minifying filter decides for enlarging as well.
    const GLuint filter = texture->getTexParams().minFilter;
    const SDL_ScaleMode scale =
        filter == GL_NEAREST || filter == GL_NEAREST_MIPMAP_NEAREST ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_SetTextureScaleMode(cached.texture, scale);
    if (cached.solid) SDL_SetTextureScaleMode(cached.solid, scale);
    return &cached;
}

// Answers from the source pixels and remembers the result, either way, so a sheet's frame is
// scanned only once while its entry is kept. It works only while drawTextured has m_drawn and
// m_drawnCache set; otherwise it returns false.
bool CCSDLRenderer::isOpaqueRect(int x, int y, int w, int h) {
    if (!m_drawnCache || !m_drawn || w <= 0 || h <= 0) return false;
    auto key = std::make_tuple(x, y, w, h);
    auto found = m_drawnCache->opaqueRects.find(key);
    if (found != m_drawnCache->opaqueRects.end()) return found->second;
    const int tw = static_cast<int>(m_drawn->getPixelsWide()), th = static_cast<int>(m_drawn->getPixelsHigh());
    const std::vector<unsigned char>& data = m_drawn->getPixels();
    const size_t bytes = m_drawn->bitsPerPixelForFormat() / 8;
    const CCTexture2DPixelFormat format = m_drawn->getPixelFormat();
    // Checked before the scan so that the loops never index outside the data; a rectangle that
    // sticks out of the picture is remembered as not opaque.
    bool opaque = x >= 0 && y >= 0 && x + w <= tw && y + h <= th && bytes > 0 &&
                  data.size() >= static_cast<size_t>(tw) * th * bytes;
    for (int row = y; opaque && row < y + h; ++row) {
        for (int col = x; opaque && col < x + w; ++col) {
            // Raw alpha is enough here, since neither unpremultiplying nor greying changes it. The
            // first pixel that isn't opaque ends both loops.
            opaque = (pixelAt(&data[(static_cast<size_t>(row) * tw + col) * bytes], format) >> 24) == 255;
        }
    }
    m_drawnCache->opaqueRects[key] = opaque;
    return opaque;
}

// Takes the timer's vertices through convert, which applies the transform and colour rules of
// drawTextured, and draws them at once without drawQuads. The indices count from 0, so m_triangles
// and m_triangleIndices must be empty on entry.
template <class Convert>
void CCSDLRenderer::drawProgress(CCProgressTimer* timer, SDL_Texture* texture, int mode, Convert convert) {
    const std::vector<ccV2F_C4B_T2F>& data = timer->getVertexData();
    for (const ccV2F_C4B_T2F& d : data) {
        const CCRenderVertex v = convert(d);
        SDL_Vertex out;
        out.position = SDL_FPoint{v.x, v.y};
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        // Coordinates are held inside the picture, so the wrap modes play no part for timers,
        // unlike for quads.
        out.tex_coord = SDL_FPoint{std::min(1.0f, std::max(0.0f, v.u)), std::min(1.0f, std::max(0.0f, v.v))};
        m_triangles.push_back(out);
    }
    const int n = static_cast<int>(data.size());
    if (timer->getVertexMode() == GL_TRIANGLE_FAN) {
        // Every triangle shares the first vertex: five vertices give 0 1 2, 0 2 3 and 0 3 4.
        for (int i = 1; i + 1 < n; ++i) m_triangleIndices.insert(m_triangleIndices.end(), {0, i, i + 1});
    } else {
        // A reversed bar is two strips of four side by side, never joined.
        const int strip = timer->getType() == kCCProgressTimerTypeBar && n == 8 ? 4 : n;
        // Eight vertices of a bar give 0 1 2, 1 2 3, then 4 5 6, 5 6 7. n must not be 0, or the
        // step would be 0 and the loop would not end; drawTextured turns away timers that report
        // fewer than three vertices.
        for (int first = 0; first + strip <= n; first += strip) {
            for (int i = first; i + 2 < first + strip; ++i) {
                m_triangleIndices.insert(m_triangleIndices.end(), {i, i + 1, i + 2});
            }
        }
    }
    // SDL takes the blend mode of geometry from its texture, or from the renderer's draw state
    // when there is none.
    if (texture) {
        SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(mode));
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, static_cast<SDL_BlendMode>(mode));
    }
    m_triangleTexture = texture;
    flushTriangles();
}

// Needs command.textured to be set. Quads are gathered in m_vertices and go out through drawQuads,
// while a timer leaves early through drawProgress.
void CCSDLRenderer::drawTextured(const CCDrawCommand& command) {
    const CCTextureDraw& draw = *command.textured;
    // A progress timer hands over its own triangles (a fan, or strips) instead of quads.
    CCProgressTimer* timer = draw.quads ? nullptr : dynamic_cast<CCProgressTimer*>(command.node);
    if (timer ? timer->getVertexDataCount() < 3 : (!draw.quads || draw.quadCount == 0)) return;
    const bool grey = draw.program && CCIsGreyFragmentShader(draw.program->getFragmentShaderSource());
    Cached* cached = draw.texture ? textureFor(draw, grey) : nullptr;
    // A picture that can't be prepared skips the node, whereas a node with no texture goes on and
    // is filled with its vertex colours.
    if (draw.texture && !cached) return;
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    const bool premultiplied = draw.texture && draw.texture->hasPremultipliedAlpha();
    const CCWrap wrapS = draw.texture ? wrapOf(draw.texture->getTexParams().wrapS) : CCWrap::Clamp;
    const CCWrap wrapT = draw.texture ? wrapOf(draw.texture->getTexParams().wrapT) : CCWrap::Clamp;

    // The grey program ignores the vertex colour; a premultiplied picture's colour is scaled by
    // its opacity, which the straight-alpha texture must not see twice.
    auto colorOf = [&](const ccColor4B& c) -> ccColor4B {
        if (grey) return ccColor4B{255, 255, 255, 255};
        if (!premultiplied || c.a == 0 || c.a == 255) return c;
        // Colour 64 at opacity 128 becomes 64 * 255 / 128 = 127. The cap keeps a colour brighter
        // than its opacity from wrapping round in a byte.
        auto up = [&](GLubyte v) { return static_cast<GLubyte>(std::min(255, v * 255 / c.a)); };
        return ccColor4B{up(c.r), up(c.g), up(c.b), c.a};
    };
    const CCAffineTransform& t = command.transform;
    auto vertex = [&](const ccV3F_C4B_T2F& v) {
        return corner(t, v.vertices.x, v.vertices.y, v.texCoords.u, v.texCoords.v, colorOf(v.colors));
    };
    SDL_BlendMode mode = sdlBlend(CCBlendKindFor(draw.blend));
    if (timer) {
        drawProgress(timer, texture, mode, [&](const ccV2F_C4B_T2F& v) {
            return corner(t, v.vertices.x, v.vertices.y, v.texCoords.u, v.texCoords.v, colorOf(v.colors));
        });
        return;
    }
    for (unsigned int i = 0; i < draw.quadCount; ++i) {
        const ccV3F_C4B_T2F_Quad& q = draw.quads[i];
        // The corner order bl, br, tl, tr is the one drawQuads expects in m_vertices.
        CCQuadTiler::tile(vertex(q.bl), vertex(q.br), vertex(q.tl), vertex(q.tr), wrapS, wrapT, m_vertices, m_indices);
    }
    // Over an opaque picture at full opacity, blending changes nothing: copy instead.
    if (mode == SDL_BLENDMODE_BLEND && (!cached || cached->opaque)) {
        bool solid = true;
        // One corner at alpha 254 keeps blending on for all the quads of this call, since they
        // share one mode.
        for (const CCRenderVertex& v : m_vertices) solid = solid && v.a == 255;
        if (solid) mode = SDL_BLENDMODE_NONE;
    }
    // Set just around drawQuads so that isOpaqueRect looks at this picture; cleared afterwards so
    // that later fills and labels don't consult it.
    m_drawnCache = cached;
    m_drawn = draw.texture;
    drawQuads(texture, cached && cached->solid ? cached->solid : texture, mode);
    m_drawnCache = nullptr;
    m_drawn = nullptr;
}

NS_CC_END
