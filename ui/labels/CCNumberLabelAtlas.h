#pragma once
#include "engine/cocos2d.h"

// An atlas label for numbers: the map starts at '0' and holds four extra glyphs after the digits
// (',' 10, '+' 11, '-' 12, '*' 13). Glyphs are placed a fixed advance apart instead of their
// width, so they may overlap; the content width is characters x advance, whatever text it shows.
// Other characters are not in the map and draw nothing.
class CCNumberLabelAtlas : public cocos2d::CCLabelAtlas {
public:
    // Null when the char map can't be loaded or a size is not positive.
    static CCNumberLabelAtlas* create(const char* text, const char* charMapFile, int itemWidth, int itemHeight,
                                      int advance);

    CCNumberLabelAtlas();

    // The base sets the width from the glyph width; this keeps it at the advance, so a label
    // centred once stays centred when its number changes.
    void setString(const char* label) override;
    void updateAtlasValues() override;

    int GetAdvance() const { return m_nAdvance; }
    // The glyph of a character of the text.
    static unsigned int GlyphIndex(char c);

private:
    int m_nAdvance;
};
