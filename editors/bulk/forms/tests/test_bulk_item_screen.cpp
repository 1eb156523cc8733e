// The bulk item grid over a small period, opened as the dispatcher opens it
// and driven through the item chooser below the grid: the department added
// as the edited item, new values typed and saved into the master file with
// one change-log record each, a value outside the item's list refused before
// anything is written, and the column removals ("Id Zam." stays, the edited
// pair goes together).
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/bulk/forms/BulkTableForms.h"
#include "editors/bulk/forms/MasterItemChangeGrid.h"
#include "mainwindow/frames/FrameEdVybKmUd.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/GridFrameFactory.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::bulk {
namespace {

namespace tv = pel::tableview;

// Runs the TabEdAkKmUdKovraRoluj screen against real files that the fixture writes for one period.
// Open() blocks until the screen has closed, so each test works in a callback, keeps what it saw
// in locals and checks them afterwards. Inside the callback the usual path is Choose() to add an
// item's columns, SetCells() on the row found by RowOf(), then CheckBeforeSave() or SaveChanges().
// Stored() and LogSize() look at the files themselves, independently of the grid. The table form
// openers, the frame factory and the ValueLines() hook outlive a single test, so they are set up
// and cleared around it.
constexpr const char* kNotAllowed =
    "Nová hodnota položky není povolena (rozbalte si menu položky a vyberte jinou povolenou hodnotu).";

class BulkItemScreen : public ::testing::Test {
 protected:
  // Prepares everything the screen reads before it is opened: the dialog host, the field
  // definitions, the parameter and master files with their lock files, the column choice frames
  // and the value lists.
  void SetUp() override {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture_.WriteParam();
    std::ofstream(fixture_.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    // The expectations lean on these rows: 101 and 102 are in department 5, 103 is already in 7.
    // Changing a department here changes what counts as an edit in the tests.
    fixture_.WriteMaster({{.id = 101, .oscis = 1, .utvar = 5, .name = "NOVÁK JAN"},
                          {.id = 102, .oscis = 2, .utvar = 5, .name = "DVOŘÁK PETR"},
                          {.id = 103, .oscis = 3, .utvar = 7, .name = "SVOBODA KAREL"}},
                         103);
    std::ofstream(fixture_.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    mainwindow::RegisterColumnChoiceFrames();
    // ValueLines() hands out a reference to a shared function, so this assignment reaches screens
    // created later. It supplies departments 5 and 7 and leaves every other source empty.
    TabEdAkKmUdKovraRoluj::ValueLines() = [](TItemValueSource source, const std::string&) {
      return source == TItemValueSource::Departments ? std::vector<std::string>{"5 [Výroba]", "7 [Sklad]"}
                                                     : std::vector<std::string>{};
    };
  }
  // Undoes the process-wide parts of SetUp, so that the next test does not inherit the value
  // lists, the two registered frames or the loaded company parameters.
  void TearDown() override {
    TabEdAkKmUdKovraRoluj::ValueLines() = {};
    tv::TGridFrameFactory::Instance().Unregister("TFramVybKmUd");
    tv::TGridFrameFactory::Instance().Unregister("TFramVybMzdUd");
    params::ResetCompanyParams();
  }

  // Opens the screen through the dispatcher's opener of form 125, runs
  // `during` inside its modal loop, then closes it unsaved.
  void Open(const std::function<void(TabEdAkKmUdKovraRoluj&)>& during) {
    // The opener further down blocks in the screen's modal loop, so the work is queued beforehand;
    // a zero timer fires as soon as that loop processes events.
    QTimer::singleShot(0, [&] {
      TabEdAkKmUdKovraRoluj* s = BulkMasterDataScreen();
      // If the screen did not come up, the callback does not run. The tests notice because their
      // locals start with values that fail the expectations.
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // The flag marks unsaved changes; it is cleared first so that close() finds none pending.
      s->SetChangedFlag(false);
      s->Form->close();
    });
    // Starts from an empty registry, so the opener found below can only be the one registered by
    // the bulk forms.
    tv::ClearTableFormOpeners();
    RegisterBulkChangeTableForms();
    // Action code 1126 less 1001 gives 125, the same number that goes into call.form.
    const tv::TTableFormOpener* opener = tv::TableFormOpener(1126 - 1001);
    ASSERT_NE(opener, nullptr);
    tv::TTableFormCall call;
    call.form = 125;
    call.table_code = "W126T";
    call.mode = -16;
    // Returns after the screen has closed, so the caller's locals are filled from here on. The
    // result is false even when the callback saved. The registry is cleared only afterwards,
    // because opener points to an entry obtained from it.
    EXPECT_FALSE((*opener)(call));
    tv::ClearTableFormOpeners();
  }
  // Chooses the item of the key in the chooser's list of all items and
  // presses the button.
  static void Choose(TabEdAkKmUdKovraRoluj& s, const std::string& key, const char* button) {
    auto* groups = s.Form->findChild<QListWidget*>("LbVybPol");
    auto* items = s.Form->findChild<QListWidget*>("LbPol");
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(items, nullptr);
    // The last group is the one that lists all items. setCurrentRow() does not emit itemClicked,
    // so the signal is sent by hand to make the screen react as it does to a mouse click.
    groups->setCurrentRow(groups->count() - 1);
    emit groups->itemClicked(groups->currentItem());
    for (int i = 0; i < items->count(); ++i) {
      const std::string line = items->item(i)->text().toStdString();
      // The key takes six characters from offset 5, padded with blanks: "1b    " is cut to "1b".
      // Lines that are too short or have a blank key are passed over. Offsets count UTF-8 bytes,
      // so an accented letter ahead of the key would shift it.
      if (line.size() < 11 || line.substr(5, 6).find_first_not_of(' ') == std::string::npos) continue;
      std::string k = line.substr(5, 6);
      k.erase(k.find_last_not_of(' ') + 1);
      if (k != key) continue;
      items->setCurrentRow(i);
      emit items->itemClicked(items->item(i));
      auto* b = s.Form->findChild<QPushButton*>(button);
      // A failed ASSERT leaves this helper but not the callback that called it. That is why the
      // tests look at EditableGridColumn() before they touch the grid.
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->isEnabled()) << key;
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
    FAIL() << "no line for " << key;
  }
  // Finds the row by the employee id shown in column "Y1e", so the tests do not depend on the sort
  // order. Column indexes count from 0 while the grid has a leading column 0, hence the + 1; row 0
  // holds the headings. Returns -1 when no row has the id.
  static int RowOf(TabEdAkKmUdKovraRoluj& s, const std::string& id) {
    auto& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("Y1e") + 1;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.GetCells(col, r) == id) return r;
    return -1;
  }
  // Leaves out grid column 0, so entry n of the result belongs to grid column n + 1: header[6] is
  // column 7.
  static std::vector<std::string> Header(TabEdAkKmUdKovraRoluj& s) {
    std::vector<std::string> out;
    for (int c = 1; c < s.Form->Stringgrid->ColCount(); ++c) out.push_back(s.Form->Stringgrid->GetCells(c, 0));
    return out;
  }
  // Loads the master file into a new list on each call, so the answer is what was written to disk
  // and not what the screen holds. The texts in parentheses tell a failed load and an unknown id
  // apart from a value.
  std::string Stored(std::int32_t id, const std::string& key) {
    pel::master::TExtObjectListKmen list;
    list.SetFileName(fixture_.path("MZ_KMEN.DTA"));
    if (list.Load({}) != core::LoadResult::Loaded) return "(no file)";
    auto* e = list.FindById(id);
    return e == nullptr ? "(none)" : e->ItemText(key);
  }
  // The error_code overload turns a missing log into size 0 instead of an exception. An empty log
  // looks the same, so tests that need the log to be absent ask exists() instead.
  std::uintmax_t LogSize() const {
    std::error_code ec;
    const auto n = std::filesystem::file_size(fixture_.path("MZ_ZMKMA.DTA"), ec);
    return ec ? 0 : n;
  }
  bool Saw(const std::string& text) const { return host_->saw(text); }
  // The personnel records of 101-103 at positions 1-3 (102 with contact
  // kind 2).
  void WritePersonnel() {
    const std::string path =
        fixture_.company().params().GetPersonnelMasterPathByKind(pel::master::TExtObjectListPers::kCurrentFile);
    // The folder and the lock file are prepared before the stream is created on this path.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    (void)params::CompanyParams();  // the label comes from them
    auto stream = pel::master::TPersStream::Create(path, 1);
    ASSERT_TRUE(stream->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (std::int32_t id : {101, 102, 103}) {
      pel::master::Type_Pers_obj person;
      pel::master::TPersMemRecord r = person.Record();
      r.set(pel::master::persmem::ID_ZAMESTNANCE, id);
      // Positions run 1, 2, 3 in the order of the ids, so 102 lies at 2. The user-defined item
      // test expects that number for the values record created for 102.
      r.set(pel::master::persmem::POZICE, position++);
      // SetItemByKey works on the object and not on r, so r goes in first and is copied out again
      // afterwards. Writing r without that copy would leave the contact kind out of the file.
      person.SetRecord(r);
      ASSERT_TRUE(person.SetItemByKey("PE_KT01", id == 102 ? "2" : "0"));
      person.CopyRecordTo(r);
      ASSERT_TRUE(stream->WriteRecord(r, false));
    }
  }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  // Members are destroyed in reverse order, so the fixture goes first while the recording host in
  // scoped_ is still installed.
  testsupport::PeriodFilesFixture fixture_{{.month = 5, .state = 1}};
};

TEST_F(BulkItemScreen, TheEditedItemIsSavedLoggedAndShownAsTheCurrentValue) {
  std::vector<std::string> header;
  int editable = 0;
  bool saved = false, saved_again = false;
  std::vector<std::string> current;
  std::uintmax_t log_after_first = 0, log_after_second = 0;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    // Adds two grid columns, the current value as column 7 and the typed one as column 8.
    // EditableGridColumn() returns the second, or 0 when there is none.
    Choose(s, "1b", "BtPridEdit");
    header = Header(s);
    editable = s.EditableGridColumn();
    if (editable == 0) return;
    auto& g = *s.Form->Stringgrid;
    g.SetCells(editable, RowOf(s, "101"), "7");
    // 103 already has department 7, so this cell is filled without being a change.
    g.SetCells(editable, RowOf(s, "103"), "7");  // unchanged
    s.SetChangedFlag(true);
    saved = s.SaveChanges();
    // Reads the current-value column after the save: it must have taken over 7 for 101, while 102,
    // left blank, stays at 5.
    current = {g.GetCells(editable - 1, RowOf(s, "101")), g.GetCells(editable - 1, RowOf(s, "102"))};
    log_after_first = LogSize();
    // With nothing left to write, a save still reports success.
    saved_again = s.SaveChanges();
    log_after_second = LogSize();
  });
  // An ASSERT, because the checks below index up to header[7] and would run past the end if the
  // screen had not opened.
  ASSERT_EQ(header.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 6),
            (std::vector<std::string>{"Os.Číslo", "Id Zam.", "Příjmení a Jméno", "Útvar", "Stav", "Výp.sk."}));
  EXPECT_NE(header[6].find("(1b)"), std::string::npos) << header[6];
  EXPECT_EQ(header[7], "Nová hodnota");
  EXPECT_EQ(editable, 8);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(saved_again);
  EXPECT_EQ(current, (std::vector<std::string>{"7", "5"}));
  EXPECT_EQ(Stored(101, "1b"), "7");
  EXPECT_EQ(Stored(102, "1b"), "5");
  // The change is logged once; the second save has nothing to write.
  EXPECT_GE(log_after_first, 101u);
  EXPECT_EQ(log_after_second, log_after_first);
  // A company without user-defined data opens the screen without a word of them.
  EXPECT_FALSE(Saw("WP_UZD") || Saw("WP_DUZD") || Saw("uživatelských dat")) << host_->texts();
}

TEST_F(BulkItemScreen, AValueOutsideTheItemsListStopsTheSaveBeforeAnyWrite) {
  // Starts as true, the opposite of the expected answer, so a check that did not run cannot pass.
  bool accepted = true;
  int col = 0, row = 0, editable = 0, refused_row = 0;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    Choose(s, "1b", "BtPridEdit");
    editable = s.EditableGridColumn();
    if (editable == 0) return;
    auto& g = *s.Form->Stringgrid;
    g.SetCells(editable, RowOf(s, "101"), "7");
    // The list holds 5 and 7, so 9 is refused, while the 7 typed for 101 is valid. The pair shows
    // that one bad row is enough to fail the whole check.
    g.SetCells(editable, RowOf(s, "102"), "9");
    refused_row = RowOf(s, "102");
    // Reports through its reference arguments: the verdict, then the grid column and row of the
    // refused cell.
    s.CheckBeforeSave(&g, accepted, col, row);
  });
  EXPECT_FALSE(accepted);
  EXPECT_EQ(col, editable);
  EXPECT_EQ(row, refused_row);
  EXPECT_TRUE(Saw(kNotAllowed));
  EXPECT_EQ(Stored(101, "1b"), "5");
  EXPECT_FALSE(std::filesystem::exists(fixture_.path("MZ_ZMKMA.DTA")));
}

TEST_F(BulkItemScreen, IdZamStaysAndTheEditedPairGoesTogether) {
  std::vector<std::string> after_id, after_shown, after_pair;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    Choose(s, "1b", "BtPridEdit");
    // An item added for display brings a single column, so the grid now has 6 + 2 + 1 = 9.
    Choose(s, "1a", "BtPridNoEdit");
    // Aims at the id column; the request is answered with a message and the count stays at 9.
    s.RemoveItemColumns(s.ColumnIndexByName("Y1e") + 1);
    after_id = Header(s);
    // The header leaves out column 0, so its size 9 is also the number of the last grid column,
    // where the shown item sits.
    s.RemoveItemColumns(static_cast<int>(after_id.size()));  // the shown item
    after_shown = Header(s);
    // The editable column is 8 again, so this names column 7. Removing either half must not leave
    // the other behind, and the count drops from 8 to 6.
    s.RemoveItemColumns(s.EditableGridColumn() - 1);  // the current value of the pair
    after_pair = Header(s);
  });
  EXPECT_TRUE(Saw("Položka Id Zam. je pevná a nelze smazat."));
  EXPECT_EQ(after_id.size(), 9u);
  EXPECT_EQ(after_shown.size(), 8u);
  EXPECT_EQ(after_pair, (std::vector<std::string>{"Os.Číslo", "Id Zam.", "Příjmení a Jméno", "Útvar", "Stav",
                                                  "Výp.sk."}));
}


// A personnel item: its contact-kind row shown and typed as the kind's
// number, saved into the personnel file and not into the master file.
TEST_F(BulkItemScreen, APersonnelItemIsEditedAsItsNumberAndSavedIntoThePersonnelFile) {
  // Must come before Open(), since the screen takes the shown values from this file.
  WritePersonnel();
  std::vector<std::string> shown;
  bool saved = false;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    // The chooser lists the item as "_KT01", while the personnel object knows it as "PE_KT01".
    Choose(s, "_KT01", "BtPridEdit");
    const int e = s.EditableGridColumn();
    if (e == 0) return;
    auto& g = *s.Form->Stringgrid;
    shown = {g.GetCells(e - 1, RowOf(s, "101")), g.GetCells(e - 1, RowOf(s, "102"))};
    g.SetCells(e, RowOf(s, "101"), "3");
    s.SetChangedFlag(true);
    saved = s.SaveChanges();
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "2"}));
  EXPECT_TRUE(saved);
  pel::master::TExtObjectListPers personnel;
  ASSERT_EQ(personnel.Load(nullptr), core::LoadResult::Loaded);
  std::string text;
  double value = 0;
  // The item comes back both as text and as a number; the number is compared, so the check does
  // not depend on the wording of the text.
  ASSERT_TRUE(personnel.FindByEmployeeId(101)->GetItemByKey("PE_KT01", text, value));
  EXPECT_EQ(value, 3);
  // The log belongs to changes of the master file, so a personnel edit must not create it.
  EXPECT_FALSE(std::filesystem::exists(fixture_.path("MZ_ZMKMA.DTA")));
}

}  // namespace
}  // namespace pel::editors::bulk

namespace pel::editors::bulk {
namespace {

// Without lists handed in, the screen offers the employees of its own list
// for the item that names another employee.
TEST_F(BulkItemScreen, TheEmployeeItemOffersTheIdsOfTheList) {
  // Drops the lists installed by SetUp, which makes the screen build its own.
  TabEdAkKmUdKovraRoluj::ValueLines() = {};
  // The two verdicts start out opposite to what is expected, so each has to be set by its own
  // check.
  bool accepted = true, accepted_known = false;
  int col = 0, row = 0;
  std::size_t listed = 0;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    Choose(s, "3h", "BtPridEdit");
    const int e = s.EditableGridColumn();
    if (e == 0) return;
    // Columns counts from 0 and the grid from 1, so grid column e is entry e - 1.
    const ui::TSloupecRol* column = s.Columns.Items(e - 1);
    listed = column->ValueList ? column->ValueList->size() : 0;
    auto& g = *s.Form->Stringgrid;
    g.SetCells(e, RowOf(s, "101"), "103");
    s.CheckBeforeSave(&g, accepted_known, col, row);
    // The accepted 103 stays in the row of 101, so the refusal that follows can only be due to
    // 999.
    g.SetCells(e, RowOf(s, "102"), "999");
    s.CheckBeforeSave(&g, accepted, col, row);
  });
  EXPECT_EQ(listed, 3u);
  EXPECT_TRUE(accepted_known);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(Saw(kNotAllowed));
}


}  // namespace
}  // namespace pel::editors::bulk

namespace pel::editors::bulk {
namespace {

// A second edited item replaces the first pair; with unsaved changes only
// after the question, and "No" keeps the pair and the typed value.
TEST_F(BulkItemScreen, ASecondEditedItemReplacesThePairAfterTheQuestion) {
  std::vector<std::string> kept, replaced;
  std::string typed_after_no;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    Choose(s, "1b", "BtPridEdit");
    const int e = s.EditableGridColumn();
    if (e == 0) return;
    s.Form->Stringgrid->SetCells(e, RowOf(s, "101"), "7");
    s.SetChangedFlag(true);
    // The question is asked inside Choose(), so its answer has to be queued before the call.
    host_->queue_answer(platform::Answer::No);
    Choose(s, "3h", "BtPridEdit");
    kept = Header(s);
    // After "No" the first pair is still in place, so the editable column is that of 1b with the
    // typed 7.
    typed_after_no = s.Form->Stringgrid->GetCells(s.EditableGridColumn(), RowOf(s, "101"));
    host_->queue_answer(platform::Answer::Yes);
    Choose(s, "3h", "BtPridEdit");
    replaced = Header(s);
  });
  const std::string question = "Pozor - nemáte uloženy předchozí změny, chcete opravdu načíst nová data ?";
  EXPECT_TRUE(Saw(question));
  ASSERT_EQ(kept.size(), 8u);
  EXPECT_NE(kept[6].find("(1b)"), std::string::npos) << kept[6];
  EXPECT_EQ(typed_after_no, "7");
  ASSERT_EQ(replaced.size(), 8u);
  EXPECT_NE(replaced[6].find("(3h)"), std::string::npos) << replaced[6];
  EXPECT_EQ(replaced[7], "Nová hodnota");
  // Answering "Yes" drops the typed 7 without saving it, so the file still has 5.
  EXPECT_EQ(Stored(101, "1b"), "5");
}


}  // namespace
}  // namespace pel::editors::bulk

namespace pel::editors::bulk {
namespace {

// The schedule item offers the period's general schedules and "0"; a
// specific schedule (100 and above) passes the list and is refused by the
// item's own rule.
TEST_F(BulkItemScreen, TheScheduleItemOffersThePeriodsSchedules) {
  TabEdAkKmUdKovraRoluj::ValueLines() = {};
  // The period gets schedules 1 and 2; the expected list is these two followed by "0".
  fixture_.WriteSchedules({1, 2}, 800);
  std::vector<std::string> listed;
  bool known = false, unknown = true, specific = true;
  int col = 0, row = 0;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    Choose(s, "4d", "BtPridEdit");
    const int e = s.EditableGridColumn();
    if (e == 0) return;
    // Copies the list, because the screen that owns it is gone by the time the expectation runs.
    if (const ui::TStringList* values = s.Columns.Items(e - 1)->ValueList) listed = *values;
    auto& g = *s.Form->Stringgrid;
    const int r = RowOf(s, "101");
    // Three outcomes in the same cell: 2 is in the list, 3 is not, and 150 gets past the list to
    // meet the item's own rule. Each value overwrites the last, so a verdict concerns one value
    // alone.
    for (auto [value, accepted] : {std::pair{"2", &known}, std::pair{"3", &unknown}, std::pair{"150", &specific}}) {
      g.SetCells(e, r, value);
      s.CheckBeforeSave(&g, *accepted, col, row);
    }
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"1", "2", "0"}));
  EXPECT_TRUE(known);
  EXPECT_FALSE(unknown);
  EXPECT_FALSE(specific);
  EXPECT_TRUE(Saw(kNotAllowed));
  EXPECT_TRUE(Saw("Zaměstnanci nelze zadat konkrétní rozvrh!!!\n\rKonkrétní si zadejte v nabídce 1.1 - rozvrh pracovní "
                  "doby"));
}

}  // namespace
}  // namespace pel::editors::bulk

namespace pel::editors::bulk {
namespace {

// The weekly hours 5a, kept in hundredths: the grid shows 4000 as hours,
// takes typed hours into hundredths and refuses hours beyond what the
// two-byte field holds before anything is written.
TEST_F(BulkItemScreen, HoursKeptInHundredthsAreShownAndTypedInHours) {
  {
    // Stores 4000 for 101, that is 40,00 hours. The block ends the list's life before the screen
    // opens the same file.
    pel::master::TExtObjectListKmen list;
    list.SetFileName(fixture_.path("MZ_KMEN.DTA"));
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    pel::master::Type_Kmen_obj* e = list.FindById(101);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->SetItemByKey("5a", "4000"));
    ASSERT_TRUE(list.WriteChanged(*e, false));
  }
  struct Case {
    const char* typed;
    bool accepted;
    const char* stored;   // 5a of employee 101 afterwards
    const char* refusal;  // empty when accepted
  };
  // 400 hours would be 40000 hundredths, above 32767, the most a signed two-byte field holds,
  // hence the limit 327,67. 37,5 hours become 3750. The refused case must come first: it leaves
  // 4000 in the file, and the second case expects to start from 40,00 as well.
  const Case cases[] = {
      {"400", false, "4000", "Nová hodnota položky nesmí být větší než 327,67"},
      {"37,5", true, "3750", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string shown, shown_after;
    // Preset to the opposite of the expected verdict, so a check that did not run fails in both
    // cases.
    bool accepted = !c.accepted, saved = false;
    Open([&](TabEdAkKmUdKovraRoluj& s) {
      Choose(s, "5a", "BtPridEdit");
      const int e = s.EditableGridColumn();
      if (e == 0) return;
      auto& g = *s.Form->Stringgrid;
      const int r = RowOf(s, "101");
      shown = g.GetCells(e - 1, r);
      g.SetCells(e, r, c.typed);
      s.SetChangedFlag(true);
      int col = 0, row = 0;
      s.CheckBeforeSave(&g, accepted, col, row);
      // Saves only what the check accepted, so saved must end up equal to the verdict.
      if (accepted) saved = s.SaveChanges();
      shown_after = g.GetCells(e - 1, r);
    });
    EXPECT_EQ(shown, "40,00");
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(saved, c.accepted);
    EXPECT_EQ(Stored(101, "5a"), c.stored);
    if (c.accepted) {
      EXPECT_EQ(shown_after, "37,50");
    } else {
      EXPECT_TRUE(Saw(c.refusal));
    }
  }
}

}  // namespace
}  // namespace pel::editors::bulk

namespace pel::editors::bulk {
namespace {

// A user-defined item: listed by the chooser, shown from the employees'
// values, typed and saved into WP_UZD.DTA; an employee without values gets
// his record at the number of his personnel record. Its item number is
// only shown.
TEST_F(BulkItemScreen, AUserDefinedItemIsShownTypedAndSavedIntoTheValuesFile) {
  WritePersonnel();
  const std::string values_path = base::StartParams().GetPersonnelUzdFilePath(1);
  {
    // The inner block closes the stream, so the records are on disk before the screen reads them.
    std::ofstream out(values_path, std::ios::binary | std::ios::trunc);
    // One zeroed record leads the file, so the employee records that follow are numbers 1 to 3.
    out << std::string(payrolldata::kUzivDataFileRecordLength, '\0');
    // Record 2, where 102's personnel record lies, is empty.
    for (auto [id, date] : {std::pair<std::int32_t, std::uint32_t>{101, 0x07EA0C12u}, {0, 0u}, {103, 0u}}) {
      payrolldata::Type_UzivData_obj r;
      r.employee_id = id;
      if (id != 0) r.values[0].short_text = "Řidič " + std::to_string(id);
      // The date is packed as year, month and day: 0x07EA is 2026, 0x0C is 12 and 0x12 is 18,
      // shown as 18.12.2026. Zero is shown as 00.00.0000.
      r.values[0].date1 = date;
      const auto bytes = r.ToFileRecord();
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  std::vector<std::string> shown, shown_dates, after;
  // Starts at -1, because 0 is the expected answer and must come from the screen.
  int number_editable = -1;
  bool saved = false;
  Open([&](TabEdAkKmUdKovraRoluj& s) {
    // Asks to edit the item number; the screen gives it no editable column, so the 0 read next is
    // the proof.
    Choose(s, "_id01", "BtPridEdit");
    number_editable = s.EditableGridColumn();
    Choose(s, "_d101", "BtPridNoEdit");
    Choose(s, "_st01", "BtPridEdit");
    const int e = s.EditableGridColumn();
    if (e == 0) return;
    auto& g = *s.Form->Stringgrid;
    const int dates = s.ColumnIndexByName("PEUD_d101") + 1;
    for (const char* id : {"101", "102", "103"}) {
      shown.push_back(g.GetCells(e - 1, RowOf(s, id)));
      if (dates > 0) shown_dates.push_back(g.GetCells(dates, RowOf(s, id)));
    }
    g.SetCells(e, RowOf(s, "101"), "Skladník");
    // 102 has no values record yet, so saving this text has to create one.
    g.SetCells(e, RowOf(s, "102"), "Nový");
    s.SetChangedFlag(true);
    saved = s.SaveChanges();
    for (const char* id : {"101", "102", "103"}) after.push_back(g.GetCells(e - 1, RowOf(s, id)));
  });
  EXPECT_EQ(number_editable, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"Řidič 101", "", "Řidič 103"}));
  EXPECT_EQ(shown_dates, (std::vector<std::string>{"18.12.2026", "00.00.0000", "00.00.0000"}));
  EXPECT_TRUE(saved);
  EXPECT_EQ(after, (std::vector<std::string>{"Skladník", "Nový", "Řidič 103"}));
  payrolldata::TExtObjectListUzivData values;
  values.Load();
  ASSERT_NE(values.FindByEmployeeId(101), nullptr);
  EXPECT_EQ(values.FindByEmployeeId(101)->values[0].short_text, "Skladník");
  // Saving the text must leave the other fields of the same record alone, here the date.
  EXPECT_EQ(values.FindByEmployeeId(101)->values[0].date1, 0x07EA0C12u);
  ASSERT_NE(values.FindByEmployeeId(102), nullptr);
  EXPECT_EQ(values.FindByEmployeeId(102)->values[0].short_text, "Nový");
  // The new record takes the empty place that matches position 2 of the personnel record instead
  // of being appended as number 4.
  EXPECT_EQ(values.FindByEmployeeId(102)->record_number, 2);
  EXPECT_EQ(values.FindByEmployeeId(103)->values[0].short_text, "Řidič 103");
  EXPECT_EQ(Stored(101, "1b"), "5");
  EXPECT_FALSE(std::filesystem::exists(fixture_.path("MZ_ZMKMA.DTA")));
}

}  // namespace
}  // namespace pel::editors::bulk
