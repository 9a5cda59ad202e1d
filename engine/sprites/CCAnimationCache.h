#pragma once
#include <map>
#include <string>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCAnimation;

// The shared animations by name.
class CCAnimationCache : public CCObject {
public:
    static CCAnimationCache* sharedAnimationCache();
    // Also done when the director is torn down.
    static void purgeSharedAnimationCache();

    // Retains the animation; replaces one of the same name.
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null for an unknown name.
    CCAnimation* animationByName(const char* name);
    unsigned int count() const { return static_cast<unsigned int>(m_animations.size()); }

private:
    CCAnimationCache() = default;
    ~CCAnimationCache() override;

    std::map<std::string, CCAnimation*> m_animations;
};

NS_CC_END
