#include "ui/overlay/CCMenuEXT.h"

USING_NS_CC;

CCMenuEXT* CCMenuEXT::create(CCMenuItem* item, int priority) {
    CCMenuEXT* menu = new CCMenuEXT();
    CCArray* items = CCArray::create();
    if (item) items->addObject(item);
    if (menu->initWithArray(items)) {
        menu->m_nTouchPriority = priority;
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

void CCMenuEXT::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}
