/*
 * Decodes two bodies in two ways. The sign-in body has one list of fixed-size rewards, so its
 * length is checked against the count before the list is allocated. The mission body holds three
 * lists one after the other, so it is read through and then judged by whether the reader stands at
 * its end.
 */
#include "core/records/MissionRecords.h"

#include <utility>

#include "core/PacketReader.h"
#include "core/records/WireLists.h"

namespace {
const size_t kEmptyOfferedPlace = 2;
const size_t kSignInHead = 4;
} // namespace

int SignInResult::Read(const unsigned char* data, size_t length, SignInResult& out) {
    PacketReader in(data, length);
    SignInResult result;
    uint16_t count = 0;
    in.ReadU16(result.day);
    if (!in.ReadU16(count) || length != kSignInHead + size_t{count} * RewardEntry::kWireSize) return 0;
    result.rewards.resize(count);
    for (size_t i = 0; i < count; ++i) {
        RewardEntry::Read(data + kSignInHead + i * RewardEntry::kWireSize, RewardEntry::kWireSize,
                          result.rewards[i]);
    }
    out = std::move(result);
    return 1;
}

int MissionListUpdate::Read(const unsigned char* data, size_t length, MissionListUpdate& out) {
    PacketReader in(data, length);
    MissionListUpdate update;
    // The calls follow the wire order, and the last argument is the filler skipped after a count
    // of 0: three empty lists take (2 + 2) + (2 + 8) + 2 = 16 bytes.
    wirelist::ReadMissionIdList(in, update.offered, kEmptyOfferedPlace);
    wirelist::ReadQuadList(in, update.quads, wirelist::kQuadSize);
    wirelist::ReadMissionList(in, update.missions, 0);
    if (!in.AtEnd()) return 0;
    out = std::move(update);
    return 1;
}
