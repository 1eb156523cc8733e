// The registration table form offscreen, its controls found by name.

#include <gtest/gtest.h>

#include <QLabel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "clients/registered/forms/TabFormPrihlNesch.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::registered::forms {
namespace {

// Looks the control up by object name among all descendants. A name that is not found fails the
// test with that name in the message.
template <class W>
W* Find(QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Binary mode keeps the "\r\n" line ends, so the comparisons cover the exact bytes. A missing file
// reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test its own client folder and a recorder in place of real message boxes. The member
// order matters: the application comes before any widget, and `dir` before `paths`, which is built
// from it.
class RegistrationTableForm : public ::testing::Test {
 protected:
  // The comma expression runs qt_test_app during construction and then yields true; the value
  // itself is not used.
  bool app_ = (qt_test_app(), true);
  samples::TempDir dir;
  RegistrationPaths paths = ClientRegistrationPaths(dir.path() + "/Febrix", dir.path() + "/Febrix/Export");
  // Does not own the recorder. `scoped` takes it over in SetUp, so the pointer is valid as long as
  // that member holds it.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  void SetUp() override {
    // Writing a file does not create its folders, so they must exist before a test prepares a
    // table or a list.
    std::filesystem::create_directories(dir.path() + "/Febrix/Data/Set");
    std::filesystem::create_directories(dir.path() + "/Febrix/Export");
    auto recording = std::make_unique<platform::RecordingDialogHost>();
    host = recording.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(recording));
  }
  void Type(TTabFormPrihlNesch& form, const char* name, const QString& text) {
    QLineEdit* e = Find<QLineEdit>(form, name);
    e->setText(text);
    // setText does not raise textEdited, so it is sent by hand; without it the form would not go
    // into editing.
    emit e->textEdited(text);
  }
  void Click(TTabFormPrihlNesch& form, const char* name) { Find<QPushButton>(form, name)->click(); }
  // A right click into the grid, then the popup's items walked by the keys
  // down to the one asked for and chosen with Enter.
  void ChoosePopupItem(TTabFormPrihlNesch& form, const char* name) {
    auto* grid = Find<QTableWidget>(form, "DBGrid1");
    const QPoint at(5, 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    // sendEvent delivers the click before it returns, so the popup can be checked right after.
    QApplication::sendEvent(grid->viewport(), &click);
    auto* popup = Find<QMenu>(form, "PopupMenu1");
    ASSERT_TRUE(popup->isVisible());
    const QList<QAction*> items = popup->actions();
    for (QAction* a : items) {
      // The first key down selects the first item, so the number of key presses equals the item's
      // position, counted from 1.
      QTest::keyClick(popup, Qt::Key_Down);
      if (a->objectName() == name) break;
    }
    QTest::keyClick(popup, Qt::Key_Return);
    QApplication::processEvents();
  }
  void ClickMenu(TTabFormPrihlNesch& form, const char* name) {
    auto* bar = form.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The menu bar's entries have no submenu, so a click in the middle of one triggers it
    // directly. The bar needs its layout for this geometry, which is why the test using it shows
    // the form.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Find<QAction>(form, name)).center());
    QApplication::processEvents();
  }
};

TEST_F(RegistrationTableForm, ANewCaseIsCheckedSavedAndQueuedAtClosing) {
  std::ofstream(paths.sent_requests, std::ios::binary) << "1111111M;;;;;;;;;A\r\n";
  TTabFormPrihlNesch form(paths);
  ASSERT_TRUE(form.Open());
  auto* grid = Find<QTableWidget>(form, "DBGrid1");
  ASSERT_EQ(grid->rowCount(), 1);  // the payroll's sent request became a row
  EXPECT_EQ(grid->item(0, 2)->text(), "1111111M");
  EXPECT_EQ(grid->item(0, 10)->text(), QString::fromUtf8("Poslána registrace"));

  Click(form, "BtNova");
  EXPECT_TRUE(form.editing());
  EXPECT_FALSE(Find<QPushButton>(form, "BtRegistrace")->isEnabled());
  // Nine characters, one more than the short form allows, so the check refuses the save and the
  // edit stays open.
  Type(form, "EdCisloRozhodnuti", "123456789");
  Type(form, "EdPojRc", "190402/1234");
  Click(form, "BtUloz");
  EXPECT_TRUE(host->saw("Chybná délka čísla rozhodnutí - může být 8 nebo 18 znaků."));
  EXPECT_TRUE(form.editing());
  // The same number as the merged row's "1111111M" but in lower case: the duplicate check ignores
  // letter case.
  Type(form, "EdCisloRozhodnuti", "1111111m");
  Click(form, "BtUloz");
  EXPECT_TRUE(host->saw("stejné už je v databázi registrováno"));
  Type(form, "EdCisloRozhodnuti", "2222222N");
  Type(form, "EdPojPrijmeni", QString::fromUtf8("Říha"));
  Type(form, "EdOsCis", "42");
  Click(form, "BtUloz");
  EXPECT_FALSE(form.editing());
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 10)->text(), QString::fromUtf8("Automatická registrace"));
  EXPECT_TRUE(Find<QLabel>(form, "LbStav")->text().contains(QString::fromUtf8("Automatická registrace")));

  form.done(QDialog::Accepted);
  // The birth date comes from the birth number (190402 gives 02.04.2019), OSE from the final N,
  // and the slash is dropped. The case 1111111M is already marked as sent, so it is not queued
  // again.
  EXPECT_EQ(ReadAll(paths.form_requests), "2222222N;;\xD8\xEDha;02.04.2019;1904021234;OSE;42;;;A\r\n");
  RegisteredTable table(paths.table);
  ASSERT_TRUE(table.Load());
  ASSERT_EQ(table.rows().size(), 2U);
  EXPECT_EQ(table.rows()[1][kStav], kStateRegistrationSent);
  // The table keeps the birth number as typed, with its slash; only the request line has it
  // without.
  EXPECT_EQ(table.rows()[1][kPojRc], "190402/1234");
  ASSERT_TRUE(form.index().has_value());
  EXPECT_EQ(form.index()->size(), 2U);
}

TEST_F(RegistrationTableForm, DeregisteringACaseWithoutNoticesAsksFirst) {
  // The two rows differ in the notice date, which the first lacks; that alone decides whether the
  // question comes.
  std::ofstream(paths.table, std::ios::binary)
      << "h\r\n1234567L;;;;1904021234;DLO;;;;;;;;Registrov\xE1no\r\n"
         "7654321L;;;;1904021234;DLO;;;;;2025-03-01 10:00:00;;;Registrov\xE1no\r\n";
  TTabFormPrihlNesch form(paths);
  ASSERT_TRUE(form.Open());
  host->queue_answer(platform::Answer::No);
  Click(form, "BtOdhlaseni");
  EXPECT_TRUE(host->saw("Opravdu chcete poslat odhlášení ?"));
  // The answer No ends the command before the list is written, so the file does not even come into
  // being.
  EXPECT_FALSE(std::filesystem::exists(paths.form_requests));
  host->clear();
  // Moving the grid's current cell loads the second row into the fields, and the next request is
  // built from those.
  Find<QTableWidget>(form, "DBGrid1")->setCurrentCell(1, 0);
  Click(form, "BtOdhlaseni");  // the row has a notice date: no question
  EXPECT_EQ(host->entries().size(), 0U);
  // The final N marks a deregistration, where a registration carries A.
  EXPECT_EQ(ReadAll(paths.form_requests), "7654321L;;;02.04.2019;1904021234;DLO;;;;N\r\n");
  EXPECT_EQ(Find<QTableWidget>(form, "DBGrid1")->item(1, 10)->text(), QString::fromUtf8("Posláno odhlášení"));
}

TEST_F(RegistrationTableForm, TheGridsPopupAndTheMenuActOnTheCurrentRow) {
  // The first row has no decision number, so it can be deleted without a question; the second then
  // moves up to index 0.
  std::ofstream(paths.table, std::ios::binary) << "h\r\n;;;;;DLO;;;;;;;;\r\n"
                                                  "1234567L;;;;1904021234;DLO;;;;;;;;Registrov\xE1no\r\n";
  TTabFormPrihlNesch form(paths);
  form.show();
  ASSERT_TRUE(form.Open());
  EXPECT_TRUE(Find<QLabel>(form, "LbPoznamka")->text().contains(QString::fromUtf8(
      "pak jsou k němu dotahovány automatické doplňkové neschopenky (nemocenská se neregistruje)")));
  auto* grid = Find<QTableWidget>(form, "DBGrid1");
  ChoosePopupItem(form, "PmVymaz");  // no decision number: gone without a question
  EXPECT_EQ(host->entries().size(), 0U);
  ASSERT_EQ(grid->rowCount(), 1);
  // Acts on the remaining row without selecting it, as deleting made it current.
  ChoosePopupItem(form, "PmRegistrace");
  EXPECT_EQ(ReadAll(paths.form_requests), "1234567L;;;02.04.2019;1904021234;DLO;;;;A\r\n");
  EXPECT_EQ(grid->item(0, 10)->text(), QString::fromUtf8("Poslána registrace"));

  // While a row is edited the popup offers nothing; the menu saves or cancels.
  Click(form, "BtNova");
  for (QAction* a : Find<QMenu>(form, "PopupMenu1")->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  Type(form, "EdCisloRozhodnuti", "2222222Z");
  ClickMenu(form, "MnUloz");
  EXPECT_FALSE(form.editing());
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 2)->text(), "2222222Z");
  Click(form, "BtNova");
  ClickMenu(form, "MnZrus");
  EXPECT_FALSE(form.editing());
  // A row given up was not in the table yet, so the count stays at 2.
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(Find<QLineEdit>(form, "EdCisloRozhodnuti")->text(), "2222222Z") << "the row before the new one again";
  ChoosePopupItem(form, "PmOdhlaseni");  // no notice date: asked first
  EXPECT_TRUE(host->saw("Opravdu chcete poslat odhlášení ?")) << host->texts();
}

}  // namespace
}  // namespace pel::clients::registered::forms
