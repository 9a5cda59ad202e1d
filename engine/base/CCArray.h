/*
 * Declares the reference-holding array and two macros that walk it forwards or backwards. The
 * array keeps raw pointers in a vector and pairs each with a retain, so an object stored twice
 * holds two references. Readers hand out plain pointers without retaining them, which stay valid
 * only while the array or someone else holds the object.
 */
#pragma once
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

// An ordered array that retains what it holds.
class CCArray : public CCObject {
public:
    static CCArray* create();
    // Null-terminated list of objects.
    static CCArray* create(CCObject* object, ...) __attribute__((sentinel));
    static CCArray* createWithObject(CCObject* object);
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithArray(CCArray* other);

    // An array made with new starts with one reference that belongs to the caller, unlike the
    // autoreleased ones from create().
    CCArray() = default;
    ~CCArray() override;
    bool init() { return true; }
    // Only reserves room; count() stays the same.
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return static_cast<unsigned int>(m_data.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(m_data.capacity()); }
    // Index of the object, or UINT_MAX when absent.
    unsigned int indexOfObject(const CCObject* object) const;
    // Returns null for an index out of range.
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const { return m_data.empty() ? nullptr : m_data.back(); }
    CCObject* randomObject() const;
    bool containsObject(const CCObject* object) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* other);
    void insertObject(CCObject* object, unsigned int index);
    // In the removing methods, releaseObj false drops the slot but leaves its reference
    // outstanding, for the caller to release later.
    void removeLastObject(bool releaseObj = true);
    void removeObject(CCObject* object, bool releaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
    void removeObjectsInArray(CCArray* other);
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject = true);
    void reverseObjects();

    // Direct access to the storage bypasses retain and release. Code that writes through it must
    // keep one reference per stored pointer, and no null entries, because the removing methods
    // call release on what they find.
    std::vector<CCObject*>& data() { return m_data; }
    const std::vector<CCObject*>& data() const { return m_data; }

private:
    std::vector<CCObject*> m_data;
};

// for each CCObject* in the array; the array must not change while iterating.
#define CCARRAY_FOREACH(__array__, __object__)                                                     \
    if ((__array__) && (__array__)->count() > 0)                                                   \
        for (auto __it__ = (__array__)->data().begin();                                            \
             __it__ != (__array__)->data().end() && (((__object__) = *__it__) != nullptr || true); \
             ++__it__)

// Same rule as the forward loop: a change to the array can invalidate the iterator. The "|| true"
// makes the condition depend on the end test alone, so the assignment to the loop variable can't
// stop the loop.
#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                              \
    if ((__array__) && (__array__)->count() > 0)                                                    \
        for (auto __it__ = (__array__)->data().rbegin();                                            \
             __it__ != (__array__)->data().rend() && (((__object__) = *__it__) != nullptr || true); \
             ++__it__)

NS_CC_END
