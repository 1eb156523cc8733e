// The element dialogs of the designer: which window an element opens, the
// text dialog filled from and written back into the element (references,
// follow-by-name, options by field type, lengths, bad numbers), print-layout
// editing, the graphic and bar-code dialogs, the font dialog over marked
// elements, the nested detail designer and the function rows.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "reportdesigner/properties/tests/properties_fixture.h"
#include "reportengine/barcode/Barcode.h"

namespace pel::reportdesigner::properties {
namespace {

using namespace testing_support;
using forms::TDlgKonfPrvku;

// The mark matters differently per family: a marked text (kinds 2 and 5) goes to the font of all
// marked ones, a marked line or ellipse (7 and 10) opens nothing, and a bar code (12) opens its
// own dialog either way. Kind 15 needs the detail flag as well, so a detail element without its
// detail yields kNone.
TEST(ElementEditorChoice, FollowsKindMarkAndDetail) {
  struct Case {
    int kind;
    bool marked;
    bool detail;
    TElementEditor editor;
  };
  const Case cases[] = {
      {1, false, false, TElementEditor::kText},          {6, false, false, TElementEditor::kText},
      {2, true, false, TElementEditor::kFontOfMarked},   {5, true, false, TElementEditor::kFontOfMarked},
      {7, false, false, TElementEditor::kGraphic},       {11, false, false, TElementEditor::kGraphic},
      {13, false, false, TElementEditor::kGraphic},      {7, true, false, TElementEditor::kNone},
      {10, true, false, TElementEditor::kNone},          {12, false, false, TElementEditor::kBarCode},
      {12, true, false, TElementEditor::kBarCode},       {15, false, true, TElementEditor::kDetail},
      {15, false, false, TElementEditor::kNone},         {14, false, false, TElementEditor::kNone},
      {0, false, false, TElementEditor::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseEditor(c.kind, c.marked, c.detail), c.editor) << c.kind << " " << c.marked << " " << c.detail;
}

// The stored value is eight times the shown size. 17 lies between entries, so the next one up,
// 2,25, is shown and 18 is stored; 41 becomes 5,50 and 44. A value under the smallest entry takes
// the smallest (0 gives 4), while one past the largest does not clamp to 128 but falls back to
// 1,00, so 129 gives 8.
TEST(ElementBarSizes, ShowTheFirstEntryNotBelowAndTakeItsValue) {
  struct Case {
    int value;
    const char* shown;
    int stored;
  };
  const Case cases[] = {{24, "3,00", 24}, {17, "2,25", 18}, {4, "0,50", 4},    {0, "0,50", 4},
                        {8, "1,00", 8},   {41, "5,50", 44}, {128, "16,00", 128}, {129, "1,00", 8}};
  std::vector<std::string> widths;
  reportengine::FillBarWidths(widths);
  for (const Case& c : cases) {
    const int i = BarSizeIndex(c.value);
    ASSERT_GE(i, 0);
    EXPECT_EQ(widths[static_cast<std::size_t>(i)], c.shown) << c.value;
    EXPECT_EQ(BarSizeOfIndex(i), c.stored) << c.value;
  }
  // -1 is what a combo box without a chosen entry reports. It must still give a usable size, so
  // both bad indexes return 8, the entry shown as 1,00.
  EXPECT_EQ(BarSizeOfIndex(-1), 8);
  EXPECT_EQ(BarSizeOfIndex(36), 8);
  EXPECT_EQ(BarCodeTypeIndex(3), 3);
  // A type outside the known range, on either side, maps to index 14. The bar-code dialog test
  // shows the same entry as EAN 13.
  EXPECT_EQ(BarCodeTypeIndex(20), 14);
  EXPECT_EQ(BarCodeTypeIndex(-1), 14);
}

using ElementEditingTest = DesignFixture;

// Entries are numbered from 1 in the list but from 0 in the element, so element number 3 belongs
// to "#4". The prefix tells the families apart: "#" for fields, "@" for functions, and a plain
// number with the current value for parameters.
TEST_F(ElementEditingTest, ReferenceEntriesPerKind) {
  EXPECT_EQ(ReferenceEntries(*model, 2, false),
            (std::vector<std::string>{"#1  Cislo", "#2  Poznamka", "#3  Foto", "#4  Prijmeni", "#5  Popis"}));
  // The last argument swaps the field names for their descriptions.
  EXPECT_EQ(ReferenceEntries(*model, 3, true)[0], "#1  Osobní číslo");
  EXPECT_EQ(ReferenceEntries(*model, 4, false), (std::vector<std::string>{"1: 2026", "2: leden"}));
  // The last two entries come from the one group that the fixture adds to the model.
  EXPECT_EQ(ReferenceEntries(*model, 5, false),
            (std::vector<std::string>{"Datum tisku", "Čas tisku", "Číslo řádku", "Číslo stránky", "Počet stran",
                                      "Číslo ř. ve sk.1", "Číslo skupiny 1"}));
  EXPECT_EQ(ReferenceEntries(*model, 6, false), (std::vector<std::string>{"@1  Suma", "@2  Pocet"}));
  EXPECT_TRUE(ReferenceEntries(*model, 7, false).empty());
}

TEST_F(ElementEditingTest, DataFieldDialogShowsAndTakesBackTheElement) {
  re::TSiReportElement& e = Add(2, 3);
  current = &e;
  // These values differ from what Add() puts in the element, so a control that failed to read its
  // property would show up in the checks below.
  e.alignment = 2;
  e.angle = 15;
  // efBit6 has no frame button among those checked here. It is set so that the final comparison
  // proves the write-back keeps bits that the dialog does not show.
  e.element_flags = re::efLeft | re::efBottom | re::efBit6;
  e.text_flags = re::tfWordWrap;
  e.condition = "#1 > 0";
  e.print_event = 1;
  e.element_name = "pole";
  e.font.name = "Roman 12cpi";
  settings.SledPodle = true;
  const int steps = Steps();
  int runs = 0;
  // This only installs the runner; the lambda runs later, inside EditElement. Whatever it captures
  // by reference must therefore live until that call, and TearDown drops the runner afterwards.
  WorkDialog(
      [&](TDlgKonfPrvku& d) {
        EXPECT_FALSE(d.PageShown(TDlgKonfPrvku::kBarCodePage));
        EXPECT_TRUE(d.PageShown(TDlgKonfPrvku::kBasicPage) && d.PageShown(TDlgKonfPrvku::kFontPage) &&
                    d.PageShown(TDlgKonfPrvku::kConditionPage));
        EXPECT_EQ(d.EditTyp->text(), QString::fromUtf8("Položka tabulky"));
        EXPECT_EQ(d.LabelJednotka->text(), "(0,01 inch)");
        EXPECT_EQ(Items(d.CbIndex).size(), 5);
        EXPECT_EQ(d.CbIndex->currentText(), "#4  Prijmeni");
        EXPECT_TRUE(d.CbIndex->isVisible());
        EXPECT_FALSE(d.EditText->isVisible());
        // The element is followed by position here. The function test further down sets a name and
        // finds RBNazev checked instead.
        EXPECT_TRUE(d.RBPoradi->isChecked());
        EXPECT_TRUE(d.RGSledovat->isEnabled());
        EXPECT_EQ(d.EditLevy->text(), "10");
        EXPECT_EQ(d.EditHorni->text(), "5");
        EXPECT_EQ(d.EditSirka->text(), "100");
        EXPECT_EQ(d.EditVyska->text(), "20");
        EXPECT_EQ(d.CBZarovnani->currentIndex(), 2);
        EXPECT_EQ(d.EditSklon->text(), "15");
        EXPECT_TRUE(d.SBRamL->isChecked() && d.SBRamD->isChecked());
        EXPECT_FALSE(d.SBRamH->isChecked() || d.SBRamP->isChecked());
        EXPECT_EQ(d.ShownPanel(), TDlgKonfPrvku::kTextPanel);
        EXPECT_TRUE(d.CBViceRadku->isChecked());
        EXPECT_EQ(d.EditPodminka->text(), "#1 > 0");
        EXPECT_TRUE(d.CBProgRizeni->isChecked());
        EXPECT_EQ(d.EditIdentifikace->text(), "pole");
        EXPECT_EQ(d.CBFont->currentText(), "Roman 12cpi");
        // The user: another field, followed by name, new place, no wrap,
        // top frame line on.
        ClickEntry(d.CbIndex, 0);
        Tick(d.RBNazev);
        Retype(d.EditLevy, "30");
        Retype(d.EditSirka, "sto");
        Retype(d.EditRozteci, "2");
        Retype(d.EditSklon, "x");
        Tick(d.CBViceRadku);
        QTest::mouseClick(d.SBRamH, Qt::LeftButton);
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        // The result comes from the real click on OK rather than a fixed Accepted, so the dialog's
        // own acceptance of the input is tested too.
        return d.result();
      },
      &runs);
  ASSERT_TRUE(EditElement(host, e));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(e.number, 0);
  EXPECT_EQ(e.name, "Cislo");
  // Choosing another field also refreshes the sample value: "1042" is the caption the fixture
  // gives to field 0.
  EXPECT_EQ(e.value.text, "1042");
  EXPECT_EQ(e.left, 30);
  EXPECT_EQ(e.top, 5);
  EXPECT_EQ(e.width, 100);  // not a number: unchanged
  EXPECT_EQ(e.pitch, 2);
  EXPECT_EQ(e.angle, 0);    // not a number: 0
  EXPECT_EQ(e.text_flags & re::tfWordWrap, 0);
  // The old left and bottom lines and efBit6 survive, and the click on SBRamH adds efTop.
  EXPECT_EQ(e.element_flags, re::efLeft | re::efTop | re::efBottom | re::efBit6);
  EXPECT_EQ(e.alignment, 2);
  EXPECT_EQ(e.font.name, "Roman 12cpi");
  EXPECT_EQ(e.font.size, 10);
  EXPECT_EQ(hints, std::vector<std::string>{"#1  Cislo"});
  EXPECT_EQ(redrawn, std::vector<re::TSiReportElement*>{&e});
  EXPECT_EQ(selection_cleared, 1);
  EXPECT_EQ(current, &e);
  // All the edits made in one run of the dialog add up to a single history step, so one undo step
  // covers them together.
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), "nastavení prvku");
  // The window's caption is not the dialog's business.
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Oprava předlohy tiskové sestavy - Test"));
}

// Both memo types share one panel, the graphic field has its own and a string field gets the text
// panel. The panel follows the type of the referenced field, since the element kind is 2 in each
// case.
TEST_F(ElementEditingTest, OptionsFollowTheFieldType) {
  struct Case {
    int field;
    int panel;
  };
  for (const Case& c : {Case{1, TDlgKonfPrvku::kMemoPanel}, Case{4, TDlgKonfPrvku::kMemoPanel},
                        Case{2, TDlgKonfPrvku::kGraphicPanel}, Case{3, TDlgKonfPrvku::kTextPanel}}) {
    re::TSiReportElement& e = Add(2, c.field);
    current = &e;
    WorkDialog([&](TDlgKonfPrvku& d) {
      EXPECT_EQ(d.ShownPanel(), c.panel) << c.field;
      if (c.panel == TDlgKonfPrvku::kMemoPanel) {
        EXPECT_TRUE(d.CBMemoRtf->isVisible());
        Tick(d.CBMemoRtf);
        Tick(d.CBMemoPromVyska);
      } else if (c.panel == TDlgKonfPrvku::kGraphicPanel) {
        Tick(d.CBGrafOkno);
        Tick(d.CBGrafPomer);
      }
      // No button is clicked here. EditElement acts on the value the runner returns, so answering
      // Accepted is enough to have the controls written back.
      return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(EditElement(host, e));
    if (c.panel == TDlgKonfPrvku::kMemoPanel) {
      // Two boxes are ticked but three flags are expected: tfWordWrap is set along with rich text
      // and growing height.
      EXPECT_EQ(e.text_flags, re::tfRichText | re::tfWordWrap | re::tfGrows) << c.field;
    } else if (c.panel == TDlgKonfPrvku::kGraphicPanel) {
      // The meaning of these bits depends on the kind. Here they hold the two picture options,
      // while on a bar code efBit4 is the check sum and efBit5 the printed text, so a flag must
      // not be carried over between kinds.
      EXPECT_EQ(e.element_flags & (re::efBit4 | re::efBit5), re::efBit4 | re::efBit5);
      EXPECT_EQ(e.text_flags, 0);
    }
  }

  // Choosing the picture field in the dialog fetches its picture; a text
  // field drops it again.
  re::TSiReportElement& e = Add(2, 3);
  current = &e;
  WorkDialog([&](TDlgKonfPrvku& d) {
    // The panel has to change as soon as the entry is picked, while the dialog is still open.
    ClickEntry(d.CbIndex, 2);
    EXPECT_EQ(d.ShownPanel(), TDlgKonfPrvku::kGraphicPanel);
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, e));
  // The fixture hands out a picture for a graphic field alone, so a non-null pointer proves that
  // the new reference was looked up.
  EXPECT_NE(e.picture, nullptr);
  WorkDialog([&](TDlgKonfPrvku& d) {
    ClickEntry(d.CbIndex, 3);
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, e));
  EXPECT_EQ(e.picture, nullptr);
}

// With five fields and two functions the last valid numbers are 4 and 1, so 5, 9 and 2 lie past
// the end and -1 lies before the start.
TEST_F(ElementEditingTest, ReferencesBeyondTheirListOpenNoDialog) {
  int runs = 0;
  // The runner would accept at once, so a dialog opened by mistake would raise the counter and
  // make EditElement return true.
  WorkDialog([](TDlgKonfPrvku&) { return static_cast<int>(QDialog::Accepted); }, &runs);
  for (auto [kind, number] : {std::pair{2, 5}, std::pair{3, 9}, std::pair{6, 2}, std::pair{2, -1}}) {
    re::TSiReportElement& e = Add(kind, number);
    current = &e;
    // The written line serves as a snapshot of the element, which compares its stored properties
    // in one go.
    const std::string before = e.WriteElementLine("T");
    EXPECT_FALSE(EditElement(host, e)) << kind;
    EXPECT_EQ(e.WriteElementLine("T"), before);
  }
  EXPECT_EQ(runs, 0);
}

TEST_F(ElementEditingTest, StornoAndUntouchedLengthsChangeNothing) {
  // A coarse unit: shown lengths are rounded, but an untouched edit gives
  // the old value back exactly.
  model->settings.unit = 2;
  re::TSiReportElement& e = Add(1);
  e.text = "Mzdový list";
  // The test depends on lengths that the coarse unit cannot show exactly. If the dialog converted
  // the shown text back without noticing that it was untouched, values such as 101 could return
  // changed.
  e.left = 1;
  e.top = 7;
  e.width = 101;
  e.height = 19;
  e.pitch = 3;
  current = &e;
  const std::string before = e.WriteElementLine("T");
  const int steps = Steps();
  WorkDialog([](TDlgKonfPrvku& d) {
    EXPECT_EQ(d.LabelJednotka->text(), "(0,1 pica)");
    // Text is typed before Storno so that there is a pending change to throw away.
    QTest::keyClicks(d.EditText, " navic");
    QTest::mouseClick(d.BtnStorno, Qt::LeftButton);
    return d.result();
  });
  EXPECT_FALSE(EditElement(host, e));
  EXPECT_EQ(e.WriteElementLine("T"), before);
  EXPECT_EQ(Steps(), steps);
  EXPECT_TRUE(redrawn.empty());

  // The second run accepts without touching anything. A plain text offers its edit in place of the
  // reference list, and it has no reference to follow, so the follow group is disabled.
  WorkDialog([](TDlgKonfPrvku& d) {
    EXPECT_TRUE(d.EditText->isVisible());
    EXPECT_FALSE(d.CbIndex->isVisible());
    EXPECT_FALSE(d.RGSledovat->isEnabled());
    EXPECT_EQ(d.EditText->text(), QString::fromUtf8("Mzdový list"));
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, e));
  // EditElement reports success here, yet the element must be identical, which shows that rounding
  // for display does not leak into the stored lengths.
  EXPECT_EQ(e.WriteElementLine("T"), before);

  // A typed length is taken in the unit shown.
  WorkDialog([](TDlgKonfPrvku& d) {
    Retype(d.EditLevy, "10");
    Retype(d.EditText, "Vyplatni paska");
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, e));
  EXPECT_EQ(e.left, design::FromDisplay(2, 10));
  EXPECT_EQ(e.text, "Vyplatni paska");
  // Whether an edit was touched is judged for each edit separately: the new left position does not
  // cause the width to be converted again.
  EXPECT_EQ(e.width, 101);
}

// In the print layout a field is edited as the text it printed. Accepting turns it into a plain
// text element (kind 1), which cuts its tie to the field.
TEST_F(ElementEditingTest, PrintLayoutEditsThePrintedValue) {
  host.print_layout = true;
  re::TSiReportElement& field = Add(2, 3);
  field.value.text = "Novák";
  current = &field;
  WorkDialog([](TDlgKonfPrvku& d) {
    EXPECT_TRUE(d.EditText->isVisible());
    EXPECT_EQ(d.EditText->text(), QString::fromUtf8("Novák"));
    Retype(d.EditText, "Novakova");
    QTest::mouseClick(d.BtnStorno, Qt::LeftButton);
    return d.result();
  });
  EXPECT_FALSE(EditElement(host, field));
  // Storno must leave the element a field; a conversion made before the dialog was answered would
  // be visible here.
  EXPECT_EQ(field.kind, 2);
  EXPECT_EQ(field.text, "");
  EXPECT_EQ(field.GetValueText(), "Novák");

  WorkDialog([](TDlgKonfPrvku& d) {
    Retype(d.EditText, "Novakova");
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, field));
  EXPECT_EQ(field.kind, 1);
  EXPECT_EQ(field.GetValueText(), "Novakova");

  // A parameter's printed text loses its "Parametr <n>: " lead.
  re::TSiReportElement& parameter = Add(4, 1);
  current = &parameter;
  // Parameter number 1 is the second one, so the lead to strip reads "Parametr 2: " and "leden
  // 2026" remains.
  definition.Parametry[1] = "Parametr 2: leden 2026";
  WorkDialog([](TDlgKonfPrvku& d) {
    EXPECT_EQ(d.EditText->text(), "leden 2026");
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, parameter));
  EXPECT_EQ(parameter.kind, 1);
  EXPECT_EQ(parameter.text, "leden 2026");
}

TEST_F(ElementEditingTest, ParametersSystemValuesAndFunctions) {
  // Number 5 is the sixth system value, the first of the two that exist because the design has a
  // group.
  re::TSiReportElement& system = Add(5, 5);
  current = &system;
  WorkDialog([](TDlgKonfPrvku& d) {
    EXPECT_EQ(d.CbIndex->currentText(), QString::fromUtf8("Číslo ř. ve sk.1"));
    EXPECT_FALSE(d.RGSledovat->isEnabled());
    ClickEntry(d.CbIndex, 3);
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, system));
  EXPECT_EQ(system.number, 3);

  re::TSiReportElement& function = Add(6, 1);
  function.name = "Pocet";
  current = &function;
  WorkDialog([](TDlgKonfPrvku& d) {
    EXPECT_EQ(d.ShownPanel(), TDlgKonfPrvku::kFunctionPanel);
    EXPECT_TRUE(d.RBNazev->isChecked());
    // "Funkce ..." edits the chosen function of the design.
    QTest::mouseClick(d.BtnFunkce, Qt::LeftButton);
    // This change belongs to the element and is thrown away by the rejection that follows, while
    // the function edit made just before it stays.
    Tick(d.RBPoradi);
    return static_cast<int>(QDialog::Rejected);
  }, nullptr, [](QDialog& f) {
    // The function dialog arrives through the same runner while the element dialog is still open.
    // It is not a TDlgKonfPrvku, so WorkDialog passes it to this second callback.
    EXPECT_EQ(f.findChild<QLineEdit*>("EditFnNaz")->text(), "Pocet");
    f.findChild<QLineEdit*>("EditFnVyr")->setText("#1 + 1");
    return static_cast<int>(QDialog::Accepted);
  });
  // Counting after WorkDialog is fine because nothing has run yet; the dialogs open in the next
  // call.
  const int steps = Steps();
  // EditElement answers false for the element, although the nested dialog has already changed the
  // design and recorded its own step.
  EXPECT_FALSE(EditElement(host, function));
  EXPECT_EQ(model->functions[1].expression, "#1 + 1");
  EXPECT_EQ(model->functions[0].expression, "#1");
  EXPECT_EQ(function.name, "Pocet");
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(LastStep(), "oprava funkce");
}

TEST_F(ElementEditingTest, GraphicDialogShowsOnlyTheCondition) {
  for (int kind : {7, 8, 11, 13}) {
    re::TSiReportElement& e = Add(kind);
    e.left = 33;
    current = &e;
    WorkDialog([](TDlgKonfPrvku& d) {
      for (int p : {0, 1, 2}) EXPECT_FALSE(d.PageShown(p));
      EXPECT_TRUE(d.PageShown(TDlgKonfPrvku::kConditionPage));
      // The position edits are filled even though their page is hidden. The check on left after OK
      // makes sure that they do not alter the element.
      EXPECT_EQ(d.EditLevy->text(), "33");
      QTest::keyClicks(d.EditPodminka, "#1 > 100");
      Tick(d.CBProgRizeni);
      QTest::keyClicks(d.EditIdentifikace, "cara");
      QTest::mouseClick(d.BtnOK, Qt::LeftButton);
      return d.result();
    });
    ASSERT_TRUE(EditElement(host, e)) << kind;
    EXPECT_EQ(e.condition, "#1 > 100");
    EXPECT_EQ(e.print_event, 1);
    EXPECT_EQ(e.element_name, "cara");
    EXPECT_EQ(e.left, 33);
    EXPECT_EQ(LastStep(), "nastavení prvku");
  }
  // A condition the engine cannot evaluate does not get through.
  re::TSiReportElement& e = Add(8);
  current = &e;
  WorkDialog([](TDlgKonfPrvku& d) {
    QTest::keyClicks(d.EditPodminka, "#1 >");
    QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    // A refused OK leaves the dialog open with its initial result, which is Rejected for a
    // QDialog, and so EditElement returns false.
    return d.result();
  });
  EXPECT_FALSE(EditElement(host, e));
  EXPECT_EQ(e.condition, "");
  // The four accepted runs above raised no message, so the single entry belongs to the bad
  // condition.
  EXPECT_EQ(messages->entries().size(), 1u);
}

// Size and type pass through the lists even when nobody touches them. Accepting an untouched
// dialog therefore moves 17 to 18 and 200 to 8, and turns type 25 into 14.
TEST_F(ElementEditingTest, BarCodeDialogKeepsSizesThroughTheList) {
  struct Case {
    int size;
    int type;
    const char* shown_size;
    const char* shown_type;
    int stored;
  };
  for (const Case& c : {Case{24, 3, "3,00", "Code 39", 24}, Case{17, 25, "2,25", "EAN 13", 18},
                        Case{200, 0, "1,00", "2/5 interleaved", 8}}) {
    re::TSiReportElement& e = Add(12);
    // A bar code keeps its size in line_width and its type in line_style.
    e.line_width = c.size;
    e.line_style = c.type;
    e.text = "8594000000001";
    e.element_flags = re::efBit5;
    e.angle = 90;
    current = &e;
    WorkDialog([&](TDlgKonfPrvku& d) {
      EXPECT_FALSE(d.PageShown(TDlgKonfPrvku::kBasicPage) || d.PageShown(TDlgKonfPrvku::kFontPage));
      EXPECT_TRUE(d.PageShown(TDlgKonfPrvku::kBarCodePage) && d.PageShown(TDlgKonfPrvku::kConditionPage));
      EXPECT_EQ(d.CBZvetseni->currentText(), c.shown_size);
      EXPECT_EQ(d.CBTypKodu->currentText(), c.shown_type);
      EXPECT_EQ(d.EditVyraz->text(), "8594000000001");
      EXPECT_FALSE(d.CBKontrolniSoucet->isChecked());
      EXPECT_TRUE(d.CBTiskText->isChecked());
      EXPECT_EQ(d.EditUhel->text(), "90");
      // The bar-code page has position edits of its own, because the basic page is hidden for this
      // kind.
      EXPECT_EQ(d.EditBcLevy->text(), "10");
      return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(EditElement(host, e));
    EXPECT_EQ(e.line_width, c.stored) << c.size;
    EXPECT_EQ(e.line_style, c.type <= 19 ? c.type : 14);
    EXPECT_EQ(e.element_flags, re::efBit5);
    EXPECT_EQ(e.angle, 90);
    EXPECT_EQ(e.left, 10);
  }
  re::TSiReportElement& e = Add(12);
  current = &e;
  WorkDialog([](TDlgKonfPrvku& d) {
    Tick(d.CBKontrolniSoucet);
    Tick(d.CBTiskZnaky);
    Retype(d.EditUhel, "sikmo");
    Retype(d.EditVyraz, "123,456");
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(EditElement(host, e));
  EXPECT_EQ(e.element_flags, re::efBit4 | re::efBit6);
  EXPECT_EQ(e.angle, 0);
  EXPECT_EQ(e.text, "123,456");
  // The expression is stored whole, but the sample value ends at the comma.
  EXPECT_EQ(e.value.text, "123");
}

// Kinds 1 and 2 take the font and kind 7 does not. The fourth element stays outside the marks to
// show that neither path spills over to elements it was not meant for.
TEST_F(ElementEditingTest, FontDialogGoesToEveryMarkedTextOrTheCurrentOne) {
  re::TSiReportElement& a = Add(1);
  re::TSiReportElement& b = Add(2, 3);
  re::TSiReportElement& line = Add(7);
  re::TSiReportElement& other = Add(1);
  auto bold = [](TDlgKonfPrvku& d) {
    EXPECT_TRUE(d.PageShown(TDlgKonfPrvku::kFontPage));
    EXPECT_FALSE(d.PageShown(TDlgKonfPrvku::kBasicPage) || d.PageShown(TDlgKonfPrvku::kConditionPage));
    Tick(d.CBTucne);
    return static_cast<int>(QDialog::Accepted);
  };
  EXPECT_FALSE(EditElementFont(host));  // no current element

  // A double-click on a marked text: the font dialog for all marked texts.
  marked = {&a, &b, &line};
  current = &b;
  int runs = 0;
  WorkDialog(bold, &runs);
  ASSERT_TRUE(EditElement(host, b));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(a.font.style, 1);
  EXPECT_EQ(b.font.style, 1);
  EXPECT_EQ(line.font.style, 0);
  EXPECT_EQ(other.font.style, 0);
  EXPECT_EQ(LastStep(), "změna písma");

  // A marked line opens nothing.
  current = &line;
  // The mark rules out the graphic dialog for a line, and the font dialog is for texts, so the run
  // counter stays where it was.
  EXPECT_FALSE(EditElement(host, line));
  EXPECT_EQ(runs, 1);

  // The current element outside the marked ones takes it alone.
  current = &other;
  // EditElementFont starts from the current element. Marks are still set, but since this element
  // is not among them they are ignored.
  ASSERT_TRUE(EditElementFont(host));
  EXPECT_EQ(other.font.style, 1);
  EXPECT_EQ(runs, 2);

  // Only the current element opens its properties.
  EXPECT_FALSE(EditElement(host, a));
  EXPECT_EQ(runs, 2);
}

TEST_F(ElementEditingTest, DetailOpensTheNestedDesigner) {
  re::TSestavaTyp detail;
  // This ties the detail to the definition, which is how element number 0 finds it below.
  detail.SetMaster(&definition);
  model->fixed_description = true;
  re::TSestavaTyp* opened = nullptr;
  bool fixed = false;
  QWidget* owner = nullptr;
  // The nested designer is replaced by a callback that notes its arguments and reports success, so
  // no second window is opened.
  host.edit_owned = [&](re::TSestavaTyp& d, QWidget* o, bool f) {
    opened = &d;
    owner = o;
    fixed = f;
    return re::TSestError::seOK;
  };
  re::TSiReportElement& e = Add(15, 0);
  current = &e;
  ASSERT_TRUE(EditElement(host, e));
  EXPECT_EQ(opened, &detail);
  EXPECT_EQ(owner, window.get());
  // The fixed_description flag of the outer model has to reach the nested designer.
  EXPECT_TRUE(fixed);
  EXPECT_EQ(LastStep(), "změna detailu");

  // A detail that is not there opens nothing.
  opened = nullptr;
  e.number = 1;
  EXPECT_FALSE(EditElement(host, e));
  EXPECT_EQ(opened, nullptr);
}

}  // namespace
}  // namespace pel::reportdesigner::properties
