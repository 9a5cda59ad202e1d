/*
 * Converts message colours, reads the loudspeaker count and sends the request that uses a
 * loudspeaker, taking the user and the ready flag from CGlobalData.
 */
#include "social/speaker/SpeakerCommon.h"

#include <cerrno>
#include <cstdlib>

#include "core/CGlobalData.h"
#include "core/records/UseItemRequest.h"
#include "core/user/IUser.h"

namespace speaker {

// 0xFFD700 gives red 255, green 215, blue 0.
cocos2d::ccColor3B ColourOf(int32_t rgb) {
    const uint32_t v = static_cast<uint32_t>(rgb);
    return cocos2d::ccc3(static_cast<cocos2d::GLubyte>((v >> 16) & 0xFF), static_cast<cocos2d::GLubyte>((v >> 8) & 0xFF),
                         static_cast<cocos2d::GLubyte>(v & 0xFF));
}

int32_t ParseLogColour(const std::string& text) {
    if (text.empty()) return 0xFFFFFF;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Text without digits, with trailing characters or beyond the long long range falls back to
    // white.
    if (errno != 0 || end == text.c_str() || *end != '\0') return 0xFFFFFF;
    // Keeps the low 32 bits, so "4294967295" and "-1" both become -1, which ColourOf turns into
    // white.
    return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF));
}

int32_t HeldCount() {
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    return user ? user->GetSpeakerCount() : 0;
}

// Does not look at HeldCount; the caller checks that first.
bool SendMessage(const std::string& text) {
    CGlobalData* global = CGlobalData::GetInstance();
    IUser* user = global->HasUser() ? global->GetUser() : nullptr;
    if (!user || !global->IsSpeakerReady()) return false;
    UseItemRequest request;
    request.itemId = kItemId;
    request.count = 1;
    request.targetUserId = static_cast<uint32_t>(user->GetUserId());
    request.text = text;
    const std::vector<unsigned char> body = request.Encode();
    global->SendMsg(kMainProp, kSubUseItem, body.data(), static_cast<int>(body.size()));
    // Cleared at once, so a second call is refused until the flag is set again.
    global->SetSpeakerReady(0);
    return true;
}

}  // namespace speaker
