/*
 * Implements a growable list that owns one reference for each slot it fills. Adding, inserting and
 * replacing retain the new object, and the removing methods give the slot's reference back, by
 * default or always. The static creators all start from create(), which returns an array already
 * handed to the autorelease pool, so a caller that keeps it must retain it.
 */
#include "engine/base/CCArray.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

NS_CC_BEGIN

CCArray* CCArray::create() {
    CCArray* a = new CCArray();
    a->autorelease();
    return a;
}

CCArray* CCArray::create(CCObject* object, ...) {
    CCArray* a = create();
    va_list args;
    va_start(args, object);
    // The first null ends the list, so a null object in the middle cuts off everything after it.
    for (CCObject* o = object; o; o = va_arg(args, CCObject*)) {
        a->addObject(o);
    }
    va_end(args);
    return a;
}

CCArray* CCArray::createWithObject(CCObject* object) {
    CCArray* a = create();
    a->addObject(object);
    return a;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* a = create();
    a->initWithCapacity(capacity);
    return a;
}

CCArray* CCArray::createWithArray(CCArray* other) {
    CCArray* a = create();
    a->addObjectsFromArray(other);
    return a;
}

// Gives back the references still held when the array itself goes away.
CCArray::~CCArray() { removeAllObjects(); }

bool CCArray::initWithCapacity(unsigned int capacity) {
    m_data.reserve(capacity);
    return true;
}

// Compares pointers, not contents, and finds the first match when an object is stored more than
// once.
unsigned int CCArray::indexOfObject(const CCObject* object) const {
    auto it = std::find(m_data.begin(), m_data.end(), object);
    return it == m_data.end() ? UINT_MAX : static_cast<unsigned int>(it - m_data.begin());
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
    return index < m_data.size() ? m_data[index] : nullptr;
}

CCObject* CCArray::randomObject() const {
    return m_data.empty() ? nullptr : m_data[static_cast<size_t>(std::rand()) % m_data.size()];
}

bool CCArray::containsObject(const CCObject* object) const { return indexOfObject(object) != UINT_MAX; }

void CCArray::addObject(CCObject* object) {
    if (!object) return;
    object->retain();
    m_data.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* other) {
    if (!other) return;
    for (CCObject* o : other->m_data) addObject(o);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    if (!object) return;
    object->retain();
    // An index past the end is clamped: inserting at 9 into three objects appends.
    m_data.insert(m_data.begin() + std::min<size_t>(index, m_data.size()), object);
}

void CCArray::removeLastObject(bool releaseObj) {
    if (m_data.empty()) return;
    CCObject* o = m_data.back();
    m_data.pop_back();
    // With releaseObj false the slot's reference isn't given back, so it passes to the caller. The
    // release comes after the slot is gone, because it may run a destructor.
    if (releaseObj) o->release();
}

// Removes the first occurrence only; an absent object changes nothing.
void CCArray::removeObject(CCObject* object, bool releaseObj) {
    unsigned int i = indexOfObject(object);
    if (i != UINT_MAX) removeObjectAtIndex(i, releaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj) {
    if (index >= m_data.size()) return;
    CCObject* o = m_data[index];
    m_data.erase(m_data.begin() + index);
    if (releaseObj) o->release();
}

void CCArray::removeObjectsInArray(CCArray* other) {
    if (!other) return;
    for (CCObject* o : other->m_data) removeObject(o);
}

// The list is emptied before the first release, so a destructor that looks at this array finds it
// empty rather than holding pointers to deleted objects.
void CCArray::removeAllObjects() {
    std::vector<CCObject*> old;
    old.swap(m_data);
    for (CCObject* o : old) o->release();
}

void CCArray::exchangeObjectAtIndex(unsigned int i1, unsigned int i2) {
    if (i1 < m_data.size() && i2 < m_data.size()) std::swap(m_data[i1], m_data[i2]);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject) {
    if (index >= m_data.size() || !object) return;
    // Retain before release matters when the new object is the old one: with a single reference,
    // releasing first would delete it.
    object->retain();
    CCObject* old = m_data[index];
    m_data[index] = object;
    if (releaseObject) old->release();
}

void CCArray::reverseObjects() { std::reverse(m_data.begin(), m_data.end()); }

NS_CC_END
