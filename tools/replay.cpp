// fieldmenu-replay: runs the whole program headless with its keys taken from standard input, and
// writes the picture it left as a PNG, optionally with the game state and one picture per key.
//
//   fieldmenu-replay OUT.png [--state STATE.json] [--frames DIR]
//
// Exits with the program's own status (0 after a normal end, 1 after a failure report), or 2 for
// a usage error or an output that cannot be written.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "menu/game_state.h"
#include "menu/program.h"
#include "tools/surface_png.h"

namespace fs = std::filesystem;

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

// The frames written so far and the first frame that could not be written; an observer called
// from inside PollKey can only leave its result here.
struct {
  std::string dir;
  int written = 0;
  std::string error;
} frames = {};

[[noreturn]] void UsageError(const std::string& reason) {
  std::cerr << "fieldmenu-replay: " << reason << "\n" << kUsage;
  std::exit(kToolErrorStatus);
}

[[noreturn]] void OutputError(const std::string& reason) {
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

// Whether a file could be created or replaced at `path`, checked before the run so that a bad
// name fails at once rather than after the keys have been spent.
bool CanWriteFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0)
    return !S_ISDIR(info.st_mode) && access(path.c_str(), W_OK) == 0;
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(parent.c_str(), W_OK | X_OK) == 0;
}

void CheckOutputs(const Options& options) {
  if (!CanWriteFile(options.out_png)) OutputError("cannot write " + options.out_png);
  if (options.state_json && !CanWriteFile(*options.state_json))
    OutputError("cannot write " + *options.state_json);
  if (options.frames_dir) {
    std::error_code failure;
    fs::create_directories(*options.frames_dir, failure);
    if (failure || !fs::is_directory(*options.frames_dir))
      OutputError("cannot use " + *options.frames_dir + " as the frames directory");
  }
}

void WriteFrame(std::string_view) {
  if (!frames.error.empty()) return;
  char name[16];
  std::snprintf(name, sizeof name, "%05d.png", frames.written + 1);
  if (WriteSurfacePng((fs::path(frames.dir) / name).string(), &frames.error)) ++frames.written;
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

bool WriteStateJson(const std::string& path, std::string* error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << StateJson();
  file.close();
  if (file) return true;
  *error = path + ": cannot be written";
  return false;
}

// Runs the program to its end on the keys of standard input, whatever it is, and gives its status.
int RunProgramToItsEnd() {
  RunSetup setup;
  setup.input = RunInput::kFd;
  setup.input_fd = STDIN_FILENO;
  if (!frames.dir.empty()) setup.on_key_handoff = WriteFrame;
  const int status = RunProgramInProcess(setup);
  std::cout.flush();
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseArguments(argc, argv);
  CheckOutputs(options);
  if (options.frames_dir) frames.dir = *options.frames_dir;
  const int status = RunProgramToItsEnd();

  std::string error;
  if (!WriteSurfacePng(options.out_png, &error)) OutputError(error);
  if (options.state_json && !WriteStateJson(*options.state_json, &error)) OutputError(error);
  if (!frames.error.empty()) OutputError(frames.error);
  return status;
}
