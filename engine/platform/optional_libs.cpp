/*
 * Loads the SDL add-on libraries at run time and fills tables of function pointers. ImageLibrary
 * and MixerLibrary each pass Open a library name and a lambda listing the symbols to find; a table
 * is handed out only when complete. The result, null included, is kept in a function-local static,
 * so a failed load is not tried again.
 */
#include "engine/platform/optional_libs.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace engine::platform {

namespace {
// Opens `soname` and fills every function of `lib` through `bind`, which calls `get` for each
// (name, slot) pair; false when any is missing.
template <class Lib, class Bind>
const Lib* Open(const char* soname, Bind bind) {
    // RTLD_NOW resolves the library's undefined symbols here, so a broken install fails at load
    // and not in the middle of a later call. RTLD_LOCAL keeps its symbols out of the lookups of
    // libraries loaded afterwards.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Log::Error(std::string("platform: cannot load ") + soname + ": " + dlerror());
        return nullptr;
    }
    // Static, so the returned pointer stays valid after Open returns; each instantiation has its
    // own table.
    static Lib lib;
    bool all = true;
    auto get = [&](auto& slot, const char* name) {
        // The slot is a reference, so decltype yields a reference type; it is stripped to cast to
        // the plain function pointer.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) {
            Log::Error(std::string("platform: ") + soname + " has no " + name);
            // The search goes on after a miss, so one run logs every absent function.
            all = false;
        }
    };
    bind(lib, get);
    return all ? &lib : nullptr;
}
}  // namespace

const ImageLib* ImageLibrary() {
    static const ImageLib* lib = Open<ImageLib>("libSDL2_image-2.0.so.0", [](ImageLib& l, auto& get) {
        get(l.Load, "IMG_Load");
        get(l.Load_RW, "IMG_Load_RW");
        get(l.LoadTyped_RW, "IMG_LoadTyped_RW");
        get(l.SavePNG, "IMG_SavePNG");
        get(l.SavePNG_RW, "IMG_SavePNG_RW");
    });
    return lib;
}

const MixerLib* MixerLibrary() {
    static const MixerLib* lib = Open<MixerLib>("libSDL2_mixer-2.0.so.0", [](MixerLib& l, auto& get) {
        get(l.Init, "Mix_Init");
        get(l.Quit, "Mix_Quit");
        get(l.OpenAudio, "Mix_OpenAudio");
        get(l.CloseAudio, "Mix_CloseAudio");
        get(l.AllocateChannels, "Mix_AllocateChannels");
        get(l.HaltChannel, "Mix_HaltChannel");
        get(l.Playing, "Mix_Playing");
        get(l.Volume, "Mix_Volume");
        get(l.PlayChannelTimed, "Mix_PlayChannelTimed");
        get(l.Paused, "Mix_Paused");
        get(l.Pause, "Mix_Pause");
        get(l.Resume, "Mix_Resume");
        get(l.LoadWAV_RW, "Mix_LoadWAV_RW");
        get(l.FreeChunk, "Mix_FreeChunk");
    });
    return lib;
}

}  // namespace engine::platform
