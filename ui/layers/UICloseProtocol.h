#pragma once

// How a popup tells the layer that opened it that it has closed. The id is the popup's engine
// object id (m_uID), the same id it keeps on the back-key stack, so the opener can match it
// against the popups it holds and clear its raw pointer before the popup goes away.
class UICloseProtocol {
public:
    virtual ~UICloseProtocol() = default;
    virtual void OnChildClosed(int childId) = 0;
};
