#pragma once
#include <string>

#include "engine/base/CCProtocols.h"
#include "engine/misc/CCAtlasNode.h"

NS_CC_BEGIN

// A text drawn from a char map: one quad per character, the character's glyph at index
// (character - first character of the map), counted along the map's rows. The content size is
// (characters x item width, item height).
class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    // Null when the char map can't be loaded.
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);

    CCLabelAtlas();
    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);

    void setString(const char* label) override;
    const char* getString() override { return m_sString.c_str(); }
    unsigned int getMapStartChar() const { return m_uMapStartChar; }

    void updateAtlasValues() override;

protected:
    // The quad of a glyph of the map placed at x (points), in the label's colour. A glyph beyond
    // the map gets an empty quad.
    ccV3F_C4B_T2F_Quad glyphQuad(unsigned int glyph, float x) const;

    std::string m_sString;
    unsigned int m_uMapStartChar;
};

NS_CC_END
