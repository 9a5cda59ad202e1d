#pragma once
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/CCLog.h"
#include "support/TempDir.h"

// Writes table files into a fresh folder and records the engine's log lines meanwhile.
class TableFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::CCSetLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { cocos2d::CCSetLogSink(cocos2d::CCLogSink()); }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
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

    testsupport::TempDir dir;
    std::vector<std::string> logLines;
};
