// RZD.csv into the open settlement list: the header found in any case and
// order (in the program's code page), every data line accepted or refused
// with its protocol line, -1 refused and other negative values written,
// duplicates, birth numbers with or without "/", no record ever created,
// the list written once; bad files and a held file lose nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/annualtax/maintenance/SettlementImport.h"
#include "filings/annualtax/maintenance/SettlementMaintenance.h"
#include "filings/annualtax/maintenance/tests/settlement_fixture.h"

namespace pel::filings::annualtax::testing {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Four stored records with known birth numbers and amounts, and a CSV path beside the settlement
// file. Each test writes its own CSV, runs the import on `settlements` and compares the protocol
// with the values read back from disk.
class AnnualTaxRzdCsvImport : public SettlementCompany {
 protected:
  void SetUp() override {
    // Must come first: it creates the folder and sets the path that WriteSettlements needs.
    SettlementCompany::SetUp();
    std::vector<pd::Type_RZD_obj> records;
    for (auto [number, birth1, birth2] : {std::tuple{1, "505512", "123"}, std::tuple{2, "805512", "0012"},
                                          std::tuple{3, "111111", "2222"}, std::tuple{4, "121212", "1212"}}) {
      // IDs run from 101 to 104 and so differ from the personal numbers 1 to 4; a mix-up of the
      // two would find no record.
      pd::Type_RZD_obj r = Record(100 + number, number, "Zikmund");
      r.Fields().set(rzd::RC1, birth1);
      r.Fields().set(rzd::RC2, birth2);
      // Three different small amounts, so a value the import left alone, or wrote into the wrong
      // field, shows at once.
      r.Fields().set(rzd::PRIJEM, 7);  // income
      r.Fields().set(rzd::ZALOHY, 8);  // tax
      r.Fields().set(rzd::BONUS_VYPLACENY, 9);  // bonus
      records.push_back(r);
    }
    WriteSettlements(records);
    csv = base::StartParams().GetTaxReconciliationDir() + kRzdCsvName;
  }
  // The file in the program's code page, CR LF.
  void WriteCsv(const Texts& lines) const {
    std::ofstream out(csv, std::ios::binary);
    for (const std::string& l : lines) out << core::FromUtf8(4, l) << "\r\n";
  }
  // Income, tax and bonus of a record as the file holds them now.
  std::vector<std::int32_t> Stored(std::int32_t number) const {
    // Read from disk each time, so values changed only in memory do not appear. The number must be
    // one of the stored ones, as the result of the search is used without a check.
    const auto list = Reload();
    const pd::Type_RZD_obj& r = *list->FindByPersonalNumber(number);
    return {r.Fields().i32(rzd::PRIJEM), r.Fields().i32(rzd::ZALOHY), r.Fields().i32(rzd::BONUS_VYPLACENY)};
  }
  // The protocol after the three opening lines.
  Texts Body() const {
    // Needs a protocol of at least three lines, so it is for use after an import has run.
    const Texts all = All();
    return Texts(all.begin() + 3, all.end());
  }
  Texts All() const { return ProtocolTexts(protocol); }

  std::string csv;
  core::TExtInfotext protocol;
};

// The numbers told in the messages count data lines from 1, without the header, while "Načteno 9
// položek" counts the header and the eight data lines. The heading "OČ" serves as the personal
// number column, and the surname column is ignored.
TEST_F(AnnualTaxRzdCsvImport, EachLineIsTakenOrRefusedWithItsReason) {
  WriteCsv({"OČ;jmeno;RC;Prijem;DAN;Bonus",
            "1;Zikmund;505512/123;300000;45000;0",
            "2;Zikmund; 8055120012 ;abc;1000;",
            "3;Zikmund;111111/1111;5;5;5",
            "3;Zikmund;1111112222;-5;0;-1",
            "1;Zikmund;505512123;1;1;1",
            "9;Nikdo;1;1;1;1",
            "x;Nikdo;1;1;1;1",
            "4;Zikmund"});
  ImportRzdCsv(settlements.get(), csv, protocol);
  EXPECT_EQ(All()[0], "Zahájeno načtítání RZD");
  EXPECT_EQ(protocol.GetStoredLine(0).Kind, core::kLineHeading);
  EXPECT_EQ(All()[2], "Soubor : " + csv);
  // Employee 3 comes twice: the first line fails on the birth number and the second is still
  // accepted, so a refused line does not make its number a duplicate. Employee 1 was accepted
  // before, so his second line is refused although its birth number matches.
  EXPECT_EQ(Body(), (Texts{
                        "Načteno 9 položek",
                        "Zaměstnanec osobní číslo 1 načten.",
                        "Chybný údaj pro příjem(abc)číslo řádek2 ...údaj nebude importován.",
                        "Chybný údaj pro bonus()číslo řádek2 ...údaj nebude importován.",
                        "Zaměstnanec osobní číslo 2 načten.",
                        "U osobního čísla 3 se neshoduje importované rodné číslo 1111111111 s údaji "
                        "zaměstnance(1111112222)..řádek3 ...nebude importován.",
                        "Chybný údaj pro bonus(-1)číslo řádek4 ...údaj nebude importován.",
                        "Zaměstnanec osobní číslo 3 načten.",
                        "Osobní číslo 1 je v importu více než jednou..řádek5 ...nebude importován.",
                        "Osobní číslo 9 nenalezeno v datech ročního zúčtování..řádek6 ...nebude importován.",
                        "Osobní číslo x nelze zadat...nebude importováno.",
                        "Chybný údaje pro rodné číslo řádek8 ...nebude importován.",
                    }));
  EXPECT_TRUE(HasLine(protocol, "Osobní číslo x nelze zadat...nebude importováno.", core::kLineError));
  EXPECT_EQ(Stored(1), (std::vector<std::int32_t>{300000, 45000, 0}));
  // Income "abc" and the empty bonus are refused one by one, so 7 and 9 stay while the tax of 1000
  // goes in. The birth number matched despite the spaces around it and the missing slash.
  EXPECT_EQ(Stored(2), (std::vector<std::int32_t>{7, 1000, 9}));
  // The income of -5 is written, whereas the bonus of -1 is refused and leaves 9.
  EXPECT_EQ(Stored(3), (std::vector<std::int32_t>{-5, 0, 9}));
  // The line ends after the surname and has no birth number, so nothing of the record changes.
  EXPECT_EQ(Stored(4), (std::vector<std::int32_t>{7, 8, 9}));
  EXPECT_EQ(Reload()->Count(), 4) << "no record is created";
}

// Each header lacks one column the import can recognise, and the last protocol line must name it.
// In the first, "oscis " with a trailing space does not count as the column; in the last, "osobní
// číslo" does, so the complaint is about the bonus. The data line would be acceptable, so only the
// header can stop it.
TEST_F(AnnualTaxRzdCsvImport, MissingColumnEndsBeforeAnyLine) {
  struct TCase {
    const char* header;
    const char* message;
    // The missing income column is told in the information kind and the other four as errors, so
    // the kind is checked case by case.
    std::uint8_t kind;
  };
  const TCase cases[] = {
      {"oscis ;rc;prijem;dan;bonus", "Sloupec (oscis) osobní číslo nenalezen...import ukončen.",
       core::kLineErrorEmphasised},
      {"oscis;rodne;prijem;dan;bonus", "Sloupec (rc) rodné číslo nenalezen...import ukončen.",
       core::kLineErrorEmphasised},
      {"oscis;rc;dan;bonus", "Sloupec (prijem) příjem nenalezen...import ukončen.", core::kLineInfoEmphasised},
      {"oscis;rc;prijem;bonus", "Sloupec (dan) daň nenalezen...import ukončen.", core::kLineErrorEmphasised},
      {"osobní číslo;rc;prijem;dan", "Sloupec bonus nenalezen...import ukončen.", core::kLineErrorEmphasised},
  };
  const auto before = fs::last_write_time(path);
  for (const TCase& c : cases) {
    // A fresh protocol for each case; otherwise the lines of earlier cases would stay in front.
    protocol = {};
    WriteCsv({c.header, "1;505512/123;1;1;1"});
    ImportRzdCsv(settlements.get(), csv, protocol);
    EXPECT_EQ(All().back(), c.message) << c.header;
    EXPECT_EQ(protocol.Lines().back().Kind, c.kind) << c.header;
  }
  // An unchanged time of writing shows that the file was not saved at all, which equal values
  // alone would not prove.
  EXPECT_EQ(fs::last_write_time(path), before);
  EXPECT_EQ(Stored(1), (std::vector<std::int32_t>{7, 8, 9}));
}

TEST_F(AnnualTaxRzdCsvImport, HeaderAloneWritesNothing) {
  // Taken before the import and compared after it, since a save of unchanged records would leave
  // the same values behind.
  const auto before = fs::last_write_time(path);
  WriteCsv({"oscis;rc;prijem;dan;bonus"});
  ImportRzdCsv(settlements.get(), csv, protocol);
  EXPECT_EQ(Body(), (Texts{"Načteno 1 položek"}));
  EXPECT_EQ(fs::last_write_time(path), before);
}

TEST_F(AnnualTaxRzdCsvImport, NoFileOrNoListEndsTheImport) {
  // The loader tells of the missing file and the import adds its own closing line, so two lines
  // follow the opening ones.
  ImportRzdCsv(settlements.get(), csv + ".none", protocol);
  EXPECT_EQ(Body(), (Texts{"Soubor :" + csv + ".none neexistuje.", "Import ukončen."}));
  EXPECT_EQ(protocol.Lines().back().Kind, core::kLineInfoEmphasised);
  protocol = {};
  WriteCsv({"oscis;rc;prijem;dan;bonus", "1;505512/123;1;1;1"});
  // The CSV is good here, so the missing list is the only reason to stop. No "Načteno" line
  // appears: the import ends before it reports any lines.
  ImportRzdCsv(nullptr, csv, protocol);
  EXPECT_EQ(Body(), (Texts{"Data rzd_obj se nepodařilo načíst...import ukončen."}));
}

TEST_F(AnnualTaxRzdCsvImport, HeldFileKeepsTheValuesInMemory) {
  WriteCsv({"oscis;rc;prijem;dan;bonus", "1;505512/123;300000;45000;0"});
  // A second list on the same file plays another user. It must hold its edit during the whole
  // import, so that the save at the end is turned away.
  auto other = Reload();
  ASSERT_TRUE(other->BeginEdit());
  ImportRzdCsv(settlements.get(), csv, protocol);
  // Released before the checks, because the last part of the test has to be able to save.
  other->EndEdit();
  EXPECT_TRUE(company.host().saw(kSettlementFileLocked));
  // The file still has the old amounts while the open list already has the imported ones.
  EXPECT_EQ(Stored(1), (std::vector<std::int32_t>{7, 8, 9}));
  EXPECT_EQ(settlements->FindByPersonalNumber(1)->Fields().i32(rzd::PRIJEM), 300000);
  // Saving again without a second import brings the file up to date, which shows that the refused
  // save lost nothing.
  ASSERT_TRUE(SaveSettlements(*settlements));
  EXPECT_EQ(Stored(1), (std::vector<std::int32_t>{300000, 45000, 0}));
}

}  // namespace
}  // namespace pel::filings::annualtax::testing
