// The levy change dialog driven offscreen: a row without a levy record cannot
// be used, a lowering stops at the old amount, a change set back to 0 returns
// its row to "neměnit" and "OK, uložit" then asks whether to go on editing;
// a real change is applied only after "Uložit změny?" is answered Yes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "editors/bulk/forms/F_ZmenOdvod.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::bulk {
namespace {

class LevyChangeDialog : public ::testing::Test {
 protected:
  LevyChangeDialog() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // The dialog only asks whether a row has a record; it never reads it.
    auto* any = reinterpret_cast<payrolldata::Type_Odvody_obj*>(&marker_);
    rows_ = {{true, 111, "Všeobecná zdravotní pojišťovna ČR", any, 1000},
             {true, 209, "Zaměstnanecká pojišťovna Škoda", nullptr, 0},
             {false, 1, "Sociální pojištění", any, 300}};
  }
  template <typename T>
  T* Control(QDialog& d, const char* name) {
    T* c = d.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void Leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
  }

  int marker_ = 0;
  std::vector<TLevyRow> rows_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(LevyChangeDialog, RowWithoutRecordAndTheLimitsOfAChange) {
  TF_ZmenaOdvodu d(rows_);
  d.show();
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Změňte..."));
  auto* missing = Control<QComboBox>(d, "cbx_Smer_Z2");
  EXPECT_FALSE(missing->isEnabled());
  EXPECT_EQ(Control<QSpinBox>(d, "se_Zmena_Z2")->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Control<QSpinBox>(d, "se_Puvodni_Z1")->value(), 1000);
  EXPECT_FALSE(Control<QPushButton>(d, "b_OK")->isEnabled());

  // Clicking a change field while its row says "neměnit".
  auto* change = Control<QSpinBox>(d, "se_Zmena_Z1");
  QTest::mouseClick(change, Qt::LeftButton);
  EXPECT_TRUE(host_->saw("Hodnotu nelze editovat, dokud nezměníte hodnotu v poli: Snížit/Zvýšit"));

  auto* direction = Control<QComboBox>(d, "cbx_Smer_Z1");
  direction->setCurrentIndex(0);  // "snížit o"
  EXPECT_FALSE(change->isReadOnly());
  EXPECT_EQ(change->maximum(), 1000);
  change->setValue(1500);
  EXPECT_EQ(change->value(), 1000);
  EXPECT_EQ(rows_[0].change, 1000);
  direction->setCurrentIndex(2);  // "zvýšit o"
  EXPECT_EQ(change->maximum(), static_cast<int>(kLevyIncreaseMaximum));

  // Back to 0 and away: the row says "neměnit" again; OK asks to go on.
  change->setValue(0);
  Leave(change);
  EXPECT_EQ(direction->currentIndex(), 1);
  EXPECT_TRUE(change->isReadOnly());
  EXPECT_EQ(rows_[0].direction, TLevyDirection::Keep);
  ASSERT_TRUE(Control<QPushButton>(d, "b_OK")->isEnabled());
  host_->queue_answer(platform::Answer::Yes);
  QTest::mouseClick(Control<QPushButton>(d, "b_OK"), Qt::LeftButton);
  EXPECT_TRUE(host_->saw("Není zadána žádná změna, chcete pokračovat v editaci?"));
  EXPECT_TRUE(d.isVisible());
  host_->queue_answer(platform::Answer::No);
  QTest::mouseClick(Control<QPushButton>(d, "b_OK"), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(LevyChangeDialog, SaveAsksOnceAndStornoAsksNothing) {
  {
    TF_ZmenaOdvodu d(rows_);
    d.show();
    Control<QComboBox>(d, "cbx_Smer_O1")->setCurrentIndex(2);
    auto* change = Control<QSpinBox>(d, "se_Zmena_O1");
    change->selectAll();
    QTest::keyClicks(change, "250");
    host_->queue_answer(platform::Answer::No);
    QTest::mouseClick(Control<QPushButton>(d, "b_OK"), Qt::LeftButton);
    EXPECT_TRUE(host_->saw("Chcete skutečně uložit provedené změny?"));
    EXPECT_TRUE(d.isVisible());
    host_->queue_answer(platform::Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(d, "b_OK"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(rows_[2].direction, TLevyDirection::Increase);
    EXPECT_EQ(rows_[2].change, 250);
  }
  host_->clear();
  TF_ZmenaOdvodu d(rows_);
  d.show();
  QTest::mouseClick(Control<QPushButton>(d, "b_Storno"), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(host_->entries().empty());
}

}  // namespace
}  // namespace pel::editors::bulk
