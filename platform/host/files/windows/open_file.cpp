// The wide forms of fopen and open, always binary.
#include "platform/host/files/open_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/host/files/windows/wide_text.h"

std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::string binary = mode;
  // "w" becomes "wb" and "rb" stays; without the 'b', the C runtime would write each "\n" as
  // "\r\n".
  if (binary.find('b') == std::string::npos) binary += 'b';
  return _wfopen(WideText(path).c_str(), WideText(binary).c_str());
}

int CreateFileForWriting(const std::string& path) {
  // _O_NOINHERIT keeps the descriptor from child processes, as O_CLOEXEC does on POSIX.
  return _wopen(WideText(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}
