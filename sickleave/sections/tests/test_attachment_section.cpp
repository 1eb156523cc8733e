/*
 * Drives TAttachmentSection through its widgets: a case and a MapRecord of item texts go into
 * Load, child widgets are found by object name and clicked or typed into, and the tests then read
 * the widgets, the records and the counters kept by the hooks. The record given to Load stays in
 * use afterwards, because choosing a way of payment writes the account or address straight into
 * it. Store writes to the record it is handed, so the tests mostly pass a separate empty one to
 * see exactly what was written. Hooks are assigned before Load, and RecordedMessages has to exist
 * before the Load, click or Store whose messages are expected.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "sickleave/sections/AttachmentSection.h"
#include "sickleave/sections/tests/section_fixture.h"

namespace pel::sickleave::sections {
namespace {

using testing::CaseOfKind;
using testing::Find;
using testing::MapRecord;
using testing::RecordedMessages;

// An attachment of a January creation with every statement answered with
// its first item and paid in cash.
MapRecord Attachment() {
  // Execution (12536) is "1" and insolvency (12537) "0", since the two exclude each other. The
  // corrective filing 12607 is left out, so it reads as an empty text; tests that need it set it
  // themselves. The period 01/2026 with the shift "0" gives the creation month itself as the start
  // month.
  MapRecord a{{12608, "01/2026"}, {12470, "0"},          {12469, "1"},          {12538, "2"},
              {12520, "1"},       {12521, "4"},          {12522, "8"},          {12524, "1"},
              {12525, "I3"},      {12526, "1"},          {12527, "1"},          {12528, "1"},
              {12529, "1"},       {12530, "01.12.2025"}, {12531, "31.12.2025"}, {12532, "1"},
              {12533, "02.03.2024"}, {12534, "1"},       {12535, "05.01.2026"}, {12536, "1"},
              {12537, "0"},       {12559, "20.01.2026"}, {12609, "19.01.2026"}, {12558, "Brno"}};
  return a;
}

// A missing button is recorded as a failure and read as not checked, so a misspelt name cannot
// pass where false is expected. The number at the end of a name is the button's place in its
// group: for the yes/no statements _0 is "je" and _1 is "není".
bool Checked(TAttachmentSection& s, const std::string& name) {
  auto* b = s.findChild<QRadioButton*>(QString::fromStdString(name));
  EXPECT_NE(b, nullptr) << name;
  return b != nullptr && b->isChecked();
}

// ASSERT_NE needs a function returning void and leaves just this helper, so the calling test runs
// on after a missing button. click() does nothing on a disabled button, which is why an answer the
// section locks has to be changed through the record instead.
void Click(TAttachmentSection& s, const std::string& name) {
  auto* b = s.findChild<QRadioButton*>(QString::fromStdString(name));
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

// The section is not put on screen here, so isVisible() would be false for its children.
// isVisibleTo(&s) tells whether the widget would show if the section did, which also takes hidden
// parents between the two into account.
bool Shown(TAttachmentSection& s, const char* name) {
  QWidget* w = Find<QWidget>(s, name);
  EXPECT_NE(w, nullptr) << name;
  return w != nullptr && w->isVisibleTo(&s);
}

std::string Text(TAttachmentSection& s, const char* name) { return Find<QLineEdit>(s, name)->text().toStdString(); }

TEST(AttachmentSection, TheBenefitKindOpensItsStatements) {
  struct Row {
    int kind;
    bool c, d, e, f, g, i;
  };
  // Kinds 2 and 6 open the same statements, kind 4 differs from kind 0 just in the unpaid leave
  // (f), and kind 5 opens none of them. A new section is built for each row, so a state left by
  // one kind cannot hide a mistake in the next.
  const Row rows[] = {
      {0, true, true, true, true, true, true},     {2, false, true, false, true, true, false},
      {3, true, false, false, false, true, true},  {4, true, true, true, false, true, true},
      {5, false, false, false, false, false, false}, {6, false, true, false, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    CaseOfKind k(r.kind);
    TAttachmentSection s;
    MapRecord a = Attachment();
    s.Load(k.c, a);
    // isEnabled() is also false when a parent is disabled, so these checks hold whether the
    // section locks a single field or the group around it.
    EXPECT_EQ(Find<QWidget>(s, "rg_Duchodce")->isEnabled(), r.c);
    EXPECT_EQ(Find<QWidget>(s, "cb_DruhDuchodu")->isEnabled(), r.c);
    EXPECT_EQ(Find<QWidget>(s, "rg_Student")->isEnabled(), r.d);
    EXPECT_EQ(Find<QWidget>(s, "rg_ZamPracVolno1zam")->isEnabled(), r.e);
    EXPECT_EQ(Find<QWidget>(s, "rg_PracVolno")->isEnabled(), r.f);
    EXPECT_EQ(Find<QWidget>(s, "de_PracVolnoDo")->isEnabled(), r.f);
    EXPECT_EQ(Find<QWidget>(s, "rg_NastupPPM")->isEnabled(), r.g);
    EXPECT_EQ(Find<QWidget>(s, "de_JinaPraceDatum")->isEnabled(), r.g);
    EXPECT_EQ(Find<QWidget>(s, "rg_Exekuce")->isEnabled(), r.i);
    EXPECT_EQ(Find<QWidget>(s, "rg_Insolvence")->isEnabled(), r.i);
  }
}

TEST(AttachmentSection, StatementsOfOtherKindsAreNotLoaded) {
  struct Row {
    int kind;
    const char* pension;  // code shown in cb_DruhDuchodu
    bool student_loaded, unpaid_dates, child_date;
  };
  // The record holds the same full set of answers in each row, so what differs comes from the kind
  // alone. Kind 2 takes over the student answer and the dates but not the pension, which stays at
  // "N"; kind 4 takes the pension I3 and the child's date but leaves the unpaid leave empty.
  const Row rows[] = {{0, "I3", true, true, true},   {1, "N", false, false, false}, {2, "N", true, true, true},
                      {5, "N", false, false, false}, {6, "N", true, true, true},    {4, "I3", true, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    CaseOfKind k(r.kind);
    TAttachmentSection s;
    MapRecord a = Attachment();
    s.Load(k.c, a);
    // Entries start with the code followed by dots, so the part before the first dot is the code:
    // a text beginning "I3..." gives "I3". The wording after the dots can change without breaking
    // the test.
    EXPECT_EQ(Find<QComboBox>(s, "cb_DruhDuchodu")->currentText().section('.', 0, 0).toStdString(), r.pension);
    // Not loaded: the group keeps its "není".
    EXPECT_EQ(Checked(s, "rg_Student_0"), r.student_loaded);
    EXPECT_EQ(Text(s, "de_PracVolnoOd"), r.unpaid_dates ? "01.12.2025" : "");
    EXPECT_EQ(Text(s, "de_DiteNarozeni"), r.child_date ? "02.03.2024" : "");
    EXPECT_EQ(Text(s, "de_JinaPraceDatum"), r.child_date ? "05.01.2026" : "");
  }
}

// The corrective box shows what the record keeps, the 2025 record's byte
// ("1") as the older twin's "A", and is stored as "A"/"N".
TEST(AttachmentSection, TheCorrectiveBoxShowsTheStoredFiling) {
  struct Row {
    const char* kept;
    bool checked;
  };
  // Five kept texts come down to two stored ones: "1" returns as "A" and "0" as "N", so a load
  // followed by a store may change the text while the answer stays the same. An item never filled
  // in is stored as an explicit "N".
  for (const Row r : {Row{"1", true}, Row{"A", true}, Row{"0", false}, Row{"N", false}, Row{"", false}}) {
    SCOPED_TRACE(r.kept);
    CaseOfKind k(0);
    TAttachmentSection s;
    MapRecord a = Attachment();
    a.SetItem(12607, r.kept);
    s.Load(k.c, a);
    EXPECT_EQ(Find<QCheckBox>(s, "chb_PPN_OpravnePodani")->isChecked(), r.checked);
    MapRecord stored;
    ASSERT_TRUE(s.Store(stored));
    EXPECT_EQ(stored.Item(12607), r.checked ? "A" : "N");
  }
}

TEST(AttachmentSection, StoreWritesTheAnswersAsTheFilingReadsThem) {
  CaseOfKind k(0);
  TAttachmentSection s;
  MapRecord a = Attachment();
  s.Load(k.c, a);
  MapRecord stored;
  ASSERT_TRUE(s.Store(stored));
  // The texts are compared as they stand, not as numbers, so 12521 and 12522 must come back as "4"
  // and "8" with no decimal added. 12608 and 12609 are in the loaded record but are not compared
  // here.
  for (int code : {12520, 12524, 12525, 12526, 12527, 12528, 12529, 12530, 12531, 12532, 12533, 12534, 12535, 12536,
                   12537, 12538, 12470, 12469, 12559, 12558, 12521, 12522})
    EXPECT_EQ(stored.Item(code), a.Item(code)) << code;
  EXPECT_EQ(stored.Item(12607), "N");

  // The user's answers: "ne" stores "0", "je" "1".
  Click(s, "rg_Student_1");
  // Three clicks change four items. Insolvency goes to "1" and, with no click of its own,
  // execution falls from "1" to "0". The same stored record is used again, so the old "1" values
  // must really be overwritten.
  Click(s, "rg_Insolvence_0");
  Click(s, "rg_Duchodce_1");
  ASSERT_TRUE(s.Store(stored));
  EXPECT_EQ(stored.Item(12526), "0");
  EXPECT_EQ(stored.Item(12537), "1");
  EXPECT_EQ(stored.Item(12536), "0") << "insolvency takes execution back";
  EXPECT_EQ(stored.Item(12524), "0");

  // The memos keep at most 200 characters.
  Find<QPlainTextEdit>(s, "mem_DalsiSdeleni")->setPlainText(QString(250, QChar(0x17E)));
  Find<QPlainTextEdit>(s, "mem_DuvodVystPisemne")->setPlainText("tiskem");
  ASSERT_TRUE(s.Store(stored));
  // The limit counts characters, not bytes: U+017E takes two bytes in UTF-8, so the 200 characters
  // kept out of 250 are 400 bytes in the item. Cutting the std::string at 200 would keep just 100
  // of them.
  EXPECT_EQ(QString::fromStdString(stored.Item(12552)), QString(200, QChar(0x17E)));
  EXPECT_EQ(stored.Item(12557), "tiskem");
}

TEST(AttachmentSection, ExecutionAndInsolvencyExcludeEachOther) {
  CaseOfKind k(0);
  TAttachmentSection s;
  MapRecord a = Attachment();
  s.Load(k.c, a);
  // The spy is created after Load, so it counts the clicks alone. The record starts with execution
  // "1" and insolvency "0"; each click answers "je" in one group and turns the other to "není",
  // yet signals a single change, which gives 2 and not 4.
  QSignalSpy changed(&s, &TAttachmentSection::Changed);
  Click(s, "rg_Insolvence_0");
  EXPECT_TRUE(Checked(s, "rg_Exekuce_1"));
  Click(s, "rg_Exekuce_0");
  EXPECT_TRUE(Checked(s, "rg_Insolvence_1"));
  EXPECT_EQ(changed.count(), 2);
}

TEST(AttachmentSection, AnswersShowTheirDetails) {
  CaseOfKind k(0);
  TAttachmentSection s;
  MapRecord a = Attachment();
  s.Load(k.c, a);
  for (const char* name : {"ne_ZamOdprac", "ne_DelkaSmeny", "cb_DruhDuchodu", "rg_StudentPrazdniny", "de_PracVolnoOd",
                           "de_DiteNarozeni", "de_JinaPraceDatum"})
    EXPECT_TRUE(Shown(s, name)) << name;
  // Whether the employee worked, and the hours that go with it, are shown but locked: the section
  // displays what the record says and the user cannot alter it here.
  EXPECT_FALSE(Find<QWidget>(s, "rg_ZamPracoval")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(s, "ne_ZamOdprac")->isEnabled());
  for (const char* click : {"rg_Duchodce_1", "rg_Student_1", "rg_PracVolno_1", "rg_NastupPPM_1", "rg_JinaPrace_1"})
    Click(s, click);
  for (const char* name : {"cb_DruhDuchodu", "L_DruhDuchodu", "rg_StudentPrazdniny", "L_StudentPrazdniny2",
                           "de_PracVolnoOd", "de_PracVolnoDo", "de_DiteNarozeni", "de_JinaPraceDatum"})
    EXPECT_FALSE(Shown(s, name)) << name;
  // The locked group cannot be clicked to "no", so that answer has to arrive through the record. A
  // second section is loaded with it, which keeps the clicks made above out of the result.
  a.SetItem(12520, "0");
  TAttachmentSection again;
  again.Load(k.c, a);
  EXPECT_FALSE(Shown(again, "ne_ZamOdprac"));
  EXPECT_FALSE(Shown(again, "L_DelkaSmenyHod"));
}

TEST(AttachmentSection, TheStartMonthListFollowsTheCreationPeriod) {
  struct Row {
    const char* period;
    const char* shift;
    const char* before;
    const char* after;
    int selected;
  };
  // The first two rows cross a year boundary: the month before 01/2026 is 12/2025 and the month
  // after 12/2025 is 01/2026. The entry selected is the shift plus one, so "-1" selects 0, "0"
  // selects 1 and "1" selects 2.
  for (const Row r : {Row{"01/2026", "-1", "-1...12/2025", "+1...02/2026", 0},
                      Row{"12/2025", "1", "-1...11/2025", "+1...01/2026", 2},
                      Row{"06/2026", "0", "-1...05/2026", "+1...07/2026", 1}}) {
    SCOPED_TRACE(r.period);
    CaseOfKind k(0);
    TAttachmentSection s;
    MapRecord a = Attachment();
    a.SetItem(12608, r.period);
    a.SetItem(12470, r.shift);
    s.Load(k.c, a);
    auto* list = Find<QComboBox>(s, "cb_RozhObdPlusMinusMes");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0).toStdString(), r.before);
    EXPECT_EQ(list->itemText(1).toStdString(), std::string("0...") + r.period);
    EXPECT_EQ(list->itemText(2).toStdString(), r.after);
    EXPECT_EQ(list->currentIndex(), r.selected);
    // The list is locked, so the shift is shown but not chosen here, and Store must hand back the
    // text that was loaded.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(Text(s, "e_ObdobiVytvoreni"), r.period);
    MapRecord stored;
    ASSERT_TRUE(s.Store(stored));
    EXPECT_EQ(stored.Item(12470), r.shift);
  }
}

TEST(AttachmentSection, TheActivityListHasOnlyOneCharacterCodes) {
  CaseOfKind k(0);
  TAttachmentSection s;
  s.hooks.activity_codes = [] {
    // "10" and "ZA" are dropped for having two characters, and the other three keep their order.
    return std::vector<std::pair<std::string, std::string>>{
        {"1", "zaměstnanec"}, {"10", "dvouznakový"}, {"A", "člen družstva"}, {"ZA", "zahraniční"}, {"Z", "jiný"}};
  };
  MapRecord a = Attachment();
  a.SetItem(12469, "A");
  s.Load(k.c, a);
  auto* list = Find<QComboBox>(s, "cb_DruhCinnosti");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), QString::fromUtf8("1...zaměstnanec"));
  EXPECT_EQ(list->itemText(1), QString::fromUtf8("A...člen družstva"));
  EXPECT_EQ(list->itemText(2), QString::fromUtf8("Z...jiný"));
  // "A" is third in the hook's list but second in the shown one. Selecting by the position in the
  // hook's list would give "Z" here, so the index has to be found among the entries that are left.
  EXPECT_EQ(list->currentIndex(), 1);
  MapRecord stored;
  ASSERT_TRUE(s.Store(stored));
  EXPECT_EQ(stored.Item(12469), "A");
}

TEST(AttachmentSection, AStoredWayOutsideTheChoicesShowsNothingChosen) {
  for (const char* way : {"4", "9", ""}) {
    SCOPED_TRACE(way);
    CaseOfKind k(0);
    TAttachmentSection s;
    MapRecord a = Attachment();
    a.SetItem(12538, way);
    s.Load(k.c, a);
    // The first button of the group stands for no choice. An unknown or empty way falls back to
    // it, and neither the account nor the postal fields open.
    EXPECT_TRUE(Checked(s, "rg_VyplataKam_0"));
    EXPECT_FALSE(Shown(s, "gb_VyplataUcetCZ"));
    EXPECT_FALSE(Shown(s, "gb_VyplataPostPouk"));
  }
}

TEST(AttachmentSection, TheAccountComesFromTheFirstBankOrderOfAKnownPayee) {
  struct Row {
    std::vector<DeductionRow> rows;
    std::vector<std::string> expected;  // prefix, number, bank code, symbol
  };
  // In the first row "a" is passed over although payee 9 has an account, payee 7 has none, and the
  // next "c" row with payee 9 is taken; the later payee 3 is not used. The third row shows that an
  // "a" row is not a fallback either: with just payee 7 left among the "c" rows, the fields stay
  // empty.
  const Row rows[] = {
      {{{"a", 9}, {"c", 7}, {"c", 9}, {"c", 3}}, {"19", "123456789", "0100", "77"}},
      {{{"c", 3}}, {"", "2000145", "0800", ""}},
      {{{"a", 9}, {"c", 7}}, {"", "", "", ""}},
      {{}, {"", "", "", ""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expected[1]);
    CaseOfKind k(0, true);
    RecordedMessages messages;
    TAttachmentSection s;
    s.hooks.deduction_rows = [&] { return r.rows; };
    s.hooks.payee_account = [](std::int32_t payee) -> std::optional<PaymentAccount> {
      // The bank code "100" is expected back as "0100", filled with zeros from the left to four
      // digits; "0800" already has four and stays as it is.
      if (payee == 9) return PaymentAccount{"19", "123456789", "100", "77"};
      if (payee == 3) return PaymentAccount{"", "2000145", "0800", ""};
      return std::nullopt;
    };
    MapRecord a = Attachment();
    // An earlier account number must not survive the lookup: where no account is found the item is
    // emptied, not left at "old".
    a.SetItem(12540, "old");
    s.Load(k.c, a);
    Click(s, "rg_VyplataKam_1");
    // The account is in the loaded record right after the click, before any Store. The codes from
    // 12539 to 12542 follow the order of the expected texts.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Item(12539 + i), r.expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(Text(s, "se_VyplataUcetCZ_CisloUctu"), r.expected[1]);
    EXPECT_EQ(Text(s, "se_VyplataUcetCZ_SmKod"), r.expected[2]);
    // The account fields open even when nothing was found, and without a message, so the user can
    // type the account in.
    EXPECT_TRUE(Shown(s, "gb_VyplataUcetCZ"));
    EXPECT_FALSE(Shown(s, "gb_VyplataPostPouk"));
    EXPECT_TRUE(messages.host->entries().empty());
  }
}

TEST(AttachmentSection, TheAccountIsLookedUpOnceAndNeverWithoutAnEmployee) {
  {
    CaseOfKind k(0, true);
    TAttachmentSection s;
    int lookups = 0;
    s.hooks.deduction_rows = [&] {
      ++lookups;
      return std::vector<DeductionRow>{{"c", 1}};
    };
    s.hooks.payee_account = [](std::int32_t) { return std::optional<PaymentAccount>{}; };
    MapRecord a = Attachment();
    s.Load(k.c, a);
    // The lookup finds no account, but it still counts as done: leaving the account way and coming
    // back does not ask again. Repeating it would empty whatever the user had typed in the
    // meantime.
    Click(s, "rg_VyplataKam_1");
    Click(s, "rg_VyplataKam_2");
    EXPECT_FALSE(Shown(s, "gb_VyplataUcetCZ"));
    Click(s, "rg_VyplataKam_1");
    EXPECT_EQ(lookups, 1);
    // A case stored as paid to an account shows its own account.
    MapRecord by_account = Attachment();
    by_account.SetItem(12538, "1");
    by_account.SetItem(12540, "55");
    TAttachmentSection loaded;
    // The copied hook still refers to the same counter, so a lookup made by the second section
    // would raise it to 2. It stays at 1 because a record loaded with the way "1" already has its
    // account.
    loaded.hooks.deduction_rows = s.hooks.deduction_rows;
    loaded.hooks.payee_account = s.hooks.payee_account;
    loaded.Load(k.c, by_account);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(Text(loaded, "se_VyplataUcetCZ_CisloUctu"), "55");
  }
  CaseOfKind k(0, false);
  RecordedMessages messages;
  TAttachmentSection s;
  MapRecord a = Attachment();
  s.Load(k.c, a);
  Click(s, "rg_VyplataKam_1");
  ASSERT_EQ(messages.host->entries().size(), 1u);
  EXPECT_EQ(messages.host->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(messages.host->entries()[0].message.text, "Neschopenka není navázána na kmen, nelze hledat číslo účtu");
  // With no employee there is nobody to look the account up for, so after the message the choice
  // returns to cash, the way loaded from the record, and the account fields stay closed.
  EXPECT_TRUE(Checked(s, "rg_VyplataKam_2"));
  EXPECT_FALSE(Shown(s, "gb_VyplataUcetCZ"));
  EXPECT_FALSE(Shown(s, "gb_VyplataPostPouk"));
}

// A start notice of a sickness with its first stay address (the record
// keeps Windows-1250; the texts here are plain ASCII).
void StayAt(dpn25::Type_Dpn_obj& start, const char* street, const char* town, const char* country) {
  // The house number and postcode are fixed to match the permanent address used below, so the
  // street and country passed in decide whether the two addresses are the same. Place 0 is the one
  // offered as "NESCHOPENKA 1".
  const StayAddressFields& at = dpn25::kStayAddress[0];
  start.Fields().set(at.street, street);
  start.Fields().set(at.house, "12");
  start.Fields().set(at.town, town);
  start.Fields().set(at.postcode, "60200");
  start.Fields().set(at.country, country);
}

TEST(AttachmentSection, ThePostalAddressIsChosenAmongDistinctCandidates) {
  struct Row {
    const char* name;
    const char* stay_street;  // nullptr: none
    const char* stay_country;
    int answer;                   // of the choice; not asked below two lines
    std::size_t lines;            // offered
    const char* street;           // written
  };
  // Addresses that differ just in letter case count as one, and the permanent address keeps its
  // own spelling: "DLOUHA" gives "Dlouha". A stay in "SK" is not a candidate, so one address is
  // left and is taken without asking. An answer of -1 is Storno and writes an empty address.
  const Row rows[] = {
      {"same as permanent", "Dlouha", "CZ", 0, 0, "Dlouha"},
      {"same ignoring case", "DLOUHA", "cz", 0, 0, "Dlouha"},
      {"two, second chosen", "Kratka", "CZ", 1, 2, "Kratka"},
      {"two, storno", "Kratka", "CZ", -1, 2, ""},
      {"stay abroad", "Kratka", "SK", 0, 0, "Dlouha"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseOfKind k(0, true);
    if (r.stay_street) StayAt(k.start, r.stay_street, "Brno", r.stay_country);
    RecordedMessages messages;
    TAttachmentSection s;
    s.hooks.master_addresses = [] {
      return MasterAddresses{std::nullopt, PostalAddress{"Dlouha", "12", "", "Brno", "60200"}, "CZ"};
    };
    std::vector<std::string> offered;
    s.hooks.choose = [&](const std::string& prompt, const std::vector<std::string>& lines, int preselected) {
      EXPECT_EQ(prompt, "Vyberte adresu z možností nebo při stisku Storno můžete zadat jinou");
      EXPECT_EQ(preselected, 0);
      offered = lines;
      return r.answer;
    };
    MapRecord a = Attachment();
    s.Load(k.c, a);
    Click(s, "rg_VyplataKam_3");
    // Zero lines means the choose hook was not called at all, since it is what fills this list.
    // With two candidates the permanent address comes first, so answer 1 means the stay address.
    EXPECT_EQ(offered.size(), r.lines);
    if (r.lines == 2) {
      EXPECT_EQ(offered[0].rfind("TRVALE: ", 0), 0u) << offered[0];
      EXPECT_EQ(offered[1].rfind("NESCHOPENKA 1: ", 0), 0u) << offered[1];
    }
    EXPECT_EQ(a.Item(12547), r.street);
    EXPECT_EQ(a.Item(12550), *r.street ? "Brno" : "");
    EXPECT_EQ(Text(s, "se_VyplataPostPouk_Ulice"), r.street);
    // The postal fields open after Storno as well, because that is where the user then types
    // another address.
    EXPECT_TRUE(Shown(s, "gb_VyplataPostPouk"));
    EXPECT_FALSE(Shown(s, "gb_VyplataUcetCZ"));
    EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
  }
}

TEST(AttachmentSection, WithoutAnyAddressThePostalOrderIsTypedByHand) {
  struct Row {
    bool employee;
    bool start;
    const char* message;
  };
  // The first row has neither an employee nor a start notice to take an address from. The second
  // has both, but the start has no stay address and the permanent one lies in "AT", so again no
  // candidate remains, and a different message says so.
  const Row rows[] = {
      {false, false,
       "Neschopenka není navázána na kmen, není k dispozici ani záložka Vznik, adresu (pošt. poukázka) si zadejte "
       "ručně"},
      {true, true, "Pro Neschopenku (pošt. poukázka) není k dispozici žádná adresa, musíte ji zadat ručně"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    CaseOfKind k(0, r.employee);
    // The start is unlinked to leave the case without the source of stay addresses; the attachment
    // is linked by hand because CaseOfKind does so just on request.
    if (!r.start) k.c.start = nullptr;
    k.c.attachment = &k.attachment;
    k.attachment.SetKind(4);
    RecordedMessages messages;
    TAttachmentSection s;
    s.hooks.master_addresses = [] {
      return MasterAddresses{std::nullopt, PostalAddress{"Dlouha", "1", "", "Wien", "1010"}, "AT"};
    };
    MapRecord a = Attachment();
    a.SetItem(12547, "old street");
    s.Load(k.c, a);
    Click(s, "rg_VyplataKam_3");
    ASSERT_EQ(messages.host->entries().size(), 1u) << messages.host->texts();
    EXPECT_EQ(messages.host->entries()[0].message.caption, "Info");
    EXPECT_EQ(messages.host->entries()[0].message.text, r.message);
    // The street kept from before is cleared although no address replaces it, so an old address
    // cannot stay behind unnoticed.
    EXPECT_EQ(a.Item(12547), "");
  }
}

TEST(AttachmentSection, TheSaveRefusesIncompletePaymentAndLongPaths) {
  // The slash and 59 letters make exactly 60 characters, the longest path accepted; one more is
  // refused. Spaces around a path do not count towards the limit, so the second path of the first
  // row passes with 64 characters in all.
  const std::string path60 = "/" + std::string(59, 'p');
  struct Row {
    const char* name;
    std::map<int, std::string> items;
    const char* message;  // nullptr: stored
  };
  const Row rows[] = {
      {"path of 60", {{12589, path60}, {12592, "  " + path60 + "  "}}, nullptr},
      {"path 1 of 61", {{12589, path60 + "x"}},
       "Cesta na soubor přílohy 1 je delší než 60 znaků a bude uložena chybně.\rZadejte si soubor na kratší cestu."},
      {"path 4 of 61", {{12592, path60 + "x"}},
       "Cesta na soubor přílohy 4 je delší než 60 znaků a bude uložena chybně.\rZadejte si soubor na kratší cestu."},
      {"account without bank code", {{12538, "1"}, {12540, "123"}},
       "Na záložce \"Příloha PN\" máte vybránu variantu Výplata na účet v ČR\rmusíte zadat Číslo účtu a Směrový kód "
       "banky"},
      {"account complete", {{12538, "1"}, {12540, "123"}, {12541, "0100"}}, nullptr},
      {"postal without postcode", {{12538, "3"}, {12550, "Brno"}, {12548, "1"}},
       "Na záložce \"Příloha PN\" máte vybránu variantu Výplata poštovní poukázkou\rmusíte zadat Obec a PSČ"},
      {"postal without numbers", {{12538, "3"}, {12550, "Brno"}, {12551, "60200"}},
       "Na záložce \"Příloha PN\" máte vybránu variantu Výplata poštovní poukázkou\rJedna z položek \"Číslo "
       "popisné, Číslo orientační\" musí být zadána"},
      {"postal with orientation number", {{12538, "3"}, {12550, "Brno"}, {12551, "60200"}, {12549, "7"}}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseOfKind k(0, true);
    RecordedMessages messages;
    TAttachmentSection s;
    MapRecord a = Attachment();
    for (const auto& [code, text] : r.items) a.SetItem(code, text);
    s.Load(k.c, a);
    MapRecord stored;
    EXPECT_EQ(s.Store(stored), r.message == nullptr);
    if (r.message) {
      // The checks run before the first item is written, so a refused save leaves the record empty
      // and not half filled. The first failure ends the check with a single message.
      EXPECT_TRUE(stored.Items().empty());
      ASSERT_EQ(messages.host->entries().size(), 1u) << messages.host->texts();
      EXPECT_EQ(messages.host->entries()[0].message.caption, "Chyba");
      EXPECT_EQ(messages.host->entries()[0].message.text, r.message);
    } else {
      EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
      // Accepted texts come back unchanged, including the spaces around the fourth path: they are
      // ignored when measuring the length but not removed.
      for (const auto& [code, text] : r.items) EXPECT_EQ(stored.Item(code), text) << code;
    }
  }
}

TEST(AttachmentSection, RestoringThePaymentPutsBackTheWayAndItsFieldsCutToWidth) {
  CaseOfKind k(0, true);
  TAttachmentSection s;
  MapRecord a = Attachment();
  a.SetItem(12538, "1");
  a.SetItem(12539, "12345678");
  a.SetItem(12540, "4711");
  a.SetItem(12541, "0300");
  s.Load(k.c, a);
  // The record is changed directly, behind the section's back, so RestorePayment can bring the old
  // values back just from what the section kept at Load.
  a.SetItem(12538, "3");
  a.SetItem(12540, "changed");
  a.SetItem(12541, "");
  s.RestorePayment();
  EXPECT_EQ(a.Item(12538), "1");
  // The prefix field takes six characters, so the loaded "12345678" returns as "123456". The other
  // texts fit their fields and come back whole.
  EXPECT_EQ(a.Item(12539), "123456");
  EXPECT_EQ(a.Item(12540), "4711");
  EXPECT_EQ(a.Item(12541), "0300");
}

TEST(AttachmentSection, AChildOlderThanFourYearsIsWarnedOf) {
  struct Row {
    const char* code;
    const char* shift;
    bool starts;
    bool warned;
  };
  // The birth date is the same in each row, so the warning does not come from the date here but
  // from 12560 being equal to the shift in 12470: "1" with "1" warns, "1" with "0" does not. With
  // 12532 at "0" even equal values stay silent.
  for (const Row r : {Row{"1", "1", true, true}, Row{"1", "0", true, false}, Row{"0", "0", true, true},
                      Row{"0", "-1", true, false}, Row{"2", "1", true, false}, Row{"-1", "0", true, false},
                      Row{"0", "0", false, false}}) {
    SCOPED_TRACE(std::string(r.code) + " " + r.shift);
    CaseOfKind k(0);
    RecordedMessages messages;
    TAttachmentSection s;
    MapRecord a = Attachment();
    a.SetItem(12560, r.code);
    a.SetItem(12470, r.shift);
    a.SetItem(12532, r.starts ? "1" : "0");
    s.Load(k.c, a);
    // The warning is shown during Load, so the message recorder has to be in place before it.
    EXPECT_EQ(messages.host->saw("Dle datumu narození dítěte je dítě starší 4 let"), r.warned)
        << messages.host->texts();
  }
}

TEST(AttachmentSection, PrintExportAndBenefitEditAreGuarded) {
  struct Row {
    const char* name;
    bool employee, attachment;
    const char* issue_date;
    bool unsaved;
    int combination;
    const char* print_refusal;  // print and export
    const char* edit_caption;   // nullptr: edited
    const char* edit_refusal;
  };
  // The guards differ. A missing issue date stops print and export but not the benefit edit,
  // unsaved changes stop all three, and a missing employee, an empty combination of parts or a
  // missing attachment stop the edit alone.
  const Row rows[] = {
      {"all set", true, true, "20.01.2026", false, 3, nullptr, nullptr, nullptr},
      {"no issue date", true, true, "00.00.0000", false, 3, "Je nutné mít vyplněno Datum vystavení", nullptr,
       nullptr},
      {"unsaved", true, true, "20.01.2026", true, 3, "Je nutné údaje uložit", "Info",
       "Před editací dávky musíte uložit"},
      {"no employee", false, true, "20.01.2026", false, 3, nullptr, "Dpn musí být navázáno na Kmen",
       "Pro vytvoření Přílohy je nutné mít tuto Dpn navázánu\rna konkrétního zaměstnance - vyberte nahoře ID "
       "zaměstnance"},
      {"no parts", true, true, "20.01.2026", false, 0, nullptr, "Není vytvořeno",
       "Před editací musíte Přílohu nejdříve vytvořit"},
      {"no attachment", true, false, "20.01.2026", false, 3, nullptr, "Není vytvořeno",
       "Před editací musíte Přílohu nejdříve vytvořit"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CaseOfKind k(0, r.employee, r.attachment);
    RecordedMessages messages;
    TAttachmentSection s;
    int printed = 0, exported = 0, edited = 0;
    s.hooks.unsaved = [&] { return r.unsaved; };
    s.hooks.parts_combination = [&] { return r.combination; };
    s.hooks.print = [&] { ++printed; };
    s.hooks.export_xml = [&] { ++exported; };
    s.hooks.edit_benefit = [&] { ++edited; };
    MapRecord a = Attachment();
    a.SetItem(12559, r.issue_date);
    s.Load(k.c, a);
    QTest::mouseClick(Find<QWidget>(s, "b_PPN_TiskFormulare"), Qt::LeftButton);
    QTest::mouseClick(Find<QWidget>(s, "b_PPN_ExportXML"), Qt::LeftButton);
    EXPECT_EQ(printed, r.print_refusal ? 0 : 1);
    EXPECT_EQ(exported, r.print_refusal ? 0 : 1);
    // Print and export each show the same refusal, hence two messages. They are cleared before the
    // edit button is pressed so that its own message can be counted from zero.
    const std::size_t refusals = r.print_refusal ? 2 : 0;
    ASSERT_EQ(messages.host->entries().size(), refusals) << messages.host->texts();
    for (std::size_t i = 0; i < refusals; ++i) {
      EXPECT_EQ(messages.host->entries()[i].message.caption, "Info");
      EXPECT_EQ(messages.host->entries()[i].message.text, r.print_refusal);
    }
    messages.host->clear();
    QTest::mouseClick(Find<QWidget>(s, "b_EditDavkaPrilPN"), Qt::LeftButton);
    EXPECT_EQ(edited, r.edit_refusal ? 0 : 1);
    if (r.edit_refusal) {
      ASSERT_EQ(messages.host->entries().size(), 1u);
      EXPECT_EQ(messages.host->entries()[0].message.caption, r.edit_caption);
      EXPECT_EQ(messages.host->entries()[0].message.text, r.edit_refusal);
    } else {
      EXPECT_TRUE(messages.host->entries().empty());
    }
  }
}

TEST(AttachmentSection, LoadingIsNoChangeButTypingIs) {
  CaseOfKind k(0);
  TAttachmentSection s;
  QSignalSpy changed(&s, &TAttachmentSection::Changed);
  MapRecord a = Attachment();
  s.Load(k.c, a);
  // Load fills the widgets without signalling Changed, otherwise merely opening a case would mark
  // it as edited. After that one typed character or one changed answer gives one signal.
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClicks(Find<QLineEdit>(s, "se_KomentarPPN2"), "x");
  EXPECT_EQ(changed.count(), 1);
  Click(s, "rg_StudentPrazdniny_1");
  EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace pel::sickleave::sections
