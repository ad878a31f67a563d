#include "platform/stop_signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace platform {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the program and read by the handler, or written by the handler
// and read by the program: only sig_atomic_t is safe for both.
volatile std::sig_atomic_t holds = 0;        // holds alive
volatile std::sig_atomic_t held_signal = 0;  // the first stop signal during a hold, 0 if none

extern "C" void on_stop_signal(int sig) {
  if (holds != 0 && held_signal == 0) {
    held_signal = sig;  // the report goes on; the hold's end delivers it
    return;
  }
  end_by_signal(sig);
}

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  // A write interrupted by a held signal goes on instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  // One stop signal at a time: the second one sees the first one noted.
  sigemptyset(&action.sa_mask);
  for (int sig : stop_signals) sigaddset(&action.sa_mask, sig);
  for (int sig : stop_signals) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0) continue;
    const bool by_default = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
    if (by_default) sigaction(sig, &action, nullptr);
  }
}

}  // namespace

void end_by_signal(int sig) {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  sigaction(sig, &by_default, nullptr);
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Not reached when the default action ends the process, as it does for
  // every signal this is used with.
  _exit(128 + sig);
}

stop_signals_held::stop_signals_held() {
  install_handlers();
  holds = holds + 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

stop_signals_held::~stop_signals_held() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  holds = holds - 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // A signal that comes after this test finds no hold and ends the run itself.
  if (holds == 0 && held_signal != 0) end_by_signal(held_signal);
}

}  // namespace platform
