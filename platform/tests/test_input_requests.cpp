// Text and number inputs of the hosts: a console without a terminal cancels
// instead of waiting, and no host keeps what was typed into a secret input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/recording_dialog_host.h"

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
