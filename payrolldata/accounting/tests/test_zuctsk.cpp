// The accounting groups: the file's bytes read and written back, the
// built-in group 101, the cost-centre link, the saves that are refused, a
// file cut short and a second program editing at the same time.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/zuctskfile.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::save_in_edit;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

// Lengths are not checked when a record is built. The number has two bytes, at 1 and 2, before the
// name's length byte at 3; the action has three, at 49 to 51, before the number at 52.
struct Group {
  std::string number;  // as stored: " 5", "A1"
  std::string name;    // stored padded to 28 with blanks
  std::int32_t ints[7];  // file offsets 32, 36, 40, 44 (centre), 52, 56, 60
  std::string action;
};

// Lays out the bytes by hand rather than through the list's own save, so that comparing them with
// a saved file tests the reading and the writing independently.
std::vector<std::uint8_t> group_record(const Group& g) {
  std::vector<std::uint8_t> r(kZuctSkFileRecordLength, 0);
  r[0] = static_cast<std::uint8_t>(g.number.size());
  std::copy(g.number.begin(), g.number.end(), r.begin() + 1);
  std::string name = core::FromUtf8(2, g.name);
  // Padding comes after the conversion because the 28 is counted in stored bytes. "Zák. pojištění
  // odpovědnosti" has 27 characters and gets one blank; in UTF-8 it takes 32 bytes and would lose
  // its end here.
  name.resize(28, ' ');
  r[3] = 28;
  std::copy(name.begin(), name.end(), r.begin() + 4);
  platform::ByteView rec(r);
  rec.set(zuctskfile::UCEMD, g.ints[0]);
  rec.set(zuctskfile::UCETD, g.ints[1]);
  rec.set(zuctskfile::VYKON, g.ints[2]);
  rec.set(zuctskfile::NAKLS, g.ints[3]);
  rec.set(zuctskfile::K7, g.ints[4]);
  rec.set(zuctskfile::UMDZP, g.ints[5]);
  rec.set(zuctskfile::UMDSP, g.ints[6]);
  r[48] = static_cast<std::uint8_t>(g.action.size());
  std::copy(g.action.begin(), g.action.end(), r.begin() + 49);
  return r;
}

std::unique_ptr<Type_NazUt_obj> centre(std::int32_t number, const std::string& name) {
  auto c = std::make_unique<Type_NazUt_obj>();
  c->SetNumber(number);
  c->SetName(name);
  return c;
}

// The seven numbers all differ, so two fields swapped in reading or writing show up. No test asks
// for the 99 by key; only the byte comparison after a save proves that it is kept.
const Group kFive{" 5", "Výroba - dílna Č. 2", {52110, 33100, 1234567, 12, 99, 52400, 52410}, "A7"};
const Group kThree{" 3", "Správa", {52120, 33100, 7, 300, 0, 52401, 52411}, ""};
// The name differs from the built-in one on purpose: a test can then tell whether the stored name
// or the built-in name was used.
const Group kLiabilityStored{"A1", "cokoli jiného", {54800, 37900, 0, 0, 0, 0, 0}, ""};

struct Groups : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetAccountingTable2Path();
    // The numbers 12 and 300 are the centres of kFive and kThree, so both groups find a centre to
    // link to.
    centres.Add(centre(12, "Dílna"));
    centres.Add(centre(300, "Správa budov"));
  }
  bool save(TExtObjectListZuctSk& list) { return save_in_edit(list, true); }
  samples::CompanyFixture company{{.company = 4, .month = 6}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  // The lists are given a pointer to this one. As a member of the fixture it outlives each list
  // that a test body creates.
  TExtObjectListNazUt centres;
};

}  // namespace

TEST_F(Groups, ReadItemsAndWriteTheSameBytesWithTheBuiltInGroupLast) {
  // The liability group stands first in the file here, so that the save at the end has to move it
  // to the last place.
  write_bytes_making_folder(path, joined({group_record(kLiabilityStored), group_record(kFive), group_record(kThree)}));
  {
    TExtObjectListZuctSk list(&centres, 0);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.HasLiabilityGroup());
    Type_ZuctSk_obj& liability = *list.RecordAt(0);
    EXPECT_EQ(liability.ItemText("ZuctS"), "101");
    EXPECT_EQ(liability.CentreName(), "Zák. pojištění odpovědnosti");  // the stored name is not used
    Type_ZuctSk_obj& five = *list.RecordAt(1);
    EXPECT_EQ(five.ItemByte("ZuctS"), 5);
    EXPECT_EQ(five.CentreName(), "Výroba - dílna Č. 2");
    EXPECT_EQ(five.ItemInteger("UceMD"), 52110);
    EXPECT_EQ(five.ItemInteger("UcetD"), 33100);
    EXPECT_EQ(five.ItemInteger("Vykon"), 1234567);
    EXPECT_EQ(five.ItemInteger("NaklS"), 12);
    EXPECT_EQ(five.ItemInteger("UMDZPO"), 52400);
    EXPECT_EQ(five.ItemInteger("UMDSPO"), 52410);
    EXPECT_EQ(five.ItemText("Akce"), "A7");
    EXPECT_EQ(five.ItemText("NUT01"), "12");
    EXPECT_EQ(five.ItemText("NUT02"), "Dílna");
    EXPECT_EQ(list.RecordAt(2)->ItemText("NUT02"), "Správa budov");
    EXPECT_EQ(list.FindByNumber(3), list.RecordAt(2));
    EXPECT_EQ(list.FindByNumber(4), nullptr);
    EXPECT_EQ(list.RecordAt(3), nullptr);
    // One message in all, and it comes from RecordAt(3): the last index is 2 and 3 was asked for.
    // The search for the missing group 4 returns null without reporting anything.
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.text, "CHYBA: ZuctSk - Počet prvků je menší než hledaný Index: 2 < 3");
    ASSERT_TRUE(save(list));
  }
  Group liability = kLiabilityStored;
  liability.name = "Zák. pojištění odpovědnosti";
  // Groups 5 and 3 keep their file order and are not sorted by number. The liability group has
  // moved behind them and now carries the built-in name in place of the stored one.
  EXPECT_EQ(file_bytes(path), joined({group_record(kFive), group_record(kThree), group_record(liability)}));
}

TEST_F(Groups, EmptyFileGivesTheBuiltInGroupAndSavingWritesIt) {
  {
    TExtObjectListZuctSk list(&centres, 0);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Loading puts the built-in group into memory only: the list counts one group while the file
    // still has no bytes. The save further down is what writes it.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.RecordAt(0)->ItemByte("ZuctS"), 101);
    EXPECT_EQ(list.RecordAt(0)->ItemText("NUT02"), "--");
    // The texts of the groups are followed by two fixed entries, "--" and "0".
    EXPECT_EQ(list.GroupTextList(),
              (std::vector<std::string>{"101 [Zák. pojištění odpovědnosti]", "--", "0"}));
    // Group 7 goes before the built-in one; its centre is linked by number.
    auto seven = std::make_unique<Type_ZuctSk_obj>(&centres, 0);
    ASSERT_TRUE(seven->SetItemByKey("ZuctS", "7"));
    ASSERT_TRUE(seven->SetItemByKey("Nazev", "Sklad"));
    // Setting NUT01 by number is enough to set the stored centre: the saved record is checked
    // below for 300 in NAKLS.
    ASSERT_TRUE(seven->SetItemByKey("NUT01", "300"));
    list.Add(std::move(seven));
    ASSERT_TRUE(save(list));
  }
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 2u * kZuctSkFileRecordLength);
  // A one-digit number is stored with a leading blank: length 2, then " 7". The explicit length 3
  // makes the string take exactly the bytes compared.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), std::string("\x02 7", 3));
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(bytes).first(zuctskfile::kSize)).i32(zuctskfile::NAKLS),
            300);
  // The literal is split because a hex escape takes in all hex digits that follow: written in one
  // piece, "\x02A1" would be a single escape and not three characters.
  EXPECT_EQ(std::string(bytes.begin() + kZuctSkFileRecordLength, bytes.begin() + kZuctSkFileRecordLength + 3),
            std::string("\x02" "A1", 3));
}

// Two saves that the file could not hold without loss: a group 150, whose three digits do not fit
// the two-character number, and a list loaded without group 3, which would drop that group from
// the file.
TEST_F(Groups, SavesThatWouldLoseDataAreRefused) {
  const auto original = joined({group_record(kFive), group_record(kThree), group_record(kLiabilityStored)});
  struct Case {
    const char* what;
    int number;  // group to add, 0 none
    bool filtered;
  };
  for (const Case c : {Case{"three digits", 150, false}, Case{"filtered", 0, true}}) {
    SCOPED_TRACE(c.what);
    write_bytes_making_folder(path, original);
    // Cleared on each pass, so that the count of one message below belongs to this case alone.
    host->clear();
    TExtObjectListZuctSk list(&centres, 0);
    // Both branches are spelled as TItemFilter because a lambda and an empty filter have no common
    // type for the conditional operator.
    ASSERT_EQ(list.Load(c.filtered ? core::TItemFilter([](core::TObject* o, int) {
                return static_cast<Type_ZuctSk_obj*>(o)->GroupNumber() != 3;
              })
                                   : core::TItemFilter()),
              core::LoadResult::Loaded);
    if (c.number) {
      auto g = std::make_unique<Type_ZuctSk_obj>(&centres, 0);
      ASSERT_TRUE(g->SetItemByKey("ZuctS", std::to_string(c.number)));
      list.Add(std::move(g));
    }
    EXPECT_FALSE(save(list));
    EXPECT_EQ(file_bytes(path), original);
    ASSERT_EQ(host->entries().size(), 1u);
  }
  // The messages left over are those of the last case, the filtered list. A case added after it
  // would change what this line checks.
  EXPECT_NE(host->entries()[0].message.text.find("výběr"), std::string::npos);
}

TEST_F(Groups, WithoutTheCentreListEveryCentreIsUnlinkedButKept) {
  // Group 5 is stored twice to show how duplicates are treated: the text list below names it once,
  // yet the save writes both records back.
  write_bytes_making_folder(path, joined({group_record(kFive), group_record(kFive), group_record(kLiabilityStored)}));
  {
    TExtObjectListZuctSk list(nullptr, 0);
    // The message about the absent centre list comes from the constructor, before anything is
    // loaded.
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Interní  chyba");
    EXPECT_EQ(host->entries()[0].message.text, "nealokováno \"zvenku\": NazUt");
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    // The link and the stored number are separate: NUT01 shows "--" as there is no centre to link
    // to, while NaklS still answers 12 and is written back.
    EXPECT_EQ(list.RecordAt(0)->ItemText("NUT01"), "--");
    EXPECT_EQ(list.RecordAt(0)->ItemText("NaklS"), "12");
    EXPECT_EQ(list.GroupTextList(),
              (std::vector<std::string>{"5 [Výroba - dílna Č. 2]", "101 [Zák. pojištění odpovědnosti]",
                                        "--", "0"}));
    ASSERT_TRUE(save(list));
  }
  Group liability = kLiabilityStored;
  liability.name = "Zák. pojištění odpovědnosti";
  EXPECT_EQ(file_bytes(path), joined({group_record(kFive), group_record(kFive), group_record(liability)}));

  // Unlinking on purpose writes no centre.
  TExtObjectListZuctSk list(&centres, 0);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // With the centre list present, setting "--" clears the number as well: the first record's
  // centre goes from 12 to 0 in the file.
  ASSERT_TRUE(list.RecordAt(0)->SetItemByKey("NUT01", "--"));
  EXPECT_EQ(list.RecordAt(0)->ItemText("NUT02"), "--");
  ASSERT_TRUE(save(list));
  const auto saved = file_bytes(path);
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(saved).first(zuctskfile::kSize)).i32(zuctskfile::NAKLS),
            0);
}

TEST_F(Groups, AFileCutShortIsRefusedWithAMessageAndKept) {
  auto cut = joined({group_record(kFive), group_record(kThree), group_record(kLiabilityStored)});
  // One byte less than three whole records is enough for the load to be refused, although the
  // first two groups are complete.
  cut.pop_back();
  write_bytes_making_folder(path, cut);
  TExtObjectListZuctSk list(&centres, 0);
  EXPECT_NE(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_FALSE(host->entries().empty());
  // The save is tried in spite of the failed load and its result is ignored. What counts is that
  // the file's bytes stay as they were.
  if (list.BeginEdit()) (void)list.SaveAll();
  (void)list.EndEdit();
  EXPECT_EQ(file_bytes(path), cut);
}

TEST_F(Groups, WhileOneProgramEditsTheGroupsAnotherCannotSaveOverThem) {
  const auto original = joined({group_record(kFive), group_record(kThree), group_record(kLiabilityStored)});
  write_bytes_making_folder(path, original);
  TExtObjectListZuctSk mine(&centres, 0);
  ASSERT_EQ(mine.Load(nullptr), core::LoadResult::Loaded);
  // Editing must begin before the fork, so that the other process finds the groups already being
  // edited.
  ASSERT_TRUE(mine.BeginEdit());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports through its exit code, since failed checks inside it would not reach the
    // parent's test result. Each mishap has its own bit: 5 would mean that it began editing (1)
    // and changed the file (4).
    int code = 0;
    TExtObjectListZuctSk theirs(&centres, 0);
    (void)theirs.Load(nullptr);
    if (theirs.BeginEdit()) code |= 1;
    if (theirs.SaveAll()) code |= 2;
    (void)theirs.EndEdit();
    if (file_bytes(path) != original) code |= 4;
    // _exit ends the child without running destructors or exit handlers, so the fixture is torn
    // down once, by the parent.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only if the child ended normally, hence this check before it is
  // read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: began editing, 2: saved, 4: changed the file";
  auto g = std::make_unique<Type_ZuctSk_obj>(&centres, 0);
  ASSERT_TRUE(g->SetItemByKey("ZuctS", "7"));
  mine.Add(std::move(g));
  // The refused attempt must not have disturbed the first editor: its edit is still open, and the
  // added group 7 reaches the file.
  EXPECT_TRUE(mine.SaveAll());
  EXPECT_TRUE(mine.EndEdit());
  EXPECT_NE(file_bytes(path), original);
}
