#pragma once
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

// A set of retained objects that keeps the order in which they were added.
class CCSet : public CCObject {
public:
    typedef std::vector<CCObject*>::iterator CCSetIterator;

    static CCSet* create();
    CCSet() = default;
    ~CCSet() override;
    CCSet* copy() const;  // a new set (one reference, not autoreleased) with the same objects

    int count() const { return static_cast<int>(m_objects.size()); }
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    void removeAllObjects();
    bool containsObject(const CCObject* object) const;
    CCObject* anyObject() const { return m_objects.empty() ? nullptr : m_objects.front(); }
    CCSetIterator begin() { return m_objects.begin(); }
    CCSetIterator end() { return m_objects.end(); }

private:
    std::vector<CCObject*> m_objects;
};

NS_CC_END
