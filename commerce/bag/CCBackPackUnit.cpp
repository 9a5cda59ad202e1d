/*
 * Builds a bag cell in two steps: an image button from the icon file, then the labels from the
 * BagItem. create calls SetItem only once the button is made, since the name is centred by the
 * button's content size.
 */
#include "commerce/bag/CCBackPackUnit.h"

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "ui/labels/CCAdaptLabelTTF.h"

USING_NS_CC;

namespace {
const char* const kFont = "Arial";
const float kNameSize = 21;
// Below zero, so the name hangs under the cell's lower edge.
const float kNameY = -15;
const float kCountSize = 26;
const ccColor3B kCountColour = {254, 226, 143};
const CCPoint kCountAt = ccp(85, 38);
} // namespace

CCBackPackUnit* CCBackPackUnit::create(const char* iconFile, CCObject* target, SEL_MenuHandler handler,
                                       const BagItem& item) {
    CCBackPackUnit* unit = CreateAutoreleased(
        new CCBackPackUnit(), [&](CCBackPackUnit* u) { return u->initWithIcon(iconFile, target, handler); });
    if (unit) unit->SetItem(item);
    return unit;
}

bool CCBackPackUnit::initWithIcon(const char* iconFile, CCObject* target, SEL_MenuHandler handler) {
    CCSprite* normal = CCSprite::create(iconFile);
    // A second sprite of the same file, because a node can have only one parent and only the
    // pressed picture is tinted.
    CCSprite* selected = CCSprite::create(iconFile);
    if (!normal || !selected) return false;
    tintSelected(selected);
    return initWithNormalSprite(normal, selected, nullptr, target, handler);
}

// Meant for one call per cell, which create makes: the labels are added to those already there.
void CCBackPackUnit::SetItem(const BagItem& item) {
    m_item = item;
    // The cell is scaled by the layout's height factor; its labels already are (CCAdaptLabelTTF).
    const float unscale = 1.0f / LayoutScale::Height();
    const CCSize size = getContentSize();
    if (CCAdaptLabelTTF* name = CCAdaptLabelTTF::create(item.name.c_str(), kFont, kNameSize)) {
        name->setPosition(ccp(size.width / 2, kNameY));
        // With a height factor of 0.5 the label is scaled by 2, and the cell's own 0.5 brings it
        // back to 1.
        name->setScale(unscale);
        addChild(name);
    }
    if (CCAdaptLabelTTF* count = CCAdaptLabelTTF::create(FormatString("%d", static_cast<int>(item.count)).c_str(),
                                                         kFont, kCountSize)) {
        count->setColor(kCountColour);
        // Pins the label's top right corner, so a longer count grows to the left.
        count->setAnchorPoint(ccp(1, 1));
        count->setPosition(kCountAt);
        count->setScale(unscale);
        addChild(count);
    }
}
