/*
 * Tests the employee list, the ticket index built from it, the tickets saved through that index,
 * and the figures an export puts into an employee record. Small builders make employees, index
 * bytes and tickets, and the tests run them through real files in a WtFolder. IndexedFolder joins
 * the pieces in the order they depend on one another: index file first, then the saved employee
 * list, then the index loaded from that list. Save and Load then go through the shared index,
 * which knows the ticket records of an employee. The wage tests at the end work on values in
 * memory only.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "payrolldata/wages/GuaranteedWages.h"
#include "records/layouts/hmzmzdy.h"
#include "worktickets/files/employees.h"
#include "records/layouts/hmzidx.h"
#include "worktickets/files/tests/wt_test_support.h"

namespace pel::worktickets {
namespace employee_tests {

using testing::kLabel;
using testing::WtFolder;

// Money and hours are in hundredths: 15000 is a wage of 150.00 and 800 is 8 hours a day. The index
// position is a record number in the index file, where record 0 is the zero record, so the first
// employee takes 1.
Type_DazudNdx_obj Employee(std::int32_t personal_number, std::uint16_t index_position) {
  Type_DazudNdx_obj e;
  e.Department = 120;
  e.PersonalNumber = personal_number;
  e.Name = "Řehoř Šťastný";
  e.HourlyWage = 15000;
  e.AverageEarnings = 20000;
  e.DailyHours = 800;
  e.IndexPosition = index_position;
  e.EmployeeId = 1000 + personal_number;
  e.Mark = kEmployeeRecordMark;
  return e;
}

// An index file with the zero record and an entry per given personal number.
Bytes IndexFile(const std::vector<std::int32_t>& keys) {
  // One record more than there are keys, zero-filled, so key i lands in record i + 1: {11, 22}
  // gives three records with 11 in record 1 and 22 in record 2. A key of 0 leaves its record
  // blank, which stands for an entry not used yet.
  Bytes b(kIndexRecordLength * (keys.size() + 1), 0);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    platform::ByteView(std::span<std::uint8_t>(b).subspan((i + 1) * kIndexRecordLength, kIndexRecordLength))
        .set(hmzidx::PERSONAL_NUMBER, keys[i]);
  }
  return b;
}

// A personal number of 0 makes a ticket that a save is expected to drop.
Type_HCUM_obj Ticket(std::int32_t personal_number, std::int16_t hours) {
  Type_HCUM_obj t;
  t.SetPersonalNumber(personal_number);
  t.SetHours(hours);
  return t;
}

TEST(WtEmployeeList, RecordsRoundTripByteForByteWithTheDepartmentBehind) {
  WtFolder f;
  const std::string path = f.Path(kEmployeeListFileName);
  TExtObjectListDazudNda list;
  // A missing list file is no error: the load returns 0 and creates the file. It also ties the
  // list to the path, which SaveAll later uses without being given one.
  EXPECT_EQ(list.LoadIndexFile(path), 0);
  EXPECT_TRUE(FileExists(path));
  list.Records() = {Employee(11, 1), Employee(22, 2)};
  list.Records()[1].Cancelled = 1;
  ASSERT_TRUE(list.SaveAll());
  const Bytes saved = f.Read(kEmployeeListFileName);
  // Two employees fill exactly two records, so the file has no label record in front.
  ASSERT_EQ(saved.size(), 2u * kEmployeeRecordLength);
  const platform::ConstByteView bytes{std::span<const std::uint8_t>(saved)};
  EXPECT_EQ(bytes.i32(hmzmzdy::MARK), -99);
  EXPECT_EQ(bytes.i32(hmzmzdy::DEPARTMENT), 120);
  // The name is kept in Windows-1250, blank-padded to 22.
  std::string name = core::FromUtf8(core::CodeTable::Windows1250, "Řehoř Šťastný");
  // The name has 13 characters, one byte each in this code table, so 9 blanks follow. In UTF-8 the
  // accented letters take two bytes, and the padding would come out too short.
  name.resize(22, ' ');
  EXPECT_EQ(std::string(saved.begin() + 9, saved.begin() + 31), name);

  TExtObjectListDazudNda again;
  again.LoadIndexFile(path);
  EXPECT_EQ(again.Records(), list.Records());
  EXPECT_EQ(again.Records()[1].CancelledText(), "ZRUŠEN");
  // Writing back what was read must give the same bytes, or a plain load and save would alter the
  // file.
  ASSERT_TRUE(again.SaveAll());
  EXPECT_EQ(f.Read(kEmployeeListFileName), saved);
  const auto dump = again.DumpAsText();
  // An employee takes 22 lines of the dump, so both lines checked below belong to the first one.
  // The stored 15000 is shown there as 150.
  ASSERT_EQ(dump.size(), 2u * 22);
  EXPECT_EQ(dump[1], "Útvar     : 120");
  EXPECT_EQ(dump[13], "MzdZaHod  : 150");
}

TEST(WtEmployeeList, AWriteThatDoesNotGetThroughIsReported) {
  WtFolder f;
  TExtObjectListDazudNda list;
  list.LoadIndexFile(f.Path(kEmployeeListFileName));
  list.Records() = {Employee(11, 1)};
  ASSERT_TRUE(list.SaveAll());
  const Bytes before = f.Read(kEmployeeListFileName);
  // The folder is taken away under the list: the file cannot be replaced.
  std::filesystem::rename(f.Folder(), f.Folder().substr(0, f.Folder().size() - 1) + "_gone");
  // The changed wage makes the list differ from the file, so a write that did get through would
  // show in the last comparison.
  list.Records()[0].HourlyWage = 1;
  EXPECT_FALSE(list.SaveAll());
  // rfind with position 0 tests only the start of the message; whatever follows the path is left
  // open.
  EXPECT_EQ(f.Messages().rfind("Nelze uložit seznam zaměstnanců " + f.Path(kEmployeeListFileName), 0), 0u);
  // The folder must be back under its old name before the file can be read through f again.
  std::filesystem::rename(f.Folder().substr(0, f.Folder().size() - 1) + "_gone", f.Folder());
  EXPECT_EQ(f.Read(kEmployeeListFileName), before);
}

TEST(WtEmployeeIndex, LoadingFromTheEmployeeListChecksTheFile) {
  // The numbers returned are 0 for a usable index, 4 when the index and the list do not go
  // together, and 8 when there is no index file. Employees are taken in list order and loading
  // stops at the first mismatch, so entries before it remain. With keys {11, 33} and employees 11
  // and 22, record 2 belongs to 33 and one entry is left.
  struct Case {
    const char* name;
    // Without a value no index file is written, which is different from a file that holds only the
    // zero record.
    std::optional<Bytes> index;
    std::vector<Type_DazudNdx_obj> employees;
    // False passes a null list, which is reported with another message than a list with no
    // records.
    bool with_list;
    int result;
    const char* message;
    std::size_t entries;
  } cases[] = {
      {"no index file", std::nullopt, {Employee(11, 1)}, true, 8,
       "Indexový soubor je poškozen, obnovte jej nabídkou 5.2.6", 0},
      {"no employee list", IndexFile({11}), {}, false, 4, "Lokální chyba...není naplněn kmen", 0},
      {"empty employee list", IndexFile({11}), {}, true, 4, "Lokální chyba...kmen neobsahuje data", 0},
      {"position behind the end", IndexFile({11}), {Employee(11, 1), Employee(22, 5)}, true, 4,
       "Indexový soubor pravděpodobně poškozen, obnovte jej nabídkou 5.2.6", 1},
      {"someone else's entry", IndexFile({11, 33}), {Employee(11, 1), Employee(22, 2)}, true, 4,
       "Indexový soubor je poškozen, obnovte jej nabídkou 5.2.6", 1},
      {"a fresh entry", IndexFile({11, 0}), {Employee(11, 1), Employee(22, 2)}, true, 0, "", 2},
  };
  for (const auto& c : cases) {
    WtFolder f;
    if (c.index) f.Write(kTimeIndexFileName, *c.index);
    TExtObjectListDazudNda list;
    list.LoadIndexFile(f.Path(kEmployeeListFileName));
    // The employees are set in memory after the load and are not saved here, so the index is
    // checked against the list object, not against its file.
    list.Records() = c.employees;
    TExtObjectListDazudIdx index(f.Path(kTimeIndexFileName), 'c');
    EXPECT_EQ(index.LoadFromEmployeeList(c.with_list ? &list : nullptr), c.result) << c.name;
    EXPECT_EQ(f.Messages(), c.message) << c.name;
    EXPECT_EQ(index.Entries().size(), c.entries) << c.name;
    // Damage is flagged only when the check stopped after taking an entry. A missing index file
    // (8) and a missing or empty list (4 with no entries) leave the flag down.
    EXPECT_EQ(index.IsDamaged(), c.result == 4 && c.entries > 0) << c.name;
  }
  WtFolder f;
  f.Write(kTimeIndexFileName, IndexFile({11, 0}));
  TExtObjectListDazudNda list;
  list.LoadIndexFile(f.Path(kEmployeeListFileName));
  list.Records() = {Employee(11, 1), Employee(22, 2)};
  TExtObjectListDazudIdx index(f.Path(kTimeIndexFileName), 'c');
  ASSERT_EQ(index.LoadFromEmployeeList(&list), 0);
  ASSERT_NE(index.FindByPersonalNumber(22), nullptr);
  // The file has 0 in record 2, yet the entry is found under 22: a blank record takes its number
  // from the employee whose position points to it.
  EXPECT_EQ(index.FindByPersonalNumber(22)->Position, 2);
}

// A folder with two employees, 11 and 22, who have no tickets yet, and an index ready for saving
// and loading.
struct IndexedFolder : WtFolder {
  IndexedFolder() {
    // The index file must be there before LoadFromEmployeeList below, which would otherwise return
    // 8.
    Write(kTimeIndexFileName, IndexFile({11, 22}));
    employees.LoadIndexFile(Path(kEmployeeListFileName));
    employees.Records() = {Employee(11, 1), Employee(22, 2)};
    // The list has to be on disk as well, because the tests read the ticket counts back from its
    // file.
    EXPECT_TRUE(employees.SaveAll());
    EXPECT_EQ(index.LoadFromEmployeeList(&employees), 0);
  }
  // Goes through the shared index, so a save sees the slots left by the saves before it.
  bool Save(std::int32_t personal_number, const std::vector<Type_HCUM_obj>& tickets) {
    return SaveEmployeeTickets(Path(kTimeTicketFileName), kLabel, 'C', index, personal_number, tickets, 0);
  }
  std::vector<Type_HCUM_obj> Load(std::int32_t personal_number) {
    return LoadEmployeeTickets(Path(kTimeTicketFileName), kLabel, 'C', index, personal_number);
  }
  TExtObjectListDazudNda employees;
  // Built before the constructor body runs, when the file is not written yet, so the path alone is
  // used here. Declared after the employees, it is also destroyed before them.
  TExtObjectListDazudIdx index{Path(kTimeIndexFileName), 'c'};
};

TEST(WtEmployeeTickets, ASaveAppendsNewTicketsAndKeepsTheRecordNumbersOfTheEmployee) {
  IndexedFolder f;
  // The middle ticket has no personal number and is dropped, so employee 11 gets records 1 and 2
  // behind the label in record 0. The ticket of employee 22 is then appended as record 3.
  ASSERT_TRUE(f.Save(11, {Ticket(11, 100), Ticket(0, 999), Ticket(11, 200)}));
  ASSERT_TRUE(f.Save(22, {Ticket(22, 300)}));
  EXPECT_EQ(f.index.FindByPersonalNumber(11)->Count, 2);
  EXPECT_EQ(f.index.FindByPersonalNumber(11)->Slots[1], 2);
  EXPECT_EQ(f.index.FindByPersonalNumber(22)->Slots[0], 3);

  // One ticket fewer: the surplus slot is freed, the record stays in the file.
  ASSERT_TRUE(f.Save(11, {Ticket(11, 150)}));
  // The label and three tickets: the second save reused record 1 and neither shortened nor
  // lengthened the file. Record 2 is no longer reached through the index.
  EXPECT_EQ(f.Read(kTimeTicketFileName).size(), 4u * 67);
  const auto loaded = f.Load(11);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].Hours(), 150);
  // Record 3 must not move when employee 11 has fewer tickets, since the slot of employee 22
  // points to it by number.
  EXPECT_EQ(f.Load(22)[0].Hours(), 300);

  // The counts reach the employee list file, and a new index reads the same.
  TExtObjectListDazudNda employees;
  // A second list, read from disk, shows that the save wrote the counts and did not only change
  // them in memory.
  employees.LoadIndexFile(f.Path(kEmployeeListFileName));
  EXPECT_EQ(employees.Records()[0].TimeTickets, 1);
  EXPECT_EQ(employees.Records()[1].TimeTickets, 1);
  TExtObjectListDazudIdx index(f.Path(kTimeIndexFileName), 'c');
  ASSERT_EQ(index.LoadFromEmployeeList(&employees), 0);
  EXPECT_EQ(index.FindByPersonalNumber(11)->Slots, f.index.FindByPersonalNumber(11)->Slots);
}

TEST(WtEmployeeTickets, RefusalsChangeNoFile) {
  IndexedFolder f;
  ASSERT_TRUE(f.Save(11, {Ticket(11, 100)}));
  const Bytes tickets = f.Read(kTimeTicketFileName);
  const Bytes index = f.Read(kTimeIndexFileName);
  // One ticket above the limit of 145 refuses the whole save, not just the surplus ticket.
  EXPECT_FALSE(f.Save(11, std::vector<Type_HCUM_obj>(146, Ticket(11, 100))));
  // There is no index entry for 99, so the tickets would have no slots to be recorded in.
  EXPECT_FALSE(f.Save(99, {Ticket(99, 100)}));
  EXPECT_EQ(f.Messages(),
            "Zaměstnanci nelze uložit více než 145\n\rOpravte si a zkuste uložit znovu !\n"
            "Interní chyba (100) při ukládání dat.");
  EXPECT_EQ(f.Read(kTimeTicketFileName), tickets);
  EXPECT_EQ(f.Read(kTimeIndexFileName), index);
  // Exactly 145 still goes through, which fixes the limit from the other side.
  ASSERT_TRUE(f.Save(11, std::vector<Type_HCUM_obj>(145, Ticket(11, 100))));
  EXPECT_EQ(f.Load(11).size(), 145u);
}

TEST(WtExportWages, HourlyFiguresDivideByTheHoursOfTheMonth) {
  // The first six values are wage system, category, wage, evaluation, weekly hours and statutory
  // weekly hours; the seventh is the schedule hours of the month. System 2 with 30000 and 20 days
  // of 8 hours gives 30000 / 160 = 187.50, stored as 18750. Category 3 counts with the statutory
  // 37.5, so 30000 / 150 = 200.00. Part-time, 20 × 20 / 5 = 80 hours turn 8000 into 100.00.
  struct Case {
    const char* name;
    TExportMasterData m;
    int wd;
    bool ok;
    std::int32_t hourly, evaluation, daily;
  } cases[] = {
      {"wage system 1", {1, 2, 123.45, 10, 40, 40, 0, 40}, 20, true, 12345, 1000, 800},
      {"wage system 2", {2, 2, 30000, 1600, 40, 40, 0, 40}, 20, true, 18750, 1000, 800},
      {"system 0, category 3", {0, 3, 30000, 0, 40, 37.5, 0, 40}, 20, true, 20000, 0, 750},
      {"system 0 by the schedule", {0, 2, 16000, 0, 40, 40, 160, 40}, 20, true, 10000, 0, 800},
      // No schedule hours: the weekly hours × working days / 5, as everywhere else.
      {"system 0 by the weekly hours", {0, 2, 16000, 800, 40, 40, 0, 40}, 20, true, 10000, 500, 800},
      {"system 0 part-time", {0, 1, 8000, 0, 20, 40, 0, 40}, 20, true, 10000, 0, 400},
      {"system 0 without hours", {0, 2, 16000, 0, 0, 40, 0, 40}, 20, true, 0, 0, 0},
      {"another system", {5, 2, 16000, 0, 40, 40, 0, 40}, 20, true, 0, 0, 800},
  };
  for (const auto& c : cases) {
    // Without hours to divide by, system 0 yields zeros and is still accepted; an unknown system
    // yields zero wages but keeps its daily hours.
    const auto w = ComputeExportWages(c.m, c.wd);
    EXPECT_EQ(w.Ok, c.ok) << c.name;
    EXPECT_EQ(w.HourlyWage, c.hourly) << c.name;
    EXPECT_EQ(w.PersonalEvaluation, c.evaluation) << c.name;
    EXPECT_EQ(w.DailyHours, c.daily) << c.name;
  }
  // No working days refuses even wage system 1, whose hourly wage needs no division.
  const auto no_days = ComputeExportWages({1, 2, 100, 0, 40, 40, 0, 40}, 0);
  EXPECT_FALSE(no_days.Ok);
  EXPECT_EQ(no_days.Message, "Nelze exportovat, nulový počet pracovních dní - opravte si rozvrh!!!");
  // System 2 with zero statutory hours is refused with a message of its own instead of giving zero
  // wages.
  const auto no_statutory = ComputeExportWages({2, 2, 100, 0, 40, 0, 0, 40}, 20);
  EXPECT_FALSE(no_statutory.Ok);
  EXPECT_EQ(no_statutory.Message, "Nelze exportovat, má nulový zákonný úvazek - opravte si!!!");
}

// The export's whole record of one employee, and what it says about his
// average earnings against his guaranteed wage.
TEST(WtExportWages, TheRecordOfAnEmployeeWithHisAverageRaisedToTheGuaranteedWage) {
  payrolldata::TExtObjectListZarucMzd groups(0, 2026);
  (void)groups.Load(nullptr);
  // The raised average expected below depends on the rate of group 1, so the groups must have been
  // filled first.
  ASSERT_EQ(groups.Count(), 4);
  TExportMasterData m{1, 2, 123.45, 10, 40, 40, 0, 40};
  m.Department = 120;
  m.PersonalNumber = 4711;
  m.Name = "Šťastný Čeněk Přemysl Ondřej";
  m.EmployeeId = 77;
  m.CostCentre = 3100;
  m.TariffGrade = 5;
  m.BirthYear = 1985;
  m.WorkStatus = 1;
  m.Cancelled = 0;
  m.AverageEarnings = 200;
  m.GuaranteedGroup = 1;
  // The first value is the number of working days; the same company with 0 there is refused at the
  // end.
  const TExportCompany company{20, true, 2026};
  // The 7 is the index position and comes back in the record. The average of 200 is above the
  // guaranteed wage, so no message is expected.
  const TExportRecordResult plain = FillWorkTicketIndexRecord(m, company, 7, &groups);
  ASSERT_TRUE(plain.Accepted);
  EXPECT_EQ(plain.Message, "");
  const Type_DazudNdx_obj& r = plain.Record;
  // The cut counts characters, not UTF-8 bytes, and falls right behind the third name, so its
  // blank stays.
  EXPECT_EQ(r.Name, "Šťastný Čeněk Přemysl ");  // 22 characters
  // The birth year is kept in one byte without its century: 1985 becomes 85.
  EXPECT_EQ(std::make_tuple(r.Department, r.PersonalNumber, r.EmployeeId, r.CostCentre, r.TariffGrade, r.BirthYear,
                            r.WorkStatus, r.Category, r.IndexPosition, r.Mark),
            std::make_tuple(120, 4711, 77, 3100, std::uint8_t{5}, std::uint8_t{85}, std::uint8_t{1}, std::uint8_t{2},
                            std::uint16_t{7}, kEmployeeRecordMark));
  EXPECT_EQ(std::make_tuple(r.HourlyWage, r.PersonalEvaluation, r.DailyHours, r.AverageEarnings),
            std::make_tuple(12345, 1000, 800, 20000));

  // An average under the guaranteed wage is raised to it: 100 becomes 134.4, stored as 13440, and
  // the message says so. Without groups the average is stored as it came. The warning then depends
  // on the activity: kind 0, and kind 3 with spec 3, get it, while kind 1, and kind 3 with spec 1,
  // do not.
  struct Case {
    const char* name;
    double average;
    std::uint8_t kind, spec;
    bool with_groups;
    std::int32_t stored;
    std::string message;
  } cases[] = {
      {"below group 1", 100, 0, 0, true, 13440,
       "Upozornění - Průměrný hodinový výdělek (38c) v exportu navýšen na sazbu  minimální mzdy 100->134.4."},
      {"above it", 150, 0, 0, true, 15000, ""},
      {"no groups, employment", 500, 0, 0, false, 50000, "Upozornění - Není správně vyplněná skupina zaručenné mzdy."},
      {"no groups, kind 3 spec 3", 500, 3, 3, false, 50000,
       "Upozornění - Není správně vyplněná skupina zaručenné mzdy."},
      {"no groups, kind 3 spec 1", 500, 3, 1, false, 50000, ""},
      {"no groups, an agreement", 500, 1, 0, false, 50000, ""},
  };
  for (const auto& c : cases) {
    // A copy, so that the average and kind of one row do not carry over into the next.
    TExportMasterData e = m;
    e.AverageEarnings = c.average;
    e.ActivityKind = c.kind;
    e.ActivitySpec = c.spec;
    const auto got = FillWorkTicketIndexRecord(e, company, 1, c.with_groups ? &groups : nullptr);
    // The messages here are warnings and the record is accepted with them; only a refusal clears
    // Accepted.
    EXPECT_TRUE(got.Accepted) << c.name;
    EXPECT_EQ(got.Record.AverageEarnings, c.stored) << c.name;
    EXPECT_EQ(got.Message, c.message) << c.name;
  }
  // A refusal of the hourly figures refuses the record.
  const auto refused = FillWorkTicketIndexRecord(m, {0, true, 2026}, 1, &groups);
  EXPECT_FALSE(refused.Accepted);
  EXPECT_EQ(refused.Message, "Nelze exportovat, nulový počet pracovních dní - opravte si rozvrh!!!");
}

}  // namespace employee_tests
}  // namespace pel::worktickets
