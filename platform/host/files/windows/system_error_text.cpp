// The system's message table through FormatMessageW. Inserts are left as they are ("%1"): the
// callers give the name they failed on themselves.
#include "platform/host/files/windows/system_error_text.h"

#include <windows.h>

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/host/files/windows/wide_text.h"

static_assert(std::is_same_v<DWORD, unsigned long>);

namespace {

struct LocalFreeing {
  void operator()(wchar_t* text) const { LocalFree(text); }
};

// A message on one line: each run of line breaks (some messages have two sentences on two lines)
// becomes one blank, and the trailing blanks and the final full stop go.
std::wstring OneLine(std::wstring_view text) {
  std::wstring line;
  for (const wchar_t c : text) {
    const bool breaks = c == L'\r' || c == L'\n';
    if (!breaks) line += c;
    if (breaks && !line.empty() && line.back() != L' ') line += L' ';
  }
  const auto trim = [&line] {
    while (!line.empty() && (line.back() == L' ' || line.back() == L'\t')) line.pop_back();
  };
  trim();
  if (!line.empty() && line.back() == L'.') line.pop_back();
  trim();
  return line;
}

}  // namespace

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const std::unique_ptr<wchar_t, LocalFreeing> held(buffer);
  const std::wstring line = length == 0 ? std::wstring() : OneLine({buffer, length});
  const std::string number = std::to_string(code);
  if (line.empty()) return "Windows error " + number;
  return Utf8Text(line) + " (" + number + ")";
}
