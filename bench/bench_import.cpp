// Importing 1,000 new employees (a DBF of the default variant) into a company
// of 10,000 employees: every row checked, its personal number looked up in
// the company and in the file, its insurer, employee group, CZ-ISCO code and
// function in the company's lists (read from its files once per attempt, as
// the form reads them), the file moved to its outcome folder with its
// protocol. "x_plain" is its time over a plain reading and checking of the
// same file in the same run: the bytes read by read(), the header and the
// field table taken by offset, every cell trimmed and the numbers and dates
// parsed with strtod (no item rules).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g0"
//         -DPEL_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_import && build-bench/bench/bench_import
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editors/master/newemployee/ImportNewEmployees.h"
#include "editors/master/newemployee/tests/import_company_lists.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "bench_main.h"
#include "bench_plain.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

using namespace pel::editors::master;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kNewEmployees = 1000;
constexpr int kCompany = 10000;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The company's levy table (insurers 111 and 211), its employee groups 1 to
// 20 and its function list (functions 1 to 50).
void WriteCompanyLists(const pel::base::TParamSpust_obj& start) {
  pel::editors::master::test::WriteLevyTable(start, {111, 211});
  std::vector<std::int32_t> groups;
  for (int number = 1; number <= 20; ++number) groups.push_back(number);
  pel::editors::master::test::WriteEmployeeGroups(start, groups);
  pel::payrolldata::TExtObjectListExtMzdyCis functions(1);
  if (functions.Load(nullptr) != pel::core::LoadResult::Loaded) return;
  for (int id = 1; id <= 50; ++id) {
    auto f = std::make_unique<pel::payrolldata::Type_ExtCis_obj>();
    (void)f->SetItemByKey("ID", std::to_string(id));
    (void)f->SetItemByKey("Zkr", "Funkce " + std::to_string(id));
    functions.Add(std::move(f));
  }
  if (functions.BeginEdit()) (void)functions.SaveAll(), (void)functions.EndEdit();
}

struct Setup {
  pel::samples::TempDir dir;
  pel::samples::CompanyFixture company;
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::core::ScopedProtocolViewer viewer{std::make_unique<pel::core::RecordingProtocolViewer>()};
  std::unordered_map<std::int32_t, std::string> employees;
  std::string source;  // the prepared file, outside the import folder
};

std::string Cell(const std::string& column, int r) {
  if (column == "UTVAR") return "1";
  if (column == "OSOBNI_CIS") return std::to_string(20000 + r);
  if (column == "JMENO") return "Jana";
  if (column == "PRIJMENI") return "Nováková" + std::to_string(r % 97);
  if (column == "POHLAVI" || column == "RODSTAV") return "1";
  if (column == "NAROZEN") return "19900315";
  if (column == "ADRULICE" || column == "ADROBEC" || column == "MISTONAR") return "Brno";
  if (column == "ADRCISPOP" || column == "ADRCISORI") return "5";
  if (column == "ADRPSC") return "60200";
  if (column == "NASTUP") return "20250301";
  if (column == "MZDZAKLAD") return "32000.00";
  if (column == "SKUTUVAZ" || column == "ZAKONUVAZ") return "40.00";
  if (column == "EMAILZAM") return "jana" + std::to_string(r) + "@firma.cz";
  if (column == "POJISTOVNA") return r % 2 ? "111" : "211";
  if (column == "SKUPINAZAM") return std::to_string(1 + r % 20);
  if (column == "KZAM") return r % 2 ? "111" : "3109";
  if (column == "FUNKCE") return std::to_string(1 + r % 50);
  return "";
}

bool WriteFile(const std::string& path) {
  pel::payrolldata::Type_Db_obj out("");
  if (!out.PrepareOutput(path, false, false, 4)) return false;
  std::vector<std::string> names;
  for (int c = 0; c < kImportColumnCount; ++c) {
    const TImportColumn& col = ImportColumns()[static_cast<std::size_t>(c)];
    if (!IsImportColumnRequired(c, 0)) continue;
    pel::payrolldata::TDbfFieldDef f{-1, 'S', col.name, col.dbf_type, col.length, col.decimals};
    if (col.dbf_type == 'N') f.InputKind = col.decimals ? 'R' : 'L';
    if (col.dbf_type == 'D') f.InputKind = 'D';
    if (!out.AddField(f)) return false;
    names.push_back(col.name);
  }
  for (int r = 0; r < kNewEmployees; ++r)
    for (std::size_t c = 0; c < names.size(); ++c) {
      const std::string v = Cell(names[c], r);
      if (!v.empty() && !out.StoreFieldValue(r, static_cast<std::int32_t>(c), true, v)) return false;
    }
  return out.ZapisData();
}

Setup& TheSetup() {
  static Setup setup;
  if (setup.employees.empty()) {
    for (int i = 0; i < kCompany; ++i) setup.employees.emplace(1 + i, "Zaměstnanec " + std::to_string(i));
    WriteCompanyLists(setup.company.params());
    pel::records::SetGroupUserDirectoryFactory(
        [] { return std::make_unique<pel::editors::master::test::GroupsWithoutUsers>(); });
    fs::create_directories(setup.dir.path() + "src/");
    setup.source = setup.dir.path() + "src/MZ_ZAVL1";
    if (!WriteFile(setup.source)) setup.source.clear();
  }
  return setup;
}

TImportContext Context(Setup& s) {
  TImportContext ctx;
  ctx.settings = DefaultImportSettings(0, s.dir.path(), s.dir.path());
  ctx.settings.FileKind = 1;
  ctx.settings.CodePage = 4;
  ctx.employee_with_number = [&s](std::int32_t n) -> std::optional<std::string> {
    const auto it = s.employees.find(n);
    return it == s.employees.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  ctx.kzam_required = true;
  return ctx;
}

// The DBF file read and its cells checked plainly; the number of rows whose
// every cell was readable, -1 where the file is not a DBF file.
int PlainReadDbf(const std::string& path) {
  static std::vector<char> bytes;
  const std::size_t size = pel::bench::PlainReadFile(path, bytes);
  if (size < 32) return -1;
  const auto byte = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[at])); };
  const auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
  std::uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 4, 4);
  const std::size_t header = u16(8), record = u16(10);
  struct Column {
    char type;
    std::size_t at, length;
  };
  std::vector<Column> columns;
  std::size_t at = 1;  // after the deletion mark
  for (std::size_t d = 32; d + 32 <= header && bytes[d] != 0x0D; d += 32) {
    const std::size_t length = byte(d + 16);
    columns.push_back({bytes[d + 11], at, length});
    at += length;
  }
  if (header + std::size_t{count} * record > size || at > record) return -1;
  int good = 0;
  std::string cell;
  for (std::uint32_t r = 0; r < count; ++r) {
    const char* row = bytes.data() + header + std::size_t{r} * record;
    bool ok = row[0] != '*';
    for (const Column& c : columns) {
      std::size_t b = c.at, e = c.at + c.length;
      while (b < e && row[b] == ' ') ++b;
      while (e > b && row[e - 1] == ' ') --e;
      cell.assign(row + b, e - b);
      if (cell.empty()) continue;
      if (c.type == 'N') {
        char* end = nullptr;
        (void)std::strtod(cell.c_str(), &end);
        ok = ok && *end == '\0';
      } else if (c.type == 'D') {
        ok = ok && cell.size() == 8 && std::strtol(cell.c_str(), nullptr, 10) > 0;
      }
    }
    good += ok ? 1 : 0;
  }
  return good;
}

// The company's lists as the form holds them over its import attempts.
struct CompanyLists {
  CompanyLists() { (void)functions.Load(nullptr); }
  pel::payrolldata::TExtObjectListBankPrik payers;
  pel::payrolldata::TExtObjectListBankPrij payees{&payers, false};
  pel::payrolldata::TExtObjectListBankyC banks;
  pel::payrolldata::TExtObjectListExtMzdyCis functions{1};
  TCompanyImportLists lists{&payees, &banks, &functions};
};

void BM_ImportNewEmployees(benchmark::State& state) {
  Setup& s = TheSetup();
  if (s.source.empty()) state.SkipWithError("fixture failed");
  const std::string folder = s.dir.path() + "DBF/";
  fs::create_directories(folder);
  double total = 0, read_best = 1e9;
  for (auto _ : state) {
    fs::copy_file(s.source + ".DBF", folder + "MZ_ZAVL1.DBF", fs::copy_options::overwrite_existing);
    auto r0 = Clock::now();
    if (PlainReadDbf(folder + "MZ_ZAVL1.DBF") != kNewEmployees) state.SkipWithError("plain read failed");
    read_best = std::min(read_best, SecondsSince(r0));
    const auto t0 = Clock::now();
    CompanyLists company;
    TImportContext ctx = Context(s);
    ctx.make_lists_ready = [&company](TImportContext& c) { company.lists.MakeReady(c); };
    TNewEmployeeImport import(ctx);
    if (!import.RunImport("MZ_ZAVL1.DBF") || import.Masters().size() != kNewEmployees)
      state.SkipWithError("import failed");
    const double t = SecondsSince(t0);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = read_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / read_best;
}

}  // namespace

BENCHMARK(BM_ImportNewEmployees)->UseManualTime()->Unit(benchmark::kMillisecond);
PEL_BENCHMARK_MAIN()
