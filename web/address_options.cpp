// The page's address parameters through the settings file's rules
// (platform/options/setting_rules.h).
#include "web/address_options.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/host/terminal/shown_text.h"
#include "platform/options/option_table.h"
#include "platform/options/setting_rules.h"

namespace {

// clang-format off
EM_JS(int, PageAddressParameterCount, (), {
  return [...new URLSearchParams(location.search)].length;
});
// The name and value of the address's parameter `index`, each cut to its buffer.
EM_JS(void, PageAddressParameter, (int index, char* name, int name_size, char* value,
                                   int value_size), {
  const [parameter, given] = [...new URLSearchParams(location.search)][index];
  stringToUTF8(parameter, name, name_size);
  stringToUTF8(given, value, value_size);
});
// clang-format on

// The page's script reads these itself.
constexpr std::array<std::string_view, 2> kPageOwnParameters = {"font", "touch"};

// The settings that mean something on a page; the window's size, full-screen and screenshots do
// not (the page has its own full-screen button).
constexpr std::array kPageSettings = {OptionName::kSpeech, OptionName::kKeys, OptionName::kInstant,
                                      OptionName::kAspect, OptionName::kIntegerScale};

// Why `name=value` is refused, or empty text when its options went into `line`.
std::string TakeParameter(const std::string& name, const std::string& value, CommandLine& line) {
  const OptionEntry* option = EntryOfSetting(name);
  if (option == nullptr) return "unknown setting '" + ShownText(name) + "'";
  if (std::find(kPageSettings.begin(), kPageSettings.end(), option->name) == kPageSettings.end())
    return name + " is a setting of the window, not of the page";
  return TakeSettingValue(*option, value, line);
}

}  // namespace

PageAddressOptions ReadPageAddress() {
  PageAddressOptions options;
  std::vector<std::string> taken;
  const int count = PageAddressParameterCount();
  for (int i = 0; i < count && options.fault.empty(); ++i) {
    char name[64];
    char value[64];
    PageAddressParameter(i, name, sizeof name, value, sizeof value);
    const std::string parameter = name;
    if (std::find(kPageOwnParameters.begin(), kPageOwnParameters.end(), parameter) !=
        kPageOwnParameters.end())
      continue;
    if (std::find(taken.begin(), taken.end(), parameter) != taken.end()) {
      options.fault = ShownText(parameter) + " is given twice";
      break;
    }
    taken.push_back(parameter);
    // The page speaking itself (its script reads it) is the brief level to the program.
    const bool self_voiced = parameter == "speech" && std::string_view(value) == "self";
    options.fault = TakeParameter(parameter, self_voiced ? "brief" : value, options.line);
  }
  return options;
}
