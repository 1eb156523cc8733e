// One employee's monthly items saved by several clerks at once, each in a
// program of its own, as the one-employee screens save them: the screen
// holds the employee while it shows him, his items are read under that
// hold, one item of the screen's own group is changed and the group saved.
// Whatever the block holds afterwards tells how many changes were lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "payrolldata/monthly/tests/mso_env.h"
#include "testsupport/fixtures/concurrent_rounds.h"

using namespace pel;
using namespace pel::payrolldata;
using namespace pel::payrolldata::mso_test;

namespace {

constexpr int kRounds = 200;
constexpr int kWageSlot = 23, kDeductionSlot = 45, kDeviationSlot = 1;

TVetaMesp DeductionSlot(std::int32_t id, std::int32_t kc) {
  TVetaMesp d;
  d.set(mesp::ID_ZAM, id);
  d.set(mesp::ZADAL, 2);
  d.set(mesp::KC, kc);
  d.set(mesp::DRUHSRAZ, 221);
  return d;
}

// A clerk's screen of kind 1 (wage items), 2 (deductions) or 3 (deviations)
// in a program of its own: its own master stream and employee object.
testsupport::ConcurrentWorker Clerk(MsoEnv& env, int kind) {
  struct State {
    std::unique_ptr<master::TKmenStream> stream;
    std::unique_ptr<master::Type_Kmen_obj> employee;
    TMonthlyItemsHold hold;
  };
  auto state = std::make_shared<State>();
  return {[state, &env] {
            state->stream = master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA");
            master::KmenImage image;
            if (state->stream->ReadRecord(image, 1, false, false) != base::TReadLockResult::Read)
              throw std::runtime_error("master read");
            state->employee = master::Type_Kmen_obj::CreateFromRecord(image);
          },
          [state, &env, kind] {
            master::Type_Kmen_obj& k = *state->employee;
            core::LoadResult loaded = core::LoadResult::NotLoaded;
            if (!state->hold.Take(*state->stream, k, env.links(&k), loaded)) {
              // Another clerk has him: the screen shows him read-only.
              state->hold.Release();
              return false;
            }
            if (loaded != core::LoadResult::Loaded) throw std::runtime_error("items not read");
            TKmenMonthlyItems* items = MonthlyItemsOf(k);
            TExtObjectListMSO* list = kind == 1 ? items->wage_items.get()
                                      : kind == 2 ? items->deductions.get()
                                                  : items->deviations.get();
            Type_MSO_obj* item = list->RecordAt(0);
            if (kind == 3)
              item->SetHours(item->Hours() + 1);
            else
              item->SetAmount(item->Amount() + 1);
            const bool saved = SaveMonthlyItems(k, kind);
            state->hold.Release();
            if (!saved) throw std::runtime_error("save failed");
            return true;
          }};
}

}  // namespace

TEST(MonthlyItemsManyUsers, ClerksSavingOneEmployeeAtOnceLoseNoChange) {
  struct Case {
    const char* what;
    std::vector<int> kinds;  // the screen of each clerk
  };
  const Case cases[] = {
      {"a wage-item screen and a deviation screen", {1, 3}},
      {"two deviation screens", {3, 3}},
      {"wage items, deductions and deviations, two clerks each", {1, 2, 3, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MsoEnv env;
    env.WriteStaff({{11, 101, "Nováková"}});
    env.PutSlot(1, kWageSlot, WageSlot(11, 5, 0));
    env.PutSlot(1, kDeductionSlot, DeductionSlot(11, 0));
    env.PutSlot(1, kDeviationSlot, DeviationSlot(11, 1, 0));
    base::SetNetworkLockingOn(true);
    const int failed = testsupport::RunConcurrentIncrements(
        static_cast<int>(c.kinds.size()), kRounds, [&](int i) { return Clerk(env, c.kinds[static_cast<std::size_t>(i)]); });
    EXPECT_EQ(failed, 0);
    int expected[4] = {};
    for (const int kind : c.kinds) expected[kind] += kRounds;
    const int stored[4] = {0, env.Slot(1, kWageSlot).i32(mesp::KC), env.Slot(1, kDeductionSlot).i32(mesp::KC),
                           env.Slot(1, kDeviationSlot).i32(mesp::HOD) / 100};
    int lost = 0, total = 0;
    for (int kind = 1; kind <= 3; ++kind) {
      lost += expected[kind] - stored[kind];
      total += expected[kind];
    }
    std::printf("%s: %d of %d changes lost\n", c.what, lost, total);
    EXPECT_EQ(lost, 0) << lost << " of " << total << " changes lost";
    // Nothing else of the block moved, and the count is the block's.
    EXPECT_EQ(env.Slot(1, kWageSlot).u16(mesp::KODMPOL), 105);
    EXPECT_EQ(env.Slot(1, kDeductionSlot).u16(mesp::DRUHSRAZ), 221);
    EXPECT_EQ(env.Slot(1, kDeviationSlot).u16(mesp::KODODCH), 1);
    env.OpenMaster({{11, 101, "Nováková"}});
    EXPECT_EQ(env.MespCount(1), 3);
  }
}

namespace {

TVetaMesp DocumentSlot(int mode) {
  if (mode == 2 || mode == 6) return DeductionSlot(11, 0);
  if (mode == 3) return DeviationSlot(11, 1, 0);
  return WageSlot(11, 5, 0);
}

// A clerk's document screen of the mode in a program of its own: the list
// read once when the screen opens, then round after round the lock of
// editing taken, the first row changed and the list saved under the lock.
testsupport::ConcurrentWorker DocumentClerk(MsoEnv& env, int mode) {
  auto list = std::make_shared<std::unique_ptr<TExtObjectListMSO>>();
  return {[list, &env, mode] {
            *list = std::make_unique<TExtObjectListMSO>(mode, nullptr, env.links());
            if ((*list)->LoadFile(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("load");
          },
          [list, mode] {
            TExtObjectListMSO& l = **list;
            if (l.BeginEditOnCurrentFile(false) == TExtObjectListMSO::TEditStart::Refused) return false;
            Type_MSO_obj* row = l.RecordAt(0);
            if (mode == 3)
              row->SetHours(row->Hours() + 1);
            else
              row->SetAmount(row->Amount() + 1);
            const bool saved = l.SaveAll();
            (void)l.EndEdit();
            if (!saved) throw std::runtime_error("save failed");
            return true;
          }};
}

std::vector<TVetaMesp> StoredDocuments(const std::string& path) {
  const auto bytes = MsoEnv::read(path);
  std::vector<TVetaMesp> rows;
  for (std::size_t at = 29; at + 29 <= bytes.size(); at += 29) {
    TVetaMesp v;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 29, v.Bytes().begin());
    rows.push_back(v);
  }
  return rows;
}

}  // namespace

TEST(MonthlyDocumentsManyUsers, ClerksChangingOneDocumentAtOnceLoseNoChange) {
  struct Case {
    const char* what;
    int mode;
  };
  const Case cases[] = {{"wage-item documents", 1},
                        {"deduction documents", 2},
                        {"deviation documents", 3},
                        {"cash-desk wage items", 5}};
  constexpr int kClerks = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MsoEnv env;
    {
      TExtObjectListMSO seed(c.mode, nullptr, env.links());
      seed.AddFromSlot(nullptr, DocumentSlot(c.mode));
      seed.AddFromSlot(nullptr, DocumentSlot(c.mode));
      ASSERT_TRUE(seed.SaveAll());
    }
    const std::string path = env.dir() + MonthlyItemsFileName(c.mode);
    base::SetNetworkLockingOn(true);
    const int failed =
        testsupport::RunConcurrentIncrements(kClerks, kRounds, [&](int) { return DocumentClerk(env, c.mode); });
    EXPECT_EQ(failed, 0);
    const std::vector<TVetaMesp> rows = StoredDocuments(path);
    ASSERT_EQ(rows.size(), 2u);
    const int stored = c.mode == 3 ? rows[0].i32(mesp::HOD) / 100 : rows[0].i32(mesp::KC);
    const int lost = kClerks * kRounds - stored;
    std::printf("%s: %d of %d changes lost\n", c.what, lost, kClerks * kRounds);
    EXPECT_EQ(lost, 0) << lost << " of " << kClerks * kRounds << " changes lost";
    EXPECT_EQ(rows[1], DocumentSlot(c.mode)) << "the row nobody changed stays";
  }
}

// The lock of editing stays with the screen over its save: nobody else
// can take the file between the save and the end of editing, and a screen
// that read the file before the save reads it again when it takes the lock
// (or refuses it while it holds changes over the old rows).
TEST(MonthlyDocumentsManyUsers, TheLockOutlivesTheSaveAndALaterLockReadsTheNewRows) {
  MsoEnv env;
  base::SetNetworkLockingOn(true);
  {
    TExtObjectListMSO seed(1, nullptr, env.links());
    seed.AddFromSlot(nullptr, WageSlot(11, 5, 100));
    ASSERT_TRUE(seed.SaveAll());
  }
  using TEditStart = TExtObjectListMSO::TEditStart;
  TExtObjectListMSO a(1, nullptr, env.links());
  TExtObjectListMSO b(1, nullptr, env.links());
  TExtObjectListMSO pending(1, nullptr, env.links());
  ASSERT_EQ(a.LoadFile(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(b.LoadFile(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(pending.LoadFile(nullptr), core::LoadResult::Loaded);

  ASSERT_EQ(a.BeginEditOnCurrentFile(false), TEditStart::Current);
  a.RecordAt(0)->SetAmount(250);
  a.AddFromSlot(nullptr, WageSlot(11, 30, 7));
  ASSERT_TRUE(a.SaveAll());
  EXPECT_EQ(b.BeginEditOnCurrentFile(false), TEditStart::Refused) << "taken between the save and the end of editing";
  a.RecordAt(1)->SetAmount(8);
  ASSERT_TRUE(a.SaveAll()) << "a second save under the same lock";
  ASSERT_TRUE(a.EndEdit());

  EXPECT_EQ(pending.BeginEditOnCurrentFile(true), TEditStart::Refused) << "changes over rows replaced since";
  EXPECT_EQ(pending.Count(), 1) << "the pending screen's rows are not touched";
  ASSERT_EQ(b.BeginEditOnCurrentFile(false), TEditStart::Reloaded);
  ASSERT_EQ(b.Count(), 2);
  EXPECT_EQ(b.RecordAt(0)->Amount(), 250);
  EXPECT_EQ(b.RecordAt(1)->Amount(), 8);
  b.RecordAt(0)->SetAmount(300);
  ASSERT_TRUE(b.SaveAll());
  ASSERT_TRUE(b.EndEdit());
  ASSERT_EQ(a.BeginEditOnCurrentFile(false), TEditStart::Reloaded) << "b saved after a";
  ASSERT_TRUE(a.EndEdit());
  const std::vector<TVetaMesp> rows = StoredDocuments(env.dir() + "MZ_MESPM.DTA");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].i32(mesp::KC), 300);
  EXPECT_EQ(rows[1].i32(mesp::KC), 8);
}
