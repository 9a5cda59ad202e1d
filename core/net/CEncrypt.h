#pragma once
#include <atomic>
#include <cstdint>

#include "core/net/IEncrypt.h"

// The program's packet cipher: a byte substitution with a running addend, then a word stream
// whose next state is derived from the previous ciphertext word. Both directions are one
// continuous stream per connection.
class CEncrypt : public IEncrypt {
public:
    // A fresh cipher: counters and addends 0, both stream states the placeholder.
    static IEncrypt* Create();

    int AddRef() override;
    int Release() override;
    uint16_t Encrypt(uint8_t* buffer, uint16_t length) override;
    uint16_t Decrypt(uint8_t* buffer, uint16_t length) override;
    void Reserved4() override {}
    void Destroy() override;

private:
    CEncrypt();
    ~CEncrypt() override = default;

    std::atomic<int32_t> m_refCount;
    uint32_t m_packetsEnciphered;
    uint32_t m_sendState;
    // Written by the first Encrypt (send lock) and by Decrypt (receive lock).
    std::atomic<uint32_t> m_recvState;
    uint8_t m_sendAddend;
    uint8_t m_recvAddend;
};
