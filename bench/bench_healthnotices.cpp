// The collective notice of 10,000 change notices for one insurer, as the
// text file in code page 852 and as the XML document, against the plain
// baseline of formatting the same fixed-width lines with snprintf and
// writing them out with one write().

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "filings/healthnotices/CollectiveNotice.h"
#include "samples/TempDir.h"

namespace {

using pel::filings::healthnotices::ChangeNoticeRow;
using pel::filings::healthnotices::PayerData;
using pel::filings::healthnotices::TVzpDat;

constexpr int kEmployees = 10000;

// Built on the first call and kept for the life of the process, so the three benchmarks work on
// the same rows. BM_PlainFixedWidthLines fetches them before its loop, which keeps the building
// out of its timing.
const std::vector<ChangeNoticeRow>& Rows() {
  static const std::vector<ChangeNoticeRow> rows = [] {
    std::vector<ChangeNoticeRow> out;
    out.reserve(kEmployees);
    for (int n = 1; n <= kEmployees; ++n) {
      ChangeNoticeRow r;
      r.insurer = 201;
      r.code = n % 3 == 0 ? "O" : "P";
      char id[16];
      // Ten characters, the width of the identifier column in the plain line: n = 1 gives
      // 8000000001.
      std::snprintf(id, sizeof id, "80%08d", n);
      r.identifier = id;
      r.surname = "Příjmení " + std::to_string(n);
      r.first_name = "Jméno";
      char date[16];
      // The day stays within 1 to 28, so it is valid in February: n = 27 gives 28022026, n = 28
      // wraps to 01022026.
      std::snprintf(date, sizeof date, "%02d022026", 1 + n % 28);
      r.change_date = date;
      r.street = "Dlouhá";
      r.house_number = std::to_string(n % 200 + 1);
      r.town = "Žďár nad Sázavou";
      r.postcode = "591 01";
      r.personal_number = std::to_string(n);
      out.push_back(std::move(r));
    }
    return out;
  }();
  return rows;
}

PayerData Payer() { return {"12345678", "1", "Strojírny", "Dlouhá", "12", "60200", "Brno", "541000111"}; }

pel::samples::TempDir& Dir() {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  return dir;
}

void BM_PlainFixedWidthLines(benchmark::State& state) {
  const std::string path = Dir().path() + "PLAIN.00";
  const auto& rows = Rows();
  std::string file;
  for (auto _ : state) {
    file.clear();
    char line[160];
    for (const ChangeNoticeRow& r : rows) {
      const std::string street = r.street + " " + r.house_number;
      // Equal width and precision pad short values and cut long ones, counted in bytes, so an
      // accented UTF-8 letter takes two places. The columns add up to 138 bytes, 140 with the line
      // end, which fits the buffer of 160.
      std::snprintf(line, sizeof line, "%-1.1s%-10.10s%-30.30s%-24.24s%-8.8s%-30.30s%-30.30s%5.5s\r\n", r.code.c_str(),
                    r.identifier.c_str(), r.surname.c_str(), r.first_name.c_str(), r.change_date.c_str(),
                    street.c_str(), r.town.c_str(), "59101");
      file += line;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The descriptor is tested first, so write() is not called after a failed open. A short write
    // counts as an error too.
    if (fd < 0 || ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_PlainFixedWidthLines)->Unit(benchmark::kMillisecond);

void BM_CollectiveNoticeText(benchmark::State& state) {
  const std::string path = Dir().path() + "12345678.01";
  for (auto _ : state) {
    // The exporter is built inside the loop, so its construction is part of the measured time.
    TVzpDat exporter(Rows(), Payer());
    // The same insurer that Rows() gives to every notice.
    exporter.SetInsurerCode(201);
    // The count is read only after a successful export; comparing it with kEmployees keeps a run
    // that left rows out from passing as a full one.
    if (!exporter.ExportText(path) || exporter.ExportedCount() != kEmployees) state.SkipWithError("text export");
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_CollectiveNoticeText)->Unit(benchmark::kMillisecond);

void BM_CollectiveNoticeXml(benchmark::State& state) {
  const std::string path = Dir().path() + "12345678.XML";
  for (auto _ : state) {
    TVzpDat exporter(Rows(), Payer());
    exporter.SetInsurerCode(201);
    // Same condition as for the text file, so both formats are timed over the full 10,000 notices.
    if (!exporter.ExportXml(path) || exporter.ExportedCount() != kEmployees) state.SkipWithError("xml export");
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_CollectiveNoticeXml)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
