#pragma once
#include <vector>

#include "engine/base/CCObject.h"

NS_CC_BEGIN

class CCKeypadDelegate;

enum ccKeypadMSGType { kTypeBackClicked = 1, kTypeMenuClicked };

// Gives every registered delegate the key, in registration order. Adding or removing delegates
// during a dispatch takes effect after it.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher();
    ~CCKeypadDispatcher() override;

    // A delegate already registered is not added again.
    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);
    void forceAddDelegate(CCKeypadDelegate* delegate);
    void forceRemoveDelegate(CCKeypadDelegate* delegate);
    void removeAllDelegates();

    bool dispatchKeypadMSG(ccKeypadMSGType msgType);

    bool isRegistered(const CCKeypadDelegate* delegate) const;
    unsigned int delegateCount() const { return static_cast<unsigned int>(m_delegates.size()); }

private:
    struct Entry {
        CCKeypadDelegate* delegate;
        CCObject* object;  // retained
    };
    struct Pending {
        bool add;
        CCKeypadDelegate* delegate;
        CCObject* object;  // retained while pending (adds only)
    };

    std::vector<Entry> m_delegates;
    std::vector<Pending> m_pending;
    bool m_bLocked;
};

NS_CC_END
