#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;
class CSprite9Grid;
class IAgent;

// The hall's question whether to quit the application: the standard panel with OK and Cancel, a
// close button, and the channel agent's exit link text. It sends nothing. OK runs the agent's exit
// hook, then ends the program through the engine's exit call; the link only runs the hook. Cancel,
// the close button and a tap outside the panel tell the CCMainLayer parent and remove the dialog.
// The back key does nothing.
class CCQuit_view : public CCInterfaceFrameLayer {
public:
    // With the channel agent (CAgent::GetInstance()).
    static CCQuit_view* create();
    // With the given agent; null: no hook to run and an empty link. Null when the panel can't be
    // made.
    static CCQuit_view* create(IAgent* agent);

    bool init() override;
    void keyBackClicked() override;

    CSprite9Grid* GetPanel() const { return m_pPanel; }
    CButton* GetOkButton() const { return m_pOkButton; }
    CButton* GetCancelButton() const { return m_pCancelButton; }
    CButton* GetCloseButton() const { return m_pCloseButton; }
    cocos2d::CCMenuItem* GetExitLink() const { return m_pExitLink; }

protected:
    explicit CCQuit_view(IAgent* agent);

    void onClose(cocos2d::CCObject* sender);
    void onOk(cocos2d::CCObject* sender);
    void onExitLink(cocos2d::CCObject* sender);
    CButton* addButton(const char* image, const char* label, const cocos2d::CCPoint& at,
                       cocos2d::SEL_MenuHandler handler);

    IAgent* m_pAgent;  // not owned
    CSprite9Grid* m_pPanel;
    CButton* m_pOkButton;
    CButton* m_pCancelButton;
    CButton* m_pCloseButton;
    cocos2d::CCMenuItem* m_pExitLink;
    // The exit call may return (it ends the program in order, later); a second tap must not
    // repeat the hook or the call.
    bool m_bQuitting;
};
