#pragma once
#include "hall/tables/TableRow.h"
#include "ui/scroll/CCScroll_layer.h"

// One row of the member-table list: number, name, base score, "players/3" and the state image
// (running, locked or waiting). It keeps its table's copy; a tap reports the row to its page.
class CGameTableScrollUnit : public CCScroll_layer {
public:
    static const int kWidth = 924;
    static const int kHeight = 60;

    // Null when the row can't be made.
    static CGameTableScrollUnit* create(const TableRow& row);
    CGameTableScrollUnit();
    ~CGameTableScrollUnit() override;

    bool init(const TableRow& row);
    // Shows the image of the flags when they differ from the row's.
    void SetState(uint16_t stateFlags);
    // Shows "n/3" when n differs from the row's players.
    void SetPlayers(uint16_t players);

    const TableRow& GetRow() const { return m_row; }
    cocos2d::CCSprite* GetStateImage() const { return m_pStateImage; }
    cocos2d::CCLabelTTF* GetPlayersLabel() const { return m_pPlayers; }
    cocos2d::CCLabelTTF* GetNameLabel() const { return m_pName; }
    // The name's column, from its left edge to short of the base score: a longer name is shrunk,
    // then cut with an ellipsis, to it.
    static float NameWidth();
    // The picture the flags show.
    static const char* StateImageFor(uint16_t stateFlags);

private:
    void showStateImage();
    cocos2d::CCLabelTTF* addLabel(const std::string& text, float x, bool leftAligned);

    TableRow m_row;
    cocos2d::CCPoint m_statePosition;
    cocos2d::CCSprite* m_pStateImage;
    cocos2d::CCLabelTTF* m_pPlayers;
    cocos2d::CCLabelTTF* m_pName;
};
