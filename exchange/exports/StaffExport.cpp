/*
 * Turns employees into the lines of two fixed-column files and decides which employees a
 * preselection lets through. Each line is built by a chain of calls whose order is the column
 * order, so a value that is missing must still add an empty field. The period predicates build on
 * one another: the next-period ones shift the period and call the current-period ones. Writing
 * builds all lines first, hands them to the semicolon writer and reports the outcome to the user.
 */
#include "exchange/exports/StaffExport.h"

#include <exception>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::exchange::exports {

namespace {

std::string Item(master::Type_Kmen_obj& e, std::string_view key) { return core::TrimSpaces(e.ItemText(key)); }

// Without a linked personal record the value is an empty text, so the caller still adds its
// column.
std::string Personal(master::Type_Kmen_obj& e, std::string_view key) {
  master::IPersonalRecord* p = e.PersonalRecord();
  return p == nullptr ? std::string() : core::TrimSpaces(p->PersonalItemText(key));
}

// The text of the first of the ten contact slots of the kind.
std::string Contact(master::Type_Kmen_obj& e, int kind) {
  master::IPersonalRecord* p = e.PersonalRecord();
  if (p == nullptr) return {};
  for (int row = 1; row <= 10; ++row) {
    // The slot number has two digits, so row 3 reads PE_KT03 for the kind and PE_KU03 for the
    // text, and row 10 reads PE_KT10 and PE_KU10.
    const std::string n = (row < 10 ? "0" : "") + std::to_string(row);
    std::string text;
    double value = 0;
    // The kind arrives as a double and is cut to an integer before the comparison. The first slot
    // of the right kind ends the search even when its text is blank; later slots of that kind are
    // not tried.
    if (!p->GetItemByKey("PE_KT" + n, text, value) || static_cast<int>(value) != kind) continue;
    return core::TrimSpaces(p->PersonalItemText("PE_KU" + n));
  }
  return {};
}

bool Active(master::Type_Kmen_obj& e) { return IsActiveForExport(e.WorkStatus()); }

// The end date while active; an empty field for a terminated employee.
void ActiveEndDate(CsvLine& line, master::Type_Kmen_obj& e) {
  // Both branches add exactly one field, which keeps the following columns in place. An active
  // employee without an end date gets "NULL" here, a terminated one gets nothing between the
  // separators.
  if (Active(e))
    line.DateText(Item(e, "Y10abc"));
  else
    line.Empty();
}

}  // namespace

const char* StaffExportFileName(StaffExportFile file) {
  return file == StaffExportFile::Employees ? kStaffEmployeesFile : kStaffDriversFile;
}

bool IsActiveForExport(int work_status) {
  return (work_status >= 0 && work_status <= 7) || work_status == 10 || work_status == 30;
}

bool StartsInPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period) {
  const core::TYPDATUM start = employee.ItemDate("Y3abc", true);
  // The day plays no part: a start on the 15th of March matches the period of March of the same
  // year. An empty date never matches.
  return !core::IsEmptyDate(start) && start.MES == period.MES && start.ROK == period.ROK;
}

bool StartsInNextPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period) {
  return StartsInPeriod(employee, core::NextPeriod(period));
}

bool IsExportDriver(master::Type_Kmen_obj& employee) {
  master::IPersonalRecord* p = employee.PersonalRecord();
  if (p == nullptr) return true;
  std::string text;
  double value = 0;
  // A record that cannot supply PE040 means no driver, unlike an employee with no record at all,
  // who passes above.
  return p->GetItemByKey("PE040", text, value) && value != 0;
}

bool DriverStartsInPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period) {
  // Tested before the start date, so an employee without a personal record passes for every
  // period. Leaving the test to IsExportDriver would still apply the date to him.
  if (employee.PersonalRecord() == nullptr) return true;
  return IsExportDriver(employee) && StartsInPeriod(employee, period);
}

bool DriverStartsInNextPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period) {
  return DriverStartsInPeriod(employee, core::NextPeriod(period));
}

bool PreselectedForExport(master::Type_Kmen_obj& employee, StaffExportFile file, StaffPreselection preselection,
                          core::TYPOBDOBI period) {
  if (file == StaffExportFile::Employees) {
    switch (preselection) {
      case StaffPreselection::All: return true;
      case StaffPreselection::CurrentPeriod: return StartsInPeriod(employee, period);
      case StaffPreselection::NextPeriod: return StartsInNextPeriod(employee, period);
    }
  }
  switch (preselection) {
    case StaffPreselection::All: return IsExportDriver(employee);
    case StaffPreselection::CurrentPeriod: return DriverStartsInPeriod(employee, period);
    case StaffPreselection::NextPeriod: return DriverStartsInNextPeriod(employee, period);
  }
  // Reached only with a preselection outside the enum, since the cases above return for each of
  // its values, for both files.
  return false;
}

CsvLine EmployeeExportLine(master::Type_Kmen_obj& e) {
  CsvLine line;
  // The chain gives columns 1 to 10, ActiveEndDate column 11 and the last call column 12. Y10abc
  // is written twice: column 10 holds it for everyone, column 11 only for active employees.
  line.Number(e.PersonalNumber())
      .Text(Active(e) ? "Aktivní" : "Ukončený")
      .Text(Item(e, "Y104b"))
      .Text(Item(e, "Y104a"))
      .Empty()
      .Empty()
      .Text(core::TrimSpaces(e.StreetLine()))
      .Text(Item(e, "Y109c"))
      .DateText(Item(e, "Y8abc"))
      .DateText(Item(e, "Y10abc"));
  ActiveEndDate(line, e);
  line.DateText(Item(e, "Y2abc"));
  return line;
}

CsvLine DriverExportLine(master::Type_Kmen_obj& e, const CodeListContent& code_list) {
  CsvLine line;
  // The chain gives columns 1 to 11, ActiveEndDate column 12 and the second chain columns 13 to
  // 23. The Empty() calls hold the place of columns without a value; dropping one would shift all
  // later columns.
  line.Number(e.PersonalNumber())
      .Text(Item(e, "Y104a") + " " + Item(e, "Y104b"))
      .Number(e.PersonalNumber())
      .Text(Contact(e, 1))
      .Text(Contact(e, 3))
      .Text(Personal(e, "PE010"))
      .Empty()
      .Empty()
      .DateText(Item(e, "Y2abc"))
      .DateText(Item(e, "Y8abc"))
      .DateText(Item(e, "Y10abc"));
  ActiveEndDate(line, e);
  // The list is asked only for a text that parses as a number above zero, and only if a lookup was
  // passed, because calling an empty std::function throws. "12" writes the entry of ID 12, while
  // "0" or a text that is no number leaves the field empty.
  const std::string code_text = Item(e, "Y6c");
  int error = 0;
  const std::int32_t code = core::ValInt(code_text, error);
  line.Text(Personal(e, "PE002"))
      .Text(Personal(e, "PE038"))
      .Text(Personal(e, "PE036"))
      .Text(error == 0 && code > 0 && code_list ? code_list(code) : std::string())
      .Empty()
      .Text(core::TrimSpaces(e.StreetLine()))
      .Empty()
      .Text(Item(e, "Y109c"))
      .Text(Item(e, "Y109d"))
      .Empty()
      .Empty();
  return line;
}

bool WriteStaffExportFile(const std::string& path, StaffExportFile file,
                          const std::vector<master::Type_Kmen_obj*>& employees, const CodeListContent& code_list) {
  bool ok = false;
  try {
    std::vector<CsvLine> lines;
    lines.reserve(employees.size());
    // The pointers are borrowed and dereferenced unchecked, so the list must hold no null.
    for (master::Type_Kmen_obj* e : employees)
      lines.push_back(file == StaffExportFile::Employees ? EmployeeExportLine(*e) : DriverExportLine(*e, code_list));
    // Called once all lines exist, so an exception while building one leaves the disk untouched
    // and ends in the error message below.
    ok = WriteCsvFile(path, lines);
  } catch (const std::exception&) {
    ok = false;
  }
  if (ok)
    core::InformOk("Info", "Soubor " + path + " vytvořen");
  else
    core::InformOk("Chyba", "Došlo k chybě při zápisu nebo neidentifikované chybě");
  return ok;
}

}  // namespace pel::exchange::exports
