// The settlement editor's rules without its window: items by number, the
// store with its limits and stages, the checks of a save, the children's
// rows and the refund preview.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationEntry.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Works the editor as plain values: ShowSettlementEntry turns a record into a TRzdEntry of field
// texts, a test edits those texts as a user would, and StoreSettlementEntry, CheckBeforeSave or
// ComputeRefundPreview then takes the entry. Underneath, SetRzdItem and RzdItemText reach the
// record by item number, and the tests use them to see what a store really left there. A refused
// store must leave the record as it was, and a preview must not write to it at all. The small
// record built here, with an employee number and a name, is the usual starting point.
Type_RZD_obj SettlementEntryRecord() {
  Type_RZD_obj r;
  EXPECT_TRUE(SetRzdItem(r, 9501, "17"));
  EXPECT_TRUE(SetRzdItem(r, 9504, "Jana"));
  EXPECT_TRUE(SetRzdItem(r, 9577, "Nová"));
  return r;
}

// Rows count from 1 as on the screen, the array from 0. The given line goes into all twelve
// months, and a case then changes single months. The birth date is the same for each child
// whatever the birth number says, so a case about the child's age or month of birth rests on the
// number.
void SetChild(TRzdEntry& e, int row, const std::string& first, const std::string& rc1, const std::string& rc2,
              const char* line) {
  TRzdChildEntry& c = e.children[static_cast<std::size_t>(row - 1)];
  c.on = true;
  c.first_name = first;
  c.surname = "Nová";
  c.birth_number1 = rc1;
  c.birth_number2 = rc2;
  c.birth_date = "01.01.2015";
  c.months.fill(line);
}

// An entry that stores and passes the checks.
TRzdEntry Entry() {
  TRzdEntry e = ShowSettlementEntry(SettlementEntryRecord());
  return e;
}

}  // namespace

TEST(SettlementEntryItems, ItemsGoBackAsTheyWereWrittenAndRefuseWhatTheyCannotHold) {
  struct Case {
    int item;
    std::string text;
    bool stored;
    std::string read;
  };
  // Each case starts from an empty record, so after a refusal the read gives the empty value: 0
  // for a number, an empty text for a date. 2147483648 is one more than a signed 32-bit number
  // holds, and 4711 is an item number that can be neither stored nor read.
  for (const Case& c : std::vector<Case>{
           {9504, "Jana", true, "Jana"},
           {9508, "1", true, "1"},
           {9508, "256", false, "0"},       // a byte
           {9509, "49680", true, "49680"},  // a word
           {9509, "-1", false, "0"},
           {9511, "-", true, "0"},  // no number: 0
           {9514, "2147483648", false, "0"},
           {9512, "31.12.2025", true, "31.12.2025"},
           {9512, "31.02.2025", false, ""},  // no such day
           {10031, ".  .", true, ""},        // the empty date of a child
           {10061, "11", true, "11"},        // a spouse's child beyond row 9
           {RzdChildOrderItem(3, 5), "2", true, "2"},
           {RzdPersonMonthItem(2, 12), "1", true, "1"},
           {4711, "1", false, ""},
       }) {
    SCOPED_TRACE(std::to_string(c.item) + " " + c.text);
    Type_RZD_obj r;
    EXPECT_EQ(SetRzdItem(r, c.item, c.text), c.stored);
    EXPECT_EQ(RzdItemText(r, c.item), c.read);
  }
  // The engine's own fields: the settle flag and the month of the request.
  Type_RZD_obj r;
  // Items 9508 and 9540 are written by number and read back through the record's own methods,
  // which shows that both ways reach the same fields.
  ASSERT_TRUE(SetRzdItem(r, 9508, "1"));
  ASSERT_TRUE(SetRzdItem(r, 9540, "2"));
  EXPECT_TRUE(r.Settles());
  EXPECT_EQ(r.RequestMonth(), 2);
}

// One table serves the editor and the sheet: a number text the editor
// stores as 0 is refused under the sheet's rules with the item kept, and the
// editor's own items are out of the sheet's reach, while the items both
// address read and take the same.
TEST(SettlementEntryItems, TheSheetsRulesRefuseWhatTheEditorTakesAsZeroAndKeepToItsItems) {
  // An empty sheet_read means the item is out of the sheet's reach; the checks at the end of the
  // loop rely on that.
  struct Case {
    int item;
    std::string text;
    std::string editor_read;  // after the editor's store
    bool sheet_stores;
    std::string sheet_read;   // after the sheet's store
  };
  for (const Case& c : std::vector<Case>{
           {9501, "", "0", false, "5"},
           {9511, "-", "0", false, "5"},
           {9513, " 7 ", "7", false, "5"},
           {9514, "12a", "0", false, "5"},
           {9514, "7", "7", true, "7"},
           {RzdChildZtppItem(2, 3), "1", "1", true, "1"},
           {10064, "1", "1", true, "1"},      // the first spouse's ZTP/P
           {10065, "1", "1", true, "1"},      // and rebate, which the import sets
           {9503, "7", "7", false, ""},       // the cost centre
           {9574, "7", "7", false, ""},
           {9512, "1.1.2025", "01.01.2025", false, ""},
           {RzdChildBirthDateItem(4), "2.3.2020", "02.03.2020", false, ""},
           {10061, "7", "7", false, ""},      // the spouse's child
           {10079, "1", "1", false, ""},      // the second spouse's ZTP/P
           {RzdPersonBase(2) + 3, "Eva", "Eva", false, ""},
           {RzdPersonMonthItem(1, 4), "1", "1", false, ""},
       }) {
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.text + "'");
    Type_RZD_obj before;
    // A number starts at 5, so a refused store, which keeps the 5, can be told from one that wrote
    // 0. Dates and texts start empty. RzdItem is dereferenced at once, so a new case must name an
    // item that the table knows.
    if (RzdItem(c.item)->kind == TRzdItemKind::Number) {
      ASSERT_TRUE(SetRzdItem(before, c.item, "5"));
    }
    Type_RZD_obj editor = before;
    EXPECT_TRUE(SetRzdItem(editor, c.item, c.text));
    EXPECT_EQ(RzdItemText(editor, c.item), c.editor_read);
    // The sheet's store begins from the same state as the editor's, not from the editor's result.
    Type_RZD_obj sheet = before;
    EXPECT_EQ(SetRzdItem(sheet, c.item, c.text, TRzdItemUse::Sheet), c.sheet_stores);
    if (!c.sheet_stores) {
      // The whole record is compared, so a refused store may not have touched any other field
      // either.
      EXPECT_EQ(sheet.Record(), before.Record());
    }
    EXPECT_EQ(RzdItemText(sheet, c.item, TRzdItemUse::Sheet), c.sheet_read);
    // Reads through the sheet what the editor stored. Item 9514 with "7" gives 7, while the cost
    // centre 9503 also holds 7 and still reads as empty.
    EXPECT_EQ(RzdItemText(editor, c.item, TRzdItemUse::Sheet), c.sheet_read.empty() ? "" : c.editor_read);
    if (c.sheet_read.empty()) {
      // Read as an integer, an item out of reach gives 0 and not the value that the editor put
      // there.
      EXPECT_EQ(RzdItemInteger(editor, c.item, TRzdItemUse::Sheet), 0);
    }
  }
}

TEST(SettlementEntryStore, SumLimitsRefuseTheStoreAndLeaveTheRecordAsItWas) {
  struct Case {
    const char* name;
    std::string interest, interest_2021;
    // The first two entries are the pension products and share one threshold, the other four count
    // in full. 20401 + 0 leaves 1 above 20400, and four times 12000 brings the sum to 48001.
    std::array<std::string, 6> savings;
    int failed_stage;  // -1: stored
    std::string value;
  };
  const std::array<std::string, 6> eights = {"8000", "8000", "8000", "8000", "8000", "8000"};
  for (const Case& c : std::vector<Case>{
           {"interest at the cap", "200000", "100000", {}, -1, ""},
           {"interest a crown over", "200001", "100000", {}, 3, "Součet úroků z úvěru nemůže přesáhnout 300000"},
           {"savings at the cap", "", "", eights, -1, ""},
           // The pension products count only above their 20 400 Kč: 1 + 48 000.
           {"savings a crown over",
            "",
            "",
            {"20401", "0", "12000", "12000", "12000", "12000"},
            4,
            "Součet nezdanitelných částí za pojištění, spoření, DIP přesahuje 48000"},
           // 68 400 - 20 400 = 48 000: at the cap.
           {"pension contributions up to the cap above the threshold", "", "", {"34200", "34200"}, -1, ""},
       }) {
    SCOPED_TRACE(c.name);
    Type_RZD_obj r = SettlementEntryRecord();
    TRzdEntry e = ShowSettlementEntry(r);
    // The name differs from the record's, so it tells whether a store took effect.
    e.first_name = "Eva";
    e.interest = c.interest;
    e.interest_from_2021 = c.interest_2021;
    e.savings = c.savings;
    TRzdStoreFailure f;
    EXPECT_EQ(StoreSettlementEntry(e, r, &f), c.failed_stage < 0);
    if (c.failed_stage < 0) {
      EXPECT_EQ(RzdItemText(r, 9504), "Eva");
      continue;
    }
    EXPECT_EQ(f.stage, c.failed_stage);
    EXPECT_EQ(f.value, c.value);
    // Nothing of the entry reached the record, the name stored before the
    // failing stage neither.
    EXPECT_EQ(RzdItemText(r, 9504), "Jana");
    // The number after "ID error" is the stage of the failure, 3 for the interest and 4 for the
    // savings, and the last sentence tells the user that nothing was changed.
    EXPECT_EQ(StoreFailureMessage(f), "Chyba při nastavování dat, chybná hodnota : " + c.value + "\n\rID error :" +
                                          std::to_string(c.failed_stage) + "\n\rUložení změn se neprovedlo.");
  }
}

TEST(SettlementEntryStore, LimitedFieldsStoreTheirLimitAndEmptyFieldsZero) {
  Type_RZD_obj r = SettlementEntryRecord();
  TRzdEntry e = ShowSettlementEntry(r);
  // The sum check passes, as 160000 is under 300000, and the field is then cut to its own limit of
  // 150000 without a refusal.
  e.interest_from_2021 = "160000";  // 150000 for loans from 2021
  e.savings[0] = "70000";           // 49 600 above the threshold: over the cap of the sum
  e.gifts = "";
  TRzdStoreFailure f;
  EXPECT_FALSE(StoreSettlementEntry(e, r, &f));  // the sum of the field texts counts
  EXPECT_EQ(f.stage, 4);
  // 40000 is 19600 above the threshold, so the sum now passes. The amount itself is stored whole
  // below, because the threshold counts for the sum and not for the field.
  e.savings[0] = "40000";
  ASSERT_TRUE(StoreSettlementEntry(e, r));
  EXPECT_EQ(RzdItemInteger(r, 10028), 150000);
  EXPECT_EQ(RzdItemInteger(r, 9547), 40000);
  EXPECT_EQ(RzdItemText(r, 9511), "0");
  // The spouse rebate's field is limited by its state: not claimed, 0.
  e.spouse_amount = "24840";
  ASSERT_TRUE(StoreSettlementEntry(e, r));
  EXPECT_EQ(RzdItemInteger(r, 9509), 0);
  e.spouse_claimed = true;
  // Claimed but without ZTP/P, the field holds at most a year's 24840, so the doubled amount is
  // cut to that.
  e.spouse_amount = "49680";
  ASSERT_TRUE(StoreSettlementEntry(e, r));
  EXPECT_EQ(RzdItemInteger(r, 9509), 24840);
}

TEST(SettlementEntrySpouse, RebateFromItsMonthsAndTheMonthsCheck) {
  struct Case {
    bool ztpp;
    std::string months, ztpp_months, amount;
    bool refused;
  };
  // 2070 a month (24840 / 12), 4140 with ZTP/P.
  for (const Case& c : std::vector<Case>{{true, "12", "12", "49680", false},
                                         {true, "12", "3", "31050", false},   // 4140 * 3 + 2070 * 9
                                         {false, "12", "3", "24840", false},  // no ZTP/P: its months do not count
                                         {true, "2", "3", "0", true},
                                         {true, "", "", "0", false}}) {
    SCOPED_TRACE(c.months + "/" + c.ztpp_months);
    TRzdEntry e = Entry();
    e.spouse_claimed = true;
    e.spouse_ztpp = c.ztpp;
    e.spouse_months = c.months;
    e.spouse_ztpp_months = c.ztpp_months;
    // The text "none" keeps a rebate that does not exist apart from a rebate of "0".
    EXPECT_EQ(SpouseRebateAmount(e).value_or("none"), c.amount);
    // The amount is set to a value that fits no case, so the "0" found after a refusal must have
    // been written by CheckBeforeSave, which changes the entry it is given.
    e.spouse_amount = "999";
    const TRzdCheck check = CheckBeforeSave(e);
    EXPECT_EQ(!check.ok, c.refused);
    if (c.refused) {
      EXPECT_EQ(check.message, " Počet měsíců slevy na manžela/ku musí být stejný nebo větší počet měsíců se ZTP/P");
      EXPECT_EQ(e.spouse_amount, "0");
    }
  }
  TRzdEntry e = Entry();
  // Without a claim there is no amount at all, not even 0.
  EXPECT_FALSE(SpouseRebateAmount(e).has_value());
}

TEST(SettlementEntryChecks, ChildrenRowsRefusedWithTheirMessage) {
  const char* first = kRzdChildBenefitLines[1];
  const char* first_ztpp = kRzdChildBenefitLines[4];
  const char* third = kRzdChildBenefitLines[3];
  struct Case {
    const char* name;
    std::function<void(TRzdEntry&)> fill;
    std::string message;  // empty: passes
    std::string focus;
  };
  const std::vector<Case> cases = {
      {"first child twice in January",
       [&](TRzdEntry& e) {
         // Row 1 claims the first child all year and row 2 claims it with ZTP/P in January alone.
         // Both count as order 1, so January is a duplicate although the two texts differ.
         SetChild(e, 1, "Adam", "150101", "1234", first);
         SetChild(e, 2, "Bára", "160101", "1234", kRzdChildBenefitLines[0]);
         e.children[1].months[0] = first_ztpp;
       },
       "Chybné uplatnění daňového zvýhodnění v měsíci 1.\n\rDuplicitní hodnota 1.\n\rDítě - řádek 2 má stejnou "
       "hodnotu s dítětem na řádku 1.",
       "cb_MesVyseDanZvyh_2_1"},
      {"third children in any number",
       [&](TRzdEntry& e) {
         // Order 3 covers the third and all further children, so two rows may hold it in the same
         // month.
         SetChild(e, 1, "Adam", "150101", "1234", third);
         SetChild(e, 2, "Bára", "160101", "1234", third);
       },
       "", ""},
      {"born in June, claimed from May",
       [&](TRzdEntry& e) {
         // The number 250615 gives June 2025, so a claim that starts in month 5 is refused with
         // the focus on that month. The birth date field still says 2015 and does not come into
         // it.
         SetChild(e, 1, "Adam", "250615", "1234", kRzdChildBenefitLines[0]);
         for (int m = 5; m <= 12; ++m) e.children[0].months[static_cast<std::size_t>(m - 1)] = first;
       },
       "Daňové zvýhodnění v chybném měsíci (5) - menší než měsíc narozeni (z rodného čísla)", "cb_MesVyseDanZvyh_1_5"},
      {"born in June, claimed from June",
       [&](TRzdEntry& e) {
         SetChild(e, 1, "Adam", "250615", "1234", kRzdChildBenefitLines[0]);
         for (int m = 6; m <= 12; ++m) e.children[0].months[static_cast<std::size_t>(m - 1)] = first;
       },
       "", ""},
      // March 1998: the last month is March 2025.
      {"26 years: born March 1998, claimed all year",
       [&](TRzdEntry& e) { SetChild(e, 1, "Adam", "980310", "123", first); },
       "Ukončení daňového zvýhodnění po dosažení 26 let - měsíc narození je načten z rodného čísla",
       "cb_MesVyseDanZvyh_1_12"},
      {"26 years: born March 1999, claimed all year",
       [&](TRzdEntry& e) { SetChild(e, 1, "Adam", "990310", "1234", first); }, "", ""},
      {"26 years: born March 1998, claimed January to March",
       [&](TRzdEntry& e) {
         SetChild(e, 1, "Adam", "980310", "123", kRzdChildBenefitLines[7]);
         for (int m = 1; m <= 3; ++m) e.children[0].months[static_cast<std::size_t>(m - 1)] = first;
       },
       "", ""},
      {"no surname",
       [&](TRzdEntry& e) {
         SetChild(e, 3, "Adam", "150101", "1234", first);
         // A surname of blanks counts as empty.
         e.children[2].surname = "  ";
       },
       "Nevyplněno příjmení dítěte...doplňte si.\n\rChyba dítě řádek 3.", "se_SlevaNaDeti_Prijmeni_3"},
      {"an empty date",
       [&](TRzdEntry& e) {
         SetChild(e, 1, "Adam", "150101", "1234", first);
         // The date field's empty mask counts as no date.
         e.children[0].birth_date = ".  .";
       },
       "Nevyplněno datum narození dítěte...doplňte si.\n\rChyba dítě řádek 1.", "JvDE_DatNar_1"},
      {"the same birth number twice",
       [&](TRzdEntry& e) {
         SetChild(e, 1, "Adam", "150101", "1234", first);
         // The second row claims another order than the first, so the birth number is the one
         // thing the two rows share and the one reason for a refusal.
         SetChild(e, 2, "Bára", "150101", "1234", kRzdChildBenefitLines[2]);
       },
       "Dítě s tímto rodným číslem již zadáno.\n\rChyba dítě řádek 2.", "se_SlevaNaDeti_RodCis1_2"},
      {"a row switched off is not checked",
       [&](TRzdEntry& e) {
         // The row lacks its names and birth number and still claims all year; it passes because
         // it is off.
         SetChild(e, 1, "", "", "", first);
         e.children[0].on = false;
       },
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRzdEntry e = Entry();
    c.fill(e);
    const TRzdCheck check = CheckBeforeSave(e);
    EXPECT_EQ(check.ok, c.message.empty());
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.focus, c.focus);
    // A page is given only with a refusal, so it is not looked at for the cases that pass.
    if (!c.message.empty()) {
      EXPECT_EQ(check.page, TRzdPage::Children);
    }
  }
}

TEST(SettlementEntryChecks, TotalsAboveThe32BitRangeAreRefused) {
  TRzdEntry e = Entry();
  // The largest 32-bit value is still allowed as a total.
  e.income[0] = "2147483647";
  EXPECT_TRUE(CheckBeforeSave(e).ok);
  // Both advances fit into 32 bits, but their sum of 2147483648 does not. The message shows that
  // exact figure, so the total has to be added up in a wider type; in 32 bits it would not come
  // out.
  e.advances[2] = "2147483647";
  e.advances[3] = "1";
  const TRzdCheck c = CheckBeforeSave(e);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.message,
            "Daňová záloha celkem nesmí\n\rbýt větší než 2 147 483 647 Kč.(aktuálně je:2147483648 Kč)\n\rOpravte si "
            "jednotlivé položky součtu prosím.");
  // The focus goes to the total and not to one of its parts, since no single advance is wrong.
  EXPECT_EQ(c.focus, "LeZalohaCelkem");
  EXPECT_EQ(c.page, TRzdPage::Basic);
}

TEST(SettlementEntryChildren, RowsShownFromTheSlotsAndPackedOnStoring) {
  Type_RZD_obj r = SettlementEntryRecord();
  TRzdEntry e = ShowSettlementEntry(r);
  SetChild(e, 1, "Adam", "150101", "1234", kRzdChildBenefitLines[1]);
  SetChild(e, 2, "Bára", "160202", "5678", kRzdChildBenefitLines[5]);
  // Rows 1 and 2 fill slots 1 and 2, and the record is then shown afresh to see what survives the
  // way there and back.
  ASSERT_TRUE(StoreSettlementEntry(e, r));

  TRzdEntry shown = ShowSettlementEntry(r);
  EXPECT_TRUE(shown.children[0].on);
  EXPECT_TRUE(shown.children[1].on);
  for (int row = 3; row <= 12; ++row) EXPECT_FALSE(shown.children[static_cast<std::size_t>(row - 1)].on) << row;
  // Index 6 is July. The line is put together again from two items, the order and the ZTP/P flag,
  // which are stored apart.
  EXPECT_EQ(shown.children[1].months[6], "2z...druhé dítě (ZTP/P)");
  EXPECT_EQ(shown.children[1].birth_date, "01.01.2015");
  // A row without a child shows its months as not set and not as empty texts.
  EXPECT_EQ(shown.children[2].months[0], "X...nenastaveno");

  // Row 1 switched off: row 2 moves into the first slot, the second is emptied.
  shown.children[0].on = false;
  ASSERT_TRUE(StoreSettlementEntry(shown, r));
  EXPECT_EQ(RzdItemText(r, RzdChildFirstNameItem(1)), "Bára");
  EXPECT_EQ(RzdItemText(r, RzdChildBirthNumber1Item(1)), "160202");
  // April of the moved child: the line "2z" is split into the order "2" here and the ZTP/P flag 1
  // in the next check.
  EXPECT_EQ(RzdItemText(r, RzdChildOrderItem(1, 4)), "2");
  EXPECT_EQ(RzdItemInteger(r, RzdChildZtppItem(1, 4)), 1);
  EXPECT_EQ(RzdItemText(r, RzdChildFirstNameItem(2)), "");
  EXPECT_EQ(RzdItemText(r, RzdChildBirthDateItem(2)), "");
  // The months of an emptied slot go back to "X" with a ZTP/P flag of 0. Values left from the
  // former second child would show up as claims without a child.
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(RzdItemText(r, RzdChildOrderItem(2, m)), "X") << m;
    EXPECT_EQ(RzdItemInteger(r, RzdChildZtppItem(2, m)), 0) << m;
  }
  // The emptied slot shows as a row that is off.
  EXPECT_FALSE(ShowSettlementEntry(r).children[1].on);
}

TEST(SettlementEntryChildren, YearSumAndUnevenWarning) {
  TRzdChildEntry row;
  row.months.fill(kRzdChildBenefitLines[0]);
  row.months[0] = "1z...první dítě (ZTP/P)";
  row.months[1] = "1...první dítě";
  TRzdChildSum s = ChildYearSum(row);
  // The sum adds up the order digits and not the months: 1 from "1z" and 1 from "1" make 2, and
  // the ten months that are not set add nothing. The row is uneven because its months differ.
  EXPECT_EQ(s.sum, 2);
  EXPECT_TRUE(s.uneven);
  row.months.fill("3z...třetí a další děti (ZTP/P)");
  s = ChildYearSum(row);
  // Twelve months of order 3 give 36, and equal months are not uneven.
  EXPECT_EQ(s.sum, 36);
  EXPECT_FALSE(s.uneven);
}

TEST(SettlementEntryChildren, SpouseChildChoicesFollowTheRowsThatAreOn) {
  TRzdEntry e = Entry();
  // With no child switched on there is nothing to choose from, and the choice stays empty.
  EXPECT_TRUE(FillSpouseChildLists(e).empty());
  EXPECT_EQ(e.spouse_child1, "");
  // The birth numbers run from 150111 to 150121, so no two rows share one. Eleven rows are needed
  // to get a row number of two digits.
  for (int row = 1; row <= 11; ++row)
    SetChild(e, row, "D" + std::to_string(row), "1501" + std::to_string(10 + row), "1234", kRzdChildBenefitLines[3]);
  e.children[1].on = false;
  // A choice is found again by the row number before its dots and rewritten with the child's
  // present data, so the short text is enough here.
  e.spouse_child1 = "11...";
  e.spouse_child2 = "2...";  // switched off
  const std::vector<std::string> lines = FillSpouseChildLists(e);
  // Eleven rows less the one switched off. The test stops here if the count is wrong, because the
  // first line is read next.
  ASSERT_EQ(lines.size(), 10U);
  EXPECT_EQ(lines[0], "1...D1 Nová RC:150111/1234 DN:01.01.2015");
  EXPECT_EQ(e.spouse_child1, "11...D11 Nová RC:150121/1234 DN:01.01.2015");
  EXPECT_EQ(e.spouse_child2, "");
  // The row number is stored whole: row 11 is not taken for row 1.
  Type_RZD_obj r = SettlementEntryRecord();
  ASSERT_TRUE(StoreSettlementEntry(e, r));
  EXPECT_EQ(RzdItemInteger(r, 10061), 11);
  // The second choice was cleared because its row is off, and an empty choice is stored as 0.
  EXPECT_EQ(RzdItemInteger(r, 10076), 0);
}

TEST(SettlementEntryWarnings, InvalidityMonthsAndLastYearsExit) {
  // No month and all twelve months give no warning; five months do, since the year is then only
  // partly covered. A single blank is the result that means no warning.
  for (const auto& [months, warned] : std::vector<std::pair<int, bool>>{{0, false}, {5, true}, {12, false}}) {
    TRzdEntry e = Entry();
    for (int m = 0; m < months; ++m) e.invalidity[static_cast<std::size_t>(m)] = kRzdInvalidityLines[2];
    EXPECT_EQ(InvalidityWarning(e) != " ", warned) << months;
  }
  // The leaving day is the day after the last day of work: shown a day earlier.
  for (const auto& [stored, shown] : std::vector<std::pair<std::string, std::string>>{{"01.01.2025", " 31.12.2024"},
                                                                                      {"01.03.2025", " 28.02.2025"},
                                                                                      {"01.01.2026", " 31.12.2025"},
                                                                                      {"02.01.2026", " "},
                                                                                      {"01.05.2027", " "},
                                                                                      {"", " 00.00.0000"}}) {
    Type_RZD_obj r;
    // 01.03.2025 is shown as 28.02.2025, across the end of the month. 01.01.2026 still counts
    // because the day before it is in 2025, while 02.01.2026 gives a blank. An empty date gives
    // the zero date.
    ASSERT_TRUE(SetRzdItem(r, 9512, stored));
    EXPECT_EQ(LastYearExitText(r), shown) << stored;
  }
}

TEST(SettlementEntryPreview, RefundsOfTheEnteredValues) {
  Type_RZD_obj r = SettlementEntryRecord();
  TRzdEntry e = ShowSettlementEntry(r);
  // Both the settle flag and a request month are needed for a preview; the loop below takes them
  // away one at a time.
  e.settle = true;
  e.request_month = kRzdRequestMonthLines[1];
  e.income[0] = "300000";
  e.advances[0] = "30000";
  // Tax 15 % of 300000 = 45000, less the taxpayer's 2570 * 12 = 30840:
  // 14160 due, 30000 withheld, 15840 back; no child, no bonus.
  std::string tax, bonus;
  ComputeRefundPreview(e, r, tax, bonus);
  EXPECT_EQ(tax, "15840");
  EXPECT_EQ(bonus, "0");
  // A first child all year: 1267 * 12 = 15204 of which 14160 takes the tax
  // down to 0 (all 30000 back) and 1044 is paid as the bonus.
  SetChild(e, 1, "Adam", "150101", "1234", kRzdChildBenefitLines[1]);
  ComputeRefundPreview(e, r, tax, bonus);
  EXPECT_EQ(tax, "30000");
  EXPECT_EQ(bonus, "1044");

  for (const char* why : {"not asked for", "not settled", "asked for in March", "not stored"}) {
    SCOPED_TRACE(why);
    // Each reason works on its own copy of an entry that does give a preview, so just one thing is
    // wrong at a time.
    TRzdEntry other = e;
    if (std::string(why) == "not asked for") other.request_month = kRzdRequestMonthLines[0];
    if (std::string(why) == "not settled") other.settle = false;
    // The request months have no line for March, so such a month reaches the entry as an empty
    // text.
    if (std::string(why) == "asked for in March") other.request_month = "";
    // 400000 is over the 300000 cap on interest, so the entry could not be stored and no preview
    // is computed from it.
    if (std::string(why) == "not stored") other.interest = "400000";
    ComputeRefundPreview(other, r, tax, bonus);
    // A dash says that there is no preview, which differs from a computed refund of 0.
    EXPECT_EQ(tax, "-");
    EXPECT_EQ(bonus, "-");
  }
  // Nothing of the preview reached the shown record.
  EXPECT_EQ(RzdItemInteger(r, 9514), 0);
}

TEST(SettlementEntryShow, ChoicesFoundByTheItemsFirstCharacter) {
  Type_RZD_obj r = SettlementEntryRecord();
  // The item takes the 3 without complaint; it is the lookup among the lines that finds nothing
  // and leaves the choice empty.
  ASSERT_TRUE(SetRzdItem(r, 9540, "3"));  // no such line in the request months
  // The same 3 does have a line among the processing months, so this choice is found.
  ASSERT_TRUE(SetRzdItem(r, 9550, "3"));
  ASSERT_TRUE(SetRzdItem(r, RzdInvalidityItem(4), "5"));
  ASSERT_TRUE(SetRzdItem(r, 10066, "12"));
  ASSERT_TRUE(SetRzdItem(r, RzdPersonMonthItem(1, 2), "1"));
  const TRzdEntry e = ShowSettlementEntry(r);
  EXPECT_EQ(e.request_month, "");
  EXPECT_EQ(e.processing_month, "3...březen");
  EXPECT_EQ(e.invalidity[3], kRzdInvalidityLines[5]);
  EXPECT_EQ(e.invalidity[0], kRzdInvalidityLines[0]);
  // The number of months is shown whole, so 12 is not cut to its first character.
  EXPECT_EQ(e.spouse_months, "12");
  EXPECT_EQ(e.persons[0].months[1], "Ano");
  EXPECT_EQ(e.persons[0].months[0], "Ne");
  // A date that was never set shows as a single blank here.
  EXPECT_EQ(e.entry_date, " ");
  // A request month without its line gives no preview.
  std::string tax, bonus;
  TRzdEntry settled = e;
  // The settle flag is switched on so that the missing request month is what withholds the
  // preview.
  settled.settle = true;
  ComputeRefundPreview(settled, r, tax, bonus);
  EXPECT_EQ(tax, "-");
}
