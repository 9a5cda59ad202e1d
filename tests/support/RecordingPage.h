#pragma once
#include <vector>

#include "ui/layers/CCMainLayer.h"

namespace testsupport {

// A screen that notes the popups that report their closing to it.
class RecordingPage : public CCMainLayer {
public:
    static RecordingPage* create() {
        RecordingPage* p = new RecordingPage();
        p->CCLayer::init();
        p->autorelease();
        return p;
    }
    void OnChildClosed(int childId) override { closed.push_back(childId); }
    std::vector<int> closed;
};

} // namespace testsupport
