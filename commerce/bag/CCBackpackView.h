#pragma once
#include <cstdint>

#include "commerce/bag/BagItem.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

struct ItemInfo;

// The bag: the signed-in player's items as a grid of cells over squares in a frame. It announces
// itself with 2/13 (page 3) when it builds. A cell opens the item's detail dialog; using an item
// sends 51/2, exchanging one opens the real-goods form and, once its numbers pass the checks,
// sends 51/3. Each request puts a busy overlay on the bag until the hall's handling of the answer
// (OnUseResult, OnExchangeResult) or a 15-second time-out removes it. The bag is a tab of its page
// and never closes itself: it goes with its page, and takes no place on the back-key stack.
class CCBackpackView : public CCInterfaceBaseLayer {
public:
    static const int kBusyTag = 3344;
    static const int kBusyZ = 11;
    static constexpr float kBusyTimeout = 15.0f;
    static const int kRows = 4;

    // Built 0.01 s later (InitUI), once it is on the stage.
    static CCBackpackView* create();
    ~CCBackpackView() override;

    // The bag that built its page last and is still on the stage, or null.
    static CCBackpackView* GetCurrent();

    void InitUI() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;

    // The cells again from the user's item list; items that the table lacks take no slot.
    void RebuildGrid();
    void OnUnitClicked(cocos2d::CCObject* cell);
    void UseSelectedItem();
    void ExchangeSelectedItem();
    void OnExchangeFormConfirmed(cocos2d::CCNode* form);

    // The hall's entry points: 0 after a refused use, 1 after every balance or item update; a use
    // done (its toast follows the next rebuild, once); an exchange answered.
    void OnUseResult(int ok);
    void SetPendingUseResult(int32_t itemId, uint16_t count);
    void OnExchangeResult();

    // The phone number and identity-card number checks of the exchange form.
    static bool IsValidPhone(const char* text);
    static bool IsValidIdentity(const char* text);

    // The grid's columns for the layout scales, and the centre of slot n (from 0) on the bag.
    static int ColumnsFor(float widthScale, float heightScale);
    cocos2d::CCPoint SlotPosition(int slot) const;
    int GetColumns() const { return m_nColumns; }
    cocos2d::CCNode* GetSquaresNode() const { return m_pSquares; }
    cocos2d::CCNode* GetCellsNode() const { return m_pCells; }
    cocos2d::CCNode* GetSidesNode() const { return m_pSides; }
    int32_t GetPendingItemId() const { return m_nPendingItem; }
    uint16_t GetPendingCount() const { return m_nPendingCount; }

private:
    CCBackpackView();
    // Steps 1 to 3 of both the use and the exchange: the selected item as the table knows it, or
    // null after the refusal's message box (or with nothing selected).
    const ItemInfo* SelectedUsableItem();
    void ShowMessage(const char* text);
    void ShowToast(const char* text);
    void AddBusy(const char* text);
    void RemoveBusy();

    cocos2d::CCNode* m_pSquares;
    cocos2d::CCNode* m_pCellsParent;
    cocos2d::CCNode* m_pSides;
    cocos2d::CCNode* m_pCells;
    int m_nColumns;
    float m_fLeft;
    bool m_bHasSelection;
    BagItem m_selected;  // a copy: the cell may go with a rebuild while its dialog is open
    int32_t m_nPendingItem;
    uint16_t m_nPendingCount;
};
