// The anonymised copy of an older registration notice: the person's texts
// become the person's placeholders, the permanent address follows the
// citizenship, blank fields stay blank, codes and dates stay.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/registrations/OlderNoticesAnonymised.h"
#include "platform/bytes/record.h"
#include "records/layouts/socpoold.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using SocpoAnonymBytes = std::vector<std::uint8_t>;

// Kamenický has one byte per character, so the widths and lengths in the checks count characters,
// which they would not do on UTF-8 text with accents.
std::string socpoAnonymKam(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }
// The text must not be longer than width: the subtraction is unsigned, and a negative difference
// would ask append for an enormous count. For example the ten bytes of "Příjmení77" at width 28
// get 18 spaces.
std::string socpoAnonymPad(std::string bytes, std::size_t width) { return bytes.append(width - bytes.size(), ' '); }
// Writes the record's string form at a bare offset: the length in the first byte, then the
// characters, with no terminator. Neither the field's width nor the 255 a length byte can hold is
// checked, so the caller must pass a text that fits. Bytes behind a shorter text stay as they
// were.
void socpoAnonymPut(SocpoAnonymBytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
// The file keeps the notice's fields at their places in memory.
platform::ByteView SocpoAnonymFields(SocpoAnonymBytes& r) { return platform::ByteView{std::span(r).first(socpoold::kSize)}; }

// Builds the source record that the three tests anonymise. The buffer starts as zeros, so a string
// field not set here has length 0 and reads as empty, which the checks on DALSI_PRIJMENI and
// KONTAKTNI_ADRESA_ULICE rely on. The same citizenship goes into the permanent address as its
// country.
SocpoAnonymBytes Notice(const std::string& citizenship) {
  SocpoAnonymBytes r(kSocPOOldFileRecordLength, 0);
  // Must match the key in AnonPersonMap; the placeholders that carry the employee's own number
  // show this 501 as well.
  SocpoAnonymFields(r).set(socpoold::ID_ZAMESTNANCE, 501);
  SocpoAnonymFields(r).set(socpoold::DRUH_PRIHLASKY, 1);
  SocpoAnonymFields(r).set(socpoold::RODNE_CISLO, "7551011234");
  SocpoAnonymFields(r).set(socpoold::PRIJMENI, socpoAnonymKam("Dvořáková"));
  SocpoAnonymFields(r).set(socpoold::JMENO, socpoAnonymKam("Jiřina"));
  SocpoAnonymFields(r).set(socpoold::RODNE_PRIJMENI, socpoAnonymKam("Procházková"));
  SocpoAnonymFields(r).set(socpoold::MISTO_NAROZENI, socpoAnonymKam("Třebíč"));
  SocpoAnonymFields(r).set(socpoold::STATNI_PRISLUSNOST, citizenship);
  SocpoAnonymFields(r).set(socpoold::TRVALY_POBYT_ULICE, socpoAnonymKam("Horní"));
  SocpoAnonymFields(r).set(socpoold::TRVALY_POBYT_C_DOMU, "12");
  SocpoAnonymFields(r).set(socpoold::TRVALY_POBYT_PSC, "674 01");
  SocpoAnonymFields(r).set(socpoold::TRVALY_POBYT_STAT, citizenship);
  SocpoAnonymFields(r).set(socpoold::TRVALY_POBYT_POSTA, "Třebí");
  // Two spaces give a blank that still has a length, unlike the zeroed fields; it has to come back
  // as the same two spaces and not as a padded placeholder.
  SocpoAnonymFields(r).set(socpoold::POBYT_V_CR_ULICE, "  ");  // no Czech address
  SocpoAnonymFields(r).set(socpoold::CIZOZEMSKE_CISLO_POJISTENI, "DE-123-456");
  SocpoAnonymFields(r).set(socpoold::PREDCHOZI_ORGAN_NP, socpoAnonymKam("Okresní správa sociálního zabezpečení Třebíč"));
  SocpoAnonymFields(r).set(socpoold::ZMENENY_VARIABILNI_SYMBOL, "9876543210");
  return r;
}

// Holds the replacement maps as a member, so they are filled before a test body opens its
// AnonRunScope and outlive that scope.
class SocPOAnonymTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two maps chain: employee 501 leads to person 77, and 77 leads to the birth number
    // 7551019876. The keys are the numbers written as text.
    maps_.AnonPersonMap = {{"501", "77"}};
    maps_.AnonBirthNumberMap = {{"77", "7551019876"}};
  }
  core::AnonReplacementMaps maps_;
};

TEST_F(SocPOAnonymTest, PersonTextsBecomePlaceholders) {
  // The anonymiser is handed nothing but the record, so the maps have to be put in force by this
  // scope before the call.
  core::AnonRunScope scope(maps_);
  const SocpoAnonymBytes before = Notice("CZ");
  SocpoAnonymBytes r = before;
  // The record is rewritten in place. The span has a fixed extent, so the vector must have exactly
  // kSocPOOldFileRecordLength bytes, as Notice allocates.
  AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength>(r.data(), r.size()));
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::RODNE_CISLO), "7551019876");
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::PRIJMENI), socpoAnonymPad(socpoAnonymKam("Příjmení77"), 28));  // the person key
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::JMENO), socpoAnonymPad(socpoAnonymKam("Jméno77"), 24));
  // The placeholder has 15 characters, so 20 spaces fill the field's 35.
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::RODNE_PRIJMENI), socpoAnonymKam("Rodné Jméno 501") + std::string(35 - 15, ' '));  // the employee's own number
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::MISTO_NAROZENI), socpoAnonymPad(socpoAnonymKam("Místo narození 501"), 20));
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::TRVALY_POBYT_ULICE), socpoAnonymPad("Ulice501", 48));
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::TRVALY_POBYT_C_DOMU), socpoAnonymPad("501", 8));
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::POBYT_V_CR_ULICE), "  ");  // blank stays
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::CIZOZEMSKE_CISLO_POJISTENI), socpoAnonymPad("501", 25));
  // Padded to the field's hundred, then cut to the 62 characters written.
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::PREDCHOZI_ORGAN_NP), socpoAnonymPad(socpoAnonymKam("Název předchozího orgánu nemocenského pojištění 501"), 62));
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::ZMENENY_VARIABILNI_SYMBOL), socpoAnonymPad("501", 10));
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::DALSI_PRIJMENI), "");  // no other surnames: stays empty
  EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::KONTAKTNI_ADRESA_ULICE), "");  // no contact street: stays empty
  EXPECT_EQ(SocpoAnonymFields(r).u8(socpoold::DRUH_PRIHLASKY), 1);
}

TEST_F(SocPOAnonymTest, PermanentAddressFollowsTheCitizenship) {
  core::AnonRunScope scope(maps_);
  // The source address is the same in each row apart from its country, so the differences in
  // postcode and post office come from the citizenship. DE shows a foreign country exchanged for
  // SK, while US keeps its own code and gets an address to match.
  const struct {
    const char* citizenship;
    const char* new_citizenship;
    const char* country;
    const char* postcode;
    const char* post_office;
  } cases[] = {
      {"CZ", "CZ", "CZ", "602 00", "Brno"},
      {"US", "US", "US", "94016", "SanFr"},
      {"DE", "SK", "SK", "811 01", "Brati"},
      {"", "", "", "811 01", "Brati"},  // no citizenship: the address still goes
  };
  // A fresh notice is built for each row because the previous one has been overwritten.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.citizenship);
    SocpoAnonymBytes r = Notice(c.citizenship);
    AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength>(r.data(), r.size()));
    EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::STATNI_PRISLUSNOST), c.new_citizenship);
    EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::TRVALY_POBYT_STAT), c.country);
    EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::TRVALY_POBYT_PSC), c.postcode);
    EXPECT_EQ(SocpoAnonymFields(r).text(socpoold::TRVALY_POBYT_POSTA), c.post_office);
  }
}

// Every person's text of a filled notice is gone afterwards: no name, birth
// number or address of the source is left anywhere in the record.
TEST_F(SocPOAnonymTest, AFilledNoticeKeepsNoTextOfThePerson) {
  core::AnonRunScope scope(maps_);
  SocpoAnonymBytes r = Notice("DE");
  // One table drives both the filling and the search, so a field added here is covered by both.
  // The search compares raw bytes, so a text has to be listed in the very encoding in which it is
  // put.
  const std::vector<std::pair<std::size_t, std::string>> person = {
      {socpoold::RODNE_CISLO.kOffset, "7551011234"},
      {socpoold::PRIJMENI.kOffset, socpoAnonymKam("Dvořáková")},
      {socpoold::DALSI_PRIJMENI.kOffset, socpoAnonymKam("Malá")},
      {socpoold::JMENO.kOffset, socpoAnonymKam("Jiřina")},
      {socpoold::TITUL.kOffset, "MUDr."},
      {socpoold::RODNE_PRIJMENI.kOffset, socpoAnonymKam("Procházková")},
      {socpoold::MISTO_NAROZENI.kOffset, socpoAnonymKam("Třebíč")},
      {socpoold::TRVALY_POBYT_ULICE.kOffset, socpoAnonymKam("Horní")},
      {socpoold::TRVALY_POBYT_C_DOMU.kOffset, "12"},
      {socpoold::TRVALY_POBYT_PSC.kOffset, "674 01"},
      {socpoold::TRVALY_POBYT_OBEC.kOffset, socpoAnonymKam("Náměšť")},
      {socpoold::POBYT_V_CR_ULICE.kOffset, socpoAnonymKam("Dlouhá")},
      {socpoold::POBYT_V_CR_C_DOMU.kOffset, "7/9"},
      {socpoold::POBYT_V_CR_PSC.kOffset, "120 00"},
      {socpoold::POBYT_V_CR_OBEC.kOffset, socpoAnonymKam("Kolín")},
      {socpoold::TRVALY_POBYT_POSTA.kOffset, "Třebí"},
      {socpoold::POBYT_V_CR_POSTA.kOffset, "Kolín"},
      {socpoold::POSLEDNI_CIZOZEMSKY_NOSITEL.kOffset, socpoAnonymKam("Kasse Bayern")},
      {socpoold::CIZOZEMSKY_NOSITEL_ULICE.kOffset, socpoAnonymKam("Bahnhofstr")},
      {socpoold::CIZOZEMSKY_NOSITEL_C_DOMU.kOffset, "44a"},
      {socpoold::CIZOZEMSKY_NOSITEL_PSC.kOffset, "80331"},
      {socpoold::CIZOZEMSKY_NOSITEL_OBEC.kOffset, socpoAnonymKam("München")},
      {socpoold::CIZOZEMSKY_NOSITEL_STAT.kOffset, "DE"},
      {socpoold::CIZOZEMSKE_CISLO_POJISTENI.kOffset, "DE-123-456"},
      {socpoold::KONTAKTNI_ADRESA_ULICE.kOffset, socpoAnonymKam("Krátká")},
      {socpoold::KONTAKTNI_ADRESA_C_DOMU.kOffset, "3"},
      {socpoold::KONTAKTNI_ADRESA_PSC.kOffset, "586 01"},
      {socpoold::KONTAKTNI_ADRESA_OBEC.kOffset, socpoAnonymKam("Jihlava")},
      {socpoold::KONTAKTNI_ADRESA_POSTA.kOffset, "Jihla"},
      {socpoold::PREDCHOZI_ORGAN_NP.kOffset, socpoAnonymKam("Okresní správa sociálního zabezpečení Třebíč")},
      {socpoold::SOUCASNY_ORGAN_NP.kOffset, socpoAnonymKam("OSSZ Jihlava")},
      {socpoold::ZMENENY_VARIABILNI_SYMBOL.kOffset, "9876543210"},
  };
  // Also replaces the blank Czech street from Notice, so here the address in the country is a
  // filled one.
  for (const auto& [offset, text] : person) socpoAnonymPut(r, offset, text);
  AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength>(r.data(), r.size()));
  // The search runs over the whole record and not over the fields' texts, so the tail of an old
  // text left behind a shorter new one would be found too.
  const std::string all(r.begin(), r.end());
  for (const auto& [offset, text] : person) {
    // Skips "12", "3" and "DE"; three bytes, as in "7/9", are already searched for.
    if (text.size() < 3) continue;  // too short to tell apart from a placeholder
    EXPECT_EQ(all.find(text), std::string::npos) << offset << " '" << text << "' is still there";
  }
}

}  // namespace
