// fieldmenu-replay: runs the whole program headless with its keys taken from standard input, and
// writes the picture it left as a PNG, optionally with the game state and one picture per key.
//
//   fieldmenu-replay OUT.png [--state STATE.json] [--frames DIR]
//
// Exits with the program's own status (0 after a normal end, 1 after a failure report), or 2 for
// a usage error or an output that cannot be written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "menu/game_state.h"
#include "menu/program.h"
#include "platform/standard_streams.h"
#include "tools/replay_outputs.h"

namespace {

// A bad command line or an output that cannot be written; 0 and 1 are the program's own.
constexpr int kToolErrorStatus = 2;
constexpr std::string_view kUsage =
    "usage: fieldmenu-replay OUT.png [--state STATE.json] [--frames DIR]\n";

struct Options {
  std::string out_png;
  std::optional<std::string> state_json;
  std::optional<std::string> frames_dir;
};

// The frames written so far; an observer called from inside PollKey can only leave its count here.
struct {
  bool wanted = false;
  int written = 0;
} frames = {};

[[noreturn]] void UsageError(const std::string& reason) {
  std::cerr << "fieldmenu-replay: " << reason << "\n" << kUsage;
  std::exit(kToolErrorStatus);
}

// Nothing the run was to write is left behind, and files at the output names stay as they were.
[[noreturn]] void OutputError(const std::string& reason) {
  AbandonOutputs();
  std::cerr << "fieldmenu-replay: " << reason << "\n";
  std::exit(kToolErrorStatus);
}

// Takes the value after an option, refusing a second copy of the same option.
void TakeOptionValue(std::optional<std::string>& slot, std::string_view option, int& i, int argc,
                     char** argv) {
  if (slot) UsageError(std::string(option) + " given twice");
  if (i + 1 >= argc) UsageError(std::string(option) + " needs a value");
  slot = argv[++i];
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--state") {
      TakeOptionValue(options.state_json, arg, i, argc, argv);
    } else if (arg == "--frames") {
      TakeOptionValue(options.frames_dir, arg, i, argc, argv);
    } else if (arg.size() > 1 && arg[0] == '-') {
      UsageError("unknown option " + std::string(arg));
    } else if (!options.out_png.empty()) {
      UsageError("more than one output picture: " + options.out_png + " and " + std::string(arg));
    } else {
      options.out_png = arg;
    }
  }
  if (options.out_png.empty()) UsageError("no output picture named");
  return options;
}

// An empty argument is no name at all; it is refused rather than skipped, before the parsing.
void RejectEmptyArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '\0') UsageError("argument " + std::to_string(i) + " is empty");
}

// Every output is checked, and its temporary place made, before a single key is run.
void CheckOutputs(const Options& options) {
  const std::string refusal =
      PrepareOutputs({options.out_png, options.state_json, options.frames_dir});
  if (!refusal.empty()) OutputError(refusal);
}

// A frame that cannot be written ends the run at once: the outputs could not all be whole.
void WriteFrame(std::string_view) {
  const std::string error = StageFrame(frames.written + 1);
  if (!error.empty()) OutputError(error);
  ++frames.written;
}

std::string AmountsJson(const EntryTable& table) {
  std::string text = "[";
  for (int i = 0; i < kTableRows; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(table[i].amount);
  }
  return text + "]";
}

std::string StateJson() {
  return "{\"CurrentMp\": " + std::to_string(CurrentMp) + ", \"MaxMp\": " + std::to_string(MaxMp) +
         ", \"items\": " + AmountsJson(ItemTable) + ", \"spells\": " + AmountsJson(SpellTable) +
         "}\n";
}

void WriteOutputs(const Options& options) {
  std::string error = StagePicture();
  if (error.empty() && options.state_json) error = StageState(StateJson());
  if (error.empty()) error = CommitOutputs();
  if (!error.empty()) OutputError(error);
}

// Runs the program to its end on the keys of standard input, whatever it is, and gives its status.
int RunProgramToItsEnd() {
  RunSetup setup;
  setup.input = RunInput::kFd;
  setup.input_fd = STDIN_FILENO;
  if (frames.wanted) setup.on_key_handoff = WriteFrame;
  const int status = RunProgramInProcess(setup);
  std::cout.flush();
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  SecureStandardStreams();
  RejectEmptyArguments(argc, argv);
  const Options options = ParseArguments(argc, argv);
  CheckOutputs(options);
  frames.wanted = options.frames_dir.has_value();
  const int status = RunProgramToItsEnd();
  WriteOutputs(options);
  return status;
}
