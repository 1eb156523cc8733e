/*
 * Keeps the premium payment overview as a list of fixed-length binary records whose fields callers
 * read and change by key, as text. Load fills the list through the stream's ReadEntry, and SaveAll
 * passes the items to WriteEntry in list order. Load leaves the stream open for reading, so
 * OpenForWrite has to come before SaveAll. The filtered_ flag links the two: Load sets it when the
 * filter drops a record, and SaveAll then refuses, because the rewrite would lose that record.
 */
#include "payrolldata/accounting/premium_overview.h"

#include <algorithm>
#include <type_traits>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/prehledpoj.h"

namespace pel::payrolldata {

namespace {

// The overview's numbers and dates are its kind's fields, each asked for
// by its own key.
template <class F>
constexpr bool kIsNumber = std::is_same_v<typename F::value_type, std::int32_t>;
template <class F>
constexpr bool kIsDate = std::is_same_v<typename F::value_type, core::TYPDATUM>;

// A TCommonException shows itself through its own Show; for other exceptions the text of what()
// goes into a plain error box.
void ShowFileError(const std::exception& e) {
  if (const auto* common = dynamic_cast<const base::TCommonException*>(&e))
    common->Show();
  else
    platform::show_message("Chyba", e.what(), 'E');
}

}  // namespace

static_assert(prehledpoj::kSize == kPrehledPlatPojRecordLength, "an overview record is its layout's length");

// ---- record ---------------------------------------------------------------------

bool Type_PrehledPlatPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  bool found = false;
  prehledpoj::ForEachField([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    // This return leaves only the lambda for the current field, not GetItemByKey, so found makes
    // the first matching field the one that answers.
    if (found || key != f.key) return;
    if constexpr (kIsNumber<F>) {
      const std::int32_t n = record_.i32(f);
      value = n;
      text = std::to_string(n);
      found = true;
    } else if constexpr (kIsDate<F>) {
      // A date answers as text only; value keeps the 0 set at the top.
      text = core::DateToTextMask(record_.get(f), "DD.MM.RRRR", true);
      found = true;
    }
  });
  if (found) return true;
  // The items the linked health insurer answers.
  static constexpr auto kLinkedItems = platform::MakeComputedItems<records::Type_Data_obj* (*)(
      const Type_PrehledPlatPoj_obj&)>({
      {"ZpZkr", [](const Type_PrehledPlatPoj_obj& r) -> records::Type_Data_obj* { return r.insurer_; }},
  });
  if (const auto* item = kLinkedItems.Find(key)) {
    records::Type_Data_obj* link = item->fn(*this);
    // The insurer is asked under the same key. With no insurer attached the answer is an empty
    // text and 0, still reported as true.
    return link ? link->GetItemByKey(item->key, text, value) : true;
  }
  return true;
}

bool Type_PrehledPlatPoj_obj::SetItemByKey(std::string_view key, std::string_view text) {
  bool found = false;
  prehledpoj::ForEachField([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    if (found || key != f.key) return;
    if constexpr (kIsNumber<F>) {
      int code = 0;
      std::int32_t n = 0;
      try {
        n = core::ValInt(core::TrimSpaces(text), code);
      } catch (const core::RangeError&) {
        code = 1;
      }
      // Both ways of failing, a nonzero code and a RangeError, meet here. The field is recognised
      // by its offset in the layout, so only POJK gets 99.
      if (code != 0) n = F::kOffset == prehledpoj::POJK.kOffset ? 99 : 0;
      record_.set(f, n);
      found = true;
    } else if constexpr (kIsDate<F>) {
      core::TYPDATUM d{};
      // Text that is no date overwrites the stored date with the empty one; the old date is not
      // kept.
      if (!core::DotTextToDate(text, true, d)) d = core::TYPDATUM{};
      record_.set(f, d);
      found = true;
    }
  });
  return true;
}

// ---- stream ---------------------------------------------------------------------

int TPrehledPlatPojStream::ReadEntry(Type_PrehledPlatPoj_obj& record, std::int32_t n) {
  TPrehledPlatPojRecord raw{};
  try {
    // ReadRawRecord is asked for n + 1 because n counts from 0: n = 0 fetches record 1.
    if (ReadRawRecord(raw, n + 1)) {
      record.AssignRecord(raw);
      return 0;
    }
    platform::show_message("Chyba", "Chyba čtení z disku", 'E');
  } catch (const std::exception& e) {
    ShowFileError(e);
  }
  // Emptied so that the caller's object does not keep the content it had before the failed read.
  record.AssignRecord(TPrehledPlatPojRecord{});
  return 3;
}

bool TPrehledPlatPojStream::WriteEntry(const Type_PrehledPlatPoj_obj& record) {
  try {
    if (WriteCurrentRecord(record.Record())) return true;
    platform::show_message("Chyba", "Chyba zápisu na disk", 'E');
  } catch (const std::exception& e) {
    ShowFileError(e);
  }
  return false;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListPrehledPlatPoj::TExtObjectListPrehledPlatPoj() { InitSortFunctions(); }

TExtObjectListPrehledPlatPoj::~TExtObjectListPrehledPlatPoj() { CloseFile(); }

void TExtObjectListPrehledPlatPoj::OpenForRead() { stream_ = TPrehledPlatPojStream::CreateForRead(GetFileName()); }
void TExtObjectListPrehledPlatPoj::OpenForWrite() {
  // The old stream is released first. Assignment alone would destroy it only after CreateForUpdate
  // had already opened the file a second time.
  CloseFile();
  stream_ = TPrehledPlatPojStream::CreateForUpdate(GetFileName());
}
void TExtObjectListPrehledPlatPoj::CreateNewFile() { stream_ = TPrehledPlatPojStream::CreateNew(GetFileName()); }
void TExtObjectListPrehledPlatPoj::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListPrehledPlatPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    SetFileName(start->GetPremiumPaymentsOverviewFilePath());
  CloseFile();
  OpenForRead();
  const std::int32_t count = stream_->EntryCount();
  for (std::int32_t n = 0; n < count; ++n) {
    auto item = std::make_unique<Type_PrehledPlatPoj_obj>();
    if (stream_->ReadEntry(*item, n) != 0) {
      Clear();
      return core::LoadResult::NotLoaded;
    }
    // The filter gets the record's position in the file, which differs from its list index once an
    // earlier record has been dropped. No filter accepts everything.
    if (!filter || filter(item.get(), n))
      Add(std::move(item));
    else
      filtered_ = true;
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListPrehledPlatPoj::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Přehledy plateb pojistného");
  // Stands after the filter check, so a refused save does not touch the file.
  if (!stream_->SeekChecked(0)) return false;
  for (int i = 0; i < Count(); ++i)
    if (!stream_->WriteEntry(*RecordAt(i))) return false;
  // Cuts off what a longer earlier list left behind: 3 records end at byte 198, and a file that
  // held 5 would otherwise keep its last 132 bytes. An empty list leaves an empty file.
  stream_->TruncateAtPosition();
  return true;
}

}  // namespace pel::payrolldata
