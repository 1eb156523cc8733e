// The wage-item documents screen over a fixture period, offscreen: typed
// cells checked by the rules with the cell error flag, the grid refusing to
// save while a cell carries it, a row naming nobody refused at the save,
// and "save and pass" posting the documents into MZ_MESP.DTA.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"
#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "mainwindow/frames/FrameDolni.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::wageitems {
namespace {

struct WageDocs : screentest::GridScreenTest {
  WageDocs() {
    std::ofstream(fixture.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(payrolldata::kNazMzFileLength), '\0');
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"}});
    fixture.WriteMonthlyItems(2, {});
  }
  // Opens the screen, runs `during` inside its modal loop and leaves it.
  void Open(TWageScreen screen, const std::function<void(TMespMdoklKovraRoluj&)>& during) {
    (void)RunScreen(
        WageItemScreen,
        [&] { ShowWageItemTable(screen == TWageScreen::CashDesk ? "W70T" : "W10T", false, "", -18, nullptr, screen); },
        during);
    (void)CloseWageItemTable();
  }
  // (employee, code, amount) of each document in the file.
  std::vector<std::vector<int>> Documents(const std::string& file) {
    const auto bytes = fixture.ReadFile(file);
    std::vector<std::vector<int>> out;
    for (std::size_t at = 29; at + 29 <= bytes.size(); at += 29) {
      payrolldata::TVetaMesp v;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 29, v.Bytes().begin());
      out.push_back({v.i32(payrolldata::mesp::ID_ZAM), v.u16(payrolldata::mesp::KODMPOL) - 100, v.i32(payrolldata::mesp::KC)});
    }
    return out;
  }
};

TEST_F(WageDocs, ARuleRefusalFlagsTheCellAndTheGridWillNotSave) {
  bool saved = true;
  std::string message;
  std::uint8_t level = 0;
  Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
    ASSERT_TRUE(Type(s, 1, "Y1a", "101"));
    EXPECT_FALSE(Type(s, 1, "Kod", "70"));
    message = CellMessage(s, 1, "Kod");
    level = s.Form->Stringgrid->GetCellErrorLevel(s.ColumnIndexByName("Kod") + 1, 1);
    EXPECT_TRUE(Type(s, 1, "KcM", "500"));
    s.SetChangedFlag(true);
    saved = s.Form->Edit.SaveData();
  });
  EXPECT_EQ(message, "MP 70 nelze zadat..zrušena");
  EXPECT_NE(level, 0);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(Documents("MZ_MESPM.DTA").empty());
  const auto messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "MP 70 nelze zadat..zrušena") << "a typed refusal is shown at once";
}

TEST_F(WageDocs, SaveAndPassPostsTheDocumentsIntoTheMonthlyItems) {
  Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
    ASSERT_TRUE(Type(s, 1, "Y1a", "102"));
    ASSERT_TRUE(Type(s, 1, "Kod", "10"));
    ASSERT_TRUE(Type(s, 1, "KcM", "1500"));
    s.SetChangedFlag(true);
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSaveAndPass; };
    EXPECT_TRUE(s.Form->Edit.LeaveEditing(-1));
  });
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_TRUE(Documents("MZ_MESPM.DTA").empty()) << "the transfer empties the document file";
  // Block 2 (employee 12), wage-item slots 23 to 44.
  const auto mesp = fixture.ReadFile("MZ_MESP.DTA");
  payrolldata::TVetaMesp slot;
  std::copy_n(mesp.begin() + 29 + 1914 + 22 * 29, 29, slot.Bytes().begin());
  EXPECT_EQ(slot.i32(payrolldata::mesp::ID_ZAM), 12);
  EXPECT_EQ(slot.u16(payrolldata::mesp::KODMPOL), 110);
  EXPECT_EQ(slot.i32(payrolldata::mesp::KC), 1500);
}

// The 22 items an employee may have count what his monthly items already
// hold on file: a full list refuses his number, another employee's not.
TEST_F(WageDocs, AnEmployeeWhoseStoredWageItemsAreFullIsRefused) {
  std::vector<testsupport::MonthlyItemSpec> items;
  for (int slot = 23; slot <= 44; ++slot) items.push_back({.fpos = 1, .slot = slot, .id = 11, .code = 110, .kc = 100});
  fixture.WriteMonthlyItems(2, items);
  bool full_accepted = true, other_accepted = false;
  std::string message;
  Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
    full_accepted = Type(s, 1, "Y1a", "101");
    message = CellMessage(s, 1, "Y1a");
    other_accepted = Type(s, 2, "Y1a", "102");
  });
  EXPECT_FALSE(full_accepted);
  EXPECT_EQ(message, "U zaměstnance ( Osobní čís.:101 ) již zádán maximální počet položek( 22 )!!!");
  EXPECT_TRUE(other_accepted);
}

TEST_F(WageDocs, TheCostCentreCellOffersTheDepartmentsAndTheUnsetCentre) {
  // Without a department file only the unset centre is offered; with one,
  // its departments come first.
  struct Case {
    std::vector<std::pair<int, std::string>> departments;
    std::vector<std::string> offered;
  };
  const std::vector<Case> cases = {
      {{}, {"0 [Nezadáno]"}},
      {{{10, "Výroba"}, {20, "Sklad"}}, {"10 [Výroba]", "20 [Sklad]", "0 [Nezadáno]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered.size());
    if (!c.departments.empty()) {
      payrolldata::TExtObjectListNazUt list;
      ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      for (const auto& [number, name] : c.departments) {
        auto d = std::make_unique<payrolldata::Type_NazUt_obj>();
        d->SetNumber(number);
        d->SetName(name);
        list.Add(std::move(d));
      }
      ASSERT_TRUE(list.BeginEdit());
      ASSERT_TRUE(list.SaveAll());
      list.EndEdit();
    }
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P905", "1"));
    std::vector<std::string> offered{"(no list)"};
    Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
      const int col = s.ColumnIndexByName("NakSt");
      if (col >= 0 && s.Columns.Items(col)->ValueList) offered = *s.Columns.Items(col)->ValueList;
    });
    EXPECT_EQ(offered, c.offered);
  }
}

TEST_F(WageDocs, TheLowerFramesSwitchOffersEndedEmployeesToo) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .pracstav = 11}});
  mainwindow::RegisterLowerFrames();
  struct Unregister {
    ~Unregister() { mainwindow::UnregisterLowerFrames(); }
  } unregister;
  // The personal numbers offered: switch off, on, off again.
  std::vector<std::vector<std::string>> offered;
  bool has_switch = false;
  Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
    const auto numbers = [&] {
      std::vector<std::string> out;
      for (const std::string& l : *s.Columns.Items(s.ColumnIndexByName("Y1a"))->ValueList)
        out.push_back(l.substr(0, l.find(' ')));
      return out;
    };
    auto* box = s.Form->findChild<QCheckBox*>("ChbFiltrujZrusene");
    has_switch = box != nullptr;
    if (!has_switch) return;
    offered.push_back(numbers());
    box->click();
    offered.push_back(numbers());
    box->click();
    offered.push_back(numbers());
  });
  ASSERT_TRUE(has_switch);
  EXPECT_EQ(offered, (std::vector<std::vector<std::string>>{{"101"}, {"101", "102"}, {"101"}}));
}

TEST_F(WageDocs, ARowNamingNobodyIsRefusedAtTheSave) {
  bool saved = true;
  Open(TWageScreen::CashDesk, [&](TMespMdoklKovraRoluj& s) {
    ASSERT_TRUE(Type(s, 1, "Y1a", "101"));
    ASSERT_TRUE(Type(s, 1, "Kod", "10"));
    ASSERT_TRUE(Type(s, 1, "KcM", "100"));
    // A number typed past the pick list into the grid directly.
    s.Form->Stringgrid->SetRowCount(3);
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName("Y1a") + 1, 2, "777");
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName("Kod") + 1, 2, "10");
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName("KcM") + 1, 2, "100");
    s.SetChangedFlag(true);
    saved = s.Form->Edit.SaveData();
  });
  EXPECT_FALSE(saved);
  EXPECT_TRUE(Documents("MZ_MESPP.DTA").empty());
  const auto messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("Zaměstnanec ( Osobní čís.:777 ) nenalezen"), std::string::npos) << messages.back();
}

TEST_F(WageDocs, TheDispatcherOpensBothScreensWithTheRowLimit) {
  RegisterWageItemTableForms();
  for (const int form : {9, 69}) {
    const auto* opener = tableview::TableFormOpener(form);
    ASSERT_NE(opener, nullptr) << form;
    int limit = 0;
    QTimer::singleShot(0, [&] {
      auto* s = WageItemScreen();
      if (s == nullptr || !s->Form) return;
      limit = s->Form->FMaxRows;
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = form;
    call.table_code = form == 9 ? "W10T" : "W70T";
    call.mode = -18;
    (void)(*opener)(call);
    EXPECT_EQ(limit, 2000) << form;
  }
  tableview::ClearTableFormOpeners();
}

// The day-column screen shows only employee and code, and saves by
// position: each row keeps the amount, period and cost centre of its own
// document through reordering, deleting, inserting and a second save.
struct DayColumnDocs : WageDocs {
  DayColumnDocs() {
    std::vector<std::uint8_t> file(29, 0);
    file[7] = 'M';
    const struct {
      int id, code, kc, period, centre;
    } docs[] = {{11, 10, 100, 0, 5}, {12, 20, 200, 3, 6}, {11, 30, 300, 0, 7}};
    for (const auto& d : docs) {
      payrolldata::TVetaMesp v;
      v.set(payrolldata::mesp::ID_ZAM, d.id);
      v.set(payrolldata::mesp::KODMPOL, static_cast<std::uint16_t>(100 + d.code));
      v.set(payrolldata::mesp::KC, d.kc);
      v.set(payrolldata::mesp::OBDOBI, static_cast<std::uint16_t>(d.period));
      v.set(payrolldata::mesp::NAKLSTRED, d.centre);
      file.insert(file.end(), v.Bytes().begin(), v.Bytes().end());
    }
    std::ofstream(fixture.path("MZ_MESPM.DTA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  // (employee, code, amount, period, cost centre) of each document.
  std::vector<std::vector<int>> Stored() {
    const auto bytes = fixture.ReadFile("MZ_MESPM.DTA");
    std::vector<std::vector<int>> out;
    for (std::size_t at = 29; at + 29 <= bytes.size(); at += 29) {
      payrolldata::TVetaMesp v;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 29, v.Bytes().begin());
      out.push_back({v.i32(payrolldata::mesp::ID_ZAM), v.u16(payrolldata::mesp::KODMPOL) - 100, v.i32(payrolldata::mesp::KC), v.u16(payrolldata::mesp::OBDOBI), v.i32(payrolldata::mesp::NAKLSTRED)});
    }
    return out;
  }
};

TEST_F(DayColumnDocs, EachRowKeepsItsOwnAmountPeriodAndCostCentre) {
  std::vector<std::string> idents;
  bool first_saved = false, second_saved = false;
  (void)RunScreen<TMespMdoklKovraRoluj>(
      WageItemScreen, [&] { ShowWageItemTable("W201T", false, "", -18, nullptr, TWageScreen::DayColumns); },
      [&](TMespMdoklKovraRoluj& s) {
        for (int c = 1; c < s.Form->Stringgrid->ColCount(); ++c) idents.push_back(s.Form->Stringgrid->GetColumnName(c));
        auto& g = *s.Form->Stringgrid;
        ASSERT_TRUE(g.MoveRowUpDown(1, false));  // 102's row first
        g.DeleteRow(3);                          // the third document goes
        g.InsertRow(1);                          // a new row on top
        ASSERT_TRUE(Type(s, 1, "Y1a", "102"));
        ASSERT_TRUE(Type(s, 1, "Kod", "10"));
        s.SetChangedFlag(true);
        first_saved = s.Form->Edit.SaveData();
        ASSERT_TRUE(g.MoveRowUpDown(3, true));  // 101's row up once more
        s.SetChangedFlag(true);
        second_saved = s.Form->Edit.SaveData();
      });
  (void)CloseWageItemTable();
  // Employee, name, code, then one column per day of May.
  ASSERT_EQ(idents.size(), 3U + 31U);
  EXPECT_EQ(idents[2], "Kod");
  EXPECT_EQ(idents[3], "ZkrMP");
  EXPECT_TRUE(first_saved) << (Messages().empty() ? "" : Messages().back());
  EXPECT_TRUE(second_saved) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(Stored(), (std::vector<std::vector<int>>{{12, 10, 0, 0, 0}, {11, 10, 100, 0, 5}, {12, 20, 200, 3, 6}}));
}

TEST_F(DayColumnDocs, TheDispatcherOpensItAsTable201) {
  RegisterWageItemTableForms();
  const auto* opener = tableview::TableFormOpener(200);
  ASSERT_NE(opener, nullptr);
  int limit = 0, rows = 0;
  QTimer::singleShot(0, [&] {
    auto* s = WageItemScreen();
    if (s == nullptr || !s->Form) return;
    limit = s->Form->FMaxRows;
    rows = s->GetDataRowCount();
    s->Form->close();
  });
  tableview::TTableFormCall call;
  call.form = 200;
  call.table_code = "W201T";
  call.mode = -18;
  (void)(*opener)(call);
  EXPECT_EQ(limit, 2000);
  EXPECT_EQ(rows, 3);
  tableview::ClearTableFormOpeners();
}

// The import hook of the wage-item documents: the rows read are completed
// and put in the grid; an unknown employee's row is removed and told; a
// grid without the code column leaves the screen's rows as they were.
TEST_F(WageDocs, ImportedRowsAreCompletedAndPutInTheGrid) {
  bool imported = false, refused = true;
  std::string number, code, amount;
  int rows = -1, rows_after_refusal = -1;
  std::vector<std::string> protocol;
  Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
    std::vector<deviations::TImportLine> lines;
    imported = s.ImportFromGrid({{"Y1a", "Jmeno", "ZkrMP", "Kod", "KcM"},
                                 {"101", "", "", "10", "2500"},
                                 {"99", "", "", "10", "100"}},
                                lines);
    for (const auto& l : lines) protocol.push_back(l.text);
    const auto cell = [&](const char* id) { return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(id) + 1, 1); };
    number = cell("Y1a"), code = cell("Kod"), amount = cell("KcM");
    rows = s.GetDataRowCount();
    lines.clear();
    refused = s.ImportFromGrid({{"Y1a", "Jmeno", "ZkrMP"}, {"102", "", ""}}, lines);
    rows_after_refusal = s.GetDataRowCount();
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitDontSave; };
  });
  EXPECT_TRUE(imported);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(number, "101");
  EXPECT_EQ(code, "10");
  EXPECT_EQ(amount, "2500");
  EXPECT_EQ(protocol, (std::vector<std::string>{"Doplňují se navazující údaje",
                                                "Odstraněna data pro zaměstnance: 99- zaměstnanec ve mzdách nenalezen",
                                                "Načítají se data do tabulky formuláře", "Výmaz nadbytečných dat",
                                                "Import ukončen"}));
  EXPECT_FALSE(refused);
  EXPECT_EQ(rows_after_refusal, 1);
}

// The form's menu "Import mzdových položek" proposes the period's wage-item
// file, reads it and puts the completed rows in the grid; nothing is saved
// by the import itself: the clerk who closes the form answering not to
// save keeps the document file as it was, the one who answers save gets
// the rows.
TEST_F(WageDocs, AWageItemFileIsImportedThroughTheFormsMenuAndSavedOnlyWhenAsked) {
  RegisterWageItemTableForms();
  const std::string file = fixture.path("MZ052026.TXT");
  std::ofstream(file, std::ios::binary) << "000101 0010 0002500 0000\r\n"
                                           "000099 0010 0000100 0000\r\n";
  for (const int answer : {tableview::kExitDontSave, tableview::kExitSave}) {
    SCOPED_TRACE(answer);
    std::string proposed, number, code, amount;
    bool imported = false, closed = false;
    std::vector<std::string> protocol;
    Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
      auto* menu = s.Form->findChild<deviations::TImportFileMenu*>("TImporttMenu6");
      ASSERT_NE(menu, nullptr);
      menu->FChooseFile = [&](const std::string&, const std::string& p) {
        proposed = p;
        return file;
      };
      imported = menu->ImportFile();
      for (const auto& l : menu->Protocol) protocol.push_back(l.text);
      const auto cell = [&](const char* id) { return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(id) + 1, 1); };
      number = cell("Y1a"), code = cell("Kod"), amount = cell("KcM");
      EXPECT_EQ(s.GetDataRowCount(), 1);
      // The clerk closes the form and answers the exit question.
      s.Form->Edit.host.RunExitDialog = [answer](const tableview::TExitDialogRequest&) { return answer; };
      s.Form->close();
      closed = !s.Form->isVisible();
    });
    EXPECT_EQ(proposed, "MZ052026.TXT");
    EXPECT_TRUE(imported);
    EXPECT_TRUE(closed);
    EXPECT_EQ(number + "/" + code + "/" + amount, "101/10/2500");
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(protocol.front(), "Zahájeno načtítání mzdových položek");
    EXPECT_EQ(protocol.back(), "Import ukončen");
    EXPECT_NE(std::find(protocol.begin(), protocol.end(),
                        "Odstraněna data pro zaměstnance: 99- zaměstnanec ve mzdách nenalezen"),
              protocol.end());
    if (answer == tableview::kExitDontSave)
      EXPECT_TRUE(Documents("MZ_MESPM.DTA").empty());
    else
      EXPECT_EQ(Documents("MZ_MESPM.DTA"), (std::vector<std::vector<int>>{{11, 10, 2500}}));
  }
  // The cash-desk documents have no such menu.
  bool cash_menu = true;
  Open(TWageScreen::CashDesk, [&](TMespMdoklKovraRoluj& s) {
    cash_menu = s.Form->findChild<deviations::TImportFileMenu*>("TImporttMenu6") != nullptr;
  });
  EXPECT_FALSE(cash_menu);
}

// A choice in one column group fills only its own group: the employee
// chosen by his number sets no wage code, the code chosen keeps the
// employee; both picked as the clerk does it, by keys. The code list is
// wider than its narrow cell, so that its entries can be read.
TEST_F(WageDocs, AChoiceFillsOnlyItsOwnColumnGroup) {
  std::map<std::string, std::string> after_employee, after_code;
  int code_list_width = 0, code_cell_width = 0;
  Open(TWageScreen::Documents, [&](TMespMdoklKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    QApplication::setActiveWindow(s.Form.get());
    const auto pick = [&](const char* ident, const char* keys) {
      g.setFocus();
      g.FocusCell(s.ColumnIndexByName(ident) + 1, 1, true);
      QApplication::processEvents();
      for (const char* k = keys; *k != '\0'; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
      if (std::string(ident) == "Kod") {
        code_list_width = s.Form->Nabidka->width();
        code_cell_width = g.ColWidths(s.ColumnIndexByName("Kod") + 1);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
    };
    const auto cells = [&] {
      std::map<std::string, std::string> out;
      for (const char* ident : {"Y1a", "Kod", "ZkrMP"})
        out[ident] = core::TrimSpaces(g.GetCells(s.ColumnIndexByName(ident) + 1, 1));
      return out;
    };
    pick("Y1a", "102");
    after_employee = cells();
    pick("Kod", "10");
    after_code = cells();
  });
  EXPECT_EQ(after_employee["Y1a"], "102") << Messages().size();
  EXPECT_EQ(after_employee["Kod"], "") << "an employee chosen sets no wage code";
  EXPECT_EQ(after_employee["ZkrMP"], "");
  EXPECT_EQ(after_code["Kod"], "10");
  EXPECT_EQ(after_code["Y1a"], "102") << "a code chosen keeps the employee";
  EXPECT_GE(code_list_width, code_cell_width + 170);
}

// The all-employee document screens take up to 2,000 rows.
TEST_F(WageDocs, TheDocumentScreensTakeTwoThousandRows) {
  std::vector<std::string> limits;
  const auto measure = [&](tableview::TKovraRol& s) {
    limits.push_back(std::to_string(TakesAnotherRow(s, 1999)) + std::to_string(TakesAnotherRow(s, 2000)));
  };
  Open(TWageScreen::Documents, measure);
  Open(TWageScreen::CashDesk, measure);
  (void)RunScreen(MonthlyDeductionsScreen, [] { ShowMonthlyDeductions("W12T", false, "", -4, nullptr, false); },
                  std::function<void(TSrZMzKovraRoluj&)>(measure));
  (void)CloseMonthlyDeductions();
  EXPECT_EQ(limits, (std::vector<std::string>{"10", "10", "10"}));
}

}  // namespace
}  // namespace pel::editors::wageitems
