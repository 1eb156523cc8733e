/*
 * Loads a table that pairs imported attendance codes with deviation kinds into a list, looks codes
 * up in it and saves it back. One record object owns the file stream and acts as a cursor: the
 * list's constructor steps it through the table and copies its bytes and link into a new row per
 * record, and saving drives such a cursor the other way. A row holds the input code as bytes but
 * its output as a plain pointer into the caller's deviation list, so that list must outlive the
 * rows. Loading leaves the file open for reading, so OpenForWrite has to come before SaveAll.
 */
#include "payrolldata/accounting/deviation_conversion.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/prevodch.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
static_assert(prevodch::kSize == kPrevOdchFileRecordLength);
// The input code fills the in-memory record's first bytes.
static_assert(prevodch::POD_VS.kWidth <= kPrevOdchRecordLength);
using PrevOdchFileRecord = platform::ByteRecord<prevodch::kSize>;

// The range check comes first, so a bad code throws even without a list. Codes are looked up as
// signed 16-bit values: 40000 passes the check and is searched for as -25536.
Type_Odchylka_obj* FindDeviation(TExtObjectListOdchylky* list, std::int32_t code) {
  if (code < 0 || code > 65535) throw core::RangeError("Kód odchylky " + std::to_string(code) + " je mimo rozsah");
  return list ? list->FindByCode(static_cast<std::int16_t>(code)) : nullptr;
}

}  // namespace

bool Type_PrevOdch_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    Type_PrevOdch_obj& r;
    std::string_view key;
    std::string& text;
    double& value;
  };
  // The deviation's items come from the deviation the row converts to, none
  // without one; the row's output is the deviation's code.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"OdKod", [](Get& g) { return g.r.deviation_ ? g.r.deviation_->GetItemByKey(g.key, g.text, g.value) : true; }},
      {"OdZkr", [](Get& g) { return g.r.deviation_ ? g.r.deviation_->GetItemByKey(g.key, g.text, g.value) : true; }},
      {"PrevOdchVystup",
       [](Get& g) { return g.r.deviation_ ? g.r.deviation_->GetItemByKey("OdKod", g.text, g.value) : true; }},
      {"POdVs",
       [](Get& g) {
         // One byte of the field's width holds the string's length, hence the width less one as
         // the greatest number of characters.
         g.text = GetShortString(g.r.Record(), prevodch::POD_VS.kOffset, prevodch::POD_VS.kWidth - 1, kCp1250);
         return true;
       }},
  });
  // Cleared before the lookup because the getters for a row without a deviation return true and
  // write nothing; the caller then gets an empty text and 0.
  text.clear();
  value = 0;
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, key, text, value};
    return item->fn(get);
  }
  return TFixedStdRec_obj<kPrevOdchRecordLength>::GetItemByKey(key, text, value);
}

bool Type_PrevOdch_obj::SetItemByKey(std::string_view key, std::string_view text) {
  // The output is taken as a deviation code and links that deviation; every
  // other item is stored as the definitions place it.
  if (key == prevodch::ODCHYLKA.key) {
    int code = 0;
    // The lookup's result replaces the old link even when it is null, and the key still counts as
    // handled. A code out of range throws before the assignment, so the old link stays.
    deviation_ = FindDeviation(deviations_, core::ValInt(core::TrimSpaces(text), code));
    return true;
  }
  return TFixedStdRec_obj<kPrevOdchRecordLength>::SetItemByKey(key, text);
}

std::int32_t Type_PrevOdch_obj::OutputCode() { return ItemInteger("PrevOdchVystup"); }
// Trimmed here, so a text compared with it must come without outer blanks too.
std::string Type_PrevOdch_obj::InputCode() { return core::TrimSpaces(ItemText("POdVs")); }

// ---- record with its stream -------------------------------------------------------

TPrevOdch::TPrevOdch(TExtObjectListOdchylky* deviations, const std::string& path, const base::TOpenSpec& open)
    : Type_PrevOdch_obj(deviations),
      stream_(std::make_unique<base::TFixedFileStream>(path, open, kPrevOdchFileRecordLength)) {
  stream_->SetHeaderSize(0);
}

Type_Odchylka_obj* TPrevOdch::ReadNext() {
  PrevOdchFileRecord raw;
  (void)stream_->ReadCurrentRecord(raw.Bytes());
  // Zeroed first, because the input code may be shorter than the 15 bytes of the record in memory.
  TPrevOdchRecord r{};
  const auto input = raw.field_bytes(prevodch::POD_VS);
  std::copy(input.begin(), input.end(), r.begin());
  SetRecord(r);
  // The file stores the deviation's code and memory its pointer, so the link is looked up anew for
  // each record read.
  SetDeviation(FindDeviation(DeviationList(), raw.i32(prevodch::ODCHYLKA)));
  return Deviation();
}

bool TPrevOdch::WriteNext() {
  PrevOdchFileRecord raw;
  // Copies the field as raw bytes from the start of the record, the same place ReadNext puts it,
  // so no text conversion takes place on the way through.
  raw.set(prevodch::POD_VS, std::string_view(reinterpret_cast<const char*>(Record().data()), prevodch::POD_VS.kWidth));
  // A row without a deviation is written with output code 0.
  raw.set(prevodch::ODCHYLKA, Deviation() ? Deviation()->GetCode() : 0);
  return stream_->WriteCurrentRecord(raw.Bytes());
}

std::int32_t TPrevOdch::RecordCount() { return std::max(0, stream_->GetRecordCount() - 1); }
// Callers count rows from 0 and the stream from 1: SeekTo(0) asks for stream record 1.
bool TPrevOdch::SeekTo(std::int32_t n) { return stream_->SeekRecord(n + 1); }
void TPrevOdch::Truncate() { stream_->TruncateAtPosition(); }

// ---- list -----------------------------------------------------------------------

TObjectListPrevOdch::TObjectListPrevOdch(TExtObjectListOdchylky* deviations) : deviations_(deviations) {
  // The name must be set before EnsureFileExists and OpenForRead, which work on it. Without start
  // parameters the name is left as it is.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetPrevOdchTablePath());
  EnsureFileExists();
  OpenForRead();
  const std::int32_t count = file_->RecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    (void)file_->ReadNext();
    // Rows are separate objects, since the cursor overwrites its own record and link at the next
    // ReadNext.
    auto item = std::make_unique<Type_PrevOdch_obj>(deviations_);
    item->SetRecord(file_->Record());
    item->SetDeviation(file_->Deviation());
    Add(std::move(item));
  }
}

TObjectListPrevOdch::~TObjectListPrevOdch() { CloseFile(); }

void TObjectListPrevOdch::CreateNewFile() {
  // The deviation list is left out because nothing is looked up through this cursor; OpenForRead
  // replaces it with one that has the list.
  file_ = std::make_unique<TPrevOdch>(nullptr, GetFileName(), base::TOpenSpec::ForNew(0));
}
void TObjectListPrevOdch::OpenForRead() {
  // The new stream is opened before the assignment releases the old one, so both are open for a
  // moment unless CloseFile was called first.
  file_ = std::make_unique<TPrevOdch>(deviations_, GetFileName(), base::TOpenSpec::ForRead(0));
}
void TObjectListPrevOdch::OpenForWrite() {
  file_ = std::make_unique<TPrevOdch>(deviations_, GetFileName(), base::TOpenSpec::ForUpdate(0));
}
void TObjectListPrevOdch::CloseFile() { file_.reset(); }

// Rewrites the table from its first record in list order through the cursor that is open; with no
// open file it returns false.
bool TObjectListPrevOdch::SaveAll() {
  if (!file_) return false;
  (void)file_->SeekTo(0);
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_PrevOdch_obj*>(Items(i));
    file_->SetRecord(r->Record());
    file_->SetDeviation(r->Deviation());
    if (!file_->WriteNext()) return false;
  }
  // Cuts off rows left from a longer table, and runs after the last row because it cuts at the
  // current position. Three rows saved over five leave 3 * 127 = 381 bytes.
  file_->Truncate();
  return true;
}

Type_PrevOdch_obj* TObjectListPrevOdch::RecordAt(int index) const {
  return static_cast<Type_PrevOdch_obj*>(CheckedListItem(*this, index));
}

// Searches from the start, so the first of several rows with the same input code wins.
Type_PrevOdch_obj* FindByInputCode(const TObjectListPrevOdch& list, std::string_view text) {
  for (int i = 0; i < list.Count(); ++i)
    if (auto* r = static_cast<Type_PrevOdch_obj*>(list.Items(i)); r->InputCode() == text) return r;
  return nullptr;
}

std::int32_t OutputCodeFor(const TObjectListPrevOdch& list, std::string_view text) {
  Type_PrevOdch_obj* r = FindByInputCode(list, text);
  // A caller can't tell a missing row from a row whose own output is 0.
  return r ? r->OutputCode() : 0;
}

}  // namespace pel::payrolldata
