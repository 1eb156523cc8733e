// The tariff and calculation-unit screens over fixture files: the cell
// checks of norm time, rate and unit code, the columns of variant 37, and
// what a save leaves in the files (fewer rows delete from the end; the
// tariff's save re-prices the tickets that take their rate from it).
#include <gtest/gtest.h>

#include "worktickets/files/tickets.h"
#include <fstream>

#include "tableview/forms/GridFrameFactory.h"
#include "worktickets/forms/CalcUnitImportMenu.h"
#include "worktickets/forms/TariffScreens.h"
#include "worktickets/forms/WtTableForms.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;

namespace {

// Opens the tariff and calculation-unit screens over small files, acts on their grids and reads
// the files again after closing. Rows are written through the same list classes the checks read
// with, using the current module's label. OpenTariff and OpenUnits run a callback while the screen
// is up and close it before they return, so whatever a save writes is on disk by the next
// statement. Cell checks are called directly with the typed text, whereas the save tests change
// cells, set the changed flag and let the closing do the rest.
struct TariffScreens : wf::testing::WtFormsTest {
  // Replaces the whole tariff file without going through the screen. It has to run before
  // OpenTariff, or before OpenUnits when the unit screen is to offer work kinds.
  void WriteTariff(const std::vector<wt::Type_Hsazby_obj>& rows) {
    wt::TObjectListHsazby list(TableDir(), wf::CurrentModule().Label, 0);
    list.Rows() = rows;
    list.SaveAll(wf::CurrentModule().Label);
  }
  // Builds a new list from the file each time, so a test sees what was saved and not what a screen
  // still held in memory.
  std::vector<wt::Type_Hsazby_obj> ReadTariff() {
    return wt::TObjectListHsazby(TableDir(), wf::CurrentModule().Label, 0).Rows();
  }
  // The callback runs between showing and closing. An ASSERT that fails inside it ends the
  // callback alone, and the test goes on after this call.
  void OpenTariff(const std::function<void(wf::THSazbyKovraRoluj&)>& during) {
    WhileShown<wf::THSazbyKovraRoluj>(&wf::TariffScreen, during, [] {
      wf::ShowTariffScreen("W106T", false, "", nullptr, nullptr, -1);
      (void)wf::CloseTariffScreen();
    });
  }
  // Works like OpenTariff, with the choice of opening the screen for viewing, in which case the
  // two pick lists are not built.
  void OpenUnits(const std::function<void(wf::THKJKovraRoluj&)>& during, bool read_only = false) {
    WhileShown<wf::THKJKovraRoluj>(&wf::CalcUnitScreen, during, [read_only] {
      wf::ShowCalcUnitScreen("W114T", read_only, "", nullptr, nullptr, -17);
      (void)wf::CloseCalcUnitScreen();
    });
  }
  // The numbers are the stored integers: norm time in thousandths, rate and premium in hundredths.
  // So 12000 shows as 12.000, a rate of 12050 as 120.50 and a premium of 1225 as 12.25.
  static wt::Type_Hsazby_obj Row(int code, const char* name, const char* type, int norm, int rate, int premium) {
    wt::Type_Hsazby_obj r;
    r.WorkType = code;
    r.WorkName = name;
    r.NormType = type;
    r.NormTime = norm;
    r.Rate = rate;
    r.Premium = premium;
    return r;
  }
};

}  // namespace

TEST_F(TariffScreens, RowsShowTheTariffAndTypedCellsAreChecked) {
  // Row 2 has a blank norm type, which the grid shows as a dash. That makes it the row where a
  // norm time can lack its type.
  WriteTariff({Row(701, "Soustružení čepů", "M", 12000, 12050, 250), Row(702, "Úklid", " ", 0, 9000, 0)});
  OpenTariff([&](wf::THSazbyKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 2);
    EXPECT_EQ(Cell(s, 1, "HS_2Nazev"), "Soustružení čepů");
    EXPECT_EQ(Cell(s, 1, "HS_8Normocas"), "12.000");
    EXPECT_EQ(Cell(s, 1, "HS_9sazby"), "120.50");
    EXPECT_EQ(Cell(s, 2, "HS_7TypNormy"), "-");
    EXPECT_EQ(s.Columns.Count(), 10);
    struct Case {
      const char* column;
      int row;
      const char* typed;
      bool accepted;
      const char* text_after;
      bool type_marked;  // the row's norm-type cell carries the mark afterwards
    };
    // The cases run in this order on one open screen, and the mark stays between them. A norm time
    // of 1.5 on the typeless row 2 sets it, and 0,000 on the same row takes it away. Row 1 has
    // type M and is never marked. The rate limit lies at 655.00: that value passes and 655.01 does
    // not. Text such as .0 or an empty premium is rewritten to 0.00, while 2,5 stays as typed.
    const std::vector<Case> cases{
        {"HS_8Normocas", 2, "1.5", true, "1.5", true},
        {"HS_8Normocas", 2, "0,000", true, "0.000", false},
        {"HS_8Normocas", 1, "2,5", true, "2,5", false},
        {"HS_9sazby", 1, "655", true, "655", false},
        {"HS_9sazby", 1, "655,00", true, "655,00", false},
        {"HS_9sazby", 1, "655.01", false, "655.01", false},
        {"HS_9sazby", 1, ".0", true, "0.00", false},
        {"HS_10Premie", 1, "", true, "0.00", false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.column) + " " + c.typed);
      // Drops the messages of the case before, so the counts below belong to this one.
      host->clear();
      std::string text = c.typed, message;
      // Starts as the opposite of the expected answer, so a check that never sets it fails the
      // case.
      bool accepted = !c.accepted;
      s.CheckEditedCell(Col(s, c.column), c.row, true, message, accepted, c.column, text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(text, c.text_after);
      std::string note;
      // The mark is read from the norm-type cell whichever column was typed, because a missing
      // type is noted there and not on the norm time.
      s.ReadCellMessage(Col(s, "HS_7TypNormy"), c.row, note);
      EXPECT_EQ(note, c.type_marked ? wf::kMissingNormType : "");
      // A refusal is told twice, through the returned message and to the user. For the accepted
      // case that sets the mark, the messages are left unchecked.
      if (!c.accepted) {
        EXPECT_EQ(message, wf::kRateTooHigh);
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_EQ(Messages()[0], wf::kRateTooHigh);
      } else if (!c.type_marked) {
        EXPECT_TRUE(Messages().empty());
      }
    }
  });
}

// Every column of a tariff row shows its own field.
TEST_F(TariffScreens, EachColumnShowsItsField) {
  wt::Type_Hsazby_obj r = Row(703, "Broušení", "H", 1500, 9950, 1225);
  // These four small numbers differ from each other, so two columns that swapped their fields
  // would show up.
  r.Workers = 4;
  r.Tkk = 3;
  r.WageScale = 2;
  r.Tj = 7;
  WriteTariff({r});
  const struct {
    const char* column;
    const char* text;
  } cases[] = {
      {"HS_1DruhPrace", "703"}, {"HS_2Nazev", "Broušení"}, {"HS_3PocPra", "4"},      {"HS_4TKK", "3"},
      {"HS_5MzdStup", "2"},     {"HS_5TJ", "7"},           {"HS_7TypNormy", "H"},    {"HS_8Normocas", "1.500"},
      {"HS_9sazby", "99.50"},   {"HS_10Premie", "12.25"},
  };
  // Counts the columns really compared. If the callback ended early or never ran, its own checks
  // could not report that, but the count would fall short of 10.
  int seen = 0;
  OpenTariff([&](wf::THSazbyKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 1);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.column);
      ASSERT_GE(s.ColumnIndexByName(c.column), 0);
      EXPECT_EQ(Cell(s, 1, c.column), c.text);
      ++seen;
    }
  });
  EXPECT_EQ(seen, 10);
}

TEST_F(TariffScreens, VariantWithWholeNormTimesHasSixColumns) {
  // Set before the screen opens, because the parameter decides which columns are built.
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P018", "37"));
  std::vector<std::string> idents;
  OpenTariff([&](wf::THSazbyKovraRoluj& s) {
    for (int i = 0; i < s.Columns.Count(); ++i) idents.push_back(s.Columns.Items(i)->Ident);
    // Seven digits and no decimal part: this variant takes norm times as whole numbers.
    EXPECT_EQ(s.Columns.Items(s.ColumnIndexByName("HS_8Normocas"))->EditMask, "9999999");
  });
  // The comparison covers the order as well. Compared with the usual ten columns, HS_3PocPra,
  // HS_4TKK, HS_5MzdStup and HS_5TJ are gone.
  EXPECT_EQ(idents, (std::vector<std::string>{"HS_1DruhPrace", "HS_2Nazev", "HS_7TypNormy", "HS_8Normocas",
                                               "HS_9sazby", "HS_10Premie"}));
}

// The save writes the grid over the tariff and re-prices the stored time
// ticket of rate type 6 by the new rate: 7.50 hours at 100.00 give 750.
TEST_F(TariffScreens, SavedTariffRepricesTheTicketsOfItsRates) {
  WriteTariff({Row(10, "Montáž", " ", 0, 8000, 0), Row(20, "Balení", " ", 0, 5000, 0)});
  const wt::TWtLabel label = wf::CurrentModule().Label;
  wt::TObjectListHCUM tickets(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), label, 'C');
  wt::Type_HCUM_obj t;
  t.SetPersonalNumber(1234);
  t.SetWageKind(11);
  t.SetRateType(6);
  // The work code ties the ticket to tariff row 10. Its stored values agree with the old rate:
  // 7.50 hours at 80.00 give 600.
  t.SetWorkCode(10);
  t.SetHours(750);
  t.SetRate(8000);
  t.SetWage(600);
  tickets.Records().push_back(t);
  tickets.SaveAll(label, 0);

  OpenTariff([&](wf::THSazbyKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 2);
    s.Form->ZapVypEditClick();
    Put(s, 1, "HS_9sazby", "100,00");
    Put(s, 1, "HS_2Nazev", "Montáž rámů");
    s.Form->Stringgrid->DeleteRow(2);
    // The cells were changed from code and not by typing, so the screen is told that there is
    // something to save when it closes.
    s.SetChangedFlag(true);
  });
  // A save that goes well says nothing. Any message is turned into a failure that carries its
  // text.
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  const std::vector<wt::Type_Hsazby_obj> rows = ReadTariff();
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].WorkName, "Montáž rámů");
  EXPECT_EQ(rows[0].Rate, 10000);
  // A second list is read from disk, since the first one still holds the rate and wage from before
  // the save.
  wt::TObjectListHCUM after(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), label, 'C');
  ASSERT_EQ(after.Records().size(), 1U);
  EXPECT_EQ(after.Records()[0].Rate(), 10000);
  EXPECT_EQ(after.Records()[0].Wage(), 750);
}

TEST_F(TariffScreens, UnitCodesZeroAndDashAreRefused) {
  OpenUnits([&](wf::THKJKovraRoluj& s) {
    // Blanks around the code are ignored, so a dash between spaces is refused like a plain one.
    // The comparison goes by text and not by value: 0 is refused but 00 is accepted.
    for (const auto& [typed, accepted] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {" - ", false}, {"00", true}, {"Z-100", true}}) {
      SCOPED_TRACE(typed);
      std::string text = typed, message;
      bool ok = !accepted;
      s.CheckEditedCell(Col(s, "HK_1KJ"), 1, true, message, ok, "HK_1KJ", text, {}, {});
      EXPECT_EQ(ok, accepted);
      if (!accepted) {
        // The message quotes the code without its outer blanks, not the text as typed.
        EXPECT_EQ(message, pel::core::TrimSpaces(typed) + " není povolená hodnota, zadejte si prosím jinou.");
      }
    }
    // The same 0 passes as a unit name, so the rule belongs to the code column and not to the
    // whole row.
    std::string text = "0", message;
    bool ok = false;
    s.CheckEditedCell(Col(s, "HK_2NazevKJ"), 1, true, message, ok, "HK_2NazevKJ", text, {}, {});
    EXPECT_TRUE(ok);
  });
}

TEST_F(TariffScreens, SavingFewerUnitsDeletesFromTheEnd) {
  const wt::TWtLabel label = wf::CurrentModule().Label;
  {
    wt::TObjectListHKJ units(TableDir(), label);
    // Each unit is its code, name, work kind and department. A1 has just the work kind and B2 just
    // the department, so the two columns cannot be mistaken for each other.
    units.Units() = {{"A1", "Zakázka A", 701, 0}, {"B2", "Zakázka B", 0, 15}, {"C3", "Zakázka C", 0, 0}};
    units.SaveAll(label);
  }
  // The tariff must be on disk before the screen opens, because the work-kind pick list is filled
  // from it.
  WriteTariff({Row(701, "Soustružení", "H", 1000, 5000, 0)});
  OpenUnits([&](wf::THKJKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 3);
    EXPECT_EQ(Cell(s, 1, "HK_3NazevKJ"), "701");
    EXPECT_EQ(Cell(s, 2, "HK_4NazevKJ"), "15");
    // The work kinds come from the tariff, the departments end with "-" and "0".
    const auto* kinds = s.Columns.Items(s.ColumnIndexByName("HK_3NazevKJ"))->ValueList;
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(*kinds, (std::vector<std::string>{"701 [Soustružení]"}));
    s.Form->ZapVypEditClick();
    // A value in the form the pick lists use, a number followed by a name in brackets. The number
    // alone reaches the file, as 20.
    Put(s, 2, "HK_4NazevKJ", "20 [Lisovna]");
    s.Form->Stringgrid->DeleteRow(3);
    s.SetChangedFlag(true);
  });
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  wt::TObjectListHKJ after(TableDir(), label);
  // Three units were stored and two are left, so the save also shortens the file. Otherwise C3
  // would come back at the next opening.
  ASSERT_EQ(after.Units().size(), 2U);
  EXPECT_EQ(after.Units()[0].UnitCode, "A1");
  EXPECT_EQ(after.Units()[1].CheckedDepartment, 20);
}

// The unit screen's import menu: declined, nothing changes; accepted, the
// file's units take the place of the rows (codes without leading zeros),
// the protocol keeps the first run's lines; the table folder is where the
// dialog starts.
TEST_F(TariffScreens, ACostingUnitFileTakesThePlaceOfTheRows) {
  const wt::TWtLabel label = wf::CurrentModule().Label;
  {
    wt::TObjectListHKJ units(TableDir(), label);
    units.Units() = {{"A1", "Zakázka A", 0, 0}};
    units.SaveAll(label);
  }
  // The literal below is split after its first \x9E because a hex escape takes as many hex digits
  // as follow it, and the next letter, a, is one.
  const std::string file = TableDir() + "Zakazky.TXT";
  // code 1-9, name 10-60, Windows-1250
  std::ofstream(file, std::ios::binary) << "000000123Lisovna \x9E" "a\x9Ekov\xE1\r\nB7       Sklad\r\n";
  // Registered before the screen opens, so that the form is built with the menu in it. The factory
  // is a single shared instance, hence the Unregister at the end of the test.
  wf::RegisterCalcUnitImportMenu();
  std::vector<std::string> before, after, told;
  std::string start_folder, proposed;
  bool declined = true, imported = false;
  OpenUnits([&](wf::THKJKovraRoluj& s) {
    auto* menu = s.Form->findChild<wf::TImporttMenu5*>("TImporttMenu5");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ImportAction->text().toStdString(), "Import kalkulačních jednic(zakázek)");
    // Takes the place of the file dialog and records the folder and file name the menu proposes.
    menu->FChooseFile = [&](const std::string& folder, const std::string& name) {
      start_folder = folder, proposed = name;
      return file;
    };
    // The answer is queued first, because ImportFile asks its question before it returns.
    host->queue_answer(platform::Answer::No);
    declined = menu->ImportFile();
    before.push_back(Cell(s, 1, "HK_1KJ"));
    host->queue_answer(platform::Answer::Yes);
    imported = menu->ImportFile();
    for (int r = 1; r <= s.GetDataRowCount(); ++r)
      after.push_back(Cell(s, r, "HK_1KJ") + "/" + Cell(s, r, "HK_2NazevKJ"));
    // The lines are copied out while the menu still exists, as it belongs to the form.
    for (const auto& l : menu->Protocol.Lines()) told.push_back(l.Text);
    // The import changed the rows, but this test is not about saving, so the flag is cleared
    // before the screen closes.
    s.SetChangedFlag(false);
  });
  EXPECT_FALSE(declined);
  EXPECT_EQ(before, (std::vector<std::string>{"A1"}));
  EXPECT_TRUE(imported);
  EXPECT_EQ(start_folder, TableDir());
  EXPECT_EQ(proposed, "Zakazky.TXT");
  // The zeros before 123 and the blanks that fill up B7 are gone. The bytes 9E and E1 arrive as ž
  // and á, so the text was read as Windows-1250.
  EXPECT_EQ(after, (std::vector<std::string>{"123/Lisovna žažková", "B7/Sklad"}));
  // ImportFile ran twice, yet there is one start line and one end line.
  EXPECT_EQ(told, (std::vector<std::string>{"Zahájeno načtítání", std::string(30, '*'), "Soubor : Zakazky.TXT",
                                            "Načteno 2 položek", "Doplňují se navazující údaje",
                                            "Načítají se data do tabulky formuláře", "Import ukončen"}));
  pel::tableview::TGridFrameFactory::Instance().Unregister("TImporttMenu5");
}

TEST_F(TariffScreens, ReadOnlyUnitsBuildNoPickLists) {
  OpenUnits(
      [&](wf::THKJKovraRoluj& s) {
        EXPECT_EQ(s.Columns.Items(s.ColumnIndexByName("HK_3NazevKJ"))->ValueList, nullptr);
        EXPECT_EQ(s.Columns.Items(s.ColumnIndexByName("HK_4NazevKJ"))->ValueList, nullptr);
      },
      true);
}

TEST_F(TariffScreens, OpenAsTheirTableForms) {
  // Starts from an empty register, so the openers found below must come from the registration that
  // follows.
  pel::tableview::ClearTableFormOpeners();
  wf::RegisterWorkTicketTableForms();
  for (const auto& [form, title] : std::vector<std::pair<int, std::string>>{{105, wf::kTariffTitle},
                                                                             {113, wf::kUnitTitle}}) {
    SCOPED_TRACE(form);
    const pel::tableview::TTableFormOpener* opener = pel::tableview::TableFormOpener(form);
    ASSERT_NE(opener, nullptr);
    std::string shown;
    // Queued before the opener is called, because the opener does not return while its screen is
    // up. The timer fires in the screen's own event loop, reads the title and closes the form.
    QTimer::singleShot(0, [&] {
      // The two screens are different classes, so one side is cast to the common base to give the
      // conditional expression a single type.
      pel::tableview::TKovraRol* s = form == 105 ? static_cast<pel::tableview::TKovraRol*>(wf::TariffScreen())
                                                 : wf::CalcUnitScreen();
      // Without a screen the title stays empty, and the comparison with the expected one fails.
      if (s == nullptr || !s->Form) return;
      shown = s->Setup.Title;
      s->Form->close();
    });
    pel::tableview::TTableFormCall call;
    call.form = form;
    EXPECT_FALSE((*opener)(call));
    EXPECT_EQ(shown, title);
  }
}

// While one user edits the tariff or the calculation units, another gets
// the screen for viewing, told why; the lock goes with the screen.
TEST_F(TariffScreens, AScreenAnotherUserEditsOpensForViewing) {
  WriteTariff({Row(701, "Soustružení čepů", "M", 12000, 12050, 250)});
  const std::string tariff = TableDir() + wt::kTariffFileName;
  const std::string units = TableDir() + wt::kUnitFileName;
  {
    // The two locks stand for the other user and are released at the end of the block, before the
    // tariff is opened again.
    wt::TWtFileLock other_user_tariff, other_user_units;
    ASSERT_TRUE(other_user_tariff.TryLock(tariff, wt::kWholeFileEditKey));
    ASSERT_TRUE(other_user_units.TryLock(units, wt::kWholeFileEditKey));
    bool tariff_viewed = false, units_viewed = false;
    OpenTariff([&](wf::THSazbyKovraRoluj& s) { tariff_viewed = s.Form->FReadOnly; });
    OpenUnits([&](wf::THKJKovraRoluj& s) { units_viewed = s.Form->FReadOnly; });
    EXPECT_TRUE(tariff_viewed);
    EXPECT_TRUE(units_viewed);
    EXPECT_EQ(Messages(), (std::vector<std::string>{wt::EditedElsewhereMessage(tariff),
                                                    wt::EditedElsewhereMessage(units)}));
  }
  host->clear();
  bool editable = false, held = false;
  OpenTariff([&](wf::THSazbyKovraRoluj& s) {
    editable = !s.Form->FReadOnly;
    wt::TWtFileLock second;
    // A second lock object in the same process is refused while the screen is open, so the lock
    // holds between objects and not just between programs.
    held = !second.TryLock(tariff, wt::kWholeFileEditKey);
  });
  EXPECT_TRUE(editable);
  EXPECT_TRUE(held);
  EXPECT_TRUE(Messages().empty());
  wt::TWtFileLock after;
  EXPECT_TRUE(after.TryLock(tariff, wt::kWholeFileEditKey));
}
