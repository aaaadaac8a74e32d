// The two ways the program ends: the fatal report (status 1) and the normal end (status 0). It
// knows the display and the prompt, nothing of keys or files: those close their own before ending.
#include "platform/host/lifetime/ending.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/host/numbers/numbers.h"
#include "platform/host/terminal/terminal.h"
#include "platform/host/terminal/user_messages.h"
#include "platform/speech/narration.h"

namespace {

// The module name is fixed at eight characters, padded with blanks.
constexpr std::string_view kModuleName = "KELVAR  ";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kPrompt = "Hit any key to return to system";
constexpr std::string_view kDisplayLostMessage = "Device I/O error";
constexpr FailurePlace kDisplayLost{0x0E2F, 0x0142};
constexpr std::string_view kDisplayRefusedMessage = "Illegal function call";
constexpr FailurePlace kDisplayRefused{0x0E2F, 0x0150};

struct {
  ExitMode exit_mode = ExitMode::kExitProcess;
  bool reporting = false;  // a FatalReport is under way
  bool prompting = false;  // it asks for a key before the end
  EndHook end_hook = nullptr;
} ending = {};

// Who owns the end, and whether a report is under way, as a watchdog on another thread or in a
// signal handler reads them: lock-free atomics, which both may touch.
enum EndClaim : int { kUnclaimed, kClaimedByProgram, kClaimedByWatchdog };
static_assert(std::atomic<int>::is_always_lock_free);
struct {
  std::atomic<int> owner{kUnclaimed};
  std::atomic<bool> reporting{false};
} end_claim;

// The program's own end, claimed once the display is closed or given up, so that a watchdog can
// still end a program stuck in closing a display whose server does not answer; a second claim (in
// throwing mode, a later run's end) finds it claimed already. Should the watchdog have won, it is
// leaving the process at this moment, with the status this end would have given: nothing more
// may be done here, not even a write.
void ClaimEndForProgram() {
  int expected = kUnclaimed;
  if (end_claim.owner.compare_exchange_strong(expected, kClaimedByProgram) ||
      expected == kClaimedByProgram)
    return;
  // A spin on the claim rather than a wait on it: the exit is a moment away, and the atomic wait is
  // missing from some of the runtimes the program is built for.
  while (end_claim.owner.load() == kClaimedByWatchdog) {
  }
}

void WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// std::cout stays synchronised with C's stdout (nothing turns that off), so its text is already
// in stdout's buffer and one fflush covers both. Not naming std::cout also keeps the iostreams out
// of the WebAssembly build, where they would more than double its size.
void FlushStandardOutput() {
  std::fflush(stdout);
}

void AskForKey() {
  WriteOut(kLineBreak);
  WriteOut(kPrompt);
  WaitForPromptKey();
  WriteOut(kLineBreak);
}

// The window shows the report too, so that a person sees why the menu stopped, even when the
// terminal is hidden behind it or there is none; and says it, for a player who cannot see it.
void ShowReportOnDisplay(std::string_view line, bool prompt) {
  while (!line.empty() && (line.front() == '\r' || line.front() == '\n')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  Announce(Announcement{std::string(line), {}});
  ShowFailureOnDisplay(line, prompt);
}

// Leaves with `status` as the exit mode says: flushes standard output and exits the process, or
// throws ProgramExit. A terminal left in prompt mode is restored first.
[[noreturn]] void LeaveProgram(int status) {
  ClaimEndForProgram();
  RestorePromptTerminal();
  ending.reporting = false;
  FlushStandardOutput();
  if (ending.end_hook != nullptr) ending.end_hook();
#if __cpp_exceptions  // a build without them (the page) always leaves the process
  if (ending.exit_mode == ExitMode::kThrowProgramExit) throw ProgramExit{status};
#endif
  std::exit(status);
}

// The end of a fatal report, from its prompt on.
[[noreturn]] void EndFatalReport() {
  if (ending.prompting) AskForKey();
  CloseDisplay();
  LeaveProgram(1);
}

}  // namespace

std::string FatalReportLine(std::string_view message, FailurePlace place) {
  const std::string address = HexText(place.segment, 4) + ":" + HexText(place.offset, 4);
  std::string line(kLineBreak);
  line.append(message).append(" in ").append("module ").append(kModuleName);
  line.append(" at address ").append(address).append(kLineBreak);
  return line;
}

void FatalReport(std::string_view message, FailurePlace place) {
  // A failure while a report is already under way (say, in the display's close) must not print a
  // second report or prompt again: the first one finishes the program.
  if (ending.reporting) LeaveProgram(1);
  ending.reporting = true;
  end_claim.reporting = true;
  FlushStandardOutput();
  const std::string line = FatalReportLine(message, place);
  TellFailure(message);
  WriteOut(line);
  ending.prompting = ConsoleIsInteractive();
  ShowReportOnDisplay(line, ending.prompting);
  EndFailure(EndFatalReport);
}

void EndProgram() {
  // Closing the window while the fatal prompt waits answers the prompt; the end stays a failure.
  if (PromptIsWaiting()) {
    RestorePromptTerminal();
    WriteOut(kLineBreak);
    CloseDisplay();
    LeaveProgram(1);
  }
  CloseDisplay();
  LeaveProgram(0);
}

namespace {

// The display library cannot be unwound from, nor trusted to tidy up after its own failure (its
// exit handlers were seen to abort on a corrupted heap), so the process leaves by _Exit once the
// report and the streams are out.
[[noreturn]] void EndUnderFailedDisplay(std::string_view message, FailurePlace place) {
  ClaimEndForProgram();
  const bool prompting = PromptIsWaiting();
  RestorePromptTerminal();
  FlushStandardOutput();
  if (!ending.reporting) {
    WriteOut(FatalReportLine(message, place));
  } else if (prompting) {
    WriteOut(kLineBreak);
  }
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

void DisplayConnectionLost() {
  EndUnderFailedDisplay(kDisplayLostMessage, kDisplayLost);
}

void DisplayRequestRefused() {
  EndUnderFailedDisplay(kDisplayRefusedMessage, kDisplayRefused);
}

std::string DisplayRequestRefusedLine() {
  return FatalReportLine(kDisplayRefusedMessage, kDisplayRefused);
}

void SetExitMode(ExitMode mode) {
  ending.exit_mode = mode;
}

void SetEndHook(EndHook hook) {
  ending.end_hook = hook;
}

bool ClaimEndForWatchdog(int& status) {
  int expected = kUnclaimed;
  if (!end_claim.owner.compare_exchange_strong(expected, kClaimedByWatchdog)) return false;
  status = end_claim.reporting ? 1 : 0;
  return true;
}

void ResetEnding() {
  ending = {};
  end_claim.owner = kUnclaimed;
  end_claim.reporting = false;
}
