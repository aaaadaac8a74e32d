// A regular file by its wide name: folders and devices are refused before it is opened.
#include "platform/host/files/regular_file.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/host/files/windows/system_error_text.h"
#include "platform/host/files/windows/wide_text.h"

RegularFile OpenRegularFile(const std::string& path) {
  const std::wstring wide = WideText(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE)
      return {nullptr, true, {}};
    return {nullptr, false, "cannot be opened: " + SystemErrorText(error)};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return {nullptr, false, "is a folder, not a regular file"};
  // Binary: the reader takes a line's carriage return for the blank it is.
  std::FILE* file = _wfopen(wide.c_str(), L"rb");
  if (file == nullptr)
    return {nullptr, false, std::string("cannot be opened: ") + std::strerror(errno)};
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_DISK) {
    std::fclose(file);
    return {nullptr, false, "is a device, not a regular file"};
  }
  return {file, false, {}};
}
