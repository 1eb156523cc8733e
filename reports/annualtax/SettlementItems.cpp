#include "reports/annualtax/SettlementItems.h"

#include <charconv>
#include <limits>
#include <optional>

#include "platform/bytes/field.h"

namespace pel::reports {

namespace {

using payrolldata::Type_RZD_obj;

constexpr std::size_t kChildren = 630;
constexpr std::size_t kChildLength = 127;

struct TField {
  std::size_t offset;
  int width;  // 1 byte, 2 word, 4 integer; a negative width: a text of that many characters
};

std::optional<TField> Field(int item) {
  struct TEntry {
    int item;
    TField field;
  };
  static constexpr TEntry kFields[] = {
      {9501, {4, 4}},     {9502, {12, 4}},    {9504, {16, -28}},  {9506, {57, -55}},  {9507, {113, -6}},
      {9508, {120, 1}},   {9509, {121, 2}},   {9511, {125, 4}},   {9513, {133, 4}},   {9514, {137, 4}},
      {9516, {145, 4}},   {9540, {169, 1}},   {9542, {171, 4}},   {9543, {175, 4}},   {9544, {179, 4}},
      {9547, {189, 4}},   {9548, {193, 4}},   {9550, {2162, 1}},  {9572, {281, 1}},   {9575, {290, 4}},
      {9576, {294, 4}},   {9577, {298, -28}}, {9578, {327, -15}}, {9579, {343, -15}}, {9580, {359, -254}},
      {9581, {614, -6}},  {9582, {621, -4}},  {9583, {626, 4}},   {10028, {53, 4}},   {10029, {2154, 4}},
      {10030, {2158, 4}},
      // The first spouse's flags: the rebate claimed and the ZTP/P card.
      {10064, {2164, 1}}, {10065, {2163, 1}},
  };
  for (const TEntry& e : kFields)
    if (e.item == item) return e.field;
  // The month bytes of the disability rebate; the other payers' four
  // arrays of five amounts.
  if (item >= 9528 && item <= 9539) return TField{157 + static_cast<std::size_t>(item - 9528), 1};
  if (item >= 9552 && item <= 9571) return TField{201 + 4 * static_cast<std::size_t>(item - 9552), 4};
  if (item >= 9584 && item < 9584 + 9 * kSettlementChildren) {
    const std::size_t entry = kChildren + kChildLength * static_cast<std::size_t>((item - 9584) / 9);
    switch ((item - 9584) % 9) {
      case 0: return TField{entry + 1, -6};
      case 1: return TField{entry + 8, -4};
      case 2: return TField{entry + 17, -20};
      case 8: return TField{entry + 38, -35};
      default: return std::nullopt;
    }
  }
  // Children by columns 0 to 13 of a month table: the order character and
  // the ZTP/P flag of each month.
  for (int base : {9692, 9860}) {
    if (item >= base && item < base + 14 * kSettlementChildren) {
      const std::size_t entry = kChildren + kChildLength * static_cast<std::size_t>((item - base) / 14);
      return TField{entry + (base == 9692 ? 81 : 95) + static_cast<std::size_t>((item - base) % 14),
                    base == 9692 ? 0 : 1};
    }
  }
  return std::nullopt;
}

}  // namespace

long long SettlementItemInteger(const Type_RZD_obj& s, int item) {
  const auto f = Field(item);
  if (!f) return 0;
  const std::uint8_t* p = s.Record().data() + f->offset;
  switch (f->width) {
    case 1: return p[0];
    case 2: return ::platform::LeCodec<std::uint16_t>::Read(p, 2);
    case 4: return ::platform::LeCodec<std::int32_t>::Read(p, 4);
    default: return 0;
  }
}

std::string SettlementItemText(const Type_RZD_obj& s, int item) {
  if (item >= 10146 && item <= 10149) return s.ComposedItem(item);
  const auto f = Field(item);
  if (!f) return {};
  if (f->width < 0) return s.Text(f->offset, -f->width);
  if (f->width == 0) {
    // A mark: the stored character, none for a zero byte.
    const auto c = static_cast<char>(s.Record()[f->offset]);
    return c == 0 ? std::string() : std::string(1, c);
  }
  return std::to_string(SettlementItemInteger(s, item));
}

bool SetSettlementItemText(Type_RZD_obj& s, int item, std::string_view text) {
  const auto f = Field(item);
  if (!f) return false;
  std::uint8_t* p = s.Record().data() + f->offset;
  if (f->width < 0) {
    s.SetText(f->offset, -f->width, std::string(text));
    return true;
  }
  if (f->width == 0) {
    p[0] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
    return true;
  }
  long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  switch (f->width) {
    case 1:
      if (v < 0 || v > 255) return false;
      p[0] = static_cast<std::uint8_t>(v);
      return true;
    case 2:
      if (v < 0 || v > 65535) return false;
      ::platform::LeCodec<std::uint16_t>::Write(p, 2, static_cast<std::uint16_t>(v));
      return true;
    default:
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
      ::platform::LeCodec<std::int32_t>::Write(p, 4, static_cast<std::int32_t>(v));
      return true;
  }
}

}  // namespace pel::reports
