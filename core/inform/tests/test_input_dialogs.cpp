// Text and number input through the dialog host: what the caller gets on
// OK and on cancel, trailing blanks and the length limit, and the limits of
// a number.
#include <gtest/gtest.h>

#include <memory>

#include "core/inform/F_Inform.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::core;

TEST(InputDialogs, TextAndNumberThroughTheHost) {
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  auto* host = owned.get();
  platform::ScopedDialogHost scoped(std::move(owned));

  bool ok = false;
  host->queue_text("abcdefghij  ");
  EXPECT_EQ(InputTextDialog("Zadejte kód", "Kód", 5, ok, "init"), "abcde");
  EXPECT_TRUE(ok);
  host->queue_text("xy   ");
  EXPECT_EQ(InputTextDialog("Zadejte kód", "Kód", 30, ok, "init"), "xy");
  host->queue_text(std::nullopt);
  EXPECT_EQ(InputTextDialog("Zadejte kód", "Kód", 30, ok, "init"), "init");
  EXPECT_FALSE(ok);
  ASSERT_EQ(host->text_requests().size(), 3u);
  EXPECT_EQ(host->text_requests()[0].max_length, 5);
  EXPECT_EQ(host->entries()[0].message.caption, "Kód");
  EXPECT_EQ(host->entries()[0].message.text, "Zadejte kód");

  host->queue_number(2100);
  EXPECT_EQ(AskNumber("Zadání roku odchodu do důchodu", "Zadejte rok: ", 4, 0, 1900, 2100, 2026,
                      ok),
            2100);
  EXPECT_TRUE(ok);
  host->queue_number(1899);
  EXPECT_EQ(AskNumber("Rok", "Zadejte rok: ", 4, 0, 1900, 2100, 2026, ok), 2026);
  EXPECT_FALSE(ok);
  host->queue_number(-5);  // both limits 0: any value
  EXPECT_EQ(AskNumber("Částka", "Zadejte: ", 8, 2, 0, 0, 1, ok), -5);
  EXPECT_TRUE(ok);
  host->queue_number(99);  // equal limits: any value too
  EXPECT_EQ(AskNumber("Částka", "Zadejte: ", 8, 2, 5, 5, 1, ok), 99);
  EXPECT_EQ(AskNumber("Částka", "Zadejte: ", 8, 2, 0, 0, 7, ok), 7);  // cancelled
  EXPECT_FALSE(ok);
}
