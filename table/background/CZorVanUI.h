#pragma once
#include <string>

#include "engine/cocos2d.h"

class CH3Sprite;

// The banner that announces the round's task: a three-piece bar with "本局任务：" and the task,
// high in the middle of the table. The table protocol sets and shows it when the lord is decided
// (and on a re-entry snapshot) and hides it when the player changes table or continues. It sends
// nothing.
class CZorVanUI : public cocos2d::CCLayer {
public:
    static constexpr float kMinWidth = 500;
    static constexpr float kTextMargin = 400;

    static CZorVanUI* create();
    bool init() override;

    // The label shows "本局任务：" and the task (UTF-8); the bar is at least 500 wide.
    void SetTaskText(const std::string& task);
    // Shows bar and label, each with a small pop.
    void ShowTask();
    // Hides both and stops their pops.
    void HideTask();

    const std::string& GetTaskText() const { return m_task; }
    bool IsTaskShown() const { return m_taskShown; }
    CH3Sprite* GetBanner() const { return m_pBanner; }
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

private:
    static void Pop(cocos2d::CCNode* node);

    std::string m_task;
    bool m_taskShown = false;
    CH3Sprite* m_pBanner = nullptr;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
};
