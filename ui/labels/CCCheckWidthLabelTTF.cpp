/*
 * Cuts a text to a maximum width by growing it one character at a time and measuring the label
 * after each step. The label itself is the measuring tool, so its string changes during the loop
 * and is set to the accepted text at the end.
 */
#include "ui/labels/CCCheckWidthLabelTTF.h"

#include <cstring>

USING_NS_CC;

namespace {

// Bytes of the character that starts at b with left bytes remaining; 0 when it can't be whole
// (the byte is then skipped).
size_t characterLength(unsigned char b, size_t left) {
    // The tests run in ascending order of the lead byte: 0xE9 with three bytes left gives 3, with
    // two left it gives 0.
    if (b < 0x80) return 1;
    if (b <= 0xDF && left >= 2) return 2;
    if (b <= 0xEF && left >= 3) return 3;
    if (left >= 4) return 4;
    return 0;
}

} // namespace

CCCheckWidthLabelTTF::CCCheckWidthLabelTTF() : m_fMaxWidth(0) {}

CCCheckWidthLabelTTF* CCCheckWidthLabelTTF::create(const char* text, const char* fontName, float fontSize,
                                                   float maxWidth) {
    CCCheckWidthLabelTTF* label = new CCCheckWidthLabelTTF();
    if (!label->initWithString(text, fontName, fontSize)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    // Must be set before fitting, since the constructor's 0 would reject any visible character.
    label->m_fMaxWidth = maxWidth;
    label->SetFittedText(text);
    return label;
}

void CCCheckWidthLabelTTF::SetFittedText(const char* text) {
    if (!text || !*text) return;
    const size_t length = std::strlen(text);
    std::string trial;
    std::string accepted;
    size_t i = 0;
    while (i < length) {
        const size_t n = characterLength(static_cast<unsigned char>(text[i]), length - i);
        if (n == 0) {
            ++i;
            continue;
        }
        trial.append(text + i, n);
        i += n;
        setString(trial.c_str());
        if (getContentSize().width > m_fMaxWidth) break;
        accepted = trial;
    }
    setString(accepted.c_str());
}
