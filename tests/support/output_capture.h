// Taking what this process prints on standard output, as gtest's capture does it: the one way
// the tests read printed text. Only one capture can be running at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CapturedStdout {
 public:
  CapturedStdout() { testing::internal::CaptureStdout(); }
  ~CapturedStdout() { Text(); }
  CapturedStdout(const CapturedStdout&) = delete;
  CapturedStdout& operator=(const CapturedStdout&) = delete;

  // Ends the capture, the first time, and gives everything printed while it ran.
  const std::string& Text() {
    if (running_) text_ = testing::internal::GetCapturedStdout();
    running_ = false;
    return text_;
  }

 private:
  bool running_ = true;
  std::string text_;
};
