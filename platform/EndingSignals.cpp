#include "platform/EndingSignals.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <signal.h>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The writes into a file itself now running, and the ending signal that came meanwhile (0: none).
std::atomic<int> g_deferring{0};
std::atomic<int> g_pending{0};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads these without a lock");

// Ends the program as the signal ends it without a handler.
void EndBy(int signal) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(signal, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

void OnEndingSignal(int signal) {
    g_pending.store(signal);
    // Within the handler the signal is held until it returns; then it ends the program.
    if (g_deferring.load() == 0)
        EndBy(signal);
}

} // namespace

namespace EndingSignals {

void Install() {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals) {
        // One the program was started with ignored stays so: whoever started it asked that.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

Deferred::Deferred() {
    g_deferring.fetch_add(1);
    // A signal that came before: the program ends before the file is touched.
    if (const int signal = g_pending.load(); signal != 0 && g_deferring.fetch_sub(1) == 1)
        EndBy(signal);
    else if (signal != 0)
        g_deferring.fetch_add(1);
}

Deferred::~Deferred() {
    if (g_deferring.fetch_sub(1) == 1) {
        if (const int signal = g_pending.load(); signal != 0)
            EndBy(signal);
    }
}

} // namespace EndingSignals
