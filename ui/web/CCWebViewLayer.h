#pragma once
#include "engine/cocos2d.h"
#include "platform/WebView.h"

// Shows a web page inside a screen: a native web view over the rendering surface, placed on a
// rectangle the page gives in a 2048 x 1536 landscape frame (origin top left), with a loading
// indicator on it while a page loads. The page takes its touches from the platform; the layer takes
// none. Frames, titles and the return button belong to the pages that use it; Close (or the
// delegate's OnReturnBtn) removes the layer, and its destructor removes the native view.
class CCWebViewLayer : public cocos2d::CCLayer {
public:
    static CCWebViewLayer* create(const char* url, float x, float y, float width, float height);
    CCWebViewLayer();
    ~CCWebViewLayer() override;

    virtual bool initWithURL(const char* url, float x, float y, float width, float height);
    virtual void SetHidden(bool hide);
    virtual bool IsHidden();
    virtual void LoadURL(const char* url);
    virtual void Close();
    virtual void SetScrollEnabled(bool enabled);
    virtual void GoBack();
    virtual void GoForward();
    virtual bool CanGoBack();
    virtual bool CanGoForward();

    // The rectangle of the 2048 x 1536 frame in points of a screen with the given bounds, either
    // way round: x and width scale by the long side / 2048, y and height by the short side / 1536.
    static platform::WebRect ConvertFrame(float x, float y, float width, float height,
                                          const cocos2d::CCSize& screenBounds);

    // The loading indicator while one is shown (tests).
    cocos2d::CCSprite* GetIndicator() const;

private:
    struct PIMPLE;
    PIMPLE* m_pImpl;
};
