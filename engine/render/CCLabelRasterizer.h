#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/base/ccMacros.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

NS_CC_BEGIN

class CCLabelTTF;

// Draws a label's text with SDL2_ttf, on the font files and at the size the label was measured
// with, where the label laid its lines out. Characters the named font lacks are drawn from the
// font the measurer took them from, so that what is drawn matches what was measured.
class CCLabelRasterizer {
public:
    CCLabelRasterizer();
    ~CCLabelRasterizer();
    CCLabelRasterizer(const CCLabelRasterizer&) = delete;
    CCLabelRasterizer& operator=(const CCLabelRasterizer&) = delete;

    // White text with alpha on a transparent surface of the label's content size (rounded up),
    // rows top to bottom; the caller frees it. Null for an empty label or when no font opens.
    SDL_Surface* render(CCLabelTTF* label);

    // A signature of everything that changes what render draws for this label.
    static std::string signature(CCLabelTTF* label);

private:
    TTF_Font* font(const std::string& file, float size);
    void drawRun(SDL_Surface* target, const std::string& text, const std::string& file, float size, int x, int top);

    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    bool m_ready;
};

NS_CC_END
