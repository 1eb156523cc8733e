// The P2-04 statement's own side: the quarter read from the employees'
// wage sheets, the statement file made once and made anew, the items typed
// into the record, the export's file name and the worksheet's parameters.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filings/statistics/p204/P204Statement.h"
#include "master/kmen/KmenLayout.h"
#include "reports/recap/tests/recap_fixture.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::statistics::p204 {
namespace p204_statement_tests {

namespace wt = worktickets;
using testsupport::recap::Person;
using testsupport::recap::Value;

class P204Quarter : public testsupport::recap::RecapPeriod {
 protected:
  // The people's list with every one counted (a first wage-list month set).
  master::TExtObjectListKmen& List(const std::vector<Person>& people) {
    Fill(view, people, 2);
    for (int i = 0; i < view.EOLKmen->Count(); ++i)
      view.EOLKmen->RecordAt(i)->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, i + 1);
    return *view.EOLKmen;
  }
  tableview::TExtTableIndexFilter view;
};

TEST_F(P204Quarter, ReadsTheQuartersMonthsOfEveryCountedEmployee) {
  auto& list = List({
      // registered in January and March; paid wage kind 10 (M_ item 10) in March
      {.sheet = {{"pd_EvidStav", 100, 1}, {"pd_PrepStav", 50, 1}, {"h_HodCelkem", 16000, 1},
                 {"pd_EvidStav", 100, 3}, {"pd_PrepStav", 100, 3}, {"h_HodCelkem", 8000, 3}}},
      // an agreement to perform work in February
      {.sheet = {{"KD_DruhCinnosti", 2, 2}, {"h_HodCelkem", 1000, 2}}},
      // not counted: no first wage-list month
      {.sheet = {{"pd_EvidStav", 100, 1}}},
  });
  list.RecordAt(2)->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 0);
  ASSERT_TRUE(list.RecordAt(0)->SetItemByKey("Y2f", "800101"));

  const std::vector<wt::TP204Employee> facts = P204EmployeesOf(list, 4);  // month 4: January to March
  ASSERT_EQ(facts.size(), 2u);
  EXPECT_EQ(facts[0].Y2f, "800101");
  const auto& jan = facts[0].Months[0];
  EXPECT_EQ(jan.Class, 1);
  EXPECT_DOUBLE_EQ(jan.ShareNatural, 1.0);
  EXPECT_DOUBLE_EQ(jan.ShareConverted, 0.5);
  EXPECT_DOUBLE_EQ(jan.Hours, 160.0);
  EXPECT_DOUBLE_EQ(facts[0].Months[2].Hours, 80.0);
  const auto& feb = facts[1].Months[1];
  EXPECT_EQ(feb.Class, 0);
  EXPECT_EQ(feb.Activity, 2);
  EXPECT_DOUBLE_EQ(feb.Hours, 10.0);

  // The record computed from them: 2 shares of 3 months, hours of both.
  wt::Type_CsuP204_obj r;
  ASSERT_TRUE(wt::ComputeP204(4, facts, r));
  EXPECT_EQ(r.Quarter(), 1);
  EXPECT_EQ(r.R01(), 1);  // (1 + 1) / 3 rounds to 1
  EXPECT_EQ(r.R06(), 240);
  EXPECT_EQ(r.A01(), 1);
  EXPECT_EQ(r.A03(), 10);
  EXPECT_TRUE(P204EmployeesOf(list, 2).empty());
}

// The period's own files: the master records and the wage sheets read by
// position for the months of the quarter, as the dialog computes them.
TEST_F(P204Quarter, ReadsThePeriodsFilesForTheQuarter) {
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                      {.id = 13, .oscis = 103, .name = "NOVÝ IVO"}},
                     13);
  {
    master::TExtObjectListKmen list;
    list.SetFileName(period.path("MZ_KMEN.DTA"));
    list.KeepFileOpen = true;
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    // 11 and 12 have wage lists in January to March; 13 none this year
    for (const std::int32_t id : {11, 12}) {
      master::Type_Kmen_obj* e = list.FindById(id);
      ASSERT_NE(e, nullptr);
      e->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, id - 10);
      for (int m = 1; m <= 3; ++m) e->m().set_i32(master::kmen::MZLPOSNENUL_A, id - 10, m);
      ASSERT_TRUE(list.WriteChanged(*e, false));
    }
  }
  auto s = payrolldata::TMzlPolStream::CreateForUpdate(period.company().params().GetWageListFilePath(false), 1);
  ASSERT_TRUE(s->WriteFileLabel('L', false));
  const std::vector<std::vector<Value>> sheets{
      {{"pd_EvidStav", 100, 1}, {"pd_EvidStav", 100, 2}, {"pd_EvidStav", 100, 3}, {"M_MesMzd", 30000, 1},
       {"M_MesMzd", 30000, 2}, {"M_MesMzd", 30000, 3}, {"M_MesMzd", 99999, 4}, {"h_HodCelkem", 16000, 2}},
      {{"KD_DruhCinnosti", 1, 3}, {"h_HodCelkem", 2000, 3}, {"M_MesMzd", 4000, 3}},
  };
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    payrolldata::TWageListDRecord r{};
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(11 + i));
    for (const Value& v : sheets[i]) testsupport::recap::PutValue(r, v);
    ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
  }
  s.reset();

  const std::vector<wt::TP204Employee> facts = CompanyP204Employees(3);  // month 3: January to March
  ASSERT_EQ(facts.size(), 2u) << dialogs->texts();
  wt::Type_CsuP204_obj r;
  ASSERT_TRUE(wt::ComputeP204(3, facts, r));
  EXPECT_EQ(r.R01(), 1);
  EXPECT_EQ(r.R03(), 90);  // April's 99999 lies outside the quarter
  EXPECT_EQ(r.R06(), 160);
  EXPECT_EQ(r.A02(), 1);
  EXPECT_EQ(r.A04(), 20);
  EXPECT_EQ(r.A06(), 4);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(P204Quarter, TheFileIsMadeOnceAndMadeAnewOnlyOnRequest) {
  const std::string path = period.path("MZ_CP204.DTA");
  std::filesystem::remove(path);
  int calls = 0;
  int headcount = 3;
  const TP204EmployeeSource source = [&](int month) {
    ++calls;
    EXPECT_EQ(month, 7);
    std::vector<wt::TP204Employee> staff(static_cast<std::size_t>(headcount));
    for (auto& e : staff)
      for (auto& m : e.Months) {
        m.Class = 1;
        m.ShareNatural = 1;
      }
    return staff;
  };
  ASSERT_TRUE(EnsureP204File(path, 7, source));
  wt::TCsuP204 r;
  ASSERT_EQ(r.Load(path), wt::kP204Read);
  EXPECT_EQ(r.Quarter(), 2);
  EXPECT_EQ(r.R01(), 3);

  // An existing file is the statement being edited: not computed again.
  headcount = 5;
  ASSERT_TRUE(EnsureP204File(path, 7, source));
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(ReloadP204File(path, 7, source));
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(r.Load(path), wt::kP204Read);
  EXPECT_EQ(r.R01(), 5);
  EXPECT_TRUE(dialogs->entries().empty());
}

TEST_F(P204Quarter, FailuresAreToldAndLeaveTheOldFigures) {
  const std::string path = period.path("MZ_CP204.DTA");
  std::filesystem::remove(path);
  const auto said = [&] {
    std::string out;
    for (const auto& e : dialogs->entries()) out += e.message.text + "\n";
    dialogs->clear();
    return out;
  };
  // Months 1 and 2 have no quarter yet.
  EXPECT_FALSE(EnsureP204File(path, 2, {}));
  EXPECT_EQ(said(), "Sestava se vytváří po skončení alespoň 1. čtvrtletí\n" + CannotCreateText(path) + "\n");
  std::filesystem::remove(path);

  // A loader that fails is a failed computation; no file is left.
  const TP204EmployeeSource broken = [](int) -> std::vector<wt::TP204Employee> {
    throw std::runtime_error("unreadable wage sheets");
  };
  EXPECT_FALSE(EnsureP204File(path, 4, broken));
  EXPECT_EQ(said(), "Nepodařilo se napočítat údaje pro ČSÚ P-204\n" + CannotCreateText(path) + "\n");
  EXPECT_FALSE(std::filesystem::exists(path));

  // A statement that cannot be computed again keeps its old figures.
  ASSERT_TRUE(EnsureP204File(path, 4, [](int) {
    std::vector<wt::TP204Employee> staff(2);
    for (auto& e : staff) e.Months[0].Class = 1, e.Months[0].ShareNatural = 3;
    return staff;
  }));
  EXPECT_FALSE(ReloadP204File(path, 4, broken));
  EXPECT_EQ(said(), "Nepodařilo se napočítat údaje pro ČSÚ P-204\n" + CannotCreateText(path) + "\n");
  wt::TCsuP204 kept;
  ASSERT_EQ(kept.Load(path), wt::kP204Read);
  EXPECT_EQ(kept.R01(), 2);
  EXPECT_FALSE(std::filesystem::exists(path + ".old"));
  EXPECT_FALSE(ReloadP204File(path, 2, {}));  // no quarter yet in February
  (void)said();
  ASSERT_EQ(kept.Load(path), wt::kP204Read);
  EXPECT_EQ(kept.R01(), 2);

  // A statement that cannot be removed stays as it was.
  const std::string held = period.path("held/");
  std::filesystem::create_directories(held + "MZ_CP204.DTA/inside");
  EXPECT_FALSE(ReloadP204File(held + "MZ_CP204.DTA", 4, {}));
  EXPECT_EQ(said(), CannotRemoveText(held + "MZ_CP204.DTA") + "\n");
  EXPECT_TRUE(std::filesystem::exists(held + "MZ_CP204.DTA/inside"));
}

TEST(P204Items, TypedTextsWithinTheirFieldsOnly) {
  const struct {
    int code;
    const char* typed;
    bool taken;
    const char* stored;
  } cases[] = {
      {6502, "12", true, "12"},          {6502, " 7 ", true, "7"},        {6502, "", true, "0"},
      {6502, "65535", true, "65535"},    {6502, "65536", false, "0"},     {6502, "-1", false, "0"},
      {6502, "1,5", false, "0"},         {6502, "abc", false, "0"},       {6504, "-12", true, "-12"},
      {6507, "2147483647", true, "2147483647"}, {6507, "2147483648", false, "0"},
      {6509, "1234", true, "1234"},      {6509, "1000000", false, "0"},   {6501, "4", true, "4"},
      {6501, "5", false, "0"},           {6510, "01", true, "01"},        {6510, "001", false, "00"},
      {6508, "Poznámka k výkazu", true, "Poznámka k výkazu"},
      {6516, "9", true, "9"},            {6599, "1", false, ""},
  };
  for (const auto& c : cases) {
    wt::TCsuP204 r;
    r.SetSummaryNumber("00");
    EXPECT_EQ(SetP204ItemText(r, c.code, c.typed), c.taken) << c.code << " " << c.typed;
    EXPECT_EQ(r.ItemTextByCode(c.code), c.stored) << c.code << " " << c.typed;
  }
  wt::TCsuP204 r;
  EXPECT_FALSE(SetP204ItemText(r, 6508, std::string(100, 'x')));
  EXPECT_TRUE(SetP204ItemText(r, 6508, std::string(99, 'x')));
  // every item the form shows has its definition, the quarter first
  ASSERT_EQ(P204Items().size(), 16u);
  EXPECT_EQ(P204Items().front().code, 6501);
  for (int code = 6501; code <= 6516; ++code) EXPECT_NE(P204ItemOf(code), nullptr) << code;
}

TEST(P204Export, TheFileIsNamedByTodayNotByTheQuarter) {
  EXPECT_EQ(P204ExportFileName({15, 1, 2026}), "P204_20260115.XML");
  EXPECT_EQ(P204ExportFileName({3, 11, 2025}), "P204_20251103.XML");
}

TEST(P204Export, WorksheetParametersInTheirNumbers) {
  wt::Type_CsuP204_obj r;
  r.SetQuarter(3);
  r.SetR01(12);
  r.SetR06(1880);
  r.SetA01(2);
  r.SetA06(45);
  r.SetNace(25620);
  const std::vector<std::string> p = P204PrintParameters(r, "Pila Horní", "15.01.2026");
  ASSERT_EQ(p.size(), 27u);
  EXPECT_EQ(p[0], "Podklad pro Výkaz P 2-04 za 3. čtvrtletí");
  EXPECT_EQ(p[1], "15.01.2026");
  EXPECT_EQ(p[2], "Pila Horní");
  EXPECT_EQ(p[3], "12");
  EXPECT_EQ(p[8], "1880");
  EXPECT_EQ(p[9], "Průměrný evidenční počet zaměstnanců ve fyzických osobách");
  EXPECT_EQ(p[14], "Počet odpracovaných hodin zaměstnanci v evidenčním stavu");
  EXPECT_EQ(p[15], "2");
  EXPECT_EQ(p[20], "45");
  EXPECT_EQ(p[26], "Odměny osobám pracujícím na dohodu o pracovní činnosti (v tis. Kč)");
  // the CZ-NACE code is not printed
  for (const std::string& s : p) EXPECT_EQ(s.find("25620"), std::string::npos);
}

}  // namespace p204_statement_tests
}  // namespace pel::filings::statistics::p204
