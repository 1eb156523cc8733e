/*
 * Finds the definition entry that a child-row control shows, starting from the control's name
 * alone. ParseChildControl splits the name by the kColumns table into column, row and month
 * element, EntryName builds the name the entry must have, and SitsOnField accepts the entry only
 * if its type, size and position agree with the master layout. One ChildRowItem walks definition
 * file 1 on every call; the other looks the name up in the map PinnedChildEntries gathered
 * beforehand. CurrentMonthChildItem turns a current-month name into the name of its grid cell and
 * then takes the first way.
 */
#include "editors/master/engine/EditorChildItems.h"

#include <charconv>
#include <map>
#include <utility>

#include "master/kmen/KmenLayout.h"
#include "records/dfd/DFDFiles.h"

namespace pel::editors::master {

namespace {

namespace kmen = pel::master::kmen;
namespace row = pel::master::sleva_row;
using pel::master::Field;
using pel::master::FieldType;

struct TChildColumn {
  std::string_view prefix;  // the control's name up to its row number
  const Field* field;
  bool monthly;  // followed by "_" and the month column
};

// No prefix here is the beginning of another, so the order of the entries does not matter; a new
// column must keep it so, because ParseChildControl settles on the first prefix that fits.
const TChildColumn kColumns[] = {
    {"se_SlevaNaDeti_RodCis1_", &row::RODCIS1, false},  {"se_SlevaNaDeti_RodCis2_", &row::RODCIS2, false},
    {"se_SlevaNaDeti_Krestni_", &row::KRESTNI, false},  {"se_SlevaNaDeti_Prijmeni_", &row::PRIJMENI, false},
    {"cb_SlevaNaDeti_OdRok_", &row::ODROK, false},      {"cb_SlevaNaDeti_OdMes_", &row::ODMES, false},
    {"cb_SlevaNaDeti_DoRok_", &row::DOROK, false},      {"cb_SlevaNaDeti_DoMes_", &row::DOMES, false},
    {"De_NarozenD", &row::DATUMNAR, false},             {"cb_MesVyseDanZvyh_", &row::MESVYSEDANZVYH, true},
    {"yn_SlevaNaDeti_ZTPP_", &row::ZTPP, true},
};

// The type code the file gives a field of that layout type; -1 for a type
// no child field has.
int DfdTypeOf(FieldType type) {
  switch (type) {
    case FieldType::UInt8: return 0;
    case FieldType::UInt16: return 3;
    case FieldType::Char: return 12;
    case FieldType::Date: return 13;
    case FieldType::Text: return 14;
    default: return -1;
  }
}

// The whole text must be a number: an empty text, "3x" or a value too large for int gives none. A
// minus sign is accepted, so callers check the range themselves.
std::optional<int> NumberAt(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

namespace {

// A child control's column, row (1-12) and element of the month grid (0
// for a field that is no month column).
struct TChildControl {
  const TChildColumn* column;
  int row;
  int occurrence;
};

std::optional<TChildControl> ParseChildControl(std::string_view control) {
  for (const TChildColumn& c : kColumns) {
    if (!control.starts_with(c.prefix)) continue;
    std::string_view rest = control.substr(c.prefix.size());
    int month = 0;
    if (c.monthly) {
      // The row stands before the first "_" and the month after it: "2_13" is row 2, month 13.
      // Without the separator the control is refused.
      const std::size_t sep = rest.find('_');
      if (sep == std::string_view::npos) return std::nullopt;
      const auto m = NumberAt(rest.substr(sep + 1));
      if (!m || *m < 1 || *m > c.field->last()) return std::nullopt;
      month = *m;
      rest = rest.substr(0, sep);
    }
    const auto l = NumberAt(rest);
    if (!l || *l < 1 || *l > kmen::SLEVANADETI.count) return std::nullopt;
    // Elements count from 1 while months count from the field's first index: with first = 0, month
    // 13 is element 14.
    return TChildControl{&c, *l, c.monthly ? month - c.field->first + 1 : 0};
  }
  return std::nullopt;
}

std::string EntryName(const TChildColumn& c, int l) {
  return "SLEVANADETI[" + std::to_string(l) + "]." + std::string(c.field->name);
}

// Whether the entry sits exactly on the field of row l of the layout.
bool SitsOnField(const records::DfdDefinition& d, const TChildColumn& c, int l) {
  // The entry of an array field is compared by the size of one element, not of the whole array.
  const int element = c.field->is_array() ? c.field->elem : c.field->width;
  // Entry positions count from 1, layout offsets from 0, hence the last + 1. Row 3 starts two row
  // lengths after the first.
  const int position = kmen::SLEVANADETI.offset + (l - 1) * kmen::SLEVANADETI.elem + c.field->offset + 1;
  return records::DefTypeCode(d) == DfdTypeOf(c.field->type) && records::DefSize(d) == element &&
         records::DefPosition(d) == position;
}

}  // namespace

TPinnedChildEntries PinnedChildEntries() {
  TPinnedChildEntries out;
  records::Type_DFDFiles_Cntnr* files = records::DfdFiles();
  if (files == nullptr) return out;
  std::map<std::string, const records::DfdDefinition*> by_name;
  for (int i = 1; i <= files->Count(1); ++i) {
    const records::DfdDefinition* d = files->DefinitionAt(1, i);
    // emplace keeps the entry already there, so of several entries with one name the first counts,
    // even if only a later one would sit on the field.
    if (d != nullptr) by_name.emplace(records::DefName(*d), d);
  }
  for (const TChildColumn& c : kColumns) {
    for (int l = 1; l <= kmen::SLEVANADETI.count; ++l) {
      std::string name = EntryName(c, l);
      const auto it = by_name.find(name);
      if (it != by_name.end() && SitsOnField(*it->second, c, l))
        out.emplace(std::move(name), records::DefKey(*it->second));
    }
  }
  return out;
}

std::optional<TChildItem> ChildRowItem(std::string_view control, const TPinnedChildEntries& pinned) {
  const std::optional<TChildControl> child = ParseChildControl(control);
  if (!child) return std::nullopt;
  const auto it = pinned.find(EntryName(*child->column, child->row));
  if (it == pinned.end()) return std::nullopt;
  return TChildItem{it->second, child->occurrence};
}

std::optional<TChildItem> ChildRowItem(std::string_view control) {
  const std::optional<TChildControl> child = ParseChildControl(control);
  records::Type_DFDFiles_Cntnr* files = records::DfdFiles();
  if (!child || files == nullptr) return std::nullopt;
  // The first entry of the name decides, as in PinnedChildEntries.
  const std::string name = EntryName(*child->column, child->row);
  for (int i = 1; i <= files->Count(1); ++i) {
    const records::DfdDefinition* d = files->DefinitionAt(1, i);
    if (d == nullptr || records::DefName(*d) != name) continue;
    if (!SitsOnField(*d, *child->column, child->row)) return std::nullopt;
    return TChildItem{records::DefKey(*d), child->occurrence};
  }
  return std::nullopt;
}

std::optional<TChildItem> CurrentMonthChildItem(std::string_view control, int processed_month) {
  static constexpr std::pair<std::string_view, std::string_view> kCurrent[] = {
      {"cb_AktVyseDanZvyh_", "cb_MesVyseDanZvyh_"}, {"yn_AktSlevaNaDeti_ZTPP_", "yn_SlevaNaDeti_ZTPP_"}};
  for (const auto& [current, grid] : kCurrent) {
    if (!control.starts_with(current)) continue;
    const std::string_view row = control.substr(current.size());
    if (!NumberAt(row)) return std::nullopt;
    // Control "cb_AktVyseDanZvyh_3" in month 5 asks for "cb_MesVyseDanZvyh_3_5". A month outside
    // the grid needs no test here, as ParseChildControl refuses it.
    return ChildRowItem(std::string(grid) + std::string(row) + "_" + std::to_string(processed_month));
  }
  return std::nullopt;
}

}  // namespace pel::editors::master
