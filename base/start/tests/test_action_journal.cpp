// The journal of a stopped action as the next start reads it: a journal
// written whole reads back as it was, and one cut short, overwritten or
// written by another version is known as such, is reported, and is never
// replaced by the next action.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "base/start/ActionJournal.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::base {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct ActionJournalTest : ::testing::Test {
  ActionJournalTest() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    journal.Set("action", "restore");
    journal.Set("phase", "replacing");
    journal.Add("old", "/data/MZ_KMEN.DTA|/tmp/OBNOVA3/MZ_KMEN.DTA");
    journal.Add("old", "/data/MZ_PARAM.DTA|/tmp/OBNOVA3/MZ_PARAM.DTA");
    journal.Set("note", "a=b=c");
    path = dir.path() + "OBNOVA.JRN";
  }
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  TActionJournal journal;
  std::string path;
};

TEST_F(ActionJournalTest, AWholeJournalReadsBackAsItWasWritten) {
  ASSERT_TRUE(WriteActionJournal(path, journal));
  const std::optional<TActionJournal> read = ReadActionJournal(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->State(), TJournalState::Whole);
  EXPECT_EQ(read->Lines(), journal.Lines());
  EXPECT_FALSE(ReadActionJournal(dir.path() + "NONE.JRN")) << "no journal is none, not a damaged one";
  // A whole journal is replaced as the action goes on.
  journal.Set("phase", "committed");
  ASSERT_TRUE(WriteActionJournal(path, journal));
  EXPECT_EQ(ReadActionJournal(path)->Get("phase"), "committed");
}

TEST_F(ActionJournalTest, ADamagedJournalOrOneOfAnotherVersionIsToldAndNeverReplaced) {
  ASSERT_TRUE(WriteActionJournal(path, journal));
  const std::string whole = ReadAll(path);
  struct Case {
    const char* what;
    std::string text;
    TJournalState state;
  };
  const Case cases[] = {
      {"cut inside a line", whole.substr(0, whole.size() / 2), TJournalState::Damaged},
      {"cut before its end line", whole.substr(0, whole.rfind("end=")), TJournalState::Damaged},
      {"cut inside its end line", whole.substr(0, whole.size() - 3), TJournalState::Damaged},
      {"empty", "", TJournalState::Damaged},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), TJournalState::Damaged},
      {"a line changed", [&] {
         std::string t = whole;
         t.replace(t.find("replacing"), 9, "committed");
         return t;
       }(), TJournalState::Damaged},
      {"garbage after its end", whole + "\x01\x02garbage\n", TJournalState::Damaged},
      {"a newer format", "journal=2\nwhatever=it means\nend=0000\n", TJournalState::OtherVersion},
      {"the older form without format and end", "action=restore\nphase=committed\n", TJournalState::OtherVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(path, c.text);
    host->clear();
    const std::optional<TActionJournal> read = ReadActionJournal(path);
    ASSERT_TRUE(read) << "a damaged journal is still a journal";
    EXPECT_EQ(read->State(), c.state);
    EXPECT_FALSE(read->IsWhole());
    // The next action must not write its journal over it: it is all that is
    // left to put the stopped action right.
    EXPECT_FALSE(WriteActionJournal(path, journal));
    EXPECT_EQ(ReadAll(path), c.text);
    ASSERT_FALSE(host->entries().empty());
    const std::string& told = host->entries().back().message.text;
    EXPECT_NE(told.find("Deník přerušené akce nelze použít"), std::string::npos) << told;
    EXPECT_NE(told.find(path), std::string::npos) << told;
  }
}

}  // namespace
}  // namespace pel::base
