// The rows of the deviation screens: their order, the recheck of one
// employee against his working month with the error numbers the cells
// carry, the refusal to save, the limit of items per employee, and the rows
// written as documents and posted into the employees' monthly items.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

// Y1a, OdKod, DenZa, DenKo, MPrDatum, Hod, ZvlDN.
TDeviationRow Row(const char* pn, const char* code, const char* dz = "", const char* dk = "", const char* day = "",
                  const char* hours = "", const char* zvl = "") {
  TDeviationRow r;
  r.Cell(kY1a).text = pn;
  r.Cell(kOdKod).text = code;
  r.Cell(kDenZa).text = dz;
  r.Cell(kDenKo).text = dk;
  r.Cell(kMPrDatum).text = day;
  r.Cell(kHod).text = hours;
  r.Cell(kZvlDN).text = zvl;
  return r;
}

TEST(DeviationRowOrder, ByEmployeeThenHourOnlyCodesThenDays) {
  const std::vector<TDeviationRow> rows = {
      Row("20", "2", "10", "14"),        // 0
      Row("10", "9", "3", "4"),          // 1
      Row("10", "1036", "", "", "", "8"),  // 2 hour-only code
      Row("10", "2", "33", "12"),        // 3 linked: sorts by its end day
      Row("10", "", "1", "2"),           // 4 no code: left out
      Row("", "9", "1", "2"),            // 5 no employee: left out
      Row("10", "2", "32", "2"),         // 6 from the previous month: day 0
      Row("10", "1009", "", "", "5", "4"),  // 7 hourly holiday on the 5th
      Row("10", "1024", "", "", "", "2"),   // 8
  };
  EXPECT_EQ(CollectRows(rows, true), (std::vector<int>{8, 2, 6, 1, 7, 3, 0}));
  EXPECT_EQ(CollectRows(rows, true, 20), (std::vector<int>{0}));
  EXPECT_EQ(DeviationRowKey(rows[4], 5, true), "");
  EXPECT_EQ(DeviationRowKey(rows[1], 2, true), "0000010\n99999\n03\n04\n99999\n0000\n0000\n0000000\n0002");
  EXPECT_EQ(DeviationRowKey(rows[7], 8, false), "99999\n05\n05\n99999\n0000\n0000\n0000004\n0008");
}

TEST(DeviationRowOrder, ErrorNumberAtTheStartOfAMessage) {
  struct Case {
    const char* message;
    int number;
  } cases[] = {{"(E514)U navazujících", 514}, {"(E518)", 518}, {"E514)x", 0}, {"(E51x)", 0}, {"", 0},
               {"(e514)", 0},                 {"(E5140)", 0}};
  for (const Case& c : cases) EXPECT_EQ(ReadCellErrorCode(c.message), c.number) << c.message;
}

class Recheck : public ::testing::Test {
 protected:
  Recheck() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    master_.personal_number = 10;
    master_.daily_hours = 8;
    master_.holiday_hours_of_year = 160;
    master_.schedule_hours = [](int) { return 8.0; };
  }
  void Run(int current = -1) {
    month_ = std::make_unique<TPracovMes>(&master_, 31, 3, 2026, 8, &stored_);
    RecheckEmployee(*month_, rows_, 10, current, facts_);
  }
  const TDeviationCell& Cell(int row, int col) const { return rows_[static_cast<std::size_t>(row)].Cell(col); }

  TWorkingMonthMaster master_;
  TEmployeeFacts facts_;
  std::vector<TDeviationEntry> stored_;
  std::vector<TDeviationRow> rows_;
  std::unique_ptr<TPracovMes> month_;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(Recheck, PaternityOnlyOnce) {
  rows_ = {Row("10", "21", "2", "4", "", "", "7"), Row("10", "21", "20", "22", "", "", "7")};
  Run();
  EXPECT_FALSE(Cell(0, kZvlDN).error);
  EXPECT_EQ(Cell(1, kZvlDN).message, "(E512)Otcovská může být zadána pouze jednou.");
  Run(1);
  EXPECT_EQ(Cell(1, kZvlDN).message, "(E511)Otcovská může být zadána pouze jednou.");
  rows_.erase(rows_.begin());
  rows_[0].Cell(kZvlDN).message = "(E512)Otcovská může být zadána pouze jednou.";
  Run();
  EXPECT_FALSE(Cell(0, kZvlDN).error);
  EXPECT_EQ(Cell(0, kZvlDN).message, "");
}

TEST_F(Recheck, ASicknessContinuedNextDayMustBeLinked) {
  struct Case {
    int first_code;
    const char* second_code;
    const char* second_from;
    const char* hours;
    int number;
  } cases[] = {
      {2, "4", "11", "", 514}, {2, "4", "33", "", 0},   {2, "4", "12", "", 0},
      {5, "1002", "11", "4", 515}, {2, "1003", "11", "4", 0}, {21, "1021", "11", "4", 516},
  };
  for (const Case& c : cases) {
    const std::string first = std::to_string(c.first_code);
    rows_ = {Row("10", first.c_str(), "1", "10", "", "", c.first_code == 21 ? "7" : "0"),
             Row("10", c.second_code, c.second_from, "13", "", c.hours)};
    Run();
    EXPECT_EQ(ReadCellErrorCode(Cell(1, kDenZa).message), c.number) << c.second_code << " from " << c.second_from;
    EXPECT_EQ(ReadCellErrorCode(Cell(1, kDenKo).message), c.number) << c.second_code;
  }
  // A fixed row is cleared by the next recheck.
  rows_ = {Row("10", "2", "1", "10"), Row("10", "4", "11", "13")};
  Run();
  ASSERT_TRUE(Cell(1, kDenZa).error);
  rows_[1].Cell(kDenZa).text = "33";
  Run();
  EXPECT_FALSE(Cell(1, kDenZa).error);
  EXPECT_FALSE(Cell(1, kDenKo).error);
}

TEST_F(Recheck, WorkingMonthTextsLandOnTheRowCells) {
  rows_ = {Row("10", "1009", "", "", "10", "5"), Row("10", "1010", "", "", "10", "4"), Row("10", "9", "3", "6"),
           Row("10", "2", "6", "8")};
  Run();
  // Row order: the holiday from the 3rd, the sickness from the 6th, then
  // the hours of the 10th by code, so the holiday hours find the day used.
  EXPECT_FALSE(Cell(1, kHod).error) << Cell(1, kHod).message;
  EXPECT_EQ(ReadCellErrorCode(Cell(0, kHod).message), 518);
  EXPECT_TRUE(Cell(0, kMPrDatum).error);
  EXPECT_FALSE(Cell(2, kDenZa).error);
  EXPECT_EQ(Cell(3, kDenZa).message.rfind("Nelze zadat celodenní odchylku( od 6 do 8 ) na 6-tého", 0), 0u)
      << Cell(3, kDenZa).message;
  EXPECT_TRUE(Cell(3, kDenKo).error);
  rows_[0].Cell(kHod).text = "4";
  rows_[3].Cell(kDenZa).text = "7";
  Run();
  for (int r = 0; r < 4; ++r)
    for (int c : {kDenZa, kDenKo, kMPrDatum, kHod}) EXPECT_FALSE(Cell(r, c).error) << r << "/" << c;
  EXPECT_EQ(month_->entered_deviation_count, 4);
}

TEST_F(Recheck, HolidayHoursAndHalfDays) {
  master_.old_balance_days = 1.5;
  rows_ = {Row("10", "9", "2", "4"), Row("10", "1009", "", "", "10", "881")};
  Run();
  // Three days: one and a half from last year's balance, the rest in hours.
  EXPECT_EQ(Cell(0, kHod).text, "12.00");
  EXPECT_DOUBLE_EQ(static_cast<double>(month_->old_days_drawn_entered), 1.5);
  EXPECT_EQ(Cell(1, kHod).text, "4.00");
  EXPECT_DOUBLE_EQ(month_->hours_drawn_entered, 12 + 4);
  std::string msg;
  CheckHolidayEntitlement(*month_, false, 9, 160 + 12 - 16 + 1, msg);
  EXPECT_FALSE(msg.empty());
}

TEST_F(Recheck, CodeNotAllowedForTheEmployee) {
  facts_.category = 4;
  rows_ = {Row("10", "2", "1", "3"), Row("10", "1", "5", "6")};
  Run();
  EXPECT_EQ(Cell(0, kOdKod).message,
            "Chybný kód odchylky - lze zadat jen u kategorií 1 a 2 (po dobu nemoci si přezadejte).");
  EXPECT_FALSE(Cell(1, kOdKod).error);
  facts_ = {.work_status = 11};
  Run();
  EXPECT_EQ(Cell(1, kOdKod).message, "Ukončený pracovní poměr - nelze zadat odchylky");
}

// The end day of every row is checked against the employee's dates on
// every recheck, silently: the failure stays on DK alone.
TEST_F(Recheck, EndDaysAgainstTheWorkingTimeAccount) {
  master_.account_from = {5, 3, 2026};
  master_.account_to = {20, 3, 2026};
  rows_ = {Row("10", "2", "1", "2"), Row("10", "9", "18", "25"), Row("10", "1002", "4", "5", "", "4"),
           Row("10", "2", "26", "27")};
  const std::string before =
      "Chyba : odchylka začíná\u00A0před začátkem konta pracovní doby a končí v kontu pracovní doby.";
  const std::string after =
      "Chyba : odchylka začíná\u00A0v kontu pracovní doby a končí až po kontu pracovní doby.";
  Run();
  EXPECT_FALSE(Cell(0, kDenKo).error);  // wholly before the account
  EXPECT_EQ(Cell(1, kDenKo).message, after);
  EXPECT_FALSE(Cell(1, kDenZa).error);
  EXPECT_EQ(Cell(2, kDenKo).message, before);  // a day-with-hours code too
  EXPECT_FALSE(Cell(3, kDenKo).error) << Cell(3, kDenKo).message;
  master_.account_from = {4, 3, 2026};
  master_.account_to = {26, 3, 2026};
  // The screens start every recheck with the flags cleared.
  for (TDeviationRow& r : rows_)
    for (TDeviationCell& c : r.cells) c.ClearError();
  Run();
  EXPECT_FALSE(Cell(1, kDenKo).error) << Cell(1, kDenKo).message;
  EXPECT_FALSE(Cell(2, kDenKo).error) << Cell(2, kDenKo).message;
  EXPECT_EQ(Cell(3, kDenKo).message, after);
}

TEST(DeviationLimits, TwentyTwoItemsOfAKindCountStoredOnes) {
  std::vector<TDeviationRow> rows(11, Row("10", "2"));
  rows[0].Cell(kJmeno).text = "Malá Eva";
  std::string msg;
  EXPECT_TRUE(CheckEmployeeItemLimit(rows, kY1a, "10", 10, msg));
  EXPECT_FALSE(CheckEmployeeItemLimit(rows, kY1a, " 10 ", 11, msg));
  EXPECT_EQ(msg, "U zaměstnance ( Osobní čís.:10 ) již zádán maximální počet položek( 22 )!!!");
  EXPECT_FALSE(CheckEmployeeItemLimit(rows, kJmeno, "Malá Eva", 21, msg));
  EXPECT_EQ(msg, "U zaměstnance ( Malá Eva ) již zádán maximální počet položek( 22 )!!!");
  EXPECT_TRUE(CheckEmployeeItemLimit(rows, kY1a, "0", 30, msg));
}

using payrolldata::TExtObjectListMSO;
using payrolldata::mso_test::MsoEnv;

TEST(DeviationDocuments, RowsAreWrittenInRowOrderAndPostedIntoTheMonthlyItems) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  for (int code : {2, 9, 1009}) env.deviations.Add(payrolldata::mso_test::DeviationKind(code));
  const auto find = [&](std::int32_t pn) -> master::Type_Kmen_obj* {
    for (auto& k : env.employees)
      if (k->PersonalNumber() == pn) return k.get();
    return nullptr;
  };
  // A document file of four earlier documents: the save keeps three.
  {
    auto list = TExtObjectListMSO::CreateDeviations(env.master_stream.get(), &env.deviations);
    for (int i = 0; i < 4; ++i) list->AddFromSlot(nullptr, payrolldata::mso_test::DeviationSlot(11, 1, 100));
    ASSERT_TRUE(list->SaveAll());
  }
  const std::vector<TDeviationRow> rows = {
      Row("102", "2", "3", "7", "", "", "0"),
      Row("101", "9", "10", "14", "12"),     // a day code never writes its Den(Datum)
      Row("101", "1009", "", "", "5", "4"),  // the hour's day is stored as the end day
      Row("101", "", "1", "2"),
      Row("101", "1777", "", "", "", "3"),   // a code the definitions lack keeps its number
  };
  {
    auto list = TExtObjectListMSO::CreateDeviations(env.master_stream.get(), &env.deviations);
    ASSERT_EQ(list->LoadFile(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(WriteRowsToDocuments(rows, *list, find), 4);
    ASSERT_TRUE(list->SaveAll());
  }
  const auto bytes = MsoEnv::read(env.dir() + "MZ_MESPO.DTA");
  ASSERT_EQ(bytes.size(), 29u * 5);
  const auto slot = [&](int n) {
    payrolldata::TVetaMesp v;
    std::copy_n(bytes.begin() + 29 * n, 29, v.Bytes().begin());
    return v;
  };
  EXPECT_EQ(slot(1).u16(payrolldata::mesp::KODODCH), 1777);
  EXPECT_EQ(slot(2).u16(payrolldata::mesp::KODODCH), 1009);
  EXPECT_EQ(slot(2).u8(payrolldata::mesp::DENKON), 5);
  EXPECT_EQ(slot(3).u16(payrolldata::mesp::KODODCH), 9);
  EXPECT_EQ(slot(3).u8(payrolldata::mesp::DENZAC), 10);
  EXPECT_EQ(slot(3).u8(payrolldata::mesp::DENKON), 14);
  EXPECT_EQ(slot(4).u16(payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(slot(4).i32(payrolldata::mesp::ID_ZAM), 12);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(slot(n).i32(payrolldata::mesp::ID_ZAM), 11);

  // The transfer posts every document and empties the document file.
  {
    auto list = TExtObjectListMSO::CreateDeviations(env.master_stream.get(), &env.deviations);
    ASSERT_EQ(list->LoadFile(nullptr), core::LoadResult::Loaded);
    payrolldata::mso_test::LinkToMasters(*list, env.employees);
    list->MergeIntoEmployeeBlocks();
  }
  EXPECT_FALSE(std::filesystem::exists(env.dir() + "MZ_MESPO.DTA"));
  EXPECT_EQ(env.MespCount(1), 3);
  EXPECT_EQ(env.MespCount(2), 1);
  EXPECT_EQ(env.Slot(2, 1).u16(payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(env.Slot(2, 1).u8(payrolldata::mesp::DENZAC), 3);
}

}  // namespace
}  // namespace pel::editors::deviations
