/*
 * Shows the member tables as a scrolling list and lets the user enter one by tapping its row or
 * typing its number, or open the create form. m_rows holds the row units in display order, sorted
 * by rising stateFlags, with row i at y -60 * i in m_pRowsLayer; the code that adds, moves or
 * removes a row keeps index and position in step. SetTables rebuilds the list, while the update
 * and remove methods change single rows. On either way in, a locked table leads to the password
 * dialog, and other tables go through a gold check before the enter request is sent.
 */
#include "hall/tables/CCGameTableView.h"

#include <cstdint>

#include "core/CGlobalData.h"
#include "core/user/IUser.h"
#include "core/util/LayoutScale.h"
#include "hall/tables/CCCreateTableDlg.h"
#include "hall/tables/CCInputTablePasswordDlg.h"
#include "hall/tables/CGameTableScrollUnit.h"
#include "hall/tables/MemberTableUi.h"
#include "ui/buttons/CCImageButton.h"
#include "ui/scroll/CCScrollViewVertical.h"
#include "ui/sprites/CSprite9Grid.h"
#include "ui/sprites/SpriteTiling.h"
#include "ui/text/CCCursorTextField.h"

USING_NS_CC;
using namespace membertables;

namespace {
const float kRowStep = 60;
const float kRangeEdge = 29;
const size_t kRowsInView = 6;
const float kHeadSize = 36;
const float kHeadY = 634.5f;
const float kListWidth = 924;
const float kListHeight = 360;
const float kListTopY = 605.5f;
const float kInputY = 184.5f;
const float kFieldSize = 35;
const int32_t kRowGoldFactor = 20;  // a row keeps no minimum carry: 20 base scores stand in for it

struct Head {
    const char* text;
    float x;
};
const Head kHeads[] = {{"房间号", 142.5f}, {"房间名", 289}, {"底分", 557.5f}, {"人数", 727.5f}, {"状态", 895.5f}};

// The current user's gold, or false without a user.
bool UserGold(int64_t& gold) {
    IUser* user = CGlobalData::GetInstance()->GetUser();
    if (!user) return false;
    gold = user->GetGold();
    return true;
}
} // namespace

CCGameTableView* CCGameTableView::create() {
    return CreateAutoreleased(new CCGameTableView(), [](CCGameTableView* view) { return view->init(); });
}

CCGameTableView::CCGameTableView()
    : m_pNumberField(nullptr), m_pList(nullptr), m_pContainer(nullptr), m_pRowsLayer(nullptr), m_fScrollMaximum(0) {}

CCGameTableView::~CCGameTableView() {}

bool CCGameTableView::init() {
    if (!CCLayer::init()) return false;
    // Positions are stretched by sx across and sy up, but the nodes themselves are scaled by sy
    // alone, so pictures and text keep their proportions on screens of another shape.
    const float sx = LayoutScale::Width();
    const float sy = LayoutScale::Height();
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    if (CCSprite* dragon = CCSprite::create("shop_dragon.png")) {
        dragon->setPosition(ccp(win.width / 2, win.height / 2));
        dragon->setScale(sy);
        dragon->setOpacity(128);
        addChild(dragon);
    }
    if (CSprite9Grid* panel = CSprite9Grid::create("bg9grid_2_", CCSize(994, 481))) {
        panel->setAnchorPoint(ccp(0.5f, 1.0f));
        panel->setPosition(ccp(512 * sx, 687.5f * sy));
        panel->setScale(sy);
        panel->setOpacity(196);
        addChild(panel);
    }
    for (const Head& head : kHeads) {
        if (CCLabelTTF* label = CCLabelTTF::create(head.text, kFont, kHeadSize)) {
            label->setPosition(ccp(head.x * sx, kHeadY * sy));
            label->setScale(sy);
            addChild(label);
        }
    }
    if (CCSprite* line = CreateTiledSprite("GameHall_member_separate_sign.png", CCSize(922.5f, 2), kTileHorizontal)) {
        line->setAnchorPoint(ccp(0.5f, 0.5f));
        line->setPosition(ccp(512 * sx, 607.5f * sy));
        line->setScale(sy);
        addChild(line);
    }

    m_pList = CCScrollViewVertical::create();
    if (!m_pList) return false;
    m_pList->SetViewSize(CCSize(kListWidth * sy, kListHeight * sy));
    m_pContainer = CCLayer::create();
    m_pRowsLayer = CCLayer::create();
    if (!m_pContainer || !m_pRowsLayer) return false;
    m_pContainer->setPosition(CCPointZero);
    m_pRowsLayer->setPosition(CCPointZero);
    // The rows get a layer of their own inside the container, so SetTables can drop them by
    // replacing that layer while the scroll view keeps the same container.
    m_pContainer->addChild(m_pRowsLayer);
    m_pList->SetContainer(m_pContainer);
    m_pList->SaveContainerOrigin();
    m_pList->SetItemSize(kRowStep);
    m_pList->setPosition(ccp(512 * sx, kListTopY * sy));
    m_pList->setScale(sy);
    addChild(m_pList);
    // Needed even though SetTables follows: with no tables that call returns early and would leave
    // the range unset.
    SetScrollRange();

    if (CCSprite* inputBg = CCSprite::create("GameHall_asset_input_bg.png")) {
        inputBg->setAnchorPoint(ccp(0, 0.5f));
        inputBg->setPosition(ccp(50 * sx, kInputY * sy));
        inputBg->setScale(sy);
        addChild(inputBg);
    }
    m_pNumberField = CCCursorTextField::create("亲，请输入房间号", kFont, kFieldSize, CCSize(580, 65));
    if (m_pNumberField) {
        m_pNumberField->SetDigitsOnly(true);
        m_pNumberField->setColor(ccc3(169, 127, 42));
        m_pNumberField->setAnchorPoint(ccp(0, 0.5f));
        m_pNumberField->setPosition(ccp(67 * sx, kInputY * sy));
        m_pNumberField->setScale(sy);
        addChild(m_pNumberField);
    }
    struct Button {
        const char* image;
        float x;
        SEL_MenuHandler handler;
    };
    const Button buttons[] = {
        {"GameHall_member_enter_table_btn.png", 664, menu_selector(CCGameTableView::onEnterClicked)},
        {"GameHall_member_create_table_btn.png", 823, menu_selector(CCGameTableView::onCreateClicked)},
    };
    for (const Button& b : buttons) {
        CCImageButton* button = CCImageButton::createFromImage(b.image, this, b.handler);
        if (!button) continue;
        button->setAnchorPoint(ccp(0, 0.5f));
        button->setPosition(ccp(b.x * sx, kInputY * sy));
        button->setScale(sy);
        addChild(button);
    }

    // Comes after the list is built, because the new rows are added under m_pContainer and are
    // handed m_pList.
    SetTables(CGlobalData::GetInstance()->GetTables());
    return true;
}

void CCGameTableView::SetScrollRange() {
    const size_t count = m_rows.size();
    // Up to six rows give a maximum of 29; ten rows give 29 + 60 * 4 = 269. The count is unsigned,
    // so the subtraction must stay in the branch for more than six rows, or it would wrap to a
    // huge number. Call this whenever the number of rows changes.
    m_fScrollMaximum = count <= kRowsInView ? kRangeEdge : kRangeEdge + kRowStep * static_cast<float>(count - kRowsInView);
    if (m_pList) m_pList->SetScrollRange(m_fScrollMaximum, -kRangeEdge);
}

void CCGameTableView::SetTables(const std::vector<TableRecord>& tables) {
    if (tables.empty() && m_rows.empty()) return;
    if (m_pRowsLayer) m_pRowsLayer->removeFromParentAndCleanup(true);
    m_pRowsLayer = CCLayer::create();
    // The units went with the old layer, so their entries must go too before AddRow counts and
    // compares rows.
    m_rows.clear();
    if (!m_pRowsLayer) return;
    m_pRowsLayer->setPosition(CCPointZero);
    m_pContainer->addChild(m_pRowsLayer);
    for (const TableRecord& table : tables) AddRow(TableRow::FromRecord(table));
    SetScrollRange();
}

void CCGameTableView::AddRow(const TableRow& row) {
    if (!m_pRowsLayer) return;
    CGameTableScrollUnit* unit = CGameTableScrollUnit::create(row);
    if (!unit) return;
    // The new row goes below the last one, and SortRow then moves it to its place. Since y comes
    // from m_rows.size(), a unit that could not be created leaves no gap.
    unit->setPosition(ccp(0, -kRowStep * static_cast<float>(m_rows.size())));
    unit->SetCallback(this, callfuncN_selector(CCGameTableView::onRowTapped));
    unit->SetScrollView(m_pList);
    m_pRowsLayer->addChild(unit);
    m_rows.push_back(unit);
    SortRow(m_rows.size() - 1);
}

// Exchanges the places on screen as well as the entries in m_rows. Doing one without the other
// would break the link between index and y.
void CCGameTableView::SwapRowPositions(size_t a, size_t b) {
    CGameTableScrollUnit* first = m_rows[a];
    CGameTableScrollUnit* second = m_rows[b];
    const CCPoint place = first->getPosition();
    first->setPosition(second->getPosition());
    second->setPosition(place);
    m_rows[a] = second;
    m_rows[b] = first;
}

// Moves one row to its place and relies on the others being in order already. With flags 0, 2, 3
// and a new 1 at the end, it passes 3 and 2 and stops below 0, giving 0, 1, 2, 3. The comparisons
// are strict, so a row does not pass another with equal flags.
void CCGameTableView::SortRow(size_t position) {
    if (position >= m_rows.size()) return;
    size_t i = position;
    while (i > 0 && m_rows[i - 1]->GetRow().stateFlags > m_rows[i]->GetRow().stateFlags) {
        SwapRowPositions(i - 1, i);
        --i;
    }
    // A row that moved up has just passed one with larger flags, so it cannot need to move down as
    // well.
    if (i != position) return;
    while (i + 1 < m_rows.size() && m_rows[i + 1]->GetRow().stateFlags < m_rows[i]->GetRow().stateFlags) {
        SwapRowPositions(i, i + 1);
        ++i;
    }
}

// Returns m_rows.size() when no row has the id, so callers must compare the result with the size
// before using it as an index.
size_t CCGameTableView::FindRow(int32_t tableId) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->GetRow().tableId == tableId) return i;
    }
    return m_rows.size();
}

void CCGameTableView::RemoveRowAt(size_t position) {
    m_rows[position]->removeFromParentAndCleanup(true);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(position));
    // The rows behind the gap move up one step: removing index 1 of four puts the last two at -60
    // and -120. The position passed in must be a valid index.
    for (size_t i = position; i < m_rows.size(); ++i) m_rows[i]->setPosition(ccp(0, -kRowStep * static_cast<float>(i)));
}

void CCGameTableView::UpdateTable(const TableRecord& table) {
    const size_t found = FindRow(table.tableId);
    // An existing row is replaced, not edited, so the table ends up after other rows with the same
    // flags. A table not listed yet is simply added.
    if (found < m_rows.size()) RemoveRowAt(found);
    AddRow(TableRow::FromRecord(table));
    SetScrollRange();
}

void CCGameTableView::UpdateTableState(uint16_t tableId, uint16_t stateFlags, uint16_t players) {
    const size_t found = FindRow(tableId);
    if (found >= m_rows.size()) return;
    CGameTableScrollUnit* row = m_rows[found];
    // Copied before SetState overwrites it, to tell afterwards whether the order is affected.
    const uint16_t before = row->GetRow().stateFlags;
    row->SetState(stateFlags);
    row->SetPlayers(players);
    // The number of players plays no part in the order, so a change of players alone moves
    // nothing. The row count stays the same, and with it the scroll range.
    if (before != stateFlags) SortRow(found);
}

void CCGameTableView::RemoveTable(uint16_t tableId) {
    const size_t found = FindRow(tableId);
    if (found >= m_rows.size()) return;
    RemoveRowAt(found);
    SetScrollRange();
}

void CCGameTableView::EnterByNumber() {
    const std::string text = m_pNumberField ? m_pNumberField->getString() : std::string();
    if (text.empty()) return ShowMessage(this, "请预先输入房间号");
    uint16_t number = 0;
    const TableRecord* table = nullptr;
    if (ParseTableNumber(text, number)) {
        // Searches the global table records and not m_rows, because a record has the table's real
        // minCarry, which a row does not keep.
        for (const TableRecord& t : CGlobalData::GetInstance()->GetTables()) {
            if (t.tableId == number) {
                table = &t;
                break;
            }
        }
    }
    // Text that does not parse as a number ends up here too, with the same message as a number no
    // table has.
    if (!table) return ShowMessage(this, "亲，没有这个房间号");
    // Tested before the gold, so a locked table opens its password dialog whatever the user has,
    // and no enter request is sent from here.
    if (table->stateFlags & kFlagLocked) {
        if (CCNode* scene = HallScene()) {
            if (CCInputTablePasswordDlg* dlg = CCInputTablePasswordDlg::create(table->tableId)) scene->addChild(dlg);
        }
        return;
    }
    int64_t gold = 0;
    if (UserGold(gold) && gold < table->minCarry) return ShowMessage(this, "您的携带金币不足");
    SendEnterTable(table->tableId, std::string());
}

void CCGameTableView::OnRowClicked(CCNode* node) {
    CGameTableScrollUnit* unit = dynamic_cast<CGameTableScrollUnit*>(node);
    if (!unit) return;
    const TableRow& row = unit->GetRow();
    const uint16_t tableId = static_cast<uint16_t>(row.tableId);
    if (row.stateFlags & kFlagLocked) {
        if (CCNode* scene = HallScene()) {
            if (CCInputTablePasswordDlg* dlg = CCInputTablePasswordDlg::create(tableId)) scene->addChild(dlg);
        }
        return;
    }
    int64_t gold = 0;
    // The product is taken in 64 bits because 20 times a base score above 107374182 would overflow
    // 32. A base score of 1000 asks for 20000 gold.
    if (UserGold(gold) && gold < int64_t{kRowGoldFactor} * row.baseScore) return ShowMessage(this, "您的携带金币不足");
    SendEnterTable(tableId, std::string());
}

void CCGameTableView::ShowCreateTable() {
    if (!CGlobalData::GetInstance()->GetUser()) return;
    CCNode* scene = HallScene();
    if (!scene) return;
    // The form is added to the hall scene, not to this view, as the password dialogs are. Without
    // a user or a hall scene nothing opens.
    if (CCCreateTableDlg* dlg = CCCreateTableDlg::create()) scene->addChild(dlg);
}

void CCGameTableView::onEnterClicked(CCObject* sender) {
    (void)sender;
    EnterByNumber();
}

void CCGameTableView::onCreateClicked(CCObject* sender) {
    (void)sender;
    ShowCreateTable();
}

void CCGameTableView::onRowTapped(CCNode* row) { OnRowClicked(row); }
