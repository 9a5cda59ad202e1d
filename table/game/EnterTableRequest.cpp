/*
 * Writes a seat request field by field in wire order; the password length it sends does not count
 * the closing NUL.
 */
#include "table/game/EnterTableRequest.h"

#include "core/PacketBuffer.h"

std::vector<uint8_t> EnterTableRequest::Encode() const {
    PacketBuffer body;
    body.AppendU16(1);
    body.AppendU16(table);
    body.AppendU16(chair);
    body.AppendU16(static_cast<uint16_t>(password.size()));
    body.AppendString(password.c_str());
    return std::vector<uint8_t>(body.GetData(), body.GetData() + body.GetSize());
}
