#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "qt_test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/F_OdObd_DoObd.h"

using pel::core::MakePeriod;
using pel::core::TYPOBDOBI;
using ui::TF_OdObdDoObd;

namespace {

void WhenShown(std::function<void(TF_OdObdDoObd&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<TF_OdObdDoObd*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

struct Recording {
  std::unique_ptr<platform::RecordingDialogHost> owned = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec = *owned;
  platform::ScopedDialogHost host{std::move(owned)};
};

}  // namespace

TEST(PeriodRangeForm, ListsTheBoundsAndPreselectsTheRange) {
  qt_test_app();
  TF_OdObdDoObd d("Potvrzení", MakePeriod(1, 2025), MakePeriod(12, 2026), MakePeriod(3, 2025), MakePeriod(12, 2026));
  ASSERT_EQ(d.cb_OdObdobi->count(), 24);
  EXPECT_EQ(d.cb_OdObdobi->currentText(), "03/2025");
  EXPECT_EQ(d.cb_DoObdobi->currentText(), "12/2026");
  EXPECT_EQ(d.cb_DoObdobi->maxVisibleItems(), 24);  // all of them without scrolling
  EXPECT_FALSE(d.L_Nadpis->isHidden());
  TF_OdObdDoObd plain("", MakePeriod(1, 2026), MakePeriod(13, 2026), MakePeriod(1, 2026), MakePeriod(13, 2026));
  EXPECT_TRUE(plain.L_Nadpis->isHidden());
  // A closing thirteenth period lists up to December; its own "to" is not
  // among the months and starts without a selection.
  EXPECT_EQ(plain.cb_DoObdobi->count(), 12);
  EXPECT_EQ(plain.cb_DoObdobi->currentIndex(), -1);
}

TEST(PeriodRangeForm, OkTakesAValidPairAndStornoLeavesTheRange) {
  qt_test_app();
  Recording r;
  const TYPOBDOBI lower = MakePeriod(1, 2025), upper = MakePeriod(5, 2026);
  const struct {
    int from_index, to_index;
    bool ok;       // press OK (else Storno)
    bool taken;
    int warnings;  // "Hodnota Od musí být ..." before it closes
  } cases[] = {
      {10, 14, true, true, 0},   // 11/2025 - 03/2026
      {14, 14, true, true, 0},   // one month
      {10, 14, false, false, 0}, // Storno before any OK
      {14, 10, true, true, 1},   // turned round: refused, then set right
  };
  for (const auto& c : cases) {
    r.rec.clear();
    TYPOBDOBI from = lower, to = upper;
    WhenShown([c](TF_OdObdDoObd& d) {
      d.cb_OdObdobi->setCurrentIndex(c.from_index);
      d.cb_DoObdobi->setCurrentIndex(c.to_index);
      (c.ok ? d.b_OK : d.b_Storno)->click();
      if (d.isVisible()) {
        // Still open after the refusal: the user mends the range.
        d.cb_DoObdobi->setCurrentIndex(c.from_index);
        d.b_OK->click();
      }
    });
    EXPECT_EQ(ui::ShowPeriodRangeForm("", from, to, lower, upper), c.taken);
    EXPECT_EQ(static_cast<int>(r.rec.entries().size()), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(r.rec.entries()[0].message.text, "Hodnota Od musí být menší nebo rovna hodnotě Do");
    }
    if (!c.taken) {
      EXPECT_EQ(from, lower);
      EXPECT_EQ(to, upper);
      continue;
    }
    const int to_index = c.warnings ? c.from_index : c.to_index;
    EXPECT_EQ(from, pel::core::AddPeriods(c.from_index, lower));
    EXPECT_EQ(to, pel::core::AddPeriods(to_index, lower));
  }
}
