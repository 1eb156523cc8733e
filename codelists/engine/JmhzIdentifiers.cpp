/*
 * Saves changed identifier cells through the shared bulk save and carries items of the employees
 * on screen into the master files of earlier months. CopyIdentifiersToPreviousMonths supplies the
 * item copier, CopyMasterItemsToPreviousMonths walks the months downwards, LoadMonthMasterList
 * opens one list, and CopyMasterItemsToMonth locks its file, then rereads, changes and writes
 * record by record. Each month's list lives for one pass of the loop, so load, lock and write
 * share its open file.
 */
#include "codelists/engine/JmhzIdentifiers.h"

#include <exception>

#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

void SayJmhzIdentifiers(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

constexpr const char* kIdentifiersWhat = "OIČ a ID PPV";

std::string MonthName(int month, bool in_state) {
  return std::to_string(month) + (in_state ? " (stav IN)" : " (stav OUT)");
}

}  // namespace

bool SaveJmhzIdentifierRows(master::TExtObjectListKmen& list, std::vector<editors::bulk::TBulkItemsRow>& rows,
                            bool multi_user) {
  editors::bulk::TBulkItemSaveContext ctx;
  ctx.multi_user = multi_user;
  ctx.ask_go_on = [] {
    return platform::ask_yes_no(platform::kInfoCaption,
                                "Vyskytlo se již několik problémů během ukládání..chcete stále pokračovat v "
                                "ukládání ?",
                                false);
  };
  return editors::bulk::SaveBulkMasterItems(list, JmhzItemKeys(), rows, ctx);
}

std::unique_ptr<master::TExtObjectListKmen> LoadMonthMasterList(int month, bool in_state) {
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->MonthSelector = month;
  list->MonthState = in_state ? 1 : 2;
  // CopyMasterItemsToMonth takes its stream from this list for the lock and the writes, so the
  // file has to stay open after the load.
  list->KeepFileOpen = true;
  try {
    (void)list->Load(nullptr);
  } catch (const std::exception&) {
    // What was read stays; a month that cannot be read is not written.
  }
  // The caller gets a list object even when Load threw; a zero count or a missing stream tells
  // CopyMasterItemsToMonth that there is nothing to do.
  return list;
}

int CopyMasterItemsToMonth(master::TExtObjectListKmen& screen_list, master::TExtObjectListKmen& month_list, int month,
                           bool in_state, const std::string& what, const TMasterItemsCopy& copy) {
  master::TKmenStream* stream = month_list.FileStream();
  if (month_list.Count() == 0 || stream == nullptr) return 0;
  bool locked = false;
  try {
    locked = stream->LockWholeFile();
  } catch (const std::exception&) {
    // An exception while locking counts the same as a refused lock: the user is told and the month
    // is left alone.
    locked = false;
  }
  // Writing without the whole file's lock could overwrite what another
  // user writes into that month at the same time.
  if (!locked) {
    SayJmhzIdentifiers("Kmenová data měsíce " + MonthName(month, in_state) + " právě používá jiný uživatel, " + what +
            " do nich nebyly uloženy.",
        'W');
    return 0;
  }
  const int bar = platform::dialog_host().progress_begin("převod dat", 0, screen_list.Count());
  int written = 0;
  int failed = 0;
  for (int i = 0; i < screen_list.Count(); ++i) {
    platform::dialog_host().progress_step(bar, std::to_string(i) + " / " + std::to_string(screen_list.Count() - 1), i);
    master::Type_Kmen_obj* source = screen_list.RecordAt(i);
    if (source == nullptr) continue;
    // The two lists are matched by employee ID, not by position. An employee who is absent from
    // that month is passed over and does not count as failed.
    master::Type_Kmen_obj* target = month_list.FindById(source->m().i32(master::kmen::ID_ZAM));
    if (target == nullptr) continue;
    try {
      // The month's list was read before the lock: what another user saved
      // in the record since is read again, so that only the copied items
      // change.
      if (!master::ReadAfresh(month_list, *target)) {
        ++failed;
        continue;
      }
      copy(*source, *target);
      if (month_list.WriteChanged(*target, false)) {
        ++written;
      } else {
        ++failed;
      }
    } catch (const std::exception&) {
      // A record that throws is counted and the loop goes on, so it does not end the pass with the
      // file still locked.
      ++failed;
    }
  }
  platform::dialog_host().progress_end(bar);
  stream->UnlockAll();
  if (failed > 0) {
    SayJmhzIdentifiers("Do kmenových dat měsíce " + MonthName(month, in_state) + " se nepodařilo uložit údaje " +
            std::to_string(failed) + " zaměstnanců.",
        'W');
  }
  return written;
}

void CopyMasterItemsToPreviousMonths(master::TExtObjectListKmen& screen_list, int processing_month,
                                     const std::string& what, const TMasterItemsCopy& copy) {
  if (screen_list.Count() == 0) return;
  // For processing month 3 the order is 2 IN, 2 OUT, 1 IN, 1 OUT. For month 1 the loop does not
  // run and nothing is copied.
  for (int m = processing_month - 1; m >= 1; --m) {
    for (const bool in_state : {true, false}) {
      std::unique_ptr<master::TExtObjectListKmen> month_list = LoadMonthMasterList(m, in_state);
      if (month_list) (void)CopyMasterItemsToMonth(screen_list, *month_list, m, in_state, what, copy);
    }
  }
}

namespace {

void CopyIdentifiers(master::Type_Kmen_obj& source, master::Type_Kmen_obj& target) {
  const std::string country = source.ItemText("Y61c");
  // Only a country of exactly two characters is carried over; otherwise the target keeps its own.
  // The identifiers on the next line are passed on whatever they hold, empty text included.
  if (core::utf8_length(country) == 2) (void)target.SetItemByKey("Y61c", country);
  for (const std::string& key : JmhzItemKeys()) (void)target.SetItemByKey(key, source.ItemText(key));
}

}  // namespace

void CopyIdentifiersToPreviousMonths(master::TExtObjectListKmen& screen_list, int processing_month) {
  CopyMasterItemsToPreviousMonths(screen_list, processing_month, kIdentifiersWhat, CopyIdentifiers);
}

}  // namespace pel::codelists
