// The client's main window and the DZDPN query form offscreen, their
// controls found by name, over a client folder the test makes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>

#include "clients/store/QueryList.h"
#include "clients/zorvik/forms/DZDPNForm.h"
#include "clients/zorvik/forms/WinDownForm.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/FileInfo.h"
#include "ui/viewers/HtmlHelp.h"

namespace pel::clients::zorvik::forms {
namespace {

namespace fs = std::filesystem;
using store::QueryItem;

// Looks a control up by type and object name at any depth below the parent. A missing one is
// recorded as a failure with its name, but the test goes on and gets null, so a call made straight
// on the result would then crash.
template <class W>
W* Find(QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Reads in binary mode so that CR LF pairs stay as they are on disk, which several tests compare.
// A file that cannot be opened gives an empty string, the same as an empty file, so a test that
// cares about existence has to check it separately.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stands in for the synchronization: it does no work and only notes what the window asked for. A
// test sets running by hand to pretend a cycle is under way, and stops_work decides whether a stop
// request ends it or is merely counted.
class FakeSync : public SyncPort {
 public:
  void SynchronizeAll(int forced) override { cycles.push_back(forced); }
  void SynchronizeItem(int item) override { single.push_back(item); }
  void RequestStop() override {
    ++stops;
    if (stops_work) running = false;
  }
  bool Running() const override { return running; }
  bool running = false, stops_work = true;
  int stops = 0;
  std::vector<int> cycles, single;
};

// Builds a list item with only the fields the tests vary; the rest are fixed. The state text is
// taken from the state, so the two agree. The ident ties an item to its companion files: ident "3"
// belongs to R3.Rep and V3.Rep in the Rep folder.
QueryItem Item(const std::string& name, int state, const std::string& created, const std::string& ident) {
  QueryItem item;
  item.name = name;
  item.state = state;
  item.state_text = store::QueryStateText(state);
  item.created = created;
  item.sent = "-";
  item.file_ident = ident;
  item.server = "1";
  item.kind = 17;
  return item;
}

// One company's client folder; plain files unless `store` is asked for.
struct Company {
  // Declared first, so it is destroyed last among the members. Tests in turn declare their Company
  // before the window, because the window still saves its list into this folder while it is being
  // destroyed.
  samples::TempDir dir;
  std::string root, client;
  // Every message box ends up in boxes as its kind letter, a colon and the text, for example
  // "W:Nejprve ...", and every yes/no question in questions. Tests read these instead of meeting a
  // real dialog.
  std::vector<std::string> boxes, questions;
  bool answer_yes = true;
  FakeSync sync;

  // The number becomes the company folder below the temporary root, so two companies made here
  // never share files even when their numbers are equal.
  explicit Company(bool store = false, const std::string& number = "001") {
    root = dir.path();
    client = root + number + "/Febrix/";
    fs::create_directories(client + "Data/Set");
    // The mere presence of this empty file keeps the client on plain files. Without it the first
    // start packs the data into the store, and ReadList and the checks on Data/Rep would no longer
    // find anything on disk.
    if (!store) dir.write_file(number + "/Febrix/SOFF.SET", "");
  }
  // The seams capture this Company by pointer, so it must stay where it is and outlive every
  // window made from the setup. Each call gives a fresh setup over the same folders, which lets a
  // test close a window and start the next one on the same data.
  WinDownSetup Setup(std::vector<std::string> args = {}) {
    WinDownSetup s;
    s.places = {client, client + "Archiv/", client + "Data/", client + "Data/Set/"};
    s.folders = {client + "Data/In/", client + "Data/Out/", client + "Data/Rep/", client + "Data/Set/", client + "Export/"};
    s.key_dir = root + "Key/";
    s.dzdpn_dir = root + "DZDPN/";
    s.arguments = std::move(args);
    s.seams.show_box = [this](const std::string& text, char kind, const void*) {
      boxes.push_back(std::string(1, kind) + ":" + text);
      return true;
    };
    s.seams.ask_yes_no = [this](const std::string& text) {
      questions.push_back(text);
      // Read at the moment of the question, so a test can change the answer between two actions of
      // the same window.
      return answer_yes;
    };
    s.seams.notify = [](const std::string&, const std::string&, const std::string&) {};
    // The client's clock stands at 5.6.2026 10:30. The date tabs and the name of a handed-over
    // answer file follow from it, so expected results do not depend on the day the tests run.
    s.seams.now = [] { return core::DateTimeParts{2026, 6, 5, 10, 30, 0, 0}; };
    s.sync = &sync;
    return s;
  }
  // Puts the list straight into the file the client loads at its start, so it has to run before
  // FormCreate. The stream is a temporary that is closed at the end of the statement, and the
  // bytes are on disk when the function returns.
  void WriteList(const std::vector<QueryItem>& items) {
    const auto bytes = store::SerializeQueryList(items);
    std::ofstream(client + "Data/Set/main.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Parses the file and not the window's memory, so an expectation on the result shows that the
  // change was really saved. The bytes stay in a named string because the span only points into
  // them.
  std::vector<QueryItem> ReadList() {
    const std::string bytes = ReadAll(client + "Data/Set/main.dat");
    return store::ParseQueryList(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())).items;
  }
};

// Base of all fixtures here.
class ZorvikMainWindow : public ::testing::Test {
 protected:
  // The comma expression starts the Qt application as a side effect of initializing this member.
  // Base members come before those of a derived fixture, so a widget held as a fixture member,
  // such as the DZDPN form, already finds the application running.
  bool app_ = (qt_test_app(), true);
};

// Runs one start per argument list and checks what each switches on: whether the run talks to the
// user and which of the timers is armed by FormCreate.
TEST_F(ZorvikMainWindow, StartModesDecideWindowTimersAndQuestions) {
  struct Case {
    std::vector<std::string> args;
    bool interactive;
    bool import_timer, query_timer;
  };
  // A lone "code" behaves as no argument at all. TTS and TTF make a silent run driven by the
  // import timer, while TTD stays interactive and arms the query timer instead.
  const Case cases[] = {{{}, true, false, false},
                        {{"code"}, true, false, false},
                        {{"code", "TTS"}, false, true, false},
                        {{"code", "TTF"}, false, true, false},
                        {{"code", "TTD"}, true, false, true}};
  for (const auto& c : cases) {
    // A new company for each case keeps the boxes of one start out of the count of the next and
    // gives each window a lock of its own.
    Company company;
    TWinDownForm window(company.Setup(c.args));
    ASSERT_TRUE(window.FormCreate());
    const std::string label = c.args.empty() ? "<none>" : c.args.back();
    EXPECT_EQ(window.IsInteractive(), c.interactive) << label;
    // FormCreate leaves even an interactive window hidden; showing it is a separate step of the
    // caller.
    EXPECT_FALSE(window.isVisible()) << label;
    EXPECT_EQ(Find<QTimer>(window, "ImpTimer")->isActive(), c.import_timer) << label;
    EXPECT_EQ(Find<QTimer>(window, "DotazTimer")->isActive(), c.query_timer) << label;
    EXPECT_FALSE(Find<QTimer>(window, "EndTimer")->isActive()) << label;
    // A hidden run shows no box and takes "Ne" for every question.
    EXPECT_EQ(window.messages().AskYesNo("?"), c.interactive) << label;
    window.messages().ShowClientMessage("zprava", 'W');
    // The interactive run passes the message on to the seam, which records one box. The silent run
    // drops it before the seam, so the count stays at zero.
    EXPECT_EQ(company.boxes.size(), c.interactive ? 1u : 0u) << label;
  }
}

// Pins the names, captions and intervals that the other tests and the window's wiring rely on,
// after a plain interactive first start.
TEST_F(ZorvikMainWindow, ControlsCaptionTimersAndFolders) {
  Company company;
  TWinDownForm window(company.Setup());
  ASSERT_TRUE(window.FormCreate());
  EXPECT_EQ(window.windowTitle().toStdString(), "Kovra e-neschopenky klient 2026(C) č.001");
  auto* filter = Find<QComboBox>(window, "CbView");
  ASSERT_EQ(filter->count(), 6);
  EXPECT_EQ(filter->currentText().toStdString(), "Všechny");
  EXPECT_EQ(filter->itemText(0).toStdString(), "Čekájící na zpracování");
  EXPECT_EQ(Find<QTabBar>(window, "PgFiltr")->count(), 6);
  ASSERT_NE(Find<QTableView>(window, "OvcReportView1"), nullptr);
  ASSERT_NE(Find<QPlainTextEdit>(window, "MemoDetail"), nullptr);
  ASSERT_NE(Find<QWidget>(window, "StatusBar"), nullptr);
  // The window itself is never shown here, so isVisible would be false for everything. isVisibleTo
  // asks whether the panel would appear if the window did, which is the real question.
  EXPECT_FALSE(Find<QWidget>(window, "PnNavigace")->isVisibleTo(&window));
  for (const char* name : {"ASynchPol", "ASynchron", "AStopSynchr", "AClearpol", "ADelSelected", "AZakPol",
                           "APovolpol", "AEndPolOK", "AEndError", "AZmenNazAktPol", "AZavrit", "ADotazDZDPN"})
    EXPECT_NE(window.findChild<QAction*>(name), nullptr) << name;
  const std::pair<const char*, int> timers[] = {{"TimerSynchor", 60000}, {"OfflineTimer", 300000}, {"ImpTimer", 20000},
                                                {"EndTimer", 300000},    {"DotazTimer", 1000}};
  // The intervals are in milliseconds: one minute for the synchronization, five minutes for the
  // offline and end timers, twenty seconds for the import and one second for the query. They are
  // set even while the timers are idle.
  for (const auto& [name, interval] : timers) EXPECT_EQ(Find<QTimer>(window, name)->interval(), interval) << name;
  // The test made only Data/Set, so the other folders, and the key folder beside the company's,
  // must come from FormCreate.
  for (const char* folder : {"Data/Set", "Data/In", "Data/Out", "Data/Rep", "Export", "Archiv"})
    EXPECT_TRUE(fs::is_directory(company.client + folder)) << folder;
  EXPECT_TRUE(fs::is_directory(company.root + "Key"));
  // First start: the reports' clean-up ran and the count starts anew.
  EXPECT_TRUE(window.cleanup_ran());
  EXPECT_EQ(ReadAll(company.client + "Febrix.INI"), "0\r\n");
}

// The answer file gives the first start something to pack. The folders are looked at only after
// the inner block has destroyed the window, so the checks see what a whole run leaves behind: one
// store file and no plain folders.
TEST_F(ZorvikMainWindow, FirstStartWithoutStorePacksDataIntoTheStore) {
  Company company(/*store=*/true);
  company.dir.write_file("001/Febrix/Data/Rep/R5.Rep", "odpoved");
  {
    TWinDownForm window(company.Setup());
    ASSERT_TRUE(window.FormCreate());
    EXPECT_TRUE(window.store_mode());
  }
  EXPECT_TRUE(fs::exists(company.client + "Febrix.dta"));
  EXPECT_FALSE(fs::exists(company.client + "Data/Rep"));
  EXPECT_FALSE(fs::exists(company.client + "Data/In"));
}

// A store file that is no archive must not end the program. FormCreate still succeeds and the list
// comes from the plain main.dat, but the later steps of the start are left out.
TEST_F(ZorvikMainWindow, StoreThatDoesNotOpenLeavesThePlainListAndSkipsTheRest) {
  Company company(/*store=*/true);
  company.WriteList({Item("a", 2, "1.6.2026", "1")});
  company.dir.write_file("001/Febrix/Febrix.dta", "no zip at all");
  TWinDownForm window(company.Setup({"code", "TTD"}));
  ASSERT_TRUE(window.FormCreate());
  EXPECT_EQ(window.items().size(), 1u);
  EXPECT_FALSE(fs::exists(company.client + "Febrix.INI"));  // the start counter is skipped
  // TTD would arm this timer on a good start, as the start mode test shows, so its idleness here
  // proves that the start was cut short.
  EXPECT_FALSE(Find<QTimer>(window, "DotazTimer")->isActive());
  ASSERT_FALSE(company.boxes.empty());  // the user is told
  // The first character of a recorded box is its kind, here an error.
  EXPECT_EQ(company.boxes[0][0], 'E');
  window.SetCurrentItem(0);
  Find<QAction>(window, "AClearpol")->trigger();  // the window stays usable over the closed store
  Find<QAction>(window, "AZakPol")->trigger();
}

// Guards the list against a second window of the same company, first while the original runs and
// then when the original closes.
TEST_F(ZorvikMainWindow, SecondInstanceForTheSameCompanyIsRefusedAndLeavesTheListAlone) {
  Company company;
  company.WriteList({Item("a", 2, "1.6.2026", "1")});
  // Held by pointer so that the test can close this window in the middle and look at what its
  // final save wrote.
  auto first = std::make_unique<TWinDownForm>(company.Setup());
  ASSERT_TRUE(first->FormCreate());
  // Only the list in memory grows; the file still holds one item until the window saves. That
  // difference is what tells the saves apart below.
  first->items().push_back(Item("b", 2, "2.6.2026", "2"));
  {
    TWinDownForm second(company.Setup());
    EXPECT_FALSE(second.FormCreate());
    second.items().clear();
  }  // the refused one must not save its (empty) list
  // One item means that neither window has written: the refused one would have left none, the
  // running one two.
  EXPECT_EQ(company.ReadList().size(), 1u);
  // The lock belongs to the company's folder, so number 002 may start while 001 is still open.
  Company other(false, "002");
  TWinDownForm beside(other.Setup());
  EXPECT_TRUE(beside.FormCreate());  // another company runs at the same time
  first.reset();                     // the final save of the running one
  EXPECT_EQ(company.ReadList().size(), 2u);
  TWinDownForm next(company.Setup());
  EXPECT_TRUE(next.FormCreate());  // a lock file left behind is taken again
}

// A running window over three items whose list indexes the tests use directly. Index 0 is "leden",
// from last year in state 3; 1 is "kveten", ready to send and without an answer; 2 is "sesty",
// waiting, loaded on the client's today and with an answer in R3.Rep. The company is declared
// before the window, so the folder is still there for the final save.
class ZorvikQueryListView : public ZorvikMainWindow {
 protected:
  static constexpr const char* kAnswer =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Odpoved><Text>Zpracování proběhlo, 2 notifikace</Text></Odpoved>";
  Company company;
  std::unique_ptr<TWinDownForm> window;
  QTableView* list = nullptr;

  void SetUp() override {
    company.WriteList({Item("leden", 3, "10.1.2025 8:00:00", "1"), Item("kveten", 2, "20.5.2026 9:00:00", "2"),
                       Item("sesty", 0, "5.6.2026 9:00:00", "3")});  // neither name order
    company.dir.write_file("001/Febrix/Data/Rep/R3.Rep", kAnswer);
    company.dir.write_file("001/Febrix/Febrix.INI", "7\r\n");  // no clean-up at this start
    window = std::make_unique<TWinDownForm>(company.Setup());
    ASSERT_TRUE(window->FormCreate());
    list = Find<QTableView>(*window, "OvcReportView1");
  }
  // Takes list indexes and turns them into rows, since filter and sorting may place an item
  // anywhere; each item needs a row in the current view. The flags add whole rows to the selection
  // without clearing it, so the items pile up and the last one becomes the current item.
  void Select(std::initializer_list<int> items) {
    list->selectionModel()->clear();
    for (int item : items) {
      const int row = window->model().RowOfItem(item);
      list->selectionModel()->setCurrentIndex(window->model().index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // Gives the names in row order through ItemOfRow, so one comparison covers both which items the
  // filter lets through and how they are sorted.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int row = 0; row < window->model().rowCount(); ++row)
      names.push_back(*window->items()[static_cast<std::size_t>(window->model().ItemOfRow(row))].name);
    return names;
  }
  void Trigger(const char* action) { Find<QAction>(*window, action)->trigger(); }
};

// Item 2 has ident 3 and finds R3.Rep. Item 1 has ident 2 and no R2.Rep, so the pane has to be
// emptied and must not keep the text of the item before.
TEST_F(ZorvikQueryListView, DetailPaneShowsTheAnswerRecordOfTheCurrentItem) {
  window->SetCurrentItem(2);
  EXPECT_EQ(Find<QPlainTextEdit>(*window, "MemoDetail")->toPlainText().toStdString(), kAnswer);
  window->SetCurrentItem(1);  // no answer yet
  EXPECT_TRUE(Find<QPlainTextEdit>(*window, "MemoDetail")->toPlainText().isEmpty());
}

// The detail buttons show another companion file of the selected query and
// keep showing that kind for the next selection; a missing one is empty.
TEST_F(ZorvikQueryListView, TheDetailButtonsShowTheirKindOfTheSelectedQuery) {
  // Written after the window has started, so the text can only appear if the file is read when it
  // is asked for and not once at the start.
  company.dir.write_file("001/Febrix/Data/Rep/V3.Rep", "<Odpoved>Nováková</Odpoved>");
  window->SetCurrentItem(2);
  auto* memo = Find<QPlainTextEdit>(*window, "MemoDetail");
  auto* decrypted = Find<QPushButton>(*window, "SB3");
  EXPECT_EQ(decrypted->text(), QString::fromUtf8("Odpo&věd (XML Data]"));
  decrypted->click();
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("<Odpoved>Nováková</Odpoved>"));
  // The pressed button is marked by purple in its style sheet; the later check that the colour is
  // gone shows that the mark moves with the choice.
  EXPECT_NE(decrypted->styleSheet().indexOf("purple"), -1);
  window->SetCurrentItem(1);  // no decrypted answer of its own
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  // Coming back without pressing a button again shows V3.Rep and not R3.Rep: the chosen kind
  // outlasts a change of selection, even across an item that has no such file.
  window->SetCurrentItem(2);
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("<Odpoved>Nováková</Odpoved>"));
  auto* record = Find<QPushButton>(*window, "BitBtn1");
  EXPECT_EQ(record->text(), QString::fromUtf8("Odpově&d (VREP) - zruseno"));
  record->click();
  EXPECT_EQ(memo->toPlainText().toStdString(), kAnswer);
  EXPECT_EQ(decrypted->styleSheet().indexOf("purple"), -1);
  // Neither kind has a file for this item, and the answer record shown just before must make way
  // for an empty pane.
  for (const char* name : {"SB4", "SB5"}) {
    Find<QPushButton>(*window, name)->click();
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << name;
  }
}

// The state filter and the date tab apply together, so each step below depends on the one that is
// still set.
TEST_F(ZorvikQueryListView, FiltersByStateAndDateTab) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"leden", "kveten", "sesty"}));
  Find<QComboBox>(*window, "CbView")->setCurrentIndex(2);  // ready to send
  EXPECT_EQ(Shown(), (std::vector<std::string>{"kveten"}));
  // Back to all states before the date tabs are tried. With "ready to send" still chosen, the
  // first tab tested would show nothing, as "leden" is in state 3.
  Find<QComboBox>(*window, "CbView")->setCurrentIndex(4);
  Find<QTabBar>(*window, "PgFiltr")->setCurrentIndex(1);  // earlier years
  EXPECT_EQ(Shown(), (std::vector<std::string>{"leden"}));
  Find<QTabBar>(*window, "PgFiltr")->setCurrentIndex(5);  // today, 5.6.2026
  EXPECT_EQ(Shown(), (std::vector<std::string>{"sesty"}));
  // Counted from the client's 5.6.2026, 20.5.2026 lies within two months and 10.1.2025 does not.
  // The waiting item of today belongs to this tab as well as to the one for today.
  Find<QTabBar>(*window, "PgFiltr")->setCurrentIndex(3);  // the last two months
  EXPECT_EQ(Shown(), (std::vector<std::string>{"kveten", "sesty"}));
}

// Sorts through the model alone, without the table's header.
TEST_F(ZorvikQueryListView, SortingByLoadDateIsByDateNotText) {
  window->model().sort(4, Qt::AscendingOrder);  // "Datum načtení" in the user view
  // Sort takes a section of the current view, not a field number, so the test first makes sure
  // that section 4 really is the load date.
  ASSERT_EQ(window->model().column_of(4), Fieldzdate);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"leden", "kveten", "sesty"}));
  window->model().sort(4, Qt::DescendingOrder);
  // The ascending order is the one the list was written in, so this is the step where rows have to
  // move.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"sesty", "kveten", "leden"}));
}

// Takes one company through three starts: the first keeps its view, the second restores it while a
// refused instance tries to interfere, and the third meets a damaged file.
TEST_F(ZorvikQueryListView, ViewAndSortColumnAreKeptForTheNextStart) {
  Trigger("PodrZobraz");
  // Looked up after the switch to the full view, because the section of a field depends on the
  // columns of the view shown.
  const int section = window->model().section_of(Fieldzdate);
  // Sorted through the table, as a click on the header would do, so that the header's indicator
  // and the keeping of the sort column take part.
  list->sortByColumn(section, Qt::DescendingOrder);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"sesty", "kveten", "leden"}));
  // The old window has to be gone before the next one is made: it holds the company's lock, and
  // FormCreate would refuse the newcomer.
  window.reset();
  EXPECT_NE(ReadAll(company.client + "Main").find("ActiveView=Full"), std::string::npos);

  // The next start shows the full view sorted the same way.
  window = std::make_unique<TWinDownForm>(company.Setup());
  ASSERT_TRUE(window->FormCreate());
  list = Find<QTableView>(*window, "OvcReportView1");
  EXPECT_TRUE(Find<QAction>(*window, "PodrZobraz")->isChecked());
  EXPECT_EQ(window->model().view(), QueryListView::Full);
  EXPECT_EQ(window->model().sort_column(), Fieldzdate);
  // The model and the header each hold a sort column. Both are checked, since a restored model
  // under a header without its mark would mislead the user.
  EXPECT_EQ(list->horizontalHeader()->sortIndicatorSection(), section);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"sesty", "kveten", "leden"}));

  // A second instance of the company keeps nothing of its own.
  {
    TWinDownForm second(company.Setup());
    // The company's window is still open, so this one is refused. Its two switches would leave the
    // user view in the file if a refused instance wrote anything.
    EXPECT_FALSE(second.FormCreate());
    second.findChild<QAction*>("PodrZobraz")->trigger();  // full view
    second.findChild<QAction*>("PodrZobraz")->trigger();  // and back to the user view
  }
  EXPECT_NE(ReadAll(company.client + "Main").find("ActiveView=Full"), std::string::npos);

  // A damaged file gives the user view in the list's own order.
  window.reset();
  // Written only after the window is closed, as a running one could put its own view back over it.
  // The explicit length of 28 keeps the zero bytes inside the text; without it the string would
  // end at the first of them and be empty. The words ActiveView=Full are still there but must not
  // be taken.
  company.dir.write_file("001/Febrix/Main", std::string("\0\0[TFmNacti]\0ActiveView=Full", 28));
  window = std::make_unique<TWinDownForm>(company.Setup());
  ASSERT_TRUE(window->FormCreate());
  EXPECT_FALSE(Find<QAction>(*window, "PodrZobraz")->isChecked());
  EXPECT_EQ(window->model().view(), QueryListView::User);
  EXPECT_EQ(window->model().sort_column(), -1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"leden", "kveten", "sesty"}));
}

// Covers both ways of deleting, each checked against the saved file: first the current item, then
// the selected ones.
TEST_F(ZorvikQueryListView, DeletingTheCurrentAndTheSelectedItemsSavesTheList) {
  window->SetCurrentItem(1);
  Trigger("AClearpol");
  ASSERT_EQ(company.ReadList().size(), 2u);
  // With "kveten" gone the later item moves up from index 2 to 1, which is why the selection below
  // uses 0 and 1 for the two that remain.
  EXPECT_EQ(*company.ReadList()[1].name, "sesty");
  EXPECT_FALSE(company.questions.empty());
  Select({0, 1});
  // Makes sure that both rows are selected, so that an empty list at the end is the work of one
  // action on two items.
  ASSERT_EQ(list->selectionModel()->selectedRows().size(), 2);
  Trigger("ADelSelected");
  // The text begins with the blank that ShowStatus puts before every status.
  EXPECT_EQ(Find<QLabel>(*window, "StatusText")->text(), QString::fromUtf8(" Odstranění položek ukončeno."));
  EXPECT_TRUE(window->items().empty());
  EXPECT_TRUE(company.ReadList().empty());
  EXPECT_FALSE(fs::exists(company.client + "Data/Rep/R3.Rep"));  // its files went with it
}

// First finds the action among those of the table, then runs it in a second window that knows its
// two hand-over folders.
TEST_F(ZorvikQueryListView, ResendFromTheListsPopUpMenuHandsTheStoredAnswerOverAgain) {
  // This list, the action and the fixture's table pointer all belong to the first window and
  // dangle once it is reset; from there on the test goes through the new window only.
  const QList<QAction*> popup = list->actions();
  QAction* resend = Find<QAction>(*window, "Poslatsouboroptovndomezd1");
  ASSERT_NE(resend, nullptr);
  EXPECT_TRUE(popup.contains(resend));
  EXPECT_EQ(resend->text().toStdString(), "Poslat soubor dotazu znovu do mezd ");
  window.reset();  // the window again, with its hand-over folders
  WinDownSetup setup = company.Setup();
  setup.hand_over = {company.root + "DZDPN/", company.root + "DZDPN25/"};
  // The content differs from R3.Rep on purpose: finding "znovu" in the output shows that the V
  // file is handed over and not the answer record.
  company.dir.write_file("001/Febrix/Data/Rep/V3.Rep", "<Odpoved>znovu</Odpoved>");
  window = std::make_unique<TWinDownForm>(setup);
  ASSERT_TRUE(window->FormCreate());
  window->SetCurrentItem(1);  // no answer: nothing is written, nothing said
  Trigger("Poslatsouboroptovndomezd1");
  // Checked before the successful resend, which creates this folder; afterwards the check could
  // not tell the two cases apart.
  EXPECT_FALSE(fs::exists(company.root + "DZDPN25/"));
  window->SetCurrentItem(2);
  Trigger("Poslatsouboroptovndomezd1");
  // Both folders get the same file, named by the client's clock: 5.6.2026 10:30 gives
  // 2026_06_05_10_30.xml.
  for (const char* folder : {"DZDPN/", "DZDPN25/"})
    EXPECT_EQ(ReadAll(company.root + folder + "2026_06_05_10_30.xml"), "<Odpoved>znovu</Odpoved>") << folder;
  EXPECT_TRUE(company.boxes.empty());
  EXPECT_TRUE(Find<QAction>(*window, "AClearpol")->isEnabled()) << "the item actions are back on";
}

// Follows the state of one item through the file: 2 is stopped to 6, released back to 2, left at 2
// by a "Ne", and ended with an error as 1. The waiting item at index 2 stays at 0 because stopping
// does not apply to it.
TEST_F(ZorvikQueryListView, StopReleaseAndEndByHandChangeOnlyFittingItems) {
  window->SetCurrentItem(2);  // waiting: cannot be stopped
  Trigger("AZakPol");
  EXPECT_EQ(company.ReadList()[2].state, 0);
  window->SetCurrentItem(1);
  Trigger("AZakPol");
  EXPECT_EQ(company.ReadList()[1].state, 6);
  Trigger("APovolpol");
  EXPECT_EQ(company.ReadList()[1].state, 2);
  company.answer_yes = false;
  Trigger("AEndPolOK");
  EXPECT_EQ(company.ReadList()[1].state, 2);  // "Ne" changes nothing
  company.answer_yes = true;
  Trigger("AEndError");
  EXPECT_EQ(company.ReadList()[1].state, 1);
  // Ending by hand also replaces the item's server "1" by "-1", so the state is not the only field
  // that has to be saved.
  EXPECT_EQ(*company.ReadList()[1].server, "-1");
  EXPECT_TRUE(Find<QAction>(*window, "AClearpol")->isEnabled());  // actions on again
}

// The two ones mean different things: ASynchron passes 1 as the forced flag of a whole cycle,
// while ASynchPol passes the index of the current item.
TEST_F(ZorvikQueryListView, SynchronizationActionsReachTheCycle) {
  window->SetCurrentItem(1);
  Trigger("ASynchron");
  Trigger("ASynchPol");
  EXPECT_EQ(company.sync.cycles, (std::vector<int>{1}));
  EXPECT_EQ(company.sync.single, (std::vector<int>{1}));
}

// The pretended synchronization ignores the stop request, so the close has to be refused and the
// user told to interrupt it first.
TEST_F(ZorvikQueryListView, ClosingDuringASynchronizationThatDoesNotStopIsRefused) {
  company.sync.running = true;
  company.sync.stops_work = false;
  EXPECT_FALSE(window->close());
  // The window asks for the stop itself, once, before it decides whether it may close.
  EXPECT_EQ(company.sync.stops, 1);
  ASSERT_EQ(company.boxes.size(), 1u);
  EXPECT_EQ(company.boxes[0], "W:Nejprve prosím klikněte na přerušit synchronizaci a poté ukončete");
  EXPECT_TRUE(fs::exists(company.root + "DZDPN/Fbrx.Log"));  // the log is written whatever the outcome
  // From now on the stop request clears running, and the same window closes at the second try.
  company.sync.stops_work = true;
  EXPECT_TRUE(window->close());
}

// A silent run has nobody to read a refusal, so a running synchronization must not hold it open.
// Only an armed import timer does.
TEST_F(ZorvikQueryListView, HiddenInstanceClosesByItsEndTimerOnlyOnceImportIsIdle) {
  // A company apart from the fixture's, whose window is still open and holds its own lock.
  Company hidden;
  TWinDownForm w(hidden.Setup({"code", "TTS"}));
  ASSERT_TRUE(w.FormCreate());
  hidden.sync.running = true;
  hidden.sync.stops_work = false;  // a hidden one is never refused
  // Shown only so that its visibility can tell whether it was closed; a silent run starts hidden.
  w.show();
  // Called directly, as the end timer itself would take five minutes to fire.
  w.EndTimerTimer();
  EXPECT_TRUE(w.isVisible());  // ImpTimer still armed
  Find<QTimer>(w, "ImpTimer")->stop();
  w.EndTimerTimer();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(hidden.boxes.empty());
}

// The title, the prompt and the pre-filled text are recorded to show that the old name reaches the
// question in both places.
TEST_F(ZorvikQueryListView, RenameAsksWithTheOldNameAndSavesATrimmedAnswer) {
  WinDownSetup setup = company.Setup();
  std::vector<std::string> asked;
  std::optional<std::string> answer = "  novy nazev ";
  // Holds the local answer by reference, so resetting it later turns the next question into a
  // cancelled one.
  setup.ask_text = [&](const std::string& title, const std::string& prompt, const std::string& initial) {
    asked = {title, prompt, initial};
    return answer;
  };
  // The fixture's window gives up the company's lock here; otherwise FormCreate of the next one
  // would return false.
  window.reset();
  TWinDownForm w(setup);
  ASSERT_TRUE(w.FormCreate());
  w.SetCurrentItem(1);
  Find<QAction>(w, "AZmenNazAktPol")->trigger();
  EXPECT_EQ(asked, (std::vector<std::string>{"Změna názvu položky", "Název položky ( původní :kveten )", "kveten"}));
  EXPECT_EQ(*company.ReadList()[1].name, "novy nazev");
  answer.reset();  // cancelled
  // A cancel must leave the name as it is, neither emptied nor trimmed again.
  Find<QAction>(w, "AZmenNazAktPol")->trigger();
  EXPECT_EQ(*company.ReadList()[1].name, "novy nazev");
}

// Drives the window through the calls the synchronization cycle makes and reads the result from
// its controls.
TEST_F(ZorvikQueryListView, CycleStateShowsOnTheWindow) {
  // Starting and stopping are enabled in turn, so the user can neither start a second cycle nor
  // stop one that is not running.
  window->SetCycleRunning(true);
  EXPECT_FALSE(Find<QAction>(*window, "ASynchron")->isEnabled());
  EXPECT_TRUE(Find<QAction>(*window, "AStopSynchr")->isEnabled());
  window->SetCycleRunning(false);
  EXPECT_TRUE(Find<QAction>(*window, "ASynchron")->isEnabled());
  EXPECT_FALSE(Find<QAction>(*window, "AStopSynchr")->isEnabled());
  // The text and the interval come in separately and the window does not derive one from the
  // other. Here they agree: 180000 ms are three minutes, from 10:30 to 10:33.
  window->ArmSyncTimer("5.6.2026 10:33:00", 180000);
  auto* timer = Find<QTimer>(*window, "TimerSynchor");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 180000);
  EXPECT_EQ(Find<QLabel>(*window, "Clock")->toolTip().toStdString(),
            " Automatická synchronizace na : 5.6.2026 10:33:00");
  EXPECT_TRUE(Find<QLabel>(*window, "ALabel")->isVisibleTo(window.get()));
  window->DisarmSyncTimer();
  EXPECT_FALSE(timer->isActive());
  // Disarming also takes back the tool tip and the marker, so the window does not promise a
  // synchronization that will not come.
  EXPECT_EQ(Find<QLabel>(*window, "Clock")->toolTip().toStdString(), "Aktuální čas");
  EXPECT_FALSE(Find<QLabel>(*window, "ALabel")->isVisibleTo(window.get()));
  window->ShowStatus("Probíhá synchronizace");
  EXPECT_EQ(Find<QLabel>(*window, "StatusText")->text().toStdString(), " Probíhá synchronizace");
  window->ShowLineState(false);
  EXPECT_EQ(Find<QLabel>(*window, "ShLineStat")->toolTip(), "OffLine");
}

// "Zálohování": "Archivovat" packs the plain data folder into the month's
// archive with the synchronisation stopped, and "Obnovit data z archivu"
// brings the files back and shows the whole list again.
TEST_F(ZorvikQueryListView, TheBackupMenuArchivesAndRestoresThePlainDataFolder) {
  auto* sync_timer = Find<QTimer>(*window, "TimerSynchor");
  // Started by hand, so that the idle timer after archiving is a real change.
  sync_timer->start(60000);
  // A narrowed list makes the later return to position 4, all states, visible as an effect of the
  // restore.
  Find<QComboBox>(*window, "CbView")->setCurrentIndex(2);
  Trigger("AArchivace");
  EXPECT_FALSE(sync_timer->isActive());
  std::vector<fs::path> archives;
  for (const auto& entry : fs::directory_iterator(company.client + "Archiv/"))
    if (entry.path().extension() == ".zip") archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);

  // With the file deleted, its content can come back only from the archive just made.
  fs::remove(company.client + "Data/Rep/R3.Rep");
  Trigger("AExtrakce");
  ASSERT_FALSE(company.questions.empty());
  // Tests only how the question begins, because more text may follow it.
  EXPECT_EQ(company.questions.back().rfind("Opravdu chcete obnovit data z archivu ?", 0), 0u);
  EXPECT_EQ(ReadAll(company.client + "Data/Rep/R3.Rep"), kAnswer);
  EXPECT_EQ(Find<QComboBox>(*window, "CbView")->currentIndex(), 4);
  EXPECT_EQ(Shown().size(), 3u);
  // Notes of kind "I" are allowed during both actions; a box of any other kind fails the test and
  // is printed.
  for (const std::string& box : company.boxes)
    if (box.rfind("I:", 0) != 0) ADD_FAILURE() << box;
}

// Checks the parts of the window that follow the current page and item, all on a window that is
// never shown.
TEST_F(ZorvikQueryListView, PagesMenusAndTimersOfTheWindow) {
  auto* pages = Find<QTabWidget>(*window, "PageControl");
  // The state filter has its caption; the navigation carries the current
  // query's portal identifier under its own, shown and hidden with it.
  auto* filter_label = Find<QLabel>(*window, "LbZobrazitDotazy");
  ASSERT_NE(filter_label, nullptr);
  EXPECT_EQ(filter_label->text().toStdString(), "Zobrazit dotazy :");
  // The buddy link is what lets a shortcut on the label reach the filter.
  EXPECT_EQ(filter_label->buddy(), Find<QComboBox>(*window, "CbView"));
  auto* ident_label = Find<QLabel>(*window, "LbIdentDotazu");
  auto* ident = Find<QLineEdit>(*window, "EdIdentDotazu");
  ASSERT_NE(ident_label, nullptr);
  ASSERT_NE(ident, nullptr);
  EXPECT_EQ(ident_label->text().toStdString(), "Identifikátor dotazu :");
  EXPECT_TRUE(ident->isReadOnly());
  // Set in memory before the item becomes current, because the field is filled on that change.
  window->items()[1].correlation_id = "8a1f-77c2";
  window->SetCurrentItem(1);
  EXPECT_EQ(ident->text().toStdString(), "8a1f-77c2");
  window->SetCurrentItem(0);
  // An item without an identifier must empty the field; otherwise it would show that of the item
  // before.
  EXPECT_EQ(ident->text().toStdString(), "");
  // The second page brings the navigation up together with the identifier and its label, and going
  // back to the first hides them together.
  pages->setCurrentIndex(1);
  EXPECT_TRUE(Find<QWidget>(*window, "PnNavigace")->isVisibleTo(window.get()));
  EXPECT_TRUE(ident_label->isVisibleTo(window.get()));
  EXPECT_TRUE(ident->isVisibleTo(window.get()));
  pages->setCurrentIndex(0);
  EXPECT_FALSE(Find<QWidget>(*window, "PnNavigace")->isVisibleTo(window.get()));
  EXPECT_FALSE(ident->isVisibleTo(window.get()));
  // The query timer waits for the window to be visible.
  auto* query_timer = Find<QTimer>(*window, "DotazTimer");
  // The start had no TTD, so the timer was idle. Its handler, called by hand on a hidden window,
  // leaves it armed to try again later.
  window->DotazTimerTimer();
  EXPECT_TRUE(query_timer->isActive());
}

// "&Načíst zdrojový soubor" (Ctrl+O) hands the chosen filing to the
// import; a cancelled choice imports nothing.
TEST_F(ZorvikMainWindow, TheSourceFileChosenFromTheMenuGoesToTheImport) {
  // The file is chosen once by the shortcut and once by the action.
  Company company;
  const std::string filing = company.dir.write_file("dotaz.xml", "<x/>");
  auto setup = company.Setup();
  std::vector<std::string> imported, asked_in;
  std::optional<std::string> chosen = filing;
  setup.import_file = [&](const std::string& file) { imported.push_back(file); };
  setup.choose_source_file = [&](const std::string& start) {
    asked_in.push_back(start);
    return chosen;
  };
  TWinDownForm window(setup);
  ASSERT_TRUE(window.FormCreate());
  window.show();
  // Shortcuts are delivered only in an active window, so it has to be shown and activated before
  // the key press.
  QApplication::setActiveWindow(&window);
  auto* action = Find<QAction>(window, "AFileImport");
  EXPECT_EQ(action->text(), QString::fromUtf8("&Načíst zdrojový soubor"));
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(imported, (std::vector<std::string>{filing}));
  chosen.reset();
  action->trigger();
  EXPECT_EQ(imported.size(), 1U);
  // The dialog was asked both times but only the first answer was imported, so the missing second
  // import is due to the cancel.
  EXPECT_EQ(asked_in.size(), 2U);
}

// Covers what the first showing does and a later one must not repeat.
TEST_F(ZorvikMainWindow, FirstShowImportsTheNamedFileOnceAndTakesTheDateTabFromTheSettings) {
  Company company;
  const std::string filing = company.dir.write_file("podani_dzdpn.xml", "<x/>");
  // An argument of TT followed by a path names a file to import, unlike the fixed codes TTS, TTF
  // and TTD.
  auto setup = company.Setup({"code", "TT" + filing});
  std::vector<std::string> imported;
  std::vector<int> stored;
  setup.import_file = [&](const std::string& file) {
    imported.push_back(file);
    throw std::runtime_error("import failed");  // forgotten all the same
  };
  // Applying 4 moves the tab bar, which looks like a change made by the user; the window has to
  // tell the two apart or it would store the value it has just read.
  setup.date_filter_setting = [] { return 4; };
  setup.store_date_filter = [&](int tab) { stored.push_back(tab); };
  TWinDownForm window(setup);
  ASSERT_TRUE(window.FormCreate());
  window.show();
  // Hiding and showing again stands for a second activation. The import has failed by then, and
  // still it is not tried again.
  window.hide();
  window.show();
  EXPECT_EQ(imported, (std::vector<std::string>{filing}));
  EXPECT_EQ(Find<QTabBar>(window, "PgFiltr")->currentIndex(), 4);
  EXPECT_TRUE(stored.empty());  // applying the setting does not write it back
  // A change made after the start is stored, once and with the new tab's number.
  Find<QTabBar>(window, "PgFiltr")->setCurrentIndex(2);
  EXPECT_EQ(stored, (std::vector<int>{2}));
  EXPECT_TRUE(Find<QTimer>(window, "OfflineTimer")->isActive());
}

// The page number is the last character of each action's name. They are pressed out of order so
// that the recorded numbers must come from the actions themselves.
TEST_F(ZorvikMainWindow, SettingsMenuOpensItsPage) {
  Company company;
  auto setup = company.Setup();
  std::vector<int> pages;
  setup.show_settings = [&](int page) { pages.push_back(page); };
  TWinDownForm window(setup);
  ASSERT_TRUE(window.FormCreate());
  for (int page : {4, 0, 2}) Find<QAction>(window, ("ANastaveni" + std::to_string(page)).c_str())->trigger();
  EXPECT_EQ(pages, (std::vector<int>{4, 0, 2}));
}

// Without its lock file the window cannot be sure that the folder is still reachable, so it asks
// before closing. "Ne" keeps it open and "Ano" lets it go.
TEST_F(ZorvikMainWindow, LostLockFileAsksBeforeClosing) {
  Company company;
  TWinDownForm window(company.Setup());
  ASSERT_TRUE(window.FormCreate());
  fs::remove(company.client + "Febrix.lck");  // the company folder went away for a moment
  company.answer_yes = false;
  EXPECT_FALSE(window.close());
  ASSERT_EQ(company.questions.size(), 1u);
  EXPECT_NE(company.questions[0].find("souborový systém má pravděpodobně výpadek"), std::string::npos);
  // The question names the client folder, so the user knows which place to look at.
  EXPECT_NE(company.questions[0].find(company.client), std::string::npos);
  company.answer_yes = true;
  EXPECT_TRUE(window.close());
}

// The DZDPN form on its own, with its warnings collected and its clock fixed.
class ZorvikDzdpnForm : public ZorvikMainWindow {
 protected:
  std::vector<std::string> warnings;
  // A date-time counts days, with the time as the fraction: 46178 is the day and .75 is eighteen
  // hours of it. The form's callbacks read this member and the warnings, so both are declared
  // before the form.
  const double now = 46178.75;  // 5.6.2026 18:00
  TDZDPNForm form{[this](const std::string& text, const void*) { warnings.push_back(text); }, [this] { return now; }};
  const QDate today = DateOfDateTime(now);

  // Sets both dates as offsets in days from today. A date field reports only real changes: the
  // form starts at today minus 31, so setting -31 directly would be silent and the form would stay
  // in its day-count mode. The detour over -100 forces the report.
  void Dates(int od_offset, int do_offset) {
    Find<QDateEdit>(form, "DtOd")->setDate(today.addDays(-100));  // a change whatever the value was
    Find<QDateEdit>(form, "DtOd")->setDate(today.addDays(od_offset));
    Find<QDateEdit>(form, "DtDo")->setDate(today.addDays(do_offset));
  }
  void Ok() { Find<QPushButton>(form, "BtOK")->click(); }
};

// The day counts run downwards, so position 0 is 31 and position 30 is 1.
TEST_F(ZorvikDzdpnForm, StartsWithThirtyOneDaysBack) {
  EXPECT_EQ(form.windowTitle().toStdString(), "DZDPN počet dnů :");
  auto* days = Find<QComboBox>(form, "CbPocetDnu");
  EXPECT_EQ(days->count(), 31);
  EXPECT_EQ(days->itemText(0), "31");
  EXPECT_EQ(days->itemText(30), "1");
  EXPECT_EQ(days->currentText(), "31");
  EXPECT_TRUE(Find<QRadioButton>(form, "RbPocetDnu")->isChecked());
  EXPECT_EQ(Find<QDateEdit>(form, "DtOd")->date(), today.addDays(-31));
  EXPECT_EQ(Find<QDateEdit>(form, "DtDo")->date(), today);
  Ok();
  EXPECT_TRUE(form.confirmed());
  // In day-count mode the range keeps the clock's time: 46178.75 minus 31 gives 46147.75, again at
  // 18:00.
  EXPECT_DOUBLE_EQ(form.from(), now - 31);  // with the time of day
  EXPECT_DOUBLE_EQ(form.to(), now);
}

// One form serves all cases, each checking the border of a rule.
TEST_F(ZorvikDzdpnForm, DatesSwitchModeAndAreChecked) {
  struct Case {
    int od, to;
    bool confirmed;
    const char* warning;
  };
  // Thirty-one days are the longest range and thirty-two are refused. Reversed dates are accepted.
  // An end of tomorrow passes, the day after does not.
  const Case cases[] = {{-31, 0, true, ""},
                        {-32, 0, false, kRangeTooLong},
                        {0, -10, true, ""},
                        {-3, 1, true, ""},
                        {-3, 2, false, kRangeInFuture}};
  for (const auto& c : cases) {
    warnings.clear();
    // Takes back the mode, the dates and the result of the case before, so that a refused case
    // cannot inherit an earlier confirmation.
    form.ResetRange();
    Dates(c.od, c.to);
    EXPECT_TRUE(Find<QRadioButton>(form, "RbOd")->isChecked());
    Ok();
    EXPECT_EQ(form.confirmed(), c.confirmed) << c.od << " " << c.to;
    EXPECT_EQ(warnings.empty() ? "" : warnings[0], c.warning);
    if (c.confirmed) {
      // With chosen dates the range starts at midnight, unlike the day-count mode, and at the
      // earlier date whichever field holds it: offsets 0 and -10 start on 26.5.2026.
      EXPECT_EQ(form.from(), DateTimeOfDate(today.addDays(std::min(c.od, c.to))));
    }
  }
}

// Choosing dates first puts the form in date mode, so the check below shows that typing into the
// count switches it back. Only in that mode is the typed text used, and the warning repeats it to
// the user.
TEST_F(ZorvikDzdpnForm, CountThatIsNoNumberKeepsTheDialogOpen) {
  Dates(-5, 0);
  Find<QComboBox>(form, "CbPocetDnu")->setEditText("abc");
  EXPECT_TRUE(Find<QRadioButton>(form, "RbPocetDnu")->isChecked());
  Ok();
  EXPECT_FALSE(form.confirmed());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("abc"), std::string::npos);
}

// Follows the range from the dialog to the callback the program supplies.
TEST_F(ZorvikMainWindow, ConfirmedQueryRangeGoesToTheQueryCreation) {
  Company company;
  auto setup = company.Setup();
  std::vector<std::pair<double, double>> created;
  setup.create_queries = [&](double from, double to) { created.emplace_back(from, to); };
  TWinDownForm window(setup);
  ASSERT_TRUE(window.FormCreate());
  // Queued before the action is triggered, because the dialog blocks inside trigger. The click
  // then runs in the dialog's own event loop and lets it return.
  QTimer::singleShot(0, &window, [&] { Find<QPushButton>(window.dzdpn_form(), "BtOK")->click(); });
  Find<QAction>(window, "ADotazDZDPN")->trigger();
  ASSERT_EQ(created.size(), 1u);
  // The untouched dialog confirms its starting range of 31 days; the tolerance only allows for
  // rounding in the subtraction.
  EXPECT_NEAR(created[0].second - created[0].first, 31, 1e-9);
  EXPECT_TRUE(Find<QAction>(window, "ADotazDZDPN")->isEnabled());
}

// "Tisk seznamu dotazů" prints the list as it is seen (the view's columns,
// the filtered rows), the detail page's "Tisk" the detail text; both go
// through the print dialog, here into a PDF read back as a reader would
// (pdftotext gives "fi" as a ligature, so the words avoid it).
TEST_F(ZorvikQueryListView, ListAndDetailPrintWhatTheWindowShows) {
  // A case prints in its own way, then names words the paper must carry and words it must not.
  struct Case {
    const char* label;
    std::function<void()> print;
    std::vector<std::string> present, absent;
  };
  // The cases run in order on one window. The second narrows the list and the third widens it
  // again, as item 2 has no row among those ready to send.
  const Case cases[] = {
      {"list, all states",
       [&] { Trigger("ATiskSeznamu"); },
       {"Stav", "načtení", "Poznámka", "leden", "kveten", "sesty"},
       {}},
      {"list, ready to send only",
       [&] {
         Find<QComboBox>(*window, "CbView")->setCurrentIndex(2);
         Trigger("ATiskSeznamu");
       },
       {"Stav", "kveten"},
       {"leden", "sesty"}},
      {"detail text",
       [&] {
         Find<QComboBox>(*window, "CbView")->setCurrentIndex(4);
         window->SetCurrentItem(2);
         Find<QPushButton>(*window, "BtTiskMemo")->click();
       },
       {"Zpracování proběhlo, 2 noti", "<Odpoved>"},
       {"kveten"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case has its own file, so a print that wrote nothing cannot pass on the output of the
    // one before.
    const std::string pdf = company.root + "tisk" + std::to_string(n++) + ".pdf";
    int asked = 0;
    // Takes the place of the print dialog: it turns the printer to a PDF file and answers true, as
    // if the user had accepted.
    ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
      ++asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      return true;
    });
    c.print();
    // The replacement serves the whole process and refers to locals of this loop, so it is taken
    // out before the checks, where a failed ASSERT would leave the test at once.
    ui::SetPrintDialogAsk({});
    EXPECT_EQ(asked, 1) << c.label;
    ASSERT_TRUE(fs::exists(pdf)) << c.label;
    EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0) << c.label;
    // The final dash sends the text to the tool's output instead of a file.
    const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << c.label;
    for (const auto& word : c.present) EXPECT_NE(text.output.find(word), std::string::npos) << c.label << ": " << word;
    for (const auto& word : c.absent) EXPECT_EQ(text.output.find(word), std::string::npos) << c.label << ": " << word;
  }
  // Ctrl+P is the list's print.
  EXPECT_EQ(Find<QAction>(*window, "ATiskSeznamu")->shortcut(), QKeySequence("Ctrl+P"));
}

// False stands for a cancelled dialog. Both prints have to report it to their caller and stay
// silent towards the user.
TEST_F(ZorvikQueryListView, CancelledPrintDialogPrintsNothing) {
  ui::SetPrintDialogAsk([](QPrinter&, QWidget*) { return false; });
  EXPECT_FALSE(window->PrintQueryList());
  EXPECT_FALSE(window->PrintDetail());
  ui::SetPrintDialogAsk({});
  EXPECT_TRUE(company.boxes.empty());
}

// "U&ložit zobr.data jako" writes the detail text whole, with CR LF, where
// the settings lie (else in the program's folder); a failed write is said,
// a cancelled dialog writes nothing; "&Kopírovat" copies the selection.
TEST_F(ZorvikQueryListView, DetailTextIsSavedWholeAndCopied) {
  const std::string settings = company.root + "nastaveni/";
  fs::create_directories(settings);
  std::vector<std::string> folders;
  // Read by reference at every save, so the test can go from a chosen file to a cancel and on to
  // an impossible path.
  std::optional<std::string> answer = settings + "odpoved.xml";
  auto setup = company.Setup();
  // Both folders are given, which lets the recorded start folder show that the settings' folder
  // goes first while it exists.
  setup.settings_dir = settings;
  setup.program_dir = company.root;
  setup.choose_detail_file = [&](const std::string& folder) {
    folders.push_back(folder);
    return answer;
  };
  window.reset();
  window = std::make_unique<TWinDownForm>(setup);
  ASSERT_TRUE(window->FormCreate());
  Find<QComboBox>(*window, "CbView")->setCurrentIndex(4);
  window->SetCurrentItem(2);
  Find<QPushButton>(*window, "BtSaveMemo")->click();
  ASSERT_EQ(folders, std::vector<std::string>{settings});
  const std::string saved = ReadAll(settings + "odpoved.xml");
  EXPECT_NE(saved.find("<Odpoved><Text>Zpracování proběhlo, 2 notifikace</Text></Odpoved>"), std::string::npos);
  ASSERT_GE(saved.size(), 2u);
  // The shown text has no line end of its own, yet the file closes with one: each line is written
  // with its CR LF, the last included.
  EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i] == '\n') {
      EXPECT_TRUE(i > 0 && saved[i - 1] == '\r') << "a bare line feed at " << i;
    }
  }

  answer.reset();
  // A cancel and a failed write both return false; only the failed write also shows a box.
  EXPECT_FALSE(window->SaveDetail());
  fs::remove_all(settings);
  answer = settings + "odpoved.xml";  // its folder is gone: the write fails
  EXPECT_FALSE(window->SaveDetail());
  // With the settings' folder deleted the dialog opens in the program's folder instead. The answer
  // still points into the deleted one, which is what makes the write fail.
  EXPECT_EQ(folders.back(), company.root);
  ASSERT_FALSE(company.boxes.empty());
  EXPECT_NE(company.boxes.back().find("Nastala chyba při ukládání dat"), std::string::npos);

  auto* memo = Find<QPlainTextEdit>(*window, "MemoDetail");
  // Copying works on the selection, so without this step there would be nothing to put on the
  // clipboard.
  memo->selectAll();
  Find<QAction>(*window, "MnKopirovat")->trigger();
  EXPECT_NE(QApplication::clipboard()->text().toStdString().find("<Odpoved>"), std::string::npos);
}

// Records each call as file, command and number joined by bars and shows nothing; the text
// argument is left out of the record.
class RecordingHelp : public ui::IHtmlHelpControl {
 public:
  void HtmlHelp(const std::string& file, int command, const std::string&, long number) override {
    calls.push_back(file + "|" + std::to_string(command) + "|" + std::to_string(number));
  }
  std::vector<std::string> calls;
};

// F1 opens the main window's topic of the help file in the program's
// folder; without the file the user is told there is no help.
TEST_F(ZorvikMainWindow, HelpOpensTheMainTopicOrSaysThereIsNone) {
  // Runs the same key with and without the help file in the program's folder.
  struct Case {
    const char* label;
    bool file_there;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {{"help file there", true, {}},
                        {"no help file", false, {"W:Nápověda není k dispozici"}}};
  for (const auto& c : cases) {
    Company company;
    const std::string program = company.root + "program/";
    fs::create_directories(program);
    // The recording control never opens the file, so its content does not matter, only that it
    // exists.
    if (c.file_there) company.dir.write_file("program/FebrixHLP.chm", "ITSF");
    // Shared with the window, so the test can still read the calls after the setup has been moved
    // away.
    auto help = std::make_shared<RecordingHelp>();
    WinDownSetup setup = company.Setup();
    setup.program_dir = program;
    setup.help = help;
    TWinDownForm window(std::move(setup));
    ASSERT_TRUE(window.FormCreate());
    auto* action = Find<QAction>(window, "ANapoveda");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F1)) << c.label;
    action->trigger();
    EXPECT_EQ(company.boxes, c.boxes) << c.label;
    // One F1 reaches the control twice with the same arguments, hence two equal entries. The last
    // number is kMainWindowHelpContext. Without the file the control is not called at all.
    const std::vector<std::string> expected =
        c.file_there ? std::vector<std::string>(2, program + "FebrixHLP.chm|15|3000") : std::vector<std::string>{};
    EXPECT_EQ(help->calls, expected) << c.label;
  }
}

// "&Verze..." shows the suite's version dialog over the window.
TEST_F(ZorvikMainWindow, VersionMenuShowsTheVersionDialog) {
  // The dialog is modal, so it has to be met from inside its own event loop.
  Company company;
  TWinDownForm window(company.Setup());
  ASSERT_TRUE(window.FormCreate());
  auto* version = Find<QAction>(window, "AVerze");
  EXPECT_EQ(version->text().toStdString(), "&Verze...");
  bool seen = false;
  // Queued before the trigger and run once the dialog is up. It notes whether the dialog is of the
  // right type and belongs to this window, then presses its button; without that click trigger
  // would not return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<ui::TAboutBox*>(QApplication::activeModalWidget());
    seen = box != nullptr && box->parentWidget() == &window;
    if (box != nullptr) box->BtOk->click();
  });
  version->trigger();
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace pel::clients::zorvik::forms
