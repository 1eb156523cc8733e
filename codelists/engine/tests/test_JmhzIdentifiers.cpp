// The identifiers of the employer report: the registration answers read
// from outside XML into the grid's rows (safely, by birth number without
// leading zeros), their save under record locks, and their copy into the
// master files of the earlier months under the whole file's lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/JmhzIdentifiers.h"
#include "codelists/engine/RegistrationAnswers.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::codelists {
namespace {

using editors::bulk::TBulkItemsRow;
using editors::master::testing::EditorCompany;
using editors::master::testing::Person;
namespace kmen = pel::master::kmen;

// The tests follow identifiers along their whole way. An answer file is parsed into items, each
// identifier is split into three parts, and a matcher writes them into the row with that birth
// number; separate tests save grid rows to the master file and copy its items into earlier months.
// The import tests work on rows in memory, while the master file tests use real files and turn
// network locking on, so that other open lists and streams can hold records. Saved values are
// checked by loading the files again.
std::vector<std::string> Texts(const std::vector<core::TDisplayLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

// The prolog goes between the XML declaration and the root element, the place where a document
// type has to stand. The tests use it to add entities.
std::string Answer(const std::string& items, const std::string& prolog = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog +
         "<r:Answer xmlns:r=\"urn:x\"><r:ProcessingResult><r:details>" + items +
         "</r:details></r:ProcessingResult></r:Answer>\n";
}

// The text is cut at the first two semicolons and the rest belongs to the third part, so "1;2;3;4"
// ends in "3;4". Missing parts come back empty, and leading zeros are kept at this stage.
TEST(RegistrationIdentifier, SplitsIntoThreeTrimmedParts) {
  struct Case {
    const char* text;
    const char* birth;
    const char* oic;
    const char* id_ppv;
  };
  const Case cases[] = {{" 0801011234 ; 1234567890 ; PPV-1 ", "0801011234", "1234567890", "PPV-1"},
                        {"801011234;123", "801011234", "123", ""},
                        {"801011234", "801011234", "", ""},
                        {"1;2;3;4", "1", "2", "3;4"},
                        {";;", "", "", ""}};
  for (const Case& c : cases) {
    const TRegistrationIdentifier id = SplitRegistrationIdentifier(c.text);
    EXPECT_EQ(id.birth_number, c.birth) << c.text;
    EXPECT_EQ(id.oic, c.oic) << c.text;
    EXPECT_EQ(id.id_ppv, c.id_ppv) << c.text;
  }
}

// The last two rows differ in their leading zeros alone. Once these are ignored, both stand for
// the same birth number, so an answer for it fits two rows.
struct RegistrationImport : ::testing::Test {
  RegistrationImport() {
    rows = {{"0801011234", "", ""},     // found through leading zeros
            {"755101333", "OLD", "P"},  // already holds the answer
            {"6601010001", "", ""},     // two employments of one person
            {"006601010001", "", ""}};
  }
  std::vector<TRegistrationRow> rows;
  std::vector<core::TDisplayLine> protocol;
  samples::TempDir dir;
  EditorCompany co;  // the dialog host and the definitions
};

// Seven items give four lines. 801011234 finds the row stored as 0801011234, 06601010001 fits two
// rows and changes neither, and 111 fits none. The last three lack the OIČ, the IDPPV or the whole
// identifier and are passed over without a line. Prefix, letter case and nesting of the items make
// no difference.
TEST_F(RegistrationImport, MatchesByBirthNumberWithoutLeadingZerosAndWritesOneLinePerItem) {
  const std::string path = dir.write_file(
      "a.xml", Answer("<r:Item identifier=\"801011234;11;22\"><r:ITEM IDENTIFIER=\"755101333;OLD;P\"/></r:Item>"
                      "<Item identifier=\"06601010001;1;2\"/>"
                      "<Item identifier=\"111;1;2\"/>"
                      "<Item identifier=\"801011234;;2\"/><Item identifier=\"801011234;1\"/><Item/>"));
  // The rows are captured by reference, so a match changes the fixture's own rows, which are
  // checked below.
  const TRegistrationMatcher matcher = [&](const std::string& b, const std::string& o, const std::string& i) {
    return MatchRegistrationRows(rows, b, o, i);
  };
  // The result is true although two of the items could not be assigned: it tells that items were
  // read, and the protocol tells what became of each.
  ASSERT_TRUE(ImportRegistrationAnswerFile(path, protocol, matcher));
  EXPECT_EQ(Texts(protocol), (std::vector<std::string>{
                                 "Rodné číslo: 801011234 OK nahráno (OIČ: 11, IDPPV: 22)",
                                 "Rodné číslo: 755101333 už bylo nahráno dřív (OIČ: OLD, IDPPV: P)",
                                 "Rodné číslo: 06601010001 nelze jednoznačně přiřadit (OIČ: 1, IDPPV: 2)",
                                 "Rodné číslo: 111 nenalezeno (OIČ: 1, IDPPV: 2)"}));
  EXPECT_EQ(protocol[0].style, core::TextStyle::Plain);
  EXPECT_EQ(protocol[2].style, core::TextStyle::Error);
  EXPECT_EQ(protocol[3].style, core::TextStyle::Error);
  EXPECT_EQ(rows[0].oic, "11");
  EXPECT_EQ(rows[0].id_ppv, "22");
  EXPECT_TRUE(rows[0].changed);
  // A row whose values equal the answer is not marked as changed, and neither is a row of an
  // ambiguous match.
  EXPECT_FALSE(rows[1].changed || rows[2].changed || rows[3].changed);
  EXPECT_EQ(rows[2].oic, "");

  // Without "Details", without items or without the file: nothing read.
  EXPECT_FALSE(ImportRegistrationAnswerFile(dir.write_file("b.xml", "<a><Item identifier=\"1;2;3\"/></a>"), protocol,
                                            matcher));
  EXPECT_FALSE(ImportRegistrationAnswerFile(dir.write_file("c.xml", Answer("")), protocol, matcher));
  EXPECT_FALSE(ImportRegistrationAnswerFile(dir.path() + "none.xml", protocol, matcher));
  // The three failed readings add no line, so the four from the first file are still the whole
  // protocol.
  EXPECT_EQ(protocol.size(), 4u);
}

TEST_F(RegistrationImport, EntitiesAreNeverExpandedAndNoDocumentTypeIsFetched) {
  std::vector<std::string> seen;
  // This matcher records what reaches it and touches no row, so the test sees the identifiers
  // exactly as they were read.
  const TRegistrationMatcher matcher = [&](const std::string& b, const std::string& o, const std::string& i) {
    seen.push_back(b + "|" + o + "|" + i);
    return 0;
  };
  const std::string path = dir.write_file(
      "a.xml", Answer("<Item identifier=\"&inner;\"/><Item identifier=\"801011234;&inner;;9\"/>"
                      "<Item identifier=\"801011234;1;2\"/>",
                      "<!DOCTYPE r:Answer SYSTEM \"http://127.0.0.1:9/never.dtd\" [\n"
                      "<!ENTITY inner \"801011234;44;55\">\n]>\n"));
  // Expanded, the first item would reach the matcher as 801011234, 44 and 55. Unexpanded, it is
  // left without a birth number and is skipped. The document type also names an outside
  // definition, and the file is read all the same.
  ASSERT_TRUE(ImportRegistrationAnswerFile(path, protocol, matcher));
  // Only the literal text counts: "801011234;;9" lacks its OIČ and is skipped.
  EXPECT_EQ(seen, (std::vector<std::string>{"801011234|1|2"}));

  // An attribute naming an outside entity makes the file unreadable; what
  // that entity names never shows.
  const std::string secret = dir.write_file("secret.txt", "801011234;66;77");
  const std::string outer = dir.write_file(
      "b.xml", Answer("<Item identifier=\"&outer;\"/>",
                      "<!DOCTYPE r:Answer [\n<!ENTITY outer SYSTEM \"file://" + secret + "\">\n]>\n"));
  seen.clear();
  // The reading must end in TRegistrationFileError. Coming back normally is a failure of its own,
  // whatever value is returned.
  try {
    (void)ImportRegistrationAnswerFile(outer, protocol, matcher);
    ADD_FAILURE() << "an outside entity was accepted";
  } catch (const TRegistrationFileError& e) {
    // The message names the file, whose temporary folder may hold any digits.
    EXPECT_EQ(std::string(e.what()).find(";66;77"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(seen.empty());
}

// The item in "a.xml" stands before the place where the XML breaks, yet it must not reach its row.
// A file's items therefore count only once the whole file has proved well formed.
TEST_F(RegistrationImport, AFileThatIsNotWellFormedStopsTheRunAndLeavesTheRowsAsTheEarlierFilesSetThem) {
  const std::string folder = dir.path() + "RegZec/";
  std::filesystem::create_directories(folder);
  // Read from the last name to the first: "b" first, then the broken "a".
  samples::write_file_at(folder + "a.xml", "<Answer><Details><Item identifier=\"755101333;X;Y\"></Details>");
  samples::write_file_at(folder + "b.xml", Answer("<Item identifier=\"801011234;11;22\"/>"));
  const std::vector<TRegistrationRow> before = rows;
  TRegistrationImport run = ReadRegistrationAnswers(folder, rows, protocol);
  EXPECT_FALSE(run.read);
  // Both files found are counted, including the one that could not be read.
  EXPECT_EQ(run.files, 2);
  EXPECT_NE(run.failure.find("a.xml"), std::string::npos) << run.failure;
  // The text returned to the caller is also the one shown to the user.
  EXPECT_TRUE(co.host().saw(run.failure));
  EXPECT_EQ(rows[0].oic, "11");
  EXPECT_EQ(rows[1].oic, "OLD");
  EXPECT_EQ(Texts(protocol)[0], "Zahájen import registrací do mezd.");
  EXPECT_EQ(Texts(protocol)[1], "Počet importovaných souborů : 2");

  // The broken file alone: nothing of the rows changes.
  rows = before;
  std::filesystem::remove(folder + "b.xml");
  run = ReadRegistrationAnswers(folder, rows, protocol);
  EXPECT_FALSE(run.read);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].oic, before[i].oic);
    EXPECT_FALSE(rows[i].changed);
  }

  std::filesystem::remove(folder + "a.xml");
  run = ReadRegistrationAnswers(folder, rows, protocol);
  // An empty folder also gives read as false; here a message of its own tells the user that there
  // was nothing new.
  EXPECT_FALSE(run.read);
  EXPECT_TRUE(co.host().saw("Nové soubory přijatých registrací nenalezeny."));
}

// ---- saving and copying into earlier months ---------------------------------------------

Person Worker(std::int32_t id) { return {.id = id, .number = id - 100, .surname = "Novák"}; }

class JmhzMasterFiles : public ::testing::Test {
 protected:
  // The master file is written before locking is switched on. The switch is global, so TearDown
  // turns it off again for the tests that follow.
  void SetUp() override {
    co_.WriteMasterFile({Worker(101), Worker(102), Worker(103)}, 103);
    base::SetNetworkLockingOn(true);
  }
  void TearDown() override { base::SetNetworkLockingOn(false); }
  // State 1 is the IN file of a month and state 2 its OUT file.
  std::string MonthPath(int month, int state) {
    return co_.company().params().GetYearModulePeriodDataDir(month, state) + "MZ_KMEN.DTA";
  }
  // The item as a list loaded from that file now reads it.
  static std::string ItemOf(const std::string& path, std::int32_t id, const std::string& key) {
    master::TExtObjectListKmen list;
    list.SetFileName(path);
    // A missing file, a missing employee and an empty item give three different results, so a
    // check for an empty text cannot pass because the file or the employee is absent.
    if (list.Load({}) != core::LoadResult::Loaded) return "(no file)";
    master::Type_Kmen_obj* e = list.FindById(id);
    return e == nullptr ? "(none)" : e->ItemText(key);
  }
  EditorCompany co_;
};

TEST_F(JmhzMasterFiles, OnlyChangedRowsAreWrittenAndAHeldRecordIsReportedWithTheLoggedInUsers) {
  // The DVORAK.USR file created here is what puts the name DVORAK into the message about the held
  // record.
  const std::string users = co_.company().params().GetSuiteProgramDir();
  std::filesystem::create_directories(users);
  auto session = base::TCommonFileStream::CreateNew(users + "DVORAK.USR", 1);
  // Other users hold 102 (changed on screen) and 103 (unchanged).
  auto other = co_.OpenList();
  auto third = co_.OpenList();
  ASSERT_EQ(other->LockForChange(*other->FindById(102), false), base::TReadLockResult::Read);
  ASSERT_EQ(third->LockForChange(*third->FindById(103), false), base::TReadLockResult::Read);
  auto list = co_.OpenList();
  // The rows as the grid shows them: an activity type not given reads "-".
  std::vector<TBulkItemsRow> rows{{"101", {"", "", "-"}, {"1234567890 ", "PPV1", "01"}},
                                  {"102", {"", "", ""}, {"", "PPV2", ""}},
                                  {"103", {"", "", ""}, {"  ", "", " "}}};
  // The result is false because 102 could not be locked, but 101 is saved all the same: one held
  // record does not stop the others.
  EXPECT_FALSE(SaveJmhzIdentifierRows(*list, rows, true));
  EXPECT_EQ(ItemOf(co_.master_path(), 101, "Y112a"), "1234567890");
  EXPECT_EQ(ItemOf(co_.master_path(), 101, "Y113a"), "PPV1");
  EXPECT_EQ(ItemOf(co_.master_path(), 101, "Y62m"), "01");
  EXPECT_EQ(ItemOf(co_.master_path(), 102, "Y113a"), "");
  EXPECT_TRUE(rows[0].saved);
  // After a save the old values take over the trimmed text that was stored, so the next comparison
  // starts from the file's content.
  EXPECT_EQ(rows[0].old_values[0], "1234567890");
  EXPECT_FALSE(rows[1].saved || rows[2].saved);
  const auto messages = co_.Messages();
  ASSERT_EQ(messages.size(), 1u) << messages.back();
  EXPECT_NE(messages[0].find("Idzam :102"), std::string::npos);
  EXPECT_NE(messages[0].find("Přihlášení uživatelé (kromě Vás):\r DVORAK"), std::string::npos) << messages[0];

  // Cleared again: an empty value is stored empty.
  std::vector<TBulkItemsRow> cleared{{"101", rows[0].old_values, {"", "PPV1", "01"}}};
  EXPECT_TRUE(SaveJmhzIdentifierRows(*list, cleared, true));
  EXPECT_EQ(ItemOf(co_.master_path(), 101, "Y112a"), "");
  EXPECT_EQ(ItemOf(co_.master_path(), 101, "Y113a"), "PPV1");
}

// The months differ on purpose in who they contain and in what order. February IN lists 103 before
// 101, which shows that employees are matched by ID and not by their place in the file.
TEST_F(JmhzMasterFiles, CopyWritesInAndOutOfEveryEarlierMonthAndSkipsAMonthWhoseLockIsHeld) {
  // May is processed; April IN lacks 102, March has no files, January OUT is held.
  co_.WriteMasterFileAt(MonthPath(4, 1), {Worker(101), Worker(103)});
  co_.WriteMasterFileAt(MonthPath(4, 2), {Worker(101), Worker(102), Worker(103)});
  co_.WriteMasterFileAt(MonthPath(2, 1), {Worker(103), Worker(101)});
  co_.WriteMasterFileAt(MonthPath(2, 2), {Worker(101)});
  co_.WriteMasterFileAt(MonthPath(1, 1), {Worker(101)});
  co_.WriteMasterFileAt(MonthPath(1, 2), {Worker(101)});
  auto list = co_.OpenList();
  master::Type_Kmen_obj* a = list->FindById(101);
  ASSERT_TRUE(a->SetItemByKey("Y112a", "1111111111"));
  ASSERT_TRUE(a->SetItemByKey("Y113a", "PPV-A"));
  ASSERT_TRUE(a->SetItemByKey("Y62m", "03"));
  ASSERT_TRUE(a->SetItemByKey("Y61c", "SK"));
  master::Type_Kmen_obj* c = list->FindById(103);
  ASSERT_TRUE(c->SetItemByKey("Y112a", "3333333333"));
  ASSERT_TRUE(c->SetItemByKey("Y61c", "C"));
  // The value is read before the copy, so the later check compares with what the month really held
  // and does not assume that it was empty.
  const std::string no_country = ItemOf(MonthPath(4, 1), 103, "Y61c");
  auto held = master::TKmenStream::CreateWithSecondFile(MonthPath(1, 2));
  // A lock on record 1 alone is enough to keep the copy from locking the whole file.
  ASSERT_TRUE(held->LockRecord(1));

  CopyIdentifiersToPreviousMonths(*list, 5);

  EXPECT_EQ(ItemOf(MonthPath(4, 1), 101, "Y112a"), "1111111111");
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 101, "Y113a"), "PPV-A");
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 101, "Y62m"), "03");
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 101, "Y61c"), "SK");
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 103, "Y112a"), "3333333333");
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 103, "Y61c"), no_country);  // one character is not copied
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 102, "Y112a"), "(none)");  // left out of that month
  // Employee 102 is in April OUT but has no identifier in the current list, so the item stays
  // empty there.
  EXPECT_EQ(ItemOf(MonthPath(4, 2), 102, "Y112a"), "");
  EXPECT_EQ(ItemOf(MonthPath(4, 2), 103, "Y112a"), "3333333333");
  EXPECT_EQ(ItemOf(MonthPath(2, 1), 103, "Y112a"), "3333333333");
  EXPECT_EQ(ItemOf(MonthPath(2, 1), 101, "Y112a"), "1111111111");
  EXPECT_EQ(ItemOf(MonthPath(2, 2), 101, "Y112a"), "1111111111");
  // Each file is locked by itself: January IN is written although January OUT is held.
  EXPECT_EQ(ItemOf(MonthPath(1, 1), 101, "Y112a"), "1111111111");
  EXPECT_EQ(ItemOf(MonthPath(1, 2), 101, "Y112a"), "");
  // March is passed over without creating its files and, as the single message below shows,
  // without telling the user.
  EXPECT_FALSE(std::filesystem::exists(MonthPath(3, 1)));
  const auto messages = co_.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("měsíce 1 (stav OUT)"), std::string::npos) << messages[0];

  // Once the other user lets go, the month is written and no lock stays behind.
  held.reset();
  CopyIdentifiersToPreviousMonths(*list, 5);
  EXPECT_EQ(ItemOf(MonthPath(1, 2), 101, "Y112a"), "1111111111");
  // A new stream can lock record 1 in April, so the copy has released its lock on that file.
  auto probe = master::TKmenStream::CreateWithSecondFile(MonthPath(4, 1));
  EXPECT_TRUE(probe->LockRecord(1));
}

TEST_F(JmhzMasterFiles, TheCopyKeepsWhatAnotherUserSavedInTheMonthAfterItWasRead) {
  co_.WriteMasterFileAt(MonthPath(4, 1), {Worker(101), Worker(103)});
  auto list = co_.OpenList();
  ASSERT_TRUE(list->FindById(101)->SetItemByKey("Y112a", "1111111111"));
  // April is read before the other user's change, so this list still holds the old surname when
  // the copy starts.
  std::unique_ptr<master::TExtObjectListKmen> april = LoadMonthMasterList(4, true);
  ASSERT_EQ(april->Count(), 2);
  // Another user's program renames 101 in April after the copy read it.
  ASSERT_EQ(testsupport::RunInChild([] {
              std::unique_ptr<master::TExtObjectListKmen> other = LoadMonthMasterList(4, true);
              master::Type_Kmen_obj* e = other->FindById(101);
              if (e == nullptr || other->LockForChange(*e, false) != base::TReadLockResult::Read) return false;
              e->m().set_text(kmen::PRIJMENI, "Nováková");
              return other->WriteChanged(*e, true);
            }),
            0);
  // The callback sets a single item, so whatever else stands in the written record comes from the
  // month's own data.
  const auto copy_identifier = [](master::Type_Kmen_obj& source, master::Type_Kmen_obj& target) {
    (void)target.SetItemByKey("Y112a", source.ItemText("Y112a"));
  };
  // Both employees of April are counted, 103 included, although its identifier is empty in the
  // source list.
  EXPECT_EQ(CopyMasterItemsToMonth(*list, *april, 4, true, "identifikátory", copy_identifier), 2);
  EXPECT_EQ(ItemOf(MonthPath(4, 1), 101, "Y112a"), "1111111111");
  master::TExtObjectListKmen now;
  now.SetFileName(MonthPath(4, 1));
  ASSERT_EQ(now.Load({}), core::LoadResult::Loaded);
  // Writing the records as first read would bring back "Novák". The new surname next to the copied
  // identifier shows that the copy used the file's current content.
  EXPECT_EQ(now.FindById(101)->m().text(kmen::PRIJMENI), "Nováková");
}

}  // namespace
}  // namespace pel::codelists
