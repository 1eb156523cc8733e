// The annual tax settlement list opened by the main window's menu item
// "RZD - aktualizace, výpočet, sestavy, přenos": its rows with the
// refunds of the settled records, and the panel's "Přenos vratek do souboru
// srážek", which computes the settlements and moves the refunds of the month
// into the deduction batch, refuses a second batch and asks again after a
// transfer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "filings/annualtax/forms/AnnualSettlementList.h"
#include "filings/annualtax/forms/RZDForm.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "platform/bytes/record.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "ui/grid/KovraGrid.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
namespace rzd = ::pel::payrolldata::rzd;

// A settled record of an employee who asked in February, paid out in the
// company's month (May) unless said otherwise.
pd::Type_RZD_obj Settled(std::int32_t id, std::int32_t income, std::int32_t advances, std::uint8_t paid_in = 5) {
  pd::Type_RZD_obj r;
  r.Fields().set(rzd::ID_ZAM, id);
  r.Fields().set(rzd::OSCIS, id - 100);
  r.Fields().set(rzd::JMENO, "Jan");
  r.Fields().set(rzd::PRIJMENI, "Zikmund");
  r.Record()[120] = 1;
  r.Record()[169] = 2;
  r.Record()[2162] = paid_in;
  r.Fields().set(rzd::PRIJEM, income);
  r.Fields().set(rzd::ZALOHY, advances);
  return r;
}

struct Item {
  std::int32_t id, amount;
  int user, kind, creditor;
  bool operator==(const Item&) const = default;
};

class AnnualSettlementList : public ::testing::Test {
 protected:
  void SetUp() override {
    company.WriteParamFile();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 1, .ppos = 1},
                             {.id = 102, .number = 2, .surname = "Adamec", .status = 1, .ppos = 1},
                             {.id = 103, .number = 3, .surname = "Bartoš", .status = 1, .ppos = 1}});
    const base::TParamSpust_obj& sp = base::StartParams();
    fs::create_directories(sp.GetTaxReconciliationDir());
    settlements = sp.GetTaxReconciliationDir() + "RZ25RD.DTA";
    items = sp.GetMonthlyItemsFilePathS();
    tableview::ClearTableFormOpeners();
    RegisterAnnualSettlementList();
    mainwindow::RegisterButtonFrames();  // the settlement's panel, as the program registers it
  }
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }
  void Save(std::initializer_list<pd::Type_RZD_obj> records) {
    pd::TExtObjectListRZD list(2026);
    list.SetFileName(settlements);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const pd::Type_RZD_obj& r : records) {
      auto item = std::make_unique<pd::Type_RZD_obj>();
      item->SetRecord(r.Record());
      list.Add(std::move(item));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  std::vector<Item> Items() const {
    std::ifstream in(items, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Item> out;
    for (std::size_t off = pd::kDeductionItemLength; off + pd::kDeductionItemLength <= b.size();
         off += pd::kDeductionItemLength) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(b.data()) + off;
      const platform::ConstByteView v(std::span<const std::uint8_t>(p, pd::kDeductionItemLength));
      out.push_back({v.i32(pd::mesp::ID_ZAM), v.i32(pd::mesp::KC), v.u8(pd::mesp::ZADAL), v.u16(pd::mesp::DRUHSRAZ),
                     v.u16(pd::mesp::VERITEL)});
    }
    return out;
  }
  // The transfer mark as another program would read it from the file.
  static int TransferMark() {
    params::ResetCompanyParams();
    return params::CompanyParams().ItemByte("P310");
  }
  // Runs the menu item "RZD - aktualizace, výpočet, sestavy, přenos" of the
  // main window; `during` runs on the shown screen, which then closes.
  void Open(const std::function<void(TabRZDKovraRoluj&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TabRZDKovraRoluj* s = AnnualSettlementListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    mainwindow::TMzdyForm window(mainwindow::MainWindowHooks());
    mainwindow::RunMenuCommand(window, 432);
  }
  static std::string Cell(TabRZDKovraRoluj& s, int item, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(std::to_string(item)) + 1, row);
  }
  static void ClickTransfer(TabRZDKovraRoluj& s) {
    auto* b = s.Form->findChild<QPushButton*>(QStringLiteral("BtPrenos"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    b->click();
  }

  bool app_ = (static_cast<void>(qt_test_app()), true);  // before any widget
  editors::master::testing::EditorCompany company;
  std::string settlements, items;
  bool shown = false;
};

TEST_F(AnnualSettlementList, TheTransferButtonMovesTheMonthsRefundsIntoTheDeductionBatch) {
  pd::Type_RZD_obj unsettled = Settled(102, 50000, 10);
  unsettled.Record()[120] = 0;
  // Computed from the stored record: 50000 advances less 14160 of tax.
  Save({Settled(101, 300000, 50000), unsettled, Settled(103, 100000, 20000, 4)});
  auto& host = company.host();
  Open([&](TabRZDKovraRoluj& s) {
    ASSERT_EQ(s.Settlements().Count(), 3);
    int first = -1;
    for (int row = 1; row <= 3; ++row)
      if (Cell(s, 9501, row) == "101") first = row;
    ASSERT_GT(first, 0);
    EXPECT_EQ(Cell(s, 9576, first), "35840");
    EXPECT_EQ(Cell(s, 10146, first), "Zikmund Jan");
    EXPECT_EQ(Cell(s, 9550, first), "5");

    host.queue_answer(platform::Answer::Yes);
    ClickTransfer(s);
    EXPECT_TRUE(host.saw("Přihrát vratky daně do programu MZDY ?")) << host.texts();
    EXPECT_TRUE(host.saw("Přenos vratek daně do programu MZDY ukončen(1 zaměstnanců)")) << host.texts();
    EXPECT_EQ(s.Refunds().size(), 2u);  // the settled ones, of both months
    EXPECT_EQ(Items(), (std::vector<Item>{{101, -35840, 7, 250, 99}}));

    // The batch not yet taken over: no second one.
    host.clear();
    ClickTransfer(s);
    EXPECT_TRUE(host.saw("Dávka měsíčních srážek v nabídce 1.2.2 již existuje.")) << host.texts();
    EXPECT_TRUE(host.saw("Přenos neproveden.")) << host.texts();
    EXPECT_EQ(Items().size(), 1u);

    // Taken over: the next transfer asks again, and a No writes nothing.
    fs::remove(items);
    host.clear();
    host.queue_answer(platform::Answer::No);
    ClickTransfer(s);
    EXPECT_TRUE(host.saw("Opravdu chcete přihrát vratky daně do programu MZDY opět?")) << host.texts();
    EXPECT_TRUE(host.saw("Přenos neproveden.")) << host.texts();
    EXPECT_FALSE(fs::exists(items));
  });
  ASSERT_TRUE(shown) << host.texts();
  EXPECT_EQ(TransferMark(), 1);
}

// Nothing settles: the computation says so and no batch is begun.
TEST_F(AnnualSettlementList, WithoutASettledRecordNothingIsComputedOrTransferred) {
  pd::Type_RZD_obj unsettled = Settled(102, 50000, 10);
  unsettled.Record()[169] = 0;
  Save({unsettled});
  auto& host = company.host();
  Open([&](TabRZDKovraRoluj& s) { ClickTransfer(s); });
  ASSERT_TRUE(shown) << host.texts();
  EXPECT_TRUE(host.saw("Přihrání vratek není možné")) << host.texts();
  EXPECT_TRUE(host.saw("Přenos neproveden.")) << host.texts();
  EXPECT_FALSE(fs::exists(items));
  EXPECT_EQ(TransferMark(), 0);
}

// A company that has no settlements yet: the list opens empty (an empty
// file left behind goes first) and there is nothing to compute.
TEST_F(AnnualSettlementList, WithoutSettlementsTheListOpensEmptyAndComputesNothing) {
  std::ofstream(settlements, std::ios::binary);  // 0 bytes
  auto& host = company.host();
  Open([&](TabRZDKovraRoluj& s) {
    EXPECT_EQ(s.Settlements().Count(), 0);
    ClickTransfer(s);
  });
  ASSERT_TRUE(shown) << host.texts();
  EXPECT_TRUE(host.saw("Výpočet neproveden.")) << host.texts();
  EXPECT_FALSE(fs::exists(items));
}

}  // namespace
}  // namespace pel::filings

namespace pel::filings {
namespace {

// "Aktualizace údajů poplatníka" opens the editor on the grid's current row,
// stepping through the grid's rows; a saved change shows in the grid.
TEST_F(AnnualSettlementList, TheEditorButtonOpensTheCurrentRowAndTheSavedRowShowsAgain) {
  Save({Settled(101, 300000, 50000), Settled(102, 50000, 10), Settled(103, 100000, 20000)});
  auto& host = company.host();
  std::string editor_id, grid_id, position, name_after;
  Open([&](TabRZDKovraRoluj& s) {
    const int row = s.Form->Stringgrid->Row();
    grid_id = Cell(s, 9501, row);
    QTimer::singleShot(0, [&] {
      auto* f = dynamic_cast<TRZDForm*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      editor_id = f->findChild<QLineEdit*>("LEIdzam")->text().toStdString();
      position = f->findChild<QLabel*>("StatPozice")->text().toStdString();
      f->findChild<QLineEdit*>("LEJmeno")->setText("Honza");
      host.queue_answer(platform::Answer::Yes);
      f->close();
    });
    auto* b = s.Form->findChild<QPushButton*>(QStringLiteral("BTAktualizace"));
    ASSERT_NE(b, nullptr);
    b->click();
    name_after = Cell(s, 10146, row);
  });
  ASSERT_TRUE(shown) << host.texts();
  EXPECT_FALSE(grid_id.empty());
  EXPECT_EQ(editor_id, grid_id);
  EXPECT_EQ(position.substr(position.size() - 2), "/3");
  EXPECT_TRUE(host.saw("Chcete před odchodem uložit provedené změny ?")) << host.texts();
  EXPECT_EQ(name_after, "Zikmund Honza");
}


// The panel's box of only the checked rows: a taxpayer checked by Alt and a
// click on the row's first cell stays, the others leave the grid, and the
// box clicked again brings them back.
TEST_F(AnnualSettlementList, TheCheckedOnlyBoxShowsOnlyTheCheckedTaxpayers) {
  Save({Settled(101, 300000, 50000), Settled(102, 50000, 10), Settled(103, 100000, 20000)});
  std::vector<std::string> before, checked, again;
  bool box_shown = false, date_entry = false;
  const auto ids = [](TabRZDKovraRoluj& s) {
    std::vector<std::string> out;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) out.push_back(Cell(s, 9501, r));
    std::sort(out.begin(), out.end());
    return out;
  };
  Open([&](TabRZDKovraRoluj& s) {
    before = ids(s);
    auto* box = s.Form->findChild<QCheckBox*>(QStringLiteral("ChbZobrZaskrtnute"));
    ASSERT_NE(box, nullptr);
    box_shown = box->isVisible();
    for (QAction* a : s.Form->PopMemu->actions()) date_entry = date_entry || a->text() == QStringLiteral("Otoč datum");
    ui::TKovraGrid& g = *s.Form->Stringgrid;
    int row = -1;
    for (int r = 1; r < g.RowCount(); ++r)
      if (Cell(s, 9501, r) == "102") row = r;
    ASSERT_GT(row, 0);
    // The first column is the grid's fixed one: the click goes to whatever
    // shows it there.
    const QPoint at = g.CellRect(0, row).center();
    QWidget* first = g.childAt(at);
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first, Qt::LeftButton, Qt::AltModifier, first->mapFrom(&g, at));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    checked = ids(s);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    again = ids(s);
  });
  ASSERT_TRUE(shown) << company.host().texts();
  EXPECT_TRUE(box_shown);
  EXPECT_TRUE(date_entry);
  EXPECT_EQ(before, (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(checked, std::vector<std::string>{"102"});
  EXPECT_EQ(again, before);
}

}  // namespace
}  // namespace pel::filings
