// The window settings a command line asks for, through the real parser.
#include "platform/options/window_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/parsed_options.h"

namespace {

// Turns option words into window settings by the same two steps for each test: parse them, then
// derive the settings. The table states four fields for every command line, so an option that
// disturbs a field it should not touch shows up too. Pace and screenshot folder have a test of
// their own.
WindowSettings SettingsFor(std::vector<std::string> args) {
  return WindowSettingsFrom(ParsedWindowOptions(std::move(args)));
}

TEST(WindowSettingsTest, WhatEachOptionAsksFor) {
  struct Case {
    std::vector<std::string> args;
    bool fullscreen;
    int scale;
    IntegerScale integer_scale;
    PictureAspect aspect;
  };
  constexpr auto k43 = PictureAspect::kFourThree;
  constexpr auto kOff = IntegerScale::kOff;
  // Scale 0 means that no size was asked for. "--scale 3" alone leaves fullscreen, but with
  // "--fullscreen" after it both the size and fullscreen hold. A bare "--integer-scale" means
  // vertical and does not take the following "--aspect" as its value.
  const Case cases[] = {
      {{}, true, 0, kOff, k43},  // as the program always started
      {{"--window"}, false, 0, kOff, k43},
      {{"--scale", "3"}, false, 3, kOff, k43},  // a size is a window's size
      {{"--scale=3", "--fullscreen"}, true, 3, kOff, k43},
      {{"--fullscreen", "--window"}, false, 0, kOff, k43},  // the last one counts
      {{"--window", "--fullscreen", "--window", "--fullscreen"}, true, 0, kOff, k43},
      {{"--integer-scale", "--aspect", "square"},
       true,
       0,
       IntegerScale::kVertical,
       PictureAspect::kSquare},
      {{"--integer-scale=vertical"}, true, 0, IntegerScale::kVertical, k43},
      {{"--integer-scale=both"}, true, 0, IntegerScale::kBoth, k43},
      {{"--aspect=4:3"}, true, 0, kOff, k43},
  };
  for (const Case& c : cases) {
    const WindowSettings settings = SettingsFor(c.args);
    // Names the command line in the failures below, until this turn of the loop ends.
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
    EXPECT_EQ(settings.scale, c.scale);
    EXPECT_EQ(settings.integer_scale, c.integer_scale);
    EXPECT_EQ(settings.aspect, c.aspect);
  }
}

TEST(WindowSettingsTest, PaceAndScreenshotFolder) {
  // No options at all, to pin the defaults that the second command line then changes.
  const WindowSettings plain = SettingsFor({});
  EXPECT_TRUE(plain.paced_animations);
  EXPECT_EQ(plain.screenshot_dir, "");
  const WindowSettings asked = SettingsFor({"--instant", "--screenshot-dir", "/tmp/shots"});
  EXPECT_FALSE(asked.paced_animations);
  EXPECT_EQ(asked.screenshot_dir, "/tmp/shots");
}

}  // namespace
