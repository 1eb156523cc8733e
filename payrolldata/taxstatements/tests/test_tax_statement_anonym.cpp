// The anonymised copy of the annual tax statements: the payer's and the
// filing persons' texts taxStatementAnonymGet the masks of the company parameters in both
// statements, empty fields and amounts stay, and a foreign resident of
// annex 2 becomes the fixed sample person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "payrolldata/taxstatements/TaxStatementAnonymised.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpvident.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using TaxStatementAnonymBytes = std::vector<std::uint8_t>;

void taxStatementAnonymPut(TaxStatementAnonymBytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
std::string taxStatementAnonymGet(const TaxStatementAnonymBytes& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r.data() + offset + 1), r[offset]);
}

// Amounts the anonymisers must leave alone, at places the statements' own
// layouts give them, above this unit (the filings'): the first cell of the
// settlement's month table, and the income of an annex 2 row, which the
// annex's own table places.
constexpr platform::Field<platform::LeCodec<std::int32_t>, 2497, 4> kFirstMonthCell{"month cell 1, 1"};
constexpr platform::Field<platform::LeCodec<std::int32_t>, 218, 4> kAnnex2Income{"income"};

TEST(TaxStatementAnonymTest, FilingPersonsGetTheParameterMasks) {
  const struct {
    std::size_t offset;
    const char* before;
    std::string after;
  } fields[] = {
      {24, "Jana", "xxxxx"},
      {193, "Dvořáková", std::string(10, 'x')},
      {230, "602 00", "xxx xx"},
      {241, "jana.dvorakova@firma.cz", "xxxxx@xxxxxxxxxx.cz"},
      {555, "+420 777 111", "xxx xxx xxx"},
      {593, "Horní", "xxxxx"},
      {45, "Brno-střed", "xxxxxxxxxx xxxxx"},
      {115, "jednatelka společnosti", std::string(9, 'x')},
      {636, "12345678", std::string(8, 'x')},
      {783, "Dvořáková a syn s.r.o.", std::string(10, 'x')},
  };
  void (*const kinds[])(std::span<std::uint8_t, kTaxStatementFileRecordLength>) = {
      AnonymiseTaxStatementRecord, AnonymizeWithholdingSettlementRecord};
  for (const auto anonymise : kinds) {
    TaxStatementAnonymBytes r(kTaxStatementFileRecordLength, 0);
    for (const auto& f : fields) taxStatementAnonymPut(r, f.offset, f.before);
    taxStatementAnonymPut(r, 13, "12345678");            // the tax ID stays
    platform::ByteView(std::span<std::uint8_t>(r).first(dpvident::kSize)).set(dpvident::FU_CISLOPOPISNE, 17);
    platform::ByteView(std::span<std::uint8_t>(r)).set(kFirstMonthCell, 48000);
    const TaxStatementAnonymBytes before = r;
    anonymise(std::span<std::uint8_t, kTaxStatementFileRecordLength>(r.data(), r.size()));
    for (const auto& f : fields) {
      SCOPED_TRACE(f.offset);
      EXPECT_EQ(taxStatementAnonymGet(r, f.offset), f.after);
    }
    EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(r).first(dpvident::kSize)).i32(dpvident::FU_CISLOPOPISNE),
              99999);
    EXPECT_EQ(taxStatementAnonymGet(r, 13), "12345678");
    EXPECT_EQ(r[684], 0);  // no representative: stays empty
    EXPECT_EQ(std::string(r.begin() + 1043, r.end()), std::string(before.begin() + 1043, before.end()));
    // Nothing of the longer old texts is left behind the masks.
    EXPECT_EQ(std::string(r.begin() + 241 + 1 + 19, r.begin() + 241 + 1 + 254), std::string(254 - 19, '\0'));
  }
  TaxStatementAnonymBytes empty(kTaxStatementFileRecordLength, 0);
  const TaxStatementAnonymBytes none = empty;
  AnonymiseTaxStatementRecord(std::span<std::uint8_t, kTaxStatementFileRecordLength>(empty.data(), empty.size()));
  EXPECT_EQ(empty, none);  // no house number: stays 0
}

TEST(TaxStatementAnonymTest, ForeignResidentBecomesTheSamplePerson) {
  TaxStatementAnonymBytes r(kTaxStatementAnnexRowLength, 0);
  taxStatementAnonymPut(r, 0, "DE");
  taxStatementAnonymPut(r, 3, "Müller-Lüdenscheidt");
  taxStatementAnonymPut(r, 40, "Johann");
  taxStatementAnonymPut(r, 175, "DE123456789012");
  taxStatementAnonymPut(r, 197, "C01X00T47");
  r[61] = 3;                                      // date of birth
  platform::ByteView(std::span<std::uint8_t>(r)).set(kAnnex2Income, 123456);
  AnonymiseTaxStatementAnnex2Row(std::span<std::uint8_t, kTaxStatementAnnexRowLength>(r.data(), r.size()));
  EXPECT_EQ(taxStatementAnonymGet(r, 0), "US");
  EXPECT_EQ(taxStatementAnonymGet(r, 3), "Surname");
  EXPECT_EQ(taxStatementAnonymGet(r, 40), "Name");
  EXPECT_EQ(taxStatementAnonymGet(r, 65), "San Francisco");
  EXPECT_EQ(taxStatementAnonymGet(r, 114), "Main Street");
  EXPECT_EQ(taxStatementAnonymGet(r, 153), "XXXX/XX");
  EXPECT_EQ(taxStatementAnonymGet(r, 164), "94016");
  EXPECT_EQ(taxStatementAnonymGet(r, 175), "12345");
  EXPECT_EQ(taxStatementAnonymGet(r, 197), "US 123");
  EXPECT_EQ(taxStatementAnonymGet(r, 215), "US");
  EXPECT_EQ(r[61], 3);
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(r)).i32(kAnnex2Income), 123456);
  EXPECT_EQ(std::string(r.begin() + 3 + 1 + 7, r.begin() + 40), std::string(36 - 7, '\0'));
}

}  // namespace
