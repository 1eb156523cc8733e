#pragma once
// The employee and driver files for the outside TQ system: "TQ_Zam.CSV"
// (12 columns) and "TQ_Rid.CSV" (23 columns), one line per chosen employee,
// written by the semicolon line writer (Windows-1250, a ";" after every
// field, CR LF, an unset date "NULL"). The preselections of the export's
// buttons are plain predicates over an employee with his personal record
// linked (none linked: no personal record).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "exchange/exports/CsvLine.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::exchange::exports {

enum class StaffExportFile { Employees, Drivers };
enum class StaffPreselection { All, CurrentPeriod, NextPeriod };

inline constexpr const char* kStaffEmployeesFile = "TQ_Zam.CSV";
inline constexpr const char* kStaffDriversFile = "TQ_Rid.CSV";
[[nodiscard]] const char* StaffExportFileName(StaffExportFile file);

// "Aktivní" for the work states 0-7, 10 and 30, else "Ukončený".
[[nodiscard]] bool IsActiveForExport(int work_status);

[[nodiscard]] bool StartsInPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period);
// The month after the period (December: January of the next year).
[[nodiscard]] bool StartsInNextPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period);
// No personal record, or its driver flag PE040 set.
[[nodiscard]] bool IsExportDriver(master::Type_Kmen_obj& employee);
[[nodiscard]] bool DriverStartsInPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period);
[[nodiscard]] bool DriverStartsInNextPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period);
// The preselection of a button.
[[nodiscard]] bool PreselectedForExport(master::Type_Kmen_obj& employee, StaffExportFile file,
                                        StaffPreselection preselection, core::TYPOBDOBI period);

// The content ("Obsah") of the entry of code list 1 with this ID.
using CodeListContent = std::function<std::string(std::int32_t id)>;

[[nodiscard]] CsvLine EmployeeExportLine(master::Type_Kmen_obj& employee);
[[nodiscard]] CsvLine DriverExportLine(master::Type_Kmen_obj& employee, const CodeListContent& code_list);

// Writes the file of the employees in their order and says "Soubor ...
// vytvořen"; on a failure "Došlo k chybě při zápisu nebo neidentifikované
// chybě" and no half-written file (a file that was there stays as it was).
bool WriteStaffExportFile(const std::string& path, StaffExportFile file,
                          const std::vector<master::Type_Kmen_obj*>& employees, const CodeListContent& code_list);

}  // namespace pel::exchange::exports
