/*
 * Runs TShowObject against a real QtDialogHost and checks the widgets it produces, from the first
 * bar added to the last removed. The manager never sees the window; calls reach it through the
 * installed host.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/progress/TShowObject.h"
#include "qt_test_app.h"
#include "ui/dialogs/U_Prform.h"
#include "ui/dialogs/qt_dialog_host.h"

namespace {

// The engine's progress manager drives the drawn window through the host:
// bars stack, show their share and label, go with their operation, and the
// stop button reaches the operation's poll.
TEST(ProgressWindow, TheManagerDrawsItsBarsInTheWindow) {
  qt_test_app();
  auto owned = std::make_unique<ui::QtDialogHost>();
  ui::QtDialogHost* host = owned.get();
  // The guard takes over the host, so the raw pointer kept beforehand is the way to reach it from
  // here on.
  platform::ScopedDialogHost guard(std::move(owned));
  std::int64_t now = 0;
  // Time comes from this variable, so adding 1000 to it lets time pass for the manager without
  // waiting.
  pel::core::TShowObject show([&] { return now; });

  pel::core::TProgresPanel* outer = nullptr;
  pel::core::TProgresPanel* inner = nullptr;
  show.AddBar(outer);
  show.AddBar(inner);
  ui::TProgressScreen* w = host->progress_window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->BarCount(), 2);
  show.SetBarRange(inner, 100, 200);
  show.SetBarText(inner, "Zaměstnanec 150");
  now += 1000;
  show.SetBarPosition(inner, 150);
  const auto gauges = w->findChildren<QProgressBar*>("GProgLista");
  ASSERT_EQ(gauges.size(), 2);
  // In the range 100 to 200, position 150 is (150 - 100) / 100, shown as 50 percent.
  EXPECT_EQ(gauges[1]->value(), 50);
  const auto labels = w->findChildren<QLabel*>("LBNazev");
  EXPECT_EQ(labels[1]->text(), QString("Zaměstnanec 150"));

  auto* stop = w->findChild<QPushButton*>("BtZrus");
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->isVisible());
  host->progress_enable_cancel(0, true);
  EXPECT_TRUE(stop->isVisible());
  EXPECT_FALSE(show.IsStopRequested());
  stop->click();
  EXPECT_TRUE(show.IsStopRequested());

  show.RemoveBar(inner);
  EXPECT_EQ(w->BarCount(), 1);
  show.RemoveBar(outer);
  EXPECT_EQ(w->BarCount(), 0);
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
