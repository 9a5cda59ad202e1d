#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/util/CThreadBase.h"
#include "data/download/HttpDownloadLimits.h"
#include "data/download/IDownloadCB.h"

class CDownloadTask;

// Fetches files over HTTP on background threads: a queue thread hands queued downloads out, at
// most five run at once, each on its own thread, and each result goes to the listener once.
//
// The queue thread holds no reference: releasing the last reference stops the downloader first
// (the queue thread ends, running transfers are aborted, nothing more is reported, AddDownload
// refuses) and waits
// for its threads, so no task of an old downloader writes files or reports after Release
// returns. Release the last reference on the main thread, never from the listener.
class HttpDownloader : public CThreadBase {
public:
    static const int kMaxRunning = 5;
    static const int kMaxId = 100000;

    HttpDownloader();

    // Any thread: a task reads the listener once when it reports, so clearing it while tasks run is
    // safe (a task that read it just before may still report once; Release waits for that).
    void SetListener(IDownloadCB* listener) { m_listener.store(listener); }
    IDownloadCB* GetListener() const { return m_listener.load(); }
    // Applies to downloads queued afterwards.
    void SetLimits(const HttpDownloadLimits& limits) { m_limits = limits; }
    const HttpDownloadLimits& GetLimits() const { return m_limits; }

    // Queues a download of url into the file path (replaced only by a complete 200 answer) and
    // starts the queue thread when it is not running. 1 when queued, 0 when refused (url shorter
    // than 6 characters, empty path, or the downloader is being released).
    int AddDownload(const char* url, const char* path, int lowPriority);
    // 1 when nothing is queued, running or still being reported.
    int IsIdle();

    int Release() override;

    // Program shutdown: every downloader still alive is stopped as its last Release would stop
    // it (queue threads end, running transfers are aborted and waited for, nothing more is
    // reported, AddDownload refuses), so no download thread runs while the program frees what
    // their listeners point at. The downloaders themselves stay for their owners to release.
    // Main thread; never from a listener, and no listener may make or free a downloader.
    static void CancelAll();

    // Called by a task's thread with its final result; reports it to the listener.
    void OnTaskFinished(int id, int result);
    bool IsCancelled() const { return m_cancelled.load(); }

protected:
    ~HttpDownloader() override;

    void OnStart() override;
    int Run() override;
    void OnEnd() override;
    void OnStopRequested() override;

private:
    using TaskMap = std::map<int, CDownloadTask*>;
    using Unstarted = std::vector<std::pair<int, CDownloadTask*>>;

    int StartTask(int id, CDownloadTask* task, Unstarted& unstarted);
    void StartQueued(Mutex* mutex, TaskMap& queue, Unstarted& unstarted);
    void Shutdown();

    std::atomic<IDownloadCB*> m_listener{nullptr};
    TaskMap m_queueA;        // normal priority, waiting
    TaskMap m_queueB;        // low priority, waiting
    TaskMap m_runningTasks;  // started, until their report has returned
    // Lock order: m_addMutex, then m_mutexA or m_mutexB, then m_mutexRunning, then m_wakeMutex.
    Mutex* m_mutexA;
    Mutex* m_mutexB;
    Mutex* m_mutexRunning;
    std::mutex m_addMutex;  // AddDownload may come from the main thread and from the listener
    int m_nextId = 0;
    HttpDownloadLimits m_limits;
    std::atomic<bool> m_cancelled{false};

    // The queue thread sleeps until work may be waiting or Stop is called.
    std::mutex m_wakeMutex;
    std::condition_variable m_wakeCv;
    bool m_wake = false;
    int m_queueThreads = 0;                // started and not yet ended
    std::condition_variable m_taskLeftCv;  // with *m_mutexRunning: a running task was removed
};
