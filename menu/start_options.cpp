// The font's options: the one place both programs turn a command line into a font lookup.
#include "menu/start_options.h"

#include "platform/host/data_folders.h"
#include "widgets/font.h"

namespace {

constexpr const char* kDataFolderName = "fieldmenu";

}  // namespace

void UseFontOptions(const CommandLine& line, const ProgramSyntax& syntax) {
  if (line.Has(OptionName::kFont)) {
    UseFontFile(line.Value(OptionName::kFont));
    return;
  }
  SearchFontBeyondCurrentDirectory(InstalledDataFolders(kDataFolderName), syntax.program);
}

NarrationLevel NarrationLevelFrom(const CommandLine& line) {
  if (!line.Has(OptionName::kSpeech)) return NarrationLevel::kOff;
  const std::string value = line.Value(OptionName::kSpeech);
  if (value.empty()) return NarrationLevel::kBrief;
  return NarrationLevelNamed(value).value_or(NarrationLevel::kOff);
}
