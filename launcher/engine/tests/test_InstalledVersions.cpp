// The installed versions: the version records and the INI file as Halvex
// and the installation write them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/engine/InstalledVersions.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::launcher {
namespace {

// Module, version text (Windows-1250 bytes), packed date; bytes 14-19 are not read.
std::string record(std::uint8_t module, const std::string& version, std::uint32_t packed) {
  // The filler is not zero, so a reader that wrongly used bytes 14-19 would show it.
  std::string r(20, '\x7f');
  r[0] = static_cast<char>(module);
  r[1] = static_cast<char>(version.size());
  // The text field is always 8 bytes wide, padded with spaces, and the length byte before it tells
  // how many count. Callers must keep the version to 8 bytes.
  for (std::size_t i = 0; i < 8; ++i) r[2 + i] = i < version.size() ? version[i] : ' ';
  // The date is stored low byte first in bytes 10-13.
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(10 + i)] = static_cast<char>(packed >> (8 * i));
  return r;
}

// The DOS layout: years since 1980 from bit 25, month from bit 21, day from bit 16, so 2026 is
// stored as 46. The hour 13 in the lower half makes sure that the time part does not disturb the
// date.
std::uint32_t packed(unsigned y, unsigned m, unsigned d) { return ((y - 1980) << 25) | (m << 21) | (d << 16) | (13u << 11); }

class VersionSetTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.path() + name, std::ios::binary) << bytes;
  }
  std::string path() const { return dir_.path() + "SETLOOM.EXE"; }
  samples::TempDir dir_;
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // The reference is taken before host_ receives the pointer, so the order of these members
  // matters: after the move owned_ is empty, while the tests still reach the recorder through
  // rec_.
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(VersionSetTest, RecordsHistoryAndWindowsPrograms) {
  // Module 1 appears three times, the second time without a version text; the last record decides
  // its current version.
  write("SETLOOM.EXE", record(1, "260101 A", packed(2026, 1, 5)) + record(13, "2601", packed(2026, 1, 6)) +
                           record(1, "", packed(2026, 2, 7)) + record(1, "260203", packed(2026, 2, 8)));
  write("SETLOOM.INI", "[MZDY]\r\nVerze=26.1.3\r\nDatum=08.02.2026\r\nTypInst=U\r\n[QVX]\r\nVerze=\r\n");
  const TAktVerzionSet set(path(), true);
  ASSERT_TRUE(set.Loaded());
  EXPECT_EQ(set.ConsoleVersion(1), "260203");
  EXPECT_EQ(set.ConsoleInstallDate(1), "08.02.2026");
  EXPECT_EQ(set.ConsoleKey(13), "PERS");
  EXPECT_EQ(set.Entry(13)->name, "PERSONALISTIKA");
  EXPECT_EQ(set.ConsoleVersion(13), "2601");
  // A module without a record and a number past the last module both answer "0", the value that
  // stands for not installed.
  EXPECT_EQ(set.ConsoleVersion(2), "0");
  EXPECT_EQ(set.ConsoleVersion(14), "0");
  ASSERT_NE(set.History(), nullptr);
  // Newest first; an empty version text repeats the module's version with its own date.
  EXPECT_EQ(*set.History(), (std::vector<std::string>{"08.02.2026#MZDY#260203#", "07.02.2026#MZDY#260101#A",
                                                      "06.01.2026#PERS#2601#", "05.01.2026#MZDY#260101#A"}));
  EXPECT_EQ(set.WindowsVersion(3), "26.1.3");
  EXPECT_EQ(set.Entry(16)->name, "Pelmora");
  EXPECT_EQ(set.WindowsInstallDate(3), "08.02.2026");
  // The INI file gives a version only under [MZDY]; the one under [QVX] is empty, so the other
  // programs answer "0".
  EXPECT_EQ(set.WindowsVersion(1), "0");
  EXPECT_EQ(set.WindowsVersion(8), "0");
  EXPECT_TRUE(rec_.entries().empty());
}

// Loaded and History are separate answers: a missing record file still counts as loaded when the
// INI step runs, but has no history, while an empty record file has one. A bad module index takes
// the history away yet keeps the versions read before it.
TEST_F(VersionSetTest, FilesMissingEmptyOrBroken) {
  struct Case {
    const char* name;
    std::optional<std::string> records;
    bool with_ini;
    bool loaded;
    bool history;
    const char* console_version;  // of module 1
    const char* shown;
  } const cases[] = {
      {"no files, no INI step", std::nullopt, false, false, false, "0", nullptr},
      {"no record file", std::nullopt, true, true, false, "0", nullptr},
      {"an empty record file", std::string(), true, true, true, "0", nullptr},
      {"a module index of 0", record(1, "260101", packed(2026, 1, 1)) + record(0, "1", 0), true, true, false, "260101",
       nullptr},
      {"a module index of 14", record(14, "1", 0), false, false, false, "0", nullptr},
      {"a cut record", record(1, "260101", packed(2026, 1, 1)) + std::string(7, '\0'), false, true, true, "260101",
       "Soubor SETLOOM.EXE není regulérní soubor {délka}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    // Each case starts without the previous case's file, otherwise the cases with no records would
    // read old ones. This test writes no INI file, so with_ini runs against a missing one.
    std::filesystem::remove(path());
    if (c.records) write("SETLOOM.EXE", *c.records);
    const std::string before = c.records ? *c.records : "";
    const TAktVerzionSet set(path(), c.with_ini);
    EXPECT_EQ(set.Loaded(), c.loaded);
    EXPECT_EQ(set.History() != nullptr, c.history);
    EXPECT_EQ(set.ConsoleVersion(1), c.console_version);
    if (c.shown != nullptr) { EXPECT_TRUE(rec_.saw(c.shown)) << rec_.texts(); }
    else { EXPECT_TRUE(rec_.entries().empty()) << rec_.texts(); }
    if (c.records) {
      std::ifstream in(path(), std::ios::binary);
      // Reading must leave the file byte for byte as it was, even when it is cut or holds a bad
      // index.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    }
  }
}

// Covers the lowest date the layout can hold, where the year field is 0, and the highest month and
// day. The hour that packed() adds must not show in the text.
TEST(PackedDate, DosLayout) {
  EXPECT_EQ(PackedDateText(packed(2026, 12, 31)), "31.12.2026");
  EXPECT_EQ(PackedDateText(packed(1980, 1, 1)), "01.01.1980");
}

}  // namespace
}  // namespace pel::launcher
