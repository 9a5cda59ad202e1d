/*
 * Turns a label into a surface of white text whose alpha is the glyphs' coverage. render walks the
 * label's lines, splits each into runs of characters that share a font file and lets drawRun merge
 * each run into the target. Opened fonts stay in m_fonts until the destructor, keyed by file and
 * rounded size. signature builds a text key from the label, by which a caller can tell whether an
 * earlier picture still fits.
 */
#include "engine/render/CCLabelRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/label/CCLabelTTF.h"
#include "engine/text/CCTextMeasurer.h"
#include "engine/text/CCUtf8.h"

NS_CC_BEGIN

namespace {
// Font sizes are kept to a quarter point: the size is given in quarter points at 18 dpi.
const int kSizeSteps = 4;
const unsigned int kDpi = 72 / kSizeSteps;
// No texture a phone could make is larger; a box beyond it (or not a number) draws nothing.
const float kMaxSide = 8192;
}

CCLabelRasterizer::CCLabelRasterizer() : m_ready(TTF_Init() == 0) {}

CCLabelRasterizer::~CCLabelRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes after them.
    for (auto& kv : m_fonts) {
        if (kv.second) TTF_CloseFont(kv.second);
    }
    if (m_ready) TTF_Quit();
}

TTF_Font* CCLabelRasterizer::font(const std::string& file, float size) {
    // Size 12.3 gives 49.2, so 49 steps, and 49 * 18 / 72 = 12.25 pixels. At least one step is
    // kept, so that a size of zero doesn't ask for an empty font.
    const int steps = std::max(1, static_cast<int>(std::lround(size * kSizeSteps)));
    auto key = std::make_pair(file, steps);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = m_ready ? TTF_OpenFontDPI(file.c_str(), steps, kDpi, kDpi) : nullptr;
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    m_fonts[key] = f;  // a font that fails to open is not retried every frame
    return f;
}

std::string CCLabelRasterizer::signature(CCLabelTTF* label) {
    const CCSize& size = label->getContentSize();
    char head[128];
    snprintf(head, sizeof head, "%g|%g|%g|%d|%d|", label->getFontSize(), size.width, size.height,
             static_cast<int>(label->getHorizontalAlignment()), static_cast<int>(label->getVerticalAlignment()));
    // Name and text are appended as strings because their length has no bound, unlike the numbers
    // in head.
    return std::string(head) + label->getFontName() + '|' + label->getString();
}

// Text is white, so pieces merge by keeping the stronger coverage of each pixel.
void CCLabelRasterizer::drawRun(SDL_Surface* target, const std::string& text, const std::string& file, float size,
                                int x, int top) {
    TTF_Font* f = font(file, size);
    if (!f || text.empty()) return;
    SDL_Surface* run = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!run) return;
    // The loop below reads 32-bit words with alpha on top, so the run is brought into that format
    // first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(run);
    if (!argb) return;
    for (int y = 0; y < argb->h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target->h) continue;
        const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
        for (int i = 0; i < argb->w; ++i) {
            const int tx = x + i;
            if (tx < 0 || tx >= target->w) continue;
            const Uint32 a = std::max(src[i] >> 24, dst[tx] >> 24);
            dst[tx] = (a << 24) | 0x00ffffffu;
        }
    }
    SDL_FreeSurface(argb);
}

SDL_Surface* CCLabelRasterizer::render(CCLabelTTF* label) {
    const CCSize& size = label->getContentSize();
    // Written as one condition that must hold, so that a size that is not a number fails it too.
    if (!(size.width > 0 && size.height > 0 && size.width <= kMaxSide && size.height <= kMaxSide)) return nullptr;
    const int w = static_cast<int>(std::ceil(size.width)), h = static_cast<int>(std::ceil(size.height));
    const std::vector<std::string>& lines = label->getLines();
    if (lines.empty() || !m_ready) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0x00ffffffu);

    CCTextMeasurer* measurer = CCTextMeasurer::sharedMeasurer();
    const char* fontName = label->getFontName();
    const float fontSize = label->getFontSize();
    for (unsigned int i = 0; i < lines.size(); ++i) {
        const CCPoint origin = label->getLineOrigin(i);
        // The line origin counts up from the box's bottom: in a box 40 high, origin 10 and line
        // height 20 give top 40 - 30 = 10.
        const int top = static_cast<int>(std::lround(size.height - (origin.y + label->getLineHeight())));
        float x = origin.x;
        // Runs of characters that come from one font file.
        const std::string& line = lines[i];
        std::string runFile, run;
        for (const CCUtf8Char& c : CCUtf8Decode(line)) {
            std::string file = measurer->fontFileForChar(c.code, fontName);
            if (file != runFile && !run.empty()) {
                drawRun(target, run, runFile, fontSize, static_cast<int>(std::lround(x)), top);
                // The measurer's width moves x on, not the drawn surface's, and x stays unrounded
                // so that rounding doesn't add up over runs.
                x += measurer->lineWidth(run, fontName, fontSize);
                run.clear();
            }
            runFile = file;
            run.append(line, c.offset, c.length);
        }
        // The last run has no change of file after it to draw it; for an empty line drawRun
        // returns at once.
        drawRun(target, run, runFile, fontSize, static_cast<int>(std::lround(x)), top);
    }
    return target;
}

NS_CC_END
