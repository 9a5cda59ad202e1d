/*
 * Drives the voice recorder through recording and through download in pieces, using a fake
 * microphone, a settable clock and the engine's writable files. A recording is started, the clock
 * is moved, and after the stop the AMR file and its index entry are read back. A download must
 * first be marked as pending; its pieces then arrive in order, and the last one produces the file,
 * the index entry and the playback. The recorder, audio engine and clock hook outlive a single
 * test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/SimpleAudioEngine.h"
#include "engine/base/CCTime.h"
#include "engine/files/CCFileUtils.h"
#include "engine/files/CCMessageBox.h"
#include "platform/AudioRecorder.h"
#include "social/voice/CAudioRecorderImpl.h"
#include "social/voice/VoiceCodec.h"
#include "social/voice/VoiceRecords.h"
#include "tests/support/EngineFiles.h"
#include "tests/social/VoiceSamples.h"

namespace {

using CocosDenshion::SimpleAudioEngine;

class VoiceRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test's clock starts far after the last one's, so downloads left by earlier tests in
        // the program-wide service have expired.
        static long base = 1500000000;
        // The step is 100000 seconds, far more than the 30 seconds after which a download expires.
        base += 100000;
        m_now = {base, 0};
        // The hook reads m_now on each call, so Advance takes effect at once.
        cocos2d::CCTime::setTimeSource([this](cocos2d::cc_timeval* tp) { *tp = m_now; });
        platform::fakemic::Reset();
        SimpleAudioEngine::end();
        SimpleAudioEngine::clearHistory();
        VoiceRecordResult ignored;
        // A test that failed halfway may have left a recording running, and that would make the
        // next start return 0.
        if (recorder->IsRecording()) recorder->StopRecord(ignored);
    }
    void TearDown() override {
        VoiceRecordResult ignored;
        if (recorder->IsRecording()) recorder->StopRecord(ignored);
        platform::fakemic::Reset();
        // The hook holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        cocos2d::CCTime::setTimeSource(nullptr);
    }

    // Carries whole seconds out of the microseconds: from 0, 29999 ms gives 29 s and 999000 us,
    // and 1 ms more gives exactly 30 s. Time only moves forward here, so ms must not be negative.
    void Advance(long ms) {
        long usec = m_now.tv_usec + ms * 1000;
        m_now.tv_sec += usec / 1000000;
        m_now.tv_usec = usec % 1000000;
    }
    // A missing file reads as an empty string, so use Exists where the difference matters.
    std::string Read(const std::string& name) {
        std::ifstream in(files.writableFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) { return std::ifstream(files.writableFile(name)).good(); }
    // Counts matches instead of looking for one, so a duplicate entry fails the test. The text
    // must match the index's attribute order and spacing, and the closing quote keeps serial 3
    // from matching 33.
    size_t Entries(const std::string& index, long user, long sn) {
        const std::string text = Read(index), entry = "UserId=\"" + std::to_string(user) + "\" FileSn=\"" +
                                                      std::to_string(sn) + "\"";
        size_t n = 0;
        for (size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1)) ++n;
        return n;
    }
    // Covers the engine's history since it was last cleared, in the order played.
    std::vector<std::string> PlayedEffects() {
        std::vector<std::string> played;
        for (const auto& e : SimpleAudioEngine::history())
            if (e.op == "playEffect") played.push_back(e.path);
        return played;
    }

    testsupport::EngineFiles files;
    CAudioRecorderImpl* recorder = CAudioRecorderImpl::GetInstance();
    cocos2d::cc_timeval m_now{0, 0};
};

TEST_F(VoiceRecorderTest, RecordingGivesAnAmrFileAndAnIndexEntry) {
    // Music has to be playing first, or the pause and resume around the recording could not be
    // seen.
    SimpleAudioEngine::sharedEngine()->playBackgroundMusic("hall.mp3", true);
    platform::fakemic::SetSamples(voicetest::Sine(160 * 60));
    const long sn = recorder->NewFileSn();
    EXPECT_EQ(m_now.tv_sec, sn);

    ASSERT_EQ(1, recorder->StartRecord(9, sn));
    EXPECT_TRUE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPaused());
    EXPECT_EQ(platform::AudioSessionCategory::PlayAndRecord, platform::GetAudioSessionCategory());
    EXPECT_EQ(0, recorder->StartRecord(10, sn + 1));  // one at a time; the first goes on
    // Exactly 1000 ms is long enough; the next test shows that 999 is not.
    Advance(1000);
    VoiceRecordResult result;
    ASSERT_EQ(1, recorder->StopRecord(result));
    // User 9 and the first serial show that the refused second start did not replace the running
    // recording's identity.
    EXPECT_EQ(9u, result.userId);
    EXPECT_EQ(static_cast<uint32_t>(sn), result.fileSn);
    EXPECT_EQ(1000u, result.lengthMs);
    EXPECT_FALSE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPaused());
    EXPECT_EQ(platform::AudioSessionCategory::Playback, platform::GetAudioSessionCategory());

    const std::string stem = "9_" + std::to_string(sn);
    // The CAF's data chunk opens with its 4-byte edit count, which is read as audio too.
    EXPECT_EQ(6u + 32u * 60u, Read(stem + ".amr").size());
    EXPECT_EQ(1u, Entries("audioCache.xml", 9, sn));
    VoiceData data;
    ASSERT_EQ(1, recorder->ReadAmrFile(9, sn, data));
    EXPECT_EQ(data.size, data.bytes.size());
    EXPECT_EQ("#!AMR\n", std::string(data.bytes.begin(), data.bytes.begin() + 6));
    EXPECT_EQ(0, recorder->StopRecord(result));  // nothing runs any more
}

TEST_F(VoiceRecorderTest, TooShortStopFailsButIsListed) {
    platform::fakemic::SetSamples(voicetest::Sine(1600));
    ASSERT_EQ(1, recorder->StartRecord(3, 33));
    Advance(999);
    VoiceRecordResult result;
    // The return value only says that the recording was too short. The recorder is released and
    // the index entry written all the same, so 0 does not mean that nothing was stored.
    EXPECT_EQ(0, recorder->StopRecord(result));
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_EQ(1u, Entries("audioCache.xml", 3, 33));
}

TEST_F(VoiceRecorderTest, AnEmptyRecordingGivesAnAmrHeadOnly) {
    // The recording ran but the microphone gave nothing: the CAF holds only its head, which still
    // converts, to an AMR file of only its 6-byte head.
    ASSERT_EQ(1, recorder->StartRecord(4, 44));
    Advance(2000);
    VoiceRecordResult result;
    EXPECT_EQ(1, recorder->StopRecord(result));
    VoiceData data;
    ASSERT_EQ(1, recorder->ReadAmrFile(4, 44, data));
    // The CAF still carries its 4-byte edit count, which counts as audio but fills no frame. With
    // no bytes at all after the head the codec would return nothing.
    EXPECT_EQ(6u, data.size);
}

TEST_F(VoiceRecorderTest, PlatformFailuresReleaseTheRecorderAndRefuseTheStart) {
    using platform::fakemic::Step;
    // The three steps fail at different depths of the start, and each must undo what came before
    // it, including the audio session category.
    for (Step step : {Step::Create, Step::Prepare, Step::Record}) {
        SCOPED_TRACE(static_cast<int>(step));
        platform::fakemic::FailNext(step);
        EXPECT_EQ(0, recorder->StartRecord(5, 55));
        EXPECT_FALSE(recorder->IsRecording());
        EXPECT_EQ(platform::AudioSessionCategory::Playback, platform::GetAudioSessionCategory());
        VoiceRecordResult result;
        EXPECT_EQ(0, recorder->StopRecord(result));
        // The failed recorder is gone: the next start works.
        EXPECT_EQ(1, recorder->StartRecord(5, 56));
        EXPECT_EQ(0, recorder->StopRecord(result));  // stopped at once: too short
    }
    // Serial 56 is left out of this check because it did start.
    EXPECT_EQ(0u, Entries("audioCache.xml", 5, 55));  // never started, never listed
}

TEST_F(VoiceRecorderTest, NoCaptureDeviceFailsCleanly) {
    // Sound devices on, but SDL can't open any audio: the start is refused with nothing left behind.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::SetSoundDevicesEnabled(true);
    const int started = recorder->StartRecord(6, 66);
    // The switch and the variable are put back before the checks, so later tests do not inherit
    // the broken driver.
    platform::SetSoundDevicesEnabled(false);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(0, started);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(Exists("6_66.caf"));
}

TEST_F(VoiceRecorderTest, VoiceReadsPutTheMissingFileAlertBack) {
    cocos2d::CCFileUtils* utils = cocos2d::CCFileUtils::sharedFileUtils();
    // Both settings are tried, since code that simply turned the alert on again afterwards would
    // pass with true alone.
    for (bool notify : {true, false}) {
        utils->setPopupNotify(notify);
        VoiceData data;
        EXPECT_EQ(0, recorder->HasVoiceFile(1, 2));
        EXPECT_EQ(0, recorder->ReadAmrFile(1, 2, data));
        EXPECT_EQ(notify, utils->isPopupNotify());
    }
    // No alert appears even with the setting on, so it must be off during the reads themselves.
    EXPECT_TRUE(cocos2d::CCMessageBoxHistory().empty());
    std::ofstream(files.writableFile("1_2.caf")) << "";
    EXPECT_EQ(0, recorder->HasVoiceFile(1, 2));  // empty is not a voice
    std::ofstream(files.writableFile("1_2.caf")) << "RIFF";
    // Four bytes are enough: the file has to be non-empty, not a playable sound.
    EXPECT_EQ(1, recorder->HasVoiceFile(1, 2));
}

// Adds an encoded voice, already split into pieces, that tests deliver in whatever order they
// need.
class VoiceDownloadTest : public VoiceRecorderTest {
protected:
    void SetUp() override {
        VoiceRecorderTest::SetUp();
        const auto pcm = voicetest::Bytes(voicetest::Sine(160 * 70));
        amr = PcmToAmr(pcm.data(), pcm.size(), 1, 16);  // 2246 bytes: three pieces
        pieces = SplitVoiceFile(kSn, 1400, amr.data(), amr.size());
        // The tests index pieces 0 to 2 directly. A fatal failure here keeps their bodies from
        // running.
        ASSERT_EQ(3u, pieces.size());
    }
    // Delivers piece i for the fixture's user and serial. A total of 0 means the piece's own
    // total, and contest selects the index that lists the voice.
    int Send(size_t i, int contest = IAudioRecorder::kTableVoices, uint32_t total = 0) {
        const VoicePieceUp& p = pieces[i];
        return recorder->OnVoicePiece(kUser, kSn, total ? total : p.total, p.pieceCount, p.pieceIndex, p.pieceLength,
                                      p.bytes, contest);
    }
    // Compares every byte, so a repeated or misplaced piece is caught even when the length is
    // right.
    bool Complete() { return Read(kStem + ".amr") == std::string(amr.begin(), amr.end()); }

    static constexpr long kUser = 21;
    static constexpr long kSn = 1600000000;
    // Must agree with kUser and kSn, as file names are built from the two.
    const std::string kStem = "21_1600000000";
    VoiceBytes amr;
    std::vector<VoicePieceUp> pieces;
};

TEST_F(VoiceDownloadTest, InOrderCompletesListsAndPlays) {
    for (int contest : {IAudioRecorder::kTableVoices, IAudioRecorder::kContestVoices}) {
        SCOPED_TRACE(contest);
        // The first round leaves the AMR file behind, and the check after piece 1 would find it.
        std::remove(files.writableFile(kStem + ".amr").c_str());
        SimpleAudioEngine::clearHistory();
        recorder->AddPendingDownload(kUser, kSn);
        recorder->AddPendingDownload(kUser, kSn);  // once is enough
        EXPECT_EQ(1, recorder->IsDownloadPending(kUser, kSn));
        EXPECT_EQ(1, Send(0, contest));
        EXPECT_EQ(1, Send(1, contest));
        EXPECT_FALSE(Exists(kStem + ".amr"));
        EXPECT_EQ(1, Send(2, contest));
        EXPECT_TRUE(Complete());
        EXPECT_EQ(0, recorder->IsDownloadPending(kUser, kSn));
        const char* index = contest ? "audioMatchCache.xml" : "audioCache.xml";
        EXPECT_EQ(1u, Entries(index, kUser, kSn));
        // Decoded into the .caf name and played at once.
        const std::string caf = Read(kStem + ".caf");
        // 70 frames of 320 bytes after the 48-byte WAV head make 22448 bytes.
        EXPECT_EQ(48u + 320u * 70u, caf.size());
        EXPECT_EQ("RIFF", caf.substr(0, 4));
        EXPECT_EQ(std::vector<std::string>{files.writableFile(kStem + ".caf")}, PlayedEffects());
        EXPECT_EQ(1, recorder->HasVoiceFile(kUser, kSn));
        EXPECT_EQ(0, Send(0, contest));  // no longer pending: dropped
    }
    // The contest round listed the same voice only in its own index, so the table's count is still
    // one.
    EXPECT_EQ(1u, Entries("audioCache.xml", kUser, kSn));
}

TEST_F(VoiceDownloadTest, OutOfOrderWrongSumAndUnrequestedNeverComplete) {
    EXPECT_EQ(0, Send(0));  // never requested
    recorder->AddPendingDownload(kUser, kSn);
    EXPECT_EQ(1, Send(0));
    // A result of 1 means that the voice is pending, not that the piece was kept.
    EXPECT_EQ(1, Send(2));  // out of order: dropped
    // Piece 1 is now the one expected, but piece 2 was not held back for later, so the voice stays
    // incomplete.
    EXPECT_EQ(1, Send(1));
    EXPECT_FALSE(Exists(kStem + ".amr"));
    EXPECT_EQ(1, recorder->IsDownloadPending(kUser, kSn));

    recorder->AddPendingDownload(kUser, kSn + 1);
    // All pieces arrive in order, but the stated total is one more than their own, so the voice is
    // neither stored nor played.
    for (size_t i = 0; i < 3; ++i)
        recorder->OnVoicePiece(kUser, kSn + 1, pieces[i].total + 1, 3, pieces[i].pieceIndex, pieces[i].pieceLength,
                               pieces[i].bytes, 0);
    EXPECT_FALSE(Exists("21_1600000001.amr"));
    EXPECT_EQ(1, recorder->IsDownloadPending(kUser, kSn + 1));
    EXPECT_TRUE(PlayedEffects().empty());
}

TEST_F(VoiceDownloadTest, ALostPieceExpiresAndTheVoiceCanBeAskedAgain) {
    recorder->AddPendingDownload(kUser, kSn);
    Send(0);
    Send(2);  // piece 1 was lost
    Advance(29999);
    EXPECT_EQ(1, recorder->IsDownloadPending(kUser, kSn));  // progress within 30 s keeps it
    // The limit is inclusive: at exactly 30000 ms the download is gone.
    Advance(1);
    EXPECT_EQ(0, recorder->IsDownloadPending(kUser, kSn));
    recorder->AddPendingDownload(kUser, kSn);
    // After the new request the file is sent from piece 0; nothing from the expired attempt may
    // end up in the result.
    for (size_t i = 0; i < 3; ++i) Send(i);
    EXPECT_TRUE(Complete());
}

TEST_F(VoiceDownloadTest, IndexZeroAgainRestartsTheFile) {
    recorder->AddPendingDownload(kUser, kSn);
    Send(0);
    Send(2);  // piece 1 lost; the sender repeats the whole file
    // Piece 0 discards what was gathered before. Appending it again would double its bytes and
    // fail the comparison.
    for (size_t i = 0; i < 3; ++i) Send(i);
    EXPECT_TRUE(Complete());
    EXPECT_EQ(0, recorder->IsDownloadPending(kUser, kSn));
}

TEST_F(VoiceDownloadTest, PlayStopsOtherEffects) {
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->playEffect("click.wav");
    EXPECT_EQ(1, recorder->PlayVoice(kUser, kSn));
    const auto active = audio->activeEffects();
    // Fatal on failure, because the next line dereferences the first element. The click is no
    // longer among the active effects.
    ASSERT_EQ(1u, active.size());
    EXPECT_EQ(files.writableFile(kStem + ".caf"), active.begin()->second);
}

} // namespace
