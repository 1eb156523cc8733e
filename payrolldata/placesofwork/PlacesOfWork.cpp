/*
 * Keeps the places of work of a period in one file: loads them, finds them by number, turns them
 * into lines of text and writes them back as a whole. Loading puts a placeholder in front and
 * makes one object per stored record; the ZUJ code of each is matched at once to a built-in table,
 * and the index found serves the name and district texts. Only numbered places are saved, at new
 * consecutive positions. The list owns one stream at a time: loading opens and closes its own,
 * while saving needs one already open for writing.
 */
#include "payrolldata/placesofwork/PlacesOfWork.h"

#include <cstring>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/mvpzuj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/builtin/territorial_code_tables.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kFileName = "MZ_MVPZUJ.DTA";
constexpr int kCp1250 = 4;
static_assert(mvpzuj::kSize == kMvpZujRecordLength, "a place of work is its layout's length");
static_assert(mvpzuj::K5.kOffset == kMvpZujStoredLength, "the file keeps the bytes before the record's place");
// The texts' characters (their length bytes aside).
constexpr std::size_t kMunicipalityChars = mvpzuj::MVPOB.kWidth - 1;
constexpr std::size_t kAddressChars = mvpzuj::MVPAD.kWidth - 1;

std::string Trim(std::string_view s) { return core::TrimRepeated(" ", s, true, true); }

}  // namespace

// ---- record -----------------------------------------------------------------------

Type_MvpZuj_obj::Type_MvpZuj_obj() : TFixedStdRec_obj<kMvpZujRecordLength>(kMvpZujDfdFile) {}

Type_MvpZuj_obj::Type_MvpZuj_obj(const Buffer& record) : Type_MvpZuj_obj() { SetRecord(record); }

// The index belongs to the code inside the record, so it is looked up again whenever the whole
// record is replaced; otherwise the ZUJ texts would describe the previous code.
void Type_MvpZuj_obj::SetRecord(const Buffer& record) {
  TFixedStdRec_obj<kMvpZujRecordLength>::SetRecord(record);
  LookUpZuj();
}

std::int32_t Type_MvpZuj_obj::Number() const { return Fields().i32(mvpzuj::MVPCI); }
std::int32_t Type_MvpZuj_obj::ZujCode() const { return Fields().i32(mvpzuj::MVPZU); }
std::string Type_MvpZuj_obj::MunicipalityName() const {
  return GetShortString(Record(), mvpzuj::MVPOB.kOffset, kMunicipalityChars, kCp1250);
}
void Type_MvpZuj_obj::SetMunicipalityName(const std::string& text) {
  PutShortString(RecordBuffer(), mvpzuj::MVPOB.kOffset, kMunicipalityChars, text, kCp1250);
}
std::string Type_MvpZuj_obj::Address() const { return GetShortString(Record(), mvpzuj::MVPAD.kOffset, kAddressChars, kCp1250); }
void Type_MvpZuj_obj::SetAddress(const std::string& text) {
  PutShortString(RecordBuffer(), mvpzuj::MVPAD.kOffset, kAddressChars, text, kCp1250);
}
// The record's place in the file. It lies behind the stored bytes, so it exists in memory only:
// ReadPlace sets it after reading and SaveAll after a successful save.
std::int32_t Type_MvpZuj_obj::RecordNumber() const { return Fields().i32(mvpzuj::K5); }
void Type_MvpZuj_obj::SetRecordNumber(std::int32_t n) { Fields().set(mvpzuj::K5, n); }

// The table is searched by the code's decimal text. A negative index means no match, and the
// getters below then answer with empty text or 0.
void Type_MvpZuj_obj::LookUpZuj() { zuj_index_ = records::FindZujIndex(core::IntToString(ZujCode())); }

std::string Type_MvpZuj_obj::ZujName() const {
  if (zuj_index_ < 0) return {};
  return records::Municipalities().at(static_cast<std::size_t>(zuj_index_)).name;
}

// Answers 0 both for an unknown ZUJ and for a district code that is not a number.
int Type_MvpZuj_obj::ZujDistrictCode() const {
  if (zuj_index_ < 0) return 0;
  int err = 0;
  const int code = core::ValInt(records::Municipalities().at(static_cast<std::size_t>(zuj_index_)).district_code, err);
  return err == 0 ? code : 0;
}

// Skips the six characters of the prefix and takes at most 23 more: "OKRES Kolín" gives "Kolín".
std::string Type_MvpZuj_obj::ZujDistrictName() const {
  if (zuj_index_ < 0) return {};
  // The district's name behind "OKRES ".
  return core::utf8_substr(records::Municipalities().at(static_cast<std::size_t>(zuj_index_)).district, 6, 23);
}

std::string Type_MvpZuj_obj::ZujDescription() const {
  if (zuj_index_ < 0) return {};
  std::string text;
  records::FormatZujEntry(zuj_index_, false, text);
  return text;
}

bool Type_MvpZuj_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  // The description is not stored in the record but composed from the table entry, so the base
  // class cannot supply it.
  if (code == kMvpZujDescription) {
    value = 0;
    text = ComposedItemText(ZujDescription());
    return true;
  }
  return TFixedStdRec_obj<kMvpZujRecordLength>::GetItem(key, code, value, text, occurrence);
}

bool Type_MvpZuj_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  // The table's codes are compared trimmed, and so is what a user typed.
  const std::string value = code == kMvpZujCode ? Trim(text) : std::string(text);
  const bool ok = TFixedStdRec_obj<kMvpZujRecordLength>::SetItemByCode(code, occurrence, value);
  // Has to follow the base call, because the lookup reads the code back from the record. It runs
  // after a refused value too and then matches whatever code the record holds.
  if (code == kMvpZujCode) LookUpZuj();
  return ok;
}

bool HasPlaceOfWorkNumber(const Type_MvpZuj_obj& place) { return place.Number() != 0; }

// ---- stream -----------------------------------------------------------------------

int TMvpZujStream::ReadPlace(Type_MvpZuj_obj& place, std::int32_t n) {
  // Answers 0 for a place that was read and 3 for a failure. Either failure leaves the place with
  // this zeroed record, so no data of an earlier read remains in it; a thrown one also shows its
  // message here.
  Type_MvpZuj_obj::Buffer rec{};
  std::array<std::uint8_t, kMvpZujFileRecordLength> raw{};
  try {
    if (!ReadRawRecord(raw, n)) {
      place.SetRecord(rec);
      return 3;
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    place.SetRecord(rec);
    return 3;
  }
  // Takes only the stored part; the tail with the record number stays zero until it is set below.
  std::memcpy(rec.data(), raw.data(), kMvpZujStoredLength);
  place.SetRecord(rec);
  place.SetMunicipalityName(Trim(place.MunicipalityName()));
  place.SetAddress(Trim(place.Address()));
  place.SetRecordNumber(n);
  return 0;
}

bool TMvpZujStream::WritePlace(const Type_MvpZuj_obj& place) {
  // Passing over the placeholder (-1) or a place without a number counts as success, so a caller
  // does not take it for a failed write.
  if (place.RecordNumber() == -1 || place.Number() == 0) return true;
  // Trimming is done on a copy; the caller's place stays as it is.
  Type_MvpZuj_obj copy(place.Record());
  copy.SetMunicipalityName(Trim(place.MunicipalityName()));
  copy.SetAddress(Trim(place.Address()));
  // Starts zeroed, so bytes beyond the stored part go to the file as zeros.
  std::array<std::uint8_t, kMvpZujFileRecordLength> raw{};
  std::memcpy(raw.data(), copy.Record().data(), kMvpZujStoredLength);
  try {
    return WriteRawRecord(raw, place.RecordNumber());
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// ---- list -------------------------------------------------------------------------

TExtObjectListMvpZuj::TExtObjectListMvpZuj(std::string folder) : folder_(std::move(folder)) { InitSortFunctions(); }

TExtObjectListMvpZuj::~TExtObjectListMvpZuj() { CloseFile(); }

std::string TExtObjectListMvpZuj::Path() const {
  // A folder given at construction wins over the period's data folder. The file name is appended
  // directly, so the folder has to end with its separator.
  std::string folder = folder_;
  if (folder.empty())
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) folder = sp->GetPeriodDataDir(0);
  return platform::resolve_path_case(folder + kFileName);
}

void TExtObjectListMvpZuj::OpenForRead() {
  // The old stream goes before the new one is opened, so the list never holds the file twice.
  CloseFile();
  stream_ = std::make_unique<TMvpZujStream>(GetFileName(), base::TOpenSpec::ForRead(0));
}

void TExtObjectListMvpZuj::CreateNewFile() {
  CloseFile();
  stream_ = std::make_unique<TMvpZujStream>(GetFileName(), base::TOpenSpec::ForNew(1));
}

void TExtObjectListMvpZuj::OpenForWrite() {
  CloseFile();
  stream_ = std::make_unique<TMvpZujStream>(GetFileName(), base::TOpenSpec::ForUpdate(1));
}

void TExtObjectListMvpZuj::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListMvpZuj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  SetFileName(Path());
  int index = 0;
  // The "no place" entry. Record number -1 marks it as not coming from the file, and it is given
  // no place number, so saving passes over it.
  auto none = std::make_unique<Type_MvpZuj_obj>();
  none->SetMunicipalityName("--");
  none->SetAddress("--");
  none->SetRecordNumber(-1);
  // The filter sees the placeholder as index 0 and the first place in the file as 1. A rejected
  // entry uses up its index too.
  if (!filter || filter(none.get(), index++)) Add(std::move(none));
  try {
    // Comes before opening, so that a period without the file yet can still be loaded.
    EnsureFileExists();
    OpenForRead();
    const std::int32_t count = stream_->GetRecordCount();
    for (std::int32_t n = 0; n < count; ++n) {
      auto place = std::make_unique<Type_MvpZuj_obj>();
      // One unreadable record ends the whole load. Places added before it stay in the list, so
      // callers must go by the answer and not by the count.
      if (stream_->ReadPlace(*place, n) != 0) {
        CloseFile();
        return core::LoadResult::NotLoaded;
      }
      if (!filter || filter(place.get(), index++)) Add(std::move(place));
    }
  } catch (const std::exception&) {
    platform::dialog_host().show_message(platform::Message{
        "Chyba",
        "Došlo k neočekáváné chybě: NaplnData: Místo výkonu práce + ZUJ\rKontaktujte prosím naši firmu", 'E',
        platform::MessageStyle::InformForm});
    CloseFile();
    return core::LoadResult::NotLoaded;
  }
  CloseFile();
  return core::LoadResult::Loaded;
}

Type_MvpZuj_obj* TExtObjectListMvpZuj::GetItem(int index) const {
  return static_cast<Type_MvpZuj_obj*>(core::TExtObjectList::RecordAt(index));
}

// Gives the first match when a number occurs twice, and -1 when there is none.
int TExtObjectListMvpZuj::IndexOfNumber(std::int32_t number) const {
  for (int i = 0; i < Count(); ++i)
    if (static_cast<Type_MvpZuj_obj*>(Items(i))->Number() == number) return i;
  return -1;
}

Type_MvpZuj_obj* TExtObjectListMvpZuj::FindByNumber(std::int32_t number) const {
  const int i = IndexOfNumber(number);
  return i < 0 ? nullptr : static_cast<Type_MvpZuj_obj*>(Items(i));
}

void TExtObjectListMvpZuj::GetPlaceTexts(std::int32_t number, std::string& municipality, std::string& zuj_code,
                                         std::string& address) const {
  // Cleared first, so an unknown number gives three empty texts and not the caller's old ones.
  municipality.clear();
  zuj_code.clear();
  address.clear();
  if (const Type_MvpZuj_obj* p = FindByNumber(number)) {
    municipality = p->MunicipalityName();
    zuj_code = core::IntToString(p->ZujCode());
    address = p->Address();
  }
}

std::string TExtObjectListMvpZuj::GetMunicipalityName(std::int32_t number) const {
  // 0 means no place was chosen; answering before the search keeps the placeholder's "--" from
  // being returned as a name.
  if (number == 0) return {};
  const Type_MvpZuj_obj* p = FindByNumber(number);
  return p ? p->MunicipalityName() : std::string();
}

void TExtObjectListMvpZuj::BuildCodeList() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    const auto* p = static_cast<Type_MvpZuj_obj*>(Items(i));
    // Line i always describes item i, so a position in the code list can be used as an index into
    // this list.
    SetCodeListItem(i,
                    core::IntToString(p->Number()) + "..." + p->MunicipalityName() + " - " + p->Address() + " - " +
                        p->ZujDescription(),
                    -1);
  }
}

std::vector<std::string> TExtObjectListMvpZuj::BuildSummaryList() const {
  std::vector<std::string> lines;
  for (int i = 0; i < Count(); ++i) {
    const auto* p = static_cast<Type_MvpZuj_obj*>(Items(i));
    lines.push_back(core::IntToString(p->Number()) + " [" + p->MunicipalityName() + " - " + p->ZujDescription() + "]");
  }
  return lines;
}

bool TExtObjectListMvpZuj::SaveAll() {
  // Without a stream open for writing nothing is touched, and no message is shown.
  if (!stream_ || !stream_->IsWritable()) return false;
  // New positions are collected here and given to the places only after the save has succeeded, so
  // a failed save leaves them with the positions they had.
  std::vector<std::pair<Type_MvpZuj_obj*, std::int32_t>> numbered;
  const bool saved = RewriteWholeFile(*stream_, [&] {
    std::int32_t next = 0;
    for (int i = 0; i < Count(); ++i) {
      auto* p = static_cast<Type_MvpZuj_obj*>(Items(i));
      // A skipped place takes no position: with numbers 0, 5, 0, 7 the file gets 5 at position 0
      // and 7 at position 1.
      if (p->Number() == 0) continue;
      Type_MvpZuj_obj copy(p->Record());
      // A newly added place may not have a valid position yet; the copy gets the next one, which
      // WritePlace uses as the target.
      copy.SetRecordNumber(next);
      if (!stream_->WritePlace(copy)) return false;
      numbered.emplace_back(p, next++);
    }
    (void)stream_->SeekRecord(next);
    // Cuts at the current position, hence the seek just before: after two written places the file
    // ends behind the second, whatever followed.
    stream_->TruncateAtPosition();
    return true;
  });
  if (!saved) {
    // The file stays as it was; the user must know the changes are not in it.
    platform::dialog_host().show_message(platform::Message{
        "Chyba", "Nepodařilo se uložit místa výkonu práce\r" + Path() + "\rSoubor zůstal beze změny", 'E',
        platform::MessageStyle::InformForm});
    return false;
  }
  for (auto [p, n] : numbered) p->SetRecordNumber(n);
  return true;
}

}  // namespace pel::payrolldata
