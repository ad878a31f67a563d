#include "platform/failure.hpp"

#include <cstdio>
#include <new>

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
  } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
    shown = "Out_of_memory";
  } else {
    shown = failure_detail::with_text("Failure", e.what());
  }
  return "Fatal error: exception " + shown;
}

int run_program(const std::function<void()>& body) {
  try {
    body();
  } catch (const Early_exit& end) {
    std::fflush(stdout);
    std::FILE* stream = end.status() == 0 ? stdout : stderr;
    std::fwrite(end.text().data(), 1, end.text().size(), stream);
    std::fflush(stream);
    return end.status();
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", fatal_report(e).c_str());
    std::fflush(stderr);
    return 2;
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace platform
