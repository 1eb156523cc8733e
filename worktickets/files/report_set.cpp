/*
 * Reads a file of fixed-length report rows, orders them by one of six sort keys and hands out
 * their columns as text under short item names. Rows stay in their stored byte form and are
 * decoded when a column or a sort key asks for them. Sorting relies on the personal-number key
 * being filled in beforehand, which loading does itself only while no key name is set. A second
 * row type serves the same kind of lookup with a number beside the text, and both write hours
 * through one locale-independent formatter.
 */
#include "worktickets/files/report_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/bytes/computed_items.h"

namespace pel::worktickets {

// The caller must supply a full record of kReportSetRecordLength bytes; no length is passed and
// none is checked.
TType_HrubeMzdySes TType_HrubeMzdySes::FromRecord(const std::uint8_t* record) {
  TType_HrubeMzdySes r;
  std::copy(record, record + kReportSetRecordLength, r.record_.begin());
  return r;
}

// Whole digits of the hundredths, never printf's "%f": that takes the
// decimal separator of the machine's locale.
std::string HundredthsText(std::int64_t v) {
  const std::int64_t magnitude = v < 0 ? -v : v;
  const std::int64_t cents = magnitude % 100;
  // The sign is written separately because the whole part alone would lose it: -5 hundredths has a
  // whole part of 0 and must give "-0.05".
  std::string text = (v < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + (cents < 10 ? "0" : "") +
                     std::to_string(cents);
  // Padded with spaces to six characters, so that short values line up: 750 gives "  7.50". Longer
  // values are not cut.
  if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
  return text;
}

namespace {

// The row's columns as the report reads them: the hours in hundredths as
// hours with two decimals, the rest as stored.
namespace report_set_items {

using Row = TType_HrubeMzdySes;

// The accessor is a template argument, so each column becomes a plain function whose pointer fits
// the constant table below.
template <auto Get>
std::string Whole(const Row& r) {
  return std::to_string((r.*Get)());
}

template <auto Get>
std::string HoursText(const Row& r) {
  return HundredthsText((r.*Get)());
}

constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const Row&)>({
    {"Hms00", Whole<&Row::Employee>},
    {"Hms01", Whole<&Row::TicketType>},
    {"Hms02", Whole<&Row::HomeCostCentre>},
    {"Hms03", Whole<&Row::Department>},
    {"Hms04", Whole<&Row::WageKind>},
    {"Hms05", HoursText<&Row::Hours>},
    {"Hms06", HoursText<&Row::NormHours>},
    {"Hms07", Whole<&Row::Shift>},
    {"Hms08", Whole<&Row::WorkType>},
    {"Hms09", [](const Row& r) { return r.UnitCode(); }},
    {"Hms10", Whole<&Row::Wage>},
});

}  // namespace report_set_items

}  // namespace

std::string TType_HrubeMzdySes::RowItemText(const std::string& key) const {
  // An unknown item name gives an empty text and no error.
  if (const auto* item = report_set_items::kItems.Find(key)) return item->fn(*this);
  return {};
}

void TExtObjectListHrubeMzdySes::LoadFromFile(const std::string& path) {
  path_ = path;
  const Bytes bytes = ReadOrCreateWholeFile(path_, {});
  // Rounds down, so an incomplete record at the end of the file is ignored.
  const std::size_t count = bytes.size() / kReportSetRecordLength;
  for (std::size_t i = 0; i < count; ++i) {
    auto r = TType_HrubeMzdySes::FromRecord(bytes.data() + i * kReportSetRecordLength);
    // Rows without a positive employee number are treated as empty and left out.
    if (r.Employee() <= 0) continue;
    // With a key name set, the key is left for other code to fill; SortKey uses this key and not
    // the employee number itself.
    if (key_name_.empty()) r.PersonalNumberKey = r.Employee();
    records_.push_back(r);
  }
}

namespace {

// Right-aligned with leading zeros, cut to the field's first characters.
std::string Field(const std::string& text, std::size_t width) {
  std::string s = text;
  // Leading zeros make the order of texts match that of numbers: unpadded, "10" would sort before
  // "9", while "000009" comes before "000010".
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s.substr(0, width);
}
std::string Field(std::int64_t value, std::size_t width) { return Field(std::to_string(value), width); }

}  // namespace

// The parts have fixed widths, so they can be joined without separators and compared as one text.
// In order 1, department 12, personal number 345 and wage kind 7 give "00001200034507".
std::string TExtObjectListHrubeMzdySes::SortKey(const TType_HrubeMzdySes& r, int order) {
  const std::string pn = Field(r.PersonalNumberKey, 6);
  const std::string unit = Field(r.UnitCode(), 10);
  const std::string kind = Field(r.WageKind(), 2);
  switch (order) {
    case 1: return Field(r.Department(), 6) + pn + kind;
    case 2: return Field(r.Department(), 6) + unit + kind;
    case 3: return unit + Field(r.Department(), 6) + kind;
    case 4: return unit + pn + kind;
    case 5: return Field(r.WorkType(), 5) + unit + Field(r.Department(), 2) + kind;
    case 6: return pn + Field(r.Department(), 6) + kind;
    default: return {};
  }
}

void TExtObjectListHrubeMzdySes::SortBy(int order) {
  // An order outside 1 to 6 leaves the rows as they are.
  if (order < 1 || order > 6) return;
  // Each record's key is built once: the period's file holds hundreds of
  // thousands of lines, and a key built at every comparison cost more than
  // the sort itself.
  std::vector<std::pair<std::string, std::size_t>> keyed;
  keyed.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) keyed.emplace_back(SortKey(records_[i], order), i);
  // Only the keys are compared, and the sort is stable, so rows with equal keys keep their
  // previous order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TType_HrubeMzdySes> sorted;
  sorted.reserve(records_.size());
  for (const auto& [key, i] : keyed) sorted.push_back(records_[i]);
  records_ = std::move(sorted);
}

Type_DAzudSes_obj Type_DAzudSes_obj::CreateFromRecord(const TWVetaDAzudSes& row) {
  Type_DAzudSes_obj o;
  o.row_ = row;
  // The text of item 13 is limited to 10 bytes here, once, so that later readers need not cut it.
  if (o.row_.HSes_13.size() > 10) o.row_.HSes_13.resize(10);
  return o;
}

// Text and value are cleared first, so an unknown key gives an empty text and 0, and a text item
// leaves the value at 0. The result is true in each of these cases and does not tell whether the
// key was known.
bool Type_DAzudSes_obj::GetItemByKey(std::string_view key, std::string& text, double& value) const {
  text.clear();
  value = 0;
  const auto number = [&](std::int64_t v) {
    value = static_cast<double>(v);
    text = std::to_string(v);
  };
  // The hours come from whole hundredths, so they are written from those.
  const auto hours = [&](double v) {
    value = v;
    // Rounding is needed because the product may fall just below the whole number: 0.29 * 100
    // comes out slightly under 29, and cutting it would show 0.28.
    text = HundredthsText(std::llround(v * 100));
  };
  if (key.size() != 7 || !key.starts_with("HSes_")) return true;
  // The two digits at the end are the item number: "HSes_08" gives 0 * 10 + 8 = 8.
  const int item = (key[5] - '0') * 10 + (key[6] - '0');
  switch (item) {
    case 1: number(row_.HSes_01); break;
    case 2: number(row_.HSes_02); break;
    case 3: number(row_.HSes_03); break;
    case 4: text = row_.HSes_04; break;
    case 5: text = row_.HSes_05; break;
    case 6: number(row_.HSes_06); break;
    case 7: number(row_.HSes_07); break;
    case 8: hours(row_.HSes_08); break;
    case 9: hours(row_.HSes_09); break;
    case 10: hours(row_.HSes_10); break;
    case 11: number(row_.HSes_11); break;
    case 12: number(row_.HSes_12); break;
    case 13: text = row_.HSes_13; break;
    case 14: number(row_.HSes_14); break;
    default: break;
  }
  return true;
}

}  // namespace pel::worktickets
