// "Vytvoření Přílohy" on the case detail form over a company with payroll
// data: the attachment as the creation works it out from the employee's
// wage sheets of the assessment month, the processing month's data back
// on every way out, and the older twin's own button.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/fixtures/master_images.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/dpn25attachment.h"
#include "testsupport/main/test_dirs.h"
#include "sickleave/caseform/CaseDetailForm.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/engine/AttachmentCreation.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::caseform {
namespace {

namespace fs = std::filesystem;
namespace att = dpn25attachment;
using core::PackDate;

// The table starts in March, and its February has 28 days, which fits both 02/2025 and 02/2026;
// one table therefore serves both employees of the fixture whatever month their rows start in.
constexpr int kDays[12] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28};  // 03/2025 .. 02/2026

// The wage sheets' benefit base of a master record: rows 1 to 12 the
// months from `first`, each with its days and an amount of base + month.
void SetBenefitBase(master::Type_Kmen_obj& k, int first_month, int first_year, std::int32_t base) {
  // ASSERT_TRUE inside the lambda leaves the lambda and not SetBenefitBase, so a refused key is
  // reported by its name and the remaining keys are still set.
  auto key = [&k](const std::string& name, const std::string& value) { ASSERT_TRUE(k.SetItemByKey(name, value)) << name; };
  key("Y8abc", "01.02.2015");
  // Both years' wage lists hold him in their first record.
  k.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
  k.SetPosMzlMinRok(1);
  key("Y41c", std::to_string(first_month));
  key("Y41d", std::to_string(first_year));
  key("Y41e", "28");
  key("Y43e", std::to_string(base));
  for (int i = 1; i <= 12; ++i) {
    // The index turns a row into a place in the March-based table. With first_month 3, row 1 gives
    // (0 + 3 - 3 + 12) % 12 = 0, March's 31 days; with first_month 1, row 2 gives (1 + 1 - 3 + 12)
    // % 12 = 11, February's 28. The added 12 keeps the dividend from going negative.
    key("Y41-" + std::to_string(i), std::to_string(kDays[(i - 1 + first_month - 3 + 12) % 12]));
    // Each row has an amount of its own, so a shifted row shows at once. Row 12 over a base of
    // 3,000,000 is 4,200,000, and over 5,000,000 it is 6,200,000, the two amounts the tests look
    // for.
    key("Y43-" + std::to_string(i), std::to_string(base + 100000 * i));
  }
}

// Lays out a company on disk whose processing month is March 2026, with computed data of January
// beside it. The two months hold the same employee under different bases, so an amount in the
// attachment tells which month's record it was read from. Writes, locks and unlocks go into
// members instead of a notice file, and dialogs go to a recording host.
class SickLeaveAttachmentCreationForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The record descriptions are loaded before any file is written, and TearDown frees them
    // again, so each test loads its own.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period_.WriteParam();
    base::StartParams().EnsurePayrollLockFiles();
    period_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    // January's computed data: the same employee, with the benefit base of
    // 2025 as January's wage sheets had it.
    base::TParamSpust_obj january = base::StartParams();
    // Only the copy moves to January. The global start parameters stay in March, which is the
    // state ExpectOwnData looks for after each creation.
    january.SetPeriod(1, 2);
    // File names are appended to this path by plain concatenation, so it has to end with its
    // separator.
    const std::string dir = january.GetPeriodDataDir(0);
    fs::create_directories(dir);
    Copy("MZ_PARAM.DTA", dir, {{629, 1}, {689, 'O'}});
    std::vector<std::uint8_t> kmen = period_.ReadFile("MZ_KMEN.DTA");
    kmen[3] = 1;
    kmen[12] = 'O';
    {
      // The employee's record lies one record length into the master file, behind a leading block
      // of the same size. It is converted to the in-memory form, given January's base by its item
      // keys and converted back, so the keys never work on the file's own layout.
      master::KmenImage file;
      std::copy_n(kmen.begin() + master::kmen::kSize, master::kmen::kSize, file.rec.bytes().begin());
      auto k = master::Type_Kmen_obj::CreateFromRecord(testsupport::MasterRecordFromFile(file, 1));
      SetBenefitBase(*k, 1, 2025, 5000000);
      const master::KmenImage back = testsupport::MasterRecordToFile(k->Image());
      // The converted record is laid over the old one in the buffer; the leading block and the
      // file's size stay as they were.
      std::copy_n(back.rec.bytes().begin(), master::kmen::kSize, kmen.begin() + master::kmen::kSize);
    }
    Write(dir + "MZ_KMEN.DTA", kmen);
    january.EnsurePayrollLockFiles();

    // The wage lists: unpaid leave of 2 days in 06/2025 (last year's list)
    // and of 1 + 2 days in 02/2026 (this year's).
    WriteWageList(false, 2, {{16, 1}, {22, 2}});
    // June 2025 falls within the twelve months of both starts, so both attachments name its 2
    // days. February 2026 belongs to March's rows only, where the two counters 1 + 2 have to come
    // out as 3.
    WriteWageList(true, 6, {{18, 2}});

    // March's employee as the case list holds him.
    employee_ = std::make_unique<master::Type_Kmen_obj>();
    employee_->m().set_i32(master::kmen::ID_ZAM, 11);
    ASSERT_TRUE(employee_->SetItemByCode(377, 0, "Novák"));
    ASSERT_TRUE(employee_->SetItemByCode(378, 0, "Jan"));
    // This base differs from the 5,000,000 in January's file, so an attachment filled from the
    // wrong employee record fails on its amount.
    SetBenefitBase(*employee_, 3, 2025, 3000000);
    // The addresses are kept, not copies: the checks must be able to tell the same objects put
    // back from equal ones standing somewhere else.
    start_ = &base::StartParams();
    company_ = &params::CompanyParams();
  }
  // Pairs with InitDfdFiles in SetUp.
  void TearDown() override { records::FreeDfdFiles(); }
  // The counters are group-4 items (their high halves) of the month's block.
  static void WriteWageList(bool last_year, int month, const std::vector<std::pair<int, int>>& counters) {
    const std::string path = base::StartParams().GetWageListFilePath(last_year);
    // The directory of last year's list need not exist yet, and the stream below opens a file
    // inside it.
    fs::create_directories(fs::path(path).parent_path());
    // Zeroed first, so months and counters that are not named in the call read as zero days.
    payrolldata::TWageListDRecord r{};
    platform::ByteView sheet = payrolldata::WageListFields(r);
    sheet.set(payrolldata::mzlmp::ID_ZAM, 11);
    // The second view covers one month's block only, so the counter offsets are taken from the
    // start of that block and not of the whole sheet.
    platform::ByteView block = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, month));
    for (const auto& [item, days] : counters)
      block.set(payrolldata::mzlmes::SKUP4H, item, static_cast<std::uint16_t>(days));
    auto stream = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(stream->WriteFileLabel('L', false));
    // Record 1 is the place SetBenefitBase notes for the employee in both years' lists; the two
    // have to agree.
    ASSERT_TRUE(stream->WriteRecord(r, 1));
  }
  // Copies a file of the processing month into another month's directory with single bytes
  // replaced. The offsets count from the start of the file and are used unchecked, so each must
  // lie inside it.
  void Copy(const char* name, const std::string& dir, const std::vector<std::pair<std::size_t, char>>& bytes) {
    std::vector<std::uint8_t> data = period_.ReadFile(name);
    for (const auto& [at, value] : bytes) data[at] = static_cast<std::uint8_t>(value);
    Write(dir + name, data);
  }
  static void Write(const std::string& path, const std::vector<std::uint8_t>& data) {
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }

  // A sickness (or another benefit) of employee 11 with its start only.
  dpn25::Type_Dpn_obj& Start(core::TYPDATUM from, int benefit = 0) {
    // The case structures hold plain pointers to their notices. Keeping each notice in its own
    // allocation leaves those pointers valid when owned_ grows.
    auto r = std::make_unique<dpn25::Type_Dpn_obj>(
        dpn25::test::notice("123456789", kKindStart, "100", 1, 0, static_cast<std::uint8_t>(benefit)));
    // Differs from place 40, which the lock hook hands to a new attachment, so an attachment that
    // took over the start's record number would be noticed.
    r->SetRecordNumber(3);
    r->SetEmployeeId(11);
    r->Fields().set(dpn25::INCAPACITY_FROM, from);
    owned_.push_back(std::move(r));
    return *owned_.back();
  }
  // Hours are given in tenths: 45 means 4.5 hours. The attachment holds the same value as 450 and
  // shows it as "4.5".
  static void LastWorked(dpn25::Type_Dpn_obj& r, core::TYPDATUM day, int tenths) {
    r.Fields().set(dpn25::LAST_DAY_WORKED, day);
    r.Fields().set(dpn25::HOURS_LAST_DAY_WORKED, static_cast<std::uint16_t>(tenths));
  }

  // Stands in for the services around the form with hooks that record what they are asked. The
  // lambdas hold the fixture itself, so changes a test makes to inject_ or employee_ count even in
  // a form that is already open.
  CaseFormServices Services() {
    CaseFormServices s;
    // A fixed today makes the attachment's own date predictable; item 12609 is expected to be
    // 20.03.2026.
    s.today = [] { return PackDate(20, 3, 2026); };
    s.write_notice = [this](const dpn25::Type_Dpn_obj& r) {
      // A copy of the notice is stored, so the checks see it as it was at the moment of writing,
      // whatever the form does with it later.
      written_.push_back(r);
      return true;
    };
    s.lock_notices = [this](const std::vector<std::int32_t>& n) {
      locked_ = n;
      return true;
    };
    // An attachment that has no record yet gets its place through this reference. The place goes
    // into locked_ too, so one member shows the locks of both ways, a new place and an existing
    // one.
    s.lock_new_notice = [this](std::int32_t& n) {
      n = 40;
      locked_ = {n};
      return true;
    };
    s.unlock_notices = [this] { ++unlocks_; };
    // A case linked to no one, with employee 0, gets a null record here; that is how the refusal
    // of an unlinked case is reached.
    s.attachment_employee = [this](std::int32_t id) { return id == 11 ? employee_.get() : nullptr; };
    s.prepare_attachment_creation = [this](screens::TAttachmentCreation& how) {
      how.sign_place = "Plzeň";
      // The exception is thrown from within the work on the assessment month's data, so March's
      // parameters have to come back on the way of an exception as well.
      if (inject_) how.in_assessment_data = [] { throw std::runtime_error("the month's data failed"); };
    };
    return s;
  }
  // The form works on the caller's case and links the new attachment into it, so the case has to
  // outlive the form.
  std::unique_ptr<TF_KonkrDpnInfo25> Open(dpn25::Type_Neschopenka_obj& c) {
    return std::make_unique<TF_KonkrDpnInfo25>(nullptr, c, nullptr, nullptr, Services());
  }
  // The click runs the whole creation before it returns, its questions included, so an answer has
  // to be queued beforehand.
  static void Click(QWidget& form) {
    QPushButton* b = form.findChild<QPushButton*>("b_VytvorPrilPN");
    ASSERT_NE(b, nullptr);
    b->click();
  }
  static std::string Item(const dpn25::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    return dpn25::NoticeItemByCode(r, code, text, value) ? text : "<none>";
  }
  // Checks the address as well as the content: the same parameter objects must be in force, and
  // they must say March again.
  void ExpectOwnData() {
    EXPECT_EQ(&base::StartParams(), start_);
    EXPECT_EQ(base::StartParams().GetMonth(), 3);
    EXPECT_EQ(base::StartParams().GetState(), 1);
    EXPECT_EQ(&params::CompanyParams(), company_);
  }

  testsupport::PeriodFilesFixture period_{{.month = 3}};
  platform::ScopedDialogHost dialogs_guard_{std::make_unique<platform::RecordingDialogHost>()};
  // Reads the host that the guard above has just installed. Members are initialised in the order
  // of their declaration, so this line has to stay below the guard.
  platform::RecordingDialogHost* dialogs_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  std::unique_ptr<master::Type_Kmen_obj> employee_;
  base::TParamSpust_obj* start_ = nullptr;
  params::TParam* company_ = nullptr;
  std::vector<std::unique_ptr<dpn25::Type_Dpn_obj>> owned_;
  std::vector<dpn25::Type_Dpn_obj> written_;
  std::vector<std::int32_t> locked_;
  int unlocks_ = 0;
  bool inject_ = false;
};

// Worked by hand: a start on 10.03.2026 takes March's own data (rows
// 03/2025 .. 02/2026 from 3,000,000 up); a start on 15.01.2026 two months
// back takes January's computed data (rows 01/2025 .. 12/2025 from
// 5,000,000 up), after which March's data stand again.
TEST_F(SickLeaveAttachmentCreationForm, TheAttachmentComesFromTheWageSheetsOfTheAssessmentMonth) {
  // One row per source of data. Row 12 stands for the whole table: its month shows where the
  // twelve months end, and its amount shows whose base filled them.
  struct Row {
    const char* name;
    core::TYPDATUM start;
    int tenths;  // hours worked on the start day
    core::TYPOBDOBI row12;
    std::int32_t row12_amount;
    const char* worked;
    std::uint16_t hours;
    std::uint8_t row12_unpaid;
    const char* unpaid_text;
    // March's decisive period 03/2025 to 02/2026 shifted by -1 is 01.02.2025 to 31.01.2026, and by
    // +1 it is 01.04.2025 to 31.03.2026. January's 01/2025 to 12/2025 gives 12/2024 to 11/2025 and
    // 02/2025 to 01/2026. The last day follows the length of the month it falls in.
    struct {
      core::TYPDATUM from, to;
    } before, after;  // the decisive periods of the shifts -1 and +1
  };
  const Row rows[] = {
      {"March", PackDate(10, 3, 2026), 45, core::MakePeriod(2, 2026), 4200000, "1", 450, 3,
       "Neplacené dny volna: [06/2025 - 2d, 02/2026 - 3d]", {PackDate(1, 2, 2025), PackDate(31, 1, 2026)},
       {PackDate(1, 4, 2025), PackDate(31, 3, 2026)}},
      {"January", PackDate(15, 1, 2026), 0, core::MakePeriod(12, 2025), 6200000, "1", 0, 0,
       "Neplacené dny volna: [06/2025 - 2d]", {PackDate(1, 12, 2024), PackDate(30, 11, 2025)},
       {PackDate(1, 2, 2025), PackDate(31, 1, 2026)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dialogs_->clear();
    written_.clear();
    dpn25::Type_Neschopenka_obj c;
    c.start = &Start(row.start);
    LastWorked(*c.start, row.start, row.tenths);
    auto form = Open(c);
    // No duration notice yet: the question is answered Yes.
    dialogs_->queue_answer(platform::Answer::Yes);
    Click(*form);
    // Asked before the result is looked at, so a month that was not put back is reported even when
    // the creation itself failed.
    ExpectOwnData();
    // Stops here when nothing was written, because front() below needs an element; the recorded
    // dialogs then tell which message ended the creation.
    ASSERT_EQ(written_.size(), 1u) << dialogs_->texts();
    ASSERT_NE(c.attachment, nullptr);
    const dpn25::Type_Dpn_obj& a = written_.front();
    EXPECT_TRUE(dialogs_->saw("nemáte k dispozici žádné potvrzení o Trvání DPN"));
    EXPECT_EQ(a.GetKind(), kKindAttachment);
    EXPECT_EQ(a.GetEmployeeId(), 11);
    EXPECT_EQ(a.GetRecordNumber(), 40);
    // The place that was locked is the one the notice carries when it is written.
    EXPECT_EQ(locked_, std::vector<std::int32_t>{40});
    // The attachment's table holds row 12 under index 13, for periods, amounts and unpaid days
    // alike.
    EXPECT_EQ(core::GetTypObdobi(a.Fields().field_bytes(dpn25::ROW_PERIOD, 13).data()), row.row12);
    EXPECT_EQ(a.Fields().i32(dpn25::ROW_AMOUNT, 13), row.row12_amount);
    // Expected as "1" for January too: the last day worked is the start day there, though with 0
    // hours.
    EXPECT_EQ(Item(a, 12520), row.worked);
    EXPECT_EQ(a.Fields().u16(dpn25::WORKED_HOURS), row.hours);
    // 45 tenths of an hour are kept as 450 and read back as "4.5"; none at all reads as "0" and
    // not as an empty text.
    EXPECT_EQ(Item(a, 12521), row.hours == 450 ? "4.5" : "0");
    EXPECT_EQ(a.Fields().u8(att::UNPAID_DAYS, 13), row.row12_unpaid);
    // The text is stored in Windows-1250 and has to be converted before it is compared with the
    // UTF-8 literal. The next check reads the same text by its item code.
    EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, a.Fields().text(att::FURTHER_INFORMATION)), row.unpaid_text);
    EXPECT_EQ(Item(a, 12552), row.unpaid_text);
    EXPECT_EQ(Item(a, 12558), "Plzeň");
    EXPECT_EQ(Item(a, 12609), "20.03.2026");
    EXPECT_EQ(a.Fields().u8(att::COMBINATION), 2);  // a sickness
    // The rows agree with the decisive period; it stands shifted either way.
    EXPECT_FALSE(dialogs_->saw("Interní chyba")) << dialogs_->texts();
    EXPECT_EQ(a.Fields().get(att::DECISIVE_FROM, -1), row.before.from);
    EXPECT_EQ(a.Fields().get(att::DECISIVE_TO, -1), row.before.to);
    EXPECT_EQ(a.Fields().get(att::DECISIVE_FROM, 1), row.after.from);
    EXPECT_EQ(a.Fields().get(att::DECISIVE_TO, 1), row.after.to);
    // Shown on its tab, ready to print; nothing left to save.
    EXPECT_EQ(form->findChild<QTabWidget*>("PageControl1")->tabText(kPageAttachment), "PřílohaPN");
    EXPECT_TRUE(form->findChild<QPushButton*>("b_PPN_TiskFormulare")->isEnabled());
    EXPECT_FALSE(form->findChild<QAction*>("mUlozit")->isEnabled());
    EXPECT_EQ(c.attachment->GetRecordNumber(), 40);
  }
  // The counter is not reset between the rows: one release for each of the two creations.
  EXPECT_EQ(unlocks_, 2);
}

// Every refusal and a failure inside the month's data end the creation
// with its message: nothing written, the case without an attachment, the
// lock let go, and March's parameters in place again.
TEST_F(SickLeaveAttachmentCreationForm, ARefusalOrAFailureKeepsTheCaseAndPutsTheMonthBack) {
  // Each row stops the creation at another point. SetUp wrote data for January and March only, so
  // a start in February has no master file to read, and a start in May lies two months past March.
  struct Row {
    const char* name;
    core::TYPDATUM start;
    std::int32_t employee;
    bool inject;
    bool save_pending;
    const char* message;
  };
  const Row rows[] = {
      {"failure in January's data", PackDate(15, 1, 2026), 11, true, false,
       "Při pokusu vytvořit Přílohu pro nemocenské došlo k nenadálé chybě"},
      {"a month without its data", PackDate(15, 2, 2026), 11, false, false,
       "V období:02/2026 není v datech k dispozici Kmenový soubor zaměstnanců"},
      {"two months ahead", PackDate(2, 5, 2026), 11, false, false, "novější o více jak jeden měsíc"},
      {"not linked", PackDate(10, 3, 2026), 0, false, false, "Pro vytvoření Přílohy pro nemocenskou je nutné mít"},
      {"unsaved changes", PackDate(10, 3, 2026), 11, false, true,
       "Pro správné vytvoření Přílohy PN je nutné údaje uložit"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dialogs_->clear();
    written_.clear();
    unlocks_ = 0;
    locked_.clear();
    inject_ = row.inject;
    dpn25::Type_Neschopenka_obj c;
    c.start = &Start(row.start);
    c.start->SetEmployeeId(row.employee);
    LastWorked(*c.start, row.start, 40);
    auto form = Open(c);
    // An unsaved change on any tab is enough; here the attachment's own tab gets the mark.
    if (row.save_pending) form->SetTabChanged(kPageAttachment);
    dialogs_->queue_answer(platform::Answer::Yes);
    Click(*form);
    // Only a part of the message is compared, since some of the messages go on after the quoted
    // words.
    EXPECT_TRUE(dialogs_->saw(row.message)) << dialogs_->texts();
    EXPECT_TRUE(written_.empty());
    EXPECT_EQ(c.attachment, nullptr);
    // Says that locks are balanced without fixing where each refusal happens: a creation that
    // stopped before locking must not unlock, and one that had its place must let it go exactly
    // once.
    EXPECT_EQ(unlocks_, locked_.empty() ? 0 : 1);
    ExpectOwnData();
  }
}

// A place that cannot be locked, or a write that fails, is reported; the
// case keeps the attachment it had (none here), and the lock goes.
TEST_F(SickLeaveAttachmentCreationForm, ALockOrAWriteThatFailsIsReported) {
  // The column "existing" decides which hook is asked for the place: a case with an attachment
  // locks that record, a case without one asks for a new place.
  struct Row {
    const char* name;
    bool existing;
    bool lock;
    bool write;
    const char* caption;
    const char* message;
  };
  const Row rows[] = {
      {"new place taken", false, false, true, "Nelze zamknout záznam", "Nelze zapsat záznam pro přílohu - nelze vyhradit"},
      {"existing place taken", true, false, true, "Nelze zamknout záznam", "Nelze nelze vyhradit data pro zápis"},
      {"write failed", false, true, false, "Chyba", "Přílohu PN se nepodařilo zapsat do souboru."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dialogs_->clear();
    unlocks_ = 0;
    dpn25::Type_Neschopenka_obj c;
    c.start = &Start(PackDate(10, 3, 2026));
    // With a duration notice in the case the question about a missing one does not come up, so the
    // queued Yes is left for the question about creating again.
    c.durations.push_back(&Start(PackDate(10, 3, 2026)));
    c.durations.back()->SetKind(kKindDuration);
    dpn25::Type_Dpn_obj old = dpn25::test::notice("123456789", kKindAttachment, "", 1, 0, 0);
    // A mark of the former attachment. The creation would put "Plzeň" here, so "Brno" afterwards
    // proves that a failed creation left the old notice alone.
    old.Fields().set(att::SIGN_PLACE, "Brno");
    if (row.existing) c.attachment = &old;
    CaseFormServices s = Services();
    if (!row.lock) {
      // Both ways of locking refuse, and the row's attachment picks the one that is asked.
      s.lock_new_notice = [](std::int32_t&) { return false; };
      s.lock_notices = [](const std::vector<std::int32_t>&) { return false; };
    }
    if (!row.write) s.write_notice = [](const dpn25::Type_Dpn_obj&) { return false; };
    TF_KonkrDpnInfo25 form(nullptr, c, nullptr, nullptr, std::move(s));
    dialogs_->queue_answer(platform::Answer::Yes);  // "Vytvořit znovu?"
    Click(form);
    ASSERT_FALSE(dialogs_->entries().empty());
    // The last dialog is the one that counts, because a question may have come before the failure.
    EXPECT_EQ(dialogs_->entries().back().message.caption, row.caption);
    EXPECT_EQ(dialogs_->entries().back().message.text, row.message);
    EXPECT_EQ(c.attachment, row.existing ? &old : nullptr);
    EXPECT_EQ(Item(old, 12558), "Brno");
    // A refused lock leaves nothing to release, while a failed write comes after a lock that was
    // granted and has to be released.
    EXPECT_EQ(unlocks_, row.lock ? 1 : 0);
  }
}

// A second creation asks first and replaces the attachment in its place.
TEST_F(SickLeaveAttachmentCreationForm, CreatingAgainReplacesTheAttachmentInPlace) {
  dpn25::Type_Neschopenka_obj c;
  c.start = &Start(PackDate(10, 3, 2026));
  c.durations.push_back(&Start(PackDate(10, 3, 2026)));
  c.durations.back()->SetKind(kKindDuration);
  auto old = std::make_unique<dpn25::Type_Dpn_obj>(dpn25::test::notice("123456789", kKindAttachment, "", 1, 0, 0));
  // Different from the 40 that a new place would get, so 17 in the written notice proves that the
  // attachment stayed in its record.
  old->SetRecordNumber(17);
  c.attachment = old.get();
  auto form = Open(c);
  // No answer is queued, and the recording host then answers No.
  Click(*form);  // "Vytvořit znovu?" answered No
  EXPECT_TRUE(dialogs_->saw("Znovuvytvoření smaže všechny doposud nastavené údaje")) << dialogs_->texts();
  EXPECT_FALSE(dialogs_->saw("potvrzení o Trvání DPN"));
  EXPECT_TRUE(written_.empty());
  dialogs_->queue_answer(platform::Answer::Yes);
  Click(*form);
  ASSERT_EQ(written_.size(), 1u) << dialogs_->texts();
  EXPECT_EQ(locked_, std::vector<std::int32_t>{17});
  EXPECT_EQ(written_.front().GetRecordNumber(), 17);
  // The case keeps its object and only the content is new; a pointer to the attachment held
  // elsewhere stays good.
  EXPECT_EQ(c.attachment, old.get());
  EXPECT_EQ(Item(*c.attachment, 12558), "Plzeň");
}

// A maternity case whose last child turns four in the month of the event
// (born 20.03.2022, the event from 10.03.2026: before the fourth
// birthday), and a care case: the case's current state gives the dates,
// the contacts, the cared-for person, the reason and the mother's care.
TEST_F(SickLeaveAttachmentCreationForm, TheCurrentStateAndTheLastChildGoIntoTheAttachment) {
  employee_->m().set_date(master::kmen::DATUMNARPOSLDITETE, core::PackDate(20, 3, 2022));
  // The child's date goes into both attachments, but the child code and the mother's care are
  // expected for the maternity alone, and the reason and the person's name for the care case
  // alone.
  struct Row {
    int benefit;
    std::uint8_t combination;
    const char* starts;
    const char* child;
    std::uint8_t child_code;
    std::uint8_t mother_care;
    std::uint8_t reason;
    const char* person;
  };
  const Row rows[] = {
      {3, 1, "1", "20.03.2022", 1, 1, 0, ""},
      {2, 5, "0", "20.03.2022", 0, 0, 1, "Anežka"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.benefit);
    dialogs_->clear();
    written_.clear();
    dpn25::Type_Neschopenka_obj c;
    c.start = &Start(PackDate(10, 3, 2026), row.benefit);
    c.current = &Start(PackDate(10, 3, 2026), row.benefit);
    c.current->SetKind(kKindCurrentState);
    c.current->Fields().set(dpn25::INCAPACITY_TO, PackDate(30, 6, 2026));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.current, 12618, "777 111 222"));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.current, 12619, "jan@example.cz"));
    // Set in both rows on purpose: the maternity's attachment must leave the name out, so its row
    // expects an empty person.
    c.current->Fields().set(dpn25::PERSON_FIRST_NAME, core::FromUtf8(core::CodeTable::Windows1250, "Anežka"));
    if (row.benefit == 2) {
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.current, 12450, "1"));
    }
    if (row.benefit == 3) c.current->Fields().set(dpn25::BENEFIT_FLAG, static_cast<std::uint8_t>(1));
    auto form = Open(c);
    // The current state leads when there is one, and it is the notice the creation takes the dates
    // and contacts from.
    ASSERT_EQ(form->MainRecord(), c.current);
    Click(*form);
    ASSERT_EQ(written_.size(), 1u) << dialogs_->texts();
    const dpn25::Type_Dpn_obj& a = written_.front();
    EXPECT_EQ(a.Fields().u8(att::COMBINATION), row.combination);
    EXPECT_EQ(Item(a, 12532), row.starts);
    EXPECT_EQ(Item(a, 12533), row.child);
    EXPECT_EQ(a.Fields().u8(att::CHILD_CODE), row.child_code);
    EXPECT_EQ(a.Fields().u8(att::MOTHER_CARE), row.mother_care);
    EXPECT_EQ(a.Fields().u8(att::CARE_REASON), row.reason);
    EXPECT_EQ(Item(a, 12618), "777 111 222");
    EXPECT_EQ(Item(a, 12619), "jan@example.cz");
    EXPECT_EQ(Item(a, 12319), "30.06.2026");
    EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, a.Fields().text(dpn25::BENEFIT_PERSON_FIRST_NAME)),
              row.person);
    // Compares two truth values, so the notice about the child must appear for the maternity and
    // must not appear for the care case.
    EXPECT_EQ(dialogs_->saw("Nastavujeme, že pojištěnka NASTUPUJE do čtyř let"), row.benefit == 3) << dialogs_->texts();
  }
}

// The current state's abroad mark goes into the attachment, and a contact
// the state lacks is taken from the employee's personal data.
TEST_F(SickLeaveAttachmentCreationForm, TheAbroadMarkAndTheMissingContactsGoIntoTheAttachment) {
  master::Type_Pers_obj personal;
  ASSERT_TRUE(personal.SetItemByKey("PE_KT01", "4"));
  ASSERT_TRUE(personal.SetItemByKey("PE_KU01", "603999888"));
  ASSERT_TRUE(personal.SetItemByKey("PE010", "osobni@seznam.cz"));
  employee_->SetPersonalRecord(&personal);
  struct Row {
    const char* abroad;
    const char* telephone;  // the state's
    const char* email;
    std::uint8_t abroad_byte;
    const char* attached_telephone;
    const char* attached_email;
  };
  // Each row lacks the other contact. The telephone is missing in the first and the e-mail in the
  // second, so every row shows one value of the state kept and one filled in from the personal
  // data.
  const Row rows[] = {
      {"A", "", "jan@firma.cz", 1, "603999888", "jan@firma.cz"},
      {"N", "777 111 222", "", 0, "777 111 222", "osobni@seznam.cz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.abroad);
    dialogs_->clear();
    written_.clear();
    dpn25::Type_Neschopenka_obj c;
    c.start = &Start(PackDate(10, 3, 2026), 4);
    c.current = &Start(PackDate(10, 3, 2026), 4);
    c.current->SetKind(kKindCurrentState);
    // The state holds the mark as a letter, the attachment as a byte: "A" becomes 1 and "N"
    // becomes 0.
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.current, 12725, row.abroad));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.current, 12618, row.telephone));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.current, 12619, row.email));
    auto form = Open(c);
    Click(*form);
    ASSERT_EQ(written_.size(), 1u) << dialogs_->texts();
    const dpn25::Type_Dpn_obj& a = written_.front();
    EXPECT_EQ(a.Fields().u8(att::ABROAD), row.abroad_byte);
    EXPECT_EQ(Item(a, 12618), row.attached_telephone);
    EXPECT_EQ(Item(a, 12619), row.attached_email);
  }
  // The personal record is local to this test while the employee belongs to the fixture and lives
  // longer, so the link is taken off before the record goes.
  employee_->SetPersonalRecord(nullptr);
}

// Too few counted days in the twelve months before a start on 10.03.2026:
// the calendar years before are offered; 2025 takes January's data.
TEST_F(SickLeaveAttachmentCreationForm, TooFewDaysOfferTheCalendarYearsBefore) {
  // Only March's employee loses his days. January's file keeps them, so the year 2025 still has
  // enough to be used.
  for (int i = 1; i <= 12; ++i) ASSERT_TRUE(employee_->SetItemByKey("Y41-" + std::to_string(i), "0"));
  // An index into the offered list: 0 takes the first year offered, and -1 is a choice that was
  // cancelled.
  for (const int chosen : {0, -1}) {
    SCOPED_TRACE(chosen);
    dialogs_->clear();
    written_.clear();
    std::vector<std::string> offered;
    std::string prompt;
    dpn25::Type_Neschopenka_obj c;
    c.start = &Start(PackDate(10, 3, 2026));
    c.durations.push_back(&Start(PackDate(10, 3, 2026)));
    c.durations.back()->SetKind(kKindDuration);
    CaseFormServices s = Services();
    // The default hook is copied before it is replaced, because the new one calls it to keep the
    // place of signing.
    auto prepare = s.prepare_attachment_creation;
    s.prepare_attachment_creation = [&](screens::TAttachmentCreation& how) {
      prepare(how);
      how.choose = [&](const std::string&, const std::string& p, const std::vector<std::string>& items, int) {
        prompt = p;
        offered = items;
        return chosen;
      };
    };
    TF_KonkrDpnInfo25 form(nullptr, c, nullptr, nullptr, std::move(s));
    Click(form);
    ExpectOwnData();
    // Guards the indexes below; the period that was found short stands last in the list, after the
    // calendar years.
    ASSERT_GE(offered.size(), 3u);
    EXPECT_EQ(offered[0], "01/2025 - 12/2025");
    EXPECT_EQ(offered[1], "01/2024 - 12/2024");
    EXPECT_EQ(offered.back(), "03/2025 - 02/2026");
    EXPECT_EQ(prompt, "V rozhodném období 03/2025 - 02/2026 neodpracováno 30 dní {NEM, DO, PPM}. Zkuste další "
                      "varianty a vyberte si správnou");
    // Cancelling ends the creation with nothing written, and ExpectOwnData above has already
    // confirmed March's parameters for this way out as well.
    if (chosen < 0) {
      EXPECT_TRUE(written_.empty());
      EXPECT_EQ(c.attachment, nullptr);
      continue;
    }
    ASSERT_EQ(written_.size(), 1u) << dialogs_->texts();
    EXPECT_EQ(core::GetTypObdobi(written_.front().Fields().field_bytes(dpn25::ROW_PERIOD, 13).data()),
              core::MakePeriod(12, 2025));
    // 5,000,000 + 12 * 100,000, January's base: choosing the year 2025 also changes the master
    // record the rows come from.
    EXPECT_EQ(written_.front().Fields().i32(dpn25::ROW_AMOUNT, 13), 6200000);
  }
}

// The older twin: its own caption, no combination of parts, and the
// question about a missing duration for a care case too (the 2025 form
// asks it of a sickness only).
TEST_F(SickLeaveAttachmentCreationForm, TheOlderTwinAsksAboutTheDurationForEveryBenefit) {
  // The older form works on types and item codes of its own, so its case is put together here
  // without the fixture's Start.
  dpn::Type_Neschopenka_obj older;
  auto start = std::make_unique<dpn::Type_Dpn_obj>(dpn::test::notice("123456789", kKindStart, "100", 1, 0, 2));
  start->SetEmployeeId(11);
  start->Fields().set(dpn::INCAPACITY_FROM, PackDate(10, 3, 2026));
  older.start = start.get();
  OlderCaseFormServices s;
  s.attachment_employee = [this](std::int32_t) { return employee_.get(); };
  s.write_notice = [](const dpn::Type_Dpn_obj&) { return true; };
  // The comma expression stores place 5 through the reference and then answers true.
  s.lock_new_notice = [](std::int32_t& n) { return (n = 5), true; };
  s.unlock_notices = [] {};
  TF_KonkrDpnInfo form(nullptr, older, nullptr, nullptr, std::move(s));
  QPushButton* b = form.findChild<QPushButton*>("b_VytvorPrilPN");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), "Vytvoření Přílohy pro nemocenskou");
  b->click();  // answered No
  EXPECT_TRUE(dialogs_->saw("nemáte k dispozici žádné potvrzení o Trvání DPN")) << dialogs_->texts();
  EXPECT_EQ(older.attachment, nullptr);
  // Answered Yes: the older attachment from March's wage sheets.
  dialogs_->queue_answer(platform::Answer::Yes);
  b->click();
  ASSERT_NE(older.attachment, nullptr) << dialogs_->texts();
  EXPECT_EQ(older.attachment->GetKind(), kKindAttachment);
  EXPECT_EQ(older.attachment->GetEmployeeId(), 11);
  EXPECT_EQ(older.attachment->GetRecordNumber(), 5);
  EXPECT_EQ(core::GetTypObdobi(older.attachment->Fields().field_bytes(dpn::ROW_PERIOD, 13).data()),
            core::MakePeriod(2, 2026));
  // The same amount as March's row of the 2025 form, so both generations read the same sheets.
  EXPECT_EQ(older.attachment->Fields().i32(dpn::ROW_AMOUNT, 13), 4200000);

  dialogs_->clear();
  dpn25::Type_Neschopenka_obj care;
  care.start = &Start(PackDate(10, 3, 2026), 2);
  auto form25 = Open(care);
  EXPECT_EQ(form25->findChild<QPushButton*>("b_VytvorPrilPN")->text(), "Vytvoření Přílohy");
  // The form is not shown here, so isVisible would be false for every child; isVisibleTo tells
  // whether the button would show together with the form.
  EXPECT_FALSE(form25->findChild<QPushButton*>("b_VytvorPrilPNvyberRozhObd")->isVisibleTo(form25.get()));
  // No answer is queued. Had the question about the duration come up, the No that follows would
  // have ended the creation and nothing would have been written.
  Click(*form25);
  EXPECT_FALSE(dialogs_->saw("potvrzení o Trvání DPN")) << dialogs_->texts();
  ASSERT_EQ(written_.size(), 1u) << dialogs_->texts();
  // The care case's parts preset: start and end.
  EXPECT_EQ(written_.front().Fields().u8(att::COMBINATION), 5);
}

}  // namespace
}  // namespace pel::sickleave::caseform
