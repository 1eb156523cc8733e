// The dialog "Výběr všech záznamů nebo za období" offscreen, its controls
// found by name: where the spins start, what OK gives with either choice,
// and a range whose start is after its end closing neither by OK nor by
// Storno until it is put right.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/personnelcoursesforms/F_VseObd.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::personnelcoursesforms {
namespace {

using core::TYPOBDOBI;

// Looks a control up by its object name, so the names set in the form's constructor are part of
// what these tests rely on. A renamed control shows up as a failure carrying the old name.
template <class T>
T* Child(QWidget& d, const char* name) {
  T* w = d.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Has to be called before the dialog is opened, because exec() blocks the test. The zero timer
// fires only once the dialog's own event loop runs, and the action then works on the active modal
// window. Actions may capture the test's locals by reference, as the dialog closes within the same
// scope.
void WhenShown(std::function<void(TF_VyberVseNeboObdobi&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<TF_VyberVseNeboObdobi*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

// Works on disabled spins too, since setValue is not user input. Values outside a spin's range
// would be clamped, so the tests use years within the range they pass.
void SetSpins(TF_VyberVseNeboObdobi& d, int from_month, int from_year, int to_month, int to_year) {
  Child<QSpinBox>(d, "se_OdMes")->setValue(from_month);
  Child<QSpinBox>(d, "se_OdRok")->setValue(from_year);
  Child<QSpinBox>(d, "se_DoMes")->setValue(to_month);
  Child<QSpinBox>(d, "se_DoRok")->setValue(to_year);
}

class AllOrPeriodForm : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  // Empties the recorder after reading, so each pass of a loop sees only the messages of its own
  // dialog.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& e : rec_.entries()) texts.push_back(e.message.text);
    rec_.clear();
    return texts;
  }
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // The reference is bound while owned_ still holds the recorder, and host_ takes the pointer
  // afterwards. Members are initialised in the order of declaration, so these three must keep
  // theirs.
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(AllOrPeriodForm, TheSpinsStartAtTodayOrInTheYearOfTheRangesEndAtItsStart) {
  const struct {
    const char* what;
    TYPOBDOBI today, from, to;
    int from_month, from_year, to_month, to_year;
  } cases[] = {
      // Report 100 on 15 February 2026: today three months back.
      {"widest range", {11, 2025}, {1, 2011}, {12, 2041}, 11, 2025, 11, 2025},
      {"today in the last year", {5, 2026}, {1, 2025}, {12, 2026}, 1, 2026, 5, 2026},
      {"a range of one year", {5, 2026}, {3, 2026}, {12, 2026}, 3, 2026, 5, 2026},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog is only constructed, not run, so the starting state can be read without an event
    // loop.
    TF_VyberVseNeboObdobi d(nullptr, c.today, c.from, c.to);
    EXPECT_EQ(d.windowTitle().toStdString(), "Výběr všech záznamů nebo za období");
    EXPECT_EQ(d.size(), QSize(564, 232));
    EXPECT_EQ(Child<QSpinBox>(d, "se_OdMes")->value(), c.from_month);
    EXPECT_EQ(Child<QSpinBox>(d, "se_OdRok")->value(), c.from_year);
    EXPECT_EQ(Child<QSpinBox>(d, "se_DoMes")->value(), c.to_month);
    EXPECT_EQ(Child<QSpinBox>(d, "se_DoRok")->value(), c.to_year);
    EXPECT_EQ(Child<QSpinBox>(d, "se_OdRok")->minimum(), c.from.ROK);
    EXPECT_EQ(Child<QSpinBox>(d, "se_DoRok")->maximum(), c.to.ROK);
    EXPECT_EQ(Child<QSpinBox>(d, "se_DoMes")->maximum(), 12);
    EXPECT_TRUE(Child<QRadioButton>(d, "rb_VsechnyZaznamy")->isChecked());
    for (const char* name : {"se_OdMes", "se_OdRok", "se_DoMes", "se_DoRok", "L_Od", "L_Do", "L_OdMes", "L_DoRok"})
      EXPECT_FALSE(Child<QWidget>(d, name)->isEnabled()) << name;
    // Clicking goes through the toggled signal and so tests the connection to EnablePeriod, not
    // just the function.
    Child<QRadioButton>(d, "rb_Obdobi")->click();
    for (const char* name : {"se_OdMes", "se_DoRok", "L_Od", "L_DoMes"})
      EXPECT_TRUE(Child<QWidget>(d, name)->isEnabled()) << name;
  }
}

TEST_F(AllOrPeriodForm, OkGivesTheWholeRangeOrTheMonthsChosen) {
  const struct {
    const char* what;
    bool period;
    TYPOBDOBI from, to;
  } cases[] = {
      {"all records", false, {1, 2011}, {12, 2041}},
      {"one month", true, {3, 2026}, {3, 2026}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WhenShown([&c](TF_VyberVseNeboObdobi& d) {
      // Both cases put 3/2026 into the spins. With all records chosen these must not come through,
      // and the result stays 1/2011 to 12/2041.
      SetSpins(d, 3, 2026, 3, 2026);
      if (c.period) Child<QRadioButton>(d, "rb_Obdobi")->click();
      Child<QPushButton>(d, "b_OK")->click();
    });
    TYPOBDOBI from{1, 2011}, to{12, 2041};
    EXPECT_TRUE(ShowAllOrPeriodForm({2, 2026}, from, to));
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AllOrPeriodForm, OdAfterDoClosesNeitherByOkNorByStornoUntilCorrected) {
  for (const char* button : {"b_OK", "b_Storno"}) {
    SCOPED_TRACE(button);
    bool still_open = false;
    WhenShown([&](TF_VyberVseNeboObdobi& d) {
      Child<QRadioButton>(d, "rb_Obdobi")->click();
      // The start is one month after the end. The button and then d.close() are both refused,
      // which accounts for the two messages expected below.
      SetSpins(d, 5, 2026, 4, 2026);
      Child<QPushButton>(d, button)->click();
      d.close();
      still_open = d.isVisible();
      // The range is put right before the second click. Without that the dialog would refuse again
      // and exec() would not return.
      SetSpins(d, 4, 2026, 5, 2026);
      Child<QPushButton>(d, button)->click();
    });
    TYPOBDOBI from{1, 2011}, to{12, 2041};
    const bool ok = ShowAllOrPeriodForm({2, 2026}, from, to);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Hodnota Od musí být menší nebo rovna hodnotě Do",
                                                    "Hodnota Od musí být menší nebo rovna hodnotě Do"}));
    EXPECT_EQ(ok, std::string(button) == "b_OK");
    // Storno leaves the range as given.
    EXPECT_EQ(from, (ok ? TYPOBDOBI{4, 2026} : TYPOBDOBI{1, 2011}));
    EXPECT_EQ(to, (ok ? TYPOBDOBI{5, 2026} : TYPOBDOBI{12, 2041}));
  }
}

}  // namespace
}  // namespace pel::reports::personnelcoursesforms
