// The monthly deviations screen offscreen over a period's files, opened by
// its table form: a holiday and a sickness typed into the grid are saved in
// row order and posted into the monthly items by the transfer, which
// empties the document file; a cell flagged by the working month refuses
// the transfer; unknown employees and the 22 items of an employee.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/deviations/forms/tests/code_choice.h"
#include "editors/monthly/deviations/forms/tests/panel_frames.h"
#include "editors/monthly/deviations/forms/tests/row_limit.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace dv = pel::editors::deviations;
namespace tv = pel::tableview;

namespace {

using pel::editors::rowlimit::TakesAnotherRow;
namespace codechoice = pel::editors::codechoice;


struct MonthlyDeviations : ::testing::Test {
  MonthlyDeviations() : fixture({.month = 3, .state = 1}) {
    (void)qt_test_app();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana"}, {.id = 102, .oscis = 12, .name = "Dvořák Petr"}},
                        102);
    tv::ClearTableFormOpeners();
    dv::RegisterDeviationTableForms();
  }
  ~MonthlyDeviations() override {
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
    pel::records::FreeDfdFiles();
  }
  // Opens form 23 as the main window does and runs `during` on the screen.
  bool Open(const std::function<void(dv::TMespOdoklKovraRoluj&)>& during, int mode = -1) {
    QTimer::singleShot(0, [&] {
      auto* s = dv::MonthlyDeviationsScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // The clerk answers the closing question with "save".
      s->Form->Edit.host.RunExitDialog = [](const tv::TExitDialogRequest&) { return tv::kExitSave; };
      s->Form->close();
    });
    const tv::TTableFormOpener* opener = tv::TableFormOpener(dv::kMonthlyDeviationsForm);
    EXPECT_NE(opener, nullptr);
    tv::TTableFormCall call;
    call.form = dv::kMonthlyDeviationsForm;
    call.table_code = "W24T";
    call.mode = mode;
    return opener != nullptr && (*opener)(call);
  }
  // Y1a, OdKod, DZ, DK typed into the grid rows 1...
  static void Type(dv::TMespOdoklKovraRoluj& s, const std::vector<std::vector<std::string>>& rows) {
    auto& g = *s.Form->Stringgrid;
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 2);
    const char* ids[] = {"Y1a", "OdKod", "DenZa", "DenKo"};
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCells(s.ColumnIndexByName(ids[c]) + 1, static_cast<int>(r) + 1, rows[r][c]);
  }
  static std::string Check(dv::TMespOdoklKovraRoluj& s, const char* id, int row, const std::string& typed,
                           bool* accepted = nullptr, bool shown = false) {
    std::string text = typed, message;
    bool ok = false;
    s.CheckEditedCell(s.ColumnIndexByName(id) + 1, row, shown, message, ok, id, text, {}, {});
    if (accepted) *accepted = ok;
    return message;
  }
  pel::payrolldata::TVetaMesp Slot(int block, int slot) {
    const auto bytes = fixture.ReadFile("MZ_MESP.DTA");
    pel::payrolldata::TVetaMesp v;
    std::copy_n(bytes.begin() + 29 + (block - 1) * 1914 + (slot - 1) * 29, 29, v.Bytes().begin());
    return v;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  pel::testsupport::PeriodFilesFixture fixture;
};

TEST_F(MonthlyDeviations, AHolidayAndASicknessAreSavedInRowOrderAndPosted) {
  fixture.WriteMonthlyItems(2, {});
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    Type(s, {{"12", "2", "3", "7"}, {"11", "9", "10", "11"}});
    bool ok = false;
    EXPECT_EQ(Check(s, "Y1a", 1, "12", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Check(s, "DenKo", 2, "11", &ok), "");
    EXPECT_TRUE(ok);
    s.SetChangedFlag(true);
  });
  const auto docs = fixture.ReadFile("MZ_MESPO.DTA");
  std::string shown;
  for (const auto& e : host->entries()) shown += e.message.text + " | ";
  ASSERT_EQ(docs.size(), 29u * 3) << shown;
  pel::payrolldata::TVetaMesp first, second;
  std::copy_n(docs.begin() + 29, 29, first.Bytes().begin());
  std::copy_n(docs.begin() + 58, 29, second.Bytes().begin());
  EXPECT_EQ(first.i32(pel::payrolldata::mesp::ID_ZAM), 101);  // personal number 11 before 12
  EXPECT_EQ(first.u16(pel::payrolldata::mesp::KODODCH), 9);
  EXPECT_EQ(first.u8(pel::payrolldata::mesp::DENZAC), 10);
  EXPECT_EQ(second.i32(pel::payrolldata::mesp::ID_ZAM), 102);
  EXPECT_EQ(second.u16(pel::payrolldata::mesp::KODODCH), 2);

  bool transferred = false;
  int rows_shown = 0;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    rows_shown = s.GetDataRowCount();
    transferred = s.TransferData();
  });
  EXPECT_EQ(rows_shown, 2);
  EXPECT_TRUE(transferred);
  EXPECT_FALSE(std::filesystem::exists(fixture.path("MZ_MESPO.DTA")));
  EXPECT_EQ(Slot(1, 1).u16(pel::payrolldata::mesp::KODODCH), 9);
  EXPECT_EQ(Slot(1, 1).u8(pel::payrolldata::mesp::DENKON), 11);
  EXPECT_EQ(Slot(2, 1).u16(pel::payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(Slot(2, 1).u8(pel::payrolldata::mesp::DENZAC), 3);
}

// The employee's columns show the employee of the document, and the date
// column its last day; the other cells are the document's own items.
TEST_F(MonthlyDeviations, EachColumnShowsItsDocumentOrEmployeeValue) {
  fixture.WriteMaster({{.id = 101, .oscis = 11, .utvar = 7, .name = "Nováková Jana"}}, 101);
  fixture.WriteMonthlyItems(2, {});
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    Type(s, {{"11", "9", "10", "12"}});
    s.SetChangedFlag(true);
  });
  struct Case {
    const char* column;
    const char* shown;
  };
  const Case cases[] = {{"Y1a", "11"},   {"Y1b", "7"},     {"OdKod", "9"},      {"DenZa", "10"},
                        {"DenKo", "12"}, {"Hod", "0,00"},  {"MPrDatum", "12"}};
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.column);
      const int col = s.ColumnIndexByName(c.column);
      ASSERT_GE(col, 0);
      std::string text = "stale";
      s.GetCellText(0, col, text);
      EXPECT_EQ(text, c.shown);
    }
  });
}

TEST_F(MonthlyDeviations, AFlaggedCellRefusesTheTransfer) {
  fixture.WriteMonthlyItems(2, {});
  const auto blocks_before = fixture.ReadFile("MZ_MESP.DTA");
  bool transferred = true;
  std::string message;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    Type(s, {{"11", "2", "1", "10"}, {"11", "4", "11", "13"}});
    bool ok = true;
    message = Check(s, "DenZa", 2, "11", &ok);
    EXPECT_FALSE(ok);
    // The other cell of the pair carries the flag on the grid.
    EXPECT_EQ(s.Form->Stringgrid->GetCellErrorLevel(s.ColumnIndexByName("DenKo") + 1, 2), 1);
    s.Form->Stringgrid->SetCellError(s.ColumnIndexByName("DenZa") + 1, 2, true);
    s.Form->Stringgrid->SetCellMessage(s.ColumnIndexByName("DenZa") + 1, 2, message);
    transferred = s.TransferData();
  });
  EXPECT_EQ(message, "(E514)U navazujících odchylek (2,4,5,1002,1004,1005) musí být DZ = 33");
  EXPECT_FALSE(transferred);
  EXPECT_EQ(fixture.ReadFile("MZ_MESP.DTA"), blocks_before);
}

TEST_F(MonthlyDeviations, UnknownEmployeesAndTheTwentyTwoItemsOfAnEmployee) {
  std::vector<pel::testsupport::MonthlyItemSpec> stored;
  for (int slot = 1; slot <= 11; ++slot)
    stored.push_back({.fpos = 1, .slot = slot, .id = 101, .code = 35, .byte19 = 1, .byte20 = 1});
  fixture.WriteMonthlyItems(2, stored);
  std::vector<std::string> messages;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    std::vector<std::vector<std::string>> rows(11, {"11", "35", "2", "2"});
    rows.push_back({"", "", "", ""});
    Type(s, rows);
    messages.push_back(Check(s, "Y1a", 12, "99"));
    messages.push_back(Check(s, "OdKod", 12, "2"));
    messages.push_back(Check(s, "Y1a", 12, "11"));
    messages.push_back(Check(s, "Y1a", 12, "12"));
  });
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Zaměstnanec 99 ve mzdách nenalezen !!!",
                          "Zaměstnanec  ve mzdách nenalezen !!!",
                          "U zaměstnance ( Osobní čís.:11 ) již zádán maximální počet položek( 22 )!!!",
                          "",
                      }));
}

TEST_F(MonthlyDeviations, TypedHoursAndBenefitDaysAreChecked) {
  fixture.WriteMonthlyItems(2, {});
  std::vector<std::string> messages;
  std::vector<bool> accepted;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    Type(s, {{"11", "1027", "", ""}, {"11", "3", "1", "17"}});
    bool ok = true;
    messages.push_back(Check(s, "Hod", 1, "49", &ok)), accepted.push_back(ok);
    messages.push_back(Check(s, "ZvlDN", 2, "0", &ok)), accepted.push_back(ok);
  });
  EXPECT_EQ(messages, (std::vector<std::string>{"Počet hodin v odchylce 1027 nesmí být větší než 48",
                                                "Upozornění - přečerpané očr...nesmí trvat déle než 16 dnů."}));
  EXPECT_EQ(accepted, (std::vector<bool>{false, false}));
}

// The hours of a row against its day: above the day (or 24 premium hours
// on one day) a typed value is refused, a loaded one only carries the
// message. The fixture's employees have no schedule: no day has hours.
TEST_F(MonthlyDeviations, TypedHoursAreMeasuredAgainstTheirDay) {
  fixture.WriteMonthlyItems(2, {});
  struct Case {
    const char* code;
    const char* dz;
    const char* dk;
    const char* day;
    const char* hours;
    bool shown;
    bool ok;
    std::string message;
  } cases[] = {
      {"1024", "", "", "3", "24", true, true, ""},
      {"1024", "", "", "3", "25", true, false, "Počet hodiny přesáhl 24.\n\r(na: 3 je max: 24 hod)"},
      {"1024", "", "", "3", "25", false, true, ""},
      {"1002", "3", "3", "", "1", true, false,
       "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 3 je max: 0.00 hod)"},
      {"1002", "3", "", "", "1", true, true, ""},  // no DK yet: no day to measure
  };
  std::vector<std::string> messages;
  std::vector<bool> accepted;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (const Case& c : cases) {
      Type(s, {{"11", c.code, c.dz, c.dk}});
      g.SetCells(s.ColumnIndexByName("MPrDatum") + 1, 1, c.day);
      g.SetCells(s.ColumnIndexByName("Hod") + 1, 1, "");
      bool ok = false;
      messages.push_back(Check(s, "Hod", 1, c.hours, &ok, c.shown));
      accepted.push_back(ok);
    }
  });
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(messages[i], cases[i].message) << i;
    EXPECT_EQ(accepted[i], cases[i].ok) << i;
  }
}

// The day cells typed into the grid, each case on an employee whose dates
// trip one rule (exit, entry, working-time account, maternity) or, with
// the general schedule of 8 hours a working day, fill the row's hours.
TEST_F(MonthlyDeviations, TypedDaysAreCheckedAgainstTheEmployeesDatesAndSchedule) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Exit", .pracstav = 0, .kalendar = 1},
                       {.id = 102, .oscis = 12, .name = "Entry", .pracstav = 0, .kalendar = 1},
                       {.id = 103, .oscis = 13, .name = "Account", .pracstav = 0, .kalendar = 1},
                       {.id = 104, .oscis = 14, .name = "Maternity", .pracstav = 1, .kalendar = 1},
                       {.id = 105, .oscis = 15, .name = "Plain", .pracstav = 0, .kalendar = 1}},
                      105);
  fixture.WriteMonthlyItems(5, {});
  const std::vector<std::pair<int, std::vector<std::pair<const char*, const char*>>>> dates = {
      {11, {{"Y10abc", "20.03.2026"}}},
      {12, {{"Y3abc", "01.03.2026"}, {"Y8abc", "10.03.2026"}}},
      {13, {{"Y30a", "05.03.2026"}, {"Y30b", "20.03.2026"}}},
      {14, {{"Y53b", "10"}}},
  };
  struct Case {
    const char* pn;
    const char* code;
    const char* dz;
    const char* dk;
    const char* alias;  // the cell typed
    const char* typed;
    bool shown;
    std::string message;  // empty: accepted
    const char* hours;    // the row's hours afterwards
  } cases[] = {
      {"11", "2", "", "", "DenZa", "20", false, "Pracovní neschopnost po ukončení PP", ""},
      {"11", "2", "5", "", "DenKo", "20", false, "Odchylku nelze zadat - nemůže končit po ukončení prac.poměru", ""},
      {"11", "2", "5", "", "DenKo", "19", false, "", ""},
      {"11", "1010", "", "", "MPrDatum", "20", false, "Odchylku nelze zadat - nemůže končit po ukončení prac.poměru",
       ""},
      {"12", "7", "", "", "DenZa", "8", false, "Chybný kod časové odchylky před dnem vstupu", ""},
      {"12", "2", "8", "", "DenKo", "12", false, "Datum ukončení odchylky musí být menší než vstup do zaměstnání", ""},
      {"12", "1010", "", "", "MPrDatum", "5", false, "Hodinová odchylka před vznikem PP", ""},
      {"13", "2", "3", "", "DenKo", "10", false,
       "Chyba : odchylka začíná\u00A0před začátkem konta pracovní doby a končí v kontu pracovní doby.", ""},
      {"13", "2", "6", "", "DenKo", "19", false, "", ""},
      {"14", "2", "5", "", "DenKo", "12", false, "Odchylka před ukončením mateřské dovolené.", ""},
      {"14", "1010", "", "", "MPrDatum", "10", false, "Odchylka před ukončením mateřské dovolené", ""},
      {"14", "1010", "", "", "MPrDatum", "11", false, "", ""},
      {"15", "9", "2", "", "DenKo", "4", true, "", "24.00"},  // Monday to Wednesday
      {"15", "1009", "", "", "MPrDatum", "3", false, "", "4.00"},
      {"15", "1002", "3", "3", "Hod", "9", true,
       "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 3 je max: 8.00 hod)", ""},
  };
  std::vector<std::string> messages, hours;
  std::vector<bool> accepted;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    for (const auto& [pn, items] : dates)
      for (const auto& [key, value] : items)
        ASSERT_TRUE(s.GetDataFilter()->EOLKmen->FindByPersonalNumber(pn)->SetItemByKey(key, value)) << key;
    auto& g = *s.Form->Stringgrid;
    for (const Case& c : cases) {
      Type(s, {{c.pn, c.code, c.dz, c.dk}});
      g.SetCells(s.ColumnIndexByName("MPrDatum") + 1, 1, "");
      g.SetCells(s.ColumnIndexByName("Hod") + 1, 1, "");
      bool ok = false;
      messages.push_back(Check(s, c.alias, 1, c.typed, &ok, c.shown));
      accepted.push_back(ok);
      hours.push_back(g.GetCells(s.ColumnIndexByName("Hod") + 1, 1));
    }
  });
  ASSERT_EQ(messages.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(messages[i], cases[i].message) << i;
    EXPECT_EQ(accepted[i], cases[i].message.empty()) << i;
    EXPECT_EQ(hours[i], cases[i].hours) << i;
  }
}

// The days offered for a row's day cells come from the employee's month
// as the other rows leave it; a row without a code keeps the column's list.
TEST_F(MonthlyDeviations, DayCellsOfferTheDaysTheRowMayStillTake) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Plain", .pracstav = 0, .kalendar = 1},
                       {.id = 102, .oscis = 12, .name = "Exit", .pracstav = 0, .kalendar = 1}},
                      102);
  fixture.WriteMonthlyItems(2, {});
  std::vector<std::vector<std::string>> lists;
  std::vector<std::string> messages;
  const std::vector<std::string> column_list = {"1", "2"};
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    ASSERT_TRUE(s.GetDataFilter()->EOLKmen->FindByPersonalNumber(12)->SetItemByKey("Y10abc", "20.03.2026"));
    Type(s, {{"11", "9", "10", "11"}, {"11", "2", "5", ""}, {"11", "1024", "", ""}, {"12", "2", "17", ""},
             {"11", "", "", ""}});
    const auto offer = [&](int row, const char* alias) {
      std::string message;
      const auto* list = s.GetPickList(&column_list, {}, message, row, alias, {});
      lists.push_back(list ? *list : std::vector<std::string>{});
      messages.push_back(message);
    };
    offer(2, "DenKo");
    offer(3, "MPrDatum");
    offer(4, "DenKo");
    offer(5, "DenZa");
  });
  std::vector<std::string> to_9 = {"5", "6", "7", "8", "9"}, any_day = {"0"};
  for (int d = 1; d <= 31; ++d) any_day.push_back(std::to_string(d));
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{to_9, any_day, {"17", "18", "19"}, column_list}));
  EXPECT_NE(std::find_if(host->entries().begin(), host->entries().end(),
                         [](const auto& e) { return e.message.text == "Chyba nenaplněn kód odchylky."; }),
            host->entries().end());
}

// A typed code sets its row up: the other cells emptied, those the code
// needs opened with their values; a loaded code or ZVL the cell does not
// offer is refused; an ended employment takes no code.
TEST_F(MonthlyDeviations, ACodeSetsUpItsRowAndLoadedValuesMustBeOffered) {
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Plain", .pracstav = 0},
                       {.id = 102, .oscis = 12, .name = "Ended", .pracstav = 25}},
                      102);
  fixture.WriteMonthlyItems(2, {});
  std::string cells_after_2, cells_after_1009, ended, loaded_code, loaded_zvl;
  std::vector<std::string> start_list;
  bool loaded_ok = true, zvl_ok = true;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    const auto gc = [&](const char* id) { return s.ColumnIndexByName(id) + 1; };
    // Texts and open flags of DZ, DK, Den(Datum), Hod, ZVL of row 1.
    const auto cells = [&] {
      std::string out;
      for (const char* id : {"DenZa", "DenKo", "MPrDatum", "Hod", "ZvlDN"})
        out += g.GetCells(gc(id), 1) + (s.IsCellEditable(gc(id), 0) ? "+" : "-") + "|";
      return out;
    };
    Type(s, {{"11", "2", "5", "9"}, {"12", "", "", ""}});
    g.SetCells(gc("Hod"), 1, "8");
    (void)Check(s, "OdKod", 1, "2");
    cells_after_2 = cells();
    int width = 0;
    if (const auto* list = g.GetCellPickList(gc("DenZa"), 1, width)) start_list = *list;
    (void)Check(s, "OdKod", 1, "1009");
    cells_after_1009 = cells();
    ended = Check(s, "OdKod", 2, "2");
    // Loaded values outside the lists the cells offer.
    const std::vector<std::string> codes = {"9", "1009"};
    s.SetCellPickList(gc("OdKod"), 0, &codes);
    s.CheckLoadedCell(gc("OdKod"), 1, 0, loaded_code, loaded_ok, "OdKod", "2", {}, {});
    (void)Check(s, "OdKod", 1, "2");
    s.CheckLoadedCell(gc("ZvlDN"), 1, 0, loaded_zvl, zvl_ok, "ZvlDN", "996", {}, {});
  });
  EXPECT_EQ(cells_after_2, "+|-|-|-|0+|");
  std::vector<std::string> days_32_33;
  for (int d = 1; d <= 31; ++d) days_32_33.push_back(std::to_string(d));
  days_32_33.insert(days_32_33.end(), {"32", "33"});
  EXPECT_EQ(start_list, days_32_33);
  EXPECT_EQ(cells_after_1009, "-|-|+|+|-|");
  EXPECT_EQ(ended, "Ukončený pracovní poměr - nelze zadat odchylky");
  EXPECT_FALSE(loaded_ok);
  EXPECT_EQ(loaded_code, "Hodnota kódu odch. není povolena.");
  EXPECT_FALSE(zvl_ok);
  EXPECT_EQ(loaded_zvl, "Hodnota není povolena.");
}

TEST_F(MonthlyDeviations, LoadedDayAndHoursCellsAreCheckedWhenTheirRowOpensThem) {
  fixture.WriteMonthlyItems(2, {});
  struct Case {
    const char* what;
    std::vector<std::string> row;  // Y1a, OdKod, DZ, DK
    const char* column;
    const char* loaded;
    bool accepted;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a start the cell offers", {"11", "2", "5", "9"}, "DenZa", "5", true, ""},
      {"a start outside the month", {"11", "2", "5", "9"}, "DenZa", "40", false, "Hodnota dne odch. není povolena."},
      {"an end outside the month", {"11", "2", "5", "9"}, "DenKo", "45", false, "Hodnota dne odch. není povolena."},
      {"an end before its start", {"11", "2", "5", "9"}, "DenKo", "3", false,
       "Datum začátku odchylky nesmí být vetší než datum ukončení !!!"},
      {"hours of an hour code", {"11", "1009", "", "4"}, "Hod", "1000", false,
       "Počet hodin v hodinové odchylce musí být menší než 999,99"},
      // A day deviation opens no hours: its loaded hours are not judged.
      {"hours of a day deviation", {"11", "2", "5", "9"}, "Hod", "1000", true, ""},
  };
  std::vector<std::string> results;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    for (const Case& c : cases) {
      Type(s, {c.row});
      (void)Check(s, "OdKod", 1, c.row[1]);
      Type(s, {c.row});  // the code's set-up emptied the days: loaded again
      std::string message;
      bool accepted = !c.accepted;
      // The end cell opens when the loaded start passes.
      if (std::string(c.column) == "DenKo")
        s.CheckLoadedCell(s.ColumnIndexByName("DenZa") + 1, 1, 0, message, accepted, "DenZa", c.row[2], {}, {});
      s.CheckLoadedCell(s.ColumnIndexByName(c.column) + 1, 1, 0, message, accepted, c.column, c.loaded, {}, {});
      results.push_back(std::string(c.what) + ": " + (accepted ? "accepted" : "refused") + " " + message);
    }
  });
  ASSERT_EQ(results.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(results[i], std::string(cases[i].what) + ": " + (cases[i].accepted ? "accepted" : "refused") + " " +
                              cases[i].message);
}

TEST_F(MonthlyDeviations, AnAttendanceFileReplacesTheRowsWithoutItsUnknownEmployees) {
  fixture.WriteMonthlyItems(2, {});
  const auto blocks_before = fixture.ReadFile("MZ_MESP.DTA");
  const std::string file = fixture.path("180326.TXT");
  // Employee 11's holiday, two rows of an unknown 99, employee 12 without a code.
  std::ofstream(file, std::ios::binary) << "000011 0009 04 05 00000 000\r\n"
                                           "000099 0002 01 02 00000 000\r\n"
                                           "000099 0002 03 04 00000 000\r\n"
                                           "000012 1024 00 06 00230 000\r\n";
  std::vector<std::string> refused_rows, imported_rows, protocol;
  std::string proposed;
  bool refused = true, imported = false;
  Open(
      [&](dv::TMespOdoklKovraRoluj& s) {
        auto* menu = s.Form->findChild<dv::TAttendanceImportMenu*>("TImporttMenu");
        ASSERT_NE(menu, nullptr);
        menu->FChooseFile = [&](const std::string&, const std::string& p) {
          proposed = p;
          return file;
        };
        Type(s, {{"12", "2", "3", "7"}});
        const auto rows = [&] {
          std::vector<std::string> out;
          for (int r = 1; r <= s.GetDataRowCount(); ++r)
            out.push_back(s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Y1a") + 1, r) + "/" +
                          s.Form->Stringgrid->GetCells(s.ColumnIndexByName("OdKod") + 1, r));
          return out;
        };
        // The clerk declines the question: the typed row stays.
        host->queue_answer(platform::Answer::No);
        refused = menu->ImportAttendanceFile();
        refused_rows = rows();
        host->queue_answer(platform::Answer::Yes);
        imported = menu->ImportAttendanceFile();
        imported_rows = rows();
        for (const auto& l : menu->Protocol) protocol.push_back(l.text);
      },
      -3);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused_rows, (std::vector<std::string>{"12/2"}));
  EXPECT_TRUE(imported);
  EXPECT_EQ(imported_rows, (std::vector<std::string>{"11/9", "12/1024"}));
  EXPECT_EQ(proposed.size(), 10u);
  EXPECT_EQ(proposed.substr(6), ".TXT");
  EXPECT_EQ(std::count(protocol.begin(), protocol.end(),
                       "Odstraněna data pro zaměstnance: 99- zaměstnanec ve mzdách nenalezen"),
            2);
  EXPECT_EQ(protocol.back(), "Import ukončen");
  // Nothing reaches the monthly items before the transfer.
  EXPECT_EQ(fixture.ReadFile("MZ_MESP.DTA"), blocks_before);
}

// A delimited file's hours carry their minutes; after the computation the
// import is refused before any question or dialog; a remembered folder
// that is gone makes the dialog start in the program's folder.
TEST_F(MonthlyDeviations, AnAttendanceImportTakesCsvMinutesAndIsRefusedAfterTheComputation) {
  fixture.WriteMonthlyItems(2, {});
  const std::string file = fixture.path("dochazka.csv");
  std::ofstream(file, std::ios::binary) << "11;1024;0;6;7.30;0\r\n";
  std::string hours, start_folder;
  bool refused = true, asked_out = false, imported = false;
  Open(
      [&](dv::TMespOdoklKovraRoluj& s) {
        auto* menu = s.Form->findChild<dv::TAttendanceImportMenu*>("TImporttMenu");
        ASSERT_NE(menu, nullptr);
        menu->FStateOut = [] { return true; };
        menu->FChooseFile = [&](const std::string&, const std::string&) {
          asked_out = true;
          return file;
        };
        refused = menu->ImportAttendanceFile();
        menu->FStateOut = [] { return false; };
        menu->Folder = fixture.path("gone");
        menu->FChooseFile = [&](const std::string& folder, const std::string&) {
          start_folder = folder;
          return file;
        };
        imported = menu->ImportAttendanceFile();
        hours = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Hod") + 1, 1);
      },
      -3);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(asked_out);
  EXPECT_TRUE(host->saw("Importovat lze len před výpočtem."));
  EXPECT_TRUE(imported);
  EXPECT_EQ(start_folder, QCoreApplication::applicationDirPath().toStdString());
  EXPECT_EQ(hours.substr(0, 1) + hours.substr(2), "750");  // 7 hours 30 minutes, whatever the decimal mark
}

TEST_F(MonthlyDeviations, TheSwitchOffersEndedEmployeesInTheEmployeePickLists) {
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana"},
                       {.id = 102, .oscis = 12, .name = "Dvořák Petr"},
                       {.id = 103, .oscis = 13, .name = "Svoboda Karel", .pracstav = 11}},
                      103);
  fixture.WriteMonthlyItems(3, {});
  pel::mainwindow::RegisterCalendarFrame();
  struct Unregister {
    ~Unregister() { pel::mainwindow::UnregisterCalendarFrame(); }
  } unregister;
  using Lines = std::vector<std::string>;
  Lines off, on, off_again, names_on;
  std::string picked_number;
  Open(
      [&](dv::TMespOdoklKovraRoluj& s) {
        // Each line cut to its personal number and work status (the fixture's
        // master records carry no printed names).
        const auto list = [&](const char* id) {
          const auto* values = s.Columns.Items(s.ColumnIndexByName(id))->ValueList;
          Lines out;
          for (const std::string& l : values ? *values : Lines{})
            out.push_back(l.substr(0, l.find(' ')) + l.substr(l.rfind(" St.(")));
          return out;
        };
        auto* box = s.Form->findChild<QCheckBox*>("ChbFiltrujZrusene");
        ASSERT_NE(box, nullptr);
        off = list("Y1a");
        box->click();
        on = list("Y1a");
        const auto* names = s.Columns.Items(s.ColumnIndexByName("Jmeno"))->ValueList;
        if (names) names_on = *names;
        // The ended employee chosen from the list fills the row's number.
        s.PickObjectToCellText(s.GetPickListObject(s.ColumnIndexByName("Y1a") + 1, 2, {}), "Y1a", picked_number);
        box->click();
        off_again = list("Y1a");
      },
      -3);
  EXPECT_EQ(off, (Lines{"11 St.(1)]", "12 St.(1)]"}));
  EXPECT_EQ(on, (Lines{"11 St.(1)]", "12 St.(1)]", "13 St.(11)]"}));
  ASSERT_EQ(names_on.size(), 3u);
  EXPECT_TRUE(names_on.back().ends_with("[St.(11) Oč.13]")) << names_on.back();
  EXPECT_EQ(picked_number, "13");
  EXPECT_EQ(off_again, off);

  // Opened with a position of 0 or more the columns offer no employees.
  Lines without_lists;
  Open([&](dv::TMespOdoklKovraRoluj& s) { without_lists = {s.Columns.Items(0)->ValueList ? "list" : "none"}; }, 0);
  EXPECT_EQ(without_lists, Lines{"none"});
}

// The month panel below the grid follows the row under the cursor: the
// employee's typed holiday fills its day, the figures are his, an ended
// employment raises the banner above the grid, and a row without an
// employee hides the month part and the banner.
TEST_F(MonthlyDeviations, TheMonthPanelFollowsTheEmployeeOfTheSelectedRow) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Plain", .pracstav = 0, .kalendar = 1},
                       {.id = 102, .oscis = 12, .name = "Ended", .pracstav = 25, .kalendar = 1}},
                      102);
  fixture.WriteMonthlyItems(2, {});
  const TPanelFrames frames;
  struct Shown {
    bool month_part, banner;
    std::string status, stored, monday_hint, tuesday_hint, vouchers;
    bool monday_bar;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    // A holiday on Monday the 2nd for the first, a sickness for the second.
    Type(s, {{"11", "9", "2", "2"}, {"12", "2", "3", "4"}});
    auto* panel = qobject_cast<pel::mainwindow::TFrameDolni3S*>(s.Form->FBottomFrame);
    ASSERT_NE(panel, nullptr);
    auto* banner = s.Form->findChild<QLabel*>("LbBannerText");
    ASSERT_NE(banner, nullptr);
    const auto text = [&](const char* name) {
      auto* w = panel->findChild<QWidget*>(name);
      if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
      return w != nullptr ? w->toolTip().toStdString() : std::string("?");
    };
    // The cursor starts on the first row: it goes down and back up.
    for (int row : {2, 1, 3}) {
      s.Form->Stringgrid->FocusCell(s.ColumnIndexByName("OdKod") + 1, row, true);
      shown.push_back({!panel->findChild<QWidget*>("PMes")->isHidden(), !banner->isHidden(), text("LPracSt"),
                       text("LOdchCount"), text("ShDen2"), text("ShDen3"), text("LBStravenky"),
                       !panel->findChild<QWidget*>("ShHod2")->isHidden()});
    }
  });
  ASSERT_EQ(shown.size(), 3u);
  const std::string taken = "Zadáno :8.00(8h0min)\n\rVolné :0.00", free = "Zadáno :0.00\n\rVolné :8.00(8h0min)";
  // The sickness from the 3rd takes Tuesday; the ended employment shows
  // its banner.
  EXPECT_EQ(shown[0].status, "25");
  EXPECT_TRUE(shown[0].banner);
  EXPECT_EQ(shown[0].monday_hint, free);
  EXPECT_EQ(shown[0].tuesday_hint, taken);
  EXPECT_EQ(shown[1], (Shown{true, false, "0", "0", taken, free, "21", true}));
  // The empty third row shows no month.
  EXPECT_FALSE(shown[2].month_part);
  EXPECT_FALSE(shown[2].banner);
}

// The panel shows the employee of the row whose hours are about to be
// edited, and the hours typed once they pass their check (the grid takes
// the typed text only after the check).
TEST_F(MonthlyDeviations, TheMonthPanelShowsTheRowAboutToBeEditedAndItsTypedHours) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Hours", .pracstav = 0, .kalendar = 1},
                       {.id = 102, .oscis = 12, .name = "Sick", .pracstav = 0, .kalendar = 1}},
                      102);
  fixture.WriteMonthlyItems(2, {});
  const TPanelFrames frames;
  std::vector<std::string> tuesday, day10;
  bool accepted = false;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    auto* panel = qobject_cast<pel::mainwindow::TFrameDolni3S*>(s.Form->FBottomFrame);
    ASSERT_NE(panel, nullptr);
    const auto hint = [&](const char* name) { return panel->findChild<QWidget*>(name)->toolTip().toStdString(); };
    const auto look = [&] {
      tuesday.push_back(hint("ShDen3"));
      day10.push_back(hint("ShDen10"));
    };
    // An hour absence on the 10th for the first, a sickness from the 3rd
    // for the second.
    Type(s, {{"11", "1002", "10", "10"}, {"12", "2", "3", "4"}});
    (void)Check(s, "OdKod", 1, "1002");
    Type(s, {{"11", "1002", "10", "10"}, {"12", "2", "3", "4"}});
    s.Form->Stringgrid->FocusCell(s.ColumnIndexByName("OdKod") + 1, 2, true);
    look();
    (void)s.PrepareCellEdit({}, {}, 1, "Hod");
    look();
    EXPECT_EQ(Check(s, "Hod", 1, "5", &accepted), "");
    look();
    // The day list of the second's row brings his month back.
    std::string message;
    (void)s.GetPickList(nullptr, {}, message, 2, "DenKo", {});
    look();
  });
  const std::string sick = "Zadáno :8.00(8h0min)\n\rVolné :0.00", free = "Zadáno :0.00\n\rVolné :8.00(8h0min)";
  EXPECT_TRUE(accepted);
  EXPECT_EQ(tuesday, (std::vector<std::string>{sick, free, free, sick}));
  EXPECT_EQ(day10, (std::vector<std::string>{free, free, "Zadáno :5.00(5h0min)\n\rVolné :3.00(3h0min)", free}));
}

// Opened from the menu the code columns offer every deviation code as
// "code [abbreviation]" and the abbreviations; a code chosen from the list
// brings its abbreviation into the row and the employee cells stay.
TEST_F(MonthlyDeviations, TheCodeColumnsOfferTheCodesAndAChoiceFillsBoth) {
  fixture.WriteMonthlyItems(2, {});
  codechoice::THolidayCodeChoice choice;
  std::string number_after, without_lists = "?";
  Open(
      [&](dv::TMespOdoklKovraRoluj& s) {
        Type(s, {{"11", "", "", ""}});
        choice = codechoice::ChooseHolidayCode(s, 1);
        number_after = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("Y1a") + 1, 1);
      },
      -3);
  codechoice::ExpectHolidayCodeChosen(choice);
  EXPECT_EQ(number_after, "11");
  // Opened with a position of 0 or more the code columns offer nothing.
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    without_lists = s.Columns.Items(s.ColumnIndexByName("OdKod"))->ValueList ? "list" : "none";
  }, 0);
  EXPECT_EQ(without_lists, "none");
}

// The all-employee screen takes up to 2,000 rows.
TEST_F(MonthlyDeviations, TheScreenTakesTwoThousandRows) {
  std::string limit;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    limit = std::to_string(TakesAnotherRow(s, 1999)) + std::to_string(TakesAnotherRow(s, 2000));
  });
  EXPECT_EQ(limit, "10");
}

}  // namespace

namespace {

// What the clerk types reaches the cell whole and in order, the first key
// of a cell included ("12" stays "12", not "2" or "21"): the pick-list
// cells, the day cells and the hours, typed key by key into the grid.
TEST_F(MonthlyDeviations, KeysTypedIntoTheGridReachTheCellWholeAndInOrder) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana", .kalendar = 1}}, 101);
  fixture.WriteMonthlyItems(1, {});
  struct Typed {
    int row;
    const char* column;
    const char* keys;
    std::string cell;
  };
  const std::vector<Typed> typed = {
      {1, "Y1a", "11", "11"},      {1, "OdKod", "9", "9"},        {1, "DenZa", "12", "12"},
      {1, "DenKo", "16", "16"},    {2, "Y1a", "11", "11"},        {2, "OdKod", "1024", "1024"},
      {2, "MPrDatum", "3", "3"},   {2, "Hod", "10,5", "10.50"},    {3, "Y1a", "11", "11"},
      {3, "OdKod", "1024", "1024"}, {3, "MPrDatum", "4", "4"},     {3, "Hod", "10", "10"},
  };
  std::vector<std::string> cells;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    QApplication::setActiveWindow(s.Form.get());
    for (const Typed& t : typed) {
      const int col = s.ColumnIndexByName(t.column) + 1;
      g.setFocus();
      g.FocusCell(col, t.row, true);
      QApplication::processEvents();
      for (const char* k = t.keys; *k != '\0'; ++k) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &g, *k);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
      cells.push_back(pel::core::TrimSpaces(g.GetCells(col, t.row)));
    }
  });
  ASSERT_EQ(cells.size(), typed.size());
  for (std::size_t i = 0; i < typed.size(); ++i)
    EXPECT_EQ(cells[i], typed[i].cell) << typed[i].column << " of row " << typed[i].row;
}

}  // namespace

namespace {

// A code typed into the code cell must be one of the deviation code list:
// overtime is 1024, and a bare "24" would pass the grid only to stop the
// computation's checks ("Chybný kód časové odchylky").
TEST_F(MonthlyDeviations, ATypedCodeOutsideTheCodeListIsRefusedAtOnce) {
  fixture.WriteCalendar();
  fixture.WriteSchedules({1}, 800);
  fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana", .kalendar = 1}}, 101);
  fixture.WriteMonthlyItems(1, {});
  struct Case {
    const char* code;
    bool accepted;
  } cases[] = {{"24", false}, {"1024", true}, {"9", true}, {"77", false}};
  std::vector<std::string> refusals;
  Open([&](dv::TMespOdoklKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    if (g.RowCount() < 2) g.SetRowObjectCount(2);
    g.SetCells(s.ColumnIndexByName("Y1a") + 1, 1, "11");
    for (const Case& c : cases) {
      host->clear();
      std::string message, text = c.code;
      bool accepted = false;
      s.CheckEditedCell(s.ColumnIndexByName("OdKod") + 1, 1, true, message, accepted, "OdKod", text, {}, {});
      EXPECT_EQ(accepted, c.accepted) << c.code << ": " << message;
      if (!accepted) refusals.push_back(host->texts());
    }
  });
  EXPECT_EQ(refusals.size(), 2u);
  for (const std::string& shown : refusals) EXPECT_NE(shown.find("Hodnota kódu odch. není povolena."), std::string::npos) << shown;
}

}  // namespace

namespace {

// Every employee's schedule is bound when the screen opens. An employee
// whose schedule cannot be bound (none in the file, no hours in the month)
// is named and his input refused, the others' goes on.
TEST_F(MonthlyDeviations, AnEmployeeWhoseScheduleCannotBeBoundIsRefusedAloneAndNamed) {
  struct Case {
    const char* what;
    std::int16_t hours;
    std::uint8_t second_schedule;
    std::string named;  // the employees the opening names, empty: none
    bool first_refused, second_refused;
  };
  const std::vector<Case> cases = {
      {"both schedules exist", 800, 1, "", false, false},
      {"the second employee's schedule 7 is not in the file", 800, 7, "12 Dvořák Petr", false, true},
      {"the schedule has no hours in the month", 0, 1, "11 Nováková Jana, 12 Dvořák Petr", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->clear();
    fixture.WriteCalendar();
    fixture.WriteSchedules({1}, c.hours);
    fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana", .kalendar = 1},
                         {.id = 102, .oscis = 12, .name = "Dvořák Petr", .kalendar = c.second_schedule}},
                        102);
    fixture.WriteMonthlyItems(2, {});
    std::string typed = "?";
    std::vector<std::string> refusals(2);
    Open([&](dv::TMespOdoklKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      typed.clear();
      if (g.RowCount() < 2) return;
      for (int i = 0; i < 2; ++i) {
        bool accepted = false;
        const std::string message = Check(s, "Y1a", 1, i == 0 ? "11" : "12", &accepted);
        if (!accepted) refusals[static_cast<std::size_t>(i)] = message;
      }
      QApplication::setActiveWindow(s.Form.get());
      const int col = s.ColumnIndexByName("Y1a") + 1;
      g.setFocus();
      g.FocusCell(col, 1, true);
      QApplication::processEvents();
      for (const char k : std::string("11")) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &g, k);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
      typed = pel::core::TrimSpaces(g.GetCells(col, 1));
    });
    // The screen is not locked for the others: a new row takes the number
    // typed into it unless that employee is refused.
    EXPECT_FALSE(host->saw("Chyba v rozvrzích u zaměstnanců...editace nebude povolena")) << host->texts();
    EXPECT_EQ(typed, c.first_refused ? "" : "11");
    if (!c.named.empty())
      EXPECT_TRUE(host->saw("Chyba v rozvrzích u zaměstnanců " + c.named + "...editace jejich odchylek nebude povolena"))
          << host->texts();
    else
      EXPECT_EQ(host->texts().find("editace jejich odchylek"), std::string::npos) << host->texts();
    const std::string refused = "...editace jeho odchylek nebude povolena";
    EXPECT_EQ(refusals[0], c.first_refused ? "Chyba v rozvrhu zaměstnance 11 Nováková Jana" + refused : "");
    EXPECT_EQ(refusals[1], c.second_refused ? "Chyba v rozvrhu zaměstnance 12 Dvořák Petr" + refused : "");
  }
}

}  // namespace

namespace {

// A refused employee's rows are kept from removal as from editing: "Odstranit
// Řádek" on his row and "Odstranit všechny řádky" both give the message his
// edit gives, and his saved deviations stay in the documents; the others'
// rows still go.
TEST_F(MonthlyDeviations, ARefusedEmployeesRowsAreNotRemoved) {
  struct Case {
    const char* action;
    std::vector<std::int32_t> kept;  // the documents' employees after the close
  };
  const Case cases[] = {{"VymRadek", {101, 102}}, {"ADellAllRows", {102}}};
  const std::string refusal = "Chyba v rozvrhu zaměstnance 12 Dvořák Petr...editace jeho odchylek nebude povolena";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    fixture.WriteCalendar();
    fixture.WriteSchedules({1}, 800);
    fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana", .kalendar = 1},
                         {.id = 102, .oscis = 12, .name = "Dvořák Petr", .kalendar = 1}},
                        102);
    fixture.WriteMonthlyItems(2, {});
    std::filesystem::remove(fixture.path("MZ_MESPO.DTA"));
    Open([&](dv::TMespOdoklKovraRoluj& s) {
      Type(s, {{"11", "2", "3", "7"}, {"12", "9", "10", "11"}});
      s.SetChangedFlag(true);
    });
    // His schedule is gone by the next opening: his rows only show.
    fixture.WriteMaster({{.id = 101, .oscis = 11, .name = "Nováková Jana", .kalendar = 1},
                         {.id = 102, .oscis = 12, .name = "Dvořák Petr", .kalendar = 7}},
                        102);
    host->clear();
    int rows_before = 0, rows_after = 0;
    Open([&](dv::TMespOdoklKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      const int col = s.ColumnIndexByName("Y1a") + 1;
      int his = 0;
      for (int r = 1; r < g.RowCount(); ++r)
        if (pel::core::TrimSpaces(g.GetCells(col, r)) == "12") his = r;
      ASSERT_GT(his, 0);
      rows_before = s.Form->DataRows();
      QApplication::setActiveWindow(s.Form.get());
      if (!s.Form->Edit.EditMode()) s.Form->Editace->trigger();
      g.setFocus();
      g.FocusCell(col, his, true);
      QApplication::processEvents();
      host->clear();
      s.Form->findChild<QAction*>(c.action)->trigger();
      QApplication::processEvents();
      rows_after = s.Form->DataRows();
    });
    EXPECT_TRUE(host->saw(refusal)) << host->texts();
    EXPECT_EQ(rows_after, rows_before - (2 - static_cast<int>(c.kept.size())));
    const auto docs = fixture.ReadFile("MZ_MESPO.DTA");
    std::vector<std::int32_t> kept;
    for (std::size_t at = 29; at + 29 <= docs.size(); at += 29) {
      pel::payrolldata::TVetaMesp v;
      std::copy_n(docs.begin() + static_cast<std::ptrdiff_t>(at), 29, v.Bytes().begin());
      kept.push_back(v.i32(pel::payrolldata::mesp::ID_ZAM));
    }
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
