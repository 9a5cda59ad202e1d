#pragma once
#include <cstddef>

struct evp_md_ctx_st;

// The MD5 message digest (RFC 1321), fed in pieces.
class Md5 {
public:
    static const size_t kDigestSize = 16;

    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const void* data, size_t length);
    // Writes the 16-byte digest; the object then starts a fresh digest.
    void Final(unsigned char digest[kDigestSize]);

private:
    void Reset();

    evp_md_ctx_st* m_ctx;
};

// MD5 of the text's bytes up to its NUL as 32 upper-case hexadecimal digits and a NUL.
void Md5Hex(const char* text, char out[33]);
