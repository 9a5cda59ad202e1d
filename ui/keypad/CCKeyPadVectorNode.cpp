#include "ui/keypad/CCKeyPadVectorNode.h"

#include <algorithm>

USING_NS_CC;

namespace {
const unsigned long long kReadyAfterMs = 201;
}

CCKeyPadVectorNode* CCKeyPadVectorNode::GetInstance() {
    static CCKeyPadVectorNode* instance = [] {
        CCKeyPadVectorNode* node = new CCKeyPadVectorNode();
        node->init();
        return node;  // keeps its first reference for the life of the process
    }();
    return instance;
}

CCKeyPadVectorNode::CCKeyPadVectorNode() : m_bReady(true), m_lastUpdate{0, 0} {
    CCTime::gettimeofdayCocos2d(&m_lastUpdate, nullptr);
}

void CCKeyPadVectorNode::Push(int id) { m_vecIds.push_back(id); }

void CCKeyPadVectorNode::Pop(int id) {
    auto it = std::find(m_vecIds.rbegin(), m_vecIds.rend(), id);
    if (it != m_vecIds.rend()) m_vecIds.erase(std::next(it).base());
}

void CCKeyPadVectorNode::UpdateReady() {
    cc_timeval now{0, 0};
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    long long ms = static_cast<long long>(now.tv_sec - m_lastUpdate.tv_sec) * 1000 +
                   (now.tv_usec - m_lastUpdate.tv_usec) / 1000;
    // Unsigned on purpose: after the clock was set back the difference is negative and counts
    // as a long pause.
    if (static_cast<unsigned long long>(ms) >= kReadyAfterMs) m_bReady = true;
    m_lastUpdate = now;
}
