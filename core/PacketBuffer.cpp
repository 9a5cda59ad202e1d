/*
 * Appends the fields of a message to one block of bytes. Each typed write goes through Append,
 * which gets room from Reserve before it copies, so a failed write leaves the earlier bytes
 * intact. Later writes are still tried, so a failure shows only in that write's own result.
 */
#include "core/PacketBuffer.h"

#include <cstdlib>
#include <cstring>

PacketBuffer::PacketBuffer(size_t capacity) : m_data(nullptr), m_size(0), m_capacity(0), m_owned(1) {
    if (capacity > 0) {
        m_data = static_cast<uint8_t*>(std::malloc(capacity));
        if (m_data) m_capacity = capacity;
    }
}

PacketBuffer::PacketBuffer(void* memory, size_t capacity)
    : m_data(static_cast<uint8_t*>(memory)), m_size(0), m_capacity(memory ? capacity : 0), m_owned(0) {}

PacketBuffer::~PacketBuffer() {
    if (m_owned) std::free(m_data);
}

size_t PacketBuffer::GrownCapacity(size_t capacity, size_t needed) {
    size_t grown;
    // Grows from 31 to 35, from 64 to 72 and from 8200 to 9224; a larger need wins, so 64 with 100
    // needed gives 100.
    if (capacity <= 31)
        grown = capacity + 4;
    else if (capacity < 8200)
        grown = capacity + capacity / 8;
    else
        grown = capacity + 1024;
    return grown > needed ? grown : needed;
}

bool PacketBuffer::Reserve(size_t needed) {
    if (needed <= m_capacity) return true;
    if (!m_owned) return false;
    const size_t capacity = GrownCapacity(m_capacity, needed);
    // Kept apart from m_data because a failed realloc leaves the old block alive, still to be
    // freed by the destructor.
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(m_data, capacity));
    if (!grown) return false;
    m_data = grown;
    m_capacity = capacity;
    return true;
}

bool PacketBuffer::Append(const void* bytes, size_t length) {
    if (length == 0) return true;
    // The first test keeps the sum from wrapping round to a small number that Reserve would
    // accept.
    if (length > SIZE_MAX - m_size || !Reserve(m_size + length)) return false;
    std::memcpy(m_data + m_size, bytes, length);
    m_size += length;
    return true;
}

bool PacketBuffer::AppendU8(uint8_t value) { return Append(&value, 1); }

bool PacketBuffer::AppendU16(uint16_t value) {
    // 0x1234 becomes 34 12 on any host.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return Append(bytes, sizeof bytes);
}

bool PacketBuffer::AppendU32(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return Append(bytes, sizeof bytes);
}

bool PacketBuffer::AppendString(const char* text) {
    if (!text) return AppendU8(0);
    return Append(text, std::strlen(text) + 1);
}
