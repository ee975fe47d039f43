// Preferences store speed on a real file in a temp dir: sets (each one its own commit, durable
// against a kill of the process) and gets. The reference is a bare write() of a small record to a
// file, the least any store that survives a kill of the process has to do per value. Wall-clock
// time: a set waits on the disk now and then (checkpoints), and that wait counts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/prefs_store.h"

namespace {

// A fresh directory under the system temp dir, removed with the object.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<std::string> keys(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("level-" + std::to_string(i) + "-stars");
  return out;
}

void BM_PrefsSetInt(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store(dir.file("prefs.sqlite"));
  const auto names = keys(64);
  int i = 0;
  for (auto _ : state) {
    store.setInt(names[i % names.size()], i);
    ++i;
  }
  if (!store.ok()) state.SkipWithError(store.lastError().c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store(dir.file("prefs.sqlite"));
  const auto names = keys(64);
  for (size_t k = 0; k < names.size(); ++k) store.setInt(names[k], static_cast<int>(k));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(names[i % names.size()]));
    ++i;
  }
  if (!store.ok()) state.SkipWithError(store.lastError().c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt)->UseRealTime();

// A saved record of the size the game keeps (about a kilobyte of JSON text).
void BM_PrefsSetStringRecord(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store(dir.file("prefs.sqlite"));
  std::string record = "{\"session\":0,\"levels\":[";
  while (record.size() < 1000) record += "{\"stars\":3,\"done\":true},";
  record += "{}]}";
  // One byte changes each time: SQLite skips rewriting a row whose bytes are unchanged, which would
  // measure nothing.
  int i = 0;
  for (auto _ : state) {
    record[11] = static_cast<char>('0' + i++ % 10);
    store.setString("progress", record);
  }
  if (!store.ok()) state.SkipWithError(store.lastError().c_str());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_PrefsSetStringRecord)->UseRealTime();

void BM_ReferenceWriteCall(benchmark::State& state) {
  BenchDir dir;
  const int fd = open(dir.file("plain.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot open the reference file");
    return;
  }
  const char record[] = "level-7-stars=3\n";
  for (auto _ : state) benchmark::DoNotOptimize(write(fd, record, sizeof record - 1));
  close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceWriteCall)->UseRealTime();

}  // namespace
