/*
 * Keeps the event list and live-node count in function-local statics, built on first use, and logs
 * timer and update callbacks under the node's name.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"

namespace probe {

std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

int& liveNodes() {
    static int n = 0;
    return n;
}

void Node::tick(float dt) {
    ticks.push_back(dt);
    log(m_name + ".tick");
}

void Node::tock(float dt) {
    tocks.push_back(dt);
    log(m_name + ".tock");
}

void Node::update(float) { log(m_name + ".update"); }

} // namespace probe
