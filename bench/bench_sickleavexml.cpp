// The sick-leave XML: the attachment filing of 1,000 cases written through
// the bindings, and 1,000 received notification files (20 notifications
// each) loaded and walked, each against a plain baseline in the same run
// (the same bytes written with one fwrite; the same files read whole).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/bench_main.h"
#include "bench/bench_plain.h"
#include "core/protocol/ExtInfotext.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/xml/DzdpnNotice25.h"
#include "sickleave/xml/NemPriXml25.h"

namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

namespace sx = pel::sickleave::xml;

// A case backed by a map from item code to text. Items that were not set read as empty text and as
// zero.
struct BenchCase : sx::IFilingCase {
  std::map<int, std::string> items;
  std::string ItemText(int code) const override {
    const auto it = items.find(code);
    return it == items.end() ? std::string() : it->second;
  }
  double ItemValue(int code) const override {
    const std::string t = ItemText(code);
    // stod converts the leading number and ignores the rest, so "0100" gives 100. It throws on
    // text that starts with no number, such as a name, so only numeric items may be asked for by
    // value.
    return t.empty() ? 0.0 : std::stod(t);
  }
  bool HasMasterRecord() const override { return true; }
  // The same text comes back for whatever field is asked for, so the cases differ only in their
  // items.
  std::string MasterText(const std::string&) const override { return "1001"; }
  double MasterValue(const std::string&) const override { return 0; }
  std::int32_t InternalId() const override { return 1; }
};

// Holds the cases by value. CaseAt returns a reference into the vector, so it must not grow while
// a writer is using it, and the index is not checked.
struct BenchCases : sx::IFilingCases {
  std::vector<BenchCase> cases;
  int CurrentCount() const override { return static_cast<int>(cases.size()); }
  bool HasIndexToRestore() const override { return false; }
  // Has nothing to do, because HasIndexToRestore reports false.
  void RestoreIndex() override {}
  const sx::IFilingCase& CaseAt(int i) const override { return cases[static_cast<std::size_t>(i)]; }
};

// Answers 1 at once without opening a window, so a protocol can't hold up the run.
struct NullViewer : pel::core::IProtocolViewer {
  int ShowProtocol(const pel::core::TExtInfotext&, const pel::core::TProtocolWindowSettings&) override { return 1; }
};

// The directory is created on the first call only; later calls return the stored path without
// checking that it still exists. The process id keeps two runs at the same time apart.
std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench_sickleavexml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_Nempri25Export1000Cases(benchmark::State& state) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::core::ScopedProtocolViewer viewer{std::make_unique<NullViewer>()};
  BenchCases cases;
  for (int i = 0; i < 1000; ++i) {
    BenchCase c;
    c.items = {{12306, "1234567-" + std::to_string(i)}, {12467, "01.02.2020"}, {12469, "1"}, {12520, "1"},
               {12521, "4"}, {12522, "8"}, {12538, "1"}, {12540, "123456789"}, {12541, "0100"},
               {12553, "Jana"}, {12554, "Nováková"}, {12559, "03.03.2025"}, {12610, std::to_string(i % 2 ? 0 : 5)},
               {12614, "Petr"}, {12615, "Říha"}, {12617, "850101/1234"}, {12622, "Jan"}, {12623, "Říha"},
               {12626, "01.03.2025"}, {12693, "01.03.2025"}, {12701, "05.03.2025"}, {12949, "28.02.2025"},
               {12950, "01.03.2024"}};
    // Fills three blocks of twelve codes, one entry per month: 12951 to 12962 hold "01/2024" to
    // "12/2024", 12963 to 12974 hold "30000", and 12975 to 12986 hold "1".
    for (int j = 1; j <= 12; ++j) {
      c.items[12950 + j] = (j < 10 ? "0" : "") + std::to_string(j) + "/2024";
      c.items[12962 + j] = "30000";
      c.items[12974 + j] = "1";
    }
    cases.cases.push_back(std::move(c));
  }
  sx::FilingCompany company{"Pelmora s.r.o.", "1234", 2025, 3, "111", "9876543210", false};
  const std::string path = (BenchDir() / "NEM.XML").string();
  const std::string plain_path = (BenchDir() / "PLAIN.XML").string();
  // The plain time starts far too high, so the first measured pass replaces it.
  double total = 0, plain_best = 1e9;
  // The writer checks the file against the published schema before it keeps it.
  const pel::testsupport::ScopedPublishedSchemas schemas;
  for (auto _ : state) {
    // A new protocol for each iteration, so messages do not pile up from one export to the next.
    pel::core::TExtInfotext protocol;
    const auto t0 = Clock::now();
    sx::TNemPriXml25 writer(&cases, protocol, company);
    writer.ExportToFile(path);
    const double t = SecondsSince(t0);
    // A run that drops or rejects even one case would be timing less work, so it is reported as an
    // error.
    if (writer.ExportedCount() != 1000 || writer.ErrorCount() != 0) state.SkipWithError("export failed");
    // Reads the export back so that the baseline writes exactly the same bytes. This happens after
    // t is taken and before p0, so neither side pays for it.
    const std::string bytes = ReadAll(path);
    const auto p0 = Clock::now();
    FILE* f = std::fopen(plain_path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    plain_best = std::min(plain_best, SecondsSince(p0));
    // Only the export is passed on as the iteration's time; the benchmark is registered with
    // UseManualTime, so the read-back and the plain write do not count.
    state.SetIterationTime(t);
    total += t;
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  // The mean export time divided by the best plain time. With exports of 30, 32 and 34 ms and a
  // best plain write of 2 ms the counter shows 16.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}

void BM_Load1000NotificationFiles(benchmark::State& state) {
  const std::filesystem::path dir = BenchDir() / "DZDPN25";
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  // All files are built before the loop starts. Ids run on across files as f * 20 + n, so file 3
  // holds 60 to 79 and the last file ends with 19999.
  for (int f = 0; f < 1000; ++f) {
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved verze=\"2020.1\" xmlns=\"") +
                       sx::kDzdpn20V2Namespace + "\"><Zamestnavatel><VS>123</VS></Zamestnavatel><Notifikace>";
    for (int n = 0; n < 20; ++n) {
      text += "<TrvaniDpnInfo><IdNotifikace>" + std::to_string(f * 20 + n) +
              "</IdNotifikace><CisloRozhodnuti>1234567-89</CisloRozhodnuti><DatumNeschopenOd>2025-02-01"
              "</DatumNeschopenOd><Zamestnanec><Jmeno>Petr</Jmeno><Prijmeni>Říha</Prijmeni><RodneCislo>8501011234"
              "</RodneCislo></Zamestnanec><Zamestnani><VariabilniSymbol>123</VariabilniSymbol></Zamestnani>"
              "</TrvaniDpnInfo>";
    }
    text += "</Notifikace></DZDPNOdpoved>";
    files.push_back((dir / ("f" + std::to_string(f) + ".xml")).string());
    std::ofstream(files.back(), std::ios::binary) << text;
  }
  double total = 0, plain_best = 1e9;
  for (auto _ : state) {
    const auto p0 = Clock::now();
    std::size_t plain_bytes = 0;
    // The plain pass reads each file with the same ReadAll that feeds the loader below, so the
    // difference between the two is the parsing and the walk.
    for (const auto& file : files) plain_bytes += ReadAll(file).size();
    benchmark::DoNotOptimize(plain_bytes);
    plain_best = std::min(plain_best, SecondsSince(p0));
    const auto t0 = Clock::now();
    std::size_t seen = 0;
    for (const auto& file : files) {
      const sx::DzdpnOdpoved loaded = sx::LoadDzdpnOdpovedFromStream(ReadAll(file));
      // A file that gives no root is passed over and adds nothing to seen; the check after the
      // loop fails only when no file at all gave text.
      if (loaded.root == nullptr) continue;
      auto& list = loaded.root->Notifikace().TrvaniDpnInfo();
      for (int i = 0; i < list.Count(); ++i) {
        // Adding up the lengths makes the walk fetch two texts per notification, one of them from
        // the nested employee element, and gives the check below something to test.
        seen += list[i].GetText("IdNotifikace").size() + list[i].Zamestnanec().GetText("RodneCislo").size();
      }
    }
    const double t = SecondsSince(t0);
    if (seen == 0) state.SkipWithError("nothing read");
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
  // Removes the whole shared directory, which BenchDir does not create again. This benchmark is
  // therefore registered last; one that ran after it and wrote straight into BenchDir would find
  // no directory.
  std::filesystem::remove_all(BenchDir());
}

// 1,000 response files of 20 start notifications each imported into a notice
// file of 60,000 notices: read, converted, merged, written and moved. The
// baseline reads the same files whole and copies the notice file once.
void BM_Import1000FilesInto60000Notices(benchmark::State& state) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  namespace d25 = pel::sickleave::dpn25;
  const std::filesystem::path base = BenchDir() / "import";
  const std::filesystem::path source = base / "source";
  std::filesystem::create_directories(source);
  std::vector<d25::Type_Dpn_obj> stored;
  stored.reserve(60000);
  // Stored notices use the prefixes S and N while the imported ones use R and V, so the texts of
  // the two sets never coincide and every imported notification counts as new. The second argument
  // cycles through 1, 2 and 3.
  for (int i = 0; i < 60000; ++i)
    stored.push_back(d25::test::notice("S" + std::to_string(i), 1 + i % 3, "N" + std::to_string(i), i + 1));
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the loop copies it.
  std::ofstream(source / "MZ_DPN25.DTA", std::ios::binary) << d25::test::file_bytes(stored);
  const std::string doctor =
      "<NazevPzs>Poliklinika</NazevPzs><JmenoLekare>MUDr. Nová</JmenoLekare><AdresaIcpe><NazevObce>Brno</NazevObce>"
      "</AdresaIcpe>";
  for (int f = 0; f < 1000; ++f) {
    std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved xmlns=\"") +
                       sx::kDzdpn20V2Namespace + "\"><Zamestnavatel><VS>123</VS></Zamestnavatel><Notifikace>";
    for (int n = 0; n < 20; ++n) {
      const std::string id = std::to_string(f * 20 + n);
      text += "<VznikDpnInfo><IdNotifikace>V" + id + "</IdNotifikace><CisloRozhodnuti>R" + id +
              "</CisloRozhodnuti><DatumNeschopenOd>2025-02-01</DatumNeschopenOd><Zamestnanec><Jmeno>Petr</Jmeno>"
              "<Prijmeni>Říha</Prijmeni><RodneCislo>8501011234</RodneCislo></Zamestnanec><Zamestnani>"
              "<VariabilniSymbol>123</VariabilniSymbol></Zamestnani><LekarVystavil>" + doctor +
              "</LekarVystavil><UpresneniNeschopnosti><KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti>"
              "<AdresaMistaPobytu><Ulice>Lidická</Ulice><NazevObce>Brno</NazevObce></AdresaMistaPobytu>"
              "<Vychazky><DatumVychazkyOd>2025-02-01</DatumVychazkyOd><IntervalVychazek><CasOd>8</CasOd>"
              "<CasDo>10</CasDo></IntervalVychazek></Vychazky></VznikDpnInfo>";
    }
    text += "</Notifikace></DZDPNOdpoved>";
    // Adding 100000 keeps the names equally long, from 2025100000.xml to 2025100999.xml, so they
    // sort in the order of their numbers.
    std::ofstream(source / ("2025" + std::to_string(100000 + f) + ".xml"), std::ios::binary) << text;
  }
  // The notices the fixture built go before the clock starts: the peak is
  // the import's.
  std::vector<d25::Type_Dpn_obj>().swap(stored);
  double total = 0, plain_best = 1e9, cpu_total = 0, plain_cpu_best = 1e9, peak = 0;
  int added = 0;
  for (auto _ : state) {
    const std::filesystem::path run = base / "run";
    // The import moves the response files and rewrites the notice file, so each iteration starts
    // from a new copy of the source. None of this set-up is timed.
    std::filesystem::remove_all(run);
    std::filesystem::create_directories(run / "DZDPN25");
    for (const auto& e : std::filesystem::directory_iterator(source)) {
      const auto name = e.path().filename();
      // The notice file goes into the run directory itself, the response files into its DZDPN25
      // subdirectory.
      std::filesystem::copy_file(e.path(), name == "MZ_DPN25.DTA" ? run / name : run / "DZDPN25" / name);
    }
    std::ofstream(run / "MZ_DPN25.LCK") << "";
    const auto p0 = Clock::now();
    const double pc0 = pel::bench::CpuSeconds();
    std::size_t plain_bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(run / "DZDPN25")) plain_bytes += ReadAll(e.path().string()).size();
    // Has to come before the import, while the file still holds just the 60,000 stored notices.
    std::filesystem::copy_file(run / "MZ_DPN25.DTA", run / "PLAIN.DTA");
    benchmark::DoNotOptimize(plain_bytes);
    plain_best = std::min(plain_best, SecondsSince(p0));
    plain_cpu_best = std::min(plain_cpu_best, pel::bench::CpuSeconds() - pc0);
    // Reset after the plain pass, so the buffers of the baseline do not count towards the import's
    // peak.
    pel::bench::ResetPeak();
    const auto t0 = Clock::now();
    const double c0 = pel::bench::CpuSeconds();
    // The "123" passed here is the same number that each response file carries in its VS elements.
    const sx::DzdpnImportOutcome out = sx::ImportDzdpnNotifications25(
        {(run / "DZDPN25").string() + "/", (run / "MZ_DPN25.DTA").string(), "123", true, nullptr});
    const double t = SecondsSince(t0);
    cpu_total += pel::bench::CpuSeconds() - c0;
    // Keeps the highest peak of all iterations, whereas the times are summed for a mean.
    peak = std::max(peak, pel::bench::PeakMegabytes());
    added = out.added;
    // 1,000 files with 20 notifications each make 20,000; any other count means the import did
    // different work from what is being measured.
    if (out.added != 20000) state.SkipWithError("not every notification was stored");
    // PEL_BENCH_DPN_OUT names a file that keeps the notice file the run
    // wrote, to compare two builds' files.
    if (const char* kept = std::getenv("PEL_BENCH_DPN_OUT"); kept && *kept)
      std::filesystem::copy_file(run / "MZ_DPN25.DTA", kept, std::filesystem::copy_options::overwrite_existing);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["added"] = added;
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
  // CPU time of the process, which the disk's and the machine's load do
  // not stretch as they do the wall time of a run that syncs its file.
  state.counters["cpu_ms"] = cpu_total / static_cast<double>(state.iterations()) * 1e3;
  state.counters["plain_cpu_ms"] = plain_cpu_best * 1e3;
  state.counters["x_plain_cpu"] = cpu_total / static_cast<double>(state.iterations()) / plain_cpu_best;
  state.counters["peak_MB"] = peak;
  // Removes only the import's own subdirectory, because the benchmarks registered after this one
  // still use BenchDir.
  std::filesystem::remove_all(base);
}

}  // namespace

// Benchmarks run in the order of registration, and the one that deletes the shared directory has
// to stay at the end.
BENCHMARK(BM_Import1000FilesInto60000Notices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Nempri25Export1000Cases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load1000NotificationFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
