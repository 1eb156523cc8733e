// The deduction selection: creditor code ranges, the fund checks, the load
// filter with its kind groups, banks and employee links, and the thirteen
// sort orders of the deduction list.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"

namespace pel::payrolldata {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;
namespace codes = deduction_codes;

TEST(DeductionCodes, RangesOfTheSelectionFlags) {
  struct Case {
    std::uint16_t code;
    std::uint8_t flags;
    bool in;
  };
  // Both sides of the range borders are tried, such as 9999 and 10000. Code 21000 has a flag of
  // its own and stays out even when the four other ranges are all set; flags of 0 take nothing.
  const Case cases[] = {
      {15000, codes::k10000To19999, true}, {20000, codes::k10000To19999, false}, {20000, codes::k20000, true},
      {25000, codes::kFrom30000, false},   {30000, codes::kFrom30000, true},     {65535, codes::kFrom30000, true},
      {9999, codes::kBelow10000, true},    {10000, codes::kBelow10000, false},   {19999, codes::k10000To19999, true},
      {21000, codes::k21000, true},        {21001, codes::k21000, false},        {0, codes::kBelow10000, true},
      {12345, codes::kAll, true},          {0, codes::kAll, true},               {12345, 0, false},
      {21000, codes::kBelow10000 | codes::k10000To19999 | codes::k20000 | codes::kFrom30000, false},
      {20000, codes::kBelow10000 | codes::k20000, true},
  };
  // The cast prints the flags as a number; a std::uint8_t would be streamed as a character.
  for (const Case& c : cases) EXPECT_EQ(DeductionCodeInSelection(c.code, c.flags), c.in) << c.code << "/" << int(c.flags);
}

// Five deductions in a file, two employees and one fund with code 1234. The position lists
// expected in the tests are indexes into the rows written in SetUp, 0 to 4.
struct Selection : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before the host is moved into the scope object, which owns it
    // from then on; the tests read the recorded messages through it.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Deduction records are read through a definition file, so the definitions must be in place
    // before a list is loaded.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto fund = std::make_unique<Type_SpolFond_obj>(&payees, nullptr, nullptr);
    ASSERT_TRUE(fund->SetItemByKey("KodF", "1234"));
    funds.Add(std::move(fund));
    path = company.params().GetPeriodDataDir(0) + "MZ_SRAZ.DTA";
    // An output stream creates the file but not its folders, so the folder has to exist first.
    fs::create_directories(fs::path(path).parent_path());
    // Position: employee, kind, creditor, bank output code.
    write({{1, 24, 1234, 2}, {2, 11, 15000, 0}, {1, 55, 20000, 3}, {3, 22, 0, 2}, {2, 1, 31000, 2}});
    // Employee 3 is left out on purpose, so the deduction at position 3 finds nobody. The numbers
    // are 100 plus the ID, as in write(), so both link modes lead to the same employee.
    for (auto [id, number, surname] : std::vector<std::tuple<int, int, const char*>>{
             {1, 101, "Čech"}, {2, 102, "Cibulka"}}) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, id);
      k->m().set_i32(kmen::OSCIS, number);
      k->m().set_text(kmen::PRIJMENI, surname);
      employees.Add(std::move(k));
    }
  }
  void TearDown() override { records::FreeDfdFiles(); }

  struct Row {
    std::int32_t id;
    std::uint8_t kind;
    std::int16_t creditor;
    std::uint8_t output;
  };
  // Records follow each other without a label, 401 bytes each, so row n starts at byte n * 401 and
  // its index is its position. An earlier file is overwritten.
  void write(const std::vector<Row>& rows) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Row& r : rows) {
      // A new record for each row keeps values of the previous row from carrying over.
      TVetaSrazekProTisk f;
      f.set(sraz::ID_ZAM, r.id);
      f.set(sraz::OSCIS, 100 + r.id);
      f.set(sraz::DRUH, r.kind);
      f.set(sraz::VERITEL, r.creditor);
      f.set(sraz::VYSTUP, r.output);
      out.write(reinterpret_cast<const char*>(f.Bytes().data()), 401);
    }
  }
  // Loading sorts by creditor and kind, so the positions are put in ascending order to compare
  // which records were taken, whatever their order in the list.
  std::vector<int> positions(TExtObjectListSrazky& list) {
    std::vector<int> p;
    for (int i = 0; i < list.Count(); ++i) p.push_back(list.RecordAt(i)->Position());
    std::sort(p.begin(), p.end());
    return p;
  }
  // The creditor list has to be passed, because the filter reaches the funds through it. The bank
  // list may be absent in these tests.
  std::unique_ptr<TExtObjectListSrazky> make_list() {
    return std::make_unique<TExtObjectListSrazky>(0, &payees, nullptr, &creditors);
  }

  samples::CompanyFixture company{{.company = 14, .month = 2}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  // The order of these members matters: each list is handed the address of one declared above it,
  // so it is built after that list and destroyed before it.
  TExtObjectListBankPrik payers;
  TExtObjectListBankPrij payees{&payers, false};
  TExtObjectListSpolFond funds{&payees, nullptr, nullptr};
  TExtObjectListVeritel creditors{&funds};
  master::TExtObjectListKmen employees;
  std::string path;
};

TEST_F(Selection, FundChecksByModeKindAndCode) {
  struct Case {
    std::uint8_t mode, kind;
    std::uint16_t code;
    bool belongs, not_in;
    std::size_t messages;
  };
  // The message count covers both calls together. Mode 2 with code 1234 gives two, one from each
  // check, and both answer false; with code 0 neither looks at the mode, so there is none.
  const Case cases[] = {
      {0, 24, 1234, true, false, 0}, {0, 15, 1234, true, false, 0}, {0, 74, 1234, true, false, 0},
      {0, 11, 1234, false, true, 0},  // not a fund kind
      {0, 24, 4321, false, true, 0},  // no fund of that code
      {0, 24, 0, false, true, 0},     {1, 24, 1234, false, true, 0},
      {2, 24, 1234, false, false, 2}, {2, 24, 0, false, true, 0},
  };
  for (const Case& c : cases) {
    // The recorded messages are emptied so that the count below belongs to this case alone.
    host->clear();
    EXPECT_EQ(CreditorBelongsToFunds(c.mode, c.kind, c.code, &funds), c.belongs) << int(c.mode) << "/" << c.code;
    EXPECT_EQ(CreditorNotInFunds(c.mode, c.kind, c.code, &funds), c.not_in) << int(c.mode) << "/" << c.code;
    // This must stop the test on a mismatch, as the lines below index the first two entries.
    ASSERT_EQ(host->entries().size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
      EXPECT_EQ(host->entries()[0].message.text, "\"VeritelPatriFondy\" ... nepřípustná kombinace");
      EXPECT_EQ(host->entries()[1].message.text, "\"VeritelNepatriFondy\" ... nepřípustná kombinace");
    }
  }
}

TEST_F(Selection, LoadTakesTheSelectedDeductions) {
  struct Case {
    const char* what;
    TDeductionSelection selection;
    std::vector<int> positions;
    bool bank_only = false;
  };
  // Fields not named keep their defaults, so a selection by kind still has kAll set and takes any
  // creditor code.
  const auto kind = [](std::uint8_t k) { return TDeductionSelection{.kind_filter = k}; };
  const auto flags = [](std::uint8_t f) { return TDeductionSelection{.flags = f}; };
  // Position 0 is the single fund deduction, with kind 24 and creditor 1234. Position 3 has
  // creditor 0, which counts as below 10000 and also as not a fund. Groups 223 and 229 differ here
  // by kind 55 at position 2.
  const Case cases[] = {
      {"everything", {}, {0, 1, 2, 3, 4}},
      {"bank 2", {.bank_filter = 2}, {0, 3, 4}},
      {"group 222", kind(222), {0, 1, 2, 4}},
      {"group 223", kind(223), {1, 4}},
      {"group 224", kind(224), {2}},
      {"group 228", kind(228), {1, 4}},
      {"group 229", kind(229), {1, 2, 4}},
      {"kind 24", kind(24), {0}},
      {"below 10000", flags(codes::kBelow10000), {0, 3}},
      {"10000-19999", flags(codes::k10000To19999), {1}},
      {"20000", flags(codes::k20000), {2}},
      {"from 30000", flags(codes::kFrom30000), {4}},
      {"21000", flags(codes::k21000), {}},
      {"not funds", flags(codes::kNotFunds), {1, 2, 3, 4}},
      {"funds", flags(codes::kFunds), {0}},
      {"funds in mode 1", {.link_mode = 1, .flags = codes::kFunds}, {}},
      {"extra filter",
       {.extra_filter = [](core::TObject* d, int) { return static_cast<Type_Srazky_obj*>(d)->DeductionKind() != 11; }},
       {0, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    auto list = make_list();
    const auto result = list->LoadWithSelection(c.selection);
    // A selection that takes nothing, such as the one for 21000, still has to report Loaded: the
    // file was there and read.
    ASSERT_EQ(result, core::LoadResult::Loaded) << c.what;
    EXPECT_EQ(positions(*list), c.positions) << c.what;
  }
}

TEST_F(Selection, FundCheckOfAWrongModeRejectsWithItsMessage) {
  auto list = make_list();
  // Without a master list the link mode serves the fund check alone, so mode 2 is tried without an
  // employee search.
  ASSERT_EQ(list->LoadWithSelection({.link_mode = 2, .flags = codes::kFunds}), core::LoadResult::Loaded);
  EXPECT_EQ(list->Count(), 0);
  // Creditor 0 is no fund without asking; the other four ask.
  EXPECT_EQ(host->entries().size(), 4u);
}

TEST_F(Selection, DeductionsFindTheirEmployees) {
  // The index list holds all employees, so its effect in the cases below comes from being given at
  // all: it makes the employee compulsory.
  const int index = employees.CreateFilteredIndexList([](core::TObject*, int) { return true; });
  ASSERT_EQ(index, 0);
  struct Case {
    const char* what;
    TDeductionSelection selection;
    std::vector<int> positions;
  };
  // Employee 3 has no master record. Without an index list position 3 stays in the list unlinked;
  // with index list 0 it is rejected.
  const Case cases[] = {
      {"by ID, no index list", {.master_list = &employees}, {0, 1, 2, 3, 4}},
      {"by ID, index list 0", {.master_list = &employees, .index_list = 0}, {0, 1, 2, 4}},
      {"by personal number", {.link_mode = 1, .master_list = &employees, .index_list = 0}, {0, 1, 2, 4}},
  };
  for (const Case& c : cases) {
    auto list = make_list();
    ASSERT_EQ(list->LoadWithSelection(c.selection), core::LoadResult::Loaded) << c.what;
    EXPECT_EQ(positions(*list), c.positions) << c.what;
    for (int i = 0; i < list->Count(); ++i) {
      Type_Srazky_obj& d = *list->RecordAt(i);
      auto* k = static_cast<master::Type_Kmen_obj*>(d.Master());
      // Reached in the first case alone, where the unlinked deduction is kept.
      if (d.EmployeeId() == 3) {
        EXPECT_EQ(k, nullptr) << c.what;
      } else {
        ASSERT_NE(k, nullptr) << c.what;
        // Comparing IDs also checks the search by personal number: number 101 has to lead to the
        // employee with ID 1.
        EXPECT_EQ(k->EmployeeId(), d.EmployeeId()) << c.what;
      }
    }
  }
}

TEST_F(Selection, AttachedDeductionsJoinTheirEmployeesInLoadOrder) {
  auto list = make_list();
  ASSERT_EQ(list->LoadWithSelection({.master_list = &employees, .attach = true}), core::LoadResult::Loaded);
  // The deduction without an employee is left out.
  EXPECT_EQ(positions(*list), (std::vector<int>{0, 1, 2, 4}));
  // The first number is the employee's place in the master list. These positions are compared
  // unsorted, because the filter adds each deduction while the file is being read.
  for (auto [i, expected] : std::vector<std::pair<int, std::vector<int>>>{{0, {0, 2}}, {1, {1, 4}}}) {
    auto* k = static_cast<master::Type_Kmen_obj*>(employees.Items(i));
    auto* own = static_cast<TExtObjectListSrazky*>(k->MonthDeductions());
    ASSERT_NE(own, nullptr);
    // The loading list goes at the end of the test, before the fixture's employees, so their own
    // lists must not free the deductions again.
    EXPECT_FALSE(own->OwnsObjects());
    std::vector<int> p;
    for (int j = 0; j < own->Count(); ++j) p.push_back(own->RecordAt(j)->Position());
    EXPECT_EQ(p, expected) << i;
  }
}

TEST_F(Selection, ThirteenSortOrders) {
  // Two employees of one name, a third named with a Czech letter.
  auto third = std::make_unique<master::Type_Kmen_obj>();
  // With this third record all five deductions get an employee. It has to be added before the
  // load, which is when the links are set.
  third->m().set_i32(kmen::ID_ZAM, 3);
  third->m().set_i32(kmen::OSCIS, 103);
  third->m().set_text(kmen::PRIJMENI, "Cibulka");
  employees.Add(std::move(third));
  // Department and cost centre: Čech 5/7, the first Cibulka 9/3, the second 1/9.
  const int departments[] = {5, 9, 1}, centres[] = {7, 3, 9};
  for (int i = 0; i < 3; ++i) {
    auto* k = static_cast<master::Type_Kmen_obj*>(employees.Items(i));
    k->m().set_i32(kmen::UTVAR, departments[i]);
    ASSERT_TRUE(k->SetItemByKey("Y59b", std::to_string(centres[i])));
  }
  auto list = make_list();
  ASSERT_EQ(list->LoadWithSelection({.master_list = &employees}), core::LoadResult::Loaded);
  // Thirteen orders and the unused entry 0.
  ASSERT_EQ(list->SortFunctionCount(), 14);
  struct Case {
    int sort;
    std::vector<int> positions;  // in sorted order
  };
  // The creditors 0, 1234, 15000, 20000 and 31000 all differ, so each order led by the creditor
  // gives 3, 0, 1, 2, 4. In sort 6 the departments 1, 5, 9 put position 3 first, then 0 and 2 by
  // kind 24 and 55, then 4 and 1 by kind 1 and 11. In sort 12 all fund types are 0, so the kind
  // decides.
  const Case cases[] = {
      {1, {3, 0, 1, 2, 4}},   // creditor, kind
      {2, {0, 2, 4, 1, 3}},   // personal number, kind
      {3, {4, 1, 3, 0, 2}},   // name (Cibulka before Čech), kind
      {4, {3, 0, 1, 2, 4}},   // creditor, personal number
      {5, {3, 0, 1, 2, 4}},   // creditor, name
      {6, {3, 0, 2, 4, 1}},   // department, name, kind
      {7, {3, 0, 1, 2, 4}},   // creditor, kind, name
      {8, {3, 0, 2, 4, 1}},   // department, personal number, kind
      {9, {3, 0, 1, 2, 4}},   // creditor, kind, personal number
      {10, {3, 0, 1, 2, 4}},  // creditor, department, kind, personal number
      {11, {3, 0, 1, 2, 4}},  // creditor, department, kind, name
      {12, {4, 1, 3, 0, 2}},  // fund type (none), kind, personal number
      {13, {4, 1, 0, 2, 3}},  // cost centre, name, kind
  };
  for (const Case& c : cases) {
    // One list is sorted again and again. Each key contains the creditor or the kind, which differ
    // in all five rows, so there are no ties and the order left by the previous case has no
    // influence.
    list->SortByIndex(c.sort, -1, false);
    std::vector<int> p;
    // Read in list order directly, since positions() would sort the result and hide a wrong order.
    for (int i = 0; i < list->Count(); ++i) p.push_back(list->RecordAt(i)->Position());
    EXPECT_EQ(p, c.positions) << c.sort;
  }
}

}  // namespace
}  // namespace pel::payrolldata
