// The list of all employees' monthly items over 10,000 employees, each with
// three wage items, a deduction and two deviations: the master list loaded,
// every employee's items read and filtered, the row index built and every
// cell's text of the list taken, with the two totals. Beside it, measured
// in the same run, a plain baseline: the master files and the monthly-item
// file read by plain read()s. "x_plain" is the list's time over the
// baseline's fastest; master_ms, items_ms and rows_cells_ms split the list's
// time into the master list's load, the items' load and the rows with their
// cell texts and totals.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"
#include "editors/monthly/overviews/engine/MonthlyItemOverview.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
using Clock = std::chrono::steady_clock;
constexpr int kEmployees = 10000;

struct Company {
  Company() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::ofstream(files.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(5916, '\0');
    std::vector<testsupport::EmployeeSpec> employees;
    std::vector<testsupport::MonthlyItemSpec> items;
    employees.reserve(kEmployees);
    items.reserve(kEmployees * 6);
    for (int e = 1; e <= kEmployees; ++e) {
      const int id = 100 + e;
      employees.push_back({.id = id, .oscis = e, .utvar = e % 50, .name = "ZAMĚSTNANEC " + std::to_string(e)});
      for (int k = 0; k < 3; ++k)
        items.push_back({.fpos = e, .slot = 23 + k, .id = id, .code = static_cast<std::uint16_t>(110 + k),
                         .kc = 1000 + k});
      items.push_back({.fpos = e, .slot = 45, .id = id, .code = 210, .kc = 300});
      items.push_back({.fpos = e, .slot = 1, .id = id, .code = 1, .byte19 = 3, .byte20 = 1});
      items.push_back({.fpos = e, .slot = 2, .id = id, .code = 1009, .byte19 = 12, .byte20 = 12});
    }
    files.WriteMaster(employees, 100 + kEmployees);
    files.WriteMonthlyItems(kEmployees, items);
    master = files.company().params().GetMasterFilePath();
  }
  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture files{{.month = 5, .state = 1}};
  std::string master;
};

Company& company() {
  static Company c;
  return c;
}

// The three files read whole by plain read()s into buffers made once.
double plain_read_ms() {
  Company& c = company();
  static std::vector<char> buffer;
  const auto t0 = Clock::now();
  for (const std::string& p : {c.master, master::TKmenStream::CompanionPathOf(c.master), c.files.path("MZ_MESP.DTA")}) {
    const int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && buffer.size() < static_cast<std::size_t>(st.st_size))
      buffer.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(st.st_size)) {
      const ssize_t n = ::read(fd, buffer.data() + got, static_cast<std::size_t>(st.st_size) - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_AllEmployeesMonthlyItems(benchmark::State& state) {
  (void)company();
  editors::overviews::TMonthlyItemChoices choices;
  choices.ChListPolozky[1].ticked = true;  // "Osobní číslo"
  choices.ChListPolozky[3].ticked = true;  // "Jméno a příjmení"
  const auto columns = editors::overviews::AllItemsColumns(choices);
  const auto lists = editors::overviews::BuildSelectionLists(choices);
  double plain_best = 1e18, total = 0, master_ms = 0, items_ms = 0, cells_ms = 0;
  std::size_t rows_seen = 0;
  for (int i = 0; i < 3; ++i) plain_best = std::min(plain_best, plain_read_ms());
  for (auto _ : state) {
    plain_best = std::min(plain_best, plain_read_ms());
    const auto t0 = Clock::now();
    tableview::TExtTableIndexFilter view;
    // The master list on its own first (LoadOverviewItems keeps a list the
    // view holds), so that its share of the time shows.
    auto list = std::make_unique<master::TExtObjectListKmen>();
    (void)list->Load(nullptr);
    view.EOLKmen = std::move(list);
    const auto t1 = Clock::now();
    editors::overviews::LoadOverviewItems(view, choices, lists);
    const auto t2 = Clock::now();
    const auto rows = editors::overviews::BuildOverviewRows(*view.EOLKmen);
    std::vector<std::string> cells;
    cells.reserve(rows.size() * columns.size());
    for (const auto& row : rows) {
      auto* employee = view.EOLKmen->RecordAt(row.employee);
      for (const auto& col : columns) {
        const auto section = editors::overviews::MonthlyItemColumnKind(col.key);
        cells.push_back(section == editors::overviews::TOverviewSection::Employee
                            ? employee->ItemText(col.key)
                            : editors::overviews::OverviewCellText(
                                  editors::overviews::OverviewItem(*employee, section, row.item), col.key));
      }
    }
    const auto totals = editors::overviews::OverviewTotals(*view.EOLKmen, rows);
    benchmark::DoNotOptimize(totals);
    benchmark::DoNotOptimize(cells.data());
    const auto t3 = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t3 - t0).count();
    master_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    items_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
    cells_ms += std::chrono::duration<double, std::milli>(t3 - t2).count();
    state.SetIterationTime(ms / 1000);
    total += ms;
    rows_seen = rows.size();
  }
  if (rows_seen != static_cast<std::size_t>(kEmployees) * 3) state.SkipWithError("rows missing");
  const double n = static_cast<double>(state.iterations());
  state.counters["list_ms"] = total / n;
  state.counters["master_ms"] = master_ms / n;
  state.counters["items_ms"] = items_ms / n;
  state.counters["rows_cells_ms"] = cells_ms / n;
  state.counters["plain_ms"] = plain_best;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_AllEmployeesMonthlyItems)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
