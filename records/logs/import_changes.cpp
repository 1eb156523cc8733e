/*
 * Stores the changes made by an import in a file of fixed-size records and keeps them as a list.
 * Each record is converted field by field between its file layout and a plain structure, with
 * texts padded and scrambled in the file. Loading reads all records and sets aside those the
 * filter refuses, because saving rewrites the whole file from memory and has to put them back.
 * Appending instead writes only entries without a record number, at the next free position, which
 * loading and saving keep up to date.
 */
#include "records/logs/import_changes.h"

#include <cstring>
#include <filesystem>

#include "core/archive/stored_text_scrambler.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace {


// A text of the record: its full capacity of characters, blank-padded and
// scrambled, the length byte always the capacity.
template <class F>
void put_text(TImportZmenFileRecord& r, const F&, const std::string& utf8) {
  // A field of width 21 holds 20 characters: "Jan" is stored as 3 letters and 17 blanks, with a
  // length byte of 20. The padding has to come before the scrambling, so that the blanks are
  // scrambled too and get_text can remove them after unscrambling.
  constexpr std::size_t offset = F::kOffset;
  constexpr std::size_t chars = F::kWidth - 1;
  std::string bytes = Utf8ToCp1250(utf8);
  bytes.resize(chars, ' ');  // padded with blanks (or cut) to the field
  bytes = core::ScrambleStoredText(bytes);
  r[offset] = static_cast<std::uint8_t>(chars);
  std::memcpy(r.data() + offset + 1, bytes.data(), chars);
}

// Reverses put_text. The stored length is limited to the field's capacity, so a larger value
// cannot lead the read into the next field. Trimming removes the padding, and with it any blanks
// the text itself had at its ends.
template <class F>
std::string get_text(const TImportZmenFileRecord& r, const F&) {
  constexpr std::size_t offset = F::kOffset;
  constexpr std::size_t chars = F::kWidth - 1;
  const std::size_t n = std::min<std::size_t>(r[offset], chars);
  return core::TrimSpaces(
      Cp1250ToUtf8(core::UnscrambleStoredText(std::string(reinterpret_cast<const char*>(r.data() + offset + 1), n))));
}

std::string period_text(const core::TYPOBDOBI& p) {
  return core::IntToStrPadLeft("0", p.ROK, 4) + "/" + core::IntToStrPadLeft("0", p.MES, 2);
}

// Asks the master record by item key. The value starts at 0, and that is what comes back if the
// call does not set it.
std::int32_t master_personal_number(Type_Data_obj* master) {
  std::string text;
  double value = 0;
  (void)master->GetItemByKey("Y1a", text, value);
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Kind 0 lives with the tables of the period, the other kinds with the payroll data. Without start
// parameters the folder is empty.
std::string ImportChangesFolder(int kind) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return {};
  return kind == 0 ? start->GetPeriodTabDir(true) : start->GetPayrollDataDir(true);
}

// Kind 3 gives "MZ_IMPZM03.DTA"; only kind 0 has the name without a number and the other
// extension.
std::string ImportChangesFileName(int kind) {
  return kind == 0 ? "MZ_IMPZM.TAB" : "MZ_IMPZM" + core::IntToStrPadLeft("0", kind, 2) + ".DTA";
}

// Only the personal number and the item code have a numeric value; the other columns leave it at
// 0. An unknown code is reported to the user and still answered with true and an empty text.
bool Type_ImportZmen_obj::GetItem(std::string_view, int code, double& value, std::string& text, int) {
  value = 0;
  switch (code) {
    case 10551: value = record_.personal_number; text = std::to_string(record_.personal_number); return true;
    case 10552: value = record_.item_code; text = std::to_string(record_.item_code); return true;
    case 10553: text = record_.item; return true;
    case 10557: text = record_.new_value; return true;
    case 10558: text = record_.second_value; return true;
    case 10572: text = logs::LogTimeText(record_.second_time); return true;
    case 10573: text = period_text(record_.period); return true;
    case 10574: text = logs::LogTimeText(record_.time); return true;
    default:
      text.clear();
      core::InformOk("Interní chyba", "funkce: Type_ImportZmen_obj.GET_DATA volána s neplatným PozDFD = " +
                                          std::to_string(code) + "\rKontaktujte prosím naši firmu");
      return true;
  }
}

// The record number and the link to the master record are not stored. Starting from zeros keeps
// bytes that no field covers the same in every record.
TImportZmenFileRecord ImportZmenFileRecord(const TWVetaImportZmen& rec) {
  TImportZmenFileRecord r{};
  auto f = logs::Fields(r);
  f.set(importzmen::OSCIS, rec.personal_number);
  f.set(importzmen::KOD, rec.item_code);
  put_text(r, importzmen::UDAJ, rec.item);
  f.set(importzmen::DATUMCAS, rec.time);
  f.set(importzmen::MESIC, static_cast<std::uint8_t>(rec.period.MES));
  f.set(importzmen::ROK, static_cast<std::uint16_t>(rec.period.ROK));
  put_text(r, importzmen::NOVHOD, rec.new_value);
  put_text(r, importzmen::DRUHHOD, rec.second_value);
  f.set(importzmen::DATUMCAS2, rec.second_time);
  return r;
}

// Must read the same fields as ImportZmenFileRecord writes. The number comes from the position, as
// the record does not contain it.
TWVetaImportZmen ImportZmenFromFile(const TImportZmenFileRecord& r, std::int32_t n) {
  TWVetaImportZmen rec;
  const auto f = logs::Fields(r);
  rec.personal_number = f.i32(importzmen::OSCIS);
  rec.item_code = f.u16(importzmen::KOD);
  rec.item = get_text(r, importzmen::UDAJ);
  rec.time = f.f64(importzmen::DATUMCAS);
  rec.period = core::MakePeriod(f.u8(importzmen::MESIC), f.u16(importzmen::ROK));
  rec.new_value = get_text(r, importzmen::NOVHOD);
  rec.second_value = get_text(r, importzmen::DRUHHOD);
  rec.second_time = f.f64(importzmen::DATUMCAS2);
  rec.record_number = n;
  return rec;
}

// ---- stream ----------------------------------------------------------------------

TImportZmenStream::TImportZmenStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kImportZmenRecordSize) {}

std::unique_ptr<TImportZmenStream> TImportZmenStream::CreateForRead(const std::string& path) {
  return std::make_unique<TImportZmenStream>(path, base::TOpenSpec::ForRead(0));
}
std::unique_ptr<TImportZmenStream> TImportZmenStream::CreateForUpdate(const std::string& path) {
  return std::make_unique<TImportZmenStream>(path, base::TOpenSpec::ForUpdate(0));
}
std::unique_ptr<TImportZmenStream> TImportZmenStream::CreateNew(const std::string& path) {
  return std::make_unique<TImportZmenStream>(path, base::TOpenSpec::ForNew(0));
}

// A short read is turned into an exception, so both kinds of failure end in the same message. The
// result is 0 on success and 3 on failure, with the record then reset to its defaults.
int TImportZmenStream::ReadEntry(TWVetaImportZmen& record, std::int32_t n) {
  TImportZmenFileRecord raw{};
  try {
    if (!ReadRawRecord(raw, n)) throw std::runtime_error("Chyba čtení z disku");
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption, e.what(), 'E');
    record = {};
    return 3;
  }
  record = ImportZmenFromFile(raw, n);
  return 0;
}

bool TImportZmenStream::WriteEntry(const TWVetaImportZmen& record) {
  // When the entry is linked to a master record, both must carry the same personal number;
  // otherwise the change would be stored under another employee. Entries without a link are not
  // tested.
  if (record.master != nullptr && master_personal_number(record.master) != record.personal_number) {
    core::InformOk("Interní chyba", "V ukládaném záznamu nesouhlasí Osobní číslo s odkazem na Kmenové osobní číslo");
    return false;
  }
  try {
    return WriteRawRecord(ImportZmenFileRecord(record), record.record_number);
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption, e.what(), 'E');
    return false;
  }
}

// ---- list ----------------------------------------------------------------------------

TExtObjectListImportZmen::TExtObjectListImportZmen(int kind) : kind_(kind) {
  // The path is fixed here from the kind. Folder and name are joined directly, so the folder has
  // to end with a separator.
  SetFileName(ImportChangesFolder(kind) + ImportChangesFileName(kind));
  InitSortFunctions();
}

// Loading creates a missing file, so a list that never got an entry would leave an empty one
// behind. The size has to be read while the stream is open, and the file removed only once it is
// closed. The error code keeps a failed removal from throwing out of the destructor.
TExtObjectListImportZmen::~TExtObjectListImportZmen() {
  const bool empty_file = stream_ != nullptr && stream_->GetFileSize() == 0;
  CloseFile();
  if (empty_file) {
    std::error_code ec;
    std::filesystem::remove(GetFileName(), ec);
  }
}

core::LoadResult TExtObjectListImportZmen::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  (void)platform::create_data_folders(std::filesystem::path(GetFileName()).parent_path().string());
  EnsureFileExists();
  CloseFile();
  OpenForRead();
  left_out_.clear();
  const std::int32_t count = stream_->GetRecordCount();
  // Records are numbered from 0, so the count is also the first free number.
  next_free_ = count;
  for (std::int32_t n = 0; n < count; ++n) {
    TWVetaImportZmen rec;
    (void)stream_->ReadEntry(rec, n);
    auto obj = std::make_unique<Type_ImportZmen_obj>(rec);
    if (filter && !filter(obj.get(), n)) {
      // Kept in file form, ready for SaveAll to add behind the visible entries.
      left_out_.push_back(ImportZmenFileRecord(rec));
      continue;
    }
    Add(std::move(obj));
  }
  return core::LoadResult::Loaded;
}

Type_ImportZmen_obj* TExtObjectListImportZmen::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: [EOLImportZmen] Počet prvků je menší než hledaný Index: " +
                               std::to_string(Count() - 1) + " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return static_cast<Type_ImportZmen_obj*>(Items(index));
}

// Numbers the entries anew in their present order, so a sorted list also changes the order in the
// file. With 3 entries shown and 2 left out, the shown ones get 0 to 2, the others follow at 3 and
// 4, and the next free number is 5.
bool TExtObjectListImportZmen::SaveAll() {
  std::vector<std::uint8_t> bytes;
  std::int32_t i = 0;
  for (int k = 0; k < Count(); ++k) {
    TWVetaImportZmen& rec = RecordAt(k)->Record();
    if (rec.master != nullptr && master_personal_number(rec.master) != rec.personal_number) {
      core::InformOk("Interní chyba", "V ukládaném záznamu nesouhlasí Osobní číslo s odkazem na Kmenové osobní číslo");
      continue;
    }
    rec.record_number = i++;
    const TImportZmenFileRecord raw = ImportZmenFileRecord(rec);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  // What a filtered load did not show stays in the file.
  for (const auto& raw : left_out_) {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    ++i;
  }
  std::string error;
  if (!platform::write_file_atomically(GetFileName(), bytes, &error)) {
    core::InformOk("Chyba", "Nelze uložit soubor importovaných změn\r" + error);
    return false;
  }
  next_free_ = i;
  if (stream_ != nullptr) {
    // The open stream belongs to the file before it was replaced, so it is opened again in the
    // same mode. The mode must be asked before closing.
    const bool writable = stream_->IsWritable();
    CloseFile();
    if (writable)
      OpenForWrite();
    else
      OpenForRead();
  }
  return true;
}

// Needs a stream already open for writing. The number -1 marks an entry not yet in the file; all
// others are skipped, so a repeated call does not write them twice.
bool TExtObjectListImportZmen::AppendNew() {
  try {
    for (int k = 0; k < Count(); ++k) {
      TWVetaImportZmen& rec = RecordAt(k)->Record();
      if (rec.record_number != -1) continue;
      rec.record_number = next_free_++;
      // After a failed write the number is given back: if 7 was tried, the entry returns to -1 and
      // the next one tries 7 again, which leaves no gap.
      if (!stream_->WriteEntry(rec)) rec.record_number = -1, --next_free_;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TExtObjectListImportZmen::OpenForRead() { stream_ = TImportZmenStream::CreateForRead(GetFileName()); }
void TExtObjectListImportZmen::CreateNewFile() { stream_ = TImportZmenStream::CreateNew(GetFileName()); }
void TExtObjectListImportZmen::OpenForWrite() { stream_ = TImportZmenStream::CreateForUpdate(GetFileName()); }
void TExtObjectListImportZmen::CloseFile() { stream_.reset(); }

}  // namespace pel::records
