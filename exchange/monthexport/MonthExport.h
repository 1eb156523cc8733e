#pragma once
// The payroll-data export by months for an outside evaluation system: per
// chosen month of the processing year or the year before, a folder with the
// month's payroll-data CSV and the job-function code list, then the list of
// every file written ("FileSez.csv"), which the SFTP client is started
// with. The files are read by their fixed header, so the header and the
// order of the values never change. No Qt: the month's employees and the
// code list come through IMonthExportSource, and the protocol is a list of
// styled lines that the window shows.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/client_commands.h"
#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"

namespace pel::exchange::monthexport {

inline constexpr const char* kFileListName = "FileSez.csv";
inline constexpr int kMonthTags = 24;

// The months the dialog offers, by tag 1-24 (index tag - 1): 1-12 the
// previous year, 13-24 the processing year.
struct MonthBox {
  bool enabled = false;
  bool checked = false;
};
// L is the processing month in state OUT, else the month before it; the
// previous year is always offered, the processing year up to L, and in
// state OUT the processing month is checked.
[[nodiscard]] std::array<MonthBox, kMonthTags> MonthBoxes(int processing_month, bool state_out);

struct ExportMonth {
  int tag = 0;
  int year = 0;
  int month = 0;
  int period_index = 0;    // of the month's employee list: 1-12 this year, 13-24 last year
  bool previous_year = false;
};
[[nodiscard]] ExportMonth ExportMonthOfTag(int tag, int processing_year);

// With I the company ID as eight digits: folder + "Y_MM_I/", "Y_MM_I.CSV"
// and "Y_MM_funkce_6c_I.CSV" in it.
[[nodiscard]] std::string MonthFolder(const std::string& export_folder, const ExportMonth& m, std::int64_t company_id);
[[nodiscard]] std::string PayrollDataFile(const std::string& month_folder, const ExportMonth& m,
                                          std::int64_t company_id);
[[nodiscard]] std::string JobFunctionFile(const std::string& month_folder, const ExportMonth& m,
                                          std::int64_t company_id);
[[nodiscard]] std::string CompanyIdText(std::int64_t company_id);

// One employee of the month's list, as the export reads him.
class IMonthExportEmployee {
 public:
  virtual ~IMonthExportEmployee() = default;
  [[nodiscard]] virtual bool Cancelled() = 0;
  // The master item as trimmed text.
  [[nodiscard]] virtual std::string Master(std::string_view item) = 0;
  // The master date item; nullopt when unset.
  [[nodiscard]] virtual std::optional<core::TYPDATUM> MasterDate(std::string_view item) = 0;
  // The payroll-sheet item of the month (list "MzlHo") in the slot, of the
  // previous year's sheets when `previous_year`.
  [[nodiscard]] virtual std::string SheetText(std::string_view key, int slot, bool previous_year) = 0;
  [[nodiscard]] virtual std::int32_t SheetInteger(std::string_view key, int slot, bool previous_year) = 0;
  [[nodiscard]] virtual double SheetValue(std::string_view key, int slot, bool previous_year) = 0;
};

struct JobFunction {
  std::int32_t id = 0;
  std::string name;          // "Obsah"
  std::string abbreviation;  // "Zkr"
};

enum class MonthLoad { Ok, MasterFailed, ReadFailed };

class IMonthExportSource {
 public:
  virtual ~IMonthExportSource() = default;
  // The month's employees in list order (cancelled ones may be among them),
  // linked to the payroll sheets of the month.
  virtual MonthLoad LoadMonth(const ExportMonth& month,
                              std::vector<std::unique_ptr<IMonthExportEmployee>>& employees) = 0;
  // False when the code list cannot be read.
  virtual bool LoadJobFunctions(std::vector<JobFunction>& functions) = 0;
};

// The first line of the payroll-data file (62 names, each followed by ";").
[[nodiscard]] const std::string& PayrollDataHeader();
// The 62 values of one employee (UTF-8, unterminated); `decimal` is the
// locale's decimal separator of the one computed floating-point value.
[[nodiscard]] std::vector<std::string> PayrollDataValues(IMonthExportEmployee& e, const ExportMonth& m,
                                                         std::int64_t company_id, char decimal);
// The reward less its part of an earlier period: B - A when A > 0 (0 when
// B < 1), else B as the sheet text.
[[nodiscard]] std::string NetReward(std::int32_t deduction, std::int32_t reward, const std::string& reward_text);
// "RRRR-MM-DD", "NULL" for an unset date.
[[nodiscard]] std::string CsvDate(const std::optional<core::TYPDATUM>& date);
// The general floating-point form ("%.15g") with the separator given.
[[nodiscard]] std::string GeneralFloat(double value, char decimal);

struct MonthExportRequest {
  std::string export_folder;  // trimmed dialog text; empty: refused
  std::array<bool, kMonthTags> months{};
  int processing_year = 0;
  int processing_month = 1;  // 13: the annual close, refused
  std::int64_t company_id = 0;
  char decimal = ',';
};

struct MonthExportResult {
  std::vector<core::TDisplayLine> protocol;
  std::vector<std::string> written;  // in the order written
  std::string file_list;             // the saved "FileSez.csv"; empty when none
  bool refused = false;              // refused before the protocol window
  std::string refusal;
};

// The export of the chosen months (the routine behind the dialog).
[[nodiscard]] MonthExportResult ExportPayrollDataCsv(const MonthExportRequest& request, IMonthExportSource& source);

// The protocol window's send action: starts the SFTP client with the list
// file as its one argument; false when the file is missing or the client
// did not start.
bool SendFileListToSftp(const core::ClientStartParams& params, const std::string& file_list);

}  // namespace pel::exchange::monthexport
