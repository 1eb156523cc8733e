// The deduction rules that look at payee codes, the payee table, the
// order of the rows and the age of a bankruptcy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "payrolldata/masterrules/deduction_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "payrolldata/banks/PayeeTables.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::payrolldata;
using rules_test::Case;
using rules_test::D;

// The leading flag selects editor or checks. In the checks, order 3 with output 5 needs a payee,
// while order 0, outputs 2 and 32 and category 9 are exempt. In the editor, kind 22 with order 99
// needs both codes, and the subcode tells which is absent: 2 the output, 3 the payee, 4 both. The
// case for 4 uses category 9, so that exemption does not hold there.
TEST(DeductionPayeeRules, PayeeCodesOfRows) {
  rules_test::RunCases({
      {"order 0", 2026, 3, [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(false, 1, 0, r, "703", "702", false, 5, 1); }, 0, 0, ""},
      {"checks: output 5 without payee", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(false, 1, 3, r, "703", "702", false, 5, 1); }, 3950, 0,
       "Chyba (3950): Není zadáno (pro nenulové Pořadí a Výstup) [ Údaj(-e): 703 ]"},
      {"checks: output 2 needs no payee", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(false, 1, 3, r, "703", "702", false, 2, 1); }, 0, 0, ""},
      {"checks: output 32 needs no payee", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(false, 1, 3, r, "703", "702", false, 32, 1); }, 0, 0, ""},
      {"checks: category 9", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(false, 9, 3, r, "703", "702", false, 5, 1); }, 0, 0, ""},
      {"editor: 99/22 without output and payee", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(true, 9, 99, r, "703", "702", false, 0, 22); }, 3950, 4,
       "Chyba (3950/4): Pro srážku 22 s pořadím 99 (doplatek na účet) musí být zadán Kód výstupu i Kód příjemce "
       "[ Údaj(-e): 702 + 703 ]"},
      {"editor: 99/22 without output", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(true, 1, 99, r, "703", "702", true, 0, 22); }, 3950, 2,
       "Chyba (3950/2): Pro srážku 22 s pořadím 99 (doplatek na účet) musí být zadán Kód výstupu [ Údaj(-e): 702 ]"},
      {"editor: 99/22 without payee", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(true, 1, 99, r, "703", "702", false, 2, 22); }, 3950, 3,
       "Chyba (3950/3): Pro srážku 22 s pořadím 99 (doplatek na účet) musí být zadán Kód příjemce [ Údaj(-e): 703 ]"},
      {"editor: 99/22 complete", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(true, 1, 99, r, "703", "702", true, 2, 22); }, 0, 0, ""},
      {"editor: output 1 without payee", 2026, 3,
       [](TRecHlasErr& r) { return CheckDeduction22PayeeCodes(true, 1, 4, r, "703", "702", false, 1, 5); }, 3950, 1,
       "Chyba (3950/1): Chybí kód příjemce (pro nenulové Pořadí a Výstup) [ Údaj(-e): 703 ]"},
      {"advance to account with order 99", 2026, 3,
       [](TRecHlasErr& r) {
         // Starts at 0 so that the expected 2, the zero-based place of 99 in {9, 0, 99}, can only
         // come from the check.
         int row = 0;
         const bool ok = CheckDeductionOrderSequence(false, 0, true, r, "700c - 717c Pořadí srážky", row, {9, 0, 99});
         EXPECT_EQ(row, 2);
         return ok;
       },
       0, 0, ""},
      {"advance to account without order 99", 2026, 3,
       [](TRecHlasErr& r) {
         // Starts at 5 to prove that the check itself writes -1 when no row has order 99.
         int row = 5;
         const bool ok = CheckDeductionOrderSequence(false, 0, true, r, "700c - 717c Pořadí srážky", row, {9, 0, 98});
         EXPECT_EQ(row, -1);
         return ok;
       },
       3982, 0,
       "Chyba (3982):  (není v seznamu, není uvedeno) [ Údaj(-e): 700c - 717c Pořadí srážky chybí srážka s pořadím 99 (záloha) ]"},
      {"no advance", 2026, 3,
       [](TRecHlasErr& r) {
         int row = 0;
         // The empty list has no order 99 either, so it is the false advance flag that lets this
         // pass.
         return CheckDeductionOrderSequence(false, 0, false, r, "x", row, {});
       },
       0, 0, ""},
      {"work state 8", 2026, 3,
       [](TRecHlasErr& r) {
         int row = 0;
         // Here the advance flag is set and the list is still empty; work state 8 alone suppresses
         // the finding.
         return CheckDeductionOrderSequence(false, 8, true, r, "x", row, {});
       },
       0, 0, ""},
  });
}

// The limit is measured from the computer's current date, not from the period given in each case,
// so the start dates are derived from today at run time instead of being fixed.
TEST(DeductionPayeeRules, BankruptcyFiveYearsByToday) {
  const TYPDATUM today = core::TodayDate();
  const TYPDATUM five_years_ago = core::SubYearsFromDate(today, 5);
  // The limit itself still passes; this date, one day earlier, is the first to be reported. The
  // later cases reuse it so that only the small debt or the work state can explain their silence.
  const TYPDATUM a_day_more = core::DayBefore(five_years_ago);
  rules_test::RunCases({
      {"exactly five years", 2026, 3, [&](TRecHlasErr& r) { return CheckBankruptcyFiveYears(0, five_years_ago, 100, r, "8A"); }, 0, 0, ""},
      {"five years and a day", 2026, 3, [&](TRecHlasErr& r) { return CheckBankruptcyFiveYears(0, a_day_more, 100, r, "8A"); }, 3954, 1,
       "Upozornění (3954/1): Od Začátku bankrotu již uplynulo pět let (dle aktuálního data v počítači). Zjistěte zda a "
       "kdy se má ukončit [ Údaj(-e): 8A ]"},
      {"debt below 1", 2026, 3, [&](TRecHlasErr& r) { return CheckBankruptcyFiveYears(0, a_day_more, 0.5, r, "8A"); }, 0, 0, ""},
      {"work state 8", 2026, 3, [&](TRecHlasErr& r) { return CheckBankruptcyFiveYears(8, a_day_more, 100, r, "8A"); }, 0, 0, ""},
      {"no start", 2026, 3, [&](TRecHlasErr& r) { return CheckBankruptcyFiveYears(0, TYPDATUM{}, 100, r, "8A"); }, 0, 0, ""},
  });
}

// For deduction kind 11 the payee must be in the table and its bank must be 0800. The test writes
// a two-record payee file, loads it through the real table classes and then runs the rule on it.
TEST(DeductionPayeeRules, PayeeOfKind11MustBeAtCeskaSporitelna) {
  pel::samples::TempDir dir;
  // The name is appended without a separator, so dir.path() has to end with one for the file to
  // land inside the directory.
  const std::string path = dir.path() + "PRIJNOVA.TAB";
  {
    // Payee 5 at bank 0800, payee 6 at bank 0100.
    std::vector<std::uint8_t> bytes(2 * 401, 0);
    // Records are 401 bytes long, so the second starts at index 401. The bank number sits at
    // offset 22 with its low byte first: 0x20 + 3 * 256 = 800.
    bytes[0] = 5;
    bytes[22] = 0x20;  // 800 = 0x0320
    bytes[23] = 0x03;
    bytes[401] = 6;
    // 100 fits in the low byte; the high byte keeps the zero the vector was filled with.
    bytes[401 + 22] = 100;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it. Binary mode keeps the bytes from being translated as line ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 802);
  }
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // Taken before the move below, which leaves host empty. The pointer is usable only while the
  // installed guard keeps the recorder alive.
  auto* h = host.get();
  platform::ScopedDialogHost installed(std::move(host));
  payrolldata::TExtObjectListBankPrik payers;
  // This test writes no PRIKAZCI.TAB itself, yet the load must report Loaded.
  payers.SetFileName(dir.path() + "PRIKAZCI.TAB");
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  // Receives the address of payers, which is declared earlier and therefore destroyed later.
  payrolldata::TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(path);
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  // Drops whatever loading may have recorded, so the count at the end covers only the rule calls.
  h->clear();
  // Payees 5 and 6 exist and 9 does not. The cases for kind 12 and category 9 pass the absent 9 on
  // purpose: their success shows that the payee is not demanded there.
  rules_test::RunCases({
      {"payee at 0800", 2026, 3, [&](TRecHlasErr& r) { return CheckDeductionPayeeExists(false, 1, 4, r, "703", 5, &payees, 11); }, 0, 0, ""},
      {"payee at 0100", 2026, 3, [&](TRecHlasErr& r) { return CheckDeductionPayeeExists(false, 1, 4, r, "703", 6, &payees, 11); }, 3962, 2,
       "Chyba (3962/2): V tabulce příjemců není Směrový kód České spořitelny [ Údaj(-e): 703 ]"},
      {"payee missing", 2026, 3, [&](TRecHlasErr& r) { return CheckDeductionPayeeExists(false, 1, 4, r, "703", 9, &payees, 11); }, 3962, 1,
       "Chyba (3962/1): Hodnota=9 neexistuje v tabulce příjemců [ Údaj(-e): 703 ]"},
      {"no table", 2026, 3, [&](TRecHlasErr& r) { return CheckDeductionPayeeExists(false, 1, 4, r, "703", 5, nullptr, 11); }, 3962, 1, ""},
      {"other kind", 2026, 3, [&](TRecHlasErr& r) { return CheckDeductionPayeeExists(false, 1, 4, r, "703", 9, &payees, 12); }, 0, 0, ""},
      {"category 9 in the checks", 2026, 3, [&](TRecHlasErr& r) { return CheckDeductionPayeeExists(false, 9, 4, r, "703", 9, &payees, 11); }, 0, 0, ""},
  });
  // The table's own report of the missing code.
  ASSERT_EQ(h->entries().size(), 1u);
  // The single dialog belongs to payee 9 under kind 11. A null table gives the same 3962/1 but no
  // dialog, since there is no table object to raise one.
  EXPECT_EQ(h->entries()[0].message.text, "Data odkazují na Kód příjemce: 9\ra tato hodnota v Tabulce příjemců neexistuje");
}
