/*
 * Tests the combined log, which merges the program, company, personal-data and master-change logs
 * into one list ordered by time. Four source lists with one entry each are built in memory, then
 * loaded into the merged list, whose rows pass column requests on to the entry behind them. The
 * sources are handed over by pointer and must still hold their entries afterwards.
 */
#include <gtest/gtest.h>

#include "records/dfd/le_bytes.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/event_log.h"
#include "records/logs/combined_log.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::records {
namespace {

// Owns the four source lists. A test declares it before the merged log, so that the sources are
// destroyed after the list that was loaded from them.
struct Sources {
  TExtObjectListKovraLog program;
  TExtObjectListFirmaLog company;
  TExtObjectListGdprLog gdpr;
  TExtObjectListZmenKmenUd changes;

  // One entry per list: times 4, 1, 3, 2 days; user numbers 7, 8, 9, 10.
  Sources() {
    TKovraLogEntry k{};
    logs::Fields(k).set(kovralog::TIME, 46004.0);
    logs::Fields(k).set(kovralog::USER_ID, 7);
    program.Add(Type_KovraLog_obj::CreateFromRecord(k));
    TFirmaLogEntry f{};
    logs::Fields(f).set(firmalog::TIME, 46001.0);
    logs::Fields(f).set(firmalog::USER_ID, 8);
    company.Add(Type_FirmaLog_obj::CreateFromRecord(f));
    TGdprLogEntry g{};
    logs::Fields(g).set(gdprlog::TIME, 46003.0);
    logs::Fields(g).set(gdprlog::USER_ID, 9);
    logs::Fields(g).set(gdprlog::ACTION, 8);
    gdpr.Add(Type_GdprLog_obj::CreateFromRecord(g));
    auto z = std::make_unique<Type_ZmenKmenUd_obj>();
    // The quarter day shows up as 06:00:00 in the time column, and the whole part places this
    // entry between the company and personal-data entries.
    logs::Fields(z->Entry()).set(zmenkmenud::DATUMCAS, 46002.25);
    logs::Fields(z->Entry()).set(zmenkmenud::UCETNI, 10);
    z->SetKind(1);
    z->SetItem("1a");
    z->SetOldValue("a");
    z->SetNewValue("b");
    changes.Add(std::move(z));
  }
};

TEST(ObjectLog, MergesTheFourLogsByTimeAndForwardsTheColumns) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  Sources s;
  TExtObjectListObjLog log;
  ASSERT_EQ(log.Load(&s.program, &s.company, &s.gdpr, &s.changes, {}), core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 4);
  std::vector<int> kinds;
  for (int i = 0; i < 4; ++i) kinds.push_back(log.RecordAt(i)->Kind());
  // Kinds follow the order of Load's arguments: 0 program, 1 company, 2 personal data, 3 master
  // changes. By time 46001, 46002.25, 46003 and 46004 this gives 1, 3, 2, 0.
  EXPECT_EQ(kinds, (std::vector<int>{1, 3, 2, 0}));

  Type_ObjLog_obj* change = log.RecordAt(1);
  double value = 0;
  std::string text;
  struct Case {
    int code;
    std::string text;
    double value;
  };
  // The cases share one value and one text, so each call must reset both. After 10505 sets the
  // value to 1, the text column 10507 has to bring it back to 0. The unknown code 12345 still
  // answers true, with an empty result.
  for (const Case& c : {Case{10505, "1", 1}, Case{10507, "a  =>  b", 0}, Case{10549, "2025/12/11 06:00:00", 0},
                        Case{10503, "ID=10", 0}, Case{12345, "", 0}}) {
    ASSERT_TRUE(change->GetItem("", c.code, value, text, 0));
    EXPECT_EQ(text, c.text) << c.code;
    EXPECT_EQ(value, c.value) << c.code;
  }
  EXPECT_EQ(log.RecordAt(2)->ActionCode(), 8);
  EXPECT_EQ(log.RecordAt(3)->UserId(), 7);
  // A row without an entry behind it answers zero and empty text instead of failing.
  EXPECT_EQ(Type_ObjLog_obj().EntryTime(), 0.0);
  EXPECT_EQ(Type_ObjLog_obj().Description(), "");

  // By user first: 7 (program log) leads; by time and user the time decides.
  log.SortByIndex(3, -1, false);
  EXPECT_EQ(log.RecordAt(0)->UserId(), 7);
  log.SortByIndex(2, -1, false);
  // The company entry of user 8 has the earliest time, so it leads here although user 7 led in the
  // previous order.
  EXPECT_EQ(log.RecordAt(0)->UserId(), 8);
  EXPECT_EQ(log.RecordAt(4), nullptr);

  TExtObjectListObjLog none;
  ASSERT_EQ(none.Load(&s.program, &s.company, &s.gdpr, &s.changes, [](core::TObject*, int) { return false; }),
            core::LoadResult::Loaded);
  EXPECT_EQ(none.Count(), 0);
  // Rejecting all rows empties only the merged list; the source keeps its entry.
  EXPECT_EQ(s.gdpr.Count(), 1);
  TExtObjectListObjLog empty;
  // A missing source is allowed and counts as an empty one.
  ASSERT_EQ(empty.Load(nullptr, nullptr, nullptr, nullptr, {}), core::LoadResult::Loaded);
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
}  // namespace pel::records
