#pragma once
#include <cstdint>
#include <vector>

// What a stopped recording gives.
struct VoiceRecordResult {
    uint32_t userId = 0;
    uint32_t fileSn = 0;
    uint32_t lengthMs = 0;
};

// A voice file read whole.
struct VoiceData {
    uint32_t size = 0;
    std::vector<uint8_t> bytes;
};

// The voice recorder service: records, receives, stores and plays voice messages, and keeps the
// indexes of the voice files that may be deleted. Main thread only. Results are 1 or 0.
//
// A recording: NewFileSn, StartRecord, later StopRecord, then ReadAmrFile and the pieces sent.
// Fetching one: HasVoiceFile (then PlayVoice), else unless IsDownloadPending, AddPendingDownload and
// a request; each piece received goes to OnVoicePiece, and a complete file plays at once.
class IAudioRecorder {
public:
    // Contest flags: which index a voice file is listed in.
    static constexpr int kTableVoices = 0;    // "audioCache.xml"
    static constexpr int kContestVoices = 1;  // "audioMatchCache.xml"

    // 0 when a recording runs already or the platform refused.
    virtual int StartRecord(long userId, long fileSn) = 0;
    // 1 and the result when a recording of at least 1000 ms was stopped and converted.
    virtual int StopRecord(VoiceRecordResult& result) = 0;
    // Plays the .caf file once, after stopping every other effect; always 1.
    virtual int PlayVoice(long userId, long fileSn) = 0;
    // Deletes every voice file the chosen index lists, then the index. A missing or unreadable
    // index deletes nothing.
    virtual void ClearCache(int contest) = 0;
    // 1 when the .caf file exists and is not empty.
    virtual int HasVoiceFile(long userId, long fileSn) = 0;
    virtual int IsDownloadPending(long userId, long fileSn) = 0;
    // 1 when the .amr file was read and is not empty.
    virtual int ReadAmrFile(long userId, long fileSn, VoiceData& data) = 0;
    // Starts waiting for the pair's pieces, unless it is waited for already. A download that makes
    // no progress for kDownloadTimeoutMs is given up, so the voice can be asked for again.
    virtual void AddPendingDownload(long userId, long fileSn) = 0;
    // 1 when a download of the pair is pending (the piece was offered to it), else 0.
    virtual int OnVoicePiece(long userId, long fileSn, uint32_t total, uint16_t pieceCount, uint16_t pieceIndex,
                             uint16_t pieceLength, const uint8_t* bytes, int contest) = 0;
    // The current time in seconds since 1970: the file number of a new recording.
    virtual long NewFileSn() = 0;

    virtual ~IAudioRecorder() = default;

    static constexpr double kDownloadTimeoutMs = 30000;
};
