/*
 * Keeps a list of base texts, each with three translations, in a file of fixed-length records, and
 * translates texts through it. The stream turns file records into memory records and back,
 * trimming trailing blanks. Load reads the whole file into the list; SaveAll writes the list back
 * in its current order and needs a stream already open for writing. Translate searches the list in
 * memory and, failing a full match, tries the words before a number. In language 0 it translates
 * nothing, but adds an unknown text to the list through AddKey, which also tries to save it.
 */
#include "payrolldata/accounting/translated_texts.h"

#include <algorithm>

#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/langstr.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
// One byte of the field holds the length, the rest the characters. The width of the first field is
// used for all four texts, so the four must stay equally wide.
constexpr std::size_t kTextChars = langstr::CESKY.kWidth - 1;
// The index is the language: 0 is the base text, 1 to 3 the translations. The getters below rely
// on this order.
constexpr std::size_t kTexts[] = {langstr::CESKY.kOffset, langstr::JAZYK1.kOffset, langstr::JAZYK2.kOffset,
                                  langstr::JAZYK3.kOffset};

// A text's record and a file record are read through the same constants:
// the file keeps the fields where memory does.
using TLangStrFields = platform::ByteRecord<langstr::kSize>;
using TLangStrFileFields = platform::ByteRecord<kLangStrFileRecordLength>;

// Takes off trailing blanks only; leading ones survive reading and writing. The record's getters
// trim both ends.
std::string TextAt(std::span<const std::uint8_t> record, std::size_t offset) {
  return core::TrimRepeated(" ", GetShortString(record, offset, kTextChars, kCp1250), false, true);
}

// The four texts of `from` without trailing blanks into `to`.
void CopyTexts(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  for (const std::size_t at : kTexts) PutShortString(to, at, kTextChars, TextAt(from, at), kCp1250);
}

int CompareByNumber(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_LangStr_obj*>(a)->Number();
  const auto y = static_cast<Type_LangStr_obj*>(b)->Number();
  // Compared rather than subtracted, because the difference of two 32-bit numbers can overflow.
  return x < y ? -1 : x > y ? 1 : 0;
}

int CompareByBaseText(core::TObject* a, core::TObject* b) {
  // Czech collation, since comparing bytes would put a text beginning with "Č" after one beginning
  // with "Z".
  const int c = core::SharedCzechCollator().compare(static_cast<Type_LangStr_obj*>(a)->BaseText(),
                                                    static_cast<Type_LangStr_obj*>(b)->BaseText());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The colon directly follows "9" in the character table, so this one range covers the digits and
// the colon.
bool IsNumberPartChar(char32_t c) { return c >= U'0' && c <= U':'; }

}  // namespace

static_assert(langstr::kSize == kLangStrRecordLength, "a company text is its layout's length");

// ---- record ---------------------------------------------------------------------

std::int32_t Type_LangStr_obj::Number() const { return Fields().i32(langstr::CISLO); }
std::string Type_LangStr_obj::BaseText() const { return core::TrimSpaces(TextAt(Record(), kTexts[0])); }
std::string Type_LangStr_obj::Text1() const { return core::TrimSpaces(TextAt(Record(), kTexts[1])); }
std::string Type_LangStr_obj::Text2() const { return core::TrimSpaces(TextAt(Record(), kTexts[2])); }
std::string Type_LangStr_obj::Text3() const { return core::TrimSpaces(TextAt(Record(), kTexts[3])); }

// ---- stream ---------------------------------------------------------------------

bool TLangStrStream::ReadString(std::int32_t position, TLangStrRecord& record) {
  record.fill(0);
  TLangStrFileFields raw;
  try {
    if (!ReadRawRecord(raw.Span(), position + 1)) return false;
  } catch (const std::exception&) {
    return false;
  }
  TLangStrFields r;
  r.set(langstr::CISLO, raw.i32(langstr::CISLO));
  CopyTexts(raw.Span(), r.Span());
  // The position comes from where the record was read, not from the value stored in the file.
  r.set(langstr::POZICE, position);
  record = r.Bytes();
  return true;
}

// The record's own POZICE decides where it lands: position 4 is written as file record 5. The
// caller must therefore set it first, as SaveAll does.
bool TLangStrStream::WriteString(const TLangStrRecord& record) {
  TLangStrFields r(platform::ForOverwrite{});
  r.Bytes() = record;
  TLangStrFileFields raw;
  raw.set(langstr::CISLO, r.i32(langstr::CISLO));
  CopyTexts(r.Span(), raw.Span());
  const std::int32_t position = r.i32(langstr::POZICE);
  raw.set(langstr::POZICE, position);
  return WriteRawRecord(raw.Span(), position + 1);
}

// ---- list -----------------------------------------------------------------------

TExtObjectListLangStr::TExtObjectListLangStr() { InitSortFunctions(); }

TExtObjectListLangStr::~TExtObjectListLangStr() { CloseFile(); }

// Callers pick an order by its number, as Load does with 1, so the entries must keep their places.
void TExtObjectListLangStr::InitSortFunctions() { sort_functions_ = {nullptr, CompareByNumber, CompareByBaseText}; }

void TExtObjectListLangStr::OpenForRead() {
  // Closing first matters: the assignment would release the old stream only after the new one had
  // been opened on the file.
  CloseFile();
  stream_ = TLangStrStream::CreateForRead(GetFileName(), 0);
}
void TExtObjectListLangStr::OpenForWrite() {
  CloseFile();
  stream_ = TLangStrStream::CreateForUpdate(GetFileName(), 0);
}
void TExtObjectListLangStr::CreateNewFile() {
  CloseFile();
  stream_ = TLangStrStream::CreateForUpdate(GetFileName(), 1);
}
void TExtObjectListLangStr::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListLangStr::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // Without start parameters the file name set earlier stays in force.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetLanguageSetDir());
  EnsureFileExists();
  OpenForRead();
  for (std::int32_t p = 0; p < stream_->StringCount(); ++p) {
    TLangStrRecord record{};
    if (!stream_->ReadString(p, record)) {
      // A gap loaded as an empty text would be saved over the real one.
      CloseFile();
      Clear();
      ReportSaveError("Chyba čtení textů ze souboru " + GetFileName());
      return core::LoadResult::NotLoaded;
    }
    Add(std::make_unique<Type_LangStr_obj>(record));
  }
  CloseFile();
  SortByIndex(1, -1, true);
  return core::LoadResult::Loaded;
}

// Positions are given afresh from the list order. If the first of three texts was deleted, the
// other two move from positions 1 and 2 to 0 and 1. A failed write ends the save before the file
// is shortened.
bool TExtObjectListLangStr::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  std::int32_t p = 0;
  for (; p < Count(); ++p) {
    TLangStrFields r(platform::ForOverwrite{});
    RecordAt(p)->CopyToRecord(r.Bytes());
    r.set(langstr::POZICE, p);
    if (!stream_->WriteString(r.Bytes())) return false;
  }
  (void)stream_->SeekRecord(p + 1);
  // Here p equals the number of texts. After three texts the stream stands at record 4, and
  // whatever an earlier, longer list left from there on is cut off; an empty list empties the
  // file.
  stream_->TruncateAtPosition();
  return true;
}

// ---- translation ----------------------------------------------------------------

bool AddKey(TExtObjectListLangStr& list, std::string_view text) {
  // Starts from zeros, so the new entry has number 0 and no translations, only its base text.
  TLangStrRecord r{};
  PutShortString(r, kTexts[0], kTextChars, core::TrimRepeated(" ", text, false, true), kCp1250);
  list.Add(std::make_unique<Type_LangStr_obj>(r));
  // Saving rewrites the whole list, not just the new text. If editing cannot begin, the text stays
  // in the list in memory.
  if (list.BeginEdit()) (void)list.SaveAll();
  list.EndEdit();
  return false;
}

std::string Translate(TExtObjectListLangStr& list, std::string_view text, int language) {
  const std::string trimmed = core::TrimSpaces(text);
  // Counts characters, not bytes: a lone "Č" takes two bytes but is still too short. An empty
  // result means that no translation was found.
  if (core::utf8_length(trimmed) < 2) return {};
  const auto look_up = [&](std::string_view key) -> std::string {
    // Both sides are put in upper case, so case does not matter. The first entry that matches
    // decides, even if its translation is empty.
    const std::string wanted = core::utf8_upper(key);
    for (int i = 0; i < list.Count(); ++i) {
      auto* r = static_cast<Type_LangStr_obj*>(list.Items(i));
      if (core::utf8_upper(r->BaseText()) != wanted) continue;
      switch (language) {
        // Gives back the caller's whole text, even when only its words were looked up. "Mzda
        // 12/2026" found through "Mzda" is thus already complete, and no number part is added for
        // language 0.
        case 0: return std::string(text);
        case 1: return r->Text1();
        case 2: return r->Text2();
        default: return r->Text3();
      }
    }
    return {};
  };
  std::string result = look_up(trimmed);
  // The number part keeps the blanks that part it from the words, so that
  // "Mzda 12/2026" becomes "Wage 12/2026".
  std::string number_part;
  if (result.empty()) {
    const std::u32string chars = core::utf8_chars(trimmed);
    const auto first = std::find_if(chars.begin(), chars.end(), IsNumberPartChar);
    // A text that starts with a digit or colon has no words to look up, so it ends here and is not
    // added to the list either.
    if (first == chars.begin()) return {};
    const std::string words = core::utf8_encode(std::u32string_view(chars).substr(0, static_cast<std::size_t>(first - chars.begin())));
    const std::string word_part = core::TrimSpaces(words);
    if (word_part.empty()) return {};
    if (first != chars.end()) {
      // The blanks are counted by the difference in length: "Mzda " has 5 bytes, trimmed 4, so one
      // blank goes before the number.
      const std::string trailing_blanks(words.size() - core::TrimRepeated(" ", words, false, true).size(), ' ');
      number_part = trailing_blanks + core::utf8_encode(std::u32string_view(chars).substr(static_cast<std::size_t>(first - chars.begin())));
    }
    result = look_up(word_part);
  }
  if (language == 0) {
    // The whole trimmed text becomes the new key, including any number in it. This call still
    // returns an empty result.
    if (result.empty()) (void)AddKey(list, trimmed);
    return result;
  }
  if (!result.empty()) {
    result += number_part;
    const std::u32string t = core::utf8_chars(trimmed);
    // A first character equal to its own upper case counts as a capital, so "Mzda" turns a stored
    // "wage" into "Wage", while "mzda" leaves it as stored. Characters without case, such as a
    // bracket, count as capitals too.
    if (core::utf8_upper(core::utf8_encode(t[0])) == core::utf8_encode(t[0])) {
      std::u32string r = core::utf8_chars(result);
      result = core::utf8_upper(core::utf8_encode(r[0])) + core::utf8_encode(std::u32string_view(r).substr(1));
    }
  }
  return result;
}

}  // namespace pel::payrolldata
