/*
 * Tests AddNewEmployee and FillNewMasterRecord against real files in the directory of an
 * EditorCompany. The AddEmployee fixture lays down the period's files with Install, passes its own
 * members to the entry through Run, and then reads the files back with streams of their own, so
 * the checks see what reached the disk. Members such as form_entry, write_fails and choose_copies
 * steer a run and have to be set before Run is called, while events, copied, keys and form_calls
 * record what it did. Tests that loop over cases call Install again for a fresh start. The
 * FillNewMasterRecord tests work on record images in memory and need no Install.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "testsupport/editors/editor_test_support.h"
#include "core/codepages/code_pages.h"
#include "editors/master/newemployee/AddNewEmployee.h"
#include "editors/master/newemployee/ImportNewEmployees.h"
#include "payrolldata/banks/PayeeTables.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/wpuzd.h"
#include "records/logs/gdpr_log.h"
#include "samples/TempDir.h"
#include "samples/stored_records.h"

namespace pel::editors::master {
namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using testing::EditorCompany;
using testing::Person;

using samples::StoredI32;
using samples::StoredView;

// Holds one company and the inputs and traces of a run. A test calls Install, sets the members it
// needs, calls Run and then checks files, messages and traces. Run copies the members into fresh
// arguments, so a member left set goes on acting in the next run of the same test.
class AddEmployee : public ::testing::Test {
 protected:
  // The file names come from the company's own parameters, so the run and the checks work on the
  // same paths.
  AddEmployee() { files = TNewEmployeeFiles::OfPeriod(company.company().params()); }

  // The period's files as an installed company has them: labels only, and
  // personnel records at the positions the people name.
  void Install(const std::vector<Person>& people, std::uint32_t last_id, bool wage_list = true) {
    // The list holds its own stream on the master file, so the one from an earlier Install is
    // dropped before that file is written again.
    list.reset();
    company.WriteMasterFile(people, last_id);
    fs::create_directories(fs::path(files.personnel).parent_path());
    samples::write_file_at(company.dir() + "MZ_MESP.LCK", "");
    samples::write_file_at(fs::path(files.personnel).replace_extension(".LCK").string(), std::string(64, ' '));
    {
      // These streams are local to the block and end with it, before the list is opened and a run
      // takes the same files.
      auto p = pel::master::TPersStream::Create(files.personnel, 1);
      ASSERT_TRUE(p->WriteFileLabel('W', false));
      for (const Person& person : people) {
        // A person with position 0 gets no personnel record; the others get one that carries both
        // their ID and their position.
        if (person.ppos <= 0) continue;
        pel::master::TPersMemRecord r;
        r.set(pel::master::persmem::ID_ZAMESTNANCE, person.id);
        r.set(pel::master::persmem::POZICE, person.ppos);
        ASSERT_TRUE(p->WriteRecord(r, false));
      }
      auto m = payrolldata::TMSOstream::CreateNew(files.monthly_items, 1, 4);
      ASSERT_TRUE(m->WriteFileLabel('M', false));
      auto h = payrolldata::TCerpDovStream::CreateNew(files.holiday, 1);
      ASSERT_TRUE(h->WriteFileLabel('C', false));
      // Passing false merely leaves the wage list unwritten; one made by an earlier Install in the
      // same test would stay.
      if (wage_list) {
        auto w = std::make_unique<payrolldata::TMzlPolStream>(files.wage_list, base::TOpenSpec::ForNew(1));
        ASSERT_TRUE(w->WriteFileLabel('L', false));
      }
    }
    // Opened last, because the list has to be read from the master file just written.
    list = company.OpenList();
  }

  // A run whose form enters `count` new employees numbered from `first`.
  bool Run(int count, std::int32_t first = 1, std::uint8_t kind = kEntryNew) {
    // Counts form openings of this run alone; a run stopped before the form leaves it at 0.
    form_calls = 0;
    TAddNewEmployeeArgs args;
    args.masters = list.get();
    args.files = files;
    args.gdpr_log_kept = true;
    args.legal_weekly_hours = 4000;
    args.personnel_clerk_in_ipe = clerk_in_ipe;
    // The run puts the personal number of the last employee it completed into element 0: Run(2,
    // 10) enters 10 and 11 and leaves 11 there.
    args.selected_row_keys = &keys;
    args.other_masters = other_masters;
    args.begin_exclusive = [&] {
      events.push_back("exclusive");
      return true;
    };
    args.end_exclusive = [&] { events.push_back("end exclusive"); };
    // The event is noted before the answer is given, so a refused table shows up as "recipients"
    // with no "end recipients" after it.
    args.begin_recipients = [&] {
      events.push_back("recipients");
      return recipients_free;
    };
    args.end_recipients = [&] { events.push_back("end recipients"); };
    args.choose_copies = choose_copies;
    // Stands in for the copying of the employee's files: it notes the flags and both IDs and
    // touches no file.
    args.copy_files = [&](const TCopyFlags& flags, const pel::master::Type_Kmen_obj& from,
                          const pel::master::Type_Kmen_obj& to) {
      copied.push_back({flags, from.EmployeeId(), to.EmployeeId()});
    };
    args.recipients = recipient_table;
    args.renewal = renewal;
    args.write_fails = write_fails;
    // Plays the form. The order matters: the call is counted, during_form looks at the state while
    // the form is open, and then form_entry, when set, supplies the whole entry. In that case
    // count, first and kind of Run have no effect.
    args.run_form = [&](std::int32_t) {
      ++form_calls;
      if (during_form) during_form();
      if (form_entry) return form_entry();
      TNewEmployeeEntry e;
      e.kind = kind;
      e.source_id = source_id;
      // Personal numbers run upwards from first, so a count of 2 with first 40 gives 40 and 41.
      for (int i = 0; i < count; ++i) e.records.push_back(testing::ImageOf({.number = first + i, .surname = "Nový"}));
      return e;
    };
    return AddNewEmployee(args);
  }

  // The copy choice answers `flags`; each question is noted as
  // "new ID<earlier ID kind k".
  void AnswerCopies(TCopyFlags flags, std::vector<std::string>& asked) {
    // The flags are held by value but asked by reference, so the vector must live as long as
    // choose_copies may be called. Tests with a vector local to a loop set a new answer in each
    // pass and clear it at the end.
    choose_copies = [flags, &asked](const pel::master::Type_Kmen_obj& fresh, const pel::master::Type_Kmen_obj& from,
                                    std::uint8_t kind) {
      asked.push_back(std::to_string(fresh.EmployeeId()) + "<" + std::to_string(from.EmployeeId()) + " kind " +
                      std::to_string(kind));
      return flags;
    };
  }

  // The label takes up one record at the head of the file, so it is subtracted: an empty company
  // has a count of 1 and gives 0. For the same reason the first employee lies at position 1.
  [[nodiscard]] std::int32_t MasterRecords() const {
    auto s = pel::master::TKmenStream::CreateForRead(files.master);
    return s->GetRecordCount() - 1;
  }
  // Reads the last ID handed out from the label on disk, without locking it, rather than from
  // anything the run holds in memory.
  [[nodiscard]] std::uint32_t LastId() const {
    auto s = pel::master::TKmenStream::CreateForRead(files.master);
    (void)s->ReadFileLabel('K', false);
    return s->Label()->ExtraValue();
  }
  // Every lock of the run is gone: another user takes the files whole.
  void ExpectLocksReleased() const {
    // Checked by taking the locks: a lock left on the master or the personnel file would make the
    // whole-file lock fail. The two streams end with the method, so the check keeps no lock for
    // the next run.
    auto m = pel::master::TKmenStream::CreateWithSecondFile(files.master);
    EXPECT_TRUE(m->LockWholeFile());
    auto p = pel::master::TPersStream::CreateShared(files.personnel);
    EXPECT_TRUE(p->LockWholeFile());
  }

  // Another user's try at an other period's label lock.
  [[nodiscard]] static bool LabelFree(const std::string& path) {
    // Answers by really reading the label with a lock. The stream is local, so a lock won here
    // goes when the method returns and a later probe is not disturbed.
    auto s = pel::master::TKmenStream::CreateWithSecondFile(path);
    return s->ReadFileLabel('K', true) == base::TReadLockResult::Read;
  }
  [[nodiscard]] static std::uint32_t LastIdOf(const std::string& path) {
    auto s = pel::master::TKmenStream::CreateForRead(path);
    (void)s->ReadFileLabel('K', false);
    return s->Label()->ExtraValue();
  }

  // Declared first and therefore destroyed last: the list below, which has a stream on a file in
  // the company's directory, goes before it.
  EditorCompany company;
  // Paths of the period's files. Several tests remove or measure these files directly to set up or
  // check a state.
  TNewEmployeeFiles files;
  // Master files of other periods that share the ID counter, each with the short name used in
  // messages. Empty means that this period's label alone decides the next ID.
  std::vector<TOtherPeriodMaster> other_masters;
  // The order in which the run took and gave back its exclusive right and the recipient table.
  // Install does not clear it, so a test that compares it clears it first.
  std::vector<std::string> events;
  bool recipients_free = true;
  // Called while the form is open, the one moment at which a test can see which locks are held
  // during the entry.
  std::function<void()> during_form;
  // What the form hands back instead of `count` new employees.
  std::function<TNewEmployeeEntry()> form_entry;
  // Not owned. A test points it at a table of its own and sets it back to null before that table
  // ends.
  payrolldata::TExtObjectListBankPrij* recipient_table = nullptr;
  struct Copied {
    TCopyFlags flags;
    std::int32_t from, to;
  };
  std::function<TCopyFlags(const pel::master::Type_Kmen_obj&, const pel::master::Type_Kmen_obj&, std::uint8_t)>
      choose_copies;
  // One element per call of copy_files, so its size also tells whether the copying was started at
  // all.
  std::vector<Copied> copied;
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  std::vector<std::int32_t> keys{0};
  bool clerk_in_ipe = false;
  // The company facts needed to reset an archived record. Without a value, a person from the
  // archive cannot be entered.
  std::optional<TRenewalCompany> renewal;
  // Asked with the name of a write, such as "label" or "MZ_DOVOL"; an answer of true makes that
  // write fail. Unset, no failure is simulated.
  std::function<bool(std::string_view)> write_fails;
  int form_calls = 0;
  // ID of the earlier employment that a concurrent or repeated one starts from; 0 when the entry
  // has none.
  std::int32_t source_id = 0;
};

TEST_F(AddEmployee, TheFirstEmployeeOfAnEmptyCompanyGetsId101AndEmptyRecordsAtHisPositions) {
  base::SetNetworkLockingOn(true);
  Install({}, 0);
  ASSERT_TRUE(Run(1, 7)) << company.host().texts();
  // The counter starts from 0 in a company without employees, and the first ID handed out is 101,
  // not 1.
  EXPECT_EQ(LastId(), 101u);
  const auto img = company.ReadBack(1);
  EXPECT_EQ(img.m().i32(kmen::ID_ZAM), 101);
  // Position 0 belongs to the label, so the first employee has position 1 in the master file and,
  // independently of that, record 1 in the personnel file.
  EXPECT_EQ(img.m().u16(kmen::FPOS), 1);
  EXPECT_EQ(img.m().i32(kmen::PPOS), 1);
  // He starts on the entry sheet with the company's defaults.
  EXPECT_EQ(img.m().u8(kmen::PRACSTAV), 30);
  EXPECT_EQ(img.m().i32(kmen::STREDZUCT), 1);
  EXPECT_EQ(img.m().i32(kmen::MISTOVYPLATY), 1);
  EXPECT_EQ(img.m().u8(kmen::ZADAL), 7);
  EXPECT_EQ(img.m().i16(kmen::ZAKONUVAZEK), 4000);
  EXPECT_EQ(img.m().text(kmen::RODNEJMENO), "Nový");
  EXPECT_EQ(img.m().text(kmen::STOBCANSTVI), "CZ");
  EXPECT_EQ(img.m().u8(kmen::ROH), 1);
  EXPECT_EQ(keys[0], 7);
  ASSERT_NE(list->FindById(101), nullptr);

  // The monthly file has a header of its own length, so its size is header plus one record. In the
  // files measured below the head is as long as a record, which gives two record lengths for one
  // employee.
  EXPECT_EQ(fs::file_size(files.monthly_items),
            static_cast<std::uintmax_t>(payrolldata::kMonthlyHeaderLength + payrolldata::kMonthlyRecordLength));
  EXPECT_EQ(fs::file_size(files.holiday), 2u * payrolldata::kCerpDovFileRecordLength);
  EXPECT_EQ(StoredI32<payrolldata::dovol::kSize>(files.holiday, 1, payrolldata::dovol::ID_ZAM), 101);
  EXPECT_EQ(fs::file_size(files.wage_list), 2u * payrolldata::kWageListDRecordLength);
  EXPECT_EQ(StoredI32<payrolldata::mzlmp::kSize>(files.wage_list, 1, payrolldata::mzlmp::ID_ZAM), 101);
  // Install does not create the user-data file; the run made it, with a head of 10044 bytes and
  // one record of the same length.
  EXPECT_EQ(fs::file_size(files.user_data), 2u * 10044u);
  EXPECT_EQ(StoredI32<records::wpuzd::kSize>(files.user_data, 1, records::wpuzd::ID_ZAM), 101);
  // Read under ID 101 at position 1, and the ID inside the record is compared as well, because the
  // read result alone only says that something was read.
  pel::master::TPersMemRecord person;
  auto pers = pel::master::TPersStream::CreateForRead(files.personnel);
  ASSERT_NE(pers->ReadRecord(person, 1, 101, false, "", 0), pel::master::TPersReadResult::NotRead);
  EXPECT_EQ(person.i32(pel::master::persmem::ID_ZAMESTNANCE), 101);

  // Exactly one log record is expected: creating one employee must leave one entry, with action
  // code 6.
  records::TExtObjectListGdprLog gdpr;
  ASSERT_EQ(gdpr.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(gdpr.Count(), 1);
  EXPECT_EQ(gdpr.RecordAt(0)->EmployeeId(), 101);
  EXPECT_EQ(gdpr.RecordAt(0)->ActionCode(), 6);
  ExpectLocksReleased();
}

// A fresh company has no personnel file: the first employee makes it,
// with its label and his record, instead of failing on the missing file.
TEST_F(AddEmployee, TheFirstEmployeeMakesTheMissingPersonnelFile) {
  Install({}, 0);
  // Removed after Install, so the master file, its list and the lock file beside the personnel
  // file are still as in a working company.
  fs::remove(files.personnel);
  ASSERT_TRUE(Run(1, 7)) << company.host().texts();
  EXPECT_EQ(company.host().texts().find("Kritická chyba"), std::string::npos) << company.host().texts();
  // No file with the added ending ".new" may be left beside the finished personnel file.
  EXPECT_FALSE(fs::exists(files.personnel + ".new"));
  pel::master::TPersMemRecord person;
  auto pers = pel::master::TPersStream::CreateForRead(files.personnel);
  ASSERT_NE(pers->ReadRecord(person, 1, 101, false, "", 0), pel::master::TPersReadResult::NotRead);
  EXPECT_EQ(person.i32(pel::master::persmem::ID_ZAMESTNANCE), 101);
  EXPECT_EQ(company.ReadBack(1).m().i32(kmen::PPOS), 1);
}

// Checks the three comparisons made between the label and the list before anything is entered.
// Each case is built so that one particular comparison fails, and the form must not be opened.
TEST_F(AddEmployee, ALabelOrListThatDisagreesStopsBeforeTheFormAndCreatesNothing) {
  struct Case {
    const char* name;
    std::vector<Person> people;
    std::uint32_t last_id;
    std::string message;
  };
  // IDs start at 101, so LastID 102 allows 102 - 100 = 2 employees and the three of the second
  // case are too many. The third case has LastID 105, which allows five; its two employees pass
  // the count and are stopped by the shared ID 101.
  const Case cases[] = {
      {"employees but no LastID", {{.id = 101, .number = 1, .ppos = 1}}, 0,
       "Kritická chyba: Zaměstnanci jsou zavedeni a ve jmenovce o tom není záznam\r"
       "Informujte nás ihned, jak to bude možné.\r[ LastID = 0 ; Počet zaměstnanců = 1 ]"},
      {"more employees than IDs",
       {{.id = 101, .number = 1, .ppos = 1}, {.id = 102, .number = 2, .ppos = 2}, {.id = 90, .number = 3, .ppos = 3}},
       102,
       "Kritická chyba: Počet zaměstnanců nesouhlasí se záznamy ve jmenovce\r"
       "Informujte nás ihned, jak to bude možné.\r[ LastID = 102 ; Počet zaměstnanců = 3 ]"},
      {"two employees with one ID", {{.id = 101, .number = 1, .ppos = 1}, {.id = 101, .number = 2, .ppos = 2}}, 105,
       "Kritická chyba: Dva zaměstnanci mají nastaveno totožné ID\r1 Jan\r2 Jan\r"
       "Opište si Osobní čísla (jména zaměstnanců)\r!! Informujte nás ihned, jak to bude možné !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.people, c.last_id);
    // Cleared after Install, so the comparison below sees this case's messages and no others.
    company.host().clear();
    EXPECT_FALSE(Run(1, 50));
    EXPECT_EQ(form_calls, 0);
    EXPECT_EQ(MasterRecords(), static_cast<std::int32_t>(c.people.size()));
    // The whole list is compared: the first failed check must end the run without a second
    // message.
    EXPECT_EQ(company.Messages(), std::vector<std::string>{c.message});
    ExpectLocksReleased();
  }
}

TEST_F(AddEmployee, AUsedNextIdAndASharedPersonnelRecordAreRepairedBeforeTheEntry) {
  // LastID 103 for three employees passes; one of them already holds 104.
  Install({{.id = 101, .number = 1, .ppos = 1}, {.id = 104, .number = 2, .ppos = 2}, {.id = 102, .number = 3, .ppos = 2}},
          103);
  // Three employees fit LastID 103, since 103 - 100 = 3. The next ID would be 104, which is in
  // use, so the counter steps over it and the two new employees get 105 and 106.
  ASSERT_TRUE(Run(2, 10));
  EXPECT_EQ(LastId(), 106u);
  EXPECT_EQ(company.ReadBack(4).m().i32(kmen::ID_ZAM), 105);
  EXPECT_EQ(company.ReadBack(5).m().i32(kmen::ID_ZAM), 106);
  EXPECT_EQ(keys[0], 11);
  // Of the two sharing record 2, the higher ID moved to a new empty record.
  EXPECT_EQ(company.ReadBack(2).m().i32(kmen::PPOS), 3);
  EXPECT_EQ(company.ReadBack(3).m().i32(kmen::PPOS), 2);
  auto pers = pel::master::TPersStream::CreateForRead(files.personnel);
  pel::master::TPersMemRecord r;
  // Install wrote record 2 first for 104 and then for 102, so what lies there belongs to 102.
  // Moving 104 to record 3 therefore takes no data away from either.
  ASSERT_NE(pers->ReadRecord(r, 2, 102, false, "", 0), pel::master::TPersReadResult::NotRead);
  EXPECT_EQ(r.i32(pel::master::persmem::ID_ZAMESTNANCE), 102);
  ASSERT_NE(pers->ReadRecord(r, 3, 104, false, "", 0), pel::master::TPersReadResult::NotRead);
  EXPECT_EQ(r.i32(pel::master::persmem::ID_ZAMESTNANCE), 104);
  // The new employees follow the highest personnel position in use.
  EXPECT_EQ(company.ReadBack(4).m().i32(kmen::PPOS), 4);
  EXPECT_EQ(company.ReadBack(5).m().i32(kmen::PPOS), 5);
  EXPECT_TRUE(company.host().saw("ID nastavené pro následujícího nového zaměstnance je totožné"));
  EXPECT_TRUE(company.host().saw("byl změněn na nový prázdný záznam"));
}

// Uses a real limit on file size instead of write_fails, so the failure comes from the system's
// own write. The first employee must stay complete and the second must leave no record behind.
TEST_F(AddEmployee, AFailedWriteCutsTheEmployeesRecordsBackAndKeepsTheOnesBefore) {
  Install({}, 0);
  // Room for the first employee's records, not for the second's wage list.
  const auto before = [&](const std::string& p) { return fs::file_size(p); };
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the file-size limit raises SIGXFSZ, whose default action ends the process. With the
  // signal ignored, the write fails with an error that the run can handle.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // The wage list has its label and the first employee's record within two record lengths. The
  // second employee's record would end at three, past the 100 spare bytes. Only the soft limit is
  // lowered, so it can be raised again afterwards.
  small.rlim_cur = 2 * payrolldata::kWageListDRecordLength + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  company.host().clear();
  const bool ok = Run(2, 20);
  // Restored before the results are checked, so neither the checks nor later tests write under the
  // limit.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(ok);
  EXPECT_TRUE(company.host().saw("Buď nelze pracovat se souborem měsíčních položek nebo mzdového listu"));
  EXPECT_EQ(MasterRecords(), 1);
  EXPECT_EQ(before(files.monthly_items),
            static_cast<std::uintmax_t>(payrolldata::kMonthlyHeaderLength + payrolldata::kMonthlyRecordLength));
  EXPECT_EQ(before(files.holiday), 2u * payrolldata::kCerpDovFileRecordLength);
  EXPECT_EQ(before(files.user_data), 2u * 10044u);
  EXPECT_EQ(before(files.wage_list), 2u * payrolldata::kWageListDRecordLength);
  // The IDs handed out are not handed out again.
  EXPECT_EQ(LastId(), 102u);
  // Personal number 20 is the first employee's: a failed employee does not replace the key to be
  // selected.
  EXPECT_EQ(keys[0], 20);
  ExpectLocksReleased();
}

// Two imported employees, each paying to a recipient of his own; a write of
// either one's records fails at each of its stages in turn. The period's
// files must then be exactly as a run entering only the employees before
// him leaves them, and the recipient table must hold those employees'
// recipients and no other.
TEST_F(AddEmployee, AFailureAtEachWriteLeavesTheFilesAsTheEmployeesBeforeItAndAddsTheirRecipients) {
  using pel::master::Member;
  namespace sr = pel::master::sr_row;
  constexpr std::int32_t kFirstCode = 40;
  // Builds employees 30, 31 and so on. Row 0 of each one's deductions names recipient code 40 + i,
  // and a recipient with that code goes along in the entry, so each employee brings exactly one
  // recipient that can be traced to him.
  const auto entry_of = [](int count) {
    TNewEmployeeEntry e;
    e.kind = kEntryImport;
    for (int i = 0; i < count; ++i) {
      pel::master::KmenImage image = testing::ImageOf({.number = 30 + i, .surname = "Dovezený"});
      image.m().set_u8(Member(kmen::SR, 0, sr::PORADI), 99);
      image.m().set_u8(Member(kmen::SR, 0, sr::DRUH), 22);
      image.m().set_i32(Member(kmen::SR, 0, sr::PENUSTAV), kFirstCode + i);
      e.records.push_back(image);
      payrolldata::Type_BankPrij_obj recipient(nullptr);
      recipient.SetRecipientCode(kFirstCode + i);
      recipient.SetAccount(std::to_string(1000 + i));
      recipient.SetBankCode(100);
      e.recipients.push_back(recipient.RecordBuffer());
    }
    return e;
  };
  const std::string tables = company.dir() + "banky/";
  fs::create_directories(tables);
  // A file that cannot be opened gives an empty string, the same as an empty file. The skip is
  // held to the length read, since substr throws when it starts beyond the end.
  const auto read_all = [](const std::string& path, std::size_t skip) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(std::min(skip, bytes.size()));
  };
  // The master file without its label: the label keeps every ID handed out.
  const auto snapshot = [&] {
    std::map<std::string, std::string> files_now;
    files_now["master"] = read_all(files.master, kmen::kSize);
    files_now["master2"] = read_all(company.dir() + "MZ_KMEN2.DTA", 0);
    for (const std::string* f : {&files.personnel, &files.wage_list, &files.monthly_items, &files.holiday,
                                 &files.user_data})
      files_now[*f] = read_all(*f, 0);
    return files_now;
  };
  // Runs the entry of `count` employees over a fresh company; the write
  // `stage` of the employee `failing` fails (-1: none).
  struct Outcome {
    bool ok = false;
    std::map<std::string, std::string> files;
    std::uint32_t last_id = 0;
    int listed = 0;
    std::vector<std::int32_t> codes_in_memory, codes_saved;
  };
  // One complete run from a fresh start. The count gives the employees in the entry; failing is
  // the index, from 0, of the employee whose write is to fail at the given stage.
  const auto run = [&](int count, int failing, std::string_view stage) {
    Install({}, 0);
    // Install() leaves the user data of an earlier run in place.
    fs::remove(files.user_data);
    // Removed so that the recipient table starts empty; a recipient saved by an earlier run would
    // otherwise be taken for one added by this run.
    fs::remove(tables + "PRIJNOVA.TAB");
    payrolldata::TExtObjectListBankPrik payers;
    payers.SetFileName(tables + "PRIKAZCI.TAB");
    EXPECT_EQ(payers.Load({}), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrij table(&payers, false);
    table.SetFileName(tables + "PRIJNOVA.TAB");
    EXPECT_EQ(table.Load({}), core::LoadResult::Loaded);
    // The test itself holds the table for writing during the run, because the arguments below
    // carry no callbacks for taking it.
    EXPECT_TRUE(table.BeginEdit());
    recipient_table = &table;
    form_entry = [&] { return entry_of(count); };
    int employee = -1;
    Outcome out;
    company.host().clear();
    {
      // Built here rather than by Run: the callbacks for the exclusive right, the recipients and
      // the copying stay unset, and the run has to do without them.
      TAddNewEmployeeArgs a;
      a.masters = list.get();
      a.files = files;
      a.gdpr_log_kept = true;
      a.legal_weekly_hours = 4000;
      a.selected_row_keys = &keys;
      a.recipients = &table;
      a.run_form = [&](std::int32_t) { return form_entry(); };
      // The label is the first write asked about for an employee, so it serves as the counter:
      // employee goes from -1 to 0 at the first label and to 1 at the second. With failing -1 and
      // an empty stage no write matches.
      a.write_fails = [&](std::string_view what) {
        if (what == "label") ++employee;
        return employee == failing && what == stage;
      };
      out.ok = AddNewEmployee(a);
    }
    recipient_table = nullptr;
    form_entry = nullptr;
    (void)table.EndEdit();
    out.files = snapshot();
    out.last_id = LastId();
    // The list in memory must follow the files: an employee whose write failed may not stay in it.
    out.listed = list->Count();
    for (int c = kFirstCode; c < kFirstCode + count; ++c) {
      if (table.FindByRecipientCode(c) != nullptr) out.codes_in_memory.push_back(c);
    }
    // A second list reads the table from disk, which separates what was saved from what is merely
    // held in memory.
    payrolldata::TExtObjectListBankPrij reread(&payers, false);
    reread.SetFileName(tables + "PRIJNOVA.TAB");
    EXPECT_EQ(reread.Load({}), core::LoadResult::Loaded);
    for (int c = kFirstCode; c < kFirstCode + count; ++c) {
      if (reread.FindByRecipientCode(c) != nullptr) out.codes_saved.push_back(c);
    }
    ExpectLocksReleased();
    return out;
  };

  std::vector<Outcome> reference;
  // reference[n] is the state after n employees without a failure. When employee 1 fails, one
  // employee came before him, so the result is compared with reference[1].
  for (int written = 0; written <= 2; ++written) reference.push_back(run(written, -1, ""));
  ASSERT_TRUE(reference[2].ok);
  ASSERT_EQ(reference[2].codes_saved, (std::vector<std::int32_t>{kFirstCode, kFirstCode + 1}));
  for (const int failing : {0, 1}) {
    // These are the write names in use, tried for both employees, which makes 14 runs. The later
    // the stage, the more records have already been written and must be taken back.
    for (const std::string_view stage : {"label", "MZ_MESP", "MZ_DOVOL", "WP_UZD", "MZ_MZLMP", "WP_KMEN", "MZ_KMEN"}) {
      SCOPED_TRACE("employee " + std::to_string(failing) + " at " + std::string(stage));
      const Outcome got = run(2, failing, stage);
      const Outcome& before = reference[static_cast<std::size_t>(failing)];
      EXPECT_FALSE(got.ok);
      EXPECT_TRUE(company.host().saw("Buď nelze pracovat se souborem měsíčních položek nebo mzdového listu"));
      // Compared inside EXPECT_TRUE with the sizes as the message, since a failed EXPECT_EQ would
      // print the raw bytes of whole files.
      for (const auto& [name, bytes] : before.files) {
        EXPECT_TRUE(got.files.at(name) == bytes) << name << ": " << got.files.at(name).size() << " bytes, "
                                                  << bytes.size() << " expected";
      }
      // The ID of the failed employee is not handed out again.
      EXPECT_EQ(got.last_id, stage == "label" ? before.last_id : static_cast<std::uint32_t>(101 + failing));
      EXPECT_EQ(got.listed, failing);
      const std::vector<std::int32_t> written(before.codes_saved);
      EXPECT_EQ(written.size(), static_cast<std::size_t>(failing));
      EXPECT_EQ(got.codes_in_memory, written);
      EXPECT_EQ(got.codes_saved, written);
    }
  }
}

// The entry's kind is known only when the form comes back, so the refusal follows the form. It
// ends the run with a message and no new record.
TEST_F(AddEmployee, APersonnelClerkInIpeMayEnterOnlyANewEmployee) {
  Install({}, 0, false);
  clerk_in_ipe = true;
  company.host().clear();
  // Refusing the combination is not an error of the run: it returns true although nobody was
  // created.
  EXPECT_TRUE(Run(1, 5, kEntryConcurrent));
  EXPECT_EQ(MasterRecords(), 0);
  EXPECT_EQ(company.Messages(), std::vector<std::string>{
                                    "Info: Přihlášena je personální účetní, data jsou ve stavu IPE a\r"
                                    "je vybrána akce Opakovaný PP nebo Souběh\rTuto kombinaci nelze spustit"});
  // Without the period's wage list, a new employee is still complete.
  EXPECT_TRUE(Run(1, 5, kEntryNew));
  EXPECT_EQ(MasterRecords(), 1);
  EXPECT_FALSE(fs::exists(files.wage_list));
  ExpectLocksReleased();
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

// The log entry is a precondition of the creation. When its place cannot be had, the run must stop
// before the first record is written to any of the period's files.
TEST_F(AddEmployee, WithoutItsGdprLogPositionsNobodyIsCreated) {
  Install({}, 0);
  // Something that is no log file stands where the log belongs.
  const std::string log = company.company().params().GetGdprLogFilePath(2026);
  // A directory is created under the log's own name, so opening that path as a file for writing
  // must fail.
  fs::create_directories(log);
  company.host().clear();
  // Returns true with nobody created, so the result alone does not tell whether employees were
  // added; the counts below do.
  EXPECT_TRUE(Run(2, 30));
  EXPECT_EQ(MasterRecords(), 0);
  // The label started at 0. The counter has been brought to 100, the value before the first ID,
  // but no ID has been taken from it.
  EXPECT_EQ(LastId(), 100u);
  EXPECT_EQ(fs::file_size(files.monthly_items), static_cast<std::uintmax_t>(payrolldata::kMonthlyHeaderLength));
  EXPECT_TRUE(company.host().saw("Nelze přidat Gdpr záznam - zavedení do systému"));
  ExpectLocksReleased();
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(AddEmployee, AConcurrentEmploymentTakesThePersonFromHisMainEmploymentAndPointsAtIt) {
  base::SetNetworkLockingOn(true);
  Install({{.id = 101, .number = 1, .surname = "Adam", .status = 1, .ppos = 1}}, 101);
  {
    // The values are set through the list and nothing here writes them to the file, so the new
    // record can have them only from the list's copy of the main employment.
    auto m = list->FindById(101)->m();
    m.set_text(kmen::RODNECIS1, "850101");
    m.set_text(kmen::RODNECIS2, "1234");
    m.set_text(kmen::ADRESAOBEC, "Brno");
    m.set_text(kmen::TITUL, "Ing.");
    m.set_date(kmen::NAROZEN, core::TYPDATUM{1, 1, 1985});
    // Decides the fate of the insurance number and the deduction rule: with 1 both are taken from
    // the main employment, as checked below; with 0 the form's values stay, as the
    // FillNewMasterRecord test for a Czech shows.
    m.set_u8(kmen::CIZINEC, 1);
    m.set_text(kmen::CISPROZP1, "998877");
    m.set_u8(kmen::SRAZITZDRAVPOJ, 3);
    m.set_u8(kmen::UCHAZECUP, 2);
  }
  source_id = 101;
  ASSERT_TRUE(Run(1, 5, kEntryConcurrent)) << company.host().texts();
  const auto img = company.ReadBack(2);
  EXPECT_EQ(img.m().i32(kmen::ID_ZAM), 102);
  EXPECT_EQ(img.m().i32(kmen::OSCIS), 5);
  EXPECT_EQ(img.m().u8(kmen::PRACSTAV), 30);
  EXPECT_EQ(img.m().u8(kmen::SOUBEH), 1);
  // The link points from the new employment to the main one by ID, 101, and not by personal
  // number.
  EXPECT_EQ(img.m().i32(kmen::SOUBEHOSCIS_ID), 101);
  EXPECT_EQ(img.m().text(kmen::RODNECIS1), "850101");
  EXPECT_EQ(img.m().text(kmen::RODNECIS2), "1234");
  EXPECT_EQ(img.m().text(kmen::ADRESAOBEC), "Brno");
  EXPECT_EQ(img.m().text(kmen::TITUL), "Ing.");
  EXPECT_EQ(img.m().date(kmen::NAROZEN), (core::TYPDATUM{1, 1, 1985}));
  EXPECT_EQ(img.m().text(kmen::CISPROZP1), "998877");
  EXPECT_EQ(img.m().u8(kmen::SRAZITZDRAVPOJ), 3);
  EXPECT_EQ(img.m().u8(kmen::UCHAZECUP), 2);
  EXPECT_EQ(img.m().i16(kmen::ZAKONUVAZEK), 4000);
  // The form's own surname stays; the main employment is not changed.
  EXPECT_EQ(img.m().text(kmen::PRIJMENI), "Nový");
  EXPECT_EQ(company.ReadBack(1).m().u8(kmen::SOUBEH), 0);
  ExpectLocksReleased();
}

// An import whose row pays to an account: the employee's deduction row
// names a recipient that the run adds to the recipient table, which it saves
// while it holds it; a table that cannot be saved loses no employee.
TEST_F(AddEmployee, AnImportedAccountBecomesARecipientOfTheSavedTable) {
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved" : "not saved");
    Install({}, 0);
    // Each case has a directory of its own, so the table saved by the first is not loaded by the
    // second.
    const std::string tables = company.dir() + (saved ? "banky1/" : "banky2/");
    fs::create_directories(tables);
    payrolldata::TExtObjectListBankPrik payers;
    payers.SetFileName(tables + "PRIKAZCI.TAB");
    ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
    ASSERT_TRUE(payers.BeginEdit());
    auto payer = std::make_unique<payrolldata::Type_BankPrik_obj>();
    payer->SetPayerCode(1);
    payer->SetAccount("19");
    payer->SetBankCode(800);
    payers.Add(std::move(payer));
    ASSERT_TRUE(payers.SaveAll());
    (void)payers.EndEdit();
    // The recipient table is given the payers, through which a recipient's payer code 1 leads to
    // the payer object checked at the end.
    payrolldata::TExtObjectListBankPrij table(&payers, false);
    table.SetFileName(tables + "PRIJNOVA.TAB");
    ASSERT_EQ(table.Load({}), core::LoadResult::Loaded);
    ASSERT_TRUE(table.BeginEdit());
    auto existing = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
    existing->SetRecipientCode(5);
    existing->SetAccount("555");
    existing->SetBankCode(100);
    table.Add(std::move(existing));
    ASSERT_TRUE(table.SaveAll());
    if (!saved) (void)table.EndEdit();  // nobody holds it for writing
    // Taken after the existing recipient was saved; a table that could not be saved must keep
    // exactly this size.
    const auto table_before = fs::file_size(tables + "PRIJNOVA.TAB");

    // A row of the default variant whose code 5 is taken: its personal
    // number becomes the recipient's code.
    TImportContext ctx;
    ctx.settings = DefaultImportSettings(0, company.dir(), company.dir());
    ctx.first_payer_code = 1;
    // The import asks here whether a code is free. Code 5 is in the table, so the row's own code
    // is refused and reported in the protocol.
    ctx.recipient_code_used = [&](std::int32_t code) { return table.FindByRecipientCode(code) != nullptr; };
    const std::map<std::string, std::string> cells = {
        {"UTVAR", "1"},         {"OSOBNI_CIS", "30"},     {"JMENO", "Jana"},   {"PRIJMENI", "Nováková"},
        {"UCETKOD", "5"},       {"UCETPREDC", "19"},      {"UCETCISLO", "123457"}, {"UCETSMKOD", "2010"},
        {"UCETVARS", "30"},     {"UCETKONS", "558"},      {"UCETSPECS", "77"}};
    // Builds one row in the order of the import's columns, using those required by variant 0. A
    // column without a value still gets its separator, since the position decides which field a
    // cell belongs to.
    std::string line;
    bool first_cell = true;
    for (int c = 0; c < kImportColumnCount; ++c) {
      if (!IsImportColumnRequired(c, 0)) continue;
      const auto it = cells.find(ImportColumns()[static_cast<std::size_t>(c)].name);
      line += (first_cell ? "" : ";") + (it == cells.end() ? std::string() : it->second);
      first_cell = false;
    }
    fs::create_directories(ctx.settings.Folder);
    // The import reads its text in the PC Latin 2 code page, so the UTF-8 line, with its accented
    // name, is converted before it is written.
    std::ofstream(ctx.settings.Folder + "MZ_ZAVL1.TXT", std::ios::binary)
        << pel::core::FromUtf8(pel::core::CodeTable::PcLatin2, line) << "\r\n";
    TNewEmployeeImport import(ctx);
    ASSERT_TRUE(import.RunImport("MZ_ZAVL1.TXT")) << import.LastProtocol();
    EXPECT_NE(import.LastProtocol().find("UCETKOD\rKód příjemce - již je použito [5]"), std::string::npos)
        << import.LastProtocol();
    form_entry = [&] {
      TNewEmployeeEntry entry;
      import.HandOverTo(entry);
      return entry;
    };
    recipient_table = &table;
    // The entry comes from form_entry, so the count of 1 is not used. Run must return true in both
    // cases: a table that cannot be saved does not turn the creation into a failure.
    ASSERT_TRUE(Run(1));
    recipient_table = nullptr;
    (void)table.EndEdit();

    EXPECT_EQ(MasterRecords(), 1);
    const auto img = company.ReadBack(1);
    EXPECT_EQ(img.m().i32(kmen::OSCIS), 30);
    // An imported employee is paid at his unit and keeps the file's working
    // time rather than the company's.
    EXPECT_EQ(img.m().u8(kmen::PRACSTAV), 30);
    EXPECT_EQ(img.m().i32(kmen::MISTOVYPLATY), 1);
    EXPECT_EQ(img.m().u8(kmen::ROH), 1);
    EXPECT_EQ(img.m().i16(kmen::ZAKONUVAZEK), 0);
    using pel::master::Member;
    namespace sr = pel::master::sr_row;
    EXPECT_EQ(img.m().u8(Member(kmen::SR, 0, sr::DRUH)), 22);
    EXPECT_EQ(img.m().u8(Member(kmen::SR, 0, sr::PORADI)), 99);
    EXPECT_EQ(img.m().u8(Member(kmen::SR, 0, sr::ZAPIS)), 3);
    // The deduction row carries code 30, the employee's personal number, in place of the refused
    // 5, and must agree with the code of the recipient added to the table.
    EXPECT_EQ(img.m().i32(Member(kmen::SR, 0, sr::PENUSTAV)), 30);
    EXPECT_EQ(img.m().text(Member(kmen::SR, 0, sr::CISDOKL)), "77");

    payrolldata::TExtObjectListBankPrij reread(&payers, false);
    reread.SetFileName(tables + "PRIJNOVA.TAB");
    ASSERT_EQ(reread.Load({}), core::LoadResult::Loaded);
    // After a failed save the recipient must be gone from memory as well as absent from the file,
    // so that the two still agree. The employee checked above stays.
    if (!saved) {
      EXPECT_TRUE(company.host().saw("Tabulku příjemců se nepodařilo uložit"));
      EXPECT_EQ(fs::file_size(tables + "PRIJNOVA.TAB"), table_before);
      EXPECT_EQ(reread.FindByRecipientCode(30), nullptr);
      EXPECT_EQ(table.FindByRecipientCode(30), nullptr);
      continue;
    }
    EXPECT_FALSE(company.host().saw("Tabulku příjemců se nepodařilo uložit"));
    ASSERT_NE(reread.FindByRecipientCode(5), nullptr);
    const payrolldata::Type_BankPrij_obj* added = reread.FindByRecipientCode(30);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Account(), "123457");
    EXPECT_EQ(added->Prefix(), "19");
    EXPECT_EQ(added->BankCode(), 2010);
    EXPECT_EQ(added->ConstantSymbol(), 558);
    // The note is put together from the row's surname and first name, in that order.
    EXPECT_EQ(added->Note(), "Nováková Jana");
    ASSERT_NE(added->Payer(), nullptr);
    EXPECT_EQ(added->Payer()->PayerCode(), 1);
  }
}

// Works on images alone. The main employment and the form carry different values in the same
// fields, so each check shows which side won.
TEST(FillNewMasterRecord, AConcurrentEmploymentOfACzechKeepsTheFormsInsuranceNumberAndItsOwnDeductionRule) {
  pel::master::KmenImage main;
  main.m().set_i32(kmen::ID_ZAM, 140);
  main.m().set_u8(kmen::CIZINEC, 0);
  main.m().set_text(kmen::CISPROZP1, "111111");
  main.m().set_u8(kmen::SRAZITZDRAVPOJ, 2);
  main.m().set_text(kmen::STOBCANSTVI, "SK");
  pel::master::KmenImage record;
  record.m().set_i32(kmen::UTVAR, 4);
  record.m().set_text(kmen::CISPROZP1, "222222");
  record.m().set_u8(kmen::SRAZITZDRAVPOJ, 1);
  FillNewMasterRecord(kEntryConcurrent, record, 4000, &main);
  EXPECT_EQ(record.m().text(kmen::CISPROZP1), "222222");
  EXPECT_EQ(record.m().u8(kmen::SRAZITZDRAVPOJ), 1);
  EXPECT_EQ(record.m().text(kmen::STOBCANSTVI), "SK");
  EXPECT_EQ(record.m().i32(kmen::SOUBEHOSCIS_ID), 140);
  // STREDZUCT is empty on the form and is filled from the form's unit, 4.
  EXPECT_EQ(record.m().i32(kmen::STREDZUCT), 4);
  // Without the main employment only the common part is done.
  pel::master::KmenImage alone;
  // With a null main employment the kind alone does not make a concurrent one: the status is set,
  // but SOUBEH and the link stay empty.
  FillNewMasterRecord(kEntryConcurrent, alone, 4000, nullptr);
  EXPECT_EQ(alone.m().u8(kmen::PRACSTAV), 30);
  EXPECT_EQ(alone.m().u8(kmen::SOUBEH), 0);
}

// Three origins meet in one record: number, unit and entry date from the form, the title from the
// archive, and cleared or moved values from the reset. The two images differ in number, unit and
// entry, so a mix-up would show.
TEST(FillNewMasterRecord, APersonFromTheArchiveIsHisArchivedRecordResetWithTheFormsNumberUnitAndEntry) {
  pel::master::KmenImage archived = testing::ImageOf(
      {.id = 77, .number = 12, .surname = "Archivní", .status = 50, .unit = 4, .entry = {1, 2, 2015}, .cancelled = 1});
  archived.companion = std::make_unique<pel::master::Kmen2Record>();
  archived.m().set_i32(kmen::MZDZAKLAD, 31000);
  archived.m().set_date(kmen::SKUTVYSTUP, {30, 9, 2019});
  archived.m().set_u8(kmen::PRACPOMER, 1);
  archived.m().set_text(kmen::TITUL, "Ing.");
  pel::master::KmenImage record =
      testing::ImageOf({.number = 40, .surname = "Archivní", .unit = 9, .entry = {1, 6, 2026}});
  TRenewalCompany company;
  company.weekly_hours = 4000;
  company.month = 6;
  FillNewMasterRecord(kEntryFromArchive, record, 4000, &archived, &company);
  const auto m = record.m();
  EXPECT_EQ(m.i32(kmen::OSCIS), 40);
  EXPECT_EQ(m.i32(kmen::UTVAR), 9);
  EXPECT_EQ(m.i32(kmen::STREDZUCT), 9);
  EXPECT_EQ(m.u8(kmen::PRACSTAV), 30);
  EXPECT_EQ(m.date(kmen::NASTUP).MES, 6);
  EXPECT_EQ(m.date(kmen::NASTUP).ROK, 2026);
  // The rest is the archived person's, reset for the new employment.
  EXPECT_EQ(m.text(kmen::TITUL), "Ing.");
  EXPECT_EQ(m.u8(kmen::EINDIKACEZRUSENEVETY), 0);
  EXPECT_EQ(m.i32(kmen::MZDZAKLAD), 0);
  // The ended employment moves into the fields for the previous one: PRACPOMER 1 becomes
  // PREDCHCIN, and the leaving date of 30 September 2019 becomes SKUTPREDVYST.
  EXPECT_EQ(m.u8(kmen::PREDCHCIN), 1);
  EXPECT_EQ(m.date(kmen::SKUTPREDVYST).ROK, 2019);
  // The form's record came in without a companion, so the one found here was added when the
  // archived record was taken over.
  EXPECT_TRUE(record.companion != nullptr);
}

TEST(FillNewMasterRecord, ARepeatedEmploymentContinuesTheEndedOneWithItsYearChildrenAndDeductions) {
  using pel::master::Member;
  namespace sr = pel::master::sr_row;
  namespace sleva = pel::master::sleva_row;
  EditorCompany company;  // processing 05/2026
  struct Case {
    const char* name;
    core::TYPDATUM ended;
    std::uint8_t concurrent;
    bool bases_continue;
    std::vector<int> children;  // rows copied
  };
  // The bases continue when no month lies between. After 30 April the next day is 1 May, in the
  // month processed, so 3000000 is kept; after 31 March it is 1 April, and the base starts again
  // from 0. An employment that ended as a concurrent one hands over no children.
  const Case cases[] = {
      {"ended on the last day of April", {30, 4, 2026}, 0, true, {2, 3}},
      {"ended in March", {31, 3, 2026}, 0, false, {2, 3}},
      {"ended as a concurrent employment", {30, 4, 2026}, 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pel::master::KmenImage ended = testing::ImageOf({.id = 120, .number = 20, .surname = "Dlouhá", .status = 24});
    auto e = ended.m();
    e.set_u8(kmen::PRACPOMER, 2);
    e.set_u8(kmen::SPECPRACPOM, 3);
    e.set_date(kmen::NASTUP, {1, 2, 2024});
    e.set_date(kmen::SKUTVYSTUP, c.ended);
    e.set_u8(kmen::SOUBEH, c.concurrent);
    e.set_i32(kmen::ZDANPRIJEM, 5000000);
    e.set_i32(kmen::VYMZAKLNP, 3000000, 0);
    // In 2026, row 1 with end year 2025 has run out, row 2 with 0 has no end and row 3 still
    // covers the year, which gives children {2, 3}. They keep their row numbers and are not moved
    // up.
    const std::uint16_t until[] = {2025, 0, 2026};  // rows 1-3; the first ended last year
    for (int row = 1; row <= 3; ++row) {
      e.set_text(Member(kmen::SLEVANADETI, row, sleva::KRESTNI), "Dítě " + std::to_string(row));
      e.set_u16(Member(kmen::SLEVANADETI, row, sleva::DOROK), until[row - 1]);
    }
    e.set_u8(Member(kmen::SR, 3, sr::PORADI), 99);
    e.set_u8(Member(kmen::SR, 3, sr::DRUH), 22);
    e.set_text(Member(kmen::SR, 3, sr::POZNAMKA), "  exekuce  ");
    pel::master::KmenImage record = testing::ImageOf({.number = 21, .surname = "Dlouhá"});
    FillNewMasterRecord(kEntryRepeated, record, 4000, &ended);
    const auto r = record.m();
    EXPECT_EQ(r.i32(kmen::IDPROOPAKPOMER), 120);
    EXPECT_EQ(r.u8(kmen::PREDCHCIN), 2);
    EXPECT_EQ(r.u8(kmen::PREDCHSPECCIN), 3);
    EXPECT_EQ(r.date(kmen::PREDNAST), (core::TYPDATUM{1, 2, 2024}));
    EXPECT_EQ(r.date(kmen::SKUTPREDVYST), c.ended);
    // The day after the actual leaving date is stored beside it; for 30 April that is 1 May.
    EXPECT_EQ(r.date(kmen::PREDVYST), core::DayAfter(c.ended));
    EXPECT_EQ(r.i32(kmen::ZDANPRIJEM), 5000000);
    EXPECT_EQ(r.u8(kmen::PRACSTAV), 30);
    EXPECT_EQ(r.i32(kmen::VYMZAKLNP, 0), c.bases_continue ? 3000000 : 0);
    std::vector<int> children;
    // Looks at rows 1 to 12, so a child copied to an unexpected row would be found too.
    for (int row = 1; row <= 12; ++row)
      if (!r.text(Member(kmen::SLEVANADETI, row, sleva::KRESTNI)).empty()) children.push_back(row);
    EXPECT_EQ(children, c.children);
    // The deduction is carried over with its kind, but its order is reset from 99 to 0 and the
    // note loses the spaces around it.
    EXPECT_EQ(r.u8(Member(kmen::SR, 3, sr::PORADI)), 0);
    EXPECT_EQ(r.u8(Member(kmen::SR, 3, sr::DRUH)), 22);
    EXPECT_EQ(r.text(Member(kmen::SR, 3, sr::POZNAMKA)), "exekuce");
  }
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

// A personnel clerk in IPE: the payroll IN and OUT data of the month before
// hand out the same IDs.
class AddEmployeeWithOtherPeriods : public AddEmployee {
 protected:
  // Sets up three master files whose labels may disagree: this period's with LastID 0 and the IN
  // and OUT files with the values given. Traces and messages are cleared last, so a test sees
  // those of its own run.
  void InstallPeriods(std::uint32_t in_last_id, std::uint32_t out_last_id) {
    base::SetNetworkLockingOn(true);
    Install({}, 0);
    in = company.dir() + "in/MZ_KMEN.DTA";
    out = company.dir() + "out/MZ_KMEN.DTA";
    fs::create_directories(fs::path(in).parent_path());
    fs::create_directories(fs::path(out).parent_path());
    company.WriteMasterFileAt(in, {}, in_last_id);
    company.WriteMasterFileAt(out, {}, out_last_id);
    other_masters = {{in, "IN"}, {out, "OUT"}};
    events.clear();
    company.host().clear();
  }
  std::string in;
  std::string out;
};

// Watches the labels at two moments: from inside the open form, where another stream must not get
// them, and after the run, where it must. The counters start at 104, 102 and 0, so the first new
// ID is 105.
TEST_F(AddEmployeeWithOtherPeriods, TheirLabelsStayLockedWhileTheFormIsOpenAndFollowEveryNewId) {
  // OUT lags behind IN, and this period's counter behind both: all three
  // are raised to the highest before the first ID is handed out.
  InstallPeriods(104, 102);
  bool in_free = true;
  bool out_free = true;
  during_form = [&] {
    events.push_back("form");
    in_free = LabelFree(in);
    out_free = LabelFree(out);
  };
  ASSERT_TRUE(Run(2, 40)) << company.host().texts();
  EXPECT_FALSE(in_free);
  EXPECT_FALSE(out_free);
  // What is taken last is given back first, and the form opens when both rights are held.
  EXPECT_EQ(events, (std::vector<std::string>{"exclusive", "recipients", "form", "end recipients", "end exclusive"}));
  EXPECT_EQ(company.ReadBack(1).m().i32(kmen::ID_ZAM), 105);
  EXPECT_EQ(company.ReadBack(2).m().i32(kmen::ID_ZAM), 106);
  EXPECT_EQ(LastId(), 106u);
  EXPECT_EQ(LastIdOf(in), 106u);
  EXPECT_EQ(LastIdOf(out), 106u);
  EXPECT_TRUE(company.host().saw("IN a OUT"));
  EXPECT_TRUE(company.host().saw("IN a IPE"));
  EXPECT_TRUE(LabelFree(in));
  EXPECT_TRUE(LabelFree(out));
  ExpectLocksReleased();
}

// Together the cases fix the order in which locks are taken: exclusive right, IN and OUT labels,
// recipient table, master file. A refusal at one step must give back what the earlier steps took
// and leave the later ones untried.
TEST_F(AddEmployeeWithOtherPeriods, ALockThatCannotBeTakenStopsBeforeTheFormAndReleasesTheOnesTaken) {
  struct Case {
    const char* name;
    bool hold_in, hold_out, recipients_free, hold_master;
    std::vector<std::string> messages;
    std::vector<std::string> events;
  };
  const std::vector<std::string> all_released{"exclusive", "recipients", "end recipients", "end exclusive"};
  // The expected events show how far a run got. With a label held the recipients are not even
  // asked for; with the table refused there is no "end recipients", because it was not obtained;
  // with the master file held both rights are given back.
  const Case cases[] = {
      {"IN label held", true, false, true, false,
       {"Info: Nelze zamknout data IN (přidání nového zaměstnance nyní nelze)"}, {"exclusive", "end exclusive"}},
      {"OUT label held", false, true, true, false,
       {"Info: Nelze zamknout data OUT (přidání nového zaměstnance nyní nelze)"}, {"exclusive", "end exclusive"}},
      {"recipient table edited", false, false, false, false,
       {"Info: Tabulku příjemců edituje jiný uživatel, nyní nelze importovat zaměstnance"},
       {"exclusive", "recipients", "end exclusive"}},
      {"master file held", false, false, true, true,
       {"Info: Přidání nového zaměstnance je vyhrazený úkon.\rJiný uživatel svou činností blokuje tuto vyhrazenou akci.",
        "Info: Nelze zamknout záznamy kmene\rZkuste prosím později"},
       all_released},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallPeriods(100, 100);
    // The other user's lock. One stream is enough, because no case holds both a label and the
    // master file.
    std::unique_ptr<pel::master::TKmenStream> held;
    if (c.hold_in || c.hold_out) {
      held = pel::master::TKmenStream::CreateWithSecondFile(c.hold_in ? in : out);
      ASSERT_EQ(held->ReadFileLabel('K', true), base::TReadLockResult::Read);
    }
    if (c.hold_master) {
      held = pel::master::TKmenStream::CreateWithSecondFile(files.master);
      ASSERT_TRUE(held->LockWholeFile());
    }
    recipients_free = c.recipients_free;
    EXPECT_FALSE(Run(1, 60));
    EXPECT_EQ(form_calls, 0);
    EXPECT_EQ(MasterRecords(), 0);
    EXPECT_EQ(company.Messages(), c.messages);
    EXPECT_EQ(events, c.events);
    // The test's own lock has to go first, or the probes below would find that one instead of one
    // left by the run.
    held.reset();
    EXPECT_TRUE(LabelFree(in));
    EXPECT_TRUE(LabelFree(out));
    // No ID was handed out, so the counter of the other period is still 100.
    EXPECT_EQ(LastIdOf(in), 100u);
    ExpectLocksReleased();
  }
  recipients_free = true;
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(AddEmployee, TheCopyChoiceDecidesWhetherTheEarlierPersonnelRecordIsCarriedOver) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    TCopyFlags flags;
    bool carried;
  };
  const TCopyFlags none{};
  // The flags are listed by position: the first stands for basic data, the second for pay history,
  // the third for courses and the fifth for user data. The first alone decides whether the
  // personnel record is carried over.
  const Case cases[] = {
      {"concurrent, basic data and courses", kEntryConcurrent, {true, false, true, false, false}, true},
      {"repeated, pay history only", kEntryRepeated, {false, true, false, false, false}, false},
      {"repeated, basic and user data", kEntryRepeated, {true, false, false, false, true}, true},
      {"no copy", kEntryConcurrent, none, false},
  };
  base::SetNetworkLockingOn(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install({{.id = 101, .number = 1, .surname = "Adam", .status = 1, .ppos = 1}}, 101);
    {
      // The earlier employment's personnel record, with payslips by mail.
      auto p = pel::master::TPersStream::CreateShared(files.personnel);
      // Replaces the plain record that Install wrote at position 1. The payslip field is set to 1,
      // which an empty new record does not have, so a copy can be told from a new record.
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, 101);
      r.set(pel::master::persmem::VYPLATNI_LISTKY_E_MAILEM, 1);
      r.set(pel::master::persmem::POZICE, 1);
      ASSERT_TRUE(p->WriteRecord(r, false));
      // And his own user data.
      auto u = base::TFixedFileStream::CreateForUpdate(files.user_data, 1, 10044);
      // The head takes 10044 bytes, so the record at position 1 begins at byte 10044 and the one
      // at position 2 at byte 20088.
      u->SetHeaderSize(10044);
      std::vector<std::uint8_t> data(records::wpuzd::kSize, 0);
      data[7] = 'U';  // a mark inside the first item, to see whether the record is copied
      platform::ByteView(std::span<std::uint8_t>(data)).set(records::wpuzd::ID_ZAM, 101);
      ASSERT_TRUE(u->WriteRawRecord(data, 1));
    }
    source_id = 101;
    keys = {0};
    copied.clear();
    std::vector<std::string> asked;
    AnswerCopies(c.flags, asked);
    ASSERT_TRUE(Run(1, 5, c.kind)) << company.host().texts();
    // One question is expected for one new employee, and he already has his ID 102 when it is
    // asked.
    EXPECT_EQ(asked, std::vector<std::string>{"102<101 kind " + std::to_string(c.kind)});
    const auto img = company.ReadBack(2);
    const std::int32_t ppos = img.m().i32(kmen::PPOS);
    EXPECT_EQ(ppos, 2);
    auto pers = pel::master::TPersStream::CreateForRead(files.personnel);
    pel::master::TPersMemRecord r;
    ASSERT_NE(pers->ReadRecord(r, ppos, 102, false, "", 0), pel::master::TPersReadResult::NotRead);
    EXPECT_EQ(r.i32(pel::master::persmem::ID_ZAMESTNANCE), 102);
    // A copied record would bring the earlier employment's ID and position with it; both must be
    // replaced by those of the new one.
    EXPECT_EQ(r.i32(pel::master::persmem::POZICE), ppos);
    EXPECT_EQ(r.u8(pel::master::persmem::VYPLATNI_LISTKY_E_MAILEM), c.carried ? 1 : 0);
    // The master record has a payslip field of its own, which must agree with the personnel record
    // whether or not that was copied.
    EXPECT_EQ(img.m().u8(kmen::VYPLATNILISTKYMAILEM), c.carried ? 1 : 0);
    // His own user data only when chosen, under the new owner.
    {
      std::ifstream in(files.user_data, std::ios::binary);
      std::vector<char> data(10044, 0);
      in.seekg(static_cast<std::streamoff>(ppos) * 10044);
      in.read(data.data(), 10044);
      // The mark shows whether the contents were copied. The owner in the record is 102 in either
      // case, so a record exists even when nothing was chosen.
      EXPECT_EQ(data[7], c.flags[kCopyUserData] ? 'U' : 0);
      EXPECT_EQ(StoredView({data.data(), data.size()}).i32(records::wpuzd::ID_ZAM), 102);
    }
    // The earlier record stays his.
    ASSERT_NE(pers->ReadRecord(r, 1, 101, false, "", 0), pel::master::TPersReadResult::NotRead);
    EXPECT_EQ(r.i32(pel::master::persmem::ID_ZAMESTNANCE), 101);
    EXPECT_EQ(r.u8(pel::master::persmem::VYPLATNI_LISTKY_E_MAILEM), 1);
    // The files are copied for the chosen groups only, and only when one was.
    if (c.flags == none) {
      EXPECT_TRUE(copied.empty());
    } else {
      ASSERT_EQ(copied.size(), 1u);
      EXPECT_EQ(copied[0].flags, c.flags);
      EXPECT_EQ(copied[0].from, 101);
      EXPECT_EQ(copied[0].to, 102);
    }
    ExpectLocksReleased();
  }
  choose_copies = nullptr;
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

// Takes a file whole and unchanged. A file that does not exist gives an empty string, so a
// comparison treats it like an empty one.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A person taken back from the archive: his archived record reset with the
// form's number and unit, his archived personnel and user-data records when
// chosen and kept under his ID, the archive only read; a write that fails
// leaves every file as it was.
TEST_F(AddEmployee, APersonFromTheArchiveGetsHisResetRecordAndTheArchivedRecordsChosenOrNothingAtAll) {
  struct Case {
    const char* name;
    TCopyFlags flags;
    bool archive_keeps_him;  // his records lie at his archived position
    const char* failing;     // the write that fails, "" none
    bool with_renewal;
    bool carried;
  };
  const TCopyFlags both{true, false, false, false, true};
  const Case cases[] = {
      {"basic and user data chosen", both, true, "", true, true},
      {"nothing chosen", TCopyFlags{}, true, "", true, false},
      {"another employee's records at his position", both, false, "", true, false},
      {"the label cannot be written", both, true, "label", true, false},
      {"the monthly items cannot be written", both, true, "MZ_MESP", true, false},
      {"the holiday record cannot be written", both, true, "MZ_DOVOL", true, false},
      {"the user data cannot be written", both, true, "WP_UZD", true, false},
      {"the wage list cannot be written", both, true, "MZ_MZLMP", true, false},
      {"the personnel record cannot be written", both, true, "WP_KMEN", true, false},
      {"the master record cannot be written", both, true, "MZ_KMEN", true, false},
      {"no company facts of the reset", both, true, "", false, false},
  };
  base::SetNetworkLockingOn(true);
  const TEmployeeArchiveFiles archive_files = TEmployeeArchiveFiles::OfPeriod(company.company().params());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install({{.id = 101, .number = 1, .surname = "Adam", .status = 1, .ppos = 1}}, 101);
    // The run must now create this file itself, and after a failure nothing of it may remain: its
    // contents before the run are empty and must be so again.
    fs::remove(files.user_data);
    // The archive: an earlier archived employee at position 0, the person
    // (ID 77) at position 1.
    fs::create_directories(fs::path(archive_files.personnel).parent_path());
    fs::create_directories(fs::path(archive_files.user_data).parent_path());
    {
      auto p = pel::master::TPersStream::Create(archive_files.personnel, 1);
      auto u = base::TFixedFileStream::CreateForUpdate(archive_files.user_data, 1, 10044);
      u->SetHeaderSize(10044);
      for (const std::int32_t position : {0, 1}) {
        // Position 0 belongs to 70. Position 1 belongs to 77, or to 71 when another employee's
        // records lie there, which tells whether the owner is checked and not just the position.
        const std::int32_t owner = position == 1 && c.archive_keeps_him ? 77 : 70 + position;
        pel::master::TPersMemRecord r;
        r.set(pel::master::persmem::ID_ZAMESTNANCE, owner);
        r.set(pel::master::persmem::VYPLATNI_LISTKY_E_MAILEM, 1);
        r.set(pel::master::persmem::POZICE, position);
        ASSERT_TRUE(p->WriteRecord(r, false));
        std::vector<std::uint8_t> data(records::wpuzd::kSize, 0);
        data[7] = 'A';  // a mark inside the first item, to see whether the record is copied
        platform::ByteView(std::span<std::uint8_t>(data)).set(records::wpuzd::ID_ZAM, owner);
        ASSERT_TRUE(u->WriteRawRecord(data, position));
      }
    }
    pel::master::KmenImage archived_image = testing::ImageOf(
        {.id = 77, .number = 12, .surname = "Archivní", .status = 50, .ppos = 1, .unit = 4, .cancelled = 1});
    archived_image.companion = std::make_unique<pel::master::Kmen2Record>();
    // The archived companion carries the old ID 77 and the text "stary", which must give way to ID
    // 102 and the form's "novy".
    archived_image.companion->f().set_i32(pel::master::kmen2::INDEXPRACOVNIKA, 77);
    archived_image.companion->f().set_text(pel::master::kmen2::GUIDPREDREGISTRACE, "stary");
    archived_image.m().set_i32(kmen::MZDZAKLAD, 31000);
    const auto archived = pel::master::Type_Kmen_obj::CreateFromRecord(archived_image);
    // Like a real form, this reads the archived person itself and hands him over in the entry; the
    // run then takes the records from there according to the flags.
    form_entry = [&] {
      TNewEmployeeEntry e;
      e.kind = kEntryFromArchive;
      e.source_id = 77;
      pel::master::KmenImage record = testing::ImageOf({.number = 40, .surname = "Archivní", .unit = 9});
      record.companion = std::make_unique<pel::master::Kmen2Record>();
      record.companion->f().set_text(pel::master::kmen2::GUIDPREDREGISTRACE, "novy");
      e.records.push_back(std::move(record));
      e.personnel.emplace_back();
      e.archived = ReadArchivedPerson(*archived, archive_files);
      return e;
    };
    // Records of another owner at the person's position are not handed over: both values stay
    // empty, and the employee is then created without them.
    EXPECT_EQ(ReadArchivedPerson(*archived, archive_files).personnel.has_value(), c.archive_keeps_him);
    EXPECT_EQ(ReadArchivedPerson(*archived, archive_files).user_data.has_value(), c.archive_keeps_him);
    renewal.reset();
    if (c.with_renewal) {
      renewal.emplace();
      renewal->weekly_hours = 4000;
      renewal->month = 5;
    }
    // An empty name matches no write, so the cases without a failure run through. The function
    // refers to this pass's case and is cleared straight after the run.
    write_fails = [&c](std::string_view what) { return what == c.failing; };
    std::vector<std::string> asked;
    AnswerCopies(c.flags, asked);
    copied.clear();
    keys = {0};
    const std::vector<std::string> watched{files.master,         company.dir() + "MZ_KMEN2.DTA", files.personnel,
                                           files.wage_list,      files.monthly_items,            files.holiday,
                                           files.user_data,      archive_files.personnel,        archive_files.user_data};
    std::map<std::string, std::string> before;
    // Taken after the setup and just before the run, so a difference can come only from the run.
    for (const std::string& f : watched) before[f] = bytes_of(f);
    company.host().clear();
    const bool ok = Run(1);
    write_fails = nullptr;
    choose_copies = nullptr;
    form_entry = nullptr;
    // The archive is only read.
    EXPECT_EQ(bytes_of(archive_files.personnel), before[archive_files.personnel]);
    EXPECT_EQ(bytes_of(archive_files.user_data), before[archive_files.user_data]);
    ExpectLocksReleased();
    // True for the cases that must create nobody: no company facts, or a write that fails. One
    // master record, Adam's, must remain.
    if (!c.with_renewal || *c.failing != 0) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(MasterRecords(), 1);
      EXPECT_EQ(list->Count(), 1);
      EXPECT_EQ(company.host().saw(c.with_renewal ? "Buď nelze pracovat se souborem měsíčních položek"
                                                  : "Interní chyba - ID v archívu neexistuje"),
                true);
      // Every file as before; only the label keeps the ID handed out.
      for (const std::string& f : watched) {
        const std::string now = bytes_of(f);
        // The label may differ because of the counter, so the master file is compared from its
        // first employee record on.
        if (f == files.master) {
          EXPECT_EQ(now.substr(kmen::kSize), before[f].substr(kmen::kSize));
        } else {
          EXPECT_TRUE(now == before[f]) << f;
        }
      }
      // An ID handed out is not handed out again.
      EXPECT_EQ(LastId(), c.with_renewal && std::string_view(c.failing) != "label" ? 102u : 101u);
      continue;
    }
    ASSERT_TRUE(ok) << company.host().texts();
    EXPECT_EQ(asked, std::vector<std::string>{"102<77 kind 4"});
    const auto img = company.ReadBack(2);
    const auto m = img.m();
    EXPECT_EQ(m.i32(kmen::ID_ZAM), 102);
    EXPECT_EQ(m.i32(kmen::OSCIS), 40);
    EXPECT_EQ(m.i32(kmen::UTVAR), 9);
    EXPECT_EQ(m.i32(kmen::STREDZUCT), 9);
    EXPECT_EQ(m.u8(kmen::PRACSTAV), 30);
    EXPECT_EQ(m.u8(kmen::EINDIKACEZRUSENEVETY), 0);
    EXPECT_EQ(m.i32(kmen::MZDZAKLAD), 0);
    EXPECT_EQ(m.i32(kmen::PPOS), 2);
    // His companion is the new employee's, with the new registration's ID.
    ASSERT_TRUE(img.companion != nullptr);
    // The companion has to carry the new employee's ID, or it would still refer to the archived
    // person.
    EXPECT_EQ(img.companion->f().i32(pel::master::kmen2::INDEXPRACOVNIKA), 102);
    EXPECT_EQ(img.companion->f().text(pel::master::kmen2::GUIDPREDREGISTRACE), "novy");
    auto pers = pel::master::TPersStream::CreateForRead(files.personnel);
    pel::master::TPersMemRecord r;
    ASSERT_EQ(pers->ReadRecord(r, 2, 102, false, "", 0), pel::master::TPersReadResult::Read);
    EXPECT_EQ(r.i32(pel::master::persmem::POZICE), 2);
    EXPECT_EQ(r.u8(pel::master::persmem::VYPLATNI_LISTKY_E_MAILEM), c.carried ? 1 : 0);
    EXPECT_EQ(m.u8(kmen::VYPLATNILISTKYMAILEM), c.carried ? 1 : 0);
    // The third block of 10044 bytes: head, position 1, position 2. The bytes are therefore 20088
    // to 30131, and the size check makes sure that the record was written in full.
    const std::string uzd = bytes_of(files.user_data).substr(2 * 10044, 10044);
    ASSERT_EQ(uzd.size(), 10044u);
    EXPECT_EQ(uzd[7], c.carried ? 'A' : 0);
    EXPECT_EQ(StoredView(uzd).i32(records::wpuzd::ID_ZAM), 102);
    // Without a chosen flag the copying is not started; with one it is called once, with the
    // archived ID 77 as its source.
    ASSERT_EQ(copied.size(), c.flags == TCopyFlags{} ? 0u : 1u);
    if (!copied.empty()) {
      EXPECT_EQ(copied[0].from, 77);
    }
    EXPECT_EQ(keys[0], 40);
  }
  renewal.reset();
}

}  // namespace
}  // namespace pel::editors::master
