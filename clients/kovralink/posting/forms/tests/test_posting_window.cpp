// The posting window offscreen, its controls found by name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "clients/kovralink/posting/forms/U_Postman.h"
#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::kovralink::posting::forms {
namespace {

using posting::test::MemoryStore;
using posting::test::Messages;

// EXPECT is used because ASSERT cannot leave a function that returns a value. A missing control is
// therefore reported by name, but the caller still gets null.
template <class W>
W* Find(QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Member order matters: the application must exist before the window, settings are made from the
// portal, and the window is declared last so that it is destroyed before the store and messages it
// uses.
struct KovraPostingWindow : ::testing::Test {
  bool app_ = (qt_test_app(), true);
  test::TestPortal portal{exchange::test::PortalOptions()};
  MemoryStore store;
  Messages messages;
  PostingSettings settings = test::Settings(portal);
  TSendForm window{store, messages.Route()};
  void SetUp() override {
    // The lambda reads the member at each call, so a test may change settings between sends.
    window.SetSettingsSource([this] { return settings; });
    store.files["O1.Xml"] = exchange::test::Envelope();
    store.files["R1.Rep"] = "";
  }
};

TEST_F(KovraPostingWindow, ShowsTheRequestAndTheAnswerAndClosesAfterTheSend) {
  EXPECT_EQ(window.windowTitle(), "Datová komunikace");
  EXPECT_FALSE(Find<QPushButton>(window, "btnStop")->isEnabled());
  ASSERT_TRUE(window.SendString("<dotaz/>", "R1.Rep", portal.PollAddress(), 22));
  EXPECT_EQ(Find<QTextEdit>(window, "MemKomZaznam")->toPlainText(), "<dotaz/>");
  window.show();
  bool stop_was_enabled = false;
  // The hook runs while the send is under way, the one time the button can be seen enabled; the
  // flag gathers what all calls saw.
  window.Exchange().hooks.waiting = [&](int) { stop_was_enabled |= Find<QPushButton>(window, "btnStop")->isEnabled(); };
  EXPECT_TRUE(window.Send(0, 22));
  EXPECT_TRUE(stop_was_enabled);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(Find<QPushButton>(window, "btnStop")->isEnabled());
  EXPECT_TRUE(Find<QTextEdit>(window, "memoHTML")->toPlainText().contains("<Qualifier>error</Qualifier>"));
}

TEST_F(KovraPostingWindow, TheStopButtonEndsAStalledTransfer) {
  // A first complete submission is needed to get the CorrelationID that the stalled poll then asks
  // for.
  ASSERT_TRUE(window.SendSoubor("O1.Xml", "R1.Rep", 22));
  ASSERT_TRUE(window.Send(0, 22));
  const std::string id = exchange::test::ElementText(store.files["R1.Rep"], "CorrelationID");
  portal.StallAnswers(true);
  ASSERT_TRUE(window.SendString(exchange::test::Request("poll", "submit", id), "R1.Rep", portal.PollAddress(), 22));
  bool clicked = false;
  window.Exchange().hooks.waiting = [&](int) {
    // Waiting until the portal holds a stalled request makes sure the click interrupts a running
    // transfer, and clicked keeps it to a single click.
    if (!clicked && portal.Stalled() > 0) {
      Find<QPushButton>(window, "btnStop")->click();
      clicked = true;
    }
  };
  EXPECT_FALSE(window.Send(0, 22));
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(window.IsStopped());
  // Stopping by the button ends the send with false but shows no message.
  EXPECT_TRUE(messages.shown.empty());
  portal.StallAnswers(false);
}

TEST_F(KovraPostingWindow, AnUnknownKindShowsItsErrorLine) {
  ASSERT_TRUE(window.SendString("<dotaz/>", "R1.Rep", portal.PollAddress(), kUnknownKind));
  // Send returns true here although nothing reached the portal: the error line counts as the
  // answer.
  EXPECT_TRUE(window.Send(0, kUnknownKind));
  EXPECT_EQ(Find<QTextEdit>(window, "memoHTML")->toPlainText(), "Error : podání není identifikováno");
  EXPECT_TRUE(portal.Exchanges().empty());
}

}  // namespace
}  // namespace pel::clients::kovralink::posting::forms
