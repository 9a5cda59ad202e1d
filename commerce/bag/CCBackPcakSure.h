#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "ui/layers/CCInterfaceFrameLayer.h"

struct ItemInfo;
struct TimedItem;
class CButton;

// The detail dialog of one bag item: its icon, its description (and, for a timed item, the time and
// gold left) and the buttons "使用" and "兑换" or "取消", by item. It sends nothing itself: use and
// exchange run the current bag's operation. Every button, a tap outside the panel and the back key
// close it; it never tells its parent.
class CCBackPcakSure : public CCInterfaceFrameLayer {
public:
    // Null when the item table lacks the item or the panel can't be made.
    static CCBackPcakSure* create(int32_t itemId);

    void OnClose(cocos2d::CCObject* sender);
    void OnUse(cocos2d::CCObject* sender);
    void OnExchange(cocos2d::CCObject* sender);

    // The panel's height for a description of that many lines.
    static int PanelHeightFor(int lines);
    // The description as shown: "<br>" made line breaks, and for a timed item that the user holds
    // the time left and, unless it has passed, the gold left.
    static std::string DetailText(const ItemInfo& item, const TimedItem* timed, int64_t now);
    // Whether the bag offers the use button for the item.
    static bool IsUsableHere(const ItemInfo& item);

    // The wall clock in seconds since 1970; tests set their own (null restores the system's).
    static void SetClock(std::function<int64_t()> clock);
    static int64_t Now();

    int GetPanelHeight() const { return m_nHeight; }
    // Null when the dialog has no such button.
    CButton* GetUseButton() const { return m_pUse; }
    CButton* GetExchangeButton() const { return m_pExchange; }
    CButton* GetCancelButton() const { return m_pCancel; }
    CButton* GetCloseButton() const { return m_pClose; }
    cocos2d::CCLabelTTF* GetTextLabel() const { return m_pText; }

private:
    CCBackPcakSure();
    bool initWithItem(int32_t itemId);
    CButton* AddButton(const char* image, const char* label, cocos2d::SEL_MenuHandler handler, float x);
    void Close();

    int m_nHeight;
    CButton* m_pUse;
    CButton* m_pExchange;
    CButton* m_pCancel;
    CButton* m_pClose;
    cocos2d::CCLabelTTF* m_pText;
};
