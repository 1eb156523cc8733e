// Sick-pay compensation cases: the file record taken field by field into
// the working record, the month range and the two files' starts, the kind
// texts, the rate items and the month tables of one employee.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

// The cast is unchecked, so use this only on lists whose items are Type_NahrPN_obj. The pointer
// refers to the list's own object, not a copy.
Type_NahrPN_obj* CaseAt(const TExtObjectListNahrPN& list, int index) {
  return static_cast<Type_NahrPN_obj*>(list.Items(index));
}

// Sets just the three fields that filtering and grouping need; a test that depends on another
// field sets it on the returned record.
TVetaNahradPriPN NahrPnCase(std::uint8_t month, std::int32_t id, std::int16_t code) {
  TVetaNahradPriPN f;
  f.set(nahpn::MESIC, month);
  f.set(nahpn::ID_ZAM, id);
  f.set(nahpn::KODODCH, code);
  return f;
}

struct SickPay : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The bare pointer has to be taken before the next line moves the host away. `dialogs` owns
    // the host from then on, and `host` merely reads the recorded messages.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    installed = period.Install();
    // File names are appended to this string directly, so it has to end with a path separator.
    dir = company.params().GetPeriodDataDir(0);
    fs::create_directories(dir);
  }
  // Ends the installed period while the dialog host and the other members still exist. Left to the
  // destructor, `dialogs` would go first, being declared after `installed`.
  void TearDown() override { installed.reset(); }
  // The cases behind `label` bytes of a label record.
  void write(const std::string& name, const std::vector<TVetaNahradPriPN>& cases, bool label) {
    // An existing file is emptied first, so each call leaves exactly the cases passed to it.
    std::ofstream out(dir + name, std::ios::binary | std::ios::trunc);
    // The label takes the room of exactly one case, so the first case of a labelled file starts at
    // sizeof(TVetaNahradPriPN).
    if (label) out << std::string(sizeof(TVetaNahradPriPN), 'P');
    for (const auto& c : cases)
      out.write(reinterpret_cast<const char*>(c.Bytes().data()), static_cast<std::streamsize>(c.Bytes().size()));
  }
  samples::CompanyFixture company{{.company = 2, .month = 3}};
  // Declared before `installed`, so the period outlives the handle its Install returned.
  samples::TestCompanyPeriod period{{.year = 2026, .month = 3, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string dir;
};

}  // namespace

TEST_F(SickPay, FileRecordIsTakenOverFieldByField) {
  TVetaNahradPriPN f = NahrPnCase(3, 4711, 2);
  f.set(nahpn::UTVAR, 120);
  f.set(nahpn::DENZAC, 4);
  f.set(nahpn::DENKON, 19);
  f.set(nahpn::NAHRADAVYPLAC, 812345);
  f.set(nahpn::REDPRUMNP, 23456);
  f.set(nahpn::HODNEMOCI, 9600);
  f.set(nahpn::HODNAHR, 8000);
  f.set(nahpn::DNYNAHR, 10);
  f.set(nahpn::DNYPRAC, 12);
  f.set(nahpn::DNYKAL, 16);
  f.set(nahpn::DNYKALMES, 31);
  f.set(nahpn::DNYPRACMES, 22);
  f.set(nahpn::NAHRADAZAK, 40000);
  f.set(nahpn::NAHRADAVYS, 50000);
  f.set(nahpn::NAHRADACELK, 90000);
  // This kind makes the rate items answer the PROCZAK and NAHRADAZAK pair, hence 60 and 40000 in
  // the table below and not 66 and 50000.
  f.set(nahpn::KODM, 'V');
  f.set(nahpn::DOKLAD, 778899);
  f.set(nahpn::PRIPAD, 2);
  f.set(nahpn::VYPPRUMNP, 34567);
  f.set(nahpn::PROCZAK, 60);
  f.set(nahpn::PROCVYS, 66);
  f.set(nahpn::NAHRDODEN, 14);
  f.set(nahpn::ZVLDNP, 90);
  // What the computation keeps for itself must not leak into the record.
  f.Bytes()[29] = 0xEE;
  f.Bytes()[55] = 0xEE;
  f.Bytes()[78] = 0xEE;
  Type_NahrPN_obj r;
  r.ReadFileRecord(f);
  struct Item {
    const char* key;
    double value;
  };
  // The expected values all differ from each other, so two fields swapped during the take-over
  // would fail here.
  for (const Item i : {Item{"Mesic", 3}, Item{"Utvar", 120}, Item{"KodOd", 2}, Item{"DenZ", 4}, Item{"DenK", 19},
                       Item{"NahrV", 812345}, Item{"RPrNP", 23456}, Item{"HodNa", 8000}, Item{"DnyNa", 10},
                       Item{"DnyPr", 12}, Item{"DnyKa", 16}, Item{"DnyKM", 31}, Item{"DPMes", 22},
                       Item{"NahCe", 90000}, Item{"Dokl", 778899}, Item{"VyPNP", 34567}, Item{"ZvlDn", 90},
                       Item{"HodNe", 9600}, Item{"_SazbaProc", 60}, Item{"_NahrVypoc", 40000}}) {
    std::string text;
    // No item is expected to be -1, so a call that returns true without setting the value is
    // noticed.
    double value = -1;
    EXPECT_TRUE(r.GetItemByKey(i.key, text, value)) << i.key;
    EXPECT_EQ(value, i.value) << i.key;
  }
  // The date goes in after the first read, and the same object reads the record again: a second
  // read has to bring in the new value. Day 24, month 3, year 2026 comes out as text with the
  // month padded to two digits.
  f.set(nahpn::DAT21DNE, {.DEN = 24, .MES = 3, .ROK = 2026});
  r.ReadFileRecord(f);
  std::string date;
  double date_value = 0;
  ASSERT_TRUE(r.GetItemByKey("Dat21", date, date_value));
  EXPECT_EQ(date, "24.03.2026");
  EXPECT_EQ(r.EmployeeId(), 4711);
  EXPECT_EQ(r.CaseNumber(), 2);
  EXPECT_EQ(r.CompensatedUpToDay(), 14);
  // With kind 'V' the rate items do not show the higher pair, so its take-over is checked through
  // these accessors.
  EXPECT_EQ(r.HigherCompensation(), 50000);
  EXPECT_EQ(r.HigherPercentage(), 66);
  // The working record holds nothing of the bytes the computation keeps.
  TNahrPNRecord expected{};
  Type_NahrPN_obj again;
  // A case with zero keys and no other field set has to give a record equal to a value-initialised
  // one.
  again.ReadFileRecord(NahrPnCase(0, 0, 0));
  EXPECT_EQ(again.Record(), expected);
}

TEST_F(SickPay, RateItemsFollowTheRateKind) {
  struct Row {
    char kind;
    double percent;
    double amount;
    const char* text;
  };
  // Each row stores the same two percentages and amounts; just the kind changes. '3' picks 66 and
  // 50000, 'V' picks 60 and 40000, and a blank picks neither: the number is 0 and the percentage
  // text is empty.
  for (const Row row : {Row{'3', 66, 50000, "66"}, Row{'V', 60, 40000, "60"}, Row{' ', 0, 0, ""}}) {
    TVetaNahradPriPN f = NahrPnCase(3, 1, 2);
    f.set(nahpn::KODM, row.kind);
    f.set(nahpn::PROCZAK, 60);
    f.set(nahpn::PROCVYS, 66);
    f.set(nahpn::NAHRADAZAK, 40000);
    f.set(nahpn::NAHRADAVYS, 50000);
    Type_NahrPN_obj r;
    r.ReadFileRecord(f);
    std::string text;
    double value = -1;
    // The key is known for a blank kind too, so the call returns true even when there is no rate
    // to show.
    ASSERT_TRUE(r.GetItemByKey("_SazbaProc", text, value));
    EXPECT_EQ(value, row.percent) << row.kind;
    EXPECT_EQ(text, row.text) << row.kind;
    ASSERT_TRUE(r.GetItemByKey("_NahrVypoc", text, value));
    EXPECT_EQ(value, row.amount) << row.kind;
  }
}

TEST_F(SickPay, KindTexts) {
  struct Row {
    std::int16_t code;
    std::uint16_t special;
    const char* text;
  };
  // Code 3 has two texts, chosen by the second number: 90 gives the long-term one, 0 the short
  // one. Codes without a text give an empty string, and 1002 is not treated as 2.
  for (const Row row : {Row{1, 0, "Mateřská dovolená"}, Row{2, 0, "Pracovní neschopnost"},
                        Row{3, 90, "Dlouhodobé ošetřování"}, Row{3, 0, "OČR"}, Row{4, 0, "Nepracovní úraz"},
                        Row{5, 0, "Pracovní úraz"}, Row{6, 0, "Karanténa"}, Row{21, 0, "Otcovská dovolená"},
                        Row{7, 0, ""}, Row{1002, 0, ""}}) {
    TVetaNahradPriPN f = NahrPnCase(1, 1, row.code);
    f.set(nahpn::ZVLDNP, row.special);
    Type_NahrPN_obj r;
    r.ReadFileRecord(f);
    EXPECT_EQ(r.KindText(), row.text) << row.code << "/" << row.special;
  }
}

TEST_F(SickPay, MonthlyFileFromItsFirstRecordYearlyBehindItsLabel) {
  // A missing file counts as an empty load, not a failure, and loading must not create it. This
  // part has to run before the first write below.
  TExtObjectListNahrPN missing(false);
  ASSERT_EQ(missing.LoadMonths(nullptr, 1, 12), core::LoadResult::Loaded);
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_FALSE(fs::exists(dir + "MZ_NAHPN.DTA"));

  // Months 3, 2, 3 and 4 with the range 3 to 3: both ends are included, so employees 10 and 12
  // stay, in file order.
  write("MZ_NAHPN.DTA", {NahrPnCase(3, 10, 2), NahrPnCase(2, 11, 2), NahrPnCase(3, 12, 5), NahrPnCase(4, 13, 2)}, false);
  TExtObjectListNahrPN monthly(false);
  ASSERT_EQ(monthly.LoadMonths(nullptr, 3, 3), core::LoadResult::Loaded);
  ASSERT_EQ(monthly.Count(), 2);
  EXPECT_EQ(CaseAt(monthly, 0)->EmployeeId(), 10);
  EXPECT_EQ(CaseAt(monthly, 1)->EmployeeId(), 12);
  // The filter works together with the month range and keeps the objects it returns true for.
  // Loading again replaces the contents: one case is left, not the earlier two plus one.
  ASSERT_EQ(monthly.LoadMonths([](core::TObject* o, int) { return static_cast<Type_NahrPN_obj*>(o)->AbsenceCode() == 5; },
                               3, 3),
            core::LoadResult::Loaded);
  ASSERT_EQ(monthly.Count(), 1);
  EXPECT_EQ(CaseAt(monthly, 0)->EmployeeId(), 12);

  write("MZ_PNROK.DTA", {NahrPnCase(1, 20, 2), NahrPnCase(3, 21, 2)}, true);
  TExtObjectListNahrPN yearly(true);
  ASSERT_EQ(yearly.LoadMonths(nullptr, 1, 12), core::LoadResult::Loaded);
  // Two and not three: the label record is not taken for a case.
  ASSERT_EQ(yearly.Count(), 2);
  EXPECT_EQ(CaseAt(yearly, 0)->EmployeeId(), 20);
}

namespace {
// The cases of one employee in file order, as the table view groups them.
std::vector<Type_NahrPN_obj*> CasesOf(const TExtObjectListNahrPN& list, std::int32_t id) {
  // Collects pointers to the list's objects without copying them, so the list has to outlive their
  // use.
  std::vector<Type_NahrPN_obj*> out;
  for (int i = 0; i < list.Count(); ++i)
    if (CaseAt(list, i)->EmployeeId() == id) out.push_back(CaseAt(list, i));
  return out;
}
}  // namespace

TEST_F(SickPay, MonthTablesOfOneEmployee) {
  // Employee 10 has two cases in month 3 and one in month 5; the case of employee 11 lies between
  // them to show that it is left out.
  write("MZ_NAHPN.DTA", {NahrPnCase(3, 10, 2), NahrPnCase(3, 11, 2), NahrPnCase(5, 10, 6), NahrPnCase(3, 10, 3)}, false);
  TExtObjectListNahrPN list(false);
  ASSERT_EQ(list.LoadMonths(nullptr, 1, 12), core::LoadResult::Loaded);
  const auto table = MonthTableOfCases(CasesOf(list, 10), nullptr);
  EXPECT_EQ(table->Count(3), 2);
  EXPECT_EQ(table->Count(5), 1);
  EXPECT_EQ(table->Count(4), 0);
  // A valid month with no case at that index gives a null pointer, whereas a month outside 1 to 12
  // throws, as the checks for 13 and 0 show.
  EXPECT_EQ(table->Get(4, 0), nullptr);
  ASSERT_NE(table->Get(3, 1), nullptr);
  // Within a month the file order is kept: index 1 is the last record written, with code 3.
  EXPECT_EQ(table->Get(3, 1)->AbsenceCode(), 3);
  EXPECT_EQ(table->Get(3, 2), nullptr);
  EXPECT_THROW((void)table->Count(13), core::RangeError);
  EXPECT_THROW(table->Add(0, CaseAt(list, 0)), core::RangeError);
  // Without a master record the name items stay empty.
  std::string text = "x";
  double value = 1;
  // The text starts as "x" so that the check after this call proves it is cleared even though the
  // call returns false.
  EXPECT_FALSE(table->Get(3, 0)->GetItemByKey("Jmeno", text, value));
  EXPECT_EQ(text, "");
}

TEST_F(SickPay, CasesHangOnTheEmployeeObject) {
  write("MZ_NAHPN.DTA", {NahrPnCase(3, 10, 2), NahrPnCase(3, 11, 2), NahrPnCase(3, 10, 6)}, false);
  write("MZ_PNROK.DTA", {NahrPnCase(1, 10, 2), NahrPnCase(2, 11, 2), NahrPnCase(3, 10, 4)}, true);
  master::Type_Kmen_obj k;
  k.m().set_i32(master::kmen::ID_ZAM, 10);
  k.m().set_text(master::kmen::PRIJMENI, "Dvořák");
  TExtObjectListNahrPN monthly(false), yearly(true);
  ASSERT_EQ(monthly.LoadMonths(nullptr, 1, 12), core::LoadResult::Loaded);
  ASSERT_EQ(yearly.LoadMonths(nullptr, 1, 12), core::LoadResult::Loaded);
  // The last argument chooses the slot: false for the monthly table, true for the yearly one. The
  // employee holds both side by side.
  k.SetSickPayCases(MonthTableOfCases(CasesOf(monthly, 10), &k), false);
  k.SetSickPayCases(MonthTableOfCases(CasesOf(yearly, 10), &k), true);

  auto* first = static_cast<TNahrPNPosObj*>(k.SickPayCases());
  auto* second = static_cast<TNahrPNPosObj*>(k.SickPayCases(true));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Count(3), 2);
  EXPECT_EQ(first->Get(3, 1)->AbsenceCode(), 6);
  EXPECT_EQ(second->Count(1), 1);
  // The yearly case of month 2 belongs to employee 11, so this month stays empty here.
  EXPECT_EQ(second->Count(2), 0);
  EXPECT_EQ(second->Count(3), 1);
  // Each case of the employee answers the employee's items; another
  // employee's case stays unlinked.
  EXPECT_EQ(first->Get(3, 0)->ItemText("Jmeno"), k.ItemText("Jmeno"));
  // Passing &k to MonthTableOfCases is what links the cases to the employee. Item 1 of the monthly
  // list, employee 11, was never passed to it.
  EXPECT_EQ(first->Get(3, 0)->Master(), &k);
  EXPECT_EQ(CaseAt(monthly, 1)->Master(), nullptr);

  // Attached again from a narrower load, the table is replaced.
  ASSERT_EQ(monthly.LoadMonths([](core::TObject* c, int) { return static_cast<Type_NahrPN_obj*>(c)->AbsenceCode() == 6; },
                               1, 12),
            core::LoadResult::Loaded);
  k.SetSickPayCases(MonthTableOfCases(CasesOf(monthly, 10), &k), false);
  // The table has to be fetched again, since the old pointer refers to the one just replaced. A
  // count of 1 shows that the new cases were not added to the earlier two.
  first = static_cast<TNahrPNPosObj*>(k.SickPayCases());
  EXPECT_EQ(first->Count(3), 1);
  // Replacing the monthly table leaves the yearly one as the very same object.
  EXPECT_EQ(static_cast<TNahrPNPosObj*>(k.SickPayCases(true)), second);
}

TEST_F(SickPay, ACutOffCaseIsToldAndNothingLoaded) {
  for (const bool yearly : {false, true}) {
    const std::string name = yearly ? "MZ_PNROK.DTA" : "MZ_NAHPN.DTA";
    write(name, {NahrPnCase(3, 10, 2), NahrPnCase(3, 11, 2)}, yearly);
    // Five bytes less leave the first case whole and the second incomplete; even the whole one
    // must not be loaded.
    fs::resize_file(dir + name, fs::file_size(dir + name) - 5);
    // The host keeps its messages over both rounds of the loop, so the count is compared with the
    // one before this load: exactly one more.
    const std::size_t told = host->entries().size();
    TExtObjectListNahrPN list(yearly);
    EXPECT_EQ(list.LoadMonths(nullptr, 1, 12), core::LoadResult::NotLoaded) << name;
    EXPECT_EQ(list.Count(), 0) << name;
    ASSERT_EQ(host->entries().size(), told + 1) << name;
    EXPECT_EQ(host->entries().back().message.caption, "Kritická chyba") << name;
    // The load must leave the damaged file at its length: two cases, plus the label for the yearly
    // file, less the five bytes cut off.
    EXPECT_EQ(fs::file_size(dir + name), 2 * sizeof(TVetaNahradPriPN) + (yearly ? sizeof(TVetaNahradPriPN) : 0) - 5)
        << name;
  }
}

// The four index orders of the list: keys as text for 1 and 3, the item
// number and the absence kind as numbers for 2 and 4.
TEST_F(SickPay, TheFourIndexOrders) {
  struct Row {
    std::int16_t kind;
    std::uint8_t last_day, month;
    std::int32_t reduced;
    const char *key1, *key3;
  };
  // Key 3 is month, kind and last day, each padded to at least two digits: 3, 2, 7 gives "030207",
  // while kind 1006 makes it longer. Key 1 is the last day in four digits, but kinds 51 and 86 use
  // the reduced amount: 123456 gives "12XX" and 5000 gives "00XX". Kinds 7 and 1007 have an empty
  // key 1.
  for (const Row& row : {Row{2, 7, 3, 0, "0007", "030207"}, Row{1006, 31, 12, 0, "0031", "12100631"},
                         Row{21, 1, 1, 0, "0001", "012101"}, Row{51, 9, 3, 123456, "12XX", "035109"},
                         Row{86, 9, 3, 5000, "00XX", "038609"}, Row{7, 9, 3, 90000, "", "030709"},
                         Row{1007, 9, 3, 0, "", "03100709"}}) {
    TVetaNahradPriPN f = NahrPnCase(row.month, 1, row.kind);
    f.set(nahpn::DENKON, row.last_day);
    f.set(nahpn::REDPRUMNP, row.reduced);
    Type_NahrPN_obj r;
    r.ReadFileRecord(f);
    EXPECT_EQ(NahrPNSortKey1(r), row.key1) << row.kind;
    EXPECT_EQ(NahrPNSortKey3(r), row.key3) << row.kind;
  }

  std::vector<TVetaNahradPriPN> cases;
  const struct {
    char item;
    std::int16_t kind;
    std::uint8_t last_day;
  } stored[] = {{'V', 6, 20}, {'3', 2, 5}, {'T', 21, 12}, {'V', 2, 3}, {'3', 1004, 9}};
  // The cases go into the file in the order of `stored`, which is the starting order for the first
  // sort.
  for (const auto& c : stored) {
    TVetaNahradPriPN f = NahrPnCase(3, 1, c.kind);
    f.set(nahpn::KODM, c.item);
    f.set(nahpn::DENKON, c.last_day);
    cases.push_back(f);
  }
  write("MZ_NAHPN.DTA", cases, false);
  TExtObjectListNahrPN list(false);
  ASSERT_EQ(list.LoadMonths(nullptr, 1, 12), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 5);
  // Sorts the list in place and returns each case as rate kind number, absence code and last day,
  // so 'V' with 6 and 20 reads "86/6/20". Each call starts from the order the previous one left.
  const auto order = [&list](int index) {
    list.SortByIndex(index, -1, false);
    std::vector<std::string> got;
    for (int i = 0; i < list.Count(); ++i)
      got.push_back(std::to_string(static_cast<int>(static_cast<unsigned char>(CaseAt(list, i)->RateKind()))) + "/" +
                    std::to_string(CaseAt(list, i)->AbsenceCode()) + "/" +
                    std::to_string(CaseAt(list, i)->LastDay()));
    return got;
  };
  // Item numbers 51, 84, 86; equal numbers keep their order.
  EXPECT_EQ(order(2), (std::vector<std::string>{"51/2/5", "51/1004/9", "84/21/12", "86/6/20", "86/2/3"}));
  // Compared as numbers, 1004 comes last. The two cases of kind 2 tie and keep the order of the
  // sort before, 51 ahead of 86.
  EXPECT_EQ(order(4), (std::vector<std::string>{"51/2/5", "86/2/3", "86/6/20", "84/21/12", "51/1004/9"}));
  // The keys here are the last days, "0003", "0005", "0009", "0012" and "0020".
  EXPECT_EQ(order(1), (std::vector<std::string>{"86/2/3", "51/2/5", "51/1004/9", "84/21/12", "86/6/20"}));
  // "03100409" sorts between "030620" and "032112" as text.
  EXPECT_EQ(order(3), (std::vector<std::string>{"86/2/3", "51/2/5", "86/6/20", "51/1004/9", "84/21/12"}));
}
