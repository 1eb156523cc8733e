// Variants of a new employment record over a period with a main employment
// (ID 101), two concurrent employments linked to it (102, 103) and the new
// main employment (104): what the copy dialog offers, what a choice copies,
// and the relinking of the concurrent employments with its slot limit and
// a record another user holds.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace em = pel::editors::master;
namespace km = pel::master::kmen;
namespace fs = std::filesystem;
using Slots = std::vector<std::int32_t>;

namespace {

// Members are built in declaration order: the host first, because the guard takes it over, and the
// guard before the fixture and the list, so a message raised while those are built is recorded
// too.
struct NewEmploymentVariants : ::testing::Test {
  NewEmploymentVariants() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)pel::params::CompanyParams();
    fixture.WriteMaster({{.id = 101, .oscis = 1, .name = "HLAVNÍ JAN"},
                         {.id = 102, .oscis = 2, .name = "SOUBĚH PRVNÍ", .soubeh = 1},
                         {.id = 103, .oscis = 3, .name = "SOUBĚH DRUHÝ", .soubeh = 1},
                         {.id = 104, .oscis = 4, .name = "NOVÝ HLAVNÍ"}},
                        104);
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    // The links exist in this list's memory only; nothing here writes them to the master file, so
    // a second list loaded from it does not get them from this step.
    for (const std::int32_t id : {102, 103}) list.FindById(id)->m().set_i32(km::SOUBEHOSCIS_ID, 101);
    EXPECT_TRUE(Messages().empty());
  }
  // The dialog a test installs captures that test's locals by reference, so it must be gone once
  // the body ends. The company parameters and the DFD tables are process-wide and would otherwise
  // reach the next test.
  ~NewEmploymentVariants() override {
    em::SetVariantsDialog({});
    pel::params::ResetCompanyParams();
    pel::records::FreeDfdFiles();
  }
  pel::master::Type_Kmen_obj& Employee(std::int32_t id) { return *list.FindById(id); }
  Slots SlotsOf(std::int32_t id) {
    Slots out;
    for (int i = 1; i <= em::kConcurrencySlots; ++i) out.push_back(Employee(id).m().i32(km::SOUBEHID, i));
    return out;
  }
  // Slots count from 1 and the vector from 0. Slots beyond the given values are cleared, so {0,
  // 103, 0, 77} fills the first four and puts 0 into the rest; values beyond the last slot are
  // dropped.
  void SetSlots(std::int32_t id, const Slots& values) {
    for (int i = 1; i <= em::kConcurrencySlots; ++i)
      Employee(id).m().set_i32(km::SOUBEHID, i <= static_cast<int>(values.size()) ? values[i - 1] : 0, i);
  }
  std::int32_t MainOf(std::int32_t id) { return Employee(id).m().i32(km::SOUBEHOSCIS_ID); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }
  std::string PathOf(std::int32_t id, int kind) {
    return fixture.company().params().GetPersonnelEmployeeFilePath(id, kind);
  }
  // A personnel file of the employee: three records, the first naming him
  // (the history in its label, after four bytes).
  void WriteFile(std::int32_t id, int kind, std::size_t length) {
    // The filler 5 marks bytes that no field sets. The ID goes in low byte first, so 101 becomes
    // 65 00 00 00 in hex; the two high bytes are fixed at zero, which limits the helper to IDs up
    // to 65535.
    std::string bytes(length * 3, '\x05');
    const std::size_t at = kind == 8 ? 4 : 0;
    bytes[at] = static_cast<char>(id & 0xFF);
    bytes[at + 1] = static_cast<char>(id >> 8);
    bytes[at + 2] = bytes[at + 3] = '\0';
    fs::create_directories(fs::path(PathOf(id, kind)).parent_path());
    std::ofstream(PathOf(id, kind), std::ios::binary) << bytes;
  }

  // A raw pointer kept for reading the messages; the guard below owns the host and deletes it.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  pel::testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
  pel::master::TExtObjectListKmen list;
};

}  // namespace

TEST_F(NewEmploymentVariants, TheOfferFollowsTheSourcesFilesAndTheKind) {
  using F = em::TVariantFlags;
  // Without files: only the basic data, and the user data outside a
  // concurrent employment once the company has them.
  EXPECT_EQ(em::OfferVariants(Employee(101), 2).available, (F{true, false, false, false, false}));
  EXPECT_EQ(em::OfferVariants(Employee(101), 3).available, (F{true, false, false, false, false}));
  EXPECT_EQ(em::OfferVariants(Employee(101), 4).available, (F{false, false, false, false, false}));
  fs::create_directories(fixture.company().params().GetModuleDataDir(2));
  std::ofstream(fixture.company().params().GetPersonnelUzdFilePath(1)) << "x";
  // Of the personnel kinds, 2 and 6 are written without 1 and 5, and they are enough to switch on
  // the third and fourth flags. The history (8) and the company's user data file count for kind 3
  // and are withheld from kind 2.
  WriteFile(101, 8, 500);
  WriteFile(101, 2, 167);
  WriteFile(101, 6, 167);
  struct Case {
    int kind;
    F available, checked;
  };
  for (const Case& c : {Case{2, {true, false, true, true, false}, {true, false, true, true, false}},
                        Case{3, {true, true, true, true, true}, {true, true, true, true, true}}}) {
    SCOPED_TRACE(c.kind);
    const em::TVariantOffer offer = em::OfferVariants(Employee(101), c.kind);
    EXPECT_EQ(offer.available, c.available);
    EXPECT_EQ(offer.checked, c.checked);
  }
}

TEST_F(NewEmploymentVariants, OnlyTheChosenVariantsAreCopied) {
  WriteFile(101, 8, 500);
  WriteFile(101, 1, 167);
  WriteFile(101, 5, 167);
  struct Case {
    const char* what;
    em::TVariantFlags chosen;
    std::vector<int> copied;
  };
  for (const Case& c : {Case{"no copy", {}, {}}, Case{"courses only", {false, false, true, false, false}, {1}},
                        Case{"courses and checks", {false, true, true, true, false}, {1, 5, 8}}}) {
    SCOPED_TRACE(c.what);
    // The copies of the previous case would otherwise be counted again, since the same target 104
    // serves each case.
    for (const int kind : {1, 5, 8}) fs::remove(PathOf(104, kind));
    int kind_asked = 0;
    // The installed function takes the place of the dialog: it records the kind it was asked with
    // and answers by overwriting the flags. The second flag stands for kind 8, the third for kind
    // 1 and the fourth for kind 5, as the copied files show.
    em::SetVariantsDialog([&](const pel::master::Type_Kmen_obj& target, const pel::master::Type_Kmen_obj& source,
                              em::TVariantFlags& choices, int kind) {
      EXPECT_EQ(target.EmployeeId(), 104);
      EXPECT_EQ(source.EmployeeId(), 101);
      kind_asked = kind;
      choices = c.chosen;
    });
    EXPECT_TRUE(em::CopyPersonnelDataVariants(nullptr, Employee(101), Employee(104)));
    EXPECT_EQ(kind_asked, em::kVariantKindConcurrent);
    std::vector<int> copied;
    for (const int kind : {1, 5, 8})
      if (fs::exists(PathOf(104, kind))) copied.push_back(kind);
    EXPECT_EQ(copied, c.copied);
  }
}

TEST_F(NewEmploymentVariants, RelinkingRegistersPacksAndLinksToTheNewMain) {
  // 103 already sits behind a gap; 102 takes the first empty slot.
  SetSlots(101, {0, 103, 0, 77});
  std::vector<pel::master::Type_Kmen_obj*> linked;
  EXPECT_TRUE(em::RelinkConcurrentEmployments(list, Employee(101), Employee(104), linked));
  ASSERT_EQ(linked.size(), 2U);
  EXPECT_EQ(linked[0]->EmployeeId(), 102);
  EXPECT_EQ(linked[1]->EmployeeId(), 103);
  // Slot 1 is empty, so 102 goes there; 103 is found in slot 2 and not entered twice; packing then
  // closes the gap in front of 77, moving it from slot 4 to 3. No employee 77 exists in this
  // company, and its entry is kept all the same.
  EXPECT_EQ(SlotsOf(101), (Slots{102, 103, 77, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(MainOf(102), 104);
  EXPECT_EQ(MainOf(103), 104);
  EXPECT_EQ(Employee(103).m().u8(km::SOUBEH), 1);
  EXPECT_TRUE(Messages().empty());
  list.FileStream()->UnlockFromSlot(1);
}

TEST_F(NewEmploymentVariants, AThirteenthEmploymentIsNamedAndTheSlotsStay) {
  // Twelve occupied slots with 103 in the last: 103 needs no new place, while 102 finds none. The
  // call still returns true, and the overflow shows as one message that names personal number 2.
  const Slots full{201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 103};
  SetSlots(101, full);
  std::vector<pel::master::Type_Kmen_obj*> linked;
  EXPECT_TRUE(em::RelinkConcurrentEmployments(list, Employee(101), Employee(104), linked));
  EXPECT_EQ(SlotsOf(101), full);
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0].rfind("Počet souběhů překročil náš stanovený limit, zapište si prosím následující\r2 ", 0),
            0U);
  EXPECT_NE(Messages()[0].find("\rInformujte prosím co nejdříve naši firmu"), std::string::npos);
  list.FileStream()->UnlockFromSlot(1);
}

TEST_F(NewEmploymentVariants, ARecordAnotherUserHoldsStopsTheRelinking) {
  pel::master::TExtObjectListKmen other;
  ASSERT_EQ(other.Load(nullptr), pel::core::LoadResult::Loaded);
  // The second list plays the other user: it opens the same master file and holds the lock on
  // record 103. The position taken from the first list fits because both were loaded from that
  // file.
  ASSERT_TRUE(other.FileStream()->LockRecord(Employee(103).FPos()));
  std::vector<pel::master::Type_Kmen_obj*> linked;
  EXPECT_FALSE(em::RelinkConcurrentEmployments(list, Employee(101), Employee(104), linked));
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0].rfind("Je zapotřebí \"zamknout\" záznam\r3 ", 0), 0U);
  EXPECT_NE(Messages()[0].find("\rovšem jiný uživatel již tento záznam používá\r"
                               "Nebudeme pokračovat v převedení do stavu, zkuste později"),
            std::string::npos);
  EXPECT_EQ(MainOf(102), 104);  // relinked before the refusal, in memory only
  // The relinking stops at 103 before its link is changed, so it still points to 101.
  EXPECT_EQ(MainOf(103), 101);
  list.FileStream()->UnlockFromSlot(1);
  other.FileStream()->UnlockAll();
}

TEST_F(NewEmploymentVariants, TheExchangeOfMainAndConcurrentOnlyAnnouncesItself) {
  const Slots before = SlotsOf(101);
  EXPECT_FALSE(em::VymenaSoubehHpp(nullptr, &Employee(102)));
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Zde bude v některé z příštích aktualizací výměna: souběh a hlavní pracovní poměr");
  EXPECT_EQ(SlotsOf(101), before);
  EXPECT_EQ(MainOf(102), 101);
}

TEST_F(NewEmploymentVariants, ANewEmploymentAsksWithItsKindAndCopiesWhatWasChosen) {
  // No dialog installed: nothing is carried over.
  EXPECT_EQ(em::AskVariants(Employee(104), Employee(101), 3), em::TVariantFlags{});
  int kind_asked = 0;
  em::SetVariantsDialog([&](const pel::master::Type_Kmen_obj&, const pel::master::Type_Kmen_obj&,
                            em::TVariantFlags& choices, int kind) {
    kind_asked = kind;
    choices = {false, true, false, true, false};
  });
  // AskVariants takes the new employment first and the source second; CopyChosenPersonnelFiles
  // below takes them the other way round.
  const em::TVariantFlags chosen = em::AskVariants(Employee(104), Employee(101), 3);
  EXPECT_EQ(kind_asked, 3);
  WriteFile(101, 8, 500);
  WriteFile(101, 1, 167);
  WriteFile(101, 5, 167);
  em::CopyChosenPersonnelFiles(chosen, Employee(101), Employee(104));
  std::vector<int> copied;
  for (const int kind : {1, 5, 8})
    if (fs::exists(PathOf(104, kind))) copied.push_back(kind);
  EXPECT_EQ(copied, (std::vector<int>{5, 8}));
}
