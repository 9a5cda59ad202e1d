#pragma once

namespace net {

// A self-pipe that ends the worker's wait early: a queued packet, a close or a clock jump.
class WakeSignal {
public:
    WakeSignal() = default;
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    bool Open();
    // The end to wait on for readability; -1 until opened.
    int fd() const { return m_read; }
    // Safe from any thread, never blocks.
    void Notify();
    // Empties the pipe after a wake-up.
    void Drain();

private:
    int m_read = -1;
    int m_write = -1;
};

} // namespace net
