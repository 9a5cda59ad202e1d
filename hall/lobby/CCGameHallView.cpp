#include "hall/lobby/CCGameHallView.h"

USING_NS_CC;

namespace {
const ccColor4B kBackground = {24, 60, 40, 255};
const char kTitle[] = "游戏大厅";
const float kTitleSize = 48.0f;
}

CCGameHallView* CCGameHallView::create() {
    return CreateAutoreleased(new CCGameHallView(), [](CCGameHallView* view) { return view->init(); });
}

CCGameHallView::CCGameHallView()
    : m_pLoginTarget(nullptr),
      m_pLoginCallback(nullptr),
      m_pHeadPhoto(nullptr),
      m_nWaitingMissionId(kNoWaitingMission) {}

bool CCGameHallView::init() { return CCInterfaceBaseLayer::init(); }

void CCGameHallView::InitUI() {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    if (CCLayerColor* background = CCLayerColor::create(kBackground, size.width, size.height)) {
        addChild(background, -1);
    }
    if (CCLabelTTF* title = CCLabelTTF::create(kTitle, "Arial", kTitleSize)) {
        title->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(title);
    }
}

void CCGameHallView::SetLoginCallback(CCObject* target, SEL_CallFunc callback) {
    m_pLoginTarget = target;
    m_pLoginCallback = callback;
}

void CCGameHallView::RunLoginCallback() {
    if (m_pLoginTarget && m_pLoginCallback) (m_pLoginTarget->*m_pLoginCallback)();
}

// --- The member-table list (mains 2 and 3) ---

void CCGameHallView::UpdateTable(const TableRecord& table) {
    for (TableRecord& shown : m_tables) {
        if (shown.tableId == table.tableId) {
            shown = table;
            return;
        }
    }
    m_tables.push_back(table);
}

void CCGameHallView::UpdateTableState(uint16_t tableId, uint16_t stateFlags, uint16_t players) {
    for (TableRecord& shown : m_tables) {
        if (shown.tableId != tableId) continue;
        shown.stateFlags = stateFlags;
        shown.players = players;
        return;
    }
}

void CCGameHallView::RemoveTable(uint16_t tableId) {
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
        if (it->tableId == tableId) {
            m_tables.erase(it);
            return;
        }
    }
}
