/*
 * Derives a label's lines, line widths, line height and content size from its string, font, font
 * size and dimensions. The setters for these inputs skip equal values and otherwise run
 * updateLayout, which rebuilds all the results. Alignment stays out of that: getLineOrigin applies
 * it on each call to the stored widths and the content size. The factories and shorter init forms
 * all end in the full initWithString.
 */
#include "engine/label/CCLabelTTF.h"

#include <algorithm>

#include "engine/text/CCTextMeasurer.h"

NS_CC_BEGIN

CCLabelTTF::CCLabelTTF()
    : m_fFontSize(0),
      m_tDimensions(CCSizeZero),
      m_hAlignment(kCCTextAlignmentCenter),
      m_vAlignment(kCCVerticalTextAlignmentTop),
      m_fLineHeight(0) {}

CCLabelTTF::~CCLabelTTF() = default;

CCLabelTTF* CCLabelTTF::create() {
    return CreateAutoreleased(new CCLabelTTF(), [&](CCLabelTTF* label) { return label->init(); });
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
    // Centred by default, whereas initWithString with the same three arguments aligns left; the
    // difference shows once lines have different widths.
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment) {
    return CreateAutoreleased(new CCLabelTTF(), [&](CCLabelTTF* label) { return label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment); });
}

bool CCLabelTTF::init() { return initWithString("", "Helvetica", 12); }

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment) {
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment) {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The fields are set directly rather than through the setters, so the text is measured once,
    // when all inputs are known.
    m_fontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_string = string ? string : "";
    updateLayout();
    return true;
}

void CCLabelTTF::setString(const char* string) {
    std::string text = string ? string : "";
    if (text == m_string) return;
    m_string = text;
    updateLayout();
}

void CCLabelTTF::setFontName(const char* fontName) {
    std::string name = fontName ? fontName : "";
    if (name == m_fontName) return;
    m_fontName = name;
    updateLayout();
}

void CCLabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    updateLayout();
}

void CCLabelTTF::setDimensions(const CCSize& dimensions) {
    if (dimensions.equals(m_tDimensions)) return;
    m_tDimensions = dimensions;
    updateLayout();
}

// No new layout is needed, because alignment changes neither the lines nor the size; the next
// getLineOrigin call uses the new value.
void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) { m_hAlignment = alignment; }

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment alignment) { m_vAlignment = alignment; }

void CCLabelTTF::updateLayout() {
    CCTextMeasurer* measurer = CCTextMeasurer::sharedMeasurer();
    const char* font = m_fontName.c_str();
    m_lines.clear();
    m_lineWidths.clear();
    m_fLineHeight = measurer->lineHeight(font, m_fFontSize);

    // A width of zero or less means no wrapping, and the height in the dimensions is then ignored
    // too.
    const bool wraps = m_tDimensions.width > 0;
    // Empty text gives no lines at all. Without this check the split below would add one empty
    // line and the label would be a line high.
    if (!m_string.empty()) {
        if (wraps) {
            m_lines = measurer->wrap(m_string, font, m_fFontSize, m_tDimensions.width);
        } else {
            // Whole lines, spaces kept: a line measures exactly as the text measurer measures it.
            size_t start = 0;
            // Empty lines are kept: "a\n\nb" gives "a", "" and "b", and "a\n" gives "a" and "", so
            // a trailing newline adds a line of height.
            while (true) {
                size_t end = m_string.find('\n', start);
                m_lines.push_back(m_string.substr(start, end == std::string::npos ? std::string::npos : end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    }

    float widest = 0;
    for (const std::string& line : m_lines) {
        float w = measurer->lineWidth(line, font, m_fFontSize);
        m_lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    const float textHeight = m_fLineHeight * static_cast<float>(m_lines.size());
    // A wrapped label keeps the full width asked for even when its lines are narrower, which
    // leaves the horizontal alignment room to work in.
    CCSize size(wraps ? m_tDimensions.width : widest, textHeight);
    // A set height wins over the text height, so taller text reaches outside the content box.
    if (wraps && m_tDimensions.height > 0) size.height = m_tDimensions.height;
    setContentSize(size);
}

CCPoint CCLabelTTF::getLineOrigin(unsigned int index) const {
    if (index >= m_lines.size()) return CCPointZero;
    const float boxW = m_obContentSize.width;
    const float boxH = m_obContentSize.height;
    const float textH = m_fLineHeight * static_cast<float>(m_lines.size());
    // Left alignment keeps x at 0. In a box 200 wide, a line of 120 starts at 40 when centred and
    // at 80 when right aligned.
    float x = 0;
    if (m_hAlignment == kCCTextAlignmentCenter) x = (boxW - m_lineWidths[index]) / 2;
    else if (m_hAlignment == kCCTextAlignmentRight) x = boxW - m_lineWidths[index];
    float top = boxH;  // the top of the first line
    // In a box 100 high with three lines of 20, textH is 60 and top becomes 80, so the line
    // bottoms are 60, 40 and 20. Bottom alignment makes top 60 and the last line ends at 0.
    if (m_vAlignment == kCCVerticalTextAlignmentCenter) top = boxH - (boxH - textH) / 2;
    else if (m_vAlignment == kCCVerticalTextAlignmentBottom) top = textH;
    return CCPoint(x, top - m_fLineHeight * static_cast<float>(index + 1));
}

NS_CC_END
