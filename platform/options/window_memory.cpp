// The window's remembered shape: a few "name = value" lines, read strictly and written whole.
#include "platform/options/window_memory.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/host/files/path_text.h"
#include "platform/host/files/whole_file.h"
#include "platform/host/files/xdg_folders.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolder = "fieldmenu";
constexpr const char* kFileName = "window";
// A file larger than this is no file of ours.
constexpr std::uintmax_t kLargestFile = 4096;
// Of a window's place, at least this much across and down must be on a display.
constexpr int kVisiblePart = 32;
// A longer side is more than the X server's GL drawables take (its refusal would end every start)
// and more than any display there is.
constexpr int kLargestSide = 1 << 14;
// A place further off lies on no display there is.
constexpr int kFarthestPlace = 1 << 15;

// The whole text must be one number that fits an int: "-12" is taken, while "12px" leaves a rest,
// "+12" and " 12" do not parse, and a number too large fails.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, failure] = std::from_chars(text.data(), end, value);
  if (failure != std::errc() || rest != end || text.empty()) return std::nullopt;
  return value;
}

// Splits each line at its first " = ", spaces included. One line without it, even a blank one,
// empties the whole result, and ReadWindowFile then refuses the file for want of "fullscreen". A
// repeated name keeps its last value, and unknown names stay in the map, where they count against
// the file.
std::map<std::string, std::string> Fields(std::istream& in) {
  std::map<std::string, std::string> fields;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t equals = line.find(" = ");
    if (equals == std::string::npos) return {};
    fields[line.substr(0, equals)] = line.substr(equals + 3);
  }
  return fields;
}

}  // namespace

// With no state folder the path is empty, which ReadRememberedWindow takes as nothing remembered
// and WriteRememberedWindow refuses with a reason.
std::string WindowMemoryPath() {
  const std::string state_home = CurrentXdgFolders().state_home;
  if (state_home.empty()) return "";
  return TextOfPath(PathOfText(state_home) / kFolder / kFileName);
}

namespace {

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

// Why a file with every field in place still cannot be used; empty when it can.
std::string UnusableShape(const WindowRect& shape) {
  // Both ends are allowed: a side of 16384 passes, 0 and 16385 do not. Together with the limit on
  // the place, this keeps the sums in PlaceIsOnSomeDisplay small, at most 32768 + 16384 for a
  // remembered window.
  if (!Within(shape.width, 1, kLargestSide) || !Within(shape.height, 1, kLargestSide))
    return "a size of " + std::to_string(shape.width) + " x " + std::to_string(shape.height) +
           " is outside 1 to " + std::to_string(kLargestSide);
  if (!Within(shape.x, -kFarthestPlace, kFarthestPlace) ||
      !Within(shape.y, -kFarthestPlace, kFarthestPlace))
    return "a place at " + std::to_string(shape.x) + ", " + std::to_string(shape.y) +
           " is on no display";
  return "";
}

std::optional<RememberedSpeech> SpeechOf(const std::string& on, const std::string& level) {
  // The words are checked first because the result of NarrationLevelNamed is dereferenced without
  // a test. The level is kept even when speech is off.
  if ((on != "yes" && on != "no") || (level != "brief" && level != "full")) return std::nullopt;
  return RememberedSpeech{on == "yes", *NarrationLevelNamed(level)};
}

std::optional<RememberedWindow> ReadWindowFile(const std::string& path, std::string& unused) {
  if (path.empty()) return std::nullopt;
  const fs::path file = PathOfText(path);
  std::error_code failure;
  // symlink_status looks at the link itself, so a link to nothing counts as a file that is there
  // and gets a reason, while a missing file leaves `unused` empty.
  if (!fs::exists(fs::symlink_status(file, failure))) return std::nullopt;
  // Set before the checks so that each early return below carries it; only a usable file clears
  // it, and UnusableShape puts a more exact reason in its place.
  unused = "not a file this program wrote";
  if (!fs::is_regular_file(file, failure) || fs::file_size(file, failure) > kLargestFile || failure)
    return std::nullopt;
  std::ifstream in(file);
  if (!in) return std::nullopt;
  const std::map<std::string, std::string> fields = Fields(in);
  RememberedWindow window;
  const auto mode = fields.find("fullscreen");
  if (mode == fields.end() || (mode->second != "yes" && mode->second != "no")) return std::nullopt;
  window.fullscreen = mode->second == "yes";
  // Gives nothing both for an absent field and for one that is no whole number; the count of
  // fields below tells the two apart.
  const auto number = [&fields](const char* name) -> std::optional<int> {
    const auto found = fields.find(name);
    return found == fields.end() ? std::nullopt : WholeNumber(found->second);
  };
  const std::optional<int> x = number("x");
  // The two speech fields come together or not at all; one alone refuses the file.
  const std::size_t speech_fields = fields.count("speech") + fields.count("speech-level");
  if (speech_fields == 1) return std::nullopt;
  if (speech_fields == 2) {
    window.speech = SpeechOf(fields.at("speech"), fields.at("speech-level"));
    if (!window.speech) return std::nullopt;
  }
  const std::optional<int> y = number("y");
  const std::optional<int> width = number("width");
  const std::optional<int> height = number("height");
  // Counts "fullscreen" and any unknown name too: 1 is the mode alone, 3 adds width and height, 5
  // adds x and y. A file of 7 fields with speech gives 7 - 2 = 5. An unknown name beside mode,
  // width and height makes 4, which is refused.
  const std::size_t shape_fields = fields.size() - speech_fields;
  if (shape_fields == 1) {  // never seen windowed
    unused.clear();
    return window;
  }
  window.placed = shape_fields == 5;
  // With five fields all four numbers must parse, so an unknown name cannot stand in for a missing
  // one. Without a place, exactly three fields are allowed.
  if (!width || !height || (window.placed ? !x || !y : shape_fields != 3)) return std::nullopt;
  const WindowRect shape{x.value_or(0), y.value_or(0), *width, *height};
  unused = UnusableShape(shape);
  if (!unused.empty()) return std::nullopt;
  window.windowed = shape;
  return window;
}

}  // namespace

std::optional<RememberedWindow> ReadRememberedWindow(const std::string& path,
                                                     std::string* unused_because) {
  std::string unused;
  std::optional<RememberedWindow> window = ReadWindowFile(path, unused);
  // Assigned on every call, so text left from an earlier read does not survive a file that is
  // used.
  if (unused_because != nullptr) *unused_because = unused;
  return window;
}

bool WriteRememberedWindow(const std::string& path, const RememberedWindow& window,
                           std::string* error) {
  // `error` is written through without a null test on each failure, so the caller must pass a
  // string; success leaves it untouched.
  if (path.empty()) {
    *error = "no folder for the window's state: neither XDG_STATE_HOME nor HOME is set";
    return false;
  }
  std::ostringstream text;
  text << "fullscreen = " << (window.fullscreen ? "yes" : "no") << "\n";
  // The names, the " = " and the number of lines must match what ReadWindowFile accepts. An
  // unknown size (width 0) writes no shape at all, which reads back as the mode alone.
  if (window.windowed.width > 0) {
    if (window.placed) text << "x = " << window.windowed.x << "\ny = " << window.windowed.y << "\n";
    text << "width = " << window.windowed.width << "\nheight = " << window.windowed.height << "\n";
  }
  if (window.speech) {
    text << "speech = " << (window.speech->on ? "yes" : "no") << "\nspeech-level = "
         << (window.speech->level == NarrationLevel::kFull ? "full" : "brief") << "\n";
  }
  const fs::path folder = PathOfText(path).parent_path();
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) {
    *error = "cannot write " + TextOfPath(folder) + ": " + failure.message();
    return false;
  }
  std::string reason;
  if (!WriteFileWhole(path, text.str(), &reason)) {
    *error = "cannot write " + path + ": " + reason;
    return false;
  }
  return true;
}

bool PlaceIsOnSomeDisplay(const WindowRect& place, const std::vector<WindowRect>& displays) {
  for (const WindowRect& display : displays) {
    // The overlap is negative when the two lie apart. A window at x 1900, 800 wide, on a display
    // from 0 to 1920 gives min(2700, 1920) - 1900 = 20, less than the 32 needed.
    const int across =
        std::min(place.x + place.width, display.x + display.width) - std::max(place.x, display.x);
    const int down =
        std::min(place.y + place.height, display.y + display.height) - std::max(place.y, display.y);
    // A window smaller than 32 either way must lie wholly on the display in that direction. One
    // display has to show enough by itself, since overlaps are not added up.
    if (across >= std::min(kVisiblePart, place.width) &&
        down >= std::min(kVisiblePart, place.height))
      return true;
  }
  return false;
}
