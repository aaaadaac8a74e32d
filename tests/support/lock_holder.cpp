// The lock lasts as long as the child: ChildProcess kills a child still running when it goes,
// and the kernel drops a process's locks as it ends.
#include "tests/support/lock_holder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

bool TakeLock(int fd, LockKind kind) {
  if (kind == LockKind::kFlockExclusive || kind == LockKind::kFlockShared)
    return flock(fd, kind == LockKind::kFlockExclusive ? LOCK_EX : LOCK_SH) == 0;
  struct flock whole_file = {};
  whole_file.l_type = kind == LockKind::kFcntlWrite ? F_WRLCK : F_RDLCK;
  whole_file.l_whence = SEEK_SET;
  return fcntl(fd, F_SETLK, &whole_file) == 0;
}

}  // namespace

LockHolder::LockHolder(const std::string& path, LockKind kind)
    : child_({.body = [&path, kind] {
        if (!TakeLock(open(path.c_str(), O_RDWR), kind)) _exit(1);
        std::printf("locked");
        std::fflush(stdout);
        for (;;) pause();
      }}) {
  holding_ = child_.OutputShows("locked", std::chrono::seconds(10));
}
