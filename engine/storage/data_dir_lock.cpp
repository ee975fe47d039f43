#include "engine/storage/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::DataDirLock(const std::string& dataDir) : path_(dataDir + "/prefs.sqlite.lock") {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    // A read-only data dir may still hold a lock file from earlier runs.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd_ < 0) {
    why_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::HeldByOther;
  } else {
    why_ = std::strerror(errno);
  }
  ::close(fd_);
  fd_ = -1;
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next start
}

}  // namespace engine
