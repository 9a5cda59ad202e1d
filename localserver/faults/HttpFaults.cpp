/*
 * Parses fault settings given as text and hands the failures out one by one, with a mutex guarding
 * the remaining counts.
 */
#include "localserver/faults/HttpFaults.h"

#include <cerrno>
#include <cstdlib>

namespace localserver {

bool ParseHttpFault(const std::string& text, HttpFault::Kind kind, HttpFault& out) {
    // The last colon splits the text, so "a:b:3" gives the file "a:b" and the count 3.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    const std::string file = text.substr(0, colon);
    if (file.find('/') != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const long count = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (errno != 0 || *end != '\0' || count < 1 || count > 1000000) return false;
    out = HttpFault{file, kind, static_cast<int>(count)};
    return true;
}

HttpFaults::HttpFaults(const std::vector<HttpFault>& faults) {
    // A file listed twice keeps its later entry; counts are not added.
    for (const HttpFault& f : faults) m_left[f.file] = f;
}

bool HttpFaults::Take(const std::string& file, HttpFault::Kind& kind) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_left.find(file);
    // A used-up entry stays in the map at zero.
    if (it == m_left.end() || it->second.times <= 0) return false;
    --it->second.times;
    kind = it->second.kind;
    return true;
}

} // namespace localserver
