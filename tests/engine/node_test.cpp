/*
 * Builds small node trees and checks the engine's rules for child order, draw order, enter and
 * exit, removal, coordinate conversion and the state that reaches the renderer. Each test makes
 * its own harness before any node, puts the tree on stage with runScene or runNode where running
 * matters, then reads probe's event log or the draws the harness recorded. The log is shared
 * between tests, so those that compare it call probe::clear() first. Nodes from create or make are
 * autoreleased and h.step drains the pool, so a node without a parent needs a retain to outlive a
 * step.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;
using probe::Node;
using Events = std::vector<std::string>;

namespace {

TEST(EngineNode, ChildrenAreOrderedByZThenInsertion) {
    testsupport::EngineHarness h;
    CCNode* root = CCNode::create();
    Node* a = Node::make("a");
    Node* b = Node::make("b");
    Node* c = Node::make("c");
    Node* d = Node::make("d");
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    // Sorted by z: b at -1, d at 0, then a and c, which share z 1 and keep the order they were
    // added in.
    std::vector<CCObject*> expected = {b, d, a, c};
    // No frame has run yet, so the order must hold as soon as the children are added, not only
    // after a visit.
    EXPECT_EQ(root->getChildren()->data(), expected);
    root->reorderChild(a, 1);  // a reorder counts as a new arrival among equals
    expected = {b, d, c, a};
    EXPECT_EQ(root->getChildren()->data(), expected);
}

TEST(EngineNode, VisitDrawsNegativeZThenSelfThenTheRest) {
    testsupport::EngineHarness h;
    CCScene* scene = CCScene::create();
    CCNode* parent = CCNode::create();
    CCNode* back = CCNode::create();
    CCNode* front = CCNode::create();
    CCNode* zero = CCNode::create();
    CCNode* hidden = CCNode::create();
    CCNode* underHidden = CCNode::create();
    scene->addChild(parent);
    parent->addChild(front, 5);
    parent->addChild(zero, 0);
    parent->addChild(back, -3);
    parent->addChild(hidden, 1);
    hidden->addChild(underHidden);
    // Hiding a node cuts off its whole subtree, so underHidden must be missing from the draws
    // although its own visible flag is untouched.
    hidden->setVisible(false);
    h.runScene(scene);
    // Back (-3) comes before its parent, zero (0) and front (5) after it, although front was added
    // first. The scene leads because parent sits in it at z 0, which is not negative.
    std::vector<unsigned int> expected = {scene->m_uID, back->m_uID, parent->m_uID, zero->m_uID, front->m_uID};
    EXPECT_EQ(h.drawnIds(), expected);
}

TEST(EngineNode, EnterAndExitOrder) {
    testsupport::EngineHarness h;
    probe::clear();
    Node* parent = Node::make("p");
    parent->addChild(Node::make("c1"));
    parent->addChild(Node::make("c2"));
    // Both children have z 0, so index 0 is c1, the first one added, and g becomes its child.
    static_cast<CCNode*>(parent->getChildren()->objectAtIndex(0))->addChild(Node::make("g"));
    CCScene* scene = CCScene::create();
    scene->addChild(parent);
    h.runScene(scene);
    // onEnter logs before descending, so the parent's line comes first; it is running only after
    // its children.
    EXPECT_EQ(probe::events(), (Events{"p.onEnter", "c1.onEnter", "g.onEnter", "c2.onEnter"}));
    EXPECT_TRUE(parent->isRunning());

    probe::clear();
    // The frame run by runScene has drained the pool, so the tree holds the last references and
    // the destructors run inside this call, without another step.
    scene->removeChild(parent, true);
    // Three passes, each parent first: the whole subtree exits before any cleanup starts, and
    // nothing is destroyed until cleanup is done. p.dtor precedes its children because a derived
    // destructor runs before the CCNode base, which lets go of the children.
    EXPECT_EQ(probe::events(), (Events{"p.onExit", "c1.onExit", "g.onExit", "c2.onExit", "p.cleanup", "c1.cleanup",
                                       "g.cleanup", "c2.cleanup", "p.dtor", "c1.dtor", "g.dtor", "c2.dtor"}));
}

// A node that records whether its parent was running when it entered.
class Observer : public CCNode {
public:
    CREATE_FUNC(Observer)
    void onEnter() override {
        // The base call sets this node's running flag, so both readings have to come after it.
        CCNode::onEnter();
        parentRunningAtEnter = getParent()->isRunning();
        selfRunningAfterBase = isRunning();
    }
    // Both flags start at the opposite of what the test expects, so an onEnter that is never
    // called fails the test.
    bool parentRunningAtEnter = true;
    bool selfRunningAfterBase = false;
};

TEST(EngineNode, ChildrenEnterBeforeTheParentRuns) {
    testsupport::EngineHarness h;
    CCNode* parent = CCNode::create();
    Observer* child = Observer::create();
    parent->addChild(child);
    h.runNode(parent);
    EXPECT_FALSE(child->parentRunningAtEnter);
    EXPECT_TRUE(child->selfRunningAfterBase);
}

TEST(EngineNode, AddingToARunningParentEntersAtOnce) {
    testsupport::EngineHarness h;
    CCNode* parent = CCNode::create();
    h.runNode(parent);
    probe::clear();
    Node* late = Node::make("late");
    // The parent is already running, so addChild itself has to enter the child; no step follows
    // before the checks.
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(probe::events(), Events{"late.onEnter"});
}

TEST(EngineNode, RemoveWithoutCleanupKeepsActionsAndTimers) {
    testsupport::EngineHarness h;
    CCNode* parent = CCNode::create();
    h.runNode(parent);
    Node* child = Node::make("c");
    // This reference keeps the child alive while it has no parent; the release at the end gives it
    // back.
    child->retain();
    parent->addChild(child);
    child->schedule(schedule_selector(Node::tick), 0.1f);
    child->runAction(CCMoveBy::create(1, ccp(10, 0)));
    // Passing false pauses the action and the timer but keeps them registered, which is why they
    // are still counted below after the child has stopped running.
    parent->removeChild(child, false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    EXPECT_TRUE(child->isScheduled(schedule_selector(Node::tick)));
    h.step(0.5f, 4);
    EXPECT_TRUE(child->ticks.empty());  // paused while off the stage
    // Entering again resumes what was paused, so nothing has to be scheduled a second time.
    parent->addChild(child);
    h.step(0.2f, 2);
    // Two steps give one tick: the timer's first update only starts its clock, and the next one
    // adds 0.2 s, which passes the 0.1 s interval.
    EXPECT_EQ(child->ticks.size(), 1u);
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled(schedule_selector(Node::tick)));
    child->release();
}

TEST(EngineNode, TagsFindAndRemove) {
    testsupport::EngineHarness h;
    probe::clear();
    CCNode* parent = CCNode::create();
    parent->addChild(Node::make("a"), 0, 3344);
    parent->addChild(Node::make("b"), 0, 7);
    EXPECT_EQ(static_cast<Node*>(parent->getChildByTag(3344))->m_name, "a");
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // The parent is in no scene, so without this reference the pool drain in the next step would
    // destroy it.
    parent->retain();
    h.step(0);
    parent->removeChildByTag(3344, true);
    EXPECT_EQ(parent->getChildByTag(3344), nullptr);
    parent->removeChildByTag(3344, true);  // no such child: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->release();
}

TEST(EngineNode, RemoveAllChildrenExitsThemAll) {
    testsupport::EngineHarness h;
    CCNode* parent = CCNode::create();
    h.runNode(parent);
    probe::clear();
    parent->addChild(Node::make("a"));
    parent->addChild(Node::make("b"));
    // Drains the pool so that the parent alone holds a and b; otherwise their destructors would
    // not run inside the removal below.
    h.step(0);
    probe::clear();
    parent->removeAllChildrenWithCleanup(true);
    // Exit and cleanup alternate child by child here, while the destructors wait until the walk is
    // over, so the list lets go of its children only at the end.
    EXPECT_EQ(probe::events(), (Events{"a.onExit", "a.cleanup", "b.onExit", "b.cleanup", "a.dtor", "b.dtor"}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A child whose onExit removes its sibling: the walk must not trip over the removed one.
class SiblingRemover : public CCNode {
public:
    CREATE_FUNC(SiblingRemover)
    void onExit() override {
        CCNode::onExit();
        if (sibling) sibling->removeFromParentAndCleanup(true);
    }
    // A plain pointer that is not retained; null turns the removal off.
    CCNode* sibling = nullptr;
};

TEST(EngineNode, TreeChangesDuringExitAreSafe) {
    testsupport::EngineHarness h;
    CCNode* parent = CCNode::create();
    SiblingRemover* first = SiblingRemover::create();
    Node* second = Node::make("second");
    first->sibling = second;
    parent->addChild(first);
    parent->addChild(second);
    h.runNode(parent);
    // The walk reaches first, whose onExit takes second out of the same list before the walk gets
    // to it. The children have to be running, or onExit would not be called and nothing would be
    // tested.
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A child whose onExit puts back a sibling that has already left.
class SiblingReAdder : public CCNode {
public:
    CREATE_FUNC(SiblingReAdder)
    void onExit() override {
        CCNode::onExit();
        // A node that still has a parent is not accepted by addChild, so this works only if the
        // sibling has been detached before this node exits.
        if (sibling && into) into->addChild(sibling);
    }
    CCNode* sibling = nullptr;
    CCNode* into = nullptr;
};

TEST(EngineNode, ASiblingReAddedDuringRemoveAllKeepsOneParent) {
    testsupport::EngineHarness h;
    CCNode* root = CCNode::create();
    CCNode* parent = CCNode::create();
    CCNode* other = CCNode::create();
    root->addChild(parent);
    root->addChild(other);
    h.runNode(root);
    // The first pass re-adds the child to a different parent, the second to the very parent that
    // is being emptied.
    for (CCNode* into : {other, parent}) {
        SCOPED_TRACE(into == other ? "under another parent" : "under the same parent");
        CCNode* first = CCNode::create();
        SiblingReAdder* second = SiblingReAdder::create();
        second->sibling = first;
        second->into = into;
        // The order matters: first must already have left when second's onExit puts it back.
        parent->addChild(first);
        parent->addChild(second);
        parent->removeAllChildrenWithCleanup(true);
        EXPECT_EQ(first->getParent(), into);
        // In the second pass this shows that the removal does not sweep away a child added while
        // it was under way.
        EXPECT_EQ(into->getChildrenCount(), 1u);
        EXPECT_EQ(into->getChildren()->objectAtIndex(0), first);
        // Both targets hang under the running root, so re-adding the child makes it enter again.
        EXPECT_TRUE(first->isRunning());
        // Empties the target, so that the next pass and the final count start from no children.
        into->removeAllChildrenWithCleanup(true);
    }
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(EngineNode, AChildCanHaveOneParentOnly) {
    testsupport::EngineHarness h;
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    CCNode* child = CCNode::create();
    a->addChild(child);
    // The second add is refused rather than treated as a move: the child stays with a, and b gains
    // nothing.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

// One row of the table below: how the node is placed, a touch in world points, and whether it
// should hit. The position is relative to the parent, so (10, 10) means (110, 110) in the world.
struct HitCase {
    const char* name;
    CCPoint anchor;
    bool ignoreAnchor;
    float scaleX, scaleY;
    CCPoint position;
    CCPoint touch;
    bool inside;
};

TEST(EngineNode, HitTestsThroughAnchorsScalesAndIgnoredAnchors) {
    testsupport::EngineHarness h;
    // A 100 x 50 node inside a parent moved to (100, 100).
    const HitCase cases[] = {
        {"anchor 0,0 corner", ccp(0, 0), false, 1, 1, ccp(10, 10), ccp(110, 110), true},
        {"anchor 0,0 far corner", ccp(0, 0), false, 1, 1, ccp(10, 10), ccp(210, 160), true},
        {"anchor 0,0 just out", ccp(0, 0), false, 1, 1, ccp(10, 10), ccp(210.5f, 160), false},
        {"centred: left edge", ccp(0.5f, 0.5f), false, 1, 1, ccp(0, 0), ccp(50, 75), true},
        {"centred: below", ccp(0.5f, 0.5f), false, 1, 1, ccp(0, 0), ccp(100, 74), false},
        {"centred, scale 2: far", ccp(0.5f, 0.5f), false, 2, 2, ccp(0, 0), ccp(199, 149), true},
        {"centred, scale 2: out", ccp(0.5f, 0.5f), false, 2, 2, ccp(0, 0), ccp(201, 100), false},
        {"scale x only", ccp(0, 0), false, 2, 1, ccp(0, 0), ccp(299, 149), true},
        {"scale x only: too high", ccp(0, 0), false, 2, 1, ccp(0, 0), ccp(299, 151), false},
        {"ignored anchor: at position", ccp(0.5f, 0.5f), true, 1, 1, ccp(0, 0), ccp(100, 100), true},
        {"ignored anchor: left of it", ccp(0.5f, 0.5f), true, 1, 1, ccp(0, 0), ccp(99, 100), false},
        // Scaling still happens around the anchor: the corner moves out by the anchor's offset.
        {"ignored anchor scaled: corner", ccp(0.5f, 0.5f), true, 2, 2, ccp(0, 0), ccp(50, 75), true},
        {"ignored anchor scaled: far", ccp(0.5f, 0.5f), true, 2, 2, ccp(0, 0), ccp(250, 175), true},
        {"ignored anchor scaled: out", ccp(0.5f, 0.5f), true, 2, 2, ccp(0, 0), ccp(49, 100), false},
    };
    for (const HitCase& c : cases) {
        CCNode* parent = CCNode::create();
        parent->setPosition(ccp(100, 100));
        CCNode* node = CCNode::create();
        node->setContentSize(CCSizeMake(100, 50));
        node->setAnchorPoint(c.anchor);
        // When ignored, the anchor no longer shifts the node: position (0, 0) puts its corner at
        // world (100, 100). The anchor is then at (150, 125), and scale 2 around it spreads the
        // box from (50, 75) to (250, 175).
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setPosition(c.position);
        parent->addChild(node);
        // The result is in the node's unscaled units, so it is compared with the plain content
        // size. For the centred node at scale 2, touch (199, 149) becomes (99 / 2 + 50, 49 / 2 +
        // 25) = (99.5, 49.5), just inside 100 x 50.
        const CCPoint local = node->convertToNodeSpace(c.touch);
        const CCSize size = node->getContentSize();
        EXPECT_EQ(CCRectMake(0, 0, size.width, size.height).containsPoint(local), c.inside) << c.name;
        // Going back must give the touch again, which catches a conversion and an inverse that
        // disagree even where the hit result happens to be right.
        const CCPoint back = node->convertToWorldSpace(local);
        EXPECT_NEAR(back.x, c.touch.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.touch.y, 1e-3) << c.name;
    }
}

TEST(EngineNode, RotationTurnsClockwiseAroundTheAnchor) {
    testsupport::EngineHarness h;
    CCNode* node = CCNode::create();
    node->setContentSize(CCSizeMake(100, 100));
    node->setAnchorPoint(ccp(0.5f, 0.5f));
    node->setPosition(ccp(200, 200));
    node->setRotation(90);
    // The node's top-centre (50, 100) ends up right of the anchor.
    CCPoint p = node->convertToWorldSpace(ccp(50, 100));
    // The point lies (0, 50) from the anchor, and a quarter turn clockwise makes that (50, 0), so
    // it lands at (200 + 50, 200).
    EXPECT_NEAR(p.x, 250, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);
    CCRect box = node->boundingBox();
    EXPECT_NEAR(box.getMinX(), 150, 1e-3);
    EXPECT_NEAR(box.size.width, 100, 1e-3);
}

TEST(EngineNode, LayersAndScenesAreScreenSizedAndIgnoreTheirAnchor) {
    testsupport::EngineHarness h;
    CCLayer* layer = CCLayer::create();
    CCScene* scene = CCScene::create();
    // The braced list needs a single element type, hence the casts to CCNode*.
    for (CCNode* n : {static_cast<CCNode*>(layer), static_cast<CCNode*>(scene)}) {
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        EXPECT_FLOAT_EQ(n->getContentSize().width, 1024);
        EXPECT_FLOAT_EQ(n->getContentSize().height, 768);
        EXPECT_FLOAT_EQ(n->getAnchorPoint().x, 0.5f);
    }
    layer->setPosition(ccp(10, 20));
    CCPoint p = layer->convertToWorldSpace(ccp(0, 0));
    // The position places the bottom-left corner. If the 0.5 anchor counted, x would be 10 - 512 =
    // -502.
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
}

TEST(EngineNode, ConvertTouchToNodeSpaceUsesGLPoints) {
    testsupport::EngineHarness h;
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(1, 30, 700);  // view point: 68 above the bottom
    CCNode* node = CCNode::create();
    node->setPosition(ccp(10, 8));
    CCPoint p = node->convertTouchToNodeSpace(touch);
    // The touch is (30, 68) in GL points; taking off the node's position (10, 8) leaves (20, 60).
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, 60);
    touch->release();
}

TEST(EngineNode, ColourLayerDrawsWithItsColourAndOpacity) {
    testsupport::EngineHarness h;
    CCLayerColor* layer = CCLayerColor::create(ccc4(10, 20, 30, 150), 200, 100);
    layer->setPosition(ccp(5, 6));
    CCScene* scene = h.runNode(layer);
    ASSERT_EQ(h.drawn().size(), 2u);
    EXPECT_EQ(h.drawn()[0].id, scene->m_uID);
    const CCDrawRecord& r = h.drawn()[1];
    EXPECT_EQ(r.id, layer->m_uID);
    EXPECT_EQ(r.color, ccc3(10, 20, 30));
    EXPECT_EQ(r.opacity, 150);
    EXPECT_FLOAT_EQ(r.transform.tx, 5);
    EXPECT_FLOAT_EQ(r.transform.ty, 6);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 200);
    layer->setOpacity(30);
    layer->setColor(ccc3(1, 2, 3));
    h.step(0);
    // Read from drawn() again and not through r, because the step has replaced the recorded frame.
    EXPECT_EQ(h.drawn()[1].opacity, 30);
    EXPECT_EQ(h.drawn()[1].color, ccc3(1, 2, 3));
}

TEST(EngineNode, CascadedOpacityMultipliesDownTheTree) {
    testsupport::EngineHarness h;
    CCLayerColor* parent = CCLayerColor::create(ccc4(0, 0, 0, 255));
    CCLayerColor* child = CCLayerColor::create(ccc4(0, 0, 0, 255));
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    // Cascading leaves the child's own opacity alone and changes only the displayed value: 255 *
    // 128 / 255 = 128.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(EngineNode, ScissorStateReachesTheRenderer) {
    // Marker nodes that switch the scissor test on and off as they are drawn.
    class ClipOn : public CCNode {
    public:
        void draw() override {
            // Scissor state is global and outlives this draw, so it applies to whatever is drawn
            // until ClipOff turns it off.
            glEnable(GL_SCISSOR_TEST);
            CCEGLView::sharedOpenGLView()->setScissorInPoints(1, 2, 30, 40);
        }
    };
    class ClipOff : public CCNode {
    public:
        void draw() override { glDisable(GL_SCISSOR_TEST); }
    };
    testsupport::EngineHarness h;
    CCNode* parent = CCNode::create();
    ClipOn* on = new ClipOn();
    ClipOff* off = new ClipOff();
    CCNode* clipped = CCNode::create();
    // A negative z puts this marker before the parent's own draw, so the parent is clipped too;
    // the large positive z below puts the other marker after the remaining children.
    parent->addChild(on, -1000000);
    parent->addChild(clipped);
    parent->addChild(off, 1000000);
    // Made with new and not autoreleased, so the test gives up its own references once the parent
    // holds the markers.
    on->release();
    off->release();
    CCScene* scene = h.runNode(parent);
    CCNode* after = CCNode::create();
    scene->addChild(after, 1);
    // A node added after runNode shows up only in a new frame.
    h.step(0);
    // scene, parent (drawn after its negative-z marker), clipped, after; markers draw nothing.
    ASSERT_EQ(h.drawn().size(), 4u);
    EXPECT_FALSE(h.drawn()[0].scissorEnabled);
    EXPECT_TRUE(h.drawn()[1].scissorEnabled);
    EXPECT_TRUE(h.drawn()[2].scissorEnabled);
    EXPECT_TRUE(h.drawn()[2].scissorRect.equals(CCRectMake(1, 2, 30, 40)));
    EXPECT_EQ(h.drawn()[3].id, after->m_uID);
    EXPECT_FALSE(h.drawn()[3].scissorEnabled);
    EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isScissorEnabled());
}

}  // namespace
