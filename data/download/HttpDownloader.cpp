#include "data/download/HttpDownloader.h"

#include <curl/curl.h>

#include <cstring>
#include <set>

#include "data/download/CDownloadTask.h"

namespace {
std::once_flag g_curlInit;

// Every downloader alive, for CancelAll. Downloaders are made and freed on the main thread, as
// CancelAll runs, so the lock only guards against a stray thread.
std::mutex g_liveMutex;
std::set<HttpDownloader*>& Live() {
    static std::set<HttpDownloader*>* live = new std::set<HttpDownloader*>();
    return *live;
}
}

HttpDownloader::HttpDownloader()
    : m_mutexA(CreateMutex()), m_mutexB(CreateMutex()), m_mutexRunning(CreateMutex()) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::lock_guard<std::mutex> lock(g_liveMutex);
    Live().insert(this);
}

void HttpDownloader::CancelAll() {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    for (HttpDownloader* downloader : Live()) downloader->Shutdown();
}

HttpDownloader::~HttpDownloader() {
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        Live().erase(this);
    }
    // Queued tasks never started: only their creator's reference is left. (Shutdown has waited
    // for every running task, and those free themselves.)
    for (TaskMap* queue : {&m_queueA, &m_queueB}) {
        for (auto& entry : *queue) entry.second->Release();
        queue->clear();
    }
    DestroyMutex(m_mutexA);
    DestroyMutex(m_mutexB);
    DestroyMutex(m_mutexRunning);
}

int HttpDownloader::Release() {
    if (GetRefCount() <= 1) {
        Shutdown();
    }
    return CThreadBase::Release();
}

void HttpDownloader::Shutdown() {
    m_cancelled = true;
    // A listener still running may be inside AddDownload: let it finish, so that a queue thread it
    // starts is counted and stopped below; every later call sees the flag and is refused.
    { std::lock_guard<std::mutex> add(m_addMutex); }
    Stop();
    {
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wakeCv.wait(lock, [this] { return m_queueThreads == 0; });
    }
    std::unique_lock<std::mutex> lock(*m_mutexRunning);
    m_taskLeftCv.wait(lock, [this] { return m_runningTasks.empty(); });
}

int HttpDownloader::AddDownload(const char* url, const char* path, int lowPriority) {
    if (url == nullptr || path == nullptr || std::strlen(url) < 6 || path[0] == '\0') {
        return 0;
    }
    std::lock_guard<std::mutex> add(m_addMutex);
    if (m_cancelled) {
        return 0;  // being released: the download would never run nor be reported
    }
    int id = ++m_nextId;
    CDownloadTask* task = new CDownloadTask(this, id, url, path, m_limits);
    Mutex* mutex = lowPriority != 0 ? m_mutexB : m_mutexA;
    TaskMap& queue = lowPriority != 0 ? m_queueB : m_queueA;
    LockMutex(mutex);
    queue[id] = task;
    UnlockMutex(mutex);
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_wake = true;
    }
    m_wakeCv.notify_all();
    if (!IsRunning()) {
        Start();
    }
    if (m_nextId >= kMaxId) {
        m_nextId = 0;
    }
    return 1;
}

int HttpDownloader::IsIdle() {
    // All three at once, in lock order: a task moving from a queue to the running map, or a
    // listener queueing more work before its own task is removed, is always seen somewhere.
    LockMutex(m_mutexA);
    LockMutex(m_mutexB);
    LockMutex(m_mutexRunning);
    bool idle = m_queueA.empty() && m_queueB.empty() && m_runningTasks.empty();
    UnlockMutex(m_mutexRunning);
    UnlockMutex(m_mutexB);
    UnlockMutex(m_mutexA);
    return idle ? 1 : 0;
}

void HttpDownloader::OnStart() {
    // No reference (see the class comment): counted instead, so that Shutdown can wait for it.
    // The first pass looks at the queues at once.
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    ++m_queueThreads;
    m_wake = true;
}

void HttpDownloader::OnEnd() {
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    --m_queueThreads;
    m_wakeCv.notify_all();
}

void HttpDownloader::OnStopRequested() {
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wakeCv.notify_all();
}

int HttpDownloader::Run() {
    {
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wakeCv.wait(lock, [this] { return m_wake || !ShouldContinue(); });
        if (!ShouldContinue() || m_cancelled) {
            return 0;
        }
        m_wake = false;
    }
    Unstarted unstarted;
    StartQueued(m_mutexA, m_queueA, unstarted);
    StartQueued(m_mutexB, m_queueB, unstarted);
    // A task whose thread could not be created fails here, so that it cannot keep the
    // downloader busy for ever.
    for (auto& entry : unstarted) {
        OnTaskFinished(entry.first, -1);
        entry.second->Release();
    }
    return 1;
}

void HttpDownloader::StartQueued(Mutex* mutex, TaskMap& queue, Unstarted& unstarted) {
    LockMutex(mutex);
    while (!queue.empty()) {
        auto first = queue.begin();
        if (StartTask(first->first, first->second, unstarted) == 0) break;
        queue.erase(first);
    }
    UnlockMutex(mutex);
}

int HttpDownloader::StartTask(int id, CDownloadTask* task, Unstarted& unstarted) {
    if (task == nullptr) {
        return 0;
    }
    int result = 0;
    LockMutex(m_mutexRunning);
    if (m_runningTasks.size() < static_cast<size_t>(kMaxRunning)) {
        m_runningTasks[id] = task;
        if (task->Start() == 0) {
            unstarted.emplace_back(id, task);
        }
        result = 1;
    }
    UnlockMutex(m_mutexRunning);
    return result;
}

void HttpDownloader::OnTaskFinished(int id, int result) {
    CDownloadTask* task = nullptr;
    LockMutex(m_mutexRunning);
    auto it = m_runningTasks.find(id);
    if (it != m_runningTasks.end()) task = it->second;
    UnlockMutex(m_mutexRunning);
    if (task == nullptr) {
        return;
    }
    // Reported before the task leaves the running map, so IsIdle stays 0 until the listener
    // (which may queue more downloads) has returned. A released downloader reports nothing.
    IDownloadCB* listener = m_listener.load();
    if (listener != nullptr && !m_cancelled) {
        listener->OnDownloadFinished(task->GetUrl().c_str(), task->GetPath().c_str(), result);
    }
    // The last touch of this object by the task: once the map is empty and the lock is free,
    // a Shutdown waiting for it may delete the downloader.
    std::lock_guard<std::mutex> lock(*m_mutexRunning);
    m_runningTasks.erase(id);
    {
        std::lock_guard<std::mutex> wake(m_wakeMutex);
        m_wake = true;  // a slot is free
    }
    m_wakeCv.notify_all();
    m_taskLeftCv.notify_all();
}
