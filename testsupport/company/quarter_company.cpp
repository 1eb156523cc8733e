#include "testsupport/company/quarter_company.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "platform/bytes/le_bytes.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::testsupport {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;

std::string ReadAll(const std::string& path) {
  return core::ReadFileToString(path);
}
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The wage-list marks the transfer keeps in the master records (the first
// month with wage lists, the months with items) from one month's master
// file into the next one's: both list the same employees in the same order.
void CarryWageListMarks(const std::string& from, const std::string& to) {
  const std::string before = ReadAll(from);
  std::string after = ReadAll(to);
  if (before.size() != after.size()) throw std::runtime_error("master files of two months differ in length");
  const master::Field marks[] = {kmen::MZLPOSPRVNINENULMES, kmen::MZLPOSNENUL_A};
  for (std::size_t r = kmen::kSize; r + kmen::kSize <= after.size(); r += kmen::kSize)
    for (const master::Field& f : marks) after.replace(r + f.offset, f.width, before, r + f.offset, f.width);
  WriteAll(to, after);
}

// A personal text as the master file stores it: Kamenický, padded to the
// field, scrambled.
std::string StoredText(const master::Field& f, const std::string& utf8) {
  std::string stored = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  stored.resize(f.capacity(), ' ');
  return core::ScrambleStoredText(stored);
}

}  // namespace

std::vector<samples::SampleEmployee> QuarterCompany::Employees(int month) {
  std::vector<samples::SampleEmployee> out = samples::SampleCompany::Employees(2026, 3);
  // Department 1 with insurer 111, department 2 with 211 but for two who
  // stayed with 111; the leaver leaves on 15 March.
  for (samples::SampleEmployee& e : out) {
    samples::RunEmployee& r = e.employee;
    if (r.id == 103 || r.id == 104 || r.id == 106) {
      r.department = 2;
      r.health_insurer = r.id == 106 ? 111 : 211;
    }
    if (r.id == 103 && month != 3) r.exit_day = r.exit_month = r.exit_year = r.last_day = r.last_month = r.last_year = 0;
  }
  struct More {
    std::int32_t id;
    const char* key;
    const char* name;
    std::int32_t wage;
    int department;
    int insurer;
  };
  for (const More& m : {More{108, "MALÁ PETRA", "Malá Petra", 28500, 2, 211},
                        More{109, "VESELÝ KAREL", "Veselý Karel", 33000, 1, 111},
                        More{110, "POKORNÁ LENKA", "Pokorná Lenka", 26000, 2, 211}}) {
    samples::RunEmployee r = samples::OrdinarySampleEmployee(m.id, m.key, m.wage);
    r.department = m.department;
    r.health_insurer = static_cast<std::uint8_t>(m.insurer);
    out.push_back({r, m.name, "měsíční mzda"});
  }
  // The names the reports print: "Surname First" of the sample's name.
  for (samples::SampleEmployee& e : out) {
    const std::size_t space = e.name.find(' ');
    e.employee.surname = StoredText(kmen::PRIJMENI, e.name.substr(0, space));
    e.employee.first_name = StoredText(kmen::KRESTNI, e.name.substr(space + 1));
  }
  return out;
}

QuarterCompany::QuarterCompany(QuarterCompanyOptions options) : options_(std::move(options)) {
  if (!fs::exists(options_.console)) throw std::runtime_error("no computation console at " + options_.console);
  const bool own_definitions = records::DfdFiles() == nullptr;
  if (own_definitions) records::InitDfdFiles(options_.dfd_dir, options_.dfd_dir);
  try {
    for (int m = 1; m <= options_.last_month; ++m) compute_month(m);
  } catch (...) {
    params::ResetCompanyParams();
    if (own_definitions) records::FreeDfdFiles();
    throw;
  }
  params::ResetCompanyParams();
  if (own_definitions) records::FreeDfdFiles();
  employees_ = Employees(options_.last_month);
}

QuarterCompany::~QuarterCompany() {
  // The later months' start parameters go first; the first month's fixture
  // owns the root and goes last.
  while (!months_.empty()) months_.pop_back();
}

std::string QuarterCompany::data_dir(int month) const { return data_dirs_.at(static_cast<std::size_t>(month - 1)); }

std::string QuarterCompany::root() const { return root_; }

void QuarterCompany::compute_month(int month) {
  samples::RunOptions o{.year = 2026, .month = month, .company_name = kQuarterCompanyName, .company_id = kQuarterCompanyId};
  if (!months_.empty()) {
    o.root = root();
    months_.back()->end_session();
  }
  months_.push_back(std::make_unique<samples::RunFixture>(o));
  samples::RunFixture& f = *months_.back();
  data_dirs_.push_back(f.data_dir());
  if (month == 1) root_ = f.company().root();
  if (month > 1) f.hold_session();
  std::vector<samples::RunEmployee> list;
  for (const samples::SampleEmployee& e : Employees(month)) list.push_back(e.employee);
  f.write_period_files(list);
  f.write_wage_item_names();
  WriteAll(f.data_dir() + "MZ_PARAM.LCK", "");
  if (month > 1) {
    const std::string previous = data_dir(month - 1);
    CarryWageListMarks(previous + "MZ_KMEN.DTA", f.data_dir() + "MZ_KMEN.DTA");
    for (const char* name : {"MZ_MZLMP.DTA", "MZ_DANFI.DAT", "MZ_PNROK.DTA"})
      if (fs::exists(previous + name))
        fs::copy_file(previous + name, f.data_dir() + name, fs::copy_options::overwrite_existing);
  } else {
    fs::create_directories(fs::path(f.program_path()).parent_path());
    fs::copy_file(options_.console, f.program_path(), fs::copy_options::overwrite_existing);
  }
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions spawn;
    spawn.pass_session_token = true;
    const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, spawn);
    if (r.status != platform::ProcessStatus::Exited || r.exit_code != 0)
      throw std::runtime_error("the console's action " + std::string(action) + " of month " +
                               std::to_string(month) + " ended with " + std::to_string(r.exit_code));
  }
  auto host = std::make_unique<platform::RecordingDialogHost>();
  const platform::RecordingDialogHost& said = *host;
  platform::ScopedDialogHost scope(std::move(host));
  params::ResetCompanyParams();
  const bool ok = payrolldata::CreateComputationReportSets();
  params::ResetCompanyParams();
  if (!ok) throw std::runtime_error("month " + std::to_string(month) + " not carried: " + said.texts());
}

}  // namespace pel::testsupport
