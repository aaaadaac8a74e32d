// Screenshots never replace a file: a name already taken gets the next repeat number, so a held
// key or a quick second press keeps every picture.
#include "platform/picture/screenshot_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host/xdg_folders.h"
#include "platform/picture/surface_png.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMostRepeats = 1000;

bool MakeFolder(const std::string& folder, std::string* error) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (!failure && fs::is_directory(folder, failure)) return true;
  *error = folder + ": " + (failure ? failure.message() : "not a folder");
  return false;
}

}  // namespace

std::string ScreenshotFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  const std::string pictures = CurrentXdgFolders().pictures;
  if (pictures.empty()) return "";
  return (fs::path(pictures) / "fieldmenu").string();
}

std::string ScreenshotName(const std::tm& local_time, int repeat) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local_time);
  std::string name = std::string("fieldmenu-") + stamp;
  if (repeat > 1) name += "-" + std::to_string(repeat);
  return name + ".png";
}

bool WriteScreenshot(const std::string& chosen, std::time_t now, std::string* written,
                     std::string* error) {
  const std::string folder = ScreenshotFolder(chosen);
  if (folder.empty()) {
    *error = "no folder for screenshots: neither XDG_PICTURES_DIR nor HOME is set";
    return false;
  }
  if (!MakeFolder(folder, error)) return false;
  std::tm local_time{};
  localtime_r(&now, &local_time);
  for (int repeat = 1; repeat <= kMostRepeats; ++repeat) {
    const fs::path path = fs::path(folder) / ScreenshotName(local_time, repeat);
    std::error_code failure;
    if (fs::exists(path, failure) || failure) continue;
    if (!WriteSurfacePng(path.string(), error)) return false;
    *written = path.string();
    return true;
  }
  *error = folder + ": too many screenshots taken in one second";
  return false;
}
