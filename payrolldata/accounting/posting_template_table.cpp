/*
 * Keeps the posting templates (an abbreviation with a debit and a credit account) in memory and in
 * their file, together with a document number series. Loading turns file records into list items
 * one position at a time; saving rewrites the whole file from the list. The series travels in a
 * trailer record, told from a template by having kPohPredTrailerAccount in both accounts. Loading
 * leaves the stream open for reading, so the file must be opened for writing before a save. A load
 * that left templates out through its filter blocks saving.
 */
#include "payrolldata/accounting/posting_template_table.h"

#include <algorithm>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/pohpred.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
constexpr std::size_t kAbbreviation = pohpred::ZKRATKA.kOffset;
// One less than the field's width, because a stored text begins with its length byte.
constexpr std::size_t kAbbreviationChars = pohpred::ZKRATKA.kWidth - 1;
constexpr std::size_t kSeriesChars = 10;

// A template's record and a file record are read through the same
// constants: the file keeps the fields where memory does.
using TPohPredFields = platform::ByteRecord<pohpred::kSize>;
using TPohPredFileFields = platform::ByteRecord<kPohPredFileRecordLength>;

TPohPredFields FieldsOf(const TPohPredRecord& record) {
  // Left unfilled because the next line overwrites every byte.
  TPohPredFields fields(platform::ForOverwrite{});
  fields.Bytes() = record;
  return fields;
}

std::string StoredAbbreviation(std::span<const std::uint8_t> record) {
  return GetShortString(record, kAbbreviation, kAbbreviationChars, kCp1250);
}

}  // namespace

static_assert(pohpred::kSize == kPohPredRecordLength, "a posting template is its layout's length");

// ---- record ---------------------------------------------------------------------

std::string Type_PohPred_obj::AbbreviationText() const { return core::TrimSpaces(StoredAbbreviation(Record())); }
std::int32_t Type_PohPred_obj::DebitAccount() const { return Fields().i32(pohpred::UCETMD); }
std::int32_t Type_PohPred_obj::CreditAccount() const { return Fields().i32(pohpred::UCETD); }

// ---- stream ---------------------------------------------------------------------

bool TPohPredStream::ReadTemplate(std::int32_t position, TPohPredRecord& record) {
  // Cleared before the read and assigned only at the end, so a failed read leaves zeros and not
  // the caller's former template.
  record.fill(0);
  TPohPredFileFields raw;
  try {
    // Positions count from 0 and file records from 1: position 0 is record 1. A read that throws
    // ends like one that returns false.
    if (!ReadRawRecord(raw.Span(), position + 1)) return false;
  } catch (const std::exception&) {
    return false;
  }
  TPohPredFields r;
  r.set(pohpred::POZICE, raw.i32(pohpred::POZICE));
  PutShortString(r.Span(), kAbbreviation, kAbbreviationChars, StoredAbbreviation(raw.Span()), kCp1250);
  r.set(pohpred::UCETMD, raw.i32(pohpred::UCETMD));
  r.set(pohpred::UCETD, raw.i32(pohpred::UCETD));
  record = r.Bytes();
  return true;
}

bool TPohPredStream::WriteTemplate(const TPohPredRecord& record) {
  const TPohPredFields r = FieldsOf(record);
  TPohPredFileFields raw;
  PutShortString(raw.Span(), kAbbreviation, kAbbreviationChars, core::TrimSpaces(StoredAbbreviation(r.Span())),
                 kCp1250);
  raw.set(pohpred::UCETMD, r.i32(pohpred::UCETMD));
  raw.set(pohpred::UCETD, r.i32(pohpred::UCETD));
  // The template's own position picks the record it is written to: position 4 goes to record 5.
  return WriteRawRecord(raw.Span(), r.i32(pohpred::POZICE) + 1);
}

// ---- list -----------------------------------------------------------------------

TExtObjectListPohPred::TExtObjectListPohPred() { InitSortFunctions(); }

TExtObjectListPohPred::~TExtObjectListPohPred() { CloseFile(); }

void TExtObjectListPohPred::OpenForRead() { stream_ = TPohPredStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListPohPred::OpenForWrite() {
  // Without this the new stream would be opened while the old one still held the file, since the
  // assignment drops the old one last.
  CloseFile();
  stream_ = TPohPredStream::CreateForUpdate(GetFileName(), 0);
}
void TExtObjectListPohPred::CreateNewFile() { stream_ = TPohPredStream::CreateNew(GetFileName(), 1); }
void TExtObjectListPohPred::CloseFile() { stream_.reset(); }

void TExtObjectListPohPred::SetNumberSeries(const std::string& text) {
  number_series_ = core::utf8_substr(text, 0, kSeriesChars);
}

core::LoadResult TExtObjectListPohPred::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // Reset on each load, so that a complete load makes the list savable again after a filtered one.
  filtered_ = false;
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetUcPohPredFilePath());
  EnsureFileExists();
  CloseFile();
  OpenForRead();
  const std::int32_t count = stream_->TemplateCount();
  int index = 0;
  for (std::int32_t p = 0; p < count; ++p) {
    TPohPredRecord record{};
    if (!stream_->ReadTemplate(p, record)) {
      // Loading a gap as an empty template would write it back so.
      Clear();
      ReportSaveError("Chyba čtení předkontací ze souboru " + GetFileName());
      return core::LoadResult::NotLoaded;
    }
    auto item = std::make_unique<Type_PohPred_obj>(record);
    // Both accounts must match; a template with only one of them equal is an ordinary one. The
    // trailer reaches neither the filter nor the list.
    if (item->DebitAccount() == kPohPredTrailerAccount && item->CreditAccount() == kPohPredTrailerAccount) {
      SetNumberSeries(item->AbbreviationText());
      continue;
    }
    if (!filter || filter(item.get(), index))
      Add(std::move(item));
    else
      filtered_ = true;
    // Counts refused templates too, so the filter sees a template's place in the file, not in the
    // list.
    ++index;
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListPohPred::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  // Templates the filter refused are not in the list, and rewriting the file from it would lose
  // them.
  if (filtered_) return RefuseFilteredSave("Předkontace");
  for (int i = 0; i < Count(); ++i) {
    const Type_PohPred_obj& t = *RecordAt(i);
    // Such a template would be taken for the trailer at the next load. Checked for the whole list
    // before anything is written.
    if (t.DebitAccount() == kPohPredTrailerAccount && t.CreditAccount() == kPohPredTrailerAccount) {
      ReportSaveError("Předkontace \"" + t.AbbreviationText() +
                      "\": účty -33 a -33 jsou vyhrazeny pro číselnou řadu dokladů. Předkontace nebyly uloženy.");
      return false;
    }
  }
  // The whole file is replaced in one step: a save the disk refuses or that
  // is stopped half-way leaves the former templates and series as they were.
  return RewriteWholeFile(*stream_, [this] {
    // Declared outside the loop because the trailer takes the position after the last template.
    std::int32_t p = 0;
    for (; p < Count(); ++p) {
      TPohPredFields r(platform::ForOverwrite{});
      RecordAt(p)->CopyToRecord(r.Bytes());
      // Renumbered by list order, since WriteTemplate places the record by this field; removed or
      // reordered items thus leave no gaps.
      r.set(pohpred::POZICE, p);
      if (!stream_->WriteTemplate(r.Bytes())) return false;
    }
    TPohPredFields trailer;
    trailer.set(pohpred::POZICE, p);
    PutShortString(trailer.Span(), kAbbreviation, kAbbreviationChars, number_series_, kCp1250);
    trailer.set(pohpred::UCETMD, kPohPredTrailerAccount);
    trailer.set(pohpred::UCETD, kPohPredTrailerAccount);
    if (!stream_->WriteTemplate(trailer.Bytes())) return false;
    (void)stream_->SeekRecord(p + 2);
    // Cuts off what a longer former file had behind the trailer. With three templates, p is 3, the
    // trailer is record 4 and the cut falls at record 5.
    stream_->TruncateAtPosition();
    return true;
  });
}

Type_PohPred_obj* TExtObjectListPohPred::RecordAt(int index) const {
  // The cast is unchecked: only Type_PohPred_obj items may be added to this list.
  return static_cast<Type_PohPred_obj*>(core::TExtObjectList::RecordAt(index, "PohPred"));
}

Type_PohPred_obj* TExtObjectListPohPred::FindByAccounts(std::int32_t debit, std::int32_t credit) const {
  // With several templates for the same pair of accounts, the first in list order wins.
  for (int i = 0; i < Count(); ++i)
    if (auto* t = static_cast<Type_PohPred_obj*>(Items(i)); t->DebitAccount() == debit && t->CreditAccount() == credit)
      return t;
  return nullptr;
}

std::string TExtObjectListPohPred::AbbreviationFor(std::int32_t debit, std::int32_t credit) const {
  const Type_PohPred_obj* t = FindByAccounts(debit, credit);
  // An empty result can also mean a template with a blank abbreviation; FindByAccounts tells the
  // two apart.
  return t ? t->AbbreviationText() : std::string();
}

}  // namespace pel::payrolldata
