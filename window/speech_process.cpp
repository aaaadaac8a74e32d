// The parent keeps one end of a socket pair (SOCK_SEQPACKET: one message a text) and the child's
// pid; the child reads the messages and hands each to the speech client of window/speech.cpp.
//
// The child is a fork of the window program, so it first lets go of everything that is the
// parent's: the signal handlers (a stop request is the parent's to take), every descriptor but its
// socket and standard error (the X connection, the redirected keys), and standard output, where a
// failure's report goes: libspeechd prints its complaint there, so it goes into a buffer instead.
// exit() anywhere in the child runs the handler registered last first, which says the one line
// and ends the child at once, before any of the parent's exit handlers could run in it.
#include "window/speech_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/speech/narration.h"
#include "window/speech.h"

namespace {

// The first byte of a message says what it is.
constexpr char kText = 'T';
constexpr char kRetry = 'R';
constexpr char kFinish = 'F';
constexpr int kChildSocket = 3;
// Longer than FinishSpeech waits in the child.
constexpr int kFinishWait_ms = 400;
constexpr std::size_t kLargestMessage = 64 * 1024;

struct {
  pid_t pid = -1;
  int fd = -1;
  bool ended = false;  // the child ended, or none could be made: silent until F2
} speech_process = {};

// libspeechd's complaint, printed to standard output before it calls exit().
char library_said[512] = {};

void SayWhyAndEnd() {
  std::fflush(stdout);
  std::string said = library_said;
  for (char& c : said)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr,
               "fieldmenu: speech: libspeechd gave up on the speech server (%s); the menu goes "
               "on without it\n",
               said.empty() ? "no reason given" : said.c_str());
  std::fflush(stderr);
  _exit(1);
}

void LetGoOfTheParent(int socket_fd) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number)
    sigaction(signal_number, &default_action, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a server gone is an error on the write, not the end
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  dup2(socket_fd, kChildSocket);
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd >= 0) {
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
  }
  close_range(kChildSocket + 1, ~0U, 0);
  if (std::FILE* captured = fmemopen(library_said, sizeof library_said - 1, "w")) {
    setvbuf(captured, nullptr, _IONBF, 0);
    stdout = captured;
  }
  std::atexit(SayWhyAndEnd);
}

[[noreturn]] void ServeTexts() {
  std::string message(kLargestMessage, '\0');
  for (;;) {
    const ssize_t got = recv(kChildSocket, message.data(), message.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the parent has closed its end, or is gone
    if (message[0] == kText) SpeakAloud(std::string_view(message.data() + 1, got - 1));
    if (message[0] == kRetry) RetrySpeechServer();
    if (message[0] == kFinish) {
      FinishSpeech();
      send(kChildSocket, &kFinish, 1, MSG_NOSIGNAL);
    }
  }
  FinishSpeech();
  _exit(0);
}

bool StartChild() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) return false;
  // What the parent has buffered must not be written a second time by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    LetGoOfTheParent(fds[1]);
    ServeTexts();
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return false;
  }
  speech_process.pid = pid;
  speech_process.fd = fds[0];
  return true;
}

void ForgetChild() {
  if (speech_process.fd >= 0) close(speech_process.fd);
  if (speech_process.pid > 0) waitpid(speech_process.pid, nullptr, 0);
  speech_process.fd = -1;
  speech_process.pid = -1;
}

// Never waits: a child too busy to take a message loses it, as a text cancelled would be.
void Send(const std::string& message) {
  if (speech_process.ended) return;
  if (speech_process.fd < 0 && !StartChild()) {
    speech_process.ended = true;
    std::fprintf(stderr,
                 "fieldmenu: speech: no process to speak in; the menu goes on without it\n");
    return;
  }
  if (send(speech_process.fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0 ||
      errno == EAGAIN)
    return;
  // The child has ended (it has said why); its end of the pair is gone.
  ForgetChild();
  speech_process.ended = true;
}

}  // namespace

void SpeakInSpeechProcess(std::string_view text) {
  std::string message(1, kText);
  message.append(text.substr(0, kLargestMessage - 1));
  Send(message);
}

void ToggleSpeechInSpeechProcess() {
  const bool coming_on = CurrentNarrationLevel() == NarrationLevel::kOff;
  ToggleSpeech();
  if (!coming_on) return;
  if (speech_process.ended) {
    ForgetChild();
    speech_process.ended = false;  // the next text makes a new child
    return;
  }
  if (speech_process.fd >= 0) Send(std::string(1, kRetry));
}

void FinishSpeechProcess() {
  if (speech_process.fd < 0) return;
  if (send(speech_process.fd, &kFinish, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
    pollfd answer{speech_process.fd, POLLIN, 0};
    poll(&answer, 1, kFinishWait_ms);
  }
  close(speech_process.fd);
  speech_process.fd = -1;
  // Not waited for: the child ends on its own once it has read that the parent has closed.
  speech_process.pid = -1;
}
