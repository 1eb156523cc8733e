// The move of cancelled employees to the archive over a company of three
// employees, each with his monthly-item block, holiday record, personal
// record and user data, the second marked as cancelled.
#include "mainwindow/engine/ArchiveMove.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "master/kmen/KmenRecord.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/gdpr_log.h"
#include "testsupport/fixtures/killed_child.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mesp.h"
#include "records/layouts/wpkmen.h"
#include "records/layouts/wpuzd.h"
#include "samples/stored_records.h"

namespace fs = std::filesystem;
using namespace pel;
namespace kf = pel::master::kmen;

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
bool archived_path_exists(const std::string& path) { return fs::exists(path); }

constexpr std::size_t kPers = 3000, kUzd = 10044, kMesp = 1914, kMespHeader = 29, kDovol = 6301;

// A record of `size` bytes whose every byte is `fill`, the ID in its field.
template <class F>
std::string archive_record(std::size_t size, char fill, std::int32_t id, const F& id_field) {
  std::string r(size, fill);
  pel::samples::WritableView(r).set(id_field, id);
  return r;
}

class ArchiveMoveTest : public ::testing::Test {
 public:
  void SetUp() override { make_company(samples::RunFixture::three_employees()); }
  // The company of `employees` (IDs 100 + position) with the second
  // cancelled; the personal record of the employee at position n stands at
  // personal(n), a map that is its own inverse.
  void make_company(const std::vector<samples::RunEmployee>& employees,
                    const std::function<int(int)>& personal = [](int n) { return n; }) {
    // The company parameters are read by their item keys.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    run_->write_period_files(employees);
    sp().EnsurePayrollLockFiles();
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    data_ = sp().GetPeriodDataDir(0);
    personal_ = sp().GetModuleDataDir(2);
    archive_ = sp().GetArchiveDir();
    personal_archive_ = sp().GetPersonnelArchiveDir();
    fs::create_directories(personal_);
    // Each employee's records of the position-bound files carry his own
    // fill byte ('a' + position), so that a moved record is recognised.
    std::string mesp = read_file(data_ + "MZ_MESP.DTA").substr(0, kMespHeader);
    std::string dovol(kDovol, '\0'), pers(kPers, 'L'), uzd(kUzd, 'L');
    const int count = static_cast<int>(employees.size());
    for (int n = 1; n <= count; ++n) {
      const char fill = static_cast<char>('a' + n);
      mesp += archive_record(kMesp, fill, 100 + n, pel::payrolldata::mesp::ID_ZAM);
      dovol += archive_record(kDovol, fill, 100 + n, pel::payrolldata::dovol::ID_ZAM);
      const char personal_fill = static_cast<char>('a' + personal(n));
      pers += archive_record(kPers, personal_fill, 100 + personal(n), pel::records::wpkmen::ID_ZAM);
      uzd += archive_record(kUzd, personal_fill, 100 + personal(n), pel::records::wpuzd::ID_ZAM);
    }
    std::ofstream(data_ + "MZ_MESP.DTA", std::ios::binary) << mesp;
    std::ofstream(data_ + "MZ_DOVOL.DTA", std::ios::binary) << dovol;
    std::ofstream(personal_ + "WP_KMEN.DTA", std::ios::binary) << pers;
    std::ofstream(personal_ + "WP_UZD.DTA", std::ios::binary) << uzd;
    edit_master([&personal](master::Type_Kmen_obj& e) {
      e.m().set_i32(kf::PPOS, personal(e.FPos()));
      if (e.EmployeeId() == 102) e.m().set_u8(kf::EINDIKACEZRUSENEVETY, 1);
    });
    steps_ = {};
    steps_.choose_employees = [this](master::TExtObjectListKmen&, const std::vector<std::int32_t>& candidates) {
      offered_ = candidates;
      return std::optional<std::vector<std::int32_t>>(candidates);
    };
  }
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  void edit_master(const std::function<void(master::Type_Kmen_obj&)>& edit) {
    (void)params::CompanyParams();
    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    ASSERT_GT(list.Count(), 0);
    for (int i = 0; i < list.Count(); ++i) edit(*list.RecordAt(i));
    ASSERT_TRUE(list.SaveAll()) << dialogs().texts();
    params::ResetCompanyParams();
  }
  // ID, work status, own and personal position of each master record.
  struct Row {
    std::int32_t id;
    int status, fpos, ppos;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> master_rows() {
    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    std::vector<Row> rows;
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj* e = list.RecordAt(i);
      rows.push_back({e->EmployeeId(), e->WorkStatus(), e->FPos(), e->Ppos()});
    }
    params::ResetCompanyParams();
    return rows;
  }
  // The rows of the master archive, read as stored.
  std::vector<Row> archive_rows() {
    std::string bytes = read_file(archive_ + "MZ_KMARC.DTA");
    std::vector<Row> rows;
    for (std::size_t at = kf::kSize; at + kf::kSize <= bytes.size(); at += kf::kSize) {
      const pel::master::StoredFieldBytes r(pel::samples::WritableView(bytes).Span().subspan(at, kf::kSize));
      rows.push_back({r.i32(kf::ID_ZAM), r.u8(kf::PRACSTAV), r.u16(kf::FPOS), r.i32(kf::PPOS)});
    }
    return rows;
  }
  // The employee IDs of the records of a position-bound file, after its
  // label, read from the ID field of each record.
  template <class F>
  static std::vector<std::int32_t> ids(const std::string& bytes, std::size_t header, std::size_t size,
                                       const F& id_field) {
    std::vector<std::int32_t> out;
    for (std::size_t at = header; at + size <= bytes.size(); at += size)
      out.push_back(pel::samples::StoredView(std::string_view(bytes).substr(at, size)).i32(id_field));
    return out;
  }
  // The fill bytes of the records of a position-bound file, after its label.
  static std::string fills(const std::string& bytes, std::size_t header, std::size_t size) {
    std::string out;
    for (std::size_t at = header; at + size <= bytes.size(); at += size) out += bytes[at + size / 2];
    return out;
  }
  void set_param(int offset, char value) {
    std::vector<std::uint8_t> r = run_->read_parameters();
    r.at(static_cast<std::size_t>(offset)) = static_cast<std::uint8_t>(value);
    run_->write_parameters(r);
    params::ResetCompanyParams();
  }
  // The month's files and the archives, by name.
  std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> files;
    for (const std::string& path :
         {data_ + "MZ_KMEN.DTA", data_ + "MZ_KMEN2.DTA", data_ + "MZ_MESP.DTA", data_ + "MZ_DOVOL.DTA",
          personal_ + "WP_KMEN.DTA", personal_ + "WP_UZD.DTA", archive_ + "MZ_KMARC.DTA", archive_ + "MZ_KMARC2.DTA",
          personal_archive_ + "WP_KMARC.DTA", personal_archive_ + "WP_UDARC.DTA"})
      files[path] = archived_path_exists(path) ? read_file(path) : "<none>";
    return files;
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  mainwindow::TArchiveMoveSteps steps_;
  std::vector<std::int32_t> offered_;
  std::string data_, personal_, archive_, personal_archive_;
};

TEST_F(ArchiveMoveTest, ThePickedEmployeeGoesToTheArchiveAndTheFilesCloseUp) {
  set_param(2807, 1);  // the GDPR log is kept
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MoveCancelledToArchive(steps_)) << dialogs().texts();
  EXPECT_NE(dialogs().texts().find("Ukončeno"), std::string::npos) << dialogs().texts();
  EXPECT_EQ(offered_, std::vector<std::int32_t>{102});
  // The pass showed its running position over the master file's records
  // (the label and three employees); no bar of the action outlives it.
  EXPECT_EQ(dialogs().last_progress_text(), "1 / 4");
  EXPECT_EQ(dialogs().open_progress_bars(), 0);

  // The third employee moved up into the second's place in every file.
  EXPECT_EQ(master_rows(), (std::vector<Row>{{101, 0, 1, 1}, {103, 0, 2, 2}}));
  EXPECT_EQ(fills(read_file(data_ + "MZ_MESP.DTA"), kMespHeader, kMesp), "bd");
  EXPECT_EQ(fills(read_file(data_ + "MZ_DOVOL.DTA"), kDovol, kDovol), "bd");
  EXPECT_EQ(fills(read_file(personal_ + "WP_KMEN.DTA"), 0, kPers), "Lbd");
  EXPECT_EQ(fills(read_file(personal_ + "WP_UZD.DTA"), 0, kUzd), "Lbd");
  // The archives hold him with status 50, his personal data with him.
  EXPECT_EQ(archive_rows(), (std::vector<Row>{{102, 50, 1, 1}}));
  EXPECT_EQ(fills(read_file(personal_archive_ + "WP_KMARC.DTA"), 0, kPers), "Lc");
  EXPECT_EQ(fills(read_file(personal_archive_ + "WP_UDARC.DTA"), 0, kUzd), "Lc");
  // One GDPR entry "Do archívu".
  records::TExtObjectListGdprLog log;
  ASSERT_EQ(log.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_EQ(log.RecordAt(0)->EmployeeId(), 102);
  EXPECT_EQ(log.RecordAt(0)->ActionCode(), 14);
}

// A company whose files run to several read and write blocks of the pass,
// the personal records of each pair of employees in the other order (so the
// pass reads them both forward and back): every file closes up record for
// record as for three employees.
TEST_F(ArchiveMoveTest, FilesOfManyBlocksWithPersonalRecordsOutOfOrderCloseUpRecordForRecord) {
  constexpr int kCount = 600;
  std::vector<samples::RunEmployee> employees;
  for (int n = 1; n <= kCount; ++n) {
    samples::RunEmployee e;
    e.id = 100 + n;
    e.personal_number = n;
    e.name_key = "ZAMESTNANEC " + std::to_string(n);
    e.basic_wage = 30000 + n;
    employees.push_back(e);
  }
  TearDown();
  make_company(employees, [](int n) { return n % 2 == 1 ? n + 1 : n - 1; });
  edit_master([](master::Type_Kmen_obj& e) {
    e.m().set_u8(kf::EINDIKACEZRUSENEVETY, e.EmployeeId() % 7 == 0 ? 1 : 0);
  });
  std::vector<std::int32_t> kept, moved;
  for (int n = 1; n <= kCount; ++n) (((100 + n) % 7 == 0) ? moved : kept).push_back(100 + n);
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MoveCancelledToArchive(steps_)) << dialogs().texts();
  EXPECT_EQ(offered_, moved);

  std::vector<Row> rows;
  for (std::size_t i = 0; i < kept.size(); ++i)
    rows.push_back({kept[i], 0, static_cast<int>(i + 1), static_cast<int>(i + 1)});
  EXPECT_EQ(master_rows(), rows);
  EXPECT_EQ(ids(read_file(data_ + "MZ_MESP.DTA"), kMespHeader, kMesp, pel::payrolldata::mesp::ID_ZAM), kept);
  EXPECT_EQ(ids(read_file(data_ + "MZ_DOVOL.DTA"), kDovol, kDovol, pel::payrolldata::dovol::ID_ZAM), kept);
  EXPECT_EQ(ids(read_file(personal_ + "WP_KMEN.DTA"), kPers, kPers, pel::records::wpkmen::ID_ZAM), kept);
  EXPECT_EQ(ids(read_file(personal_ + "WP_UZD.DTA"), kUzd, kUzd, pel::records::wpuzd::ID_ZAM), kept);
  EXPECT_EQ(ids(read_file(personal_archive_ + "WP_KMARC.DTA"), kPers, kPers, pel::records::wpkmen::ID_ZAM), moved);
  EXPECT_EQ(ids(read_file(personal_archive_ + "WP_UDARC.DTA"), kUzd, kUzd, pel::records::wpuzd::ID_ZAM), moved);
  EXPECT_EQ(archive_rows().size(), moved.size());
}

// The concurrent employments of a moved main employment take the one of the
// lowest work status as their main; when that one is moved in the same run
// too, the next in line becomes the main of what is left.
TEST_F(ArchiveMoveTest, TheConcurrentEmploymentsOfAMovedMainTakeTheLowestStatusAsTheirMain) {
  struct Link {
    std::int32_t id;
    int concurrent, main;
    bool operator==(const Link&) const = default;
  };
  struct Case {
    const char* name;
    std::vector<std::int32_t> cancelled;
    std::vector<Link> expected;  // of those kept
  };
  const Case cases[] = {
      {"the main moved", {102}, {{101, 1, 103}, {103, 0, 0}}},
      {"the main and then its successor moved", {102, 103}, {{101, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // 101 (registered, status 30) and 103 (status 0) work beside 102.
    edit_master([&c](master::Type_Kmen_obj& e) {
      const std::int32_t id = e.EmployeeId();
      if (id != 102) {
        e.m().set_u8(kf::SOUBEH, 1);
        e.m().set_i32(kf::SOUBEHOSCIS_ID, 102);
      }
      if (id == 101) e.m().set_u8(kf::PRACSTAV, 30);
      const bool cancel = std::find(c.cancelled.begin(), c.cancelled.end(), id) != c.cancelled.end();
      e.m().set_u8(kf::EINDIKACEZRUSENEVETY, cancel ? 1 : 0);
    });
    dialogs().queue_answer(platform::Answer::Yes);
    ASSERT_TRUE(mainwindow::MoveCancelledToArchive(steps_)) << dialogs().texts();
    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    std::vector<Link> links;
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj* e = list.RecordAt(i);
      links.push_back({e->EmployeeId(), e->m().u8(kf::SOUBEH), e->m().i32(kf::SOUBEHOSCIS_ID)});
    }
    params::ResetCompanyParams();
    EXPECT_EQ(links, c.expected);
  }
}

TEST_F(ArchiveMoveTest, AFailureAtEachStageLeavesTheMonthAndTheArchiveAsBefore) {
  struct Case {
    const char* name;
    std::function<void(ArchiveMoveTest&, mainwindow::TArchiveMoveSteps&)> arrange;
    std::string message;
    platform::Answer answer;
    // The marking of the picked employee stands (status 40, taken up by the
    // next run); the other cases end before it.
    bool marked;
  };
  const Case cases[] = {
      {"declined", [](ArchiveMoveTest&, auto&) {}, "", platform::Answer::No, false},
      {"the list cancelled",
       [](ArchiveMoveTest&, mainwindow::TArchiveMoveSteps& s) {
         s.choose_employees = [](auto&, const auto&) { return std::optional<std::vector<std::int32_t>>(); };
       },
       "", platform::Answer::Yes, false},
      {"the holiday file short of the last employee",
       [](ArchiveMoveTest& t, auto&) { fs::resize_file(t.data_ + "MZ_DOVOL.DTA", 3 * kDovol); },
       "vyšší než počet prvů Čerpání dovolené: 3\rOptimalizace nebude provedena", platform::Answer::Yes, true},
      {"a personal record of somebody else",
       [](ArchiveMoveTest& t, auto&) {
         t.edit_master([](master::Type_Kmen_obj& e) {
           if (e.EmployeeId() == 103) e.m().set_i32(kf::PPOS, 1);
         });
       },
       "pozice v personálních datech je jiného zaměstnance", platform::Answer::Yes, true},
      {"the monthly items cannot be set aside",
       [](ArchiveMoveTest& t, auto&) { fs::create_directories(t.archive_ + "MZ_MPUV.DTA/x"); }, "", platform::Answer::Yes, true},
      {"the holiday file cannot be moved in",
       [](ArchiveMoveTest&, mainwindow::TArchiveMoveSteps& s) {
         s.exchange_step_ok = [](const std::string& target) { return !target.ends_with("/MZ_DOVOL.DTA"); };
       },
       "", platform::Answer::Yes, true},
      {"the GDPR entries cannot be written",
       [](ArchiveMoveTest& t, mainwindow::TArchiveMoveSteps& s) {
         t.set_param(2807, 1);
         s.exchange_step_ok = [](const std::string& target) { return !target.empty(); };
       },
       "Nepodařilo se provést Gdpr záznam o převedení do archívu", platform::Answer::Yes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this, steps_);
    dialogs().queue_answer(c.answer);
    const std::vector<Row> rows = master_rows();
    std::map<std::string, std::string> before = snapshot();
    EXPECT_FALSE(mainwindow::MoveCancelledToArchive(steps_));
    if (!c.message.empty()) {
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    }
    EXPECT_EQ(dialogs().texts().find("Ukončeno"), std::string::npos) << dialogs().texts();
    std::vector<Row> expected = rows;
    if (c.marked) expected[1].status = 40;
    EXPECT_EQ(master_rows(), expected);
    std::map<std::string, std::string> after = snapshot();
    if (c.marked) {
      before.erase(data_ + "MZ_KMEN.DTA");
      after.erase(data_ + "MZ_KMEN.DTA");
    }
    for (const auto& [path, bytes] : before) EXPECT_TRUE(after[path] == bytes) << path;
  }
}

TEST_F(ArchiveMoveTest, AMarkLeftByAFailedRunIsMovedByTheNextAndAnArchivedEmployeeKeepsHisRow) {
  fs::resize_file(data_ + "MZ_DOVOL.DTA", 3 * kDovol);
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_FALSE(mainwindow::MoveCancelledToArchive(steps_));
  std::ofstream(data_ + "MZ_DOVOL.DTA", std::ios::binary | std::ios::app) << std::string(kDovol, 'd');

  // Nobody marked any more: the employee of status 40 is moved all the same.
  dialogs().clear();
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MoveCancelledToArchive(steps_)) << dialogs().texts();
  EXPECT_NE(dialogs().texts().find("V kmeni existují záznamy se zaměstnanci"), std::string::npos);
  EXPECT_EQ(master_rows(), (std::vector<Row>{{101, 0, 1, 1}, {103, 0, 2, 2}}));

  // Back from the archive under his old ID, cancelled again: his old row
  // is written over, his archived personal data stay.
  const std::string archived_personal = read_file(personal_archive_ + "WP_KMARC.DTA");
  edit_master([](master::Type_Kmen_obj& e) {
    if (e.EmployeeId() == 103) {
      e.m().set_i32(kf::ID_ZAM, 102);
      e.m().set_u8(kf::EINDIKACEZRUSENEVETY, 1);
    }
  });
  dialogs().clear();
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MoveCancelledToArchive(steps_)) << dialogs().texts();
  EXPECT_EQ(master_rows(), (std::vector<Row>{{101, 0, 1, 1}}));
  EXPECT_EQ(read_file(personal_archive_ + "WP_KMARC.DTA"), archived_personal);
  EXPECT_EQ(archive_rows(), (std::vector<Row>{{102, 50, 1, 1}}));
}

// Killed before the exchange, at random moments of the marking and the pass
// and as the first file is about to be set aside: the month's files are as
// they were, without a mark, and the next run, over the work copies the
// killed one left, moves the employee as an uninterrupted run does.
TEST_F(ArchiveMoveTest, KilledBeforeTheExchangeTheMonthStaysAsItWasAndTheNextRunMovesAsUsual) {
  const auto month = [this] {
    std::map<std::string, std::string> files = snapshot();
    for (auto it = files.begin(); it != files.end();)
      it = it->first.starts_with(data_) || it->first.starts_with(personal_) ? std::next(it) : files.erase(it);
    return files;
  };
  const auto run = [this] { return mainwindow::MoveCancelledToArchive(steps_); };
  // How long an uninterrupted run takes; the random kills fall in its first
  // quarter, well before the exchange at its end.
  dialogs().queue_answer(platform::Answer::Yes);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(run), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  std::mt19937 random(6060u);
  std::uniform_int_distribution<long> at(0, span / 4);
  constexpr int kKills = 12;
  int killed = 0;
  for (int i = 0; i <= kKills; ++i) {
    SCOPED_TRACE(i);
    TearDown();
    SetUp();
    const std::map<std::string, std::string> before = month();
    const std::vector<Row> rows = master_rows();
    dialogs().queue_answer(platform::Answer::Yes);
    // A run that reaches the exchange kills itself there, so a timed kill
    // that comes late (a run is quicker than the one measured when the
    // machine's load falls) still lands before the exchange; the last run
    // is killed there alone.
    steps_.exchange_step_ok = [](const std::string&) {
      ::raise(SIGKILL);
      return false;
    };
    const int code = i == kKills ? testsupport::RunInChild(run) : testsupport::RunInChild(run, at(random));
    steps_.exchange_step_ok = {};
    if (code != -SIGKILL) continue;  // ended before the kill came
    ++killed;
    EXPECT_EQ(master_rows(), rows);
    const std::map<std::string, std::string> after = month();
    for (const auto& [path, bytes] : before) EXPECT_TRUE(after.at(path) == bytes) << path;

    dialogs().clear();
    dialogs().queue_answer(platform::Answer::Yes);
    ASSERT_TRUE(mainwindow::MoveCancelledToArchive(steps_)) << dialogs().texts();
    EXPECT_EQ(master_rows(), (std::vector<Row>{{101, 0, 1, 1}, {103, 0, 2, 2}}));
    EXPECT_EQ(fills(read_file(data_ + "MZ_MESP.DTA"), kMespHeader, kMesp), "bd");
    EXPECT_EQ(fills(read_file(data_ + "MZ_DOVOL.DTA"), kDovol, kDovol), "bd");
    EXPECT_EQ(fills(read_file(personal_ + "WP_KMEN.DTA"), 0, kPers), "Lbd");
    EXPECT_EQ(fills(read_file(personal_ + "WP_UZD.DTA"), 0, kUzd), "Lbd");
    EXPECT_EQ(archive_rows(), (std::vector<Row>{{102, 50, 1, 1}}));
  }
  std::cout << "archive move: " << killed << " of " << kKills + 1 << " runs killed before the exchange\n";
  EXPECT_GE(killed, 1);
}

TEST_F(ArchiveMoveTest, RefusedWithoutTheEditRight) {
  params::ResetLoggedInUser();
  const auto before = snapshot();
  EXPECT_FALSE(mainwindow::MoveCancelledToArchive(steps_));
  EXPECT_NE(dialogs().texts().find("Akci nelze provést:"), std::string::npos) << dialogs().texts();
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
