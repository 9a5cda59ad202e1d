/*
 * Checks the object layer beneath the nodes: ids, reference counts, the autorelease pool, arrays,
 * and the rectangle and affine math. The lifetime tests watch destructor lines in probe's log and
 * the pool's pending count, using h.step to end a frame and drain the pool. The geometry tests
 * call plain functions and need no harness.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineProbe.h"
#include "tests/support/EngineHarness.h"

USING_NS_CC;

namespace {

// Its init refuses, so create has to delete the new object and return null without leaving it in
// the pool.
class Failing : public CCNode {
public:
    CREATE_FUNC(Failing)
    bool init() override { return false; }
};

TEST(EngineObject, IdsAreUniqueAndIncreasing) {
    testsupport::EngineHarness h;
    CCNode* a = CCNode::create();
    CCNode* b = CCNode::create();
    CCArray* c = CCArray::create();
    EXPECT_LT(a->m_uID, b->m_uID);
    // Arrays and nodes draw their ids from the same counter.
    EXPECT_LT(b->m_uID, c->m_uID);
}

TEST(EngineObject, PoolIsDrainedAtTheEndOfEveryFrame) {
    testsupport::EngineHarness h;
    probe::clear();
    probe::Node* kept = probe::Node::make("kept");
    kept->retain();
    probe::Node::make("dropped");
    // The pool counts autoreleases, not references, so the extra retain on kept adds no entry.
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 2u);
    h.step(0.1f);
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 0u);
    EXPECT_EQ(probe::events(), std::vector<std::string>{"dropped.dtor"});
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(probe::events().back(), "kept.dtor");
}

TEST(EngineObject, AutoreleasedTwiceIsReleasedTwice) {
    testsupport::EngineHarness h;
    probe::clear();
    probe::Node* n = probe::Node::make("n");
    n->retain();
    // The node now has two references and two pool entries. The drain must release once per entry:
    // a single release would leak the node, and the log shows it destroyed once.
    n->autorelease();
    h.step(0);
    EXPECT_EQ(probe::events(), std::vector<std::string>{"n.dtor"});
}

TEST(EngineObject, DeletedWhilePooledLeavesThePool) {
    testsupport::EngineHarness h;
    CCNode* n = new CCNode();
    n->autorelease();
    delete n;  // a holder that deletes directly must not leave a dangling pool entry
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 0u);
    h.step(0);
}

TEST(EngineObject, FailedInitDeletesAndGivesNull) {
    testsupport::EngineHarness h;
    EXPECT_EQ(Failing::create(), nullptr);
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 0u);
}

TEST(EngineObject, ArrayRetainsWhatItHolds) {
    testsupport::EngineHarness h;
    probe::clear();
    // The null pointer ends the argument list and is not stored.
    CCArray* array = CCArray::create(probe::Node::make("a"), probe::Node::make("b"), nullptr);
    array->retain();
    // The pool lets go of both nodes and of the array; the nodes live on through the array, and
    // the array through the retain above.
    h.step(0);
    EXPECT_TRUE(probe::events().empty());
    EXPECT_EQ(array->count(), 2u);
    array->removeObjectAtIndex(0);
    EXPECT_EQ(probe::events(), std::vector<std::string>{"a.dtor"});
    CCObject* o = nullptr;
    int n = 0;
    CCARRAY_FOREACH(array, o) { ++n; }
    EXPECT_EQ(n, 1);
    array->release();
    EXPECT_EQ(probe::events().back(), "b.dtor");
}

TEST(EngineGeometry, ContainsPointIncludesTheEdges) {
    const CCRect r = CCRectMake(10, 20, 100, 50);
    struct Case {
        CCPoint p;
        bool inside;
    } cases[] = {
        {ccp(10, 20), true},   {ccp(110, 70), true},   {ccp(10, 70), true},   {ccp(60, 45), true},
        {ccp(9.99f, 45), false}, {ccp(110.01f, 45), false}, {ccp(60, 19.99f), false}, {ccp(60, 70.01f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(EngineGeometry, AffineInvertUndoesConcat) {
    CCAffineTransform t = CCAffineTransformScale(CCAffineTransformRotate(
                                                     CCAffineTransformTranslate(CCAffineTransformIdentity, 5, 7), 0.5f),
                                                 2, 3);
    CCPoint p = CCPointApplyAffineTransform(ccp(1, 2), t);
    CCPoint back = CCPointApplyAffineTransform(p, CCAffineTransformInvert(t));
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    // Concat applies the first, then the second.
    CCAffineTransform move = CCAffineTransformMake(1, 0, 0, 1, 10, 0);
    CCAffineTransform twice = CCAffineTransformMake(2, 0, 0, 2, 0, 0);
    // Moving first gives (11, 1), doubled to (22, 2); the other order would give (12, 2).
    CCPoint q = CCPointApplyAffineTransform(ccp(1, 1), CCAffineTransformConcat(move, twice));
    EXPECT_FLOAT_EQ(q.x, 22);
    EXPECT_FLOAT_EQ(q.y, 2);
}

}  // namespace
