// "Dodat navazující data" in the program: on the wage types to accounting
// groups (table form 10) the wage-type cell opens the wage types (table form
// 96) through the installed dispatcher; the list starts on the cell's wage
// type, its "Vybraná položka :" box follows the row, and "Převzít" hands the
// chosen wage type and its name back into the row it was asked from.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "codelists/forms/WageAccountingTable.h"
#include "core/text/S_STR.h"
#include "codelists/forms/WageTypeTable.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/state/process_state.h"
#include "printtemplates/WPRollpts.h"
#include "programs/wiring/PelmoraWiring.h"
#include "programs/wiring/tests/installed_program_test.h"
#include "records/dfd/DFDFiles.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
namespace cl = codelists;
namespace pd = payrolldata;
using Texts = std::vector<std::string>;

constexpr int kAccountingForm = 10;
constexpr int kKod = 1, kNazev = 2;

// One stored row of the wage types to groups: the wage type, the groups of
// the first six categories, no insurer.
std::string Record(const char* wage_type) {
  std::string r(static_cast<std::size_t>(pd::kMzZuctFileRecordLength), '\0');
  r[0] = static_cast<char>(std::string(wage_type).size());
  r.replace(1, static_cast<std::size_t>(r[0]), wage_type);
  for (std::size_t i = 0; i < 6; ++i) r[48 + i] = 3;
  return r;
}

class RelatedDataWiring : public programs::tests::InstalledProgramTest {
 protected:
  RelatedDataWiring() : InstalledProgramTest({.month = 1, .state = 1}) {}
  void SetUp() override {
    InstalledProgramTest::SetUp();
    tableview::THrprik::AutoEditOnStartAllowed = false;
    const std::string path = files_.company().params().GetAccountingTable1Path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << Record("12") << Record("10");
    auto& v = view_;
    v.EOLNazUt = std::make_unique<pd::TExtObjectListNazUt>();
    v.EOLZuctSk = std::make_unique<pd::TExtObjectListZuctSk>(v.EOLNazUt.get(), 0);
    auto group = std::make_unique<pd::Type_ZuctSk_obj>(v.EOLNazUt.get(), 0);
    (void)group->SetItemByKey("ZuctS", "3");
    v.EOLZuctSk->Add(std::move(group));
    v.EOLNazMPol2 = std::make_unique<pd::TExtObjectListNazMPol>();
    for (const auto& [number, name] : {std::pair{10, "Základní mzda"}, std::pair{12, "Prémie"},
                                       std::pair{13, "Odměna"}}) {
      auto item = std::make_unique<pd::Type_NazMPol_obj>();
      item->SetNumber(static_cast<std::int16_t>(number));
      item->SetName(name);
      v.EOLNazMPol2->Add(std::move(item));
    }
    v.EOLBankyC = std::make_unique<pd::TExtObjectListBankyC>();
    v.EOLBankPrik = std::make_unique<pd::TExtObjectListBankPrik>();
    v.EOLBankPrij = std::make_unique<pd::TExtObjectListBankPrij>(v.EOLBankPrik.get(), false);
    v.EOLPojistovna = std::make_unique<pd::TExtObjectListPojistovna>();
    v.EOLOdvodZdrPoj =
        std::make_unique<pd::TExtObjectListOdvodZdrPoj>(v.EOLBankPrij.get(), v.EOLBankyC.get(), v.EOLPojistovna.get());
  }
  void TearDown() override {
    tableview::THrprik::AutoEditOnStartAllowed = true;
    InstalledProgramTest::TearDown();
  }

  // What the user does in the wage types the cell opened, given the list.
  using TInRelated = std::function<void(tableview::THrprik& list)>;

  // Opens form 10 through the dispatcher, switches editing on, clicks the
  // wage-type cell of `row` and asks for its related data; `in_related`
  // acts in the wage types. Answers the row's wage type and name after.
  Texts SupplyRelatedData(int row, const TInRelated& in_related) {
    Texts cells;
    QTimer::singleShot(0, [&] {
      cl::TMzZuctUcKovraRoluj* s = cl::WageAccountingScreen();
      if (s == nullptr || !s->Form) return;
      tableview::THrprik& form = *s->Form;
      form.Editace->trigger();
      ui::TKovraGrid& g = *form.Stringgrid;
      QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                        g.CellRect(kKod, row).center() - g.viewport()->geometry().topLeft());
      auto* supply = form.findChild<QAction*>("PDodatNavazujcData");
      if (supply == nullptr || !supply->isEnabled()) {
        ADD_FAILURE() << "no \"Dodat navazující data\" on the wage-type cell";
      } else {
        QTimer::singleShot(0, [&] {
          cl::TabMzPolKovraRoluj* types = cl::WageTypeScreen();
          if (types == nullptr || !types->Form) {
            ADD_FAILURE() << "the wage types did not open: " << dialogs_->texts();
            return;
          }
          in_related(*types->Form);
          if (types->Form->isVisible()) types->Form->close();
        });
        supply->trigger();
      }
      cells = {g.GetCells(kKod, row), g.GetCells(kNazev, row)};
      s->SetChangedFlag(false);
      s->SetClosedFlag(0);
      form.close();
    });
    mainwindow::OpenTableForm(kAccountingForm, false, "", &view_, nullptr, -1);
    return cells;
  }

  tableview::TExtTableIndexFilter view_;
};

// The list starts on the cell's wage type and its box shows it; a row down
// and "Převzít" bring the next wage type and its name into the row.
TEST_F(RelatedDataWiring, TakingAWageTypeFillsTheCellAndItsName) {
  Texts started, boxed;
  const Texts cells = SupplyRelatedData(1, [&](tableview::THrprik& list) {
    ui::TKovraGrid& g = *list.Stringgrid;
    auto* box = list.findChild<QLineEdit*>("EditVyber");
    auto* take = list.findChild<QPushButton*>("BPrevzit");
    if (box == nullptr || take == nullptr) {
      ADD_FAILURE() << "the wage types opened without their selection frame";
      return;
    }
    started.push_back(g.GetCells(kKod, g.Row()));
    boxed.push_back(box->text().toStdString());
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    boxed.push_back(box->text().toStdString());
    QTest::mouseClick(take, Qt::LeftButton);
  });
  EXPECT_EQ(started, Texts{"12"});
  EXPECT_EQ(boxed, (Texts{"12", "13"}));
  EXPECT_EQ(cells, (Texts{"13", "Odměna"})) << dialogs_->texts();
}

// Closed without taking a row, the list leaves the cell's wage type as it
// was; the user may ask again.
TEST_F(RelatedDataWiring, ClosingTheListWithoutTakingKeepsTheWageType) {
  const Texts cells = SupplyRelatedData(2, [](tableview::THrprik& list) {
    QTest::keyClick(list.Stringgrid, Qt::Key_Down);
    list.close();
  });
  ASSERT_EQ(cells.size(), 2U);
  EXPECT_EQ(core::TrimSpaces(cells[0]), "10");
  EXPECT_EQ(core::TrimSpaces(cells[1]), "Základní mzda");
}

// "Tisk tabulky" prints the table under its title with the company's name in
// brackets, not under the window's caption.
TEST_F(RelatedDataWiring, ThePrintedTableCarriesTheCompanysName) {
  const std::string company = "Stavby Brno s.r.o.";
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P001", company));
  std::string layout;
  QTimer::singleShot(0, [&] {
    cl::TMzZuctUcKovraRoluj* s = cl::WageAccountingScreen();
    if (s == nullptr || !s->Form) return;
    tableview::THrprik& form = *s->Form;
    // Nothing marked: the layout is written and the print stops before the
    // preview.
    form.findChild<QAction*>("TiskJenVybran")->trigger();
    if (const auto* job = printtemplates::WPRollpts::CurrentGridPrintJob()) {
      std::ifstream in(job->TemplatePath(), std::ios::binary);
      layout.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    printtemplates::WPRollpts::FreeGridPrintJob();
    s->SetClosedFlag(0);
    form.close();
  });
  mainwindow::OpenTableForm(kAccountingForm, false, "", &view_, nullptr, -1);
  ASSERT_FALSE(layout.empty()) << dialogs_->texts();
  EXPECT_NE(layout.find("( " + company + " )"), std::string::npos);
}

}  // namespace
