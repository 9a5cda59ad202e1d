#pragma once
#include "ui/windows/CTipBox.h"

class CButton;

// The program's general message box: a title (a picture or a text), a body text and up to three
// buttons in a row, in a 9-slice frame. A button runs its slot's handler with the box, then the
// box closes; a tap outside the content closes it without any handler. It closes like a tip box
// (shrink, close protocol, removal, callback); the back key removes it at once and runs neither
// the button handlers nor the callback. It sends nothing.
//
//   CMessageBox* box = CMessageBox::create(text, "bg9grid_2_", "tipdlg_tip_title.png", 1);
//   if (box) {
//       box->SetButton(0, "common_btn_0.png", okLabel, this, menu_selector(CMyPage::OnOk));
//       addChild(box);
//   }
class CMessageBox : public CTipBox {
public:
    enum TitleType { kTitleText = 0, kTitleImage = 1 };
    enum { kButtonSlots = 3 };

    // Null when Create fails. A null title gives a box without one.
    static CMessageBox* create(const char* text, const char* gridPrefix, const char* title,
                               int titleType = kTitleImage);

    // The frame at the screen centre at scale 0, the content node, the title (a picture file for
    // type 1, "Arial-BoldMT" 45 in (243, 225, 145) for type 0) and the body ("Arial" 35). The
    // layout is made when the box enters the stage. False, with nothing added, when the frame
    // can't be made.
    using CTipBox::Create;
    virtual bool Create(const char* text, const char* gridPrefix, const char* title, int titleType);

    // Slot 0 to 2 (others change nothing): a button of the image file labelled with the text at
    // size 60. A button already in the slot is replaced. The handler, called with the box when the
    // button is clicked, may be null; the box closes after it either way.
    void SetButton(int index, const char* image, const char* label, cocos2d::CCObject* target,
                   cocos2d::SEL_MenuHandler handler);

    // Title, body and button row, stacked from the bottom; see the layout in the source.
    void Relayout() override;

    CButton* GetButton(int index) const;
    int GetButtonCount() const { return m_nButtonCount; }
    cocos2d::CCNode* GetTitle() const { return m_pTitle; }
    cocos2d::CCNode* GetBody() const { return m_pContent; }

protected:
    CMessageBox();

private:
    void onButtonClicked(cocos2d::CCObject* sender);

    struct Slot {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_MenuHandler handler = nullptr;
        CButton* button = nullptr;
    };
    cocos2d::CCNode* m_pTitle;
    Slot m_slots[kButtonSlots];
    int m_nButtonCount;
    int m_nTitleLeft, m_nTitleRight, m_nTitleTop, m_nTitleBottom;
    int m_nButtonLeft, m_nButtonRight, m_nButtonRowTop, m_nButtonRowBottom;
    int m_nTitleType;
};
