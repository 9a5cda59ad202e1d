#pragma once
#include <cstddef>
#include <cstdint>

// The byte buffer a message body is built in. Writes append at the write position, integers
// little-endian and unaligned. A buffer that owns its memory grows when a write does not fit; one
// over the caller's memory never grows, and a write that does not fit there is refused whole.
class PacketBuffer {
public:
    // Owned memory of `capacity` bytes (made on the first write when 0).
    explicit PacketBuffer(size_t capacity = 64);
    // The caller's memory; never grown, never freed here.
    PacketBuffer(void* memory, size_t capacity);
    ~PacketBuffer();
    PacketBuffer(const PacketBuffer&) = delete;
    PacketBuffer& operator=(const PacketBuffer&) = delete;

    // The capacity after growing from `capacity` to hold `needed` bytes.
    static size_t GrownCapacity(size_t capacity, size_t needed);

    // Each returns false, writing nothing, when the bytes do not fit and the buffer cannot grow.
    bool Append(const void* bytes, size_t length);
    bool AppendU8(uint8_t value);
    bool AppendU16(uint16_t value);
    bool AppendU32(uint32_t value);
    bool AppendI32(int32_t value) { return AppendU32(static_cast<uint32_t>(value)); }
    // The text with its terminating NUL; a null text as one 0 byte.
    bool AppendString(const char* text);

    const uint8_t* GetData() const { return m_data; }
    size_t GetSize() const { return m_size; }
    int GetLength() const { return static_cast<int>(m_size); }
    size_t GetCapacity() const { return m_capacity; }
    bool OwnsMemory() const { return m_owned != 0; }
    // Back to empty; the memory stays.
    void Reset() { m_size = 0; }

private:
    bool Reserve(size_t needed);

    uint8_t* m_data;
    size_t m_size;
    size_t m_capacity;
    uint8_t m_owned;
};
