#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCAction;
class CCNode;

// Steps the running actions once per frame (it is the scheduler's first update target). It
// retains the actions and, while they run, their targets. Removals during its update take effect
// at the end of it, so an action may remove its own node, or stop itself, without harm.
class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager() override;

    // Starts the action on the target; a paused target keeps it still until resumed.
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* target);
    void removeAction(CCAction* action);
    void removeActionByTag(unsigned int tag, CCObject* target);
    CCAction* getActionByTag(unsigned int tag, CCObject* target);
    unsigned int numberOfRunningActionsInTarget(CCObject* target);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

    void update(float dt) override;

private:
    struct Element {
        CCObject* target;
        std::vector<CCAction*> actions;  // null where removed during an update
        bool paused;
        bool dead;
    };

    Element* find(const CCObject* target) const;
    void removeSlot(Element* element, size_t index);
    void compact();

    std::vector<Element*> m_elements;
    std::unordered_map<const CCObject*, Element*> m_index;
    std::vector<CCObject*> m_pendingReleases;
    bool m_bUpdating;
};

NS_CC_END
