#pragma once
// The month's results of an outside production system, as they come into
// the payroll period: the names the period expects (by plant, month and
// year), the binary production file of 16-byte records (the MZV form with
// hours in tenths, the MZP form in hundredths), the two CSV forms converted
// into it, and the import that takes a file from wherever the user points
// and stores it in the period's data folder under the expected name.
//
// An import is all or nothing: a source file is read and, for the CSV
// forms, converted in memory first; only a conversion without error
// touches the period's files, each replaced whole. The source is only read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kProductionRecordLength = 16;  // its kind mzv

// Where the file comes from: the binary MZV or MZP file, the CSV MZV…CSV,
// the outside system's DBF summary, the CSV MZDY…CSV.
enum class TProductionSource : int { Binary = 0, PieceBinary = 1, ProductionCsv = 2, SummaryDbf = 3, WagesCsv = 4 };

struct TProductionPeriod {
  int PlantNumber = 0;
  int Year = 0;
  int Month = 0;
};

// "05" for plant 5; from 100 a letter by the decade (A for 100-109 ... O
// for 240-249, P for 250-255) and the digit within it: 123 "C3", 255 "P5".
[[nodiscard]] std::string PlantCode(int plant_number);
// "MZV" + plant code + month (two digits) + last digit of the year + extension.
[[nodiscard]] std::string ProductionFileName(const TProductionPeriod& period, std::string_view extension);
[[nodiscard]] std::string ProductionPieceFileName(const TProductionPeriod& period);
// "MU_souhrn_" + year + month + "_Mzdy.dbf".
[[nodiscard]] std::string SummaryDbfFileName(const TProductionPeriod& period);
// "MZDY" + last digit of the year + month + ".CSV".
[[nodiscard]] std::string WagesCsvFileName(const TProductionPeriod& period);
// The name an import of the source kind stores its file under.
[[nodiscard]] std::string ExpectedProductionFileName(TProductionSource kind, const TProductionPeriod& period);

struct TProductionRecord {
  std::int32_t PersonalNumber = 0;
  std::int16_t WageCode = 0;  // the production system's own code
  std::int32_t Amount = 0;    // whole crowns
  std::int32_t Hours = 0;     // tenths (MZV form) or hundredths (MZP form)
  std::int16_t Days = 0;
  bool operator==(const TProductionRecord&) const = default;
};
void PutProductionRecord(std::uint8_t* at, const TProductionRecord& record);
[[nodiscard]] TProductionRecord GetProductionRecord(const std::uint8_t* at);

// The binary file's records in file order. TWtFileError when the file
// cannot be read or is not whole records (a cut file is no production file).
[[nodiscard]] std::vector<TProductionRecord> LoadProductionRecords(const std::string& path);
// Ascending personal number, records of one employee in file order.
void SortByPersonalNumber(std::vector<TProductionRecord>& records);

struct TFoundProductionFile {
  std::string Path;  // empty when there is none
  std::string Name;
  std::string PlantCode;
  bool PieceFile = false;  // the MZP form, hours in hundredths
};
// The period's production file: the DBF summary for that kind, else the
// MZP file when it exists, else the MZV .DTA file. A folder of the period's
// OUT state is looked up in its IN state ("/OUT/DTA/" read as "/IN/DTA/").
[[nodiscard]] TFoundProductionFile FindProductionFile(TProductionSource kind, const std::string& period_folder,
                                                      bool state_out, const TProductionPeriod& period);

// What a CSV line with a performance code needs of its employee.
struct TProductionEmployee {
  std::int32_t EmployeeId = 0;
  std::int32_t Department = 0;  // Y1b
  std::int32_t CostCentre = 0;  // Y59b
};
using TProductionEmployeeOf = std::function<std::optional<TProductionEmployee>(std::int32_t personal_number)>;
// The payroll wage type of a production wage code; 0 when it has none.
using TPayrollWageTypeOf = std::function<int(int production_code)>;

struct TCsvConversion {
  bool Ok = false;
  std::string Error;      // the message, when not Ok
  Bytes Production;       // 16-byte records
  bool WithReportSet = false;
  Bytes ReportSet;        // 42-byte records of HMZ_SES.DTA (CSV MZV form only)
};
// Converts a CSV file's text (kind ProductionCsv or WagesCsv). `target`
// names the file in the messages. The employees and the conversion are
// asked only for lines with a performance code.
[[nodiscard]] TCsvConversion ConvertProductionCsv(TProductionSource kind, std::string_view text,
                                                  const std::string& target, const TProductionEmployeeOf& employee_of,
                                                  const TPayrollWageTypeOf& wage_type_of);

struct TProductionImport {
  TProductionSource Kind = TProductionSource::Binary;
  TProductionPeriod Period;
  std::string PeriodFolder;  // the payroll data folder of the period, ending with '/'
  TProductionEmployeeOf EmployeeOf;
  TPayrollWageTypeOf WageTypeOf;
};
// Imports the source file (any name: it is stored under the expected one).
// A missing source, a refused overwrite, a failed copy or a bad CSV line
// ends it with its message and the period's files as they were. True when
// the file was stored (and converted).
bool ImportProductionFile(const TProductionImport& import, const std::string& source_path);

}  // namespace pel::worktickets
