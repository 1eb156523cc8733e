// The master-data rules of the checks before computation over 10,000
// employees (every rule, protocol collected), against a plain pass that
// reads the same items once; and the same checks fed from MZ_KMEN.DTA of
// 10,000 employees (load, items, rules), beside the load of the master list
// alone against plain read()s of both master files (x_plain); and the check
// run's master-data checks of every employee by his work state over the
// loaded list (the protocol in memory), against the load of the same list
// in the same iteration (x_load) and, load and checks together, against
// plain reads of its files (x_plain).
#include <benchmark/benchmark.h>

#include <chrono>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/birth_numbers.h"
#include "payrolldata/masterrules/check_run_driver.h"
#include "payrolldata/masterrules/tests/master_list_checks.h"
#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/pre_computation_checks.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "base/files/S_Soubor.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TestCompanyPeriod.h"
#include "samples/run_fixture.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel::payrolldata;

constexpr int kEmployees = 10000;

class AllLevies : public ILevyAccounts {
 public:
  bool HasAccountFor(std::int32_t insurer) const override { return insurer != 205; }
};

std::vector<EmployeeItems> MakeEmployees() {
  std::vector<EmployeeItems> list(kEmployees);
  for (int i = 0; i < kEmployees; ++i) {
    EmployeeItems& e = list[i];
    e.unit = i % 50;
    e.personal_number = 1000 + i;
    e.kz = static_cast<std::uint8_t>(1 + i % 4);
    e.dc = static_cast<std::uint8_t>(i % 7 == 0 ? 1 : 0);
    e.ps = static_cast<std::uint8_t>(i % 11 == 0 ? 20 : 0);
    e.birth = pel::core::PackDate(1 + i % 28, 1 + i % 12, 1960 + i % 40);
    pel::core::MakeBirthNumberPrefix(0, e.birth, e.birth_first);
    e.birth_second = i % 9 == 0 ? "0001" : "";
    e.foreigner = e.birth_second.empty();
    e.arising = pel::core::PackDate(1, 1 + i % 12, 2010 + i % 15);
    e.start_of_work = e.arising;
    e.legal_hours = i % 13 == 0 ? 37.4 : 40;
    e.actual_hours = i % 5 == 0 ? 20 : 40;
    e.basic_wage = i % 17 == 0 ? 0 : 30000;
    e.insurer = i % 19 == 0 ? 205 : 111;
    e.payer_65b = 1;
    e.participation_65a = 1;
    e.holiday_category = 1;
    e.annual_entitlement = 20;
    e.daily_hours = 8;
    e.hours_fund = i % 23 == 0 ? 600 : 160;
    e.stored_entitlements.fill(200);
    e.supplements[0] = {10, 3, i % 3 == 0 ? 21 : 0};
    e.children[0].birth_first = i % 2 == 0 ? "150101" : "";
    e.children[0].birth_second = "1234";
    e.children[0].from_month = 1;
    e.children[0].from_year = 2020;
    e.children[0].marks.fill(i % 2 == 0 ? '1' : '-');
    e.claim_23a = 1;
    e.text_376 = "Zaměstnanec";
  }
  return list;
}

struct Setup {
  pel::samples::TestCompanyPeriod period{{.year = 2026, .month = 5}};
  std::vector<EmployeeItems> employees = MakeEmployees();
  AllLevies levies;
  Setup() { (void)pel::base::SetCompanyPeriod(&period); }
  ~Setup() { (void)pel::base::SetCompanyPeriod(nullptr); }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_PreComputationChecks(benchmark::State& state) {
  Setup& s = TheSetup();
  PreComputationInputs inputs;
  inputs.levy_accounts = &s.levies;
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto protocol = RunPreComputationChecks(s.employees, inputs);
    entries = protocol.size();
    benchmark::DoNotOptimize(protocol.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}

// Baseline: one pass over the same items, no rules.
void BM_PlainPass(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    double sum = 0;
    for (const EmployeeItems& e : s.employees)
      sum += e.kz + e.ps + e.legal_hours + e.actual_hours + e.basic_wage + e.insurer + e.hours_fund +
             e.supplements[0].wage_kind + e.children[0].marks[4];
    benchmark::DoNotOptimize(sum);
  }
}

// A master file of 10,000 employees in a company of its own.
struct MasterFile {
  pel::samples::RunFixture fixture{{.month = 5}};
  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  std::string path;
  MasterFile() {
    pel::base::SetNetworkLockingOn(false);
    std::vector<pel::samples::RunEmployee> staff(kEmployees);
    for (int i = 0; i < kEmployees; ++i) {
      auto& e = staff[static_cast<std::size_t>(i)];
      e.id = 101 + i;
      e.personal_number = 1000 + i;
      e.department = 1 + i % 50;
      e.name_key = "ZAMESTNANEC " + std::to_string(i);
      e.category = static_cast<std::uint8_t>(1 + i % 4);
      e.employment = static_cast<std::uint8_t>(i % 7 == 0 ? 1 : 0);
      e.basic_wage = i % 17 == 0 ? 0 : 30000;
      e.statutory_hours = i % 13 == 0 ? 3740 : 4000;
      e.actual_hours = i % 5 == 0 ? 2000 : 4000;
      e.health_insurer = i % 19 == 0 ? 205 : 111;
      e.birth_year = 1960 + i % 40;
      e.social_insurance = 1;
      e.health_insurance = 1;
      e.declaration = 1;
    }
    fixture.write_period_files(staff);
    path = fixture.data_dir() + "MZ_KMEN.DTA";
  }
  [[nodiscard]] std::unique_ptr<pel::master::TExtObjectListKmen> Load() const {
    auto list = std::make_unique<pel::master::TExtObjectListKmen>();
    list->SourceKind = 3;
    list->SetFileName(path);
    if (list->Load(nullptr) != pel::core::LoadResult::Loaded || list->Count() != kEmployees)
      throw std::runtime_error("master file not loaded");
    return list;
  }
};

MasterFile& TheMasterFile() {
  static MasterFile file;
  return file;
}

// Both master files read whole by read()s: the plain floor of every load.
double PlainReadSeconds(const MasterFile& f) {
  static std::vector<char> buffer;
  const auto t0 = std::chrono::steady_clock::now();
  for (const std::string& p : {f.path, pel::master::TKmenStream::CompanionPathOf(f.path)})
    benchmark::DoNotOptimize(pel::bench::PlainReadFile(p, buffer));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The load of the master list alone (what the checks come on top of),
// against plain reads of its files ("x_plain").
void BM_MasterFileLoad(benchmark::State& state) {
  TheSetup();
  MasterFile& f = TheMasterFile();
  double load = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto list = f.Load();
    benchmark::DoNotOptimize(list.get());
    load += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    plain += PlainReadSeconds(f);
  }
  if (plain > 0) state.counters["x_plain"] = load / plain;
}

// The load, the items of every record and every rule, protocol collected.
void BM_MasterFileChecks(benchmark::State& state) {
  Setup& s = TheSetup();
  MasterFile& f = TheMasterFile();
  PreComputationInputs inputs;
  inputs.levy_accounts = &s.levies;
  std::size_t entries = 0;
  for (auto _ : state) {
    auto list = f.Load();
    const auto protocol = pel::payrolldata::testing::RunChecksOverMasterList(*list, inputs);
    entries = protocol.size();
    benchmark::DoNotOptimize(protocol.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}

void BM_MasterDataCheckRun(benchmark::State& state) {
  Setup& s = TheSetup();
  MasterFile& f = TheMasterFile();
  PreComputationInputs inputs;
  inputs.levy_accounts = &s.levies;
  using Clock = std::chrono::steady_clock;
  double load = 0, run = 0, plain = 0;
  int entries = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto list = f.Load();
    load += std::chrono::duration<double>(Clock::now() - t0).count();
    t0 = Clock::now();
    pel::payrolldata::TExtObjectListMzErrorLog protocol(true);
    TMasterDataCheckRun checks(*list, protocol, inputs, nullptr);
    for (int i = 0; i < list->Count(); ++i)
      (void)checks.CheckEmployeeMasterData(i, *list->ItemAs<pel::master::Type_Kmen_obj>(i));
    run += std::chrono::duration<double>(Clock::now() - t0).count();
    entries = protocol.Count();
    plain += PlainReadSeconds(f);
  }
  if (state.iterations() == 0 || load <= 0) return;
  state.counters["entries"] = entries;
  state.counters["us_per_employee"] = run / static_cast<double>(state.iterations()) / kEmployees * 1e6;
  state.counters["x_load"] = run / load;
  if (plain > 0) state.counters["x_plain"] = (load + run) / plain;
}

}  // namespace

BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreComputationChecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterFileLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterFileChecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataCheckRun)->Unit(benchmark::kMillisecond);
PEL_BENCHMARK_MAIN()
