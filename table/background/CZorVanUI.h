#pragma once
#include <string>

#include "engine/cocos2d.h"

// The banner that announces the round's task. Still empty: the banner comes with the table's
// decoration.
class CZorVanUI : public cocos2d::CCLayer {
public:
    static CZorVanUI* create();
    void HideTask();
    void ShowTask() { m_taskShown = true; }
    // The banner's text; the banner itself comes with the decoration.
    void SetTaskText(const std::string& task) { m_task = task; }
    const std::string& GetTaskText() const { return m_task; }
    bool IsTaskShown() const { return m_taskShown; }

private:
    std::string m_task;
    bool m_taskShown = false;
};
