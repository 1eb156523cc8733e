// The approval dialog and the exchange window offscreen, their controls
// found by name.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "clients/exchange/forms/OKPodpisDlg.h"
#include "clients/exchange/forms/PostmanFbrx.h"
#include "clients/exchange/tests/exchange_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::exchange::forms {
namespace {

template <class W>
W* Find(QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class SignatureApprovalDialog : public ::testing::Test {
 protected:
  bool app_ = (qt_test_app(), true);  // before any widget
  std::vector<std::string> xml{"<?xml version=\"1.0\"?>", "<DZDPN verze=\"2020.1\"/>"};
  std::vector<std::string> details{"Dotaz na data o pracovní neschopnosti", "  VS        1234567890"};
  std::vector<std::string> employees{"Novák Jan     8001011234"};
  TOKPodpisDlg dialog;
  QPlainTextEdit* list() { return Find<QPlainTextEdit>(dialog, "MemList"); }
  void Trigger(const char* action) {
    auto* a = Find<QAction>(dialog, action);
    ASSERT_NE(a, nullptr);
    a->trigger();
  }
};

TEST_F(SignatureApprovalDialog, ShowsWhatIsSignedInEachView) {
  dialog.SetTexts(&xml, &details, &employees);
  dialog.SetCertificate("Jan Novák", QDateTime(QDate(2027, 3, 31), QTime(23, 59, 59)));
  EXPECT_EQ(dialog.windowTitle(), "Schválení podpisu");
  EXPECT_EQ(Find<QLineEdit>(dialog, "EdInfoSign")->text(), "Jan Novák");
  EXPECT_EQ(Find<QLineEdit>(dialog, "EdDateofSing")->text(), "31.03.2027 23:59:59");
  EXPECT_TRUE(Find<QLineEdit>(dialog, "EdInfoSign")->isReadOnly());
  EXPECT_TRUE(list()->isReadOnly());

  dialog.show();  // showing it shows the XML
  EXPECT_EQ(list()->toPlainText().toStdString(), "<?xml version=\"1.0\"?>\n<DZDPN verze=\"2020.1\"/>");
  EXPECT_TRUE(Find<QAction>(dialog, "miXml")->isChecked());

  const struct {
    const char* action;
    std::string text;
  } views[] = {
      {"miPodrobne", "Dotaz na data o pracovní neschopnosti\n  VS        1234567890"},
      {"miSeznam", "Novák Jan     8001011234"},
      {"miXml", "<?xml version=\"1.0\"?>\n<DZDPN verze=\"2020.1\"/>"},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.action);
    Trigger(v.action);
    EXPECT_EQ(list()->toPlainText().toStdString(), v.text);
    EXPECT_TRUE(Find<QAction>(dialog, v.action)->isChecked());
    // The listings are columns: 8 points, fixed pitch; the XML view keeps
    // that font once a listing has been shown.
    EXPECT_EQ(list()->font().pointSize(), 8);
    EXPECT_TRUE(QFontInfo(list()->font()).fixedPitch());
  }
  // Showing it again starts at the XML.
  Trigger("miSeznam");
  dialog.hide();
  dialog.show();
  EXPECT_EQ(dialog.CurrentView(), TOKPodpisDlg::View::Xml);
  dialog.hide();
}

TEST_F(SignatureApprovalDialog, MissingTextShowsEmpty) {
  dialog.SetTexts(&xml, nullptr, &employees);
  dialog.show();
  Trigger("miPodrobne");
  EXPECT_EQ(list()->toPlainText(), "");
  Trigger("miXml");
  EXPECT_FALSE(list()->toPlainText().isEmpty());
  dialog.hide();
}

TEST_F(SignatureApprovalDialog, ButtonsDecideAndPrintTakesTheShownText) {
  dialog.SetTexts(&xml, &details, &employees);
  struct Case {
    const char* control;
    int result;
  };
  const Case cases[] = {{"btnPodepsat", QDialog::Accepted}, {"miPodepsat", QDialog::Accepted},
                        {"btnZrusit", QDialog::Rejected}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    dialog.show();
    dialog.setResult(-1);
    if (auto* b = dialog.findChild<QPushButton*>(c.control)) {
      QTest::mouseClick(b, Qt::LeftButton);
    } else {
      Trigger(c.control);
    }
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_FALSE(dialog.isVisible());
  }
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  QString printed;
  dialog.SetPrinter([&](QWidget*, const QString& text) { printed = text; });
  dialog.show();
  Trigger("miPodrobne");
  Trigger("miTisk");
  EXPECT_EQ(printed.toStdString(), "Dotaz na data o pracovní neschopnosti\n  VS        1234567890");
  EXPECT_EQ(Find<QAction>(dialog, "miTisk")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  dialog.hide();
}

class ExchangeWindow : public ::testing::Test {
 protected:
  bool app_ = (qt_test_app(), true);  // before any widget
  testsupport::portal::TestPortal portal{test::PortalOptions()};
  test::MemoryStore store;
  std::vector<std::pair<std::string, char>> messages;
  TSendForm window{store, [this](const std::string& t, char k) { messages.emplace_back(t, k); }};
  void SetUp() override {
    store.files["O1"] = test::Envelope();
    store.files["R1"] = "";
    window.Exchange().SetSettingsSource([this] {
      ExchangeSettings s;
      s.connection.ca_file = test::Certificates().ca_file;
      s.connection.read_timeout_ms = 60000;
      s.submission_address = portal.SubmissionAddress();
      return s;
    });
  }
};

TEST_F(ExchangeWindow, ShowsTheAnswerAndStopsAStalledOneByItsButton) {
  EXPECT_EQ(window.windowTitle(), "Datová komunikace");
  auto* stop = Find<QPushButton>(window, "btnStop");
  auto* memo = Find<QTextEdit>(window, "memoHTML");
  EXPECT_FALSE(stop->isEnabled());
  ASSERT_TRUE(window.SendSoubor("O1", "R1"));
  ASSERT_TRUE(window.Send(1));
  const std::string answer = memo->toPlainText().toStdString();
  EXPECT_EQ(test::ElementText(answer, "Qualifier"), "acknowledgement");
  const std::string id = test::ElementText(answer, "CorrelationID");

  portal.StallAnswers(true);
  ASSERT_TRUE(window.SendString(test::Request("poll", "submit", id), "R1", portal.PollAddress()));
  EXPECT_NE(Find<QTextEdit>(window, "MemKomZaznam")->toPlainText().indexOf("<Qualifier>poll</Qualifier>"), -1);
  // The button is pressed from the window's own event loop while the
  // transfer waits.
  bool pressed = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (portal.Stalled() > 0 && stop->isEnabled() && !pressed) {
      pressed = true;
      QTest::mouseClick(stop, Qt::LeftButton);
    }
  });
  timer.start(10);
  EXPECT_FALSE(window.Send(2));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(memo->toPlainText().toStdString(), "Error : Spojení přerušeno");
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_EQ(Find<QLabel>(window, "StatusText")->text(), "Odpojeno");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].second, 'E');
}

}  // namespace
}  // namespace pel::clients::exchange::forms
