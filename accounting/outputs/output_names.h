#pragma once
// The file names of the accounting outputs and the mapping of the format
// code a company chose to the format number that selects the writer. The
// dispatch builds its paths with them and the copy of the output files uses
// them to find a file and propose the copy's name.

#include <string>
#include <vector>

namespace pel::accounting::outputs {

// The listing of the output and the control copies of every posting.
inline constexpr const char* kListingFileName = "MZ_UCETU.SES";
inline constexpr const char* kControlFileName = "UcetTxt.txt";
inline constexpr const char* kWindowsControlFileName = "WUcetTxt.txt";

// The company values the names are built of.
struct NameParameters {
  int year = 0;           // "P015"
  int month = 0;          // "P016"
  int company_id = 0;     // "P002"
  int variant_code = 0;   // "P018"
  // Companies whose spreadsheet outputs (codes 10-19, 90-99) are ".XLSX" workbooks.
  std::vector<int> spreadsheet_company_ids;
  // Companies (compared as trimmed text) whose code-82 file ends in ".txt".
  std::vector<std::string> karat_text_company_ids;
};

// Codes 90-99 give 10-19, 155 and 255 give 55, every other code stays.
[[nodiscard]] int MapAccountingFormatToVersion(int code);

// The output file name of the code (without folder). Besides the format codes
// the companion codes: 110-119 (record file), 190-199 (fixed-width copy of
// codes 90-99 while the spreadsheet takes their own name), 227, 251, 252,
// 255 and 256.
[[nodiscard]] std::string AccountingOutputFileName(int code, const NameParameters& p);

// The name proposed for a copy of the output: code 27 takes that of 227.
[[nodiscard]] std::string CopyTargetFileName(int code, const NameParameters& p);

}  // namespace pel::accounting::outputs
