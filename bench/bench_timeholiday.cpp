// The holiday overview (report 1) over 10,000 employees in 50 departments
// rendered without a window: the view computes every holiday column and
// the running subtotals and totals, the job formats them and the engine
// lays out the pages with a group per department. Figures: employees per
// second and the ratio against a plain baseline measured in the same run
// (the same employees' remainders computed and formatted with snprintf,
// the department sums added by hand).
//
// The attendance sheet (report 2) over 10,000 employees in 50 departments
// for a month of 31 days: per employee and day the marker (the slash of
// the working days, the holidays, the days before a start or after an end
// in the month) built by the view, and the engine's pages with a group per
// department. Baseline: the same markers by a plain weekday test and
// written with snprintf.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reports/timeholiday/U_S_Doc.h"
#include "reports/timeholiday/U_S_Dov.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// Divides evenly by kDepartments, so each department group has 200 employees.
constexpr int kEmployees = 10000;
// Departments are numbered from 1 to this count. People() deals employees out to them in turn, and
// both views create a department record for each of the numbers.
constexpr int kDepartments = 50;

// People() takes the index modulo 8, the length of this array; a changed list needs that number
// changed too.
const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};

// One made-up employee, the common source for the view and for the baseline, so that both work on
// the same figures.
struct Person {
  std::string name;
  int department;
  double entitlement, additional, taken, previous;
};

// Everything is derived from the index, so each run gets the same data. Index 3 gives "Procházka
// 3" in department 4 with entitlement 184, additional 40, taken 111 and previous 12. Neighbours
// fall into different departments, so the result is not in department order.
std::vector<Person> People() {
  std::vector<Person> people;
  for (int i = 0; i < kEmployees; ++i)
    people.push_back({std::string(kSurnames[(i * 31) % 8]) + " " + std::to_string(i), 1 + i % kDepartments,
                      160.0 + (i % 5) * 8, i % 3 == 0 ? 40.0 : 0.0, static_cast<double>((i * 37) % 220), (i % 7) * 4.0});
  return people;
}

// Turns the people into employee records and department records owned by the returned view.
// Employee ids are the position in the vector plus 1.
std::unique_ptr<reports::DovTTableIndexFilter> View(const std::vector<Person>& people) {
  auto view = std::make_unique<reports::DovTTableIndexFilter>();
  (void)reports::ApplyHolidayOverviewSortLine(1, view->Settings);
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  int id = 1;
  for (const auto& p : people) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // Has to come before the Y1a line, which writes the same number and then increments id; the
    // other way round the two would differ by one.
    k->m().set_i32(kmen::ID_ZAM, id);
    k->m().set_text(kmen::PRIJMENI, p.name);
    (void)k->SetItemByKey("Y1a", std::to_string(id++));
    (void)k->SetItemByKey("Y1b", std::to_string(p.department));
    (void)k->SetItemByKey("Y51a", std::to_string(p.entitlement));
    (void)k->SetItemByKey("Y51c", std::to_string(p.additional));
    (void)k->SetItemByKey("Y51d", std::to_string(p.taken));
    (void)k->SetItemByKey("Y51b", std::to_string(p.previous));
    (void)k->SetItemByKey("Y52e", "8");
    view->EOLKmen->Add(std::move(k));
  }
  // Sorted after the last Add and before any clock starts, so this sort is not part of the
  // measured time.
  view->EOLKmen->SortByIndex(7, -1, false);
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  for (int d = 1; d <= kDepartments; ++d) {
    auto u = std::make_unique<payrolldata::Type_NazUt_obj>();
    u->SetNumber(d);
    u->SetName("Útvar číslo " + std::to_string(d));
    view->Departments->Add(std::move(u));
  }
  return view;
}

// Takes the vector by value because it sorts it, and the caller's order must not change. The sort
// lies outside the clock; the fastest of five passes counts, which keeps a disturbed pass out of
// the ratio.
double BaselineMicros(std::vector<Person> people) {
  std::sort(people.begin(), people.end(), [](const Person& a, const Person& b) {
    return a.department != b.department ? a.department < b.department : a.name < b.name;
  });
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[256];
    double sum = 0;
    int previous = 0;
    for (const auto& p : people) {
      // What was taken uses up the additional part first and only the rest reduces the
      // entitlement. With 184, 40, 111 and 12 this year's remainder is 184 - 71 = 113, the
      // additional one 0 and the total 125. The remainder is not held at zero: 160 with 219 taken
      // and nothing additional gives -59.
      const double this_year = p.entitlement - std::max(p.taken - p.additional, 0.0);
      const double additional = std::max(p.additional - p.taken, 0.0);
      const double total = this_year + additional + p.previous;
      // The running sum restarts when the department changes, which works only because the people
      // are sorted by department. The starting value 0 of previous matches no department, so the
      // first person starts a new sum as well.
      sum = p.department == previous ? sum + total : total;
      previous = p.department;
      std::snprintf(line, sizeof line, "%6d %-30s %9.2f %9.2f %9.2f %9.2f %9.1f %9.2f\r\n", p.department,
                    p.name.c_str(), p.entitlement, p.taken, additional, this_year, total / 8, sum);
      out += line;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

// Sets up and releases the definition files itself, as the attendance benchmark does, so either
// can run alone or after the other.
void BM_HolidayOverviewRender(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const auto people = People();
  auto view = View(people);
  // The process id keeps the folders of two runs at the same time apart.
  auto folder = std::filesystem::temp_directory_path() / ("pel_bench_dov_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The job is given the view by reference, so the view is created first and outlives the job.
  // Layout, output file and preparation are done once; the loop then only executes the same job
  // again.
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildHolidayOverviewLayout, *view);
  job->SetOutputFile(folder.string() + "/dovolena.pts");
  reports::PrepareHolidayOverviewJob(*job, *view);
  (void)job->Execute(true);  // warms the font metrics
  const double baseline = BaselineMicros(people);
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto* out = job->Execute(true);
    // A null output counts as 0 pages and raises no error, so a pages figure of 0 means that the
    // last run returned nothing.
    pages = out ? out->PageCount() : 0;
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  // The library divides this by the time it measured itself, while x_baseline comes from the
  // wall-clock total added up in the loop.
  state.counters["employees_per_s"] =
      benchmark::Counter(kEmployees * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_baseline"] = per_run / baseline;
  // The job goes before the definition files are freed and before the folder that holds its output
  // file is removed.
  job.reset();
  records::FreeDfdFiles();
  // With an error code, a folder that cannot be removed does not throw out of the benchmark.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_HolidayOverviewRender)->Unit(benchmark::kMillisecond);

// March 2026: 31 days, the 1st a Sunday.
constexpr int kYear = 2026, kMonth = 3, kDays = 31;

// Builds the same kind of list as View(), but with start and end dates in place of the holiday
// figures. Here id grows only at the end of the pass, since the date conditions need the number
// the record was given.
std::unique_ptr<reports::DochTTableIndexFilter> AttendanceView(const std::vector<Person>& people) {
  auto view = std::make_unique<reports::DochTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  int id = 1;
  for (const auto& p : people) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, id);
    k->m().set_text(kmen::PRIJMENI, p.name);
    (void)k->SetItemByKey("Y1a", std::to_string(id));
    (void)k->SetItemByKey("Y1b", std::to_string(p.department));
    // Every 20th started this month, every 30th left.
    if (id % 20 == 0) (void)k->SetItemByKey("Y3abc", "10.03.2026");
    // Both conditions can hold: employee 60 starts on the 10th and also has an end date on the
    // 20th.
    if (id % 30 == 0) (void)k->SetItemByKey("Y10abc", "20.03.2026");
    ++id;
    view->EOLKmen->Add(std::move(k));
  }
  view->EOLKmen->SortByIndex(7, -1, false);
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  for (int d = 1; d <= kDepartments; ++d) {
    auto u = std::make_unique<payrolldata::Type_NazUt_obj>();
    u->SetNumber(d);
    u->SetName("Útvar číslo " + std::to_string(d));
    view->EOLNazUt->Add(std::move(u));
  }
  // Uses the same year and month constants that the loop over days and the weekday rule of the
  // baseline are tied to.
  view->Month = reports::AttendanceMonth(kYear, kMonth, 80, false, nullptr);
  return view;
}

// Counts ids by position from 1 like AttendanceView(), so it must get the people in the same order
// for the start and end dates to fall on the same persons. Nothing is sorted here, hence the const
// reference.
double AttendanceBaselineMicros(const std::vector<Person>& people) {
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char cell[8];
    int id = 1;
    for (const auto& p : people) {
      out += std::to_string(p.department) + " " + std::to_string(id) + " " + p.name;
      for (int d = 1; d <= kDays; ++d) {
        // Holds only for a month whose 1st is a Sunday: day 1 gives 0, day 7 gives 6 (a Saturday)
        // and day 8 gives 0 again. Another month in kMonth needs an offset here.
        const int weekday = (d - 1) % 7;  // 0 a Sunday
        const bool outside = (id % 20 == 0 && d < 10) || (id % 30 == 0 && d >= 20);
        // A day outside the employment wins over the weekend test: for employee 20, Sunday the 1st
        // gets " X", not blanks. Each marker is two characters, well within the 8 bytes of cell.
        std::snprintf(cell, sizeof cell, "%s", outside ? " X" : weekday == 0 || weekday == 6 ? "  " : " /");
        out += cell;
      }
      out += "\r\n";
      ++id;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

void BM_AttendanceRender(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const auto people = People();
  auto view = AttendanceView(people);
  auto folder = std::filesystem::temp_directory_path() / ("pel_bench_doch_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildAttendanceLayout, *view);
  job->SetOutputFile(folder.string() + "/dochazka.pts");
  // Prepared once, before the first Execute; the warming run and all timed runs share this
  // preparation.
  reports::PrepareAttendanceJob(*job, *view);
  (void)job->Execute(true);  // warms the font metrics
  const double baseline = AttendanceBaselineMicros(people);
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto* out = job->Execute(true);
    pages = out ? out->PageCount() : 0;
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["employees_per_s"] =
      benchmark::Counter(kEmployees * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Both figures are microseconds of wall-clock time, the mean run above the line and the fastest
  // baseline pass below it.
  state.counters["x_baseline"] = per_run / baseline;
  job.reset();
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_AttendanceRender)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
