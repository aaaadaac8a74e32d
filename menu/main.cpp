// fieldmenu: the field menu in a window, keys from the keyboard or from redirected input.
#include "menu/program.h"
#include "menu/start_options.h"
#include "platform/command_line.h"
#include "platform/display.h"
#include "platform/standard_streams.h"
#include "platform/window_settings.h"

int main(int argc, char** argv) {
  SecureStandardStreams();
  const ParseResult parsed = ParseCommandLine(WindowProgramSyntax(), argc, argv);
  if (parsed.exit_status) return *parsed.exit_status;
  UseWindowSettings(WindowSettingsFrom(parsed.line));
  RunSetup setup;
  setup.display = &kWindowBackend;
  setup.before_start = [&parsed] { UseFontOptions(parsed.line, WindowProgramSyntax()); };
  return RunProgramInProcess(setup);
}
