// Wage-item accounting: the groups of each category, the insurer of item 98,
// the bytes written back, the view of wage items per group, a file cut
// short and a second program editing at the same time.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/mzzuctfile.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
namespace le = platform::le;

namespace {

// Each row of the table gives one wage item an accounting group for every category of employee.
// The fixture fills small lists of groups, wage items and insurers in memory, and the tests write
// raw rows made by mzZuctRow to the path. TExtObjectListMzZuct then resolves the numbers in the
// rows against those lists, and TExtObjectListMzZuctSk turns the loaded table round into wage
// items per group. Saves are judged by the bytes in the file, in the last test also while a forked
// process tries to edit the same table.
std::vector<std::uint8_t> mzZuctRow(const char* item, std::vector<std::uint8_t> groups, std::uint16_t insurer = 0,
                              std::uint8_t dpc = 0, std::uint8_t dpp = 0) {
  std::vector<std::uint8_t> r(kMzZuctFileRecordLength, 0);
  // The item is a text with its length in front: "12" becomes the bytes 2, '1', '2'.
  r[0] = static_cast<std::uint8_t>(std::string(item).size());
  std::copy_n(item, r[0], r.begin() + 1);
  // From byte 48 there is one group number per category, and 0 stands for no group. The groups for
  // dpc and dpp are set by their own fields below.
  std::copy(groups.begin(), groups.end(), r.begin() + 48);
  platform::ByteView rec(r);
  rec.set(mzzuctfile::KODZP, insurer);
  rec.set(mzzuctfile::ZUCTS8, dpc);
  rec.set(mzzuctfile::ZUCTS9, dpp);
  return r;
}

// Several lists are given the addresses of others, so the order of the members matters: centres
// before groups, payers before payees, and payees, banks and insurers before health. Members are
// destroyed in reverse order, which keeps the addresses valid to the end.
struct WageAccounting : ::testing::Test {
  void SetUp() override {
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Groups 3 and 5 get the debit accounts 52103 and 52105, so an account read through a row
    // shows which group was found.
    for (int n : {3, 5}) {
      auto g = std::make_unique<Type_ZuctSk_obj>(&centres, 0);
      EXPECT_TRUE(g->SetItemByKey("ZuctS", std::to_string(n)));
      EXPECT_TRUE(g->SetItemByKey("UceMD", std::to_string(52100 + n)));
      groups.Add(std::move(g));
    }
    // Just 12 and 98 are known wage items; a test uses 77 as the unknown one.
    for (int n : {12, 98}) {
      auto i = std::make_unique<Type_NazMPol_obj>();
      i->SetNumber(static_cast<std::int16_t>(n));
      items.Add(std::move(i));
    }
    insurers.Add(std::make_unique<Type_Pojistovna_obj>(111, 1));
    insurers.Add(std::make_unique<Type_Pojistovna_obj>(99, 2));
    // Insurers 111 and 99 also get a levy recipient. 99 must be among them, because a row with a
    // missing insurer falls back to it.
    for (const char* code : {"111", "99"}) {
      auto l = std::make_unique<Type_OdvodZdrPoj_obj>(&payees, &banks, &insurers);
      EXPECT_TRUE(l->SetItemByKey("KodPojistovna", code));
      health.Add(std::move(l));
    }
    path = company.params().GetAccountingTable1Path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  }
  samples::CompanyFixture company{{.company = 19, .month = 1}};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  TExtObjectListNazUt centres;
  TExtObjectListZuctSk groups{&centres, 0};
  TExtObjectListNazMPol items;
  TExtObjectListBankPrik payers;
  TExtObjectListBankPrij payees{&payers, false};
  TExtObjectListBankyC banks;
  TExtObjectListPojistovna insurers;
  TExtObjectListOdvodZdrPoj health{&payees, &banks, &insurers};
};

}  // namespace

TEST_F(WageAccounting, CategoriesInsurerAndTheBytesBack) {
  std::vector<std::uint8_t> bytes;
  // Row 12 carries an insurer that must be ignored, row 98 an insurer that is not in the list, and
  // row 77 an unknown wage item with a group for dpc.
  for (const auto& r : {mzZuctRow("12", {3, 0, 5, 0, 0, 3}, 7), mzZuctRow("98", {5, 5, 5, 5, 5, 5}, 205), mzZuctRow("77", {3, 3, 3, 3, 3, 3}, 0, 5)})
    bytes.insert(bytes.end(), r.begin(), r.end());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TExtObjectListMzZuct list(&groups, &health, &items);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  Type_MzZuct_obj& twelve = *list.RecordAt(0);
  EXPECT_EQ(twelve.ItemText("THPr"), "3");
  // The part after the dot is asked of the group: THPr holds group 3, whose UceMD is 52103.
  EXPECT_EQ(twelve.ItemInteger("THPr.UceMD"), 52103);
  EXPECT_EQ(twelve.ItemText("DPP.UcetD"), "--");
  // The row holds insurer 7, but item 12 has none to show.
  EXPECT_EQ(twelve.ItemText("KodPojistovna"), "--");
  EXPECT_THROW((void)twelve.ItemText("Cizi.UceMD"), core::RangeError);
  EXPECT_EQ(list.RecordAt(1)->ItemText("KodPojistovna"), "99");  // insurer 205 is missing: 99
  EXPECT_EQ(list.RecordAt(2)->ItemText("Kod"), "0");             // wage item 77 is not in the list
  EXPECT_EQ(FindByWageItem(list, 98), list.RecordAt(1));
  // A wage item without a row gives null, so callers must test the result.
  EXPECT_EQ(FindByWageItem(list, 13), nullptr);

  // The view works on the rows of list, which must be loaded before it.
  TExtObjectListMzZuctSk view(&list);
  ASSERT_EQ(view.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(view.Count(), 5);  // group 3: items 12 and 77; group 5: 12, 98, 77
  // There is one entry for each pair of group and wage item, with the categories joined. Item 12
  // has group 3 in the first and sixth place, hence two names here, and group 5 in the third
  // alone, hence "Učni" at index 2.
  EXPECT_EQ(view.RecordAt(0)->ItemText("SZkr"), "THPr, Spol");
  EXPECT_EQ(view.RecordAt(2)->ItemText("ZuctS"), "5");
  EXPECT_EQ(view.RecordAt(2)->ItemText("SZkr"), "Učni");

  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  const auto saved = file_bytes(path);
  ASSERT_EQ(saved.size(), 3u * kMzZuctFileRecordLength);
  // Cuts row i out of the saved bytes; the size check above guarantees that three rows are there.
  const auto item = [&](std::size_t i) {
    return platform::ConstByteView(std::span<const std::uint8_t>(saved).subspan(i * mzzuctfile::kSize, mzzuctfile::kSize));
  };
  EXPECT_EQ(item(0).u16(mzzuctfile::KODZP), 0);   // item 12: no insurer whatever was read
  EXPECT_EQ(item(1).u16(mzzuctfile::KODZP), 99);  // item 98
  // The third row starts at 2 * 109 = 218. Its item reads as "0" in the list, yet the save keeps
  // "77". The literal is split because "\x0277" would be read as one long hexadecimal escape.
  EXPECT_EQ(std::string(saved.begin() + 218, saved.begin() + 221), std::string("\x02" "77", 3));  // kept
  // The group for dpc, set to 5 in row 77, also survives the save.
  EXPECT_EQ(saved[218 + 58], 5);
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 48, saved.begin() + 54), (std::vector<std::uint8_t>{3, 0, 5, 0, 0, 3}));
}

TEST_F(WageAccounting, AFileCutShortIsRefusedWithAMessageAndKept) {
  std::vector<std::uint8_t> cut;
  for (const auto& r : {mzZuctRow("12", {3, 0, 5, 0, 0, 3}, 7), mzZuctRow("98", {5, 5, 5, 5, 5, 5}, 111)})
    cut.insert(cut.end(), r.begin(), r.end());
  // 2 * 109 - 1 = 217 bytes, so the last row is incomplete.
  cut.pop_back();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), cut.size());
  auto& host = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  // The recorder may already hold entries from the setup, so the test looks for growth and not for
  // a fixed number.
  const std::size_t messages = host.entries().size();
  TExtObjectListMzZuct list(&groups, &health, &items);
  EXPECT_NE(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_GT(host.entries().size(), messages);
  // Either step may refuse after the failed load; what counts is that the file is not replaced by
  // a partial or empty table.
  if (list.BeginEdit()) (void)list.SaveAll();
  (void)list.EndEdit();
  EXPECT_EQ(file_bytes(path), cut);
}

TEST_F(WageAccounting, WhileOneProgramEditsTheTableAnotherCannotSaveOverIt) {
  std::vector<std::uint8_t> original;
  for (const auto& r : {mzZuctRow("12", {3, 0, 5, 0, 0, 3}), mzZuctRow("98", {5, 5, 5, 5, 5, 5}, 111)})
    original.insert(original.end(), r.begin(), r.end());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(original.data()), original.size());
  TExtObjectListMzZuct mine(&groups, &health, &items);
  ASSERT_EQ(mine.Load(nullptr), core::LoadResult::Loaded);
  // The edit stays open across the fork, so the child meets a table that is already being edited.
  ASSERT_TRUE(mine.BeginEdit());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // One bit for each thing that went wrong, so that the exit code can report several at once: 3
    // means that the child both began editing and saved.
    int code = 0;
    TExtObjectListMzZuct theirs(&groups, &health, &items);
    (void)theirs.Load(nullptr);
    if (theirs.BeginEdit()) code |= 1;
    // Tried even when BeginEdit has refused, because a save without an edit must fail too.
    if (theirs.SaveAll()) code |= 2;
    (void)theirs.EndEdit();
    if (file_bytes(path) != original) code |= 4;
    // Leaves without running destructors or returning to the test runner. Otherwise the child
    // would end its copy of the parent's edit and go on with the remaining tests.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code has a meaning only after a normal exit, so a child killed by a signal stops the
  // test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: began editing, 2: saved, 4: changed the file";
  // A real change, group 3 to 5, makes the saved file differ from the original and shows that the
  // child's attempt did not end this edit.
  ASSERT_TRUE(mine.RecordAt(0)->SetItemByKey("THPr", "5"));
  EXPECT_TRUE(mine.SaveAll());
  EXPECT_TRUE(mine.EndEdit());
  EXPECT_NE(file_bytes(path), original);
}
