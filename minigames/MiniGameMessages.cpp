/*
 * Packs requests into fixed-size bodies and unpacks results. The readers check the exact length,
 * read into locals and assign the fields once every read has succeeded, so a false return leaves
 * the record unchanged.
 */
#include "minigames/MiniGameMessages.h"

#include "core/CGlobalData.h"
#include "core/PacketBuffer.h"
#include "core/PacketReader.h"

bool MiniGameRequest::Write(uint8_t out[minigame::kRequestLength]) const {
    if (!out) return false;
    PacketBuffer buffer(out, minigame::kRequestLength);
    // The order of this chain is the wire order; three 4-byte values fill the 12 bytes exactly.
    return buffer.AppendI32(gameCode) && buffer.AppendI32(kind) && buffer.AppendI32(stake);
}

int32_t MiniGameRequest::Send(uint16_t subCmd) const {
    uint8_t body[minigame::kRequestLength];
    // -1 means that nothing was sent.
    if (!Write(body)) return -1;
    return CGlobalData::GetInstance()->SendMsg(minigame::kMain, subCmd, body, static_cast<int>(sizeof body));
}

bool MiniGameResult::ReadGuess(const uint8_t* body, size_t length) {
    if (!body || length != minigame::kGuessResultLength) return false;
    PacketReader reader(body, length);
    uint32_t s = 0, a = 0;
    if (!reader.ReadU32(s) || !reader.ReadU32(a)) return false;
    status = s;
    amount = a;
    return true;
}

// Four fields take 16 of the 20 bytes; the last 4 are checked for length but not read.
bool MiniGameResult::ReadRoulette(const uint8_t* body, size_t length) {
    if (!body || length != minigame::kRouletteResultLength) return false;
    PacketReader reader(body, length);
    uint32_t code = 0, type = 0, n = 0, item = 0;
    if (!reader.ReadU32(code) || !reader.ReadU32(type) || !reader.ReadU32(n) || !reader.ReadU32(item)) return false;
    gameCode = code;
    prizeType = type;
    count = n;
    itemId = item;
    return true;
}
