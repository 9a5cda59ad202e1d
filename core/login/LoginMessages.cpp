/*
 * Writes the login request bodies field by field, in wire order, into the caller's buffer; each
 * chain stops at the first refused append, and the fields already written are not taken back here.
 */
#include "core/login/LoginMessages.h"

#include "core/PacketBuffer.h"

namespace login {

bool BuildAccountQuery(PacketBuffer& out, uint16_t channelId, uint16_t loginWord, const char* account,
                       const char* password) {
    return out.AppendU16(channelId) && out.AppendU16(loginWord) && out.AppendU8(kAccountMarker) &&
           out.AppendString(account) && out.AppendString("") && out.AppendString(password);
}

bool BuildLoginRequest(PacketBuffer& out, uint16_t channelId, uint16_t loginWord, int32_t userId,
                       const char* password) {
    return out.AppendU16(channelId) && out.AppendU16(loginWord) && out.AppendI32(kGameId) &&
           out.AppendI32(kClientVersion) && out.AppendI32(userId) && out.AppendString(password);
}

} // namespace login
