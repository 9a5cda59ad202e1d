/*
 * Two stateless tests on the node tree, one for visible ancestors and one for the touch point.
 */
#include "ui/buttons/TouchAcceptance.h"

#include "ui/layers/CCMainLayer.h"

USING_NS_CC;

bool AncestorsAllowTouch(CCNode* node, bool honourChildTouchFlag) {
    // Starts at the parent, so callers test the node's own visibility themselves; a null node
    // gives true.
    for (CCNode* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (!honourChildTouchFlag) continue;
        CCMainLayer* layer = dynamic_cast<CCMainLayer*>(n);
        if (layer && !layer->m_bChildTouchEnabled) return false;
    }
    return true;
}

bool IsTouchInside(CCNode* node, CCTouch* touch) {
    if (!node || !touch) return false;
    // In node space a scaled or rotated node is tested along its own axes.
    const CCPoint p = node->convertTouchToNodeSpace(touch);
    const CCSize size = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}
