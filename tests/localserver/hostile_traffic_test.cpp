// The hostile server's traffic: made-up messages never use the control ids or the redirect, their
// bodies stay small, and real messages go out as they are, cut short or padded.
#include <gtest/gtest.h>

#include <algorithm>

#include "localserver/faults/HostileTraffic.h"

using localserver::Bytes;
using localserver::HostileTraffic;
namespace msg = localserver::msg;

TEST(HostileTraffic, MadeUpMessagesSpareTheControlIdsAndTheRedirect) {
    HostileTraffic traffic(7);
    int knownMains = 0;
    for (int i = 0; i < 5000; ++i) {
        const HostileTraffic::Message m = traffic.Next();
        EXPECT_FALSE(HostileTraffic::Spared(m.id)) << m.id.main << "/" << m.id.sub;
        EXPECT_LE(m.body.size(), 600u);
        const uint16_t main = m.id.main;
        knownMains += main <= 5 || main == 50 || main == 51 || main == 53 || (main >= 80 && main <= 82) || main == 100;
    }
    EXPECT_GT(knownMains, 4000) << "most made-up messages should reach a handler the client has";
}

TEST(HostileTraffic, RealMessagesGoOutWholeCutOrPadded) {
    HostileTraffic traffic(11);
    const Bytes body(40, 0xAB);
    int same = 0, cut = 0, padded = 0;
    for (int i = 0; i < 2000; ++i) {
        const Bytes out = traffic.Mangle(msg::Id{3, 110}, body);
        if (out == body) {
            ++same;
        } else if (out.size() < body.size()) {
            EXPECT_TRUE(std::equal(out.begin(), out.end(), body.begin()));
            ++cut;
        } else {
            ASSERT_GT(out.size(), body.size());
            EXPECT_LE(out.size(), body.size() + 64);
            EXPECT_TRUE(std::equal(body.begin(), body.end(), out.begin()));
            ++padded;
        }
    }
    EXPECT_GT(same, 0);
    EXPECT_GT(cut, 0);
    EXPECT_GT(padded, 0);
    // The connection's own messages and the redirect pass untouched.
    for (const msg::Id& id : {msg::kEcho, msg::kHeartbeat, msg::kRedirect}) {
        for (int i = 0; i < 50; ++i) EXPECT_EQ(body, traffic.Mangle(id, body));
    }
    EXPECT_TRUE(traffic.Mangle(msg::Id{4, 1}, Bytes()).size() <= 64u);
}
