#pragma once
// The quarterly ISPV earnings survey file: the sender, the employer with
// the quarter's totals of the whole company and, for the second and fourth
// quarter (every quarter in the survey of small enterprises), the records of
// the employees with their figures from January to the quarter's end; and
// the protocol ISPV.ses of what was found on the way.
//
// The computation reads each employee through IspvEmployee, so that it runs
// the same over the master records of the period (ExportIspv) and over the
// plain figures of the tests and the benchmark (BuildIspv).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/statistics/ispv/IspvEmployee.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings::statistics::ispv {

inline constexpr const char* kIspvProtocolFileName = "ISPV.ses";
// Averages above this are written as this (the field's largest value).
inline constexpr double kIspvAverageCap = 999999.99;

struct TIspvCompany {
  std::int32_t ico = 0;          // P002
  int year = 0;                  // P015
  int processing_month = 0;      // P016 (13 the annual processing)
  int variant = 0;               // P018
  std::string district;          // P097
  std::string street, house_numbers, town, postcode;
};

// What the survey parameter record gives (empty when it could not be read).
struct TIspvSender {
  std::string person, email, phone, district, organisation;
};

struct TIspvInput {
  int last_month = 12;           // M: 3, 6, 9 or 12
  bool small_enterprises = false;
  std::string output_path;       // named in the protocol's title
  TIspvCompany company;
  TIspvSender sender;
  core::DateTimeParts now;
  // The employees sorted by personal number.
  std::vector<IspvEmployee*> employees;
  // The text of a job function by its ID in the code list of kind 1.
  std::function<std::string(std::int32_t)> function_text;
  // Progress of the employee loop (position, text); optional.
  std::function<void(int, const std::string&)> progress;
};

struct TIspvResult {
  std::shared_ptr<xml::TXMLDocument> document;
  std::vector<std::string> protocol;  // UTF-8 lines
  int findings = 0;
  int counted = 0;   // "Počet započtených zaměstnanců:"
  int written = 0;   // "Počet uvedených zaměstnanců:"
};

// Decimal text for the file: the shortest plain form with "." whatever the
// user's locale (the schema's decimal type knows no other separator), no
// exponent, no trailing zeros, "0" for zero.
[[nodiscard]] std::string IspvDecimal(double value);
// Nearest whole number, halves to the even neighbour; to two decimals.
[[nodiscard]] double IspvRound(double value);
[[nodiscard]] double IspvRound2(double value);

// The whole computation and the document, in memory.
[[nodiscard]] TIspvResult BuildIspv(const TIspvInput& input);

// Writes the protocol (Windows-1250, CR LF) and the document
// (Windows-1250) of a built survey. False with the reason when either
// write fails; the protocol is written first, as the survey always did.
[[nodiscard]] bool SaveIspv(const TIspvResult& result, const std::string& protocol_path,
                            const std::string& output_path, std::string* error);

// The export over the current period: −1 after a message when it stopped
// before writing anything or the file could not be saved, else the number
// of findings (0 none). `table` is used (its employee list loaded anew)
// when given, else one is made for the call.
[[nodiscard]] int ExportIspv(int last_month, tableview::TExtTableIndexFilter* table, const std::string& path,
                             bool small_enterprises);


}  // namespace pel::filings::statistics::ispv
