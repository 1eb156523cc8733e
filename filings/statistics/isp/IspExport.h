#pragma once
// The employer's return to the ISP survey (the public-sector salary survey
// of the Ministry of Finance) for the months 1 to M of the processing year:
// one XML file through the ISPSchema binding, built from the employees'
// master items and wage lists and the survey parameters, and the protocol
// "ispprot.ses" with a line per employee, the data findings and the totals.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xml/bindings/XmlBinding.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::worktickets {
class TISP;
}

namespace pel::filings::statistics::isp {

inline constexpr const char* kIspProtocolFileName = "ispprot.ses";
// The abandoned export (nothing written).
inline constexpr int kIspAbandoned = -1;

// The file name proposed for a return of months 1 to M ("ISP01.XML" ...
// "ISP1POL.XML" ... "ISPROK.XML"); empty outside 1-12.
[[nodiscard]] std::string IspDefaultFileName(int months);

// Whether the employee may take part in the survey at all.
[[nodiscard]] bool IspEmployeeFilter(master::Type_Kmen_obj& employee);

// The average hourly earnings in CZK with two decimals, at least the minimum
// hourly wage of the employee's statutory week in `year` (0 without a
// record or without hours worked).
[[nodiscard]] double IspAverageHourlyEarnings(master::Type_Kmen_obj* employee, int year);

// A number as the survey writes it: rounded to `places` decimals (halves to
// even), the shortest decimal form with ".", no grouping, no trailing zeros.
[[nodiscard]] std::string IspDecimal(double value, int places);

// What a run takes from the company and the clock.
struct IspRunInput {
  int months = 12;               // M
  int year = 2026;               // P015
  int processing_month = 12;     // P016
  double full_week_hours = 40;   // P017
  std::int32_t company_ico = 0;  // P002
  std::string created;           // yyyy-mm-ddThh:nn:ss
  std::string stamp;             // yyyy-mm-dd hh:nn:ss, the protocol's first line
  std::string today;             // yyyymmdd
};

struct IspReturn {
  std::shared_ptr<pel::xml::TXMLDocument> document;
  std::vector<std::string> protocol;  // UTF-8 lines
  int errors = 0;
  int exported = 0;
  int selected = 0;  // AA0115
  std::int64_t income = 0;  // AA0118
};

// Builds the document and the protocol from employees already loaded with
// their wage lists of months 1 to M and sorted; every employee is passed to
// the filter's date window here. `progress` (may be empty) gets the
// position and the count after each employee in the window.
[[nodiscard]] IspReturn BuildIspReturn(const IspRunInput& input, const worktickets::TISP& survey,
                                       master::TExtObjectListKmen& employees,
                                       const std::function<void(int, int)>& progress = {});

// The protocol's bytes as the viewer reads them: Windows-1250, CR LF.
[[nodiscard]] std::string IspProtocolBytes(const std::vector<std::string>& lines);

// The whole export into `path`: refuses (kIspAbandoned, after a warning)
// when an old file there cannot be removed or the period has no wage-list
// file; otherwise loads the employees into `table` (a view of its own when
// null), writes the protocol into the period's report folder and the file,
// and answers the number of findings that count as errors. A file that
// cannot be written throws std::runtime_error with the reason.
[[nodiscard]] int ExportIspFile(int months, tableview::TExtTableIndexFilter* table, const std::string& path);

// The company parameters' run input of a return of `months`, stamped now.
[[nodiscard]] IspRunInput IspRunInputNow(int months);

}  // namespace pel::filings::statistics::isp
