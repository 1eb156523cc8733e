// A pre-processing (224) or computation (225) is all or nothing for the
// period's files: a run that is repeated, refused, fails on a write, meets a
// damaged file or is killed leaves either the period as it was or exactly
// what one uninterrupted run leaves.
#include <gtest/gtest.h>
#include "core/files/file_utils.h"
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "platform/files/folder_lock.h"
#include "kontroly/files/StagedRun.h"
#include "platform/files/shared_file.h"
#include "vypoc/tests/run_test_support.h"

extern char** environ;

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;

namespace {

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
constexpr std::size_t kKmen = 16381;

// Every file and folder under the period data folder: relative path ->
// bytes ("<folder>" for a folder).
using Folder = std::map<std::string, std::string>;

Folder ReadFolder(const std::string& dir) {
  Folder files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string rel = fs::relative(e.path(), dir).string();
    if (e.is_directory()) {
      files[rel] = "<folder>";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[rel] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void RestoreFolder(const std::string& dir, const Folder& files) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  for (const auto& [name, bytes] : files) {
    if (bytes == "<folder>") {
      fs::create_directories(dir + name);
    } else {
      pel::samples::write_file_at(dir + name, bytes);
    }
  }
}

// Today's date stamps of the parameter record, so that runs on both sides of
// midnight compare.
Folder WithoutDates(Folder files) {
  std::string& par = files["MZ_PARAM.DTA"];
  for (const char* name : {"PREDZPRACVYP", "VYPOCETMEZD"}) {
    const pel::params::ParamField* p = pel::params::FindParamField(name);
    if (par.size() >= p->file_offset + p->file_size) par.replace(p->file_offset, p->file_size, p->file_size, '\0');
  }
  return files;
}

std::int32_t KmenI32(const std::string& kmen_file, int record, const pel::master::Field& f) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(kmen_file.at(record * kKmen + f.offset + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}

void SetKmenI32(std::string& kmen_file, int record, const pel::master::Field& f, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    kmen_file.at(record * kKmen + f.offset + i) = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// A salaried employee, an hourly part-timer, a leaver and an agreement paid
// by a wage item of 9000.
std::vector<RunEmployee> Company() {
  std::vector<RunEmployee> e = RunFixture::three_employees();
  RunEmployee dpp;
  dpp.id = 104;
  dpp.personal_number = 14;
  dpp.name_key = "KRATKA ANNA";
  dpp.employment = 2;
  dpp.category = 3;
  dpp.wage_items = {{10, 9000}};
  e.push_back(dpp);
  return e;
}

class RunSafetyTest : public pel::vypoc::run_test::WholeRunTest {
 protected:
  // A new company, with `preprocessed` after 224, with `computed` after 225.
  void Prepare(RunFixture& f, bool preprocessed, bool computed = false) {
    f.write_period_files(Company());
    if (!preprocessed) return;
    ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
    ClearRunWin(f);
    if (computed) {
      ASSERT_EQ(Run(f, "225"), 0) << host_->texts();
    }
    host_->clear();
  }
};

}  // namespace

TEST_F(RunSafetyTest, RepeatedRunsLeaveWhatOneRunLeaves) {
  RunFixture f;
  Prepare(f, true, true);
  const Folder once = ReadFolder(f.data_dir());
  const std::string kmen_file = once.at("MZ_KMEN.DTA");
  EXPECT_EQ(KmenI32(kmen_file, 1, kmen::DANZAKLAD), 42000);
  EXPECT_EQ(static_cast<std::uint8_t>(kmen_file.at(3 * kKmen + kmen::PRACSTAV.offset)), 20);

  // The computation over a computed month would add the month to the year
  // totals a second time; the pre-processing over pre-processed records would
  // count exits and resets again (a leaver computed as gone).
  struct Case {
    const char* action;
    const char* message;
  };
  for (const Case& c : {Case{"225", "Výpočet tohoto měsíce již proběhl"},
                        Case{"224", "Předzpracování tohoto měsíce již proběhlo"},
                        Case{"225", "Výpočet tohoto měsíce již proběhl"}}) {
    host_->clear();
    EXPECT_EQ(Run(f, c.action), 252) << c.action;
    EXPECT_NE(host_->texts().find(c.message), std::string::npos) << c.action << ": " << host_->texts();
    EXPECT_TRUE(ReadFolder(f.data_dir()) == once) << c.action;
  }

  // A month pre-processed again from its IN data computes to the same files.
  RunFixture g;
  Prepare(g, true, true);
  EXPECT_TRUE(WithoutDates(ReadFolder(g.data_dir())) == WithoutDates(once));
}

TEST_F(RunSafetyTest, DamagedInputStopsTheRunBeforeAnythingChanges) {
  using Damage = std::function<void(std::string& bytes, std::size_t record)>;
  const Damage cut_in_half = [](std::string& b, std::size_t r) {
    std::size_t half = b.size() / 2;
    if (half % r == 0) --half;
    b.resize(half);
  };
  const Damage emptied = [](std::string& b, std::size_t) { b.clear(); };
  const Damage garbled_label = [](std::string& b, std::size_t) {
    for (std::size_t i = 0; i < 13; ++i) b.at(i) = static_cast<char>(0xA5);
  };
  const Damage foreign_company = [](std::string& b, std::size_t) { b.at(1) = 9; };
  const Damage foreign_month = [](std::string& b, std::size_t) { b.at(3) = 7; };
  const Damage partial_record = [](std::string& b, std::size_t) { b.append(7, '\x11'); };
  // Whole records, but fewer than the master file's employees need.
  const Damage to_label = [](std::string& b, std::size_t r) { b.resize(r); };
  const Damage two_records = [](std::string& b, std::size_t r) { b.resize(2 * r); };
  // The label and two of the four employees: whole records, a file that
  // reads as a smaller company.
  const Damage two_employees = [](std::string& b, std::size_t r) { b.resize(3 * r); };

  const char* kLength = "není regulérní soubor";
  const char* kLabel = "Chybná jmenovka souboru";
  const char* kNoLabel = "chybí jmenovka";
  const char* kShort = "je kratší, než vyžaduje soubor kmenů";
  const char* kMasterShort = "obsahuje méně zaměstnanců (2), než ukazují soubory období";
  struct Case {
    const char* file;
    std::size_t record;
    const char* damage;
    Damage apply;
    const char* message;
  };
  std::vector<Case> labelled;
  for (const auto& [file, record] : {std::pair<const char*, std::size_t>{"MZ_KMEN.DTA", kKmen},
                                     {"MZ_MESP.DTA", 29},
                                     {"MZ_ROZPD.DTA", 199}}) {
    labelled.push_back({file, record, "cut in half", cut_in_half, kLength});
    labelled.push_back({file, record, "emptied", emptied, kNoLabel});
    labelled.push_back({file, record, "garbled label", garbled_label, kLabel});
    labelled.push_back({file, record, "another company's", foreign_company, kLabel});
    labelled.push_back({file, record, "another month's", foreign_month, kLabel});
    labelled.push_back({file, record, "trailing partial record", partial_record, kLength});
  }
  labelled.push_back({"MZ_KMEN.DTA", kKmen, "cut after two employees", two_employees, kMasterShort});
  std::vector<Case> computation = labelled;
  for (const Case& c : std::vector<Case>{
           {"MZ_MESP.DTA", 29, "cut before the agreement's items", to_label, kShort},
           {"MZ_ROZPD.DTA", 199, "cut before the leaver's schedule", to_label, kShort},
           {"MZ_DOVOL.DTA", 6301, "cut in half", cut_in_half, kLength},
           {"MZ_DOVOL.DTA", 6301, "emptied", emptied, kShort},
           {"MZ_DOVOL.DTA", 6301, "cut to two records", two_records, kShort},
           {"MZ_DOVOL.DTA", 6301, "trailing partial record", partial_record, kLength},
           {"MZ_RKAL.DTA", 1875, "trailing partial record", partial_record, kLength}})
    computation.push_back(c);

  for (const bool vypocet : {false, true}) {
    for (const Case& c : vypocet ? computation : labelled) {
      const std::string what = std::string(vypocet ? "225, " : "224, ") + c.file + " " + c.damage;
      RunFixture f;
      Prepare(f, vypocet);
      std::string bytes = f.read_data_file(c.file);
      ASSERT_FALSE(bytes.empty()) << what;
      c.apply(bytes, c.record);
      pel::samples::write_file_at(f.data_dir() + c.file, bytes);
      const Folder before = ReadFolder(f.data_dir());
      host_->clear();
      EXPECT_EQ(Run(f, vypocet ? "225" : "224"), 252) << what;
      EXPECT_NE(host_->texts().find(c.message), std::string::npos) << what << ": " << host_->texts();
      EXPECT_NE(host_->texts().find(c.file), std::string::npos) << what << ": " << host_->texts();
      EXPECT_TRUE(ReadFolder(f.data_dir()) == before) << what;
    }
  }
}

TEST_F(RunSafetyTest, DamagedHolidayBalanceEndsTheRunWithItsName) {
  RunFixture f;
  Prepare(f, true);
  std::string kmen_file = f.read_data_file("MZ_KMEN.DTA");
  SetKmenI32(kmen_file, 1, kmen::DOVNAROKHOD, 2147483600);
  SetKmenI32(kmen_file, 1, kmen::DOVUPRAVAHOD, 1000);
  pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", kmen_file);
  const Folder before = ReadFolder(f.data_dir());
  EXPECT_EQ(Run(f, "225"), 225);
  EXPECT_NE(host_->texts().find("Hodnota mimo rozsah ZUSTATDOVHOD"), std::string::npos) << host_->texts();
  EXPECT_TRUE(ReadFolder(f.data_dir()) == before);
}

namespace {
// The whole-file write that fails: the n-th from the start of a run (0: none).
int g_write = 0;
int g_fail_at = 0;
bool FailNthWrite(platform::SafeWriteStage stage) {
  if (stage != platform::SafeWriteStage::Write) return false;
  return ++g_write == g_fail_at;
}
}  // namespace

TEST_F(RunSafetyTest, AFailedWriteEndsTheRunAndLeavesThePeriodAsItWas) {
  // The output files of an earlier computation, which a computation rewrites
  // whole.
  std::map<std::string, std::string> outputs;
  {
    RunFixture computed;
    Prepare(computed, true, true);
    for (const char* name : {"MZ_SRAZ.DTA", "MZ_NAHPN.DTA", "MZ_VYSTU.DTA", "MZ_DOCH.DTA", "MZ_INSTR.DTA"})
      outputs[name] = computed.read_data_file(name) + std::string(1, '\0');
  }
  for (const bool vypocet : {false, true}) {
    RunFixture f;
    Prepare(f, vypocet);
    if (vypocet) {
      for (const auto& [name, bytes] : outputs) pel::samples::write_file_at(f.data_dir() + name, bytes);
    }
    const Folder before = ReadFolder(f.data_dir());
    const std::string action = vypocet ? "225" : "224";
    // How many whole-file writes one run makes.
    g_write = 0;
    g_fail_at = 0;
    platform::SafeWriteFailureHook previous = platform::set_safe_write_failure_hook(FailNthWrite);
    ASSERT_EQ(Run(f, action), 0) << host_->texts();
    const Folder after = WithoutDates(ReadFolder(f.data_dir()));
    const int writes = g_write;
    ASSERT_GT(writes, 0) << action;
    // Each of them failing in turn: a disk that fills at that moment.
    for (int n = 1; n <= writes; ++n) {
      RestoreFolder(f.data_dir(), before);
      host_->clear();
      g_write = 0;
      g_fail_at = n;
      EXPECT_EQ(Run(f, action), std::stoi(action)) << action << " write " << n;
      EXPECT_NE(host_->texts().find("Výpočet byl přerušen"), std::string::npos) << action << " write " << n;
      EXPECT_TRUE(ReadFolder(f.data_dir()) == before) << action << " write " << n;
    }
    g_fail_at = 0;
    platform::set_safe_write_failure_hook(previous);
    std::cout << action << ": each of its " << writes << " whole-file writes failed in turn\n";

    // Files may not grow past the master file's size less one byte: the
    // run's copy of the master cannot be written.
    RestoreFolder(f.data_dir(), before);
    host_->clear();
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{static_cast<rlim_t>(before.at("MZ_KMEN.DTA").size() - 1), limit.rlim_max};
    const auto old_signal = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int code = Run(f, action);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ::signal(SIGXFSZ, old_signal);
    EXPECT_EQ(code, std::stoi(action)) << host_->texts();
    EXPECT_TRUE(ReadFolder(f.data_dir()) == before) << action;

    RestoreFolder(f.data_dir(), before);
    EXPECT_EQ(Run(f, action), 0);
    EXPECT_TRUE(WithoutDates(ReadFolder(f.data_dir())) == after);
  }
}

// The computation may take the master file the pre-processing has just
// written from memory instead of reading it again; a file another program
// writes in between (the same file, the same size, one field changed) is
// read afresh, and the computation goes by what it now holds.
TEST_F(RunSafetyTest, AMasterFileChangedBetweenTheStepsIsReadAfresh) {
  RunFixture f;
  // Enough employees for a master file that is handed over in memory.
  std::vector<RunEmployee> company;
  for (int i = 0; i < 70; ++i) {
    RunEmployee e = RunFixture::three_employees()[static_cast<std::size_t>(i % 3)];
    e.id = 1000 + i;
    e.personal_number = i + 1;
    company.push_back(e);
  }
  f.write_period_files(company);
  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  ClearRunWin(f);
  const std::string kmen_path = f.data_dir() + "/MZ_KMEN.DTA";
  ASSERT_GE(fs::file_size(kmen_path), std::uintmax_t{1} << 20);
  std::string kmen_file = ReadFolder(f.data_dir()).at("MZ_KMEN.DTA");
  ASSERT_EQ(KmenI32(kmen_file, 1, kmen::MZDZAKLAD), 42000);
  // Past the clock tick of the pre-processing's writes, then in place.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  SetKmenI32(kmen_file, 1, kmen::MZDZAKLAD, 50000);
  {
    const int fd = ::open(kmen_path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, kmen_file.data() + kKmen, kKmen, static_cast<off_t>(kKmen)), static_cast<ssize_t>(kKmen));
    ::close(fd);
  }
  host_->clear();
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();
  const std::string computed = ReadFolder(f.data_dir()).at("MZ_KMEN.DTA");
  EXPECT_EQ(KmenI32(computed, 1, kmen::DANZAKLAD), 50000);
  EXPECT_EQ(KmenI32(computed, 4, kmen::DANZAKLAD), 42000);
}

TEST_F(RunSafetyTest, ASecondRunOverThePeriodIsRefused) {
  RunFixture f;
  Prepare(f, false);
  const Folder before = ReadFolder(f.data_dir());
  platform::FolderLock other;
  ASSERT_TRUE(other.try_lock(f.data_dir()));
  EXPECT_EQ(Run(f, "224"), 224);
  EXPECT_NE(host_->texts().find("Nad obdobím právě běží jiný výpočet"), std::string::npos) << host_->texts();
  EXPECT_TRUE(ReadFolder(f.data_dir()) == before);
  other.unlock();
  EXPECT_EQ(Run(f, "224"), 0);
}

namespace {

pid_t Spawn(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

namespace {

// What a file of the period folder is on the disk: its inode and bytes.
struct OnDisk {
  ino_t inode = 0;
  std::string bytes;
};
std::map<std::string, OnDisk> PeriodFilesOnDisk(const std::string& dir) {
  std::map<std::string, OnDisk> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file() || e.is_symlink()) continue;
    struct stat st {};
    if (::stat(e.path().c_str(), &st) != 0) continue;
    files[e.path().filename().string()] = {st.st_ino, pel::core::ReadFileToString(e.path().string())};
  }
  return files;
}

// Whether the staging folder holds a hard link to a file of the period.
bool StagedAsLink(const std::string& dir) {
  const std::string staging = dir + pel::kontroly::kStagingFolderName + "/";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(staging, ec)) {
    struct stat staged {}, own {};
    if (::lstat(e.path().c_str(), &staged) == 0 && ::stat((dir + e.path().filename().string()).c_str(), &own) == 0 &&
        staged.st_ino == own.st_ino)
      return true;
  }
  return false;
}

// A company whose master file passes the size from which a run stages its
// files as hard links instead of copies. With `spread_departments` its
// departments alternate down the file, so the computation, which goes
// department by department, changes the records out of file order.
std::vector<RunEmployee> LargeCompany(bool spread_departments = false) {
  std::vector<RunEmployee> e = Company();
  for (int i = 0; e.size() * kKmen < (std::size_t{3} << 19); ++i) {
    RunEmployee more = e[static_cast<std::size_t>(i % 2)];
    more.id = 200 + i;
    more.personal_number = 100 + i;
    more.name_key = "ZAMESTNANEC " + std::to_string(i);
    if (spread_departments) more.department = 1 + i % 3;
    e.push_back(more);
  }
  return e;
}

}  // namespace

// The program is killed at random moments of a pre-processing or a
// computation, and the payroll program runs the interrupted action (and the
// computation after a pre-processing) again; the period must then hold
// exactly what one uninterrupted run leaves. Right after each kill, every
// file of the period that is still the file it was (the same inode) holds
// the bytes it had: a run never writes the period's files in place, and
// not through the hard links of a large company's staging either.
// PEL_GORVAX_PROGRAM names another build of the program to measure.
TEST(RunSafetyBinary, KilledRunsEndAsOneUninterruptedRun) {
  const char* other = std::getenv("PEL_GORVAX_PROGRAM");
  const std::string built = other != nullptr ? other : kBuiltProgram;
  ASSERT_TRUE(fs::exists(built)) << built;
  struct Case {
    const char* company;
    std::vector<RunEmployee> employees;
    int kills;
    int from_percent, to_percent;  // the kills' window, in percent of a run's time
  };
  // The large company's kills fall in the middle of its runs, where its
  // files are staged.
  for (const Case& c : {Case{"four employees", Company(), 100, 0, 110},
                        Case{"a large company", LargeCompany(), 24, 10, 70},
                        Case{"a large company, its departments out of file order", LargeCompany(true), 24, 10, 70}}) {
    SCOPED_TRACE(c.company);
    RunFixture f;
    f.write_period_files(c.employees);
    fs::create_directories(fs::path(f.program_path()).parent_path());
    fs::copy_file(built, f.program_path(), fs::copy_options::overwrite_existing);
    const std::string dir = f.data_dir();
    auto run = [&](const char* action) { return Wait(Spawn(f.program_path(), {f.period_code(), action})); };

    const Folder start = ReadFolder(dir);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(run("224"), 0);
    const auto t1 = std::chrono::steady_clock::now();
    const Folder preprocessed = ReadFolder(dir);
    ASSERT_EQ(run("225"), 0);
    const auto t2 = std::chrono::steady_clock::now();
    const Folder reference = WithoutDates(ReadFolder(dir));
    const auto span224 = std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count();
    const auto span225 = std::chrono::duration_cast<std::chrono::microseconds>(t2 - t1).count();

    std::mt19937 random(20261217);
    int killed = 0;
    int differed = 0;
    int changed_in_place = 0;
    int killed_while_linked = 0;
    // One kill of the run `vypocet` names, `delay` microseconds after its
    // start, and the reruns after it.
    auto kill_and_rerun = [&](int i, bool vypocet, long delay, long span) {
      RestoreFolder(dir, vypocet ? preprocessed : start);
      const std::map<std::string, OnDisk> before = PeriodFilesOnDisk(dir);
      const pid_t pid = Spawn(f.program_path(), {f.period_code(), vypocet ? "225" : "224"});
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      ::kill(pid, SIGKILL);
      if (Wait(pid) == -SIGKILL) ++killed;
      if (StagedAsLink(dir)) ++killed_while_linked;
      for (const auto& [name, now] : PeriodFilesOnDisk(dir)) {
        const auto was = before.find(name);
        if (was != before.end() && was->second.inode == now.inode && was->second.bytes != now.bytes) {
          ADD_FAILURE() << name << " changed in place, kill " << i;
          ++changed_in_place;
        }
      }
      // Their codes say whether a rerun was refused (a period left as it was)
      // or ran and left something else.
      const int again224 = vypocet ? 0 : run("224");
      const int again225 = run("225");
      const Folder now = WithoutDates(ReadFolder(dir));
      if (now != reference) {
        ++differed;
        // Which files, so that a rare failure on another machine says where.
        std::string which;
        for (const auto& [name, bytes] : reference)
          if (now.count(name) == 0 || now.at(name) != bytes) which += " " + name;
        for (const auto& entry : now)
          if (reference.count(entry.first) == 0) which += " +" + entry.first;
        ADD_FAILURE() << (vypocet ? "225" : "224") << " killed after " << delay << " of " << span
                      << " us left a period unlike one uninterrupted run (the runs again ended with "
                      << (vypocet ? "" : "224: " + std::to_string(again224) + ", ") << "225: " << again225
                      << "):" << which;
      }
    };
    int kills = 0;
    for (; kills < c.kills; ++kills) {
      const bool vypocet = kills % 2 == 1;
      const auto span = vypocet ? span225 : span224;
      std::uniform_int_distribution<long> at(span * c.from_percent / 100, span * c.to_percent / 100);
      kill_and_rerun(kills, vypocet, at(random), span);
    }
    // The staging's links stand for a part of a run whose place in it moves
    // with the machine's load (a run under the sanitizers or beside a build
    // is not timed like the first one): when no random kill met them, the
    // kills step through the whole run until one does, so that the case the
    // test is for is always met and never left to chance.
    if (c.employees.size() > 4) {
      for (int step = 0; killed_while_linked == 0 && step < 60; ++step, ++kills) {
        const bool vypocet = step % 2 == 1;
        const auto span = vypocet ? span225 : span224;
        kill_and_rerun(kills, vypocet, span * (2 + (step / 2) * 4) / 100, span);
      }
    }
    std::cout << c.company << ": kill -9 at " << kills << " points (" << killed << " killed before their end, "
              << killed_while_linked << " with files staged as links): " << differed
              << " periods differed from one uninterrupted run, " << changed_in_place << " files changed in place\n";
    EXPECT_EQ(differed, 0);
    if (c.employees.size() > 4) {
      EXPECT_GT(killed_while_linked, 0) << "no kill met the staging's hard links";
    }
  }
}

// The installed console over a master file cut at a record boundary: the
// monthly-item blocks and the holiday records still show all four
// employees, so neither the pre-processing nor the computation runs over
// the two that are left, and nothing of the period changes.
TEST(RunSafetyBinary, AMasterFileCutAtARecordBoundaryIsRefusedBeforeAnythingIsWritten) {
  const char* other = std::getenv("PEL_GORVAX_PROGRAM");
  const std::string built = other != nullptr ? other : kBuiltProgram;
  ASSERT_TRUE(fs::exists(built)) << built;
  RunFixture f;
  f.write_period_files(Company());
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(built, f.program_path(), fs::copy_options::overwrite_existing);
  const std::string dir = f.data_dir();
  auto run = [&](const char* action) { return Wait(Spawn(f.program_path(), {f.period_code(), action})); };
  const Folder start = ReadFolder(dir);
  ASSERT_EQ(run("224"), 0);
  const Folder preprocessed = ReadFolder(dir);
  for (const bool vypocet : {false, true}) {
    const char* action = vypocet ? "225" : "224";
    Folder cut = vypocet ? preprocessed : start;
    cut.at("MZ_KMEN.DTA").resize(3 * kKmen);
    RestoreFolder(dir, cut);
    EXPECT_EQ(run(action), 252) << action;
    EXPECT_TRUE(ReadFolder(dir) == cut) << action << ": the period changed";
  }
}
