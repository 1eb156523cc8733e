/*
 * Tests the decisions around the case list that need no window: the loop that imports and shows
 * it, the one-time re-reading of early 2025 files, the right to edit, the download status line and
 * the choice of cases for a tab. Actions, formatting and the current day are passed in, so results
 * do not depend on the clock. Where a dialog may appear, a recording host takes its place and the
 * test reads what was shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "core/dates/S_DATE.h"
#include "sickleave/screens/engine/CaseListRules.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::sickleave::screens {
namespace {

namespace fs = std::filesystem;
using core::PackDate;

// Puts a recording host in place of the dialogs for as long as the object lives.
struct Dialogs {
  Dialogs() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The pointer has to be taken before the move, which leaves h empty. It stays usable only as
    // long as guard keeps the host alive.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

TEST(SickLeaveCaseListLoop, FailingImportIsShownAndTheListStillOpens) {
  Dialogs d;
  int imports = 0, shows = 0, closes = 0;
  // The three callables are import, show and close, and a close that returns true starts another
  // round. Round one throws in the import and still shows the list; round two imports without
  // trouble and its close returns false, which ends the loop. Hence two calls of each and a single
  // message.
  RunCaseListLoop(
      [&] {
        ++imports;
        if (imports == 1) throw std::runtime_error("broken file");
      },
      [&] { ++shows; },
      // The first close asks for another opening (new notices were read).
      [&] { return ++closes == 1; });
  EXPECT_EQ(imports, 2);
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(closes, 2);
  ASSERT_EQ(d.host->entries().size(), 1u);
  EXPECT_EQ(d.host->entries()[0].message.text, kCaseListImportFailed);
}

TEST(SickLeaveCaseListLoop, EarlyFilesAreReReadOnce) {
  Dialogs d;
  samples::TempDir dir;
  const std::string old_dir = dir.make_dir("DZDPN");
  // Only the name is put together here, the directory is not created. The closing slash matters,
  // since file names are appended directly.
  const std::string new_dir = dir.path() + "DZDPN25/";
  // The date at the front of the name decides. 15.01.2025 and 10.02.2025 are copied, 11.02.2025 is
  // one day too late, and 31.12.2024 belongs to the year before and is not listed in the marker
  // either.
  for (const char* name : {"202501150001.xml", "202502100002.xml", "202502110003.xml", "202412310004.xml"})
    (void)dir.write_file(std::string("DZDPN/UsedXML/") + name, "<x/>");
  ASSERT_TRUE(ReimportEarly2025Notices(old_dir, new_dir));
  EXPECT_TRUE(fs::exists(new_dir + "202501150001.xml"));
  EXPECT_TRUE(fs::exists(new_dir + "202502100002.xml"));
  EXPECT_FALSE(fs::exists(new_dir + "202502110003.xml"));
  EXPECT_FALSE(fs::exists(new_dir + "202412310004.xml"));
  const std::string marker = old_dir + "UsedXML/" + kEarly2025Marker;
  ASSERT_TRUE(fs::exists(marker));
  std::ifstream in(marker);
  std::string line;
  int names = 0;
  while (std::getline(in, line)) ++names;
  EXPECT_EQ(names, 3);  // the 2025 files listed, copied or not
  // A second opening copies nothing again, even once the import moved the
  // copies away.
  fs::remove(new_dir + "202501150001.xml");
  // The marker from the first call is what stops the copying: the file removed above is still in
  // "UsedXML" and would otherwise come back.
  ASSERT_TRUE(ReimportEarly2025Notices(old_dir, new_dir));
  EXPECT_FALSE(fs::exists(new_dir + "202501150001.xml"));
  // Without the older "UsedXML" nothing happens and no marker is made.
  samples::TempDir other;
  // Having nothing to re-read counts as success, and the target directory is not even created.
  ASSERT_TRUE(ReimportEarly2025Notices(other.make_dir("DZDPN"), other.path() + "DZDPN25/"));
  EXPECT_FALSE(fs::exists(other.path() + "DZDPN25"));
  EXPECT_TRUE(d.host->entries().empty());
}

TEST(SickLeaveEditRight, ModesWarnAndRefusalsStop) {
  struct Row {
    EditAction action;
    int state;
    bool proceed;
    const char* message;
  };
  // State 0 passes silently, 1 and 4 pass with a warning, and the other states listed refuse. The
  // texts are compared whole and differ in small things between actions: in state 4 adding has a
  // full stop after "Změna období" where deleting has a semicolon.
  const Row rows[] = {
      {EditAction::Add, 0, true, ""},
      {EditAction::Add, 1, true,
       "Jste v režimu \"Pomocný výpočet, editace\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na "
       "období zpracování a \"jiné-slepé\" větvi dat. Buďte si prosím jistí, že chcete přidat eNeschopenku"},
      {EditAction::Add, 4, true,
       "Jste v režimu \"Změna období\". eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na období "
       "zpracování. Buďte si prosím jistí, že chcete přidat eNeschopenku"},
      {EditAction::Add, 2, false, "Nelze přidávat - nemáte pravděpodobně práva pro přidání Dpn záznamů"},
      {EditAction::Cancel, 3, false, "Nelze smazat - nemáte pravděpodobně práva pro storno Dpn záznamů"},
      {EditAction::Delete, 4, true,
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na období "
       "zpracování. Buďte si prosím jistí, že chcete smazat eNeschopenku"},
      {EditAction::Delete, 5, false, "Nelze smazat - nemáte pravděpodobně práva pro smazání Dpn záznamů"},
      {EditAction::EndNotice, 4, true,
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi. Buďte si prosím jistí, že "
       "musíte vystavit Ukončení eNeschopenky"},
      {EditAction::Attachment, 9, false,
       "Nelze vystavit Přílohu - nemáte pravděpodobně práva pro Přílohy Dpn záznamů"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    const EditAccess a = SickLeaveEditAccess(r.action, r.state);
    EXPECT_EQ(a.proceed, r.proceed);
    EXPECT_EQ(a.message, r.message);
  }
}

TEST(SickLeaveDownloadStatusLine, FromTheLog) {
  // Wraps the number in angle brackets, so the expected text shows which log line it was taken
  // from.
  const auto format = [](double v) { return "<" + std::to_string(static_cast<int>(v)) + ">"; };
  struct Row {
    std::vector<std::string> lines;
    const char* text;
    bool error;
  };
  // With two lines the text uses the second, 46000. A third line turns it into an error, which
  // uses the first, 45999; if that one is no number, the bracket is dropped and the error stays.
  const Row rows[] = {
      {{}, "", false},
      {{"0", "46000"}, "Poslední stažení e-neschopenek proběhlo: <46000>", false},
      {{"45999", "46000", "timeout"}, "Chyba při automatickém stažení e-neschopenek (<45999>).", true},
      {{"x", "46000", "timeout"}, "Chyba při automatickém stažení e-neschopenek.", true},
  };
  for (const Row& r : rows) {
    const DownloadStatus s = SickLeaveDownloadStatus(r.lines, format);
    EXPECT_EQ(s.text, r.text);
    EXPECT_EQ(s.error, r.error);
  }
}

TEST(SickLeaveCaseTabs, KeepTheirCases) {
  const core::TYPDATUM today = PackDate(29, 12, 2026), month = PackDate(1, 12, 2026);
  struct Row {
    const char* name;
    int tab;
    TabCase c;
    bool kept;
  };
  // The dates of a case are its start, end and last change. Tab 4 reaches back 7 days from 29.12.,
  // so 22.12. stays and 21.12. goes; tab 3 reaches back 31 days, to 28.11. Tabs 5 and 6 look at
  // the processing month, December: a case ended on 20.12. stays on 5 and leaves 6. A missing
  // change date or start does not drop the case in the rows here.
  const Row rows[] = {
      {"open on running", 1, {PackDate(1, 12, 2026), {}, {}}, true},
      {"ended on running", 1, {PackDate(1, 12, 2026), PackDate(5, 12, 2026), {}}, false},
      {"ended on ended", 2, {PackDate(1, 12, 2026), PackDate(5, 12, 2026), {}}, true},
      {"7 days back", 4, {{}, {}, PackDate(22, 12, 2026)}, true},
      {"8 days back", 4, {{}, {}, PackDate(21, 12, 2026)}, false},
      {"no change date", 4, {}, true},
      {"31 days back", 3, {{}, {}, PackDate(28, 11, 2026)}, true},
      {"32 days back", 3, {{}, {}, PackDate(27, 11, 2026)}, false},
      {"open, begun before next month", 6, {PackDate(3, 11, 2026), {}, {}}, true},
      {"ended in the processing month", 6, {PackDate(3, 11, 2026), PackDate(20, 12, 2026), {}}, false},
      {"ended in the processing month, tab 5", 5, {PackDate(3, 11, 2026), PackDate(20, 12, 2026), {}}, true},
      {"begins next month, tab 5", 5, {PackDate(3, 1, 2027), {}, {}}, false},
      {"no start", 5, {{}, PackDate(3, 1, 2025), {}}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TabKeepsCase(r.tab, r.c, today, month), r.kept);
  }
  // With the year first, comparing the texts also orders them by date. A text that is no date
  // comes back unchanged.
  EXPECT_EQ(YearFirstDate("05.12.2026"), "2026.12.05");
  EXPECT_EQ(YearFirstDate("?"), "?");
}

}  // namespace
}  // namespace pel::sickleave::screens
