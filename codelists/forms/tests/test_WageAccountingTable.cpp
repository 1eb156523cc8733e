// The wage types to accounting groups over fixture lists: only rows of wage
// type 98 take an insurer, the check before a save refuses repeated wage
// types and insurers and a wage type 98 on a single insurer (always with a
// warning, also when the company has only two recipients), and a save
// writes the table's records as the file layer lays them out.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/WageAccountingTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "mainwindow/frames/FrameDolni.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/layouts/mzzuctfile.h"
#include "samples/stored_records.h"
#include "tableview/engine/U_WTIF.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;

namespace {

// One stored record: the wage type, the groups of the first six
// categories and the insurer.
std::string WageAccountingTableRecord(const char* wage_type, std::vector<std::uint8_t> groups, std::uint16_t insurer) {
  // The record is zero-filled to its full length and then patched: a length byte at 0, the wage
  // type from 1, the groups from 48 and the insurer at 54 and 55. Six groups fill bytes 48 to 53
  // exactly; a seventh would be overwritten by the insurer.
  std::string r(static_cast<std::size_t>(pd::kMzZuctFileRecordLength), '\0');
  r[0] = static_cast<char>(std::string(wage_type).size());
  // As many bytes are replaced as are put in, so the record keeps its length and the later offsets
  // stay right.
  r.replace(1, r[0], wage_type);
  for (std::size_t i = 0; i < groups.size(); ++i) r[48 + i] = static_cast<char>(groups[i]);
  // Low byte first: 111 is stored as 0x6F 0x00.
  r[54] = static_cast<char>(insurer & 0xFF);
  r[55] = static_cast<char>(insurer >> 8);
  return r;
}

struct WageAccountingTable : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  WageAccountingTable() {
    path = fixture.company().params().GetAccountingTable1Path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The order of these records is the order of the grid rows the tests address: row 1 is wage
    // type 10, rows 2 and 3 are the two 98s and row 4 is 12. Row 4 alternates groups 3 and 5, so
    // neighbouring category columns can be told apart.
    std::ofstream(path, std::ios::binary) << WageAccountingTableRecord("10", {3, 3, 3, 3, 3, 3}, 0) << WageAccountingTableRecord("98", {5, 5, 5, 5, 5, 5}, 111)
                                          << WageAccountingTableRecord("98", {5, 5, 5, 5, 5, 5}, 99) << WageAccountingTableRecord("12", {3, 5, 3, 5, 3, 5}, 0);
    auto& v = view;
    // The lists are built in order of dependence: a list whose raw pointer is passed to another
    // has to exist first, or get() would hand over null. The view owns them all.
    v.EOLNazUt = std::make_unique<pd::TExtObjectListNazUt>();
    v.EOLZuctSk = std::make_unique<pd::TExtObjectListZuctSk>(v.EOLNazUt.get(), 0);
    for (const int n : {3, 5}) {
      // The debit account carries the group number, 521003 for group 3 and 521005 for group 5, so
      // the lower panel's text shows which group was looked up.
      auto g = std::make_unique<pd::Type_ZuctSk_obj>(v.EOLNazUt.get(), 0);
      (void)g->SetItemByKey("ZuctS", std::to_string(n));
      (void)g->SetItemByKey("Nazev", "Skupina " + std::to_string(n));
      (void)g->SetItemByKey("UceMD", std::to_string(521000 + n));
      (void)g->SetItemByKey("UcetD", "331000");
      v.EOLZuctSk->Add(std::move(g));
    }
    v.EOLNazMPol2 = std::make_unique<pd::TExtObjectListNazMPol>();
    // Wage type 13 is listed here but used by no record, so a test can turn a row into it without
    // creating a repeated wage type.
    for (const int n : {10, 12, 13, 98}) {
      auto i = std::make_unique<pd::Type_NazMPol_obj>();
      i->SetNumber(static_cast<std::int16_t>(n));
      v.EOLNazMPol2->Add(std::move(i));
    }
    v.EOLBankyC = std::make_unique<pd::TExtObjectListBankyC>();
    v.EOLBankPrik = std::make_unique<pd::TExtObjectListBankPrik>();
    v.EOLBankPrij = std::make_unique<pd::TExtObjectListBankPrij>(v.EOLBankPrik.get(), false);
    v.EOLPojistovna = std::make_unique<pd::TExtObjectListPojistovna>();
    v.EOLPojistovna->Add(std::make_unique<pd::Type_Pojistovna_obj>(111, 1));
    v.EOLPojistovna->Add(std::make_unique<pd::Type_Pojistovna_obj>(99, 2));
    // Two recipients only: the company with one insurer besides 99.
    v.EOLOdvodZdrPoj =
        std::make_unique<pd::TExtObjectListOdvodZdrPoj>(v.EOLBankPrij.get(), v.EOLBankyC.get(), v.EOLPojistovna.get());
    for (const char* code : {"111", "99"}) {
      auto l = std::make_unique<pd::Type_OdvodZdrPoj_obj>(v.EOLBankPrij.get(), v.EOLBankyC.get(),
                                                          v.EOLPojistovna.get());
      (void)l->SetItemByKey("KodPojistovna", code);
      v.EOLOdvodZdrPoj->Add(std::move(l));
    }
  }
  // This body runs before the base class is destroyed, so the parameters are reset while the
  // fixture's company still exists.
  ~WageAccountingTable() override { pel::params::ResetCompanyParams(); }

  // Showing the table blocks until its form closes, so the work is queued first and runs inside
  // that call. The lambda can capture by reference because the captured objects outlive the call.
  // Without a screen or form, `during` is skipped. Closing is complete when Open returns, so tests
  // read the file right after it.
  void Open(const std::function<void(cl::TMzZuctUcKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::WageAccountingScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // close() delivers its event at once, so the flag has to be set before it for a close
      // handler to see it.
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::ShowWageAccountingTable("W11T", false, "", -1, nullptr, &view);
    (void)cl::CloseWageAccountingTable();
  }
  // The file is read afresh at each call. One that cannot be opened gives an empty string, just as
  // an empty file does.
  std::string Bytes() {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  pel::tableview::TExtTableIndexFilter view;
  std::string path;
};

// Grid coordinates: column 0 and row 0 lie before the data, so the first record is row 1.
constexpr int kKod = 1, kInsurer = 3, kFirstCategory = 4;

}  // namespace

TEST_F(WageAccountingTable, OnlyRowsOfWageType98TakeAnInsurer) {
  std::vector<std::vector<std::string>> shown;
  std::vector<bool> insurer_editable;
  std::string changed_insurer;
  // Starts as the opposite of what is expected, so the test fails if the lambda never runs.
  bool changed_editable = true;
  Open([&](cl::TMzZuctUcKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      shown.push_back({g.GetCells(kKod, r), g.GetCells(kInsurer, r), g.GetCells(kFirstCategory, r)});
      // GetCells takes the grid row, while IsCellEditable takes the data row counted from 0, hence
      // r - 1.
      insurer_editable.push_back(s.IsCellEditable(kInsurer, r - 1));
    }
    // The second row turns from 98 into 13.
    std::string text = "13", message;
    bool accepted = false;
    // Accepting the new wage type also changes another cell of the row: its insurer goes from 111
    // to "--" and can no longer be edited. Grid row 2 here is data row 1 in the IsCellEditable
    // call below.
    s.CheckEditedCell(kKod, 2, true, message, accepted, "Kod", text, {}, {});
    EXPECT_TRUE(accepted);
    changed_insurer = g.GetCells(kInsurer, 2);
    changed_editable = s.IsCellEditable(kInsurer, 1);
  });
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                       {"10", "--", "3"}, {"98", "111", "5"}, {"98", "99", "5"}, {"12", "--", "3"}}));
  EXPECT_EQ(insurer_editable, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(changed_insurer, "--");
  EXPECT_FALSE(changed_editable);
}

TEST_F(WageAccountingTable, TheCheckBeforeSavingSaysWhyItRefuses) {
  struct Case {
    const char* name;
    // Row 0 means that the table is checked as loaded, with no cell replaced.
    int row;
    std::string wage_type, insurer;
    bool accepted;
    int focus_col, focus_row;
    std::string message;
  };
  // Each case breaks one rule by rewriting a single row. Row 1 turned into 12 clashes with row 4,
  // and the focus goes to row 1. Row 3 given insurer 111 clashes with row 2, and the focus goes to
  // row 2, so both times it is the upper row of the pair. Row 3 turned into 13 leaves row 2 as the
  // only 98.
  const std::vector<Case> cases{
      {"as loaded", 0, "", "", true, 0, 0, ""},
      {"wage type 12 twice", 1, "12", "--", false, kKod, 1,
       "Chyba - zadáno více řádků s kódem(druhem) mzdy 12 ( může být uveden pouze jednou )."},
      {"insurer 111 twice", 3, "98", "111", false, kInsurer, 2,
       "Chyba - máte dvakrát zadanou stejnou zdravotní pojišťovnu 111...opravte si"},
      // With two recipients this refusal used to come without a word.
      {"98 on insurer 111 alone", 3, "13", "--", false, kInsurer, 2, cl::kWageType98SingleInsurerWarning},
  };
  Open([&](cl::TMzZuctUcKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string old_kod = c.row ? g.GetCells(kKod, c.row) : "", old_insurer = c.row ? g.GetCells(kInsurer, c.row) : "";
      if (c.row) {
        g.SetCells(kKod, c.row, c.wage_type);
        g.SetCells(kInsurer, c.row, c.insurer);
      }
      // Cleared for each case, so that Messages() holds only what this check reported.
      host->clear();
      // Starts as the opposite of the expected answer, so a check that leaves it unset is noticed.
      bool accepted = !c.accepted;
      int col = 0, row = 0;
      s.CheckBeforeSave(&g, accepted, col, row);
      EXPECT_EQ(accepted, c.accepted);
      if (!c.accepted) {
        EXPECT_EQ(col, c.focus_col);
        EXPECT_EQ(row, c.focus_row);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
      }
      // All cases share one open screen, so the row gets its old texts back before the next case.
      if (c.row) {
        g.SetCells(kKod, c.row, old_kod);
        g.SetCells(kInsurer, c.row, old_insurer);
      }
    }
  });
}

TEST_F(WageAccountingTable, SavingWritesTheRecordsAsTheFileLayerLaysThemOut) {
  const std::string before = Bytes();
  Open([&](cl::TMzZuctUcKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    s.Form->ZapVypEditClick();
    // One flag for each data row in order: the fourth, wage type 12, is removed.
    g.RemoveDataRows({false, false, false, true});
    g.SetCells(kFirstCategory, 1, "5");
    // The grid was changed directly, not through a user's edit, so the test marks the table as
    // changed itself before Open closes it.
    s.SetChangedFlag(true);
  });
  const std::string after = Bytes();
  // Stops the test here on a wrong size, since the expected bytes below are cut to the length of
  // the saved file.
  ASSERT_EQ(after.size(), 3u * pd::kMzZuctFileRecordLength);
  // The first record differs only in the first category's group; the two
  // rows of 98 keep every byte.
  std::string expected = before.substr(0, after.size());
  // Offset 48 of the first record is its first group, which goes from 3 to 5.
  expected[48] = 5;
  EXPECT_EQ(after, expected);
  // Skips one record and reads the insurer of the second through the file layer's own field
  // offset, independently of the offsets in WageAccountingTableRecord.
  EXPECT_EQ(pel::samples::StoredView(std::string_view(after).substr(pd::mzzuctfile::kSize, pd::mzzuctfile::kSize))
                .u16(pd::mzzuctfile::KODZP),
            111);
}

TEST_F(WageAccountingTable, DeletingEveryRowEmptiesTheFile) {
  Open([&](cl::TMzZuctUcKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    s.Form->Stringgrid->RemoveDataRows({true, true, true, true});
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(Bytes(), "");
}

TEST_F(WageAccountingTable, TheLowerPanelShowsTheGroupUnderTheCursor) {
  // Done before the screen opens, because the test expects the form to come up with a
  // TFrameDolni5S as its bottom frame.
  pel::mainwindow::RegisterLowerFrames();
  struct Case {
    int col, row;
    bool shown;
    std::vector<std::string> cells;  // name, debit, credit
  };
  // Row 1 has group 3 in its first category and row 4 has group 5 in its second. The insurer and
  // wage type columns hold no group, so the panel's table is hidden there.
  const std::vector<Case> cases{
      {kFirstCategory, 1, true, {"Skupina 3", "521003", "331000"}},
      {kFirstCategory + 1, 4, true, {"Skupina 5", "521005", "331000"}},
      {kInsurer, 2, false, {}},
      {kKod, 2, false, {}},
  };
  // The return for a missing panel leaves only the lambda; this flag makes the test fail in that
  // case, and also when the lambda never ran.
  bool found_panel = false;
  Open([&](cl::TMzZuctUcKovraRoluj& s) {
    auto* panel = dynamic_cast<pel::mainwindow::TFrameDolni5S*>(s.Form->FBottomFrame);
    found_panel = panel != nullptr;
    if (!panel) return;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.col << "/" << c.row);
      s.RowSelected(nullptr, {}, 0, c.col, c.row);
      EXPECT_EQ(!panel->grTab->isHidden(), c.shown);
      if (!c.shown) continue;
      std::vector<std::string> cells;
      for (int i = 0; i < 3; ++i) cells.push_back(panel->grTab->item(1, i)->text().toStdString());
      EXPECT_EQ(cells, c.cells);
    }
    // A "--" or unknown group hides it too.
    for (const char* text : {"--", "77"}) {
      s.Form->Stringgrid->SetCells(kFirstCategory, 3, text);
      // Row 1 holds a known group and brings the panel back first, so the hidden state checked
      // below comes from row 3 and not from an earlier step.
      s.RowSelected(nullptr, {}, 0, kFirstCategory, 1);
      s.RowSelected(nullptr, {}, 0, kFirstCategory, 3);
      EXPECT_TRUE(panel->grTab->isHidden()) << text;
    }
    // The headings are accepted either in the table's header or, where it has no header item, in
    // its row 0.
    EXPECT_EQ(panel->grTab->horizontalHeaderItem(0) ? panel->grTab->horizontalHeaderItem(0)->text().toStdString()
                                                    : panel->grTab->item(0, 0)->text().toStdString(),
              "Název zúčtovací skupiny");
  });
  EXPECT_TRUE(found_panel);
}
