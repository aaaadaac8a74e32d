// A fresh directory for one test, removed with all it holds when the test is done, and whole
// files written and read in one call.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class ScratchDir {
 public:
  ScratchDir();  // throws std::runtime_error when no directory can be made
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // Lets every user in, to read and write, for a child that has given up root.
  void OpenToAllUsers() const;

 private:
  std::filesystem::path path_;
};

// Writes `bytes` as the whole of the file at `path` and gives back the path.
std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view bytes);
// The whole file at `path`; a file that cannot be read fails the test and reads as "".
std::string ReadFile(const std::filesystem::path& path);
