// The messages told to the person running the program, kept for a box a launcher's user can see.
#include "platform/host/terminal/user_messages.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

struct {
  std::vector<std::string> told;
  std::string subject;
  std::string subject_program;  // tells a failure on standard error when not empty
} user_messages = {};

}  // namespace

void TellUser(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  user_messages.told.emplace_back(line);
}

const std::vector<std::string>& ToldLines() {
  return user_messages.told;
}

void SetFailureSubject(std::string subject, std::string program) {
  user_messages.subject = std::move(subject);
  user_messages.subject_program = std::move(program);
}

void TellFailure(std::string_view message) {
  if (user_messages.subject.empty() || user_messages.subject_program.empty()) return;
  TellUser(user_messages.subject_program + ": " + user_messages.subject + ": " +
           std::string(message));
}

const std::string& FailureSubject() {
  return user_messages.subject;
}

std::string FailureBoxText(std::string_view report) {
  std::vector<std::string> lines;
  if (!report.empty()) lines.emplace_back(report);
  bool subject_told = user_messages.subject.empty();
  for (const std::string& line : user_messages.told) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    subject_told = subject_told || line.find(user_messages.subject) != std::string::npos;
  }
  if (!subject_told) lines.push_back(user_messages.subject);
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void ResetUserMessages() {
  user_messages = {};
}
