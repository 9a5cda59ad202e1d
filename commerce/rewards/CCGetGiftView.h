#pragma once
#include <vector>

#include "core/records/RewardEntry.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class IItemManager;

// The gift popup: a titled panel with up to three reward cells (icon in its frame, name and
// " x amount") and a confirm button. It sends nothing. The confirm button, the close button, a tap
// outside the panel or the back key close it.
class CCGetGiftView : public CCInterfaceFrameLayer {
public:
    static const int kMaxCells = 3;

    // The rewards are copied and used only while building. The priority is the confirm button's.
    // Null when the layer or its panel can't be made.
    static CCGetGiftView* create(const std::vector<RewardEntry>& rewards, int touchPriority);

    // Both buttons: tells a CCMainLayer parent, then removes the popup with clean-up.
    void OnConfirm(cocos2d::CCObject* sender);

    // The cells built, left to right; each holds the cell's frame, icon and labels.
    const std::vector<cocos2d::CCNode*>& GetCells() const { return m_cells; }
    cocos2d::CCNode* GetConfirmButton() const { return m_pConfirm; }
    cocos2d::CCNode* GetCloseButton() const { return m_pClose; }

private:
    CCGetGiftView();
    bool initWithRewards(const std::vector<RewardEntry>& rewards, int touchPriority);
    bool Build(IItemManager* items);
    // One cell at the position; false (and nothing added) when the reward can't be drawn.
    bool BuildCell(const RewardEntry& reward, const cocos2d::CCPoint& at, IItemManager* items);

    int m_nButtonPriority;
    std::vector<RewardEntry> m_rewards;
    std::vector<cocos2d::CCNode*> m_cells;
    cocos2d::CCNode* m_pConfirm;
    cocos2d::CCNode* m_pClose;
};
