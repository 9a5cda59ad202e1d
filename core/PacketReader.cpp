/*
 * Reads values front to back out of a byte buffer it borrows, so the buffer must outlive the
 * reader. All reads but ReadString claim their bytes through Take, which checks the bounds, hands
 * back a pointer and moves the offset; the signed reads reuse the unsigned ones. A failed read
 * leaves its output untouched, and nothing here clears the failure again.
 */
#include "core/PacketReader.h"

#include <cstring>

// A null body counts as empty whatever its length says, so any read of at least one byte fails
// before the pointer is used.
PacketReader::PacketReader(const void* body, size_t length)
    : m_data(static_cast<const uint8_t*>(body)), m_length(body ? length : 0) {}

PacketReader::PacketReader(const void* body, int length)
    : PacketReader(body, length > 0 ? static_cast<size_t>(length) : size_t{0}) {}

bool PacketReader::Take(size_t count, const uint8_t*& where) {
    // The offset never passes the length, so this subtraction can't wrap, while adding a huge
    // count to the offset could. With length 10 and offset 8, a count of 3 exceeds the 2 left and
    // fails, and the offset stays at 8.
    if (!m_ok || count > m_length - m_offset) {
        m_ok = false;
        return false;
    }
    where = m_data + m_offset;
    m_offset += count;
    return true;
}

bool PacketReader::ReadU8(uint8_t& out) {
    const uint8_t* p;
    if (!Take(1, p)) return false;
    out = p[0];
    return true;
}

bool PacketReader::ReadI8(int8_t& out) {
    uint8_t v;
    if (!ReadU8(v)) return false;
    out = static_cast<int8_t>(v);
    return true;
}

bool PacketReader::ReadU16(uint16_t& out) {
    const uint8_t* p;
    if (!Take(2, p)) return false;
    // The low byte comes first: the bytes 34 12 (hex) give 0x1234 on any host, whatever its own
    // byte order.
    out = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return true;
}

bool PacketReader::ReadI16(int16_t& out) {
    uint16_t v;
    if (!ReadU16(v)) return false;
    out = static_cast<int16_t>(v);
    return true;
}

bool PacketReader::ReadU32(uint32_t& out) {
    const uint8_t* p;
    if (!Take(4, p)) return false;
    // Each byte is widened before the shift: a top byte of 0x80 or more shifted by 24 as a plain
    // int would run into the sign bit.
    out = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return true;
}

bool PacketReader::ReadI32(int32_t& out) {
    uint32_t v;
    if (!ReadU32(v)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool PacketReader::ReadU64(uint64_t& out) {
    const uint8_t* p;
    if (!Take(8, p)) return false;
    uint64_t v = 0;
    // Goes from the last byte down, so that p[0] ends up lowest.
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    out = v;
    return true;
}

bool PacketReader::ReadI64(int64_t& out) {
    uint64_t v;
    if (!ReadU64(v)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

bool PacketReader::ReadBytes(void* out, size_t count) {
    const uint8_t* p;
    if (!Take(count, p)) return false;
    // A count of 0 succeeds without touching the pointers, which may then be null; memcpy must not
    // be given null even for 0 bytes.
    if (count) std::memcpy(out, p, count);
    return true;
}

bool PacketReader::ReadString(std::string& out) {
    if (!m_ok) return false;
    const uint8_t* start = m_data + m_offset;
    // Searches the unread bytes only. At the end of the body even an empty text fails, as its NUL
    // would need one byte.
    const void* nul = m_offset < m_length ? std::memchr(start, 0, m_length - m_offset) : nullptr;
    if (!nul) {
        m_ok = false;
        return false;
    }
    const size_t count = static_cast<size_t>(static_cast<const uint8_t*>(nul) - start);
    out.assign(reinterpret_cast<const char*>(start), count);
    // Steps over the NUL too: "ab" moves the offset by 3.
    m_offset += count + 1;
    return true;
}

bool PacketReader::ReadFixedString(char* out, size_t outSize, size_t size) {
    const uint8_t* p;
    // With no room for the terminator the reader fails before Take runs, so the offset does not
    // move.
    if (outSize == 0 || !Take(size, p)) {
        m_ok = false;
        return false;
    }
    const void* nul = size ? std::memchr(p, 0, size) : nullptr;
    size_t count = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : size;
    // A longer text is cut to fit, yet the whole field is taken: 8 bytes without a NUL read into
    // an outSize of 5 give 4 characters and a NUL, and the offset moves by 8.
    if (count > outSize - 1) count = outSize - 1;
    if (count) std::memcpy(out, p, count);
    out[count] = '\0';
    return true;
}

bool PacketReader::ReadFixedString(std::string& out, size_t size) {
    const uint8_t* p;
    if (!Take(size, p)) return false;
    const void* nul = size ? std::memchr(p, 0, size) : nullptr;
    const size_t count = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : size;
    out.assign(reinterpret_cast<const char*>(p), count);
    return true;
}

bool PacketReader::Skip(size_t count) {
    const uint8_t* p;
    return Take(count, p);
}
