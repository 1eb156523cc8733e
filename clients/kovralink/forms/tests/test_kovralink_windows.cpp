// The e-submission client's main window offscreen, its controls found by
// name, over company folders the test makes: the instances' locks, the
// list file after changes and at the close, the filters and the detail.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTabBar>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "clients/kovralink/forms/BentrixForm.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"
#include "ui/viewers/HtmlHelp.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::kovralink::forms {
namespace {

namespace fs = std::filesystem;

// Finds a control by its Qt object name, searching the whole tree below the window and accepting
// subclasses of W. A miss is recorded as a test failure, but the null pointer is still returned,
// so a caller that uses the result at once would crash after the message with the name.
template <class W>
W* Find(QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Reads in binary mode so that line ends and a byte order mark are compared as they lie on the
// disk. A file that can't be opened gives an empty text, so a comparison with "" can't tell a
// missing file from an empty one.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds a list entry whose kind and kind text agree. The ident ties the entry to its files on the
// disk: ident "103" belongs to Data/In/I103.Xml, and "7" to Data/Rep/C7.Rep.
SubmissionItem Item(const std::string& name, int state, const std::string& created, const std::string& ident) {
  SubmissionItem item;
  item.name = name;
  SetItemState(item, state);
  item.created = created;
  item.sent = "-";
  item.file_ident = ident;
  item.server = "-";
  item.kind = 3;
  item.kind_text = KindName(3);
  return item;
}

// One company's folders; the normal instance keeps plain files.
struct Company {
  // The folder lives as long as this object, and the callbacks made in Setup keep a pointer to it.
  // A Company must therefore be declared before the windows that use it and must not be moved
  // while one of them exists.
  samples::TempDir dir;
  std::string company_dir, set;
  // The messages and yes/no questions in the order the window raised them. Each box is kept as its
  // kind, a colon and its text, such as "W:Nápověda není k dispozici".
  std::vector<std::string> boxes, questions;
  // Read when a question is asked, not when Setup runs, so a test can change the answer while the
  // window is open.
  bool answer_yes = true;

  Company() {
    company_dir = dir.path() + "KOVRA/DATA/001/";
    // Both folder paths end with a slash because file names are appended to them directly.
    set = company_dir + "Kovrawire/Data/Set/";
    fs::create_directories(set);
    // With this empty file present and no store beside it the client stays on plain files. The
    // store test deletes it to make the client pack its data.
    dir.write_file("KOVRA/DATA/001/Kovrawire/SOFF.SET", "");
  }
  // One argument starts the normal instance; the tests pass a second one to get the archive
  // instance. Parts are left empty here, so each test sets just the hooks it wants to watch.
  BentrixSetup Setup(std::vector<std::string> args = {"code"}) {
    BentrixSetup s;
    s.company_dir = company_dir;
    s.program_year_dir = dir.path() + "KOVRA/2026/";
    s.arguments = std::move(args);
    s.drive = 'C';
    s.company = 1;
    s.year = 2026;
    s.seams.show_box = [this](const std::string& text, char kind, const void*) {
      boxes.push_back(std::string(1, kind) + ":" + text);
      return true;
    };
    s.seams.ask_yes_no = [this](const std::string& text) {
      questions.push_back(text);
      return answer_yes;
    };
    // Both clocks stand at 5 March 2026, 10:30, which makes file names built from the time
    // predictable: the damaged list is kept as 2603051030.Dat and the store's copy ends in
    // 3_26.zip.
    s.seams.now = [] { return core::DateTimeParts{2026, 3, 5, 10, 30, 0, 0}; };
    s.today = [] { return core::DateTimeParts{2026, 3, 5, 10, 30, 0, 0}; };
    return s;
  }
  // Writes the list with the store's own serializer and replaces any former main.dat. The stream
  // is a temporary, so the file is flushed and closed when the statement ends, before a window can
  // read it.
  void WriteList(const std::vector<SubmissionItem>& items) {
    const auto bytes = store::SerializeQueryList(items, store::kSubmissionItemValues);
    std::ofstream(set + "main.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Parses what is on the disk at this moment, not what the window holds in memory, so a change
  // found here has really been saved. The span only points into bytes, which has to stay alive
  // until the parse is done.
  std::vector<SubmissionItem> ReadList() const {
    const std::string bytes = ReadAll(set + "main.dat");
    return store::ParseQueryList(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                 store::kSubmissionItemValues)
        .items;
  }
};

// Goes from view rows to items through ItemOfRow, since a filtered or sorted row number is not an
// index into items(). The result is a set, so two rows of the same state count once and the number
// of rows is not checked.
std::set<int> ShownStates(TBentrixForm& window) {
  std::set<int> states;
  for (int row = 0; row < window.model().rowCount(); ++row)
    states.insert(window.items()[static_cast<std::size_t>(window.model().ItemOfRow(row))].state);
  return states;
}

// Drives the real window through its named actions and controls, then compares what it shows, the
// hooks it called and the files it left. A test fills a Company, builds a window from its Setup,
// calls FormCreate and closes the window before the Company goes.
class KovralinkMainWindow : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built. The member's initializer
  // runs before each test body, and the comma expression drops the call's result and stores true.
  bool app_ = (qt_test_app(), true);
};

// The normal and the archive instance lock different files, QVX.lck and A_QVX.lck in separate
// folders, so one of each can run for a company while a second one of either kind is refused.
TEST_F(KovralinkMainWindow, OneNormalAndOneArchiveInstancePerCompany) {
  Company company;
  TBentrixForm first(company.Setup());
  ASSERT_TRUE(first.FormCreate());
  EXPECT_EQ(first.windowTitle().toStdString(), "QVX - Firma (C) č.001");
  const std::string lock = company.company_dir + "Kovrawire/QVX.lck";
  {
    // The refused window lives in its own block so that its destructor has run before the lock
    // file is checked. A destructor that released a lock it never got would show up there.
    TBentrixForm second(company.Setup());
    EXPECT_FALSE(second.FormCreate());
  }
  // Comparing the whole vector also proves that the first window's start raised no message.
  EXPECT_EQ(company.boxes, std::vector<std::string>{"W:Chyba , Úloha QVX je na tomto multi právě používána."});
  EXPECT_TRUE(fs::exists(lock));  // the refused start leaves the first one's lock

  TBentrixForm archive(company.Setup({"code", "GNQJM"}));
  ASSERT_TRUE(archive.FormCreate());
  EXPECT_TRUE(archive.archive_mode());
  EXPECT_TRUE(fs::exists(company.company_dir + "KovrawireArchiv/A_QVX.lck"));
  EXPECT_EQ(archive.windowTitle().toStdString(), "QVX (ARCHIV) - Firma (C) č.001");
  // The archive instance: no date tabs, no communication, the backup menu.
  EXPECT_TRUE(Find<QTabBar>(archive, "PgFiltr")->isHidden());
  // The windows here are never shown, and isVisible would be false for every child widget of a
  // hidden window. Actions keep a visibility of their own, so they can be asked directly, while
  // the tab bar above is asked for isHidden.
  EXPECT_FALSE(Find<QAction>(archive, "ASynchron")->isVisible());
  EXPECT_TRUE(Find<QMenu>(archive, "MnZalohovani")->menuAction()->isVisible());
  EXPECT_FALSE(Find<QMenu>(first, "MnZalohovani")->menuAction()->isVisible());
  // The restore sits in the backup menu; cleaning up the reports is the normal instance's.
  auto* restore = Find<QAction>(archive, "AExtrakce");
  EXPECT_EQ(restore->text().toStdString(), "Obnovit data z archivu");
  EXPECT_TRUE(Find<QMenu>(archive, "MnZalohovani")->actions().contains(restore));
  EXPECT_FALSE(Find<QAction>(archive, "AOptimalizace")->isVisible());
  EXPECT_TRUE(Find<QAction>(first, "AOptimalizace")->isVisible());
  EXPECT_EQ(archive.model().view(), ItemListView::FullView);
  {
    TBentrixForm second_archive(company.Setup({"code", "TTAWA"}));
    EXPECT_FALSE(second_archive.FormCreate());
  }
  EXPECT_EQ(company.boxes.back(), "W:Chyba , Úloha QVX - Archiv je na tomto multi právě používána.");
  archive.close();
  first.close();
}

TEST_F(KovralinkMainWindow, TheStoreIsMadeAtTheFirstStartOrUnpackedWhenPlainFilesAreAsked) {
  Company company;
  // Without SOFF.SET the next start has to go over to the store, which is what the first two
  // blocks rely on.
  fs::remove(company.company_dir + "Kovrawire/SOFF.SET");
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/In/I1.Xml", "<x/>");
  company.WriteList({Item("A", kStateReady, "1.3.2026", "1")});
  const std::string client = company.company_dir + "Kovrawire/";
  {
    BentrixSetup setup = company.Setup();
    // Stands in for the real packing: it puts a recognisable text where the store belongs and
    // reports success, which leaves the window's handling of the files as the thing tested.
    setup.parts.ConvertToZipStore = [&] {
      std::ofstream(client + "QVX.dta") << "packed";
      return true;
    };
    bool opened = false;
    setup.parts.OpenStore = [&] { return opened = true; };
    TBentrixForm window(std::move(setup));
    ASSERT_TRUE(window.FormCreate());
    EXPECT_TRUE(window.zip_mode());
    EXPECT_TRUE(opened);
    // The new store is also copied to the archive folder under the month and the two-digit year of
    // the fixed clock, 3 and 26.
    EXPECT_EQ(ReadAll(client + "Archiv/PrArchivZamQVX3_26.zip"), "packed");
    // After the packing the packed data folder is gone, but Data/Set stays with main.dat, from
    // which the one item is still loaded.
    EXPECT_FALSE(fs::exists(client + "Data/In"));
    EXPECT_TRUE(fs::exists(client + "Data/Set/main.dat"));
    EXPECT_EQ(window.items().size(), 1u);
    window.close();
  }
  // Packing fails: told, no store, plain files.
  {
    // The store of the block above has to go first, or the start would find it present and have
    // nothing to pack.
    fs::remove(client + "QVX.dta");
    BentrixSetup setup = company.Setup();
    // Leaves a partly written store and then reports failure, to prove that the window removes the
    // remains and goes on with plain files.
    setup.parts.ConvertToZipStore = [&] {
      std::ofstream(client + "QVX.dta") << "half";
      return false;
    };
    TBentrixForm window(std::move(setup));
    ASSERT_TRUE(window.FormCreate());
    EXPECT_FALSE(window.zip_mode());
    EXPECT_FALSE(fs::exists(client + "QVX.dta"));
    EXPECT_EQ(company.boxes.back(),
              "W:Chyba , Nelze přejít na šifrovaný režim, kontaktujte prosím firmu Kovra, s.r.o.");
    window.close();
  }
  // SOFF.SET beside a store and no former store: unpacked once, kept as QVX.puv.
  std::ofstream(client + "QVX.dta") << "packed";
  std::ofstream(client + "SOFF.SET") << "";
  int unpacked = 0;
  // Two starts over the same folders. The first unpacks QVX.dta and renames it to QVX.puv; the
  // second finds no QVX.dta any more, so the counter must stay at 1.
  for (int start = 0; start < 2; ++start) {
    BentrixSetup setup = company.Setup();
    setup.parts.UnpackStore = [&] { return ++unpacked, true; };
    TBentrixForm window(std::move(setup));
    ASSERT_TRUE(window.FormCreate());
    EXPECT_FALSE(window.zip_mode());
    window.close();
  }
  EXPECT_EQ(unpacked, 1);
  EXPECT_FALSE(fs::exists(client + "QVX.dta"));
  EXPECT_EQ(ReadAll(client + "QVX.puv"), "packed");
}

TEST_F(KovralinkMainWindow, TheWindowKeepsItsViewAndOrder) {
  Company company;
  company.WriteList({Item("B", kStateReady, "9.2.2026", "1"), Item("A", kStateReady, "10.3.2026", "2")});
  // Gives each window a fresh setup with the same state file, so the second window can know the
  // first one's choices only from what was stored at the close.
  const auto setup = [&] {
    BentrixSetup s = company.Setup();
    s.state_file = company.dir.path() + "Main";
    return s;
  };
  {
    TBentrixForm window(setup());
    ASSERT_TRUE(window.FormCreate());
    Find<QAction>(window, "MnPodrobnySeznam")->trigger();  // checked: the detailed view
    EXPECT_EQ(window.model().view(), ItemListView::FullView);
    Find<QAction>(window, "MnPanelNastroju")->trigger();   // the tool bar off
    const auto columns = ViewColumns(ItemListView::FullView);
    // The table sorts by the section's position in the view, not by the item value's number, so
    // the position of the date value is looked up in the view's column list.
    const int date = static_cast<int>(std::find(columns.begin(), columns.end(), Fieldzdate) - columns.begin());
    Find<QTableView>(window, "OvcReportView1")->sortByColumn(date, Qt::DescendingOrder);
    window.close();
  }
  TBentrixForm window(setup());
  ASSERT_TRUE(window.FormCreate());
  EXPECT_EQ(window.model().view(), ItemListView::FullView);
  EXPECT_TRUE(Find<QAction>(window, "MnPodrobnySeznam")->isChecked());
  EXPECT_FALSE(Find<QAction>(window, "MnPanelNastroju")->isChecked());
  // Dates sort as dates (as texts "9.2.2026" would come first when descending).
  EXPECT_EQ(window.items()[static_cast<std::size_t>(window.model().ItemOfRow(0))].name, "A");
  window.close();
}

TEST_F(KovralinkMainWindow, EachStateChoiceShowsItsStateAndTheSearchReadsTheSourceXml) {
  Company company;
  std::vector<SubmissionItem> items;
  int n = 0;
  // The items get names from 0 and idents from 101: the third, with state 3, is "položka 2" with
  // ident 103, and I103.Xml is the one source file written. The search must therefore also cope
  // with items that have no source file.
  for (int state : {2, 0, 3, 19, 1, 6}) {
    items.push_back(Item("položka " + std::to_string(n), state, "5.3.2026 8:00:00", std::to_string(101 + n)));
    ++n;
  }
  company.WriteList(items);
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/In/I103.Xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RELDP><prijmeni>Šťastný</prijmeni></RELDP>");
  TBentrixForm window(company.Setup());
  ASSERT_TRUE(window.FormCreate());
  auto* choice = Find<QComboBox>(window, "CbView");
  ASSERT_EQ(choice->count(), 7);
  // A new window starts with all states shown.
  EXPECT_EQ(choice->currentIndex(), kAllStatesChoice);
  // The filter's own numbers: "Zastavené" (4) lists state 3.
  const std::pair<int, std::set<int>> cases[] = {{0, {19}}, {1, {0}}, {2, {1}}, {3, {2}},
                                                 {4, {3}},  {6, {6}}, {5, {2, 0, 3, 19, 1, 6}}};
  for (const auto& [index, states] : cases) {
    choice->setCurrentIndex(index);
    // Qt emits activated only when a user picks an entry, not after setCurrentIndex, so the test
    // sends the signal itself to make the filter run.
    emit choice->activated(index);
    EXPECT_EQ(ShownStates(window), states) << choice->currentText().toStdString();
  }
  // Only the source XML of the third item names the employee.
  Find<QLineEdit>(window, "EdHledanyText")->setText(QString::fromUtf8("šťastný"));
  // The search text is in lower case while the file has "Šťastný", so the hit also shows that case
  // is ignored, accented letters included.
  const int counter = window.search_counter();
  Find<QPushButton>(window, "BtHledat")->click();
  EXPECT_EQ(window.search_counter(), counter + 1);
  ASSERT_EQ(window.model().rowCount(), 1);
  EXPECT_EQ(window.items()[static_cast<std::size_t>(window.model().ItemOfRow(0))].name, "položka 2");
  window.close();
}

TEST_F(KovralinkMainWindow, EveryChangeIsInMainDatAtOnce) {
  Company company;
  company.WriteList({Item("A", kStateReady, "1.3.2026", "1"), Item("B", kStateWaiting, "2.3.2026", "2"),
                     Item("C", kStateReady, "3.3.2026", "3")});
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/In/I3.Xml", "<x/>");
  // Held by pointer so that the test can destroy the window itself and look at the folder
  // afterwards.
  auto window = std::make_unique<TBentrixForm>(company.Setup());
  ASSERT_TRUE(window->FormCreate());
  window->SetCurrentItem(0);
  auto* stop = Find<QAction>(*window, "AZakPol");
  auto* allow = Find<QAction>(*window, "APovolpol");
  // The two actions exclude each other: a ready item can be stopped but not allowed, and after the
  // stop it is the other way round.
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_FALSE(allow->isEnabled());
  stop->trigger();
  // No save waits for the close: main.dat has the change, no main.tmp is left.
  EXPECT_EQ(company.ReadList()[0].state, kStateStopped);
  EXPECT_EQ(company.ReadList()[0].state_text, "Zastavena/Čeká na odeslání");
  EXPECT_FALSE(fs::exists(company.set + "main.tmp"));
  EXPECT_TRUE(allow->isEnabled());
  allow->trigger();
  EXPECT_EQ(company.ReadList()[0].state, kStateReady);

  window->SetCurrentItem(1);  // state 0: allowing changes nothing
  EXPECT_FALSE(allow->isEnabled());
  // Called directly because trigger does nothing on a disabled action. The method has to refuse
  // state 0 by itself, and the file must still hold the waiting state.
  window->APovolpolExecute();
  EXPECT_EQ(company.ReadList()[1].state, kStateWaiting);

  Find<QAction>(*window, "AEndPolOK")->trigger();
  EXPECT_EQ(company.ReadList()[1].note, "Uživatelem ukončil(OK) -");
  EXPECT_EQ(company.ReadList()[1].server, "-1");

  // Removing the last row chooses the one before it, with the item's files.
  window->SetCurrentItem(2);
  // The question is answered with yes by default. Item 2 was the last of three, so the choice
  // moves to index 1, and the source file of ident 3 goes with the entry.
  Find<QAction>(*window, "AClearpol")->trigger();
  EXPECT_EQ(company.ReadList().size(), 2u);
  EXPECT_EQ(window->CurrentItem(), 1);
  EXPECT_FALSE(fs::exists(company.company_dir + "Kovrawire/Data/In/I3.Xml"));
  EXPECT_EQ(company.questions.back(), "Opravdu chcete odstranit položku? ( Tato akce je nenávratná ): C");

  // Crash here: the list file already holds every change.
  const std::string before_close = ReadAll(company.set + "main.dat");
  // The list is saved again at the close. As each change is already in main.dat, that save must
  // produce the same bytes.
  window->close();
  window.reset();
  EXPECT_EQ(ReadAll(company.set + "main.dat"), before_close);
  EXPECT_FALSE(fs::exists(company.company_dir + "Kovrawire/QVX.lck"));
}

TEST_F(KovralinkMainWindow, ADamagedListIsToldAndKeptWhole) {
  Company company;
  company.WriteList({Item("A", kStateReady, "1.3.2026", "1"), Item("B", kStateWaiting, "2.3.2026", "2")});
  std::string bytes = ReadAll(company.set + "main.dat");
  // Cutting six bytes from the end spoils the second item and leaves the first whole, hence the
  // counts 2 expected and 1 read in the message.
  bytes.resize(bytes.size() - 6);
  std::ofstream(company.set + "main.dat", std::ios::binary) << bytes;
  {
    TBentrixForm window(company.Setup());
    // A damaged list doesn't stop the start: the window opens with the items read before the
    // damage.
    ASSERT_TRUE(window.FormCreate());
    EXPECT_EQ(window.items().size(), 1u);
    ASSERT_EQ(company.boxes.size(), 1u);
    EXPECT_EQ(company.boxes[0],
              "W:Nastala chyba při načítání odeslaných položek.(Chyba při načítání dat - data byla "
              "poškozena(požadovaný počet 2/načítaný počet 1).), chyba souboru" + company.set + "main.dat");
    window.close();
  }
  // The damaged file is still there under a name of its own.
  EXPECT_EQ(ReadAll(company.set + "2603051030.Dat"), bytes);
  // The close writes main.dat anew with the one item that could be read. The cut-off rest survives
  // solely in the copy kept under the time's name, which is why that copy must hold the old bytes
  // exactly.
  EXPECT_EQ(company.ReadList().size(), 1u);
}

TEST_F(KovralinkMainWindow, DetailPageShowsTheChosenFile) {
  Company company;
  company.WriteList({Item("A", kStateReady, "1.3.2026", "7")});
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/In/I7.Xml",
                         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Žluť</a>");
  BentrixSetup setup = company.Setup();
  // Checks the offered file types at each save and names the same target both times, so the second
  // save replaces the first.
  setup.ask_save_path = [&](const std::string&, const std::string& filter, const std::string&) {
    EXPECT_EQ(filter, "XML soubor|xml|Textový soubor|txt");
    return std::optional<std::string>(company.dir.path() + "saved.txt");
  };
  // The word for the find command. It is in lower case while the report has "Přijato", so the
  // match has to ignore case.
  setup.ask_text = [](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>("přijato");
  };
  TBentrixForm window(std::move(setup));
  ASSERT_TRUE(window.FormCreate());
  window.SetCurrentItem(0);
  EXPECT_EQ(Find<QLineEdit>(window, "EdNazev")->text().toStdString(), "A");
  EXPECT_EQ(Find<QLabel>(window, "LabelPoradi")->text().toStdString(), "1/1");
  auto* text = Find<QPlainTextEdit>(window, "MemoDetail");
  Find<QPushButton>(window, "SB1")->click();
  // The byte order mark at the start of the file must not reach the shown text.
  EXPECT_EQ(text->toPlainText().toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Žluť</a>");
  // A missing report is answered with a text that names the full path looked for, built from the
  // item's ident: E7.Rep.
  Find<QPushButton>(window, "SB4")->click();
  EXPECT_EQ(text->toPlainText().toStdString(),
            "Neexistují dostupné informace.\n( Soubor : " + company.company_dir + "Kovrawire/Data/Rep/E7.Rep )");
  Find<QPushButton>(window, "SB3")->click();  // no decoded answer yet: nothing to say
  EXPECT_TRUE(text->toPlainText().isEmpty());

  // The shown text saved: an XML that names UTF-8 as UTF-8, other texts as
  // Windows-1250 lines.
  Find<QPushButton>(window, "SB1")->click();
  Find<QPushButton>(window, "BtUlozit")->click();
  EXPECT_EQ(ReadAll(company.dir.path() + "saved.txt"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Žluť</a>");
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Rep/C7.Rep", "Odesláno\nPřijato");
  Find<QPushButton>(window, "SB5")->click();
  Find<QPushButton>(window, "BtUlozit")->click();
  // The report has no XML heading, so it is saved in Windows-1250: á becomes the byte E1 and ř
  // becomes F8. Each line ends with CR LF, also the last one, which had no line end in the source.
  EXPECT_EQ(ReadAll(company.dir.path() + "saved.txt"), "Odesl\xE1no\r\nP\xF8ijato\r\n");
  // Find in the shown text.
  Find<QAction>(window, "PmHledat")->trigger();
  EXPECT_EQ(text->textCursor().selectedText().toStdString(), "Přijato");

  // A client folder gone at the close: asked, and "Ne" keeps the window.
  fs::remove(company.company_dir + "Kovrawire/QVX.lck");
  company.answer_yes = false;
  // close returns false when the window refuses its close event, so the "no" has really kept it
  // open. The second close, answered with yes, goes through although the lock file is still
  // missing.
  EXPECT_FALSE(window.close());
  EXPECT_NE(company.questions.back().find("souborový systém má pravděpodobně výpadek"), std::string::npos);
  company.answer_yes = true;
  EXPECT_TRUE(window.close());

  // The window once in a real window system, to look at (PEL_KOVRALINK_SHOT=<png>).
  if (const char* shot = std::getenv("PEL_KOVRALINK_SHOT")) {
    // A company of its own, as the outer one's list and window belong to the checks above.
    Company shown;
    std::vector<SubmissionItem> items;
    int n = 0;
    for (int state : {2, 0, 3, 19, 1, 6}) {
      ++n;
      items.push_back(Item("ELDP 2025 dávka " + std::to_string(n), state, "5.3.2026 8:0" + std::to_string(n) + ":00",
                           std::to_string(n)));
    }
    shown.WriteList(items);
    TBentrixForm w(shown.Setup());
    ASSERT_TRUE(w.FormCreate());
    w.resize(1100, 500);
    w.show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QApplication::processEvents();
    const QPixmap pixmap = w.grab();
    EXPECT_FALSE(pixmap.isNull());
    pixmap.save(QString::fromLocal8Bit(shot));
    w.close();
  }
}


TEST_F(KovralinkMainWindow, TheOtherPartsActionsReachTheirHooks) {
  Company company;
  company.WriteList({Item("Evidenční listy", kStateReady, "05.03.2026 10:00:00", "7"),
                     Item("Přihlášky", kStateWaiting, "05.03.2026 10:00:00", "8")});
  std::vector<std::string> calls;
  // The returned function copies the text, because it outlives this call, but refers to the test's
  // list of calls.
  const auto note = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  // Also records the number handed over, which is the current item for the run and the move and
  // the list code for the emergency completion.
  const auto note_item = [&](std::string what) {
    return [&calls, what](int item) { calls.push_back(what + " " + std::to_string(item)); };
  };
  BentrixSetup setup = company.Setup();
  setup.parts.ASynchronizace = note("runs");
  setup.parts.ASynchPolExecute = note_item("run of");
  setup.parts.AFileImportExecute = note("import");
  setup.parts.NouzoveDoplneni = note_item("list");
  setup.parts.AArchivaceExecute = note("archive copy");
  setup.parts.DeleteSurplusReports = note("surplus reports");
  setup.parts.AExtrakceExecute = note("restore");
  setup.parts.MoveCurrentItemToArchive = note_item("move");
  setup.parts.MnArchivace2LetClick = note("old ones");
  setup.parts.BtArchivClick = note("archive instance");
  TBentrixForm window(setup);
  ASSERT_TRUE(window.FormCreate());
  // The item hooks get the current item's index, so the expected texts below end in 1.
  window.SetCurrentItem(1);
  struct Case {
    const char* action;
    std::string call;
  };
  for (const Case& c : {Case{"ASynchron", "runs"}, Case{"ASynchPol", "run of 1"}, Case{"AFileImport", "import"},
                        Case{"ANouzDopln", "list 4"}, Case{"AnouzDoplPO", "list 5"}, Case{"ANouzDoplOnz", "list 7"},
                        Case{"AnouzPVPOJ", "list 8"}, Case{"AnouzNepri", "list 9"},
                        Case{"AArchivace", "archive copy"}, Case{"MnZalohovatArchiv", "archive copy"},
                        Case{"AOptimalizace", "surplus reports"}, Case{"AExtrakce", "restore"},
                        Case{"MnPresunAktPolArchiv", "move 1"}, Case{"MnArchivace2Let", "old ones"}}) {
    calls.clear();
    // Some of these actions are disabled in the present state, and trigger would then do nothing.
    // They are switched on by force because the wiring is tested here, not the rules for enabling.
    Find<QAction>(window, c.action)->setEnabled(true);
    Find<QAction>(window, c.action)->trigger();
    // Exactly one call is expected, so an action wired twice or to a second hook fails too.
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.action;
  }
  // Moving the current item is offered by the list's popup, beside the marked ones.
  std::vector<std::string> popup;
  for (QAction* a : Find<QMenu>(window, "PopupSeznam")->actions()) popup.push_back(a->text().toStdString());
  EXPECT_EQ(popup, (std::vector<std::string>{"Oděšli aktuální položku znovu", "Přesuň aktuální položku do archivu QVX",
                                             "Přesuň označené položky do archivu QVX"}));
  // The five completions are one submenu of "Komunikace".
  auto* completion = Find<QMenu>(window, "MnNouzoveDoplneni");
  EXPECT_EQ(completion->title().toStdString(), "Nouzové doplnění položek");
  // A menu lists its submenus by their menu actions, so that action is what has to be looked for.
  EXPECT_TRUE(Find<QMenu>(window, "MnKomunikace")->actions().contains(completion->menuAction()));
  std::vector<std::string> captions;
  for (QAction* a : completion->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Evidenční listy", "Přihlášky - odhlášky", "ONZ", "PVPOJ", "Nempri"}));
  for (QAction* a : Find<QMenu>(window, "MnSoubor")->actions())
    EXPECT_EQ(a->text().toStdString().find("Nouzové"), std::string::npos) << a->text().toStdString();
  calls.clear();
  Find<QPushButton>(window, "BtArchiv")->click();
  EXPECT_EQ(calls, std::vector<std::string>{"archive instance"});
  window.close();

  // The archive instance asks the portal for nothing.
  BentrixSetup archive_setup = company.Setup({"code", "GNQJM"});
  archive_setup.parts.NouzoveDoplneni = note_item("list");
  TBentrixForm archive(archive_setup);
  ASSERT_TRUE(archive.FormCreate());
  // The click on BtArchiv has left its entry, which would spoil the check for an empty list.
  calls.clear();
  // Enabling the action by force shows that the archive instance holds the call back by itself and
  // doesn't depend on the action being greyed out.
  Find<QAction>(archive, "ANouzDopln")->setEnabled(true);
  Find<QAction>(archive, "ANouzDopln")->trigger();
  EXPECT_TRUE(calls.empty());
  archive.close();
}

// Takes the place of the help window and keeps each request as file, command and number. It opens
// nothing, so the help file written by the test needs no real content.
class RecordingHelp : public ui::IHtmlHelpControl {
 public:
  void HtmlHelp(const std::string& file, int command, const std::string&, long number) override {
    calls.push_back(file + "|" + std::to_string(command) + "|" + std::to_string(number));
  }
  std::vector<std::string> calls;
};

// The help menu: the contents (F1) and the error index of the help file in
// the program's folder, or a word that there is none, also when the list
// could not be read; the version dialog over the window.
TEST_F(KovralinkMainWindow, HelpMenuOpensItsTopicsAndTheVersion) {
  // The context is read in the cases with a file alone, which is why the last one can leave it at
  // 0. Each case gets a fresh company and window.
  struct Case {
    const char* action;
    bool file_there;
    int context;
  } cases[] = {{"MnObsah", true, 3000}, {"MnChybovyRejstrik", true, 3080}, {"MnObsah", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + (c.file_there ? " with the file" : " without the file"));
    Company company;
    // Not a readable list, so the window comes up after a failed load; the help actions must be
    // enabled all the same.
    company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Set/main.dat", "damaged");
    const std::string program = company.dir.path() + "program/";
    fs::create_directories(program);
    if (c.file_there) company.dir.write_file("program/QVXHLP.chm", "ITSF");
    auto help = std::make_shared<RecordingHelp>();
    BentrixSetup setup = company.Setup();
    setup.program_dir = program;
    setup.help = help;
    TBentrixForm window(std::move(setup));
    (void)window.FormCreate();
    // Drops the message about the unreadable list, so that the check below sees the help's own
    // message alone.
    company.boxes.clear();
    auto* action = Find<QAction>(window, c.action);
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    if (c.file_there) {
      // One trigger is expected to reach the help control twice with the same file, command and
      // context.
      EXPECT_EQ(help->calls, std::vector<std::string>(2, program + "QVXHLP.chm|15|" + std::to_string(c.context)));
      EXPECT_TRUE(company.boxes.empty());
    } else {
      EXPECT_TRUE(help->calls.empty());
      EXPECT_EQ(company.boxes, std::vector<std::string>{"W:Nápověda není k dispozici"});
    }
    window.close();
  }
  Company company;
  TBentrixForm window(company.Setup());
  ASSERT_TRUE(window.FormCreate());
  EXPECT_EQ(Find<QAction>(window, "MnObsah")->shortcut(), QKeySequence(Qt::Key_F1));
  bool seen = false;
  // The version dialog is modal and trigger returns only after it is closed. The timer has to be
  // set beforehand; it fires inside the dialog's own event loop, checks the dialog and its parent,
  // and presses OK, without which the test would hang.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<ui::TAboutBox*>(QApplication::activeModalWidget());
    seen = box != nullptr && box->parentWidget() == &window;
    if (box != nullptr) box->BtOk->click();
  });
  Find<QAction>(window, "MnVerze")->trigger();
  EXPECT_TRUE(seen);
  window.close();
}

// "Tisk seznamu položek" (Ctrl+P) prints the rows the filter shows; a
// cancelled dialog prints nothing.
TEST_F(KovralinkMainWindow, TheItemListPrintsWhatTheViewShows) {
  Company company;
  // The two states differ, so the filter chosen below keeps Novák (state 2) and drops Dvořák
  // (state 3).
  company.WriteList({Item("ELDP Novák", 2, "5.3.2026 8:00:00", "101"), Item("ONZ Dvořák", 3, "5.3.2026 9:00:00", "102")});
  TBentrixForm window(company.Setup());
  ASSERT_TRUE(window.FormCreate());
  auto* choice = Find<QComboBox>(window, "CbView");
  choice->setCurrentIndex(3);  // "Úspěšně odeslané", which lists state 2
  emit choice->activated(3);
  auto* print = Find<QAction>(window, "MnTiskSeznamu");
  EXPECT_EQ(print->shortcut(), QKeySequence("Ctrl+P"));
  const std::string pdf = company.dir.path() + "seznam.pdf";
  // Answers the print dialog by sending the output to a PDF file. The replacement is global and
  // refers to a local variable of this test, so it has to be taken back before the test ends.
  ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  print->trigger();
  ui::SetPrintDialogAsk([](QPrinter&, QWidget*) { return false; });
  EXPECT_FALSE(window.PrintItemList());
  // Gives later tests the normal dialog again.
  ui::SetPrintDialogAsk({});
  ASSERT_TRUE(fs::exists(pdf));
  // Checks the file's structure with an outside tool, which has to be installed where the tests
  // run.
  EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0);
  // The narrow columns wrap their words.
  EXPECT_NE(text.output.find("Novák"), std::string::npos) << text.output;
  // The row the filter hides must be missing from the paper too; this proves that the print
  // follows the view and not the whole list.
  EXPECT_EQ(text.output.find("Dvořák"), std::string::npos) << text.output;
  window.close();
}

}  // namespace
}  // namespace pel::clients::kovralink::forms
