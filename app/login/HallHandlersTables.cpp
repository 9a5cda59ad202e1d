// Main 3 handlers of the member tables: a refused creation, and the table list that the global
// state's store and the hall view's list both follow (3/141, 3/151 to 3/153). Each reads its body,
// checks it, then acts; a body of the wrong length changes neither list.
#include "app/login/CCLoginLayer.h"
#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "core/records/TableRecord.h"
#include "hall/lobby/CCGameHallView.h"

// Keeps two copies of the member tables in step: CGlobalData's store, written whether or not a
// hall is showing, and the hall view's list, touched only while m_pHallView is set. Each list
// handler decodes the body in full before its first write, then passes the same values to both
// sides. The refused creation touches neither copy; it takes down the busy state and shows a text.
USING_NS_CC;

namespace {

const uint16_t kListModeAppend = 0;

// The codes are powers of two but are compared as whole numbers, not tested as bits: 8 has its own
// text, while 12 (8 and 4 together) gets the default. The result is never null and, being a
// literal, outlives the call.
const char* CreateTableFailedText(int32_t code) {
    switch (code) {
    case 1: return "抱歉，只有会员才能创建桌子";
    case 2: return "抱歉，创建桌子失败,请稍后尝试";
    case 4: return "亲，您的金币太少啦，不能创建房间哦";
    case 8: return "抱歉，创建桌子房间桌子已满";
    case 16: return "抱歉，房间已经存在,请选择别的房间";
    case 32: return "抱歉，发生了点意外，请再试试";
    case 4096: return "抱歉，发生了点意外，请联系客服试试哦";
    default: return "哎呦,出错了,请联系客服哦";
    }
}

void Dropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length) {
    CCLog("hall: %u/%u of %u bytes dropped", mainCmd, subCmd, length);
}

} // namespace

void CCLoginLayer::OnCreateTableFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    int32_t code = 0;
    if (!reader.ReadI32(code)) return Dropped(mainCmd, subCmd, length);
    RemoveBusy(this);
    RemoveBusyFromHallScene();
    ShowErrorBox(CreateTableFailedText(code));
}

void CCLoginLayer::OnTableRemoved(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint16_t tableId = 0;
    // AtEnd makes the length exact: two bytes pass, three are dropped.
    if (!reader.ReadU16(tableId) || !reader.AtEnd()) return Dropped(mainCmd, subCmd, length);
    CGlobalData::GetInstance()->RemoveTable(tableId);
    if (m_pHallView) m_pHallView->RemoveTable(tableId);
}

void CCLoginLayer::OnTableList(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    uint16_t mode = 0;
    std::vector<TableRecord> tables;
    if (!ReadTableList(body, length, mode, tables)) return Dropped(mainCmd, subCmd, length);
    CGlobalData* global = CGlobalData::GetInstance();
    // Mode 0 hands over the batch in one call per side. Other modes go record by record through
    // the same calls as OnTableChanged, so an empty batch then changes nothing.
    if (mode == kListModeAppend) {
        global->AddTables(tables);
        if (m_pHallView) m_pHallView->SetTableList(tables);
        return;
    }
    for (const TableRecord& table : tables) {
        global->SetTable(table);
        if (m_pHallView) m_pHallView->UpdateTable(table);
    }
}

void CCLoginLayer::OnTableChanged(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    TableRecord table;
    if (!ReadOneTable(body, length, table)) return Dropped(mainCmd, subCmd, length);
    CGlobalData::GetInstance()->SetTable(table);
    if (m_pHallView) m_pHallView->UpdateTable(table);
}

void CCLoginLayer::OnTableState(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    PacketReader reader(body, size_t{length});
    uint16_t tableId = 0;
    uint16_t stateFlags = 0;
    uint16_t players = 0;
    reader.ReadU16(tableId);
    reader.ReadU16(stateFlags);
    // The two reads above can go unchecked: with 5 bytes they take 4 and this one fails, and with
    // 7 bytes AtEnd fails. Only six bytes get through.
    if (!reader.ReadU16(players) || !reader.AtEnd()) return Dropped(mainCmd, subCmd, length);
    CGlobalData::GetInstance()->UpdateTable(tableId, stateFlags, players);
    if (m_pHallView) m_pHallView->UpdateTableState(tableId, stateFlags, players);
}
