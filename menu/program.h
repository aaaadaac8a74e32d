// Start-up: the display, the font, the starting data, then menu passes until one asks to quit.
#pragma once

// Never returns: the program ends through EndProgram, or FatalReport on a failure.
[[noreturn]] void RunProgram();

// Every module back to its state before start-up, so a run in-process starts like a fresh one.
void ResetProgramState();
