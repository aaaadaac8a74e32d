// The font table and its loading. The table is private to this file, and every function here that
// writes it first clears what drawing made of the old values (converted glyphs, the text cache):
// no other code can write it and forget to.
#include "widgets/font.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/host/files/data_folders.h"
#include "platform/host/files/file_input.h"
#include "platform/host/terminal/user_messages.h"
#include "widgets/font_fields.h"
#include "widgets/glyphs.h"
#include "widgets/text.h"

namespace {

FontValues font_table{};

void ClearWhatTheFontMade() {
  ForgetConvertedGlyphs();
  ClearTextCache();
}

// Where the font comes from. With neither set, only the current directory is looked in.
struct {
  std::string named_file;
  bool search = false;
  std::vector<std::string> folders_before;
  std::vector<std::string> folders;
  std::string program;
} font_file = {};

std::string AbsoluteName(const std::string& path) {
  return path.starts_with('/') ? path : CurrentFolderName() + path;
}

std::string JoinedPlaces(const std::vector<std::string>& places) {
  std::string text;
  for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
  return text;
}

}  // namespace

void UseFontFile(std::string path, std::string program) {
  font_file.named_file = std::move(path);
  font_file.program = std::move(program);
}

void SearchFontBeyondCurrentDirectory(std::vector<std::string> folders, std::string program) {
  font_file.search = true;
  font_file.folders = std::move(folders);
  font_file.program = std::move(program);
}

void SearchFontBeforeCurrentDirectory(std::vector<std::string> folders) {
  font_file.folders_before = std::move(folders);
}

std::string FontFileToRead(std::vector<std::string>* searched) {
  searched->clear();
  if (!font_file.named_file.empty()) return font_file.named_file;
  if (!font_file.search) return kFontFileName;
  for (const std::string& folder : font_file.folders_before)
    if (PathIsThere(folder + kFontFileName)) return folder + kFontFileName;
  if (PathIsThere(kFontFileName)) return kFontFileName;
  for (const std::string& folder : font_file.folders)
    if (PathIsThere(folder + kFontFileName)) return folder + kFontFileName;
  *searched = font_file.folders_before;
  searched->push_back(CurrentFolderName());
  searched->insert(searched->end(), font_file.folders.begin(), font_file.folders.end());
  return kFontFileName;
}

// The report of a failure stays the one line on standard output, which names no file. Where the
// font was looked for goes to standard error, so that a person can tell where to put it; a file
// named by --font is named there with the failure; a message box names the file either way.
void LoadFont() {
  std::vector<std::string> searched;
  const std::string path = FontFileToRead(&searched);
  if (!searched.empty()) {
    const std::string places =
        std::string(kFontFileName) + " not found in " + JoinedPlaces(searched);
    TellUser(font_file.program + ": " + places);
    SetFailureSubject(std::string("font file ") + kFontFileName + " (looked for in " +
                      JoinedPlaces(searched) + ")");
  } else if (!font_file.named_file.empty()) {
    SetFailureSubject("font file " + path, font_file.program);
  } else {
    SetFailureSubject("font file " + AbsoluteName(path));
  }
  OpenInputFile(path.c_str());
  ClearWhatTheFontMade();
  ParseFontSource({ReadInputBlock, CloseInputFiles}, font_table);
  CloseInputFiles();
  SetFailureSubject("");
}

const FontValues& FontTable() {
  return font_table;
}

void SetGlyphValues(int code, const GlyphValues& values) {
  ClearWhatTheFontMade();
  font_table[code - kFirstFontCode] = values;
}

void ResetFont() {
  font_table = FontValues{};
  ClearWhatTheFontMade();
  font_file = {};
}
