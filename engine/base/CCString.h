/*
 * Holds a std::string behind the reference-counted interface; create gives an autoreleased object,
 * the constructor one that its caller owns.
 */
#pragma once
#include <string>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

// A text as an engine object (for arrays and user objects).
class CCString : public CCObject {
public:
    static CCString* create(const std::string& str);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    explicit CCString(const std::string& str = std::string()) : m_sString(str) {}
    // The pointer holds only while this object lives and m_sString is unchanged.
    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }
    int intValue() const;
    float floatValue() const;
    bool isEqual(const CCObject* other) const override;

    std::string m_sString;
};

NS_CC_END
