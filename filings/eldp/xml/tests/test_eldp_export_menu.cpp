// The ELDP sheets' Export menu: its items, the proposed file by year, the
// save dialog, a subset without sheets, the marking of the failed sheets'
// rows and the hand-over of the file to Kovralink.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "filings/eldp/xml/EldpExportMenu.h"
#include "filings/eldp/xml/tests/eldp_fixture.h"
#include "payrolldata/accounting/record_sheets.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::filings::eldpxml;
using namespace pel::filings::eldpxml::testing;
using pel::payrolldata::TExtObjectListEvList;

namespace {

namespace fs = std::filesystem;

// These tests drive the Export menu through its bindings and check what comes out: files on disk,
// recorded dialogs and the callbacks made. Each test starts with a list of two employees, one
// whose sheet passes the checks and one with an empty surname, so a full export both writes a file
// and reports a failure. Bindings() connects the menu to the fixture's fields; the callbacks write
// into them and the tests read them after ExportXml returns. The sheet tables loaded in the
// constructor are freed in the destructor, together with the test's own directory.
struct EldpExportMenu : ::testing::Test {
  EldpExportMenu() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the host is moved into the scope object, which owns it from
    // then on. It can be used as long as dialogs lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Process id and test name together keep tests that run at the same time in separate
    // directories.
    dir = fs::temp_directory_path() / ("eldpmenu_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each employee takes two records, the halves 1 and 2 of one sheet. Indexes 0 and 1 belong to
    // owner 10, indexes 2 and 3 to owner 11, and the filter in Bindings() relies on that order.
    EXPECT_TRUE(AddSheet(list, GoodSheet(10)));
    EXPECT_TRUE(AddSheet(list, {{"EL001", "10"}, {"EL233", "2"}}));
    Fields bad = GoodSheet(11);
    bad["EL205"] = "";
    EXPECT_TRUE(AddSheet(list, bad));
    EXPECT_TRUE(AddSheet(list, {{"EL001", "11"}, {"EL233", "2"}}));
  }
  ~EldpExportMenu() override {
    fs::remove_all(dir);
    records::FreeDfdFiles();
  }

  // The bindings of a screen over the list: subset 0 every sheet, 4 the
  // first one only, 5 none.
  TExportMenu2Bindings Bindings() {
    TExportMenu2Bindings b;
    // The provider notes the tag, selects an index list and hands out the same list object each
    // time. For a tag other than 4 and 5 the index stays -1, which shows the whole list. Tag 4
    // keeps index 0 and 1, both halves of owner 10, so that export has no failed sheet.
    b.data_provider = [this](int tag) -> TExtObjectListEvList* {
      provided.push_back(tag);
      int n = -1;
      if (tag == 4) n = list.CreateFilteredIndexList([](core::TObject*, int index) { return index < 2; });
      else if (tag == 5) n = list.CreateEmptyIndexList();
      list.NastavAktualIndexOL(n);
      return &list;
    };
    b.no_data = [this](int tag) { no_data.push_back(tag); };
    b.action_handler = [this](int tag) { actions.push_back(tag); };
    // Nothing is marked here. The predicate is kept so that a test can put its own rows to it.
    b.marker = [this](const std::function<bool(const std::vector<std::string>&)>& is_error) { predicate = is_error; };
    b.show_protocol = [this](const core::TExtInfotext& p, const core::TProtocolWindowSettings& s) {
      shown_lines = p.Lines();
      shown = s;
      ++shows;
    };
    b.processing_year = [this] { return year; };
    b.export_folder = [this] { return dir.string(); };
    // The order is day, month, year, so the proposed name carries 291226.
    b.today = [] { return std::make_tuple(29, 12, 2026); };
    b.company = [] { return Company(); };
    return b;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  fs::path dir;
  TExtObjectListEvList list;
  int year = 2026;
  std::vector<int> provided, no_data, actions;
  std::function<bool(const std::vector<std::string>&)> predicate;
  std::vector<core::TInfoDruh> shown_lines;
  core::TProtocolWindowSettings shown;
  int shows = 0;
};

// Action tags may repeat, as 3 and 4 do, so the handler sees only the number and not which item
// was chosen. The tags of the XML choices are a separate numbering: 4 there names a subset of
// sheets.
TEST_F(EldpExportMenu, ItemsPassTheirTagsAndTheXmlChoicesNameTheSubsets) {
  TExportMenu2 menu(Bindings());
  std::vector<int> action_tags;
  for (const TExportMenu2Item& item : ExportMenu2Items())
    if (item.kind == TExportMenu2Item::Kind::Action) {
      action_tags.push_back(item.tag);
      menu.RunAction(item.tag);
    }
  EXPECT_EQ(action_tags, (std::vector<int>{1, 2, 3, 4, 3, 4}));
  EXPECT_EQ(actions, action_tags);
  EXPECT_EQ(ExportMenu2Items().back().caption, std::string("--> XML"));
  std::vector<std::pair<std::string, int>> choices;
  for (const TExportMenu2Choice& c : ExportMenu2XmlChoices()) choices.emplace_back(c.caption, c.tag);
  EXPECT_EQ(choices, (std::vector<std::pair<std::string, int>>{{"Všechny", 0},
                                                               {"Jen Označené", 1},
                                                               {"Jen Aktuální řádek", 4},
                                                               {"Jen Zatržené", 5},
                                                               {"-", -1},
                                                               {"Jen Zrušené", 2},
                                                               {"Jen Nezrušené", 3}}));
}

TEST_F(EldpExportMenu, ProposedFileAndLayoutFollowTheProcessingYear) {
  struct Case {
    int year;
    const char* name;
    bool eldp09;
  };
  // The date stays the same in both rounds. Only the processing year changes, and it alone
  // switches the prefix from EV to E and the layout with it.
  for (const Case c : {Case{2026, "EV291226.XML", true}, Case{2008, "E291226.XML", false}}) {
    SCOPED_TRACE(c.year);
    // The bindings read this field when they are called, so it has to be set before ExportXml
    // runs.
    year = c.year;
    TExportMenu2Bindings b = Bindings();
    std::string proposed;
    // Returning true without touching name and folder accepts the proposal as it stands.
    b.ask_file_name = [&](std::string& name, std::string& folder, const std::string& ext) {
      proposed = name;
      EXPECT_EQ(folder, dir.string());
      EXPECT_EQ(ext, "XML");
      return true;
    };
    TExportMenu2 menu(b);
    menu.ExportXml(4);
    EXPECT_EQ(proposed, c.name);
    const fs::path file = dir / c.name;
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(menu.LastFileName(), file.string());
    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.find(kEldp09Namespace) != std::string::npos, c.eldp09);
    if (c.eldp09) {
      EXPECT_EQ(SchemaErrors(bytes), std::vector<std::string>{});
    }
    EXPECT_FALSE(menu.MarkButtonShown());
    EXPECT_EQ(shown.caption, "Výpis :");
    EXPECT_EQ(shown.extra_button_caption, kEldpSendCaption);
  }
  // One request for data per export, and none besides.
  EXPECT_EQ(provided, (std::vector<int>{4, 4}));
}

TEST_F(EldpExportMenu, TheSaveDialogDecidesOrStopsTheExport) {
  {
    TExportMenu2Bindings b = Bindings();
    // Name and folder come in as the proposal and go out as the choice. The folder is created
    // here, before the export writes into it.
    b.ask_file_name = [&](std::string& name, std::string& folder, const std::string&) {
      name = "vlastni.xml";
      folder = (dir / "jinam").string();
      fs::create_directories(folder);
      return true;
    };
    TExportMenu2 menu(b);
    menu.ExportXml(0);
    EXPECT_TRUE(fs::exists(dir / "jinam" / "vlastni.xml"));
  }
  struct Case {
    const char* name;
    bool throws;
    std::string message;
  };
  for (const Case& c : {Case{"cancel", false, ""}, Case{"dialog fails", true, "Chyba ukládací dialog porucha"}}) {
    SCOPED_TRACE(c.name);
    // The first export of this test has already left a shown protocol and a noted tag behind, so
    // the records are cleared before each round.
    host->clear();
    shows = 0;
    provided.clear();
    TExportMenu2Bindings b = Bindings();
    b.ask_file_name = [&](std::string&, std::string&, const std::string&) -> bool {
      // The exception must not leave ExportXml. It ends as a dialog text with "porucha" at its
      // end.
      if (c.throws) throw std::runtime_error("porucha");
      return false;
    };
    TExportMenu2 menu(b);
    menu.ExportXml(0);
    EXPECT_FALSE(fs::exists(dir / "EV291226.XML"));
    // The sheets are asked for only after the dialog has been accepted, so a cancelled export
    // never touches the list.
    EXPECT_TRUE(provided.empty());
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(host->texts(), c.message);
  }
}

TEST_F(EldpExportMenu, ASubsetWithoutSheetsCallsTheNoDataHandlerAndOffersNothing) {
  TExportMenu2 menu(Bindings());
  menu.ExportXml(5);
  EXPECT_EQ(no_data, std::vector<int>{5});
  EXPECT_FALSE(fs::exists(dir / "EV291226.XML"));
  EXPECT_FALSE(menu.SendOffered());
  EXPECT_FALSE(menu.SendFile());
  EXPECT_TRUE(host->saw(" Neexistují data pro výstup...export ukončen"));
}

TEST_F(EldpExportMenu, MarkButtonMarksExactlyTheRowsOfTheFailedSheets) {
  TExportMenu2 menu(Bindings());
  EXPECT_FALSE(menu.IsErrorRow({"100", "11", "Nový Jan", "8001010006", "1"}));  // no export yet
  menu.ExportXml(0);
  ASSERT_TRUE(menu.MarkButtonShown());
  // A key is the owner number followed by the half: 11 and 1 give "111". Both halves are listed
  // although the empty surname is in the first.
  EXPECT_EQ(menu.ErrorKeys(), (std::vector<std::string>{"111", "112"}));
  ASSERT_TRUE(menu.MarkErrorRows());
  ASSERT_TRUE(predicate);
  struct Row {
    std::vector<std::string> texts;
    bool marked;
  };
  // The second text is the owner and the fifth the half, compared without surrounding blanks. All
  // filled birth numbers are equal, so they cannot decide. A row with too few texts is simply not
  // marked.
  const Row rows[] = {
      {{"100", "11", "Nový Jan", "8001010006", "1"}, true},
      {{"100", "11", "Nový Jan", "8001010006", " 2 "}, true},
      {{"100", "10", "Dvořáková Jiřina", "8001010006", "1"}, false},
      {{"100", "10", "Dvořáková Jiřina", "8001010006", "2"}, false},
      {{"100", "12", "", "", "1"}, false},
      {{"100", "11"}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(predicate(r.texts), r.marked) << r.texts[1] << "/" << r.texts.back();

  // An export without failures hides the button again.
  menu.ExportXml(4);
  EXPECT_FALSE(menu.MarkButtonShown());
  EXPECT_FALSE(menu.MarkErrorRows());
}

TEST_F(EldpExportMenu, SendButtonHandsTheWrittenFileToKovralink) {
  const fs::path root = dir / "klient";
  core::ClientStartParams p;
  p.drive_letter = 'D';
  p.company_number = 7;
  p.user_id = 5;
  p.month = 1;
  p.state = 2;
  p.year = 2026;
  p.program_root = (root / "Kovra").string();
  p.submission_client_exe_dir = root / "QXKLIENT" / "WIN";
  p.submission_client_dir = root / "firma007" / "QVX";
  p.ipc_runtime_root = root / "run";
  // A stand-in client that writes its arguments, one a line.
  const fs::path program = p.submission_client_exe_dir / core::kSubmissionClientProgram;
  const fs::path out = root / "args";
  fs::create_directories(program.parent_path());
  // The script writes to a .tmp name and renames it, so the file the test waits for appears only
  // when complete. The temporary stream closes at the end of the statement, before the program can
  // be started.
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
                         << ".tmp\" && mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
  fs::permissions(program, fs::perms::owner_all);

  TExportMenu2Bindings b = Bindings();
  b.client_params = [p] { return p; };
  TExportMenu2 menu(b);
  menu.ExportXml(0);
  ASSERT_TRUE(shown.extra_button_action);
  shown.extra_button_action();
  // The client runs as a process of its own, so the test polls, for at most 500 times 20 ms, about
  // ten seconds.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(out));
  const std::string args = ReadBytes(out);
  EXPECT_NE(args.find("TT" + (dir / "EV291226.XML").string() + "\n"), std::string::npos) << args;
}

}  // namespace
