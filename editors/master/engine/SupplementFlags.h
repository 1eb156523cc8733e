#pragma once
// The two marks of a supplement row of the page "Mzdové údaje" (and the
// contract mark of the two monthly-premium rows), without a window: the
// transfer of the supplement into the personnel history ("Do historie")
// and the contract concluded from 2024 ("Sml. od 2024"), as they are kept
// in the master record and as a click on them is judged.
#include <cstdint>
#include <string>

#include "master/kmen/KmenRecord.h"

namespace pel::editors::master {

inline constexpr int kSupplementFlagRows = 5;
inline constexpr int kMonthlyPremiumFlagRows = 2;

enum class TSupplementFlag : std::uint8_t { ToHistory, ContractFrom2024 };

// The marks of supplement row 1..5 and the contract mark of monthly-premium
// row 1..2 in the record; a row outside them is a range error.
[[nodiscard]] bool SupplementFlagOf(pel::master::FieldBytes m, TSupplementFlag flag, int row);
void SetSupplementFlag(pel::master::FieldBytes m, TSupplementFlag flag, int row, bool set);
[[nodiscard]] bool MonthlyPremiumContractOf(pel::master::FieldBytes m, int row);
void SetMonthlyPremiumContract(pel::master::FieldBytes m, int row, bool set);

// The row a mark belongs to, as the click reads it.
struct TSupplementFlagRow {
  std::int32_t wage_kind = 0;
  int rate_type = 0;
  double rate = 0;
  int processing_category = 0;
  std::string label;  // "Smlouva od 2024 řádek č." and the row, for the contract rule
};

// A click on a mark: a cleared mark only marks the page; a set one stays
// only for a row with wage kind, rate type and rate, a transfer mark not
// for a rate in percent (rate types 11, 13, 14), a contract mark only when
// the contract rule lets the wage kind have it. The refusals are told.
struct TSupplementFlagClick {
  bool keep_set = false;
  bool page_changed = false;
};
[[nodiscard]] TSupplementFlagClick SupplementFlagClicked(TSupplementFlag flag, bool set, const TSupplementFlagRow& row);

}  // namespace pel::editors::master
