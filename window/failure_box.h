// The message box of a failure a desktop launcher's user would otherwise never see.
#pragma once

// After a failure before the window opened, from a launcher: a message box with every line told
// on standard error (platform/host/terminal/user_messages.h); nothing otherwise. Returns when it is
// closed.
void ShowStartFailureBox();
