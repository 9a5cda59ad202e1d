#pragma once
#include <mutex>

// A reference-counted object with one background thread that calls Run() until it asks to stop
// or Stop() is called. The thread holds a reference while it runs (OnStart/OnEnd), so the object
// outlives its creator's Release when the thread is still busy.
class CThreadBase {
public:
    using Mutex = std::mutex;

    CThreadBase();
    virtual ~CThreadBase();
    CThreadBase(const CThreadBase&) = delete;
    CThreadBase& operator=(const CThreadBase&) = delete;

    virtual int AddRef();
    // Deletes the object when the count reaches 0. Returns the new count.
    virtual int Release();
    virtual int GetRefCount();

    // Starts the thread: 1 when it was created, 0 when it is already running or creation failed.
    // Ignores SIGPIPE process-wide from the first call on.
    int Start();
    // The thread ends after its current step (Run or the pause). A thread started again before
    // the old one has ended does not keep the old one alive.
    void Stop();
    bool IsRunning() const;

    static Mutex* CreateMutex();
    static void DestroyMutex(Mutex* mutex);
    static int LockMutex(Mutex* mutex);
    static void UnlockMutex(Mutex* mutex);

protected:
    // Called by Start just before the thread is created; the base takes the thread's reference.
    virtual void OnStart();
    // One step of work: 1 to be called again, anything else ends the thread.
    virtual int Run();
    // Called on the thread after its last step (or by Start when the thread could not be
    // created); the base drops the thread's reference.
    virtual void OnEnd();
    // Called by Stop() after the flag is cleared, so that a thread blocked in Run can wake up.
    virtual void OnStopRequested();

    // True while the calling thread is this object's current thread and Stop has not been called.
    bool ShouldContinue() const;

private:
    struct State;
    static void* ThreadMain(void* launch);

    State* m_state;
};
