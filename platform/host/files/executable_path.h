// Where the running program's own file is, as the host system tells it.
#pragma once

#include <string>

// The running executable's full path, links resolved; empty when the system does not say.
std::string ExecutablePath();
