/*
 * Builds a message panel over a dimming veil and attaches it to the given parent during init, so
 * the caller gets a dialog already in place. The panel hangs on the veil, and the text, OK item
 * and close button hang on the panel, so its scale applies to them all. OK, close and an optional
 * tap outside all end in removeSelf; only OK first calls the handler on the parent. The parent's
 * reference keeps the dialog alive once the creating one is autoreleased.
 */
#include "ui/dialogs/CTipsDialog.h"

#include "core/util/LayoutScale.h"
#include "ui/buttons/CButton.h"
#include "ui/TouchPriority.h"
#include "ui/overlay/CCMenuEXT.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const GLubyte kVeilOpacity = 100;
const char* const kTitleImage = "tipdlg_tip_title.png";
const int kPanelWidth = 734;
const int kPanelHeight = 384;
const int kPanelStyle = 1;
const char* const kTextFont = "Arial";
const float kTextSizeOfWidth = 0.05f;
const char* const kDefaultOkImage = "tipdlg_ok.png";
const ccColor3B kOkPressedTint = {220, 220, 220};
const float kOkBottom = 60;
const char* const kCloseImage = "game_setting_close.png";
const CCPoint kClosePosition(670, 325);
}

// init attaches to the parent as its last step, so when it fails nobody else holds the dialog and
// it can be deleted directly.
CTipsDialog* CTipsDialog::create(CCNode* parent, const char* text, SEL_MenuHandler handler, bool closeOnTapOutside,
                                 const char* okImage) {
    CTipsDialog* dialog = new CTipsDialog();
    if (dialog->init(parent, text, handler, okImage)) {
        dialog->autorelease();
        dialog->m_bCloseOnTapOutside = closeOnTapOutside;
        return dialog;
    }
    delete dialog;
    return nullptr;
}

CTipsDialog::CTipsDialog()
    : m_pParent(nullptr),
      m_pOkHandler(nullptr),
      m_pPanel(nullptr),
      m_bCloseOnTapOutside(false),
      m_pMessage(nullptr),
      m_pOkItem(nullptr),
      m_pCloseButton(nullptr) {}

bool CTipsDialog::init(CCNode* parent, const char* text, SEL_MenuHandler handler, const char* okImage) {
    if (!parent || !CCLayer::init()) return false;
    // The panel first: without it there is nothing to show, and nothing has been built yet.
    CSprite9Grid* panel = CreateDialogPanel(kTitleImage, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;

    m_pParent = parent;
    m_pOkHandler = handler;
    // Copied, so the caller's buffer need not outlive the call; null becomes an empty text.
    m_strText = text ? text : "";

    const float s = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* veil = CCLayerColor::create(ccc4(0, 0, 0, kVeilOpacity));
    addChild(veil);

    panel->setScale(s);
    panel->setPosition(ccp(win.width / 2, win.height / 2));
    veil->addChild(panel);
    m_pPanel = panel;
    // Taken before scaling, so everything below is placed in the panel's own units and the height
    // scale is applied only once.
    const CCSize ps = panel->getContentSize();

    // For a 734 x 384 panel the font size is 36.7 and the box 734 x 192. Its top left corner sits
    // at y = 256, so the text area reaches down to y = 64.
    m_pMessage = CCLabelTTF::create(m_strText.c_str(), kTextFont, ps.width * kTextSizeOfWidth,
                                    CCSize(ps.width, ps.height * 0.5f), kCCTextAlignmentCenter);
    m_pMessage->setAnchorPoint(ccp(0, 1));
    m_pMessage->setPosition(ccp(0, 2 * ps.height / 3));
    panel->addChild(m_pMessage);

    const char* ok = okImage ? okImage : kDefaultOkImage;
    CCSprite* normal = CCSprite::create(ok);
    CCSprite* selected = CCSprite::create(ok);
    // Without its picture the OK button is left out; the close button still closes the dialog.
    if (normal && selected) {
        selected->setColor(kOkPressedTint);
        m_pOkItem = CCMenuItemSprite::create(normal, selected, this, menu_selector(CTipsDialog::onOk));
        m_pOkItem->setAnchorPoint(ccp(0.5f, 0));
        m_pOkItem->setPosition(ccp(ps.width * 0.5f, kOkBottom));
        CCMenuEXT* menu = CCMenuEXT::create(m_pOkItem, TouchPriority::kOnShade);
        // With the menu at the panel's origin, the item's position counts from the panel's lower
        // left corner.
        menu->setAnchorPoint(CCPointZero);
        menu->setPosition(CCPointZero);
        panel->addChild(menu);
    }

    CButton* close = CButton::create(kCloseImage);
    close->setPosition(kClosePosition);
    close->SetTouchPriority(TouchPriority::kOnShade);
    close->SetCallback(CButton::kEventClick, this, menu_selector(CTipsDialog::onClose));
    panel->addChild(close);
    m_pCloseButton = close;

    setTag(kTag);
    // Attached last, so a parent already on stage never receives a half-built dialog.
    parent->addChild(this);
    return true;
}

// Does nothing when the dialog is already off its parent, as after a handler that removed it.
void CTipsDialog::removeSelf() {
    if (getParent()) removeFromParentAndCleanup(true);
}

void CTipsDialog::onOk(CCObject* sender) {
    (void)sender;
    // The handler may take the parent (and with it the dialog) off the stage; both stay alive
    // until the dialog has removed itself.
    retain();
    CCNode* parent = m_pParent;
    parent->retain();
    // Runs before the removal, so the handler gets a dialog that is still attached.
    if (m_pOkHandler) (parent->*m_pOkHandler)(this);
    removeSelf();
    parent->release();
    // Must stay last: this may drop the final reference and destroy the dialog.
    release();
}

void CTipsDialog::onClose(CCObject* sender) {
    (void)sender;
    removeSelf();
}

bool CTipsDialog::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    if (m_bCloseOnTapOutside && m_pPanel) {
        // The conversion undoes the panel's scale, so the point is compared with the unscaled
        // size. At scale 0.5 a 734-wide panel covers 367 on screen, and a touch on its right edge
        // converts to 734, which still counts as inside.
        const CCPoint p = m_pPanel->convertTouchToNodeSpace(touch);
        const CCSize size = m_pPanel->getContentSize();
        const bool inside = p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
        if (!inside) {
            // A separate callback from the OK handler, run while the dialog is still attached.
            if (m_pTouchTarget && m_pTouchHandler) (m_pTouchTarget->*m_pTouchHandler)(this);
            // The dispatcher holds the dialog until the dispatch is over.
            removeSelf();
        }
    }
    return true;
}
