// Messages for the person running the program (a refused option, a bad settings line, where the
// font was looked for, what a failure was reading), kept as well as written to standard error, so
// that a program started from a desktop launcher, whose standard error nobody reads, can show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes `line` and a line break to standard error and keeps it.
void TellUser(std::string_view line);
// Every line told since the last reset, oldest first.
const std::vector<std::string>& ToldLines();

// What the program is reading while it may fail, such as "font file /home/ann/scr13.fnt": a
// failure's message box names it under the report. Empty for nothing in particular. With a
// `program` name, a failure meanwhile is also told as "<program>: <subject>: <message>", for a
// file the user named outright, whose name the report itself never gives.
void SetFailureSubject(std::string subject, std::string program = {});
// Called by the fatal path with its message before the report is shown.
void TellFailure(std::string_view message);

// The text of a failure's message box: what went wrong in plain words and which file (the
// subject), then the report line, then the lines told, each on a line of its own, without
// repeats. Without a report (a refused option), the lines told and the subject when none names it.
std::string FailureBoxText(std::string_view report);

// Forgets every line and the subject.
void ResetUserMessages();
