/*
 * Keeps two code lists, calculation units and documents, each in a file of fixed-length records
 * behind a label in record 0. The list constructors read the file, creating it when missing, and
 * skip empty records: a unit with a blank code, a document numbered 0. SetItemByKey changes one
 * entry from typed text, and SaveAll rewrites the whole file without the empties. The unit file is
 * read in either of two record lengths but saved in the longer layout with a new label, while the
 * document file gets back the label it was read with.
 */
#include "worktickets/files/units_documents.h"

#include <span>
#include <string_view>

#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/hmzdokl.h"
#include "records/layouts/hmzzak.h"
#include "worktickets/files/tariff.h"

namespace pel::worktickets {

namespace {

// Strips blanks at both ends and no other white space; a text of blanks alone becomes empty, which
// marks a unit as empty below.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Takes a number without a fraction: "12,00" parses to 1200 and gives 12, while "12,5" gives 1250
// and is refused. On failure out keeps its value, so a rejected entry does not change the object.
bool ParseWhole(const std::string& text, std::int32_t& out) {
  const auto v = ParseHundredths(text);
  if (!v || *v % 100 != 0) return false;
  out = static_cast<std::int32_t>(*v / 100);
  return true;
}

// A typed value left empty or given as "-".
bool Blank(const std::string& text) { return text.empty() || text == "-"; }

}  // namespace

bool Type_HKJ_obj::SetItemByKey(const std::string& key_in, const std::string& text) {
  struct Set {
    Type_HKJ_obj& u;
    const std::string& text;  // "-" or empty for a blank
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Set&)>({
      {"HK_1KJ",
       [](Set& s) {
         // A blank code trims to nothing, so clearing it this way makes SaveAll leave the unit out
         // of the file.
         s.u.UnitCode = Blank(s.text) ? " " : s.text;
         return true;
       }},
      {"HK_2NazevKJ",
       [](Set& s) {
         s.u.UnitName = Blank(s.text) ? " " : s.text;
         return true;
       }},
      {"HK_3NazevKJ", [](Set& s) { return ParseWhole(Blank(s.text) ? "0" : s.text, s.u.CheckedWorkType); }},
      {"HK_4NazevKJ", [](Set& s) { return ParseWhole(Blank(s.text) ? "0" : s.text, s.u.CheckedDepartment); }},
  });
  const auto* item = kItems.Find(std::string_view(key_in).substr(0, 50));
  if (item == nullptr) return false;
  Set set{*this, text};
  return item->fn(set);
}

Bytes Type_HKJ_obj::ToRecord() const {
  Bytes r(kUnitRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(r)};
  f.set(hmzzak::UNIT_CODE, std::string_view(StoredShortText(UnitCode, hmzzak::UNIT_CODE.kWidth - 1)));
  f.set(hmzzak::UNIT_NAME, std::string_view(StoredShortText(UnitName, hmzzak::UNIT_NAME.kWidth - 1)));
  f.set(hmzzak::CHECKED_WORK_TYPE, CheckedWorkType);
  f.set(hmzzak::CHECKED_DEPARTMENT, CheckedDepartment);
  return r;
}

Type_HKJ_obj Type_HKJ_obj::FromRecord(const std::uint8_t* r, std::size_t length) {
  // An older record is only as long as the code and the name.
  const platform::ConstByteView f{std::span<const std::uint8_t>(r, length)};
  Type_HKJ_obj u;
  u.UnitCode = ShortTextFromStored(f.text(hmzzak::UNIT_CODE));
  u.UnitName = ShortTextFromStored(f.text(hmzzak::UNIT_NAME));
  // The two checks lie past the end of an older record, so they are read at full length only and
  // otherwise keep their initial values.
  if (length >= kUnitRecordLength) {
    u.CheckedWorkType = f.i32(hmzzak::CHECKED_WORK_TYPE);
    u.CheckedDepartment = f.i32(hmzzak::CHECKED_DEPARTMENT);
  }
  return u;
}

std::size_t FitUnitRecordLength(const Bytes& file) {
  const std::size_t label_length = LabelRecordLength(file);
  // The label's length counts only if it is one of the two known ones and divides the file size
  // evenly. Zero is ruled out first, because the remainder by zero is undefined.
  if (label_length != 0 && file.size() % label_length == 0 &&
      (label_length == kUnitRecordLength || label_length == kOldUnitRecordLength)) {
    return label_length;
  }
  // Without a usable label the size decides, and the old length wins when both would divide it. An
  // empty file also ends here and gives a count of 0.
  return file.size() % kOldUnitRecordLength == 0 ? kOldUnitRecordLength : kUnitRecordLength;
}

TObjectListHKJ::TObjectListHKJ(std::string folder, const TWtLabel& label)
    : path_(JoinPath(folder, kUnitFileName)) {
  const Bytes file = ReadOrCreateWholeFile(path_, MakeLabelRecord(label, kUnitRecordLength, 'Z'));
  // This length must be used for both the count and the offsets below; a wrong one would cut every
  // record at the wrong place.
  read_length_ = FitUnitRecordLength(file);
  const std::size_t count = file.size() / read_length_;
  for (std::size_t i = 1; i < count; ++i) {
    auto unit = Type_HKJ_obj::FromRecord(file.data() + i * read_length_, read_length_);
    if (!Trim(unit.UnitCode).empty()) units_.push_back(std::move(unit));
  }
}

// Blanks around either code are ignored, and the first of several equal codes wins. The pointer
// leads into units_, so it is valid only until that list is changed.
const Type_HKJ_obj* TObjectListHKJ::FindByCode(const std::string& code) const {
  const std::string wanted = Trim(code);
  for (const auto& u : units_) {
    if (Trim(u.UnitCode) == wanted) return &u;
  }
  return nullptr;
}

std::vector<std::string> TObjectListHKJ::CodeNameTexts() const {
  std::vector<std::string> out;
  for (const auto& u : units_) out.push_back(u.UnitCode + " [" + u.UnitName + "]");
  return out;
}

// Writes records of kUnitRecordLength whatever length was read, so the label is made anew to agree
// with them. An older file is thereby converted at its first save.
void TObjectListHKJ::SaveAll(const TWtLabel& label) const {
  Bytes file = MakeLabelRecord(label, kUnitRecordLength, 'Z');
  for (const auto& u : units_) {
    if (Trim(u.UnitCode).empty()) continue;
    const Bytes r = u.ToRecord();
    file.insert(file.end(), r.begin(), r.end());
  }
  WriteWholeFile(path_, file);
}

bool Type_HDok_obj::SetItemByKey(const std::string& key_in, const std::string& text) {
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Type_HDok_obj&, const std::string&)>({
      {"HM_1DI",
       [](Type_HDok_obj& d, const std::string& text) {
         return ParseWhole(Blank(text) ? "0" : text, d.DocumentNumber);
       }},
      {"HM_2DT",
       [](Type_HDok_obj& d, const std::string& text) {
         // Unlike the unit's texts, an empty text stays empty here; only "-" becomes a blank.
         d.DocumentText = text == "-" ? " " : text;
         return true;
       }},
  });
  const auto* item = kItems.Find(std::string_view(key_in).substr(0, 50));
  return item != nullptr && item->fn(*this, text);
}

Bytes Type_HDok_obj::ToRecord() const {
  Bytes r(kDocumentRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(r)};
  f.set(hmzdokl::DOCUMENT_NUMBER, DocumentNumber);
  f.set(hmzdokl::DOCUMENT_TEXT,
        std::string_view(StoredShortText(DocumentText, hmzdokl::DOCUMENT_TEXT.kWidth - 1)));
  return r;
}

// The caller must have kDocumentRecordLength bytes behind r. The braces fill the members in order
// of declaration, number first and then text.
Type_HDok_obj Type_HDok_obj::FromRecord(const std::uint8_t* r) {
  const platform::ConstByteView f{std::span<const std::uint8_t>(r, kDocumentRecordLength)};
  return Type_HDok_obj{f.i32(hmzdokl::DOCUMENT_NUMBER), ShortTextFromStored(f.text(hmzdokl::DOCUMENT_TEXT))};
}

TObjectListHDok::TObjectListHDok(std::string folder, const TWtLabel& label)
    : path_(JoinPath(folder, kDocumentFileName)) {
  const Bytes file = ReadOrCreateWholeFile(path_, MakeLabelRecord(label, kDocumentRecordLength, 'Z'));
  // The label is kept for SaveAll, which takes none from its caller. One cut short is filled with
  // zeros so that the records behind it stay aligned.
  label_.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(file.size(), kDocumentRecordLength)));
  label_.resize(kDocumentRecordLength, 0);
  const std::size_t count = file.size() / kDocumentRecordLength;
  for (std::size_t i = 1; i < count; ++i) {
    auto d = Type_HDok_obj::FromRecord(file.data() + i * kDocumentRecordLength);
    if (d.DocumentNumber != 0) documents_.push_back(std::move(d));
  }
}

std::vector<std::string> TObjectListHDok::DocumentTexts() const {
  std::vector<std::string> out;
  for (const auto& d : documents_) out.push_back(std::to_string(d.DocumentNumber) + " [" + d.DocumentText + "]");
  return out;
}

void TObjectListHDok::SaveAll() const {
  Bytes file = label_;
  for (const auto& d : documents_) {
    // A document whose number was set to 0 is dropped here, and the ones behind it move up in the
    // file.
    if (d.DocumentNumber == 0) continue;
    const Bytes r = d.ToRecord();
    file.insert(file.end(), r.begin(), r.end());
  }
  WriteWholeFile(path_, file);
}

}  // namespace pel::worktickets
