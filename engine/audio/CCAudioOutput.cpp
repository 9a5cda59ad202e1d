/*
 * Mixes any number of WAV effects into one SDL device. play loads and converts a whole file into a
 * stream stored under the effect's id, and mix, called by SDL on its audio thread, draws from the
 * streams and drops those that have run out. SDL holds the device lock during the callback, so mix
 * takes none itself, while the other methods lock around each use of m_effects.
 */
#include "engine/audio/CCAudioOutput.h"

#include <vector>

#include <SDL.h>

#include "engine/base/CCLog.h"

namespace CocosDenshion {

namespace {

// The device format our streams convert to; SDL converts it further to what the device takes.
constexpr int kRate = 22050;
constexpr int kChannels = 2;

} // namespace

CCAudioOutput::~CCAudioOutput() {
    if (m_device) SDL_CloseAudioDevice(m_device);  // waits for the callback
    // No lock is needed here: with the device closed, no callback can still be reading the
    // streams.
    for (auto& kv : m_effects) SDL_FreeAudioStream(kv.second.stream);
    if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CCAudioOutput::open() {
    if (m_device) return true;
    if (!m_audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            cocos2d::CCLog("no audio output: %s", SDL_GetError());
            return false;
        }
        // Kept apart from m_device, so that after a failed device opening the next play retries
        // only that part.
        m_audioStarted = true;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &CCAudioOutput::mix;
    want.userdata = this;
    // No format changes are allowed, so the callback gets exactly the format asked for.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!m_device) {
        cocos2d::CCLog("no audio output: %s", SDL_GetError());
        return false;
    }
    // SDL opens devices paused; without this call the callback would not run.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void CCAudioOutput::mix(void* userdata, uint8_t* out, int length) {
    auto* self = static_cast<CCAudioOutput*>(userdata);
    // Mixing adds to what the buffer holds, so it has to start as silence.
    SDL_memset(out, 0, static_cast<size_t>(length));
    std::vector<uint8_t> chunk(static_cast<size_t>(length));
    for (auto it = self->m_effects.begin(); it != self->m_effects.end();) {
        Effect& e = it->second;
        if (!e.paused) {
            const int got = SDL_AudioStreamGet(e.stream, chunk.data(), length);
            if (got > 0) SDL_MixAudioFormat(out, chunk.data(), AUDIO_S16SYS, static_cast<Uint32>(got), SDL_MIX_MAXVOLUME);
            // A short read does not end an effect yet; a later callback that gets nothing and
            // finds nothing left removes it. A paused effect is not read, so it keeps its
            // position.
            if (got <= 0 && SDL_AudioStreamAvailable(e.stream) == 0) {
                SDL_FreeAudioStream(e.stream);  // played to its end
                // erase returns the next entry, so the increment below must be skipped.
                it = self->m_effects.erase(it);
                continue;
            }
        }
        ++it;
    }
}

bool CCAudioOutput::play(unsigned int id, const std::string& path) {
    if (!open()) return false;
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &samples, &length)) return false;  // not a WAV: stays silent
    SDL_AudioStream* stream = SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_S16SYS, kChannels, kRate);
    // The flush makes the converter give out the tail it holds back for more input.
    if (stream && (SDL_AudioStreamPut(stream, samples, static_cast<int>(length)) != 0 || SDL_AudioStreamFlush(stream) != 0)) {
        SDL_FreeAudioStream(stream);
        stream = nullptr;
    }
    // The stream has its own copy of the data by now.
    SDL_FreeWAV(samples);
    if (!stream) return false;
    // Locked only after loading and converting, so that slow file access does not hold up the
    // audio thread.
    SDL_LockAudioDevice(m_device);
    auto it = m_effects.find(id);
    // Overwriting the entry alone would leak the stream of an effect with the same id.
    if (it != m_effects.end()) SDL_FreeAudioStream(it->second.stream);
    m_effects[id] = Effect{stream, false};
    SDL_UnlockAudioDevice(m_device);
    return true;
}

void CCAudioOutput::pause(unsigned int id, bool paused) {
    if (!m_device) return;
    SDL_LockAudioDevice(m_device);
    auto it = m_effects.find(id);
    // An id may be missing because mix has already removed the finished effect.
    if (it != m_effects.end()) it->second.paused = paused;
    SDL_UnlockAudioDevice(m_device);
}

void CCAudioOutput::stop(unsigned int id) {
    if (!m_device) return;
    SDL_LockAudioDevice(m_device);
    auto it = m_effects.find(id);
    if (it != m_effects.end()) {
        SDL_FreeAudioStream(it->second.stream);
        m_effects.erase(it);
    }
    SDL_UnlockAudioDevice(m_device);
}

void CCAudioOutput::stopAll() {
    if (!m_device) return;
    SDL_LockAudioDevice(m_device);
    // Effect holds a plain pointer, so clearing the map would not free the streams.
    for (auto& kv : m_effects) SDL_FreeAudioStream(kv.second.stream);
    m_effects.clear();
    SDL_UnlockAudioDevice(m_device);
}

} // namespace CocosDenshion
