// The read-only browsers of the built-in code lists, the base salaries of
// the public-service scales and the view of the master-data change log:
// what each shows when opened by its form number, that none can be edited
// whatever the caller asks, and the texts of the cells that are computed.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/BaseSalaryTable.h"
#include "codelists/forms/BuiltInLists.h"
#include "codelists/forms/MasterChangeView.h"
#include "codelists/forms/PayrollCodeList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "mainwindow/frames/FrameDolni.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_records.h"
#include "payrolldata/activity/ActivityKinds.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "records/builtin/code_lists.h"
#include "records/builtin/classifications.h"
#include "records/builtin/code_table_import.h"
#include "testsupport/fixtures/code_tables.h"
#include "records/builtin/work_statuses.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"

namespace cl = pel::codelists;
namespace tv = pel::tableview;
using ReferenceListsRows = std::vector<std::vector<std::string>>;

namespace {

// What a screen showed while it was open.
struct ReferenceListsShown {
  // Stays false when the screen never appeared; rows and columns then keep -1, which cannot be
  // mistaken for the 0 of an empty list.
  bool opened = false;
  std::string title;
  int rows = -1;
  int columns = -1;
  bool any_editable = false;
  bool read_only = false;
  std::string info;  // the lower frame's text
  ReferenceListsRows cells;
};

// Copies everything into plain values while the form is alive, because the tests look at the
// result after the form has been closed.
ReferenceListsShown Capture(tv::TKovraRol& s) {
  ReferenceListsShown out;
  out.opened = true;
  out.title = s.Setup.Title;
  auto& g = *s.Form->Stringgrid;
  out.rows = s.GetDataRowCount();
  // Grid column 0 is left out of the count and of the loops, so grid cell (c, r) ends up in
  // cells[r - 1][c - 1].
  out.columns = g.ColCount() - 1;
  // One editable column is enough to set the flag, and later ones cannot clear it.
  for (int c = 1; c < g.ColCount(); ++c) out.any_editable = out.any_editable || g.GetColumnEditable(c);
  out.read_only = s.Form->FReadOnly;
  // The text under the grid is optional: without frame parameters, or when slot 4 holds another
  // type and the cast gives null, `info` stays empty, which the test of all lists reads as no
  // note.
  if (s.Setup.FrameParams != nullptr)
    if (auto* lower = dynamic_cast<pel::mainwindow::TFDolniNastav2*>(s.Setup.FrameParams->At(4)))
      out.info = lower->Captions[0];
  for (int r = 1; r <= out.rows; ++r) {
    out.cells.emplace_back();
    for (int c = 1; c < g.ColCount(); ++c) out.cells.back().push_back(g.GetCells(c, r));
  }
  return out;
}

struct ReferenceLists : cl::testing::CodeListTest {
  // Registers afresh so that each form number resolves to what RegisterCodeListTableForms
  // supplies; derived fixtures add their files after this has run.
  ReferenceLists() {
    tv::ClearTableFormOpeners();
    cl::RegisterCodeListTableForms();
  }
  ~ReferenceLists() override {
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
  }
  // Opens the form as the dispatcher does (editable asked for) and
  // captures the screen `current` answers.
  ReferenceListsShown OpenForm(int form, const std::function<tv::TKovraRol*()>& current) {
    ReferenceListsShown shown;
    const tv::TTableFormOpener* opener = tv::TableFormOpener(form);
    EXPECT_NE(opener, nullptr) << "form " << form;
    // The expectation does not stop the function, so this return keeps a null opener from being
    // called; the caller sees `opened` still false.
    if (opener == nullptr) return shown;
    // Posted first, because the opener returns only after the form is closed. `current` is asked
    // inside the callback, when the screen exists.
    QTimer::singleShot(0, [&] {
      tv::TKovraRol* s = current();
      if (s == nullptr || !s->Form) return;
      shown = Capture(*s);
      s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = form;
    // The table code carries the form number plus one: form 27 asks for W28T.
    call.table_code = "W" + std::to_string(form + 1) + "T";
    // Editing is asked for on purpose, so a read-only result is the screen's own decision and not
    // an echo of the request.
    call.read_only = false;
    call.mode = -1;
    EXPECT_FALSE((*opener)(call)) << "form " << form;
    return shown;
  }
  // Opens the form, triggers its pop-up row (by its object name) that reads
  // the publisher's file at `path`, and answers whether the form asked to
  // be opened again; `found` tells whether the row was there.
  bool ImportThroughMenu(int form, const char* row_name, const std::function<tv::TKovraRol*()>& current,
                         const std::string& path, bool& found) {
    // The path is copied into the chooser, and the chooser is taken back after the form closes so
    // that later openings do not get this file.
    cl::SetPublishedFileChooser([path](const std::string&) { return path; });
    found = false;
    QTimer::singleShot(0, [&] {
      tv::TKovraRol* s = current();
      if (s == nullptr || !s->Form) return;
      if (auto* row = s->Form->PopMemu->findChild<QAction*>(row_name)) {
        found = true;
        row->trigger();
      }
      // A successful import closes the form itself; after a refused file it is still shown and has
      // to be closed here, or the opener would not return.
      if (s->Form->isVisible()) s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = form;
    call.table_code = "W" + std::to_string(form + 1) + "T";
    call.mode = -1;
    const bool reopen = (*tv::TableFormOpener(form))(call);
    cl::SetPublishedFileChooser(nullptr);
    return reopen;
  }
};

// Yields a function to call later, not the screen itself: at the time a case is set up no screen
// is open yet.
template <class Screen>
std::function<tv::TKovraRol*()> Current() {
  return [] { return cl::ShownBuiltInList<Screen>(); };
}

// Counts a freshly built list, so the expected number of rows follows the list's contents instead
// of a fixed figure in the test.
template <class List>
int CountOf() {
  return List().Count();
}

}  // namespace

TEST_F(ReferenceLists, EveryBuiltInListOpensReadOnlyByItsFormNumber) {
  struct Case {
    int form;
    std::function<tv::TKovraRol*()> current;
    int rows;
    const char* title;
    bool info;
  };
  // Titles must match to the last character, including the trailing blank of forms 27 and 28.
  const Case cases[] = {
      {27, Current<cl::TKatZpracKovraRoluj>(), CountOf<pel::payrolldata::TObjectListKatZprac>(),
       "Seznam kategorie zpracování ( údaj 1c ) ", false},
      {28, Current<cl::TPracStavKovraRoluj>(), CountOf<pel::records::TObjectListPracStav>(),
       "Seznam identifikátorů pracovního stavu ( údaj 10d ) ", true},
      {29, Current<cl::TPracPomerKovraRoluj>(), CountOf<pel::payrolldata::TObjectListPracPomer>(),
       "Seznam identifikátorů druhu činnosti( údaj 3f )", false},
      {30, Current<cl::TSpecPracPomKovraRoluj>(), CountOf<pel::records::TObjectListSpecPracPom>(),
       "Seznam identifikátorů specifikace činnosti ( údaj 3e )", false},
      {31, Current<cl::TUplatneniSlevyKovraRoluj>(), CountOf<pel::records::TObjectListUplatneniSlevy>(),
       "Seznam identifikátorů na uplatnění nároku na slevu na dani podle § 35ba ZDP ( údaj 23a )", true},
      {32, Current<cl::TPojistovnaKovraRoluj>(), 8, "Seznam zdravotních pojišťoven ČR", false},
      {33, Current<cl::TTypSazKovraRoluj>(), CountOf<pel::records::TObjectListTypSaz>(),
       "Seznam typů sazby ( údaj 13b - 17b )", false},
      {35, Current<cl::TKatProDovKovraRoluj>(), CountOf<pel::records::TObjectListKatProDov>(),
       "Seznam identifikátorů pro stanovení nároku na dovolenou ( ůdaj 52d )", true},
      // form 62 offers the reduced holiday list
      {62, Current<cl::TKatProDovKovraRoluj>(), 6,
       "Seznam identifikátorů pro stanovení nároku na dovolenou ( ůdaj 52d )", true},
      {41, Current<cl::TKZamKovraRoluj>(), CountOf<pel::records::TObjectListKZam>(),
       "Seznam kódů klasifikace zaměstnání dle ČSÚ", true},
      {42, Current<cl::TLauKovraRoluj>(), CountOf<pel::records::TObjectListLau>(),
       "Seznam kódů územních statistických jednotek", true},
      {203, Current<cl::TDspKovraRoluj>(), 8, "Seznam identifikátorů Důvod slevy pojistného ( údaj 65h )", false},
      {209, Current<cl::TCzNaceKovraRoluj>(), CountOf<pel::records::TObjectListCzNace>(),
       "Seznam Klasifikace ekonomických činností - CzNace", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("form " + std::to_string(c.form));
    const ReferenceListsShown shown = OpenForm(c.form, c.current);
    ASSERT_TRUE(shown.opened);
    EXPECT_EQ(shown.title, c.title);
    // Without this an empty list would match an empty grid, 0 against 0, and the case would prove
    // nothing.
    EXPECT_GT(c.rows, 0);
    EXPECT_EQ(shown.rows, c.rows);
    EXPECT_EQ(shown.columns, 2);
    EXPECT_TRUE(shown.read_only);
    EXPECT_FALSE(shown.any_editable);
    EXPECT_EQ(!shown.info.empty(), c.info);
    // Every row shows its code and a text.
    for (const auto& row : shown.cells) {
      // Asserted before the two indexings below, which would run past the end of a shorter row.
      ASSERT_EQ(row.size(), 2u);
      EXPECT_FALSE(row[0].empty());
      EXPECT_FALSE(row[1].empty()) << row[0];
    }
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReferenceLists, BrowsersShowTheirListsCodesAndTexts) {
  const cl::testing::ManualOpening in_list_order;
  const ReferenceListsShown insurers = OpenForm(32, Current<cl::TPojistovnaKovraRoluj>());
  ASSERT_FALSE(insurers.cells.empty());
  EXPECT_EQ(insurers.cells[0][0], "111");
  const ReferenceListsShown rebate = OpenForm(31, Current<cl::TUplatneniSlevyKovraRoluj>());
  EXPECT_EQ(rebate.info,
            "Pozor! Tento údaj se vyplňuje podle prohlášení k dani a má vazbu na uplatnění daňového zvýhodnění na "
            "vyživované děti, slevu na dani z důvodu invalidity a studia.");
  const ReferenceListsShown holidays = OpenForm(35, Current<cl::TKatProDovKovraRoluj>());
  EXPECT_EQ(holidays.info, "Při proplácení nevybrané dovolené se vždy bere denní úvazek z údaje 52e");
}

TEST_F(ReferenceLists, CzNaceShowsEveryGroupAndClassOfTheImportedClassificationInItsOrder) {
  const cl::testing::ManualOpening in_list_order;
  // The installation's table of the classification: the shipped rows give
  // way to it, groups and classes alike.
  const std::string before = pel::records::CodeTableFolder();
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pel_nace_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  pel::records::SetCodeTableFolder(dir.string() + "/");
  const ReferenceListsRows published = {
      {"0", "Daduro, obchod a služby neuvedené v přílohách 1 až 3 živnostenského zákona"},
      {"01", "Rostlinná a živočišná výroba, myslivost a související činnosti"},
      {"01.1", "Pěstování plodin jiných než trvalých"},
      {"01.11", "Pěstování obilovin (kromě rýže), luštěnin a olejnatých semen"},
      {"01.12", "Pěstování rýže"},
      {"99", "Činnosti exteritoriálních organizací a orgánů"},
      {"99.0", "Činnosti exteritoriálních organizací a orgánů"},
      {"99.00", "Činnosti exteritoriálních organizací a orgánů"},
  };
  // Written after the folder has been switched, since the call names only the table and not a
  // place; the opening that follows reads it from there.
  pel::testsupport::WriteCodeTable(pel::records::CodeTableId::Activities, published);
  const ReferenceListsShown nace = OpenForm(209, Current<cl::TCzNaceKovraRoluj>());
  // The folder setting would outlast this test, so it is put back as soon as the rows are
  // captured; the expectations work on the copy.
  pel::records::SetCodeTableFolder(before);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(nace.title, "Seznam Klasifikace ekonomických činností - CzNace");
  // Equality of the whole table covers order and completeness: 99, 99.0 and 99.00 share one text
  // and must still appear as three rows.
  EXPECT_EQ(nace.cells, published);
  EXPECT_EQ(nace.info,
            "Klasifikace zaměstnání (CzNace) - vysvětlivky a podrobnosti ke klasifikaci viz. Český statistický úřad");
}

TEST_F(ReferenceLists, CzNaceWithoutAnImportShowsTheShippedRows) {
  const cl::testing::ManualOpening in_list_order;
  const ReferenceListsShown nace = OpenForm(209, Current<cl::TCzNaceKovraRoluj>());
  ASSERT_FALSE(nace.cells.empty());
  // Here the first and last rows are enough, which leaves the number of shipped rows free to
  // change.
  EXPECT_EQ(nace.cells.front()[0], "0");
  EXPECT_EQ(nace.cells.front()[1], "Daduro, obchod a služby neuvedené v přílohách 1 až 3 živnostenského zákona");
  EXPECT_EQ(nace.cells.back()[0], "99.00");
}

TEST_F(ReferenceLists, BaseSalaryTableOfEachScale) {
  // The fixture's period is January 2026: the table before April 2026.
  const auto current = [] { return static_cast<tv::TKovraRol*>(cl::BaseSalaryScreen()); };
  const ReferenceListsShown teachers = OpenForm(97, current);
  ASSERT_TRUE(teachers.opened);
  EXPECT_EQ(teachers.title, "Základní platy dle platových tříd a stupňů - nař.vl. 466/2024 Sb §5 odst.4 pedagog");
  EXPECT_EQ(teachers.rows, 12);
  // Two leading columns, practice and step, and one for each of 16 classes.
  EXPECT_EQ(teachers.columns, 18);
  EXPECT_FALSE(teachers.any_editable);
  EXPECT_TRUE(teachers.read_only);
  struct Cell {
    int step;
    int column;  // 0 practice, 1 step, 2.. class column - 1
    const char* text;
  };
  // Steps count from 1 and columns from 0: step 7 is cells[6] and column 5 is class 4, giving
  // 25250. Step 7 is the open-ended "nad 32"; step 8 has no limit or salary and shows "do 0" and
  // 0.
  for (const Cell& c : {Cell{1, 0, "do 2"}, Cell{1, 1, "1."}, Cell{1, 2, "0"}, Cell{1, 5, "18630"},
                        Cell{1, 15, "39930"}, Cell{1, 16, "0"}, Cell{6, 0, "do 32"}, Cell{7, 0, "nad 32"},
                        Cell{7, 5, "25250"}, Cell{7, 15, "57980"}, Cell{8, 0, "do 0"}, Cell{8, 5, "0"},
                        Cell{12, 1, "12."}}) {
    EXPECT_EQ(teachers.cells[static_cast<std::size_t>(c.step - 1)][static_cast<std::size_t>(c.column)], c.text)
        << "step " << c.step << ", column " << c.column;
  }
  const ReferenceListsShown general = OpenForm(57, current);
  EXPECT_EQ(general.title,
            "Základní platy dle platových tříd a stupňů - nař.vl. 466/2024 Sb §5 odst.1 jinde neuvedení");
  EXPECT_EQ(general.cells[0][0], "do 1");
  EXPECT_EQ(general.cells[0][2], "13540");
  EXPECT_EQ(general.cells[11][0], "nad 32");
  EXPECT_EQ(general.cells[11][17], "56320");
  const ReferenceListsShown social = OpenForm(58, current);
  EXPECT_EQ(social.title,
            "Základní platy dle platových tříd a stupňů - nař.vl. 466/2024 Sb §5 soc. služby, „nelékařští“ "
            "zdrav.prac.");
  EXPECT_EQ(social.cells[0][2], "0");
  EXPECT_EQ(social.cells[0][3], "16870");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ReferenceLists, ScaleWithoutTableIsNotShown) {
  // Called directly and without a posted callback: a scale that has no table is turned down before
  // a form is shown, so there is nothing to capture or close.
  cl::OpenBaseSalaryTable("W60T", false, "", 3, nullptr, nullptr, -1);
  EXPECT_EQ(cl::BaseSalaryScreen(), nullptr);
  EXPECT_FALSE(cl::CloseBaseSalaryTable());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Chyba při načítání dat do formuláře: Základní platy dle platových "
                                                  "tříd a stupňů\r- formulář nebude spuštěn"}));
}

TEST(PracticeLimitText, UpToOrMoreThan) {
  // The sign carries the meaning: a limit from 0 up reads "do" with the number, and a negative one
  // reads "nad" with its absolute value, so -32 becomes "nad 32".
  for (const auto& [limit, text] : {std::pair{0, "do 0"}, std::pair{2, "do 2"}, std::pair{-32, "nad 32"}})
    EXPECT_EQ(cl::PracticeLimitText(limit), text);
}

// ---- the master-data change view ----------------------------------------------------

namespace {

struct LoggedChange {
  std::int32_t employee;
  const char* item;
  const char* old_value;
  const char* new_value;
  std::uint8_t user;
};

struct MasterChangeView : ReferenceLists {
  MasterChangeView() {
    // Internal id and personal number differ on purpose: the log stores 1 and the view has to
    // answer with 101, found through the master file.
    fixture.WriteMaster({{.id = 1, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 2, .oscis = 102, .name = "DVOŘÁK PETR"}},
                        2);
  }
  void WriteUsers(const std::vector<pel::params::TWPassRecord>& users) {
    const std::string path = pel::base::StartParams().GetUserLoginFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& u : users) {
      // Each user is turned into the stored form before writing, and the records follow one
      // another without a header.
      const auto stored = pel::params::WPassStoredFromRecord(u);
      out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    }
  }
  void WriteLog(const std::vector<LoggedChange>& changes) {
    const std::string path = fixture.data_dir() + "MZ_ZMKMA.DTA";
    std::filesystem::create_directories(fixture.data_dir());
    // Leaves an empty file behind, so the log holds this call's entries alone when the stream is
    // created over it.
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    auto stream = pel::records::TZmenKmenUdStream::Create(path);
    for (const LoggedChange& c : changes) {
      pel::records::Type_ZmenKmenUd_obj e;
      e.SetItem(c.item);
      e.SetOldValue(c.old_value);
      e.SetNewValue(c.new_value);
      e.SetEmployeeId(c.employee);
      e.SetKind(1);
      // The user number goes into the entry's field through the record layout, beside the setters
      // used for the rest.
      pel::records::logs::Fields(e.Entry()).set(pel::records::zmenkmenud::UCETNI, c.user);
      std::int32_t n = 0;
      // The append lock yields the number `n` under which the entry is then written, so it must
      // come before WriteEntry for each record.
      ASSERT_TRUE(pel::records::logs::LockAppendRecord(*stream, n));
      ASSERT_TRUE(stream->WriteEntry(e.Entry(), n, true));
    }
  }
  ReferenceListsShown Open() {
    const cl::testing::ManualOpening in_file_order;
    return OpenForm(18, [] { return static_cast<tv::TKovraRol*>(cl::MasterChangeScreen()); });
  }
};

pel::params::TWPassRecord ReferenceListsUser(std::int32_t id, const char* first, const char* last) {
  pel::params::TWPassRecord r;
  r.ID = id;
  r.UTyp = 1;
  r.Login = "u" + std::to_string(id);
  r.First = first;
  r.Last = last;
  // A position counted from 0 while ids count from 1, which fits a file whose users are written in
  // id order.
  r.Fpos = id - 1;
  return r;
}

}  // namespace

TEST_F(MasterChangeView, ListsRealChangesWithItemAndUserNames) {
  WriteUsers({ReferenceListsUser(1, "Eva", "Malá")});
  WriteLog({{1, "104a", "Novák", "Nováček", 1},
            // only blanks differ: not a change
            {2, "104a", " Dvořák", "Dvořák  ", 1},
            // an item nobody defined, a user nobody knows
            {2, "zz9z", "a", "b", 7}});
  const ReferenceListsShown shown = Open();
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.title, "Prohlížení změn kmenových údajů ");
  EXPECT_FALSE(shown.any_editable);
  // Three entries were logged; " Dvořák" and "Dvořák  " are equal once outer blanks are ignored,
  // so the second gives no row and zz9z moves up to row 2.
  ASSERT_EQ(shown.rows, 2);
  // Os.Číslo, Id údaje, Název údaje, old, new, user id, user name
  const auto pick = [](const std::vector<std::string>& row) {
    // Leaves out column 0, the time of the change, and column 2; the time is checked below for
    // presence alone.
    return std::vector<std::string>{row[1], row[3], row[4], row[5], row[6], row[7], row[8]};
  };
  EXPECT_EQ(pick(shown.cells[0]),
            (std::vector<std::string>{"101", "104a", "Příjmení", "Novák", "Nováček", "1", "Malá Eva"}));
  EXPECT_EQ(pick(shown.cells[1]), (std::vector<std::string>{"102", "zz9z", "--", "a", "b", "7", "--"}));
  EXPECT_FALSE(shown.cells[0][0].empty()) << "the time of the change";
}

TEST_F(MasterChangeView, WithoutTheUserListUserNamesAreDashes) {
  // Removing a file that is absent is no error, so the test holds whether or not a user list
  // exists at this point.
  std::filesystem::remove(pel::base::StartParams().GetUserLoginFilePath());
  WriteLog({{1, "104a", "Novák", "Nováček", 1}});
  const ReferenceListsShown shown = Open();
  ASSERT_TRUE(shown.opened);
  ASSERT_EQ(shown.rows, 1);
  EXPECT_EQ(shown.cells[0][8], "--");
  EXPECT_EQ(shown.cells[0][5], "Novák");
}

// ---- the payroll code list of functions ----------------------------------------------

namespace {

namespace pd = pel::payrolldata;

struct FunctionCodeList : ReferenceLists {
  FunctionCodeList() {
    // A loaded list already has entry 0: only 1 and 7 are added here, yet both the screen and
    // Stored give three rows.
    pd::TExtObjectListExtMzdyCis list(1);
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const auto& [id, name, abbreviation] :
         {std::tuple{"1", "Účetní", "úč."}, std::tuple{"7", "Mzdová účetní", "mzd.úč."}}) {
      auto f = std::make_unique<pd::Type_ExtCis_obj>();
      (void)f->SetItemByKey("ID", id);
      (void)f->SetItemByKey("Obsah", name);
      (void)f->SetItemByKey("Zkr", abbreviation);
      list.Add(std::move(f));
    }
    EXPECT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
  }
  ~FunctionCodeList() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
  }
  ReferenceListsRows Stored() {
    pd::TExtObjectListExtMzdyCis list(1);
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    ReferenceListsRows out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* f = list.RecordAt(i);
      out.push_back({f->ItemText("ID"), f->ItemText("Obsah"), f->ItemText("Zkr")});
    }
    return out;
  }
  void Open(int mode, std::vector<std::string>* choice, const std::function<void(cl::TecnKovraRoluj&)>& during) {
    const cl::testing::ManualOpening in_file_order;
    QTimer::singleShot(0, [&] {
      auto* s = cl::PayrollCodeListScreen();
      if (s == nullptr || !s->Form) return;
      during(*s);
      s->SetClosedFlag(1);
      // A choice made by ExecuteAction may have closed the form already, hence the question before
      // closing it.
      if (s->Form->isVisible()) s->Form->close();
    });
    cl::OpenPayrollCodeList("W57T", false, "", cl::kFunctionCodeList, nullptr, choice, mode);
    (void)cl::ClosePayrollCodeList();
  }
};

}  // namespace

TEST_F(FunctionCodeList, EditsTheFunctionsButNeverTheLeadingEntry) {
  ReferenceListsShown shown;
  bool first_editable = true, second_editable = false;
  Open(-1, nullptr, [&](cl::TecnKovraRoluj& s) {
    shown = Capture(s);
    auto& g = *s.Form->Stringgrid;
    // Grid row 1 is the leading entry 0 and row 2 is entry 1; the column is the same in both, so
    // the row alone decides whether the cell can be edited.
    first_editable = g.IsCellEditable(2, 1);
    second_editable = g.IsCellEditable(2, 2);
    s.Form->ZapVypEditClick();
    // The column index counts from 0 and the grid from 1, hence the + 1; row 3 is entry 7. The
    // blanks around the text are gone when it is stored.
    g.SetCells(s.ColumnIndexByName("Obsah") + 1, 3, "  Hlavní mzdová účetní ");
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(shown.title, "Mzdové Číselník - Funkce");
  EXPECT_EQ(shown.cells, (ReferenceListsRows{{"0", "--", "--"}, {"1", "Účetní", "úč."}, {"7", "Mzdová účetní", "mzd.úč."}}));
  EXPECT_TRUE(shown.any_editable);
  EXPECT_FALSE(first_editable);
  EXPECT_TRUE(second_editable);
  EXPECT_EQ(Stored(), (ReferenceListsRows{{"0", "--", "--"}, {"1", "Účetní", "úč."}, {"7", "Hlavní mzdová účetní", "mzd.úč."}}));
}

TEST_F(FunctionCodeList, ChoosingLeavesTheCurrentRowsIdentifier) {
  std::vector<std::string> choice;
  ReferenceListsShown shown;
  // Mode 4 opens the list for choosing: the title gains "výběr", nothing can be edited although
  // may_edit answers true, and the identifier is left in `choice`.
  Open(4, &choice, [&](cl::TecnKovraRoluj& s) {
    shown = Capture(s);
    // Row 3 holds entry 7, after 0 and 1, so a mix-up of row number and identifier would give 3.
    s.Form->Stringgrid->SetRow(3);
    s.ExecuteAction(0);
  });
  EXPECT_EQ(shown.title, "Mzdové Číselník - Funkce  - výběr");
  EXPECT_FALSE(shown.any_editable);
  EXPECT_TRUE(shown.read_only);
  EXPECT_EQ(choice, (std::vector<std::string>{"7"}));
}

TEST_F(FunctionCodeList, OnlyTheFunctionsListOpens) {
  // Number 7 is no list this form accepts; the call returns without showing a form, so no callback
  // is needed to close one.
  cl::OpenPayrollCodeList("W57T", false, "", 7, nullptr, nullptr, -1);
  EXPECT_EQ(cl::PayrollCodeListScreen(), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"číselník se nenačetl - číselník č. 7 W57T\r"
                                                  "Chyba při načítání dat do formuláře:  Číselník\r"
                                                  "- formulář nebude spuštěn"}));
}

// A list's pop-up row reads its publisher's file: the occupations the
// statistical office's, the post-office abbreviations by postal code (in
// the territorial units) Česká pošta's list. A file the list cannot take is
// told by its name and line and writes nothing; after a good one the form
// closes asking to be opened again and then shows the imported rows.
TEST_F(ReferenceLists, PublishedListsAreImportedThroughTheirPopUpRows) {
  const cl::testing::ManualOpening in_list_order;
  const std::string before = pel::records::CodeTableFolder();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pel_published_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "TAB");
  pel::records::SetCodeTableFolder((dir / "TAB").string());
  const std::string posts = "NAZCOBCE;PSC;NAZPOST;KODOKRESU;NAZOKRESU;NAZOBCE\n"
                            "Abertamy;36235;Abertamy;3403;Karlovy Vary;Abertamy\n";
  // One file that is refused and one that is accepted per list, with the exact message for each
  // and the bytes the good one must leave in `table`.
  const struct {
    int form;
    const char* row;
    std::function<tv::TKovraRol*()> current;
    const char* table;
    std::string bad, bad_message, good, good_message, written;
  } cases[] = {
      {41, "PMenNactiCSU", Current<cl::TKZamKovraRoluj>(), "CZISCO.TAB", "chodnota,text\n111,Zákonodárci\nX,Chyba\n",
       "Soubor bad.csv, řádek 3: \"X\" není kód CZ-ISCO. Číselník nebyl načten.",
       "\"kodjaz\",\"akrcis\",\"kodcis\",\"chodnota\",\"zkrtext\",\"text\",\"admplod\",\"admnepo\"\n"
       "\"CS\",\"CZISCO\",5,\"111\",\"Zákonodárci\",\"Zákonodárci a nejvyšší úředníci\",\"2011-01-01\","
       "\"9999-09-09\"\n"
       "\"CS\",\"CZISCO\",5,\"11110\",\"Zákonodárci\",\"Zákonodárci\",\"2011-01-01\",\"9999-09-09\"\n",
       "Číselník Klasifikace zaměstnání (CZ-ISCO) byl načten ze souboru good.csv (počet řádků: 2).",
       "111\tZákonodárci a nejvyšší úředníci\n11110\tZákonodárci\n"},
      {42, "PMenNactiPostu", Current<cl::TLauKovraRoluj>(), "PSCZKRAT.TXT",
       posts + "Veveří;602;Brno 2;3702;Brno-město;Brno\n",
       "Soubor bad.csv, řádek 3: \"602\" není pětimístné PSČ. Číselník nebyl načten.",
       posts + "Veveří;60200;Brno 2;3702;Brno-město;Brno\n",
       "Číselník Zkratky pošt podle PSČ byl načten ze souboru good.csv (počet řádků: 2).",
       "36235;Abert\n60200;Brno\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    std::ofstream(dir / "bad.csv", std::ios::binary | std::ios::trunc) << c.bad;
    std::ofstream(dir / "good.csv", std::ios::binary | std::ios::trunc) << c.good;
    bool found = false;
    // Drops the messages of the import before, so each comparison sees those of one import.
    host->clear();
    EXPECT_FALSE(ImportThroughMenu(c.form, c.row, c.current, (dir / "bad.csv").string(), found));
    EXPECT_TRUE(found);
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.bad_message}));
    EXPECT_FALSE(std::filesystem::exists(dir / "TAB" / c.table));

    host->clear();
    // The dispatcher opens it again.
    EXPECT_TRUE(ImportThroughMenu(c.form, c.row, c.current, (dir / "good.csv").string(), found));
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.good_message}));
    // Read in binary so the line ends count too. The occupation text comes from the long column,
    // and the post name Abertamy is cut to Abert.
    std::ifstream written(dir / "TAB" / c.table, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), c.written);
  }
  // Opened while the folder still points at the import; after the next line the screen would read
  // the former tables again.
  const ReferenceListsShown isco = OpenForm(41, Current<cl::TKZamKovraRoluj>());
  pel::records::SetCodeTableFolder(before);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(isco.cells, (ReferenceListsRows{{"111", "Zákonodárci a nejvyšší úředníci"}, {"11110", "Zákonodárci"}}));
}
