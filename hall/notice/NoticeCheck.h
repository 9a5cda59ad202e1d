#pragma once

class CCGameHallView;

// The hall's notice check: reads "notice.xml" (the writable folder's copy that the resource update
// brings, else the bundle's), records a new "ver" under "loginNoticeVer" and opens the notice; a
// file that can't be read or is malformed opens nothing (logged).
void CheckLoginNotice(CCGameHallView& hall);
