#pragma once
#include <cstdint>

// The per-connection packet cipher. Reference counted; the connection owns one reference.
class IEncrypt {
public:
    virtual int AddRef() = 0;
    // At 0 the object destroys itself.
    virtual int Release() = 0;
    // `buffer` holds MainCmd at 4, SubCmd at 6 and the body at 8; `length` = body + 8. Needs room
    // for length + 4 + 3 bytes. Completes the header, enciphers in place (the first packet gains the
    // key word) and returns the number of bytes to send.
    virtual uint16_t Encrypt(uint8_t* buffer, uint16_t length) = 0;
    // Deciphers one received packet of Size `length` in place (room for 3 bytes after it);
    // returns `length`.
    virtual uint16_t Decrypt(uint8_t* buffer, uint16_t length) = 0;
    virtual void Reserved4() = 0;
    virtual void Destroy() = 0;

protected:
    virtual ~IEncrypt() = default;
};
