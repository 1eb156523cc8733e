// The message routing of a shown and a hidden client, the desktop
// notification's pause, and the client log as the payroll program reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/store/ClientMessages.h"
#include "clients/store/tests/store_test_support.h"
#include "core/app/client_commands.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

using testing::RecordingClient;
using testing::Slurp;

TEST(SickLeaveClientRouting, AHiddenClientShowsNothingKeepsItsErrorsAndAnswersNo) {
  RecordingClient hidden(false);
  EXPECT_TRUE(hidden.messages.ShowClientMessage("Soubor nelze číst", 'E'));
  EXPECT_TRUE(hidden.messages.ShowClientMessage("Pozor", 'W'));
  EXPECT_TRUE(hidden.messages.ShowClientMessage("Hotovo", 'I'));
  EXPECT_TRUE(hidden.messages.ShowClientFormMessage("Chyba formuláře", &hidden, 'E'));
  EXPECT_FALSE(hidden.messages.AskYesNo("Opravdu chcete odstranit položku?"));
  EXPECT_TRUE(hidden.boxes.empty());
  EXPECT_TRUE(hidden.questions.empty());
  EXPECT_TRUE(hidden.notifications.empty());
  // Only kind 'E' is kept, in the order of the calls, whether it came as a plain or a form
  // message. The warning and the information are dropped, although their calls also returned true.
  EXPECT_EQ(hidden.messages.errors(), (std::vector<std::string>{"Soubor nelze číst", "Chyba formuláře"}));

  RecordingClient shown(true, /*answer_yes=*/true);
  EXPECT_TRUE(shown.messages.ShowClientMessage("Soubor nelze číst", 'E'));
  EXPECT_TRUE(shown.messages.AskYesNo("Opravdu?"));
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_EQ(shown.boxes[0].kind, 'E');
  EXPECT_EQ(shown.questions, std::vector<std::string>{"Opravdu?"});
  // What went to a box is not kept as an error too.
  EXPECT_TRUE(shown.messages.errors().empty());
}

TEST(SickLeaveClientRouting, APortalErrorOfAHiddenClientRaisesOneNotification) {
  RecordingClient hidden(false);
  hidden.messages.ShowClientMessage("Chyba při komunikaci s portálem (timeout)", 'E');
  ASSERT_EQ(hidden.notifications.size(), 1u);
  // The notification has a text of its own, without the "(timeout)" of the error. The title ends
  // in a space because nothing follows it here; the second argument of ShowDesktopNotification,
  // such as "firma 7", goes after that space.
  EXPECT_EQ(hidden.notifications[0],
            "Kovra e-neschopenky klient|Upozornění e-neschopenky klient |Kovra e-neschopenky - chyba při komunikaci "
            "s portálem.");
  RecordingClient shown(true);
  shown.messages.ShowClientMessage("Chyba při komunikaci s portálem (timeout)", 'E');
  EXPECT_TRUE(shown.notifications.empty());
}

TEST(SickLeaveClientRouting, TheSameNotificationWaitsThirtySeconds) {
  const struct {
    const char* what;
    int seconds_later;
    const char* second_text;
    std::size_t shown;
  } cases[] = {
      {"29 s later", 29, "A", 1},
      {"30 s later", 30, "A", 2},
      {"another text at once", 0, "B", 2},
      {"the clock set back", -5, "A", 2},
  };
  // The pause ends at 30 seconds exactly: 29 is held back, 30 is shown. It holds for the same text
  // only, and a negative distance does not count as waiting, so a clock set back cannot mute the
  // client.
  for (const auto& c : cases) {
    RecordingClient client(false);
    // Starting at second 10 keeps the changed clock inside the minute, as nothing is carried over:
    // plus 30 gives 40, minus 5 gives 5.
    client.now = {2026, 3, 5, 14, 7, 10, 0};
    client.messages.ShowDesktopNotification("A", "firma 7");
    client.now.second += c.seconds_later;
    client.messages.ShowDesktopNotification(c.second_text, "firma 7");
    EXPECT_EQ(client.notifications.size(), c.shown) << c.what;
    EXPECT_EQ(client.notifications[0], "Kovra e-neschopenky klient|Upozornění e-neschopenky klient firma 7|A");
  }
  // A notification that throws is swallowed.
  ClientMessages failing(false, MessageSeams{{}, {}, [](auto&&...) { throw std::runtime_error("no library"); }, {}});
  EXPECT_NO_THROW(failing.ShowDesktopNotification("A", ""));
}

class SickLeaveClientLog : public ::testing::Test {
 protected:
  // The fixture does not make this folder, so the log writer has to.
  [[nodiscard]] std::string dzdpn() const { return dir_.path() + "2026/DZDPN/"; }
  samples::TempDir dir_;
};

TEST_F(SickLeaveClientLog, AHiddenRunLogsItsErrorsAndTheReadersGetThemBack) {
  RecordingClient hidden(false);
  hidden.now = {2026, 3, 5, 12, 0, 0, 0};
  hidden.messages.ShowClientMessage("Chyba: certifikát nenalezen", 'E');
  hidden.messages.ShowClientMessage("jen varování", 'W');
  hidden.messages.ShowClientMessage("druhá\r\nchyba", 'E');
  // Times are day numbers with the time of day as the fraction: 46086.5 is noon on 5 March 2026,
  // and 46085.25 is six in the morning the day before.
  double last_download = 46085.25;
  ASSERT_TRUE(WriteClientLog(dzdpn(), last_download, hidden.messages));

  // The "\r\n" inside an error turns into two spaces, so that each error stays one line of the
  // log. Accented letters are written as single bytes.
  EXPECT_EQ(Slurp(dzdpn() + "Fbrx.Log"),
            "46086.5\r\n46085.25\r\nChyba: certifik\xE1t nenalezen\r\ndruh\xE1  chyba\r\n");
  std::vector<std::string> lines;
  EXPECT_DOUBLE_EQ(core::SickLeaveLogSecondValue(dzdpn(), lines), 46085.25);
}

TEST_F(SickLeaveClientLog, AShownRunWritesTwoLinesAndKeepsThePreviousDownload) {
  RecordingClient shown(true);
  shown.now = {2026, 3, 6, 18, 0, 0, 0};
  // Put straight into the list, past the routing, to show that the writer itself leaves out a
  // shown client's errors.
  shown.messages.AddClientError("an error a shown client never logs");
  double first_ever = 0;
  ASSERT_TRUE(WriteClientLog(dzdpn(), first_ever, shown.messages));
  EXPECT_EQ(Slurp(dzdpn() + "Fbrx.Log"), "46087.75\r\n0\r\n");

  // A run that delivered nothing keeps the download of the earlier log.
  samples::write_file_at(dzdpn() + "Fbrx.Log", "46000\r\n46080.5\r\nold error\r\n");
  // Zero means that this run downloaded nothing: the writer takes 46080.5 from the second line of
  // the earlier log, writes it again and hands it back through the argument. With no earlier log,
  // as above, a zero is written.
  double nothing_new = 0;
  ASSERT_TRUE(WriteClientLog(dzdpn(), nothing_new, shown.messages));
  EXPECT_DOUBLE_EQ(nothing_new, 46080.5);
  EXPECT_EQ(Slurp(dzdpn() + "Fbrx.Log"), "46087.75\r\n46080.5\r\n");
}

}  // namespace
}  // namespace pel::clients::store
