/*
 * Checks the month and ID dialog by itself, then the whole status query from its entry functions
 * to the written file and the protocol window. The dialog tests click real buttons and read back
 * the confirmed values. The query tests put a scripted dialog, save question, date and period into
 * the context's openers, so they run without a user and give fixed file names. Files go to a
 * temporary folder, and the window and openers are dropped after each test because they live in
 * the shared context.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "filings/jmhz/dzmh/forms/DzmhFormOpeners.h"
#include "filings/jmhz/dzmh/forms/F_MesicRok.h"
#include "base/app/AppContext.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/published_schemas.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::dzmh {
namespace {

// Looks a child up by type and object name. A missing one is recorded as a failure but still
// returned as null, so callers that use several assert on them before going on.
template <class T>
T* Find(QWidget& w, const char* name) {
  T* found = w.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

std::vector<std::string> Items(QComboBox& box) {
  std::vector<std::string> out;
  for (int i = 0; i < box.count(); ++i) out.push_back(box.itemText(i).toStdString());
  return out;
}

TEST(DzmhMonthDialog, TheMonthsOfTheProcessedPeriodAndTheChoice) {
  qt_test_app();
  TF_VyberMesicRok dialog({12, 2026});
  EXPECT_EQ(dialog.windowTitle().toStdString(), kDzmhPeriodCaption);
  auto* months = Find<QComboBox>(dialog, "cb_Mesic");
  auto* current = Find<QRadioButton>(dialog, "rb_AktualniMesic");
  auto* other = Find<QRadioButton>(dialog, "rb_OstatniMes");
  ASSERT_TRUE(months && current && other);
  const auto items = Items(*months);
  // The list runs backwards from the processed month: twelve months of 2026 and twelve of 2025
  // make 24.
  ASSERT_EQ(items.size(), 24U);
  EXPECT_EQ(items.front(), "12/2026");
  EXPECT_EQ(items.back(), "01/2025");
  EXPECT_EQ(Find<QLabel>(dialog, "P_AktMes")->text().toStdString(), "12/2026");
  EXPECT_EQ(current->text().toStdString(), "Aktuální ");
  EXPECT_TRUE(current->isChecked());
  EXPECT_FALSE(months->isEnabled());
  // isHidden reports the explicit hide() even though the dialog was never shown; isVisible would
  // be false for every widget here.
  EXPECT_TRUE(Find<QLabel>(dialog, "LbPOdani")->isHidden());
  EXPECT_TRUE(Find<QLineEdit>(dialog, "Ed_idPOdani")->isHidden());

  // "Aktuální " confirmed: the period stays.
  QTest::mouseClick(Find<QPushButton>(dialog, "b_OK"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Period(), (core::TYPOBDOBI{12, 2026}));

  TF_VyberMesicRok chosen({12, 2026});
  QTest::mouseClick(Find<QRadioButton>(chosen, "rb_OstatniMes"), Qt::LeftButton);
  auto* list = Find<QComboBox>(chosen, "cb_Mesic");
  EXPECT_TRUE(list->isEnabled());
  // Index 0 is 12/2026, so index 3 is three months earlier, 09/2026.
  list->setCurrentIndex(3);
  QTest::mouseClick(Find<QPushButton>(chosen, "b_OK"), Qt::LeftButton);
  EXPECT_EQ(chosen.Period(), (core::TYPOBDOBI{9, 2026}));

  // "Ostatní" with no month picked gives no period at all.
  TF_VyberMesicRok none({12, 2026});
  QTest::mouseClick(Find<QRadioButton>(none, "rb_OstatniMes"), Qt::LeftButton);
  // An index of -1 clears the selection of the box, so OK parses an empty text.
  Find<QComboBox>(none, "cb_Mesic")->setCurrentIndex(-1);
  QTest::mouseClick(Find<QPushButton>(none, "b_OK"), Qt::LeftButton);
  EXPECT_EQ(none.Period(), (core::TYPOBDOBI{0, 0}));
}

TEST(DzmhMonthDialog, TheIdModeTakesTheTrimmedIdOnlyWhenConfirmed) {
  qt_test_app();
  // A default period has year 0, which leaves the month list empty.
  TF_VyberMesicRok dialog(core::TYPOBDOBI{});
  EXPECT_EQ(Find<QComboBox>(dialog, "cb_Mesic")->count(), 0);
  dialog.SetIdMode("  guid-1  ");
  EXPECT_EQ(dialog.windowTitle().toStdString(), kDzmhIdCaption);
  EXPECT_TRUE(Find<QGroupBox>(dialog, "gb_VyberMesic")->isHidden());
  EXPECT_FALSE(Find<QLineEdit>(dialog, "Ed_idPOdani")->isHidden());
  EXPECT_EQ(dialog.width(), 400);
  // The edit keeps the spaces as proposed; they are trimmed only when OK reads it.
  EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_idPOdani")->text().toStdString(), "  guid-1  ");
  QTest::mouseClick(Find<QPushButton>(dialog, "b_OK"), Qt::LeftButton);
  EXPECT_EQ(dialog.SubmissionId(), "guid-1");

  // Storno must not let the proposed ID through, because the entry function decides by the ID and
  // not by the dialog's result.
  TF_VyberMesicRok cancelled(core::TYPOBDOBI{});
  cancelled.SetIdMode("guid-2");
  QTest::mouseClick(Find<QPushButton>(cancelled, "b_Storno"), Qt::LeftButton);
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(cancelled.SubmissionId(), "");
}

// Runs the query entries with everything outside them scripted. Tests set id_text, other_month and
// press_ok before a call, then read what was asked, opened and sent.
class DzmhQueryEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    TDzmhQueryUi& ui = base::CurrentAppContext().LayerOpeners<TDzmhFormOpeners>().query;
    // Stands in for the modal loop: it fills the shown dialog, clicks a button and returns the
    // result. An empty id_text leaves the proposed ID in the edit.
    ui.run_dialog = [this](TF_VyberMesicRok& dialog) {
      dialog.show();
      if (dialog.IdMode()) {
        if (!id_text.empty()) dialog.findChild<QLineEdit*>("Ed_idPOdani")->setText(QString::fromStdString(id_text));
      } else if (other_month != kCurrentMonth) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>("rb_OstatniMes"), Qt::LeftButton);
        dialog.findChild<QComboBox*>("cb_Mesic")->setCurrentIndex(other_month);
      }
      QTest::mouseClick(dialog.findChild<QPushButton*>(press_ok ? "b_OK" : "b_Storno"), Qt::LeftButton);
      return dialog.result();
    };
    // Keeps the proposed name and redirects only the folder, so the name the query proposes can be
    // checked on disk.
    ui.ask_output_file = [this](std::string& name, std::string& folder, const std::string&) {
      asked.push_back(name);
      folder = dir.path();
      return true;
    };
    ui.open_url = [this](const std::string& address) { opened.push_back(address); };
    ui.processed_period = [] { return core::TYPOBDOBI{3, 2026}; };
    ui.bindings.variable_symbol = [] { return "1234567890"; };
    // The fixed day 15.12.2026 gives the 151226 part of the file names expected below.
    ui.bindings.today = [] { return core::TYPDATUM{15, 12, 2026}; };
    ui.bindings.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    ui.bindings.eportal_host = "https://eportal.example";
  }
  void TearDown() override {
    // The kept query holds bindings that capture this fixture, so it must go before the fixture
    // does.
    ReleaseDzmhProtocolWindow();
    base::CurrentAppContext().ClearLayerOpeners();
    tableview::ClearTableFormOpeners();
  }

  testsupport::ScopedPublishedSchemas schemas;
  samples::TempDir dir;
  std::vector<std::string> asked, opened, sent;
  std::string id_text;
  // Differs from -1, which is itself a meaningful choice: the box with no month selected.
  static constexpr int kCurrentMonth = -2;
  // The index picked after "Ostatní" (-1: none), or the current month.
  int other_month = kCurrentMonth;
  bool press_ok = true;
};

TEST_F(DzmhQueryEntries, AQueryByPeriodWritesTheFileAndShowsTheProtocolWithItsSendingPanel) {
  QueryDzmhStatusByPeriod();
  // The name joins the day, 151226, with the month asked about, 3.
  EXPECT_EQ(asked, std::vector<std::string>{"DZMH_151226_3.XML"});
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "DZMH_151226_3.XML"));
  TDzmhProtocolForm* window = DzmhProtocolWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Protokol exportu DZMH");
  ASSERT_EQ(window->ShownLines().size(), 3U);
  EXPECT_EQ(window->ShownLines()[0].text, kDzmhPeriodHeading);
  EXPECT_FALSE(window->findChild<QWidget*>("PnSendFile")->isHidden());
  EXPECT_TRUE(window->findChild<QWidget*>("BtOznac")->isHidden());
  QTest::mouseClick(window->findChild<QPushButton*>("BtSendQvx"), Qt::LeftButton);
  // The path handed on is the chosen folder followed by the file name, the same file that was
  // checked on disk above.
  EXPECT_EQ(sent, std::vector<std::string>{dir.path() + "DZMH_151226_3.XML"});
  QTest::mouseClick(window->findChild<QPushButton*>("BtEportal"), Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<std::string>{
                        "https://eportal.example/web/portal/-/sluzby/podani-nahranim-dat-z-ucetniho-systemu"});

  // The next query, by ID through form 223, reuses the window.
  RegisterDzmhQueryTableForms();
  // Spaces around the ID show that the typed value is trimmed on its way through the dialog.
  id_text = "  0f8fad5b-d9cb-469f-a165-70867728950e ";
  const auto* by_id = tableview::TableFormOpener(223);
  ASSERT_NE(by_id, nullptr);
  (void)(*by_id)(tableview::TTableFormCall{});
  EXPECT_EQ(DzmhProtocolWindow(), window);
  // Three lines again, not six: the reused window was cleared before the second protocol.
  ASSERT_EQ(window->ShownLines().size(), 3U);
  EXPECT_EQ(window->ShownLines()[0].text, kDzmhIdHeading);
  // A query by ID has no month, so its name ends in P instead of a month number.
  EXPECT_EQ(asked.back(), "DZMH_151226_P.XML");
}

TEST_F(DzmhQueryEntries, CancelledOrEmptyChoicesWriteNothing) {
  // With Storno neither entry goes on, even though the second one has a usable ID proposed.
  press_ok = false;
  QueryDzmhStatusByPeriod();
  QueryDzmhStatusById("0f8fad5b-d9cb-469f-a165-70867728950e");
  press_ok = true;
  // Blank but not empty, so the scripted dialog does type it; trimming then leaves no ID to ask
  // about.
  id_text = "   ";
  QueryDzmhStatusById("");
  // "Ostatní" confirmed with no month picked: no save dialog either.
  other_month = -1;
  QueryDzmhStatusByPeriod();
  EXPECT_TRUE(asked.empty());
  // The window is made by the first protocol, so its absence shows that the confirmed empty period
  // produced none.
  EXPECT_EQ(DzmhProtocolWindow(), nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  other_month = 2;  // 01/2026
  // The earlier refusals leave nothing behind that stops a valid query. From 03/2026, index 2 is
  // two months back, hence the 1 in the name.
  QueryDzmhStatusByPeriod();
  EXPECT_EQ(asked, std::vector<std::string>{"DZMH_151226_1.XML"});
}

}  // namespace
}  // namespace pel::filings::jmhz::dzmh
