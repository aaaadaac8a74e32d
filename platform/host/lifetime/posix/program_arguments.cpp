// POSIX arguments are bytes, handed on as they came.
#include "platform/host/lifetime/program_arguments.h"

char** Utf8Arguments(int, char** argv) {
  return argv;
}
