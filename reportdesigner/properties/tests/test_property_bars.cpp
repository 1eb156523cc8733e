// The designer's property bar: which bar an element shows and what it
// shows, and the changes of each bar on the current element or on every
// marked element of its family, with the step each records.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "reportdesigner/properties/PropertyBars.h"
#include "reportdesigner/properties/tests/properties_fixture.h"

namespace pel::reportdesigner::properties {
namespace {

using namespace testing_support;
using TBars = TElementPropertyBars;

// Puts a visible property bar over the base design. A test picks an element with Show(), works the
// controls as a user would and then reads the element, the history or the signal. Qt reports
// children of a hidden window as invisible, so the bar must be shown before any isVisible() check
// means something.
struct PropertyBarsTest : DesignFixture {
  std::unique_ptr<TBars> bars;
  void SetUp() override {
    DesignFixture::SetUp();
    bars = std::make_unique<TBars>(*model);
    bars->SetHost(host);
    bars->resize(1400, 40);
    bars->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The bars are released first, while the model and the host they were given still exist.
    bars.reset();
    DesignFixture::TearDown();
  }
  void Show(re::TSiReportElement& e) {
    // Both steps are needed: the host's current element decides where a change goes, while the
    // call below fills the controls. With one alone, the bar could show one element and edit
    // another.
    current = &e;
    bars->ShowElementProperties(&e);
    QApplication::processEvents();
  }
};

// For kind 2 the bar depends on more than the kind: field 3 is text, field 1 is a memo with the
// rich-text flag, and field 2 is a picture, giving three different bars.
TEST_F(PropertyBarsTest, EachKindShowsItsBar) {
  struct Case {
    int kind;
    int number;
    int text_flags;
    TBars::TBar bar;
  };
  const Case cases[] = {
      {1, 0, 0, TBars::kTextBar},     {2, 3, 0, TBars::kTextBar},          {2, 1, re::tfRichText, TBars::kRtfBar},
      {2, 2, 0, TBars::kPictureBar},  {3, 0, 0, TBars::kTextBar},          {4, 0, 0, TBars::kTextBar},
      {5, 0, 0, TBars::kTextBar},     {6, 0, 0, TBars::kTextBar},          {7, 0, 0, TBars::kLineBar},
      {8, 0, 0, TBars::kFrameBar},    {9, 0, 0, TBars::kFrameBar},         {10, 0, 0, TBars::kFrameBar},
      {11, 0, 0, TBars::kPictureBar}, {12, 0, 0, TBars::kBarCodeBar},      {13, 0, 0, TBars::kDrawingAreaBar},
      {15, 0, 0, TBars::kNoBar},
  };
  // Taken before the elements are added, so the final comparison also covers adding them.
  const int steps = Steps();
  // The order must match the TBar values, because the loops compare the array index with the
  // expected bar. Slot 0 stands for kNoBar and has no widget, hence the loops start at 1.
  QWidget* widgets[] = {nullptr,          bars->BarRtf,    bars->BarObrazek, bars->BarText,
                        bars->BarCara,    bars->BarRamecek, bars->BarCarKod, bars->BarPlocha};
  for (const Case& c : cases) {
    re::TSiReportElement& e = Add(c.kind, c.number);
    e.text_flags = c.text_flags;
    Show(e);
    EXPECT_EQ(bars->ShownBar(), c.bar) << c.kind;
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(widgets[b]->isVisible(), b == c.bar) << c.kind << " bar " << b;
  }
  bars->ShowElementProperties(nullptr);
  for (int b = 1; b <= 7; ++b) EXPECT_FALSE(widgets[b]->isVisible());
  // Showing records nothing.
  EXPECT_EQ(Steps(), steps);
}

TEST_F(PropertyBarsTest, TextBarShowsNamesReadOnlyAndEditsTexts) {
  re::TSiReportElement& field = Add(2, 3);
  Show(field);
  // A reference is shown in the same form as in the dialog's list and cannot be typed over.
  EXPECT_EQ(bars->EditTextu->text(), "#4  Prijmeni");
  EXPECT_TRUE(bars->EditTextu->isReadOnly());
  re::TSiReportElement& parameter = Add(4, 1);
  Show(parameter);
  EXPECT_EQ(bars->EditTextu->text(), "2: leden");
  EXPECT_TRUE(bars->EditTextu->isReadOnly());

  re::TSiReportElement& text = Add(1);
  text.text = "Mzda";
  Show(text);
  EXPECT_FALSE(bars->EditTextu->isReadOnly());
  QSignalSpy spy(bars.get(), &TBars::propertyChanged);
  bars->EditTextu->setFocus();
  // Moving to the end without selecting makes the keys append; with the text selected they would
  // replace "Mzda".
  bars->EditTextu->end(false);
  QTest::keyClicks(bars->EditTextu, " celkem");
  // Every key sets the text at once; Enter records it.
  EXPECT_EQ(text.text, "Mzda celkem");
  EXPECT_EQ(spy.count(), 0);
  QTest::keyClick(bars->EditTextu, Qt::Key_Return);
  EXPECT_EQ(LastStep(), "změna textu");
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), kStepText);
  // Seven keys and Enter lead to one redraw in total.
  EXPECT_EQ(redrawn, std::vector<re::TSiReportElement*>{&text});
}

// A change reaches the marked elements of the same family as the current one. Kinds 1 and 6 are
// both texts, so they change together, while the marked line is passed over.
TEST_F(PropertyBarsTest, AlignmentAndFramesGoToEveryMarkedText) {
  re::TSiReportElement& a = Add(1);
  re::TSiReportElement& b = Add(6, 0);
  re::TSiReportElement& line = Add(7);
  re::TSiReportElement& alone = Add(3, 0);
  marked = {&a, &b, &line};
  Show(a);
  ClickEntry(bars->CBZarovnani, 2);
  EXPECT_EQ(a.alignment, 2);
  EXPECT_EQ(b.alignment, 2);
  EXPECT_EQ(line.alignment, 0);
  EXPECT_EQ(alone.alignment, 0);
  EXPECT_EQ(LastStep(), "změna zarovnávání");
  // Button 1 stands for the top edge; the memo bar uses index 3 for the bottom one.
  QTest::mouseClick(bars->SBTextRam[1], Qt::LeftButton);
  EXPECT_EQ(a.element_flags, re::efTop);
  EXPECT_EQ(b.element_flags, re::efTop);
  EXPECT_EQ(line.element_flags, 0);
  EXPECT_EQ(LastStep(), "nastavení prvku");

  // Not marked: the current element alone.
  Show(alone);
  ClickEntry(bars->CBZarovnani, 1);
  EXPECT_EQ(alone.alignment, 1);
  // The marks are still set at this point, so the old value proves that an unmarked current
  // element does not drag them along.
  EXPECT_EQ(a.alignment, 2);
}

// On a line element the flags are segments, with one button for each bit. A click must flip its
// own bit and leave the rest, so efBit6 stays set through all the clicks.
TEST_F(PropertyBarsTest, LineBarKeepsTheOtherSegmentsAndSolidWideLines) {
  re::TSiReportElement& line = Add(7);
  line.element_flags = re::efBit6;
  line.line_style = 2;
  line.line_colour = re::PaletteColour(9);
  Show(line);
  EXPECT_TRUE(bars->SBCara[6]->isChecked());
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(bars->SBCara[i]->isChecked());
  EXPECT_EQ(bars->CBCaraBarva->currentText(), QString::fromUtf8("červená"));
  EXPECT_EQ(bars->CBCaraStyl->currentText(), QString::fromUtf8("tečkovaná"));
  EXPECT_EQ(bars->SECaraSirka->value(), 1);
  for (int i : {1, 4, 0}) QTest::mouseClick(bars->SBCara[i], Qt::LeftButton);
  EXPECT_EQ(line.element_flags, re::efBit6 | re::efTop | re::efBit4 | re::efLeft);
  // A second click takes the segment away again.
  QTest::mouseClick(bars->SBCara[4], Qt::LeftButton);
  EXPECT_EQ(line.element_flags, re::efBit6 | re::efTop | re::efLeft);

  // A wider line turns solid, and the style box says so.
  bars->SECaraSirka->setFocus();
  QTest::keyClick(bars->SECaraSirka, Qt::Key_Up);
  EXPECT_EQ(line.line_width, 2);
  EXPECT_EQ(line.line_style, 0);
  EXPECT_EQ(bars->CBCaraStyl->currentIndex(), 0);
  // While wide, a new style is not taken.
  ClickEntry(bars->CBCaraStyl, 1);
  EXPECT_EQ(line.line_style, 0);
  // Going back to width 1 makes the styles available again, so the next choice is taken.
  QTest::keyClick(bars->SECaraSirka, Qt::Key_Down);
  ClickEntry(bars->CBCaraStyl, 3);
  EXPECT_EQ(line.line_style, 3);

  // Marked lines all take the colour; a marked frame does not.
  re::TSiReportElement& other = Add(7);
  re::TSiReportElement& frame = Add(8);
  marked = {&line, &other, &frame};
  ClickEntry(bars->CBCaraBarva, 12);
  EXPECT_EQ(line.line_colour, re::PaletteColour(12));
  EXPECT_EQ(other.line_colour, re::PaletteColour(12));
  EXPECT_EQ(frame.line_colour, 0u);
  EXPECT_EQ(LastStep(), "nastavení prvku");
}

TEST_F(PropertyBarsTest, FrameBarRemembersTheOtherColour) {
  re::TSiReportElement& frame = Add(8);
  frame.fill_colour = 0x123456;
  frame.line_width = 3;
  Show(frame);
  EXPECT_EQ(bars->CBVyplnBarva->currentText(), QString::fromUtf8("jiná barva..."));
  // Sixteen palette colours and the entry for another colour, which therefore has index 16.
  EXPECT_EQ(bars->CBVyplnBarva->count(), 17);
  EXPECT_EQ(bars->SERamSirka->value(), 3);
  ClickEntry(bars->CBVyplnBarva, 11);
  EXPECT_EQ(frame.fill_colour, re::PaletteColour(11));
  ClickEntry(bars->CBVyplnBarva, 16);
  // The entry gives back the colour the element had when the bar was shown, not the one chosen
  // last: after palette colour 11 the fill returns to 0x123456.
  EXPECT_EQ(frame.fill_colour, 0x123456u);

  // A standard colour comes back the same through "jiná barva...".
  re::TSiReportElement& ellipse = Add(10);
  ellipse.fill_colour = re::PaletteColour(14);
  Show(ellipse);
  EXPECT_EQ(bars->CBVyplnBarva->currentIndex(), 14);
  ClickEntry(bars->CBVyplnBarva, 2);
  ClickEntry(bars->CBVyplnBarva, 16);
  EXPECT_EQ(ellipse.fill_colour, re::PaletteColour(14));

  // Fill style, line colour and width go to every marked shape.
  re::TSiReportElement& rounded = Add(9);
  re::TSiReportElement& line = Add(7);
  marked = {&ellipse, &rounded, &line};
  ClickEntry(bars->CBVyplnStyl, 6);
  ClickEntry(bars->CBRamBarva, 4);
  bars->SERamSirka->setFocus();
  QTest::keyClick(bars->SERamSirka, Qt::Key_Up);
  for (re::TSiReportElement* e : {&ellipse, &rounded}) {
    EXPECT_EQ(e->fill_style, 6);
    EXPECT_EQ(e->line_colour, re::PaletteColour(4));
    EXPECT_EQ(e->line_width, 2);
  }
  // The line has a width and a fill style as well, but it is not of the frame family, so being
  // marked does not change it.
  EXPECT_EQ(line.fill_style, 0);
  EXPECT_EQ(line.line_width, 1);
}

TEST_F(PropertyBarsTest, PictureBarChangesOnlyAnUnmarkedPicture) {
  definition.template_file = "/data/sestavy/vyplatnice.pts";
  definition.pictures = {"logo.bmp", "razitko.png"};
  re::TSiReportElement& picture = Add(11);
  picture.text = "/jinde/stare.bmp";
  Show(picture);
  // The box shows the bare file name, even for a picture that is not in the list.
  EXPECT_EQ(bars->CBSoubor->currentText(), "stare.bmp");
  EXPECT_TRUE(bars->CBSoubor->isVisible());
  EXPECT_TRUE(bars->CBPovolitZmenu->isVisible());
  EXPECT_FALSE(bars->CBPomer->isVisible());
  Tick(bars->CBPodleOkna);
  EXPECT_TRUE(bars->CBPomer->isVisible());
  Tick(bars->CBPomer);
  Tick(bars->CBPovolitZmenu);
  EXPECT_EQ(picture.element_flags, re::efBit4 | re::efBit5 | re::efBit6);
  ClickEntry(bars->CBSoubor, 1);
  // The chosen name is joined to the folder of the template file, so the old folder is left
  // behind.
  EXPECT_EQ(picture.text, "/data/sestavy/razitko.png");

  marked = {&picture};
  // The click still unticks the box, which hides CBPomer, but a marked picture keeps its flags.
  // The control and the element differ from here on.
  Tick(bars->CBPodleOkna);
  EXPECT_EQ(picture.element_flags, re::efBit4 | re::efBit5 | re::efBit6);
  EXPECT_FALSE(bars->CBPomer->isVisible());

  // A picture field: no file box and no "Povolit změnu".
  marked.clear();
  re::TSiReportElement& field = Add(2, 2);
  // efBit6 is set on purpose: for a picture field it must not appear as a ticked CBPovolitZmenu,
  // whereas efBit4 still brings up CBPomer.
  field.element_flags = re::efBit6 | re::efBit4;
  Show(field);
  EXPECT_EQ(bars->ShownBar(), TBars::kPictureBar);
  EXPECT_FALSE(bars->CBSoubor->isVisible());
  EXPECT_FALSE(bars->CBPovolitZmenu->isVisible());
  EXPECT_FALSE(bars->CBPovolitZmenu->isChecked());
  EXPECT_TRUE(bars->CBPomer->isVisible());
}

TEST_F(PropertyBarsTest, BarCodeRtfAndDrawingAreaBars) {
  re::TSiReportElement& code = Add(12);
  code.line_style = 30;
  code.line_width = 17;
  code.text = "#1";
  Show(code);
  // The stored type 30 and size 17 have no entry of their own, so the bar shows the same
  // substitutes as the dialog: EAN 13 and 2,25.
  EXPECT_EQ(bars->CBTypKodu->currentText(), "EAN 13");
  EXPECT_EQ(bars->CBVelikost->currentText(), "2,25");
  EXPECT_EQ(bars->EditKod->text(), "#1");
  ClickEntry(bars->CBVelikost, 16);
  EXPECT_EQ(code.line_width, 24);
  ClickEntry(bars->CBTypKodu, 3);
  EXPECT_EQ(code.line_style, 3);
  Tick(bars->CBKontrolniSoucet);
  Tick(bars->CBZnaky);
  EXPECT_EQ(code.element_flags, re::efBit4 | re::efBit6);
  Retype(bars->EditKod, "12,34");
  EXPECT_EQ(code.text, "12,34");
  // Typing updates the sample value too, and it ends at the comma just as in the dialog.
  EXPECT_EQ(code.value.text, "12");
  QTest::keyClick(bars->EditKod, Qt::Key_Return);
  EXPECT_EQ(LastStep(), "změna textu");

  re::TSiReportElement& memo = Add(2, 1);
  memo.text_flags = re::tfRichText | re::tfJustify;
  Show(memo);
  EXPECT_TRUE(bars->CBRtfBlok->isChecked());
  EXPECT_FALSE(bars->CBRtfPromVyska->isChecked());
  Tick(bars->CBRtfPromVyska);
  QTest::mouseClick(bars->SBRtfRam[3], Qt::LeftButton);
  // Ticking one option adds its flag and keeps the two that were already set.
  EXPECT_EQ(memo.text_flags, re::tfRichText | re::tfJustify | re::tfGrows);
  EXPECT_EQ(memo.element_flags, re::efBottom);

  re::TSiReportElement& area = Add(13, 2);
  // A drawing area keeps its zoom in fill_style and its index in number.
  area.fill_style = 3;
  Show(area);
  EXPECT_EQ(bars->EditIndex->text(), "2");
  EXPECT_EQ(bars->SEZoom->value(), 3);
  EXPECT_EQ(area.element_flags, 0);
  Retype(bars->EditIndex, "x");
  EXPECT_EQ(area.number, 0);
  // Text that is not a number gives index 0 and sets efBit4, which merely showing the element did
  // not do.
  EXPECT_EQ(area.element_flags, re::efBit4);
  Retype(bars->EditIndex, "4");
  EXPECT_EQ(area.number, 4);
  bars->SEZoom->setFocus();
  QTest::keyClick(bars->SEZoom, Qt::Key_Up);
  EXPECT_EQ(area.fill_style, 4);
  EXPECT_EQ(LastStep(), "nastavení prvku");
}

TEST_F(PropertyBarsTest, FontButtonOpensTheFontDialog) {
  re::TSiReportElement& text = Add(1);
  Show(text);
  QSignalSpy spy(bars.get(), &TBars::propertyChanged);
  // The runner has to be in place before the click, because the dialog runs inside it.
  WorkDialog([](forms::TDlgKonfPrvku& d) {
    EXPECT_TRUE(d.PageShown(forms::TDlgKonfPrvku::kFontPage));
    Tick(d.CBKurziva);
    return static_cast<int>(QDialog::Accepted);
  });
  QTest::mouseClick(bars->BtnPismo, Qt::LeftButton);
  EXPECT_EQ(text.font.style, re::kStyleItalic);
  EXPECT_EQ(LastStep(), "změna písma");
  // One accepted dialog gives one signal, which carries the kind of step as its argument.
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), kStepFont);
}

}  // namespace
}  // namespace pel::reportdesigner::properties
