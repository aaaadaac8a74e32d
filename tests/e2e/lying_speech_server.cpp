// A speech server that lies: it listens on a Unix socket, and answers the first command of each
// client with the given bytes instead of a reply, then keeps the connection open without a word.
//
//   lying-speech-server SOCKET REPLY
//
// REPLY is taken with C escapes undone (\r, \n, \\). Runs until killed.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Unescaped(const char* text) {
  std::string bytes;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c != '\\' || c[1] == '\0') {
      bytes += *c;
      continue;
    }
    ++c;
    bytes += *c == 'r' ? '\r' : *c == 'n' ? '\n' : *c;
  }
  return bytes;
}

// Reads until the end of the client's first line.
bool ReadCommand(int client) {
  char c = 0;
  while (read(client, &c, 1) == 1)
    if (c == '\n') return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lying-speech-server SOCKET REPLY\n");
    return 2;
  }
  const std::string reply = Unescaped(argv[2]);
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
  if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(server, 4) != 0) {
    std::perror("lying-speech-server");
    return 1;
  }
  std::vector<int> clients;  // kept open, so that nobody reads an end of the connection
  for (;;) {
    const int client = accept(server, nullptr, nullptr);
    if (client < 0) continue;
    clients.push_back(client);
    if (ReadCommand(client)) {
      [[maybe_unused]] const ssize_t written = write(client, reply.data(), reply.size());
    }
  }
}
