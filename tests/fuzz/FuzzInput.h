#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

// Small helpers shared by the fuzz targets.
namespace fuzz {

// Takes bytes from the front of the fuzzer's input.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    const uint8_t* data() const { return m_data; }
    uint8_t Byte() {
        if (m_size == 0) return 0;
        --m_size;
        return *m_data++;
    }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    // Up to n bytes (fewer at the end of the input).
    std::string Bytes(size_t n) {
        if (n > m_size) n = m_size;
        std::string out(reinterpret_cast<const char*>(m_data), n);
        m_data += n;
        m_size -= n;
        return out;
    }
    std::string Rest() { return Bytes(m_size); }

private:
    const uint8_t* m_data;
    size_t m_size;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fuzz
