#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <utility>
#include <string>

#include "localserver/game/Table.h"
#include "localserver/protocol/Bodies.h"
#include "localserver/protocol/Messages.h"

namespace localserver {

namespace msg {
// The table's chat (main 4). Client to server:
constexpr Id kVoicePieceUp{4, 13};   // one piece of the sender's voice file
constexpr Id kVoiceRequest{4, 14};   // u32 speaker, u32 file number: send me that file
constexpr Id kChatPhraseUp{4, 21};   // i32 phrase or face id
// Server to client:
constexpr Id kVoicePieceDown{4, 150};  // one piece of an asked-for file, to the asker only
constexpr Id kVoiceNotice{4, 180};     // u32 sender, u32 file number, u16 length in ms
constexpr Id kChatPhrase{4, 210};      // u16 chair, 2 bytes 0, i32 phrase id
} // namespace msg

// The chat of one table: faces and phrases go to every seat as 4/210; a voice file comes in pieces
// (4/13, in order), is kept, and is announced to every seat (4/180, the sender's own seat too);
// whoever asks for it (4/14) gets it back piece by piece (4/150). The bots show a face now and then.
// Loop thread only.
class TableChat {
public:
    static constexpr size_t kPieceBytes = 1024;
    static constexpr uint32_t kMaxFileBytes = 64 * 1024;  // ten seconds of voice take under 20 KiB
    static constexpr size_t kNotesKept = 32;
    static constexpr int32_t kFirstFace = 101;
    static constexpr int32_t kLastFace = 108;

    // `botFaceMs` 0: the bots stay silent.
    TableChat(const Table& table, TableHost& host, uint32_t seed, int botFaceMs);
    ~TableChat();
    TableChat(const TableChat&) = delete;
    TableChat& operator=(const TableChat&) = delete;

    static bool Handles(uint16_t mainCmd, uint16_t subCmd);
    void OnMessage(int chair, uint16_t mainCmd, uint16_t subCmd, const Bytes& body);

    // A chair's player is gone: a voice file half sent from it is dropped.
    void ChairLeft(int chair);

private:
    struct Note {
        uint32_t userId = 0;
        uint32_t fileSn = 0;
        uint32_t total = 0;
        uint16_t lengthMs = 0;
        uint16_t pieceCount = 0;
        uint16_t received = 0;  // pieces taken so far, in order
        Bytes bytes;
    };

    void ToTable(const msg::Id& id, const Bytes& body);
    void Phrase(int chair, int32_t phrase);
    void VoicePiece(int chair, const Bytes& body);
    void VoiceRequest(int chair, const Bytes& body);
    void ScheduleBotFace();

    const Table& m_table;
    TableHost& m_host;
    std::mt19937 m_rng;
    int m_botFaceMs;
    uint64_t m_botTimer = 0;
    std::array<Note, 3> m_incoming;  // per chair; received 0: none under way
    std::deque<Note> m_notes;         // whole files, oldest first
    std::set<std::pair<uint32_t, uint32_t>> m_announced;  // (user, file number) of every 4/180 sent
};

} // namespace localserver
