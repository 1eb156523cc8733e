#include "payrolldata/taxamounts/TaxAmounts.h"

#include <array>

#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/danfi.h"

namespace pel::payrolldata {

static_assert(danfi::kSize == kDanFinRecordLength, "a tax amount is its layout's length");

namespace {

TPayrollFileSpec DanFinSpec() {
  return {.file_name = "MZ_DANFI.DAT", .record_length = kDanFinRecordLength, .label_kind = 'F',
          .keep_open_after_load = false};
}

}  // namespace

bool Type_DanFin_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, 50);
  static constexpr auto kItems = platform::MakeComputedItems<std::int64_t (*)(const Type_DanFin_obj&)>({
      {"KodOdch", [](const Type_DanFin_obj& r) -> std::int64_t { return r.KodOdch; }},
      {"Kc", [](const Type_DanFin_obj& r) -> std::int64_t { return r.Kc; }},
      {"Obdobi", [](const Type_DanFin_obj& r) -> std::int64_t { return r.Obdobi; }},
      {"Mes", [](const Type_DanFin_obj& r) -> std::int64_t { return r.Mes; }},
      {"ID_Zam", [](const Type_DanFin_obj& r) -> std::int64_t { return r.ID_Zam; }},
  });
  const auto* item = kItems.Find(key);
  if (item == nullptr) {
    text.clear();
    value = 0;
    return true;
  }
  const std::int64_t v = item->fn(*this);
  value = static_cast<double>(v);
  text = std::to_string(v);
  return true;
}

std::int32_t Type_DanFin_obj::Classify(std::uint16_t processing_year) {
  sums_.fill(0);
  const bool last_year = Obdobi + 1 == processing_year;
  switch (KodOdch) {
    case 223: sums_[0] += Kc; break;
    case 248: sums_[1] += Kc; break;
    case 249: sums_[2] += Kc; break;
    case 106: sums_[3] += Kc; break;
    case 250:
      sums_[4] += Kc;
      sums_[last_year ? 6 : 8] += Kc;
      break;
    case 246:
      sums_[5] += Kc;
      sums_[last_year ? 7 : 9] += Kc;
      break;
    default: break;
  }
  return Kc;
}

int Type_DanFin_obj::CompareByYear(const Type_DanFin_obj& a, const Type_DanFin_obj& b) {
  return static_cast<int>(a.Obdobi) - static_cast<int>(b.Obdobi);
}

int Type_DanFin_obj::CompareByMonthYear(const Type_DanFin_obj& a, const Type_DanFin_obj& b) {
  if (a.Mes != b.Mes) return static_cast<int>(a.Mes) - static_cast<int>(b.Mes);
  return CompareByYear(a, b);
}

TExtObjectListDanFin::TExtObjectListDanFin() : TPayrollRecordList<Type_DanFin_obj>(DanFinSpec()) {
  InitSortFunctions();
}

TExtObjectListDanFin::~TExtObjectListDanFin() { CloseFile(); }

void TExtObjectListDanFin::InitSortFunctions() {
  sort_functions_ = {
      [](core::TObject* a, core::TObject* b) {
        return Type_DanFin_obj::CompareByYear(*static_cast<Type_DanFin_obj*>(a), *static_cast<Type_DanFin_obj*>(b));
      },
      [](core::TObject* a, core::TObject* b) {
        return Type_DanFin_obj::CompareByMonthYear(*static_cast<Type_DanFin_obj*>(a),
                                                   *static_cast<Type_DanFin_obj*>(b));
      }};
}

Type_DanFin_obj* TExtObjectListDanFin::GetItem(int index) const {
  return static_cast<Type_DanFin_obj*>(core::TExtObjectList::RecordAt(index, "(DanFin)"));
}

std::unique_ptr<core::TObject> TExtObjectListDanFin::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  platform::ByteRecord<danfi::kSize> raw;
  if (!stream.ReadRawRecord(raw.Span(), n)) return nullptr;
  auto r = std::make_unique<Type_DanFin_obj>();
  r->Mes = raw.u8(danfi::MES);
  r->ID_Zam = raw.i32(danfi::ID_ZAM);
  r->KodOdch = raw.u16(danfi::KODODCH);
  r->Kc = raw.i32(danfi::KC);
  r->Obdobi = raw.u16(danfi::OBDOBI);
  r->RecordNumber = n;
  return r;
}

bool TExtObjectListDanFin::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  const auto& r = static_cast<Type_DanFin_obj&>(item);
  platform::ByteRecord<danfi::kSize> raw;
  raw.set(danfi::MES, r.Mes);
  raw.set(danfi::ID_ZAM, r.ID_Zam);
  raw.set(danfi::KODODCH, r.KodOdch);
  raw.set(danfi::KC, r.Kc);
  raw.set(danfi::OBDOBI, r.Obdobi);
  return stream.WriteRawRecord(raw.Span(), n);
}

}  // namespace pel::payrolldata
