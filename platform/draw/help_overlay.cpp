// The help's one table of controls, laid out as rows for the picture and as words for speech.
#include "platform/draw/help_overlay.h"

#include <string_view>

#include "platform/draw/built_in_font.h"
#include "platform/draw/failure_overlay.h"
#include "platform/draw/surface.h"

namespace {

struct Control {
  std::string_view keys;
  std::string_view meaning;
};

constexpr std::string_view kHeading = "fieldmenu help";
constexpr std::string_view kWayOut = "Any key closes this help";
constexpr Control kMenuControls[] = {{"8 2 4 6", "move"},
                                     {"5", "choose"},
                                     {"+", "back; quits the main menu"},
                                     {"Alt+Enter", "full-screen or not"}};
constexpr Control kWindowControls[] = {{"F11", "full-screen or not"}, {"F12", "screenshot"}};
constexpr Control kOwnControls[] = {
    {"F1", "this help"}, {"F2", "speech on or off"}, {"F3", "say it again in full"}};
constexpr Control kPadControls[] = {
    {"D-pad", "move (the left stick too)"}, {"A", "choose"}, {"B, Back", "back"}};

// HelpRows pads the keys to this width with resize, which would also cut longer ones, so wider
// keys need a larger value here. Rows are not wrapped: the longest is now 10 + 25 = 35 characters,
// and 39 fit across the picture.
constexpr std::size_t kKeysColumn = 10;  // the widest keys, "Alt+Enter", and a blank
constexpr int kMargin = 4;
constexpr int kRowPitch = kBuiltInRows + 1;
constexpr std::uint8_t kBandColour = 0;  // black, as the failure report's

// HelpRows and HelpWords both take their controls from this walk, so an entry added to a table
// reaches both in the same order.
template <typename Visit>
void ForEachControl(const HelpFor& help, Visit visit) {
  for (const Control& control : kMenuControls) visit(control);
  if (help.window_keys)
    for (const Control& control : kWindowControls) visit(control);
  for (const Control& control : kOwnControls) visit(control);
  if (help.controller)
    for (const Control& control : kPadControls) visit(control);
}

}  // namespace

// Gives 9 rows at the least, 2 more with the window keys and 3 more with a controller, so 14 at
// most.
std::vector<std::string> HelpRows(const HelpFor& help) {
  std::vector<std::string> rows = {std::string(kHeading)};
  ForEachControl(help, [&rows](const Control& control) {
    std::string row(control.keys);
    row.resize(kKeysColumn, ' ');
    rows.push_back(row.append(control.meaning));
  });
  rows.emplace_back(kWayOut);
  return rows;
}

// Each item brings its own leading comma, so none trails: "fieldmenu help, 8 2 4 6 move, 5 choose"
// and so on.
std::string HelpWords(const HelpFor& help) {
  std::string words(kHeading);
  ForEachControl(help, [&words](const Control& control) {
    words.append(", ").append(control.keys).append(" ").append(control.meaning);
  });
  return words.append(", ").append(kWayOut);
}

void DrawHelpOverlay(std::uint8_t* pixels, const std::vector<std::string>& rows) {
  // Without this, no rows would still leave an empty band 7 lines high.
  if (rows.empty()) return;
  const int height = static_cast<int>(rows.size()) * kRowPitch + 2 * kMargin - 1;
  // Eleven rows make a height of 117, so the band starts at (200 - 117) / 2 = 41 and ends before
  // 158. From 20 rows on it covers the whole picture and the text starts at the top, so the last
  // rows are the ones clipped.
  const int band_top = height >= kScreenHeight ? 0 : (kScreenHeight - height) / 2;
  const int band_bottom = band_top + height > kScreenHeight ? kScreenHeight : band_top + height;
  for (int y = band_top; y < band_bottom; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pixels[y * kScreenWidth + x] = kBandColour;
  int top = band_top + kMargin;
  for (const std::string& row : rows) {
    DrawBuiltInText(pixels, kMargin, top, row);
    top += kRowPitch;
  }
}
