// The REGZEC filing of 10,000 registration notices (hires of Czech
// citizens, every item the kind asks for, through the item rule and the
// catalogue's marks) with its protocol, against a plain baseline in the
// same run: the same bytes written with one fwrite.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/regzec/RegZecXml.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "payrolldata/registrations/Notices2026.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"

namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

namespace rz = pel::filings::cssz::regzec;

// A notice whose items stand under their record keys, as the builder
// leaves them.
class Notice : public pel::payrolldata::Type_SocPO26_obj {
 public:
  // The items arrive under their item numbers and are stored under the keys RegItemKey gives,
  // because GetItemByKey is asked by key. Should two items share a key, the later one in map order
  // stays.
  Notice(std::int32_t number, const std::map<std::string, std::string>& items)
      : Type_SocPO26_obj(Record(number)) {
    for (const auto& [item, text] : items) by_key_[rz::RegItemKey(item)] = text;
  }
  // Looks in three places: the stored items first, then the base class for keys beginning with
  // "SP", and for anything else it reports an empty text. The last case still returns true, so an
  // item left out of the map reads as present but empty.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    // The map compares std::string keys, so the view has to be turned into a string for the
    // lookup.
    const auto it = by_key_.find(std::string(key));
    if (it != by_key_.end()) {
      text = it->second;
      value = 0;
      return true;
    }
    if (key.starts_with("SP")) return Type_SocPO26_obj::GetItemByKey(key, text, value);
    text.clear();
    value = 0;
    return true;
  }

 private:
  // Static because it supplies the base class's constructor argument, before the object itself
  // exists. Kind 1 matches the kind passed to RunExport.
  static pel::payrolldata::TSocPO26Rec Record(std::int32_t number) {
    pel::payrolldata::TSocPO26Rec r;
    r.SetPersonalNumber(number);
    r.SetKind(1);
    return r;
  }
  std::map<std::string, std::string> by_key_;
};

// Only items 10057 and 10078 vary with i. The first needs the LL suffix, as the number does not
// fit into 32 bits: i = 1 gives 8501010001.
std::map<std::string, std::string> Hire(int i) {
  return {{"10008", "1"},         {"10005", "15.01.2026"}, {"10057", std::to_string(8501010000LL + i)},
          {"10053", "Dvořák"},    {"10054", "Jiří"},       {"10056", "01.01.1985"},
          {"10063", "Dvořák"},    {"10066", "Brno"},       {"10065", "CZ"},
          {"10059", "M"},         {"10067", "CZ"},         {"10077", "Dlouhá"},
          {"10078", std::to_string(i)}, {"10082", "110 00"}, {"10080", "Praha"},
          {"10083", "CZ"},        {"10068", "CZ"},         {"10223", "01.02.2026"},
          {"10239", "1"},         {"10502", "1"},          {"10243", "N"},
          {"10227", "01.02.2026"}, {"10249", "1211"},      {"10255", "1"},
          {"10407", "N"},         {"10234", "24111"},      {"10235", "Účetní"},
          {"10238", "N"},         {"10115", "N"},          {"10102", "111"},
          {"10091", "M"},         {"10427", "N"},          {"10504", "N"},
          {"10527", "Praha"},     {"10528", "Praha"},      {"10529", "554782"}};
}

struct NullViewer : pel::core::IProtocolViewer {
  int ShowProtocol(const pel::core::TExtInfotext&, const pel::core::TProtocolWindowSettings&) override { return 1; }
};

// The process ID keeps two runs at the same time apart. The directory is created on the first call
// only, so it may be removed only after its last use.
std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench_regzec_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Binary mode returns the bytes exactly as they are on disk, so the baseline writes the same
// amount as the export.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_RegzecFilingOf10000Notices(benchmark::State& state) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::core::ScopedProtocolViewer viewer{std::make_unique<NullViewer>()};
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  pel::filings::jmhz::LoadCatalogueData(pel::testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  pel::payrolldata::TExtObjectListSocPO26 list{1};
  // The notices are built before the loop, so their cost stays out of the figures. Their number is
  // the one the check after each export expects.
  for (int i = 1; i <= 10000; ++i) list.Add(std::make_unique<Notice>(i, Hire(i)));
  rz::TRegNoticeSource source;
  source.list = &list;
  source.employer = {"111", "1234567890", "Pelmora s.r.o."};
  const std::string path = (BenchDir() / "RegZec_Nast_0326.XML").string();
  const std::string plain_path = (BenchDir() / "PLAIN.XML").string();
  // The large starting value is replaced by the first measurement.
  double total = 0, plain_best = 1e9;
  for (auto _ : state) {
    pel::core::TExtInfotext protocol;
    const auto t0 = Clock::now();
    rz::TRegZecXml writer(&source, protocol);
    writer.RunExport(path, 1);
    const double t = SecondsSince(t0);
    // An export that dropped notices or met errors would do less work, and its time would not be
    // comparable.
    if (writer.ExportedCount() != 10000 || writer.ErrorCount() != 0) state.SkipWithError("export failed");
    // Read back after the export's time has been taken and before the baseline's clock starts, so
    // neither figure includes it.
    const std::string bytes = ReadAll(path);
    const auto p0 = Clock::now();
    FILE* f = std::fopen(plain_path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    plain_best = std::min(plain_best, SecondsSince(p0));
    // Hands the framework the export time alone. Reading the file back and the plain write are
    // left out of it.
    state.SetIterationTime(t);
    total += t;
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["protocol_lines"] = protocol.Count();
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  // The mean export time is divided by the fastest plain write: a mean of 300 ms against a best of
  // 20 ms would give 15.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
  pel::filings::jmhz::ResetCatalogueData();
  pel::records::FreeDfdFiles();
  std::filesystem::remove_all(BenchDir());
}

}  // namespace

BENCHMARK(BM_RegzecFilingOf10000Notices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
