#pragma once
#include <string>
#include <vector>

#include "data/mission/IMissionManager.h"

class TiXmlElement;

// The table of "mission.xml", read once at creation; missions in file order.
class MissionManager : public IMissionManager {
public:
    MissionManager();

    const MissionInfo* GetMission(int32_t id) override;
    int GetMissionInfo(int32_t id, MissionInfo& out) override;

    // Replaces the table with the file's missions (empty when the file can't be read or isn't
    // well-formed); 1 when at least one mission was read.
    int Load(const std::string& path);

    size_t GetMissionCount() const { return m_missions.size(); }

private:
    static void ParseMission(const TiXmlElement& element, MissionInfo& info);

    std::vector<MissionInfo> m_missions;
};
