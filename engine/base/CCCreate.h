#pragma once
#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// The two-phase construction of every static create: `init` runs on the new object; the object is
// returned autoreleased when it says true, else deleted, and the create returns null. Create
// functions call it with a lambda, which shares their access to the class's protected members:
//     return CreateAutoreleased(new CCScene(), [](CCScene* s) { return s->init(); });
template <typename T, typename Init>
T* CreateAutoreleased(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

NS_CC_END
