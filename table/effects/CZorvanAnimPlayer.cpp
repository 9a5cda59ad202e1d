#include "table/effects/CZorvanAnimPlayer.h"

using namespace cocos2d;

CZorvanAnimPlayer* CZorvanAnimPlayer::create() {
    return CreateAutoreleased(new CZorvanAnimPlayer(), [](CZorvanAnimPlayer* l) { return l->init(); });
}

bool CZorvanAnimPlayer::PlayKick(const CCPoint& from, const CCPoint& to) {
    (void)from;
    (void)to;
    return false;
}

int CZorvanAnimPlayer::PlayGlamourItem(int32_t itemId, const CCPoint& from, const CCPoint& to) {
    (void)itemId;
    (void)from;
    (void)to;
    return 0;
}
