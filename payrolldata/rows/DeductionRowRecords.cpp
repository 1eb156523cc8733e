/*
 * Holds deduction rows in two in-memory forms and lets callers read their fields by text key. Each
 * form keeps a raw byte image; a key is matched in a static table that names the field, and the
 * field's type decides how its bytes become text and number. The report form first tries the keys
 * that belong to linked records and passes them on, then falls back to its own table. The lists
 * sort through the same keyed reads, so renaming "Poradi" or "Zustatek" in a table would also
 * break the sorting.
 */
#include "payrolldata/rows/DeductionRowRecords.h"

#include <algorithm>
#include <cstring>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenRecord.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

using master::Field;

// One key a row answers from its own bytes.
struct OwnKey {
  // The key views a string literal and the field pointer refers to a namespace constant, so an
  // entry owns nothing.
  std::string_view key;
  const Field* field;
};

// Keys and field names do not line up one to one: "Veritel" reads PRIJEMCE, while "Prijemce" reads
// PENUSTAV. Go by the right-hand side.
const OwnKey kEditableKeys[] = {
    {"Poradi", &master::sr_row::PORADI},
    {"Druh", &master::sr_row::DRUH},
    {"Veritel", &master::sr_row::PRIJEMCE},
    {"Vystup", &master::sr_row::ZAPIS},
    {"Prijemce", &master::sr_row::PENUSTAV},
    {"Sazba", &master::sr_row::SAZBA},
    {"Zustatek", &master::sr_row::ZUSTATEK},
    {"DosudUhrazeno", &master::sr_row::DOSUDUHRAZENO},
    {"Deponovano", &master::sr_row::DEPONOVANO},
    {"DatumDoruceni", &master::sr_row::DATUMDORUCENI},
    {"CisDokl", &master::sr_row::CISDOKL},
    {"Doplneni", &master::sr_row::DOPLNENI},
    {"Poznamka", &master::sr_row::POZNAMKA},
};

// "Druh", "Vystup" and "Prijemce" have no entry because the report image has no such fields; the
// row reaches that data through its links.
const OwnKey kReportKeys[] = {
    {"Poradi", &report_row::PORADI},
    {"Veritel", &report_row::PRIJEMCE},
    {"Sazba", &report_row::SAZBA},
    {"Zustatek", &report_row::ZUSTATEK},
    {"DosudUhrazeno", &report_row::DOSUDUHRAZENO},
    {"CisDokl", &report_row::CISDOKL},
    {"Deponovano", &report_row::DEPONOVANO},
    {"DatumDoruceni", &report_row::DATUMDORUCENI},
    {"Doplneni", &report_row::DOPLNENI},
    {"Poznamka", &report_row::POZNAMKA},
    {"CisloRadku", &report_row::CISLORADKU},
};

// Both outputs come from the same number without scaling: 250 answers as "250" and 250.0.
void SetNumberKmenRadekSrazky(std::int64_t n, std::string& text, double& value) {
  value = static_cast<double>(n);
  text = std::to_string(n);
}

// Fills text and value from the field by its type; false for an unknown key.
template <std::size_t N>
bool ReadOwnKey(const OwnKey (&table)[N], std::string_view key, master::FieldBytes bytes,
                std::string& text, double& value) {
  // The match is exact and case-sensitive. An unknown key leaves text and value untouched, so
  // callers must clear both first.
  const auto it = std::find_if(std::begin(table), std::end(table), [&](const OwnKey& k) { return k.key == key; });
  if (it == std::end(table)) return false;
  const Field& f = *it->field;
  switch (f.type) {
    case master::FieldType::UInt8: SetNumberKmenRadekSrazky(bytes.u8(f), text, value); break;
    case master::FieldType::Int16: SetNumberKmenRadekSrazky(bytes.i16(f), text, value); break;
    case master::FieldType::UInt16: SetNumberKmenRadekSrazky(bytes.u16(f), text, value); break;
    case master::FieldType::Int32: SetNumberKmenRadekSrazky(bytes.i32(f), text, value); break;
    // Dates and texts fill text alone; value keeps the 0 the caller put there.
    case master::FieldType::Date: text = core::DateToDotText(bytes.date(f)); break;
    case master::FieldType::Text: text = core::TrimSpaces(bytes.text(f)); break;
    default: break;
  }
  return true;
}

// A longer key is matched by its first kMaxItemKeyChars characters; a shorter or empty one passes
// unchanged.
std::string_view CutKey(std::string_view key) { return key.substr(0, records::kMaxItemKeyChars); }

// A missing link counts as answered: the caller has already cleared both outputs, so the key reads
// as empty and 0.
bool AskLink(records::Type_Data_obj* link, std::string_view key, std::string& text, double& value) {
  return link ? link->GetItemByKey(key, text, value) : true;
}

}  // namespace

// ---- editable row -------------------------------------------------------------------

std::unique_ptr<Type_WKmenRadekSrazky_obj> Type_WKmenRadekSrazky_obj::CreateFromRecord(
    std::span<const std::uint8_t, kWKmenRadekSrazkyLength> image) {
  auto row = std::make_unique<Type_WKmenRadekSrazky_obj>();
  row->SetRecord(image);
  return row;
}

void Type_WKmenRadekSrazky_obj::SetRecord(std::span<const std::uint8_t, kWKmenRadekSrazkyLength> image) {
  std::copy(image.begin(), image.end(), record_.begin());
}

bool Type_WKmenRadekSrazky_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  (void)ReadOwnKey(kEditableKeys, CutKey(key), Fields(), text, value);
  // An unknown key also ends here, with empty text and 0, so the result cannot tell whether a key
  // exists.
  return true;
}

// ---- report row ---------------------------------------------------------------------

std::unique_ptr<Type_KmenRadekSrazky_obj> Type_KmenRadekSrazky_obj::CreateFromRecord(
    std::span<const std::uint8_t, kKmenRadekSrazkyLength> image) {
  auto row = std::make_unique<Type_KmenRadekSrazky_obj>();
  row->SetRecord(image);
  return row;
}

void Type_KmenRadekSrazky_obj::SetRecord(std::span<const std::uint8_t, kKmenRadekSrazkyLength> image) {
  std::copy(image.begin(), image.end(), record_.begin());
  // The range stops before byte 240, because CISLORADKU sits there and must survive the clearing.
  std::fill(record_.begin() + 216, record_.begin() + 240, std::uint8_t{0});
}

bool Type_KmenRadekSrazky_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = CutKey(key);
  text.clear();
  value = 0;
  // The items of the linked records: the deduction kind's, the output
  // bank's, the payee's and the paired wage item row's.
  using Link = records::Type_Data_obj* (*)(const Type_KmenRadekSrazky_obj&);
  constexpr Link kind = [](const Type_KmenRadekSrazky_obj& r) -> records::Type_Data_obj* { return r.DeductionKind(); };
  constexpr Link bank = [](const Type_KmenRadekSrazky_obj& r) -> records::Type_Data_obj* { return r.OutputBank(); };
  constexpr Link payee = [](const Type_KmenRadekSrazky_obj& r) -> records::Type_Data_obj* { return r.Payee(); };
  constexpr Link paired = [](const Type_KmenRadekSrazky_obj& r) -> records::Type_Data_obj* {
    return r.PairedWageItemRow();
  };
  // KindCode() reads "DruhS" through this table, so it depends on the kind link and not on a byte
  // of the image.
  static constexpr auto kLinkedItems = platform::MakeComputedItems<Link>({
      {"DruhS", kind},  {"ZkrSr", kind},  {"NazSr", kind},  {"bcKVy", bank},  {"bcZkr", bank},
      {"bcNaz", bank},  {"PjKod", payee}, {"PjPre", payee}, {"PjCUc", payee}, {"PjSmK", payee},
      {"VarS", payee},  {"SpecS", payee}, {"KonS", payee},  {"Pj_Uc", payee}, {"Kod", paired},
  });
  // Linked keys go first; a key entered in both tables would never reach the row's own field.
  if (const auto* item = kLinkedItems.Find(key)) return AskLink(item->fn(*this), key, text, value);
  (void)ReadOwnKey(kReportKeys, key, Fields(), text, value);
  return true;
}

// ---- lists --------------------------------------------------------------------------

namespace {

template <class Row>
int CompareOrder(core::TObject* a, core::TObject* b) {
  // Order numbers are bytes, so the difference stays within -255 to 255 and cannot overflow; 2
  // against 5 gives -3.
  return static_cast<int>(static_cast<Row*>(a)->ItemByte("Poradi")) -
         static_cast<int>(static_cast<Row*>(b)->ItemByte("Poradi"));
}

template <class Row>
int CompareOrderThenBalance(core::TObject* a, core::TObject* b) {
  if (const int d = CompareOrder<Row>(a, b); d != 0) return d;
  // The balance decides only between equal order numbers. It is compared, not subtracted, because
  // the difference of two 32-bit balances may not fit an int.
  const double za = static_cast<Row*>(a)->ItemValue("Zustatek");
  const double zb = static_cast<Row*>(b)->ItemValue("Zustatek");
  return za < zb ? -1 : (za > zb ? 1 : 0);
}

}  // namespace

void TExtObjectListWKmenRadekSrazky::InitSortFunctions() {
  // The position in this table is the sort number callers pass, so entries must keep their places;
  // position 0 has no function.
  sort_functions_ = {nullptr, CompareOrder<Type_WKmenRadekSrazky_obj>,
                     CompareOrderThenBalance<Type_WKmenRadekSrazky_obj>};
}

Type_WKmenRadekSrazky_obj* TExtObjectListWKmenRadekSrazky::RecordAt(int index) const {
  return static_cast<Type_WKmenRadekSrazky_obj*>(RowAtOrReport(*this, index, "TExtObjectListWKmenRadekSrazky"));
}

void TExtObjectListKmenRadekSrazky::InitSortFunctions() {
  sort_functions_ = {nullptr, CompareOrder<Type_KmenRadekSrazky_obj>,
                     CompareOrderThenBalance<Type_KmenRadekSrazky_obj>};
}

Type_KmenRadekSrazky_obj* TExtObjectListKmenRadekSrazky::RecordAt(int index) const {
  // The list's name is spelled here as the message has always shown it.
  return static_cast<Type_KmenRadekSrazky_obj*>(RowAtOrReport(*this, index, "TExtObejctListKmenRadekSrazky"));
}

}  // namespace pel::payrolldata
