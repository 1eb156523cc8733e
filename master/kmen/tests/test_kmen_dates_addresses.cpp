// The employee's employment dates, the place-and-date line and the address
// texts, read from the master record's items.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::master {
namespace {

using core::PackDate;
using core::TYPDATUM;
using testing::FakePersonalRecord;
using testing::MasterEnv;

void SetDate(Type_Kmen_obj& k, const char* key, TYPDATUM d) {
  ASSERT_TRUE(k.SetItemByKey(key, core::DateToDotText(d))) << key;
}

TEST(KmenDates, GettersReadTheirItemsAndHandleTheEmptyDate) {
  MasterEnv env;
  using Getter = bool (Type_Kmen_obj::*)(bool, TYPDATUM&);
  const struct {
    const char* key;
    Getter get;
  } cases[] = {
      {"Y3abc", &Type_Kmen_obj::StartDate},          {"Y8abc", &Type_Kmen_obj::EntryDate},
      {"Y10abc", &Type_Kmen_obj::EndDate},           {"Y67abc", &Type_Kmen_obj::DateY67abc},
      {"Y68abc", &Type_Kmen_obj::DateY68abc},
  };
  int day = 1;
  for (const auto& c : cases) {
    Type_Kmen_obj k;
    TYPDATUM out = PackDate(9, 9, 1999);
    // Empty: the flag decides the result, the date stays empty either way.
    EXPECT_TRUE((k.*c.get)(true, out)) << c.key;
    EXPECT_TRUE(core::IsEmptyDate(out)) << c.key;
    out = PackDate(9, 9, 1999);
    EXPECT_FALSE((k.*c.get)(false, out)) << c.key;
    EXPECT_TRUE(core::IsEmptyDate(out)) << c.key;
    // Every getter reads its own item: a distinct date for each.
    const TYPDATUM d = PackDate(day++, 4, 2025);
    SetDate(k, c.key, d);
    EXPECT_TRUE((k.*c.get)(false, out)) << c.key;
    EXPECT_EQ(out, d) << c.key;
  }
}

TEST(KmenDates, DayBeforeVariantsCrossMonthsAndYears) {
  MasterEnv env;
  using Getter = bool (Type_Kmen_obj::*)(bool, TYPDATUM&);
  const struct {
    const char* key;
    Getter get;
  } getters[] = {{"Y10abc", &Type_Kmen_obj::DayBeforeEndDate},
                 {"Y68abc", &Type_Kmen_obj::DayBeforeDateY68abc}};
  const struct {
    TYPDATUM date, before;
  } dates[] = {{PackDate(1, 3, 2024), PackDate(29, 2, 2024)},
               {PackDate(1, 3, 2025), PackDate(28, 2, 2025)},
               {PackDate(1, 1, 2025), PackDate(31, 12, 2024)},
               {PackDate(15, 6, 2026), PackDate(14, 6, 2026)}};
  for (const auto& g : getters) {
    Type_Kmen_obj empty;
    TYPDATUM out{};
    EXPECT_FALSE((empty.*g.get)(false, out)) << g.key;
    EXPECT_TRUE((empty.*g.get)(true, out)) << g.key;
    EXPECT_TRUE(core::IsEmptyDate(out)) << g.key;  // an empty date is not moved
    for (const auto& d : dates) {
      Type_Kmen_obj k;
      SetDate(k, g.key, d.date);
      EXPECT_TRUE((k.*g.get)(false, out)) << g.key;
      EXPECT_EQ(out, d.before) << g.key << " " << core::DateToDotText(d.date);
    }
  }
}

TEST(KmenDates, PlaceAndDateTakesTheEarlierOfTodayAndTheStart) {
  MasterEnv env;
  testsupport::PeriodFilesFixture period({.month = 5});
  period.WriteParam();
  auto params = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  ASSERT_TRUE(params->SetItemByKey("P012", "Brno  "));
  (void)params::SetCompanyParams(std::move(params));

  const TYPDATUM today = core::TodayDate();
  const TYPDATUM next_month = core::AddMonthsToDate(today, 1);
  const TYPDATUM last_year = PackDate(3, 2, today.ROK - 1);
  const struct {
    TYPDATUM start;
    std::string text;
  } cases[] = {{next_month, "Brno, " + core::DateToDotText(today)},
               {last_year, "Brno, 03.02." + std::to_string(today.ROK - 1)},
               {TYPDATUM{}, "Brno, 00.00.0000"}};
  for (const auto& c : cases) {
    Type_Kmen_obj k;
    if (!core::IsEmptyDate(c.start)) SetDate(k, "Y3abc", c.start);
    EXPECT_EQ(k.PlaceAndDateText(), c.text);
  }
  params::ResetCompanyParams();
}

void SetItems(Type_Kmen_obj& k, const std::map<std::string, std::string>& items) {
  for (const auto& [key, text] : items) ASSERT_TRUE(k.SetItemByKey(key, text)) << key;
}

// The full name is the surname and the first name (or the other way
// round) with the title before the name after a comma, each part as the
// record stores it without the spaces around it, Czech letters and all.
TEST(KmenNames, TheFullNameJoinsItsPartsTrimmed) {
  MasterEnv env;
  const struct {
    const char* surname;
    const char* first;
    const char* title;
    const char* surname_first;
    const char* first_name_first;
  } cases[] = {
      {"  Žluťoučká  ", " Eva", "", "Žluťoučká Eva", "Eva Žluťoučká"},
      {"Dvořák", "Jiří  ", "  Mgr. ", "Dvořák Jiří, Mgr.", "Jiří Dvořák, Mgr."},
      {"Nováková Malá", "Ilona Marie", "Ing. arch.", "Nováková Malá Ilona Marie, Ing. arch.",
       "Ilona Marie Nováková Malá, Ing. arch."},
      {"   ", "", " ", " ", " "},
  };
  for (const auto& c : cases) {
    Type_Kmen_obj k;
    k.m().set_text(kmen::PRIJMENI, c.surname);
    k.m().set_text(kmen::KRESTNI, c.first);
    k.m().set_text(kmen::TITUL, c.title);
    EXPECT_EQ(k.FullName(false), c.surname_first) << c.surname;
    EXPECT_EQ(k.FullName(true), c.first_name_first) << c.surname;
  }
}

// The full name "with titles" (JmenoTituly, code 2992) is the name with
// both titles only when the company's P324 says so, else the plain full
// name, as it is without loaded parameters.
TEST(KmenNames, TheNameWithTitlesFollowsTheCompanysSwitch) {
  MasterEnv env;
  Type_Kmen_obj k;
  SetItems(k, {{"Y104a", "Nováková"}, {"Y104b", "Eva"}, {"Y104c", "Ing."}, {"Y104d", "Ph.D."}});
  const std::string plain = k.FullName(false);
  const std::string titled = k.FullNameWithTitles(false);
  ASSERT_EQ(titled, "Ing. Nováková Eva, Ph.D.");
  ASSERT_NE(plain, titled);
  const auto both = [&k] {
    std::string by_key, by_code;
    double value = 0;
    (void)k.GetItemByKey("JmenoTituly", by_key, value);
    (void)k.GetItem("", 2992, value, by_code, 0);
    return by_key + " | " + by_code;
  };
  EXPECT_EQ(both(), plain + " | " + plain);
  testsupport::PeriodFilesFixture period({.month = 5});
  period.WriteParam();
  const std::pair<const char*, const std::string*> cases[] = {{"1", &titled}, {"0", &plain}};
  for (const auto& [p324, name] : cases) {
    auto params = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(params->SetItemByKey("P324", p324));
    (void)params::SetCompanyParams(std::move(params));
    EXPECT_EQ(both(), *name + " | " + *name) << p324;
  }
  // Any byte but 0 switches it on, as the item's value says.
  auto params = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  params::SetMemU8(params->RecordBuffer(), params::item::P324, 7);
  ASSERT_NE(params->ItemValue("P324"), 0);
  (void)params::SetCompanyParams(std::move(params));
  EXPECT_EQ(both(), titled + " | " + titled);
  params::ResetCompanyParams();
}

TEST(KmenAddress, PermanentAddressByKeyAndByCodeInEveryLayout) {
  MasterEnv env;
  Type_Kmen_obj k;
  SetItems(k, {{"Y109a", "  Dlouhá "}, {"Y109b", " 12"}, {"Y109f", "3a "}, {"Y109c", " Praha"}, {"Y109d", "11000"}});
  const struct {
    int layout;
    std::string text;
  } layouts[] = {{1, "Dlouhá 12/3a, 11000  Praha"}, {2, "Dlouhá 12/3a, 11000  Praha"},
                 {3, "11000  Praha, Dlouhá 12/3a"}, {4, "Dlouhá 12/3a"},
                 {5, "11000  Praha"}};
  for (const auto& l : layouts) {
    EXPECT_EQ(k.AddressText(l.layout), l.text) << l.layout;
    EXPECT_EQ(k.AddressTextByCode(l.layout), l.text) << l.layout;
  }
  EXPECT_EQ(k.StreetLine(), "Dlouhá 12/3a");
  EXPECT_EQ(k.StreetLineByCode(), "Dlouhá 12/3a");
  EXPECT_EQ(k.PostcodeTownLine(), "11000  Praha");
  EXPECT_EQ(k.PostcodeTownLineByCode(), "11000  Praha");
  EXPECT_EQ(k.AddressNumbers(), "12/3a");
  EXPECT_EQ(k.AddressNumbersByCode(), "12/3a");

  // Without a street the town names the street line.
  Type_Kmen_obj village;
  SetItems(village, {{"Y109b", "7"}, {"Y109c", "Lhota"}});
  EXPECT_EQ(village.StreetLine(), "Lhota 7");
  EXPECT_EQ(village.AddressNumbers(), "7");
  EXPECT_EQ(village.PostcodeTownLine(), "Lhota");
}


TEST(KmenAddress, MailingAddressChoosesPersonalSecondOrPermanent) {
  MasterEnv env;
  const std::map<std::string, std::string> permanent = {{"Y109a", "Dlouhá"}, {"Y109b", "1"}, {"Y109c", "Praha"}};
  const std::map<std::string, std::string> second = {{"Y106", "Krátká"}, {"Y116p", "2"}, {"Y107", "Brno"}};
  FakePersonalRecord empty_personal;
  FakePersonalRecord personal_postcode;
  personal_postcode.items["PE034"] = "60200";
  const struct {
    const char* name;
    FakePersonalRecord* personal;
    bool second_address;
    const char* mail_flag;
    std::string text;
  } cases[] = {
      {"personal postcode only", &personal_postcode, true, "1", "personal 2"},
      {"empty personal, flag 0", &empty_personal, true, "0", "Dlouhá 1, Praha"},
      {"no personal, flag 0", nullptr, true, "0", "Dlouhá 1, Praha"},
      {"flag set, second filled", nullptr, true, "1", "Krátká 2, Brno"},
      {"flag set, second empty", nullptr, false, "1", "Dlouhá 1, Praha"},
  };
  for (const auto& c : cases) {
    Type_Kmen_obj k;
    SetItems(k, permanent);
    if (c.second_address) SetItems(k, second);
    SetItems(k, {{"Y23e", c.mail_flag}});
    k.SetPersonalRecord(c.personal);
    EXPECT_EQ(k.MailingAddressText(2), c.text) << c.name;
    // Both lines at once come from the address the text came from.
    EXPECT_EQ(k.MailingAddressLines(), std::pair(k.MailingAddressText(4), k.MailingAddressText(5))) << c.name;
  }
}

// A run reads the address of one employee after another through the
// items it resolved once: each record's lines are its own, an empty part
// after a filled one included, and the same record read again reads alike.
TEST(KmenAddress, MailingLinesOfRecordsReadOneAfterAnother) {
  MasterEnv env;
  const struct {
    const char* name;
    std::map<std::string, std::string> items;
    std::pair<std::string, std::string> lines;
  } cases[] = {
      {"permanent, spaced", {{"Y109a", "  Dlouhá "}, {"Y109b", " 12"}, {"Y109f", "3a "}, {"Y109c", " Praha"},
                             {"Y109d", "11000"}, {"Y23e", "0"}},
       {"Dlouhá 12/3a", "11000  Praha"}},
      {"mail to the second", {{"Y109a", "Dlouhá"}, {"Y109b", "1"}, {"Y109c", "Praha"}, {"Y106", "Krátká"},
                              {"Y116p", "2"}, {"Y116o", "4"}, {"Y107", "Brno"}, {"Y108", "60200"}, {"Y23e", "1"}},
       {"Krátká 2/4", "60200  Brno"}},
      {"nothing filled", {}, {"", ""}},
      {"village, second empty", {{"Y109b", "7"}, {"Y109c", "Lhota"}, {"Y23e", "1"}}, {"Lhota 7", "Lhota"}},
  };
  std::vector<std::unique_ptr<Type_Kmen_obj>> records;
  for (const auto& c : cases) {
    records.push_back(std::make_unique<Type_Kmen_obj>());
    SetItems(*records.back(), c.items);
  }
  for (const std::size_t i : {0, 1, 2, 3, 0, 2, 1}) {
    EXPECT_EQ(records[i]->MailingAddressLines(), cases[i].lines) << cases[i].name;
    // The permanent address by its codes, a way that resolves nothing.
    if (cases[i].items.count("Y106") == 0) {
      EXPECT_EQ(records[i]->AddressText(4), records[i]->AddressTextByCode(4)) << cases[i].name;
    }
  }
}

}  // namespace
}  // namespace pel::master
