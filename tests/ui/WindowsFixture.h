#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/BasesFixture.h"
#include "ui/buttons/CButton.h"
#include "ui/layers/CCMainLayer.h"
#include "ui/windows/CMessageBox.h"

namespace windowstest {

// A screen that notes the popups that report their closing to it.
class RecordingPage : public CCMainLayer {
public:
    static RecordingPage* create() {
        RecordingPage* p = new RecordingPage();
        p->CCLayer::init();
        p->autorelease();
        return p;
    }
    void OnChildClosed(int childId) override {
        closed.push_back(childId);
        journal.push_back("closed " + std::to_string(childId));
    }
    std::vector<int> closed;
    std::vector<std::string> journal;
};

// The handlers a window or a button slot calls, each noting what it saw.
class Handlers : public cocos2d::CCObject {
public:
    explicit Handlers(RecordingPage** page) : m_page(page) {}
    void onOk(cocos2d::CCObject* s) { note("ok", s); }
    void onCancel(cocos2d::CCObject* s) { note("cancel", s); }
    void onClosed(cocos2d::CCObject* s) {
        note("callback", s);
        parentAtCallback.push_back(static_cast<cocos2d::CCNode*>(s)->getParent());
    }
    std::vector<std::string> calls;
    std::vector<cocos2d::CCObject*> senders;
    std::vector<cocos2d::CCNode*> parentAtCallback;

private:
    void note(const std::string& what, cocos2d::CCObject* s) {
        calls.push_back(what);
        senders.push_back(s);
        if (m_page && *m_page) (*m_page)->journal.push_back(what);
    }
    RecordingPage** m_page;
};

class WindowsTest : public bases::BasesTest {
protected:
    WindowsTest() {
        wide = pics.add("wide_button.png", 180, 80);
        title = pics.add("title.png", 220, 48);
    }

    // The world point at the centre of a node.
    static cocos2d::CCPoint centreOf(cocos2d::CCNode* n) {
        const cocos2d::CCSize s = n->getContentSize();
        return n->convertToWorldSpace(cocos2d::ccp(s.width / 2, s.height / 2));
    }
    // A label measured alone, as the windows measure theirs.
    static cocos2d::CCSize measure(const char* text, const char* font, float size, float wrap = 0) {
        cocos2d::CCLabelTTF* l = cocos2d::CCLabelTTF::create(text, font, size);
        if (wrap > 0) l->setDimensions(cocos2d::CCSizeMake(wrap, 0));
        return l->getContentSize();
    }
    // On a running page, popped in.
    template <class W>
    W* show(W* w) {
        page = RecordingPage::create();
        page->addChild(w);
        h->runNode(page);
        h->advance(0.35f);
        return w;
    }

    std::string wide, title;
    RecordingPage* page = nullptr;
    Handlers handlers{&page};
};

// A text long enough to wrap at 800 points.
inline std::string longText() {
    std::string s;
    for (int i = 0; i < 12; ++i) s += "The table is ready, join now. ";
    return s;
}

} // namespace windowstest
