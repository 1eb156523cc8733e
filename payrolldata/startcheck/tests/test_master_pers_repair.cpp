// The repair of the master records' links to the personal-data records: a
// link to another employee's record, a cancelled former employee, an
// employee without a record, and a company whose links all agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/startcheck/LinkRepairStage.h"
#include "payrolldata/startcheck/MasterPersonalRepair.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/layouts/mzlmp.h"
#include "platform/files/folder_lock.h"
#include "link_repair_case.h"
#include "startcheck_test_support.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;
namespace km = master::kmen;

TLinkRepairOpeners& StepOpeners() { return base::CurrentAppContext().LayerOpeners<TLinkRepairOpeners>(); }

struct MasterPersRepair : LinkRepairCase {
  using State = std::map<std::string, std::vector<std::uint8_t>>;
  // Kills the repair at each of its write steps in turn (until a run ends
  // by itself, which must leave `after`), runs the next start's recovery,
  // and checks the files are as before the repair or as after one whole
  // run, never between; with `run_again`, the repair run once more after
  // the recovery gives `after`. Prints and checks that both were seen.
  template <class Prepare, class Now, class Repair>
  void KillAtEachWriteStep(const char* what, const Prepare& prepare, const Now& now, const Repair& repair,
                           const State& before, const State& after, bool run_again) {
    int killed = 0, left_before = 0, left_after = 0;
    for (int step = 1; step < 100; ++step) {
      SCOPED_TRACE(step);
      prepare();
      ASSERT_EQ(now(), before);
      const int outcome = testsupport::RunInChild(repair(step));
      if (outcome != -SIGKILL) {
        EXPECT_EQ(outcome, 0);
        EXPECT_EQ(now(), after);
        break;
      }
      ++killed;
      // The next start.
      host->clear();
      EXPECT_TRUE(RecoverInterruptedLinkRepair()) << host->texts();
      const State left = now();
      if (left == before) ++left_before;
      else if (left == after) ++left_after;
      else ADD_FAILURE() << "neither before nor after the repair";
      if (run_again) {
        EXPECT_EQ(testsupport::RunInChild(repair(0)), 0);
        EXPECT_EQ(now(), after) << "the repair run again";
      }
    }
    std::printf("%s: killed at %d steps, %d left as before, %d as after\n", what, killed, left_before, left_after);
    EXPECT_GT(left_before, 0);
    EXPECT_GT(left_after, 0);
  }

  // A company whose repair changes every file it stages: the personnel file
  // gone, 11 and 12 with their user-defined data swapped, links that lead
  // nowhere, and a function code the code list lacks.
  void PrepareWholeRepair() {
    const std::string personnel = start().GetPersonnelMasterPathByKind(0);
    const std::string user_data_file = TExtObjectListUzivData().FileName();
    std::filesystem::remove(personnel);  // made by the repair
    std::filesystem::remove(user_data_file);
    WriteUserData({{1, 12}, {2, 11}, {3, 13}, {4, 14}});  // 11 and 12 swapped
    for (int n = 1; n <= 4; ++n) PatchMaster(n, 9 - n, 1, 0);
    {
      TExtObjectListExtMzdyCis functions(1);
      ASSERT_EQ(functions.Load(nullptr), core::LoadResult::Loaded);
      while (functions.Count() > 1) (void)functions.Extract(1);
      auto f7 = std::make_unique<Type_ExtCis_obj>();
      (void)f7->SetItemByKey("ID", "7");
      (void)f7->SetItemByKey("Obsah", "Mzdová účetní");
      functions.Add(std::move(f7));
      ASSERT_TRUE(functions.BeginEdit());
      ASSERT_TRUE(functions.SaveAll());
      functions.EndEdit();
    }
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.LoadWithStatuses({}, 31, true, true, true), core::LoadResult::Loaded);
    auto stream = master::TKmenStream::CreateWithSecondFile(f.path("MZ_KMEN.DTA"));
    for (int i = 0; i < employees.Count(); ++i) {
      master::Type_Kmen_obj* e = employees.RecordAt(i);
      ASSERT_TRUE(e->SetItemByKey("Y6c", e->EmployeeId() == 13 ? "123456" : "7"));
      ASSERT_TRUE(stream->WriteRecord(e->Image(), false));
    }
  }

};

TEST_F(MasterPersRepair, WrongMissingAndObsoleteLinksAreRepairedAndListed) {
  WritePersonnel({14, 11});   // 14 at 1, 11 at 2
  WriteUserData({{1, 14}, {2, 11}, {3, 13}});
  PatchMaster(1, 1, 1, 0);    // 11 points at 14's record
  PatchMaster(2, 5, 25, 1);   // 12: left and cancelled, no record
  PatchMaster(3, -1, 1, 0);   // 13: active, no link, no record
  PatchMaster(4, 1, 1, 0);    // 14: right
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();

  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(2), -1);
  EXPECT_EQ(StoredPpos(3), 3) << "a new record behind the two there were";
  EXPECT_EQ(StoredPpos(4), 1);
  EXPECT_EQ(ReadAll(start().GetPersonnelMasterPathByKind(0)).size(), 4u * 3000u);

  // Only repairs, no error: the notice promises the list of repairs.
  EXPECT_TRUE(host->saw("V průběhu kontrol jsme zjistili nekonzistence dat, které jsme se snažili opravit.\rPo "
                        "odkliknutí Vám zobrazíme detailní seznam oprav"))
      << host->texts();
  EXPECT_FALSE(host->saw("chyb, či oprav")) << host->texts();
  EXPECT_EQ(caption, "Protokol kontrola Mzdy <=> PERS");
  const std::vector<std::string> expected = {
      "Samoopravný proces nekonzistence dat Mzdy <=> Pers",
      "==========",
      "V kmenových údajích je odkaz na personální data jiného zaměstnance",
      "Podařilo se nám najít správný - opravíme jej",
      "KmenID: 11 " + lines.at(4).substr(std::string("KmenID: 11 ").size()),
      "----------",
      "V kmenových údajích je chybný odkaz na personální data, přitom daný",
      "zaměstnanec již PERS-data nemá (PracStav>=20 + Zrušen). Odkaz zrušíme.",
      lines.at(8),
      "Odkaz v pořádku zrušen.",
      "----------",
      "V kmenových údajích není nastaven odkaz na personální data,",
      "přitom zaměstnanec není ZRUŠEN. Založíme nový záznam.",
      // 13's user-defined data follow his new record.
      "Současně byl jiný odkaz na personální uživatelská data, ten uvedeme v soulad s novým odkazem a data přeneseme.",
      lines.at(14),
      "----------",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines.at(8).rfind("KmenID: 12 ", 0), 0u);
  EXPECT_EQ(lines.at(14).rfind("KmenID: 13 ", 0), 0u);
}

// A user-defined data file that cannot be opened is told; the personal
// links are repaired all the same.
TEST_F(MasterPersRepair, AUserDataFileThatCannotBeOpenedIsTold) {
  WritePersonnel({14, 11});
  PatchMaster(1, 1, 1, 0);  // 11 points at 14's record
  const std::string user_data_file = TExtObjectListUzivData().FileName();
  std::filesystem::remove(user_data_file);
  std::filesystem::create_directories(user_data_file);  // in the file's place: nothing opens it
  EXPECT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  EXPECT_TRUE(host->saw("Nelze zapsat do uživatelských dat (personálních) nebo je založit")) << host->texts();
  EXPECT_EQ(StoredPpos(1), 2);
  std::filesystem::remove_all(user_data_file);
}

TEST_F(MasterPersRepair, AnAgreeingCompanyShowsNothingAndWritesNothing) {
  WritePersonnel({11, 12, 13, 14});
  WriteUserData({{1, 11}, {2, 12}, {3, 13}, {4, 14}});
  for (int n = 1; n <= 4; ++n) PatchMaster(n, n, 1, 0);
  const auto master_before = ReadAll(f.path("MZ_KMEN.DTA"));
  const auto pers_before = ReadAll(start().GetPersonnelMasterPathByKind(0));
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  EXPECT_TRUE(host->entries().empty()) << host->texts();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), master_before);
  EXPECT_EQ(ReadAll(start().GetPersonnelMasterPathByKind(0)), pers_before);
}

// A record another user holds is not touched: the repair says so and goes
// on with the others, and leaves no lock of its own behind.
TEST_F(MasterPersRepair, ABusyRecordIsLeftAsItIsAndTheOthersAreRepaired) {
  base::SetNetworkLockingOn(true);  // the record is held as another user holds it
  WritePersonnel({14, 11});
  WriteUserData({{1, 14}, {2, 11}, {3, 13}});
  PatchMaster(1, 1, 1, 0);    // 11 points at 14's record
  PatchMaster(2, 5, 25, 1);   // 12: left and cancelled, its link to drop
  PatchMaster(3, -1, 1, 0);   // 13: no record yet
  PatchMaster(4, 1, 1, 0);
  const auto before = ReadAll(f.path("MZ_KMEN.DTA"));
  const std::vector<std::uint8_t> busy_before(before.begin() + kRec * 2, before.begin() + kRec * 3);
  {
    auto other_user = master::TKmenStream::CreateWithSecondFile(f.path("MZ_KMEN.DTA"));
    ASSERT_TRUE(other_user->LockRecord(2));
    ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  }
  const auto after = ReadAll(f.path("MZ_KMEN.DTA"));
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + kRec * 2, after.begin() + kRec * 3), busy_before);
  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(3), 3);
  EXPECT_EQ(StoredPpos(4), 1);
  const std::vector<std::string> busy = {
      "!! Nepodařilo se zamknout záznam Kmenových dat, asi s nimi pracuje jiný uživatel. Opravu dat zaměstnance "
      "nelze provést",
      "----------"};
  ASSERT_EQ(lines.size(), 2u + 4u + 2u + 5u);  // 13's block names his user-defined data too
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 8), busy);
  // A record left as it was is an error: the notice promises errors too.
  EXPECT_TRUE(host->saw("Po odkliknutí Vám zobrazíme detailní seznam chyb, či oprav")) << host->texts();
  auto probe = master::TKmenStream::CreateWithSecondFile(f.path("MZ_KMEN.DTA"));
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(probe->LockRecord(n)) << n;
}

// The check that runs inside other work finds no personnel file, or one
// that is not whole records: it ends with its message and changes nothing
// (it makes no files; the user's repair of links does, below). The user's
// repair ends the same way on a file it cannot read.
TEST_F(MasterPersRepair, AMissingPersonnelFileEndsTheRepairWithItsMessage) {
  struct Case {
    const char* name;
    bool file_there, users_repair;
  };
  for (const Case& c : {Case{"missing", false, false}, Case{"not whole records", true, false},
                        Case{"not whole records, the user's repair", true, true}}) {
    SCOPED_TRACE(c.name);
    host->clear();
    const std::string path = start().GetPersonnelMasterPathByKind(0);
    std::filesystem::remove(path);
    if (c.file_there) {
      WritePersonnel({11, 12});
      auto bytes = ReadAll(path);
      bytes.resize(bytes.size() - 1000);
      WriteAll(path, bytes);
    }
    const auto master_before = ReadAll(f.path("MZ_KMEN.DTA"));
    EXPECT_FALSE(RepairMasterPersonalLinks(c.users_repair));
    EXPECT_TRUE(host->saw("Nepodařilo se načíst všechna data pers, nelze zkontrolovat KMEN<=>PERS")) << host->texts();
    EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), master_before);
    EXPECT_EQ(std::filesystem::exists(path), c.file_there);
  }
}

// A company whose personnel file is gone (a restore that left it out): it
// is made, every employee gets his record at the number of his own master
// record and his link points there; a user-defined data file gone with it is
// made the same way, one that is there is kept. A company that has its
// personnel file but never used the user-defined data is not given them.
TEST_F(MasterPersRepair, AMissingPersonnelFileIsMadeWithARecordForEveryEmployee) {
  struct Case {
    const char* name;
    bool personnel_gone, user_data_gone;
  };
  for (const Case& c : {Case{"both files gone", true, true}, Case{"personnel file gone", true, false},
                        Case{"user-defined data never used", false, true}}) {
    SCOPED_TRACE(c.name);
    const std::string user_data_file = TExtObjectListUzivData().FileName();
    std::filesystem::remove(start().GetPersonnelMasterPathByKind(0));
    std::filesystem::remove(user_data_file);
    if (!c.personnel_gone) WritePersonnel({11, 12, 13, 14});
    if (!c.user_data_gone) WriteUserData({{1, 11}, {2, 12}, {3, 13}, {4, 14}});
    for (int n = 1; n <= 4; ++n) PatchMaster(n, 9 - n, 1, 0);  // links that lead nowhere
    lines.clear();
    start().SetActionParameter(1);
    ASSERT_TRUE(OpravNavaznosti()) << host->texts();

    master::TExtObjectListPers persons;
    ASSERT_EQ(persons.Load({}), core::LoadResult::Loaded);
    EXPECT_EQ(persons.Count(), 4) << "no second record of anyone";
    for (int n = 1; n <= 4; ++n) {
      const std::int32_t id = 10 + n;
      const master::Type_Pers_obj* p = persons.FindByEmployeeId(id);
      ASSERT_NE(p, nullptr) << id;
      EXPECT_EQ(p->RecordPosition(), n) << id;
      EXPECT_EQ(StoredPpos(n), n) << id;
    }
    if (c.personnel_gone) {
      TExtObjectListUzivData user_data;
      user_data.Load();
      for (int n = 1; n <= 4; ++n) {
        const Type_UzivData_obj* u = user_data.FindByRecordNumber(n);
        ASSERT_NE(u, nullptr) << n;
        EXPECT_EQ(u->employee_id, 10 + n);
      }
    } else {
      EXPECT_FALSE(std::filesystem::exists(user_data_file));
    }
    const bool told = std::find(lines.begin(), lines.end(),
                                "Soubory personálních dat a/nebo personálních údajů chybí.") != lines.end();
    EXPECT_EQ(told, c.personnel_gone);
  }
}

// In the user's repair of links a function code no entry of the code list
// of functions has gets an entry to be renamed; codes the list has, and no
// code, add nothing. The check that runs inside other work leaves the code
// list alone.
TEST_F(MasterPersRepair, AFunctionCodeMissingFromTheCodeListGetsAnEntryToRename) {
  WritePersonnel({11, 12, 13, 14});
  for (int n = 1; n <= 4; ++n) PatchMaster(n, n, 1, 0);
  {
    TExtObjectListExtMzdyCis functions(1);
    ASSERT_EQ(functions.Load(nullptr), core::LoadResult::Loaded);
    auto f7 = std::make_unique<Type_ExtCis_obj>();
    (void)f7->SetItemByKey("ID", "7");
    (void)f7->SetItemByKey("Obsah", "Mzdová účetní");
    functions.Add(std::move(f7));
    ASSERT_TRUE(functions.BeginEdit());
    ASSERT_TRUE(functions.SaveAll());
    functions.EndEdit();
  }
  {
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.LoadWithStatuses({}, 31, true, true, true), core::LoadResult::Loaded);
    auto stream = master::TKmenStream::CreateWithSecondFile(f.path("MZ_KMEN.DTA"));
    const char* codes[] = {"7", "123456", "0", "123456"};
    for (int i = 0; i < employees.Count(); ++i) {
      master::Type_Kmen_obj* e = employees.RecordAt(i);
      ASSERT_TRUE(e->SetItemByKey("Y6c", codes[e->EmployeeId() - 11]));
      ASSERT_TRUE(stream->WriteRecord(e->Image(), false));
    }
  }
  const auto stored = [] {
    auto functions = std::make_unique<TExtObjectListExtMzdyCis>(1);
    EXPECT_EQ(functions->Load(nullptr), core::LoadResult::Loaded);
    return functions;
  };
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  EXPECT_EQ(stored()->Count(), 2) << "the dash entry and 7";
  start().SetActionParameter(1);
  ASSERT_TRUE(OpravNavaznosti()) << host->texts();
  auto after = stored();
  TExtObjectListExtMzdyCis& functions = *after;
  ASSERT_EQ(functions.Count(), 3) << "the dash entry, 7 and one entry for 123456";
  Type_ExtCis_obj* added = functions.FindById(123456);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetAbbreviation(), "Funkce č.: 123456 - změňte");
  EXPECT_EQ(added->GetContent(), "Funkce číslo: 123456 - název změňte");
  EXPECT_EQ(functions.ContentById(7), "Mzdová účetní");
}

// The user's repair changes the master links, the personnel file it makes,
// the user-defined data and the code list of functions. Stopped at any of
// its write steps (the machine going down) and followed by the next start,
// the company holds either all of it or none of it, never a part, and the
// repair run again gives what one whole run gives.
TEST_F(MasterPersRepair, KilledAtAnyWriteStepTheRepairLeavesAllOfItOrNone) {
  const std::string personnel = start().GetPersonnelMasterPathByKind(0);
  const std::string user_data_file = TExtObjectListUzivData().FileName();
  const std::string functions_file = ExtCodeListPath(1);
  const auto prepare = [&] { PrepareWholeRepair(); };
  // The four files as they lie, and whatever a stopped repair left beside
  // them (its journal, its copies).
  const auto now = [&] {
    State state;
    for (const std::string& path : {f.path("MZ_KMEN.DTA"), personnel, user_data_file, functions_file})
      if (Exists(path)) state[path] = ReadAll(path);
    for (const std::string& path : {personnel, user_data_file, functions_file})
      if (Exists(LinkRepairCopyOf(path))) state[LinkRepairCopyOf(path)] = {};
    if (const std::string journal = f.path(kLinkRepairJournalName); Exists(journal)) state[journal] = {};
    return state;
  };
  const auto repair = [](int kill_at) {
    return [kill_at] {
      StepOpeners().before_write_step = [kill_at, step = 0]() mutable {
        if (++step == kill_at) (void)std::raise(SIGKILL);
      };
      base::StartParams().SetActionParameter(1);
      return OpravNavaznosti();
    };
  };

  prepare();
  const State before = now();
  ASSERT_EQ(testsupport::RunInChild(repair(0)), 0);
  const State after = now();
  for (const std::string& path : {f.path("MZ_KMEN.DTA"), personnel, user_data_file, functions_file}) {
    ASSERT_EQ(after.count(path), 1u) << path;
    EXPECT_NE(before.count(path) != 0 ? before.at(path) : std::vector<std::uint8_t>{}, after.at(path)) << path;
  }
  ASSERT_EQ(after.size(), 4u) << "nothing of the repair's own left";

  KillAtEachWriteStep("repair of links", prepare, now, repair, before, after, true);
}

// Another user who changes a file the repair works on a copy of (here the
// user-defined data, just before the repair puts its files in place) keeps
// his change: the repair gives up with nothing of its own written.
TEST_F(MasterPersRepair, AFileChangedByAnotherUserMeanwhileGivesTheRepairUpWithNothingChanged) {
  PrepareWholeRepair();
  const std::string user_data_file = TExtObjectListUzivData().FileName();
  const auto master_before = ReadAll(f.path("MZ_KMEN.DTA"));
  const auto functions_before = ReadAll(ExtCodeListPath(1));
  std::vector<std::uint8_t> theirs;
  // Steps 1 to 3 copy the three files; step 4 is the commit.
  StepOpeners().before_write_step = [&, step = 0]() mutable {
    if (++step != 4) return;
    TExtObjectListUzivData other_user;
    other_user.OpenForUpdate();
    Type_UzivData_obj r;
    r.employee_id = 14;
    r.record_number = 4;
    r.values[0].short_text = "změna jiného uživatele";
    ASSERT_TRUE(other_user.WriteRecord(r));
    other_user.CloseFile();
    theirs = ReadAll(user_data_file);
  };
  start().SetActionParameter(1);
  (void)OpravNavaznosti();
  base::CurrentAppContext().ClearLayerOpeners();
  EXPECT_TRUE(host->saw("mezitím změnil jiný uživatel")) << host->texts();
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), master_before);
  EXPECT_FALSE(Exists(start().GetPersonnelMasterPathByKind(0)));
  EXPECT_EQ(ReadAll(ExtCodeListPath(1)), functions_before);
  EXPECT_EQ(ReadAll(user_data_file), theirs);
  EXPECT_FALSE(Exists(f.path(kLinkRepairJournalName)));
}

TEST_F(MasterPersRepair, TheUserDefinedDataFollowThePersonalLink) {
  WritePersonnel({14, 11});   // 14 at 1, 11 at 2
  PatchMaster(1, 1, 1, 0);    // 11 points at 14's record
  PatchMaster(2, 5, 25, 1);   // 12: left and cancelled
  PatchMaster(3, 3, 1, 0);    // 13: linked, no personal record
  PatchMaster(4, 1, 1, 0);    // 14: right
  {
    TExtObjectListUzivData file;
    file.OpenForUpdate();
    Type_UzivData_obj eleven;
    eleven.employee_id = 11;
    eleven.record_number = 4;
    eleven.values[0].short_text = "jedenáct";
    ASSERT_TRUE(file.WriteRecord(eleven));
    Type_UzivData_obj fourteen;
    fourteen.employee_id = 14;
    fourteen.record_number = 1;
    fourteen.values[0].short_text = "čtrnáct";
    ASSERT_TRUE(file.WriteRecord(fourteen));
  }
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(3), 3);
  TExtObjectListUzivData after;
  after.Load();
  // Jan's data moved to his personal record's number, their old place freed.
  ASSERT_NE(after.FindByRecordNumber(2), nullptr);
  EXPECT_EQ(after.FindByRecordNumber(2)->employee_id, 11);
  EXPECT_EQ(after.FindByRecordNumber(2)->values[0].short_text, "jedenáct");
  ASSERT_NE(after.FindByRecordNumber(4), nullptr);
  EXPECT_EQ(after.FindByRecordNumber(4)->employee_id, 0);
  // 14 keeps his; 13 gets an empty record at his new personal record's number.
  EXPECT_EQ(after.FindByRecordNumber(1)->values[0].short_text, "čtrnáct");
  ASSERT_NE(after.FindByRecordNumber(3), nullptr);
  EXPECT_EQ(after.FindByRecordNumber(3)->employee_id, 13);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "V kmenových údajích je odkaz na personální data, ale personální uživatelská data jsou jinde"),
            lines.end());
}

TEST_F(MasterPersRepair, AnArchivedEmployeeGetsHisArchivedPersonalDataBack) {
  WritePersonnel({11, 12, 14});
  for (int n : {1, 2}) PatchMaster(n, n, 1, 0);
  PatchMaster(3, -1, 1, 0);  // 13: no link, no record, but archived
  PatchMaster(4, 3, 1, 0);
  {
    const std::string path = start().GetPersonnelMasterPathByKind(4);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    master::TPersMemRecord r;
    r.set(master::persmem::ID_ZAMESTNANCE, 13);
    for (std::size_t at : {100u, 400u, 1000u, 2000u}) r.SetI32(at, 777);  // something of his data
    r.set(master::persmem::POZICE, 0);  // the archive starts at record 0
    auto s = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteRecord(r, false));
  }
  ASSERT_TRUE(RepairMasterPersonalLinks()) << host->texts();
  EXPECT_EQ(StoredPpos(3), 4);
  master::TExtObjectListPers persons;
  ASSERT_EQ(persons.Load({}), core::LoadResult::Loaded);
  const master::Type_Pers_obj* p = persons.FindByEmployeeId(13);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->RecordPosition(), 4);
  // His record holds what the archive holds of him.
  master::TExtObjectListPers archive;
  archive.FileKind = master::TExtObjectListPers::kArchiveFile;
  ASSERT_EQ(archive.Load({}), core::LoadResult::Loaded);
  const master::Type_Pers_obj* kept = archive.FindByEmployeeId(13);
  ASSERT_NE(kept, nullptr);
  auto restored = p->Record().Bytes();
  auto archived = kept->Record().Bytes();
  for (std::size_t i = 0; i < 4; ++i) restored[master::kPersPositionOffset + i] = archived[master::kPersPositionOffset + i] = 0;
  EXPECT_EQ(restored, archived);
  int kept_values = 0;
  for (std::size_t at : {100u, 400u, 1000u, 2000u}) kept_values += p->Record().I32(at) == 777 ? 1 : 0;
  EXPECT_GT(kept_values, 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "V kmenových údajích se nenašel odkaz na personální data, ale na archívní personální data."),
            lines.end());
}

TEST_F(MasterPersRepair, TheRepairOfLinksRepairsLastYearsWageListLinksByItsParameter) {
  {
    const std::string path = start().GetWageListFilePath(true);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto s = TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    TWageListDRecord r{};
    WageListFields(r).set(mzlmp::ID_ZAM, 12);
    ASSERT_TRUE(s->WriteRecord(r, 1));
  }
  {
    // Last year's label.
    auto bytes = ReadAll(start().GetWageListFilePath(true));
    bytes[2] = static_cast<std::uint8_t>(start().GetYear() - 1 - 2000);
    WriteAll(start().GetWageListFilePath(true), bytes);
  }
  const auto link = [&](int n) {
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    return MasterAt(bytes, static_cast<std::size_t>(n)).i32(km::MZLPOSMINROK);
  };
  auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
  MasterAt(bytes, 1).set_i32(km::MZLPOSMINROK, 1);  // 11 points at 12's record
  WriteAll(f.path("MZ_KMEN.DTA"), bytes);

  start().SetActionParameter(7);
  EXPECT_FALSE(OpravNavaznosti());
  EXPECT_TRUE(host->saw("Funkce: \"OpravNavaznosti\" je volána s neplatným parametrem\rkontaktujte naši firmu"))
      << host->texts();
  EXPECT_EQ(link(1), 1);

  start().SetActionParameter(2);
  EXPECT_TRUE(OpravNavaznosti()) << host->texts();
  EXPECT_EQ(link(1), 0);
  EXPECT_EQ(link(2), 1);
  EXPECT_EQ(link(3), 0);
  EXPECT_EQ(caption, "Protokol kontrola Mzdy <=> L_MZL");
}

// A table view repairs over its own list as it holds it: only the rows of
// its index list, in the view's own order afterwards (its rows point into
// the list), its records in memory carrying the new links, the rest of the
// master file left as it was.
TEST_F(MasterPersRepair, AViewRepairsTheRowsOfItsOwnListAndKeepsItsOrder) {
  WritePersonnel({14, 11});   // 14 at 1, 11 at 2
  WriteUserData({{1, 14}, {2, 11}, {3, 13}});
  PatchMaster(1, 1, 1, 0);    // 11 points at 14's record
  PatchMaster(2, 5, 25, 1);   // 12: its link to drop, but not a row of the view
  PatchMaster(3, -1, 1, 0);   // 13: active, no record
  PatchMaster(4, 1, 1, 0);    // 14: right
  master::TExtObjectListKmen view;
  ASSERT_EQ(view.Load({}), core::LoadResult::Loaded);
  view.SortWithCompare(
      [](core::TObject* a, core::TObject* b) {
        const std::int32_t x = static_cast<master::Type_Kmen_obj*>(a)->EmployeeId();
        const std::int32_t y = static_cast<master::Type_Kmen_obj*>(b)->EmployeeId();
        return x > y ? -1 : (x < y ? 1 : 0);
      },
      -1, false);
  std::vector<master::Type_Kmen_obj*> order;
  for (int i = 0; i < view.Count(); ++i) order.push_back(view.RecordAt(i));
  ASSERT_EQ(order.front()->EmployeeId(), 14);
  TLinkRepairScope scope;
  scope.employees = &view;
  scope.rows = {view.FindById(13), view.FindById(11), view.FindById(14)};
  const bool view_held_its_file = view.FileStream() != nullptr;
  {
    // A computation (or another repair) holds the period: the view is told
    // so without a message and nothing is changed.
    const auto master_before = ReadAll(f.path("MZ_KMEN.DTA"));
    platform::FolderLock computation;
    ASSERT_TRUE(computation.try_lock(std::filesystem::path(f.path("MZ_KMEN.DTA")).parent_path().string()));
    EXPECT_EQ(RepairMasterPersonalLinksOfView(scope), TViewLinkRepair::Busy);
    EXPECT_TRUE(host->entries().empty()) << host->texts();
    EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), master_before);
  }

  ASSERT_EQ(RepairMasterPersonalLinksOfView(scope), TViewLinkRepair::Done) << host->texts();
  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(2), 5) << "not a row of the view";
  EXPECT_EQ(StoredPpos(3), 3);
  EXPECT_EQ(StoredPpos(4), 1);
  for (int i = 0; i < view.Count(); ++i) EXPECT_EQ(view.RecordAt(i), order[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(view.FindById(11)->m().i32(km::PPOS), 2);
  EXPECT_EQ(view.FindById(13)->m().i32(km::PPOS), 3);
  EXPECT_EQ(view.FileStream() != nullptr, view_held_its_file) << "the view holds its master file as before";
  EXPECT_EQ(lines.at(4).rfind("KmenID: 11 ", 0), 0u) << "in the order of the master file";
  EXPECT_FALSE(Exists(f.path(kLinkRepairJournalName)));
  EXPECT_FALSE(Exists(LinkRepairCopyOf(start().GetPersonnelMasterPathByKind(0))));
}

// A view over the archive repairs the archive's files: the archive master
// records' links into the archive's personnel file, whose records begin at
// position 0; the current files are not touched, and a stopped repair at
// any of its write steps leaves the archive wholly repaired or as it was.
TEST_F(MasterPersRepair, AViewOverTheArchiveRepairsTheArchiveFilesAllOrNothing) {
  const std::string archive_master = start().GetMasterArchiveFilePath(0);
  const std::string archive_personnel = start().GetPersonnelMasterPathByKind(4);
  std::filesystem::create_directories(std::filesystem::path(archive_master).parent_path());
  std::filesystem::create_directories(std::filesystem::path(archive_personnel).parent_path());
  WritePersonnel({11, 12, 13, 14});
  const auto prepare = [&] {
    // The employees 11 to 14 archived at positions 0 to 3 (no label).
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    std::vector<std::uint8_t> archived(bytes.begin() + kRec, bytes.begin() + kRec * 5);
    const std::int32_t links[] = {1, 7, -1, 1};  // 11 at 14's record, 12 nowhere, 13 none, 14 right
    for (std::size_t n = 0; n < 4; ++n) {
      master::FieldBytes r = MasterAt(archived, n);
      r.set_u16(km::FPOS, static_cast<std::uint16_t>(n));
      r.set_i32(km::PPOS, links[n]);
      r.set_u8(km::PRACSTAV, n == 1 ? 25 : 1);
      r.set_u8(km::EINDIKACEZRUSENEVETY, n == 1 ? 1 : 0);
    }
    WriteAll(archive_master, archived);
    WriteAll(master::TKmenStream::CompanionPathOf(archive_master), std::vector<std::uint8_t>(16013, 0));
    std::ofstream(std::filesystem::path(archive_master).replace_extension(".LCK")).put('\0');
    std::ofstream(std::filesystem::path(archive_personnel).replace_extension(".LCK")).put('\0');
    std::filesystem::remove(archive_personnel);
    auto s = master::TPersStream::Create(archive_personnel, 0);
    std::int32_t position = 0;
    for (std::int32_t id : {99, 14, 11}) {  // 99 no longer in the archive
      master::TPersMemRecord r;
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      r.set(master::persmem::POZICE, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
  };
  const auto ppos_of = [&](std::size_t n) {
    auto bytes = ReadAll(archive_master);
    return MasterAt(bytes, n).i32(km::PPOS);
  };
  const auto repair = [](int kill_at) {
    return [kill_at] {
      StepOpeners().before_write_step = [kill_at, step = 0]() mutable {
        if (++step == kill_at) (void)std::raise(SIGKILL);
      };
      master::TExtObjectListKmen view;
      view.SourceKind = 4;
      if (view.Load({}) != core::LoadResult::Loaded) return false;
      TLinkRepairScope scope;
      scope.employees = &view;
      scope.kind = 4;
      for (int i = 0; i < view.Count(); ++i) scope.rows.push_back(view.RecordAt(i));
      return RepairMasterPersonalLinksOfView(scope) == TViewLinkRepair::Done;
    };
  };
  const auto now = [&] {
    State state;
    for (const std::string& path : {archive_master, archive_personnel}) state[path] = ReadAll(path);
    if (Exists(LinkRepairCopyOf(archive_personnel))) state["copy"] = {};
    if (Exists(f.path(kLinkRepairJournalName))) state["journal"] = {};
    return state;
  };

  prepare();
  const State before = now();
  const auto current_master = ReadAll(f.path("MZ_KMEN.DTA"));
  const auto current_personnel = ReadAll(start().GetPersonnelMasterPathByKind(0));
  ASSERT_TRUE(repair(0)()) << host->texts();
  EXPECT_EQ(ppos_of(0), 2);
  EXPECT_EQ(ppos_of(1), -1);
  EXPECT_EQ(ppos_of(2), 3) << "a new record behind the three there were";
  EXPECT_EQ(ppos_of(3), 1);
  EXPECT_EQ(ReadAll(archive_personnel).size(), 4u * master::kPersFileSize);
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), current_master);
  EXPECT_EQ(ReadAll(start().GetPersonnelMasterPathByKind(0)), current_personnel);
  const State after = now();
  ASSERT_EQ(after.size(), 2u) << "nothing of the repair's own left";

  KillAtEachWriteStep("archive repair of links", prepare, now, repair, before, after, false);
  base::CurrentAppContext().ClearLayerOpeners();
}

}  // namespace
}  // namespace pel::payrolldata
