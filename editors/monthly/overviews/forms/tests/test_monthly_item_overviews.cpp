// The overviews of the month's items offscreen over a fixture period: the
// selection dialog with its stored choices and its checks, the list of all
// employees' items side by side with its selections and sums, and one
// employee's overview stepping through the calling list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "core/ini/ini_file.h"
#include "editors/monthly/overviews/forms/MonthlyItemOverviews.h"
#include "editors/monthly/overviews/forms/MonthlyItemSelection.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::overviews {
namespace {

// Three employees: 101 with two wage items (100 and 250 Kč) and a deduction
// of 40 Kč, 102 without items, 103 of department 7 and processing category
// 3, with three deviations: code 1 on days 1-3, the hourly code 1009 on day
// 12 and a holiday (9) on day 5.
struct Overviews : wageitems::screentest::GridScreenTest {
  // Drives the overviews through their registered openers over a small company on disk, and reads
  // the results back from the grids, frames and dialog fields. The screens are modal, so the
  // selection tests work from a timer: it finds the list or the dialog that is showing, runs the
  // test's callback on it and clicks or closes it until the opener returns. The one-employee tests
  // build on the same fixture and use RunScreen instead. Openers, frames and the selected
  // employees are process-wide, so the constructor registers what the destructor takes back; the
  // choices travel between dialogs through "MainTab.ini".
  Overviews() {
    std::ofstream(fixture.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(payrolldata::kNazMzFileLength), '\0');
    fixture.WriteMaster({{.id = 11, .oscis = 101, .utvar = 5, .name = "NOVÁK JAN"},
                         {.id = 12, .oscis = 102, .utvar = 5, .name = "DVOŘÁK PETR", .pracstav = 25},
                         {.id = 13, .oscis = 103, .utvar = 7, .name = "SVOBODA IVO", .katzprac = 3}});
    // `fpos` is the employee's place in the master list from 1, so 102 at place 2 gets nothing.
    // Slots 23 and 24 come out as wage items, slot 45 as a deduction. `byte19` is the last day and
    // `byte20` the first: 3 and 1 are listed as days 1 to 3.
    fixture.WriteMonthlyItems(3, {
                                     {.fpos = 1, .slot = 23, .id = 11, .code = 110, .kc = 100},
                                     {.fpos = 1, .slot = 24, .id = 11, .code = 120, .kc = 250},
                                     {.fpos = 1, .slot = 45, .id = 11, .code = 210, .kc = 40},
                                     {.fpos = 3, .slot = 1, .id = 13, .code = 1, .byte19 = 3, .byte20 = 1},
                                     {.fpos = 3, .slot = 2, .id = 13, .code = 1009, .byte19 = 12, .byte20 = 12},
                                     {.fpos = 3, .slot = 3, .id = 13, .code = 9, .byte19 = 5, .byte20 = 5},
                                 });
    std::ofstream(fixture.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    std::ofstream(fixture.path("MZ_MESP.LCK"), std::ios::binary);
    // The dialog writes its choices into this directory, so it has to exist before the first
    // dialog closes.
    std::filesystem::create_directories(base::StartParams().GetGlobalWinDir());
    RegisterOverviewTableForms();
    mainwindow::RegisterListFrames();
    mainwindow::RegisterLowerFrames();
  }
  ~Overviews() override {
    mainwindow::UnregisterLowerFrames();
    mainwindow::UnregisterListFrames();
    // The selection is global and the one-employee overview moves it along while stepping; left as
    // it is, it would set the next test's starting employee.
    tableview::SelectedEmployees() = {};
    tableview::ClearTableFormOpeners();
  }
  static std::string SettingsFile() { return base::StartParams().GetGlobalWinDir() + "MainTab.ini"; }

  // Runs the selection dialog: `on_dialog` on each of its showings (the
  // showing's number from 0; false clicks "Zavřít", true "Zobrazit") and
  // `on_list` inside each list it opens.
  void RunSelection(const std::function<bool(TVybMesPolForm&, int)>& on_dialog,
                    const std::function<void(TMesPolAllKovraRoluj&)>& on_list) {
    // Counts over all timer ticks of one run, so a callback can tell the first dialog from the one
    // that comes back after the list.
    int showing = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      // The list is looked for first: it opens out of the dialog's own run, and the dialog can
      // come back only after the list has been closed.
      if (auto* list = AllMonthlyItemsScreen(); list && list->Form && list->Form->isVisible()) {
        if (on_list) on_list(*list);
        list->Form->close();
        return;
      }
      auto* dialog = MonthlyItemSelectionForm();
      // A tick may fall between two windows; it then does nothing and the next one, 5 ms later,
      // looks again.
      if (dialog == nullptr || !dialog->isVisible()) return;
      // The callback gets the number before it is raised, so the first showing is 0. It has to
      // answer false at some point, because after "Zobrazit" the dialog comes back and the run
      // would not end.
      const bool show = on_dialog(*dialog, showing++);
      (show ? dialog->BtZobraz : dialog->CancelBtn)->click();
    });
    timer.start(5);
    tableview::TTableFormCall call;
    call.form = 72;
    call.table_code = "W73T";
    // The call returns only after "Zavřít", so the variables the callbacks fill by reference are
    // complete when RunSelection is over. The opener answers false even when a list was shown.
    EXPECT_FALSE((*tableview::TableFormOpener(72))(call));
    // The dialog pointer has to be cleared at the end, or a later tick or test would reach a
    // destroyed form.
    EXPECT_EQ(MonthlyItemSelectionForm(), nullptr);
  }
  // The texts of one column of the list, row by row.
  static std::vector<std::string> Column(tableview::TKovraRol& s, const std::string& key) {
    std::vector<std::string> out;
    // The name lookup counts from 0 and the grid keeps its column 0 apart, so the index is shifted
    // by one.
    const int col = s.ColumnIndexByName(key) + 1;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) out.push_back(s.Form->Stringgrid->GetCells(col, r));
    return out;
  }
  // Total 1 or 2 of the totals frame as "caption value"; "(none)" when hidden.
  static std::string Total(tableview::TKovraRol& s, int n) {
    const auto* frame = qobject_cast<mainwindow::TFrameDolni2S*>(s.Form->FBottomFrame);
    // A text of its own makes a missing frame differ from a hidden total in the failure output.
    if (frame == nullptr) return "(no frame)";
    // Totals are numbered from 1 and the frame's arrays from 0: total 2 is element 1.
    const QLabel* label = frame->Labels[static_cast<std::size_t>(n - 1)];
    const QLineEdit* edit = frame->Edits[static_cast<std::size_t>(n - 1)];
    // isHidden() reports the label's own state, while isVisible() would also be false whenever a
    // parent is not shown.
    if (label->isHidden()) return "(none)";
    return label->text().toStdString() + " " + edit->text().toStdString();
  }
  // The captions of the header strip's labels and their left edges.
  static std::vector<std::pair<std::string, int>> HeaderLabels(tableview::TKovraRol& s) {
    std::vector<std::pair<std::string, int>> out;
    // Without a strip the result stays empty, which the size check in the test then reports. The
    // edges are relative to the strip, not to the screen.
    if (auto* strip = qobject_cast<mainwindow::TFrameHStr1*>(s.Form->FHeaderStrip))
      for (const QToolButton* b : strip->Labels) out.emplace_back(b->text().toStdString(), b->x());
    return out;
  }
};

using V = std::vector<std::string>;

TEST_F(Overviews, AllEmployeesItemsStandSideBySideWithTheEmployeeRepeated) {
  V numbers, amounts, deductions, codes, first_days, last_days, days;
  std::string wage_total, deduction_total;
  std::vector<std::string> labels;
  std::vector<std::pair<std::string, int>> strip;
  RunSelection(
      [](TVybMesPolForm& d, int showing) {
        // The second showing comes after the list has closed; false ends the run there.
        if (showing > 0) return false;
        // Ticking this entry brings in the column that is read below as "Y1a".
        d.ChListPolozky->item(1)->setCheckState(Qt::Checked);  // "Osobní číslo"
        return true;
      },
      [&](TMesPolAllKovraRoluj& s) {
        // The cells are copied inside the callback, because the list is closed as soon as it
        // returns.
        numbers = Column(s, "Y1a");
        amounts = Column(s, "KcM");
        deductions = Column(s, "KcS");
        codes = Column(s, "OdKod");
        first_days = Column(s, "DenZa");
        last_days = Column(s, "DenKo");
        days = Column(s, "MPrDatum");
        wage_total = Total(s, 1);
        deduction_total = Total(s, 2);
        for (const auto& l : s.Labels()) labels.push_back(l.caption);
        strip = HeaderLabels(s);
      });
  // 101 takes two rows (his longest list), 102 none, 103 three.
  EXPECT_EQ(numbers, (V{"101", "101", "103", "103", "103"}));
  EXPECT_EQ(amounts, (V{"100", "250", "", "", ""}));
  // The single deduction stands beside the first wage item; the employee's second row leaves its
  // cells empty instead of repeating the 40.
  EXPECT_EQ(deductions, (V{"40", "", "", "", ""}));
  // Deviations keep the order of their slots here, 1, 1009, 9; the one-employee overview sorts
  // them by code.
  EXPECT_EQ(codes, (V{"", "", "1", "1009", "9"}));
  // The list reads an hourly 1009 by its end day and "Den"; a holiday keeps
  // its end day here whatever the category.
  EXPECT_EQ(first_days, (V{"", "", "1", "", "5"}));
  EXPECT_EQ(last_days, (V{"", "", "3", "12", "5"}));
  EXPECT_EQ(days, (V{"", "", "", "12", ""}));
  // 100 + 250 = 350: each item counts once, although the employee's number is repeated on both
  // rows.
  EXPECT_EQ(wage_total, "Celkem MzPol.: 350");
  EXPECT_EQ(deduction_total, "Celkem Sr.: 40");
  EXPECT_EQ(labels, (V{"Zam.", "Mzdové položky", "Srážky ze mzdy", "Odchylky od ZFPD"}));
  // The strip lays its labels from 25 pixels, each as wide as its section:
  // "Os.Číslo" 60 + 1, the wage items 40 + 140 + 60 + 3.
  ASSERT_EQ(strip.size(), 4U);
  EXPECT_EQ(strip[0], (std::pair<std::string, int>{"Zam.", 25}));
  EXPECT_EQ(strip[1], (std::pair<std::string, int>{"Mzdové položky", 86}));
  EXPECT_EQ(strip[2].first, "Srážky ze mzdy");
  // One pixel is added for each column: 25 + 61 = 86, and three columns of 240 pixels in total
  // plus 3 put the deductions at 329.
  EXPECT_EQ(strip[2].second, 86 + 243);
}

TEST_F(Overviews, SelectionsOfCodesAndDepartmentsLeaveOutRowsAndColumns) {
  // `choose` runs on a dialog with its default choices, after the employee number has been ticked.
  // `wage_column` tells whether the list has "KcM" at all, since an unticked kind takes its whole
  // column away and not just the values.
  struct Case {
    const char* what;
    std::function<void(TVybMesPolForm&)> choose;
    V numbers;
    bool wage_column;
  } const cases[] = {
      {"deviation code 1009 only",
       [](TVybMesPolForm& d) {
         d.ChbMzdove->setChecked(false);
         d.ChbSrazky->setChecked(false);
         d.RBOdchylkyVyber->setChecked(true);
         // Of the three deviations of 103 only one has this code, so he gets one row; 101 and 102
         // have no deviation and drop out.
         d.EdOdchylky->setText("1009");
       },
       {"103"},
       false},
      {"department 7",
       [](TVybMesPolForm& d) {
         d.RBUtvarVyber->setChecked(true);
         // The upper end belongs to the range: 103 in department 7 stays, while 101 and 102 in
         // department 5 are left out.
         d.EdUtvar->setText("6..7");
       },
       {"103", "103", "103"},
       true},
      {"the workplace column read from the personnel data",
       [](TVybMesPolForm& d) { d.ChListPolozky->item(4)->setCheckState(Qt::Checked); },
       {"101", "101", "103", "103", "103"},
       true},
      {"deduction kind not present",
       [](TVybMesPolForm& d) {
         d.ChbMzdove->setChecked(false);
         d.ChbOdchylky->setChecked(false);
         d.RBSrazkyVyber->setChecked(true);
         // The fixture's only deduction lies outside this range, so the list opens without a
         // single row.
         d.EdSrazky->setText("1..3");
       },
       {},
       false},
  };
  for (const auto& c : cases) {
    // Each run writes its choices when the dialog goes. Without the removal the next case would
    // start from the choices of the one before, for instance with the wage items still unticked.
    std::filesystem::remove(SettingsFile());
    V numbers;
    bool wage_column = false;
    // An empty `numbers` would also come from a list that never opened; this flag keeps the last
    // case from passing that way.
    bool listed = false;
    RunSelection(
        [&](TVybMesPolForm& d, int showing) {
          if (showing > 0) return false;
          d.ChListPolozky->item(1)->setCheckState(Qt::Checked);
          c.choose(d);
          return true;
        },
        [&](TMesPolAllKovraRoluj& s) {
          listed = true;
          numbers = Column(s, "Y1a");
          wage_column = s.ColumnIndexByName("KcM") >= 0;
        });
    EXPECT_TRUE(listed) << c.what;
    EXPECT_EQ(numbers, c.numbers) << c.what;
    EXPECT_EQ(wage_column, c.wage_column) << c.what;
  }
}

TEST_F(Overviews, TheDialogKeepsItsChoicesInMainTabAndComesBackAfterTheList) {
  int showings = 0;
  bool came_back_with_choice = false;
  RunSelection(
      [&](TVybMesPolForm& d, int showing) {
        showings = showing + 1;
        if (showing == 0) {
          d.ChbSrazky->setChecked(false);
          d.RBMzdyVyber->setChecked(true);
          d.EdMzdove->setText("5..6,25");
          d.ChListPolozky->item(3)->setCheckState(Qt::Checked);  // "Jméno a příjmení"
          // Ticking an entry does not make it the current one, and the move button works on the
          // current row. Entry 3 then changes places with "IdZam" and becomes entry 2.
          d.ChListPolozky->setCurrentRow(3);
          d.BitBtn1->click();  // one place up
          d.ChBPrintSoucty->setChecked(true);
          return true;
        }
        // Checks the dialog that comes back within the same run; whether the choices last beyond
        // it is checked from the file further down.
        came_back_with_choice = d.EdMzdove->text() == "5..6,25" && !d.ChbSrazky->isChecked();
        return false;
      },
      nullptr);
  EXPECT_EQ(showings, 2);
  EXPECT_TRUE(came_back_with_choice);
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(SettingsFile()));
  // The section name holds the company number, so companies keep separate choices in one file:
  // number 1 gives "M1Uc_".
  const std::string section = "M" + std::to_string(base::StartParams().GetCompanyNumber()) + "Uc_";
  // One string holds order and ticks together: each entry is a slash, 1 or 0 for its tick, and its
  // caption. "/1Jméno a příjmení" in third place shows both the tick and the move.
  EXPECT_EQ(ini.ReadString(section, "Mespol_0_ChListPolozky"),
            "/0Útvar/0Osobní číslo/1Jméno a příjmení/0IdZam/0Pracoviště/");
  EXPECT_EQ(ini.ReadString(section, "Mespol_0_EdMzdove"), "5..6,25");
  EXPECT_EQ(ini.ReadString(section, "Mespol_0_ChbSrazky"), "0");
  // Choosing "Výběr" for the wage items switched off the other radio of the pair, and that state
  // is stored too.
  EXPECT_EQ(ini.ReadString(section, "Mespol_0_RBMzdoveVse"), "0");
  EXPECT_EQ(ini.ReadString(section, "Mespol_0_ChBPrintSoucty"), "1");

  bool edit_enabled = false;
  std::string first_entry;
  // A second run makes a new dialog, so whatever it shows now was read from the file.
  RunSelection(
      [&](TVybMesPolForm& d, int) {
        // The wage items came back with "Výběr", the deductions with their default radio, so just
        // the first field may be edited. This shows that the radio rule is also applied to choices
        // that were loaded.
        edit_enabled = d.EdMzdove->isEnabled() && !d.EdSrazky->isEnabled();
        first_entry = d.ChListPolozky->item(2)->text().toStdString();
        return false;
      },
      nullptr);
  EXPECT_TRUE(edit_enabled) << "only the chosen selection's field is enabled";
  EXPECT_EQ(first_entry, "Jméno a příjmení");
}

// Three showings take the two checks in turn: with no kind ticked a message brings the dialog
// back, with one kind ticked the question about the documents is asked and answered No, and the
// third showing closes.
TEST_F(Overviews, NoKindOrUntransferredDocumentsStopTheList) {
  // One byte is enough for the file to count as holding documents not yet transferred.
  std::ofstream(fixture.path("MZ_MESPP.DTA"), std::ios::binary) << "M";
  // The answer is queued beforehand, since the question comes up in the middle of the dialog's
  // run.
  host->queue_answer(platform::Answer::No);
  bool listed = false;
  RunSelection(
      [](TVybMesPolForm& d, int showing) {
        if (showing == 0) {
          d.ChbMzdove->setChecked(false);
          d.ChbSrazky->setChecked(false);
          d.ChbOdchylky->setChecked(false);
          return true;
        }
        if (showing == 1) {
          // A single kind satisfies the first check, so this time the run gets as far as the
          // question.
          d.ChbSrazky->setChecked(true);
          return true;
        }
        return false;
      },
      [&](TMesPolAllKovraRoluj&) { listed = true; });
  EXPECT_FALSE(listed) << "the user answered No";
  // An ASSERT, because the two lines below index the messages; the count also shows that neither
  // check spoke twice.
  ASSERT_EQ(Messages().size(), 2U);
  EXPECT_EQ(Messages()[0], "Ve výběru není žádná položka, výběr se neprovede.");
  EXPECT_EQ(Messages()[1],
            "Upozornění...nejsou přihrané položky:\n\r-Mzdové položky pokladnou(1.2.4)\n\r...nebudou ve výběru, "
            "chcete pokračovat ?");
}

// Called directly, without the dialog that supplies the choices, the list reports an error and
// opens nothing, so there is nothing for the close call to act on and it answers false.
TEST_F(Overviews, TheListNeedsItsSelectionDialog) {
  ShowAllMonthlyItems("W73T", true, "", -1, nullptr);
  EXPECT_EQ(Messages(), (V{"Chybné spuštění formuláře"}));
  EXPECT_FALSE(CloseAllMonthlyItems());
}

// Keeps the steps the progress window shows.
struct ProgressRecordingHost : platform::RecordingDialogHost {
  void progress_step(int handle, const std::string& text, long position) override {
    steps.push_back(text);
    // The step is passed on so that the base host goes on handling it; only the text is kept in
    // addition.
    RecordingDialogHost::progress_step(handle, text, position);
  }
  std::vector<std::string> steps;
};

// Loading every employee's items shows its steps in the progress window,
// whose bar is gone before the list shows and after it.
TEST_F(Overviews, TheLoadOfAllEmployeesShowsItsStepsAndEndsTheBarBeforeTheList) {
  // The scoped host takes over ownership in the next line. The plain pointer is only for reading
  // and stays valid until the test ends; it must not be deleted here.
  auto* recording = new ProgressRecordingHost();
  platform::ScopedDialogHost scoped_host{std::unique_ptr<platform::DialogHost>(recording)};
  // Starts at a value no count can have, so a list that never opened fails the check for 0.
  int bars_while_shown = -1;
  RunSelection(
      [](TVybMesPolForm& d, int showing) {
        if (showing > 0) return false;
        // "Pracoviště" comes from the personnel data, so ticking it brings the step "Načtení
        // personálních údajů" into the load.
        for (const int entry : {1, 4}) d.ChListPolozky->item(entry)->setCheckState(Qt::Checked);  // with "Pracoviště"
        return true;
      },
      [&](TMesPolAllKovraRoluj&) { bars_while_shown = recording->open_progress_bars(); });
  EXPECT_EQ(bars_while_shown, 0);
  EXPECT_EQ(recording->open_progress_bars(), 0);
  V own;
  // Steps whose text contains " / " are left out, so the comparison covers only the names of the
  // three phases and their order.
  for (const std::string& t : recording->steps)
    if (t.find(" / ") == std::string::npos) own.push_back(t);
  EXPECT_EQ(own, (V{"Načtení zaměstnanců a měsíčních položek", "Načtení personálních údajů",
                    "Sestavení řádků přehledu"}));
}

// ---- one employee ----

struct EmployeeOverview : Overviews {
  // A copy of what the screen shows at one moment. The same screen is filled again at each step,
  // so the states can be compared later only if the values are taken out.
  struct Seen {
    std::string title, top_title, wage_total, deduction_total;
    V codes, amounts, first_days, last_days, days;
    bool prev_visible = false, prev_enabled = false, next_enabled = false, banner = false;
  };
  static Seen Look(TMesPolKmKovraRoluj& s) {
    Seen v;
    v.title = s.Form->windowTitle().toStdString();
    v.codes = Column(s, "OdKod");
    v.amounts = Column(s, "KcM");
    v.first_days = Column(s, "DenZa");
    v.last_days = Column(s, "DenKo");
    v.days = Column(s, "MPrDatum");
    auto* top = qobject_cast<mainwindow::TFrameMain*>(s.Form->FTopFrame);
    // Without a top frame the title and the columns are already filled and the rest keeps its
    // defaults: empty texts and false.
    if (top == nullptr) return v;
    v.top_title = top->LabelDolni->text().toStdString();
    v.prev_visible = !top->SPPrev->isHidden();
    v.prev_enabled = top->SPPrev->isEnabled();
    v.next_enabled = top->SPNext->isEnabled();
    v.banner = !top->LbBannerText->isHidden();
    v.wage_total = Total(s, 1);
    v.deduction_total = Total(s, 2);
    return v;
  }
  // The order is taken by value because the call holds only a pointer to it; the parameter lives
  // until RunScreen returns. It names the employees to step through, while the global selection
  // says who is shown first.
  bool Open(std::vector<std::string> order, const std::function<void(TMesPolKmKovraRoluj&)>& during) {
    tableview::TTableFormCall call;
    call.form = 46;
    call.table_code = "W47T";
    call.selection = &order;
    return RunScreen(EmployeeItemsOverviewScreen, [&] { (void)(*tableview::TableFormOpener(46))(call); }, during);
  }
};

TEST_F(EmployeeOverview, StepsThroughTheCallingListAndShowsEachEmployeesItems) {
  tableview::SelectedEmployees().numbers = {101};
  std::vector<Seen> seen;
  ASSERT_TRUE(Open({"101", "102", "103"}, [&](TMesPolKmKovraRoluj& s) {
    seen.push_back(Look(s));
    // The click refills the same screen, so the next Look already sees the following employee.
    s.Form->findChild<QToolButton*>("SPNext")->click();
    seen.push_back(Look(s));
    s.Form->findChild<QToolButton*>("SPNext")->click();
    seen.push_back(Look(s));
    // On the last entry the step is refused with false, and the employee shown stays the same.
    EXPECT_FALSE(s.StepEmployee(true)) << "no step from the last entry";
  }));
  ASSERT_EQ(seen.size(), 3U);
  EXPECT_NE(seen[0].title.find("Přehled položek - mzdové / srážky / odchylky zaměstnance : >>>"), std::string::npos);
  EXPECT_NE(seen[0].title.find(" - Os.číslo : 101 ( Idzam : 11 )"), std::string::npos) << seen[0].title;
  EXPECT_EQ(seen[0].amounts, (V{"100", "250"}));
  EXPECT_EQ(seen[0].codes, (V{"", ""}));
  EXPECT_TRUE(seen[0].prev_visible);
  // At the first of three entries there is no way back, so the button is visible but disabled; the
  // middle entry has both enabled, the last has no next.
  EXPECT_FALSE(seen[0].prev_enabled);
  EXPECT_TRUE(seen[0].next_enabled);
  EXPECT_FALSE(seen[0].banner);
  // The top frame shows the caption's part after ">>>" on its lower line.
  EXPECT_EQ(seen[0].top_title, seen[0].title.substr(seen[0].title.find(">>>") + 3));
  EXPECT_NE(seen[0].top_title.find(" - Os.číslo : 101 ( Idzam : 11 )"), std::string::npos);
  EXPECT_EQ(seen[0].wage_total, "Celkem mzdové p.: 350");
  EXPECT_EQ(seen[0].deduction_total, "Celkem srážky: 40");

  EXPECT_TRUE(seen[1].amounts.empty()) << "102 has no items";
  EXPECT_TRUE(seen[1].prev_enabled && seen[1].next_enabled);
  EXPECT_TRUE(seen[1].banner) << "work status 25";
  // A total of 0 proves a new calculation: the 350 of employee 101 must not stay behind when the
  // next one has no items.
  EXPECT_EQ(seen[1].wage_total, "Celkem mzdové p.: 0") << "the totals follow the employee shown";

  // The employee's own load orders his deviations by code.
  EXPECT_EQ(seen[2].codes, (V{"1", "9", "1009"}));
  // One employee's overview reads an hourly 1009 by its start day and
  // "Den", and leaves both day cells of a category-3 holiday empty.
  EXPECT_EQ(seen[2].first_days, (V{"1", "5", "12"}));
  // The middle row is the holiday: its start day 5 is shown, but its end day stays empty for
  // category 3, where the list of all employees shows 5.
  EXPECT_EQ(seen[2].last_days, (V{"3", "", ""}));
  EXPECT_EQ(seen[2].days, (V{"", "", "12"}));
  EXPECT_FALSE(seen[2].next_enabled);
  // Stepping moves the global selection too, so after closing it names the employee shown last and
  // not the 101 it started with.
  EXPECT_EQ(tableview::SelectedEmployees().numbers, (std::vector<std::int32_t>{103}));
}

TEST_F(EmployeeOverview, ASectionLabelOpensItsEditorAndTheItemsAreReadAgain) {
  int opened_form = 0;
  std::int32_t opened_for = 0;
  // The wage-item editor stands in: it saves a third wage item of 101.
  tableview::RegisterTableFormOpener(43, [&](const tableview::TTableFormCall& c) {
    opened_form = c.form;
    // Read at the moment of the call, since the editor learns whose items to open from the global
    // selection; front() needs that selection not to be empty.
    opened_for = tableview::SelectedEmployees().numbers.front();
    // The new item of 75 stands only in the file, so the overview can show it only by loading the
    // items again.
    fixture.WriteMonthlyItems(3, {{.fpos = 1, .slot = 23, .id = 11, .code = 110, .kc = 100},
                                  {.fpos = 1, .slot = 24, .id = 11, .code = 120, .kc = 250},
                                  {.fpos = 1, .slot = 25, .id = 11, .code = 130, .kc = 75}});
    // The overview reads the items again although the editor answers false.
    return false;
  });
  tableview::SelectedEmployees().numbers = {101};
  V before, after;
  std::string caption;
  ASSERT_TRUE(Open({"101", "103"}, [&](TMesPolKmKovraRoluj& s) {
    before = Column(s, "KcM");
    auto* strip = qobject_cast<mainwindow::TFrameHStr1*>(s.Form->FHeaderStrip);
    ASSERT_TRUE(strip != nullptr && !strip->Labels.empty());
    QToolButton* label = strip->Labels[0];
    caption = label->text().toStdString();
    // The click runs the opener to its end before it returns, so the column read next is already
    // the refreshed one.
    label->click();
    after = Column(s, "KcM");
  }));
  EXPECT_EQ(caption, "Mzdové položky (editace)");
  EXPECT_EQ(opened_form, 43);
  EXPECT_EQ(opened_for, 101);
  EXPECT_EQ(before, (V{"100", "250"}));
  EXPECT_EQ(after, (V{"100", "250", "75"}));
}

TEST_F(EmployeeOverview, OneEmployeeHidesTheStepButtonsAndAMissingOneOpensNothing) {
  tableview::SelectedEmployees().numbers = {101};
  // Starts as true, so the expectation holds only if the screen really reported the button hidden.
  bool prev_visible = true;
  ASSERT_TRUE(Open({"101"}, [&](TMesPolKmKovraRoluj& s) { prev_visible = Look(s).prev_visible; }));
  EXPECT_FALSE(prev_visible);

  // Drops what the first opening may have recorded, as the last line compares the complete list of
  // messages.
  host->clear();
  // No master record has this number, so the load fails; the message names the number and no
  // screen opens.
  tableview::SelectedEmployees().numbers = {999};
  EXPECT_FALSE(Open({"999"}, nullptr));
  EXPECT_EQ(Messages(), (V{"Data zaměstnance s označením: 999 nelze načíst.!!!"}));
}

}  // namespace
}  // namespace pel::editors::overviews
