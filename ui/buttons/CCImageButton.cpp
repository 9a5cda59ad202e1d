/*
 * Makes a menu item work without a menu by registering it with the touch dispatcher itself. The
 * factories prepare normal, selected and disabled sprites and hand them to the menu item's own
 * initialisers. A touch that passes acceptsTouch shows the selected look, and its release inside
 * the button leads to activate, which calls the target. The vibration device is shared by all
 * buttons of this class through g_device.
 */
#include "ui/buttons/CCImageButton.h"

#include "engine/SimpleAudioEngine.h"
#include "ui/buttons/TouchAcceptance.h"
#include "core/device/CDevice.h"
#include "ui/sprites/CGraySprite.h"
#include "ui/TouchPriority.h"

USING_NS_CC;

namespace {

const int kButtonPriority = TouchPriority::kScreen;
const char* const kClickSound = "btnSound.mp3";
IDevice* g_device = nullptr;

// Two-phase construction over ready-made image nodes; the nodes are autoreleased and simply go
// when the button can't be made.
CCImageButton* makeButton(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                          SEL_MenuHandler selector) {
    // The disabled image is optional, but the other two are required; this check also catches
    // sprites that failed to load in the factories below.
    if (!normal || !selected) return nullptr;
    return CreateAutoreleased(new CCImageButton(), [&](CCImageButton* button) { return button->initWithNormalSprite(normal, selected, disabled, target, selector); });
}

} // namespace

CCImageButton::CCImageButton() : m_nTouchPriority(kButtonPriority) {}

// The device is looked up at each click, so a change also applies to buttons that already exist.
void CCImageButton::SetDevice(IDevice* device) { g_device = device; }

void CCImageButton::tintSelected(CCNode* image) {
    // The sprite's colour multiplies its texture, so 220 of 255 shows the picture at about 86
    // percent brightness. A null image is skipped, which lets callers tint before they check for a
    // failed load.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(image)) rgba->setColor(ccc3(220, 220, 220));
}

CCImageButton* CCImageButton::create(const char* normalFile, const char* selectedFile, CCObject* target,
                                     SEL_MenuHandler selector) {
    return CreateAutoreleased(new CCImageButton(), [&](CCImageButton* button) { return button->initWithNormalImage(normalFile, selectedFile, nullptr, target, selector); });
}

// The file is turned into three separate sprites because each becomes a child of the item and a
// node can have only one parent.
CCImageButton* CCImageButton::createFromImage(const char* file, CCObject* target, SEL_MenuHandler selector) {
    if (!file) return nullptr;
    CCSprite* selected = CCSprite::create(file);
    tintSelected(selected);
    CCSprite* disabled = CGraySprite::create(file);
    if (!disabled) return nullptr;
    return makeButton(CCSprite::create(file), selected, disabled, target, selector);
}

CCImageButton* CCImageButton::createWithDisabledImage(const char* file, CCObject* target, SEL_MenuHandler selector,
                                                      const char* disabledFile) {
    if (!file) return nullptr;
    CCSprite* selected = CCSprite::create(file);
    tintSelected(selected);
    // Without a disabled name the item has no disabled picture, and no grey copy is made, unlike
    // in createFromImage.
    CCSprite* disabled = nullptr;
    if (disabledFile) {
        disabled = CCSprite::create(disabledFile);
        if (!disabled) return nullptr;  // a named picture that isn't there
    }
    return makeButton(CCSprite::create(file), selected, disabled, target, selector);
}

void CCImageButton::SetImages(const char* normalFile, const char* selectedFile) {
    setNormalImage(normalFile ? CCSprite::create(normalFile) : nullptr);
    setSelectedImage(selectedFile ? CCSprite::create(selectedFile) : nullptr);
    // With no disabled image the menu item shows its normal one while disabled, so the previous
    // picture can't reappear.
    setDisabledImage(nullptr);
}

void CCImageButton::onEnter() {
    CCMenuItemImage::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CCImageButton::onExit() {
    CCMenuItemImage::onExit();
    // Balances the registration in onEnter; off the stage the button gets no touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CCImageButton::acceptsTouch(CCTouch* touch) {
    if (!isEnabled() || !isVisible()) return false;
    if (!AncestorsAllowTouch(this, true)) return false;
    return IsTouchInside(this, touch);
}

bool CCImageButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!acceptsTouch(touch)) return false;
    selected();
    return true;
}

void CCImageButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    // The normal look returns wherever the finger lifts. Movement isn't followed, so only the
    // final position decides whether this is a click.
    unselected();
    if (!IsTouchInside(this, touch)) return;
    IDevice* device = g_device ? g_device : CDevice::GetInstance();
    device->Vibrate();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kClickSound, false);
    // The target may remove the button; the touch dispatcher keeps it alive until the dispatch
    // is over, but nothing here touches it afterwards.
    activate();
}
