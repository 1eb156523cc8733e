#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "mainwindow/frames/ListFrames.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

class ListFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(ListFramesTest, TitleSplitsAtTheMarkerIntoTwoLines) {
  TFrameMain f;
  f.SetTitle("Mzdové položky>>>Novák Jan");
  EXPECT_EQ(f.LabelHorni->text().toStdString(), "Mzdové položky");
  EXPECT_EQ(f.LabelDolni->text().toStdString(), "Novák Jan");
  EXPECT_FALSE(f.LabelDolni->isHidden());
  EXPECT_EQ(f.LabelHorni->toolTip().toStdString(), "Název : Mzdové položky Novák Jan");
  f.SetTitle("Banky");
  EXPECT_EQ(f.LabelHorni->text().toStdString(), "Banky");
  EXPECT_EQ(f.LabelDolni->text().toStdString(), "");
  EXPECT_TRUE(f.LabelDolni->isHidden());
  EXPECT_EQ(f.LabelHorni->toolTip().toStdString(), "Název : Banky");
}

TEST_F(ListFramesTest, EditSwitchTogglesAndCallsBackButMarkingDoesNot) {
  TFrameMain f;
  int toggled = 0, escaped = 0;
  f.OnEditToggled = [&](QObject*) { ++toggled; };
  f.OnEscape = [&](QObject*) { ++escaped; };
  QTest::mouseClick(f.EditCheck, Qt::LeftButton);
  EXPECT_TRUE(f.EditMode());
  EXPECT_TRUE(f.EditCheck->isChecked());
  EXPECT_EQ(f.EditCheck->palette().color(QPalette::WindowText), QColor(Qt::red));
  f.OznacEdit(false);
  EXPECT_FALSE(f.EditCheck->isChecked());
  EXPECT_EQ(f.EditCheck->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(toggled, 1);
  QTest::keyClick(f.EditCheck, Qt::Key_Escape);
  EXPECT_EQ(escaped, 1);
  f.EnableEdit(false);
  EXPECT_FALSE(f.EditCheck->isEnabled());
}

TEST_F(ListFramesTest, NavigationIgnoresAClickWhileTheCallbackRuns) {
  TFrameMain f;
  int next = 0;
  f.OnNext = [&](QObject*) {
    ++next;
    f.SPNextClick();  // re-entered while running
    f.SPPrevClick();
  };
  int prev = 0;
  f.OnPrev = [&](QObject*) { ++prev; };
  f.SPNextClick();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(prev, 0);
  // The guard is cleared afterwards, also after an exception.
  f.OnNext = [](QObject*) { throw std::runtime_error("x"); };
  EXPECT_THROW(f.SPNextClick(), std::runtime_error);
  f.SPPrevClick();
  EXPECT_EQ(prev, 1);
}

TEST_F(ListFramesTest, SelectionFrameButtonsPassTheirTags) {
  TFrameVyberN f(3);
  int tag = 0;
  f.OnButton = [&](int t) { tag = t; };
  f.findChild<QPushButton*>("BtZrus2")->click();
  EXPECT_EQ(tag, 3);
  EXPECT_TRUE(f.findChild<QPushButton*>("BtnVarSymb")->isHidden());

  TFrameVyberN four(4);
  four.DisEnButtons(false);
  EXPECT_FALSE(four.findChild<QPushButton*>("BtTiskF")->isEnabled());
  EXPECT_FALSE(four.findChild<QPushButton*>("BtTiskS")->isEnabled());
  int second = 0;
  four.OnSecondButton = [&](int t) { second = t; };
  four.findChild<QPushButton*>("BtImport")->click();
  EXPECT_EQ(second, 3);

  TFrameVyber one;
  one.NastavText("123");
  EXPECT_EQ(one.EditVyber->text().toStdString(), "123");
}

TEST_F(ListFramesTest, HeaderStripPlacesButtonsForNonEmptyCaptionsAndStopsAtABadWidth) {
  TFHStrNastav settings({"100", "50", "80"}, {"Jméno", "", "Útvar"});
  TFrameHStr1 strip(nullptr, &settings);
  EXPECT_EQ(settings.Frame, &strip);
  ASSERT_EQ(strip.Labels.size(), 2u);
  EXPECT_EQ(strip.Labels[0]->x(), 15);
  EXPECT_EQ(strip.Labels[1]->x(), 165);
  EXPECT_EQ(strip.Labels[1]->width(), 80);
  strip.HighlightLabel(1);
  EXPECT_EQ(strip.Labels[1]->palette().color(QPalette::ButtonText), QColor(Qt::blue));
  EXPECT_EQ(strip.Labels[0]->palette().color(QPalette::ButtonText), QColor(Qt::black));
  strip.SetLabelBounds(0, 70, 10);
  EXPECT_EQ(strip.Labels[0]->x(), 10 + strip.PRadek->x());
  EXPECT_EQ(strip.Labels[0]->width(), 70);
  strip.SetLabelBounds(5, 70, 10);  // beyond the buttons: nothing

  TFHStrNastav bad({"60", "x", "40"}, {"A", "B", "C"});
  TFrameHStr1 partial(nullptr, &bad);
  EXPECT_EQ(partial.Labels.size(), 1u);
}

// The frames as the grid form builds them through the factory.
TEST_F(ListFramesTest, GridFormBuildsThePrintFrameOfItsTopKindWithItsButtons) {
  RegisterListFrames();
  struct Unregister {
    ~Unregister() { UnregisterListFrames(); }
  } unregister;
  struct Case {
    int top_kind;
    const char* selected_caption;
    bool all_enabled;
    bool checked_visible;
    bool boxes_visible;
  };
  for (const Case& c : {Case{2, " Vybrané", true, true, false}, Case{3, "Zpracovat Vybraného", false, false, false},
                        Case{4, " Vybrané", true, true, false}, Case{6, " Vybrané", true, true, false},
                        Case{8, " Vybrané", true, true, true}}) {
    SCOPED_TRACE(c.top_kind);
    pel::tableview::THrprik form;
    form.FFormKind = 2;
    form.FFrameChoice.top_kind = c.top_kind;
    form.FFrameChoice.no_right_frame = true;
    form.Stringgrid->SetColObjectCount(2);
    form.Stringgrid->SetRowObjectCount(3);
    form.FormCreate();
    auto* tisk = qobject_cast<TFrameTisk*>(form.FTopFrame);
    ASSERT_NE(tisk, nullptr);
    EXPECT_EQ(tisk->objectName().toStdString(), "TFrameTisk");
    EXPECT_EQ(tisk->BTiskVybr->text().toStdString(), c.selected_caption);
    EXPECT_EQ(tisk->BTiskVse->isEnabled(), c.all_enabled);
    EXPECT_EQ(!tisk->btZatrhle->isHidden(), c.checked_visible);
    EXPECT_EQ(!tisk->ChBTiskRok->isHidden(), c.boxes_visible);
    if (c.boxes_visible) {
      EXPECT_EQ(tisk->ChBTiskRok->text().toStdString(), "V období uveden příští rok");
    }
    if (c.top_kind == 2) {
      form.show();
      tisk->BTiskVse->click();
      EXPECT_TRUE(form.IsRowMarked(1));
      EXPECT_TRUE(form.IsRowMarked(2));
    }
  }
}

}  // namespace

// The follow-up table's selection frame: "Převzít" hands the current row to
// the table that opened it and closes the table.
TEST_F(ListFramesTest, TheSelectionFramesTakeOverButtonHandsTheRowBack) {
  RegisterListFrames();
  pel::tableview::THrprik opener, related;
  related.FFormKind = 3;
  related.FOpenerForm = &opener;
  opener.FChoiceList.emplace();
  auto& g = *related.Stringgrid;
  g.SetColObjectCount(2);
  g.SetColumnName(1, "STR");
  g.SetRowObjectCount(3);
  g.SetCells(1, 1, "P1");
  g.SetCells(1, 2, "B2");
  related.FormCreate();
  related.show();
  g.SetRow(2);
  auto* take = related.findChild<QPushButton*>("BPrevzit");
  ASSERT_NE(take, nullptr);
  QTest::mouseClick(take, Qt::LeftButton);
  ASSERT_EQ(opener.FChoiceList->size(), 2U);
  EXPECT_EQ((*opener.FChoiceList)[1].text, "B2");
  EXPECT_EQ((*opener.FChoiceList)[1].ident, "STR");
  EXPECT_FALSE(related.isVisible());
}

// While changes are unsaved the printing selection frames close their print
// buttons and the last two items of "Tisk".
TEST_F(ListFramesTest, PrintingSelectionFramesCloseWhileChangesAreUnsaved) {
  RegisterListFrames();
  for (int variant : {4, 6, 3}) {
    pel::tableview::THrprik form;
    pel::tableview::TFrameRequest request;
    request.form = &form;
    const auto* build = pel::tableview::TGridFrameFactory::Instance().Find("TFrameVyber" + std::to_string(variant));
    ASSERT_NE(build, nullptr);
    QWidget* frame = (*build)(request);
    form.MTiskMenu->addAction("a");
    QAction* last = form.MTiskMenu->addAction("b");
    auto* print = frame->findChild<QPushButton*>("BtTiskF");
    form.NastavPriznakEdit(true);
    const bool closes = variant != 3;
    EXPECT_EQ(last->isEnabled(), !closes) << variant;
    if (print) {
      EXPECT_EQ(print->isEnabled(), !closes) << variant;
    }
    form.NastavPriznakEdit(false);
    EXPECT_TRUE(last->isEnabled());
    if (print) {
      EXPECT_TRUE(print->isEnabled());
    }
  }
  UnregisterListFrames();
}

namespace {

// A list screen over rows of texts held by the test, built as the program
// builds its screens.
class TextRowsScreen : public pel::tableview::TKovraRol {
 public:
  explicit TextRowsScreen(int extra_columns = 0)
      : TKovraRol(pel::tableview::TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false)) {
    RowSource = [this] { return static_cast<int>(rows.size()); };
    std::vector<std::string> idents{"KOD", "NAZEV"};
    for (int i = 1; i <= extra_columns; ++i) idents.push_back("S" + std::to_string(i));
    for (const std::string& ident : idents)
      AddColumn(ui::TSloupecRol::Create(ident, ident, "", 80, 0, ident, 1, 20, true, 0, 228, nullptr, ident, "",
                                        nullptr, false, false));
  }
  void GetCellText(int row, int col, std::string& text) override {
    const auto& cells = rows.at(static_cast<std::size_t>(row));
    text = static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : std::string();
  }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void Build(const std::string& title, int form_kind, std::uint8_t top_kind, const std::string& link_column = {},
             pel::core::TObject* link_object = nullptr) {
    BuildForm("W99T", "", title, false, 100, read_only, true, false, 0, 0, link_column, form_kind, link_object,
              pel::tableview::TFrameOptions{top_kind, 0, 0, 1, 0, 0}, nullptr, 0, false);
  }
  // With the header strip over the columns; its settings from the
  // frame parameters when given.
  void BuildWithStrip(const pel::core::TParamFramu* frame_params) {
    BuildForm("W99T", "", "Přehled", false, 100, false, true, false, 0, 0, {}, 4, nullptr,
              pel::tableview::TFrameOptions{0, 0, 0, 1, 0, 1}, frame_params, 0, false);
  }
  std::vector<std::vector<std::string>> rows;
  bool read_only = false;  // a check-mark table, which never edits
};

class ListScreenFramesTest : public ListFramesTest {
 protected:
  void SetUp() override {
    ListFramesTest::SetUp();
    RegisterListFrames();
  }
  void TearDown() override { UnregisterListFrames(); }
};

// The print frames that process without closing show the screen's title
// and follow it when it changes; the others keep their title label hidden.
TEST_F(ListScreenFramesTest, ProcessingPrintFramesCarryTheScreensTitle) {
  const struct {
    std::uint8_t top_kind;
    bool titled;
  } cases[] = {{4, true}, {6, true}, {2, false}, {8, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.top_kind));
    TextRowsScreen screen;
    screen.rows = {{"1", "Novák"}};
    screen.Build("Změna data pro mzdové výměry", 4, c.top_kind);
    ASSERT_NE(screen.Form, nullptr);
    auto* title = screen.Form->findChild<QLabel*>(QStringLiteral("LbNadpis"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(!title->isHidden(), c.titled);
    EXPECT_EQ(title->text().toStdString(), c.titled ? "Změna data pro mzdové výměry" : "");
    screen.Form->SetTableTitle("Výběr zaměstnanců");
    EXPECT_EQ(title->text().toStdString(), c.titled ? "Výběr zaměstnanců" : "");
  }
}

// A follow-up table's "Vybraná položka :" box shows the selection column's
// trimmed text of the row the cursor is on: from the opening on, as the
// user moves and after a row is deleted. Without a selection column it
// stays empty.
TEST_F(ListScreenFramesTest, FollowUpTablesSelectionBoxFollowsTheCurrentRow) {
  const struct {
    const char* what;
    const char* link_column;
    bool with_source;
    int opened_row;  // the search text is found in the name column only
    const char *opened, *moved;
  } cases[] = {
      {"the name column", "NAZEV", true, 2, "Dvořák", "Svoboda"},
      {"the code column", "KOD", true, 1, "10", "30"},
      {"no link column", "", true, 1, "", ""},
      {"a column the table lacks", "JMENO", true, 1, "", ""},
      {"opened from nothing", "NAZEV", false, 1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextRowsScreen screen;
    screen.rows = {{"10", "Novák"}, {"20", "  Dvořák  "}, {"30", "Svoboda "}, {"40", "Černý"}};
    const auto source = pel::core::TSetFomType::CreateWithType("Dvořák");
    screen.Build("Zaměstnanci", 3, 0, c.link_column, c.with_source ? source.get() : nullptr);
    ASSERT_NE(screen.Form, nullptr);
    pel::tableview::THrprik& form = *screen.Form;
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("EditVyber"));
    ASSERT_NE(box, nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    auto& g = *form.Stringgrid;
    ASSERT_EQ(g.Row(), c.opened_row);
    EXPECT_EQ(box->text().toStdString(), c.opened);
    g.SetRow(2);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    ASSERT_EQ(g.Row(), 3);
    EXPECT_EQ(box->text().toStdString(), c.moved);
    // "Odstranit Řádek": the cursor goes with the deleted row to the end of
    // the table, to its empty last row, and the deleted row's text goes.
    ASSERT_TRUE(form.Edit.EditMode());
    QTest::keyClick(&g, Qt::Key_Z, Qt::AltModifier);
    ASSERT_EQ(g.GetCells(2, 3), "Černý");
    ASSERT_EQ(g.Row(), g.RowCount() - 1);
    EXPECT_EQ(box->text().toStdString(), "");
    form.Edit.SetEditMode(false);
    form.hide();
  }
}

// The selection frames with a header grid show the row the cursor is on,
// without the grid's mark column, in columns as wide as the grid's: from the
// opening on and as the user moves. A screen whose kind carries no such frame
// has no header grid.
TEST_F(ListScreenFramesTest, SelectionFramesHeaderGridFollowsTheCurrentRow) {
  const struct {
    int form_kind;
    const char* frame;  // nullptr: no header grid
  } cases[] = {
      {5, "TFrameVyber2"},  {6, "TFrameVyber3"},  {7, "TFrameVyber3"}, {13, "TFrameVyber3"},
      {23, "TFrameVyber3"}, {10, "TFrameVyber5"}, {18, "TFrameVyber5"}, {22, "TFrameVyber7"},
      {24, nullptr},        {3, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form_kind);
    TextRowsScreen screen;
    screen.rows = {{"10", "Novák"}, {"20", "  Dvořák  "}, {"30", "Svoboda"}};
    screen.Build("Evidenční listy", c.form_kind, 0);
    ASSERT_NE(screen.Form, nullptr);
    pel::tableview::THrprik& form = *screen.Form;
    auto* header = form.findChild<QTableWidget*>(QStringLiteral("RadekGrid"));
    if (!c.frame) {
      EXPECT_EQ(header, nullptr);
      continue;
    }
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->parent()->objectName().toStdString(), c.frame);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    auto& g = *form.Stringgrid;
    const auto shown = [header] {
      std::vector<std::string> texts;
      for (int col = 0; col < header->columnCount(); ++col) {
        const QTableWidgetItem* item = header->item(0, col);
        texts.push_back(item ? item->text().toStdString() : "<none>");
      }
      return texts;
    };
    ASSERT_EQ(g.Row(), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"10", "Novák"}));
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    ASSERT_EQ(g.Row(), 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"20", "  Dvořák  "}));
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(shown(), (std::vector<std::string>{"30", "Svoboda"}));
    g.SetColWidths(2, 137);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(shown(), (std::vector<std::string>{"20", "  Dvořák  "}));
    EXPECT_EQ(header->columnWidth(0), g.ColWidths(1));
    EXPECT_EQ(header->columnWidth(1), 137);
    form.hide();
  }
}

// The selection frames that mirror the grid start with one header column
// per data column of the grid (kinds 7 and 23 keep their own three); the
// side frames dock left and right of the grid and their widths become the
// form's margins.
TEST_F(ListScreenFramesTest, SetUpSizesTheSelectionGridAndDocksTheSideFrames) {
  const struct {
    int form_kind;
    bool left, right;
    int header_columns;
  } cases[] = {{6, true, true, 4}, {5, false, true, 4}, {10, true, false, 4}, {22, false, false, 3},
               {7, true, true, 3},  {23, false, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form_kind);
    pel::tableview::THrprik form;
    form.FFormKind = c.form_kind;
    form.FFrameChoice.left_frame = c.left;
    form.FFrameChoice.no_right_frame = !c.right;
    form.Stringgrid->SetColObjectCount(5);
    form.Stringgrid->SetRowObjectCount(3);
    form.FormCreate();
    auto* header = form.findChild<QTableWidget*>(QStringLiteral("RadekGrid"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->columnCount(), c.header_columns);
    auto* left = form.findChild<QFrame*>(QStringLiteral("TFrameLevy"));
    auto* right = form.findChild<QFrame*>(QStringLiteral("TFramePravy"));
    EXPECT_EQ(left != nullptr, c.left);
    EXPECT_EQ(right != nullptr, c.right);
    form.show();
    QApplication::processEvents();
    const int grid_left = form.Stringgrid->mapTo(&form, QPoint()).x();
    if (left) {
      EXPECT_EQ(left->width(), form.FLeftMargin);
      EXPECT_LT(left->mapTo(&form, QPoint()).x(), grid_left);
    } else {
      EXPECT_EQ(form.FLeftMargin, 0);
    }
    if (right) {
      EXPECT_EQ(right->width(), form.FRightMargin);
      EXPECT_GE(right->mapTo(&form, QPoint()).x(), grid_left + form.Stringgrid->width());
    } else {
      EXPECT_EQ(form.FRightMargin, 0);
    }
    form.hide();
  }
}

// The row buttons of "Tisk sestavy " frames follow the screen's kind: the
// cancel button hidden or renamed, the first and fourth ones renamed.
TEST_F(ListScreenFramesTest, SelectionButtonsFollowTheFormKind) {
  const struct {
    int form_kind;
    const char *take, *cancel;  // nullptr: hidden
    const char* fourth;         // nullptr: hidden
  } cases[] = {
      {6, "Aktualizace údajů", "Zrušení / Obnova ", nullptr},
      {14, "Aktualizace údajů", nullptr, nullptr},
      {20, "Aktualizace údajů", "Tisk Angl.verze", nullptr},
      {23, "Zasílaný list", "Aktualizace údajů", nullptr},
      {34, "Označit jako přectené/nepřečtené", nullptr, nullptr},
      {35, "Aktualizace údajů", nullptr, "Znovu vytvořit s údaji z mezd"},
      {37, "Aktualizace údajů", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form_kind);
    TextRowsScreen screen;
    screen.rows = {{"10", "Novák"}};
    screen.Build("Přehled", c.form_kind, 0);
    ASSERT_NE(screen.Form, nullptr);
    const auto button = [&screen](const char* name) {
      return screen.Form->findChild<QPushButton*>(QString::fromLatin1(name));
    };
    ASSERT_NE(button("BtPrevzit1"), nullptr);
    EXPECT_EQ(button("BtPrevzit1")->text().toStdString(), c.take);
    EXPECT_EQ(!button("BtZrus2")->isHidden(), c.cancel != nullptr);
    if (c.cancel) {
      EXPECT_EQ(button("BtZrus2")->text().toStdString(), c.cancel);
    }
    EXPECT_EQ(!button("BtnVarSymb")->isHidden(), c.fourth != nullptr);
    if (c.fourth) {
      EXPECT_EQ(button("BtnVarSymb")->text().toStdString(), c.fourth);
    }
  }
}

// The title frame names the table: a title with ">>>" on two lines, any
// other on one; it follows when the table is renamed.
TEST_F(ListScreenFramesTest, TitleFrameShowsAndFollowsTheTablesTitle) {
  const struct {
    const char *title, *upper, *lower;
  } cases[] = {
      {"Mzdové listy", "Mzdové listy", ""},
      {"Mzdové listy>>>Novák Jan", "Mzdové listy", "Novák Jan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TextRowsScreen screen;
    screen.rows = {{"1", "Novák"}};
    screen.Build(c.title, 4, 1);
    ASSERT_NE(screen.Form, nullptr);
    auto* upper = screen.Form->findChild<QLabel*>(QStringLiteral("LabelHorni"));
    auto* lower = screen.Form->findChild<QLabel*>(QStringLiteral("LabelDolni"));
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->text().toStdString(), c.upper);
    EXPECT_EQ(lower->text().toStdString(), c.lower);
    EXPECT_EQ(!lower->isHidden(), *c.lower != 0);
    screen.Form->SetTableTitle("Výběr zaměstnanců");
    EXPECT_EQ(upper->text().toStdString(), "Výběr zaměstnanců");
    EXPECT_TRUE(lower->isHidden());
  }
}

// The header strip moves with the grid as the cursor scrolls it sideways:
// 8 pixels in at the first data column, one column width and its grid line
// further left for every column scrolled off. A strip without its own
// columns stays where it is.
TEST_F(ListScreenFramesTest, HeaderStripScrollsWithTheGrid) {
  for (const bool with_settings : {true, false}) {
    SCOPED_TRACE(with_settings);
    TextRowsScreen screen(10);
    screen.rows = {{"1", "Novák"}, {"2", "Svoboda"}};
    pel::core::TParamFramu params;
    params.AddSettings(nullptr, nullptr, nullptr, nullptr, nullptr,
                       std::make_unique<TFHStrNastav>(std::vector<std::string>{"25", "80", "80"},
                                                      std::vector<std::string>{"", "Kód", "Název"}),
                       nullptr);
    screen.BuildWithStrip(with_settings ? &params : nullptr);
    ASSERT_NE(screen.Form, nullptr);
    pel::tableview::THrprik& form = *screen.Form;
    auto* strip = form.findChild<QFrame*>(QStringLiteral("PRadek"));
    ASSERT_NE(strip, nullptr);
    form.show();
    form.setMinimumSize(0, 0);
    form.resize(320, 300);
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    auto& g = *form.Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) g.SetColWidths(c, 80);
    g.setFocus();
    const int start = strip->x();
    for (int i = 0; i < 11; ++i) QTest::keyClick(&g, Qt::Key_Right);
    QApplication::processEvents();
    const int left = g.LeftCol();
    ASSERT_GT(left, 2);
    EXPECT_EQ(strip->x(), with_settings ? 8 - 81 * (left - 1) : start);
    for (int i = 0; i < 11; ++i) QTest::keyClick(&g, Qt::Key_Left);
    QApplication::processEvents();
    ASSERT_EQ(g.LeftCol(), 1);
    EXPECT_EQ(strip->x(), with_settings ? 8 : start);
    form.Edit.SetEditMode(false);
    form.hide();
  }
}

// The title frame's "Úprava" switch and the form's edit mode go together
// whichever of them the user works: the switch, or Ctrl+E in the grid. A
// table that never edits has the switch closed.
TEST_F(ListScreenFramesTest, TitleFramesEditSwitchFollowsTheFormsEditMode) {
  for (const bool read_only : {false, true}) {
    SCOPED_TRACE(read_only);
    TextRowsScreen screen;
    screen.rows = {{"1", "Novák"}};
    screen.read_only = read_only;
    screen.Build("Zaměstnanci", 4, 1);
    ASSERT_NE(screen.Form, nullptr);
    pel::tableview::THrprik& form = *screen.Form;
    auto* edit = form.findChild<QCheckBox*>(QStringLiteral("EditCheck"));
    ASSERT_NE(edit, nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    EXPECT_EQ(edit->isEnabled(), !read_only);
    // The screen may open already editing; the switch shows it either way.
    EXPECT_EQ(edit->isChecked(), form.Edit.EditMode());
    auto& g = *form.Stringgrid;
    g.setFocus();
    const auto switch_by = [&](const char* how) {
      SCOPED_TRACE(how);
      const bool was = form.Edit.EditMode();
      if (*how == 'k') QTest::keyClick(&g, Qt::Key_E, Qt::ControlModifier);
      else QTest::mouseClick(edit, Qt::LeftButton);
      EXPECT_EQ(form.Edit.EditMode(), read_only ? false : !was);
      EXPECT_EQ(edit->isChecked(), form.Edit.EditMode());
      EXPECT_EQ(edit->palette().color(QPalette::WindowText),
                form.Edit.EditMode() ? QColor(Qt::red) : QColor(Qt::blue));
    };
    switch_by("key");
    switch_by("key");
    if (!read_only) switch_by("click");
    form.Edit.SetEditMode(false);
    // Esc in the switch closes the screen.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    form.hide();
  }
}

}  // namespace
