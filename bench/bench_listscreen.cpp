// The grid edit form at the size of a large company: 10,000 employees by 25
// columns. Filling the form's grid, the first paint, the sort by the name
// column, the sort by two sort items and a save cycle, each beside a plain
// baseline measured in the same run (the same rows in a vector of strings,
// sorted by plain byte order of the same key column). The list screen's
// path end to end: the employee table view loaded from a master file of
// 10,000 employees (beside plain reads of the same files), `BuildForm` with
// 25 master-data columns and the first paint, and a reload after one edit
// (beside formatting 25 fields of the same master records' bytes with
// snprintf into a vector of rows, sorted for the reload). The
// companion loaders over the same employees: 20,000 deductions and 10,000
// personal records linked to their employees, beside plain reads of the
// same files. The whole opening (load, build and first paint) in CPU time
// beside the CPU time of plain reads of the master files. Runs offscreen.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include "testsupport/main/test_dirs.h"
#include <map>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridExport.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/engine/GridSums.h"
#include "tableview/forms/WLForm.h"

#include <QLineEdit>
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 25;
using Clock = std::chrono::steady_clock;

const char* const kNames[] = {"Novák", "Svoboda", "Černý", "Dvořák", "Chalupa", "Šťastný",
                              "Hora", "Žák", "Adámek", "Říha"};

std::string cell_text(int col, int row) {
  if (col == 1) return std::string(kNames[(row * 7) % 10]) + " " + std::to_string((row * 7919) % 10007);
  if (col == 2) return std::to_string((row * 31) % 5000) + ",50";
  return "r" + std::to_string(row) + "c" + std::to_string(col);
}

long rss_kib() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

template <typename F>
double time_us(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

std::vector<std::unique_ptr<ui::TSloupecRol>>& definitions() {
  static std::vector<std::unique_ptr<ui::TSloupecRol>> defs = [] {
    std::vector<std::unique_ptr<ui::TSloupecRol>> d;
    for (int c = 1; c <= kCols; ++c)
      d.push_back(ui::TSloupecRol::Create("C" + std::to_string(c), "S" + std::to_string(c), "", 60,
                                          0, "F", c == 2 ? 0 : 1, c == 1 ? 30 : 12, true, 0, 1,
                                          nullptr, "", "", nullptr, false, false));
    return d;
  }();
  return defs;
}

void fill(pel::tableview::THrprik& f) {
  auto& g = *f.Stringgrid;
  g.SetColObjectCount(kCols + 1);
  for (int c = 1; c <= kCols; ++c) {
    g.GetColumnParams(c)->Definition = definitions()[static_cast<std::size_t>(c - 1)].get();
    g.ReloadCellParams(c, 0);
    g.SetColumnName(c, "C" + std::to_string(c));
  }
  g.SetRowObjectCount(kRows + 1);
  g.BeginUpdate();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) g.SetCells(c, r, cell_text(c, r));
  g.EndUpdate();
}

using Rows = std::vector<std::vector<std::string>>;
Rows plain_rows() {
  Rows rows(kRows, std::vector<std::string>(kCols + 1));
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = cell_text(c, r);
  return rows;
}

void plain_sort(Rows& rows, int col) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return rows[static_cast<std::size_t>(a)][static_cast<std::size_t>(col)] <
           rows[static_cast<std::size_t>(b)][static_cast<std::size_t>(col)];
  });
  Rows sorted;
  sorted.reserve(rows.size());
  for (int i : order) sorted.push_back(std::move(rows[static_cast<std::size_t>(i)]));
  rows.swap(sorted);
}

void report(benchmark::State& state, double form_us, double base_us) {
  state.counters["form_ms"] = form_us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? form_us / base_us : 0;
}

void BM_FillAndFirstPaint(benchmark::State& state) {
  double form_us = 0, base_us = 0;
  long rss_delta = 0;
  for (auto _ : state) {
    const long before = rss_kib();
    auto f = std::make_unique<pel::tableview::THrprik>();
    form_us = time_us([&] {
      fill(*f);
      f->show();
      QApplication::processEvents();
    });
    rss_delta = rss_kib() - before;
    Rows rows;
    base_us = time_us([&] { rows = plain_rows(); });
    benchmark::DoNotOptimize(rows.data());
  }
  report(state, form_us, base_us);
  state.counters["rss_delta_MiB"] = static_cast<double>(rss_delta) / 1024;
}

void BM_SortByName(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  f.show();
  QApplication::processEvents();
  Rows rows = plain_rows();
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    form_us = time_us([&] { f.Stringrid1Sort(1, 1, true); });
    base_us = time_us([&] { plain_sort(rows, 1); });
  }
  report(state, form_us, base_us);
}

void BM_SortByTwoItems(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  f.show();
  QApplication::processEvents();
  Rows rows = plain_rows();
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    f.FSortItems = {"C2S", "C1V"};
    form_us = time_us([&] { f.SortByKeys(1, true); });
    base_us = time_us([&] { plain_sort(rows, 2); });
  }
  report(state, form_us, base_us);
}

void BM_SaveCycle(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  int saved = 0;
  f.Edit.callbacks.FOnSaveChanges = [&] { ++saved; return true; };
  f.Edit.NastavEditClick();
  for (auto _ : state) {
    f.NastavPriznakEdit(true);
    f.Edit.MUlozitZmenyClick();
  }
  benchmark::DoNotOptimize(saved);
}

// ---- the list screen over the employee table view ------------------------------------

// Master-data items of 25 columns (keys as screens name them).
const char* const kKeys[kCols] = {"Y1b",  "Y1a", "Y1e",  "Y104a", "Y104b", "Y2abc", "Y2e",  "Y2f",  "Y2g",
                                  "Y2h",  "Y2i", "Y2j",  "Y3abc", "Y3e",   "Y3f",   "Y3g",  "Y3j",  "Y4a",
                                  "Y6d",  "Y4c", "Y4d",  "Y2d",   "Y5a",   "Y6a",   "Y10d"};

struct Company {
  Company() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::vector<pel::testsupport::EmployeeSpec> employees;
    employees.reserve(kRows);
    for (int i = 1; i <= kRows; ++i)
      employees.push_back({.id = i, .oscis = 100000 + (i * 7919) % 900000, .utvar = i % 50,
                           .name = std::string(kNames[(i * 7) % 10]) + " " + std::to_string(i % 97)});
    files.WriteMaster(employees, kRows);
    master = files.company().params().GetMasterFilePath();
    // Two deductions per employee, the second employee's first.
    deductions = files.path("MZ_SRAZ.DTA");
    {
      std::ofstream out(deductions, std::ios::binary | std::ios::trunc);
      for (int n = 0; n < 2 * kRows; ++n) {
        pel::payrolldata::TVetaSrazekProTisk d;
        d.set(pel::payrolldata::sraz::ID_ZAM, kRows - n % kRows);
        d.set(pel::payrolldata::sraz::DRUH, static_cast<std::uint8_t>(n % 2 == 0 ? 22 : 11));
        d.set(pel::payrolldata::sraz::VERITEL, static_cast<std::int16_t>(15000 + n % 97));
        out.write(reinterpret_cast<const char*>(d.Bytes().data()), pel::payrolldata::kSrazkyFileRecordLength);
      }
    }
    // One personal record per employee, in reverse order.
    personnel = files.company().params().GetPersonnelMasterPathByKind(0);
    std::filesystem::create_directories(std::filesystem::path(personnel).parent_path());
    std::ofstream(std::filesystem::path(personnel).replace_extension(".LCK")).put('\0');
    {
      // The label takes the company's period: the parameters are held for
      // the write only.
      (void)pel::params::CompanyParams();
      auto s = pel::master::TPersStream::Create(personnel, 1);
      (void)s->WriteFileLabel('W', false);
      for (int i = kRows; i >= 1; --i) {
        pel::master::TPersMemRecord r;
        r.set(pel::master::persmem::ID_ZAMESTNANCE, i);
        r.set(pel::master::persmem::POZICE, kRows - i + 1);
        (void)s->WriteRecord(r, false);
      }
    }
    pel::params::ResetCompanyParams();
  }
  pel::testsupport::PeriodFilesFixture files{{.month = 5, .state = 1}};
  std::string master;
  std::string deductions;
  std::string personnel;
};

Company& company() {
  static Company c;
  return c;
}

// Files read whole by plain read()s.
std::size_t plain_read_files(const std::vector<std::string>& paths) {
  std::size_t total = 0;
  for (const std::string& p : paths) {
    std::ifstream f(p, std::ios::binary | std::ios::ate);
    if (!f) continue;
    std::vector<char> buffer(static_cast<std::size_t>(f.tellg()));
    f.seekg(0);
    f.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    total += buffer.size();
    benchmark::DoNotOptimize(buffer.data());
  }
  return total;
}

// Both master files read whole by plain read()s: the floor of any load.
std::size_t plain_read(const std::string& path) {
  return plain_read_files({path, pel::master::TKmenStream::CompanionPathOf(path)});
}

class EmployeeScreen : public pel::tableview::TKovraRol {
 public:
  EmployeeScreen()
      : TKovraRol(pel::tableview::TKovraRolArgs::CreateFull(-1, pel::tableview::FilterClassOf<pel::tableview::TExtTableIndexFilter>(),
                                                            nullptr, {}, false, false, true, false)) {
    DataObject->NaplnData_Kmen_MzlPol({}, {}, 1, 12, 1, false, true, false, true);
    RowSource = [this] { return DataObject->RowCount(-1); };
    for (int c = 0; c < kCols; ++c)
      AddColumn(ui::TSloupecRol::Create(kKeys[c], kKeys[c], "", 60, 0, kKeys[c], c == 1 ? 0 : 1, 12, true, 0, 228,
                                        nullptr, kKeys[c], "", nullptr, false, false));
  }
  void Build() {
    BuildForm("W24T", "", "Zaměstnanci", false, 100000, false, false, true, 0, 0, "", 0, nullptr, {}, nullptr, 0,
              false);
  }
};

// The head of each master record (where the 25 fields below lie) read once
// by pread(), outside any timing: the screen builds its rows from employees
// already in memory, so the baseline starts from their bytes in memory too.
constexpr std::size_t kHead = 544;  // past the last of the fields
const std::vector<char>& master_heads() {
  static const std::vector<char> heads = [] {
    std::vector<char> bytes;
    const int fd = ::open(company().master.c_str(), O_RDONLY);
    if (fd < 0) return bytes;
    std::vector<char> head(kHead);
    for (std::size_t r = 0;; ++r) {
      const auto at = static_cast<off_t>(r * pel::master::kmen::kSize);
      if (::pread(fd, head.data(), kHead, at) != static_cast<ssize_t>(kHead)) break;
      bytes.insert(bytes.end(), head.begin(), head.end());
    }
    ::close(fd);
    return bytes;
  }();
  return heads;
}

// As many texts as the screen shows: 25 fields of each record's head
// formatted with snprintf into a vector of rows.
Rows plain_screen_rows() {
  const std::vector<char>& heads = master_heads();
  return pel::bench::PlainMasterRows(heads.data(), heads.size(), kHead, pel::bench::PlainListFields(kCols));
}

void BM_TableViewLoad(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double load_us = 0, base_us = 0;
  int rows = 0;
  for (auto _ : state) {
    base_us = time_us([&] { benchmark::DoNotOptimize(plain_read(co.master)); });
    pel::tableview::TExtTableIndexFilter view;
    load_us = time_us([&] { view.NaplnData_Kmen_MzlPol({}, {}, 1, 12, 1, false, true, false, true); });
    rows = view.RowCount(-1);
  }
  report(state, load_us, base_us);
  state.counters["rows"] = rows;
}

void BM_BuildFormAndFirstPaint(benchmark::State& state) {
  (void)company();
  (void)master_heads();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double form_us = 0, base_us = 0;
  long rss_delta = 0;
  for (auto _ : state) {
    EmployeeScreen screen;
    const long before = rss_kib();
    form_us = time_us([&] {
      screen.Build();
      screen.Form->show();
      QApplication::processEvents();
    });
    rss_delta = rss_kib() - before;
    Rows rows;
    base_us = time_us([&] { rows = plain_screen_rows(); });
    benchmark::DoNotOptimize(rows.data());
  }
  report(state, form_us, base_us);
  state.counters["rss_delta_MiB"] = static_cast<double>(rss_delta) / 1024;
}

// The whole opening of the employee list as the clerk meets it: the view
// loaded from the master files, the form built and painted once, in CPU
// time of the process, beside the CPU time of plain read()s of the same two
// master files.
void BM_OpenEmployeeList(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  const std::vector<std::string> files = {co.master, pel::master::TKmenStream::CompanionPathOf(co.master)};
  double open_s = 0, base_s = 0;
  for (auto _ : state) {
    double t0 = pel::bench::CpuSeconds();
    {
      // Each file into memory of its own, as the screen holds both.
      std::vector<char> first, second;
      std::size_t bytes = pel::bench::PlainReadFile(files[0], first);
      bytes += pel::bench::PlainReadFile(files[1], second);
      benchmark::DoNotOptimize(bytes);
    }
    base_s = pel::bench::CpuSeconds() - t0;
    t0 = pel::bench::CpuSeconds();
    {
      EmployeeScreen screen;
      screen.Build();
      screen.Form->show();
      QApplication::processEvents();
      open_s = pel::bench::CpuSeconds() - t0;
    }
  }
  state.counters["open_cpu_ms"] = open_s * 1000;
  state.counters["plain_read_cpu_ms"] = base_s * 1000;
  state.counters["ratio"] = base_s > 0 ? open_s / base_s : 0;
}

void BM_ReloadAfterOneEdit(benchmark::State& state) {
  (void)company();
  (void)master_heads();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  EmployeeScreen screen;
  screen.Build();
  screen.Form->show();
  QApplication::processEvents();
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    screen.Form->Stringgrid->SetCells(4, 7, "Změněno");
    screen.Form->NastavPriznakEdit(true);
    form_us = time_us([&] {
      screen.Refresh();
      QApplication::processEvents();
    });
    base_us = time_us([&] {
      Rows rows = plain_screen_rows();
      plain_sort(rows, 0);
      benchmark::DoNotOptimize(rows.data());
    });
  }
  report(state, form_us, base_us);
}

// ---- companion loaders -------------------------------------------------------------------

// A view with the 10,000 employees loaded (not timed).
std::unique_ptr<pel::tableview::TExtTableIndexFilter> loaded_view() {
  auto view = std::make_unique<pel::tableview::TExtTableIndexFilter>();
  view->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  (void)view->EOLKmen->Load({});
  return view;
}

// 20,000 deductions loaded and attached to their employees, beside a plain
// read of the deduction file.
void BM_DeductionsLoad(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double load_us = 0, base_us = 0;
  int linked = 0;
  for (auto _ : state) {
    base_us = time_us([&] { benchmark::DoNotOptimize(plain_read_files({co.deductions})); });
    auto view = loaded_view();
    view->EnsureCreditorList();
    load_us = time_us([&] { view->LoadDeductions(0, 0, 0, 255, 16, true, true, 1, {}, -1); });
    linked = view->EOLSrazky ? view->EOLSrazky->Count() : 0;
  }
  report(state, load_us, base_us);
  state.counters["deductions"] = linked;
}

// 10,000 personal records loaded and linked to their employees by ID,
// beside a plain read of the personnel file.
void BM_PersonalDataLoad(benchmark::State& state) {
  Company& co = company();
  platform::ScopedDialogHost quiet(std::make_unique<platform::RecordingDialogHost>());
  double load_us = 0, base_us = 0;
  int linked = 0;
  for (auto _ : state) {
    base_us = time_us([&] { benchmark::DoNotOptimize(plain_read_files({co.personnel})); });
    auto view = loaded_view();
    bool ok = false;
    load_us = time_us([&] { ok = view->LoadPersonalData(false, true, -1); });
    if (!ok) state.SkipWithError("personal data not loaded");
    linked = 0;
    for (int r = 0; r < view->RowCount(-1); ++r) linked += view->EOLKmen->RecordAt(r)->PersonalRecord() != nullptr;
  }
  report(state, load_us, base_us);
  state.counters["linked"] = linked;
}

// The grid's export of 10,000 rows by 25 columns against writing the same
// texts as plain ";"-joined lines to a file in the same run.
pel::tableview::TGridExportData export_grid() {
  pel::tableview::TGridExportData g;
  g.cells.assign(kRows + 1, std::vector<std::string>(kCols + 1));
  g.col_widths.assign(kCols + 1, 60);
  g.col_align.assign(kCols + 1, 0);
  g.col_kind.assign(kCols + 1, pel::core::TTypDat::TDString);
  g.col_kind[2] = pel::core::TTypDat::TDCurrency;
  g.col_max_length.assign(kCols + 1, 12);
  g.col_max_length[1] = 30;
  for (int c = 1; c <= kCols; ++c) g.cells[0][static_cast<std::size_t>(c)] = "C" + std::to_string(c);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      g.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell_text(c, r);
  return g;
}

double plain_write_us(const pel::tableview::TGridExportData& g, const std::string& path) {
  return time_us([&] {
    std::ofstream out(path, std::ios::binary);
    for (const auto& row : g.cells) {
      std::string line;
      for (std::size_t c = 1; c < row.size(); ++c) line += (c > 1 ? ";" : "") + row[c];
      out << line << "\r\n";
    }
  });
}

void BM_Export(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  static const auto grid = export_grid();
  const auto dir = std::filesystem::temp_directory_path();
  const std::string path = (dir / ("bench_export." + pel::tableview::GridExportDefaultExt(index))).string();
  const std::string lib =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../tools/cellvane/libCellvane.so").string();
  double export_us = 0, base_us = 0;
  for (auto _ : state) {
    bool ok = true;
    export_us = time_us([&] { ok = pel::tableview::SaveGridToFile(index, path, grid, {}, false, lib); });
    if (!ok) state.SkipWithError("export failed");
    base_us = plain_write_us(grid, (dir / "bench_export.plain").string());
  }
  report(state, export_us, base_us);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::remove(dir / "bench_export.plain", ec);
}

// Quick find over the name column of 10,000 rows with no hit (every cell
// looked at), against a plain case-sensitive prefix scan of the same texts.
void BM_QuickFind(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  f.show();
  QApplication::processEvents();
  const Rows rows = plain_rows();
  f.Stringgrid->FocusCell(1, 1, true);
  f.UkazQuickFind(true);
  f.FindEdit->setText(QString::fromUtf8("žádný"));
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    bool hit = true;
    form_us = time_us([&] { hit = f.FindEditChange(); });
    if (hit) state.SkipWithError("unexpected hit");
    int found = -1;
    base_us = time_us([&] {
      const std::string wanted = "žádný";
      for (std::size_t r = 0; r < rows.size() && found < 0; ++r)
        if (rows[r][1].compare(0, wanted.size(), wanted) == 0) found = static_cast<int>(r);
    });
    benchmark::DoNotOptimize(found);
  }
  report(state, form_us, base_us);
}

// Group sums of 10,000 rows by a column of ten names with every other
// column added (the amounts) or merged as texts, against a plain map from
// the name to the running sum of the amount column alone.
void BM_GroupSums(benchmark::State& state) {
  Rows rows = plain_rows();
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r][3] = kNames[(r * 7) % 10];
  std::vector<std::string> idents;
  for (int c = 0; c <= kCols; ++c) idents.push_back("C" + std::to_string(c));
  const auto rules = pel::tableview::SumRulesForColumns(idents, {}, {});
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    std::size_t groups = 0;
    form_us = time_us([&] { groups = pel::tableview::GroupRowsByColumn(rows, 3, rules, {}).size(); });
    if (groups != 10) state.SkipWithError("wrong group count");
    std::map<std::string, double> sums;
    base_us = time_us([&] {
      for (const auto& row : rows) {
        std::string amount = row[2];
        std::replace(amount.begin(), amount.end(), ',', '.');
        sums[row[3]] += std::strtod(amount.c_str(), nullptr);
      }
    });
    benchmark::DoNotOptimize(sums);
  }
  report(state, form_us, base_us);
}

}  // namespace

BENCHMARK(BM_GroupSums)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickFind)->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableViewLoad)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeductionsLoad)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonalDataLoad)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFormAndFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEmployeeList)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadAfterOneEdit)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByTwoItems)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCycle)->Unit(benchmark::kMicrosecond);
// 4 CSV, 2 XLSX, 5 DBF (the save dialog's file types).
BENCHMARK(BM_Export)->Arg(4)->Arg(2)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return pel::bench::RunBenchmarks(&argc, argv);
}
