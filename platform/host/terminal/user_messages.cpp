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

namespace {

// What a report's message means, said of the file being read, or of the program when it was
// reading none.
struct PlainWords {
  std::string_view message;
  std::string_view of_file;
  std::string_view of_program;
};

constexpr PlainWords kPlainWords[] = {
    {"File not found", "is not there", "A file it needs is not there."},
    {"Path not found", "is in a folder that is not there", "A folder it needs is not there."},
    {"Path/File access error", "is a folder, or cannot be opened", "A file cannot be opened."},
    {"Permission denied", "is locked by another program", "A file is locked by another program."},
    {"Input past end of file", "ends too soon: it is cut short, or not a font file",
     "A file it reads ends too soon."},
    {"Device I/O error", "could not be read", "The connection to the display was lost."},
    {"Illegal function call", "could not be used",
     "The display refused what the program asked of it."},
    {"Out of memory", "is too much for the memory left", "The program ran out of memory."},
};

// The report line without its line breaks: "File not found in module ... at address ...".
std::string_view ReportLine(std::string_view report) {
  while (!report.empty() && (report.front() == '\r' || report.front() == '\n'))
    report.remove_prefix(1);
  while (!report.empty() && (report.back() == '\r' || report.back() == '\n'))
    report.remove_suffix(1);
  return report;
}

// "The font file /home/ann/scr13.fnt is not there.", from the report's message and the subject.
std::string PlainFailureLine(std::string_view report, const std::string& subject) {
  const std::string_view message = report.substr(0, report.find(" in module "));
  for (const PlainWords& words : kPlainWords) {
    if (words.message != message) continue;
    if (subject.empty()) return std::string(words.of_program);
    return "The " + subject + " " + std::string(words.of_file) + ".";
  }
  if (subject.empty()) return "The program stopped on an error: " + std::string(message) + ".";
  return "The " + subject + " could not be read: " + std::string(message) + ".";
}

}  // namespace

std::string FailureBoxText(std::string_view report_text) {
  std::vector<std::string> lines;
  const std::string_view report = ReportLine(report_text);
  bool subject_told = user_messages.subject.empty();
  if (!report.empty()) {
    lines.push_back(PlainFailureLine(report, user_messages.subject));
    lines.emplace_back(report);
    subject_told = true;
  }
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
