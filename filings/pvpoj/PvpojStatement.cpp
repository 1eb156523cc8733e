/*
 * Computes the monthly premium statement from payroll figures, keeps it in a fixed-layout record
 * and moves that record to and from the period folder. CreatePvpojStatement drives the making: it
 * refreshes the rebate list, takes header, employees and rebates from the hooks of its source,
 * sums them, fills a record and writes the computed file. ReadPvpojStatement goes the other way
 * and prefers the user's edited file. One constant table of fields serves both the lookup by item
 * code, for the form, and the lookup by offset, for texts. Sums are carried in 64 bits and
 * narrowed with a check, so an overflow ends the creation before anything is written.
 */
#include "filings/pvpoj/PvpojStatement.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::filings::pvpoj {

namespace {

using T = PvpojFieldType;

// An entry of the table: the item's name and code, its place in the kind.
template <class Field>
constexpr PvpojField F(const char* name, int item, const Field&, T type) {
  // Only texts get a capacity, one less than the stored width, so one byte of the field is never
  // counted as room for characters. The other kinds carry 0 and take their size from the type.
  return {name, item, Field::kOffset, type, type == T::Text ? Field::kWidth - 1 : 0};
}

// Offsets and widths come from the layout constants, so a change of the layout reaches the table
// by itself. The type is given by hand here and must agree with the layout, because the item
// getters and setters choose the access width from it. The order is that of storage, not of item
// codes: 5150 stands between 5126 and 5127.
constexpr PvpojField kFields[] = {
    F("rok", 5101, pvpsp::ROK, T::U16),
    F("mesic", 5102, pvpsp::MESIC, T::U8),
    F("kodOSSZ", 5103, pvpsp::KOD_OSSZ, T::U16),
    F("nazevOSSZ", 0, pvpsp::NAZEV_OSSZ, T::Text),
    F("corrIDstorna", 5105, pvpsp::CORR_ID_STORNA, T::Text),
    F("Poznamka", 5106, pvpsp::POZNAMKA, T::Text),
    F("IC", 5107, pvpsp::IC, T::I32),
    F("Nazev", 5108, pvpsp::NAZEV, T::Text),
    F("ulice", 5109, pvpsp::ULICE, T::Text),
    F("cisloDomu", 5110, pvpsp::CISLO_DOMU, T::Text),
    F("PSC", 5111, pvpsp::PSC, T::Text),
    F("obec", 5112, pvpsp::OBEC, T::Text),
    F("stat", 5113, pvpsp::STAT, T::Text),
    F("vs", 5114, pvpsp::VS, T::Text),
    F("uhrnVymerovacichZakladuBezni", 5117, pvpsp::BEZNI_ZAKLAD, T::I32),
    F("pojistneZamestnavateleBezni", 5118, pvpsp::BEZNI_POJISTNE, T::I32),
    F("uhrnVymerovacichZakladuZachranari", 5121, pvpsp::ZACHRANARI_ZAKLAD, T::I32),
    F("pojistneZamestnavateleZachranari", 5122, pvpsp::ZACHRANARI_POJISTNE, T::I32),
    F("pojistneZamestnavateleCelkem", 5119, pvpsp::ZAMESTNAVATEL_CELKEM, T::I32),
    F("pojistneZamestnance", 5120, pvpsp::POJISTNE_ZAMESTNANCE, T::I32),
    F("pojistneCelkem", 5123, pvpsp::POJISTNE_CELKEM, T::I32),
    F("UhrnVymerovacichZakladuSlevaZamestnavatele", 5125, pvpsp::SLEVA_ZAMESTNAVATELE_ZAKLAD, T::I32),
    F("pocetZamestnancuSlevaZamestnavatele", 5126, pvpsp::SLEVA_ZAMESTNAVATELE_POCET, T::U16),
    F("pocetZamestnancuSlevaOvocnari", 5150, pvpsp::OVOCNARI_POCET, T::U16),
    F("pojistneSlevaZamestnavatele", 5127, pvpsp::SLEVA_ZAMESTNAVATELE, T::I32),
    F("pojistneUhrada", 5128, pvpsp::POJISTNE_UHRADA, T::I32),
    F("UhrnVymerovacichZakladuSlevaOvocnari", 5129, pvpsp::OVOCNARI_ZAKLAD, T::I32),
    F("UhrnSlevPojistneOvocnari", 5130, pvpsp::OVOCNARI_SLEVY, T::I32),
    F("bankaCisloUctu", 5138, pvpsp::BANKA_CISLO_UCTU, T::Text),
    F("Prijmeni", 5139, pvpsp::PRIJMENI, T::Text),
    F("Jmeno", 5140, pvpsp::JMENO, T::Text),
    F("Telefon", 5141, pvpsp::TELEFON, T::Text),
    F("DatumVyplneni", 5142, pvpsp::DATUM_VYPLNENI, T::Date),
    F("typPodani", 5143, pvpsp::TYP_PODANI, T::Char),
    F("Email", 5144, pvpsp::EMAIL, T::Text),
    F("uhrnVymerovacichZakladuRizikZam", 5145, pvpsp::RIZIK_ZAKLAD, T::I32),
    F("pojistneZamestnavateleRizikZam", 5146, pvpsp::RIZIK_POJISTNE, T::I32),
    F("pocetZamestnancuSlevaZamestnanci", 5147, pvpsp::ZAMESTNANCI_POCET, T::U16),
    F("UhrnVymerovacichZakladuSlevaZamestnanci", 5148, pvpsp::ZAMESTNANCI_ZAKLAD, T::I32),
    F("UhrnSlevPojistneZamestnanci", 5149, pvpsp::ZAMESTNANCI_SLEVY, T::I32),
};

// Matches only the exact start of a field; an offset inside a field gives nullptr, which Text and
// SetText turn into an exception.
const PvpojField* FieldAt(std::size_t offset) {
  for (const PvpojField& f : kFields)
    if (f.offset == offset) return &f;
  return nullptr;
}

// Takes off blanks and tabs at both ends only; line ends stay. The result is a copy, so it may
// outlive the viewed text.
std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// Pads with a zero for the date display: 5 becomes "05", 12 stays "12".
std::string TwoDigits(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// A sum of 32-bit fields, refused when it leaves their range.
std::int32_t Checked(std::int64_t v) {
  // The test is made on the 64-bit value, before narrowing: 2147483647 passes, 2147483648 throws.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw PvpojOverflow{};
  return static_cast<std::int32_t>(v);
}

// A count too large for its 16-bit field is held at 65535 instead of raising as Checked does, so
// 70000 is stored as 65535 and the creation goes on.
std::uint16_t CountOf(std::int64_t v) {
  if (v > 65535) return 65535;
  return static_cast<std::uint16_t>(v);
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run and nobody has to release
// it.
std::span<const PvpojField> PvpojFields() { return kFields; }

// Code 0 marks a field without an item code, such as nazevOSSZ. Without the early return a request
// for 0 would find that field.
const PvpojField* PvpojFieldByItem(int item) {
  if (item == 0) return nullptr;
  for (const PvpojField& f : kFields)
    if (f.item == item) return &f;
  return nullptr;
}

// The field is found by its offset to learn its capacity; an offset that is not the start of a
// text field throws std::out_of_range, so a number cannot be read as text by mistake.
std::string TPvpSPRec::Text(std::size_t offset) const {
  const PvpojField* f = FieldAt(offset);
  if (f == nullptr || f->type != T::Text) throw std::out_of_range("PVPOJ text field");
  return core::ToUtf8(core::CodeTable::Windows1250, RawText(offset, f->capacity));
}

// The counterpart of Text, with the same exception for an offset that starts no text field. The
// conversion to Windows-1250 comes before storing because the capacity counts bytes of that code
// page, where a Czech accented letter takes one byte and not two as in UTF-8.
void TPvpSPRec::SetText(std::size_t offset, std::string_view utf8) {
  const PvpojField* f = FieldAt(offset);
  if (f == nullptr || f->type != T::Text) throw std::out_of_range("PVPOJ text field");
  SetRawText(offset, f->capacity, core::FromUtf8(core::CodeTable::Windows1250, utf8));
}

// A date takes four bytes: day, month, then a 16-bit year at offset + 2. SetDate must keep the
// same order. The offset is not checked against the table, unlike that of a text.
core::TYPDATUM TPvpSPRec::Date(std::size_t offset) const {
  return core::TYPDATUM{U8(offset), U8(offset + 1), U16(offset + 2)};
}

void TPvpSPRec::SetDate(std::size_t offset, core::TYPDATUM date) {
  SetU8(offset, date.DEN);
  SetU8(offset + 1, date.MES);
  SetU16(offset + 2, date.ROK);
}

// On an unknown code `text` keeps its earlier content, so the caller has to look at the result
// first.
bool TPvpSPRec::GetItemText(int item, std::string& text) const {
  const PvpojField* f = PvpojFieldByItem(item);
  if (f == nullptr) return false;
  switch (f->type) {
    case T::U8: text = std::to_string(U8(f->offset)); break;
    case T::U16: text = std::to_string(U16(f->offset)); break;
    case T::I32: text = std::to_string(I32(f->offset)); break;
    case T::Text: text = Text(f->offset); break;
    // A zero byte means that no character is set and is shown as empty text, the same state
    // SetItemText stores for empty input.
    case T::Char: text = U8(f->offset) == 0 ? std::string() : std::string(1, static_cast<char>(U8(f->offset))); break;
    case T::Date: {
      const core::TYPDATUM d = Date(f->offset);
      // The year alone decides whether the date is empty; 5 March 2026 gives "05.03.2026".
      text = d.ROK == 0 ? std::string() : TwoDigits(d.DEN) + "." + TwoDigits(d.MES) + "." + std::to_string(d.ROK);
      break;
    }
  }
  return true;
}

// Every value is parsed and checked in full before its setter is called, which is what leaves the
// record unchanged on a refusal.
bool TPvpSPRec::SetItemText(int item, std::string_view text) {
  const PvpojField* f = PvpojFieldByItem(item);
  if (f == nullptr) return false;
  const std::string t = Trim(text);
  auto number = [&](std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // Clearing a number in the form is valid input and stores 0.
    if (t.empty()) {
      out = 0;
      return true;
    }
    // The whole text must be used up: "12a" stops at the letter and is refused, as are "1 000" and
    // "+5". A number beyond 64 bits fails through the error code, a smaller one that does not fit
    // through the limits, such as 256 for a one-byte field.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && out >= lo && out <= hi;
  };
  std::int64_t v = 0;
  switch (f->type) {
    case T::U8:
      if (!number(0, 255, v)) return false;
      SetU8(f->offset, static_cast<std::uint8_t>(v));
      return true;
    case T::U16:
      if (!number(0, 65535, v)) return false;
      SetU16(f->offset, static_cast<std::uint16_t>(v));
      return true;
    case T::I32:
      if (!number(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), v))
        return false;
      SetI32(f->offset, static_cast<std::int32_t>(v));
      return true;
    // A text is stored as typed, not in its trimmed form; trailing blanks go only when TrimTexts
    // runs for the file.
    case T::Text: SetText(f->offset, text); return true;
    case T::Char:
      if (t.size() > 1) return false;
      SetU8(f->offset, t.empty() ? 0 : static_cast<std::uint8_t>(t[0]));
      return true;
    case T::Date: {
      // Empty input stores the default date instead of being refused, so a date can be taken back.
      if (t.empty()) {
        SetDate(f->offset, {});
        return true;
      }
      int d = 0, m = 0, y = 0;
      char tail = 0;
      // The extra character catches anything after the year: "5.3.2026x" converts four values and
      // is refused, "5.3.2026" exactly three. Blanks after the dots are accepted, since %d skips
      // them.
      if (std::sscanf(t.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) != 3) return false;
      // Checked before the narrowing casts below, which would otherwise fold a day of 261 into 5.
      // The year starts at 1 because GetItemText reads year 0 as no date.
      if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1 || y > 9999) return false;
      SetDate(f->offset, core::TYPDATUM{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m),
                                        static_cast<std::uint16_t>(y)});
      return true;
    }
  }
  return false;
}

// Works on the stored Windows-1250 bytes, so no text goes through a conversion to UTF-8 and back.
void TPvpSPRec::TrimTexts() {
  for (const PvpojField& f : kFields)
    if (f.type == T::Text)
      SetRawText(f.offset, f.capacity, core::TrimRepeated(" ", RawText(f.offset, f.capacity), false, true));
}

// Trims a copy, so the caller's record keeps its blanks. The vector starts as zeros at full file
// length, which gives the padding after the record.
std::vector<std::uint8_t> EncodeStatementFile(const TPvpSPRec& record) {
  TPvpSPRec copy = record;
  copy.TrimTexts();
  std::vector<std::uint8_t> bytes(kPvpojFileRecordLength, 0);
  std::copy(copy.Bytes().begin(), copy.Bytes().end(), bytes.begin());
  return bytes;
}

// The length asked for is that of the padded file, not of the record alone, so a file cut within
// the padding is refused too. Bytes behind the record are ignored, and `record` is assigned only
// at the end.
bool DecodeStatementFile(std::span<const std::uint8_t> bytes, TPvpSPRec& record) {
  if (bytes.size() < kPvpojFileRecordLength) return false;
  TPvpSPRec r;
  std::copy(bytes.begin(), bytes.begin() + kPvpojRecordSize, r.Bytes().begin());
  r.TrimTexts();
  record = r;
  return true;
}

// ---- files -------------------------------------------------------------------

std::string NewStatementPath(const std::string& period_dir) {
  return (std::filesystem::path(period_dir) / kPvpojNewFileName).string();
}

std::string EditedStatementPath(const std::string& period_dir) {
  return (std::filesystem::path(period_dir) / kPvpojEditedFileName).string();
}

// Does not promise that the file exists: with no edited file, or when the check itself fails, the
// computed path is returned and a missing file shows only on opening.
std::string CurrentStatementPath(const std::string& period_dir) {
  std::error_code ec;
  const std::string edited = EditedStatementPath(period_dir);
  return std::filesystem::exists(edited, ec) ? edited : NewStatementPath(period_dir);
}

PvpojFileError ReadStatementFile(const std::string& path, TPvpSPRec& record) {
  platform::SharedFile file;
  switch (file.open_existing(path, platform::FileAccess::Read, platform::FileShare::ReadWrite)) {
    case platform::OpenError::None: break;
    case platform::OpenError::NotFound: return PvpojFileError::NotFound;
    case platform::OpenError::SharingViolation: return PvpojFileError::Locked;
    // Other failures to open are reported as NotFound too, so that answer does not prove the file
    // is absent.
    default: return PvpojFileError::NotFound;
  }
  std::vector<std::uint8_t> bytes(kPvpojFileRecordLength);
  const std::int64_t got = file.read_at(bytes.data(), bytes.size(), 0);
  // Compared as signed numbers, so a negative count would be taken as Short and not as a huge
  // length.
  if (got < static_cast<std::int64_t>(kPvpojFileRecordLength)) return PvpojFileError::Short;
  return DecodeStatementFile(bytes, record) ? PvpojFileError::None : PvpojFileError::Short;
}

PvpojFileError WriteStatementFile(const std::string& path, const TPvpSPRec& record, std::string* error) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    // A user who holds the statement open for editing keeps it: the
    // replacement by rename would pass over his lock.
    platform::SharedFile probe;
    // Only a sharing violation stops the write. Any other failure of the probe passes on to the
    // write, which reports its own error. The probe ends with this block, before the file is
    // replaced.
    if (probe.open_existing(path, platform::FileAccess::Write, platform::FileShare::ReadWrite) ==
        platform::OpenError::SharingViolation) {
      if (error != nullptr) *error = "file in use";
      return PvpojFileError::Locked;
    }
  }
  const std::vector<std::uint8_t> bytes = EncodeStatementFile(record);
  if (!platform::write_file_atomically(path, bytes, error, platform::FileModeRule::DataFile))
    return PvpojFileError::WriteFailed;
  return PvpojFileError::None;
}

// ---- computation ---------------------------------------------------------------

PvpojRates PvpojRates::OfPeriod(core::TYPOBDOBI period) {
  // The period is kept with the rates because ComputeStatementSums takes the year of the
  // employee's rate from it; rates and period must therefore belong together.
  PvpojRates r;
  r.period = period;
  r.employer_ordinary = payrolldata::ProcSPOrgBezny(period);
  r.employer_rescue = payrolldata::ProcSPOrgZachranar(period);
  r.employer_high_risk = payrolldata::ProcSPOrgizikove(period);
  r.employer_rebate = payrolldata::ProcSPOrgSleva(period);
  return r;
}

std::int32_t PvpojPremium(double rate, std::int64_t base) {
  if (base == 0) return 0;
  // The statutory rates have a few decimals: in millionths the product is
  // exact, so a fraction of exactly a thousandth (a half after the 0.499)
  // goes to the even crown as its decimal value says, not as the binary
  // neighbour of the rate happens to lie.
  const long double micro = std::round(static_cast<long double>(rate) * 1000000.0L);
  // The integer way is taken only for a rate that is a whole number of millionths; a finer rate
  // falls through to the floating-point rounding at the end.
  if (std::fabs(static_cast<long double>(rate) * 1000000.0L - micro) < 1e-6L && std::fabs(micro) < 1e9L &&
      std::llabs(base) < (std::int64_t{1} << 40)) {
    // Everything is in millionths of a crown. For a rate of 0.248 and a base of 10001, x is
    // 2480248000 + 499000 = 2480747000, so q is 2480, rest 747000, and the result 2481.
    const std::int64_t x = static_cast<std::int64_t>(micro) * base + 499000;
    std::int64_t q = x / 1000000, rest = x % 1000000;
    // Division truncates toward zero, so a negative sum is brought to the floor with a rest from 0
    // up. For a product of -2 crowns, x is -1501000: q -1 and rest -501000 become -2 and 499000,
    // and the result is -2.
    if (rest < 0) {
      rest += 1000000;
      --q;
    }
    // A product of 2480.001 leaves rest 500000 over the even 2480 and stays there; 2481.001 leaves
    // the same rest over an odd number and goes to 2482.
    if (rest > 500000 || (rest == 500000 && q % 2 != 0)) ++q;
    return Checked(q);
  }
  return Checked(payrolldata::LevyRound(static_cast<long double>(rate) * static_cast<long double>(base)));
}

// Employees are accumulated first, the totals narrowed next, and the employer's premiums then
// taken from the summed bases, not from each employee. Rounding therefore happens once per
// category.
PvpojSums ComputeStatementSums(std::span<const PvpojEmployeeFigures> employees,
                               const std::optional<PvpojRebateList>& rebates, const PvpojRates& rates) {
  // Each employee's month is added by the payroll's own accumulation of
  // the statement, read from his figures by item name.
  payrolldata::TContributionTotals t;
  try {
    for (const PvpojEmployeeFigures& e : employees) {
      // Stands in for a wage list: the accumulation asks by kind and name and is answered from the
      // figures of one employee. A name not listed here answers 0, so an item newly needed by the
      // accumulation has to be added here or it silently counts as zero.
      const payrolldata::WageListMonthReader read = [&e](int kind, std::string_view name) -> double {
        if (kind == payrolldata::kWageListCodes) {
          if (name == "KD_SrazitPojistneSoc") return e.participation;
          if (name == "KD_TypZamSP") return e.employment_type;
          if (name == "KD_Soubeh") return e.concurrent ? 1 : 0;
          return 0;
        }
        if (name == "M_ZaklPojSoc") return e.base;
        if (name == "M_ZaklSocPojSoubeh") return e.concurrent_base;
        if (name == "M_VZSocPojRizikoveZam") return e.high_risk_base;
        if (name == "M_VZSocPojHasic") return e.rescue_base;
        if (name == "M_SlevaDuch") return e.employee_rebate;
        if (name == "M_SlevaDPPZem") return e.agricultural_rebate;
        return 0;
      };
      // `t` is carried over all employees; the year goes along for the accumulation's rules.
      payrolldata::AddSocialInsuranceTotals(read, e.agricultural, rates.period.ROK, t);
    }
  } catch (const core::RangeError&) {
    // Turned into the module's own overflow type, so a caller meets the same exception whether the
    // accumulation or a later Checked found the sum too large.
    throw PvpojOverflow{};
  }
  const std::int64_t ordinary = t.normal_base, rescue = t.rescue_base, risk = t.high_risk_base;
  const std::int64_t employee = t.employee_insurance, r1_sum = t.pensioner_discount, r2_sum = t.agreement_discount,
                     r1_base = t.pensioner_discount_base, r2_base = t.agreement_discount_base,
                     r1_count = t.pensioner_discount_count, agri_count = t.marked_count;

  PvpojSums s;
  s.ordinary_base = Checked(ordinary);
  s.rescue_base = Checked(rescue);
  s.high_risk_base = Checked(risk);
  s.employee_premium = Checked(employee);
  s.employee_rebate_sum = Checked(r1_sum);
  s.agricultural_rebate_sum = Checked(r2_sum);
  s.employee_rebate_base = Checked(r1_base);
  s.agricultural_base = Checked(r2_base);
  s.employee_rebate_count = CountOf(r1_count);
  s.agricultural_count = CountOf(agri_count);
  // No list and an empty list give the same result: count and base stay 0, and so does the
  // employer's rebate.
  if (rebates) {
    s.rebate_list_count = CountOf(rebates->count);
    if (rebates->count != 0) s.rebate_list_base = Checked(rebates->base_sum);
  }
  s.ordinary_premium = PvpojPremium(rates.employer_ordinary, s.ordinary_base);
  s.rescue_premium = PvpojPremium(rates.employer_rescue, s.rescue_base);
  s.high_risk_premium = PvpojPremium(rates.employer_high_risk, s.high_risk_base);
  s.employer_rebate = PvpojPremium(rates.employer_rebate, s.rebate_list_base);
  // The first operand is widened, which makes the whole addition 64-bit; otherwise it could
  // overflow before Checked saw it.
  s.employer_total =
      Checked(std::int64_t{s.ordinary_premium} + s.rescue_premium + s.high_risk_premium);
  s.total_premium = Checked(std::int64_t{s.employee_premium} + s.employer_total);
  // With a total of 31900 and rebates of 1000, 300 and 200, 30400 remains to pay. Nothing stops
  // the result at zero, so rebates above the total give a negative amount.
  s.to_pay = Checked(std::int64_t{s.total_premium} - s.employer_rebate - s.employee_rebate_sum -
                     s.agricultural_rebate_sum);

  // A cross-check of the accumulated employee premium: one employee rate applied to all three
  // bases together. It affects only the warning, not any amount of the statement.
  const double expected =
      payrolldata::ProcSPPrac(1, 0, rates.period.ROK) * (static_cast<double>(ordinary) + static_cast<double>(rescue) + static_cast<double>(risk));
  const double actual = static_cast<double>(s.employee_premium);
  // Without an employee premium the ratio is set to 0, which avoids the division and also means no
  // warning, however large the amount is.
  s.deviation_ratio = actual == 0 ? 0.0 : std::fabs(1.0 - expected / actual);
  s.deviation_amount = std::fabs(expected - actual);
  return s;
}

std::optional<std::string> PlausibilityWarning(const PvpojSums& sums) {
  // Both limits must be exceeded. Expected 7000 against actual 7200 gives a ratio of about 0.028
  // and an amount of 200, so it warns; 1000 against 1050 has a ratio of about 0.048 but an amount
  // of only 50 and stays quiet.
  if (!(sums.deviation_ratio > 0.01 && sums.deviation_amount > 100)) return std::nullopt;
  return "Data pravděpodobně neprojdou původními kontrolami PVPOJ na ČSSZ portálu\r1. kontrola ( <= 0.01 ) " +
         core::FormatRealFixed(0, 5, false, sums.deviation_ratio) + "\r" + "2. kontrola ( <= 100  ) " +
         core::FormatRealFixed(0, 5, false, sums.deviation_amount) + "\r" +
         "Vyzkoušejte a informujte prosím co nejdříve naši firmu";
}

// ---- creation -----------------------------------------------------------------

void FillPvpojStatement(const PvpojHeader& h, const PvpojSums& s, TPvpSPRec& r) {
  using R = TPvpSPRec;
  // Clearing first matters for a record used before: the cancellation id and the note are not set
  // below and would keep their old content.
  r.Clear();
  r.SetU16(R::kRok, h.period.ROK);
  r.SetU8(R::kMesic, h.period.MES);
  r.SetU16(R::kKodOSSZ, h.office_code);
  r.SetText(R::kNazevOSSZ, h.office_name);
  r.SetI32(R::kIC, h.company_id);
  r.SetText(R::kNazev, h.company_name);
  r.SetText(R::kUlice, Trim(h.street));
  r.SetText(R::kCisloDomu, h.house_number);
  r.SetText(R::kPSC, h.postcode);
  r.SetText(R::kObec, h.town);
  const std::string country = Trim(h.country);
  // The country is trimmed before the test, so one made of blanks also becomes "CZ".
  r.SetText(R::kStat, country.empty() ? "CZ" : country);
  r.SetText(R::kVs, h.variable_symbol);
  r.SetI32(R::kBezniZaklad, s.ordinary_base);
  r.SetI32(R::kBezniPojistne, s.ordinary_premium);
  r.SetI32(R::kZachranariZaklad, s.rescue_base);
  r.SetI32(R::kZachranariPojistne, s.rescue_premium);
  r.SetI32(R::kZamestnavatelCelkem, s.employer_total);
  r.SetI32(R::kPojistneZamestnance, s.employee_premium);
  r.SetI32(R::kPojistneCelkem, s.total_premium);
  r.SetI32(R::kSlevaZamestnavateleZaklad, s.rebate_list_base);
  r.SetU16(R::kSlevaZamestnavatelePocet, s.rebate_list_count);
  r.SetU16(R::kOvocnariPocet, s.agricultural_count);
  r.SetI32(R::kSlevaZamestnavatele, s.employer_rebate);
  r.SetI32(R::kPojistneUhrada, s.to_pay);
  r.SetI32(R::kOvocnariZaklad, s.agricultural_base);
  r.SetI32(R::kOvocnariSlevy, s.agricultural_rebate_sum);
  r.SetText(R::kBankaCisloUctu, h.account);
  r.SetText(R::kPrijmeni, h.surname);
  r.SetText(R::kJmeno, h.first_name);
  r.SetText(R::kTelefon, h.phone);
  r.SetDate(R::kDatumVyplneni, h.filled_on);
  // Each computed statement starts as 'N'; the form can change it through item 5143.
  r.SetU8(R::kTypPodani, 'N');
  r.SetText(R::kEmail, h.email);
  r.SetI32(R::kRizikZaklad, s.high_risk_base);
  r.SetI32(R::kRizikPojistne, s.high_risk_premium);
  r.SetU16(R::kZamestnanciPocet, s.employee_rebate_count);
  r.SetI32(R::kZamestnanciZaklad, s.employee_rebate_base);
  r.SetI32(R::kZamestnanciSlevy, s.employee_rebate_sum);
}

bool CreatePvpojStatement(const std::string& period_dir, const PvpojSource& source, TPvpSPRec& record) {
  // Must come before the rebate list is read below, so that the sums use the list as just
  // recreated.
  if (source.create_rebate_list) (void)source.create_rebate_list(true);
  TPvpSPRec computed;
  try {
    const std::optional<PvpojHeader> header = source.header ? source.header() : std::nullopt;
    // A missing recipient has its own message and ends the creation before any employee is read.
    if (!header) {
      platform::show_message(kNoRecipientCaption, kNoRecipientText, 'E');
      return false;
    }
    const std::vector<PvpojEmployeeFigures> employees =
        source.employees ? source.employees() : std::vector<PvpojEmployeeFigures>{};
    const std::optional<PvpojRebateList> rebates = source.rebate_list ? source.rebate_list() : std::nullopt;
    const PvpojSums sums = ComputeStatementSums(employees, rebates, PvpojRates::OfPeriod(header->period));
    // The warning only informs; the statement is still filled and written.
    if (const auto warning = PlausibilityWarning(sums)) platform::show_message(kWarningCaption, *warning, 'W');
    FillPvpojStatement(*header, sums, computed);
  } catch (...) {
    // Catching everything is needed because PvpojOverflow does not derive from std::exception.
    // Failures of the hooks inside the block end here as well, with the same message.
    platform::show_message(kErrorCaption, kComputeFailedText, 'E');
    return false;
  }
  std::string error;
  // Only the computed file is written. An edited file stays in place, and ReadPvpojStatement goes
  // on choosing it as long as it exists.
  if (WriteStatementFile(NewStatementPath(period_dir), computed, &error) != PvpojFileError::None) {
    // The earlier file, if any, is still whole: nothing to delete.
    platform::show_message(kErrorCaption, kFileFailedText, 'E');
    return false;
  }
  // Handed over only after the write succeeded, so on false the caller's record is as it was.
  record = computed;
  return true;
}

bool ReadPvpojStatement(const std::string& period_dir, TPvpSPRec& record) {
  // The path is chosen once, so the message names the very file that was tried. An edited file
  // that is locked or short is an error; there is no falling back to the computed one.
  const std::string path = CurrentStatementPath(period_dir);
  if (ReadStatementFile(path, record) != PvpojFileError::None) {
    platform::show_message(kErrorCaption, std::string(kOpenFailedText) + path, 'E');
    return false;
  }
  return true;
}

}  // namespace pel::filings::pvpoj
