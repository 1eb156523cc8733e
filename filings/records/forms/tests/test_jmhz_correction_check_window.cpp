// The check of the reports of January to April 2026 in its protocol
// window: the window the first run makes and the later ones clear, what a
// run shows in it, the company parameters it makes only for itself, and
// the check started as table form 226 over the period's own master files.
#include <gtest/gtest.h>

#include <QApplication>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "filings/records/forms/JmhzCorrectionCheckWindow.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings {
namespace {

struct Person {
  const char* residence;
  const char* declaration;
  const char* status = "1";
};

// The company of period 3/2026.
class JmhzCorrectionCheckWindowTest : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
  }
  void TearDown() override {
    CloseJmhzCorrectionCheckWindow();
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }

  TJmhzMonthLoader Loader() {
    return [this](int month, bool) -> std::unique_ptr<master::TExtObjectListKmen> {
      loaded_.push_back(month);
      auto list = std::make_unique<master::TExtObjectListKmen>();
      for (const Person& p : months_[month]) {
        auto k = std::make_unique<master::Type_Kmen_obj>();
        k->SetRecord(master::KmenImage{}, true);
        EXPECT_TRUE(k->SetItemByKey("Y2w", p.residence));
        EXPECT_TRUE(k->SetItemByKey("Y23a", p.declaration));
        EXPECT_TRUE(k->SetItemByKey("Y10d", p.status));
        list->Add(std::move(k));
      }
      return list;
    };
  }
  static std::vector<std::string> Texts(const ui::TInfotextForm& w) {
    std::vector<std::string> out;
    for (const core::TDisplayLine& l : w.ShownLines()) out.push_back(l.text);
    return out;
  }

  std::map<int, std::vector<Person>> months_;
  std::vector<int> loaded_;
};

TEST_F(JmhzCorrectionCheckWindowTest, ARunShowsItsProtocolAndTheNextRunClearsIt) {
  EXPECT_EQ(JmhzCorrectionCheckWindow(), nullptr);
  months_[2] = {{"CZ", "1"}};
  months_[3] = {{"SK", "6"}, {"CZ", "1", "31"}};
  ShowJmhzCorrectionCheck(Loader());
  ui::TInfotextForm* window = JmhzCorrectionCheckWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Kontrola nutnosti oprav JMHZ 01-04/2026");
  EXPECT_EQ(loaded_, (std::vector<int>{3, 2, 1}));
  const std::vector<std::string> first = Texts(*window);
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first[0], "Nyní se provede test nutnosti oprav v jednotlivých měsících");
  EXPECT_EQ(first[2], "*** probíhá kontrola měsíce : 3/2026");
  EXPECT_EQ(first[3], "*** probíhá kontrola měsíce : 2/2026");
  EXPECT_EQ(first[4], "- doporučeno opravit");
  EXPECT_EQ(first[6], "Chyba indikace slev mohla být v měsících : 2/2026 ");
  EXPECT_EQ(first.back(), "3.odešlete");
  EXPECT_EQ(window->ShownLines()[0].style, core::TextStyle::Main);
  EXPECT_EQ(window->ShownLines()[2].style, core::TextStyle::Plain);

  // Closed by the user, the window keeps the text for reading.
  window->close();
  EXPECT_EQ(Texts(*window), first);

  // The next run uses the same window and starts it empty.
  months_.clear();
  loaded_.clear();
  ShowJmhzCorrectionCheck(Loader());
  EXPECT_EQ(JmhzCorrectionCheckWindow(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Texts(*window), (std::vector<std::string>{"Nyní se provede test nutnosti oprav v jednotlivých měsících",
                                                      std::string(62, '*'), "*** probíhá kontrola měsíce : 3/2026",
                                                      "*** probíhá kontrola měsíce : 2/2026",
                                                      "*** probíhá kontrola měsíce : 1/2026",
                                                      "Není nutno dělat opravy JMHZ"}));
}

// Started again while a run reads its months, the check runs once: the
// second start neither clears the window nor adds to it.
TEST_F(JmhzCorrectionCheckWindowTest, AStartDuringARunLeavesTheRunAlone) {
  months_[1] = {{"CZ", "1"}};
  TJmhzMonthLoader inner = Loader();
  bool started_again = false;
  ShowJmhzCorrectionCheck([&](int month, bool in) {
    if (month == 2 && !started_again) {
      started_again = true;
      ShowJmhzCorrectionCheck(inner);
    }
    return inner(month, in);
  });
  EXPECT_TRUE(started_again);
  EXPECT_EQ(loaded_, (std::vector<int>{3, 2, 1}));
  const std::vector<std::string> lines = Texts(*JmhzCorrectionCheckWindow());
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Nyní se provede test nutnosti oprav v jednotlivých měsících");
  EXPECT_EQ(lines[6], "Chyba indikace slev mohla být v měsících : 1/2026 ");
}

// Parameters in place stay in place; parameters the run had to make go
// with the run.
TEST_F(JmhzCorrectionCheckWindowTest, OnlyTheParametersTheRunMadeAreFreed) {
  params::TParam* installed = params::CompanyParamsOrNull();
  ASSERT_NE(installed, nullptr);
  ShowJmhzCorrectionCheck(Loader());
  EXPECT_EQ(params::CompanyParamsOrNull(), installed);

  std::unique_ptr<params::TParam> kept = params::SetCompanyParams(nullptr);
  loaded_.clear();
  ShowJmhzCorrectionCheck(Loader());
  EXPECT_EQ(loaded_, (std::vector<int>{3, 2, 1}));  // the period's own parameters: 3/2026
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
  (void)params::SetCompanyParams(std::move(kept));
}

// Started by the main window's dispatcher the check reads the period's
// master files; the months before the period's own have none here and are
// passed over.
TEST_F(JmhzCorrectionCheckWindowTest, TableForm226RunsTheCheck) {
  RegisterJmhzCorrectionCheck();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kJmhzCorrectionCheckForm);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = kJmhzCorrectionCheckForm;
  EXPECT_FALSE((*opener)(call));
  ui::TInfotextForm* window = JmhzCorrectionCheckWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Kontrola nutnosti oprav JMHZ 01-04/2026");
  std::vector<std::string> months;
  for (const std::string& l : Texts(*window))
    if (l.starts_with("*** ")) months.push_back(l);
  EXPECT_EQ(months, (std::vector<std::string>{"*** probíhá kontrola měsíce : 3/2026",
                                              "*** probíhá kontrola měsíce : 2/2026",
                                              "*** probíhá kontrola měsíce : 1/2026"}));
  const std::string last = Texts(*window).back();
  EXPECT_TRUE(last == "Není nutno dělat opravy JMHZ" || last == "3.odešlete") << last;
}

}  // namespace
}  // namespace pel::filings
