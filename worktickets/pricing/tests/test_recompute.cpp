/*
 * Checks the tariff pricing of single tickets and ticket lists, the rebuild of the index, and the
 * re-pricing that follows a tariff change. The tests by tariff row work on tickets in memory; the
 * others write tickets, employee list or tariff into a folder, run the operation and load the
 * files again, so that what counts is the stored result. ModuleFolder sets up the employees and
 * parameters which those file tests share. Stored rates, hours, units and parameter amounts are
 * whole numbers in hundredths, while wages and premiums are whole crowns.
 */
#include <gtest/gtest.h>

#include "records/layouts/hmzidx.h"
#include "worktickets/files/edit_lock.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/pricing/recompute.h"

namespace pel::worktickets {
namespace recompute_tests {

using testing::kLabel;
using testing::WtFolder;

// Rate and premium are in hundredths of a crown, the norm time in thousandths of the unit named by
// norm_type. With the defaults the row has no norm time, which makes it a row for time tickets.
Type_Hsazby_obj TariffRow(std::int32_t code, std::int32_t rate, std::int32_t premium = 0, std::int32_t norm_time = 0,
                          const std::string& norm_type = "H") {
  Type_Hsazby_obj row;
  row.WorkType = code;
  row.WorkName = "Práce";
  row.Rate = rate;
  row.Premium = premium;
  row.NormTime = norm_time;
  row.NormType = norm_type;
  return row;
}

// Hours are in hundredths, 750 being 7.50. The piece tests use it too, with wage kind 12 and the
// units set afterwards.
Type_HCUM_obj TimeTicket(std::int32_t personal_number, std::uint8_t wage_kind, std::uint8_t rate_type,
                         std::int16_t hours) {
  Type_HCUM_obj t;
  t.SetPersonalNumber(personal_number);
  t.SetWageKind(wage_kind);
  t.SetRateType(rate_type);
  t.SetHours(hours);
  return t;
}

// The wage is hours times rate: 7.50 × 100.00 = 750, whether the hours are typed with a point or a
// comma. The limit itself, 65500, is still taken; 65501 is refused, and the ticket keeps the zero
// rate and wage it started with.
TEST(WtPricingByRate, TimeTicketsTakeTheTariffRateUpTo655) {
  struct Case {
    const char* hours;
    std::int32_t rate;
    bool changed;
    std::uint16_t stored_rate;
    std::int32_t wage;
  } cases[] = {{"7.50", 10000, true, 10000, 750}, {"7,5", 10000, true, 10000, 750}, {"7.5", 10000, true, 10000, 750},
               {"1", 65500, true, 65500, 655},    {"1", 65501, false, 0, 0},        {"2", 70000, false, 0, 0}};
  for (const auto& c : cases) {
    WtFolder f;
    Type_HCUM_obj t = TimeTicket(11, 10, 6, 0);
    ASSERT_TRUE(t.SetItemByKey("HCU6", c.hours));
    const auto row = TariffRow(1, c.rate);
    EXPECT_EQ(UpdateWageRecordByRate(&row, t, false, 6, 0), c.changed) << c.hours << " " << c.rate;
    EXPECT_EQ(t.Rate(), c.stored_rate) << c.rate;
    EXPECT_EQ(t.Wage(), c.wage) << c.rate;
    EXPECT_EQ(f.Messages(), c.changed ? "" : "Upozornění...maximální povolená sazba je 655") << c.rate;
  }
}

// The row's premium is an amount per hour, 10.00 × 7.50 = 75, and it replaces the ticket's
// percentage, which drops to 0. A second call finds the same values and returns false, so a
// repeated run reports no change.
TEST(WtPricingByRate, TimePremiumsDaysAndUnchangedTickets) {
  const auto row = TariffRow(1, 10000, 1000);
  Type_HCUM_obj t = TimeTicket(11, 10, 6, 750);
  t.SetPremiumPercent(20);
  ASSERT_TRUE(UpdateWageRecordByRate(&row, t, false, 6, 0));
  EXPECT_EQ(t.Premium(), 75);
  EXPECT_EQ(t.PremiumPercent(), 0);
  EXPECT_FALSE(UpdateWageRecordByRate(&row, t, false, 6, 0));

  // Rate type 16 takes its quantity from the shift field instead of the hours: 3 × 100.00 = 300.
  // The row's premium of 10.00 is not applied here.
  Type_HCUM_obj days = TimeTicket(11, 10, 16, 0);
  days.SetShift(3);
  ASSERT_TRUE(UpdateWageRecordByRate(&row, days, false, 16, 0));
  EXPECT_EQ(days.Wage(), 300);
  EXPECT_EQ(days.Premium(), 0);

  // Without a tariff row the old rate and wage are cleared, not kept, and that counts as a change.
  Type_HCUM_obj orphan = TimeTicket(11, 10, 6, 750);
  orphan.SetRate(5000);
  orphan.SetWage(375);
  ASSERT_TRUE(UpdateWageRecordByRate(nullptr, orphan, false, 6, 0));
  EXPECT_EQ(orphan.Rate(), 0);
  EXPECT_EQ(orphan.Wage(), 0);
}

// The 30.00 units are multiplied by the norm time: 30 × 12 minutes = 360 minutes = 6.00 hours, and
// 30 × 0.250 hours = 7.50. The ticket stores the norm time in hundredths, so 12000 becomes 1200
// and 250 becomes 25. In the last case the variant leaves the ticket without a norm. Wage and
// premium depend on the units alone, 30 × 15.00 = 450 and 30 × 2.00 = 60, and are therefore equal
// in all three cases.
TEST(WtPricingByRate, PieceTicketsTakeNormHoursFromTheTariff) {
  struct Case {
    const char* norm_type;
    std::int32_t norm_time;  // thousandths
    std::int32_t variant;
    std::int32_t norm_hours;  // hundredths
    std::int32_t stored_norm_time;
    const char* stored_type;
  } cases[] = {{"M", 12000, 0, 600, 1200, "M"},
               {"H", 250, 0, 750, 25, "H"},
               {"M", 12000, kWholeNormTimeVariant, 0, 0, "-"}};
  for (const auto& c : cases) {
    Type_HCUM_obj t = TimeTicket(11, 12, 6, 500);
    t.SetUnits(3000);
    const auto row = TariffRow(2, 1500, 200, c.norm_time, c.norm_type);
    ASSERT_TRUE(UpdateWageRecordByRate(&row, t, true, 6, c.variant)) << c.norm_type;
    EXPECT_EQ(t.NormHours(), c.norm_hours) << c.norm_type;
    EXPECT_EQ(t.NormTime(), c.stored_norm_time) << c.norm_type;
    EXPECT_EQ(t.NormType(), c.stored_type) << c.norm_type;
    EXPECT_EQ(t.Wage(), 450);
    EXPECT_EQ(t.Premium(), 60);
    EXPECT_FALSE(UpdateWageRecordByRate(&row, t, true, 6, c.variant)) << c.norm_type;
  }
  // 30 units of 12 minutes are 6.00 norm hours; in 5 hours that is 120 %.
  Type_HCUM_obj t = TimeTicket(11, 12, 6, 500);
  t.SetUnits(3000);
  const auto row = TariffRow(2, 1500, 0, 12000, "M");
  ASSERT_TRUE(UpdateWageRecordByRate(&row, t, true, 6, 0));
  EXPECT_EQ(t.Fulfilment(0), 120.0);
}

TEST(WtPricingByRate, OnlyTariffRateTypesAreRepricedByTheirKindOfRow) {
  WtFolder f;
  TObjectListHsazby tariff(f.Folder(), kLabel, 0);
  std::vector<Type_HCUM_obj> tickets{TimeTicket(11, 10, 6, 100), TimeTicket(11, 10, 1, 100),
                                     TimeTicket(11, 12, 16, 100)};
  tickets[0].SetWorkCode(5);
  tickets[2].SetWorkCode(5);
  tickets[2].SetUnits(200);
  EXPECT_FALSE(UpdateWageListByRates(tariff, tickets));  // empty tariff: nothing happens
  // Both rows have work code 5 and differ just in rate and norm time. The one with a norm time
  // must go to the ticket of wage kind 12, giving 2.00 units × 200.00 = 400; the ticket of rate
  // type 1 stays unpriced.
  tariff.Rows() = {TariffRow(5, 10000), TariffRow(5, 20000, 0, 1000)};
  ASSERT_TRUE(UpdateWageListByRates(tariff, tickets));
  EXPECT_EQ(tickets[0].Rate(), 10000);
  EXPECT_EQ(tickets[1].Rate(), 0);
  EXPECT_EQ(tickets[2].Rate(), 20000);
  EXPECT_EQ(tickets[2].Wage(), 400);
}

// A module with two employees and a time file.
struct ModuleFolder : WtFolder {
  ModuleFolder() {
    // SaveAll takes no path, so the list has to get its file from this load first.
    employees.LoadIndexFile(Path(kEmployeeListFileName));
    Type_DazudNdx_obj a;
    a.PersonalNumber = 11;
    a.HourlyWage = 15000;
    a.AverageEarnings = 20000;
    a.PersonalEvaluation = 3000;
    a.DailyHours = 800;
    // Positions start at 1. The index has a record 0 ahead of the employees, which is why two
    // employees make three records.
    a.IndexPosition = 1;
    Type_DazudNdx_obj b = a;
    b.PersonalNumber = 22;
    b.IndexPosition = 2;
    employees.Records() = {a, b};
    EXPECT_TRUE(employees.SaveAll());
    // P206 is a percentage, 10 %, whereas P201 is an amount, 25.00 crowns.
    params.Set(206, 10);
    params.Set(201, 2500);
  }
  void WriteTickets(const std::vector<Type_HCUM_obj>& tickets) const {
    TTicketFile file;
    file.Label = MakeLabelRecord(kLabel, 67, 'C');
    file.Records = tickets;
    WriteTicketFile(Path(kTimeTicketFileName), file, 0);
  }
  // Passes the list held in memory, so a test can alter employees or params after construction
  // without saving them.
  bool Recompute() {
    return RecomputeWageTables(1, {Folder(), Folder(), Folder()}, kLabel, employees, params, 0);
  }
  TExtObjectListDazudNda employees;
  TSupplementParams params;
};

TEST(WtRecompute, RepricesTicketsAndRebuildsTheIndex) {
  ModuleFolder f;
  auto kind20 = TimeTicket(11, 20, 2, 800);       // P206 % of the average: 20.00 Kč
  auto hourly = TimeTicket(22, 10, 1, 750);       // the hourly wage, 20 % premium
  hourly.SetPremiumPercent(20);
  auto fixed = TimeTicket(11, 10, 4, 100);        // rate type 4 keeps its wage
  fixed.SetWage(999);
  fixed.SetPremiumPercent(10);
  auto kind15 = TimeTicket(11, 15, 4, 100);       // kind 15 keeps its premium
  kind15.SetPremium(77);
  kind15.SetPremiumPercent(50);
  auto shift = TimeTicket(22, 26, 0, 800);        // second shift: P201
  shift.SetShift(2);
  auto holiday = TimeTicket(22, 52, 2, 0);        // 2 days of the daily hours at the average
  holiday.SetShift(2);
  auto stranger = TimeTicket(99, 10, 1, 100);
  // The empty ticket in third place and the one of unknown employee 99 in fifth must keep their
  // places, because the index refers to tickets by position.
  f.WriteTickets({kind20, hourly, Type_HCUM_obj{}, fixed, stranger, kind15, shift, holiday});
  // Loaded back from the file, so that the raw comparison below sets stored bytes against stored
  // bytes.
  const auto before = LoadTicketFile(f.Path(kTimeTicketFileName), kLabel, 'C');

  ASSERT_TRUE(f.Recompute());
  const auto file = LoadTicketFile(f.Path(kTimeTicketFileName), kLabel, 'C');
  ASSERT_EQ(file.Records.size(), 8u);
  EXPECT_EQ(file.Records[0].Rate(), 2000);
  // 10 % of 200.00 is 20.00, times 8.00 hours.
  EXPECT_EQ(file.Records[0].Wage(), 160);
  EXPECT_EQ(file.Records[1].Rate(), 15000);
  EXPECT_EQ(file.Records[1].Wage(), 1125);
  EXPECT_EQ(file.Records[1].Premium(), 225);
  EXPECT_EQ(file.Records[3].Wage(), 999);
  // 10 % of the kept wage 999 is 99.9, rounded to 100.
  EXPECT_EQ(file.Records[3].Premium(), 100);
  EXPECT_EQ(file.Records[4].Raw(), before.Records[4].Raw());
  EXPECT_EQ(file.Records[2].Raw(), before.Records[2].Raw());
  EXPECT_EQ(file.Records[5].Premium(), 77);
  EXPECT_EQ(file.Records[6].Rate(), 2500);
  EXPECT_EQ(file.Records[6].Wage(), 200);
  // 2 days × 8.00 daily hours = 16.00 hours, then 16 × 200.00 = 3200.
  EXPECT_EQ(file.Records[7].Hours(), 1600);
  EXPECT_EQ(file.Records[7].Wage(), 3200);

  // A second list reads the file, which shows that the counts were saved and not merely set in
  // memory.
  TExtObjectListDazudNda employees;
  employees.LoadIndexFile(f.Path(kEmployeeListFileName));
  EXPECT_EQ(employees.Records()[0].TimeTickets, 3);
  EXPECT_EQ(employees.Records()[1].TimeTickets, 3);
  TExtObjectListDazudIdx index(f.Path(kTimeIndexFileName), 'c');
  ASSERT_EQ(index.LoadFromEmployeeList(&employees), 0);
  const auto* a = index.FindByPersonalNumber(11);
  // Slots are ticket positions counted from 1, and a 0 follows the last one used. Employee 11 has
  // the first, fourth and sixth ticket.
  EXPECT_EQ(a->Count, 3);
  EXPECT_EQ(std::vector<std::int32_t>(a->Slots.begin(), a->Slots.begin() + 4),
            (std::vector<std::int32_t>{1, 4, 6, 0}));
  EXPECT_EQ(LoadEmployeeTickets(f.Path(kTimeTicketFileName), kLabel, 'C', index, 22).size(), 3u);
  EXPECT_EQ(f.Read(kTimeIndexFileName).size(), 3u * kIndexRecordLength);
}

TEST(WtRecompute, WithoutATicketFileTheIndexHoldsEmptyEntries) {
  ModuleFolder f;
  ASSERT_TRUE(f.Recompute());
  EXPECT_FALSE(FileExists(f.Path(kTimeTicketFileName)));
  const Bytes index = f.Read(kTimeIndexFileName);
  ASSERT_EQ(index.size(), 3u * kIndexRecordLength);
  const auto record = [&](std::size_t n) {
    return platform::ConstByteView(std::span<const std::uint8_t>(index).subspan(n * kIndexRecordLength));
  };
  EXPECT_EQ(record(1).i32(hmzidx::PERSONAL_NUMBER), 11);
  EXPECT_EQ(index[kIndexRecordLength + 4], 0);
  EXPECT_EQ(record(2).i32(hmzidx::PERSONAL_NUMBER), 22);
}

// The first two cases lie one above their limits, 1500 and 145, and are refused with a message.
// The third sets P201 to 700.00, above the highest rate of 655, and ends in an exception. In all
// of them the three files must stay byte for byte as they were.
TEST(WtRecompute, TooManyEmployeesTicketsOrTooLargeARateChangeNoFile) {
  struct Case {
    const char* name;
    std::size_t employees;
    std::size_t tickets_of_11;
    std::int64_t p201;
    const char* message;
  } cases[] = {
      {"1501 employees", 1501, 1, 2500,
       "Přepočet mezd nelze provést: seznam má 1501 zaměstnanců, zpracovat lze nejvýše 1500.\rSoubory zůstaly beze změny."},
      {"146 tickets", 2, 146, 2500,
       "Přepočet mezd nelze provést: zaměstnanec 11 má více než 145 lístků.\rSoubory zůstaly beze změny."},
      {"a rate beyond the ticket", 2, 1, 70000, nullptr},
  };
  for (const auto& c : cases) {
    ModuleFolder f;
    f.params.Set(201, c.p201);
    // Adds employees 23, 24 and so on, with positions that continue the numbering. They exist in
    // memory only; the saved list still has two.
    while (f.employees.Records().size() < c.employees) {
      auto e = f.employees.Records().back();
      e.PersonalNumber += 1;
      e.IndexPosition = static_cast<std::uint16_t>(f.employees.Records().size() + 1);
      f.employees.Records().push_back(e);
    }
    auto shift = TimeTicket(22, 26, 0, 800);
    shift.SetShift(2);
    std::vector<Type_HCUM_obj> tickets(c.tickets_of_11, TimeTicket(11, 10, 1, 100));
    // The ticket priced by P201 comes last, after tickets whose price fits, so the failure must
    // leave the file unchanged even with valid tickets before it.
    tickets.push_back(shift);
    f.WriteTickets(tickets);
    // A filler index that no rebuild would produce, so any write to it shows.
    f.Write(kTimeIndexFileName, Bytes(kIndexRecordLength, 7));
    const Bytes tickets_before = f.Read(kTimeTicketFileName);
    const Bytes list_before = f.Read(kEmployeeListFileName);
    if (c.message != nullptr) {
      EXPECT_FALSE(f.Recompute()) << c.name;
      EXPECT_EQ(f.Messages(), c.message) << c.name;
    } else {
      EXPECT_THROW(f.Recompute(), TWtRangeError) << c.name;
    }
    EXPECT_EQ(f.Read(kTimeTicketFileName), tickets_before) << c.name;
    EXPECT_EQ(f.Read(kTimeIndexFileName), Bytes(kIndexRecordLength, 7)) << c.name;
    EXPECT_EQ(f.Read(kEmployeeListFileName), list_before) << c.name;
  }
  // Another user's ticket save in progress: nothing is recomputed over it.
  ModuleFolder f;
  f.WriteTickets({TimeTicket(11, 10, 1, 100)});
  const Bytes tickets_before = f.Read(kTimeTicketFileName);
  // A second lock object plays the other user. It stays locked to the end of the test, so
  // Recompute has to give up waiting and return false.
  TWtFileLock other_user;
  ASSERT_TRUE(other_user.TryLock(f.Path(kTimeTicketFileName), kSaveKey));
  EXPECT_FALSE(f.Recompute());
  EXPECT_EQ(f.Messages(), "Soubor " + f.Path(kTimeTicketFileName) +
                              " právě ukládá jiný uživatel, přepočet mezd nelze provést.");
  EXPECT_EQ(f.Read(kTimeTicketFileName), tickets_before);
}

TEST(WtUpdateByNewRates, RepricesEveryTicketFileAfterATariffChange) {
  ModuleFolder f;
  TWtLabel computed = kLabel;
  computed.Computed = true;
  // An empty tariff leaves the ticket files alone.
  UpdateWagesByNewRates({f.Folder(), f.Folder(), f.Folder()}, computed, 0, 0);
  EXPECT_FALSE(FileExists(f.Path(kTimeTicketFileName)));

  TObjectListHsazby tariff(f.Folder(), kLabel, 0);
  tariff.Rows() = {TariffRow(5, 10000)};
  // UpdateWagesByNewRates gets folders, not a tariff object, and so sees just the rows that were
  // saved.
  tariff.SaveAll(kLabel);
  auto ticket = TimeTicket(11, 10, 6, 750);
  ticket.SetWorkCode(5);
  f.WriteTickets({ticket});
  TObjectListHCUM_D documents(f.Path(kTimeDocumentFileName));
  documents.Documents().push_back({3, 100, "A", {ticket}});
  ASSERT_TRUE(documents.SaveAll(0));

  UpdateWagesByNewRates({f.Folder(), f.Folder(), f.Folder()}, computed, 0, 0);
  EXPECT_EQ(LoadTicketFile(f.Path(kTimeTicketFileName), kLabel, 'C').Records[0].Wage(), 750);
  EXPECT_EQ(TObjectListHCUM_D(f.Path(kTimeDocumentFileName)).Documents()[0].Tickets[0].Wage(), 750);
  // The request for a new computation depends on the label's Computed flag and on something having
  // been written. The exact match also shows that the piece files, which this test never creates,
  // add no warning.
  EXPECT_EQ(f.Messages(), "Sazby byli aktualizovány v pracovních lístcích...proveďte si opětovný výpočet");
}

}  // namespace recompute_tests
}  // namespace pel::worktickets
