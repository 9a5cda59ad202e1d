#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace CocosDenshion {

class CCAudioOutput;

// One call made to the audio engine, as the stand-in recorded it.
struct AudioEvent {
    std::string op;      // the member function's name, e.g. "playEffect"
    std::string path;    // the file, where the call has one
    unsigned int id = 0; // the effect id, where the call has one
    bool loop = false;
    float volume = 0.0f; // the volume as stored, for the two volume setters
};

// Background music and sound effects. The engine keeps the state a real one would have (what plays,
// what is paused, the volumes) and records every call for inspection. When the platform's sound
// devices are on (a desktop window), WAV effects are also heard through the output device; there are
// no other sound files in the bundle.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Releases the engine; the next sharedEngine() starts afresh (volumes 1, nothing playing).
    static void end();

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();

    // Volumes are 0..1; values outside are clamped.
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // Returns the new effect's id (never 0).
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

    // Inspection for tests.
    std::string currentBackgroundMusic();
    bool isBackgroundMusicPaused();
    // Effects that are playing or paused, by id, with their file (without a device nothing ends by
    // itself: an effect stays until it is stopped).
    std::map<unsigned int, std::string> activeEffects();
    bool isEffectPaused(unsigned int nSoundId);

    // Every call since the last clear, across end() too, oldest first.
    static std::vector<AudioEvent> history();
    static void clearHistory();

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    // The output device, made on first use while the sound devices are on; else null.
    CCAudioOutput* output();
    void record(const char* op, const char* path = nullptr, unsigned int id = 0, bool loop = false,
                float volume = 0.0f);

    struct Effect {
        std::string path;
        bool paused = false;
    };

    std::mutex m_mutex;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned int m_nextEffectId = 1;
    std::map<unsigned int, Effect> m_effects;
    std::unique_ptr<CCAudioOutput> m_output;
};

} // namespace CocosDenshion
