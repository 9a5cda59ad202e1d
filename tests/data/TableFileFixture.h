#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/base/CCLog.h"
#include "tests/support/DataFolders.h"

// Points the engine at a fresh, empty bundle and writable folder, writes table files into the writable
// one and records the engine's log lines meanwhile.
class TableFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::CCSetLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { cocos2d::CCSetLogSink(cocos2d::CCLogSink()); }

    std::string Write(const std::string& name, const std::string& text)
    {
        return folders.writeWritable(name, text);
    }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string WritablePath(const std::string& name) const { return folders.writable() + name; }

    testsupport::DataFolders folders;
    std::vector<std::string> logLines;
};
