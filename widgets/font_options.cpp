// The font's options: the one place both programs turn a command line into a font lookup.
#include "widgets/font_options.h"

#include "platform/host/files/data_folders.h"
#include "widgets/font.h"

namespace {

constexpr const char* kDataFolderName = "fieldmenu";

}  // namespace

void UseFontOptions(const CommandLine& line, const ProgramSyntax& syntax) {
  if (line.Has(OptionName::kFont)) {
    UseFontFile(line.Value(OptionName::kFont), syntax.program);
    return;
  }
  SearchFontBeyondCurrentDirectory(InstalledDataFolders(kDataFolderName), syntax.program);
  SearchFontBeforeCurrentDirectory(DataFoldersBeforeCurrent(kDataFolderName));
}
