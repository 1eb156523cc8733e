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

std::optional<int> NumberAt(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The key of "SLEVANADETI[l].FIELD" when its entry sits exactly on its
// field of the layout. Read from the definitions loaded now, at each call:
// a table kept from an earlier load would outlive the definitions it was
// read from.
std::optional<std::string> PinnedEntry(const TChildColumn& c, int l) {
  records::Type_DFDFiles_Cntnr* files = records::DfdFiles();
  if (files == nullptr) return std::nullopt;
  const std::string name = "SLEVANADETI[" + std::to_string(l) + "]." + std::string(c.field->name);
  const int element = c.field->is_array() ? c.field->elem : c.field->width;
  const int position = kmen::SLEVANADETI.offset + (l - 1) * kmen::SLEVANADETI.elem + c.field->offset + 1;
  for (int i = 1; i <= files->Count(1); ++i) {
    const records::DfdDefinition* d = files->DefinitionAt(1, i);
    if (d == nullptr || records::DefName(*d) != name) continue;
    if (records::DefTypeCode(*d) == DfdTypeOf(c.field->type) && records::DefSize(*d) == element &&
        records::DefPosition(*d) == position)
      return records::DefKey(*d);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TChildItem> ChildRowItem(std::string_view control) {
  for (const TChildColumn& c : kColumns) {
    if (!control.starts_with(c.prefix)) continue;
    std::string_view rest = control.substr(c.prefix.size());
    int month = 0;
    if (c.monthly) {
      const std::size_t sep = rest.find('_');
      if (sep == std::string_view::npos) return std::nullopt;
      const auto m = NumberAt(rest.substr(sep + 1));
      if (!m || *m < 1 || *m > c.field->last()) return std::nullopt;
      month = *m;
      rest = rest.substr(0, sep);
    }
    const auto l = NumberAt(rest);
    if (!l || *l < 1 || *l > kmen::SLEVANADETI.count) return std::nullopt;
    const std::optional<std::string> key = PinnedEntry(c, *l);
    if (!key) return std::nullopt;
    return TChildItem{*key, c.monthly ? month - c.field->first + 1 : 0};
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
    return ChildRowItem(std::string(grid) + std::string(row) + "_" + std::to_string(processed_month));
  }
  return std::nullopt;
}

}  // namespace pel::editors::master
