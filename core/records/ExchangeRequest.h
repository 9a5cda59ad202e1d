#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The body of the real-goods exchange request: the item, two values of the item's exchange effect
// that only the server interprets, and the phone and identity-card numbers the player typed.
struct ExchangeRequest {
    static const size_t kWireSize = 56;
    static const size_t kTextSize = 24;  // each text field, its NUL included

    int32_t itemId = 0;
    uint16_t param1 = 0;
    uint16_t param2 = 0;
    char phone[kTextSize] = {};
    char identity[kTextSize] = {};

    // A text that would not fit with its NUL (over 23 bytes) is stored empty, so the receiver never
    // gets a cut number that looks whole.
    void SetPhone(const std::string& text) { CopyText(phone, text); }
    void SetIdentity(const std::string& text) { CopyText(identity, text); }

    // The 56-byte little-endian wire form; each text padded with NULs to its 24 bytes.
    std::vector<unsigned char> Encode() const;

private:
    static void CopyText(char (&field)[kTextSize], const std::string& text);
};
