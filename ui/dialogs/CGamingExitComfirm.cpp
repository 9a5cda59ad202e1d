/*
 * Shows a question about ending the program and carries out the answer itself. create runs build,
 * which puts the pictures and two buttons on the veil prepared by the base layer; attaching the
 * dialog to a parent is left to the caller. On entering, the base registers it for touches and
 * pushes its id on the back-key stack. The quit click leads to the exit call, while the other
 * click and the back key remove the dialog, and the base's onExit then undoes both registrations.
 */
#include "ui/dialogs/CGamingExitComfirm.h"

#include "core/util/LayoutScale.h"
#include "ui/buttons/CButton.h"
#include "ui/TouchPriority.h"
#include "ui/keypad/CCKeyPadVectorNode.h"

USING_NS_CC;

namespace {
const char* const kBandImage = "tipdlg_pet_bk.png";
const float kBandHeight = 256;
const GLubyte kBandOpacity = 191;
const char* const kMascotFrame = "common_pet2.png";
const float kMascotScale = 1.5f;
const float kMascotLeftOfCentre = 500;
const char* const kQuestionImage = "tipdlg_exit.png";
const CCPoint kQuestionFromCentre(200, -175);
const char* const kQuitImage = "common_btn_1.png";
const char* const kQuitLabel = "\xe9\x80\x80\xe5\x87\xba";  // "Quit"
const char* const kContinueImage = "common_btn_0.png";
const char* const kContinueLabel = "\xe7\xbb\xa7\xe7\xbb\xad";  // "Continue"
const float kButtonLabelSize = 60;
const float kButtonsBelowCentre = 285;
const float kContinueRightOfQuit = 300;
}

CGamingExitComfirm* CGamingExitComfirm::create(CCObject* target, SEL_CallFunc handler) {
    CGamingExitComfirm* dialog = new CGamingExitComfirm();
    dialog->m_pTarget = target;
    dialog->m_pHandler = handler;
    // A failed build may leave some children attached; deleting the dialog releases them with it.
    if (dialog->build()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

CGamingExitComfirm::CGamingExitComfirm()
    : m_pTarget(nullptr),
      m_pHandler(nullptr),
      m_pQuitButton(nullptr),
      m_pContinueButton(nullptr),
      m_pBand(nullptr),
      m_pMascot(nullptr),
      m_pQuestion(nullptr),
      m_bQuitting(false) {}

bool CGamingExitComfirm::build() {
    if (!CCInterfaceFrameLayer::init()) return false;
    const float s = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    // The band's picture tiles across the bottom of the screen.
    CCSprite* band = CCSprite::create(kBandImage);
    if (!band) return false;
    ccTexParams tiled = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    // Repeat wrapping lets a rect larger than the picture tile it. The parameters belong to the
    // texture, so other sprites sharing it are affected too.
    band->getTexture()->setTexParameters(&tiled);
    // The rect is already in screen units, so the band gets no setScale: at s = 0.5 it is 128
    // high.
    band->setTextureRect(CCRect(0, 0, win.width, kBandHeight * s));
    band->setOpacity(kBandOpacity);
    band->setAnchorPoint(CCPointZero);
    addChild(band);
    m_pBand = band;

    CCSprite* mascot = CCSprite::createWithSpriteFrameName(kMascotFrame);
    if (!mascot) return false;
    mascot->setScale(kMascotScale * s);
    mascot->setFlipX(true);
    mascot->setAnchorPoint(CCPointZero);
    // The anchor is the lower left corner, so this is the left edge: width 1366 and s = 1 give 683
    // - 500 = 183.
    mascot->setPosition(ccp(win.width / 2 - kMascotLeftOfCentre * s, 0));
    addChild(mascot);
    m_pMascot = mascot;

    CCSprite* question = CCSprite::create(kQuestionImage);
    if (!question) return false;
    question->setScale(s);
    // At height 768 and s = 1 the question's centre is at 384 - 175 = 209 and the buttons' at 99,
    // both within the 256-high band.
    question->setPosition(ccp(win.width / 2 + kQuestionFromCentre.x * s, win.height / 2 + kQuestionFromCentre.y * s));
    addChild(question);
    m_pQuestion = question;

    const float buttonsY = win.height / 2 - kButtonsBelowCentre * s;
    m_pQuitButton = CButton::create(kQuitImage);
    m_pQuitButton->SetLabel(kQuitLabel, kButtonLabelSize, CButton::kLabelText);
    m_pQuitButton->SetTouchPriority(TouchPriority::kExitConfirm);
    m_pQuitButton->setScale(s);
    m_pQuitButton->setPosition(ccp(win.width / 2, buttonsY));
    m_pQuitButton->SetCallback(CButton::kEventClick, this, menu_selector(CGamingExitComfirm::OnQuit));
    addChild(m_pQuitButton);

    m_pContinueButton = CButton::create(kContinueImage);
    m_pContinueButton->SetLabel(kContinueLabel, kButtonLabelSize, CButton::kLabelText);
    m_pContinueButton->SetTouchPriority(TouchPriority::kExitConfirm);
    m_pContinueButton->setScale(s);
    m_pContinueButton->setPosition(ccp(win.width / 2 + kContinueRightOfQuit * s, buttonsY));
    m_pContinueButton->SetCallback(CButton::kEventClick, this, menu_selector(CGamingExitComfirm::OnContinue));
    addChild(m_pContinueButton);
    return true;
}

void CGamingExitComfirm::OnQuit(CCObject* sender) {
    (void)sender;
    if (m_bQuitting) return;
    // Set before the exit call and never reset, so later clicks stop at the check above.
    m_bQuitting = true;
    CCProcessExit(0);
}

void CGamingExitComfirm::OnContinue(CCObject* sender) {
    (void)sender;
    if (getParent()) removeFromParentAndCleanup(true);
}

// Replaces the base's version, which lets touches through when hidden and can close on a tap
// outside a frame.
bool CGamingExitComfirm::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)touch;
    (void)event;
    return true;
}

// Removes the dialog whatever the parent's type, where the base's handler asks for a CCMainLayer.
// UpdateReady must come first, as it sets the flag tested next and renews the time stamp: after a
// press at 0 ms closes a screen, presses at 150 and 300 ms are both ignored, each being only 150
// ms after the last.
void CGamingExitComfirm::keyBackClicked() {
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    stack->UpdateReady();
    if (!stack->IsReady() || stack->Top() != static_cast<int>(m_uID)) return;
    // The keypad dispatcher holds the dialog until the dispatch is over.
    if (getParent()) removeFromParentAndCleanup(true);
    stack->ClearReady();
}
