#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// Encodes and writes saved frames as PNG on a thread of its own, so that a picture costs the frame
// loop only the copy of its pixels. One writer serves the process.
class CCFrameWriter {
public:
    static CCFrameWriter& shared();
    ~CCFrameWriter();
    CCFrameWriter(const CCFrameWriter&) = delete;
    CCFrameWriter& operator=(const CCFrameWriter&) = delete;

    // Takes the pixels (0xAARRGGBB, rows top to bottom, `width` words apart) for writing to `path`.
    void enqueue(std::string path, std::vector<uint32_t> pixels, int width, int height);
    // Waits until every picture queued before the call is on disk; false when one of the writes
    // since the last flush failed (that file is not left behind).
    bool flush();

private:
    struct Job {
        std::string path;
        std::vector<uint32_t> pixels;
        int width;
        int height;
    };
    CCFrameWriter();
    void run();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    uint64_t m_queued = 0;
    uint64_t m_done = 0;
    bool m_failed = false;
    bool m_stop = false;
    std::thread m_thread;
};

NS_CC_END
