#pragma once
// The selection a deduction list loads through: by bank, by deduction kind
// or kind group, by creditor code ranges, with or without the creditors
// that are funds, linked to the employees of a master list; and the
// thirteen sort orders of the deduction list.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/recordlist/TExtObjectList.h"

namespace pel::master {
class TExtObjectListKmen;
class TKmenLookup;
}

namespace pel::payrolldata {

class TExtObjectListSpolFond;
class Type_Srazky_obj;

// Creditor code ranges of the selection flags.
namespace deduction_codes {
inline constexpr std::uint8_t kBelow10000 = 0x01;
inline constexpr std::uint8_t k10000To19999 = 0x02;
inline constexpr std::uint8_t k20000 = 0x04;
inline constexpr std::uint8_t kFrom30000 = 0x08;
inline constexpr std::uint8_t kAll = 0x10;
inline constexpr std::uint8_t kNotFunds = 0x20;
inline constexpr std::uint8_t kFunds = 0x40;
inline constexpr std::uint8_t k21000 = 0x80;
}  // namespace deduction_codes

struct TDeductionSelection {
  // 1: deductions find their employee by personal number, else by employee
  // ID; also the mode of the fund checks.
  std::uint8_t link_mode = 0;
  // 0 every kind; the groups 222, 223, 224, 228, 229; else that kind.
  std::uint8_t kind_filter = 0;
  // 255 every bank; else the bank output code.
  std::uint8_t bank_filter = 255;
  std::uint8_t flags = deduction_codes::kAll;
  master::TExtObjectListKmen* master_list = nullptr;  // none: no employee link
  // The index list of the look-up; 0 or more also rejects a deduction
  // without an employee. -1: the master list itself.
  std::int32_t index_list = -1;
  core::TItemFilter extra_filter{};
  // Each accepted deduction is also added to its employee's own list.
  bool attach = false;
  // The employees of master_list's index list by key; the list's loads
  // build it once when it is missing, so that linking the deductions does
  // not search the list once per deduction.
  std::shared_ptr<const master::TKmenLookup> lookup{};
};

// Whether the code lies in a range the flags select.
[[nodiscard]] bool DeductionCodeInSelection(std::uint16_t code, std::uint8_t flags);
// Kinds 15, 24 and 74 go to a fund when the fund list has the creditor's
// code; mode 1 knows no funds; any other mode is a wrong call ("Interní
// chyba") and answers false.
[[nodiscard]] bool CreditorBelongsToFunds(std::uint8_t mode, std::uint8_t kind, std::uint16_t code,
                                          const TExtObjectListSpolFond* funds);
[[nodiscard]] bool CreditorNotInFunds(std::uint8_t mode, std::uint8_t kind, std::uint16_t code,
                                      const TExtObjectListSpolFond* funds);
// The load filter: true when the selection takes the deduction, which is
// then linked to its employee (none without a master list or employee).
[[nodiscard]] bool DeductionSelectionFilter(const TDeductionSelection& selection, Type_Srazky_obj& deduction);
// Sort numbers 1-13 (index 0 unused).
[[nodiscard]] std::vector<core::TItemCompare> DeductionSortFunctions();

}  // namespace pel::payrolldata
