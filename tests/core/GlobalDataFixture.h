#pragma once
#include <gtest/gtest.h>

#include "SimpleAudioEngine.h"
#include "core/CGlobalData.h"
#include "core/net/CClientSocket.h"
#include "support/EngineHarness.h"
#include "support/FakeNetClock.h"

// A fresh global state over a clean engine and audio engine. The connection front is the process's
// one singleton: each case closes it quietly and drops what it queued, so the next starts clean.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    }

    testsupport::FakeNetClock clock;
    testsupport::EngineHarness engine;
    CGlobalData* global = nullptr;
};
