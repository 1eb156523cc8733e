#pragma once
// The two repeated child groups of the report record: the dependent
// children of the monthly tax advance and those of the annual tax
// settlement (with a ZTP/P flag and an order per month). The item keys of
// the codes are JmhzItemKeyFromCode (JmhzRecords.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "filings/records/JmhzRecords.h"

namespace pel::filings {

// The size of a child entry of the annual tax reconciliation record.
inline constexpr std::size_t kRzdChildEntrySize = 127;

// "1", "2", "3" and "N" as they are; anything else "N".
[[nodiscard]] char JmhzOrderChar(char c);

// Row i (1-12) of the tax-advance children (items 10435-10440); texts are
// Windows-1250 bytes, each cut to its field. An index outside 1-12 raises
// std::invalid_argument.
void SetJmhzTaxChild(TJMHZHlasRec& record, int i, std::string_view first_name, std::string_view surname,
                     core::TYPDATUM born, std::string_view birth_number, std::string_view ztpp,
                     std::string_view order);

// Row i (1-12) of the settlement children (items 10446-10451) from a child
// entry of the reconciliation record. An index outside 1-12, or an entry
// shorter than 127 bytes, raises std::invalid_argument.
void SetJmhzSettlementChild(TJMHZHlasRec& record, int i, std::span<const std::uint8_t> entry);

// Row i (1-4) of the children of the spouse rebate (items 10539-10542) from
// a child entry of the reconciliation record; the same failures.
void SetJmhzSpouseChild(TJMHZHlasRec& record, int i, std::span<const std::uint8_t> entry);

}  // namespace pel::filings
