// One game per data dir: a lock file next to the store, held while the game runs.
//
// Two games writing one store would each keep their own coins and levels in memory and overwrite
// the other's on every save, so the second one says so and does not start. The lock is an
// advisory lock on "<dir>/prefs.sqlite.lock" (flock): the system drops it when the holder ends in
// any way, a kill included, so a lock file left behind never blocks a later start.
#pragma once
#include <string>

namespace engine {

class DataDirLock {
 public:
  enum class State {
    Held,        // this process holds the lock
    HeldByOther, // another live process holds it: do not start
    Unavailable  // no lock file could be made (read-only or missing dir): the store copes on its own
  };
  explicit DataDirLock(const std::string& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }
  const std::string& why() const { return why_; }  // for Unavailable: the system's reason

 private:
  std::string path_;
  std::string why_;
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace engine
