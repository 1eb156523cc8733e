// The plain payslip view's computed items and section tests, read from a
// written wage sheet and master record through the real accessors.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/text/S_NUM.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/payslips/PlainPayslip.h"
#include "reports/payslips/tests/plain_payslip_fixture.h"

namespace {

using namespace pel;
using testsupport::payslips::MasterValue;
using testsupport::payslips::PayslipPerson;
using testsupport::payslips::SheetValue;
using testsupport::payslips::kMonth;

class PlainPayslipItems : public testsupport::payslips::PlainPayslipPeriod {};

SheetValue Hours(const char* key, int hundredths) { return {0, payrolldata::HourItemIndex(key), hundredths}; }
// A day entry holds the working-day item in its low half and the
// calendar-day item in its high half.
SheetValue CalendarDays(const char* key, int days) {
  return {3, payrolldata::CalendarDayItemIndex(key), static_cast<std::int32_t>(days * 65536)};
}

std::string F72(double v) { return core::FormatRealFixed(7, 2, false, v); }

}  // namespace

TEST_F(PlainPayslipItems, HourLinesAreTheSumsOfTheirItems) {
  PlainView(
      {{.sheet = {Hours("h_HodCelkem", 16800), Hours("h_HodUkol", 4000), Hours("h_Prescas1", 150),
                  Hours("h_Prescas3", 200), Hours("h_SvatekPresc1", 50), Hours("h_SvatekSmena", 800),
                  Hours("h_Trest", 800), Hours("h_SvatekNepl", 400), Hours("h_HodSoNe1", 300), Hours("h_HodSoNe2", 125),
                  Hours("h_Dovolena", 1600), Hours("h_HodNevybrDov", 200), Hours("h_Prostoje", 100),
                  Hours("h_HodVyluky", 250), CalendarDays("KD_Nemoc", 5), CalendarDays("KD_OCR", 3)}}});
  struct Case {
    const char* key;
    std::string text;
  };
  const Case cases[] = {
      {"_CasHod", F72(128)},       // all hours less the piece-work hours
      {"_PripPrescHod", F72(4)},   // overtime 1 and 3 and the holiday overtime
      {"_PripSvatHod", F72(8.5)},  // the holiday shift and its overtime
      {"_NeplacNepr", F72(12)},       {"_SobotaNe", F72(4.25)}, {"_NahrDovolenaHod", F72(18)},
      {"_NahrPrekazkyHod", F72(3.5)}, {"_KalDnyNem", "8"},
  };
  for (const Case& c : cases) EXPECT_EQ(Item(0, c.key), c.text) << c.key;
}

TEST_F(PlainPayslipItems, HeaderTextsByEmploymentAndWageKind) {
  struct Case {
    const char* relation;  // Y3f
    const char* partner;   // Y3e
    const char* tariff;    // Y4c
    const char* relation_text;
    const char* wage_caption;
  };
  const Case cases[] = {
      {"0", "0", "0", "Zaměstnanec s pracovní smlouvou", "Základní mzda:"},
      {"1", "0", "1", "Dohoda o PČ", "Hodinový tarif:"},
      {"2", "0", "0", "Dohoda o PP", "Základní mzda:"},
      {"22", "0", "0", "Dohoda o PP", "Základní mzda:"},
      {"3", "0", "0", "Společník s pracovní smlouvou", "Základní mzda:"},
      {"3", "1", "0", "Společník bez pracovní smlouvou", "Základní mzda:"},
      {"4", "0", "0", "člen statutárního orgánu", "Základní mzda:"},
      {"9", "0", "0", "člen orgánu družstva", "Základní mzda:"},
      {"10", "0", "0", "", "Základní mzda:"},
  };
  std::vector<PayslipPerson> people;
  for (const Case& c : cases)
    people.push_back({.master = {{"Y3f", 0, c.relation}, {"Y3e", 0, c.partner}, {"Y4c", 0, c.tariff}}});
  PlainView(people);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Item(i, "_PracPomer"), cases[i].relation_text);
    EXPECT_EQ(Item(i, "_ZaklMzdaHodTarif"), cases[i].wage_caption);
  }
  // "Měsíční FIX:" for the custom variant 40, unless the wage is hourly.
  ASSERT_TRUE(params_->SetItemByKey("P018", "40"));
  EXPECT_EQ(Item(0, "_ZaklMzdaHodTarif"), "Měsíční FIX:");
  EXPECT_EQ(Item(1, "_ZaklMzdaHodTarif"), "Hodinový tarif:");
}

TEST_F(PlainPayslipItems, DailyHoursAreTheActualOnesElseTheWeekOverFiveAndAgreementsShowNone) {
  // 5c and 5a in hundredths of an hour, as the record keeps them.
  PlainView({{.master = {{"Y5a", 0, "3800"}}},
             {.master = {{"Y5a", 0, "4000"}}},
             {.master = {{"Y3f", 0, "2"}, {"Y5a", 0, "4000"}}},
             {.master = {{"Y3f", 0, "22"}, {"Y5a", 0, "4000"}}},
             {.master = {{"Y5a", 0, "4000"}, {"Y5c", 0, "750"}}}});
  EXPECT_EQ(Item(0, "_SkutUvazek"), F72(7.6));
  EXPECT_EQ(Item(1, "_SkutUvazek"), F72(8));
  EXPECT_EQ(Item(2, "_SkutUvazek"), "");
  EXPECT_EQ(Item(3, "_SkutUvazek"), "");
  EXPECT_EQ(Item(4, "_SkutUvazek"), F72(7.5));
  EXPECT_EQ(Employee(4).m().i16(master::kmen::SKUTDENUVAZ), 750);
}

TEST_F(PlainPayslipItems, AnAgreementWithoutAlternativeShiftHasNoRemainingHolidayDays) {
  // Eight-hour shifts, 98 hours left.
  const std::vector<MasterValue> holiday = {{"Y5a", 0, "4000"}, {"", 187, "800"}, {"", 1627, "9800"}};
  std::vector<PayslipPerson> people;
  for (const char* kind : {"1", "2", "22", "0"}) {
    people.push_back({.master = holiday});
    people.back().master.push_back({"", 19, kind});
  }
  people.push_back({.master = holiday});
  people.back().master.push_back({"", 19, "2"});
  people.back().master.push_back({"", 30, "800"});
  PlainView(people);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Item(i, "_DovZustatekDnu"), "") << i;
    EXPECT_EQ(Value(i, "_DovZustatekDnu"), 0) << i;
  }
  EXPECT_EQ(Item(3, "_DovZustatekDnu"), "12.0d");
  EXPECT_EQ(Item(4, "_DovZustatekDnu"), "12.0d");
  EXPECT_EQ(Item(3, "_DovZustatekHod"), F72(98) + "h");
}

TEST_F(PlainPayslipItems, TheHolidayAdjustmentComesOffEntitlementAndBalance) {
  PlainView({{.master = {{"Y5a", 0, "4000"}, {"", 187, "800"}, {"", 1627, "16000"}}}});
  EXPECT_EQ(Item(0, "_DovNarokHod"), F72(160) + "h");
  reports::PlainPayslipSettings().holiday_adjustment = 16;
  EXPECT_EQ(Item(0, "_DovNarokHod"), F72(144) + "h");
  EXPECT_EQ(Item(0, "_DovZustatekHod"), F72(144) + "h");
  EXPECT_EQ(Item(0, "_DovZustatekDnu"), "18.0d");
}

// The adjustment (51h) adds to the entitlement and the cut for absence (51g)
// is its own figure, each read from its own field.
TEST_F(PlainPayslipItems, TheEntitlementTakesTheAdjustmentAndTheCutIsItsOwnField) {
  PlainView({{.master = {{"Y5a", 0, "4000"}, {"", 187, "800"}, {"", 1627, "16000"}, {"Y51h", 0, "800"},
                         {"Y51g", 0, "400"}}}});
  EXPECT_EQ(Item(0, "_DovNarokHod"), F72(168) + "h");
  EXPECT_EQ(Item(0, "_DovKraceniHod"), F72(4) + "h");
}

TEST_F(PlainPayslipItems, BirthdayWishesGoToThoseBornNextMonthAndDecemberLooksAtJanuary) {
  PlainView({{.master = {{"Y2abc", 0, "15.01.1990"}}},
             {.master = {{"Y2abc", 0, "15.12.1990"}}},
             {.master = {{"Y2abc", 0, "02.04.1985"}}}});
  reports::TPlainPayslipSettings& run = reports::PlainPayslipSettings();
  run.birthday_wishes = true;
  run.month = 12;
  EXPECT_EQ(Item(0, "gBlahoprani"), "Firma Zkušební firma s.r.o.");
  EXPECT_EQ(Item(0, "gBlahoprani1"), "Vám přeje všechno nejlepší k narozeninám");
  EXPECT_EQ(Item(1, "gBlahoprani"), "");
  EXPECT_EQ(Item(1, "gBlahoprani1"), "");
  run.month = 3;
  EXPECT_EQ(Item(0, "gBlahoprani1"), "");
  EXPECT_EQ(Item(2, "gBlahoprani1"), "Vám přeje všechno nejlepší k narozeninám");
  run.birthday_wishes = false;
  EXPECT_EQ(Item(2, "gBlahoprani"), "");
  EXPECT_EQ(Item(2, "gBlahoprani1"), "");
}

TEST_F(PlainPayslipItems, TheAnniversaryCompanyThanksInsteadOfWishing) {
  ASSERT_TRUE(params_->SetItemByKey("P002", "12345678"));
  params::SetClientIdList(params::ClientIdSet::PayslipAnniversary, {"12345678"});
  PlainView(
      {{.master = {{"Y3abc", 0, "01.03.2025"}, {"Y2abc", 0, "15.04.1990"}}}, {.master = {{"Y3abc", 0, "01.03.2026"}}}});
  reports::TPlainPayslipSettings& run = reports::PlainPayslipSettings();
  run.birthday_wishes = true;
  run.anniversary_text = true;
  EXPECT_EQ(Item(0, "gBlahoprani"), "");
  EXPECT_EQ(Item(0, "gBlahoprani1"), "Už jste s námi 1 rok! Děkujeme za spolupráci");
  EXPECT_EQ(Item(1, "gBlahoprani1"), "");
}

TEST(PlainPayslipAnniversary, YearsInCzechByCount) {
  struct Case {
    int entry_month, entry_year;
    const char* text;
  };
  const Case cases[] = {
      {3, 2025, "Už jste s námi 1 rok! Děkujeme za spolupráci"},
      {3, 2024, "Už jste s námi 2 roky! Děkujeme za spolupráci"},
      {3, 2022, "Už jste s námi 4 roky! Děkujeme za spolupráci"},
      {3, 2021, "Už jste s námi 5 let! Děkujeme za spolupráci"},
      {3, 2026, ""},  // entered this very month: no years yet
      {4, 2020, ""},  // another month
      {0, 0, ""},     // no entry date
  };
  for (const Case& c : cases)
    EXPECT_EQ(reports::AnniversaryText(c.entry_month, c.entry_year, 3, 2026), c.text) << c.entry_year;
}

TEST_F(PlainPayslipItems, NameNumberAndDepartmentOfTheLaserHeader) {
  PlainView({{.surname = "Dvořák", .first = "Petr", .master = {{"Y1a", 0, "123"}, {"Y1b", 0, "7"}}}});
  EXPECT_NE(Item(0, "L_Jmeno").find("Dvořák"), std::string::npos);
  EXPECT_EQ(Item(0, "L_OsCis"), Item(0, "Y1a"));
  EXPECT_EQ(Item(0, "L_Utvar"), "7");
  EXPECT_EQ(Item(0, "_OsCisId").rfind("OsCis_123 [", 0), 0u);
  ASSERT_TRUE(params_->SetItemByKey("P922", "1"));
  EXPECT_EQ(Item(0, "L_Jmeno"), "-");
}

TEST_F(PlainPayslipItems, SectionTestsLookOnlyAtTheirItems) {
  struct Case {
    const char* what;
    std::vector<SheetValue> sheet;
    bool wages, contributions, untaxed, deductions;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, false, false, false, false},
      {"wage item 180", {{1, 180, 100}}, true, false, false, false},
      {"wage item 94", {{1, 94, 100}}, true, true, false, false},
      {"wage item 178", {{1, 178, 100}}, true, true, false, false},
      {"meal allowance 83", {{1, 83, 100}}, true, false, true, false},
      {"deduction 46", {{2, 46, 100}}, false, false, true, false},
      {"deduction 50", {{2, 50, 100}}, false, false, true, false},
      {"deduction 17", {{2, 17, 100}}, false, false, false, true},
      {"deduction 18 (not listed)", {{2, 18, 100}}, false, false, false, false},
      {"deduction 59", {{2, 59, 100}}, false, false, false, true},
      {"deduction 60 (not listed)", {{2, 60, 100}}, false, false, false, false},
      {"negative deduction 90", {{2, 90, -5}}, false, false, false, true},
      // The ends of the counted runs of deductions and the kinds between.
      {"deduction 1", {{2, 1, 100}}, false, false, false, true},
      {"deduction 24", {{2, 24, 100}}, false, false, false, true},
      {"deduction 26 (not listed)", {{2, 26, 100}}, false, false, false, false},
      {"deduction 27", {{2, 27, 100}}, false, false, false, true},
      {"deduction 47", {{2, 47, 100}}, false, false, false, true},
      {"deduction 61", {{2, 61, 100}}, false, false, false, true},
  };
  std::vector<PayslipPerson> people;
  for (const Case& c : cases) people.push_back({.sheet = c.sheet});
  reports::VLTTableIndexFilter& view = PlainView(people);
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(view.HasWages(Employee(i)), c.wages);
    EXPECT_EQ(view.HasEmployerContributions(Employee(i)), c.contributions);
    EXPECT_EQ(view.HasUntaxedItems(Employee(i)), c.untaxed);
    EXPECT_EQ(view.HasDeductions(Employee(i)), c.deductions);
    // The same from the figures a payslip read in its pass.
    const reports::TPlainPayslipFigures figures(Employee(i), kMonth);
    EXPECT_EQ(view.HasWages(Employee(i), &figures), c.wages);
    EXPECT_EQ(view.HasEmployerContributions(Employee(i), &figures), c.contributions);
    EXPECT_EQ(view.HasUntaxedItems(Employee(i), &figures), c.untaxed);
    EXPECT_EQ(view.HasDeductions(Employee(i), &figures), c.deductions);
  }
}

// The personal assessment shows item 12b as the record holds it; "P124" 87
// reckons it for the wage kind 2 from items 5a and 5b, where neither is 0.
TEST_F(PlainPayslipItems, ThePersonalAssessmentIsReckonedOnlyForItsCustomVariant) {
  struct Case {
    const char* p124;
    const char* kind;  // Y4c
    const char* assessment, *week_a, *week_b;  // Y12b, Y5a, Y5b
    const char* text;
  };
  const Case cases[] = {
      {"0", "2", "1500", "4000", "2000", "1500"},   // the item as it stands
      {"87", "2", "1500", "4000", "2000", "3000"},  // 5a x 12b / 5b
      {"87", "0", "1500", "4000", "2000", "1500"},  // another wage kind
      {"87", "2", "0", "4000", "2000", "0"},        // nothing to reckon
      {"87", "2", "1500", "0", "2000", "1500"},     // 5a missing
      {"87", "2", "1500", "4000", "0", "1500"},     // 5b missing
  };
  std::vector<PayslipPerson> people;
  for (const Case& c : cases)
    people.push_back(
        {.master = {{"Y4c", 0, c.kind}, {"Y12b", 0, c.assessment}, {"Y5a", 0, c.week_a}, {"Y5b", 0, c.week_b}}});
  PlainView(people);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(params_->SetItemByKey("P124", cases[i].p124));
    EXPECT_EQ(Item(i, "_VOsOhH"), cases[i].text);
  }
}

// The figures a payslip reads in one pass answer every item of every slot
// as its single read does: each employee his own values, an item absent
// from one sheet no value of the sheet before, a sheet of another month
// nothing, item 162 in hundredths where the days' item 26 says so, and the
// gross income as the single read reckons it.
TEST_F(PlainPayslipItems, TheMonthsFiguresAreWhatTheSingleReadsAnswer) {
  const int gross = payrolldata::WageListItemNumberOfKey(5008, "M_ZdanitPrijem");
  const std::vector<PayslipPerson> people = {
      {.sheet = {Hours("h_HodCelkem", 16800), {1, 11, 20000}, {1, gross, 30000}, {1, 94, 500}, {1, 162, 12345},
                 {1, 180, 7}, {2, 31, 40}, {2, 90, -5}, CalendarDays("KD_Nemoc", 5), {3, 26, 65536 + 3},
                 {3, 60, 2}}},
      {.sheet = {Hours("h_HodCelkem", 15000), {1, 11, 21000}, {1, 162, 12345}, {2, 46, 100}}},
      {.sheet = {{1, 11, 22000, kMonth - 1}, {2, 31, 40, kMonth - 1}}},
      {},
  };
  PlainView(people);
  for (int i = 0; i < static_cast<int>(people.size()); ++i) {
    master::Type_Kmen_obj& e = Employee(i);
    const reports::TPlainPayslipFigures figures(e, kMonth);
    for (int slot = 0; slot < payrolldata::kWageListSlotCount; ++slot)
      for (const char* list : {"MzlHo", "MzlPD", "MzlKD"})
        for (int n = 0; n <= 260; ++n) {
          SCOPED_TRACE(testing::Message() << "employee " << i << " slot " << slot << " " << list << " item " << n);
          EXPECT_EQ(figures.Value(slot, n, std::string_view(list) == "MzlPD"),
                    payrolldata::WageListValue(e, kMonth, slot, n, {}, list, 0));
        }
    for (const char* key : {"M_ZdanitPrijem", "M_CistyPrijem", "M_VyplacenaMzd ", "no such item"})
      EXPECT_EQ(figures.Wage(key), payrolldata::WageListValue(e, kMonth, 1, 0, key, "MzlHo", 0)) << key;
  }
  // The fixture's values are where the comparison looks.
  const double first = reports::TPlainPayslipFigures(Employee(0), kMonth).Value(1, 11);
  EXPECT_NE(first, 0);
  EXPECT_NE(reports::TPlainPayslipFigures(Employee(1), kMonth).Value(1, 11), first);
  EXPECT_NE(reports::TPlainPayslipFigures(Employee(0), kMonth).Value(2, 31), 0);
  EXPECT_EQ(reports::TPlainPayslipFigures(Employee(1), kMonth).Value(2, 31), 0);
  EXPECT_EQ(reports::TPlainPayslipFigures(Employee(2), kMonth).Value(1, 11), 0);
  EXPECT_NE(reports::TPlainPayslipFigures(Employee(2), kMonth - 1).Value(1, 11), 0);
  // Read one after another into the same storage, as a run lends it from
  // payslip to payslip, each employee's figures are his alone.
  std::vector<double> storage;
  for (int i = 0; i < static_cast<int>(people.size()); ++i) {
    const reports::TPlainPayslipFigures own(Employee(i), kMonth);
    const reports::TPlainPayslipFigures lent(Employee(i), kMonth, &storage);
    for (int slot = 0; slot < payrolldata::kWageListSlotCount; ++slot)
      for (int n = 1; n <= payrolldata::WageListSlotPlaces(slot); ++n) {
        ASSERT_EQ(lent.Value(slot, n), own.Value(slot, n)) << "employee " << i << " slot " << slot << " item " << n;
        if (slot == 3) {
          ASSERT_EQ(lent.Value(3, n, true), own.Value(3, n, true)) << "employee " << i << " item " << n;
        }
      }
  }
}

// The figures' reader answers each name the levy rules ask as the single
// reader of the month does: every kind, a name it does not know, a name
// of one kind asked as another, each asked again and from a text of its
// own (not the literal it was first asked by), one employee after another.
TEST_F(PlainPayslipItems, TheFiguresReaderAnswersEachNameAsTheSingleReader) {
  const int gross = payrolldata::WageListItemNumberOfKey(5008, "M_ZdanitPrijem");
  const std::vector<PayslipPerson> people = {
      {.sheet = {{1, gross, 30000}, {1, 11, 20000}, {2, payrolldata::DeductionVariableIndex("S_SocPoj"), 1500},
                 CalendarDays("KD_Nemoc", 5), {3, payrolldata::WorkingDayItemIndex("pd_PocetOdprDnu"), 20}}},
      {.sheet = {{1, gross, 41000}, {2, payrolldata::DeductionVariableIndex("S_ZdrPoj"), 900}}},
  };
  PlainView(people);
  struct Case {
    int kind;
    const char* name;
  };
  const Case cases[] = {
      {payrolldata::kWageListAmounts, "M_ZdanitPrijem"},   {payrolldata::kWageListAmounts, "M_CistyPrijem"},
      {payrolldata::kWageListAmounts, "no such item"},     {payrolldata::kWageListAmounts, "S_SocPoj"},
      {payrolldata::kWageListDeductions, "S_SocPoj"},      {payrolldata::kWageListDeductions, "S_ZdrPoj"},
      {payrolldata::kWageListDeductions, "M_ZdanitPrijem"}, {payrolldata::kWageListCodes, "KD_Nemoc"},
      {payrolldata::kWageListStatistics, "pd_PocetOdprDnu"}, {payrolldata::kWageListStatistics, "KD_Nemoc"},
      {7, "M_ZdanitPrijem"},
  };
  for (int i = 0; i < static_cast<int>(people.size()); ++i) {
    master::Type_Kmen_obj& e = Employee(i);
    const reports::TPlainPayslipFigures figures(e, kMonth);
    const payrolldata::WageListMonthReader read = figures.Reader();
    const payrolldata::WageListMonthReader single = payrolldata::WageListReaderOf(e, kMonth);
    for (int round = 0; round < 2; ++round)
      for (const Case& c : cases) {
        const std::string own(c.name);
        SCOPED_TRACE(testing::Message() << "employee " << i << " kind " << c.kind << " " << c.name);
        EXPECT_EQ(read(c.kind, c.name), single(c.kind, c.name));
        EXPECT_EQ(read(c.kind, own), single(c.kind, own));
      }
  }
  // The fixture's values are where the comparison looks.
  EXPECT_NE(reports::TPlainPayslipFigures(Employee(0), kMonth).Reader()(payrolldata::kWageListAmounts, "M_ZdanitPrijem"),
            reports::TPlainPayslipFigures(Employee(1), kMonth).Reader()(payrolldata::kWageListAmounts, "M_ZdanitPrijem"));
  EXPECT_NE(reports::TPlainPayslipFigures(Employee(0), kMonth).Reader()(payrolldata::kWageListDeductions, "S_SocPoj"), 0);
}

// Far more names than the levy rules ask, each its own text, asked in two
// rounds in turn with the names kept apart: a name must never answer with
// the number another name was found under (one asked before it, or one
// whose text was freed and made again where it lay), also once the names
// known for the thread fill their room.
TEST_F(PlainPayslipItems, EveryNameAnswersItsOwnFigureHoweverManyAreAsked) {
  std::vector<SheetValue> sheet;
  for (int n = 1; n <= 180; ++n) sheet.push_back({1, n, 1000 + n});
  for (int n = 1; n <= 90; ++n) sheet.push_back({2, n, 5000 + n});
  PlainView({{.sheet = sheet}, {.sheet = {{1, 11, 777}}}});
  struct Name {
    int kind;
    std::string text;
  };
  std::vector<Name> names;
  for (int n = 1; n <= 180; ++n) names.push_back({payrolldata::kWageListAmounts, payrolldata::WageItemAlias(n)});
  for (int n = 1; n <= 90; ++n)
    names.push_back({payrolldata::kWageListDeductions, payrolldata::DeductionVariableName(n)});
  int shown = 0;
  for (int i = 0; i < 2; ++i) {
    master::Type_Kmen_obj& e = Employee(i);
    const reports::TPlainPayslipFigures figures(e, kMonth);
    const payrolldata::WageListMonthReader read = figures.Reader();
    const payrolldata::WageListMonthReader single = payrolldata::WageListReaderOf(e, kMonth);
    for (int round = 0; round < 2; ++round)
      for (const Name& name : names) {
        SCOPED_TRACE(testing::Message() << "employee " << i << " round " << round << " " << name.text);
        const double answer = read(name.kind, name.text);
        EXPECT_EQ(answer, single(name.kind, name.text));
        const std::string again(name.text);
        EXPECT_EQ(read(name.kind, again), answer);
        if (answer != 0) ++shown;
      }
    // The levies the payslip reckons so are the rules' own over the sheet.
    core::TYPOBDOBI period{};
    period.ROK = 2026;
    period.MES = kMonth;
    EXPECT_EQ(payrolldata::EmployerSocialInsuranceOfMonth(read, period),
              payrolldata::EmployerSocialInsuranceOfMonth(single, period));
    EXPECT_EQ(payrolldata::EmployerHealthInsuranceOfMonth(read, 2026),
              payrolldata::EmployerHealthInsuranceOfMonth(single, 2026));
  }
  // The fixture's values are where the comparison looks.
  EXPECT_GT(shown, 200);
}

// Names asked through one text whose bytes change where they lie, first
// in one order and then in others: each answers its own figure, whichever
// name was found before it. Asked on a thread of its own, which knows no
// names yet.
TEST_F(PlainPayslipItems, NamesAskedThroughOneChangingTextAnswerTheirOwnFigures) {
  std::vector<SheetValue> sheet;
  for (int n = 10; n <= 20; ++n) sheet.push_back({1, n, 1000 + n});
  PlainView({{.sheet = sheet}});
  std::vector<std::string> names;
  for (int n = 10; n <= 20; ++n) names.push_back(payrolldata::WageItemAlias(n));
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < names.size(); ++i) order.push_back(i);
  for (std::size_t i = 0; i < names.size(); i += 2) order.push_back(i);
  for (std::size_t i = names.size(); i-- > 0;) order.push_back(i);
  master::Type_Kmen_obj& e = Employee(0);
  std::vector<double> answers, expected;
  std::thread([&] {
    const reports::TPlainPayslipFigures figures(e, kMonth);
    const payrolldata::WageListMonthReader read = figures.Reader();
    const payrolldata::WageListMonthReader single = payrolldata::WageListReaderOf(e, kMonth);
    std::string text;
    text.reserve(64);
    for (const std::size_t i : order) {
      text.assign(names[i]);
      answers.push_back(read(payrolldata::kWageListAmounts, text));
      expected.push_back(single(payrolldata::kWageListAmounts, names[i]));
    }
  }).join();
  EXPECT_EQ(answers, expected);
  // The fixture's values are where the comparison looks.
  EXPECT_EQ(expected.front(), 1010);
}

// The employer's levies a payslip shows, from the figures read in its pass
// and from the single reads alike, are the rules' own over the sheet: each
// levy item taken from its own place (a base read for another would move
// the sum), the concurrent employment with its own health formula, and an
// employee with no levy figures at all.
TEST_F(PlainPayslipItems, TheEmployerLeviesAreTheRulesOwnOverTheSheet) {
  const auto wage = [](const char* alias, std::int32_t v) {
    return SheetValue{1, payrolldata::WageItemNumberOfAlias(alias), v};
  };
  struct Case {
    const char* what;
    std::vector<SheetValue> sheet;
  };
  const std::vector<Case> cases = {
      {"no levies", {}},
      {"every kind of base",
       {wage("M_ZaklPojSoc", 5000000), wage("M_VZSocPojHasic", 700000), wage("M_VZSocPojSoubehHasic", 300000),
        wage("M_VZSocPojRizikoveZam", 600000), wage("M_VZSocPojSoubehRizikoveZam", 200000),
        wage("M_VZSocPojSleva", 1500000), wage("M_VZSocPojSoubehSleva", 400000), wage("M_ZdravPojOrg", 12345),
        wage("M_ZaklZPOrg", 3000000), wage("M_ZaklZPSkutecny", 2000000), wage("M_SrazZPzamnec", 90000)}},
      {"normal base alone", {wage("M_ZaklPojSoc", 3000050), wage("M_ZaklZPOrg", 3000050)}},
      {"concurrent employment",
       {CalendarDays("KD_Soubeh", 1), wage("M_ZaklPojSoc", 2000000), wage("M_ZdravPojOrg", 50000),
        wage("M_ZaklZPOrg", 1000000), wage("M_ZaklZPSkutecny", 2000000), wage("M_SrazZPzamnec", 90000)}},
  };
  std::vector<PayslipPerson> people;
  for (const Case& c : cases) people.push_back({.sheet = c.sheet});
  reports::VLTTableIndexFilter& view = PlainView(people);
  core::TYPOBDOBI period{};
  period.ROK = 2026;
  period.MES = kMonth;
  int levied = 0;
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    SCOPED_TRACE(cases[static_cast<std::size_t>(i)].what);
    master::Type_Kmen_obj& e = Employee(i);
    const payrolldata::WageListMonthReader single = payrolldata::WageListReaderOf(e, kMonth);
    const std::int32_t social = payrolldata::EmployerSocialInsuranceOfMonth(single, period);
    const std::int32_t health = payrolldata::EmployerHealthInsuranceOfMonth(single, 2026);
    EXPECT_EQ(Item(i, "_OdvOrgSocPoj"), std::to_string(social));
    EXPECT_EQ(Item(i, "_OdvOrgZdrPoj"), std::to_string(health));
    const reports::TPlainPayslipFigures figures(e, kMonth);
    reports::TPlainPayslipShared shared;
    shared.figures = &figures;
    for (const auto& [key, expected] : {std::pair{"_OdvOrgSocPoj", social}, std::pair{"_OdvOrgZdrPoj", health}}) {
      double value = 0;
      std::string text;
      ASSERT_TRUE(view.Item(e, key, value, text, &shared)) << key;
      EXPECT_EQ(text, std::to_string(expected)) << key;
      EXPECT_EQ(value, expected) << key;
    }
    if (social != 0 && health != 0) ++levied;
  }
  EXPECT_EQ(levied, 3);
}
