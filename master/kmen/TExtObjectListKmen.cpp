#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/ListLabelPeriod.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/MasterLoadCaption.h"
#include "master/kmen/MasterParams.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::master {

namespace {

constexpr const char* kMasterFileName = "MZ_KMEN.DTA";

bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolve_path_case(path), ec);
}

// The list holds master records and nothing derived from them: a record of
// exactly that type is cast without the search dynamic_cast makes through
// the hierarchy (a payslip run asks every row's record so); anything else
// takes dynamic_cast as before.
Type_Kmen_obj* as_kmen(core::TObject* o) {
  if (o != nullptr && typeid(*o) == typeid(Type_Kmen_obj)) return static_cast<Type_Kmen_obj*>(o);
  return dynamic_cast<Type_Kmen_obj*>(o);
}

}  // namespace

TExtObjectListKmen::TExtObjectListKmen() { InitSortFunctions(); }

TExtObjectListKmen::~TExtObjectListKmen() { CloseFile(); }

const core::CzechCollator& TExtObjectListKmen::Collator() const { return core::SharedCzechCollator(); }

void TExtObjectListKmen::InitSortFunctions() {
  sort_functions_.assign(kKmenSortCount + 1, core::TItemCompare{});
  for (int s = 1; s <= kKmenSortCount; ++s) {
    sort_functions_[static_cast<std::size_t>(s)] = [this, s](core::TObject* a, core::TObject* b) {
      return CompareKmen(s, *as_kmen(a), *as_kmen(b), Collator(), wage_);
    };
  }
}

// ---- stream hooks ----------------------------------------------------------------

base::TExtFixedFileStream* TExtObjectListKmen::GetFileStream() const { return stream_.get(); }

void TExtObjectListKmen::OpenForRead() { stream_ = TKmenStream::CreateWithSecondFile(GetFileName()); }
void TExtObjectListKmen::OpenForWrite() { stream_ = TKmenStream::CreateWithSecondFile(GetFileName()); }
void TExtObjectListKmen::CreateNewFile() { stream_ = TKmenStream::CreateNew(GetFileName(), 0); }
void TExtObjectListKmen::CloseFile() { stream_.reset(); }
void TExtObjectListKmen::WriteNewFileHeader() {
  if (stream_) {
    (void)stream_->WriteFileLabel('K', false);
    if (TKmenStream2* c = stream_->Companion()) (void)c->WriteFileLabel('K', false);
  }
}

// ---- loading ------------------------------------------------------------------------

core::LoadResult TExtObjectListKmen::Load(core::TItemFilter filter) {
  return LoadWithParam(std::move(filter), -1);
}

core::LoadResult TExtObjectListKmen::LoadIncludingStatus30(core::TItemFilter filter) {
  KeepStatus30 = true;
  return Load(std::move(filter));
}

core::LoadResult TExtObjectListKmen::LoadWithStatuses(core::TItemFilter filter, int kind, bool keep30,
                                                      bool keep40, bool keep_cancelled) {
  KeepStatus31 = kind == 31;
  KeepStatus30 = keep30;
  KeepStatus40 = keep40;
  KeepCancelled = keep_cancelled;
  return Load(std::move(filter));
}

core::LoadResult TExtObjectListKmen::LoadRecordRange(core::TItemFilter filter, std::int32_t first,
                                                     std::int32_t end) {
  struct Range {
    TExtObjectListKmen& list;
    ~Range() {
      list.range_first_ = 0;
      list.range_end_ = -1;
    }
  } range{*this};
  range_first_ = std::max<std::int32_t>(first, 0);
  range_end_ = std::max<std::int32_t>(end, range_first_);
  return Load(std::move(filter));
}

core::LoadResult TExtObjectListKmen::LoadRecords(core::TItemFilter filter, std::vector<std::int32_t> records) {
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  struct Wanted {
    TExtObjectListKmen& list;
    ~Wanted() { list.wanted_ = nullptr; }
  } wanted{*this};
  wanted_ = &records;
  return Load(std::move(filter));
}

bool TExtObjectListKmen::OpenStreamForLoad(int& first) {
  first = (SourceKind == 2 || SourceKind == 4) ? 0 : 1;
  if (stream_) return true;
  if (MonthSelector < 0 || MonthSelector > 24) return false;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (MonthSelector != 0) {
    if (!sp) return false;
    const std::string dir = MonthSelector <= 12
                                ? sp->GetYearModulePeriodDataDir(MonthSelector, MonthState)
                                : sp->GetPrevYearPeriodDataDir(MonthSelector - 12, MonthState);
    const std::string path = dir + kMasterFileName;
    if (!file_exists(path)) return false;
    stream_ = TKmenStream::CreateWithSecondFile(path);
    return true;
  }
  switch (SourceKind) {
    case 1:
      if (!sp) return false;
      SetFileName(sp->GetPeriodInMasterFilePath());
      stream_ = TKmenStream::CreateForRead(GetFileName());
      return true;
    case 2:
    case 3:
      stream_ = TKmenStream::CreateWithSecondFile(GetFileName());
      return true;
    case 4:
      if (!sp) return false;
      SetFileName(sp->GetMasterArchiveFilePath(ArchiveNumber));
      stream_ = TKmenStream::CreateWithSecondFile(GetFileName());
      return true;
    default:
      if (GetFileName().empty()) {
        if (!sp) return false;
        SetFileName(sp->GetMasterFilePath());
      }
      stream_ = TKmenStream::CreateWithSecondFile(GetFileName());
      return true;
  }
}

bool TExtObjectListKmen::SkippedByStatus(const FieldBytes& raw) const {
  const int status = raw.u8(kmen::PRACSTAV);
  if (status == 30 && !KeepStatus30) return true;
  if (status == 31 && !KeepStatus31) return true;
  if (status == 40 && !KeepStatus40) return true;
  return raw.u8(kmen::EINDIKACEZRUSENEVETY) == 1 && !KeepCancelled;
}

bool TExtObjectListKmen::PassesArchiveChecks(const FieldBytes& rec) {
  const std::int32_t number = rec.i32(kmen::OSCIS), id = rec.i32(kmen::ID_ZAM);
  if (number < 1 || number > 999999 || id < 1 || id > 999999) return false;
  if (!seen_personal_numbers_) seen_personal_numbers_ = std::make_unique<std::set<std::int32_t>>();
  if (!seen_personal_numbers_->insert(number).second) return false;
  const std::u32string bad = core::utf8_chars("+&<|˛#«±:->}§");
  for (char32_t c : core::utf8_chars(rec.text(kmen::JMENOIDX))) {
    if (bad.find(c) != std::u32string::npos) return false;
  }
  return true;
}

void TExtObjectListKmen::CloseAfterLoad() {
  const bool close = SourceKind == 1 || SourceKind == 2 || SourceKind == 4 ||
                     (MonthSelector != 0 && !KeepFileOpen);
  if (close) stream_.reset();
}

core::LoadResult TExtObjectListKmen::LoadWithParam(core::TItemFilter filter, int limit) {
  (void)core::TExtObjectList::Load(filter);
  core::LoadResult result = core::LoadResult::NotLoaded;
  try {
    int first = 1;
    if (!OpenStreamForLoad(first)) {
      CloseAfterLoad();
      return result;
    }
    // The companions as the companion file holds them when the load begins,
    // as the master records are (their count below).
    struct CompanionCount {
      TKmenStream& stream;
      explicit CompanionCount(TKmenStream& s) : stream(s) { stream.CountCompanionsOncePerLoad(true); }
      ~CompanionCount() { stream.CountCompanionsOncePerLoad(false); }
      CompanionCount(const CompanionCount&) = delete;
      CompanionCount& operator=(const CompanionCount&) = delete;
    } const companion_count(*stream_);
    std::int32_t n = stream_->GetRecordCount();
    // A piece of a record at the end is a damaged record, not nothing.
    const std::int64_t size = stream_->GetSize();
    if (size > stream_->GetHeaderSize() && (size - stream_->GetHeaderSize()) % stream_->GetRecordLength() != 0) ++n;
    if (range_end_ >= 0) n = std::min(n, range_end_);
    (void)FileRecordCount();
    ProgressBegin(MasterLoadCaption(), MasterLoadBarMinimum(), n);
    if (first == 1) (void)stream_->ReadFileLabel('K', false);
    CopyLabelPeriodToList(this, stream_.get());
    const int label_month = first == 1 && stream_->Label() ? LabelMonth : -1;
    // The company's parameters of the conversion, taken once for the load
    // rather than looked up by name for each employee.
    const std::optional<MasterParamValues> params = CurrentMasterParams();
    MaxPersPos = -1;
    FirstWageMonth = 13;
    int added = 0;
    // Records are read in blocks straight into the objects that keep them;
    // an object whose record is not kept takes the next one.
    constexpr std::int32_t kBlock = 64;
    std::vector<std::unique_ptr<Type_Kmen_obj>> block;
    std::vector<KmenImage*> images;
    block.reserve(kBlock);
    images.reserve(kBlock);
    // One record read into its object: what the load keeps of it. False
    // ends the load (the limit is reached).
    const auto wanted = [this](std::int32_t r) {
      return wanted_ == nullptr || std::binary_search(wanted_->begin(), wanted_->end(), r);
    };
    // What the master record alone decides: a record the load drops on it
    // needs no companion (take() drops it before it looks at one).
    const std::function<bool(std::int32_t, const FieldBytes&)> keeps_record = [this](std::int32_t,
                                                                                    const FieldBytes& raw) {
      return !SkippedByStatus(raw) && !(KeepsId && !KeepsId(raw.i32(kmen::ID_ZAM)));
    };
    // in_bulk: read by ReadRawRecords, which leaves the companion's reserve
    // zeroed for the conversion.
    const auto take = [&](std::unique_ptr<Type_Kmen_obj>& employee, std::int32_t r, bool in_bulk) {
      // A record between two wanted ones of a run is read, never looked at.
      if (!wanted(r)) return true;
      KmenImage& image = employee->ImageForLoad();
      image.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(r));
      const FieldBytes raw = image.m();
      MaxPersPos = std::max<std::int32_t>(MaxPersPos, raw.i32(kmen::PPOS));
      FirstWageMonth = static_cast<std::uint8_t>(
          std::min<std::int32_t>(FirstWageMonth, raw.i32(kmen::MZLPOSPRVNINENULMES)));
      if (SkippedByStatus(raw)) return true;
      if (KeepsId && !KeepsId(raw.i32(kmen::ID_ZAM))) return true;
      ConvertMasterRecordFromFile(image, label_month, params,
                                  in_bulk ? CompanionReserve::ClearedByRead : CompanionReserve::Clear);
      if (ArchiveNumber > 0 && !PassesArchiveChecks(image.m())) return true;
      // The image is in its working form already: reading it is what
      // normalising would do again.
      employee->RecordLoaded();
      if (filter && !filter(employee.get(), r)) {
        employee.reset();  // the filter has seen it: never handed on to the next record
        return true;
      }
      Add(std::move(employee));
      ++added;
      // The step's text only where a progress bar shows it.
      if (ProgressHandle() != 0) ProgressStep(std::to_string(r) + " / " + std::to_string(n), r);
      return !(limit >= 0 && added >= limit);
    };
    // The runs of records read: the range whole, or the wanted records one
    // after the other in one read each. A record between two wanted ones
    // is not read along: its 16 KB cost the kernel more to copy than the
    // read of its own the next run takes.
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    if (wanted_ == nullptr) {
      runs.emplace_back(std::max(first, range_first_), n);
    } else {
      for (const std::int32_t r : *wanted_) {
        if (r < first || r >= n) continue;
        if (!runs.empty() && r <= runs.back().second)
          runs.back().second = std::max(runs.back().second, r + 1);
        else
          runs.emplace_back(r, r + 1);
      }
    }
    // Room for every record the load may keep, taken once: the list of a
    // company's employees would otherwise be moved a dozen times as it grows.
    {
      std::int64_t most = 0;
      if (wanted_ != nullptr) {
        most = static_cast<std::int64_t>(wanted_->size());
      } else if (!runs.empty()) {
        most = std::max<std::int64_t>(0, runs.front().second - runs.front().first);
      }
      if (limit >= 0) most = std::min<std::int64_t>(most, limit);
      Reserve(static_cast<int>(std::min<std::int64_t>(Count() + most, 65536)));
    }
    bool go_on = true;
    for (const auto& [run_first, run_end] : runs) {
      for (std::int32_t r = run_first; go_on && r < run_end;) {
        // Record numbers end at 65535: a record beyond is read on its own and
        // refused as such.
        const std::int32_t count = std::min({kBlock, run_end - r, 65536 - r});
        std::int32_t whole = 0;
        if (count > 0) {
          images.clear();
          for (std::int32_t i = 0; i < count; ++i) {
            if (static_cast<std::size_t>(i) == block.size()) block.push_back(nullptr);
            // A record the load does not want is read along, into no object.
            if (!wanted(r + i)) {
              images.push_back(nullptr);
              continue;
            }
            auto& employee = block[static_cast<std::size_t>(i)];
            if (!employee) employee = Type_Kmen_obj::CreateForLoad();
            images.push_back(&employee->ImageForLoad());
          }
          whole = stream_->ReadRawRecords(r, images, keeps_record);
        }
        for (std::int32_t i = 0; go_on && i < whole; ++i) go_on = take(block[static_cast<std::size_t>(i)], r + i, true);
        r += whole;
        if (!go_on || (whole == count && count > 0)) continue;
        // The record the block did not get, read on its own: a damaged end of
        // the file is reported from here (a record the load does not want is
        // passed over).
        if (!wanted(r)) {
          ++r;
          continue;
        }
        auto& employee = block[0];
        if (!employee) employee = std::make_unique<Type_Kmen_obj>();
        if (static_cast<int>(stream_->ReadRecordRaw(employee->ImageForLoad(), r, false, true)) > 1) {
          platform::show_message("Chyba-poškození dat",
                                 "Chyba-poškození dat( případně neukládejte data )..kmenová data od položky " +
                                     std::to_string(r) + " nelze načíst.",
                                 'E');
          DataDamaged = true;
          go_on = false;
          break;
        }
        go_on = take(employee, r, false);
        ++r;
      }
    }
    if (FirstWageMonth == 13) FirstWageMonth = 0;
    ProgressEnd();
    result = core::LoadResult::Loaded;
  } catch (const std::exception&) {
    ProgressEnd();
    platform::show_message("Chyba",
                           "Nelze přečíst soubor parametrů před načtením kmenových údajů\rnebo jiná "
                           "nespecifikovaná chyba",
                           'E');
  }
  CloseAfterLoad();
  return result;
}

core::LoadResult TExtObjectListKmen::RemoveWhere(core::TItemFilter filter) {
  (void)core::TExtObjectList::RemoveWhere(filter);
  if (Count() == 0) return core::LoadResult::NotLoaded;
  ProgressBegin("Filtrování kmenových dat", 0, Count() - 1);
  for (int i = Count() - 1; i >= 0; --i) {
    ProgressStep(std::to_string(i) + " / " + std::to_string(Count() - 1), i);
    if (!filter || filter(Items(i), i)) Delete(i);
  }
  ProgressEnd();
  return core::LoadResult::NotLoaded;
}

// ---- saving and changing ---------------------------------------------------------------

bool TExtObjectListKmen::SaveAll() {
  if (DataDamaged) {
    platform::show_message("Chyba",
                           "Kmenová data nebyla načtena celá (poškozená data), nelze je uložit.", 'E');
    return false;
  }
  if (!stream_) return false;
  return stream_->WriteWholeFile(Count(), [this](int i) { return as_kmen(Items(i))->Image(); });
}

bool TExtObjectListKmen::SaveChanged(const std::vector<const Type_Kmen_obj*>& changed) {
  if (DataDamaged) {
    platform::show_message("Chyba",
                           "Kmenová data nebyla načtena celá (poškozená data), nelze je uložit.", 'E');
    return false;
  }
  if (!stream_) return false;
  std::vector<KmenImage> images;
  images.reserve(changed.size());
  for (const Type_Kmen_obj* e : changed) images.push_back(e->Image());
  return stream_->WriteChangedRecords(images);
}

TReadLockResult TExtObjectListKmen::LockForChange(Type_Kmen_obj& employee, bool message) {
  if (!stream_) return TReadLockResult::NotRead;
  KmenImage image;
  stream_->SetReadThrough(true);
  const TReadLockResult status =
      stream_->ReadRecord(image, employee.m().u16(kmen::FPOS), true, message);
  stream_->SetReadThrough(false);
  if (status == TReadLockResult::Read) employee.SetRecord(std::move(image), false);
  return status;
}

bool TExtObjectListKmen::WriteChanged(const Type_Kmen_obj& employee, bool unlock) {
  if (DataDamaged || !stream_) return false;
  return stream_->WriteRecord(employee.Image(), unlock);
}

// ---- look-ups ---------------------------------------------------------------------------

Type_Kmen_obj* TExtObjectListKmen::RecordAt(int index, int index_list) {
  return as_kmen(GetItemChecked(index, index_list));
}

Type_Kmen_obj* TExtObjectListKmen::FindByPersonalNumber(std::int32_t number, int index_list) {
  const int i = IndexOfPersonalNumber(number, index_list);
  return i < 0 ? nullptr : as_kmen(GetIndexList(index_list)->Items(i));
}

int TExtObjectListKmen::IndexOfPersonalNumber(std::int32_t number, int index_list) {
  if (number == 0) return -1;
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return -1;
  for (int i = 0; i < list->Count(); ++i) {
    if (as_kmen(list->Items(i))->PersonalNumber() == number) return i;
  }
  return -1;
}

Type_Kmen_obj* TExtObjectListKmen::FindByIdWithPosition(std::int32_t id, int index_list, int& index) {
  index = IndexOfId(id, index_list);
  return index < 0 ? nullptr : as_kmen(GetIndexList(index_list)->Items(index));
}

Type_Kmen_obj* TExtObjectListKmen::FindById(std::int32_t id, int index_list) {
  int index = -1;
  return FindByIdWithPosition(id, index_list, index);
}

int TExtObjectListKmen::IndexOfId(std::int32_t id, int index_list) {
  if (id == 0) return -1;
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return -1;
  for (int i = 0; i < list->Count(); ++i) {
    if (as_kmen(list->Items(i))->EmployeeId() == id) return i;
  }
  return -1;
}

std::string TExtObjectListKmen::PersonalNumbersByNamePrefix(std::string_view text, int index_list) {
  const std::string t = core::utf8_upper(core::TrimSpaces(text));
  if (t.empty()) return {};
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return {};
  std::string out;
  for (int i = 0; i < list->Count(); ++i) {
    Type_Kmen_obj* k = as_kmen(list->Items(i));
    if (k->WorkStatus() >= 20 || k->Cancelled) continue;
    const std::string surname = k->m().text(kmen::PRIJMENI), first = k->m().text(kmen::KRESTNI);
    const std::string a = core::utf8_upper(core::TrimSpaces(surname + " " + first));
    const std::string b = core::utf8_upper(core::TrimSpaces(first + " " + surname));
    if (a.starts_with(t) || b.starts_with(t)) {
      if (!out.empty()) out += "*";
      out += core::IntToString(k->PersonalNumber());
    }
  }
  return out;
}

std::string TExtObjectListKmen::ActivityTypeTextOf(records::Type_Data_obj& data) {
  records::Type_Data_obj* main = nullptr;
  int code = 0;
  const std::int32_t concurrent = core::ValInt(core::TrimSpaces(data.ItemText("Y3j")), code);
  if (code == 0 && concurrent != 0) {
    const std::int32_t main_id = core::ValInt(core::TrimSpaces(data.ItemText("Y3g")), code);
    if (code == 0) main = FindById(main_id);
  }
  std::string text;
  BuildActivityTypeText(data, main, text);
  return text;
}

}  // namespace pel::master
