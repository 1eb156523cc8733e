// The dialogs that make computed, composed and external columns of a user
// table, driven by mouse and keys: what the caller gets back (the columns
// used, their marks, the formula or template), what is refused with which
// message, and that cancelling gives the caller nothing to add.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tableview/forms/R_ExternPolVyb.h"
#include "tableview/forms/R_SouctPolVyb.h"
#include "tableview/forms/R_TextPolVyb.h"
#include "tableview/forms/TVybtab.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::tableview {
namespace {

TGridFormOpeners& Openers() { return base::CurrentAppContext().LayerOpeners<TGridFormOpeners>(); }

struct ChoiceDialogs : ::testing::Test {
  ChoiceDialogs() {
    App();
    for (const char* name : {"Mzda", "Prémie", "Srážka"}) {
      auto e = std::make_unique<TSerchPolozkaObj>();
      e->IdentPol = name;
      e->DefaultExpName = name;
      columns.push_back(std::move(e));
    }
  }
  ~ChoiceDialogs() override { base::CurrentAppContext().ClearLayerOpeners(); }
  std::vector<TViewVariable> Offered() const {
    std::vector<TViewVariable> out;
    for (const auto& c : columns) out.push_back({c.get(), 0});
    return out;
  }
  std::vector<const TSerchPolozkaObj*> OfferedPointers() const {
    std::vector<const TSerchPolozkaObj*> out;
    for (const auto& c : columns) out.push_back(c.get());
    return out;
  }
  static void ClickCell(QTableWidget* grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
  }
  static std::vector<std::string> Names(const std::vector<TViewVariable>& v) {
    std::vector<std::string> out;
    for (const auto& x : v) out.push_back(x.column->DefaultExpName + "=" + std::to_string(x.mark));
    return out;
  }
  std::string LastMessage() const { return host->entries().empty() ? "" : host->entries().back().message.text; }

  std::vector<std::unique_ptr<TSerchPolozkaObj>> columns;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped = [this] {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    return std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }();
};

TEST_F(ChoiceDialogs, SumBoxesGiveASignedFormulaOverTheTickedRows) {
  TFSouctPolVyb d;
  d.Items = Offered();
  d.PrenastavPolozky();
  d.show();
  ASSERT_EQ(d.PolGrid->rowCount(), 3);
  EXPECT_EQ(d.PolGrid->item(2, 0)->text(), "C");
  EXPECT_EQ(d.PolGrid->item(1, 3)->text(), QString::fromUtf8("Prémie"));
  d.ChBVzorec->setChecked(true);

  ClickCell(d.PolGrid, 0, 1);  // A "+"
  EXPECT_FALSE(d.ChBVzorec->isChecked());
  ClickCell(d.PolGrid, 1, 1);  // B "+", then cleared by the same box
  ClickCell(d.PolGrid, 1, 1);
  ClickCell(d.PolGrid, 2, 1);  // C "+", switched to "-" by Space on its "-" box
  d.PolGrid->setCurrentCell(2, 2);
  QTest::keyClick(d.PolGrid, Qt::Key_Space);
  EXPECT_EQ(d.PolGrid->item(2, 2)->text(), QString::fromUtf8("☒"));
  EXPECT_EQ(d.PolGrid->item(2, 1)->text(), QString::fromUtf8("☐"));

  QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.FormulaText(), "+A-C");
  EXPECT_EQ(Names(d.Items), (std::vector<std::string>{"Mzda=1", "Srážka=3"}));
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(ChoiceDialogs, SumWithNothingTickedIsRefused) {
  TFSouctPolVyb d;
  d.Items = Offered();
  d.PrenastavPolozky();
  EXPECT_FALSE(d.AcceptSelection());
  EXPECT_EQ(LastMessage(), std::string("Sumační - vypočítanou položku nelze vytvořit - není vybrána ( zatrhlá )žádná položka.\r\nOpravte si prosím."));
  EXPECT_EQ(d.Items.size(), 3u);
  EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST_F(ChoiceDialogs, FormulaIsTestedAndRefusedWithTheUsersMessages) {
  TFSouctPolVyb d;
  d.Items = Offered();
  d.PrenastavPolozky();
  d.show();
  QTest::keyClicks(d.EdVzorec, "1+2");
  EXPECT_TRUE(d.ChBVzorec->isChecked());  // typing chooses the formula
  QTest::mouseClick(d.BtTest, Qt::LeftButton);
  EXPECT_EQ(LastMessage(), "Vzorec OK");
  QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
  EXPECT_EQ(LastMessage(), std::string("Ve vzorci musí být alespoň jedna proměnná !!!"));
  EXPECT_NE(d.result(), QDialog::Accepted);

  const struct {
    const char* formula;
    std::string message;
    char kind;
  } refused[] = {{"AB+C", std::string("Vzorec není dobře zadán, povolené proměnné jsou A..Z."), 'E'},
                 {"abs(A", std::string("Vzorec není dobře zadán..opravte si"), 'E'},
                 {"A+D", "Chyba proměnné D nelze zadat.\r\nOpravte si prosím.", 'W'}};
  for (const auto& r : refused) {
    d.EdVzorec->setText(r.formula);
    EXPECT_FALSE(d.AcceptSelection()) << r.formula;
    ASSERT_FALSE(host->entries().empty());
    EXPECT_EQ(LastMessage(), r.message);
    EXPECT_EQ(host->entries().back().message.kind, r.kind);
    EXPECT_EQ(d.Items.size(), 3u);
    EXPECT_EQ(d.EdVzorec->text().toStdString(), r.formula);  // the input stays
  }

  // Built by clicks: variable names and operator buttons append.
  QTest::mouseClick(d.BtCE, Qt::LeftButton);
  EXPECT_TRUE(d.EdVzorec->text().isEmpty());
  QTest::mouseClick(d.OperatorButtons[6], Qt::LeftButton);  // "Abs"
  QTest::mouseClick(d.OperatorButtons[4], Qt::LeftButton);  // "("
  ClickCell(d.PolGrid, 2, 0);
  QTest::mouseClick(d.OperatorButtons[1], Qt::LeftButton);  // "-"
  ClickCell(d.PolGrid, 0, 0);
  QTest::mouseClick(d.OperatorButtons[5], Qt::LeftButton);  // ")"
  EXPECT_EQ(d.EdVzorec->text(), "Abs(C-A)");
  EXPECT_EQ(d.EdVzorec->cursorPosition(), 8);
  QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.FormulaText(), "abs(C-A)");
  EXPECT_EQ(Names(d.Items), (std::vector<std::string>{"Mzda=1", "Srážka=3"}));
}

TEST_F(ChoiceDialogs, TheTableFormGetsTheFormulaOrNothingWhenCancelled) {
  TVybtabDialogs dialogs;
  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<TFSouctPolVyb&>(dlg);
    EXPECT_TRUE(d.ChBVzorec->isChecked());
    EXPECT_EQ(d.ButtonSave->text(), QString::fromUtf8("Uložit"));
    d.EdVzorec->setText(d.EdVzorec->text() + "*b");
    (void)d.AcceptSelection();
  };
  const auto picked = dialogs.EditSumOrFormula(OfferedPointers(), "c", true);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->text, "C*B");
  EXPECT_TRUE(picked->viaFormula);
  EXPECT_EQ(Names(picked->picked), (std::vector<std::string>{"Prémie=2", "Srážka=3"}));

  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<TFSouctPolVyb&>(dlg);
    EXPECT_EQ(d.ButtonSave->text(), QString::fromUtf8("Přidat"));
    d.ToggleSign(0, 1);
    QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(d.Items.empty());
  };
  EXPECT_FALSE(dialogs.EditSumOrFormula(OfferedPointers(), "", false).has_value());
}

TEST_F(ChoiceDialogs, ComposedTextBindsTheRowsItNames) {
  TFTextPolVyb d;
  d.Items = Offered();
  d.PrenastavPolozky();
  d.show();
  EXPECT_EQ(d.PolGrid->item(1, 0)->text(), "(B)");
  d.EdVzorec->setText(QString::fromUtf8("Jméno "));  // keys type ASCII only
  ClickCell(d.PolGrid, 0, 0);
  QTest::keyClicks(d.EdVzorec, " (b) ");
  EXPECT_EQ(d.EdVzorec->text(), QString::fromUtf8("Jméno (A) (b) "));

  d.EdVzorec->setText("text (AB)");
  EXPECT_FALSE(d.AcceptText());
  EXPECT_EQ(LastMessage(), std::string("Ve textu musí být alespoň jedna proměnná !!!"));
  EXPECT_EQ(d.Items.size(), 3u);

  d.EdVzorec->setText(QString::fromUtf8("Jméno (a) (B) "));
  QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Template(), "Jméno (a) (B)");
  EXPECT_EQ(Names(d.Items), (std::vector<std::string>{"Mzda=1", "Prémie=2"}));
}

TEST_F(ChoiceDialogs, ComposedTextOfNoOfferedRowOrCancelledGivesNoItem) {
  TVybtabDialogs dialogs;
  const struct {
    const char* text;
    bool cancel;
  } runs[] = {{"(Z)", false}, {"(A)", true}};
  for (const auto& r : runs) {
    Openers().run_choice_dialog = [&r](QDialog& dlg) {
      auto& d = dynamic_cast<TFTextPolVyb&>(dlg);
      d.EdVzorec->setText(r.text);
      QTest::mouseClick(r.cancel ? d.ButtonCancel : d.ButtonSave, Qt::LeftButton);
      EXPECT_TRUE(d.Items.empty());
    };
    EXPECT_FALSE(dialogs.EditComposedText(OfferedPointers(), "", false).has_value()) << r.text;
  }
  EXPECT_TRUE(host->entries().empty());

  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<TFTextPolVyb&>(dlg);
    EXPECT_EQ(d.EdVzorec->text(), "(C) a (A)");
    EXPECT_EQ(d.ButtonSave->text(), QString::fromUtf8("Uložit"));
    (void)d.AcceptText();
  };
  const auto picked = dialogs.EditComposedText(OfferedPointers(), "(C) a (A)", true);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->text, "(C) a (A)");
  EXPECT_EQ(Names(picked->picked), (std::vector<std::string>{"Mzda=1", "Srážka=3"}));
}

TEST_F(ChoiceDialogs, ExternalItemIsCheckedFieldByField) {
  TFExternPolVyb d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const struct {
    const char *alias, *name, *length;
    QLineEdit* TFExternPolVyb::*focus;
    const char* message;
  } refused[] = {
      {" ", "", "", &TFExternPolVyb::LEAlias, "Není zadaný alias...opravte si prosím."},
      {"Ext", "", "", &TFExternPolVyb::LbName, "Není zadaný název...opravte si prosím."},
      {"Ext", "Externí", "", &TFExternPolVyb::LbDelka, "Není zadána délka...opravte si prosím."},
      {"Ext", "Externí", "12a", &TFExternPolVyb::LbDelka, "Chybně zadaná délka...opravte si prosím."},
  };
  for (const auto& r : refused) {
    d.LEAlias->setText(QString::fromUtf8(r.alias));
    d.LbName->setText(QString::fromUtf8(r.name));
    d.LbDelka->setText(QString::fromUtf8(r.length));
    d.ButtonCancel->setFocus();
    QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), r.message);
    EXPECT_TRUE((d.*r.focus)->hasFocus()) << r.message;
    EXPECT_TRUE(d.isVisible());
  }

  TVybtabDialogs dialogs;
  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<TFExternPolVyb&>(dlg);
    QTest::keyClicks(d.LEAlias, "Ext");
    d.LbName->setText(QString::fromUtf8("Externí"));
    QTest::keyClicks(d.LbDelka, "12");
    d.ChbIsNumVal->setChecked(true);
    QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
  };
  auto item = dialogs.AddExternalItem();
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(item->alias, "Ext");
  EXPECT_EQ(item->name, "Externí");
  EXPECT_EQ(item->width, "12");
  EXPECT_TRUE(item->numeric);
  EXPECT_EQ(item->file, 1);

  // The definition set chosen with the arrow keys names the file the column
  // is read from.
  for (const auto& [downs, file] : {std::pair{1, 2}, std::pair{2, 34}}) {
    SCOPED_TRACE(file);
    Openers().run_choice_dialog = [downs = downs](QDialog& dlg) {
      auto& d = dynamic_cast<TFExternPolVyb&>(dlg);
      QTest::keyClicks(d.LEAlias, "Ext");
      d.LbName->setText(QString::fromUtf8("Externí"));
      QTest::keyClicks(d.LbDelka, "8");
      d.CBDFD->setFocus();
      for (int i = 0; i < downs; ++i) QTest::keyClick(d.CBDFD, Qt::Key_Down);
      QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
    };
    item = dialogs.AddExternalItem();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->file, file);
  }

  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<TFExternPolVyb&>(dlg);
    QTest::keyClicks(d.LEAlias, "Ext");
    QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
    EXPECT_TRUE(d.Alias().empty());
  };
  EXPECT_FALSE(dialogs.AddExternalItem().has_value());
}

}  // namespace
}  // namespace pel::tableview
