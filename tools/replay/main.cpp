// fieldmenu-replay: runs the whole program headless with its keys taken from standard input, and
// writes the picture it left as a PNG, optionally with the game state and one picture per key.
//
//   fieldmenu-replay [--state STATE.json] [--frames DIR] [--gif FILE] [--narration FILE]
//                    [--speech[=brief|full]] [--window-keys] [--font FILE] [--] OUT.png < KEYS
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
#include "platform/host/keys/keys.h"
#include "platform/host/lifetime/program_arguments.h"
#include "platform/host/terminal/standard_streams.h"
#include "platform/options/command_line.h"
#include "platform/options/speech_option.h"
#include "tools/gif_session.h"
#include "tools/replay/replay_outputs.h"
#include "tools/replay/replayed_window_keys.h"
#include "widgets/font_options.h"

namespace {

// A bad command line or an output that cannot be written; 0 and 1 are the program's own.
constexpr int kToolErrorStatus = kUsageErrorStatus;

struct Options {
  std::string out_png;
  std::optional<std::string> state_json;
  std::optional<std::string> frames_dir;
  std::optional<std::string> gif;
  std::optional<std::string> narration;
  CommandLine line;  // for the options the program itself takes (the font's)
};

// The frames written so far; an observer called from inside PollKey can only leave its count here.
struct {
  bool wanted = false;
  int written = 0;
} frames = {};

// The transcript: each announcement with the key that caused it, the key taken last before it.
struct {
  std::string last_key;  // empty before the first key
  std::string lines;
  bool help_shown = false;  // --window-keys: F1 said the help, and the next key closes it
} transcript = {};

[[noreturn]] void UsageError(const std::string& reason) {
  std::cerr << "fieldmenu-replay: " << reason << "\n"
            << "Try 'fieldmenu-replay --help' for more information.\n";
  std::exit(kToolErrorStatus);
}

// Nothing the run was to write is left behind, and files at the output names stay as they were.
[[noreturn]] void OutputError(const std::string& reason) {
  AbandonOutputs();
  std::cerr << "fieldmenu-replay: " << reason << "\n";
  std::exit(kToolErrorStatus);
}

std::optional<std::string> ValueIfGiven(const CommandLine& line, OptionName name) {
  if (!line.Has(name)) return std::nullopt;
  return line.Value(name);
}

// The shared parser, then what only this tool refuses: "-" as the picture, since standard
// output carries the program's report.
Options ParseArguments(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(ReplaySyntax(), argc, argv);
  if (parsed.exit_status) std::exit(*parsed.exit_status);
  Options options;
  options.line = parsed.line;
  options.out_png = parsed.line.operand.value_or("");
  if (options.out_png == "-")
    UsageError("OUT.png cannot be standard output (-), which carries the program's report");
  options.state_json = ValueIfGiven(parsed.line, OptionName::kState);
  options.frames_dir = ValueIfGiven(parsed.line, OptionName::kFrames);
  options.gif = ValueIfGiven(parsed.line, OptionName::kGif);
  options.narration = ValueIfGiven(parsed.line, OptionName::kNarration);
  return options;
}

// An empty argument is no name at all; it is refused rather than skipped, before the parsing.
void RejectEmptyArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '\0') UsageError("argument " + std::to_string(i) + " is empty");
}

// Every output is checked, and its temporary place made, before a single key is run.
void CheckOutputs(const Options& options) {
  std::string refusal = PrepareOutputs(
      {options.out_png, options.state_json, options.frames_dir, options.gif, options.narration});
  if (refusal.empty()) refusal = WaitForOutputReaders();
  if (!refusal.empty()) OutputError(refusal);
}

// A frame that cannot be written ends the run at once: the outputs could not all be whole.
void WriteFrame(std::string_view) {
  const std::string error = StageFrame(frames.written + 1);
  if (!error.empty()) OutputError(error);
  ++frames.written;
}

// A key as the transcript shows it: a printable character as itself, any other byte (a blank, a
// line break, a backslash) as \xHH, and "start" before the first key.
std::string KeyLabel(std::string_view key) {
  if (key.empty()) return "start";
  std::string label;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F && byte != '\\') {
      label += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    label += escaped;
  }
  return label;
}

void WriteAnnouncement(std::string_view text) {
  transcript.lines += KeyLabel(transcript.last_key) + "\t" + std::string(text) + "\n";
}

// --window-keys: the window's own keys act here and are labelled by their names ("F4"). As in the
// window, the key after the help only closes it.
bool TakeWindowKey(std::string_view key) {
  if (transcript.help_shown) {
    transcript.help_shown = false;
    return true;
  }
  const WindowKey* own = ReplayedWindowKey(key);
  if (own == nullptr) return false;
  transcript.last_key = own->name;
  ActAsTheWindow(*own);
  transcript.help_shown = own->action == WindowAction::kHelp;
  return true;
}

// The key observer also keeps the key for the transcript, before the frame is taken.
void TranscribeKeys(RunSetup& setup, NarrationLevel level) {
  setup.on_key_handoff = [write_frame = setup.on_key_handoff](std::string_view key) {
    transcript.last_key = key;
    if (write_frame) write_frame(key);
  };
  setup.narration_listener = WriteAnnouncement;
  setup.narration_level = level;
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
  return "{\"CurrentMp\": " + std::to_string(Game.current_mp) +
         ", \"MaxMp\": " + std::to_string(Game.max_mp) + ", \"items\": " + AmountsJson(Game.items) +
         ", \"spells\": " + AmountsJson(Game.spells) + "}\n";
}

void WriteOutputs(const Options& options) {
  std::string error = StagePicture();
  if (error.empty() && options.state_json) error = StageState(StateJson());
  if (error.empty() && options.gif) error = StageGif();
  if (error.empty() && options.narration) error = StageNarration(transcript.lines);
  if (error.empty()) error = CommitOutputs();
  if (!error.empty()) OutputError(error);
}

// A GIF frame that cannot be written ends the run at once, as a frame file does.
void GifFailed(const std::string& reason) {
  OutputError(NamingTheGif(reason));
}

// The GIF takes its frames at the key handoffs too, after the frames directory's picture.
void RecordGif(RunSetup& setup) {
  StartGifSession(GifStagingPath(), GifFailed);
  setup.on_key_handoff = [write_frame = setup.on_key_handoff](std::string_view key) {
    if (write_frame) write_frame(key);
    GifKeyHandedOver();
  };
  setup.on_animation_step = GifAnimationStep;
}

// Runs the program to its end on the keys of standard input, whatever it is, and gives its status.
int RunProgramToItsEnd(const Options& options) {
  const CommandLine& line = options.line;
  RunSetup setup;
  setup.input = RunInput::kFd;
  setup.input_fd = STDIN_FILENO;
  if (frames.wanted) setup.on_key_handoff = WriteFrame;
  if (options.gif) RecordGif(setup);
  // Without --speech the transcript is brief, as --speech alone is.
  if (options.narration) {
    const NarrationLevel level = NarrationLevelFrom(line);
    TranscribeKeys(setup, line.Has(OptionName::kSpeech) ? level : NarrationLevel::kBrief);
  }
  setup.before_start = [&line] {
    UseFontOptions(line, ReplaySyntax());
    if (line.Has(OptionName::kWindowKeys)) {
      SetRedirectedExtendedKeys(true);
      SetOwnKeyFilter(TakeWindowKey);
    }
  };
  const int status = RunProgramInProcess(setup);
  std::cout.flush();
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** given_argv) {
  SecureStandardStreams();
  char** argv = Utf8Arguments(argc, given_argv);
  RemoveStagedOutputsOnSignals();
  RejectEmptyArguments(argc, argv);
  const Options options = ParseArguments(argc, argv);
  CheckOutputs(options);
  frames.wanted = options.frames_dir.has_value();
  // At a terminal the run waits for keys typed there; a person who meant to redirect a file would
  // otherwise see nothing happen.
  if (isatty(STDIN_FILENO) == 1)
    std::cerr << "fieldmenu-replay: reading keys from standard input, the terminal; "
                 "Ctrl+D ends them\n";
  const int status = RunProgramToItsEnd(options);
  WriteOutputs(options);
  return status;
}
