/*
 * Builds one fixed-size row of the condition list from texts that are already formatted; the row
 * compares nothing itself, and the caller's met flag only picks the colour of the owned count.
 */
#include "commerce/synthesis/CSynthesisInScroll.h"

#include "core/util/LayoutScale.h"

USING_NS_CC;

namespace {
const float kWidth = 703.5f;
const float kHeight = 35;
const float kTextY = 17.5f;
const ccColor3B kMet = {10, 255, 10};
const ccColor3B kShort = {255, 10, 10};

CCLabelTTF* AddLabel(CCNode* row, const std::string& text, float x, float anchorX) {
    const float h = LayoutScale::Height();
    // The font is enlarged by the height scale and the label shrunk by the same factor: at 2 it is
    // drawn at 52 and shown at 26. The list's own scale then enlarges it again without blurring.
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 26 * h);
    label->setScale(1 / h);
    label->setAnchorPoint(ccp(anchorX, 0.5f));
    label->setPosition(ccp(x, kTextY));
    row->addChild(label);
    return label;
}
} // namespace

CSynthesisInScroll* CSynthesisInScroll::create(const std::string& name, const std::string& owned,
                                               const std::string& needed, const std::string& source, bool met) {
    return CreateAutoreleased(new CSynthesisInScroll(),
                              [&](CSynthesisInScroll* r) { return r->initRow(name, owned, needed, source, met); });
}

bool CSynthesisInScroll::initRow(const std::string& name, const std::string& owned, const std::string& needed,
                                 const std::string& source, bool met) {
    if (!CCNode::init()) return false;
    m_bMet = met;
    setContentSize(CCSize(kWidth, kHeight));
    setAnchorPoint(ccp(0.5f, 1));
    AddLabel(this, name, 129.5f, 0.5f);
    // Right-aligned where the needed text starts, so the two meet at 366.5 whatever their lengths.
    AddLabel(this, owned, 366.5f, 1)->setColor(met ? kMet : kShort);
    AddLabel(this, needed, 366.5f, 0);
    AddLabel(this, source, 591.5f, 0.5f);
    if (CCSprite* line = CCSprite::create("shop_2x4separate.png")) {
        line->setAnchorPoint(ccp(0.5f, 0));
        line->setPosition(ccp(kWidth / 2, 0));
        // Stretches the separator to the row's width.
        line->setScaleX(kWidth / line->getContentSize().width);
        addChild(line);
    }
    return true;
}
