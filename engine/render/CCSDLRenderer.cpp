/*
 * Draws node commands with SDL's 2D renderer, either into a surface of its own or through a
 * renderer the caller supplies. A frame runs from beginFrame over drawNode calls to endFrame;
 * drawTree does all three for a node tree by installing itself as the view's renderer for the
 * visit. Labels and colour layers put quads into m_vertices through CCQuadTiler, and drawQuads
 * turns them into rectangle copies where copyUpright can, else into triangles. Label pictures are
 * cached as textures, stamped with the frame that last used them and dropped after a time unused.
 */
#include "engine/render/CCSDLRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/label/CCLabelTTF.h"
#include "engine/nodes/CCLayer.h"
#include "engine/nodes/CCNode.h"
#include "engine/render/CCLabelRasterizer.h"
#include "engine/render/CCFrameWriter.h"
#include "engine/view/CCEGLView.h"

NS_CC_BEGIN

std::unique_ptr<CCSDLRenderer> CCSDLRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<CCSDLRenderer>(new CCSDLRenderer(renderer, surface, width, height));
}

std::unique_ptr<CCSDLRenderer> CCSDLRenderer::createForRenderer(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    // SDL scales this logical size to the real output, so node coordinates keep their meaning in a
    // window of another size.
    SDL_RenderSetLogicalSize(renderer, width, height);
    // The null surface marks the renderer as the caller's: the destructor leaves it alive, and
    // present shows its frames.
    return std::unique_ptr<CCSDLRenderer>(new CCSDLRenderer(renderer, nullptr, width, height));
}

CCSDLRenderer::CCSDLRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height)
    : m_renderer(renderer), m_surface(surface), m_width(width), m_height(height),
      m_rasterizer(new CCLabelRasterizer()) {}

void CCSDLRenderer::Cached::release() {
    if (texture) SDL_DestroyTexture(texture);
    if (solid) SDL_DestroyTexture(solid);
    texture = solid = nullptr;
    opaqueRects.clear();
}

CCSDLRenderer::~CCSDLRenderer() {
    // Textures go before the renderer they were made with; a caller's renderer lives on and would
    // otherwise keep them.
    for (auto& kv : m_textures) kv.second.release();
    for (auto& kv : m_labels) kv.second.release();
    m_rasterizer.reset();
    if (m_surface) {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
}

// ---- frame

void CCSDLRenderer::beginFrame() {
    ++m_frame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // m_clipOn has to mirror SDL's clip state, since applyScissor skips the SDL call when it
    // believes nothing changed.
    m_clipOn = false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, 255);
    SDL_RenderClear(m_renderer);
}

void CCSDLRenderer::drawNode(const CCDrawCommand& command) {
    if (!command.node || !applyScissor(command)) return;
    // The texture decides before the node's type; an untextured node that is neither a label nor a
    // colour layer draws nothing.
    if (command.textured) {
        drawTextured(command);
    } else if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(command.node)) {
        drawLabel(command, label);
    } else if (CCLayerColor* layer = dynamic_cast<CCLayerColor*>(command.node)) {
        drawColorLayer(command, layer);
    }
}

void CCSDLRenderer::endFrame() {
    SDL_RenderFlush(m_renderer);
    // Sweeping on frames 30, 60, 90 and so on spares the walk in between; an idle texture may
    // outlive its limit by up to 29 frames.
    if (m_frame % 30 == 0) dropIdleTextures();
}

void CCSDLRenderer::present() {
    if (!m_surface) SDL_RenderPresent(m_renderer);
}

void CCSDLRenderer::drawTree(CCNode* root) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCRenderer* previous = view->getRenderer();
    view->setRenderer(this);
    beginFrame();
    if (root) {
        // Held for the visit, so that code run by it can't destroy the root by letting go of the
        // last reference.
        root->retain();
        root->visit();
        root->release();
    }
    endFrame();
    view->setRenderer(previous);
}

void CCSDLRenderer::dropIdleTextures() {
    auto drop = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (m_frame - it->second.lastFrame > kTextureIdleFrames) {
                it->second.release();
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(m_textures);
    drop(m_labels);
}

// False when the scissor rectangle leaves nothing to draw.
bool CCSDLRenderer::applyScissor(const CCDrawCommand& command) {
    if (!command.scissorEnabled) {
        if (m_clipOn) SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipOn = false;
        return true;
    }
    const CCRect& r = command.scissorRect;
    // GL rectangle (origin bottom left) to pixels (origin top left), whole pixels inside it.
    const int left = static_cast<int>(std::lround(r.origin.x));
    // Edges are rounded, not sizes: origin 10.4 and width 20.4 give 10 and 31, and a rectangle
    // starting at 30.8 begins on 31 too.
    const int right = static_cast<int>(std::lround(r.origin.x + r.size.width));
    const int top = static_cast<int>(std::lround(m_height - (r.origin.y + r.size.height)));
    const int bottom = static_cast<int>(std::lround(m_height - r.origin.y));
    // The clip stays as it was here, and so does m_clip, so the two still agree for the next
    // command.
    if (right <= left || bottom <= top) return false;
    const int clip[4] = {left, top, right - left, bottom - top};
    if (!m_clipOn || clip[0] != m_clip[0] || clip[1] != m_clip[1] || clip[2] != m_clip[2] || clip[3] != m_clip[3]) {
        SDL_Rect rect{clip[0], clip[1], clip[2], clip[3]};
        SDL_RenderSetClipRect(m_renderer, &rect);
        for (int i = 0; i < 4; ++i) m_clip[i] = clip[i];
        m_clipOn = true;
    }
    return true;
}

// ---- geometry

CCRenderVertex CCSDLRenderer::corner(const CCAffineTransform& t, float x, float y, float u, float v,
                                     const ccColor4B& c) const {
    CCRenderVertex p;
    p.x = t.a * x + t.c * y + t.tx;
    // Node space counts y upwards, the screen downwards: at height 320 a point at y 20 lands on
    // 300.
    p.y = static_cast<float>(m_height) - (t.b * x + t.d * y + t.ty);
    p.u = u;
    p.v = v;
    p.r = c.r;
    p.g = c.g;
    p.b = c.b;
    p.a = c.a;
    return p;
}

void CCSDLRenderer::flushTriangles() {
    if (m_triangleIndices.empty()) return;
    SDL_Texture* texture = m_triangleTexture;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the colour
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(m_renderer, texture, m_triangles.data(), static_cast<int>(m_triangles.size()),
                       m_triangleIndices.data(), static_cast<int>(m_triangleIndices.size()));
    m_triangles.clear();
    m_triangleIndices.clear();
}

namespace {
const float kPixelEpsilon = 0.01f;
// Finer than the pixel tolerance because the unit is a whole texture: on a side of 1024 it is
// about 0.01 texel.
const float kTexEpsilon = 1e-5f;

bool same(float a, float b, float epsilon) { return std::fabs(a - b) < epsilon; }

bool sameColor(const CCRenderVertex& a, const CCRenderVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texture coordinate times the texture's side, when it lands on a whole texel.
bool wholeTexel(float coord, int side, int* texel) {
    const float f = coord * static_cast<float>(side);
    const float r = std::round(f);
    // 0.25 on a side of 512 is texel 128; 0.3 gives 153.6 and is refused.
    if (std::fabs(f - r) > 0.01f) return false;
    *texel = static_cast<int>(r);
    return true;
}

// Pixel centres are covered by what spans them, so an edge at x covers from floor(x + 0.5) on.
float snapped(float f) { return std::floor(f + 0.5f); }

// Moves the corners of a quad whose edges run along the pixel axes (upright or turned a quarter)
// onto the pixel grid. The 2D renderer rounds each rectangle's position and size on its own, so
// two quads meeting at a fractional pixel could leave a column between them; snapped by the one
// rule here, a shared edge lands on the same pixel line for both. Slanted quads are left as they
// are: their triangles share the edge's very vertices and are rasterised without gaps.
void snapAxisAligned(CCRenderVertex* c) {
    CCRenderVertex &bl = c[0], &br = c[1], &tl = c[2], &tr = c[3];
    const float e = kPixelEpsilon;
    if (same(bl.x, tl.x, e) && same(br.x, tr.x, e) && same(bl.y, br.y, e) && same(tl.y, tr.y, e)) {
        // Both corners of an edge take one corner's value, so a tiny difference can't round them
        // apart. An edge at 10.5 goes to 11 for the quad that ends there and for the one that
        // begins there.
        bl.x = tl.x = snapped(bl.x);
        br.x = tr.x = snapped(br.x);
        bl.y = br.y = snapped(bl.y);
        tl.y = tr.y = snapped(tl.y);
    } else if (same(bl.x, br.x, e) && same(tl.x, tr.x, e) && same(bl.y, tl.y, e) && same(br.y, tr.y, e)) {
        // Turned a quarter, the quad's bottom edge stands upright on screen, so bl and br share x
        // while bl and tl share y.
        bl.x = br.x = snapped(bl.x);
        tl.x = tr.x = snapped(tl.x);
        bl.y = tl.y = snapped(bl.y);
        br.y = tr.y = snapped(br.y);
    }
}
}  // namespace

// Draws one quad as a rectangle if it can. True means the quad is dealt with, false that the
// caller must make triangles of it. A null texture means a plain fill; exact is the original
// picture when texture is its twin without alpha, else null.
bool CCSDLRenderer::copyUpright(SDL_Texture* texture, SDL_Texture* exact, int mode, int textureW, int textureH,
                                const CCRenderVertex* c) {
    const CCRenderVertex &bl = c[0], &br = c[1], &tl = c[2], &tr = c[3];
    if (!same(bl.x, tl.x, kPixelEpsilon) || !same(br.x, tr.x, kPixelEpsilon) || !same(bl.y, br.y, kPixelEpsilon) ||
        !same(tl.y, tr.y, kPixelEpsilon)) {
        return false;
    }
    // A copy has a single colour for the whole rectangle, so corners of different colours need
    // triangles.
    if (!sameColor(bl, br) || !sameColor(bl, tl) || !sameColor(bl, tr)) return false;
    const SDL_FRect dst{std::min(bl.x, br.x), std::min(bl.y, tl.y), std::fabs(br.x - bl.x), std::fabs(bl.y - tl.y)};
    if (dst.w < kPixelEpsilon || dst.h < kPixelEpsilon) return true;  // nothing to draw
    if (!texture) {
        flushTriangles();
        SDL_SetRenderDrawColor(m_renderer, bl.r, bl.g, bl.b, bl.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return true;
    }
    // u must follow x only and v follow y only.
    if (!same(bl.u, tl.u, kTexEpsilon) || !same(br.u, tr.u, kTexEpsilon) || !same(bl.v, br.v, kTexEpsilon) ||
        !same(tl.v, tr.v, kTexEpsilon)) {
        return false;
    }
    int u0, u1, v0, v1;
    // SDL takes the source as whole texels: u from 0.25 to 0.75 on a side of 64 gives 16 to 48, so
    // 32 wide.
    if (!wholeTexel(std::min(bl.u, br.u), textureW, &u0) || !wholeTexel(std::max(bl.u, br.u), textureW, &u1) ||
        !wholeTexel(std::min(bl.v, tl.v), textureH, &v0) || !wholeTexel(std::max(bl.v, tl.v), textureH, &v1) ||
        u1 <= u0 || v1 <= v0) {
        return false;
    }
    const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
    // Copies are queued in order with the triangles, so what came before goes first.
    flushTriangles();
    int flip = SDL_FLIP_NONE;
    // The rectangles above have dropped the direction, so mirroring comes back as a flip: when x
    // and u run opposite ways across the quad, or y and v do.
    if ((br.x > bl.x) != (br.u > bl.u)) flip |= SDL_FLIP_HORIZONTAL;
    if ((tl.y < bl.y) != (tl.v < bl.v)) flip |= SDL_FLIP_VERTICAL;
    // A plain copy of the opaque picture at its own size is a row copy from the picture itself,
    // in the frame's format; the twin without alpha needs a conversion of every pixel and gives
    // the same pixels (alpha 255).
    if (exact && flip == SDL_FLIP_NONE && mode == SDL_BLENDMODE_NONE && bl.r == 255 && bl.g == 255 && bl.b == 255 &&
        bl.a == 255 && src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h) &&
        dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && dst.w == std::floor(dst.w) &&
        dst.h == std::floor(dst.h)) {
        texture = exact;
    }
    // A sheet has alpha around its frames; a frame that is opaque throughout, copied at its size
    // at full colour, gives the same pixels copied as blended, and a row copy is far cheaper.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    bool unblended = false;
    if (!exact && flip == SDL_FLIP_NONE && mode == SDL_BLENDMODE_BLEND && bl.r == 255 && bl.g == 255 &&
        bl.b == 255 && bl.a == 255 && src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h) &&
        dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && dst.w == std::floor(dst.w) &&
        dst.h == std::floor(dst.h) && isOpaqueRect(src.x, src.y, src.w, src.h) &&
        SDL_GetTextureBlendMode(texture, &blend) == 0 && blend == SDL_BLENDMODE_BLEND) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        unblended = true;
    }
    // Colour and alpha modulation stay on a texture between draws, so each copy sets both anew.
    SDL_SetTextureColorMod(texture, bl.r, bl.g, bl.b);
    SDL_SetTextureAlphaMod(texture, bl.a);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(m_renderer, texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(m_renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // Later quads of the same call rely on the mode drawQuads set once before its loop.
    if (unblended) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Draws the quads waiting in m_vertices, four corners each in the order bl, br, tl, tr, and
// empties the list. Rectangle copies read copySource, triangles read texture.
void CCSDLRenderer::drawQuads(SDL_Texture* texture, SDL_Texture* copySource, int blendMode) {
    const SDL_BlendMode mode = static_cast<SDL_BlendMode>(blendMode);
    int tw = 0, th = 0;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
        if (copySource != texture) SDL_SetTextureBlendMode(copySource, mode);
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    // Set before the loop, because copyUpright may flush triangles of earlier quads in the middle
    // of it.
    m_triangleTexture = texture;
    for (size_t q = 0; q + 3 < m_vertices.size(); q += 4) {
        CCRenderVertex* c = &m_vertices[q];
        snapAxisAligned(c);
        if (copyUpright(texture ? copySource : nullptr, copySource != texture ? texture : nullptr, mode, tw, th, c)) {
            continue;
        }
        // base counts just the quads that became triangles; the tiler's m_indices would count the
        // copied ones too.
        const int base = static_cast<int>(m_triangles.size());
        for (int i = 0; i < 4; ++i) {
            SDL_Vertex v;
            v.position = SDL_FPoint{c[i].x, c[i].y};
            v.color = SDL_Color{c[i].r, c[i].g, c[i].b, c[i].a};
            v.tex_coord = SDL_FPoint{c[i].u, c[i].v};
            m_triangles.push_back(v);
        }
        const int quad[6] = {0, 1, 2, 2, 1, 3};
        for (int i : quad) m_triangleIndices.push_back(base + i);
    }
    flushTriangles();
    m_vertices.clear();
    m_indices.clear();
}

void CCSDLRenderer::drawColorLayer(const CCDrawCommand& command, CCLayerColor* layer) {
    if (command.opacity == 0) return;
    const CCSize& size = layer->getContentSize();
    const ccColor4B c = {command.color.r, command.color.g, command.color.b, command.opacity};
    const CCAffineTransform& t = command.transform;
    CCQuadTiler::tile(corner(t, 0, 0, 0, 0, c), corner(t, size.width, 0, 0, 0, c), corner(t, 0, size.height, 0, 0, c),
                      corner(t, size.width, size.height, 0, 0, c), CCWrap::Clamp, CCWrap::Clamp, m_vertices,
                      m_indices);
    // At full opacity blending would give the layer's own colour anyway, so the target need not be
    // read.
    drawQuads(nullptr, nullptr, command.opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void CCSDLRenderer::drawLabel(const CCDrawCommand& command, CCLabelTTF* label) {
    if (command.opacity == 0) return;
    const unsigned int id = label->m_uID;
    std::string signature = CCLabelRasterizer::signature(label);
    // A label seen for the first time gets an empty entry here; with no texture in it, the test
    // below renders the text.
    Cached& cached = m_labels[id];
    cached.lastFrame = m_frame;
    if (!cached.texture || cached.signature != signature) {
        // Released before rendering, so that a label with nothing to draw doesn't go on showing
        // its old text.
        cached.release();
        cached.signature = std::move(signature);
        if (SDL_Surface* text = m_rasterizer->render(label)) {
            cached.texture = SDL_CreateTextureFromSurface(m_renderer, text);
            SDL_FreeSurface(text);
        }
    }
    if (!cached.texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(cached.texture, nullptr, nullptr, &w, &h);
    // The text's pixels hang from the top of the label's box.
    const float top = label->getContentSize().height, bottom = top - static_cast<float>(h);
    // The picture's size counts, not the box's: a box 20.4 high has 21 rows, so bottom is 20.4 -
    // 21 = -0.6 and a texel stays one unit.
    const float right = static_cast<float>(w);
    const ccColor4B c = {command.color.r, command.color.g, command.color.b, command.opacity};
    const CCAffineTransform& t = command.transform;
    // Rows run from the top, so the bottom corners take v = 1 and the top ones v = 0.
    CCQuadTiler::tile(corner(t, 0, bottom, 0, 1, c), corner(t, right, bottom, 1, 1, c), corner(t, 0, top, 0, 0, c),
                      corner(t, right, top, 1, 0, c), CCWrap::Clamp, CCWrap::Clamp, m_vertices, m_indices);
    drawQuads(cached.texture, cached.texture, SDL_BLENDMODE_BLEND);
}

// ---- reading the frame

bool CCSDLRenderer::readFrame(std::vector<uint32_t>& pixels) {
    SDL_RenderFlush(m_renderer);
    pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    if (m_surface) {
        if (SDL_MUSTLOCK(m_surface)) SDL_LockSurface(m_surface);
        for (int y = 0; y < m_height; ++y) {
            const Uint8* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
            // Row by row, because the surface's pitch may be wider than the pixels of a row.
            SDL_memcpy(&pixels[static_cast<size_t>(y) * m_width], row, static_cast<size_t>(m_width) * 4);
        }
        if (SDL_MUSTLOCK(m_surface)) SDL_UnlockSurface(m_surface);
        return true;
    }
    // SDL reads the window's pixels, not the logical ones: a resized window would overrun the buffer.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &outW, &outH) != 0 || outW != m_width || outH != m_height) {
        return false;
    }
    return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), m_width * 4) == 0;
}

bool CCSDLRenderer::saveFrame(const char* path) {
    if (!path) return false;
    std::vector<uint32_t> pixels;
    if (!readFrame(pixels)) return false;
    // True only says the frame was read and queued; a failed write shows in CCFrameWriter::flush.
    CCFrameWriter::shared().enqueue(path, std::move(pixels), m_width, m_height);
    return true;
}

NS_CC_END
