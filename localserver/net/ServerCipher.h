#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace localserver {

// The game server's half of the packet cipher, written apart from the client's so that the two
// check each other; only the constants are shared.
class ServerCipher {
public:
    struct Plain {
        bool keyWord = false;
        uint32_t keyValue = 0;
        uint16_t size = 0;  // as on the wire
        uint8_t check = 0;
        uint8_t kind = 0;
        bool checkOk = false;  // Check + sum of the plain bytes from offset 4 == 0 (mod 256)
        uint16_t mainCmd = 0;
        uint16_t subCmd = 0;
        std::vector<uint8_t> body;
    };

    ServerCipher();

    // One whole client packet as received. `expectKeyWord`: the connection's first packet.
    // False when the packet is too short to hold what it must.
    bool DecipherFromClient(const std::vector<uint8_t>& packet, bool expectKeyWord, Plain& out);
    // A packet as the server writes it: Size, Check, Kind 3, enciphered command words and body.
    std::vector<uint8_t> EncipherToClient(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body);

private:
    uint32_t m_fromClientState;
    uint32_t m_toClientState;
    uint8_t m_fromClientAddend = 0;
    uint8_t m_toClientAddend = 0;
};

} // namespace localserver
