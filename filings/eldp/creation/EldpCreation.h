#pragma once
// The pension insurance record sheets (ELDP) of the processing year built
// from the employee master file: the identity block from the master record
// and up to three period rows from the year's pension accumulations, all
// sheets written into LZ_ELDP.DTA at once. The same rules, run on the
// month's wage-sheet values for one employee, give the monthly employer
// report its pension periods through the row table (EldpMonthPeriods.h).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class Type_EvList_obj;
}

namespace pel::filings::eldpcreation {

// ---- texts -----------------------------------------------------------------------------

// Trims spaces at both ends; with `each_word` every word (separated by single
// spaces) gets an upper-case first letter and the rest in lower case.
[[nodiscard]] std::string NameCase(std::string_view text, bool each_word);
// " 1. 1.", "31.12.": day and month right-aligned in two places.
[[nodiscard]] std::string FormatDayMonth(core::TYPDATUM date);

// ---- the row table the monthly employer report reads ----------------------------------

inline constexpr const char* kEmptyRowCode = "###";

struct EldpTableRow {
  std::string code = kEmptyRowCode;     // value 0
  core::TYPDATUM from{}, to{};          // values 1 and 2
  std::array<std::int32_t, 25> value{};  // values 3 to 24 (0 to 2 unused here)
  friend bool operator==(const EldpTableRow&, const EldpTableRow&) = default;
};
using TEldpRowTable = std::array<EldpTableRow, 3>;
extern TEldpRowTable EldpRowTable;
void ResetEldpRowTable();

// ---- the selections --------------------------------------------------------------------

[[nodiscard]] bool SelectLeftFlaggedEmployee(master::Type_Kmen_obj& e);  // mode 1
[[nodiscard]] bool SelectActiveEmployee(master::Type_Kmen_obj& e);       // mode 2
[[nodiscard]] bool SelectUncancelledEmployee(master::Type_Kmen_obj& e);  // mode 3
[[nodiscard]] bool SelectLeftEmployee(master::Type_Kmen_obj& e);         // mode 4
[[nodiscard]] bool SelectInsuredEmployee(master::Type_Kmen_obj& e);      // mode 5
// The selection of modes 1 to 5; mode 6 takes everybody.
[[nodiscard]] bool SelectedForMode(int mode, master::Type_Kmen_obj& e);

// ---- one sheet -------------------------------------------------------------------------

struct EldpPeriod {
  int year = 0, month = 0;
  bool state_out = false;
};

struct EldpSheetContext {
  EldpPeriod period;
  core::TYPDATUM today{};
  int mode = 1;
  // The one-letter activity type of an employee ("1" when unset).
  std::function<char(master::Type_Kmen_obj&)> activity;
  // The post-office name of a postal code; unset when no table is there.
  std::function<std::string(std::string_view)> post_office;
};

// The year's values the rows are made of; the month's in mode 8.
struct EldpAccumulations {
  std::int32_t base = 0;              // MZDPRODUCHOD
  std::int32_t insured_days = 0;      // KDNYPOJISTENI
  std::int32_t excluded_days = 0;     // KDNYVYLOUCDOBY
  std::int32_t excluded_more = 0;     // KDNYVYLOUCDOBYMD
  std::int32_t after_leaving = 0;     // MZDPOSKONCENIPP (may be negative)
  std::int32_t days_after_entitlement = 0;  // KDNYPOJPONAROKU
  std::int32_t sick_after_entitlement = 0;  // KDNYNEMPONAROKU
  std::int32_t unpaid_after_entitlement = 0;  // KDNYNEPLPONAROKU
};
[[nodiscard]] EldpAccumulations YearAccumulationsOf(master::Type_Kmen_obj& e);

void FillSheetIdentity(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, payrolldata::Type_EvList_obj& first);

// Builds the employee's sheet into the pair of records (zeroed first).
// False when the employee gets no sheet. The data remark of the start date
// goes to `remarks` (shown under "Chybné údaje" by the run).
bool BuildYearSheet(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, payrolldata::Type_EvList_obj& first,
                    payrolldata::Type_EvList_obj& second, std::vector<std::string>* remarks = nullptr);

// What the monthly builder adds when a row is written (row number 1-3).
struct EldpRowHooks {
  std::function<void(int)> regular_row, entitlement_row, income_row;
};
// The period rules of BuildYearSheet over the given values.
bool BuildSheetRows(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpAccumulations& a,
                    const EldpRowHooks& hooks, payrolldata::Type_EvList_obj& first,
                    payrolldata::Type_EvList_obj& second, std::vector<std::string>* remarks);

// ---- the run ---------------------------------------------------------------------------

struct EldpCreationInputs {
  std::string generated_path, edited_path;  // LZ_ELDP.DTA, LZ_ELDPA.DTA
  EldpSheetContext context;
  std::vector<master::Type_Kmen_obj*> employees;  // the master list, in list order
  // Run once the question about an edited file is settled: reads the
  // parameters and loads the employees; false stops the run.
  std::function<bool(EldpCreationInputs&)> prepare;
};

struct EldpCreationResult {
  int sheets = 0;
  bool kept_edited = false;
};

// Modes 1 to 6 over the inputs. The sheets are assembled in memory and
// replace the file at once: a run that fails leaves both files as they were.
bool CreateEldpSheets(int mode, EldpCreationInputs& inputs, EldpCreationResult& result);

// Modes 1 to 6 of the entry (EldpMonthPeriods.h): the year's sheets of the
// current period over the master list; another mode is refused with its
// message.
bool CreateYearEldpData(int mode);
// The activity type's letter of an employee in the master list ('1' when
// it has none, or without a list).
[[nodiscard]] char ActivityLetterOf(master::TExtObjectListKmen* list, master::Type_Kmen_obj& e);

}  // namespace pel::filings::eldpcreation
