// Windows' error codes as reasons: the system's own text on one line, read like strerror's inside
// "X: reason" messages, the code kept after it, and the bare number only when there is no text.
#include "platform/host/files/windows/system_error_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Known {
  DWORD code;
  const char* windows;  // in Windows' English
  const char* wine;     // Wine words its table in its own, shorter English
};

// Codes the file operations meet; 267 is a missing folder's, as GetTempFileNameW reports it.
const Known kKnown[] = {
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified (2)", "File not found (2)"},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified (3)", "Path not found (3)"},
    {ERROR_ACCESS_DENIED, "Access is denied (5)", "Access denied (5)"},
    {ERROR_DISK_FULL, "There is not enough space on the disk (112)", "Disk full (112)"},
    {ERROR_DIRECTORY, "The directory name is invalid (267)", "Directory name invalid (267)"},
};

bool SystemSpeaksEnglish() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH;
}

bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(SystemErrorTextTest, AKnownCodeIsTheSystemsTextOnOneLineWithTheCodeAfterIt) {
  for (const Known& known : kKnown) {
    const std::string text = SystemErrorText(known.code);
    const std::string code = " (" + std::to_string(known.code) + ")";
    ASSERT_GT(text.size(), code.size()) << text;
    EXPECT_EQ(text.substr(text.size() - code.size()), code) << text;
    const std::string message = text.substr(0, text.size() - code.size());
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(message.back(), '.') << text;
    EXPECT_NE(message.back(), ' ') << text;
    EXPECT_EQ(message.find("Windows error"), std::string::npos) << text;
    // The words themselves only where the system gives them in English.
    if (SystemSpeaksEnglish()) {
      EXPECT_EQ(text, UnderWine() ? known.wine : known.windows);
    }
  }
}

TEST(SystemErrorTextTest, ACodeTheSystemHasNoTextForIsGivenByItsNumber) {
  // The customer bit: a code of an application's own, which the system's table never holds.
  constexpr DWORD kOwnCode = 0x20001234;
  EXPECT_EQ(SystemErrorText(kOwnCode), "Windows error 536875572");
  EXPECT_EQ(SystemErrorText(0xFFFFFFFF), "Windows error 4294967295");
}

}  // namespace
