// The deduction rows of the master record as row objects: their keys, their
// images and the two lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "master/kmen/KmenRecord.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

namespace sr = master::sr_row;

struct KeyCase {
  std::string key;
  std::string text;
  double value;
};

// Checks the answers of any row type through the common base, and expects true even for keys the
// row does not know.
void ExpectKeys(records::Type_Data_obj& row, const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    // Both outputs start with values no case expects, so a row that leaves them untouched fails
    // instead of passing by luck.
    std::string text = "x";
    double value = -1;
    EXPECT_TRUE(row.GetItemByKey(c.key, text, value)) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
    EXPECT_DOUBLE_EQ(value, c.value) << c.key;
  }
}

// Gives the fields differing values so that a key reading the wrong offset shows up. CISLORADKU
// and REZERVA are filled as well, because the test compares the whole image afterwards.
Type_WKmenRadekSrazky_obj::Buffer FilledDeductionRow() {
  Type_WKmenRadekSrazky_obj::Buffer b{};
  master::FieldBytes f(b);
  f.set_u8(sr::PORADI, 3);
  f.set_u8(sr::DRUH, 15);
  f.set_i16(sr::PRIJEMCE, -2);
  f.set_u8(sr::ZAPIS, 4);
  f.set_i32(sr::PENUSTAV, 1234567);
  f.set_i32(sr::SAZBA, 1500);
  f.set_i32(sr::ZUSTATEK, -20000);
  f.set_i32(sr::DOSUDUHRAZENO, 4500);
  f.set_i32(sr::DEPONOVANO, 300);
  f.set_date(sr::DATUMDORUCENI, core::TYPDATUM{7, 3, 2026});
  // The surrounding spaces are deliberate: the key must answer the trimmed text while the stored
  // bytes keep them.
  f.set_text(sr::CISDOKL, "  EX 12/2026  ");
  f.set_text(sr::DOPLNENI, " Exekutorský úřad ");
  f.set_text(sr::POZNAMKA, "Splátky dle dohody");
  f.set_u8(sr::CISLORADKU, 9);
  f.set_u8(sr::NAHRNAKLADU, 1);
  f.set_u8(sr::BEZNARIZENI, 1);
  // The values run from 0xA0 to 0xA7, all different, so shifted or swapped reserve bytes would be
  // noticed.
  for (int i = 0; i < 8; ++i) f.set_u8(sr::REZERVA, static_cast<std::uint8_t>(0xA0 + i), i + 1);
  return b;
}

// Key names and field names do not pair up by spelling: "Veritel" answers from PRIJEMCE (-2),
// "Vystup" from ZAPIS (4) and "Prijemce" from PENUSTAV (1234567). The long key with blanks after
// "Poradi" must not be taken for "Poradi".
TEST(DeductionRows, EditableRowAnswersEveryKeyFromItsBytes) {
  const auto image = FilledDeductionRow();
  auto row = Type_WKmenRadekSrazky_obj::CreateFromRecord(image);
  ExpectKeys(*row, {
                       {"Poradi", "3", 3},
                       {"Druh", "15", 15},
                       {"Veritel", "-2", -2},  // signed in the editable row
                       {"Vystup", "4", 4},
                       {"Prijemce", "1234567", 1234567},
                       {"Sazba", "1500", 1500},
                       {"Zustatek", "-20000", -20000},
                       {"DosudUhrazeno", "4500", 4500},
                       {"Deponovano", "300", 300},
                       {"DatumDoruceni", "07.03.2026", 0},
                       {"CisDokl", "EX 12/2026", 0},
                       {"Doplneni", "Exekutorský úřad", 0},
                       {"Poznamka", "Splátky dle dohody", 0},
                       // keys are exact and case-sensitive; unknown keys answer nothing
                       {"poradi", "", 0},
                       {"CisloRadku", "", 0},
                       {"Poradi" + std::string(50, ' ') + "x", "", 0},
                   });
  // The bytes without a key travel unchanged.
  EXPECT_EQ(row->Record(), image);
}

TEST(DeductionRows, EmptyRowsAnswerZerosAndTheEmptyDate) {
  Type_WKmenRadekSrazky_obj editable;
  Type_KmenRadekSrazky_obj report;
  // Taken from the formatter itself, so the test does not fix how an empty date is written.
  const std::string empty_date = core::DateToDotText(core::TYPDATUM{});
  for (records::Type_Data_obj* row : {static_cast<records::Type_Data_obj*>(&editable),
                                      static_cast<records::Type_Data_obj*>(&report)}) {
    ExpectKeys(*row, {{"Poradi", "0", 0}, {"DatumDoruceni", empty_date, 0}, {"CisDokl", "", 0}});
  }
  EXPECT_EQ(report.KindCode(), 0);
  EXPECT_EQ(report.OrderNumber(), 0);
}

// A report image with only the two fields that the sorts compare; the rest stays zero.
Type_KmenRadekSrazky_obj::Buffer ReportImage(std::uint8_t order, std::int32_t balance) {
  Type_KmenRadekSrazky_obj::Buffer b{};
  master::FieldBytes f(b);
  f.set_u8(report_row::PORADI, order);
  f.set_i32(report_row::ZUSTATEK, balance);
  return b;
}

TEST(DeductionRows, ReportRowReadsItsOwnFieldsAndAsksItsLinks) {
  Type_KmenRadekSrazky_obj::Buffer image{};
  master::FieldBytes f(image);
  f.set_u8(report_row::PORADI, 5);
  // The largest 16-bit value tells the signs apart: read as signed, the same bits would give -1.
  f.set_u16(report_row::PRIJEMCE, 65535);
  f.set_i32(report_row::SAZBA, 25);
  f.set_text(report_row::CISDOKL, "  12/26  ");
  f.set_date(report_row::DATUMDORUCENI, core::TYPDATUM{31, 12, 2025});
  f.set_text(report_row::POZNAMKA, "Výživné");
  f.set_u8(report_row::CISLORADKU, 48);
  // Filled with a nonzero pattern to prove that CreateFromRecord clears bytes 216-239.
  std::fill(image.begin() + 216, image.begin() + 240, std::uint8_t{0xEE});  // link slots
  auto row = Type_KmenRadekSrazky_obj::CreateFromRecord(image);

  ExpectKeys(*row, {
                       {"Poradi", "5", 5},
                       {"Veritel", "65535", 65535},  // unsigned in the report row
                       {"Sazba", "25", 25},
                       {"CisDokl", "12/26", 0},
                       {"DatumDoruceni", "31.12.2025", 0},
                       {"Poznamka", "Výživné", 0},
                       {"CisloRadku", "48", 48},
                       // links not set: nothing, and still True
                       {"PjKod", "", 0},
                       {"bcZkr", "", 0},
                       {"NazSr", "", 0},
                       {"Kod", "", 0},
                   });
  EXPECT_EQ(row->OrderNumber(), 5);
  EXPECT_EQ(row->KindCode(), 0);

  // The image never carries the link slots.
  const Type_KmenRadekSrazky_obj::Buffer& out = row->Record();
  EXPECT_TRUE(std::all_of(out.begin() + 216, out.begin() + 240, [](std::uint8_t b) { return b == 0; }));
  // Byte 240 follows the link slots directly and holds CISLORADKU, so clearing one byte too many
  // would lose the 48.
  EXPECT_EQ(out[240], 48);

  // Declared before the payee, which is given its address, so that it is also destroyed after it.
  TExtObjectListBankPrik payers;
  Type_BankPrij_obj payee(&payers);
  payee.SetRecipientCode(7001);
  Type_NazMPol_obj wage_item;
  wage_item.SetNumber(41);
  wage_item.SetName("Penzijní připojištění");
  Type_KmenRadekMzdPol_obj paired;
  paired.SetWageItem(&wage_item);
  row->SetPayee(&payee);
  row->SetPairedWageItemRow(&paired);
  // "Kod" passes through two links, from the report row to the paired wage-item row and on to its
  // wage item 41; "PjKod" needs only the payee.
  ExpectKeys(*row, {{"PjKod", "7001", 7001}, {"Kod", "41", 41}});
  EXPECT_EQ(row->PairedWageItemRow(), &paired);
  // Setting the payee and the paired row must leave the other links empty.
  EXPECT_EQ(row->FundLink(), nullptr);
  EXPECT_EQ(row->MonthDeduction(), nullptr);
}

TEST(DeductionRows, ListsSortByOrderThenBalance) {
  // Within each order the larger balance comes first, so a sort by order alone and a sort by order
  // and balance give different results.
  const std::vector<std::pair<int, int>> rows = {{2, 500}, {1, 900}, {2, 100}, {1, 300}};
  TExtObjectListKmenRadekSrazky report;
  TExtObjectListWKmenRadekSrazky editable;
  for (const auto& [order, balance] : rows) {
    report.Add(Type_KmenRadekSrazky_obj::CreateFromRecord(ReportImage(static_cast<std::uint8_t>(order), balance)));
    Type_WKmenRadekSrazky_obj::Buffer b{};
    master::FieldBytes f(b);
    f.set_u8(sr::PORADI, static_cast<std::uint8_t>(order));
    f.set_i32(sr::ZUSTATEK, balance);
    editable.Add(Type_WKmenRadekSrazky_obj::CreateFromRecord(b));
  }
  // Reads the balance through the key, which both row types answer, so one helper serves both
  // lists.
  const auto balances = [](core::TExtObjectList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(static_cast<int>(static_cast<records::Type_Data_obj*>(list.Items(i))->ItemValue("Zustatek")));
    return out;
  };
  for (core::TExtObjectList* list : {static_cast<core::TExtObjectList*>(&report),
                                     static_cast<core::TExtObjectList*>(&editable)}) {
    list->SortByIndex(1, -1, false);  // order only: stable within an order
    // Order 1 keeps its input sequence 900, 300 and order 2 keeps 500, 100.
    EXPECT_EQ(balances(*list), (std::vector<int>{900, 300, 500, 100}));
    list->SortByIndex(2, -1, false);
    // The balance now decides within each order, which turns both pairs round.
    EXPECT_EQ(balances(*list), (std::vector<int>{300, 900, 100, 500}));
  }
}

TEST(DeductionRows, RecordAtBeyondTheListShowsItsOwnMessage) {
  auto host_owned = std::make_unique<platform::RecordingDialogHost>();
  // Fetched before the move below, after which host_owned is empty.
  platform::RecordingDialogHost* host = host_owned.get();
  platform::ScopedDialogHost scope(std::move(host_owned));

  TExtObjectListWKmenRadekSrazky editable;
  TExtObjectListKmenRadekSrazky report;
  TExtObjectListSlevaDeti children;
  // Three rows make 2 the last valid index, the first number in each expected message.
  for (int i = 0; i < 3; ++i) {
    editable.Add(std::make_unique<Type_WKmenRadekSrazky_obj>());
    report.Add(std::make_unique<Type_KmenRadekSrazky_obj>());
    children.Add(std::make_unique<Type_SlevaDeti_obj>());
  }
  // The three RecordAt methods return different row types; the function wrapper brings them to one
  // base pointer so that a single loop can test them.
  struct Case {
    std::function<core::TObject*(int)> at;
    std::string message;
  };
  // The texts are compared in full, so a list name in the messages cannot change without this
  // table.
  const std::vector<Case> cases = {
      {[&](int i) { return editable.RecordAt(i); },
       "CHYBA: Počet prvků {TExtObjectListWKmenRadekSrazky} je menší než hledaný Index: 2 < 3"},
      {[&](int i) { return report.RecordAt(i); },
       "CHYBA: Počet prvků {TExtObejctListKmenRadekSrazky} je menší než hledaný Index: 2 < 3"},
      {[&](int i) { return children.RecordAt(i); },
       "CHYBA: Počet prvků {TExtObjectListSlevaDeti} je menší než hledaný Index: 2 < 3"},
  };
  for (const Case& c : cases) {
    // All cases share one host, so earlier messages must go before the counts below mean anything.
    host->clear();
    // The last valid index must give a row without showing a message.
    EXPECT_NE(c.at(2), nullptr);
    EXPECT_TRUE(host->entries().empty());
    EXPECT_EQ(c.at(3), nullptr);
    // Must stop the test on failure, because the next lines read the first entry.
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.text, c.message);
    EXPECT_EQ(host->entries()[0].message.caption, platform::kInfoCaption);
    // A negative index is outside the list too.
    EXPECT_EQ(c.at(-1), nullptr);
    // The host was not cleared in between, so the message for -1 is the second one.
    EXPECT_EQ(host->entries().size(), 2u);
  }
}

}  // namespace
}  // namespace pel::payrolldata
