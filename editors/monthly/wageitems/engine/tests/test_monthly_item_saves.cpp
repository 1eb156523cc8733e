// Saving grid rows: over the document file by position, and in place of
// one employee's monthly items; refused rows change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/monthly/wageitems/engine/MonthlyItemSaves.h"
#include "payrolldata/monthly/tests/mso_env.h"

namespace pel::editors::wageitems {
namespace {

using namespace pel::payrolldata;
using namespace pel::payrolldata::mso_test;

// Builds a row as column name and cell text, all cells as strings, so that a case can also pass
// text that does not read as a number.
TGridRow Wage(const std::string& pn, const std::string& code, const std::string& kc, const std::string& period = "0") {
  return {{"Y1a", pn}, {"Jmeno", "x"}, {"Kod", code}, {"KcM", kc}, {"Obdob", period}, {"ZkrMP", "MP"}};
}

// Each employee has two numbers: 11 and 12 are the ids stored in the records, 101 and 102 the
// personal numbers typed in the rows. A row with "101" must therefore come back with employee 11.
struct Saves : ::testing::Test {
  MsoEnv env;
  Saves() { env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}}); }
  TEmployeeByNumber Find() {
    // The lambda keeps the fixture's address and returns a pointer still owned by env.employees,
    // so neither may be used after the fixture is gone. An unknown number gives nullptr, which the
    // save turns into a refusal on Y1a.
    return [this](std::int32_t n) -> pel::master::Type_Kmen_obj* {
      for (auto& e : env.employees)
        if (e->PersonalNumber() == n) return e.get();
      return nullptr;
    };
  }
  // The wage-item documents as the file holds them: (employee, code, amount, period).
  std::vector<std::vector<int>> Documents() {
    // Loads a fresh list from the file, so the comparison sees what was written and not what the
    // saved list holds in memory.
    TExtObjectListMSO back(1, nullptr, env.links());
    EXPECT_EQ(back.LoadFile(nullptr), core::LoadResult::Loaded);
    std::vector<std::vector<int>> out;
    for (int i = 0; i < back.Count(); ++i) {
      auto* r = back.RecordAt(i);
      // Shared16 carries the period in a wage-item record; the deduction test below reads the
      // creditor from the same field.
      out.push_back({r->EmployeeId(), r->WageItemNumber(), r->Amount(), r->Shared16()});
    }
    return out;
  }
};

TEST_F(Saves, DocumentsFollowTheRowsByPosition) {
  TExtObjectListMSO list(1, env.master_stream.get(), env.links());
  ASSERT_EQ(list.LoadFile(nullptr), core::LoadResult::Loaded);
  TSaveRefusal refusal;
  ASSERT_TRUE(SaveDocumentRows(list, {Wage("101", "5", "100"), Wage("102", "30", "200", "3"), Wage("101", "62", "300")},
                               Find(), refusal));
  EXPECT_EQ(Documents(), (std::vector<std::vector<int>>{{11, 5, 100, 0}, {12, 30, 200, 3}, {11, 62, 300, 0}}));
  // The second row deleted: the first record unchanged, the second rewritten
  // from the former third, the third deleted.
  ASSERT_TRUE(SaveDocumentRows(list, {Wage("101", "5", "100"), Wage("101", "62", "300")}, Find(), refusal));
  EXPECT_EQ(Documents(), (std::vector<std::vector<int>>{{11, 5, 100, 0}, {11, 62, 300, 0}}));
}

// Compares the whole file byte by byte, so even a partial write before the refusal would show.
TEST_F(Saves, ARefusedRowLeavesTheDocumentFileAsItWas) {
  TExtObjectListMSO list(1, env.master_stream.get(), env.links());
  ASSERT_EQ(list.LoadFile(nullptr), core::LoadResult::Loaded);
  TSaveRefusal refusal;
  ASSERT_TRUE(SaveDocumentRows(list, {Wage("101", "5", "100")}, Find(), refusal));
  const auto before = MsoEnv::read(env.dir() + "MZ_MESPM.DTA");
  const struct {
    TGridRow row;
    std::string column;
  } cases[] = {
      {Wage("", "5", "100"), "Y1a"},       // names no employee
      {Wage("999", "5", "100"), "Y1a"},    // an employee nobody has
      {Wage("101", "5", "1e3"), "KcM"},    // an amount that does not read
      {Wage("101", "5", "100", "x"), "Obdob"},
      {Wage("101", "77", "100"), "Kod"},   // a code the list of wage items lacks
  };
  for (const auto& c : cases) {
    // The valid row stands first on purpose: it differs from the stored record, so writing rows as
    // they are read would change the file before row 2 is refused.
    EXPECT_FALSE(SaveDocumentRows(list, {Wage("102", "30", "50"), c.row}, Find(), refusal)) << c.column;
    EXPECT_EQ(refusal.row, 2);
    EXPECT_EQ(refusal.column, c.column);
    EXPECT_FALSE(refusal.message.empty());
    EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESPM.DTA"), before) << c.column;
    EXPECT_EQ(list.Count(), 1) << "the list is not touched either";
  }
}

// List kind 2 takes its values from the columns DruhS, KcS and Verit instead of Kod, KcM and
// Obdob.
TEST_F(Saves, DeductionDocumentsCarryKindAndCreditor) {
  TExtObjectListMSO list(2, env.master_stream.get(), env.links());
  ASSERT_EQ(list.LoadFile(nullptr), core::LoadResult::Loaded);
  TSaveRefusal refusal;
  ASSERT_TRUE(SaveDocumentRows(
      list, {{{"Y1a", "102"}, {"DruhS", "21"}, {"KcS", "700"}, {"Verit", "48"}, {"ZkrSr", "S"}, {"Y1b", "1"}}}, Find(),
      refusal));
  TExtObjectListMSO back(2, nullptr, env.links());
  ASSERT_EQ(back.LoadFile(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.RecordAt(0)->EmployeeId(), 12);
  EXPECT_EQ(back.RecordAt(0)->DeductionKind(), 21);
  EXPECT_EQ(back.RecordAt(0)->Amount(), 700);
  EXPECT_EQ(back.RecordAt(0)->Shared16(), 48);
}

TEST_F(Saves, TheOneEmployeeScreenReplacesExactlyHisList) {
  // Fills slots 23 to 26 of the second employee with amounts 100 to 400, one more item than the
  // save below brings, so a leftover would be counted.
  for (int p : {1, 2, 3, 4}) env.PutSlot(2, 22 + p, WageSlot(12, 5, 100 * p));
  env.PutSlot(1, 23, WageSlot(11, 30, 999));
  pel::master::Type_Kmen_obj& k = *env.employees[1];
  ASSERT_EQ(LoadAllMonthlyItems(k, env.master_stream.get(), env.links()), core::LoadResult::Loaded);
  TSaveRefusal refusal;
  ASSERT_TRUE(SaveEmployeeRows(k, 1, {{{"Kod", "5"}, {"KcM", "10"}}, {{"Kod", "62"}, {"KcM", "20"}, {"Obdob", "0"}},
                                      {{"Kod", "30"}, {"KcM", "-30"}, {"Obdob", "6"}}},
                               refusal));
  int wages = 0;
  // Slots 23 to 44 are 22 places, the most items an employee can have.
  for (int slot = 23; slot <= 44; ++slot) {
    const TVetaMesp s = env.Slot(2, slot);
    if (s.IsFree()) continue;
    ++wages;
    EXPECT_EQ(s.i32(mesp::ID_ZAM), 12);
  }
  EXPECT_EQ(wages, 3) << "the three rows, none of the four stored before";
  // The third row lands in the third slot, 23 + 2 = 25, and keeps its negative amount.
  EXPECT_EQ(env.Slot(2, 25).i32(mesp::KC), -30);
  EXPECT_EQ(env.Slot(1, 23).i32(mesp::KC), 999) << "another employee's items stay";

  // An empty deduction grid leaves him without deductions; a row that does
  // not read changes nothing.
  ASSERT_TRUE(SaveEmployeeRows(k, 2, {}, refusal));
  // Taken after the empty deduction save, which may itself change the file, so that the two
  // refusals below are compared with the right state.
  const auto before = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  EXPECT_FALSE(SaveEmployeeRows(k, 1, {{{"Kod", "5"}, {"KcM", "abc"}}}, refusal));
  EXPECT_EQ(refusal.column, "KcM");
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESP.DTA"), before);
  // 23 rows that are each valid, one above the limit of 22, so only their number can cause the
  // refusal.
  std::vector<TGridRow> too_many(23, TGridRow{{"Kod", "5"}, {"KcM", "1"}});
  EXPECT_FALSE(SaveEmployeeRows(k, 1, too_many, refusal));
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESP.DTA"), before);
}

}  // namespace
}  // namespace pel::editors::wageitems
