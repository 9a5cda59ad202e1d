#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CCTime.h"
#include "social/voice/IAudioRecorder.h"
#include "social/voice/VoiceDownload.h"

// The platform-independent part of the recorder: the recording state, the downloads in progress
// and the cache indexes. The platform part records, converts, plays and removes the files.
class CAudioRecorder : public IAudioRecorder {
public:
    int StartRecord(long userId, long fileSn) override;
    int StopRecord(VoiceRecordResult& result) override;
    int PlayVoice(long userId, long fileSn) override;
    void ClearCache(int contest) override;
    int HasVoiceFile(long userId, long fileSn) override;
    int IsDownloadPending(long userId, long fileSn) override;
    int ReadAmrFile(long userId, long fileSn, VoiceData& data) override;
    void AddPendingDownload(long userId, long fileSn) override;
    int OnVoicePiece(long userId, long fileSn, uint32_t total, uint16_t pieceCount, uint16_t pieceIndex,
                     uint16_t pieceLength, const uint8_t* bytes, int contest) override;
    long NewFileSn() override;

    virtual std::string GetCafPath(long userId, long fileSn) = 0;
    // 1 when the platform recorder started on the .caf path of the stored pair.
    virtual int PlatformStartRecord() = 0;
    // 1 when a non-empty .caf file was found and converted into the .amr file.
    virtual int PlatformStopRecord() = 0;
    // Decodes the .amr file into the .caf name and plays it.
    virtual void DecodeAndPlay(long userId, long fileSn) = 0;
    // Removes the .caf and the .amr file of the pair; failures are ignored.
    virtual void DeleteVoiceFiles(long userId, long fileSn) = 0;

    // Appends an entry to the chosen index, starting a new one when it can't be loaded.
    void AddCacheIndexEntry(long userId, long fileSn, int contest);
    void RemovePendingDownload(long userId, long fileSn);

    // The index file of a contest flag, in the writable folder.
    static std::string CacheIndexPath(int contest);

    bool IsRecording() const { return m_recording; }

protected:
    // Reads a whole file through the engine with its missing-file alert held back; a missing file
    // reads as empty.
    static VoiceBytes ReadWholeFile(const std::string& path);
    static bool WriteWholeFile(const std::string& path, const VoiceBytes& bytes);
    std::string AmrPathOf(long userId, long fileSn);

    int32_t m_userId = 0;
    int32_t m_fileSn = 0;

private:
    VoiceDownload* FindDownload(long userId, long fileSn);
    // Gives up downloads that made no progress for too long.
    void ExpireDownloads();
    static double NowMs();

    bool m_recording = false;
    cocos2d::cc_timeval m_startTime{0, 0};
    std::vector<std::unique_ptr<VoiceDownload>> m_downloads;
};
