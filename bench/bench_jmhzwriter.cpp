// The JMHZ filing of 1,000, 10,000 and 20,000 employee forms with the
// summary, the premium statement and the protocol, each form with its tax
// part, declaration and children and every block written by the full block
// writers, against a plain baseline in the same run (the same bytes written
// with one fwrite, and the same with an fsync, as the filing's atomic
// replacement does). The peak is the process's while the filing is
// written, the forms' records (held by the list the filing is made from,
// 10 KB each) included; "peak_MB_over_start" leaves them out.
// PEL_BENCH_JMHZ_OUT names a folder that keeps each size's filing, to
// compare two builds' files.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_main.h"
#include "bench/bench_plain.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"
#include "filings/jmhz/writer/JmhzPersonBlocks.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {


namespace jw = pel::filings::jmhz::writer;
using pel::filings::TJMHZHlasRec;
using pel::filings::TParJMHZHlasRec;

// Knows every code: the definition differs in the code alone, and the obligation letter is the
// same throughout. Lookups therefore cost little and no form fails for want of a definition.
struct Catalogue : jw::IJmhzItemCatalogue {
  jw::TJmhzItemDefinition FindItem(std::string_view code) const override {
    jw::TJmhzItemDefinition d;
    d.Code = std::string(code);
    d.Title = "Položka";
    d.DataType = "číslo";
    return d;
  }
  char ObligationLetter(int, int) const override { return 'P'; }
};

// The literals in this source are UTF-8 while the records hold Windows-1250, so the text is
// converted before it is stored. Being a template, it serves the header and the employee records
// alike.
template <class Record>
void Put(Record& r, const std::string& code, const std::string& utf8) {
  r.SetText(code, pel::core::FromUtf8(pel::core::CodeTable::Windows1250, utf8));
}

// The employees differ in the ID, the GUID and item 10228, all taken from id; the other items are
// the same, so the filing grows evenly with the number of forms.
TJMHZHlasRec Employee(std::int32_t id) {
  TJMHZHlasRec r;
  r.SetIdzam(id);
  // The text takes 36 characters and the closing zero, so 40 bytes are enough. The ID is padded to
  // twelve digits: 7 ends the GUID in 000000000007, which keeps the GUIDs distinct.
  char guid[40];
  std::snprintf(guid, sizeof guid, "3f2504e0-4f89-11d3-9a0c-%012d", id);
  Put(r, "10012", guid);
  const std::map<std::string, std::string> items = {
      {"10016", "R"}, {"10495", "A"}, {"10051", "1234567890"}, {"10228", std::to_string(id)}, {"10053", "Dvořák"},
      {"10054", "Jiří"}, {"10239", "1"}, {"10370", "3010"}, {"10481", "10500"}, {"10490", "A"}, {"10491", "500"},
      {"10546", "N"}, {"10372", "A"}, {"10373", "20,5"}, {"10374", "A"}, {"10229", "Brno"}, {"10230", "582786"},
      {"10231", "CZ"}, {"10259", "168"}, {"10260", "168"}, {"10261", "40"}, {"10265", "31"}, {"10268", "160"},
      {"10328", "42000"}, {"10345", "250,5"}, {"10286", "42000"}, {"10419", "A"}, {"10068", "CZ"},
      {"10299", "2570"}, {"10300", "210"}, {"10303", "2534"}, {"10453", "A"}, {"10431", "Jana"},
      {"10432", "Dvořáková"}, {"10434", "8551011234"}, {"10304", "2534"}, {"10344", "32000"}, {"10116", "A"},
      {"10348", "N"}, {"10349", "A"}, {"10352", "1200"}, {"10482", "3780"}, {"10371", "1890"},
      {"10477", "42000"}, {"10478", "0"}, {"10240_01", "101"}, {"10245_01", "42000"}, {"10356_01", "31"},
      {"10232", "N"}, {"10247", "N"}, {"10251", "N"}, {"10275", "8"}, {"10276", "8"}, {"10329", "30000"},
      {"10330", "5000"}, {"10331", "2000"}, {"10332", "5000"}, {"10337", "4000"}, {"10338", "4000"},
      {"10535", "42000"}, {"10297", "42000"}, {"10298", "6300"}, {"10305", "3730"}, {"10311", "0"},
      {"10313", "504000"}, {"10317", "75600"}, {"10319", "A"}, {"10320", "A"}, {"10321", "5000"},
      {"10322", "4000"}, {"10323", "1000"}, {"10420", "N"}, {"10454", "N"}};
  for (const auto& [code, value] : items) Put(r, code, value);
  // The children's items carry the row as a suffix, _01 and _02. Row 1 gets 1554010121 and 1 April
  // 2016, row 2 gets 1554010122 and 1 April 2017. The "_0" prefix gives two digits for rows up to
  // 9.
  for (int k = 1; k <= 2; ++k) {
    const std::string row = "_0" + std::to_string(k);
    Put(r, "10435" + row, k == 1 ? "Eva" : "Petr");
    Put(r, "10436" + row, "Dvořáková");
    Put(r, "10438" + row, "155401012" + std::to_string(k));
    Put(r, "10440" + row, std::to_string(k));
    r.SetDate("10437" + row, pel::core::PackDate(1, 4, 2015 + k));
  }
  r.SetDate("10354", pel::core::PackDate(1, 1, 2020));
  r.SetDate("10355", pel::core::PackDate(31, 1, 2026));
  r.SetDate("10347", pel::core::PackDate(10, 2, 2026));
  return r;
}

// Holds the whole filing in memory and hands it to the writer by position, so no data file is read
// while the export is timed.
struct Data : jw::IJmhzExportData {
  TParJMHZHlasRec header;
  std::vector<TJMHZHlasRec> rows;
  int CurrentCount() const override { return static_cast<int>(rows.size()); }
  bool HasIndexToRestore() const override { return false; }
  void RestoreIndex() override {}
  // Gives out a fresh copy of the header and reports success, so changes the caller makes to its
  // copy do not reach this one.
  bool ReReadHeader(TParJMHZHlasRec& out) override {
    out = header;
    return true;
  }
  // The position counts from 0 and must be below CurrentCount(). The pointer leads into the
  // vector, so rows must not grow or shrink while an export uses it.
  const TJMHZHlasRec* RecordAt(int position) override { return &rows[static_cast<std::size_t>(position)]; }
};

// Answers at once without showing anything, so the export does not wait for a user.
struct NullViewer : pel::core::IProtocolViewer {
  int ShowProtocol(const pel::core::TExtInfotext&, const pel::core::TProtocolWindowSettings&) override { return 1; }
};

// Made again for every repetition, since each one removes it at its end.
std::filesystem::path BenchDir() {
  auto d = std::filesystem::temp_directory_path() / ("bench_jmhzwriter_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

// In one allocation of the file's size: a string grown character by
// character left its doubling steps in the heap (63 MB of them at 10,000
// forms), resident when the next run's peak was taken.
std::string ReadAll(const std::string& path) {
  // Opened at the end, so tellg gives the size straight away. A file that cannot be opened gives
  // -1, which max turns into 0 and so into an empty string.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  // The position is still at the end from opening; without this the read would get nothing.
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void BM_JmhzFiling(benchmark::State& state) {
  const int forms = static_cast<int>(state.range(0));
  // This and the viewer below stay in place until the function returns, so they cover all the
  // exports.
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::core::ScopedProtocolViewer viewer{std::make_unique<NullViewer>()};
  Data data;
  const std::map<std::string, std::string> header = {
      {"10001", "0f8fad5b-d9cb-469f-a165-70867728950e"}, {"10007", "R"}, {"10010", "1"}, {"10011", "2026"},
      {"10221", "1234567890"}, {"10034", "3730"}, {"10035", "0"}, {"10036", "1200"}, {"10037", "0"},
      {"10023", "62000"}, {"10024", "15376"}, {"10025", "0"}, {"10026", "0"}, {"10483", "0"}, {"10484", "0"},
      {"10027", "15376"}, {"10028", "4340"}, {"10029", "19716"}, {"10030", "1"}, {"10031", "42000"},
      {"10032", "100"}, {"10485", "1"}, {"10486", "42000"}, {"10487", "100"}, {"10543", "1"},
      {"10544", "42000"}, {"10545", "100"}, {"10033", "19516"}};
  for (const auto& [code, value] : header) Put(data.header, code, value);
  // Reserving the full count keeps the vector from growing in steps, which would copy the records
  // of 10 KB and leave freed blocks in the heap to blur the memory figures.
  data.rows.reserve(static_cast<std::size_t>(forms));
  for (int i = 1; i <= forms; ++i) data.rows.push_back(Employee(i));
  Catalogue catalogue;
  const std::string path = (BenchDir() / "JMHZ.XML").string();
  const std::string plain_path = (BenchDir() / "PLAIN.XML").string();
  double total = 0, plain_best = 1e9, plain_sync_best = 1e9, peak = 0, over_start = 0;
  for (auto _ : state) {
    pel::core::TExtInfotext protocol;
    // The order matters: the peak is reset so that the previous pass does not count, then the
    // resident size is taken with the records already in it, and the CPU clock starts last.
    pel::bench::ResetPeak();
    const double start = pel::bench::ResidentMegabytes();
    const double t0 = pel::bench::CpuSeconds();
    // Built inside the timed part, so the cost of making the writer and its block writers counts
    // towards the filing. The test accepts the code 101, the value Employee puts into 10240_01.
    jw::TJMHZXml26 writer(&data, protocol, catalogue,
                          jw::JmhzPersonBlockWriters([](std::string_view code) { return code == "101"; }));
    writer.SetDisabledWageData(true);
    writer.Export(0, path, {}, {true, true, true, true});
    const double t = pel::bench::CpuSeconds() - t0;
    // Read before the file is loaded back, so the copy in bytes does not raise this pass's peak.
    peak = std::max(peak, pel::bench::PeakMegabytes());
    over_start = std::max(over_start, pel::bench::PeakMegabytes() - start);
    // A filing with missing forms or errors would give a meaningless time, so the run ends here
    // without comparing it.
    if (writer.ExportedForms() != forms || writer.ErrorCount() != 0) {
      state.SkipWithError("export failed");
      break;
    }
    // The baseline writes the very bytes the export produced, so both sides of the ratio have the
    // same size.
    const std::string bytes = ReadAll(path);
    // The first round writes without fsync, the second with it; the two keep separate best times,
    // for x_plain and x_plain_sync.
    for (const bool sync : {false, true}) {
      const double p0 = pel::bench::CpuSeconds();
      FILE* f = std::fopen(plain_path.c_str(), "wb");
      if (!f) {
        state.SkipWithError("cannot write the plain copy");
        break;
      }
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fflush(f);
      if (sync) ::fsync(::fileno(f));
      std::fclose(f);
      // Refers to the best time that belongs to this round, so the line below updates the right
      // one of the two.
      double& best = sync ? plain_sync_best : plain_best;
      best = std::min(best, pel::bench::CpuSeconds() - p0);
    }
    // The iteration time is the export's CPU seconds, the measure also used for the plain copies.
    state.SetIterationTime(t);
    total += t;
    // Set again in each pass, so the last one stands. A megabyte here is 1,000,000 bytes.
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["protocol_lines"] = protocol.Count();
  }
  // An unset or an empty variable keeps nothing. The copy is made here because the folder is
  // removed at the end of the function. The number of forms in the name keeps the three sizes
  // apart, and a file from an earlier run is overwritten.
  if (const char* keep = std::getenv("PEL_BENCH_JMHZ_OUT"); keep != nullptr && *keep != 0) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(path, std::filesystem::path(keep) / ("JMHZ_" + std::to_string(forms) + ".XML"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = per_run * 1e3;
  state.counters["plain_cpu_ms"] = plain_best * 1e3;
  // The mean of the exports over the fastest plain copy, so one slow copy does not flatter the
  // ratio.
  state.counters["x_plain"] = per_run / plain_best;
  state.counters["x_plain_sync"] = per_run / plain_sync_best;
  state.counters["peak_MB"] = peak;
  state.counters["peak_MB_over_start"] = over_start;
  std::filesystem::remove_all(BenchDir());
}

}  // namespace

// Each size runs the whole function again with its own records, folder and best times. Its three
// passes share the records but not the writer or the protocol.
BENCHMARK(BM_JmhzFiling)->Arg(1000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
