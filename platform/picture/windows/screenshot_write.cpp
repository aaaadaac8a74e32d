// Screenshots on Windows: the picture is written whole into a temporary file in the folder, then
// moved to the first free name. A move without the replace flag fails when the name is taken,
// so nothing there is ever replaced, and a picture that cannot be written leaves no file.
#include "platform/picture/screenshot_write.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/host/files/windows/system_error_text.h"
#include "platform/host/files/windows/wide_text.h"
#include "platform/picture/screenshot_file.h"
#include "platform/picture/surface_png.h"

namespace {

constexpr int kMostRepeats = 1000;

std::wstring InFolder(const std::string& folder, const std::string& name) {
  return WideText(folder + "\\" + name);
}

// The picture into a new temporary file; its wide name, or empty with the reason.
std::wstring WriteTemporary(const std::string& folder, PictureScale scale, std::string* error) {
  wchar_t temp[MAX_PATH + 1];
  if (GetTempFileNameW(WideText(folder).c_str(), L"fmp", 0, temp) == 0) {
    *error = SystemErrorText(GetLastError());
    return {};
  }
  std::FILE* file = _wfopen(temp, L"wb");
  if (file == nullptr) {
    *error = "cannot write a temporary file";
    DeleteFileW(temp);
    return {};
  }
  const bool whole = WriteSurfacePngTo(file, error, scale);
  const bool closed = std::fclose(file) == 0;
  if (whole && !closed) *error = "cannot write a temporary file";
  if (!whole || !closed) {
    DeleteFileW(temp);
    return {};
  }
  return temp;
}

}  // namespace

std::optional<std::string> WriteUnderFreeName(const std::string& folder, PictureScale scale,
                                              std::time_t now, std::string* error) {
  std::tm local_time{};
  localtime_s(&local_time, &now);
  std::string reason;
  const std::wstring temp = WriteTemporary(folder, scale, &reason);
  if (temp.empty()) {
    *error = ScreenshotName(local_time, 1) + ": " + reason;
    return std::nullopt;
  }
  for (int repeat = 1; repeat <= kMostRepeats; ++repeat) {
    const std::string name = ScreenshotName(local_time, repeat);
    if (MoveFileExW(temp.c_str(), InFolder(folder, name).c_str(), MOVEFILE_WRITE_THROUGH) != 0)
      return name;
    const DWORD failure = GetLastError();
    if (failure != ERROR_ALREADY_EXISTS && failure != ERROR_FILE_EXISTS) {
      DeleteFileW(temp.c_str());
      *error = name + ": " + SystemErrorText(failure);
      return std::nullopt;
    }
  }
  DeleteFileW(temp.c_str());
  *error = "too many screenshots taken in one second";
  return std::nullopt;
}
