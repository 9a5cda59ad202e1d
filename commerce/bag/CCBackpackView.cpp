/*
 * Builds the bag page and carries its two requests from a tapped cell to the server's answer.
 * InitUI announces the page, makes this the current bag and lays out frame and squares;
 * RebuildGrid then fills them from the user's items. A tapped cell's item is copied into
 * m_selected, and both UseSelectedItem and ExchangeSelectedItem work on that copy once
 * SelectedUsableItem has passed it. Sending puts up the busy overlay, and OnUseResult or
 * OnExchangeResult takes it down. The pending item and count tie a use to its toast, which needs
 * SetPendingUseResult to come before a successful OnUseResult.
 */
#include "commerce/bag/CCBackpackView.h"

#include <cstring>
#include <vector>

#include "commerce/bag/BagMessages.h"
#include "commerce/bag/CCBackPackUnit.h"
#include "commerce/bag/CCBackPcakSure.h"
#include "commerce/exchange/CCExchangeDlg.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/records/ExchangeRequest.h"
#include "core/records/UseItemRequest.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "engine/cocos2d.h"
#include "ui/overlay/CCLoadingShadowLayer.h"
#include "ui/overlay/CTopTip.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/windows/CMessageBox.h"

USING_NS_CC;

namespace {

const char* const kFramePieces[CSprite9Grid::kPieceCount] = {
    "backpack_dl.png",   "backpack_dr.png",    "backpack_tl.png",  "backpack_tr.png",    "backpack_left.png",
    "backpack_right.png", "backpack_top.png", "backpack_down.png", "backpack_middle.png"};
const float kFrameWidth = 986.5f;
const float kFrameHeight = 627.5f;
const float kFrameTop = 651;
const float kGridWidth = 902;
const float kCellWidth = 101;
const float kColumnStep = 133.5f;
const float kRowStep = 145;
const float kFirstRowY = 550;
const float kCentreX = 512;
const float kLeftInset = 50.5f;
const char* const kSquare = "backpack_square.png";
const char* const kSquareSide = "backpack_square_side.png";

const int32_t kLoudspeaker = 11;
const int32_t kVipTrialCard = 39;
const int32_t kUsableTarget = 1;
const uint16_t kExchangeEffect = 10;
const size_t kPhoneLength = 11;
const size_t kIdentityLength = 18;

const char kCantUseHere[] = "抱歉，这个道具不能在这里用哦";
const char kAlreadyMember[] = "您已经是会员，不能再使用VIP体验卡";
const char kUsing[] = "正在使用道具，请耐心等待。。。";
const char kExchanging[] = "正在申请兑换，请耐心等待。。。";
const char kBadPhone[] = "亲，输入电话号码错误，只能输入11位数字！";
const char kBadIdentity[] = "亲，输入身份证号错误，只能输入18位数字或字母！";
const char kUsedSuffix[] = " 使用成功";
const char kOkLabel[] = "确定";
const ccColor3B kToastColour = {255, 215, 0};

CCBackpackView* g_current = nullptr;

IItemManager* Items() { return static_cast<IItemManager*>(GetManager(MANAGER_ITEM)); }

// Plain ranges rather than isdigit or isalpha: the answer doesn't depend on the locale, and a byte
// of a multi-byte character, possibly a negative char, is simply refused.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

CCBackpackView::CCBackpackView()
    : m_pSquares(nullptr),
      m_pCellsParent(nullptr),
      m_pSides(nullptr),
      m_pCells(nullptr),
      m_nColumns(0),
      m_fLeft(0),
      m_bHasSelection(false),
      m_nPendingItem(-1),
      m_nPendingCount(0) {}

CCBackpackView::~CCBackpackView() {
    // Compared with this first, because a newer bag may already have taken over g_current and must
    // keep it.
    if (g_current == this) g_current = nullptr;
}

CCBackpackView* CCBackpackView::create() {
    return CreateAutoreleased(new CCBackpackView(), [](CCBackpackView* v) { return v->init(); });
}

CCBackpackView* CCBackpackView::GetCurrent() { return g_current; }

void CCBackpackView::onEnter() { CCLayer::onEnter(); }

void CCBackpackView::onExit() {
    CCLayer::onExit();
    if (g_current == this) g_current = nullptr;
    // Forgets a use still waiting for its answer: with -1 here OnUseResult shows no toast.
    m_nPendingItem = -1;
}

// Empty, so the layer itself isn't added to the touch dispatcher as CCLayer's version would do.
void CCBackpackView::registerWithTouchDispatcher() {}

void CCBackpackView::keyBackClicked() {}

int CCBackpackView::ColumnsFor(float widthScale, float heightScale) {
    return static_cast<int>((kGridWidth * widthScale / heightScale - kCellWidth) / kColumnStep + 1);
}

// Fills rows from left to right, top row first. With 7 columns and equal scales slot 9 is column 2
// of row 1, at x = 111.5 + 267 = 378.5 and y = 550 - 145 = 405, both times the height scale.
CCPoint CCBackpackView::SlotPosition(int slot) const {
    // m_nColumns is 0 until InitUI has run; 1 keeps the division and remainder defined.
    const int columns = m_nColumns > 0 ? m_nColumns : 1;
    const float h = LayoutScale::Height();
    return ccp(h * (m_fLeft + (slot % columns) * kColumnStep), h * (kFirstRowY - kRowStep * (slot / columns)));
}

void CCBackpackView::InitUI() {
    const int32_t page = bagmsg::kPageBag;
    CGlobalData* global = CGlobalData::GetInstance();
    // Sent before the user check, so the page is announced even when there is no user and nothing
    // gets built.
    global->SendMsg(bagmsg::kMainReward, bagmsg::kSubPageOpened, &page, sizeof page);
    g_current = this;
    if (!global->GetUser()) return;

    const float w = LayoutScale::Width();
    const float h = LayoutScale::Height();
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    // The frame is scaled by h in both directions below; dividing its width by h first leaves
    // 986.5 * w by 627.5 * h on screen.
    if (CSprite9Grid* frame = CSprite9Grid::createWithNames(kFramePieces, CCSize(kFrameWidth * w / h, kFrameHeight))) {
        frame->setAnchorPoint(ccp(0.5f, 1));
        frame->setPosition(ccp(screen.width / 2, kFrameTop * h));
        frame->setScale(h);
        addChild(frame);
    }

    m_nColumns = ColumnsFor(w, h);
    if (m_nColumns < 1) m_nColumns = 1;
    // Centres the row of cells on kCentreX; kLeftInset, half of kCellWidth, moves from the first
    // cell's left edge to its centre. Seven columns at equal scales give 512 - (801 + 101) / 2 +
    // 50.5 = 111.5, and the last centre, 912.5, lies as far from 512 as the first.
    m_fLeft = kCentreX * w / h - ((m_nColumns - 1) * kColumnStep + kCellWidth) / 2 + kLeftInset;

    // Squares under the icons, their borders over them.
    m_pSquares = CCNode::create();
    m_pCellsParent = CCNode::create();
    m_pSides = CCNode::create();
    addChild(m_pSquares);
    addChild(m_pCellsParent);
    addChild(m_pSides);
    for (int n = 0; n < kRows * m_nColumns; ++n) {
        const CCPoint at = SlotPosition(n);
        if (CCSprite* square = CCSprite::createWithSpriteFrameName(kSquare)) {
            square->setPosition(at);
            square->setScale(h);
            m_pSquares->addChild(square);
        }
        if (CCSprite* side = CCSprite::createWithSpriteFrameName(kSquareSide)) {
            side->setPosition(at);
            side->setScale(h);
            m_pSides->addChild(side);
        }
    }
    RebuildGrid();
}

void CCBackpackView::RebuildGrid() {
    IItemManager* items = Items();
    IUser* user = CGlobalData::GetInstance()->GetUser();
    // m_pCellsParent is null until InitUI has built the page. Returning here leaves any old cells
    // in place.
    if (!items || !user || !m_pCellsParent) return;
    const std::vector<ItemCount> held = user->GetWealth().items;

    if (m_pCells) m_pCells->removeFromParentAndCleanup(true);
    m_pCells = CCNode::create();
    m_pCellsParent->addChild(m_pCells);

    int slot = 0;
    for (const ItemCount& entry : held) {
        const ItemInfo* info = items->GetItem(entry.itemId);
        if (!info) continue;
        BagItem item;
        item.itemId = entry.itemId;
        item.count = entry.count;
        item.name = info->name;
        CCBackPackUnit* cell = CCBackPackUnit::create(items->GetItemIcon(entry.itemId), this,
                                                      menu_selector(CCBackpackView::OnUnitClicked), item);
        if (cell) {
            cell->setScale(LayoutScale::Height());
            cell->setPosition(SlotPosition(slot));
            m_pCells->addChild(cell);
        }
        // Counted even when the cell couldn't be made, so the items after it keep their places.
        ++slot;
    }
}

void CCBackpackView::OnUnitClicked(CCObject* sender) {
    CCBackPackUnit* cell = dynamic_cast<CCBackPackUnit*>(sender);
    if (!cell) return;
    // Stored before the dialog exists, since its buttons come back through the bag's operations,
    // which read the selection.
    m_selected = cell->GetItem();
    m_bHasSelection = true;
    if (CCBackPcakSure* dialog = CCBackPcakSure::create(m_selected.itemId)) addChild(dialog);
}

const ItemInfo* CCBackpackView::SelectedUsableItem() {
    IItemManager* items = Items();
    if (!items || !m_bHasSelection) return nullptr;
    const ItemInfo* info = items->GetItem(m_selected.itemId);
    if (m_selected.itemId == kLoudspeaker || !info || info->target != kUsableTarget) {
        ShowMessage(kCantUseHere);
        return nullptr;
    }
    return info;
}

void CCBackpackView::UseSelectedItem() {
    const ItemInfo* info = SelectedUsableItem();
    if (!info) return;
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return;
    if (info->sno == kVipTrialCard && user->GetVipLevel() != 0) {
        ShowToast(kAlreadyMember);
        return;
    }
    m_nPendingItem = info->sno;
    // A count of 0 marks the use as sent but not confirmed: OnUseResult(1) refreshes the grid
    // without a toast until SetPendingUseResult supplies a count above 0.
    m_nPendingCount = 0;
    UseItemRequest request;
    request.itemId = static_cast<uint32_t>(info->sno);
    request.count = 1;
    request.targetUserId = static_cast<uint32_t>(user->GetUserId());
    const std::vector<unsigned char> body = request.Encode();
    CGlobalData::GetInstance()->SendMsg(bagmsg::kMainProp, bagmsg::kSubUseItem, body.data(),
                                        static_cast<int>(body.size()));
    AddBusy(kUsing);
}

void CCBackpackView::ExchangeSelectedItem() {
    const ItemInfo* info = SelectedUsableItem();
    if (!info) return;
    const ItemEffect* exchange = nullptr;
    for (const ItemEffect& e : info->effects) {
        if (e.type == kExchangeEffect) {
            exchange = &e;
            break;
        }
    }
    if (!exchange) return;
    const uint16_t param1 = static_cast<uint16_t>(exchange->param1);
    const uint16_t param2 = static_cast<uint16_t>(exchange->param2);
    // Tested after the cast to 16 bits; a zero here opens no form and shows no message.
    if (param2 == 0) return;
    CCExchangeDlg* form = CCExchangeDlg::create(info->sno, param1, param2);
    if (!form) return;
    form->SetCallback(this, callfuncN_selector(CCBackpackView::OnExchangeFormConfirmed));
    addChild(form);
}

bool CCBackpackView::IsValidPhone(const char* text) {
    if (!text || std::strlen(text) != kPhoneLength) return false;
    for (const char* c = text; *c; ++c) {
        if (!IsAsciiDigit(*c)) return false;
    }
    return true;
}

bool CCBackpackView::IsValidIdentity(const char* text) {
    if (!text || std::strlen(text) != kIdentityLength) return false;
    for (const char* c = text; *c; ++c) {
        if (!IsAsciiDigit(*c) && !IsAsciiLetter(*c)) return false;
    }
    return true;
}

void CCBackpackView::OnExchangeFormConfirmed(CCNode* sender) {
    CCExchangeDlg* form = dynamic_cast<CCExchangeDlg*>(sender);
    if (!form) return;
    const ExchangeRequest& request = form->GetRequest();
    // The phone goes first, so with both numbers wrong the user sees just the phone message.
    if (!IsValidPhone(request.phone)) {
        ShowMessage(kBadPhone);
        return;
    }
    if (!IsValidIdentity(request.identity)) {
        ShowMessage(kBadIdentity);
        return;
    }
    const std::vector<unsigned char> body = request.Encode();
    CGlobalData::GetInstance()->SendMsg(bagmsg::kMainProp, bagmsg::kSubExchange, body.data(),
                                        static_cast<int>(body.size()));
    AddBusy(kExchanging);
}

void CCBackpackView::OnUseResult(int ok) {
    RemoveBusy();
    // A refusal ends here: the overlay is gone, the cells and the pending pair stay as they were.
    if (ok != 1) return;
    RebuildGrid();
    // After using item 7 the pair is (7, 0), so a first call with 1 just rebuilds.
    // SetPendingUseResult(7, 1) makes it (7, 1), and the next call with 1 shows the toast and
    // resets the pair to (-1, 0).
    if (m_nPendingItem < 0 || m_nPendingCount == 0) return;
    IItemManager* items = Items();
    const ItemInfo* info = items ? items->GetItem(m_nPendingItem) : nullptr;
    // Once: the later balance updates of the same use show nothing more.
    m_nPendingItem = -1;
    m_nPendingCount = 0;
    if (info) ShowToast((info->name + kUsedSuffix).c_str());
}

void CCBackpackView::SetPendingUseResult(int32_t itemId, uint16_t count) {
    m_nPendingItem = itemId;
    m_nPendingCount = count;
}

void CCBackpackView::OnExchangeResult() { RemoveBusy(); }

void CCBackpackView::ShowMessage(const char* text) {
    CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", "tipdlg_tip_title.png", CMessageBox::kTitleImage);
    if (!box) {
        CCLog("bag: the message box can't be made: %s", text);
        return;
    }
    box->SetButton(0, "common_btn_0.png", kOkLabel, nullptr, nullptr);
    addChild(box);
}

void CCBackpackView::ShowToast(const char* text) { CTopTip::Show(text, this, kToastColour, "public_toptip.png"); }

void CCBackpackView::AddBusy(const char* text) {
    // A second request keeps the first overlay with its text and running time-out. Finding it by
    // tag, not by a stored pointer, lets the time-out remove it without leaving the bag a stale
    // pointer.
    if (getChildByTag(kBusyTag)) return;
    CCLoadingShadowLayer* busy = CCLoadingShadowLayer::create();
    if (!busy) return;
    busy->SetText(text);
    // An answer that never comes must not lock the bag for good.
    busy->RemoveAfter(kBusyTimeout);
    addChild(busy, kBusyZ, kBusyTag);
}

void CCBackpackView::RemoveBusy() {
    if (getChildByTag(kBusyTag)) removeChildByTag(kBusyTag, true);
}
