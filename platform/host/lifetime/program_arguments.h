// The program's arguments in UTF-8, as every other text of the program is. Windows hands a
// narrow main its arguments in the local code page, which cannot hold every character a file
// name may have; there they are taken from the wide command line instead.
#pragma once

// `argv` itself on POSIX; on Windows an array of the same arguments in UTF-8 (argc of them, then
// a null), kept for the rest of the run.
char** Utf8Arguments(int argc, char** argv);
