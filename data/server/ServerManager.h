#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "data/server/IServerManager.h"

class TiXmlAttribute;

// The server table. Unlike the other tables it is not read at creation but at the first lookup made
// once CGlobalData says the resource update has finished, so that a freshly downloaded file is the
// one read; that read is the only one of the run, whatever its outcome. Count and index lookups
// never load. Main thread only.
class ServerManager : public IServerManager {
public:
    ServerManager() = default;

    const ServerRecord* GetServer(uint16_t id) override;
    int GetServerRecord(uint16_t id, ServerRecord& out) override;

    size_t GetServerCount() const { return servers.size(); }
    // Null when the index is not below the count.
    const ServerRecord* GetServerAt(size_t index) const;

    // Reads the table once, when the resources are ready; does nothing after the first read.
    void LoadIfReady();
    // Appends the file's servers (nothing when it can't be read or isn't well-formed); 1 when the
    // table is not empty afterwards.
    int Parse(const std::string& path);

private:
    static void ParseServerAttr(ServerRecord& record, const TiXmlAttribute* attr);

    uint8_t loaded = 0;
    std::vector<ServerRecord> servers;
};
