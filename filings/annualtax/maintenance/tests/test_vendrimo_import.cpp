// Vendrimo's ImportPayRZD.csv into the open settlement list: the UTF-8 file
// with or without its mark, sorted and without repeated lines; the name
// check; records marked as checked refused; each value column's refusals
// and limits, the spouse rebate's rules; refunds recomputed for settled
// records, the checked flag cleared; records made for unknown numbers; the
// information lines; and a file with nothing to change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "filings/annualtax/maintenance/SettlementImport.h"
#include "filings/annualtax/maintenance/SettlementMaintenance.h"
#include "filings/annualtax/maintenance/tests/settlement_fixture.h"

namespace pel::filings::annualtax::testing {
namespace {

namespace fs = std::filesystem;
using ImportedTexts = std::vector<std::string>;

constexpr const char* kBom = "\xEF\xBB\xBF";

// Each record is one situation for the import: 1 is settled and has refunds, 2 is not settled but
// has refunds too, 3 is marked as checked and 4 has no surname to match. The refunds 111 to 444
// are marker values that show whether a record was recomputed.
class AnnualTaxVendrimoImport : public SettlementCompany {
 protected:
  void SetUp() override {
    SettlementCompany::SetUp();
    pd::Type_RZD_obj settled = Settled(101, 1, "Zikmundová", 400000, 80000);
    settled.Fields().set(rzd::BONUS_DOPLATEK, 111);
    settled.Fields().set(rzd::VRATKA_DANE, 222);
    pd::Type_RZD_obj plain = Record(102, 2, "Adamec");
    plain.Fields().set(rzd::BONUS_DOPLATEK, 333);
    plain.Fields().set(rzd::VRATKA_DANE, 444);
    pd::Type_RZD_obj checked = Record(103, 3, "Bartoš");
    // This byte is the checked flag, read back below as item 9572.
    checked.Record()[281] = 1;
    WriteSettlements({settled, plain, checked, Record(104, 4, "")});
    csv = base::StartParams().GetTaxReconciliationDir() + kVendrimoCsvName;
  }
  void WriteCsv(const ImportedTexts& lines, bool bom = true) const {
    std::ofstream out(csv, std::ios::binary);
    if (bom) out << kBom;
    for (const std::string& l : lines) out << l << "\r\n";
  }
  bool Run(bool info = false) {
    TVendrimoImport options;
    options.info_lines = info;
    // The callback is empty unless a test sets it, and an unknown number is then reported and
    // skipped.
    options.add_taxpayer = add;
    return ImportVendrimoCsv(settlements.get(), csv, protocol, options);
  }
  // The lines of the data part: after the opening and the missing columns.
  ImportedTexts LineMessages() const {
    // The closing line is not filtered out, so the result has at least that entry, either "Import
    // ukončen" or the line saying that no changes were found.
    ImportedTexts out;
    for (const std::string& t : ProtocolTexts(protocol))
      if (!t.starts_with("Sloupec ") && !t.starts_with("Soubor") && !t.starts_with("Zahájeno") &&
          !t.starts_with("****") && !t.starts_with("Pozor") && !t.starts_with("Načteno"))
        out.push_back(t);
    return out;
  }

  std::string csv;
  core::TExtInfotext protocol;
  std::function<bool(std::int32_t)> add;
};

TEST_F(AnnualTaxVendrimoImport, LinesAreSortedTakenOnceAndChecked) {
  // The header shows that column names match regardless of case and of spaces around them. The two
  // lines for number 1 differ only in case and count as one.
  WriteCsv({"Osobní číslo ; Příjmení a jméno ;Úhrn příjmů",
            "1;ZIKMUNDOVÁ EVA;1000",
            "1;zikmundová eva;1000",
            "2;Adam;5",
            "2;Adamec Jan;6",
            "3;Bartoš Petr;7",
            "3;Bartoš Petr;8",
            "4;Kdokoli;9",
            "   ",
            "x;Nikdo;1",
            "5"});
  EXPECT_TRUE(Run());
  // Nine is the header and the eight different data lines.
  EXPECT_TRUE(HasLine(protocol, "Načteno 9 položek", core::kLinePlain))
      << "the repeated line and the blank one are not counted";
  // Row numbers follow the sorted lines, not the file. A failed name check does not use up the
  // number: "Adam" is refused on row 2 and "Adamec Jan" is still taken for the same employee.
  // Number 3 does count as seen although its first line was refused, so its second line is
  // reported as a repeat.
  EXPECT_EQ(LineMessages(), (ImportedTexts{
                                "Změněny údaje zaměstnance osobní číslo 1(- příjem př.zam.)",
                                "U osobního čísla 2 se neshoduje jméno a příjmení(ADAM) s údaji zaměstnance(ADAMEC)"
                                "..řádek 2 ...nebude importován.",
                                "Změněny údaje zaměstnance osobní číslo 2(- příjem př.zam.)",
                                "Osobní číslo 3 je již zkontrolováno, nelze do něj importovat nové údaje..řádek 4 "
                                "...nebude importován.",
                                "Osobní číslo 3 je v importu více než jednou..řádek5 ...nebude importován.",
                                "U osobního čísla 4 se neshoduje jméno a příjmení(KDOKOLI) s údaji zaměstnance()"
                                "..řádek 6 ...nebude importován.",
                                "Osobní číslo 5 nenalezeno v datech ročního zúčtování..řádek7 ...nebude importován.",
                                "Osobní číslo x nelze zadat...nebude importováno.",
                                "Import ukončen",
                            }));
  const auto stored = Reload();
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(1), 9552), 1000);
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(2), 9552), 6);
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(3), 9552), 0);
  EXPECT_EQ(Number(*stored->FindByPersonalNumber(3), 9572), 1);
  // Number 5 is unknown and no callback is set, so no record was made for it.
  EXPECT_EQ(stored->Count(), 4);
}

TEST_F(AnnualTaxVendrimoImport, ChangedRecordsGetRefundsAsTheirSettleFlagSays) {
  WriteCsv({"oč;příjmení a jméno;úhrn příjmů;daň po slevách", "1;Zikmundová Eva;100000;30000", "2;Adamec;1;1"});
  EXPECT_TRUE(Run());
  const auto stored = Reload();
  const pd::Type_RZD_obj& settled = *stored->FindByPersonalNumber(1);
  // The expected refund is computed from the values the import stored, on a separate object, so
  // the test holds no tax figures of its own.
  pd::Type_RZD_obj copy;
  copy.SetRecord(settled.Record());
  ASSERT_TRUE(stored->ComputeRecord(copy));
  EXPECT_EQ(settled.TaxToRefund(), copy.TaxToRefund());
  // Record 1 is settled, so its marker refund must have been replaced.
  EXPECT_NE(settled.TaxToRefund(), 222);
  EXPECT_EQ(Number(settled, 9572), 0);
  const pd::Type_RZD_obj& plain = *stored->FindByPersonalNumber(2);
  // Record 2 takes the imported values but is not marked to settle, so its refunds stay at 333 and
  // 444.
  EXPECT_EQ(plain.BonusStillToPay(), 333);
  EXPECT_EQ(plain.TaxToRefund(), 444);
  EXPECT_EQ(Number(plain, 9562), 1);
}

// One value of record 1 through the import: what the record holds after and
// the line the protocol gives (none: empty).
struct TValueCase {
  const char* column;
  int item;
  // The value the item holds before the import. A refused field must leave exactly this value
  // behind.
  std::int32_t stored;
  const char* field;
  std::int32_t after;
  // Compared with the first line only, because the closing line follows it.
  const char* line;
};

class AnnualTaxVendrimoValues : public AnnualTaxVendrimoImport,
                               public ::testing::WithParamInterface<TValueCase> {};

TEST_P(AnnualTaxVendrimoValues, RefusedOrWritten) {
  const TValueCase& c = GetParam();
  pd::Type_RZD_obj* r = settlements->FindByPersonalNumber(1);
  // The flag is cleared because a checked record would be refused before its columns are looked
  // at.
  r->Record()[281] = 0;
  ASSERT_TRUE(reports::SetSettlementItemText(*r, c.item, std::to_string(c.stored)));
  WriteCsv({std::string("oč;příjmení a jméno;") + c.column, std::string("1;Zikmundová;") + c.field});
  (void)Run();
  EXPECT_EQ(Number(*settlements->FindByPersonalNumber(1), c.item), c.after);
  const ImportedTexts lines = LineMessages();
  if (*c.line == '\0') {
    // An accepted value equal to the stored one, such as 60000 over 60000, counts as no change and
    // leaves only the closing line. A real change adds the line naming the employee.
    EXPECT_EQ(lines.size(), c.after == c.stored ? 1U : 2U) << lines.front();
  } else {
    EXPECT_EQ(lines.front(), c.line);
  }
}

// Limits come in pairs, the last accepted value and the first refused one. Negative numbers depend
// on the column: interest up to 2021 takes -3 but not -1, interest after 2021 refuses -3, and
// income takes -5 but no text.
INSTANTIATE_TEST_SUITE_P(
    Columns, AnnualTaxVendrimoValues,
    ::testing::Values(
        // The pension products take the cap above their yearly threshold
        // (48 000 + 20 400), as the editor does; the other products the cap.
        TValueCase{"doplňkové penzijní spoření", 9543, 0, "68400", 68400, ""},
        TValueCase{"doplňkové penzijní spoření", 9543, 0, "68401", 0,
                   "Chybný údaj pro doplňkové penzíjní spoření (68401)u osobního čísla 1...údaj nebude importován."},
        TValueCase{"životní", 9544, 0, "48000", 48000, ""},
        TValueCase{"životní", 9544, 0, "48001", 0,
                   "Chybný údaj pro životní pojištění (48001)u osobního čísla 1...údaj nebude importován."},
        TValueCase{"doplňkové penzijní spoření", 9543, 0, "-3", 0,
                   "Chybný údaj pro doplňkové penzíjní spoření(-3)u osobního čísla 1...údaj nebude importován."},
        TValueCase{"doplňkové penzijní spoření", 9543, 60000, "60000", 60000, ""},
        TValueCase{"úrokdo2021", 9542, 0, "-3", -3, ""},
        TValueCase{"úrokdo2021", 9542, 5, "-1", 5,
                   "Chybný údaj pro úroky do 2021 (-1)u osobního čísla 1...údaj nebude importován."},
        TValueCase{"úrokpo2021", 10028, 5, "-3", 5,
                   "Chybný údaj pro úroky po 2021 (-3)u osobního čísla 1...údaj nebude importován."},
        TValueCase{"úhrn příjmů", 9552, 5, "abc", 5,
                   "Chybný údaj pro příjem(abc)u osobního čísla 1...údaj nebude importován."},
        TValueCase{"úhrn příjmů", 9552, 5, "-5", -5, ""},
        TValueCase{"penzijní připojištění se státním příspěvkem", 9547, 0, "68400", 68400, ""},
        TValueCase{"penzijní připojištění se státním příspěvkem", 9547, 0, "68401", 0,
                   "Chybný údaj pro penzíjní připojištění se státním příspěvkem(68401)u osobního čísla 1...údaj "
                   "nebude importován."},
        TValueCase{"rzd dar", 9511, 0, "2500", 2500, ""},
        TValueCase{"zastavené exekuce", 10029, 0, "1", 1, ""}));

TEST_F(AnnualTaxVendrimoImport, SpouseRebateRules) {
  struct TCase {
    const char* field;
    std::int32_t stored;
    std::int32_t amount;
    int claimed, ztp;
    bool refused;
  };
  // 24840 is claimed without the ZTP mark, and its double, 49680, sets the mark too; one more is
  // refused. 2069 is refused, yet 1 is accepted and stored as the amount 1. A zero over a stored
  // 2070 clears the amount and counts as a change.
  const TCase cases[] = {
      {"24840", 0, 24840, 1, 0, false}, {"49680", 0, 49680, 1, 1, false}, {"2069", 0, 0, 0, 0, true},
      {"49681", 0, 0, 0, 0, true},      {"0", 2070, 0, 0, 0, false},      {"1", 0, 1, 1, 0, false},
      {"-1", 0, 0, 0, 0, true},
  };
  for (const TCase& c : cases) {
    // The protocol is emptied for each case, otherwise the first message would still be that of
    // the case before.
    protocol = {};
    pd::Type_RZD_obj* r = settlements->FindByPersonalNumber(2);
    ASSERT_TRUE(reports::SetSettlementItemText(*r, 9509, std::to_string(c.stored)));
    // All cases reuse record 2, so both marks are reset here. The zeros expected for refused cases
    // are these values left untouched.
    ASSERT_TRUE(reports::SetSettlementItemText(*r, 10065, "0"));
    ASSERT_TRUE(reports::SetSettlementItemText(*r, 10064, "0"));
    WriteCsv({"oč;příjmení a jméno;manželka", std::string("2;Adamec;") + c.field});
    // The spouse column is the only one with a value, so refusing it leaves nothing changed and
    // the import returns false.
    EXPECT_EQ(Run(), !c.refused) << c.field;
    EXPECT_EQ(Number(*r, 9509), c.refused ? c.stored : c.amount) << c.field;
    EXPECT_EQ(Number(*r, 10065), c.claimed) << c.field;
    EXPECT_EQ(Number(*r, 10064), c.ztp) << c.field;
    if (c.refused) {
      EXPECT_TRUE(LineMessages().front().starts_with(std::string("Chybný údaj pro slevu na manželku (") + c.field +
                                                     ")"))
          << LineMessages().front();
    } else {
      EXPECT_EQ(LineMessages().front(), "Změněny údaje zaměstnance osobní číslo 2(- sleva na manželenku/a)");
    }
  }
}

TEST_F(AnnualTaxVendrimoImport, UnknownNumberGetsARecordMadeForIt) {
  std::vector<std::int32_t> asked;
  // The callback has to put the record into the open list itself. After it returns true the import
  // carries on with the same line, so the new surname "Nová" must match the "NOVÁ Jana" of the
  // file.
  add = [&](std::int32_t number) {
    asked.push_back(number);
    auto r = std::make_unique<pd::Type_RZD_obj>(Record(109, number, "Nová"));
    settlements->Add(std::move(r));
    return true;
  };
  WriteCsv({"oč;příjmení a jméno;úhrn příjmů", "9;NOVÁ Jana;500"}, false);
  EXPECT_TRUE(Run());
  // The number is asked for once, even though the record did not exist when the line was reached.
  EXPECT_EQ(asked, (std::vector<std::int32_t>{9}));
  EXPECT_EQ(Number(*Reload()->FindByPersonalNumber(9), 9552), 500);
}

TEST_F(AnnualTaxVendrimoImport, InformationLinesOnlyWhenAsked) {
  // Of the four columns only the 2 children and the invalidity 1 give an information line; the 0
  // and the unreadable "abc" stay silent.
  WriteCsv({"oč;příjmení a jméno;přd. zaměstnavatel děti;děti;č. inval;ztpp", "2;Adamec;2;0;1;abc"});
  EXPECT_FALSE(Run(false));
  EXPECT_EQ(LineMessages(), (ImportedTexts{"Změny v datech nenalezeny."}));
  protocol = {};
  // Information lines are not changes, so the result stays false and the closing line is the same
  // as without them.
  EXPECT_FALSE(Run(true));
  EXPECT_EQ(LineMessages(),
            (ImportedTexts{"Zaměstnanec osobní číslo 2 si uplatňuje slevu na děti(2) od př. zaměstnavatele, zkontrolujte si.",
                   "Zaměstnanec osobní číslo 2 si uplatňuje slevu za částenou invaliditu (1) , zkontrolujte si.",
                   "Změny v datech nenalezeny."}));
}

TEST_F(AnnualTaxVendrimoImport, MissingColumnsStopOnlyForNumberAndName) {
  const auto before = fs::last_write_time(path);
  // "jméno" alone does not stand for the name column, and without names the lines cannot be
  // checked, so the import ends before any data.
  WriteCsv({"oč;jméno", "1;Zikmundová"});
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasLine(protocol, "Sloupec \"Příjmení a Jméno\" nenalezen...import ukončen.", core::kLineErrorEmphasised));
  EXPECT_EQ(fs::last_write_time(path), before);
  protocol = {};
  // With number and name present the import runs to its end. Other missing columns are only
  // reported, and the kind of line depends on the column: income is information, ZTPP an error.
  WriteCsv({"oč;příjmení a jméno", "1;Zikmundová"});
  EXPECT_FALSE(Run());
  EXPECT_TRUE(HasLine(protocol, "Sloupec \"Úhrn příjmů\" příjem nenalezen.", core::kLineInfoEmphasised));
  EXPECT_TRUE(HasLine(protocol, "Sloupec \"ZTPP\" nenalezen.", core::kLineErrorEmphasised));
  EXPECT_EQ(protocol.Lines().back().Text, "Změny v datech nenalezeny.");
}

TEST_F(AnnualTaxVendrimoImport, HeaderAloneChangesNothing) {
  const auto before = fs::last_write_time(path);
  // With the mark left on a header alone, the number's column still reads
  // as the program's code page shows the mark.
  for (const ImportedTexts& file : {ImportedTexts{"Osobní číslo;Příjmení a jméno"}, ImportedTexts{"Osobní číslo;Příjmení a jméno", "  ", ""}}) {
    protocol = {};
    WriteCsv(file);
    // Blank lines after the header count for as little as none at all, so both files end with the
    // same message and without a write.
    EXPECT_FALSE(Run());
    EXPECT_EQ(protocol.Lines().back().Text, "Změny v datech nenalezeny.");
  }
  EXPECT_EQ(fs::last_write_time(path), before);
}

}  // namespace
}  // namespace pel::filings::annualtax::testing
