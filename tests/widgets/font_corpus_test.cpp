// The font fuzzer's seeds as regression cases: each file of fuzz/corpus/font read by LoadFont
// ends as it always has, loading every number it holds or failing with its exact report. A seed
// added to the folder fails here until its outcome is written down.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/host/host_reset.h"
#include "tests/support/body_end.h"
#include "tests/support/scratch_dir.h"
#include "widgets/font.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSeedFolder = fs::path(FIELDMENU_SOURCE_DIR) / "fuzz" / "corpus" / "font";

constexpr char kLoads[] = "";

// The report of each seed that fails, kLoads for each that loads.
const std::map<std::string, std::string> kSeedOutcomes = {
    {"blanks-hex-complete", kLoads},
    {"commas-complete", kLoads},
    {"crlf-complete", kLoads},
    {"lf-complete", kLoads},
    {"empty", "\r\nInput past end of file in module KELVAR   at address 0B6E:0042\r\n"},
    {"endless-digits", "\r\nInput past end of file in module KELVAR   at address 0B6E:0042\r\n"},
    {"endless-numbers", "\r\nInput past end of file in module KELVAR   at address 0B6E:0042\r\n"},
    {"exponents", "\r\nInput past end of file in module KELVAR   at address 0B6E:0042\r\n"},
    {"integer-forms", "\r\nInput past end of file in module KELVAR   at address 0B6E:0042\r\n"},
    {"overflow", "\r\nOverflow in module KELVAR   at address 0B6E:0087\r\n"},
    {"suffix-mismatch", "\r\nType mismatch in module KELVAR   at address 0B6E:00C5\r\n"},
    {"text-fields", "\r\nInput past end of file in module KELVAR   at address 0B6E:0042\r\n"},
};

// The numbers of a seed that loads, read the plain way its simple forms allow: decimals and &H
// hexadecimals (16 bits, signed) between blanks, commas and line ends, up to a byte 26.
std::vector<float> PlainNumbers(const std::string& bytes) {
  const std::string data = bytes.substr(0, bytes.find('\x1a'));
  static const std::regex kNumber("&H([0-9A-F]+)|-?[0-9]+(\\.[0-9]+)?");
  std::vector<float> numbers;
  for (std::sregex_iterator it(data.begin(), data.end(), kNumber), end; it != end; ++it) {
    const std::smatch& match = *it;
    if (match[1].matched) {
      numbers.push_back(static_cast<std::int16_t>(std::stoul(match[1].str(), nullptr, 16)));
    } else {
      numbers.push_back(std::stof(match.str()));
    }
  }
  return numbers;
}

std::vector<std::string> SeedNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSeedFolder))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(FontCorpusTest, EverySeedHasItsOutcomeWrittenDown) {
  const std::vector<std::string> names = SeedNames();
  for (const std::string& name : names) EXPECT_EQ(kSeedOutcomes.count(name), 1u) << name;
  EXPECT_EQ(names.size(), kSeedOutcomes.size());
}

TEST(FontCorpusTest, EverySeedEndsAsItAlwaysHas) {
  for (const auto& [name, report] : kSeedOutcomes) {
    SCOPED_TRACE(name);
    ResetHost();
    ResetFont();
    UseFontFile((kSeedFolder / name).string());
    const BodyEnd end = EndOf(LoadFont);
    EXPECT_EQ(end.output, report);
    EXPECT_EQ(end.status, report == kLoads ? -1 : 1);
    if (report != kLoads || end.status != -1) continue;
    const std::vector<float> numbers = PlainNumbers(ReadFile(kSeedFolder / name));
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kFontNumbers));
    for (int i = 0; i < kFontNumbers; ++i)
      ASSERT_EQ(FontTable()[i / kGlyphColumns][i % kGlyphColumns], numbers[i]) << "number " << i;
  }
  ResetFont();
  ResetHost();
}

}  // namespace
