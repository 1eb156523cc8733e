#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "core/dates/S_DATE.h"
#include "editors/master/engine/tests/editor_test_support.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/files/S_Soubor.h"
#include "records/controls/DFDEdit.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

using testing::EditorCompany;

// The editor shown on one active employee of May 2026, the user typing into
// named controls and leaving them.
class EditorDerived : public ::testing::Test {
 protected:
  void Open() {
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 1, .ppos = 1}});
    params::SetNetworkLockingOn(true);
    list = company.OpenList();
    f.OpenRecord(*list, *list->FindById(101), {}, env);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_FALSE(f.Session().ReadOnlyMode);
  }
  template <typename T>
  T* Control(const char* name) {
    auto* c = f.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Types the text into the control and leaves it for another one.
  void TypeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    next->setFocus();
    QApplication::processEvents();
  }
  // The code lists of the test build are not loaded: the combo gets its own.
  void Select(const char* combo, int number) {
    auto* c = Control<records::TDFDCmbBxEdit>(combo);
    c->SetItemsFromArray({"0 - žádná", "1 - první", "2 - druhá", "3 - třetí", "9 - devátá"});
    c->SelectByNumber(number);
    ASSERT_EQ(c->SelectedNumber(), number) << combo;
  }

  bool app_ = (static_cast<void>(qt_test_app()), true);  // before any widget
  EditorCompany company;
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  TF_Aktualizace_kmene f;
};

TEST_F(EditorDerived, LeavingTheActualEndPutsTheDayAfterIntoTheEndDate) {
  Open();
  auto* actual = Control<records::TDFDDateEdit>("de_SkutVystup");
  auto* after = Control<records::TDFDDateEdit>("de_Vystup");
  auto* next = Control<QWidget>("ne_SkutUvazek");
  struct Case {
    const char* typed;
    core::TYPDATUM after;
  };
  for (const Case& c : {Case{"15.03.2025", core::PackDate(16, 3, 2025)}, Case{"31.12.2025", core::PackDate(1, 1, 2026)},
                        Case{"", core::EmptyDate()}}) {
    SCOPED_TRACE(c.typed);
    TypeAndLeave(actual, QString::fromUtf8(c.typed), next);
    EXPECT_EQ(after->AsDate(), c.after);
  }
  // A text that is no date leaves the end date as it was.
  TypeAndLeave(actual, "15.03.2025", next);
  TypeAndLeave(actual, "32.13.2025", next);
  EXPECT_EQ(after->AsDate(), core::PackDate(16, 3, 2025));
  f.close();
}

TEST_F(EditorDerived, ChangedWeeklyHoursOfferTheHolidayDailyHours) {
  Open();
  auto* weekly = Control<records::TDFDNumEdit>("ne_SkutUvazek");
  auto* daily = Control<records::TDFDNumEdit>("ne_DenniUvaz");
  auto* next = Control<QWidget>("de_SkutVystup");
  // Whole hours: the edits of this build show these items without decimals.
  Select("cb_KatZprac", 1);
  Select("cb_DruhCinnosti", 0);
  struct Case {
    const char* name;
    double daily_before;
    std::optional<platform::Answer> answer;
    double daily_after;
  };
  for (const Case& c : {Case{"Ano", 8, platform::Answer::Yes, 7}, Case{"Ne", 8, platform::Answer::No, 8},
                        Case{"empty takes it unasked", 0, std::nullopt, 7}}) {
    SCOPED_TRACE(c.name);
    weekly->SetValue(40);
    weekly->MarkValueShown();
    daily->SetValue(c.daily_before);
    company.host().clear();
    if (c.answer) company.host().queue_answer(*c.answer);
    TypeAndLeave(weekly, "35", next);
    EXPECT_DOUBLE_EQ(daily->Value(), c.daily_after);
    const auto& asked = company.host().entries();
    ASSERT_EQ(asked.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(asked[0].message.caption, "Přepočítat 52e-Denní úvazek?");
      EXPECT_NE(asked[0].message.text.find("Skutečný úvazek: 35.00 hod.; Aktuální Denní úvazek: 8.00 hod.;"),
                std::string::npos);
      EXPECT_NE(asked[0].message.text.find("úvazku: 7.00 hod.;"), std::string::npos);
    }
  }
  // Leaving unchanged hours asks nothing again.
  company.host().clear();
  daily->SetValue(8);
  weekly->setFocus();
  next->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(company.host().entries().empty());
  EXPECT_DOUBLE_EQ(daily->Value(), 8);
  f.close();
}

TEST_F(EditorDerived, TheRemainingHolidayFollowsTheHolidayItemsAsTheyAreTyped) {
  Open();
  auto* hours = Control<QLineEdit>("DFDNumEditZustatekHod");
  auto* days = Control<QLineEdit>("DFDNumEditZustatekDnu");
  EXPECT_TRUE(hours->isReadOnly());
  EXPECT_TRUE(days->isReadOnly());
  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  auto* entitlement = Control<QLineEdit>("ne_DovNarokHod");
  auto* taken = Control<QLineEdit>("ne_DovCerpaniHod");
  auto* daily = Control<QLineEdit>("ne_DenniUvaz");
  TypeAndLeave(daily, "8", taken);
  TypeAndLeave(entitlement, "160", taken);
  TypeAndLeave(taken, "40", entitlement);
  EXPECT_EQ(hours->text(), "120.00");
  EXPECT_EQ(days->text(), "15");
  // The actual daily hours are an input but no trigger.
  Control<records::TDFDNumEdit>("ne_SkutDenUvaz")->SetValue(4);
  EXPECT_EQ(days->text(), "15");
  TypeAndLeave(entitlement, "126", taken);
  EXPECT_EQ(hours->text(), "86.00");
  EXPECT_EQ(days->text(), "10,5");  // 10.75 days to the half below, with the decimal comma
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
