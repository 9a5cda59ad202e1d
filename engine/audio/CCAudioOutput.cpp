#include "audio/CCAudioOutput.h"

#include <SDL.h>

#include "base/CCLog.h"

namespace CocosDenshion {

CCAudioOutput::~CCAudioOutput() {
    stopAll();
    if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CCAudioOutput::closeFinished() {
    for (auto it = m_devices.begin(); it != m_devices.end();) {
        if (SDL_GetQueuedAudioSize(it->second) == 0 && SDL_GetAudioDeviceStatus(it->second) == SDL_AUDIO_PLAYING) {
            SDL_CloseAudioDevice(it->second);
            it = m_devices.erase(it);
        } else {
            ++it;
        }
    }
}

bool CCAudioOutput::play(unsigned int id, const std::string& path) {
    if (!m_audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            cocos2d::CCLog("no audio output: %s", SDL_GetError());
            return false;
        }
        m_audioStarted = true;
    }
    closeFinished();
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &length)) return false;  // not a WAV: stays silent
    spec.callback = nullptr;  // queued
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (device == 0) {
        cocos2d::CCLog("no audio output: %s", SDL_GetError());
        SDL_FreeWAV(samples);
        return false;
    }
    SDL_QueueAudio(device, samples, length);
    SDL_FreeWAV(samples);
    SDL_PauseAudioDevice(device, 0);
    m_devices[id] = device;
    return true;
}

void CCAudioOutput::pause(unsigned int id, bool paused) {
    auto it = m_devices.find(id);
    if (it != m_devices.end()) SDL_PauseAudioDevice(it->second, paused ? 1 : 0);
}

void CCAudioOutput::stop(unsigned int id) {
    auto it = m_devices.find(id);
    if (it == m_devices.end()) return;
    SDL_CloseAudioDevice(it->second);
    m_devices.erase(it);
}

void CCAudioOutput::stopAll() {
    for (const auto& kv : m_devices) SDL_CloseAudioDevice(kv.second);
    m_devices.clear();
}

} // namespace CocosDenshion
