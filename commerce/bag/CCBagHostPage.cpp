/*
 * Puts the bag on a full-screen backdrop with a return arrow, and closes the page when the arrow
 * is clicked. The bag is made first, and without it the page isn't made either.
 */
#include "commerce/bag/CCBagHostPage.h"

#include "commerce/bag/CCBackpackView.h"
#include "core/util/LayoutScale.h"
#include "engine/cocos2d.h"
#include "ui/buttons/CButton.h"

USING_NS_CC;

namespace {
const ccColor4B kBackdrop = {16, 48, 74, 255};
const char* const kReturnImage = "GameHall_arrowbt_return.png";
const float kReturnX = 60;
const float kReturnFromTop = 50;
const int kReturnZ = 1;
} // namespace

CCBagHostPage::CCBagHostPage() : m_pBag(nullptr), m_pReturn(nullptr) {}

CCBagHostPage* CCBagHostPage::create() {
    return CreateAutoreleased(new CCBagHostPage(), [](CCBagHostPage* p) { return p->initPage(); });
}

bool CCBagHostPage::initPage() {
    if (!init()) return false;
    // Made with the page, so the bag builds (and announces itself) as soon as the page opens.
    m_pBag = CCBackpackView::create();
    if (!m_pBag) return false;
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    // Drawing order is by z: backdrop at -1, bag at the default 0, arrow at kReturnZ, so the bag
    // can't cover the arrow.
    if (CCLayerColor* backdrop = CCLayerColor::create(kBackdrop, screen.width, screen.height)) addChild(backdrop, -1);
    addChild(m_pBag);

    const float h = LayoutScale::Height();
    m_pReturn = CButton::create(kReturnImage);
    m_pReturn->SetCallback(CButton::kEventClick, this, menu_selector(CCBagHostPage::OnReturn));
    m_pReturn->setScale(h);
    // Measured from the top left corner: at height scale 1 on a screen 768 high the centre is (60,
    // 718).
    m_pReturn->setPosition(ccp(kReturnX * h, screen.height - kReturnFromTop * h));
    addChild(m_pReturn, kReturnZ);
    return true;
}

void CCBagHostPage::OnReturn(CCObject* sender) {
    (void)sender;
    ClosePopup(this);
}
