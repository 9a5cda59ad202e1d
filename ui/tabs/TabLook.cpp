/*
 * Colours nodes that accept a colour and puts a label pair at a tab's centre, of which one shows
 * at a time.
 */
#include "ui/tabs/TabLook.h"

USING_NS_CC;

namespace tablook {

void Tint(CCNode* node, const ccColor3B& colour) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setColor(colour);
}

// Neither label may be null here, unlike in ShowLabels.
void AddLabels(CCNode* tab, CCNode* selectedLabel, CCNode* normalLabel) {
    const CCSize size = tab->getContentSize();
    for (CCNode* label : {selectedLabel, normalLabel}) {
        label->setPosition(ccp(size.width / 2, size.height / 2));
        tab->addChild(label, 1);
    }
    // A tab starts out unselected, so the normal label shows first.
    ShowLabels(selectedLabel, normalLabel, false);
}

void ShowLabels(CCNode* selectedLabel, CCNode* normalLabel, bool selected) {
    if (!selectedLabel || !normalLabel) return;
    selectedLabel->setVisible(selected);
    normalLabel->setVisible(!selected);
}

} // namespace tablook
