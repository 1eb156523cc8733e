#include "ui/app/window_system.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include "core/inform/window_metrics.h"
#include "ui/tests/qt_test_app.h"

namespace {

// One notch of the wheel turned over `w`; answers whether `w` kept it.
bool TurnWheelOver(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
  return wheel.isAccepted();
}

// A clerk scrolling an editor past its lists and numbers changes none of
// them; in the control she is typing into the wheel still turns the value.
TEST(WindowSystem, TheWheelTurnsOnlyTheFocusedComboOrSpinBox) {
  QApplication& app = qt_test_app();
  ui::IgnoreWheelUnlessFocused(app);
  ui::IgnoreWheelUnlessFocused(app);  // a second guard would change nothing
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* typing = new QLineEdit(&form);
  auto* combo = new QComboBox(&form);
  combo->addItems({"1", "2", "3"});
  combo->setCurrentIndex(1);
  auto* editable = new QComboBox(&form);
  editable->setEditable(true);
  editable->addItems({"A", "B", "C"});
  editable->setCurrentIndex(1);
  auto* spin = new QSpinBox(&form);
  spin->setValue(5);
  auto* date = new QDateEdit(QDate(2026, 1, 15), &form);
  for (QWidget* w : std::initializer_list<QWidget*>{typing, combo, editable, spin, date}) layout->addWidget(w);
  form.show();
  QApplication::setActiveWindow(&form);
  typing->setFocus();
  QApplication::processEvents();

  // The wheel no longer gives them the focus on its way.
  for (QWidget* w : std::initializer_list<QWidget*>{combo, editable, spin, date})
    EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus) << w->metaObject()->className();

  for (QWidget* w : std::initializer_list<QWidget*>{combo, editable, spin, date})
    EXPECT_FALSE(TurnWheelOver(w)) << w->metaObject()->className() << " kept the wheel from its window";
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(editable->currentIndex(), 1);
  EXPECT_EQ(spin->value(), 5);
  EXPECT_EQ(date->date(), QDate(2026, 1, 15));

  combo->setFocus();
  (void)TurnWheelOver(combo);
  EXPECT_EQ(combo->currentIndex(), 2);
  spin->setFocus();
  (void)TurnWheelOver(spin);
  EXPECT_NE(spin->value(), 5);
}

// The question boxes and file dialogs of Qt speak Czech like the suite.
TEST(WindowSystem, QtsOwnButtonsAreCzech) {
  QApplication& app = qt_test_app();
  QTranslator* czech = ui::InstallCzechQtTranslations(app);
  ASSERT_NE(czech, nullptr) << "Qt's Czech translations (qt6-translations-l10n) are not installed";
  QMessageBox box(QMessageBox::Question, "Otázka", "Uložit?", QMessageBox::Yes | QMessageBox::No);
  const QString yes = box.button(QMessageBox::Yes)->text().remove('&');
  const QString no = box.button(QMessageBox::No)->text().remove('&');
  QCoreApplication::removeTranslator(czech);
  delete czech;
  EXPECT_EQ(yes, "Ano");
  EXPECT_EQ(no, "Ne");
}

// A title bar higher than the dialogs' design makes them grow by the
// difference; the programs learn its height when they prepare the window
// system, before any dialog shows.
TEST(WindowSystem, TheDialogsLearnTheSystemsCaptionHeight) {
  class TallCaptions : public QProxyStyle {
   public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
      return metric == PM_TitleBarHeight ? 30 : QProxyStyle::pixelMetric(metric, option, widget);
    }
  };
  QApplication& app = qt_test_app();
  const QString style_name = app.style()->name();
  QApplication::setStyle(new TallCaptions);
  pel::core::SetCaptionHeight(0);
  ASSERT_EQ(pel::core::GlobalCaptionExcess(), 0);
  ui::PrepareWindowSystem(app);
  const int excess = pel::core::GlobalCaptionExcess();
  for (QTranslator* t : app.findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  QApplication::setStyle(style_name);
  pel::core::SetCaptionHeight(0);
  EXPECT_EQ(excess, 7);
}

}  // namespace
