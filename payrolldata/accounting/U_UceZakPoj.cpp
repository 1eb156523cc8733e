#include "payrolldata/accounting/U_UceZakPoj.h"

#include <algorithm>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/czech_collator.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

namespace le = platform::le;

constexpr std::size_t kDataBytes = 21;
constexpr std::size_t kPosition = 21;

std::int32_t Field(core::TObject* o, std::size_t at) {
  return le::get_i32(static_cast<Type_UceZakPoj_obj*>(o)->Record().data() + at);
}

int CompareField(core::TObject* a, core::TObject* b, std::size_t at) {
  const std::int64_t d = static_cast<std::int64_t>(Field(a, at)) - Field(b, at);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

}  // namespace

TUceZakPojStream::TUceZakPojStream(const std::string& path, const params::TOpenSpec& open)
    : params::TExtFixedFileStream(path, open, kUceZakPojFileRecordLength) {
  SetHeaderSize(0);
}

TUceZakPojStream::~TUceZakPojStream() = default;

std::unique_ptr<TUceZakPojStream> TUceZakPojStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TUceZakPojStream>(path, params::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TUceZakPojStream> TUceZakPojStream::CreateNew(const std::string& path, int mode) {
  return std::make_unique<TUceZakPojStream>(path, params::TOpenSpec::ForNew(mode));
}

std::int32_t TUceZakPojStream::BaseCount() { return std::max(0, GetRecordCount() - 1); }

int TUceZakPojStream::ReadBase(TUceZakPojRecord& record, std::int32_t position) {
  std::array<std::uint8_t, kUceZakPojFileRecordLength> raw{};
  record.fill(0);
  try {
    if (!ReadRawRecord(raw, position + 1)) return 3;
  } catch (const std::exception&) {
    return 3;
  }
  std::copy_n(raw.data(), kDataBytes, record.data());
  le::put_i32(record.data() + kPosition, position);
  return 0;
}

TExtObjectListUceZakPoj::TExtObjectListUceZakPoj() { InitSortFunctions(); }

TExtObjectListUceZakPoj::~TExtObjectListUceZakPoj() { CloseFile(); }

void TExtObjectListUceZakPoj::InitSortFunctions() {
  sort_functions_ = {
      nullptr,
      [](core::TObject* a, core::TObject* b) { return CompareField(a, b, 0); },
      [](core::TObject* a, core::TObject* b) { return CompareField(a, b, 4); },
      [](core::TObject* a, core::TObject* b) {
        const auto key = [](core::TObject* o) {
          return core::IntToStrPadLeft("0", Field(o, 0), 6) + core::IntToStrPadLeft("0", Field(o, 4), 6);
        };
        const int c = core::SharedCzechCollator().compare(key(a), key(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
      },
      [](core::TObject* a, core::TObject* b) { return CompareField(a, b, 17); },
  };
}

void TExtObjectListUceZakPoj::OpenForRead() { stream_ = TUceZakPojStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListUceZakPoj::CreateNewFile() { stream_ = TUceZakPojStream::CreateNew(GetFileName(), 0); }
void TExtObjectListUceZakPoj::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListUceZakPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
    SetFileName(start->GetPeriodDataDir(0) + "MZ_UCEZP.DTA");
  EnsureFileExists();
  CloseFile();
  OpenForRead();
  const std::int32_t count = stream_->BaseCount();
  for (std::int32_t p = 0; p < count; ++p) {
    TUceZakPojRecord record;
    if (stream_->ReadBase(record, p) != 0) {
      Clear();
      ReportSaveError("Základy zákonného pojištění odpovědnosti: záznam " + std::to_string(p + 1) +
                      " nelze přečíst. Základy nebyly načteny.");
      return core::LoadResult::NotLoaded;
    }
    auto item = std::make_unique<Type_UceZakPoj_obj>(record);
    if (!filter || filter(item.get(), p))
      Add(std::move(item));
    else
      filtered_ = true;
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListUceZakPoj::SaveAll() {
  if (GetFileName().empty()) return false;
  if (filtered_) return RefuseFilteredSave("Základy zákonného pojištění odpovědnosti");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Count()) * kUceZakPojFileRecordLength, 0);
  for (int i = 0; i < Count(); ++i) {
    auto* base = static_cast<Type_UceZakPoj_obj*>(Items(i));
    TUceZakPojRecord r;
    base->CopyToRecord(r);
    le::put_i32(r.data() + kPosition, i);
    base->CopyFromRecord(r);
    std::copy_n(r.data(), kDataBytes, bytes.data() + static_cast<std::size_t>(i) * kUceZakPojFileRecordLength);
  }
  CloseFile();
  return RewriteListFile(GetFileName(), bytes,
                         "Chyba zápisu základů zákonného pojištění odpovědnosti do souboru " + GetFileName() +
                             ". Soubor zůstal beze změny.");
}

Type_UceZakPoj_obj* TExtObjectListUceZakPoj::RecordAt(int index, int number) {
  if (index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: [EOLUceZakPoj] Počet prvků je menší než hledaný Index: " +
                               std::to_string(Count() - 1) + " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return static_cast<Type_UceZakPoj_obj*>(GetItemChecked(index, number));
}

}  // namespace pel::payrolldata
