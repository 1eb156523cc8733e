// Editing the paper without windows: what each tool inserts, the selection
// rules, keys and typed coordinates, the raster, deleting with its
// questions, the clipboard's element blocks and the change steps each of
// them leaves.

#include <random>

#include <gtest/gtest.h>

#include "reportdesigner/design/DesignEditing.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportdesigner::design {
namespace {

namespace engine = pel::reportengine;

TDesignFunction Fn(const std::string& name, const std::string& description, int type) {
  TDesignFunction f;
  f.name = name;
  f.description = description;
  f.result_type = type;
  return f;
}

// The order of the members matters: the model is built on def and the editor on the model, so def
// must be declared first. The page settings are shared by the whole program and are therefore
// reset both before and after each test.
class DesignEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetPageSettings();  // A4, margins 50: printable width 726
    def.SetFieldNames({"Jmeno", "Mzda", "Stredisko"});
    def.field_descriptions = {"Jméno", "Hrubá mzda", "Středisko"};
    def.Parametry = {"Období", "Firma"};
    // Field 1, "Mzda", reports alignment 1 with bit 7 set as well; the other fields report 0. The
    // insertion test relies on that extra bit.
    def.OnGetAlignment = [](engine::TSestava&, int index, int& a) { a = index == 1 ? 0x81 : 0; };
    model.designer_settings = &ds;
    // Section 2 is the body, written with the letter T, and section 0 is written with Z. Their
    // heights of 100 and 60 are the bounds that moving and sizing work against.
    model.sections[2].visible = true;
    model.sections[2].height = 100;
    model.sections[0].visible = true;
    model.sections[0].height = 60;
  }
  void TearDown() override { engine::ResetPageSettings(); }

  Element& Put(int section, int left, int top, int width = 50, int height = 20) {
    // Builds the element straight in the model, past the editor, so no change step is recorded and
    // nothing is selected. The line has no section letter: Put(2, 13, 5, 20, 1) passes
    // "1,0,13,5,20,1,Arial,10". The elements are held by pointer, so the reference stays good when
    // more are added.
    Element& e = model.CreateElementFromLine(*ed.SectionAt(section), "1,0," + std::to_string(left) + "," +
                                                                         std::to_string(top) + "," +
                                                                         std::to_string(width) + "," +
                                                                         std::to_string(height) + ",Arial,10");
    return e;
  }
  // Counts the history's entries with the base. The count stands still once the limit is reached,
  // so comparing it before and after an edit works only below the limit.
  int Steps() { return model.History().Count(); }

  engine::TSestava def;
  DesignerSettings ds;
  TDesignModel model{def};
  TDesignEditor ed{model};
};

TEST(DesignEditingRaster, SnapRoundsHalvesToEvenSteps) {
  struct Case {
    int value;
    double step;
    int expected;
  } cases[] = {{5, 8, 8},  {3, 8, 0},   {4, 8, 0},   {12, 8, 16}, {20, 8, 16}, {28, 8, 32},
               {33, 8, 32}, {9, 8.333333, 8}, {13, 3.1496, 13}, {7, 0, 7}, {-5, 8, -8}};
  // Worked through: 12 / 8 = 1.5 goes to 2 steps, 16, but 20 / 8 = 2.5 also goes to 2 steps, 16.
  // With a fractional step the result is rounded once more: 13 / 3.1496 is about 4 steps, 12.6,
  // giving 13. A step of 0 leaves the value as it is.
  for (const Case& c : cases) EXPECT_EQ(SnapToStep(c.value, c.step), c.expected) << c.value << " / " << c.step;
}

TEST_F(DesignEditing, AligningSnapsBothEdgesAndKeepsTheSmallestSize) {
  Element& a = Put(2, 13, 5, 20, 1);
  Element& b = Put(2, 16, 0, 16, 8);
  ed.SelectElement(&a);
  model.settings.step_x = model.settings.step_y = 8;
  const int before = Steps();
  ed.AlignSelectedToRaster();
  // The edges are snapped separately and the size follows from them: left 13 goes to 16 and the
  // right edge 33 to 32, so the width falls from 20 to 16.
  EXPECT_EQ(a.left, 16);
  EXPECT_EQ(a.width, 16);  // snap(33) = 32
  EXPECT_EQ(a.top, 8);
  EXPECT_EQ(a.height, 3);  // snap(6) - 8 below the least size
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_FALSE(ed.SnapToRaster(b));  // already on the raster: nothing set
}

TEST_F(DesignEditing, EachToolInsertsItsLine) {
  ds.ImplSirka = 200;
  ds.ImplVyska = 20;
  ds.ImplZarovnani = 2;
  ds.ImplZarovnaniCi = 1;
  // The result type decides the alignment of an inserted function: type 0 takes ImplZarovnaniCi,
  // here 1, and type 1 takes ImplZarovnani, here 2.
  model.functions.push_back(Fn("Soucet", "Součet", 0));
  model.functions.push_back(Fn("Nazev", "Text", 1));
  model.AddGroup(0, "#1", true, 20, true, 20, false);
  model.AddGroup(1, "#2", true, 20, true, 20, false);
  struct Case {
    int tool, choice;
    bool by_name;
    int section;
    const char* line;
  } cases[] = {
      {1, 0, false, 2, "T,1,0,30,40,200,20,Arial,10,0,0,2,0,1"},
      {2, 0, false, 2, "T,7,0,30,40,200,20,,1,0,0,2,15,0"},
      {5, 0, false, 0, "Z,10,0,30,40,200,20,,1,0,0,2,15,0"},
      {6, 0, false, 2, "T,11,0,30,40,200,20,,1,0,0,0,0,0"},
      // a field of 10 characters at size 10; the right-aligned one loses bit 7
      {2000, 1, false, 2, "T,2,1,30,40,75,20,Arial,10,0,0,1,0,1"},
      {4000, 2, true, 2, "T,3,Stredisko,30,40,75,20,Arial,10,0,0,0,0,1"},
      {6000, 1, false, 2, "T,4,1,30,40,200,20,Arial,10,0,0,2,0,1"},
      // date and time at most 5 heights, other variables 3
      {8000, 0, false, 2, "T,5,0,30,40,100,20,Arial,10,0,0,1,0,1"},
      {8003, 0, false, 2, "T,5,3,30,40,60,20,Arial,10,0,0,1,0,1"},
      // the group chooser on the second group: 2k added
      {8005, 0, false, 5, "S,5,7,30,40,60,20,Arial,10,0,0,1,0,1"},
      {8006, 0, false, 8, "U,5,8,30,40,60,20,Arial,10,0,0,1,0,1"},
      {10000, 1, true, 2, "T,6,Nazev,30,40,200,20,Arial,10,0,0,2,0,1"},
      {10000, 0, false, 2, "T,6,0,30,40,200,20,Arial,10,0,0,1,0,1"},
      {12000, 0, false, 2, "T,15,0,0,40,726,20,Arial,10,0,0,0,0,1"},
  };
  for (const Case& c : cases) {
    ed.tool = c.tool;
    // Fields and parameters are picked through one choice and functions through another, so both
    // are set to the same number. group_choice counts from 0 and matters only for the two group
    // variables, 8005 and 8006: with 1 the number becomes 5 + 2 = 7 and 6 + 2 = 8.
    ed.item_choice = c.choice;
    ed.function_choice = c.choice;
    ed.group_choice = 1;
    // When set, the line refers to a field or function by name instead of by index: choice 2 is
    // written as "Stredisko", function 1 as "Nazev".
    ds.SledPodle = c.by_name;
    // InsertLine only builds the text and puts nothing into the model. For the detail tool, 12000,
    // the given left of 30 is ignored: its element starts at 0 and takes the whole printable width
    // of 726.
    EXPECT_EQ(ed.InsertLine(c.section, 30, 40), c.line) << c.tool;
  }
}

TEST_F(DesignEditing, FieldWidthFollowsTheFontAndHalfThePaper) {
  ed.tool = 2000;
  ds.ImplVyskaFontu = 20;
  // Ten characters take 75 at size 10, so they take 150 at size 20. At size 100 they would take
  // 750, and the width is held at half the printable width, 726 / 2 = 363.
  EXPECT_EQ(ed.InsertLine(2, 0, 0).substr(0, 17), "T,2,0,0,0,150,20,");
  ds.ImplVyskaFontu = 100;
  EXPECT_EQ(ed.InsertLine(2, 0, 0).substr(0, 17), "T,2,0,0,0,363,20,");
}

TEST_F(DesignEditing, InsertingMakesTheCurrentElementAndOneStep) {
  // The tool number carries the variable: 8000 is the base for system variables, so 8001 inserts
  // number 1.
  ed.ChooseTool(8001);
  Element* e = ed.InsertElementAt(2, 12, 7);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(ed.Current(), e);
  EXPECT_EQ(ed.SelectedCount(), 1);
  EXPECT_EQ(e->kind, engine::ekSystem);
  EXPECT_EQ(e->number, 1);
  EXPECT_EQ(model.History().Name(model.History().Current()), "vložení prvku");
  EXPECT_EQ(model.History().UndoHint(), "Zrušit vložení prvku");
  // With the pointer a click only clears the selection.
  ed.ChooseTool(kToolPointer);
  ed.SelectElement(e);
  const int before = Steps();
  // The null result only says that nothing was inserted. The call still had an effect, since the
  // element selected before is no longer current.
  EXPECT_EQ(ed.InsertElementAt(2, 1, 1), nullptr);
  EXPECT_EQ(ed.Current(), nullptr);
  EXPECT_EQ(Steps(), before);
}

TEST_F(DesignEditing, SelectionRules) {
  Element& a = Put(2, 0, 0);
  Element& b = Put(2, 60, 0);
  Element& c = Put(2, 120, 0);
  ed.SelectElement(&a);
  ed.SelectElement(&b);  // a single selection moves on
  EXPECT_EQ(ed.Current(), &b);
  // A single selected element is current but carries no mark; marks exist only while several are
  // selected. Both cases have to be counted by SelectedCount.
  EXPECT_EQ(ed.SelectedCount(), 1);
  // Adding a second element also marks the one that was current until now, so both belong to the
  // multiple selection.
  ed.AddToSelection(&c);
  EXPECT_TRUE(ed.IsMarked(&b));
  EXPECT_TRUE(ed.IsMarked(&c));
  EXPECT_EQ(ed.SelectedCount(), 2);
  ed.AddToSelection(&a);
  EXPECT_EQ(ed.SelectedCount(), 3);
  // Choosing a marked element keeps the multiple selection.
  ed.SelectElement(&c);
  EXPECT_EQ(ed.Current(), &c);
  EXPECT_EQ(ed.SelectedCount(), 3);
  EXPECT_TRUE(ed.IsMarked(&b));
  // Removing the current one makes another marked element current.
  ed.RemoveFromSelection(&c);
  EXPECT_EQ(ed.SelectedCount(), 2);
  ASSERT_NE(ed.Current(), nullptr);
  EXPECT_FALSE(ed.IsMarked(&c));
  // The last one of a multiple selection loses its mark.
  ed.RemoveFromSelection(&a);
  EXPECT_EQ(ed.SelectedCount(), 1);
  EXPECT_EQ(ed.Current(), &b);
  EXPECT_FALSE(ed.IsMarked(&b));
  // An unmarked element clears a multiple selection.
  ed.AddToSelection(&a);
  ed.SelectElement(&c);
  EXPECT_EQ(ed.SelectedCount(), 1);
  EXPECT_FALSE(ed.IsMarked(&a));
  EXPECT_FALSE(ed.IsMarked(&b));
  ed.ClearSelection();
  EXPECT_EQ(ed.SelectedCount(), 0);
  EXPECT_FALSE(ed.ElementCommandsEnabled());
  ed.RemoveFromSelection(&a);
  EXPECT_EQ(ed.SelectedCount(), 0);  // never below nought
}

TEST_F(DesignEditing, KeysMoveByTruncatedStepsInsideTheSection) {
  // The character raster at 12 characters per inch.
  model.ReadTemplate({"I,6,1,8,8,0,1,1,1"});
  Element& e = Put(2, 0, 0, 50, 20);
  ed.SelectElement(&e);
  // The first argument moves down and the second to the right. The step of 100 / 12 = 8.33 counts
  // as whole units, so two presses give 8 and 16.
  ed.MoveSelection(0, ed.StepX());
  EXPECT_EQ(e.left, 8);
  ed.MoveSelection(0, ed.StepX());
  EXPECT_EQ(e.left, 16);
  // Kept inside: body height 100, paper 726 wide.
  ed.MoveSelection(500, 1000);
  // The far edges are what is held inside: 100 - 20 = 80 for the top and 726 - 50 = 676 for the
  // left.
  EXPECT_EQ(e.top, 80);
  EXPECT_EQ(e.left, 676);
  ed.MoveSelection(-1000, -1000);
  EXPECT_EQ(e.top, 0);
  EXPECT_EQ(e.left, 0);
  // With this setting on, the section's edges no longer hold the element back and a negative top
  // is accepted.
  ds.PosunMimo = true;
  ed.MoveSelection(-5, 0);
  EXPECT_EQ(e.top, -5);
  ds.PosunMimo = false;
  // Sizing: at least 3, within the section.
  e.top = 10;
  ed.ResizeSelection(-100, -100);
  EXPECT_EQ(e.width, 3);
  EXPECT_EQ(e.height, 3);
  ed.ResizeSelection(500, 0);
  // The height comes first here as well. With the top at 10 only 100 - 10 = 90 is left in the
  // body.
  EXPECT_EQ(e.height, 90);
  // Each key press is one step; without a current element nothing.
  const int before = Steps();
  ed.MoveSelection(1, 0);
  EXPECT_EQ(Steps(), before + 1);
  ed.ClearSelection();
  EXPECT_FALSE(ed.MoveSelection(1, 0));
  EXPECT_EQ(Steps(), before + 1);
}

TEST_F(DesignEditing, MovingTheSelectionMovesEveryMarkedElement) {
  Element& a = Put(2, 10, 10);
  Element& b = Put(0, 100, 5);
  Element& c = Put(2, 300, 30);
  ed.SelectElement(&a);
  // The second element lies in another section: a selection may span sections, and each element
  // moves within its own.
  ed.AddToSelection(&b);
  ed.MoveSelection(1, 2);
  EXPECT_EQ(a.left, 12);
  EXPECT_EQ(b.left, 102);
  EXPECT_EQ(b.top, 6);
  EXPECT_EQ(c.left, 300);
  // The arguments are the other way round than in MoveSelection: the first one moves sideways, so
  // b goes from 102 to 107.
  ed.MoveOtherSelected(5, 0);  // dragging the current one moves the rest
  EXPECT_EQ(a.left, 12);
  EXPECT_EQ(b.left, 107);
}

TEST_F(DesignEditing, TypedCoordinates) {
  Element& a = Put(2, 10, 10);
  Element& b = Put(2, 100, 20);
  Element& c = Put(2, 200, 30);
  ed.SelectElement(&a);
  const int before = Steps();
  EXPECT_FALSE(ed.SetCoordinate(0, "10"));  // unchanged: no step
  // Text that cannot be read is no error to the user: the call returns false and neither the
  // element nor the history changes.
  EXPECT_FALSE(ed.SetCoordinate(0, "abc"));  // not a number keeps the value
  EXPECT_EQ(Steps(), before);
  // In "0,1 mm": 3 typed is 1 internal; shown values round halves to even.
  ed.SetUnits(1, false);
  // 3 / 2.54 = 1.18 is kept as 1, which is shown as 2.54, again 3. The text shown after typing can
  // therefore differ from what was typed in this unit.
  EXPECT_TRUE(ed.SetCoordinate(0, "3"));
  EXPECT_EQ(a.left, 1);
  EXPECT_EQ(ed.CoordinateText(0), "3");
  a.left = 2;
  EXPECT_EQ(ed.CoordinateText(0), "5");
  // Coordinate 2 is the width. 1 / 2.54 = 0.39 would be nothing, so the least size of 3 applies.
  EXPECT_TRUE(ed.SetCoordinate(2, "1"));
  EXPECT_EQ(a.width, 3);
  ed.SetUnits(0, false);
  // Three selected: all take the same left.
  ed.AddToSelection(&b);
  ed.AddToSelection(&c);
  EXPECT_TRUE(ed.SetCoordinate(0, "40"));
  EXPECT_EQ(a.left, 40);
  EXPECT_EQ(b.left, 40);
  EXPECT_EQ(c.left, 40);
  // Setting a coordinate by text is recorded under the same name as moving with the keys.
  EXPECT_EQ(model.History().Name(model.History().Current()), "posun prvku");
}

TEST_F(DesignEditing, UnitsChangeTheRasterStepNotItsNumber) {
  model.settings.raster_x = model.settings.raster_y = 8;
  model.SetUnits(0);
  EXPECT_DOUBLE_EQ(ed.StepX(), 8.0);
  const int before = Steps();
  ed.SetUnits(1, true);
  EXPECT_EQ(model.settings.raster_x, 8);
  // The raster's number is read in the chosen unit: 8 tenths of a millimetre are 8 / 2.54 = 3.1496
  // report units. The design itself is not converted.
  EXPECT_NEAR(ed.StepX(), 3.1496, 1e-4);
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(model.History().UndoHint(), "Zrušit změna měrných jednotek");
  ed.SetUnits(1, true);  // the same unit: nothing
  EXPECT_EQ(Steps(), before + 1);
}

TEST_F(DesignEditing, DeletingAsksAsTheSettingsSay) {
  Element& a = Put(2, 0, 0);
  Element& b = Put(2, 60, 0);
  Put(0, 0, 0);
  std::vector<std::string> asked;
  bool answer = false;
  // The answer is read at the time of the call through the reference, so the same function can
  // first refuse and later agree.
  auto ask = [&](const std::string& q) {
    asked.push_back(q);
    return answer;
  };
  ds.MazaniJedne = true;
  ed.SelectElement(&a);
  const int before = Steps();
  EXPECT_FALSE(ed.DeleteSelectedElements(ask));
  EXPECT_EQ(asked, std::vector<std::string>{"Smazat vybraný prvek?"});
  EXPECT_EQ(ed.Current(), &a);  // No keeps the element current, no step
  EXPECT_EQ(Steps(), before);
  answer = true;
  EXPECT_TRUE(ed.DeleteSelectedElements(ask));
  EXPECT_EQ(model.sections[2].elements.size(), 1u);
  EXPECT_EQ(ed.Current(), nullptr);
  EXPECT_EQ(model.History().Name(model.History().Current()), "zrušení prvku");
  // Marked elements of all sections go together.
  ed.SelectElement(&b);
  ed.AddToSelection(model.sections[0].elements[0].get());
  // The two elements lie in different sections, and the wording of the question depends on how
  // many are selected, not on where they are.
  asked.clear();
  EXPECT_TRUE(ed.DeleteSelectedElements(ask));
  EXPECT_EQ(asked, std::vector<std::string>{"Smazat všechny vybrané prvky?"});
  EXPECT_TRUE(model.sections[2].elements.empty());
  EXPECT_TRUE(model.sections[0].elements.empty());
  // Without the setting no question.
  Element& d = Put(2, 0, 0);
  ds.MazaniJedne = false;
  ed.SelectElement(&d);
  asked.clear();
  EXPECT_TRUE(ed.DeleteSelectedElements(ask));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(ed.DeleteSelectedElements(ask));  // nothing current
}

TEST_F(DesignEditing, PasteMovesTheBlockToTheNewReference) {
  Element& a = Put(2, 100, 40);
  Element& b = Put(2, 120, 60);
  Element& c = Put(2, 10, 5);
  Put(2, 500, 0);  // not selected: not copied
  ed.SelectElement(&a);
  ed.AddToSelection(&b);
  ed.AddToSelection(&c);
  const std::string block = ed.CopySelection();
  // A block starts with its mark, then the left and top of the current element as reference point
  // and the current element's index among the lines. The element lines follow with X in place of a
  // section letter, since the target section is not yet known.
  EXPECT_EQ(block.substr(0, 26), "PravelEditor\r\n100\r\n40\r\n0\r\n");
  TElementBlock parsed;
  ASSERT_TRUE(ParseElementBlock(block, parsed));
  EXPECT_EQ(parsed.current, 0);
  EXPECT_EQ(parsed.lines.size(), 3u);
  EXPECT_EQ(parsed.lines[0].substr(0, 2), "X,");

  ed.BeginPaste();
  EXPECT_TRUE(ed.paste_mode);
  EXPECT_EQ(ed.Current(), nullptr);
  // The whole block is shifted by the distance between the old and new reference: 200 - 100 = 100
  // to the right and 90 - 40 = 50 down. So b goes from 120, 60 to 220, 110, and c from left 10 to
  // 110.
  ed.InsertElementAt(0, 200, 90, block);
  EXPECT_FALSE(ed.paste_mode);
  ASSERT_EQ(model.sections[0].elements.size(), 3u);
  const auto& pasted = model.sections[0].elements;
  EXPECT_EQ(pasted[0]->left, 200);
  EXPECT_EQ(pasted[1]->left, 220);
  EXPECT_EQ(pasted[1]->top, 110);
  EXPECT_EQ(pasted[2]->left, 110);
  EXPECT_EQ(ed.SelectedCount(), 3);
  for (const auto& p : pasted) EXPECT_TRUE(ed.IsMarked(p.get()));
  // The index stored in the block decides which pasted element becomes current; here it is 0, the
  // former a.
  EXPECT_EQ(ed.Current(), pasted[0].get());
  EXPECT_EQ(model.History().Name(model.History().Current()), "vložení z úschovy");
}

TEST_F(DesignEditing, PasteIgnoresTextThatIsNoBlockAndUsesTheOwnBuffer) {
  // Nothing copied yet: nothing is inserted, the step is still recorded.
  const int before = Steps();
  EXPECT_TRUE(ed.PasteAt(2, 10, 10, "some text\r\nfrom elsewhere").empty());
  EXPECT_EQ(Steps(), before + 1);
  Element& a = Put(2, 30, 30);
  ed.SelectElement(&a);
  ed.CopySelection();
  // Four ways to be no block: empty, cut off after the coordinates, a mark that differs in case,
  // and a coordinate that is no number. Each time the paste falls back to the buffer filled by
  // CopySelection above.
  for (const char* text : {"", "PravelEditor\r\n1\r\n2", "pravelEditor\r\n1\r\n2\r\n0\r\nX,1,0,0,0,5,5",
                           "PravelEditor\r\nx\r\n2\r\n0\r\nX,1"}) {
    TElementBlock b;
    EXPECT_FALSE(ParseElementBlock(text, b)) << text;
    auto made = ed.PasteAt(2, 40, 40, text);
    ASSERT_EQ(made.size(), 1u) << text;
    EXPECT_EQ(made[0]->left, 40);
    EXPECT_EQ(ed.Current(), made[0]);
    EXPECT_FALSE(ed.IsMarked(made[0]));  // a single element is not marked
  }
}

TEST_F(DesignEditing, CutRemovesTheSelectedElementsOfTheSection) {
  Element& a = Put(2, 0, 0);
  Element& b = Put(2, 60, 0);
  Put(2, 120, 0);
  ed.SelectElement(&a);
  ed.AddToSelection(&b);
  std::string text = ed.CutSelection();
  TElementBlock block;
  ASSERT_TRUE(ParseElementBlock(text, block));
  // The block is taken before the elements are removed, and the unselected third element stays
  // behind. After the cut no element is current.
  EXPECT_EQ(block.lines.size(), 2u);
  EXPECT_EQ(model.sections[2].elements.size(), 1u);
  EXPECT_EQ(ed.Current(), nullptr);
  EXPECT_EQ(model.History().Name(model.History().Current()), "vystřižení do úschovy");
  EXPECT_TRUE(ed.HasBuffer());
}

TEST_F(DesignEditing, BlocksOfAnyContentPasteWithoutACrash) {
  // The fixed seed makes the rounds repeat from run to run, so a failure can be reproduced.
  std::mt19937 rng(7);
  const std::string alphabet = "0123456789,-\"X\r\nabc ";
  for (int round = 0; round < 300; ++round) {
    // The head is well formed and only the rest is random, so that parsing gets past the mark. The
    // index of the current element runs from -1 to 3 and can point outside the lines; the cast to
    // int comes before the subtraction because the generator's numbers are unsigned and 0 - 1
    // would wrap.
    std::string text = "PravelEditor\r\n" + std::to_string(rng() % 2000) + "\r\n-3\r\n" +
                       std::to_string(static_cast<int>(rng() % 5) - 1) + "\r\nX,";
    for (int i = 0; i < 60; ++i) text += alphabet[rng() % alphabet.size()];
    (void)ed.PasteAt(static_cast<int>(rng() % 5), static_cast<int>(rng() % 800), 3, text);
  }
  TPredloha out;
  // Not crashing is not enough: whatever the pastes left in the model must still be writable as a
  // definition.
  EXPECT_TRUE(model.WriteTemplate(out));
  EXPECT_TRUE(ed.PasteAt(99, 0, 0, "").empty());  // no such section
}

TEST_F(DesignEditing, StackingOrderChangesTheWrittenOrderWithoutAStep) {
  Element& a = Put(2, 1, 0);
  Put(2, 2, 0);
  Element& c = Put(2, 3, 0);
  const int before = Steps();
  ed.SelectElement(&a);
  ed.BringToFront();
  // The order in the section's list is both the stacking and the written order: the last element
  // is in front, the first at the back.
  EXPECT_EQ(model.sections[2].elements.back().get(), &a);
  ed.SelectElement(&c);
  ed.SendToBack();
  EXPECT_EQ(model.sections[2].elements.front().get(), &c);
  EXPECT_EQ(Steps(), before);
  // Reordering alone does not count as a change, so the model is not reported as modified.
  EXPECT_FALSE(model.Modified());
}

TEST_F(DesignEditing, UndoRedoAfterEditsKeepsTenStepsWithTheirHints) {
  ds.PocetUndo = 10;
  // Starts the history from the current design, so the limit from the settings applies and the
  // counting begins with the base.
  model.LoadBaseVariant();
  ed.ChooseTool(1);
  Element* e = ed.InsertElementAt(2, 0, 0);
  for (int i = 0; i < 12; ++i) ed.MoveSelection(0, 1);
  // The base, the insertion and twelve moves would make 14 entries. The four oldest go: the base,
  // the insertion and the first two moves. The oldest one left is the state after the third move,
  // with left 3.
  EXPECT_EQ(model.History().Count(), 10);
  EXPECT_EQ(e->left, 12);
  EXPECT_EQ(model.History().UndoHint(), "Zrušit posun prvku");
  EXPECT_EQ(model.History().RedoHint(), "Znovu změny");
  while (model.Undo()) {
  }
  // Undo goes back to a whole stored text, so the editor has to let go of the elements it
  // remembered. For the same reason the test looks the element up in the model again instead of
  // using e.
  ed.Forget();
  ASSERT_EQ(model.sections[2].elements.size(), 1u);
  EXPECT_EQ(model.sections[2].elements[0]->left, 3);  // the oldest step kept
  EXPECT_EQ(model.History().UndoHint(), "Zrušit změny");
  EXPECT_TRUE(model.Redo());
  EXPECT_EQ(model.History().RedoHint(), "Znovu posun prvku");
}

TEST_F(DesignEditing, WhatTheEditorInsertsReadsBackAsTheSameDesign) {
  model.AddGroup(0, "#1", true, 30, true, 30, false);
  model.functions.push_back(Fn("Soucet", "Součet", 0));
  const int tools[] = {1, 2, 3, 4, 5, 6, 7, 8, 2000, 4000, 6000, 8000, 8002, 8005, 10000, 12000};
  int y = 0;
  for (int t : tools) {
    ed.ChooseTool(t);
    // Odd tool numbers go to the body and even ones to section 5, the header of the only group.
    // The elements therefore end up in exactly the two places counted at the end.
    ASSERT_NE(ed.InsertElementAt(t % 2 ? 2 : 5, 10, y++ % 10), nullptr) << t;
  }
  TPredloha written;
  model.WriteTemplate(written);
  // The engine's reader takes the same text.
  engine::TSestava other;
  other.SetFieldNames(def.field_names);
  // Passing the text through the engine first shows that a report can load it; the second model is
  // then built on that definition with a history of its own.
  other.SetPredloha(written);
  TDesignModel again(other);
  again.designer_settings = &ds;
  again.ReadTemplate(written);
  TPredloha rewritten;
  again.WriteTemplate(rewritten);
  // Comparing the texts covers each attribute that is written, without checking the elements one
  // by one. The count below makes sure that none of the tools was lost on the way.
  EXPECT_EQ(rewritten, written);
  EXPECT_EQ(again.sections[2].elements.size() + again.groups[0]->header.elements.size(), std::size(tools));
}

TEST_F(DesignEditing, DescriptiveNames) {
  def.details.clear();
  engine::TSestavaTyp detail;
  detail.Popis = "Srážky";
  def.details.push_back(&detail);
  model.functions.push_back(Fn("Soucet", "Součet", 0));
  struct Case {
    int kind, n;
    bool descriptions;
    const char* name;
  } cases[] = {
      {1, 0, false, "Grafický text"},         {2, 1, false, "Položka Mzda"},
      {2, 1, true, "Položka Hrubá mzda"},     {3, 0, false, "Popis položky Jmeno"},
      {4, 1, false, "Parametr 2: Firma"},     {5, 0, false, "Datum tisku"},
      {5, 4, false, "Celkový počet stran"},   {5, 5, false, "Číslo řádku ve skupině 1"},
      {5, 8, false, "Číslo skupiny 2"},       {6, 0, false, "Funkce Soucet - Součet"},
      {6, 4, false, "Funkce 5  ???"},         {7, 0, false, "Úsečka"},
      {13, 0, false, "Kreslicí plocha"},      {15, 0, false, "Detail 1: Srážky"},
      {15, 3, false, "Detail 4: "},           {14, 0, false, "Neznamy"},
  };
  for (const Case& c : cases) {
    ds.PopisyPol = c.descriptions;
    EXPECT_EQ(ed.ElementCaption(c.kind, c.n), c.name) << c.kind << "," << c.n;
  }
  // detail is a local and dies at the end of this body, while def belongs to the fixture and lives
  // on. The pointer has to be taken out before that.
  def.details.clear();
}

TEST_F(DesignEditing, AGroupSectionsNewHeightGoesIntoItsGroupRecord) {
  model.AddGroup(0, "#1", true, 25, true, 15, false);
  model.AddGroup(1, "#2", false, 25, true, 10, false);
  // Behind the fixed sections each group has its header and then its footer: 5 and 6 for the first
  // group, 7 and 8 for the second. Section 6 is therefore the footer of groups[0].
  ed.SectionHeightChanged(6, 44);
  EXPECT_EQ(model.groups[0]->footer.height, 44);
  EXPECT_EQ(model.History().UndoHint(), "Zrušit změna výšky oddílu");
}

TEST(DesignEditingZoom, LevelsAndFactors) {
  ASSERT_EQ(ZoomItems().size(), 11u);
  EXPECT_EQ(ZoomItems()[6], "100 %");
  EXPECT_DOUBLE_EQ(ZoomLevelFactor(0), 0.32);
  EXPECT_DOUBLE_EQ(ZoomLevelFactor(10), 3.0);
  // A level outside the list falls back to 100 %.
  EXPECT_DOUBLE_EQ(ZoomLevelFactor(42), 1.0);
  engine::TSestavaTyp def;
  TDesignModel model(def);
  DesignerSettings ds;
  model.designer_settings = &ds;
  TDesignEditor ed(model);
  ed.SetZoom(9);
  // The zoom is kept in the settings record, not in the editor, so it can be read there after
  // SetZoom.
  EXPECT_FLOAT_EQ(ds.zoom_x, 2.0f);
  EXPECT_EQ(SectionLetter(7), "S");
  EXPECT_EQ(SectionLetter(8), "U");
}

}  // namespace
}  // namespace pel::reportdesigner::design
