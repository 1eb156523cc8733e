// The page of received notifications offscreen, its controls found by
// name: the time tabs, the read marks by check box, the position label and
// the print entries of the pop-up menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "clients/zorvik/notifications/forms/NotificationCommands.h"
#include "clients/zorvik/notifications/forms/NotificationListPage.h"
#include "clients/zorvik/notifications/tests/kept_fixture.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::zorvik::notifications::forms {
namespace {

using namespace testing;

// Looks a control up by object name. A missing one is reported with its name, but the test goes on
// with null because EXPECT does not stop it.
template <class W>
W* Find(QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Today is 2026-03-05: one notification of today, one of yesterday, one
// read one of last month.
struct Page {
  // Must stay the first member: members are built in order of declaration, and the widgets below
  // need a running Qt application. The comma expression calls qt_test_app and yields true.
  bool app = (qt_test_app(), true);
  // The decision numbers 300, 200N and 100 run against the document order, so a sorted list shows
  // C, B, A. The dates give one row for today, two for the month and three for every download.
  KeptFixture f{KeptDocument(Incapacity("VznikDpnInfo", "A", "300", "2026-03-05 07:00:00") +
                             Benefit("PodaniRpop1", "B", "200N", "2026-03-04 18:00:00",
                                     Person("OsetrovanaOsoba", "Malý", "Petr", "1503030001")) +
                             Incapacity("UkonceniDpnInfo", "C", "100", "2026-02-10 10:00:00", "", "1"))};
  // Knows the benefit's decision number alone, so an employee from the index can appear in that
  // one row.
  registered::RegistrationIndex index = IndexOf({{"200N", "Dvořák", "Jan", "42"}});
  bool interactive = true;
  int prepared = 0;
  std::vector<std::vector<std::string>> printed;
  TNotificationListPage page;
  // The lookups follow the page in the declaration because they search its finished children.
  QTableWidget* list = Find<QTableWidget>(page, "listboxDictionary");
  QTabBar* tabs = Find<QTabBar>(page, "PgNotFilter");
  QLabel* position = Find<QLabel>(page, "LbPoradi");

  Page() {
    NotificationPageSources s;
    s.kept = &f.kept;
    // Reads the member at each call, so a test can switch the hidden run on and off after Attach.
    s.interactive = [this] { return interactive; };
    s.clock = [] { return answers::LocalTime{2026, 3, 5, 12, 0, 0}; };
    s.index = [this] { return &index; };
    s.prepare_index = [this] {
      ++prepared;
      return index;
    };
    s.print = [this](const std::vector<TListboxXmlObject>& chosen, const registered::RegistrationIndex* used) {
      // Every print must receive the prepared index with its single entry; a null pointer would
      // count as 0 and fail.
      EXPECT_EQ(used != nullptr ? used->size() : 0U, 1U);
      std::vector<std::string> ids;
      // Records ids instead of nodes, so the order handed to the print can be compared as plain
      // text.
      for (const TListboxXmlObject& o : chosen) ids.push_back(XmlValue(o.node, {"IdNotifikace"}));
      printed.push_back(ids);
    };
    page.Attach(std::move(s));
  }
  std::string Text(int row, int column) const { return list->item(row, column)->text().toStdString(); }
  void Trigger(const char* name) { Find<QAction>(page, name)->trigger(); }
};

TEST(ReceivedNotificationPage, TimeTabsFillTheListAndTheHeaderLabels) {
  Page p;
  EXPECT_EQ(p.tabs->count(), 5);
  EXPECT_EQ(p.tabs->tabText(p.tabs->currentIndex()).toStdString(), "Dnešní");
  // These are the texts set by the constructor: Attach has run, but nothing has been filled yet.
  EXPECT_EQ(p.position->text().toStdString(), "1/1");
  EXPECT_EQ(Find<QLabel>(p.page, "LabelLastDownloadTime")->text().toStdString(), "0000-00-00");
  EXPECT_EQ(p.list->horizontalHeaderItem(3)->text().toStdString(), "Příjmení a jméno zaměstnance (pojištěnec)");

  p.page.FillNotificationList();
  ASSERT_EQ(p.list->rowCount(), 1);  // yesterday's is not of today
  // Column 8 holds the notification's id, which is how the tests tell the rows apart.
  EXPECT_EQ(p.Text(0, 8), "A");
  EXPECT_EQ(Find<QLabel>(p.page, "LabelLastDownloadTime")->text().toStdString(), "2026-03-05 08:10");

  // Changing the tab emits currentChanged, which refills the list without an explicit call.
  p.tabs->setCurrentIndex(3);  // "Aktuální měsíc"
  ASSERT_EQ(p.list->rowCount(), 2);
  EXPECT_EQ(p.Text(0, 0), "1");
  EXPECT_EQ(p.Text(0, 1), "200N");
  // The name and "/42/" come from the registration index, the person in brackets from the
  // notification itself.
  EXPECT_EQ(p.Text(0, 3), "Dvořák Jan /42/ (Malý Petr)");
  EXPECT_EQ(p.Text(1, 0), "2");

  p.tabs->setCurrentIndex(0);  // every download
  ASSERT_EQ(p.list->rowCount(), 3);
  // Selecting the last of three rows also makes it current, and the selection signal then sets the
  // label to "3/3".
  p.page.SelectLastNotification();
  EXPECT_EQ(p.list->currentRow(), 2);
  EXPECT_EQ(p.position->text().toStdString(), "3/3");

  // With the clock in 2026 the filter text is "2025", which none of the three download times
  // contains.
  p.tabs->setCurrentIndex(1);  // nothing of last year
  EXPECT_EQ(p.list->rowCount(), 0);
  EXPECT_TRUE(p.position->text().isEmpty());
}

TEST(ReceivedNotificationPage, CheckBoxesWriteTheReadMarksAndRestyleTheRow) {
  Page p;
  p.tabs->setCurrentIndex(0);
  ASSERT_EQ(p.list->rowCount(), 3);
  // Rows by decision number: C (read), B, A.
  EXPECT_EQ(p.list->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_FALSE(p.list->item(0, 1)->font().bold());
  EXPECT_EQ(p.list->item(1, 0)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(p.list->item(1, 1)->font().bold());
  EXPECT_EQ(p.list->item(1, 1)->foreground().color(), QColor(0, 0, 166));
  EXPECT_FALSE(p.f.kept.read_marks_changed);  // filling wrote nothing

  // Setting the state in code emits cellChanged just as a click does, so this runs the whole way
  // from check box to kept answers.
  p.list->item(1, 0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(p.f.kept.read_marks_changed);
  EXPECT_FALSE(p.list->item(1, 1)->font().bold());
  // Row 1 is a benefit and keeps its mark in StavZpracovaniOdpovedi; the incapacity notification
  // in row 0 uses StavZpracovaniNotifikace.
  EXPECT_EQ(XmlValue(p.page.rows()[1].object.node, {"StavZpracovaniOdpovedi"}), "1");

  // The menu marks the selected rows; a refill shows what was written.
  p.list->selectRow(0);
  p.Trigger("Jakoneprecten1");
  EXPECT_EQ(XmlValue(p.page.rows()[0].object.node, {"StavZpracovaniNotifikace"}), "0");
  // The refill builds its rows from the kept answers again, so the states below show what was
  // written and not what the table remembered.
  p.page.FillNotificationList();
  EXPECT_EQ(p.list->item(0, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(p.list->item(1, 0)->checkState(), Qt::Checked);
}

TEST(ReceivedNotificationPage, PrintEntriesHandTheChosenNotificationsOn) {
  Page p;
  p.tabs->setCurrentIndex(0);
  ASSERT_EQ(p.list->rowCount(), 3);

  // "Označené" and "Jen nepřečtené" with nothing selected print nothing.
  p.list->clearSelection();
  p.Trigger("Vybran1");
  p.Trigger("Jenneprectene1");
  EXPECT_TRUE(p.printed.empty());

  // The list shows C, B, A, and a print of all rows runs from the last to the first, hence A, B,
  // C.
  p.Trigger("Vechny1");
  p.list->setCurrentCell(1, 0);
  p.Trigger("Jenaktualni1");
  p.list->clearSelection();
  p.list->selectRow(0);
  // Adds row 2 to the selection without dropping row 0, so C and A are selected and B between them
  // is not.
  p.list->selectionModel()->select(p.list->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  p.Trigger("Vybran1");
  p.Trigger("Jenneprectene1");
  using V = std::vector<std::string>;
  ASSERT_EQ(p.printed.size(), 4U);
  EXPECT_EQ(p.printed[0], (V{"A", "B", "C"}));
  EXPECT_EQ(p.printed[1], V{"B"});
  EXPECT_EQ(p.printed[2], (V{"A", "C"}));
  // B is printed though not selected, and C is left out though selected: the unread print goes by
  // the read marks of all rows once there is a selection.
  EXPECT_EQ(p.printed[3], (V{"A", "B"}));
  // Two requests that printed nothing and four that printed make six, since the index is prepared
  // before the selection is looked at.
  EXPECT_EQ(p.prepared, 6);  // the index is built anew for every print asked for
}

TEST(ReceivedNotificationPage, DeleteAndSaveEntriesWaitForTheirCommands) {
  Page p;
  auto* remove = Find<QAction>(p.page, "SmazatNotifikace1");
  auto* save = Find<QAction>(p.page, "Ulozitabulku1");
  // The fixture attached its sources without either command, so both entries are still disabled.
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_FALSE(save->isEnabled());
  int deletes = 0, saves = 0;
  NotificationPageSources s;
  s.kept = &p.f.kept;
  s.delete_notifications = [&](TNotificationListPage& page) {
    EXPECT_EQ(&page, &p.page);
    ++deletes;
  };
  // The second Attach replaces the fixture's sources and gives the deletion alone, so just that
  // entry becomes enabled.
  p.page.Attach(std::move(s));
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_FALSE(save->isEnabled());
  remove->trigger();
  // Triggering a disabled action emits nothing, so the count of saves stays at 0.
  save->trigger();
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(saves, 0);
}

TEST(ReceivedNotificationPage, AHiddenRunNeverFillsTheList) {
  Page p;
  p.interactive = false;
  // The tab handler runs here too, but its fill returns early; the tab change itself remains, so
  // the later fill finds all three rows.
  p.tabs->setCurrentIndex(0);
  p.page.FillNotificationList();
  EXPECT_EQ(p.list->rowCount(), 0);
  p.interactive = true;
  p.page.FillNotificationList();
  EXPECT_EQ(p.list->rowCount(), 3);
}

// The ids of the rows as listed.
std::vector<std::string> ListedIds(const TNotificationListPage& page) {
  // Taken from rows_ and not from the table; the deletion test compares the table's row count
  // separately to show that both shrank.
  std::vector<std::string> ids;
  for (const NotificationRow& row : page.rows()) ids.push_back(row.texts[8]);
  return ids;
}

TEST(ReceivedNotificationCommands, DeleteAsksOnceAndTakesTheRowsFromTheListAndTheKeptAnswers) {
  using V = std::vector<std::string>;
  // Rows 0, 1 and 2 are C, B and A. Deleting the current row 1 therefore leaves C and A, and
  // deleting rows 0 and 2 leaves B.
  struct Case {
    const char* what;
    std::vector<int> selected;  // none: the current row 1
    bool yes;
    const char* question;
    V left;
  } cases[] = {
      {"current row, answered no", {}, false, kDeleteNotificationQuestion, {"C", "B", "A"}},
      {"current row", {}, true, kDeleteNotificationQuestion, {"C", "A"}},
      {"selected rows", {0, 2}, true, kDeleteNotificationsQuestion, {"B"}},
      {"selected rows, answered no", {0, 2}, false, kDeleteNotificationsQuestion, {"C", "B", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page p;
    // One key per line, so that the line breaks can be counted after the save to see how many keys
    // are left.
    p.f.store.files["Set/NotStr.Rep"] = answers::NotificationKey("A", "300") + "\r\n" +
                                        answers::NotificationKey("B", "200N") + "\r\n" +
                                        answers::NotificationKey("C", "100") + "\r\n";
    p.tabs->setCurrentIndex(0);
    ASSERT_EQ(ListedIds(p.page), (V{"C", "B", "A"}));
    p.list->setCurrentCell(1, 0);
    // setCurrentCell selects the row as well. Clearing the selection keeps the current row, which
    // is the state that leads to the question in the singular.
    p.list->clearSelection();
    for (int row : c.selected)
      p.list->selectionModel()->select(p.list->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::vector<std::string> asked;
    const int removed = DeleteNotifications(p.page, p.f.kept, [&](const std::string& text) {
      asked.push_back(text);
      return c.yes;
    });
    // Comparing the whole list of questions proves both the wording and that two selected rows are
    // asked about once.
    EXPECT_EQ(asked, V{c.question});
    EXPECT_EQ(removed, static_cast<int>(3 - c.left.size()));
    EXPECT_EQ(ListedIds(p.page), c.left);
    EXPECT_EQ(p.list->rowCount(), static_cast<int>(c.left.size()));
    // The flag that read marks raise is also raised by a removal, and a refused question must
    // leave it down.
    EXPECT_EQ(p.f.kept.read_marks_changed, removed > 0);
    // What is left in the list is what the kept answers and keys still hold.
    ASSERT_TRUE(p.f.kept.Save());
    const std::string& keys = p.f.store.files.at("Set/NotStr.Rep");
    EXPECT_EQ(static_cast<std::size_t>(std::count(keys.begin(), keys.end(), '\n')), c.left.size());
    // Filling again from the kept answers would bring back a row that had left the table alone.
    p.page.FillNotificationList();
    EXPECT_EQ(ListedIds(p.page), c.left);
  }
}

TEST(ReceivedNotificationCommands, DeleteOnAnEmptyListAsksNothing) {
  Page p;
  p.tabs->setCurrentIndex(1);  // nothing of last year
  int asked = 0;
  // The callback would agree to the deletion, so the result 0 comes from the empty list and not
  // from an answer.
  EXPECT_EQ(DeleteNotifications(p.page, p.f.kept, [&](const std::string&) { return ++asked, true; }), 0);
  EXPECT_EQ(asked, 0);
}

// Binary mode keeps CR LF as two characters on every platform, which the exact comparison of the
// saved text relies on.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReceivedNotificationCommands, SaveWritesTheShownListOverTheChosenFile) {
  Page p;
  p.tabs->setCurrentIndex(3);  // this month: B and A
  const samples::TempDir dir;
  // Far longer than the two table rows, so any remainder of the old content would show up as an
  // "x".
  const std::string target = dir.write_file("vlastni.csv", std::string(4000, 'x'));
  std::string offered;
  std::vector<std::string> messages;
  SaveTableSeams seams;
  seams.program_dir = dir.path();
  seams.choose_file = [&](const std::string& start) -> std::optional<std::string> {
    offered = start;
    return target;
  };
  // Puts the message kind in front of the text, so an error is recorded as "E" followed by its
  // wording.
  seams.message = [&](const std::string& text, char kind) { messages.push_back(kind + text); };
  ASSERT_TRUE(SaveNotificationTable(p.page, seams));
  EXPECT_EQ(offered, dir.path() + "notif.csv");
  EXPECT_TRUE(messages.empty());
  // The old, longer content is gone whole; the texts are in Windows-1250.
  const std::string saved = Slurp(target);
  EXPECT_EQ(saved.find('x'), std::string::npos);
  EXPECT_EQ(saved, NotificationTableText(p.page.ShownTable()));
  // A line starts with the row number and the decision number, each followed by ";".
  EXPECT_EQ(saved.substr(0, 7), "1;200N;");
  // In Windows-1250 the bytes F8 and E1 are "ř" and "á"; in UTF-8 each letter would take two
  // bytes.
  EXPECT_NE(saved.find("Dvo\xF8\xE1k Jan /42/"), std::string::npos);
  // Two line ends for two rows: the table is written without a line of captions.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2);
  // The id is the last column and is followed directly by the line end, with no closing ";".
  EXPECT_NE(saved.find(";A\r\n"), std::string::npos);
}

TEST(ReceivedNotificationCommands, SaveCancelledOrFailedWritesNothing) {
  Page p;
  p.tabs->setCurrentIndex(0);
  const samples::TempDir dir;
  // Covers the three ways to end without a file: no choice, a dialog that throws, and a target
  // whose folder does not exist.
  struct Case {
    const char* what;
    std::function<std::optional<std::string>(const std::string&)> choose;
    const char* message;  // the expected message's start, none when empty
  } cases[] = {
      {"cancelled", [](const std::string&) { return std::optional<std::string>(); }, ""},
      {"dialog failed",
       [](const std::string&) -> std::optional<std::string> { throw std::runtime_error("no display"); },
       "EChyba ukládací dialog no display"},
      {"folder missing",
       [&](const std::string&) -> std::optional<std::string> { return dir.path() + "chybi/notif.csv"; },
       "EChyba ukládací dialog "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> messages;
    SaveTableSeams seams;
    seams.program_dir = dir.path();
    seams.choose_file = c.choose;
    seams.message = [&](const std::string& text, char kind) { messages.push_back(kind + text); };
    EXPECT_FALSE(SaveNotificationTable(p.page, seams));
    if (*c.message == 0) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1U);
      // Compares the start alone, because the reason after it for a missing folder is worded by
      // the file writer.
      EXPECT_EQ(messages[0].rfind(c.message, 0), 0U) << messages[0];
    }
    // An empty directory shows that no temporary file stayed behind and that the missing folder
    // was not created.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace pel::clients::zorvik::notifications::forms
