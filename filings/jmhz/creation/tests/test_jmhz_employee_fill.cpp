// The filling of one employee's report record from prepared payroll values:
// the items the authority checks, the submission sums, the protocol lines
// and the answers for employees without a record or with a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "filings/jmhz/creation/JmhzEmployeeFill.h"
#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "filings/jmhz/creation/tests/jmhz_creation_fixture.h"
#include "filings/jmhz/creation/JmhzKmenSource.h"
#include "filings/records/U_JMHZAlias.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationEntry.h"
#include "payrolldata/codelists/NumberedCodeLists.h"

namespace pel::filings::jmhzcreation {
namespace {

using testing::FakeEmployee;

// How many lines of the protocol hold the text.
int LinesWith(const JmhzProtocol& protocol, std::string_view fragment) {
  // Counts protocol lines, not occurrences: a line that holds the fragment twice still adds one,
  // so a result of 2 means two separate messages.
  return static_cast<int>(std::count_if(protocol.lines.begin(), protocol.lines.end(), [fragment](const auto& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

// Holds all that one filling works on. The context points into the fixture's own members, so
// register, protocol and header live as long as the context does. Within one test nothing is reset
// between fillings: sums in `par_`, lines in `protocol_` and the record counter carry over to the
// next employee unless the test clears them. GoogleTest makes a new fixture object for each test.
class JmhzEmployeeFill : public ::testing::Test {
 protected:
  JmhzEmployeeFill() {
    // April lies outside the first quarter, so the settlement items and the settlement sums stay
    // empty by default. Tests that need them set the month to 1, 2 or 3 before filling.
    ctx_.month = 4;
    ctx_.year = 2026;
    ctx_.guid_register = &reg_;
    ctx_.protocol = &protocol_;
    ctx_.parameters = &par_;
    ctx_.rates = {0.248, 0.248, 0.248, 0.071};
    // Keeps a copy of each record handed over, because `rec_` is overwritten by the next filling.
    // The answer true means the write succeeded; the failure test swaps this function for ones
    // that answer false or throw.
    ctx_.write = [this](const TJMHZHlasRec& r) {
      written_.push_back(r);
      return true;
    };
  }
  int Fill(FakeEmployee& e) {
    // Starts as true so that the check below proves the call itself clears it, on the failing
    // paths as well as on the successful one.
    bool flag = true;
    // The same `rec_` goes into each call. An item expected to be empty after an earlier employee
    // had it filled therefore also shows that nothing is left over from the previous person.
    const int answer = FillJmhzEmployeeRecord(flag, ctx_, e, rec_);
    EXPECT_FALSE(flag);
    return answer;
  }
  // Expected numbers are written with a dot and turned to the program's decimal separator here, so
  // the comparison holds whichever separator is in force.
  static std::string Dec(const char* text) {
    std::string s = text;
    for (char& c : s)
      if (c == '.') c = core::DecimalSeparator();
    return s;
  }

  payrolldata::TExtObjectListCis reg_{10};
  JmhzProtocol protocol_;
  TParJMHZHlasRec par_;
  JmhzFillContext ctx_;
  TJMHZHlasRec rec_;
  std::vector<TJMHZHlasRec> written_;
};

TEST_F(JmhzEmployeeFill, EmployerPremiumRoundsEachPartUpToWholeCrowns) {
  // The third case has no ordinary base at all: with kd[42] set to 1 the premium comes from a[173]
  // alone, and 10001 there gives the same 2481 as 10001 in a[3].
  struct Case {
    std::int64_t base;
    std::int32_t kd42;
    std::int64_t rescue_base;
    const char* premium;
  };
  // 10001 x 0.248 = 2480.248 -> 2481; an exact 2480.0 stays.
  for (const Case& c : {Case{10001, 0, 0, "2481"}, Case{10000, 0, 0, "2480"}, Case{0, 1, 10001, "2481"}}) {
    FakeEmployee e;
    e.a[3] = c.base;
    e.kd[42] = c.kd42;
    e.a[173] = c.rescue_base;
    ASSERT_EQ(Fill(e), kJmhzFillWritten);
    EXPECT_EQ(rec_.Text("10481"), c.premium) << c.base;
  }
  // The excess here is 0.00005, under the tolerance, so the amount is not raised to 2481. Without
  // the tolerance a product that floating point leaves a hair above a whole number would cost a
  // crown more.
  EXPECT_EQ(JmhzPremiumPart(2480.00005, 1.0), 2480) << "a fraction below 0.0001 is dropped";
}

TEST_F(JmhzEmployeeFill, TaxpayerRebateFollowsTheDeclarationCode) {
  // Three outcomes have to stay apart: codes 6 and 1 give a declaration with the rebate, codes 2
  // and 3 a declaration with a rebate of "0", and code 4 or no code gives "N" with the rebate left
  // empty. Zero and empty are different answers in the record.
  struct Case {
    const char* y23a;
    const char* declared;
    const char* rebate;
  };
  for (const Case& c : {Case{"6", "A", "2570"}, Case{"1", "A", "2570"}, Case{"2", "A", "0"}, Case{"3", "A", "0"},
                        Case{"4", "N", ""}, Case{"", "N", ""}}) {
    FakeEmployee e;
    e.items["Y23a"] = c.y23a;
    ASSERT_EQ(Fill(e), kJmhzFillWritten);
    EXPECT_EQ(rec_.Text("10419"), c.declared) << c.y23a;
    EXPECT_EQ(rec_.Text("10299"), c.rebate) << c.y23a;
  }
}

// The other person who supports the children, as the master editor stores
// her (58e-58k) in the master record, reaches the form; without the mark
// she is left out.
TEST_F(JmhzEmployeeFill, TheOtherSupportingPersonComesFromTheMasterRecord) {
  // The fixture does not load the DFD descriptions, so this test loads them itself, before the
  // first master record is made. The records live inside the loop body and are gone before the
  // descriptions are freed at the end.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  for (const bool supports : {true, false}) {
    SCOPED_TRACE(supports ? "supporting" : "not supporting");
    master::Type_Kmen_obj k;
    // Only K1453 differs between the two rounds; the name, birth number and date are stored both
    // times. The empty items of the second round thus come from the mark and not from missing
    // data. The two parts of the birth number, 855101 and 1234, are expected joined as 8551011234.
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"K1447", "Nováková"}, {"K1448", "Marie"}, {"K1449", "855101"}, {"K1450", "1234"}, {"K1451", "01.01.1985"},
             {"K1453", supports ? "1" : "0"}})
      ASSERT_TRUE(k.SetItemByKey(key, text)) << key;
    // Here the filling reads through the real source over a master record instead of the fake
    // employee, which is why it is called directly and not through `Fill`.
    JmhzKmenSource source(k, ctx_.month, ctx_.year);
    bool flag = true;
    (void)FillJmhzEmployeeRecord(flag, ctx_, source, rec_);
    EXPECT_EQ(rec_.Text("10453"), supports ? "A" : "N");
    EXPECT_EQ(rec_.Text("10431"), supports ? "Marie" : "");
    // The record keeps its texts in Windows-1250 while this source is written in UTF-8, so a name
    // with accents must be converted before comparing. "Marie" has the same bytes in both.
    EXPECT_EQ(rec_.Text("10432"), supports ? core::FromUtf8(core::CodeTable::Windows1250, "Nováková") : "");
    EXPECT_EQ(rec_.Text("10434"), supports ? "8551011234" : "");
    if (supports) {
      EXPECT_EQ(rec_.Date("10433"), core::PackDate(1, 1, 1985));
    }
  }
  records::FreeDfdFiles();
}

// Both employees add to the same header, 1000 + 2500 = 3500, so the order of fillings does not
// matter for the sums but each person must be filled just once.
TEST_F(JmhzEmployeeFill, SubmissionSumsGrowOverEmployeesAndSettlementSumsOnlyInTheFirstQuarter) {
  FakeEmployee first(1), second(2);
  first.named_s["S_DanZeMzdy"] = 1000;
  second.named_s["S_DanZeMzdy"] = 2500;
  second.named_a["M_DanBonus"] = 300;
  // This refund falls in April and must not be summed. If it were kept, the February check at the
  // end would show 120 instead of 70, because the header is not reset in between.
  first.named_s["S_VratkaDane"] = 50;
  ASSERT_EQ(Fill(first), kJmhzFillWritten);
  ASSERT_EQ(Fill(second), kJmhzFillWritten);
  EXPECT_EQ(par_.Text("10034"), "3500");
  EXPECT_EQ(par_.Text("10035"), "300");
  EXPECT_EQ(par_.Text("10036"), "") << "April";
  EXPECT_EQ(par_.Text("10037"), "");
  ASSERT_EQ(written_.size(), 2u);
  // Records are numbered from 1 in the order they are written. The counter holds the number the
  // next record will get, so it stands at 3 after two writes.
  EXPECT_EQ(written_[0].CisloVety(), 1);
  EXPECT_EQ(written_[1].CisloVety(), 2);
  EXPECT_EQ(ctx_.record_counter, 3);

  // Switching the month on the live context is enough: it is read anew at each filling, and
  // February lies in the quarter where refunds are summed.
  ctx_.month = 2;
  FakeEmployee third(3);
  third.named_s["S_VratkaDane"] = 70;
  ASSERT_EQ(Fill(third), kJmhzFillWritten);
  EXPECT_EQ(par_.Text("10036"), "70");
}

// The first filling makes a new GUID, 36 characters in text form, and marks the form "R". A
// rebuild has to keep that GUID, or the same form would go out under a second identity.
TEST_F(JmhzEmployeeFill, FormGuidIsRegisteredAndReusedOnARebuild) {
  FakeEmployee e(12345);
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  const std::string guid = rec_.Text("10012");
  ASSERT_EQ(guid.size(), 36u);
  EXPECT_EQ(rec_.Text("10016"), "R");
  // The test enters the GUID in the register itself, under the key of employee 12345 and month 4,
  // with "/O" after it. With `recreate` set the filling then takes the GUID from this entry and
  // the form's mark becomes "O".
  reg_.SetEntry(FormGuidKey(12345, 4, 0), guid + "/O");
  ctx_.recreate = true;
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10012"), guid);
  EXPECT_EQ(rec_.Text("10016"), "O");
}

// The codes are laid out 14 apart for each child, with the month number added. Child 3 in April is
// 706 + 14 * 2 + 4 = 738, child 1 is 710 and child 2 is 724.
TEST_F(JmhzEmployeeFill, ClaimedChildrenArePackedIntoTheFirstRows) {
  FakeEmployee e;
  // Child 3 claimed in April as third child; children 1 and 2 not claimed.
  e.by_code[706 + 14 * 2 + 4] = "3";
  // Both "0" and "-" have to count as no claim; if either were taken for one, Eva would not land
  // in row 1.
  e.by_code[706 + 4] = "0";
  e.by_code[706 + 14 + 4] = "-";
  // The second table has the same step and month offset, so this is 905 + 28 + 4 = 937. Its "1"
  // turns into the "A" expected in 10439_01.
  e.by_code[905 + 14 * 2 + 4] = "1";
  e.items["Y55-3c"] = "Eva";
  e.items["Y55-3i"] = "Nováková";
  e.items["Y55-3b"] = "150101";
  e.items["Y55-3a"] = "1234";
  e.dates["Y55-3j"] = core::PackDate(1, 1, 2015);
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10435_01"), "Eva");
  EXPECT_EQ(rec_.Text("10436_01"), "Nováková");
  EXPECT_EQ(rec_.Text("10438_01"), "1501011234");
  EXPECT_EQ(rec_.Text("10439_01"), "A");
  EXPECT_EQ(rec_.Text("10440_01"), "3");
  EXPECT_EQ(rec_.Date("10437_01"), core::PackDate(1, 1, 2015));
  // The rows after the packed child are still written, with an empty name but "0" as the child's
  // order. Row 2 checks the codes 10435_02 and 10440_02.
  for (int row = 2; row <= 12; ++row) {
    char code[16];
    std::snprintf(code, sizeof code, "10435_%02d", row);
    EXPECT_EQ(rec_.Text(code), "") << row;
    std::snprintf(code, sizeof code, "10440_%02d", row);
    EXPECT_EQ(rec_.Text(code), "0") << row;
  }
}

TEST_F(JmhzEmployeeFill, DeferredIncomeDecidesWhetherALeaverGetsARecord) {
  struct Case {
    int month;
    std::int64_t amount;
    std::int32_t days;
    std::int64_t refund;
    int answer;
    const char* item;
  };
  // A person no longer employed gets a record for a deferred amount in a month without days, or
  // for a tax refund in February. The amount alone gives "1", the refund alone "4", both together
  // "5". With neither there is nothing to report, and three days in the month (the last case) also
  // end in no record, although the amount is there.
  for (const Case& c : {Case{4, 500, 0, 0, kJmhzFillWritten, "1"}, Case{2, 500, 0, 40, kJmhzFillWritten, "5"},
                        Case{2, 0, 0, 40, kJmhzFillWritten, "4"}, Case{4, 0, 0, 0, kJmhzFillNothing, ""},
                        Case{4, 500, 3, 0, kJmhzFillNothing, ""}}) {
    ctx_.month = c.month;
    FakeEmployee e;
    e.items["Y10d"] = "25";
    e.employed = false;
    e.a[40] = c.amount;
    e.kd[23] = c.days;
    e.named_s["S_VratkaDane"] = c.refund;
    // The fixture is shared by all the cases, so records written by the earlier ones must go
    // before the check that nothing was written.
    written_.clear();
    EXPECT_EQ(Fill(e), c.answer) << c.month << " " << c.amount;
    if (c.answer != kJmhzFillWritten) {
      EXPECT_TRUE(written_.empty());
      // Without a record the items in `rec_` carry no meaning, so they are not looked at.
      continue;
    }
    EXPECT_EQ(rec_.Text("10548"), c.item);
    EXPECT_EQ(rec_.Text("10537_01"), std::to_string(c.month)) << "the deferred month in pension row 1";
  }
}

TEST_F(JmhzEmployeeFill, PlaceOfWorkStateAndInsurancePeriodDays) {
  FakeEmployee e;
  // Y40b selects the place by its number, here place 2. The state is taken from the "ST=" mark in
  // that place's third text; the second employee has no such mark and gets "CZ".
  e.items["Y40b"] = "2";
  e.places[2] = {"Dílna Bratislava", "554782", "pobočka ST=SK"};
  // The period is cut to the filing's month: employment since February 2020 begins on 1 April, and
  // the end on 15 April is kept as it lies inside the month.
  e.dates["Y3abc"] = core::PackDate(3, 2, 2020);
  e.dates["Y10j"] = core::PackDate(15, 4, 2026);
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10229"), "Dílna Bratislava");
  EXPECT_EQ(rec_.Text("10231"), "SK");
  EXPECT_EQ(rec_.Date("10354"), core::PackDate(1, 4, 2026));
  EXPECT_EQ(rec_.Date("10355"), core::PackDate(15, 4, 2026));

  FakeEmployee stays;
  // A Y8abc date within the month moves the start to that day. With no end given the period runs
  // to the last day of the month, 30 April.
  stays.dates["Y8abc"] = core::PackDate(10, 4, 2026);
  ASSERT_EQ(Fill(stays), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10231"), "CZ");
  EXPECT_EQ(rec_.Date("10354"), core::PackDate(10, 4, 2026));
  EXPECT_EQ(rec_.Date("10355"), core::PackDate(30, 4, 2026));
}

TEST_F(JmhzEmployeeFill, WorkingTimeFundsAndRiskHours) {
  FakeEmployee e;
  // A week of 40 hours is 8 hours a day, and 22 working days make the fund of 176. The 190 hours
  // less 10 of overtime leave 180, which is more than the fund, so both fund items show 180.
  e.h[54] = 40;
  e.kd[23] = 30;
  e.pd[23] = 22;
  e.h[36] = 190;  // more than the fund of 176 hours
  e.h[24] = 10;
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10259"), "180") << "agreed 190 less 10 overtime exceeds the fund";
  EXPECT_EQ(rec_.Text("10260"), "180");
  EXPECT_EQ(rec_.Text("10269"), "10");
  EXPECT_EQ(rec_.Text("10265"), "30");

  // Risk work: the hours are capped by the worked hours.
  struct Case {
    double h36, h48;
    const char* risk;
  };
  // With h[48] at zero the risk hours take over the whole 170 of h[36]; with 5 there they come out
  // at 160. Neither result may exceed the worked hours.
  for (const Case& c : {Case{170, 5, "160"}, Case{170, 0, "170"}}) {
    FakeEmployee r;
    r.a[173] = 1000;
    r.h[36] = c.h36;
    r.h[48] = c.h48;
    r.items["Y65i"] = "6";
    ASSERT_EQ(Fill(r), kJmhzFillWritten);
    EXPECT_EQ(rec_.Text("10273_01"), c.risk) << c.h48;
    EXPECT_EQ(rec_.Text("10274_01"), "6");
    // An unused second risk row holds "#", not an empty text and not "0".
    EXPECT_EQ(rec_.Text("10273_02"), "#");
  }
  // Risk income with Y65i left out is only reported in the protocol; the employee's record is
  // still written.
  FakeEmployee unset;
  unset.a[173] = 1000;
  unset.h[36] = 100;
  ASSERT_EQ(Fill(unset), kJmhzFillWritten);
  EXPECT_TRUE(protocol_.Has("pravděpodobně nevyplněný údaj 65i"));

  // With activity "K" there is no agreed working time, so both funds are "0", while the 12 days
  // and the 20 worked hours still reach their items.
  FakeEmployee agreement;
  agreement.items["Y62m"] = "K";
  agreement.kd[23] = 12;
  agreement.h[36] = 20;
  ASSERT_EQ(Fill(agreement), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10259"), "0");
  EXPECT_EQ(rec_.Text("10260"), "0");
  EXPECT_EQ(rec_.Text("10265"), "12");
  EXPECT_EQ(rec_.Text("10268"), "20");
  EXPECT_EQ(JmhzF3(12.3456), Dec("12.346"));
  // 0.125 is exact in binary, so this is a true tie. Rounding halves up would give 0.13.
  EXPECT_EQ(JmhzF2(0.125), Dec("0.12")) << "halves to even";
}

TEST_F(JmhzEmployeeFill, CompanyChecksAreToldOncePerEmployee) {
  // This company check belongs to no single person, yet it is told again for each employee filled,
  // hence two lines for two employees.
  ctx_.company.p004 = 3;
  FakeEmployee a(1), b(2);
  ASSERT_EQ(Fill(a), kJmhzFillWritten);
  ASSERT_EQ(Fill(b), kJmhzFillWritten);
  EXPECT_EQ(LinesWith(protocol_, "nejste však zadáni jako chráněná dílna"), 2);

  // The counts below must start from nothing, and the company settings go back to their defaults
  // so that the first check does not sound again.
  protocol_.lines.clear();
  ctx_.company = {};
  ctx_.company.p301 = true;
  ctx_.company.p302 = 7;
  // The payday is a day number; joined with the context's month and year it becomes 15 April 2026
  // in item 10347.
  ctx_.company.p031 = 15;
  FakeEmployee c(3), limited(4);
  // One amount reaches two items: the 120 in s[7] is expected in 10352 and again in 10353, while
  // the 300 in s[1] goes to 10350.
  c.s[7] = 120;
  c.s[1] = 300;
  limited.items["Y56c"] = "2";
  ASSERT_EQ(Fill(c), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10352"), "120");
  EXPECT_EQ(rec_.Date("10347"), core::PackDate(15, 4, 2026));
  EXPECT_EQ(rec_.Text("10350"), "300");
  EXPECT_EQ(rec_.Text("10353"), "120");
  EXPECT_EQ(rec_.Text("10349"), "A");
  ASSERT_EQ(Fill(limited), kJmhzFillWritten);
  EXPECT_EQ(LinesWith(protocol_, "nezadána srážka pro úhradu škody P233"), 1)
      << "the health-limitation line stops the checks for that employee";
  EXPECT_EQ(LinesWith(protocol_, "OZP - chyba nevyplněn kmenový údaj 6o"), 1);

  // Zero means that no payday is set. The date then stays empty and the protocol says so, but the
  // record is still written.
  ctx_.company.p031 = 0;
  FakeEmployee d(5);
  ASSERT_EQ(Fill(d), kJmhzFillWritten);
  EXPECT_EQ(rec_.Date("10347"), core::EmptyDate());
  EXPECT_TRUE(protocol_.Has("nezadán výplatní den (10347)"));
}

// These checks inform the user and do not stop the filling: the negative total goes into 10286 as
// it is, and a missing activity becomes "0" in 10239.
TEST_F(JmhzEmployeeFill, NegativeTotalsAndMissingActivityAreToldButFilled) {
  FakeEmployee e;
  e.items["Y62m"] = "";
  e.a[20] = -500;
  e.a[102] = -10;
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10239"), "0");
  EXPECT_EQ(rec_.Text("10286"), "-500");
  EXPECT_TRUE(protocol_.Has("Chyba, nevyplněn povinný údaj 62m"));
  // The message and the employee's identification are parts of one protocol line, separated by a
  // carriage return. The name and number are those of a default `FakeEmployee`.
  EXPECT_TRUE(protocol_.Has("Zúčtovaný příjem - celkem (10286) - nesmí být záporný.\rNovák Jan (Id. Zam. : 1)"));
  EXPECT_TRUE(protocol_.Has("daňového bonusu (10306)"));
}

TEST_F(JmhzEmployeeFill, FailuresAnswerTwoOrThreeAndWriteNothing) {
  FakeEmployee broken;
  // Makes the fake throw in the middle of the filling. The exception must not leave the call: it
  // becomes the answer `kJmhzFillFailed` with a protocol line, so that a run over many employees
  // can go on.
  broken.throw_on_net = true;
  EXPECT_EQ(Fill(broken), kJmhzFillFailed);
  EXPECT_TRUE(written_.empty());
  EXPECT_TRUE(protocol_.Has("Interní chyba plnění JMHZ zaměstnance - nebude vytvořen\rNovák Jan (Id. Zam. : 1)"));
  EXPECT_EQ(ctx_.record_counter, 1);

  FakeEmployee e;
  ctx_.write = [](const TJMHZHlasRec&) { return false; };
  EXPECT_EQ(Fill(e), kJmhzFillWriteFailed);
  EXPECT_TRUE(protocol_.Has("Interní zápisu věty JMHZ zaměstnance"));
  // A write that throws gives the same answer as one that returns false, but another protocol
  // line, so the two causes can be told apart.
  ctx_.write = [](const TJMHZHlasRec&) -> bool { throw std::runtime_error("disk"); };
  EXPECT_EQ(Fill(e), kJmhzFillWriteFailed);
  EXPECT_TRUE(protocol_.Has("Interní zápisu JMHZ zaměstnance"));
  // The counter moves only after a successful write. After three failures it is still 1, so the
  // next good record takes that number and the numbering has no gap.
  EXPECT_EQ(ctx_.record_counter, 1);
}

TEST_F(JmhzEmployeeFill, PensionRowsCopyTheMonthTableOrStayEmpty) {
  FakeEmployee e;
  e.pension_rows = true;
  e.rows[0].code = "1++";
  e.rows[0].from = core::PackDate(1, 4, 2026);
  e.rows[0].to = core::PackDate(30, 4, 2026);
  e.rows[0].value[3] = 30;     // calendar days
  e.rows[0].value[4] = 42000;  // assessment base
  e.rows[0].value[11] = 2;     // excluded days under section 18, taken after the loop
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10240_01"), "1++");
  EXPECT_EQ(rec_.Text("10245_01"), "42000");
  EXPECT_EQ(rec_.Text("10356_01"), "30");
  EXPECT_EQ(rec_.Text("10366_01"), "2");
  // Rows without a line are not alike. The code item is "0" in all of them, but the base is an
  // empty text in row 2 and "#" in row 3. Code that looks for unused rows has to allow for "0", ""
  // and "#".
  EXPECT_EQ(rec_.Text("10240_02"), "0");
  EXPECT_EQ(rec_.Text("10245_02"), "");
  EXPECT_EQ(rec_.Text("10240_03"), "0");
  EXPECT_EQ(rec_.Text("10245_03"), "#");
  EXPECT_EQ(rec_.Text("10538_04"), "#");

  // An employee without the month's table still gets all four code items as "0", so a missing
  // table looks the same as a table with no lines.
  FakeEmployee none;
  ASSERT_EQ(Fill(none), kJmhzFillWritten);
  for (const char* code : {"10240_01", "10240_02", "10240_03", "10240_04"}) EXPECT_EQ(rec_.Text(code), "0") << code;
  EXPECT_EQ(rec_.Text("10245_01"), "");
}

// Only the income of an activity that does not insure the employee (no
// pension-insurance line in the month, as for an agreement under its limit)
// is reported as such; an insured employee's base is the premium's base only.
TEST_F(JmhzEmployeeFill, IncomeFromAnUninsuredActivityOnlyWithoutAnInsuranceLine) {
  // The three amounts are equal on purpose: only the insurance line in row 0 separates this
  // employee from the agreement below, so it alone must keep the income out of 10476.
  FakeEmployee insured;
  insured.pension_rows = true;
  insured.rows[0].code = "1";
  insured.rows[0].value[3] = 30;
  insured.a[20] = 43268;
  insured.a[3] = 43268;
  insured.a[100] = 43268;
  insured.items["Y43a"] = "43268";
  ASSERT_EQ(Fill(insured), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10477"), "43268");
  EXPECT_EQ(rec_.Text("10476"), "");

  // No insurance line and no premium base in a[3]: the whole 9500 goes to 10476 and the base item
  // 10477 shows "0".
  FakeEmployee agreement;
  agreement.a[20] = 9500;
  agreement.a[100] = 9500;
  ASSERT_EQ(Fill(agreement), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10240_01"), "0");
  EXPECT_EQ(rec_.Text("10476"), "9500");
  EXPECT_EQ(rec_.Text("10477"), "0");

  // No income leaves 10476 empty, not "0", even though there is no insurance line here either.
  FakeEmployee nothing;
  ASSERT_EQ(Fill(nothing), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10476"), "");
}

TEST_F(JmhzEmployeeFill, SettlementItemsOnlyForTheMainEmploymentInTheFirstQuarter) {
  // The fake counts as the main employment unless `excluded` is set. In April even that leaves the
  // request item empty.
  FakeEmployee main_job;
  ASSERT_EQ(Fill(main_job), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10319"), "") << "April";
  ctx_.month = 1;
  FakeEmployee asked;
  asked.settlement_request = 1;
  ASSERT_EQ(Fill(asked), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10319"), "A");
  EXPECT_EQ(rec_.Text("10320"), "N");
  FakeEmployee concurrent;
  // A concurrent employment in January reports "N" in 10495. Its request item stays empty, whereas
  // the settled mark is still filled with "N".
  concurrent.excluded = true;
  ASSERT_EQ(Fill(concurrent), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10495"), "N");
  EXPECT_EQ(rec_.Text("10319"), "");
  EXPECT_EQ(rec_.Text("10320"), "N");
}

}  // namespace
}  // namespace pel::filings::jmhzcreation

namespace pel::filings::jmhzcreation {
namespace {

using testing::FakeEmployee;

// A settlement child: its first name and its claim characters by month.
JmhzSettlementChild ChildEntry(const std::string& first_name, std::map<int, char> claims) {
  JmhzSettlementChild e;
  e.first_name = first_name;
  // Months are given as 1 to 12 and stored from index 0, so {5, '3'} sets orders[4]. Month 0 must
  // not be passed, as the subtraction would wrap to a huge index.
  for (const auto& [month, c] : claims) e.orders[static_cast<std::size_t>(month - 1)] = c;
  return e;
}

// Takes over the context, the header and `Fill` from the employee tests and adds only a maker of
// settlements.
class JmhzSettlementFill : public JmhzEmployeeFill {
 protected:
  // The default result is 1200 in tax and -300 in bonus, so its total in item 10321 is 900.
  // Without a result the settlement still counts as computed, which is the case that has to bring
  // the error line.
  static JmhzSettlement Settled(int request, bool computed, int accounting, bool with_result = true) {
    JmhzSettlement s;
    s.request_month = request;
    s.computed = computed;
    s.accounting_month = accounting;
    if (with_result) s.result = JmhzSettlementResult{1200, -300, 0, 0};
    return s;
  }
};

// The request, computed mark and accounting month decide the two marks and
// whether the result's items are filled, month by month in the first quarter.
TEST_F(JmhzSettlementFill, MarksAndResultFollowRequestAndAccountingMonth) {
  struct Case {
    const char* name;
    int month;
    std::optional<JmhzSettlement> settlement;
    const char *requested, *settled, *result;
    const char* line;  // a protocol line expected, or nullptr
  };
  // The settled mark is "A" only when the settlement is computed and its accounting month is the
  // filing's month, and the total follows that mark. The request mark is narrower than the request
  // month: a February request already taken in January gives "N", and so does one made and taken
  // in March.
  const Case cases[] = {
      {"January, taken in January", 1, Settled(1, true, 1), "A", "A", "900", nullptr},
      {"January, asked but not settled by us", 1, Settled(1, false, 1), "A", "N", "", nullptr},
      {"January, not asked", 1, Settled(0, false, 1), "N", "N", "", nullptr},
      {"January, no settlement", 1, std::nullopt, "N", "N", "", nullptr},
      {"January, taken later", 1, Settled(1, true, 2), "A", "N", "", nullptr},
      {"February, asked in January, taken in February", 2, Settled(1, true, 2), "N", "A", "900", nullptr},
      {"February, asked in February, taken in January", 2, Settled(2, true, 1), "N", "N", "", nullptr},
      {"February, asked in February, taken in March", 2, Settled(2, true, 3), "A", "N", "", nullptr},
      {"March, taken in March", 3, Settled(3, true, 3), "N", "A", "900", nullptr},
      {"March, no accounting month", 3, Settled(1, true, 0), "N", "N", "",
       "Roční zůčtování - chyba: Novák Jan (Id. Zam. : 1) Nutno vyplnit měsíc zúčtování."},
      {"March, the result is missing", 3, Settled(3, true, 3, false), "N", "A", "",
       "Roční zůčtování - chyba plnění Type_VypRZD_obj\rNovák Jan (Id. Zam. : 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.month = c.month;
    // Assigning an empty protocol keeps the object in place, so the pointer in the context stays
    // valid.
    protocol_ = {};
    FakeEmployee e;
    e.settlement = c.settlement;
    ASSERT_EQ(Fill(e), kJmhzFillWritten);
    EXPECT_EQ(rec_.Text("10319"), c.requested);
    EXPECT_EQ(rec_.Text("10320"), c.settled);
    EXPECT_EQ(rec_.Text("10321"), c.result);
    // The count is checked in the quiet cases too, so an unexpected settlement message fails them.
    EXPECT_EQ(LinesWith(protocol_, "Roční zůčtování"), c.line ? 1 : 0);
    if (c.line) {
      EXPECT_TRUE(protocol_.Has(c.line));
    }
  }
}

TEST_F(JmhzSettlementFill, ResultItemsAndClaimedChildrenPackedIntoTheFirstRows) {
  ctx_.month = 2;
  FakeEmployee e;
  JmhzSettlement s = Settled(2, true, 2);
  s.result = JmhzSettlementResult{1200, -300, 0, 15000};
  // Only some characters make a claim. Adam has none and Dana's 'x' is not one, so neither takes a
  // row; Bára's '3' in May and Cyril's 'N' in January do, and they move up to rows 1 and 2.
  s.children = {ChildEntry("Adam", {}), ChildEntry("Bára", {{5, '3'}}), ChildEntry("Cyril", {{1, 'N'}}),
                ChildEntry("Dana", {{2, 'x'}})};
  e.settlement = s;
  ASSERT_EQ(Fill(e), kJmhzFillWritten);
  EXPECT_EQ(rec_.Text("10321"), "900");
  EXPECT_EQ(rec_.Text("10322"), "1200");
  EXPECT_EQ(rec_.Text("10323"), "-300");
  // The spouse rebate in the result is 0, so 10420 is "N", while the child advantage of 15000
  // makes 10454 "A". No other maintaining person is entered, hence "N" in 10455.
  EXPECT_EQ(rec_.Text("10420"), "N") << "no spouse rebate";
  EXPECT_EQ(rec_.Text("10454"), "A");
  EXPECT_EQ(rec_.Text("10455"), "N");
  EXPECT_EQ(rec_.Text("10446_01"), "Bára");
  EXPECT_EQ(rec_.Text("10446_02"), "Cyril");
  EXPECT_EQ(rec_.Text("10446_03"), "") << "a child without a claim takes no row";
}

// A person of the settlement as the stored record gives it.
JmhzSettlementPerson SettlementPerson(const std::string& first, const std::string& last, const std::string& birth,
                                      std::initializer_list<int> months = {}) {
  JmhzSettlementPerson p;
  p.first_name = first;
  p.surname = last;
  p.birth_number = birth;
  // Each person made here has the same birth date, 3 April 1985, which the test below expects as
  // 03.04.1985.
  p.birth_date = core::PackDate(3, 4, 1985);
  for (int m : months) p.months[static_cast<std::size_t>(m - 1)] = true;
  return p;
}

// The spouse of the rebate with the children it names, and the other
// persons maintaining the same children, each only when the result has
// its rebate or advantage.
TEST_F(JmhzSettlementFill, SpouseAndOtherMaintainingPersonsFollowTheResult) {
  struct Case {
    const char* name;
    std::int64_t spouse_rebate, child_advantage;
    bool ztpp;
    const char *months, *ztpp_months;
    // Numbers of the settlement's children counted from 1, with 0 for none. They keep their places
    // and are not packed: {1, 3} gives Adam and Cyril, {0, 2} leaves the first item empty and puts
    // Bára in the second. The settlement holds three children, so 13 must give an empty name and
    // no read past the list.
    std::array<int, 2> children;
    std::array<JmhzSettlementPerson, 2> persons;
    // Expected.
    const char *i10420, *i10421, *i10425, *i10426, *i10430, *i10539_01, *i10539_02;
    // The letter at the end of 10445 is the month, so "c" is March. Eva maintains the children
    // from January to March, which gives "A" there and "N" under "d" for April.
    const char *i10455, *i10441_01, *i10441_02, *i10445_01c;
    // The rebate's months and the ZTP/P months are checked separately. A "1" in both brings the
    // warning twice; "12" or "6" brings none.
    int warnings;
  };
  const JmhzSettlementPerson eva = SettlementPerson("Eva", "Malá", "8504031234", {1, 2, 3});
  // A person needs both a name and a month. This one has a month without a name, the next a name
  // without a month, and both are skipped. Eva in the second place then moves up to row 1.
  const JmhzSettlementPerson unnamed = SettlementPerson("", "", "", {1});
  const JmhzSettlementPerson idle = SettlementPerson("Petr", "Malý", "");
  const Case cases[] = {
      {"no rebate, no advantage", 0, 0, false, "12", "0", {1, 0}, {eva, eva},
       "N", "", "", "", "", "", "", "N", "", "", "", 0},
      {"spouse with the first and third child", 24840, 0, false, "12", "0", {1, 3}, {eva, eva},
       "A", "Jana", "N", "12", "", "Adam", "Cyril", "N", "", "", "", 0},
      {"a ZTP/P spouse in one month, the rebate in one", 24840, 0, true, "1", "1", {0, 2}, {eva, eva},
       "A", "Jana", "A", "1", "1", "", "Bára", "N", "", "", "", 2},
      {"a child slot the settlement does not hold", 24840, 0, false, "6", "0", {13, 0}, {eva, eva},
       "A", "Jana", "N", "6", "", "", "", "N", "", "", "", 0},
      {"maintaining persons: only a named one with a month", 0, 15000, false, "0", "0", {0, 0}, {unnamed, eva},
       "N", "", "", "", "", "", "", "A", "Eva", "", "A", 0},
      {"a person with no maintained month", 0, 15000, false, "0", "0", {0, 0}, {idle, unnamed},
       "N", "", "", "", "", "", "", "N", "", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.month = 2;
    protocol_ = {};
    FakeEmployee e;
    JmhzSettlement s = Settled(2, true, 2);
    s.result = JmhzSettlementResult{1200, -300, c.spouse_rebate, c.child_advantage};
    s.children = {ChildEntry("Adam", {}), ChildEntry("Bára", {}), ChildEntry("Cyril", {})};
    s.spouse.person = SettlementPerson("Jana", "Nová", "8601011111");
    s.spouse.ztpp = c.ztpp;
    s.spouse.months = c.months;
    s.spouse.ztpp_months = c.ztpp_months;
    s.spouse.children = c.children;
    s.persons = c.persons;
    e.settlement = s;
    ASSERT_EQ(Fill(e), kJmhzFillWritten);
    EXPECT_EQ(rec_.Text("10420"), c.i10420);
    EXPECT_EQ(rec_.Text("10421_01"), c.i10421);
    EXPECT_EQ(rec_.Text("10425_01"), c.i10425);
    EXPECT_EQ(rec_.Text("10426_01"), c.i10426);
    EXPECT_EQ(rec_.Text("10430_01"), c.i10430);
    EXPECT_EQ(rec_.Text("10539_01"), c.i10539_01);
    EXPECT_EQ(rec_.Text("10539_02"), c.i10539_02);
    EXPECT_EQ(rec_.Text("10455"), c.i10455);
    EXPECT_EQ(rec_.Text("10441_01"), c.i10441_01);
    EXPECT_EQ(rec_.Text("10441_02"), c.i10441_02);
    EXPECT_EQ(rec_.Text("10445_01c"), c.i10445_01c);
    EXPECT_EQ(LinesWith(protocol_, "Varování, zkontrolujte si, zda máte v RZD zadaný opravdu jen jeden měsíc"), c.warnings);
    // Tests for a non-empty expected text: the spouse's other items are compared only where a
    // spouse is expected at all.
    if (*c.i10421) {
      EXPECT_EQ(rec_.Text("10422_01"), "Nová");
      EXPECT_EQ(rec_.Text("10423_01"), "8601011111");
      EXPECT_EQ(core::DateToDotText(rec_.Date("10424_01")), "03.04.1985");
    }
    if (*c.i10441_01) {
      EXPECT_EQ(rec_.Text("10442_01"), "Malá");
      EXPECT_EQ(rec_.Text("10444_01"), "8504031234");
      EXPECT_EQ(rec_.Text("10445_01d"), "N");
    }
  }
}

// Last year's certificates fill their items in January only, and only
// from the files the creation found.
TEST_F(JmhzSettlementFill, JanuaryTakesLastYearsCertificatesThatAreThere) {
  struct Case {
    const char* name;
    int month;
    bool advance_file, withholding_file;
    std::int64_t income;
    const char *i10313, *i10317, *i10311;
  };
  // The two certificates are independent. An income of -5 drops the whole advance certificate,
  // including its 61000 in 10317, but the withholding one still gives 9000.
  const Case cases[] = {
      {"January with both files", 1, true, true, 480000, "480000", "61000", "9000"},
      {"January, a negative income is left out", 1, true, true, -5, "", "", "9000"},
      {"January without the files", 1, false, false, 480000, "", "", ""},
      {"February", 2, true, true, 480000, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx_.month = c.month;
    ctx_.advance_certificates = c.advance_file;
    ctx_.withholding_certificates = c.withholding_file;
    FakeEmployee e;
    // Both certificates are present in each case, so empty items can come only from the month, the
    // file marks or the negative income.
    e.advance = JmhzAdvanceCertificate{c.income, 3000, 61000, 2000};
    e.withholding = JmhzWithholdingCertificate{9000, 1350};
    ASSERT_EQ(Fill(e), kJmhzFillWritten);
    EXPECT_EQ(rec_.Text("10313"), c.i10313);
    EXPECT_EQ(rec_.Text("10317"), c.i10317);
    EXPECT_EQ(rec_.Text("10311"), c.i10311);
    if (*c.i10313) {
      EXPECT_EQ(rec_.Text("10316"), "3000");
      EXPECT_EQ(rec_.Text("10318"), "2000");
    }
    if (*c.i10311) {
      EXPECT_EQ(rec_.Text("10312"), "1350");
    }
  }
}

}  // namespace
}  // namespace pel::filings::jmhzcreation

namespace pel::filings::jmhzcreation {
namespace {

// The reconciliation record's marks and child entries and the refund's
// results are read from their places in the stored records.
TEST(JmhzSettlementRecord, MarksChildrenAndResultComeFromTheirFields) {
  // These three marks are set by their positions in the stored record and not by field names, so
  // the test also holds the reading code to that layout.
  payrolldata::Type_RZD_obj record;
  auto& r = record.Record();
  r[120] = 1;   // settled by the employer
  r[169] = 2;   // asked in February
  r[2162] = 3;  // taken in March
  const JmhzSettlementChild child = ChildEntry("Eva", {{4, '2'}});
  // Fields number the children from 1 while the settlement's list starts at 0, so child 2 is
  // expected at children[1]. The list has 12 places however few are filled.
  record.Fields().set(payrolldata::rzd::DITE_JMENO, 2, "Eva");
  record.Fields().set(payrolldata::rzd::DITE_PORADI, 2, 4, '2');
  payrolldata::Type_VypRZD_obj refund;
  refund.Fields().set(payrolldata::vyprzd::VRATKA_DANE, 1500);
  refund.Fields().set(payrolldata::vyprzd::BONUS_DOPLATEK, -200);
  refund.Fields().set(payrolldata::vyprzd::SLEVA_MANZEL, 24840);
  refund.Fields().set(payrolldata::vyprzd::SLEVA_DETI, 15204);

  const JmhzSettlement s = SettlementOf(record, &refund);
  EXPECT_TRUE(s.computed);
  EXPECT_EQ(s.request_month, 2);
  EXPECT_EQ(s.accounting_month, 3);
  ASSERT_EQ(s.children.size(), 12u);
  EXPECT_EQ(s.children[1], child);
  ASSERT_TRUE(s.result);
  EXPECT_EQ(s.result->tax, 1500);
  EXPECT_EQ(s.result->bonus, -200);
  EXPECT_EQ(s.result->spouse_rebate, 24840);
  EXPECT_EQ(s.result->child_advantage, 15204);
  // Without a refund record there is no result at all, which is different from a result of zeros.
  EXPECT_FALSE(SettlementOf(record, nullptr).result);
}

// A child of the record reaches its report rows with its texts as stored
// (Windows-1250), its birth number joined and each month from its own
// field; a child the record has no place for is refused.
TEST(JmhzSettlementRecord, ChildComesFromItsFieldsIntoItsReportRows) {
  namespace rzd = payrolldata::rzd;
  // Uses child 12, the last one the record has room for, where a wrong step between children would
  // show most.
  payrolldata::Type_RZD_obj record;
  platform::ByteView f = record.Fields();
  f.set(rzd::DITE_JMENO, 12, "Šárka");
  f.set(rzd::DITE_PRIJMENI, 12, "Nováková");
  f.set(rzd::DITE_RC1, 12, "155101");
  f.set(rzd::DITE_RC2, 12, "2222");
  f.set(rzd::DITE_NAROZEN, 12, core::TYPDATUM{1, 1, 2015});
  // The columns on both sides of the twelve months carry '3'. A reading shifted by one month would
  // bring that value into January or December, where "2" and "1" are expected.
  f.set(rzd::DITE_PORADI, 12, 0, '3');   // the column before January
  f.set(rzd::DITE_PORADI, 12, 1, '2');
  f.set(rzd::DITE_PORADI, 12, 12, '1');
  f.set(rzd::DITE_PORADI, 12, 13, '3');  // and after December
  f.set(rzd::DITE_ZTPP, 12, 6, 1);
  // The neighbouring child has another name, so reading one child too low is noticed.
  f.set(rzd::DITE_JMENO, 11, "Jiný");

  TJMHZHlasRec r;
  // The same child goes into two groups of items: row 1 of the settlement's children and row 4 of
  // the children named for the spouse's rebate.
  SetJmhzSettlementChild(r, 1, SettlementChildOf(record, 12));
  SetJmhzSpouseChild(r, 4, SettlementChildOf(record, 12));
  const std::string name = core::FromUtf8(core::CodeTable::Windows1250, "Šárka");
  const std::string surname = core::FromUtf8(core::CodeTable::Windows1250, "Nováková");
  EXPECT_EQ(r.Text("10446_01"), name);
  EXPECT_EQ(r.Text("10447_01"), surname);
  EXPECT_EQ(r.Date("10448_01"), (core::TYPDATUM{1, 1, 2015}));
  EXPECT_EQ(r.Text("10449_01"), "1551012222");
  for (int m = 1; m <= 12; ++m) {
    // Months are lettered from "a" for January to "l" for December. The claim item shows the
    // stored order or "N", the ZTP/P item "A" or "N".
    const std::string month(1, static_cast<char>('a' + m - 1));
    EXPECT_EQ(r.Text("10451_01" + month), m == 1 ? "2" : m == 12 ? "1" : "N") << month;
    EXPECT_EQ(r.Text("10450_01" + month), m == 6 ? "A" : "N") << month;
  }
  EXPECT_EQ(r.Text("10539_04"), name);
  EXPECT_EQ(r.Text("10540_04"), surname);
  EXPECT_EQ(r.Text("10542_04"), "1551012222");
  // Numbers outside 1 to 12 must throw, or the field offsets would lead to bytes that belong to
  // something else.
  for (int missing : {0, 13}) EXPECT_THROW((void)SettlementChildOf(record, missing), std::invalid_argument) << missing;
}

// The spouse and the other maintaining persons as the settlement editor
// stores them are read back from the record, their texts in Windows-1250.
TEST(JmhzSettlementRecord, SpouseAndMaintainingPersonsComeFromTheEditorsFields) {
  payrolldata::Type_RZD_obj record;
  // The test goes the editor's whole way: show the record as an entry, change it, store it, then
  // read the record back with `SettlementOf`. The texts are entered in UTF-8 and come back in
  // Windows-1250.
  payrolldata::TRzdEntry entry = payrolldata::ShowSettlementEntry(record);
  entry.spouse_claimed = true;
  entry.spouse_ztpp = true;
  entry.spouse_months = "12";
  entry.spouse_ztpp_months = "3";
  entry.spouse_first_name = "Jiřina";
  entry.spouse_surname = "Nová";
  entry.spouse_birth_number1 = "865101";
  entry.spouse_birth_number2 = "1111";
  entry.spouse_birth_date = "01.01.1986";
  entry.children[1].on = true;
  entry.children[1].first_name = "Bára";
  // The list text is made from the entry, so the child is filled in first. Only the second choice
  // is set, which is why the children read back as {0, 2}.
  entry.spouse_child2 = payrolldata::ChildListText(entry, 2);
  payrolldata::TRzdPersonEntry& person = entry.persons[1];
  person.first_name = "Petr";
  person.surname = "Malý";
  person.birth_number1 = "800101";
  person.birth_number2 = "2222";
  person.birth_date = "01.01.1980";
  for (auto& m : person.months) m = payrolldata::kRzdSupportLines[1];
  person.months[4] = payrolldata::kRzdSupportLines[0];
  payrolldata::TRzdStoreFailure failure;
  ASSERT_TRUE(payrolldata::StoreSettlementEntry(entry, record, &failure)) << payrolldata::StoreFailureMessage(failure);

  const JmhzSettlement s = SettlementOf(record, nullptr);
  EXPECT_EQ(s.spouse.person.first_name, core::FromUtf8(core::CodeTable::Windows1250, "Jiřina"));
  EXPECT_EQ(s.spouse.person.birth_number, "8651011111");
  EXPECT_EQ(core::DateToDotText(s.spouse.person.birth_date), "01.01.1986");
  EXPECT_TRUE(s.spouse.ztpp);
  EXPECT_EQ(s.spouse.months, "12");
  EXPECT_EQ(s.spouse.ztpp_months, "3");
  EXPECT_EQ(s.spouse.children, (std::array<int, 2>{0, 2}));
  // The first person was left blank and must stay so; the second keeps its place in the
  // settlement, as packing happens only when the report rows are filled.
  EXPECT_EQ(s.persons[0].first_name, "");
  EXPECT_EQ(s.persons[1].surname, core::FromUtf8(core::CodeTable::Windows1250, "Malý"));
  EXPECT_EQ(s.persons[1].birth_number, "8001012222");
  std::array<bool, 12> may{};
  may[4] = true;
  EXPECT_EQ(s.persons[1].months, may);
}

}  // namespace
}  // namespace pel::filings::jmhzcreation
