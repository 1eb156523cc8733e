// The client's start modes and counter, the query list's filters, date
// order and item changes, and the range of a DZDPN query asked for by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "clients/store/ClientMessages.h"
#include "clients/zorvik/DzdpnRange.h"
#include "clients/zorvik/QueryView.h"
#include "clients/zorvik/StartUp.h"
#include "samples/TempDir.h"

namespace pel::clients::zorvik {
namespace {

using store::QueryItem;

// A row's mode is the text after the first "TT" of the last argument, with outer blanks cut. A
// path is kept as the mode even when no file stands there, and the import file then stays empty.
TEST(ZorvikStartModes, LastArgumentDecidesModeAndImportFile) {
  // "short.x" is in the set too, so the empty import file of its row comes from its length and not
  // from a failed lookup.
  const std::set<std::string> existing = {"/data/in/request.xml", "short.x"};
  const auto exists = [&](const std::string& p) { return existing.count(p) > 0; };
  struct Case {
    std::vector<std::string> args;
    std::string mode, file;
    StartKind kind;
  };
  const Case cases[] = {
      {{}, "", "", StartKind::Visible},
      {{"packedcode"}, "", "", StartKind::Visible},
      {{"packedcode", "TTS"}, "S", "", StartKind::HiddenDownload},
      {{"TTS", "packedcode"}, "", "", StartKind::Visible},  // only the last one counts
      {{"packedcode", "TTF"}, "F", "", StartKind::HiddenRequest},
      {{"packedcode", "TTD"}, "D", "", StartKind::OpenQuery},
      {{"packedcode", "TT  S  "}, "S", "", StartKind::HiddenDownload},
      {{"packedcode", "TT/data/in/request.xml"}, "/data/in/request.xml", "/data/in/request.xml", StartKind::Visible},
      {{"packedcode", "TT/data/in/missing.xml"}, "/data/in/missing.xml", "", StartKind::Visible},
      {{"packedcode", "TTshort.x"}, "short.x", "", StartKind::Visible},  // 7 characters: never a file
      {{"packedcode", "xTTDTT"}, "DTT", "", StartKind::Visible},         // after the first "TT"
  };
  for (const auto& c : cases) {
    const auto m = ParseStartMode(c.args, exists);
    // back() of an empty vector is undefined, so the row without arguments gets a label of its
    // own.
    const std::string label = c.args.empty() ? "<none>" : c.args.back();
    EXPECT_EQ(m.mode, c.mode) << label;
    EXPECT_EQ(m.import_file, c.file) << label;
    EXPECT_EQ(KindOfMode(m.mode), c.kind) << label;
  }
  EXPECT_TRUE(IsHiddenKind(StartKind::HiddenDownload));
  EXPECT_TRUE(IsHiddenKind(StartKind::HiddenRequest));
  EXPECT_FALSE(IsHiddenKind(StartKind::OpenQuery));
}

TEST(ZorvikStartModes, CaptionNamesYearDriveAndCompany) {
  EXPECT_EQ(WindowCaption(2026, CaptionSuffix('C', "001")), "Kovra e-neschopenky klient 2026(C) č.001");
}

// The return value tells whether a clean-up is due, and the file is rewritten on every call. A
// missing, empty or unreadable count is treated as due and starts again at 0.
TEST(ZorvikStartCounter, CleanUpAtFirstStartAndThenEvery52nd) {
  samples::TempDir dir;
  const std::string path = dir.path() + kStartCounterFile;
  const auto content = [&] {
    std::ifstream in(path);
    std::string line;
    // getline drops the line feed but leaves the carriage return, hence the "\r" in the expected
    // texts.
    std::getline(in, line);
    return line;
  };
  struct Case {
    const char* before;  // nullptr: no file
    bool due;
    const char* after;
  };
  // 50 becomes 51 and nothing is due; 51 would become 52, so the clean-up falls due and 0 is
  // written. 777 lies past the limit and is reset the same way, so a count too high cannot put the
  // clean-up off.
  const Case cases[] = {{nullptr, true, "0\r"}, {"", true, "0\r"}, {"abc\r\n", true, "0\r"}, {"50\r\n", false, "51\r"},
                        {"51\r\n", true, "0\r"}, {"0", false, "1\r"},  {"777", true, "0\r"}};
  for (const auto& c : cases) {
    // Without this the row with no file would find the file the test's earlier calls left behind.
    std::remove(path.c_str());
    if (c.before) dir.write_file(kStartCounterFile, c.before);
    EXPECT_EQ(AdvanceStartCounter(path), c.due) << (c.before ? c.before : "<missing>");
    EXPECT_EQ(content(), c.after) << (c.before ? c.before : "<missing>");
  }
  std::remove(path.c_str());
  int cleanups = 0;
  // The first start finds no file and writes 0. The next 51 starts raise it to 51 and the 52nd
  // after the clean-up resets it, so 105 = 1 + 52 + 52 is the smallest number of starts with three
  // clean-ups.
  for (int start = 0; start < 105; ++start) cleanups += AdvanceStartCounter(path) ? 1 : 0;
  EXPECT_EQ(cleanups, 3);  // starts 1, 53 and 105
}

// Sets the state together with its text, so that a later check of the text sees whether a change
// kept the two in step.
QueryItem Item(int state, const std::string& created) {
  QueryItem item;
  item.state = state;
  item.state_text = store::QueryStateText(state);
  item.created = created;
  return item;
}

TEST(ZorvikQueryFilter, StateFilterFollowsPositionsNotInsertionOrder) {
  EXPECT_EQ(FilterState(0), 0);
  EXPECT_EQ(FilterState(1), 1);
  EXPECT_EQ(FilterState(2), 2);
  EXPECT_EQ(FilterState(3), 3);
  // No value means that no state is asked for. Past this position the list position and the state
  // differ: position 5 stands for state 6.
  EXPECT_EQ(FilterState(4), std::nullopt);
  EXPECT_EQ(FilterState(5), 6);
  EXPECT_STREQ(kStateFilterTexts[kAllStatesPosition], "Všechny");
  EXPECT_STREQ(kStateFilterTexts[5], "Zastavené");
}

// As the rows show, tab 0 takes everything, 1 earlier years, 2 this year, 3 the previous month, 4
// this month and 5 today. The current date is passed in, so the results do not depend on the day
// of the run.
TEST(ZorvikQueryFilter, DateTabsTestSubstringsOfTheLoadDate) {
  const core::DateTimeParts january{2026, 1, 5, 10, 0, 0, 0};
  const core::DateTimeParts june{2026, 6, 5, 10, 0, 0, 0};
  struct Case {
    core::DateTimeParts today;
    int tab;
    const char* text;
    bool shown;
  };
  // "5.2026" stands in both "30.5.2026" and "30.05.2026", so one month text serves both spellings.
  // For a whole day it does not: "5.6.2026" is not part of "05.06.2026", and the last tab has to
  // know the padded form as well.
  const Case cases[] = {
      {june, 0, "", true},
      {june, 1, "3.4.2025 8:00:00", true},
      {june, 1, "3.4.2026 8:00:00", false},
      {june, 2, "3.4.2026 8:00:00", true},
      {june, 3, "30.5.2026 8:00:00", true},
      {june, 3, "30.05.2026 8:00:00", true},
      {june, 3, "30.4.2026 8:00:00", false},
      {january, 3, "15.12.2025 8:00:00", true},  // previous month across the year
      {january, 3, "15.12.2026 8:00:00", false},
      {june, 4, "1.6.2026 8:00:00", true},
      {june, 4, "1.5.2026 8:00:00", false},
      {january, 4, "20.11.2026 8:00:00", true},  // "1.2026" stands in "11.2026"
      {june, 5, "5.6.2026 7:00:00", true},
      {june, 5, "05.06.2026 7:00:00", true},
      {june, 5, "4.6.2026 7:00:00", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTabShows(c.tab, c.text, c.today), c.shown) << c.tab << " " << c.text;
}

TEST(ZorvikQueryFilter, EarlierYearsWithAStateShowOnlyThatState) {
  const core::DateTimeParts today{2026, 6, 5, 10, 0, 0, 0};
  // The arguments after the item are the date tab and the position in the state list. Both filters
  // must let the item through: the next two lines fail one each, first the state, then the year.
  EXPECT_TRUE(ItemShown(Item(1, "3.4.2025"), 1, 1, today));
  EXPECT_FALSE(ItemShown(Item(3, "3.4.2025"), 1, 1, today));
  EXPECT_FALSE(ItemShown(Item(1, "3.4.2026"), 1, 1, today));
  // Position 5 is translated to state 6 before the comparison; comparing the position itself would
  // hide this item.
  EXPECT_TRUE(ItemShown(Item(6, "3.4.2026"), 0, 5, today));
  EXPECT_TRUE(ItemShown(Item(3, "3.4.2026"), 0, kAllStatesPosition, today));
}

// The result is -1, 0 or 1, or no value when a text cannot be read as a date. A caller has to tell
// that last case from 0, which means equal.
TEST(ZorvikQueryFilter, DateColumnsCompareAsDateTimes) {
  EXPECT_EQ(CompareDateTexts("9.12.2026 8:00:00", "10.1.2027 7:00:00"), -1);  // text order says the opposite
  EXPECT_EQ(CompareDateTexts("10.1.2027 7:00:00", "9.12.2026"), 1);
  // Outer blanks are ignored and a date without a time counts as midnight.
  EXPECT_EQ(CompareDateTexts(" 1.2.2026 ", "1.2.2026 0:00"), 0);
  EXPECT_EQ(CompareDateTexts("-", "1.1.2000"), -1);  // "-" (not yet sent) is 0
  EXPECT_EQ(CompareDateTexts("", " - "), 0);
  EXPECT_EQ(CompareDateTexts("nonsense", "1.1.2000"), std::nullopt);
  EXPECT_EQ(CompareDateTexts("31.13.2026", "1.1.2000"), std::nullopt);
}

TEST(ZorvikQueryViews, ViewsChooseTheirColumns) {
  EXPECT_EQ(ViewColumns(QueryListView::User).size(), 9u);
  EXPECT_EQ(ViewColumns(QueryListView::Full).size(), 14u);
  const auto all = ViewColumns(QueryListView::AllUser);
  EXPECT_EQ(all.size(), 17u);
  // The order of the leading columns is part of the check, not just their presence.
  EXPECT_EQ((std::vector<int>(all.begin(), all.begin() + 4)),
            (std::vector<int>{FieldRealStrage, FieldnazPol, Fieldzdate, Fieldstav}));
  // A set drops duplicates, so equal sizes prove that no column is listed twice.
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
  EXPECT_EQ(ViewColumns(QueryListView::Test), (std::vector<int>{FieldErrorNumber, FieldnazPol, Fieldstav}));
  EXPECT_TRUE(ViewColumns(QueryListView::Small).empty());
  EXPECT_STREQ(ColumnInfo(FieldnazPol).caption, "Od - Do  dotazu");
  EXPECT_STREQ(ColumnInfo(FieldErrorNumber).caption, "Číslo chyby");
  QueryItem item = Item(2, "1.1.2026");
  item.note = "pozn";
  item.kind = 19;
  EXPECT_EQ(ColumnText(item, FieldPozn), "pozn");
  EXPECT_EQ(ColumnText(item, FieldTypNum), "19");
  // The item's next time was never set, and the column shows it as "0" rather than as an empty
  // text.
  EXPECT_EQ(ColumnText(item, FieldnextTime), "0");
}

TEST(ZorvikListViewState, KeptStateReadsBackAndDamagedFilesGiveTheDefaults) {
  samples::TempDir dir;
  const std::string file = dir.path() + kViewStateFile;
  const ListViewState defaults;
  EXPECT_EQ(ReadListViewState(file), defaults);  // no file yet

  // Written by the window and read at the next start.
  const ListViewState kept[] = {{true, FieldErrorNumber, true}, {false, Fieldzdate, false}, {true, -1, false}};
  for (const ListViewState& state : kept) {
    // Stops the test on a failed write, since the read below would otherwise judge the file of the
    // row before.
    ASSERT_TRUE(WriteListViewState(file, state));
    EXPECT_EQ(ReadListViewState(file), state);
  }

  // A column that only the full view shows, for the user view's check.
  const auto user = ViewColumns(QueryListView::User);
  // Guards the premise of the "sort column of the other view" row: if the user view gained this
  // column, that row would no longer test a foreign one.
  ASSERT_EQ(std::count(user.begin(), user.end(), FieldErrorNumber), 0);
  struct Case {
    const char* what;
    std::string text;
    ListViewState expected;
  };
  const std::string section = std::string("[") + kViewStateSection + "]\r\n";
  // How much is lost depends on the damage. An unknown view, or a mark that contradicts it, gives
  // up the whole state; a bad sort column costs the sorting, its direction included, but keeps the
  // view. The garbage row names a valid section and view, yet its zero bytes void it all. Its
  // first string is built with a length because a plain literal would end at the first zero byte.
  const Case cases[] = {
      {"binary garbage", std::string("\0\x01\x02", 3) + section + std::string(1, '\0') + "ActiveView=Full", defaults},
      {"unknown view", section + "ActiveView=Obri\r\nPodrZobraz=1\r\nSortColumn=2\r\n", defaults},
      {"mark and view disagree", section + "ActiveView=Full\r\nPodrZobraz=0\r\n", defaults},
      {"sort column of no view", section + "ActiveView=Full\r\nPodrZobraz=1\r\nSortColumn=999\r\n",
       {true, -1, false}},
      {"sort column not a number", section + "ActiveView=User\r\nSortColumn=abc\r\nSortDescending=1\r\n",
       defaults},
      {"sort column of the other view",
       section + "ActiveView=User\r\nSortColumn=" + std::to_string(FieldErrorNumber) + "\r\n", defaults},
      {"only the view", section + "ActiveView=Full\r\n", {true, -1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read. Binary mode keeps the zero bytes and line ends as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(ReadListViewState(file), c.expected);
  }
}

TEST(ZorvikQueryItemChanges, FreezeAndEnableOnlyFromTheirStates) {
  struct Case {
    int before;
    bool freezes;
    int after_freeze;
    bool enables;
    int after_enable;
  };
  // Freezing leads from state 2 to 6 and enabling from 6 back to 2. From the other states listed
  // both are refused and the item's state stays as it was.
  const Case cases[] = {{2, true, 6, false, 2}, {0, false, 0, false, 0}, {3, false, 3, false, 3},
                        {6, false, 6, true, 2}, {1, false, 1, false, 1}};
  for (const auto& c : cases) {
    QueryItem frozen = Item(c.before, "");
    EXPECT_EQ(FreezeItem(frozen), c.freezes) << c.before;
    EXPECT_EQ(frozen.state, c.after_freeze);
    EXPECT_EQ(*frozen.state_text, store::QueryStateText(c.after_freeze));
    // A fresh item, so that enabling is tried from the row's own state and not from the one
    // freezing left.
    QueryItem enabled = Item(c.before, "");
    EXPECT_EQ(EnableItem(enabled), c.enables) << c.before;
    EXPECT_EQ(enabled.state, c.after_enable);
  }
}

TEST(ZorvikQueryItemChanges, EndingByHandClosesTheItem) {
  for (const bool ok : {true, false}) {
    QueryItem item = Item(0, "");
    item.note = "dotaz";
    // The server and the two times start with values other than the expected ones, so that each
    // reset shows.
    item.server = "https://portal/poll";
    item.next_time = 46000.5;
    item.time_difference = 180;
    EndItemProcessing(item, ok);
    EXPECT_EQ(*item.note, ok ? "Uživatelem ukončil(OK) -dotaz" : "Uživatelem ukončil(Error) -dotaz");
    EXPECT_EQ(item.time_difference, 10);
    EXPECT_EQ(item.next_time, 0);
    EXPECT_EQ(*item.server, "-1");
    EXPECT_EQ(item.state, ok ? 3 : 1);
    EXPECT_EQ(*item.state_text, ok ? "Úspěšně odeslaná" : "Chybná");
  }
}

TEST(ZorvikQueryItemChanges, RenameTakesATrimmedNonEmptyAnswer) {
  QueryItem item;
  item.name = "1.1.2026 - 31.1.2026";
  EXPECT_EQ(RenamePrompt(item), "Název položky ( původní :1.1.2026 - 31.1.2026 )");
  // An answer of blanks is empty once trimmed: it is refused and the old name stays.
  EXPECT_FALSE(RenameItem(item, "   "));
  EXPECT_EQ(*item.name, "1.1.2026 - 31.1.2026");
  EXPECT_TRUE(RenameItem(item, "  leden  "));
  EXPECT_EQ(*item.name, "leden");
}

// The other items of an answered month: those that begin with the month
// query's first eight characters or hold "_" and its year and month (with
// the separator after them) after their fifth character.
TEST(ZorvikQueryItemChanges, TheAnswerToAMonthlyQueryTakesTheOtherItemsOfItsMonth) {
  struct Case {
    const char* item;
    const char* answered;
    bool superseded;
  };
  // For the answered "M2026-11_A" the two keys are "M2026-11" at the start and "_2026-11_" further
  // on. "2026-10-31_2026-11-30_A" holds "_2026-11-", whose last character differs, so a range of
  // dates is not taken for the month. "Moje dotazy 2" shares its first eight characters with "Moje
  // dotazy", but that name holds no month, so the prefix does not count.
  const Case cases[] = {
      {"M2026-11_A", "M2026-11_A", false},   // the answered item, or one of the same name
      {" M2026-11_A ", "M2026-11_A", false},  // names compare trimmed
      {"M2026-11_A stará", "M2026-11_A", true},
      {"M2026-11", "M2026-11_A", true},
      {"Kopie_2026-11_A", "M2026-11_A", true},  // "_2026-11_" from the sixth character on
      {"Kop_2026-11_A", "M2026-11_A", false},   // ... not before it
      {"OstDavky_2026-11_01", "M2026-11_A", true},
      {"2026-10-31_2026-11-30_A", "M2026-11_A", false},
      {"M2026-12_A", "M2026-11_A", false},
      {"N2026-11_B", "M2026-11_A", false},
      {"N2026-11_B kopie", "N2026-11_B", true},
      {"M2026-11_A", "N2026-11_B", false},
      // A renamed query carries no month: it takes nothing with it.
      {"2026-11-28_2026-12-29_A", "M", false},
      {"Moje dotazy 2", "Moje dotazy", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SupersededByMonthAnswer(c.item, c.answered), c.superseded) << c.item << " / " << c.answered;
}

TEST(ZorvikDzdpnRange, RangeOfDatesIsCheckedAndOrdered) {
  const double now = 46000.75;  // 18:00
  const double today = 46000;
  struct Case {
    double od, to;
    bool confirmed;
    const char* warning;
    double from, until;
  };
  // The future is measured from the moment, not from the day: tomorrow is 46001 - 46000.75 = 0.25
  // days ahead and passes, the day after is 1.25 ahead and is refused, whichever of the two fields
  // holds it. The zeros of refused rows are not compared.
  const Case cases[] = {
      {today - 31, today, true, "", today - 31, today},  // exactly 31 days
      {today - 32, today, false, kRangeTooLong, 0, 0},
      {today, today - 10, true, "", today - 10, today},  // swapped
      {today - 5, today + 1, true, "", today - 5, today + 1},  // tomorrow: less than a day ahead
      {today - 5, today + 2, false, kRangeInFuture, 0, 0},
      {today + 2, today - 5, false, kRangeInFuture, 0, 0},
  };
  for (const auto& c : cases) {
    // With false the two dates count and the text "31" does not: the swapped row gives a range of
    // 10 days.
    const auto r = ConfirmDzdpnRange(false, "31", c.od, c.to, now);
    EXPECT_EQ(r.confirmed, c.confirmed) << c.od << " " << c.to;
    EXPECT_EQ(r.warning, c.warning);
    if (c.confirmed) {
      EXPECT_EQ(r.from, c.from);
      EXPECT_EQ(r.to, c.until);
    }
  }
}

TEST(ZorvikDzdpnRange, DaysBackKeepTheTimeOfDayAndRefuseNonNumbers) {
  const double now = 46000.75;
  // With true the range is counted back from now and the two zero dates are ignored: 46000.75 - 31
  // = 45969.75, so both ends stand at 18:00.
  auto r = ConfirmDzdpnRange(true, "31", 0, 0, now);
  EXPECT_TRUE(r.confirmed);
  EXPECT_DOUBLE_EQ(r.from, now - 31);
  EXPECT_DOUBLE_EQ(r.to, now);
  r = ConfirmDzdpnRange(true, "3x", 0, 0, now);
  EXPECT_FALSE(r.confirmed);
  // The warning quotes the refused text, so the user sees what was not read as a number.
  EXPECT_NE(r.warning.find("3x"), std::string::npos);
  EXPECT_FALSE(ConfirmDzdpnRange(true, "", 0, 0, now).confirmed);
}

}  // namespace
}  // namespace pel::clients::zorvik
