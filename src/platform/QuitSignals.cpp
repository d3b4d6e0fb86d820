#include "platform/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

// A signal handler may only touch lock-free atomics: these flags are the whole of its state.
std::atomic<bool> signalled{false};
std::atomic<bool> started{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onQuitSignal(int number) {
    // SA_RESETHAND has put the default action back: raised again, the signal ends the program
    // as soon as this handler returns.
    if (!started.load()) raise(number);
    signalled.store(true);
}

void install(int signal) {
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

} // namespace

void installQuitSignals() {
    install(SIGTERM);
    install(SIGINT);
}

void markStarted() {
    started.store(true);
}

bool quitSignalled() {
    return signalled.load();
}

void clearQuitSignal() {
    signalled.store(false);
}

} // namespace platform
