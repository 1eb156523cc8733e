/*
 * Keeps the period's liability insurance bases as a list that is read whole from its file and
 * saved whole. Load sets the file name from the start parameters, makes sure the file exists and
 * reads the records in order; SaveAll rebuilds the file's bytes from the list and replaces the
 * file in one step. The two share the filtered_ flag: once a filter has left a record out, saving
 * is refused until a later load takes everything.
 */
#include "payrolldata/accounting/liability_insurance_bases.h"

#include <algorithm>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/czech_collator.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/ucezakpoj.h"

namespace pel::payrolldata {

namespace {

// The bytes a file record keeps: the items before the base's place.
constexpr std::size_t kDataBytes = ucezakpoj::POZICE.kOffset;

template <class F>
std::int32_t UceZakPojField(core::TObject* o, const F& f) {
  return static_cast<Type_UceZakPoj_obj*>(o)->Fields().i32(f);
}

template <class F>
int CompareField(core::TObject* a, core::TObject* b, const F& f) {
  // The difference is taken in 64 bits because two 32-bit values can lie too far apart: 2000000000
  // minus -2000000000 is 4000000000, which would overflow 32 bits.
  const std::int64_t d = static_cast<std::int64_t>(UceZakPojField(a, f)) - UceZakPojField(b, f);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

}  // namespace

static_assert(ucezakpoj::kSize == kUceZakPojRecordLength, "a liability insurance base is its layout's length");

// Takes over only the leading kDataBytes of the file record and fills in the position itself. The
// output is zeroed before the read, so a failure leaves zeros and not an earlier base.
int TUceZakPojStream::ReadBase(TUceZakPojRecord& record, std::int32_t position) {
  std::array<std::uint8_t, kUceZakPojFileRecordLength> raw{};
  record.fill(0);
  try {
    if (!ReadRawRecord(raw, position + 1)) return 3;
  } catch (const std::exception&) {
    return 3;
  }
  platform::ByteRecord<ucezakpoj::kSize> r;
  std::copy_n(raw.data(), kDataBytes, r.Bytes().data());
  r.set(ucezakpoj::POZICE, position);
  record = r.Bytes();
  return 0;
}

TExtObjectListUceZakPoj::TExtObjectListUceZakPoj() { InitSortFunctions(); }

TExtObjectListUceZakPoj::~TExtObjectListUceZakPoj() { CloseFile(); }

void TExtObjectListUceZakPoj::InitSortFunctions() {
  sort_functions_ = {
      nullptr,
      [](core::TObject* a, core::TObject* b) { return CompareField(a, b, ucezakpoj::UTVAR); },
      [](core::TObject* a, core::TObject* b) { return CompareField(a, b, ucezakpoj::NAKLS); },
      [](core::TObject* a, core::TObject* b) {
        // Department 12 with cost centre 345 gives "000012000345"; the fixed width keeps the
        // digits of one number from running into the other.
        const auto key = [](core::TObject* o) {
          return core::IntToStrPadLeft("0", UceZakPojField(o, ucezakpoj::UTVAR), 6) + core::IntToStrPadLeft("0", UceZakPojField(o, ucezakpoj::NAKLS), 6);
        };
        const int c = core::SharedCzechCollator().compare(key(a), key(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
      },
      [](core::TObject* a, core::TObject* b) { return CompareField(a, b, ucezakpoj::IDZAM); },
  };
}

void TExtObjectListUceZakPoj::OpenForRead() { stream_ = TUceZakPojStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListUceZakPoj::CreateNewFile() { stream_ = TUceZakPojStream::CreateNew(GetFileName(), 0); }
void TExtObjectListUceZakPoj::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListUceZakPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    SetFileName(start->GetPeriodDataDir(0) + "MZ_UCEZP.DTA");
  EnsureFileExists();
  // CreateNewFile keeps its stream in stream_, so any open stream is let go before the file is
  // opened for reading.
  CloseFile();
  OpenForRead();
  const std::int32_t count = stream_->BaseCount();
  for (std::int32_t p = 0; p < count; ++p) {
    TUceZakPojRecord record;
    if (stream_->ReadBase(record, p) != 0) {
      // The load is all or nothing: bases read before the failure are dropped too.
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

// An empty file name gives false without a message; the other refusals and failures show one.
bool TExtObjectListUceZakPoj::SaveAll() {
  if (GetFileName().empty()) return false;
  if (filtered_) return RefuseFilteredSave("Základy zákonného pojištění odpovědnosti");
  // Zeroed in full, so the part of each record behind the copied items is written as zeros. Record
  // 2 starts at byte 2 * 173 = 346.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Count()) * kUceZakPojFileRecordLength, 0);
  for (int i = 0; i < Count(); ++i) {
    auto* base = static_cast<Type_UceZakPoj_obj*>(Items(i));
    // Renumbers the base in memory to its new place in the file; the position itself is not
    // written, as the copy ends before it.
    base->Fields().set(ucezakpoj::POZICE, i);
    std::copy_n(base->Record().data(), kDataBytes,
                bytes.data() + static_cast<std::size_t>(i) * kUceZakPojFileRecordLength);
  }
  // Closed first because on Windows an open handle can block the replacement of the file. The list
  // has no open stream after a save.
  CloseFile();
  return RewriteListFile(GetFileName(), bytes,
                         "Chyba zápisu základů zákonného pojištění odpovědnosti do souboru " + GetFileName() +
                             ". Soubor zůstal beze změny.");
}

// With 3 bases, index 3 shows "2 < 3" and gives nullptr; lower indexes go on to GetItemChecked.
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
