/*
 * Runs the voice message life cycle on top of the platform hooks. Recording goes through
 * StartRecord and StopRecord, which share one stored user and file number, so one recording runs
 * at a time. A received voice needs AddPendingDownload first. OnVoicePiece then feeds the pieces
 * to that entry, and once the file is whole writes it, lists it, plays it and drops the entry.
 * Recordings and finished downloads are listed in an XML index, which is how ClearCache later
 * knows what to delete.
 */
#include "social/voice/CAudioRecorder.h"

#include <cstdio>
#include <cstdlib>

#include <tinyxml.h>

#include "data/DataFile.h"
#include "data/xml/XmlFile.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/base/CCLog.h"
#include "engine/files/CCFileUtils.h"

namespace {

const char kTableIndex[] = "audioCache.xml";
const char kContestIndex[] = "audioMatchCache.xml";

// Leading-integer conversion; an absent or non-numeric attribute reads as 0.
long LongAttr(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

} // namespace

std::string CAudioRecorder::CacheIndexPath(int contest) {
    return WritableFilePath(contest ? kContestIndex : kTableIndex);
}

// The index goes last because it is the sole list of the files to delete. A pair listed twice is
// simply deleted twice, and an attribute that is absent is passed on as 0.
void CAudioRecorder::ClearCache(int contest) {
    const std::string path = CacheIndexPath(contest);
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc, false)) return;
    // LoadXmlFile refuses a document without a root.
    xmlfile::ForEachChild(*doc.RootElement(), "audio", [this](const TiXmlElement& e) {
        DeleteVoiceFiles(LongAttr(e, "UserId"), LongAttr(e, "FileSn"));
    });
    std::remove(path.c_str());
}

// Pairs are not compared with those already listed, so adding one twice gives two entries.
void CAudioRecorder::AddCacheIndexEntry(long userId, long fileSn, int contest) {
    const std::string path = CacheIndexPath(contest);
    TiXmlDocument doc;
    if (!LoadXmlFile(path, doc, false) || !doc.RootElement()) {
        // Assigning a fresh document drops whatever a failed load left behind, so the new root is
        // the first element and RootElement below can't be null.
        doc = TiXmlDocument();
        doc.LinkEndChild(new TiXmlElement("root"));
    }
    TiXmlElement* entry = new TiXmlElement("audio");
    entry->SetAttribute("UserId", std::to_string(userId).c_str());
    entry->SetAttribute("FileSn", std::to_string(fileSn).c_str());
    // The document owns linked nodes and frees them with itself, so neither the entry nor the root
    // is deleted here.
    doc.RootElement()->LinkEndChild(entry);
    xmlfile::SaveDocument(doc, path);
}

// Seconds and microseconds joined into milliseconds: 5 s and 250000 us give 5250.0. Used for
// measuring download progress.
double CAudioRecorder::NowMs() {
    cocos2d::cc_timeval now{0, 0};
    cocos2d::CCTime::gettimeofdayCocos2d(&now, nullptr);
    return double(now.tv_sec) * 1000.0 + double(now.tv_usec) / 1000.0;
}

long CAudioRecorder::NewFileSn() {
    cocos2d::cc_timeval now{0, 0};
    cocos2d::CCTime::gettimeofdayCocos2d(&now, nullptr);
    return now.tv_sec;
}

int CAudioRecorder::StartRecord(long userId, long fileSn) {
    // Checked before the ids are stored, so a refused second start can't rename the recording
    // under way.
    if (m_recording) return 0;
    // Stored before PlatformStartRecord, which takes no arguments and builds its file path from
    // these two members.
    m_userId = static_cast<int32_t>(userId);
    m_fileSn = static_cast<int32_t>(fileSn);
    cocos2d::CCTime::gettimeofdayCocos2d(&m_startTime, nullptr);
    if (PlatformStartRecord() != 1) return 0;
    m_recording = true;
    // Music is paused only after the platform has started, so a refused start leaves it playing.
    CocosDenshion::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    return 1;
}

int CAudioRecorder::StopRecord(VoiceRecordResult& result) {
    if (!m_recording) return 0;
    // Listed before the outcome is known: a recording that is too short or fails to convert may
    // still leave files, and ClearCache finds them through this entry.
    AddCacheIndexEntry(m_userId, m_fileSn, kTableVoices);
    // Cleared, and the music resumed, ahead of the returns below, so a failed stop doesn't block
    // the next recording.
    m_recording = false;
    CocosDenshion::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    if (PlatformStopRecord() != 1) return 0;
    cocos2d::cc_timeval now{0, 0};
    cocos2d::CCTime::gettimeofdayCocos2d(&now, nullptr);
    const double elapsed = cocos2d::CCTime::timersubCocos2d(&m_startTime, &now);
    // A shorter recording leaves the result untouched. At 999.9 ms this gives 0; 2500.7 ms passes
    // and is reported as 2500.
    if (elapsed < 1000) return 0;
    result.userId = static_cast<uint32_t>(m_userId);
    result.fileSn = static_cast<uint32_t>(m_fileSn);
    result.lengthMs = static_cast<uint32_t>(elapsed);
    return 1;
}

int CAudioRecorder::PlayVoice(long userId, long fileSn) {
    CocosDenshion::SimpleAudioEngine* audio = CocosDenshion::SimpleAudioEngine::sharedEngine();
    // One voice at a time: a voice still sounding is cut off, as is any other sound effect.
    audio->stopAllEffects();
    const std::string path = GetCafPath(userId, fileSn);
    cocos2d::CCLog("voice: playing %s", path.c_str());
    audio->playEffect(path.c_str(), false);
    return 1;
}

VoiceBytes CAudioRecorder::ReadWholeFile(const std::string& path) {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    // The alert setting is put back as found: the voice reads must not silence it for the rest of
    // the program.
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    unsigned long size = 0;
    unsigned char* data = files->getFileData(path.c_str(), "rb", &size);
    files->setPopupNotify(notify);
    VoiceBytes bytes;
    // A null buffer leaves the vector empty, so callers can't tell a missing file from an empty
    // one. The engine hands over an array the caller must free, and delete[] accepts null.
    if (data) bytes.assign(data, data + size);
    delete[] data;
    return bytes;
}

// True only if every byte was written and the close succeeded. An existing file is truncated, and
// empty input leaves an empty file.
bool CAudioRecorder::WriteWholeFile(const std::string& path, const VoiceBytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close stands first in the condition so that it runs even after a short write; buffered
    // data may also fail only at this point.
    return std::fclose(file) == 0 && ok;
}

std::string CAudioRecorder::AmrPathOf(long userId, long fileSn) {
    // The two files differ only in their extension.
    std::string path = GetCafPath(userId, fileSn);
    // Relies on GetCafPath ending in a three-letter extension: "7_100.caf" loses "caf" and becomes
    // "7_100.amr".
    return path.substr(0, path.size() - 3) + "amr";
}

int CAudioRecorder::HasVoiceFile(long userId, long fileSn) {
    // Reads the whole file just to test it, so this costs as much as loading the voice.
    return ReadWholeFile(GetCafPath(userId, fileSn)).empty() ? 0 : 1;
}

int CAudioRecorder::ReadAmrFile(long userId, long fileSn, VoiceData& data) {
    VoiceBytes bytes = ReadWholeFile(AmrPathOf(userId, fileSn));
    if (bytes.empty()) return 0;
    // Taken before the move, which leaves the local vector without its bytes.
    data.size = static_cast<uint32_t>(bytes.size());
    data.bytes = std::move(bytes);
    return 1;
}

// Ids are narrowed to 32 bits as AddPendingDownload stored them, so both sides compare alike. The
// pointer stays valid while the list grows, but not after the entry is erased or expired.
VoiceDownload* CAudioRecorder::FindDownload(long userId, long fileSn) {
    for (const auto& d : m_downloads)
        if (d->userId == static_cast<int32_t>(userId) && d->fileSn == static_cast<int32_t>(fileSn)) return d.get();
    return nullptr;
}

void CAudioRecorder::ExpireDownloads() {
    const double now = NowMs();
    for (auto it = m_downloads.begin(); it != m_downloads.end();) {
        // The limit itself counts as expired: with progress last made at 1000 ms, the entry
        // survives at 30999 and goes at 31000. erase returns the next entry, so the iterator
        // advances only in the other branch.
        if (now - (*it)->lastProgressMs >= kDownloadTimeoutMs)
            it = m_downloads.erase(it);
        else
            ++it;
    }
}

int CAudioRecorder::IsDownloadPending(long userId, long fileSn) {
    // Expiring first makes a stalled download read as not pending, which allows a new request.
    ExpireDownloads();
    return FindDownload(userId, fileSn) ? 1 : 0;
}

void CAudioRecorder::AddPendingDownload(long userId, long fileSn) {
    ExpireDownloads();
    // A repeated call does not renew the waiting time of the entry already there.
    if (FindDownload(userId, fileSn)) return;
    auto download = std::make_unique<VoiceDownload>();
    download->userId = static_cast<int32_t>(userId);
    download->fileSn = static_cast<int32_t>(fileSn);
    download->lastProgressMs = NowMs();
    m_downloads.push_back(std::move(download));
}

void CAudioRecorder::RemovePendingDownload(long userId, long fileSn) {
    for (auto it = m_downloads.begin(); it != m_downloads.end(); ++it) {
        if ((*it)->userId == static_cast<int32_t>(userId) && (*it)->fileSn == static_cast<int32_t>(fileSn)) {
            m_downloads.erase(it);
            return;
        }
    }
}

int CAudioRecorder::OnVoicePiece(long userId, long fileSn, uint32_t total, uint16_t pieceCount, uint16_t pieceIndex,
                                 uint16_t pieceLength, const uint8_t* bytes, int contest) {
    ExpireDownloads();
    VoiceDownload* download = FindDownload(userId, fileSn);
    if (!download) return 0;
    // Set before Offer, which checks the index against pieceCount. The latest piece's figures
    // count even if that piece is then dropped.
    download->total = total;
    download->pieceCount = pieceCount;
    // Only an accepted piece renews the timeout; repeats and out-of-order pieces don't keep a
    // stalled download alive.
    if (download->Offer(pieceIndex, pieceLength, bytes)) download->lastProgressMs = NowMs();
    if (download->IsWhole()) {
        // If the write fails, done stays false and the entry stays pending with its pieces, so a
        // later piece can trigger another attempt until the timeout.
        download->done = WriteWholeFile(AmrPathOf(userId, fileSn), download->Join());
    }
    if (download->done) {
        AddCacheIndexEntry(userId, fileSn, contest);
        DecodeAndPlay(userId, fileSn);
        // Must come last: it frees the object that download points to.
        RemovePendingDownload(userId, fileSn);
    }
    return 1;
}
