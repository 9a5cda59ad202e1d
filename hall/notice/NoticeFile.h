#pragma once
#include <string>
#include <vector>

#include "hall/notice/NoticeSegment.h"

// "notice.xml", the operators' news text shown after login:
//   <notice ver="..."><default color="RRGGBB" bold="1" newline="1" align="0"/>
//     <content text="..." [color bold newline align]/> ...</notice>
// The root's name is free; only the first "default" counts; contents are read in document order.
struct NoticeFile {
    static constexpr const char* kFileName = "notice.xml";
    static constexpr const char* kVersionKey = "loginNoticeVer";  // user default: the last "ver" read

    bool hasVersion = false;
    std::string version;
    std::vector<NoticeLine> lines;

    // Reads and lays out the file into lines. False (logged) when it can't be read or is not
    // well-formed; `out` is then empty.
    static bool Load(const std::string& path, NoticeFile& out);

    // Stores "ver" under kVersionKey and flushes when there is one and it differs from the stored
    // text. Returns whether it stored.
    bool RecordVersion() const;
};
