/*
 * Writes the header words and the password, taking the length field and the bytes from the same
 * checked copy.
 */
#include "core/records/EnterTableRequest.h"

#include "core/PacketBuffer.h"

std::vector<unsigned char> EnterTableRequest::Encode() const {
    // The longest password sent is 65534 bytes; from 65535 on, an empty one takes its place.
    const std::string sent = password.size() < 0xFFFF ? password : std::string();
    PacketBuffer body(8 + sent.size() + 1);
    body.AppendU16(1);
    body.AppendU16(tableId);
    body.AppendU16(chair);
    body.AppendU16(static_cast<uint16_t>(sent.size()));
    body.Append(sent.data(), sent.size());
    body.AppendU8(0);
    return std::vector<unsigned char>(body.GetData(), body.GetData() + body.GetSize());
}
