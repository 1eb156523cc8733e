/*
 * Overwrites the personal data of a raw tax statement record in place. Both statement kinds run
 * through one table, which takes the mask of the matching company parameter and passes over empty
 * fields. The annex 2 row gets fixed sample texts instead, whether its fields were filled or not.
 */
#include "payrolldata/taxstatements/U_TaxStatementAnonym.h"

#include <string_view>

#include "core/anonym/anon_placeholders.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {
namespace {

// A text is a length byte at offset plus up to max bytes, so {24, 20} covers bytes 24 to 44 and
// the next field can start at 45.
struct MaskedField {
  std::size_t offset;
  std::size_t max;
  std::string_view param;  // the company parameter field whose mask it takes
};

// The identification block, bytes 0..1042 of both statements' file records.
constexpr MaskedField kIdentification[] = {
    {4, 4, "FU_CISLOORIENTACNI"},    {24, 20, "FU_JMENO"},           {45, 48, "FU_NAZEVOBCEMESTSKECASTI"},
    {94, 20, "FU_OPRAVOSJMENO"},     {115, 40, "FU_OPRAVOSVZTAH"},   {156, 36, "FU_OPRAVOSPRIJMENI"},
    {193, 36, "FU_PRIJMENI"},        {230, 10, "FU_PSC"},            {241, 254, "FU_SESTOSEMAIL"},
    {497, 20, "FU_SESTOSJMENO"},     {518, 36, "FU_SESTOSPRIJMENI"}, {555, 14, "FU_SESTOSTELEFON"},
    {570, 10, "FU_SESTOSTITUL"},     {581, 10, "FU_TITUL"},          {593, 38, "FU_ULICE"},
    {636, 36, "FU_ZASTEVCISDANPOR"}, {673, 10, "FU_ZASTICPRAVNICKE"}, {684, 20, "FU_ZASTJMENO"},
    {708, 36, "FU_ZASTNAZEVPRAVNICKE"}, {745, 36, "FU_ZASTPRIJMENI"}, {783, 254, "FU_NAZEVPRAVNICKE"},
};
// A 32-bit number in bytes 9 to 12, not a text, so it can't be a row of the table; the tax ID
// follows at 13.
constexpr std::size_t kHouseNumber = 9;

void anonymise_identification(std::span<std::uint8_t> record) {
  for (const MaskedField& f : kIdentification)
    if (core::AnonFieldFilled(record, f.offset, f.max))
      core::AnonPutField(record, f.offset, f.max, core::AnonTaxFilingMask(f.param));
  // Zero stands for no house number and must stay zero.
  if (platform::le::get_i32(record.data() + kHouseNumber) != 0)
    platform::le::put_i32(record.data() + kHouseNumber, core::AnonTaxpayerHouseNumberMask());
}

}  // namespace

void AnonymiseTaxStatementRecord(std::span<std::uint8_t, kTaxStatementFileRecordLength> record) {
  anonymise_identification(record);
}

void AnonymizeWithholdingSettlementRecord(std::span<std::uint8_t, kTaxStatementFileRecordLength> record) {
  anonymise_identification(record);
}

void AnonymiseTaxStatementAnnex2Row(std::span<std::uint8_t, kTaxStatementAnnexRowLength> row) {
  const struct {
    std::size_t offset, max;
    std::string_view text;
  } fields[] = {{0, 2, "US"},          {3, 36, "Surname"},   {40, 20, "Name"},   {65, 48, "San Francisco"},
                {114, 38, "Main Street"}, {153, 10, "XXXX/XX"}, {164, 10, "94016"}, {175, 20, "12345"},
                {197, 16, "US 123"},   {215, 2, "US"}};
  // Bytes between the listed fields, such as the date of birth at 61, keep their values.
  for (const auto& f : fields) core::AnonPutField(row, f.offset, f.max, f.text);
}

}  // namespace pel::payrolldata
