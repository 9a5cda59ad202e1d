// Main 4: players sitting down, leaving, readiness, kicks, voice and chat notices.
// Only seating (4/120) and readiness (4/100) are served so far, enough to play a game.
#include "core/CGlobalData.h"
#include "core/PacketReader.h"
#include "table/game/CZorVanGame.h"
#include "table/records/SeatInfo.h"
#include "table/seat/CZorVanPlayer.h"

namespace {
constexpr uint16_t kSubPlayerReady = 100;
constexpr uint16_t kSubPlayerSit = 120;
constexpr uint16_t kReadySize = 8;
}  // namespace

void CZorVanGame::OnTableMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != tablemsg::kMainTable || !body) return;
    if (subCmd == kSubPlayerSit) {
        SeatInfo info;
        uint16_t tableId = 0;
        if (!ParseSeatInfo(body, length, &info, &tableId) || info.Chair >= kSeatCount) return;
        CGlobalData* global = CGlobalData::GetInstance();
        if (!global->GetUser()) return;
        if (static_cast<int32_t>(info.UserId) == global->GetUserId()) {
            m_myTableId = tableId;
            SeatPlayer(info, 0);
            m_seated = 1;
            return;
        }
        CZorVanPlayer* mine = GetMyPlayer();
        const uint16_t seat = mine ? LocalSeatOfChair(info.Chair, mine->GetChair()) : 0;
        if (seat != 0) SeatPlayer(info, seat);
    } else if (subCmd == kSubPlayerReady) {
        if (length != kReadySize) return;
        PacketReader reader(body, length);
        uint16_t tableId = 0, chair = 0;
        uint32_t userId = 0;
        reader.ReadU16(tableId);
        reader.ReadU16(chair);
        reader.ReadU32(userId);
        if (tableId != m_myTableId) return;
        for (CZorVanPlayer* player : m_pPlayers) {
            if (player && player->GetUserId() == userId) {
                if (player->GetChair() == chair) player->SetReady(true);
                return;
            }
        }
    }
}
