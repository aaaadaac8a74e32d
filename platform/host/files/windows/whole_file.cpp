// The temporary file made by GetTempFileNameW beside the target, moved over it by MoveFileExW
// with replace (std::rename on Windows refuses a name that is taken).
#include "platform/host/files/whole_file.h"

#include <windows.h>

#include "platform/host/files/windows/system_error_text.h"
#include "platform/host/files/windows/wide_text.h"

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* reason) {
  const std::wstring target = WideText(path);
  const std::size_t slash = target.find_last_of(L"\\/");
  // "a\b.txt" gives "a", a bare name the current folder; beside the target, the move stays a
  // rename within one volume.
  const std::wstring folder = slash == std::wstring::npos ? L"." : target.substr(0, slash);
  wchar_t temp[MAX_PATH + 1];
  // The 0 has the system pick a free name and create the file empty, so later failures must delete
  // it.
  if (GetTempFileNameW(folder.c_str(), L"fmw", 0, temp) == 0) {
    *reason = SystemErrorText(GetLastError());
    return false;
  }
  const HANDLE file =
      CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool whole =
      file != INVALID_HANDLE_VALUE &&
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
      written == bytes.size();
  DWORD error = whole ? 0 : GetLastError();
  // The write's error was read before CloseHandle could replace it; a failed close is reported
  // only when no earlier error stands.
  if (file != INVALID_HANDLE_VALUE && CloseHandle(file) == 0 && error == 0) error = GetLastError();
  // The move comes after the close, since a handle open with no sharing would block it.
  if (error == 0 &&
      MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
    error = GetLastError();
  if (error == 0) return true;
  DeleteFileW(temp);
  *reason = SystemErrorText(error);
  return false;
}
