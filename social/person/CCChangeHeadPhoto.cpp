/*
 * A dialog for picking a head picture from a carousel of cards. init builds the panel, the cards
 * and the confirm button, starting at the user's current head. Confirming runs the close callback,
 * sends the settled index as a HeadChangeRequest and then removes the dialog; a touch outside the
 * panel runs the callback and removes it without sending. The layer claims every touch that
 * reaches it, so it acts as a modal dialog.
 */
#include "social/person/CCChangeHeadPhoto.h"

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "social/person/HeadChangeRequest.h"
#include "social/person/PersonMessages.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"
#include "ui/carousel/CCDraggingLayer.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CreateDialogPanel.h"

USING_NS_CC;

namespace {
const int kPanelWidth = 635;
const int kPanelHeight = 660;
const float kCarouselSpacing = 300;
const int kCarouselZ = 1;
} // namespace

CCChangeHeadPhoto::CCChangeHeadPhoto()
    : m_pPanel(nullptr),
      m_nHeadId(0),
      m_fScaleY(1),
      m_fScaleX(1),
      m_pCarousel(nullptr),
      m_pCloseTarget(nullptr),
      m_pCloseHandler(nullptr) {}

CCChangeHeadPhoto::~CCChangeHeadPhoto() {}

CCChangeHeadPhoto* CCChangeHeadPhoto::create() {
    return CreateAutoreleased(new CCChangeHeadPhoto(), [](CCChangeHeadPhoto* c) { return c->init(); });
}

bool CCChangeHeadPhoto::init() {
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    m_fScaleY = LayoutScale::Height();
    m_fScaleX = LayoutScale::Width();
    if (!CCLayer::init()) return false;
    IUser* user = CGlobalData::GetInstance()->GetUser();
    // The carousel starts at the user's current head, so without a user creation fails.
    if (!user) return false;
    m_nHeadId = user->GetHeadId();
    const float sy = m_fScaleY;

    CSprite9Grid* panel = CreateDialogPanel("person_info_change_head_label.png", kPanelWidth, kPanelHeight, 1);
    if (!panel) return false;
    panel->setScale(sy);
    // Offsets are in layout units and need the scale: at 0.5 the panel sits 103.75 right of the
    // window's centre and 19.5 below it.
    panel->setPosition(ccp(m_winSize.width / 2 + 207.5f * sy, m_winSize.height / 2 - 39 * sy));
    addChild(panel);
    m_pPanel = panel;
    m_panelSize = panel->getContentSize();

    CCArray* cards = CCArray::create();
    for (int n = 0; n < kHeadCount; ++n) {
        CCSprite* card = CCSprite::create("player_head_Card.png");
        if (!card) continue;
        card->setTag(kCardTag + n);
        // A head picture that can't be loaded leaves a bare card in place, so the later cards keep
        // their positions. Card order matters because the settled index is sent as the head index.
        if (CCSprite* head = CCSprite::create(FormatString("player_head_image_%d.png", n).c_str())) {
            head->setAnchorPoint(ccp(0.5f, 0));
            head->setScale(0.9f);
            head->setPosition(ccp(card->getContentSize().width / 2, 5));
            card->addChild(head);
        }
        cards->addObject(card);
    }
    const CCPoint at = panel->getPosition();
    // The carousel is a child of the layer, not of the panel, so it doesn't inherit the panel's
    // scale and each measure is multiplied by sy. With a panel 635 wide it starts 317.5 - 22.5 =
    // 295 units left of the panel's centre, half of its width of 590, and so is centred on it.
    m_pCarousel = CCDraggingLayer::create(m_nHeadId, ccp(at.x - sy * (m_panelSize.width / 2 - 22.5f), at.y - 210 * sy),
                                          CCSize(590 * sy, 420 * sy), static_cast<int>(kCarouselSpacing * sy), cards);
    if (m_pCarousel) addChild(m_pCarousel, kCarouselZ);

    CButton* ok = CButton::create("common_btn_0.png");
    ok->SetCallback(CButton::kEventClick, this, menu_selector(CCChangeHeadPhoto::OnConfirm));
    ok->SetLabel("确定", 60, 0);
    // In panel coordinates, without sy, because the panel's own scale applies to its children.
    ok->setPosition(ccp(m_panelSize.width / 2, 80));
    panel->addChild(ok);
    return true;
}

void CCChangeHeadPhoto::onEnter() {
    // Set before the base call: the layer isn't running yet, so this only raises the flag, and
    // CCLayer::onEnter then registers the touch delegate.
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void CCChangeHeadPhoto::onExit() {
    CCLayer::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCChangeHeadPhoto::registerWithTouchDispatcher() {
    // The last argument swallows claimed touches, which keeps them from targeted delegates that
    // come later in priority order.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, TouchPriority::kScreen, true);
}

bool CCChangeHeadPhoto::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    (void)event;
    return OnTouchBegan(touch);
}

// The target is kept as a plain pointer without a retain, so it must outlive the dialog or be
// reset here first.
void CCChangeHeadPhoto::SetCloseCallback(CCObject* target, SEL_CallFuncO handler) {
    m_pCloseTarget = target;
    m_pCloseHandler = handler;
}

void CCChangeHeadPhoto::OnConfirm(CCObject* sender) {
    (void)sender;
    // Without a carousel there is no choice to send, and the dialog stays open.
    if (!m_pCarousel) return;
    HeadChangeRequest request;
    request.headIndex = m_pCarousel->m_uSettledIndex;
    // The request is written into this stack buffer, so the buffer has to stay in scope until
    // SendMsg has been called.
    uint8_t bytes[HeadChangeRequest::kLength];
    PacketBuffer body(bytes, sizeof bytes);
    request.Write(body);
    // Kept alive across the callback and the removal: the send comes after both in order.
    retain();
    if (m_pCloseTarget && m_pCloseHandler) (m_pCloseTarget->*m_pCloseHandler)(this);
    CGlobalData::GetInstance()->SendMsg(personmsg::kMainUser, personmsg::kSubHead, body.GetData(), body.GetLength());
    removeFromParentAndCleanup(true);
    release();
}

bool CCChangeHeadPhoto::OnTouchBegan(CCTouch* touch) {
    if (!m_pPanel) return true;
    const CCPoint p = convertTouchToNodeSpace(touch);
    const CCPoint centre = m_pPanel->getPosition();
    // The content size ignores scaling, while the touch point and the panel's position are in the
    // layer's space. A panel of 635 by 660 at scale 0.5 gives a box of 317.5 by 330 around its
    // centre.
    const float w = m_panelSize.width * m_fScaleY;
    const float h = m_panelSize.height * m_fScaleY;
    const CCRect box(centre.x - w / 2, centre.y - h / 2, w, h);
    if (box.containsPoint(p)) return true;
    Close();
    return true;
}

void CCChangeHeadPhoto::Close() {
    // The callback or the removal may drop the last other reference; this one keeps the object
    // valid until release, after which no member may be used.
    retain();
    if (m_pCloseTarget && m_pCloseHandler) (m_pCloseTarget->*m_pCloseHandler)(this);
    removeFromParentAndCleanup(true);
    release();
}
