/*
 * Turns each alert into a log line and a stored record; one mutex guards the list, and readers get
 * a copy of it.
 */
#include "engine/files/CCMessageBox.h"

#include <mutex>

#include "engine/base/CCLog.h"

NS_CC_BEGIN

namespace {
std::mutex g_boxMutex;
// Built on first use, so an alert raised during static initialisation finds the list ready.
// Callers hold g_boxMutex.
std::vector<CCMessageBoxRecord>& history() {
    static std::vector<CCMessageBoxRecord> s_history;
    return s_history;
}
}

void CCMessageBox(const char* msg, const char* title) {
    std::string m = msg ? msg : "";
    std::string t = title ? title : "";
    CCLog("MessageBox [%s]: %s", t.c_str(), m.c_str());
    std::lock_guard<std::mutex> lock(g_boxMutex);
    history().push_back({m, t});
}

std::vector<CCMessageBoxRecord> CCMessageBoxHistory() {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    return history();
}

void CCMessageBoxClearHistory() {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    history().clear();
}

NS_CC_END
