/*
 * Notify puts a byte into a non-blocking pipe and Drain takes it out again, so a thread waiting on
 * the read end wakes up.
 */
#include "core/net/WakeSignal.h"

#include <fcntl.h>
#include <unistd.h>

namespace net {

WakeSignal::~WakeSignal() {
    if (m_read >= 0) close(m_read);
    if (m_write >= 0) close(m_write);
}

bool WakeSignal::Open() {
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    m_read = ends[0];
    m_write = ends[1];
    return true;
}

void WakeSignal::Notify() {
    if (m_write < 0) return;
    const char byte = 1;
    // A full pipe already means "wake up".
    [[maybe_unused]] ssize_t n = write(m_write, &byte, 1);
}

void WakeSignal::Drain() {
    char sink[64];
    // Reading ends when read gives -1 on the emptied pipe, so the loop depends on O_NONBLOCK from
    // Open.
    while (m_read >= 0 && read(m_read, sink, sizeof sink) > 0) {
    }
}

} // namespace net
