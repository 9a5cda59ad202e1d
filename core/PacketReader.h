#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The bounds-checked reader of a message body, the counterpart of PacketBuffer. Integers are
// little-endian and unaligned. Every read says whether it fitted; a read that does not fit takes
// nothing and marks the reader failed, and every read after a failure fails too, so a handler may
// read a whole record and check Ok() once. A text ends at its NUL inside the body; a text whose
// NUL is missing does not fit.
class PacketReader {
public:
    PacketReader(const void* body, size_t length);
    // A negative length reads as an empty body.
    PacketReader(const void* body, int length);

    bool ReadU8(uint8_t& out);
    bool ReadI8(int8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadI16(int16_t& out);
    bool ReadU32(uint32_t& out);
    bool ReadI32(int32_t& out);
    bool ReadU64(uint64_t& out);
    bool ReadI64(int64_t& out);
    bool ReadBytes(void* out, size_t count);
    // A NUL-terminated text; the NUL is taken and not stored.
    bool ReadString(std::string& out);
    // A fixed field of `size` bytes holding a text (NUL-padded, or filling the field); `out` gets the
    // text up to the first NUL and always ends with one. `outSize` must be at least 1.
    bool ReadFixedString(char* out, size_t outSize, size_t size);
    // The same field read into a std::string (the text up to the first NUL, or the whole field).
    bool ReadFixedString(std::string& out, size_t size);
    bool Skip(size_t count);

    bool Ok() const { return m_ok; }
    size_t Offset() const { return m_offset; }
    size_t Remaining() const { return m_ok ? m_length - m_offset : 0; }
    bool AtEnd() const { return m_ok && m_offset == m_length; }
    // The unread bytes (null when failed or empty).
    const uint8_t* Cursor() const { return m_ok && m_offset < m_length ? m_data + m_offset : nullptr; }

private:
    bool Take(size_t count, const uint8_t*& where);

    const uint8_t* m_data;
    size_t m_length;
    size_t m_offset = 0;
    bool m_ok = true;
};
