// The import of master-data changes over a company period of 05/2026 with
// a real master file: changes of the period go into the master records and
// the change log at once, later ones wait in their month store and are
// applied by the automatic run of that month; faulty rows are reported and
// dropped while the others apply; a cancelled or refused import leaves
// every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/protocol/ExtInfotext.h"
#include "exchange/masterchanges/MasterChangeImport.h"
#include "payrolldata/masterrules/change_file.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "records/logs/import_changes.h"
#include "records/logs/master_change_log.h"
#include "testsupport/editors/editor_test_support.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::exchange::masterchanges {
namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using editors::master::testing::EditorCompany;
using editors::master::testing::Person;

constexpr const char* kFile = "MZ_ZMEN_05_2026_20260510_101500.TXT";

struct LogEntry {
  std::string item, old_value, new_value;
  std::int32_t employee_id;
  bool operator==(const LogEntry&) const = default;
};

void PrintTo(const LogEntry& e, std::ostream* os) {
  *os << e.item << ":" << e.old_value << "->" << e.new_value << "@" << e.employee_id;
}

class MasterChangeImport : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák", .unit = 1},
                         {.id = 2, .number = 102, .surname = "Svoboda", .unit = 1}});
    co_.WriteCostCentres({{1, "Výroba"}, {5, "Sklad"}});
    folder_ = co_.company().params().GetChangesImportDir(2);
    fs::create_directories(folder_);
    base::SetNetworkLockingOn(true);
  }
  void TearDown() override { base::SetNetworkLockingOn(false); }

  // One line per change: personal number; item; label; valid from; value.
  void WriteChangeFile(const std::vector<std::string>& rows, const std::string& name = kFile) {
    std::string bytes;
    for (const std::string& r : rows) bytes += core::FromUtf8(core::CodeTable::Windows1250, r) + "\r\n";
    ASSERT_TRUE(core::WriteStringToFile(folder_ + name, bytes));
  }
  static std::string Row(int number, int item, const std::string& label, const std::string& from,
                         const std::string& value) {
    return std::to_string(number) + ";" + std::to_string(item) + ";" + label + ";10.05.2026;10:15:00;" + from + ";" +
           value + ";Novák Jan";
  }
  bool Run(const std::string& name = kFile) {
    TMasterChangeImport import(folder_);
    const bool ok = import.RunImport(name);
    protocol_ = import.Protocol();
    return ok;
  }
  std::string ProtocolText() const {
    std::string all;
    for (const auto& line : protocol_.Lines()) all += line.Text + "\n";
    return all;
  }
  std::vector<LogEntry> Log() {
    std::vector<LogEntry> out;
    records::TExtObjectListZmenKmenUd log;
    if (!fs::exists(co_.dir() + "MZ_ZMKMA.DTA")) return out;
    EXPECT_EQ(log.Load({}), core::LoadResult::Loaded);
    for (int i = 0; i < log.Count(); ++i) {
      auto* e = log.RecordAt(i);
      out.push_back({e->Item(), e->OldValue(), e->NewValue(), e->EmployeeId()});
    }
    return out;
  }
  std::string Surname(int fpos) const { return co_.ReadBack(fpos).m().text(kmen::PRIJMENI); }
  std::int32_t Unit(int fpos) const { return co_.ReadBack(fpos).m().i32(kmen::UTVAR); }
  static std::string Store(int kind) {
    return records::ImportChangesFolder(kind) + records::ImportChangesFileName(kind);
  }
  static std::uintmax_t Size(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : n;
  }

  EditorCompany co_;
  std::string folder_;
  core::TExtInfotext protocol_;
};

TEST_F(MasterChangeImport, ChangesOfThePeriodApplyAtOnceAndFaultyRowsAreDroppedAlone) {
  WriteChangeFile({
      Row(101, 377, "104a", "05/2026", "Nováková"),
      Row(99, 377, "104a", "05/2026", "Malý"),
      Row(101, 1, "1b", "05/2026", "5"),
      Row(555, 377, "104a", "05/2026", "Nikdo"),
      Row(102, 377, "104a", "05/2026", ""),
      Row(102, 377, "104c", "05/2026", "Ing."),
      Row(102, 1, "1b", "05/2026", "7"),
  });
  EXPECT_TRUE(Run());
  const std::string text = ProtocolText();
  EXPECT_NE(text.find("Osobní číslo nesmí být menší než 100"), std::string::npos) << text;
  EXPECT_NE(text.find("Chybné Osobní číslo - v datech jsme nenašli zaměstnance s tímto Osobním číslem"),
            std::string::npos);
  EXPECT_NE(text.find("nová hodnota není uvedena-zadána (prázdný řetězec)"), std::string::npos);
  // A label that does not name its item: an error and no line of the value taken.
  EXPECT_EQ(text.find("záznam č.: 6 pro osobní číslo [102]"), std::string::npos);
  EXPECT_NE(text.find("záznam č.: 1 pro osobní číslo [101]\r        Pro změnu údaje: \"104a\", budou nastavena"),
            std::string::npos);

  EXPECT_EQ(Surname(1), "Nováková");
  EXPECT_EQ(Unit(1), 5);
  EXPECT_EQ(Surname(2), "Svoboda");
  EXPECT_EQ(Unit(2), 1);  // centre 7 is not in the list
  // Two changes of one employee, one log entry each with old and new value.
  EXPECT_EQ(Log(), (std::vector<LogEntry>{{"104a", "Novák", "Nováková", 1}, {"1b", "1", "5", 1}}));
  EXPECT_FALSE(fs::exists(Store(0)));
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/" + kFile));
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/" + std::string(kFile).substr(0, 35 - 4) + ".rtf"));
  EXPECT_FALSE(fs::exists(folder_ + kFile));
  EXPECT_TRUE(co_.host().saw("Import změn dokončen"));
}

TEST_F(MasterChangeImport, EmptyNewValueEmptiesAnItemThatMayBeEmpty) {
  co_.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák"}},
                      [](master::TExtObjectListKmen& list) {
                        ASSERT_TRUE(list.RecordAt(0)->SetItemByCode(379, 0, "Ing."));
                      });
  WriteChangeFile({Row(101, 379, "104c", "05/2026", "")});
  EXPECT_TRUE(Run());
  EXPECT_EQ(co_.ReadBack(1).m().text(kmen::TITUL), "");
  EXPECT_EQ(Log(), (std::vector<LogEntry>{{"104c", "Ing.", "", 1}}));
}

TEST_F(MasterChangeImport, LaterChangeWaitsInItsMonthStoreAndTheAutomaticRunOfThatMonthAppliesIt) {
  WriteChangeFile({Row(101, 377, "104a", "06/2026", "Nováková")});
  co_.host().queue_answer(platform::Answer::No);  // not cancelled because of the warning
  EXPECT_TRUE(Run());
  EXPECT_NE(ProtocolText().find("Změna je hlášena až na další Období [06/2026]"), std::string::npos);
  EXPECT_EQ(Surname(1), "Novák");
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Size(Store(6)), 401u);
  EXPECT_FALSE(fs::exists(Store(0)));
  for (int m : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}) EXPECT_FALSE(fs::exists(Store(m))) << m;

  // June: no change file, so the form makes an empty one and applies the store.
  samples::TestCompanyPeriod june({.year = 2026, .month = 6, .state = 'I', .plant = 3});
  auto installed = june.Install();
  TMasterChangeImport import(folder_);
  const auto name = import.PrepareAutomaticFile({}, {2026, 6, 3, 8, 30, 5});
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, "MZ_ZMEN_06_2026_20260603_083005.TXT");
  EXPECT_TRUE(import.Automatic());
  EXPECT_EQ(Size(folder_ + *name), 0u);
  EXPECT_TRUE(import.RunImport(*name));
  EXPECT_EQ(Surname(1), "Nováková");
  EXPECT_EQ(Log(), (std::vector<LogEntry>{{"104a", "Novák", "Nováková", 1}}));
  EXPECT_FALSE(fs::exists(Store(6)));
  EXPECT_FALSE(fs::exists(Store(0)));
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/" + *name));
  // Nothing waits any more: no further empty file.
  TMasterChangeImport again(folder_);
  EXPECT_FALSE(again.PrepareAutomaticFile({}, {2026, 6, 3, 9, 0, 0}).has_value());
}

TEST_F(MasterChangeImport, ValidFromPeriodDecidesBetweenNowLaterAndRefused) {
  struct Case {
    int year, month;       // processing period
    const char* from;      // OBD_OD
    int store;             // month store it waits in; 0 applied now; -1 refused
    const char* finding;
  } cases[] = {
      {2026, 5, "08/2026", 8, "Změna je hlášena až na další Období [08/2026]"},
      {2026, 5, "09/2026", -1, "Změna je hlášena daleko do budoucnosti [09/2026]"},
      {2026, 5, "04/2026", -1, "Změna je nyní hlášena od Období, které je již minulostí [04/2026]"},
      {2026, 12, "02/2027", 2, "Změna je hlášena až na další Období [02/2027]"},
      {2026, 12, "04/2027", -1, "Změna je hlášena daleko do budoucnosti [04/2027]"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    samples::TestCompanyPeriod period({.year = static_cast<std::uint16_t>(c.year),
                                           .month = static_cast<std::uint8_t>(c.month), .state = 'I', .plant = 3});
    auto installed = period.Install();
    const std::string name = "MZ_ZMEN_05_2026_20260510_10150" + std::to_string(n++) + ".TXT";
    WriteChangeFile({Row(101, 377, "104a", c.from, "Nováková")}, name);
    co_.host().queue_answer(platform::Answer::No);
    EXPECT_TRUE(Run(name));
    EXPECT_NE(ProtocolText().find(c.finding), std::string::npos) << ProtocolText();
    EXPECT_EQ(Surname(1), "Novák");
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(fs::exists(Store(m)), m == c.store) << m;
    if (c.store > 0) fs::remove(Store(c.store));
  }
}

TEST_F(MasterChangeImport, CancelledOrRefusedImportChangesNoFile) {
  const auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& dir : {co_.dir(), records::ImportChangesFolder(0), records::ImportChangesFolder(1)}) {
      if (!fs::exists(dir)) continue;
      for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = core::ReadFileToString(e.path().string());
    }
    return files;
  };
  const auto before = snapshot();
  // A warning (a change for next month) and the user cancels at the end of the reading.
  WriteChangeFile({Row(101, 377, "104a", "05/2026", "Nováková"), Row(102, 377, "104a", "06/2026", "Svobodová")});
  co_.host().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(Run());
  EXPECT_TRUE(co_.host().saw("Chcete kvůli některému z varování zrušit Akci?"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(fs::exists(folder_ + "Neuspech/" + kFile));

  // State OUT: refused before anything is read; the file stays offered.
  WriteChangeFile({Row(101, 377, "104a", "05/2026", "Nováková")});
  samples::TestCompanyPeriod out({.year = 2026, .month = 5, .state = 'O', .after_computation = true, .plant = 3});
  auto installed = out.Install();
  EXPECT_FALSE(Run());
  EXPECT_TRUE(co_.host().saw("lze provádět pouze ve stavu In"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(fs::exists(folder_ + kFile));
}

TEST_F(MasterChangeImport, WaitingChangeOfAnEmployeeWhoLeftIsReportedDroppedAndNotKept) {
  WriteChangeFile({Row(101, 377, "104a", "06/2026", "Nováková")});
  co_.host().queue_answer(platform::Answer::No);
  ASSERT_TRUE(Run());
  co_.WriteMasterFile({{.id = 2, .number = 102, .surname = "Svoboda"}});
  samples::TestCompanyPeriod june({.year = 2026, .month = 6, .state = 'I', .plant = 3});
  auto installed = june.Install();
  TMasterChangeImport import(folder_);
  const auto name = import.PrepareAutomaticFile({}, {2026, 6, 1, 8, 0, 0});
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(import.RunImport(*name));
  protocol_ = import.Protocol();
  EXPECT_NE(ProtocolText().find("v datech jsme nenašli zaměstnance s tímto Osobním číslem [101]"), std::string::npos);
  EXPECT_TRUE(Log().empty());
  // Nothing is left waiting, so no later run makes another empty file.
  EXPECT_FALSE(fs::exists(Store(0)));
  EXPECT_FALSE(fs::exists(Store(6)));
  EXPECT_FALSE(TMasterChangeImport(folder_).ChangesWaiting());
}

TEST_F(MasterChangeImport, WithoutDepartmentsNothingIsRead) {
  co_.WriteCostCentres({});
  WriteChangeFile({Row(101, 377, "104a", "05/2026", "Nováková")});
  EXPECT_FALSE(Run());
  EXPECT_TRUE(co_.host().saw("Nemáte zadáno žádné středisko (útvar)"));
  EXPECT_EQ(Surname(1), "Novák");
  EXPECT_TRUE(fs::exists(folder_ + "Neuspech/" + kFile));
  EXPECT_FALSE(fs::exists(Store(0)));
}

TEST_F(MasterChangeImport, NamesFromOutsideNeverLeaveTheFolder) {
  fs::create_directories(folder_ + "sub");
  WriteChangeFile({Row(101, 377, "104a", "05/2026", "Nováková")}, std::string("sub/") + kFile);
  for (const std::string& name : {std::string("sub/") + kFile, std::string("../") + kFile, std::string("x.TXT")})
    EXPECT_FALSE(Run(name)) << name;
  EXPECT_EQ(Surname(1), "Novák");
  EXPECT_TRUE(fs::exists(folder_ + "sub/" + kFile));
}

TEST_F(MasterChangeImport, HeldRecordStopsTheApplyingAndTheStoreKeepsTheChangesForTheNextRun) {
  WriteChangeFile({Row(101, 377, "104a", "05/2026", "Nováková"), Row(102, 377, "104a", "05/2026", "Svobodová")});
  auto other = co_.OpenList();
  ASSERT_EQ(other->LockForChange(*other->FindById(2), false), base::TReadLockResult::Read);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Surname(1), "Nováková");  // written before the held one stays written
  EXPECT_EQ(Surname(2), "Svoboda");
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_EQ(Size(Store(0)), 2u * 401u);
  EXPECT_TRUE(fs::exists(folder_ + "Neuspech/" + kFile));

  // Released: the next import (without a file of its own) applies the kept changes again.
  other.reset();
  TMasterChangeImport import(folder_);
  const auto name = import.PrepareAutomaticFile({}, {2026, 5, 11, 7, 0, 0});
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(import.RunImport(*name));
  EXPECT_EQ(Surname(2), "Svobodová");
  EXPECT_FALSE(fs::exists(Store(0)));
}

// An import killed part way, as when the machine goes down, while it saves
// its protocol (the file is read and checked, the stores loaded): nothing is
// changed, the change file is still in the folder, and the next run applies
// the change once, logged once.
TEST_F(MasterChangeImport, AKilledImportChangesNothingAndTheNextRunAppliesTheChangeOnce) {
  for (const auto stage : pel::testsupport::KillStages()) {
    SCOPED_TRACE(pel::testsupport::StageName(stage));
    WriteChangeFile({Row(101, 377, "104a", "05/2026", "Nováková"), Row(102, 377, "104a", "06/2026", "Svobodová")});
    co_.host().queue_answer(platform::Answer::No);  // not cancelled for the warning
    co_.host().queue_answer(platform::Answer::No);
    ASSERT_TRUE(pel::testsupport::SaveKilledAt([&] { (void)Run(); }, stage));
    EXPECT_EQ(Surname(1), "Novák");
    EXPECT_TRUE(Log().empty());
    // The stores it opened may be left, empty: no change waits in them.
    EXPECT_EQ(Size(Store(0)), 0u);
    EXPECT_EQ(Size(Store(6)), 0u);
    EXPECT_FALSE(TMasterChangeImport(folder_).ChangesWaiting());
    ASSERT_TRUE(fs::exists(folder_ + kFile));

    EXPECT_TRUE(Run());
    EXPECT_EQ(Surname(1), "Nováková");
    EXPECT_EQ(Log(), (std::vector<LogEntry>{{"104a", "Novák", "Nováková", 1}}));
    EXPECT_FALSE(fs::exists(Store(0)));
    EXPECT_EQ(Size(Store(6)), 401u) << "the later change waits once";
    // Back to the start for the next stage.
    fs::remove_all(folder_ + "Uspech");
    fs::remove(co_.dir() + "MZ_ZMKMA.DTA");
    fs::remove(Store(6));
    co_.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák", .unit = 1},
                         {.id = 2, .number = 102, .surname = "Svoboda", .unit = 1}});
  }
}

// The empty current store a killed import leaves (see above) once kept the
// month's waiting changes from becoming current: the month's run applied
// nothing and said it was done.
TEST_F(MasterChangeImport, AnEmptyStoreLeftByAKilledImportKeepsNoWaitingChangeOut) {
  WriteChangeFile({Row(101, 377, "104a", "06/2026", "Nováková")});
  co_.host().queue_answer(platform::Answer::No);
  ASSERT_TRUE(Run());
  ASSERT_EQ(Size(Store(6)), 401u);
  samples::TestCompanyPeriod june({.year = 2026, .month = 6, .state = 'I', .plant = 3});
  auto installed = june.Install();
  fs::create_directories(fs::path(Store(0)).parent_path());
  { std::ofstream(Store(0), std::ios::binary); }
  TMasterChangeImport import(folder_);
  const auto name = import.PrepareAutomaticFile({}, {2026, 6, 3, 8, 30, 5});
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(import.RunImport(*name));
  EXPECT_EQ(Surname(1), "Nováková");
  EXPECT_FALSE(fs::exists(Store(6)));
  EXPECT_FALSE(fs::exists(Store(0)));
}

// Two users importing change files at once. Before, both loaded the month
// stores, and each wrote its waiting changes at the record numbers it had
// loaded: the later writer's changes overwrote the earlier one's, which were
// then never applied. Now one import runs at a time: the second user is told
// and his change file waits in the folder for his next run.
TEST_F(MasterChangeImport, TwoUsersImportingAtOnceLoseNoWaitingChange) {
  const std::string first = "MZ_ZMEN_05_2026_20260510_101500.TXT";
  const std::string second = "MZ_ZMEN_05_2026_20260510_101600.TXT";
  WriteChangeFile({Row(101, 377, "104a", "06/2026", "Nováková")}, first);
  WriteChangeFile({Row(102, 377, "104a", "06/2026", "Svobodová")}, second);
  for (int i = 0; i < 4; ++i) co_.host().queue_answer(platform::Answer::No);  // not cancelled for the warning
  // The first user's import is held after it has read the stores.
  const auto raced = pel::testsupport::SaveWhileAnotherIsHeld([&] { return Run(first); }, [&] { return Run(second); });
  EXPECT_TRUE(raced.first_ok);
  if (!raced.second_ok) {
    EXPECT_TRUE(co_.host().saw(kImportBusyText));
    EXPECT_TRUE(fs::exists(folder_ + second)) << "the refused file waits for the next run";
    EXPECT_TRUE(Run(second));
  }
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/" + first));
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/" + second));

  // June applies both waiting changes.
  samples::TestCompanyPeriod june({.year = 2026, .month = 6, .state = 'I', .plant = 3});
  auto installed = june.Install();
  TMasterChangeImport import(folder_);
  const auto name = import.PrepareAutomaticFile({}, {2026, 6, 3, 8, 30, 5});
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(import.RunImport(*name));
  EXPECT_EQ(Surname(1), "Nováková");
  EXPECT_EQ(Surname(2), "Svobodová");
}

}  // namespace
}  // namespace pel::exchange::masterchanges
