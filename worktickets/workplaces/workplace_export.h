#pragma once
// The export that prepares, for every workplace of the module, a folder
// "DazudNN" with what the module needs there: the department and wage-type
// code lists, the company parameter file stamped with the workplace's
// number (as HMZ_PARA.DTA), the tariff table and the index file of the
// workplace's employees. Each workplace is exported whole or not at all:
// a folder whose copies failed is removed again, and the others go on.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "worktickets/files/employees.h"

namespace pel::worktickets {

// "ww=<d1>,<d2>" per workplace from the sorted "ww=department" entries
// (ww the number right-aligned in two characters): consecutive entries
// of one workplace are joined in list order.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> GroupDepartmentsByWorkplace(
    const std::vector<std::string>& entries);

// One employee of the workplace screen's list, with the index record the
// master data give (or the refusal of it).
struct TWorkplaceEmployee {
  std::int32_t Department = 0;  // Y1b
  std::string FullName;
  std::int32_t EmployeeId = 0;
  bool Accepted = true;
  std::string Message;          // a warning when accepted, the refusal otherwise
  Type_DazudNdx_obj Record;     // IndexPosition is set by the builder
};

// A line of the protocol window and its style: 'B' bold, 'R' red, 'E'
// bold red, 'F' bold blue, ' ' plain.
struct TExportLine {
  std::string Text;
  char Style = ' ';
};

// Builds the index file of the employees whose department is in the list
// ("<d>" joined by ","): numbered from 1 in list order; a refused employee
// is left out with his refusal in red. False for an empty department list.
bool BuildWorkplaceIndexFile(const std::string& path, const std::vector<TWorkplaceEmployee>& employees,
                             const std::string& departments, std::vector<TExportLine>& protocol);

struct TWorkplaceExport {
  std::string PeriodDataFolder;   // MZ_NAZUT.DTA, MZ_NAZMZ.DTA, MZ_PARAM.DTA
  std::string TariffTablePath;    // MZ_TARIF.TAB
  std::vector<std::string> WorkplaceDepartments;  // "ww=department", sorted
  std::vector<TWorkplaceEmployee> Employees;
  // Sets P098 to the workplace and writes the parameter record; false or
  // an exception when it cannot.
  std::function<bool(int workplace)> StampWorkplace;
  // Several-places variant: asked before every workplace from the second
  // on with the current folder and the last exported workplace; answers
  // false to stop the export, else the folder (changed or not).
  std::function<bool(std::string& folder, int last_workplace)> AskNextFolder;
};

// Exports every workplace into `folder`; true when none failed. The
// protocol gets the module's texts.
bool ExportWorkplaces(const TWorkplaceExport& source, std::string folder, std::vector<TExportLine>& protocol);

}  // namespace pel::worktickets
