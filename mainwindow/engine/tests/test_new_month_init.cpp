// The new month's data: one employee's record at a month change, and a
// computed January that opens February through the new month itself.
#include "mainwindow/engine/NewMonthInit.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/MonthBack.h"
#include "mainwindow/engine/NewMonth.h"
#include "mainwindow/engine/WageListLinkRepair.h"
#include "mainwindow/engine/WeeklyTimeRepair.h"
#include "master/kmen/KmenLayout.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "core/protocol/ExtInfotext.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "payrolldata/constants/PublicSalaryScales.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"

namespace fs = std::filesystem;
using namespace pel;
namespace kf = master::kmen;
using mainwindow::TNewPeriod;

namespace {

// With March as the new month, February 2026 is the closed one. In the tables kept by month, slot
// 3 is the new month and slot 2 the closed one.
constexpr TNewPeriod kMarch{3, 2026};

// Every case fills a fresh record, runs the whole monthly step on it and checks only the items it
// is about. Items left alone keep the record's initial values, so a case also depends on those,
// for example status 0 where none is set.
TEST(NewMonthEmployeeStep, MonthBoundItemsAreResetByStatus) {
  struct Case {
    const char* name;
    std::function<void(master::FieldBytes)> arrange;
    std::function<void(const master::FieldBytes&)> check;
  };
  const Case cases[] = {
      {"a newly entered employee becomes one in employment, marked as entered last month",
       [](master::FieldBytes m) { m.set_u8(kf::PRACSTAV, 10); },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u8(kf::PRACSTAV), 0);
         EXPECT_EQ(m.u8(kf::INDIKZAVEDMINMES), 1);
       }},
      {"the month's counters and the advance paid start again",
       [](master::FieldBytes m) {
         m.set_u8(kf::MESP, 7);
         m.set_u16(kf::HFPOS, 12);
         m.set_u8(kf::INDIKZAVEDMINMES, 1);
         m.set_i32(kf::ZALOHAVYPL, 5000);
         m.set_u16(kf::KALPOS, 3);
         // The hundred is taken off the calendar number: 105 comes back as 5. In the case of the
         // departed employee further on, the calendar goes to 0 instead.
         m.set_u8(kf::KALENDAR, 105);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u8(kf::MESP), 0);
         EXPECT_EQ(m.u16(kf::HFPOS), 0);
         EXPECT_EQ(m.u8(kf::INDIKZAVEDMINMES), 0);
         EXPECT_EQ(m.i32(kf::ZALOHAVYPL), 0);
         EXPECT_EQ(m.u16(kf::KALPOS), 0);
         EXPECT_EQ(m.u8(kf::KALENDAR), 5);
       }},
      {"insured months and the insurer move one month back; concurrent values are cleared",
       [](master::FieldBytes m) {
         // Four different values, so the order of the moves shows. The oldest must be moved first;
         // if the newest went first, the 1 would overwrite the 2 before that had moved on, and
         // spread down the row.
         m.set_u8(kf::POJISTENMES, 1);
         m.set_u8(kf::POJISTENMINMES, 2);
         m.set_u8(kf::POJISTENMINMESMINUS1, 3);
         m.set_u8(kf::POJISTENMINMESMINUS2, 4);
         m.set_u8(kf::POJISTOVNA, 211);
         m.set_i32(kf::ZAKLSOCPOJSOUBEH, 30000);
         m.set_i32(kf::VZMALYROZSAH, 4000);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u8(kf::POJISTENMINMES), 1);
         EXPECT_EQ(m.u8(kf::POJISTENMINMESMINUS1), 2);
         EXPECT_EQ(m.u8(kf::POJISTENMINMESMINUS2), 3);
         EXPECT_EQ(m.u8(kf::POJISTENMINMESMINUS3), 4);
         EXPECT_EQ(m.u8(kf::POJISTENMES), 0);
         EXPECT_EQ(m.u8(kf::POJISTOVNAMINMES), 211);
         EXPECT_EQ(m.i32(kf::ZAKLSOCPOJSOUBEH), 0);
         EXPECT_EQ(m.i32(kf::VZMALYROZSAH), 0);
       }},
      {"an agreement's hours move one month on, the newest slot empty",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACPOMER, 1);
         // Slot i holds i × 100. After the step slot 1 holds 200 and slot 12 holds 1300, each slot
         // having taken its right-hand neighbour, and slot 13 is free for the new month.
         for (int i = 1; i <= 13; ++i) m.set_i32(kf::DPCODPRHODVMES, i * 100, i);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.i32(kf::DPCODPRHODVMES, 1), 200);
         EXPECT_EQ(m.i32(kf::DPCODPRHODVMES, 12), 1300);
         EXPECT_EQ(m.i32(kf::DPCODPRHODVMES, 13), 0);
         // The case sets no weekly hours at all; the 2000 for March is supplied by the step itself
         // for an agreement.
         EXPECT_EQ(m.i16(kf::TYDENUVAZVMES, 3), 2000);
       }},
      {"an employment keeps no agreement hours and takes its weekly hours and department for the month",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACPOMER, 0);
         // Hours standing in an employment's record are cleared and not moved on, or slot 3 would
         // come to hold this 500.
         m.set_i32(kf::DPCODPRHODVMES, 500, 4);
         m.set_i16(kf::SKUTUVAZEK, 3000);
         m.set_i32(kf::UTVAR, 17);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.i32(kf::DPCODPRHODVMES, 4), 0);
         EXPECT_EQ(m.i16(kf::TYDENUVAZVMES, 3), 3000);
         // Only the new month's slot is written. February's stays 0, so the step does not fill in
         // earlier months.
         EXPECT_EQ(m.i16(kf::TYDENUVAZVMES, 2), 0);
         EXPECT_EQ(m.i32(kf::UTVARMES, 3), 17);
       }},
      {"a departed employee loses the company car and the calendar",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACSTAV, 22);
         m.set_u16(kf::SLUZAUTO, 1);
         m.set_u8(kf::KALENDAR, 4);
         m.set_u8(kf::POJISTENMES, 1);
         m.set_u8(kf::SRAZITPOJISTNESOC, 2);
         m.set_i32(kf::UTVAR, 17);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u16(kf::SLUZAUTO), 0);
         EXPECT_EQ(m.u8(kf::KALENDAR), 0);
         // The insured months move on for a departed employee too, although he gets no department
         // and no calendar for the new month.
         EXPECT_EQ(m.u8(kf::POJISTENMINMES), 1);
         EXPECT_EQ(m.u8(kf::SRAZITPOJISTNESOC), 2);  // only status 20 or a cancelled record
         EXPECT_EQ(m.i32(kf::UTVARMES, 3), 0);        // no month of his own
       }},
      {"the job seeker's mark and the rebate declaration of the closed month",
       [](master::FieldBytes m) {
         m.set_u8(kf::UCHAZECUP, 2);
         m.set_u8(kf::UPLATNENISLEVY, 3);
         m.set_u8(kf::PRACSTAV, 1);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u8(kf::UCHAZECUP), 0);
         EXPECT_EQ(m.u8(kf::UPLATNENISLEVY), 1);
         EXPECT_EQ(m.u8(kf::SRAZITZDRAVPOJ), 3);  // status 1 sets it last
       }},
      {"an empty citizenship becomes Czech, another one stays",
       [](master::FieldBytes m) { m.set_text(kf::STOBCANSTVI, ""); },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.text(kf::STOBCANSTVI), "CZ"); }},
      {"a foreign citizenship stays", [](master::FieldBytes m) { m.set_text(kf::STOBCANSTVI, "SK"); },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.text(kf::STOBCANSTVI), "SK"); }},
      {"a record cancelled at the year change becomes an ordinary cancelled one",
       [](master::FieldBytes m) {
         // The mark 99 is what ResetEmployeeForNewYear sets. The monthly step, run after it, turns
         // it into the lasting mark 1, and being cancelled also brings the social insurance item
         // from 2 to 1 although the status is 25 and not 20.
         m.set_u8(kf::EINDIKACEZRUSENEVETY, 99);
         m.set_u8(kf::PRACSTAV, 25);
         m.set_u8(kf::SRAZITPOJISTNESOC, 2);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u8(kf::EINDIKACEZRUSENEVETY), 1);
         EXPECT_EQ(m.u8(kf::SRAZITPOJISTNESOC), 1);
       }},
      {"a maternity leave begun last month ends the parental leave's dates",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACSTAV, 1);
         // The leave begins in February, the month being closed. The next case moves it to 10
         // January, one month too old, and the dates stay.
         m.set_date(kf::MD_OD, core::TYPDATUM{10, 2, 2026});
         m.set_date(kf::ZACRD, core::TYPDATUM{1, 5, 2024});
         m.set_date(kf::KONPOBRP, core::TYPDATUM{1, 5, 2027});
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.date(kf::ZACRD), core::TYPDATUM{});
         EXPECT_EQ(m.date(kf::KONPOBRP), core::TYPDATUM{});
       }},
      {"an older maternity leave keeps them",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACSTAV, 1);
         m.set_date(kf::MD_OD, core::TYPDATUM{10, 1, 2026});
         m.set_date(kf::ZACRD, core::TYPDATUM{1, 5, 2024});
       },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.date(kf::ZACRD), (core::TYPDATUM{1, 5, 2024})); }},
      {"the parental leave ends in the month after the third birthday month",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACSTAV, 3);
         // The third birthday falls on 15 February 2026, so in March the status goes from 3 to 2.
         // With a birthday on 15 March 2023, as in the next case, the employee still has status 3
         // for the whole of March.
         m.set_date(kf::DATUMNARPOSLDITETE, core::TYPDATUM{15, 2, 2023});
       },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.u8(kf::PRACSTAV), 2); }},
      {"and not a month earlier",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACSTAV, 3);
         m.set_date(kf::DATUMNARPOSLDITETE, core::TYPDATUM{15, 3, 2023});
       },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.u8(kf::PRACSTAV), 3); }},
      {"an employee leaving last month: rebates declared off and deduction order cleared",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACSTAV, 20);
         // The leaving month is the closed one, February; status 20 together with it describes
         // someone who has just left.
         m.set_u8(kf::VYSTMES, 2);
         m.set_u8(kf::UPLATNENISLEVY, 1);
         m.set_u8(kf::SRAZITZDRAVPOJ, 2);
         m.set_u8(master::Member(kf::SR, 0, master::sr_row::PORADI), 3);
         // A row far down the table is set as well as row 0, so a loop that stopped early would be
         // noticed.
         m.set_u8(master::Member(kf::SR, 49, master::sr_row::PORADI), 1);
       },
       [](const master::FieldBytes& m) {
         EXPECT_EQ(m.u8(kf::UPLATNENISLEVY), 0);
         EXPECT_EQ(m.u8(kf::SRAZITZDRAVPOJ), 1);
         EXPECT_EQ(m.u8(master::Member(kf::SR, 0, master::sr_row::PORADI)), 0);
         EXPECT_EQ(m.u8(master::Member(kf::SR, 49, master::sr_row::PORADI)), 0);
       }},
      {"a loan paid off frees its row; one still owed, in order or of another kind stays",
       [](master::FieldBytes m) {
         namespace sr = master::sr_row;
         // Fills one deduction row for a debt of 10000, of which `left` is still owed. Rows 1 to 3
         // each differ from the freed row 0 in a single property: the balance, the order or the
         // kind. That shows that all three conditions are needed.
         const auto row = [&](int r, int kind, int order, std::int32_t left) {
           m.set_u8(master::Member(kf::SR, r, sr::DRUH), static_cast<std::uint8_t>(kind));
           m.set_u8(master::Member(kf::SR, r, sr::PORADI), static_cast<std::uint8_t>(order));
           m.set_u8(master::Member(kf::SR, r, sr::ZAPIS), 1);
           m.set_i16(master::Member(kf::SR, r, sr::PRIJEMCE), 5);
           m.set_i32(master::Member(kf::SR, r, sr::PENUSTAV), 10000);
           m.set_i32(master::Member(kf::SR, r, sr::ZUSTATEK), left);
           m.set_i32(master::Member(kf::SR, r, sr::DOSUDUHRAZENO), 10000 - left);
           m.set_date(master::Member(kf::SR, r, sr::DATUMDORUCENI), core::TYPDATUM{1, 1, 2026});
         };
         row(0, 11, 0, 0);     // paid off
         row(1, 11, 0, 2000);  // still owed
         row(2, 11, 1, 0);     // still in the order of deductions
         row(3, 5, 0, 0);      // a garnishment
       },
       [](const master::FieldBytes& m) {
         namespace sr = master::sr_row;
         EXPECT_EQ(m.u8(master::Member(kf::SR, 0, sr::DRUH)), 0);
         EXPECT_EQ(m.i16(master::Member(kf::SR, 0, sr::PRIJEMCE)), 0);
         EXPECT_EQ(m.i32(master::Member(kf::SR, 0, sr::DOSUDUHRAZENO)), 0);
         EXPECT_EQ(m.date(master::Member(kf::SR, 0, sr::DATUMDORUCENI)), core::TYPDATUM{});
         // The kind is enough to tell a freed row, since freeing sets it to 0 along with the other
         // items.
         for (int r = 1; r <= 3; ++r) EXPECT_NE(m.u8(master::Member(kf::SR, r, sr::DRUH)), 0) << r;
       }},
      {"the registration date of an ordinary employment goes, an agreement's stays",
       [](master::FieldBytes m) { m.set_date(kf::DATUMPRIHLSP, core::TYPDATUM{1, 1, 2026}); },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.date(kf::DATUMPRIHLSP), core::TYPDATUM{}); }},
      {"an agreement keeps its registration date",
       [](master::FieldBytes m) {
         m.set_u8(kf::PRACPOMER, 2);
         m.set_date(kf::DATUMPRIHLSP, core::TYPDATUM{1, 1, 2026});
       },
       [](const master::FieldBytes& m) { EXPECT_EQ(m.date(kf::DATUMPRIHLSP), (core::TYPDATUM{1, 1, 2026})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    c.arrange(rec.f());
    // Called without a quarter context: March does not begin a quarter, so no average earnings
    // have to be worked out.
    mainwindow::ResetEmployeeForNewMonth(rec.f(), kMarch);
    c.check(rec.f());
  }
}

// Follows the rebate mark and the disability item of one child through the monthly step. The mark
// X stands for a month left out, so a March of X may be filled from February, whereas any other
// mark is the month's own.
TEST(NewMonthEmployeeStep, ChildrensMarksOfTheNewMonth) {
  const master::Field marks = master::Member(kf::SLEVANADETI, 1, master::sleva_row::MESVYSEDANZVYH);
  const master::Field disability = master::Member(kf::SLEVANADETI, 1, master::sleva_row::ZTPP);
  struct Case {
    std::uint8_t status;
    char february, march;  // rebate marks before the step
    std::uint8_t disabled_february;
    char march_after, january_after;
    std::uint8_t disabled_march_after;
  };
  // In the second row the mark 2 of March is kept, yet the disability item is still taken from
  // February, so the two are decided separately. The status then decides whether January keeps its
  // dash or turns to X.
  const Case cases[] = {
      {0, '1', 'X', 2, '1', '-', 2},   // the month takes the closed month's marks
      {0, '1', '2', 2, '2', '-', 2},   // a mark of its own stays
      {30, '1', 'X', 2, '1', 'X', 2},  // taken over, earlier months left out
      {10, '1', 'X', 2, '-', 'X', 0},  // not yet claimed this year
      {20, '1', 'X', 2, '-', '-', 0},  // left: no rebate in the month
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    m.set_u8(kf::PRACSTAV, c.status);
    // All fourteen slots get a dash first, so any other character found afterwards comes from the
    // two marks set below or from the step.
    for (int i = 0; i <= 13; ++i) m.set_ch(marks, '-', i);
    m.set_ch(marks, c.february, 2);
    m.set_ch(marks, c.march, 3);
    m.set_u8(disability, c.disabled_february, 2);
    mainwindow::ResetEmployeeForNewMonth(m, kMarch);
    EXPECT_EQ(m.ch(marks, 3), c.march_after);
    EXPECT_EQ(m.ch(marks, 1), c.january_after);
    EXPECT_EQ(m.u8(disability, 3), c.disabled_march_after);
  }
}

// The assessment bases of slots 0-13 set to 100 + slot, day counts to slot.
void fill_history(master::FieldBytes m) {
  // Each slot holds a value that tells its number, so after a move the content shows where it came
  // from: 113 found in slot 12 was in slot 13 before.
  for (int i = 0; i <= 13; ++i) {
    m.set_i32(kf::VYMZAKLNP, 100 + i, i);
    m.set_u8(kf::KDNYPRUMNP, static_cast<std::uint8_t>(i), i);
  }
}

TEST(NewMonthEmployeeStep, AssessmentHistoryMovesOnOnlyWhereTheEmployeeWasThere) {
  // Outcomes for the values 100 to 113. Shifted: every slot takes its neighbour's, 101 to 113.
  // Fresh: slot 12 takes 113 and the older ones are emptied. Unshifted: 100 to 112 stay in place.
  // OneMonthOnly: slot 12 takes 113 and the older ones stay.
  enum class Expect { Shifted, Fresh, Unshifted, OneMonthOnly };
  struct Case {
    const char* name;
    std::function<void(master::FieldBytes)> arrange;
    Expect expect;
  };
  // Sets both the start of the employment and the entry date to February 2026, the closed month.
  // Used alone it makes the employee new; two cases add to it.
  const auto entered_february = [](master::FieldBytes m) {
    m.set_u8(kf::NASTUPD, 10);
    m.set_u8(kf::NASTUPM, 2);
    m.set_u16(kf::NASTUPR, 2026);
    m.set_u8(kf::VSTUPM, 2);
    m.set_u16(kf::VSTUPR, 2026);
  };
  const Case cases[] = {
      {"in employment", [](master::FieldBytes) {}, Expect::Shifted},
      {"entered last month", entered_february, Expect::Fresh},
      {"entered last month continuing the previous employment",
       [&](master::FieldBytes m) {
         entered_february(m);
         // The previous employment ends on 10 February, the very day the new one begins, so the
         // history goes on as if it had never been broken.
         m.set_u8(kf::PREDVYSTD, 10);
         m.set_u8(kf::PREDVYSTM, 2);
         m.set_u16(kf::PREDVYSTR, 2026);
       },
       Expect::Shifted},
      {"left before the month", [](master::FieldBytes m) { m.set_u8(kf::PRACSTAV, 20); }, Expect::Unshifted},
      {"leaves on the first day of the new month",
       [](master::FieldBytes m) {
         // One day in the new month is enough: somebody who leaves on 1 March still belongs to
         // March, and his history is moved as for those in employment.
         m.set_u8(kf::PRACSTAV, 20);
         m.set_u8(kf::VYSTUPD, 1);
         m.set_u8(kf::VYSTUPM, 3);
         m.set_u16(kf::VYSTUPR, 2026);
       },
       Expect::Shifted},
      {"entered and left in the closed month",
       [&](master::FieldBytes m) {
         entered_february(m);
         m.set_u8(kf::PRACSTAV, 20);
         m.set_u8(kf::VYSTUPD, 20);
         m.set_u8(kf::VYSTUPM, 2);
         m.set_u16(kf::VYSTUPR, 2026);
       },
       Expect::OneMonthOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    fill_history(m);
    // Runs after the history is filled and before the step, so a case adds only the dates and the
    // status.
    c.arrange(m);
    mainwindow::ResetEmployeeForNewMonth(m, kMarch);
    // slot 13 is the coming month's in every case
    EXPECT_EQ(m.i32(kf::VYMZAKLNP, 13), 0);
    EXPECT_EQ(m.u8(kf::KDNYPRUMNP, 13), 0);
    switch (c.expect) {
      case Expect::Shifted:
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 0), 101);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 11), 112);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 12), 113);
        EXPECT_EQ(m.u8(kf::KDNYPRUMNP, 12), 13);
        break;
      case Expect::Fresh:
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 0), 0);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 11), 0);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 12), 113);
        EXPECT_EQ(m.u8(kf::KDNYPRUMNP, 11), 0);
        EXPECT_EQ(m.u8(kf::KDNYPRUMNP, 12), 13);
        break;
      case Expect::Unshifted:
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 0), 100);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 12), 112);
        // The start of the window is not written either when the history stays where it is.
        EXPECT_EQ(m.u8(kf::PRODLRO_M), 0);
        break;
      case Expect::OneMonthOnly:
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 0), 100);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 11), 111);
        EXPECT_EQ(m.i32(kf::VYMZAKLNP, 12), 113);
        break;
    }
    if (c.expect != Expect::Unshifted) {
      // The window reaches twelve months back from the new month: for March 2026 it starts in
      // March 2025.
      EXPECT_EQ(m.u8(kf::PRODLRO_M), 3);
      EXPECT_EQ(m.u16(kf::PRODLRO_R), 2025);
    }
  }
}

// Calls the shift on its own for a new month of January. Twelve months back is then January of the
// year just closed, 1/2026 for January 2027, with the month number unchanged and only the year one
// lower.
TEST(NewMonthEmployeeStep, TheWindowOfJanuaryStartsInTheClosedYear) {
  master::KmenRecord rec;
  fill_history(rec.f());
  mainwindow::ShiftAssessmentHistory(rec.f(), TNewPeriod{1, 2027});
  EXPECT_EQ(rec.f().u8(kf::PRODLRO_M), 1);
  EXPECT_EQ(rec.f().u16(kf::PRODLRO_R), 2026);
}

// The first month of a quarter, when the averages of January to March are worked out and the
// quarter's counters start again.
constexpr TNewPeriod kApril{4, 2026};

TEST(NewMonthQuarterStep, AverageEarningsOfTheClosedQuarter) {
  payrolldata::TExtObjectListZarucMzd table(0);
  (void)table.Load(nullptr);
  const mainwindow::TQuarterContext quarter{&table, false};
  struct Case {
    const char* name;
    // The queued amount counts in the proportion of hours worked to the fund: 20000 × 500 / 400 =
    // 25000, and 175000 over 500 hours is 350.00. With a fund of 0 there is no proportion to take,
    // so the whole 20000 counts, giving 340.00.
    std::int32_t hours, gross, fund, first_queued;
    std::int32_t average;  // -1: raised to the guaranteed wage
  };
  const Case cases[] = {
      {"no hours", 0, 150000, 0, 0, 0},
      {"the quarter's gross over its hours", 50000, 150000, 0, 0, 30000},
      {"the queued amount's share of the fund counts", 50000, 150000, 40000, 20000, 35000},
      {"the queued amount whole without a fund", 50000, 150000, 0, 20000, 34000},
      {"a half goes to the even hundredth", 16384, 23040, 0, 0, 14062},  // 140.625 Kč
      {"below the guaranteed wage", 50000, 10000, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    // The legal and the agreed weekly hours are both 40.00, so the guaranteed wage needs no
    // conversion for shorter time.
    m.set_i16(kf::ZAKONUVAZEK, 4000);
    m.set_i16(kf::SKUTUVAZEK, 4000);
    m.set_i32(kf::HODCTVRTLETI, c.hours);
    m.set_i32(kf::HRUBAMZDACTVRTLETI, c.gross);
    m.set_i32(kf::FONDPD_Q, c.fund);
    m.set_i32(kf::HRUBAMZDAIQ, c.first_queued);
    const std::int32_t average = mainwindow::ComputeQuarterAverageEarnings(m, kApril, quarter);
    if (c.average >= 0) {
      EXPECT_EQ(average, c.average);
    } else {
      bool not_found = false;
      // The same table and the same week of 40 hours are used as in the record above, with false
      // as in the quarter context, so the expected value follows the table and need not be changed
      // when the wage does.
      const double guaranteed = payrolldata::GuaranteedWageForLevel(&table, 0, not_found, 40.0, false);
      // Keeps the comparison below meaningful: with a lookup that found nothing, two zeros would
      // agree. The earned average, 10000 over 500.00 hours, is 20.00 and must have been raised.
      EXPECT_GT(average, 200);
      EXPECT_EQ(average, static_cast<std::int32_t>(std::nearbyint(guaranteed * 100)));
    }
  }
}

// An agreement's average below the minimum wage is raised to the year's
// minimum (134.40 Kč in 2026, 124.40 Kč in 2025); in a year the statutory
// table lacks it stays as earned, 20.00 Kč, and the year is told once.
TEST(NewMonthQuarterStep, AnAverageOfAYearWithoutValuesStaysAsEarned) {
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  // Taken before the host is moved away. The pointer stays valid while the scoped host exists, and
  // through it the messages are counted.
  platform::RecordingDialogHost* shown = recording.get();
  platform::ScopedDialogHost host(std::move(recording));
  payrolldata::TExtObjectListZarucMzd table(0);
  (void)table.Load(nullptr);
  const mainwindow::TQuarterContext quarter{&table, false};
  const struct {
    TNewPeriod period;
    std::int32_t average;
    std::size_t messages;
  } cases[] = {
      {{4, 2026}, 13440, 0},
      {{4, 2025}, 12440, 0},
      {{4, static_cast<std::uint16_t>(core::statutory::kYearWithoutStatutoryValues)}, 2000, 1},
  };
  for (const auto& c : cases) {
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    // Type 1 is an agreement, for which the minimum wage is the floor, and not the guaranteed wage
    // of an employment.
    m.set_u8(kf::PRACPOMER, 1);
    m.set_i16(kf::ZAKONUVAZEK, 4000);
    m.set_i16(kf::SKUTUVAZEK, 4000);
    m.set_i32(kf::HODCTVRTLETI, 50000);
    m.set_i32(kf::HRUBAMZDACTVRTLETI, 10000);
    // Messages add up over the cases, so each case compares with the count before its own call.
    const std::size_t before = shown->entries().size();
    EXPECT_EQ(mainwindow::ComputeQuarterAverageEarnings(m, c.period, quarter), c.average) << c.period.year;
    ASSERT_EQ(shown->entries().size(), before + c.messages) << c.period.year << shown->texts();
    if (c.messages != 0) {
      EXPECT_EQ(shown->entries().back().message.text,
                "funkce ZakMinMzdaHod(chybí aktuální rok), kontaktujte naši firmu prosím");
    }
  }
}

// The average must be worked out before the quarter's hours and gross pay are moved away and
// zeroed. The three blocks show who takes part, who does not, and that nothing happens in another
// month.
TEST(NewMonthQuarterStep, AprilRollsTheQuarterOnlyForEmployeesOfTheLastQuarter) {
  payrolldata::TExtObjectListZarucMzd table(0);
  (void)table.Load(nullptr);
  const mainwindow::TQuarterContext quarter{&table, false};
  // The queued amounts of quarters II to IV get the small values 2, 3 and 4 to show how they move
  // up. The first one is left at 0 and so adds nothing to the average.
  const auto fill = [](master::FieldBytes m) {
    m.set_i32(kf::PRUMZP, 25000);
    m.set_i32(kf::HODCTVRTLETI, 50000);
    m.set_i32(kf::HRUBAMZDACTVRTLETI, 150000);
    m.set_i16(kf::DNYCTVRTLETI, 63);
    m.set_i32(kf::HRUBAMZDAIIQ, 2);
    m.set_i32(kf::HRUBAMZDAIIIQ, 3);
    m.set_i32(kf::HRUBAMZDAIVQ, 4);
    m.set_i32(kf::TPD_Q, 400);
    m.set_i32(kf::TPD_NASLQ, 380);
    m.set_i16(kf::ZAKONUVAZEK, 4000);
  };
  {
    SCOPED_TRACE("in employment");
    master::KmenRecord rec;
    fill(rec.f());
    mainwindow::ResetEmployeeForNewMonth(rec.f(), kApril, quarter);
    const master::FieldBytes m = rec.f();
    EXPECT_EQ(m.i32(kf::PRUMZPMINQ), 25000);
    // 150000 over 500.00 hours gives 300.00, while the earlier 25000 went to the item of the
    // previous quarter.
    EXPECT_EQ(m.i32(kf::PRUMZP), 30000);
    EXPECT_EQ(m.i32(kf::HODCTVRTLETIMINQ), 50000);
    EXPECT_EQ(m.i32(kf::HODCTVRTLETI), 0);
    EXPECT_EQ(m.i32(kf::HRUBAMZDACTVRTLETI), 0);
    EXPECT_EQ(m.i16(kf::DNYCTVRTLETI), 0);
    // The queue has moved up by one: the second amount is now first, the fourth is third, and the
    // last place is empty.
    EXPECT_EQ(m.i32(kf::HRUBAMZDAIQ), 2);
    EXPECT_EQ(m.i32(kf::HRUBAMZDAIIIQ), 4);
    EXPECT_EQ(m.i32(kf::HRUBAMZDAIVQ), 0);
    EXPECT_EQ(m.i32(kf::TPD_MINQ), 400);
    // The figure prepared for the next quarter becomes the current one, and its own place is
    // emptied so that it cannot be used again.
    EXPECT_EQ(m.i32(kf::TPD_Q), 380);
    EXPECT_EQ(m.i32(kf::TPD_NASLQ), 0);
  }
  // Somebody newly entered has no closed quarter, and somebody who has left needs no new one, so
  // for both every item stays as it was.
  for (const std::uint8_t status : {std::uint8_t{10}, std::uint8_t{20}}) {
    SCOPED_TRACE(status);
    master::KmenRecord rec;
    fill(rec.f());
    rec.f().set_u8(kf::PRACSTAV, status);
    mainwindow::ResetEmployeeForNewMonth(rec.f(), kApril, quarter);
    EXPECT_EQ(rec.f().i32(kf::PRUMZP), 25000);
    EXPECT_EQ(rec.f().i32(kf::HODCTVRTLETI), 50000);
    EXPECT_EQ(rec.f().i32(kf::TPD_Q), 400);
  }
  {
    SCOPED_TRACE("not a quarter's first month");
    master::KmenRecord rec;
    fill(rec.f());
    // The quarter context is passed here too, so it is the month and not the missing table that
    // keeps the items in place.
    mainwindow::ResetEmployeeForNewMonth(rec.f(), kMarch, quarter);
    EXPECT_EQ(rec.f().i32(kf::PRUMZP), 25000);
    EXPECT_EQ(rec.f().i32(kf::TPD_Q), 400);
  }
}

// Weekly hours are in hundredths and the result in thousandths. For 40, 40 and 20 hours: 31 × 4000
// + 28 × 4000 + 31 × 2000 = 298000, times 10 and divided by 90 days, is 33111.1, which becomes
// 33112 because fractions are rounded upwards here.
TEST(NewMonthQuarterStep, WeeklyTimeOfTheFirstQuarterFromItsMonths) {
  struct Case {
    const char* name;
    int january, february, march;
    // A start on 10 February 2026 lies inside the quarter, so the months are not weighed; the
    // agreed 37.50 hours are taken as they are.
    int start_day, start_month, start_year;
    std::int32_t tpd;
  };
  const Case cases[] = {
      {"the same hours all quarter", 4000, 4000, 4000, 1, 1, 2020, 40000},
      {"a change weighed by days", 4000, 4000, 2000, 1, 1, 2020, 33112},  // 298000 × 10 / 90
      {"an empty first month is left out", 0, 3000, 3000, 1, 1, 2020, 30000},
      {"started within the quarter: the agreed hours", 0, 4000, 4000, 10, 2, 2026, 37500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    // Slots 1 to 3 are January to March, the quarter that ends when April opens.
    m.set_i16(kf::TYDENUVAZVMES, static_cast<std::int16_t>(c.january), 1);
    m.set_i16(kf::TYDENUVAZVMES, static_cast<std::int16_t>(c.february), 2);
    m.set_i16(kf::TYDENUVAZVMES, static_cast<std::int16_t>(c.march), 3);
    m.set_i16(kf::SKUTUVAZEK, 3750);
    m.set_u8(kf::NASTUPD, static_cast<std::uint8_t>(c.start_day));
    m.set_u8(kf::NASTUPM, static_cast<std::uint8_t>(c.start_month));
    m.set_u16(kf::NASTUPR, static_cast<std::uint16_t>(c.start_year));
    // April 2026 with nothing carried from the computation
    m.set_i32(kf::TPD_Q, 999);
    mainwindow::ResetEmployeeForNewMonth(m, kApril);
    EXPECT_EQ(m.i32(kf::TPD_MINQ), 999);
    // The 999 set before has moved to the previous quarter's item, so this value was worked out
    // anew. No quarter context is passed: the weekly time does not need the wage table.
    EXPECT_EQ(m.i32(kf::TPD_Q), c.tpd);
  }
  // an agreement has no weekly time of its own
  master::KmenRecord rec;
  rec.f().set_u8(kf::PRACPOMER, 1);
  rec.f().set_i16(kf::TYDENUVAZVMES, 4000, 1);
  // Called directly, to show that the calculation itself leaves out agreements, even with 40 hours
  // standing in January.
  mainwindow::ComputeQuarterWeeklyTime(rec.f(), kApril);
  EXPECT_EQ(rec.f().i32(kf::TPD_Q), 0);
}

// An agreement's weekly time is its hours divided by the weeks it lasted in the quarter. For July
// to September 2025, 92 days: 130 × 7 / 92 = 9.891. From 1 September it is 130 × 7 / 30 = 30.333,
// and for the single day of 30 September 130 × 7 = 910.
TEST(NewMonthQuarterStep, AgreementWeeklyTimeOfTheQuarterFromItsHours) {
  struct Case {
    const char* name;
    TNewPeriod period;
    // The activity distinguishes an agreement, 1, from an employment, 0; the special relation 6
    // takes an agreement out of the calculation as well.
    int activity, special;
    int start_day, start_month, start_year;
    std::int32_t carried;  // TPD_NASLQ, the next quarter's figure
    std::int32_t tpd;
  };
  // 130 hours worked in the quarter before the new month
  const Case cases[] = {
      {"the whole quarter: 92 days", {10, 2025}, 1, 0, 1, 3, 2020, 0, 9891},  // 130000 / (92 / 7)
      {"started in its last month: 30 days", {10, 2025}, 1, 0, 1, 9, 2025, 0, 30333},
      {"started on its last day", {10, 2025}, 1, 0, 30, 9, 2025, 0, 910000},
      {"started after it", {10, 2025}, 1, 0, 5, 10, 2025, 0, 0},
      {"a carried figure is kept", {10, 2025}, 1, 0, 1, 3, 2020, 380, 380},
      {"special relation 6", {10, 2025}, 1, 6, 1, 3, 2020, 0, 0},
      {"an employment is not counted by hours", {10, 2025}, 0, 0, 1, 3, 2020, 0, 0},
      {"not in 2026", {1, 2026}, 1, 0, 1, 3, 2020, 0, 0},
      {"not before October 2025", {7, 2025}, 1, 0, 1, 3, 2020, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    m.set_u8(kf::PRACPOMER, static_cast<std::uint8_t>(c.activity));
    m.set_u8(kf::SPECPRACPOM, static_cast<std::uint8_t>(c.special));
    m.set_u8(kf::NASTUPD, static_cast<std::uint8_t>(c.start_day));
    m.set_u8(kf::NASTUPM, static_cast<std::uint8_t>(c.start_month));
    m.set_u16(kf::NASTUPR, static_cast<std::uint16_t>(c.start_year));
    // 130.00 hours, in hundredths. Every case expects them in the previous quarter's item
    // afterwards, whether or not a weekly time is worked out from them.
    m.set_i32(kf::HODCTVRTLETI, 13000);
    // Set to something that no case expects, so a result left over from before would be seen, also
    // where 0 is wanted.
    m.set_i32(kf::TPD_Q, 999);
    m.set_i32(kf::TPD_NASLQ, c.carried);
    mainwindow::ResetEmployeeForNewMonth(m, c.period);
    EXPECT_EQ(m.i32(kf::HODCTVRTLETIMINQ), 13000);
    EXPECT_EQ(m.i32(kf::TPD_Q), c.tpd);
  }
}

// Values put down in advance replace the employee's own when the month opens. A 0 means nothing
// was put down and keeps the old value, and a departed employee keeps his whatever was put down.
TEST(NewMonthEmployeeStep, NextMonthsWageValuesBecomeTheEmployeesOwn) {
  struct Case {
    const char* name;
    int status;
    std::int32_t next_salary;
    std::int32_t salary;
  };
  const Case cases[] = {
      {"set for the next month", 0, 41000, 41000},
      {"nothing set", 0, 0, 30000},
      {"departed", 22, 41000, 30000},
      {"newly entered", 10, 41000, 41000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    m.set_u8(kf::PRACSTAV, static_cast<std::uint8_t>(c.status));
    m.set_i32(kf::MZDZAKLAD, 30000);
    m.set_u8(kf::TARIFTRIDA, 3);
    m.set_i32(kf::MZDZAKLADDALSIMES, c.next_salary);
    if (c.next_salary != 0) m.set_u8(kf::TARIFTRIDADALSIMES, 4);
    // The call reports whether it changed the record, and must say no both for an empty value and
    // for the departed employee.
    EXPECT_EQ(mainwindow::TakeNextMonthWageValues(m), c.salary != 30000);
    EXPECT_EQ(m.i32(kf::MZDZAKLAD), c.salary);
    EXPECT_EQ(m.u8(kf::TARIFTRIDA), c.salary != 30000 ? 4 : 3);
  }
}

// The public salary table gives the new base only where scale, step and class are all found in it.
// The cases that keep 30000 each fail on one point: the form of pay, the scale, the step, the
// class or the status.
TEST(NewMonthEmployeeStep, AprilTakesTheNewPublicSalaryTariff) {
  const int v = payrolldata::kTariffTableFromApril2026;
  const std::int32_t known = payrolldata::PublicSalaryTariffOf(v, 1, 1, 5);
  // Without a tariff in the table the first two cases would expect nothing at all. The checks
  // below take "differs from 30000" to mean "changed", so the tariff must not equal that old base
  // either.
  ASSERT_GT(known, 0);
  struct Case {
    const char* name;
    int status, form, scale, step, cls;
    std::int32_t salary;
  };
  const Case cases[] = {
      {"scale 1 with step and class", 0, 0, 1, 1, 5, known},
      {"a newly entered employee too", 10, 2, 1, 1, 5, known},
      {"an hourly wage keeps its base", 0, 1, 1, 1, 5, 30000},
      {"scale 4 is the year change's", 0, 0, 4, 1, 5, 30000},
      {"a step the table does not know", 0, 0, 1, 5, 5, 30000},
      {"no class", 0, 0, 1, 1, 0, 30000},
      {"departed", 20, 0, 1, 1, 5, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    m.set_u8(kf::PRACSTAV, static_cast<std::uint8_t>(c.status));
    m.set_u8(kf::MZDSOUST, static_cast<std::uint8_t>(c.form));
    m.set_u8(kf::STUPNICEPT, static_cast<std::uint8_t>(c.scale));
    m.set_u8(kf::TARIFST, static_cast<std::uint8_t>(c.step));
    m.set_u8(kf::TARIFTRIDA, static_cast<std::uint8_t>(c.cls));
    m.set_i32(kf::MZDZAKLAD, 30000);
    EXPECT_EQ(mainwindow::ApplyPublicSalaryTariffOfApril(m, v), c.salary != 30000);
    EXPECT_EQ(m.i32(kf::MZDZAKLAD), c.salary);
  }
}

// Used for whole-file comparisons, most of them written as EXPECT_TRUE with ==, so that a failure
// does not print the binary content.
std::string init_file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Changes a single byte in place. It is used on the parameter file before the month is started, to
// set marks that the fixture does not write.
void overwrite_byte_at(const std::string& path, int offset, char value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.put(value);
}

// The first month after the closed year 2026. The year step is given the new month, so "last year"
// means the one before it.
constexpr TNewPeriod kJanuary2027{1, 2027};

// What was taken is first covered by the additional holiday and then by the transferred one. What
// is still open comes off the new remainder, which consists of the old remainder less last year's
// draws, the year's entitlement and the adjustment, less the absence cut.
TEST(NewYearEmployeeStep, HolidayBalancesCarriedIntoTheNewYear) {
  struct Case {
    const char* name;
    int taken, additional, transferred, remainder, taken_last_year, entitlement, adjustment, cut, category;
    // For the last case 12 - 2 leaves 10. The 200 taken exceed the 160 of the year, so the
    // difference is not carried as a debt: the 10 remain.
    int want_taken, want_remainder;
  };
  const Case cases[] = {
      // 80 - 16 additional = 64, - 40 transferred = 24; 10 + 160 - 24 = 146
      {"draws use up the additional and the transferred holiday first", 80, 16, 40, 10, 0, 160, 0, 0, 1, 24, 146},
      // 20 - 8 = 12 drawn from 40 transferred: 28 joins the remainder 10
      {"transferred holiday not used up joins the remainder", 20, 8, 40, 10, 0, 160, 0, 0, 1, 0, 198},
      {"last year's draws beyond the remainder leave nothing of it", 0, 0, 0, 10, 30, 0, 0, 0, 1, 0, 0},
      {"the absence cut counts below category 3", 0, 0, 0, 0, 0, 160, 8, 16, 2, 0, 152},
      {"the absence cut does not count from category 3", 0, 0, 0, 0, 0, 160, 8, 16, 3, 0, 168},
      {"more taken than the year gave keeps the remainder", 200, 0, 0, 12, 2, 160, 0, 0, 1, 200, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    master::FieldBytes m = rec.f();
    m.set_i32(kf::DOVCERPANIHOD, c.taken);
    m.set_i32(kf::DOVDODATKOVAHOD, c.additional);
    m.set_i32(kf::DOVPREVODHOD, c.transferred);
    m.set_i32(kf::DOVZUSTPREDCHROKYHOD, c.remainder);
    m.set_i32(kf::DOVCERPANILONSKEHOD, c.taken_last_year);
    m.set_i32(kf::DOVNAROKHOD, c.entitlement);
    m.set_i32(kf::DOVUPRAVAHOD, c.adjustment);
    m.set_i32(kf::DOVKRACABSENCEHOD, c.cut);
    // The category decides on the absence cut alone: with 160 + 8 and a cut of 16, category 2 gets
    // 152 and category 3 gets 168.
    m.set_u8(kf::KATZPRAC, static_cast<std::uint8_t>(c.category));
    m.set_i16(kf::DOVZUSTAT2020, 5);
    m.set_i16(kf::DOVCERPANI2020, 7);
    // Only the balances are worked out here, so the draws still open stay in the record. The full
    // year step clears them afterwards, as the next test expects.
    mainwindow::CarryOverHolidayBalances(m);
    EXPECT_EQ(m.i32(kf::DOVCERPANIHOD), c.want_taken);
    EXPECT_EQ(m.i32(kf::DOVZUSTPREDCHROKYHOD), c.want_remainder);
    EXPECT_EQ(m.i32(kf::DOVPREVODHOD), 0);
    EXPECT_EQ(m.i32(kf::DOVCERPANILONSKEHOD), 0);
    EXPECT_EQ(m.i16(kf::DOVZUSTAT2020), 0);  // more taken of 2020's than was left
    EXPECT_EQ(m.i16(kf::DOVCERPANI2020), 0);
  }
}

// Two generations move at once: this year's items go to last year's places and last year's to
// those of the year before. The older ones must go first, or they would be lost under the newer.
TEST(NewYearEmployeeStep, TheClosedYearMovesToLastYearsPlaces) {
  master::KmenRecord rec;
  master::FieldBytes m = rec.f();
  m.set_u8(kf::PRACPOMER, 0);
  m.set_i16(kf::SKUTUVAZEK, 375);
  m.set_i32(kf::MZLPOSMINROK, 4);
  for (int month = 1; month <= 12; ++month) {
    // Both arrays tell year and month by their value: 103 is March of the closed year and 203
    // March of the year before it.
    m.set_i32(kf::MZLPOSNENUL_A, 100 + month, month);
    m.set_i32(kf::MZLPOSMINROK_A, 200 + month, month);
    // The hours change in July, so a copy that took one value for the whole year would fail in
    // either January or December.
    m.set_i16(kf::TYDENUVAZVMES, static_cast<std::int16_t>(month < 7 ? 400 : 375), month);
    m.set_i16(kf::ROCNARDOVVMES, 13, month);
    m.set_ch(kf::ROCNIUCASTDP, 'A', month);
  }
  m.set_i32(kf::MZLPOSPRVNINENULMES, 3);
  m.set_i32(kf::ZAKLZVLDANE, 420000);
  m.set_i32(kf::DANSRAZKOU, 6000);
  m.set_i32(kf::DOVCERPANIHOD, 40);
  m.set_i32(kf::DOVNAROKHOD, 160);
  m.set_u8(kf::FREEDAYSROCNAR, 2);
  const master::Field marks = master::Member(kf::SLEVANADETI, 1, master::sleva_row::MESVYSEDANZVYH);
  const master::Field disability = master::Member(kf::SLEVANADETI, 1, master::sleva_row::ZTPP);
  m.set_ch(marks, 'S', 12);
  // Slot 13 is the coming January seen from the closed year, and slot 12 its December. In the new
  // year they become slots 1 and 0.
  m.set_ch(marks, 'T', 13);
  m.set_u8(disability, 1, 13);
  m.set_ch(marks, 'S', 5);

  // The 7 is the employee's place in the closed year's wage lists. The step stores it as his link
  // to them; the old link, 4, moves one year further back.
  mainwindow::ResetEmployeeForNewYear(m, 7, kJanuary2027);

  EXPECT_EQ(m.i32(kf::MZLPOSMINROK), 7);  // his place in the closed year's wage lists
  EXPECT_EQ(m.i32(kf::MZLPOSPREDLONI), 4);
  EXPECT_EQ(m.i32(kf::MZLPOSMINROK_A, 3), 103);
  EXPECT_EQ(m.i32(kf::MZLPOSPREDLONI_A, 3), 203);
  EXPECT_EQ(m.i32(kf::MZLPOSNENUL_A, 3), 0);
  EXPECT_EQ(m.i32(kf::MZLPOSPRVNINENULMES), 0);
  EXPECT_EQ(m.ch(kf::LONIROCNIUCASTDP, 12), 'A');
  EXPECT_EQ(m.i16(kf::TYDENUVAZVMESMR, 1), 400);
  EXPECT_EQ(m.i16(kf::TYDENUVAZVMESMR, 12), 375);
  // January gets the agreed weekly hours, while the rest of the new year is empty until its months
  // are opened.
  EXPECT_EQ(m.i16(kf::TYDENUVAZVMES, 1), 375);
  EXPECT_EQ(m.i16(kf::TYDENUVAZVMES, 2), 0);
  EXPECT_EQ(m.i16(kf::ROCNARDOVVMES, 12), 0);
  EXPECT_EQ(m.i32(kf::ZAKLZVLDANELR), 420000);
  EXPECT_EQ(m.i32(kf::DANSRAZKOULR), 6000);
  EXPECT_EQ(m.i32(kf::ZAKLZVLDANE), 0);
  EXPECT_EQ(m.i32(kf::DANSRAZKOU), 0);
  // 160 of entitlement less 40 taken, with nothing brought forward, leaves 120.
  EXPECT_EQ(m.i32(kf::DOVZUSTPREDCHROKYHOD), 120);
  EXPECT_EQ(m.i32(kf::DOVCERPANIHOD), 0);
  EXPECT_EQ(m.u8(kf::FREEDAYSNAROK), 2);
  EXPECT_EQ(m.ch(marks, 0), 'S');
  EXPECT_EQ(m.ch(marks, 1), 'T');
  EXPECT_EQ(m.u8(disability, 1), 1);
  // Months other than those taken over go to X, so the S set for May of the closed year is not
  // mistaken for a mark of the new one.
  EXPECT_EQ(m.ch(marks, 5), 'X');
  EXPECT_EQ(m.u8(disability, 13), 0);
  EXPECT_EQ(m.u8(kf::EINDIKACEZRUSENEVETY), 0);
}

// Cancelling takes both a departure early enough and a record without anything still open.
// Starting from the same departure in June 2025, three cases add one reason each to keep the
// employee, and a fourth sets the mark 2, which the step leaves as it is.
TEST(NewYearEmployeeStep, OnlyALongDepartedEmployeeNothingKeepsIsCancelled) {
  struct Case {
    const char* name;
    std::function<void(master::FieldBytes)> arrange;
    int want;
  };
  const auto left_on = [](master::FieldBytes m, int d, int mo, int y) {
    m.set_u8(kf::PRACSTAV, 20);
    m.set_u8(kf::VYSTUPD, static_cast<std::uint8_t>(d));
    m.set_u8(kf::VYSTUPM, static_cast<std::uint8_t>(mo));
    m.set_u16(kf::VYSTUPR, static_cast<std::uint16_t>(y));
  };
  // The border lies between two days: a departure on 1 January 2026 counts as before the closed
  // year, one on 2 January belongs to it.
  const Case cases[] = {
      {"left before the closed year", [&](master::FieldBytes m) { left_on(m, 30, 6, 2025); }, 99},
      {"left on 1 January of the closed year", [&](master::FieldBytes m) { left_on(m, 1, 1, 2026); }, 99},
      {"left within the closed year", [&](master::FieldBytes m) { left_on(m, 2, 1, 2026); }, 0},
      {"a pension contribution of kind L keeps him",
       [&](master::FieldBytes m) {
         left_on(m, 30, 6, 2025);
         // The kind and the rate type are both filled in the same row, which makes it a
         // contribution still in use.
         m.set_ch(master::Member(kf::PP, 2, master::pp_row::DRUH), 'L');
         m.set_u8(master::Member(kf::PP, 2, master::pp_row::TYPSAZ), 3);
       },
       0},
      {"sick days carried keep him",
       [&](master::FieldBytes m) {
         left_on(m, 30, 6, 2025);
         m.set_i16(kf::KDNYNEMOC, 4);
       },
       0},
      {"a taxable income of the closed year keeps him",
       [&](master::FieldBytes m) {
         left_on(m, 30, 6, 2025);
         m.set_i32(kf::ZDANPRIJEM, 5000);
       },
       0},
      {"marked to be kept (2)",
       [&](master::FieldBytes m) {
         left_on(m, 30, 6, 2025);
         m.set_u8(kf::EINDIKACEZRUSENEVETY, 2);
       },
       2},
      {"in employment", [](master::FieldBytes m) { m.set_u8(kf::PRACSTAV, 0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::KmenRecord rec;
    c.arrange(rec.f());
    // The mark 99 is for the time of the year change only; the monthly step that follows makes it
    // 1.
    mainwindow::ResetEmployeeForNewYear(rec.f(), 1, kJanuary2027);
    EXPECT_EQ(rec.f().u8(kf::EINDIKACEZRUSENEVETY), c.want);
  }
}

// A computed company period with its reports built, started through the new
// month with the initialisation the main window gives it.
class NewMonthInitTest : public ::testing::Test {
 public:
  // A method of its own and not SetUp, because each test picks the month to be closed. Loops call
  // it once per case, with TearDown at the end of each round.
  void open(int month) {
    // The parameter record's items by name, as the program loads them at start.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = month});
    auto employees = samples::RunFixture::three_employees();
    // The first employee is newly entered and the second has an agreement, while the third is an
    // ordinary employment. Later checks rely on these positions.
    employees[0].work_state = 10;
    employees[1].employment = 1;
    run_->write_period_files(employees);
    // MZ_RKAL.DTA is not among the empty files: a real calendar is created for it below, from
    // which the new month's day counts can be taken.
    for (const char* name : {"MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      std::ofstream(run_->data_dir() + name, std::ios::binary);
    sp().EnsurePayrollLockFiles();
    out_dir_ = sp().GetPeriodDataDir(0);
    (void)records::TRocKalData_obj::Create(2026, true, out_dir_ + "MZ_RKAL.DTA");
    overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::VYPOCETMEZD.file_offset, 1);
    overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::VYTVORENISESTAVVYUCTOVANI.file_offset, 1);
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
    base::TParamSpust_obj next(sp());
    // For December this gives month 13, the folder in which January of the next year is opened.
    next.SetPeriod(static_cast<std::uint8_t>(month + 1), 1);
    next_dir_ = next.GetPeriodDataDir(0);
    steps_ = {};
    steps_.confirm = [] { return true; };
    steps_.backup = [](int) { return true; };
    // The real initialisation runs here, so these tests pass through the complete change of month;
    // confirmation, backup and salary history remain simple answers.
    steps_.initialise = [](bool december) { return mainwindow::InitNewMonthData(december); };
    // The salary history fill after the month needs the personnel records
    // this company does not keep; it has tests of its own.
    steps_.fill_salary_history = [] { return true; };
  }
  // May run twice in a row, at the end of a loop round and again after the test, and finds nothing
  // left to release the second time.
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // The current period's employees changed and saved as the program does.
  void change_employees(const std::function<void(master::FieldBytes, int)>& change) {
    // The company parameters are dropped and loaded again before the master file is read, so that
    // the list works with the current period. They are dropped once more afterwards, so the month
    // starts without any loaded earlier.
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    // Employees are passed by their position in the list, the order in which open() set them up.
    for (int i = 0; i < list.Count(); ++i) change(list.RecordAt(i)->m(), i);
    ASSERT_TRUE(list.SaveAll()) << dialogs().texts();
    params::ResetCompanyParams();
  }
  std::vector<master::KmenImage> employees() {
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    // The records are copied out, because the list that owns them ends with this method while the
    // tests go on reading them.
    std::vector<master::KmenImage> images;
    for (int i = 0; i < list.Count(); ++i) images.push_back(list.RecordAt(i)->Image());
    return images;
  }

  // First member, hence the last to be destroyed: the fixture's other members may still raise
  // dialogs while they go.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  mainwindow::TNewMonthSteps steps_;
  std::string out_dir_, next_dir_;
};

TEST_F(NewMonthInitTest, AComputedJanuaryOpensFebruaryWithTheEmployeesMovedOn) {
  open(1);
  // Switches on the log of personal data, without which the two entries checked at the end would
  // not be expected.
  overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::GDPRLOGRESTRUKTURA.file_offset, 1);
  // January's marks: the checked attendance transfer, the refunds
  // transferred, the mark of the year.
  overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::KONTROLAPREVODUDAZ.file_offset, 1);
  overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::VRATKYPRIHRANY.file_offset, 1);
  overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::ROCNIPRIZNAK.file_offset, 4);
  // Every item set here is one that the monthly step has to clear or move. The values are not 0,
  // so a 0 in February is a result and not a leftover.
  change_employees([](master::FieldBytes m, int i) {
    if (i == 2) {  // left in January
      m.set_u8(kf::PRACSTAV, 20);
      m.set_date(kf::SKUTVYSTUP, core::TYPDATUM{15, 1, 2026});
    }
    m.set_u8(kf::MESP, static_cast<std::uint8_t>(i + 1));
    // Slot 13 is the month being closed. The second employee's 30001 must turn up in slot 12, and
    // the 500 from slot 1 in slot 0.
    m.set_i32(kf::VYMZAKLNP, 30000 + i, 13);
    m.set_i32(kf::VYMZAKLNP, 500, 1);
    m.set_u8(kf::POJISTENMES, 1);
    m.set_i32(kf::DPCODPRHODVMES, 2500, 13);
  });
  // Taken after the employees have been saved, as the closed month must remain in exactly this
  // condition.
  const std::string january_master = init_file_text(out_dir_ + "MZ_KMEN.DTA");
  // the closed month's report sets and work files
  const std::string january_reports = sp().GetPeriodSesDir();
  fs::create_directories(january_reports);
  // Four generated report files and one of the user's own. All lie in January's folder; February
  // must receive only VLASTNI.SES, and January must keep its own.
  for (const char* name : {"MZ_INSTR.SES", "MZ_PROT.SLU", "A.KMU", "MZ_X.MIN", "VLASTNI.SES"})
    std::ofstream(january_reports + name) << "x";
  for (const char* name : {"NPRIPR.DTA", "SAVE_MZ_KMEN.DTA", "VYSTUP.TXT"}) std::ofstream(out_dir_ + name) << "x";

  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 2);
  EXPECT_EQ(sp().GetState(), 1);

  std::unique_ptr<params::TParam> p = params::TParam::Open(sp().GetParamFilePath());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetMonth(), 2);
  EXPECT_EQ(p->GetYear(), 2026);
  // The parameter record has its own notion of the state, a letter, which must agree with the 1 in
  // the start parameters.
  EXPECT_EQ(p->GetStateLetter(), "I");
  EXPECT_EQ(params::MemI32(p->Record(), params::item::P023), 0);
  EXPECT_FALSE(p->IsParamP024Set());
  // The days of the new month, worked out from the calendar: 28 in February 2026, with 20 working
  // days among them.
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P305), 28);
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P099), 20);  // February 2026: no public holiday
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P079), 0);
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P310), 0);
  // The mark of the year outlives a change of month, while the two marks of the closed month above
  // are cleared. Only a change of year resets it, as the December test shows.
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P309), 4);
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P080), 0);
  // The parameter file is let go before employees() loads the company's parameters from it again.
  p.reset();

  const std::vector<master::KmenImage> feb = employees();
  ASSERT_EQ(feb.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const master::FieldBytes m = feb[static_cast<std::size_t>(i)].m();
    EXPECT_EQ(m.u8(kf::MESP), 0);
    EXPECT_EQ(m.i32(kf::VYMZAKLNP, 13), 0);
    EXPECT_EQ(m.u8(kf::POJISTENMES), 0);
  }
  const master::FieldBytes entered = feb[0].m();
  EXPECT_EQ(entered.u8(kf::PRACSTAV), 0);
  // Remembers that the employee was entered in the month before. The status itself no longer
  // tells, having gone from 10 to 0.
  EXPECT_EQ(entered.u8(kf::INDIKZAVEDMINMES), 1);
  const master::FieldBytes working = feb[1].m();
  EXPECT_EQ(working.i32(kf::VYMZAKLNP, 12), 30001);
  // The history has moved by exactly one place, from slot 1 to slot 0.
  EXPECT_EQ(working.i32(kf::VYMZAKLNP, 0), 500);
  EXPECT_EQ(working.u8(kf::POJISTENMINMES), 1);
  EXPECT_EQ(working.i32(kf::DPCODPRHODVMES, 12), 2500);  // the agreement's hours moved on
  EXPECT_EQ(working.u8(kf::PRODLRO_M), 2);
  // the file is labelled with the month it now holds; January's stays as it was
  (void)params::CompanyParams();
  master::TExtObjectListKmen list;
  (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
  EXPECT_EQ(list.LabelMonth, 2);
  // Rewriting the employees for February must not reach back into the file that January keeps as
  // its record.
  EXPECT_TRUE(init_file_text(out_dir_ + "MZ_KMEN.DTA") == january_master);
  base::TParamSpust_obj february(sp());
  const std::string february_reports = february.GetPeriodSesDir();
  EXPECT_TRUE(fs::exists(february_reports + "VLASTNI.SES"));
  for (const char* gone : {"MZ_INSTR.SES", "MZ_PROT.SLU", "A.KMU", "MZ_X.MIN"})
    EXPECT_FALSE(fs::exists(february_reports + gone)) << gone;
  for (const char* gone : {"NPRIPR.DTA", "SAVE_MZ_KMEN.DTA", "VYSTUP.TXT"})
    EXPECT_FALSE(fs::exists(next_dir_ + gone)) << gone;
  // The clean-up concerns the new month's copy alone.
  EXPECT_TRUE(fs::exists(january_reports + "MZ_INSTR.SES"));
  // the GDPR log: the employee entered in February, the one who left in January
  records::TExtObjectListGdprLog gdpr;
  (void)gdpr.Load(nullptr);
  // Two of the three employees are logged: one entered and one left. The second, who simply went
  // on working, leaves no entry.
  ASSERT_EQ(gdpr.Count(), 2);
  EXPECT_EQ(gdpr.RecordAt(0)->ActionCode(), 8);
  EXPECT_EQ(gdpr.RecordAt(0)->EmployeeId(), feb[0].m().i32(kf::ID_ZAM));
  // An entry is logged for the opened month, since the employee counts from then on, whereas the
  // departure below is logged for January, in which it happened.
  EXPECT_EQ(gdpr.RecordAt(0)->Period(), (core::TYPOBDOBI{2, 2026}));
  EXPECT_EQ(gdpr.RecordAt(0)->Note(), "Zahájení období: 01/2026 -> 02/2026");
  EXPECT_EQ(gdpr.RecordAt(1)->ActionCode(), 9);
  EXPECT_EQ(gdpr.RecordAt(1)->EmployeeId(), feb[2].m().i32(kf::ID_ZAM));
  EXPECT_EQ(gdpr.RecordAt(1)->Period(), (core::TYPOBDOBI{1, 2026}));
  // the company log has the new month
  records::TExtObjectListFirmaLog log;
  (void)log.Load(nullptr);
  ASSERT_GT(log.Count(), 0);
  // The change of month is the newest line of the company log, hence the last record.
  EXPECT_EQ(log.RecordAt(log.Count() - 1)->ActionCode(), 6);
}

TEST_F(NewMonthInitTest, MarchOpensAprilWithTheQuarterRolledOn) {
  open(3);
  // All three get the same figures, so the difference seen in April comes from their status alone:
  // the first has status 10 from open() and is passed over.
  change_employees([](master::FieldBytes m, int) {
    m.set_i32(kf::PRUMZP, 21000);
    m.set_i32(kf::HODCTVRTLETI, 50000);
    m.set_i32(kf::HRUBAMZDACTVRTLETI, 150000);
    m.set_i32(kf::TPD_Q, 400);
    m.set_i32(kf::TPD_NASLQ, 380);
  });
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 4);
  const std::vector<master::KmenImage> april = employees();
  ASSERT_EQ(april.size(), 3u);
  // the employee entered in March has no quarter of his own yet
  EXPECT_EQ(april[0].m().i32(kf::PRUMZP), 21000);
  const master::FieldBytes m = april[1].m();
  EXPECT_EQ(m.i32(kf::PRUMZPMINQ), 21000);
  // 150000 over 500.00 hours is 300.00. This employee has an agreement, and the amount lies above
  // the minimum wage, so it is not raised.
  EXPECT_EQ(m.i32(kf::PRUMZP), 30000);
  EXPECT_EQ(m.i32(kf::HODCTVRTLETI), 0);
  EXPECT_EQ(m.i32(kf::TPD_MINQ), 400);
  EXPECT_EQ(m.i32(kf::TPD_Q), 380);
}

// A December with the closed year's wage lists (one D record per employee
// at his place in the master file) and last year's in the archive.
class NewYearTest : public NewMonthInitTest {
 public:
  // Builds on open(12) and adds what only a year change needs: wage lists for the closed year, an
  // archive and an employee who left long ago.
  void open_december() {
    open(12);
    overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::GDPRLOGRESTRUKTURA.file_offset, 1);
    change_employees([](master::FieldBytes m, int i) {
      // Overrides the newly entered status that open() gives the first employee, so that he counts
      // as working throughout the year.
      m.set_u8(kf::PRACSTAV, 0);
      // The old link to last year's wage lists. After the change the same 9 must be found as the
      // link to the year before last.
      m.set_i32(kf::MZLPOSMINROK, 9);
      m.set_i32(kf::VYMZAKLNP, 31000, 13);
      // Given to all three, though only the second has such days in his December wage list. In
      // January the first one's count must be 0, which shows that the wage lists decide and not
      // this item.
      m.set_u8(kf::DNYOTCOVSKE, 7);
      if (i == 1) {  // the hand-worked one
        m.set_u8(kf::PRACPOMER, 0);
        // Chosen to be worked out by hand: 80 - 16 - 40 = 24 are still open, and 10 + 160 - 24 =
        // 146 go into the new year.
        m.set_i32(kf::DOVCERPANIHOD, 80);
        m.set_i32(kf::DOVDODATKOVAHOD, 16);
        m.set_i32(kf::DOVPREVODHOD, 40);
        m.set_i32(kf::DOVZUSTPREDCHROKYHOD, 10);
        m.set_i32(kf::DOVNAROKHOD, 160);
        m.set_i32(kf::ZAKLZVLDANE, 480000);
        m.set_i16(kf::TYDENUVAZVMES, 375, 12);
      }
      if (i == 2) {  // left in 2024, nothing keeps him
        // A departure in March 2024 with no income or other open item is what makes the year step
        // cancel a record.
        m.set_u8(kf::PRACSTAV, 20);
        m.set_u8(kf::VYSTUPD, 31);
        m.set_u8(kf::VYSTUPM, 3);
        m.set_u16(kf::VYSTUPR, 2024);
      }
    });
    const std::vector<master::KmenImage> staff = employees();
    {
      // The stream lives in a block of its own and is closed before the file is read for
      // december_wage_lists_ below.
      auto stream = payrolldata::TMzlPolStream::CreateForUpdate(out_dir_ + "MZ_MZLMP.DTA", 1);
      ASSERT_TRUE(stream->WriteFileLabel('L', false));
      for (const master::KmenImage& e : staff) {
        payrolldata::TWageListDRecord r{};
        platform::ByteView sheet = payrolldata::WageListFields(r);
        sheet.set(payrolldata::mzlmp::ID_ZAM, e.m().i32(kf::ID_ZAM));
        // the hand-worked one had paternity days in December (calendar
        // days, item 29, in the high half of the day entries)
        if (e.m().i32(kf::ID_ZAM) == staff[1].m().i32(kf::ID_ZAM))
          payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, 12))
              .set(payrolldata::mzlmes::SKUP4H, 29, 7);
        // Each wage list is written at the employee's place in the master file. The year change
        // uses that place as his link, and a record with another ID there makes it fail.
        ASSERT_TRUE(stream->WriteRecord(r, e.m().u16(kf::FPOS)));
      }
    }
    archive_ = sp().GetArchiveDir();
    fs::create_directories(archive_);
    // Short texts will do, since this file is renamed and compared but not read as wage lists by
    // these checks.
    std::ofstream(archive_ + "MZ_MLMPL.DTA", std::ios::binary) << "the wage lists of 2025";
    std::ofstream(out_dir_ + "MZ_DOVOL.DTA", std::ios::binary) << "holiday drawn in 2026";
    // The file as it stands before the change. Successful changes must bring the same bytes into
    // the archive, and failed ones must leave them here.
    december_wage_lists_ = init_file_text(out_dir_ + "MZ_MZLMP.DTA");
  }
  std::string archive_, december_wage_lists_;
};

// The protocol windows shown, as their lines.
struct ProtocolLines : core::IProtocolViewer {
  // Does not own the vector: it must be declared before the viewer that is given its address, so
  // that it lives longer.
  explicit ProtocolLines(std::vector<std::string>* lines) : lines_(lines) {}
  int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings&) override {
    // Lines of all windows go into one list, in the order shown. Tests look for a line and do not
    // depend on which window had it.
    for (const auto& l : protocol.Lines()) lines_->push_back(l.Text);
    return 1;
  }
  std::vector<std::string>* lines_;
};

TEST_F(NewYearTest, DecemberOpensJanuaryOfTheNextYearInFolder13) {
  open_december();
  // a supplement whose rate type the next version drops
  change_employees([](master::FieldBytes m, int i) {
    // The rate type 13 in row 2 must be named in the protocol as a value the next version no
    // longer knows; it is a warning, and the year still opens.
    if (i == 0) m.set_u8(master::Member(kf::PP, 2, master::pp_row::TYPSAZ), 13);
  });
  overwrite_byte_at(out_dir_ + "MZ_PARAM.DTA", params::mzparam::ROCNIPRIZNAK.file_offset, 4);
  // Last year's reconciliation file left empty: it goes.
  const std::string empty_last_year = sp().GetTaxReconciliationDir() + "RZ25RD.DTA";
  fs::create_directories(sp().GetTaxReconciliationDir());
  // Creates the file and writes nothing to it, which is the condition under which it is removed.
  std::ofstream(empty_last_year, std::ios::binary).flush();
  // Income and advance tax of the second employee, to be found again in his record of the
  // reconciliation file.
  change_employees([](master::FieldBytes m, int i) {
    if (i == 1) {
      m.set_i32(kf::ZDANPRIJEM, 412000);
      m.set_i32(kf::DANZALOHA, 61800);
    }
  });
  std::vector<std::string> protocol;
  core::ScopedProtocolViewer viewer(std::make_unique<ProtocolLines>(&protocol));
  ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
  EXPECT_FALSE(fs::exists(empty_last_year));
  EXPECT_NE(dialogs().texts().find("Je zapotřebí abyste si v IN 01/2025"), std::string::npos);
  // No message may ask the user to contact the maker of the program, as the dialogs about internal
  // errors do.
  EXPECT_EQ(dialogs().texts().find("naši firmu"), std::string::npos) << dialogs().texts();
  EXPECT_NE(std::find(protocol.begin(), protocol.end(), "Údaj MZDY: 14b má hodnotu, kterou v nové verzi 2025 zrušíme: 13"),
            protocol.end());
  // The start parameters count on to 13, after the folder, while the parameter file below says
  // month 1 of 2027. Code that needs the calendar month has to know which of the two it has.
  EXPECT_EQ(sp().GetMonth(), 13);
  EXPECT_EQ(sp().GetState(), 1);
  std::unique_ptr<params::TParam> p = params::TParam::Open(sp().GetParamFilePath());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetMonth(), 1);
  EXPECT_EQ(p->GetYear(), 2027);
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P305), 31);
  // The year's mark starts anew; the new year's files were checked before
  // their indexing.
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P309), 0);
  // Unlike in an ordinary month, the mark stays set after a year change: the initialisation wrote
  // it after the clearing, and it is the request to have the files checked.
  EXPECT_EQ(params::MemU8(p->Record(), params::item::P080), 1);
  p.reset();

  // The yearly files start empty: no wage lists yet, and the holiday
  // draws (made by the check the year change asks for before indexing)
  // a label and one record per employee holding only his ID; the closed
  // year's wage lists are the archive's last year's and 2025's the year
  // before's.
  {
    const std::string draws = init_file_text(next_dir_ + "MZ_DOVOL.DTA");
    // Four records of 6301 bytes, the label and three employees. The text put there in December is
    // gone, so the file was not carried over.
    ASSERT_EQ(draws.size(), 4u * 6301u);
    for (std::size_t r = 1; r < 4; ++r) {
      const std::string record = draws.substr(r * 6301, 6301);
      EXPECT_NE(record.substr(0, 4), std::string(4, '\0')) << r;
      // After the four bytes of the ID the remaining 6297 must all be zero: no draws have been
      // entered in the new year.
      EXPECT_EQ(record.substr(4), std::string(6297, '\0')) << r;
    }
  }
  EXPECT_FALSE(fs::exists(next_dir_ + "MZ_MZLMP.DTA"));
  // Last year's lists have been renamed and not copied, while December's own remain in place and
  // only a copy goes to the archive.
  EXPECT_FALSE(fs::exists(archive_ + "MZ_MLMPL.DTA"));
  EXPECT_EQ(init_file_text(archive_ + "MZ_MPL13.DTA"), "the wage lists of 2025");
  EXPECT_TRUE(init_file_text(archive_ + "MZ_ML13.DTA") == december_wage_lists_);
  EXPECT_TRUE(fs::exists(out_dir_ + "MZ_MZLMP.DTA"));
  // The closed year's reconciliation base: a record for each employee who
  // takes part (not the long departed one without income), with his year.
  const std::string reconciliation = sp().GetTaxReconciliationDir() + "RZ26RD.DTA";
  ASSERT_TRUE(fs::exists(reconciliation));
  EXPECT_EQ(init_file_text(reconciliation)[7], 'D');
  {
    const std::string bytes = init_file_text(reconciliation);
    const std::size_t length = payrolldata::kRzdFileRecordLength;
    // A leading record and two employees. The departed one without income is left out, so three
    // records here mean two people.
    ASSERT_EQ(bytes.size(), 3 * length);
    std::vector<payrolldata::Type_RZD_obj> base(2);
    for (std::size_t n = 1; n <= 2; ++n)
      base[n - 1].FromFileRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * length,
                                 static_cast<std::int32_t>(n));
    const auto& january_staff = employees();
    EXPECT_EQ(base[0].EmployeeId(), january_staff[0].m().i32(kf::ID_ZAM));
    const payrolldata::Type_RZD_obj& worked = base[1];
    EXPECT_EQ(worked.EmployeeId(), january_staff[1].m().i32(kf::ID_ZAM));
    // The amounts come from ZDANPRIJEM and DANZALOHA as set before the change, so they must be
    // collected before the year step clears or moves the yearly sums.
    EXPECT_EQ(worked.Fields().i32(payrolldata::rzd::PRIJEM), 412000);
    EXPECT_EQ(worked.Fields().i32(payrolldata::rzd::ZALOHY), 61800);
    EXPECT_EQ(worked.Fields().text(payrolldata::rzd::PRIJMENI),
              core::TrimSpaces(january_staff[1].m().text(kf::PRIJMENI)));
  }

  const std::vector<master::KmenImage> january = employees();
  ASSERT_EQ(january.size(), 3u);
  // Every employee finds his closed year's wage lists through his link.
  auto last_year = payrolldata::TMzlPolStream::CreateForRead(sp().GetWageListFilePath(true), 0);
  ASSERT_TRUE(last_year);
  for (const master::KmenImage& e : january) {
    SCOPED_TRACE(e.m().i32(kf::ID_ZAM));
    EXPECT_EQ(e.m().i32(kf::MZLPOSPREDLONI), 9);
    payrolldata::TWageListDRecord r{};
    // The link is followed as the program would: it must lead to a record that can be read, with 0
    // for success, and that carries this employee's own ID.
    ASSERT_EQ(last_year->ReadRecord(r, e.m().i32(kf::MZLPOSMINROK)), 0);
    EXPECT_EQ(payrolldata::WageListFields(r).i32(payrolldata::mzlmp::ID_ZAM), e.m().i32(kf::ID_ZAM));
  }

  const master::FieldBytes worked = january[1].m();
  // A small table, so that each figure that fails is named. The expected values all trace back to
  // what open_december() set for the second employee.
  struct Carried {
    const char* name;
    std::int32_t got, want;
  };
  const Carried carried[] = {
      {"holiday left over (10 + 160 - 24)", worked.i32(kf::DOVZUSTPREDCHROKYHOD), 146},
      {"holiday taken this year", worked.i32(kf::DOVCERPANIHOD), 0},
      {"transferred holiday", worked.i32(kf::DOVPREVODHOD), 0},
      {"last year's tax base", worked.i32(kf::ZAKLZVLDANELR), 480000},
      {"this year's tax base", worked.i32(kf::ZAKLZVLDANE), 0},
      {"December's weekly hours kept as last year's", worked.i16(kf::TYDENUVAZVMESMR, 12), 375},
      {"December's assessment base in the history", worked.i32(kf::VYMZAKLNP, 12), 31000},
      {"paternity days of December kept", worked.u8(kf::DNYOTCOVSKE), 7},
      {"the history window starts in January 2026", worked.u16(kf::PRODLRO_R) * 100 + worked.u8(kf::PRODLRO_M),
       202601},
  };
  // For the history window, year × 100 + month makes one number, 202601 for January 2026.
  for (const Carried& c : carried) EXPECT_EQ(c.got, c.want) << c.name;

  // The long departed one is cancelled and logged as such for December.
  EXPECT_EQ(january[2].m().u8(kf::EINDIKACEZRUSENEVETY), 1);
  // Still employed, so not cancelled. The departed one has the mark 1 above: the year step gave
  // him 99 and the monthly step after it turned that into 1.
  EXPECT_EQ(january[0].m().u8(kf::EINDIKACEZRUSENEVETY), 0);
  EXPECT_EQ(january[0].m().u8(kf::DNYOTCOVSKE), 0);  // none in his December
  records::TExtObjectListGdprLog gdpr;
  (void)gdpr.Load(nullptr);
  ASSERT_GE(gdpr.Count(), 1);
  // The cancellation is the newest entry, and it is logged for the closed December, not for the
  // January in which it takes effect.
  const auto* cancelled = gdpr.RecordAt(gdpr.Count() - 1);
  EXPECT_EQ(cancelled->ActionCode(), 11);
  EXPECT_EQ(cancelled->EmployeeId(), january[2].m().i32(kf::ID_ZAM));
  EXPECT_EQ(cancelled->Period(), (core::TYPOBDOBI{12, 2026}));
  EXPECT_EQ(cancelled->Note(), "Zahájení období: 12/2026 -> 01/2027");
}

// A company of client switch C gets the new year's entitlements of the
// employees carried into January, in its own file below the suite program
// folder; a company not on the list gets none.
TEST_F(NewYearTest, ACompanyOfClientSwitchCGetsTheNewYearsEntitlementsOfItsEmployees) {
  struct Case {
    const char* name;
    bool on_list;
    std::function<void(NewYearTest&, const std::string& id)> arrange;
  };
  const Case cases[] = {
      {"not on the list", false, nullptr},
      {"on the list", true, nullptr},
      // The target folder cannot be made: the file stays in January's
      // folder, the move says so and the month opens.
      {"target blocked", true,
       [](NewYearTest& t, const std::string&) {
         // A file named CSV stands where the folder is needed, so the folder cannot be made and
         // the move has nowhere to go.
         std::ofstream(t.sp().GetSuiteProgramDir() + "CSV", std::ios::binary) << "a file, not a folder";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs its own December, since a successful change of year uses it up.
    open_december();
    params::ResetCompanyParams();
    // The list must name this company's own ID, which only the loaded parameters give. They are
    // dropped before and after, so that the month starts without them.
    const std::string id = params::CompanyParams().GetCompanyId();
    params::ResetCompanyParams();
    ASSERT_FALSE(id.empty());
    params::SetClientIdList(params::ClientIdSet::C, c.on_list ? std::vector<std::string>{id}
                                                              : std::vector<std::string>{});
    const std::string target = sp().GetSuiteProgramDir() + "CSV/" + id + ".CSV";
    if (c.arrange) c.arrange(*this, id);
    // The personnel numbers are read before the change, as the expected file is written in terms
    // of the December employees.
    const std::vector<master::KmenImage> december = employees();
    ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
    // The list of clients is global; it is emptied at once, so that it does not reach the next
    // case or another test.
    params::SetClientIdList(params::ClientIdSet::C, {});
    if (!c.on_list) {
      EXPECT_FALSE(fs::exists(target));
      EXPECT_FALSE(fs::exists(next_dir_ + id + ".TXT"));
      TearDown();
      continue;
    }
    // Employees 0 and 1 work on; 2 left long ago and is cancelled by the
    // year change. The first starts with the statutory 160 hours, the
    // second (entitled to 80 hours) with his 0.16 additional hours and the
    // 1.46 hours left from the years before: 81.62 h at 4 hours a day, a
    // fifth of his actual 20-hour week (item 28), not of the legal 40 hours.
    const auto number = [&](std::size_t i) { return std::to_string(december[i].m().i32(kf::OSCIS)); };
    // Days are hours divided by the daily hours: 160 / 8 gives 20,00, and 81.62 / 4 = 20.405 is
    // written as 20,40. The third employee has no line.
    const std::string expected =
        number(0) + ";20,00;01.01.2027\r\n" + number(1) + ";20,40;01.01.2027\r\n";
    if (c.arrange) {
      // The finished file is kept where it was made, with its full content, so the user can move
      // it by hand.
      EXPECT_EQ(init_file_text(next_dir_ + id + ".TXT"), expected);
      EXPECT_NE(dialogs().texts().find("Nepodařil se přesun Exportu dovolených do cílové složky\r" + target),
                std::string::npos)
          << dialogs().texts();
    } else {
      EXPECT_EQ(init_file_text(target), expected);
      // After a successful move no second copy remains in January's folder.
      EXPECT_FALSE(fs::exists(next_dir_ + id + ".TXT"));
    }
    TearDown();
  }
}

// The new year's file that cannot be written fails the year change like
// any other of its steps: December stays as it was.
TEST_F(NewYearTest, AnEntitlementFileThatCannotBeWrittenLeavesDecemberAsItWas) {
  open_december();
  params::ResetCompanyParams();
  const std::string id = params::CompanyParams().GetCompanyId();
  params::ResetCompanyParams();
  params::SetClientIdList(params::ClientIdSet::C, {id});
  const std::string master = init_file_text(out_dir_ + "MZ_KMEN.DTA");
  // The suite program folder's CSV target is fine; the file itself cannot
  // be made in January's folder.
  fs::create_directories(next_dir_ + id + ".TXT");
  // A folder already bears the name of the file, so writing fails. This failure stops the year
  // change, unlike a failed move to the target in the test before.
  EXPECT_FALSE(mainwindow::StartNewMonth(steps_));
  params::SetClientIdList(params::ClientIdSet::C, {});
  EXPECT_NE(dialogs().texts().find("Při vytváření exportu nároku dovolených došlo k chybě"), std::string::npos)
      << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 12);
  EXPECT_EQ(sp().GetState(), 2);
  // The whole of January's folder has to go, including the folder the test put there itself.
  EXPECT_FALSE(fs::exists(next_dir_));
  EXPECT_TRUE(init_file_text(out_dir_ + "MZ_KMEN.DTA") == master);
  EXPECT_TRUE(init_file_text(out_dir_ + "MZ_MZLMP.DTA") == december_wage_lists_);
  // The archive is part of what must be left as before: last year's lists still have their usual
  // name.
  EXPECT_EQ(init_file_text(archive_ + "MZ_MLMPL.DTA"), "the wage lists of 2025");
  EXPECT_FALSE(fs::exists(sp().GetSuiteProgramDir() + "CSV/" + id + ".CSV"));
}

// The cases fail at different depths, from reading the master file to the backup of the
// reconciliation file, and all must end in the same December. The later the failure, the more has
// already been written and must be undone.
TEST_F(NewYearTest, AFailedYearChangeLeavesDecemberAsItWas) {
  struct Case {
    const char* name;
    std::function<void(NewYearTest&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"the master file cut short",
       [](NewYearTest& t) {
         const std::string path = t.out_dir_ + "MZ_KMEN.DTA";
         fs::resize_file(path, fs::file_size(path) - 100);
       },
       "Zahájení se nezdařilo"},
      {"a wage-list link points at another employee",
       [](NewYearTest& t) {
         auto stream = payrolldata::TMzlPolStream::CreateForUpdate(t.out_dir_ + "MZ_MZLMP.DTA", 1);
         payrolldata::TWageListDRecord r{};
         // An ID that no employee has, written at place 2, so the link of the employee with that
         // place leads to somebody else's wage list.
         payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, 999999);
         ASSERT_TRUE(stream->WriteRecord(r, 2));
         stream.reset();
         // The stream is closed first and the kept copy renewed, because the test itself has
         // changed the file; the comparison at the end is meant to show only what the year change
         // did.
         t.december_wage_lists_ = init_file_text(t.out_dir_ + "MZ_MZLMP.DTA");
       },
       "má chybný odkaz do souboru mzdových listů"},
      {"the restructure fails", [](NewYearTest& t) { t.steps_.restructure = [] { return false; }; },
       "(restruktura)"},
      {"the reconciliation file's backup fails",
       [](NewYearTest& t) { t.steps_.backup = [](int kind) { return kind != 2; }; }, "Vracíme zpět do 12 OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_december();
    c.arrange(*this);
    // Read after the case has done its damage, so that the damage counts as the state to be
    // preserved.
    const std::string master = init_file_text(out_dir_ + "MZ_KMEN.DTA");
    const std::string param = init_file_text(out_dir_ + "MZ_PARAM.DTA");
    EXPECT_FALSE(mainwindow::StartNewMonth(steps_));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_EQ(sp().GetMonth(), 12);
    EXPECT_EQ(sp().GetState(), 2);
    EXPECT_FALSE(fs::exists(next_dir_));
    EXPECT_TRUE(init_file_text(out_dir_ + "MZ_KMEN.DTA") == master);
    EXPECT_TRUE(init_file_text(out_dir_ + "MZ_PARAM.DTA") == param);
    EXPECT_TRUE(init_file_text(out_dir_ + "MZ_MZLMP.DTA") == december_wage_lists_);
    EXPECT_EQ(init_file_text(archive_ + "MZ_MLMPL.DTA"), "the wage lists of 2025");
    // Neither of the archive names a year change creates may be there, not even when the failure
    // came after they were made.
    EXPECT_FALSE(fs::exists(archive_ + "MZ_ML13.DTA"));
    EXPECT_FALSE(fs::exists(archive_ + "MZ_MPL13.DTA"));
    TearDown();
  }
}

// Every file under `root` (path relative to it) with its bytes.
std::map<std::string, std::string> files_below(const std::string& root) {
  // A map is ordered by path, so two trees compare equal whatever order the file system lists them
  // in.
  std::map<std::string, std::string> files;
  // Folders are entered with a fixed text, so an empty folder that appears or disappears also
  // makes a difference. A root that does not exist throws.
  for (const auto& e : fs::recursive_directory_iterator(root))
    files[fs::relative(e.path(), root).string()] = e.is_regular_file() ? init_file_text(e.path().string()) : "<dir>";
  return files;
}

// A December whose archive still holds the previous year change's files,
// changed over to January of the next year.
class YearChangeBackTest : public NewYearTest {
 public:
  void change_year() {
    open_december();
    // The two names that the year change is about to use are already taken by older files. Going
    // back must restore these as well, and not merely remove what the change had put in their
    // place.
    std::ofstream(archive_ + "MZ_ML13.DTA", std::ios::binary) << "the wage lists of 2025, as January 2026 had them";
    std::ofstream(archive_ + "MZ_MPL13.DTA", std::ios::binary) << "the wage lists of 2024";
    december_ = sp().GetMonthDir(true);
    // December and the archive are both recorded before the change; they are the measure for the
    // way back.
    december_tree_ = files_below(december_);
    archive_tree_ = files_below(archive_);
    ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
    ASSERT_EQ(sp().GetMonth(), 13);
    // Forgets the messages of the year change, so later checks see only what going back has to
    // say.
    dialogs().clear();
  }
  std::string december_;
  std::map<std::string, std::string> december_tree_, archive_tree_;
};

TEST_F(YearChangeBackTest, MonthBackFromTheNewJanuaryLeavesDecemberAndTheArchiveAsBeforeTheChange) {
  change_year();
  // Going back asks for confirmation, and the answer must be waiting before the call.
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MonthBack(false)) << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 12);
  EXPECT_EQ(sp().GetState(), 2);
  // The comparison covers every file and folder, so it also catches something left behind in
  // December or in the archive.
  EXPECT_TRUE(files_below(december_) == december_tree_);
  EXPECT_TRUE(files_below(archive_) == archive_tree_);
  // December reaches last year's wage lists under their usual name again.
  EXPECT_EQ(init_file_text(sp().GetWageListFilePath(true)), "the wage lists of 2025");
}

TEST_F(YearChangeBackTest, AFailedMonthBackLeavesTheNewJanuaryAsItWas) {
  struct Case {
    const char* name;
    std::function<void(YearChangeBackTest&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      // the closed year's lists are back already when the older ones fail
      {"a folder stands where last year's wage lists go back",
       [](YearChangeBackTest& t) {
         // A folder with a file in it cannot be replaced by a rename, so the step that returns
         // last year's lists must fail.
         fs::create_directories(t.archive_ + "MZ_MLMPL.DTA");
         std::ofstream(t.archive_ + "MZ_MLMPL.DTA/x") << "x";
       },
       ""},
      {"the month folder is held",
       [](YearChangeBackTest&) {
         (void)mainwindow::SetMonthBackRename([](const std::string&, const std::string&) { return false; });
       },
       "Adresář ve MZDY nelze přejmenovat."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    change_year();
    c.arrange(*this);
    // January and the archive are recorded after the case has prepared its obstacle, which
    // therefore belongs to the state to be kept.
    const std::string january = sp().GetMonthDir(true);
    const auto january_tree = files_below(january);
    const auto archive_tree = files_below(archive_);
    dialogs().queue_answer(platform::Answer::Yes);
    EXPECT_FALSE(mainwindow::MonthBack(false));
    (void)mainwindow::SetMonthBackRename({});
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_EQ(sp().GetMonth(), 13);
    EXPECT_EQ(sp().GetState(), 1);
    EXPECT_TRUE(files_below(january) == january_tree);
    // Whatever had already been moved back must be moved forward again: the archive is to look as
    // the new January needs it, not as December did.
    EXPECT_TRUE(files_below(archive_) == archive_tree);
    TearDown();
  }
}

// The client the installation names for it gets the yearly rise of the
// pension contribution in the employee's anniversary month, and its
// protocol is shown; any other company gets neither.
TEST_F(NewMonthInitTest, TheNamedClientsAnniversaryRaisesThePensionContribution) {
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "the named client" : "another company");
    // April is closed, so May is the month opened, the anniversary month set up below.
    open(4);
    params::ResetCompanyParams();
    const std::string id = params::CompanyParams().GetCompanyId();
    params::ResetCompanyParams();
    // The same employee data is used in both rounds, and only this list differs, so the list alone
    // decides on the rise.
    params::SetClientIdList(params::ClientIdSet::PensionIncrease,
                            listed ? std::vector<std::string>{id} : std::vector<std::string>{});
    // Employee 2 started in June 2020: May is his anniversary.
    change_employees([](master::FieldBytes m, int i) {
      // The other employees get no contribution, so the raised line in the protocol can only
      // concern this one.
      if (i != 1) return;
      m.set_u8(kf::NASTUPM, 6);
      m.set_u16(kf::NASTUPR, 2020);
      m.set_ch(master::Member(kf::PP, 1, master::pp_row::DRUH), 'X');
      m.set_u8(master::Member(kf::PP, 1, master::pp_row::TYPSAZ), 3);
      m.set_i32(master::Member(kf::PP, 1, master::pp_row::SAZBA), 800);
    });
    std::vector<std::string> protocol;
    core::ScopedProtocolViewer viewer(std::make_unique<ProtocolLines>(&protocol));
    ASSERT_TRUE(mainwindow::StartNewMonth(steps_)) << dialogs().texts();
    const std::vector<master::KmenImage> may = employees();
    ASSERT_EQ(may.size(), 3u);
    // The rate goes up by 100, from 800 to 900, when the company is listed and stays at 800 when
    // it is not.
    EXPECT_EQ(may[1].m().i32(master::Member(kf::PP, 1, master::pp_row::SAZBA)), listed ? 900 : 800);
    const std::string title =
        "Protokol: změna příspěvku zaměstnavatele na penzijní připojištění/spoření při zahájení do 05/2026";
    EXPECT_EQ(std::find(protocol.begin(), protocol.end(), title) != protocol.end(), listed);
    const auto raised = std::find_if(protocol.begin(), protocol.end(), [](const std::string& line) {
      // Only the end of the line is compared, as the part before it varies with the employee.
      return line.ends_with("Zaměstnanec má výročí zvýšení příspěvku PP. Nastavujeme na \"900\"");
    });
    EXPECT_EQ(raised != protocol.end(), listed);
    // The lists are global and must go back to their normal content before the next round or test.
    params::ResetClientIdLists();
    TearDown();
  }
}

TEST_F(NewMonthInitTest, LastYearsWageListLinksAreRepairedFromJanuarysCopy) {
  open(1);
  // All three begin with link 5, so afterwards it is clear who got a new link and who kept the
  // old.
  change_employees([](master::FieldBytes m, int) { m.set_i32(kf::MZLPOSMINROK, 5); });
  const std::vector<master::KmenImage> staff = employees();
  base::TParamSpust_obj january(sp());
  // The source is looked for in January's IN folder, although the company stands in January's OUT
  // state.
  january.SetPeriod(1, 1);
  fs::create_directories(january.GetPeriodDataDir(0));
  const std::string source = january.GetPeriodDataDir(0) + "MZ_MLMPL.DTA";
  const std::string target = sp().GetWageListFilePath(true);

  // Not there yet: nothing is linked.
  EXPECT_FALSE(mainwindow::RepairLastYearWageListLinks());
  EXPECT_NE(dialogs().texts().find("Nepodařilo se zkopírovat loňský soubor MzL"), std::string::npos);
  for (const master::KmenImage& e : employees()) EXPECT_EQ(e.m().i32(kf::MZLPOSMINROK), 5);

  {
    // the first employee twice (the later place counts), one stranger, none
    // for the second employee
    auto stream = payrolldata::TMzlPolStream::CreateForUpdate(source, 1);
    ASSERT_TRUE(stream->WriteFileLabel('L', false));
    // The places are 1 to 4: the first employee, the third, an unknown ID, and the first again.
    const std::int32_t ids[] = {staff[0].m().i32(kf::ID_ZAM), staff[2].m().i32(kf::ID_ZAM), 777777,
                                staff[0].m().i32(kf::ID_ZAM)};
    for (int k = 0; k < 4; ++k) {
      payrolldata::TWageListDRecord r{};
      payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, ids[k]);
      ASSERT_TRUE(stream->WriteRecord(r, k + 1));
    }
  }
  fs::create_directories(fs::path(target).parent_path());
  // An existing target is replaced by the copy, so a stale file does not survive the repair.
  std::ofstream(target, std::ios::binary) << "an older copy";
  ASSERT_TRUE(mainwindow::RepairLastYearWageListLinks()) << dialogs().texts();
  EXPECT_TRUE(init_file_text(target) == init_file_text(source));
  const std::vector<master::KmenImage> linked = employees();
  // Place 4 wins over place 1 for the first employee. The second is not in the file and keeps 5,
  // and the third gets place 2.
  EXPECT_EQ(linked[0].m().i32(kf::MZLPOSMINROK), 4);
  EXPECT_EQ(linked[1].m().i32(kf::MZLPOSMINROK), 5);
  EXPECT_EQ(linked[2].m().i32(kf::MZLPOSMINROK), 2);
}

TEST_F(NewMonthInitTest, January2026TakesLastYearsWeeklyHoursFromDecember) {
  open(1);
  params::ResetCompanyParams();
  // no December of 2025: nothing to do
  EXPECT_EQ(mainwindow::RepairMasterYearTransition(false), 1);
  // The December data is first written into the current period and then copied to the folder of
  // December 2025. The copying therefore has to happen before January's own values are set further
  // down.
  change_employees([](master::FieldBytes m, int i) {
    m.set_u8(kf::PRACSTAV, 0);
    m.set_u8(kf::INDIKZAVEDMINMES, 0);
    m.set_u16(kf::NASTUPR, 2020);
    m.set_i32(kf::TPD_Q, 0);
    m.set_i32(kf::OSCIS, 100 + i);
    for (int month = 1; month <= 12; ++month)
      m.set_i16(kf::TYDENUVAZVMES, static_cast<std::int16_t>(month == 12 ? 300 : 400), month);
  });
  base::TParamSpust_obj december(sp());
  // Month 12 in state 2 of the year before, the closed December from which the weekly hours are
  // read.
  const std::string december_dir = december.GetPrevYearPeriodDataDir(12, 2);
  fs::create_directories(december_dir);
  for (const char* name : {"MZ_PARAM.DTA", "MZ_KMEN.DTA", "MZ_KMEN2.DTA", "MZ_KMEN.LCK", "MZ_KMEN2.LCK"})
    if (fs::exists(out_dir_ + name)) fs::copy_file(out_dir_ + name, december_dir + name);
  // January's own records: the year's months start empty; the third
  // employee's personal number no longer matches December's.
  change_employees([](master::FieldBytes m, int i) {
    // Empty months mean that last year's hours cannot come from January's own record, only from
    // December's.
    for (int month = 1; month <= 12; ++month) m.set_i16(kf::TYDENUVAZVMES, 0, month);
    if (i == 2) m.set_i32(kf::OSCIS, 999);
  });

  // The result 3 means repaired; 1, before and after it, means that there was nothing to do.
  EXPECT_EQ(mainwindow::RepairMasterYearTransition(false), 3) << dialogs().texts();
  const std::vector<master::KmenImage> repaired = employees();
  const master::FieldBytes full_time = repaired[0].m();
  EXPECT_EQ(full_time.i16(kf::TYDENUVAZVMESMR, 11), 400);
  EXPECT_EQ(full_time.i16(kf::TYDENUVAZVMESMR, 12), 300);
  // (31 + 30) days at 40 h and 31 at 30 h: 3663.04, rounded with 0.49 up
  EXPECT_EQ(full_time.i32(kf::TPD_Q), 3664);
  EXPECT_EQ(repaired[1].m().i32(kf::TPD_Q), 0);  // an agreement has no weekly time
  EXPECT_EQ(repaired[1].m().i16(kf::TYDENUVAZVMESMR, 12), 300);
  // An employee is matched by his personnel number. 999 is not found in December, so his items are
  // left empty and not filled with somebody else's.
  EXPECT_EQ(repaired[2].m().i16(kf::TYDENUVAZVMESMR, 12), 0);
  // once repaired, never again
  EXPECT_EQ(mainwindow::RepairMasterYearTransition(false), 1);

  // The repair is due in January 2026 in the state IN only, with a last result of 1 or 2. A last
  // of 3, the number the successful repair returned above, rules it out, and so does any other
  // month or year.
  struct Due {
    int month, year;
    bool out;
    int last;
    bool due;
  };
  const Due due[] = {{1, 2026, false, 1, true}, {1, 2026, false, 2, true}, {1, 2026, true, 1, false},
                     {2, 2026, false, 2, false}, {1, 2027, false, 1, false}, {1, 2026, false, 3, false}};
  for (const Due& d : due)
    EXPECT_EQ(mainwindow::MasterYearTransitionDue(d.month, d.year, d.out, d.last), d.due)
        << d.month << "/" << d.year << " " << d.out << " " << d.last;
}

// The company is opened afresh for each case, damaged, and then compared with its damaged state:
// the failed new month may neither mend nor change anything.
TEST_F(NewMonthInitTest, RefusedOrFailedInitialisationLeavesTheClosedMonth) {
  struct Case {
    const char* name;
    int month;
    std::function<void(NewMonthInitTest&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"master file cut short", 1,
       [](NewMonthInitTest& t) {
         const std::string path = t.out_dir_ + "MZ_KMEN.DTA";
         // The last 100 bytes are cut off, so the master file is no longer complete and the real
         // initialisation cannot go through with it.
         fs::resize_file(path, fs::file_size(path) - 100);
       },
       "Zahájení se nezdařilo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.month);
    c.arrange(*this);
    const std::string master = init_file_text(out_dir_ + "MZ_KMEN.DTA");
    const std::string param = init_file_text(out_dir_ + "MZ_PARAM.DTA");
    EXPECT_FALSE(mainwindow::StartNewMonth(steps_));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_NE(dialogs().texts().find("Zahájení se nezdařilo"), std::string::npos);
    EXPECT_EQ(sp().GetMonth(), c.month);
    EXPECT_EQ(sp().GetState(), 2);
    // Neither the master file nor the parameter file of the new month may remain, as both together
    // are what makes a later attempt be refused.
    EXPECT_FALSE(fs::exists(next_dir_ + "MZ_KMEN.DTA"));
    EXPECT_FALSE(fs::exists(next_dir_ + "MZ_PARAM.DTA"));
    EXPECT_TRUE(init_file_text(out_dir_ + "MZ_KMEN.DTA") == master);
    EXPECT_TRUE(init_file_text(out_dir_ + "MZ_PARAM.DTA") == param);
    TearDown();
  }
}

}  // namespace
