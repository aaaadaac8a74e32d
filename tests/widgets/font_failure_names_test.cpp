// A font that cannot be read is named where the person can see it: the report line on standard
// output stays as it is and names no file, so a failure's message box names the file (or every
// place searched) under it, and a file given with --font is also named on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host/terminal/user_messages.h"
#include "tests/support/program_runner.h"
#include "widgets/font.h"

namespace fs = std::filesystem;

namespace {

struct FontFailureCase {
  const char* name;
  const char* report;  // the report's message
  const char* told;    // the line on standard error, "" for none; "CWD/" is the run's directory
  const char* box;     // the message box's text under the report
};

class FontFailureNamesTest : public testing::TestWithParam<FontFailureCase> {};

std::string WithRunFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find("CWD/"); at != std::string::npos; at = text.find("CWD/"))
    text.replace(at, 4, folder);
  return text;
}

TEST_P(FontFailureNamesTest, BoxNamesTheFileAndStandardErrorNamesAFileGivenOutright) {
  const FontFailureCase& c = GetParam();
  std::string folder;
  RunOptions options;
  options.before_start = [&] {
    folder = fs::current_path().string() + "/";
    const std::string which = c.name;
    if (which == "missing" || which == "searched") fs::remove("scr13.fnt");
    if (which == "truncated") fs::resize_file("scr13.fnt", 40);
    if (which == "named") UseFontFile("/nonexistent/my.fnt", "fieldmenu");
    if (which == "searched") SearchFontBeyondCurrentDirectory({"/nonexistent/share/"}, "fieldmenu");
  };
  testing::internal::CaptureStderr();
  const ProgramRun run = RunProgramOnBytes("", options);
  const std::string stderr_text = testing::internal::GetCapturedStderr();

  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(c.report), std::string::npos) << run.output;
  const std::string told = WithRunFolder(c.told, folder);
  EXPECT_EQ(stderr_text, told.empty() ? "" : told + "\n");
  const std::string box = FailureBoxText("REPORT");
  EXPECT_EQ(box, "REPORT\n" + WithRunFolder(c.box, folder));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FontFailureNamesTest,
    testing::Values(FontFailureCase{"missing", "File not found", "", "font file CWD/scr13.fnt"},
                    FontFailureCase{"truncated", "Input past end of file", "",
                                    "font file CWD/scr13.fnt"},
                    FontFailureCase{"named", "File not found",
                                    "fieldmenu: font file /nonexistent/my.fnt: File not found",
                                    "fieldmenu: font file /nonexistent/my.fnt: File not found"},
                    FontFailureCase{"searched", "File not found",
                                    "fieldmenu: scr13.fnt not found in CWD/, /nonexistent/share/",
                                    "fieldmenu: scr13.fnt not found in CWD/, /nonexistent/share/"}),
    [](const testing::TestParamInfo<FontFailureCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
