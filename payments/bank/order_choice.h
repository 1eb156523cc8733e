#pragma once
// What the two questions before an order creation offer: which payment
// kinds may still be taken (and why a kind may not: already created, not
// processed, not installed, before the computation, not in NCS) and which
// sort orders fit the chosen kinds. Window-free, so that every case can be
// checked without a dialog.

#include <array>
#include <cstdint>
#include <string>

namespace pel::payments::bank {

// The ten choices in their order; index = the kinds bit number (5 and 7,
// the postal ones, add no bit).
inline constexpr int kKindChoiceCount = 10;
enum KindChoice : int {
  kChoiceAdvances = 0,
  kChoiceDeductions = 1,
  kChoiceFunds = 2,
  kChoiceLevies = 3,
  kChoiceSavingsSettlement = 4,
  kChoicePostalSettlement = 5,
  kChoiceSavingsAdvances = 6,
  kChoicePostalAdvances = 7,
  kChoiceOtherDeductions = 8,
  kChoicePayouts = 9,
};

// What the period holds that decides the choices.
struct TKindChoiceFacts {
  std::uint8_t bank_type = 0;
  std::uint16_t created = 0;          // kinds of the order sets already made
  bool deduction_file = true;         // MZ_SRAZ.DTA of the period
  bool p024 = true;                   // company parameter P024
  bool advance_file = true;           // MZ_SRZA.DTA of the period
  bool levy_file = true;              // MZ_HP.DTA of the period
  bool funds_installed = true;        // the funds program folder
  bool funds_file = true;             // MZ_FOND.DTA of the funds data folder
  bool savings_installed = true;      // NCS.EXE of the bank program folder
  bool savings_advances_file = true;  // MZ_SPORZ.DTA
  bool savings_settlement_file = true;  // MZ_SPORB.DTA
  bool postal_installed = true;       // the postal program folder
  bool postal_advances_file = true;   // MZ_NPOSZ.DTA
  bool postal_settlement_file = true; // MZ_NPOSB.DTA
  bool state_out = true;              // the company parameters after the computation
};

struct TKindChoiceBox {
  const char* name = "";   // the control's name
  std::string caption;     // shown (UTF-8)
  bool enabled = true;
  std::uint16_t bit = 0;   // the kinds bit it adds (0 for the postal ones)
};

using TKindChoiceBoxes = std::array<TKindChoiceBox, kKindChoiceCount>;

// The facts of the current period (start and company parameters).
[[nodiscard]] TKindChoiceFacts KindChoiceFactsOfPeriod(std::uint8_t bank_type, std::uint16_t created);
// The boxes with their captions and enabled states.
[[nodiscard]] TKindChoiceBoxes KindChoiceBoxes(const TKindChoiceFacts& facts);

// The sort kinds 0..9 offered for the kinds: 0, 4, 8 and 9 always; the
// employee-based ones (1, 2, 3, 5, 6, 7) only with advances or deductions.
[[nodiscard]] std::array<bool, 10> SortKindsOffered(std::uint16_t kinds);
// The preselected sort kind where offered, else 0.
[[nodiscard]] int PreselectedSortKind(std::uint16_t kinds, int wanted);

}  // namespace pel::payments::bank
