// The item choice of a user table, opened from the grid form's
// "Upravit položky tabulky": items picked, ordered and saved into
// "PolTabulky.dat" of the program's Win folder come back as the table's
// columns when a list screen builds its grid again; unsaved changes are
// asked about at closing.
#include <gtest/gtest.h>

#include <tuple>

#include "testsupport/main/test_dirs.h"

#include <QAction>
#include <QBrush>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

#include "core/ini/ini_file.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/WU_RolujCore.h"
#include "tableview/forms/R_ExternPolVyb.h"
#include "tableview/forms/R_SouctPolVyb.h"
#include "tableview/forms/TabVyberKmenF.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "samples/run_fixture.h"

using pel::tableview::TKovraRol;
using pel::tableview::TKovraRolArgs;
using pel::tableview::TVybtabKmen;

namespace {

// The windows these tests drive are opened through hooks kept in the current application context.
// A test assigns its own function to a hook and so gets hold of the window or dialog at the moment
// the program would show it.
pel::tableview::TGridFormOpeners& Openers() {
  return pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>();
}

// Smallest list screen the grid form can be built on: one column, and one row whose cells read
// "101".
class Screen : public TKovraRol {
 public:
  Screen() : TKovraRol(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false)) {
    RowSource = [] { return 1; };
    AddColumn(ui::TSloupecRol::Create("Y1e", "ID", "", 40, 0, "Y1e", 1, 10, true, 0, 228, nullptr, "ID", "", nullptr,
                                      false, false));
  }
  void GetCellText(int, int, std::string& text) override { text = "101"; }
  // "W97T" is also the section the tests read and write in "PolTabulky.dat", so items saved from
  // this screen's menu are found under the same name later.
  void Build() {
    BuildForm("W97T", "", "Dotazy", false, 1000, false, false, true, 0, 0, "", 0, nullptr, {}, nullptr, 0, false);
  }
};

struct ItemChoice : ::testing::Test {
  ItemChoice() {
    App();
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  // The hooks hold lambdas that capture test locals by reference, so they are dropped before the
  // next test can reach them.
  ~ItemChoice() override { pel::base::CurrentAppContext().ClearLayerOpeners(); }
  std::string File() const { return company.params().GetPayrollWinDir() + "PolTabulky.dat"; }
  // Keys of the items listed on the left, from the list's fixed-width lines.
  static std::string KeyAt(TVybtabKmen& f, int row) {
    // The key starts at offset 5 and runs to the next blank. With no blank after it, find gives
    // npos and the rest of the line is taken; a line shorter than 5 characters makes substr throw.
    const std::string line = f.LbPol->model()->index(row, 0).data().toString().toStdString();
    return line.substr(5, line.find(' ', 5) - 5);
  }
  pel::samples::CompanyFixture company;
  // Borrowed pointer to the host that `scoped` owns. It has to be declared before `scoped`, whose
  // initializer fills it in; declared after it, the nullptr here would overwrite the address.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped = [this] {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    return std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }();
};

TEST_F(ItemChoice, PickedItemsBecomeTheTablesColumnsWhenItIsBuiltAgain) {
  Screen s;
  s.Build();
  ASSERT_FALSE(s.Form->MnUpravPolTab->isEnabled());  // until a list screen enables it
  s.Form->MnUpravPolTab->setEnabled(true);

  std::string first, second;
  // A failed ASSERT inside the lambda leaves just the lambda, and a hook that is never called
  // checks nothing at all. The flag lets the test body notice the second case.
  bool opened = false;
  // Runs inside the trigger() call below, while the window exists, so the whole session from
  // picking to closing has to happen in here.
  Openers().show_table_item_choice = [&](TVybtabKmen& f) {
    opened = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Volitelné přidání -  ubrání prvků (sloupců) tabulky");
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(f.BtUloz->isEnabled());
    QAbstractItemModel* grid = f.VybGridTab->model();
    for (const auto& [column, heading, hint] :
         {std::tuple{1, "Název v tabulce", "Název položky zobrazený v tabulce"},
          std::tuple{2, "Id. pol.", "Identifikátor položky"}}) {
      EXPECT_EQ(grid->headerData(column, Qt::Horizontal).toString(), QString::fromUtf8(heading));
      EXPECT_EQ(grid->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), QString::fromUtf8(hint));
    }
    // The definitions of the test build carry no group codes: all items.
    f.LbVybPol->setCurrentRow(9);
    ASSERT_GE(f.LbPol->model()->rowCount(), 2);
    first = KeyAt(f, 0);
    second = KeyAt(f, 1);
    // Both picked, the second moved on top, then a third picked and removed.
    f.LbPol->setCurrentIndex(f.LbPol->model()->index(0, 0));
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
    f.LbPol->setCurrentIndex(f.LbPol->model()->index(1, 0));
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
    // The row picked last is the current one, so this lifts it: first, second becomes second,
    // first.
    QTest::mouseClick(f.BTNahoru, Qt::LeftButton);
    f.EdFText->setText(QString::fromStdString(first));
    QTest::mouseClick(f.BtHledej, Qt::LeftButton);
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
    ASSERT_EQ(f.Choice().Count(), 3);
    QTest::mouseClick(f.BTM1, Qt::LeftButton);
    // The order checked at the end is second, first, so the removal has to take the row just added
    // and neither of the earlier two.
    ASSERT_EQ(f.Choice().Count(), 2);
    // Column 1 holds the heading. Row 1 is `first` after the move, which is why the new text is
    // expected on the last loaded column below.
    f.VybGridTab->model()->setData(f.VybGridTab->model()->index(1, 1), "Moje položka");
    EXPECT_TRUE(f.BtUloz->isEnabled());
    QTest::mouseClick(f.BtUloz, Qt::LeftButton);
    EXPECT_FALSE(f.BtUloz->isEnabled());
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    EXPECT_TRUE(host->entries().empty());  // saved: no question at closing
  };
  s.Form->MnUpravPolTab->trigger();
  ASSERT_TRUE(opened);

  Screen again;
  // The screen brings its own column; loaded items are appended behind it, so they are looked up
  // relative to this count.
  const int before = again.Columns.Count();
  again.LoadSearchFromIni(File(), "W97T", true, pel::tableview::DfdSearchItem);
  ASSERT_EQ(again.Columns.Count(), before + 2);
  // A column's Ident is the item key with "Y" in front: key 12 would give "Y12".
  EXPECT_EQ(again.Columns.Items(before)->Ident, "Y" + second);
  EXPECT_EQ(again.Columns.Items(before + 1)->Ident, "Y" + first);
  EXPECT_EQ(again.Columns.Items(before + 1)->ShortCaption, "Moje položka");
}

TEST_F(ItemChoice, ClosingWithUnsavedChangesAsks) {
  // Cancel keeps the form open, No closes without saving, Yes saves.
  struct Case {
    platform::Answer answer;
    bool stays_open;
    bool saved;
  };
  for (const Case& c : {Case{platform::Answer::Cancel, true, false}, Case{platform::Answer::No, false, false},
                        Case{platform::Answer::Yes, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Each round starts from no file, so the window opens without items and a saved count can come
    // from this round alone.
    std::remove(File().c_str());
    // One host serves all three rounds; without clearing, the check for exactly one question would
    // also count the earlier ones.
    host->clear();
    // Queued ahead of the click, because the question is asked and answered while the click is
    // being handled.
    host->queue_answer(c.answer);
    TVybtabKmen f(File(), "W97T", "5");
    f.show();
    f.LbVybPol->setCurrentRow(9);
    f.LbPol->setCurrentIndex(f.LbPol->model()->index(0, 0));
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
    QTest::mouseClick(f.CancelBtn, Qt::LeftButton);
    ASSERT_EQ(host->entries().size(), 1U);
    EXPECT_EQ(host->entries()[0].message.text, "Chcete nastavení před odchodem uložit?");
    EXPECT_EQ(f.isVisible(), c.stays_open);
    pel::core::IniFile ini;
    (void)ini.Load(File());
    // VybCount is not the number of items: a single picked item is stored as 2. With Cancel and No
    // the file is missing, Load has nothing to read and the default 0 comes back.
    EXPECT_EQ(ini.ReadInteger("W97T", "VybCount", 0), c.saved ? 2 : 0);
  }
}

TEST_F(ItemChoice, ExternalItemGoesBelowTheCurrentRowAndIsSaved) {
  TVybtabKmen f(File(), "W97T", "5");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.LbVybPol->setCurrentRow(9);
  for (int i : {0, 1}) {
    f.LbPol->setCurrentIndex(f.LbPol->model()->index(i, 0));
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
  }
  const std::string first = f.Choice().Rows()[0].item.IdentPol;
  // The current row decides where the external item goes: with row 0 current it is expected at row
  // 1, pushing the second picked item to row 2.
  f.VybGridTab->setCurrentIndex(f.VybGridTab->model()->index(0, 1));

  // Cancelled after typing: nothing added.
  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<pel::tableview::TFExternPolVyb&>(dlg);
    QTest::keyClicks(d.LEAlias, "Ext");
    QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
  };
  f.VybGridTab->setFocus();
  // Ctrl+Shift+F10 in the grid opens the external item dialog, which the hook above fills in and
  // closes. The cast to a reference throws if some other dialog arrives.
  QTest::keyClick(f.VybGridTab, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(f.Choice().Count(), 2);

  Openers().run_choice_dialog = [](QDialog& dlg) {
    auto& d = dynamic_cast<pel::tableview::TFExternPolVyb&>(dlg);
    // The blanks around the text are deliberate: the identifier is expected back as "Ext", without
    // them.
    QTest::keyClicks(d.LEAlias, " Ext ");
    d.LbName->setText(QString::fromUtf8("Externí údaj"));
    QTest::keyClicks(d.LbDelka, "12");
    d.ChbIsNumVal->setChecked(true);
    QTest::mouseClick(d.ButtonSave, Qt::LeftButton);
  };
  QTest::keyClick(f.VybGridTab, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(f.Choice().Count(), 3);
  // The added row becomes the current one. Column 0 shows the position counted from 1, so row
  // index 1 reads 2.
  EXPECT_EQ(f.VybGridTab->currentIndex().row(), 1);
  EXPECT_EQ(f.VybGridTab->model()->index(1, 0).data().toInt(), 2);
  EXPECT_EQ(f.VybGridTab->model()->index(1, 1).data().toString(), QString::fromUtf8("Externí údaj"));
  EXPECT_EQ(f.VybGridTab->model()->index(1, 2).data().toString(), "Ext");
  EXPECT_TRUE(f.BtUloz->isEnabled());
  ASSERT_TRUE(f.SaveTableItems());

  pel::core::IniFile ini;
  ASSERT_TRUE(ini.Load(File()));
  // Entries are named by row number from 1, an underscore and the field, so the external item at
  // row index 1 is found under "2_".
  EXPECT_EQ(ini.ReadString("W97T", "1_IdentPol"), first);
  EXPECT_EQ(ini.ReadString("W97T", "2_IdentPol"), "Ext");
  EXPECT_EQ(ini.ReadString("W97T", "2_Alias"), "XExt");
  EXPECT_EQ(ini.ReadString("W97T", "2_NameOnSest"), "Externí údaj");
  // The default differs from the expected value here and in the checks below, so a missing entry
  // fails instead of passing unnoticed.
  EXPECT_EQ(ini.ReadInteger("W97T", "2_PolTyp", -1), 1);
  EXPECT_EQ(ini.ReadInteger("W97T", "2_Delka", 0), 12);
  EXPECT_EQ(ini.ReadInteger("W97T", "2_DFDNameId", 0), 1);
  EXPECT_TRUE(ini.ReadBool("W97T", "2_IsNumerical", false));
  // No condition was entered in the dialog, and the file then holds three dots instead of an empty
  // text.
  EXPECT_EQ(ini.ReadString("W97T", "2_Podminka"), "...");

  // Read back by the window: the external row keeps its width and alias.
  TVybtabKmen again(File(), "W97T", "5");
  ASSERT_EQ(again.Choice().Count(), 3);
  // The "X" is put in front once: loading a stored "XExt" must not turn it into "XXExt".
  EXPECT_EQ(again.Choice().Rows()[1].item.Alias, "XExt");
  EXPECT_EQ(again.Choice().Rows()[1].item.Delka, 12);
  EXPECT_EQ(again.Choice().Rows()[1].sesName, "Externí údaj");
}

TEST_F(ItemChoice, MarkedRowsAreRemovedTogether) {
  TVybtabKmen f(File(), "W97T", "5");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.LbVybPol->setCurrentRow(9);
  const int offered = f.LbPol->model()->rowCount();
  ASSERT_GE(offered, 3);
  // Picking does not shorten the list on the left, so index i still means the same entry after
  // earlier picks.
  for (int i = 0; i < 3; ++i) {
    f.LbPol->setCurrentIndex(f.LbPol->model()->index(i, 0));
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
  }
  // The middle row is the one left unmarked below, so its key tells whether the right two rows
  // went.
  const std::string kept = f.Choice().Rows()[1].item.IdentPol;

  // Typing a search text draws the entries holding it red.
  QTest::keyClicks(f.EdFText, QString::fromStdString(KeyAt(f, 2)));
  const auto colour = [&f](int row) {
    return f.LbPol->model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
  };
  EXPECT_EQ(colour(2), QColor(Qt::red));
  // A key may be part of another one, as 12 is of 112, so the expected colour of row 0 is worked
  // out from the two keys instead of being fixed.
  EXPECT_EQ(colour(0) == QColor(Qt::red), KeyAt(f, 0).find(KeyAt(f, 2)) != std::string::npos);
  f.EdFText->clear();
  EXPECT_EQ(colour(2), QColor(Qt::black));
  // Saving turns the button off, so that its coming back on can be put down to the key press that
  // follows.
  QTest::mouseClick(f.BtUloz, Qt::LeftButton);
  ASSERT_FALSE(f.BtUloz->isEnabled());

  // Shift+Down marks row 1 and moves on; a click with Shift marks row 3,
  // a second Shift+Up over row 2 marks and unmarks nothing else.
  f.VybGridTab->setFocus();
  f.VybGridTab->setCurrentIndex(f.VybGridTab->model()->index(0, 1));
  QTest::keyClick(f.VybGridTab, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_TRUE(f.BtUloz->isEnabled());  // any key in the grid is a change
  EXPECT_EQ(f.VybGridTab->currentIndex().row(), 1);
  const QRect third = f.VybGridTab->visualRect(f.VybGridTab->model()->index(2, 2));
  // visualRect gives viewport coordinates, hence the click on the viewport and not on the view
  // itself. Shift marks the clicked row alone, not the range from the current row: row index 1
  // stays unmarked.
  QTest::mouseClick(f.VybGridTab->viewport(), Qt::LeftButton, Qt::ShiftModifier, third.center());
  EXPECT_TRUE(f.Choice().Rows()[0].marked);
  EXPECT_FALSE(f.Choice().Rows()[1].marked);
  EXPECT_TRUE(f.Choice().Rows()[2].marked);
  // A mark shows as a background colour in the item's cells, while the number column keeps its
  // plain look.
  EXPECT_TRUE(f.VybGridTab->model()->index(0, 1).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(f.VybGridTab->model()->index(0, 0).data(Qt::BackgroundRole).isValid());

  // Help opens this window's topic and the contents.
  std::vector<int> topics;
  pel::base::CurrentAppContext().openers.show_help = [&topics](int context) { topics.push_back(context); };
  f.MnAktualni->trigger();
  f.MnObsah->trigger();
  // The hook refers to the local vector and must be gone before that vector is.
  pel::base::CurrentAppContext().openers.show_help = nullptr;
  EXPECT_EQ(topics, (std::vector<int>{60030, 50000}));

  QAction* remove_marked = f.GridMenu->findChild<QAction*>("MnOdstranOznacene");
  ASSERT_NE(remove_marked, nullptr);
  remove_marked->trigger();
  ASSERT_EQ(f.Choice().Count(), 1);
  EXPECT_EQ(f.Choice().Rows()[0].item.IdentPol, kept);
  // The remaining row had number 2 and is renumbered to 1.
  EXPECT_EQ(f.VybGridTab->model()->index(0, 0).data().toInt(), 1);

  // Alt+Z removes the only row; one empty row stays and takes the next item.
  f.VybGridTab->setFocus();
  QTest::keyClick(f.VybGridTab, Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(f.Choice().Count(), 0);
  // The grid's row count does not tell an empty choice from one item, as both give 1;
  // Choice().Count() does.
  EXPECT_EQ(f.VybGridTab->model()->rowCount(), 1);
  f.LbPol->setCurrentIndex(f.LbPol->model()->index(offered - 1, 0));
  QTest::mouseClick(f.BTP1, Qt::LeftButton);
  EXPECT_EQ(f.VybGridTab->model()->rowCount(), 1);
  EXPECT_EQ(f.Choice().Count(), 1);
}

TEST_F(ItemChoice, DraggedRowIsSavedUnderItsNewNumber) {
  TVybtabKmen f(File(), "W97T", "5");
  f.LbVybPol->setCurrentRow(9);
  ASSERT_GE(f.LbPol->model()->rowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    f.LbPol->setCurrentIndex(f.LbPol->model()->index(i, 0));
    QTest::mouseClick(f.BTP1, Qt::LeftButton);
  }
  const std::vector<std::string> before{KeyAt(f, 0), KeyAt(f, 1), KeyAt(f, 2)};
  // Saved first, so that the button enabled after the drop shows the drop itself counts as a
  // change.
  ASSERT_TRUE(f.SaveTableItems());
  QAbstractItemModel* m = f.VybGridTab->model();
  EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsDragEnabled);

  // The first row dropped onto the last, then the new last dropped between
  // rows 1 and 2 (before row index 1).
  std::unique_ptr<QMimeData> drag(m->mimeData({m->index(0, 2)}));
  // Row and column -1 with a valid index mean a drop onto that cell. With items A, B, C the first
  // row takes the last place: B, C, A.
  ASSERT_TRUE(m->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, m->index(2, 1)));
  EXPECT_TRUE(f.BtUloz->isEnabled());
  drag.reset(m->mimeData({m->index(2, 2)}));
  // A row number with an invalid index means a drop between rows. A, now last, goes before row
  // index 1: B, C, A becomes B, A, C, the order read from the file below.
  ASSERT_TRUE(m->dropMimeData(drag.get(), Qt::MoveAction, 1, 0, QModelIndex()));
  drag.reset(m->mimeData({m->index(1, 2)}));
  // A copy is refused, since a drop may move a row but not duplicate it; the save that follows
  // still finds B, A, C.
  EXPECT_FALSE(m->dropMimeData(drag.get(), Qt::CopyAction, -1, -1, m->index(0, 1)));
  ASSERT_TRUE(f.SaveTableItems());

  pel::core::IniFile ini;
  ASSERT_TRUE(ini.Load(File()));
  EXPECT_EQ(ini.ReadString("W97T", "1_IdentPol"), before[1]);
  EXPECT_EQ(ini.ReadString("W97T", "2_IdentPol"), before[0]);
  EXPECT_EQ(ini.ReadString("W97T", "3_IdentPol"), before[2]);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(m->index(r, 0).data().toInt(), r + 1);
}

TEST(ItemChoiceCaption, NamesTheCompanyPeriodAndState) {
  App();
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Declared before the fixture, so it is destroyed after it and also runs when an ASSERT ends the
  // test early.
  struct Reset {
    ~Reset() { pel::params::ResetCompanyParams(); }
  } reset;
  pel::samples::RunFixture run(pel::samples::RunOptions{.month = 11, .state = 1});
  run.write_period_files({});
  run.company().params().EnsurePayrollLockFiles();
  // Parameters held from before are dropped once the period files are written, so the caption is
  // built from the state set up here.
  pel::params::ResetCompanyParams();
  TVybtabKmen in_period(run.company().params().GetPayrollWinDir() + "PolTabulky.dat", "W97T", "5");
  EXPECT_EQ(in_period.windowTitle().toStdString(), "Zkusebni firma s.r.o. - 11/2026 IN");
  // Setting P023 to "1" is all that changes between the two windows, and it turns the end of the
  // caption from IN to OUT. The title is set during construction, so neither window has to be
  // shown.
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "1"));
  TVybtabKmen closed(run.company().params().GetPayrollWinDir() + "PolTabulky.dat", "W97T", "5");
  EXPECT_EQ(closed.windowTitle().toStdString(), "Zkusebni firma s.r.o. - 11/2026 OUT");
}

}  // namespace
