// The first pass of the block-wise payslip runs decided from what the
// master and wage-list files store: the same rows, in the same order, with
// the same employees seen (converted) and the same messages as the pass
// that reads every employee whole with his sheets; files it does not
// expect are left to that pass.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "reports/payslips/PayslipBlocks.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/PlainPayslip.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

constexpr int kMonth = 3;

// A place of a month's sheet: slot 0 hours, 1 amounts, 2 deductions, 3
// days (the calendar-day half, or with `working` the working-day half).
struct Place {
  int slot, item;
  std::int32_t stored;
  int month = kMonth;
  bool working = false;
};

struct PayslipFirstPassPerson {
  std::string what;
  std::vector<Place> sheet{};
  std::uint8_t status = 1;
  bool cancelled = false;
  std::int32_t vf_pos = 1;
  std::string holiday_2020{};  // Y51w, the days left of 2020
  std::string holiday_2020_drawn{};  // Y51v, those drawn
  std::string surname{};  // "Dvořák <place in the list>" where empty
  std::string first_name{};
  std::string title{};
  std::int32_t payout_place = 0;
};

void Put(payrolldata::TWageListDRecord& r, const Place& p) {
  namespace mzlmes = payrolldata::mzlmes;
  platform::ByteView b =
      payrolldata::WageListFields(payrolldata::WageListFields(r).writable_bytes(payrolldata::mzlmp::MESIC, p.month));
  switch (p.slot) {
    case 0: b.set(mzlmes::SKUP2, p.item, p.stored); break;
    case 1: b.set(mzlmes::SKUP1, p.item, p.stored); break;
    case 2: b.set(mzlmes::SKUP3, p.item, p.stored); break;
    case 3:
      if (p.working)
        b.set(mzlmes::SKUP4L, p.item, static_cast<std::uint16_t>(p.stored));
      else
        b.set(mzlmes::SKUP4H, p.item, static_cast<std::uint16_t>(p.stored));
      break;
    default: ADD_FAILURE() << p.slot;
  }
}

// What a first pass gave: its answer, the rows, whom `seen` was shown (ID,
// sort name, days left of 2020, and whether his sheets had been read for
// the look) and the messages.
struct Pass {
  bool found = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;
  std::vector<std::string> seen;
  std::vector<std::string> messages;
};

class PayslipFirstPass : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    previous = params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
    ASSERT_EQ(params::CompanyParams().GetMonth(), kMonth);
  }
  void TearDown() override {
    core::SetStoredTextScrambling(true);
    (void)reports::SetPayslipFirstPassFromStoredBytes(true);
    reports::SetRowFilterEmployee(reports::kNoRowFilterEmployee);
    (void)params::SetCompanyParams(std::move(previous));
    records::FreeDfdFiles();
  }

  static std::int32_t IdOf(std::size_t i) { return static_cast<std::int32_t>(61 + i); }

  // The master file and the wage-list file of the people, IDs from 61 in
  // this order, each at the record of his place in the list.
  void Write(const std::vector<PayslipFirstPassPerson>& people) {
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, IdOf(i));
        for (const Place& p : people[i].sheet) Put(r, p);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    const bool locking = base::IsNetworkLockingOn();
    base::SetNetworkLockingOn(false);
    {
      auto s = master::TKmenStream::CreateNew(base::StartParams().GetMasterFilePath(), 1);
      ASSERT_TRUE(s->WriteFileLabel('K', false));
      ASSERT_TRUE(s->Companion()->WriteFileLabel('K', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        const PayslipFirstPassPerson& p = people[i];
        master::Type_Kmen_obj k;
        k.m().set_i32(kmen::ID_ZAM, IdOf(i));
        k.m().set_i32(kmen::OSCIS, 1000 + static_cast<std::int32_t>(i));
        k.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
        k.m().set_text(kmen::PRIJMENI, p.surname.empty() ? "Dvořák " + std::to_string(i) : p.surname);
        k.m().set_text(kmen::KRESTNI, p.first_name);
        k.m().set_text(kmen::TITUL, p.title);
        k.m().set_i32(kmen::MISTOVYPLATY, p.payout_place);
        k.m().set_u8(kmen::PRACSTAV, p.status);
        k.m().set_u8(kmen::EINDIKACEZRUSENEVETY, p.cancelled ? 1 : 0);
        k.m().set_i32(kmen::VFPOS, p.vf_pos);
        if (!p.holiday_2020.empty()) {
          ASSERT_TRUE(k.SetItemByKey("Y51w", p.holiday_2020));
        }
        if (!p.holiday_2020_drawn.empty()) {
          ASSERT_TRUE(k.SetItemByKey("Y51v", p.holiday_2020_drawn));
        }
        ASSERT_TRUE(s->WriteRecord(k.Image(), false));
      }
    }
    base::SetNetworkLockingOn(locking);
  }

  // With `look`, a look with the sort name is given and shown the
  // employees who pass.
  Pass Run(bool stored, int last_month = kMonth, const std::vector<std::int32_t>* listed_ids = nullptr,
           int first_month = 1, bool look = true) {
    const bool before = reports::SetPayslipFirstPassFromStoredBytes(stored);
    dialogs->clear();
    std::unique_ptr<reports::TListedEmployees> listed;
    if (listed_ids) listed = std::make_unique<reports::TListedEmployees>(*listed_ids);
    reports::TPayslipBlockView view;
    std::vector<reports::TPayslipBlockRow> rows;
    Pass pass;
    reports::TPassingLook looking;
    if (look) {
      looking.sort_name = true;
      looking.seen = [&pass](const reports::TPassingEmployee& e) {
        pass.seen.push_back(LookedAt(e.id, e.sort_name, e.Holiday2020Remaining(), e.Holiday2020Left(), e.payout_place));
      };
    }
    pass.found = reports::FindPassingEmployees(view, last_month, rows, looking, nullptr, listed.get(), first_month);
    for (const auto& r : rows) pass.rows.emplace_back(r.position, r.id);
    for (const auto& e : dialogs->entries()) pass.messages.push_back(e.message.caption + ": " + e.message.text);
    (void)reports::SetPayslipFirstPassFromStoredBytes(before);
    return pass;
  }

  // What the callers' looks take of each employee who passes: the days of
  // 2020 of the form payslip's column and of the plain payslip's old
  // holiday, the place of payment and the sort name; and the rows in the
  // plain payslips' sort over them.
  struct Looked {
    bool found = false;
    std::vector<std::string> seen;
    std::vector<std::pair<std::int32_t, std::int32_t>> sorted;
  };
  static std::string LookedAt(std::int32_t id, const std::string& name, bool remaining, bool left,
                              std::int32_t place) {
    return std::to_string(id) + " [" + name + "] " + (remaining ? "remaining " : "") + (left ? "left " : "") +
           std::to_string(place);
  }
  static void Sorted(const reports::TPayslipSortKeys& keys, std::vector<reports::TPayslipBlockRow> rows,
                     Looked& looked) {
    keys.Sort(rows);
    for (const auto& r : rows) looked.sorted.emplace_back(r.position, r.id);
  }
  // The employees read whole by the view's own load with their sheets,
  // those the payslip's test passes each looked at as the callers looked at
  // him converted: the items of his days of 2020 and the sort's fields of
  // his record.
  Looked LookWhole() {
    reports::TPayslipBlockView view;
    reports::VLTTableIndexFilter plain;
    reports::TPayslipSortKeys keys;
    std::vector<reports::TPayslipBlockRow> rows;
    Looked looked;
    const auto read = [&](master::Type_Kmen_obj& e) {
      if (!reports::PayslipEmployeeTest(&e)) return false;
      rows.push_back({static_cast<std::int32_t>(e.FPos()), e.EmployeeId()});
      double value = 0;
      std::string text;
      const bool left = plain.Item(e, "_DovZustat2020dny", value, text) && value > 0;
      looked.seen.push_back(LookedAt(e.EmployeeId(), master::SortName(e), reports::PayslipRemaining2020Days(e) > 0,
                                     left, e.m().num(kmen::MISTOVYPLATY)));
      reports::TPassingEmployee kept;
      kept.position = static_cast<std::int32_t>(e.FPos());
      kept.payout_place = e.m().num(kmen::MISTOVYPLATY);
      kept.sort_name = master::SortName(e);
      keys.Keep(kept);
      return false;
    };
    view.LoadEmployeeRangeFromFiles(read, {}, 1, kMonth, 1, true, false, false, false, 0, -1);
    view.ReleaseWageSheets(-1);
    view.EOLKmen.reset();
    looked.found = true;
    Sorted(keys, rows, looked);
    return looked;
  }
  // The same through a look (from the stored bytes where `stored`).
  Looked Look(bool stored) {
    const bool before = reports::SetPayslipFirstPassFromStoredBytes(stored);
    reports::TPayslipBlockView view;
    reports::TPayslipSortKeys keys;
    std::vector<reports::TPayslipBlockRow> rows;
    Looked looked;
    reports::TPassingLook look;
    look.sort_name = true;
    look.seen = [&](const reports::TPassingEmployee& e) {
      looked.seen.push_back(
          LookedAt(e.id, e.sort_name, e.Holiday2020Remaining(), e.Holiday2020Left(), e.payout_place));
      keys.Keep(e);
    };
    looked.found = reports::FindPassingEmployees(view, kMonth, rows, look);
    Sorted(keys, rows, looked);
    (void)reports::SetPayslipFirstPassFromStoredBytes(before);
    return looked;
  }
  static void ExpectSameLook(const Looked& look, const Looked& whole) {
    EXPECT_EQ(look.found, whole.found);
    EXPECT_EQ(look.seen, whole.seen);
    EXPECT_EQ(look.sorted, whole.sorted);
  }

  // The stored pass gives what the whole pass gives (whom it showed the
  // look where it was given one).
  static void ExpectSamePass(const Pass& stored, const Pass& whole, bool look = true) {
    EXPECT_EQ(stored.found, whole.found);
    EXPECT_EQ(stored.rows, whole.rows);
    EXPECT_EQ(stored.messages, whole.messages);
    if (look) {
      EXPECT_EQ(stored.seen, whole.seen);
    }
  }

  testsupport::PeriodFilesFixture period{{.month = kMonth}};
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<params::TParam> previous;
};

// Each tested item set alone at the first and the last place of its run,
// and the places just outside each run that no run of its half takes.
std::vector<PayslipFirstPassPerson> TestedItemsAlone() {
  const auto tested = reports::PayslipTestedItemTable();
  const auto working = [](const reports::PayslipTestedItems& run) { return run.sheet == "MzlPD"; };
  const auto covered = [&](int slot, int item, bool work) {
    for (const auto& run : tested)
      if (run.slot == slot && working(run) == work && run.first <= item && item <= run.last) return true;
    return false;
  };
  std::vector<PayslipFirstPassPerson> people;
  for (const auto& run : tested) {
    const std::string name = std::string(run.sheet) + " " + std::to_string(run.code) + " ";
    for (const int item : {run.first, run.last})
      people.push_back({name + std::to_string(item), {{run.slot, item, 7, kMonth, working(run)}}});
    for (const int item : {run.first - 1, run.last + 1})
      if (item >= 1 && item <= payrolldata::WageListSlotPlaces(run.slot) && !covered(run.slot, item, working(run)))
        people.push_back({name + "outside " + std::to_string(item), {{run.slot, item, 7, kMonth, working(run)}}});
  }
  return people;
}

}  // namespace

TEST_F(PayslipFirstPass, TheStoredBytesPassWhomTheWholeReadPasses) {
  std::vector<PayslipFirstPassPerson> people = {
      {"salary", {{1, 10, 25000}}},
      {"empty sheet"},
      {"removed", {{1, 10, 25000}}, 1, false, -1},
      {"status 30", {{1, 10, 25000}}, 30},
      {"status 31", {{1, 10, 25000}}, 31},
      {"status 40", {{1, 10, 25000}}, 40},
      {"marked cancelled", {{1, 10, 25000}}, 1, true},
      {"salary of the months around", {{1, 10, 25000, kMonth - 1}, {1, 10, 25000, kMonth + 1}}},
      {"a third of an hour", {{0, 14, 30}}},
      {"a negative deduction", {{2, 5, -300}}},
      {"the calendar half of a working-day item", {{3, 14, 2}}},
      {"the working half of a calendar-day item", {{3, 3, 2, kMonth, true}}},
      {"days left of 2020", {{1, 10, 25000}}, 1, false, 1, "3"},
  };
  const std::vector<PayslipFirstPassPerson> alone = TestedItemsAlone();
  people.insert(people.end(), alone.begin(), alone.end());
  Write(people);

  const Pass whole = Run(false);
  ASSERT_TRUE(whole.found);
  ASSERT_TRUE(whole.messages.empty()) << whole.messages.front();
  // Whom the test lets pass: the salaries of the month, the small and the
  // negative values, and each tested item alone.
  std::vector<std::string> passed;
  for (const auto& [position, id] : whole.rows) passed.push_back(people[static_cast<std::size_t>(id - 61)].what);
  std::vector<std::string> expected = {"salary", "a third of an hour", "a negative deduction", "days left of 2020"};
  for (const PayslipFirstPassPerson& p : alone)
    if (p.what.find("outside") == std::string::npos) expected.push_back(p.what);
  EXPECT_EQ(passed, expected);

  std::vector<std::int32_t> listed_ids;  // backwards, the marked one among them, one not in the file
  for (std::size_t i = people.size(); i-- > 0;) listed_ids.push_back(IdOf(i));
  listed_ids.push_back(999);
  const struct {
    const char* what;
    std::int32_t only;
    int last_month, first_month;
    const std::vector<std::int32_t>* listed;
  } runs[] = {
      {"the company", reports::kNoRowFilterEmployee, kMonth, 1, nullptr},
      {"the month's sheets alone", reports::kNoRowFilterEmployee, kMonth, kMonth, nullptr},
      {"a last month before the processed one", reports::kNoRowFilterEmployee, kMonth - 1, 1, nullptr},
      {"one employee", IdOf(8), kMonth, 1, nullptr},
      {"a removed employee alone", IdOf(2), kMonth, 1, nullptr},
      {"a caller's list", reports::kNoRowFilterEmployee, kMonth, 1, &listed_ids},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.what);
    reports::ScopedRowFilterEmployee only(r.only);
    const Pass all = Run(false, r.last_month, r.listed, r.first_month);
    ExpectSamePass(Run(true, r.last_month, r.listed, r.first_month), all);
    // Nobody converted at all: the stored bytes alone give the rows.
    ExpectSamePass(Run(true, r.last_month, r.listed, r.first_month, false), all, false);
  }
  {
    // The marked record passes only from a caller's list, and the rows
    // stand in the list's order.
    const Pass listed = Run(true, kMonth, &listed_ids);
    EXPECT_EQ(listed.rows.size(), whole.rows.size() + 1);
    bool marked = false;
    for (std::size_t i = 0; i < listed.rows.size(); ++i) marked = marked || listed.rows[i].second == IdOf(6);
    for (std::size_t i = 1; i < listed.rows.size(); ++i) EXPECT_GT(listed.rows[i - 1].second, listed.rows[i].second);
    EXPECT_TRUE(marked);
  }
}

TEST_F(PayslipFirstPass, FilesItDoesNotExpectAreReadWholeWithTheSameMessages) {
  const std::vector<PayslipFirstPassPerson> people = {
      {"salary", {{1, 10, 25000}}},
      {"removed", {{1, 10, 25000}}, 1, false, -1},
      {"status 30", {{1, 10, 25000}}, 30},
      {"empty sheet"},
      {"salary", {{1, 10, 26000}}},
  };
  const std::string sheets = base::StartParams().GetWageListFilePath(false);
  const std::string master = base::StartParams().GetMasterFilePath();
  const auto sheet_id = [&](int record, std::int32_t id) {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(sheets, 0);
    payrolldata::TWageListDRecord r{};
    ASSERT_EQ(s->ReadRecord(r, record), 0);
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, id);
    ASSERT_TRUE(s->WriteRecord(r, record));
  };
  const auto master_id = [&](int record, std::int32_t id) {
    base::TFixedFileStream file(master, base::TOpenSpec::ForUpdate(0), static_cast<std::int32_t>(kmen::kSize));
    std::vector<std::uint8_t> bytes(kmen::kSize);
    ASSERT_TRUE(file.ReadRawRecord(bytes, record));
    master::FieldBytes(bytes).set_i32(kmen::ID_ZAM, id);
    ASSERT_TRUE(file.WriteRawRecord(bytes, record));
  };
  const auto cut = [](const std::string& path, std::uintmax_t bytes) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - bytes);
  };
  // A label another program wrote: its first bytes are none of ours.
  const auto foreign_label = [](const std::string& path) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.write("ZZZZ", 4);
  };
  const struct {
    const char* what;
    std::function<void()> damage;
    bool messages;  // the whole read reports the damage
  } cases[] = {
      {"as written", [] {}, false},
      {"the last employee without a sheet", [&] { cut(sheets, payrolldata::kWageListDRecordLength); }, true},
      {"a sheet cut short", [&] { cut(sheets, 100); }, true},
      {"the sheet of another employee", [&] { sheet_id(4, 99); }, true},
      {"a sheet without an employee", [&] { sheet_id(1, 0); }, true},
      {"an employee without an ID and his sheet without one", [&] { master_id(4, 0), sheet_id(4, 0); }, true},
      {"a removed employee's sheet of another", [&] { sheet_id(2, 99); }, true},
      // A record the load passes over by its status has no sheet read.
      {"the sheet of another under status 30", [&] { sheet_id(3, 99); }, false},
      {"the master file cut in an employee", [&] { cut(master, kmen::kSize / 2); }, true},
      {"a master file shorter than its label", [&] { cut(master, std::filesystem::file_size(master) - 5); }, true},
      {"no master file", [&] { std::filesystem::remove(master); }, true},
      // Neither read looks at the label's bytes: both go on alike.
      {"a master file of another program's label", [&] { foreign_label(master); }, false},
      {"a wage-list file of another program's label", [&] { foreign_label(sheets); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(people);
    c.damage();
    const Pass whole = Run(false);
    EXPECT_EQ(!whole.messages.empty(), c.messages);
    ExpectSamePass(Run(true), whole);
  }
}

TEST_F(PayslipFirstPass, ALookTakesOfTheStoredBytesWhatTheCallersTookOfTheConvertedEmployees) {
  const std::vector<Place> salary = {{1, 10, 25000}};
  const auto named = [&](std::string what, std::string surname, std::string first, std::int32_t place = 0,
                         std::string title = "") {
    PayslipFirstPassPerson p{std::move(what), salary};
    p.surname = std::move(surname);
    p.first_name = std::move(first);
    p.title = std::move(title);
    p.payout_place = place;
    return p;
  };
  const auto holiday = [&](std::string what, std::string left, std::string drawn) {
    PayslipFirstPassPerson p{std::move(what), salary};
    p.holiday_2020 = std::move(left);
    p.holiday_2020_drawn = std::move(drawn);
    return p;
  };
  const std::vector<PayslipFirstPassPerson> people = {
      named("Czech letters", "Šťastný", "Ondřej", 0, "Ing."),
      named("C before Č", "Cech", "Jan"),
      named("Č before H", "Čech", "Jan"),
      named("CH after H", "Chalupa", "Petr"),
      named("H", "Hora", "Petr"),
      named("Ř", "Řehoř", "Tomáš"),
      named("Ž after Z", "Žák", "Luboš"),
      named("Z", "Zeman", "Aleš"),
      named("equal names, another place", "Novák", "Jan", 2),
      named("equal names", "Novák", "Jan"),
      named("equal names again", "Novák", "Jan"),
      named("equal names with a title", "Novák", "Jan", 0, "Mgr."),
      named("blanks around", "  Novák ", " Jan  "),
      named("a surname alone", "Adam", ""),
      named("a letter outside the stored code page", "Łukasz", "Ą"),
      named("a lower case surname", "novák", "jan", 1),
      named("a place before the others", "Zíka", "Jan", -1),
      holiday("days of 2020 left", "3", ""),
      holiday("days of 2020 all drawn", "3", "3"),
      holiday("more days of 2020 drawn than left", "2", "5"),
      holiday("days of 2020 drawn, none left", "", "2"),
      holiday("a day of 2020 left after those drawn", "4", "3"),
      holiday("days of 2020 below none", "-2", ""),
      {"no salary: not looked at"},
  };
  Write(people);

  const Looked whole = LookWhole();
  ASSERT_TRUE(whole.found);
  ASSERT_EQ(whole.seen.size(), people.size() - 1);
  // The sort is of some account here: the rows do not stay in file order.
  std::vector<std::pair<std::int32_t, std::int32_t>> file_order = whole.sorted;
  std::sort(file_order.begin(), file_order.end());
  EXPECT_NE(whole.sorted, file_order);
  {
    SCOPED_TRACE("from the stored bytes");
    ExpectSameLook(Look(true), whole);
  }
  {
    SCOPED_TRACE("read whole");
    ExpectSameLook(Look(false), whole);
  }
}

TEST_F(PayslipFirstPass, StoredNamesOfAnyBytesReadAsTheConversionReadsThem) {
  // Every byte at each of the four places of the scrambling's alphabets,
  // seven of a surname; the rest of it a letter.
  std::vector<std::vector<std::uint8_t>> surnames;
  const std::size_t width = kmen::PRIJMENI.capacity();
  for (std::size_t place = 0; place < 4; ++place) {
    for (int value = 0; value < 256;) {
      std::vector<std::uint8_t> bytes(width, 'a');
      for (std::size_t i = place; i < width && value < 256; i += 4) bytes[i] = static_cast<std::uint8_t>(value++);
      surnames.push_back(std::move(bytes));
    }
  }
  const struct {
    const char* what;
    std::uint8_t length;
    std::string chars;
  } odd[] = {
      {"a length beyond the text's room", 255, "Novak  Jan"},
      {"no length, letters behind it", 0, "Novak"},
      {"blanks alone", 20, std::string(20, ' ')},
      {"blanks around", 12, "  Jan  Pavel"},
      {"a zero byte inside", 7, std::string("Ja\0n   ", 7)},
  };
  std::vector<PayslipFirstPassPerson> people(surnames.size() + std::size(odd), PayslipFirstPassPerson{"salary", {{1, 10, 25000}}});
  Write(people);
  {
    base::TFixedFileStream file(base::StartParams().GetMasterFilePath(), base::TOpenSpec::ForUpdate(0),
                                static_cast<std::int32_t>(kmen::kSize));
    std::vector<std::uint8_t> bytes(kmen::kSize);
    const auto put = [&](const master::Field& f, std::uint8_t length, std::string_view chars) {
      std::uint8_t* at = master::StoredFieldBytes(bytes).at(f, 0, f.elem);
      at[0] = length;
      std::copy_n(chars.begin(), std::min(chars.size(), f.capacity()), at + 1);
    };
    for (std::size_t i = 0; i < people.size(); ++i) {
      const int record = static_cast<int>(i + 1);
      ASSERT_TRUE(file.ReadRawRecord(bytes, record));
      if (i < surnames.size()) {
        const std::vector<std::uint8_t>& s = surnames[i];
        put(kmen::PRIJMENI, static_cast<std::uint8_t>(s.size()), {reinterpret_cast<const char*>(s.data()), s.size()});
        // The first name the surname backwards, cut to its room.
        const std::string back(s.rbegin(), s.rend());
        put(kmen::KRESTNI, static_cast<std::uint8_t>(kmen::KRESTNI.capacity()), back);
      } else {
        const auto& o = odd[i - surnames.size()];
        for (const master::Field* f : {&kmen::PRIJMENI, &kmen::KRESTNI, &kmen::TITUL}) put(*f, o.length, o.chars);
      }
      ASSERT_TRUE(file.WriteRawRecord(bytes, record));
    }
  }
  for (const bool scrambled : {true, false}) {
    SCOPED_TRACE(scrambled ? "scrambled" : "not scrambled");
    core::SetStoredTextScrambling(scrambled);
    const Looked whole = LookWhole();
    const Looked stored = Look(true);
    core::SetStoredTextScrambling(true);
    ASSERT_EQ(whole.seen.size(), people.size());
    ExpectSameLook(stored, whole);
  }
}

namespace {

// The blocks of a block-wise run read one after the other while other
// programs may save the files in between.
class PayslipBlocks : public PayslipFirstPass {
 protected:
  static std::string Digest(std::span<const std::uint8_t> bytes) {
    return std::to_string(std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }
  // What the view holds of rows first .. end - 1 as it reads their block:
  // each employee's ID, his record's and his companion's bytes and the
  // values of his sheets, or "none" for a row it holds nobody for; then
  // the messages of the reads.
  std::vector<std::string> Held(reports::TPayslipBlockView& view, int first, int end) {
    dialogs->clear();
    std::vector<std::string> out;
    for (int row = first; row < end; ++row) {
      master::Type_Kmen_obj* e = view.RowEmployee(row, -1);
      if (e == nullptr) {
        out.push_back("none");
        continue;
      }
      std::string held = std::to_string(e->EmployeeId()) + " record " + Digest(e->m().bytes()) + " companion " +
                         (e->Companion() ? Digest(e->Companion()->bytes()) : "none");
      if (const payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(*e))
        for (int month = 1; month <= kMonth; ++month)
          for (int slot = 0; slot < payrolldata::kWageListSlotCount; ++slot)
            if (payrolldata::TMzlMonthList* list = t->WageLists->At(month, slot))
              for (int i = 0; i < list->Count(); ++i) {
                const auto* item = static_cast<const payrolldata::Type_MzlPol_obj*>(list->Items(i));
                if (item->GetEntryKind() != 0)
                  held += " " + std::to_string(month) + "/" + std::to_string(slot) + "/" +
                          std::to_string(item->GetListKind()) + "=" + std::to_string(item->StoredValue());
              }
      out.push_back(held);
    }
    for (const auto& e : dialogs->entries()) out.push_back(e.message.caption + ": " + e.message.text);
    return out;
  }
  static std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The bytes given put in the place of the file as a save puts its new
  // file there: written beside it and renamed over it.
  static void PutInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string written = path + ".new";
    {
      std::ofstream out(written, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(written, path);
  }
};

}  // namespace

TEST_F(PayslipBlocks, EachBlockReadsTheFilesThatLieAtTheirPathsWhenItIsRead) {
  // Five employees in blocks of two: the last block holds one.
  std::vector<PayslipFirstPassPerson> people(5);
  for (std::size_t i = 0; i < people.size(); ++i)
    people[i] = {"salary " + std::to_string(i), {{1, 10, 25000 + static_cast<std::int32_t>(i)}}};
  std::vector<reports::TPayslipBlockRow> rows;
  for (std::size_t i = 0; i < people.size(); ++i) rows.push_back({static_cast<std::int32_t>(i + 1), IdOf(i)});
  const std::string master_path = base::StartParams().GetMasterFilePath();
  const std::string companion_path = master::TKmenStream::CompanionPathOf(master_path);
  const std::string sheets_path = base::StartParams().GetWageListFilePath(false);
  // Another program's saves between the first block and the next: the
  // third employee's record or sheet as they lie on the disk afterwards.
  const auto changed_sheet = [] {
    payrolldata::TWageListDRecord r{};
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, IdOf(2));
    Put(r, {1, 10, 31000});
    return r;
  };
  const auto with_changed_sheet = [&] {
    std::vector<std::uint8_t> bytes = Bytes(sheets_path);
    const payrolldata::TWageListDRecord r = changed_sheet();
    const std::size_t at = static_cast<std::size_t>(payrolldata::kWageListDRecordLength) * 3;
    EXPECT_GE(bytes.size(), at + r.size());
    std::copy(r.begin(), r.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  };
  const auto with_changed_record = [&](const std::string& path, std::size_t length, const master::Field& field) {
    std::vector<std::uint8_t> bytes = Bytes(path);
    bytes.resize(std::max(bytes.size(), length * 4), 0);
    master::FieldBytes(std::span(bytes).subspan(length * 3, length)).set_i32(field, 123);
    return bytes;
  };
  const auto saved_by_another_program = [&] {
    // A save of the whole file puts new files in the place of the old.
    const platform::FileIdentity old = platform::identity_at(master_path);
    master::TExtObjectListKmen other;
    ASSERT_EQ(other.Load({}), core::LoadResult::Loaded);
    master::Type_Kmen_obj* e = other.FindById(IdOf(2));
    ASSERT_NE(e, nullptr);
    e->m().set_text(kmen::PRIJMENI, "Jiný");
    ASSERT_TRUE(other.SaveAll());
    EXPECT_NE(platform::identity_at(master_path), old);
  };
  const auto away = [](const std::string& path) { std::filesystem::rename(path, path + ".gone"); };
  const struct {
    const char* what;
    std::function<void()> change;
    bool seen;  // the second block reads otherwise than before
  } cases[] = {
      {"nothing changed", [] {}, false},
      {"the master files saved by another program", saved_by_another_program, true},
      {"the master file put in place",
       [&] { PutInPlace(master_path, with_changed_record(master_path, kmen::kSize, kmen::MISTOVYPLATY)); }, true},
      {"the companion put in place",
       [&] {
         PutInPlace(companion_path, with_changed_record(companion_path, master::kmen2::kSize,
                                                        master::kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE));
       },
       true},
      {"the wage-list file put in place", [&] { PutInPlace(sheets_path, with_changed_sheet()); }, true},
      {"a sheet written where it lies",
       [&] {
         auto s = payrolldata::TMzlPolStream::CreateForUpdate(sheets_path, 0);
         ASSERT_TRUE(s->WriteRecord(changed_sheet(), 3));
       },
       true},
      {"the companion's records written where they lie",
       [&] {
         // The file grows under the stream the blocks keep: the next block
         // counts the companions again.
         const std::vector<std::uint8_t> bytes = with_changed_record(
             companion_path, master::kmen2::kSize, master::kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE);
         std::ofstream out(companion_path, std::ios::binary | std::ios::in | std::ios::out);
         out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
       },
       true},
      {"the wage-list file removed", [&] { away(sheets_path); }, true},
      {"the companion removed", [&] { away(companion_path); }, false},
      {"the master file removed", [&] { away(master_path); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& p : {master_path, companion_path, sheets_path}) std::filesystem::remove(p + ".gone");
    Write(people);
    reports::TPayslipBlockView before;
    before.ReadRowsInBlocks(rows, 2, kMonth);
    const std::vector<std::string> unchanged = Held(before, 2, 5);
    ASSERT_EQ(unchanged.size(), 3u) << unchanged.back();

    reports::TPayslipBlockView run;
    run.ReadRowsInBlocks(rows, 2, kMonth);
    ASSERT_NE(Held(run, 0, 2).front(), "none");
    c.change();
    const std::vector<std::string> next = Held(run, 2, 5);
    // What a run that reads its first block only now finds.
    reports::TPayslipBlockView fresh;
    fresh.ReadRowsInBlocks(rows, 2, kMonth);
    EXPECT_EQ(next, Held(fresh, 2, 5));
    EXPECT_EQ(next != unchanged, c.seen);
  }
}

// A block is read into the memory the block before gave back (the
// records' pool, the month lists kept on the thread): whatever its
// employees held when they went, the next block's employees hold what a
// run that reads their block first finds, a sheet the file no longer
// holds included.
TEST_F(PayslipBlocks, ABlockHoldsNothingOfWhatTheBlockBeforeHeld) {
  // The first block's employees with sheets of many places in every
  // month, the second's with one place of the processed month.
  std::vector<PayslipFirstPassPerson> people(4);
  for (std::size_t i = 0; i < 2; ++i)
    for (int month = 1; month <= kMonth; ++month)
      for (int item = 1; item <= 12; ++item)
        for (int slot = 0; slot < 4; ++slot)
          people[i].sheet.push_back({slot, item, 100 * month + item + static_cast<std::int32_t>(i), month});
  people[2].sheet = {{1, 10, 25000}};
  people[3].sheet = {{0, 4, 1680}};
  std::vector<reports::TPayslipBlockRow> rows;
  for (std::size_t i = 0; i < people.size(); ++i) rows.push_back({static_cast<std::int32_t>(i + 1), IdOf(i)});
  const std::string sheets_path = base::StartParams().GetWageListFilePath(false);
  const struct {
    const char* what;
    std::function<void(master::Type_Kmen_obj&)> write;
  } cases[] = {
      {"nothing", [](master::Type_Kmen_obj&) {}},
      {"their companions",
       [](master::Type_Kmen_obj& e) {
         ASSERT_NE(e.Companion(), nullptr);
         e.Companion()->bytes().fill(0x5A);
       }},
      {"their deduction rows and texts",
       [](master::Type_Kmen_obj& e) {
         for (int row = kmen::SR.first; row <= kmen::SR.last(); ++row) {
           e.m().set_text(master::Member(kmen::SR, row, master::sr_row::CISDOKL), "123456789/0100");
           e.m().set_i32(master::Member(kmen::SR, row, master::sr_row::SAZBA), 1500);
         }
         e.m().set_text(kmen::POZNAMKA, "poznámka");
       }},
      {"their sheets",
       [](master::Type_Kmen_obj& e) {
         payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
         ASSERT_NE(t, nullptr);
         for (int month = 1; month <= kMonth; ++month)
           for (int slot = 0; slot < payrolldata::kWageListSlotCount; ++slot)
             if (payrolldata::TMzlMonthList* list = t->WageLists->At(month, slot))
               for (int i = 0; i < list->Count(); ++i) {
                 auto* item = static_cast<payrolldata::Type_MzlPol_obj*>(list->Items(i));
                 if (item->GetEntryKind() != 0) item->Set(e.EmployeeId(), static_cast<std::uint8_t>(month), 1, 1, 777);
               }
       }},
  };
  for (const bool last_sheet : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (last_sheet ? "" : ", the last sheet missing"));
      Write(people);
      if (!last_sheet)
        std::filesystem::resize_file(sheets_path,
                                     std::filesystem::file_size(sheets_path) - payrolldata::kWageListDRecordLength);
      reports::TPayslipBlockView fresh;
      fresh.ReadRowsInBlocks(rows, 2, kMonth);
      const std::vector<std::string> expected = Held(fresh, 2, 4);
      ASSERT_GE(expected.size(), 2u);
      EXPECT_NE(expected[0], "none");
      reports::TPayslipBlockView run;
      run.ReadRowsInBlocks(rows, 2, kMonth);
      for (int row = 0; row < 2; ++row) {
        master::Type_Kmen_obj* e = run.RowEmployee(row, -1);
        ASSERT_NE(e, nullptr);
        c.write(*e);
      }
      EXPECT_EQ(Held(run, 2, 4), expected);
    }
  }
}

// The blocks of a run that began with the first pass over the stored bytes
// take the sheets the pass read rather than reading them again; each block
// still holds what a run that reads its block first finds at the files'
// paths: the sheets as the pass read them while the wage-list file is the
// one it read, as the file holds them now once it was written or another
// put in its place.
TEST_F(PayslipBlocks, ABlockAfterTheFirstPassHoldsTheSheetsTheFileHoldsWhenItIsRead) {
  // Sheets of many places in every month, of a place or two, and of the
  // processed month's salary alone.
  std::vector<PayslipFirstPassPerson> people(5);
  for (std::size_t i = 0; i < people.size(); ++i) people[i].sheet = {{1, 10, 25000 + static_cast<std::int32_t>(i)}};
  for (std::size_t i : {0u, 3u})
    for (int month = 1; month <= kMonth; ++month)
      for (int item = 1; item <= 12; ++item)
        for (int slot = 0; slot < 4; ++slot)
          people[i].sheet.push_back({slot, item, 100 * month + item + static_cast<std::int32_t>(i), month});
  people[2].sheet.push_back({3, 5, 40, 2, true});
  people[4].sheet.push_back({2, 23, -1500});
  const std::string sheets_path = base::StartParams().GetWageListFilePath(false);
  const auto changed_sheet = [] {
    payrolldata::TWageListDRecord r{};
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, IdOf(3));
    Put(r, {1, 10, 31000});
    Put(r, {0, 4, 1680, 1});
    return r;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool seen;  // the later block holds otherwise than before
  } cases[] = {
      {"nothing changed", [] {}, false},
      {"a sheet written where it lies",
       [&] {
         auto s = payrolldata::TMzlPolStream::CreateForUpdate(sheets_path, 0);
         ASSERT_TRUE(s->WriteRecord(changed_sheet(), 4));
       },
       true},
      {"the wage-list file put in place",
       [&] {
         const std::string copy = sheets_path + ".copy";
         std::filesystem::copy_file(sheets_path, copy, std::filesystem::copy_options::overwrite_existing);
         {
           auto s = payrolldata::TMzlPolStream::CreateForUpdate(copy, 0);
           ASSERT_TRUE(s->WriteRecord(changed_sheet(), 4));
         }
         std::filesystem::rename(copy, sheets_path);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(people);
    reports::TPayslipBlockView run;
    std::vector<reports::TPayslipBlockRow> rows;
    ASSERT_TRUE(reports::FindPassingEmployees(run, kMonth, rows, {}));
    ASSERT_EQ(rows.size(), people.size());
    EXPECT_EQ(run.KeptSheetHeads().Records(), people.size());
    run.ReadRowsInBlocks(rows, 2, kMonth);
    reports::TPayslipBlockView before;
    before.ReadRowsInBlocks(rows, 2, kMonth);
    EXPECT_EQ(Held(run, 0, 2), Held(before, 0, 2));
    const std::vector<std::string> unchanged = Held(before, 2, 5);
    c.change();
    const std::vector<std::string> next = Held(run, 2, 5);
    ASSERT_EQ(next.size(), 3u) << next.back();
    reports::TPayslipBlockView fresh;
    fresh.ReadRowsInBlocks(rows, 2, kMonth);
    EXPECT_EQ(next, Held(fresh, 2, 5));
    EXPECT_EQ(next != unchanged, c.seen);
  }
}
