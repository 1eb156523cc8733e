// The whole-file saves of the payroll lists (departments, code lists, wage
// items, guaranteed wages, advance changes, places of work, bank payers,
// shifts, accounting groups, wage types to groups): a save that fails at any stage of putting the new file in place
// leaves the old file byte for byte, a file cut short is refused with a
// message and kept, and while one program edits a file another program
// cannot start editing it, so neither overwrites the other's change.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "payrolldata/schedules/Shifts.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/advances/AdvanceChangeFile.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

using pel::payrolldata::test::file_bytes;

// The lists the accounting files link their records to (left empty).
struct LinkedLists {
  // Declaration order matters here: groups holds the address of centres, payees that of payers,
  // and health those of payees, banks and insurers. Members are built from top to bottom and
  // destroyed in reverse, so no list outlives one it points to.
  TExtObjectListNazUt centres;
  TExtObjectListZuctSk groups{&centres, 0};
  TExtObjectListNazMPol items;
  TExtObjectListBankPrik payers;
  TExtObjectListBankPrij payees{&payers, false};
  TExtObjectListBankyC banks;
  TExtObjectListPojistovna insurers;
  TExtObjectListOdvodZdrPoj health{&payees, &banks, &insurers};
};

// Holds references only; the fixture owns the objects. The functions of a case get them at call
// time, so the cases can be listed before any fixture exists.
struct Env {
  samples::CompanyFixture& company;
  master::TExtObjectListKmen& employees;
  LinkedLists& linked;
};

// The folder of the period's tables and the record definitions the
// accounting records answer their items by.
void PrepareAccountingTable(const std::string& path) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fs::create_directories(fs::path(path).parent_path());
}

// One file: how to lay out a first version, how to open its list and how
// to make change number `round` in a loaded list.
struct FileCase {
  // Shown in failure output and turned into the test's name, so it has to be unique and made of
  // letters, digits and spaces.
  const char* name;
  std::function<std::string(Env&)> path;
  // May be null, which SetUp checks before calling.
  std::function<void(Env&)> seed;  // a file the list needs before its first load
  // Called anew for each load, so what a later list holds came through its file and not from an
  // earlier object.
  std::function<std::unique_ptr<core::TExtObjectListStream>(Env&)> make;
  // Works on a list that is already loaded. The round goes into the stored values, so two rounds
  // never write the same change: for departments, round 2 adds number 102 named "Útvar 2".
  std::function<void(Env&, core::TExtObjectListStream&, int round)> change;
  // The guaranteed wages load the four groups of the statutory table
  // whatever the file holds and answer "not loaded": their file is what the
  // table gives, so a later save writes the table again.
  core::LoadResult loaded = core::LoadResult::Loaded;
  // False skips the short-file test and the check that a second program's save repeats the first
  // one's bytes.
  bool loads_file = true;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

template <class T>
T& As(core::TExtObjectListStream& list) {
  // The cast is unchecked. It holds because a case's change is given only lists built by the make
  // of the same case.
  return static_cast<T&>(list);
}

// The braces fill FileCase by position, so the order has to stay name, path, seed, make, change,
// then optionally loaded and loads_file. The lambdas capture nothing and reach the fixture through
// their Env argument.
std::vector<FileCase> Cases() {
  return {
      {"departments", [](Env& e) { return e.company.period_data_dir() + "MZ_NAZUT.DTA"; }, nullptr,
       [](Env&) { return std::make_unique<TExtObjectListNazUt>(); },
       [](Env&, core::TExtObjectListStream& l, int round) {
         auto d = std::make_unique<Type_NazUt_obj>();
         d->SetNumber(100 + round);
         d->SetName("Útvar " + std::to_string(round));
         l.Add(std::move(d));
       }},
      {"code lists", [](Env&) { return PersonnelCodeListPath(3); }, nullptr,
       [](Env&) { return std::make_unique<TExtObjectListPersCis>(3); },
       [](Env&, core::TExtObjectListStream& l, int round) {
         As<TExtObjectListPersCis>(l).SetEntry(10 + round, "Položka " + std::to_string(round));
       }},
      {"wage items", [](Env& e) { return e.company.period_data_dir() + "MZ_NAZMZ.DTA"; },
       [](Env& e) {
         // This case changes an item that is already in the list instead of adding one, so a
         // zero-filled file of the full length is laid down for the first load.
         std::ofstream out(e.company.period_data_dir() + "MZ_NAZMZ.DTA", std::ios::binary | std::ios::trunc);
         const std::vector<char> zeros(kNazMzFileLength, 0);
         out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
       },
       [](Env&) { return std::make_unique<TExtObjectListNazMPol>(); },
       [](Env&, core::TExtObjectListStream& l, int round) {
         // The pointer is used unchecked, so item 30 has to be there after loading the zero-filled
         // file.
         As<TExtObjectListNazMPol>(l).FindByNumber(30)->SetAbbreviation("Prémie " + std::to_string(round));
       }},
      {"guaranteed wages",
       [](Env& e) { return e.company.period_data_dir() + "MZ_ZARMZ.TAB"; },
       [](Env& e) {
         // A new file gets its eight groups.
         TExtObjectListZarucMzd l(2);
         // The file name stands in path, seed and make of this case. All three have to agree, or
         // the test would compare one file while the list saves another.
         l.SetFileName(e.company.period_data_dir() + "MZ_ZARMZ.TAB");
         (void)l.Load(nullptr);
         l.EnsureFileExists();
         l.CloseFile();
       },
       [](Env& e) {
         auto l = std::make_unique<TExtObjectListZarucMzd>(2);
         l->SetFileName(e.company.period_data_dir() + "MZ_ZARMZ.TAB");
         return l;
       },
       [](Env&, core::TExtObjectListStream& l, int round) {
         As<TExtObjectListZarucMzd>(l).FindByGroup(1)->Set(1, 20000 + round, 12000 + round);
       },
       core::LoadResult::NotLoaded, false},
      {"advance changes", [](Env& e) { return e.company.period_data_dir() + "MZ_ZALOH.DTA"; }, nullptr,
       [](Env& e) { return std::make_unique<TExtObjectListZmenZaloh>(e.employees); },
       [](Env& e, core::TExtObjectListStream& l, int round) {
         auto a = std::make_unique<Type_ZmenZaloh_obj>();
         // 11 is the identifier of the single employee that SetUp adds.
         a->SetMaster(e.employees.FindById(11));
         // A failed ASSERT leaves only this function: Save would carry on without the new record.
         // The macro also needs a function returning void, which change is.
         ASSERT_TRUE(a->SetAmount(1000 + round));
         l.Add(std::move(a));
       }},
      {"places of work", [](Env& e) { return e.company.period_data_dir() + "MZ_MVPZUJ.DTA"; }, nullptr,
       [](Env&) { return std::make_unique<TExtObjectListMvpZuj>(); },
       [](Env&, core::TExtObjectListStream& l, int round) {
         auto place = std::make_unique<Type_MvpZuj_obj>();
         // The number must not be 0, because saving passes over places numbered 0; round 1 gives
         // 11.
         place->Fields().set(mvpzuj::MVPCI, 10 + round);
         place->SetMunicipalityName("Místo " + std::to_string(round));
         place->SetAddress("Ulice " + std::to_string(round));
         l.Add(std::move(place));
       }},
      {"bank payers", [](Env& e) { return e.company.params().GetBankTabDir() + "PRIKAZCI.TAB"; },
       [](Env& e) { fs::create_directories(e.company.params().GetBankTabDir()); },
       [](Env&) { return std::make_unique<TExtObjectListBankPrik>(); },
       [](Env&, core::TExtObjectListStream& l, int round) {
         auto p = std::make_unique<Type_BankPrik_obj>();
         // The highest round used is 6, so the code reaches 16 at most and fits the byte.
         p->SetPayerCode(static_cast<std::uint8_t>(10 + round));
         p->SetAccount(std::to_string(123450 + round));
         p->SetBankCode(800);
         p->SetBankName("Banka " + std::to_string(round));
         l.Add(std::move(p));
       }},
      {"shifts", [](Env& e) { return e.company.params().GetShiftsTablePath(); },
       [](Env& e) { fs::create_directories(fs::path(e.company.params().GetShiftsTablePath()).parent_path()); },
       [](Env&) { return std::make_unique<TExtObjectListSmenyZam>(); },
       [](Env&, core::TExtObjectListStream& l, int round) {
         auto shift = std::make_unique<Type_SmenyZam_obj>();
         ASSERT_TRUE(shift->SetItemByKey("SzISm", "S" + std::to_string(round)));
         ASSERT_TRUE(shift->SetItemByKey("SzSOd", "6"));
         ASSERT_TRUE(shift->SetItemByKey("SzSDo", "14"));
         l.Add(std::move(shift));
       }},
      {"accounting groups", [](Env& e) { return e.company.params().GetAccountingTable2Path(); },
       [](Env& e) { PrepareAccountingTable(e.company.params().GetAccountingTable2Path()); },
       [](Env& e) { return std::make_unique<TExtObjectListZuctSk>(&e.linked.centres, 0); },
       [](Env& e, core::TExtObjectListStream& l, int round) {
         // The record is linked to the same centres as the list it joins; they belong to the
         // fixture and so outlive both.
         auto group = std::make_unique<Type_ZuctSk_obj>(&e.linked.centres, 0);
         ASSERT_TRUE(group->SetItemByKey("ZuctS", std::to_string(10 + round)));
         ASSERT_TRUE(group->SetItemByKey("UceMD", std::to_string(52100 + round)));
         l.Add(std::move(group));
       }},
      {"wage types to groups", [](Env& e) { return e.company.params().GetAccountingTable1Path(); },
       [](Env& e) { PrepareAccountingTable(e.company.params().GetAccountingTable1Path()); },
       [](Env& e) {
         return std::make_unique<TExtObjectListMzZuct>(&e.linked.groups, &e.linked.health, &e.linked.items);
       },
       [](Env& e, core::TExtObjectListStream& l, int round) {
         auto wage = std::make_unique<Type_MzZuct_obj>(&e.linked.groups, &e.linked.health, &e.linked.items);
         wage->StoredWageItem = static_cast<std::uint8_t>(10 + round);
         l.Add(std::move(wage));
       }},
  };
}


struct WholeFileSaves : ::testing::TestWithParam<FileCase> {
  // The order counts: the recording host comes first so that later messages land in it, the
  // employee exists before a seed can use the Env, and the seed runs before the path is asked for.
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Ownership moves into the scoped host on the next line; this plain pointer stays for reading
    // the entries and is valid while dialogs lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, 11);
    k->SetRecord(image, false);
    employees.Add(std::move(k));
    if (GetParam().seed) GetParam().seed(env);
    path = GetParam().path(env);
  }
  // The failure hook outlives a single test, so it is cleared here even if a test stopped between
  // setting and clearing it.
  void TearDown() override {
    (void)platform::set_safe_write_failure_hook(nullptr);
    // Ends the installed period while the company, the employees and the linked lists still exist.
    installed.reset();
  }
  // Loads the list, makes change `round` and saves it; the save's answer.
  bool Save(int round) {
    // A fresh list is loaded on each call, so changes of earlier rounds are present only if they
    // reached the file.
    auto list = GetParam().make(env);
    EXPECT_EQ(list->Load(nullptr), GetParam().loaded);
    GetParam().change(env, *list, round);
    EXPECT_TRUE(list->BeginEdit());
    // The answer is kept until editing has ended, which happens after a failed save too; otherwise
    // the next round could find the file still held.
    const bool saved = list->SaveAll();
    (void)list->EndEdit();
    return saved;
  }

  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  master::TExtObjectListKmen employees;
  LinkedLists linked;
  // Binds references to the three members above it, so it has to be declared after them.
  Env env{company, employees, linked};
  std::string path;
};

// The hook is passed as a plain function that is told only the current stage, so the stage that
// should fail is kept outside it.
platform::SafeWriteStage g_failing_stage = platform::SafeWriteStage::Create;
bool FailAtStage(platform::SafeWriteStage stage) { return stage == g_failing_stage; }

}  // namespace

// Saves one good version, then lets a new change fail at each of the four stages in turn,
// comparing with that first version every time. A last save without the hook shows that it was the
// failures, not the changes, that kept the file the same.
TEST_P(WholeFileSaves, AFailedSaveLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(Save(1));
  const std::vector<std::uint8_t> before = file_bytes(path);
  // Two empty results would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());
  int round = 2;
  for (platform::SafeWriteStage stage : {platform::SafeWriteStage::Create, platform::SafeWriteStage::Write,
                                         platform::SafeWriteStage::Sync, platform::SafeWriteStage::Rename}) {
    SCOPED_TRACE(static_cast<int>(stage));
    g_failing_stage = stage;
    (void)platform::set_safe_write_failure_hook(&FailAtStage);
    // Counted afresh for each stage, so a message from an earlier stage cannot stand in for a
    // missing one.
    const std::size_t messages = host->entries().size();
    // The four stages use rounds 2 to 5. Each differs from the saved round 1, so a change that
    // slipped into the file would show in the bytes.
    EXPECT_FALSE(Save(round++));
    (void)platform::set_safe_write_failure_hook(nullptr);
    EXPECT_GT(host->entries().size(), messages);  // the user is told
    EXPECT_EQ(file_bytes(path), before);
    // Nothing of the failed attempt is left beside the file.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
      EXPECT_EQ(entry.path().filename().string().find(fs::path(path).filename().string() + "."), std::string::npos)
          << entry.path();
  }
  // The same change saves when the disk lets it.
  EXPECT_TRUE(Save(round));
  EXPECT_NE(file_bytes(path), before);
}

// Uses real processes, since the refusal has to work between programs and not just between two
// lists in one. The first child must get nowhere while mine is being edited; the second must
// succeed once mine is gone.
TEST_P(WholeFileSaves, AFileEditedByOneProgramIsRefusedToAnother) {
  ASSERT_TRUE(Save(1));
  auto mine = GetParam().make(env);
  ASSERT_EQ(mine->Load(nullptr), GetParam().loaded);
  GetParam().change(env, *mine, 2);
  ASSERT_TRUE(mine->BeginEdit());
  // Taken after BeginEdit, so the comparison covers what happens to the file from the start of
  // editing on.
  const std::vector<std::uint8_t> before = file_bytes(path);

  // Another program tries to edit and save the same file meanwhile.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each bit marks something that should have been refused, so 0 is success and 5 means it began
    // editing and changed the file.
    int code = 0;
    auto theirs = GetParam().make(env);
    (void)theirs->Load(nullptr);
    if (theirs->BeginEdit()) code |= 1;
    if (theirs->SaveAll()) code |= 2;
    // The list is destroyed before the bytes are compared, so anything written on closing counts
    // as well.
    theirs.reset();
    if (file_bytes(path) != before) code |= 4;
    // Leaves without running destructors or the rest of GoogleTest in the forked copy; the fixture
    // is torn down by the parent alone.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so a crash is caught here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: began editing, 2: saved, 4: changed the file";

  EXPECT_TRUE(mine->SaveAll());
  EXPECT_TRUE(mine->EndEdit());
  const std::vector<std::uint8_t> mine_saved = file_bytes(path);
  EXPECT_NE(mine_saved, before);
  // Lets go of the first program's list before the second child starts.
  mine.reset();

  // Once the first program is done the other edits the file as it is now:
  // its save keeps the first one's change.
  const pid_t second = fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    // The bits now mark steps that failed, the reverse of the first child.
    int code = 0;
    auto theirs = GetParam().make(env);
    if (theirs->Load(nullptr) != GetParam().loaded) code |= 1;
    if (!theirs->BeginEdit()) code |= 2;
    if (!theirs->SaveAll()) code |= 4;
    (void)theirs->EndEdit();
    theirs.reset();
    // This child changes nothing, so its rewrite has to give the same bytes back. A list that does
    // not take its values from the file cannot promise that and is left out.
    if (GetParam().loads_file && file_bytes(path) != mine_saved) code |= 8;
    _exit(code);
  }
  ASSERT_EQ(waitpid(second, &status, 0), second);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not loaded, 2: not editable, 4: not saved, 8: lost the change";
}

TEST_P(WholeFileSaves, AShortFileIsRefusedAndKept) {
  if (!GetParam().loads_file) GTEST_SKIP() << "the list does not read its file";
  ASSERT_TRUE(Save(1));
  std::vector<std::uint8_t> cut = file_bytes(path);
  // Guarantees that the file still has content after losing a byte, so this tests a cut file and
  // not an empty one.
  ASSERT_GT(cut.size(), 1u);
  cut.pop_back();  // the last record ends a byte short
  // The temporary stream is closed at the end of this statement, so the cut bytes are on file
  // before the list opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(cut.data()),
                                                                 static_cast<std::streamsize>(cut.size()));
  auto list = GetParam().make(env);
  const std::size_t messages = host->entries().size();
  const core::LoadResult loaded = list->Load(nullptr);
  // Goes as far as a program would: if the load wrongly accepted the file, the save would rewrite
  // it and the byte comparison below would show it.
  if (loaded == core::LoadResult::Loaded && list->BeginEdit()) (void)list->SaveAll();
  (void)list->EndEdit();
  list.reset();
  EXPECT_NE(loaded, core::LoadResult::Loaded);
  EXPECT_GT(host->entries().size(), messages);  // the user is told
  EXPECT_EQ(file_bytes(path), cut);
}

INSTANTIATE_TEST_SUITE_P(PayrollFiles, WholeFileSaves, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "wage types to groups" becomes "wage_types_to_groups".
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });
