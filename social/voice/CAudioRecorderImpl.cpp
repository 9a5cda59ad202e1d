/*
 * Implements the recorder hooks with the platform recorder and files named after the user and file
 * number. A start switches the audio session to recording and opens the .caf file; a stop closes
 * it, returns the session to playback and converts the file to .amr. Received voices go the other
 * way, from .amr to a playable file under the .caf name.
 */
#include "social/voice/CAudioRecorderImpl.h"

#include <cstdio>

#include "data/DataFile.h"
#include "engine/base/CCLog.h"
#include "social/voice/VoiceCodec.h"

namespace {

std::string VoicePath(long userId, long fileSn, const char* extension) {
    char name[64];
    // User 7 and file 100 give "7_100.caf". Two 64-bit numbers take at most 20 characters each, so
    // the name fits well within 64.
    std::snprintf(name, sizeof name, "%ld_%ld.%s", userId, fileSn, extension);
    return WritableFilePath(name);
}

} // namespace

CAudioRecorderImpl* CAudioRecorderImpl::GetInstance() {
    static CAudioRecorderImpl* instance = new CAudioRecorderImpl();
    return instance;
}

std::string CAudioRecorderImpl::GetCafPath(long userId, long fileSn) { return VoicePath(userId, fileSn, "caf"); }

std::string CAudioRecorderImpl::GetAmrPath(long userId, long fileSn) { return VoicePath(userId, fileSn, "amr"); }

void CAudioRecorderImpl::DeleteVoiceFiles(long userId, long fileSn) {
    std::remove(GetCafPath(userId, fileSn).c_str());
    std::remove(GetAmrPath(userId, fileSn).c_str());
}

// Also used after a failed start, when there may be no recorder; the reset then does nothing and
// the session still goes back to playback.
void CAudioRecorderImpl::ReleaseRecorder() {
    m_recorder.reset();
    platform::SetAudioSessionCategory(platform::AudioSessionCategory::Playback);
}

int CAudioRecorderImpl::PlatformStartRecord() {
    if (m_recorder) return 0;
    // The session must allow recording before the recorder is created and started; each failure
    // below undoes this through ReleaseRecorder.
    platform::SetAudioSessionCategory(platform::AudioSessionCategory::PlayAndRecord);
    const platform::AudioRecordSettings settings;  // linear PCM, 8000 Hz, mono, 16-bit
    const std::string path = GetCafPath(m_userId, m_fileSn);
    cocos2d::CCLog("%s", path.c_str());
    std::string error;
    m_recorder = platform::CreateAudioRecorder(path, settings, error);
    if (!m_recorder) {
        cocos2d::CCLog("recorder not created: %s", error.c_str());
        ReleaseRecorder();
        return 0;
    }
    if (!m_recorder->PrepareToRecord(error)) {
        cocos2d::CCLog("recorder not prepared: %s", error.c_str());
        ReleaseRecorder();
        return 0;
    }
    if (!m_recorder->Record()) {
        cocos2d::CCLog("recorder failed");
        ReleaseRecorder();
        return 0;
    }
    return 1;
}

int CAudioRecorderImpl::PlatformStopRecord() {
    if (m_recorder) m_recorder->Stop();
    // The recorder is stopped and destroyed before its file is read back.
    ReleaseRecorder();
    const VoiceBytes caf = ReadWholeFile(GetCafPath(m_userId, m_fileSn));
    if (caf.empty()) return 0;
    // One channel of 16 bits must match the settings used in PlatformStartRecord, since the
    // converter doesn't read the format from the file.
    const VoiceBytes amr = CafToAmr(caf, 1, 16);
    const std::string amrPath = GetAmrPath(m_userId, m_fileSn);
    cocos2d::CCLog("%s", amrPath.c_str());
    WriteWholeFile(amrPath, amr);
    return 1;
}

void CAudioRecorderImpl::DecodeAndPlay(long userId, long fileSn) {
    const VoiceBytes amr = ReadWholeFile(GetAmrPath(userId, fileSn));
    if (amr.empty()) return;
    const VoiceBytes wav = AmrToWav(amr);
    const std::string cafPath = GetCafPath(userId, fileSn);
    cocos2d::CCLog("%s", cafPath.c_str());
    // The WAV data is stored under the .caf name, so HasVoiceFile and PlayVoice treat received and
    // recorded voices alike.
    WriteWholeFile(cafPath, wav);
    PlayVoice(userId, fileSn);
}
