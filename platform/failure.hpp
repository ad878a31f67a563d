#pragma once
// The failure kinds a run can end with. Each carries the system's own text;
// `describe` shows the kind with its text, as the unhandled-failure report
// prints it: Failure("sqrt_I"), Division_by_zero, Parse_error, ...
#include <exception>
#include <functional>
#include <string>

class Exception : public std::exception {
 public:
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const noexcept { return text_; }
  // The kind and its text, e.g. Failure("dim>=1").
  virtual std::string describe() const = 0;

 protected:
  explicit Exception(std::string text) : text_(std::move(text)) {}

 private:
  std::string text_;
};

namespace failure_detail {
std::string with_text(const char* kind, const std::string& text);
}

#define DECLARE_FAILURE_WITH_TEXT(Name)                                  \
  class Name : public Exception {                                        \
   public:                                                               \
    explicit Name(std::string text) : Exception(std::move(text)) {}      \
    std::string describe() const override {                              \
      return failure_detail::with_text(#Name, text());                   \
    }                                                                    \
  };
#define DECLARE_FAILURE_WITHOUT_TEXT(Name)                               \
  class Name : public Exception {                                        \
   public:                                                               \
    Name() : Exception(#Name) {}                                         \
    std::string describe() const override { return #Name; }              \
  };

// The general failure of a broken precondition: "sqrt_I", "dim>=1", ...
DECLARE_FAILURE_WITH_TEXT(Failure)
// A bad argument to a platform operation: "index out of bounds".
DECLARE_FAILURE_WITH_TEXT(Invalid_argument)
// A file that cannot be opened: "func.cfg: No such file or directory".
DECLARE_FAILURE_WITH_TEXT(Sys_error)
// The graphics facility: "graphic screen not opened", an unreachable display.
DECLARE_FAILURE_WITH_TEXT(Graphic_failure)
// Integer division or remainder by zero.
DECLARE_FAILURE_WITHOUT_TEXT(Division_by_zero)
// A lookup that finds nothing (a settings key, an empty queue).
DECLARE_FAILURE_WITHOUT_TEXT(Not_found)
// A formula that does not match the grammar.
DECLARE_FAILURE_WITHOUT_TEXT(Parse_error)
// The user's request to stop ('Q' in the display window).
DECLARE_FAILURE_WITHOUT_TEXT(Exit)

#undef DECLARE_FAILURE_WITH_TEXT
#undef DECLARE_FAILURE_WITHOUT_TEXT

// An orderly end of the run before its work starts: a help request (status 0,
// its text goes to standard output) or a command-line error (status 2, its
// text goes to standard error). It is no failure: `run_program` prints the
// text alone, without the fatal-error report.
class Early_exit : public std::exception {
 public:
  Early_exit(int status, std::string text) : status_(status), text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }
  int status() const noexcept { return status_; }
  const std::string& text() const noexcept { return text_; }

 private:
  int status_;
  std::string text_;
};

namespace platform {

// Runs a program body. A failure that nothing handled is reported on
// standard error as "Fatal error: exception <kind and text>\n" and gives exit
// status 2; a normal end gives 0; an Early_exit prints its text and gives its
// status. A normal end or a help request whose standard output or standard
// error could not be written (platform::flush_stdout, flush_stderr) gives the
// report of that Sys_error and 2; when standard error itself is lost, the
// status alone tells. A closed standard output or error is first held by a
// descriptor that refuses writes (platform::hold_closed_output_descriptors).
// Only the programs' main functions call this.
int run_program(const std::function<void()>& body);

// Writes the unhandled-failure report of a failure on standard error, after
// whatever standard output still holds, and returns its exit status, 2.
// run_program reports with it; so does a failure met where no exception may
// travel to main (inside a C library's callback), which then ends the
// process with the status itself.
int report_failure(const std::exception& e);

// The report line of a failure, without the trailing newline. Exceptions of
// the C++ library are shown as this system's kinds, never with the library's
// message: Out_of_memory for a failed allocation or a size beyond a
// container's reach, Invalid_argument("index out of bounds") for a checked
// index, Failure("internal error") for the rest.
std::string fatal_report(const std::exception& e);

}  // namespace platform
