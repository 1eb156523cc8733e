// The record anonymisers of the ELDP sheets, the change notices and the
// premium rebates: every personal text that holds something gets the
// placeholder of the employee's person, blank ones stay blank, the rest of
// the record stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/U_EvList.h"
#include "payrolldata/accounting/U_HlaseniZmen.h"
#include "payrolldata/accounting/U_SezSlevZamPVPOJ.h"
#include "platform/bytes/record.h"
#include "records/layouts/hlzmen.h"
#include "records/layouts/sezslev.h"
#include "records/layouts/eldp.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

void put(std::uint8_t* r, std::size_t at, const std::string& bytes) {
  r[at] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r + at + 1);
}

std::string stored(const std::uint8_t* r, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(r + at + 1), r[at]);
}

std::string kam(const std::string& utf8) { return core::FromUtf8(2, utf8); }

struct Anonymisers : ::testing::Test {
  core::AnonReplacementMaps maps{{{"4711", "P9"}}, {{"P9", "7001011111"}}};
  core::AnonRunScope run{maps};
};

}  // namespace

TEST_F(Anonymisers, ChangeNoticeAndPremiumRebate) {
  std::vector<std::uint8_t> n(kHlaseniZmenRecordLength, 0);
  platform::ByteView notice(n);
  notice.set(hlzmen::POJ, 111);
  notice.set(hlzmen::ID_ZAM, 4711);
  put(n.data(), 8, kam("Dvořák"));
  put(n.data(), 34, "   ");  // blank: stays
  put(n.data(), 51, "8001011234");
  n[62] = 'P';
  put(n.data(), 67, kam("Dlouhá 5"));
  put(n.data(), 98, kam("Plzeň"));
  put(n.data(), 135, "326 00");
  auto expected = n;
  AnonymizeChangeNoticeRecord(n.data());
  EXPECT_EQ(stored(n.data(), 8), core::AnonSurnamePlaceholder("P9", true, 25));
  EXPECT_EQ(stored(n.data(), 34), "   ");
  EXPECT_EQ(stored(n.data(), 51), "7001011111");
  EXPECT_EQ(stored(n.data(), 67), kam(core::AnonStreetPlaceholder("4711", 30)));
  EXPECT_EQ(stored(n.data(), 98), kam(core::AnonTownPlaceholder("4711", 30)));
  EXPECT_EQ(stored(n.data(), 135), "301 00");
  for (std::size_t i : {0u, 1u, 4u, 62u}) EXPECT_EQ(n[i], expected[i]);

  std::vector<std::uint8_t> r(kSezSlevZamRecordLength, 0);
  platform::ByteView rebate(r);
  rebate.set(sezslev::ID_ZAM, 4711);
  put(r.data(), 4, "8001011234");
  rebate.set(sezslev::VYMZAKLAD, 30000);
  AnonymizePremiumRebateRecord(r.data());
  EXPECT_EQ(stored(r.data(), 4), "7001011111");
  EXPECT_EQ(rebate.i32(sezslev::VYMZAKLAD), 30000);
  rebate.set(sezslev::ID_ZAM, 5);  // a person the run does not know
  AnonymizePremiumRebateRecord(r.data());
  EXPECT_EQ(stored(r.data(), 4), "XXXXXXXXXX");
}

TEST_F(Anonymisers, EldpSheetAndItsAddress) {
  struct Case {
    const char* state;
    const char* postcode;
    const char* post_office;
    const char* state_after;
  };
  for (const Case c : {Case{"CZ", "602 00", "Brno ", "CZ"}, Case{"SK", "111 50", "Praha", "CZ"},
                       Case{"", "111 50", "Praha", ""}}) {
    SCOPED_TRACE(c.state);
    TEvListFileRecord f{};
    platform::ByteView(f).set(eldp::ID_ZAM, 4711);
    put(f.data(), 8, "8001011234");
    put(f.data(), 19, kam("Nováková                    "));
    put(f.data(), 48, kam("                    "));
    put(f.data(), 69, "Ing.");
    put(f.data(), 80, kam("Cheb"));
    put(f.data(), 131, kam("Nádražní"));
    put(f.data(), 182, kam("12a"));
    put(f.data(), 193, kam("Cheb "));
    put(f.data(), 217, kam("Malá"));
    put(f.data(), 243, kam("Aš"));
    put(f.data(), 600, "350 02");
    put(f.data(), 618, c.state);
    AnonymizeSheet(f);
    EXPECT_EQ(stored(f.data(), 8), "7001011111");
    EXPECT_EQ(stored(f.data(), 19), core::AnonSurnamePlaceholder("P9", true, 28));
    EXPECT_EQ(stored(f.data(), 48), kam("                    "));
    EXPECT_EQ(stored(f.data(), 69), core::FromUtf8(4, core::AnonTitlePlaceholder("P9", 10)));
    EXPECT_EQ(stored(f.data(), 80), kam(core::AnonTownPlaceholder("4711", 50)));
    EXPECT_EQ(stored(f.data(), 131), kam(core::AnonStreetPlaceholder("4711", 50)));
    EXPECT_EQ(stored(f.data(), 182), core::BuildAnonPlaceholder("", "4711", true, 10));
    EXPECT_EQ(stored(f.data(), 217), core::AnonBirthNamePlaceholder("4711", true, 25));
    EXPECT_EQ(stored(f.data(), 243), core::AnonBirthPlacePlaceholder("4711", true, 30));
    EXPECT_EQ(stored(f.data(), 600), c.postcode);
    EXPECT_EQ(stored(f.data(), 193), kam(c.post_office));
    EXPECT_EQ(stored(f.data(), 618), c.state_after);
  }
}
