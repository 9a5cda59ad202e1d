/*
 * Builds a menu of one item that swallows touches at the caller's priority; a null item gives an
 * empty menu.
 */
#include "ui/overlay/CCMenuEXT.h"

USING_NS_CC;

CCMenuEXT* CCMenuEXT::create(CCMenuItem* item, int priority) {
    CCArray* items = CCArray::create();
    if (item) items->addObject(item);
    return CreateAutoreleased(new CCMenuEXT(), [&](CCMenuEXT* menu) {
        if (!menu->initWithArray(items)) return false;
        // Set after initWithArray, which puts in the stock menu priority.
        menu->m_nTouchPriority = priority;
        return true;
    });
}

void CCMenuEXT::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}
