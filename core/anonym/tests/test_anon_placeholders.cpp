#include "core/anonym/anon_placeholders.h"

#include <gtest/gtest.h>

#include "core/codepages/code_pages.h"

namespace pel::core {
namespace {

std::string kam(std::string_view utf8) { return FromUtf8(2, utf8); }

TEST(AnonPlaceholders, NumberedPlaceholdersJoinLabelIndexAndNumber) {
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {"first name, no index", AnonFirstNamePlaceholder("125", false, 0), "Jméno125"},
      {"family member 3", AnonFirstNamePlaceholder("125", false, 0, "3"), "Jméno3 125"},
      {"index 0 is none", AnonFirstNamePlaceholder("125", false, 0, "0"), "Jméno125"},
      {"blank index is none", AnonSurnamePlaceholder("125", false, 0, "  "), "Příjmení125"},
      {"surname in Kamenický, width 20", AnonSurnamePlaceholder("7", true, 20),
       kam("Příjmení7") + std::string(11, ' ')},
      {"width cuts", AnonBirthPlacePlaceholder("12345", false, 10), "Místo naro"},
      {"birth name keeps its space", AnonBirthNamePlaceholder("4", false, 0), "Rodné Jméno 4"},
      {"title padded", AnonTitlePlaceholder("125", 10), "Tit.125   "},
      {"street", AnonStreetPlaceholder("9", 0), "Ulice9"},
      {"town", AnonTownPlaceholder("9", 6), "Obec9 "},
      {"Czech street converted", AnonCzechStreetPlaceholder("9", true, 0), kam("ČrUlice9")},
      {"Czech town", AnonCzechTownPlaceholder("9", false, 0), "ČrObec9"},
      {"phone", AnonPhonePlaceholder(28), "123 456 789" + std::string(17, ' ')},
      {"responsible person", AnonResponsiblePersonPlaceholder(true, 0), kam("Odpovědná osoba")},
      {"no number", BuildAnonPlaceholder("Poznámka ", "", false, 0), "Poznámka "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  // The Kamenický form is one byte per character: 8 letters, the digit, 11 blanks.
  EXPECT_EQ(AnonSurnamePlaceholder("7", true, 20).size(), 20u);
  EXPECT_NE(AnonEmailPlaceholder(0).find('@'), std::string::npos);
}

TEST(AnonPlaceholders, MasksKeepLengthAndSpaces) {
  EXPECT_EQ(MaskNonSpaceChars("ab  č"), "xx  x");
  EXPECT_EQ(MaskNonSpaceChars(""), "");
  EXPECT_EQ(AnonTaxFilingMask("FU_SESTOSEMAIL"), "xxxxx@xxxxxxxxxx.cz");
  EXPECT_EQ(AnonTaxFilingMask("FU_NAZEVOBCEMESTSKECASTI"), "xxxxxxxxxx xxxxx");
  EXPECT_EQ(AnonTaxFilingMask("FU_OPRAVOSVZTAH"), std::string(9, 'x'));
  EXPECT_EQ(AnonTaxFilingMask("FU_CISLOPOPISNE"), "");
  EXPECT_EQ(AnonTaxpayerHouseNumberMask(), 99999);
}

TEST(AnonPlaceholders, ReplacementBirthNumbersFollowThePersonKey) {
  std::string key;
  // No run: every number is unknown.
  EXPECT_EQ(GetAnonymizedReplacement("12", key), "XXXXXXXXXX");
  EXPECT_EQ(key, "12e");

  AnonReplacementMaps maps;
  maps.AnonPersonMap = {{"12", "12"}, {"13", "12"}, {"20", "20"}};
  maps.AnonBirthNumberMap = {{"12", "8001010001"}};
  {
    AnonRunScope run(maps);
    EXPECT_EQ(GetAnonymizedReplacement("12", key), "8001010001");
    EXPECT_EQ(key, "12");
    // Two records of one person share the replacement.
    EXPECT_EQ(GetAnonymizedReplacement("13", key), "8001010001");
    EXPECT_EQ(key, "12");
    // A person without a birth number, and a number missing from the master file.
    EXPECT_EQ(GetAnonymizedReplacement("20", key), "XXXXXXXXXX");
    EXPECT_EQ(GetAnonymizedReplacement("99", key), "XXXXXXXXXX");
    EXPECT_EQ(key, "99e");
  }
  EXPECT_EQ(CurrentAnonReplacementMaps(), nullptr);
}

}  // namespace
}  // namespace pel::core
