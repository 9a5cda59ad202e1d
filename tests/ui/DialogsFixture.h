#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/WindowsFixture.h"
#include "include/Agent/CAgentBase.h"
#include "tests/support/FileUtilsOverride.h"
#include "tests/support/TempDir.h"

namespace dialogstest {

// The shared agent with the bundle's "Agent.xml"; it notes its exit hook and how many exit calls
// had been made by then.
class HookAgent : public CAgentBase {
public:
    explicit HookAgent(testsupport::EngineHarness* h) : m_h(h) {}
    void ShowChannelCharge() override {}
    void OnAppExit() override { exitsAtHook.push_back(static_cast<int>(m_h->exitCalls().size())); }
    void OnTopButton(int) override {}
    void OnEnterForeground() override {}
    int ApplyTokenResult() override { return 0; }

    int hooks() const { return static_cast<int>(exitsAtHook.size()); }
    std::vector<int> exitsAtHook;

private:
    testsupport::EngineHarness* m_h;
};

// A table standing for the tip dialog's parent: its return handler notes whether the dialog was
// still on it when called.
class Table : public CCMainLayer {
public:
    static Table* create() {
        Table* t = new Table();
        t->CCLayer::init();
        t->autorelease();
        return t;
    }
    void OnReturn(cocos2d::CCObject* sender) {
        senders.push_back(sender);
        dialogOnTableAtCall.push_back(static_cast<cocos2d::CCNode*>(sender)->getParent() == this);
    }
    std::vector<cocos2d::CCObject*> senders;
    std::vector<bool> dialogOnTableAtCall;
};

// The generated bundle without the dialog panel's frame pieces, for the duration of the object.
class BundleWithoutPanel {
public:
    BundleWithoutPanel() {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(testsupport::EngineFiles::bundle())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("bg9grid_2_", 0) == 0 || !e.is_regular_file()) continue;
            fs::copy_file(e.path(), m_dir.file(name));
        }
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        m_override.reset(new testsupport::FileUtilsOverride(m_dir.path() + "/", m_writable.path() + "/"));
    }
    ~BundleWithoutPanel() { cocos2d::CCTextureCache::purgeSharedTextureCache(); }

private:
    testsupport::TempDir m_dir, m_writable;
    std::unique_ptr<testsupport::FileUtilsOverride> m_override;
};

class DialogsTest : public windowstest::WindowsTest {
protected:
    DialogsTest() { agent.LoadConfig(); }

    // Puts the dialog on a running page.
    template <class D>
    D* open(D* d) {
        page = windowstest::RecordingPage::create();
        page->addChild(d);
        h->runNode(page);
        return d;
    }
    void tapAt(cocos2d::CCNode* n) {
        const cocos2d::CCPoint p = centreOf(n);
        h->tap(p.x, p.y);
    }
    int exits() const { return static_cast<int>(h->exitCalls().size()); }

    HookAgent agent{h.get()};
};

} // namespace dialogstest
