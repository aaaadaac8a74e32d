// Which descriptors the idle window sleeps on for its controllers, from what SDL says of each
// controller's device node and what the process holds open. There is no /dev/input on the test
// machines, so the choice is tested here on made-up descriptors rather than on a real device.
#include "window/input_devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PadWakeDescriptorsTest, EachControllerSleepsOnItsOwnNodeOrIsLookedAt) {
  const std::vector<OpenDescriptor> open = {
      {3, "/dev/input/event4"},   // a keyboard SDL does not read controllers from
      {7, "/dev/input/event12"},  // the first controller
      {9, "/dev/hidraw2"},        // the second, through SDL's HID driver
  };
  const struct {
    const char* name;
    std::vector<PadSource> pads;
    std::vector<int> fds;
    bool unwatched;
  } cases[] = {
      {"no controller", {}, {}, false},
      {"an event node SDL holds", {{"/dev/input/event12"}}, {7}, false},
      {"a raw HID node", {{"/dev/hidraw2"}}, {9}, false},
      {"two controllers", {{"/dev/hidraw2"}, {"/dev/input/event12"}}, {9, 7}, false},
      {"the same node twice", {{"/dev/input/event12"}, {"/dev/input/event12"}}, {7}, false},
      {"a node SDL does not hold open", {{"/dev/input/event20"}}, {}, true},
      {"no node (virtual) not scripted", {{""}}, {}, true},
      {"the test pad, driven through its FIFO", {{"", true}}, {}, false},
      {"the test pad beside a real controller", {{"", true}, {"/dev/input/event12"}}, {7}, false},
      {"a watched and an unwatched controller", {{"/dev/input/event12"}, {""}}, {7}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PadWakeDescriptors chosen = ChoosePadWakeDescriptors(c.pads, open);
    EXPECT_EQ(chosen.fds, c.fds);
    EXPECT_EQ(chosen.unwatched, c.unwatched);
  }
}

// The process's own descriptors as the choice sees them: only input devices are listed.
TEST(PadWakeDescriptorsTest, OpenInputDescriptorsListsNoOtherFiles) {
  for (const OpenDescriptor& descriptor : OpenInputDescriptors()) {
    const bool input =
        descriptor.path.starts_with("/dev/input/") || descriptor.path.starts_with("/dev/hidraw");
    EXPECT_TRUE(input) << descriptor.fd << " " << descriptor.path;
  }
}

}  // namespace
