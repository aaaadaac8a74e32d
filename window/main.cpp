// fieldmenu: the field menu in a window, keys from the keyboard or from redirected input.
// SDL.h for its main: on Windows SDL's own entry point gives this one its arguments in UTF-8.
#include <SDL.h>

#include <optional>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/host/terminal/standard_streams.h"
#include "platform/input/key_bindings.h"
#include "platform/options/command_line.h"
#include "platform/options/speech_option.h"
#include "platform/options/window_settings.h"
#include "platform/settings/settings_file.h"
#include "platform/settings/settings_options.h"
#include "widgets/font_options.h"
#include "widgets/icon_art.h"
#include "window/audio_cues.h"
#include "window/backend.h"
#include "window/braille.h"
#include "window/failure_box.h"
#include "window/speech.h"
#include "window/speech_process.h"

int main(int argc, char** argv) {
  SecureStandardStreams();
  const ParseResult parsed = ParseCommandLine(WindowProgramSyntax(), argc, argv);
  if (parsed.exit_status) {
    if (*parsed.exit_status != 0) ShowStartFailureBox();
    return *parsed.exit_status;
  }
  KeyBindings player_bindings;
  const std::optional<CommandLine> line =
      OptionsWithSettingsFile(parsed.line, SettingsFilePath(), player_bindings);
  if (!line) {
    ShowStartFailureBox();
    return kUsageErrorStatus;
  }
  WindowSettings window = WindowSettingsFrom(*line);
  window.icon = DrawWindowIcon();
  UseWindowSettings(window);
  UseKeyBindings(KeyBindingsFrom(*line, player_bindings));
  RunSetup setup;
  setup.display = &kWindowBackend;
  // Speech starts as asked; F2 turns it on and off.
  setup.narration_listener = SpeakInSpeechProcess;
  setup.narration_level = NarrationLevelFrom(*line);
  setup.at_end = FinishSpeechProcess;
  UseVoiceChoice(VoiceChoiceFrom(*line));
  if (line->Has(OptionName::kBraille)) setup.shown_text_listener = ShowOnBraille;
  if (line->Has(OptionName::kAudioCues) && StartAudioCues()) setup.cue_listener = PlayCue;
  setup.before_start = [&line] { UseFontOptions(*line, WindowProgramSyntax()); };
  return RunProgramInProcess(setup);
}
