// The windows of the month start, driven by their controls' names.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "mainwindow/forms/MonthStartForms.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using mainwindow::TMonthStartKind;
using mainwindow::TSameEmployeeChoice;

namespace {

// Acts on the modal window once it is up.
void when_shown(const std::function<void(QWidget&)>& act) {
  (void)qt_test_app();
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    act(*w);
  });
}

void click_button_named(QWidget& w, const char* name) {
  auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

// Both warnings: Ano and the key A start, Ne, N, Esc and Enter (Ne is the
// default) do not.
TEST(MonthStartForms, TheWarningsStartOnlyOnAno) {
  struct Case {
    const char* name;
    std::function<void(QWidget&)> act;
    bool started;
  };
  const Case cases[] = {
      {"Ano", [](QWidget& w) { click_button_named(w, "b_Yes"); }, true},
      {"Ne", [](QWidget& w) { click_button_named(w, "b_No"); }, false},
      {"key a", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_A); }, true},
      {"key n", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_N); }, false},
      {"Esc", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
      {"Enter", [](QWidget& w) { QTest::keyClick(w.findChild<QPushButton*>("b_No"), Qt::Key_Return); }, false},
  };
  for (const TMonthStartKind kind : {TMonthStartKind::Payroll, TMonthStartKind::Personnel}) {
    const char* form = kind == TMonthStartKind::Payroll ? "F_VarovaniNovMes" : "F_VarovaniNovMPe";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form) + " " + c.name);
      when_shown([&](QWidget& w) {
        EXPECT_EQ(w.objectName().toStdString(), form);
        EXPECT_EQ(w.windowTitle().toStdString(), mainwindow::MonthStartWarningText(kind).caption);
        EXPECT_TRUE(w.findChild<QPushButton*>("b_No")->isDefault());
        c.act(w);
      });
      EXPECT_EQ(mainwindow::ShowMonthStartWarning(nullptr, kind), c.started);
    }
  }
}

// The two versions side by side; each button, key and closing the window
// gives its choice.
TEST(MonthStartForms, TheSameEmployeeChoiceShowsBothVersionsAndGivesTheAnswer) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  master::Type_Kmen_obj payroll, ipe;
  payroll.m().set_text(master::kmen::PRIJMENI, "Malý");
  payroll.m().set_text(master::kmen::KRESTNI, "Jan");
  payroll.m().set_i32(master::kmen::OSCIS, 20);
  ipe.m().set_text(master::kmen::PRIJMENI, "Malý");
  ipe.m().set_text(master::kmen::KRESTNI, "Jan");
  ipe.m().set_i32(master::kmen::OSCIS, 21);
  struct Case {
    const char* name;
    std::function<void(QWidget&)> act;
    TSameEmployeeChoice choice;
  };
  const Case cases[] = {
      {"Ano", [](QWidget& w) { click_button_named(w, "b_Yes"); }, TSameEmployeeChoice::Same},
      {"Ne", [](QWidget& w) { click_button_named(w, "b_No"); }, TSameEmployeeChoice::Different},
      {"Storno", [](QWidget& w) { click_button_named(w, "b_Storno"); }, TSameEmployeeChoice::Stop},
      {"key a", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_A); }, TSameEmployeeChoice::Same},
      {"key n", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_N); }, TSameEmployeeChoice::Different},
      {"Esc", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }, TSameEmployeeChoice::Stop},
      {"closed", [](QWidget& w) { w.close(); }, TSameEmployeeChoice::Stop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    when_shown([&](QWidget& w) {
      EXPECT_EQ(w.objectName().toStdString(), "F_Ipe2InNovZam");
      EXPECT_EQ(w.findChild<QLabel*>("L_JmenoPrijmeni")->text().toStdString(), "Jan Malý");
      EXPECT_EQ(w.findChild<QLabel*>("L_M_OsCis")->text().toStdString(), "20");
      EXPECT_EQ(w.findChild<QLabel*>("L_P_OsCis")->text().toStdString(), "21");
      EXPECT_NE(w.findChild<QLabel*>("L_P_SpecCinn"), nullptr);
      EXPECT_TRUE(w.findChild<QPushButton*>("b_Storno")->isDefault());
      c.act(w);
    });
    EXPECT_EQ(mainwindow::ShowSameEmployeeChoice(nullptr, payroll, ipe), c.choice);
  }
  records::FreeDfdFiles();
}

// The fill's form runs the fill once it is up, refuses to close while it
// runs, says how it ended and closes by itself, also after a failure.
TEST(MonthStartForms, TheHistoryFillClosesByItselfAndSaysHowItEnded) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  auto& told = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  (void)qt_test_app();
  for (const bool ends_well : {true, false}) {
    SCOPED_TRACE(ends_well ? "finished" : "failed");
    told.clear();
    std::string ending;
    const bool finished = mainwindow::ShowSalaryHistoryFill(nullptr, [&] {
      QWidget* w = QApplication::activeModalWidget();
      EXPECT_NE(w, nullptr);
      if (w == nullptr) return false;
      EXPECT_EQ(w->objectName().toStdString(), "FormMMZVH");
      EXPECT_FALSE(w->findChild<QLabel*>("P_Vnitrek")->isVisible());
      w->close();  // refused: the fill runs
      EXPECT_TRUE(w->isVisible());
      return ends_well;
    }, &ending);
    EXPECT_EQ(finished, ends_well);
    EXPECT_NE(told.texts().find("Akce se ještě provádí, nelze skončit"), std::string::npos) << told.texts();
    EXPECT_EQ(ending, ends_well ? "Dokončeno" : "Nedokončeno");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
