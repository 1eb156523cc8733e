#pragma once
// The two repeated child groups of the report record: the dependent
// children of the monthly tax advance and those of the annual tax
// settlement (with a ZTP/P flag and an order per month). The item keys of
// the codes are JmhzItemKeyFromCode (JmhzRecords.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "filings/records/JmhzRecords.h"

namespace pel::filings {

// A child of the annual tax settlement as its record holds it: the texts as
// their Windows-1250 bytes, the birth number's two parts, and per month 1-12
// the stored order character and ZTP/P byte.
struct JmhzSettlementChild {
  std::string first_name, surname;
  std::string birth_number1, birth_number2;
  core::TYPDATUM birth_date{};
  std::array<char, 12> orders{};
  std::array<std::uint8_t, 12> ztpp{};
  bool operator==(const JmhzSettlementChild&) const = default;
};

// "1", "2", "3" and "N" as they are; anything else "N".
[[nodiscard]] char JmhzOrderChar(char c);

// Row i (1-12) of the tax-advance children (items 10435-10440); texts are
// Windows-1250 bytes, each cut to its field. An index outside 1-12 raises
// std::invalid_argument.
void SetJmhzTaxChild(TJMHZHlasRec& record, int i, std::string_view first_name, std::string_view surname,
                     core::TYPDATUM born, std::string_view birth_number, std::string_view ztpp,
                     std::string_view order);

// Row i (1-12) of the settlement children (items 10446-10451) from a child
// of the reconciliation record: the birth number its two parts joined, none
// without the second; ZTP/P "A" for a stored 1; an order "1", "2", "3" or
// "N". An index outside 1-12 raises std::invalid_argument.
void SetJmhzSettlementChild(TJMHZHlasRec& record, int i, const JmhzSettlementChild& child);

// Row i (1-4) of the children of the spouse rebate (items 10539-10542) from
// a child of the reconciliation record; an index outside 1-4 raises
// std::invalid_argument.
void SetJmhzSpouseChild(TJMHZHlasRec& record, int i, const JmhzSettlementChild& child);

}  // namespace pel::filings
