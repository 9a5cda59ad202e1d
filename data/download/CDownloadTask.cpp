/*
 * Runs one download on its own thread: up to three attempts, each streaming the body through
 * libcurl into a temporary file beside the target and renaming it over the target only at the end.
 * The final result goes to the owner, whose cancelled flag is checked between attempts, during a
 * transfer and before the rename. The open file handle is shared between the attempt and the write
 * callback, and is null again whenever an attempt returns.
 */
#include "data/download/CDownloadTask.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "engine/base/CCLog.h"
#include "data/download/HttpDownloader.h"

namespace {
int SecondsSince(int start) { return static_cast<int>(std::time(nullptr)) - start; }

// Called often while a transfer runs, also while it waits for the server: lets a released
// downloader abort its transfers at once. Installing it also keeps libcurl's meter off.
int ProgressCallback(void* task, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl end the transfer with an error, so the attempt fails like any
    // other.
    HttpDownloader* owner = static_cast<HttpDownloader*>(task);
    return owner != nullptr && owner->IsCancelled() ? 1 : 0;
}
}

CDownloadTask::CDownloadTask(HttpDownloader* owner, int id, const std::string& url,
                             const std::string& path, const HttpDownloadLimits& limits)
    : m_owner(owner), m_url(url), m_path(path), m_id(id), m_limits(limits) {}

CDownloadTask::~CDownloadTask() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool CDownloadTask::IsCancelled() const { return m_owner != nullptr && m_owner->IsCancelled(); }

int CDownloadTask::Run() {
    // Stays -1 when the owner is cancelled before the first attempt, so the owner still gets a
    // call and can drop the task from its running map.
    int result = -1;
    for (int i = 0; i < m_tries && !IsCancelled(); ++i) {
        result = DownloadOnce();
        if (result == 0) break;
    }
    if (m_owner != nullptr) {
        // Must come before Release, because the owner reads this task's url and path while
        // reporting. Once it returns, a waiting Shutdown may let the owner be deleted, so m_owner
        // must not be touched after it.
        m_owner->OnTaskFinished(m_id, result);
    }
    Release();  // the creator's reference; the thread's own goes in OnEnd
    return 0;
}

void CDownloadTask::DiscardTemporary(const std::string& tmp) {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    std::remove(tmp.c_str());
}

int CDownloadTask::DownloadOnce() {
    m_startTime = static_cast<int>(std::time(nullptr));
    cocos2d::CCLog("Start download _____ path: %s ____ url: %s\n", m_path.c_str(), m_url.c_str());
    // In the target's own folder, so the rename below stays within one file system.
    const std::string tmp = m_path + ".tmp";

    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return -1;
    }
    std::remove(tmp.c_str());
    m_file = std::fopen(tmp.c_str(), "wb+");
    if (m_file == nullptr) {
        curl_easy_cleanup(curl);
        return -1;
    }

    curl_easy_setopt(curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);  // a redirect loop is a failed attempt
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CDownloadTask::WriteCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_owner);
    // Keeps libcurl from using signals for its timeouts, which is not safe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, m_limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_limits.lowSpeedSeconds);

    long code = 0;
    // A 404 page also arrives as CURLE_OK with its body already in the temporary file; the status
    // check keeps it from replacing the target.
    if (curl_easy_perform(curl) != CURLE_OK ||
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code != 200) {
        DiscardTemporary(tmp);
        curl_easy_cleanup(curl);
        return -1;
    }
    cocos2d::CCLog("Finished download url: %s  ____  %d s \n", m_url.c_str(),
                   SecondsSince(m_startTime));
    curl_easy_cleanup(curl);

    // On disk before the rename, so that a crash leaves either the old file or the whole new one.
    bool written = std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
    // fclose stands first so that the file is closed even when the flush failed.
    written = std::fclose(m_file) == 0 && written;
    m_file = nullptr;
    if (!written || IsCancelled() || std::rename(tmp.c_str(), m_path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return -1;
    }
    return 0;
}

size_t CDownloadTask::WriteCallback(char* data, size_t size, size_t count, void* task) {
    if (task == nullptr) {
        return 0;
    }
    return static_cast<CDownloadTask*>(task)->WriteData(data, size, count);
}

size_t CDownloadTask::WriteData(const char* data, size_t size, size_t count) {
    if (m_file == nullptr) {
        return 0;
    }
    // libcurl passes size 1, so the item count equals the bytes. Any other number than it
    // delivered, say 16000 of 16384, makes it abort the transfer.
    size_t written = std::fwrite(data, size, count, m_file);
    // A failed flush (disk full) must fail the transfer, not install a truncated file.
    if (std::fflush(m_file) != 0) {
        written = 0;
    }
    cocos2d::CCLog("On WriteFile ___ url:%s ___ size : %d ____  %d s \n", m_url.c_str(),
                   static_cast<int>(size * count), SecondsSince(m_startTime));
    return written;
}
