// MZ_JMHZ.DTA of 10,000 employees loaded through the report stream and
// saved back, and loaded as the report list bound to 10,000 master records
// and saved back, against the plain baseline of reading the file whole and
// writing it out again.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_plain.h"
#include <filesystem>

#include "filings/records/JmhzFile.h"
#include "filings/records/JmhzReportList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "samples/TempDir.h"

namespace {

using pel::filings::TJMHZHlasRec;
using pel::filings::TJMHZHlasStream;
using pel::filings::TParJMHZHlasRec;

constexpr int kEmployees = 10000;

// The static initialisers build the file once, on the first call, and the three benchmarks share
// it. `dir` stands before `path` because the lambda writes into that folder. Each benchmark calls
// this before its timing loop, so building the file is not timed.
const std::string& JmhzFixture() {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  static const std::string path = [] {
    const std::string p = dir.path() + "MZ_JMHZ.DTA";
    auto out = TJMHZHlasStream::CreateForUpdate(p, 1);
    TParJMHZHlasRec header;
    header.SetText("10011", "2026");
    out->WriteParameterRecord(header);
    TJMHZHlasRec r;
    for (int n = 1; n <= kEmployees; ++n) {
      r.SetIdzam(n);
      // Employee number and record number run together from 1. The text items set below are
      // overwritten on each pass, so one record object serves for all: item 10297 goes from 30001
      // in record 1 to 40000 in record 10,000.
      r.SetCisloVety(n);
      r.SetText("10053", "Příjmení " + std::to_string(n));
      r.SetText("10054", "Jméno");
      r.SetText("10229", "Praha");
      r.SetText("10297", std::to_string(30000 + n));
      r.SetText("10435_01", "Dítě");
      r.SetText("10068", "CZ");
      out->WriteRecord(r);
    }
    return p;
  }();
  return path;
}

void BM_PlainReadAndWriteJmhzFile(benchmark::State& state) {
  const std::string& path = JmhzFixture();
  const std::string copy = path + ".PLAIN";
  std::vector<char> buffer;
  for (auto _ : state) {
    // The returned size, not the buffer's length, says how much to write back. One write() has to
    // take the whole file; a short count is reported as an error.
    const std::size_t size = pel::bench::PlainReadFile(path, buffer);
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, buffer.data(), size) != static_cast<ssize_t>(size)) state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_PlainReadAndWriteJmhzFile)->Unit(benchmark::kMillisecond);

void BM_LoadAndSaveJmhzFile(benchmark::State& state) {
  const std::string& path = JmhzFixture();
  const std::string copy = path + ".SAVED";
  for (auto _ : state) {
    TParJMHZHlasRec header;
    std::vector<TJMHZHlasRec> records;
    {
      // The inner block ends the input stream's life before the saving starts; only the header and
      // the records pass on to it.
      auto in = TJMHZHlasStream::CreateForRead(path, 0);
      in->ReadParameterRecord(header);
      const std::int32_t count = in->GetRecordCount();
      // The count includes the parameter record, which holds number 0. With 10,000 employees it is
      // 10,001: numbers 1 to 10,000 are read into indexes 0 to 9,999.
      records.resize(static_cast<std::size_t>(count - 1));
      for (std::int32_t n = 1; n < count; ++n)
        if (in->ReadRecord(records[static_cast<std::size_t>(n - 1)], n) != 0) state.SkipWithError("read");
    }
    auto out = TJMHZHlasStream::CreateForUpdate(copy, 1);
    out->WriteParameterRecord(header);
    for (const TJMHZHlasRec& r : records)
      if (!out->WriteRecord(r)) state.SkipWithError("write");
    if (records.size() != kEmployees) state.SkipWithError("wrong count");
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_LoadAndSaveJmhzFile)->Unit(benchmark::kMillisecond);

// The report list as the list screen uses it: load, bind every record to
// its employee among 10,000 master records, and save the file back.
void BM_LoadBindAndSaveJmhzList(benchmark::State& state) {
  const std::string& path = JmhzFixture();
  const std::string copy = path + ".LIST";
  pel::master::TExtObjectListKmen masters;
  // Master records in another order than the report, as a sorted screen has them.
  for (int n = kEmployees; n >= 1; --n) {
    auto k = std::make_unique<pel::master::Type_Kmen_obj>();
    // The only item set here, with the numbers the fixture gives to SetIdzam. As the loop runs
    // downwards, the report's first record (employee 1) has its master at index 9,999.
    k->m().set_i32(pel::master::kmen::ID_ZAM, n);
    masters.Add(std::move(k));
  }
  for (auto _ : state) {
    state.PauseTiming();
    // SaveAll writes to the file that was loaded, so each iteration starts from a new copy;
    // otherwise later ones would load their own output. The copying is kept out of the timing.
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    pel::filings::TExtObjectListJMHZHlas26 list;
    // The list only points to `masters`, which is built once before the loop and outlives each
    // list.
    list.KmenList = &masters;
    list.SetFileName(copy);
    if (list.Load(nullptr) != pel::core::LoadResult::Loaded || list.Count() != kEmployees) state.SkipWithError("load");
    // One record is checked for all: index 9,999 is employee 10,000, whose master stands first in
    // `masters`.
    if (list.Count() > 0 && pel::filings::JMHZHlasRecordAt(list, kEmployees - 1, -1)->BoundEmployee() == nullptr)
      state.SkipWithError("not bound");
    list.CloseFile();
    list.OpenForWrite();
    if (!list.SaveAll()) state.SkipWithError("save");
    list.CloseFile();
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_LoadBindAndSaveJmhzList)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
