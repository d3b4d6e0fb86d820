#include "stage/backend/AlsaQuiet.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define CHESS_HAS_ALSA 1
#endif

namespace stage {

#ifdef CHESS_HAS_ALSA
namespace {

// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(ErrorHandler);

void silent(const char*, int, const char*, int, const char*, ...) {}

SetHandler setHandler(void* library) {
    return library ? reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))
                   : nullptr;
}

} // namespace

// SDL loads the same library by the same name, so the handler set here is the one it reaches.
AlsaQuiet::AlsaQuiet() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (SetHandler set = setHandler(library_)) set(silent);
}

AlsaQuiet::~AlsaQuiet() {
    if (!library_) return;
    // Later faults of a device that did open are worth their lines again.
    if (SetHandler set = setHandler(library_)) set(nullptr);
    dlclose(library_);
}
#else
AlsaQuiet::AlsaQuiet() {
    (void)library_;
}
AlsaQuiet::~AlsaQuiet() = default;
#endif

} // namespace stage
