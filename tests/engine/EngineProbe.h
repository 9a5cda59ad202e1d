/*
 * Provides a node that adds a line to one shared event list as it enters, exits, is cleaned up or
 * destroyed, so a test can compare the engine's order of work with an expected list. The lifecycle
 * overrides log before calling the base, which puts a parent's line ahead of its children's. The
 * list is global, so tests clear it after setup.
 */
#pragma once
// Test nodes that write what happens to them into one shared event list.
#include <string>
#include <vector>

#include "engine/cocos2d.h"

namespace probe {

std::vector<std::string>& events();
inline void log(const std::string& e) { events().push_back(e); }
inline void clear() { events().clear(); }

// Counts live instances, so tests can see when the engine lets go of one.
int& liveNodes();

class Node : public cocos2d::CCNode {
public:
    // Only the autorelease pool owns the result, so retain it or give it a parent before the pool
    // drains.
    static Node* make(const std::string& name) {
        Node* n = new Node(name);
        n->init();
        n->autorelease();
        return n;
    }
    explicit Node(std::string name) : m_name(std::move(name)) { ++liveNodes(); }
    ~Node() override {
        --liveNodes();
        log(m_name + ".dtor");
    }
    void onEnter() override {
        log(m_name + ".onEnter");
        cocos2d::CCNode::onEnter();
    }
    void onExit() override {
        log(m_name + ".onExit");
        cocos2d::CCNode::onExit();
    }
    void cleanup() override {
        log(m_name + ".cleanup");
        cocos2d::CCNode::cleanup();
    }
    void tick(float dt);
    void tock(float dt);
    void removeMe(float) {
        log(m_name + ".removeMe");
        removeFromParentAndCleanup(true);
    }
    void update(float dt) override;
    void called() { log(m_name + ".called"); }
    // The cast is unchecked, so n must be a probe Node.
    void calledN(cocos2d::CCNode* n) { log(m_name + ".calledN:" + static_cast<Node*>(n)->m_name); }
    void calledND(cocos2d::CCNode* n, void* d) {
        log(m_name + ".calledND:" + static_cast<Node*>(n)->m_name + ":" + static_cast<const char*>(d));
    }
    void removeNode(cocos2d::CCNode* n) {
        log(m_name + ".removeNode");
        n->removeFromParentAndCleanup(true);
    }

    std::string m_name;
    std::vector<float> ticks;
    std::vector<float> tocks;
};

} // namespace probe
