/*
 * Keeps one list of tip strings, filled when the singleton is built and then only read by the
 * getters. The first GetInstance builds it, so a file changed later is seen only after
 * DestroyInstance and a new GetInstance. The pointers handed out point into that list and die with
 * the instance.
 */
#include "data/config/CTipTextMgr.h"

#include <cstdlib>

#include <tinyxml.h>

#include "data/DataFile.h"

namespace {
CTipTextMgr* s_instance = nullptr;
}

CTipTextMgr* CTipTextMgr::GetInstance() {
    if (!s_instance) s_instance = new CTipTextMgr();
    return s_instance;
}

void CTipTextMgr::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CTipTextMgr::CTipTextMgr() { Load(); }

void CTipTextMgr::Load() {
    TiXmlDocument doc;
    // The file is optional: no alert when it is missing.
    const bool loaded = LoadXmlFile(WritableFilePath("TipText.xml"), doc, false);
    const TiXmlElement* root = loaded ? doc.RootElement() : nullptr;
    if (!root) return;
    // From the first "tip" on, every following element is a tip whatever its name.
    for (const TiXmlElement* e = root->FirstChildElement("tip"); e; e = e->NextSiblingElement()) {
        if (const char* text = e->Attribute("text")) tips.push_back(text);
    }
}

const char* CTipTextMgr::GetRandomTip() {
    if (tips.empty()) return nullptr;
    // The empty check above also keeps this modulo from dividing by zero. With 5 tips, a rand() of
    // 17 picks index 2.
    return tips[static_cast<size_t>(std::rand()) % tips.size()].c_str();
}

int CTipTextMgr::GetTipCount() { return static_cast<int>(tips.size()); }

const char* CTipTextMgr::GetTipAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tips.size()) return nullptr;
    return tips[static_cast<size_t>(index)].c_str();
}
