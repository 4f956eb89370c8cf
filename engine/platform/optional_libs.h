// The SDL add-on libraries only some runs need, opened on first use: a run that never plays a
// sound or reads an image SDL_image must decode (the headless game, which reads its PNGs with
// libpng) never loads them, nor the dozens of codec libraries they bring.
#pragma once

#include <SDL_image.h>
#include <SDL_mixer.h>

namespace engine::platform {

struct ImageLib {
    decltype(&::IMG_Load) Load = nullptr;
    decltype(&::IMG_Load_RW) Load_RW = nullptr;
    decltype(&::IMG_LoadTyped_RW) LoadTyped_RW = nullptr;
    decltype(&::IMG_SavePNG) SavePNG = nullptr;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

struct MixerLib {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
};

// The library's functions, opened the first time this is asked; null (logged once) when the
// library or one of its functions cannot be found. Main thread only for the first call.
const ImageLib* ImageLibrary();
const MixerLib* MixerLibrary();

}  // namespace engine::platform
