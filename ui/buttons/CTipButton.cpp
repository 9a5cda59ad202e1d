/*
 * Shows a child picture while the button has its pressed look; the overridden look methods switch
 * it, so there is no touch code here.
 */
#include "ui/buttons/CTipButton.h"

USING_NS_CC;

namespace {
CCSprite* spriteOfFile(const char* file) { return file ? CCSprite::create(file) : nullptr; }
}

CTipButton* CTipButton::create(const char* normalFile, const char* pressedFile, const char* disabledFile) {
    CTipButton* button = new CTipButton();
    if (button->init(spriteOfFile(normalFile), spriteOfFile(pressedFile), spriteOfFile(disabledFile), kImagesMade)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

CTipButton::CTipButton() : m_pTip(nullptr) {}

void CTipButton::SetTip(const char* file) {
    CCSprite* tip = spriteOfFile(file);
    // Loaded first, so a file that fails leaves the present tip in place.
    if (!tip) return;
    if (m_pTip) removeChild(m_pTip, true);
    m_pTip = tip;
    // A sprite is placed by its middle: 40 high, it sits at y -20 and spans -40 to 0.
    tip->setPosition(ccp(0, -tip->getContentSize().height / 2));
    tip->setVisible(false);
    addChild(tip);
}

void CTipButton::SetPressedLook() {
    CButton::SetPressedLook();
    if (m_pTip) m_pTip->setVisible(true);
}

void CTipButton::SetNormalLook() {
    CButton::SetNormalLook();
    if (m_pTip) m_pTip->setVisible(false);
}
