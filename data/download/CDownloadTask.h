#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include "core/util/CThreadBase.h"
#include "data/download/HttpDownloadLimits.h"

class HttpDownloader;

// One queued download: its thread makes up to three attempts, then reports to its owner and
// ends. The file at path is replaced only by a complete 200 answer.
class CDownloadTask : public CThreadBase {
public:
    CDownloadTask(HttpDownloader* owner, int id, const std::string& url, const std::string& path,
                  const HttpDownloadLimits& limits);
    ~CDownloadTask() override;

    const std::string& GetUrl() const { return m_url; }
    const std::string& GetPath() const { return m_path; }
    int GetId() const { return m_id; }

    // One attempt: 0 when the file at path is the downloaded one, -1 on any failure (then no
    // temporary file is left and the file at path is untouched).
    int DownloadOnce();

    // libcurl write function; task is the CDownloadTask.
    static size_t WriteCallback(char* data, size_t size, size_t count, void* task);
    size_t WriteData(const char* data, size_t size, size_t count);

protected:
    // The whole download with its retries; ends the thread after one step.
    int Run() override;

private:
    bool IsCancelled() const;
    void DiscardTemporary(const std::string& tmp);

    int m_startTime = 0;  // seconds since the epoch when the current attempt began (logs only)
    HttpDownloader* m_owner;
    std::string m_url;
    std::string m_path;
    int m_tries = 3;
    int m_id;
    std::FILE* m_file = nullptr;
    HttpDownloadLimits m_limits;
};
