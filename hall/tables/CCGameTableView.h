#pragma once
#include <vector>

#include "core/records/TableRecord.h"
#include "engine/cocos2d.h"
#include "hall/tables/TableRow.h"

class CCCursorTextField;
class CCScrollViewVertical;
class CGameTableScrollUnit;

// The member-table list of a member-table room: column heads, the rows sorted by their state
// flags (open, then locked, then running; equal flags in arrival order), a number field with an
// enter button and a create button. Entering sends 3/11 (locked tables ask their password first);
// the create button opens the create form. The hall removes the page when it leaves the room.
class CCGameTableView : public cocos2d::CCLayer {
public:
    static CCGameTableView* create();
    CCGameTableView();
    ~CCGameTableView() override;

    bool init() override;

    // The hall's list messages.
    void SetTables(const std::vector<TableRecord>& tables);
    void UpdateTable(const TableRecord& table);
    void UpdateTableState(uint16_t tableId, uint16_t stateFlags, uint16_t players);
    void RemoveTable(uint16_t tableId);

    void EnterByNumber();
    void ShowCreateTable();
    void OnRowClicked(cocos2d::CCNode* row);

    const std::vector<CGameTableScrollUnit*>& GetRows() const { return m_rows; }
    CCCursorTextField* GetNumberField() const { return m_pNumberField; }
    CCScrollViewVertical* GetList() const { return m_pList; }
    float GetScrollMaximum() const { return m_fScrollMaximum; }

private:
    void AddRow(const TableRow& row);
    void SortRow(size_t position);
    void SwapRowPositions(size_t a, size_t b);
    void SetScrollRange();
    // The position of the first row with the id; the row count when there is none.
    size_t FindRow(int32_t tableId) const;
    void RemoveRowAt(size_t position);
    void onEnterClicked(cocos2d::CCObject* sender);
    void onCreateClicked(cocos2d::CCObject* sender);
    void onRowTapped(cocos2d::CCNode* row);

    CCCursorTextField* m_pNumberField;
    CCScrollViewVertical* m_pList;
    cocos2d::CCLayer* m_pContainer;
    cocos2d::CCLayer* m_pRowsLayer;
    std::vector<CGameTableScrollUnit*> m_rows;
    float m_fScrollMaximum;
};
