#include "payrolldata/taxstatements/TaxStatementAnonymised.h"

#include <string_view>

#include "core/anonym/anon_placeholders.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpvident.h"

namespace pel::payrolldata {
namespace {

struct MaskedField {
  std::size_t offset;
  std::size_t max;
  std::string_view param;  // the company parameter field whose mask it takes
};

template <class F>
constexpr MaskedField Masked(const F& f) {
  return {F::kOffset, F::kWidth - 1, f.key};
}

// The identification block of both statements' file records.
constexpr MaskedField kIdentification[] = {
    Masked(dpvident::FU_CISLOORIENTACNI),
    Masked(dpvident::FU_JMENO),
    Masked(dpvident::FU_NAZEVOBCEMESTSKECASTI),
    Masked(dpvident::FU_OPRAVOSJMENO),
    Masked(dpvident::FU_OPRAVOSVZTAH),
    Masked(dpvident::FU_OPRAVOSPRIJMENI),
    Masked(dpvident::FU_PRIJMENI),
    Masked(dpvident::FU_PSC),
    Masked(dpvident::FU_SESTOSEMAIL),
    Masked(dpvident::FU_SESTOSJMENO),
    Masked(dpvident::FU_SESTOSPRIJMENI),
    Masked(dpvident::FU_SESTOSTELEFON),
    Masked(dpvident::FU_SESTOSTITUL),
    Masked(dpvident::FU_TITUL),
    Masked(dpvident::FU_ULICE),
    Masked(dpvident::FU_ZASTEVCISDANPOR),
    Masked(dpvident::FU_ZASTICPRAVNICKE),
    Masked(dpvident::FU_ZASTJMENO),
    Masked(dpvident::FU_ZASTNAZEVPRAVNICKE),
    Masked(dpvident::FU_ZASTPRIJMENI),
    Masked(dpvident::FU_NAZEVPRAVNICKE),
};

void anonymise_identification(std::span<std::uint8_t> record) {
  for (const MaskedField& f : kIdentification)
    if (core::AnonFieldFilled(record, f.offset, f.max))
      core::AnonPutField(record, f.offset, f.max, core::AnonTaxFilingMask(f.param));
  platform::ByteView fields{record};
  if (fields.i32(dpvident::FU_CISLOPOPISNE) != 0)
    fields.set(dpvident::FU_CISLOPOPISNE, core::AnonTaxpayerHouseNumberMask());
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
  for (const auto& f : fields) core::AnonPutField(row, f.offset, f.max, f.text);
}

}  // namespace pel::payrolldata
