// key-to-picture: how long the window takes from a key press to the picture that answers it, as a
// player would see it: a real key event through the X server (XTest), then the screen grabbed over
// and over (MIT-SHM) until it changes. Alternates two keys that each change the picture. With
// --finished, until the screen shows the finished picture of that key, learnt first by pressing
// each key and waiting: a half-drawn picture shown on the way does not count.
//
//   key-to-picture [--finished] KEY_A KEY_B PRESSES    (keysym names, e.g. 2 8; DISPLAY set)
//
// Prints one line: the presses measured and the median, mean and 90th percentile in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(2);
constexpr auto kSettle = std::chrono::milliseconds(40);  // between presses: nothing left to draw
constexpr auto kLearn = std::chrono::milliseconds(300);  // a key's finished picture surely shown

struct RootGrab {
  Display* display = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  std::size_t bytes = 0;

  bool Open() {
    display = XOpenDisplay(nullptr);
    if (display == nullptr || !XShmQueryExtension(display)) return false;
    const int screen = DefaultScreen(display);
    image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &shm, DisplayWidth(display, screen),
                            DisplayHeight(display, screen));
    if (image == nullptr) return false;
    bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    const bool attached = XShmAttach(display, &shm) != 0;
    shmctl(shm.shmid, IPC_RMID, nullptr);
    return attached;
  }

  std::vector<char> Grab() {
    XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes);
    return std::vector<char>(image->data, image->data + bytes);
  }
};

void Press(Display* display, KeyCode code) {
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  const bool finished = argc > 1 && std::strcmp(argv[1], "--finished") == 0;
  if (finished) {
    --argc;
    ++argv;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: key-to-picture [--finished] KEY_A KEY_B PRESSES\n");
    return 2;
  }
  RootGrab screen;
  if (!screen.Open()) {
    std::fprintf(stderr, "key-to-picture: no X display with MIT-SHM\n");
    return 1;
  }
  const KeyCode codes[2] = {XKeysymToKeycode(screen.display, XStringToKeysym(argv[1])),
                            XKeysymToKeycode(screen.display, XStringToKeysym(argv[2]))};
  const int presses = std::atoi(argv[3]);
  std::vector<char> targets[2];
  if (finished) {
    for (int i = 0; i < 2; ++i) {
      Press(screen.display, codes[i]);
      std::this_thread::sleep_for(kLearn);
      targets[i] = screen.Grab();
    }
    if (targets[0] == targets[1]) {
      std::fprintf(stderr, "key-to-picture: the two keys leave the same picture\n");
      return 1;
    }
  }
  std::vector<double> times_ms;
  for (int i = 0; i < presses; ++i) {
    std::this_thread::sleep_for(kSettle);
    const std::vector<char> before = screen.Grab();
    const Clock::time_point pressed = Clock::now();
    Press(screen.display, codes[i % 2]);
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (now - pressed > kGiveUp) {
        std::fprintf(stderr, "key-to-picture: press %d did not show its picture\n", i + 1);
        return 1;
      }
      const std::vector<char> shown = screen.Grab();
      if (finished ? shown == targets[i % 2] : shown != before) {
        times_ms.push_back(std::chrono::duration<double, std::milli>(now - pressed).count());
        break;
      }
    }
  }
  std::sort(times_ms.begin(), times_ms.end());
  const double mean = std::accumulate(times_ms.begin(), times_ms.end(), 0.0) / times_ms.size();
  std::printf("%zu presses: median %.2f ms, mean %.2f ms, 90th percentile %.2f ms\n",
              times_ms.size(), times_ms[times_ms.size() / 2], mean,
              times_ms[times_ms.size() * 9 / 10]);
  return 0;
}
