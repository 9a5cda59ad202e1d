/*
 * Turns up to three picture names into sprites and hands them to the sprite item's initialiser.
 * The create overloads and init all end in initWithNormalImage, passing null for whatever the
 * caller left out.
 */
#include "engine/menu/CCMenuItemImage.h"

#include "engine/sprites/CCSprite.h"

NS_CC_BEGIN

CCMenuItemImage* CCMenuItemImage::create() { return create(nullptr, nullptr, nullptr, nullptr, nullptr); }

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage) {
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage) {
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    return create(normalImage, selectedImage, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target, SEL_MenuHandler selector) {
    return CreateAutoreleased(new CCMenuItemImage(), [&](CCMenuItemImage* item) { return item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector); });
}

// With no names no sprite is made, so this succeeds with an enabled item that shows nothing.
bool CCMenuItemImage::init() { return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr); }

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target, SEL_MenuHandler selector) {
    CCNode* sprites[3] = {nullptr, nullptr, nullptr};
    // The order matches the parameters of initWithNormalSprite: normal, selected, disabled. A null
    // name leaves its slot null, which that method accepts.
    const char* names[3] = {normalImage, selectedImage, disabledImage};
    for (int i = 0; i < 3; ++i) {
        if (!names[i]) continue;
        sprites[i] = CCSprite::create(names[i]);
        // Loading comes before any set-up of the item, so at this point it has no children, target
        // or selector yet. Sprites made in earlier rounds are autoreleased and need no clean-up
        // here.
        if (!sprites[i]) return false;  // a named picture that isn't there
    }
    return initWithNormalSprite(sprites[0], sprites[1], sprites[2], target, selector);
}

NS_CC_END
