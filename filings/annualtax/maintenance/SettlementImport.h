#pragma once
// Outside data read into the annual tax settlement records of the open
// settlement list: the plain file "RZD.csv" (this employment's income, tax
// and bonus, Windows-1250) and Vendrimo's "ImportPayRZD.csv" (the previous
// employer, deductions, the spouse rebate; UTF-8). Every accepted and
// refused line is told in the protocol; a refused line or value is skipped
// and the others go in.

#include <cstdint>
#include <functional>
#include <string>

namespace pel::core {
class TExtInfotext;
}
namespace pel::payrolldata {
class TExtObjectListRZD;
}

namespace pel::filings::annualtax {

inline constexpr const char* kRzdCsvName = "RZD.csv";
inline constexpr const char* kVendrimoCsvName = "ImportPayRZD.csv";

// The import of RZD.csv into `settlements` (null: no list screen is open).
// Never creates a record; the list is written once after the data lines
// when the file has any.
void ImportRzdCsv(payrolldata::TExtObjectListRZD* settlements, const std::string& path,
                  core::TExtInfotext& protocol);

struct TVendrimoImport {
  // The lines on rebates claimed elsewhere that are not imported.
  bool info_lines = false;
  // Makes the record of an employee who has none (and writes the list);
  // false when it could not. None: no record is made.
  std::function<bool(std::int32_t personal_number)> add_taxpayer;
};
// The import of ImportPayRZD.csv; true when a record was changed (the list
// was then written).
bool ImportVendrimoCsv(payrolldata::TExtObjectListRZD* settlements, const std::string& path,
                       core::TExtInfotext& protocol, const TVendrimoImport& options);

}  // namespace pel::filings::annualtax
