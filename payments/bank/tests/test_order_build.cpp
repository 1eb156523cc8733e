// Orders built from deductions, fund contributions, advances and levies:
// the bank rules for symbols and texts, and values too wide for an order.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_builders.h"
#include "payments/bank/tests/payment_file_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payments::bank;
using pel::payments::bank::test::Items;

namespace {

// A complete record that builds without error for the banks used here; tests overwrite single
// fields. It also holds the fund's fields, so the same record can be built in each of the three
// modes.
Items Deduction(int bank) {
  return Items{{"bcKVy", std::to_string(bank)}, {"sSraz", "1200"}, {"sZust", "300"}, {"sVeri", "17"},
               {"sCisD", "5551234"},            {"VarS", "2026"},  {"KonS", "558"},   {"SpecS", "12345"},
               {"Souct", "1"},                   {"sDruh", "24"},   {"PjKod", "44"},   {"PjPre", "19"},
               {"PjCUc", "2000123458"},          {"PjSmK", "800"},  {"PkKod", "1"},    {"PkPre", ""},
               {"PkCUc", "1234562"},             {"PkSmK", "800"},  {"PkBan", "Česká spořitelna"},
               {"v_sfz_VSfond", "9911"},         {"v_sfz_PoznFond", "WINT Penzijní"},
               {"v_sfz_CisloFond", "3"},         {"v_sfz_KodFond", "12"},            {"v_sfz_DruhSrazFond", "87"}};
}

// Builds orders straight from records, without writing a payment file. A recording dialog host is
// installed before a test body runs, so that no real dialog is needed.
struct OrderBuild : ::testing::Test {
  OrderBuild() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // The values are written to the parameter file and reopened for reading, so the builder sees
  // them as stored. Each call replaces the previous object, which ends the life of a reference
  // returned earlier.
  TKonkrB& Params(int format, std::initializer_list<std::pair<const char*, const char*>> items) {
    params = std::make_unique<TKonkrB>(format, dir.path(), dir.path());
    params->ReopenForBankType();
    for (const auto& [k, v] : items) EXPECT_TRUE(params->SetItemByKey(k, v)) << k;
    params->WriteParamsToFile();
    params->ReopenForRead();
    return *params;
  }
  // Members are destroyed in reverse order, so the folder, declared first, outlives the parameters
  // that work in it.
  samples::TempDir dir;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<TKonkrB> params;
  Items employee{{"Y1a", "314"}, {"Jmeno", "Dvořák Petr"}};
};

}  // namespace

TEST_F(OrderBuild, DeductionsFollowTheirBanksRules) {
  const struct {
    const char* name;
    int bank;
    DeductionMode mode;
    std::uint8_t sort;
    std::map<std::string, std::string> changes;
    // A plain deduction adds the remainder: 1200 + 300 = 1500. A payout of the net wage (kind 22),
    // an advance and a fund contribution take 1200 alone.
    std::int32_t amount;
    const char* variable;
    // NCS wants ten digits: 12345 becomes 0000012345 for an account ending in 8 and ten zeros for
    // another. Where the symbol has moved to the variable one it is left empty, so it is not sent
    // twice. A fund contribution puts the contract number 5551234 here.
    const char* specific;
    const char* text;
    // The group follows from the mode and the kind: -8 for a deduction, -5 for an advance, -1 for
    // a fund, and 0 when kind 22 makes the deduction a payout of wages.
    std::int32_t group;
    // The record asks for summing with Souct at 1, and sort kind 4 overrides it.
    bool summed;
  } cases[] = {
      {"KB, the remainder added, names on", 5, DeductionMode::Deduction, 0, {}, 1500, "2026", "12345", "Dvořák Petr", -8, true},
      {"NCS, an account ending in 8", 11, DeductionMode::Deduction, 0, {}, 1500, "2026", "0000012345", "Dvořák Petr", -8, true},
      {"NCS, another account", 11, DeductionMode::Deduction, 0, {{"PjCUc", "2000123451"}}, 1500, "2026", "0000000000",
       "Dvořák Petr", -8, true},
      {"variable symbol -1 takes the specific one", 5, DeductionMode::Deduction, 0, {{"VarS", "-1"}, {"SpecS", "777"}},
       1500, "777", "", "Dvořák Petr", -8, true},
      {"no summing in sort kind 4", 5, DeductionMode::Deduction, 4, {}, 1500, "2026", "12345", "Dvořák Petr", -8, false},
      {"a payout of the net wage", 5, DeductionMode::Deduction, 0, {{"sDruh", "22"}}, 1200, "2026", "12345",
       "Dvořák Petr", 0, true},
      {"an advance", 5, DeductionMode::Advance, 0, {{"sDruh", "1"}}, 1200, "2026", "12345", "Dvořák Petr", -5, true},
      {"a fund contribution", 5, DeductionMode::Fund, 0, {}, 1200, "9911", "5551234", "AXA Penzijní", -1, true},
      {"EXPB names the kind first", 17, DeductionMode::Deduction, 0, {}, 1500, "2026", "12345", "24Dvořák Petr", -8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TKonkrB& p = Params(c.bank, {{"UB005", "A"}, {"UB082", "A"}});
    Items d = Deduction(c.bank);
    // Overwrites fields of a record made afresh for the case, so no change carries over to the
    // next one.
    for (const auto& [k, v] : c.changes) d.items_[k] = v;
    OrderSources s;
    s.employee = &employee;
    s.sort_kind = c.sort;
    std::string error;
    const auto o = BuildOrderFromDeduction(d, c.mode, p, s, error);
    // On refusal the builder returns null and fills the error, so the test must stop here before
    // the order is used.
    ASSERT_NE(o, nullptr) << error;
    EXPECT_EQ(o->BankType(), c.bank);
    EXPECT_EQ(o->Amount(), c.amount);
    EXPECT_EQ(o->Text(10), c.variable);
    EXPECT_EQ(o->Text(12), c.specific);
    EXPECT_EQ(o->Text(13), c.text);
    EXPECT_EQ(o->OrderGroup(), c.group);
    EXPECT_EQ(o->IsSummedOrder(), c.summed);
    EXPECT_EQ(o->RecipientCode(), 44);
    EXPECT_EQ(o->OrdererBankCode(), 800);
    EXPECT_EQ(o->Text(5), "Česká spořitelna");
  }
}

TEST_F(OrderBuild, WithoutNamesAFundNoteCarriesThePersonalNumberAndItsFundCodes) {
  TKonkrB& p = Params(5, {{"UB082", "N"}});
  Items d = Deduction(5);
  OrderSources s;
  s.employee = &employee;
  std::string error;
  const auto o = BuildOrderFromDeduction(d, DeductionMode::Fund, p, s, error);
  ASSERT_NE(o, nullptr) << error;
  // The first six characters of the fund's note, then personal number 314 in place of the name.
  EXPECT_EQ(o->Text(13), "AXA Pe314");
  // Two codes share one number: fund 3 in the upper 16 bits and code 12 in the lower, 196608 + 12
  // = 196620. The item text below gives back the lower part only.
  EXPECT_EQ(o->Creditor(), 3 * 65536 + 12);
  EXPECT_EQ(o->ItemText("v_ob_Veritel"), "12");
}

TEST_F(OrderBuild, ValuesTooWideForTheOrderRefuseIt) {
  const struct {
    const char* key;
    const char* value;
    const char* error;
  } cases[] = {{"PjCUc", "12345678901", "Číslo účtu příjemce \"12345678901\" je delší než 10 znaků"},
               {"PjPre", "1234562", "Předčíslí účtu příjemce \"1234562\" je delší než 6 znaků"},
               {"VarS", "12345678901", "Variabilní symbol \"12345678901\" je delší než 10 znaků"},
               {"KonS", "70000", "Konstantní symbol 70000 je mimo rozsah 0..65535"},
               {"sSraz", "3000000000", "Částka 3000000000 přesahuje rozsah 32bitového čísla"}};
  TKonkrB& p = Params(5, {});
  for (const auto& c : cases) {
    Items d = Deduction(5);
    d.items_[c.key] = c.value;
    std::string error;
    // The sources are empty, with no employee at all, and the error is still the one about the
    // value.
    EXPECT_EQ(BuildOrderFromDeduction(d, DeductionMode::Deduction, p, OrderSources{}, error), nullptr) << c.key;
    EXPECT_EQ(error, c.error);
  }
}

// The order's text is kept in the Kamenický code page: a name in another
// script is refused, not sent to the bank as question marks; a Czech name
// and a question mark of the name itself go through as they are.
TEST_F(OrderBuild, ANameTheOrderCannotCarryRefusesIt) {
  const struct {
    const char* name;
    // "Novák ?" must be accepted, so the check cannot simply look for question marks in the
    // converted text. "Novák Ж" shows that one letter outside the code page is enough for a
    // refusal.
    bool built;
  } cases[] = {{"Шевченко Олександр", false}, {"Dvořák Ťěpán", true}, {"Novák ?", true}, {"Novák Ж", false}};
  TKonkrB& p = Params(5, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Items person{{"Y1a", "314"}, {"Jmeno", c.name}};
    OrderSources s;
    s.employee = &person;
    Items d = Deduction(5);
    std::string error;
    const auto o = BuildOrderFromDeduction(d, DeductionMode::Deduction, p, s, error);
    EXPECT_EQ(o != nullptr, c.built) << error;
    if (o) {
      // The name comes back unchanged, so the way into the order's code page and out again loses
      // nothing.
      EXPECT_EQ(o->Text(13), c.name);
    } else {
      EXPECT_EQ(error, std::string("Jméno \"") + c.name +
                           "\" obsahuje písmena, která příkaz k úhradě nemůže nést; příkaz nelze vytvořit");
    }
  }
}

TEST_F(OrderBuild, LeviesCarryTheirNoteAndAreNeverSummed) {
  Items kind{{"DruhS", "7"}, {"ZkrSr", "ZP"}};
  // The record has no account prefixes and an empty specific symbol, and the order is built even
  // so.
  Items levy{{"bcKVy", "4"}, {"Kc", "8000"}, {"VarS", "12345678"}, {"KonS", "3558"}, {"SpecS", ""},
             {"Pozn", "VZP pojistné"}, {"PjKod", "9"}, {"PjCUc", "1011"}, {"PjSmK", "710"}, {"PkKod", "1"},
             {"PkCUc", "1234562"}, {"PkSmK", "800"}};
  std::string error;
  const auto o = BuildOrderFromLevy(levy, &kind, error);
  ASSERT_NE(o, nullptr) << error;
  EXPECT_EQ(o->OrderGroup(), kGroupLevy);
  EXPECT_FALSE(o->IsSummedOrder());
  EXPECT_EQ(o->Amount(), 8000);
  EXPECT_EQ(o->ConstantSymbol(), 3558);
  // The note is filled to 15 characters and the kind's abbreviation follows: 12 letters, three
  // blanks, then ZP. The HSOF export splits a levy's text at the same place.
  EXPECT_EQ(o->Text(13), "VZP pojistné   ZP");
  levy.items_["bcKVy"] = "17";
  // For bank 17 the kind's number goes in front as two digits, 7 becoming 07, and the abbreviation
  // is left out.
  EXPECT_EQ(BuildOrderFromLevy(levy, &kind, error)->Text(13), "07VZP pojistné");
}
