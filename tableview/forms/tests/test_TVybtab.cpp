// The view choice form driven by its controls: items go from the catalogue
// into the grid, views are saved, listed, loaded, imported and turned into
// output, computed columns come from the dialogs, and closing asks before
// losing changes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTest>

#include "core/codepages/code_pages.h"
#include "core/ini/ini_file.h"
#include "tableview/engine/tests/view_fixture.h"
#include "tableview/forms/TVybtab.h"
#include "tableview/forms/tests/test_app.h"
#include "base/app/AppContext.h"

namespace pel::tableview {
namespace {

// Replaces the form's dialogs with answers set beforehand in its fields, and notes what the form
// passed in. Optional answers that are left unset act as a cancelled dialog.
class ScriptedDialogs : public TVybtabDialogs {
 public:
  std::optional<std::string> SaveFileName(const std::string&, const std::string&) override { return file; }
  std::optional<std::string> OpenFileName(const std::string&, const std::string&) override { return file; }
  TImportAnswer AskOverwrite(const std::string& name) override {
    asked.push_back(name);
    // The first answer is read but not removed, so it serves for every question that follows. The
    // number of questions has to be read from `asked`.
    return answers.empty() ? TImportAnswer::No : answers.front();
  }
  std::optional<Picked> EditSumOrFormula(const std::vector<const TSerchPolozkaObj*>& offered, const std::string& f,
                                         bool existing) override {
    offered_count = offered.size();
    formula_in = f;
    was_existing = existing;
    // With `pick` off the dialog counts as cancelled. The arguments have been noted by then, so a
    // test can still check what was offered.
    if (!pick) return std::nullopt;
    Picked p;
    p.text = pick_text;
    // Picks all offered columns and numbers them from 1. With "1a" and "Jmeno" on offer they
    // become 1 and 2, which the form turns into the letters A and B of the formula.
    for (std::size_t i = 0; i < offered.size(); ++i) p.picked.push_back({offered[i], static_cast<int>(i) + 1});
    return p;
  }
  // Works like the formula dialog but ignores `pick` and notes nothing, so a composed text cannot
  // be cancelled through this class.
  std::optional<Picked> EditComposedText(const std::vector<const TSerchPolozkaObj*>& offered, const std::string&,
                                         bool) override {
    Picked p;
    p.text = pick_text;
    for (std::size_t i = 0; i < offered.size(); ++i) p.picked.push_back({offered[i], static_cast<int>(i) + 1});
    return p;
  }
  std::optional<ExternalItem> AddExternalItem() override { return external; }
  std::optional<std::vector<std::string>> EditConditions(const std::vector<std::string>& lines,
                                                         bool numeric) override {
    conditions_in = lines;
    numeric_mode = numeric;
    return conditions_out;
  }
  std::optional<ExternalItem> external;
  std::optional<std::vector<std::string>> conditions_out;
  std::vector<std::string> conditions_in;
  bool numeric_mode = false;
  std::optional<std::string> file;
  std::vector<TImportAnswer> answers;
  std::vector<std::string> asked;
  bool pick = true;
  std::string pick_text;
  std::size_t offered_count = 0;
  std::string formula_in;
  bool was_existing = false;
};

// Keeps a copy of each output request, so a test can check what the form hands over without any
// output being made.
class RecordingBuilder : public IViewOutputBuilder {
 public:
  void SetArchive(bool) override {}
  void SetEmployeeFilter(const TViewEmployeeFilter&) override {}
  void Build(const TViewOutputRequest& r) override { requests.push_back(r); }
  std::optional<std::string> Finish() override { return std::nullopt; }
  std::vector<TViewOutputRequest> requests;
};

// Gives each test its own scripted dialogs and recording builder. The form gets bare pointers to
// both, so it must be destroyed before the fixture; the tests keep it in a local unique_ptr, which
// does that.
class TVybtabForm : public testing::ViewFolder {
 protected:
  void SetUp() override {
    ViewFolder::SetUp();
    App();
    // The file starts with the general section alone. "*default*" is not listed as a view, so the
    // list of saved views begins empty unless a test writes another file before Open().
    WriteBytes(PathOf("Vyber.dat"), "[*default*]\r\nZobrSloupce=1\r\nCBa8=0\r\n");
  }
  // Builds a form for March 2026 and company 5. These values come back in expected texts, such as
  // the 032605 at the end of the export name: month, year and company with two digits each.
  std::unique_ptr<TVybtab> Open() {
    TVybtabEnv env;
    env.winDir = dir_.string();
    env.processingMonth = 3;
    env.processingYear = 2026;
    env.companyNumber = 5;
    env.builder = &builder;
    env.dialogs = &dialogs;
    return std::make_unique<TVybtab>(env);
  }
  // Finds a control by its object name, so renaming one in the form breaks these tests. A failed
  // lookup is reported together with the name that was asked for.
  template <class T>
  static T* Find(TVybtab& f, const char* name) {
    auto* w = f.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Reads the column keys in order from the document, not from the table shown, whereas Cell()
  // goes through the table's model. Mind the numbering: model rows start at 0 and Entry() at 1, so
  // model row 2 is Entry(3).
  static std::vector<std::string> Keys(TVybtab& f) {
    std::vector<std::string> out;
    for (auto* e : f.Document().grid.Entries()) out.push_back(e->IdentPol);
    return out;
  }
  static QString Cell(TVybtab& f, int row, int col) {
    auto* grid = f.findChild<QTableView*>("VybGridTab");
    return grid->model()->index(row, col).data().toString();
  }
  ScriptedDialogs dialogs;
  RecordingBuilder builder;
};

TEST_F(TVybtabForm, ItemsGoIntoTheGridAndTheViewIsSavedListedAndLoaded) {
  auto f = Open();
  EXPECT_EQ(f->windowTitle().left(4), "2026");
  EXPECT_EQ(Find<QRadioButton>(*f, "RBAktMes")->text(), QString::fromUtf8("za aktuální měsíc 03/2026"));
  // base columns of a new view: personal number and name
  EXPECT_EQ(Keys(*f), (std::vector<std::string>{"1a", "Jmeno"}));
  // A new view with just its base columns counts as unchanged, so there is nothing to save yet.
  EXPECT_FALSE(Find<QPushButton>(*f, "BtBtnSave")->isEnabled());

  Find<QListWidget>(*f, "LbVybPol")->setCurrentRow(11);  // "M položky (mzdové)"
  auto* catalogue = Find<QListView>(*f, "LbPol");
  ASSERT_EQ(catalogue->model()->rowCount(), 2);
  catalogue->setCurrentIndex(catalogue->model()->index(0, 0));
  auto* grid = Find<QTableView>(*f, "VybGridTab");
  // The current grid row decides where an item goes. With row 1 ("Jmeno") current, M100 lands
  // behind it, as the third column.
  grid->setCurrentIndex(grid->model()->index(1, 1));
  QTest::keyClick(catalogue, Qt::Key_Return);  // Enter in the catalogue adds the item
  EXPECT_EQ(Keys(*f), (std::vector<std::string>{"1a", "Jmeno", "M100"}));
  EXPECT_EQ(Cell(*f, 2, kVgPeriod), QString::fromUtf8("Dle horního nastavení"));
  EXPECT_EQ(Cell(*f, 2, kVgSum), "Ano");  // "M položky" sum by default in this installation
  EXPECT_TRUE(Find<QPushButton>(*f, "BtBtnSave")->isEnabled());

  // choice cells take only their listed texts
  auto* model = grid->model();
  EXPECT_TRUE(model->setData(model->index(2, kVgSum), "Ne"));
  // A refused text must leave the cell as it was, which is why the same cell is then set to a
  // listed text.
  EXPECT_FALSE(model->setData(model->index(2, kVgPeriod), "jindy"));
  EXPECT_TRUE(model->setData(model->index(2, kVgPeriod), "Jen součet"));
  EXPECT_FALSE(model->setData(model->index(2, kVgFormat), "Rok"));  // no date forms
  EXPECT_FALSE(model->flags(model->index(2, kVgKey)).testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(f->Document().grid.Entry(3)->Souctovat);
  // "Jen součet" is kept in the document as period index 2, while the grid shows the text.
  EXPECT_EQ(f->Document().grid.Entry(3)->ObdobiIndex, 2);

  // saving needs a name
  Find<QLineEdit>(*f, "EdAktVybName")->setText("   ");
  // A name made of spaces counts as missing. The view is not stored under it, since the list holds
  // a single entry after the second attempt.
  Find<QPushButton>(*f, "BtBtnSave")->click();
  EXPECT_TRUE(host_->saw("Zadejte prosím název výběru"));
  Find<QLineEdit>(*f, "EdAktVybName")->setText("Mzdy");
  Find<QPushButton>(*f, "BtBtnSave")->click();
  auto* own = Find<QListWidget>(*f, "LbSaveVybery");
  ASSERT_EQ(own->count(), 1);
  EXPECT_EQ(own->item(0)->text(), "Mzdy");
  EXPECT_FALSE(Find<QPushButton>(*f, "BtBtnSave")->isEnabled());

  Find<QPushButton>(*f, "BitBtn4")->click();  // new view, unchanged: no question
  EXPECT_EQ(Keys(*f), (std::vector<std::string>{"1a", "Jmeno"}));
  EXPECT_EQ(Find<QLineEdit>(*f, "EdAktVybName")->text(), QString::fromUtf8("Nezadáno"));
  own->setCurrentRow(0);
  QTest::keyClick(own, Qt::Key_Return);  // Enter loads as the button does
  EXPECT_EQ(Keys(*f), (std::vector<std::string>{"1a", "Jmeno", "M100"}));
  EXPECT_EQ(Find<QLineEdit>(*f, "EdAktVybName")->text(), "Mzdy");
  // The changed period has come back from the saved view, so the test covers the column settings
  // as well as the keys.
  EXPECT_EQ(Cell(*f, 2, kVgPeriod), QString::fromUtf8("Jen součet"));

  // a changed view asks before another is loaded; "Ne" keeps it
  Find<QPushButton>(*f, "BTM1")->click();
  EXPECT_EQ(Keys(*f).size(), 2u);
  // The question is asked inside the click, so its answer must be queued first.
  host_->queue_answer(platform::Answer::No);
  Find<QPushButton>(*f, "BitBtn5")->click();
  // The saved view has three columns and the changed one two, so a size of 2 shows that nothing
  // was loaded.
  EXPECT_EQ(Keys(*f).size(), 2u);
  EXPECT_TRUE(host_->saw("chcete opravdu načíst nový?"));

  // the own list's pop-up "Vymaž" deletes the chosen view as the button does
  Find<QLineEdit>(*f, "EdAktVybName")->setText("Druhy");
  Find<QPushButton>(*f, "BtBtnSave")->click();
  ASSERT_EQ(own->count(), 2);
  auto* pop_delete = Find<QAction>(*f, "Vymaz1");
  ASSERT_TRUE(own->actions().contains(pop_delete));
  EXPECT_EQ(own->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(pop_delete->text(), QString::fromUtf8("Vymaž"));
  // value(0) gives a null item when nothing matches, where an index into an empty list would be
  // out of range.
  own->setCurrentItem(own->findItems("Druhy", Qt::MatchExactly).value(0));
  pop_delete->trigger();
  ASSERT_EQ(own->count(), 1);
  EXPECT_EQ(own->item(0)->text(), "Mzdy");

  own->setCurrentRow(0);
  Find<QPushButton>(*f, "BitBtnVymaz")->click();
  EXPECT_EQ(own->count(), 0);
}

TEST_F(TVybtabForm, ImportTakesNewViewsAndAsksForExistingOnes) {
  WriteBytes(PathOf("Vyber.dat"), "[A]\r\nVybCount=1\r\n[B]\r\nVybCount=1\r\n");
  // A and B clash with saved views and C is new. The differing VybCount values tell afterwards
  // which copy of a view was kept.
  WriteBytes(PathOf("in.dat"), "[A]\r\nVybCount=2\r\n[B]\r\nVybCount=3\r\n[C]\r\nVybCount=1\r\n");
  auto f = Open();
  dialogs.file = PathOf("in.dat");
  dialogs.answers = {TImportAnswer::YesToAll};
  Find<QLineEdit>(*f, "EdAktVybName")->setText("");
  // The unnamed current view stops the import before any overwrite question, which the empty
  // `asked` list confirms.
  Find<QAction>(*f, "Importovat1")->trigger();
  EXPECT_TRUE(host_->saw("Aktuální výběr není uložen...zadejte prosím název výběru"));
  EXPECT_TRUE(dialogs.asked.empty());
  Find<QLineEdit>(*f, "EdAktVybName")->setText("A");
  Find<QAction>(*f, "Importovat1")->trigger();
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"A"});  // "Ano všem" answers for B too
  EXPECT_EQ(Find<QListWidget>(*f, "LbSaveVybery")->count(), 3);
  // The file is read again from disk, so the 3 proves that B was replaced there and not just in
  // the list. It was 1 before the import.
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(PathOf("Vyber.dat")));
  EXPECT_EQ(ini.ReadInteger("B", "VybCount", 0), 3);
}

TEST_F(TVybtabForm, ComputedColumnsComeFromTheDialogAndOutputIsHandedOver) {
  auto f = Open();
  auto* grid = Find<QTableView>(*f, "VybGridTab");
  grid->setCurrentIndex(grid->model()->index(1, 1));
  dialogs.pick_text = "A+B";
  Find<QPushButton>(*f, "BitBtnVypoctovaPol")->click();
  EXPECT_EQ(Find<QComboBox>(*f, "CBSaveFileP2")->currentText(), QString::fromUtf8("#Období"));
  // Both base columns are plain ones, so both are offered as operands.
  EXPECT_EQ(dialogs.offered_count, 2u);
  ASSERT_EQ(Keys(*f).size(), 3u);
  const auto* e = f->Document().grid.Entry(3);
  // The alias holds the whole definition: a marker, the formula, then each operand as its key
  // followed by its letter. Here 1a is A and Jmeno is B.
  EXPECT_EQ(e->Alias, "X###&A+B&1aA1&JmenoB1");
  // The key spells the formula out with the operands' names in place of the letters, so A+B
  // becomes os.cislo+jmeno.
  EXPECT_EQ(e->IdentPol, "v.:os.cislo+jmeno");
  EXPECT_EQ(Cell(*f, 2, kVgFormula), "V:A+B");
  // the formula cell reopens the dialog with the formula
  dialogs.pick_text = "A*2";
  // The argument is the entry number counted from 1, so this edits the column just made. The
  // dialog gets back the bare formula, without the marker and the operands of the alias.
  f->EditSumOrFormulaItem(3);
  EXPECT_TRUE(dialogs.was_existing);
  EXPECT_EQ(dialogs.formula_in, "A+B");
  EXPECT_EQ(f->Document().grid.Entry(3)->Alias, "X###&A*2&1aA1&JmenoB1");
  // cancelling changes nothing
  dialogs.pick = false;
  // Entries are counted from 1, so 0 names no existing column, and the cancelled dialog must not
  // add one.
  f->EditSumOrFormulaItem(0);
  EXPECT_EQ(Keys(*f).size(), 3u);

  Find<QRadioButton>(*f, "RBOdDo")->click();
  Find<QComboBox>(*f, "CBOd")->setCurrentIndex(13);  // 02/2025
  Find<QComboBox>(*f, "CBDo")->setCurrentIndex(1);   // 02/2026
  // The period is set directly in the document, bypassing the grid cell and its list of allowed
  // texts.
  f->Document().grid.Entry(3)->ObdobiIndex = 4;
  Find<QLineEdit>(*f, "EdAktVybName")->setText("Přehled");
  Find<QPushButton>(*f, "BitBtn1")->click();
  ASSERT_EQ(builder.requests.size(), 1u);
  const auto& r = builder.requests[0];
  EXPECT_EQ(r.columns.size(), 3u);
  // A month of the previous year is passed as a negative month number, not as a distance: February
  // 2025 gives -2, and February 2026 gives 2.
  EXPECT_EQ(r.firstMonth, -2);
  EXPECT_EQ(r.lastMonth, 2);
  EXPECT_EQ(r.processingMonth, 3);
  EXPECT_EQ(r.namePrefix, "Přehled - ");
  // The export name does not follow the view's name: the view is called "Přehled" here, and the
  // file keeps "Nezadáno" followed by 03, 26 and 05.
  EXPECT_EQ(r.exportFileName, "Nezadáno032605");

  // without any plain column no computed column can be made
  grid->setCurrentIndex(grid->model()->index(0, 1));
  // Starting from the first row, two deletions remove 1a and Jmeno. The computed column stays
  // although its operands are gone, and its key shows the edited formula A*2.
  for (int i = 0; i < 2; ++i) Find<QPushButton>(*f, "BTM1")->click();
  EXPECT_EQ(Keys(*f), std::vector<std::string>{"v.:os.cislo*2"});
  Find<QPushButton>(*f, "BitBtnVypoctovaPol")->click();
  EXPECT_TRUE(host_->saw("musí být ve vybraných položkách alespoň 1 nevypočítávaná položka."));
}

TEST_F(TVybtabForm, ConditionsOwnNamesComposedAndSpecialColumns) {
  auto f = Open();
  auto& grid = f->Document().grid;
  // Of two condition lines the last goes to Podminka and the first to Value, so "> 1" and "< 9"
  // end up swapped in that sense. The second call to the dialog gets them in their original order
  // again.
  dialogs.conditions_out = std::vector<std::string>{"> 1", "< 9"};
  f->EditCondition(1);
  EXPECT_TRUE(dialogs.numeric_mode);
  EXPECT_EQ(grid.Entry(1)->Podminka, "< 9");
  EXPECT_EQ(grid.Entry(1)->Value, "> 1");
  EXPECT_EQ(Cell(*f, 0, kVgCondition), "< 9");
  // An empty answer does not keep the old condition: the cell goes back to "...", the mark of a
  // column without one.
  dialogs.conditions_out = std::nullopt;
  f->EditCondition(1);
  EXPECT_EQ(dialogs.conditions_in, (std::vector<std::string>{"> 1", "< 9"}));
  EXPECT_EQ(Cell(*f, 0, kVgCondition), "...");

  // own names from the grid reach the file and the catalogue
  auto* view = Find<QTableView>(*f, "VybGridTab");
  view->setCurrentIndex(view->model()->index(0, kVgSesName));
  // The spaces around the name are there on purpose, as the stored name must come out trimmed.
  ASSERT_TRUE(view->model()->setData(view->model()->index(0, kVgSesName), QString::fromUtf8(" Číslo zaměstnance ")));
  f->findChild<QAction*>("UlozVlastniNazev")->trigger();
  // A line holds the key, the own export name and the own column name, with & between the names.
  // No export name was given, so nothing stands before the &. The bytes are compared in
  // Windows-1250, the encoding of the file.
  EXPECT_EQ(ReadBytes(PathOf("VyberPolName.dat")),
            core::FromUtf8(core::CodeTable::Windows1250, "1a=&Číslo zaměstnance\r\n"));
  auto* catalogue = Find<QListView>(*f, "LbPol");
  EXPECT_TRUE(catalogue->model()->index(0, 0).data().toString().contains(QString::fromUtf8("Číslo zaměstnance")));
  catalogue->setCurrentIndex(catalogue->model()->index(0, 0));
  // This action works on the current line of the catalogue, which has to be chosen first; the
  // saving action above took its name from the grid.
  f->findChild<QAction*>("Vymavlastnnzev1")->trigger();
  EXPECT_FALSE(catalogue->model()->index(0, 0).data().toString().contains(QString::fromUtf8("Číslo zaměstnance")));

  // a composed text over the two plain columns, placed after the current row
  view->setCurrentIndex(view->model()->index(1, 1));
  dialogs.pick_text = "(A) (B)";
  Find<QPushButton>(*f, "BitBtnTx")->click();
  ASSERT_EQ(grid.Entries().size(), 3u);
  // The marker ##$ tells a composed text from a formula with ###. The rest is built alike, with
  // the operands after the text.
  EXPECT_EQ(grid.Entry(3)->Alias, "X##$&(A) (B)&1aA1&JmenoB1");
  // The brackets are left out of the key and the letters replaced by names: "(A) (B)" becomes
  // "os.cislo jmeno".
  EXPECT_EQ(grid.Entry(3)->IdentPol, "T.:os.cislo jmeno");
  EXPECT_FALSE(grid.Entry(3)->IsNumerical);
  EXPECT_EQ(Cell(*f, 2, kVgFormula), "T:(A) (B)");

  // a special column needs a whole number as its width
  dialogs.external = TVybtabDialogs::ExternalItem{" Stred ", " Středisko ", "", false, 34};
  // Earlier messages are dropped, so the entry checked below must come from the empty width.
  host_->clear();
  f->AddExterPol->trigger();
  EXPECT_EQ(grid.Entries().size(), 3u);
  EXPECT_FALSE(host_->entries().empty());
  // Just the width changes, so the success of the second attempt can be put down to it.
  dialogs.external->width = "12";
  f->AddExterPol->trigger();
  ASSERT_EQ(grid.Entries().size(), 4u);
  const auto* special = grid.Entry(4);
  // The name is trimmed and gets an X in front: " Stred " becomes "XStred". The shown name is
  // trimmed as well.
  EXPECT_EQ(special->Alias, "XStred");
  EXPECT_EQ(special->PolTyp, kViewSpecialKind);
  EXPECT_EQ(special->DFDNameId, 34);
  EXPECT_EQ(special->Delka, 12);
  EXPECT_EQ(special->DefaultName, "Středisko");
  EXPECT_EQ(Cell(*f, 3, kVgPeriod), QString::fromUtf8("Dle horního nastavení"));
}

TEST_F(TVybtabForm, ShiftArrowsMarkRowsForDeletionAndConditionCopies) {
  auto f = Open();
  auto& grid = f->Document().grid;
  auto* view = Find<QTableView>(*f, "VybGridTab");
  Find<QListWidget>(*f, "LbVybPol")->setCurrentRow(11);
  auto* catalogue = Find<QListView>(*f, "LbPol");
  // Adding moves the current row to the new column. Otherwise M200 would go in right behind 1a and
  // stand before M100.
  for (int line : {0, 1}) {
    catalogue->setCurrentIndex(catalogue->model()->index(line, 0));
    Find<QPushButton>(*f, "BTP1")->click();
  }
  ASSERT_EQ(Keys(*f), (std::vector<std::string>{"1a", "M100", "M200", "Jmeno"}));
  dialogs.conditions_out = std::vector<std::string>{"> 0"};
  view->setCurrentIndex(view->model()->index(0, kVgCondition));
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(grid.Entry(1)->Podminka, "> 0");
  // Shift with an arrow flips the mark of the row being left, in either direction, and then moves.
  // Row 2 is left twice, so its mark is set and cleared again, while rows 1 and 3 are left once
  // and stay marked.
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);  // marks row 1, moves to row 2
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);  // marks row 2
  QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);    // marks row 3, back to row 2
  QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);    // unmarks row 2
  EXPECT_TRUE(grid.Row(1).marked);
  EXPECT_FALSE(grid.Row(2).marked);
  EXPECT_TRUE(grid.Row(3).marked);
  // The current row is the source of the copy and the marked rows are its targets, so the row
  // holding "> 0" must be current here.
  view->setCurrentIndex(view->model()->index(0, kVgCondition));
  f->findChild<QAction*>("RozkopPodmOzn")->trigger();
  EXPECT_EQ(grid.Entry(3)->Podminka, "> 0");
  EXPECT_EQ(grid.Entry(2)->Podminka, "...");
  // This removes the marked rows 1 and 3, which are 1a and M200, whichever row is current.
  f->findChild<QAction*>("OdstrOznRad")->trigger();
  EXPECT_EQ(Keys(*f), (std::vector<std::string>{"M100", "Jmeno"}));
}

// The catalogue's menu adds the chosen item after the current row, with its
// own names on request only; the grid's menu deletes the current row.
TEST_F(TVybtabForm, CatalogueMenuAddsWithOrWithoutOwnNamesAndTheGridMenuDeletesARow) {
  // The own names have to be in the file before the form is opened. OsCis is the export name and
  // the text after the & is the column name.
  WriteBytes(PathOf("VyberPolName.dat"),
             core::FromUtf8(core::CodeTable::Windows1250, "1a=OsCis&Osobní číslo zaměstnance\r\n"));
  auto f = Open();
  ASSERT_EQ(Keys(*f), (std::vector<std::string>{"1a", "Jmeno"}));
  auto* catalogue = Find<QListView>(*f, "LbPol");
  auto* view = Find<QTableView>(*f, "VybGridTab");
  // A plain click chooses the line; no Shift is held for the menu.
  QTest::mouseClick(catalogue->viewport(), Qt::LeftButton, Qt::NoModifier,
                    catalogue->visualRect(catalogue->model()->index(0, 0)).center());
  ASSERT_EQ(catalogue->currentIndex().row(), 0);
  ASSERT_EQ(QApplication::keyboardModifiers(), Qt::NoModifier);
  ASSERT_EQ(f->Catalogue().front().entry.IdentPol, "1a");
  const QString default_name = QString::fromStdString(f->Catalogue().front().entry.DefaultName);
  const QString default_export = QString::fromStdString(f->Catalogue().front().entry.DefaultExpName);
  view->setCurrentIndex(view->model()->index(0, kVgSesName));
  Find<QAction>(*f, "Vyberpolokupouijvlastnnzvy1")->trigger();
  Find<QAction>(*f, "Vyberpoloku1")->trigger();
  // One item may stand in the grid several times, so a key does not identify a row. The first
  // addition went behind row 0 and the second behind the first, which puts the own names in row 1
  // and the default ones in row 2.
  ASSERT_EQ(Keys(*f), (std::vector<std::string>{"1a", "1a", "1a", "Jmeno"}));
  EXPECT_EQ(Cell(*f, 1, kVgSesName), QString::fromUtf8("Osobní číslo zaměstnance"));
  EXPECT_EQ(Cell(*f, 1, kVgExpName), QStringLiteral("OsCis"));
  EXPECT_EQ(Cell(*f, 2, kVgSesName), default_name);
  EXPECT_EQ(Cell(*f, 2, kVgExpName), default_export);
  EXPECT_TRUE(Find<QPushButton>(*f, "BtBtnSave")->isEnabled());

  view->setCurrentIndex(view->model()->index(1, kVgSesName));
  Find<QAction>(*f, "Odstradek1")->trigger();
  ASSERT_EQ(Keys(*f), (std::vector<std::string>{"1a", "1a", "Jmeno"}));
  // The column with the default names has moved up from row 2 to row 1, and its shown number has
  // become 2, as these numbers count from 1.
  EXPECT_EQ(Cell(*f, 1, kVgSesName), default_name);
  EXPECT_EQ(Cell(*f, 1, kVgNumber), QStringLiteral("2"));
}

TEST_F(TVybtabForm, CatalogueSortsFlipFindsAndOffersCancelledItemsOnRequest) {
  auto f = Open();
  auto* catalogue = Find<QListView>(*f, "LbPol");
  // The first catalogue line is enough to tell the sort orders apart, since each of the three
  // expected orders begins with a different item.
  auto first_key = [&] { return f->Catalogue().front().entry.IdentPol; };
  ASSERT_EQ(catalogue->model()->rowCount(), 3);
  catalogue->setCurrentIndex(catalogue->model()->index(1, 0));  // 1e stays chosen through the sorts
  Find<QPushButton>(*f, "btnSort2")->click();
  EXPECT_EQ(first_key(), "104a");
  Find<QPushButton>(*f, "btnSort2")->click();
  EXPECT_EQ(first_key(), "1e");
  Find<QPushButton>(*f, "btnSort1")->click();
  EXPECT_EQ(first_key(), "1a");
  EXPECT_EQ(catalogue->currentIndex().row(), 1);

  Find<QLineEdit>(*f, "EdFText")->setText("prijmeni");
  Find<QPushButton>(*f, "BtHledej")->click();
  EXPECT_EQ(catalogue->currentIndex().row(), 2);

  // Two cancelled items join the three that are offered normally.
  Find<QCheckBox>(*f, "ChBShowZrusenePolozky")->setChecked(true);
  EXPECT_EQ(catalogue->model()->rowCount(), 5);

  // an item of the personnel data is for the current month only
  Find<QListWidget>(*f, "LbVybPol")->setCurrentRow(17);
  catalogue->setCurrentIndex(catalogue->model()->index(0, 0));
  Find<QPushButton>(*f, "BTP1")->click();
  auto* model = Find<QTableView>(*f, "VybGridTab")->model();
  const int row = 1;  // after the current first row
  // The model row counts from 0 and the entry from 1, hence row + 1.
  EXPECT_EQ(f->Document().grid.Entry(row + 1)->IdentPol, "P1");
  EXPECT_EQ(model->index(row, kVgPeriod).data().toString(), QString::fromUtf8("*Pouze aktuální měsíc"));
  // The period of such an item is fixed, so the cell refuses editing, while the cells of M items
  // take a choice from the list.
  EXPECT_FALSE(model->flags(model->index(row, kVgPeriod)).testFlag(Qt::ItemIsEditable));
  EXPECT_EQ(model->index(row, kVgSum).data().toString(), "Ano");  // "Personální údaje" sum by default
}

TEST_F(TVybtabForm, ViewsAreExportedAndTheSettingsAndPathsKept) {
  {
    // The form lives in this block alone. Its general settings are written when it is destroyed,
    // so the checks that read Vyber.dat must come after the closing brace.
    auto f = Open();
    Find<QLineEdit>(*f, "EdAktVybName")->setText("Mzdy");
    Find<QPushButton>(*f, "BtBtnSave")->click();
    const std::string target = PathOf("out.dat");
    WriteBytes(target, "[Old]\r\nx=1\r\n");  // an existing target is replaced, not merged
    dialogs.file = target;
    Find<QAction>(*f, "Aktuln2")->trigger();
    EXPECT_EQ(ReadViewNames(target), std::vector<std::string>{"Mzdy"});
    core::IniFile exported;
    ASSERT_TRUE(exported.Load(target));
    // The general section is exported along with the view, though ReadViewNames leaves it out of
    // its list.
    EXPECT_TRUE(exported.SectionExists("*default*"));

    Find<QLineEdit>(*f, "EdAktVybName")->setText("Druhy");
    // "Druhy" was never saved with the button, so exporting all views must save the current one
    // first. The list of saved views grows to two for the same reason.
    Find<QAction>(*f, "Vechnyvbry1")->trigger();
    EXPECT_EQ(ReadViewNames(target), (std::vector<std::string>{"Druhy", "Mzdy"}));
    EXPECT_EQ(Find<QListWidget>(*f, "LbSaveVybery")->count(), 2);

    Find<QLineEdit>(*f, "DESaveDir")->setText("D:\\Vystupy");
    EXPECT_EQ(Find<QLabel>(*f, "LbExportPath")->text(), QString::fromUtf8("D:\\Vystupy\\Nezadáno032605.přípona"));
    // The confirmed action writes the folder into all saved views: Mzdy, which is not the current
    // one, has it too when the file is read below.
    host_->queue_answer(platform::Answer::Yes);
    Find<QPushButton>(*f, "BitBtn8")->click();
    EXPECT_TRUE(host_->saw("Nastavení provedeno."));
    // Nothing is clicked after this change, so the "-" found in the file can come only from the
    // form being destroyed.
    Find<QLineEdit>(*f, "LNulovyNumZnak")->setText("-");
  }
  core::IniFile views;
  ASSERT_TRUE(views.Load(PathOf("Vyber.dat")));
  EXPECT_EQ(views.ReadString("Mzdy", "SaveExportDir"), "D:\\Vystupy");
  EXPECT_EQ(views.ReadString("Druhy", "SaveExportDir"), "D:\\Vystupy");
  EXPECT_EQ(views.ReadString("*default*", "DefNumVal"), "-");  // the general settings are kept when the form goes
}

TEST_F(TVybtabForm, ClosingAChangedViewAsksAndCancelKeepsTheForm) {
  auto f = Open();
  f->show();
  Find<QPushButton>(*f, "BTM1")->click();
  host_->queue_answer(platform::Answer::Cancel);
  // close() returns false when the form refuses the close event, which is how cancelling keeps the
  // window open.
  EXPECT_FALSE(f->close());
  EXPECT_TRUE(host_->saw("Výběr byl změněn, chcete jej před odchodem uložit?"));
  Find<QLineEdit>(*f, "EdAktVybName")->setText("Uloženo");
  // Yes saves the view under the name typed just above and then lets the window close.
  host_->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(f->close());
  EXPECT_EQ(ReadViewNames(PathOf("Vyber.dat")), std::vector<std::string>{"Uloženo"});
}

// The main menu in its order: the output, the views' export and import, the
// closing (through the same question as the window's close button) and the
// help with the form's own topic, the contents and the About box.
TEST_F(TVybtabForm, TheMainMenuMakesOutputClosesAfterAskingAndOpensTheHelp) {
  auto f = Open();
  f->show();
  const auto texts = [](const QList<QAction*>& actions) {
    std::vector<std::string> out;
    // Separators carry no text, so they are shown as "-" to keep their place in the compared
    // order.
    for (QAction* a : actions) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
  };
  auto* bar = Find<QMenuBar>(*f, "MainMenu");
  EXPECT_EQ(texts(bar->actions()),
            (std::vector<std::string>{"Vytvoř výstup", "Nastavení výběru", "Zavřít", "Nápověda"}));
  EXPECT_EQ(texts(Find<QMenu>(*f, "Nastavenvbru1")->actions()), (std::vector<std::string>{"Exportovat", "Importovat"}));
  EXPECT_EQ(texts(Find<QMenu>(*f, "Exportovat1")->actions()),
            (std::vector<std::string>{"Aktuální výběr", "Všechny výběry"}));
  EXPECT_EQ(texts(Find<QMenu>(*f, "Napoveda1")->actions()),
            (std::vector<std::string>{"Aktuální", "&Obsah", "-", "&Verze   "}));
  EXPECT_EQ(Find<QAction>(*f, "Zavrit1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));

  Find<QLineEdit>(*f, "EdAktVybName")->setText("Přehled");
  Find<QAction>(*f, "Vytvorvystup1")->trigger();
  ASSERT_EQ(builder.requests.size(), 1u);
  EXPECT_EQ(builder.requests[0].namePrefix, "Přehled - ");

  std::vector<int> topics;
  // The opener belongs to the shared application context and refers to a local list. It is set
  // back to null after use, or it would outlive `topics` and later calls would write to a dead
  // object.
  base::CurrentAppContext().openers.show_help = [&topics](int topic) { topics.push_back(topic); };
  Find<QAction>(*f, "Aktuln1")->trigger();
  Find<QAction>(*f, "Obsah1")->trigger();
  base::CurrentAppContext().openers.show_help = nullptr;
  EXPECT_EQ(topics, (std::vector<int>{60030, 50000}));

  std::string about;
  // The action blocks while the box is open, so closing it must be queued first. The class name is
  // noted in that step, and it stays empty if no modal box came up.
  QTimer::singleShot(0, [&about] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    about = box->metaObject()->className();
    box->close();
  });
  Find<QAction>(*f, "MVerze")->trigger();
  EXPECT_FALSE(about.empty());
  EXPECT_TRUE(f->isVisible());

  Find<QPushButton>(*f, "BTM1")->click();
  // The same menu item is tried with both answers: Cancel keeps the form visible, while No closes
  // it without saving the changed view.
  host_->queue_answer(platform::Answer::Cancel);
  Find<QAction>(*f, "Zavrit1")->trigger();
  EXPECT_TRUE(host_->saw("Výběr byl změněn, chcete jej před odchodem uložit?"));
  EXPECT_TRUE(f->isVisible());
  host_->queue_answer(platform::Answer::No);
  Find<QAction>(*f, "Zavrit1")->trigger();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace pel::tableview
