#pragma once
// What the settlement editor does with an employee's annual settlement
// record, apart from its window: the values of its controls as texts, how
// they come from the record and go back into it, the limits, the checks that
// refuse a save, the warnings and the refund preview. The window
// (filings/annualtax/forms/RZDForm) only moves these texts to and from its
// controls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/reconciliation/TaxReconciliation.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

// The lines of the editor's choices; a choice stores the first character
// of its line.
inline constexpr const char* kRzdRequestMonthLines[] = {"0...nezadáno", "1...leden", "2...únor"};
inline constexpr const char* kRzdProcessingMonthLines[] = {"0...nezadáno", "1...leden", "2...únor", "3...březen"};
inline constexpr const char* kRzdInvalidityLines[] = {
    "0...není invalidní",
    "1...držitel průkazu ZTP-P(snížení o 1345 Kč měsíčně)",
    "2...invalidita 1. nebo 2. stupně(snížení o 210 Kč měsíčně)",
    "3...invalidita 3. stupně (snížení o 420 Kč měsíčně)",
    "4...ZTP-P a současně invalidita 1. nebo 2. stupně (snížení o 1555 Kč měsíčně)",
    "5...ZTP-P a současně invalidita 3. stupně (snížení o 1765 Kč měsíčně)"};
inline constexpr const char* kRzdChildBenefitLines[] = {"-...nevyživováno",
                                                        "1...první dítě",
                                                        "2...druhé dítě",
                                                        "3...třetí a další děti",
                                                        "1z...první dítě (ZTP/P)",
                                                        "2z...druhé dítě (ZTP/P)",
                                                        "3z...třetí a další děti (ZTP/P)",
                                                        "N...neuplatňuje",
                                                        "X...nenastaveno"};
inline constexpr const char* kRzdSupportLines[] = {"Ano", "Ne"};
inline constexpr int kRzdChildRows = 12;
// The line a child month shows for an empty slot.
inline constexpr int kRzdChildUnsetLine = 8;

struct TRzdChildEntry {
  bool on = false;
  std::string first_name, surname, birth_number1, birth_number2, birth_date;
  std::array<std::string, 12> months;  // chosen lines
};

struct TRzdPersonEntry {
  std::string first_name, surname, birth_number1, birth_number2, birth_date;
  std::array<std::string, 12> months;  // "Ano" / "Ne"
};

// The editor's controls as texts; a choice holds its chosen line ("" for
// no selection).
struct TRzdEntry {
  std::string personal_number, employee_id, first_name, surname, title_before, title_after;
  std::string birth_number1, birth_number2, address, postcode, entry_date, last_exit, note;
  bool settle = false, checked = false;
  std::string request_month, processing_month;
  std::string tax_refund, bonus_refund;
  // Row 0 the current employment, 1-5 the other payers.
  std::array<std::string, 6> income, advances, bonuses;
  std::string gifts, interest, interest_from_2021, execution_rebate;
  // 9547, 9543, 10030, 9544, 9516, 9583.
  std::array<std::string, 6> savings;
  std::array<std::string, 12> invalidity;
  bool spouse_claimed = false, spouse_ztpp = false;
  std::string spouse_months, spouse_ztpp_months, spouse_amount;
  std::string spouse_first_name, spouse_surname, spouse_birth_number1, spouse_birth_number2, spouse_birth_date;
  std::string spouse_child1, spouse_child2;
  std::array<TRzdChildEntry, 12> children;
  std::array<TRzdPersonEntry, 2> persons;
};

inline constexpr std::array<int, 6> kRzdSavingsItems = {9547, 9543, 10030, 9544, 9516, 9583};

// ---- showing and storing -----------------------------------------------------------

// The record as the editor shows it (the spouse's child choices included).
[[nodiscard]] TRzdEntry ShowSettlementEntry(const Type_RZD_obj& record);

struct TRzdStoreFailure {
  int stage = 0;
  std::string value;  // the value refused, or the limit's text
};
// The editor's texts into the record. Stored into a copy first: on a
// failure the record is left as it was.
[[nodiscard]] bool StoreSettlementEntry(const TRzdEntry& entry, Type_RZD_obj& record,
                                        TRzdStoreFailure* failure = nullptr);
// "Chyba při nastavování dat, chybná hodnota : ..." of a failed store.
[[nodiscard]] std::string StoreFailureMessage(const TRzdStoreFailure& failure);

// ---- derived values and limits -------------------------------------------------------

// The sum of a column of number texts (a text that is no number counts 0).
[[nodiscard]] std::string SumText(const std::string* first, std::size_t count);
[[nodiscard]] std::string IncomeTotal(const std::array<std::string, 6>& column);
// What of the contributions to the supplementary pension insurance with the
// state contribution and the supplementary pension savings is deducted (the
// part above the year's threshold), and the deduction of all the savings
// and insurance fields together, before the common cap.
[[nodiscard]] std::string PensionSavingsDeductible(const TRzdEntry& entry);
[[nodiscard]] std::string SavingsTotal(const TRzdEntry& entry);
// The yearly own contributions to those two products that are not deducted.
[[nodiscard]] std::int64_t PensionSavingsThreshold();
// The caption of the deducted part of those contributions, as the editor
// and the printed basis sheet show it.
[[nodiscard]] std::string PensionSavingsAboveCaption();
// The upper limit of a savings or insurance item (kRzdSavingsItems) as
// entered: the common cap, and for the two pension products with a state
// contribution the cap above their threshold; 0 for any other item.
[[nodiscard]] std::int64_t RzdSavingsLimit(int item);
// The upper limit of an item's field: the law's caps for the deductions,
// the spouse rebate by its state; the item's largest value otherwise.
[[nodiscard]] std::int64_t RzdFieldLimit(const TRzdEntry& entry, int item);
// The spouse rebate from its months (nullopt when it is not claimed):
// "0" when fewer months than ZTP/P months.
[[nodiscard]] std::optional<std::string> SpouseRebateAmount(const TRzdEntry& entry);
// False when a claimed spouse rebate meets an employee who is not married.
[[nodiscard]] bool MaritalStatusAgrees(bool rebate_claimed, master::Type_Kmen_obj* employee);
// The status line's warning over the invalidity months (" " when none).
[[nodiscard]] std::string InvalidityWarning(const TRzdEntry& entry);
// " DD.MM.RRRR" of the day before last year's leaving, " " when none.
[[nodiscard]] std::string LastYearExitText(const Type_RZD_obj& record);

// A child row's months: the yearly count of the benefit ("CRC " + sum) and
// whether some month differs from January.
struct TRzdChildSum {
  int sum = 0;
  bool uneven = false;
};
[[nodiscard]] TRzdChildSum ChildYearSum(const TRzdChildEntry& row);
[[nodiscard]] int ChildBenefitLine(const std::string& line);
// Row r (1-12) in the spouse's child choices.
[[nodiscard]] std::string ChildListText(const TRzdEntry& entry, int row);
// The lines of the spouse's child choices (the rows that are on) and the
// choices' texts carried over by row number.
[[nodiscard]] std::vector<std::string> FillSpouseChildLists(TRzdEntry& entry);
// The row a spouse child choice names (0 when none).
[[nodiscard]] int SpouseChildRow(const std::string& choice);

// ---- checks ------------------------------------------------------------------------

enum class TRzdPage : std::uint8_t { Basic, Children, Spouse };
struct TRzdCheck {
  bool ok = true;
  std::string message;
  TRzdPage page = TRzdPage::Basic;
  std::string focus;  // object name of the field to put the focus on
};

[[nodiscard]] bool IsMonthNotBeforeBirth(const std::string& birth_number1, int year, int month);
[[nodiscard]] bool IsMonthWithinChildAgeLimit(const std::string& birth_number1, int year, int month);
[[nodiscard]] TRzdCheck CheckTotalLimit(const std::string& name, const std::string& total, const std::string& field);
[[nodiscard]] TRzdCheck CheckChildren(const TRzdEntry& entry);
// A refused spouse rebate also sets its amount to "0".
[[nodiscard]] TRzdCheck CheckSpouseMonths(TRzdEntry& entry);
// The checks of a save in their order; the first that fails.
[[nodiscard]] TRzdCheck CheckBeforeSave(TRzdEntry& entry);

// ---- refund preview ----------------------------------------------------------------

// The tax and bonus refunds the entry gives, computed over a copy of the
// shown record with the entry stored into it; "-" for both when the
// settlement is not asked for in January or February, not settled, or the
// entry cannot be stored or computed.
void ComputeRefundPreview(const TRzdEntry& entry, const Type_RZD_obj& shown, std::string& tax_refund,
                          std::string& bonus_refund);

}  // namespace pel::payrolldata
