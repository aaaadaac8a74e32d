// Fonts that never end or are far too big, read by the real program under a 256 MB address-space
// limit: a device, a huge sparse file and a pipe that keeps writing must each end with the report
// their data calls for, never with an abort or memory that grows with the source.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "platform/host/lifetime/ending.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "widgets/font.h"
#include "widgets/font_fields.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";
constexpr rlim_t kAddressSpaceLimit_bytes = rlim_t{256} << 20;

// The sanitizer's shadow memory alone is larger than the limit, so there only the outcome counts.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCanLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCanLimitAddressSpace = false;
#else
constexpr bool kCanLimitAddressSpace = true;
#endif
#else
constexpr bool kCanLimitAddressSpace = true;
#endif

// A child that opens `fifo` for writing, writes `head` once and then `tail` again and again until
// the reader goes away; killed with the returned process, should the program never open it.
std::unique_ptr<ChildProcess> FifoWriter(const fs::path& fifo, std::string head, std::string tail) {
  mkfifo(fifo.c_str(), 0600);
  return std::make_unique<ChildProcess>(ChildSetup{.body = [fifo, head, tail] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) _exit(1);
    for (const std::string* bytes = &head;; bytes = &tail) {
      for (std::size_t done = 0; done < bytes->size();) {
        const ssize_t n = write(fd, bytes->data() + done, bytes->size() - done);
        if (n <= 0) _exit(0);
        done += static_cast<std::size_t>(n);
      }
    }
  }});
}

// The replay tool in `dir`, keys from /dev/null (an empty key input), address space limited.
ChildRun RunReplay(const ScratchDir& dir) {
  return RunChild({.argv = {kReplay, "out.png"},
                   .body =
                       [] {
                         if (!kCanLimitAddressSpace) return;
                         const rlimit limit{kAddressSpaceLimit_bytes, kAddressSpaceLimit_bytes};
                         if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kChildSetupFailed);
                       },
                   .directory = dir.path()});
}

std::string Numbers(int count, const std::string& text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text + "\r\n";
  return out;
}

const std::string kAnyParserReport =
    "\r\n(Input past end of file|Overflow|Type mismatch) in module KELVAR   at address "
    "[0-9A-F]{4}:[0-9A-F]{4}\r\n";

struct EndlessCase {
  const char* what;
  // Puts the font in place; a returned writer lives until the run has ended.
  std::function<std::unique_ptr<ChildProcess>(const ScratchDir&)> place_font;
  int status;
  std::string report;  // a regular expression for all that the program prints
};

std::string Exactly(const char* message, FailurePlace place) {
  return std::regex_replace(FatalReportLine(message, place), std::regex(R"([.*+?()\[\]{}|^$\\])"),
                            R"(\$&)");
}

TEST(EndlessFontTest, EndsWithTheReportItsDataCallsFor) {
  const EndlessCase cases[] = {
      {"the shipped font (the limit alone is no fault)",
       [](const ScratchDir& dir) {
         fs::copy_file(kShippedFont, (dir / kFontFileName));
         return nullptr;
       },
       0, ""},
      // Bytes 0 are dropped, so the first field runs to the cap and the second finds no data.
      {"/dev/zero",
       [](const ScratchDir& dir) {
         fs::create_symlink("/dev/zero", (dir / kFontFileName));
         return nullptr;
       },
       1, Exactly("Input past end of file", kFontPastEndPlace)},
      // Its first byte 26 comes early, and the data ends there.
      {"/dev/urandom",
       [](const ScratchDir& dir) {
         fs::create_symlink("/dev/urandom", (dir / kFontFileName));
         return nullptr;
       },
       1, kAnyParserReport},
      {"a sparse file of 2 GiB",
       [](const ScratchDir& dir) {
         const int fd = open((dir / kFontFileName).c_str(), O_WRONLY | O_CREAT, 0644);
         EXPECT_EQ(ftruncate(fd, off_t{2} << 30), 0);
         close(fd);
         return nullptr;
       },
       1, Exactly("Input past end of file", kFontPastEndPlace)},
      {"a pipe writing 1,000 numbers and then digits for ever",
       [](const ScratchDir& dir) {
         return FifoWriter(dir / kFontFileName, Numbers(1000, "-128"), std::string(4096, '7'));
       },
       1, Exactly("Overflow", kFontOverflowPlace)},
      {"a pipe writing the whole font and then blanks for ever",
       [](const ScratchDir& dir) {
         return FifoWriter(dir / kFontFileName, Numbers(kFontNumbers, "0"), std::string(4096, ' '));
       },
       0, ""},
  };
  for (const EndlessCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::unique_ptr<ChildProcess> writer = c.place_font(dir);
    const ChildRun outcome = RunReplay(dir);
    ASSERT_NE(outcome.status, kChildSetupFailed) << "could not limit the address space";
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(std::regex_match(outcome.output, std::regex(c.report)))
        << "standard output was \"" << outcome.output << "\"";
  }
}

}  // namespace
