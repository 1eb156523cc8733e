// The rows of the received notifications: the time filter, the walking and
// sorting, the row texts of every kind, the read marks and the rows a
// print takes.
#include <gtest/gtest.h>

#include "clients/zorvik/notifications/NotificationList.h"
#include "clients/zorvik/notifications/tests/kept_fixture.h"

namespace pel::clients::zorvik::notifications {
namespace {

using namespace testing;

// Takes one text from each row in the order shown. The tests use column 0 for the row number, 1
// for the decision number and 8 for the notification's id.
std::vector<std::string> Column(const NotificationListing& listing, int column) {
  std::vector<std::string> texts;
  for (const NotificationRow& row : listing.rows) texts.push_back(row.texts[static_cast<std::size_t>(column)]);
  return texts;
}

TEST(ReceivedNotificationList, TimeFilterTextsMatchTheDownloadTimes) {
  // A day in January puts the year change close by: the last year is 2025, and the current month
  // and the current year select the same rows. The single digits also show that month and day are
  // padded to two places.
  const answers::LocalTime today{2026, 1, 7, 12, 0, 0};
  // The filter is a text to compare with the download time, so "2" admits the years from 2000 to
  // 2999 and each longer text narrows the choice.
  EXPECT_EQ(TimeFilterText(TimeFilter::All, today), "2");
  EXPECT_EQ(TimeFilterText(TimeFilter::LastYear, today), "2025");
  EXPECT_EQ(TimeFilterText(TimeFilter::CurrentYear, today), "2026");
  EXPECT_EQ(TimeFilterText(TimeFilter::CurrentMonth, today), "2026-01");
  EXPECT_EQ(TimeFilterText(TimeFilter::Today, today), "2026-01-07");

  // Downloaded yesterday, last month and in the whole last year.
  KeptFixture f(KeptDocument(Incapacity("VznikDpnInfo", "1", "D1", "2026-01-06 23:59:00") +
                             Incapacity("VznikDpnInfo", "2", "D2", "2026-01-07 00:01:00") +
                             Incapacity("TrvaniDpnInfo", "3", "D3", "2025-01-02 08:00:00") +
                             Benefit("PodaniPdp", "4", "D4", "2025-12-31 23:00:00")));
  // Notifications 1 and 2 lie two minutes apart on either side of midnight, so Today has to go by
  // the calendar day and not by the last 24 hours. Notifications 3 and 4 sit near the two ends of
  // 2025, and 4 keeps its download time in the benefit element CasStazeniOdpovedi, so both element
  // names are covered.
  struct Case {
    TimeFilter filter;
    std::vector<std::string> ids;
  } cases[] = {
      {TimeFilter::Today, {"2"}},
      {TimeFilter::CurrentMonth, {"1", "2"}},
      {TimeFilter::CurrentYear, {"1", "2"}},
      {TimeFilter::LastYear, {"3", "4"}},
      {TimeFilter::All, {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases) {
    // The filter's numeric value is the index into the captions, so the captions have to keep the
    // order of the enumerators.
    SCOPED_TRACE(TimeFilterCaptions()[static_cast<std::size_t>(c.filter)]);
    EXPECT_EQ(Column(ListNotifications(f.kept, TimeFilterText(c.filter, today), nullptr), 8), c.ids);
  }
}

// The document lists its elements in another order than the walk: the paper case comes first and
// the cancellation last. A listing that merely followed the document would fail here.
TEST(ReceivedNotificationList, RowsAreSortedByDecisionNumberAndNumberedAfterTheWalk) {
  // Walked in list order (start before the school closure before the
  // paper case), shown by decision number; equal numbers keep the walk.
  KeptFixture f(KeptDocument(Benefit("PripadRpdp", "P", "300L", "2026-03-05 08:00:00") +
                             Incapacity("VznikDpnInfo", "V1", "200", "2026-03-05 08:00:00") +
                             Incapacity("VznikDpnInfo", "V2", "100", "2026-03-05 08:00:00") +
                             Benefit("PodaniPuvz", "S", "200", "2026-03-05 08:00:00") +
                             Incapacity("StornoDpnInfo", "X", "100", "2026-03-05 08:00:00")));
  const NotificationListing listing = ListNotifications(f.kept, "2", nullptr);
  EXPECT_TRUE(listing.has_notifications);
  // This is the LastUpdate that KeptDocument writes by default, not the download time of a row.
  EXPECT_EQ(listing.last_download, "2026-03-05 08:10");
  // The walk gives V1, V2, X, S, P with the numbers 200, 100, 100, 200, 300L. A stable sort moves
  // V2 and X to the front and keeps V1 before S; an unstable one could swap either pair.
  EXPECT_EQ(Column(listing, 8), (std::vector<std::string>{"V2", "X", "V1", "S", "P"}));
  // Numbers given during the walk would have moved with their rows and would read 2, 3, 1, 4, 5
  // here.
  EXPECT_EQ(Column(listing, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  // Kept answers without any notification element give no rows and leave
  // the last download as it was.
  KeptFixture empty("<?xml version=\"1.0\"?><DZDPNOdpoved LastUpdate=\"x\" xmlns=\"" +
                    std::string(sickleave::xml::kDzdpn20V2Namespace) + "\"/>");
  const NotificationListing none = ListNotifications(empty.kept, "2", nullptr);
  EXPECT_FALSE(none.has_notifications);
  // The document does carry a LastUpdate, "x", so an empty text shows that it was not taken over.
  EXPECT_TRUE(none.last_download.empty());
  EXPECT_TRUE(none.rows.empty());
}

// Each case is a document with a single notification. The cases also pin down the less obvious
// rules: quarantine wins over isolation when the note names both, a cancellation shows no start
// date, the case state "UKC" adds a suffix while the unknown "XYZ" adds none, and a school without
// a name leaves both the name and the number column at a single space.
TEST(ReceivedNotificationList, RowTextsOfEveryKind) {
  const std::string kid = Person("OsetrovanaOsoba", "Malý", "Petr", "1503030001");
  const std::string corrective = El("OpravnePodani", "A");
  struct Case {
    std::string xml;
    // Index 0 holds column 2, so the check below subtracts 2. Row number, decision number and id
    // are left to the other tests.
    std::array<std::string, 6> columns;  // 2 to 7
  } cases[] = {
      {Incapacity("VznikDpnInfo", "1", "1234567", "2026-03-05 08:00:00",
                  El("Poznamka", "Izolace a KARANTÉNA")),
       {"Vznik (K)", "Nováková Eva", "8551011234", "2026-03-02", "2026-03-03", "2026-03-05 08:00:00"}},
      {Incapacity("ZmenaDpnInfo", "1", "1234567", "2026-03-05 08:00:00", El("Poznamka", "izolace")),
       {"Změna (I)", "Nováková Eva", "8551011234", "2026-03-02", "2026-03-03", "2026-03-05 08:00:00"}},
      {Incapacity("StornoDpnInfo", "1", "1234567", "2026-03-05 08:00:00"),
       {"Storno", "Nováková Eva", "8551011234", "", "2026-03-03", "2026-03-05 08:00:00"}},
      {El("TrvaniDpnInfo", El("CisloRozhodnuti", "1") + El("CasStazeni", "2026-03-05 08:00:00")),
       {"Trvání", " ", " ", "", "", "2026-03-05 08:00:00"}},
      {Benefit("PodaniPdp", "1", "1234567M", "2026-03-05 08:00:00",
               corrective + Person("Pojistenka", "Veselá", "Jana", "9055051234") +
                   El("DatumOcekavanehoPorodu", "2026-05-01")),
       {"PPM (mateřská) - opravné", "Veselá Jana", "9055051234", "2026-05-01", "2026-03-04", "2026-03-05 08:00:00"}},
      {Benefit("PodaniPhdzd", "1", "1234567T", "2026-03-05 08:00:00", Person("Dite", "Malá", "Ema", "2601010002")),
       {"OPP (otcovská)", "Dvořák Jan /42/ (Malá Ema)", "(2601010002)", "", "2026-03-04", "2026-03-05 08:00:00"}},
      {Benefit("PodaniRpop1", "1", "1234567N", "2026-03-05 08:00:00", kid + El("DatumOd", "2026-03-01")),
       {"Vznik OSE (OČR)", "Dvořák Jan /42/ (Malý Petr)", "(1503030001)", "2026-03-01", "2026-03-04",
        "2026-03-05 08:00:00"}},
      {Benefit("PodaniRpop2", "1", "999N", "2026-03-05 08:00:00", kid + El("DatumOd", "2026-03-01")),
       {"Ukončení OSE (OČR)", " (Malý Petr)", "(1503030001)", "", "2026-03-04", "2026-03-05 08:00:00"}},
      {Benefit("PodaniRpdp1", "1", "999L", "2026-03-05 08:00:00", corrective + kid + El("DatumOd", "2026-02-01")),
       {"Vznik DLO (dlouhodobé OČR) - opravné", " (Malý Petr)", "(1503030001)", "2026-02-01", "2026-03-04",
        "2026-03-05 08:00:00"}},
      {Benefit("PodaniRpdp2", "1", "999L", "2026-03-05 08:00:00", kid),
       {"Ukončení DLO (dlouhodobé OČR)", " (Malý Petr)", "(1503030001)", "", "2026-03-04", "2026-03-05 08:00:00"}},
      {Benefit("PodaniHolNp", "1", "999N", "2026-03-05 08:00:00", Person("Pojistenec", "Král", "Adam", "1")),
       {"Hlášení lékaře OSE (OČR)", " (Král Adam)", "(1)", "", "2026-03-04", "2026-03-05 08:00:00"}},
      {Benefit("PodaniPtNp", "1", "999L", "2026-03-05 08:00:00", kid),
       {"Trvání DLO (dlouhodobé OČR)", " (Malý Petr)", "(1503030001)", "", "2026-03-04", "2026-03-05 08:00:00"}},
      {El("PripadRpop", El("CisloRozhodnuti", "999N") + El("StavPripadu", "UKC") + kid +
                            El("DatumOd", "2026-01-10") + El("DatumPapirovehoPodani", "2026-01-12") +
                            El("CasStazeniOdpovedi", "2026-03-05 08:00:00")),
       {"Papir. OSE (OČR) - ukončené", " (Malý Petr)", "(1503030001)", "2026-01-10", "2026-01-12",
        "2026-03-05 08:00:00"}},
      {El("PripadRpdp", El("CisloRozhodnuti", "999L") + El("StavPripadu", "XYZ") +
                            El("CasStazeniOdpovedi", "2026-03-05 08:00:00")),
       {"Papír. DLO (dluhodobé OČR)", " ", " ", "", "", "2026-03-05 08:00:00"}},
      {Benefit("PodaniPuvz", "1", "1234567N", "2026-03-05 08:00:00",
               El("SkolaNazev", "ZŠ Lipová") + El("SkolaIco", "00123")),
       {"Potvrzení (škola)", "Dvořák Jan /42/ (ZŠ Lipová)", "(00123)", "", "2026-03-04", "2026-03-05 08:00:00"}},
      {Benefit("PodaniPuvz", "1", "1234567N", "2026-03-05 08:00:00", El("SkolaIco", "00123")),
       {"Potvrzení (škola)", " ", " ", "", "2026-03-04", "2026-03-05 08:00:00"}},
  };
  // Only the decision numbers 1234567T and 1234567N are registered. Cases with 999N or 999L
  // therefore show no employee, and their name column starts with the space before the bracket, as
  // in " (Malý Petr)".
  const registered::RegistrationIndex index =
      IndexOf({{"1234567T", "Dvořák", "Jan", "42"}, {"1234567N", "Dvořák", "Jan", "42"}});
  for (const Case& c : cases) {
    // The first 40 bytes of the XML begin with the list element, which is enough to tell in a
    // failure message which case was running.
    SCOPED_TRACE(c.xml.substr(0, 40));
    KeptFixture f(KeptDocument(c.xml));
    // The month filter matches the download time that all the cases share, 2026-03-05 08:00:00.
    // The index is passed here, while the other tests pass null and get no employee names.
    const NotificationListing listing = ListNotifications(f.kept, "2026-03", &index);
    // Stops the test at a wrong row count, because the loop below reads rows[0].
    ASSERT_EQ(listing.rows.size(), 1U);
    for (int column = 2; column <= 7; ++column)
      EXPECT_EQ(listing.rows[0].texts[static_cast<std::size_t>(column)], c.columns[static_cast<std::size_t>(column - 2)])
          << "column " << column;
  }
}

// The mark has a different element in each generation: StavZpracovaniNotifikace for an incapacity
// notification and StavZpracovaniOdpovedi for a benefit. One row of each starts with the opposite
// mark, so both directions are written.
TEST(ReceivedNotificationList, ReadMarksAreReadAndWrittenWithoutTouchingTheRest) {
  KeptFixture f(KeptDocument(Incapacity("VznikDpnInfo", "1", "A", "2026-03-05 08:00:00", "", "1") +
                             Benefit("PodaniPuvz", "2", "B", "2026-03-05 08:00:00", "", "0")));
  NotificationListing listing = ListNotifications(f.kept, "2", nullptr);
  ASSERT_EQ(listing.rows.size(), 2U);
  EXPECT_TRUE(listing.rows[0].read);
  EXPECT_FALSE(listing.rows[1].read);

  // This writes to the kept document through the row's object. The row's own read flag comes from
  // the earlier listing, which is why the test lists again before checking the marks.
  SetReadMark(f.kept, listing.rows[0].object, false);
  SetReadMark(f.kept, listing.rows[1].object, true);
  EXPECT_TRUE(f.kept.read_marks_changed);
  ASSERT_TRUE(f.kept.Save());
  const std::string& saved = f.store.files.at("Set/Odpovedy.xml");
  EXPECT_NE(saved.find("<StavZpracovaniNotifikace>0</StavZpracovaniNotifikace>"), std::string::npos);
  EXPECT_NE(saved.find("<StavZpracovaniOdpovedi>1</StavZpracovaniOdpovedi>"), std::string::npos);

  // Listing again reads the new marks; listing alone adds no element.
  KeptFixture again(saved);
  // The second fixture starts from the saved text, so the marks checked here have been through a
  // save and a load.
  listing = ListNotifications(again.kept, "2", nullptr);
  EXPECT_FALSE(listing.rows[0].read);
  EXPECT_TRUE(listing.rows[1].read);
  ASSERT_TRUE(again.kept.Save());
  // Comparing the whole text catches any element that reading the rows might have added, as well
  // as any change of order or spacing.
  EXPECT_EQ(again.store.files.at("Set/Odpovedy.xml"), saved);
}

// The decision numbers A, B and C keep the rows in the order of the ids, so row index 0 is id 1.
// Row 0 is the only one already read.
TEST(ReceivedNotificationList, PrintSelectionsTakeRowsFromTheLast) {
  KeptFixture f(KeptDocument(Incapacity("VznikDpnInfo", "1", "A", "2026-03-05 08:00:00", "", "1") +
                             Incapacity("VznikDpnInfo", "2", "B", "2026-03-05 08:00:00", "", "0") +
                             Incapacity("VznikDpnInfo", "3", "C", "2026-03-05 08:00:00", "", "0")));
  const NotificationListing listing = ListNotifications(f.kept, "2", nullptr);
  // Turns the collected objects back into ids by reading their nodes, so the check covers which
  // elements were taken and in what order.
  auto ids = [&](PrintSelection selection, int current, std::vector<int> selected) {
    std::vector<std::string> out;
    for (const TListboxXmlObject& o : CollectForPrint(listing.rows, selection, current, selected))
      out.push_back(XmlValue(o.node, {"IdNotifikace"}));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(ids(PrintSelection::Current, 1, {}), V{"2"});
  // An index of -1 or 3 lies outside the three rows and has to give an empty result rather than an
  // access past the end.
  EXPECT_EQ(ids(PrintSelection::Current, -1, {}), V{});
  EXPECT_EQ(ids(PrintSelection::Current, 3, {}), V{});
  // The outer brackets keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(ids(PrintSelection::Selected, 0, {0, 2}), (V{"3", "1"}));
  EXPECT_EQ(ids(PrintSelection::Selected, 0, {}), V{});
  EXPECT_EQ(ids(PrintSelection::All, 0, {}), (V{"3", "2", "1"}));
  // The unread rows come out whichever row is selected: selecting the read row 0 still gives ids 3
  // and 2. With no selection at all the result is empty, as the next check shows.
  EXPECT_EQ(ids(PrintSelection::Unread, 0, {0}), (V{"3", "2"}));
  EXPECT_EQ(ids(PrintSelection::Unread, 0, {}), V{});
}

}  // namespace
}  // namespace pel::clients::zorvik::notifications

namespace pel::clients::zorvik::notifications {
namespace {

using namespace testing;

// Builds the expected key file with one key to a line. The last line also ends in CR LF, and the
// order of the keys counts because the tests compare the whole text.
std::string KeyFile(std::initializer_list<std::pair<const char*, const char*>> keys) {
  std::string text;
  for (const auto& [id, decision] : keys) text += answers::NotificationKey(id, decision) + "\r\n";
  return text;
}

TEST(ReceivedNotificationRemoval, TakesTheElementAndItsKeyAndMarksTheAnswersForSaving) {
  KeptFixture f(KeptDocument(Incapacity("VznikDpnInfo", "11", "A1", "2026-03-05 08:00:00") +
                             Benefit("PodaniPdp", "22", "B2", "2026-03-05 08:00:00") +
                             Incapacity("VznikDpnInfo", "33", "C3", "2026-03-05 08:00:00")));
  // The key file goes in before the first call on kept, so that it is there when the keys are
  // loaded.
  f.store.files["Set/NotStr.Rep"] = KeyFile({{"11", "A1"}, {"22", "B2"}, {"33", "C3"}});
  NotificationListing listing = ListNotifications(f.kept, "2", nullptr);
  // Fixes which row is which, since the removals below pick rows 1 and 2 by position.
  ASSERT_EQ(Column(listing, 1), (std::vector<std::string>{"A1", "B2", "C3"}));

  // The benefit submission and the later incapacity notification go.
  ASSERT_TRUE(RemoveNotificationFromAnswers(f.kept, listing.rows[1].object));
  EXPECT_TRUE(f.kept.read_marks_changed);
  // This object comes from the listing made before the first removal, so taking one element out
  // must leave the nodes of the other rows usable.
  ASSERT_TRUE(RemoveNotificationFromAnswers(f.kept, listing.rows[2].object));
  EXPECT_FALSE(f.kept.HasKey(answers::NotificationKey("22", "B2")));
  EXPECT_FALSE(f.kept.HasKey(answers::NotificationKey("33", "C3")));
  EXPECT_TRUE(f.kept.HasKey(answers::NotificationKey("11", "A1")));
  EXPECT_EQ(Column(ListNotifications(f.kept, "2", nullptr), 1), (std::vector<std::string>{"A1"}));

  ASSERT_TRUE(f.kept.Save());
  // Whole-text comparison shows that the remaining key kept its form and that no blank lines were
  // left behind.
  EXPECT_EQ(f.store.files.at("Set/NotStr.Rep"), KeyFile({{"11", "A1"}}));
  const std::string& saved = f.store.files.at("Set/Odpovedy.xml");
  EXPECT_EQ(saved.find("B2"), std::string::npos);
  EXPECT_EQ(saved.find("C3"), std::string::npos);
  EXPECT_NE(saved.find("A1"), std::string::npos);
}

// The cases share one fixture, so a refusal that changed anything would also show up in the cases
// after it. Each one saves and compares the key file, because a removal could otherwise drop the
// key and then fail on the element.
TEST(ReceivedNotificationRemoval, RefusesWhatIsNotAKeptNotificationOfItsKind) {
  KeptFixture f(KeptDocument(Incapacity("VznikDpnInfo", "11", "A1", "2026-03-05 08:00:00") +
                             Benefit("PodaniPdp", "22", "B2", "2026-03-05 08:00:00")));
  f.store.files["Set/NotStr.Rep"] = KeyFile({{"11", "A1"}, {"22", "B2"}});
  const NotificationListing listing = ListNotifications(f.kept, "2", nullptr);
  ASSERT_EQ(listing.rows.size(), 2U);
  // Row 0 is the incapacity notification A1. The cases below vary either its kind or its node, so
  // just one thing is wrong at a time.
  const TListboxXmlObject start = listing.rows[0].object;
  struct Case {
    const char* what;
    TListboxXmlObject object;
  } cases[] = {
      {"kind 0", {0, start.node}},
      {"no element", {1, nullptr}},
      {"the kind of another list", {20, start.node}},
      {"an element inside a notification", {1, XmlChild(start.node, "Zamestnanec")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(RemoveNotificationFromAnswers(f.kept, c.object));
    EXPECT_FALSE(f.kept.read_marks_changed);
    ASSERT_TRUE(f.kept.Save());
    EXPECT_EQ(f.store.files.at("Set/NotStr.Rep"), KeyFile({{"11", "A1"}, {"22", "B2"}}));
    EXPECT_EQ(ListNotifications(f.kept, "2", nullptr).rows.size(), 2U);
  }
  // Removed once, the same row cannot take a second key or element.
  ASSERT_TRUE(RemoveNotificationFromAnswers(f.kept, start));
  // The successful removal has set the flag, so it is cleared by hand; otherwise the check after
  // the second attempt could not tell whether that attempt had set it again.
  f.kept.read_marks_changed = false;
  EXPECT_FALSE(RemoveNotificationFromAnswers(f.kept, start));
  EXPECT_FALSE(f.kept.read_marks_changed);
  ASSERT_TRUE(f.kept.Save());
  // Only key 11 went, and the benefit's key is untouched.
  EXPECT_EQ(f.store.files.at("Set/NotStr.Rep"), KeyFile({{"22", "B2"}}));
}

TEST(ReceivedNotificationTable, ColumnsBetweenSemicolonsLinesInTheClientCodePage) {
  // No rows give an empty text, without even a line end.
  EXPECT_EQ(NotificationTableText({}), "");
  // An empty cell keeps its semicolon, so the columns stay aligned. The expected bytes are
  // Windows-1250, where E1 is á, 8A is Š, 9D is ť and FD is ý. The literal is split after 9D
  // because the following "a" would otherwise be read as another hexadecimal digit.
  EXPECT_EQ(NotificationTableText({{"1", "A1", "Nováková Eva"}, {"2", "", "Šťastný"}}),
            "1;A1;Nov\xE1kov\xE1 Eva\r\n2;;\x8A\x9D" "astn\xFD\r\n");
}

}  // namespace
}  // namespace pel::clients::zorvik::notifications
