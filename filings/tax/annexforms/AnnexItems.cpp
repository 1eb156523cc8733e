/*
 * Converts between the stored rows of the four annexes and the text shown and typed in their
 * forms. An item number is looked up in the annex's field table, and the kind of the field found
 * there decides how text is read, checked and stored. AnnexCellTextToItem prepares a cell's text,
 * which for a municipality also fills related fields of the row, and its result is in the form
 * SetAnnexItem takes. The value lists supply the choices for the cells, mostly as a code followed
 * by a description in brackets.
 */
#include "filings/tax/annexforms/AnnexItems.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "records/builtin/registration_code_tables.h"
#include "records/builtin/territorial_code_tables.h"

namespace pel::filings::tax::annexforms {

namespace {

// The item codes of the number columns; the other number fields (annex 1's
// municipality and district codes) have no column of their own.
bool IsNumberColumn(int annex, int item) {
  // Indexed by annex - 1, so the annex must be 1..4. A number item added to an annex's fields is
  // not treated as a number column until it is listed here.
  static const std::vector<int> numbers[4] = {{6206},
                                              {6314, 6315, 6316, 6317, 6318},
                                              {8403, 8404, 8405, 8407, 8408},
                                              {8503, 8504, 8505, 8507, 8508}};
  const auto& list = numbers[annex - 1];
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Blank text counts as 0. The whole text must be a number: "12a" is refused although 12 was
// already put into value, so value may be used only after true. The plus sign is skipped by hand
// because std::from_chars does not accept one.
bool ReadWhole(const std::string& text, std::int64_t& value) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) {
    value = 0;
    return true;
  }
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

// The limits are compared in 64 bits before the value is narrowed. 70000 typed into a UInt16 field
// is therefore refused and not stored as 4464. Kinds not named here get the range of one byte.
std::pair<std::int64_t, std::int64_t> RangeOf(TaxFieldKind kind) {
  switch (kind) {
    case TaxFieldKind::Int32:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case TaxFieldKind::UInt16: return {0, 65535};
    default: return {0, 255};
  }
}

}  // namespace

// Any N other than 1, 2 or 3 gets the fields of annex 4.
template <int N>
std::span<const TTaxField> AnnexFields() {
  if constexpr (N == 1) return annex1::kFields;
  else if constexpr (N == 2) return annex2::kFields;
  else if constexpr (N == 3) return annex3::kFields;
  else return annex4::kFields;
}

// Returns a pointer into the field table, which the caller does not own, or null when the annex
// has no such item.
template <int N>
const TTaxField* AnnexField(int item) {
  for (const TTaxField& f : AnnexFields<N>())
    if (f.item == item) return &f;
  return nullptr;
}

// An unknown item gives empty text. Nothing is caught here, so an exception from TaxFieldValueText
// reaches the caller.
template <int N>
std::string AnnexItemText(const Type_DanPrijPril_obj<N>& row, int item) {
  const TTaxField* f = AnnexField<N>(item);
  return f ? TaxFieldValueText(row.Data(), *f) : std::string();
}

// False means the item is unknown or the text does not fit the field; the row is then unchanged,
// because each setter is called only after its checks have passed.
template <int N>
bool SetAnnexItem(Type_DanPrijPril_obj<N>& row, int item, const std::string& text) {
  const TTaxField* f = AnnexField<N>(item);
  if (!f) return false;
  switch (f->kind) {
    case TaxFieldKind::Text:
    case TaxFieldKind::Char: row.SetText(*f, text); return true;
    case TaxFieldKind::Date: {
      // Underscores are treated as blanks. Blank text, or just the two dots, clears the date
      // instead of being refused.
      std::string typed = text;
      std::replace(typed.begin(), typed.end(), '_', ' ');
      core::TYPDATUM date;
      if (core::TrimSpaces(typed).empty() || core::TrimSpaces(typed) == "..") {
        row.SetDate(*f, core::TYPDATUM{});
        return true;
      }
      if (!core::TypedDotTextToDate(core::TrimSpaces(typed), true, date)) return false;
      row.SetDate(*f, date);
      return true;
    }
    default: {
      std::int64_t value = 0;
      const auto [low, high] = RangeOf(f->kind);
      // Blank text passes as 0, so clearing a number cell stores zero.
      if (!ReadWhole(text, value) || value < low || value > high) return false;
      row.SetInt(*f, static_cast<std::int32_t>(value));
      return true;
    }
  }
}

template <int N>
bool IsAnnexNumberItem(int item) {
  return IsNumberColumn(N, item);
}

template <int N>
bool IsAnnexDateItem(int item) {
  const TTaxField* f = AnnexField<N>(item);
  return f && f->kind == TaxFieldKind::Date;
}

// The result is the text for the item itself, which is not stored here. For annex 1's municipality
// the function does change the row: it sets the municipality code, the district code and the
// district name, so that they agree with the chosen name.
template <int N>
std::string AnnexCellTextToItem(Type_DanPrijPril_obj<N>& row, int item, const std::string& cell) {
  if constexpr (N == 1) {
    if (item == annex1::naz_obce_zuj.item) {
      const int index = records::ParseZujText(cell);
      // A cell that matches no municipality gives empty text and leaves the codes in the row as
      // they were.
      if (index < 0) return {};
      const records::ZujRow r = records::Municipalities()[static_cast<std::size_t>(index)];
      std::int64_t code = 0, district = 0;
      if (ReadWhole(r.code, code)) row.SetInt(annex1::c_obce_zuj, static_cast<std::int32_t>(code));
      // The district code is written only when it fits 16 bits; otherwise the row keeps its
      // earlier one.
      if (ReadWhole(r.district_code, district) && district >= 0 && district <= 65535)
        row.SetInt(annex1::c_zko, static_cast<std::int32_t>(district));
      row.SetText(annex1::naz_zko, r.district);
      return r.name;
    }
  }
  if (IsNumberColumn(N, item)) {
    const std::string t = core::TrimSpaces(cell);
    return t.empty() ? "0" : t;
  }
  return cell;
}

// The cell is rebuilt from the stored code and not from the stored name. It has the same format as
// the entries of MunicipalityValueList, so it matches one of them. Code 0 and an unknown code give
// an empty cell.
std::string Annex1MunicipalityCell(const Type_DanPrijPril1_obj& row) {
  const std::string code = AnnexItemText<1>(row, annex1::c_obce_zuj.item);
  const int index = code.empty() || code == "0" ? -1 : records::FindZujIndex(code);
  if (index < 0) return {};
  return records::FormatZujRow(records::Municipalities()[static_cast<std::size_t>(index)], true);
}

std::string AnnexTitle(int annex) {
  switch (annex) {
    case 1: return "Příloha č.1 ( počet zaměstnanců ) k tiskopisu „Vyúčtování daně z příjmů ze závislé činnosti“";
    case 2: return "Příloha č.2 tiskopisu „Vyúčtování daně z příjmů ze závislé činnosti“";
    case 3: return "Příloha č.3 tiskopisu „Vyúčtování daně z příjmů ze závislé činnosti“";
    case 4: return "Příloha č.4 tiskopisu „Vyúčtování daně z příjmů ze závislé činnosti“";
    default: return {};
  }
}

std::vector<std::string> MunicipalityValueList() {
  std::vector<std::string> out;
  for (const records::ZujRow& r : records::Municipalities()) out.push_back(records::FormatZujRow(r, true));
  return out;
}

std::vector<std::string> CountryValueList() {
  std::vector<std::string> out;
  for (const records::CountryRow& c : records::Countries()) out.push_back(c.alpha2 + " [ " + c.name + " ]");
  return out;
}

std::vector<std::string> TaxIdentificationTypeValueList() {
  return {"D [ DIČ ]", "R [ Rodné číslo ]", "S [ Sociální pojištění ]", "J [ Jiné ]"};
}

std::vector<std::string> DocumentTypeValueList() {
  return {"I [ Průkaz totožnosti ]", "P [ Pas ]", "D [ Řidičský průkaz ]", "O [ Ostatní ]"};
}

// The letter D has two meanings: tax in annex 3, supplementary payment in the other list. The
// annex must therefore be known before a stored letter can be shown. Any number other than 3 gets
// the second list.
std::vector<std::string> CorrectionSubjectValueList(int annex) {
  if (annex == 3) return {"D [Daň]", "Z [Záloha]"};
  return {"D [Doplatek]", "M [Měsíční]"};
}

// The entry for "not filled in" carries the code 0 and stands last, after the twelve months.
std::vector<std::string> CorrectionMonthValueList() {
  std::vector<std::string> out;
  for (int m = 1; m <= 12; ++m) out.push_back(std::to_string(m) + " [ " + core::MonthName(m) + " ]");
  out.emplace_back("0 [nevyplněno]");
  return out;
}

// For 2024 the choices are 2024, 2023 and 0, where 0 stands for not filled in.
std::vector<std::string> YearsBackValueList(int year) {
  return {std::to_string(year), std::to_string(year - 1), "0 [nevyplněno]"};
}

std::vector<std::string> CorrectionYearValueList(int year) { return {std::to_string(year), "0 [nevyplněno]"}; }

// The templates are defined in this source file, so other sources can link only to the instances
// made here. A new template function needs a line in the macro, and a changed signature must be
// changed here too.
#define PEL_ANNEX_ITEMS(N)                                                                                   \
  template std::span<const TTaxField> AnnexFields<N>();                                                      \
  template const TTaxField* AnnexField<N>(int);                                                              \
  template std::string AnnexItemText<N>(const Type_DanPrijPril_obj<N>&, int);                                \
  template bool SetAnnexItem<N>(Type_DanPrijPril_obj<N>&, int, const std::string&);                          \
  template bool IsAnnexNumberItem<N>(int);                                                                   \
  template bool IsAnnexDateItem<N>(int);                                                                     \
  template std::string AnnexCellTextToItem<N>(Type_DanPrijPril_obj<N>&, int, const std::string&);
PEL_ANNEX_ITEMS(1)
PEL_ANNEX_ITEMS(2)
PEL_ANNEX_ITEMS(3)
PEL_ANNEX_ITEMS(4)
#undef PEL_ANNEX_ITEMS

}  // namespace pel::filings::tax::annexforms
