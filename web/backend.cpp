// The web page backend: shows the 320 x 200 surface on the page's canvas, letter-boxed at 4:3,
// and turns the page's key presses into PC key texts on the key queue. The page's own script
// (web/page.js) owns the canvas, the key and button events and the font download; this file
// talks to it through the few functions below.
//
// The program keeps its loop shape. A key poll that finds nothing hands the browser its thread
// back until the page has something for it (a key, a button, a resize): Asyncify unwinds the C++
// stack into the page's event loop and rewinds it when the page's promise settles. No timer runs
// while the menu waits, so an idle page costs nothing. Asyncify was chosen over running the
// program in a Worker on a shared key buffer because that needs SharedArrayBuffer, which a page
// only gets when its server sends cross-origin isolation headers; a static host cannot always
// send them, and the canvas would have to move to the Worker as well.
//
// Presenting follows the window's policy (platform/present/present_policy.h): every key poll
// presents what is still pending, and a drawing step presents when a display refresh has passed. A
// canvas shows nothing new until the browser has its thread back, so a refresh here is counted from
// the moment the program last got the thread, and a drawing step that presents also waits for the
// next animation frame. Drawing
// in answer to a key, which takes a few milliseconds, thus runs straight through to the poll that
// shows it; only a longer stretch of drawing is shown while it goes on, a frame at a time. The
// menus' animations, which run at drawing speed, are paced as in the window (unless the page asks
// for them instant): the slide-open over about 0.4 s, each burst frame for a frame.
#include <emscripten.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw/help_overlay.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/host/key_queue.h"
#include "platform/host/keys.h"
#include "platform/input/key_bindings.h"
#include "platform/input/pad_keys.h"
#include "platform/input/pc_keys.h"
#include "platform/options/window_settings.h"
#include "platform/present/animation_pacing.h"
#include "platform/present/letterbox.h"
#include "platform/present/present_policy.h"
#include "platform/speech/narration.h"
#include "web/backend.h"

namespace {

constexpr std::uint64_t kFrame_us = 1'000'000 / 60;
constexpr int kRgbaBytes = kScreenWidth * kScreenHeight * 4;

// One key press, or one gamepad button press, as the page hands it over; web/page.js writes
// these offsets.
struct PageKey {
  std::uint16_t usage = 0;       // USB HID usage of the physical key (KeyboardEvent.code)
  std::uint8_t modifiers = 0;    // kShiftBit | kCtrlBit | kLeftAltBit | kRightAltBit
  char layout_char = 0;          // the key's unshifted character, lower case ASCII, or 0
  char text[8] = {};             // the key's character as UTF-8 (KeyboardEvent.key), NUL-ended
  std::int16_t pad_button = -1;  // a gamepad's button in the standard layout, or -1 for a key
};
static_assert(offsetof(PageKey, modifiers) == 2 && offsetof(PageKey, layout_char) == 3 &&
              offsetof(PageKey, text) == 4 && offsetof(PageKey, pad_button) == 12 &&
              sizeof(PageKey) == 14);

constexpr std::uint8_t kShiftBit = 1;
constexpr std::uint8_t kCtrlBit = 2;
constexpr std::uint8_t kLeftAltBit = 4;
constexpr std::uint8_t kRightAltBit = 8;  // AltGr

// The page's own keys, as the window's: the help, speech on or off, the repeat.
constexpr std::uint16_t kHidUsageF1 = 0x3a;
constexpr std::uint16_t kHidUsageF2 = 0x3b;
constexpr std::uint16_t kHidUsageF3 = 0x3c;

struct {
  std::uint8_t rgba[kRgbaBytes] = {};
  // The help's rows while it is shown over the picture, and whether it came or went since the
  // last present.
  std::vector<std::string> help_rows;
  bool help_changed = false;
  std::uint8_t composed[kScreenWidth * kScreenHeight] = {};
  bool instant_animations = false;
  AnimationClock animation_clock;
} web = {};

std::uint64_t NowMicroseconds() {
  return static_cast<std::uint64_t>(emscripten_get_now() * 1000);
}

// ---- The page's side ----

// clang-format off
EM_JS(bool, PageOpen, (int pad_repeat_delay_ms, int pad_repeat_interval_ms), {
  return fieldmenuPage.open(pad_repeat_delay_ms, pad_repeat_interval_ms);
});
EM_JS(int, PageCanvasWidth, (), { return fieldmenuPage.canvasWidth(); });
EM_JS(int, PageCanvasHeight, (), { return fieldmenuPage.canvasHeight(); });
EM_JS(void, PageShow, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  fieldmenuPage.show(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4), x, y, width, height);
});
// True once after the canvas changed size, which wipes it.
EM_JS(bool, PageTakeResize, (), { return fieldmenuPage.takeResize(); });
// Fills the key and returns true, or returns false when no key is waiting.
EM_JS(bool, PageTakeKey, (PageKey* key), { return fieldmenuPage.takeKey(key); });
EM_JS(void, PageClose, (), { fieldmenuPage.close(); });
EM_JS(bool, PageWantsInstantAnimations, (), { return fieldmenuPage.instantAnimations(); });
EM_JS(bool, PageHasGamepad, (), { return fieldmenuPage.hasGamepad(); });
EM_ASYNC_JS(void, PageWaitForEvent, (), { await fieldmenuPage.nextEvent(); });
EM_ASYNC_JS(void, PageWaitForFrame, (), { await fieldmenuPage.nextFrame(); });
// clang-format on

// ---- Showing the surface ----

// The palette is looked up again at every present: 256 entries cost nothing beside the 64,000
// pixels, and the palette is only loaded after the page is opened.
void ConvertSurface() {
  std::uint8_t colours[kPaletteSize][4];
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb8 wide = WidenedColour(palette[i]);
    colours[i][0] = wide.r;
    colours[i][1] = wide.g;
    colours[i][2] = wide.b;
    colours[i][3] = 255;
  }
  // The surface stays as the menus left it; only what the page shows gets the help.
  const std::uint8_t* indices = SurfacePixels();
  if (!web.help_rows.empty()) {
    std::memcpy(web.composed, indices, sizeof web.composed);
    DrawHelpOverlay(web.composed, web.help_rows);
    indices = web.composed;
  }
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    std::memcpy(&web.rgba[i * 4], colours[indices[i]], 4);
}

void Present() {
  ConvertSurface();
  const WindowSettings& settings = CurrentWindowSettings();
  const LetterboxRect fit =
      FitPicture(PageCanvasWidth(), PageCanvasHeight(), settings.aspect, settings.integer_scale);
  PageShow(web.rgba, fit.x, fit.y, fit.width, fit.height);
  NoteSurfaceShown();
  web.help_changed = false;
}

// A resize wipes the canvas, so it is drawn again even with nothing new; so is the help coming or
// going, which changes what is shown but not the surface.
void PresentIfPendingOrWiped() {
  if (PageTakeResize() || web.help_changed) {
    Present();
  } else {
    PresentIfPending(Present);
  }
}

// ---- Keys ----

PcKeyEvent DescribeKey(const PageKey& key) {
  HeldModifiers held;
  held.shift = (key.modifiers & kShiftBit) != 0;
  held.ctrl = (key.modifiers & kCtrlBit) != 0;
  held.left_alt = (key.modifiers & kLeftAltBit) != 0;
  held.right_alt = (key.modifiers & kRightAltBit) != 0;
  return PcKeyEventOfHidUsage(key.usage, static_cast<unsigned char>(key.layout_char), held,
                              key.text);
}

// A key as the window would give it, through the same key bindings (the PC keyboard's, or the
// modern keys); a gamepad button through the shared pad texts.
std::optional<std::string> PageKeyText(const PageKey& key) {
  if (key.pad_button < 0) return BoundKeyText(DescribeKey(key), CurrentKeyBindings());
  const std::optional<PadControl> control = PadControlOfStandardButton(key.pad_button);
  if (!control) return std::nullopt;
  const std::string_view text = BoundPadText(*control, CurrentKeyBindings());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// Any key or button closes the help and does nothing else; F1 shows it, F2 turns speech on or
// off, F3 says the last announcement again in full. True when the key was one of these.
bool HandlePageOwnKey(const PageKey& key) {
  if (!web.help_rows.empty()) {
    web.help_rows.clear();
    web.help_changed = true;
    return true;
  }
  if (key.pad_button >= 0) return false;
  if (key.usage == kHidUsageF1) {
    const HelpFor help{.window_keys = false, .controller = PageHasGamepad()};
    web.help_rows = HelpRows(help);
    web.help_changed = true;
    AnnounceAside(HelpWords(help));
  } else if (key.usage == kHidUsageF2) {
    ToggleNarration();
  } else if (key.usage == kHidUsageF3) {
    RepeatLastInFull();
  }
  return key.usage == kHidUsageF1 || key.usage == kHidUsageF2 || key.usage == kHidUsageF3;
}

// Keys typed while redirected input drives the program are dropped, as in the window. True when
// the page had any key, even one that gives nothing.
bool TakePageKeys() {
  PageKey key;
  bool took_any = false;
  while (PageTakeKey(&key)) {
    took_any = true;
    if (HandlePageOwnKey(key) || InputIsRedirected()) continue;
    key.text[sizeof key.text - 1] = '\0';
    const std::optional<std::string> text = PageKeyText(key);
    if (text) QueueKey(*text);
  }
  return took_any;
}

// ---- The backend's hooks ----

// The animations at the window's pace (platform/present/animation_pacing.h), counted in animation
// frames of the usual 60 a second: each step to be shown is presented, and drawing goes on once its
// hold is over, a frame at the least so that the browser shows it. Keys go on reaching the queue.
void PageAnimationStep(Animation animation, int step, int steps) {
  if (web.instant_animations) return;
  const PacedStep plan =
      PaceAnimationStep(web.animation_clock, animation, step, steps, NowMicroseconds(), kFrame_us);
  if (!plan.present) return;
  Present();
  do {
    PageWaitForFrame();
    TakePageKeys();
  } while (NowMicroseconds() + kFrame_us / 2 < plan.hold_until_us);
  StartPresentRefresh();
}

bool OpenPage() {
  web = {};
  ResetPresentPolicy();
  web.instant_animations = PageWantsInstantAnimations();
  return PageOpen(static_cast<int>(kPadRepeatDelay_ms), static_cast<int>(kPadRepeatInterval_ms));
}

void PageSurfaceChanged() {
  if (!DrawingShouldPresent()) return;
  Present();
  PageWaitForFrame();
  StartPresentRefresh();
}

void PumpPage(bool may_sleep) {
  PresentIfPendingOrWiped();
  if (TakePageKeys() || !may_sleep) return;
  // Nothing queued: the browser has the thread until the page has news.
  PageWaitForEvent();
  StartPresentRefresh();
  PresentIfPendingOrWiped();
  TakePageKeys();
}

void ClosePage() {
  PageClose();
}

}  // namespace

// The page is the program's terminal, and three of the C library's terminal services would
// misbehave there. Flushing the terminal's input asks the browser's terminal device for an
// operation it does not know, which stops the program; but its input is never read (keys come
// through the display), so there is nothing to flush. A sleep spins on the page's only thread,
// freezing the page for its length; this one lets the browser run meanwhile, so the fatal report
// shows before its pause and keys typed during the pause reach the queue, to be discarded with the
// rest.
extern "C" int tcflush(int /*fd*/, int /*queue*/) {
  return 0;
}

// The page's terminal has no jobs: the program is always its foreground, so the fatal prompt,
// which waits only in the terminal's foreground, waits here too.
extern "C" pid_t tcgetpgrp(int /*fd*/) {
  return getpgrp();
}

extern "C" int nanosleep(const timespec* duration, timespec* remaining) {
  emscripten_sleep(static_cast<unsigned>(duration->tv_sec * 1000 + duration->tv_nsec / 1000000));
  if (remaining != nullptr) *remaining = {};
  return 0;
}

const DisplayBackend kWebBackend = {
    .open = OpenPage,
    .surface_changed = PageSurfaceChanged,
    .pump = PumpPage,
    .close = ClosePage,
    .animation_step = PageAnimationStep,
};
