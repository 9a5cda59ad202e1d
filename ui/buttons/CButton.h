#pragma once
#include "engine/cocos2d.h"

// The kit's node button: up to three image nodes (normal, pressed, disabled) and an optional label
// on a plain node. It reports to its owner through three events. Without a pressed image it makes
// the pressed look itself, by darkening, sinking or growing. It registers as a targeted,
// swallowing touch delegate while it is on the stage and decides by itself whether a touch is its
// own; a click plays "btnSound.mp3" after the click handler has returned.
class CButton : public cocos2d::CCNode, public cocos2d::CCTouchDelegate {
public:
    enum Event {
        kEventDown = 0,             // a touch has been accepted
        kEventReleasedOutside = 1,  // the accepted touch ended outside the button
        kEventClick = 2,            // the accepted touch ended inside the button
        kEventCount = 3,
    };
    enum LabelType { kLabelText = 0, kLabelImage = 1, kLabelFrame = 2 };
    // Colour and opacity reach the images only for images the button made itself.
    enum ImageKind { kImagesMade = 0, kImagesGiven = 2 };
    enum PressEffect { kPressDarken = 1, kPressSink = 2, kPressGrow = 3 };

    // One sprite per file. No pressed name: no pressed image (the press effect applies). No
    // disabled name: a grey copy of the normal picture. A missing picture leaves its image out, so
    // a missing normal picture gives a button of zero size, never null.
    static CButton* create(const char* normalFile, const char* pressedFile = nullptr,
                           const char* disabledFile = nullptr);
    // The same from sprite-frame names; the grey copy is made from the normal frame.
    static CButton* createWithSpriteFrameNames(const char* normalFrame, const char* pressedFrame = nullptr,
                                               const char* disabledFrame = nullptr);

    CButton();

    using cocos2d::CCNode::init;
    // Takes the nodes (any may be null) at anchor (0, 0); the button takes the normal node's size
    // and the anchor (0.5, 0.5), so its position is its centre. Always succeeds.
    virtual bool init(cocos2d::CCNode* normal, cocos2d::CCNode* pressed, cocos2d::CCNode* disabled, int imageKind);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    virtual void SetPressedLook();
    virtual void SetNormalLook();
    virtual void SetEnabled(bool enabled);
    // Takes effect the next time the button enters a scene.
    virtual void SetTouchPriority(int priority);
    virtual cocos2d::ccColor3B GetColor() const;
    virtual void SetColor(const cocos2d::ccColor3B& colour);
    virtual cocos2d::GLubyte GetOpacity() const;
    virtual void SetOpacity(cocos2d::GLubyte opacity);
    // Events 0 to 2; other numbers are ignored. The handler receives the button.
    virtual void SetCallback(int event, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
    // Calls the event's handler when it has a target and a handler; other numbers are ignored.
    virtual void FireEvent(int event);

    // A text label in "Arial-BoldMT" at that size (type 0), a sprite of an image file scaled by the
    // size (type 1) or a sprite frame (type 2, size unused), centred on the button at z 1. A label
    // set before is replaced; any other type changes nothing.
    void SetLabel(const char* textOrName, float size, int type);

    void onEnter() override;
    void onExit() override;

    bool IsEnabled() const { return m_bEnabled; }
    bool IsPressedLook() const { return m_bPressedLook; }
    int GetTouchPriority() const { return m_nTouchPriority; }
    cocos2d::CCNode* GetNormalImage() const { return m_pNormal; }
    cocos2d::CCNode* GetPressedImage() const { return m_pPressed; }
    cocos2d::CCNode* GetDisabledImage() const { return m_pDisabled; }
    cocos2d::CCNode* GetLabel() const { return m_pLabel; }
    int GetLabelType() const { return m_nLabelType; }
    cocos2d::ccColor3B GetLabelColor() const { return m_labelColor; }

    // 1 darken, 2 sink, 3 grow; callers set it after creating the button.
    int m_nPressEffect;

protected:
    // Enabled and visible, every ancestor visible, no CCMainLayer ancestor blocking its children,
    // and the touch inside the button.
    bool acceptsTouch(cocos2d::CCTouch* touch);
    // Pressed look on when the finger is over the button, off when it is not.
    void followFinger(cocos2d::CCTouch* touch);
    static void playClickSound();
    // Sets the colour of an image or label that has one.
    static void tint(cocos2d::CCNode* node, const cocos2d::ccColor3B& colour);

    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_MenuHandler handler = nullptr;
    };
    Callback m_callbacks[kEventCount];
    cocos2d::CCNode* m_pNormal;
    cocos2d::CCNode* m_pPressed;
    cocos2d::CCNode* m_pDisabled;
    cocos2d::CCNode* m_pLabel;
    int m_nLabelType;
    int m_nImageKind;
    bool m_bEnabled;
    bool m_bPressedLook;
    int m_nTouchPriority;
    cocos2d::ccColor3B m_color;
    cocos2d::ccColor3B m_labelColor;
    cocos2d::GLubyte m_cOpacity;
    float m_fSavedScale;
    float m_fSavedY;
};

// Lowers each channel by the amount, stopping at 0 so that a dark channel never wraps to bright.
cocos2d::ccColor3B LowerColour(const cocos2d::ccColor3B& colour, int amount);
