/*
 * Exercises the bound edit controls against records held in plain byte buffers, so what a control
 * stores can be checked byte by byte. Nearly all tests share a fixture that creates the
 * application before any widget and swaps the dialog host for a recording one, so messages can be
 * compared as text. Definitions are built in memory, apart from one loaded from the definition
 * files. Controls are filled from a record, by code or by simulated keys, and then stored back
 * singly or through the form-wide calls. The decimal separator, the locale and the missing-code
 * switch are shared by the whole process, so tests that change them put them back.
 */
#include <QApplication>
#include "testsupport/main/test_dirs.h"
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <string>
#include <map>

#include "core/text/S_NUM.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "ui/recordcontrols/tests/records_ui_app.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/cp_text.h"
#include "core/dates/S_DATE.h"
#include "platform/bytes/record.h"

namespace pel::records {
namespace {

using test::app;

// A definition of our own: key, name, type, size, 1-based position, limits.
Type_Udaj_spec_obj spec(const char* key, const char* name, int type, int size, int position, int min = 0,
                        int max = 0, int file = 5) {
  DfdDefinition d{};
  SetDefKey(d, key);
  SetDefName(d, name);
  SetDefByte(d, dfd_offset::kType, static_cast<std::uint8_t>(type));
  SetDefByte(d, dfd_offset::kSize, static_cast<std::uint8_t>(size));
  SetDefU16(d, dfd_offset::kPosition, static_cast<std::uint16_t>(position));
  // A text item spends its first byte on the length, so size 21 gives a width of 20.
  SetDefByte(d, dfd_offset::kWidth, static_cast<std::uint8_t>(type == 14 ? size - 1 : 10));
  // Limits left at 0 and 0 mean no limits, which the e_Volne case below relies on.
  SetDefI32(d, dfd_offset::kMin, min);
  SetDefI32(d, dfd_offset::kMax, max);
  Type_Udaj_spec_obj s;
  s.SetDefinition(d, file);
  return s;
}

// A record whose items lie in one buffer at their definitions' positions.
class Record : public Type_Data_obj {
 public:
  // Starts zeroed, so a byte that is still 0 shows that nothing was written there. Each item must
  // end within the 128 bytes.
  std::array<std::uint8_t, 128> bytes{};
  // The transparent comparison lets a string_view key be looked up without building a string.
  // References from at() stay valid while more items are added.
  std::map<std::string, Type_Udaj_spec_obj, std::less<>> specs;
  // Turns the 1-based position into an index: position 30 is bytes[29].
  std::uint8_t* ItemAddress(const Type_Udaj_spec_obj& s) override { return bytes.data() + DefPosition(s.Definition()) - 1; }
  // The bytes of an item, to read its value through one of the item fields
  // below.
  [[nodiscard]] ::platform::ByteView Item(const Type_Udaj_spec_obj& s) {
    // The view lies over the record's own bytes, so set() through it plants a value in the record.
    return ::platform::ByteView(std::span<std::uint8_t>(ItemAddress(s), static_cast<std::size_t>(s.Size())));
  }
  // Works only for items entered in specs; an unknown key returns false and writes nothing.
  bool SetItemByKey(std::string_view key, std::string_view text) override {
    auto it = specs.find(key);
    if (it == specs.end()) return false;
    const ItemWorkBuffer raw = ParseItemText(it->second, text);
    return WriteRawItem(it->second, raw);
  }
};

// An item's value from the first byte of its bytes (Record::Item), as its
// definition's type stores it.
constexpr ::platform::Field<::platform::LeCodec<std::uint16_t>, 0, 2> kWordItem{"w", 0};
// The same two bytes read as signed; 37.5 hours lie there as 3750.
constexpr ::platform::Field<::platform::LeCodec<std::int16_t>, 0, 2> kHundredthsItem{"h", 0};
// Also serves to see whether the four bytes of a date are all zero.
constexpr ::platform::Field<::platform::LeCodec<std::int32_t>, 0, 4> kNumberItem{"n", 0};
// Day, month and a 16-bit year with the low byte first.
constexpr ::platform::Field<core::TypDatumCodec, 0, 4> kDateItem{"d", 0};

template <typename Control>
Control* add(QWidget& form, const char* name, const Type_Udaj_spec_obj& s) {
  // The form owns the control, so tests may drop the returned pointer.
  auto* c = new Control(&form);
  c->setObjectName(name);
  // EXPECT and not ASSERT, because ASSERT can be used only in functions returning void.
  EXPECT_TRUE(c->SET_Udaj_spec(s, true)) << name;
  return c;
}

class BoundControls : public ::testing::Test {
 protected:
  // Must remain the first member: members are built in order, and the form below is a widget,
  // which needs an application object.
  struct AppFirst {
    AppFirst() { app(); }
  } app_first_;
  const std::vector<platform::RecordingDialogHost::Entry>& messages() const { return host_->entries(); }
  // Declared before scoped_, which takes ownership of it; this pointer only reads the recorded
  // messages. The form is destroyed before both.
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::RecordingDialogHost>(host_)};
  QWidget form_;
};

TEST_F(BoundControls, HintsAndNumericConfiguration) {
  // The hint is key, " - " and name. Without a key the name stands alone, and a long name is cut
  // to 30 characters, as the 40 letters here show.
  struct Case {
    Type_Udaj_spec_obj s;
    std::string hint;
  } cases[] = {{spec("abc", "Jméno", 14, 21, 1), "abc - Jméno"},
               {spec("", "Jméno", 14, 21, 1), "Jméno"},
               {spec("12345", std::string(40, 'n').c_str(), 14, 21, 1), "12345 - " + std::string(30, 'n')}};
  for (const Case& c : cases) {
    QLineEdit probe;
    ui::ApplyDefinitionHint(&probe, c.s);
    EXPECT_EQ(probe.toolTip().toStdString(), c.hint);
  }
  QLineEdit none;
  // With neither key nor name no hint is set, not even the dash.
  ui::ApplyDefinitionHint(&none, spec("", "", 14, 21, 1));
  EXPECT_TRUE(none.toolTip().isEmpty());

  // The definition files must be open before LoadByKey can find an item, and they are closed again
  // for the tests that follow.
  InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  Type_Udaj_spec_obj unit;
  ASSERT_TRUE(unit.LoadByKey(1, "1b"));
  ui::TDFDNumEdit* bound_to_master = add<ui::TDFDNumEdit>(form_, "e_Utvar", unit);
  EXPECT_EQ(bound_to_master->toolTip().toStdString(), "1b - Útvar");
  FreeDfdFiles();

  // Any limit that is not 0 limits the edit, 1..12 too.
  ui::TDFDNumEdit* month = add<ui::TDFDNumEdit>(form_, "e_Mes", spec("m", "Měsíc", 0, 1, 1, 1, 12));
  EXPECT_EQ(month->MinValue(), 1);
  EXPECT_EQ(month->MaxValue(), 12);
  // Both limits are 0 here, so the lower bound is some huge negative number and not 0.
  ui::TDFDNumEdit* free = add<ui::TDFDNumEdit>(form_, "e_Volne", spec("v", "Volné", 10, 4, 1));
  EXPECT_LT(free->MinValue(), -1e9);
  // Type 5 brings two decimal places by itself, without any scale being set.
  ui::TDFDNumEdit* hours = add<ui::TDFDNumEdit>(form_, "e_Hod", spec("h", "Hodiny", 5, 2, 1));
  EXPECT_EQ(hours->DecimalPlaces(), 2);
  EXPECT_EQ(hours->DisplayFormat(), ",0.00");

  ui::TDFDStrEdit wrong_type;
  // A string edit does not take type 13, the type of the date items, and reports that by returning
  // false.
  EXPECT_FALSE(wrong_type.SET_Udaj_spec(spec("d", "Datum", 13, 4, 1), true));
  ui::TDFDStrEdit unbound;
  unbound.setObjectName("e_Nic");
  // An empty key counts as no definition: binding fails and the user is told which component it
  // was.
  EXPECT_FALSE(unbound.SET_Udaj_spec(spec("", "x", 14, 21, 1), true));
  EXPECT_EQ(messages().back().message.text, "Interní chyba - komponenta  e_Nic nemá navázané dfd.");
}

TEST_F(BoundControls, StoringGoesOnPastAControlThatCannotTakeItsValue) {
  Record r;
  r.specs.emplace("n", spec("n", "Počet", 10, 4, 20));
  // 300 is a proper number, so the check before the store lets it pass; it fails only when it has
  // to fit into one byte, and the walk goes on.
  add<ui::TDFDStrEdit>(form_, "e_Bajt", spec("b", "Bajt", 0, 1, 1))->setText("300");
  const Type_Udaj_spec_obj word = spec("w", "Slovo", 3, 2, 2);
  // A blank groups the thousands: the whole number is stored, not its first group.
  add<ui::TDFDStrEdit>(form_, "e_Slovo", word)->setText("1 200");
  add<ui::TDFDNumEdit>(form_, "e_Pocet", r.specs.at("n"))->setText("4711");
  add<ui::TDFDStrEdit>(form_, "e_Text", spec("t", "Text", 14, 11, 30))->setText("Žlutý");
  // File 0 matches none of the controls, whose definitions are of file 5, and both records are the
  // same one, so the choice does not matter here.
  ui::StoreDfdEditsInTwoRecords(&form_, 0, r, r);
  ASSERT_EQ(messages().size(), 1u);
  // The message holds the control's index in the walk and its object name.
  EXPECT_EQ(messages()[0].message.text, "0 e_Bajt");
  EXPECT_EQ(r.bytes[0], 0);
  EXPECT_EQ(r.Item(word).u16(kWordItem), 1200);
  EXPECT_EQ(r.Item(r.specs.at("n")).i32(kNumberItem), 4711);
  // Position 30 holds the length in Windows-1250 bytes: 5 for "Žlutý", which takes 7 bytes in
  // UTF-8.
  EXPECT_EQ(r.bytes[29], 5);
  EXPECT_EQ(r.bytes[30], 0x8E);  // "Ž" in Windows-1250
}

// A number field takes a number or nothing: letters are refused with the
// field's caption, never stored as the number they start with.
TEST_F(BoundControls, ATextThatIsNoNumberIsRefusedNamingTheFieldAndNothingIsStored) {
  // The separator is shared by the whole program, so the old one is kept for the end of the test.
  const char separator = core::DecimalSeparator();
  core::SetDecimalSeparator(',');
  Record r;
  r.specs.emplace("n", spec("n", "Mzda", 10, 4, 1));
  r.specs.emplace("d", spec("d", "Sazba", 11, 4, 5));
  r.specs.emplace("w", spec("w", "Počet", 3, 2, 9));
  ui::TDFDNumEdit* whole = add<ui::TDFDNumEdit>(form_, "ne_Mzda", r.specs.at("n"));
  ui::TDFDNumEdit* decimal = add<ui::TDFDNumEdit>(form_, "ne_Sazba", r.specs.at("d"));
  ui::TDFDStrEdit* text = add<ui::TDFDStrEdit>(form_, "se_Pocet", r.specs.at("w"));
  struct Case {
    QLineEdit* edit;
    const char* typed;
    std::int32_t stored;  // kRefused: refused
  };
  // Serves as a marker, as no case stores this number.
  constexpr std::int32_t kRefused = INT32_MIN;
  // The decimal item keeps hundredths: "12,5" and "12.5" both give 1250 and ",5" gives 50. Blanks
  // are ignored, an empty edit stores 0, and "35OOOx" holds letters O, not zeros. The text edit is
  // bound to a whole-number item, so it refuses "12,5".
  const Case cases[] = {
      {whole, "35000", 35000},       {whole, " 35 000 ", 35000},    {whole, "-12", -12},
      {whole, "+12", 12},            {whole, "", 0},                {whole, "35OOOx", kRefused},
      {whole, "12abc", kRefused},    {whole, "1-2", kRefused},      {whole, "-", kRefused},
      {whole, "--1", kRefused},      {decimal, "12,5", 1250},       {decimal, "12.5", 1250},
      {decimal, "2,", 200},          {decimal, ",5", 50},           {decimal, "1,2,3", kRefused},
      {decimal, "1.2.3", kRefused},  {text, "1 200", 1200},         {text, "", 0},
      {text, "12abc", kRefused},     {text, "12,5", kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit->objectName().toStdString() + "=" + c.typed);
    // Zeroed for each case, so a value left by the previous one cannot pass for this one's result.
    r.bytes.fill(0);
    c.edit->setText(QString::fromUtf8(c.typed));
    auto* bound = dynamic_cast<ui::TDfdBound*>(c.edit);
    if (c.stored != kRefused) {
      EXPECT_EQ(bound->RefusedValue(), "");
      ASSERT_TRUE(bound->GET_Value(r));
      const Type_Udaj_spec_obj& s = bound->Spec();
      // The two-byte item is the word of the text edit; the other two items are four-byte numbers.
      EXPECT_EQ(s.Size() == 2 ? r.Item(s).u16(kWordItem) : r.Item(s).i32(kNumberItem), c.stored);
    } else {
      // Named by its hint: no caption stands beside it.
      EXPECT_EQ(bound->RefusedValue(), c.edit->toolTip().toStdString() + ": není správně zadáno \"" + c.typed + "\"");
      EXPECT_THROW((void)bound->GET_Value(r), ui::TFieldValueError);
      EXPECT_TRUE(std::all_of(r.bytes.begin(), r.bytes.end(), [](std::uint8_t b) { return b == 0; }));
    }
    c.edit->clear();
  }
  core::SetDecimalSeparator(separator);
}

// The record holds Windows-1250 only: a text field refuses a letter it
// lacks, naming the field by its caption and the letter, and a form with
// such a field stores none of its fields.
TEST_F(BoundControls, ATextWithALetterWindows1250LacksIsRefusedAndTheFormStoresNothing) {
  Record r;
  r.specs.emplace("s", spec("s", "PRIJMENI", 14, 21, 1));
  r.specs.emplace("m", spec("m", "MISTONAR", 14, 21, 30));
  r.specs.emplace("n", spec("n", "OSCIS", 10, 4, 60));
  // The row labels are what the messages must use: "3 - Příjmení", not the hint "s - PRIJMENI" of
  // the definition.
  auto* rows = new QFormLayout(&form_);
  auto* surname = new ui::TDFDStrEdit;
  surname->setObjectName("se_Prijmeni");
  ASSERT_TRUE(surname->SET_Udaj_spec(r.specs.at("s"), true));
  rows->addRow("3 - Příjmení", surname);
  auto* place = new ui::TDFDStrMaskEdit;
  place->setObjectName("me_MistoNar");
  ASSERT_TRUE(place->SET_Udaj_spec(r.specs.at("m"), true));
  rows->addRow("7 - Místo narození", place);
  auto* number = new ui::TDFDNumEdit;
  number->setObjectName("ne_OsCis");
  ASSERT_TRUE(number->SET_Udaj_spec(r.specs.at("n"), true));
  rows->addRow("1 - Osobní číslo", number);
  // This field stays valid in all cases; its bytes show whether a refused form was stored in part.
  number->setText("101");

  struct Case {
    QLineEdit* edit;
    const char* typed;
    const char* refused;  // nullptr: stored as typed
  };
  // Just the first letter that cannot be encoded is named: П for "Петров".
  const Case cases[] = {
      {surname, "Nováková-Šťastná", nullptr},
      {surname, "Kovács Ödön ő ű ß", nullptr},  // all of them Windows-1250 letters
      {surname, "Søren", "3 - Příjmení: nelze uložit znak „ø“ (kódování Windows-1250 ho nemá)"},
      {surname, "Петров", "3 - Příjmení: nelze uložit znak „П“ (kódování Windows-1250 ho nemá)"},
      {place, "Plzeň 中", "7 - Místo narození: nelze uložit znak „中“ (kódování Windows-1250 ho nemá)"},
      {place, "Łódź", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit->objectName().toStdString() + "=" + c.typed);
    r.bytes.fill(0);
    // Both text fields are emptied, so only the field of this case can be the one refused.
    surname->clear();
    place->clear();
    c.edit->setText(QString::fromUtf8(c.typed));
    auto* bound = dynamic_cast<ui::TDfdBound*>(c.edit);
    if (c.refused == nullptr) {
      EXPECT_EQ(bound->RefusedValue(), "");
      ui::StoreDfdEditsInTwoRecords(&form_, 0, r, r);
      const std::uint8_t* item = r.ItemAddress(bound->Spec());
      // The item is a length byte and then Windows-1250 text; it is turned back into UTF-8 to
      // compare it with what was typed.
      EXPECT_EQ(Cp1250ToUtf8(std::string(reinterpret_cast<const char*>(item) + 1, item[0])), c.typed);
      continue;
    }
    EXPECT_EQ(bound->RefusedValue(), c.refused);
    EXPECT_THROW((void)bound->GET_Value(r), ui::TFieldValueError);
    // Caught by hand rather than with EXPECT_THROW, since the text and the control of the error
    // are checked too.
    try {
      ui::StoreDfdEditsInTwoRecords(&form_, 0, r, r);
      ADD_FAILURE() << "stored";
    } catch (const ui::TFieldValueError& refused) {
      EXPECT_EQ(std::string(refused.what()), c.refused);
      EXPECT_EQ(refused.Control(), c.edit);
    }
    // Covers the whole buffer, so the valid number field must not have been written either.
    EXPECT_TRUE(std::all_of(r.bytes.begin(), r.bytes.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

// A form stores nothing while one of its fields holds no number: the
// message names the field by the caption beside it, and the field is shown
// on its page, scrolled into view, with the focus.
TEST_F(BoundControls, AFormWithAFieldHoldingNoNumberStoresNothingAndShowsThatField) {
  Record r;
  r.specs.emplace("a", spec("a", "Záloha", 10, 4, 1));
  r.specs.emplace("12a", spec("12a", "MZDZAKLAD", 10, 4, 5));
  // The faulty field goes on the second tab while the first one is showing, so revealing it has to
  // switch tabs.
  auto* tabs = new QTabWidget(&form_);
  tabs->addTab(new QWidget, "Základní");
  auto* scroll = new QScrollArea;
  auto* page = new QWidget;
  auto* rows = new QFormLayout(page);
  auto* advance = new ui::TDFDNumEdit;
  advance->setObjectName("ne_Zaloha");
  ASSERT_TRUE(advance->SET_Udaj_spec(r.specs.at("a"), true));
  rows->addRow("11a - Záloha", advance);
  // Forty filler rows push the wage field far below the 300 pixels of the window, so it must be
  // scrolled to.
  for (int i = 0; i < 40; ++i) rows->addRow(QString::number(i), new QLineEdit);
  auto* wage = new ui::TDFDNumEdit;
  wage->setObjectName("ne_MzdZaklad");
  ASSERT_TRUE(wage->SET_Udaj_spec(r.specs.at("12a"), true));
  rows->addRow("12a - Základní mzda", wage);
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  tabs->addTab(scroll, "Mzdové");
  form_.resize(400, 300);
  tabs->resize(400, 300);
  form_.show();
  // Positions can be measured only once the window is really shown and laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  // This valid field comes before the refused one in the walk, and still must not reach the
  // record.
  advance->setText("500");
  wage->setText("35OOOx");
  try {
    ui::StoreDfdEditsInTwoRecords(&form_, 0, r, r);
    ADD_FAILURE() << "stored";
  } catch (const ui::TFieldValueError& refused) {
    EXPECT_EQ(std::string(refused.what()), "12a - Základní mzda: není správně zadáno \"35OOOx\"");
    EXPECT_EQ(refused.Control(), wage);
    // Found without its namespace through the type of its argument, which belongs to ui.
    FocusRefusedControl(refused);
  }
  EXPECT_TRUE(std::all_of(r.bytes.begin(), r.bytes.end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(tabs->currentWidget(), scroll);
  // Lets pending layout and scroll events take effect before the position is measured.
  QApplication::processEvents();
  // In viewport coordinates 0 is the upper edge of what can be seen, so the field must lie between
  // 0 and the viewport's height.
  const QRect in_view = QRect(wage->mapTo(scroll->viewport(), QPoint(0, 0)), wage->size());
  EXPECT_GE(in_view.top(), 0);
  EXPECT_LE(in_view.bottom(), scroll->viewport()->height()) << in_view.y();
  // Without a caption beside it a field is named by its item's hint.
  EXPECT_EQ(ui::FieldCaption(advance), "11a - Záloha");
  // Bound to the same item as the advance field, but placed straight on the form with no label.
  auto* loose = add<ui::TDFDNumEdit>(form_, "ne_Volne", r.specs.at("a"));
  EXPECT_EQ(ui::FieldCaption(loose), "a - Záloha");
  // Mended, the whole form is stored.
  wage->setText("35000");
  // Both controls of item "a" now hold 500, so the result does not depend on which is stored last.
  loose->setText("500");
  ui::StoreDfdEditsInTwoRecords(&form_, 0, r, r);
  EXPECT_EQ(r.Item(r.specs.at("12a")).i32(kNumberItem), 35000);
  EXPECT_EQ(r.Item(r.specs.at("a")).i32(kNumberItem), 500);
}

// Hours kept in hundredths under a whole 16-bit definition: shown and typed
// in hours, stored in hundredths, the bytes never rescaled twice.
TEST_F(BoundControls, AScaledEditShowsHundredthsAsHoursAndStoresTypedHoursAsHundredths) {
  // Expected texts such as "40,00" need the comma, so it is set here and the former separator
  // returns at the end.
  const char separator = core::DecimalSeparator();
  core::SetDecimalSeparator(',');
  Record r;
  r.specs.emplace("h", spec("h", "Týdenní úvazek", 6, 2, 1));
  auto* hours = add<ui::TDFDNumEdit>(form_, "ne_Hod", r.specs.at("h"));
  // Showing divides the stored number by 100 and storing multiplies the typed one: 3750 shows as
  // 37,50 and 37,5 is stored as 3750.
  hours->SetStoredScale(100);
  EXPECT_EQ(hours->DecimalPlaces(), 2);
  struct Shown {
    std::int16_t stored;
    const char* text;
    double value;
  };
  for (const Shown& c : {Shown{4000, "40,00", 40}, Shown{3750, "37,50", 37.5}, Shown{5, "0,05", 0.05},
                         Shown{0, "0,00", 0}}) {
    SCOPED_TRACE(c.stored);
    r.Item(r.specs.at("h")).set(kHundredthsItem, c.stored);
    ASSERT_TRUE(hours->SET_Value(r, false));
    EXPECT_EQ(hours->text().toStdString(), c.text);
    EXPECT_DOUBLE_EQ(hours->Value(), c.value);
    // Shown and stored back unchanged: no change and the same bytes.
    EXPECT_FALSE(hours->ValueChanged());
    // A second scaling on the way back would show here: 4000 must come back as 4000, not as 400000
    // or 40.
    ASSERT_TRUE(hours->GET_Value(r));
    EXPECT_EQ(r.Item(r.specs.at("h")).i16(kHundredthsItem), c.stored);
  }
  struct Typed {
    const char* text;
    std::int16_t stored;
  };
  // More than two decimals are rounded: 7,506 hours are 750.6 hundredths, stored as 751. An empty
  // edit stores 0.
  for (const Typed& c : {Typed{"37,5", 3750}, Typed{"37.5", 3750}, Typed{"35", 3500}, Typed{"7,506", 751},
                         Typed{"", 0}}) {
    SCOPED_TRACE(c.text);
    hours->setText(QString::fromUtf8(c.text));
    ASSERT_TRUE(hours->GET_Value(r));
    EXPECT_EQ(r.Item(r.specs.at("h")).i16(kHundredthsItem), c.stored);
  }
  // Without a scale the same item shows its hundredths, as the definition says.
  auto* raw = add<ui::TDFDNumEdit>(form_, "ne_Raw", r.specs.at("h"));
  r.Item(r.specs.at("h")).set(kHundredthsItem, 4000);
  // The second edit is bound to the same item, so the scale belongs to the control and not to the
  // definition.
  ASSERT_TRUE(raw->SET_Value(r, false));
  EXPECT_EQ(raw->text().toStdString(), "4000");
  core::SetDecimalSeparator(separator);
}

TEST_F(BoundControls, DatesShowEmptyWhenTheCalendarLacksThemAndStoreEmptyAsZeros) {
  Record r;
  const Type_Udaj_spec_obj day = spec("d", "Datum", 13, 4, 1);
  ui::TDFDDateEdit* date = add<ui::TDFDDateEdit>(form_, "e_Datum", day);
  // The year takes the last two bytes, low byte first: 0xEA + 0x07 * 256 = 234 + 1792 = 2026.
  const std::uint8_t feb31[4] = {31, 2, 0xEA, 0x07};  // 31.2.2026
  std::copy(std::begin(feb31), std::end(feb31), r.bytes.begin());
  ASSERT_TRUE(date->SET_Value(r, false));
  EXPECT_TRUE(date->text().isEmpty());
  ASSERT_TRUE(date->GET_Value(r));
  // The empty edit writes four zero bytes over the day that does not exist.
  EXPECT_EQ(r.Item(day).i32(kNumberItem), 0);

  date->SetAsDate({5, 3, 2026});
  EXPECT_EQ(date->text().toStdString(), "05.03.2026");
  ASSERT_TRUE(date->GET_Value(r));
  EXPECT_EQ(r.bytes[0], 5);
  EXPECT_EQ(r.Item(day).get(kDateItem).ROK, 2026);
  // Showing the stored 5.3.2026 gives DateChanged the date it compares with; setting 1.1.2026 then
  // counts as a change.
  ASSERT_TRUE(date->SET_Value(r, false));
  date->SetAsDate({1, 1, 2026});
  EXPECT_TRUE(date->DateChanged());
}

// A date typed without leading zeros is that date, is stored as it, and
// shows with its zeros once the edit is left; a text that is no date is
// left as typed for the check that names it, and reads as no date.
TEST_F(BoundControls, ADateTypedWithoutLeadingZerosIsReadStoredAndShownPadded) {
  Record r;
  const Type_Udaj_spec_obj day = spec("d", "Datum", 13, 4, 1);
  ui::TDFDDateEdit* date = add<ui::TDFDDateEdit>(form_, "e_Datum", day);
  struct Case {
    const char* typed;
    const char* shown_after;
    core::TYPDATUM date;
  };
  // A two-digit year gets its century, 24 becoming 2024 and 80 becoming 1980. A one-digit year and
  // the 31st of February are no dates, so the expected date is all zeros.
  for (const Case& c : {Case{"1.2.2024", "01.02.2024", {1, 2, 2024}}, Case{"10.2.2024", "10.02.2024", {10, 2, 2024}},
                        Case{"1.12.1990", "01.12.1990", {1, 12, 1990}}, Case{"31.2.2024", "31.2.2024", {}},
                        Case{"1.2.24", "01.02.2024", {1, 2, 2024}}, Case{"15.03.80", "15.03.1980", {15, 3, 1980}},
                        Case{"1.2.4", "1.2.4", {}}}) {
    SCOPED_TRACE(c.typed);
    // Cleared and typed by key events rather than setText, so the text passes through the edit's
    // own key handling.
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClicks(date, c.typed);
    // Read while the text is still as typed: storing must not depend on the edit having been left
    // first.
    EXPECT_EQ(date->AsDate(), c.date);
    ASSERT_TRUE(date->GET_Value(r));
    EXPECT_EQ(r.bytes[0], c.date.DEN);
    EXPECT_EQ(r.bytes[1], c.date.MES);
    EXPECT_EQ(r.Item(day).get(kDateItem).ROK, c.date.ROK);
    // Leaving the edit shows the date as every date shows.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent straight to the edit, so the test needs no active window and no second control.
    QApplication::sendEvent(date, &out);
    EXPECT_EQ(date->text().toStdString(), c.shown_after);
    // Padding the text must not change the date it stands for.
    EXPECT_EQ(date->AsDate(), c.date);
  }
}

TEST_F(BoundControls, MissingCodesMakeOneMessageForTheForm) {
  Record r;
  // The first and third codes have no entry while the second does, so the one message must have
  // two lines and leave out "c2".
  r.bytes[0] = 3;  // not among 1, 2
  r.bytes[1] = 2;  // found
  r.bytes[2] = 'X';
  for (const auto& [name, s] : {std::pair{"cb_Prvni", spec("c1", "První", 0, 1, 1)},
                                std::pair{"cb_Druhy", spec("c2", "Druhý", 0, 1, 2)},
                                std::pair{"cb_Treti", spec("c3", "Třetí", 12, 1, 3)}}) {
    auto* c = add<ui::TDFDCmbBxEdit>(form_, name, s);
    // An entry is its code, three dots and its text; the code is what the record holds.
    c->SetItemsFromArray({"1...jedna", "2...dva", "A...áčko"});
  }
  ui::ShowRecordInDfdEdits(&form_, r);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].message.text,
            "Ve zdrojové tabulce pro údaj: \"c1 - První\" není hodnota: \"3\" - doplňte si zdrojovou tabulku nebo "
            "vyberte jinou hodnotu\r\n"
            "Ve zdrojové tabulce pro údaj: \"c3 - Třetí\" není hodnota: \"X\" - doplňte si zdrojovou tabulku nebo "
            "vyberte jinou hodnotu");
  // Code 2 is the second entry, hence index 1.
  EXPECT_EQ(form_.findChild<ui::TDFDCmbBxEdit*>("cb_Druhy")->currentIndex(), 1);

  // With reporting off, neither showing nor storing adds a message, though two boxes still have no
  // selection.
  ui::SetReportMissingComboValues(false);
  ui::ShowRecordInDfdEdits(&form_, r);
  ui::StoreDfdEditsInTwoRecords(&form_, 0, r, r);
  // Switched on again at once, since the setting outlives this test.
  ui::SetReportMissingComboValues(true);
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_EQ(r.bytes[0], 3);  // a box without a selection stores nothing
  EXPECT_EQ(r.bytes[2], 'X');

  ui::TDFDCmbBxEdit empty;
  ASSERT_TRUE(empty.SET_Udaj_spec(spec("e", "Prázdný", 0, 1, 1), false));
  r.bytes[0] = 7;
  // A box with no entries at all accepts the value and shows the bare code as its text.
  ASSERT_TRUE(empty.SET_Value(r, true));
  EXPECT_EQ(empty.currentText().toStdString(), "7");
  empty.SetItemsFromArray({"300...moc"});
  empty.setCurrentIndex(0);
  // Code 300 does not fit the one-byte item. Called directly, GET_Value lets the error out; in a
  // form-wide store the walk would turn it into a message.
  EXPECT_THROW((void)empty.GET_Value(r), core::RangeError);
}

TEST_F(BoundControls, ReadOnlyComboIgnoresEverythingButLeavingIt) {
  ui::TDFDCmbBxEdit* combo = add<ui::TDFDCmbBxEdit>(form_, "cb_Zamceny", spec("z", "Zamčený", 0, 1, 1));
  combo->SetItemsFromArray({"1...a", "2...b", "3...c"});
  combo->setCurrentIndex(1);
  // Gives Tab somewhere to go, so that leaving the locked box can be observed.
  auto* next = new QLineEdit(&form_);
  form_.show();
  // The focus checked below exists only within the active window.
  QApplication::setActiveWindow(&form_);
  combo->setFocus();
  combo->SetReadOnly(true);
  // Keys that would move the selection or open the list in an unlocked box.
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_F4, Qt::Key_Home, Qt::Key_End})
    QTest::keyClick(combo, key);
  // Alt+Down is the other usual way to open the list.
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  // Typing in a combo box normally jumps to a matching entry, here "3...c".
  QTest::keyClicks(combo, "3c");
  // An angle of -120 is one wheel notch downwards, which would step to the next entry.
  QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(combo, &wheel);
  EXPECT_EQ(combo->currentIndex(), 1);
  QTest::keyClick(combo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), next);

  // The counter-check: once unlocked, the same Down key moves from index 1 to 2, so it was the
  // lock that stopped it before.
  combo->SetReadOnly(false);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 2);
}

TEST_F(BoundControls, YesNoBoxes) {
  Record r;
  ui::TDFDYesNoEdit* flag = add<ui::TDFDYesNoEdit>(form_, "cb_Priznak", spec("y", "Příznak", 20, 1, 1));
  ui::TDFDYesNoEdit* letter = add<ui::TDFDYesNoEdit>(form_, "cb_Pismeno", spec("p", "Písmeno", 12, 1, 2));
  // A 9 is planted so that the 0 written by the untouched box can be told from a byte never
  // written.
  r.bytes[0] = 9;
  ASSERT_TRUE(flag->GET_Value(r));  // never shown a value: "Ne"
  EXPECT_EQ(r.bytes[0], 0);
  // A small "a" is accepted as yes, but the box writes its own capital "A" back.
  r.bytes[1] = 'a';
  ASSERT_TRUE(letter->SET_Value(r, false));
  EXPECT_EQ(letter->currentText().toStdString(), "Ano");
  EXPECT_TRUE(letter->IsYes());
  ASSERT_TRUE(letter->GET_Value(r));
  EXPECT_EQ(r.bytes[1], 'A');
  std::string text;
  flag->VratHodnotuPromenneJakoStr(r, text);
  // The text comes in quotes, ready for a message; the record byte is 0 since the store above,
  // hence "N".
  EXPECT_EQ(text, "\"N\"");
}

}  // namespace
}  // namespace pel::records

namespace pel::records {
namespace {

TEST_F(BoundControls, ValuesFromASourceTableAndTheirMessage) {
  Record r;
  r.bytes[0] = 2;
  ui::TDFDCmbBxEdit* combo = add<ui::TDFDCmbBxEdit>(form_, "cb_Zdroj", spec("s", "Zdroj", 0, 1, 1));
  std::string message;
  // With the last argument false the box takes the whole table, so both entries are there.
  combo->SetValueFromSource(r, {"1...jedna", "2...dva"}, message, false, false);
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(combo->count(), 2);
  // The selected code, not the index: "2...dva" stands at index 1.
  EXPECT_EQ(combo->SelectedNumber(), 2);

  // Dropping the selection makes the next call fill the box again.
  combo->setCurrentIndex(-1);  // a box that shows the value already stays as it is
  combo->SetValueFromSource(r, {"1...jedna", "2...dva", "3...tři"}, message, false, true);
  EXPECT_EQ(combo->count(), 1);  // the one entry of the value
  EXPECT_EQ(combo->currentText().toStdString(), "2...dva");

  r.bytes[0] = 9;
  // The missing code is handed back in the message argument, so the caller decides when to show
  // it.
  combo->SetValueFromSource(r, {"1...jedna"}, message, false, false);
  EXPECT_EQ(message,
            "Ve zdrojové tabulce pro údaj: \"s - Zdroj\" není hodnota: \"9\" - doplňte si zdrojovou tabulku nebo "
            "vyberte jinou hodnotu");
  ui::TDFDCmbBxEdit unbound;
  unbound.setObjectName("cb_Volny");
  // An unbound box has no item to read, so the message names the component instead.
  unbound.SetValueFromSource(r, {}, message, false, false);
  EXPECT_EQ(message, "Interní chyba - Set_Value komponenta  cb_Volny nemá navázané dfd.");
}

}  // namespace
}  // namespace pel::records

namespace pel::records {
namespace {

// A window program runs under the desktop's locale, whose C conversions may
// write and read a decimal comma; the number edit keeps the program's own
// separator whatever the locale says.
TEST(DfdNumEditLocale, DecimalsSurviveACommaLocaleWithEitherSeparator) {
  app();
  // Called with nullptr, setlocale only asks for the current locale. Its string may be overwritten
  // by a later call, so it is copied before the locale changes.
  const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  // Either locale will do, as both write a decimal comma. The skip leaves nothing to undo, because
  // a failed setlocale changes nothing.
  if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const char separator = core::DecimalSeparator();
  // One separator agrees with the locale's comma and the other does not, so a conversion that
  // followed the locale would fail for the point.
  for (const char sep : {',', '.'}) {
    core::SetDecimalSeparator(sep);
    ui::TDFDNumEdit e;
    e.ConfigureNumber(8, 10, 0, 9999.99);
    e.SetValue(134.2);
    // Filled up to two decimals: 134.2 shows as "134,20" or "134.20".
    EXPECT_EQ(e.text().toStdString(), std::string("134") + sep + "20") << sep;
    EXPECT_DOUBLE_EQ(e.Value(), 134.2) << sep;
    // A typed leading plus must be read as well: "+12,5" is 12.5.
    e.setText(QString("+12") + QChar(sep) + "5");
    EXPECT_DOUBLE_EQ(e.Value(), 12.5) << sep;
  }
  // Both settings hold for the whole process and would otherwise change the results of later
  // tests.
  core::SetDecimalSeparator(separator);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace pel::records
