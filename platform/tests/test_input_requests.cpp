// Text and number inputs of the hosts: a console without a terminal cancels
// instead of waiting, and no host keeps what was typed into a secret input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "platform/dialogs/console_dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace platform;

TEST(InputRequests, ConsoleWithoutTerminalCancelsAndRecordingKeepsNoSecret) {
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::tmpfile();
  std::fputs("heslo\n", in);
  std::rewind(in);
  ConsoleDialogHost console(out, in);
  EXPECT_FALSE(console.ask_text({"Zadejte heslo", "Soubor vyžaduje heslo", "", 30, true}));
  EXPECT_FALSE(console.ask_number({"Rok", "Zadejte rok: ", 2026, 1900, 2100, 0, 4}));
  std::rewind(out);
  char buf[256] = {};
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  EXPECT_NE(std::string(buf, n).find("Soubor vyžaduje heslo"), std::string::npos);
  std::fclose(out);
  std::fclose(in);

  RecordingDialogHost rec;
  rec.queue_text("tajne");
  EXPECT_EQ(rec.ask_text({"Zadejte heslo", "Soubor vyžaduje heslo", "predvyplneno", 30, true}),
            std::optional<std::string>("tajne"));
  EXPECT_FALSE(rec.saw("tajne"));
  EXPECT_EQ(rec.text_requests()[0].initial, "");
  EXPECT_FALSE(rec.ask_text({"X", "Y", "", 0, false}));  // empty queue: cancelled
  EXPECT_TRUE(number_within_limits(5, 0, 0));
  EXPECT_TRUE(number_within_limits(5, 7, 7));
  EXPECT_FALSE(number_within_limits(1899, 1900, 2100));
}

namespace {

// What a file holds from its start.
std::string FileText(std::FILE* f) {
  std::fflush(f);
  std::string text;
  char buf[256];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fileno(f), buf, sizeof buf, at);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

// What the terminal has sent back so far (its echo), without waiting.
std::string Drain(int master) {
  std::string text;
  char buf[256];
  for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

// A password asked at a terminal: the answer typed before the program has
// turned the echo off is read, not thrown away with the terminal's pending
// input (which left the program waiting for an answer already given), and
// one typed once the question stands there is not echoed.
TEST(InputRequests, ATerminalsSecretAnswerIsReadHoweverSoonItIsTypedAndNeverEchoed) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::FILE* in = std::fopen(::ptsname(master), "r");
  ASSERT_NE(in, nullptr);
  std::FILE* out = std::tmpfile();
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ConsoleDialogHost console(out, in);
  const TextRequest secret{"Zadejte heslo", "Soubor vyžaduje heslo", "", 30, true};
  const auto type = [&](const std::string& answer) {
    ASSERT_EQ(::write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
  };
  // An answer left unread would hang the test: a second line ends the wait.
  const auto answer_of = [&](std::future<std::optional<std::string>>& asked) {
    if (asked.wait_for(std::chrono::seconds(10)) != std::future_status::ready) type("nikdy\n");
    return asked.get();
  };

  type("Heslo-123\n");
  auto ahead = std::async(std::launch::async, [&] { return console.ask_text(secret); });
  EXPECT_EQ(answer_of(ahead), std::optional<std::string>("Heslo-123"));

  Drain(master);
  const std::size_t asked_before = FileText(out).size();
  auto after = std::async(std::launch::async, [&] { return console.ask_text(secret); });
  for (int i = 0; i < 1000 && FileText(out).find("vyžaduje heslo", asked_before) == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  type("Tajne-456\n");
  EXPECT_EQ(answer_of(after), std::optional<std::string>("Tajne-456"));
  EXPECT_EQ(Drain(master).find("Tajne-456"), std::string::npos);

  std::fclose(out);
  std::fclose(in);
  ::close(master);
}
