/*
 * Shows the channel's goods as a grid of payment buttons once the server has answered. Creation
 * builds the frame, puts up a busy overlay and asks for the visible goods; the reply comes back
 * through OnGoodsList, which parses it and lays out the grid. Code that receives packets can find
 * the page through GetCurrent, which is valid only while the page is on the stage. Later
 * first-charge records update the buttons already there, without a new request.
 */
#include "commerce/charge/CChargeView.h"

#include "commerce/charge/CChargeBtn.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "core/util/LayoutScale.h"
#include "include/Agent/IAgent.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {
const uint16_t kMainReward = 2;
const uint16_t kSubGoodsQuery = 16;
// Not retained; onEnter and onExit keep it from outliving the page's time on the stage.
CChargeView* s_current = nullptr;
} // namespace

CChargeView* CChargeView::create() {
    return CreateAutoreleased(new CChargeView(), [](CChargeView* v) { return v->init(); });
}

CChargeView* CChargeView::GetCurrent() { return s_current; }

void CChargeView::onEnter() {
    CCInterfaceBaseLayer::onEnter();
    s_current = this;
}

void CChargeView::onExit() {
    // If another page has entered in the meantime, the older one leaving must not clear the newer
    // one's pointer.
    if (s_current == this) s_current = nullptr;
    CCInterfaceBaseLayer::onExit();
}

// The overlay goes up before the request, so it is already in place when a reply arrives. The
// timeout is scheduled only if there is an overlay to take down.
bool CChargeView::init() {
    if (!CCInterfaceBaseLayer::init()) return false;
    if (!BuildFrame()) return false;
    m_pLoadingPanel = CCLayer::create();
    if (m_pLoadingPanel) addChild(m_pLoadingPanel, 5);
    if (CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create()) {
        busy->SetText("Loading...");
        addChild(busy, 10, kBusyTag);
        scheduleOnce(schedule_selector(CChargeView::OnLoadingTimeout), kLoadingTimeout);
    }
    RequestGoods();
    return true;
}

// Stacks the page by z-order: shade 0, frame 1, picture 2, then the grid at 3 and the close button
// at 4, so the button stays above the grid. A missing frame, picture or close button fails the
// whole page.
bool CChargeView::BuildFrame() {
    const float s = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre = ccp(win.width / 2, win.height / 2);
    if (CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 100))) addChild(shade, 0);
    // The frame is created at its scaled size instead of being scaled as a node, so positions
    // computed from it must carry the factor `s` themselves.
    CSprite9Grid* frame = CSprite9Grid::create("bg9grid_4_", CCSizeMake(kFrameWidth * s, kFrameHeight * s));
    if (!frame) return false;
    frame->setPosition(centre);
    addChild(frame, 1);
    m_pFrame = frame;
    CCSprite* back = CCSprite::create("charge_bk.png");
    if (!back) return false;
    back->setScale(2 * s);
    back->setPosition(centre);
    addChild(back, 2);
    CCImageButton* close =
        CCImageButton::createFromImage("charge_btn_close.png", this, menu_selector(CChargeView::OnClose));
    if (!close) return false;
    close->setScale(s);
    close->setAnchorPoint(ccp(1, 1));
    // With the anchor at its top-right corner, the button sits 15 units, scaled, inside the
    // frame's top-right corner.
    close->setPosition(ccp(centre.x + kFrameWidth * s / 2 - 15 * s, centre.y + kFrameHeight * s / 2 - 15 * s));
    addChild(close, 4);
    m_pClose = close;
    return true;
}

void CChargeView::RequestGoods() {
    IAgent* agent = CGlobalData::GetAgent();
    const int n = agent ? agent->GetGoodsCount() : 0;
    // Without goods no packet is sent, and the busy overlay is left to its timer.
    if (n <= 0) {
        if (m_pLoadingPanel) m_pLoadingPanel->removeFromParentAndCleanup(true);
        m_pLoadingPanel = nullptr;
        return;
    }
    std::vector<int32_t> ids;
    for (int i = 0; i < n; ++i) {
        const AgentGoods* g = agent->GetGoods(i);
        if (g && !g->hide) ids.push_back(g->id);
    }
    PacketBuffer body;
    // The count is taken after hidden goods are dropped: three goods with one hidden give a count
    // of 2 and a body of 4 + 2 * 4 = 12 bytes.
    body.AppendU32(static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids) body.AppendI32(id);
    CGlobalData::GetInstance()->SendMsg(kMainReward, kSubGoodsQuery, body.GetData(), body.GetLength());
}

// Only takes the overlay away; a list that arrives later is still laid out.
void CChargeView::OnLoadingTimeout(float dt) {
    (void)dt;
    removeChildByTag(kBusyTag, true);
}

// The overlay and its timer go before parsing, so even a bad reply unblocks the page. A rejected
// or empty list leaves an earlier grid standing.
void CChargeView::OnGoodsList(const uint8_t* body, size_t length) {
    removeChildByTag(kBusyTag, true);
    unschedule(schedule_selector(CChargeView::OnLoadingTimeout));
    std::vector<ChargeItem> items;
    if (!ReadChargeItems(CGlobalData::GetAgent(), body, length, items)) {
        CCLog("charge: 2/160 of %zu bytes dropped (past its end or unknown goods)", length);
        return;
    }
    if (items.empty()) return;
    LayoutButtons(items);
}

void CChargeView::LayoutButtons(const std::vector<ChargeItem>& items) {
    // A new list replaces the grid: stacked buttons would pay twice for one tap.
    if (m_pContainer) m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = nullptr;
    // The buttons belonged to the container just removed, so the bare pointers must go with it.
    m_buttons.clear();

    const float s = LayoutScale::Height();
    const float frameW = kFrameWidth * s, frameH = kFrameHeight * s;
    const float button = CChargeBtn::kSize * s, gapX = kGapX * s, gapY = kGapY * s;
    // As many columns as fit, but at least one and no more than there are items. If a button were
    // 200 units wide at scale 1, 992 / 300 gives 3 columns; 7 items then need (7 + 2) / 3 = 3
    // rows, and the left margin is (992 - 600 - 200) / 2 = 96.
    size_t columns = static_cast<size_t>(frameW / (gapX + button));
    if (columns > items.size()) columns = items.size();
    if (columns == 0) columns = 1;
    const size_t rows = (items.size() + columns - 1) / columns;
    const float left = (frameW - columns * button - (columns - 1) * gapX) / 2;
    // Positions are relative to the frame's top-left corner, by each button's lower-left corner.
    const float firstY = rows == 1 ? -(frameH - button) / 2 - button : -20 * s - button;

    CCLayer* container = CCLayer::create();
    if (!container) return;
    const CCPoint origin = m_pFrame->getPosition();
    container->setPosition(ccp(origin.x - frameW / 2, origin.y + frameH / 2));
    addChild(container, 3);
    m_pContainer = container;

    float x = left, y = firstY;
    size_t inRow = 0;
    for (const ChargeItem& item : items) {
        CChargeBtn* btn = CChargeBtn::create(item);
        // The position hasn't moved yet, so a button that can't be made leaves no hole in the
        // grid.
        if (!btn) continue;
        btn->setScale(s);
        btn->setAnchorPoint(ccp(0, 0));
        btn->setPosition(ccp(x, y));
        btn->setTarget(this, menu_selector(CChargeView::OnChargeBtnClicked));
        container->addChild(btn);
        m_buttons.push_back(btn);
        if (++inRow == columns) {
            inRow = 0;
            x = left;
            y -= button + gapY;
        } else {
            x += button + gapX;
        }
    }
}

void CChargeView::OnChargeBtnClicked(CCObject* sender) {
    CChargeBtn* btn = dynamic_cast<CChargeBtn*>(sender);
    IAgent* agent = CGlobalData::GetAgent();
    if (btn && agent) agent->Pay(btn->GetItem().goodsId, 1, btn->GetItem().price);
}

void CChargeView::OnFirstChargeUsed(const uint8_t* record, size_t length) {
    PacketReader reader(record, length);
    int32_t first = 0, goodsId = 0;
    // The first field is read only to reach the goods id; a record too short for both changes
    // nothing.
    if (!reader.ReadI32(first) || !reader.ReadI32(goodsId)) return;
    for (CChargeBtn* btn : m_buttons) {
        if (btn->GetItem().goodsId == goodsId) btn->SetFirstCharge(0);
    }
}

void CChargeView::SetCloseCallback(CCObject* target, SEL_CallFunc callback) {
    m_pCloseTarget = target;
    m_pCloseCallback = callback;
}

void CChargeView::OnClose(CCObject* sender) {
    (void)sender;
    // Copied first because removal may destroy the page, after which its members can't be read.
    // The callback thus runs with the page already off the tree.
    CCObject* target = m_pCloseTarget;
    SEL_CallFunc callback = m_pCloseCallback;
    removeFromParentAndCleanup(true);
    if (target && callback) (target->*callback)();
}
