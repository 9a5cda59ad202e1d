#pragma once

// Learns the result of each download queued on an HttpDownloader, exactly once per download.
// Called on the download's own background thread, never under a downloader lock: an
// implementation that touches main-thread state must hand the result over to the main thread
// itself. It may queue further downloads on the same downloader, but must not release it.
class IDownloadCB {
public:
    virtual ~IDownloadCB() = default;
    // result 0: the file at path is the freshly downloaded one; -1: every attempt failed and the
    // file at path, if any, is untouched.
    virtual void OnDownloadFinished(const char* url, const char* path, int result) = 0;
};
