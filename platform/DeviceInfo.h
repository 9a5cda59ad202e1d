#pragma once
#include <string>

namespace platform {

// The system version text, as the phone's system reports it. Linux has no phone system version, so
// the stand-in answers "7.0" unless told otherwise; an empty text restores that default.
std::string GetSystemVersion();
void SetSystemVersion(const std::string& text);

// The advertising identifier as an upper-case UUID text. The stand-in makes a random one on first use
// and keeps it in the file "advertising_id" in the given folder (the writable folder), so that it
// stays the same across runs. Empty when it can't be read or kept.
std::string GetAdvertisingIdentifier(const std::string& folder);

} // namespace platform
