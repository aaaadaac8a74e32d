// window-sampler: watches the full-screen window while one key plays an animation, and checks
// what it saw against every state the headless program draws for the same keys.
//
//   window-sampler slide|burst paced|instant KEYS_BEFORE KEY XDOTOOL_KEY WATCH_MS
//
// The window must already show the picture after KEYS_BEFORE. The headless program is run on
// KEYS_BEFORE + KEY, keeping the surface after every drawing operation and after each marked step
// of the animation. Then the screen is grabbed over and over for WATCH_MS while `xdotool key
// XDOTOOL_KEY` is typed into the window. Each grab is read back to 320 x 200 at the centre of every
// picture pixel inside the 4:3 rectangle. Every state seen must be one the headless program drew.
// "paced" also asks for the animation's steps on the way (20 or more of a slide, half the burst
// frames or more) and its last step; "instant" for none of its steps but the last.
//
// Prints what it saw and the measured times. Exits 0 on success, 1 on a failure, 2 on bad use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "sampler_headless.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFewestSlideSteps = 20;

}  // namespace

namespace {

// The root window through shared memory, read back to the picture it shows.
class ScreenGrabber {
 public:
  ~ScreenGrabber() {
    if (image_ != nullptr) {
      XShmDetach(display_, &shm_);
      XDestroyImage(image_);
      shmdt(shm_.shmaddr);
    }
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  bool Open() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr || !XShmQueryExtension(display_)) return false;
    const int screen = DefaultScreen(display_);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    image_ =
        XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                        ZPixmap, nullptr, &shm_, width_, height_);
    if (image_ == nullptr || image_->bits_per_pixel != 32) return false;
    shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * height_, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    const bool attached = XShmAttach(display_, &shm_) != 0;
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    PlacePicture();
    return attached;
  }

  // The picture pixels at their centres on the screen, as 0xRRGGBB.
  bool Grab(std::vector<std::uint32_t>& picture) {
    if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes)) return false;
    picture.resize(kPictureWidth * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
      const int screen_y = rect_y_ + ((2 * y + 1) * rect_height_) / (2 * kPictureHeight);
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image_->data + screen_y * image_->bytes_per_line);
      for (int x = 0; x < kPictureWidth; ++x) {
        const std::uint32_t pixel =
            row[rect_x_ + ((2 * x + 1) * rect_width_) / (2 * kPictureWidth)];
        picture[y * kPictureWidth + x] = pixel & 0xFFFFFF;
      }
    }
    return true;
  }

 private:
  // The largest 4:3 rectangle in the screen, centred.
  void PlacePicture() {
    if (width_ * 3 <= height_ * 4) {
      rect_width_ = width_;
      rect_height_ = width_ * 3 / 4;
    } else {
      rect_width_ = height_ * 4 / 3;
      rect_height_ = height_;
    }
    rect_x_ = (width_ - rect_width_) / 2;
    rect_y_ = (height_ - rect_height_) / 2;
  }

  Display* display_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  int width_ = 0, height_ = 0;
  int rect_x_ = 0, rect_y_ = 0, rect_width_ = 0, rect_height_ = 0;
};

struct Seen {
  double at_ms;  // from the moment the key was sent
  std::vector<std::uint32_t> picture;
};

// Every change of the screen while `watch_ms` pass, the key typed after the first grab.
bool Watch(ScreenGrabber& grabber, const std::string& xdotool_key, int watch_ms,
           std::vector<Seen>& seen, int& grabs) {
  std::vector<std::uint32_t> picture;
  if (!grabber.Grab(picture)) return false;
  std::vector<std::uint32_t> shown = picture;
  const Clock::time_point sent = Clock::now();
  std::thread typist([&xdotool_key] {
    const std::string command = "xdotool key " + xdotool_key;
    if (std::system(command.c_str()) != 0)
      std::fprintf(stderr, "window-sampler: %s failed\n", command.c_str());
  });
  const Clock::time_point end = sent + std::chrono::milliseconds(watch_ms);
  grabs = 0;
  while (Clock::now() < end) {
    // A grab takes well under a millisecond; the pause leaves the program its share of a small
    // machine and still catches a picture held for one refresh several times over.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!grabber.Grab(picture)) break;
    ++grabs;
    if (picture == shown) continue;
    shown = picture;
    seen.push_back(
        {std::chrono::duration<double, std::milli>(Clock::now() - sent).count(), picture});
  }
  typist.join();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: window-sampler slide|burst paced|instant KEYS_BEFORE KEY XDOTOOL_KEY "
                 "WATCH_MS\n");
    return 2;
  }
  const std::string kind = argv[1];
  const bool paced = std::strcmp(argv[2], "paced") == 0;
  const Animation animation = kind == "slide" ? Animation::kSlideOpen : Animation::kBurst;
  const Drawn drawn = DrawHeadless(argv[3], argv[4], animation);
  if (drawn.steps.empty()) {
    std::fprintf(stderr, "window-sampler: the keys play no %s\n", kind.c_str());
    return 2;
  }
  std::map<PictureHash, int> step_of;
  for (std::size_t i = 0; i < drawn.steps.size(); ++i) step_of.emplace(drawn.steps[i], i + 1);

  ScreenGrabber grabber;
  if (!grabber.Open()) {
    std::fprintf(stderr, "window-sampler: cannot grab the screen (X display with MIT-SHM)\n");
    return 2;
  }
  std::vector<Seen> seen;
  int grabs = 0;
  if (!Watch(grabber, argv[5], std::atoi(argv[6]), seen, grabs)) return 2;

  int unknown = 0;
  std::vector<int> steps_seen;
  double first_step_ms = -1, last_step_ms = -1;
  std::vector<PictureHash> hashes;
  for (const Seen& s : seen) hashes.push_back(HashOfColours(s.picture, drawn.palette_rgb));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Seen& s = seen[i];
    if (!drawn.states.contains(hashes[i])) ++unknown;
    const auto step = step_of.find(hashes[i]);
    if (step == step_of.end()) continue;
    steps_seen.push_back(step->second);
    if (first_step_ms < 0) first_step_ms = s.at_ms;
    last_step_ms = s.at_ms;
  }
  const int steps = static_cast<int>(drawn.steps.size());
  const bool last_step_seen = !steps_seen.empty() && steps_seen.back() == steps;
  const bool ends_as_drawn = !hashes.empty() && hashes.back() == drawn.final_state;
  std::printf("%s %s: %d grabs, %zu changes, %d not drawn headless; %zu of %d steps seen",
              kind.c_str(), argv[2], grabs, seen.size(), unknown, steps_seen.size(), steps);
  if (!steps_seen.empty())
    std::printf(" (first step %.1f ms after the key, last %.1f ms; first to last %.1f ms)",
                first_step_ms, last_step_ms, last_step_ms - first_step_ms);
  std::printf("; end %.1f ms after the key\n", seen.empty() ? -1.0 : seen.back().at_ms);

  bool ok = unknown == 0 && ends_as_drawn;
  if (!ends_as_drawn) std::printf("FAIL: the screen did not end as the headless program did\n");
  if (unknown != 0) std::printf("FAIL: the screen showed states the program never drew\n");
  const int fewest = kind == "slide" ? kFewestSlideSteps : (steps + 1) / 2;
  if (paced && (static_cast<int>(steps_seen.size()) < fewest || !last_step_seen)) {
    std::printf("FAIL: fewer than %d steps, or not the last one, were seen\n", fewest);
    ok = false;
  }
  const int before_last = static_cast<int>(steps_seen.size()) - (last_step_seen ? 1 : 0);
  if (!paced && before_last > 0) {
    std::printf("FAIL: %d steps before the last were seen at drawing speed\n", before_last);
    ok = false;
  }
  return ok ? 0 : 1;
}
