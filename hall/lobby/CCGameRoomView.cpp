/*
 * Shows room cards in two columns inside a vertical scroll view and reports the room id of a
 * clicked card to a target. The cards are first made without texts; a per-frame update then fills
 * them from the server records and stops once at least one record was found. The entries, the card
 * pointers and the filled marks are arrays sharing one index, so they must stay in step. The
 * card's tag carries the room id from the building step to the click handler.
 */
#include "hall/lobby/CCGameRoomView.h"

#include <cstdio>

#include "core/util/LayoutScale.h"
#include "core/util/TextUtil.h"
#include "data/ManagerRegistry.h"
#include "data/server/IServerManager.h"
#include "ui/buttons/CScrollViewButton.h"
#include "ui/scroll/CCScrollViewVertical.h"

USING_NS_CC;

namespace {

const char kCardImage[] = "room_card.png";
const char kBombFlag[] = "room_flag_bomb.png";
const char kMatchFlag[] = "room_flag_match.png";
const char kMultiFlag[] = "room_flag_multi.png";
const CCSize kViewSize(1024, 440);
const float kViewY = 596.5f;
const CCPoint kFlagAt(275, 162.5f);
// Flags stand side by side from x 275 on, so three of them are at 275, 340 and 405.
const float kFlagStep = 65;
const float kTextX = 27.5f;
const float kNameY = 150;
const float kBaseY = 92.5f;
const float kMinY = 55;
const float kIdleY = 76.5f;

CCLabelTTF* AddText(CCNode* card, const char* text, const char* font, float size, float y) {
    CCLabelTTF* label = CCLabelTTF::create(text, font, size);
    if (!label) return nullptr;
    // Anchored at the left middle, so lines of different length share the same left edge.
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(kTextX, y));
    card->addChild(label, 1);
    return label;
}

void AddFlag(CCNode* card, const char* file, float x) {
    CCSprite* flag = CCSprite::create(file);
    if (!flag) {
        CCLog("room cards: picture %s is missing", file);
        return;
    }
    flag->setPosition(ccp(x, kFlagAt.y));
    card->addChild(flag, 1);
}

} // namespace

CCGameRoomView* CCGameRoomView::create(const RoomCardEntry* entries, int count) {
    return CreateAutoreleased(new CCGameRoomView(), [&](CCGameRoomView* view) { return view->init(entries, count); });
}

CCGameRoomView::CCGameRoomView()
    : m_bBuilt(0), m_nCount(0), m_entries(), m_cards(), m_filled(), m_pScroll(nullptr), m_pTarget(nullptr),
      m_pCallback(nullptr) {}

// The target is stored as a plain pointer with no reference taken here, so it must outlive the
// view's clicks or be replaced. Null for either part turns clicks off.
void CCGameRoomView::SetCallback(CCObject* target, Callback callback) {
    m_pTarget = target;
    m_pCallback = callback;
}

// Two rows fit, so up to 4 cards give just the edge. Beyond that each further row adds one step: 5
// or 6 cards add one, 7 or 8 add two, as (count + 1) / 2 rounds an odd count up to a full row.
float CCGameRoomView::ScrollMaximum(int count) {
    if (count < 5) return kRangeEdge;
    return static_cast<float>((count + 1) / 2 - 2) * kStep + kRangeEdge;
}

bool CCGameRoomView::init(const RoomCardEntry* entries, int count) {
    if (!CCLayer::init()) return false;
    // A negative count or a missing array gives an empty view instead of a failure.
    if (count < 0 || (count > 0 && !entries)) count = 0;
    if (count > rooms::kMaxCards) {
        CCLog("room cards: %d cards given, %d shown", count, rooms::kMaxCards);
        // The member arrays have a fixed size, so the count is cut before the copy below.
        count = rooms::kMaxCards;
    }
    m_nCount = count;
    for (int i = 0; i < count; ++i) m_entries[i] = entries[i];

    const float sy = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_pScroll = CCScrollViewVertical::create();
    if (!m_pScroll) return false;
    m_pScroll->SetViewSize(CCSize(kViewSize.width * LayoutScale::Width(), kViewSize.height * sy));
    CCLayerColor* content = CCLayerColor::create(ccc4(0, 0, 0, 0));
    if (!content) return false;
    content->setContentSize(CCSizeZero);
    content->setPosition(CCPointZero);
    m_pScroll->SetContainer(content);
    m_pScroll->SaveContainerOrigin();
    m_pScroll->SetScrollRange(ScrollMaximum(count), -kRangeEdge);
    m_pScroll->SetItemSize(kStep);
    m_pScroll->setPosition(ccp(win.width / 2, kViewY * sy));
    m_pScroll->setScale(sy);
    addChild(m_pScroll);

    for (int i = 0; i < count; ++i) {
        CScrollViewButton* card = CScrollViewButton::create(CCSprite::create(kCardImage));
        // The slot stays null, which FillCards and callers of GetCard have to allow for; later
        // cards keep their own index and place.
        if (!card) continue;
        card->m_nPressEffect = CButton::kPressGrow;
        card->setTag(m_entries[i].roomId);
        card->m_pVisibleArea = m_pScroll->GetClipArea();
        card->SetCallback(CButton::kEventClick, this, menu_selector(CCGameRoomView::OnCardClicked));
        // Even indexes go left and odd ones right, with i / 2 as the row: card 3 is in the right
        // column, one step below the first row.
        card->setPosition(ccp(i % 2 == 0 ? -kColumnX : kColumnX, kFirstRowY - kStep * static_cast<float>(i / 2)));
        content->addChild(card);
        m_cards[i] = card;
    }
    scheduleUpdate();
    return true;
}

CScrollViewButton* CCGameRoomView::GetCard(int index) const {
    return index >= 0 && index < m_nCount ? m_cards[index] : nullptr;
}

bool CCGameRoomView::IsCardFilled(int index) const { return index >= 0 && index < m_nCount && m_filled[index]; }

void CCGameRoomView::update(float dt) {
    (void)dt;
    // The manager is fetched anew each frame, so one registered after the view was made is still
    // found.
    FillCards(static_cast<IServerManager*>(GetManager(MANAGER_SERVER)));
}

// Called until a record turns up. The filled marks keep a repeated pass from adding texts twice.
// One record found ends the updates, so a card whose room has no record by then stays blank.
void CCGameRoomView::FillCards(IServerManager* servers) {
    if (m_bBuilt) return;
    bool found = false;
    for (int i = 0; i < m_nCount; ++i) {
        if (!m_filled[i] && m_cards[i]) FillCard(i, m_entries[i], servers, found);
    }
    if (!found) return;  // the server list may still be loading
    m_bBuilt = 1;
    unscheduleUpdate();
}

void CCGameRoomView::FillCard(int index, const RoomCardEntry& entry, IServerManager* servers, bool& found) {
    CCNode* card = m_cards[index];
    // This card needs no server and is filled on the first pass. It leaves found alone, so it
    // can't end the wait for the server list by itself.
    if (entry.roomId == rooms::kSinglePlayerId) {
        if (entry.defaultFlag) AddFlag(card, entry.defaultFlag, kFlagAt.x);
        AddText(card, "单机模式", "Arial-BoldMT", 35, kNameY);
        AddText(card, "暂未开放", "Arial", 30, kIdleY);
        m_filled[index] = true;
        return;
    }
    ServerRecord record;
    // Checked before the cast, so an id outside 16 bits can't match another room. The card stays
    // unfilled and is tried again while updates run.
    if (!servers || entry.roomId < 0 || entry.roomId > 0xFFFF ||
        servers->GetServerRecord(static_cast<uint16_t>(entry.roomId), record) != 1) {
        return;
    }
    found = true;
    float x = kFlagAt.x;
    bool drawn = false;
    const std::pair<bool, const char*> flags[] = {
        {entry.bomb != 0, kBombFlag}, {record.match != 0, kMatchFlag}, {entry.multi != 0, kMultiFlag}};
    for (const auto& flag : flags) {
        if (!flag.first) continue;
        AddFlag(card, flag.second, x);
        // Only drawn flags move the position on: with bomb and multi set but no match, they stand
        // at 275 and 340, without a gap.
        x += kFlagStep;
        drawn = true;
    }
    // The entry's own flag is a fallback for rooms where none of the three applies.
    if (!drawn && entry.defaultFlag) AddFlag(card, entry.defaultFlag, kFlagAt.x);
    // Record names are GBK, while the label takes UTF-8.
    AddText(card, GbkToUtf8(record.name.c_str()).c_str(), "Arial", 35, kNameY);
    char line[48];
    std::snprintf(line, sizeof line, "底分:%d", record.baseGold);
    AddText(card, line, "Arial", 30, kBaseY);
    std::snprintf(line, sizeof line, "准入:%d", record.minGold);
    AddText(card, line, "Arial", 30, kMinY);
    m_filled[index] = true;
}

void CCGameRoomView::OnCardClicked(CCObject* sender) {
    CCNode* card = dynamic_cast<CCNode*>(sender);
    // Without a target or a handler the click is dropped.
    if (card && m_pTarget && m_pCallback) (m_pTarget->*m_pCallback)(card->getTag());
}
