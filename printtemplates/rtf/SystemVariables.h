#pragma once
// Numbered system variables of the processing year (calendar and statutory
// values) that reports and user tables show beside employees' items, and
// the names under which coded master items offer their text form ("TXT_")
// and abbreviation ("ZKR_").

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tableview/engine/ItemTextNames.h"

namespace pel::records {
class Type_RocKal_obj;
}

namespace pel::printtemplates::rtf {

class SystemVariables {
 public:
  // The calendar of a year; by default the period's calendar file
  // (generated and saved when missing).
  using CalendarSource = std::function<std::unique_ptr<records::Type_RocKal_obj>(int year)>;

  SystemVariables(int processing_year, int processing_month, CalendarSource calendar = {});
  ~SystemVariables();
  SystemVariables(const SystemVariables&) = delete;
  SystemVariables& operator=(const SystemVariables&) = delete;

  // The value of a variable named by the number after its third character
  // (1 .. 46) for a month (outside 1 .. 12 the processing month, where 0
  // and 13 count as January), as a decimal number; empty for 46, "0" for a
  // number outside the table. The calendar is made on the first request
  // that needs it and kept.
  [[nodiscard]] std::string SystemVariableValue(std::string_view variable, int month);

 private:
  const records::Type_RocKal_obj& Calendar();

  int year_;
  int month_;
  CalendarSource source_;
  std::unique_ptr<records::Type_RocKal_obj> calendar_;
};

// TextItemName and AbbrevItemName, the names of the text forms and
// abbreviations, are tableview/engine/ItemTextNames.h (included above).

// What the employee table view of a report holds for the text forms: the
// fixed code tables of items and the code lists of the company (each
// loaded on first use and kept as long as the view).
class ItemTextSource {
 public:
  virtual ~ItemTextSource() = default;
  // Entries "code...text" of an item's fixed table ("56c", "10e", "4c",
  // "2e", "2d", "6e", "3f").
  [[nodiscard]] virtual std::vector<std::string> FixedTable(std::string_view item_code) = 0;
  [[nodiscard]] virtual std::string WorkStateName(int number) = 0;
  [[nodiscard]] virtual std::string JobPositionText(std::string_view code) = 0;
  [[nodiscard]] virtual std::string JobPositionAbbrev(std::string_view code) = 0;
  // Personnel code list 1, 2 or 4.
  [[nodiscard]] virtual std::string PersonnelCodeText(int list, std::string_view code) = 0;
  [[nodiscard]] virtual std::string DepartmentName(int number) = 0;
  [[nodiscard]] virtual std::string GroupName(int number) = 0;
  [[nodiscard]] virtual std::string WageItemName(int number) = 0;
  [[nodiscard]] virtual std::string WageItemAbbrev(int number) = 0;
  [[nodiscard]] virtual std::string DeductionText(int number) = 0;
  [[nodiscard]] virtual std::string DeductionAbbrev(int number) = 0;
};

// The text after "..." of the entry whose code equals the trimmed value
// (compared as numbers when the value is one, as texts otherwise); empty
// when no entry has it.
[[nodiscard]] std::string CodeTableText(std::string_view value, const std::vector<std::string>& table);

// The text form of an item's raw value; name is the "TXT_" name.
[[nodiscard]] std::string TextItemValue(std::string_view name, std::string_view raw_value, ItemTextSource& view);
// The abbreviation of an item's raw value; name is the "ZKR_" name.
[[nodiscard]] std::string AbbrevItemValue(std::string_view name, std::string_view raw_value, ItemTextSource& view);

}  // namespace pel::printtemplates::rtf
