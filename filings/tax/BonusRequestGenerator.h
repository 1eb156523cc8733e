#pragma once
// The monthly tax-bonus request generated from the processed month's wage
// lists: the three amounts of the form, the payer's identification and the
// account or address the missing bonus is sent to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "filings/tax/BonusRequest.h"
#include "filings/tax/TaxStatementGenerator.h"

namespace pel::filings::tax {

// One employee's wage-list rows of the month: list slot 1, rows 102 and 6;
// list slot 2, rows 23, 48, 49, 50 and 46.
struct TBonusWageRows {
  std::int32_t bonus102 = 0, bonus6 = 0;
  std::int32_t advance23 = 0, advance48 = 0, advance49 = 0, advance50 = 0, advance46 = 0;
};

// The first record of the bank-payer table.
struct TBonusBankPayer {
  std::string prefix, account, bank_name;
  int bank_code = 0;
};

struct TBonusRequestInput {
  TTaxStatementCompany company;  // processed_month is P016
  std::string P614, P615, P616;  // the recipient's surname, first name, title
  int year = kTaxStatementYear;  // P015
  int pay_day = 0;               // P031, 10 when 0
  std::vector<TBonusWageRows> employees;
  std::optional<TBonusBankPayer> bank_payer;
};

struct TBonusAmounts {
  std::int32_t total = 0;     // row 1
  std::int32_t advances = 0;  // row 2
  std::int32_t own = 0;       // row 3
};
// Nothing when a 32-bit sum overflows.
[[nodiscard]] std::optional<TBonusAmounts> SumBonusAmounts(const TBonusRequestInput& input);
[[nodiscard]] Type_MesDanBon_obj FillBonusRecord(const TBonusRequestInput& input, const TBonusAmounts& amounts);

// MZ_NMDB.DTA made anew (after asking when the user's edited file exists,
// which goes only once the new file is in place). True when written or when
// the user kept the edits.
[[nodiscard]] bool CreateBonusFile(const TBonusRequestInput& input, const std::string& new_path,
                                   const std::string& edited_path);

}  // namespace pel::filings::tax
