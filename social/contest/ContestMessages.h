#pragma once
#include <cstdint>

// Main 81, the voice contest (hall only), and the gifts a vote spends.
namespace contestmsg {

constexpr uint16_t kMain = 81;
// Sent.
constexpr uint16_t kSubVoicePiece = 2;     // VoicePieceUp, one per 1024-byte piece
constexpr uint16_t kSubListRequest = 3;    // empty
constexpr uint16_t kSubVoteCountRequest = 4;  // i32 n, n x i32 user id
constexpr uint16_t kSubVote = 5;           // i32 target, i32 vote kind
constexpr uint16_t kSubVoiceRequest = 6;   // VoiceRequest
// Received.
constexpr uint16_t kSubLists = 120;
constexpr uint16_t kSubVoteCounts = 130;
constexpr uint16_t kSubVoicePieceDown = 150;

// The gifts: item the voter must hold and the vote kind it sends.
constexpr int32_t kFlowerItem = 1;
constexpr int32_t kBeerItem = 29;
constexpr int32_t kKissItem = 3;
constexpr int32_t kFlowerKind = 0;
constexpr int32_t kBeerKind = 3;
constexpr int32_t kKissKind = 4;

constexpr int32_t kSpeakerItem = 11;  // the loudspeaker a canvass spends

// The contest's pages by the state of 81/100.
constexpr int kPageUpdate = 0;
constexpr int kPageWaiting = 1;
constexpr int kPageEvent = 2;
constexpr int kPageRanking = 3;

} // namespace contestmsg
