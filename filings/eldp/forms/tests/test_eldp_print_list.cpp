// The list screen of the pension record sheets opened as table form 36 over
// a written sheet file: rows and columns, the cancellation of the current and
// of the marked sheets written as the edited copy, a write that fails, a file
// held by another process, the export subsets and the Export menu window
// with its XML export and the marking of the failed sheets.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QPushButton>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/text/S_STR.h"
#include "filings/eldp/forms/EldpMailList.h"
#include "filings/eldp/forms/EldpSheetPrint.h"
#include "filings/eldp/forms/FrameExport2.h"
#include "filings/eldp/forms/EldpSheetList.h"
#include "mainwindow/frames/FrameDolni.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "printtemplates/QjfMemberSet.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/dialogs/VyberDial.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::eldpforms {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SheetSpec {
  std::int32_t owner;
  int order;  // odd: the first half of a file record
  std::int32_t employee_id;
  const char* surname;
  // The row codes as the creation makes them ("1++" regular, "1D+" after
  // the pension entitlement, "1P+" income after leaving).
  std::vector<std::string> codes;
  bool cancelled = false;
};

pd::TEvListRecord Half(const SheetSpec& s) {
  pd::Type_EvList_obj h;
  const auto set = [&h](const std::string& key, const std::string& value) { EXPECT_TRUE(h.SetItemByKey(key, value)) << key; };
  set("EL001", std::to_string(s.owner));
  set("EL233", std::to_string(s.order));
  set("EL202", "2026");
  set("EL203", "1");
  set("EL204", "8001010006");
  set("EL205", s.surname);
  set("EL206", "Jan");
  set("EL208", "Praha");
  set("EL210", "1");
  set("EL212", "11000");
  set("EL234", "CZ");
  set("EL213", "01.01.1980");
  set("EL231", "15.01.2027");
  set("K3", std::to_string(s.employee_id));
  for (std::size_t k = 0; k < s.codes.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    set("B19_" + n, s.codes[k]);
    set("B20_" + n, "01.0" + n + ".");
    set("B21_" + n, "28.0" + n + ".");
    set("B22_" + n, "28");
    set("B24_" + n, "30000");
    set("B30_" + n, "N");
  }
  if (s.cancelled) h.SetCancelled(1);
  pd::TEvListRecord r;
  h.CopyToRecord(r);
  return r;
}

class EldpPrintList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 55, .utvar = 7, .name = "NOVÁK JAN"},
                        {.id = 12, .oscis = 56, .utvar = 8, .name = "MALÝ JAN"}});
    tableview::ClearTableFormOpeners();
    RegisterEldpLists();
    // The lower frames the program registers at its start.
    mainwindow::RegisterLowerFrames();
    base_ = base::StartParams().GetEldpFilePath();
    edited_ = base::StartParams().GetEldpAFilePath();
    // Employee 55: one sheet; 56: two sheets, the second cancelled. The
    // file keeps 56 first: the screen sorts by sheet key.
    WriteFile({{{56, 1, 12, "Malý", {"1++", "1D+"}}, {56, 2, 12, "Malý", {}}},
               {{55, 1, 11, "Novák", {"1++", "1D+", "1P+"}}, {55, 2, 11, "Novák", {}}},
               {{56, 3, 12, "Malý", {"1++"}, true}, {56, 4, 12, "Malý", {}, true}}});
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    tableview::ClearTableFormOpeners();
    tableview::TGridFrameFactory::Instance().Unregister("TExportMenu2");
    ReportCompanyTest::TearDown();
  }
  void WriteFile(const std::vector<std::pair<SheetSpec, SheetSpec>>& sheets) {
    Bytes file;
    for (const auto& [first, second] : sheets) {
      pd::TEvListFileRecord raw;
      pd::SheetToFileRecord(Half(first), Half(second), raw);
      file.insert(file.end(), raw.begin(), raw.end());
    }
    fs::create_directories(fs::path(base_).parent_path());
    std::ofstream(base_, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    written_ = file;
  }
  // Opens form 36 in a mode; `during` runs on the shown screen, which then
  // closes.
  void Open(const std::function<void(TEldpVKovraRoluj&)>& during, int mode = 7) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TEldpVKovraRoluj* s = EldpPrintListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kEldpListForm;
    call.table_code = "W37T";
    call.mode = mode;
    (void)(*tableview::TableFormOpener(kEldpListForm))(call);
  }
  static int Col(TEldpVKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TEldpVKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  // The grid row of a half ("55/1").
  static int RowOf(TEldpVKovraRoluj& s, const std::string& half) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, "EL001", r) + "/" + Cell(s, "EL233", r) == half) return r;
    return -1;
  }
  static std::vector<std::string> Column(TEldpVKovraRoluj& s, const char* ident) {
    std::vector<std::string> out;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) out.push_back(Cell(s, ident, r));
    return out;
  }
  // The cancel marks of the file's sheets, in file order.
  static std::vector<int> MarksIn(const std::string& path) {
    const Bytes file = ReadBytes(path);
    std::vector<int> out;
    for (std::size_t at = 0; at + pd::kEvListFileRecordLength <= file.size(); at += pd::kEvListFileRecordLength)
      out.push_back(file[at + 595]);
    return out;
  }
  // The halves of the list's current index list, as "owner/order".
  static std::vector<std::string> Current(pd::TExtObjectListEvList& list) {
    std::vector<std::string> out;
    const int n = list.PrectiIndexOL();
    for (int i = 0; i < list.CountOf(n); ++i) {
      auto* h = static_cast<pd::Type_EvList_obj*>(list.GetItemChecked(i, n));
      out.push_back(std::to_string(h->OwnerNumber()) + "/" + std::to_string(h->OrderNumber()));
    }
    return out;
  }
  bool Said(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text.find(text) != std::string::npos) return true;
    return false;
  }

  bool shown = false;
  std::string base_, edited_;
  Bytes written_;

 private:
};

TEST_F(EldpPrintList, RowsAndColumnsOfTheSheets) {
  std::string title;
  std::vector<std::string> halves, names, departments, cancelled, captions;
  std::vector<std::string> codes;
  Open([&](TEldpVKovraRoluj& s) {
    title = s.Setup.Title;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      halves.push_back(Cell(s, "EL001", r) + "/" + Cell(s, "EL233", r));
    names = Column(s, "vELPJ");
    departments = Column(s, "ELutv");
    cancelled = Column(s, "ELzru");
    for (int c = 0; c < s.Columns.Count(); ++c) captions.push_back(s.Columns.Items(c)->ShortCaption);
    pd::Type_EvList_obj* first = s.Sheets().FindByKey(551);
    for (int k = 1; k <= 3; ++k) codes.push_back(first->ItemText("B19_" + std::to_string(k)));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, kEldpPrintListTitle);
  // By sheet key, whatever the file's order.
  EXPECT_EQ(halves, (std::vector<std::string>{"55/1", "55/2", "56/1", "56/2", "56/3", "56/4"}));
  EXPECT_EQ(names[0], "Novák Jan");
  EXPECT_EQ(departments, (std::vector<std::string>{"7", "7", "8", "8", "8", "8"}));
  EXPECT_EQ(cancelled, (std::vector<std::string>{"", "", "", "", "ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Útvar", "Os.Číslo", "Příjmení a Jméno", "Rodné číslo", "List č.",
                                                "Dat.odchod důchod", "Měsíc př. odes.", "Zrušit"}));
  EXPECT_EQ(codes, (std::vector<std::string>{"1++", "1D+", "1P+"}));
}

// Cancelling the current sheet cancels both halves of its file record; the
// marked rows follow the first marked row (here a cancelled one: all are
// restored). Every change goes into the edited copy, the computation's
// file stays as it was written.
TEST_F(EldpPrintList, CancelAndRestoreWriteTheEditedCopy) {
  std::vector<int> after_toggle, after_marked;
  std::vector<std::string> cells_toggle, cells_marked;
  std::string file_of_list;
  Open([&](TEldpVKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "55/2"));
    s.ExecuteAction(3);
    after_toggle = MarksIn(edited_);
    cells_toggle = Column(s, "ELzru");
    file_of_list = s.Sheets().GetFileName();
    for (const char* h : {"56/3", "55/1"}) s.Form->Stringgrid->MarkRow(RowOf(s, h), 1);
    s.ExecuteAction(4);
    after_marked = MarksIn(edited_);
    cells_marked = Column(s, "ELzru");
  });
  ASSERT_TRUE(shown);
  // File order: 56/1-2, 55/1-2, 56/3-4.
  EXPECT_EQ(after_toggle, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(cells_toggle, (std::vector<std::string>{"ZRUŠ", "ZRUŠ", "", "", "ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(file_of_list, edited_);
  EXPECT_EQ(after_marked, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(cells_marked, std::vector<std::string>(6, ""));
  EXPECT_EQ(ReadBytes(base_), written_);

  // The edited copy is what the next opening reads.
  std::vector<std::string> reopened;
  fs::remove(base_);
  Open([&](TEldpVKovraRoluj& s) { reopened = Column(s, "EL001"); });
  EXPECT_EQ(reopened.size(), 6U);
}

TEST_F(EldpPrintList, AFailedWriteKeepsTheFileAndTheMarks) {
  std::vector<std::string> cells;
  Open([&](TEldpVKovraRoluj& s) {
    // Nothing can be renamed over a folder.
    fs::create_directories(edited_);
    s.Form->Stringgrid->SetRow(RowOf(s, "55/1"));
    s.ExecuteAction(3);
    cells = Column(s, "ELzru");
    EXPECT_EQ(s.Sheets().FindByKey(551)->ItemInteger("ELzru"), 0);
    EXPECT_EQ(s.Sheets().GetFileName(), base_);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Said(kEldpSaveFailed));
  EXPECT_EQ(cells, (std::vector<std::string>{"", "", "", "", "ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(ReadBytes(base_), written_);
  EXPECT_TRUE(fs::is_directory(edited_));
}

// Another process holds the sheet file for writing: the cancellation says
// so and writes nothing; it works once the other process is done.
TEST_F(EldpPrintList, AFileHeldByAnotherProcess) {
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(done[1]);
    close(ready[0]);
    std::unique_ptr<pd::TEvListStream> held;
    char c = 'h';
    try {
      held = pd::TEvListStream::CreateForUpdate(base_, 0);
    } catch (...) {
      c = 'x';
    }
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  close(done[0]);
  close(ready[1]);
  struct Release {
    int fd;
    pid_t pid;
    void now() {
      if (fd < 0) return;
      (void)!write(fd, "q", 1);
      close(fd);
      fd = -1;
      int status = 0;
      (void)waitpid(pid, &status, 0);
    }
    ~Release() { now(); }
  } release{done[1], child};
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'h');

  std::vector<std::string> held_cells, free_cells;
  bool edited_while_held = true;
  Open([&](TEldpVKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "55/1"));
    s.ExecuteAction(3);
    held_cells = Column(s, "ELzru");
    edited_while_held = fs::exists(edited_);
    release.now();
    s.ExecuteAction(3);
    free_cells = Column(s, "ELzru");
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Said(kEldpBusyText));
  EXPECT_FALSE(edited_while_held);
  EXPECT_EQ(held_cells, (std::vector<std::string>{"", "", "", "", "ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(free_cells, (std::vector<std::string>{"ZRUŠ", "ZRUŠ", "", "", "ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(ReadBytes(base_), written_);
}

TEST_F(EldpPrintList, ExportSubsetsAndTheEditor) {
  struct Case {
    int subset;
    std::vector<std::string> halves;
  } cases[] = {
      {kAllSheets, {"55/1", "55/2", "56/1", "56/2", "56/3", "56/4"}},
      // The marked second half brings its first half along.
      {kMarkedSheets, {"56/1", "56/2"}},
      {kCancelledSheets, {"56/3", "56/4"}},
      {kActiveSheets, {"55/1", "55/2", "56/1", "56/2"}},
      {kCurrentSheet, {"55/1", "55/2"}},
      {kCheckedSheets, {"56/3"}},
  };
  std::vector<std::int32_t> edited_keys;
  std::string editor_file;
  base::CurrentAppContext().LayerOpeners<TEldpFormOpeners>().open_sheet_editor = [&](pd::TExtObjectListEvList& list,
                                                                                     std::int32_t key) {
    edited_keys.push_back(key);
    editor_file = list.GetFileName();
    return false;
  };
  std::vector<std::vector<std::string>> got;
  bool empty_is_null = false;
  std::vector<std::string> after_reactivate;
  Open([&](TEldpVKovraRoluj& s) {
    s.Form->Stringgrid->MarkRow(RowOf(s, "56/2"), 1);
    s.Form->Stringgrid->SetCellCheckMark(0, RowOf(s, "56/3"), 1);
    s.Form->Stringgrid->SetRow(RowOf(s, "55/2"));
    for (const Case& c : cases) {
      pd::TExtObjectListEvList* list = s.ExportSheets(c.subset);
      got.push_back(list ? Current(*list) : std::vector<std::string>{"<none>"});
    }
    (void)s.Reactivate();
    after_reactivate = Current(s.Sheets());
    s.Form->Stringgrid->MarkRow(RowOf(s, "56/2"), 0);
    empty_is_null = s.GetExportData(kMarkedSheets) == nullptr;
    s.ExecuteAction(1);
    s.ExecuteAction(5);
  });
  ASSERT_TRUE(shown);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(got[i], cases[i].halves) << cases[i].subset;
  EXPECT_EQ(after_reactivate.size(), 6U);
  EXPECT_TRUE(empty_is_null);
  EXPECT_TRUE(Said(kEldpNoChosenSheets));
  EXPECT_TRUE(Said(kEldpUnused));
  // The editor gets the current half and the edited copy, never the
  // computation's file.
  EXPECT_EQ(edited_keys, (std::vector<std::int32_t>{552}));
  EXPECT_EQ(editor_file, edited_);
  EXPECT_EQ(ReadBytes(base_), written_);
  EXPECT_EQ(ReadBytes(edited_), written_);
}

// The lower frame's switch keeps only the rows of the employees whose row
// is checked, and brings every row back.
TEST_F(EldpPrintList, TheCheckedOnlySwitch) {
  bool visible = false;
  std::vector<std::string> on, off;
  bool option_on = false;
  Open([&](TEldpVKovraRoluj& s) {
    auto* bottom = s.Form->findChild<mainwindow::TFrameDolniS*>();
    ASSERT_NE(bottom, nullptr);
    visible = !bottom->ChbZobrZaskrtnute->isHidden();
    s.Form->FCheckMarks.items = std::vector<std::string>{"56"};
    bottom->ChbZobrZaskrtnute->click();
    on = Column(s, "EL001");
    option_on = s.GetDetailFrameOption();
    bottom->ChbZobrZaskrtnute->click();
    off = Column(s, "EL001");
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(visible);
  EXPECT_EQ(on, std::vector<std::string>(4, "56"));
  EXPECT_TRUE(option_on);
  EXPECT_EQ(off, (std::vector<std::string>{"55", "55", "56", "56", "56", "56"}));
}

// The employees' personal records (e-mail, attachment kind "PE042").
void WritePersonalRecords(const std::vector<std::tuple<std::int32_t, std::string, std::string>>& people) {
  const std::string path = base::StartParams().GetPersonnelMasterPathByKind(0);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(fs::path(path).replace_extension(".LCK")).put('\0');
  auto stream = master::TPersStream::Create(path, 1);
  ASSERT_TRUE(stream->WriteFileLabel('W', false));
  std::int32_t position = 1;
  // The master records point at their personal records.
  master::TExtObjectListKmen employees;
  ASSERT_EQ(employees.Load(nullptr), core::LoadResult::Loaded);
  for (std::size_t i = 0; i < people.size(); ++i) {
    master::Type_Kmen_obj* e = employees.FindById(std::get<0>(people[i]));
    ASSERT_NE(e, nullptr);
    master::KmenImage image = e->Image();
    image.rec.f().set_i32(master::kmen::PPOS, static_cast<std::int32_t>(i + 1));
    e->SetRecord(image, false);
  }
  ASSERT_TRUE(employees.SaveAll());
  for (const auto& [id, email, kind] : people) {
    master::TPersMemRecord r;
    r.set(master::persmem::ID_ZAMESTNANCE, id);
    r.set(master::persmem::POZICE, position++);
    master::Type_Pers_obj p(r);
    ASSERT_TRUE(p.SetItemByKey("PE010", email));
    ASSERT_TRUE(p.SetItemByKey("PE042", kind));
    ASSERT_TRUE(stream->WriteRecord(p.Record(), false));
  }
}

// Form 36 in mode 23, the e-mail list: one row per first half with the
// employee's mail data; building the output for sending prints every
// chosen employee's sheet into it, fills "Z Obdobi" and keeps it as
// ExportEvid/001_0326.LEF of the mail module's folder.
TEST_F(EldpPrintList, TheMailListShowsTheFirstHalvesAndKeepsTheBuiltOutput) {
  WritePersonalRecords({{11, "novak@firma.cz", "0"}, {12, "maly@firma.cz", "1"}});
  tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
  bool mail_shown = false;
  std::string title;
  std::vector<std::string> captions, numbers, births, emails, kinds, periods_before, periods;
  int preselected = -1;
  std::vector<testsupport::ReportPage> printed;
  std::vector<std::string> names_after_edit;
  std::vector<std::int32_t> edited_keys;
  int halves_edited = 0;
  base::CurrentAppContext().LayerOpeners<TEldpFormOpeners>().open_sheet_editor = [&](pd::TExtObjectListEvList& list,
                                                                                     std::int32_t key) {
    edited_keys.push_back(key);
    halves_edited = list.Count();
    pd::Type_EvList_obj* half = list.FindByKey(key, -1);
    if (half == nullptr || !half->SetItemByKey("EL205", "Nováková")) return false;
    std::string error;
    return WriteEditedSheets(list, list.GetFileName(), error);
  };
  QTimer::singleShot(0, [&] {
    mail::TEldpVKovraRoluj* s = mail::EldpMailListScreen();
    if (s == nullptr || !s->Form) return;
    mail_shown = true;
    title = s->Setup.Title;
    for (int c = 0; c < s->Columns.Count(); ++c) captions.push_back(s->Columns.Items(c)->ShortCaption);
    const auto column = [s](const char* ident) {
      std::vector<std::string> out;
      for (int r = 1; r < s->Form->Stringgrid->RowCount(); ++r)
        out.push_back(s->Form->Stringgrid->GetCells(s->ColumnIndexByName(ident) + 1, r));
      return out;
    };
    numbers = column("EL001");
    births = column("EL204");
    emails = column("PE010");
    kinds = column("PE042");
    periods_before = column("ZObdobi");
    // Before any output the current employee has no member to show; the
    // print of the current row prints his sheet.
    s->Form->Stringgrid->SetRow(2);
    s->ExecuteAction(1);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ui::TVyberDialForm*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->SelectIndex(2);
      dialog->BtOk->click();
    });
    printed = testsupport::CapturePreviewPages([&] { s->ExecuteAction(2); });
    // The editor gets every half of the file and writes the edited copy;
    // the row then shows the sheet as edited.
    s->Form->Stringgrid->SetRow(1);
    s->ExecuteAction(3);
    names_after_edit = column("vELPJ");
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ui::TVyberDialForm*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      preselected = dialog->SelectedIndex();
      dialog->SelectIndex(0);
      dialog->BtOk->click();
    });
    (void)s->FillNewMailOutput();
    periods = column("ZObdobi");
    s->Form->close();
  });
  tableview::TTableFormCall call;
  call.form = kEldpListForm;
  call.table_code = "W37T";
  call.mode = kEldpMailListMode;
  (void)(*tableview::TableFormOpener(kEldpListForm))(call);

  ASSERT_TRUE(mail_shown) << dialogs->texts();
  EXPECT_EQ(title, mail::kEldpMailListTitle);
  EXPECT_EQ(captions, (std::vector<std::string>{"Útvar", "Os.Číslo", "Příjmení a Jméno", "Rodné číslo", "List č.",
                                                "Id Zam.", "Stav", "Zrušen", "E-mail", "Z Obdobi", "Dat. odeslání",
                                                "Typ Přílohy"}));
  EXPECT_EQ(numbers, (std::vector<std::string>{"55", "56"}));
  EXPECT_EQ(births, (std::vector<std::string>{"8001010006", "8001010006"}));
  EXPECT_EQ(emails, (std::vector<std::string>{"novak@firma.cz", "maly@firma.cz"}));
  EXPECT_EQ(kinds, (std::vector<std::string>{"QJO", "PDF"}));
  EXPECT_EQ(periods_before, (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(Said("Nemá naplněný elektronický evidenční líst."));
  ASSERT_EQ(printed.size(), 1U) << ::testing::PrintToString(printed);
  EXPECT_TRUE(testsupport::PageHas(printed[0], "Malý"));
  EXPECT_EQ(edited_keys, std::vector<std::int32_t>{551});
  EXPECT_EQ(halves_edited, 6);
  EXPECT_EQ(names_after_edit, (std::vector<std::string>{"Nováková Jan", "Malý Jan"}));
  EXPECT_TRUE(fs::exists(edited_));
  EXPECT_EQ(ReadBytes(base_), written_);
  // Nothing marked: the checked rows are offered first.
  EXPECT_EQ(preselected, 3);
  EXPECT_EQ(periods, (std::vector<std::string>{"0326", "0326"}));
  const std::string saved = base::StartParams().GetSendoraDataDir() + "ExportEvid/001_0326.LEF";
  ASSERT_TRUE(fs::exists(saved));
  printtemplates::TQJFFileSetObject back;
  ASSERT_TRUE(back.LoadFromFile(saved, false));
  EXPECT_EQ(back.StreamCount(), 2);
  EXPECT_EQ(back.MembersOfItem("12", true).size(), 1U);
}

// The grid form of the list builds the Export menu: the screen's actions go
// to its menus and back by tag, "--> XML" writes the subset, and after
// findings the failed sheets' rows (both halves) are marked.
TEST_F(EldpPrintList, TheExportMenuOfTheForm) {
  const fs::path out = fs::path(base_).parent_path() / "export";
  fs::create_directories(out);
  // Sheet 55's third row has a code ČSSZ does not know.
  WriteFile({{{55, 1, 11, "Novák", {"1++", "1D+", "XYZ"}}, {55, 2, 11, "Novák", {}}},
             {{56, 1, 12, "Malý", {"1++"}}, {56, 2, 12, "Malý", {}}}});
  int protocols = 0;
  base::CurrentAppContext().LayerOpeners<TEldpFormOpeners>().export_menu_presets.ask_file_name =
      [&](std::string&, std::string& folder, const std::string&) {
        folder = out.string();
        return true;
      };
  base::CurrentAppContext().LayerOpeners<TEldpFormOpeners>().export_menu_presets.show_protocol =
      [&](const core::TExtInfotext&, const core::TProtocolWindowSettings&) { ++protocols; };
  base::CurrentAppContext().LayerOpeners<TEldpFormOpeners>().export_menu_presets.today = [] {
    return std::make_tuple(29, 12, 2026);
  };
  std::vector<std::string> names, places, marked;
  bool mark_before = true, mark_after = false;
  std::vector<std::string> cancelled_after_action;
  Open([&](TEldpVKovraRoluj& s) {
    auto* menu = s.Form->findChild<TExportMenu2*>("TExportMenu2");
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->Items) {
      names.push_back(a->objectName().toStdString());
      places.push_back(a->property(tableview::kMenuEntryPlace).toString().toStdString());
    }
    s.Form->Stringgrid->SetRow(RowOf(s, "56/1"));
    menu->findChild<QAction*>("MenZrusAkt")->trigger();  // tag 3 to the screen
    cancelled_after_action = Column(s, "ELzru");
    mark_before = menu->BtOznac->isEnabled();
    menu->findChild<QAction*>("MenXMLNezrus")->trigger();
    mark_after = menu->BtOznac->isEnabled();
    menu->BtOznac->trigger();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (s.IsRowMarked(r)) marked.push_back(Cell(s, "EL001", r) + "/" + Cell(s, "EL233", r));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(names, (std::vector<std::string>{"MenPom0", "MenAktualizuj", "MenPom1", "MenSestav", "MenPom2",
                                             "MenZrusAkt", "MenZrusVyb", "PMenPom", "PMenZrusAkt", "PMenZrusVyb",
                                             "MenXML"}));
  EXPECT_EQ(places, (std::vector<std::string>{"edit", "edit", "edit", "edit", "edit", "edit", "edit", "popup", "popup",
                                              "popup", ""}));
  EXPECT_EQ(cancelled_after_action, (std::vector<std::string>{"", "", "ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(protocols, 1);
  EXPECT_FALSE(mark_before);
  EXPECT_TRUE(mark_after);
  EXPECT_EQ(marked, (std::vector<std::string>{"55/1", "55/2"}));
  // Only the sheet not cancelled was exported, and its code outside the
  // table (XYZ) keeps it out of the file: no file is written at all.
  EXPECT_FALSE(fs::exists(out / "EV291226.XML"));
}

// The print of a choice (action 2): the dialog preselects the marked rows
// or the current row, a chosen half brings the other half of its sheet
// along, halves without a line are left out, and the copy prints each half
// twice on its page.
TEST_F(EldpPrintList, ThePrintOfAChoicePrintsTheChosenSheetsWithTheirPairs) {
  struct Case {
    int choice;  // 0-based, as the dialog lists them
    bool copy;
    const char* marked;   // a half to mark first, or none
    const char* current;  // the current row's half
    std::vector<std::string> surnames;  // one page each
  };
  const std::vector<Case> cases = {
      {0, false, nullptr, "55/1", {"Novák", "Malý", "Malý"}},
      // The marked second half prints its first half.
      {1, false, "56/2", "55/1", {"Malý"}},
      {2, false, nullptr, "55/1", {"Malý"}},
      {3, true, nullptr, "55/1", {"Novák", "Malý"}},
      {4, false, nullptr, "55/2", {"Novák"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    int preselected = -1;
    std::vector<testsupport::ReportPage> pages;
    int shown_outputs = 0;
    Open([&](TEldpVKovraRoluj& s) {
      if (c.marked) s.Form->Stringgrid->MarkRow(RowOf(s, c.marked), 1);
      s.Form->Stringgrid->SetRow(RowOf(s, c.current));
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ui::TVyberDialForm*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        preselected = dialog->SelectedIndex();
        dialog->SelectIndex(c.choice);
        dialog->ChbInfo->setChecked(c.copy);
        dialog->BtOk->click();
      });
      pages = testsupport::CapturePreviewPages([&] { s.ExecuteAction(2); }, &shown_outputs);
      // The chosen index list is gone again.
      EXPECT_EQ(Current(s.Sheets()).size(), 6U);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(preselected, c.marked ? 1 : 4);
    ASSERT_EQ(pages.size(), c.surnames.size()) << ::testing::PrintToString(pages);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const auto lines = std::count_if(pages[p].begin(), pages[p].end(), [&](const std::string& line) {
        return line.find(c.surnames[p]) != std::string::npos;
      });
      EXPECT_EQ(lines, c.copy ? 2 : 1) << ::testing::PrintToString(pages[p]);
      EXPECT_TRUE(testsupport::PageHas(pages[p], "800101/0006")) << ::testing::PrintToString(pages[p]);
      EXPECT_TRUE(testsupport::PageHas(pages[p], "1.1.1980"));
    }
  }
}

TEST_F(EldpPrintList, AnEmptyChoiceOrACancelledDialogPrintsNothing) {
  for (const bool cancel : {false, true}) {
    dialogs->clear();
    std::vector<testsupport::ReportPage> pages;
    Open([&](TEldpVKovraRoluj& s) {
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ui::TVyberDialForm*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        dialog->SelectIndex(5);  // "Zatržené": no row is checked
        (cancel ? dialog->BtStorno : dialog->BtOk)->click();
      });
      pages = testsupport::CapturePreviewPages([&] { s.ExecuteAction(2); });
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(Said(kEldpNothingToPrint), !cancel);
  }
}

// The printed values of a half and the container of the e-mail sending:
// without a holder every sheet with a line that is not cancelled, one
// member per page keyed by the employee ID.
TEST_F(EldpPrintList, ThePrintedValuesAndTheContainerForSending) {
  master::TExtObjectListKmen employees;
  ASSERT_EQ(employees.Load(nullptr), core::LoadResult::Loaded);
  pd::TExtObjectListEvList sheets;
  ASSERT_EQ(sheets.Load(nullptr), core::LoadResult::Loaded);
  pd::Type_EvList_obj* first = sheets.FindByKey(551, -1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->SetItemByKey("B3121", "A"));
  ASSERT_TRUE(first->SetItemByKey("EL217", "1234567"));
  EldpPrintView view;
  view.Employees = &employees;
  view.Halves = {first};
  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{"_OsCisId", "OsCis_55 [11]"}, Case{"EL204", "800101/0006"}, Case{"EL203", "01"},
                        Case{"EL213", "1.1.1980"}, Case{"EL231", "15.1.2027"}, Case{"EL232", ""},
                        Case{"B3121", "x"}, Case{"B3122", ""}, Case{"B24_1", "30 000"}, Case{"EL217", "1 234 567"},
                        Case{"B25_1", ""}, Case{"B22_1", "28"}, Case{"Y1e", "11"}, Case{"EL205", "Novák"}}) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view.GetRowItemByKey(0, c.key, -1, value, text)) << c.key;
    EXPECT_EQ(core::TrimSpaces(text), c.text) << c.key;
  }

  const auto set = PrintEldpSheets(nullptr, &employees, EldpPrintOption::BuildForSending, false);
  auto* members = dynamic_cast<printtemplates::TQjfMemberSet*>(set.get());
  ASSERT_NE(members, nullptr);
  const printtemplates::TQJFFileSetObject& file_set = members->FileSet();
  // 55/1 and 56/1; 56/3 is cancelled, the second halves have no line.
  ASSERT_EQ(file_set.StreamCount(), 2);
  EXPECT_EQ(file_set.MembersOfItem("11", true).size(), 1U);
  EXPECT_EQ(file_set.MembersOfItem("12", true).size(), 1U);
  EXPECT_EQ(file_set.GetHeaderValue("Mes"), "0326");
}

TEST_F(EldpPrintList, NoSheetWithALineMakesNoPrint) {
  WriteFile({{{55, 1, 11, "Novák", {}}, {55, 2, 11, "Novák", {}}},
             {{56, 1, 12, "Malý", {"1++"}, true}, {56, 2, 12, "Malý", {}, true}}});
  std::vector<testsupport::ReportPage> pages;
  std::unique_ptr<printtemplates::IReportMemberSet> set;
  pages = testsupport::CapturePreviewPages(
      [&] { set = PrintEldpSheets(nullptr, nullptr, EldpPrintOption::BuildForSending, false); });
  EXPECT_EQ(set, nullptr);
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(Said(kEldpNoSheetsToPrint));
}

}  // namespace
}  // namespace pel::filings::eldpforms
