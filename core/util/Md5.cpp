/*
 * Wraps one OpenSSL digest context that is ready for input again after the constructor and after
 * Final, since both end in Reset.
 */
#include "core/util/Md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

Md5::Md5() : m_ctx(EVP_MD_CTX_new()) { Reset(); }

Md5::~Md5() { EVP_MD_CTX_free(m_ctx); }

void Md5::Reset() {
    if (m_ctx) EVP_DigestInit_ex(m_ctx, EVP_md5(), nullptr);
}

void Md5::Update(const void* data, size_t length) {
    if (m_ctx && length) EVP_DigestUpdate(m_ctx, data, length);
}

void Md5::Final(unsigned char digest[kDigestSize]) {
    unsigned int size = 0;
    // Without a context, or when OpenSSL fails, the caller gets zeros rather than uninitialised
    // bytes.
    if (!m_ctx || EVP_DigestFinal_ex(m_ctx, digest, &size) != 1) memset(digest, 0, kDigestSize);
    Reset();
}

void Md5Hex(const char* text, char out[33]) {
    Md5 md5;
    if (text) md5.Update(text, strlen(text));
    unsigned char digest[Md5::kDigestSize];
    md5.Final(digest);
    // Each call's NUL is overwritten by the next pair of digits.
    for (size_t i = 0; i < Md5::kDigestSize; ++i) snprintf(out + i * 2, 3, "%02X", digest[i]);
    out[32] = '\0';
}
