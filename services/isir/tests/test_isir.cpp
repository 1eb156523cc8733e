// The insolvency-register check: plain and zipped extracts, an older update
// ignored, entries older than 2000 days left out (an entry without a date
// kept), a birth number answered by the update alone, newest first with one
// separator at the two-month mark, and the 72-hour update warning.
#include "services/isir/InsolvencyCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/program_settings.h"
#include "core/archive/zip_helpers.h"
#include "services/backup/archive_settings.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

// Gives midnight of the date, so the tests add a fraction of a day for the time: 0.5 is noon and
// 9.0 / 24 is nine o'clock.
core::TDateTime day(int d, int m, int y) { return core::PackedDateToDateTime(core::PackDate(d, m, y)); }
std::string date_text(core::TDateTime t) { return core::FormatShortDate(core::DateTimeToPackedDate(t)); }

// Builds one register entry in the tagged form that ExtractTagged takes apart. An empty tx leaves
// "TX__TX", which is how the tests make an entry without a date.
std::string entry(const std::string& tx, const std::string& who) {
  return "TX_" + tx + "_TX IX_" + who + "_IX SX_INS 1/2020_SX TPX_Vyhláška_TPX DX_https://isir.example/1_DX";
}

// Each test gets its own temporary register folder and a recording dialog host, so warnings can be
// checked as text instead of being shown.
class IsirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer has to be taken before the move below, because the tests query the
    // recorder after scoped_ has taken it over.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    // The slash at the end is needed: file names are appended to folder_ directly.
    folder_ = dir_.path() + "/Justice/";
    fs::create_directories(folder_);
    ResetArchiveSettings();
  }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the \r\n of the extract as written. The temporary stream closes at the end
    // of the statement, so the text is on disk before the loader runs.
    std::ofstream(folder_ + name, std::ios::binary) << text;
  }
  // The extract as the maker ships it: a ZIP archive holding the file.
  void write_zipped(const std::string& name, const std::string& text, const std::string& password) {
    // The plain file is made outside the register folder, so that only the archive ends up there.
    const std::string staging = dir_.path() + "/staging/";
    fs::create_directories(staging);
    std::ofstream(staging + name, std::ios::binary) << text;
    ASSERT_TRUE(core::ZipFiles(folder_ + name + ".zip", staging + name, false, false, true, password));
    // The archive takes the plain file's name, so the loader has to tell a ZIP from a text by its
    // content and not by its extension.
    fs::rename(folder_ + name + ".zip", folder_ + name);
  }

  // Declared first and so destroyed last, after the members that follow it.
  samples::TempDir dir_;
  std::string folder_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(IsirTest, LoadsPlainOrZippedExtractsAndIgnoresAnOlderUpdate) {
  // A zipped base with its issue date, a plain newer update.
  write_zipped("OldRc.DTA", "1=a\r\n2=b\r\n01.12.2026 08:30:00\r\n", "TimberQuay4Fox");
  write("NewRc.DTA", "3=c\r\n10.12.2026 09:00:00\r\n");
  TIsirData data;
  ASSERT_TRUE(LoadIsirData(folder_, data));
  // The closing date line is taken out of the entries and only feeds data.date.
  EXPECT_EQ(data.base, (std::vector<std::string>{"1=a", "2=b"}));
  EXPECT_EQ(data.update, (std::vector<std::string>{"3=c"}));
  // With both extracts in use the date is that of the update, 10.12. at 9:00, not that of the
  // base, 1.12. at 8:30.
  EXPECT_DOUBLE_EQ(data.date, day(10, 12, 2026) + 9.0 / 24);

  // An update issued before the base is not loaded.
  write("NewRc.DTA", "3=c\r\n20.11.2026\r\n");
  // The same data object is loaded again, so the "3=c" of the first load must be gone and the date
  // must fall back to the base.
  ASSERT_TRUE(LoadIsirData(folder_, data));
  EXPECT_TRUE(data.update.empty());
  EXPECT_DOUBLE_EQ(data.date, day(1, 12, 2026) + 8.5 / 24);
  EXPECT_TRUE(host_->saw("Soubor aktualizace je starý a nebude načten."));

  // A base of one line is kept whole and has no date; a broken update only warns.
  write("OldRc.DTA", "1=a");
  // The four bytes open a ZIP archive, but what follows is no archive, so the update is recognised
  // as zipped and then fails to unpack.
  write("NewRc.DTA", std::string("PK\x03\x04", 4) + "broken");
  ASSERT_TRUE(LoadIsirData(folder_, data));
  EXPECT_EQ(data.base, (std::vector<std::string>{"1=a"}));
  EXPECT_EQ(data.date, 0);
  EXPECT_TRUE(host_->saw("nelze načíst soubor s aktualizací"));

  // No base: nothing to check against.
  fs::remove(folder_ + "OldRc.DTA");
  EXPECT_FALSE(LoadIsirData(folder_, data));
  EXPECT_TRUE(host_->saw("Chyba, nelze načíst základní soubor"));

  // The update archive is protected by its own password.
  const std::string staging = dir_.path() + "/upd/";
  fs::create_directories(staging);
  std::ofstream(staging + "NewRc.DTA", std::ios::binary) << "9=z\r\n";
  ASSERT_TRUE(core::ZipFiles(dir_.path() + "/NewRc.Zip", staging + "NewRc.DTA", false, false, true, "ZVXPrivetLinden"));
  // The broken update is removed first, so the file read below can only come from the import.
  fs::remove(folder_ + "NewRc.DTA");
  ASSERT_TRUE(ImportIsirUpdate(dir_.path() + "/NewRc.Zip", folder_));
  std::ifstream in(folder_ + "NewRc.DTA");
  std::string line;
  std::getline(in, line);
  // getline drops only the \n, so the \r shows that the bytes were extracted unchanged.
  EXPECT_EQ(line, "9=z\r");
  EXPECT_FALSE(ImportIsirUpdate(dir_.path() + "/none.Zip", folder_));
}

TEST_F(IsirTest, ListsRecentEntriesNewestFirst) {
  const core::TDateTime now = day(17, 12, 2026) + 0.5;
  TIsirData data;
  // Ages of 100, 2001 and 10 days: the second lies one day over the limit.
  data.update = {"111=" + entry(date_text(now - 100), "Alfa"), "222=" + entry(date_text(now - 2001), "Beta"),
                 "777=" + entry(date_text(now - 10), "Gama")};
  // 222 has a five-day-old entry here, yet stays off the list because its update entry of 2001
  // days answers for it. 333 at 1999 days is kept, 555 at 2001 is dropped, and 444 has no date.
  data.base = {"222=" + entry(date_text(now - 5), "Beta stará"), "333=" + entry(date_text(now - 1999), "Cyril"),
               "444=" + entry("", "Dana"), "555=" + entry(date_text(now - 2001), "Emil")};
  data.date = day(15, 12, 2026);
  const std::vector<std::string> employees = {"111=ALFA A ( IdZam :1 ) ", "222=BETA B ( IdZam :2 ) ",
                                              "333=CYRIL C ( IdZam :3 ) ", "444=DANA D ( IdZam :4 ) ",
                                              "555=EMIL E ( IdZam :5 ) ", "666=FILIP F ( IdZam :6 ) ",
                                              "777=GAMA G ( IdZam :7 ) "};
  const std::vector<TIsirLine> lines = RunIsirSearch(data, employees, now, "STAVBY", "12/2026");
  std::vector<std::string> order;
  int separators = 0;
  for (const TIsirLine& l : lines) {
    if (l.style == TIsirLine::Style::Employee) order.push_back(l.text);
    if (l.style == TIsirLine::Style::Separator) {
      ++separators;
      // When the separator arrives only the ten-day-old entry has been listed. The mark is two
      // calendar months before 17.12., and the next entry, 100 days old, dates from 8.9.
      EXPECT_EQ(order, (std::vector<std::string>{"GAMA G ( IdZam :7 )  rč: 777"})) << "separator after the recent";
      EXPECT_EQ(l.text, std::string(28, '*') + " Údaje starší více než 2 měsíce ( do 17.10.2026)" + std::string(28, '*'));
    }
  }
  // Ages run 10, 100, 1999 days, and the entry without a date comes last. 666 is in neither
  // extract.
  EXPECT_EQ(order, (std::vector<std::string>{"GAMA G ( IdZam :7 )  rč: 777", "ALFA A ( IdZam :1 )  rč: 111",
                                             "CYRIL C ( IdZam :3 )  rč: 333", "DANA D ( IdZam :4 )  rč: 444"}));
  EXPECT_EQ(separators, 1);
  EXPECT_EQ(lines[0].text, "Výpis za firmu STAVBY (období 12/2026) ");
  EXPECT_EQ(lines[1].text, "V insolvenčním rejstříku jsou vedeny poslední údaje o těchto zaměstnancích ( počet :4 ):");
  EXPECT_EQ(lines[4].text, "Poslední zápis : " + date_text(now - 10));
  EXPECT_EQ(lines[5].text, "Osoba v rejstříku : Gama");
  EXPECT_EQ(lines[8].text, "Odkaz : https://isir.example/1");
  EXPECT_EQ(lines.back().text, "Kontrolováno : 17.12.2026 12:00:00");

  // With nobody found the result is a single line, without the company heading or the time of the
  // check.
  const std::vector<TIsirLine> none = RunIsirSearch({}, {"666=FILIP"}, now, "STAVBY", "12/2026");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].text, "V insolvenčním rejstříku není uveden žádný zaměstnanec firmy.");
}

TEST(Isir, TaggedPartsAndTheUpdateWarning) {
  EXPECT_EQ(ExtractTagged("SX_", "_SX", "a SX_INS 5/2024_SX b"), "INS 5/2024");
  // The closing tag before the opening one does not count, and none follows, so the result is
  // empty.
  EXPECT_EQ(ExtractTagged("SX_", "_SX", "a _SX SX_x"), "");
  EXPECT_EQ(ExtractTagged("SX_", "_SX", "SX_ only"), "");
  const core::TDateTime issued = day(14, 12, 2026) + 10.0 / 24;
  EXPECT_FALSE(IsirUpdateOverdue(issued, issued + 71.99 / 24));
  // Three days are exactly 72 hours, which already counts as overdue, while 71.99 hours above do
  // not.
  EXPECT_TRUE(IsirUpdateOverdue(issued, issued + 3));
  // An unknown issue date, 0, gives no warning.
  EXPECT_FALSE(IsirUpdateOverdue(0, issued));
}

}  // namespace
}  // namespace pel::services
