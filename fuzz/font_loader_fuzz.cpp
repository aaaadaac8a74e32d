// Feeds arbitrary bytes to the font parser. Every input must end in one of two ways: a table of
// finite values, or a fatal report with one of the parser's messages and status 1. Anything else
// (a crash, a sanitizer report, another message) is a finding. Each input is also read in small
// blocks, which must change nothing, and as a source that repeats it for ever, which must end at
// the cap exactly as the same bytes would with a real end there.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/host/lifetime/ending.h"
#include "widgets/font.h"
#include "widgets/font_fields.h"

namespace {

constexpr std::string_view kParserMessages[] = {"Input past end of file", "Overflow",
                                                "Type mismatch"};

// Standard output goes to an in-memory file so that each report can be read back and checked.
int report_fd = -1;

void ClearReports() {
  std::fflush(stdout);
  std::cout.flush();
  if (ftruncate(report_fd, 0) != 0 || lseek(report_fd, 0, SEEK_SET) != 0) std::abort();
}

std::string ReadReports() {
  std::fflush(stdout);
  std::cout.flush();
  std::string text;
  char buffer[512];
  if (lseek(report_fd, 0, SEEK_SET) != 0) std::abort();
  for (ssize_t n; (n = read(report_fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// The report names the failing place after " at address "; any place is fine, so only the text
// before it and the line's length are compared.
bool IsParserReport(std::string_view report) {
  for (std::string_view message : kParserMessages) {
    const std::string line = FatalReportLine(message, FailurePlace{});
    const std::string prefix = line.substr(0, line.find(" at address "));
    if (report.size() == line.size() && report.starts_with(prefix)) return true;
  }
  return false;
}

struct Outcome {
  bool loaded = false;
  std::string report;
  FontValues values{};
};

// Runs one parse, as `parse` does it, and keeps what it left.
template <typename ParseInto>
Outcome ParseWith(ParseInto parse) {
  Outcome outcome;
  ClearReports();
  try {
    parse(outcome.values);
    outcome.loaded = true;
  } catch (const ProgramExit& exit) {
    if (exit.status != 1) {
      std::fprintf(stderr, "fatal report ended with status %d, not 1\n", exit.status);
      std::abort();
    }
    outcome.report = ReadReports();
  }
  return outcome;
}

Outcome Parse(std::string_view bytes) {
  return ParseWith([bytes](FontValues& values) { ParseFontData(bytes, values); });
}

// `bytes` handed out `block_bytes` at a time, and once they are used up either the end of the
// source or, when `endless`, the same bytes again.
Outcome ParseInBlocks(std::string_view bytes, std::size_t block_bytes, bool endless,
                      std::size_t cap_bytes) {
  std::size_t position = 0;
  const auto read_block = [&](char* buffer, std::size_t capacity) {
    std::size_t count = std::min(capacity, block_bytes);
    if (!endless) count = std::min(count, bytes.size() - position);
    for (std::size_t i = 0; i < count; ++i, ++position) buffer[i] = bytes[position % bytes.size()];
    return count;
  };
  return ParseWith([&](FontValues& values) {
    ParseFontSource({read_block, nullptr, cap_bytes}, values);
  });
}

std::string Repeated(std::string_view bytes, std::size_t size) {
  std::string text;
  while (text.size() < size) text.append(bytes.substr(0, size - text.size()));
  return text;
}

void CheckOutcome(const Outcome& outcome) {
  if (!outcome.loaded) {
    if (IsParserReport(outcome.report)) return;
    std::fprintf(stderr, "unexpected report: \"%s\"\n", outcome.report.c_str());
    std::abort();
  }
  for (const auto& columns : outcome.values)
    for (float value : columns)
      if (!std::isfinite(value)) {
        std::fprintf(stderr, "loaded a value that is not finite\n");
        std::abort();
      }
}

bool SameOutcome(const Outcome& a, const Outcome& b) {
  if (a.loaded != b.loaded) return false;
  if (!a.loaded) return a.report == b.report;
  for (int code = 0; code < kFontCodes; ++code)
    for (int column = 0; column < kGlyphColumns; ++column)
      if (std::memcmp(&a.values[code][column], &b.values[code][column], sizeof(float)) != 0)
        return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  report_fd = memfd_create("font_loader_fuzz_reports", 0);
  if (report_fd < 0 || dup2(report_fd, STDOUT_FILENO) < 0) std::abort();
  SetExitMode(ExitMode::kThrowProgramExit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Outcome outcome = Parse(bytes);
  CheckOutcome(outcome);

  // The data ends at the first byte 26, so whatever follows it must not change the outcome.
  const std::size_t end_of_data = bytes.find('\x1a');
  if (end_of_data != std::string_view::npos) {
    if (!SameOutcome(outcome, Parse(bytes.substr(0, end_of_data)))) {
      std::fprintf(stderr, "bytes after the first byte 26 changed the outcome\n");
      std::abort();
    }
  }
  if (bytes.empty()) return 0;

  // The look-ahead across block boundaries must not lose or repeat a byte.
  const std::size_t block_bytes = 1 + data[0] % 7;
  if (!SameOutcome(outcome, ParseInBlocks(bytes, block_bytes, false, kFontSourceCap_bytes))) {
    std::fprintf(stderr, "reading in blocks of %zu changed the outcome\n", block_bytes);
    std::abort();
  }

  // A source that never ends is cut at the cap, and what it sent up to there decides.
  const std::size_t cap_bytes = 2 * bytes.size() + 64;
  const Outcome endless = ParseInBlocks(bytes, block_bytes, true, cap_bytes);
  CheckOutcome(endless);
  if (!SameOutcome(endless, Parse(Repeated(bytes, cap_bytes)))) {
    std::fprintf(stderr, "an endless source did not end as its first bytes would\n");
    std::abort();
  }
  return 0;
}
