// The mail hand-over against a stand-in mail program that writes down the
// arguments it was started with: subject, note and attachments, trimmed and
// blank names, a vanished file, failures turned into their texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "reportengine/mail/SendMail.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::reportengine {
namespace {

class SendMail : public ::testing::Test {
 protected:
  // A mail program that records its arguments and ends with `exit_code`.
  void UseProgram(int exit_code) {
    std::string script = dir.write_file(
        "mail" + std::to_string(exit_code),
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > '" + dir.path() + "args.'$$\necho >> '" +
            dir.path() + "args.'$$\nexit " + std::to_string(exit_code) + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SetMailProgram(script);
  }
  void TearDown() override { SetMailProgram({}); }
  samples::TempDir dir;
};

TEST_F(SendMail, TheThreadHandsOverOneTrimmedFileAndNothingForABlankName) {
  UseProgram(0);
  std::string report = dir.write_file("sestava; rm -rf x.pdf", "%PDF");
  StartMailThread("  " + report + " ");
  StartMailThread("   ");
  StartMailThread(dir.path() + "smazany.pdf");  // gone before the hand-over
  WaitForMailThreads();
  const std::string head = std::string("--utf8|--subject|Sestava|--body|") + kMailNote + "|";
  // The note spans two lines; the file is one argument, never a command.
  // Each hand-over runs at once on its own thread: one file per call.
  std::string all;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (e.path().filename().string().rfind("args.", 0) != 0) continue;
    std::ifstream in(e.path());
    all.append((std::istreambuf_iterator<char>(in)), {});
  }
  EXPECT_NE(all.find(head + "--attach|" + report + "|\n"), std::string::npos) << all;
  EXPECT_NE(all.find(head + "\n"), std::string::npos) << all;  // the message without its vanished file
  std::size_t calls = 0;
  for (auto at = all.find("--utf8"); at != std::string::npos; at = all.find("--utf8", at + 1)) ++calls;
  EXPECT_EQ(calls, 2u);
}

TEST_F(SendMail, FailuresOfTheMailProgramCarryTheirTexts) {
  struct Case {
    int exit_code;
    const char* text;
  } cases[] = {{2, "Příloha nenalezena"},
               {3, "Poštovní klient pravděpodobně není v systému správně zkonfigurován."},
               {1, "Neplatná zpráva"}};
  for (const auto& c : cases) {
    UseProgram(c.exit_code);
    try {
      SendMailWithAttachments("", "", "", "Sestava", kMailNote, {});
      ADD_FAILURE() << c.exit_code;
    } catch (const TMailError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  SetMailProgram(dir.path() + "none");
  EXPECT_THROW(SendMailWithAttachments("", "", "", "Sestava", kMailNote, {}), TMailError);
  WaitForMailThreads();
  EXPECT_EQ(MapiErrorText(0), "Bez chyby");
  EXPECT_EQ(MapiErrorText(7), "Jiná nebo neznámá chyba");
  EXPECT_EQ(MapiErrorText(26), "Funkce není podporována");
  EXPECT_EQ(MapiErrorText(99), "Jiná nebo neznámá chyba");
}

// Without a mail program the hand-over does not start on a thread where its
// failure would go unheard: the user is told, and the file stays.
TEST_F(SendMail, AMissingMailProgramIsToldAndStartsNothing) {
  auto* host = new platform::RecordingDialogHost;
  const platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  const std::string report = dir.write_file("x.pdf", "%PDF");
  SetMailProgram(dir.path() + "none");
  EXPECT_FALSE(StartMailThread(report));
  WaitForMailThreads();
  EXPECT_TRUE(host->saw("Sestavu nelze odeslat poštou")) << host->texts();
  EXPECT_TRUE(host->saw(report)) << host->texts();
  EXPECT_TRUE(std::filesystem::exists(report));
  host->clear();
  UseProgram(0);
  EXPECT_TRUE(StartMailThread(report));
  WaitForMailThreads();
  EXPECT_EQ(host->texts(), "");
}

}  // namespace
}  // namespace pel::reportengine
