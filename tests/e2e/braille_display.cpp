// braille-display: a braille display of 40 cells for brltty's virtual driver (-b vr -d
// server:SOCKET), so a test can read what brltty shows. Each text the driver shows ("Visual")
// is appended to SEEN, one a line without its trailing blanks; each line of standard input is
// passed to the driver as the display's command (fwinrt pans right).
//
//   braille-display SOCKET SEEN
//
// Exits 0 when the driver closes the connection or standard input ends, 2 when SOCKET cannot be
// reached within ten seconds.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Connect(const char* path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  for (int tries = 0; tries < 200; ++tries) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
      return fd;
    if (fd >= 0) close(fd);
    usleep(50'000);
  }
  return -1;
}

// The text of `Visual "..."`, its escapes (\\, \", \Xhh) undone and trailing blanks dropped.
std::string VisualText(const std::string& line) {
  std::string text;
  for (std::size_t i = line.find('"') + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\' || i + 1 >= line.size()) {
      text += line[i];
    } else if (line[i + 1] == 'X' || line[i + 1] == 'x') {
      text += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      text += line[++i];
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: braille-display SOCKET SEEN\n");
    return 2;
  }
  const int driver = Connect(argv[1]);
  if (driver < 0) {
    std::fprintf(stderr, "braille-display: cannot reach %s\n", argv[1]);
    return 2;
  }
  FILE* seen = std::fopen(argv[2], "a");
  if (seen == nullptr) return 2;
  const char cells[] = "cells 40\n";
  if (write(driver, cells, sizeof cells - 1) < 0) return 2;
  std::string from_driver;
  for (;;) {
    pollfd ready[2] = {{driver, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) continue;
    char bytes[4096];
    if (ready[1].revents != 0) {
      const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
      if (got <= 0 || write(driver, bytes, static_cast<std::size_t>(got)) < 0) return 0;
    }
    if (ready[0].revents == 0) continue;
    const ssize_t got = read(driver, bytes, sizeof bytes);
    if (got <= 0) return 0;
    from_driver.append(bytes, static_cast<std::size_t>(got));
    for (std::size_t end; (end = from_driver.find('\n')) != std::string::npos;) {
      const std::string line = from_driver.substr(0, end);
      from_driver.erase(0, end + 1);
      if (line.rfind("Visual ", 0) != 0) continue;
      std::fprintf(seen, "%s\n", VisualText(line).c_str());
      std::fflush(seen);
    }
  }
}
