/*
 * Handles press and release for a picture button on a list, adding the list's visible window to
 * the usual tests. A press selects the button, and a release activates it only if the finger is
 * still on it.
 */
#include "ui/scroll/CCScrollViewImageButton.h"

#include "ui/buttons/TouchAcceptance.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

CCScrollViewImageButton* CCScrollViewImageButton::create(const char* normalFile, const char* selectedFile,
                                                         const char* disabledFile, CCObject* target,
                                                         SEL_MenuHandler selector) {
    return CreateAutoreleased(new CCScrollViewImageButton(), [&](CCScrollViewImageButton* button) {
        return button->initWithNormalImage(normalFile, selectedFile, disabledFile, target, selector);
    });
}

bool CCScrollViewImageButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isEnabled() || !isVisible() || !AncestorsAllowTouch(this, false)) return false;
    if (!IsTouchInside(this, touch)) return false;
    // A row scrolled out of view still has its rectangle, so the window is tested as well. Without
    // a list set, that test is skipped.
    if (m_pScrollView && !m_pScrollView->IsTouchInWindow(touch)) return false;
    selected();
    return true;
}

void CCScrollViewImageButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (!isEnabled() || !isVisible()) return;
    retain();  // the target may remove the button
    if (IsTouchInside(this, touch)) activate();
    // Runs after a release outside too, so the pressed look goes away without a click.
    unselected();
    release();
}
