// The course and examination files of the personnel records: the stored
// record, the label that must name the file's employee, saving and adding
// entries, the item keys, scheduled courses with their participants, and
// lists that must never save over a file they do not hold whole.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/ucastkurzu.h"
#include "records/layouts/uzbudhist.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/concurrent_rounds.h"

namespace pel::payrolldata {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error, so tests that index into the
// result assert its size first or compare the whole content.
std::vector<std::uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Makes the folders above the file as well, since a test may place a file for an employee who has
// none yet. The temporary stream closes at the end of the statement, so the bytes are in the file
// before the code under test opens it.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file of `entries` records behind a label holding `owner`; entry i is
// named "Kurz i".
// Record n of a course file's image.
platform::ByteView EntryAt(std::vector<std::uint8_t>& bytes, int n) {
  // Record 0 is the label, so n counts entries from 1: entry 2 starts at byte 2 * 167 = 334. The
  // view points into the vector, which must outlive it and must be long enough, as subspan does
  // not check.
  return platform::ByteView(std::span<std::uint8_t>(bytes).subspan(uzbudhist::kSize * static_cast<std::size_t>(n), uzbudhist::kSize));
}
// The const overload also accepts a temporary, as in EntryAt(Slurp(path), 0).i32(...), where the
// vector lives until the end of the full expression. A view kept from such a call would dangle.
platform::ConstByteView EntryAt(const std::vector<std::uint8_t>& bytes, int n) {
  return platform::ConstByteView(
      std::span<const std::uint8_t>(bytes).subspan(uzbudhist::kSize * static_cast<std::size_t>(n), uzbudhist::kSize));
}

// CourseFile(55, 5) gives 6 * 167 = 1002 bytes. Kind, company and dates stay zero in each entry.
// The examination tests use the same image, because the name and the label sit at the same place
// in their records.
std::vector<std::uint8_t> CourseFile(std::int32_t owner, int entries) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kUzBudHistRecordLength) * (entries + 1), 0);
  EntryAt(bytes, 0).set(uzbudhist::VLASTNIK, owner);
  for (int i = 1; i <= entries; ++i) {
    const std::string name = "Kurz " + std::to_string(i);
    // Names are stored padded to 40 characters: "Kurz 1" has 6 and gets 34 spaces.
    EntryAt(bytes, i).set(uzbudhist::NAZEV, name + std::string(40 - name.size(), ' '));
  }
  return bytes;
}

// Gives each test a company with its personnel folder, two small code lists and a dialog host that
// records messages instead of showing them. The tests write files through the lists or directly as
// bytes, then check them both as raw bytes and through a second list.
class Courses : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer must be taken before the move, which leaves h empty. ScopedDialogHost owns
    // the host from then on; the tests use the pointer to read or clear the recorded messages.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Number 0 is entered too because the records of CourseFile hold 0 for kind and company.
    // Numbers 3 and 8 are the ones Course() links to, so FindByNumber must find them.
    kinds.SetEntry(0, "--");
    kinds.SetEntry(3, "Školení řidičů");
    companies.SetEntry(0, "--");
    companies.SetEntry(8, "Poliklinika Jih");
  }

  // The owner is an employee ID for kinds 1, 2, 5 and 6. The tests pass 0 for the scheduled
  // courses (kind 3), and the course number for the participants file (kind 7).
  std::string PathOf(std::int32_t owner, int kind) const {
    return company.params().GetPersonnelEmployeeFilePath(owner, kind);
  }

  // The image starts cleared, so its position is -1 and AddRecord has to find the place in the
  // file. The links point into the fixture's code lists and stay valid as long as those do.
  TKursImage Course(const std::string& name, std::int32_t number = 0) {
    TKursImage image;
    ClearNewCourseImage(image);
    image.SetName(name);
    image.SetCourseNumber(number);
    image.SetDate(1, {15, 3, 2026});
    image.kind = kinds.FindByNumber(3);
    image.company = companies.FindByNumber(8);
    return image;
  }

  // Members are destroyed in reverse order, so the company fixture outlives the dialog host and
  // the code lists declared after it.
  samples::CompanyFixture company{{.company = 4, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  TExtObjectListCis kinds{5};
  TExtObjectListCis companies{8};
};

TEST_F(Courses, EnsuringTheFileOfANewEmployeeMakesFolderFileAndLabelOnce) {
  TExtObjectListKurs list(123, 1, &kinds, &companies);
  const std::string path = PathOf(123, 1);
  // Proves that the folder found later was made by EnsureFile and not by the fixture.
  ASSERT_FALSE(fs::exists(fs::path(path).parent_path()));
  ASSERT_TRUE(list.EnsureFile());
  std::vector<std::uint8_t> expected(kUzBudHistRecordLength, 0);
  EntryAt(expected, 0).set(uzbudhist::VLASTNIK, 123);
  EXPECT_EQ(Slurp(path), expected) << "a label record, zero but the owner number";

  // A file that has its label keeps it.
  WriteBytes(path, CourseFile(77, 1));
  // The label here names employee 77 while the list belongs to 123. EnsureFile leaves even that
  // file as it is, byte for byte; the disagreement is reported by Load.
  ASSERT_TRUE(list.EnsureFile());
  EXPECT_EQ(Slurp(path), CourseFile(77, 1));
}

TEST_F(Courses, AnEntryIsStoredInThe167ByteRecordAndReadBackWithItsLinks) {
  TExtObjectListKurs list(123, 1, &kinds, &companies);
  // The employee has no file yet; that counts as an empty list, not as a failed load.
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  TKursImage image = Course("Řízení vozidel", 0);
  image.SetDate(2, {1, 4, 2026});
  image.SetDate(3, {2, 4, 2026});
  ASSERT_TRUE(list.AddRecord(image));
  // The image came with position -1; the first entry goes to record 1, right behind the label, and
  // the list's object knows it.
  EXPECT_EQ(list.ItemAt(0)->Image().Position(), 1);

  const std::vector<std::uint8_t> bytes = Slurp(PathOf(123, 1));
  ASSERT_EQ(bytes.size(), 2u * kUzBudHistRecordLength);
  // The raw offsets below are counted from the start of the entry, and are written as numbers so
  // that a change in the layout constants cannot hide a change in the stored format.
  const std::uint8_t* r = bytes.data() + kUzBudHistRecordLength;
  EXPECT_EQ(EntryAt(bytes, 1).i32(uzbudhist::DRUH), 3) << "the kind's number";
  // The name is a length byte at 4 followed by 40 characters at 5 to 44, so r[4 + 40] is the last
  // padding space.
  EXPECT_EQ(r[4], 40) << "the name is padded with spaces to 40";
  EXPECT_EQ(r[4 + 40], ' ');
  EXPECT_EQ(EntryAt(bytes, 1).i32(uzbudhist::SPOLECNOST), 8) << "the company's number";
  // Each date takes four bytes: day, month, and a two-byte year. For 2026 these are 234 and 7,
  // since 7 * 256 + 234 = 2026. The three dates start at 147, 151 and 155, so r[155] is the day of
  // the last one.
  EXPECT_EQ(r[147], 15);
  EXPECT_EQ(r[148], 3);
  EXPECT_EQ(r[149], 2026 % 256);  // the year, low byte first
  EXPECT_EQ(r[150], 2026 / 256);
  EXPECT_EQ(r[155], 2);
  EXPECT_TRUE(std::all_of(r + 49, r + 135, [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(r + 159, r + 167, [](std::uint8_t b) { return b == 0; }));

  // A second list has to take its values from the file; the first would answer from the objects it
  // already holds.
  TExtObjectListKurs again(123, 1, &kinds, &companies);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 1);
  Type_Kurs_obj& c = *again.ItemAt(0);
  const struct {
    const char* key;
    std::string text;
  } cases[] = {
      {"UH001", "Řízení vozidel"},  {"UHKCi", "3"},          {"UHKTe", "Školení řidičů"},
      {"UHFCi", "8"},               {"UHFTe", "Poliklinika Jih"}, {"RevUH003", "2026.03.15"},
      {"Rev3UH01", "2026.04.01"}, {"Rev3UH02", "2026.04.02"},
  };
  for (const auto& k : cases) EXPECT_EQ(c.ItemText(k.key), k.text) << k.key;
  EXPECT_EQ(c.Image().Position(), 1);

  // Links to entries the code list no longer has read as nothing.
  c.ClearKindLink();
  std::string text;
  // Starts at 1 so that the 0 expected below shows the call has set it. A missing link still
  // counts as a known key: the result is true, with empty text and value 0.
  double value = 1;
  EXPECT_TRUE(c.GetItemByKey("UHKCi", text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
  // Setting the number finds the kind in the code list again and restores the link, which brings
  // its text back. The text key is accepted but changes nothing, because the text belongs to the
  // code list.
  ASSERT_TRUE(c.SetItemByKey("UHKCi", "3"));
  EXPECT_EQ(c.ItemText("UHKTe"), "Školení řidičů");
  EXPECT_TRUE(c.SetItemByKey("UHKTe", "ignored"));
  EXPECT_EQ(c.ItemText("UHKTe"), "Školení řidičů");
  // Clears the links of the list's entries to company 8, as is needed before that company's object
  // goes away; c is one of these entries.
  again.ClearCompanyLinks(8);
  EXPECT_EQ(c.ItemText("UHFTe"), "");
}

TEST_F(Courses, DateKeysTakeYearFirstDatesOrEmptyAndRefuseOthers) {
  Type_Kurs_obj course(&kinds, &companies);
  Type_LekProhl_obj exam(&kinds, &companies);
  const struct {
    records::Type_Data_obj* record;
    const char* key;
  } keys[] = {{&course, "RevUH003"}, {&course, "Rev3UH01"}, {&course, "Rev3UH02"},
              {&exam, "RevUH003"},   {&exam, "Rev2UH01"}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    // The host gathers messages over the whole test, so without clearing it the count of one would
    // hold for the first key alone.
    host->clear();
    ASSERT_TRUE(k.record->SetItemByKey(k.key, "2026.02.28"));
    EXPECT_EQ(k.record->ItemText(k.key), "2026.02.28");
    // The text has the right form, but February 2026 has 28 days, so the check must cover the
    // calendar and not just the digits.
    EXPECT_FALSE(k.record->SetItemByKey(k.key, "2026.02.30"));
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(host->entries()[0].message.text, std::string("Údaj ") + k.key + " není správné datum: 2026.02.30");
    EXPECT_EQ(k.record->ItemText(k.key), "2026.02.28") << "a refused text changes nothing";
    // Empty text is a valid way to remove a date. It is not refused like a bad one, and the empty
    // date reads back as zeros.
    ASSERT_TRUE(k.record->SetItemByKey(k.key, ""));
    EXPECT_EQ(k.record->ItemText(k.key), "0000.00.00");
  }
  EXPECT_EQ(course.Image().Date(1), core::TYPDATUM{});
  EXPECT_EQ(exam.Image().Date(2), core::TYPDATUM{});
}

TEST_F(Courses, ALabelNamingAnotherEmployeeShowsBothIdsAndKeepsTheFile) {
  // The two list classes answer the same mismatch differently: courses report Loaded with an empty
  // list, examinations NotLoaded. A caller therefore cannot tell a foreign course file from an
  // empty one by the result.
  const struct {
    int kind;
    core::LoadResult result;
  } cases[] = {{1, core::LoadResult::Loaded}, {2, core::LoadResult::Loaded}, {5, core::LoadResult::NotLoaded},
               {6, core::LoadResult::NotLoaded}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    host->clear();
    const std::string path = PathOf(123, c.kind);
    // The file lies under the name of employee 123, but its label says 124 and it has two entries
    // that must survive.
    WriteBytes(path, CourseFile(124, 2));
    std::unique_ptr<TUzBudHistListBase> list;
    if (c.kind <= 2)
      list = std::make_unique<TExtObjectListKurs>(123, c.kind, &kinds, &companies);
    else
      list = std::make_unique<TExtObjectListLekProhl>(123, c.kind, &kinds, &companies);
    EXPECT_EQ(list->Load(nullptr), c.result);
    EXPECT_EQ(list->Count(), 0);
    ASSERT_GE(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
    EXPECT_EQ(host->entries()[0].message.text,
              "Nesouhlasí ID zaměstnance v názvu souboru (123)\ra v jeho jmenovce (124)\r"
              "Informujte prosím naši firmu !");
    // Saving the empty list would wipe the other employee's entries.
    EXPECT_FALSE(list->SaveAll());
    EXPECT_EQ(Slurp(path), CourseFile(124, 2));
  }
}

TEST_F(Courses, SavingCutsTheFileAfterTheLastEntryButNeverForAFilteredList) {
  const std::string path = PathOf(55, 1);
  WriteBytes(path, CourseFile(55, 5));
  {
    TExtObjectListKurs filtered(55, 1, &kinds, &companies);
    // The filter's second argument is the record number, counted from 1, so n <= 2 keeps records 1
    // and 2. The load itself succeeds; it is HoldsWholeFile that must become false.
    ASSERT_EQ(filtered.Load([](core::TObject*, int n) { return n <= 2; }), core::LoadResult::Loaded);
    ASSERT_EQ(filtered.Count(), 2);
    host->clear();
    EXPECT_FALSE(filtered.SaveAll()) << "the three entries the filter left out would be lost";
    EXPECT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(Slurp(path), CourseFile(55, 5));
  }
  TExtObjectListKurs list(55, 1, &kinds, &companies);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.ItemAt(4)->ItemText("UH001"), "Kurz 5") << "trailing spaces are not part of the name";
  // Indexes shift after each removal: Delete(4) takes Kurz 5, Delete(0) takes Kurz 1 and leaves 2,
  // 3, 4, and Delete(1) then takes Kurz 3. Kurz 2 and Kurz 4 remain.
  list.Delete(4);
  list.Delete(0);
  list.Delete(1);
  ASSERT_TRUE(list.SaveAll());
  const std::vector<std::uint8_t> bytes = Slurp(path);
  ASSERT_EQ(bytes.size(), 3u * kUzBudHistRecordLength) << "the label and two entries";
  TExtObjectListKurs again(55, 1, &kinds, &companies);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.ItemAt(0)->ItemText("UH001"), "Kurz 2");
  EXPECT_EQ(again.ItemAt(1)->ItemText("UH001"), "Kurz 4");
  // Kurz 4 moved from record 4 to record 2. With the old position a later UpdateRecord would write
  // behind the new end of the file.
  EXPECT_EQ(list.ItemAt(1)->Image().Position(), 2) << "the saved entries know their new places";

  // The same for examinations.
  const std::string exams = PathOf(55, 5);
  WriteBytes(exams, CourseFile(55, 3));
  TExtObjectListLekProhl e(55, 5, &kinds, &companies);
  ASSERT_EQ(e.Load([](core::TObject*, int n) { return n == 1; }), core::LoadResult::Loaded);
  EXPECT_FALSE(e.SaveAll());
  EXPECT_EQ(Slurp(exams), CourseFile(55, 3));
}

TEST_F(Courses, UpdatingWritesTheEntryAtItsOwnPlace) {
  const std::string path = PathOf(61, 6);
  WriteBytes(path, CourseFile(61, 3));
  TExtObjectListLekProhl list(61, 6, &kinds, &companies);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // The copied image carries position 2, and UpdateRecord writes to that record. The index 1 picks
  // the object in the list, so the two numbers must belong to the same entry.
  TLekProhlImage image = list.ItemAt(1)->Image();
  image.SetName("Vstupní prohlídka");
  image.SetDate(2, {9, 9, 2026});
  ASSERT_TRUE(list.UpdateRecord(image, 1));
  TExtObjectListLekProhl again(61, 6, &kinds, &companies);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 3);
  EXPECT_EQ(again.ItemAt(0)->ItemText("UH001"), "Kurz 1");
  EXPECT_EQ(again.ItemAt(1)->ItemText("UH001"), "Vstupní prohlídka");
  EXPECT_EQ(again.ItemAt(1)->ItemText("Rev2UH01"), "2026.09.09");
  EXPECT_EQ(again.ItemAt(2)->ItemText("UH001"), "Kurz 3");
}

TEST_F(Courses, AScheduledCourseWritesItsNumberItsParticipantsAndTheirAssignedCourses) {
  master::TExtObjectListKmen staff;
  for (std::int32_t id : {31, 32, 33}) {
    master::KmenImage image;
    image.m().set_i32(master::kmen::ID_ZAM, id);
    staff.Add(master::Type_Kmen_obj::CreateFromRecord(image));
  }
  // Employee 31 has its personal record with the assigned courses loaded.
  master::Type_Pers_obj person;
  {
    master::TPersMemRecord r;
    r.set(master::persmem::ID_ZAMESTNANCE, 31);
    person.SetRecord(r);
  }
  // Saving the participants can now reach the list in memory through employee 31. Employees 32 and
  // 33 have no personal record attached, so both ways of adding an assigned course are covered.
  staff.FindById(31)->SetPersonalRecord(&person);
  TExtObjectListKurs scheduled(0, 3, &kinds, &companies, &staff);
  // The scheduled courses are loaded before the assigned ones, whose entries refer to them.
  ASSERT_EQ(scheduled.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(LoadCourseList(person, 2, &kinds, &scheduled, &companies));

  TKursImage image = Course("BOZP", 1);
  image.SetDate(2, {20, 3, 2026});
  // The editor hands the new course over with its participants.
  master::TExtObjectListKmen chosen;
  // The employees belong to staff. If chosen owned them as well, they would be deleted twice.
  chosen.SetOwnsObjects(false);
  chosen.AddRef(staff.FindById(31));
  chosen.AddRef(staff.FindById(33));
  image.participants = &chosen;
  // One call writes the course record, the new last number in the label, the participants file,
  // and an assigned course for each participant.
  ASSERT_TRUE(scheduled.AddRecord(image));
  ASSERT_EQ(scheduled.Count(), 1);
  ASSERT_NE(scheduled.ItemAt(0)->Participants(), nullptr);
  EXPECT_EQ(scheduled.ItemAt(0)->Participants()->Count(), 2);

  EXPECT_EQ(EntryAt(Slurp(PathOf(0, 3)), 0).i32(uzbudhist::VLASTNIK), 1) << "the label holds the last course number";
  const std::vector<std::uint8_t> ids = Slurp(PathOf(1, 7));
  // Three records of four bytes: the course number as the label, then the IDs 31 and 33 in the
  // order they were chosen.
  ASSERT_EQ(ids.size(), 12u) << "the label (course 1) and two IDs";
  const auto number = [&](std::size_t n) {
    return platform::ConstByteView(std::span<const std::uint8_t>(ids).subspan(ucastkurzu::kSize * n, ucastkurzu::kSize));
  };
  EXPECT_EQ(number(0).i32(ucastkurzu::CISLO_KURZU), 1);
  EXPECT_EQ(number(1).i32(ucastkurzu::ID_ZAM), 31);
  EXPECT_EQ(number(2).i32(ucastkurzu::ID_ZAM), 33);

  // The loaded list of employee 31 got the course, employee 33's file too.
  auto* assigned = dynamic_cast<TExtObjectListKurs*>(person.LinkedList(2));
  ASSERT_NE(assigned, nullptr);
  ASSERT_EQ(assigned->Count(), 1);
  EXPECT_EQ(assigned->ItemAt(0)->Image().CourseNumber(), 1);
  // Employee 33 had no list in memory, so the entry has to be read from that employee's own file.
  TExtObjectListKurs of33(33, 2, &kinds, &companies, nullptr, &scheduled);
  ASSERT_EQ(of33.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(of33.Count(), 1);
  // Employee 32 is in the master list but was not chosen, so no assigned-courses file may appear.
  EXPECT_FALSE(fs::exists(PathOf(32, 2)));

  // Reloading the scheduled courses brings their participants back.
  TExtObjectListKurs reloaded(0, 3, &kinds, &companies, &staff);
  ASSERT_EQ(reloaded.Load(nullptr), core::LoadResult::Loaded);
  // The list was made with owner 0 and took 1 from the label. For the scheduled courses this
  // number is a counter, so the difference is no mismatch as it would be for an employee's file.
  EXPECT_EQ(reloaded.OwnerNumber(), 1);
  ASSERT_NE(reloaded.ItemAt(0)->Participants(), nullptr);
  EXPECT_EQ(reloaded.ItemAt(0)->Participants()->Count(), 2);

  // A second scheduled course given the number already taken gets the next.
  ASSERT_TRUE(reloaded.AddRecord(Course("Hasiči", 1)));
  EXPECT_EQ(reloaded.ItemAt(1)->Image().CourseNumber(), 2);
  EXPECT_EQ(reloaded.OwnerNumber(), 2);

  // The assigned course follows the scheduled one but stays at its own
  // record: an update writes it there, not at the scheduled course's place.
  TKursImage changed = reloaded.ItemAt(0)->Image();
  changed.SetName("BOZP 2026");
  // Changes the scheduled course's record but not the participants' own files; the two lists below
  // show the difference.
  ASSERT_TRUE(reloaded.UpdateRecord(changed, 0));
  TExtObjectListKurs following(33, 2, &kinds, &companies, nullptr, &reloaded);
  ASSERT_EQ(following.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(following.Count(), 1);
  EXPECT_EQ(following.ItemAt(0)->ItemText("UH001"), "BOZP 2026");
  EXPECT_EQ(following.ItemAt(0)->Image().Position(), 1);

  // Without the scheduled course the entry keeps what its own file stores.
  TExtObjectListKurs orphan(33, 2, &kinds, &companies, nullptr, nullptr);
  ASSERT_EQ(orphan.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(orphan.ItemAt(0)->ItemText("UH001"), "BOZP");
}

TEST_F(Courses, ThePersonalRecordKeepsItsListsAndNoFailedOne) {
  master::Type_Pers_obj person;
  master::TPersMemRecord r;
  r.set(master::persmem::ID_ZAMESTNANCE, 90);
  person.SetRecord(r);
  // Kind 3 is valid for the list class itself but belongs to no single employee, so the personal
  // record refuses it. The same goes for kind 4 with examinations. The cast to void is needed
  // because the results are nodiscard.
  EXPECT_THROW((void)LoadCourseList(person, 3, &kinds, nullptr, &companies), core::RangeError);
  EXPECT_THROW((void)LoadExaminationList(person, 4, &kinds, &companies), core::RangeError);

  ASSERT_TRUE(LoadExaminationList(person, 5, &kinds, &companies));
  core::TObject* first = person.LinkedList(5);
  ASSERT_NE(first, nullptr);
  // Loading again would replace the object and leave earlier pointers to it dangling.
  ASSERT_TRUE(LoadExaminationList(person, 5, &kinds, &companies));
  EXPECT_EQ(person.LinkedList(5), first) << "a list already there is kept";

  // A file that cannot be opened leaves no list behind.
  fs::create_directories(PathOf(90, 1));
  EXPECT_FALSE(LoadCourseList(person, 1, &kinds, nullptr, &companies));
  EXPECT_EQ(person.LinkedList(1), nullptr);

  person.FreeLinkedLists();
  EXPECT_EQ(person.LinkedList(5), nullptr);
}

TEST_F(Courses, AWrittenFileJoinsThePersonnelArchive) {
  // The archive is made beforehand with an unrelated entry, so the test covers adding a file to an
  // existing archive.
  const std::string archive = company.params().GetPersonnelDir() + "PERS.ZIP";
  fs::create_directories(fs::path(archive).parent_path());
  {
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffer when zip_close writes the archive, not when the source is made, so
    // the text must live until then.
    static const char kText[] = "x";
    zip_file_add(z, "other.txt", zip_source_buffer(z, kText, 1, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  TExtObjectListLekProhl list(12, 5, &kinds, &companies);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  TLekProhlImage image;
  ClearNewExaminationImage(image);
  image.SetName("Periodická");
  ASSERT_TRUE(list.AddRecord(image));
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(z, nullptr);
  bool found = false;
  // The comparison is by the end of the name, so it holds with or without a folder in front of it.
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
    found = found || std::string(zip_get_name(z, static_cast<zip_uint64_t>(i), 0)).ends_with("12_LEKP.TAB");
  // Closes an archive that was opened for reading, without writing anything.
  zip_discard(z);
  EXPECT_TRUE(found);
}

TEST_F(Courses, EntriesAddedByTwoProgramsAtOnceNeverShareARecord) {
  const std::string path = PathOf(70, 1);
  {
    // The file and its label exist before the workers start, so the test is about appending and
    // not about two programs creating the file.
    TExtObjectListKurs list(70, 1, &kinds, &companies);
    ASSERT_TRUE(list.EnsureFile());
  }
  constexpr int kRounds = 40;
  const int failed = testsupport::RunConcurrentIncrements(2, kRounds, [&](int child) {
    // Each worker has its own list, as two programs would, so the file is all they have in common.
    // The list and the counter are shared pointers because the returned function still uses them
    // after this one has ended.
    auto list = std::make_shared<TExtObjectListKurs>(70, 1, &kinds, &companies);
    auto round = std::make_shared<int>(0);
    return testsupport::ConcurrentWorker{
        [] {}, [this, list, round, child] {
          // The worker and round in the name make each entry unique. AddRecord is called without a
          // load before it, so the place must come from the file and not from the list's count.
          if (!list->AddRecord(Course("P" + std::to_string(child) + "-" + std::to_string((*round)++))))
            throw std::runtime_error("add");
          return true;
        }};
  });
  ASSERT_EQ(failed, 0);
  TExtObjectListKurs all(70, 1, &kinds, &companies);
  ASSERT_EQ(all.Load(nullptr), core::LoadResult::Loaded);
  std::set<std::string> names;
  for (int i = 0; i < all.Count(); ++i) names.insert(all.ItemAt(i)->ItemText("UH001"));
  // Two workers with 40 rounds each must leave 80 entries. The names are counted too: if two
  // entries had taken one record and left another blank, the count alone could still be right.
  EXPECT_EQ(all.Count(), 2 * kRounds);
  EXPECT_EQ(names.size(), static_cast<std::size_t>(2 * kRounds)) << "no entry overwrote another";
}

}  // namespace
}  // namespace pel::payrolldata
