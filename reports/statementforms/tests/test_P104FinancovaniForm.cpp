// The financing form offscreen, its controls found by name: a click on
// "Erasmus+", saving the derived state budget, state OUT, a save that
// fails, and the navigation over the calling screen's rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "reports/statementforms/P104FinancovaniForm.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

// Employees by row number, with the flags the master record holds and the
// flags the last save wrote.
class FinancingForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    for (int id : {11, 0, 13, 14}) {
      auto e = std::make_unique<master::Type_Kmen_obj>();
      e->m().set_i32(master::kmen::ID_ZAM, id);
      employees.push_back(std::move(e));
    }
    stored[11] = {};
    stored[11][kBoxESF] = true;
  }

  TP104FinancingContext Context(std::vector<std::string> rows, int current = 0, bool read_only = false) {
    TP104FinancingContext c;
    c.rows = std::move(rows);
    c.current = current;
    c.read_only = read_only;
    c.employee_at = [this](int row) {
      return row >= 0 && row < static_cast<int>(employees.size()) ? employees[static_cast<std::size_t>(row)].get()
                                                                  : nullptr;
    };
    c.load = [this](master::Type_Kmen_obj& e) {
      TP104FinancovaniRec rec;
      ReadFinancingChecks(stored[e.EmployeeId()], rec);
      rec.NumberText = "Oč.:" + std::to_string(e.EmployeeId());
      ++loads[e.EmployeeId()];
      return rec;
    };
    c.save = [this](master::Type_Kmen_obj& e, const TP104FinancovaniRec& rec) {
      if (fail_save) throw std::runtime_error("disk full");
      saved[e.EmployeeId()] = rec;
    };
    return c;
  }

  static QCheckBox* BoxNamed(QWidget& form, const char* name) {
    auto* box = form.findChild<QCheckBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  std::map<std::int32_t, TP104Boxes> stored;
  std::map<std::int32_t, TP104FinancovaniRec> saved;
  std::map<std::int32_t, int> loads;
  bool fail_save = false;
};

constexpr const char* kOtherSourceBoxes[] = {"cbOstatniZrizovatel", "cbOstatniNPOPresJinySubjekt",
                                             "cbOstatniESFMimoMSMT", "cbOstatniDar", "cbOstatniJine"};

// "Erasmus+" ticks "Ostatní zdroje" and clears every other main source and
// every other other source; the saved record has SR 0.
TEST_F(FinancingForm, ErasmusTicksOtherSourcesAndSavesWithoutStateBudget) {
  TFormP104Financovani form(Context({"0"}));
  form.show();
  EXPECT_TRUE(BoxNamed(form, "cbESF333")->isChecked());
  EXPECT_FALSE(BoxNamed(form, "cbOstatniErasmus")->isEnabled());  // under an unchecked parent
  auto* save = form.findChild<QAction*>("M_Ulozit");
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());

  BoxNamed(form, "cbOstatniZdroje")->click();
  BoxNamed(form, "cbOstatniDar")->click();
  BoxNamed(form, "cbOstatniErasmus")->click();
  EXPECT_TRUE(BoxNamed(form, "cbOstatniErasmus")->isChecked());
  EXPECT_TRUE(BoxNamed(form, "cbOstatniZdroje")->isChecked());
  for (const char* name : {"cbSR333", "cbESF333", "cbNPOPrimyPrijemceSkola", "cbDoplnkovaCinnost", "cbFondOdmen"})
    EXPECT_FALSE(BoxNamed(form, name)->isChecked()) << name;
  for (const char* name : kOtherSourceBoxes) EXPECT_FALSE(BoxNamed(form, name)->isChecked()) << name;
  EXPECT_TRUE(save->isEnabled());

  save->trigger();
  ASSERT_EQ(saved.count(11), 1u);
  EXPECT_FALSE(saved[11].flags[kBoxSR]);
  EXPECT_TRUE(saved[11].flags[kBoxErasmus]);
  EXPECT_TRUE(saved[11].flags[kBoxOther]);
  EXPECT_FALSE(save->isEnabled());
}

// Unchecking the only main source leaves SR set in what is saved.
TEST_F(FinancingForm, NoMainSourceSavesTheStateBudget) {
  TFormP104Financovani form(Context({"0"}));
  form.show();
  BoxNamed(form, "cbESF333")->click();  // unchecks it
  EXPECT_TRUE(BoxNamed(form, "cbSR333")->isChecked());
  ASSERT_TRUE(form.SaveFinancing());
  EXPECT_TRUE(saved[11].flags[kBoxSR]);
  EXPECT_FALSE(saved[11].flags[kBoxESF]);
}

// State OUT: every box is disabled and "Uložit" is never enabled.
TEST_F(FinancingForm, StateOutDisablesEveryBox) {
  stored[11][kBoxOther] = true;
  TFormP104Financovani form(Context({"0", "2"}, 0, true));
  form.show();
  const auto boxes = form.findChildren<QCheckBox*>();
  ASSERT_EQ(boxes.size(), 16);
  for (QCheckBox* box : boxes) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  BoxNamed(form, "cbFondOdmen")->click();  // a disabled box takes no click
  EXPECT_FALSE(form.findChild<QAction*>("M_Ulozit")->isEnabled());
  EXPECT_FALSE(form.SaveFinancing());
  EXPECT_TRUE(saved.empty());
}

// A failed save says "Chyba ukládání dat.", keeps "Uložit" enabled and
// the form open when closing asks to save; No lets it go.
TEST_F(FinancingForm, FailedSaveKeepsTheFormOpen) {
  fail_save = true;
  TFormP104Financovani form(Context({"0"}));
  form.show();
  BoxNamed(form, "cbFondOdmen")->click();
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(dialogs->texts().find("Chcete uložit provedené změny ?"), std::string::npos) << dialogs->texts();
  EXPECT_NE(dialogs->texts().find("Chyba ukládání dat."), std::string::npos) << dialogs->texts();
  EXPECT_TRUE(form.findChild<QAction*>("M_Ulozit")->isEnabled());
  EXPECT_TRUE(saved.empty());

  dialogs->queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(form.close());
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_TRUE(form.close());
}

// The rows 0, 1, 2, 3: row 1's employee has id 0 and is passed over both
// ways; at the ends the buttons turn off. A single row leaves both off.
TEST_F(FinancingForm, NavigationPassesOverRowsWithoutAnEmployee) {
  TFormP104Financovani form(Context({"0", "1", "2", "3"}));
  form.show();
  auto* next = form.findChild<QToolButton*>("SPNext");
  auto* prev = form.findChild<QToolButton*>("SPPrev");
  ASSERT_NE(next, nullptr);
  ASSERT_NE(prev, nullptr);
  EXPECT_TRUE(next->isEnabled());
  next->click();
  EXPECT_EQ(form.CurrentPosition(), 2);
  EXPECT_EQ(loads[0], 0);
  EXPECT_EQ(form.findChild<QLabel*>("lbOsCislo")->text().toStdString(), "Oč.:13");
  next->click();
  EXPECT_EQ(form.CurrentPosition(), 3);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(prev->isEnabled());
  prev->click();
  prev->click();
  EXPECT_EQ(form.CurrentPosition(), 0);
  EXPECT_FALSE(prev->isEnabled());
  EXPECT_EQ(loads[0], 0);

  TFormP104Financovani single(Context({"2"}));
  EXPECT_FALSE(single.findChild<QToolButton*>("SPNext")->isEnabled());
  EXPECT_FALSE(single.findChild<QToolButton*>("SPPrev")->isEnabled());
}

}  // namespace
}  // namespace pel::reports
