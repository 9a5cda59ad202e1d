/*
 * Builds one row of the synthesis log from a saved record. The record's recipe id is looked up in
 * the synthesis manager for the name; outcome and date come from the record itself. Horizontal
 * positions carry the width/height ratio because the list holding the rows is scaled by the height
 * factor alone.
 */
#include "commerce/synthesis/CSynthesisLogUnit.h"

#include "commerce/synthesis/SynthesisTexts.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/synthesis/ISynthesisManager.h"

USING_NS_CC;

namespace {
const float kHeight = 94;
const float kTextY = 47;
const ccColor3B kTextColour = {181, 231, 255};
const ccColor3B kOutcomeColour = {255, 213, 85};

// The font is rasterised at 26 * h and shrunk by 1/h, so inside a list scaled by h the text is
// drawn at its native size instead of being stretched.
CCLabelTTF* AddLabel(CCNode* row, const std::string& text, float x, const ccColor3B& colour) {
    const float h = LayoutScale::Height();
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), "Arial", 26 * h);
    label->setScale(1 / h);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(x, kTextY));
    label->setColor(colour);
    row->addChild(label);
    return label;
}
} // namespace

CSynthesisLogUnit* CSynthesisLogUnit::create(const SynthesisLogEntry& record) {
    return CreateAutoreleased(new CSynthesisLogUnit(), [&](CSynthesisLogUnit* u) { return u->initWithRecord(record); });
}

bool CSynthesisLogUnit::initWithRecord(const SynthesisLogEntry& record) {
    ISynthesisManager* recipes = static_cast<ISynthesisManager*>(GetManager(MANAGER_SYNTHESIS));
    const SynthesisInfo* recipe = recipes ? recipes->GetSynthesis(record.synthesisId) : nullptr;
    if (!recipe || !CCNode::init()) return false;
    const float ratio = LayoutScale::Width() / LayoutScale::Height();
    const float width = 1024 * ratio;
    setContentSize(CCSize(width, kHeight));
    setAnchorPoint(ccp(0.5f, 1));
    CCLabelTTF* name = AddLabel(this, "[合成]  合成  " + recipe->name, 28 * ratio, kTextColour);
    // The label is anchored at its left edge and its content size is in unshrunk font units, so
    // the width must be multiplied by the scale: at h = 2, a width of 200 takes 100 row units.
    const float after = name->getPositionX() + name->getContentSize().width * name->getScaleX() + 14 * ratio;
    AddLabel(this, record.successFlag != 0 ? "成功" : "失败", after, kOutcomeColour);
    AddLabel(this, synthesis::LogDate(record.time), 825 * ratio, kTextColour);
    if (CCSprite* line = CCSprite::create("shop_2x4separate.png")) {
        line->setAnchorPoint(ccp(0.5f, 0));
        line->setPosition(ccp(width / 2, 0));
        line->setScaleX(width / line->getContentSize().width);
        addChild(line);
    }
    return true;
}
