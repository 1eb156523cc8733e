// The personnel accountant's month and its merge into the payroll's next
// month, over a company whose January is computed with its reports built.
#include "mainwindow/engine/PersonnelMonth.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "mainwindow/engine/NewMonth.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/logs/log_record_io.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"
#include "records/layouts/dovol.h"
#include "samples/stored_records.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace fs = std::filesystem;
namespace kf = pel::master::kmen;
using namespace pel;
using mainwindow::TSameEmployeeChoice;

namespace {

std::string personnel_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void patch_file_byte(const std::string& path, int offset, char value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.put(value);
}

// One employee of a master file as the merge sees him.
struct Seen {
  std::int32_t id = 0, personal_number = 0;
  std::string surname;
  std::uint8_t status = 0;
  std::int16_t daily_hours = 0;
  bool operator==(const Seen&) const = default;
  friend void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{" << s.id << ", " << s.personal_number << ", " << s.surname << ", " << int(s.status) << ", "
        << s.daily_hours << "}";
  }
};

std::vector<Seen> employees_of(const std::string& master_path) {
  master::TExtObjectListKmen list;
  list.SourceKind = 3;
  list.SetFileName(master_path);
  EXPECT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
  std::vector<Seen> seen;
  for (int i = 0; i < list.Count(); ++i) {
    const master::FieldBytes m = list.RecordAt(i)->m();
    seen.push_back({m.i32(kf::ID_ZAM), m.i32(kf::OSCIS), m.text(kf::PRIJMENI), m.u8(kf::PRACSTAV),
                    m.i16(kf::DENNIUVAZ)});
  }
  return seen;
}

class PersonnelMonthTest : public ::testing::Test {
 public:
  void SetUp() override {
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    auto employees = samples::RunFixture::three_employees(run_->options());
    employees[0].work_state = 10;  // entered in January
    run_->write_period_files(employees);
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run_->data_dir() + name, std::ios::binary);
    sp().EnsurePayrollLockFiles();
    january_ = sp().GetPeriodDataDir(0);
    patch_file_byte(january_ + "MZ_PARAM.DTA", params::mzparam::VYPOCETMEZD.file_offset, 1);
    patch_file_byte(january_ + "MZ_PARAM.DTA", params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset, 1);
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
    closed_ = std::make_unique<base::TParamSpust_obj>(sp());
    edit_master(*closed_, [](master::FieldBytes m) {
      const char* surnames[] = {"Novák", "Svobodová", "Dvořák"};
      m.set_text(kf::PRIJMENI, surnames[m.i32(kf::ID_ZAM) - 101]);
    });
    ipe_ = std::make_unique<base::TParamSpust_obj>(sp());
    ipe_->SetPeriod(2, 3);
    in_ = std::make_unique<base::TParamSpust_obj>(sp());
    in_->SetPeriod(2, 1);
    steps_.confirm = [] { return true; };
    steps_.backup = [](int) { return true; };
    steps_.initialise = [](bool) { return true; };
    mainwindow::InstallSameEmployeeForm([this](const master::Type_Kmen_obj&, const master::Type_Kmen_obj&) {
      EXPECT_FALSE(choices_.empty()) << "asked once more than expected";
      if (choices_.empty()) return TSameEmployeeChoice::Stop;
      const TSameEmployeeChoice c = choices_.front();
      choices_.pop_front();
      return c;
    });
  }
  void TearDown() override {
    (void)mainwindow::InstallSameEmployeeForm(nullptr);
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  void at(const base::TParamSpust_obj& period) {
    (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(period));
    params::ResetCompanyParams();
  }
  bool personnel_month() {
    mainwindow::TPersonnelMonthSteps steps;
    steps.confirm = [] { return true; };
    return mainwindow::StartNewPersonnelMonth(steps);
  }
  // Changes the employees of the master file of `period` and appends a copy
  // of its first employee changed for each of `added`.
  void edit_master(const base::TParamSpust_obj& period, const std::function<void(master::FieldBytes)>& change,
                   const std::vector<std::function<void(master::FieldBytes)>>& added = {}) {
    at(period);
    (void)params::CompanyParams();  // the labels written are the period's
    {
      master::TExtObjectListKmen list;
      ASSERT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
      for (int i = 0; i < list.Count(); ++i) change(list.RecordAt(i)->m());
      ASSERT_TRUE(list.SaveAll());
    }
    auto stream = master::TKmenStream::CreateForUpdate(period.GetMasterFilePath(), 0);
    ASSERT_EQ(stream->ReadFileLabel('K', false), base::TReadLockResult::Read);
    for (const auto& fill : added) {
      master::KmenImage image;
      ASSERT_EQ(stream->ReadRecord(image, 1, false, true), base::TReadLockResult::Read);
      const std::int32_t fpos = stream->GetRecordCount();
      image.m().set_u16(kf::FPOS, static_cast<std::uint16_t>(fpos));
      image.m().set_u8(kf::PRACSTAV, 0);
      fill(image.m());
      ASSERT_TRUE(stream->WriteRecord(image, false));
      const std::uint32_t id = static_cast<std::uint32_t>(image.m().i32(kf::ID_ZAM));
      if (stream->Label()->ExtraValue() < id) stream->Label()->SetExtraValue(id);
      ASSERT_TRUE(stream->WriteFileLabel('K', false));
    }
  }
  static std::function<void(master::FieldBytes)> person(std::int32_t id, std::int32_t number, const char* surname,
                                                        const char* first) {
    return [=](master::FieldBytes m) {
      m.set_i32(kf::ID_ZAM, id);
      m.set_i32(kf::OSCIS, number);
      m.set_text(kf::PRIJMENI, surname);
      m.set_text(kf::KRESTNI, first);
    };
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  std::unique_ptr<base::TParamSpust_obj> closed_, ipe_, in_;
  mainwindow::TNewMonthSteps steps_;
  std::deque<TSameEmployeeChoice> choices_;
  std::string january_;
};

// The personnel month opens February in IPE from a computed January and
// from one not computed yet: the newly entered become employed, and only
// when January was not computed the leaver of January becomes a left one.
// January itself stays as it was.
TEST_F(PersonnelMonthTest, FebruaryOpensInIpeWithItsWorkStatusesAndJanuaryStaysAsItWas) {
  struct Case {
    const char* name;
    bool computed;
    std::uint8_t leaver_status;
  };
  for (const Case c : {Case{"computed", true, 0}, Case{"not computed", false, 20}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (!c.computed) {
      // January before its computation: the same files in IN.
      base::TParamSpust_obj in(sp());
      in.SetPeriod(1, 1);
      fs::create_directories(in.GetPeriodDataDir(0));
      for (const auto& e : fs::directory_iterator(january_))
        fs::copy_file(e.path(), in.GetPeriodDataDir(0) + e.path().filename().string());
      fs::remove_all(fs::path(january_).parent_path());
      at(in);
      january_ = in.GetPeriodDataDir(0);
    }
    // The leaver's last day is the 14th.
    edit_master(base::TParamSpust_obj(sp()), [](master::FieldBytes m) {
      if (m.i32(kf::ID_ZAM) == 103) m.set_date(kf::SKUTVYSTUP, core::TYPDATUM{14, 1, 2026});
    });
    const std::string january_master = personnel_file_bytes(january_ + "MZ_KMEN.DTA");
    ASSERT_TRUE(personnel_month()) << dialogs().texts();
    EXPECT_NE(dialogs().texts().find("Zahájení nového personálního měsíce proběhlo úspěšně"), std::string::npos);
    EXPECT_EQ(sp().GetMonth(), 2);
    EXPECT_EQ(sp().GetState(), 3);
    const std::vector<Seen> seen = employees_of(ipe_->GetMasterFilePath());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].status, 0);
    EXPECT_EQ(seen[1].status, 0);
    EXPECT_EQ(seen[2].status, c.leaver_status);
    auto p = params::TParam::Create(ipe_->GetParamFilePath());
    EXPECT_EQ(params::MemU8(p->Record(), params::item::P016), 2);
    EXPECT_EQ(params::MemI32(p->Record(), params::item::P023), 0);
    EXPECT_GT(p->GetPersonnelNewMonthTime(), 0);
    EXPECT_EQ(personnel_file_bytes(january_ + "MZ_KMEN.DTA"), january_master);
    EXPECT_FALSE(fs::exists(in_->GetPeriodDataDir(0)));
    // and the launcher offers the personnel accountant February in IPE
    base::TParamSpust_obj found(*closed_);
    found.FindCurrentPeriod(true);
    EXPECT_EQ(found.GetMonth(), 2);
    EXPECT_EQ(found.GetState(), 3);
  }
}

TEST_F(PersonnelMonthTest, ThePersonnelMonthIsRefusedWhereItCannotStart) {
  struct Case {
    const char* name;
    std::function<void(PersonnelMonthTest&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"annual close", [](PersonnelMonthTest& t) { t.sp().SetPeriod(13, 2); },
       "Vyčkejte prosím na verzi pro rok: 2027"},
      {"period change", [](PersonnelMonthTest& t) { t.at(*t.sp().WithRunMode(1)); },
       "V režimu změny období nelze opětovně zahájit nový měsíc"},
      {"no right to compute",
       [](PersonnelMonthTest& t) {
         samples::WriteRights(t.sp(), {{.user = samples::kRunUserId, .rights = 31, .task = 15}});
         ASSERT_TRUE(params::LoadLoggedInUser(15));
       },
       ""},
      {"February already there",
       [](PersonnelMonthTest& t) {
         fs::create_directories(t.ipe_->GetPeriodDataDir(0));
         for (const char* name : {"MZ_PARAM.DTA", "MZ_KMEN.DTA"})
           fs::copy_file(t.january_ + name, t.ipe_->GetPeriodDataDir(0) + name);
       },
       "V adresáři již existují důležité soubory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    const std::string february_master = personnel_file_bytes(ipe_->GetMasterFilePath());
    const int month = sp().GetMonth();
    EXPECT_FALSE(personnel_month());
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_EQ(sp().GetMonth(), month);
    EXPECT_EQ(personnel_file_bytes(ipe_->GetMasterFilePath()), february_master);
  }
}

// The payroll's new month after a personnel month: the personnel
// accountant's items of the employees both know come from IPE, the payroll's
// own items stay the payroll's, and the employee entered in IPE joins the
// payroll with empty records of his own.
TEST_F(PersonnelMonthTest, TheNewMonthTakesThePersonnelChangesAndTheNewEmployeesOfTheWorkCopy) {
  ASSERT_TRUE(personnel_month()) << dialogs().texts();
  edit_master(*ipe_, [](master::FieldBytes m) {
    if (m.i32(kf::ID_ZAM) == 101) m.set_text(kf::PRIJMENI, "Nováček");
    m.set_i16(kf::DENNIUVAZ, 777);  // not the personnel accountant's item
  }, {person(104, 14, "Kubát", "Adam")});
  edit_master(*closed_, [](master::FieldBytes m) { m.set_i16(kf::DENNIUVAZ, 800); });
  at(*closed_);
  auto recorder = std::make_unique<core::RecordingProtocolViewer>();
  core::RecordingProtocolViewer& viewer = *recorder;
  core::ScopedProtocolViewer scoped(std::move(recorder));
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 2);
  EXPECT_EQ(sp().GetState(), 1);

  const std::vector<Seen> seen = employees_of(in_->GetMasterFilePath());
  // the work status is the personnel accountant's: his newly entered is employed by now
  const std::vector<Seen> expected = {{101, 11, "Nováček", 0, 800}, {102, 12, "Svobodová", 0, 800},
                                      {103, 13, "Dvořák", 0, 800}, {104, 14, "Kubát", 0, 777}};
  EXPECT_EQ(seen, expected);
  // his holiday record at his position
  const std::string holiday = personnel_file_bytes(in_->GetPeriodDataDir(0) + "MZ_DOVOL.DTA");
  const std::size_t at4 = static_cast<std::size_t>(4) * payrolldata::kCerpDovFileRecordLength;
  ASSERT_GE(holiday.size(), at4 + 4);
  EXPECT_EQ(samples::StoredView(std::string_view(holiday).substr(at4, 4)).i32(payrolldata::dovol::ID_ZAM), 104);
  // no later employee gets an ID the work copy gave
  auto ms = master::TKmenStream::CreateForRead(in_->GetMasterFilePath());
  ASSERT_EQ(ms->ReadFileLabel('K', false), base::TReadLockResult::Read);
  EXPECT_GE(ms->Label()->ExtraValue(), 104u);

  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].settings.caption, "Protokol hlášení a chyb");
  std::string lines;
  for (const core::TInfoDruh& l : viewer.shown[0].lines) lines += l.Text + "\n";
  EXPECT_NE(lines.find("14 Kubát Adam: data z IPE přidána do IN"), std::string::npos) << lines;
  EXPECT_NE(dialogs().texts().find("Po odkliknutí si můžete prohlédnout nebo vytisknout protokol"),
            std::string::npos);
}

// Both accountants entered someone under the same name: the answer decides
// whether he is one person, two, or the new month stops; a stop for one
// pair and "the same" for another is a contradiction that stops it too.
TEST_F(PersonnelMonthTest, SameNamedNewEmployeesOfBothAccountantsGoAsTheAnswerSays) {
  struct Case {
    const char* name;
    int payroll_namesakes;
    std::vector<TSameEmployeeChoice> choices;
    bool started;
    std::vector<std::int32_t> ids;  // of February's employees
    std::string message;
  };
  const Case cases[] = {
      {"the same person", 1, {TSameEmployeeChoice::Same}, true, {101, 102, 103, 106}, "data aktualizována"},
      {"two people", 1, {TSameEmployeeChoice::Different}, true, {101, 102, 103, 105, 106}, "data z IPE přidána"},
      {"stop", 1, {TSameEmployeeChoice::Stop}, false, {}, "Nezdařilo se sloučit data OUT a IPE do IN"},
      {"stop, then the same", 2, {TSameEmployeeChoice::Stop, TSameEmployeeChoice::Same}, false, {},
       "Je více nových záznamů zaměstnanců: Malý Jan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(personnel_month()) << dialogs().texts();
    edit_master(*ipe_, [](master::FieldBytes) {}, {person(106, 21, "Malý", "Jan")});
    std::vector<std::function<void(master::FieldBytes)>> namesakes;
    for (int i = 0; i < c.payroll_namesakes; ++i) namesakes.push_back(person(105 + 2 * i, 20 + 2 * i, "Malý", "Jan"));
    edit_master(*closed_, [](master::FieldBytes) {}, namesakes);
    at(*closed_);
    choices_.assign(c.choices.begin(), c.choices.end());
    // each choice is confirmed
    for (std::size_t i = 0; i < c.choices.size(); ++i) dialogs().queue_answer(platform::Answer::Yes);
    auto recorder = std::make_unique<core::RecordingProtocolViewer>();
    core::RecordingProtocolViewer& viewer = *recorder;
    core::ScopedProtocolViewer scoped(std::move(recorder));
    EXPECT_EQ(mainwindow::StartNewMonth(steps_), c.started) << dialogs().texts();
    EXPECT_TRUE(choices_.empty());
    std::string told = dialogs().texts();
    for (const auto& shown : viewer.shown)
      for (const core::TInfoDruh& l : shown.lines) told += l.Text + "\n";
    EXPECT_NE(told.find(c.message), std::string::npos) << told;
    if (!c.started) {
      EXPECT_EQ(sp().GetMonth(), 1);
      EXPECT_EQ(sp().GetState(), 2);
      EXPECT_FALSE(fs::exists(in_->GetMasterFilePath()));
      // the work copy stays for the next try
      EXPECT_EQ(employees_of(ipe_->GetMasterFilePath()).size(), 4u);
      continue;
    }
    std::vector<std::int32_t> ids;
    for (const Seen& s : employees_of(in_->GetMasterFilePath())) ids.push_back(s.id);
    EXPECT_EQ(ids, c.ids);
  }
}

// A confirmation answered No brings the choice back; it cannot be left
// without a confirmed answer.
TEST_F(PersonnelMonthTest, AChoiceNotConfirmedIsAskedAgain) {
  ASSERT_TRUE(personnel_month()) << dialogs().texts();
  master::TExtObjectListKmen list;
  ASSERT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
  choices_ = {TSameEmployeeChoice::Stop, TSameEmployeeChoice::Different, TSameEmployeeChoice::Same};
  dialogs().queue_answer(platform::Answer::No);
  dialogs().queue_answer(platform::Answer::No);
  dialogs().queue_answer(platform::Answer::Yes);
  bool same = false;
  EXPECT_TRUE(mainwindow::AskSameNewEmployee(*list.RecordAt(0), *list.RecordAt(1), same));
  EXPECT_TRUE(same);
  EXPECT_TRUE(choices_.empty());
}

}  // namespace
