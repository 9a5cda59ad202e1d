#pragma once
#include <cstddef>
#include <vector>

#include "engine/cocos2d.h"

// Decides which screen answers the back key. The keypad dispatcher gives every keypad-enabled
// layer the key, so each screen pushes its object id when it enters and removes it when it exits;
// only the screen whose id is on top acts, and the ready flag lets one press close one screen.
class CCKeyPadVectorNode : public cocos2d::CCNode {
public:
    // The one instance, made on first use and never released.
    static CCKeyPadVectorNode* GetInstance();

    void Push(int id);
    // Removes the last occurrence of the id. Screens do not always leave in the reverse order of
    // entering (a tip box times out under a later dialog, several screens close at once), so the
    // top is not necessarily the one leaving. An id not on the stack changes nothing.
    void Pop(int id);

    // Sets the ready flag when more than 200 ms passed since the previous call; always renews the
    // time stamp, so a run of quick presses counts as one.
    void UpdateReady();
    void ClearReady() { m_bReady = false; }
    bool IsReady() const { return m_bReady; }

    // The id stack, last entered on top. Top is -1 on an empty stack.
    const std::vector<int>& GetIds() const { return m_vecIds; }
    int Top() const { return m_vecIds.empty() ? -1 : m_vecIds.back(); }
    std::size_t Count() const { return m_vecIds.size(); }

    void update(float dt) override { (void)dt; }

private:
    CCKeyPadVectorNode();

    std::vector<int> m_vecIds;
    bool m_bReady;
    cocos2d::cc_timeval m_lastUpdate;
};
