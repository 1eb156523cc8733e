// A list edited by several clerks at once, each in a program of its own, as
// the list screens edit it: the list read once when the screen opens, then
// round after round editing switched on (the files taken and compared with
// what the list was read from), one row added, the list saved under the
// hold and editing switched off. Whatever the file holds afterwards tells
// how many of the rows were lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/files/S_Soubor.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/concurrent_rounds.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

constexpr int kClerks = 4;
constexpr int kRounds = 100;

// One list kind: how to make its list over the folder, add a row with a
// number and count the rows with a number the file holds.
struct ListCase {
  const char* what;
  std::function<std::unique_ptr<core::TExtObjectListStream>(const std::string& folder)> make;
  std::function<void(core::TExtObjectListStream&, int number)> add;
  std::function<int(core::TExtObjectListStream&)> numbered_rows;
};

std::vector<ListCase> Cases() {
  return {
      {"departments",
       [](const std::string& folder) {
         auto l = std::make_unique<TExtObjectListNazUt>();
         l->SetFileName(folder + "MZ_NAZUT.DTA");
         return l;
       },
       [](core::TExtObjectListStream& l, int number) {
         auto d = std::make_unique<Type_NazUt_obj>();
         d->SetNumber(number);
         d->SetName("Útvar " + std::to_string(number));
         l.Add(std::move(d));
       },
       [](core::TExtObjectListStream& l) { return l.Count(); }},
      {"places of work",
       [](const std::string& folder) { return std::make_unique<TExtObjectListMvpZuj>(folder); },
       [](core::TExtObjectListStream& l, int number) {
         auto p = std::make_unique<Type_MvpZuj_obj>();
         p->Fields().set(mvpzuj::MVPCI, number);
         p->SetMunicipalityName("Obec " + std::to_string(number));
         l.Add(std::move(p));
       },
       [](core::TExtObjectListStream& l) {
         int n = 0;
         for (int i = 0; i < l.Count(); ++i)
           if (static_cast<TExtObjectListMvpZuj&>(l).GetItem(i)->Number() != 0) ++n;
         return n;
       }},
  };
}

// A clerk's screen over the list: with the watch (what the screens do now)
// or, for the figure of the old way, editing straight over the rows read at
// the opening.
testsupport::ConcurrentWorker Clerk(const ListCase& c, const std::string& folder, int clerk, bool watched) {
  struct State {
    std::unique_ptr<core::TExtObjectListStream> list;
    TListEditWatch watch;
    int round = 0;
  };
  auto state = std::make_shared<State>();
  return {[state, &c, folder] {
            state->list = c.make(folder);
            if (state->list->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("load");
          },
          [state, &c, clerk, watched] {
            core::TExtObjectListStream& l = *state->list;
            if (watched) {
              const TListEditStart start = state->watch.BeginEdit(ListEditSteps(l), false);
              if (start == TListEditStart::Refused || start == TListEditStart::Changed) return false;
            } else if (!l.BeginEdit()) {
              return false;
            }
            c.add(l, (clerk + 1) * 1000 + ++state->round);
            const bool saved = l.SaveAll();
            if (watched) (void)NoteListSave(state->watch, l, saved);
            (void)l.EndEdit();
            if (!saved) throw std::runtime_error("save failed");
            return true;
          }};
}

struct ListEditWatch : ::testing::Test {
  ListEditWatch() : dialogs(std::make_unique<platform::RecordingDialogHost>()) {
    locking = base::IsNetworkLockingOn();
    base::SetNetworkLockingOn(true);
  }
  ~ListEditWatch() override { base::SetNetworkLockingOn(locking); }
  platform::ScopedDialogHost dialogs;
  bool locking = false;
};

int Lost(const ListCase& c, bool watched) {
  samples::TempDir dir;
  {
    auto seed = c.make(dir.path());
    EXPECT_EQ(seed->Load(nullptr), core::LoadResult::Loaded);
  }
  const int failed = testsupport::RunConcurrentIncrements(
      kClerks, kRounds, [&](int i) { return Clerk(c, dir.path(), i, watched); });
  EXPECT_EQ(failed, 0);
  auto after = c.make(dir.path());
  EXPECT_EQ(after->Load(nullptr), core::LoadResult::Loaded);
  return kClerks * kRounds - c.numbered_rows(*after);
}

}  // namespace

TEST_F(ListEditWatch, ClerksAddingRowsToOneListAtOnceLoseNoRow) {
  for (const ListCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const int before = Lost(c, false);
    const int lost = Lost(c, true);
    std::printf("%s: %d of %d rows lost (%d over the rows read at the opening)\n", c.what, lost, kClerks * kRounds,
                before);
    EXPECT_EQ(lost, 0) << lost << " of " << kClerks * kRounds << " rows lost";
  }
}

// The hold outlives the save: nobody else can take the file between the
// save and the end of editing; a list read before that save reads the file
// again when editing starts, and refuses to start over changes of its own.
TEST_F(ListEditWatch, TheHoldOutlivesTheSaveAndALaterEditReadsTheNewRows) {
  for (const ListCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    samples::TempDir dir;
    auto a = c.make(dir.path());
    auto b = c.make(dir.path());
    auto pending = c.make(dir.path());
    for (auto* l : {a.get(), b.get(), pending.get()}) ASSERT_EQ(l->Load(nullptr), core::LoadResult::Loaded);
    const int rows_at_opening = c.numbered_rows(*pending);
    TListEditWatch wa, wb, wp;

    ASSERT_NE(wa.BeginEdit(ListEditSteps(*a), false), TListEditStart::Refused);
    c.add(*a, 11);
    ASSERT_TRUE(NoteListSave(wa, *a, a->SaveAll()));
    EXPECT_EQ(wb.BeginEdit(ListEditSteps(*b), false), TListEditStart::Refused)
        << "taken between the save and the end of editing";
    c.add(*a, 12);
    ASSERT_TRUE(NoteListSave(wa, *a, a->SaveAll())) << "a second save under the same hold";
    ASSERT_TRUE(a->EndEdit());

    EXPECT_EQ(wp.BeginEdit(ListEditSteps(*pending), true), TListEditStart::Changed);
    EXPECT_EQ(c.numbered_rows(*pending), rows_at_opening) << "the pending screen's rows are not touched";
    ASSERT_EQ(wb.BeginEdit(ListEditSteps(*b), false), TListEditStart::Reloaded);
    EXPECT_EQ(c.numbered_rows(*b), rows_at_opening + 2);
    c.add(*b, 13);
    ASSERT_TRUE(NoteListSave(wb, *b, b->SaveAll()));
    (void)b->EndEdit();
    EXPECT_EQ(wa.BeginEdit(ListEditSteps(*a), false), TListEditStart::Reloaded) << "b saved after a";
    (void)a->EndEdit();
    EXPECT_EQ(wb.BeginEdit(ListEditSteps(*b), false), TListEditStart::Current) << "nothing saved since b's save";
    (void)b->EndEdit();
    auto after = c.make(dir.path());
    ASSERT_EQ(after->Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(c.numbered_rows(*after), rows_at_opening + 3);
  }
}
