// The month's advance computation over a small list of employees: the
// protocol, the totals, the records for the account, items 11b and P021,
// and what stays consistent when a write fails. The files are stood in by
// recording services; one case runs against the company's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/monthly/wageitems/engine/WageAdvances.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/advances/AdvanceChangeFile.h"

namespace pel::editors::wageitems {
namespace {

namespace kmen = pel::master::kmen;
namespace sr_row = pel::master::sr_row;
using pel::editors::master::testing::EditorCompany;
using pel::editors::master::testing::Person;
using pel::master::Member;

// One employee as a case describes him; Add turns it into a master record. The defaults make an
// employee whose advance is accepted: category 1, neither cancelled nor concurrent, with his
// deduction row. A case therefore names just the fields in which it departs from that.
struct Staff {
  std::int32_t id = 0;
  std::string name;
  std::int32_t standing = 0;  // 11a
  std::int32_t paid = 0;      // 11b before the run
  // Payment to the account needs the deduction row as well: with this set and account_row false
  // the run refuses the employee and leaves 11b alone.
  bool to_account = false;
  bool account_row = true;    // a deduction row of order 99
  std::uint8_t cancelled = 0;
  std::uint8_t concurrent = 0;
  std::uint8_t category = 1;
};

// Stands in for the date, the master records and the account file, and keeps what the run did to
// each. The callbacks hold a pointer to this object, so it has to outlive the run and stay where
// it is after Services() was called.
struct Files {
  // What the run wrote, as the recording services saw it.
  int date_clears = 0;
  int date_sets = 0;
  // The failure switches are set before the run. A date call that fails returns before its counter
  // moves, so date_clears and date_sets count successes, while master_writes also counts a write
  // that failed.
  bool date_set_fails = false;
  bool date_clear_fails = false;
  bool masters_fail = false;
  int master_writes = 0;
  bool account_file = false;  // MZ_SRZA.DTA present
  std::vector<payrolldata::TVetaSrazekProTisk> account_records;

  TAdvanceServices Services() {
    TAdvanceServices s;
    // One callback serves both ends of a run: with true it empties P021 at the start, with false
    // it enters the date at the end. Counting the two apart lets a case show that a run emptied
    // the date and then did not set it.
    s.set_date = [this](bool clear) {
      if (clear) {
        if (date_clear_fails) return false;
        ++date_clears;
        return true;
      }
      if (date_set_fails) return false;
      ++date_sets;
      return true;
    };
    s.write_masters = [this](const std::vector<::pel::master::Type_Kmen_obj*>&) {
      // Counted before the result is known, so a count of 0 proves that the run did not even try
      // to write.
      ++master_writes;
      return !masters_fail;
    };
    s.write_account_file = [this](const std::vector<payrolldata::TVetaSrazekProTisk>& r) {
      account_records = r;
      // Set for an empty list too. A case that finds the flag still false therefore knows that the
      // run left no file behind, not merely an empty one.
      account_file = true;
      return true;
    };
    s.remove_account_file = [this] {
      // Flag and records are dropped together, so the records never outlast the file they stand
      // for.
      account_file = false;
      account_records.clear();
    };
    return s;
  }
};

// The order of the members matters. The company comes first and goes last, and the change list is
// built on the employee list, so it has to be declared after it and is destroyed before it.
class WageAdvancesTest : public ::testing::Test {
 protected:
  EditorCompany company_;
  std::unique_ptr<pel::master::TExtObjectListKmen> list_ = std::make_unique<pel::master::TExtObjectListKmen>();
  std::unique_ptr<payrolldata::TExtObjectListZmenZaloh> changes_ =
      std::make_unique<payrolldata::TExtObjectListZmenZaloh>(*list_);
  // Shared by all runs of one case; a case that runs twice and looks at the second protocol clears
  // it in between.
  std::vector<TProtocolLine> protocol_;

  void Add(const Staff& s) {
    Person p;
    p.id = s.id;
    // The personal number is ten times the internal id, so code that takes one for the other is
    // noticed: employee 2 must appear as oč(20).
    p.number = s.id * 10;
    p.surname = s.name;
    p.cancelled = s.cancelled;
    p.concurrent = s.concurrent;
    auto img = pel::editors::master::testing::ImageOf(p);
    auto m = img.m();
    m.set_text(kmen::JMENOIDX, s.name);
    m.set_i32(kmen::ZALOHA, s.standing);
    m.set_i32(kmen::ZALOHAVYPL, s.paid);
    m.set_u8(kmen::ZALOHANAUCET, s.to_account ? 1 : 0);
    m.set_u8(kmen::KATZPRAC, s.category);
    m.set_u8(kmen::PRACPOMER, 1);
    m.set_i32(kmen::UTVAR, 7);
    if (s.account_row) {
      const int row = 3;  // the first order-99 row need not be the first row
      // Each field of the row gets a value of its own, so the account record shows where it was
      // filled from: PRIJEMCE 12 must arrive as VERITEL, ZAPIS 8 as VYSTUP. Row 5 differs in DRUH,
      // 41 against 40, which tells the two order-99 rows apart.
      m.set_u8(Member(kmen::SR, row, sr_row::PORADI), 99);
      m.set_u8(Member(kmen::SR, row, sr_row::DRUH), 40);
      m.set_i16(Member(kmen::SR, row, sr_row::PRIJEMCE), 12);
      m.set_i32(Member(kmen::SR, row, sr_row::PENUSTAV), 555);
      m.set_u8(Member(kmen::SR, row, sr_row::ZAPIS), 8);
      m.set_u8(Member(kmen::SR, row, sr_row::CISLORADKU), 3);
      m.set_text(Member(kmen::SR, row, sr_row::CISDOKL), "Záloha 01");
      m.set_u8(Member(kmen::SR, 5, sr_row::PORADI), 99);  // a later one is not taken
      m.set_u8(Member(kmen::SR, 5, sr_row::DRUH), 41);
    }
    list_->Add(pel::master::Type_Kmen_obj::CreateFromRecord(img));
  }
  // Enters a change for an employee who was added before, since the id is looked up in the list.
  // The assertion leaves just this helper: an amount that is refused marks the case as failed, but
  // the case goes on without the change.
  void Change(std::int32_t id, std::int32_t amount) {
    auto c = std::make_unique<payrolldata::Type_ZmenZaloh_obj>();
    c->SetMaster(list_->FindById(id));
    ASSERT_TRUE(c->SetAmount(amount));
    changes_->Add(std::move(c));
  }
  // Runs with the permission granted, which is the first of the two flags, and passes the change
  // list even when it is empty. Then the standing advances alone count.
  TAdvanceResult Run(Files& files) {
    return ComputeWageAdvances(*list_, changes_.get(), files.Services(), true, false, protocol_);
  }
  // The protocol lines of one style in their order, so a case can index the errors or the normal
  // lines without counting the others between them.
  std::vector<std::string> Texts(TProtocolStyle style) const {
    std::vector<std::string> out;
    for (const auto& l : protocol_)
      if (l.style == style) out.push_back(l.text);
    return out;
  }
  // Reads 11b from the list in memory, not from what was written. The id has to be one that was
  // added.
  std::int32_t Paid(std::int32_t id) { return list_->FindById(id)->m().i32(kmen::ZALOHAVYPL); }
};

// One advance of each kind: 3000 to the account and 2000 in cash. Both set 11b, but the account
// file gets a record for the first one alone, and the totals must read 3000, 2000 and 5000.
TEST_F(WageAdvancesTest, AccountAndCashAdvancesWithTheirTotals) {
  Add({.id = 1, .name = "Novák Jan", .standing = 3000, .to_account = true});
  Add({.id = 2, .name = "Svobodová Eva", .standing = 2000});
  Files files;
  const TAdvanceResult r = Run(files);
  EXPECT_EQ(r.outcome, TAdvanceOutcome::Completed);
  EXPECT_EQ(Paid(1), 3000);
  EXPECT_EQ(Paid(2), 2000);
  EXPECT_EQ(files.master_writes, 1);
  EXPECT_EQ(files.date_clears, 1);
  EXPECT_EQ(files.date_sets, 1);
  ASSERT_EQ(files.account_records.size(), 1U) << "one record per advance to an account";
  const auto& f = files.account_records[0];
  EXPECT_EQ(f.i32(payrolldata::sraz::ID_ZAM), 1);
  EXPECT_EQ(f.i32(payrolldata::sraz::SRAZKA), 3000);
  EXPECT_EQ(f.u8(payrolldata::sraz::DRUH), 40) << "the first row of order 99";
  EXPECT_EQ(f.i16(payrolldata::sraz::VERITEL), 12);
  EXPECT_EQ(f.i32(payrolldata::sraz::PENUSTAV), 555);
  EXPECT_EQ(f.u8(payrolldata::sraz::VYSTUP), 8);
  EXPECT_EQ(f.u8(payrolldata::sraz::CISLORADKU), 3);
  // The record carries both numbers of the employee: ID_ZAM is the internal id 1, OSCIS the
  // personal number 10.
  EXPECT_EQ(f.i32(payrolldata::sraz::OSCIS), 10);
  EXPECT_EQ(f.i32(payrolldata::sraz::UTVAR), 7);
  EXPECT_EQ(f.u8(payrolldata::sraz::DRUHZAM), 1);
  // The text is stored scrambled and in Windows-1250, so it is unscrambled first and converted to
  // UTF-8 afterwards. Searching at position 0 only compares the beginning, which lets anything
  // that follows in the field pass.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, core::UnscrambleStoredText(f.text(payrolldata::sraz::CISDOKL))).rfind("Záloha 01", 0),
            0U);
  const auto normal = Texts(TProtocolStyle::Normal);
  // Taken from the end, so the check of the closing block does not depend on how many employee
  // lines come before it.
  const std::vector<std::string> tail(normal.end() - 6, normal.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"****************************************************",
                                            "Výpočet záloh proběhl v pořádku.", "Zálohy na účet : 3000",
                                            "Zálohy pokladnou : 2000", "Zálohy celkem : 5000", "  "}));
  EXPECT_EQ(Texts(TProtocolStyle::Heading), (std::vector<std::string>{"Výpočet záloh zahájen"}));
  // The label is padded to 35 characters before the amount: "Novák Jan oč(10)" has 16, so 19
  // blanks follow; "Svobodová Eva oč(20)" has 20 and gets 15. Characters count here, not the bytes
  // of the UTF-8 text.
  EXPECT_EQ(normal[1], "Novák Jan oč(10)" + std::string(19, ' ') + " 3000 - na účet");
  EXPECT_EQ(normal[2], "Svobodová Eva oč(20)" + std::string(15, ' ') + " 2000 - pokladnou");
}

// Four reasons for a refusal, each leaving the 700 of an earlier run in 11b. The fifth employee is
// cancelled too but has no advance, so there is nothing to refuse: he causes no error line and his
// 11b goes to 0.
TEST_F(WageAdvancesTest, RefusedEmployeesKeepTheirItems) {
  Add({.id = 1, .name = "Zrušený", .standing = 1000, .paid = 700, .cancelled = 1});
  Add({.id = 2, .name = "Souběh", .standing = 1000, .paid = 700, .concurrent = 1});
  Add({.id = 3, .name = "Kategorie", .standing = 1000, .paid = 700, .category = 5});
  Add({.id = 4, .name = "Bez účtu", .standing = 1000, .paid = 700, .to_account = true, .account_row = false});
  Add({.id = 5, .name = "Zrušený bez zálohy", .standing = 0, .paid = 700, .cancelled = 1});
  Files files;
  (void)Run(files);
  const auto errors = Texts(TProtocolStyle::Error);
  ASSERT_EQ(errors.size(), 4U);
  EXPECT_EQ(errors[0], "Zrušený oč(10)" + std::string(21, ' ') + " nelze zadat zálohu, zaměstnanec má indikaci ZRUŠEN");
  EXPECT_NE(errors[1].find("nelze zadat zálohu, tento pracovní vztah je Souběhem"), std::string::npos);
  EXPECT_NE(errors[2].find("nelze zadat zálohu, chybná kategorie zpracování 5"), std::string::npos);
  EXPECT_EQ(errors[3], " Nelze zadat zálohu na účet, chybí srážka 99 v kmenových údajích.");
  for (const int id : {1, 2, 3, 4}) EXPECT_EQ(Paid(id), 700) << id;
  EXPECT_EQ(Paid(5), 0) << "a cancelled employee without an advance is reset";
  EXPECT_TRUE(files.account_records.empty());
  EXPECT_FALSE(files.account_file) << "no advance to any account: no file";
}

// A change replaces the standing advance and is not added to it: 1500 against a standing 1000 pays
// 1500. A change of 0 is a real change, not a missing one, so the 5000 in 11b becomes 0 and the
// employee gets no protocol line.
TEST_F(WageAdvancesTest, AChangeOfZeroOverridesTheStandingAdvance) {
  Add({.id = 1, .name = "Novák", .standing = 5000, .paid = 5000});
  Add({.id = 2, .name = "Dvořák", .standing = 1000});
  Change(1, 0);
  Change(2, 1500);
  Files files;
  const TAdvanceResult r = Run(files);
  EXPECT_EQ(Paid(1), 0);
  EXPECT_EQ(Paid(2), 1500);
  EXPECT_EQ(r.cash_total, 1500);
  for (const auto& l : protocol_) EXPECT_EQ(l.text.find("Novák"), std::string::npos) << l.text;
}

// Tells two kinds of nothing apart. An empty list ends as NothingDone without a date; an employee
// whose advance is 0 makes a completed run, which does enter the date.
TEST_F(WageAdvancesTest, NothingToComputeAndAllZero) {
  {
    Files files;
    EXPECT_EQ(Run(files).outcome, TAdvanceOutcome::NothingDone) << "an empty list";
    EXPECT_EQ(files.date_sets, 0) << "P021 stays empty";
    EXPECT_FALSE(files.account_file);
    const auto normal = Texts(TProtocolStyle::Normal);
    EXPECT_EQ(std::vector<std::string>(normal.end() - 3, normal.end()),
              (std::vector<std::string>{"Zálohy pro výpočet nenalezeny - zadejte si zálohy.", "Výpočet neproveden.",
                                        "  "}));
  }
  protocol_.clear();
  Add({.id = 1, .name = "Nula"});
  Files files;
  const TAdvanceResult r = Run(files);
  EXPECT_EQ(r.outcome, TAdvanceOutcome::Completed) << "advances of 0 with 11b already 0";
  EXPECT_EQ(files.date_sets, 1);
  // 11b was 0 and stays 0, so no master record changed and none is written.
  EXPECT_EQ(files.master_writes, 0);
  // The last line of the protocol is the blank separator, so the total stands one before it.
  EXPECT_EQ(protocol_[protocol_.size() - 2].text, "Zálohy celkem : 0");
}

TEST_F(WageAdvancesTest, TheLabelIsThirtyFiveCharacters) {
  Add({.id = 2, .name = "Krátký"});
  // "Krátký oč(20)" has 13 characters, and 22 blanks bring it to 35.
  EXPECT_EQ(AdvanceEmployeeLabel(*list_->FindById(2)), "Krátký oč(20)" + std::string(22, ' '));
}

// A run that fails leaves 11b, MZ_SRZA.DTA and P021 telling one story.
TEST_F(WageAdvancesTest, FailuresLeaveTheThreePlacesConsistent) {
  // Both blocks use this employee. The first may leave him to the second because it has to end
  // with 11b still 0.
  Add({.id = 1, .name = "Novák", .standing = 3000, .to_account = true});
  {
    // P021 cannot be emptied: the last completed run stays whole.
    Files files;
    files.date_clear_fails = true;
    files.account_file = true;  // written by the last completed run
    const TAdvanceResult r = Run(files);
    EXPECT_EQ(r.outcome, TAdvanceOutcome::Failed);
    // This pins the order of the run: P021 is emptied before the account file or the master
    // records are touched. Were the file removed first, a failure here would leave a date without
    // its file.
    EXPECT_TRUE(files.account_file) << "P021 still names the run this file belongs to";
    EXPECT_EQ(files.master_writes, 0);
    EXPECT_EQ(Paid(1), 0);
    EXPECT_EQ(Texts(TProtocolStyle::Error),
              (std::vector<std::string>{"Výpočet záloh přerušen, někdo je edituje soubor parametrů.",
                                        "Výpočet záloh se nezdařil."}));
  }
  {
    // The master records cannot be written: no record for the account
    // without its item 11b, and no date.
    Files files;
    files.masters_fail = true;
    const TAdvanceResult r = Run(files);
    EXPECT_EQ(r.outcome, TAdvanceOutcome::NothingDone);
    EXPECT_FALSE(files.account_file);
    // P021 was emptied and not set again, so no date claims a run whose 11b was not stored.
    EXPECT_EQ(files.date_clears, 1);
    EXPECT_EQ(files.date_sets, 0);
  }
}

TEST_F(WageAdvancesTest, RefusalsChangeNothing) {
  Add({.id = 1, .name = "Novák", .standing = 3000});
  Files files;
  // The first flag withholds the permission. The refusal must come before any service is called,
  // and it goes to the user as a message, not into the protocol.
  const TAdvanceResult r = ComputeWageAdvances(*list_, nullptr, files.Services(), false, false, protocol_);
  EXPECT_EQ(r.outcome, TAdvanceOutcome::Refused);
  EXPECT_TRUE(protocol_.empty());
  EXPECT_EQ(files.date_clears, 0);
  EXPECT_EQ(Paid(1), 0);
  const auto messages = company_.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("Nemáte oprávnění pro výpočet záloh."), std::string::npos);
}

}  // namespace
}  // namespace pel::editors::wageitems
