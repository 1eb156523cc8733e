#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/progress/TShowObject.h"
#include "editors/master/archive/ArchiveDeletion.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/wpkmen.h"
#include "records/layouts/wpuzd.h"
#include "records/logs/gdpr_log.h"
#include "samples/TempDir.h"
#include "samples/stored_records.h"

namespace pel::editors::master {
namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
namespace kmen2 = pel::master::kmen2;
namespace wpkmen = records::wpkmen;
namespace wpuzd = records::wpuzd;
using platform::Answer;
using testing::EditorCompany;
using testing::Person;

constexpr std::size_t kPers = wpkmen::kSize, kUser = wpuzd::kSize;
// A byte of every record set to its employee's mark, whatever field it
// falls in: it shows a record moved with the wrong employee.
constexpr std::size_t kMark = 100;

// A record being built in a string of its bytes, written through its kind.
platform::ByteView writable(std::string& rec) {
  return platform::ByteView(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(rec.data()), rec.size()));
}

// The k-th whole-file write of a run (and, with `from_on`, every later one)
// fails at its rename: the old file stays.
int g_writes = 0, g_fail_at = 0;
bool g_from_on = false;
bool fail_kth_write(platform::SafeWriteStage stage) {
  if (stage != platform::SafeWriteStage::Create) return g_fail_at != 0 && (g_from_on ? g_writes >= g_fail_at : g_writes == g_fail_at);
  ++g_writes;
  return false;
}
struct FailingWrites {
  explicit FailingWrites(int k, bool from_on = false) {
    g_writes = 0;
    g_fail_at = k;
    g_from_on = from_on;
    previous = platform::set_safe_write_failure_hook(&fail_kth_write);
  }
  ~FailingWrites() { platform::set_safe_write_failure_hook(previous); }
  platform::SafeWriteFailureHook previous;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Four archived employees: 101 with personnel data at 2, 102 at 0, 103
// without any, 104 at 1 whose user-data record belongs to someone else.
// Every record carries its employee's mark, so a record moved with the
// wrong employee shows.
class ArchiveDeletion : public ::testing::Test {
 protected:
  EditorCompany company;
  TListActionEnv env{.gdpr_log_kept = true, .processing_month = 5, .processing_year = 2026};
  const base::TParamSpust_obj& sp = company.company().params();
  std::string master = sp.GetMasterArchiveFilePath(0);
  std::string second = pel::master::TKmenStream::CompanionPathOf(master);
  std::string pers = sp.GetPersonnelMasterArchivePath();
  std::string user = sp.GetPersonnelDataArchivePath();

  static std::uint8_t mark(std::int32_t id) { return static_cast<std::uint8_t>(id - 50); }

  void WriteArchive(bool foreign_pers_at_0 = false) {
    const std::vector<Person> people = {{.id = 101, .number = 1, .surname = "Alfa", .ppos = 2},
                                        {.id = 102, .number = 2, .surname = "Beta", .ppos = 0, .birth_number1 = "805512", .birth_number2 = "1234"},
                                        {.id = 103, .number = 3, .surname = "Gama", .ppos = -1},
                                        {.id = 104, .number = 4, .surname = "Delta", .ppos = 1}};
    std::string m, c;
    std::uint16_t n = 0;
    for (const Person& p : people) {
      auto img = testing::ImageOf(p);
      img.m().set_u16(kmen::FPOS, n++);
      pel::master::ConvertMasterRecordToFile(img);
      m.append(reinterpret_cast<const char*>(img.rec.bytes().data()), kmen::kSize);
      std::string rec(kmen2::kSize, '\0');
      pel::master::FieldBytes(writable(rec).Span()).set_i32(kmen2::INDEXPRACOVNIKA, p.id);
      rec[kMark] = static_cast<char>(mark(p.id));
      c += rec;
    }
    // Personnel positions 0, 1, 2 hold 102, 104, 101.
    std::string pf, uf;
    for (std::int32_t id : {foreign_pers_at_0 ? 999 : 102, 104, 101}) {
      std::string rec(kPers, '\0');
      writable(rec).set(wpkmen::ID_ZAM, id);
      rec[kMark] = static_cast<char>(mark(id));
      pf += rec;
      std::string u(kUser, '\0');
      writable(u).set(wpuzd::ID_ZAM, id == 104 ? 555 : id);
      u[kMark] = static_cast<char>(mark(id));
      uf += u;
    }
    samples::write_file_at(master, m);
    samples::write_file_at(second, c);
    samples::write_file_at(pers, pf);
    samples::write_file_at(user, uf);
    samples::write_file_at(sp.GetArchiveDir() + "MZ_KMARC.LCK", std::string(64, ' '));
    samples::write_file_at(sp.GetPersonnelArchiveDir() + "WP_KMARC.LCK", std::string(64, ' '));
  }

  [[nodiscard]] std::unique_ptr<pel::master::TExtObjectListKmen> ArchiveList() const {
    auto list = std::make_unique<pel::master::TExtObjectListKmen>();
    list->SourceKind = 4;
    if (list->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("archive not loaded");
    return list;
  }

  [[nodiscard]] std::vector<std::string> Files() const {
    return {slurp(master), slurp(second), slurp(pers), slurp(user)};
  }

  // (employee, action) of every GDPR entry.
  [[nodiscard]] std::vector<std::pair<std::int32_t, int>> Gdpr() const {
    records::TExtObjectListGdprLog gdpr;
    std::vector<std::pair<std::int32_t, int>> out;
    if (gdpr.Load({}) != core::LoadResult::Loaded) return out;
    for (int i = 0; i < gdpr.Count(); ++i) out.emplace_back(gdpr.RecordAt(i)->EmployeeId(), gdpr.RecordAt(i)->ActionCode());
    return out;
  }

  bool Delete(const std::vector<std::int32_t>& ids, pel::master::TExtObjectListKmen& list) {
    company.host().queue_answer(Answer::Yes);
    return DeleteEmployeesFromArchive(list, ids, env);
  }
};

const std::uint8_t* RecordStart(const std::string& file, std::size_t length, std::size_t n) {
  return reinterpret_cast<const std::uint8_t*>(file.data()) + n * length;
}
// Record n of a file of records of its kind's `length`, seen through the kind.
platform::ConstByteView record(const std::string& file, std::size_t length, std::size_t n) {
  return samples::StoredView(std::string_view(file).substr(n * length, length));
}
// The employee whose companion record n is.
std::int32_t companion_owner(const std::string& file, std::size_t n) {
  std::vector<std::uint8_t> rec(RecordStart(file, kmen2::kSize, n), RecordStart(file, kmen2::kSize, n + 1));
  return pel::master::FieldBytes{std::span<std::uint8_t>(rec)}.i32(kmen2::INDEXPRACOVNIKA);
}

TEST_F(ArchiveDeletion, RemovesTheMarkedAndRenumbersEveryFileFromZero) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> marked;
    std::vector<std::int32_t> left;
  };
  const Case cases[] = {
      {"the first", {101}, {102, 103, 104}},
      {"one in the middle", {103}, {101, 102, 104}},
      {"the last", {104}, {101, 102, 103}},
      {"first and last", {104, 101}, {102, 103}},
      {"two in the middle", {102, 103}, {101, 104}},
      {"all of them", {101, 102, 103, 104}, {}},
      {"none found", {777}, {101, 102, 103, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteArchive();
    const auto before = Files();
    const auto gdpr_before = Gdpr();
    auto list = ArchiveList();
    ASSERT_EQ(list->Count(), 4);
    ASSERT_TRUE(Delete(c.marked, *list));
    // The rebuild showed its bar and took it away again.
    ASSERT_NE(pel::core::ShowObject().Window(), nullptr);
    EXPECT_EQ(pel::core::ShowObject().Window()->BarCount(), 0U);

    const auto after = Files();
    ASSERT_EQ(after[0].size(), c.left.size() * kmen::kSize);
    ASSERT_EQ(after[1].size(), c.left.size() * kmen2::kSize);
    ASSERT_EQ(after[2].size(), c.left.size() * kPers);
    ASSERT_EQ(after[3].size(), c.left.size() * kUser);
    for (std::size_t p = 0; p < c.left.size(); ++p) {
      const std::int32_t id = c.left[p];
      SCOPED_TRACE(id);
      std::vector<std::uint8_t> rec(RecordStart(after[0], kmen::kSize, p), RecordStart(after[0], kmen::kSize, p + 1));
      const pel::master::FieldBytes m{std::span<std::uint8_t>(rec)};
      EXPECT_EQ(m.i32(kmen::ID_ZAM), id);
      EXPECT_EQ(m.u16(kmen::FPOS), p);
      EXPECT_EQ(m.i32(kmen::PPOS), static_cast<std::int32_t>(p));
      EXPECT_EQ(companion_owner(after[1], p), id);
      EXPECT_EQ(RecordStart(after[1], kmen2::kSize, p)[kMark], mark(id));
      // Personnel data move with their employee; 103 had none and gets an
      // empty record of his own.
      EXPECT_EQ(record(after[2], kPers, p).i32(wpkmen::ID_ZAM), id);
      EXPECT_EQ(RecordStart(after[2], kPers, p)[kMark], id == 103 ? 0 : mark(id));
      // 104's user data belonged to someone else: an empty record of his.
      EXPECT_EQ(record(after[3], kUser, p).i32(wpuzd::ID_ZAM), id);
      EXPECT_EQ(RecordStart(after[3], kUser, p)[kMark], id == 103 || id == 104 ? 0 : mark(id));
    }
    // The old files stay as backups.
    EXPECT_EQ(slurp(sp.GetArchiveDir() + "MZ_KMPA.DTA"), before[0]);
    EXPECT_EQ(slurp(sp.GetArchiveDir() + "MZ_KMPA2.DTA"), before[1]);
    EXPECT_EQ(slurp(sp.GetPersonnelArchiveDir() + "WP_KMPA.DTA"), before[2]);
    EXPECT_EQ(slurp(sp.GetPersonnelArchiveDir() + "WP_UDPA.DTA"), before[3]);
    // One entry of action 15 per removed employee, in archive order.
    auto gdpr = Gdpr();
    gdpr.erase(gdpr.begin(), gdpr.begin() + static_cast<std::ptrdiff_t>(gdpr_before.size()));
    std::vector<std::pair<std::int32_t, int>> expected;
    for (std::int32_t id : {101, 102, 103, 104})
      if (IsIdSelected(c.marked, id)) expected.emplace_back(id, 15);
    EXPECT_EQ(gdpr, expected);
    // The screen's list and a new load both show what is left.
    EXPECT_EQ(list->Count(), static_cast<int>(c.left.size()));
    const auto reloaded = ArchiveList();
    ASSERT_EQ(reloaded->Count(), static_cast<int>(c.left.size()));
    for (std::size_t p = 0; p < c.left.size(); ++p) EXPECT_EQ(reloaded->RecordAt(static_cast<int>(p))->EmployeeId(), c.left[p]);
  }
}

TEST_F(ArchiveDeletion, ASuccessfulRunLogsTheErasedEmployeeAndDropsTheCompressedArchives) {
  WriteArchive();
  const std::string payroll_zip = sp.GetModuleDir(0) + "MZARCH.ZIP", personnel_zip = sp.GetPersonnelModuleDir() + "PEARCH.ZIP";
  samples::write_file_at(payroll_zip, "zip");
  samples::write_file_at(personnel_zip, "zip");
  auto list = ArchiveList();
  ASSERT_TRUE(Delete({102}, *list));
  EXPECT_FALSE(fs::exists(payroll_zip));
  EXPECT_FALSE(fs::exists(personnel_zip));
  records::TExtObjectListGdprLog gdpr;
  ASSERT_EQ(gdpr.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(gdpr.Count(), 1);
  const records::Type_GdprLog_obj& e = *gdpr.RecordAt(0);
  EXPECT_EQ(e.EmployeeId(), 102);
  EXPECT_EQ(e.ActionCode(), 15);
  EXPECT_EQ(e.UserId(), 7);
  EXPECT_EQ(e.UserLogin(), "novak");
  EXPECT_EQ(e.Detail().rfind("zam.: Beta Jan; ID: 102", 0), 0u) << e.Detail();
  EXPECT_NE(e.Description().find("Rodné číslo: 805512"), std::string::npos) << e.Description();
}

// A failure at any whole-file write, backup or replacement, leaves every
// archive file as it was and writes no GDPR entry.
TEST_F(ArchiveDeletion, AFailedBackupOrReplacementLeavesEveryFileAsBefore) {
  // Writes 1-4 back the four files up, 5-8 replace them.
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    WriteArchive();
    const auto before = Files();
    const auto gdpr_before = Gdpr();
    auto list = ArchiveList();
    company.host().clear();
    {
      FailingWrites failing(k);
      EXPECT_FALSE(Delete({102, 103}, *list));
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Gdpr(), gdpr_before);
    EXPECT_EQ(list->Count(), 4);
    EXPECT_TRUE(company.host().saw(k <= 4 ? "Při pokusu o zálohu archívu před optimalizací došlo k chybě"
                                          : "Vše se pokusíme vrátit do předchozího stavu"));
    EXPECT_FALSE(company.host().saw("nepodařilo se vše vrátit zpět"));
  }
}

// Without personnel archives the run makes them; when it fails, the files
// it made go again. The opening of the list gave the missing companion file
// a label, which is no employee's companion record.
TEST_F(ArchiveDeletion, MissingCompanionAndPersonnelArchivesAreNoError) {
  WriteArchive();
  for (const std::string& f : {second, pers, user}) fs::remove(f);
  const std::string before = slurp(master);
  auto list = ArchiveList();
  const std::string labelled = slurp(second);
  ASSERT_EQ(labelled.size(), kmen2::kSize);
  {
    // Writes 1-2 back the master and companion files up, 3-6 replace the four files.
    FailingWrites failing(6);
    EXPECT_FALSE(Delete({103}, *list));
  }
  EXPECT_EQ(slurp(master), before);
  EXPECT_EQ(slurp(second), labelled);
  for (const std::string& f : {pers, user}) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_FALSE(fs::exists(sp.GetPersonnelArchiveDir() + "WP_KMPA.DTA"));

  ASSERT_TRUE(Delete({103}, *list));
  const std::string c = slurp(second), p = slurp(pers), u = slurp(user);
  ASSERT_EQ(c.size(), 3 * kmen2::kSize);
  ASSERT_EQ(p.size(), 3 * kPers);
  ASSERT_EQ(u.size(), 3 * kUser);
  std::size_t i = 0;
  for (std::int32_t id : {101, 102, 104}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(companion_owner(c, i), id);
    EXPECT_EQ(std::string(c.data() + i * kmen2::kSize + 4, 13), std::string(13, '\0'));
    EXPECT_EQ(record(p, kPers, i).i32(wpkmen::ID_ZAM), id);
    EXPECT_EQ(record(u, kUser, i).i32(wpuzd::ID_ZAM), id);
    ++i;
  }
}

// Mended: a rollback whose copies fail says so instead of passing silently.
TEST_F(ArchiveDeletion, ARollbackThatCannotPutTheFilesBackIsReported) {
  WriteArchive();
  auto list = ArchiveList();
  {
    FailingWrites failing(6, true);  // the companion's replacement and every restore
    EXPECT_FALSE(Delete({102}, *list));
  }
  EXPECT_TRUE(company.host().saw("nepodařilo se vše vrátit zpět do stavu před akcí."));
}

// Bad input stops the deletion before any archive file or backup is written.
TEST_F(ArchiveDeletion, ADamagedArchiveIsRefusedBeforeAnythingChanges) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* message;
  };
  const Case cases[] = {
      {"a master file cut short", [&] { fs::resize_file(master, 2 * kmen::kSize + 100); }, "neúplná věta"},
      {"a personnel file cut short", [&] { fs::resize_file(pers, 2 * kPers + 7); }, "neúplná věta"},
      {"a user-data file cut short", [&] { fs::resize_file(user, kUser + 1); }, "neúplná věta"},
      {"user data missing for a personnel record", [&] { fs::resize_file(user, kUser); },
       "Chyba čtení - Archívní personální uživatelská data na pozici: 1"},
      {"a personnel record of another employee", [&] { WriteArchive(true); },
       "Chyba - pozice v archívu personálních dat je jiného zaměstnance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* backup : {"MZ_KMPA.DTA", "MZ_KMPA2.DTA"}) fs::remove(sp.GetArchiveDir() + backup);
    for (const char* backup : {"WP_KMPA.DTA", "WP_UDPA.DTA"}) fs::remove(sp.GetPersonnelArchiveDir() + backup);
    WriteArchive();
    c.damage();
    const auto before = Files();
    company.host().clear();
    pel::master::TExtObjectListKmen list;
    list.SourceKind = 4;
    EXPECT_FALSE(Delete({101}, list));
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Gdpr().empty());
    EXPECT_FALSE(fs::exists(sp.GetArchiveDir() + "MZ_KMPA.DTA"));
    EXPECT_FALSE(fs::exists(sp.GetPersonnelArchiveDir() + "WP_KMPA.DTA"));
    EXPECT_TRUE(company.host().saw(c.message)) << (company.Messages().empty() ? "" : company.Messages().back());
  }
}

// Another user working with an archived employee's record keeps the
// archive as it is.
TEST_F(ArchiveDeletion, ARecordAnotherUserHoldsRefusesTheDeletion) {
  WriteArchive();
  const auto before = Files();
  auto list = ArchiveList();
  base::SetNetworkLockingOn(true);
  for (const auto& [path, length] : {std::pair{master, kmen::kSize}, std::pair{pers, kPers}}) {
    SCOPED_TRACE(path);
    auto other = base::TFixedFileStream::CreateSharedReadWrite(path, static_cast<std::int32_t>(length), true);
    ASSERT_TRUE(other->LockRecord(2));
    company.host().clear();
    EXPECT_FALSE(Delete({101}, *list));
    EXPECT_TRUE(company.host().saw("S archívem právě pracuje jiný uživatel")) << company.host().texts();
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Gdpr().empty());
  }
  // Released, the archive is the run's alone.
  EXPECT_TRUE(Delete({101}, *list));
  base::SetNetworkLockingOn(false);
}

TEST_F(ArchiveDeletion, RefusalsChangeNothing) {
  WriteArchive();
  const auto before = Files();
  auto list = ArchiveList();
  // No to the question (the default answer).
  EXPECT_FALSE(DeleteEmployeesFromArchive(*list, {101}, env));
  EXPECT_TRUE(company.host().saw("Chcete natrvalo odstranit ze systému Kovra vybrané zaměstnance?"));
  // Without the edit right.
  TListActionEnv refused = env;
  refused.edit_access_state = 2;
  refused.access_message = "Nemáte právo";
  EXPECT_FALSE(DeleteEmployeesFromArchive(*list, {101}, refused));
  EXPECT_EQ(company.Messages().back(), "Info: Akci nelze provést:\rNemáte právo");
  // A list that is not the archive's.
  pel::master::TExtObjectListKmen current;
  EXPECT_FALSE(DeleteEmployeesFromArchive(current, {101}, env));
  EXPECT_EQ(company.Messages().back(),
            "Interní chyba: Má se pracovat s archívem a přitom není volán s \"KmenArc\"");
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(Gdpr().empty());
  EXPECT_EQ(list->Count(), 4);
}

}  // namespace
}  // namespace pel::editors::master
