/*
 * Turns the files found in the period's folders and the company parameters into the state of the
 * payment-kind boxes, and picks the sort orders that suit a kinds mask. KindChoiceFactsOfPeriod
 * does the disk and parameter lookups and fills a plain record; KindChoiceBoxes works from that
 * record alone, so it can be run with made-up facts. Its rules run in sequence over one array: a
 * later rule adds to or replaces the caption an earlier one left, and none enables a box again.
 * The sort functions need nothing but the mask.
 */
#include "payments/bank/order_choice.h"

#include <filesystem>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/bank/payment_orders.h"

namespace pel::payments::bank {

namespace {

// With the error_code overload a failed lookup (an unreadable folder, say) gives false instead of
// an exception, so it counts as a missing file.
bool orderChoiceExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

// An empty folder gives an empty path, which orderChoiceExists answers with false. Without this
// the name would be looked up in the root, as "/MZ_HP.DTA".
std::string orderChoiceIn(const std::string& dir, const char* name) {
  if (dir.empty()) return {};
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

constexpr std::uint16_t kDeductionBits = kKindAdvances | kKindAllDeductions | kKindOtherDeductions | kKindPayouts;

}  // namespace

// Sets every field of the record, whose flags default to true. A fact added to the record must be
// set here as well, or it would count as met in every period.
TKindChoiceFacts KindChoiceFactsOfPeriod(std::uint8_t bank_type, std::uint16_t created) {
  TKindChoiceFacts f;
  f.bank_type = bank_type;
  f.created = created;
  const base::TParamSpust_obj& sp = base::StartParams();
  const std::string data = sp.GetPeriodDataDir(0);
  const std::string bank_data = sp.GetBankDataDir();
  // Presence alone is tested here and below; the contents of a file are not looked at.
  f.deduction_file = orderChoiceExists(orderChoiceIn(data, "MZ_SRAZ.DTA"));
  f.advance_file = orderChoiceExists(orderChoiceIn(data, "MZ_SRZA.DTA"));
  f.levy_file = orderChoiceExists(orderChoiceIn(data, "MZ_HP.DTA"));
  params::TParam& company = params::CompanyParams();
  f.p024 = company.IsParamP024Set();
  f.state_out = company.IsStateOut();
  f.funds_installed = orderChoiceExists(sp.GetFundsProgramDir());
  f.funds_file = orderChoiceExists(orderChoiceIn(sp.GetFundsDataDir(), "MZ_FOND.DTA"));
  f.savings_installed = orderChoiceExists(orderChoiceIn(sp.GetBankProgramDir(), "NCS.EXE"));
  f.savings_advances_file = orderChoiceExists(orderChoiceIn(bank_data, "MZ_SPORZ.DTA"));
  f.savings_settlement_file = orderChoiceExists(orderChoiceIn(bank_data, "MZ_SPORB.DTA"));
  f.postal_installed = orderChoiceExists(sp.GetPostalProgramDir());
  f.postal_advances_file = orderChoiceExists(orderChoiceIn(bank_data, "MZ_NPOSZ.DTA"));
  f.postal_settlement_file = orderChoiceExists(orderChoiceIn(bank_data, "MZ_NPOSB.DTA"));
  return f;
}

TKindChoiceBoxes KindChoiceBoxes(const TKindChoiceFacts& f) {
  // The rows must stay in the order of KindChoice, because the rules below reach them by that
  // index.
  TKindChoiceBoxes b{{
      {"chb_Zalohy", "Zálohy - &Z", true, kKindAdvances},
      {"chb_Srazky", "Srážky - &S - společně doplatek na účet i ostatní srážky ", true, kKindAllDeductions},
      {"chb_Fondy", "Fondy - &F", true, kKindFunds},
      {"chb_Odvody", "Odvody - &O", true, kKindLevies},
      {"chb_SporVyuc", "Spořitel (vyúčtování) - &E", true, kKindSavingsSettlement},
      {"chb_NposVyuc", "Rizuri (vyúčtování) - &A", true, 0},
      {"chb_SporZal", "Spořitel (zálohy) - &P", true, kKindSavingsAdvances},
      {"chb_NposZal", "Rizuri (zálohy) - &N", true, 0},
      {"chb_DalsiSrazky", "Srážky - &D - další srážky mimo výplat", true, kKindOtherDeductions},
      {"chb_VyplatySrazky", "Srážky - &V - výplaty, doplatek na účet ", true, kKindPayouts},
  }};
  // Appends, so reasons add up: advances already created whose file is also missing end as "Zálohy
  // - &Z - provedeno - nezpracováno". Without a text the box is closed with its caption unchanged.
  auto off = [&](int i, const char* text = "") {
    b[static_cast<std::size_t>(i)].enabled = false;
    b[static_cast<std::size_t>(i)].caption += text;
  };
  // Replaces the whole caption, so it has to come after the off calls for the same box, or their
  // texts would be appended to it.
  auto set = [&](int i, const char* caption) {
    b[static_cast<std::size_t>(i)].enabled = false;
    b[static_cast<std::size_t>(i)].caption = caption;
  };
  const char* done = " - provedeno";
  const char* not_processed = " - nezpracováno";
  const char* not_installed = " nenainstalováno";

  // 1. What is already created.
  if (f.created & kKindAdvances) off(kChoiceAdvances, done);
  // The combined kind and its two parts exclude each other. With only payouts created, the payouts
  // box reads "provedeno", the combined box closes without a reason and the other deductions stay
  // open.
  if (f.created & kKindAllDeductions) {
    off(kChoiceDeductions, done);
    off(kChoicePayouts);
    off(kChoiceOtherDeductions);
  } else {
    if (f.created & kKindPayouts) {
      off(kChoicePayouts, done);
      off(kChoiceDeductions);
    }
    if (f.created & kKindOtherDeductions) {
      off(kChoiceOtherDeductions, done);
      off(kChoiceDeductions);
    }
  }
  // 2., 3. The deduction files of the period.
  if (!f.deduction_file || !f.p024) {
    off(kChoiceDeductions, not_processed);
    off(kChoicePayouts, not_processed);
    off(kChoiceOtherDeductions, not_processed);
  }
  if (!f.advance_file) off(kChoiceAdvances, not_processed);
  // 4. By the bank type.
  if (f.bank_type == 11) {
    for (int i : {kChoiceLevies, kChoiceFunds, kChoiceSavingsSettlement, kChoicePostalSettlement,
                  kChoiceSavingsAdvances, kChoicePostalAdvances})
      off(i, " - nezpracovává se v NCS");
  } else {
    if (f.created & kKindLevies) off(kChoiceLevies, done);
    if (f.created & kKindFunds) off(kChoiceFunds, done);
    if (f.created & kKindSavingsSettlement) off(kChoiceSavingsSettlement, done);
    if (f.created & kKindSavingsAdvances) off(kChoiceSavingsAdvances, done);
    if (!f.levy_file) off(kChoiceLevies, not_processed);
    // The file is checked only when the program is there, so a box gets one of the two reasons and
    // not both. The savings and postal blocks work the same way.
    if (f.funds_installed) {
      if (!f.funds_file) off(kChoiceFunds, not_processed);
    } else {
      off(kChoiceFunds, not_installed);
    }
    if (f.savings_installed) {
      if (!f.savings_advances_file) off(kChoiceSavingsAdvances, not_processed);
      if (!f.savings_settlement_file) off(kChoiceSavingsSettlement, not_processed);
    } else {
      off(kChoiceSavingsAdvances, not_installed);
      off(kChoiceSavingsSettlement, not_installed);
    }
    if (f.postal_installed) {
      if (!f.postal_advances_file) off(kChoicePostalAdvances, not_processed);
      if (!f.postal_settlement_file) off(kChoicePostalSettlement, not_processed);
    } else {
      off(kChoicePostalAdvances, not_installed);
      off(kChoicePostalSettlement, not_installed);
    }
    // Comes after the file and installation checks because its texts overwrite theirs: funds that
    // are not installed then show only "Fondy nelze - před výpočtem". Bank type 11 does not get
    // here and keeps its NCS captions.
    if (!f.state_out) {
      set(kChoiceLevies, "Odvody nelze - před výpočtem");
      set(kChoiceFunds, "Fondy nelze - před výpočtem");
      set(kChoicePostalSettlement, "Rizuri vyúčtování nelze - před výpočtem");
      set(kChoiceSavingsSettlement, "Spořitel vyúčtování nelze - před výpočtem");
      // Reads the advances box as the earlier steps left it, so those must already have run.
      if (!b[kChoiceAdvances].enabled) {
        set(kChoicePostalAdvances, "Rizuri zálohy nelze - zálohy nevypočítány");
        set(kChoiceSavingsAdvances, "Spořitel zálohy nelze - zálohy nevypočítány");
      }
    }
  }
  // 5. Deductions only after the computation, whatever the bank.
  if (!f.state_out) {
    set(kChoiceDeductions, "Srážky nelze - před výpočtem");
    set(kChoicePayouts, "Doplatek výplaty nelze - před výpočtem");
    set(kChoiceOtherDeductions, "Ostatní srážky nelze - před výpočtem");
  }
  return b;
}

std::array<bool, 10> SortKindsOffered(std::uint16_t kinds) {
  std::array<bool, 10> offered{true, false, false, false, true, false, false, false, true, true};
  // One of these bits is enough: funds alone offer 0, 4, 8 and 9, while funds with advances offer
  // all ten.
  if (kinds & kDeductionBits)
    for (int k : {1, 2, 3, 5, 6, 7}) offered[static_cast<std::size_t>(k)] = true;
  return offered;
}

int PreselectedSortKind(std::uint16_t kinds, int wanted) {
  // The range check guards the array index below. The fallback 0 is offered for any mask, so the
  // result is a valid choice in each case.
  if (wanted < 0 || wanted > 9) return 0;
  return SortKindsOffered(kinds)[static_cast<std::size_t>(wanted)] ? wanted : 0;
}

}  // namespace pel::payments::bank
