// The installed versions read from SETLOOM.EXE and SETLOOM.INI, and the rows
// of the update window built from them and the update list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ini/ini_file.h"
#include "samples/TempDir.h"
#include "launcher/engine/InstalledVersions.h"
#include "tools/refresko/engine/U_UpdateList.h"

namespace pel::refresko {
namespace {

using samples::TempDir;

std::string Record(int task, const std::string& version, std::uint32_t stamp) {
  std::string rec(20, '\0');
  rec[0] = static_cast<char>(task);
  rec[1] = static_cast<char>(version.size());
  rec.replace(2, version.size(), version);
  for (int i = 0; i < 4; ++i) rec[static_cast<std::size_t>(10 + i)] = static_cast<char>((stamp >> (8 * i)) & 0xFF);
  return rec;
}

constexpr std::uint32_t Stamp(unsigned y, unsigned m, unsigned d) { return (y - 1980) << 25 | m << 21 | d << 16; }

TEST(InstalledVersions, RecordsAndIni) {
  TempDir dir;
  const std::string file = dir.write_file(
      "SETLOOM.EXE", Record(1, "2601.012", 0) + Record(13, " 2601 ", Stamp(2026, 1, 5)) +
                         Record(1, "2602.0133", Stamp(2026, 2, 14)) + std::string(7, 'x'));  // a piece of a record
  dir.write_file("SETLOOM.INI", "[QVX]\r\nVerze=3.1\r\nDatum=01.02.2026\r\nTypInst=F\r\n[Kovrahub]\r\nVerze=\r\n");
  TAktVerzionSet set(file, true);
  ASSERT_TRUE(set.Loaded());
  EXPECT_EQ(set.GetTaskVersion(1), "2602.0");  // the later record of task 1; 8 characters at most are read
  EXPECT_EQ(set.Entry(1)->type, "13");
  EXPECT_EQ(set.GetTaskDate(1), "14.02.2026");
  EXPECT_EQ(set.GetTaskVersion(13), "2601");
  EXPECT_EQ(set.Entry(13)->type, "");
  EXPECT_EQ(set.GetTaskVersion(2), "0");
  EXPECT_EQ(set.Entry(8)->name, "ČNZP");
  EXPECT_EQ(set.GetProgramVersion(1), "3.1");
  EXPECT_EQ(set.Entry(14)->type, "F");
  EXPECT_EQ(set.GetProgramVersion(2), "0");  // an empty value
  EXPECT_EQ(set.GetProgramVersion(7), "0");  // no section
  EXPECT_EQ(set.GetTaskVersion(14), "0");
  EXPECT_EQ(set.GetProgramVersion(8), "0");
  EXPECT_EQ(set.GetProgramCode(8), "");
  ASSERT_NE(set.History(), nullptr);
  EXPECT_EQ(*set.History(), (std::vector<std::string>{"14.02.2026#MZDY#2602.0#13", "05.01.2026#PERS#2601#",
                                                     "00.00.1980#MZDY#2601.0#12"}));
}

TEST(InstalledVersions, BadTaskNumberAndMissingFiles) {
  TempDir dir;
  const std::string file = dir.write_file("SETLOOM.EXE", Record(2, "2601", 0) + Record(14, "2601", 0));
  {
    TAktVerzionSet set(file, false);  // the record part fails as a whole
    EXPECT_FALSE(set.Loaded());
    EXPECT_EQ(set.History(), nullptr);
  }
  {
    TAktVerzionSet set(file, true);  // the INI part (no file: nothing installed) still loads
    EXPECT_TRUE(set.Loaded());
    EXPECT_EQ(set.GetTaskVersion(2), "2601");  // read before the bad record
    EXPECT_EQ(set.History(), nullptr);
  }
  EXPECT_FALSE(TAktVerzionSet(dir.path() + "NONE.EXE", false).Loaded());
  TAktVerzionSet none(dir.path() + "NONE.EXE", true);
  EXPECT_TRUE(none.Loaded());
  EXPECT_EQ(none.GetTaskVersion(1), "0");
}

// ---- rows --------------------------------------------------------------------------

TEST(UpdateRows, ChainTrimmingAndNumbers) {
  using V = std::vector<std::string>;
  EXPECT_EQ(TrimUpgradeChain("2602.01*2601.10*2601.05*2512.01", "2601.05"), (V{"2602.01", "2601.10"}));
  EXPECT_EQ(TrimUpgradeChain("2602.01*2601.10", "2512.01"), (V{"2602.01", "2601.10"}));
  EXPECT_EQ(TrimUpgradeChain("2601.05", "2601.05"), (V{"2601.05"}));
  EXPECT_EQ(TrimUpgradeChain("2601.05*2601.04", "2601.05"), (V{"2601.05", "2601.04"}));  // first place kept
  EXPECT_EQ(TrimUpgradeChain("", "2601.05"), (V{""}));
  EXPECT_DOUBLE_EQ(VersionNumber("2601,5"), 2601.5);
  EXPECT_DOUBLE_EQ(VersionNumber(" 2601.05 "), 2601.05);
  EXPECT_DOUBLE_EQ(VersionNumber("x"), 0);
  EXPECT_EQ(RowText("ZDRAVPOJ1", "2601.05", "2602.01"), "ZDRAVPOJ    2601.05              2602.01");
}

struct RowsFixture {
  TempDir dir;
  std::unique_ptr<TAktVerzionSet> versions;
  core::IniFile list;
  explicit RowsFixture(const std::string& list_text) {
    const std::string file = dir.write_file(
        "SETLOOM.EXE", Record(1, "2601.5", 0) + Record(3, "2601.5", 0) + Record(4, "2603.1", 0) +
                           Record(7, "2601.1", 0) + Record(9, "2601.1", 0));
    dir.write_file("SETLOOM.INI", "[MZDY]\r\nVerze=2601\r\n[BANKY]\r\nVerze=2601\r\n[UPDATER]\r\nVerze=2601\r\n");
    versions = std::make_unique<TAktVerzionSet>(file, true);
    list.LoadFromBytes(list_text);
  }
};

TEST(UpdateRows, StatesChecksAndSummary) {
  RowsFixture f(
      "[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1*2601.8*2601.5*2512.1\r\n"
      "[V_MZDY2602.1]\r\nSoubor=m2.zip\r\nSHash=AA\r\nSoubor2=M2.exe\r\nS2Hash=BB\r\nTypInst=F#main\r\nIniakt=2-4\r\n"
      "Text=Leden\r\nWebOdkaz=x\r\n"
      "[V_MZDY2601.8]\r\nSoubor2=M1.exe\r\nS2Hash=CC\r\n"
      "[FONDY]\r\nVerze=2602.1\r\nUPGFR=2602.1*2601.8\r\n[V_FONDY2602.1]\r\nSoubor2=F2.exe\r\n"
      "[V_FONDY2601.8]\r\nSoubor2=F1.exe\r\n"
      "[BANKY]\r\nVerze=2602.1\r\nUPGFR=2602.1\r\n"
      "[ZDRAVPOJ]\r\nVerze=2601.5\r\nUPGFR=\r\n"
      "[UPDATER]\r\nVerze=2602\r\nUPGFR=2602\r\n[V_UPDATER2602]\r\nSoubor2=U.exe\r\n");
  // F2.exe is not offered to the account; BANKY's installer neither.
  const AccountFiles files = {"M2.EXE", "M1.EXE", "F1.EXE", "U.EXE"};
  std::string summary;
  const std::vector<UpdateRow> rows = BuildUpdateRows(*f.versions, f.list, files, "https://p", true, summary);
  struct Expect {
    const char* code;
    const char* available;
    int state;
    const char* state_text;
    bool checked;
    std::size_t versions;
  };
  const Expect expected[] = {
      {"MZDY", "2602.1", 3, " Více dostupných aktualizací", true, 2},
      {"FONDY", "2601.8", 2, " 1 dostupná aktualizace", true, 1},  // the newest version the account may fetch
      {"BANKY", "2602.1", 1, " Je aktuální", false, 0},            // installed is newer
      {"ZDRAVPOJ", "2601.1", 1, " Je aktuální", false, 0},  // offered, but no chain
      {"SUMSES", "0", 0, " Není dostupná", false, 0},
      {"UPDATER", "2602", 2, " 1 dostupná aktualizace", true, 1},  // programs have rows too, but not MZDY/BANKY again
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Expect& e = expected[i];
    SCOPED_TRACE(e.code);
    EXPECT_EQ(rows[i].obj.code, e.code);
    EXPECT_TRUE(rows[i].text.ends_with(std::string("      ") + e.available)) << rows[i].text;
    EXPECT_EQ(rows[i].obj.state, e.state);
    EXPECT_EQ(rows[i].state_text, e.state_text);
    EXPECT_EQ(rows[i].checked, e.checked);
    EXPECT_EQ(rows[i].enabled, e.state >= 2);
    EXPECT_EQ(rows[i].obj.versions.size(), e.versions);
  }
  EXPECT_EQ(summary, " - MZDY-FONDY-UPDATER");
  EXPECT_EQ(rows[0].obj.installation_entries,
            (std::vector<std::string>{"MZDY*M2.exe*BB*F#main*2-4*", "MZDY*M1.exe*CC***"}));
  EXPECT_EQ(rows[0].obj.description[0], "MZDY");
  EXPECT_EQ(rows[0].obj.description[2], "Pořadí scházejících aktualizací :");
  EXPECT_EQ(rows[0].obj.description[3],
            "2602.1 Soubor : m2.zip - Leden...více viz. odkaz : https://p\\V_MZDY2602.1");
  EXPECT_EQ(rows[0].obj.download_entries[0], "m2.zip*AA*");

  // The entries operations take.
  std::vector<UpdateRow> picked = rows;
  picked[0].checked = false;
  EXPECT_EQ(CollectRowEntries(picked, EntryMode::InstallSelected).size(), 2u);  // FONDY and UPDATER
  EXPECT_EQ(CollectRowEntries(picked, EntryMode::InstallAll).size(), 4u);
  EXPECT_EQ(CollectRowEntries(picked, EntryMode::DownloadOne, 1), (std::vector<std::string>{"* *"}));
  for (UpdateRow& r : picked) r.checked = false;
  EXPECT_TRUE(CollectRowEntries(picked, EntryMode::DownloadSelected).empty());

  // Asked not to check, nothing is checked; the installed version missing
  // from the chain offers the whole chain.
  RowsFixture g("[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1*2601.8*2601.6*2512.1\r\n[PERS]\r\nVerze=2602\r\n");
  summary.clear();
  const AccountFiles all = {" "};
  const auto unchecked = BuildUpdateRows(*g.versions, g.list, {"M.EXE"}, "p", false, summary);
  ASSERT_FALSE(unchecked.empty());
  EXPECT_EQ(unchecked[0].obj.state, 1);  // no installer of the chain is the account's
  EXPECT_EQ(unchecked[0].text, RowText("MZDY", "2601.5", "2601.5"));
  const auto whole = BuildUpdateRows(*g.versions, g.list, all, "p", false, summary);
  EXPECT_EQ(whole[0].obj.versions.size(), 4u);
  EXPECT_FALSE(whole[0].checked);
}

}  // namespace
}  // namespace pel::refresko
