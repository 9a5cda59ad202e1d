// Main 81: the voice contest (81/100, 110, 120, 130, 140, 141, 150), taken only in the hall. No
// overlay is removed first; the handlers are added here.
#include "app/login/CCLoginLayer.h"
#include "app/login/HallMessageIds.h"

void CCLoginLayer::OnContestMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length) {
    if (mainCmd != hallmsg::kMainContest) return;
    switch (subCmd) {
    case hallmsg::kSubContestPage: OnContestPage(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubContestSignedUp: OnContestSignedUp(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubContestLists:
    case hallmsg::kSubContestVotes:
    case hallmsg::kSubVoicePiece: OnContestListMsg(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubVoteAccepted: OnVoteAccepted(mainCmd, subCmd, body, length); break;
    case hallmsg::kSubVoteRefused: OnVoteRefused(mainCmd, subCmd, body, length); break;
    default: break;
    }
}
