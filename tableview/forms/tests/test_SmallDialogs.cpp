/*
 * Checks two small input dialogs: a choice from a list, and a net to gross wage calculation done
 * by a callback. The choice is tested through the blocking AskComboChoice, so OnModal has to queue
 * the click before that call. The wage dialog is shown without a modal loop, which lets a test
 * click and read its fields directly. Its callback may also throw, and the label and cursor must
 * be restored then too.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/statutory/statutory_values.h"
#include "tableview/forms/F_InpCmb.h"
#include "tableview/forms/F_InpHrM.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::tableview;

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }

// Runs `act` on the modal dialog once its loop has started.
void OnModal(std::function<void(QDialog&)> act) {
  // The action is captured by value, because OnModal returns before the timer fires.
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}
}  // namespace

TEST(SmallDialogs, ComboChoice) {
  App();
  const std::vector<std::string> items = {"001 Praha", "002 Brno", "003 Plzeň"};
  TF_EdCmb d("Vyberte nové středisko", "Středisko :", -1, "nic", items, 20);
  // Index -1 with a text that matches no item leaves nothing selected.
  EXPECT_EQ(d.scb_Vyber->currentIndex(), -1);
  EXPECT_EQ(d.scb_Vyber->count(), 3);
  EXPECT_FALSE(d.scb_Vyber->isEditable());

  OnModal([](QDialog& dlg) { dlg.findChild<QPushButton*>("b_OK")->click(); });
  // OK without a selection gives -1, the same result as Cancel.
  EXPECT_EQ(AskComboChoice("Vyberte ...", "Středisko :", -1, "nic", items, 20), -1);
  OnModal([](QDialog& dlg) {
    EXPECT_EQ(dlg.focusWidget(), dlg.findChild<QPushButton*>("b_OK"));
    dlg.findChild<QPushButton*>("b_OK")->click();
  });
  // With index -1 the text decides: "002 Brno" is the second item, hence 1.
  EXPECT_EQ(AskComboChoice("Vyberte ...", "Středisko :", -1, "002 Brno", items, 20), 1);
  OnModal([](QDialog& dlg) { dlg.findChild<QPushButton*>("b_Cancel")->click(); });
  // Item 2 is preselected here, so the -1 can come only from cancelling.
  EXPECT_EQ(AskComboChoice("Vyberte ...", "Středisko :", 2, "", items, 20), -1);
}

TEST(SmallDialogs, NetToGrossShowsTheResultAndStaysOpen) {
  App();
  std::vector<std::int32_t> asked;
  TF_CistaHrubaMzda d("12 Nováková Jana", "Zadejte čistou mzdu", "Zadejte čistou mzdu", "Odpovídající hrubá", 10,
                      0, true, 0, [&](std::int32_t& net) {
                        asked.push_back(net);
                        // The callback gets the net by reference and may correct it; the dialog
                        // then writes 20001 back into the edit field.
                        net = 20001;  // the nearest net a gross wage reaches
                        return 25430;
                      });
  d.show();
  EXPECT_EQ(d.P_HrubaMzda->text(), T("0 Kč "));
  d.ce_EdNum->setText("20000,5");
  d.b_OK->click();
  // "20000,5" reaches the callback as 20000: the fraction is dropped, and one click asks once.
  ASSERT_EQ(asked, std::vector<std::int32_t>{20000});
  EXPECT_EQ(d.P_HrubaMzda->text(), T("25 430 Kč "));
  EXPECT_EQ(d.ce_EdNum->text(), T("20001"));
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.L_PocitaSe->isVisible());
  EXPECT_EQ(d.b_OK->text(), T("Vypočítej"));
  d.b_Cancel->click();
  EXPECT_FALSE(d.isVisible());
}

// A year the statutory table lacks has told itself already: no gross wage
// is shown, the typed net stays, and the dialog stays open.
TEST(SmallDialogs, NetToGrossOfAYearWithoutValuesShowsNoGross) {
  App();
  TF_CistaHrubaMzda d("1 X", "c", "p", "r", 10, 0, true, 0, [](std::int32_t&) -> std::int32_t {
    throw pel::core::statutory::StatutoryYearMissing(
        "funkce ProcSPPrac (chybí aktuální rok), kontaktujte naši firmu prosím");
  });
  d.show();
  d.ce_EdNum->setText("20000");
  d.b_OK->click();
  // The field is emptied, so no amount can be taken for a result.
  EXPECT_EQ(d.P_HrubaMzda->text(), QString());
  EXPECT_EQ(d.ce_EdNum->text(), T("20000"));
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.L_PocitaSe->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SmallDialogs, NetToGrossFailureRestoresTheLabel) {
  App();
  TF_CistaHrubaMzda d("1 X", "c", "p", "r", 10, 0, true, 0,
                      [](std::int32_t&) -> std::int32_t { throw std::runtime_error("range"); });
  d.show();
  // Compute() is called directly because this exception passes through to the caller, and Qt does
  // not support exceptions leaving a slot through its event loop.
  EXPECT_THROW(d.Compute(), std::runtime_error);
  EXPECT_FALSE(d.L_PocitaSe->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
