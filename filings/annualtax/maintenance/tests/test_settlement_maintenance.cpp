// The settlement list's changes to the records: a taxpayer added from the
// master (names, birth number, address, entry date), refused for an unknown,
// cancelled or already settled number; personal data taken over again by
// parts; the flags of several records with and without the refunds
// recomputed; and a file another user holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/annualtax/maintenance/SettlementMaintenance.h"
#include "filings/annualtax/maintenance/tests/settlement_fixture.h"

namespace pel::filings::annualtax::testing {
namespace {

TEST(AnnualTaxSettlementAddress, NumberAndTownJoinAsTheSettlementPrintsThem) {
  struct TCase {
    const char *street, *house, *orientation, *town, *expected;
  };
  // Parts are trimmed and the slash appears only between two filled numbers, so house 12 with a
  // blank orientation gives "Lipová 12, Brno". Without a street the town moves to the front, as in
  // "Dolní Lhota 12", and stray slashes around a number go: "/12/" becomes 12.
  const TCase cases[] = {
      {"Lipová", "12", "3", "Brno", "Lipová 12/3, Brno"},
      {"", "12", "", "Dolní Lhota", "Dolní Lhota 12"},
      {" Lipová ", " 12 ", " ", " Brno ", "Lipová 12, Brno"},
      {"Lipová", "", "7", "Brno", "Lipová 7, Brno"},
      {"   ", "", "", "Brno", "Brno"},
      {"", "/12/", "", "Brno", "Brno 12"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FormatSettlementAddress(c.street, c.house, c.orientation, c.town), c.expected) << c.street << c.house;
}

// The four employees each stand for one outcome of adding: 1 has full data, 2 is a foreigner, 3 is
// cancelled and 4 already has a settlement. Changing a row here moves the expectations of the
// tests below.
class AnnualTaxMaintenance : public SettlementCompany {
 protected:
  void SetUp() override {
    SettlementCompany::SetUp();
    // The first list holds the employment rows and the second the personal rows, joined by the
    // personal number. A surname comes from one and a first name from the other, so a complete
    // record needs both. The postcode has a leading space on purpose; the record is expected to
    // hold "60200".
    WriteEmployees(
        {{.id = 101, .number = 1, .surname = "Zikmundová", .status = 1, .ppos = 1, .unit = 4,
          .entry = {3, 2, 2019}, .birth_number1 = "505512", .birth_number2 = "123"},
         {.id = 102, .number = 2, .surname = "Novak", .status = 1, .ppos = 1, .born = {7, 3, 1990},
          .birth_number1 = "111111", .birth_number2 = "2222"},
         {.id = 103, .number = 3, .surname = "Bartoš", .status = 1, .ppos = 1, .cancelled = 1},
         {.id = 104, .number = 4, .surname = "Adamec", .status = 1, .ppos = 1, .birth_number1 = "805512",
          .birth_number2 = "12"}},
        {{.number = 1, .first_name = "Eva", .title = "Ing.", .title_after = "Ph.D.", .street = "Lipová",
          .house = "12", .orientation = "3a", .town = "Brno", .postcode = " 60200"},
         {.number = 2, .first_name = "Jan", .house = "12", .town = "Dolní Lhota", .foreigner = true}});
    // The file starts with this one record, so a count of 2 later means one taxpayer was added and
    // a count of 1 means none was.
    WriteSettlements({Record(104, 4, "Adamec")});
  }
};

TEST_F(AnnualTaxMaintenance, AddedTaxpayerCarriesTheMasterDataAndIsWritten) {
  ASSERT_EQ(AddTaxpayer(*settlements, *employees, 1), TAddTaxpayer::Added);
  // Checks go through a list read afresh from the file, since the open list would show the new
  // record even if it had not been saved. The reloaded list stays in a variable because r refers
  // to a record inside it.
  const auto stored = Reload();
  ASSERT_EQ(stored->Count(), 2);
  const pd::Type_RZD_obj& r = *stored->FindByPersonalNumber(1);
  EXPECT_EQ(r.EmployeeId(), 101);
  EXPECT_EQ(Item(r, 9504), "Eva");
  EXPECT_EQ(Item(r, 9577), "Zikmundová");
  EXPECT_EQ(Item(r, 9578), "Ing.");
  EXPECT_EQ(Item(r, 9579), "") << "the title after the name is not taken on adding";
  // A first part beginning with 50 keeps a three-digit second part.
  EXPECT_EQ(Item(r, 9581), "505512");
  EXPECT_EQ(Item(r, 9582), "123");
  EXPECT_EQ(Item(r, 9506), "Lipová 12/3a, Brno") << "stored padded to 55 characters, read back trimmed";
  EXPECT_EQ(Item(r, 9507), "60200");
  EXPECT_EQ(r.Fields().get(pd::rzd::NASTUP), (core::TYPDATUM{3, 2, 2019}));
  // A new record starts unmarked. Item 9508 is the one that turns 1 when the settle flag is set in
  // the flag tests below.
  EXPECT_EQ(Number(r, 9508), 0);
  EXPECT_EQ(Number(r, 9576), 0);
}

TEST_F(AnnualTaxMaintenance, ForeignerGetsTheDateOfBirthAsBirthNumber) {
  ASSERT_EQ(AddTaxpayer(*settlements, *employees, 2), TAddTaxpayer::Added);
  const auto stored_r = Reload();
    const pd::Type_RZD_obj& r = *stored_r->FindByPersonalNumber(2);
  // Dates are given as day, month, year, so {7, 3, 1990} turns into 90, 03, 07. The master's own
  // "111111" and "2222" are passed over for a foreigner, and the second part is filled with zeros.
  EXPECT_EQ(Item(r, 9581), "900307");
  EXPECT_EQ(Item(r, 9582), "0000");
  // No street: the town, a space and the number, without a slash.
  EXPECT_EQ(Item(r, 9506), "Dolní Lhota 12");
}

// The refusals are an unknown number, a cancelled employee and a number already in the list. The
// text shown depends on the outcome alone and does not name the number.
TEST_F(AnnualTaxMaintenance, RefusedNumbersAddNothing) {
  struct TCase {
    std::int32_t number;
    TAddTaxpayer expected;
    const char* message;
  };
  const TCase cases[] = {
      {77, TAddTaxpayer::NotFound, "Osobní číslo v datech nenalezno !!!"},
      {3, TAddTaxpayer::Cancelled, "Roční zúčtování nelze navázat na osobní číslo zrušeného zaměstnance !!!"},
      {4, TAddTaxpayer::Exists,
       "Nelze přidat :,\n\rzaměstnanec s tímto osobním číslem již v tabulce ročního zúčtovaní existuje!!!"},
  };
  // The three cases share one open list. That works because a refusal leaves it as it was, so the
  // count must still be 1 after each.
  for (const TCase& c : cases) {
    EXPECT_EQ(AddTaxpayer(*settlements, *employees, c.number), c.expected) << c.number;
    EXPECT_EQ(AddTaxpayerRefusal(c.expected), c.message);
    EXPECT_EQ(settlements->Count(), 1) << c.number;
  }
  EXPECT_EQ(Reload()->Count(), 1);
}

TEST_F(AnnualTaxMaintenance, LockedFileKeepsTheNewRecordInMemoryOnly) {
  // A second list over the same file plays the other user; its BeginEdit holds the file until
  // EndEdit.
  auto other = Reload();
  ASSERT_TRUE(other->BeginEdit());
  // The result differs from Added although the record did enter the open list: NotSaved speaks
  // only of the file. A caller must not add the number again, only save again.
  EXPECT_EQ(AddTaxpayer(*settlements, *employees, 1), TAddTaxpayer::NotSaved);
  other->EndEdit();
  EXPECT_TRUE(company.host().saw(kSettlementFileLocked));
  EXPECT_NE(settlements->FindByPersonalNumber(1), nullptr);
  // The file still has one record here, which shows that releasing the lock does not write the
  // waiting record by itself.
  EXPECT_EQ(Reload()->Count(), 1);
  // Once the other user lets go, the next save writes it.
  EXPECT_TRUE(SaveSettlements(*settlements));
  EXPECT_EQ(Reload()->Count(), 2);
}

TEST_F(AnnualTaxMaintenance, PersonalDataTakenOverByParts) {
  ASSERT_EQ(AddTaxpayer(*settlements, *employees, 1), TAddTaxpayer::Added);
  // The pointer leads into the open list, so the values set below are the ones the refresh finds
  // and has to replace.
  pd::Type_RZD_obj* r = settlements->FindByPersonalNumber(1);
  // The record drifted from the master.
  r->Fields().set(rzd::JMENO, "X");
  r->Fields().set(rzd::PRIJMENI, "Y");
  r->Fields().set(rzd::RC1, "000000");
  r->Fields().set(rzd::RC2, "0000");
  r->Fields().set(rzd::ADRESA, "old");
  r->Fields().set(rzd::PSC, "old");
  pd::Type_RZD_obj* other = settlements->FindByPersonalNumber(4);
  // Two rows are passed to the refresh below but it returns 1, so a row whose employee is not
  // found is skipped without being counted and without stopping the others.
  other->Fields().set(rzd::ID_ZAM, 999);  // no employee with this ID: left alone
  struct TCase {
    TPersonalData what;
    const char *first, *surname, *title_after, *birth1, *address, *postcode;
  };
  // The rows build on each other and must stay in this order. Postcode alone turns "old" into
  // "60200" and leaves the rest, then the address, the birth number and the names follow, so each
  // row lists what the earlier ones have already restored. Names also brings "Ph.D.", which adding
  // had left out.
  const TCase cases[] = {
      {TPersonalData::Postcode, "X", "Y", "", "000000", "old", "60200"},
      {TPersonalData::Address, "X", "Y", "", "000000", "Lipová 12/3a, Brno", "60200"},
      {TPersonalData::BirthNumber, "X", "Y", "", "505512", "Lipová 12/3a, Brno", "60200"},
      {TPersonalData::Names, "Eva", "Zikmundová", "Ph.D.", "505512", "Lipová 12/3a, Brno", "60200"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RefreshPersonalData(*settlements, *employees, {r, other}, c.what), 1);
    // Reading the file again in each pass shows that each refresh saves its part by itself.
    const auto stored_s = Reload();
    const pd::Type_RZD_obj& s = *stored_s->FindByPersonalNumber(1);
    EXPECT_EQ(Item(s, 9504), c.first);
    EXPECT_EQ(Item(s, 9577), c.surname);
    EXPECT_EQ(Item(s, 9579), c.title_after);
    EXPECT_EQ(Item(s, 9581), c.birth1);
    EXPECT_EQ(Item(s, 9506), c.address);
    EXPECT_EQ(Item(s, 9507), c.postcode);
  }
  const auto stored = Reload();
  // The skipped record must keep its surname; a failed lookup may not blank it.
  EXPECT_EQ(Item(*stored->FindByPersonalNumber(4), 9577), "Adamec");
}

TEST_F(AnnualTaxMaintenance, AllPersonalDataOfAForeigner) {
  ASSERT_EQ(AddTaxpayer(*settlements, *employees, 2), TAddTaxpayer::Added);
  pd::Type_RZD_obj* r = settlements->FindByPersonalNumber(2);
  r->Fields().set(rzd::RC1, "123456");
  r->Fields().set(rzd::RC2, "7777");
  r->Fields().set(rzd::PRIJMENI, "Y");
  // All uses the same rule for a foreigner as adding does: 123456/7777 gives way to 900307/0000
  // from the date of birth, not to the number in the master.
  EXPECT_EQ(RefreshPersonalData(*settlements, *employees, {r}, TPersonalData::All), 1);
  const auto stored_s = Reload();
    const pd::Type_RZD_obj& s = *stored_s->FindByPersonalNumber(2);
  EXPECT_EQ(Item(s, 9581), "900307");
  EXPECT_EQ(Item(s, 9582), "0000");
  EXPECT_EQ(Item(s, 9577), "Novak");
}

// The three records have the same income and tax figures and differ in their flags and refunds.
// Record 1 is not marked to settle, record 2 carries refunds set by hand and record 3 has none
// computed yet.
class AnnualTaxFlags : public SettlementCompany {
 protected:
  void SetUp() override {
    SettlementCompany::SetUp();
    pd::Type_RZD_obj asked = Settled(101, 1, "Zikmund", 400000, 80000);
    asked.Record()[120] = 0;  // asked in February, not yet marked to settle
    pd::Type_RZD_obj settled = Settled(102, 2, "Adamec", 400000, 80000);
    // 111 and 222 are marker values. A test that still finds them knows that nothing recomputed
    // the record, and one that finds zeros knows they were cleared.
    settled.Fields().set(rzd::BONUS_DOPLATEK, 111);
    settled.Fields().set(rzd::VRATKA_DANE, 222);
    WriteSettlements({asked, settled, Settled(103, 3, "Bartoš", 400000, 80000)});
  }
  // The refund the computation gives the record as it stands.
  std::int32_t ExpectedTaxRefund(const pd::Type_RZD_obj& r) const {
    // The computation writes its result into the record it is given, so it runs on a separate
    // object and r stays as the test read it.
    pd::Type_RZD_obj copy;
    copy.SetRecord(r.Record());
    // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(settlements->ComputeRecord(copy));
    return copy.TaxToRefund();
  }
};

TEST_F(AnnualTaxFlags, SettleFlagRecomputesOnlyTheChosenRecords) {
  pd::Type_RZD_obj* asked = settlements->FindByPersonalNumber(1);
  // The return value counts the changed records, here the single chosen one.
  EXPECT_EQ(SetSettlementFlag(*settlements, {asked}, TSettlementFlag::Settle, "1"), 1);
  const auto stored = Reload();
  const pd::Type_RZD_obj& s = *stored->FindByPersonalNumber(1);
  EXPECT_EQ(Number(s, 9508), 1);
  // Without this check the comparison below would also hold if both refunds were zero.
  EXPECT_GT(s.TaxToRefund(), 0);
  EXPECT_EQ(s.TaxToRefund(), ExpectedTaxRefund(s));
  // The rows not chosen keep what they had.
  EXPECT_EQ(stored->FindByPersonalNumber(2)->TaxToRefund(), 222);
  // Record 3 could have a refund computed as well, but it was not chosen, so its zero must stay.
  EXPECT_EQ(stored->FindByPersonalNumber(3)->TaxToRefund(), 0);
}

TEST_F(AnnualTaxFlags, NotSettlingOrNotAskingZeroesBothRefunds) {
  struct TCase {
    TSettlementFlag flag;
    const char* value;
  };
  // Either flag set to "0" is enough to take both refunds away, whatever the other flag holds.
  for (const TCase& c : {TCase{TSettlementFlag::Settle, "0"}, TCase{TSettlementFlag::RequestMonth, "0"}}) {
    // The list is written anew in each pass because the pass before has zeroed the refunds. The
    // record pointer is therefore fetched after this call and not kept across passes.
    WriteSettlements({Settled(102, 2, "Adamec", 400000, 80000)});
    pd::Type_RZD_obj* r = settlements->FindByPersonalNumber(2);
    r->Fields().set(rzd::BONUS_DOPLATEK, 111);
    r->Fields().set(rzd::VRATKA_DANE, 222);
    EXPECT_EQ(SetSettlementFlag(*settlements, {r}, c.flag, c.value), 1);
    const auto stored_s = Reload();
    const pd::Type_RZD_obj& s = *stored_s->FindByPersonalNumber(2);
    // The enumerator's value is the item number, so the flag can be read back without a separate
    // table.
    EXPECT_EQ(Number(s, static_cast<int>(c.flag)), 0);
    EXPECT_EQ(s.TaxToRefund(), 0);
    EXPECT_EQ(s.BonusStillToPay(), 0);
  }
}

TEST_F(AnnualTaxFlags, RequestMonthOfASettledRecordComputesItsRefund) {
  pd::Type_RZD_obj* r = settlements->FindByPersonalNumber(3);
  r->Record()[169] = 0;
  // The record is already marked to settle, so the request month completes the conditions and the
  // refund is computed at once.
  EXPECT_EQ(SetSettlementFlag(*settlements, {r}, TSettlementFlag::RequestMonth, "1"), 1);
  const auto stored_s = Reload();
    const pd::Type_RZD_obj& s = *stored_s->FindByPersonalNumber(3);
  EXPECT_EQ(s.RequestMonth(), 1);
  EXPECT_EQ(s.TaxToRefund(), ExpectedTaxRefund(s));
  EXPECT_GT(s.TaxToRefund(), 0);
}

TEST_F(AnnualTaxFlags, CheckedFlagNeverRecomputes) {
  std::vector<pd::Type_RZD_obj*> rows{settlements->FindByPersonalNumber(1), settlements->FindByPersonalNumber(2)};
  // Two rows go in and 2 comes back. Record 2 keeps its marker refunds, so marking as checked only
  // sets item 9572.
  EXPECT_EQ(SetSettlementFlag(*settlements, rows, TSettlementFlag::Checked, "1"), 2);
  const auto stored = Reload();
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(1), 9572), 1);
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(2), 9572), 1);
  EXPECT_EQ(stored->FindByPersonalNumber(2)->TaxToRefund(), 222);
  EXPECT_EQ(stored->FindByPersonalNumber(2)->BonusStillToPay(), 111);
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(3), 9572), 0);
}

TEST_F(AnnualTaxFlags, NoRowChangedWritesNothing) {
  // An unchanged write time shows that an empty choice does not even rewrite the file with the
  // same contents.
  const auto before = std::filesystem::last_write_time(path);
  EXPECT_EQ(SetSettlementFlag(*settlements, {}, TSettlementFlag::Settle, "1"), 0);
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

}  // namespace
}  // namespace pel::filings::annualtax::testing
