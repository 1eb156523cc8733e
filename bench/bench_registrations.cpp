// The registration notices of kind 7 (the selection by the code list:
// hires, leavers, the others) built for 10,000 employees held in memory:
// each employee's master record read once, the kind decided by his dates,
// the notice filled (addresses, personal blocks, the data of an ending with
// the pension insurance periods of the leavers) and the file of 4331-byte
// records written in one step. Baseline (plain_ms): the same employees as
// plain structs, each record filled by a few stores and memcpy and the file
// written with fwrite. Figures: build_ms, its ratio to the baseline
// (x_plain), and the peak memory.
//
// BM_RegistrationKind7Export: the notices of that file, loaded as the list
// screen holds them, exported by the REGZEC writer into one UTF-8 file
// (the item rule, the checks, the document and its save). Baseline
// (plain_ms): an employee element with the same few attributes per notice
// printed with fprintf. Figures: export_ms, x_plain, the peak memory.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/regzec/RegZecXml.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/registrations/Notices2026.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TestCompanyPeriod.h"
#include "bench_main.h"
#include "bench_plain.h"
#include "testsupport/fixtures/notice_records.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

constexpr int kEmployees = 10000;
// The index i % 13 in MakeEmployees relies on there being 13 names. Change both together.
const char* const kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý",
                                 "Horák", "Němec",  "Šimek",   "Žák",     "Řezníček"};

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The protocol of a run over 10,000 employees is not printed.
class QuietViewer : public core::IProtocolViewer {
 public:
  int ShowProtocol(const core::TExtInfotext&, const core::TProtocolWindowSettings&) override { return 1; }
};

// The few values of an employee that the baselines need. MakeEmployees fills them from the same
// variables as the master record, so both sides work on the same people.
struct Plain {
  std::int32_t number, id;
  std::string surname;
  core::TYPDATUM start, end;
  std::uint8_t status, reason;
};

// Allocation, filling and the write are all inside the measured time, as the real build also ends
// with its file on disk.
double PlainBuild(const std::vector<Plain>& source, const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
  // One slot more than there are employees: the first stays zero and the records start at the
  // second, the layout the export benchmark reads back. For 10,000 employees that makes 10,001
  // slots.
  std::vector<std::uint8_t> file((source.size() + 1) * slot, 0);
  std::size_t at = slot;
  for (const Plain& p : source) {
    std::uint8_t* r = file.data() + at;
    bench::PlainPut<std::int32_t>(r, p.number);
    // The status is tested first, so somebody who both started in 2026 and left gets 2, not 1. An
    // employee who did neither gets 0.
    r[4] = p.status >= 20 ? 2 : p.start.ROK == 2026 ? 1 : 0;
    // The length counts UTF-8 bytes, not letters: "Novák0" stores 7. The rest of the field needs
    // no clearing, since the buffer starts as zeros.
    r[68] = static_cast<std::uint8_t>(p.surname.size());
    std::memcpy(r + 69, p.surname.data(), p.surname.size());
    // The two dates lie side by side, at 819 and 823, so exactly four bytes are copied for each. A
    // longer copy would run into the next field.
    std::memcpy(r + 819, &p.start, 4);
    std::memcpy(r + 823, &p.end, 4);
    bench::PlainPut<std::int32_t>(r + 1108, p.id);
    r[2387] = p.reason;
    at += slot;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  return Ms(t0);
}

// Fills both vectors in step: index i is the same employee in each, once as a full master record
// and once as a plain struct.
void MakeEmployees(std::vector<std::unique_ptr<master::Type_Kmen_obj>>& employees, std::vector<Plain>& plain) {
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    // 13 and 997 share no factor, so a surname repeats only after 12,961 employees and all 10,000
    // differ.
    const std::string surname = kSurnames[i % 13] + std::to_string(i % 997);
    // The two groups overlap: every 70th employee is both hired and leaving in May 2026. There are
    // 1,000 hires and 1,429 leavers, 143 of them in both groups.
    const bool hire = i % 10 == 0, leaver = i % 7 == 0;
    // The dates are written day, month, year. An employee who stays keeps an empty end date.
    const core::TYPDATUM start = hire ? core::TYPDATUM{4, 5, 2026} : core::TYPDATUM{1, 3, 2015};
    const core::TYPDATUM end = leaver ? core::TYPDATUM{21, 5, 2026} : core::TYPDATUM{};
    // Personal numbers start at 1 and employee IDs at 100000. The plain struct at the end of the
    // loop repeats both formulas, so they have to change together.
    f.set_i32(kmen::OSCIS, i + 1);
    f.set_i32(kmen::ID_ZAM, 100000 + i);
    f.set_text(kmen::PRIJMENI, surname);
    f.set_text(kmen::KRESTNI, "Jan");
    f.set_text(kmen::STOBCANSTVI, "CZ");
    f.set_date(kmen::NASTUP, start);
    f.set_date(kmen::VSTUP, start);
    f.set_date(kmen::VYSTUP, end);
    if (leaver) f.set_date(kmen::SKUTVYSTUP, {20, 5, 2026});
    f.set_u8(kmen::PRACSTAV, leaver ? 20 : 0);
    // Leavers get reasons from 1 to 33 in turn, for example 8 for i = 7 and 3 for i = 35.
    // Everybody else has 0.
    f.set_u8(kmen::DUVVYSTUPU, leaver ? static_cast<std::uint8_t>(1 + i % 33) : 0);
    f.set_u8(kmen::VYSTMES, leaver ? 2 : 0);
    f.set_u8(kmen::POJISTOVNA, 111);
    f.set_u8(kmen::SRAZITPOJISTNESOC, 1);
    // The month index counts from 1. The first field is left blank at 6, which splits it into two
    // runs, 1 to 5 and 7 to 12, while the second is filled only up to 4.
    for (int j = 1; j <= 12; ++j) {
      f.set_ch(kmen::LONIROCNIUCASTDP, j == 6 ? ' ' : 'A', j);
      f.set_ch(kmen::ROCNIUCASTDP, j <= 4 ? 'A' : ' ', j);
    }
    f.set_text(kmen::RODNECIS1, "850101");
    // Stays at four digits, from 1000 to 9999. It starts again at i = 9000, so the last 1,000
    // employees share their values with the first 1,000.
    f.set_text(kmen::RODNECIS2, std::to_string(1000 + i % 9000));
    f.set_date(kmen::NAROZEN, {1, 1, 1985});
    f.set_text(kmen::ADRESAULICE, "Dlouhá");
    f.set_text(kmen::ADRESACISLO, "12");
    f.set_text(kmen::ADRESAOBEC, "Praha");
    f.set_text(kmen::ADRESAPSC, "110 00");
    f.set_i32(kmen::KZAM, 24111);
    f.set_ch(kmen::VZDELANI, 'K');
    f.set_ch(kmen::VEDOUCI, 'N');
    // The companion record has to exist before its fields are taken from it, and it is handed over
    // together with the main record by SetRecord.
    image.companion = std::make_unique<master::Kmen2Record>();
    auto c = image.companion->f();
    c.set_text(master::kmen2::KODSTATUREZIDENSTVI, "CZ");
    c.set_text(master::kmen2::POSTAVENIVZAM, "1211");
    c.set_text(master::kmen2::PRACOVNIREZIM, "1");
    c.set_text(master::kmen2::BLIZURCPPV, "1");
    // Everything so far was written into the image. This call puts it into the employee object.
    k->SetRecord(image, false);
    employees.push_back(std::move(k));
    plain.push_back({i + 1, 100000 + i, surname, start, end, static_cast<std::uint8_t>(leaver ? 20 : 0),
                     static_cast<std::uint8_t>(leaver ? 1 + i % 33 : 0)});
  }
}

// The inputs hold plain pointers into the employees vector, which keeps ownership. The vector must
// therefore outlive the inputs and must not drop an employee while they are in use.
filings::regbuilder::RegZecBuildInputs Inputs(const std::filesystem::path& dir,
                                              std::vector<std::unique_ptr<master::Type_Kmen_obj>>& employees) {
  filings::regbuilder::RegZecBuildInputs in;
  in.generated_path = (dir / "MZ_PRH26_7.DTA").string();
  in.edited_path = (dir / "MZ_PRHA26_7.DTA").string();
  in.company.name = "Vzorová firma";
  in.company.severance = {.p318 = 1, .p319 = 2, .p320 = 3, .variant = 0};
  // The same month that both benchmarks install as the company's period. The hires on 4 May and
  // the leavers on 21 May fall into it.
  in.period = {2026, 5, true};
  in.today = {31, 5, 2026};
  for (auto& k : employees) in.employees.push_back(k.get());
  in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
  return in;
}

void BM_RegistrationKind7(benchmark::State& state) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Keeps the viewer that was installed before, so that it can be put back at the end.
  auto viewer = core::SetProtocolViewer(std::make_unique<QuietViewer>());
  samples::TestCompanyPeriod period({.year = 2026, .month = 5, .state = 'O'});
  const auto installed = period.Install();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_bench_registrations";
  std::filesystem::create_directories(dir);
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  std::vector<Plain> plain;
  // The employees are made once, before the loop, so only the build itself is measured.
  MakeEmployees(employees, plain);
  filings::regbuilder::RegZecBuildInputs in = Inputs(dir, employees);

  double built = 0, base = 0;
  int notices = 0;
  for (auto _ : state) {
    // A new result for each round, created before the clock starts, so nothing is carried over
    // from the round before.
    filings::regbuilder::RegZecBuildResult result;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(filings::regbuilder::BuildRegZecRecords(7, in, result));
    built += Ms(t0);
    notices = result.notices;
    // The baseline runs in every round right after the build, so both are measured under like
    // conditions. The framework's own time covers the two together, and build_ms and plain_ms are
    // what tell them apart.
    base += PlainBuild(plain, (dir / "plain.dta").string());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["notices"] = notices;
  state.counters["build_ms"] = built / n;
  state.counters["plain_ms"] = base / n;
  // Both sums cover the same number of rounds, so their ratio equals the ratio of the averages.
  state.counters["x_plain"] = base > 0 ? built / base : 0;
  std::filesystem::remove_all(dir);
  (void)core::SetProtocolViewer(std::move(viewer));
  records::FreeDfdFiles();
}
BENCHMARK(BM_RegistrationKind7)->Unit(benchmark::kMillisecond)->Iterations(3);

// Names are printed as they are: the surnames made above contain no character that XML would need
// escaped.
double PlainExport(const std::vector<Plain>& source, const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REGZEC>\n<employees>\n", f);
  int sequence = 0;
  for (const Plain& p : source)
    std::fprintf(f, "<employee sqnr=\"%d\" act=\"1\"><client><name sur=\"%s\" fir=\"Jan\"/></client>"
                    "<job fro=\"%04d-%02d-%02d\" rel=\"1\"/></employee>\n",
                 ++sequence, p.surname.c_str(), p.start.ROK, p.start.MES, p.start.DEN);
  std::fputs("</employees>\n</REGZEC>\n", f);
  std::fclose(f);
  return Ms(t0);
}

// The kind-7 file of the employees above, then its export.
void BM_RegistrationKind7Export(benchmark::State& state) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // The catalogue's data is loaded before the first export and released again at the end of the
  // function.
  filings::jmhz::LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  auto viewer = core::SetProtocolViewer(std::make_unique<QuietViewer>());
  samples::TestCompanyPeriod period({.year = 2026, .month = 5, .state = 'O'});
  const auto installed = period.Install();
  // A directory of its own, apart from the build benchmark's, since each of them removes its
  // directory when it is done.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_bench_registrations_export";
  std::filesystem::create_directories(dir);
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  std::vector<Plain> plain;
  MakeEmployees(employees, plain);
  filings::regbuilder::RegZecBuildInputs in = Inputs(dir, employees);
  filings::regbuilder::RegZecBuildResult built;
  // The build is only preparation here and lies outside the measured loop. After a failure the
  // loop is not entered.
  if (!filings::regbuilder::BuildRegZecRecords(7, in, built)) state.SkipWithError("the build failed");

  payrolldata::TExtObjectListSocPO26 list{1};
  {
    std::FILE* f = std::fopen(in.generated_path.c_str(), "rb");
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(in.generated_path));
    if (f != nullptr) {
      // Shrinks the buffer to what was really read, so the loop below never takes unread zeros for
      // records.
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
    }
    const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
    // Starts at 1 to pass over the empty first slot and stops at the last complete one: a file of
    // three slots gives n = 1 and 2. n also serves as the number of the record.
    for (std::size_t n = 1; n * slot + slot <= bytes.size(); ++n) {
      payrolldata::TSocPO26Rec r;
      testsupport::SocPO26FromFileRecord(
          std::span<const std::uint8_t, payrolldata::kSocPO26FileRecordLength>(bytes.data() + n * slot, slot), r,
          static_cast<std::int32_t>(n), payrolldata::TSocPO26Company{});
      list.Add(std::make_unique<payrolldata::Type_SocPO26_obj>(r));
    }
  }
  // The source only points to the list, which therefore has to outlive it.
  filings::cssz::regzec::TRegNoticeSource source;
  source.list = &list;
  source.employer = {"111", "1234567890", "Vzorová firma"};

  double exported_ms = 0, base = 0;
  int exported = 0;
  for (auto _ : state) {
    // A new protocol for each round, so messages do not pile up from one export to the next.
    core::TExtInfotext protocol;
    const auto t0 = std::chrono::steady_clock::now();
    // Constructing the writer counts as part of the export and is timed with it.
    filings::cssz::regzec::TRegZecXml writer(&source, protocol);
    writer.RunExport((dir / "RegZec__0526.XML").string(), 7);
    exported_ms += Ms(t0);
    exported = writer.ExportedCount();
    base += PlainExport(plain, (dir / "plain.xml").string());
  }
  const double n = static_cast<double>(state.iterations());
  // The notices in the list and those the last round exported are given side by side, so a
  // difference between them shows in the figures.
  state.counters["notices"] = list.Count();
  state.counters["exported"] = exported;
  state.counters["export_ms"] = exported_ms / n;
  state.counters["plain_ms"] = base / n;
  state.counters["x_plain"] = base > 0 ? exported_ms / base : 0;
  std::filesystem::remove_all(dir);
  (void)core::SetProtocolViewer(std::move(viewer));
  filings::jmhz::ResetCatalogueData();
  records::FreeDfdFiles();
}
BENCHMARK(BM_RegistrationKind7Export)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
