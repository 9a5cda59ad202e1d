/*
 * Hands frames to a worker thread through a queue guarded by m_lock. enqueue counts a job in, and
 * run counts it done whether or not the write succeeded. flush waits until the done count reaches
 * what was queued when it was called.
 */
#include "engine/render/CCFrameWriter.h"

#include "engine/render/CCPngWriter.h"

NS_CC_BEGIN

CCFrameWriter& CCFrameWriter::shared() {
    static CCFrameWriter writer;
    return writer;
}

// m_thread is declared last, so the lock, queue and counters exist before run starts using them.
CCFrameWriter::CCFrameWriter() : m_thread(&CCFrameWriter::run, this) {}

CCFrameWriter::~CCFrameWriter() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;  // the queue is written out first
    }
    m_changed.notify_all();
    m_thread.join();
}

void CCFrameWriter::enqueue(std::string path, std::vector<uint32_t> pixels, int width, int height) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_jobs.push_back(Job{std::move(path), std::move(pixels), width, height});
        ++m_queued;
    }
    m_changed.notify_all();
}

bool CCFrameWriter::flush() {
    std::unique_lock<std::mutex> guard(m_lock);
    const uint64_t target = m_queued;
    m_changed.wait(guard, [&] { return m_done >= target; });
    const bool ok = !m_failed;
    m_failed = false;
    return ok;
}

void CCFrameWriter::run() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_changed.wait(guard, [&] { return m_stop || !m_jobs.empty(); });
        // The queue can only be empty here after a stop, so waiting jobs are written before the
        // thread ends.
        if (m_jobs.empty()) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Encoding without the lock lets enqueue go on meanwhile.
        guard.unlock();
        const bool ok = CCWriteFramePng(job.path.c_str(), job.pixels.data(), job.width, job.height, job.width * 4);
        guard.lock();
        if (!ok) m_failed = true;
        ++m_done;
        m_changed.notify_all();
    }
}

NS_CC_END
