// The built-in code lists: work statuses, the small lists of the master
// record, the registration tables, the countries from the system's ISO data
// and the territorial tables, with their look-ups and pick lists.
#include <gtest/gtest.h>

#include <string>

#include "core/text/S_NUM.h"
#include "records/builtin/code_lists.h"
#include "records/builtin/work_statuses.h"
#include "records/builtin/registration_code_tables.h"
#include "records/builtin/territorial_code_tables.h"

using namespace pel::records;

TEST(WorkStatuses, OrderTextsAndGaps) {
  TObjectListPracStav list;
  ASSERT_EQ(list.Count(), 18);
  // Returns an empty string for a code without a row, which is how the gaps are checked below.
  const auto WorkStatusText = [&list](int code) {
    for (int i = 0; i < list.Count(); ++i) {
      auto* item = list.ItemAs<Type_PracStav_obj>(i);
      if (item->CodeValue() == code) return item->StoredText();
    }
    return std::string();
  };
  // The blank at the end belongs to the stored text; StoredText doesn't trim it.
  EXPECT_EQ(WorkStatusText(0), "v evidenčním stavu ");
  EXPECT_EQ(WorkStatusText(3), "rodičovská dovolená (odchylka 21) ");
  EXPECT_EQ(WorkStatusText(24), "rozvázaný pracovní poměr ( konkurenční doložka )");
  // The code is streamed into the message so that a failure tells which gap has been filled.
  for (int code : {4, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 32})
    EXPECT_EQ(WorkStatusText(code), "") << code;
}

TEST(CodeLists, SmallListsOfTheMasterRecord) {
  TObjectListSpecPracPom spec;
  EXPECT_EQ(spec.Count(), 6);
  // FindCode answers a missing code with a null pointer, and RecordAt does the same for an index
  // one past the last row.
  EXPECT_EQ(spec.FindCode(2), nullptr);
  const std::string text3 = spec.FindCode(3)->StoredText();
  // Only the end is compared. It has eight characters but nine bytes, because "č" takes two in
  // UTF-8, and substr counts bytes.
  EXPECT_EQ(text3.substr(text3.size() - 9), "4500 Kč)");
  EXPECT_EQ(spec.RecordAt(6), nullptr);

  TObjectListUplatneniSlevy rebate;
  EXPECT_EQ(rebate.Count(), 8);
  EXPECT_EQ(rebate.FindCode(1)->StoredText(), "uplatňuje měsíční slevu na dani 2570 Kč na poplatníka");

  TObjectListTypSaz rates;
  EXPECT_EQ(rates.Count(), 18);
  EXPECT_EQ(rates.FindCode(11), nullptr);
  // The same row read in two ways: StoredText keeps the leading blank, ItemText trims it.
  EXPECT_EQ(rates.FindCode(0)->StoredText(), " nevyplněno");
  EXPECT_EQ(rates.RecordAt(0)->ItemText("TypSazTxt"), "nevyplněno");  // trimmed

  // The flag yields a list shorter by two rows, in which codes 5 and 9 are not found. Code 3 is
  // missing even from the full list.
  TObjectListKatProDov full, reduced(true);
  EXPECT_EQ(full.Count(), 8);
  EXPECT_EQ(reduced.Count(), 6);
  EXPECT_EQ(reduced.FindCode(5), nullptr);
  EXPECT_EQ(reduced.FindCode(9), nullptr);
  EXPECT_EQ(full.FindCode(3), nullptr);
}

// One string is passed through the look-ups on purpose: after the failed one for "ZZ" it must
// still hold the text found for "  zb ", which itself matches despite blanks and lower case.
TEST(RegistrationTables, LookupsAndPickLists) {
  std::string text = "unchanged";
  ASSERT_TRUE(ActivityTypeText("  zb ", text));
  EXPECT_EQ(text, "devátá dohoda o provedení práce u téhož zaměstnavatele");
  EXPECT_FALSE(ActivityTypeText("ZZ", text));
  EXPECT_EQ(text, "devátá dohoda o provedení práce u téhož zaměstnavatele");
  ASSERT_TRUE(MaritalStatusText("4", text));
  EXPECT_EQ(text, "rozvedený(á)");
  ASSERT_TRUE(LastCurrentNoneText("s", text));
  EXPECT_EQ(text, "současný");
  ASSERT_TRUE(RegistrationNoticeText("10", text));
  ASSERT_TRUE(PensionKindText("c", text));
  EXPECT_EQ(text, "cizí charakteru invalidního 1. nebo 2. stupně");
  EXPECT_EQ(SocialSecurityOfficeName(894), "Vsetín");

  BuildActivityTypePickList();
  EXPECT_EQ(ActivityTypePickList().size(), 48u);
  BuildSocialSecurityOfficePickList();
  // The count includes the unset entry at the front, so it is one more than the number of offices.
  EXPECT_EQ(SocialSecurityOfficePickList().size(), 90u);
  EXPECT_EQ(SocialSecurityOfficePickList()[0], "0...Nevyplněno");
}

TEST(Countries, FromTheSystemsIsoDataInCzechOrder) {
  const int count = static_cast<int>(Countries().size());
  // A lower bound, because the rows come from the system's ISO data, which may differ between
  // machines; 249 is the number of countries in ISO 3166-1.
  EXPECT_GE(count, 249);
  std::string result;
  ASSERT_TRUE(CountryNameByCode("cz", result));
  EXPECT_EQ(result, "Česko");
  // Afghanistan comes first by its Czech name, Afghánistán, which shows the order is not that of
  // the system's data.
  EXPECT_EQ(Countries().front().alpha2, "AF");
  BuildCountryPickList();
  // The second call must add nothing, so the size stays at the countries plus the "--" entry.
  BuildCountryPickList();
  EXPECT_EQ(CountryPickList().size(), static_cast<std::size_t>(count) + 1);
  EXPECT_EQ(CountryPickList()[0], "--");
}

// The indexes and form numbers are those of the shipped rows, so the test needs a run in which no
// imported tables are in force.
TEST(TerritorialTables, OfficesWorkplacesAndMunicipalities) {
  EXPECT_EQ(TaxOfficeName(0), "Nevyplněno");
  EXPECT_EQ(TaxOfficeName(2000), "HLAVNÍ MĚSTO PRAHA");
  EXPECT_EQ(TaxOfficeName(1999), "");
  EXPECT_EQ(TaxWorkplaceName(2402), "AŠ");
  EXPECT_EQ(TaxOfficeFormCode(4000), 13);
  // A workplace code goes through the same look-up as an office code.
  EXPECT_EQ(TaxOfficeFormCode(2401), 128);
  EXPECT_EQ(TaxOfficeFormCode(1234), 0);
  EXPECT_EQ(FindZujIndex(" 554979 "), 0);
  EXPECT_EQ(FindZujIndex("0"), -1);
  EXPECT_EQ(FindZujIndex(""), -1);
  std::string text;
  FormatZujEntry(0, true, text);
  EXPECT_EQ(text, "ABERTAMY ( ZUJ 554979 ) [ okres OKRES KARLOVY VARY ]");
  FormatZujEntry(3, false, text);
  // The district column already begins with "OKRES", so the word appears twice in the text.
  EXPECT_EQ(text, "ADAMOV ( ZUJ 581291 ) okres OKRES BLANSKO");
  // Reads back the text just written for row 3. The name ADAMOV alone would fit three rows; the
  // code decides.
  EXPECT_EQ(ParseZujText(text), 3);
  EXPECT_EQ(ParseZujText("nenastaveno"), -1);
  EXPECT_THROW(FormatZujEntry(99999, true, text), pel::core::RangeError);
}
