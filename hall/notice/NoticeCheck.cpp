#include "hall/notice/NoticeCheck.h"

#include "data/DataFile.h"
#include "hall/lobby/CCGameHallView.h"
#include "hall/notice/NoticeFile.h"

void CheckLoginNotice(CCGameHallView& hall) {
    NoticeFile notice;
    if (!NoticeFile::Load(DataFilePath(NoticeFile::kFileName), notice)) return;
    notice.RecordVersion();
    // The notice opens whether or not its version is new.
    hall.ShowNotice();
}
