// The element properties dialog: its page sets, lists, the font page (the
// engine's character-printer fonts, sizes that are no numbers, colours
// outside the standard sixteen), the panels that follow the field's type,
// the condition with its editor and its check on OK, and "Funkce ...".

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/forms/ElementPropertiesDialog.h"
#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::forms {
namespace {

namespace re = pel::reportengine;

// A definition whose fields have data types, as a run class answers them.
struct TypedDefinition : re::TSestavaTyp {
  // One type for each field, in the order of the names handed to SetFieldNames; SetUp gives both
  // lists five entries, so a field index means the same thing in each.
  std::vector<re::TFieldTypeS> types;
  re::TFieldTypeS GetFieldDataType(int i) override {
    // A negative index or one past the end answers ftsUnknown instead of reaching outside the
    // vector. With the five types of SetUp, index 4 gives ftsFmtMemo and index 5 gives ftsUnknown.
    return i >= 0 && i < static_cast<int>(types.size()) ? types[static_cast<std::size_t>(i)]
                                                        : re::TFieldTypeS::ftsUnknown;
  }
};

// The entries in row order, so that a whole list can be compared with a single EXPECT_EQ; an empty
// box gives an empty list.
QStringList Items(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

// Chooses an entry of a combo box the way a user does: opens its list and
// clicks the row.
void ClickEntry(QComboBox* combo, int row) {
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  // The popup has to be laid out before its rows have usable rectangles.
  QApplication::processEvents();
  // A row further down a long list, such as the fonts, lies outside the visible part until it is
  // scrolled to, and a click on its rectangle would miss the view.
  view->scrollTo(view->model()->index(row, 0));
  const QRect r = view->visualRect(view->model()->index(row, 0));
  // visualRect answers viewport coordinates, so the click goes to the viewport and not to the view
  // around it.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
  QApplication::processEvents();
}

// The order of the members matters: they are destroyed from the last to the first, so the dialog
// goes before the host scope and before the definition whose address SetSources was given.
struct ElementPropertiesDialogTest : ::testing::Test {
  TypedDefinition definition;
  // Borrowed: the scope object owns the host, so this pointer is good only as long as `scoped`
  // lives.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TDlgKonfPrvku> dialog;

  void SetUp() override {
    // Qt needs its application object before the first widget is built, so this call comes ahead
    // of the rest.
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move below, which leaves `h` empty.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    definition.SetFieldNames({"Cislo", "Poznamka", "Foto", "Prijmeni", "Popis"});
    definition.types = {re::TFieldTypeS::ftsInteger, re::TFieldTypeS::ftsMemo, re::TFieldTypeS::ftsGraphic,
                        re::TFieldTypeS::ftsString, re::TFieldTypeS::ftsFmtMemo};
    definition.functions.Add(std::make_unique<re::TRadekFunkce>(1)).name = "Suma";
    definition.functions.Add(std::make_unique<re::TRadekFunkce>(2)).name = "Pocet";
    dialog = std::make_unique<TDlgKonfPrvku>();
    // The 2 is the number of groups: the function dialog opened from here offers four levels,
    // report, page and two groups, though no group is added to the definition itself.
    dialog->SetSources(&definition, &definition.functions, false, 2);
    dialog->show();
    QApplication::processEvents();
  }
  // The runners set by the tests capture local variables by reference. Removing the runner here
  // keeps a later test from calling a lambda whose variables are gone.
  void TearDown() override { SetModalRunner({}); }
  // Finds a control by its objectName and its type; a wrong type gives null just as a wrong name
  // does. A function that returns a value cannot use ASSERT, so a missing control is reported here
  // and null still goes back to the caller.
  template <typename T>
  T* c(const char* name) {
    T* w = dialog->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

TEST_F(ElementPropertiesDialogTest, PageSetsShowTheirPagesAndTheUnitLabelOnlyWithLengths) {
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Nastavení vlastností prvku"));
  QTabWidget* pages = c<QTabWidget>("PageControl");
  ASSERT_EQ(pages->count(), 4);
  EXPECT_EQ(pages->tabText(0), QString::fromUtf8("Základní vlastnosti"));
  EXPECT_EQ(pages->tabText(1), QString::fromUtf8("Písmo prvku"));
  EXPECT_EQ(pages->tabText(2), QString::fromUtf8("Čárový kód"));
  EXPECT_EQ(pages->tabText(3), QString::fromUtf8("Podmíněný tisk"));
  EXPECT_EQ(pages->currentIndex(), 0);

  struct Case {
    // A pointer to member, so that each row of the table names the page set to apply and the loop
    // needs no branches.
    void (TDlgKonfPrvku::*set)();
    std::array<bool, 4> shown;
    int current;
  };
  const Case cases[] = {
      {&TDlgKonfPrvku::HideBarCodePage, {true, true, false, true}, 0},
      {&TDlgKonfPrvku::FontPageOnly, {false, true, false, false}, 1},
      {&TDlgKonfPrvku::ConditionPageOnly, {false, false, false, true}, 3},
      {&TDlgKonfPrvku::BarCodeAndConditionPages, {false, false, true, true}, 2},
  };
  for (const Case& k : cases) {
    // A new dialog for each row: pages hidden by one page set cannot influence the next.
    TDlgKonfPrvku d;
    (d.*k.set)();
    d.show();
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.PageShown(i), k.shown[static_cast<std::size_t>(i)]) << k.current << i;
    EXPECT_EQ(d.PageControl->currentIndex(), k.current);
    // The two pages with lengths are 0 and 2. "FontPageOnly" opens on page 1 and
    // "ConditionPageOnly" on page 3, so both must hide the label from the start.
    EXPECT_EQ(d.LabelJednotka->isVisible(), k.current == 0 || k.current == 2) << k.current;
  }

  // Switching pages by the tab bar: the label only beside lengths.
  const bool label_on[] = {true, false, true, false};
  // Page 0 is current at the start, so it comes last: each step is then a real change of page, and
  // the label has to reappear on the way back.
  for (int i : {1, 2, 3, 0}) {
    pages->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_EQ(c<QLabel>("LabelJednotka")->isVisible(), label_on[i]) << i;
  }
}

// Other tests and the dialog's results go by row number, so the order of the entries counts as
// much as their texts. Where only some rows are compared, the size check guards the rest against
// added or lost entries.
TEST_F(ElementPropertiesDialogTest, ListsHoldTheirEntries) {
  EXPECT_EQ(Items(c<QComboBox>("CBZarovnani")),
            QStringList({"Vlevo", "Vpravo", QString::fromUtf8("Uprostřed")}));
  const QStringList colours = Items(c<QComboBox>("CBBarva"));
  ASSERT_EQ(colours.size(), 16);
  EXPECT_EQ(colours.front(), QString::fromUtf8("černá"));
  EXPECT_EQ(colours[4], QString::fromUtf8("ultramarínová"));
  EXPECT_EQ(colours.back(), QString::fromUtf8("bílá"));
  EXPECT_EQ(Items(c<QComboBox>("CBSkript")),
            QStringList({QString::fromUtf8("západní"), QString::fromUtf8("řecký"), QString::fromUtf8("turecký"),
                         QString::fromUtf8("pobaltský"), QString::fromUtf8("středoevropský"),
                         QString::fromUtf8("cyrilice"), "symboly", "default"}));
  EXPECT_EQ(Items(c<QComboBox>("CBVelikost")),
            QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48",
                         "72"}));
  const QStringList kinds = Items(c<QComboBox>("CBTypKodu"));
  ASSERT_EQ(kinds.size(), 20);
  EXPECT_EQ(kinds.front(), "2/5 interleaved");
  EXPECT_EQ(kinds[14], "EAN 13");
  EXPECT_EQ(kinds.back(), "UPC Supp5");
  const QStringList widths = Items(c<QComboBox>("CBZvetseni"));
  ASSERT_EQ(widths.size(), 36);
  EXPECT_EQ(widths.front(), "0,50");
  // The spacing changes at row 12: the twelve steps from 0,50 to 2,00 average 0,125, while the
  // next one is 0,25. Checking both neighbours pins that place.
  EXPECT_EQ(widths[12], "2,00");
  EXPECT_EQ(widths[13], "2,25");
  EXPECT_EQ(widths.back(), "16,00");
  const QStringList fonts = Items(c<QComboBox>("CBFont"));
  // Only presence is checked, because the rows around these entries depend on the fonts installed
  // on the machine.
  EXPECT_TRUE(fonts.contains("Roman 10cpi") && fonts.contains("Roman 17cpi"));
  EXPECT_TRUE(c<QComboBox>("CBSkript")->isEnabled());
}

TEST_F(ElementPropertiesDialogTest, FontListIsSortedOnlyWithTheSetting) {
  design::DesignerSettings& settings = design::TheDesignerSettings();
  // The settings object is shared and outlives the test, so its value is put aside here and
  // written back after the loop.
  const bool kept = settings.PismaAbec;
  for (bool sorted : {false, true}) {
    settings.PismaAbec = sorted;
    // Built after the setting is changed, so that its font list is filled under the value being
    // tested.
    TDlgKonfPrvku d;
    const QStringList fonts = Items(d.CBFont);
    QStringList in_order = fonts;
    // Compares the UTF-8 bytes, not the rules of a language: "B" (0x42) sorts before "a" (0x61),
    // and accented letters come after all ASCII ones.
    std::sort(in_order.begin(), in_order.end(),
              [](const QString& a, const QString& b) { return a.toStdString() < b.toStdString(); });
    if (sorted) {
      EXPECT_EQ(fonts, in_order);
    } else {
      // The engine's order: the installed fonts, then the printer fonts.
      ASSERT_GE(fonts.size(), 3);
      EXPECT_EQ(fonts.mid(fonts.size() - 3), QStringList({"Roman 10cpi", "Roman 12cpi", "Roman 17cpi"}));
    }
  }
  settings.PismaAbec = kept;
}

TEST_F(ElementPropertiesDialogTest, ShowFontSelectsItsEntriesAndKeepsColoursOutsideTheList) {
  struct Case {
    const char* name;
    int size;
    std::uint32_t colour;
    int style;
    int charset;
    // Only the sign is used. The real row depends on the installed fonts, so for any value other
    // than -1 the selected text is compared instead.
    int font_row;        // -1: not listed
    int colour_row;      // -1: no selection
    int script_row;
  };
  // Red sits in the low byte of a colour, which makes 0x000080 maroon. The style is a sum of bits,
  // 1 bold, 2 italic, 4 underline and 8 strikeout: 5 is 1 + 4, and 10 is 2 + 8. Together the first
  // two rows check each of the four boxes both on and off.
  const Case cases[] = {
      {"Roman 10cpi", 11, 0x000080, 5, 238, 0, 1, 4},        // maroon, bold + underline, Central European
      {"Neznámé písmo", 10, 0x123456, 10, 77, -1, -1, 7},    // colour and charset not listed
      {"Roman 12cpi", 10, 0xFFFFFF, 0, 0, 0, 15, 0},
  };
  for (const Case& k : cases) {
    re::TFontSpec f;
    f.name = k.name;
    f.size = k.size;
    f.colour = k.colour;
    f.style = k.style;
    f.charset = static_cast<std::uint8_t>(k.charset);
    dialog->ShowFont(f);
    QComboBox* fonts = c<QComboBox>("CBFont");
    if (k.font_row < 0)
      EXPECT_EQ(fonts->currentIndex(), -1) << k.name;
    else
      EXPECT_EQ(fonts->currentText(), QString::fromUtf8(k.name));
    EXPECT_EQ(c<QComboBox>("CBBarva")->currentIndex(), k.colour_row) << k.name;
    EXPECT_EQ(c<QComboBox>("CBSkript")->currentIndex(), k.script_row) << k.name;
    EXPECT_EQ(c<QCheckBox>("CBTucne")->isChecked(), (k.style & 1) != 0) << k.name;
    EXPECT_EQ(c<QCheckBox>("CBKurziva")->isChecked(), (k.style & 2) != 0) << k.name;
    EXPECT_EQ(c<QCheckBox>("CBPodtrzeni")->isChecked(), (k.style & 4) != 0) << k.name;
    EXPECT_EQ(c<QCheckBox>("CBPreskrtnuti")->isChecked(), (k.style & 8) != 0) << k.name;
    EXPECT_EQ(c<QComboBox>("CBVelikost")->currentText(), QString::number(k.size)) << k.name;
    // The edited font is the shown one: the colour outside the list kept,
    // a charset not listed becomes "default".
    const re::TFontSpec& e = dialog->EditedFont();
    EXPECT_EQ(e.name, k.name);
    EXPECT_EQ(e.colour, k.colour);
    EXPECT_EQ(e.style, k.style);
    // Row 7 is "default", whose number is 1: the unlisted 77 comes back as 1, while 238 and 0 come
    // back unchanged.
    EXPECT_EQ(e.charset, k.script_row == 7 ? 1 : k.charset);
  }
}

TEST_F(ElementPropertiesDialogTest, ARomanFontFixesTheSizeAndShowsCourierNew) {
  // The font page must be the current one, otherwise its boxes are hidden and cannot be clicked.
  dialog->PageControl->setCurrentIndex(TDlgKonfPrvku::kFontPage);
  re::TFontSpec f;
  f.name = "Roman 10cpi";
  f.size = 11;
  dialog->ShowFont(f);
  QComboBox* fonts = c<QComboBox>("CBFont");
  QComboBox* size = c<QComboBox>("CBVelikost");
  EXPECT_FALSE(size->isEnabled());

  struct Case {
    const char* name;
    int size;
  };
  // "Roman 10cpi" is already selected, so it comes last; every click then changes the font and has
  // to set the size anew: 8, then 10, then 11.
  for (const Case& k : {Case{"Roman 17cpi", 8}, Case{"Roman 12cpi", 10}, Case{"Roman 10cpi", 11}}) {
    ClickEntry(fonts, fonts->findText(k.name));
    EXPECT_EQ(fonts->currentText(), k.name);
    EXPECT_EQ(dialog->EditedFont().size, k.size) << k.name;
    EXPECT_EQ(size->currentText(), QString::number(k.size)) << k.name;
    EXPECT_FALSE(size->isEnabled()) << k.name;
    EXPECT_EQ(dialog->SampleFont().name, "Courier New");
    EXPECT_TRUE(dialog->SampleFont().fixed_pitch);
    EXPECT_EQ(dialog->SampleFont().charset, 238);
    EXPECT_EQ(c<QLabel>("LabelUkazka")->font().family(), "Courier New");
    // The edited font keeps its own name: the engine maps it when printing.
    EXPECT_EQ(dialog->EditedFont().name, k.name);
  }

  // Any other font frees the size box again.
  const int other = fonts->findText("Roman 10cpi") == 0 ? fonts->count() - 1 : 0;
  if (!fonts->itemText(other).startsWith("Roman ")) {
    ClickEntry(fonts, other);
    EXPECT_TRUE(size->isEnabled());
  }
}

TEST_F(ElementPropertiesDialogTest, TypedSizesStylesAndColoursGoIntoTheEditedFont) {
  dialog->PageControl->setCurrentIndex(TDlgKonfPrvku::kFontPage);
  QApplication::processEvents();
  re::TFontSpec f;
  // A name that is not in the list leaves the font box without a selection and, not being a Roman
  // font, leaves the size box enabled for typing.
  f.name = "Neznámé";
  f.size = 10;
  f.colour = 0x123456;
  dialog->ShowFont(f);
  QComboBox* size = c<QComboBox>("CBVelikost");
  ASSERT_TRUE(size->isEnabled());

  struct Case {
    const char* typed;
    int size;
  };
  // Text that is no whole number gives 12. "abc" follows 14, so the 12 cannot be left over from
  // the entry before, and the closing 36 shows that a valid number is taken again afterwards.
  for (const Case& k : {Case{"14", 14}, Case{"abc", 12}, Case{"9,5", 12}, Case{"", 12}, Case{"36", 36}}) {
    size->lineEdit()->selectAll();
    // Emptying the box first matters for the "" case: no key is typed after it, so the size must
    // be right after the deletion alone.
    QTest::keyClick(size->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(size->lineEdit(), k.typed);
    EXPECT_EQ(dialog->EditedFont().size, k.size) << k.typed;
  }
  // No font chosen: the name stays.
  EXPECT_EQ(dialog->EditedFont().name, "Neznámé");

  QTest::mouseClick(c<QCheckBox>("CBKurziva"), Qt::LeftButton);
  QTest::mouseClick(c<QCheckBox>("CBPreskrtnuti"), Qt::LeftButton);
  EXPECT_EQ(dialog->EditedFont().style, 2 | 8);
  // The colour outside the list survives style changes; a chosen one
  // replaces it.
  EXPECT_EQ(dialog->EditedFont().colour, 0x123456u);
  // Row 9 is compared with palette entry 9: the rows of the colour box and the engine's palette
  // share one numbering.
  ClickEntry(c<QComboBox>("CBBarva"), 9);
  EXPECT_EQ(dialog->EditedFont().colour, re::PaletteColour(9));
  // Row 5 is "cyrilice", charset 204.
  ClickEntry(c<QComboBox>("CBSkript"), 5);
  EXPECT_EQ(dialog->EditedFont().charset, 204);
}

TEST_F(ElementPropertiesDialogTest, PanelsAndTheFieldsType) {
  const char* names[] = {"PanelText", "PanelMemo", "PanelGraf", "PanelFunkce", "PanelProm"};
  // The names above stand for panels 1 to 5; 0 and 6 match none of them, so with these numbers all
  // five must be hidden.
  for (int n = 0; n <= 6; ++n) {
    dialog->ShowPropertyPanel(n);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(c<QWidget>(names[p - 1])->isVisible(), p == n) << n << " " << p;
  }
  EXPECT_FALSE(c<QCheckBox>("CBFnBlok")->isVisible());
  dialog->ShowPropertyPanel(TDlgKonfPrvku::kFunctionPanel);
  EXPECT_TRUE(c<QPushButton>("BtnFunkce")->isVisible());
  EXPECT_FALSE(c<QCheckBox>("CBFnBlok")->isVisible());

  QComboBox* index = c<QComboBox>("CbIndex");
  // The rows follow the field order, so the chosen row is the field index whose type decides the
  // panel.
  for (int i = 0; i < definition.FieldCount(); ++i) index->addItem(QString::fromStdString(definition.GetFieldName(i)));
  dialog->ShowPropertyPanel(TDlgKonfPrvku::kTextPanel);
  struct Case {
    int row;
    int panel;
  };
  // Each expected panel differs from the one before it (1, then 2, 3, 1, 2, 1), so a click that
  // did nothing would be noticed. Both memo types lead to panel 2, the graphic to 3, and string
  // and integer to 1.
  for (const Case& k : {Case{1, 2}, Case{2, 3}, Case{3, 1}, Case{4, 2}, Case{0, 1}}) {
    ClickEntry(index, k.row);
    EXPECT_EQ(dialog->ShownPanel(), k.panel) << k.row;
  }
  ClickEntry(index, 1);
  EXPECT_TRUE(c<QCheckBox>("CBMemoRtf")->isVisible());
  EXPECT_EQ(c<QCheckBox>("CBMemoRtf")->text(), QString::fromUtf8("RTF formát textu"));

  // While the function or variable panel shows, the field's type does not
  // switch it.
  for (int panel : {4, 5}) {
    dialog->ShowPropertyPanel(panel);
    // With the text panel showing, these two rows would have led to panel 3 and then to panel 2.
    ClickEntry(index, 2);
    ClickEntry(index, 1);
    EXPECT_EQ(dialog->ShownPanel(), panel);
  }
}

TEST_F(ElementPropertiesDialogTest, ConditionButtonsAndTheCheckOnOk) {
  dialog->PageControl->setCurrentIndex(TDlgKonfPrvku::kConditionPage);
  QApplication::processEvents();
  QLineEdit* condition = c<QLineEdit>("EditPodminka");
  condition->setText("#1 > 0");

  // The editor opens over the condition; its result replaces it on OK
  // only.
  QString seen;
  // The runner takes the place of the modal loop: it is handed the dialog about to run, and what
  // it returns counts as the dialog's result.
  SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Tvorba výrazu pro výpočet funkce"));
    // A cast to a reference throws if another dialog was opened, so the test fails here and does
    // not go on with a null pointer.
    auto& editor = dynamic_cast<TSest_FnEditVyraz&>(d);
    seen = editor.Expression();
    // Changed and then rejected, to show that the edited text is dropped and not merely left
    // equal.
    editor.SetExpression("#2 = \"x\"");
    return static_cast<int>(QDialog::Rejected);
  });
  QTest::mouseClick(c<QPushButton>("BtnPodminka"), Qt::LeftButton);
  EXPECT_EQ(seen, "#1 > 0");
  EXPECT_EQ(condition->text(), "#1 > 0");
  SetModalRunner([&](QDialog& d) {
    dynamic_cast<TSest_FnEditVyraz&>(d).SetExpression("#1 < 100");
    return static_cast<int>(QDialog::Accepted);
  });
  QTest::mouseClick(c<QPushButton>("BtnPodminka"), Qt::LeftButton);
  EXPECT_EQ(condition->text(), "#1 < 100");

  QTest::mouseClick(c<QPushButton>("BtnZrusitPodminku"), Qt::LeftButton);
  EXPECT_TRUE(condition->text().isEmpty());

  // OK with a condition the engine refuses: a message, the dialog stays on
  // the condition.
  QTest::keyClicks(condition, "(#1 > ");
  QTest::mouseClick(c<QPushButton>("BtnOK"), Qt::LeftButton);
  // 0 is also the result of a dialog that was never closed, and equals Rejected; only the
  // visibility check that follows proves that it is still open.
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_TRUE(dialog->isVisible());
  // An ASSERT, because the next line reads entry 0.
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_NE(host->entries()[0].message.text.find("Chybná podmínka tisku prvku"), std::string::npos);
  EXPECT_EQ(dialog->PageControl->currentIndex(), TDlgKonfPrvku::kConditionPage);

  condition->clear();
  QTest::keyClicks(condition, "#1 > 5");
  QTest::mouseClick(c<QPushButton>("BtnOK"), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // Still the one message from the refused condition: the valid one adds none.
  EXPECT_EQ(host->entries().size(), 1u);
}

TEST_F(ElementPropertiesDialogTest, AnEmptyConditionAndStornoCloseWithoutAMessage) {
  QTest::mouseClick(c<QPushButton>("BtnOK"), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // OK has closed the dialog, so it is shown again for the second button.
  dialog->show();
  // OK would refuse this text; leaving by "BtnStorno" must not run the check. The result was
  // Accepted before, so the Rejected below really comes from this click.
  c<QLineEdit>("EditPodminka")->setText("(((");
  QTest::mouseClick(c<QPushButton>("BtnStorno"), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(ElementPropertiesDialogTest, FunctionButtonEditsTheChosenFunction) {
  QComboBox* index = c<QComboBox>("CbIndex");
  index->addItems({"@1  Suma", "@2  Pocet"});
  // The row is the position in the function list: row 1 is "Pocet", the second function added.
  index->setCurrentIndex(1);
  dialog->ShowPropertyPanel(TDlgKonfPrvku::kFunctionPanel);
  QString name;
  int levels = 0;
  SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Nastavení parametrů funkce"));
    name = d.findChild<QLineEdit*>("EditFnNaz")->text();
    levels = d.findChild<QComboBox*>("CBFnPhn")->count();
    // Made after the old name was read, so the checks below can tell what the dialog was filled
    // with from what it wrote back.
    d.findChild<QLineEdit*>("EditFnNaz")->setText("Pocet2");
    return static_cast<int>(QDialog::Accepted);
  });
  QTest::mouseClick(c<QPushButton>("BtnFunkce"), Qt::LeftButton);
  EXPECT_EQ(name, "Pocet");
  EXPECT_EQ(levels, 4);  // report, page and the two groups
  EXPECT_EQ(definition.functions.Functions(1)->name, "Pocet2");
  EXPECT_EQ(definition.functions.Functions(0)->name, "Suma");
}

TEST_F(ElementPropertiesDialogTest, FontOnlyDialogRewritesTheFontOnlyWhenConfirmed) {
  re::TFontSpec font;
  font.name = "Roman 12cpi";
  font.size = 10;
  font.colour = 0x123456;
  // The refused run comes first and must leave the style at 0. If bold had slipped into the font,
  // the click in the second run would switch it off again and the expected 1 would not appear.
  for (bool confirm : {false, true}) {
    SetModalRunner([&](QDialog& d) {
      auto& k = dynamic_cast<TDlgKonfPrvku&>(d);
      EXPECT_TRUE(k.PageShown(TDlgKonfPrvku::kFontPage));
      EXPECT_FALSE(k.PageShown(TDlgKonfPrvku::kBasicPage));
      // The runner replaces the modal loop, so the dialog is shown by hand before its check box is
      // clicked.
      k.show();
      QApplication::processEvents();
      QTest::mouseClick(k.CBTucne, Qt::LeftButton);
      return static_cast<int>(confirm ? QDialog::Accepted : QDialog::Rejected);
    });
    EXPECT_EQ(ChooseFontInElementDialog(font, nullptr), confirm);
    EXPECT_EQ(font.style, confirm ? 1 : 0);
    EXPECT_EQ(font.name, "Roman 12cpi");
    EXPECT_EQ(font.colour, 0x123456u);
  }
}

}  // namespace
}  // namespace pel::reportdesigner::forms
