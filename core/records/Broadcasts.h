#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The server's broadcasts of main command 0 as the hall and the table both read them, and the
// display lines made of them. Texts are kept as received (GBK); the line builders give UTF-8.
// Every Read gives 1 and fills `out` only when the body holds exactly its fields (each text ending
// at its NUL inside the body); otherwise 0 and `out` untouched.

// 0/100: the whole body is one text.
int ReadTopTip(const unsigned char* data, size_t length, std::string& out);

// 0/110: 8 unread bytes, nickname, 4 unread, text, 4 unread, i32 colour.
struct SpeakerMessage {
    std::string nickname;
    std::string text;
    int32_t colour = 0;

    static int Read(const unsigned char* data, size_t length, SpeakerMessage& out);
};
// "[nickname] text".
std::string BuildSpeakerLine(const SpeakerMessage& message);

// 0/111: 8 unread, i32 item, i32 count, 4 unread, i32 charm change, 4 unread, user's name, target's
// name.
struct ItemUsedMessage {
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t charmChange = 0;
    std::string userName;
    std::string targetName;

    static int Read(const unsigned char* data, size_t length, ItemUsedMessage& out);
};
// "user 对 target 使用了item xN,target魅力增加了C" with a UTF-8 item name; a change below 1 reads
// "魅力减少了" with the size of the change (0 stays "魅力减少了0").
std::string BuildItemUsedLine(const ItemUsedMessage& message, const std::string& itemName);

// 0/112: 4 unread, i32 membership kind, nickname.
struct VipEnterMessage {
    int32_t kind = 0;
    std::string nickname;

    static int Read(const unsigned char* data, size_t length, VipEnterMessage& out);
};
// The member's entrance line; 0 for a kind outside 1 to 4 (then `out` is untouched).
int BuildVipEnterLine(const VipEnterMessage& message, std::string& out);

// 0/113: i32 multiple, nickname.
struct HighMultipleMessage {
    int32_t multiple = 0;
    std::string nickname;

    static int Read(const unsigned char* data, size_t length, HighMultipleMessage& out);
};
std::string BuildHighMultipleText(const HighMultipleMessage& message);

// 0/114: 8 unread, nickname.
struct CleanSweepMessage {
    std::string nickname;

    static int Read(const unsigned char* data, size_t length, CleanSweepMessage& out);
};
std::string BuildCleanSweepText(const CleanSweepMessage& message);
