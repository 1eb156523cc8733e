// The import of items by documents: the row checks, the file taken over
// whole or not at all, the first import of a type against an existing
// target, appending on later imports, and what a failed import leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/dbf/ImportFiles.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "exchange/itemimport/MonthlyItemImport.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/month_items.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/damaged_dbf.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel;
using namespace pel::exchange;
namespace fs = std::filesystem;

namespace {

// The codes that count as known in the tests on rows and folders. Employee IDs 11 and 12 differ
// from the personal numbers 101 and 102, so an item that took over the personal number unchanged
// would show up.
itemimport::TItemImportLookups Lookups() {
  itemimport::TItemImportLookups l;
  l.employee_id = [](std::int32_t pn) -> std::optional<std::int32_t> {
    if (pn == 101) return 11;
    if (pn == 102) return 12;
    return std::nullopt;
  };
  l.wage_item_exists = [](int n) { return n == 20; };
  l.deduction_kind_exists = [](int n) { return n == 91; };
  l.deviation_exists = [](int n) { return n == 1001 || n == 5; };
  return l;
}

// Joins the protocol into one text, so that a test can search for part of a line.
std::string MonthlyItemImportText(const core::TExtInfotext& log) {
  std::string out;
  for (const auto& l : log.Lines()) out += l.Text + "\n";
  return out;
}

}  // namespace

// Runs each row alone through ImportItemRows. The deviation cases sit on the limits: first day 33
// and last day 32 are accepted, 34 and 33 are refused.
TEST(MonthlyItemImportRows, EachWrongFieldIsNamedAndStopsTheFile) {
  // `line` need only be a part of the expected protocol line. Values a row does not list are 0, as
  // for the last two of a wage item.
  struct Case {
    int type;
    itemimport::TItemRow row;
    const char* line;  // nullptr: accepted
  } cases[] = {
      {itemimport::kWageItems, {{101, 20, 1500, 5}}, nullptr},
      {itemimport::kWageItems, {{999, 20, 1500, 5}}, "Chyba: Mzdové položky {záznam č.: 0 } data položky - OSOBNI_CIS [999] - neexistuje ve skupině nikdo s takovým osobním číslem"},
      {itemimport::kWageItems, {{101, 21, 1500, 5}}, "KOD_MZDY [21] - neexistuje mzdová položka s tímto číslem"},
      {itemimport::kDeductions, {{102, 91, 300, 7}}, nullptr},
      {itemimport::kDeductions, {{102, 90, 300, 7}}, "Chyba: Srážky {záznam č.: 0 } data položky - DRUH_SRAZK [90] - neexistuje druh srážky s tímto číslem"},
      {itemimport::kDeviations, {{101, 1001, 33, 32, 7.5, 2}}, nullptr},
      {itemimport::kDeviations, {{101, 1001, 34, 1, 0, 0}}, "DEN_ZAC [34] - není číslem: 0,1,..,33"},
      {itemimport::kDeviations, {{101, 1001, 1, 33, 0, 0}}, "DEN_KON [33] - není číslem: 0,1,..,32"},
      {itemimport::kDeviations, {{101, 7, 1, 1, 0, 0}}, "KOD_ODCHYL [7] - neexistuje odchylka s tímto číslem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "accepted");
    core::TExtInfotext log;
    std::vector<itemimport::TNewItem> items;
    // User ID 4 is passed only to be found again in the accepted item below.
    const bool ok = itemimport::ImportItemRows(c.type, {c.row}, Lookups(), 4, log, items);
    EXPECT_EQ(ok, c.line == nullptr) << MonthlyItemImportText(log);
    if (c.line) {
      EXPECT_NE(MonthlyItemImportText(log).find(c.line), std::string::npos) << MonthlyItemImportText(log);
      EXPECT_TRUE(items.empty());
    } else {
      // ASSERT, because items[0] must not be read from an empty vector.
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0].user_id, 4);
    }
  }
  // The fields of an accepted deviation.
  core::TExtInfotext log;
  std::vector<itemimport::TNewItem> items;
  // The columns are personal number, code, first day, last day, hours and special code. Thus 102
  // becomes employee 12, and the final 2 lands in shared16.
  ASSERT_TRUE(itemimport::ImportItemRows(itemimport::kDeviations, {{{102, 1001, 3, 5, 7.5, 2}}}, Lookups(), 1, log, items));
  EXPECT_EQ(items[0].employee_id, 12);
  EXPECT_EQ(items[0].first_day, 3);
  EXPECT_EQ(items[0].last_day, 5);
  EXPECT_DOUBLE_EQ(items[0].hours, 7.5);
  EXPECT_EQ(items[0].shared16, 2);
  // A wrong second row of three: nothing is taken, the third is still checked.
  core::TExtInfotext log3;
  std::vector<itemimport::TNewItem> none;
  // The first row is valid and the second has the unknown personal number 999. The third has the
  // unknown wage item 22, so its own error line proves that checking went on.
  EXPECT_FALSE(itemimport::ImportItemRows(itemimport::kWageItems, {{{101, 20, 1, 1}}, {{999, 20, 1, 1}}, {{101, 22, 1, 1}}}, Lookups(), 1,
                              log3, none));
  // Empty although the first row was valid: a file is taken whole or not at all.
  EXPECT_TRUE(none.empty());
  // Records are counted from 0 in the protocol, so the third row is number 2.
  EXPECT_NE(MonthlyItemImportText(log3).find("{záznam č.: 2 } data položky - KOD_MZDY [22]"), std::string::npos) << MonthlyItemImportText(log3);
}

namespace {

// Keeps the items in memory and records what the import asks of it. Added items wait in `pending`
// and reach `saved` only through SaveFrom, so a test can tell a refused file from one that was
// taken over.
struct FakeTarget : itemimport::TItemTarget {
  int existing = 0;          // items the list holds
  bool refuse_write = false;
  std::vector<itemimport::TNewItem> saved;
  // The start index handed over at each save, which shows whether a later file was appended.
  std::vector<int> saved_from;
  std::vector<int> removed;
  std::vector<itemimport::TNewItem> pending;
  std::optional<int> Prepare(int, bool first_import) override {
    // The rule of the interface: a first import must not add to a list that already holds items.
    if (first_import && existing > 0) return std::nullopt;
    if (refuse_write) return std::nullopt;
    return existing;
  }
  void Add(const itemimport::TNewItem& item) override { pending.push_back(item); }
  bool SaveFrom(int first) override {
    saved_from.push_back(first);
    for (const auto& p : pending) saved.push_back(p);
    // Grows only on saving, so the next Prepare returns the index at which the next file's items
    // begin.
    existing += static_cast<int>(pending.size());
    pending.clear();
    return true;
  }
  // Drops items that were added but not saved, so they cannot get into the next file's save.
  void Release() override { pending.clear(); }
  void RemoveTargetFile(int type) override { removed.push_back(type); }
};

// Gives each test an empty input folder and an empty DTA folder. The import takes `settings` by
// value, so a test must change them before it creates the import, or afterwards go through
// import.Settings().
struct ItemFolder : ::testing::Test {
  ItemFolder() : host(std::make_unique<platform::RecordingDialogHost>()) {
    settings = payrolldata::DefaultExchangeSettings(0);
    settings.Folder = dir.path() + "DBF/MZ_SR_OD/";
    fs::create_directories(settings.Folder);
    fs::create_directories(dir.path() + "DTA");
  }
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  void Write(const std::string& name, const std::string& content) {
    samples::write_file_at(settings.Folder + name, content);
  }
  samples::TempDir dir;
  platform::ScopedDialogHost host;
  payrolldata::Type_ParamDb_obj settings;
  FakeTarget target;
};

}  // namespace

// Three files of one type go through the same import: a first import, an appended one and a
// refused one.
TEST_F(ItemFolder, AFileIsTakenOverWholeAndLaterFilesAppend) {
  itemimport::TMonthlyItemImport import(Lookups(), settings, dir.path() + "DTA/", 3, target);
  Write("MZDPOLOZ1.TXT", "101;20;1500;5\r\n102;20;700;5\r\n");
  EXPECT_TRUE(import.Importuj("MZDPOLOZ1.TXT")) << import.LastProtocol();
  EXPECT_TRUE(Host().saw("Soubor: MZDPOLOZ1TXT byl importován do - Mzdové položky po dokladech")) << Host().texts();
  EXPECT_TRUE(fs::exists(settings.Folder + "Uspech/MZDPOLOZ1.TXT"));
  // The flag must have been cleared by the success. Were it still set, Prepare would refuse the
  // second file because the list now holds two items.
  EXPECT_FALSE(import.FirstImport(itemimport::kWageItems));
  // The second file of the type is appended after the items of the first.
  Write("MZDPOLOZ2.TXT", "101;20;99;5\r\n");
  EXPECT_TRUE(import.Importuj("MZDPOLOZ2.TXT"));
  // The first file starts at index 0 and brings two items, so the second one is saved from index
  // 2.
  EXPECT_EQ(target.saved_from, (std::vector<int>{0, 2}));
  ASSERT_EQ(target.saved.size(), 3u);
  EXPECT_EQ(target.saved[2].amount, 99);
  // One wrong row: nothing saved, the file refused, nothing removed (not
  // the first import any more).
  Write("MZDPOLOZ3.TXT", "101;20;1;5\r\n101;33;1;5\r\n");
  // Wage item 33 is unknown, so the valid first row is not saved either.
  EXPECT_FALSE(import.Importuj("MZDPOLOZ3.TXT"));
  EXPECT_EQ(target.saved.size(), 3u);
  EXPECT_TRUE(fs::exists(settings.Folder + "Neuspech/MZDPOLOZ3.TXT"));
  // Removing the target here would also lose the three items saved before.
  EXPECT_TRUE(target.removed.empty());
}

// Two separate guards are tried in turn, the size of the target file before reading and the item
// count found by Prepare, and then a first import that fails on its data.
TEST_F(ItemFolder, TheFirstImportOfATypeNeverReplacesItemsThatExist) {
  // The target file of the period with items: refused before reading.
  samples::write_file_at(dir.path() + "DTA/MZ_MESPS.DTA", std::string(42, 'x'));
  itemimport::TMonthlyItemImport import(Lookups(), settings, dir.path() + "DTA/", 3, target);
  import.SetType(itemimport::kDeductions);
  Write("SRAZKY.TXT", "101;91;100;1\r\n");
  EXPECT_FALSE(import.Importuj("SRAZKY.TXT"));
  EXPECT_TRUE(Host().saw("Soubor: Srážky po dokladech již existuje.\rBuď jej přihrajte jednotlivým zaměstnancům: 1.2.2 "
                         "nebo jej zrušte"))
      << Host().texts();
  EXPECT_TRUE(fs::exists(settings.Folder + "SRAZKY.TXT"));  // not processed
  // A list found holding items at the preparation is left alone as well.
  fs::remove(dir.path() + "DTA/MZ_MESPS.DTA");
  // With the file gone the size check passes, so it is Prepare that refuses now.
  target.existing = 2;
  EXPECT_FALSE(import.Importuj("SRAZKY.TXT"));
  // The items found there were not made by this import, so its failure must not delete them.
  EXPECT_TRUE(target.removed.empty());
  // A failed first import of an empty list leaves no target file.
  target.existing = 0;
  // Personal number 999 is unknown, so this time the failure comes from the row and not from the
  // target.
  Write("SRAZKY.TXT", "999;91;100;1\r\n");
  EXPECT_FALSE(import.Importuj("SRAZKY.TXT"));
  EXPECT_EQ(target.removed, std::vector<int>{itemimport::kDeductions});
  // Still a first import after the failure, so the next attempt is checked against existing items
  // again.
  EXPECT_TRUE(import.FirstImport(itemimport::kDeductions));
}

// A table whose header's sizes the file does not bear is refused whole,
// with the file named: nothing is saved and the file is no longer offered.
TEST_F(ItemFolder, ADbfWhoseHeaderTheFileDoesNotBearSavesNothing) {
  // Must be set before the import is created below, since that takes a copy of the settings.
  settings.FileKind = 1;
  const std::string path = settings.Folder + "MZDPOLOZ1.DBF";
  {
    payrolldata::TypStruktDBF def;
    ASSERT_TRUE(payrolldata::DbfTxtWriterInit(def, settings.Folder + "MZDPOLOZ1", false, 4));
    // The table is built from the import's own field definitions, so its names, types and lengths
    // are those the import expects.
    const std::vector<payrolldata::TDbfFieldDef>& fields = itemimport::ItemImportType(itemimport::kWageItems).fields;
    for (const payrolldata::TDbfFieldDef& f : fields)
      ASSERT_TRUE(DbfTxtWriterAddField(def, f.Name, 'S', f.Decimals, f.Length, f.FieldType));
    ASSERT_TRUE(payrolldata::DbfTxtWriterCreateFile(def, "T"));
    for (const char* pn : {"101", "102"}) {
      const std::vector<std::string> values = {pn, "20", "1500", "5"};
      // Pairs each value with the field at the same position and stops at the shorter of the two
      // lists.
      for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
        ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, fields[i].Name, values[i]));
      ASSERT_TRUE(payrolldata::DbfTxtWriterWriteRecord(def, "T"));
    }
    ASSERT_TRUE(payrolldata::DbfTxtWriterClose(def, "T"));
  }
  std::string good;
  {
    // Binary mode, because a translation of line ends would change the table's bytes.
    std::ifstream in(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  itemimport::TMonthlyItemImport import(Lookups(), settings, dir.path() + "DTA/", 3, target);
  // The same import object handles all damaged forms. None of them may leave an item saved or
  // pending, or the checks of the following rounds would fail as well.
  for (const testsupport::DamagedDbf& d : testsupport::DamagedDbfForms(good)) {
    SCOPED_TRACE(d.what);
    // Cleared in each round, so that a message from an earlier form cannot satisfy the checks
    // below.
    Host().clear();
    // Written anew each time, since a processed file is moved out of the folder.
    Write("MZDPOLOZ1.DBF", d.bytes);
    EXPECT_FALSE(import.Importuj("MZDPOLOZ1.DBF"));
    EXPECT_TRUE(target.saved.empty());
    EXPECT_TRUE(target.pending.empty());
    EXPECT_TRUE(Host().saw(testsupport::DbfRefusalOf(path))) << Host().texts();
    EXPECT_TRUE(Host().saw(d.why)) << Host().texts();
  }
  // The undamaged table passes through the same import, which shows that the refusals were due to
  // the damage alone.
  Write("MZDPOLOZ1.DBF", good);
  EXPECT_TRUE(import.Importuj("MZDPOLOZ1.DBF")) << import.LastProtocol() << Host().texts();
  EXPECT_EQ(target.saved.size(), 2u) << "the whole table is taken";
}

// Covers an empty folder, a name with a path in it and a folder that does not exist. In none of
// them is a file taken over.
TEST_F(ItemFolder, FolderAndFileRefusals) {
  itemimport::TMonthlyItemImport import(Lookups(), settings, dir.path() + "DTA/", 3, target);
  import.SetType(itemimport::kDeviations);
  EXPECT_FALSE(import.Importuj("ODCHYLKY.TXT"));
  EXPECT_TRUE(Host().saw("není jediný vstupní soubor dle specifikací, typu: ODCHYLKY*.TXT")) << Host().texts();
  Write("ODCHYLKY.TXT", "101;1001;1;33;0;0\r\n");
  // Not a plain file name, so it is refused although a file called ODCHYLKY.TXT lies in the
  // folder; that file must stay where it is.
  EXPECT_FALSE(import.Importuj("../ODCHYLKY.TXT"));
  EXPECT_TRUE(fs::exists(settings.Folder + "ODCHYLKY.TXT"));
  import.Settings().Folder = dir.path() + "chybi/";
  // Settings() gives access to the import's own copy, so the changed folder applies to this call.
  EXPECT_FALSE(import.Importuj("ODCHYLKY.TXT"));
  EXPECT_TRUE(Host().saw("Složka: " + dir.path() + "chybi/neexistuje")) << Host().texts();
}

namespace {

// Runs the real target over period files on disk. The fixture and the installed period name the
// same month and plant, so both mean the same files.
struct ItemFiles : ::testing::Test {
  // The parameters and the master file must be written before the master list is loaded.
  void SetUp() override {
    files.WriteParam();
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    ASSERT_EQ(masters.Load(nullptr), core::LoadResult::Loaded);
  }
  testsupport::PeriodFilesFixture files{{.month = 4, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .plant = 3}};
  // Declared after the period it comes from, so it is destroyed before it.
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  master::TExtObjectListKmen masters;
};

}  // namespace

// Takes one item through Prepare, Add, SaveFrom and Release, then reads the file with a list of
// its own. The code lists are null, so the deviation is checked by its stored code.
TEST_F(ItemFiles, TheItemsGoIntoThePeriodsFileByDocuments) {
  itemimport::TMsoItemTarget target(masters, nullptr, nullptr, nullptr);
  // Expects a count of 0, which is not the same as the empty optional of a refusal.
  ASSERT_EQ(target.Prepare(itemimport::kDeviations, true), 0);
  itemimport::TNewItem item;
  item.type = itemimport::kDeviations;
  item.employee_id = 11;
  item.code = 1001;
  item.first_day = 2;
  item.last_day = 4;
  item.hours = 7.5;
  target.Add(item);
  // The list was empty before, so saving starts at index 0, the item just added.
  ASSERT_TRUE(target.SaveFrom(0));
  target.Release();
  // Read back; the first import of a type now finds the items there.
  auto back = payrolldata::TExtObjectListMSO::CreateDeviations(nullptr, nullptr);
  ASSERT_EQ(back->LoadFile(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(back->Count(), 1);
  EXPECT_EQ(back->RecordAt(0)->EmployeeId(), 11);
  EXPECT_EQ(back->RecordAt(0)->DeviationCodeOrKept(), 1001);
  EXPECT_DOUBLE_EQ(back->RecordAt(0)->Hours(), 7.5);
  EXPECT_EQ(back->RecordAt(0)->LastDay(), 4);
  // The list used for reading is let go before Prepare opens the same file for writing.
  back.reset();
  // EXPECT_FALSE tests for the empty optional; a count of 0 would still count as true.
  EXPECT_FALSE(target.Prepare(itemimport::kDeviations, true));
  target.Release();
  // On a later import the same file is accepted, and 1 is the index from which new items would be
  // saved.
  EXPECT_EQ(target.Prepare(itemimport::kDeviations, false), 1);
  target.Release();
  // Called after Release, when the target no longer holds the list; the type is passed in again to
  // name the file.
  target.RemoveTargetFile(itemimport::kDeviations);
  EXPECT_FALSE(fs::exists(files.path("MZ_MESPO.DTA")));
}

// Three employees show the cases: one in the user's group 5, one in group 6 and one without a
// group.
TEST_F(ItemFiles, OnlyTheUsersGroupsAndEmployeesWithoutAGroupAreImportable) {
  files.WriteMaster({{.id = 11, .oscis = 101}, {.id = 12, .oscis = 102}, {.id = 13, .oscis = 103}});
  // A list of its own, because the one loaded in SetUp dates from before the master file was
  // rewritten.
  master::TExtObjectListKmen list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // The groups are set in the loaded records only; 103 keeps group 0, which every user may import.
  list.FindByPersonalNumber(101)->m().set_i32(master::kmen::SKUPZAM, 5);  // the user's group
  list.FindByPersonalNumber(102)->m().set_i32(master::kmen::SKUPZAM, 6);  // another user's
  const auto mine = itemimport::EmployeeIdLookup(list, {5}, true);
  EXPECT_EQ(mine(101), 11);
  EXPECT_EQ(mine(102), std::nullopt);
  EXPECT_EQ(mine(103), 13);  // no group
  // 104 is not in the master file at all and gives the same empty result as an employee of a
  // foreign group.
  EXPECT_EQ(mine(104), std::nullopt);
  // With only_groups false the empty set does not matter, so 102 from group 6 is found.
  const auto all = itemimport::EmployeeIdLookup(list, {}, false);
  EXPECT_EQ(all(102), 12);
}
