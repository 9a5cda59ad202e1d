// Every message body reader: the first byte picks the reader, the rest is the body. A reader must
// stay inside the body (ASan) and refuse or read it, never crash. The handlers' own readers get
// their targets here as they are written.
#include <cstring>
#include <vector>

#include "core/CGlobalData.h"
#include "core/login/ProfileParser.h"
#include "core/records/ChargeReward.h"
#include "core/records/RewardEntry.h"
#include "core/user/UserProfile.h"
#include "data/mission/IMissionManager.h"
#include "data/mission/MissionInfo.h"
#include "social/voice/VoiceRecords.h"
#include "table/records/RoundResult.h"
#include "table/records/SeatInfo.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Knows every even mission id, none of the odd ones.
class EvenMissions : public IMissionManager {
public:
    const MissionInfo* GetMission(int32_t id) override { return id % 2 == 0 ? &m_info : nullptr; }
    int GetMissionInfo(int32_t id, MissionInfo& out) override {
        if (id % 2 != 0) return 0;
        out = m_info;
        return 1;
    }

private:
    MissionInfo m_info;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t which = in.Byte();
    // The body on the heap, exactly its length, so that a read past it is an ASan report.
    const std::string rest = in.Rest();
    std::vector<uint8_t> body(rest.begin(), rest.end());
    const uint8_t* p = body.empty() ? nullptr : body.data();
    const size_t n = body.size();

    switch (which % 11) {
    case 0: {
        EvenMissions missions;
        UserProfile profile;
        login::ParseLoginProfile(p, static_cast<int>(n), which & 0x80 ? &missions : nullptr, profile);
        break;
    }
    case 1: {
        UserProfile profile;
        login::ParseGameLoginProfile(p, static_cast<int>(n), profile);
        break;
    }
    case 2: {
        RewardEntry entry;
        RewardEntry::Read(p, n, entry);
        break;
    }
    case 3: {
        ChargeReward reward;
        ChargeReward::Read(p, n, reward);
        break;
    }
    case 4: {
        SeatInfo info;
        uint16_t tableId = 0;
        ParseSeatInfo(p, n, &info, &tableId);
        break;
    }
    case 5: {
        SeatInfo infos[3];
        std::vector<uint8_t> shown = {1, 2, 3};
        RoundSeat seats[3];
        for (int i = 0; i < 3; ++i) {
            if (which & (0x10 << i)) seats[i].info = &infos[i];
            seats[i].lord = static_cast<uint8_t>(i == 1);
            seats[i].shownCards = &shown;
        }
        RoundResult result;
        BuildRoundResult(p, n, seats, which & 0x80 ? kNoBlackDigChair : static_cast<uint16_t>(which & 3), &result);
        break;
    }
    case 6: {
        VoicePieceDown piece;
        if (piece.Read(p, n) && piece.pieceLength > 0) {
            // The piece's bytes lie inside the body.
            volatile uint8_t last = piece.bytes[piece.pieceLength - 1];
            (void)last;
        }
        break;
    }
    case 7: {
        VoiceRequest request;
        request.Read(p, n);
        break;
    }
    case 8: {
        VoiceNotice notice;
        notice.Read(p, n);
        break;
    }
    case 9: {
        UserProfile profile;
        profile.UpdateMission(p, n);
        break;
    }
    case 10: {
        // The seat message: the global state's only body reader of its own.
        CGlobalData* global = CGlobalData::GetInstance();
        UserProfile profile;
        global->SetUserProfile(profile);
        global->SetUserSeat(3, 110, p, n);
        global->ClearUser();
        break;
    }
    }
    return 0;
}
