/*
 * Copies two repeated groups of the employee's master record, the wage-item slots and the children
 * of the tax rebate, into row objects that answer items by key or by code. A wage-item slot first
 * becomes a 14-byte image, is tested against the requested kind and only then becomes a row linked
 * to its wage item. Child rows are filled field by field from an image of the record and then
 * offered to the filter. Both build functions hand the finished list to the employee object and
 * return a reference to it. The history text of a salary component reads the same slot items
 * without building a row.
 */
#include "payrolldata/rows/StandingItemRows.h"

#include <algorithm>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/utf8.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/rows/RowAtOrReport.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"

namespace pel::payrolldata {

namespace {

// The rate types whose rate is an amount or rate with hundredths.
bool RateHasDecimals(int rate_type) {
  switch (rate_type) {
    case 1: case 6: case 8: case 11: case 14: case 20: return true;
    default: return false;
  }
}

}  // namespace

// ---- wage-item row ------------------------------------------------------------------

std::unique_ptr<Type_KmenRadekMzdPol_obj> Type_KmenRadekMzdPol_obj::CreateFromRecord(
    std::span<const std::uint8_t, kKmenRadekMzdPolLength> image) {
  auto row = std::make_unique<Type_KmenRadekMzdPol_obj>();
  row->SetRecord(image);
  return row;
}

void Type_KmenRadekMzdPol_obj::SetRecord(std::span<const std::uint8_t, kKmenRadekMzdPolLength> image) {
  std::copy(image.begin(), image.end(), record_.begin());
  // Clears the link slot, bytes 3-6, so a stale link value in the source never comes back out of
  // Record(). The rate starts at byte 7 and is not touched.
  std::fill(record_.begin() + 3, record_.begin() + 7, std::uint8_t{0});
}

double Type_KmenRadekMzdPol_obj::Rate() const { return core::Real48ToDouble(record_.data() + mzdpol_row::kRateOffset); }

// Only the first kMaxItemKeyChars characters of the key count. An unknown key also returns true,
// with empty text and 0, so the result does not tell a caller whether the key exists.
bool Type_KmenRadekMzdPol_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, records::kMaxItemKeyChars);
  text.clear();
  value = 0;
  // The table holds plain function pointers, whose lambdas can capture nothing, so the row, the
  // key and the outputs travel in this struct.
  struct Get {
    Type_KmenRadekMzdPol_obj& r;
    std::string_view key;
    std::string& text;
    double& value;
  };
  // The wage item's own items come from the wage item of the row, none
  // without it.
  static constexpr auto wage_item = [](Get& g) {
    return g.r.wage_item_ ? g.r.wage_item_->GetItemByKey(g.key, g.text, g.value) : true;
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"Kod", wage_item},
      {"ZkrMP", wage_item},
      {"Nazev", wage_item},
      {"Sazba",
       [](Get& g) {
         g.value = g.r.Rate();
         // Only the text is rounded: with rate type 2 a rate of 1250.5 reads "1251", while value
         // keeps 1250.5.
         g.text = RateHasDecimals(g.r.RateType()) ? core::TrimSpaces(core::FormatRealFixed(9, 2, false, g.value))
                                                  : std::to_string(core::RoundHalfAwayToInt(g.value));
         return true;
       }},
      {"TypSazby",
       [](Get& g) {
         g.value = g.r.RateType();
         g.text = std::to_string(g.r.RateType());
         return true;
       }},
      {"DoPers",
       [](Get& g) {
         const bool set = g.r.record_[mzdpol_row::DOPERS.offset] != 0;
         g.value = set ? 1 : 0;
         g.text = set ? "A" : "N";
         return true;
       }},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, key, text, value};
    return item->fn(get);
  }
  return true;
}

// ---- child-rebate row ---------------------------------------------------------------

bool Type_SlevaDeti_obj::GetItem(std::string_view, int code, double& value, std::string& text, int) {
  // A code with no branch here leaves the text empty and the value 0 and still returns true.
  text.clear();
  value = 0;
  const master::FieldBytes f = Fields();
  const auto trim_left = [](const std::string& s) { return core::TrimRepeated(" ", s, true, false); };
  if (code == 3001) {
    text = f.text(deti_row::RODCIS1);
  } else if (code == 3002) {
    text = f.text(deti_row::RODCIS2);
  } else if (code == 3003) {
    text = trim_left(f.text(deti_row::KRESTNI));
  } else if (code == 3007) {
    text = trim_left(f.text(deti_row::PRIJMENI));
  } else if (code == 3004 || code == 3005) {
    text = core::PeriodToSlashText(f.period(code == 3004 ? deti_row::OD : deti_row::DO));
  } else if (code == 3006) {
    value = f.u8(deti_row::ZTP) != 0 ? 1 : 0;
  } else if (code >= 3008 && code <= 3021) {
    // Code 3008 is position 0 and 3021 position 13. The flag codes 3022-3035 map to positions 0-13
    // in the same way.
    const char c = f.ch(deti_row::PISMENA, code - 3008);
    // A zero byte means no letter and must give empty text, not a one-character string holding the
    // zero byte.
    text = trim_left(c == 0 ? std::string() : core::ToUtf8(core::CodeTable::Windows1250, std::string(1, c)));
  } else if (code >= 3022 && code <= 3035) {
    value = f.u8(deti_row::PRIZNAKY, code - 3022) != 0 ? 1 : 0;
  } else if (code == 3036) {
    text = core::DateToDotText(f.date(deti_row::DATUMNAR));
  }
  return true;
}

std::string Type_SlevaDeti_obj::SortKey() const {
  // FieldBytes wants a mutable buffer, hence the cast; this method only reads through it.
  const master::FieldBytes f(const_cast<Buffer&>(record_));
  // Fixed widths keep the parts aligned when whole keys are compared: a first part "51203" becomes
  // "051203" and so sorts before "101203". Children without a birth number get ten zeros and are
  // ordered by surname, then first name.
  return core::PadLeftToWidth("0", core::TrimSpaces(f.text(deti_row::RODCIS1)), 6) +
         core::PadLeftToWidth("0", core::TrimSpaces(f.text(deti_row::RODCIS2)), 4) +
         core::PadRightToWidth(" ", core::TrimSpaces(f.text(deti_row::PRIJMENI)), 28) +
         core::PadRightToWidth(" ", core::TrimSpaces(f.text(deti_row::KRESTNI)), 20);
}

void TExtObjectListSlevaDeti::InitSortFunctions() {
  // Sort 0 has no comparer. The casts are unchecked, so the list may hold nothing but
  // Type_SlevaDeti_obj rows.
  sort_functions_ = {nullptr, [](core::TObject* a, core::TObject* b) {
                       return core::SharedCzechCollator().compare(static_cast<Type_SlevaDeti_obj*>(a)->SortKey(),
                                                                  static_cast<Type_SlevaDeti_obj*>(b)->SortKey());
                     }};
}

Type_SlevaDeti_obj* TExtObjectListSlevaDeti::RecordAt(int index) const {
  return static_cast<Type_SlevaDeti_obj*>(RowAtOrReport(*this, index, "TExtObjectListSlevaDeti"));
}

void TExtObjectListSlevaDeti::FillFromMaster(const master::Type_Kmen_obj& master, const core::TItemFilter& filter) {
  using master::Member;
  namespace sr = master::sleva_row;
  // Kept in a local because m reads from it throughout the loop.
  const master::KmenImage copy = master.Image();
  const master::FieldBytes m = copy.m();
  for (int n = master::kmen::SLEVANADETI.first; n <= master::kmen::SLEVANADETI.last(); ++n) {
    const auto child = [&](const master::Field& field) { return Member(master::kmen::SLEVANADETI, n, field); };
    const std::string birth1 = core::TrimSpaces(m.text(child(sr::RODCIS1)));
    const std::string first = core::TrimSpaces(m.text(child(sr::KRESTNI)));
    const std::string surname = core::TrimSpaces(m.text(child(sr::PRIJMENI)));
    // A child with only a date, a period or letters is skipped. Numbers are not closed up: with
    // child 2 empty, child 3 still reaches the filter as 3 although its row may be second in the
    // list.
    if (birth1.empty() && first.empty() && surname.empty()) continue;
    auto row = std::make_unique<Type_SlevaDeti_obj>();
    master::FieldBytes r = row->Fields();
    // set_text cuts each text to its field (6, 4, 20 and 28 characters).
    r.set_text(deti_row::RODCIS1, birth1);
    r.set_text(deti_row::KRESTNI, first);
    r.set_text(deti_row::PRIJMENI, surname);
    r.set_text(deti_row::RODCIS2, core::TrimSpaces(m.text(child(sr::RODCIS2))));
    r.set_date(deti_row::DATUMNAR, m.date(child(sr::DATUMNAR)));
    // The master keeps month and year in separate fields; the row packs them into one three-byte
    // period.
    r.set_period(deti_row::OD, core::TYPOBDOBI{m.u8(child(sr::ODMES)), m.u16(child(sr::ODROK))});
    r.set_period(deti_row::DO, core::TYPOBDOBI{m.u8(child(sr::DOMES)), m.u16(child(sr::DOROK))});
    for (int i = 0; i < 14; ++i) {
      const master::Field letters = child(sr::MESVYSEDANZVYH);
      const master::Field flags = child(sr::ZTPP);
      r.set_ch(deti_row::PISMENA, m.ch(letters, i), i);
      r.set_u8(deti_row::PRIZNAKY, m.u8(flags, i) != 0 ? 1 : 0, i);
    }
    // The filter is asked last so that it sees the complete row; a rejected row is freed here.
    if (filter && !filter(row.get(), n)) continue;
    Add(std::move(row));
  }
}

TExtObjectListSlevaDeti& BuildChildRebateList(master::Type_Kmen_obj& kmen, const core::TItemFilter& filter) {
  auto list = std::make_unique<TExtObjectListSlevaDeti>();
  list->FillFromMaster(kmen, filter);
  // Taken before the move, which leaves the pointer empty. The reference is good only until the
  // employee's list is built again.
  auto& result = *list;
  kmen.SetChildRebateList(std::move(list));
  return result;
}

namespace {

}  // namespace

}  // namespace pel::payrolldata

// ---- the five standing wage items -------------------------------------------------------

namespace pel::payrolldata {

namespace {

// "Y13c" ... "Y17c": the letter Y, 12 + n and the column.
std::string SlotKey(int n, char column) { return "Y" + std::to_string(12 + n) + column; }
std::string HistoryFlagKey(int n) { return "_PP_DoPers_" + std::to_string(n); }

}  // namespace

bool CarriedIntoHistory(records::Type_Data_obj& master, int n) { return master.ItemValue(HistoryFlagKey(n)) != 0; }

// Indexed by the rate type itself, so the CHYBA entries must stay to keep the later names in
// place. SalaryComponentText returns before it would use one of them.
const std::array<std::string, 17> RateKindNames = {
    "",           "1-hodinová", "2-měsíční",  "3-paušál",   "4-měsíční",  "5-paušál",
    "6-denní",    "7-měsíční",  "8-denní",    "9-měsíční",  "10-měsíční", "11-CHYBA",
    "12-měsíční", "13-CHYBA",   "14-CHYBA",   "15-CHYBA",   "16-měsíční"};

Type_NazMPol_obj* WageItemSlot(master::Type_Kmen_obj& kmen, int n, TExtObjectListNazMPol& items,
                               Type_KmenRadekMzdPol_obj::Buffer& image) {
  // Checked before the image is touched, so a bad slot number leaves the caller's buffer as it
  // was.
  if (n < 1 || n > 5) throw core::RangeError("WageItemSlot: slot " + std::to_string(n));
  image.fill(0);
  image[mzdpol_row::TYPSAZBY.offset] = kmen.ItemByte(SlotKey(n, 'b'));
  image[mzdpol_row::DOPERS.offset] = CarriedIntoHistory(kmen, n) ? 1 : 0;
  core::DoubleToReal48(kmen.ItemValue(SlotKey(n, 'a')), image.data() + mzdpol_row::kRateOffset);
  image[mzdpol_row::SLOT.offset] = static_cast<std::uint8_t>(n);
  const std::uint8_t code = kmen.ItemByte(SlotKey(n, 'c'));
  // The image is complete even when no wage item is found; code 0 means an unused slot and is
  // never searched for.
  return code == 0 ? nullptr : items.FindByNumber(code);
}

bool WageItemSlotMatchesFilling(int kind, const Type_KmenRadekMzdPol_obj::Buffer& image, Type_NazMPol_obj* item) {
  // The item is tested for null first, which lets kind 6 below use it freely. A negative rate
  // counts as filled, since only zero is refused.
  const bool filled = item && image[mzdpol_row::TYPSAZBY.offset] != 0 &&
                      core::Real48ToDouble(image.data() + mzdpol_row::kRateOffset) != 0;
  switch (kind) {
    case 1:
      return filled;
    case 6: {
      if (!filled) return false;
      const std::uint8_t code = item->ItemByte("Kod");
      return code == 84 || code == 85 || code == 87 || code == 88 || code == 89;
    }
    default:
      // BuildWageItemRows asks once per slot, so an unknown kind brings up this box five times in
      // one build.
      core::InformOk("Interní chyba", "Plnění Kmen MzdPol - neexistující TypPlneni");
      return true;
  }
}

TExtObjectListKmenRadekMzdPol& BuildWageItemRows(master::Type_Kmen_obj& kmen, int kind, TExtObjectListNazMPol& items) {
  auto list = std::make_unique<TExtObjectListKmenRadekMzdPol>();
  for (int n = 1; n <= 5; ++n) {
    Type_KmenRadekMzdPol_obj::Buffer image{};
    Type_NazMPol_obj* item = WageItemSlot(kmen, n, items, image);
    if (!WageItemSlotMatchesFilling(kind, image, item)) continue;
    auto row = Type_KmenRadekMzdPol_obj::CreateFromRecord(image);
    // The row keeps a bare pointer, so the definitions in items must outlive the rows.
    row->SetWageItem(item);
    list->Add(std::move(row));
  }
  auto& rows = *list;
  kmen.SetWageItemRows(std::move(list));
  return rows;
}

std::string SalaryComponentText(int n, records::Type_Data_obj& record, TExtObjectListNazMPol& items) {
  const int rate = record.ItemByte(SlotKey(n, 'b'));
  // Besides dropping the kinds without a usable name, this keeps the index into RateKindNames
  // within 1-16.
  if (rate == 0 || rate == 11 || (rate >= 13 && rate <= 15) || rate > 16) return {};
  const std::uint8_t code = record.ItemByte(SlotKey(n, 'c'));
  Type_NazMPol_obj* item = code == 0 ? nullptr : items.FindByNumber(code);
  if (!item) return {};
  // An item named "Prémie" with rate type 2 gives "Prémie; 2-měsíční sazba".
  return core::utf8_substr(item->ItemText("Nazev"), 0, 48) + "; " + RateKindNames[static_cast<std::size_t>(rate)] +
         " sazba";
}

}  // namespace pel::payrolldata
