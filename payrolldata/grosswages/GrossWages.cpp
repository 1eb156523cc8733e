/*
 * Loads the period's gross-wage file into employee groups, merges the holiday records within each
 * group, writes the file back and repoints the master records. ConsolidateGrossWageFile drives
 * this: LoadFromFile splits the records into groups, ConsolidateHolidays merges them, and
 * RewriteFile or RenewMasterLinks then settles the links. Both take the whole-file lock of the
 * master file before they write and share WriteHeaderLinks. The list's open stream ties the steps
 * together: loading opens it, a rewrite needs it, a refused load closes it.
 */
#include "payrolldata/grosswages/GrossWages.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/app/current_user.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/CompanyPeriod.h"
#include "base/sessions/session_locks.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

// The display names are the Czech nominative, genitive and dative, in this order.
TPayrollFileSpec MakeGrossWageSpec() {
  return {.file_name = "MZ_DAZUD.DTA", .record_length = kHrubeMzdyRecordLength, .label_kind = 'H',
          .display_names = {"Hrubé mzdy", "Hrubých mezd", "Hrubým mzdám"}};
}

// Built on first use and kept until the program ends, so the reference given to a stream stays
// valid for as long as the stream lives.
const TPayrollFileSpec& GrossWageSpec() {
  static const TPayrollFileSpec spec = MakeGrossWageSpec();
  return spec;
}

// std::to_chars ignores the locale: the figures are written with a point
// whatever the machine's locale says.
std::string Fixed2(double value, int width) {
  // The longest figure an int32 of hundredths can give is -21474836.48, 12 characters, so 64 are
  // ample.
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
  std::string text(buffer, end);
  // The width is a minimum: 12.34 at width 7 gets two leading blanks, while a longer figure is
  // kept whole.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

namespace gross_wage_items {

// The readers in the table are plain function pointers and can capture nothing, so the record and
// the caller's two outputs travel in this bundle.
struct Row {
  const TVetaHrubychMezd& r;
  std::string& text;
  double& value;
};

// An int64 takes the signed and unsigned fields of up to 32 bits without loss, and a double holds
// those values exactly.
void Whole(Row& row, std::int64_t v) {
  row.value = static_cast<double>(v);
  row.text = std::to_string(v);
}

// The field counts hundredths: 2800 gives the value 28 and the text 28.00.
void Hundredths(Row& row, std::int32_t v, int width) {
  row.value = v / 100.0;
  row.text = Fixed2(row.value, width);
}

// The items of a header and of a detail record alike: each reads the
// bytes of its field whichever form the record has.
constexpr auto kItems = platform::MakeComputedItems<void (*)(Row&)>({
    {"Hm000", [](Row& row) { Whole(row, row.r.i32(dazud::ID_ZAM)); }},
    {"Hm001", [](Row& row) { Whole(row, row.r.u16(dazud::POCETVET)); }},
    {"Hm005", [](Row& row) { Whole(row, row.r.i16(dazud::DRUHEMV)); }},
    {"Hm002", [](Row& row) { Whole(row, row.r.u8(dazud::VYPOCPRUM)); }},
    {"Hm003", [](Row& row) { Whole(row, row.r.u8(dazud::PRACLIST)); }},
    {"Hm009", [](Row& row) { Whole(row, row.r.u8(dazud::DRUHMZDY)); }},
    {"Hm010", [](Row& row) { Whole(row, row.r.u8(dazud::DRUHPRACE)); }},
    {"Hm006", [](Row& row) { Whole(row, row.r.i32(dazud::KCS)); }},
    {"Hm011", [](Row& row) { Whole(row, row.r.i32(dazud::KCS)); }},
    {"Hm008", [](Row& row) { Whole(row, row.r.i32(dazud::DNYSTR)); }},
    {"Hm013", [](Row& row) { Whole(row, row.r.i32(dazud::DNYSTR)); }},
    {"Hm004", [](Row& row) { Hundredths(row, row.r.i32(dazud::NORMOHOD), 7); }},
    {"Hm007", [](Row& row) { Hundredths(row, row.r.i32(dazud::HOD), 5); }},
    {"Hm012", [](Row& row) { Hundredths(row, row.r.i32(dazud::HOD), 5); }},
});

}  // namespace gross_wage_items

// HfPos holds 16 bits: no header may lie beyond this record.
constexpr std::int32_t kLastLinkableRecord = 65535;

using HeaderLinks = std::vector<std::pair<std::int32_t, std::int32_t>>;  // employee ID, header record

// The constant false lets a caller report the error and fail in one return statement.
bool ShowConsolidationError() {
  (void)core::ShowInfoBox("Chyba, při sčítání dovolených hrubých mezd.", 'E');
  return false;
}

// The period's master list with every employee whose group the file may
// hold; null when it cannot be loaded.
std::unique_ptr<master::TExtObjectListKmen> LoadPeriodMaster() {
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->KeepStatus30 = true;
  list->KeepStatus40 = true;
  if (list->Load(nullptr) != core::LoadResult::Loaded) return nullptr;
  return list;
}

// Under the whole-file lock the caller holds each employee's record is read
// afresh, so that only HfPos changes of what the master file holds now.
bool WriteHeaderLinks(master::TExtObjectListKmen& employees, master::TKmenStream& kmen, const HeaderLinks& links) {
  // The stream belongs to the list and outlives this call, so its read-through setting is put back
  // at the end.
  const bool through = kmen.GetReadThrough();
  kmen.SetReadThrough(true);
  bool ok = true;
  for (const auto& [key, position] : links) {
    master::Type_Kmen_obj* e = employees.FindById(key);
    // An employee missing from the list is passed over and does not count as a failure; a link
    // that already holds costs no write.
    if (e == nullptr || e->HfPos() == position) continue;
    master::KmenImage image = e->Image();
    // FPOS gives the record's place in the master file. The image serves only to find that place,
    // as the read below fills it anew from the disk.
    const std::int32_t fpos = image.m().u16(master::kmen::FPOS);
    if (kmen.ReadRecord(image, fpos, false, true) != TReadLockResult::Read) {
      // One failed record does not stop the others: the remaining links are still written and the
      // failure shows in the result.
      ok = false;
      continue;
    }
    image.m().set_u16(master::kmen::HFPOS, static_cast<std::uint16_t>(position));
    if (!kmen.WriteRecord(image, false)) {
      ok = false;
      continue;
    }
    // The copy in memory follows only after the disk write succeeded, so that later comparisons
    // with HfPos match the file.
    e->m().set_u16(master::kmen::HFPOS, static_cast<std::uint16_t>(position));
  }
  kmen.SetReadThrough(through);
  return ok;
}

// The master file of the list, held whole; null after the message when
// another user works in it.
master::TKmenStream* LockMasterFile(master::TExtObjectListKmen& employees) {
  if (employees.FileStream() == nullptr) employees.OpenForWrite();
  master::TKmenStream* kmen = employees.FileStream();
  // A master file that could not be opened ends in the same message as one that is locked.
  if (kmen == nullptr || !kmen->LockWholeFile()) {
    (void)core::ShowInfoBox("Chyba,nelze přihrát dazud, jiný uživatel právě edituje kmenové položky.", 'E');
    return nullptr;
  }
  return kmen;
}

}  // namespace

std::string GrossWageFilePath() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return {};
  return platform::resolve_path_case(start->GetPeriodDataDir(0) + GrossWageSpec().file_name);
}

// ---- stream ------------------------------------------------------------------------

THrubeMzdyStream::THrubeMzdyStream(const std::string& path, const base::TOpenSpec& open)
    : TPayrollFileStream(GrossWageSpec(), path, open) {}

std::unique_ptr<THrubeMzdyStream> THrubeMzdyStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<THrubeMzdyStream>(path, base::TOpenSpec::ForUpdate(mode));
}

TReadLockResult THrubeMzdyStream::ReadRecordLocked(std::span<std::uint8_t> buffer, std::int32_t n, bool lock) {
  // The record is read into a local first, so the caller's buffer stays untouched when nothing
  // could be read.
  TVetaHrubychMezd record{};
  TReadLockResult result = TReadLockResult::NotRead;
  try {
    if (lock) {
      // Under the lock the record comes from the disk: a copy taken when
      // the file was opened may predate another user's write.
      const bool through = GetReadThrough();
      SetReadThrough(true);
      result = ReadRecordAndLock(record.Bytes(), n);
      SetReadThrough(through);
    } else {
      result = ReadRawRecord(record.Bytes(), n) ? TReadLockResult::Read : TReadLockResult::NotRead;
    }
  } catch (const base::TCommonException& e) {
    // A file error is shown here and becomes NotRead, so the caller has only the status to check.
    e.Show();
    return TReadLockResult::NotRead;
  }
  if (result == TReadLockResult::ReadButLocked) {
    platform::dialog_host().show_message(
        platform::Message{"Nelze \"zamknout\"", base::RecordHeldText(), 'W', platform::MessageStyle::InformForm});
  }
  if (result != TReadLockResult::NotRead) {
    const auto bytes = record.Bytes();
    // A buffer shorter than the record gets just its first bytes.
    for (std::size_t i = 0; i < bytes.size() && i < buffer.size(); ++i) buffer[i] = bytes[i];
  }
  return result;
}

// The letter passed in is ignored: this file's label is of kind 'H' whatever the caller asks for.
// Without a company period the label keeps the period and plant it has.
bool THrubeMzdyStream::WriteFileLabel(char, bool release) {
  base::TFileLabel& label = EnsureLabel('H');
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
  }
  label.KindLetter = 'H';
  label.RecordLength = static_cast<std::uint16_t>(kHrubeMzdyRecordLength);
  label.Byte(8) = 6;  // the kind's byte 6 of the stored label
  // The qualified name bypasses virtual dispatch, which would lead straight back into this
  // override.
  return base::TExtFixedFileStream::WriteFileLabel('H', release);
}

// ---- group -------------------------------------------------------------------------

THrubeMzdyZam::THrubeMzdyZam(bool owns_records) : records_(owns_records) {}
THrubeMzdyZam::~THrubeMzdyZam() = default;

void THrubeMzdyZam::AddRecord(const TVetaHrubychMezd& record) {
  records_.Add(std::make_unique<TWVetaDazudObj>(record));
}

void THrubeMzdyZam::AddRecordRef(TWVetaDazudObj* record) { records_.AddRef(record); }

TWVetaDazudObj* THrubeMzdyZam::RecordAt(int index) const {
  if (index < 0 || index >= records_.Count()) return nullptr;
  // The static cast holds because AddRecord and AddRecordRef, the two ways into the list, take
  // nothing but this type.
  return static_cast<TWVetaDazudObj*>(records_.Items(index));
}

bool THrubeMzdyZam::GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) {
  value = 0;
  text.clear();
  const TWVetaDazudObj* item = RecordAt(row);
  if (item == nullptr) return false;
  if (const auto* read = gross_wage_items::kItems.Find(key)) {
    gross_wage_items::Row r{item->Record(), text, value};
    read->fn(r);
  }
  return false;
}

// Works in one backward pass. With kinds 52, 10, 52, 52 in rows 1 to 4, row 4 becomes the target;
// removing row 3 moves it to 3 and removing row 1 to 2. Amounts 100, 200 and 50 leave 350, and
// DetailCount falls from 4 to 2. Fields other than amount and hours stay those of the last record.
bool THrubeMzdyZam::MergeHolidayRecords(bool include_row0) {
  // A header's detail count lies where a detail has its wage kind, so a header counting 52 details
  // would pass for a holiday record. Row 0 is a detail only in a view such as CollectDetailRecords
  // makes.
  const int first = include_row0 ? 0 : 1;
  double amount = 0;
  double hours = 0;
  int found = 0;
  int target = -1;
  // Going backwards, a removal shifts only rows already visited, so the index of the next row
  // stays right.
  for (int row = records_.Count() - 1; row >= first; --row) {
    const TVetaHrubychMezd& r = RecordAt(row)->Record();
    if (r.u8(dazud::DRUHMZDY) != kHolidayWageKind) continue;
    amount += core::RoundReal(0, r.i32(dazud::KCS));
    hours += r.i32(dazud::HOD) / 100.0;
    ++found;
    if (target < 0) {
      target = row;
    } else {
      records_.Delete(row);
      --target;  // the rows behind the removed one move up by one
    }
  }
  // With fewer than two hits nothing has been removed or changed yet.
  if (found < 2) return false;
  const int removed = found - 1;
  DetailCount = static_cast<std::uint16_t>(DetailCount - removed);
  TVetaHrubychMezd& t = RecordAt(target)->Record();
  t.set(dazud::KCS, static_cast<std::int32_t>(core::RoundReal(0, amount)));
  // The cast alone would cut off the fraction: 0.29 * 100 comes out just below 29 in a double and
  // would be stored as 28.
  t.set(dazud::HOD, static_cast<std::int32_t>(core::RoundReal(0, hours * 100)));
  // LoadFromFile takes as many records for details as the header counts, so the count must follow
  // the removals.
  if (!include_row0) RecordAt(0)->Record().set(dazud::POCETVET, DetailCount);
  return true;
}

// Both totals start from zero, so a repeated call does not add up twice.
void THrubeMzdyZam::SumAmountAndHours(bool include_row0) {
  AmountTotal = 0;
  HoursTotal = 0;
  for (int row = include_row0 ? 0 : 1; row < records_.Count(); ++row) {
    const TVetaHrubychMezd& r = RecordAt(row)->Record();
    AmountTotal += static_cast<std::int32_t>(core::RoundReal(0, r.i32(dazud::KCS)));
    HoursTotal += r.i32(dazud::HOD) / 100.0;
  }
}

// The view holds bare pointers into the groups: drop it before a group is destroyed or its holiday
// records are merged.
std::unique_ptr<THrubeMzdyZam> CollectDetailRecords(const core::TObjectList& groups) {
  auto all = std::make_unique<THrubeMzdyZam>(false);
  for (int g = 0; g < groups.Count(); ++g) {
    const auto* group = dynamic_cast<const THrubeMzdyZam*>(groups.Items(g));
    if (group == nullptr) continue;
    for (int row = 1; row < group->RecordCount(); ++row) all->AddRecordRef(group->RecordAt(row));
  }
  return all;
}

// ---- list --------------------------------------------------------------------------

TExtObjectListHrubeMzdyZam::TExtObjectListHrubeMzdyZam() { InitSortFunctions(); }

TExtObjectListHrubeMzdyZam::~TExtObjectListHrubeMzdyZam() { CloseFile(); }

void TExtObjectListHrubeMzdyZam::CloseFile() { stream_.reset(); }

THrubeMzdyZam* TExtObjectListHrubeMzdyZam::Group(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<THrubeMzdyZam*>(Items(index));
}

// A linear search; if a key occurs twice, the first group in list order is found.
THrubeMzdyZam* TExtObjectListHrubeMzdyZam::FindById(std::int32_t key) const {
  for (int i = 0; i < Count(); ++i)
    if (THrubeMzdyZam* g = Group(i); g != nullptr && g->Key == key) return g;
  return nullptr;
}

bool TExtObjectListHrubeMzdyZam::LoadFromFile(const std::string& path) {
  if (stream_) {
    CloseFile();
    return true;
  }
  try {
    stream_ = THrubeMzdyStream::CreateForUpdate(path, 1);
    // A partial last record would be cut off by the next rewrite.
    if (!stream_->CheckFileLength("HRUBÉ MZDY")) {
      CloseFile();
      return false;
    }
    // The count includes the label as record 0, so the loop runs from 1 to n - 1.
    const std::int32_t n = stream_->GetRecordCount();
    THrubeMzdyZam* group = nullptr;
    // The number of details the current header still expects.
    int pending = 0;
    for (std::int32_t i = 1; i < n; ++i) {
      TVetaHrubychMezd r{};
      if (!stream_->ReadRawRecord(r.Bytes(), i)) {
        CloseFile();
        return false;
      }
      // Must be tested before the ID: a detail carries an employee ID in the same place as a
      // header, so only the outstanding count tells them apart. Outside a group, a record whose ID
      // is not positive is skipped.
      if (pending > 0 && group != nullptr) {
        // The header's key replaces whatever ID the detail held.
        r.set(dazud::ID_ZAM, group->Key);
        group->AddRecord(r);
        --pending;
      } else if (r.i32(dazud::ID_ZAM) > 0) {
        auto g = std::make_unique<THrubeMzdyZam>();
        g->Key = r.i32(dazud::ID_ZAM);
        g->DetailCount = r.u16(dazud::POCETVET);
        g->VypocPrum = r.u8(dazud::VYPOCPRUM);
        g->PracList = r.u8(dazud::PRACLIST);
        g->NormoHod = r.i32(dazud::NORMOHOD);
        g->HeaderPosition = i;
        g->AddRecord(r);
        pending = r.u16(dazud::POCETVET);
        // The pointer stays good after the move below, which hands over ownership and leaves the
        // object in place.
        group = g.get();
        Add(std::move(g));
      }
    }
    // A header counting 3 details with one record behind it leaves 2 pending. The groups read so
    // far remain in the list, but with the stream closed RewriteFile refuses them.
    if (pending > 0 && group != nullptr) {
      CloseFile();
      core::InformOk("Chyba", "Soubor hrubých mezd je poškozen: zaměstnanci s ID " + std::to_string(group->Key) +
                                  " chybí v souboru " + std::to_string(pending) + " z " +
                                  std::to_string(group->DetailCount) + " vět\r" +
                                  "Soubor ponecháváme beze změny, přihrajte hrubé mzdy znovu");
      return false;
    }
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
    CloseFile();
    return false;
  }
}

bool TExtObjectListHrubeMzdyZam::ConsolidateHolidays(master::TExtObjectListKmen* employees) {
  // A file with a single group is not merged, even if that group has several holiday records.
  if (Count() >= 2) {
    bool changed = false;
    for (int i = Count() - 1; i >= 0; --i)
      if (THrubeMzdyZam* g = Group(i); g != nullptr && g->MergeHolidayRecords(false)) changed = true;
    if (changed) return RewriteFile(employees);
  }
  // Not reached after a rewrite, which sets the links itself.
  return RenewMasterLinks(employees);
}

bool TExtObjectListHrubeMzdyZam::RenewMasterLinks(master::TExtObjectListKmen* employees) {
  if (Count() == 0) return true;
  std::unique_ptr<master::TExtObjectListKmen> own;
  if (employees == nullptr) {
    own = LoadPeriodMaster();
    if (!own) return ShowConsolidationError();
    employees = own.get();
  }
  // The comparison runs without a lock, so the master file is locked only if a link has to change.
  HeaderLinks stale;
  for (int i = 0; i < Count(); ++i) {
    const THrubeMzdyZam* g = Group(i);
    // Position 0 marks a group with no place in the file, and a position above 65535 would not fit
    // into HfPos.
    if (g == nullptr || g->HeaderPosition <= 0 || g->HeaderPosition > kLastLinkableRecord) continue;
    const master::Type_Kmen_obj* e = employees->FindById(g->Key);
    if (e != nullptr && e->HfPos() != g->HeaderPosition) stale.emplace_back(g->Key, g->HeaderPosition);
  }
  if (stale.empty()) return true;
  try {
    master::TKmenStream* kmen = LockMasterFile(*employees);
    if (kmen == nullptr) return false;
    const bool ok = WriteHeaderLinks(*employees, *kmen, stale);
    kmen->UnlockAll();
    return ok ? true : ShowConsolidationError();
  } catch (const std::exception&) {
    return ShowConsolidationError();
  }
}

bool TExtObjectListHrubeMzdyZam::RewriteFile(master::TExtObjectListKmen* employees) {
  // No stream is open after a refused load, or after a second LoadFromFile has let the file go.
  if (!stream_) return ShowConsolidationError();
  std::unique_ptr<master::TExtObjectListKmen> own;
  if (employees == nullptr) {
    own = LoadPeriodMaster();
    if (!own) return ShowConsolidationError();
    employees = own.get();
  }
  try {
    // Locked before the wage file is touched: otherwise the file could be replaced while the links
    // to it cannot be written.
    master::TKmenStream* kmen = LockMasterFile(*employees);
    // LockMasterFile has already told the user, so no second message follows.
    if (kmen == nullptr) return false;
    // The positions of the headers in the new file, filled while it is
    // written and put into the master records once the file is in place.
    HeaderLinks headers;
    const bool written = RewriteWholeFile(*stream_, [&] {
      // Record 0 is the label. With Jan's three records loaded before Eva's two, Eva takes 1 and 2
      // and Jan's header lands at 3.
      std::int32_t position = 1;
      for (int i = Count() - 1; i >= 0; --i) {
        THrubeMzdyZam* g = Group(i);
        if (g == nullptr || g->RecordCount() <= 1) continue;
        // Only headers need to be within reach of HfPos; the details of the last group may run
        // past the limit.
        if (position > kLastLinkableRecord) return false;
        headers.emplace_back(g->Key, position);
        for (int row = 0; row < g->RecordCount(); ++row) {
          if (!stream_->WriteRawRecord(g->RecordAt(row)->Record().Bytes(), position)) return false;
          ++position;
        }
      }
      (void)stream_->SeekRecord(position);
      // Merging makes the content shorter, so what lies behind the last written record has to go.
      stream_->TruncateAtPosition();
      return true;
    });
    if (!written) {
      kmen->UnlockAll();
      return ShowConsolidationError();
    }
    stream_->DiscardRewrite();
    (void)stream_->RefreshIfReplaced();
    // Cleared first, so that a group left out of the file keeps 0 and RenewMasterLinks passes over
    // it.
    for (int i = 0; i < Count(); ++i)
      if (THrubeMzdyZam* g = Group(i)) g->HeaderPosition = 0;
    for (const auto& [key, position] : headers)
      if (THrubeMzdyZam* g = FindById(key)) g->HeaderPosition = position;
    // The links come last, once the new file is in place. If this fails, the next
    // ConsolidateHolidays finds them stale and sets them.
    const bool ok = WriteHeaderLinks(*employees, *kmen, headers);
    kmen->UnlockAll();
    return ok ? true : ShowConsolidationError();
  } catch (const std::exception&) {
    return ShowConsolidationError();
  }
}

bool ConsolidateGrossWageFile(master::TExtObjectListKmen* employees) {
  const std::string path = GrossWageFilePath();
  std::error_code ec;
  // LoadFromFile would create a missing file, hence the test beforehand. With the error code the
  // test does not throw, and a path that cannot be examined counts as missing.
  if (path.empty() || !std::filesystem::exists(path, ec)) return true;
  // The list closes the file when it goes out of scope, on success and failure alike.
  TExtObjectListHrubeMzdyZam list;
  if (!list.LoadFromFile(path)) return false;
  return list.ConsolidateHolidays(employees);
}

bool ResetGrossWageFile(bool with_period) {
  return RenewPeriodFileLabel(GrossWageSpec(), "HRUBÉ MZDY", "Jmenovku souboru hrubých mezd nelze měnit - jiná chyba",
                              with_period);
}

}  // namespace pel::payrolldata
