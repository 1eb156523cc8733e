// The anonymised copy of the stored sick-leave notices in both layouts: the
// person, the doctor's part and the addresses of stay by record kind (deleted
// and replaced records by the kind they had), fields left blank stay blank,
// and the bytes of an attachment are not overwritten with notice texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/sicknotices/SickNoticesAnonymised.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using DpnAnonymBytes = std::vector<std::uint8_t>;

std::string dpnAnonymWin(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }
// Writes a length byte and then the text. The text must be at most 255 bytes and fit its field,
// since nothing is cut here; bytes after it keep what they held.
void dpnAnonymPut(DpnAnonymBytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
// Converts before scrambling so that the length byte counts Windows-1250 characters: "Dvořáková"
// takes 9 bytes there but 12 in UTF-8.
void put_scrambled(DpnAnonymBytes& r, std::size_t offset, const std::string& utf8) {
  dpnAnonymPut(r, offset, core::ScrambleStoredText(dpnAnonymWin(utf8)));
}
// Leaves out the unscrambling, for country codes, which are stored plain, and for checking that a
// field's stored bytes did not change.
std::string dpnAnonymRaw(const DpnAnonymBytes& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r.data() + offset + 1), r[offset]);
}
// The text as the notice readers see it, in UTF-8.
std::string dpnAnonymRead(const DpnAnonymBytes& r, std::size_t offset) {
  return core::ToUtf8(core::CodeTable::Windows1250, core::UnscrambleStoredText(dpnAnonymRaw(r, offset)));
}

// Each offset is that of a field's length byte. They are written out rather than taken from the
// anonymiser's tables, so a slip in its arithmetic shows up: an older stay at 1373 has its
// postcode at 1373 + 271 = 1644, and a length byte plus 5 characters put the country at 1650.
struct Layout {
  const char* name;
  std::size_t length, benefit;
  std::size_t first, surname, birth, vs, activity;
  std::size_t provider, doctor, town, postcode, country;
  std::size_t stay_street, stay_house, stay_supplement, stay_postcode, stay_country, stay2_street;
  // One signature for two functions whose spans differ in fixed length, so that a single loop can
  // run both layouts.
  void (*anonymise)(DpnAnonymBytes&);
};
const Layout kOlder{"MZ_DPN", 3307, 2613, 68, 169, 274, 285, 296, 381, 537, 757, 858, 864,
                    1373, 1474, 1593, 1644, 1650, 1711,
                    [](DpnAnonymBytes& r) { dpn::AnonymiseStoredNotice(std::span<std::uint8_t, 3307>(r.data(), 3307)); }};
const Layout k2025{"MZ_DPN25", 4001, 3344, 1088, 1189, 1294, 180, 191, 300, 456, 676, 777, 789,
                   1305, 1406, 1525, 1576, 1588, 1715,
                   [](DpnAnonymBytes& r) { dpn25::AnonymiseStoredNotice(std::span<std::uint8_t, 4001>(r.data(), 4001)); }};

// Fills the same personal data whatever the kind, so that the tests can see bytes left alone as
// well as bytes replaced. The orientation, postcode and country of a stay remain zero.
DpnAnonymBytes Notice(const Layout& l, std::uint8_t kind, std::uint8_t benefit) {
  DpnAnonymBytes r(l.length, 0);
  // Either layout's file record begins as the older image does.
  platform::ByteView(std::span<std::uint8_t>(r)).set(sickleave::dpn::EMPLOYEE_ID, 501);
  r[8] = kind;
  r[l.benefit] = benefit;
  put_scrambled(r, l.first, "Jiřina");
  put_scrambled(r, l.surname, "Dvořáková");
  put_scrambled(r, l.birth, "7551011234");
  put_scrambled(r, l.vs, "12345");
  put_scrambled(r, l.activity, "1 - pracovní poměr");
  put_scrambled(r, l.provider, "Poliklinika Lesná");
  put_scrambled(r, l.doctor, "Jan Veselý");
  // Two blanks with a length of 2: not an empty field, yet it must count as blank and escape the
  // mask.
  put_scrambled(r, l.town, "  ");
  dpnAnonymPut(r, l.country, "CZ");
  // The distances 101 and 220 hold in both layouts, because the wider 2025 postcode comes after
  // these fields.
  for (const std::size_t a : {l.stay_street, l.stay2_street}) {
    put_scrambled(r, a, "Horní 12");
    put_scrambled(r, a + 101, "12");
    put_scrambled(r, a + 220, "u Nováků 3. patro");
  }
  return r;
}

class DpnAnonymTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetStoredTextScrambling(true);
    // Two lookups in a row: employee 501 becomes 77, and 77 leads to the birth number. The 77 also
    // ends the keyed placeholders, as in "Příjmení77".
    maps_.AnonPersonMap = {{"501", "77"}};
    maps_.AnonBirthNumberMap = {{"77", "7551019876"}};
  }
  core::AnonReplacementMaps maps_;
};

TEST_F(DpnAnonymTest, PersonDoctorAndAddressesOfStayByKind) {
  core::AnonRunScope scope(maps_);
  // Kinds 221 and 201 both count as kind 1. Kind 5 with benefit 2 has its stays replaced in the
  // older layout only, as the 2025 one does so just for benefit 0. Kind 4 has its person replaced
  // in the older layout only.
  const struct {
    const Layout* layout;
    std::uint8_t kind, benefit;
    bool person, doctor, stay;
  } cases[] = {
      {&kOlder, 1, 0, true, true, true},    {&kOlder, 5, 2, true, true, true},
      {&kOlder, 0, 0, true, true, false},   {&kOlder, 3, 0, true, true, false},
      {&kOlder, 4, 0, true, false, false},  {&kOlder, 6, 0, true, false, false},
      {&kOlder, 221, 0, true, true, true},  // a replaced start notice keeps its addresses
      {&k2025, 1, 0, true, true, true},     {&k2025, 5, 2, true, true, false},
      {&k2025, 0, 0, true, true, false},    {&k2025, 4, 0, false, false, false},
      {&k2025, 201, 0, true, true, true},
  };
  for (const auto& c : cases) {
    const Layout& l = *c.layout;
    SCOPED_TRACE(std::string(l.name) + " kind " + std::to_string(c.kind) + " benefit " + std::to_string(c.benefit));
    const DpnAnonymBytes before = Notice(l, c.kind, c.benefit);
    DpnAnonymBytes r = before;
    l.anonymise(r);
    ASSERT_EQ(r.size(), before.size());
    EXPECT_EQ(dpnAnonymRead(r, l.vs), "Varibilní ");  // cut to its ten characters
    EXPECT_EQ(dpnAnonymRead(r, l.activity), "Druh činnosti77");
    if (c.person) {
      EXPECT_EQ(dpnAnonymRead(r, l.first), "Jméno");
      EXPECT_EQ(dpnAnonymRead(r, l.surname), "Příjmení77");
      EXPECT_EQ(dpnAnonymRead(r, l.birth), "7551019876");
    } else {
      EXPECT_EQ(dpnAnonymRaw(r, l.first), dpnAnonymRaw(before, l.first));
      EXPECT_EQ(dpnAnonymRaw(r, l.birth), dpnAnonymRaw(before, l.birth));
    }
    if (c.doctor) {
      EXPECT_EQ(dpnAnonymRead(r, l.provider), "Zdravotní středisko xxxxxxxxxxx xxxxx");
      EXPECT_EQ(dpnAnonymRead(r, l.doctor), "MUDr. xxx xxxxxx");
      EXPECT_EQ(dpnAnonymRaw(r, l.town), dpnAnonymRaw(before, l.town));  // blank stays
      EXPECT_EQ(dpnAnonymRead(r, l.postcode), "xPSČx");
      EXPECT_EQ(dpnAnonymRaw(r, l.country), "XX");
    } else {
      // The 3 takes in the country's length byte and two letters, so the whole doctor's part is
      // compared, street and house numbers included.
      EXPECT_EQ(std::string(r.begin() + static_cast<long>(l.provider), r.begin() + static_cast<long>(l.country) + 3),
                std::string(before.begin() + static_cast<long>(l.provider),
                            before.begin() + static_cast<long>(l.country) + 3));
    }
    for (const std::size_t a : {l.stay_street, l.stay2_street}) {
      if (!c.stay) {
        EXPECT_EQ(dpnAnonymRead(r, a), "Horní 12");
        continue;
      }
      EXPECT_EQ(dpnAnonymRead(r, a), "Ulice77");
      EXPECT_EQ(dpnAnonymRead(r, a + 101), "Pop77");
      EXPECT_EQ(r[a + 114], 0);  // no orientation number: stays empty
      EXPECT_EQ(dpnAnonymRead(r, a + 220), "Dodatek x xxxxxx xx xxxxx");
      // Postcode and country were empty before the run; unlike the texts above, they are written
      // whether filled or not.
      EXPECT_EQ(dpnAnonymRead(r, a + (l.stay_postcode - l.stay_street)), "xPSČx");
      EXPECT_EQ(dpnAnonymRaw(r, a + (l.stay_country - l.stay_street)), "XX");
    }
  }
}

TEST_F(DpnAnonymTest, UnknownEmployeeGetsNeutralBirthNumber) {
  core::AnonRunScope scope(maps_);
  for (const Layout* l : {&kOlder, &k2025}) {
    SCOPED_TRACE(l->name);
    DpnAnonymBytes r = Notice(*l, 1, 0);
    // Replaces the 501 set by Notice with a number that has no entry in the maps.
    platform::ByteView(std::span<std::uint8_t>(r)).set(sickleave::dpn::EMPLOYEE_ID, 0);  // matched nobody
    l->anonymise(r);
    EXPECT_EQ(dpnAnonymRead(r, l->birth), "XXXXXXXXXX");
    EXPECT_EQ(dpnAnonymRead(r, l->surname), "Příjmení0e");
  }
}

}  // namespace
