/*
 * Keeps courses and examinations in files of fixed-length records, where record 0 is a label and
 * the entries start at record 1. A stream turns a file record into an image and back, a record
 * object wraps an image and answers to text keys, and a list loads, appends, updates or rewrites
 * the records of one file. The list's kind selects the file and who owns it. Kinds and companies
 * are stored as numbers but held in memory as pointers into the code lists, so those lists must
 * outlive the entries.
 */
#include "payrolldata/courses/Courses.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "records/arrays/StreamPole.h"
#include "records/layouts/kurs.h"
#include "records/layouts/lekprohl.h"
#include "records/layouts/uzbudhist.h"
#include "records/logs/log_record_io.h"

namespace pel::payrolldata {

namespace {

static_assert(uzbudhist::kSize == kUzBudHistRecordLength, "a file record is its layout's length");
static_assert(kurs::kSize == kKursRecordBytes, "a course is its layout's length");
static_assert(lekprohl::kSize == kLekProhlRecordBytes, "an examination is its layout's length");
// NameOf and SetNameOf work at offset 0 for both image types. If the name moved in either layout,
// they would read and overwrite another field.
static_assert(kurs::UPRESNENI.kOffset == 0 && lekprohl::UPRESNENI.kOffset == 0, "the name leads both records");

// The characters of a name, the same in the file and both records.
constexpr std::size_t kNameMax = uzbudhist::NAZEV.kWidth - 1;
// A width counts the length byte plus the characters. PutRawName fills kNameMax + 1 bytes in all
// three layouts, so a narrower field would let it run into the next one.
static_assert(kurs::UPRESNENI.kWidth == kNameMax + 1 && lekprohl::UPRESNENI.kWidth == kNameMax + 1);

using FileRecord = platform::ByteRecord<kUzBudHistRecordLength>;

// The stored name bytes (code page as stored) without trailing spaces.
std::string RawName(const std::uint8_t* shortstring) {
  // The length byte comes from the file and may exceed the field, so it is capped before use.
  // Characters start at index 1, which makes shortstring[n] the last one: a length of 5 over "AB"
  // and three spaces gives n = 2.
  std::size_t n = std::min<std::size_t>(shortstring[0], kNameMax);
  while (n > 0 && shortstring[n] == ' ') --n;
  return std::string(reinterpret_cast<const char*>(shortstring + 1), n);
}
// Counterpart of RawName: stores bytes already in the file's code page, without conversion. Longer
// input is cut to kNameMax bytes.
void PutRawName(std::uint8_t* shortstring, std::string_view raw) {
  const std::size_t n = std::min(raw.size(), kNameMax);
  shortstring[0] = static_cast<std::uint8_t>(n);
  // The whole character area is cleared first, so a shorter name leaves no remains of a longer one
  // behind it.
  std::memset(shortstring + 1, 0, kNameMax);
  std::memcpy(shortstring + 1, raw.data(), n);
}

constexpr int kCp1250 = 4;

// A step of a file operation that did not succeed; the operation reports it.
struct KursFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string NameOf(std::span<const std::uint8_t> bytes) { return GetShortString(bytes, 0, kNameMax, kCp1250); }
// Takes UTF-8 text, unlike PutRawName. The name is shortened before the conversion to the code
// page, where counting bytes could split a character of several bytes.
void SetNameOf(std::span<std::uint8_t> bytes, std::string_view name) {
  std::fill_n(bytes.begin(), kNameMax + 1, 0);
  PutShortString(bytes, 0, kNameMax, core::utf8_substr(name, 0, kNameMax), kCp1250);
}

// A missing link is stored as 0. An entry read without its code list has null links, so writing it
// back replaces the stored numbers with 0; code that saves entries needs both lists.
std::int32_t NumberOf(const Type_Cis_obj* entry) { return entry ? entry->GetNumber() : 0; }

// Turns a stored number back into a link; without a list the link is null.
Type_Cis_obj* EntryOf(TExtObjectListCis* list, std::int32_t number) {
  return list ? list->FindByNumber(number) : nullptr;
}

// Accepts a whole number with spaces around it and nothing else: " 12 " gives 12, while "12a",
// "+5", an empty text and a number too large for 32 bits fail. The pointer check is what rejects
// "12a", since from_chars stops at the letter without an error.
bool ParseInt(std::string_view text, std::int32_t& out) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return false;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// The link keys shared by both record classes.
bool ReadLink(const Type_Cis_obj* entry, bool number, std::string& text, double& value) {
  // An unset link still counts as a known key. The caller has already set text to empty and value
  // to 0, and those stand as the answer.
  if (entry == nullptr) return true;
  if (number) {
    value = entry->GetNumber();
    text = std::to_string(entry->GetNumber());
  } else {
    text = entry->GetContent();
  }
  return true;
}

// Fails only on text that is not a number. A number is accepted even when there is no list to look
// it up in, and the link then becomes null.
bool WriteLink(TExtObjectListCis* list, std::string_view text, Type_Cis_obj*& link) {
  std::int32_t number = 0;
  if (!ParseInt(text, number)) return false;
  link = EntryOf(list, number);
  return true;
}

// Parses into a local date first, so a text that is not a valid date is reported to the user and
// leaves the record's old date in place.
template <class Record, class F>
bool WriteRevDate(std::string_view key, std::string_view text, Record& record, const F& field) {
  core::TYPDATUM date{};
  if (!core::YmdDotTextToDate(text, true, date)) {
    core::InformOk("Interní chyba", "Údaj " + std::string(key) + " není správné datum: " + std::string(text));
    return false;
  }
  record.set(field, date);
  return true;
}

[[noreturn]] void NoSuchDate(int which) {
  throw std::out_of_range("Datum " + std::to_string(which) + " mimo rozsah");
}

// Cuts a key to the longest length the record classes use, so the comparisons below and the base
// class see the same key.
std::string Key50(std::string_view key) { return std::string(key.substr(0, records::kMaxItemKeyChars)); }

// Appends take their record number under a lock in the file's companion,
// which older folders do not have yet.
std::unique_ptr<TUzBudHistStream> OpenForAppend(const std::string& path, TExtObjectListCis* kinds,
                                                TExtObjectListCis* companies) {
  // The companion has the data file's name with the extension .LCK. Opening it in append mode
  // creates it if missing but does not truncate one that another user created after the exists
  // check.
  const std::filesystem::path lock = std::filesystem::path(path).replace_extension(".LCK");
  std::error_code ec;
  if (!std::filesystem::exists(lock, ec)) std::ofstream(lock, std::ios::binary | std::ios::app).flush();
  return TUzBudHistStream::CreateSharedReadWrite(path, kinds, companies, true);
}

// Kinds 1 to 4 are course lists, and 5 and 6 examination lists. Each caller tests its own range
// and passes the result in; a kind outside it throws.
void CheckKind(bool ok, int kind) {
  if (!ok) throw core::RangeError("Druh seznamu mimo rozsah: " + std::to_string(kind));
}

}  // namespace

// ---- images -------------------------------------------------------------------------------------

std::int32_t TKursImage::CourseNumber() const { return bytes.i32(kurs::HROMADNY); }
void TKursImage::SetCourseNumber(std::int32_t n) { bytes.set(kurs::HROMADNY, n); }
std::int32_t TKursImage::Position() const { return bytes.i32(kurs::POZICE); }
void TKursImage::SetPosition(std::int32_t p) { bytes.set(kurs::POZICE, p); }
// Dates are numbered 1 for the term, 2 for the actual start and 3 for the actual end. GetItemByKey
// relies on this numbering, and another number throws std::out_of_range.
core::TYPDATUM TKursImage::Date(int which) const {
  switch (which) {
    case 1: return bytes.get(kurs::TERMIN_DO);
    case 2: return bytes.get(kurs::SKUTECNE_OD);
    case 3: return bytes.get(kurs::SKUTECNE_DO);
    default: NoSuchDate(which);
  }
}
void TKursImage::SetDate(int which, core::TYPDATUM d) {
  switch (which) {
    case 1: bytes.set(kurs::TERMIN_DO, d); break;
    case 2: bytes.set(kurs::SKUTECNE_OD, d); break;
    case 3: bytes.set(kurs::SKUTECNE_DO, d); break;
    default: NoSuchDate(which);
  }
}
std::string TKursImage::Name() const { return NameOf(bytes.Span()); }
void TKursImage::SetName(std::string_view name) { SetNameOf(bytes.Span(), name); }

std::int32_t TLekProhlImage::Position() const { return bytes.i32(lekprohl::POZICE); }
void TLekProhlImage::SetPosition(std::int32_t p) { bytes.set(lekprohl::POZICE, p); }
// An examination has one actual date, so number 2 is the whole of it and 3 throws, unlike for a
// course.
core::TYPDATUM TLekProhlImage::Date(int which) const {
  switch (which) {
    case 1: return bytes.get(lekprohl::TERMIN_DO);
    case 2: return bytes.get(lekprohl::SKUTECNE);
    default: NoSuchDate(which);
  }
}
void TLekProhlImage::SetDate(int which, core::TYPDATUM d) {
  switch (which) {
    case 1: bytes.set(lekprohl::TERMIN_DO, d); break;
    case 2: bytes.set(lekprohl::SKUTECNE, d); break;
    default: NoSuchDate(which);
  }
}
std::string TLekProhlImage::Name() const { return NameOf(bytes.Span()); }
void TLekProhlImage::SetName(std::string_view name) { SetNameOf(bytes.Span(), name); }

// Empties the image and sets position -1, meaning it has no record in a file yet. AddRecord gives
// it one; UpdateRecord needs an image that already has its position.
void ClearNewCourseImage(TKursImage& image) {
  image = TKursImage{};
  image.SetPosition(-1);
}

void ClearNewExaminationImage(TLekProhlImage& image) {
  image = TLekProhlImage{};
  image.SetPosition(-1);
}

// ---- the stream -------------------------------------------------------------------------------------

std::unique_ptr<TUzBudHistStream> TUzBudHistStream::CreateShared(const std::string& path, TExtObjectListCis* kinds,
                                                                 TExtObjectListCis* companies) {
  // This stream is opened for shared use without asking for write access; the lists use it for
  // loading. The code lists are kept as plain pointers and may be null, in which case entries are
  // read with null links.
  auto s = std::make_unique<TUzBudHistStream>(path, base::TOpenSpec::ForShared(), kUzBudHistRecordLength);
  s->kinds_ = kinds;
  s->companies_ = companies;
  return s;
}

// The variant for writing. OpenForAppend passes true for with_locks because the append reserves
// its record under a lock; the rewriting methods leave that argument at its default.
std::unique_ptr<TUzBudHistStream> TUzBudHistStream::CreateSharedReadWrite(const std::string& path,
                                                                          TExtObjectListCis* kinds,
                                                                          TExtObjectListCis* companies,
                                                                          bool with_locks) {
  auto s = std::make_unique<TUzBudHistStream>(path, base::TOpenSpec::ForSharedReadWrite(path, with_locks),
                                              kUzBudHistRecordLength);
  s->kinds_ = kinds;
  s->companies_ = companies;
  return s;
}

// Record 0 holds the owner number and no entry. In an employee's file it is the employee's id, in
// a shared company file the last course number given. On failure the caller's number stays
// unchanged.
bool TUzBudHistStream::ReadOwnerNumber(std::int32_t& number) {
  try {
    FileRecord r{};
    if (!ReadRawRecord(r.Span(), 0)) return false;
    number = r.i32(uzbudhist::VLASTNIK);
    return true;
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

// Writes all of record 0, with every field but the owner number zero.
bool TUzBudHistStream::WriteLabel(std::int32_t owner_number) {
  try {
    FileRecord r{};
    r.set(uzbudhist::VLASTNIK, owner_number);
    return WriteRawRecord(r.Span(), 0);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

// Builds the image from a clean state, so nothing of its former content survives. A failed read
// returns false before the image is touched.
bool TUzBudHistStream::ReadCourse(TKursImage& image, std::int32_t n) {
  try {
    FileRecord r{};
    if (!ReadRawRecord(r.Span(), n)) return false;
    image = TKursImage{};
    // The name is copied as stored bytes, without a trip through UTF-8, and loses the padding
    // spaces that PutPaddedName adds on writing.
    PutRawName(image.bytes.At(kurs::UPRESNENI.kOffset, kurs::UPRESNENI.kWidth),
               RawName(r.field_bytes(uzbudhist::NAZEV).data()));
    image.bytes.set(kurs::TERMIN_DO, r.get(uzbudhist::TERMIN_DO));
    image.bytes.set(kurs::SKUTECNE_OD, r.get(uzbudhist::SKUTECNE_OD));
    image.bytes.set(kurs::SKUTECNE_DO, r.get(uzbudhist::SKUTECNE_DO));
    image.bytes.set(kurs::CENA, r.i32(uzbudhist::CENA));
    image.bytes.set(kurs::HROMADNY, r.i32(uzbudhist::HROMADNY));
    // The position is the record number in this file. UpdateRecord later writes to that record,
    // also when a filter left other records out of the list.
    image.SetPosition(n);
    image.kind = EntryOf(kinds_, r.i32(uzbudhist::DRUH));
    image.company = EntryOf(companies_, r.i32(uzbudhist::SPOLECNOST));
    return true;
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

// Examinations share the course record layout but use less of it: the actual date sits in the
// field that holds a course's actual start, and the price, course number and actual end are not
// read.
bool TUzBudHistStream::ReadExamination(TLekProhlImage& image, std::int32_t n) {
  try {
    FileRecord r{};
    if (!ReadRawRecord(r.Span(), n)) return false;
    image = TLekProhlImage{};
    PutRawName(image.bytes.At(lekprohl::UPRESNENI.kOffset, lekprohl::UPRESNENI.kWidth),
               RawName(r.field_bytes(uzbudhist::NAZEV).data()));
    image.bytes.set(lekprohl::TERMIN_DO, r.get(uzbudhist::TERMIN_DO));
    image.bytes.set(lekprohl::SKUTECNE, r.get(uzbudhist::SKUTECNE_OD));
    image.SetPosition(n);
    image.kind = EntryOf(kinds_, r.i32(uzbudhist::DRUH));
    image.company = EntryOf(companies_, r.i32(uzbudhist::SPOLECNOST));
    return true;
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

namespace {
// The name as stored: padded with spaces to its full width.
void PutPaddedName(FileRecord& r, const std::uint8_t* shortstring) {
  std::string raw = RawName(shortstring);
  // RawName drops trailing spaces first, so the padding always starts from the bare name: "ABC"
  // becomes ABC followed by kNameMax - 3 spaces, with kNameMax in the length byte.
  raw.resize(kNameMax, ' ');
  PutRawName(r.At(uzbudhist::NAZEV.kOffset, uzbudhist::NAZEV.kWidth), raw);
}
}  // namespace

// Builds the whole record from zero, so a field not set here is written as 0. With n = -1 the
// record number comes from the image's own position, otherwise n decides and the position is
// ignored.
bool TUzBudHistStream::WriteCourse(const TKursImage& image, std::int32_t n) {
  try {
    FileRecord r{};
    r.set(uzbudhist::DRUH, NumberOf(image.kind));
    PutPaddedName(r, image.bytes.field_bytes(kurs::UPRESNENI).data());
    r.set(uzbudhist::SPOLECNOST, NumberOf(image.company));
    r.set(uzbudhist::CENA, image.bytes.i32(kurs::CENA));
    r.set(uzbudhist::HROMADNY, image.bytes.i32(kurs::HROMADNY));
    r.set(uzbudhist::TERMIN_DO, image.bytes.get(kurs::TERMIN_DO));
    r.set(uzbudhist::SKUTECNE_OD, image.bytes.get(kurs::SKUTECNE_OD));
    r.set(uzbudhist::SKUTECNE_DO, image.bytes.get(kurs::SKUTECNE_DO));
    return WriteRawRecord(r.Span(), n == -1 ? image.Position() : n);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

bool TUzBudHistStream::WriteExamination(const TLekProhlImage& image, std::int32_t n) {
  try {
    FileRecord r{};
    r.set(uzbudhist::DRUH, NumberOf(image.kind));
    PutPaddedName(r, image.bytes.field_bytes(lekprohl::UPRESNENI).data());
    r.set(uzbudhist::SPOLECNOST, NumberOf(image.company));
    r.set(uzbudhist::TERMIN_DO, image.bytes.get(lekprohl::TERMIN_DO));
    // Must mirror ReadExamination, which takes the actual date from this same field.
    r.set(uzbudhist::SKUTECNE_OD, image.bytes.get(lekprohl::SKUTECNE));
    return WriteRawRecord(r.Span(), n == -1 ? image.Position() : n);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

// ---- the record classes -------------------------------------------------------------------------

Type_Kurs_obj::Type_Kurs_obj(TExtObjectListCis* kinds, TExtObjectListCis* companies)
    : Type_DataStdRec_obj(kKursDfdFile), kinds_(kinds), companies_(companies) {}

Type_Kurs_obj::Type_Kurs_obj(const TKursImage& image, TExtObjectListCis* kinds, TExtObjectListCis* companies)
    : Type_Kurs_obj(kinds, companies) {
  SetRecord(image);
}

Type_Kurs_obj::~Type_Kurs_obj() = default;

// Takes a copy of the image and its own list of the participants. An image without participants
// leaves the list the object already has, so updating course data does not drop the people
// assigned.
void Type_Kurs_obj::SetRecord(const TKursImage& image) {
  image_ = image;
  // The pointer belongs to the caller and may not outlive the call, so the object keeps its own
  // list instead.
  image_.participants = nullptr;
  if (image.participants == nullptr) return;
  auto list = std::make_unique<master::TExtObjectListKmen>();
  // The list refers to employees owned elsewhere. Without this call, destroying the list would
  // delete them.
  list->SetOwnsObjects(false);
  for (int i = 0; i < image.participants->Count(); ++i)
    if (master::Type_Kmen_obj* e = image.participants->RecordAt(i)) list->AddRef(e);
  participants_ = std::move(list);
}

// Link keys come in pairs: the one ending in Ci gives the linked entry's number, the one ending in
// Te its text. Keys not handled here go to the base class.
bool Type_Kurs_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const std::string k = Key50(key);
  if (k == "UHKCi" || k == "UHKTe") return ReadLink(image_.kind, k == "UHKCi", text, value);
  if (k == "UHFCi" || k == "UHFTe") return ReadLink(image_.company, k == "UHFCi", text, value);
  if (k == "RevUH003" || k == "Rev3UH01" || k == "Rev3UH02") {
    // Maps the key to the date number of TKursImage::Date: RevUH003 gives 1, Rev3UH01 gives 2 and
    // Rev3UH02 gives 3.
    const int which = k == "RevUH003" ? 1 : (k == "Rev3UH01" ? 2 : 3);
    text = core::DateToYmdDotText(image_.Date(which));
    return true;
  }
  return Type_DataStdRec_obj::GetItemByKey(k, text, value);
}

bool Type_Kurs_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const std::string k = Key50(key);
  // The text of a link follows from its number, so setting it is accepted and ignored. Refusing it
  // would make a caller that writes back every key it has read fail.
  if (k == "UHKTe" || k == "UHFTe") return true;
  if (k == "UHKCi") return WriteLink(kinds_, text, image_.kind);
  if (k == "UHFCi") return WriteLink(companies_, text, image_.company);
  if (k == "RevUH003") return WriteRevDate(k, text, image_.bytes, kurs::TERMIN_DO);
  if (k == "Rev3UH01") return WriteRevDate(k, text, image_.bytes, kurs::SKUTECNE_OD);
  if (k == "Rev3UH02") return WriteRevDate(k, text, image_.bytes, kurs::SKUTECNE_DO);
  return Type_DataStdRec_obj::SetItemByKey(k, text);
}

// Reads the ids from the file of kind 7 named by the course number and looks each up in the given
// master list, which must outlive this object. Ids not found there are left out. The old list is
// dropped first, so after a failed load the course has no participants list at all.
bool Type_Kurs_obj::LoadParticipants(master::TExtObjectListKmen& master) {
  participants_.reset();
  const std::int32_t number = image_.CourseNumber();
  records::Type_StreamPoleLong_obj file(number, base::StartParams().GetPersonnelEmployeeFilePath(number, 7));
  if (file.Load() != records::TStreamPoleLoadResult::Loaded) return false;
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->SetOwnsObjects(false);
  for (const std::int32_t id : file.Elements)
    if (master::Type_Kmen_obj* e = master.FindById(id)) list->AddRef(e);
  participants_ = std::move(list);
  return true;
}

// Writes the participants' ids to the course's file of kind 7, then adds the course to each
// participant's own list of kind 2. Each call appends again, so it belongs to the adding of a
// course, not to later updates. Without a list there is nothing to write and the result is true.
bool Type_Kurs_obj::SaveParticipants() {
  if (!participants_) return true;
  const std::int32_t number = image_.CourseNumber();
  const std::string path = base::StartParams().GetPersonnelEmployeeFilePath(number, 7);
  records::Type_StreamPoleLong_obj file(number, path);
  for (int i = 0; i < participants_->Count(); ++i)
    if (master::Type_Kmen_obj* e = participants_->RecordAt(i)) file.Elements.push_back(e->EmployeeId());
  if (!file.Save()) return false;
  (void)UpdatePersonnelZip(path);
  for (int i = 0; i < participants_->Count(); ++i) {
    master::Type_Kmen_obj* e = participants_->RecordAt(i);
    if (e == nullptr) continue;
    // A list already linked to the employee's personal record is used directly, so that what is in
    // memory shows the new course too. A missing personal record leaves the pointer null.
    auto* person = dynamic_cast<master::Type_Pers_obj*>(e->PersonalRecord());
    TExtObjectListKurs* assigned = person ? dynamic_cast<TExtObjectListKurs*>(person->LinkedList(2)) : nullptr;
    std::unique_ptr<TExtObjectListKurs> temporary;
    if (assigned == nullptr) {
      // Otherwise the employee's list is loaded just for this append and dropped after it. If it
      // cannot be loaded, that employee is skipped and the others still get the course.
      temporary = std::make_unique<TExtObjectListKurs>(e->EmployeeId(), 2, kinds_, companies_);
      if (temporary->Load(nullptr) != core::LoadResult::Loaded) continue;
      assigned = temporary.get();
    }
    TKursImage entry = image_;
    // The position here is the course's record in the company file and means nothing in the
    // employee's file. AddRecord sets the new one.
    entry.SetPosition(-1);
    entry.participants = nullptr;
    (void)assigned->AddRecord(entry);
  }
  return true;
}

Type_LekProhl_obj::Type_LekProhl_obj(TExtObjectListCis* kinds, TExtObjectListCis* companies)
    : Type_DataStdRec_obj(kLekProhlDfdFile), kinds_(kinds), companies_(companies) {}

Type_LekProhl_obj::Type_LekProhl_obj(const TLekProhlImage& image, TExtObjectListCis* kinds,
                                     TExtObjectListCis* companies)
    : Type_LekProhl_obj(kinds, companies) {
  image_ = image;
}

bool Type_LekProhl_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  // The company keys are the same as for a course, but the kind has its own pair: UHLPC for the
  // number and UHLPT for the text.
  const std::string k = Key50(key);
  if (k == "UHLPC" || k == "UHLPT") return ReadLink(image_.kind, k == "UHLPC", text, value);
  if (k == "UHFCi" || k == "UHFTe") return ReadLink(image_.company, k == "UHFCi", text, value);
  if (k == "RevUH003" || k == "Rev2UH01") {
    text = core::DateToYmdDotText(image_.Date(k == "RevUH003" ? 1 : 2));
    return true;
  }
  return Type_DataStdRec_obj::GetItemByKey(k, text, value);
}

bool Type_LekProhl_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const std::string k = Key50(key);
  if (k == "UHLPT" || k == "UHFTe") return true;
  if (k == "UHLPC") return WriteLink(kinds_, text, image_.kind);
  if (k == "UHFCi") return WriteLink(companies_, text, image_.company);
  if (k == "RevUH003") return WriteRevDate(k, text, image_.bytes, lekprohl::TERMIN_DO);
  if (k == "Rev2UH01") return WriteRevDate(k, text, image_.bytes, lekprohl::SKUTECNE);
  return Type_DataStdRec_obj::SetItemByKey(k, text);
}

// ---- the lists --------------------------------------------------------------------------------------

TUzBudHistListBase::TUzBudHistListBase(std::int32_t owner_id, int kind, TExtObjectListCis* kinds,
                                       TExtObjectListCis* companies)
    : owner_(kind == 3 || kind == 4 ? 0 : owner_id), kind_(kind), kinds_(kinds), companies_(companies) {}

TUzBudHistListBase::~TUzBudHistListBase() = default;

// The owner id and the kind together select the file. The constructor replaces the owner by 0 for
// kinds 3 and 4, which belong to no single employee.
std::string TUzBudHistListBase::FilePath() const {
  return base::StartParams().GetPersonnelEmployeeFilePath(owner_, kind_);
}

// Makes sure the file exists and has its label, so that Load can rely on record 0. An existing
// label is not changed.
bool TUzBudHistListBase::EnsureFile() {
  const std::string path = FilePath();
  std::error_code ec;
  // The error code keeps these calls from throwing. A folder that could not be made shows up below
  // as a file that does not exist.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!std::filesystem::exists(path, ec)) {
    try {
      (void)base::TFixedFileStream::CreateNew(path, 0, kUzBudHistRecordLength);
    } catch (const std::exception&) {
      // Another user may have made it meanwhile: what counts is that it is there.
    }
    if (!std::filesystem::exists(path, ec)) {
      core::InformOk("Chyba", "Nelze založit soubor: " + path);
      return false;
    }
  }
  try {
    auto stream = TUzBudHistStream::CreateSharedReadWrite(path, kinds_, companies_);
    // A file without records is new and gets its owner as the label. The exception thrown on
    // failure goes to the handler right below, so both kinds of failure give the same message.
    if (stream->GetRecordCount() == 0 && !stream->WriteLabel(owner_))
      throw KursFailed("label");
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze otevřít soubor nebo uložit jmenovku souboru: \r" + path);
    return false;
  }
  return true;
}

// RewriteAll cuts the file after the last entry in memory. With only part of the file loaded, for
// example 3 of 10 entries, the other 7 would be gone.
bool TUzBudHistListBase::RefuseSave() const {
  core::InformOk("Chyba", "Seznam nebyl načten celý, uložením by se ztratily záznamy souboru: \r" + FilePath());
  return false;
}


namespace {
void ReportWriteError(const std::string& path) {
  core::InformOk("Chyba", "Nelze otevřít nebo zapsat do souboru: \r" + path);
}
}  // namespace

// Gives null when the index list does not exist or the object there is not an Item. The methods
// below pass -1 and run the index from 0 to Count() - 1.
template <class Item>
Item* TUzBudHistListBase::EntryAt(int index, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  return list ? dynamic_cast<Item*>(list->Items(index)) : nullptr;
}

// Writes all entries in list order and numbers them anew: the entry at index 0 goes to record 1,
// because record 0 is the label. Removed entries thus close up and the order in memory becomes the
// order in the file.
template <class Item, class Image>
bool TUzBudHistListBase::RewriteAll(bool (TUzBudHistStream::*write)(const Image&, std::int32_t)) {
  if (!whole_file_) return RefuseSave();
  const std::string path = FilePath();
  try {
    auto stream = TUzBudHistStream::CreateSharedReadWrite(path, kinds_, companies_);
    for (int i = 0; i < Count(); ++i) {
      Image image = EntryAt<Item>(i, -1)->Image();
      image.SetPosition(i + 1);
      if (!((*stream).*write)(image, i + 1)) throw KursFailed("write");
      // The object takes over its new position once its record is written; with the old one, a
      // later UpdateRecord would overwrite another entry.
      EntryAt<Item>(i, -1)->SetRecord(image);
    }
    (void)stream->SeekRecord(Count() + 1);
    // Cuts off what remains of a longer file. With 3 entries, records 1 to 3 are written and the
    // cut is at record 4, leaving the label and three entries.
    stream->TruncateAtPosition();
  } catch (const std::exception&) {
    ReportWriteError(path);
    return false;
  }
  (void)UpdatePersonnelZip(path);
  // The data file is complete at this point, so the outcome of UpdatePersonnelZip does not change
  // the result.
  return true;
}

// The record written is the one in the image's position, while index selects the object in memory.
// Both must mean the same entry, so the image should start as a copy of that object's image. No
// full load is needed, as the rest of the file is untouched.
template <class Item, class Image>
bool TUzBudHistListBase::RewriteEntry(const Image& image, int index,
                                      bool (TUzBudHistStream::*write)(const Image&, std::int32_t)) {
  const std::string path = FilePath();
  try {
    auto stream = TUzBudHistStream::CreateSharedReadWrite(path, kinds_, companies_);
    if (!((*stream).*write)(image, -1)) throw KursFailed("write");
    // Comes after the write, so a failed write leaves the entry in memory as it was.
    EntryAt<Item>(index, -1)->SetRecord(image);
  } catch (const std::exception&) {
    ReportWriteError(path);
    return false;
  }
  (void)UpdatePersonnelZip(path);
  return true;
}

// Removes links to one kind or company from the entries in memory; the file is not written here.
// It reads the number through the link, so it must run while the code list entry still exists.
template <class Item>
void TUzBudHistListBase::ClearLinksTo(std::int32_t number, bool company) {
  for (int i = 0; i < Count(); ++i) {
    Item* c = EntryAt<Item>(i, -1);
    if (!c) continue;
    const auto* link = company ? c->Image().company : c->Image().kind;
    if (!link || link->GetNumber() != number) continue;
    if (company)
      c->ClearCompanyLink();
    else
      c->ClearKindLink();
  }
}

TExtObjectListKurs::TExtObjectListKurs(std::int32_t owner_id, int kind, TExtObjectListCis* kinds,
                                       TExtObjectListCis* companies, master::TExtObjectListKmen* master,
                                       TExtObjectListKurs* scheduled)
    : TUzBudHistListBase(owner_id, kind, kinds, companies), master_(master), scheduled_(scheduled) {
  CheckKind(kind >= 1 && kind <= 4, kind);
  InitSortFunctions();
}

TExtObjectListKurs::~TExtObjectListKurs() { CloseFile(); }

Type_Kurs_obj* TExtObjectListKurs::ItemAt(int index, int index_list) {
  return EntryAt<Type_Kurs_obj>(index, index_list);
}

// Gives the first match, or null if no entry has the number.
Type_Kurs_obj* TExtObjectListKurs::FindByCourseNumber(std::int32_t number) {
  for (int i = 0; i < Count(); ++i)
    if (auto* c = ItemAt(i); c && c->Image().CourseNumber() == number) return c;
  return nullptr;
}

core::LoadResult TExtObjectListKurs::Load(core::TItemFilter filter) {
  (void)core::TExtObjectListStream::Load(filter);
  // Set before anything can fail, so a load that ends early also leaves SaveAll refused.
  whole_file_ = false;
  Clear();
  if (!EnsureFile()) return core::LoadResult::NotLoaded;
  const std::string path = FilePath();
  try {
    auto stream = TUzBudHistStream::CreateShared(path, kinds_, companies_);
    const std::int32_t count = stream->GetRecordCount();
    std::int32_t label = 0;
    if (!stream->ReadOwnerNumber(label)) return core::LoadResult::Loaded;
    if (SharedCompanyFile()) {
      // In a shared file the label is the last course number given, not an id to check, so the
      // list takes it over.
      owner_ = label;
    } else if (label != owner_) {
      core::InformOk("Chyba", "Nesouhlasí ID zaměstnance v názvu souboru (" + std::to_string(owner_) + ")\r" +
                                  "a v jeho jmenovce (" + std::to_string(label) + ")\r" +
                                  "Informujte prosím naši firmu !");
      return core::LoadResult::Loaded;
    }
    // Record 0 is the label, so a file of 4 records has entries 1 to 3, and one holding just its
    // label gives an empty list.
    for (std::int32_t n = 1; n < count; ++n) {
      TKursImage image;
      if (!stream->ReadCourse(image, n)) throw KursFailed("read");
      // An employee's entry with a course number stands for a course in the scheduled list, whose
      // current data replace the copy stored here. If the course is not found, or no scheduled
      // list was given, the stored copy is used.
      if (kind_ == 2 && image.CourseNumber() > 0 && scheduled_ != nullptr) {
        if (const Type_Kurs_obj* course = scheduled_->FindByCourseNumber(image.CourseNumber())) {
          // The scheduled course's data, at this entry's own place in this
          // file: its position there is another file's record.
          image = course->Image();
          image.SetPosition(n);
          image.participants = nullptr;
        }
      }
      auto entry = std::make_unique<Type_Kurs_obj>(image, kinds_, companies_);
      // The filter gets the finished entry and its record number in the file. Participants are not
      // loaded yet at this point.
      if (filter && !filter(entry.get(), n)) continue;
      // The plain pointer is taken before the entry is moved into the list, because the
      // participants are loaded through it afterwards.
      Type_Kurs_obj* added = entry.get();
      Add(std::move(entry));
      if (kind_ == 3 && master_ != nullptr) (void)added->LoadParticipants(*master_);
    }
    // After a filtered load the list is incomplete even if the filter let everything through, so
    // SaveAll refuses it; AddRecord and UpdateRecord still work.
    whole_file_ = !filter;
    return core::LoadResult::Loaded;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze otevřít soubor nebo načíst jeho jmenovku: \r" + path);
    // Entries read before the failure are dropped, so a list reported as not loaded is empty.
    Clear();
    return core::LoadResult::NotLoaded;
  }
}

bool TExtObjectListKurs::SaveAll() { return RewriteAll<Type_Kurs_obj>(&TUzBudHistStream::WriteCourse); }

// Appends one entry to the file and then to memory, whether or not the list was loaded in full.
// For kind 3 it also writes the participants, and the result is false if that fails although the
// course itself is already stored.
bool TExtObjectListKurs::AddRecord(const TKursImage& image) {
  const std::string path = FilePath();
  Type_Kurs_obj* added = nullptr;
  try {
    auto stream = OpenForAppend(path, kinds_, companies_);
    // The record number is reserved under a lock, so that an entry another
    // user adds at the same moment never lands on the same record.
    std::int32_t n = 0;
    if (!records::logs::LockAppendRecord(*stream, n)) throw KursFailed("lock");
    TKursImage entry = image;
    if (SharedCompanyFile()) {
      // Under the same lock the last number given is read again: a number
      // another user gave meanwhile is not given twice.
      std::int32_t last = 0;
      if (!stream->ReadOwnerNumber(last)) throw KursFailed("label");
      // With 7 as the last number, a course numbered 0 or 5 becomes 8, while one numbered 12 keeps
      // its number. The label then takes the number used, so the next course starts above it.
      if (entry.CourseNumber() <= last) entry.SetCourseNumber(last + 1);
      if (!stream->WriteLabel(entry.CourseNumber())) throw KursFailed("label");
      owner_ = entry.CourseNumber();
    }
    entry.SetPosition(n);
    if (!stream->WriteCourse(entry, n)) throw KursFailed("write");
    // The lock has to last until the entry and, in a shared file, the label are written; released
    // earlier, another user could be given the same record or course number.
    stream->UnlockAll();
    auto object = std::make_unique<Type_Kurs_obj>(entry, kinds_, companies_);
    added = object.get();
    Add(std::move(object));
  } catch (const std::exception&) {
    ReportWriteError(path);
    return false;
  }
  (void)UpdatePersonnelZip(path);
  // Just kind 3 passes the course on to its participants. Their own lists are of kind 2, so the
  // AddRecord calls made from there do not start another round.
  return kind_ != 3 || added->SaveParticipants();
}

bool TExtObjectListKurs::UpdateRecord(const TKursImage& image, int index) {
  return RewriteEntry<Type_Kurs_obj>(image, index, &TUzBudHistStream::WriteCourse);
}

void TExtObjectListKurs::ClearKindLinks(std::int32_t number) { ClearLinksTo<Type_Kurs_obj>(number, false); }

void TExtObjectListKurs::ClearCompanyLinks(std::int32_t number) { ClearLinksTo<Type_Kurs_obj>(number, true); }

TExtObjectListLekProhl::TExtObjectListLekProhl(std::int32_t owner_id, int kind, TExtObjectListCis* kinds,
                                               TExtObjectListCis* companies)
    : TUzBudHistListBase(owner_id, kind, kinds, companies) {
  // Kinds 5 and 6 both belong to an employee, so the owner id stays as given and Load can compare
  // it with the label.
  CheckKind(kind == 5 || kind == 6, kind);
  InitSortFunctions();
}

TExtObjectListLekProhl::~TExtObjectListLekProhl() { CloseFile(); }

Type_LekProhl_obj* TExtObjectListLekProhl::ItemAt(int index, int index_list) {
  return EntryAt<Type_LekProhl_obj>(index, index_list);
}

core::LoadResult TExtObjectListLekProhl::Load(core::TItemFilter filter) {
  (void)core::TExtObjectListStream::Load(filter);
  // As with courses, SaveAll stays refused until a load without a filter has read all records.
  whole_file_ = false;
  Clear();
  if (!EnsureFile()) return core::LoadResult::NotLoaded;
  auto stream = TUzBudHistStream::CreateShared(FilePath(), kinds_, companies_);
  const std::int32_t count = stream->GetRecordCount();
  std::int32_t label = 0;
  if (!stream->ReadOwnerNumber(label)) return core::LoadResult::NotLoaded;
  // The file's name and its label must agree on the employee; otherwise no entries are taken over
  // from it.
  if (label != owner_) {
    core::InformOk("Chyba", "Nesouhlasí ID zaměstnance v názvu souboru (" + std::to_string(owner_) + ")\r" +
                                "a v jeho jmenovce (" + std::to_string(label) + ")\r" +
                                "Informujte prosím naši firmu !");
    return core::LoadResult::NotLoaded;
  }
  for (std::int32_t n = 1; n < count; ++n) {
    TLekProhlImage image;
    if (!stream->ReadExamination(image, n)) {
      // One unreadable record makes the whole load fail, and the entries read so far are dropped.
      Clear();
      return core::LoadResult::NotLoaded;
    }
    auto entry = std::make_unique<Type_LekProhl_obj>(image, kinds_, companies_);
    if (filter && !filter(entry.get(), n)) continue;
    Add(std::move(entry));
  }
  whole_file_ = !filter;
  return core::LoadResult::Loaded;
}

bool TExtObjectListLekProhl::SaveAll() {
  return RewriteAll<Type_LekProhl_obj>(&TUzBudHistStream::WriteExamination);
}

// Appends like the course list, but an examination carries no number of its own, so the label is
// neither read nor changed.
bool TExtObjectListLekProhl::AddRecord(const TLekProhlImage& image) {
  const std::string path = FilePath();
  try {
    auto stream = OpenForAppend(path, kinds_, companies_);
    std::int32_t n = 0;
    if (!records::logs::LockAppendRecord(*stream, n)) throw KursFailed("lock");
    TLekProhlImage entry = image;
    entry.SetPosition(n);
    if (!stream->WriteExamination(entry, n)) throw KursFailed("write");
    stream->UnlockAll();
    // The object is added to the list after its record is written, so the list does not show an
    // entry the file lacks.
    Add(std::make_unique<Type_LekProhl_obj>(entry, kinds_, companies_));
  } catch (const std::exception&) {
    ReportWriteError(path);
    return false;
  }
  (void)UpdatePersonnelZip(path);
  return true;
}

bool TExtObjectListLekProhl::UpdateRecord(const TLekProhlImage& image, int index) {
  return RewriteEntry<Type_LekProhl_obj>(image, index, &TUzBudHistStream::WriteExamination);
}

void TExtObjectListLekProhl::ClearKindLinks(std::int32_t number) { ClearLinksTo<Type_LekProhl_obj>(number, false); }

void TExtObjectListLekProhl::ClearCompanyLinks(std::int32_t number) { ClearLinksTo<Type_LekProhl_obj>(number, true); }

// ---- the personal record's lists ------------------------------------------------------------------

bool LoadCourseList(master::Type_Pers_obj& person, int kind, TExtObjectListCis* kinds, TExtObjectListKurs* scheduled,
                    TExtObjectListCis* companies) {
  // Just the two course lists of a single employee can be linked here. The kind is also the place
  // in the personal record, and SaveParticipants looks for the list of kind 2 there.
  CheckKind(kind == 1 || kind == 2, kind);
  // A list already linked is kept as it is, with its code lists and its scheduled list; the
  // arguments of this call are then not used.
  if (person.LinkedList(kind) != nullptr) return true;
  auto list = std::make_unique<TExtObjectListKurs>(person.EmployeeId(), kind, kinds, companies, nullptr, scheduled);
  // The list is linked after it has loaded, so a failure leaves the place empty and a later call
  // tries again.
  if (list->Load(nullptr) != core::LoadResult::Loaded) return false;
  person.SetLinkedList(kind, std::move(list));
  return true;
}

bool LoadExaminationList(master::Type_Pers_obj& person, int kind, TExtObjectListCis* kinds,
                         TExtObjectListCis* companies) {
  CheckKind(kind == 5 || kind == 6, kind);
  // Works like LoadCourseList: the first successful load is kept and later calls return at once.
  if (person.LinkedList(kind) != nullptr) return true;
  auto list = std::make_unique<TExtObjectListLekProhl>(person.EmployeeId(), kind, kinds, companies);
  if (list->Load(nullptr) != core::LoadResult::Loaded) return false;
  person.SetLinkedList(kind, std::move(list));
  return true;
}

}  // namespace pel::payrolldata
