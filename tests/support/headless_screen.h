// The one fixture for tests that draw on the real surface: every module reset, a freshly set
// headless display, and the program's end thrown as ProgramExit instead of leaving the process.
#pragma once

#include <gtest/gtest.h>

#include "menu/program.h"
#include "platform/draw/surface.h"

class HeadlessScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    RunSetup setup;
    setup.input = RunInput::kKeyboard;
    PrepareInProcessRun(setup);
    ModeSet();  // every pixel 0, so untouched pixels are told apart from the background 33
  }
  void TearDown() override { ResetProgramState(); }
};
