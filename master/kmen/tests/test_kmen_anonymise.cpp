/*
 * Checks that anonymising a stored master record replaces personal data consistently and leaves
 * the rest alone. A test fills a working image, turns it into the stored form with `Stored`, runs
 * AnonymiseMasterRecord on those bytes and reads the outcome back through `Working`, so the
 * replacements also pass the file conversion. The replacement maps carry the memory of a run:
 * handing the same maps to several calls is what keeps one person's new numbers equal across
 * records and different people's numbers apart. Each test makes a MasterEnv first, because the
 * conversions run under its settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/anonym/anon_placeholders.h"
#include "master/kmen/KmenAnonymise.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/tests/master_test_support.h"
#include "testsupport/fixtures/master_images.h"

namespace pel::master {
namespace {

using testsupport::MasterRecordFromFile;
using testsupport::MasterRecordToFile;

using testing::MasterEnv;

// The anonymiser takes the file form of a record, so the working image is converted first; the
// image itself is passed as const and stays usable for comparison.
StoredKmenRecord Stored(const KmenImage& working) {
  StoredKmenRecord s;
  s.bytes() = MasterRecordToFile(working).rec.bytes();
  return s;
}

// The stored bytes are put into an image because the conversion from the file takes one; the
// converted image is a new value and `stored` is not changed.
KmenImage Working(const StoredKmenRecord& stored) {
  KmenImage img;
  img.rec.bytes() = stored.bytes();
  return MasterRecordFromFile(img, 5);
}

// Rows are counted as Member counts them, and the row number reappears in the expected child
// placeholders: row 2 gives the suffix "2".
Field Child(int row, const Field& member) { return Member(kmen::SLEVANADETI, row, member); }

// The length is tested first, so a text of another length gives false without being parsed. The
// old number of `Person`, 8001011234, leaves a remainder of 7, so passing this check also shows
// that its suffix was replaced.
bool DivisibleBy11(const std::string& digits) { return digits.size() == 10 && std::stoll(digits) % 11 == 0; }

// A nonzero `main_id` makes the record a concurrent employment of that person; with 0 the record's
// own id names the person.
KmenImage Person(std::int32_t id, std::int32_t main_id) {
  KmenImage img;
  FieldBytes m = img.m();
  m.set_i32(kmen::ID_ZAM, id);
  m.set_i32(kmen::SOUBEHOSCIS_ID, main_id);
  m.set_i32(kmen::MZDZAKLAD, 31500);
  m.set_text(kmen::RODNECIS1, "800101");
  m.set_text(kmen::RODNECIS2, "1234");
  return img;
}

// The person is named by the main employment's id 1234 and not by the record's own id 77, so 1234
// appears in the placeholders.
TEST(AnonymiseMasterRecord, ReplacesEveryFilledPersonalTextAndKeepsTheRest) {
  MasterEnv env;
  KmenImage img = Person(77, 1234);
  FieldBytes m = img.m();
  const struct {
    Field field;
    const char* before;
    std::string after;
  } cases[] = {
      {kmen::DICNEREZIDENT, "DE123", "Dič nerezident 1234"},
      {kmen::RODNEJMENO, "Nováková", core::AnonBirthNamePlaceholder("1234", false, 0)},
      {kmen::MISTONAR, "Brno", "Místo narození 1234"},
      {kmen::PRIJMENI, "Dvořák", core::AnonSurnamePlaceholder("1234", false, 0)},
      {kmen::KRESTNI, "Jiří", core::AnonFirstNamePlaceholder("1234", false, 0)},
      {kmen::TITUL, "Ing.", "Tit.1234"},
      {kmen::TITULZA, "Ph.D.", "Titul"},
      {kmen::POZNAMKA, "pozor", "Poznámka 1234"},
      {kmen::POBYTCRULICE, "Dlouhá", "ČrUlice1234"},
      {kmen::POBYTCRCISLOPOP, "12", "ČrP1234"},
      {kmen::POBYTCRCISLOORI, "3a", "ČrO1234"},
      {kmen::POBYTCROBEC, "Praha", "ČrObec1234"},
      {kmen::POBYTCRPSC, "110 00", "111 50"},
      {kmen::ADRESAULICE, "Krátká", "Ulice1234"},
      {kmen::ADRESACISLO, "7", "Pop1234"},
      {kmen::ADRESACISLOORIENTACNI, "2", "Ori1234"},
      {kmen::ADRESAOBEC, "Ústí nad Labem", "Obec1234"},
      {kmen::ADRESAPSC, "400 01", "602 00"},
      {kmen::OBORVZDELANI, "strojírenství", "Obor vzdělání 1234"},
      {Member(kmen::BANKROT, 0, bankrot::CISDOKL), "KSPH 1/2020", "Bankrot číslo dokladu 1234"},
      {Member(kmen::SR, 0, sr_row::CISDOKL), "EX 1/2025", "1234"},
      {Member(kmen::SR, 3, sr_row::CISDOKL), "EX 3/2025", "Číslo dokladu 3 1234"},
      {Member(kmen::SR, 3, sr_row::DOPLNENI), "soud", "Doplnění 3 1234"},
      {Member(kmen::SR, 49, sr_row::POZNAMKA), "splátky", "Poznámka 49 1234"},
      {Child(2, sleva_row::KRESTNI), "Eva", core::AnonFirstNamePlaceholder("1234", false, 0, "2")},
      {Child(2, sleva_row::PRIJMENI), "Dvořáková", core::AnonSurnamePlaceholder("1234", false, 0, "2")},
  };
  for (const auto& c : cases) m.set_text(c.field, c.before);
  // The kind of a row goes with the wording expected above: row 0 of kind 15 gets the bare "1234",
  // while row 3 of kind 1 gets "Číslo dokladu 3 1234".
  m.set_u8(Member(kmen::SR, 0, sr_row::DRUH), 15);
  m.set_u8(Member(kmen::SR, 3, sr_row::DRUH), 1);
  m.set_text(kmen::CISPROZP1, "800101");
  m.set_text(kmen::CISPROZP2, "1234");

  StoredKmenRecord s = Stored(img);
  core::AnonReplacementMaps maps;
  AnonymiseMasterRecord(s, maps);
  const KmenImage back = Working(s);
  const FieldBytes b = back.m();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field.name) + " " + c.before);
    EXPECT_EQ(b.text(c.field), c.after);
  }
  // The sort name is made of the new names; amounts and empty texts stay.
  // (cut to its 20 characters)
  EXPECT_EQ(b.text(kmen::JMENOIDX), "Příjmení1234 Jméno12");
  EXPECT_EQ(b.i32(kmen::MZDZAKLAD), 31500);
  EXPECT_EQ(b.text(kmen::ZKRATKAZAM), "");
  // Row 4 was never filled; an empty text must not receive a placeholder.
  EXPECT_EQ(b.text(Member(kmen::SR, 4, sr_row::CISDOKL)), "");
  // The insurance number gets a valid suffix; the number map names the person.
  EXPECT_TRUE(DivisibleBy11("800101" + b.text(kmen::CISPROZP2)));
  // The map leads from the record's id to the person's id, so both employments of a person end at
  // one key.
  EXPECT_EQ(maps.AnonPersonMap.at("77"), "1234");
  // The person's new birth number: old date part, new valid suffix.
  const std::string rc = maps.AnonBirthNumberMap.at("1234");
  // AnonBirthNumberMap is keyed by the person's id, not by the old birth number; that the old
  // suffix is also "1234" is a coincidence of the fixture.
  EXPECT_EQ(rc, "800101" + b.text(kmen::RODNECIS2));
  EXPECT_NE(b.text(kmen::RODNECIS2), "1234");
  EXPECT_TRUE(DivisibleBy11(rc));
  EXPECT_TRUE(maps.AnonUsedBirthNumbers.contains(rc));
}

TEST(AnonymiseMasterRecord, BirthNumbersStayUniqueAndOnePerPersonInARun) {
  MasterEnv env;
  KmenImage img = Person(5, 0);
  FieldBytes m = img.m();
  // Twins: both old numbers would get the same new suffix.
  for (int row : {1, 2}) m.set_text(Child(row, sleva_row::RODCIS1), "150320");
  m.set_text(Child(1, sleva_row::RODCIS2), "1111");
  m.set_text(Child(2, sleva_row::RODCIS2), "2222");
  // A first part of zeros is no birth date: the number must stay as it is, while the child's first
  // name is still replaced.
  m.set_text(Child(3, sleva_row::RODCIS1), "000000");
  m.set_text(Child(3, sleva_row::RODCIS2), "0001");
  m.set_text(Child(3, sleva_row::KRESTNI), "Adam");
  // A short first part is filled to six digits.
  m.set_text(Child(4, sleva_row::RODCIS1), "10101");
  m.set_text(Child(4, sleva_row::RODCIS2), "123");

  // These maps serve all the calls of this test, so the later checks depend on the order of the
  // calls before them.
  core::AnonReplacementMaps maps;
  StoredKmenRecord first = Stored(img);
  AnonymiseMasterRecord(first, maps);
  const KmenImage a = Working(first);
  const std::string twin1 = a.m().text(Child(1, sleva_row::RODCIS1)) + a.m().text(Child(1, sleva_row::RODCIS2));
  const std::string twin2 = a.m().text(Child(2, sleva_row::RODCIS1)) + a.m().text(Child(2, sleva_row::RODCIS2));
  EXPECT_NE(twin1, twin2);
  EXPECT_TRUE(DivisibleBy11(twin1));
  EXPECT_TRUE(DivisibleBy11(twin2));
  EXPECT_EQ(maps.AnonChildBirthNumberMap.at("1503201111"), twin1);
  EXPECT_EQ(maps.AnonChildBirthNumberMap.at("1503202222"), twin2);
  // In the key only the first part is padded: "10101" and "123" become "010101123", nine
  // characters.
  EXPECT_EQ(maps.AnonChildBirthNumberMap.at("010101123").substr(0, 6), "010101");
  EXPECT_EQ(a.m().text(Child(3, sleva_row::RODCIS2)), "0001");
  EXPECT_EQ(a.m().text(Child(3, sleva_row::KRESTNI)), core::AnonFirstNamePlaceholder("5", false, 0, "3"));

  // The same employee in an archive, and his concurrent employment: the
  // same new numbers; the other parent of the twins names them the same.
  for (const auto& [id, main_id] : {std::pair{5, 0}, std::pair{6, 5}}) {
    KmenImage again;
    // Starts again from the original bytes, not from the anonymised ones, so equal results can
    // only come from the maps.
    again.rec = img.rec;
    again.m().set_i32(kmen::ID_ZAM, id);
    // The pair {6, 5} is employee 6 with main employment 5 and must resolve to person 5; {5, 0} is
    // person 5 once more.
    again.m().set_i32(kmen::SOUBEHOSCIS_ID, main_id);
    StoredKmenRecord s = Stored(again);
    AnonymiseMasterRecord(s, maps);
    const KmenImage b = Working(s);
    EXPECT_EQ(b.m().text(kmen::RODNECIS2), a.m().text(kmen::RODNECIS2));
    EXPECT_EQ(b.m().text(Child(2, sleva_row::RODCIS2)), a.m().text(Child(2, sleva_row::RODCIS2)));
  }
  // Three records have been processed by now, and all of them belong to person 5.
  EXPECT_EQ(maps.AnonBirthNumberMap.size(), 1u);
  EXPECT_EQ(maps.AnonPersonMap.at("6"), "5");

  // Another person with the same old number gets another new one.
  StoredKmenRecord other = Stored(Person(9, 0));
  AnonymiseMasterRecord(other, maps);
  EXPECT_NE(maps.AnonBirthNumberMap.at("9"), maps.AnonBirthNumberMap.at("5"));
  // Persons 5 and 9 account for both entries; the children's new numbers are not counted in this
  // set.
  EXPECT_EQ(maps.AnonUsedBirthNumbers.size(), 2u);

  // Without a first part the birth number stays as it is.
  KmenImage none = Person(10, 0);
  none.m().set_text(kmen::RODNECIS1, "");
  none.m().set_text(kmen::RODNECIS2, "777");
  StoredKmenRecord n = Stored(none);
  AnonymiseMasterRecord(n, maps);
  EXPECT_EQ(Working(n).m().text(kmen::RODNECIS2), "777");
  EXPECT_FALSE(maps.AnonBirthNumberMap.contains("10"));
}

// Expects Czech, Slovak or American replacements for the kinds 0, 1 and 2. Kinds 1 and 2 keep a
// citizenship of "CZ" and change only a foreign one, while kind 0 turns "DE" into "CZ".
TEST(AnonymiseMasterRecord, CountryFollowsTheKindOfForeigner) {
  MasterEnv env;
  const struct {
    int foreigner;
    const char* citizenship;
    const char* post_code;
    const char* country;
    const char* new_citizenship;
  } cases[] = {
      {0, "DE", "602 00", "CZ", "CZ"},  {1, "DE", "811 01", "SK", "SK"}, {1, "CZ", "811 01", "SK", "CZ"},
      {2, "DE", "94016", "US", "US"},   {2, "CZ", "94016", "US", "CZ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreigner) + c.citizenship);
    KmenImage img = Person(3, 0);
    img.m().set_u8(kmen::CIZINEC, static_cast<std::uint8_t>(c.foreigner));
    img.m().set_text(kmen::STOBCANSTVI, c.citizenship);
    // The address is Austrian in every case, so none of the expected countries can be a value that
    // was merely left in place.
    img.m().set_text(kmen::ADRESASTAT, "AT");
    img.m().set_text(kmen::ADRESAPSC, "1010");
    img.m().set_text(kmen::ADRESAOBEC, "Wien");
    StoredKmenRecord s = Stored(img);
    AnonymiseMasterRecord(s);
    const KmenImage b = Working(s);
    EXPECT_EQ(b.m().text(kmen::ADRESAPSC), c.post_code);
    EXPECT_EQ(b.m().text(kmen::ADRESASTAT), c.country);
    EXPECT_EQ(b.m().text(kmen::STOBCANSTVI), c.new_citizenship);
  }
}

// With both ids 0 there is no number to name the person by, so even the filled surname and birth
// number must stay.
TEST(AnonymiseMasterRecord, ARecordWithoutIdsStaysByteForByte) {
  MasterEnv env;
  KmenImage img = Person(0, 0);
  img.m().set_text(kmen::PRIJMENI, "Dvořák");
  // Kept as a separate copy because the anonymiser changes its argument in place.
  const StoredKmenRecord before = Stored(img);
  StoredKmenRecord s = before;
  core::AnonReplacementMaps maps;
  core::AnonRunScope run(maps);
  AnonymiseMasterRecord(s);
  EXPECT_EQ(s, before);
  EXPECT_TRUE(maps.AnonPersonMap.empty());
}

}  // namespace
}  // namespace pel::master
