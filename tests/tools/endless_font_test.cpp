// Fonts that never end or are far too big, read by the real program under a 256 MB address-space
// limit: a device, a huge sparse file and a pipe that keeps writing must each end with the report
// their data calls for, never with an abort or memory that grows with the source.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "platform/ending.h"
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

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "fieldmenu-endless-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() { fs::remove_all(path_); }
  fs::path Font() const { return path_ / kFontFileName; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A process that opens `fifo` for writing, writes `head` once and then `tail` again and again
// until the reader goes away. Killed on destruction, should the program never have opened it.
class FifoWriter {
 public:
  FifoWriter(const fs::path& fifo, std::string head, std::string tail) {
    mkfifo(fifo.c_str(), 0600);
    pid_ = fork();
    if (pid_ != 0) return;
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) _exit(1);
    WriteAll(fd, head);
    while (WriteAll(fd, tail)) {
    }
    _exit(0);
  }
  ~FifoWriter() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  static bool WriteAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  pid_t pid_ = -1;
};

struct Outcome {
  bool exited = false;
  int status = -1;
  int signal = 0;
  std::string out;
};

// The replay tool in `dir`, keys from /dev/null (an empty key input), address space limited.
Outcome RunReplay(const ScratchDir& dir) {
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    close(out_pipe[0]);
    close(out_pipe[1]);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    if (kCanLimitAddressSpace) {
      const rlimit limit{kAddressSpaceLimit_bytes, kAddressSpaceLimit_bytes};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    }
    execl(kReplay.c_str(), kReplay.c_str(), "out.png", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out_pipe[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = read(out_pipe[0], buffer, sizeof buffer)) > 0;)
    outcome.out.append(buffer, n);
  close(out_pipe[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  outcome.exited = WIFEXITED(wait_status);
  outcome.status = outcome.exited ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return outcome;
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
  std::function<std::unique_ptr<FifoWriter>(const ScratchDir&)> place_font;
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
         fs::copy_file(kShippedFont, dir.Font());
         return nullptr;
       },
       0, ""},
      // Bytes 0 are dropped, so the first field runs to the cap and the second finds no data.
      {"/dev/zero",
       [](const ScratchDir& dir) {
         fs::create_symlink("/dev/zero", dir.Font());
         return nullptr;
       },
       1, Exactly("Input past end of file", kFontPastEndPlace)},
      // Its first byte 26 comes early, and the data ends there.
      {"/dev/urandom",
       [](const ScratchDir& dir) {
         fs::create_symlink("/dev/urandom", dir.Font());
         return nullptr;
       },
       1, kAnyParserReport},
      {"a sparse file of 2 GiB",
       [](const ScratchDir& dir) {
         const int fd = open(dir.Font().c_str(), O_WRONLY | O_CREAT, 0644);
         EXPECT_EQ(ftruncate(fd, off_t{2} << 30), 0);
         close(fd);
         return nullptr;
       },
       1, Exactly("Input past end of file", kFontPastEndPlace)},
      {"a pipe writing 1,000 numbers and then digits for ever",
       [](const ScratchDir& dir) {
         return std::make_unique<FifoWriter>(dir.Font(), Numbers(1000, "-128"),
                                             std::string(4096, '7'));
       },
       1, Exactly("Overflow", kFontOverflowPlace)},
      {"a pipe writing the whole font and then blanks for ever",
       [](const ScratchDir& dir) {
         return std::make_unique<FifoWriter>(dir.Font(), Numbers(kFontNumbers, "0"),
                                             std::string(4096, ' '));
       },
       0, ""},
  };
  for (const EndlessCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::unique_ptr<FifoWriter> writer = c.place_font(dir);
    const Outcome outcome = RunReplay(dir);
    ASSERT_NE(outcome.status, 125) << "could not limit the address space";
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(std::regex_match(outcome.out, std::regex(c.report)))
        << "standard output was \"" << outcome.out << "\"";
  }
}

}  // namespace
