#include "editors/master/engine/SupplementFlags.h"

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "payrolldata/masterrules/supplement_rules.h"
#include "master/kmen/KmenLayout.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

void check_row(int row, int rows, const char* what) {
  if (row < 1 || row > rows) throw core::RangeError(std::string(what) + " " + std::to_string(row));
}

std::uint8_t history_bit(int row) { return static_cast<std::uint8_t>(1u << (row - 1)); }

// Rows 20 and 21 of the monthly premiums.
const pel::master::Field& premium_contract_field(int row) {
  return row == 1 ? static_cast<const pel::master::Field&>(kmen::PP20COD2024) : kmen::PP21COD2024;
}

}  // namespace

bool SupplementFlagOf(pel::master::FieldBytes m, TSupplementFlag flag, int row) {
  check_row(row, kSupplementFlagRows, "Řádek příplatku");
  if (flag == TSupplementFlag::ToHistory) return (m.u8(kmen::PPBITDOMZVH) & history_bit(row)) != 0;
  return m.flag(kmen::PP_SMLOD2024, row);
}

void SetSupplementFlag(pel::master::FieldBytes m, TSupplementFlag flag, int row, bool set) {
  check_row(row, kSupplementFlagRows, "Řádek příplatku");
  if (flag == TSupplementFlag::ToHistory) {
    const std::uint8_t bits = m.u8(kmen::PPBITDOMZVH);
    m.set_u8(kmen::PPBITDOMZVH, static_cast<std::uint8_t>(set ? bits | history_bit(row) : bits & ~history_bit(row)));
    return;
  }
  m.set_u8(kmen::PP_SMLOD2024, set ? 1 : 0, row);
}

bool MonthlyPremiumContractOf(pel::master::FieldBytes m, int row) {
  check_row(row, kMonthlyPremiumFlagRows, "Řádek měsíční prémie");
  return m.flag(premium_contract_field(row));
}

void SetMonthlyPremiumContract(pel::master::FieldBytes m, int row, bool set) {
  check_row(row, kMonthlyPremiumFlagRows, "Řádek měsíční prémie");
  m.set_u8(premium_contract_field(row), set ? 1 : 0);
}

TSupplementFlagClick SupplementFlagClicked(TSupplementFlag flag, bool set, const TSupplementFlagRow& row) {
  if (!set) return {.keep_set = false, .page_changed = true};
  const bool history = flag == TSupplementFlag::ToHistory;
  const std::string attempt = history ? "Snažíte se zaškrtnout přenos příplatků do historie,"
                                      : "Snažíte se zaškrtnout Smlouvu od 2024,";
  if (row.wage_kind == 0 || row.rate_type == 0 || row.rate == 0) {
    core::InformOk("Info", attempt + "\rale některý z údajů {druh,typ sazby,sazba} je nulový\rMěníme zpět");
    return {};
  }
  if (history) {
    // A rate in percent has no amount the history could keep.
    if (row.rate_type == 11 || row.rate_type == 13 || row.rate_type == 14) {
      core::InformOk("Info", attempt + "\rale typ sazby procentem nelze archivovat\rMěníme zpět");
      return {};
    }
    return {.keep_set = true, .page_changed = true};
  }
  core::TRecHlasErr& rec = core::EditorCheckResult();
  rec.Code = 0;
  rec.SubCode = 0;
  if (!payrolldata::CheckContractWageKind(static_cast<std::uint8_t>(row.processing_category), row.wage_kind, true,
                                          row.label, rec)) {
    return {};
  }
  return {.keep_set = true, .page_changed = true};
}

}  // namespace pel::editors::master
