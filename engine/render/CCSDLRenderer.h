#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/CCQuadTiler.h"
#include "engine/view/CCRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

NS_CC_BEGIN

class CCLabelRasterizer;
class CCLabelTTF;
class CCLayerColor;
class CCProgressTimer;
class CCTexture2D;

// The renderer that really draws, on SDL2: every drawn node becomes textured or filled triangles
// with its full world transform (GL points, origin bottom left, turned into pixels, origin top
// left). Sprites, atlases and progress timers draw the quads they hand over, colour layers fill
// their rectangle, labels are drawn with SDL2_ttf; the scissor rectangle clips.
//
// Offscreen it is SDL's software renderer on a memory surface, with no display needed; over a
// window it draws through the window's renderer. Either way the current frame can be saved as a
// PNG between endFrame and present.
class CCSDLRenderer : public CCRenderer {
public:
    // A software renderer on a surface of this size (the view's). Null when SDL can't make one.
    static std::unique_ptr<CCSDLRenderer> createOffscreen(int width, int height);
    // Draws through a window's renderer (not owned) of this logical size.
    static std::unique_ptr<CCSDLRenderer> createForRenderer(SDL_Renderer* renderer, int width, int height);
    ~CCSDLRenderer() override;
    CCSDLRenderer(const CCSDLRenderer&) = delete;
    CCSDLRenderer& operator=(const CCSDLRenderer&) = delete;

    void beginFrame() override;
    void drawNode(const CCDrawCommand& command) override;
    void endFrame() override;
    // Shows the frame in the window (nothing offscreen).
    void present();
    // Draws one frame of the tree under root (the running scene) without stepping time: this
    // renderer stands in for the view's while the tree is visited.
    void drawTree(CCNode* root);

    // The current frame: 0xAARRGGBB pixels, rows top to bottom, width() apart. False on failure.
    bool readFrame(std::vector<uint32_t>& pixels);
    // Copies the current frame and hands it to CCFrameWriter, which encodes and writes it as an RGB
    // PNG on its own thread; CCFrameWriter::shared().flush() waits for the file. False when the
    // frame could not be read.
    bool saveFrame(const char* path);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isOffscreen() const { return m_surface != nullptr; }
    // What a frame starts from (opaque black until set).
    void setClearColor(uint8_t r, uint8_t g, uint8_t b) { m_clear = {r, g, b}; }
    // Cached textures (pictures and label texts) that have not been used for this many frames
    // are dropped.
    static const unsigned int kTextureIdleFrames = 120;
    size_t cachedTextureCount() const { return m_textures.size() + m_labels.size(); }

private:
    CCSDLRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);

    struct Cached {
        SDL_Texture* texture = nullptr;
        SDL_Texture* solid = nullptr;  // the same pixels without alpha, for an opaque picture
        void release();
        unsigned int lastFrame = 0;
        std::string signature;
        bool opaque = false;  // every pixel fully opaque
        // Rectangles of a picture with alpha (a sheet's frames) found opaque or not, by x, y, w, h.
        std::map<std::tuple<int, int, int, int>, bool> opaqueRects;
    };

    bool applyScissor(const CCDrawCommand& command);
    void drawColorLayer(const CCDrawCommand& command, CCLayerColor* layer);
    void drawLabel(const CCDrawCommand& command, CCLabelTTF* label);
    void drawTextured(const CCDrawCommand& command);
    template <class Convert>
    void drawProgress(CCProgressTimer* timer, SDL_Texture* texture, int mode, Convert convert);
    Cached* textureFor(const CCTextureDraw& draw, bool grey);
    CCRenderVertex corner(const CCAffineTransform& t, float x, float y, float u, float v, const ccColor4B& c) const;
    // Draws the quads gathered in m_vertices (four corners each: bl, br, tl, tr) and clears them.
    // Upright quads that show whole texels become plain copies or fills, the fast paths of
    // the 2D renderer; the others become triangles.
    // Copies are taken from copySource (the same picture, maybe in a faster format).
    void drawQuads(SDL_Texture* texture, SDL_Texture* copySource, int mode);  // an SDL_BlendMode
    // False (nothing drawn) unless the quad can be copied; pending triangles go first. exact, when
    // set, is the picture with alpha that texture (its opaque twin) stands for.
    bool copyUpright(SDL_Texture* texture, SDL_Texture* exact, int mode, int textureW, int textureH,
                     const CCRenderVertex* c);
    void flushTriangles();
    // True when every pixel of this rectangle of the picture being drawn (m_drawn) is opaque.
    bool isOpaqueRect(int x, int y, int w, int h);
    void dropIdleTextures();

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // offscreen only; the renderer is ours then
    int m_width;
    int m_height;
    struct Rgb {
        uint8_t r, g, b;
    } m_clear = {0, 0, 0};
    unsigned int m_frame = 0;
    bool m_clipOn = false;
    int m_clip[4] = {0, 0, 0, 0};
    std::unique_ptr<CCLabelRasterizer> m_rasterizer;
    std::map<std::pair<unsigned int, bool>, Cached> m_textures;  // by texture name, grey or not
    std::map<unsigned int, Cached> m_labels;                     // by label id
    std::vector<CCRenderVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<SDL_Vertex> m_triangles;
    std::vector<int> m_triangleIndices;
    SDL_Texture* m_triangleTexture = nullptr;  // what the pending triangles sample
    // The picture whose quads drawQuads is drawing (null for fills and labels).
    Cached* m_drawnCache = nullptr;
    CCTexture2D* m_drawn = nullptr;
};

NS_CC_END
