// The system's part of a screenshot: the picture written whole into a folder under the first
// free name of its second (ScreenshotName with repeat 1, 2, ...), never replacing anything there
// and leaving no partial file behind.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/picture/surface_png.h"

// The name written in `folder`, which exists; nothing, with a one-line reason in `error` (the
// name tried first when it names one), when the picture could not be written.
std::optional<std::string> WriteUnderFreeName(const std::string& folder, PictureScale scale,
                                              std::time_t now, std::string* error);
