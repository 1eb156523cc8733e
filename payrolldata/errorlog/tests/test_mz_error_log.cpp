// The computation's error protocol: WM_CHYBY.DTA in both forms, the
// take-over of the console's MZ_CHYBY.DTA, the removal and carrying of
// entries, and the protocol shown through the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/pattern/payroll_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

using pel::payrolldata::test::file_bytes;

// Replaces the whole file: trunc drops any former content, so an empty vector leaves a file of
// zero bytes, which the empty-file case relies on. The stream closes on return, so a list opened
// afterwards reads the finished file.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lays out the 89 bytes as three short strings, each a length byte followed by its full width: 0 +
// 1 + 6 = 7, 7 + 1 + 4 = 12 and 12 + 1 + 76 = 89. The numbers are passed as text, which lets a
// test store a non-number such as "1a".
std::vector<std::uint8_t> console_record(const std::string& oscis, const std::string& code,
                                         const std::string& text) {
  std::vector<std::uint8_t> r(kConsoleProtocolRecordLength, 0);
  PutShortString(r, 0, 6, oscis, 4);
  PutShortString(r, 7, 4, code, 4);
  PutShortString(r, 12, 76, text, 2);  // Kamenický, as the console writes it
  return r;
}

// The message field closes the old entry exactly: 40 + 1 + 150 = 191. The code takes two bytes,
// low byte first, but only the low byte of the personal number is stored, so oscis must stay
// within 0 to 255.
std::vector<std::uint8_t> old_entry(std::uint16_t code, std::int32_t oscis, const std::string& name,
                                    std::uint8_t severity, const std::string& message) {
  std::vector<std::uint8_t> r(kErrorLogOldEntryLength, 0);
  r[0] = static_cast<std::uint8_t>(code);
  r[1] = static_cast<std::uint8_t>(code >> 8);
  r[2] = 7;  // department
  r[6] = static_cast<std::uint8_t>(oscis);
  PutShortString(r, 10, 28, name, 4);
  r[39] = severity;
  PutShortString(r, 40, 150, message, 4);
  return r;
}

struct ErrorLog : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    auto v = std::make_unique<core::RecordingProtocolViewer>();
    viewer = v.get();
    viewers = std::make_unique<core::ScopedProtocolViewer>(std::move(v));
    dir = company.period_data_dir();
    path = dir + "WM_CHYBY.DTA";
  }
  // Compares the whole message text, not a part of it and not the caption, over all dialogs
  // recorded so far in the test.
  bool shown(const std::string& text) const {
    for (const auto& e : host->entries())
      if (e.message.text == text) return true;
    return false;
  }
  // A protocol file with the entries (oscis, name, severity, message).
  void write_protocol(const std::vector<std::tuple<int, std::string, int, std::string>>& entries) {
    TExtObjectListMzErrorLog list(false);
    // The delete flag starts as true, so without this line the list's destructor would remove the
    // file just written. BeginWriting must come before AddEntry, which returns false while no
    // write stream is open.
    list.SetDeleteFileOnDestroy(false);
    ASSERT_TRUE(list.BeginWriting());
    for (const auto& [oscis, name, severity, message] : entries)
      ASSERT_TRUE(list.AddEntry(1, oscis, name, 100, message, static_cast<std::uint8_t>(severity), 0));
  }

  samples::CompanyFixture company{{.company = 2, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  core::RecordingProtocolViewer* viewer = nullptr;
  std::unique_ptr<core::ScopedProtocolViewer> viewers;
  std::string dir, path;
};

}  // namespace

TEST_F(ErrorLog, EntriesAreWrittenAs317ByteRecordsWithTag22AndReadBack) {
  write_protocol({{12, "Černý Jan", 1, "Chybí úvazek"}, {5, "Dvořák", 2, "Upozornění"}});
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 2u * 317);
  EXPECT_EQ(bytes[0], 22);
  EXPECT_EQ(bytes[317], 22);
  // The personal number starts at 6 with its low byte. The name is a short string at 10, so its
  // length is there and its first character at 11.
  EXPECT_EQ(bytes[6], 12);    // personal number
  EXPECT_EQ(bytes[11], 0xC8); // "Č" in Windows-1250
  EXPECT_EQ(bytes[291], 100); // code at the back
  EXPECT_EQ(bytes[39], 1);

  TExtObjectListMzErrorLog list(false);
  list.SetDeleteFileOnDestroy(false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.NoErrors());
  EXPECT_EQ(list.RecordAt(0)->MzErrorLogName(), "Černý Jan");
  EXPECT_EQ(list.RecordAt(0)->MzErrorLogMessage(), "Chybí úvazek");
  // Item 2 is the personal number. Dvořák with number 5 is still second behind number 12, so
  // loading keeps the file's order and does not sort.
  EXPECT_EQ(list.RecordAt(1)->ItemTextByCode(2, 0), "5");
  // With two entries the highest valid index is 1. A request beyond it gives a null pointer and a
  // message naming both numbers, "1 < 5".
  EXPECT_EQ(list.RecordAt(5), nullptr);
  EXPECT_TRUE(shown("Počet prvků \"TExtObjectListMzErrorLog\" je menší než hledaný Index: 1 < 5"));
  // Saved again, the file is byte for byte the same.
  ASSERT_TRUE(list.SaveAll());
  EXPECT_EQ(file_bytes(path), bytes);
}

// The new form keeps the tag 22 in the first two bytes, where the old form has the code, so the
// conversion must move the code to offset 291. The input is 2 * 191 = 382 bytes and the saved file
// 2 * 317 = 634.
TEST_F(ErrorLog, AnOldFormFileIsReadAndRewrittenInTheNewForm) {
  auto a = old_entry(300, 9, "Nováková", 1, "Stará chyba");
  const auto b = old_entry(301, 10, "Malý", 2, "Staré upozornění");
  std::vector<std::uint8_t> all(a);
  all.insert(all.end(), b.begin(), b.end());
  write_bytes(path, all);

  TExtObjectListMzErrorLog list(false);
  list.SetDeleteFileOnDestroy(false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.RecordAt(0)->MzErrorLogCode(), 300);
  EXPECT_EQ(list.RecordAt(0)->MzErrorLogDepartment(), 7);
  EXPECT_EQ(list.RecordAt(1)->MzErrorLogMessage(), "Staré upozornění");
  ASSERT_TRUE(list.SaveAll());
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 2u * 317);
  EXPECT_EQ(bytes[0], 22);
  // Joins the two bytes low first; the shift binds tighter than the or. Code 300 is stored as 44
  // and 1, and 44 + 1 * 256 = 300.
  EXPECT_EQ(bytes[291] | bytes[292] << 8, 300);
  EXPECT_EQ(bytes[317 + 291] | bytes[317 + 292] << 8, 301);
}

// A missing and an empty file both count as a successful load of no entries; only a broken entry
// gives NotLoaded.
TEST_F(ErrorLog, EmptyMissingAndDamagedFiles) {
  {
    TExtObjectListMzErrorLog list(false);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);  // missing
    EXPECT_EQ(list.Count(), 0);
  }
  write_bytes(path, {});
  {
    TExtObjectListMzErrorLog list(false);
    list.SetDeleteFileOnDestroy(false);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.Count(), 0);
  }
  // An entry cut off at the end: not loaded, the file left as it was.
  std::vector<std::uint8_t> cut(317 + 40, 0);
  cut[0] = 22;
  write_bytes(path, cut);
  {
    TExtObjectListMzErrorLog list(false);
    list.SetDeleteFileOnDestroy(false);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
    EXPECT_FALSE(host->entries().empty());
  }
  // Checked after the list is destroyed, so it covers the destructor as well as the load. The
  // delete flag had to be off for the file to survive.
  EXPECT_EQ(file_bytes(path), cut);
}

// The severity comes from the start of the message: "Upozornění..." gives 2, any other text 1. The
// record with code 9999 is consumed as the marker and never becomes an entry, so three records
// leave two entries.
TEST_F(ErrorLog, TheConsoleProtocolIsTakenOverWithWarningsAndTheMarker) {
  std::vector<std::uint8_t> all;
  for (const auto& r : {console_record("12", "501", "Upozornění: krátký úvazek"),
                        console_record("14", "502", "Chybí číslo účtu"),
                        console_record("0", "9999", "konec")})
    all.insert(all.end(), r.begin(), r.end());
  write_bytes(dir + "MZ_CHYBY.DTA", all);

  TExtObjectListMzErrorLog list(false);
  // The import is asked to write its entries too, so the list's own file must be open for writing
  // first.
  ASSERT_TRUE(list.BeginWriting());
  ASSERT_TRUE(list.ImportConsoleProtocol(true, nullptr));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.RecordAt(0)->MzErrorLogSeverity(), 2);
  EXPECT_EQ(list.RecordAt(0)->MzErrorLogMessage(), "Upozornění: krátký úvazek");
  EXPECT_EQ(list.RecordAt(1)->MzErrorLogSeverity(), 1);
  EXPECT_EQ(list.RecordAt(1)->MzErrorLogCode(), 502);
  EXPECT_EQ(list.RecordAt(1)->MzErrorLogSubNumber(), 14);
  // Errors although the console marked a clean end: the flag stays clean
  // and the user is asked to call.
  EXPECT_TRUE(list.NoErrors());
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Interní hlášení");
  list.CloseFile();
  EXPECT_EQ(file_bytes(path).size(), 2u * 317);
}

// The marker is a valid record, so the import succeeds with an empty list. An in-memory list
// answers true as well, without touching the console's file.
TEST_F(ErrorLog, AMarkerAloneAddsNothingAndADamagedConsoleFileFails) {
  write_bytes(dir + "MZ_CHYBY.DTA", console_record("0", "9999", "konec"));
  TExtObjectListMzErrorLog list(true);  // in memory: nothing read
  EXPECT_TRUE(list.ImportConsoleProtocol(false, nullptr));
  EXPECT_EQ(list.Count(), 0);
  TExtObjectListMzErrorLog file_list(false);
  EXPECT_TRUE(file_list.ImportConsoleProtocol(false, nullptr));
  EXPECT_EQ(file_list.Count(), 0);
  EXPECT_TRUE(file_list.NoErrors());

  // "1a" is not a number, and a single record that cannot be taken over fails the import with a
  // message.
  write_bytes(dir + "MZ_CHYBY.DTA", console_record("1a", "12", "Chyba"));
  TExtObjectListMzErrorLog bad(false);
  EXPECT_FALSE(bad.ImportConsoleProtocol(false, nullptr));
  EXPECT_TRUE(shown("Došlo k chybě při práci s původním souborem chybových hlášení"));
}

TEST_F(ErrorLog, RemovingEmployeesRewritesTheFileOrReportsThatItCouldNot) {
  write_protocol({{12, "A", 1, "a"}, {13, "B", 2, "b"}, {12, "A", 2, "c"}});
  {
    TExtObjectListMzErrorLog list(false);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(list.RemoveEmployees({"12"}));
    // A successful rewrite switches the delete flag off, otherwise the destructor would remove the
    // file that holds the remaining entry. When the removal empties the list, the flag stays on
    // and the destructor deletes the file instead.
    EXPECT_FALSE(list.DeleteFileOnDestroy());
  }
  ASSERT_EQ(file_bytes(path).size(), 317u);
  {
    TExtObjectListMzErrorLog list(false);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(list.RemoveEmployees({"13"}));
    EXPECT_TRUE(list.DeleteFileOnDestroy());  // emptied: the file goes
  }
  EXPECT_FALSE(fs::exists(path));

  // The folder of the protocol is gone: the removal says it failed.
  TExtObjectListMzErrorLog lost(false, dir + "gone/WM_CHYBY.DTA");
  lost.SetDeleteFileOnDestroy(false);
  // AddEntry returns false because nothing was opened for writing, yet the entry stays in the
  // list, as the count shows. Two entries are needed: after number 1 is removed, number 2 remains
  // and has to be written into a folder that does not exist.
  ASSERT_TRUE(lost.AddEntry(0, 1, "", 1, "x", 1, 0) == false);  // no write stream
  ASSERT_EQ(lost.Count(), 1);
  ASSERT_TRUE(lost.AddEntry(0, 2, "", 1, "y", 1, 0) == false);
  EXPECT_FALSE(lost.RemoveEmployees({"1"}));
  EXPECT_TRUE(shown("Problém mazání protokolu chyb."));
}

TEST_F(ErrorLog, CarryingToTheNextMonthKeepsOnlyNextMonthsEntries) {
  write_protocol({{1, "A", 2, "Srážka až příští měsíc"}, {2, "B", 1, "Chyba"}});
  {
    TExtObjectListMzErrorLog list(false);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(list.CarryToNextMonth());
    ASSERT_EQ(list.Count(), 1);
    // An entry is kept when its message speaks of "příští měsíc" (next month), and the words
    // become "tento měsíc" (this month), since the text will be read a month later. The entry
    // without them is dropped.
    EXPECT_EQ(list.RecordAt(0)->MzErrorLogMessage(), "Srážka až tento měsíc");
  }
  ASSERT_EQ(file_bytes(path).size(), 317u);
  {
    write_protocol({{2, "B", 1, "Chyba"}});
    TExtObjectListMzErrorLog list(false);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(list.CarryToNextMonth());
    EXPECT_EQ(list.Count(), 0);
  }
  EXPECT_FALSE(fs::exists(path));
  // Nowhere to write: the carrying reports failure.
  TExtObjectListMzErrorLog lost(false, dir + "gone/WM_CHYBY.DTA");
  lost.SetDeleteFileOnDestroy(false);
  (void)lost.AddEntry(0, 1, "", 1, "příští měsíc", 2, 0);
  EXPECT_FALSE(lost.CarryToNextMonth());
  EXPECT_TRUE(shown("Problém v měsíční úpravě protokolu chyb."));
}

// Columns count from 1, so 19 characters must stand before the closing bracket. For "abcde(xy): t"
// these are 5 letters, 11 added spaces and "(xy". In the last case "ř" and "(č" make 3 characters,
// so 16 spaces are added; counting UTF-8 bytes would give 5 and only 14 spaces.
TEST(FormatProtocolLine, AlignsTheClosingBracketToColumn20) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"abcde(xy): t", "abcde" + std::string(11, ' ') + "(xy): t"},
      {"(a): b", std::string(17, ' ') + "(a): b"},
      {"abc(123456789): x", "abc(123456789): x"},  // too far apart
      {"no brackets", "no brackets"},
      {"ř(č): ž", "ř" + std::string(16, ' ') + "(č): ž"},  // characters, not bytes
  };
  for (const Case& c : cases) EXPECT_EQ(FormatProtocolLine(c.in), c.out) << c.in;
}

TEST_F(ErrorLog, TheProtocolGroupsEntriesByEmployeeAndSaysWhetherTheRunGoesOn) {
  write_protocol({{20, "Zelený", 2, "Upozornění na konec"},
                  {10, "Adam", 1, "Chyba (x): " + std::string(120, 'a')},
                  {10, "Adam", 2, "Druhé"}});
  TExtObjectListMzErrorLog list(false);
  list.SetDeleteFileOnDestroy(false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // Scripts the viewer's modal result, which ShowProtocol must hand back unchanged.
  viewer->answers = {2};
  EXPECT_EQ(list.ShowProtocol(true), 2);
  ASSERT_EQ(viewer->shown.size(), 1u);
  const auto& s = viewer->shown[0];
  EXPECT_EQ(s.settings.caption, "Protokol chyb a upozornění");
  EXPECT_EQ(s.settings.height, 500);
  EXPECT_TRUE(s.settings.show_error_filter);
  EXPECT_TRUE(s.settings.show_master_data);
  EXPECT_EQ(s.settings.extra_button_caption, "   Zobrazit jako tabulku");
  std::vector<std::string> texts;
  for (const auto& l : s.lines) texts.push_back(l.Text);
  ASSERT_GE(texts.size(), 12u);
  // A search from position 0 that returns 0 is a test for the beginning of the line; what follows
  // the fixed words is not compared.
  EXPECT_EQ(texts[0].rfind(std::string(21, ' ') + "Chyby a upozornění zjištěné v rámci výpočtu ", 0), 0u);
  EXPECT_EQ(texts[2], "Výpočet nebude proveden z následujících důvodů:\r\n");
  EXPECT_EQ(s.lines[2].Kind, 2);
  // Adam comes first (by name), his two entries under one heading.
  EXPECT_EQ(texts[3], "");
  EXPECT_EQ(texts[4], "Útvar:      1         Osobní číslo:     10   Zaměstnanec: Adam");
  EXPECT_EQ(texts[5], std::string(98, '-'));
  EXPECT_EQ(s.lines[4].Kind, 2);
  // The space already before the bracket counts towards the padding: 5 letters, 12 spaces and "(x"
  // make 19 characters. The 120 letters of the message go to lines of their own, indented by 21
  // spaces and at most 100 long, so they need at least two.
  EXPECT_EQ(texts[6], "Chyba" + std::string(12, ' ') + "(x): ");
  std::size_t second = 7;
  while (second < texts.size() && texts[second] != "Druhé") {
    EXPECT_EQ(texts[second].rfind(std::string(21, ' '), 0), 0u);  // the wrapped rest
    EXPECT_LE(texts[second].size(), 100u);
    ++second;
  }
  ASSERT_LT(second + 2, texts.size());
  EXPECT_EQ(s.lines[second].Kind, 4);
  // One line separates the last entry of an employee from the heading of the next, hence second +
  // 2.
  EXPECT_EQ(texts[second + 2], "Útvar:      1         Osobní číslo:     20   Zaměstnanec: Zelený");
  EXPECT_EQ(texts.back(), "Výpočet nebude proveden z předchozích důvodů");
  EXPECT_EQ(list.TableList().size(), 3u);
}

TEST_F(ErrorLog, ShowAsTableOpensTheInstalledListScreenOverTheShownEntries) {
  write_protocol({{20, "Zelený", 2, "Upozornění na konec"}, {10, "Adam", 1, "Chyba"}});
  TExtObjectListMzErrorLog list(false);
  list.SetDeleteFileOnDestroy(false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // One answer for each of the two ShowProtocol calls.
  viewer->answers = {1, 1};
  // No list screen installed: the button is there without an action.
  (void)list.ShowProtocol(false);
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_FALSE(viewer->shown[0].settings.extra_button_action);

  std::vector<std::string> opened;
  // The opener is shared state outside the fixture, so the previous one is kept and put back at
  // the end; the lambda refers to the local vector opened and must not outlive it. The button's
  // action is settled when the protocol is shown, so only the second protocol gets one.
  const auto previous = SetErrorTableOpener([&](const std::string& code, const std::vector<TMzErrorLogRecord>& e) {
    opened.push_back(code + ":" + std::to_string(e.size()));
  });
  (void)list.ShowProtocol(false);
  ASSERT_EQ(viewer->shown.size(), 2u);
  ASSERT_TRUE(viewer->shown[1].settings.extra_button_action);
  viewer->shown[1].settings.extra_button_action();
  EXPECT_EQ(opened, std::vector<std::string>{"W153T:2"});
  (void)SetErrorTableOpener(previous);
}

TEST(CalcInfoAnonymisation, FilledTextsAreReplacedWholeAndBlankOnesKept) {
  struct Case {
    const char* what;
    std::string name;     // short string at 10
    std::string message;  // short string at 40
    std::string name_after, message_after;
  } cases[] = {{"both filled", "Mzdová položka", "Novák Jan nemá účet", "***", "###"},
               {"blank name", "   ", "Zpráva", "   ", "###"},
               {"both empty", "", "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<std::uint8_t, kErrorLogEntryLength> r{};
    r.fill(0x5A);  // bytes outside the texts must stay
    const auto put = [&](std::size_t at, std::size_t max, const std::string& text) {
      // Fills the whole field behind the length byte first, so that characters beyond the current
      // text exist and the test can see whether a replacement clears them.
      std::memset(r.data() + at + 1, 'x', max);  // an older, longer text behind
      r[at] = static_cast<std::uint8_t>(text.size());
      std::memcpy(r.data() + at + 1, text.data(), text.size());
    };
    put(10, 28, c.name);
    put(40, 250, c.message);
    const auto before = r;
    AnonymizeCalcInfoRecord(r);
    const auto text = [&](std::size_t at) {
      return std::string(reinterpret_cast<const char*>(r.data() + at + 1), r[at]);
    };
    EXPECT_EQ(text(10), c.name_after);
    EXPECT_EQ(text(40), c.message_after);
    // A replaced text leaves nothing of the old one behind it.
    if (c.message_after == "###")
      EXPECT_TRUE(std::all_of(r.begin() + 44, r.begin() + 291, [](std::uint8_t b) { return b == 0; }));
    else
      EXPECT_TRUE(std::equal(r.begin() + 40, r.begin() + 291, before.begin() + 40));
    EXPECT_TRUE(std::equal(r.begin(), r.begin() + 10, before.begin()));
    EXPECT_TRUE(std::equal(r.begin() + 291, r.end(), before.begin() + 291));
  }
}
