/*
 * Packs two numbers, a zero and two texts into a buffer sized for them in advance.
 */
#include "core/records/CreateTableRequest.h"

#include "core/PacketBuffer.h"

std::vector<unsigned char> CreateTableRequest::Encode() const {
    PacketBuffer body(12 + name.size() + 1 + password.size() + 1);
    body.AppendI32(baseScore);
    body.AppendI32(minCarry);
    body.AppendI32(0);
    // No length is sent for either text; the NUL after the name is what separates it from the
    // password.
    body.Append(name.data(), name.size());
    body.AppendU8(0);
    body.Append(password.data(), password.size());
    body.AppendU8(0);
    return std::vector<unsigned char>(body.GetData(), body.GetData() + body.GetSize());
}
