#include "core/util/CThreadBase.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

struct CThreadBase::State {
    std::atomic<bool> running{false};
    int sleepUsec = 10;  // pause between two steps of the loop
    std::atomic<int> refCount{1};
    // Bumped by every Start, so that a thread left over from before a Stop/Start pair ends.
    std::atomic<unsigned> generation{0};
};

namespace {
struct Launch {
    CThreadBase* object;
    unsigned generation;
};

// The generation a thread was started with; each thread serves exactly one object.
thread_local unsigned t_generation = 0;
}

CThreadBase::CThreadBase() : m_state(new State) {}

CThreadBase::~CThreadBase() { delete m_state; }

int CThreadBase::AddRef() { return ++m_state->refCount; }

int CThreadBase::Release() {
    int count = --m_state->refCount;
    if (count <= 0) {
        delete this;
    }
    return count;
}

int CThreadBase::GetRefCount() { return m_state->refCount.load(); }

void CThreadBase::OnStart() { AddRef(); }

int CThreadBase::Run() { return 0; }

void CThreadBase::OnEnd() { Release(); }

void CThreadBase::OnStopRequested() {}

int CThreadBase::Start() {
    bool expected = false;
    if (!m_state->running.compare_exchange_strong(expected, true)) {
        return 0;
    }
    signal(SIGPIPE, SIG_IGN);
    // The thread's reference is taken here, not on the new thread: a creator that releases its
    // own reference right after Start must not free the object before the thread has begun.
    OnStart();
    Launch* launch = new Launch{this, ++m_state->generation};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    int rc = pthread_create(&thread, &attr, &CThreadBase::ThreadMain, launch);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete launch;
        // Cleared so that a later Start may try again instead of the object looking busy for ever.
        m_state->running = false;
        OnEnd();
        return 0;
    }
    return 1;
}

void CThreadBase::Stop() {
    m_state->running = false;
    OnStopRequested();
}

bool CThreadBase::IsRunning() const { return m_state->running.load(); }

bool CThreadBase::ShouldContinue() const {
    return m_state->running.load() && m_state->generation.load() == t_generation;
}

void* CThreadBase::ThreadMain(void* arg) {
    Launch* launch = static_cast<Launch*>(arg);
    CThreadBase* object = launch ? launch->object : nullptr;
    if (object == nullptr) {
        delete launch;
        return nullptr;
    }
    t_generation = launch->generation;
    delete launch;
    int sleepUsec = object->m_state->sleepUsec;
    while (object->ShouldContinue() && object->Run() == 1) {
        usleep(static_cast<useconds_t>(sleepUsec));
    }
    // OnEnd may free the object: nothing touches it afterwards.
    object->OnEnd();
    return nullptr;
}

CThreadBase::Mutex* CThreadBase::CreateMutex() { return new Mutex; }

void CThreadBase::DestroyMutex(Mutex* mutex) { delete mutex; }

int CThreadBase::LockMutex(Mutex* mutex) {
    if (mutex == nullptr) return 0;
    mutex->lock();
    return 1;
}

void CThreadBase::UnlockMutex(Mutex* mutex) {
    if (mutex != nullptr) mutex->unlock();
}
