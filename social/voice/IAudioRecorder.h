#pragma once

// The voice recorder service: records, receives, stores and plays voice messages, and keeps the
// indexes of the voice files that may be deleted. Main thread only.
class IAudioRecorder {
public:
    // Contest flags: which index a voice file is listed in.
    static constexpr int kTableVoices = 0;    // "audioCache.xml"
    static constexpr int kContestVoices = 1;  // "audioMatchCache.xml"

    // Deletes every voice file the chosen index lists, then the index. A missing or unreadable
    // index deletes nothing.
    virtual void ClearCache(int contest) = 0;

    virtual ~IAudioRecorder() = default;
};
