#pragma once
// The stop signals (SIGINT, SIGTERM, SIGHUP) held back while a report is
// written, so that a run stopped from outside never leaves half a report.
//
// While a hold lives, the first stop signal is only noted; when the last hold
// ends, the noted signal ends the process as that signal does by default (the
// process dies by it, with its own status). A second stop signal during a hold
// ends the process at once, so a report that cannot be written (a reader that
// no longer reads) does not keep the process alive. Outside a hold a stop
// signal ends the process at once, as it always did.
//
// The handlers are installed by the first hold, and only for signals whose
// action is then the default one: a signal that the process inherited as
// ignored stays ignored. Interrupted writes are restarted (SA_RESTART), so a
// held signal does not turn a report's write into a failure; SIGPIPE is left
// alone.
namespace platform {

class stop_signals_held {
 public:
  stop_signals_held();
  ~stop_signals_held();
  stop_signals_held(const stop_signals_held&) = delete;
  stop_signals_held& operator=(const stop_signals_held&) = delete;
};

// Ends the process by `sig` with that signal's default action, from a
// handler too (only async-signal-safe calls): inside the handler of `sig`
// the signal is raised pending and delivered once unblocked.
[[noreturn]] void end_by_signal(int sig);

}  // namespace platform
