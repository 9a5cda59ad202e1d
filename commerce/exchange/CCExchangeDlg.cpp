/*
 * Shows a form with a phone and an identity field and hands the typed texts to its opener.
 * Creation stores the item's parameters in the request and builds the rows; confirming copies the
 * texts into that same request, calls the opener's handler with the form itself and then closes.
 * The handler has to be set after creation and before the user confirms. Closing by the other
 * button skips the handler, so the opener isn't told.
 */
#include "commerce/exchange/CCExchangeDlg.h"

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "engine/cocos2d.h"
#include "ui/buttons/CButton.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/text/CCCursorTextField.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {

const int kPanelWidth = 719;
const int kPanelHeight = 465;
const int kPanelStyle = 1;
const char* const kTitle = "exchange_title.png";
const float kTitleDx = 5;
const float kTitleFromTop = 38;
const char* const kFont = "Arial";
const float kTextSize = 30;
const ccColor3B kTypedColour = {169, 127, 42};
const float kLabelX = 55.5f;
const float kFrameX = 200;
const float kFieldX = 221.5f;
const float kFrameWidth = 330.5f;
const CCSize kInputArea = CCSizeMake(355, 55);
const float kPhoneY = 325;
const float kIdentityY = 260;
const float kHintX = 360.5f;
const float kHintY = 193;
const float kConfirmY = 91.5f;
const float kCloseX = 656;
const float kCloseY = 400;
const char* const kFrameLeft = "frame_input_bg_left.png";
const char* const kFrameRight = "frame_input_bg_right.png";
const char* const kFrameMiddle = "frame_input_bg_mi.png";
const char* const kConfirmImage = "common_btn_0.png";
const char* const kCloseImage = "game_setting_close.png";
const float kConfirmLabelSize = 60;
const char* const kPlaceholder = " ";

// GBK texts.
const char kPhoneLabel[] = "\xb5\xe7\xbb\xb0\xba\xc5\xc2\xeb:";     // 电话号码:
const char kIdentityLabel[] = "\xc9\xed\xb7\xdd\xd6\xa4\xba\xc5:";  // 身份证号:
// 请输入真实资料信息，输入错误将无法成功兑换。
const char kHint[] =
    "\xc7\xeb\xca\xe4\xc8\xeb\xd5\xe6\xca\xb5\xd7\xca\xc1\xcf\xd0\xc5\xcf\xa2\xa3\xac\xca\xe4\xc8\xeb\xb4\xed\xce\xf3"
    "\xbd\xab\xce\xde\xb7\xa8\xb3\xc9\xb9\xa6\xb6\xd2\xbb\xbb\xa1\xa3";
const char kConfirmLabel[] = "\xc8\xb7\xb6\xa8";  // 确定

// Returns a label without a parent, or null; the caller has to add it to a node to keep it. The
// text is given in GBK and converted here.
CCLabelTTF* makeLabel(const char* gbk, const CCPoint& anchor, const CCPoint& at) {
    CCLabelTTF* label = CCLabelTTF::create(GbkToUtf8(gbk).c_str(), kFont, kTextSize);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

} // namespace

// The null fields matter: the text getters and setters test them and so also work on a form whose
// rows weren't built.
CCExchangeDlg::CCExchangeDlg()
    : m_pPhoneField(nullptr),
      m_pIdentityField(nullptr),
      m_pTarget(nullptr),
      m_pHandler(nullptr),
      m_pConfirm(nullptr),
      m_pClose(nullptr) {}

CCExchangeDlg* CCExchangeDlg::create(int32_t itemId, uint16_t param1, uint16_t param2) {
    return CreateAutoreleased(new CCExchangeDlg(),
                              [&](CCExchangeDlg* d) { return d->InitView(itemId, param1, param2); });
}

// Stores the three values unchanged for whoever handles the confirmation. Only the base layer or
// the panel failing makes it return false; a missing title, hint or input row leaves a form
// without that part.
bool CCExchangeDlg::InitView(int32_t itemId, uint16_t param1, uint16_t param2) {
    m_request.itemId = itemId;
    m_request.param1 = param1;
    m_request.param2 = param2;
    if (!CCInterfaceFrameLayer::init()) return false;

    // No title image is passed, because the title is added below as a sprite of its own with its
    // own offset.
    CCNode* panel = CreateDialogPanel(nullptr, kPanelWidth, kPanelHeight, kPanelStyle);
    if (!panel) return false;
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    panel->setPosition(ccp(screen.width / 2, screen.height / 2));
    // Scaling the panel also scales its children, so the coordinates that follow are in its own
    // 719 x 465 units.
    panel->setScale(LayoutScale::Height());
    addChild(panel);
    m_pFrameNode = panel;

    if (CCSprite* title = CCSprite::create(kTitle)) {
        title->setAnchorPoint(ccp(0.5f, 1));
        // The anchor is the middle of the top edge, so the title hangs down from x = 359.5 + 5 =
        // 364.5 and y = 465 - 38 = 427.
        title->setPosition(ccp(kPanelWidth / 2.0f + kTitleDx, kPanelHeight - kTitleFromTop));
        panel->addChild(title);
    }
    m_pPhoneField = AddRow(panel, kPhoneLabel, kPhoneY);
    m_pIdentityField = AddRow(panel, kIdentityLabel, kIdentityY);
    if (CCLabelTTF* hint = makeLabel(kHint, ccp(0.5f, 0.5f), ccp(kHintX, kHintY))) panel->addChild(hint);

    CButton* confirm = CButton::create(kConfirmImage);
    confirm->SetCallback(CButton::kEventClick, this, menu_selector(CCExchangeDlg::OnConfirm));
    confirm->SetLabel(GbkToUtf8(kConfirmLabel).c_str(), kConfirmLabelSize, CButton::kLabelText);
    confirm->setPosition(ccp(kPanelWidth / 2.0f, kConfirmY));
    panel->addChild(confirm);
    m_pConfirm = confirm;

    CButton* close = CButton::create(kCloseImage);
    close->SetCallback(CButton::kEventClick, this, menu_selector(CCExchangeDlg::OnClose));
    close->setPosition(ccp(kCloseX, kCloseY));
    panel->addChild(close);
    m_pClose = close;
    return true;
}

// Builds a label, a frame and a text field on one line: all three are anchored at the middle of
// their left edge and share `y`. The field starts at 221.5, which is 21.5 inside the frame's left
// edge at 200, so typed text doesn't touch the border.
CCCursorTextField* CCExchangeDlg::AddRow(CCNode* panel, const char* gbkLabel, float y) {
    if (CCLabelTTF* label = makeLabel(gbkLabel, ccp(0, 0.5f), ccp(kLabelX, y))) panel->addChild(label);
    if (CCSprite* frame = CreateThreePieceBar(kFrameLeft, kFrameRight, kFrameMiddle, kFrameWidth)) {
        frame->setAnchorPoint(ccp(0, 0.5f));
        frame->setPosition(ccp(kFrameX, y));
        panel->addChild(frame);
    }
    // Either field takes any text: the opener checks both.
    CCCursorTextField* field = CCCursorTextField::create(kPlaceholder, kFont, kTextSize, kInputArea);
    // Label and frame are already on the panel by now, so the row stays visible without a field
    // and its text reads as empty.
    if (!field) return nullptr;
    field->setColor(kTypedColour);
    field->setAnchorPoint(ccp(0, 0.5f));
    field->setPosition(ccp(kFieldX, y));
    panel->addChild(field);
    return field;
}

// The target isn't retained, so it must live as long as the form can be confirmed. Passing null
// for either argument turns the notification off, and confirming then only closes the form.
void CCExchangeDlg::SetCallback(CCObject* target, SEL_CallFuncN handler) {
    m_pTarget = target;
    m_pHandler = handler;
}

// A missing field gives an empty string, the same result as a field left empty, so the opener
// needs no separate case for it.
std::string CCExchangeDlg::GetPhoneText() const { return m_pPhoneField ? m_pPhoneField->getString() : ""; }
std::string CCExchangeDlg::GetIdentityText() const {
    return m_pIdentityField ? m_pIdentityField->getString() : "";
}
void CCExchangeDlg::SetPhoneText(const std::string& text) {
    if (m_pPhoneField) m_pPhoneField->setString(text.c_str());
}
void CCExchangeDlg::SetIdentityText(const std::string& text) {
    if (m_pIdentityField) m_pIdentityField->setString(text.c_str());
}

// The texts go into the request before the handler runs, because the handler gets nothing but the
// form. No check is made here and the handler returns no verdict: the form closes even if the
// opener rejects the input.
void CCExchangeDlg::OnConfirm(CCObject* sender) {
    (void)sender;
    m_request.SetPhone(GetPhoneText());
    m_request.SetIdentity(GetIdentityText());
    // The callback may do anything to the form's parent; hold the form until it has closed.
    retain();
    if (m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)(this);
    Close();
    release();
}

void CCExchangeDlg::OnClose(CCObject* sender) {
    (void)sender;
    Close();
}

void CCExchangeDlg::Close() {
    // The handler may already have taken the form off its parent, in which case there is nothing
    // left to remove.
    if (getParent()) removeFromParentAndCleanup(true);
}
