#pragma once
#include <string>
#include <vector>

#include "engine/base/CCProtocols.h"
#include "engine/nodes/CCNodeRGBA.h"

NS_CC_BEGIN

// A text label measured with the FreeType measurer on the real fonts.
//
// Without dimensions the label is as wide as its widest line (lines end at newlines) and as high
// as its lines; with dimensions (w, 0) it wraps to w, is w wide and as high as its wrapped lines;
// with both set its size is the dimensions. Anchored at its centre, like a sprite. draw hands it to
// the view's renderer, which reads the lines and their places from the label.
class CCLabelTTF : public CCNodeRGBA, public CCLabelProtocol {
public:
    CCLabelTTF();
    ~CCLabelTTF() override;

    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    bool init() override;
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    // Null is taken as the empty text.
    void setString(const char* string) override;
    const char* getString() override { return m_string.c_str(); }

    const char* getFontName() const { return m_fontName.c_str(); }
    void setFontName(const char* fontName);
    float getFontSize() const { return m_fFontSize; }
    void setFontSize(float fontSize);
    const CCSize& getDimensions() const { return m_tDimensions; }
    void setDimensions(const CCSize& dimensions);
    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment alignment);

    // For renderers: the lines as laid out (wrapped when the width is set), their widths, the
    // distance between baselines, and where each line's box (left, bottom) sits in node space
    // after the alignments.
    const std::vector<std::string>& getLines() const { return m_lines; }
    const std::vector<float>& getLineWidths() const { return m_lineWidths; }
    float getLineHeight() const { return m_fLineHeight; }
    CCPoint getLineOrigin(unsigned int index) const;

private:
    // Lays the text out again and sets the content size.
    void updateLayout();

    std::string m_string;
    std::string m_fontName;
    float m_fFontSize;
    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment;
    CCVerticalTextAlignment m_vAlignment;

    std::vector<std::string> m_lines;
    std::vector<float> m_lineWidths;
    float m_fLineHeight;
};

NS_CC_END
