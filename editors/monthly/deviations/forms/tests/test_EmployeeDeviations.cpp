// The deviations of one employee offscreen through table form 45: the grid
// is his deviation list, a save replaces exactly that list in his monthly
// items (the other employees' blocks and his other items stay), an edited
// cell is rechecked against a month built from the grid alone, and an
// ended employment or an unknown number cannot be changed.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/forms/EmployeeDeviationsScreen.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/deviations/forms/tests/code_choice.h"
#include "editors/monthly/deviations/forms/tests/panel_frames.h"
#include "editors/monthly/deviations/forms/tests/row_limit.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "base/files/S_Soubor.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace dv = pel::editors::deviations;
namespace tv = pel::tableview;

namespace {

using pel::editors::rowlimit::TakesAnotherRow;
namespace codechoice = pel::editors::codechoice;


struct EmployeeDeviations : ::testing::Test {
  EmployeeDeviations() : fixture({.month = 3, .state = 1}) {
    (void)qt_test_app();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    tv::ClearTableFormOpeners();
    dv::RegisterDeviationTableForms();
  }
  ~EmployeeDeviations() override {
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
    pel::records::FreeDfdFiles();
  }
  void Staff(std::uint8_t status_of_11) {
    fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana", .pracstav = status_of_11},
                         {.id = 102, .oscis = 12, .name = "Dvořák Petr"}},
                        102);
    // His holiday of the 4th and 5th and a wage item; a sickness of the other.
    fixture.WriteMonthlyItems(2, {{.fpos = 1, .slot = 1, .id = 101, .code = 9, .byte19 = 5, .byte20 = 4},
                                  {.fpos = 1, .slot = 23, .id = 101, .code = 5, .kc = 100},
                                  {.fpos = 2, .slot = 1, .id = 102, .code = 2, .byte19 = 9, .byte20 = 2}});
  }
  // Opens form 45 for the handed-over numbers and runs `during` on it; the
  // clerk then closes it answering "save".
  bool Open(std::vector<std::string> numbers, const std::function<void(dv::TMespOdoklKmKovraRoluj&)>& during,
            int mode = -1, tv::TExtTableIndexFilter* view = nullptr) {
    opened = false;
    opening = true;
    // Waits for the form to be shown (opening may spin the event loop), and
    // only while the opener runs.
    act = [this, during] {
      if (!opening) return;
      auto* s = dv::EmployeeDeviationsScreen();
      if (s == nullptr || !s->Form || !s->Form->isVisible()) return QTimer::singleShot(10, &guard, act);
      opened = true;
      if (during) during(*s);
      s->Form->Edit.host.RunExitDialog = [](const tv::TExitDialogRequest&) { return tv::kExitSave; };
      s->Form->close();
    };
    QTimer::singleShot(0, &guard, act);
    const tv::TTableFormOpener* opener = tv::TableFormOpener(dv::kEmployeeDeviationsForm);
    EXPECT_NE(opener, nullptr);
    tv::TTableFormCall call;
    call.form = dv::kEmployeeDeviationsForm;
    call.table_code = "W46T";
    call.selection = &numbers;
    call.mode = mode;
    call.filter = view;
    const bool again = opener != nullptr && (*opener)(call);
    opening = false;
    return again;
  }
  static void Put(dv::TMespOdoklKmKovraRoluj& s, int row, const char* id, const char* text) {
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName(id) + 1, row, text);
  }
  static std::string Check(dv::TMespOdoklKmKovraRoluj& s, const char* id, int row, const std::string& typed,
                           bool& ok, bool shown = false) {
    std::string text = typed, message;
    s.CheckEditedCell(s.ColumnIndexByName(id) + 1, row, shown, message, ok, id, text, {}, {});
    return message;
  }
  pel::payrolldata::TVetaMesp Slot(int block, int slot) {
    const auto bytes = fixture.ReadFile("MZ_MESP.DTA");
    pel::payrolldata::TVetaMesp v;
    std::copy_n(bytes.begin() + 29 + (block - 1) * 1914 + (slot - 1) * 29, 29, v.Bytes().begin());
    return v;
  }
  std::string Shown() const {
    std::string shown;
    for (const auto& e : host->entries()) shown += e.message.text + " | ";
    return shown;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  pel::testsupport::PeriodFilesFixture fixture;
  bool opened = false;
  bool opening = false;
  std::function<void()> act;
  QObject guard;  // a wait still pending goes with the test
};

TEST_F(EmployeeDeviations, TheSaveReplacesExactlyHisDeviationList) {
  Staff(1);
  const auto before = fixture.ReadFile("MZ_MESP.DTA");
  std::string code, from, to;
  bool editable = false;
  Open({"11", "12"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    editable = s.Editable();
    ASSERT_EQ(s.GetDataRowCount(), 1);
    code = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("OdKod") + 1, 1);
    from = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("DenZa") + 1, 1);
    to = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("DenKo") + 1, 1);
    // The holiday becomes the 18th to the 19th; a sickness is added.
    s.Form->Stringgrid->SetRowObjectCount(3);
    Put(s, 1, "DenZa", "18"), Put(s, 1, "DenKo", "19");
    Put(s, 2, "OdKod", "2");
    bool ok = false;
    // The code brings its abbreviation into the row; its days follow.
    EXPECT_EQ(Check(s, "OdKod", 2, "2", ok), "");
    EXPECT_FALSE(s.Form->Stringgrid->GetCells(s.ColumnIndexByName("OdZkr") + 1, 2).empty());
    Put(s, 2, "DenZa", "23"), Put(s, 2, "DenKo", "25");
    EXPECT_EQ(Check(s, "DenKo", 2, "25", ok), "");
    EXPECT_TRUE(ok);
    s.SetChangedFlag(true);
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_TRUE(editable);
  EXPECT_EQ(code + "/" + from + "/" + to, "9/4/5");
  EXPECT_EQ(Slot(1, 1).u16(pel::payrolldata::mesp::KODODCH), 9);
  EXPECT_EQ(Slot(1, 1).u8(pel::payrolldata::mesp::DENZAC), 18);
  EXPECT_EQ(Slot(1, 1).u8(pel::payrolldata::mesp::DENKON), 19);
  EXPECT_EQ(Slot(1, 2).u16(pel::payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(Slot(1, 2).u8(pel::payrolldata::mesp::DENZAC), 23);
  EXPECT_EQ(Slot(1, 3), pel::payrolldata::TVetaMesp{});
  EXPECT_EQ(Slot(1, 23).u16(pel::payrolldata::mesp::KODMPOL), 5);  // his wage item stays
  const auto after = fixture.ReadFile("MZ_MESP.DTA");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(after.begin() + 29 + 1914, after.end(), before.begin() + 29 + 1914));
}

TEST_F(EmployeeDeviations, AnEditedCellIsRecheckedAgainstTheGridsMonth) {
  Staff(1);
  std::string message;
  bool ok = true;
  int flag_of_pair = 0;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    // The stored holiday row becomes a sickness; a second sickness follows
    // it on the next day and must continue it.
    s.Form->Stringgrid->SetRowObjectCount(3);
    Put(s, 1, "OdKod", "2");
    EXPECT_EQ(Check(s, "OdKod", 1, "2", ok), "");
    Put(s, 1, "DenZa", "1"), Put(s, 1, "DenKo", "10");
    Put(s, 2, "OdKod", "4"), Put(s, 2, "DenZa", "11"), Put(s, 2, "DenKo", "13");
    message = Check(s, "DenZa", 2, "11", ok);
    flag_of_pair = s.Form->Stringgrid->GetCellErrorLevel(s.ColumnIndexByName("DenKo") + 1, 2);
    bool hours_ok = true;
    EXPECT_EQ(Check(s, "Hod", 2, "1000", hours_ok), "Počet hodin v hodinové odchylce musí být menší než 999,99");
    EXPECT_FALSE(hours_ok);
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_FALSE(ok);
  EXPECT_EQ(message, "(E514)U navazujících odchylek (2,4,5,1002,1004,1005) musí být DZ = 33");
  EXPECT_EQ(flag_of_pair, 1);
}

// The same day limits on his own screen (the fixture gives him no
// schedule: no day has hours).
TEST_F(EmployeeDeviations, TypedHoursAreMeasuredAgainstTheirDay) {
  Staff(1);
  struct Case {
    const char* code;
    const char* dk;
    const char* day;
    const char* hours;
    bool shown;
    bool ok;
    std::string message;
  } cases[] = {
      {"1022", "", "6", "25", true, false, "Počet hodiny přesáhl 24.\n\r(na: 6 je max: 24 hod)"},
      {"1022", "", "6", "25", false, true, ""},
      {"1010", "", "9", "1", true, false,
       "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 9 je max: 0.00 hod)"},
      {"1010", "", "0", "1", true, true, ""},  // an hourly deviation without a day
      {"1002", "12", "", "1", true, false,
       "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 12 je max: 0.00 hod)"},
  };
  std::vector<std::string> messages;
  std::vector<bool> accepted;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    s.Form->Stringgrid->SetRowObjectCount(3);
    for (const Case& c : cases) {
      Put(s, 2, "OdKod", c.code), Put(s, 2, "DenZa", ""), Put(s, 2, "DenKo", c.dk), Put(s, 2, "MPrDatum", c.day);
      Put(s, 2, "Hod", "");
      bool ok = false;
      messages.push_back(Check(s, "Hod", 2, c.hours, ok, c.shown));
      accepted.push_back(ok);
    }
  });
  ASSERT_TRUE(opened) << Shown();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(messages[i], cases[i].message) << i;
    EXPECT_EQ(accepted[i], cases[i].ok) << i;
  }
}

// The day cells typed on his own screen: the clerk steps through
// employees whose dates trip one rule each; the last one has the general
// schedule of 8 hours a working day that fills the row's hours.
TEST_F(EmployeeDeviations, TypedDaysAreCheckedAgainstHisDatesAndSchedule) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Exit", .pracstav = 0, .kalendar = 1},
                       {.id = 102, .oscis = 12, .name = "Entry", .pracstav = 0, .kalendar = 1},
                       {.id = 103, .oscis = 13, .name = "Account", .pracstav = 0, .kalendar = 1},
                       {.id = 104, .oscis = 14, .name = "Maternity", .pracstav = 1, .kalendar = 1},
                       {.id = 105, .oscis = 15, .name = "Plain", .pracstav = 0, .kalendar = 1}},
                      105);
  fixture.WriteMonthlyItems(5, {});
  const TPanelFrames frames;  // the step buttons live in the top frame
  const std::vector<std::pair<int, std::vector<std::pair<const char*, const char*>>>> dates = {
      {11, {{"Y10abc", "20.03.2026"}}},
      {12, {{"Y3abc", "01.03.2026"}, {"Y8abc", "10.03.2026"}}},
      {13, {{"Y30a", "05.03.2026"}, {"Y30b", "20.03.2026"}}},
      {14, {{"Y53b", "10"}}},
  };
  struct Case {
    int pn;  // the employee shown
    const char* code;
    const char* dz;
    const char* dk;
    const char* alias;
    const char* typed;
    bool shown;
    std::string message;
    const char* hours;
  } cases[] = {
      {15, "9", "2", "", "DenKo", "4", true, "", "24.00"},
      {15, "1009", "", "", "MPrDatum", "3", false, "", "4.00"},
      {15, "1002", "3", "3", "Hod", "9", true,
       "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 3 je max: 8.00 hod)", ""},
      {11, "2", "5", "", "DenKo", "20", false, "Odchylku nelze zadat - nemůže končit po ukončení prac.poměru", ""},
      {11, "1010", "", "", "MPrDatum", "20", false, "Odchylku nelze zadat - nemůže končit po ukončení prac.poměru",
       ""},
      {11, "2", "5", "", "DenKo", "19", false, "", ""},
      {12, "7", "", "", "DenZa", "8", false, "Chybný kod časové odchylky před dnem vstupu", ""},
      {12, "1010", "", "", "MPrDatum", "10", false, "", ""},
      {13, "2", "3", "", "DenKo", "10", false,
       "Chyba : odchylka začíná\u00A0před začátkem konta pracovní doby a končí v kontu pracovní doby.", ""},
      {14, "2", "5", "", "DenKo", "12", false,
       "Odchylka před ukončením mateřské dovolené( odchylka mateřské se doplňuje automaticky ).", ""},
  };
  std::vector<std::string> messages, hours;
  std::vector<bool> accepted;
  std::vector<int> shown_employee;
  Open({"15", "11", "12", "13", "14"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    // His dates as the master record holds them when the clerk steps to him.
    for (const auto& [pn, items] : dates)
      for (const auto& [key, value] : items)
        ASSERT_TRUE(s.GetDataFilter()->EOLKmen->FindByPersonalNumber(pn)->SetItemByKey(key, value)) << key;
    for (const Case& c : cases) {
      if (s.PersonalNumber() != c.pn) {
        // The typed rows are only checked, never kept: the step drops them.
        if (s.Form->Edit.ChangesPending()) host->queue_answer(platform::Answer::No);
        s.Form->findChild<QToolButton*>("SPNext")->click();
      }
      shown_employee.push_back(s.PersonalNumber());
      s.Form->Stringgrid->SetRowObjectCount(3);
      Put(s, 1, "OdKod", c.code), Put(s, 1, "DenZa", c.dz), Put(s, 1, "DenKo", c.dk);
      Put(s, 1, "MPrDatum", ""), Put(s, 1, "Hod", "");
      bool ok = false;
      messages.push_back(Check(s, c.alias, 1, c.typed, ok, c.shown));
      accepted.push_back(ok);
      hours.push_back(s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Hod") + 1, 1));
    }
  });
  ASSERT_TRUE(opened) << Shown();
  ASSERT_EQ(messages.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(shown_employee[i], cases[i].pn) << i;
    EXPECT_EQ(messages[i], cases[i].message) << i;
    EXPECT_EQ(accepted[i], cases[i].message.empty()) << i;
    EXPECT_EQ(hours[i], cases[i].hours) << i;
  }
}

// His own screen offers the days his month leaves free: the sickness from
// the 5th may end before his posted holiday of the 10th.
TEST_F(EmployeeDeviations, DayCellsOfferTheDaysHisMonthLeaves) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Plain", .pracstav = 0, .kalendar = 1}}, 101);
  fixture.WriteMonthlyItems(1, {{.fpos = 1, .slot = 1, .id = 101, .code = 9, .byte19 = 11, .byte20 = 10}});
  std::vector<std::string> offered;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    s.Form->Stringgrid->SetRowObjectCount(3);
    Put(s, 2, "OdKod", "2"), Put(s, 2, "DenZa", "5");
    std::string message;
    const auto* list = s.GetPickList(nullptr, {}, message, 2, "DenKo", {});
    if (list) offered = *list;
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_EQ(offered, (std::vector<std::string>{"5", "6", "7", "8", "9"}));
}

// The clerk steps with the buttons above the grid: at the ends of the
// handed-over list the button that leads out is off, an ended employment
// shows its banner and is read-only; one employee alone gets no buttons.
TEST_F(EmployeeDeviations, StepButtonsAndTheEndedEmploymentBanner) {
  Staff(25);
  const TPanelFrames frames;
  struct State {
    int shown;
    bool previous, next, banner, read_only;
    bool operator==(const State&) const = default;
  };
  std::vector<State> states;
  bool single_has_buttons = true, single_banner = false;
  Open({"12", "11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    auto* prev = s.Form->findChild<QToolButton*>("SPPrev");
    auto* next = s.Form->findChild<QToolButton*>("SPNext");
    auto* banner = s.Form->findChild<QLabel*>("LbBannerText");
    ASSERT_TRUE(prev && next && banner);
    const auto state = [&] {
      return State{s.PersonalNumber(), prev->isEnabled(), next->isEnabled(), !banner->isHidden(), s.Form->FReadOnly};
    };
    states.push_back(state());
    next->click();
    states.push_back(state());
    prev->click();
    states.push_back(state());
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_EQ(states, (std::vector<State>{{12, false, true, false, false},
                                        {11, true, false, true, true},
                                        {12, false, true, false, false}}));
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    auto* next = s.Form->findChild<QToolButton*>("SPNext");
    single_has_buttons = next != nullptr && !next->isHidden();
    auto* banner = s.Form->findChild<QLabel*>("LbBannerText");
    single_banner = banner != nullptr && !banner->isHidden();
  });
  EXPECT_FALSE(single_has_buttons);
  EXPECT_TRUE(single_banner);
}

// With changes pending the step asks first: no drops them (the employee's
// stored days come back), yes saves them before the next employee is shown.
TEST_F(EmployeeDeviations, AStepWithPendingChangesAsksWhetherToSaveThem) {
  Staff(1);
  const TPanelFrames frames;
  std::vector<std::string> days;
  std::vector<int> shown;
  Open({"11", "12"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    auto* prev = s.Form->findChild<QToolButton*>("SPPrev");
    auto* next = s.Form->findChild<QToolButton*>("SPNext");
    ASSERT_TRUE(prev && next);
    const auto change = [&] {
      Put(s, 1, "DenZa", "18"), Put(s, 1, "DenKo", "19");
      s.SetChangedFlag(true);
    };
    change();
    host->queue_answer(platform::Answer::No);
    next->click();
    shown.push_back(s.PersonalNumber());
    prev->click();
    shown.push_back(s.PersonalNumber());
    days.push_back(s.Form->Stringgrid->GetCells(s.ColumnIndexByName("DenZa") + 1, 1));
    change();
    host->queue_answer(platform::Answer::Yes);
    next->click();
    shown.push_back(s.PersonalNumber());
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_EQ(shown, (std::vector<int>{12, 11, 12}));
  EXPECT_EQ(days, (std::vector<std::string>{"4"}));
  EXPECT_EQ(Slot(1, 1).u8(pel::payrolldata::mesp::DENZAC), 18);
  EXPECT_EQ(Slot(1, 1).u8(pel::payrolldata::mesp::DENKON), 19);
  EXPECT_NE(Shown().find("Chcete změny uložit ?"), std::string::npos) << Shown();
}

TEST_F(EmployeeDeviations, EndedEmploymentIsReadOnlyAndAnUnknownNumberOpensNothing) {
  Staff(25);
  const auto before = fixture.ReadFile("MZ_MESP.DTA");
  bool editable = true, ended = false, form_read_only = false;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    editable = s.Editable();
    ended = s.EndedEmployment();
    form_read_only = s.Form->FReadOnly;
    Put(s, 1, "OdKod", "2");
    s.SetChangedFlag(true);
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_FALSE(editable);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(form_read_only);
  EXPECT_EQ(fixture.ReadFile("MZ_MESP.DTA"), before);

  EXPECT_FALSE(Open({"99"}, nullptr));
  EXPECT_FALSE(opened);
  EXPECT_NE(Shown().find("Data zaměstnance s označením: 99 nelze načíst.!!!"), std::string::npos) << Shown();
  EXPECT_FALSE(Open({}, nullptr));
  EXPECT_NE(Shown().find("Není vybrán zaměstnanec...nelze zobrazit.!!!"), std::string::npos);
}

// The employee list hands over its marked employee only.
TEST_F(EmployeeDeviations, WithoutTheCallersListTheMarkedEmployeeIsShown) {
  Staff(1);
  pel::tableview::SelectedEmployees().numbers = {12};
  int shown = 0;
  Open({}, [&](dv::TMespOdoklKmKovraRoluj& s) { shown = s.PersonalNumber(); });
  pel::tableview::SelectedEmployees() = {};
  EXPECT_EQ(shown, 12) << Shown();
}

// His screen's lower frame shows his month: the posted holiday on the row
// selected, without the count of posted deviations (the grid is that
// list), and the hours typed into a new row once they pass their check.
TEST_F(EmployeeDeviations, TheMonthPanelShowsHisMonthAndTheTypedHours) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Plain", .pracstav = 0, .kalendar = 1}}, 101);
  fixture.WriteMonthlyItems(1, {{.fpos = 1, .slot = 1, .id = 101, .code = 9, .byte19 = 5, .byte20 = 4}});
  const TPanelFrames frames;
  std::vector<std::string> day4, day10, day11;
  bool month_part = false, count_shown = true, caption_shown = true, accepted = false;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    auto* panel = qobject_cast<pel::mainwindow::TFrameDolni3S*>(s.Form->FBottomFrame);
    ASSERT_NE(panel, nullptr);
    const auto hint = [&](const char* name) { return panel->findChild<QWidget*>(name)->toolTip().toStdString(); };
    s.Form->Stringgrid->FocusCell(s.ColumnIndexByName("OdKod") + 1, 1, true);
    month_part = !panel->PMes->isHidden();
    count_shown = !panel->LOdchCount->isHidden();
    caption_shown = panel->LbOdch != nullptr && !panel->LbOdch->isHidden();
    day4.push_back(hint("ShDen4")), day10.push_back(hint("ShDen10"));
    s.Form->Stringgrid->SetRowObjectCount(3);
    Put(s, 2, "OdKod", "1002");
    bool ok = false;
    (void)Check(s, "OdKod", 2, "1002", ok);
    Put(s, 2, "DenZa", "10"), Put(s, 2, "DenKo", "10");
    EXPECT_EQ(Check(s, "Hod", 2, "5", accepted), "");
    day4.push_back(hint("ShDen4")), day10.push_back(hint("ShDen10"));
    // Hours put into a row unchecked reach the panel when the row's day
    // list is built.
    s.Form->Stringgrid->SetRowObjectCount(4);
    Put(s, 3, "OdKod", "1002"), Put(s, 3, "DenZa", "11"), Put(s, 3, "DenKo", "11"), Put(s, 3, "Hod", "4");
    day11.push_back(hint("ShDen11"));
    std::string message;
    (void)s.GetPickList(nullptr, {}, message, 3, "MPrDatum", {});
    day11.push_back(hint("ShDen11"));
  });
  ASSERT_TRUE(opened) << Shown();
  const std::string taken = "Zadáno :8.00(8h0min)\n\rVolné :0.00", free = "Zadáno :0.00\n\rVolné :8.00(8h0min)";
  EXPECT_TRUE(month_part);
  EXPECT_FALSE(count_shown);
  EXPECT_FALSE(caption_shown);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(day4, (std::vector<std::string>{taken, taken}));
  EXPECT_EQ(day10, (std::vector<std::string>{free, "Zadáno :5.00(5h0min)\n\rVolné :3.00(3h0min)"}));
  EXPECT_EQ(day11, (std::vector<std::string>{free, "Zadáno :4.00(4h0min)\n\rVolné :4.00(4h0min)"}));
}

// His loaded day, hours and benefit cells are checked by their own rules,
// not only through the recheck of the end day.
TEST_F(EmployeeDeviations, LoadedDayHoursAndBenefitCellsAreChecked) {
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Plain", .pracstav = 0}}, 101);
  fixture.WriteMonthlyItems(1, {});
  struct Case {
    const char* what;
    std::vector<const char*> row;  // OdKod, DZ, DK
    const char* column;
    const char* loaded;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"a start the cell offers", {"2", "5", "9"}, "DenZa", "5", "accepted "},
      {"a start outside the month", {"2", "5", "9"}, "DenZa", "40", "refused Hodnota dne odch. není povolena."},
      {"an end before its start", {"2", "5", "9"}, "DenKo", "3",
       "refused Datum začátku odchylky nesmí být vetší než datum ukončení !!!"},
      {"hours of an hour code", {"1009", "", "4"}, "Hod", "1000",
       "refused Počet hodin v hodinové odchylce musí být menší než 999,99"},
      {"care run on from last month, 17 days", {"3", "32", "16"}, "ZvlDN", "0",
       "refused Upozornění - přečerpané očr...nesmí trvat déle než 16 dnů."},
      {"care of the month, 16 days", {"3", "1", "16"}, "ZvlDN", "0", "accepted "},
  };
  std::vector<std::string> results;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    s.Form->Stringgrid->SetRowObjectCount(2);
    for (const Case& c : cases) {
      const auto put_row = [&] { Put(s, 1, "OdKod", c.row[0]), Put(s, 1, "DenZa", c.row[1]), Put(s, 1, "DenKo", c.row[2]); };
      put_row();
      bool ok = false;
      (void)Check(s, "OdKod", 1, c.row[0], ok);
      put_row();  // the code's set-up emptied the days: loaded again
      std::string message;
      bool accepted = false;
      s.CheckLoadedCell(s.ColumnIndexByName(c.column) + 1, 1, 0, message, accepted, c.column, c.loaded, {}, {});
      results.push_back(std::string(c.what) + ": " + (accepted ? "accepted " : "refused ") + message);
    }
  });
  ASSERT_TRUE(opened) << Shown();
  ASSERT_EQ(results.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(results[i], std::string(cases[i].what) + ": " + cases[i].result);
}

// Opened from the employee list (a negative mode) his code columns offer
// every deviation code as "code [abbreviation]" and the abbreviations, as
// the all-employee screen does; a code chosen from the grid's list brings
// its abbreviation into the row.
TEST_F(EmployeeDeviations, TheCodeColumnsOfferTheCodesAndAChoiceFillsBoth) {
  Staff(1);
  codechoice::THolidayCodeChoice choice;
  std::string without_lists = "?";
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    s.Form->Stringgrid->SetRowObjectCount(3);
    choice = codechoice::ChooseHolidayCode(s, 2);
  });
  ASSERT_TRUE(opened) << Shown();
  codechoice::ExpectHolidayCodeChosen(choice);
  // Opened with a position of 0 or more the code columns offer nothing.
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    without_lists = s.Columns.Items(s.ColumnIndexByName("OdKod"))->ValueList ? "list" : "none";
  }, 0);
  EXPECT_EQ(without_lists, "none");
}

// One employee's screen takes up to 22 rows.
TEST_F(EmployeeDeviations, TheScreenTakesTwentyTwoRows) {
  Staff(1);
  std::string limit;
  Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    limit = std::to_string(TakesAnotherRow(s, 21)) + std::to_string(TakesAnotherRow(s, 22));
  });
  ASSERT_TRUE(opened) << Shown();
  EXPECT_EQ(limit, "10");
}

}  // namespace

// The screen holds the employee's record while it shows him, as the
// wage-item screen does: no other user can take him meanwhile, and an
// employee another user holds is only shown (no lock, no save).
TEST_F(EmployeeDeviations, TheScreenHoldsHisRecordAndAHeldEmployeeIsOnlyShown) {
  const bool locking = pel::base::IsNetworkLockingOn();
  for (const bool held_by_other : {false, true}) {
    SCOPED_TRACE(held_by_other ? "held by another user" : "free");
    Staff(1);
    host->clear();
    pel::base::SetNetworkLockingOn(true);
    auto other = pel::master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
    if (held_by_other) {
      ASSERT_TRUE(other->LockRecord(1));
    }
    const auto before = fixture.ReadFile("MZ_MESP.DTA");
    bool holds = false, editable = false, locks = false, other_could_lock = !held_by_other;
    Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
      holds = s.HoldsRecordLock();
      editable = s.Editable();
      locks = s.LockData();
      if (!held_by_other) {
        auto third = pel::master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
        other_could_lock = third->LockRecord(1);
        if (other_could_lock) third->UnlockAll();
      }
      Put(s, 1, "DenZa", "18"), Put(s, 1, "DenKo", "19");
      s.SetChangedFlag(true);
    });
    other->UnlockAll();
    ASSERT_TRUE(opened) << Shown();
    EXPECT_EQ(holds, !held_by_other);
    EXPECT_EQ(editable, !held_by_other);
    EXPECT_EQ(locks, !held_by_other);
    EXPECT_FALSE(other_could_lock && !held_by_other) << "another user took him while the screen showed him";
    auto after_close = pel::master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
    EXPECT_TRUE(after_close->LockRecord(1)) << "let go when the screen closes";
    after_close->UnlockAll();
    if (held_by_other) {
      EXPECT_EQ(fixture.ReadFile("MZ_MESP.DTA"), before) << "nothing saved over the other user's employee";
      EXPECT_NE(Shown().find("Data zaměstnance právě edituje jiný uživatel"), std::string::npos) << Shown();
    } else {
      EXPECT_EQ(Slot(1, 1).u8(pel::payrolldata::mesp::DENZAC), 18);
    }
    pel::base::SetNetworkLockingOn(locking);
  }
}

// Opened from the employee list for editing in a multi-user installation,
// the screen starts on the employee the list holds for it; its own steps
// move that hold, and an employee another user's program holds is said so,
// as the list's opening says it, and only shown.
TEST_F(EmployeeDeviations, StepsOpenedFromTheListMoveItsHoldAndRefuseAnEmployeeAnotherUserEdits) {
  const bool locking = pel::base::IsNetworkLockingOn();
  Staff(1);
  const TPanelFrames frames;
  pel::base::SetNetworkLockingOn(true);
  const std::string busy = "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později";
  // The other user's program holds employee 12 until told to let go.
  // Its stream lives on in the child until the child is let go.
  std::unique_ptr<pel::master::TKmenStream> other;
  pel::testsupport::HeldInChild other_user([&] {
    other = pel::master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
    return other->LockRecord(2);
  });
  tv::TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  ASSERT_EQ(view.EOLKmen->Load(nullptr), pel::core::LoadResult::Loaded);
  view.EOLKmen->SetFileStream(pel::master::TKmenStream::CreateWithSecondFile(view.EOLKmen->GetFileName()));
  pel::master::TKmenStream* list_stream = view.EOLKmen->FileStream();
  ASSERT_TRUE(list_stream->LockRecord(view.EOLKmen->FindByPersonalNumber(11)->FPos()));
  list_stream->SetReadThrough(true);
  host->clear();
  struct State {
    int shown;
    bool editable, holds_11, holds_12;
    long told_busy;
    bool operator==(const State&) const = default;
  };
  std::vector<State> states;
  Open({"11", "12"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    auto* prev = s.Form->findChild<QToolButton*>("SPPrev");
    auto* next = s.Form->findChild<QToolButton*>("SPNext");
    ASSERT_TRUE(prev && next);
    const auto state = [&] {
      const auto& e = host->entries();
      states.push_back({s.PersonalNumber(), s.Editable(), list_stream->IsRecordLocked(1),
                        list_stream->IsRecordLocked(2),
                        std::count_if(e.begin(), e.end(), [&](const auto& x) { return x.message.text == busy; })});
    };
    state();
    for (QToolButton* b : {next, prev}) {
      QTest::mouseClick(b, Qt::LeftButton);
      state();
    }
  }, -1, &view);
  ASSERT_TRUE(opened) << Shown();
  EXPECT_EQ(states, (std::vector<State>{{11, true, true, false, 0}, {12, false, false, false, 1},
                                        {11, true, true, false, 1}}))
      << Shown();
  list_stream->UnlockAll();
  list_stream->SetReadThrough(false);
  EXPECT_TRUE(other_user.Release()) << "the other user held employee 12";
  pel::base::SetNetworkLockingOn(locking);
}

namespace {

// An employee without deviations yet: the screen offers a row to type the
// first one into, key by key, and the caption names him.
TEST_F(EmployeeDeviations, AnEmployeeWithoutDeviationsGetsARowToTypeInto) {
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana"}}, 101);
  fixture.WriteMonthlyItems(1, {});
  int rows = -1;
  std::string code, caption;
  bool editable = false;
  ASSERT_FALSE(Open({"11"}, [&](dv::TMespOdoklKmKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    caption = s.Form->windowTitle().toStdString();
    rows = g.RowCount() - 1;
    const int col = s.ColumnIndexByName("OdKod") + 1;
    editable = rows >= 1 && g.IsCellEditable(col, 1);
    QApplication::setActiveWindow(s.Form.get());
    g.setFocus();
    g.FocusCell(col, 1, true);
    QApplication::processEvents();
    for (const char k : std::string("2")) QTest::keyClick(QApplication::focusWidget(), k);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    code = rows >= 1 ? g.GetCells(col, 1) : std::string();
  }));
  ASSERT_TRUE(opened);
  EXPECT_GE(rows, 1);
  EXPECT_TRUE(editable);
  EXPECT_EQ(code, "2") << Shown();
  EXPECT_NE(caption.find("odchylky zaměstance : >>>"), std::string::npos) << caption;
}

}  // namespace
