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
  const char* box;     // the message box's text for the report "REPORT in module KELVAR ..."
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
    folder = fs::current_path().string() + static_cast<char>(fs::path::preferred_separator);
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
  const std::string report =
      "\r\n" + std::string(c.report) + " in module KELVAR at address 1:2\r\n";
  const std::string box = FailureBoxText(report);
  EXPECT_EQ(box, WithRunFolder(c.box, folder));
}

// With no file being read the plain words are the program's; a message without plain words of
// its own is given as it is.
TEST(FailureBoxTextTest, SaysWhatWentWrongBeforeTheReport) {
  ResetUserMessages();
  EXPECT_EQ(FailureBoxText("\r\nDevice I/O error in module KELVAR at address 0E2F:0142\r\n"),
            "The connection to the display was lost.\n"
            "Device I/O error in module KELVAR at address 0E2F:0142");
  EXPECT_EQ(FailureBoxText("Overflow in module KELVAR at address 1C4E:0032"),
            "The program stopped on an error: Overflow.\n"
            "Overflow in module KELVAR at address 1C4E:0032");
  testing::internal::CaptureStderr();
  TellUser("fieldmenu: unknown option --bogus");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(FailureBoxText(""), "fieldmenu: unknown option --bogus");
  ResetUserMessages();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FontFailureNamesTest,
    testing::Values(
        FontFailureCase{"missing", "File not found", "",
                        "The font file CWD/scr13.fnt is not there.\n"
                        "File not found in module KELVAR at address 1:2"},
        FontFailureCase{"truncated", "Input past end of file", "",
                        "The font file CWD/scr13.fnt ends too soon: it is cut short, or not a "
                        "font file.\nInput past end of file in module KELVAR at address 1:2"},
        FontFailureCase{"named", "File not found",
                        "fieldmenu: font file /nonexistent/my.fnt: File not found",
                        "The font file /nonexistent/my.fnt is not there.\n"
                        "File not found in module KELVAR at address 1:2\n"
                        "fieldmenu: font file /nonexistent/my.fnt: File not found"},
        FontFailureCase{"searched", "File not found",
                        "fieldmenu: scr13.fnt not found in CWD/, /nonexistent/share/",
                        "The font file scr13.fnt (looked for in CWD/, /nonexistent/share/) is "
                        "not there.\nFile not found in module KELVAR at address 1:2\n"
                        "fieldmenu: scr13.fnt not found in CWD/, /nonexistent/share/"}),
    [](const testing::TestParamInfo<FontFailureCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
