#pragma once
#include <string>

#include "engine/cocos2d.h"

// One condition row of the recipe dialog: the ingredient's name, what the player owns (green when
// enough, red otherwise) directly followed by "/" and what is needed, and where to get it.
class CSynthesisInScroll : public cocos2d::CCNode {
public:
    static CSynthesisInScroll* create(const std::string& name, const std::string& owned, const std::string& needed,
                                      const std::string& source, bool met);
    bool IsMet() const { return m_bMet; }

private:
    bool initRow(const std::string& name, const std::string& owned, const std::string& needed,
                 const std::string& source, bool met);
    bool m_bMet = false;
};
