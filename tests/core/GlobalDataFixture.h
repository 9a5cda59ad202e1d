#pragma once
#include <gtest/gtest.h>

#include "engine/SimpleAudioEngine.h"
#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakeNetClock.h"

// A fresh global state over a clean engine and audio engine. The connection front is the process's
// one singleton: each case closes it quietly and drops what it queued, so the next starts clean.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::SetClock(&clock);
        CocosDenshion::SimpleAudioEngine::end();
        CocosDenshion::SimpleAudioEngine::clearHistory();
        global = CGlobalData::GetInstance();
    }
    void TearDown() override {
        global->CloseSocket(0);
        if (ISocket* socket = CClientSocket::GetInstance()->GetSocket()) socket->ClearQueues();
        CGlobalData::DestroyInstance();
        CGlobalData::SetHallSceneFactory(nullptr);
        CGlobalData::SetChargeTipOpener(nullptr);
        CGlobalData::SetShopBuyOpener(nullptr);
        CGlobalData::SetPayPollingStopper(nullptr);
        CGlobalData::SetErrorBoxOpener(nullptr);
        CGlobalData::SetAgent(nullptr);
    }

    // The connection's worker lives for the process and may still finish a pass after a case closed
    // the connection, so its clock does too: one fake clock, never destroyed, installed per case.
    static testsupport::FakeNetClock& SharedClock() {
        static testsupport::FakeNetClock* shared = new testsupport::FakeNetClock();
        return *shared;
    }

    testsupport::FakeNetClock& clock = SharedClock();
    testsupport::EngineHarness engine;
    CGlobalData* global = nullptr;
};
