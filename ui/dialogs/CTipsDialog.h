#pragma once
#include <string>

#include "engine/cocos2d.h"
#include "ui/overlay/CShadeLayer.h"

class CSprite9Grid;

// A message on the standard panel over a dimmed screen, with an OK button and a close button; the
// table uses it for the kick notice. It sends nothing. OK calls the handler on the parent, then
// removes the dialog; the close button removes it without the handler; a tap outside the panel
// removes it only when closeOnTapOutside was given. The back key does not reach it. It swallows
// every touch at the shade's priority; its controls sit just before it.
class CTipsDialog : public CShadeLayer {
public:
    // Tag of the dialog on its parent.
    static const int kTag = 5566;

    // Already added to `parent` on success; null (and nothing added) when it can't be made: no
    // parent, or no panel. The handler (may be null) is a member of the parent, called with the
    // dialog. A null okImage stands for "tipdlg_ok.png".
    static CTipsDialog* create(cocos2d::CCNode* parent, const char* text, cocos2d::SEL_MenuHandler handler,
                               bool closeOnTapOutside, const char* okImage);

    virtual bool init(cocos2d::CCNode* parent, const char* text, cocos2d::SEL_MenuHandler handler,
                      const char* okImage);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CSprite9Grid* GetPanel() const { return m_pPanel; }
    cocos2d::CCMenuItem* GetOkItem() const { return m_pOkItem; }
    cocos2d::CCNode* GetCloseButton() const { return m_pCloseButton; }
    cocos2d::CCLabelTTF* GetMessageLabel() const { return m_pMessage; }
    const std::string& GetText() const { return m_strText; }
    bool ClosesOnTapOutside() const { return m_bCloseOnTapOutside; }

protected:
    CTipsDialog();

    void onOk(cocos2d::CCObject* sender);
    void onClose(cocos2d::CCObject* sender);
    void removeSelf();

    cocos2d::CCNode* m_pParent;  // not retained: it holds the dialog
    std::string m_strText;
    cocos2d::SEL_MenuHandler m_pOkHandler;
    CSprite9Grid* m_pPanel;
    bool m_bCloseOnTapOutside;
    cocos2d::CCLabelTTF* m_pMessage;
    cocos2d::CCMenuItem* m_pOkItem;
    cocos2d::CCNode* m_pCloseButton;
};
