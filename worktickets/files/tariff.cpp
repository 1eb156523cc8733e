/*
 * Loads, edits, saves and converts the tariff of kinds of work. The list reads whole records
 * through TariffFromFields, which serves both layouts by its template parameter, and writes them
 * back through ToRecord in the current layout alone. Typed values enter by item key through a
 * table of setters that check a number before they store it. RestructureRateFile works on the
 * stored bytes and bypasses the row type, so texts are not recoded on the way. The variant code
 * decides the scale of a norm time and must be the same for typing and showing.
 */
#include "worktickets/files/tariff.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <span>
#include <string_view>

#include "core/app/message_box.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/hmzsaz.h"
#include "records/layouts/hmzsazold.h"

namespace pel::worktickets {

// An empty folder gives the bare name, since a separator before it would make a path from the
// root. Otherwise "tab" and "tab/" both lead to "tab/HMZ_SAZ.DTA".
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

std::string Type_Hsazby_obj::NormTimeText(std::int32_t variant_code) const {
  if (variant_code == kWholeNormTimeVariant) return std::to_string(NormTime);
  char buffer[32];
  // The sign is taken off first, because -50 / 1000 is 0 in integer division and the minus would
  // be lost; -50 reads "-0.050". Widening before the negation keeps the smallest 32-bit number
  // from overflowing.
  const bool negative = NormTime < 0;
  const std::int64_t v = negative ? -static_cast<std::int64_t>(NormTime) : NormTime;
  std::snprintf(buffer, sizeof buffer, "%s%lld.%03lld", negative ? "-" : "", static_cast<long long>(v / 1000),
                static_cast<long long>(v % 1000));
  return buffer;
}

namespace {

// The third decimal is cut off, the rest parsed as hundredths and the digit added back: "1.234"
// becomes "1.23", read as 123, then 123 * 10 + 4 = 1234. With two decimals the third stays "0", so
// "1.23" gives 1230.
std::optional<std::int64_t> ParseScaled(std::string_view text, int decimals) {
  // Hundredths from the shared parser, widened to thousandths by a third
  // decimal typed for the norm time.
  if (decimals == 2) return ParseHundredths(text);
  std::string t(text);
  const auto dot = t.find_first_of(".,");
  std::string third = "0";
  // True only when a character stands in the third decimal place. Digits after it are cut, not
  // rounded: "1.2349" gives 1234.
  if (dot != std::string::npos && t.size() > dot + 3) {
    third = t.substr(dot + 3, 1);
    t.erase(dot + 3);
  }
  auto h = ParseHundredths(t);
  if (!h || third[0] < '0' || third[0] > '9') return std::nullopt;
  // The digit must follow the sign of the number: "-1.234" is -1230 - 4 = -1234, where adding
  // would give -1226.
  return *h * 10 + (*h < 0 ? -(third[0] - '0') : (third[0] - '0'));
}

bool FitsByte(std::int64_t v) { return v >= 0 && v <= 255; }

namespace tariff_items {

// What one setter works on. The members refer to the row and to locals of SetItemByKey, so a Set
// must not outlive that call. Number items read t, text items read text, so that an emptied name
// stays empty and does not become "0".
struct Set {
  Type_Hsazby_obj& o;
  const std::string& text;  // as typed
  const std::string& t;     // an empty text read as "0"
  std::int32_t variant_code;
};

// A whole number typed (in hundredths from the shared parser).
bool Whole(const Set& s, std::int64_t& out) {
  // "12" arrives as 1200 and gives 12; "12.5" arrives as 1250, leaves 50 and is refused with out
  // untouched.
  const auto v = ParseHundredths(s.t);
  if (!v || *v % 100 != 0) return false;
  out = *v / 100;
  return true;
}

// The field is a template argument, so that every instance has the plain function type the table
// holds. The range check comes before the cast, which would turn 256 into 0.
template <std::uint8_t Type_Hsazby_obj::*Field>
bool SetByte(Set& s) {
  std::int64_t v = 0;
  if (!Whole(s, v) || !FitsByte(v)) return false;
  s.o.*Field = static_cast<std::uint8_t>(v);
  return true;
}

template <std::int32_t Type_Hsazby_obj::*Field>
bool SetHundredths(Set& s) {
  const auto v = ParseHundredths(s.t);
  if (!v) return false;
  s.o.*Field = static_cast<std::int32_t>(*v);
  return true;
}

// Templates and captureless lambdas both convert to the one function pointer type. A setter that
// returns false has left the row as it was; keep the store last when adding one.
constexpr auto kSet = platform::MakeComputedItems<bool (*)(Set&)>({
    {"HS_1DruhPrace",
     [](Set& s) {
       std::int64_t v = 0;
       if (!Whole(s, v)) return false;
       s.o.WorkType = static_cast<std::int32_t>(v);
       return true;
     }},
    {"HS_2Nazev",
     [](Set& s) {
       s.o.WorkName = s.text;
       return true;
     }},
    {"HS_3PocPra", SetByte<&Type_Hsazby_obj::Workers>},
    {"HS_4TKK", SetByte<&Type_Hsazby_obj::Tkk>},
    {"HS_5MzdStup", SetByte<&Type_Hsazby_obj::WageScale>},
    {"HS_5TJ", SetByte<&Type_Hsazby_obj::Tj>},
    {"HS_7TypNormy",
     [](Set& s) {
       // Reads the text as typed: an empty one gives an empty type, where t would store "0". Only
       // the first byte of a longer text is kept.
       s.o.NormType = (s.text == "-") ? " " : s.text.substr(0, 1);
       return true;
     }},
    // Whole under the variant that keeps whole norm times, else thousandths.
    {"HS_8Normocas",
     [](Set& s) {
       std::int64_t v = 0;
       // The same typed "12" is stored as 12 here and as 12000 in the other branch, matching the
       // two forms NormTimeText shows.
       if (s.variant_code == kWholeNormTimeVariant) {
         if (!Whole(s, v)) return false;
       } else {
         const auto scaled = ParseScaled(s.t, 3);
         if (!scaled) return false;
         v = *scaled;
       }
       s.o.NormTime = static_cast<std::int32_t>(v);
       return true;
     }},
    {"HS_9sazby", SetHundredths<&Type_Hsazby_obj::Rate>},
    {"HS_10Premie", SetHundredths<&Type_Hsazby_obj::Premium>},
});

}  // namespace tariff_items

}  // namespace

bool Type_Hsazby_obj::SetItemByKey(const std::string& key_in, const std::string& text,
                                   std::int32_t variant_code) {
  const std::string key = key_in.substr(0, 50);
  const auto* item = tariff_items::kSet.Find(key);
  if (item == nullptr) return false;
  const std::string t = text.empty() ? "0" : text;
  tariff_items::Set set{*this, text, t, variant_code};
  return item->fn(set);
}

namespace {

// A tariff record of either kind, its texts Kamenický and blank-padded.
template <class Kind>
Type_Hsazby_obj TariffFromFields(const std::uint8_t* r) {
  // The view spans Kind::kSize bytes from r with no knowledge of where the buffer ends, so the
  // caller must pass a whole record.
  const platform::ConstByteView f{std::span<const std::uint8_t>(r, Kind::kSize)};
  Type_Hsazby_obj o;
  o.WorkType = f.i32(Kind::WORK_TYPE);
  o.WorkName = ShortTextFromStored(f.text(Kind::WORK_NAME));
  o.Workers = f.u8(Kind::WORKERS);
  o.Tkk = f.u8(Kind::TKK);
  o.WageScale = f.u8(Kind::WAGE_SCALE);
  o.Tj = f.u8(Kind::TJ);
  o.NormType = ShortTextFromStored(f.text(Kind::NORM_TYPE));
  o.NormTime = f.i32(Kind::NORM_TIME);
  o.Rate = f.i32(Kind::RATE);
  o.Premium = f.i32(Kind::PREMIUM);
  o.Carried = f.u8(Kind::CARRIED);
  return o;
}

// Gives the layout the names TariffFromFields asks for; OldTariff does the same for the older one.
// A field added to the row needs a line in both, in TariffFromFields and in ToRecord, and in
// RestructureRateFile if the older layout has it.
struct NewTariff {
  static constexpr std::size_t kSize = hmzsaz::kSize;
  static constexpr auto WORK_TYPE = hmzsaz::WORK_TYPE;
  static constexpr auto WORK_NAME = hmzsaz::WORK_NAME;
  static constexpr auto WORKERS = hmzsaz::WORKERS;
  static constexpr auto TKK = hmzsaz::TKK;
  static constexpr auto WAGE_SCALE = hmzsaz::WAGE_SCALE;
  static constexpr auto TJ = hmzsaz::TJ;
  static constexpr auto NORM_TYPE = hmzsaz::NORM_TYPE;
  static constexpr auto NORM_TIME = hmzsaz::NORM_TIME;
  static constexpr auto RATE = hmzsaz::RATE;
  static constexpr auto PREMIUM = hmzsaz::PREMIUM;
  static constexpr auto CARRIED = hmzsaz::CARRIED;
};

struct OldTariff {
  static constexpr std::size_t kSize = hmzsazold::kSize;
  static constexpr auto WORK_TYPE = hmzsazold::WORK_TYPE;
  static constexpr auto WORK_NAME = hmzsazold::WORK_NAME;
  static constexpr auto WORKERS = hmzsazold::WORKERS;
  static constexpr auto TKK = hmzsazold::TKK;
  static constexpr auto WAGE_SCALE = hmzsazold::WAGE_SCALE;
  static constexpr auto TJ = hmzsazold::TJ;
  static constexpr auto NORM_TYPE = hmzsazold::NORM_TYPE;
  static constexpr auto NORM_TIME = hmzsazold::NORM_TIME;
  static constexpr auto RATE = hmzsazold::RATE;
  static constexpr auto PREMIUM = hmzsazold::PREMIUM;
  static constexpr auto CARRIED = hmzsazold::CARRIED;
};

}  // namespace

Bytes Type_Hsazby_obj::ToRecord() const {
  // Starting from zeros gives bytes that no field covers a fixed value.
  Bytes r(kTariffRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(r)};
  f.set(hmzsaz::WORK_TYPE, WorkType);
  f.set(hmzsaz::WORK_NAME, std::string_view(StoredShortText(WorkName, kTariffNameWidth)));
  f.set(hmzsaz::WORKERS, Workers);
  f.set(hmzsaz::TKK, Tkk);
  f.set(hmzsaz::WAGE_SCALE, WageScale);
  f.set(hmzsaz::TJ, Tj);
  f.set(hmzsaz::NORM_TYPE, std::string_view(StoredShortText(NormType, 1)));
  f.set(hmzsaz::NORM_TIME, NormTime);
  f.set(hmzsaz::RATE, Rate);
  f.set(hmzsaz::PREMIUM, Premium);
  f.set(hmzsaz::CARRIED, Carried);
  return r;
}

Type_Hsazby_obj Type_Hsazby_obj::FromRecord(const std::uint8_t* r) { return TariffFromFields<NewTariff>(r); }

Type_Hsazby_obj Type_Hsazby_obj::FromOldRecord(const std::uint8_t* r) { return TariffFromFields<OldTariff>(r); }

TObjectListHsazby::TObjectListHsazby(std::string folder, const TWtLabel& label, std::int32_t variant_code)
    : path_(JoinPath(folder, kTariffFileName)), variant_code_(variant_code) {
  const Bytes file = ReadOrCreateWholeFile(path_, MakeLabelRecord(label, kTariffRecordLength, 'Y'));
  const std::uint16_t length = LabelRecordLength(file);
  // A label length of 0 counts as the current layout, any other length but 101 as the older one.
  // RestructureRateFile decides by the same rule, and the two must stay in step.
  const bool old_layout = length != kTariffRecordLength && length != 0;
  const std::size_t record_length = old_layout ? kOldTariffRecordLength : kTariffRecordLength;
  const std::size_t count = file.size() / record_length;
  // Slot 0 is the label, which takes up one record length in either layout. The division drops a
  // partial record at the end: 226 bytes of the older layout make 4 slots, so records 1 to 3 are
  // read and 10 bytes left out.
  for (std::size_t i = 1; i < count; ++i) {
    const std::uint8_t* r = file.data() + i * record_length;
    auto row = old_layout ? Type_Hsazby_obj::FromOldRecord(r) : Type_Hsazby_obj::FromRecord(r);
    if (row.WorkType != 0) rows_.push_back(std::move(row));
  }
}

const Type_Hsazby_obj* TObjectListHsazby::FindByWorkType(std::int32_t code, int mode) const {
  const bool time_rows = mode == 0 || mode == 2;
  for (const auto& row : rows_) {
    // A code may stand in the list both as a time-rate and as a piece-rate row; the mode picks
    // between them and the first match wins. The pointer leads into rows_ and is good only until
    // the list changes.
    if (row.WorkType == code && row.IsPieceRate() != time_rows) return &row;
  }
  return nullptr;
}

std::vector<std::string> TObjectListHsazby::WorkTypeTexts(int mode, bool with_names) const {
  std::vector<std::string> out;
  for (const auto& row : rows_) {
    // Mode 6 takes all rows here, while FindByWorkType treats it as piece-rate.
    const bool take = mode == 6 || ((mode == 0 || mode == 2) ? !row.IsPieceRate() : row.IsPieceRate());
    if (!take) continue;
    out.push_back(std::to_string(row.WorkType) + (with_names ? " [" + row.WorkName + "]" : ""));
  }
  return out;
}

void TObjectListHsazby::SaveAll(const TWtLabel& label) const {
  // The label states the 101-byte length whichever layout was loaded, in step with what ToRecord
  // writes.
  Bytes file = MakeLabelRecord(label, kTariffRecordLength, 'Y');
  for (const auto& row : rows_) {
    if (row.WorkType == 0) continue;
    const Bytes r = row.ToRecord();
    file.insert(file.end(), r.begin(), r.end());
  }
  WriteWholeFile(path_, file);
}

namespace {

void ReportRestructureFailure(const std::string& path) {
  core::ShowInfoBox("Kritická chyba...nelze restrukturovat soubor sazeb - \r" + path +
                        "\r! Nespouštějte prosím žádnou další akci, zazálohujte data !\rKontaktujte naši firmu.",
                    'W');
}

}  // namespace

bool RestructureRateFile(const std::string& folder) {
  const std::string path = JoinPath(folder, kTariffFileName);
  const std::string new_path = JoinPath(folder, std::string("N_") + kTariffFileName);
  const std::string old_path = JoinPath(folder, std::string("O_") + kTariffFileName);
  std::optional<Bytes> file;
  try {
    // A missing file comes back empty and counts as nothing to do; only one that cannot be read
    // throws and is reported.
    file = ReadWholeFile(path);
  } catch (const TWtFileError&) {
    ReportRestructureFailure(path);
    return false;
  }
  if (!file || file->size() < 13) return true;
  const std::uint16_t length = LabelRecordLength(*file);
  if (length == kTariffRecordLength || length == 0) return true;

  Bytes converted(file->begin(), file->begin() + 13);
  SetLabelRecordLength(converted, static_cast<std::uint16_t>(kTariffRecordLength));
  // The 13 label bytes are kept but for the record length, then padded so that the first row
  // starts at byte 101.
  converted.resize(kTariffRecordLength, 0);
  const std::size_t count = file->size() / kOldTariffRecordLength;
  // Rows of code 0 are carried over too, although the list skips them on loading.
  for (std::size_t i = 1; i < count; ++i) {
    const platform::ConstByteView o{
        std::span<const std::uint8_t>(file->data() + i * kOldTariffRecordLength, kOldTariffRecordLength)};
    Bytes r(kTariffRecordLength, 0);
    platform::ByteView f{std::span<std::uint8_t>(r)};
    // The fields move to their new places byte for byte: the name keeps
    // its stored code page and its length byte.
    f.set(hmzsaz::WORK_TYPE, o.i32(hmzsazold::WORK_TYPE));
    const auto old_name = o.field_bytes(hmzsazold::WORK_NAME);
    const auto name = f.writable_bytes(hmzsaz::WORK_NAME);
    // The length byte is capped at the older width, so a stored 200 becomes 30 and the name cannot
    // reach past the characters copied.
    name[0] = std::min<std::uint8_t>(old_name[0], static_cast<std::uint8_t>(kOldTariffNameWidth));
    std::copy(old_name.begin() + 1, old_name.end(), name.begin() + 1);
    f.set(hmzsaz::WORKERS, o.u8(hmzsazold::WORKERS));
    f.set(hmzsaz::TKK, o.u8(hmzsazold::TKK));
    f.set(hmzsaz::WAGE_SCALE, o.u8(hmzsazold::WAGE_SCALE));
    f.set(hmzsaz::TJ, o.u8(hmzsazold::TJ));
    const auto old_norm = o.field_bytes(hmzsazold::NORM_TYPE);
    std::copy(old_norm.begin(), old_norm.end(), f.writable_bytes(hmzsaz::NORM_TYPE).begin());
    f.set(hmzsaz::NORM_TIME, o.i32(hmzsazold::NORM_TIME));
    f.set(hmzsaz::RATE, o.i32(hmzsazold::RATE));
    f.set(hmzsaz::PREMIUM, o.i32(hmzsazold::PREMIUM));
    f.set(hmzsaz::CARRIED, o.u8(hmzsazold::CARRIED));
    converted.insert(converted.end(), r.begin(), r.end());
  }
  try {
    std::error_code ec;
    // Clears what a broken-off run may have left. With the error code passed, a file that is not
    // there raises nothing.
    std::filesystem::remove(new_path, ec);
    WriteWholeFile(new_path, converted);
    // The old tariff is kept first; only then is it replaced, and by a
    // rename, so that HMZ_SAZ.DTA is at every moment one whole tariff.
    std::filesystem::remove(old_path, ec);
    WriteWholeFile(old_path, *file);
    // From here on the label reads 101, so a later run returns early and leaves the O_ file alone.
    std::filesystem::rename(new_path, path);
  } catch (const std::exception&) {
    ReportRestructureFailure(path);
    return false;
  }
  return true;
}

}  // namespace pel::worktickets
