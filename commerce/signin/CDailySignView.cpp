/*
 * Turns the user's last signed day and the prize list of the user's membership kind into a window
 * of cards, and turns taps into messages to the server. Creation runs init, which sets the touch
 * priority and window size and then builds the frame, the tomorrow line and the day cards in that
 * order, because the line sits on the info bar and the cards in the content node. DaysFrom decides
 * which card is which, and both builders share its result. The tap handlers redraw nothing: they
 * send, open the recharge or close.
 */
#include "commerce/signin/CDailySignView.h"

#include <algorithm>
#include <string>

#include "commerce/charge/QuickRecharge.h"
#include "commerce/signin/SignInMessages.h"
#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/item/IItemManager.h"
#include "data/stats/CountPlayerNumberImpl.h"
#include "data/stats/StatsCodes.h"
#include "data/vip/IVipManager.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/cocos2d.h"
#include "ui/TouchPriority.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/BackKey.h"
#include "ui/sprites/CSprite9Grid.h"

USING_NS_CC;

namespace {

// Has to be tested before the value is clamped to the last day: taken as a plain number, it would
// read as all seven days signed.
const uint16_t kNeverSigned = 0xFFFF;
const int kLastDay = CDailySignView::kDays - 1;
const float kCentreHeight = 0.47f;
const float kStartScale = 0.7f;
const char* const kBoldFont = "Arial-BoldMT";
const char* const kSound = "signin_btn.mp3";
const int32_t kItemPrize = 4;
const float kBadgeScale = 0.3f;
const float kButtonScale = 0.8f;
const float kButtonLabelSize = 45;
const float kLineSize = 26;
const float kDayLabelSize = 24;
const float kBlinkIn = 0.2f;
const float kBlinkOut = 0.1f;

const ccColor3B kWarm = {238, 197, 144};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kSignedGrey = {150, 150, 150};
const ccColor3B kAmount = {255, 233, 129};

const char kTomorrowText[] = "明天继续签到将获得金币";
const char kUnknownPrize[] = "未知奖品";
// Fixed text: the amount in it does not come from the prize table, so a change of prizes does not
// reach it.
const char kNotice[] = "会员签到可获得更多奖励，超级会员最多可达62500/每天";
const char kRenew[] = "续费会员";
const char kApply[] = "立即申请";
const char kClaim[] = "领取奖励";

// The day's prizes, or null when vip.xml does not list that day.
const VipSignPrizeDay* Day(const VipInfo* vip, int day) {
    // Days count from 0, so the card labelled 7 is index 6. A list shorter than seven days gives
    // null here instead of a read past its end.
    if (!vip || day < 0 || day >= static_cast<int>(vip->signPrizes.size())) return nullptr;
    return &vip->signPrizes[static_cast<size_t>(day)];
}

// The day's gold: its first prize's count; 0 for a day without prizes.
int32_t DayGold(const VipSignPrizeDay* day) { return day && !day->prizes.empty() ? day->prizes[0].cnt : 0; }

CCLabelTTF* MakeLabel(const std::string& text, float size, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kBoldFont, size);
    if (label) label->setColor(colour);
    return label;
}

IUser* CurrentUser() {
    // HasUser is asked first, so callers get a plain null to test when nobody is signed in.
    CGlobalData* global = CGlobalData::GetInstance();
    return global->HasUser() ? global->GetUser() : nullptr;
}

} // namespace

// These pointers are borrowed: the nodes belong to the parents they are added to. They stay null
// when init stops early for want of a user, and BuildTomorrowLine relies on a null m_pInfoBar to
// know that there is no bar to write on.
CDailySignView::CDailySignView()
    : m_pBadge(nullptr),
      m_pClaim(nullptr),
      m_pMembership(nullptr),
      m_pClose(nullptr),
      m_pStar(nullptr),
      m_pInfoBar(nullptr) {}

// Stops all playing effects, not just the sound that init started.
CDailySignView::~CDailySignView() { CocosDenshion::SimpleAudioEngine::sharedEngine()->stopAllEffects(); }

CDailySignView* CDailySignView::create() {
    return CreateAutoreleased(new CDailySignView(), [](CDailySignView* v) { return v->init(); });
}

// With 0xFFFF the result is last -1, current 0, next 1; with 2 it is 2, 3, 4. Clamping keeps the
// indexes within the seven cards, so 5 gives 5, 6, 6 and anything from 6 up to 0xFFFE gives 6, 6,
// 6.
CDailySignView::SignDays CDailySignView::DaysFrom(uint16_t lastSigned) {
    SignDays days;
    days.last = lastSigned == kNeverSigned ? -1 : std::min<int>(lastSigned, kLastDay);
    days.current = std::min(days.last + 1, kLastDay);
    days.next = std::min(days.last + 2, kLastDay);
    return days;
}

int32_t CDailySignView::MembershipItem(int kind) {
    switch (kind) {
    case 0:
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    // 0 stands for no card; OnRenewMembership tests for it and then sends nothing.
    default: return 0;
    }
}

bool CDailySignView::init() {
    if (!CCInterfaceFrameLayer::init()) return false;
    // Set before BuildFrame, which copies the priority to each of its buttons and takes the
    // frame's size from m_windowSize.
    m_nTouchPriority = TouchPriority::kOnShade;
    m_windowSize = CCSize(kWidth, kHeight);
    updateClientSize();
    IUser* user = CurrentUser();
    if (!user) return true;  // an empty modal window
    const int vipKind = user->GetVipLevel();
    BuildFrame(vipKind);

    auto* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    if (!items) return false;
    auto* vips = static_cast<IVipManager*>(GetManager(MANAGER_VIP));
    const VipInfo* vip = vips ? vips->GetVip(vipKind) : nullptr;
    const SignDays days = DaysFrom(user->GetInfoE());
    // The line is built even for a null vip and then shows 0 gold, while the cards need the record
    // itself.
    BuildTomorrowLine(vip, days, *items);
    if (vip) BuildDayCards(*vip, days, *items);
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(kSound, false);
    return true;
}

void CDailySignView::BuildFrame(int vipKind) {
    // The second picture set is a fallback for the first; if neither loads, the window has no
    // buttons and no info bar.
    CSprite9Grid* frame = CSprite9Grid::create("sign_bg_", m_windowSize);
    if (!frame) frame = CSprite9Grid::create("bg9grid_2_", m_windowSize);
    if (!frame) return;
    attachFrame(frame);
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    frame->setPosition(ccp(screen.width / 2, kCentreHeight * screen.height));
    // The window base scales it up to the screen's scale as it enters.
    frame->setScale(kStartScale * LayoutScale::Height());
    CCNode* content = m_pContentNode;
    const int priority = m_nTouchPriority;

    m_pClose = CButton::create("sign_bt_close.png");
    m_pClose->setPosition(ccp(950, 660));
    m_pClose->SetTouchPriority(priority);
    m_pClose->SetCallback(CButton::kEventClick, this, menu_selector(CDailySignView::OnClose));
    content->addChild(m_pClose);
    if (CCSprite* title = CCSprite::create("sign_title.png")) {
        title->setPosition(ccp(frame->getContentSize().width / 2, 650));
        frame->addChild(title, 2);
    }

    CSprite9Grid* info = CSprite9Grid::create("bg9grid_3_", CCSize(891, 56));
    if (info) {
        info->setPosition(ccp(495, 572));
        content->addChild(info);
        // Kept because BuildTomorrowLine adds its labels to this bar later in init.
        m_pInfoBar = info;
        // Kinds 1 to 3 use their membership card's item picture as badge: kind 2 maps to card 6,
        // so item_6.png. Kind 0 has a picture of its own, and other kinds get no badge.
        const int32_t card = MembershipItem(vipKind);
        if (vipKind == 0) {
            m_pBadge = CCSprite::create("sign_logo_0.png");
        } else if (vipKind >= 1 && vipKind <= 3) {
            m_pBadge = CCSprite::create(FormatString("item_%d.png", static_cast<int>(card)).c_str());
            if (m_pBadge) m_pBadge->setScale(kBadgeScale);
        }
        if (m_pBadge) {
            m_pBadge->setPosition(ccp(35, 28));
            info->addChild(m_pBadge);
        }
    }

    if (CSprite9Grid* notice = CSprite9Grid::create("bg9grid_3_", CCSize(700, 56))) {
        notice->setPosition(ccp(400, 165));
        content->addChild(notice);
        if (CCLabelTTF* text = MakeLabel(kNotice, kLineSize, kWhite)) {
            text->setPosition(ccp(350, 28));
            notice->addChild(text);
        }
    }

    m_pMembership = CButton::create("common_btn_1.png");
    m_pMembership->SetLabel(vipKind != 0 ? kRenew : kApply, kButtonLabelSize, CButton::kLabelText);
    m_pMembership->setPosition(ccp(850, 165));
    m_pMembership->setScale(kButtonScale);
    m_pMembership->SetTouchPriority(priority);
    m_pMembership->SetCallback(CButton::kEventClick, this, menu_selector(CDailySignView::OnRenewMembership));
    content->addChild(m_pMembership);

    m_pClaim = CButton::create("common_btn_0.png");
    m_pClaim->SetLabel(kClaim, kButtonLabelSize, CButton::kLabelText);
    m_pClaim->setPosition(ccp(495, 80));
    m_pClaim->setScale(kButtonScale);
    m_pClaim->SetTouchPriority(priority);
    m_pClaim->SetCallback(CButton::kEventClick, this, menu_selector(CDailySignView::OnClaim));
    content->addChild(m_pClaim);
    // The star is a child of the claim button, so its position is in the button's own unscaled
    // coordinates and the button's 0.8 scale applies to it as well. Its fade in and out take 0.3
    // seconds a round and repeat for as long as the star is on display.
    if ((m_pStar = CCSprite::create("sign_star.png"))) {
        const CCSize button = m_pClaim->getContentSize();
        m_pStar->setPosition(ccp(m_pStar->getContentSize().width / 2, 0.55f * button.height));
        m_pStar->setScale(1.4f);
        m_pStar->runAction(CCRepeatForever::create(
            CCSequence::createWithTwoActions(CCFadeIn::create(kBlinkIn), CCFadeOut::create(kBlinkOut))));
        m_pClaim->addChild(m_pStar);
    }
}

void CDailySignView::BuildTomorrowLine(const VipInfo* vip, const SignDays& days, IItemManager& items) {
    if (!m_pInfoBar) return;
    const VipSignPrizeDay* day = Day(vip, days.next);
    // Running left edge of the next label. Each label is anchored at its left middle and then
    // moves x by its displayed width, so one 100 wide at 70 puts the next at 170. A label that
    // can't be made takes no room.
    float x = 70;
    auto add = [&](const std::string& text, const ccColor3B& colour) {
        CCLabelTTF* label = MakeLabel(text, kLineSize, colour);
        if (!label) return;
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(x, 28));
        m_pInfoBar->addChild(label);
        x += label->getContentSize().width * label->getScaleX();
        m_tomorrow.push_back(label);
    };
    add(kTomorrowText, kWhite);
    // The gold is the first prize, which is why the loop over the further prizes starts at 1. On
    // the last day next equals current, so the line then repeats that day's prizes.
    add(FormatString("%d", static_cast<int>(DayGold(day))), kAmount);
    if (!day) return;
    for (size_t j = 1; j < day->prizes.size(); ++j) {
        const VipSignPrize& prize = day->prizes[j];
        // An id that the item table doesn't know still gets its entry, with the placeholder name
        // and the real count.
        const ItemInfo* item = items.GetItem(prize.param1);
        add("," + (item ? item->name : std::string(kUnknownPrize)), kWhite);
        add(FormatString("x%d", static_cast<int>(prize.cnt)), kAmount);
    }
}

void CDailySignView::BuildDayCards(const VipInfo& vip, const SignDays& days, IItemManager& items) {
    for (int i = 0; i < kDays; ++i) {
        // With last 2, indexes 0 to 2 are grey and marked, 3 is today and 4 tomorrow, both in
        // colour, and 5 and 6 are plain. Today takes precedence over signed: with last 6, index 6
        // is also current, so it stays coloured and gets no mark.
        const bool current = i == days.current;
        const bool signedDay = i <= days.last && !current;
        const bool coloured = current || (i > days.last && i == days.next);
        float scale = 0.8f;
        // Tomorrow's card is the large one while there is a tomorrow: today's stays at 0.8 up to
        // index 5 and grows to 1.0 only at index 6, where no later card follows.
        if (current) scale = days.current <= 5 ? 0.8f : 1.0f;
        else if (coloured) scale = 1.0f;
        const ccColor3B colour = coloured ? kWarm : (signedDay ? kSignedGrey : kWhite);

        DayCard entry{nullptr, nullptr, nullptr, nullptr};
        const float x = 130.0f * static_cast<float>(i) + 108;
        entry.card = CCSprite::create(coloured ? "sign_card.png" : "sign_card_gray.png");
        // An empty sprite stands in for a missing picture, so that the labels and the mark still
        // have a parent and the seven cards keep their places.
        if (!entry.card) entry.card = CCSprite::create();
        entry.card->setPosition(ccp(x, 440));
        entry.card->setScale(scale);
        m_pContentNode->addChild(entry.card);
        const CCSize size = entry.card->getContentSize();
        if ((entry.day = MakeLabel(FormatString("第%d天", i + 1), kDayLabelSize, colour))) {
            entry.day->setAnchorPoint(ccp(0.45f, 0.5f));
            entry.day->setPosition(ccp(size.width / 2, 180));
            entry.card->addChild(entry.day);
        }
        const VipSignPrizeDay* day = Day(&vip, i);
        if ((entry.gold = MakeLabel(FormatString("%d", static_cast<int>(DayGold(day))), kLineSize, colour))) {
            entry.gold->setPosition(ccp(size.width / 2, 40));
            entry.card->addChild(entry.gold);
        }
        // The picture is loaded only for a signed day; otherwise the test stops early and mark
        // stays null.
        if (signedDay && (entry.mark = CCSprite::create("sign_mark.png"))) {
            entry.mark->setPosition(ccp(size.width / 2, size.height / 2));
            entry.card->addChild(entry.mark);
        }
        // Stored before the prize check, so a day without a prize record still has its entry and
        // m_cards can be indexed by day. The entry is copied, so its fields have to be filled by
        // now.
        m_cards.push_back(entry);
        if (!day) continue;
        // Index 0 is the gold already shown on the card, so item rows start at 1.
        for (size_t j = 1; j < day->prizes.size(); ++j) {
            const VipSignPrize& prize = day->prizes[j];
            // Prizes of other kinds leave their row empty.
            if (prize.type != kItemPrize) continue;
            // The row follows from the prize's index, not from the number of boxes drawn: index 1
            // is at 319, 2 at 270 and 3 at 221. A skipped prize therefore leaves a gap and the
            // later ones don't move up.
            const float y = 319.0f - 49.0f * static_cast<float>(j - 1);
            // The box and its count go into the content node, not onto the card, so the card's
            // scale doesn't affect them. If the box picture is missing, the count is still shown.
            ItemBox box{i, CCSprite::create("signin_itembox.png"), nullptr};
            if (box.box) {
                box.box->setPosition(ccp(x - 20, y));
                m_pContentNode->addChild(box.box);
                if (CCSprite* icon = CCSprite::create(items.GetItemIcon(prize.param1))) {
                    const CCSize boxSize = box.box->getContentSize();
                    icon->setPosition(ccp(boxSize.width / 2, boxSize.height / 2));
                    icon->setScale(0.45f);
                    box.box->addChild(icon);
                }
            }
            if ((box.count = MakeLabel(FormatString("x%d", static_cast<int>(prize.cnt)), kLineSize, kWarm))) {
                box.count->setPosition(ccp(x + 30, y));
                m_pContentNode->addChild(box.count);
            }
            m_itemBoxes.push_back(box);
        }
    }
}

// Sends the claim without a body and closes at once, without waiting for an answer; no prize is
// credited here.
void CDailySignView::OnClaim(CCObject* sender) {
    (void)sender;
    CountPlayerNumberImpl::GetInstance()->ReportEvent(STATS_SIGN_IN_PRIZE);
    CGlobalData::GetInstance()->SendCmd(signinmsg::kMainTask, signinmsg::kSubClaim);
    Close();
}

void CDailySignView::OnClose(CCObject* sender) {
    (void)sender;
    Close();
}

// The back key passes HandleBackKey a direct removal of this node, while the claim and close
// buttons go through Close.
void CDailySignView::keyBackClicked() {
    HandleBackKey(this, [this] { removeFromParentAndCleanup(true); });
}

void CDailySignView::OnRenewMembership(CCObject* sender) {
    (void)sender;
    // Kind, price and balance are read at the tap, as the window stays open after a purchase and
    // they may have changed since init.
    IUser* user = CurrentUser();
    auto* items = static_cast<IItemManager*>(GetManager(MANAGER_ITEM));
    if (!user || !items) return;
    const int32_t card = MembershipItem(user->GetVipLevel());
    const ItemInfo* item = card ? items->GetItem(card) : nullptr;
    if (!item) return;
    const int32_t price = item->stonePrice;
    const int32_t ingots = user->GetYuanbao();
    // Exactly the price is not enough here.
    if (ingots > price) {
        // Room for exactly three 4-byte integers; the order currency, item id, count is the one
        // the message defines.
        uint8_t bytes[12];
        PacketBuffer body(bytes, sizeof bytes);
        body.AppendI32(signinmsg::kCurrencyIngots);
        body.AppendI32(card);
        body.AppendI32(1);
        CGlobalData::GetInstance()->SendMsg(signinmsg::kMainProp, signinmsg::kSubBuy, body.GetData(), body.GetLength());
    } else {
        // A price of 3000 with 2550 ingots passes 450 / 100 = 4, and a balance equal to the price
        // passes 0.
        QuickRecharge((price - ingots) / 100);  // truncated toward zero
    }
}
