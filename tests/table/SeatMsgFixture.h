#pragma once
#include <string>
#include <vector>

#include "core/PacketBuffer.h"
#include "core/records/TableRecord.h"
#include "core/user/UserProfile.h"
#include "tests/table/TableFixture.h"
#include "ui/overlay/CTopTip.h"

namespace tabletest {

// The table with a signed-in user and builders of main-4 bodies. Handlers are called directly,
// as the pump would call them.
class SeatMsgTest : public TableTest {
protected:
    static constexpr int32_t kMe = 5001;

    void SignIn(int32_t id = kMe, const char* nickname = "me", uint8_t vip = 0, int32_t gold = 0,
                int32_t ingots = 0, int32_t level = 10) {
        UserProfile profile;
        profile.userId = id;
        profile.nickname = nickname;
        profile.vipLevel = vip;
        profile.level = level;
        profile.wealth.gold = gold;
        profile.wealth.yuanbao = ingots;
        global->SetUserProfile(profile);
    }
    void MemberRoom(bool member, uint16_t serverId = 1) {
        ServerRecord room;
        room.id = serverId;
        room.type = member ? CGlobalData::kMemberTableRoomType : 1;
        room.minGold = 2000;
        global->SetServer(room);
    }

    // 4/120 as the server lays it out; the nickname runs to the end of the body with its NUL.
    static std::vector<uint8_t> SitBody(uint16_t table, uint16_t chair, uint32_t user, const std::string& nick,
                                        uint8_t status = 0, uint8_t vip = 0, int32_t gold = 1000,
                                        bool terminate = true) {
        PacketBuffer b;
        b.AppendU16(table);
        b.AppendU16(chair);
        b.AppendU32(user);
        b.AppendU16(static_cast<uint16_t>(chair + 1));  // head
        b.AppendU8(status);
        for (int i = 0; i < 3; ++i) b.AppendU8(0);
        b.AppendU8(0);    // extra
        b.AppendU8(vip);
        b.AppendI32(0);   // InfoC
        b.AppendI32(3);   // Level
        b.AppendI32(0);   // InfoD
        b.AppendI32(gold);
        for (int i = 0; i < 8; ++i) b.AppendI32(i);
        b.AppendI32(0);   // not used
        std::vector<uint8_t> body(b.GetData(), b.GetData() + b.GetSize());
        body.insert(body.end(), nick.begin(), nick.end());
        if (terminate) body.push_back(0);
        return body;
    }
    static std::vector<uint8_t> Words(std::initializer_list<std::pair<int, uint32_t>> fields) {
        PacketBuffer b;
        for (const auto& f : fields) {
            if (f.first == 2) b.AppendU16(static_cast<uint16_t>(f.second));
            else if (f.first == 1) b.AppendU8(static_cast<uint8_t>(f.second));
            else b.AppendU32(f.second);
        }
        return std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSize());
    }
    static std::vector<uint8_t> TableUserBody(uint16_t table, uint16_t chair, uint32_t user) {
        return Words({{2, table}, {2, chair}, {4, user}});
    }
    void Msg(uint16_t sub, const std::vector<uint8_t>& body) {
        game->OnTableMsg(4, sub, body.data(), static_cast<uint16_t>(body.size()));
    }
    // Seats me at chair `myChair` of table 7, then the others at the other chairs.
    void SeatAll(uint16_t myChair, uint8_t myVip = 0) {
        Msg(120, SitBody(7, myChair, kMe, "me", 0, myVip));
        for (uint16_t c = 0; c < 3; ++c) {
            if (c != myChair) Msg(120, SitBody(7, c, 100 + c, "p" + std::to_string(c)));
        }
    }

    // The texts of the toasts on the game layer, oldest first.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (CTopTip* tip : h.findAllByType<CTopTip>(game)) out.push_back(tip->GetLabel()->getString());
        return out;
    }
};

} // namespace tabletest
