// fieldmenu: the field menu in a window, keys from the keyboard or from redirected input.
#include <optional>

#include "menu/program.h"
#include "platform/display.h"
#include "platform/host/standard_streams.h"
#include "platform/input/key_bindings.h"
#include "platform/options/command_line.h"
#include "platform/options/window_settings.h"
#include "widgets/font_options.h"
#include "widgets/icon_art.h"
#include "window/settings_file.h"
#include "window/settings_options.h"

int main(int argc, char** argv) {
  SecureStandardStreams();
  const ParseResult parsed = ParseCommandLine(WindowProgramSyntax(), argc, argv);
  if (parsed.exit_status) return *parsed.exit_status;
  KeyBindings player_bindings;
  const std::optional<CommandLine> line =
      OptionsWithSettingsFile(parsed.line, SettingsFilePath(), player_bindings);
  if (!line) return kUsageErrorStatus;
  WindowSettings window = WindowSettingsFrom(*line);
  window.icon = DrawWindowIcon();
  UseWindowSettings(window);
  UseKeyBindings(KeyBindingsFrom(*line, player_bindings));
  RunSetup setup;
  setup.display = &kWindowBackend;
  setup.before_start = [&line] { UseFontOptions(*line, WindowProgramSyntax()); };
  return RunProgramInProcess(setup);
}
