// Where a list screen's rows come from: the table view a screen creates
// (with or without its employees), a caller's table view that stays the
// caller's, or a row table; the company parameters a screen creates and
// frees; and the error code read from a cell's message.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "core/ini/ini_file.h"
#include "tableview/engine/ProtocolText.h"
#include "tableview/engine/WU_RolujCore.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel;
using tableview::FilterClassOf;
using tableview::TExtTableIndexFilter;
using tableview::TKovraRolArgs;
using tableview::TKovraRolData;

namespace {

// A view that counts how many of its kind are alive, so that a test sees
// which ones a screen frees.
class CountedView : public TExtTableIndexFilter {
 public:
  CountedView() { ++alive; }
  ~CountedView() override { --alive; }
  // The text is padded with two blanks on both sides on purpose: row 4 and key "Y1a" give "  Y1a:4
  // ", and the test below expects DataItemText to hand out "Y1a:4", so it also proves the
  // trimming.
  bool GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) override {
    text = "  " + std::string(key) + ":" + std::to_string(row) + "  ";
    value = row;
    return true;
  }
  // One counter shared by the whole test program, so a test that reads it sets it to 0 first.
  static inline int alive = 0;
};

// Four employees in one January period, on which the screens' data sources are built. Definitions
// and files are laid down before each test, and the company parameters and definitions are dropped
// after it, because both are reached through free functions and would otherwise pass from one test
// to the next.
struct Sources : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    // The start-up lays the parameters' lock companion out beside them.
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    // The numbers are chosen so that the orders differ: the file gives 11, 12, 13, 14, the
    // personal number gives 13, 12, 11, 14, and department with personal number gives 12, 14, 13,
    // 11. ID 12 is the only one with status 30.
    fixture.WriteMaster({
        {.id = 11, .oscis = 103, .utvar = 2, .name = "NOVÁK JAN"},
        {.id = 12, .oscis = 102, .utvar = 1, .name = "DVOŘÁK PETR", .pracstav = 30},
        {.id = 13, .oscis = 101, .utvar = 2, .name = "ČERNÁ EVA"},
        {.id = 14, .oscis = 104, .utvar = 1, .name = "BENEŠ OTA"},
    });
  }
  void TearDown() override {
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // Reads the IDs in list order. The view and its employee list are dereferenced unchecked, so the
  // caller must know that both exist.
  static std::vector<std::int32_t> Ids(const TKovraRolData& s) {
    std::vector<std::int32_t> out;
    auto& list = *s.DataObject->EOLKmen;
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(static_cast<master::Type_Kmen_obj*>(list.Items(i))->EmployeeId());
    return out;
  }
  // Declared before the fixture, so the recording host is in place while the fixture is built and
  // is still there when it is destroyed.
  std::unique_ptr<platform::ScopedDialogHost> dialogs =
      std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
  testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
};

// Builds one screen per sort order and reads back what its view holds. A negative order loads
// nothing, and the two negative values differ only in whether the list object exists.
TEST_F(Sources, SortOrderDecidesWhetherEmployeesAreListedAndLoaded) {
  struct Case {
    const char* what;
    int sort_order;
    bool keep_3031;
    bool with_filter;
    bool has_list;
    // Expected IDs in list order. Empty stands both for no list and for a list that was not
    // loaded; has_list tells the two apart.
    std::vector<std::int32_t> ids;
  };
  const std::vector<Case> cases{
      {"-1: a bare view without an employee list", -1, false, false, false, {}},
      {"-99: an employee list that is never loaded", -99, false, false, true, {}},
      {"0: loaded in file order, status 30 left out", 0, false, false, true, {11, 13, 14}},
      {"1: by personal number", 1, false, false, true, {13, 11, 14}},
      {"2: by department, then personal number, status 30 kept", 2, true, false, true, {12, 14, 13, 11}},
      {"the employee filter sees every record", 1, true, true, true, {13, 12, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops ID 14 only. Together with keep_3031 the status-30 employee 12 stays, so sorting by
    // personal number leaves 13, 12, 11.
    const tableview::TEmployeeFilter filter = [](master::Type_Kmen_obj& e) { return e.EmployeeId() != 14; };
    // After keep_3031 come the archive flag, off here, and the flag that the list shows as
    // KeepCancelled, on here.
    const TKovraRolData s(TKovraRolArgs::CreateFull(c.sort_order, FilterClassOf<TExtTableIndexFilter>(), nullptr,
                                                    c.with_filter ? filter : tableview::TEmployeeFilter{},
                                                    c.keep_3031, false, true, false));
    ASSERT_NE(s.DataObject, nullptr);
    EXPECT_FALSE(s.UsesRowTable);
    EXPECT_FALSE(s.DataGiven);
    // An assertion that ends the test on a mismatch, because Ids would go through a null list.
    ASSERT_EQ(s.DataObject->EOLKmen != nullptr, c.has_list);
    if (c.has_list) {
      EXPECT_EQ(Ids(s), c.ids);
      EXPECT_EQ(s.DataObject->EOLKmen->KeepStatus31, c.keep_3031);
      EXPECT_TRUE(s.DataObject->EOLKmen->KeepCancelled);
    }
  }
}

// Ownership is read from the count of living views: a caller's view must survive the screens that
// use it, while a view the screen made for itself must go with the screen.
TEST_F(Sources, ACallersViewStaysTheCallersAndNoFilterClassMeansARowTable) {
  CountedView::alive = 0;
  {
    // Lives in the outer block, so it outlasts the screens of the inner block that hold its
    // address.
    CountedView given;
    {
      const TKovraRolData s(TKovraRolArgs::Create(-1, FilterClassOf<CountedView>(), &given, false, true));
      EXPECT_EQ(s.DataObject, &given);
      EXPECT_TRUE(s.DataGiven);
      EXPECT_EQ(s.DataItemText(4, "Y1a"), "Y1a:4");
      // A sort order of 0 or more with a given view loads nothing into it.
      const TKovraRolData loaded(TKovraRolArgs::Create(1, FilterClassOf<CountedView>(), &given, false, true));
      EXPECT_EQ(given.EOLKmen, nullptr);
    }
    // Both screens are gone and the one view left is the caller's.
    EXPECT_EQ(CountedView::alive, 1);
    {
      const TKovraRolData own(TKovraRolArgs::Create(-1, FilterClassOf<CountedView>(), nullptr, false, true));
      // Two alive: the caller's view and the one this screen made from the filter class, since it
      // was given none.
      EXPECT_EQ(CountedView::alive, 2);
      EXPECT_FALSE(own.DataGiven);
    }
    EXPECT_EQ(CountedView::alive, 1);
  }

  // An empty filter class chooses the row table even with sort order 0, which with a filter class
  // would load the employees.
  const TKovraRolData rows(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false));
  EXPECT_TRUE(rows.UsesRowTable);
  ASSERT_NE(rows.RowTable, nullptr);
  EXPECT_EQ(rows.DataObject, nullptr);
  // With no data object and no rows filled in, asking for a cell gives an empty text and does not
  // fail.
  EXPECT_EQ(rows.DataItemText(0, "Y1a"), "");
}

// The two calls differ in their last flags: the first clears the one kept as KeepCancelled, the
// second sets the archive flag.
TEST_F(Sources, WithoutCancelledTheListIsToldSoAndArchiveLoadsOnlyWhenTheArchiveExists) {
  const TKovraRolData s(TKovraRolArgs::CreateFull(1, FilterClassOf<TExtTableIndexFilter>(), nullptr, {}, false,
                                                  false, false, false));
  EXPECT_FALSE(s.DataObject->EOLKmen->KeepCancelled);
  const TKovraRolData archive(TKovraRolArgs::CreateFull(1, FilterClassOf<TExtTableIndexFilter>(), nullptr, {},
                                                        false, true, true, false));
  // The list is made and marked as an archive list although the fixture has written no archive; it
  // merely stays empty.
  EXPECT_EQ(archive.DataObject->EOLKmen->SourceKind, 4);
  EXPECT_EQ(archive.DataObject->EOLKmen->Count(), 0);
}

TEST_F(Sources, AScreenFreesOnlyTheCompanyParametersItCreated) {
  // Starts with no parameters, so that the first screen is the one that creates them and therefore
  // has to free them.
  params::ResetCompanyParams();
  {
    const TKovraRolData s(TKovraRolArgs::Create(-1, FilterClassOf<TExtTableIndexFilter>(), nullptr, false, true));
    EXPECT_TRUE(s.CreatedParameters);
    EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
    // A second screen finds them there and leaves them alone.
    { const TKovraRolData t(TKovraRolArgs::Create(-1, FilterClassOf<TExtTableIndexFilter>(), nullptr, false, true)); }
    // The inner screen has been destroyed by now, yet the parameters remain, because they belong
    // to the outer one.
    EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
  }
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);

  // A screen whose data source fails leaves none behind either.
  const tableview::TFilterClass broken = []() -> std::unique_ptr<TExtTableIndexFilter> {
    // Thrown while the screen is being built, at the point where it asks the filter class for a
    // view.
    throw std::runtime_error("no view");
  };
  // An object whose constructor throws is never complete and its destructor does not run, so the
  // parameters have to be released on the way out of the construction itself.
  EXPECT_THROW(TKovraRolData(TKovraRolArgs::Create(-1, broken, nullptr, false, true)), std::runtime_error);
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
}

// Positions count characters after trimming, not bytes: in "ČŘ007 x" the two letters take four
// bytes in UTF-8, yet the code is 007, so 7. A shorter number still counts ("E:12" gives 12), and
// -1 means no number there: "Chyba 123" has "yba" in those places.
TEST(CellMessageErrorCode, ReadsCharactersThreeToFiveOfTheTrimmedMessage) {
  const std::vector<std::pair<std::string, int>> cases{
      {"E:123 chybný údaj", 123}, {"   E:042", 42}, {"E:12", 12}, {"ab", -1},
      {"", -1},                   {"Chyba 123", -1}, {"ČŘ007 x", 7},
  };
  for (const auto& [message, code] : cases) EXPECT_EQ(tableview::CellMessageErrorCode(message), code) << message;
}

}  // namespace

namespace {

// Covers the small key helpers and, for each, the input at which it stops answering and throws
// instead.
TEST(ListScreenKeys, CompositePairedAndDecimalKeys) {
  struct Case {
    const char* first;
    const char* second;
    int factor;
    std::int32_t key;
  };
  // The first part is multiplied and the second added: 12 * 1000 + 7 = 12007. Factor 10 gives the
  // same shape as 100, 12 * 100 + 7 = 1207. Blanks are ignored, and a part that is empty or no
  // number counts as 0.
  for (const Case& c : {Case{"12", "7", 10, 1207}, Case{"12", "7", 1000, 12007}, Case{" 12 ", "x", 100, 1200},
                        Case{"", "5", 100, 5}})
    EXPECT_EQ(tableview::MakeCompositeKey(c.first, c.second, c.factor), c.key) << c.first << "/" << c.second;
  // 3000000 * 1000 + 1 is above 2147483647, the largest 32-bit key, and must throw and not wrap
  // round.
  EXPECT_THROW((void)tableview::MakeCompositeKey("3000000", "1", 1000), std::overflow_error);

  // Neighbours are paired: an odd number goes to the next one and an even number to the one
  // before, which takes 0 to -1.
  const std::vector<std::pair<int, int>> pairs{{1, 2}, {2, 1}, {3, 4}, {4, 3}, {0, -1}};
  for (const auto& [n, paired] : pairs) EXPECT_EQ(tableview::PairedIndex(n), paired) << n;

  // The key is ten times the first number plus the second: 3450 + 4 = 3454. The second number may
  // have more than one digit, so 3450 + 255 = 3705, but it has to stay within 0 to 255.
  EXPECT_EQ(tableview::DecimalKey(345, 4), 3454);
  EXPECT_EQ(tableview::DecimalKey(345, 255), 3705);
  EXPECT_THROW((void)tableview::DecimalKey(345, -1), core::RangeError);
  EXPECT_THROW((void)tableview::DecimalKey(345, 256), core::RangeError);

  // An empty cell is 0 in both readers. They part on text that is no number: CellInteger throws
  // and CellIntegerOrZero answers 0.
  EXPECT_EQ(tableview::CellInteger(""), 0);
  EXPECT_EQ(tableview::CellInteger(" -42 "), -42);
  EXPECT_THROW((void)tableview::CellInteger("4a"), std::invalid_argument);
  EXPECT_EQ(tableview::CellIntegerOrZero("4a"), 0);
}

// Only unaccented letters are folded, so "č" and "Č" stay different, and an identifier that merely
// begins like the other does not match.
TEST(ListScreenKeys, IdentifiersIgnoreTheCaseOfPlainLettersOnly) {
  EXPECT_TRUE(tableview::SameIdent("y1a", "Y1a"));
  EXPECT_FALSE(tableview::SameIdent("čas", "Čas"));
  EXPECT_FALSE(tableview::SameIdent("Y1a", "Y1ab"));
}

}  // namespace

namespace {

TEST(NormalizeProtocolText, WritesOutTheProtocolsShorthand) {
  struct Case {
    std::string in;
    // Concerns a leading "*": when set, the star is just removed; otherwise it is replaced by
    // "Instrukce - ".
    bool bare;
    std::string out;
  };
  // The replacements build on one another, so their order shows in the results: "  POZOR! konec  "
  // is trimmed, "POZOR" becomes "Pozor" and "!" becomes " - ", which leaves two blanks before
  // "konec". A text of blanks only comes back unchanged, and "Pozor - " keeps the blank at its
  // end.
  const std::vector<Case> cases{
      {"   ", false, "   "},
      {"  POZOR! konec  ", false, "Pozor -  konec"},
      {"Pozor ! x", false, "Pozor -  x"},
      {"Upozornění : PracStav neplac. volno", false, "Upozornění - Pracovní stav neplacené volno"},
      // "POZOR" is replaced first, also inside the upper-case word.
      {"UPOZORNĚNÍ!", false, "UPozorNĚNÍ!"},
      {"Chyba : není vyplněno [ Údaj(-e):Y10RC]]", false, "Chyba - není vyplněn údaj: Y10RC"},
      {"Den [ Údaj(-e): X]", false, "Den - údaj:  X"},
      {"Prac.byla vyplacena záloha", false, "Zaměstnanci byla vyplacena záloha"},
      {"*Zadejte prémie]", false, "Instrukce - Zadejte prémie]"},
      {"*Zadejte prémie", true, "Zadejte prémie"},
      {"*POZOR!", true, "Pozor - "},
  };
  for (const auto& c : cases) EXPECT_EQ(tableview::NormalizeProtocolText(c.in, c.bare), c.out) << c.in;
}

}  // namespace

namespace {

// One saved column as the tests describe it. The defaults make an entry that is read: type 0 and
// definition file 1.
struct SavedEntry {
  std::string ident;
  long type = 0;
  long dfd = 1;
  std::string format;  // empty: not written (default "Hodnota")
  bool numeric = false;
  bool date = false;
  std::string report_name;
};

// Writes the entries under keys numbered from 1, such as "1_IdentPol". The count is passed
// separately because it is one more than the number of entries read: 8 goes with seven entries,
// and 1 beside one entry reads none.
std::string WriteSearch(const samples::TempDir& dir, long count, const std::vector<SavedEntry>& entries) {
  core::IniFile ini;
  ini.WriteInteger("W24T", "VybCount", count);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const SavedEntry& e = entries[i];
    ini.WriteString("W24T", n + "_IdentPol", e.ident);
    ini.WriteInteger("W24T", n + "_PolTyp", e.type);
    ini.WriteInteger("W24T", n + "_DFDNameId", e.dfd);
    if (!e.format.empty()) ini.WriteString("W24T", n + "_Format", e.format);
    ini.WriteBool("W24T", n + "_IsNumerical", e.numeric);
    ini.WriteBool("W24T", n + "_IsDatum", e.date);
    ini.WriteString("W24T", n + "_NameOnSest", e.report_name);
  }
  const std::string path = dir.path() + "PolTabulky.dat";
  // A non-fatal check, since the fatal ones can only be used in functions that return nothing.
  EXPECT_TRUE(ini.SaveAtomically(path));
  return path;
}

TEST(SavedSearch, EntriesBecomeColumnsByTheirFormat) {
  samples::TempDir dir;
  // Stands in for the definitions: it knows file 1 only and refuses "missing". The lengths 10, 30
  // and 5 differ, so a column's length shows which of them its format chose.
  const tableview::TSearchItemLookup lookup = [](int file, const std::string& ident, tableview::TSearchItem& item) {
    if (file != 1 || ident == "missing") return false;
    item = {ident, "Položka " + ident, 77, 10, 30, 5};
    return true;
  };
  const std::string path = WriteSearch(dir, 8,
                                       {{"X12a", 0, 1, "Rok", false, false, ""},
                                        {"XX5b", 0, 1, "", true, false, "  Částka  "},
                                        {"7c", 0, 1, "Popis", false, false, ""},
                                        {"8d", 0, 1, "Zkratka", false, true, ""},
                                        {"9e", 1, 1, "Hodnota", false, false, ""},
                                        {"9f", 0, -1, "Hodnota", false, false, ""},
                                        {"missing", 0, 1, "Měsíc", false, false, ""}});
  const auto columns = tableview::ReadSavedSearch(path, "W24T", lookup);
  // Four of seven entries are left: the one of type 1, the one with definition file -1 and the one
  // the lookup does not know are dropped.
  ASSERT_EQ(columns.size(), 4U);
  const auto& year = columns[0];
  // The leading "X" is taken off before the lookup, as the caption "Položka 12a" shows, and the
  // column's own identifier gets "Y" instead. Two of them go the same way: "XX5b" becomes "Y5b".
  EXPECT_EQ(year.ident, "Y12a");
  // A year is 4 wide whatever the lookup says.
  EXPECT_EQ(year.length, 4);
  EXPECT_EQ(year.format_code, 0);
  EXPECT_EQ(year.alignment, 1);
  EXPECT_EQ(year.short_caption, "Položka 12a");
  EXPECT_EQ(year.data_id, 77);
  EXPECT_EQ(columns[1].ident, "Y5b");
  // A report name of its own, trimmed, goes before the name from the lookup.
  EXPECT_EQ(columns[1].short_caption, "Částka");
  // No format was written for this entry, so it is read as "Hodnota" and takes the value length.
  EXPECT_EQ(columns[1].length, 10);
  EXPECT_EQ(columns[1].format_code, 0);
  EXPECT_EQ(columns[2].length, 30);
  EXPECT_EQ(columns[2].format_code, 1);
  EXPECT_EQ(columns[2].alignment, 0);
  EXPECT_EQ(columns[3].length, 5);
  EXPECT_EQ(columns[3].format_code, 6);  // a date item
  EXPECT_EQ(columns[3].alignment, 1);

  // VybCount 1 or missing: nothing; a file that is not there: nothing.
  EXPECT_TRUE(tableview::ReadSavedSearch(WriteSearch(dir, 1, {{"X12a", 0, 1, "Rok", false, false, ""}}), "W24T", lookup).empty());
  // The file is there, but it has no such section and so no count.
  EXPECT_TRUE(tableview::ReadSavedSearch(path, "W99T", lookup).empty());
  EXPECT_TRUE(tableview::ReadSavedSearch(dir.path() + "none.dat", "W24T", lookup).empty());
}

// Runs the lookup over the real definitions, which the previous test replaces by its own function.
TEST(SavedSearch, TheDataFieldDefinitionsNameTheItem) {
  // This test has no fixture, so it loads and frees the definitions itself.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  tableview::TSearchItem item;
  ASSERT_TRUE(tableview::DfdSearchItem(1, "104a", item));
  EXPECT_EQ(item.name, "Příjmení");
  EXPECT_GT(item.value_length, 0);
  EXPECT_FALSE(tableview::DfdSearchItem(1, "nic", item));
  records::FreeDfdFiles();
}

}  // namespace
