/*
 * Keeps one Element per target with the actions running on it, and steps them in update.
 * m_elements gives the order, m_index finds an element by its target. Removing an action only
 * empties its slot, so the indexes of loops under way stay valid; compact then drops empty slots
 * and elements, right after the removal or, during an update, at its end. The manager holds one
 * reference to each target that has an element and to each action in a slot.
 */
#include "engine/director/CCActionManager.h"

#include <algorithm>

#include "engine/actions/CCAction.h"
#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

CCActionManager::CCActionManager() : m_bUpdating(false) {}

CCActionManager::~CCActionManager() { removeAllActions(); }

CCActionManager::Element* CCActionManager::find(const CCObject* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

// For a target that already has live actions, `paused` is ignored and the element keeps its own
// state.
void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, paused, false};
        target->retain();
        m_elements.push_back(element);
        m_index[target] = element;
    } else if (element->dead) {
        element->dead = false;
        element->paused = paused;
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        return;  // already running here
    }
    action->retain();
    element->actions.push_back(action);
    // Retained and in its slot before it starts, so that code run by the start already finds it
    // there.
    action->startWithTarget(target);
}

// During an update the release waits in m_pendingReleases, because the action removed may be the
// one whose step is still running. Removal doesn't call stop().
void CCActionManager::removeSlot(Element* element, size_t index) {
    CCAction* action = element->actions[index];
    if (!action) return;
    element->actions[index] = nullptr;
    if (m_bUpdating) {
        m_pendingReleases.push_back(action);
    } else {
        action->release();
    }
}

void CCActionManager::removeAllActions() {
    for (Element* element : m_elements) {
        for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    }
    if (!m_bUpdating) compact();
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    if (!m_bUpdating) compact();
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        // addAction refuses an action already in the element, so the first match is the only one.
        if (element->actions[i] == action) {
            removeSlot(element, i);
            break;
        }
    }
    if (!m_bUpdating) compact();
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        CCAction* a = element->actions[i];
        if (a && static_cast<unsigned int>(a->getTag()) == tag) {
            removeSlot(element, i);
            break;
        }
    }
    if (!m_bUpdating) compact();
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target) {
    Element* element = find(target);
    if (!element) return nullptr;
    for (CCAction* a : element->actions) {
        if (a && static_cast<unsigned int>(a->getTag()) == tag) return a;
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) {
    Element* element = find(target);
    if (!element) return 0;
    // Slots emptied during an update remain until compact, so the vector's size would count too
    // many.
    return static_cast<unsigned int>(
        std::count_if(element->actions.begin(), element->actions.end(), [](CCAction* a) { return a != nullptr; }));
}

void CCActionManager::pauseTarget(CCObject* target) {
    if (Element* element = find(target)) element->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    if (Element* element = find(target)) element->paused = false;
}

// Must not run inside update's loops, since it shifts slots and frees elements: [A, null, B]
// becomes [A, B].
void CCActionManager::compact() {
    std::vector<CCObject*> releases;
    releases.swap(m_pendingReleases);
    for (Element* element : m_elements) {
        element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                               element->actions.end());
        if (element->actions.empty()) element->dead = true;
    }
    // Stable, so the remaining targets keep their update order.
    auto firstDead = std::stable_partition(m_elements.begin(), m_elements.end(),
                                           [](const Element* e) { return !e->dead; });
    for (auto it = firstDead; it != m_elements.end(); ++it) {
        m_index.erase((*it)->target);
        releases.push_back((*it)->target);
        delete *it;
    }
    m_elements.erase(firstDead, m_elements.end());
    // Released last, because a destructor may call back into the manager; by now the vectors and
    // the index agree again, and the pending list was swapped out.
    for (CCObject* o : releases) o->release();
}

void CCActionManager::update(float dt) {
    if (m_bUpdating) return;
    m_bUpdating = true;
    bool anyRemoved = false;
    // Indexes and freshly read sizes, not iterators: a step may add actions and make either vector
    // grow. Those added behind the current position are stepped in this same update.
    for (size_t i = 0; i < m_elements.size(); ++i) {
        Element* element = m_elements[i];
        for (size_t k = 0; k < element->actions.size(); ++k) {
            // Tested before each action, so a step that pauses its own target holds back the
            // actions after it.
            if (element->paused || element->dead) break;
            CCAction* action = element->actions[k];
            if (!action) {
                anyRemoved = true;
                continue;
            }
            action->step(dt);
            // Still in its slot (not removed during its own step) and finished: stop and drop it.
            if (k < element->actions.size() && element->actions[k] == action && action->isDone()) {
                action->stop();
                // stop() may have removed the action itself, so the slot is checked again.
                if (element->actions[k] == action) removeSlot(element, k);
                anyRemoved = true;
            }
        }
    }
    // Cleared before compact, so that removals made by destructors it triggers take effect at
    // once.
    m_bUpdating = false;
    if (anyRemoved || !m_pendingReleases.empty()) compact();
}

NS_CC_END
