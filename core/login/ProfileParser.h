#pragma once

struct UserProfile;
class IMissionManager;

// The two profile layouts of the login replies, read through the bounds-checked reader. A body
// shorter than its fixed part, a count that runs past the end, a text without its NUL or bytes
// left over after the last field refuse the body as a whole: the result is false and `out` is
// left exactly as it was. On success `out` is replaced by the parsed profile.
//
// Both layouts: a fixed head (user id i32, head id u16, InfoA u8, VIP level u8, InfoB, InfoC,
// level, InfoD i32, 8 x i32 game statistics), the nickname, five wealth i32, 4 unread bytes, the
// wealth text (read past; the profile keeps it empty), then the lists, each a count followed by its
// elements or, for a count of 0, by the place of one element that is skipped:
//   items      i32 n, n x (item id i32, count i32)             empty place 8; n < 0 reads nothing
//   offered    u16 n, n x mission id u16                        empty place 2
//   quads      u16 n, n x 4 u16                                 empty place 8
//   missions   u16 n, n x mission record                        empty place 20
// A mission record is id u16, word u16, value i32, status u16, u16 p, p x 8-byte progress items
// (an empty place of 8 when p is 0).
namespace login {

// 1/111, profile A. After the head: InfoE u16 at 56, sign-in day u16 at 58, 4 unread bytes, the
// nickname at 64, 4 unread bytes, the second text, the wealth, the lists, then the pairs (i32 n,
// n x (u16, u16), empty place 4; n < 0 reads nothing), ValueG i32 and ValueH i32. A mission enters
// the profile only when `missions` knows it and it has no condition, or its first condition's type
// is not 0, or that condition's second parameter is 1003; the others are read past. Without a
// mission table no mission enters.
bool ParseLoginProfile(const void* body, int length, IMissionManager* missions, UserProfile& out);

// 3/100, profile B. Bytes 56 to 59 are unread and the nickname begins at 60; the wealth follows the
// nickname directly (no second text); ValueG and ValueH follow the missions (no pairs); every
// mission enters. InfoE and the sign-in day are not in the body: `out`'s own values are kept.
bool ParseGameLoginProfile(const void* body, int length, UserProfile& out);

} // namespace login
