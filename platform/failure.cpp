#include "platform/failure.hpp"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "platform/output.hpp"

namespace failure_detail {
std::string with_text(const char* kind, const std::string& text) {
  return std::string(kind) + "(\"" + text + "\")";
}
}  // namespace failure_detail

namespace platform {

std::string fatal_report(const std::exception& e) {
  std::string shown;
  if (auto known = dynamic_cast<const Exception*>(&e)) {
    shown = known->describe();
  } else if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e)) {
    // An allocation that failed, or a size beyond what a container can hold.
    shown = "Out_of_memory";
  } else if (dynamic_cast<const std::out_of_range*>(&e)) {
    shown = failure_detail::with_text("Invalid_argument", "index out of bounds");
  } else {
    // Any other exception of the C++ library: its message is the library's,
    // not this system's, and is not shown.
    shown = failure_detail::with_text("Failure", "internal error");
  }
  return "Fatal error: exception " + shown;
}

int report_failure(const std::exception& e) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", fatal_report(e).c_str());
  std::fflush(stderr);
  return 2;
}

int run_program(const std::function<void()>& body) {
  hold_closed_output_descriptors();
  try {
    body();
  } catch (const Early_exit& end) {
    if (end.status() != 0) {
      std::fflush(stdout);
      std::fwrite(end.text().data(), 1, end.text().size(), stderr);
      std::fflush(stderr);
      return end.status();
    }
    std::fwrite(end.text().data(), 1, end.text().size(), stdout);
  } catch (const std::exception& e) {
    return report_failure(e);
  }
  // A run is a success only when everything it wrote reached its place,
  // on either stream.
  try {
    flush_stdout();
    flush_stderr();
  } catch (const Sys_error& e) {
    return report_failure(e);
  }
  return 0;
}

}  // namespace platform
