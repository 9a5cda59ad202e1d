/*
 * Fills the server table on demand and finds servers by scanning it in file order. GetServerRecord
 * goes through GetServer, which calls LoadIfReady before searching; that leads to Parse, which
 * builds one record per child element of the root, attribute by attribute. While the resources are
 * not ready, a lookup searches the table as it stands, and a later one tries the load again.
 */
#include "data/server/ServerManager.h"

#include <cstring>
#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"

namespace {

const char kServerFile[] = "phoneServer2.xml";

} // namespace

void ServerManager::LoadIfReady()
{
    if (loaded) {
        return;
    }
    // A lookup before the resource update finishes does not use up the single read.
    if (!AreResourcesReady()) {
        return;
    }
    // Set before the parse, so a file that can't be read is not opened again by every later
    // lookup.
    loaded = 1;
    Parse(DataFilePath(kServerFile));
}

int ServerManager::Parse(const std::string& path)
{
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc)) {
        return 0;
    }
    const TiXmlElement* root = doc.RootElement();  // LoadXmlFile refuses a document without one
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // A fresh record per element: attributes the element lacks keep the defaults, such as port
        // 0. The element's tag is not checked.
        ServerRecord record;
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            ParseServerAttr(record, a);
        }
        // Growing the vector can move its records, so pointers from GetServer or GetServerAt must
        // not be kept across another Parse.
        servers.push_back(record);
    }
    return servers.empty() ? 0 : 1;
}

void ServerManager::ParseServerAttr(ServerRecord& record, const TiXmlAttribute* attr)
{
    const char* name = attr->Name();
    const char* value = attr->Value();
    if (std::strcmp(name, "id") == 0) {
        // The cast keeps the low 16 bits: 65537 in the file is stored as 1, and GetServer finds it
        // under that id.
        record.id = static_cast<uint16_t>(TableInt(value));
    } else if (std::strcmp(name, "type") == 0) {
        record.type = TableInt(value);
    } else if (std::strcmp(name, "addr") == 0) {
        record.addr = value;
    } else if (std::strcmp(name, "port") == 0) {
        record.port = static_cast<uint16_t>(TableInt(value));
    } else if (std::strcmp(name, "name") == 0) {
        record.name = value;
    } else if (std::strcmp(name, "baseGold") == 0) {
        record.baseGold = TableInt(value);
    } else if (std::strcmp(name, "minGold") == 0) {
        record.minGold = TableInt(value);
    } else if (std::strcmp(name, "maxGold") == 0) {
        record.maxGold = TableInt(value);
    } else if (std::strcmp(name, "cardTip1") == 0) {
        record.cardTip1 = value;
    } else if (std::strcmp(name, "cardTip2") == 0) {
        record.cardTip2 = value;
    } else if (std::strcmp(name, "match") == 0) {
        record.match = TableInt(value) != 0 ? 1 : 0;
    }
}

const ServerRecord* ServerManager::GetServer(uint16_t id)
{
    LoadIfReady();
    for (const ServerRecord& server : servers) {
        if (server.id == id) {
            return &server;
        }
    }
    return nullptr;
}

int ServerManager::GetServerRecord(uint16_t id, ServerRecord& out)
{
    const ServerRecord* server = GetServer(id);
    if (!server) {
        return 0;
    }
    out = *server;
    return 1;
}

const ServerRecord* ServerManager::GetServerAt(size_t index) const
{
    return index < servers.size() ? &servers[index] : nullptr;
}
