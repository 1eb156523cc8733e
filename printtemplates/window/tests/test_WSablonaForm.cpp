/*
 * Drives the template editing window as a user would, through mouse, keys and menu actions, and
 * checks the editors, the files and the printed result. The fixture gives each test its own folder
 * tree, a fixed date, a recording dialog host and one window, which Open() creates and replaces. A
 * typical test types tags into the first-page, body and last-page editors, merges them with the
 * grid rows into the output editor and then compares text or formatting. File choosers, search
 * prompts and the print dialog are replaced by callbacks, and answers to questions are queued on
 * the host before the step that asks. Focus matters throughout: the window's actions work on the
 * editor that last had it, so the helpers click into an editor before they type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QFontComboBox>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QKeyEvent>
#include <QWheelEvent>

#include "core/rtf/rtf.h"
#include "printtemplates/output/OutputFile.h"
#include "printtemplates/output/TemplatePrint.h"
#include "printtemplates/rtf/TemplateFile.h"
#include "printtemplates/window/RtfTextDocument.h"
#include "printtemplates/window/TemplateEditor.h"
#include "printtemplates/window/TemplateRuler.h"
#include "printtemplates/window/TemplateWindowOpener.h"
#include "printtemplates/window/WSablonaForm.h"
#include "printtemplates/window/tests/window_test_app.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::printtemplates::window {
namespace {

namespace fs = std::filesystem;
using testing::App;

// Row 0 holds the captions and column 0 the row numbers, and marked has one entry per row
// including the captions. The names differ in length so that padding shows, and the amounts run
// from one digit to seven.
rtf::TemplateGrid ThreeRows() {
  rtf::TemplateGrid g;
  g.cells = {{"", "Příjmení", "Částka"}, {"1", "Adam", "1234567"}, {"2", "Bárta", "50"}, {"3", "Cibulka", "7"}};
  g.marked = {false, false, false, false};
  return g;
}

// Key presses carrying the characters (Czech letters too, which the test
// library's key tables do not know).
void Keys(QWidget* w, const QString& text) {
  for (const QChar ch : text) {
    // Only ASCII letters and digits get a key code. Other characters, such as "ř" or "<", are sent
    // with code 0 and arrive through the event's text alone.
    const int key = ch.isLetterOrNumber() && ch.unicode() < 0x80 ? ch.toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
  }
}

// Owns what a test leaves outside the process, a temporary folder, and what must be torn down in
// order: the window first, then the dialog host. The member order at the end of the struct
// supports this, as members are destroyed from the last to the first.
struct TemplateWindowForm : ::testing::Test {
  TemplateWindowForm() {
    App();
    // The scoped holder takes ownership; this pointer is only for queueing answers and reading
    // what was shown.
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    // The process id and the test name keep parallel runs apart. The folder is removed before it
    // is created, as a crashed run with the same id could have left files behind.
    dir = fs::temp_directory_path() / ("pel_template_window_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "VLASTNI");
    fs::create_directories(dir / "PREDNASTAVENE");
  }
  ~TemplateWindowForm() override {
    // The window goes before its folder, so nothing it still does while closing down meets missing
    // directories.
    window.reset();
    fs::remove_all(dir);
  }

  // Points each path of the window into the test's folder. The default template, the settings
  // folder and the export folder are named but not created, so a test that needs the default
  // template must write it before Open().
  TemplateWindowSetup Setup() const {
    TemplateWindowSetup s;
    s.preset_dir = (dir / "PREDNASTAVENE").string();
    s.own_dir = (dir / "VLASTNI").string();
    s.default_template = (dir / "sDefault.rtf").string();
    s.settings_dir = (dir / "NASTAVENI").string();
    s.export_dir = (dir / "EXPORT").string();
    s.company.company_name = "Kovárna s.r.o.";
    // A fixed clock makes date tags predictable: <zRR>/<zMM> becomes 26/03 on any day the test
    // runs.
    s.clock = [] {
      rtf::TemplateClock c;
      c.year = 2026;
      c.month = 3;
      c.day = 9;
      return c;
    };
    return s;
  }

  // Replaces the window of an earlier call, so references and child pointers taken from that one
  // are dead afterwards. It waits until the window is exposed because the tests then send real
  // clicks and rely on focus and widget sizes.
  TSestSablonaForm& Open(rtf::TemplateGrid grid = ThreeRows()) {
    window = std::make_unique<TSestSablonaForm>(std::move(grid), Setup());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }

  // Looks a child up by object name and type in the current window. A miss is recorded as a
  // failure but does not stop the test, so the caller still receives the null pointer.
  template <class T>
  T* Find(const char* name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QAction* Action(const char* name) { return Find<QAction>(name); }

  // Types into an editor as the user does: a click into it, then keys.
  static void Type(TTemplateEditor* e, const QString& text) {
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The click sets the focus but drops the caret somewhere near the top left corner. Moving it
    // to the end makes repeated calls append, as in "Vážený pane " with "!" added later.
    QTextCursor c = e->textCursor();
    c.movePosition(QTextCursor::End);
    e->setTextCursor(c);
    Keys(e, text);
  }
  static void SelectAll(TTemplateEditor* e) {
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  }
  static void DoubleClickItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // The assertion leaves only this helper, not the test that called it. Requiring exactly one
    // match keeps the click from landing on the wrong item.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // The item's rectangle is only a usable click target once it has been scrolled into the
    // visible part of the list.
    list->scrollToItem(found.front());
    const QRect r = list->visualItemRect(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  static QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // Reports whether the first character of the first match is bold. A text that is not found gives
  // false as well.
  static bool BoldAt(const QTextDocument* doc, const QString& text) {
    const QTextCursor c = doc->find(text);
    if (c.isNull()) return false;
    // The cursor's constructor wants a non-const document, but the cursor is used for reading
    // only.
    QTextCursor inside(const_cast<QTextDocument*>(doc));
    // A cursor reports the format of the character before it. For a match that starts at 9,
    // position 10 gives the format of character 9, the first one of the match.
    inside.setPosition(c.selectionStart() + 1);
    return inside.charFormat().fontWeight() >= QFont::DemiBold;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  fs::path dir;
  std::unique_ptr<TSestSablonaForm> window;
};

TEST_F(TemplateWindowForm, ItemPanelListsItemsAndInsertsTagsIntoTheCurrentEditor) {
  TSestSablonaForm& w = Open();
  EXPECT_EQ(w.windowTitle(), "Bez názvu - Vlastní sestavy");
  auto* list = Find<QListWidget>("LbPolozky");
  auto* lists = Find<QComboBox>("CbPolozky");
  auto* masks = Find<QComboBox>("CbMaska");
  // The grid items with their widths in Czech order (under any locale of
  // the machine); then the basic items in the same order.
  EXPECT_EQ(Items(list), QStringList({"Částka-P07", "Poř.-P03", "Příjmení-P07"}));
  lists->setCurrentIndex(1);
  QStringList basic;
  for (const auto& s : rtf::BasicItemList()) basic << QString::fromStdString(s);
  const QStringList shown = Items(list);
  // Compared as sets because the order has its own checks below, which name only pairs where Czech
  // sorting differs from sorting by character code.
  EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(basic.begin(), basic.end()));
  EXPECT_EQ(list->count(), 24);
  // Small letters beside capitals, Č after C.
  const auto at = [&](const char* item) { return shown.indexOf(QString::fromUtf8(item)); };
  EXPECT_LT(at("Firma(název firmy)"), at("hh(hodina)"));
  EXPECT_LT(at("hh(hodina)"), at("ICO(IČO firmy)"));
  EXPECT_LT(at("KonecStr(Konec stránky)"), at("mm(minuty)"));
  EXPECT_LT(at("mm(minuty)"), at("MMN(měsíc název)"));

  // A double click puts the tag at the caret of the editor that last had
  // the focus: the first-page editor here, not the body.
  Type(w.FirstPageEditor(), "Dne ");
  // The bracketed part of a list entry is an explanation and stays out of the tag. Basic items get
  // the prefix z, grid items the prefix v.
  DoubleClickItem(list, "DD.MM.RRRR(datum)");
  lists->setCurrentIndex(0);
  // The index of the chosen mask is written into the tag, so 3 appears as M03. The earlier
  // insertion had no mask part.
  masks->setCurrentIndex(3);
  Type(w.BodyEditor(), "Pan ");
  DoubleClickItem(list, "Příjmení-P07");
  masks->setCurrentIndex(7);  // the empty entry still writes its number
  DoubleClickItem(list, "Částka-P07");
  EXPECT_EQ(w.FirstPageEditor()->toPlainText(), "Dne <zDD.MM.RRRR>");
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "Pan <vPříjmení-P07-M03><vČástka-P07-M07>");
  // The clicks into the list and the changes in the combo boxes must not count as leaving the
  // editor; otherwise the tags would have no target.
  EXPECT_EQ(w.CurrentEditor(), w.BodyEditor());

  // "X" hides the panel and clears the menu's check.
  QTest::mouseClick(Find<QWidget>("BtZavritPolozky"), Qt::LeftButton);
  EXPECT_FALSE(Find<QWidget>("PanelPolozky")->isVisible());
  EXPECT_FALSE(Action("ActItems")->isChecked());
}

TEST_F(TemplateWindowForm, MergeFillsTheOutputFirstPageBodiesLastRowFirstAndLastPage) {
  TSestSablonaForm& w = Open();
  Type(w.FirstPageEditor(), "Seznam pro <vPříjmení>");
  Type(w.BodyEditor(), "Pan ");
  Action("ActBold")->trigger();
  // Keys and not Type: with nothing selected, the bold action only sets the format for the next
  // typed character. A new click or caret move would drop that format before the tag is typed.
  Keys(w.BodyEditor(), "<vPříjmení-P10>");
  Action("ActBold")->trigger();
  Keys(w.BodyEditor(), " <vČástka-P05-M02> <zRR>/<zMM> <zFirma>");
  // A hard page break in the body is taken out by the merge.
  QTextCursor c = w.BodyEditor()->textCursor();
  c.insertBlock();
  QTextBlockFormat paged;
  paged.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.setBlockFormat(paged);
  c.insertText("konec");
  Type(w.LastPageEditor(), "Podpis <vPříjmení>");

  QTest::mouseClick(Find<QPushButton>("BtVystup"), Qt::LeftButton);
  const QString out = w.OutputEditor()->toPlainText();
  // The first and last page take their values from row 1, while the bodies run from row 3 down to
  // row 1. P10 pads "Cibulka" with three spaces, and the typed space makes four. P05 pads "7" to
  // five characters but leaves the nine of "1 234 567" whole.
  EXPECT_EQ(out,
            "Seznam pro Adam\n"
            "Pan Cibulka    7     26/03 Kovárna s.r.o.\nkonec\n"
            "Pan Bárta      50    26/03 Kovárna s.r.o.\nkonec\n"
            "Pan Adam       1 234 567 26/03 Kovárna s.r.o.\nkonec\n"
            "Podpis Adam")
      << out.toStdString();
  EXPECT_TRUE(BoldAt(w.OutputEditor()->document(), "Cibulka"));
  EXPECT_FALSE(BoldAt(w.OutputEditor()->document(), "26/03"));
  // The merge changes the template's body itself, not just the output, so the breaks are looked
  // for in the body editor.
  for (QTextBlock b = w.BodyEditor()->document()->begin(); b.isValid(); b = b.next())
    EXPECT_EQ(b.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
  EXPECT_TRUE(Find<QWidget>("PanelPolozky")->isEnabled());
  EXPECT_EQ(w.PageControl->currentIndex(), 0) << "the merge does not switch the page";

  // Only marked rows, none marked: the output is empty, first and last page too.
  w.SetOnlySelected(true);
  Action("ActMerge")->trigger();
  EXPECT_EQ(w.OutputEditor()->toPlainText(), "");
}

TEST_F(TemplateWindowForm, MergeOfOnlyMarkedRowsAndOfAGridWithoutRows) {
  rtf::TemplateGrid g = ThreeRows();
  g.marked = {false, true, false, true};
  {
    // The braces limit the reference to the window it belongs to, as the next Open() destroys that
    // window.
    TSestSablonaForm& w = Open(g);
    w.SetOnlySelected(true);
    Type(w.BodyEditor(), "<vPříjmení>;");
    w.NaplVystup();
    // Marked rows keep the reversed order: row 3 comes before row 1, and the unmarked row 2 is
    // skipped.
    EXPECT_EQ(w.OutputEditor()->toPlainText(), "Cibulka;\nAdam;");
  }
  // Data is text: braces, backslashes and tags in a cell change nothing.
  rtf::TemplateGrid tricky;
  // The cell holds RTF control words and a tag. The value must be escaped when it is put into RTF
  // and must not be searched for tags again, or the company name would appear inside it.
  tricky.cells = {{"", "Příjmení"}, {"1", "{\\b tučně} \\par <zFirma>"}};
  {
    TSestSablonaForm& w = Open(tricky);
    Type(w.BodyEditor(), "[<vPříjmení>]");
    w.NaplVystup();
    EXPECT_EQ(w.OutputEditor()->toPlainText(), "[{\\b tučně} \\par <zFirma>]");
    EXPECT_FALSE(BoldAt(w.OutputEditor()->document(), "tučně"));
  }
  rtf::TemplateGrid empty;
  empty.cells = {{"", "Příjmení"}};
  TSestSablonaForm& w = Open(empty);
  // With no data rows the longest cell has length 0, hence P00. The number column keeps P03.
  EXPECT_EQ(Items(Find<QListWidget>("LbPolozky")), QStringList({"Poř.-P03", "Příjmení-P00"}));
  Type(w.FirstPageEditor(), "Úvod");
  Type(w.BodyEditor(), "<vPříjmení>");
  // Without a row the first page is left out too, even though "Úvod" contains no tag.
  w.NaplVystup();
  EXPECT_EQ(w.OutputEditor()->toPlainText(), "");
}

TEST_F(TemplateWindowForm, ToolbarFormatsTheCurrentEditorAndFollowsTheSelection) {
  TSestSablonaForm& w = Open();
  // The first-page editor is typed into last, so it is the current one when the actions run. The
  // body text serves as the control that must stay unformatted.
  Type(w.BodyEditor(), "tělo");
  Type(w.FirstPageEditor(), "první strana");
  SelectAll(w.FirstPageEditor());
  Action("ActBold")->trigger();
  Action("ActCenter")->trigger();
  Action("ActUnderline")->trigger();
  EXPECT_TRUE(BoldAt(w.FirstPageEditor()->document(), "první"));
  EXPECT_FALSE(BoldAt(w.BodyEditor()->document(), "tělo"));
  EXPECT_EQ(w.FirstPageEditor()->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_NE(w.BodyEditor()->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);

  // The buttons show the selection of the editor the caret is in, and
  // showing it does not format anything.
  QTest::mouseClick(w.BodyEditor()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(Action("ActBold")->isChecked());
  EXPECT_FALSE(Action("ActCenter")->isChecked());
  EXPECT_TRUE(Action("ActLeft")->isChecked());
  QTextCursor in_first = w.FirstPageEditor()->textCursor();
  in_first.setPosition(3);
  // Focus comes first, so that moving the caret is followed as a change in the current editor and
  // the buttons are refreshed from it.
  w.FirstPageEditor()->setFocus();
  w.FirstPageEditor()->setTextCursor(in_first);
  EXPECT_TRUE(Action("ActBold")->isChecked());
  EXPECT_TRUE(Action("ActUnderline")->isChecked());
  EXPECT_TRUE(Action("ActCenter")->isChecked());
  EXPECT_FALSE(BoldAt(w.BodyEditor()->document(), "tělo"));

  // Superscript wins over subscript; both up is normal again.
  SelectAll(w.BodyEditor());
  Action("ActSubscript")->trigger();
  Action("ActSuperscript")->trigger();
  QTextCursor probe(w.BodyEditor()->document());
  // Position 2 reads the format of the second character, well inside the selected word.
  probe.setPosition(2);
  EXPECT_EQ(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
  SelectAll(w.BodyEditor());
  EXPECT_TRUE(Action("ActSuperscript")->isChecked());
  EXPECT_FALSE(Action("ActSubscript")->isChecked());
  // Triggering the checked action again switches it off. With subscript already off, the text
  // returns to the normal line.
  Action("ActSuperscript")->trigger();
  probe = QTextCursor(w.BodyEditor()->document());
  probe.setPosition(2);
  EXPECT_EQ(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);

  // The font box applies its font to the selection.
  SelectAll(w.BodyEditor());
  Find<QFontComboBox>("FontName")->setCurrentFont(QFont("Arial"));
  probe = QTextCursor(w.BodyEditor()->document());
  probe.setPosition(2);
  // Arial may be missing on the machine, so the expected name is the family that Qt resolves it
  // to.
  EXPECT_EQ(probe.charFormat().fontFamilies().toStringList().value(0), QFontInfo(QFont("Arial")).family());
  EXPECT_EQ(w.FirstPageEditor()->document()->toPlainText(), "první strana");

  // Bullets and their removal.
  Action("ActBullets")->trigger();
  EXPECT_NE(w.BodyEditor()->document()->begin().textList(), nullptr);
  Action("ActBullets")->trigger();
  EXPECT_EQ(w.BodyEditor()->document()->begin().textList(), nullptr);
}

TEST_F(TemplateWindowForm, FontSizeFieldAppliesWholeNumbersAsTyped) {
  TSestSablonaForm& w = Open();
  Type(w.BodyEditor(), "velikost");
  SelectAll(w.BodyEditor());
  auto* size = Find<QSpinBox>("FontSize");
  EXPECT_EQ(size->value(), 10);
  size->setFocus();
  // Selecting the old number lets the typed digits replace it. Otherwise "24" would be added to
  // the "10" already there.
  size->selectAll();
  Keys(size, "24");
  QTextCursor probe(w.BodyEditor()->document());
  probe.setPosition(3);
  EXPECT_EQ(probe.charFormat().fontPointSize(), 24.0);
  // Clearing the field changes nothing.
  size->selectAll();
  QTest::keyClick(size, Qt::Key_Backspace);
  probe.setPosition(3);
  EXPECT_EQ(probe.charFormat().fontPointSize(), 24.0);
  // The spin box had the keyboard focus the whole time, but the body must remain the editor being
  // formatted.
  EXPECT_EQ(w.CurrentEditor(), w.BodyEditor());
}

TEST_F(TemplateWindowForm, ChangingTheTabAppliesTheMarginFields) {
  TSestSablonaForm& w = Open();
  auto* tabs = Find<QTabWidget>("PageControl");
  tabs->setCurrentIndex(2);
  auto* top = Find<QLineEdit>("EdHorni");
  auto* left = Find<QLineEdit>("EdLevy");
  auto* bottom = Find<QLineEdit>("EdDolni");
  // The three fields cover different rules: a top margin of 3 is raised to 10 and rewritten in its
  // field, a left margin of 0 is accepted, and an empty bottom field counts as 10. The right
  // margin is not touched.
  top->clear();
  Keys(top, "3x");  // only digits can be typed
  EXPECT_EQ(top->text(), "3");
  left->clear();
  Keys(left, "0");
  bottom->clear();
  EXPECT_EQ(w.Margins().top, 10) << "not applied before the tab changes";
  tabs->setCurrentIndex(1);
  EXPECT_EQ(top->text(), "10");
  EXPECT_EQ(w.Margins(), (AppliedMargins{0, 10, 10, 10}));
  EXPECT_EQ(bottom->text(), "") << "an empty field applies as 10 and stays empty";
  EXPECT_TRUE(w.OutputEditor()->hasFocus());
  // "Nastav" does the same; the output stays 17 pixels wider than the body.
  tabs->setCurrentIndex(2);
  left->setText("25");
  QTest::mouseClick(Find<QPushButton>("BtNastav"), Qt::LeftButton);
  EXPECT_EQ(w.Margins().left, 25);
  tabs->setCurrentIndex(0);
  // Lets pending layout events run, so that both widths are the final ones.
  QApplication::processEvents();
  EXPECT_EQ(w.OutputEditor()->width(), w.BodyEditor()->width() + 17);
}

TEST_F(TemplateWindowForm, SavesAndOpensTemplatesWithAllPartsNoteAndMargins) {
  TSestSablonaForm& w = Open();
  Type(w.FirstPageEditor(), "Úvodní strana");
  Type(w.BodyEditor(), "Vážený pane ");
  Action("ActBold")->trigger();
  Keys(w.BodyEditor(), "<vPříjmení>");
  Type(w.LastPageEditor(), "S pozdravem");
  Action("ActNote")->trigger();
  EXPECT_TRUE(Find<QWidget>("PanelPoznamka")->isVisible());
  Keys(Find<QPlainTextEdit>("FMemPoznamka"), "Dopis zaměstnancům");
  Find<QLineEdit>("EdLevy")->setText("15");
  Find<QComboBox>("CbZapati")->setCurrentIndex(1);
  Find<QComboBox>("CbZapatiZarovnani")->setCurrentIndex(2);
  Find<QCheckBox>("ChOkraj")->setChecked(true);
  EXPECT_EQ(Find<QLabel>("StatusModified")->text(), "Upraveno");

  // Collects the start folder of each request, which shows both where the dialog opens and how
  // many times it was asked.
  std::vector<std::string> asked;
  w.FAskTemplateFileName = [&](const std::string& start) {
    asked.push_back(start);
    // The name comes back without an extension; the file checked below shows that .rtf is added.
    return std::optional<std::string>((dir / "VLASTNI" / "Dopis").string());
  };
  Action("ActSave")->trigger();
  const fs::path file = dir / "VLASTNI" / "Dopis.rtf";
  ASSERT_TRUE(fs::exists(file)) << host->texts();
  EXPECT_EQ(asked, std::vector<std::string>{(dir / "VLASTNI").string()});
  EXPECT_EQ(w.DocumentName(), file.string());
  EXPECT_EQ(w.windowTitle(), "Dopis - Vlastní sestavy");
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(Find<QLabel>("StatusModified")->text(), "");
  EXPECT_EQ(rtf::ReadTemplateNoteOfFile(file, true), "Dopis zaměstnancům");
  {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The margins as a word processor reads them: 10 mm is 567 twips.
    for (const char* word : {"\\margr567", "\\margt567", "\\margb567", "\\margrsxn567", "\\margl850"})
      EXPECT_NE(bytes.find(word), std::string::npos) << word;
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "}}}");
  }

  // Saving again under its name asks nothing.
  Type(w.BodyEditor(), "!");
  Action("ActSave")->trigger();
  EXPECT_EQ(asked.size(), 1u);

  // A new window opens it with every part, the note and the margins.
  window.reset();
  TSestSablonaForm& again = Open();
  ASSERT_TRUE(again.OpenTemplate(file.string()));
  EXPECT_EQ(again.FirstPageEditor()->toPlainText(), "Úvodní strana");
  EXPECT_EQ(again.BodyEditor()->toPlainText(), "Vážený pane <vPříjmení>!");
  EXPECT_EQ(again.LastPageEditor()->toPlainText(), "S pozdravem");
  EXPECT_TRUE(BoldAt(again.BodyEditor()->document(), "<vPř"));
  EXPECT_FALSE(BoldAt(again.BodyEditor()->document(), "Vážený"));
  EXPECT_EQ(Find<QPlainTextEdit>("FMemPoznamka")->toPlainText(), "Dopis zaměstnancům");
  EXPECT_EQ(Find<QLineEdit>("EdLevy")->text(), "15");
  EXPECT_EQ(Find<QComboBox>("CbZapati")->currentIndex(), 1);
  EXPECT_EQ(Find<QComboBox>("CbZapatiZarovnani")->currentIndex(), 2);
  EXPECT_TRUE(Find<QCheckBox>("ChOkraj")->isChecked());
  EXPECT_FALSE(again.IsModified());

  // Save as over an existing file asks first; No keeps the file as it was.
  const auto before = fs::file_size(file);
  again.FAskTemplateFileName = [&](const std::string&) { return std::optional<std::string>(file.string()); };
  host->queue_answer(platform::Answer::No);
  Type(again.BodyEditor(), " a další text");
  EXPECT_FALSE(again.SaveTemplate(true));
  EXPECT_TRUE(host->saw("Opravdu přepsat " + file.string()));
  EXPECT_EQ(fs::file_size(file), before);
}

TEST_F(TemplateWindowForm, PresetTemplatesAreUntitledAndCannotBeSavedInPlace) {
  const fs::path preset = dir / "PREDNASTAVENE" / "Vzor.rtf";
  rtf::TemplateDocument doc;
  doc.body_rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Vzor <zFirma>\\par}";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // window reads it.
  std::ofstream(preset, std::ios::binary) << rtf::WriteTemplateBytes(doc);
  TSestSablonaForm& w = Open();
  ASSERT_TRUE(w.OpenTemplate(preset.string()));
  // A template from the preset folder does not keep its path as the document name. That is why the
  // later save has to ask for one.
  EXPECT_EQ(w.DocumentName(), "Bez názvu");
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "Vzor <zFirma>");
  // Saving asks for a name; choosing the preset folder is refused.
  int asked = 0;
  w.FAskTemplateFileName = [&](const std::string&) {
    ++asked;
    return std::optional<std::string>((dir / "PREDNASTAVENE" / "Jiny").string());
  };
  EXPECT_FALSE(w.SaveTemplate(false));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(fs::exists(dir / "PREDNASTAVENE" / "Jiny.rtf"));
  // The placeholder name must not be used as a relative file name, which would put the template
  // into the working directory.
  EXPECT_FALSE(fs::exists(fs::current_path() / "Bez názvu.rtf"));
  EXPECT_TRUE(host->saw("Šablonu nelze uložit mezi přednastavené šablony")) << host->texts();
  EXPECT_TRUE(w.IsModified() || w.DocumentName() == "Bez názvu");
}

TEST_F(TemplateWindowForm, UnsavedChangesAreAskedAboutBeforeNewAndClose) {
  TSestSablonaForm& w = Open();
  Type(w.BodyEditor(), "rozepsáno");
  // The answer has to be queued before the call, since the question is asked and answered inside
  // it.
  host->queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(w.NewTemplate());
  EXPECT_TRUE(host->saw("Uložit změny do Bez názvu?"));
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "rozepsáno");

  host->queue_answer(platform::Answer::Cancel);
  // Cancel must reject the close request itself, which the visible window proves.
  w.close();
  EXPECT_TRUE(w.isVisible()) << "Cancel keeps the window open";

  // Yes on an untitled template with the save dialog cancelled goes on.
  host->queue_answer(platform::Answer::Yes);
  w.FAskTemplateFileName = [](const std::string&) { return std::optional<std::string>(); };
  EXPECT_TRUE(w.NewTemplate());
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "");
  EXPECT_FALSE(w.IsModified());

  // Forgets the earlier questions, so that the empty list at the end speaks for the last close
  // alone.
  host->clear();
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(host->entries().empty()) << "nothing to ask about";
}

TEST_F(TemplateWindowForm, ClipboardCarriesRtfBetweenEditorsAndFromOtherPrograms) {
  TSestSablonaForm& w = Open();
  Type(w.BodyEditor(), "obyčejný ");
  Action("ActBold")->trigger();
  Keys(w.BodyEditor(), "tučný");
  SelectAll(w.BodyEditor());
  EXPECT_TRUE(Action("ActCopy")->isEnabled());
  QTest::keyClick(w.BodyEditor(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->hasFormat(kRtfMimeType));
  EXPECT_NE(clip->data(kRtfMimeType).indexOf("\\b"), -1);

  Type(w.LastPageEditor(), "> ");
  // The "> " typed before makes the paste land in the middle of a line. The result must stay one
  // line, without a break added from the end of the RTF.
  QTest::keyClick(w.LastPageEditor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.LastPageEditor()->toPlainText(), "> obyčejný tučný");
  EXPECT_TRUE(BoldAt(w.LastPageEditor()->document(), "tučný"));
  EXPECT_FALSE(BoldAt(w.LastPageEditor()->document(), "obyčejný"));

  // RTF that a word processor put on the clipboard, with a colour.
  auto* outside = new QMimeData;
  outside->setData(kRtfMimeType,
                   "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}}{\\colortbl ;\\red0\\green0\\blue255;}"
                   "\\f0\\fs24\\cf1\\i modr\\'e1\\par}");
  outside->setText("modrá");
  QApplication::clipboard()->setMimeData(outside);
  w.FChoosePasteFormat = [](const QStringList& offered) {
    EXPECT_TRUE(offered.contains(kRtfMimeType));
    return std::optional<QString>(QStringLiteral("text/plain"));
  };
  // Typing an empty text only sets the focus and moves the caret to the end.
  Type(w.FirstPageEditor(), "");
  Action("ActPasteSpecial")->trigger();  // as plain text
  QTest::keyClick(w.FirstPageEditor(), Qt::Key_V, Qt::ControlModifier);  // as RTF
  EXPECT_EQ(w.FirstPageEditor()->toPlainText(), "modrámodrá");
  QTextCursor plain(w.FirstPageEditor()->document());
  // The plain paste fills characters 0 to 4 and the RTF paste 5 to 9, so position 2 probes the
  // first and position 7 the second.
  plain.setPosition(2);
  EXPECT_FALSE(plain.charFormat().fontItalic());
  QTextCursor rich(w.FirstPageEditor()->document());
  rich.setPosition(7);
  EXPECT_TRUE(rich.charFormat().fontItalic());
  EXPECT_EQ(rich.charFormat().foreground().color(), QColor(0, 0, 255));

  // The other name some programs use for RTF.
  auto* other = new QMimeData;
  other->setData("application/rtf", "{\\rtf1\\ansi {\\b jinde}\\par}");
  QApplication::clipboard()->setMimeData(other);
  Type(w.BodyEditor(), "");
  EXPECT_TRUE(Action("ActPaste")->isEnabled());
  QTest::keyClick(w.BodyEditor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(BoldAt(w.BodyEditor()->document(), "jinde"));
}

TEST_F(TemplateWindowForm, FilesOfAnyContentOpenWithoutCrash) {
  TSestSablonaForm& w = Open();
  // A file that cannot be read: the message, the editors stay.
  Type(w.BodyEditor(), "zůstane");
  // The file was never created. A failed open must leave the text typed just before in place.
  EXPECT_FALSE(w.OpenTemplate((dir / "chybi.rtf").string()));
  EXPECT_TRUE(host->saw("nelze načíst."));
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "zůstane");

  // The fixed seed, together with the plain remainder instead of a library distribution, gives the
  // same files in every run, so a failing round can be repeated.
  std::mt19937 rng(171);
  // Pieces that are meaningful alone but mostly wrong together: unbalanced braces, part marks
  // without a partner and cut-off control words.
  const std::string pieces[] = {"{\\rtf1", "{", "}", "\\par", "<<F>>", "<</F>>", "\\doccomm ", "}}}", "\\pict",
                                "\\'e8", "\\u-3", "text", "\x00\xff", "<<L>>"};
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    const int n = static_cast<int>(rng() % 60);
    for (int i = 0; i < n; ++i) bytes += pieces[rng() % std::size(pieces)];
    const fs::path f = dir / ("nahodny" + std::to_string(round) + ".rtf");
    std::ofstream(f, std::ios::binary) << bytes;
    // Damaged content still has to count as opened; only a file that cannot be read is refused.
    // The bytes are printed on failure because they are the whole test case.
    ASSERT_TRUE(w.OpenTemplate(f.string())) << bytes;
    // The merge then runs on whatever the reader made of the file, so odd content is tried in both
    // steps.
    w.NaplVystup();
  }
  // A text file dropped on the window becomes the body.
  const fs::path txt = dir / "poznamka.txt";
  std::ofstream(txt, std::ios::binary) << "prostý text";
  // The merge took page breaks out of the last template, so it asks first.
  host->queue_answer(platform::Answer::No);
  EXPECT_TRUE(w.DropFiles({QUrl::fromLocalFile(QString::fromStdString(txt.string()))}));
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "prostý text");
  EXPECT_EQ(w.DocumentName(), txt.string()) << host->texts();
}

TEST_F(TemplateWindowForm, StatusBarShowsTheCaretAndTheModifiedState) {
  TSestSablonaForm& w = Open();
  auto* pos = Find<QLabel>("StatusPosition");
  auto* modified = Find<QLabel>("StatusModified");
  EXPECT_EQ(modified->text(), "");
  Type(w.BodyEditor(), "ab");
  QTest::keyClick(w.BodyEditor(), Qt::Key_Return);
  Keys(w.BodyEditor(), "cde");
  // Both numbers count from 1. After three characters on the second line the caret stands before
  // the fourth place, hence 4.
  EXPECT_EQ(pos->text(), "Řádek:   2   Pozice:   4");
  QTest::keyClick(w.BodyEditor(), Qt::Key_Tab);  // tabs go into the text
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "ab\ncde\t");
  EXPECT_EQ(modified->text(), "Upraveno");
  EXPECT_FALSE(Action("ActCut")->isEnabled());
  EXPECT_TRUE(Action("ActUndo")->isEnabled());
  // A hint shows in the status bar instead of its panels while it lasts.
  auto* bar = Find<QStatusBar>("StatusBar");
  // Sent to the editor, not to the bar, so the hint has to travel up from the child widget to the
  // window. An empty hint ends the message.
  QStatusTipEvent tip(Action("ActSave")->statusTip());
  QApplication::sendEvent(w.BodyEditor(), &tip);
  EXPECT_EQ(bar->currentMessage(), "Uložit dokument");
  QStatusTipEvent none(QString{});
  QApplication::sendEvent(w.BodyEditor(), &none);
  EXPECT_EQ(bar->currentMessage(), "");
}

TEST_F(TemplateWindowForm, WheelWithTheLeftButtonHeldDoesNotScroll) {
  TSestSablonaForm& w = Open();
  QString many;
  // Two hundred lines are more than the editor can show, so the scroll bar has room to move.
  for (int i = 0; i < 200; ++i) many += QString("řádek %1\n").arg(i);
  w.BodyEditor()->setPlainText(many);
  QScrollBar* bar = w.BodyEditor()->verticalScrollBar();
  bar->setValue(0);
  const QPointF at(10, 10);
  auto wheel = [&](Qt::MouseButtons buttons) {
    // Qt counts 120 units for one wheel notch, and negative means down, so this event asks for two
    // notches down.
    QWheelEvent e(at, w.BodyEditor()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240), buttons,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.BodyEditor()->viewport(), &e);
  };
  wheel(Qt::LeftButton);
  EXPECT_EQ(bar->value(), 0);
  // The same event without the button must scroll. This shows that the button, and not a malformed
  // event, stopped the first one.
  wheel(Qt::NoButton);
  EXPECT_GT(bar->value(), 0);
}

TEST_F(TemplateWindowForm, PrintsTheMergedOutputPageByPageAndSavesItAsRtf) {
  TSestSablonaForm& w = Open();
  Find<QComboBox>("CbPolozky")->setCurrentIndex(1);
  Type(w.BodyEditor(), "Jméno: <vPříjmení>");
  DoubleClickItem(Find<QListWidget>("LbPolozky"), "KonecStr(Konec stránky)");
  Find<QComboBox>("CbZapati")->setCurrentIndex(1);  // "Číslo stránky"
  w.NaplVystup();
  // The tag is not replaced by a break at once: the merge writes this marker into the output text,
  // and printing turns it into a new page.
  ASSERT_TRUE(w.OutputEditor()->toPlainText().contains("<Konec stranky>"));

  const fs::path pdf = dir / "vystup.pdf";
  // Stands in for the print dialog and sends the printer to a PDF file; returning true means the
  // user confirmed. The setter returns the previous dialog, which is put back right after printing
  // because it is shared by the whole process.
  auto old_dialog = output::SetTemplatePrintDialog([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  Action("ActPrintOutput")->trigger();
  output::SetTemplatePrintDialog(std::move(old_dialog));
  ASSERT_TRUE(fs::exists(pdf)) << host->texts();
  EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", pdf.string()}).exit_code, 0);
  const std::string text = testsupport::RunTool({"pdftotext", "-layout", pdf.string(), "-"}).output;
  // One copy a page, the last row's first, each with its page number.
  std::vector<std::string> pages;
  std::size_t from = 0;
  // pdftotext ends each page with a form feed, so each one found closes a page and the empty rest
  // after the last is not counted.
  for (std::size_t ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
    pages.push_back(text.substr(from, ff - from));
  ASSERT_EQ(pages.size(), 3u) << text;
  const char* names[] = {"Cibulka", "Bárta", "Adam"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(pages[i].find(std::string("Jméno: ") + names[i]), std::string::npos) << pages[i];
    // The footer shows the page number between hyphens, "-1-" on the first page. The loop index
    // starts at 0, hence the added 1.
    EXPECT_NE(pages[i].find("-" + std::to_string(i + 1) + "-"), std::string::npos) << pages[i];
    EXPECT_EQ(pages[i].find("Konec stranky"), std::string::npos) << pages[i];
  }

  const fs::path rtf_file = dir / "vystup.rtf";
  // The chooser is replaced in the same way as the print dialog. Its answer has no extension, and
  // the output is expected with .rtf added.
  auto old_chooser = output::SetOutputSaveChooser([&](QWidget*, const QString& start, const QString&) {
    EXPECT_EQ(start.toStdString(), (dir / "EXPORT").string());
    return QString::fromStdString((dir / "vystup").string());
  });
  Action("ActSaveOutput")->trigger();
  output::SetOutputSaveChooser(std::move(old_chooser));
  ASSERT_TRUE(fs::exists(rtf_file)) << host->texts();
  std::ifstream in(rtf_file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 16838 twips is the 297 mm height of an A4 page, and 567 twips is the 10 mm margin.
  EXPECT_NE(bytes.find("\\paperh16838"), std::string::npos);
  EXPECT_NE(bytes.find("\\margl567"), std::string::npos);
  EXPECT_NE(bytes.find("\\page"), std::string::npos);
  const std::string plain = core::RtfToPlainText(bytes);
  EXPECT_NE(plain.find("Jméno: Cibulka"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Jméno: Adam"), std::string::npos) << plain;
}

TEST_F(TemplateWindowForm, RulerMarkersSetTheParagraphIndents) {
  TSestSablonaForm& w = Open();
  Type(w.BodyEditor(), "odstavec");
  auto* ruler = Find<TTemplateRuler>("Ruler");
  // The margin marks stand for the margins on a 210 mm page.
  EXPECT_EQ(ruler->LeftMarkWidth(), qRound(ruler->width() / 210.0 * 10));
  const int text_left = ruler->LeftMarkWidth();
  const int text_right = ruler->width() - ruler->RightMarkWidth();
  auto drag = [&](int from_x, int from_y, int to_x) {
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(from_x, from_y));
    // The move event is built by hand so that it carries the held left button, which makes it a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to_x, from_y), ruler->mapToGlobal(QPointF(to_x, from_y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ruler, &move);
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(to_x, from_y));
  };
  // The markers are grabbed 3 pixels above the ruler's lower edge. With no indent yet, the left
  // one stands exactly at the margin, so moving it 40 pixels gives an indent of 40.
  drag(text_left, ruler->height() - 3, text_left + 40);  // the left marker
  QTextBlockFormat bf = w.BodyEditor()->textCursor().blockFormat();
  EXPECT_EQ(qRound(bf.leftMargin()), 40);
  drag(text_right, ruler->height() - 3, text_right - 30);  // the right marker
  bf = w.BodyEditor()->textCursor().blockFormat();
  EXPECT_EQ(qRound(bf.rightMargin()), 30);
  // Starts from where the last drag left the marker. The target lies outside the ruler, and the
  // indent must end at 0 rather than become negative.
  drag(text_right - 30, ruler->height() - 3, ruler->width() + 50);  // not past 5 pixels before the end
  bf = w.BodyEditor()->textCursor().blockFormat();
  EXPECT_EQ(qRound(bf.rightMargin()), 0);
  EXPECT_EQ(ruler->LeftIndent(), 40);
  EXPECT_TRUE(w.FirstPageEditor()->document()->begin().blockFormat().leftMargin() == 0);
}

TEST_F(TemplateWindowForm, PictureFindAndReplaceWorkInTheCurrentEditor) {
  TSestSablonaForm& w = Open();
  const fs::path png = dir / "logo.png";
  // Unequal sides would reveal swapped dimensions when the picture is read back.
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(QString::fromStdString(png.string())));
  Type(w.LastPageEditor(), "Logo: ");
  w.FAskPictureFile = [&] { return png.string(); };
  Action("ActPicture")->trigger();
  // Qt keeps a picture in the text as a single placeholder character; the image itself is a
  // resource of the document.
  EXPECT_EQ(w.LastPageEditor()->toPlainText(), QString("Logo: ") + QChar(QChar::ObjectReplacementCharacter));
  // It travels with the template.
  w.FAskTemplateFileName = [&](const std::string&) { return std::optional<std::string>((dir / "VLASTNI" / "Logo").string()); };
  ASSERT_TRUE(w.SaveTemplate(false));
  window.reset();
  TSestSablonaForm& again = Open();
  ASSERT_TRUE(again.OpenTemplate((dir / "VLASTNI" / "Logo.rtf").string()));
  bool picture = false;
  // The format of a picture fragment holds only a resource name, so the image is fetched from the
  // document by that name. Size and one pixel are compared, as the name need not survive saving.
  for (QTextBlock b = again.LastPageEditor()->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        const QImage back = again.LastPageEditor()->document()
                                ->resource(QTextDocument::ImageResource,
                                           QUrl(it.fragment().charFormat().toImageFormat().name()))
                                .value<QImage>();
        picture = back.size() == QSize(8, 4) && back.pixelColor(3, 2) == QColor(Qt::green);
      }
  EXPECT_TRUE(picture);

  Type(again.BodyEditor(), "jedna dva jedna");
  std::vector<std::string> initial;
  again.FAskFindText = [&](const std::string& start) {
    initial.push_back(start);
    return std::optional<std::string>("jedna");
  };
  // Typing left the caret at the end, where the search would find nothing further.
  QTest::keyClick(again.BodyEditor(), Qt::Key_Home);  // the search goes on from the caret
  Action("ActFind")->trigger();
  EXPECT_EQ(again.BodyEditor()->textCursor().selectedText(), "jedna");
  Action("ActFindNext")->trigger();
  // "jedna dva jedna" has its second match at 6 + 4 = 10.
  EXPECT_EQ(again.BodyEditor()->textCursor().selectionStart(), 10);
  Action("ActFindNext")->trigger();  // none further: a beep, the selection stays
  EXPECT_EQ(again.BodyEditor()->textCursor().selectionStart(), 10);
  EXPECT_TRUE(again.BodyEditor()->hasFocus());
  Action("ActFind")->trigger();  // starts with the selected text
  EXPECT_EQ(initial, (std::vector<std::string>{"", "jedna"}));
  again.FAskReplaceText = [](const std::string&) {
    return std::optional<std::pair<std::string, std::string>>({"jedna", "tři"});
  };
  // Both matches are replaced, although the selection stands on the second one: the replacement
  // covers the whole text and not just what follows the caret.
  Action("ActReplace")->trigger();
  EXPECT_EQ(again.BodyEditor()->toPlainText(), "tři dva tři");
  again.BodyEditor()->undo();
  EXPECT_EQ(again.BodyEditor()->toPlainText(), "jedna dva jedna") << "one undo step";
}

TEST_F(TemplateWindowForm, DefaultTemplateOpensAtStartAsUntitled) {
  rtf::TemplateDocument doc;
  doc.first_page_rtf = "{\\rtf1\\ansi Z\\'e1hlav\\'ed\\par}";
  doc.body_rtf = "{\\rtf1\\ansi V\\'fdchoz\\'ed <zFirma>\\par}";
  doc.note = "výchozí";
  doc.settings.left_margin = "20";
  // Written before Open(), as the window looks for the default template when it starts.
  std::ofstream(dir / "sDefault.rtf", std::ios::binary) << rtf::WriteTemplateBytes(doc);
  TSestSablonaForm& w = Open();
  EXPECT_EQ(w.DocumentName(), "Bez názvu");
  // The title shows the template's name while the document counts as untitled, so a first save
  // cannot overwrite the default.
  EXPECT_EQ(w.windowTitle(), "sDefault - Vlastní sestavy");
  EXPECT_EQ(w.BodyEditor()->toPlainText(), "Výchozí <zFirma>");
  EXPECT_EQ(w.FirstPageEditor()->toPlainText(), "Záhlaví");
  EXPECT_EQ(w.LastPageEditor()->toPlainText(), "");
  EXPECT_EQ(Find<QPlainTextEdit>("FMemPoznamka")->toPlainText(), "výchozí");
  // The margins read take effect with "Nastav" or a change of the tab.
  EXPECT_EQ(Find<QLineEdit>("EdLevy")->text(), "20");
  EXPECT_EQ(w.Margins().left, 10);
  EXPECT_FALSE(w.IsModified());
}

TEST_F(TemplateWindowForm, NotePanelMovesAndResizesWithinTheTabs) {
  TSestSablonaForm& w = Open();
  // A fixed size gives the panel room for the 30 x 20 pixel move checked exactly below.
  w.resize(900, 700);
  Action("ActNote")->trigger();
  auto* panel = Find<QWidget>("PanelPoznamka");
  ASSERT_TRUE(panel->isVisible());
  auto drag = [](QWidget* handle, QPoint by) {
    const QPoint from(3, 3);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // The target is relative to the handle's position at the time of the press, so by is the
    // distance the panel should travel or grow.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + by), handle->mapToGlobal(QPointF(from + by)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + by);
  };
  const QPoint start = panel->pos();
  drag(Find<QWidget>("LbPoznamkaPruh"), QPoint(30, 20));
  EXPECT_EQ(panel->pos(), start + QPoint(30, 20));
  // A distance far beyond the window tests the limit: the panel stops in the corner instead of
  // leaving the visible area.
  drag(Find<QWidget>("LbPoznamkaPruh"), QPoint(-5000, -5000));
  EXPECT_EQ(panel->pos(), QPoint(0, 0)) << "not out of the tabs' area";
  // Shrinking stops at 100 x 100 pixels, so the text and the handle stay reachable.
  drag(Find<QWidget>("BtRohPoznamky"), QPoint(-1000, -1000));
  EXPECT_EQ(panel->size(), QSize(100, 100));
  drag(Find<QWidget>("BtRohPoznamky"), QPoint(5000, 5000));
  EXPECT_LE(panel->geometry().right(), panel->parentWidget()->rect().right());
  EXPECT_LE(panel->geometry().bottom(), panel->parentWidget()->rect().bottom());
  // Editing the note marks the template changed; "Zavřít" hides the panel.
  Keys(Find<QPlainTextEdit>("FMemPoznamka"), "pozn");
  EXPECT_TRUE(w.IsModified());
  QTest::mouseClick(Find<QPushButton>("BtZavritPoznamku"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(Action("ActNote")->isChecked());
}

}  // namespace
}  // namespace pel::printtemplates::window
