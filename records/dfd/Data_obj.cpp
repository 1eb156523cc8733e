#include "records/dfd/Data_obj.h"

#include <cmath>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::records {

namespace {

std::string_view cut_key(std::string_view key) { return key.substr(0, kMaxItemKeyChars); }

std::string trimmed(std::string_view text) { return core::TrimRepeated(" ", text, true, true); }
// A text read for the caller trimmed where it lies, without a copy.
std::string trimmed(std::string&& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return std::move(text);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
  return std::move(text);
}

std::int64_t rounded(double value) {
  const double r = RoundHalfEven(value);
  if (!(r >= -9.2e18 && r <= 9.2e18)) {
    throw core::RangeError("Hodnota mimo rozsah: " + core::FormatExtendedFixed(0, 0, value));
  }
  return static_cast<std::int64_t>(r);
}

std::int32_t to_int32(double value) {
  const std::int64_t r = rounded(value);
  if (r < INT32_MIN || r > INT32_MAX) {
    throw core::RangeError("Hodnota mimo rozsah celého čísla: " + core::Int64ToString(r));
  }
  return static_cast<std::int32_t>(r);
}

char32_t first_char(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t i = 0;
  return core::utf8_next(text, i);
}

}  // namespace

Type_Data_obj::Type_Data_obj(int dfd_file) : dfd_file_(static_cast<std::uint8_t>(dfd_file)) {}

// ---- field descriptions ---------------------------------------------------------------------

bool Type_Data_obj::SpecByKey(std::string_view key, Type_Udaj_spec_obj& spec) const {
  key = cut_key(key);
  if (const auto at = key.find('@'); at != std::string_view::npos) {
    spec.SetFormatText(key.substr(at + 1));
    key = key.substr(0, at);
  }
  return dfd_file_ != 0 ? spec.LoadByKey(dfd_file_, key) : spec.LoadByKeyDefaultFile(key);
}

bool Type_Data_obj::SpecByCode(int code, int occurrence, Type_Udaj_spec_obj& spec) const {
  if (dfd_file_ == 0) return false;
  if (occurrence != 0) spec.SetOccurrence(static_cast<std::uint16_t>(occurrence));
  return spec.LoadByCode(dfd_file_, code, occurrence);
}

// ---- lookups --------------------------------------------------------------------------------

void Type_Data_obj::BeforeItemAccess(const DfdDefinition& /*definition*/) {}

std::uint8_t* Type_Data_obj::ItemAddress(const Type_Udaj_spec_obj& /*spec*/) { return nullptr; }

bool Type_Data_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(key, spec)) return false;
  return ReadItem(spec, text, value);
}

bool Type_Data_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                            int occurrence) {
  if (code == 0 && occurrence == 0) return GetItemByKey(key, text, value);
  text.clear();
  value = 0;
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  return ReadItem(spec, text, value);
}

bool Type_Data_obj::GetItemByCodeOnly(int code, int occurrence, double& value, std::string& text) {
  return GetItem({}, code, value, text, occurrence);
}

bool Type_Data_obj::GetItemValueByKey(std::string_view key, double& value) {
  std::string text;
  return GetItemByKey(key, text, value);
}

bool Type_Data_obj::GetItemValueByCode(int code, int occurrence, double& value) {
  std::string text;
  return GetItem({}, code, value, text, occurrence);
}

bool Type_Data_obj::GetRowItemByKey(int, std::string_view, int, double& value, std::string& text) {
  value = 0;
  text.clear();
  return false;
}

bool Type_Data_obj::GetRowItemByCode(int, std::string_view, int, double& value, std::string& text,
                                     int, int) {
  value = 0;
  text.clear();
  return false;
}

bool Type_Data_obj::GetRowItemVariant(int, int, int, ItemVariant& value, std::string& text, int,
                                      int) {
  value = std::monostate{};
  text.clear();
  return false;
}

bool Type_Data_obj::GetDefaultItem(int, std::string_view, int, double& value, std::string& text) {
  value = 0;
  text = "0";
  return true;
}

bool Type_Data_obj::SetRawItemByKey(std::string_view key, std::span<const std::uint8_t> raw) {
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(key, spec)) return false;
  return WriteRawItem(spec, raw);
}

bool Type_Data_obj::SetRawItemByCode(int code, int occurrence, std::span<const std::uint8_t> raw) {
  if (dfd_file_ == 0) {
    ShowTopmostWarning("Chyba Set_Data PozDFD : " + core::IntToString(code));
    return false;
  }
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  return WriteRawItem(spec, raw);
}

bool Type_Data_obj::SetItemByKey(std::string_view key, std::string_view text) {
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(key, spec)) return false;
  BeforeItemAccess(spec.Definition());
  const ItemWorkBuffer raw = ParseItemText(spec, text);
  return WriteRawItem(spec, raw);
}

bool Type_Data_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  BeforeItemAccess(spec.Definition());
  const ItemWorkBuffer raw = ParseItemText(spec, text);
  return WriteRawItem(spec, raw);
}

// ---- steps ------------------------------------------------------------------------------------

bool Type_Data_obj::ReadItem(const Type_Udaj_spec_obj& spec, std::string& text, double& value) {
  text.clear();
  value = 0;
  BeforeItemAccess(spec.Definition());
  const std::uint8_t* addr = ItemAddress(spec);
  if (!addr) return false;
  ReadRawItemInto(std::span<const std::uint8_t>(addr, static_cast<std::size_t>(spec.Size())), spec.Definition(), text,
                  value);
  return true;
}

bool Type_Data_obj::ReadItemText(const Type_Udaj_spec_obj& spec, std::string& text) {
  text.clear();
  BeforeItemAccess(spec.Definition());
  const std::uint8_t* addr = ItemAddress(spec);
  if (!addr) return false;
  FormatRawItemInto(std::span<const std::uint8_t>(addr, static_cast<std::size_t>(spec.Size())), spec.Definition(), text);
  return true;
}

bool Type_Data_obj::ReadItemValue(const Type_Udaj_spec_obj& spec, double& value) {
  const int type = spec.TypeCode();
  // A character or a one-character text has its value read from its text.
  if (!IsNumericTypeCode(type) && type != 20) {
    std::string text;
    return ReadItem(spec, text, value);
  }
  value = 0;
  BeforeItemAccess(spec.Definition());
  const std::uint8_t* addr = ItemAddress(spec);
  if (!addr) return false;
  value = RawItemToNumber(std::span<const std::uint8_t>(addr, static_cast<std::size_t>(spec.Size())),
                          spec.Definition());
  return true;
}

ItemWorkBuffer Type_Data_obj::ParseItemText(const Type_Udaj_spec_obj& spec, std::string_view text) {
  const std::uint8_t* current = ItemAddress(spec);
  const std::span<const std::uint8_t> now =
      current ? std::span<const std::uint8_t>(current, static_cast<std::size_t>(spec.Size()))
              : std::span<const std::uint8_t>{};
  return ParseItemTextToRaw(spec.Definition(), text, now);
}

bool Type_Data_obj::WriteRawItem(const Type_Udaj_spec_obj& spec, std::span<const std::uint8_t> raw) {
  std::uint8_t* addr = ItemAddress(spec);
  if (!addr) return false;
  CopyItemBytes(addr, spec, raw);
  return true;
}

// ---- typed accessors -----------------------------------------------------------------------------

std::string Type_Data_obj::ItemText(std::string_view key) {
  std::string text;
  double value = 0;
  (void)GetItemByKey(key, text, value);
  return trimmed(std::move(text));
}

std::string Type_Data_obj::ItemTextByCode(int code, int occurrence) {
  return ItemTextByCodeRaw(code, occurrence, false);
}

std::string Type_Data_obj::ItemTextByCodeRaw(int code, int occurrence, bool untrimmed) {
  std::string text;
  double value = 0;
  (void)GetItem({}, code, value, text, occurrence);
  return untrimmed ? text : trimmed(std::move(text));
}

std::string Type_Data_obj::RowItemTextByKey(int row, std::string_view key, int list) {
  std::string text;
  double value = 0;
  (void)GetRowItemByKey(row, key, list, value, text);
  return trimmed(std::move(text));
}

double Type_Data_obj::ItemValue(std::string_view key) {
  double value = 0;
  (void)GetItemValueByKey(key, value);
  return value;
}

double Type_Data_obj::ItemValueByCode(int code, int occurrence) {
  double value = 0;
  (void)GetItemValueByCode(code, occurrence, value);
  return value;
}

std::uint8_t Type_Data_obj::ItemByte(std::string_view key) {
  return static_cast<std::uint8_t>(rounded(ItemValue(key)));
}
std::uint8_t Type_Data_obj::ItemByteByCode(int code, int occurrence) {
  return static_cast<std::uint8_t>(rounded(ItemValueByCode(code, occurrence)));
}
std::uint16_t Type_Data_obj::ItemWord(std::string_view key) {
  return static_cast<std::uint16_t>(rounded(ItemValue(key)));
}
std::int32_t Type_Data_obj::ItemInteger(std::string_view key) { return to_int32(ItemValue(key)); }
std::int32_t Type_Data_obj::ItemIntegerByCode(int code, int occurrence) {
  return to_int32(ItemValueByCode(code, occurrence));
}
std::int32_t Type_Data_obj::ItemIntegerByCodeFirst(int code) { return ItemIntegerByCode(code, 0); }

bool Type_Data_obj::ItemBool(std::string_view key) { return ItemValue(key) != 0; }
bool Type_Data_obj::ItemBoolByCode(int code, int occurrence) {
  return ItemValueByCode(code, occurrence) != 0;
}

std::string Type_Data_obj::YesNoText(std::string_view key, bool long_form) {
  const bool yes = ItemBool(key);
  return long_form ? (yes ? "Ano" : "Ne") : (yes ? "A" : "N");
}

char32_t Type_Data_obj::ItemChar(std::string_view key) {
  std::string text;
  double value = 0;
  (void)GetItemByKey(key, text, value);
  return first_char(text);
}

core::TYPDATUM Type_Data_obj::ItemDate(std::string_view key, bool allow_empty) {
  std::string text;
  double value = 0;
  try {
    (void)GetItemByKey(key, text, value);
  } catch (const std::exception&) {
    text = "00.00.0000";
  }
  core::TYPDATUM date{};
  if (!core::DotTextToDate(trimmed(text), allow_empty, date)) return core::TYPDATUM{};
  return date;
}

core::TYPDATUM Type_Data_obj::ItemDateByCode(int code, int occurrence, bool allow_empty) {
  std::string text;
  double value = 0;
  try {
    (void)GetItem({}, code, value, text, occurrence);
  } catch (const std::exception&) {
    text = "00.00.0000";
  }
  core::TYPDATUM date{};
  if (!core::DotTextToDate(trimmed(text), allow_empty, date)) return core::TYPDATUM{};
  return date;
}

void Type_Data_obj::ItemDateText(std::string_view key, bool allow_empty, std::string& text,
                                 std::string_view mask) {
  text = "00.00.0000";
  const core::TYPDATUM date = ItemDate(key, allow_empty);
  if (!core::IsEmptyDate(date)) text = core::DateToTextMask(date, mask, false);
}

// ---- records with their own buffers -------------------------------------------------------------

std::uint8_t* Type_DataStdRec_obj::ItemAddress(const Type_Udaj_spec_obj& spec) {
  const DfdDefinition& d = spec.Definition();
  const std::span<std::uint8_t> buffer = DefIsSecondary(d) ? SecondaryBuffer(spec) : RecordBuffer();
  const int p = DefPosition(d);
  if (p < 1 || p > kMaxItemPosition) {
    throw core::RangeError("Chybná pozice položky " + DefKey(d) + ": " + core::IntToString(p));
  }
  if (buffer.empty()) return nullptr;
  // A definition that does not fit the record would write past its buffer.
  if (static_cast<std::size_t>(p - 1) + static_cast<std::size_t>(spec.Size()) > buffer.size()) {
    throw core::RangeError("Položka " + DefKey(d) + " leží mimo záznam (pozice " +
                           core::IntToString(p) + ", délka " + core::IntToString(spec.Size()) + ")");
  }
  return buffer.data() + (p - 1);
}

std::span<std::uint8_t> Type_DataStdRec_obj::SecondaryBuffer(const Type_Udaj_spec_obj&) {
  return {};
}

bool ShowTopmostWarning(const std::string& text) {
  platform::show_message(platform::kInfoCaption, text, 'W');
  return true;
}

}  // namespace pel::records
