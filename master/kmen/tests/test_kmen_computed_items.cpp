// Computed items of the employee by key: link positions, birth-number forms,
// yes/no flags, names, date forms, the rows of the reference-period table,
// the items the payroll files work out, and the setters of the same keys.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/statutory/statutory_values.h"
#include "records/builtin/registration_code_tables.h"
#include "master/kmen/tests/master_test_support.h"

namespace pel::master {
namespace {

using testing::FakePersonalRecord;
using testing::MasterEnv;

// What one lookup by key gives. `found` tells a known key with an empty text from a key that
// nobody answers.
struct Item {
  std::string text;
  double value = 0;
  bool found = false;
};
Item Get(Type_Kmen_obj& k, std::string_view key) {
  Item i;
  i.found = k.GetItemByKey(key, i.text, i.value);
  return i;
}
// A failed ASSERT leaves only this helper, not the calling test; the key in the message shows
// which item was refused.
void Set(Type_Kmen_obj& k, const std::vector<std::pair<std::string, std::string>>& items) {
  for (const auto& [key, text] : items) ASSERT_TRUE(k.SetItemByKey(key, text)) << key;
}

// Writes each link by one key and reads it by another where two spellings exist, such as "KalPo"
// and "YKalPo", so both must reach the same field. 65535 is the largest number FPOS can hold.
TEST(KmenComputedItems, LinkPositionsAreSetAndReadByTheirKeys) {
  MasterEnv env;
  Type_Kmen_obj k;
  const struct {
    const char* set_key;
    const char* get_key;
    std::string text;
    double value;
  } cases[] = {{"Mesp", "Mesp", "7", 7},          {"KalPo", "YKalPo", "12", 12},
               {"Ppos", "Ppos", "345", 345},      {"VfPos", "VfPos", "-1", -1},
               {"HfPos", "HfPos", "3", 3},        {"MPPNM", "MPPNM", "5", 5},
               {"Y97-12", "Y97-12", "99", 99},    {"Y97-1", "Y97-1", "11", 11},
               {"FPos", "YFPos", "65535", 65535}, {"YFPos", "FPos", "700", 700}};
  // All cases share one record, and the last of them leaves FPOS at 700, the value the check after
  // the refused 70000 looks for.
  for (const auto& c : cases) {
    ASSERT_TRUE(k.SetItemByKey(c.set_key, c.text)) << c.set_key;
    const Item i = Get(k, c.get_key);
    EXPECT_TRUE(i.found) << c.get_key;
    EXPECT_EQ(i.text, c.text) << c.get_key;
    EXPECT_EQ(i.value, c.value) << c.get_key;
  }
  // The number in the key is the index of the field: "Y97-12" writes element 12 and "Y97-1"
  // element 1.
  EXPECT_EQ(k.m().i32(kmen::MZLPOSNENUL_A, 12), 99);
  EXPECT_EQ(k.m().i32(kmen::MZLPOSNENUL_A, 1), 11);
  EXPECT_EQ(k.m().u16(kmen::KALPOS), 12);
  // A record number beyond 16 bits is refused and changes nothing.
  EXPECT_THROW((void)k.SetItemByKey("FPos", "70000"), core::RangeError);
  EXPECT_EQ(k.m().u16(kmen::FPOS), 700);

  ASSERT_TRUE(k.SetItemByKey("DPoslZmMZVH", "17.03.2026"));
  EXPECT_EQ(k.m().date(kmen::DATUMPOSLZMENYPROMZVH), core::PackDate(17, 3, 2026));
  EXPECT_EQ(Get(k, "DPoslZmMZVH").text, "17.03.2026");
}

// Keys beside the computed ones (another case, a number past a family's
// last, a trailing space) are neither read nor written as computed items,
// nor taken for a stored one.
TEST(KmenComputedItems, KeysBesideTheComputedOnesReachNothing) {
  MasterEnv env;
  Type_Kmen_obj k;
  // Gives FPOS a value other than the 5 written below, so a near-miss key that reached the field
  // would show.
  ASSERT_TRUE(k.SetItemByKey("FPos", "700"));
  for (const char* key : {"fpos", "FPos ", "Y97-0", "Y97-13", "Y97-", "_PP_DoPers_0", "_PP_DoPers_6", "_PP_DoPers_",
                          "VGN_RozhObd_Obdobi_", "STR_Rodne", "mesp"}) {
    EXPECT_FALSE(Get(k, key).found) << key;
    // The refusal is an ordinary false and not an exception, unlike a known key with a number out
    // of range.
    EXPECT_FALSE(k.SetItemByKey(key, "5")) << key;
  }
  EXPECT_EQ(k.m().u16(kmen::FPOS), 700);
  EXPECT_EQ(k.m().u8(kmen::MESP), 0);
}

// Follows a birth number and an insurance number through their printed forms: with a slash,
// without one, in parts, and exchanged for another number or a date when the person is a
// foreigner.
TEST(KmenComputedItems, BirthAndInsuranceNumberForms) {
  MasterEnv env;
  Type_Kmen_obj k;
  // Both parts empty: no lone slash and no digest.
  for (const char* key : {"STR_RodneCis", "STR_RCHash", "STR_RodneCisN", "STR_RodCisZPdleCiz"}) {
    const Item i = Get(k, key);
    EXPECT_TRUE(i.found) << key;
    EXPECT_EQ(i.text, "") << key;
  }
  // One number is written with a slash and one with a blank; both must be split into the same two
  // parts, six digits and the rest.
  Set(k, {{"Y2fg", "800101/1234"}, {"2ij", "901234 5678"}});
  EXPECT_EQ(k.m().text(kmen::RODNECIS1), "800101");
  EXPECT_EQ(k.m().text(kmen::CISPROZP2), "5678");
  // The birth date is set directly because two of the foreigner's forms below print it in place of
  // the birth number.
  k.m().set_date(kmen::NAROZEN, core::PackDate(1, 1, 1980));
  k.m().set_text(kmen::DICNEREZIDENT, "CZ12345");

  const struct {
    const char* key;
    std::string czech, foreigner;
  } cases[] = {{"STR_RodneCis", "800101/1234", "800101/1234"},
               {"STR_RCHash", "901B69C61B1E50AD4B1CAA78C75914F5", "901B69C61B1E50AD4B1CAA78C75914F5"},
               {"STR_RodneCisN", "8001011234", "8001011234"},
               {"Y2fg", "8001011234", "8001011234"},
               {"STR_RodneCis2", "1234", "1234"},
               {"STR_CisProZP", "9012345678", "9012345678"},
               {"STR_RodCisZPdleCiz", "800101/1234", "901234/5678"},
               {"STR_RodCisZPdleCzBL", "8001011234", "9012345678"},
               {"STR_RodCisDatNarDleCiz", "800101/1234", "19800101"},
               {"STR_RodCisClasssicDatNarozenDleCiz", "800101/1234", "01.01.1980"}};
  // Only CIZINEC changes between the two passes, so every difference between the columns comes
  // from it. The loop ends with the record still marked as a foreigner.
  for (const bool foreigner : {false, true}) {
    k.m().set_u8(kmen::CIZINEC, foreigner ? 1 : 0);
    for (const auto& c : cases) EXPECT_EQ(Get(k, c.key).text, foreigner ? c.foreigner : c.czech) << c.key;
  }
  // The tax number of a non-resident stands for the birth number.
  EXPECT_EQ(Get(k, "STR_RodCisNeboDic").text, "800101/1234");
  // The person is already a foreigner here and still had the birth number printed; it is REZIDENT
  // = 1 that brings in the tax number.
  k.m().set_u8(kmen::REZIDENT, 1);
  EXPECT_EQ(Get(k, "STR_RodCisNeboDic").text, "CZ12345");

  // By code: 2996 the birth number, 2977 the insurance number.
  ASSERT_TRUE(k.SetItemByCode(2996, 0, "755212/0012"));
  ASSERT_TRUE(k.SetItemByCode(2977, 0, "1.2.3"));
  EXPECT_EQ(Get(k, "STR_RodneCis").text, "755212/0012");
  // The dots of "1.2.3" are dropped, and with only three digits the whole number fits into the
  // first part.
  EXPECT_EQ(k.m().text(kmen::CISPROZP1), "123");
}

// Checks text and value together, since the two are worked out side by side: "A" goes with 1 and
// "N" with 0, but "SDRzd" gives its verdict in the text alone and keeps the value 0.
TEST(KmenComputedItems, FlagsAndYesNoItems) {
  MasterEnv env;
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> items;
    const char* key;
    std::string text;
    double value;
  } cases[] = {
      {"minor job kind 3", {{"Y3e", "3"}}, "STR_MR", "A", 1},
      {"minor job kind 4", {{"Y3e", "4"}}, "STR_MR", "A", 1},
      {"kind 2", {{"Y3e", "2"}}, "STR_MR", "N", 0},
      {"foreigner", {{"Y2h", "1"}}, "STR_Ciz", "A", 1},
      {"citizen", {}, "STR_Ciz", "N", 0},
      {"concurrent", {{"Y3j", "1"}}, "AN_Soubeh", "A", 1},
      {"not concurrent", {}, "AN_Soubeh", "N", 0},
      {"gross-wage link", {{"HfPos", "4"}}, "HrubMzdy", "ANO", 1},
      {"no gross-wage link", {}, "HrubMzdy", "", 0},
      {"income at the limit", {{"Y1a", "1"}}, "SDRzd", "Ano ( 2350416,- )", 0},
  };
  for (const auto& c : cases) {
    // A fresh record for each case, so a flag set by one cannot carry over into the next.
    Type_Kmen_obj k;
    Set(k, c.items);
    // Set for all the cases, though only the "SDRzd" row expects to see it. 2350416 is exactly the
    // limit of the company year, and an income equal to the limit still counts as "Ano".
    k.m().set_i32(kmen::ZDANPRIJEM, 2350416);
    const Item i = Get(k, c.key);
    EXPECT_EQ(i.text, c.text) << c.name;
    EXPECT_EQ(i.value, c.value) << c.name;
  }
  Type_Kmen_obj k;
  // One crown above the limit turns the verdict. The leading blank of " Ne" keeps it as wide as
  // "Ano".
  k.m().set_i32(kmen::ZDANPRIJEM, 2350417);
  EXPECT_EQ(Get(k, "SDRzd").text, " Ne ( 2350417,- )");
  EXPECT_EQ(Get(k, "Zrusen").text, "");
  ASSERT_TRUE(k.SetCancelFlag(1));
  EXPECT_EQ(Get(k, "Zrusen").text, "ZRUŠEN");
  EXPECT_EQ(Get(k, "Zrusen").value, 1);

  // Bits of the persons' flags: 2 to the power n - 1 when set.
  const struct {
    // The value is the weight of the bit, not 1: person 3 has the weight 4. Flags of 3 hold the
    // weights 1 and 2, so person 3 gives 0 and person 1 gives 1.
    int bits;
    const char* key;
    double value;
  } bits[] = {{4, "_PP_DoPers_3", 4}, {3, "_PP_DoPers_3", 0}, {3, "_PP_DoPers_1", 1}, {16, "_PP_DoPers_5", 16}};
  for (const auto& b : bits) {
    k.m().set_u8(kmen::PPBITDOMZVH, static_cast<std::uint8_t>(b.bits));
    EXPECT_EQ(Get(k, b.key).value, b.value) << b.key << " " << b.bits;
  }
}

// "SDRzd" judges the taxable income against the maximum assessment base of
// the processing year: 2,234,736 Kč in 2025, 2,350,416 Kč in 2026.  A year
// the statutory table lacks gives no verdict and says why.
TEST(KmenComputedItems, IncomeAgainstTheYearsMaximumBase) {
  // The same income of 2350416 is judged "Ne" in 2025 and "Ano" in 2026, which shows that the
  // limit follows the company period and is not fixed.
  MasterEnv env;
  const struct {
    std::uint16_t year;
    std::int32_t income;
    const char* text;
  } cases[] = {
      {2025, 2234736, "Ano ( 2234736,- )"},
      {2025, 2234737, " Ne ( 2234737,- )"},
      {2025, 2350416, " Ne ( 2350416,- )"},
      {2026, 2350416, "Ano ( 2350416,- )"},
      {2026, 2350417, " Ne ( 2350417,- )"},
      {core::statutory::kYearWithoutStatutoryValues, 100, "    ( 100,- )"},
      {core::statutory::kYearWithoutStatutoryValues, 3000000, "    ( 3000000,- )"},
  };
  for (const auto& c : cases) {
    // Each turn installs a period of its own over the one MasterEnv has set.
    samples::TestCompanyPeriod period{{.year = c.year, .month = 5}};
    const auto installed = period.Install();
    // The dialog host collects messages over all the turns, so a turn can only be judged by how
    // many it added; the count must be taken before the item is read.
    const std::size_t shown_before = env.host().entries().size();
    Type_Kmen_obj k;
    k.m().set_i32(kmen::ZDANPRIJEM, c.income);
    EXPECT_EQ(Get(k, "SDRzd").text, c.text) << c.year << " " << c.income;
    const auto& shown = env.host().entries();
    if (c.year == core::statutory::kYearWithoutStatutoryValues) {
      // An ASSERT, because the last entry is read next and an empty list has none.
      ASSERT_EQ(shown.size(), shown_before + 1) << c.income;
      EXPECT_EQ(shown.back().message.caption, "Interní chyba");
      EXPECT_EQ(shown.back().message.text, "funkce MaxVZSocPoj (chybí aktuální rok), kontaktujte naši firmu prosím");
    } else {
      EXPECT_EQ(shown.size(), shown_before) << c.year;
    }
  }
}

// Checks the printed date forms, first without any dates and then with the start, the end and the
// birth date filled.
TEST(KmenComputedItems, DateForms) {
  MasterEnv env;
  Type_Kmen_obj k;
  for (const char* key : {"DATE_UpravVystup", "YVystupRev", "VystupRev", "YVystupSmall"}) {
    const Item i = Get(k, key);
    EXPECT_TRUE(i.found) << key;
    EXPECT_EQ(i.text, "") << key;  // no end of employment
  }
  // The expected texts show the end of employment one day earlier, 06.03.2021 as 05.03.2021, while
  // the start and the birth date are only rearranged to year, month and day.
  Set(k, {{"Y10abc", "06.03.2021"}, {"Y8abc", "02.01.2019"}, {"Y2abc", "24.12.1990"}});
  const struct {
    const char* key;
    std::string text;
  } cases[] = {{"DATE_UpravVystup", "05.03.2021"}, {"YVystupRev", "2021.03.05"}, {"VystupRev", "2021.03.05"},
               {"YVystupSmall", "5.3.2021"},       {"yVstupRev", "2019.01.02"},  {"YNarozenRev", "1990.12.24"}};
  for (const auto& c : cases) EXPECT_EQ(Get(k, c.key).text, c.text) << c.key;

  // The start a year on, less a day; 29 February counts as the 28th.
  const struct {
    // Traced for the last pair: 01.01.2025 becomes 01.01.2026 and, less a day, 31.12.2025. The
    // first pair goes by way of 28.02.2025 to 27.02.2025.
    std::string start, text;
  } starts[] = {{"29.02.2024", "27.02.2025"}, {"15.06.2025", "14.06.2026"}, {"01.01.2025", "31.12.2025"}};
  for (const auto& s : starts) {
    Set(k, {{"Y3abc", s.start}});
    EXPECT_EQ(Get(k, "D_NastupPlusRokMinusDen").text, s.text) << s.start;
  }
}

// Fills two rows of the reference-period table, which starts in 01/2025, and reads single cells by
// a key that ends in the row number.
TEST(KmenComputedItems, PeriodTableRows) {
  MasterEnv env;
  Type_Kmen_obj k;
  Set(k, {{"Y8abc", "01.01.2020"}, {"Y41c", "1"}, {"Y41d", "2025"}, {"Y41-1", "25"}, {"Y43-1", "31000"},
          {"Y41-2", "28"}, {"Y43-2", "0"}});
  // CheckPeriodTable runs before any cell is read. Its messages, its result and the changed
  // `income` are not looked at here.
  core::TExtInfotext w;
  std::int32_t income = 1;
  (void)k.CheckPeriodTable(w, true, false, income, 1, 0);
  // Excluded days are the days of the month less the days entered: 31 - 25 = 6 in January, 28 - 28
  // = 0 in February and all 31 in the unfilled May. Row 13 is 05/2026, the month of the company
  // period, and not 01/2026, as counting on from 01/2025 would give. A wage base of 0 prints as an
  // empty text.
  const struct {
    const char* key;
    std::string text;
  } cases[] = {{"VGN_RozhObd_Obdobi_1", "01/2025"},     {"VGN_RozhObd_Obdobi_13", "05/2026"},
               {"VGN_RozhObd_VymZaklNP_1", "   31000"}, {"VGN_RozhObd_VymZaklNP_2", ""},
               {"VGN_RozhObd_KDnyPrumNP_1", "25"},      {"VGN_RozhObd_KDnyPrumNP_3", ""},
               {"VGN_RozhObd_VyloucDoby_1", " 6"},      {"VGN_RozhObd_VyloucDoby_2", "0"},
               {"VGN_RozhObd_VyloucDoby_5", "31"}};
  for (const auto& c : cases) {
    const Item i = Get(k, c.key);
    EXPECT_TRUE(i.found) << c.key;
    EXPECT_EQ(i.text, c.text) << c.key;
  }
  // Beyond the 14 rows the key is nobody's.
  EXPECT_FALSE(Get(k, "VGN_RozhObd_Obdobi_14").found);
}

// Stands in for the payroll unit with fixed answers, so an item showing one of them must have
// asked through the interface.
class FakeDerivedItems : public IKmenDerivedItems {
 public:
  std::string TerminationReasonLabel(Type_Kmen_obj&) override { return "5-výpověď §52a-c"; }
  std::int64_t GrossWageOfMonthItem(Type_Kmen_obj&) override { return 41250; }
  bool DepartmentName(Type_Kmen_obj&, std::int32_t number, std::string& name) override {
    // Knows department 7 alone; false leaves `name` untouched, and the item has to fall back to
    // the number.
    if (number != 7) return false;
    name = "Sklad";
    return true;
  }
};

// Covers the items that combine several fields or ask another object: names, the address, the
// derived payroll items and the linked personal record. Each outside source is tried first while
// it is absent and then once it is set.
TEST(KmenComputedItems, NamesAddressesLinkedRecordsAndDerivedItems) {
  MasterEnv env;
  Type_Kmen_obj k;
  Set(k, {{"Y109a", "Dlouhá"}, {"Y109b", "12"}, {"Y109f", "3"}, {"Y109c", "Praha"}, {"Y109d", "11000"},
          {"Y1b", "7"}});
  k.m().set_text(kmen::PRIJMENI, "Nováková");
  k.m().set_text(kmen::KRESTNI, "Eva");
  EXPECT_EQ(Get(k, "STR_Adresa").text, "Dlouhá 12/3, 11000  Praha");
  // The two house numbers are joined by a slash, and the full address above must contain the same
  // form.
  EXPECT_EQ(Get(k, "STR_AdresaCislo").text, "12/3");
  // The same by the codes of the computed items.
  std::string text;
  double value = 0;
  ASSERT_TRUE(k.GetItem("", 2993, value, text, 0));
  EXPECT_EQ(text, "12/3");
  ASSERT_TRUE(k.GetItem("", 2994, value, text, 0));
  EXPECT_EQ(text, "Dlouhá 12/3, 11000  Praha");
  EXPECT_EQ(Get(k, "Jmeno").text, "Nováková Eva");
  EXPECT_EQ(Get(k, "JmenoTituly").text, "Nováková Eva");

  // Without the payroll files: no label, no wage, the department's number.
  EXPECT_EQ(Get(k, "ZDVypov").text, "");
  EXPECT_EQ(Get(k, "VYP_HrMzdaVL").value, 0);
  EXPECT_EQ(Get(k, "UtvrS").text, "7");
  EXPECT_EQ(Get(k, "UtvrS").value, 7);
  FakeDerivedItems derived;
  // The provider is set for the whole process and `derived` is a local object, so the previous one
  // has to be put back before the test ends. The checks up to that point are EXPECTs, which do not
  // leave the test early and skip it.
  IKmenDerivedItems* previous = SetKmenDerivedItems(&derived);
  EXPECT_EQ(Get(k, "ZDVypov").text, "5-výpověď §52a-c");
  EXPECT_EQ(Get(k, "VYP_HrMzdaVL").text, "41250");
  EXPECT_EQ(Get(k, "VYP_HrMzdaVL").value, 41250);
  EXPECT_EQ(Get(k, "UtvrS").text, "Sklad");
  Set(k, {{"Y1b", "8"}});
  // The provider answers false for department 8, so the number is printed just as it was without a
  // provider.
  EXPECT_EQ(Get(k, "UtvrS").text, "8");  // not in the list
  (void)SetKmenDerivedItems(previous);

  // "PE" keys go to the linked personal record, and only when one is linked.
  EXPECT_FALSE(Get(k, "PE005").found);
  FakePersonalRecord personal;
  // From here on "PE" keys are served by this object; the write below lands in its map and not in
  // the employee record.
  k.SetPersonalRecord(&personal);
  ASSERT_TRUE(k.SetItemByKey("PE005", "Krátká"));
  EXPECT_EQ(personal.items["PE005"], "Krátká");
  const Item i = Get(k, "PE005");
  EXPECT_TRUE(i.found);
  EXPECT_EQ(i.text, "Krátká");
}

}  // namespace
// The country items look up a name from a stored code: 2973 from the code in item 389 and 2974
// from the one in item 261.
TEST(KmenComputedItems, CountryNamesOfTheCountryCodes) {
  MasterEnv env;
  Type_Kmen_obj k;
  std::string text;
  double value = 0;
  // No code, no name.
  ASSERT_TRUE(k.GetItem("", 2973, value, text, 0));
  EXPECT_EQ(text, "");
  // The expected names are read from the same code table, so the test holds whatever spelling the
  // table uses.
  std::string slovakia, germany;
  ASSERT_TRUE(records::CountryNameByCode("SK", slovakia));
  ASSERT_TRUE(records::CountryNameByCode("DE", germany));
  ASSERT_TRUE(k.SetItemByCode(389, 0, "SK"));
  ASSERT_TRUE(k.SetItemByCode(261, 0, "DE"));
  ASSERT_TRUE(k.GetItem("", 2973, value, text, 0));
  EXPECT_EQ(text, slovakia);
  ASSERT_TRUE(k.GetItem("", 2974, value, text, 0));
  EXPECT_EQ(text, germany);
  ASSERT_TRUE(k.GetItem("", 2975, value, text, 0));
  // Item 260 is not set in this test, so its part is read from the record; the country name
  // follows it after a comma.
  EXPECT_EQ(text, k.ItemTextByCode(260, 0) + ", " + germany);
}

}  // namespace pel::master
