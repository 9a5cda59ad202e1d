#pragma once
#include "ui/windows/CWnd.h"

// A window sized around one piece of content: a text, a picture file or a sprite frame. It pops
// in when it enters, may close itself after a delay, and closes with a 0.3 s shrink, then tells a
// CCMainLayer parent through the close protocol, goes, and fires its callback last. A tap outside
// the content also closes it; the back key removes it at once without the callback. It sends
// nothing.
class CTipBox : public CWnd {
public:
    enum ContentType { kContentText = 0, kContentImage = 1, kContentFrame = 2 };

    // Null when Create fails. Callers pass font size 35 and the prefix "bg9grid_2_".
    static CTipBox* create(const char* content, const char* gridPrefix, int contentType, float fontSize);

    // The content (a text in "Arial" at fontSize, wrapped at 800 points when wider), the layout,
    // then the frame at the screen centre at scale 0 and the content node. False, with nothing
    // added, for a content type other than 0 to 2, a content that can't be made, or a frame that
    // can't be made.
    virtual bool Create(const char* content, const char* gridPrefix, int contentType, float fontSize);

    void Relayout() override;
    // Only the first call acts.
    void Close() override;
    void onEnter() override;

    cocos2d::CCNode* GetContent() const { return m_pContent; }
    bool IsClosing() const { return m_bClosing; }

    // Set by callers right after create, before the box enters: it then closes itself
    // m_fAutoCloseDelay seconds after its pop-in.
    bool m_bAutoClose;
    float m_fAutoCloseDelay;

protected:
    CTipBox();

    // A text wider than the limit wraps at it.
    static void wrapText(cocos2d::CCNode* content);
    // Client and window sizes around the content, and the content at the client area's centre.
    void layoutAroundContent();
    // The end of the shrink: the close protocol, the removal, then the callback.
    void finishClose();

    cocos2d::CCNode* m_pContent;
    bool m_bClosing;
    int m_nInsets[4];  // left, right, top, bottom
    int m_nContentType;
};
