// The master file streams and the employee list: labels, loading with the
// status switches, two users changing two employees, damaged files, sorts.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "master/kmen/KmenConvert.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/tests/master_test_support.h"
#include "base/files/TFixedFileStream.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::master {
namespace {

using testing::Employee;
using testing::MasterEnv;

std::vector<Employee> Staff() {
  return {
      {.id = 1, .number = 101, .surname = "Hudec", .first_name = "Petr", .status = 0, .department = 20},
      {.id = 2, .number = 102, .surname = "Chalupa", .first_name = "Jan", .status = 30, .department = 10},
      {.id = 3, .number = 103, .surname = "Cibulka", .first_name = "Ota", .status = 31, .department = 10},
      {.id = 4, .number = 104, .surname = "Čermák", .first_name = "Aleš", .status = 40, .department = 20},
      {.id = 5, .number = 105, .surname = "Adámek", .first_name = "Karel", .status = 10, .department = 10},
  };
}

std::unique_ptr<TExtObjectListKmen> LoadedList(const MasterEnv& env, bool keep_all = true) {
  auto list = std::make_unique<TExtObjectListKmen>();
  list->SourceKind = 3;
  list->SetFileName(env.master_path());
  if (keep_all) {
    list->KeepStatus30 = true;
    list->KeepStatus40 = true;
  }
  EXPECT_EQ(list->Load({}), core::LoadResult::Loaded);
  return list;
}

std::string Slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::int32_t> Numbers(TExtObjectListKmen& list) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.RecordAt(i)->PersonalNumber());
  return out;
}

TEST(KmenList, DefaultSwitchesKeepStatus31AndDrop30And40) {
  MasterEnv env;
  env.WriteMasterFile(Staff());
  auto list = LoadedList(env, false);
  EXPECT_EQ(Numbers(*list), (std::vector<std::int32_t>{101, 103, 105}));
  EXPECT_EQ(list->LabelMonth, 5);
  EXPECT_EQ(list->LabelYear, 2026);
  EXPECT_EQ(list->RecordAt(0)->m().text(kmen::PRIJMENI), "Hudec");
  ASSERT_NE(list->RecordAt(0)->Companion(), nullptr);
  EXPECT_EQ(list->RecordAt(0)->Companion()->f().i32(kmen2::INDEXPRACOVNIKA), 1);
  auto limited = std::make_unique<TExtObjectListKmen>();
  limited->SourceKind = 3;
  limited->SetFileName(env.master_path());
  EXPECT_EQ(limited->LoadWithParam({}, 2), core::LoadResult::Loaded);
  EXPECT_EQ(Numbers(*limited), (std::vector<std::int32_t>{101, 103}));
}

TEST(KmenList, LabelChecksRefuseWithTheirMessages) {
  MasterEnv env;
  env.dir().write_file("EMPTY.DTA", "");
  env.dir().write_file("ODD.DTA", std::string(kmen::kSize + 100, '\0'));
  struct Case {
    std::string file;
    std::string message;
  };
  for (const Case& c : {Case{"EMPTY.DTA", "Kmenu chybí jmenovka"},
                        Case{"ODD.DTA", "Soubor Kmene není regulérní soubor {délka}"}}) {
    env.host().clear();
    auto s = TKmenStream::CreateForRead(env.dir().path() + c.file);
    EXPECT_FALSE(s->CheckFileLabel('K', false, false)) << c.file;
    EXPECT_TRUE(env.host().saw(c.message)) << env.host().texts();
  }
}

TEST(KmenList, TwoUsersChangeTwoEmployeesAndBothChangesStay) {
  MasterEnv env;
  env.WriteMasterFile(Staff());
  base::SetNetworkLockingOn(true);
  auto first = LoadedList(env);
  auto second = LoadedList(env);
  Type_Kmen_obj* a1 = first->FindByPersonalNumber(101);
  Type_Kmen_obj* b2 = second->FindByPersonalNumber(103);
  ASSERT_TRUE(a1 && b2);
  ASSERT_EQ(first->LockForChange(*a1), TReadLockResult::Read);
  ASSERT_EQ(second->LockForChange(*b2), TReadLockResult::Read);
  // A third user finds the first user's employee locked.
  auto third = LoadedList(env);
  Type_Kmen_obj* a3 = third->FindByPersonalNumber(101);
  EXPECT_EQ(third->LockForChange(*a3, false), TReadLockResult::ReadButLocked);
  third.reset();
  a1->m().set_text(kmen::ADRESAOBEC, "Brno");
  b2->m().set_text(kmen::ADRESAOBEC, "Plzeň");
  EXPECT_TRUE(first->WriteChanged(*a1));
  EXPECT_TRUE(second->WriteChanged(*b2));
  first.reset();
  second.reset();
  auto check = LoadedList(env);
  EXPECT_EQ(check->FindByPersonalNumber(101)->m().text(kmen::ADRESAOBEC), "Brno");
  EXPECT_EQ(check->FindByPersonalNumber(103)->m().text(kmen::ADRESAOBEC), "Plzeň");
}

TEST(KmenList, AWriteOfARecordTheWriterHasNotLockedIsRefused) {
  MasterEnv env;
  env.WriteMasterFile(Staff());
  base::SetNetworkLockingOn(true);
  auto holder = LoadedList(env);
  auto writer = LoadedList(env);
  Type_Kmen_obj* held = holder->FindByPersonalNumber(105);
  ASSERT_EQ(holder->LockForChange(*held), TReadLockResult::Read);
  Type_Kmen_obj* stale = writer->FindByPersonalNumber(105);
  stale->m().set_text(kmen::ADRESAOBEC, "Ostrava");
  env.host().clear();
  // With "unlock" but no lock of its own.
  EXPECT_FALSE(writer->WriteChanged(*stale, true));
  EXPECT_TRUE(env.host().saw("Nastaveno \"Odemknout\" a není zamknuto"));
  // Without "unlock": the other user holds the record.
  EXPECT_FALSE(writer->WriteChanged(*stale, false));
  EXPECT_FALSE(writer->SaveAll());
  holder.reset();
  writer.reset();
  auto check = LoadedList(env);
  EXPECT_EQ(check->FindByPersonalNumber(105)->m().text(kmen::ADRESAOBEC), "");
}

TEST(KmenList, ADamagedFileLeavesTheListMarkedAndUnsaved) {
  MasterEnv env;
  env.WriteMasterFile(Staff());
  const auto size = std::filesystem::file_size(env.master_path());
  std::filesystem::resize_file(env.master_path(), size - 100);
  const auto cut_size = std::filesystem::file_size(env.master_path());
  auto list = LoadedList(env);
  EXPECT_TRUE(list->DataDamaged);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_TRUE(env.host().saw("kmenová data od položky 5 nelze načíst."));
  EXPECT_FALSE(list->SaveAll());
  EXPECT_EQ(std::filesystem::file_size(env.master_path()), cut_size);
}

// A save of the list killed while the new master file is written, and
// killed with it written whole but not yet in place: both master files
// stay as they were, and the next save goes through and holds the change.
TEST(KmenList, AKilledSaveLeavesBothFilesAsTheyWere) {
  for (const auto stage : pel::testsupport::KillStages()) {
    SCOPED_TRACE(pel::testsupport::StageName(stage));
    MasterEnv env;
    env.WriteMasterFile(Staff());
    const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
    const std::string master_before = Slurp(env.master_path());
    const std::string companion_before = Slurp(companion);
    auto list = LoadedList(env);
    for (int i = 0; i < list->Count(); ++i) list->RecordAt(i)->m().set_i32(kmen::MZDZAKLAD, 777);
    ASSERT_TRUE(pel::testsupport::SaveKilledAt([&] { (void)list->SaveAll(); }, stage));
    EXPECT_TRUE(Slurp(env.master_path()) == master_before);
    EXPECT_TRUE(Slurp(companion) == companion_before);

    ASSERT_TRUE(list->SaveAll());
    auto check = LoadedList(env);
    for (std::int32_t number = 101; number <= 105; ++number) {
      const Type_Kmen_obj* e = check->FindByPersonalNumber(number);
      ASSERT_NE(e, nullptr) << number;
      EXPECT_EQ(e->m().i32(kmen::MZDZAKLAD), 777) << number;
    }
  }
}

// A save of the list whose write fails part way (the file-size limit, as a
// full disk would): while the old file is copied, or at a record that lies
// past the end. Both master files stay as they were, nothing is left
// beside them, and the save says it failed; a save that can write goes
// through afterwards and holds the change.
TEST(KmenList, ASaveWhoseWriteFailsPartWayLeavesBothFilesAsTheyWere) {
  struct Case {
    const char* what;
    bool record_past_end;
  };
  for (const Case c : {Case{"while copying the old file", false}, Case{"at a record past the end", true}}) {
    SCOPED_TRACE(c.what);
    MasterEnv env;
    env.WriteMasterFile(Staff());
    const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
    const std::string master_before = Slurp(env.master_path());
    const std::string companion_before = Slurp(companion);
    auto list = LoadedList(env);
    for (int i = 0; i < list->Count(); ++i) list->RecordAt(i)->m().set_i32(kmen::MZDZAKLAD, 777);
    // The moved one is written at record 12, its old record left as it was.
    const std::int32_t moved = c.record_past_end ? list->RecordAt(list->Count() - 1)->PersonalNumber() : 0;
    if (c.record_past_end) list->RecordAt(list->Count() - 1)->m().set_u16(kmen::FPOS, 12);
    const auto limit = static_cast<rlim_t>(c.record_past_end ? master_before.size() + 1024 : master_before.size() / 2);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit fsize{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(10);
      ::_exit(list->SaveAll() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(Slurp(env.master_path()) == master_before);
    EXPECT_TRUE(Slurp(companion) == companion_before);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(env.dir().path()))
      names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"MZ_KMEN.DTA", "MZ_KMEN2.DTA", "MZ_KMEN.LCK"}));

    ASSERT_TRUE(list->SaveAll());
    auto check = LoadedList(env);
    for (std::int32_t number = 101; number <= 105; ++number) {
      if (number == moved) continue;
      const Type_Kmen_obj* e = check->FindByPersonalNumber(number);
      ASSERT_NE(e, nullptr) << number;
      EXPECT_EQ(e->m().i32(kmen::MZDZAKLAD), 777) << number;
    }
    if (c.record_past_end) {
      const std::string bytes = Slurp(env.master_path());
      ASSERT_EQ(bytes.size(), 13 * kmen::kSize);
      std::vector<std::uint8_t> last(bytes.begin() + 12 * kmen::kSize, bytes.end());
      EXPECT_EQ(static_cast<std::uint32_t>(FieldBytes(last).i32(kmen::MZDZAKLAD)), 777u);
    }
  }
}

namespace {
// Every employee of the list is exactly what a read of its record alone
// gives, its companion too.
void ExpectEachAsReadAlone(const MasterEnv& env, TExtObjectListKmen& list) {
  auto stream = TKmenStream::CreateForRead(env.master_path());
  ASSERT_EQ(stream->ReadFileLabel('K', false), TReadLockResult::Read);
  for (int i = 0; i < list.Count(); ++i) {
    const Type_Kmen_obj& employee = *list.RecordAt(i);
    const int n = employee.m().u16(kmen::FPOS);
    KmenImage alone;
    ASSERT_EQ(stream->ReadRecord(alone, n, false, false), TReadLockResult::Read);
    EXPECT_TRUE(employee.Image().rec == alone.rec) << "record " << n;
    ASSERT_TRUE(alone.companion && employee.Companion());
    EXPECT_TRUE(*employee.Companion() == *alone.companion) << "record " << n;
  }
}
}  // namespace

// The load reads records in blocks straight into the objects that keep
// them, reusing an object whose record it skipped: every employee must come
// out exactly as a read of its record alone gives it, also past the end of a
// companion file that is shorter than the master file.
TEST(KmenList, TheBlockLoadGivesEveryEmployeeWhatAReadOfItsRecordAloneGives) {
  MasterEnv env;
  const std::uint8_t statuses[] = {0, 30, 10, 40, 31, 0, 30};
  std::vector<Employee> staff;
  int expected = 0;
  for (int i = 1; i <= 150; ++i) {
    const std::uint8_t status = statuses[i % 7];
    staff.push_back({.id = i, .number = 1000 + i, .surname = "Novák" + std::to_string(i % 13),
                     .first_name = i % 2 == 0 ? "Eva" : "", .status = status, .department = i % 9});
    if (status != 30 && status != 40) ++expected;
  }
  env.WriteMasterFile(staff);
  const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
  std::filesystem::resize_file(companion, std::filesystem::file_size(companion) - 40 * kmen2::kSize);
  auto list = LoadedList(env, false);
  ASSERT_EQ(list->Count(), expected);
  ExpectEachAsReadAlone(env, *list);
}

// A load of a file of no record, one, a block's worth, one past a block and
// several blocks gives every record as a read of it alone gives it, in file
// order: with the companion file whole, ending half way or missing (each
// companion then reads as zeros with its place and employee). With the last
// record cut short the load keeps every record before it, marks the list
// damaged and says where the data ends.
TEST(KmenList, ALoadGivesEveryRecordWhateverTheFileHolds) {
  enum class Companion { Whole, Half, Missing };
  struct Case {
    int count;
    Companion companion;
    bool cut;
  };
  std::vector<Case> cases;
  for (const int count : {0, 1, 64, 65, 200})
    for (const Companion companion : {Companion::Whole, Companion::Half, Companion::Missing})
      for (const bool cut : {false, true})
        if (count > 0 || !cut) cases.push_back({count, companion, cut});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " records, companion " << static_cast<int>(c.companion)
                                      << (c.cut ? ", the last cut short" : ""));
    MasterEnv env;
    std::vector<Employee> staff;
    for (int i = 1; i <= c.count; ++i)
      staff.push_back({.id = i, .number = 500 + i, .surname = "Dvořák" + std::string(static_cast<std::size_t>(i % 9), 'a'),
                       .first_name = i % 3 == 0 ? "" : "Zdeňka", .status = 0, .department = i % 4});
    env.WriteMasterFile(staff);
    const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
    if (c.companion == Companion::Half)
      std::filesystem::resize_file(companion,
                                   std::filesystem::file_size(companion) - (c.count + 1) / 2 * kmen2::kSize);
    if (c.companion == Companion::Missing) std::filesystem::remove(companion);
    if (c.cut) std::filesystem::resize_file(env.master_path(), std::filesystem::file_size(env.master_path()) - 100);
    auto list = LoadedList(env);
    const int kept = c.cut ? c.count - 1 : c.count;
    ASSERT_EQ(list->Count(), kept);
    EXPECT_EQ(list->DataDamaged, c.cut);
    EXPECT_EQ(env.host().saw("kmenová data od položky " + std::to_string(c.count) + " nelze načíst."), c.cut);
    auto stream = TKmenStream::CreateForRead(env.master_path());
    ASSERT_EQ(stream->ReadFileLabel('K', false), TReadLockResult::Read);
    for (int i = 0; i < kept; ++i) {
      const Type_Kmen_obj& employee = *list->RecordAt(i);
      ASSERT_EQ(employee.m().u16(kmen::FPOS), i + 1);
      KmenImage alone;
      ASSERT_EQ(stream->ReadRecord(alone, i + 1, false, false), TReadLockResult::Read);
      EXPECT_TRUE(employee.Image().rec == alone.rec) << "record " << i + 1;
      ASSERT_TRUE(alone.companion && employee.Companion());
      EXPECT_TRUE(*employee.Companion() == *alone.companion) << "record " << i + 1;
      EXPECT_EQ(employee.Companion()->f().i32(kmen2::INDEXPRACOVNIKA), i + 1);
    }
  }
}

// A bulk read gives each record it reads as a read of the record alone
// gives it, with records passed over among them (a null image) and into
// images that held other records before (long surnames after short ones
// and back): nothing of what an image held shows through. The companion
// file ends before the master file, so that records with and without a
// stored companion are read; a record cut short ends the read before it.
TEST(KmenList, ABulkReadGivesEachRecordAsAReadOfItAloneGivesIt) {
  MasterEnv env;
  std::vector<Employee> staff;
  for (int i = 1; i <= 20; ++i)
    staff.push_back({.id = i, .number = 500 + i,
                     .surname = i % 2 == 0 ? "Ek" : "Novotná-Procházková-Dvořáková",
                     .first_name = i % 3 == 0 ? "" : "Marie Magdalena", .status = 0, .department = i});
  env.WriteMasterFile(staff);
  const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
  std::filesystem::resize_file(companion, std::filesystem::file_size(companion) - 6 * kmen2::kSize);
  auto stream = TKmenStream::CreateForRead(env.master_path());
  ASSERT_EQ(stream->ReadFileLabel('K', false), TReadLockResult::Read);
  constexpr int kCount = 19;
  std::vector<KmenImage> images(kCount);
  const auto read = [&](std::int32_t first, const std::function<bool(int)>& passed_over) {
    std::vector<KmenImage*> at;
    for (int i = 0; i < kCount; ++i) at.push_back(passed_over(i) ? nullptr : &images[static_cast<std::size_t>(i)]);
    return stream->ReadRawRecords(first, at);
  };
  const struct {
    const char* name;
    std::function<bool(int)> passed_over;
  } patterns[] = {
      {"none", [](int) { return false; }},
      {"every second", [](int i) { return i % 2 == 1; }},
      {"all but the ends", [](int i) { return i != 0 && i != kCount - 1; }},
  };
  for (const auto& p : patterns) {
    for (const std::int32_t first : {1, 2, 1}) {
      SCOPED_TRACE(std::string(p.name) + " from " + std::to_string(first));
      ASSERT_EQ(read(first, p.passed_over), kCount);
      for (int i = 0; i < kCount; ++i) {
        if (p.passed_over(i)) continue;
        const KmenImage& image = images[static_cast<std::size_t>(i)];
        KmenImage alone;
        ASSERT_TRUE(stream->ReadRawRecord(alone, first + i));
        EXPECT_TRUE(image.rec == alone.rec) << "record " << first + i;
        ASSERT_TRUE(image.companion && alone.companion);
        EXPECT_TRUE(*image.companion == *alone.companion) << "record " << first + i;
      }
    }
  }
  // The last record cut short: the read stops before it, passed over or not.
  std::filesystem::resize_file(env.master_path(), std::filesystem::file_size(env.master_path()) - 100);
  auto cut = TKmenStream::CreateForRead(env.master_path());
  ASSERT_EQ(cut->ReadFileLabel('K', false), TReadLockResult::Read);
  stream = std::move(cut);
  EXPECT_EQ(read(2, [](int) { return false; }), kCount - 1);
  EXPECT_EQ(read(2, [](int i) { return i == kCount - 1; }), kCount - 1);
}

// A bulk read told which records it wants (on their master records) gives
// those as a read of the record alone gives them, companion and all, into
// images that held other records before; a record it refuses keeps the
// companion its image held, untouched. Each stored companion carries bytes
// of its own, so that a companion read for the wrong record shows; the
// companion file ends inside the read, so that records with and without a
// stored companion are wanted and refused; a record cut short ends the read
// before it whatever the read wants.
TEST(KmenList, ABulkReadOfTheWantedRecordsGivesThemWithTheirOwnCompanions) {
  MasterEnv env;
  std::vector<Employee> staff;
  for (int i = 1; i <= 24; ++i)
    staff.push_back({.id = i, .number = 800 + i, .surname = i % 2 == 0 ? "Ek" : "Novotná-Procházková",
                     .first_name = "Ida", .status = static_cast<std::uint8_t>(i % 3 == 0 ? 30 : 0),
                     .department = i});
  env.WriteMasterFile(staff);
  const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
  {
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(companion));
    std::fstream out(companion, std::ios::in | std::ios::out | std::ios::binary);
    for (int k = 1; k <= 24; ++k) {
      const std::string mark(16, static_cast<char>(0x40 + k));
      out.seekp(size - k * static_cast<std::int64_t>(kmen2::kSize) + 100);
      out.write(mark.data(), static_cast<std::streamsize>(mark.size()));
    }
  }
  std::filesystem::resize_file(companion, std::filesystem::file_size(companion) - 5 * kmen2::kSize);
  auto stream = TKmenStream::CreateForRead(env.master_path());
  ASSERT_EQ(stream->ReadFileLabel('K', false), TReadLockResult::Read);
  constexpr int kCount = 22;
  std::vector<KmenImage> images(kCount);
  const struct {
    const char* name;
    std::function<bool(std::int32_t, const FieldBytes&)> wants;
  } cases[] = {
      {"all", [](std::int32_t, const FieldBytes&) { return true; }},
      {"by status", [](std::int32_t, const FieldBytes& m) { return m.u8(kmen::PRACSTAV) != 30; }},
      {"every second", [](std::int32_t n, const FieldBytes&) { return n % 2 == 0; }},
      {"none", [](std::int32_t, const FieldBytes&) { return false; }},
      {"the last two", [](std::int32_t n, const FieldBytes&) { return n >= kCount; }},
      {"all again", [](std::int32_t, const FieldBytes&) { return true; }},
  };
  for (const auto& c : cases) {
    for (const std::int32_t first : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(first));
      std::vector<KmenImage*> at;
      std::vector<std::optional<Kmen2Record>> before;
      for (KmenImage& image : images) {
        at.push_back(&image);
        before.push_back(image.companion ? std::optional<Kmen2Record>(*image.companion) : std::nullopt);
      }
      ASSERT_EQ(stream->ReadRawRecords(first, at, c.wants), kCount);
      for (int i = 0; i < kCount; ++i) {
        const KmenImage& image = images[static_cast<std::size_t>(i)];
        KmenImage alone;
        ASSERT_TRUE(stream->ReadRawRecord(alone, first + i));
        EXPECT_TRUE(image.rec == alone.rec) << "record " << first + i;
        if (!c.wants(first + i, alone.m())) {
          const auto& held = before[static_cast<std::size_t>(i)];
          EXPECT_EQ(image.companion != nullptr, held.has_value()) << "record " << first + i;
          if (image.companion && held) {
            EXPECT_TRUE(*image.companion == *held) << "record " << first + i;
          }
          continue;
        }
        ClearCompanionReserve(*alone.companion);
        ASSERT_TRUE(image.companion && alone.companion);
        EXPECT_TRUE(*image.companion == *alone.companion) << "record " << first + i;
      }
    }
  }
  // The companion file grows back while the stream reads on: the records
  // it holds now come with their stored companions.
  {
    std::ofstream out(companion, std::ios::binary | std::ios::app);
    std::string record(kmen2::kSize, '\0');
    std::fill_n(record.begin() + 100, 16, 'Z');
    for (int k = 0; k < 5; ++k) out.write(record.data(), static_cast<std::streamsize>(record.size()));
  }
  {
    std::vector<KmenImage*> all;
    for (KmenImage& image : images) all.push_back(&image);
    ASSERT_EQ(stream->ReadRawRecords(1, all, cases[0].wants), kCount);
    for (int i = 0; i < kCount; ++i) {
      KmenImage alone;
      ASSERT_TRUE(stream->ReadRawRecord(alone, 1 + i));
      ClearCompanionReserve(*alone.companion);
      const KmenImage& image = images[static_cast<std::size_t>(i)];
      ASSERT_TRUE(image.companion);
      EXPECT_TRUE(*image.companion == *alone.companion) << "record " << 1 + i << " after the companion grew";
    }
  }
  // The last record cut short ends the read before it, wanted or refused.
  std::filesystem::resize_file(env.master_path(), std::filesystem::file_size(env.master_path()) - 100);
  auto cut = TKmenStream::CreateForRead(env.master_path());
  ASSERT_EQ(cut->ReadFileLabel('K', false), TReadLockResult::Read);
  std::vector<KmenImage*> at;
  for (KmenImage& image : images) at.push_back(&image);
  for (const auto& c : cases) EXPECT_EQ(cut->ReadRawRecords(3, at, c.wants), kCount - 1) << c.name;
}

// The companion's reserve of a loaded employee reads as zero however it
// came: stored with bytes in it, beyond the companion file after an image
// that held such a stored one (a status the load drops reuses its object for
// the next record), or read on its own; the rest of the companion as a
// single read gives it.
TEST(KmenList, ALoadedCompanionCarriesNothingInItsReserve) {
  MasterEnv env;
  const std::uint8_t statuses[] = {0, 30, 40, 0, 10};
  std::vector<Employee> staff;
  for (int i = 1; i <= 20; ++i)
    staff.push_back({.id = i, .number = 700 + i, .surname = "Veselá" + std::to_string(i), .first_name = "Ida",
                     .status = statuses[i % 5], .department = i % 3});
  env.WriteMasterFile(staff);
  const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
  // Bytes in the reserve of each stored companion, then the last six cut off.
  {
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(companion));
    std::fstream out(companion, std::ios::in | std::ios::out | std::ios::binary);
    const std::string junk(kmen2::FPOS.offset - 568, '\x5A');
    for (int k = 1; k <= 20; ++k) {
      out.seekp(size - k * static_cast<std::int64_t>(kmen2::kSize) + 568);
      out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
  }
  std::filesystem::resize_file(companion, std::filesystem::file_size(companion) - 6 * kmen2::kSize);
  const auto reserve_is_zero = [](const Kmen2Record& c) {
    return std::all_of(c.bytes().begin() + 568, c.bytes().begin() + kmen2::FPOS.offset,
                       [](std::uint8_t b) { return b == 0; });
  };
  auto list = LoadedList(env, false);
  ASSERT_GT(list->Count(), 8);
  auto stream = TKmenStream::CreateForRead(env.master_path());
  ASSERT_EQ(stream->ReadFileLabel('K', false), TReadLockResult::Read);
  bool beyond = false;
  for (int i = 0; i < list->Count(); ++i) {
    const KmenImage image = list->RecordAt(i)->Image();
    const int n = image.m().u16(kmen::FPOS);
    SCOPED_TRACE(n);
    ASSERT_TRUE(image.companion);
    EXPECT_TRUE(reserve_is_zero(*image.companion));
    KmenImage alone;
    ASSERT_EQ(stream->ReadRecord(alone, n, false, false), TReadLockResult::Read);
    ASSERT_TRUE(alone.companion);
    EXPECT_TRUE(*image.companion == *alone.companion);
    beyond = beyond || n >= 15;
  }
  EXPECT_TRUE(beyond) << "records beyond the companion file were loaded";
}

// A load takes the memory that the employees of the load before gave back
// (the records' pool keeps it for the next load): whatever they held when
// they went, the next load gives every employee what a read of his record
// alone gives, his companion read from the file or beyond its end, and a
// last record cut short leaves the list damaged at it as a first load does.
TEST(KmenList, ALoadGivesNothingOfWhatTheEmployeesOfTheLoadBeforeHeld) {
  MasterEnv env;
  std::vector<Employee> staff;
  for (int i = 1; i <= 90; ++i)
    staff.push_back({.id = i, .number = 500 + i, .surname = "Malá" + std::to_string(i), .first_name = "Jana",
                     .status = static_cast<std::uint8_t>(i % 4 == 0 ? 10 : 0), .department = i % 5});
  const auto fill = [](std::uint8_t* from, std::uint8_t* to, std::uint8_t b) { std::fill(from, to, b); };
  const struct {
    const char* what;
    std::function<void(Type_Kmen_obj&)> write;
  } cases[] = {
      {"a companion's reserve",
       [&](Type_Kmen_obj& e) {
         auto& c = e.Companion()->bytes();
         fill(c.data() + 568, c.data() + kmen2::FPOS.offset, 0x5A);
       }},
      {"a companion's fields",
       [&](Type_Kmen_obj& e) {
         auto& c = e.Companion()->bytes();
         fill(c.data(), c.data() + 568, 0x33);
         fill(c.data() + kmen2::FPOS.offset, c.data() + c.size(), 0x33);
       }},
      {"a deduction row",
       [](Type_Kmen_obj& e) {
         e.m().set_text(Member(kmen::SR, 7, sr_row::POZNAMKA), "splátka");
         e.m().set_i32(Member(kmen::SR, 7, sr_row::SAZBA), 1500);
       }},
      {"the whole record and companion",
       [&](Type_Kmen_obj& e) {
         auto& r = e.ImageForLoad().rec.bytes();
         fill(r.data(), r.data() + r.size(), 0x77);
         auto& c = e.Companion()->bytes();
         fill(c.data(), c.data() + c.size(), 0x77);
       }},
  };
  const std::string companion = TKmenStream::CompanionPathOf(env.master_path());
  for (const bool cut : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (cut ? ", the last record cut short" : ""));
      env.WriteMasterFile(staff);
      // The last thirty companions lie beyond the companion file's end.
      std::filesystem::resize_file(companion, std::filesystem::file_size(companion) - 30 * kmen2::kSize);
      if (cut) std::filesystem::resize_file(env.master_path(), std::filesystem::file_size(env.master_path()) - 100);
      {
        auto before = LoadedList(env);
        ASSERT_GT(before->Count(), 60);
        for (int i = 0; i < before->Count(); ++i) c.write(*before->RecordAt(i));
      }
      env.host().clear();
      auto list = LoadedList(env);
      EXPECT_EQ(list->DataDamaged, cut);
      ASSERT_EQ(list->Count(), cut ? 89 : 90);
      ExpectEachAsReadAlone(env, *list);
    }
  }
}

// A load of given records reads only them, in file order, each as the
// whole load gives it: first, last and middle records asked for in any
// order, records close together (read in one run with those between them,
// which must not come along) and far apart, a record asked twice, the
// label's place and records past the end of the file; a record of a
// status the list drops stays out as the whole load leaves it out.
TEST(KmenList, ALoadOfGivenRecordsGivesThemAsTheWholeLoadGivesThem) {
  MasterEnv env;
  const std::uint8_t statuses[] = {0, 10, 30, 0, 31, 40, 0};
  std::vector<Employee> staff;
  for (int i = 1; i <= 150; ++i)
    staff.push_back({.id = i, .number = 1000 + i, .surname = "Novák" + std::to_string(i % 13),
                     .first_name = i % 2 == 0 ? "Eva" : "", .status = statuses[i % 7], .department = i % 9});
  env.WriteMasterFile(staff);
  auto whole = LoadedList(env, false);
  std::map<int, const Type_Kmen_obj*> by_record;
  for (int i = 0; i < whole->Count(); ++i) by_record[whole->RecordAt(i)->m().u16(kmen::FPOS)] = whole->RecordAt(i);
  const struct {
    std::vector<std::int32_t> asked;
    std::vector<int> loaded;
  } cases[] = {
      {{150, 1, 76}, {1, 76, 150}},
      {{13, 10, 41, 99}, {10, 13, 41, 99}},
      {{2, 3, 4, 5, 6, 7, 8}, {3, 4, 6, 7, 8}},
      {{6, 6, 0, 151, 4000}, {6}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.asked));
    auto list = std::make_unique<TExtObjectListKmen>();
    list->SourceKind = 3;
    list->SetFileName(env.master_path());
    EXPECT_EQ(list->LoadRecords({}, c.asked), core::LoadResult::Loaded);
    EXPECT_FALSE(list->DataDamaged);
    std::vector<int> loaded;
    for (int i = 0; i < list->Count(); ++i) {
      const Type_Kmen_obj& employee = *list->RecordAt(i);
      const int n = employee.m().u16(kmen::FPOS);
      loaded.push_back(n);
      ASSERT_TRUE(by_record.contains(n)) << n;
      EXPECT_TRUE(employee.Image().rec == by_record[n]->Image().rec) << "record " << n;
    }
    EXPECT_EQ(loaded, c.loaded);
  }
  // A damaged last record is reported when it is asked for, and is no
  // concern of a load that does not ask for it.
  std::filesystem::resize_file(env.master_path(), std::filesystem::file_size(env.master_path()) - 100);
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    auto list = std::make_unique<TExtObjectListKmen>();
    list->SourceKind = 3;
    list->SetFileName(env.master_path());
    std::vector<std::int32_t> records{1, 147};
    if (asked) records.push_back(150);
    EXPECT_EQ(list->LoadRecords({}, records), core::LoadResult::Loaded);
    EXPECT_EQ(list->DataDamaged, asked);
    EXPECT_EQ(list->Count(), 2);
  }
}

// A load that keeps some employee IDs only gives their records as the
// whole load gives them, and its filter never sees the others; what a load
// learns of the whole file (the highest personal-record place, the first
// wage month) is learnt as before, of the records passed over too. Whole
// file, a range and given records alike.
TEST(KmenList, ALoadKeepingSomeIdsPassesOverTheOthersBeforeTheFilter) {
  MasterEnv env;
  const std::uint8_t statuses[] = {0, 10, 30, 0};
  std::vector<Employee> staff;
  for (int i = 1; i <= 40; ++i)
    staff.push_back({.id = 100 + i, .number = 1000 + i, .surname = "Dvořák" + std::to_string(i % 7),
                     .first_name = "", .status = statuses[i % 4], .department = i % 5});
  env.WriteMasterFile(staff);
  auto whole = LoadedList(env, false);
  std::map<std::int32_t, const Type_Kmen_obj*> by_id;
  for (int i = 0; i < whole->Count(); ++i) by_id[whole->RecordAt(i)->EmployeeId()] = whole->RecordAt(i);
  // Kept: every third ID, a status the list drops among them (ID 102).
  const auto kept = [](std::int32_t id) { return id % 3 == 0; };
  const std::vector<std::int32_t> records{1, 2, 3, 9, 12, 27, 40};
  for (const int how : {0, 1, 2}) {
    SCOPED_TRACE(how);
    auto list = std::make_unique<TExtObjectListKmen>();
    list->SourceKind = 3;
    list->SetFileName(env.master_path());
    list->KeepsId = kept;
    std::vector<std::int32_t> seen;
    const core::TItemFilter filter = [&seen](core::TObject* item, int) {
      seen.push_back(static_cast<Type_Kmen_obj*>(item)->EmployeeId());
      return true;
    };
    const core::LoadResult result = how == 0   ? list->Load(filter)
                                    : how == 1 ? list->LoadRecordRange(filter, 10, 30)
                                               : list->LoadRecords(filter, records);
    ASSERT_EQ(result, core::LoadResult::Loaded);
    std::vector<std::int32_t> expected;
    for (const auto& [id, employee] : by_id) {
      const int n = employee->m().u16(kmen::FPOS);
      const bool asked = how == 0 || (how == 1 && n >= 10 && n < 30) ||
                         (how == 2 && std::find(records.begin(), records.end(), n) != records.end());
      if (asked && kept(id)) expected.push_back(id);
    }
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(list->Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list->Count(); ++i)
      EXPECT_TRUE(list->RecordAt(i)->Image().rec == by_id[list->RecordAt(i)->EmployeeId()]->Image().rec);
    if (how == 0) {
      EXPECT_EQ(list->MaxPersPos, whole->MaxPersPos);
      EXPECT_EQ(list->FirstWageMonth, whole->FirstWageMonth);
    }
  }
}

TEST(KmenList, SortOrders) {
  MasterEnv env;
  std::vector<Employee> staff = {
      {.id = 7, .number = 1, .surname = "Hudec", .first_name = "A", .department = 1, .account_class = 10,
       .occupation = 51201, .base_wage = 30000},
      {.id = 3, .number = 2, .surname = "Chalupa", .first_name = "A", .department = 1, .account_class = 9,
       .occupation = 21101, .base_wage = 0},
      {.id = 9, .number = 3, .surname = "Čermák", .first_name = "A", .department = 1, .account_class = 0,
       .occupation = 21101, .base_wage = 45000},
      {.id = 1, .number = 4, .surname = "Cibulka", .first_name = "A", .department = 1, .account_class = 2,
       .occupation = 21101, .base_wage = 20000},
  };
  env.WriteMasterFile(staff);
  auto list = LoadedList(env);
  struct Case {
    int sort;
    std::vector<std::int32_t> numbers;
  };
  const std::vector<Case> cases = {
      {5, {4, 3, 1, 2}},   // Cibulka, Čermák, Hudec, Chalupa
      {32, {3, 4, 2, 1}},  // classes 0, 2, 9, 10
      {33, {3, 4, 2, 1}},
      {28, {3, 4, 2, 1}},  // class 0 by falling wage (no wage last), then class 1
      {35, {4, 2, 1, 3}},
      {39, {3, 1, 2, 4}},
  };
  for (const Case& c : cases) {
    list->SortByIndex(c.sort, -1, false);
    EXPECT_EQ(Numbers(*list), c.numbers) << "sort " << c.sort;
  }
  EXPECT_THROW(list->SortByIndex(45, -1, false), std::out_of_range);
}

TEST(KmenList, LookUpsAndNamePrefix) {
  MasterEnv env;
  env.WriteMasterFile(Staff());
  auto list = LoadedList(env);
  EXPECT_EQ(list->IndexOfId(4), 3);
  EXPECT_EQ(list->FindById(0), nullptr);
  // Only current employees (status below 20) are offered.
  EXPECT_EQ(list->PersonalNumbersByNamePrefix(" a"), "105");
  EXPECT_EQ(list->PersonalNumbersByNamePrefix("petr h"), "101");
  EXPECT_EQ(list->PersonalNumbersByNamePrefix("ch"), "");
  EXPECT_EQ(list->MaxPersPos, 0);
  EXPECT_EQ(list->FirstWageMonth, 0);
}

// A list's place answers the master record it holds, through the list
// itself and through an index list, and no record where the place holds
// something else (another kind of object, nothing at all) or lies beyond
// the list.
TEST(KmenList, APlaceGivesItsOwnRecordAndNoneForAnythingElse) {
  struct NotARecord : core::TObject {
    std::int32_t personal_number = 999;
  };
  MasterEnv env;
  env.WriteMasterFile(Staff());
  auto list = LoadedList(env);
  const int loaded = list->Count();
  ASSERT_EQ(loaded, 5);
  list->Add(std::make_unique<NotARecord>());
  list->Add(std::make_unique<Type_Kmen_obj>());
  const int index_list = list->CreateEmptyIndexList();
  list->AddToIndexList(list->Items(loaded), index_list);
  list->AddToIndexList(list->Items(2), index_list);
  const struct {
    int index, index_list;
    Type_Kmen_obj* expected;
  } cases[] = {
      {0, -1, static_cast<Type_Kmen_obj*>(list->Items(0))},
      {4, -1, static_cast<Type_Kmen_obj*>(list->Items(4))},
      {loaded, -1, nullptr},
      {loaded + 1, -1, static_cast<Type_Kmen_obj*>(list->Items(loaded + 1))},
      {loaded + 2, -1, nullptr},
      {0, index_list, nullptr},
      {1, index_list, static_cast<Type_Kmen_obj*>(list->Items(2))},
      {2, index_list, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.index_list));
    EXPECT_EQ(list->RecordAt(c.index, c.index_list), c.expected);
  }
  EXPECT_EQ(list->RecordAt(1)->PersonalNumber(), 102);
  EXPECT_EQ(list->RecordAt(1, index_list)->PersonalNumber(), 103);
}

TEST(KmenList, AMissingPensionDateIsTheStatutoryOneWhenTheListReadsIt) {
  MasterEnv env;
  struct Case {
    const char* what;
    std::uint8_t status;
    core::TYPDATUM birth;
    std::uint8_t sex;  // 0 man
    std::uint8_t children;
    core::TYPDATUM stored;
    core::TYPDATUM expected;
  } const cases[] = {
      {"man born 1960", 0, {15, 3, 1960}, 0, 0, {}, {15, 5, 2024}},
      {"woman of two children born 1960", 1, {15, 3, 1960}, 1, 2, {}, {15, 5, 2022}},
      {"a date already there stays", 0, {15, 3, 1960}, 0, 0, {1, 1, 2030}, {1, 1, 2030}},
      {"out of the records", 10, {15, 3, 1960}, 0, 0, {}, {}},
      {"no date of birth", 0, {}, 0, 0, {}, {}},
  };
  std::vector<Employee> staff;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    staff.push_back({.id = static_cast<std::int32_t>(i + 1), .number = static_cast<std::int32_t>(101 + i),
                     .surname = "Novák", .first_name = "Jan", .status = cases[i].status});
  env.WriteMasterFile(staff);
  {
    std::fstream f(env.master_path(), std::ios::binary | std::ios::in | std::ios::out);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      std::vector<std::uint8_t> r(kmen::kSize);
      const auto at = static_cast<std::streamoff>((i + 1) * kmen::kSize);
      f.seekg(at);
      f.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(r.size()));
      FieldBytes m(r);
      m.set_u8(kmen::NAROZEND, cases[i].birth.DEN);
      m.set_u8(kmen::NAROZENM, cases[i].birth.MES);
      m.set_u16(kmen::NAROZENR, cases[i].birth.ROK);
      m.set_u8(kmen::POHLAVI, cases[i].sex);
      m.set_u8(kmen::POCETVYCHOVANYCHDETI, cases[i].children);
      m.set_date(kmen::VYPOCNAROKDUCH, cases[i].stored);
      f.seekp(at);
      f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
  }
  auto list = LoadedList(env);
  ASSERT_EQ(list->Count(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Type_Kmen_obj* e = list->FindById(static_cast<std::int32_t>(i + 1));
    ASSERT_NE(e, nullptr) << cases[i].what;
    EXPECT_EQ(e->m().date(kmen::VYPOCNAROKDUCH), cases[i].expected) << cases[i].what;
  }
}

}  // namespace
}  // namespace pel::master
