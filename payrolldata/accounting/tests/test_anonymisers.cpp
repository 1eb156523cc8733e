// The record anonymisers of the ELDP sheets, the change notices and the
// premium rebates: every personal text that holds something gets the
// placeholder of the employee's person, blank ones stay blank, the rest of
// the record stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/record_sheets.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "platform/bytes/record.h"
#include "records/layouts/hlzmen.h"
#include "records/layouts/sezslev.h"
#include "records/layouts/eldp.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Builds records byte by byte, lets an anonymiser rewrite them in place and reads the fields back
// at the same offsets. A text is stored as a length byte followed by its characters, so the
// helpers that write and read it must agree on that form and on the code table. The fixture opens
// an anonymising run around each test, and the anonymisers take their replacements from it without
// being handed it. One test covers the change notice and the premium rebate, the other the ELDP
// sheet with its address.
void anonymisersPut(std::uint8_t* r, std::size_t at, const std::string& bytes) {
  r[at] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r + at + 1);
}

std::string anonymisersStored(const std::uint8_t* r, std::size_t at) {
  // The text ends where its length byte says, so bytes left behind it in the field are not
  // compared.
  return std::string(reinterpret_cast<const char*>(r + at + 1), r[at]);
}

std::string anonymisersKam(const std::string& utf8) { return core::FromUtf8(2, utf8); }

// Employee 4711 leads through the first map to person P9, and P9 through the second to the number
// 7001011111. The maps must stand before the run, because members are built in the order of their
// declaration and the run is built from them.
struct Anonymisers : ::testing::Test {
  core::AnonReplacementMaps maps{{{"4711", "P9"}}, {{"P9", "7001011111"}}};
  core::AnonRunScope run{maps};
};

}  // namespace

TEST_F(Anonymisers, ChangeNoticeAndPremiumRebate) {
  // Zeros make each field that is not filled below an empty text of length 0.
  std::vector<std::uint8_t> n(kHlaseniZmenRecordLength, 0);
  platform::ByteView notice(n);
  notice.set(hlzmen::POJ, 111);
  notice.set(hlzmen::ID_ZAM, 4711);
  // A field's width follows from its neighbours: the length byte at 8 and 25 characters end at 33,
  // so the next text starts at 34.
  anonymisersPut(n.data(), 8, anonymisersKam("Dvořák"));
  anonymisersPut(n.data(), 34, "   ");  // blank: stays
  anonymisersPut(n.data(), 51, "8001011234");
  n[62] = 'P';
  anonymisersPut(n.data(), 67, anonymisersKam("Dlouhá 5"));
  anonymisersPut(n.data(), 98, anonymisersKam("Plzeň"));
  anonymisersPut(n.data(), 135, "326 00");
  // Taken before the call, so the loop at the end of this part compares with the input and not
  // with bytes the anonymiser has already changed.
  auto expected = n;
  AnonymizeChangeNoticeRecord(n.data());
  // The surname is looked up by the person P9, the street and the town by the employee number
  // 4711. The last argument matches the width of the field.
  EXPECT_EQ(anonymisersStored(n.data(), 8), core::AnonSurnamePlaceholder("P9", true, 25));
  EXPECT_EQ(anonymisersStored(n.data(), 34), "   ");
  EXPECT_EQ(anonymisersStored(n.data(), 51), "7001011111");
  EXPECT_EQ(anonymisersStored(n.data(), 67), anonymisersKam(core::AnonStreetPlaceholder("4711", 30)));
  EXPECT_EQ(anonymisersStored(n.data(), 98), anonymisersKam(core::AnonTownPlaceholder("4711", 30)));
  EXPECT_EQ(anonymisersStored(n.data(), 135), "301 00");
  // A spot check of the bytes at 0, 1, 4 and 62, which lie in the insurer, the employee number and
  // the change code.
  for (std::size_t i : {0u, 1u, 4u, 62u}) EXPECT_EQ(n[i], expected[i]);

  std::vector<std::uint8_t> r(kSezSlevZamRecordLength, 0);
  platform::ByteView rebate(r);
  rebate.set(sezslev::ID_ZAM, 4711);
  anonymisersPut(r.data(), 4, "8001011234");
  rebate.set(sezslev::VYMZAKLAD, 30000);
  AnonymizePremiumRebateRecord(r.data());
  EXPECT_EQ(anonymisersStored(r.data(), 4), "7001011111");
  EXPECT_EQ(rebate.i32(sezslev::VYMZAKLAD), 30000);
  // Number 5 is not in the maps, so the text becomes ten X instead of staying readable. The record
  // still holds 7001011111 from the first call, so the second call replaces a replacement.
  rebate.set(sezslev::ID_ZAM, 5);  // a person the run does not know
  AnonymizePremiumRebateRecord(r.data());
  EXPECT_EQ(anonymisersStored(r.data(), 4), "XXXXXXXXXX");
}

TEST_F(Anonymisers, EldpSheetAndItsAddress) {
  struct Case {
    const char* state;
    const char* postcode;
    const char* post_office;
    const char* state_after;
  };
  // The state decides the replacement address: CZ gets 602 00 and Brno, while SK and an empty
  // state get 111 50 and Praha. A foreign state turns into CZ, an empty one stays empty.
  for (const Case c : {Case{"CZ", "602 00", "Brno ", "CZ"}, Case{"SK", "111 50", "Praha", "CZ"},
                       Case{"", "111 50", "Praha", ""}}) {
    SCOPED_TRACE(c.state);
    TEvListFileRecord f{};
    platform::ByteView(f).set(eldp::ID_ZAM, 4711);
    anonymisersPut(f.data(), 8, "8001011234");
    anonymisersPut(f.data(), 19, anonymisersKam("Nováková                    "));
    // The length byte says 20 here, so a test for length 0 alone would not recognise this text as
    // blank.
    anonymisersPut(f.data(), 48, anonymisersKam("                    "));
    anonymisersPut(f.data(), 69, "Ing.");
    anonymisersPut(f.data(), 80, anonymisersKam("Cheb"));
    anonymisersPut(f.data(), 131, anonymisersKam("Nádražní"));
    anonymisersPut(f.data(), 182, anonymisersKam("12a"));
    anonymisersPut(f.data(), 193, anonymisersKam("Cheb "));
    anonymisersPut(f.data(), 217, anonymisersKam("Malá"));
    anonymisersPut(f.data(), 243, anonymisersKam("Aš"));
    anonymisersPut(f.data(), 600, "350 02");
    anonymisersPut(f.data(), 618, c.state);
    AnonymizeSheet(f);
    EXPECT_EQ(anonymisersStored(f.data(), 8), "7001011111");
    EXPECT_EQ(anonymisersStored(f.data(), 19), core::AnonSurnamePlaceholder("P9", true, 28));
    EXPECT_EQ(anonymisersStored(f.data(), 48), anonymisersKam("                    "));
    // The title is stored in code table 4, the names and the address in table 2, so the expected
    // text must be converted with the field's own table.
    EXPECT_EQ(anonymisersStored(f.data(), 69), core::FromUtf8(4, core::AnonTitlePlaceholder("P9", 10)));
    EXPECT_EQ(anonymisersStored(f.data(), 80), anonymisersKam(core::AnonTownPlaceholder("4711", 50)));
    EXPECT_EQ(anonymisersStored(f.data(), 131), anonymisersKam(core::AnonStreetPlaceholder("4711", 50)));
    EXPECT_EQ(anonymisersStored(f.data(), 182), core::BuildAnonPlaceholder("", "4711", true, 10));
    EXPECT_EQ(anonymisersStored(f.data(), 217), core::AnonBirthNamePlaceholder("4711", true, 25));
    EXPECT_EQ(anonymisersStored(f.data(), 243), core::AnonBirthPlacePlaceholder("4711", true, 30));
    EXPECT_EQ(anonymisersStored(f.data(), 600), c.postcode);
    EXPECT_EQ(anonymisersStored(f.data(), 193), anonymisersKam(c.post_office));
    EXPECT_EQ(anonymisersStored(f.data(), 618), c.state_after);
  }
}
