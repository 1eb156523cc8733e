/*
 * Builds the period's file of leaver certificates, one fixed-length record per employee.
 * VytvorPotUP(kind, warnings) collects the period, the employees and the warning protocols, then
 * calls the overload that clears old files, chooses and sorts the employees and writes the new
 * file. FillCertificateRecord composes each record and asks a CertificateSources for whatever
 * needs other data; the base class gives plain answers, PeriodCertificateSources those of the
 * current company and period. The file with the user's edits is deleted only after a Yes.
 */
#include "reports/leavercerts/LeaverCertificates.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/text/czech_collator.h"
#include "reports/insuranceperiods/InsurancePeriods.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/sessions/TGlobal.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/netgross/AverageEarnings.h"
#include "platform/files/shared_file.h"

namespace pel::reports::leavercerts {

namespace {

// The file the build writes.
constexpr const char* kGenerated = "MZ_NUP.DTA";
// The file with the user's changes; the code here only looks for it and deletes it.
constexpr const char* kEdited = "MZ_EUP.DTA";

// Strips spaces only, not tabs. The early return matters for empty or all-space text, where substr
// would throw on npos.
std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The day before the end of employment (master item Y10abc) and the start
// (Y3abc), read from their fields: going through the items' texts costs
// more than the rest of a certificate together.
core::TYPDATUM LastDayOf(const master::Type_Kmen_obj& employee) {
  // The field holds the first day after the employment: 01.05.2026 gives 30.04.2026 as the last
  // day. An empty field means no end and stays empty.
  const core::TYPDATUM end = employee.m().date(master::kmen::VYSTUP);
  return core::IsEmptyDate(end) ? core::TYPDATUM{} : core::DayBefore(end);
}
core::TYPDATUM StartOf(const master::Type_Kmen_obj& employee) {
  const core::TYPDATUM start = employee.m().date(master::kmen::NASTUP);
  return core::IsEmptyDate(start) ? core::TYPDATUM{} : start;
}

// Deletes a certificate file before a build. A file another program keeps
// open counts as not deleted: on Linux the name would go while the other
// user still works in it.
enum class Removal : std::uint8_t { Removed, KeepOther, Failed };
Removal RemoveForBuild(const std::string& path, bool multi_user) {
  // The test for a held file comes first, so that a file in use is not touched at all.
  const bool removed = !platform::is_file_held(path) && core::RemoveFileForce(path);
  if (removed) return Removal::Removed;
  // With several users a failed delete is put down to a colleague, and the build then reports
  // success with the old file left to show. With a single user it is an error.
  if (multi_user) {
    core::InformOk("Info", "Pravděpodobně pracuje jiný uživatel s údaji, zobrazíme jejich původní verzi");
    return Removal::KeepOther;
  }
  core::InformOk("Chyba", "Při mazání souboru došlo k chybě");
  return Removal::Failed;
}

// The progress bar of the build; it goes on every way out.
class BuildProgress {
 public:
  BuildProgress(const std::string& caption, int count) {
    core::TShowObject& window = core::ShowObject();
    window.AddBar(bar_);
    window.SetWindowAndBarText(bar_, caption);
    window.SetBarRange(bar_, 0, count);
  }
  ~BuildProgress() {
    if (bar_ != nullptr) core::ShowObject().RemoveBar(bar_);
  }
  // A copy would remove the same bar a second time in its destructor.
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;
  // Called before a record is built, so the bar names the employee in work. Positions run from 1
  // to the count given as the range, so the last employee fills the bar.
  void Step(int position, const std::string& text) {
    if (bar_ == nullptr) return;
    bar_->Position = position;
    core::ShowObject().SetBarText(bar_, text);
  }

 private:
  core::TProgresPanel* bar_ = nullptr;
};

}  // namespace

// The first mark is 0 for no reason, 1 for a listed one and 2 for any other; the second is the
// listed reason's number, 1 to 7, or 0. Code 22 gives {1, 4} and code 4 gives {2, 0}.
LeavingReasonMarks MapLeavingReason(int code) {
  switch (code) {
    case 0: return {0, 0};
    case 8: case 9: case 23: case 27: return {1, 1};
    case 20: return {1, 2};
    case 3: case 5: return {1, 3};
    case 6: case 17: case 22: case 30: case 32: case 33: return {1, 4};
    case 10: case 28: return {1, 5};
    case 11: case 19: case 24: case 26: return {1, 6};
    case 1: case 2: case 29: return {1, 7};
    // 4, 7, 12-16, 18, 21, 25, 31 and every code above 33: not a listed reason.
    default: return {2, 0};
  }
}

// Codes 0, 1, 2 and 22 pass unchanged and the rest fold into 3, so a master code 5 is stored as 3.
std::uint8_t RelationshipKindOf(int master_code) {
  switch (master_code) {
    case 0: case 1: case 2: case 22: return static_cast<std::uint8_t>(master_code);
    default: return 3;
  }
}

// Outside the annual close, employees without an end are taken, as are those whose last day lies
// in the processing year or later. For 2026 an end stored as 01.01.2026 means a last day of
// 31.12.2025 and is left out, while 02.01.2026 is taken. The annual close leaves out everybody who
// has no end.
bool IsCertificateCandidate(master::Type_Kmen_obj& employee, std::uint16_t processing_year, bool annual_close) {
  const core::TYPDATUM last = LastDayOf(employee);
  const bool empty = core::IsEmptyDate(last);
  const bool from_year = !empty && last.ROK >= processing_year;
  if (!annual_close) return empty || from_year;
  return from_year && last.ROK == processing_year && last.MES == 1;
}

CertificateSources::~CertificateSources() = default;

// The plain version: at most one period, from the start to the last day. The periods stay unset
// for an uninsured relationship or a missing start.
void CertificateSources::BuildInsurancePeriods(master::Type_Kmen_obj& employee, std::uint8_t /*kind*/,
                                               payrolldata::Type_PotUP_obj& record) {
  using namespace payrolldata;
  const std::uint8_t relationship = RelationshipKindOf(employee.m().u8(master::kmen::PRACPOMER));
  record.SetByte(kPupRelationship, relationship);
  const core::TYPDATUM until = LastDayOf(employee);
  // FillCertificateRecord reads this item back for the processing date, so an override has to set
  // it as well.
  record.SetDate(kPupEmployedUntil, until);
  const core::TYPDATUM start = StartOf(employee);
  const bool insured = relationship == 0 || relationship == 1;
  record.SetByte(kPupInsured, insured ? 1 : 0);
  if (insured && !core::IsEmptyDate(start)) {
    record.SetDate(kPupPeriodFirst, start);
    // The item after a period's start is its end; it is empty while the employment lasts.
    record.SetDate(kPupPeriodFirst + 1, until);
  }
}

std::int32_t CertificateSources::AverageNetEarningsChecked(master::Type_Kmen_obj&, std::vector<std::string>&) {
  return 0;
}

std::string CertificateSources::ProfessionText(std::int32_t) { return {}; }

core::TYPDATUM CertificateSources::Today() { return core::TodayDate(); }

payrolldata::Type_PotUP_obj FillCertificateRecord(master::Type_Kmen_obj& employee, std::int32_t sequence,
                                                  std::uint8_t kind, CertificateSources& sources,
                                                  std::vector<std::string>& warnings) {
  using namespace payrolldata;
  Type_PotUP_obj record;
  record.SetEmployeeId(employee.EmployeeId());
  // Has to come before the processing date below, which is taken from the end of employment stored
  // here.
  sources.BuildInsurancePeriods(employee, kind, record);

  const LeavingReasonMarks marks = MapLeavingReason(employee.m().u8(master::kmen::DUVVYSTUPU));
  record.SetByte(kPupEndedForReason, marks.ended);
  record.SetByte(kPupListedReason, marks.reason);
  // Reasons 6 and 7 each have a text of their own, which starts out empty.
  if (marks.reason == 6) record.SetText(kPupReasonNotice, {});
  if (marks.reason == 7) record.SetText(kPupReasonAgreement, {});

  record.SetAverageNet(sources.AverageNetEarningsChecked(employee, warnings));

  // A leaver's certificate is dated with the last day. For an employee who stays it is today if
  // the sources say so, otherwise empty.
  core::TYPDATUM processed = record.Date(kPupEmployedUntil);
  if (core::IsEmptyDate(processed)) processed = sources.ProcessedTodayWhenStaying() ? sources.Today() : core::TYPDATUM{};
  record.SetDate(kPupProcessedOn, processed);

  record.SetText(kPupJob, sources.ProfessionText(employee.m().i32(master::kmen::PROFESE)));
  // The sequence is also the number of the record's place in the file.
  record.SetPosition(sequence);
  return record;
}

// True means there is a file to show, either newly built or an older one that was kept; each false
// follows a message to the user.
bool VytvorPotUP(const CertificateBuild& build, master::TExtObjectListKmen& employees, CertificateSources& sources,
                 std::vector<std::string>& warnings) {
  // Tested before the files are touched, so a wrong call deletes nothing.
  if (build.kind == 253 || build.kind == 254) {
    core::InformOk("Interní chyba",
                   "funkce: VytvorPotUP volána s chybným parametrem: " + std::to_string(int{build.kind}));
    return false;
  }
  const std::string generated = payrolldata::PeriodFilePath(build.folder, kGenerated);
  const std::string edited = payrolldata::PeriodFilePath(build.folder, kEdited);
  namespace fs = std::filesystem;
  // With an error code exists() does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;

  // The edited file is asked about first, so that any answer but Yes leaves both files as they
  // were.
  if (fs::exists(edited, ec)) {
    if (core::InformYesNo("Vytvořit znovu?",
                          "Soubor jste již vytvořili a provedli v něm změny\rChcete jej vytvořit znovu?\r"
                          "{Při této akci přijdete o všechny změny, které jste do formulářů provedli}",
                          false) != core::mrYes) {
      core::InformOk("Info", "V tomto případě tedy zobrazujeme vámi poeditovaný soubor");
      return true;
    }
    if (const Removal r = RemoveForBuild(edited, build.multi_user); r != Removal::Removed) return r == Removal::KeepOther;
  }
  if (fs::exists(generated, ec)) {
    if (const Removal r = RemoveForBuild(generated, build.multi_user); r != Removal::Removed)
      return r == Removal::KeepOther;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }

  // The file is written only after all records are ready, so an exception while filling one leaves
  // no partial file behind.
  try {
    std::vector<master::Type_Kmen_obj*> chosen;
    for (int i = 0; i < employees.Count(); ++i) {
      // The pointers are borrowed from the list, which has to stay unchanged until the last record
      // is filled.
      auto* e = static_cast<master::Type_Kmen_obj*>(employees.Items(i));
      if (IsCertificateCandidate(*e, build.processing_year, build.annual_close)) chosen.push_back(e);
    }
    // One key per name, then byte comparisons only.
    const core::CzechCollator& czech = core::SharedCzechCollator();
    struct Keyed {
      std::string key, name;
      master::Type_Kmen_obj* employee;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(chosen.size());
    for (auto* e : chosen) {
      std::string name = Trimmed(e->FullName(false));
      std::string key = czech.sort_key(name);
      keyed.push_back({std::move(key), std::move(name), e});
    }
    // Stable, so employees with equal names keep their order from the list.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    BuildProgress progress(build.kind == kLabourOfficeKind ? "Vytvoření potvrzení Úřad práce"
                                                           : "Vytvoření Zápočtového listu",
                           static_cast<int>(keyed.size()));
    // Added once for the whole build, not per employee.
    if (sources.SeveranceMultiplesMissing()) warnings.emplace_back(kSeveranceWarning);

    // Record 0 is the zero header; record n the certificate of sequence n.
    std::vector<std::uint8_t> file((keyed.size() + 1) * payrolldata::kPotUPFileRecordLength, 0);
    // Starts at 1 because place 0 is the header. Three certificates make a file of four records,
    // the third starting at 3 × the record length. With nobody chosen the header alone is written.
    std::int32_t sequence = 1;
    for (const Keyed& k : keyed) {
      progress.Step(sequence, k.name);
      const payrolldata::Type_PotUP_obj record =
          FillCertificateRecord(*k.employee, sequence, build.kind, sources, warnings);
      // Only the stored length is copied; whatever the file's record has beyond it stays zero.
      std::memcpy(file.data() + static_cast<std::size_t>(sequence) * payrolldata::kPotUPFileRecordLength,
                  record.Record().data(), payrolldata::kPotUPStoredLength);
      ++sequence;
    }
    // The whole file lands at once or not at all: a half-written file would
    // be listed as built and printed.
    std::string error;
    if (!platform::write_file_atomically(generated, file, &error, platform::FileModeRule::DataFile)) {
      core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + generated);
      return false;
    }
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
  return true;
}

struct PeriodCertificateSources::Professions {
  payrolldata::TExtObjectListExtMzdyCis list{1};
  bool loaded = false;
};

PeriodCertificateSources::PeriodCertificateSources() : professions_(std::make_unique<Professions>()) {
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    // A key that is not found reads as 0, so a missing P318, P319 or P320 counts as a missing
    // severance multiple just as a stored zero does.
    const auto number = [p](const char* key) {
      std::string text;
      double value = 0;
      return p->GetItemByKey(key, text, value) ? value : 0.0;
    };
    processed_today_ = number("P406") != 0;
    severance_missing_ = number("P318") == 0 || number("P319") == 0 || number("P320") == 0;
  }
  try {
    professions_->loaded = professions_->list.Load(nullptr) == core::LoadResult::Loaded;
  } catch (const std::exception&) {
    // Without the code list the kind of work stays empty, to be typed in.
    professions_->loaded = false;
  }
}

// Defined here, where Professions is complete, because the unique_ptr needs the full type to
// delete it.
PeriodCertificateSources::~PeriodCertificateSources() = default;

void PeriodCertificateSources::BuildInsurancePeriods(master::Type_Kmen_obj& employee, std::uint8_t kind,
                                                     payrolldata::Type_PotUP_obj& record) {
  namespace ip = reports::insuranceperiods;
  // The call needs an entry date to work with, but its value is not used afterwards; the results
  // go into the record.
  core::TYPDATUM entry{};
  ip::BuildInsurancePeriods(employee, kind, entry, ip::CurrentWarningProtocolNumber(), nullptr, &record);
}

// The warnings go to the current protocol and not into the vector; VytvorPotUP(kind, warnings)
// copies the protocol's lines at the end.
std::int32_t PeriodCertificateSources::AverageNetEarningsChecked(master::Type_Kmen_obj& employee,
                                                                 std::vector<std::string>& /*warnings*/) {
  namespace ip = reports::insuranceperiods;
  return ip::AverageNetEarningsChecked(employee, false, ip::CurrentWarningProtocolNumber());
}

// Works out the average as if the employment ended on last_day. The date is set on a copy, so the
// employee's own record stays as it was.
std::int32_t AverageNetWithLastDay(const master::Type_Kmen_obj& employee, core::TYPDATUM last_day) {
  master::KmenImage image;
  employee.CopyRecordTo(image);
  const std::unique_ptr<master::Type_Kmen_obj> copy = master::Type_Kmen_obj::CreateFromRecord(image);
  // Back to the stored form, the day after: 30.04.2026 is written as 01.05.2026. An empty last day
  // means the employment goes on.
  copy->m().set_date(master::kmen::VYSTUP, core::IsEmptyDate(last_day) ? core::TYPDATUM{} : core::DayAfter(last_day));
  const reports::insuranceperiods::ProcessingPeriod p = reports::insuranceperiods::CurrentProcessingPeriod();
  return payrolldata::NetAverageEarnings(*copy, {p.year, p.month, p.state_in ? 'I' : 'O'}, false);
}

std::string PeriodCertificateSources::ProfessionText(std::int32_t code) {
  // Code 0 means no profession and is not looked up.
  if (!professions_->loaded || code == 0) return {};
  return Trimmed(professions_->list.ContentById(code));
}

bool VytvorPotUP(std::uint8_t kind, std::vector<std::string>& warnings) {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (period == nullptr) return false;
  CertificateBuild build;
  build.kind = kind;
  build.processing_year = period->PeriodYear();
  // Month 13 stands for the annual close.
  build.annual_close = period->PeriodMonth() == 13;
  build.multi_user = base::IsMultiUserInstallation();
  master::TExtObjectListKmen employees;
  try {
    if (employees.Load(nullptr) != core::LoadResult::Loaded) return false;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
  namespace ip = reports::insuranceperiods;
  // Has to precede the sources and the build, since both add their lines to the current protocol.
  ip::CreateWarningProtocols(kind - 1);
  PeriodCertificateSources sources;
  if (sources.SeveranceMultiplesMissing()) ip::AddWarningLine(true, false, false, ip::kInfoLine, kSeveranceWarning, 3);
  // The build's own list would repeat the severance line the protocols hold.
  std::vector<std::string> own;
  const bool built = VytvorPotUP(build, employees, sources, own);
  // The lines are handed over whatever the build returned, so the caller gets the warnings after a
  // failure too.
  if (const core::TExtInfotext* protocol = ip::CurrentWarningProtocol())
    for (const core::TInfoDruh& line : protocol->Lines()) warnings.push_back(line.Text);
  return built;
}

}  // namespace pel::reports::leavercerts
