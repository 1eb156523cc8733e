/*
 * Drives the checks of the employee editor through a table of control values and compares the
 * verdicts: whether the user may go on, which control gets the focus, and what is to be written
 * back. FakeControls answers the reads, the company's host keeps the messages, and the fixture
 * starts from an employee whose basic page passes. A field goes through CheckFieldOnExit, a page
 * through CheckActivePage, and CheckAllPages runs page after page. TEditorPageChecks remembers
 * between calls which pages are checked, so the order of calls counts.
 */
#include <gtest/gtest.h>

#include <charconv>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/EditorChecks.h"
#include "testsupport/editors/editor_test_support.h"
#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/rule_settings.h"
#include "payrolldata/masterrules/rule_support.h"
#include "payrolldata/banks/PayeeTables.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::editors::master {
namespace {

using testing::EditorCompany;

// The editor's controls as a table of names and values.
class FakeControls : public TCheckedControls {
 public:
  // The transparent comparison lets a string_view be looked up without building a string. Copying
  // the object copies this table, which is how the cases get controls of their own.
  std::map<std::string, std::string, std::less<>> values;
  // Overwrites an earlier value, so typed values can be laid over the passing ones in any order of
  // names.
  void Set(const std::string& name, const std::string& value) { values[name] = value; }
  // Takes the leading number and cuts off its fraction: a combo text such as "4...name" reads as
  // 4, "7 name" as 7 and "05" as 5.
  int Number(std::string_view name) const override { return static_cast<int>(Real(name)); }
  double Real(std::string_view name) const override {
    // Read with a decimal point whatever the process locale, as the edit does.
    const std::string t = Text(name);
    // Stays 0 when the text does not begin with a number, because from_chars leaves its target
    // alone on failure. "-" and an empty text therefore count as 0, and anything after the number
    // is ignored.
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  }
  std::string Text(std::string_view name) const override {
    // A control that was never set reads as empty text, hence as number 0 and as no date. The
    // tables rely on this for the many controls they do not mention.
    auto it = values.find(name);
    return it == values.end() ? std::string{} : it->second;
  }
  // As the editor's date edits read their text.
  core::TYPDATUM Date(std::string_view name) const override {
    // An empty text and a text that is no valid date both come back as the empty date; a check
    // that must tell them apart has to read the text as well.
    core::TYPDATUM d{};
    if (!core::TypedDotTextToDate(core::TrimSpaces(Text(name)), true, d)) return core::EmptyDate();
    return d;
  }
  // The prefix makes the label recognisable in a message, so a test can prove that the message
  // used the label of the right control.
  std::string Label(std::string_view name) const override { return "L:" + std::string(name); }
};

// An active employee of 05/2026 whose basic page passes.
class EditorChecks : public ::testing::Test {
 protected:
  // The values agree with each other: 800315 is the date of birth 15.03.1980 written as year,
  // month and day, and the whole number 8003150001 is 11 times 727559091, as a birth number
  // requires. A case that changes one of the parts usually has to change the others too.
  EditorChecks() {
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"cb_KatZprac", "1"}, {"cb_PracStav", "0"}, {"cb_DruhCinnosti", "0"}, {"cb_SpecCinnosti", "0"},
             {"cb_Utvar", "3"}, {"cb_KatZuct", "1"}, {"de_Nastup", "01.02.2020"}, {"se_Prijmeni", "Zikmund"},
             {"se_Krestni", "Jan"}, {"se_RodneJmeno", "Zikmund"}, {"de_Narozen", "15.03.1980"},
             {"se_RodneCIS1", "800315"}, {"se_RodneCis2", "0001"}, {"ne_ZakonUvazek", "40"},
             {"ne_SkutUvazek", "40"}}) {
      c.Set(name, value);
    }
  }
  // The passing controls with the typed values over them, no message shown yet.
  [[nodiscard]] FakeControls Typed(const std::map<std::string, std::string>& typed) {
    FakeControls controls = c;
    for (const auto& [name, value] : typed) controls.Set(name, value);
    // Also empties the host, so the controls have to be built before the check is run and not
    // between the check and the look at its messages.
    company.host().clear();
    return controls;
  }
  // The last message's caption starts with shown ("": any message);
  // nullptr: no message was shown.
  void ExpectCaption(const char* shown) {
    // With nullptr even a notice counts as a failure, so a case that passes with a warning must
    // name its caption.
    if (shown == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
      return;
    }
    // An ASSERT in a helper leaves only the helper; the calling test goes on with its next case.
    ASSERT_FALSE(company.host().entries().empty());
    // Searching backwards from position 0 can match at the start only, so this is a test for a
    // prefix, and an empty prefix fits any caption.
    EXPECT_EQ(company.host().entries().back().message.caption.rfind(shown, 0), 0u) << LastMessage();
  }
  [[nodiscard]] std::string LastMessage() const {
    const auto m = company.Messages();
    return m.empty() ? std::string{} : m.back();
  }
  // A verdict that passes (focus "") or returns to focus, telling the part
  // shown of its message (nullptr: telling nothing).
  void ExpectVerdict(const TCheckVerdict& v, const char* focus, const char* shown) {
    // Passing is tied to an empty focus. Verdicts that pass and still move the user, or refuse
    // without moving him, cannot be judged here and are compared member by member in their own
    // tests.
    EXPECT_EQ(v.passes, *focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, focus);
    if (shown != nullptr) {
      EXPECT_NE(LastMessage().find(shown), std::string::npos) << LastMessage();
    } else {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
    }
  }
  EditorCompany company;
  FakeControls c;
  // Keeps its marks of checked pages from call to call within one test. The tables below mostly
  // build a new object per case instead, so that a page judged in one case is judged afresh in the
  // next.
  TEditorPageChecks pages;
};

TEST_F(EditorChecks, LeavingAFieldRunsItsCheckAndNamesTheFieldToReturnTo) {
  struct Case {
    const char* control;
    const char* value;
    bool checks_off;
    bool passes;
    const char* message_part;  // "" when nothing is shown
  };
  // Turning the checks off lifts some rules only: a category of 0 and 2.3 days then pass, while
  // 500 for ne_SluzAuto is refused either way. Half days show the rounding rule: 2.5 passes, 2.3
  // and 0.7 do not. The same 0.7 in ne_MzdZaklad goes through, since that field has no such rule.
  const Case cases[] = {
      {"se_Prijmeni", "", false, false, "L:se_Prijmeni"},
      {"se_Prijmeni", "Nováková-Dvořáková", false, true, ""},
      {"se_Prijmeni", "No#vák", false, false, "\"#\""},
      {"se_TitulZa", "", false, true, ""},
      {"se_RodneJmeno", "", false, false, " Není vyplněno!"},
      {"cb_KatZprac", "0", false, false, "Kategorie zpracování nesmí být nulová (1c - Kategorie zpracování)"},
      {"cb_KatZprac", "0", true, true, ""},
      {"cb_KatZuct", "0", false, false, "Kategorie zúčtování nesmí být nulová (59a - Kategorie zúčtování)"},
      {"ne_SluzAuto", "500", false, false, "Hodnota pouze 0 nebo minimálně 1000 Kč"},
      {"ne_SluzAuto", "500", true, false, "Hodnota pouze 0 nebo minimálně 1000 Kč"},
      {"ne_SluzAuto", "1000", false, true, ""},
      {"ne_DovZustat2020dny", "2.5", false, true, ""},
      {"ne_DovZustat2020dny", "2.3", false, false, "přípustné pouze celé dny nebo půlden"},
      {"ne_DovZustat2020dny", "2.3", true, true, ""},
      {"ne_FreeDaysCerp", "0.7", false, false, "3868"},
      {"ne_MzdZaklad", "0.7", false, true, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + "=" + k.value);
    // The host is not emptied in this loop, so silence is proved by an unchanged number of
    // messages.
    const std::size_t before = company.Messages().size();
    FakeControls typed = c;
    typed.Set(k.control, k.value);
    const TCheckVerdict v = CheckFieldOnExit(k.control, typed, {.checks_off = k.checks_off});
    EXPECT_EQ(v.passes, k.passes);
    // For the fields of this table the user is sent back to the very control he left.
    EXPECT_EQ(v.focus, k.passes ? "" : k.control);
    if (*k.message_part == '\0') {
      EXPECT_EQ(company.Messages().size(), before) << LastMessage();
    } else {
      EXPECT_NE(LastMessage().find(k.message_part), std::string::npos) << LastMessage();
    }
  }
}

TEST_F(EditorChecks, AMissingInsurerIsAWarningThatPassesOnlyBeforeTheEntry) {
  c.Set("cb_SrazitZdravPoj", "1");
  c.Set("cb_Pojistovna", "0");
  struct Case {
    const char* status;
    bool checks_off;
    bool passes;
    const char* caption;  // "": nothing shown
  };
  // One finding, three outcomes by working state and mode: in state 10 a warning with sub-code 10
  // that passes, in state 0 an error with sub-code 1 that refuses, and with the checks off
  // neither.
  for (const Case& k : {Case{"10", false, true, "Varování č. 3284 / 10"}, Case{"0", false, false, "Chyba č. 3284 / 1"},
                        Case{"0", true, true, ""}}) {
    SCOPED_TRACE(k.status);
    const std::size_t before = company.Messages().size();
    // Changes the fixture's own controls, which does no harm because every case sets the state
    // again.
    c.Set("cb_PracStav", k.status);
    const TCheckVerdict v = CheckFieldOnExit("cb_Pojistovna", c, {.checks_off = k.checks_off});
    EXPECT_EQ(v.passes, k.passes);
    if (*k.caption == '\0') {
      EXPECT_EQ(company.Messages().size(), before);
      EXPECT_EQ(v.focus, "");
    } else {
      EXPECT_EQ(company.host().entries().back().message.caption, k.caption);
      EXPECT_NE(LastMessage().find("L:cb_Pojistovna\rNení vyplněno"), std::string::npos) << LastMessage();
      EXPECT_EQ(v.focus, "cb_Pojistovna") << "the warning too takes the user to the insurer";
    }
  }
}

TEST_F(EditorChecks, LeavingADateThatSharesTheStartExitChecksTheStartAndReturnsToIt) {
  // Born in 2020 and started in 2030: the start is impossible in itself, so the fault lies in
  // de_Nastup whichever field was left.
  c.Set("de_Narozen", "01.01.2020");
  c.Set("de_Nastup", "01.01.2030");
  // The last two are dates of other parts of the editor. Leaving them judges the start as well,
  // and the focus goes to de_Nastup and not to the field left.
  for (const char* left : {"de_Nastup", "de_AkceDeti_Datum_3", "de_ZPS2_Do"}) {
    SCOPED_TRACE(left);
    const TCheckVerdict v = CheckFieldOnExit(left, c, {});
    EXPECT_FALSE(v.passes);
    EXPECT_EQ(v.focus, "de_Nastup");
    EXPECT_NE(LastMessage().find("Chybný rok nástupu"), std::string::npos) << LastMessage();
  }
  EXPECT_TRUE(CheckFieldOnExit("de_AkceDeti_Datum_3", c, {.checks_off = true}).passes);
}

TEST_F(EditorChecks, ADateFieldIsWrittenBackWithLeadingZerosAndMayBeEmptyOnlyWhereAllowed) {
  struct Case {
    const char* control;
    const char* typed;
    bool checks_off;
    bool passes;
    const char* written;
  };
  // "1.2.2024" comes back as "01.02.2024" and 31.02.2024 is refused as no date. Whether an empty
  // text may stay depends on the field: de_KontoPD_Od and de_SR_DatumDoruceni_7 allow it,
  // de_VypocNarokDuch only with the checks off.
  for (const Case& k : {Case{"de_KontoPD_Od", "1.2.2024", false, true, "01.02.2024"},
                        Case{"de_KontoPD_Od", "", false, true, ""},
                        Case{"de_KontoPD_Od", "31.02.2024", false, false, ""},
                        Case{"de_SR_DatumDoruceni_7", "", false, true, ""},
                        Case{"de_VypocNarokDuch", "", false, false, ""},
                        Case{"de_VypocNarokDuch", "", true, true, ""}}) {
    SCOPED_TRACE(std::string(k.control) + "=" + k.typed);
    FakeControls typed = c;
    typed.Set(k.control, k.typed);
    const TCheckVerdict v = CheckFieldOnExit(k.control, typed, {.checks_off = k.checks_off});
    EXPECT_EQ(v.passes, k.passes);
    if (k.passes) {
      // The "?" tells a verdict without any rewritten text from one that rewrites to an empty
      // text; an allowed empty date is of the second kind.
      EXPECT_EQ(v.rewritten_text.value_or("?"), k.written);
    }
  }
}

TEST_F(EditorChecks, ActivityKindOneRefusesCategoryThreeWithCodeAndSubCodeAndReturnsToTheKind) {
  c.Set("cb_DruhCinnosti", "1");
  // Both values are possible by themselves; only together do they break the rule, so the refusal
  // has to choose one control to return to.
  c.Set("cb_KatZprac", "3");
  pages.MarkPageChanged(0);
  // The category is named as the active control, yet the verdict returns to the activity kind,
  // because the focus follows the rule that failed.
  const TCheckVerdict v = pages.CheckActivePage(0, "cb_KatZprac", c);
  EXPECT_FALSE(v.passes);
  EXPECT_EQ(v.focus, "cb_DruhCinnosti");
  EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3170 / 4");
  EXPECT_NE(LastMessage().find("Údaj(-e): L:cb_DruhCinnosti\rPro Druh činnosti 1 nebo 2 může být Kategorie "
                               "zpracování pouze 1 nebo 2"),
            std::string::npos)
      << LastMessage();
  // The flag of the checks turned off lets the same page pass.
  pages.Modes.checks_off = true;
  // Asked again without a new change mark: the refused page is still open, so it is the mode that
  // lets it pass and not an earlier result.
  EXPECT_TRUE(pages.CheckActivePage(0, "cb_KatZprac", c).passes);
}

TEST_F(EditorChecks, WholePageChecksRunOncePerChangeExceptOnTheBasicPage) {
  // Page 5: a deduction row with an order and a rate but no kind.
  c.Set("cb_SR_Poradi_4", "3");
  // Order 3 and rate 10 with no kind break a page 5 rule; the row is made valid and broken again
  // below to see when the page is looked at.
  c.Set("ne_SR_Sazba_4", "10");
  pages.MarkPageChanged(5);
  // A refusal does not count as checked, which is why the next call judges the corrected row
  // without another change mark.
  EXPECT_FALSE(pages.CheckActivePage(5, "", c).passes);
  c.Set("cb_SR_Druh_4", "1");
  EXPECT_TRUE(pages.CheckActivePage(5, "", c).passes);
  // Writing the control without MarkPageChanged leaves the stored result in force, so the broken
  // row goes unnoticed. Whoever changes a control of such a page has to mark the page.
  c.Set("cb_SR_Druh_4", "0");  // not through the page's change marks
  EXPECT_TRUE(pages.CheckActivePage(5, "", c).passes) << "checked and unchanged";
  // Page 0 judges again at every page check.
  ASSERT_TRUE(pages.CheckActivePage(0, "", c).passes);
  // Again no change mark, but here the missing unit is found, because a basic page that passed is
  // not remembered as checked.
  c.Set("cb_Utvar", "0");
  EXPECT_FALSE(pages.CheckActivePage(0, "", c).passes);
}

TEST_F(EditorChecks, AFullCheckStoppingOnPageFiveResumesThereAfterTheCorrection) {
  pages.Modes.check_all = true;
  // Row 0 has an order and a rate but no kind, so the first fault of the whole editor lies on page
  // 5.
  c.Set("cb_SR_Poradi_0", "2");
  c.Set("ne_SR_Sazba_0", "10");
  std::vector<int> shown;
  // The callback is told each page before that page is judged: page 5 is in the list although the
  // check stops there.
  const TCheckVerdict first = pages.CheckAllPages(c, [&](int p) { shown.push_back(p); });
  EXPECT_FALSE(first.passes);
  EXPECT_EQ(first.focus, "cb_SR_Druh_0");
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The pages before the stop are marked done and page 5 is not. Together with check_all staying
  // set, this is what lets the next call go on from the stop.
  for (int p = 0; p < kEditorPageCount; ++p) EXPECT_EQ(pages.PageDone[static_cast<std::size_t>(p)], p < 5) << p;
  EXPECT_TRUE(pages.Modes.check_all);

  c.Set("cb_SR_Druh_0", "1");
  shown.clear();
  EXPECT_TRUE(pages.CheckAllPages(c, [&](int p) { shown.push_back(p); }).passes);
  // Pages 0 to 4 are not shown again. Once page 9 has passed, check_all is switched off, so a
  // later call does not count as a continuation.
  EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_FALSE(pages.Modes.check_all);
}

// The deduction rows: each refusal names its code and returns to the field
// of the row (or of the page's single item) that the rule found at fault.
TEST_F(EditorChecks, TheDeductionPageRefusesItsRowRulesAndReturnsToTheFieldOfTheRow) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    bool checks_off;
    const char* focus;  // "": passes
    const char* shown;  // a part of the last message
  };
  // Shared by two cases, one with the checks on and one with them off, so that the mode is the
  // only difference between them.
  const std::map<std::string, std::string> bankrupt_start = {{"de_ZacatekBankrotu", "01.03.2026"}};
  // Control names count the rows from 0, while the tax refund and the messages count from 1: a
  // refund pointing to row 4 means cb_SR_Poradi_3 and its neighbours, and the text says [ 4 ].
  // Kinds differ in what they demand: kind 3 needs a rate, kinds 15 and 24 do not, and kind 2
  // needs a balance. The creditor entry "0...Nezadáno" reads as 0 and so counts as no creditor.
  const Case cases[] = {
      {"a kind order 1 to 49 does not allow", {{"cb_SR_Poradi_0", "3"}, {"cb_SR_Druh_0", "18"}}, false,
       "cb_SR_Druh_0", "Přípustný druh srážky je "},
      {"kind 24 without a rate", {{"cb_SR_Poradi_0", "3"}, {"cb_SR_Druh_0", "24"}}, false, "", nullptr},
      {"an ordered row without its kind", {{"cb_SR_Poradi_2", "4"}}, false, "cb_SR_Druh_2", "Nevyplněn druh srážky"},
      {"order 99 without a kind passes without a word",
       {{"cb_SR_Poradi_1", "99"}, {"cb_SR_Zapis_1", "2"}, {"cb_SR_PenUstav_1", "7"}}, false, "", nullptr},
      {"kind 3 with a rate of 0", {{"cb_SR_Poradi_0", "2"}, {"cb_SR_Druh_0", "3"}}, false, "ne_SR_Sazba_0",
       "je nutné mít nenulovou sazbu"},
      {"kind 15 with a rate of 0", {{"cb_SR_Poradi_0", "2"}, {"cb_SR_Druh_0", "15"}}, false, "", nullptr},
      {"order 99 of kind 22 without an output code", {{"cb_SR_Poradi_0", "99"}, {"cb_SR_Druh_0", "22"}}, false,
       "cb_SR_Zapis_0", "musí být zadán Kód výstupu i Kód příjemce"},
      {"an output to a recipient without one",
       {{"cb_SR_Poradi_0", "2"}, {"cb_SR_Druh_0", "3"}, {"ne_SR_Sazba_0", "10"}, {"cb_SR_Zapis_0", "3"}}, false,
       "cb_SR_PenUstav_0", "Chybí kód příjemce (pro nenulové Pořadí a Výstup)"},
      {"the tax refund pointing to the rest paid to an account",
       {{"cb_RadekProSrazkuVratkyDane", "4"}, {"cb_SR_Poradi_3", "99"}, {"cb_SR_Druh_3", "22"},
        {"cb_SR_Zapis_3", "2"}, {"cb_SR_PenUstav_3", "7"}},
       false, "cb_RadekProSrazkuVratkyDane", "odkazuje na řádek srážky: [ 4 ] s Pořadím: [ 99 ] - není povoleno"},
      {"the tax refund pointing to a kind other than 2 and 27",
       {{"cb_RadekProSrazkuVratkyDane", "4"}, {"cb_SR_Poradi_3", "2"}, {"cb_SR_Druh_3", "5"}, {"ne_SR_Sazba_3", "9"}},
       false, "cb_RadekProSrazkuVratkyDane", "s nepřípustným Druhem srážky: [ 5 ]"},
      {"an execution without its balance", {{"cb_SR_Poradi_0", "1"}, {"cb_SR_Druh_0", "2"}}, false,
       "ne_SR_Zustatek_0", "je nutné mít nenulový zůstatek dluhu"},
      {"an advance to an account without order 99", {{"cb_ZalohaNaUcet", "1"}}, false, "cb_ZalohaNaUcet",
       "chybí srážka s pořadím 99"},
      {"an advance to an account in working state 10", {{"cb_ZalohaNaUcet", "1"}, {"cb_PracStav", "10"}}, false, "",
       nullptr},
      {"a start of a bankruptcy without its debt", bankrupt_start, false, "de_ZacatekBankrotu",
       "Nemůže být zadáno (pro nezadaný údaj bankrot - 8Ac:Dluh)"},
      {"a bankruptcy debt whose output needs a recipient",
       {{"ne_DluhBankrot", "50000"}, {"cb_ZapisBankrot", "3"}, {"de_ZacatekBankrotu", "01.03.2026"}}, false,
       "cb_PenUstavBankrot", "Chybí kód příjemce (pro zadané údaje bankrot"},
      {"nothing is judged with the checks off", bankrupt_start, true, "", nullptr},
      {"no bankruptcy while the creditor combo shows its entry for none",
       {{"cb_PrijemceBankrot", "0...Nezadáno"}}, false, "", nullptr},
      {"a creditor without the debt", {{"cb_PrijemceBankrot", "4...Insolvenční správce"}}, false,
       "cb_PrijemceBankrot", "Nemůže být zadáno (pro nezadaný údaj bankrot - 8Ac:Dluh)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    // A new object per case, as a page remembered as checked would hide the next case's fault.
    TEditorPageChecks checks;
    checks.Modes.checks_off = k.checks_off;
    company.host().clear();
    checks.MarkPageChanged(5);
    // With an empty control name the page is judged as a whole and no field counts as the one just
    // left.
    const TCheckVerdict v = checks.CheckActivePage(5, "", controls);
    ExpectVerdict(v, k.focus, k.shown);
  }
}

// A row of kind 11 names a recipient of the recipients table at the bank
// that kind is paid through; the row's output code does not decide it.
// Without the table nothing is looked up.
TEST_F(EditorChecks, ARowOfKind11NeedsItsRecipientInTheTableAtItsBankWhateverItsOutput) {
  // The payee table and its entries are given the address of this list, so it is declared first
  // and destroyed after them.
  payrolldata::TExtObjectListBankPrik payers;
  payrolldata::TExtObjectListBankPrij payees(&payers, false);
  // Code 5 stands at bank 800, the one kind 11 accepts, and code 6 at bank 100. Code 9 is in
  // neither entry, which gives the table its three outcomes: found, found at the wrong bank, not
  // found.
  for (const auto& [code, bank] : {std::pair{5, 800}, std::pair{6, 100}}) {
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
    payee->SetRecipientCode(code);
    payee->SetBankCode(static_cast<std::uint16_t>(bank));
    // The list takes the entry over; the pointer is empty after the move and must not be used
    // again.
    payees.Add(std::move(payee));
  }
  struct Case {
    int kind;
    int output;
    int payee;
    bool with_table;
    // Outputs 3 and 11 give the same refusal for kind 11, and kind 3 is not looked up with either
    // of them, so the kind alone decides. The last case repeats a refused row without the table
    // and passes.
    const char* shown;  // nullptr: passes
  } cases[] = {
      {11, 3, 5, true, nullptr},
      {11, 3, 6, true, "Hodnota Směrový kód není Českou spořitelnou v tabulce příjemců\r(Pro pořadí srážky 2)"},
      {11, 3, 9, true, "Hodnota neexistuje v tabulce příjemců\r(Pro pořadí srážky 2)"},
      {11, 11, 9, true, "Hodnota neexistuje v tabulce příjemců\r(Pro pořadí srážky 2)"},
      {3, 11, 9, true, nullptr},
      {3, 3, 9, true, nullptr},
      {11, 3, 9, false, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("kind " + std::to_string(k.kind) + " output " + std::to_string(k.output) + " payee " +
                 std::to_string(k.payee));
    // The row is number 4 in the control names but has order 2, and the message names the order.
    // The rate is filled because kind 3 with a rate of 0 would be refused by a rule of its own.
    FakeControls controls = c;
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"cb_SR_Poradi_4", "2"}, {"cb_SR_Druh_4", std::to_string(k.kind)}, {"ne_SR_Sazba_4", "10"},
             {"ne_SR_Zustatek_4", "9000"}, {"cb_SR_Zapis_4", std::to_string(k.output)},
             {"cb_SR_PenUstav_4", std::to_string(k.payee)}})
      controls.Set(name, value);
    TEditorPageChecks checks;
    // Without the table the pointer is null, which the check reads as having nothing to look up
    // rather than as an unknown recipient.
    checks.Modes.payees = k.with_table ? &payees : nullptr;
    company.host().clear();
    checks.MarkPageChanged(5);
    const TCheckVerdict v = checks.CheckActivePage(5, "", controls);
    EXPECT_EQ(v.passes, k.shown == nullptr) << LastMessage();
    if (k.shown != nullptr) {
      EXPECT_EQ(v.focus, "cb_SR_PenUstav_4");
      EXPECT_NE(LastMessage().find(k.shown), std::string::npos) << LastMessage();
    }
  }
}

// The kind of an order-99 row (the rest paid to an account) becomes 22
// unless the company's P125 keeps it: the check hands the corrected kind
// back for its combo, silently, and the later rules of the page judge the
// row with it.
TEST_F(EditorChecks, AnOrder99RowsKindIsCorrectedTo22UnlessP125KeepsItAndTheCorrectionIsHandedBack) {
  struct Case {
    const char* name;
    const char* kind;
    std::uint8_t p125;
    const char* left;  // the control left ("": the whole-page check)
    int selected;      // the kind handed back (-1: none)
    // Last and with a default, so that only the cases with the checks off need to spell it out.
    bool checks_off = false;
  };
  // In these cases a P125 of 0 corrects both a missing kind and kind 15, while 11 and 61 keep what
  // is there. The value 91 stands between them: kind 15 is kept, but a missing kind still becomes
  // 22. A row that already has kind 22 gives no correction, so the verdict lists real changes
  // only.
  const Case cases[] = {
      {"no kind", "0", 0, "", 22},
      {"no kind, P125 11", "0", 11, "", -1},
      {"no kind, P125 61", "0", 61, "", -1},
      {"no kind, P125 91 corrects the missing kind", "0", 91, "", 22},
      {"kind 15", "15", 0, "", 22},
      {"kind 15, P125 11", "15", 11, "", -1},
      {"kind 15, P125 91", "15", 91, "", -1},
      {"kind 22 stays", "22", 0, "", -1},
      {"kind 15, its combo left", "15", 0, "cb_SR_Druh_3", 22},
      {"kind 15, its picker left", "15", 0, "b_SR_Druh_3", 22},
      {"kind 15, its combo left, P125 61", "15", 61, "cb_SR_Druh_3", -1},
      {"kind 15, its combo left with the checks off", "15", 0, "cb_SR_Druh_3", -1, true},
      {"no kind with the checks off", "0", 0, "", -1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"cb_SR_Poradi_3", "99"}, {"cb_SR_Druh_3", k.kind}, {"cb_SR_Zapis_3", "2"}, {"cb_SR_PenUstav_3", "7"}})
      controls.Set(name, value);
    payrolldata::RuleCompanySettings settings;
    settings.deduction_p125 = k.p125;
    // Lives inside the loop body, so the settings of one case are in force for that case alone; it
    // has to exist before the check runs.
    const payrolldata::ScopedRuleSettings company_settings(settings);
    TEditorPageChecks checks;
    checks.Modes.checks_off = k.checks_off;
    company.host().clear();
    checks.MarkPageChanged(5);
    // An empty name stands for the whole-page check. Both ways have to give the same correction,
    // because the user may leave the field or the page first.
    const TCheckVerdict v = *k.left != '\0' ? CheckFieldOnExit(k.left, controls, checks.Modes)
                                            : checks.CheckActivePage(5, "", controls);
    // The correction is neither a refusal nor a message: every case of the table passes in
    // silence, and the selections are the only difference.
    EXPECT_TRUE(v.passes) << LastMessage();
    EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
    if (k.selected < 0) {
      EXPECT_TRUE(v.selections.empty());
    } else {
      // The combo is named also when its picker b_SR_Druh_3 was left, as the combo is the control
      // that takes the new kind.
      EXPECT_EQ(v.selections, (std::vector<std::pair<std::string, int>>{{"cb_SR_Druh_3", k.selected}}));
    }
  }

  // Corrected to 22, the row needs its output and recipient: the refusal
  // keeps the correction made before it.
  FakeControls controls = c;
  // An order of 99 and nothing else. The missing kind becomes 22 first, and the rule for kind 22
  // then misses the output code, which shows that the later rules see the corrected kind although
  // the control still holds none.
  controls.Set("cb_SR_Poradi_3", "99");
  TEditorPageChecks checks;
  checks.MarkPageChanged(5);
  const TCheckVerdict refused = checks.CheckActivePage(5, "", controls);
  EXPECT_FALSE(refused.passes);
  EXPECT_EQ(refused.focus, "cb_SR_Zapis_3");
  EXPECT_NE(LastMessage().find("Pro srážku 22 s pořadím 99 (doplatek na účet) musí být zadán Kód výstupu i Kód příjemce"),
            std::string::npos)
      << LastMessage();
  // A refused verdict carries its selections too, so the caller has to apply them whether or not
  // the page passed.
  EXPECT_EQ(refused.selections, (std::vector<std::pair<std::string, int>>{{"cb_SR_Druh_3", 22}}));

  // A full check that passes hands back the corrections of its pages.
  controls.Set("cb_SR_Zapis_3", "2");
  // Output and recipient are now given, while the kind is still left empty; the full check has to
  // correct it again.
  controls.Set("cb_SR_PenUstav_3", "7");
  TEditorPageChecks all;
  all.Modes.check_all = true;
  // An empty callback is accepted when nobody needs to be told which page comes next.
  const TCheckVerdict passed = all.CheckAllPages(controls, {});
  EXPECT_TRUE(passed.passes) << LastMessage();
  // Exactly one entry, although the full check runs over all the pages: a correction is not
  // repeated on the way.
  EXPECT_EQ(passed.selections, (std::vector<std::pair<std::string, int>>{{"cb_SR_Druh_3", 22}}));
}

// The notices of a personal bankruptcy set or deactivated: by the debt as
// it was loaded, the debt now and the debt the record keeps.
TEST_F(EditorChecks, ABankruptcyDebtEnteredOrClearedGivesItsNoticeOnce) {
  // The whole text is compared below, including its \r breaks, and not just a part of it.
  const std::string set =
      "Nastavili jste osobní bankrot. Většina srážek nebude provedena\ri když je u nich zadáno nenulové pořadí - "
      "nebude na to brán zřetel.";
  const std::string cleared = "Deaktivovali jste osobní bankrot. Srážky se budou provádět\rv tom pořadí, jaké mají zadáno.";
  struct Case {
    std::int32_t loaded, now, stored;
    const std::string* shown;  // nullptr: nothing
  } cases[] = {
      {0, 50000, 0, &set},   {50000, 0, 0, &cleared}, {0, 50000, 77000, nullptr}, {77000, 0, 77000, &cleared},
      {0, 0, 0, nullptr},    {100, 200, 0, nullptr},  {0, -5, 0, &set},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.loaded) + " -> " + std::to_string(k.now) + " stored " + std::to_string(k.stored));
    company.host().clear();
    NotifyPersonalBankruptcy(k.loaded, k.now, k.stored);
    if (k.shown == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
      continue;
    }
    // One message exactly, so setting and clearing can never be announced together.
    ASSERT_EQ(company.host().entries().size(), 1u);
    EXPECT_EQ(company.host().entries()[0].message.caption, "Upozornění");
    EXPECT_EQ(company.host().entries()[0].message.text, *k.shown);
  }
}

// An order may stand in one row only, for the kinds that are paid in
// turn; leaving the order or the kind of a row judges that row.
TEST_F(EditorChecks, LeavingADeductionRowsOrderOrKindJudgesThatRow) {
  c.Set("cb_SR_Poradi_0", "5");
  c.Set("cb_SR_Druh_0", "3");
  // Written "05" against the "5" of row 0: the orders are compared as numbers, so the leading zero
  // does not hide the duplicate.
  c.Set("cb_SR_Poradi_7", "05");
  struct Case {
    const char* control;
    const char* kind_of_row_7;
    const char* focus;
  };
  // For a duplicate the user returns to the order he left, be it row 7 or row 0. Kind 1 may share
  // an order and passes. Kind 18 is refused by the rule of kinds for orders 1 to 49, and the focus
  // goes to the kind's combo even when its picker was left.
  const Case cases[] = {
      {"cb_SR_Poradi_7", "3", "cb_SR_Poradi_7"},
      {"cb_SR_Poradi_0", "3", "cb_SR_Poradi_0"},
      {"cb_SR_Poradi_7", "1", ""},
      {"b_SR_Druh_7", "18", "cb_SR_Druh_7"},
      {"cb_SR_Druh_7", "18", "cb_SR_Druh_7"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + " / " + k.kind_of_row_7);
    // Sets row 7 in the fixture's own controls; each case writes it again, so nothing carries
    // over.
    c.Set("cb_SR_Druh_7", k.kind_of_row_7);
    company.host().clear();
    const TCheckVerdict v = CheckFieldOnExit(k.control, c, {});
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    // The same faulty row with the checks off, so that the mode is proved on the values that were
    // just refused.
    const TCheckVerdict off = CheckFieldOnExit(k.control, c, {.checks_off = true});
    EXPECT_TRUE(off.passes);
  }
  // The duplicate under its code, with the label of the combo left.
  company.host().clear();
  // Back to a kind that must not share its order, because the last case of the table left kind 18
  // there.
  c.Set("cb_SR_Druh_7", "3");
  (void)CheckFieldOnExit("cb_SR_Poradi_7", c, {});
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_NE(company.host().entries().back().message.caption.find("3911"), std::string::npos)
      << company.host().entries().back().message.caption;
  EXPECT_NE(LastMessage().find("L:cb_SR_Poradi_7"), std::string::npos) << LastMessage();
  EXPECT_NE(LastMessage().find(" (Duplicita)"), std::string::npos) << LastMessage();
}

// The parts of a birth number hold digits only; the second parts are not
// judged in a read-only record, none of them with the checks off.
TEST_F(EditorChecks, LeavingABirthNumberPartJudgesItsCharacters) {
  struct Case {
    const char* control;
    const char* typed;
    TCheckModes modes;
    bool passes;
  };
  // A letter, a blank, a point and a hyphen are each refused. Being read-only excuses the two
  // second parts, an empty second part is allowed, and the first parts are excused by the checks
  // being off.
  const Case cases[] = {
      {"se_RodneCIS1", "80a315", {}, false},
      {"se_RodneCIS1", "80a315", {.checks_off = true}, true},
      {"se_RodneCis2", "00 1", {}, false},
      {"se_RodneCis2", "00 1", {.read_only = true}, true},
      {"se_RodneCis2", "", {}, true},
      {"DE_RC1VO", "7.0101", {}, false},
      {"DE_RC1VO", "7.0101", {.checks_off = true}, true},
      {"DE_RC2VO", "12-4", {}, false},
      {"DE_RC2VO", "12-4", {.read_only = true}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + "=" + k.typed);
    FakeControls controls = c;
    controls.Set(k.control, k.typed);
    company.host().clear();
    const TCheckVerdict v = CheckFieldOnExit(k.control, controls, k.modes);
    EXPECT_EQ(v.passes, k.passes) << LastMessage();
    if (!k.passes) {
      EXPECT_EQ(v.focus, k.control);
      // The text is the same for the employee's number and for the supporting person's, so one
      // expected part serves every refusal.
      EXPECT_NE(LastMessage().find(": obsahuje nepovolené znaky"), std::string::npos) << LastMessage();
    }
  }
  // The first part is also judged as a birth number.
  c.Set("se_RodneCIS1", "801315");
  EXPECT_FALSE(CheckFieldOnExit("se_RodneCIS1", c, {}).passes);
}

// The weekly hours are judged when either hours edit is left and at every
// check of the basic page, even an unchanged one; a legal time outside the
// allowed ones returns to the legal hours, anything else to the actual.
TEST_F(EditorChecks, WeeklyHoursAreJudgedOnLeavingAndAtEveryBasicPageCheck) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    const char* focus;    // "": passes
    const char* caption;  // of the message; nullptr: none shown
  };
  // The sub-code tells the rules apart: 1 for a legal time that is not allowed, 2 for no actual
  // hours, 3 for too many hours of an agreement and 4 for less than a tenth of an hour, as with
  // 0.05. Category 9 lifts the first, category 3 the third, and working state 31 the second.
  const Case cases[] = {
      {"36 legal hours", {{"ne_ZakonUvazek", "36"}}, "ne_ZakonUvazek", "Chyba č. 3261 / 1"},
      {"36 legal hours in category 9", {{"ne_ZakonUvazek", "36"}, {"cb_KatZprac", "9"}}, "", nullptr},
      {"no actual hours", {{"ne_SkutUvazek", "0"}}, "ne_SkutUvazek", "Chyba č. 3261 / 2"},
      {"25 hours of an agreement", {{"ne_SkutUvazek", "25"}, {"cb_DruhCinnosti", "1"}}, "ne_SkutUvazek",
       "Chyba č. 3261 / 3"},
      {"25 hours of an agreement in category 3",
       {{"ne_SkutUvazek", "25"}, {"cb_DruhCinnosti", "1"}, {"cb_KatZprac", "3"}}, "", nullptr},
      {"less than a tenth of an hour", {{"ne_SkutUvazek", "0.05"}}, "ne_SkutUvazek", "Chyba č. 3261 / 4"},
      {"no actual hours of one who has not started", {{"ne_SkutUvazek", "0"}, {"cb_PracStav", "31"}}, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    TEditorPageChecks checks;
    // Set by hand and not followed by a change mark, so a refusal from the page below proves that
    // the hours are judged outside the once-per-change rule.
    checks.PageChecked[0] = true;  // judged before and unchanged since
    // Three ways to the same rule: either of the two hours fields, and the page as a whole. The
    // expected focus does not depend on the way taken.
    for (const char* left : {"ne_SkutUvazek", "ne_SkutDenUvaz", "page"}) {
      SCOPED_TRACE(left);
      company.host().clear();
      const TCheckVerdict v = std::string_view(left) == "page" ? checks.CheckActivePage(0, "", controls)
                                                               : CheckFieldOnExit(left, controls, {});
      EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
      EXPECT_EQ(v.focus, k.focus);
      if (k.caption == nullptr) {
        EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
      } else {
        ASSERT_FALSE(company.host().entries().empty());
        EXPECT_EQ(company.host().entries().back().message.caption, k.caption);
      }
    }
    EXPECT_TRUE(CheckFieldOnExit("ne_SkutUvazek", controls, {.checks_off = true}).passes);
  }
}

// The tax-discount claim and a student's age are judged when their
// fields are left and at every check of the basic page.
TEST_F(EditorChecks, TheTaxDiscountClaimAndAStudentsAgeAreJudgedOnLeavingAndOnTheBasicPage) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    const char* left;
    const char* shown;  // nullptr: passes
  };
  // The claim depends on other controls: 4 needs cb_Rezident set, and activity kind 8 shuts out 1.
  // In 05/2026 the fixture's 1980 birth makes a student of 46, over the limit of 26, while one
  // born on 15.06.2001 is still 24.
  const Case cases[] = {
      {"claim 8", {{"cb_UplatneniSlevy", "8"}}, "cb_UplatneniSlevy", "Může nabývat 0, 1, 2, 3, 4, 5 nebo 7"},
      {"claim 4 of a resident", {{"cb_UplatneniSlevy", "4"}}, "b_UplatneniSlevy",
       "Uplatnění slevy 4 pouze pro nerezidenty"},
      {"claim 4 of a non-resident", {{"cb_UplatneniSlevy", "4"}, {"cb_Rezident", "1"}}, "cb_UplatneniSlevy", nullptr},
      {"claim 1 of a hired worker", {{"cb_UplatneniSlevy", "1"}, {"cb_DruhCinnosti", "8"}}, "cb_UplatneniSlevy",
       "Pronajatý zaměstnanec uplatnění slevy pouze 0, 5 nebo 6"},
      {"a student born in 1980", {{"cb_Studujici", "1"}}, "cb_Studujici", "Student je starší 26 let"},
      {"a student born in 2001", {{"cb_Studujici", "1"}, {"de_Narozen", "15.06.2001"}}, "cb_Studujici", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    // The focus goes to the combo, never to a picker button, so the case that leaves
    // b_UplatneniSlevy still expects cb_UplatneniSlevy.
    const std::string field = std::string_view(k.left) == "cb_Studujici" ? "cb_Studujici" : "cb_UplatneniSlevy";
    TEditorPageChecks checks;
    checks.PageChecked[0] = true;  // judged before and unchanged since
    // The page is judged with its checked mark set and without a change mark; both ways must give
    // the same verdict.
    for (const bool page : {false, true}) {
      SCOPED_TRACE(page);
      company.host().clear();
      const TCheckVerdict v = page ? checks.CheckActivePage(0, "", controls) : CheckFieldOnExit(k.left, controls, {});
      EXPECT_EQ(v.passes, k.shown == nullptr) << LastMessage();
      if (k.shown != nullptr) {
        EXPECT_EQ(v.focus, field);
        EXPECT_NE(LastMessage().find(k.shown), std::string::npos) << LastMessage();
      }
    }
    EXPECT_TRUE(CheckFieldOnExit(k.left, controls, {.checks_off = true}).passes);
  }
}

// A meal allowance and a meal-voucher deduction exclude each other; the
// one typed on the page left is refused. The allowance has a legal maximum.
TEST_F(EditorChecks, AMealAllowanceExcludesAVoucherDeductionAndKeepsToTheLegalMaximum) {
  struct Case {
    const char* name;
    const char* allowance;
    const char* deduction;
    int page;
    const char* focus;  // "": passes
    const char* shown;
  };
  // The first two cases hold the same values, 100 and 50, and differ only in the page left: the
  // field on that page is refused and the message names the other one as already given. The
  // maximum applies to the allowance even when there is no deduction.
  const Case cases[] = {
      {"both on the wage page", "100", "50", 1, "ne_StravenkovyPausal", "je již zadána hodnota srážky stravenky"},
      {"both on the deduction page", "100", "50", 5, "ne_HodnStravenky",
       "je již zadána hodnota Stravenkového paušálu"},
      {"an allowance alone", "100", "0", 1, "", nullptr},
      {"an allowance above the maximum", "100000", "0", 1, "ne_StravenkovyPausal",
       "Pokud chcete zadat hodnotu vyšší nežli "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    controls.Set("ne_StravenkovyPausal", k.allowance);
    controls.Set("ne_HodnStravenky", k.deduction);
    // Passed as the control being left, together with its page, which is the pair the check uses
    // to know which of the two values is the new one.
    const char* field = k.page == 1 ? "ne_StravenkovyPausal" : "ne_HodnStravenky";
    TEditorPageChecks checks;
    company.host().clear();
    checks.MarkPageChanged(k.page);
    const TCheckVerdict v = checks.CheckActivePage(k.page, field, controls);
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    if (k.shown != nullptr) {
      EXPECT_NE(LastMessage().find(k.shown), std::string::npos) << LastMessage();
    }
    // Same object and same values, so the pass that follows comes from the mode.
    checks.Modes.checks_off = true;
    EXPECT_TRUE(checks.CheckActivePage(k.page, field, controls).passes);
  }
}

// The weekly hours compared in hours (the edits show the record's
// hundredths as hours), the values allowed for agreements on the basic page
// and the hours fund behind the average earnings on page 3.
TEST_F(EditorChecks, PageRulesOfHoursAgreementsAndTheAverageEarningsRefuseAndReturnToTheirFields) {
  struct Case {
    const char* name;
    int page;
    std::map<std::string, std::string> values;
    bool passes;
    const char* focus;
    const char* caption;  // of the last message; nullptr: none shown
  };
  // More actual than legal hours, 45 against 40, is an error in category 1 but a notice that
  // passes in category 3. The fund is limited to 528 hours inclusive: 528.5 is refused, 528
  // passes, and category 9 may have 600. The agreement of kind 2 is refused in working state 1; in
  // state 10 it passes with a start in 06/2026, the month after the processed one.
  const Case cases[] = {
      {"5a above 5b in category 1", 0, {{"ne_SkutUvazek", "45"}, {"ne_ZakonUvazek", "40"}}, false, "ne_SkutUvazek",
       "Chyba č. 3262 / 1"},
      {"5a above 5b in category 3 only warns", 0,
       {{"cb_KatZprac", "3"}, {"ne_SkutUvazek", "45"}, {"ne_ZakonUvazek", "40"}}, true, "", "Upozornění č. 3262 / 2"},
      {"37.5 of 40 hours", 0, {{"ne_SkutUvazek", "37.5"}, {"ne_ZakonUvazek", "40"}}, true, "", nullptr},
      {"agreement in working state 1", 0, {{"cb_DruhCinnosti", "2"}, {"cb_PracStav", "1"}}, false, "cb_PracStav",
       "Chyba č. 3190"},
      {"agreement in working state 10", 0,
       {{"cb_DruhCinnosti", "2"}, {"cb_PracStav", "10"}, {"de_Nastup", "01.06.2026"}}, true, "", nullptr},
      {"a fund above 528 hours", 3, {{"ne_FondPD_Q", "528.5"}}, false, "ne_FondPD_Q", "Chyba č. 3670 / 3670"},
      {"a fund of 528 hours", 3, {{"ne_FondPD_Q", "528"}}, true, "", nullptr},
      {"category 9 has no fund limit", 3, {{"cb_KatZprac", "9"}, {"ne_FondPD_Q", "600"}}, true, "", nullptr},
  };
  // Named with an underscore because c is the fixture's table of controls, which the loop body
  // still has to copy.
  for (const Case& c_ : cases) {
    SCOPED_TRACE(c_.name);
    FakeControls controls = c;
    for (const auto& [name, value] : c_.values) controls.Set(name, value);
    TEditorPageChecks checks;
    company.host().clear();
    checks.MarkPageChanged(c_.page);
    const TCheckVerdict v = checks.CheckActivePage(c_.page, "", controls);
    EXPECT_EQ(v.passes, c_.passes);
    EXPECT_EQ(v.focus, c_.focus);
    const auto& shown = company.host().entries();
    if (c_.caption == nullptr) {
      EXPECT_TRUE(shown.empty()) << LastMessage();
    } else {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().message.caption, c_.caption);
    }
  }
  // The fund is checked at every check of page 3, even unchanged.
  c.Set("ne_FondPD_Q", "600");
  // A new object and no change mark. Two refusals in a row show that the fault is found again for
  // as long as it is there.
  TEditorPageChecks checks;
  EXPECT_FALSE(checks.CheckActivePage(3, "", c).passes);
  EXPECT_FALSE(checks.CheckActivePage(3, "", c).passes);
}

// The whole-page rules of the holiday page (maternity leave, free days, the
// 2020 holiday) and the date texts of the holiday and totals pages.
TEST_F(EditorChecks, TheHolidayAndTotalsPagesRefuseTheirRulesAndReturnToTheFieldTheRuleNames) {
  struct Case {
    const char* name;
    int page;
    std::map<std::string, std::string> values;
    bool checks_off;
    const char* focus;    // "": passes
    const char* caption;  // of the last message when refused
  };
  // Working state 1 and the two maternity amounts belong together: a balance without the state, or
  // the state without the balance, is 3830, and missing calendar days are 3835. Free days compare
  // in a chain, entitlement 3 against 2 a year and then drawn 2.5 against 2. For the 2020 holiday
  // the focus goes to ne_DovCerpaniLonskeHod, although the days were typed elsewhere.
  const Case cases[] = {
      {"maternity leave without its balance", 2, {{"cb_PracStav", "1"}, {"ne_KdnyNemoc", "10"}}, false,
       "ne_ZustatMatDov", "Chyba č. 3830"},
      {"a balance outside maternity leave", 2, {{"ne_ZustatMatDov", "5"}}, false, "ne_ZustatMatDov", "Chyba č. 3830"},
      {"maternity leave without calendar days", 2, {{"cb_PracStav", "1"}, {"ne_ZustatMatDov", "5"}}, false,
       "ne_KdnyNemoc", "Chyba č. 3835"},
      {"maternity leave complete", 2, {{"cb_PracStav", "1"}, {"ne_ZustatMatDov", "5"}, {"ne_KdnyNemoc", "10"}}, false,
       "", nullptr},
      {"free days above the annual ones", 2, {{"ne_FreeDaysRocNar", "2"}, {"ne_FreeDaysNarok", "3"}}, false,
       "ne_FreeDaysNarok", "Chyba č. 3832 / 1"},
      {"free days drawn above the entitlement", 2,
       {{"ne_FreeDaysRocNar", "3"}, {"ne_FreeDaysNarok", "2"}, {"ne_FreeDaysCerp", "2.5"}}, false, "ne_FreeDaysCerp",
       "Chyba č. 3832 / 2"},
      {"2020 holiday drawn above its balance", 2, {{"ne_DovZustat2020dny", "2"}, {"ne_DovCerpani2020dny", "3"}},
       false, "ne_DovCerpaniLonskeHod", "Chyba č. 3873"},
      {"checks off", 2, {{"ne_ZustatMatDov", "5"}, {"ne_DovCerpani2020dny", "3"}}, true, "", nullptr},
      {"a last child's birth that is no date", 2, {{"de_DatumNarPoslDitete", "31.02.2024"}}, false,
       "de_DatumNarPoslDitete", nullptr},
      {"a pension entitlement that is no date", 4, {{"de_Narok", "30.02.2025"}}, false, "de_Narok", nullptr},
      {"a pension start that is no date", 4, {{"de_DuchOd", "1.13.2025"}}, false, "de_DuchOd", nullptr},
      {"empty pension dates", 4, {}, false, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    TEditorPageChecks checks;
    checks.Modes.checks_off = k.checks_off;
    company.host().clear();
    checks.MarkPageChanged(k.page);
    const TCheckVerdict v = checks.CheckActivePage(k.page, "", controls);
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    // A refused date has nullptr here because its caption is not compared; in this table nullptr
    // does not claim that nothing was shown.
    if (k.caption != nullptr) {
      ASSERT_FALSE(company.host().entries().empty());
      EXPECT_EQ(company.host().entries().back().message.caption, k.caption);
    }
    // Refused, the page stays unchecked: the next page check judges it again.
    EXPECT_EQ(checks.PageChecked[static_cast<std::size_t>(k.page)], v.passes && !k.checks_off);
  }
}

// The personal page: the date of birth and the birth number are compared
// at every check of the page, even with the checks off; a birth number that
// does not fit asks whether to correct it (Yes: back to the part at fault,
// No: the value stays).
TEST_F(EditorChecks, ThePersonalPageChecksTheBirthDateAndAsksToCorrectABirthNumberThatDoesNotFit) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    bool checks_off;
    // Left empty where no question is expected. A value is given exactly in the cases that reach
    // the question about the correction.
    std::optional<platform::Answer> answer;  // to the correction question
    const char* focus;                       // "": passes
    const char* shown;                       // a part of the last message
  };
  using A = platform::Answer;
  // 800316 reads as 16.03.1980 and does not fit the 15th. 8003150002 leaves 1 when divided by 11.
  // 805315 has month 53, March plus the 50 that marks a woman, so it needs cb_Pohlavi and a second
  // part that divides again: 8053150006 is 11 times 732104546. A birth on 15.06.2012 makes an
  // employee of 13 in 05/2026, one year short of the limit.
  const Case cases[] = {
      {"all fits", {}, false, std::nullopt, "", nullptr},
      {"no date of birth", {{"de_Narozen", ""}}, false, std::nullopt, "de_Narozen", "není správně zadáno"},
      {"born before 1901: no date the program takes", {{"de_Narozen", "15.03.1900"}, {"se_RodneCIS1", "000315"}},
       false, std::nullopt, "de_Narozen", "není správně zadáno \"15.03.1900\""},
      {"a number of another day, corrected", {{"se_RodneCIS1", "800316"}}, false, A::Yes, "se_RodneCIS1",
       "Opravit? Rodné číslo - datum narození"},
      {"a number of another day, kept", {{"se_RodneCIS1", "800316"}}, false, A::No, "",
       "Opravit? Rodné číslo - datum narození"},
      {"a number of another day with the checks off", {{"se_RodneCIS1", "800316"}}, true, A::Yes, "se_RodneCIS1",
       "Opravit? Rodné číslo - datum narození"},
      {"a letter in the first part with the checks off", {{"se_RodneCIS1", "80031a"}}, true, std::nullopt,
       "se_RodneCIS1", ": obsahuje nepovolené znaky \"a\""},
      {"a second part that does not divide", {{"se_RodneCis2", "0002"}}, false, A::Yes, "se_RodneCis2",
       "Opravit? Rodné číslo - datum narození"},
      {"a woman's number for a man", {{"se_RodneCIS1", "805315"}}, false, A::Yes, "se_RodneCIS1",
       "Opravit? Rodné číslo - datum narození"},
      {"a woman's number for a woman", {{"se_RodneCIS1", "805315"}, {"se_RodneCis2", "0006"}, {"cb_Pohlavi", "1"}},
       false, std::nullopt, "", nullptr},
      {"younger than the minimum age in the period", {{"de_Narozen", "15.06.2012"}, {"se_RodneCIS1", "120615"},
                                                       {"se_RodneCis2", "0000"}},
       false, std::nullopt, "de_Narozen", "Chybné datum narození - mladší 14 let"},
      {"the minimum age is not judged with the checks off", {{"de_Narozen", "15.06.2012"}, {"se_RodneCIS1", "120615"},
                                                              {"se_RodneCis2", "0000"}},
       true, std::nullopt, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    TEditorPageChecks checks;
    checks.Modes.checks_off = k.checks_off;
    company.host().clear();
    // Queued before the check runs, because the question is asked and answered inside it.
    if (k.answer) company.host().queue_answer(*k.answer);
    checks.MarkPageChanged(6);
    // Page 6 is the personal page. After the answer No the verdict passes although a message was
    // shown, so a message alone does not mean a refusal.
    const TCheckVerdict v = checks.CheckActivePage(6, "", controls);
    ExpectVerdict(v, k.focus, k.shown);
  }
}

// For the client company the settings name, an agreement's settlement
// category only gives notice. Its notice on the basic page marks the page
// checked, so an unchanged page is not judged again; while it passes the
// page is judged at every page check. On the wage page it follows the page.
TEST_F(EditorChecks, AnAgreementsSettlementCategoryGivesNoticeOnceAndTheBasicPageIsJudgedAgainOnlyWhileItPasses) {
  payrolldata::RuleCompanySettings settings;
  // The two identifiers are equal, which is what makes the company the named client; the notice
  // depends on that match.
  settings.settlement_client_id = "C1";
  settings.company_id = "C1";
  // The settings are installed by address, so the local object has to stay alive while they are in
  // force. The earlier pointer is kept to be put back at the end.
  const payrolldata::RuleCompanySettings* previous = payrolldata::SetRuleSettings(&settings);
  c.Set("cb_DruhCinnosti", "2");
  // Kind 2 expects settlement category 5, so category 1 is the mismatch that brings the notice.
  c.Set("cb_KatZuct", "1");
  pages.MarkPageChanged(0);
  const TCheckVerdict first = pages.CheckActivePage(0, "", c);
  EXPECT_TRUE(first.passes);
  // The notice passes and leaves the focus empty, in contrast to the notice about kind 4 further
  // down, which passes as well but moves the user to the kind.
  EXPECT_EQ(first.focus, "");  // sub-code 3: the category, not the kind
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Upozornění č. 3172 / 3");
  EXPECT_NE(LastMessage().find("Pro Dohodu o provedení práce máte určenu Kategorii zúčtování 5 (aktuálně máte: 1)."),
            std::string::npos)
      << LastMessage();
  // This is the exception to the rule that the basic page is judged every time: a notice has been
  // given, and repeating it at each page check would be a nuisance to the user.
  EXPECT_TRUE(pages.PageChecked[0]);
  // Unchanged, the basic page is not judged again: a unit 0 goes unseen.
  company.host().clear();
  c.Set("cb_Utvar", "0");
  c.Set("cb_Utvar", "3");
  EXPECT_TRUE(pages.CheckActivePage(0, "", c).passes);
  EXPECT_TRUE(company.host().entries().empty());
  // An activity kind outside 1, 2, 3 and 7 returns to the kind.
  c.Set("cb_DruhCinnosti", "4");
  // Detail 1 is one of those kind 4 may have, so no error of the activity gets in the way of the
  // notice.
  c.Set("cb_SpecCinnosti", "1");
  pages.MarkPageChanged(0);
  const TCheckVerdict kind = pages.CheckActivePage(0, "", c);
  EXPECT_TRUE(kind.passes) << LastMessage();
  EXPECT_EQ(kind.focus, "cb_DruhCinnosti");
  // The right category passes, and the page is judged at every check again.
  c.Set("cb_SpecCinnosti", "0");
  c.Set("cb_DruhCinnosti", "2");
  c.Set("cb_KatZuct", "5");
  pages.MarkPageChanged(0);
  EXPECT_TRUE(pages.CheckActivePage(0, "", c).passes);
  // Without a notice the page is left open, and the next page check judges it from the start.
  EXPECT_FALSE(pages.PageChecked[0]);
  // The wage page gives the notice after its own checks passed.
  company.host().clear();
  // Category 3 is again not the 5 expected for kind 2. The notice on page 1 has the same code and
  // sub-code as on the basic page.
  c.Set("cb_KatZuct", "3");
  pages.MarkPageChanged(1);
  EXPECT_TRUE(pages.CheckActivePage(1, "", c).passes);
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Upozornění č. 3172 / 3");
  (void)payrolldata::SetRuleSettings(previous);
}

// A child on row 3 born in June 2015, with the discount from June 2015 on;
// each case spoils one thing and the page returns to the field at fault.
TEST_F(EditorChecks, TheChildrenPageJudgesEachRowsNamesAndPeriodOfTheDiscount) {
  // 150610 is a birth on 10.06.2015, and the discount starts in that same month, the earliest
  // start that is not before the birth.
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"se_SlevaNaDeti_RodCis1_3", "150610"}, {"se_SlevaNaDeti_RodCis2_3", "0000"},
           {"se_SlevaNaDeti_Krestni_3", "Eva"}, {"se_SlevaNaDeti_Prijmeni_3", "Zikmundová"},
           {"cb_SlevaNaDeti_OdRok_3", "2015"}, {"cb_SlevaNaDeti_OdMes_3", "6"}}) {
    c.Set(name, value);
  }
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    bool checks_off;
    const char* focus;  // "": passes
    const char* shown;  // a part of the last message
  };
  // A blank first name counts as empty. Start year 2014 is before the birth year 2015. 1506100003
  // leaves 1 when divided by 11 and brings the question, while the 0000 of the valid row brings
  // none. 260610 is a birth in 06/2026, one month after the processed 05/2026; its start year is
  // moved to 2026 so that the rule about the start does not answer first.
  const Case cases[] = {
      {"all given", {}, false, "", nullptr},
      {"no first name", {{"se_SlevaNaDeti_Krestni_3", " "}}, false, "se_SlevaNaDeti_Krestni_3",
       "Není vyplněno Jméno dítěte"},
      {"no surname", {{"se_SlevaNaDeti_Prijmeni_3", ""}}, false, "se_SlevaNaDeti_Prijmeni_3",
       "Není vyplněno Příjmení dítěte"},
      {"an end year without its month", {{"cb_SlevaNaDeti_DoRok_3", "2030"}}, false, "cb_SlevaNaDeti_DoMes_3",
       "Chybí konec slevy - měsíc"},
      {"an end month without its year", {{"cb_SlevaNaDeti_DoMes_3", "5"}}, false, "cb_SlevaNaDeti_DoRok_3",
       "Chybí konec slevy - rok"},
      {"a start month without its year", {{"cb_SlevaNaDeti_OdRok_3", "0"}}, false, "cb_SlevaNaDeti_OdRok_3",
       "chybí začátek slevy - rok"},
      {"an end without a start",
       {{"cb_SlevaNaDeti_OdRok_3", "0"}, {"cb_SlevaNaDeti_OdMes_3", "0"}, {"cb_SlevaNaDeti_DoRok_3", "2030"},
        {"cb_SlevaNaDeti_DoMes_3", "5"}},
       false, "cb_SlevaNaDeti_OdMes_3", "Je vyplněn konec slevy a není vyplněn začátek"},
      {"a start before the birth year", {{"cb_SlevaNaDeti_OdRok_3", "2014"}}, false, "cb_SlevaNaDeti_OdRok_3",
       "Rok začátku slevy je menší než rok narození"},
      {"a whole birth number failing modulo 11, to be corrected", {{"se_SlevaNaDeti_RodCis2_3", "0003"}}, false,
       "se_SlevaNaDeti_RodCis1_3", "Chcete rodné číslo opravit?"},
      {"more than twelve children with rows unused", {{"cb_SlevaViceDeti", "1"}}, false, "cb_SlevaViceDeti",
       "1. řádek v seznamu dětí není použit"},
      {"a child born after the processed month", {{"se_SlevaNaDeti_RodCis1_3", "260610"}, {"cb_SlevaNaDeti_OdRok_3", "2026"}},
       false, "se_SlevaNaDeti_RodCis1_3", "datum z rodného čísla je větší než aktuální datum zpracovnání mezd"},
      {"a child in a concurrent employment is not judged here", {{"yn_Soubeh", "1"}}, false, "", nullptr},
      {"nothing but the start year with the checks off", {{"se_SlevaNaDeti_Krestni_3", ""}}, true, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    TEditorPageChecks checks;
    checks.Modes.checks_off = k.checks_off;
    // The processed month is needed to tell a child born later. It is set here by hand, as the
    // check takes it from its modes.
    checks.Modes.processed_month = 5;
    checks.Modes.processed_year = 2026;
    company.host().clear();
    checks.MarkPageChanged(kChildrenPage);
    const TCheckVerdict v = checks.CheckActivePage(kChildrenPage, "", controls);
    ExpectVerdict(v, k.focus, k.shown);
  }
  // Leaving a child's birth number in a concurrent employment refuses it;
  // leaving the start year judges it against the birth year.
  c.Set("yn_Soubeh", "1");
  const TCheckVerdict concurrent = CheckFieldOnExit("se_SlevaNaDeti_RodCis1_3", c, {});
  EXPECT_FALSE(concurrent.passes);
  EXPECT_EQ(concurrent.focus, "se_SlevaNaDeti_RodCis1_3");
  EXPECT_NE(LastMessage().find("Děti nutno zadat do hlavního pracovního poměru"), std::string::npos) << LastMessage();
  c.Set("yn_Soubeh", "0");
  // One year before the birth year. The focus returned is the year's own control, since the birth
  // number is not in question.
  c.Set("cb_SlevaNaDeti_OdRok_3", "2014");
  EXPECT_EQ(CheckFieldOnExit("cb_SlevaNaDeti_OdRok_3", c, {}).focus, "cb_SlevaNaDeti_OdRok_3");
  EXPECT_TRUE(CheckFieldOnExit("cb_SlevaNaDeti_OdRok_3", c, {.checks_off = true}).passes);
}

TEST_F(EditorChecks, TheChildrenPageOfAConcurrentEmploymentIsNeverChecked) {
  // A supporting person's birth number that is no birth number.
  c.Set("DE_RC1VO", "991399");
  c.Set("DE_RC2VO", "1234");
  pages.Modes.check_all = true;
  // The refused run comes first and leaves check_all set. A full check that passes clears it, so
  // in the other order the second run would start without the mode.
  for (const bool concurrent : {false, true}) {
    SCOPED_TRACE(concurrent);
    c.Set("yn_Soubeh", concurrent ? "1" : "0");
    // The first seven pages count as done, so the full check starts at index 7, the children page.
    // It is set again for each run because a run changes it.
    pages.PageDone = {true, true, true, true, true, true, true, false, false, false};
    const TCheckVerdict v = pages.CheckAllPages(c, {});
    EXPECT_EQ(v.passes, concurrent);
    if (!concurrent) {
      EXPECT_EQ(v.focus, "DE_RC1VO");
    }
  }
}

// Which month slots of the children's marks count, by the view of the grid,
// the working state and the discount claim (23a).
TEST(ChildDiscountMonthSlots, TheViewTheWorkingStateAndTheClaimGiveTheFirstAndLastSlotAndTheGridsSlots) {
  struct Case {
    const char* name;
    bool corrections;
    int work_status, claim, pm;
    // Holds the first slot, the last slot and the slots read from the grid. The processed month
    // lies in the range without being a grid slot, because its mark has a control of its own.
    TChildMonthSlots slots;
  };
  // In May the corrections give slots 1 to 5 with 1 to 4 from the grid; claim 3 extends the range
  // to 6 and adds 6 to the grid. Working state 10 leaves the next month alone and overrides both.
  // In December the next month is slot 13, so the list jumps from 11 to 13 and leaves out the
  // processed 12.
  const Case cases[] = {
      {"the processed month alone", false, 1, 0, 5, {5, 5, {}}},
      {"corrections: the past months from the grid", true, 1, 0, 5, {1, 5, {1, 2, 3, 4}}},
      {"starting next month: the next month alone", false, 10, 0, 5, {6, 6, {6}}},
      {"starting next month, corrections or claim 3 alike", true, 10, 3, 5, {6, 6, {6}}},
      {"claim 3: the next month beside the processed one", false, 1, 3, 5, {5, 6, {6}}},
      {"claim 3 with corrections", true, 1, 3, 5, {1, 6, {1, 2, 3, 4, 6}}},
      {"January has no past month", true, 1, 0, 1, {1, 1, {}}},
      {"starting in January of the next year", false, 10, 0, 12, {13, 13, {13}}},
      {"claim 3 in December: January of the next year", true, 0, 3, 12,
       {1, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(ChildDiscountMonthSlots(k.corrections, k.work_status, k.claim, k.pm), k.slots);
  }
  // This test does not use the fixture, so it needs a table of controls of its own.
  FakeControls c;
  for (const auto& [caption, on] : std::vector<std::pair<std::string, bool>>{
           {"Opravy", false}, {"Úprava", false}, {"Přehled", true}, {"", false}}) {
    // The view is read from the caption of the button. "Přehled" alone counts as the corrections
    // view being on, as the button then offers the way back to the overview; an empty caption
    // counts as off.
    c.Set("b_DetiOpravy", caption);
    EXPECT_EQ(ChildCorrectionsViewOn(c), on) << caption;
  }
}

// The marks of the children's months in 05/2026: a child on row 3 with the
// discount from June 2015 and the claim 1; row 4 has no child. Each case
// changes a few controls and names where the user is put back (none: the
// marks pass) and the caption and a part of the text shown.
TEST_F(EditorChecks, TheChildrensMonthMarksAreJudgedOverTheSlotsOfTheViewAndReturnToTheMarkAtFault) {
  // Marks that are not set read as empty text, which the rule accepts for a row without a child.
  // The nine or more unused rows therefore stay silent, and a case has to type a mark to make one
  // of them speak.
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"se_SlevaNaDeti_RodCis1_3", "150610"}, {"se_SlevaNaDeti_RodCis2_3", "0000"},
           {"cb_SlevaNaDeti_OdRok_3", "2015"}, {"cb_SlevaNaDeti_OdMes_3", "6"}, {"cb_UplatneniSlevy", "1"},
           {"cb_AktVyseDanZvyh_3", "1...první dítě"}, {"b_DetiOpravy", "Opravy"}}) {
    c.Set(name, value);
  }
  // The caption that switches the corrections view on, so the past months of the grid are judged
  // as well.
  const std::string on = "Přehled";
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    const char* focus;    // "": passes
    const char* caption;  // nullptr: nothing shown
    const char* shown;
  };
  // Row 4 has no child, so an "N" there is a fault wherever its month counts. In cell 4_5 it never
  // counts, because the processed May is read from cb_AktVyseDanZvyh_4. In 4_2 it counts in the
  // corrections view, and in 4_6 with claim 3. Working state 10 moves the judgement to June: an
  // unset number only warns, and a discount begun in 2015 is refused because it has to start in
  // 06/2026.
  const Case cases[] = {
      {"the first child's order in the processed month", {}, "", nullptr, nullptr},
      {"no order for a child with the discount running",
       {{"cb_AktVyseDanZvyh_3", "-...nevyživováno"}},
       "cb_AktVyseDanZvyh_3", "Chyba č. 3561 / 3", "Dítě na řádku 3 v 05/2026: je nutné zadat číslo (1,2,3)"},
      {"the label runs from the first slot of row 1 to the last of row 12",
       {{"cb_AktVyseDanZvyh_3", "-"}},
       "cb_AktVyseDanZvyh_3", "Chyba č. 3561 / 3", "L:cb_MesVyseDanZvyh_1_5 ... L:cb_MesVyseDanZvyh_12_5"},
      {"the processed month's grid cell counts for nothing beside the current mark",
       {{"cb_MesVyseDanZvyh_4_5", "N"}}, "", nullptr, nullptr},
      {"a row without a child marked in the processed month",
       {{"cb_AktVyseDanZvyh_4", "N"}},
       "cb_AktVyseDanZvyh_4", "Chyba č. 3561 / 1", "Dítě na řádku 4 v 05/2026: je jiný symbol než \"-\", \"X\""},
      {"a past month outside the corrections view is not judged", {{"cb_MesVyseDanZvyh_4_2", "N"}}, "", nullptr,
       nullptr},
      {"a past month in the corrections view returns to its cell",
       {{"cb_MesVyseDanZvyh_4_2", "N"}, {"b_DetiOpravy", on}},
       "cb_MesVyseDanZvyh_4_2", "Chyba č. 3561 / 1", "Dítě na řádku 4 v 02/2026"},
      {"the processed month is no past month of the grid",
       {{"cb_MesVyseDanZvyh_4_5", "N"}, {"b_DetiOpravy", on}}, "", nullptr, nullptr},
      {"the next month is not judged without the claim 3", {{"cb_MesVyseDanZvyh_4_6", "N"}, {"b_DetiOpravy", on}},
       "", nullptr, nullptr},
      {"the next month of the claim 3 returns to its cell",
       {{"se_SlevaNaDeti_RodCis1_3", ""}, {"cb_AktVyseDanZvyh_3", "-"}, {"cb_MesVyseDanZvyh_4_6", "N"},
        {"cb_UplatneniSlevy", "3"}},
       "cb_MesVyseDanZvyh_4_6", "Chyba č. 3561 / 1", "Dítě na řádku 4 v 06/2026"},
      {"two children with one birth number return to the first one's",
       {{"se_SlevaNaDeti_RodCis1_7", "150610"}, {"se_SlevaNaDeti_RodCis2_7", "0000"}},
       "se_SlevaNaDeti_RodCis1_3", "Chyba č. 3561 / 6", "Dítě na řádku: 3 má stejné Rodné číslo jako na řádku 7"},
      {"starting next month without the next month's number: a warning that passes",
       {{"cb_PracStav", "10"}, {"cb_MesVyseDanZvyh_3_6", "-"}},
       "", "Upozornění č. 3561 / 103", "Dítě na řádku 3 v 06/2026: nejpozdějí příští měsíc zadejte číslo (1,2,3)"},
      {"starting next month with a discount begun before it returns to its start",
       {{"cb_PracStav", "10"}, {"cb_MesVyseDanZvyh_3_6", "1"}},
       "cb_SlevaNaDeti_OdMes_3", "Chyba č. 3561 / 9", "Dítě na řádku 3 v 06/2026: období slevy OD musí být = 06/2026"},
      {"starting next month, the processed month itself is not judged",
       {{"cb_PracStav", "10"}, {"cb_MesVyseDanZvyh_3_6", "1"}, {"cb_SlevaNaDeti_OdRok_3", "2026"},
        {"cb_SlevaNaDeti_OdMes_3", "6"}, {"cb_AktVyseDanZvyh_4", "N"}},
       "", nullptr, nullptr},
      {"a category above 8 is not judged", {{"cb_KatZprac", "9"}, {"cb_AktVyseDanZvyh_3", "-"}}, "", nullptr,
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    company.host().clear();
    // Called directly and not through the page, so the rules about names and periods that come
    // before it have no say.
    const TCheckVerdict v = ValidChildDiscountMonths(controls, {.processed_month = 5, .processed_year = 2026});
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    if (k.caption == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
      continue;
    }
    // One message exactly: the first fault ends the judgement, and a warning is not repeated for
    // further rows.
    ASSERT_EQ(company.host().entries().size(), 1u) << LastMessage();
    EXPECT_EQ(company.host().entries()[0].message.caption, k.caption);
    EXPECT_NE(LastMessage().find(k.shown), std::string::npos) << LastMessage();
  }
}

// The marks close the children page: the current month's mark against the
// period, then the months; a concurrent employment's page passes at once.
TEST_F(EditorChecks, TheChildrenPageEndsWithTheCurrentMarkAndTheMonthMarks) {
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"se_SlevaNaDeti_RodCis1_3", "150610"}, {"se_SlevaNaDeti_RodCis2_3", "0000"},
           {"se_SlevaNaDeti_Krestni_3", "Eva"}, {"se_SlevaNaDeti_Prijmeni_3", "Zikmundová"},
           {"cb_SlevaNaDeti_OdRok_3", "2015"}, {"cb_SlevaNaDeti_OdMes_3", "6"}, {"cb_UplatneniSlevy", "1"},
           {"cb_AktVyseDanZvyh_3", "-"}}) {
    c.Set(name, value);
  }
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    const char* focus;
    const char* shown;
  };
  // The running discount needs a number, so "-" is refused. A discount that starts in 08/2026 must
  // not have one in 05/2026, so "1" is refused there. Both return to the current month's mark of
  // row 3.
  const Case cases[] = {
      {"no number for the running discount", {}, "cb_AktVyseDanZvyh_3", "je nutné zadat číslo (1,2,3)"},
      {"a number before the discount begins",
       {{"cb_SlevaNaDeti_OdRok_3", "2026"}, {"cb_SlevaNaDeti_OdMes_3", "8"}, {"cb_AktVyseDanZvyh_3", "1"}},
       "cb_AktVyseDanZvyh_3", "Daňové zvýhodnění v aktuálním měsíci může nabývat pouze hodnot"},
      {"the first child's number", {{"cb_AktVyseDanZvyh_3", "1"}}, "", nullptr},
      {"a concurrent employment", {{"yn_Soubeh", "1"}}, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.values) controls.Set(name, value);
    TEditorPageChecks checks;
    checks.Modes.processed_month = 5;
    checks.Modes.processed_year = 2026;
    checks.Modes.check_all = true;
    // Index 7 is the only page left open, so whatever the full check shows comes from the children
    // page.
    checks.PageDone = {true, true, true, true, true, true, true, false, true, true};
    company.host().clear();
    const TCheckVerdict v = checks.CheckAllPages(controls, {});
    ExpectVerdict(v, k.focus, k.shown);
  }
}

// The full check carries the values that follow from a passing page, as
// the check of the shown page does: the child's date of birth from the
// birth number, empty before.
TEST_F(EditorChecks, TheFullCheckCarriesTheChildsBirthDateFromTheBirthNumber) {
  // The row is valid in every rule of the page, including the mark "1" for the processed month, so
  // the checks reach the end and can derive values. De_NarozenD3 holds the blank mask of a date
  // edit and counts as empty.
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"se_SlevaNaDeti_RodCis1_3", "150610"}, {"se_SlevaNaDeti_RodCis2_3", "0000"},
           {"se_SlevaNaDeti_Krestni_3", "Eva"}, {"se_SlevaNaDeti_Prijmeni_3", "Zikmundová"},
           {"cb_SlevaNaDeti_OdRok_3", "2015"}, {"cb_SlevaNaDeti_OdMes_3", "6"}, {"cb_UplatneniSlevy", "1"},
           {"cb_AktVyseDanZvyh_3", "1"}, {"De_NarozenD3", "  .  .    "}}) {
    c.Set(name, value);
  }
  // Derived from the first part of the birth number: 150610 gives 10.06.2015.
  const std::pair<std::string, std::string> born{"De_NarozenD3", "10.06.2015"};
  TEditorPageChecks shown;
  shown.Modes.processed_month = 5;
  shown.Modes.processed_year = 2026;
  shown.MarkPageChanged(kChildrenPage);
  // The list is copied out of the temporary verdict, so it stays valid after this statement.
  const auto page = shown.CheckActivePage(kChildrenPage, "", c).follow_ups;
  EXPECT_NE(std::find(page.begin(), page.end(), born), page.end());
  TEditorPageChecks all;
  // Copied before check_all is set, so both checks work with the same processed month and only one
  // of them is a full check.
  all.Modes = shown.Modes;
  all.Modes.check_all = true;
  all.PageDone = {true, true, true, true, true, true, true, false, true, true};
  const TCheckVerdict v = all.CheckAllPages(c, {});
  EXPECT_TRUE(v.passes) << LastMessage();
  // Compared as a whole: the full check must not lose the derived values of a passing page, nor
  // add any that the check of that page alone does not give.
  EXPECT_EQ(v.follow_ups, page);
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

// The wage page judges the supplement rows rule by rule, each over the five
// rows, then the premium rows; the first refusal names the row's control.
TEST_F(EditorChecks, TheWagePageJudgesSupplementAndPremiumRowsAndReturnsToTheRefusedRowsControl) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> typed;
    const char* caption;  // of the last message; nullptr: none shown
    const char* focus;    // "": passes
  };
  // The valid row is paired with a deduction of kind 15 that has an order; without it, or with
  // that order left out, notice 3333 appears and the page still passes. A contract mark on wage
  // kind 87 is refused, as it is when clicked. Rate type 3 suits kind 87 and type 5 does not. The
  // premium rates are named ne_PremCasSazba2 but return to cb_PremCasKod_2, so the names differ in
  // their underscore.
  const Case cases[] = {
      {"a valid row",
       {{"cb_PP_Druh_1", "87"}, {"cb_PP_TypSaz_1", "3"}, {"ne_PP_Sazba_1", "500"}, {"cb_SR_Poradi_3", "2"},
        {"cb_SR_Druh_3", "15"}},
       nullptr, ""},
      {"a rate without a wage kind", {{"cb_PP_TypSaz_2", "3"}, {"ne_PP_Sazba_2", "50"}}, "Chyba č. 3290",
       "cb_PP_Druh_2"},
      {"a wage kind without a rate type", {{"cb_PP_Druh_4", "87"}, {"ne_PP_Sazba_4", "50"}}, "Chyba č. 3291",
       "cb_PP_TypSaz_4"},
      {"no rate", {{"cb_PP_Druh_1", "87"}, {"cb_PP_TypSaz_1", "3"}}, "Chyba č. 3292", "ne_PP_Sazba_1"},
      {"the contract mark of another wage kind",
       {{"cb_PP_Druh_3", "87"}, {"cb_PP_TypSaz_3", "3"}, {"ne_PP_Sazba_3", "5"}, {"chb_PP_SmlOd2024_3", "1"}},
       "Chyba č. 3293", "chb_PP_SmlOd2024_3"},
      {"a wage kind no supplement has", {{"cb_PP_Druh_5", "1"}, {"cb_PP_TypSaz_5", "3"}, {"ne_PP_Sazba_5", "5"}},
       "Chyba č. 3320", "cb_PP_Druh_5"},
      {"a pension contribution of a concurrent employment",
       {{"yn_Soubeh", "1"}, {"cb_PP_Druh_2", "85"}, {"cb_PP_TypSaz_2", "3"}, {"ne_PP_Sazba_2", "5"}},
       "Chyba č. 3322 / 2", "cb_PP_Druh_2"},
      {"rate type 11 of an agreement",
       {{"cb_DruhCinnosti", "2"}, {"cb_PP_Druh_1", "89"}, {"cb_PP_TypSaz_1", "11"}, {"ne_PP_Sazba_1", "5"}},
       "Chyba č. 3331 / 11", "cb_PP_TypSaz_1"},
      {"a rate type wage kind 87 does not take",
       {{"cb_PP_Druh_2", "87"}, {"cb_PP_TypSaz_2", "5"}, {"ne_PP_Sazba_2", "5"}}, "Chyba č. 3332 / 4",
       "cb_PP_TypSaz_2"},
      {"a contribution without its deduction is only noticed",
       {{"cb_PP_Druh_2", "87"}, {"cb_PP_TypSaz_2", "3"}, {"ne_PP_Sazba_2", "5"}}, "Upozornění č. 3333", ""},
      {"a deduction row without an order pairs nothing",
       {{"cb_PP_Druh_2", "87"}, {"cb_PP_TypSaz_2", "3"}, {"ne_PP_Sazba_2", "5"}, {"cb_SR_Druh_7", "15"}},
       "Upozornění č. 3333", ""},
      {"a percent of the second period premium without its period", {{"ne_PremMesProc_2", "10"}},
       "Chyba č. 3351", "ne_PremMesProc_2"},
      {"a period premium without its wage kind", {{"cb_PremMesObd_1", "1"}}, "Chyba č. 3370", "cb_PremMesKod_1"},
      {"a monthly premium rate without its wage kind", {{"ne_PremCasSazba2", "150.25"}}, "Chyba č. 3771",
       "cb_PremCasKod_2"},
      {"category 9 has no supplement rules", {{"cb_KatZprac", "9"}, {"cb_PP_TypSaz_2", "3"}, {"ne_PP_Sazba_2", "50"}},
       nullptr, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.typed) controls.Set(name, value);
    company.host().clear();
    TEditorPageChecks checks;
    // No change mark is needed: a new object has no page checked, so its first check judges the
    // page.
    const TCheckVerdict v = checks.CheckActivePage(1, "", controls);
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    if (k.caption == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
    } else {
      ASSERT_FALSE(company.host().entries().empty());
      EXPECT_EQ(company.host().entries().back().message.caption, k.caption) << LastMessage();
    }
    // The checks off judge no row.
    checks.Modes.checks_off = true;
    // A case that passed has left the page checked. Without this mark its second check would pass
    // for that reason and say nothing about the mode.
    checks.MarkPageChanged(1);
    EXPECT_TRUE(checks.CheckActivePage(1, "", controls).passes);
  }
}

// From 09/2024 rate types 11, 13 and 14 are refused for an agreement to
// perform a job and for small-scope employment: on the wage page at the
// rate type; on the basic page small scope at the activity detail, while an
// agreement is shown, sends the user to the activity kind and passes.
TEST_F(EditorChecks, ASupplementRateTypeOfAnAgreementIsRefusedOnTheWagePageAndOnlyShownOnTheBasicPage) {
  struct Case {
    int month, year;
    const char* detail;     // 3e
    int page;
    bool passes;
    const char* focus;
    const char* caption;  // nullptr: none shown
  };
  // The same values give three verdicts in 10/2024: an error at the rate type on the wage page, a
  // message on the basic page that passes and moves the user to the kind, and an error at the
  // detail for small scope. In 08/2024, before the rule applies, both pages are silent.
  const Case cases[] = {
      {10, 2024, "0", 1, false, "cb_PP_TypSaz_3", "Chyba č. 3331 / 11"},
      {10, 2024, "0", 0, true, "cb_DruhCinnosti", "Chyba č. 3331 / 2"},
      {10, 2024, "3", 0, false, "cb_SpecCinnosti", "Chyba č. 3331 / 7"},
      {8, 2024, "0", 1, true, "", nullptr},
      {8, 2024, "0", 0, true, "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.month) + "/" + std::to_string(k.page) + "/" + k.detail);
    // The rule depends on the processed period, so the period is replaced for this case. The
    // installed object is kept in a variable and lasts until the end of the loop body.
    samples::TestCompanyPeriod period({.year = static_cast<std::uint16_t>(k.year),
                                           .month = static_cast<std::uint8_t>(k.month), .plant = 3});
    auto installed = period.Install();
    FakeControls controls = c;
    // The small-scope case on the basic page needs kind 0, so that detail 3 alone triggers the
    // rule; the other cases are agreements of kind 2.
    controls.Set("cb_DruhCinnosti", k.page == 0 && *k.detail == '3' ? "0" : "2");
    controls.Set("cb_SpecCinnosti", k.detail);
    controls.Set("ne_SkutUvazek", "10");
    controls.Set("cb_PP_Druh_3", "89");
    // Rate type 13 is reported on the wage page as 3331 / 11, the same code that type 11 gets in
    // the test before. The sub-code names the rule and not the rate type.
    controls.Set("cb_PP_TypSaz_3", "13");
    controls.Set("ne_PP_Sazba_3", "5");
    // The contribution's deduction, so that only the rate type is judged.
    controls.Set("cb_SR_Poradi_0", "1");
    controls.Set("cb_SR_Druh_0", "24");
    company.host().clear();
    TEditorPageChecks checks;
    const TCheckVerdict v = checks.CheckActivePage(k.page, "", controls);
    EXPECT_EQ(v.passes, k.passes) << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    if (k.caption == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
    } else {
      ASSERT_FALSE(company.host().entries().empty());
      EXPECT_EQ(company.host().entries().back().message.caption, k.caption) << LastMessage();
    }
  }
}

TEST_F(EditorChecks, LeavingASupplementWageKindJudgesItsRowUnderTheCodeOfAChangedRow) {
  // Kind 1 is a wage kind no supplement takes. The row has neither a rate type nor a rate, yet
  // leaving the kind reports the kind and not the other gaps.
  c.Set("cb_PP_Druh_4", "1");
  TCheckVerdict v = CheckFieldOnExit("cb_PP_Druh_4", c, {});
  EXPECT_FALSE(v.passes);
  EXPECT_EQ(v.focus, "cb_PP_Druh_4");
  EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3320");
  EXPECT_TRUE(CheckFieldOnExit("cb_PP_Druh_4", c, {.checks_off = true}).passes);
  // Another row's wage kind is not judged when this one is left.
  c.Set("cb_PP_Druh_4", "0");
  // Row 4 is valid again and row 5 is not. Leaving row 4 stays silent, so the fault in row 5 waits
  // for its own field or for the page.
  c.Set("cb_PP_Druh_5", "1");
  EXPECT_TRUE(CheckFieldOnExit("cb_PP_Druh_4", c, {}).passes);

  // The exclusion of allowance and voucher deduction works on leaving the field too, and the field
  // left is the one refused.
  c.Set("ne_StravenkovyPausal", "100");
  c.Set("ne_HodnStravenky", "50");
  v = CheckFieldOnExit("ne_HodnStravenky", c, {});
  EXPECT_FALSE(v.passes);
  EXPECT_EQ(v.focus, "ne_HodnStravenky");
  EXPECT_NE(LastMessage().find("je již zadána hodnota Stravenkového paušálu"), std::string::npos) << LastMessage();
}

// Working state 30 is never typed; 31 only for an employee never paid.
// Judged on leaving the state and first on every basic page check.
TEST_F(EditorChecks, WorkingState30IsRefusedAnd31OnlyForAnEmployeeWhoHasBeenPaid) {
  // Whether the employee was ever paid is not a control; it reaches the check through
  // has_wage_months in the modes.
  struct Case {
    const char* status;
    bool paid;
    bool checks_off;
    const char* message;  // nullptr: passes without one
  };
  // State 30 is refused for someone never paid, so payment does not matter to it. State 31 is
  // refused for a paid employee and accepted for an unpaid one. With the checks off both go
  // through.
  const Case cases[] = {
      {"30", false, false, "Pracovní stav již nesmí mít hodnotu 30 (10d - Pracovní stav)"},
      {"31", true, false, "hodnotu 31 - lze nastavit jen u zaměstnance, který nenastoupil."},
      {"31", false, false, nullptr},
      {"30", false, true, nullptr},
      {"31", true, true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.status) + (k.paid ? " paid" : "") + (k.checks_off ? " off" : ""));
    FakeControls controls = c;
    controls.Set("cb_PracStav", k.status);
    const TCheckModes modes{.checks_off = k.checks_off, .has_wage_months = k.paid};
    // The combo and its picker share the rule, and the focus goes to the combo in either case.
    for (const char* control : {"cb_PracStav", "b_PracStav"}) {
      company.host().clear();
      const TCheckVerdict v = CheckFieldOnExit(control, controls, modes);
      EXPECT_EQ(v.passes, k.message == nullptr);
      EXPECT_EQ(v.focus, k.message == nullptr ? "" : "cb_PracStav");
      if (k.message != nullptr) {
        ASSERT_FALSE(company.host().entries().empty());
        EXPECT_EQ(LastMessage(), std::string("Chyba: ") + k.message);
      }
    }
    if (k.message != nullptr) {
      TEditorPageChecks checks;
      checks.Modes = modes;
      company.host().clear();
      // Another field of the editor is named as the active one, so the refusal comes from the page
      // check and not from leaving the state.
      const TCheckVerdict v = checks.CheckActivePage(0, "ne_MzdZaklad", controls);
      EXPECT_FALSE(v.passes);
      EXPECT_EQ(v.focus, "cb_PracStav");
      EXPECT_EQ(LastMessage(), std::string("Chyba: ") + k.message) << "the state is judged before any other rule of the page";
    }
  }
}

// The maternity and parental dates, the health-leave days in the company's
// unit, the insurance days after the pension entitlement and the pension
// findings, which move the user but never keep him on the page.
TEST_F(EditorChecks, TheHolidayAndTotalsPagesJudgeLeaveDatesSickDaysAndPensions) {
  struct Case {
    const char* name;
    int page;
    std::map<std::string, std::string> typed;
    int sick_days_type;
    bool passes;
    const char* focus;
    const char* shown;  // part of the last message; nullptr: none shown
  };
  // The unit follows sick_days_type: with 3 the hours are compared, 10 against 8, and with 2 the
  // days, 3 against 2, while the same excess of hours passes. The pension findings pass but name a
  // control, cb_Duchodce on the basic page and de_DuchOd on the totals page. The pensioner on the
  // basic page has cb_SrazitZdravPoj set to 3, since insurance not paid by the state would be
  // refused first.
  const Case cases[] = {
      {"a maternity start without its end", 2, {{"de_MD_Od", "01.03.2026"}}, 0, false, "de_MD_Do",
       "Není vyplněno datum konce"},
      {"a maternity end without its start", 2, {{"de_MD_Do", "01.03.2026"}}, 0, false, "de_MD_Od",
       "Není vyplněno datum začátku"},
      {"a maternity start after its end", 2, {{"de_MD_Od", "02.03.2026"}, {"de_MD_Do", "01.03.2026"}}, 0, false,
       "de_MD_Do", "Datum začátku nemůže být větší jak datum konce"},
      {"a maternity leave", 2, {{"de_MD_Od", "01.03.2026"}, {"de_MD_Do", "31.08.2026"}}, 0, true, "", nullptr},
      {"a parental leave end without its start", 2, {{"de_KonRD", "01.03.2026"}}, 0, false, "de_ZacRD",
       "Není vyplněno datum začátku"},
      {"an allowance end without the leave's start", 2, {{"de_KonPobRP", "01.03.2026"}}, 0, false, "de_KonPobRP",
       "Nemůže být zadáno, když není zadán údaj 54a-Začátek RD"},
      {"an allowance end before the leave's start", 2,
       {{"de_ZacRD", "01.03.2026"}, {"de_KonRD", "01.06.2026"}, {"de_KonPobRP", "01.02.2026"}}, 0, false,
       "de_KonPobRP", "Musí být vyšší než datum v údaji 54a-Začátek RD"},
      {"sick hours above the entitlement in hours", 2, {{"ne_SickDaysHod", "10"}, {"ne_SickDaysNarokHod", "8"}}, 3,
       false, "ne_SickDaysHod", "Hodnota je vyšší než Nárok na zdravotní volno"},
      {"the hours are not judged when the company counts days", 2,
       {{"ne_SickDaysHod", "10"}, {"ne_SickDaysNarokHod", "8"}}, 2, true, "", nullptr},
      {"sick days above the entitlement in days", 2, {{"ne_SickDays", "3"}, {"ne_SickDaysNarok", "2"}}, 2, false,
       "ne_SickDays", "Hodnota je vyšší než Nárok na zdravotní volno"},
      {"insurance days without the entitlement date", 4, {{"ne_KDnyPojPoNaroku", "5"}}, 0, false,
       "ne_KDnyPojPoNaroku", "63d-Dny pojištění je nenulové"},
      {"a pensioner without a retirement date on the totals page", 4, {{"cb_Duchodce", "1"}}, 0, true, "de_DuchOd",
       "3815"},
      {"a pensioner without a retirement date on the basic page", 0,
       {{"cb_Duchodce", "1"}, {"cb_SrazitZdravPoj", "3"}}, 0, true, "cb_Duchodce", "3815"},
      {"a retirement date without the pension on the basic page", 0, {{"de_DuchOd", "01.01.2026"}}, 0, true,
       "cb_Duchodce", "chybí indikace starobního důchodce"},
      {"a retirement date without the pension on the totals page", 4, {{"de_DuchOd", "01.01.2026"}}, 0, true,
       "de_DuchOd", "chybí indikace starobního důchodce"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    for (const auto& [name, value] : k.typed) controls.Set(name, value);
    company.host().clear();
    TEditorPageChecks checks;
    checks.Modes.sick_days_type = k.sick_days_type;
    const TCheckVerdict v = checks.CheckActivePage(k.page, "", controls);
    // Passing and focus are compared separately here, because the pension cases pass and still
    // have a focus.
    EXPECT_EQ(v.passes, k.passes) << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    if (k.shown == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
    } else {
      EXPECT_NE(LastMessage().find(k.shown), std::string::npos) << LastMessage();
    }
  }
}

TEST_F(EditorChecks, LeavingAMaternityDateChecksOnlyItsTextAndTheBalanceKeepsBelow260Days) {
  // A start without an end is refused by the page but not on leaving the field, since the user may
  // be on his way to type the end.
  c.Set("de_MD_Od", "1.3.2026");
  TCheckVerdict v = CheckFieldOnExit("de_MD_Od", c, {});
  EXPECT_TRUE(v.passes) << "the missing end is the page's finding";
  EXPECT_EQ(v.rewritten_text, "01.03.2026");
  // 31.02. does not exist, so the text check refuses the end even though the start is valid.
  c.Set("de_MD_Do", "31.02.2026");
  EXPECT_FALSE(CheckFieldOnExit("de_MD_Do", c, {}).passes);
  // The limit is inclusive: 259 days pass, and 260 are refused with the value quoted in the
  // message.
  for (const auto& [balance, passes] : {std::pair{"259", true}, std::pair{"260", false}}) {
    SCOPED_TRACE(balance);
    company.host().clear();
    c.Set("ne_ZustatMatDov", balance);
    v = CheckFieldOnExit("ne_ZustatMatDov", c, {});
    EXPECT_EQ(v.passes, passes);
    if (!passes) {
      EXPECT_EQ(v.focus, "ne_ZustatMatDov");
      EXPECT_NE(LastMessage().find("Hodnota je větší než 259 \"260\""), std::string::npos) << LastMessage();
    }
    EXPECT_TRUE(CheckFieldOnExit("ne_ZustatMatDov", c, {.checks_off = true}).passes);
  }
}

TEST_F(EditorChecks, AChangedActivityIsJudgedAtOnceAndANewStatutoryKindWarnsWithoutItsMark) {
  struct Case {
    const char* control;
    const char* kind;
    const char* detail;
    const char* mark;  // the entry 62e shows
    // The activity kind the record had when it was opened. The warning compares it with the kind
    // now typed to see whether a statutory kind is new.
    int loaded;
    bool checks_off;
    bool passes;
    const char* message_part;  // "": nothing shown
  };
  // Kind 4 allows details 1, 3 and 6, so detail 0 is refused at whichever of the two controls was
  // changed. With detail 1 the warning appears when the kind was changed, the loaded kind was 0
  // and 62e does not show "S". A loaded kind of 3 silences it, as does changing only the detail. A
  // control that is not about the activity is not judged at all.
  const Case cases[] = {
      {"cb_DruhCinnosti", "4", "0", " ...Ne", 0, false, false, "Pro Druh činnosti 4 může být Specifikace činnosti pouze 1, 3, 6"},
      {"cb_SpecCinnosti", "4", "0", " ...Ne", 0, false, false, "Pro Druh činnosti 4 může být Specifikace činnosti pouze 1, 3, 6"},
      {"cb_DruhCinnosti", "4", "0", " ...Ne", 0, true, true, ""},
      {"cb_DruhCinnosti", "4", "1", " ...Ne", 0, false, true, "Chybí označení \"S\" v údaji 62e - statutární zástupce (Nápočty)"},
      {"cb_DruhCinnosti", "4", "1", "S...Ano", 0, false, true, ""},
      // Already a statutory kind at the opening, or only the detail changed: no warning.
      {"cb_DruhCinnosti", "4", "1", " ...Ne", 3, false, true, ""},
      {"cb_SpecCinnosti", "4", "1", " ...Ne", 0, false, true, ""},
      {"cb_DruhCinnosti", "0", "3", " ...Ne", 4, false, true, ""},
      {"cb_KatZprac", "4", "0", " ...Ne", 0, false, true, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + " " + k.kind + "/" + k.detail + " loaded " + std::to_string(k.loaded));
    c.Set("cb_DruhCinnosti", k.kind);
    c.Set("cb_SpecCinnosti", k.detail);
    c.Set("cb_StatutarZast", k.mark);
    const std::size_t before = company.Messages().size();
    const TCheckVerdict v = CheckActivityChange(k.control, c, {.checks_off = k.checks_off}, k.loaded);
    EXPECT_EQ(v.passes, k.passes);
    EXPECT_EQ(v.focus, k.passes ? "" : k.control);
    if (*k.message_part == '\0') {
      EXPECT_EQ(company.Messages().size(), before) << LastMessage();
    } else {
      // Exactly one new message, so a refused activity does not bring the warning along as well.
      ASSERT_EQ(company.Messages().size(), before + 1);
      EXPECT_NE(LastMessage().find(k.message_part), std::string::npos) << LastMessage();
    }
  }
  // The host is not emptied in the loop, so its last entry is the warning of the fourth case; the
  // cases after it showed nothing.
  EXPECT_EQ(company.host().entries().back().message.caption, "Upozornění č. 3231");
}

// An employee being put into the register: the working-state check gives
// the first period of his sickness-insurance base, on leaving the state and
// in the basic page's check; a state the activation cannot have refuses
// without moving the user.
TEST_F(EditorChecks, AnActivationGivesTheFirstSicknessBasePeriodByTheWorkingState) {
  struct Case {
    const char* name;
    int month, year;
    const char* status;
    const char* end_after;  // de_Vystup; "": empty
    bool activation;
    // An empty optional means that nothing is written. That differs from the period 0/0, which is
    // written for an ended employment without an end date.
    std::optional<core::TYPOBDOBI> written;
    bool passes;
  };
  using P = core::TYPOBDOBI;
  // The first period lies twelve months back. State 1 in 05/2025 gives 05/2024. State 10 counts
  // from the next month and gives 06/2024, and in December the next month is 01/2026, which gives
  // 01/2025. An ended employment counts from its end: 01.03.2025 gives 03/2024. State 31 passes
  // without writing anything, and 15 is refused.
  const Case cases[] = {
      {"in the register", 5, 2025, "1", "", true, P{5, 2024}, true},
      {"from next month", 5, 2025, "10", "", true, P{6, 2024}, true},
      {"from next month, in December", 12, 2025, "10", "", true, P{1, 2025}, true},
      {"ended", 5, 2025, "22", "01.03.2025", true, P{3, 2024}, true},
      {"ended without an end", 5, 2025, "22", "", true, P{0, 0}, true},
      {"not yet started", 5, 2025, "31", "", true, std::nullopt, true},
      {"a state no activation has", 5, 2025, "15", "", true, std::nullopt, false},
      {"no activation", 5, 2025, "1", "", false, std::nullopt, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControls controls = c;
    controls.Set("cb_PracStav", k.status);
    controls.Set("de_Vystup", k.end_after);
    std::vector<core::TYPOBDOBI> written;
    // The callback holds a reference to the local list, and the modes copied into the page check
    // later share it. The list is therefore emptied between the two runs.
    const TCheckModes modes{.processed_month = k.month,
                            .processed_year = k.year,
                            .activation_check = k.activation,
                            .write_first_base_period = [&](core::TYPOBDOBI p) { written.push_back(p); }};
    const std::vector<core::TYPOBDOBI> expected =
        k.written ? std::vector<core::TYPOBDOBI>{*k.written} : std::vector<core::TYPOBDOBI>{};
    company.host().clear();
    const TCheckVerdict left = CheckFieldOnExit("cb_PracStav", controls, modes);
    EXPECT_EQ(left.passes, k.passes);
    // Empty even for the refused state 15: the verdict stops the user without naming a control.
    EXPECT_EQ(left.focus, "");
    EXPECT_EQ(written, expected);
    if (!k.passes) {
      EXPECT_EQ(LastMessage(),
                "Interní nečekávaná chyba: Zaměstnanec se převádí do stavu a přesto má hodnotu PS jinou\rnež "
                "1-7,10,20-27. Hodnota=15\rKontaktujte prosím naši firmu");
    }
    written.clear();
    TEditorPageChecks checks;
    checks.Modes = modes;
    const TCheckVerdict page = checks.CheckActivePage(0, "", controls);
    // For the other states the page may pass or not by its many other rules, which are not the
    // matter here; only the refusal is certain.
    if (!k.passes) {
      EXPECT_FALSE(page.passes);
    }
    EXPECT_EQ(written, expected) << "the basic page's check writes it first";
  }
}

// Activity kind 22 is reported from April 2026: an earlier month's finding
// is shown when 62m changes and on the totals page, but passes. The totals
// page completes an empty entitlement date from the retirement date.
TEST_F(EditorChecks, TheTotalsPageJudgesTheStartOfKind22AndCompletesThePensionEntitlementDate) {
  struct Case {
    const char* name;
    int month;
    const char* kind;
    const char* status;
    bool shown;
  };
  // State 10 means a start in the next month, so in March kind 22 starts in April, when it is
  // allowed, and nothing is shown. In working state 0 the same month brings the finding.
  const Case cases[] = {
      {"kind 22 in March", 3, "22", "0", true},
      {"kind 22 from next month in March", 3, "22", "10", false},
      {"kind 22 in April", 4, "22", "0", false},
      {"another kind in March", 3, "2", "0", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    samples::TestCompanyPeriod period({.year = 2026, .month = static_cast<std::uint8_t>(k.month)});
    const auto installed = period.Install();
    FakeControls controls = c;
    controls.Set("cb_DruhCinnosti", k.kind);
    controls.Set("cb_PracStav", k.status);
    for (const bool on_page : {false, true}) {
      company.host().clear();
      TEditorPageChecks checks;
      // The totals page and the change of 62m have to tell the same finding. An empty control name
      // marks the check of the whole page.
      const TCheckVerdict v = on_page ? checks.CheckActivePage(4, "", controls)
                                      : CheckActivityChange("cb_DruhCinnostiProCSSZ", controls, {}, 0);
      EXPECT_TRUE(v.passes);
      EXPECT_EQ(v.focus, "");
      // The finding never refuses and never moves the user, so its text is the only thing that
      // separates the cases. The search result is turned into yes or no and compared with the
      // expectation.
      EXPECT_EQ(LastMessage().find("Druh činnosti 22 lze používat až od 04/2026") != std::string::npos, k.shown)
          << LastMessage();
    }
    company.host().clear();
    EXPECT_TRUE(CheckActivityChange("cb_DruhCinnostiProCSSZ", controls, {.checks_off = true}, 0).passes);
    EXPECT_TRUE(company.host().entries().empty());
  }
  using FollowUps = std::vector<std::pair<std::string, std::string>>;
  // The entitlement date is completed only when it is empty and there is a retirement date to
  // copy. A date already typed, 01.02.2026, is left alone even though it differs.
  const struct {
    const char* retirement;
    const char* entitlement;
    FollowUps follow_ups;
  } dates[] = {
      {"01.03.2026", "", {{"de_Narok", "01.03.2026"}}},
      {"01.03.2026", "01.02.2026", {}},
      {"", "", {}},
  };
  for (const auto& d : dates) {
    SCOPED_TRACE(std::string(d.retirement) + " / " + d.entitlement);
    FakeControls controls = c;
    controls.Set("cb_Duchodce", "1");
    controls.Set("de_DuchOd", d.retirement);
    controls.Set("de_Narok", d.entitlement);
    TEditorPageChecks checks;
    const TCheckVerdict v = checks.CheckActivePage(4, "", controls);
    EXPECT_TRUE(v.passes);
    // Handed back as a value to write and not written by the check, so the controls given to it
    // stay as they were.
    EXPECT_EQ(v.follow_ups, d.follow_ups);
  }
}

// The basic page's rules over the dates of the employment and of its end,
// the insurer's period, state-paid insurance, the previous and the
// concurrent employment: each refusal returns to the item the rule is
// about, with the rule's code.
TEST_F(EditorChecks, TheBasicPageJudgesTheEmploymentsDatesInsuranceAndRelatedEmployments) {
  // The main employment 7 of a concurrent one: insurer 211, discount claimed.
  payrolldata::TMasterRelations relations({payrolldata::RelationItems{.employee_id = 70,
                                                                      .personal_number = 7,
                                                                      .unit = 3,
                                                                      .concurrent = false,
                                                                      .ps = 0,
                                                                      .insurer = 211,
                                                                      .claim_23a = 1,
                                                                      .education = 'K',
                                                                      .birth_12 = "800315",
                                                                      .birth_13 = "0001",
                                                                      .text_376 = "Zikmund"}});
  struct Case {
    const char* name;
    std::map<std::string, std::string> typed;
    std::uint8_t stored_exit_set;
    const char* focus;  // "": the page passes
    const char* shown;  // part of the last message; nullptr: none shown
  };
  // An ended employment must end before the processed 05/2026 and an active one must not, so
  // 15.05.2026 and 30.04.2026 are each refused in one of the two states. A birth on 15.03.2007
  // makes the employee 12 at the start on 01.02.2020. For the concurrent employment "7 ..." is
  // found by its leading number: insurer 111 differs from the main one's 211, and with the insurer
  // equal an unset claim differs from the claim 1.
  const Case cases[] = {
      {"start of work before the employment was concluded", {{"de_Vstup", "01.01.2020"}}, 0, "de_Vstup",
       "Chyba č. 3161"},
      {"start of work on the day the employment was concluded", {{"de_Vstup", "01.02.2020"}}, 0, "", nullptr},
      {"start of work after the actual end",
       {{"de_SkutVystup", "31.05.2026"}, {"cb_DuvVystupu", "25"}, {"de_Vstup", "01.06.2026"}}, 0, "de_Vstup",
       "Chyba č. 3055"},
      {"an ended employment's end in the processed month",
       {{"cb_PracStav", "20"}, {"de_SkutVystup", "15.05.2026"}, {"cb_DuvVystupu", "25"}}, 0, "de_SkutVystup",
       "Chyba č. 3051"},
      {"an active employment's end before the processed month",
       {{"de_SkutVystup", "30.04.2026"}, {"cb_DuvVystupu", "25"}}, 0, "de_SkutVystup", "Chyba č. 3216"},
      {"entry next month entered in this month", {{"cb_PracStav", "10"}, {"de_Nastup", "01.05.2026"}}, 0, "de_Nastup",
       "Chyba č. 3125"},
      {"an employment concluded before the age of 14", {{"de_Narozen", "15.03.2007"}}, 0, "de_Nastup",
       "Chyba č. 3126"},
      {"a reason of ending without the end", {{"cb_DuvVystupu", "25"}}, 0, "de_SkutVystup", "Chyba č. 3203 / 2"},
      {"reason 16 needs no end", {{"cb_DuvVystupu", "16"}}, 0, "", nullptr},
      {"an end the computation has not set yet",
       {{"cb_PracStav", "20"}, {"de_SkutVystup", "30.04.2026"}, {"cb_DuvVystupu", "25"}}, 0, "cb_PracStav",
       "Chyba č. 3192 / 1"},
      {"an end the computation has set",
       {{"cb_PracStav", "20"}, {"de_SkutVystup", "30.04.2026"}, {"cb_DuvVystupu", "25"}}, 1, "", nullptr},
      {"the insurer's last year without its month", {{"cb_PojistovnaRok", "2026"}}, 0, "cb_PojistovnaMes",
       "Chyba č. 3205 / 1"},
      {"the insurer's last month without its year", {{"cb_PojistovnaMes", "6"}}, 0, "cb_PojistovnaRok",
       "Chyba č. 3205 / 2"},
      {"a pensioner whose insurance the state does not pay", {{"cb_Duchodce", "1"}, {"de_DuchOd", "01.01.2026"}}, 0,
       "cb_SrazitZdravPoj", "Chyba č. 3281 / 1"},
      {"a job seeker whose insurance the state does not pay", {{"cb_UchazecUP", "1"}}, 0, "cb_SrazitZdravPoj",
       "Chyba č. 3058 / 2"},
      {"a previous employment that starts after it ended",
       {{"de_PredNast", "01.06.2019"}, {"de_SkutPredVyst", "31.12.2018"}}, 0, "de_PredNast", "Chyba"},
      {"a previous employment's end without its start", {{"de_SkutPredVyst", "31.12.2018"}}, 0, "de_PredNast",
       "Chyba"},
      {"a previous employment ending after this one was concluded",
       {{"de_PredNast", "01.01.2019"}, {"de_SkutPredVyst", "01.03.2020"}}, 0, "de_SkutPredVyst", "Chyba"},
      {"a concurrent employment of a main one that does not exist", {{"yn_Soubeh", "1"}, {"stcb_SoubehOsCis", "8"}},
       0, "stcb_SoubehOsCis", "Chyba č. 3240"},
      {"a concurrent employment with another insurer than its main one",
       {{"yn_Soubeh", "1"}, {"stcb_SoubehOsCis", "7 Zikmund"}, {"cb_SrazitZdravPoj", "1"}, {"cb_Pojistovna", "111"},
        {"cb_UplatneniSlevy", "1"}},
       0, "stcb_SoubehOsCis", "Chyba č. 3243 / 2"},
      {"a concurrent employment claiming the discount unlike its main one",
       {{"yn_Soubeh", "1"}, {"stcb_SoubehOsCis", "7 Zikmund"}, {"cb_SrazitZdravPoj", "1"}, {"cb_Pojistovna", "211"}},
       0, "cb_UplatneniSlevy", "Chyba č. 3243 / 3"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Typed also empties the host, so the caption examined below belongs to this case.
    const FakeControls controls = Typed(k.typed);
    TEditorPageChecks checks;
    // Tells whether the computation has already recorded the end. The same dates in state 20 are
    // refused with 0 and pass with 1.
    checks.Modes.stored_exit_set = k.stored_exit_set;
    // The main employment is looked up here by its personal number. The list holds number 7 alone,
    // so 8 is reported as not existing.
    checks.Modes.master_list = &relations;
    checks.MarkPageChanged(0);
    const TCheckVerdict v = checks.CheckActivePage(0, "", controls);
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    ExpectCaption(k.shown);
  }
}

// Leaving the start of work or the actual end judges them; leaving the
// place of payment, the advance or the legal weekly hours corrects them.
TEST_F(EditorChecks, LeavingTheEmploymentsDatesJudgesThemAndLeavingItsAmountsCorrectsThem) {
  struct Case {
    const char* left;
    std::map<std::string, std::string> typed;
    const char* focus;  // "": passes
    const char* shown;  // the last message's caption starts so ("": any); nullptr: none shown
    std::vector<std::pair<std::string, double>> values;
  };
  // Read from the settings in force rather than written as a number, so the expectation follows
  // the company's full week.
  const double full_week = payrolldata::CurrentRuleSettings().full_weekly_hours;
  // Leaving de_Vystup judges the actual end as well. The correcting fields pass and return a
  // value: a place of payment of 0 becomes 3, an advance of 1000 in state 1 becomes 0 with a
  // notice, and legal hours of 0 become the full week except in category 9. A child born in
  // 03/2026 during maternity leave only warns, and one born in the processed May does not.
  const Case cases[] = {
      {"de_Vstup", {{"de_Vstup", "01.01.2020"}}, "de_Vstup", "Chyba č. 3161", {}},
      {"de_Vstup", {{"de_Vstup", "1.3.2020"}}, "", nullptr, {}},
      {"de_Vstup", {{"de_Vstup", ""}}, "de_Vstup", "Chyba", {}},
      {"de_SkutVystup", {{"de_SkutVystup", "15.03.2025"}, {"cb_DuvVystupu", "25"}}, "de_SkutVystup", "Chyba č. 3210",
       {}},
      {"de_Vystup", {{"de_SkutVystup", "15.03.2025"}, {"cb_DuvVystupu", "25"}}, "de_SkutVystup", "Chyba č. 3210", {}},
      {"de_SkutVystup", {{"de_SkutVystup", "31.05.2026"}, {"cb_SpecCinnosti", "2"}}, "cb_SpecCinnosti",
       "Chyba č. 3212", {}},
      {"de_SkutVystup", {{"de_SkutVystup", "31.05.2026"}}, "", nullptr, {}},
      {"ne_MistoVyplaty", {{"ne_MistoVyplaty", "0"}}, "", nullptr, {{"ne_MistoVyplaty", 3}}},
      {"ne_MistoVyplaty", {{"ne_MistoVyplaty", "5"}}, "", nullptr, {}},
      {"ne_Zaloha", {{"ne_Zaloha", "1000"}, {"cb_PracStav", "1"}}, "", "Upozornění", {{"ne_Zaloha", 0}}},
      {"ne_Zaloha", {{"ne_Zaloha", "1000"}}, "", nullptr, {}},
      {"ne_ZakonUvazek", {{"ne_ZakonUvazek", "0"}}, "", nullptr, {{"ne_ZakonUvazek", full_week}}},
      {"ne_ZakonUvazek", {{"ne_ZakonUvazek", "0"}, {"cb_KatZprac", "9"}}, "", nullptr, {}},
      // A birth in a past period during maternity leave only warns.
      {"de_DatumNarPoslDitete", {{"de_DatumNarPoslDitete", "15.03.2026"}, {"cb_PracStav", "1"}}, "", "", {}},
      {"de_DatumNarPoslDitete", {{"de_DatumNarPoslDitete", "15.05.2026"}, {"cb_PracStav", "1"}}, "", nullptr, {}},
      {"de_DatumNarPoslDitete", {{"de_DatumNarPoslDitete", "15.03.2026"}}, "", nullptr, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.left) + " " + (k.typed.empty() ? "" : k.typed.begin()->second));
    // The controls are built while the arguments are evaluated, so the host is emptied before the
    // check shows anything.
    const TCheckVerdict v = CheckFieldOnExit(k.left, Typed(k.typed), {});
    EXPECT_EQ(v.passes, *k.focus == '\0') << LastMessage();
    EXPECT_EQ(v.focus, k.focus);
    EXPECT_EQ(v.values, k.values);
    ExpectCaption(k.shown);
    // Only the field left takes the rewritten text of the date judged.
    if (std::string_view(k.left) == "de_Vystup") {
      // The date judged is de_SkutVystup while the field left is de_Vystup; a rewritten text would
      // land in the wrong field.
      EXPECT_FALSE(v.rewritten_text.has_value());
    }
  }
}

// The basic page clears an advance outside working state 0, with the rule's
// notice and then word that it is gone, both when judged whole and with the
// checks off; in working state 0 or for category 3 the advance stands.
TEST_F(EditorChecks, TheBasicPageClearsAnAdvanceOutsideWorkingState0AndSaysSo) {
  struct Case {
    const char* category;
    const char* state;
    bool checks_off;
    bool cleared;
  };
  // The category and the state decide, and the mode does not: category 2 loses its advance with
  // the checks off, and category 3 keeps it either way.
  const Case cases[] = {
      {"1", "1", false, true}, {"2", "1", true, true}, {"1", "0", false, false},
      {"3", "1", false, false}, {"3", "1", true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.category) + "/" + k.state + (k.checks_off ? " off" : ""));
    const FakeControls controls = Typed({{"ne_Zaloha", "800"}, {"cb_KatZprac", k.category}, {"cb_PracStav", k.state}});
    TEditorPageChecks checks;
    checks.Modes.checks_off = k.checks_off;
    checks.MarkPageChanged(0);
    const TCheckVerdict v = checks.CheckActivePage(0, "", controls);
    const std::vector<std::pair<std::string, double>> cleared{{"ne_Zaloha", 0}};
    std::vector<std::pair<std::string, double>> advance;
    // The verdict may carry corrections of other fields too, so only those of the advance are
    // taken out for the comparison.
    for (const auto& value : v.values) {
      if (value.first == "ne_Zaloha") advance.push_back(value);
    }
    // A named empty list, because both branches of the conditional below need the same type.
    const std::vector<std::pair<std::string, double>> kept{};
    EXPECT_EQ(advance, k.cleared ? cleared : kept) << LastMessage();
    const auto messages = company.Messages();
    // Two messages are given one after the other, and other rules may add theirs, so each is
    // looked for among all of them and not just in the last.
    const bool told = std::any_of(messages.begin(), messages.end(),
                                  [](const std::string& m) { return m.find("Záloha byla vynulována") != std::string::npos; });
    const bool noticed = std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
      return m.find("Záloha je přípustná pouze pro pracovní stav 0. Zálohu vynulujeme!") != std::string::npos;
    });
    EXPECT_EQ(told, k.cleared);
    EXPECT_EQ(noticed, k.cleared);
  }
}

}  // namespace
}  // namespace pel::editors::master
