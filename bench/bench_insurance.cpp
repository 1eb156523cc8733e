// The levies from the start of the year (report 83) and the basis for
// income confirmations (report 67, render67_ms) of 10,000 employees
// over the twelve months, and the quarter's liability insurance by employee
// (report 196) over their 30,000 postings, both rendered without a window.
// Figures: the time of the levy table alone (table_ms: sixteen lines of
// twelve months summed over every employee-month), the whole report 83
// rendered (render83_ms), the grouping of the postings (rows196_ms) and
// report 196 rendered with its page count (render196_ms), report 67's rows
// collected and rendered (render67_ms, a sheet that also carries the net
// income), beside a plain
// baseline in the same run that reads the wage-list file with pread() and
// adds one amount of every employee-month by offset (plain_ms), and the
// peak memory after the load and at the end.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "reports/confirmations/U_S_SDav.h"
#include "reports/insurance/U_S_Odvo.h"
#include "reports/insurance/U_S_ZakP.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

constexpr int kEmployees = 10000;
using bench::PeakMegabytes;

// Builds one employee's year in memory. The record starts zeroed, so items not set below stay 0,
// and the views write straight into r, which is returned by value. All twelve months get the same
// figures.
payrolldata::TWageListDRecord LevySheet(std::int32_t id, int salary) {
  namespace mzlmes = payrolldata::mzlmes;
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  const auto m_item = [](const char* n) { return payrolldata::WageItemNumberOfAlias(n); };
  const int kd_insured = payrolldata::CalendarDayItemIndex("KD_JePojisten");
  for (int m = 1; m <= 12; ++m) {
    // This view lies over month m's bytes inside the sheet, so each set below changes r itself and
    // nothing has to be copied back.
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    const auto amount = [&](const char* n, std::int32_t v) { b.set(mzlmes::SKUP1, m_item(n), v); };
    const auto deduction = [&](const char* n, std::int32_t v) {
      b.set(mzlmes::SKUP3, payrolldata::DeductionVariableIndex(n), v);
    };
    amount("M_HrubyPrijem", salary);
    amount("M_ZaklPojSoc", salary);
    amount("M_ZaklPojZdrav", salary);
    amount("M_ZaklSPSkutecny", salary);
    // The deductions are whole numbers with the remainder dropped by integer division: a salary of
    // 12,919 gives 917 (917.249), 581 (581.355) and 1,937 (1,937.85). The multiplication comes
    // first, as 71 / 1000 alone would be 0.
    deduction("S_SocPoj", salary * 71 / 1000);
    deduction("S_ZdrPoj", salary * 45 / 1000);
    deduction("S_DanZeMzdy", salary * 15 / 100);
    b.set(mzlmes::SKUP4H, kd_insured, std::uint16_t{1});
    b.set(mzlmes::SKUP4L, kd_insured, std::uint16_t{0});
  }
  return r;
}

// The caller owns the folder on disk as well as the view: nothing here deletes the folder, so the
// benchmark removes it at its end.
struct LevyData {
  std::string folder, wage_file;
  std::unique_ptr<reports::OdvodTTableIndexFilter> view;
};

// Writes the wage-list file, then loads it back employee by employee, so the view holds lists that
// came through the real reading code. The writing stream lives in its own block and is closed
// before the reading stream opens the same file.
LevyData BuildLevyData() {
  LevyData d;
  // The process number in the name keeps two runs at the same time out of each other's files.
  d.folder = (std::filesystem::temp_directory_path() / ("pel_bench_odvo_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(d.folder);
  d.wage_file = d.folder + "/MZ_MZLMP.DTA";
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(d.wage_file, 1);
    (void)s->WriteFileLabel('L', false);
    // Wages of 9 000 to 13 000 a month keep the year's sums within 32 bits.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(LevySheet(i + 1, 9000 + (i * 7919) % 4000), i + 1);
  }
  d.view = std::make_unique<reports::OdvodTTableIndexFilter>();
  d.view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto s = payrolldata::TMzlPolStream::CreateForRead(d.wage_file, 0);
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, i + 1);
    // FPOS repeats the position the employee's sheet was written at, i + 1, because position 0
    // belongs to the label record. The field has 16 bits, so more than 65,535 employees would wrap
    // around and point at other people's sheets.
    k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
    k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
    (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
    // The list takes over the employee here, so the wage lists are loaded into it before the move.
    d.view->EOLKmen->Add(std::move(k));
  }
  return d;
}

// The same employees' years in the view of the income-confirmation basis
// (report 67).
std::unique_ptr<reports::SDavTTableIndexFilter> BuildBasisView(const std::string& folder) {
  // The levy sheets with the salary also among the items of the net income.
  const std::string wage_file = folder + "/MZ_MZLPD.DTA";
  {
    // Takes the first position that counts towards the net income; the list of positions must not
    // be empty. LevySheet does not set this item on purpose, so it is added to each month below.
    const int net_item = payrolldata::NetIncomeItemPositions().front();
    auto out = payrolldata::TMzlPolStream::CreateForUpdate(wage_file, 1);
    (void)out->WriteFileLabel('L', false);
    for (int i = 0; i < kEmployees; ++i) {
      // The same formula as in BuildLevyData, so employee i earns the same in both files: i = 0
      // gives 9,000 and i = 1 gives 9,000 + 7,919 % 4,000 = 12,919.
      const int salary = 9000 + (i * 7919) % 4000;
      payrolldata::TWageListDRecord r = LevySheet(i + 1, salary);
      platform::ByteView sheet = payrolldata::WageListFields(r);
      for (int m = 1; m <= 12; ++m)
        payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m))
            .set(payrolldata::mzlmes::SKUP1, net_item, salary);
      (void)out->WriteRecord(r, i + 1);
    }
  }
  auto view = std::make_unique<reports::SDavTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto s = payrolldata::TMzlPolStream::CreateForRead(wage_file, 0);
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, i + 1);
    k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
    // Spreads the employees evenly over the values 1 to 50, 200 employees to each; the levy view
    // leaves this field unset.
    k->m().set_i32(kmen::UTVAR, 1 + i % 50);
    k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
    (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
    view->EOLKmen->Add(std::move(k));
  }
  view->SetPeriod(5, 1, 12, 2026);
  return view;
}

// The plain baseline: the file read whole, one amount of every month of
// every record added by its offset.
constexpr std::size_t kMonthBlock = 1682;
// Byte offset of the first amount within a month's block. Like the block length above, it is
// written out by hand and must follow the record's layout. If the two part, the comparison with
// Sums[0] in the benchmark fails.
constexpr std::size_t kAmountAt = 362;
std::int64_t PlainYearSum(const std::string& path, std::vector<char>& buffer) {
  const std::size_t size = bench::PlainReadFile(path, buffer);
  const std::size_t record = sizeof(payrolldata::TWageListDRecord);
  // Item numbers start at 1 and amounts take 4 bytes each, with the first month's block starting 4
  // bytes into the record. Item 1 would lie at 4 + 362 = 366 and item 10 at 366 + 36 = 402; month
  // m adds m * 1682, with m counted from 0.
  const std::size_t at = 4 + kAmountAt + 4 * static_cast<std::size_t>(payrolldata::WageItemNumberOfAlias("M_HrubyPrijem") - 1);
  std::int64_t sum = 0;
  // The records follow the label record.
  for (std::size_t r = record; r + record <= size; r += record)
    for (std::size_t m = 0; m < 12; ++m) {
      std::int32_t v = 0;
      // memcpy is used because the offset need not be aligned for a 32-bit integer. The loop
      // condition above keeps the read inside the buffer and passes over an incomplete last
      // record.
      std::memcpy(&v, buffer.data() + r + at + m * kMonthBlock, sizeof v);
      sum += v;
    }
  return sum;
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Everything up to the loop prepares data and is not part of the figures. Inside the loop each
// stage has its own clock, restarted just before it, so creating the jobs and naming their output
// files stays outside the times.
void BM_InsuranceReportsOfAYear(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // A company in month 12 of 2026 with its start parameters.
  testsupport::PeriodFilesFixture period{{.month = 12}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  // PeakMegabytes is a high-water mark, not the current use, so the later difference shows how far
  // loading raised the peak.
  const double before = PeakMegabytes();
  LevyData d = BuildLevyData();
  payrolldata::TExtObjectListUceZakPoj postings;
  // Three postings per employee, for months 10 to 12, with the amount from the same salary formula
  // as the sheets. For i = 1 they carry 2 in item 5401, 12919 in 5404 and employee 2 in 5406.
  for (int i = 0; i < kEmployees; ++i)
    for (int m = 10; m <= 12; ++m) {
      auto r = std::make_unique<payrolldata::Type_UceZakPoj_obj>();
      (void)r->SetItemByCode(5401, 0, std::to_string(1 + i % 50));
      (void)r->SetItemByCode(5403, 0, std::to_string(m));
      (void)r->SetItemByCode(5404, 0, std::to_string(9000 + (i * 7919) % 4000));
      (void)r->SetItemByCode(5406, 0, std::to_string(i + 1));
      postings.Add(std::move(r));
    }
  // The basis file goes into the folder made by BuildLevyData, so this call has to come after it.
  auto basis = BuildBasisView(d.folder);
  const double loaded = PeakMegabytes();
  double table = 0, render83 = 0, rows196 = 0, render196 = 0, render67 = 0, plain = 0;
  int pages83 = 0, pages196 = 0, pages67 = 0;
  std::vector<char> buffer;
  std::int64_t plain_sum = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    plain_sum = PlainYearSum(d.wage_file, buffer);
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    d.view->BuildLevyTable(1, 12, 2026, 0, 4, -1);
    table += Ms(t0);
    // Checks two independent routes to the same number: the table's first line, summed through the
    // wage lists, and the amounts added by raw offset. Without it a wrong offset or an empty load
    // would still give plausible times.
    if (d.view->Sums[0] != plain_sum) state.SkipWithError("the gross income differs from the plain sum");
    auto job83 = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildLeviesFromStartOfYearLayout, *d.view);
    job83->SetOutputFile(d.folder + "/odvody.pts");
    t0 = std::chrono::steady_clock::now();
    // The table is built a second time inside this clock, so render83_ms covers the table, the
    // preparation and the rendering, and table_ms is a part of it rather than an addition to it.
    d.view->BuildLevyTable(1, 12, 2026, 0, 4, -1);
    reports::PrepareLeviesFromStartOfYearJob(*job83, *d.view, true);
    reportengine::TSestVystup* out83 = job83->Execute(true);
    render83 += Ms(t0);
    pages83 = out83 ? out83->PageCount() : 0;

    auto job196 = printtemplates::TExtKovraSes::CreateForTable(
        [] { return std::make_unique<reports::ZakPTTableIndexFilter>(); }, reports::BuildLiabilityInsuranceLayout);
    // The cast is unchecked and relies on the factory above creating exactly this type; change
    // both together.
    auto* view196 = static_cast<reports::ZakPTTableIndexFilter*>(job196->GetFilter());
    view196->Postings = std::make_unique<payrolldata::TExtObjectListUceZakPoj>();
    t0 = std::chrono::steady_clock::now();
    // The postings are borrowed for the run: copied as records, sorted.
    for (int i = 0; i < postings.Count(); ++i) {
      auto* r = dynamic_cast<payrolldata::Type_UceZakPoj_obj*>(postings.Items(i));
      payrolldata::TUceZakPojRecord rec{};
      r->CopyToRecord(rec);
      view196->Postings->Add(std::make_unique<payrolldata::Type_UceZakPoj_obj>(rec));
    }
    // The postings are sorted before the rows are grouped from them. The clock started before the
    // copying, so rows196_ms holds copying, sorting and grouping together.
    view196->Postings->SortByIndex(4, -1, false);
    view196->BuildQuarterRows(reports::TLiabilityGrouping::Employee, 4, 12);
    rows196 += Ms(t0);
    job196->SetOutputFile(d.folder + "/zakpoj.pts");
    t0 = std::chrono::steady_clock::now();
    reports::PrepareLiabilityInsuranceGroupsJob(*job196, *view196, reports::TLiabilityGrouping::Employee);
    // Raises the last page to at least 100,000 after the preparation, so that a lower limit does
    // not cut the output short and make the rendering look faster. A higher limit is kept. Report
    // 67 gets the same treatment.
    job196->Report().EndPage = std::max(job196->Report().EndPage, 100000);
    reportengine::TSestVystup* out196 = job196->Execute(true);
    render196 += Ms(t0);
    pages196 = out196 ? out196->PageCount() : 0;
    // The job gets a bare pointer while basis keeps the ownership, so the view must outlive the
    // job. It does: the job ends with the pass and basis is reset after the loop.
    auto job67 = std::make_unique<reports::SDavKovraSes>(reports::BuildBenefitIncomeBasisLayout, basis.get(), false);
    job67->SetOutputFile(d.folder + "/podklad.pts");
    t0 = std::chrono::steady_clock::now();
    reports::PrepareBenefitIncomeBasisJob(*job67, *basis);
    job67->Report().EndPage = std::max(job67->Report().EndPage, 100000);
    reportengine::TSestVystup* out67 = job67->Execute(true);
    render67 += Ms(t0);
    pages67 = out67 ? out67->PageCount() : 0;
    // A null result from Execute was turned into 0 pages above, so this one test covers both a
    // failed run and an empty report.
    if (pages83 == 0 || pages196 == 0 || pages67 == 0) state.SkipWithError("nothing was rendered");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["plain_ms"] = plain / n;
  state.counters["table_ms"] = table / n;
  state.counters["render83_ms"] = render83 / n;
  state.counters["pages83"] = pages83;
  state.counters["rows196_ms"] = rows196 / n;
  state.counters["render196_ms"] = render196 / n;
  state.counters["pages196"] = pages196;
  state.counters["render67_ms"] = render67 / n;
  state.counters["pages67"] = pages67;
  // Both totals cover the same number of passes, so their ratio equals the ratio of the averages.
  // A baseline of 0 gives 0 instead of a division by zero.
  state.counters["render83_vs_plain"] = plain > 0 ? render83 / plain : 0;
  state.counters["render67_vs_plain"] = plain > 0 ? render67 / plain : 0;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  d.view.reset();
  basis.reset();
  params::ResetCompanyParams();
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(d.folder, ec);
}
// One pass is fixed because the library would otherwise call the function again with growing
// counts, rebuilding the whole company each time. The time it prints itself spans all stages of
// the loop, so the counters are the figures to read.
BENCHMARK(BM_InsuranceReportsOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
