// The ticket-entry table over fixture files: an employee's time tickets
// (priced as typed, saved through his index), a row whose failed check sits
// in a cell its row kind closed, and a document's rows, which must each
// name an employee of the module's list.
#include <gtest/gtest.h>

#include "mainwindow/frames/ListFrames.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/SelectedEmployees.h"
#include "worktickets/files/employees.h"
#include "worktickets/files/tickets.h"
#include "worktickets/forms/TicketEntry.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;
namespace tv = pel::tableview;

namespace {

// Fills an employee list and ticket files, opens the wage table in its modes and compares
// captions, cells, messages and saved records. The fixture stores one employee, 1001, and
// WriteTimeTickets adds tickets and rebuilds the index that leads from the employee to them. Which
// employee is shown comes from the shared SelectedEmployees list, which is set before Open;
// document rows come through a view object instead. Ticket builds a record without rate or wage,
// so the amounts seen later were worked out by the rebuild or by the table's own checks.
wt::Type_HCUM_obj Ticket(std::int32_t number, std::uint8_t kind, std::uint8_t rate_type, std::int16_t hours) {
  wt::Type_HCUM_obj t;
  t.SetPersonalNumber(number);
  t.SetDepartment(120);
  t.SetWageKind(kind);
  t.SetRateType(rate_type);
  t.SetHours(hours);
  return t;
}

// In Open, mode 0 shows an employee's time tickets, 1 his piece tickets and 2 the time tickets of
// a document. The employee list exists from the constructor on, but the ticket file and its index
// do not, and a test that needs them calls WriteTimeTickets first.
struct WageTable : wf::testing::WtFormsTest {
  WageTable() {
    wt::TExtObjectListDazudNda list;
    (void)list.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    wt::Type_DazudNdx_obj e;
    e.Mark = wt::kEmployeeRecordMark;
    e.PersonalNumber = 1001;
    e.Name = "Novák Jiří";
    e.Category = 2;
    // Stored in hundredths: 15000 is 150.00 an hour. The wages expected in the tests rest on it,
    // for example 4.00 hours giving 600.
    e.HourlyWage = 15000;
    e.AverageEarnings = 20000;
    e.DailyHours = 800;
    e.IndexPosition = 1;
    list.Records() = {e};
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(list.SaveAll());
  }
  // Writes the tickets and then rebuilds the time index from them with the employee list. The
  // rebuild also prices the tickets, so a record without a wage has one when the table opens. The
  // order matters, since the rebuild reads the ticket file.
  void WriteTimeTickets(const std::vector<wt::Type_HCUM_obj>& tickets) {
    const wf::TWtModule m = wf::CurrentModule();
    wt::TTicketFile file;
    file.Label = wt::MakeLabelRecord(m.Label, wt::kTicketRecordLength, 'C');
    file.Records = tickets;
    wt::WriteTicketFile(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), file, 0);
    wt::TExtObjectListDazudNda employees;
    (void)employees.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    // The leading 1 asks for the time tables; the piece tables are rebuilt with 2.
    ASSERT_TRUE(wt::RecomputeWageTables(1, m.Folders, m.Label, employees, wf::CurrentSupplements(), 0));
  }
  // Runs the callback while the table is up and closes it afterwards, so a save is finished when
  // this returns. The view is passed on as a plain pointer and stays the caller's, who can read
  // its changes afterwards.
  void Open(int mode, const std::function<void(wf::THCUMKovraRoluj&)>& during,
            tv::TExtTableIndexFilter* view = nullptr) {
    WhileShown<wf::THCUMKovraRoluj>(&wf::WageTableScreen, during, [mode, view] {
      wf::ShowWageTableScreen("W107T", false, "", mode, view, nullptr, -1);
      (void)wf::CloseWageTableScreen();
    });
  }
  // Imitates typing: the check may rewrite the text and fill other cells of the row, and the
  // result goes into the cell only when it was accepted. After a refusal the cell keeps its former
  // value. Put alone skips the check.
  static void Type(wf::THCUMKovraRoluj& s, int row, const char* ident, const std::string& typed,
                   bool expect_accepted = true) {
    std::string text = typed, message;
    bool accepted = false;
    s.CheckEditedCell(Col(s, ident), row, false, message, accepted, ident, text, {}, {});
    EXPECT_EQ(accepted, expect_accepted) << ident << " " << typed << ": " << message;
    if (accepted) Put(s, row, ident, text);
  }
};

}  // namespace

TEST_F(WageTable, EmployeesTimeTicketsArePricedAsTypedAndSaved) {
  WriteTimeTickets({Ticket(1001, 11, 1, 400)});
  // The selection is shared state outside the fixture, so each test that opens an employee's table
  // sets it itself.
  tv::SelectedEmployees().numbers = {1001};
  Open(0, [&](wf::THCUMKovraRoluj& s) {
    EXPECT_EQ(s.Caption(), "Tabulka časové mzdy : Novák Jiří - Osobní číslo : 1001");
    EXPECT_EQ(s.Columns.Count(), 13);
    ASSERT_EQ(s.GetDataRowCount(), 1);
    EXPECT_EQ(Cell(s, 1, "HCU6"), "4.00");
    EXPECT_EQ(Cell(s, 1, "HCU16"), "600");  // priced by the rebuild at 150.00
    // The totals below the grid: kind 11 counts into the hours.
    const auto* bottom = dynamic_cast<const pel::mainwindow::TFDolniNastav2*>(s.BuiltFrameSettings()->At(4));
    // Checked before use, because the cast gives null when the fifth frame setting is of another
    // type.
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->Values[0], "4.00");
    EXPECT_EQ(bottom->Values[2], "600");
    s.Form->ZapVypEditClick();
    // The check works out the row at once: 7.50 hours at 150.00 give 1125. The comma is accepted
    // as the decimal sign.
    Type(s, 1, "HCU6", "7,5");
    EXPECT_EQ(Cell(s, 1, "HCU12"), "150.00");
    EXPECT_EQ(Cell(s, 1, "HCU16"), "1125");
    Type(s, 1, "HCU6", "300,01", false);
    // The good hours are typed once more after the refusal, so that the last check before the save
    // has seen the value to be stored.
    Type(s, 1, "HCU6", "7,5");
    s.SetChangedFlag(true);
  });
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  // Read from the ticket file and not from the grid, to prove that the save reached the disk.
  const auto file = wt::LoadTicketFile(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), wf::CurrentModule().Label,
                                       'C');
  ASSERT_GE(file.Records.size(), 1U);
  EXPECT_EQ(file.Records[0].Hours(), 750);
  EXPECT_EQ(file.Records[0].Wage(), 1125);
  EXPECT_EQ(file.Records[0].PersonalNumber(), 1001);
}

TEST_F(WageTable, AnEmployeeWithoutIndexOrRecordIsNotShown) {
  // Employee 1001 is in the list, but no tickets were written in this test, so the index is what
  // is missing.
  tv::SelectedEmployees().numbers = {1001};
  // The callback is empty because no screen comes up for it to work on.
  Open(0, {});
  EXPECT_EQ(wf::WageTableScreen(), nullptr);
  // The index layer tells its own fault first.
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(),
            "Data zaměstnance s označením: 1001 nelze editovat.!!!\n\rNelze načíst soubor časová mzda - index");
  host->clear();
  // 4711 is not in the employee list. The table stops before it looks for an index, so there is
  // one message and it gives no reason about the index.
  tv::SelectedEmployees().numbers = {4711};
  Open(0, {});
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Data zaměstnance s označením: 4711 nelze editovat.!!!");
}

TEST_F(WageTable, SaveChecksSkipCellsTheRowKindClosed) {
  // Eight hours with rate type 8 and no wage. The rebuild does not fill the wage in for this type,
  // which is what the first check relies on.
  WriteTimeTickets({Ticket(1001, 11, 8, 800)});
  {
    // A unit table that holds just A1, so that XYZ further down is certain to be unknown.
    wt::TObjectListHKJ units(TableDir(), wf::CurrentModule().Label);
    units.Units() = {{"A1", "Zakázka A", 0, 0}};
    units.SaveAll(wf::CurrentModule().Label);
  }
  tv::SelectedEmployees().numbers = {1001};
  Open(0, [&](wf::THCUMKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 1);
    // Rate type 8 without a wage: the wage cell is open, so the save stops.
    host->clear();
    bool accepted = true;
    int col = 0, row = 0;
    // Besides the answer, the check returns the column and row of the cell at fault.
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    EXPECT_FALSE(accepted);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0], "Chybí částka mzdy - řádek (1)");
    EXPECT_EQ(col, Col(s, "HCU16"));
    // A unit code that is not in the unit table fails 6130 on the unit
    // cell, which the line of wage kind 55 closes: the save goes on.
    Put(s, 1, "HCU5", "55");
    Put(s, 1, "HCU11", "1");
    Put(s, 1, "HCU14", "XYZ");
    // Put changes the text alone, so the row kind is applied by hand. This closes the unit cell
    // and sets HCU13 to 0; without it the cell would still be open and its unknown code would
    // count.
    s.ApplyRowKind(9, 1);
    EXPECT_FALSE(s.Form->Stringgrid->IsCellEditable(Col(s, "HCU14"), 1));
    EXPECT_EQ(Cell(s, 1, "HCU13"), "0");
    host->clear();
    // Set to false beforehand, so the check itself has to allow the save.
    accepted = false;
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(Messages().empty());
  });
}

TEST_F(WageTable, DocumentRowsMustNameAnEmployee) {
  // The documents are handed over in memory. Nothing has been written to their file yet, so what
  // is found there at the end came from the table's save.
  wf::TWtTableIndexFilter view;
  view.DocumentTickets =
      std::make_unique<wt::TObjectListHCUM_D>(wt::JoinPath(DataDir(), wt::kTimeDocumentFileName));
  wt::TTicketDocument doc;
  doc.DocumentNumber = 7;
  doc.Department = 120;
  // The second ticket has number 0, which names nobody, and its name cell is therefore empty.
  doc.Tickets = {Ticket(1001, 11, 1, 800), Ticket(0, 11, 1, 400)};
  view.DocumentTickets->Documents().push_back(doc);
  // Counts from 1, so this is the document just added.
  view.ChosenDocument = 1;
  Open(
      2,
      [&](wf::THCUMKovraRoluj& s) {
        EXPECT_EQ(s.Caption(), "Tabulka časové mzdy - po dokladech ( Doklad : 7 /Sředisko : 120 /Kj: 0 )");
        EXPECT_EQ(s.Columns.Count(), 12);
        ASSERT_EQ(s.GetDataRowCount(), 2);
        EXPECT_EQ(Cell(s, 1, "HMZ03"), "Novák Jiří");
        EXPECT_EQ(Cell(s, 2, "HMZ03"), "");
        struct Case {
          const char* number;
          bool accepted;
        };
        // No number and an unknown number are refused, a listed one passes. The accepted case
        // comes last.
        for (const Case c : {Case{"", false}, Case{"4711", false}, Case{"1001", true}}) {
          SCOPED_TRACE(c.number);
          // The number is put in without the typing check, so the check before saving has to find
          // the fault by itself.
          Put(s, 2, "HCU2", c.number);
          host->clear();
          // Starts as the opposite of the expected answer, so an untouched value fails.
          bool accepted = !c.accepted;
          int col = 0, row = 0;
          s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
          EXPECT_EQ(accepted, c.accepted);
          if (!c.accepted) {
            ASSERT_EQ(Messages().size(), 1U);
            EXPECT_EQ(Messages()[0], std::string(wf::kRowWithoutEmployee) + " - řádek (2)");
            EXPECT_EQ(row, 2);
            EXPECT_EQ(col, Col(s, "HCU2"));
          }
        }
        // Typing the number brings the employee's name and his pay.
        Type(s, 2, "HCU2", "1001");
        EXPECT_EQ(Cell(s, 2, "HMZ03"), "Novák Jiří");
        EXPECT_EQ(Cell(s, 2, "HCU16"), "600");
        s.SetChangedFlag(true);
      },
      &view);
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  // Set on the caller's view object, which outlives the screen.
  EXPECT_TRUE(view.DocumentsChanged);
  wt::TObjectListHCUM_D saved(wt::JoinPath(DataDir(), wt::kTimeDocumentFileName));
  ASSERT_EQ(saved.Documents().size(), 1U);
  ASSERT_EQ(saved.Documents()[0].Tickets.size(), 2U);
  EXPECT_EQ(saved.Documents()[0].Tickets[1].PersonalNumber(), 1001);
  // Ticket never sets a document number, so the 7 was filled in from the document when the table
  // was saved.
  EXPECT_EQ(saved.Documents()[0].Tickets[1].DocumentNumber(), 7);
}

// An employee's tickets another user has open come for viewing only; the
// tickets that user saved before this one got the lock are what it shows.
TEST_F(WageTable, AnEmployeeAnotherUserEditsOpensForViewingAndAfterwardsShowsHisSave) {
  WriteTimeTickets({Ticket(1001, 11, 1, 400)});
  tv::SelectedEmployees().numbers = {1001};
  const std::string tickets = wt::JoinPath(DataDir(), wt::kTimeTicketFileName);
  {
    wt::TWtFileLock other_user;
    // The lock is on the ticket file but under a key for one employee. That is why 1002 can still
    // be locked below while 1001 is held.
    ASSERT_TRUE(other_user.TryLock(tickets, wt::EmployeeEditKey(1001)));
    bool viewed = false;
    // Both the table and its form have to be closed to editing, as each keeps its own state.
    Open(0, [&](wf::THCUMKovraRoluj& s) { viewed = s.IsReadOnly() && s.Form->FReadOnly; });
    EXPECT_TRUE(viewed);
    EXPECT_EQ(Messages(), (std::vector<std::string>{wt::EditedElsewhereMessage(tickets)}));
    // Another employee's table is not held by that lock.
    wt::TWtFileLock someone_else;
    EXPECT_TRUE(someone_else.TryLock(tickets, wt::EmployeeEditKey(1002)));
  }
  // Forgets the message about the other user, so that the last check shows the second opening had
  // nothing to say.
  host->clear();
  bool editable = false;
  int rows = 0;
  Open(0, [&](wf::THCUMKovraRoluj& s) {
    editable = !s.IsReadOnly();
    rows = s.GetDataRowCount();
  });
  EXPECT_TRUE(editable);
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(Messages().empty());
}

// The wage kinds offered carry the names of their wage items.
TEST_F(WageTable, TheWageKindsOfferedCarryTheirWageItemsNames) {
  const std::string names = Start().GetWageItemNamesFilePath();
  std::filesystem::create_directories(std::filesystem::path(names).parent_path());
  // A name file of the full fixed length with no names in it, which gives the list something to
  // load. The stream is a temporary and is closed at the end of this statement, before Load reads
  // the file.
  std::ofstream(names, std::ios::binary) << std::string(static_cast<std::size_t>(pel::payrolldata::kNazMzFileLength), '\0');
  {
    pel::payrolldata::TExtObjectListNazMPol items;
    ASSERT_EQ(items.Load(nullptr), pel::core::LoadResult::Loaded);
    ASSERT_NE(items.FindByNumber(11), nullptr);
    items.FindByNumber(11)->SetName("Časová mzda");
    // The save stands between BeginEdit and EndEdit, and the block ends before the table opens, so
    // the names are on disk by then.
    ASSERT_TRUE(items.BeginEdit());
    ASSERT_TRUE(items.SaveAll());
    items.EndEdit();
  }
  WriteTimeTickets({Ticket(1001, 11, 1, 400)});
  tv::SelectedEmployees().numbers = {1001};
  std::vector<std::string> offered;
  Open(0, [&](wf::THCUMKovraRoluj& s) {
    const auto* values = s.Columns.Items(s.ColumnIndexByName("HCU5"))->ValueList;
    // Copied, because the list belongs to the column and is gone after closing. If there is no
    // list, this stays empty and the searches below fail.
    if (values != nullptr) offered.assign(values->begin(), values->end());
  });
  EXPECT_NE(std::find(offered.begin(), offered.end(), "11 [Časová mzda]"), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), "93"), offered.end());  // an item without a name
}

// The band over the column groups follows the mode; the piece modes take
// the narrower set when the condensed layout is on, which needs a piece
// mode, a screen at most 1199 pixels wide and the condensed font.
TEST_F(WageTable, TheHeaderBandFollowsTheModeAndTheCondensedLayout) {
  struct Case {
    int mode;
    bool condensed;
    std::vector<std::string> widths;
  };
  // Mode 0 has the same widths with and without the condensed layout, while modes 1 and 3 change.
  // The first entry is used again at the end for the table really opened, so it has to stay mode
  // 0.
  const std::vector<Case> cases = {
      {0, false, {"186", "121", "73", "244", "165", "123"}}, {0, true, {"186", "121", "73", "244", "165", "123"}},
      {1, false, {"276", "403", "77", "250", "100", "124"}}, {1, true, {"104", "415", "63", "223", "34", "120"}},
      {2, false, {"186", "121", "90", "285", "85", "123"}},  {3, true, {"210", "410", "63", "150", "26", "120"}},
      {3, false, {"200", "583", "77", "215", "10", "123"}},
  };
  for (const Case& c : cases) {
    const wf::TWageTableBand band = wf::WageTableHeaderBand(c.mode, c.condensed);
    EXPECT_EQ(band.Widths, c.widths) << c.mode << c.condensed;
    EXPECT_EQ(band.Captions[2], wt::IsPieceMode(c.mode) ? "Normočas" : "") << c.mode;
    EXPECT_EQ(band.Captions[5], "Prémie");
  }
  // Each of the next three lines breaks one condition: 1200 is one pixel too wide, then the font
  // is missing, then the mode is not a piece mode.
  EXPECT_TRUE(wf::UseCondensedLayout(1, 1199, true));
  EXPECT_FALSE(wf::UseCondensedLayout(1, 1200, true));
  EXPECT_FALSE(wf::UseCondensedLayout(1, 1024, false));
  EXPECT_FALSE(wf::UseCondensedLayout(0, 1024, true));

  WriteTimeTickets({Ticket(1001, 11, 1, 400)});
  tv::SelectedEmployees().numbers = {1001};
  std::vector<std::string> shown;
  // Registered before the table opens so that it can build its header strip, and taken back
  // afterwards so that other tests run without these frames.
  pel::mainwindow::RegisterListFrames();  // as the program does
  Open(0, [&](wf::THCUMKovraRoluj& s) {
    const auto* band = dynamic_cast<const pel::mainwindow::TFHStrNastav*>(s.BuiltFrameSettings()->At(5));
    // Stays empty when the sixth frame setting is not a header band, and then the comparison at
    // the end fails.
    if (band != nullptr) shown = band->Widths;
    EXPECT_NE(s.Form->FHeaderStrip, nullptr);
  });
  pel::mainwindow::UnregisterListFrames();
  EXPECT_EQ(shown, cases[0].widths);
}

// What each column of the time table takes by its key: the list it picks
// from (1: any value, 2: only the list's), whether it is a text, the item it
// shows; the wage kind is set by the piece modes themselves.
TEST_F(WageTable, EachColumnPicksShowsAndSavesByItsKey) {
  WriteTimeTickets({Ticket(1001, 11, 1, 0)});
  tv::SelectedEmployees().numbers = {1001};
  const struct {
    const char* ident;
    int editor_kind;
    bool text;
    const char* field;
  } cases[] = {
      {"HCU3", 0, false, "HCU3"},   {"HCU4", 1, false, "HCU4"},   {"HCU5", 1, false, "HCU5"},
      {"HCU7", 2, false, "HCU7"},   {"HCU6", 0, false, "HCU6"},   {"HCU13", 1, false, "HCU13"},
      {"HCU11", 2, false, "HCU11"}, {"HCU12", 0, false, "HCU12"}, {"HCU16", 0, false, "HCU16"},
      {"HCU14", 1, true, "HCU14"},  {"HCU15", 0, false, "HCU15"}, {"HCU19", 2, false, "HCU19"},
      {"HCU18", 0, false, "HCU18"},
  };
  int seen = 0;
  Open(0, [&](wf::THCUMKovraRoluj& s) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.ident);
      const int i = s.ColumnIndexByName(c.ident);
      // A column that is absent is passed over here, but the count of 13 after the screen closes
      // still demands all of them.
      if (i < 0) continue;
      ++seen;
      const auto* col = s.Columns.Items(i);
      EXPECT_EQ(col->EditorKind, c.editor_kind);
      // A column has a list of values exactly when its editor kind is not 0.
      EXPECT_EQ(col->ValueList != nullptr, c.editor_kind != 0);
      EXPECT_EQ(col->FormatCode, c.text ? 1 : 0);
      // Text columns are expected with alignment 0 and number columns with 1, the reverse of their
      // format codes.
      EXPECT_EQ(col->Alignment, c.text ? 0 : 1);
      EXPECT_EQ(col->FieldName, c.field);
    }
    EXPECT_TRUE(s.Columns.Items(s.ColumnIndexByName("HCU5"))->Editable);
    // A department or unit of "-" or "0" is none.
    for (const char* ident : {"HCU4", "HCU14"}) {
      if (s.ColumnIndexByName(ident) < 0) continue;
      for (const char* typed : {"-", "0"}) {
        // The check itself clears the text. An accepted dash or 0 comes back empty and would be
        // stored as no department or unit.
        std::string v = typed, message;
        bool accepted = false;
        s.CheckEditedCell(Col(s, ident), 1, false, message, accepted, ident, v, {}, {});
        EXPECT_TRUE(accepted) << ident << " " << typed << ": " << message;
        EXPECT_EQ(v, "") << ident << " " << typed;
      }
    }
  });
  EXPECT_EQ(seen, 13);
  // The piece table's own columns.
  const struct {
    const char* ident;
    int editor_kind;
    bool text;
    const char* field;
  } piece[] = {
      {"HCU8", 2, true, "HCU8"}, {"HCU23", 0, false, "HMZ24"}, {"HCU10", 0, false, "HCU10"},
      {"HCU14", 1, true, "HCU14"}, {"HCU9", 0, false, "HCU9"},
  };
  {
    wt::TExtObjectListDazudNda employees;
    (void)employees.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    const wf::TWtModule m = wf::CurrentModule();
    // WriteTimeTickets rebuilt the time tables alone, so the piece tables are made here, before
    // mode 1 is opened.
    ASSERT_TRUE(wt::RecomputeWageTables(2, m.Folders, m.Label, employees, wf::CurrentSupplements(), 0));
  }
  // Counts afresh for the piece columns.
  seen = 0;
  Open(1, [&](wf::THCUMKovraRoluj& s) {
    for (const auto& c : piece) {
      SCOPED_TRACE(c.ident);
      const int i = s.ColumnIndexByName(c.ident);
      ASSERT_GE(i, 0);
      ++seen;
      const auto* col = s.Columns.Items(i);
      EXPECT_EQ(col->EditorKind, c.editor_kind);
      EXPECT_EQ(col->FormatCode, c.text ? 1 : 0);
      EXPECT_EQ(col->FieldName, c.field);
    }
    // The same column is open to editing in the time table above.
    EXPECT_FALSE(s.Columns.Items(s.ColumnIndexByName("HCU5"))->Editable);
  });
  EXPECT_EQ(seen, 5);
}
