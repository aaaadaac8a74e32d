// The screenshots' folder and names; writing one under a free name is the system's part
// (screenshot_write.h).
#include "platform/picture/screenshot_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/host/files/path_text.h"
#include "platform/host/files/xdg_folders.h"
#include "platform/picture/screenshot_write.h"

namespace fs = std::filesystem;

namespace {

bool MakeFolder(const std::string& folder, std::string* error) {
  std::error_code failure;
  const fs::path path = PathOfText(folder);
  fs::create_directories(path, failure);
  if (!failure && fs::is_directory(path, failure)) return true;
  *error = folder + ": " + (failure ? failure.message() : "not a folder");
  return false;
}

}  // namespace

std::string ScreenshotFolder(const std::string& chosen) {
  if (!chosen.empty()) return chosen;
  const std::string pictures = CurrentXdgFolders().pictures;
  if (pictures.empty()) return "";
  return TextOfPath(PathOfText(pictures) / "fieldmenu");
}

std::string ScreenshotName(const std::tm& local_time, int repeat) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local_time);
  // Appended piece by piece rather than joined with "+": for "text" + a temporary string GCC 12's
  // optimiser warns of an overlap inside libstdc++ (-Wrestrict), which fails a Release build with
  // warnings as errors.
  std::string name = "fieldmenu-";
  name += stamp;
  if (repeat > 1) {
    name += '-';
    name += std::to_string(repeat);
  }
  name += ".png";
  return name;
}

bool WriteScreenshot(const std::string& chosen, PictureScale scale, std::time_t now,
                     std::string* written, std::string* error) {
  const std::string folder = ScreenshotFolder(chosen);
  if (folder.empty()) {
    *error = "no folder for screenshots: neither XDG_PICTURES_DIR nor HOME is set";
    return false;
  }
  if (!MakeFolder(folder, error)) return false;
  const std::optional<std::string> name = WriteUnderFreeName(folder, scale, now, error);
  if (!name) {
    *error = folder + ": " + *error;
    return false;
  }
  *written = TextOfPath(PathOfText(folder) / PathOfText(*name));
  return true;
}
