#pragma once
#include <string>
#include <vector>

#include "data/level/ILevelManager.h"

// The table of "UserLevel.xml", read once at creation; levels in file order.
class LevelManager : public ILevelManager {
public:
    LevelManager();

    const LevelInfo* GetLevel(int32_t lv) override;
    int GetLevelInfo(int32_t lv, LevelInfo& out) override;

    // Replaces the table with the file's levels (empty when the file can't be read or isn't
    // well-formed); 1 when at least one level was read.
    int Load(const std::string& path);

    size_t GetLevelCount() const { return m_levels.size(); }

private:
    std::vector<LevelInfo> m_levels;
};
