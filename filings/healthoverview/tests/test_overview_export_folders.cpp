// The payment overviews' file names and folders, the removal of a month's
// earlier exports and the export into the insurers' folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/healthoverview/OverviewExportFolders.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::filings::healthoverview;
namespace fs = std::filesystem;

namespace {

// Insurer 211 is the one case here with the period in its file name: 01234567 + 26 + 03 gives
// 012345672603.Txt. The company number is zero-filled to eight digits in all names, and the folder
// carries month and year as 03_2026.
TEST(HealthOverviewNames, FileNamesAndFoldersByInsurer) {
  struct Case {
    int insurer;
    std::string text_name;
    std::string folder;
  };
  const std::vector<Case> cases = {
      {211, "012345672603.Txt", "/e/FIRMA001/03_2026/211_ZPMVCR_Pre/"},
      {111, "01234567.01p", "/e/FIRMA001/03_2026/111_VZPCR_Pre/"},
      {201, "01234567.H01", "/e/FIRMA001/03_2026/201_VOZP_Pre/"},
      {205, "01234567.H01", "/e/FIRMA001/03_2026/205_CPZP_Pre/"},
      {207, "01234567.H01", "/e/FIRMA001/03_2026/207_OZP_Pre/"},
      {209, "01234567.H01", "/e/FIRMA001/03_2026/209_ZPSKODA_Pre/"},
      {213, "01234567.H01", "/e/FIRMA001/03_2026/213_RBP_Pre/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insurer);
    EXPECT_EQ(OverviewTextFileName("1234567", "1", 2026, 3, c.insurer), c.text_name);
    EXPECT_EQ(OverviewInsurerFolder("/e/FIRMA001", 2026, 3, c.insurer), c.folder);
  }
  // Insurer 0 stands for no single insurer and falls to the same H01 name as most of the cases.
  EXPECT_EQ(OverviewTextFileName("1234567", "1", 2026, 3, 0), "01234567.H01");
  EXPECT_EQ(OverviewXmlFileName("1234567"), "01234567.XML");
  EXPECT_EQ(OverviewXmlFileName("12345678"), "12345678.XML");
  // A base folder that already ends in a slash must not get a second one.
  EXPECT_EQ(OverviewMonthFolder("/e/FIRMA001/", 2026, 11), "/e/FIRMA001/11_2026/");
  // An insurer without a folder word gives an empty text; the export below relies on this to pass
  // over 300.
  EXPECT_EQ(OverviewFolderWord(300), "");
}

struct Folders : ::testing::Test {
  Folders() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move, since h is null afterwards. The scoped host
    // keeps ownership.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // The exporter holds the address of the fixture's protocol, so it must not outlive the test.
  // Insurer 300 is there on purpose as a row with no folder.
  TPlehledDat Exporter() {
    return TPlehledDat({{"205", "4", "80000", "10800", "20.04.2026", ""},
                        {"211", "12", "250000", "33750", "20.04.2026", ""},
                        {"300", "1", "1000", "135", "20.04.2026", ""}},
                       &protocol,
                       {"1234567", "1", "Stavby s.r.o.", "Dlouhá", "12", "60200", "Brno", ""}, {"2026", "3"});
  }
  samples::TempDir dir;
  core::TExtInfotext protocol;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};
using HealthOverviewFolders = Folders;

TEST_F(HealthOverviewFolders, AllInsurersReplaceTheMonthsEarlierExports) {
  const std::string month = dir.path() + "EXPORT/FIRMA001/03_2026/";
  // 111 and 207 have no row in this run, so their old files must go and the emptied folders with
  // them.
  dir.write_file("EXPORT/FIRMA001/03_2026/111_VZPCR_Pre/01234567.01p", "old");
  dir.write_file("EXPORT/FIRMA001/03_2026/207_OZP_Pre/01234567.XML", "old");
  // A file that is no export keeps its folder alive, although 209 has no row either.
  dir.write_file("EXPORT/FIRMA001/03_2026/209_ZPSKODA_Pre/poznamka.txt", "kept");
  dir.write_file("EXPORT/FIRMA001/03_2026/211_ZPMVCR_Pre/012345672603.Txt", "old");

  auto exporter = Exporter();
  ASSERT_TRUE(ExportOverviewsToFolders(exporter, {dir.path() + "EXPORT/FIRMA001", "1234567", "1", 2026, 3}, 0));

  EXPECT_FALSE(fs::exists(month + "111_VZPCR_Pre"));
  EXPECT_FALSE(fs::exists(month + "207_OZP_Pre"));
  EXPECT_TRUE(fs::exists(month + "209_ZPSKODA_Pre/poznamka.txt"));
  for (const char* file : {"205_CPZP_Pre/01234567.H01", "205_CPZP_Pre/01234567.XML", "211_ZPMVCR_Pre/012345672603.Txt",
                           "211_ZPMVCR_Pre/01234567.XML"})
    EXPECT_TRUE(fs::exists(month + file)) << file;
  // The 53 bytes are 22 of header, 29 of the record and the line end, so the three bytes of "old"
  // were replaced.
  EXPECT_EQ(fs::file_size(month + "211_ZPMVCR_Pre/012345672603.Txt"), 53u);
  // 300 is listed, but has no folder and no file.
  bool listed = false;
  for (const auto& l : protocol.Lines()) listed = listed || l.Text == "Exportované pojišťovny :205,211,300";
  EXPECT_TRUE(listed);
  // Three folders are left: the new 205 and 211, and 209 with its note.
  EXPECT_EQ(std::distance(fs::directory_iterator(month), fs::directory_iterator()), 3);
}

TEST_F(HealthOverviewFolders, AFolderThatCannotBeMadeStopsWithItsName) {
  // A plain file takes the folder's name, so nothing can be created beneath it.
  dir.write_file("EXPORT/FIRMA001", "a file where the folder should be");
  auto exporter = Exporter();
  EXPECT_FALSE(ExportOverviewsToFolders(exporter, {dir.path() + "EXPORT/FIRMA001", "1234567", "1", 2026, 3}, 205));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text,
            "Nelze vytvořit složku " + dir.path() + "EXPORT/FIRMA001, export byl ukončen.");
  // Nothing written anywhere else instead.
  EXPECT_TRUE(protocol.Lines().empty());
  // The two entries are the EXPORT folder and the plain file inside it.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path()), fs::recursive_directory_iterator()), 2);
}

}  // namespace
