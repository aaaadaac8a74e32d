// Start-up and the run of menu passes. The tables are filled only after the font has loaded, so
// a font failure ends the program with them still empty.
#include "menu/program.h"

#include "menu/game_state.h"
#include "menu/main_menu.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "widgets/font.h"

void RunProgram() {
  ModeSet();
  LoadFont();
  FillStartingData();
  do {
    RunMenuPass();
  } while (QuitRequested == 0);
  EndProgram();
}

void ResetProgramState() {
  CloseDisplay();
  ResetSurface();
  ResetHost();
  ResetFont();
  ResetGameState();
}
