#include "filings/withholding/WithholdingSettlement.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/dpvsraz.h"

namespace pel::filings::withholding {

namespace {

void CheckMonth(int month) {
  if (month < 1 || month > 12) throw std::out_of_range("month of the withholding settlement outside 1-12");
}
void CheckColumn(int column) {
  if (column < 1 || column > kWithholdingColumns)
    throw std::out_of_range("column of the withholding settlement outside 1-10");
}

void ShowError(const std::string& text) { platform::dialog_host().show_message(platform::Message{"Chyba", text, 'E'}); }

// The file as the messages name it.
constexpr const char* kSettlementSubject = "Vyúčtování DP";

// Record bytes 1095-1163 are not kept in the file.
// The identification block at its own place, then the settlement's blocks
// where the file's kind places their first fields.
constexpr tax::TTaxFileBlock kBlocks[] = {
    {0, 1043, 0},
    {vd2::c_drp.offset, 52, dpvsraz::C_DRP.kOffset},
    {vd2::kMonthTableOffset, 900, dpvsraz::MONTH_CELL.kOffset},
    {vd2::kTotalsOffset, 44, dpvsraz::TOTAL.kOffset},
};
// Each block keeps the memory's order of its fields.
static_assert(dpvsraz::C_UFO_CIL.kOffset - dpvsraz::C_DRP.kOffset == vd2::c_ufo_cil.offset - vd2::c_drp.offset);
static_assert(dpvsraz::CJ_DPSI07.kOffset - dpvsraz::MONTH_CELL.kOffset == vd2::kReferenceOffset - vd2::kMonthTableOffset);
static_assert(dpvsraz::KC_DPSI08A.kOffset - dpvsraz::MONTH_CELL.kOffset == vd2::kColumn8aOffset - vd2::kMonthTableOffset);
static_assert(dpvsraz::S_KC_DPSI08A.kOffset - dpvsraz::TOTAL.kOffset == vd2::kTotal8aOffset - vd2::kTotalsOffset);

constexpr TTaxField kIdentification[] = {
    vd2::c_orient,  vd2::c_pop,         vd2::dic,           vd2::jmeno,       vd2::naz_obce,   vd2::opr_jmeno,
    vd2::opr_postaveni, vd2::opr_prijmeni, vd2::prijmeni,   vd2::psc,         vd2::sest_email, vd2::annex_count,
    vd2::sest_jmeno, vd2::sest_prijmeni, vd2::sest_telef,   vd2::sest_titul,  vd2::titul,      vd2::typ_ds,
    vd2::ulice,     vd2::zast_dat_nar,  vd2::zast_ev_cislo, vd2::zast_ic,     vd2::zast_jmeno, vd2::zast_kod,
    vd2::zast_nazev, vd2::zast_prijmeni, vd2::zast_typ,     vd2::zkrobchjm,   vd2::c_pracufo,  vd2::c_drp,
    vd2::d_ins,     vd2::d_zjist,       vd2::dapdps_forma,  vd2::dokument,    vd2::k_rozl,     vd2::k_uladis,
    vd2::kc_dpsii03, vd2::kc_dpsii05,   vd2::lh_odv,        vd2::zdobd_od,    vd2::zdobd_do,   vd2::c_ufo_cil,
};

bool ParseInt(std::string_view text, std::int32_t& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) {
    out = 0;
    return true;
  }
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseDate(std::string_view text, core::TYPDATUM& out) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) {
    out = {};
    return true;
  }
  int parts[3] = {0, 0, 0};
  int n = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= text.size() && n < 3; ++i) {
    if (i == text.size() || text[i] == '.') {
      std::int32_t v = 0;
      if (i == from || !ParseInt(text.substr(from, i - from), v)) return false;
      parts[n++] = v;
      from = i + 1;
    }
  }
  if (n != 3 || from != text.size() + 1) return false;
  const int d = parts[0], m = parts[1], y = parts[2];
  if (m < 1 || m > 12 || d < 1 || y < 1 || y > 65535) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const int last = m == 2 && !leap ? 28 : kDays[m - 1];
  if (d > last) return false;
  out = core::TYPDATUM{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
  return true;
}

}  // namespace

// ---- fields ---------------------------------------------------------------------------

namespace vd2 {

TTaxField MonthCell(int month, int column) {
  CheckMonth(month);
  CheckColumn(column);
  return TTaxField{6950 + 10 * (month - 1) + column, "",
                   static_cast<std::uint16_t>(kMonthTableOffset + 40 * (month - 1) + 4 * (column - 1)),
                   TaxFieldKind::Int32, 0};
}

TTaxField Reference(int month) {
  CheckMonth(month);
  return TTaxField{7070 + month, "cj_dpsi07", static_cast<std::uint16_t>(kReferenceOffset + 31 * (month - 1)),
                   TaxFieldKind::Text, 30};
}

TTaxField Column8a(int month) {
  CheckMonth(month);
  return TTaxField{7082 + month, "kc_dpsi08a", static_cast<std::uint16_t>(kColumn8aOffset + 4 * (month - 1)),
                   TaxFieldKind::Int32, 0};
}

TTaxField Total(int column) {
  CheckColumn(column);
  return TTaxField{7094 + column, "", static_cast<std::uint16_t>(kTotalsOffset + 4 * (column - 1)),
                   TaxFieldKind::Int32, 0};
}

TTaxField PartTwoRow(int row) {
  switch (row) {
    case 1: return Total(1);
    case 2: return Total(8);
    case 3: return kc_dpsii03;
    case 4: return Total(10);
    case 5: return kc_dpsii05;
    default: throw std::out_of_range("row of part II outside 1-5");
  }
}

std::optional<TTaxField> FieldOfItem(int item) {
  if (item >= 6951 && item <= 7070) return MonthCell((item - 6951) / 10 + 1, (item - 6951) % 10 + 1);
  if (item >= 7071 && item <= 7082) return Reference(item - 7070);
  if (item >= 7083 && item <= 7094) return Column8a(item - 7082);
  if (item >= 7095 && item <= 7104) return Total(item - 7094);
  if (item == total_8a.item) return total_8a;
  for (const TTaxField& f : kIdentification)
    if (f.item == item) return f;
  return std::nullopt;
}

}  // namespace vd2

// ---- record -------------------------------------------------------------------------------

bool Type_SrazDanPrijVyuct_obj::GetItem(int item, std::string& text, std::int32_t& value) const {
  text.clear();
  value = 0;
  const std::optional<TTaxField> f = vd2::FieldOfItem(item);
  if (!f) return false;
  text = tax::TaxFieldValueText(record_.Span(), *f);
  if (f->kind != TaxFieldKind::Text && f->kind != TaxFieldKind::Date) value = tax::TaxFieldInt(record_.Span(), *f);
  return true;
}

bool Type_SrazDanPrijVyuct_obj::SetItemText(int item, std::string_view text) {
  const std::optional<TTaxField> f = vd2::FieldOfItem(item);
  if (!f) return false;
  switch (f->kind) {
    case TaxFieldKind::Text:
    case TaxFieldKind::Char: SetText(*f, text); return true;
    case TaxFieldKind::Date: {
      core::TYPDATUM d{};
      if (!ParseDate(text, d)) return false;
      SetDate(*f, d);
      return true;
    }
    default: {
      std::int32_t v = 0;
      if (!ParseInt(text, v)) return false;
      return SetItemInt(item, v);
    }
  }
}

bool Type_SrazDanPrijVyuct_obj::SetItemInt(int item, std::int32_t value) {
  const std::optional<TTaxField> f = vd2::FieldOfItem(item);
  if (!f || f->kind == TaxFieldKind::Text || f->kind == TaxFieldKind::Date) return false;
  if (f->kind == TaxFieldKind::UInt16 && (value < 0 || value > 65535)) return false;
  if ((f->kind == TaxFieldKind::Byte || f->kind == TaxFieldKind::Char) && (value < 0 || value > 255)) return false;
  SetInt(*f, value);
  return true;
}

// ---- normalisation and checks --------------------------------------------------------------

void NormalizeTaxpayerType(Type_SrazDanPrijVyuct_obj& record, std::string_view p403) {
  const std::uint8_t type = record.RecordBuffer().U8(vd2::typ_ds.offset);
  if (type == 'F' || type == 'P') return;
  if (type == 'L') {
    const std::int32_t kind = record.Int(vd2::c_drp);
    if (kind != 771 && kind != 772) record.SetInt(vd2::c_drp, 0);
    return;
  }
  record.RecordBuffer().SetU8(vd2::typ_ds.offset, p403.empty() ? 0 : static_cast<std::uint8_t>(p403.front()));
  record.SetInt(vd2::c_drp, 772);
}

void NormalizeTaxpayerType(Type_SrazDanPrijVyuct_obj& record) {
  params::TParam* p = params::CompanyParamsOrNull();
  NormalizeTaxpayerType(record, p ? p->ItemText("P403") : std::string());
}

bool RowFormulaChecked(Type_SrazDanPrijVyuct_obj& record, int month) {
  std::int32_t c8a = 0;
  record.SetMonthValue(month, 8, 0);
  if (__builtin_sub_overflow(record.MonthValue(month, 1), record.MonthValue(month, 7), &c8a)) {
    record.SetInt(vd2::Column8a(month), 0);
    ShowError("Zkontrolujte prosím částky v řádku (měsíci)\r"
              "Pravděpodobně výsledek vzorce pro sloupec 8 nebo 8a\r"
              "přesahuje možné maximální použitelné číslo");
    return false;
  }
  record.SetInt(vd2::Column8a(month), c8a);
  return true;
}

bool SumTwelveChecked(Type_SrazDanPrijVyuct_obj& record, int column) {
  std::int32_t sum = 0;
  for (int m = 1; m <= 12; ++m)
    if (__builtin_add_overflow(sum, record.MonthValue(m, column), &sum)) {
      record.SetTotalValue(column, 0);
      ShowError("Zkontrolujte prosím částky ve sloupci\r"
                "Pravděpodobně součet přesahuje možné maximální použitelné číslo");
      return false;
    }
  record.SetTotalValue(column, sum);
  return true;
}

bool PartTwoFormulaChecked(Type_SrazDanPrijVyuct_obj& record) {
  std::int32_t row5 = 0;
  record.SetInt(vd2::kc_dpsii03, 0);
  if (__builtin_sub_overflow(record.TotalValue(10), record.TotalValue(1), &row5)) {
    record.SetInt(vd2::kc_dpsii05, 0);
    ShowError("Zkontrolujte prosím částky \r"
              "Pravděpodobně výsledek vzorce pro řádek 3 nebo 5\r"
              "přesahuje možné maximální použitelné číslo");
    return false;
  }
  record.SetInt(vd2::kc_dpsii05, row5);
  return true;
}

bool ValidateSettlementRecord(const Type_SrazDanPrijVyuct_obj& record) {
  Type_SrazDanPrijVyuct_obj copy;
  copy.LoadFromBuffer(record.RecordBuffer());
  for (int m = 1; m <= 12; ++m)
    if (!RowFormulaChecked(copy, m)) return false;
  for (int c = 1; c <= kWithholdingColumns; ++c)
    if (!SumTwelveChecked(copy, c)) return false;
  return PartTwoFormulaChecked(copy);
}

// ---- file record -------------------------------------------------------------------------------

void PackWithholdingRecord(const Type_SrazDanPrijVyuct_obj::Record& record, std::span<std::uint8_t> file) {
  if (file.size() < static_cast<std::size_t>(kWithholdingFileRecordLength))
    throw std::length_error("withholding settlement file record too short");
  tax::PackTaxFileBlocks(kBlocks, record.Span(), file.first(static_cast<std::size_t>(kWithholdingFileRecordLength)));
  tax::SetTaxFieldText(file, tax::TaxFileField(kBlocks, vd2::dokument), "VD2");
  tax::SetTaxFieldText(file, tax::TaxFileField(kBlocks, vd2::k_uladis), "DPS");
}

void UnpackWithholdingRecord(std::span<const std::uint8_t> file, Type_SrazDanPrijVyuct_obj::Record& record) {
  if (file.size() < static_cast<std::size_t>(kWithholdingFileRecordLength))
    throw std::length_error("withholding settlement file record too short");
  tax::UnpackTaxFileBlocks(kBlocks, file, record.Span());
  const std::span<std::uint8_t> fields = record.Span();
  tax::SetTaxFieldText(fields, vd2::dokument, "VD2");
  tax::SetTaxFieldText(fields, vd2::k_uladis, "DPS");
  if (tax::TaxFieldTextLength(fields, vd2::zast_kod) > vd2::zast_kod.capacity)
    tax::SetTaxFieldText(fields, vd2::zast_kod, "--");
  if (tax::TaxFieldTextLength(fields, vd2::k_rozl) == 0) tax::SetTaxFieldText(fields, vd2::k_rozl, "--");
}

std::optional<std::vector<std::uint8_t>> WithholdingFileBytes(const Type_SrazDanPrijVyuct_obj& record,
                                                              std::string_view p403) {
  Type_SrazDanPrijVyuct_obj copy;
  copy.LoadFromBuffer(record.RecordBuffer());
  NormalizeTaxpayerType(copy, p403);
  if (!ValidateSettlementRecord(copy)) return std::nullopt;
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kWithholdingFileRecordLength), 0);
  PackWithholdingRecord(copy.RecordBuffer(), file);
  return file;
}

// ---- stream ---------------------------------------------------------------------------------------

TSrazDanPrijVyuctStream::TSrazDanPrijVyuctStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kWithholdingFileRecordLength) {}

TSrazDanPrijVyuctStream::~TSrazDanPrijVyuctStream() = default;

std::unique_ptr<TSrazDanPrijVyuctStream> TSrazDanPrijVyuctStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TSrazDanPrijVyuctStream>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TSrazDanPrijVyuctStream> TSrazDanPrijVyuctStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TSrazDanPrijVyuctStream>(path, base::TOpenSpec::ForUpdate(mode));
}

std::uint8_t TSrazDanPrijVyuctStream::ReadRecord(Type_SrazDanPrijVyuct_obj& record) {
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kWithholdingFileRecordLength), 0);
  if (!tax::ReadTaxFileRecord(*this, file, 0)) return kWithholdingReadFailed;
  Type_SrazDanPrijVyuct_obj read;
  UnpackWithholdingRecord(file, read.RecordBuffer());
  NormalizeTaxpayerType(read);
  record.LoadFromBuffer(read.RecordBuffer());
  return kWithholdingRead;
}

bool TSrazDanPrijVyuctStream::WriteRecord(const Type_SrazDanPrijVyuct_obj& record) {
  params::TParam* p = params::CompanyParamsOrNull();
  const std::optional<std::vector<std::uint8_t>> file =
      WithholdingFileBytes(record, p ? p->ItemText("P403") : std::string());
  if (!file) return false;
  return tax::WriteTaxFileRecord(*this, *file, 0);
}

// ---- the settlement object ------------------------------------------------------------------------

TWithholdingPaths TWithholdingPaths::FromStartParams() {
  TWithholdingPaths p;
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    p.new_file = sp->GetRz26NdspvFilePath();
    p.edited_file = sp->GetRz26EdspvFilePath();
  }
  return p;
}

TWithholdingPaths TWithholdingPaths::InFolder(const std::string& folder) {
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return TWithholdingPaths{dir + "RZ26NDSPV.DTA", dir + "RZ26EDSPV.DTA"};
}

TSrazDanPrijVyuct_obj::TSrazDanPrijVyuct_obj() : TTaxPairRecord(kSettlementSubject, "", "") {
  const TWithholdingPaths p = TWithholdingPaths::FromStartParams();
  SetPaths(p.new_file, p.edited_file);
}

TSrazDanPrijVyuct_obj::TSrazDanPrijVyuct_obj(std::string new_path, std::string edited_path)
    : TTaxPairRecord(kSettlementSubject, std::move(new_path), std::move(edited_path)) {}

}  // namespace pel::filings::withholding
