// The page's one input file, the font: downloaded by the page before the program starts
// (web/page_start.js) and handed over in memory (web/page.js), so that opening and reading it
// neither goes through a file system nor ever waits. A download that gave no file is a file that
// is not there, reported as a missing file is everywhere else. The page's files have no folders:
// each is named as if in the root, the page's current folder.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/host/files/data_folders.h"
#include "platform/host/files/file_input.h"
#include "platform/host/files/file_input_failures.h"
#include "platform/host/lifetime/ending.h"

namespace {

// clang-format off
// The size of the page's file named `name`, or -1 when the page has none.
EM_JS(int, PageFileSize, (const char* name), {
  return fieldmenuPage.fileSize(UTF8ToString(name));
});
// Copies up to `capacity` bytes of the page's file named `name` from `offset` into `buffer`.
EM_JS(void, PageFileRead, (const char* name, int offset, char* buffer, int capacity), {
  fieldmenuPage.readFile(UTF8ToString(name), offset, buffer, capacity);
});
// clang-format on

struct {
  std::string name;
  std::size_t size = 0;
  std::size_t offset = 0;  // of the next byte to read
} page_file = {};

}  // namespace

void OpenInputFile(const char* name) {
  CloseInputFiles();
  const int size = PageFileSize(name);
  if (size < 0) FatalReport("File not found", file_input_failures::kOpenFailed);
  page_file.name = name;
  page_file.size = static_cast<std::size_t>(size);
}

std::size_t ReadInputBlock(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min(capacity, page_file.size - page_file.offset);
  if (count == 0) return 0;
  PageFileRead(page_file.name.c_str(), static_cast<int>(page_file.offset), buffer,
               static_cast<int>(count));
  page_file.offset += count;
  return count;
}

void CloseInputFiles() {
  page_file = {};
}

bool PathIsThere(const std::string& path) {
  return PageFileSize(path.c_str()) >= 0;
}

std::string CurrentFolderName() {
  return "/";
}
