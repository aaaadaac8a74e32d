// A small file written whole or not at all: its bytes go to a temporary file beside it, which then
// replaces it in one step, so a reader never meets half a file and a failure leaves the old one.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the file at `path`, whose folder exists. False with the system's reason in
// `reason` when it cannot; the temporary file is then gone.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string* reason);
