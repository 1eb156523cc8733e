#pragma once
// The pension insurance record sheets (ELDP) of a sheet list as one XML file
// for ČSSZ: the ELDP09 layout ("2009.1") for processing years after 2008,
// the older RELDP layout before. Every sheet is checked against the table of
// the 46 data items and what ČSSZ's schema takes; a sheet with findings
// goes to the protocol and stays out of the file, which holds the sheets
// without them, in Windows-1250 and all at once (an earlier file of that
// name stays as it was when the write fails or no sheet is left).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"

namespace pel::payrolldata {
class Type_EvList_obj;
class TExtObjectListEvList;
}  // namespace pel::payrolldata

namespace pel::filings::eldpxml {

// The namespace ČSSZ publishes for the ELDP09 schema.
inline constexpr const char* kEldp09Namespace = "http://schemas.cssz.cz/ELDP09";
inline constexpr const char* kEldp09Version = "2009.1";

// The period rows one ELDP09 sheet holds.
inline constexpr int kEldp09MaxRows = 3;

enum class TEldpLayout : std::uint8_t { Reldp = 1, Eldp09 = 2 };

// ELDP09 after 2008, RELDP up to it.
[[nodiscard]] TEldpLayout EldpLayoutForYear(int processing_year);
// "EV" + DDMMRR + ".XML" (ELDP09), "E" + DDMMRR + ".XML" (RELDP).
[[nodiscard]] std::string EldpFileName(int processing_year, int day, int month, int year);

// One entry of the item table.
struct TEldpItemDef {
  int number;
  const char* attribute;
  int max_length;
  bool mandatory;
  enum class Check : std::uint8_t { None, SheetType, CorrectiveDate, BirthNumber, BirthDate, Date, ActivityCode };
  Check check;
  const char* description;
};
// The 46 items, index 0 = item 1.
[[nodiscard]] const std::array<TEldpItemDef, 46>& EldpItemTable();
// The activity codes ČSSZ accepts (compared exactly, after upper-casing).
[[nodiscard]] bool IsKnownActivityCode(std::string_view code);

// The company items of an export (32-36, 38, 39, 43, 44), ready for output.
struct TEldpCompany {
  std::string name;         // 32
  std::string id;           // 33
  std::string vs;           // 34
  std::string street;       // 35
  std::string number;       // 36
  std::string city;         // 38
  std::string post_code;    // 39
  std::string office;       // 43
  std::string office_name;  // 44
};
// From the run's company parameters (empty texts without them).
[[nodiscard]] TEldpCompany EldpCompanyOfRun();

struct TEldpRow {
  std::string code, sre, from, to, days, base, excluded, deducted;
  std::array<std::string, 13> months{};  // "X" or ""
  std::int32_t from_number = 0, to_number = 0;  // YYYYMMDD
  [[nodiscard]] bool Blank() const;
};

// One sheet as texts ready for output; item[n] is item n (1-46).
struct TEldpSheet {
  std::array<std::string, 47> item{};
  std::array<TEldpRow, 6> rows{};
  int last_row = 0;  // the last non-empty row, 0 for none
};

// The places of the sheet items the writer reads, looked up once per writer.
struct TEldpItemPlaces;

class TEvidXml {
 public:
  // Without a list, or with its current index list empty, the writer says
  // so and is unusable.
  TEvidXml(payrolldata::TExtObjectListEvList* list, core::TExtInfotext& protocol, TEldpLayout layout);
  ~TEvidXml();
  TEvidXml(const TEvidXml&) = delete;
  TEvidXml& operator=(const TEvidXml&) = delete;

  [[nodiscard]] bool Usable() const { return usable_; }
  void Export(const std::string& path);
  bool WriteEldp09(const std::string& path);
  bool WriteReldp(const std::string& path);
  // The sheet of a first half and its companion (none: rows 4-6 empty).
  void LoadSheet(payrolldata::Type_EvList_obj& first, payrolldata::Type_EvList_obj* companion);
  // Checks of the loaded sheet; the number of findings (each a protocol line).
  int CheckItems();
  // Makes the index list that was current before the export current again.
  void RestoreIndexList();

  // The company items; loaded from the run's parameters at the export
  // unless set before.
  std::optional<TEldpCompany> Company;
  TEldpSheet Sheet;
  int ErrorCount = 0;
  int ExportedCount = 0;
  // The file was written by the last export.
  bool Written = false;
  std::vector<std::string> ErrorKeys;
  std::string FileName;
  std::string LastError;

 private:
  bool Write(const std::string& path);
  bool WriteDocument(const std::string& path);
  void AddFinding(const std::string& text);
  [[nodiscard]] const TEldpItemPlaces& Places();

  payrolldata::TExtObjectListEvList* list_;
  core::TExtInfotext& protocol_;
  TEldpLayout layout_;
  int index_list_ = -1;
  bool usable_ = false;
  int sequence_ = 0;
  std::unique_ptr<TEldpItemPlaces> places_;
};

}  // namespace pel::filings::eldpxml
