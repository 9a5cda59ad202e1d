#pragma once
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCEvent;
class CCSet;
class CCTouch;
class CCTouchDelegate;

enum { CCTOUCHBEGAN, CCTOUCHMOVED, CCTOUCHENDED, CCTOUCHCANCELLED, ccTouchMax };

// Hands touches to the registered delegates.
//
// Targeted delegates are asked in ascending priority value; a new delegate goes before those of
// equal priority, so the last registered is asked first. Registering a delegate twice in the same
// kind is refused. Only ccTouchBegan claims; moved, ended and cancelled go to the claimers; a claim
// by a swallowing delegate ends the touch's way. Standard delegates get the touches left over.
// Adding or removing delegates during a dispatch takes effect after it, in the order asked.
class CCTouchDispatcher : public CCObject {
public:
    CCTouchDispatcher();
    ~CCTouchDispatcher() override;
    bool init() { return true; }

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    // From both kinds; a delegate that is not registered is ignored.
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, CCTouchDelegate* delegate);

    void touches(CCSet* touches, CCEvent* event, unsigned int index);
    void touchesBegan(CCSet* touches, CCEvent* event);
    void touchesMoved(CCSet* touches, CCEvent* event);
    void touchesEnded(CCSet* touches, CCEvent* event);
    void touchesCancelled(CCSet* touches, CCEvent* event);

    // For tests and tools: whether the delegate is registered as targeted / standard.
    bool isTargeted(const CCTouchDelegate* delegate) const;
    bool isStandard(const CCTouchDelegate* delegate) const;
    unsigned int targetedCount() const { return static_cast<unsigned int>(m_targeted.size()); }
    unsigned int standardCount() const { return static_cast<unsigned int>(m_standard.size()); }
    bool isLocked() const { return m_bLocked; }

private:
    struct Handler {
        CCTouchDelegate* delegate;
        CCObject* object;  // the delegate as an engine object, retained
        int priority;
        bool swallows;
        std::vector<CCTouch*> claimed;  // targeted only; retained
    };
    enum PendingKind { kAddStandard, kAddTargeted, kRemove, kRemoveAll, kSetPriority };
    struct Pending {
        PendingKind kind;
        CCTouchDelegate* delegate;
        CCObject* object;  // retained while pending (adds only)
        int priority;
        bool swallows;
    };

    void forceAdd(std::vector<Handler*>& list, CCTouchDelegate* delegate, int priority, bool swallows);
    void forceRemove(CCTouchDelegate* delegate);
    void forceRemoveAll();
    void forceSetPriority(int priority, CCTouchDelegate* delegate);
    static void insertByPriority(std::vector<Handler*>& list, Handler* handler);
    static void releaseHandler(Handler* handler);

    std::vector<Handler*> m_targeted;
    std::vector<Handler*> m_standard;
    std::vector<Pending> m_pending;
    bool m_bLocked;
    bool m_bDispatchEvents;
};

NS_CC_END
