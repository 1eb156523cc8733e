#pragma once
// The anonymised copy of the annual tax statements: the statement of tax
// withheld from dependent activity (RZ26NDPV/RZ26EDPV.DTA) and its annex 2 of
// foreign residents (RZ26NDPP2/RZ26EDPP2.DTA), and the settlement of
// withholding tax (RZ26NDSPV/RZ26EDSPV.DTA). The two statements keep the
// payer's identification block at the same bytes of their 4999-byte file
// record; the persons of the tax-office filing get the masks the company
// parameters get. Everything works on the raw file record, in place.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pel::payrolldata {

inline constexpr std::size_t kTaxStatementFileRecordLength = 4999;
inline constexpr std::size_t kTaxStatementAnnexRowLength = 499;

void AnonymiseTaxStatementRecord(std::span<std::uint8_t, kTaxStatementFileRecordLength> record);
void AnonymizeWithholdingSettlementRecord(std::span<std::uint8_t, kTaxStatementFileRecordLength> record);
// A foreign resident of annex 2 becomes a fixed sample person.
void AnonymiseTaxStatementAnnex2Row(std::span<std::uint8_t, kTaxStatementAnnexRowLength> row);

}  // namespace pel::payrolldata
