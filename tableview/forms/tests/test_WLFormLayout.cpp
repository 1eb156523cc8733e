/*
 * Checks how the grid form puts itself together and how it behaves as a window: which frames and
 * menus it takes from the factory, how its menu options act and are kept, and how it sizes itself
 * and its rows. Tests register builders in the shared TGridFrameFactory, make a form with NewForm
 * or KeptForm, and let FormCreate ask the factory for the parts that the form's kind and frame
 * choice call for. Kind, frame choice and settings place therefore have to be set before
 * FormCreate. Since the factory is one object for the whole program, each test takes its builders
 * out again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "core/app/app_helpers.h"
#include "core/ini/ini_file.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::TFrameRequest;
using pel::tableview::TGridFrameFactory;
using pel::tableview::THrprik;

namespace {

// Stand-ins for frames of other subsystems, registered for one test.
struct StandIns {
  // The builders keep this, and the bottom frame's hooks are stored in the form. A StandIns object
  // must therefore be declared before the forms that use it, so that it is destroyed after them.
  StandIns() {
    auto& f = TGridFrameFactory::Instance();
    f.Register("TFrameTisk", [this](const TFrameRequest& r) {
      ++built;
      auto* w = new QWidget(r.form);
      auto* l = new QVBoxLayout(w);
      // These pointers lead into the request and are used only while the builder runs; connect
      // stores its own copy of the function, so the buttons keep working afterwards.
      const std::pair<const char*, const std::function<void()>*> buttons[] = {
          {"BVybrane", &r.selected}, {"BVsechny", &r.all}, {"BZatrhle", &r.checked}, {"BZrusit", &r.cancel}};
      for (const auto& [name, run] : buttons) {
        auto* b = new QPushButton(name, w);
        b->setObjectName(name);
        // A button is enabled only if the form supplied a function for it. The tests read from
        // this which actions a top kind offers.
        b->setEnabled(static_cast<bool>(*run));
        if (*run) QObject::connect(b, &QPushButton::clicked, w, *run);
        l->addWidget(b);
      }
      return w;
    });
    f.Register("TFrameVyber3", [this](const TFrameRequest& r) {
      ++built;
      return new QLabel("Vyber3", r.form);
    });
    f.Register("TExportMenu", [this](const TFrameRequest& r) {
      ++built;
      auto* m = new QMenu("Export", r.form);
      m->setObjectName("TExportMenu");
      return m;
    });
    f.Register("TFrameDolniS", [this](const TFrameRequest& r) {
      ++built;
      auto* status = new QLabel(r.form);
      // The bottom frame hooks itself into the form, which then pushes status text and row
      // position to it. The label belongs to the form as a child widget.
      r.form->FOnStatusText = [status](const std::string& s) { status->setText(QString::fromStdString(s)); };
      r.form->FOnRowPosition = [this](int row, int rows) { position = {row, rows}; };
      return status;
    });
  }
  // The factory outlives the test, so builders left in it would hold a dangling this.
  ~StandIns() {
    for (const char* n : {"TFrameTisk", "TFrameVyber3", "TExportMenu", "TFrameDolniS"})
      TGridFrameFactory::Instance().Unregister(n);
  }
  // Counts builds over all four names together.
  int built = 0;
  // Starts at a value that no row position gives, so an uncalled hook can be told from a report of
  // row 0.
  std::pair<int, int> position{-9, -9};
};

// Sets up the form without calling FormCreate, so that a test can still change settings that
// FormCreate reads. Data row r holds "r" and its number in column 1 and the number alone in column
// 2, e.g. "r2" and "2".
std::unique_ptr<THrprik> NewForm(int kind, int top, int bottom, int rows) {
  App();
  auto form = std::make_unique<THrprik>();
  form->FFormKind = kind;
  form->FFrameChoice.top_kind = top;
  form->FFrameChoice.bottom_kind = bottom;
  form->FFrameChoice.no_right_frame = true;
  auto& g = *form->Stringgrid;
  g.SetColObjectCount(3);
  // One more than the data rows, for header row 0.
  g.SetRowObjectCount(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    g.SetCells(1, r, "r" + std::to_string(r));
    g.SetCells(2, r, std::to_string(r));
  }
  return form;
}

}  // namespace

TEST(THrprikLayout, FramesComeFromTheFactoryAndMissingOnesAreLeftOut) {
  // Declared before the form so that the host is in place for the form's whole life.
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  StandIns stand_ins;
  // Kind 13 asks for TFrameVyber3, TExportMenu and TExportMenu13 (not
  // registered); top kind 2 for TFrameTisk, bottom kind 0 for TFrameDolniS.
  auto form = NewForm(13, 2, 0, 3);
  form->FormCreate();
  form->FormCreate();  // once only
  // Two calls of FormCreate and still four builds: TFrameVyber3, TExportMenu, TFrameTisk and
  // TFrameDolniS. TExportMenu13 has no builder and is left out without an error.
  EXPECT_EQ(stand_ins.built, 4);
  EXPECT_EQ(form->FTopFrame->objectName().toStdString(), "TFrameTisk");
  EXPECT_EQ(form->FSelectionFrame->objectName().toStdString(), "TFrameVyber3");
  ASSERT_EQ(form->FMenus.size(), 1U);
  ASSERT_NE(form->menuBar()->actions().front()->menu(), nullptr);
  EXPECT_EQ(form->menuBar()->actions().front()->menu()->objectName().toStdString(), "TExportMenu");
  EXPECT_EQ(form->FRightFrame, nullptr);
  // Before the user moves, the form has reported row 0 of 3 data rows.
  EXPECT_EQ(stand_ins.position, std::make_pair(0, 3));
  // The first status text reaches the bottom frame (auto-advance starts on).
  EXPECT_EQ(qobject_cast<QLabel*>(form->FBottomFrame)->text().toStdString(), "/ Posun zapnut");

  form->show();
  QApplication::processEvents();
  // Docked: top frame and selection frame above the grid, status below.
  EXPECT_LT(form->FTopFrame->mapTo(form.get(), QPoint()).y(), form->Stringgrid->mapTo(form.get(), QPoint()).y());
  // Both positions are mapped to the form first, as the frames and the grid need not share a
  // parent.
  EXPECT_GT(form->FBottomFrame->mapTo(form.get(), QPoint()).y(), form->Stringgrid->mapTo(form.get(), QPoint()).y());
  // " Všechny" of top kind 2 marks every row and closes the form.
  form->findChild<QPushButton*>("BVsechny")->click();
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(form->IsRowMarked(r)) << r;
  // The selection is finished when the form closes, so the lock on it must be gone.
  EXPECT_FALSE(form->FSelectionLock);
  EXPECT_FALSE(form->isVisible());
}

// An import menu's entry that took the focus away (as its file dialog does)
// gives it back to the grid when it is done.
TEST(THrprikLayout, ImportMenuEntriesGiveTheFocusBackToTheGrid) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  // Filled in only after the form exists. The menu's handler refers to the variable itself and so
  // sees the later value when the entry is clicked.
  QLineEdit* elsewhere = nullptr;
  bool ran = false;
  TGridFrameFactory::Instance().Register("TImporttMenu4", [&](const TFrameRequest& r) {
    auto* m = new QMenu("&Import", r.form);
    m->setObjectName("TImporttMenu4");
    QAction* a = m->addAction("Načíst sloupec");
    a->setObjectName("ImportColumn");
    QObject::connect(a, &QAction::triggered, m, [&] {
      ran = true;
      elsewhere->setFocus();
    });
    return m;
  });
  auto form = NewForm(-16, 0, 30, 2);
  form->FormCreate();
  form->show();
  // A child of the grid, so that focus can leave the grid and still stay within the same window.
  elsewhere = new QLineEdit(form->Stringgrid);
  elsewhere->show();
  QApplication::setActiveWindow(form.get());
  // A widget has the keyboard focus only in the active window; without this wait the check at the
  // end could fail for the wrong reason.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* menu = form->findChild<QMenu*>("TImporttMenu4");
  ASSERT_NE(menu, nullptr);
  QMenuBar* bar = form->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
  // The popup must be on screen before a click can be sent to one of its entries.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QAction* entry = menu->findChild<QAction*>("ImportColumn");
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
  QApplication::processEvents();
  // The builder refers to locals of this test, so it is removed before they go.
  TGridFrameFactory::Instance().Unregister("TImporttMenu4");
  EXPECT_TRUE(ran);
  EXPECT_TRUE(form->Stringgrid->hasFocus());
}

namespace {

// Opens a menu of the bar and clicks one of its entries, as the user does.
void ClickMenuEntry(THrprik& form, QMenu* menu, QAction* entry) {
  // An ASSERT in a helper ends only the helper, not the test that called it; the caller carries
  // on, and its own checks then fail as well.
  QMenuBar* bar = form.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
  QApplication::processEvents();
}

}  // namespace

// "Nabízet při zadávání data předchozího řádku" switches the offer on and off
// and the status text says so; "Označit/Vybrat řádek" of "Editace" turns the
// current row's marks round.
TEST(THrprikLayout, SettingsAndEditMenusOfferThePreviousRowAndMarkTheRow) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  StandIns stand_ins;
  auto form = NewForm(0, 0, 0, 3);
  form->FormCreate();
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* status = qobject_cast<QLabel*>(form->FBottomFrame);
  QAction* offer = form->findChild<QAction*>("fDataRowBeffore");
  ASSERT_NE(offer, nullptr);
  // The offer starts switched off, both in the menu and in the form's own flag, and the two have
  // to change together.
  EXPECT_FALSE(offer->isChecked());
  EXPECT_FALSE(form->FOfferPrevious);
  ClickMenuEntry(*form, form->MNastaveni, offer);
  EXPECT_TRUE(offer->isChecked());
  EXPECT_TRUE(form->FOfferPrevious);
  // The status text is put together from the options that are on, each introduced by a slash, so
  // the second part is added to the first and disappears with its option.
  EXPECT_EQ(status->text().toStdString(), "/ Posun zapnut/ Doplňování povoleno");
  ClickMenuEntry(*form, form->MNastaveni, offer);
  EXPECT_FALSE(form->FOfferPrevious);
  EXPECT_EQ(status->text().toStdString(), "/ Posun zapnut");

  // Row 2 is made current first, since the menu entry acts on the current row; row 1 is checked to
  // show that no other one is marked.
  form->Stringgrid->SetRow(2);
  QAction* mark = form->findChild<QAction*>("MOznacitRadek");
  ASSERT_NE(mark, nullptr);
  ClickMenuEntry(*form, form->MEditace, mark);
  EXPECT_TRUE(form->IsRowMarked(2));
  EXPECT_FALSE(form->IsRowMarked(1));
  ClickMenuEntry(*form, form->MEditace, mark);
  EXPECT_FALSE(form->IsRowMarked(2));
  // A form of this kind has the entry for marking by a specification, but it cannot be chosen.
  EXPECT_FALSE(form->findChild<QAction*>("MOznacitDleSpec")->isEnabled());
}

namespace {

// Opens a menu of the bar with the mouse, goes down to its submenu by the
// arrow keys, opens it by the right arrow and chooses an entry by Enter.
void ChooseSubmenuEntry(THrprik& form, QMenu* menu, QMenu* submenu, QAction* entry) {
  QMenuBar* bar = form.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  const QList<QAction*> items = menu->actions();
  // The first press of Down lands on entry 0, so an entry at index 3 takes four presses; hence the
  // loop runs up to and including at.
  const auto at = std::find(items.begin(), items.end(), submenu->menuAction()) - items.begin();
  for (qsizetype i = 0; i <= at; ++i) QTest::keyClick(menu, Qt::Key_Down);
  // Stops here if the count of presses did not lead to the submenu, before a wrong entry could be
  // opened.
  ASSERT_EQ(menu->activeAction(), submenu->menuAction());
  QTest::keyClick(menu, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
  // At most one press for each entry, so the loop ends even when the wanted entry cannot be
  // reached; the check after it reports that.
  for (qsizetype i = 0; i < submenu->actions().size() && submenu->activeAction() != entry; ++i)
    QTest::keyClick(submenu, Qt::Key_Down);
  ASSERT_EQ(submenu->activeAction(), entry);
  QTest::keyClick(submenu, Qt::Key_Return);
  QApplication::processEvents();
}

// Builds a form that keeps its settings. Two forms made with the same kind and place share what
// was stored, which is how the tests imitate closing a form and opening it again. The three fields
// are set before FormCreate so that the stored choice is already applied when it returns.
std::unique_ptr<THrprik> KeptForm(int kind, const pel::tableview::TGridSettingsPlace& place) {
  auto form = NewForm(kind, 0, 0, 3);
  form->FTableId = "W99T";
  form->FKeepSettings = true;
  form->FSettingsPlace = place;
  form->FormCreate();
  return form;
}

}  // namespace

// "Zap/Vyp posun při zadávání " of "&Nastavení " switches the move to the
// next cell after an entry off and on, and the status text says so.
TEST(THrprikLayout, TheSettingsMenuSwitchesTheMoveAfterEntry) {
  // The option starts switched on, unlike the offer of the previous row, so the first click clears
  // the status text and the second brings it back.
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  StandIns stand_ins;
  auto form = NewForm(0, 0, 0, 3);
  form->FormCreate();
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* status = qobject_cast<QLabel*>(form->FBottomFrame);
  QAction* advance = form->findChild<QAction*>("MPosunZad");
  ASSERT_NE(advance, nullptr);
  EXPECT_EQ(status->text().toStdString(), "/ Posun zapnut");
  ClickMenuEntry(*form, form->MNastaveni, advance);
  EXPECT_EQ(status->text().toStdString(), "");
  ClickMenuEntry(*form, form->MNastaveni, advance);
  EXPECT_EQ(status->text().toStdString(), "/ Posun zapnut");
}

// "Plocha" of "&Nastavení ": off, the form keeps where the user put it and
// the size he gave it; switched on again, it is centred or fitted at once;
// the choice is kept for the next opening.
TEST(THrprikLayout, ThePlacementOptionsCentreAndFitTheFormAndAreKept) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  pel::samples::TempDir dir;
  const pel::tableview::TGridSettingsPlace place{dir.path(), 3, 7, "", 0, "/data/", ""};
  auto form = KeptForm(0, place);
  // Wide enough for the whole menu bar.
  form->Stringgrid->SetColWidths(1, 700);
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->NastavRozmery();
  // The fitted size serves as the reference for the rest of the test; it depends on fonts and
  // style, so it is measured and not written as a number.
  const QSize fitted = form->size();
  ASSERT_EQ(form->Plocha->title().toStdString(), "Plocha");
  EXPECT_EQ(form->MAutcentr->text().toStdString(), "Automaticky centrovat ");
  EXPECT_EQ(form->MPrizpVelikos->text().toStdString(), "Přizpůsobovat velikosti tabulky");
  EXPECT_TRUE(form->MAutcentr->isChecked());
  EXPECT_TRUE(form->MPrizpVelikos->isChecked());

  // Both options start switched on, so one choice of each turns it off. This is done before moving
  // and resizing, so that the form keeps what it is given.
  ChooseSubmenuEntry(*form, form->MNastaveni, form->Plocha, form->MAutcentr);
  ChooseSubmenuEntry(*form, form->MNastaveni, form->Plocha, form->MPrizpVelikos);
  EXPECT_FALSE(form->MAutcentr->isChecked());
  EXPECT_FALSE(form->MPrizpVelikos->isChecked());
  form->move(3, 3);
  // Clearly larger than fitted, so that a return to the fitted size can be seen.
  form->resize(fitted.width() + 120, fitted.height() + 90);
  QApplication::processEvents();
  // The position is read back after the events and not taken as (3, 3), because the window system
  // may place the window a little differently.
  const QPoint put = form->pos();

  // Fitting on again gives the fitted size, and the form stays where it was put.
  ChooseSubmenuEntry(*form, form->MNastaveni, form->Plocha, form->MPrizpVelikos);
  EXPECT_TRUE(form->MPrizpVelikos->isChecked());
  EXPECT_EQ(form->size(), fitted);
  EXPECT_EQ(form->pos(), put);

  // Centring on again centres it on the screen.
  ChooseSubmenuEntry(*form, form->MNastaveni, form->Plocha, form->MAutcentr);
  EXPECT_TRUE(form->MAutcentr->isChecked());
  const QRect area = form->screen()->availableGeometry();
  EXPECT_NE(form->pos(), put);
  // The frame's centre is compared, title bar included; two pixels are allowed for halving odd
  // sizes.
  EXPECT_LE(std::abs(form->frameGeometry().center().x() - area.center().x()), 2);
  EXPECT_LE(std::abs(form->frameGeometry().center().y() - area.center().y()), 2);

  // Switches fitting off but leaves centring on. With different values the reopened form shows
  // that each option was stored under its own setting and not mixed up with the other.
  ChooseSubmenuEntry(*form, form->MNastaveni, form->Plocha, form->MPrizpVelikos);
  EXPECT_TRUE(form->close());
  auto again = KeptForm(0, place);
  EXPECT_TRUE(again->MAutcentr->isChecked());
  EXPECT_FALSE(again->MPrizpVelikos->isChecked());
}

// The forms that import rows (kinds -3, -4 and -18) offer skipping the
// personal-number column in "&Nastavení "; the choice is kept, and entry
// then goes past that column.
TEST(THrprikLayout, TheImportFormsOfferSkippingThePersonalNumber) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  const std::pair<int, bool> kinds[] = {{-3, true}, {-4, true}, {-18, true}, {-13, false}, {0, false}, {16, false}};
  for (const auto& [kind, offered] : kinds) {
    // A new folder for each kind, so a choice kept by one cannot turn up in the next.
    pel::samples::TempDir dir;
    const pel::tableview::TGridSettingsPlace place{dir.path(), 3, 7, "", 0, "/data/", ""};
    auto form = KeptForm(kind, place);
    // The form is not shown yet; an action's visibility is its own property and does not depend on
    // the window.
    EXPECT_EQ(form->MnPreskokPolozky->isVisible(), offered) << kind;
    // Where the option is not offered there is nothing further to switch or keep.
    if (!offered) continue;
    EXPECT_EQ(form->MnPreskokPolozky->text().toStdString(), "Přeskakovat sloupec \"Osobní číslo\"");
    EXPECT_EQ(form->MnPreskokPolozky->toolTip().toStdString(), "Pokud zaškrtnuto, pak se zadává první Jméno a Příjmení");
    EXPECT_FALSE(form->MnPreskokPolozky->isChecked()) << kind;
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ClickMenuEntry(*form, form->MNastaveni, form->MnPreskokPolozky);
    EXPECT_TRUE(form->MnPreskokPolozky->isChecked()) << kind;
    EXPECT_TRUE(form->close());
    // The same kind and folder again, as when the user opens the form the next time.
    auto again = KeptForm(kind, place);
    EXPECT_TRUE(again->MnPreskokPolozky->isChecked()) << kind;
  }
}

TEST(THrprikLayout, TopFrameButtonsFollowTheTopKind) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  StandIns stand_ins;
  auto form = NewForm(0, 3, 30, 2);
  form->FormCreate();
  EXPECT_TRUE(form->findChild<QPushButton*>("BVybrane")->isEnabled());
  EXPECT_FALSE(form->findChild<QPushButton*>("BVsechny")->isEnabled());
  EXPECT_FALSE(form->findChild<QPushButton*>("BZatrhle")->isEnabled());
  EXPECT_EQ(form->FBottomFrame, nullptr);  // bottom kind 30 has no frame
  int calls = 0;
  std::string text = "?";
  // With top kind 6 both buttons call FOnProcessSelection and the form stays open, unlike the
  // button of top kind 2, which closes it.
  auto keep = NewForm(0, 6, 2, 2);
  keep->FOnProcessSelection = [&](int, const std::string& t) {
    ++calls;
    text = t;
  };
  keep->FormCreate();
  keep->show();
  keep->findChild<QPushButton*>("BVybrane")->click();
  keep->findChild<QPushButton*>("BZatrhle")->click();
  // One call for each button; text holds what the later one passed.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(text, "xxx");
  EXPECT_TRUE(keep->isVisible());
}

TEST(THrprikLayout, SizingFitsTheDataAndPlacesTheSortButton) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  // Both forms have the same data and differ only in the table id, so a difference in size can
  // come only from that id.
  auto small = NewForm(0, 0, 0, 2);
  small->FTableId = "W24T";
  auto plain = NewForm(0, 0, 0, 2);
  plain->FTableId = "W99T";
  for (auto* f : {small.get(), plain.get()}) {
    f->FormCreate();
    f->show();
    f->NastavRozmery();
  }
  // Two data rows, the trailing row and the header: fewer than five rows,
  // so "W24T" gets room for fifteen more header rows.
  EXPECT_EQ(small->Stringgrid->RowCount(), 4);
  // Column 0 holds the row numbers, and the trailing row is numbered like the data rows.
  EXPECT_EQ(small->Stringgrid->GetCells(0, 3), "3");
  // Measured in heights of the header row and as a difference between the forms, so the test does
  // not depend on the font or on the size of the frames.
  EXPECT_EQ(small->height() - plain->height(), 15 * small->Stringgrid->RowHeights(0));
  EXPECT_EQ(small->width(), plain->width());
  const QRect cell = plain->Stringgrid->CellRect(0, 0);
  EXPECT_EQ(plain->SortButton->geometry(), QRect(cell.x() + 2, cell.y() + 2, cell.width(), cell.height()));
}

TEST(THrprikLayout, MultiLineCellsMakeTheirRowsTallerOnly) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  auto form = NewForm(0, 0, 0, 3);
  auto memo = ui::TSloupecRol::Create("POZN", "Poznámka", "", 60, 0, "F", 1, 200, true, 3, 228, nullptr,
                                      "Poznámka", "", nullptr, false, false);
  auto& g = *form->Stringgrid;
  g.GetColumnParams(2)->Definition = memo.get();
  // Narrow enough that the twelve words below need more than two lines.
  g.SetColWidths(2, 60);
  g.SetCells(2, 1, "jedno dvě tři čtyři pět šest sedm osm devět deset jedenáct dvanáct");
  g.SetCells(2, 2, "");
  // Set far above what the short text needs, to show that the update only makes rows taller.
  g.SetRowHeights(3, 200);
  g.SetCells(2, 3, "krátce");
  const int normal = g.DefaultRowHeight();
  form->UpdateRowHeightsForMemo();
  EXPECT_GT(g.RowHeights(1), 2 * normal);
  // An empty cell asks for no extra height, so its row keeps the default.
  EXPECT_EQ(g.RowHeights(2), normal);
  EXPECT_EQ(g.RowHeights(3), 200);  // never shrunk
  // The update has to leave drawing switched on when it returns.
  EXPECT_TRUE(g.DrawingEnabled);
}

namespace {

// Carries a number so that a test can see which of several settings objects a frame was given. The
// builder finds it by dynamic_cast, which gives null for no settings or settings of another type.
struct NumberedSettings : pel::core::TFrameSettings {
  explicit NumberedSettings(int n) : n(n) {}
  int n;
};

// Looks only at the menu's own entries, not into submenus, and compares the whole text exactly.
bool HasEntry(const QWidget* menu, const char* text) {
  for (const QAction* a : menu->actions())
    if (a->text() == text) return true;
  return false;
}

}  // namespace

TEST(THrprikLayout, FramesGetTheirSettingsAndMenusPlaceTheirEntries) {
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  auto& factory = TGridFrameFactory::Instance();
  std::map<std::string, int> settings_seen;
  int mode = -1;
  // The builder copies name but refers to the map: the loop variable changes with each pass, while
  // the map lives until the builders are unregistered.
  for (const char* name : {"TFrameMain1", "TFrameHStr1", "TFrameDolniS"})
    factory.Register(name, [&settings_seen, name](const TFrameRequest& r) {
      const auto* s = dynamic_cast<const NumberedSettings*>(r.settings);
      // -1 stands for a frame that was built without settings, as opposed to one that was not
      // built and has no entry in the map.
      settings_seen[name] = s ? s->n : -1;
      return new QWidget(r.form);
    });
  factory.Register("TExportMenu", [&mode](const TFrameRequest& r) {
    mode = r.mode;
    auto* m = new QMenu("Export", r.form);
    m->setObjectName("TExportMenu");
    // Each entry says through this property where it belongs, and the form moves it there: into
    // the print menu, the edit menu, the popup menu or straight onto the menu bar.
    for (const char* place : {"print", "edit", "popup", "main3"})
      m->addAction(QString("entry ") + place)->setProperty(pel::tableview::kMenuEntryPlace, place);
    return m;
  });

  pel::core::TParamFramu params;
  // Each number equals the zero-based position of its argument, so the value a frame reports tells
  // which slot it was served from; the three empty slots stay null.
  params.AddSettings(std::make_unique<NumberedSettings>(0), std::make_unique<NumberedSettings>(1), nullptr, nullptr,
                     std::make_unique<NumberedSettings>(4), std::make_unique<NumberedSettings>(5), nullptr);
  for (const bool with_params : {true, false}) {
    SCOPED_TRACE(with_params);
    // Emptied for each pass, so the second one cannot succeed on the results of the first.
    settings_seen.clear();
    auto form = NewForm(14, 0, 0, 2);
    form->FFrameChoice.upper_frame = true;
    form->FFrameChoice.header_strip = true;
    // The form gets only a pointer. The parameters are declared outside the loop and so outlive
    // each form that uses them.
    if (with_params) form->FFrameParams = &params;
    form->FormCreate();
    const int none = -1;
    // The whole map is compared: TFrameMain1 gets slot 1, TFrameHStr1 slot 5 and TFrameDolniS slot
    // 4. Without parameters the same three frames are still built, each with no settings.
    EXPECT_EQ(settings_seen, (std::map<std::string, int>{{"TFrameMain1", with_params ? 1 : none},
                                                         {"TFrameHStr1", with_params ? 5 : none},
                                                         {"TFrameDolniS", with_params ? 4 : none}}));
    EXPECT_EQ(mode, 1);  // kind 14 hands its export menu mode 1
    const QList<QAction*> bar = form->menuBar()->actions();
    // Protects the indexing below; a failed EXPECT would go on and read past the end of the list.
    ASSERT_GE(bar.size(), 3);
    ASSERT_NE(bar[0]->menu(), nullptr);
    EXPECT_EQ(bar[0]->menu()->objectName().toStdString(), "TExportMenu");
    // "main3" means the third place on the bar, which is index 2.
    EXPECT_EQ(bar[2]->text().toStdString(), "entry main3");
    EXPECT_TRUE(HasEntry(form->MTiskMenu, "entry print"));
    EXPECT_TRUE(HasEntry(form->MEditace, "entry edit"));
    EXPECT_TRUE(HasEntry(form->PopMemu, "entry popup"));
    // An entry goes to its own place only and is not repeated in the other menus.
    EXPECT_FALSE(HasEntry(form->PopMemu, "entry print"));
  }
  // Taken out last, since the builders refer to locals of this test.
  for (const char* name : {"TFrameMain1", "TFrameHStr1", "TFrameDolniS", "TExportMenu"}) factory.Unregister(name);
}

TEST(THrprikLayout, TheSuitesFontsAreRegisteredOnlyWhenTheirFilesAreThere) {
  App();
  pel::samples::TempDir dir;
  // The slash at the end is needed: file names are joined to the folder as plain text, as in the
  // copy below.
  const std::string folder = dir.path() + "/";
  EXPECT_EQ(THrprik::RegisterSuiteFonts(folder), 0);  // no files: nothing, silently
  // A font installed on the system is copied under one of the expected names. copy_file throws if
  // the source is not there, so the test needs that font package.
  std::filesystem::copy_file("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                             folder + "fulv12.ttf");
  // One file of two is there; a folder that does not exist registers nothing.
  EXPECT_EQ(THrprik::RegisterSuiteFonts(folder), 1);
  EXPECT_EQ(THrprik::RegisterSuiteFonts("/nonexistent/folder/"), 0);
}
