/*
 * Keeps the state of one background track and of numbered effects, and logs the control calls as
 * AudioEvent entries. Music exists here as state and log only, while effects also go to a
 * CCAudioOutput when sound devices are enabled. g_mutex guards what outlives an engine, m_mutex
 * the state inside one. Methods that need both let go of m_mutex before record takes g_mutex, so
 * the two are not held together.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/CCAudioOutput.h"
#include "platform/AudioRecorder.h"


namespace CocosDenshion {

namespace {

std::mutex g_mutex;  // guards the instance pointer and the history
SimpleAudioEngine* g_engine = nullptr;
// Survives end(), which deletes the engine but not the entries; it grows until clearHistory.
std::vector<AudioEvent> g_history;

void append(AudioEvent e) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_history.push_back(std::move(e));
}

float clampVolume(float v) {
    // Tested first because comparisons with NaN are false, which would make the result depend on
    // the argument order of min and max. Otherwise 1.5 becomes 1 and -0.2 becomes 0.
    if (std::isnan(v)) return 0.0f;
    return std::min(1.0f, std::max(0.0f, v));
}

} // namespace

// After end() the next call builds a new engine, so pointers from before must not be kept.
SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_engine) g_engine = new SimpleAudioEngine();
    return g_engine;
}

void SimpleAudioEngine::end() {
    SimpleAudioEngine* engine;
    {
        // The pointer is taken out under the lock and deleted outside it, so other threads do not
        // wait while the audio device closes. The block must also end before append, which locks
        // the same non-recursive mutex. Without an engine the delete does nothing, and "end" is
        // still logged.
        std::lock_guard<std::mutex> lock(g_mutex);
        engine = g_engine;
        g_engine = nullptr;
    }
    delete engine;
    AudioEvent e;
    e.op = "end";
    append(std::move(e));
}

SimpleAudioEngine::SimpleAudioEngine() = default;
// Defined where CCAudioOutput is a complete type, so that what m_output owns can be destroyed.
SimpleAudioEngine::~SimpleAudioEngine() = default;

// Creates the output on first need and returns null while sound devices are disabled. Only
// playEffect calls it; the other methods test m_output, so pausing or stopping does not create an
// output.
CCAudioOutput* SimpleAudioEngine::output() {
    if (!m_output && platform::SoundDevicesEnabled()) m_output.reset(new CCAudioOutput());
    return m_output.get();
}

void SimpleAudioEngine::record(const char* op, const char* path, unsigned int id, bool loop, float volume) {
    AudioEvent e;
    e.op = op;
    e.path = path ? path : "";
    e.id = id;
    e.loop = loop;
    e.volume = volume;
    append(std::move(e));
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
    record("preloadBackgroundMusic", pszFilePath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_music = pszFilePath ? pszFilePath : "";
        // A null or empty path replaces the current track and leaves nothing playing, but the call
        // is still logged.
        m_musicPlaying = !m_music.empty();
        m_musicPaused = false;
    }
    record("playBackgroundMusic", pszFilePath, 0, bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_musicPlaying = false;
        m_musicPaused = false;
        // Without bReleaseData the path stays stored, though currentBackgroundMusic returns an
        // empty string once playing has stopped.
        if (bReleaseData) m_music.clear();
    }
    record("stopBackgroundMusic");
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Paused is set only while a track plays, so m_musicPaused implies m_musicPlaying.
        if (m_musicPlaying) m_musicPaused = true;
    }
    record("pauseBackgroundMusic");
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_musicPaused = false;
    }
    record("resumeBackgroundMusic");
}

void SimpleAudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }

bool SimpleAudioEngine::willPlayBackgroundMusic() { return false; }

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A paused track counts as not playing here, while currentBackgroundMusic still names it.
    return m_musicPlaying && !m_musicPaused;
}

float SimpleAudioEngine::getBackgroundMusicVolume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicVolume;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    float v = clampVolume(volume);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_musicVolume = v;
    }
    // Logs the clamped value, so a request for 1.5 appears as 1.
    record("setBackgroundMusicVolume", nullptr, 0, false, v);
}

float SimpleAudioEngine::getEffectsVolume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effectsVolume;
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    float v = clampVolume(volume);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_effectsVolume = v;
    }
    record("setEffectsVolume", nullptr, 0, false, v);
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop) {
    unsigned int id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextEffectId++;
        // The unsigned counter wraps to 0 after its largest value; 0 is skipped because the music
        // calls log it as their id.
        if (m_nextEffectId == 0) m_nextEffectId = 1;
        // The entry stays until stopEffect or stopAllEffects; a sound that reaches its end does
        // not remove it.
        m_effects[id] = Effect{pszFilePath ? pszFilePath : "", false};
    }
    if (CCAudioOutput* out = output()) {
        // The result is not used: the caller gets an id, and the call is logged, even when the
        // file cannot be played.
        if (pszFilePath) out->play(id, pszFilePath);
    }
    record("playEffect", pszFilePath, id, bLoop);
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_effects.find(nSoundId);
        if (it != m_effects.end()) it->second.paused = true;
    }
    // Passed on even if the id is unknown here, since the output ignores ids it does not have.
    if (m_output) m_output->pause(nSoundId, true);
    record("pauseEffect", nullptr, nSoundId);
}

void SimpleAudioEngine::pauseAllEffects() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& kv : m_effects) {
            kv.second.paused = true;
            // Takes the device lock while m_mutex is held. This cannot deadlock with the mixing
            // callback, which does not use m_mutex.
            if (m_output) m_output->pause(kv.first, true);
        }
    }
    record("pauseAllEffects");
}

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_effects.find(nSoundId);
        if (it != m_effects.end()) it->second.paused = false;
    }
    if (m_output) m_output->pause(nSoundId, false);
    record("resumeEffect", nullptr, nSoundId);
}

void SimpleAudioEngine::resumeAllEffects() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& kv : m_effects) {
            kv.second.paused = false;
            if (m_output) m_output->pause(kv.first, false);
        }
    }
    record("resumeAllEffects");
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_effects.erase(nSoundId);
    }
    if (m_output) m_output->stop(nSoundId);
    record("stopEffect", nullptr, nSoundId);
}

void SimpleAudioEngine::stopAllEffects() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_effects.clear();
    }
    // Called after m_mutex is released, so the two locks do not overlap here.
    if (m_output) m_output->stopAll();
    record("stopAllEffects");
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) { record("preloadEffect", pszFilePath); }

void SimpleAudioEngine::unloadEffect(const char* pszFilePath) { record("unloadEffect", pszFilePath); }

std::string SimpleAudioEngine::currentBackgroundMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicPlaying ? m_music : std::string();
}

bool SimpleAudioEngine::isBackgroundMusicPaused() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicPlaying && m_musicPaused;
}

std::map<unsigned int, std::string> SimpleAudioEngine::activeEffects() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::map<unsigned int, std::string> out;
    // Builds a copy of ids and paths, so the caller can walk it without the lock. Paused effects
    // are included.
    for (const auto& kv : m_effects) out[kv.first] = kv.second.path;
    return out;
}

bool SimpleAudioEngine::isEffectPaused(unsigned int nSoundId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_effects.find(nSoundId);
    // An unknown or stopped id gives false, the same as an effect that is running.
    return it != m_effects.end() && it->second.paused;
}

std::vector<AudioEvent> SimpleAudioEngine::history() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The copy is made before the lock is released, so later appends do not disturb the caller.
    return g_history;
}

void SimpleAudioEngine::clearHistory() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_history.clear();
}

} // namespace CocosDenshion
