#pragma once
// The item lists the master-record editor's combo boxes offer: the fixed
// lists put in once per program run, the lists built from the company's
// tables (wage kinds, deduction kinds, accounting categories), and the
// lists of the child rows. Each entry is code, "..." and description; a
// combo box selects by the leading code. They are the master record's own
// code lists, so they stand with it: the print templates name an item's
// code by them too.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pel::master {

// The fixed list of a combo box, none (empty) for a combo box whose list
// comes from elsewhere. The pension list depends on the processing year:
// "4...starobní důchod se slevou" exists from 2025 on.
[[nodiscard]] std::vector<std::string> FixedItemListOf(std::string_view control, int processing_year);
// The combo boxes with a fixed list, in no particular order.
[[nodiscard]] std::vector<std::string> ControlsWithFixedItemList();

// The eighteen work states of an employee of the master list.
[[nodiscard]] const std::vector<std::string>& WorkStateList();
inline constexpr const char* kArchivedWorkState = "50...zaměstnanec v archívu";
inline constexpr const char* kEnteredWorkState = "30...zavedený zam., není ve stavu";
// The scale list of the public salary tables (tariff table versions 13, 14).
[[nodiscard]] const std::vector<std::string>& SalaryScaleList();
[[nodiscard]] bool SalaryScaleListApplies(int tariff_table_version);

// The invalidity degrees of the tax rebate.
[[nodiscard]] const std::vector<std::string>& InvalidityList();
// "0000", then 2000..2027 (from) and 2000..2052 (to).
[[nodiscard]] const std::vector<std::string>& ChildFromYearList();
[[nodiscard]] const std::vector<std::string>& ChildToYearList();
// The rebate order of a child; with "X...nenastaveno" for months after the
// processed one.
[[nodiscard]] const std::vector<std::string>& RebateOrderList(bool with_not_set);

// "0...nezadáno", the company's names of categories 1 to 5, then the four
// fixed categories 6 to 9.
[[nodiscard]] std::vector<std::string> AccountingCategoryList(const std::function<std::string(int)>& company_name);
// The admissible deduction kinds with their abbreviations, "0...nevyplněno" first.
[[nodiscard]] std::vector<std::string> DeductionKindList(const std::function<std::string(int)>& abbreviation);
[[nodiscard]] bool IsAdmissibleDeductionKind(int kind);
// The wage kinds of the supplements (those the master rules admit, handed
// in), of the period premiums and (variant 64) of the monthly premiums,
// "0...nenaplněno" first.
[[nodiscard]] std::vector<std::string> SupplementKindList(std::span<const int> supplement_kinds,
                                                          const std::function<std::string(int)>& abbreviation);
[[nodiscard]] std::vector<std::string> PeriodPremiumKindList(const std::function<std::string(int)>& abbreviation);
[[nodiscard]] std::vector<std::string> MonthlyPremiumKindList(const std::function<std::string(int)>& abbreviation);

// Adds a combo box's refusal to the texts collected while the record is
// shown (CR LF before each); false when it names a missing binding
// ("Interní chyba"), which makes the showing fail. A value missing from its
// code list is only shown.
bool AppendValueError(const std::string& text, std::string& collected);

}  // namespace pel::master
