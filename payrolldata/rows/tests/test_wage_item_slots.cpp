// The five standing wage items of the master record: their row images, the
// row lists of each filling kind, the component texts of the salary history
// and the comparison and clearing of history entries by the history flags.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/history/tests/mzvhist_counted.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mzvhist.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

namespace kmen = master::kmen;

// One standing wage item as put writes it. The rate is text because it goes in through
// SetItemByKey.
struct SlotValues {
  int code, rate_type;
  const char* rate;
  bool history;
};

struct WageItemSlots : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, since h is empty afterwards. ScopedDialogHost owns
    // the host; the fixture only reads the recorded messages through it.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Code 55 is deliberately not defined: the tests use it as the code that finds no wage item.
    for (auto [n, name] : std::vector<std::pair<int, const char*>>{
             {84, "Osobní příplatek"}, {86, "Příplatek za vedení"}, {89, "Zvláštní příplatek"}, {12, "Přesčas"}}) {
      auto item = std::make_unique<Type_NazMPol_obj>();
      item->SetNumber(static_cast<std::int16_t>(n));
      item->SetName(name);
      items.Add(std::move(item));
    }
  }
  void TearDown() override { records::FreeDfdFiles(); }

  // Slot n is reached through the keys numbered 12 + n: slot 3 writes Y15c (code), Y15b (rate
  // type) and Y15a (rate). The function must stay void, because ASSERT_TRUE returns from it on
  // failure.
  void put(int n, const SlotValues& v) {
    const std::string s = std::to_string(12 + n);
    ASSERT_TRUE(k.SetItemByKey("Y" + s + "c", std::to_string(v.code)));
    ASSERT_TRUE(k.SetItemByKey("Y" + s + "b", std::to_string(v.rate_type)));
    ASSERT_TRUE(k.SetItemByKey("Y" + s + "a", v.rate));
    std::uint8_t bits = k.m().u8(kmen::PPBITDOMZVH);
    // Slot n owns bit n - 1, so slot 3 uses mask 4. The byte is read first and only that bit
    // changed, which lets several put calls build up the flags of different slots.
    bits = v.history ? (bits | (1u << (n - 1))) : (bits & ~(1u << (n - 1)));
    k.m().set_u8(kmen::PPBITDOMZVH, bits);
  }
  // Keeps the order of the list, so comparing the result also checks that rows come in slot order.
  std::vector<int> slots_of(TExtObjectListKmenRadekMzdPol& rows) {
    std::vector<int> slots;
    for (int i = 0; i < rows.Count(); ++i) slots.push_back(static_cast<Type_KmenRadekMzdPol_obj*>(rows.RecordAt(i))->SlotNumber());
    return slots;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  TExtObjectListNazMPol items;
  // Declared after items and therefore destroyed before it; the rows this object keeps link to
  // wage items held in that list.
  master::Type_Kmen_obj k;
};

TEST_F(WageItemSlots, SlotImageCarriesTheSlotItemsAndTheWageItemFound) {
  put(3, {84, 2, "1500", true});
  Type_KmenRadekMzdPol_obj::Buffer image{};
  // The image carries only the slot's own values. The wage item comes back as the return value, a
  // pointer the caller does not own.
  Type_NazMPol_obj* found = WageItemSlot(k, 3, items, image);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ItemByte("Kod"), 84);
  EXPECT_EQ(image[mzdpol_row::TYPSAZBY.offset], 2);
  EXPECT_EQ(image[mzdpol_row::DOPERS.offset], 1);
  EXPECT_DOUBLE_EQ(core::Real48ToDouble(image.data() + mzdpol_row::kRateOffset), 1500);
  EXPECT_EQ(image[mzdpol_row::SLOT.offset], 3);

  // Code 0 and a code the definitions lack find nothing.
  put(1, {0, 2, "100", false});
  put(2, {55, 2, "100", false});
  EXPECT_EQ(WageItemSlot(k, 1, items, image), nullptr);
  EXPECT_EQ(WageItemSlot(k, 2, items, image), nullptr);
  // The same image held 1 here after slot 3, so the 0 shows that a call finding no wage item still
  // writes the slot's values.
  EXPECT_EQ(image[mzdpol_row::DOPERS.offset], 0);
  // Slots run from 1 to 5; 0 and 6 are the first numbers outside on either side.
  for (int n : {0, 6, -1}) EXPECT_THROW((void)WageItemSlot(k, n, items, image), core::RangeError) << n;
}

TEST_F(WageItemSlots, FillingKindsKeepTheirSlots) {
  put(1, {84, 2, "1500", false});  // filled, a kind-6 item
  put(2, {86, 2, "1000", false});  // filled, not a kind-6 item
  put(3, {89, 0, "500", false});   // rate type 0: empty
  put(4, {89, 1, "0", false});     // rate 0: empty
  put(5, {55, 2, "700", false});   // no such wage item: empty
  struct Case {
    int kind;
    std::vector<int> slots;
    std::size_t messages;
  };
  // Kind 1 keeps the filled slots and kind 6 narrows them to kind-6 items, here only code 84. Kind
  // 2 is unknown: it keeps all five slots, empty ones too, and reports one message for each.
  const Case cases[] = {{1, {1, 2}, 0}, {6, {1}, 0}, {2, {1, 2, 3, 4, 5}, 5}};
  for (const Case& c : cases) {
    // Drops the messages of the previous kind, so the count belongs to this build alone.
    host->clear();
    TExtObjectListKmenRadekMzdPol& rows = BuildWageItemRows(k, c.kind, items);
    EXPECT_EQ(slots_of(rows), c.slots) << c.kind;
    EXPECT_EQ(k.WageItemRows(), &rows) << "the object keeps the list built last";
    ASSERT_EQ(host->entries().size(), c.messages) << c.kind;
    if (c.messages) {
      EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
      EXPECT_EQ(host->entries()[0].message.text, "Plnění Kmen MzdPol - neexistující TypPlneni");
    }
  }
  // Built again because the loop ended with kind 2 and its five rows. Positions 0 and 1 now hold
  // slots 1 and 2, with codes 84 and 86.
  TExtObjectListKmenRadekMzdPol& rows = BuildWageItemRows(k, 1, items);
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(static_cast<Type_KmenRadekMzdPol_obj*>(rows.RecordAt(0))->ItemCode(), 84);
  EXPECT_EQ(static_cast<Type_KmenRadekMzdPol_obj*>(rows.RecordAt(1))->WageItem()->ItemByte("Kod"), 86);
}

TEST_F(WageItemSlots, ComponentTextNamesTheItemAndTheRateKind) {
  struct Case {
    int code, rate_type;
    std::string text;
  };
  // The text is the wage item's name, a semicolon and the rate kind's name. It is empty as a whole
  // when either is missing: types 0, 11, 13, 15 and 17 have no text here even though item 84
  // exists.
  const Case cases[] = {
      {84, 1, "Osobní příplatek; 1-hodinová sazba"},
      {84, 12, "Osobní příplatek; 12-měsíční sazba"},
      {89, 16, "Zvláštní příplatek; 16-měsíční sazba"},
      {84, 11, ""}, {84, 13, ""}, {84, 15, ""}, {84, 17, ""}, {84, 0, ""},
      {55, 2, ""},  // a code without a wage item
  };
  for (const Case& c : cases) {
    put(2, {c.code, c.rate_type, "100", true});
    EXPECT_EQ(SalaryComponentText(2, k, items), c.text) << c.code << "/" << c.rate_type;
  }
  // The array is indexed by the rate type itself, not by a position counted from one.
  EXPECT_EQ(RateKindNames[3], "3-paušál");
  EXPECT_EQ(RateKindNames[6], "6-denní");
}

// Builds an entry whose five components all differ: component n has the amount 100 * n and a
// one-letter text, so component 3 is 300 with c. Mixed-up components would therefore show.
TMZVHistRecord Entry(int wage, const char* function = "Referent") {
  TMZVHistRecord r{};
  platform::ByteView e = HistoryFields(r);
  e.set(mzvhist::SOUSTAVA, std::uint8_t{1});
  e.set(mzvhist::STUPEN, std::uint8_t{2});
  e.set(mzvhist::TRIDA, std::uint8_t{3});
  e.set(mzvhist::STUPNICE, std::uint8_t{4});
  e.set(mzvhist::MZDA, wage);
  e.set(mzvhist::OSOHOD, 500);
  e.set(mzvhist::UVAZEK, std::uint16_t{4000});
  e.set(mzvhist::FUNKCE, function);
  for (int n = 1; n <= 5; ++n) {
    e.set(mzvhist::PRIPLATEK, n, 100 * n);
    e.set(mzvhist::PRIPLTEXT, n, std::string(1, static_cast<char>('a' + n - 1)));
  }
  return r;
}

TEST_F(WageItemSlots, HistoryEntriesCompareByTheirPayFields) {
  const TMZVHistRecord a = Entry(25000);
  struct Case {
    const char* what;
    void (*change)(TMZVHistRecord&);
    bool equal;
  };
  // Amounts, pay classification and the trimmed function text decide equality. Component texts and
  // the validity date do not, so entries differing only there count as the same pay.
  const Case cases[] = {
      {"same", [](TMZVHistRecord&) {}, true},
      {"pay system", [](TMZVHistRecord& r) { r[0] = 9; }, false},
      {"tariff scale", [](TMZVHistRecord& r) { r[3] = 9; }, false},
      {"wage", [](TMZVHistRecord& r) { HistoryFields(r).set(mzvhist::MZDA, 1); }, false},
      {"personal rating", [](TMZVHistRecord& r) { HistoryFields(r).set(mzvhist::OSOHOD, 1); }, false},
      {"working time", [](TMZVHistRecord& r) { HistoryFields(r).set(mzvhist::UVAZEK, std::uint16_t{1}); }, false},
      {"function", [](TMZVHistRecord& r) { r = Entry(25000, "Vedoucí"); }, false},
      {"function with spaces", [](TMZVHistRecord& r) { r = Entry(25000, "  Referent "); }, true},
      {"amount of component 5",
       [](TMZVHistRecord& r) { HistoryFields(r).set(mzvhist::PRIPLATEK, 5, 1); },
       false},
      {"text of a component", [](TMZVHistRecord& r) { r[counted_mzvhist::kAllowances + counted_mzvhist::kAllowanceText + 1] = 'z'; },
       true},
      {"validity date", [](TMZVHistRecord& r) { r[counted_mzvhist::kDate] = 9; }, true},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so one change cannot hide or cause the result of the next.
    TMZVHistRecord b = a;
    c.change(b);
    EXPECT_EQ(HistoryRecordsEqual(a, b), c.equal) << c.what;
  }
}

TEST_F(WageItemSlots, HistoryFlagsDecideWhichComponentsCount) {
  // Slots 1 and 3 carry the flag, which leaves the low five bits as 00101. Only components 1 and 3
  // count when the master object is passed.
  put(1, {84, 2, "1", true});
  put(2, {84, 2, "1", false});
  put(3, {84, 2, "1", true});
  put(4, {84, 2, "1", false});
  put(5, {84, 2, "1", false});
  const TMZVHistRecord a = Entry(25000);
  TMZVHistRecord b = a;
  HistoryFields(b).set(mzvhist::PRIPLATEK, 2, 777);  // component 2
  // Component 2 is 200 against 777, but its flag is off, so the entries are equal. Without the
  // master object all components count and the same pair differs.
  EXPECT_TRUE(HistoryRecordsEqual(a, b, &k));
  EXPECT_FALSE(HistoryRecordsEqual(a, b));
  HistoryFields(b).set(mzvhist::PRIPLATEK, 1, 777);  // component 1 is carried
  EXPECT_FALSE(HistoryRecordsEqual(a, b, &k));

  TMZVHistRecord cleared = a;
  ClearUnselectedComponents(cleared, k);
  for (int n = 1; n <= 5; ++n) {
    // Raw offsets count components from zero while HistoryFields counts from one: component 3
    // starts two strides after kAllowances.
    const std::size_t at = counted_mzvhist::kAllowances + static_cast<std::size_t>(n - 1) * counted_mzvhist::kAllowanceStride;
    const bool kept = n == 1 || n == 3;
    EXPECT_EQ(HistoryFields(cleared).i32(mzvhist::PRIPLATEK, n), kept ? 100 * n : 0) << n;
    // This byte is the length of the component's text, 1 for the single letter from Entry.
    // Clearing must empty the text as well as the amount.
    EXPECT_EQ(cleared[at + counted_mzvhist::kAllowanceText], kept ? 1 : 0) << n;
  }
  // The wage lies outside the components and must survive the clearing.
  EXPECT_EQ(HistoryFields(cleared).i32(mzvhist::MZDA), 25000);
}

}  // namespace
}  // namespace pel::payrolldata
