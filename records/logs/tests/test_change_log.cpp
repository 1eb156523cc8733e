/*
 * Drives the change log from both sides: raw records are laid down as a whole file and read
 * through the stream or the list, and entries written through the stream are checked against the
 * file's bytes or loaded back. The fixture supplies user 12, a fixed time and a dialog host that
 * keeps its messages, so expected texts and numbers can be written out in full. NameItems takes
 * the place of the employee's master record where an entry has to answer for more than its own
 * fields.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/archive/stored_text_scrambler.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "records/logs/tests/stored_file_support.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/TestCurrentUser.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;
using ChangeLogBytes = std::vector<std::uint8_t>;
using test::put_scrambled;
using test::read_all;
using test::write_all;

// Lays out a record as it is stored. The texts are passed as Windows-1250 bytes, since
// put_scrambled takes them as they come, and they must fit their fields because only the length
// byte is derived from them. What is not set stays zero, which lets a test compare whole records.
TZmenKmenUdFileRecord change_record(const std::string& item, const std::string& old_value,
                                    const std::string& new_value, std::int32_t employee) {
  TZmenKmenUdFileRecord r{};
  put_scrambled(r, zmenkmenud::UDAJ, item);
  put_scrambled(r, zmenkmenud::PUVHOD, old_value);
  put_scrambled(r, zmenkmenud::NOVHOD, new_value);
  auto f = logs::Fields(r);
  f.set(zmenkmenud::UCETNI, 12);
  f.set(zmenkmenud::ID_ZAM, employee);
  f.set(zmenkmenud::DATUMCAS, 46082.5);
  return r;
}

// The records follow one another with no header or gap, so record n starts at n *
// kZmenKmenUdRecordSize.
ChangeLogBytes file_of(std::initializer_list<TZmenKmenUdFileRecord> records) {
  ChangeLogBytes out;
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

// A master record standing in for the employee's: answers the name items.
class NameItems : public Type_Data_obj {
 public:
  // Accepts whatever key it gets; the answer "?" shows that a key other than the two names was
  // passed on to the master.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = 0;
    text = key == "Y104a" ? "Novák" : key == "Y104b" ? "Jan" : "?";
    return true;
  }
};

class ChangeLogTest : public ::testing::Test {
 protected:
  // host_ is taken before the move, because scoped_ owns the host from then on; the pointer is
  // valid only until TearDown resets scoped_.
  void SetUp() override {
    base::SetFileCreationDelay(0);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    logs::SetLogClock([] { return 46082.5; });
  }
  void TearDown() override {
    logs::SetLogClock({});
    scoped_.reset();
  }
  [[nodiscard]] std::string path() const { return fixture_.params().GetPeriodDataDir(0) + "MZ_ZMKMA.DTA"; }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  testsupport::TestCurrentUser user_{{.ID = 12, .Task = 0, .Login = "novakova", .First = "Eva", .Last = "Nováková"}};
};

// Record 0 is read, unscrambled, and written back as record 1, so the file doubles and its second
// half must equal the first. Comparing whole records also covers the bytes behind each text and
// the trailing blanks, which trimming would lose.
TEST_F(ChangeLogTest, RecordsRoundTripByteForByte) {
  const TZmenKmenUdFileRecord original = change_record("104a ", "Nov\xE1k  ", "Nov\xFD", 41);
  write_all(path(), file_of({original}));
  auto stream = TZmenKmenUdStream::Create(path());
  TZmenKmenUdEntry entry{};
  ASSERT_TRUE(stream->ReadEntry(entry, 0));
  auto obj = Type_ZmenKmenUd_obj::CreateFromRecord(entry);
  EXPECT_EQ(obj->Item(), "104a ");  // reading does not trim
  EXPECT_EQ(obj->OldValue(), "Novák  ");
  EXPECT_EQ(obj->ActionCode(), 1);
  ASSERT_TRUE(stream->WriteEntry(entry, 1, false));
  stream.reset();
  const ChangeLogBytes bytes = read_all(path());
  ASSERT_EQ(bytes.size(), 2u * kZmenKmenUdRecordSize);
  EXPECT_TRUE(std::equal(original.begin(), original.end(), bytes.begin() + kZmenKmenUdRecordSize));
}

TEST_F(ChangeLogTest, LoadLeavesOutEmptyOldItemsForeignIdsAndDamagedKeys) {
  // The length byte is overwritten after the record is built: 9 exceeds the 5 characters an item
  // text can have, and this record must not reach the list.
  TZmenKmenUdFileRecord damaged = change_record("1a", "a", "b", 5);
  damaged[zmenkmenud::UDAJ.kOffset] = 9;  // an item text longer than its field
  // Of the six records the third, fifth and sixth stay, as list indexes 0, 1 and 2; id 999999 is
  // still accepted and 1000000 is not. The literal "\xDA" "daje" is split because a hex escape
  // takes every hex digit that follows, so the "da" would otherwise become part of it.
  write_all(path(), file_of({change_record("6i", "--", "", 5), change_record("1a", "x", "y", 1000000),
                             change_record("1a", "x", "y", 999999), damaged,
                             change_record("\xDA" "daje", "", "", 7), change_record("3e", "same ", "same", 8)}));
  TExtObjectListZmenKmenUd list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.RecordAt(0)->EmployeeId(), 999999);

  Type_ZmenKmenUd_obj* view = list.RecordAt(1);
  EXPECT_EQ(view->ActionCode(), 2);
  // With no master attached both names are empty, and only the blank between them remains before
  // the semicolon.
  EXPECT_EQ(view->Description(), "Náhled na údaje zam.:  ; ID: 7");
  NameItems master;
  view->AttachMaster(&master);
  EXPECT_EQ(view->Description(), "Náhled na údaje zam.: Novák Jan; ID: 7");
  EXPECT_EQ(view->Detail(), "");
  EXPECT_EQ(view->UserLogin(), "novakova");

  std::string text;
  double value = 0;
  ASSERT_TRUE(list.RecordAt(0)->GetItemByKey("vDtTm", text, value));
  EXPECT_EQ(text, "2026/03/01 12:00:00");
  ASSERT_TRUE(list.RecordAt(0)->GetItemByKey("Y104a", text, value));
  EXPECT_EQ(text, "ID=999999");
  EXPECT_EQ(list.RecordAt(0)->Detail(), "x  =>  y");

  TExtObjectListZmenKmenUd changed_only;
  // Only the change from x to y passes: "same " equals "same" once trimmed, and the view has two
  // empty values.
  ASSERT_EQ(changed_only.Load([](core::TObject* o, int) { return ZmenKmenUdChangedOnly(o); }),
            core::LoadResult::Loaded);
  EXPECT_EQ(changed_only.Count(), 1);
  EXPECT_EQ(list.RecordAt(3), nullptr);
}

TEST_F(ChangeLogTest, ItemChangesAreLoggedInOrderAndTellWhenToNotify) {
  // The list takes references only, so the definitions are owned here and declared first, to
  // outlive it. Index i of old_texts and new_texts belongs to item i, so the three must be filled
  // together.
  std::vector<std::unique_ptr<Type_Udaj_spec_obj>> owned;
  TExtObjectListUdajSpec specs;
  specs.employee_id = 41;
  for (const char* key : {"10abc", "104a", "33x"}) {
    DfdDefinition d{};
    SetDefKey(d, key);
    owned.push_back(std::make_unique<Type_Udaj_spec_obj>());
    owned.back()->SetDefinition(d, 1);
    specs.AddRef(owned.back().get());
    specs.old_texts.push_back(std::string("old ") + key);
    // 45 characters are given so that the cut to the 40 of the stored value shows below.
    specs.new_texts.push_back(std::string(45, 'n'));
  }
  write_all(path(), file_of({change_record("1a", "x", "y", 1)}));
  auto stream = TZmenKmenUdStream::Create(path());
  bool notify = false;
  ASSERT_TRUE(stream->LogItemChanges(specs, "", notify));
  EXPECT_TRUE(notify);  // the surname
  stream.reset();

  TExtObjectListZmenKmenUd list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 4);
  // Index 0 is the record that was in the file beforehand; the appended ones follow it in the
  // order of the specs.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(list.RecordAt(i)->EmployeeId(), 41);
    EXPECT_EQ(list.RecordAt(i)->UserId(), 12);
    EXPECT_EQ(list.RecordAt(i)->NewValue(), std::string(40, 'n'));
  }
  EXPECT_EQ(list.RecordAt(1)->Item(), "10abc");
  EXPECT_EQ(list.RecordAt(3)->OldValue(), "old 33x");

  TExtObjectListUdajSpec one;
  one.AddRef(owned[2].get());
  one.old_texts = {"a"};
  one.new_texts = {"b"};
  stream = TZmenKmenUdStream::Create(path());
  // notify is still true from the first call, so the false expected here also proves that each
  // call sets it anew. Item 33x is in none of the built-in groups and counts only once "Y33x;" is
  // among the extra keys.
  ASSERT_TRUE(stream->LogItemChanges(one, "Y10abc;", notify));
  EXPECT_FALSE(notify);
  ASSERT_TRUE(stream->LogItemChanges(one, "Y10abc;Y33x;", notify));
  EXPECT_TRUE(notify);
}

TEST_F(ChangeLogTest, ChangeDescriptionNamesTheItemFromTheMasterDefinitions) {
  // The names behind the item keys come from the definition files, so these must be loaded before
  // Description is called and released at the end.
  InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  TZmenKmenUdEntry entry{};
  auto change = Type_ZmenKmenUd_obj::CreateFromRecord(entry);
  change->SetKind(1);
  // The blanks around the key and the old value are there to show that Description and Detail
  // trim, although the entry keeps its texts as given.
  change->SetItem(" 1b ");
  change->SetOldValue(" 10 ");
  change->SetNewValue("20");
  change->SetEmployeeId(41);
  NameItems master;
  change->AttachMaster(&master);
  EXPECT_EQ(change->Description(), "Změna: 1b-Útvar; Novák Jan; ID: 41");
  EXPECT_EQ(change->Detail(), "10  =>  20");
  // An entry keeps the item's key, not its code, so an old entry of the
  // weekly hours names the field that its key stands on now.
  change->SetItem("5a");
  EXPECT_EQ(change->Description(), "Změna: 5a-SKUTUVAZEK; Novák Jan; ID: 41");
  change->SetItem("5b");
  EXPECT_EQ(change->Description(), "Změna: 5b-ZAKONUVAZEK; Novák Jan; ID: 41");
  change->SetKind(0);
  EXPECT_EQ(change->Description(), "NEUVEDENO");
  FreeDfdFiles();
}

TEST_F(ChangeLogTest, WriteWithUnlockOfAnUnlockedRecordIsRefused) {
  write_all(path(), file_of({change_record("1a", "x", "y", 1)}));
  auto stream = TZmenKmenUdStream::Create(path());
  TZmenKmenUdEntry entry{};
  ASSERT_TRUE(stream->ReadEntry(entry, 0));
  // The change is made in memory only. As the record was not locked, the write must be refused and
  // the file must still hold user 12.
  logs::Fields(entry).set(zmenkmenud::UCETNI, 99);
  EXPECT_FALSE(stream->WriteEntry(entry, 0, true));
  EXPECT_EQ(host_->entries().back().message.text, "Nastaveno \"Odemknout\" a není zamknuto");
  EXPECT_EQ(logs::Fields(test::record_at<kZmenKmenUdRecordSize>(read_all(path()), 0)).u8(zmenkmenud::UCETNI), 12);
}

// Four processes append 250 records each. Two writers taking the same place would leave the file
// shorter than 1000 records or an id missing, so both the size and the set of ids are checked.
TEST_F(ChangeLogTest, ProcessesAppendingAtOnceNeverShareARecord) {
  constexpr int kProcesses = 4;
  constexpr int kPerProcess = 250;
  write_all(path(), {});
  ASSERT_NO_FATAL_FAILURE(test::run_in_processes(kProcesses, [&](int p) {
    bool ok = true;
    // Opened after the fork, so that each process has a stream of its own, as separate users
    // would.
    auto stream = TZmenKmenUdStream::Create(path());
    for (int i = 0; i < kPerProcess; ++i) {
      Type_ZmenKmenUd_obj entry;
      entry.SetItem("1a");
      // Gives each process its own range, 1000 to 1249 for the first and 4000 to 4249 for the
      // last, so no id can occur twice by itself.
      entry.SetEmployeeId((p + 1) * 1000 + i);
      // The append stands before the && so that one failure does not skip the remaining ones.
      ok = stream->AppendEntry(entry) && ok;
    }
    return ok;
  }));
  const ChangeLogBytes bytes = read_all(path());
  ASSERT_EQ(bytes.size(), kProcesses * kPerProcess * kZmenKmenUdRecordSize);
  std::set<std::int32_t> ids;
  for (std::size_t n = 0; n < kProcesses * kPerProcess; ++n)
    ids.insert(logs::Fields(test::record_at<kZmenKmenUdRecordSize>(bytes, n)).i32(zmenkmenud::ID_ZAM));
  EXPECT_EQ(ids.size(), kProcesses * kPerProcess);
}

// An entry answers its own items as stored; every other item is the
// employee's, from the master record when one is attached, else the id.
TEST_F(ChangeLogTest, EntryItemsAndTheEmployeesItems) {
  Type_ZmenKmenUd_obj entry;
  entry.SetItem("1a");
  entry.SetOldValue("Dvořák");
  entry.SetNewValue("Dvořáková");
  entry.SetEmployeeId(42);
  NameItems master;
  struct Case {
    const char* key;
    bool with_master;
    const char* text;
    double value;
  };
  // "IDzam" gives 42 even with a master attached, so the entry's own items come first. Keys are
  // case-sensitive: "udaj" is not the entry's "Udaj" and goes to the master, which answers "?".
  for (const Case c : {Case{"Udaj", false, "1a", 0}, Case{"PuvUd", false, "Dvořák", 0},
                       Case{"NovUd", false, "Dvořáková", 0}, Case{"MzUc", false, "0", 0},
                       Case{"IDzam", false, "42", 42}, Case{"IDzam", true, "42", 42}, Case{"Y104a", false, "ID=42", 0},
                       Case{"Y104a", true, "Novák", 0}, Case{"udaj", true, "?", 0}}) {
    entry.AttachMaster(c.with_master ? &master : nullptr);
    std::string text;
    // Starts at -1 so that a call which leaves the value untouched is noticed, also for items that
    // are only text.
    double value = -1;
    EXPECT_TRUE(entry.GetItemByKey(c.key, text, value)) << c.key;
    EXPECT_EQ(text, c.text) << c.key << c.with_master;
    EXPECT_EQ(value, c.value) << c.key << c.with_master;
  }
}

}  // namespace
}  // namespace pel::records
