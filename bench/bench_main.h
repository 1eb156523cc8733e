// The benchmarks' main. Every benchmark's line carries "peak_MB", the peak
// resident memory of the process while that benchmark ran, beside its time:
// the kernel's high-water mark (VmHWM) is set back to the current resident
// size before each benchmark (/proc/self/clear_refs) and read when its runs
// are reported. Memory a benchmark finds already resident (a company built
// by an earlier one and kept) counts in its peak too. Where the kernel does
// not let the mark be set back, "peak_MB" is the process's peak so far. A
// benchmark that reports a "peak_MB" of its own keeps it. The fixtures'
// one helper for the state of their files is here too (CacheAsReadFromDisk).
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pel::bench {

// Peak resident memory of the process in MB (VmHWM).
inline double PeakMegabytes() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Resident memory of the process now in MB (VmRSS): what a stage finds
// resident as it begins, beside its own peak.
inline double ResidentMegabytes() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A company file as a user's is: on the disk, and in the page cache as a
// read from the disk put it there, in the large pieces the read-ahead
// takes. The pieces a fixture's writes of a record at a time leave in the
// cache are read back up to twice as slowly, by the product and by a plain
// baseline alike but not by the same share of their time, which would move
// the ratio. Nothing where the file cannot be opened.
inline void CacheAsReadFromDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  (void)::fsync(fd);  // only clean pages leave the cache
  (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  std::vector<char> chunk(1 << 20);
  while (::read(fd, chunk.data(), chunk.size()) > 0) {
  }
  ::close(fd);
}

// Adds "peak_MB" to each run and hands the runs on.
class PeakMemoryReporter : public benchmark::BenchmarkReporter {
 public:
  explicit PeakMemoryReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner) : inner_(std::move(inner)) {}

  bool ReportContext(const Context& context) override {
    // The library hands its streams to this reporter, not to the one inside.
    inner_->SetOutputStream(&GetOutputStream());
    inner_->SetErrorStream(&GetErrorStream());
    const bool ok = inner_->ReportContext(context);
    ResetPeak();
    return ok;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    const double peak = PeakMegabytes();
    std::vector<Run> with_peak = runs;
    // A benchmark that measures its own peak (of one stage) keeps its figure.
    for (Run& r : with_peak) r.counters.emplace("peak_MB", benchmark::Counter(peak));
    inner_->ReportRuns(with_peak);
    ResetPeak();
  }

  void Finalize() override { inner_->Finalize(); }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> inner_;
};

// The value of "--name=value" among the arguments, or "".
inline std::string FlagValue(int argc, char** argv, const char* name) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return argv[i] + prefix.size();
  return {};
}

// Initialize, run and shut down, with the peak beside every time on the
// screen and in a JSON --benchmark_out file.
inline int RunBenchmarks(int* argc, char** argv) {
  const bool to_file = !FlagValue(*argc, argv, "benchmark_out").empty();
  const std::string file_format = FlagValue(*argc, argv, "benchmark_out_format");
  benchmark::Initialize(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return 1;
  PeakMemoryReporter display(std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()));
  // The JSON file gets the peak too; a file of another format is left to
  // the library as it is.
  std::unique_ptr<PeakMemoryReporter> file;
  if (to_file && (file_format.empty() || file_format == "json"))
    file = std::make_unique<PeakMemoryReporter>(std::make_unique<benchmark::JSONReporter>());
  benchmark::RunSpecifiedBenchmarks(&display, file.get());
  benchmark::Shutdown();
  return 0;
}

}  // namespace pel::bench

#define PEL_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return pel::bench::RunBenchmarks(&argc, argv); }
