#pragma once
#include <cstdint>

#include "data/IManagerInterface.h"
#include "data/server/ServerRecord.h"

// The game servers of "phoneServer2.xml" (GetManager(MANAGER_SERVER)). The lookups read the file
// the first time they are asked after the resource update has finished.
class IServerManager : public IManagerInterface {
public:
    // The first server with that id, or null.
    virtual const ServerRecord* GetServer(uint16_t id) = 0;
    // Copies the first server with that id into out and returns 1; 0 (out untouched) when none.
    virtual int GetServerRecord(uint16_t id, ServerRecord& out) = 0;
    virtual ~IServerManager() {}
};
