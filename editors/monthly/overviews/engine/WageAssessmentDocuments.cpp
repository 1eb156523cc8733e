/*
 * Builds the wage-assessment files in memory and writes each in one piece, before the form that
 * needs it opens. Both files have the same shape: a label of one record length, then records of
 * kMzdVymFileRecordLength bytes. CreateWageAssessmentDocuments reads the default document once,
 * lets WageAssessmentDocumentFor complete a copy for each employee, and appends the copies in list
 * order. The functions registered for the forms return whether the form may open, and report their
 * failures to the user themselves.
 */
#include "editors/monthly/overviews/engine/WageAssessmentDocuments.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::overviews {

namespace {

using payrolldata::kMzdVymDataLength;
using payrolldata::kMzdVymFileRecordLength;

// Uses the overload of exists that takes an error code, so a path that cannot be examined counts
// as missing and does not throw. The path goes through resolve_path_case first, because the name
// on disk may differ in letter case.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(platform::resolve_path_case(path), ec);
}

// The first document of the default file; all zero when there is none.
payrolldata::Type_MzdVym_obj DefaultDocument(const std::string& folder) {
  payrolldata::Type_MzdVym_obj out;
  if (!Exists(folder + "MZ_MZVYMPAR.DTA")) return out;
  try {
    // The list lives only inside this block, so the record is copied into `out` and no reference
    // to a template leaves the function.
    payrolldata::TExtObjectListMzdVym templates(folder);
    if (templates.LoadTemplates() == core::LoadResult::Loaded && templates.Count() > 0)
      out.Record() = templates.GetItem(0)->Record();
  } catch (const std::exception&) {
    // An unreadable default file gives the zero default, as a missing one.
  }
  return out;
}

}  // namespace

// A zero means "not set" for the wage and for the year of both dates, so a default document cannot
// prescribe a base wage of zero: the employee's own is then used.
payrolldata::Type_MzdVym_obj WageAssessmentDocumentFor(const payrolldata::Type_MzdVym_obj& defaults,
                                                       const ::pel::master::Type_Kmen_obj& employee) {
  payrolldata::Type_MzdVym_obj d;
  // The whole record is copied first; the employee ID has to follow, or the copy would overwrite
  // it with the default's.
  d.Record() = defaults.Record();
  d.SetEmployeeId(employee.EmployeeId());
  const core::TYPDATUM today = core::TodayDate();
  if (d.LetterDate().ROK == 0) d.SetLetterDate(today);
  if (d.ValidFrom().ROK == 0) {
    // On 17 March the valid-from date becomes 1 April: MonthAfter moves the month and the day is
    // then set to 1.
    core::TYPDATUM next = core::MonthAfter(today);
    next.DEN = 1;
    d.SetValidFrom(next);
  }
  if (d.BaseWage() == 0) d.SetBaseWage(employee.m().i32(::pel::master::kmen::MZDZAKLAD));
  return d;
}

bool CreateWageAssessmentDocuments(std::uint8_t kind) {
  const base::TParamSpust_obj& start = base::StartParams();
  const std::string prepared = start.GetWageAssessmentPreparedFilePath();
  const std::string edited = start.GetWageAssessmentUserEditedFilePath();
  // Kind 2 never asks: either file is enough to leave everything as it is. Any other kind asks
  // just when the edited file exists, so a prepared file alone is replaced without a question, and
  // declining still returns true so that the form opens with the present documents.
  if (kind == 2) {
    if (Exists(edited) || Exists(prepared)) return true;
  } else if (Exists(edited) &&
             core::InformYesNo("Vytvořit znovu?",
                               "Mzdové výměry jste již vytvořili a provedli v nich změny\rChcete je vytvořit "
                               "znovu?\r{Při této akci přijdete o všechny změny, které jste provedli}",
                               false) != core::mrYes) {
    return true;
  }
  try {
    // The master list reads the company's parameters for its file label.
    (void)params::CompanyParams();
    master::TExtObjectListKmen employees;
    (void)employees.LoadIncludingStatus30([](core::TObject*, int) { return true; });
    const payrolldata::Type_MzdVym_obj defaults = DefaultDocument(start.GetPeriodDataDir(0));
    // The label, then document n at record n in the order of the list.
    std::vector<std::uint8_t> file(static_cast<std::size_t>(kMzdVymFileRecordLength), 0);
    // Room for the label and one record per employee is reserved up front, so the appends in the
    // loop need no reallocation.
    file.reserve(static_cast<std::size_t>(kMzdVymFileRecordLength) * (employees.Count() + 1));
    core::TPassBar progress("Vytvoření mzdového výměru", employees.Count());
    for (int i = 0; i < employees.Count(); ++i) {
      const master::Type_Kmen_obj* employee = employees.RecordAt(i);
      // A missing record takes no place in the file, so the documents after it move up by one and
      // no blank document is left between them.
      if (employee == nullptr) continue;
      progress.Step(i, employee->FullName(false));
      const payrolldata::Type_MzdVym_obj d = WageAssessmentDocumentFor(defaults, *employee);
      const std::size_t at = file.size();
      // The new record is filled with zeros before the copy, so the bytes beyond kMzdVymDataLength
      // are zero and not left over from memory.
      file.resize(at + static_cast<std::size_t>(kMzdVymFileRecordLength), 0);
      std::memcpy(file.data() + at, d.Record().data(), kMzdVymDataLength);
    }
    // The new documents replace the old only once they are all written;
    // until then the documents the user had stay as they were.
    if (!platform::write_file_atomically(prepared, file)) {
      core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + prepared);
      return false;
    }
    // The edited file is removed after the prepared one has been written. In the opposite order a
    // failed write would cost the user his changes with nothing to replace them.
    if (Exists(edited) && !core::RemoveFileForce(platform::resolve_path_case(edited))) {
      core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + edited);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
}

bool EnsureWageAssessmentParameters() {
  const std::string path = base::StartParams().GetWageAssessmentParamsFilePath();
  if (Exists(path)) return true;
  // Two record lengths: the label at position 0, left all zero, and the default document at
  // position 1.
  std::vector<std::uint8_t> file(2 * static_cast<std::size_t>(kMzdVymFileRecordLength), 0);
  // The templates' record at position 1 starts as an unowned letter whose
  // amounts stand 122 mm from the left edge.
  platform::ByteView first{std::span(file).subspan(kMzdVymFileRecordLength, kMzdVymDataLength)};
  // The view covers the data part of the second record inside `file`, so these two calls change
  // the buffer that is written below.
  first.set(payrolldata::mzvym::ID_ZAM, -1);
  first.set(payrolldata::mzvym::POZICECASTEK, 122);
  if (!platform::write_file_atomically(path, file)) {
    core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + path);
    return false;
  }
  return true;
}

// The functions ignore the byte they are called with; forms 177 and 178 differ in the fixed kind
// passed on. The registration has to run before one of these forms is opened, or its preparation
// is not there to be called.
void RegisterWageAssessmentPreparations() {
  tableview::RegisterTableFormPreparation(177, [](std::uint8_t) { return CreateWageAssessmentDocuments(1); });
  tableview::RegisterTableFormPreparation(178, [](std::uint8_t) { return CreateWageAssessmentDocuments(2); });
  tableview::RegisterTableFormPreparation(179, [](std::uint8_t) { return EnsureWageAssessmentParameters(); });
}

}  // namespace pel::editors::overviews
