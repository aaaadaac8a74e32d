// The wide command line, split by the system's own rules, each argument in UTF-8.
#include "platform/host/lifetime/program_arguments.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/host/files/windows/wide_text.h"

char** Utf8Arguments(int argc, char** argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) LocalFree(wide);
    return argv;  // not the command line main was given: keep what it was given
  }
  texts.clear();
  for (int i = 0; i < count; ++i) texts.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  pointers.clear();
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers.data();
}
