// The item conditions dialog driven by objectName: stored lines come back
// into consecutive rows, OK stores the rows with their description, a bad
// date keeps the dialog open until it is mended, and closing otherwise
// empties the list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ini/ini_file.h"
#include "mainwindow/engine/ItemConditions.h"
#include "mainwindow/forms/wPodminky.h"
#include "tableview/engine/tests/view_fixture.h"
#include "tableview/forms/TVybtab.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace mw = pel::mainwindow;
using ConditionLines = std::vector<std::string>;

namespace {

class ItemConditionsDialog : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  // Runs `during` on the shown dialog, then edits.
  std::unique_ptr<ConditionLines> Edit(std::unique_ptr<ConditionLines> lines, bool numeric,
                                       const std::function<void(mw::TPodminkyForm&)>& during) {
    QTimer::singleShot(0, [during] { during(*mw::ItemConditionsDialog()); });
    return mw::EditItemConditions(std::move(lines), numeric, nullptr);
  }
  template <class T>
  static T* Named(mw::TPodminkyForm& d, const char* name) {
    return d.findChild<T*>(QString::fromLatin1(name));
  }
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::DialogHost>(host_)};
};

}  // namespace

TEST_F(ItemConditionsDialog, StoredLinesComeBackAsRowsAndOkStoresThem) {
  std::vector<std::string> shown;
  int entries = 0;
  auto result = Edit(std::make_unique<ConditionLines>(ConditionLines{"010Novák", "111", "( Pol. Obsahuje Novák )a( Pol. Je prázdná  )"}),
                     false, [&](mw::TPodminkyForm& d) {
                       for (const char* row : {"1", "2", "3"}) {
                         auto* cb = Named<QComboBox>(d, (std::string("CB") + row).c_str());
                         auto* ed = Named<QLineEdit>(d, (std::string("EdVal") + row).c_str());
                         shown.push_back(cb->currentText().toStdString() + "|" + ed->text().toStdString());
                       }
                       shown.push_back(Named<QComboBox>(d, "CbAn2")->currentText().toStdString());
                       entries = Named<QComboBox>(d, "CB1")->count();
                       // A third condition joined by "nebo" to the second.
                       Named<QComboBox>(d, "CB3")->setCurrentIndex(7);
                       Named<QLineEdit>(d, "EdVal3")->setText("1,2,2026");
                       Named<QComboBox>(d, "CbAn2")->setCurrentIndex(1);
                       Named<QPushButton>(d, "BtOK")->click();
                     });
  EXPECT_EQ(shown, (std::vector<std::string>{"Obsahuje|Novák", "Je prázdná|", "--|", "nebo"}));
  EXPECT_EQ(entries, 13);  // no number operators for a text item
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, (ConditionLines{"010Novák", "111", "1301,2,2026",
                            "( Pol. Obsahuje Novák )a( Pol. Je prázdná  )nebo( Pol. >  Datum 1,2,2026 )"}));
}

TEST_F(ItemConditionsDialog, ABadDateKeepsTheDialogOpenUntilItIsMended) {
  bool open_after_bad = false;
  auto result = Edit(nullptr, true, [&](mw::TPodminkyForm& d) {
    EXPECT_EQ(Named<QComboBox>(d, "CB1")->count(), 19);
    Named<QComboBox>(d, "CB2")->setCurrentIndex(7);
    Named<QLineEdit>(d, "EdVal2")->setText("32.13.2026");
    Named<QPushButton>(d, "BtOK")->click();
    open_after_bad = d.isVisible();
    Named<QLineEdit>(d, "EdVal2")->setText("31.12.2026");
    Named<QPushButton>(d, "BtOK")->click();
  });
  EXPECT_TRUE(open_after_bad);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.text, mw::kBadDateCondition);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, (ConditionLines{"13031.12.2026", "( Pol. >  Datum 31.12.2026 )"}));
}

TEST_F(ItemConditionsDialog, OkWithoutAConditionGivesNoneAndClosingEmptiesTheList) {
  auto none = Edit(std::make_unique<ConditionLines>(ConditionLines{"010A", "( Pol. Obsahuje A )"}), false, [](mw::TPodminkyForm& d) {
    Named<QPushButton>(d, "BtVynuluj")->click();
    Named<QPushButton>(d, "BtOK")->click();
  });
  EXPECT_EQ(none, nullptr);

  auto emptied = Edit(std::make_unique<ConditionLines>(ConditionLines{"010A", "( Pol. Obsahuje A )"}), false,
                      [](mw::TPodminkyForm& d) { d.close(); });
  ASSERT_NE(emptied, nullptr);
  EXPECT_TRUE(emptied->empty());

  auto still_none = Edit(nullptr, false, [](mw::TPodminkyForm& d) { d.close(); });
  EXPECT_EQ(still_none, nullptr);
}

// The condition cell of the view choice form opens this dialog once the
// program has installed it: the numeric personal number gets the number
// operators, the chosen condition is the cell's text and is saved with the
// view, and reopening the cell shows the stored rows again.
namespace {

class ViewChoiceConditions : public pel::tableview::testing::ViewFolder {
 protected:
  void SetUp() override {
    ViewFolder::SetUp();
    qt_test_app();
    pel::base::CurrentAppContext().openers.edit_item_conditions = mw::ItemConditionsDialogEditor();
  }
  void TearDown() override {
    pel::base::CurrentAppContext().openers.edit_item_conditions = nullptr;
    ViewFolder::TearDown();
  }
  std::unique_ptr<pel::tableview::TVybtab> Open() {
    pel::tableview::TVybtabEnv env;
    env.winDir = dir_.string();
    env.processingMonth = 3;
    env.processingYear = 2026;
    return std::make_unique<pel::tableview::TVybtab>(env);
  }
  // Enter on the condition cell of the first column, with `during` run on
  // the dialog it opens.
  static void EditFirstCondition(pel::tableview::TVybtab& f, const std::function<void(mw::TPodminkyForm&)>& during) {
    auto* grid = f.findChild<QTableView*>("VybGridTab");
    grid->setCurrentIndex(grid->model()->index(0, pel::tableview::kVgCondition));
    QTimer::singleShot(0, [during] { during(*mw::ItemConditionsDialog()); });
    QTest::keyClick(grid, Qt::Key_Return);
  }
  static QString ConditionCell(pel::tableview::TVybtab& f) {
    auto* grid = f.findChild<QTableView*>("VybGridTab");
    return grid->model()->index(0, pel::tableview::kVgCondition).data().toString();
  }
};

}  // namespace

TEST_F(ViewChoiceConditions, TheConditionCellEditsThroughTheDialogAndTheViewKeepsIt) {
  auto f = Open();
  ASSERT_EQ(f->Document().grid.Entry(1)->IdentPol, "1a");
  int offered = 0;
  EditFirstCondition(*f, [&](mw::TPodminkyForm& d) {
    offered = d.findChild<QComboBox*>("CB1")->count();
    d.findChild<QComboBox*>("CB1")->setCurrentIndex(16);  // "<="
    d.findChild<QLineEdit*>("EdVal1")->setText("500");
    d.findChild<QPushButton*>("BtOK")->click();
  });
  EXPECT_EQ(offered, 19);  // a number: the number operators too
  EXPECT_EQ(ConditionCell(*f), QString::fromUtf8("( Pol. <= 500 )"));
  EXPECT_EQ(f->Document().grid.Entry(1)->Podminka, "( Pol. <= 500 )");
  EXPECT_EQ(f->Document().grid.Entry(1)->Value, "080500");

  f->findChild<QLineEdit*>("EdAktVybName")->setText("Nizka cisla");
  f->findChild<QPushButton*>("BtBtnSave")->click();
  pel::core::IniFile ini;
  ASSERT_TRUE(ini.Load(PathOf("Vyber.dat")));
  EXPECT_EQ(ini.ReadString("Nizka cisla", "1_Podminka"), "( Pol. <= 500 )");
  EXPECT_EQ(ini.ReadString("Nizka cisla", "1_Value"), "080500");

  // Reopened, the dialog shows the stored row; closing it keeps the condition.
  std::string shown;
  EditFirstCondition(*f, [&](mw::TPodminkyForm& d) {
    shown = d.findChild<QComboBox*>("CB1")->currentText().toStdString() + "|" +
            d.findChild<QLineEdit*>("EdVal1")->text().toStdString();
    d.close();
  });
  EXPECT_EQ(shown, "<=|500");
  EXPECT_EQ(ConditionCell(*f), QString::fromUtf8("( Pol. <= 500 )"));

  // "Vynuluj podmínky" and OK take the condition away.
  EditFirstCondition(*f, [](mw::TPodminkyForm& d) {
    d.findChild<QPushButton*>("BtVynuluj")->click();
    d.findChild<QPushButton*>("BtOK")->click();
  });
  EXPECT_EQ(ConditionCell(*f), "...");
  EXPECT_EQ(f->Document().grid.Entry(1)->Value, "");
}
