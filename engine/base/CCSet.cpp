/*
 * Keeps a vector of distinct objects, each with one reference taken on adding and given back on
 * removal; membership goes by pointer, through a linear search.
 */
#include "engine/base/CCSet.h"

#include <algorithm>

NS_CC_BEGIN

CCSet* CCSet::create() {
    CCSet* s = new CCSet();
    s->autorelease();
    return s;
}

CCSet::~CCSet() { removeAllObjects(); }

CCSet* CCSet::copy() const {
    CCSet* s = new CCSet();
    for (CCObject* o : m_objects) s->addObject(o);
    return s;
}

void CCSet::addObject(CCObject* object) {
    if (!object || containsObject(object)) return;
    object->retain();
    m_objects.push_back(object);
}

void CCSet::removeObject(CCObject* object) {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end()) return;
    m_objects.erase(it);
    object->release();
}

// Empties the member before releasing anything, so a destructor that reaches back into this set
// finds it empty.
void CCSet::removeAllObjects() {
    std::vector<CCObject*> old;
    old.swap(m_objects);
    for (CCObject* o : old) o->release();
}

bool CCSet::containsObject(const CCObject* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

NS_CC_END
