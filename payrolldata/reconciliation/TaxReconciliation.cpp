/*
 * Computes the annual tax settlement of employees and keeps its records in a labelled file.
 * TExtObjectListRZD loads that file after checking the year in its label and converts each record
 * through FromFileRecord and ToFileRecord. ComputeReconciliation does the arithmetic for one
 * employee: it fills a refund record step by step and copies two results back into the settlement
 * record. RunReconciliation applies it to the employees who settle and replaces the refund file as
 * a whole, while RecomputeAll refreshes the two results in the list alone.
 * EnsureReconciliationFile creates an empty labelled file where there is none.
 */
#include "payrolldata/reconciliation/TaxReconciliation.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

// Serves both as the start of the message shown by Load and as the text of the exception it
// throws.
constexpr const char* kWrongYear = "Soubor pro roční zúčtování daně neodpovídá roku zpracování";

// The limits of the income-tax law for 2025 that the yearly table does not
// hold: gifts (at least 1000 or more than 2 % of the income, at most 15 %
// of the tax base), interest (150000 for loans after 2021, 300000 in all),
// pension and insurance deductions (48000 together), the smallest bonus paid.
constexpr std::int64_t kGiftsMinimum = 1000;
constexpr std::int64_t kGiftsMinimumPercent = 2;
constexpr std::int64_t kGiftsCapPercent = 15;
constexpr std::int64_t kInterestAfter2021Cap = 150000;
constexpr std::int64_t kInterestCap = 300000;
constexpr std::int64_t kSavingsCap = 48000;
constexpr std::int64_t kSmallestBonus = 100;

}  // namespace

std::int64_t DeductiblePensionContributions(std::int64_t contributions, int tax_year) {
  const auto caps = core::statutory::settlement_deduction_caps(tax_year);
  // A year without caps in the statutory table deducts nothing. Otherwise only the part above the
  // threshold counts: 500 above it gives 500, at or below it gives 0, never a negative deduction.
  if (!caps) return 0;
  return std::max<std::int64_t>(0, contributions - caps->pension_own_threshold);
}

namespace {

// The label kind 'D' is the one Load and EnsureReconciliationFile pass when they read or write the
// label, so the three have to change together.
TPayrollFileSpec RzdSpec() {
  return {.file_name = "RZ25RD.DTA", .record_length = kRzdFileRecordLength, .label_kind = 'D',
          .display_names = {"Roční zúčtování daně", "Ročního zúčtování daně", "Ročnímu zúčtování daně"}};
}

// Whole korunas of the computation: any step out of the 32-bit range ends it.
struct RZDAmount {
  // Sums are formed in 64 bits and narrowed here, so an overflow is noticed and not wrapped:
  // 2147483647 + 1 throws. ComputeReconciliation catches the exception and returns false.
  static std::int32_t Check(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      throw std::range_error("amount out of range");
    return static_cast<std::int32_t>(v);
  }
};

// x * percent / 100 rounded to the nearest whole number, halves to the even one.
std::int64_t PercentRoundHalfEven(std::int64_t x, std::int64_t percent) {
  const std::int64_t n = x * percent;
  std::int64_t q = n / 100, r = n % 100;
  // C++ division rounds toward zero, so a negative product leaves a negative remainder. Moving it
  // into 0 to 99 lets one rounding rule serve both signs: -1650 gives -16 and -50, which become
  // -17 and 50.
  if (r < 0) {
    r += 100;
    q -= 1;
  }
  // 15 % of 110 is 16.50 and stays at the even 16; 15 % of 130 is 19.50 and goes up to 20.
  if (r > 50 || (r == 50 && q % 2 != 0)) q += 1;
  return q;
}

// A child is absent when both birth-number parts and both names are blank. A single filled text,
// such as a first name without a birth number, is enough to count the child.
bool ChildAbsent(const Type_RZD_obj& r, int child) {
  const platform::ConstByteView f = r.Fields();
  for (const std::string& t : {f.text(rzd::DITE_RC1, child), f.text(rzd::DITE_RC2, child),
                               f.text(rzd::DITE_JMENO, child), f.text(rzd::DITE_PRIJMENI, child)})
    if (!core::RemoveSpaces(t).empty()) return false;
  return true;
}

}  // namespace

// ---- the record ------------------------------------------------------------------

void Type_RZD_obj::SetDepartmentAndPersonalNumber(std::int32_t department, std::int32_t personal_number) {
  platform::ByteView f = Fields();
  f.set(rzd::STREDISKO, department);
  f.set(rzd::OSCIS, personal_number);
}

std::string Type_RZD_obj::ComposedItem(int item) const {
  const platform::ConstByteView f = Fields();
  const std::string first = f.text(rzd::JMENO), surname = f.text(rzd::PRIJMENI);
  // A blank title or a stored "0" is left out together with its space. Unlike item 5354 of the
  // refund, the titles stand around the name without commas: "Ing. First Surname Ph.D.".
  const auto title = [](const std::string& text) {
    const std::string t = core::TrimSpaces(text);
    return t.empty() || t == "0" ? std::string() : t;
  };
  switch (item) {
    case 10146: return surname + " " + first;
    case 10147: return first + " " + surname;
    case 10148: return f.text(rzd::RC1) + "/" + f.text(rzd::RC2);
    case 10149: {
      const std::string before = title(f.text(rzd::TITUL_PRED)), after = title(f.text(rzd::TITUL_ZA));
      std::string out;
      if (!before.empty()) out = before + " ";
      out += first + " " + surname;
      if (!after.empty()) out += " " + after;
      return out;
    }
    default: return {};
  }
}

// The list has to match the cases of ComposedItem; a key outside it returns false and clears
// `text`.
bool Type_RZD_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  return ComposedItemByKey(*this, key, {10146, 10147, 10148, 10149}, text, value);
}

namespace {

// Every text of the file record, each as a call of `each(field, trim_left)`:
// first name, surname, titles, note and the birth number's parts lose
// spaces on both sides, address and postcode trailing ones only.
template <class Each>
void ForEachFileText(Each each) {
  // ToFileRecord and FromFileRecord both walk this list, so a text added here is padded on writing
  // and trimmed on reading without further changes. The fields differ in type, which is why `each`
  // has to be a generic callable.
  each(rzd::JMENO, true);
  each(rzd::PRIJMENI, true);
  each(rzd::TITUL_PRED, true);
  each(rzd::TITUL_ZA, true);
  each(rzd::POZNAMKA, true);
  each(rzd::RC1, true);
  each(rzd::RC2, true);
  each(rzd::ADRESA, false);
  each(rzd::PSC, false);
}

template <class F>
constexpr bool Is(const F&, const auto& other) {
  // Fields are told apart by their offset in the record, which can be compared whatever their
  // types are.
  return F::kOffset == std::remove_cvref_t<decltype(other)>::kOffset;
}

}  // namespace

std::array<std::uint8_t, kRzdFileRecordLength> Type_RZD_obj::ToFileRecord(std::int32_t number) const {
  Type_RZD_obj copy;
  // Takes over the bytes but not employee_, which has no place in the file. The padding below then
  // happens in the copy and the record in memory keeps its texts.
  copy.rec_ = rec_;
  platform::ByteView f = copy.Fields();
  f.set(rzd::CISLO_VETY, number);
  ForEachFileText([&](const auto& field, bool trim_left) {
    std::string t = f.text(field);
    // The birth number's parts are padded but not trimmed when written; the trimming follows on
    // reading.
    const bool birth_number = Is(field, rzd::RC1) || Is(field, rzd::RC2);
    if (!birth_number) t = trim_left ? core::TrimSpaces(t) : core::TrimRepeated(" ", t, false, true);
    // The title before keeps ten characters in the file.
    const int stored = Is(field, rzd::TITUL_PRED) ? 10 : static_cast<int>(field.kWidth) - 1;
    f.set(field, core::PadRightToWidth(" ", core::utf8_substr(t, 0, stored), stored));
  });
  std::array<std::uint8_t, kRzdFileRecordLength> out{};
  // The copied range includes CISLO_VETY, so the number set above is stored in the file, unlike in
  // the refund record, whose copy ends before that field.
  std::memcpy(out.data(), copy.rec_.data(), rzd::CISLO_VETY.kOffset + rzd::CISLO_VETY.kWidth);
  return out;
}

void Type_RZD_obj::FromFileRecord(const std::uint8_t* file_record, std::int32_t number) {
  rec_.fill(0);
  std::memcpy(rec_.data(), file_record, rzd::CISLO_VETY.kOffset + rzd::CISLO_VETY.kWidth);
  platform::ByteView f = Fields();
  f.set(rzd::CISLO_VETY, number);
  // A reused object must not keep pointing to the employee of the record it held before.
  employee_ = nullptr;
  ForEachFileText([&](const auto& field, bool trim_left) {
    std::string t = f.text(field);
    t = trim_left ? core::TrimSpaces(t) : core::TrimRepeated(" ", t, false, true);
    // A stored "0" stands for no title or postcode and is read as an empty text. The test follows
    // the trimming, so a padded "0" is recognised too.
    if ((Is(field, rzd::TITUL_PRED) || Is(field, rzd::TITUL_ZA) || Is(field, rzd::PSC)) && t == "0") t.clear();
    f.set(field, t);
  });
}

// ---- the list ------------------------------------------------------------------------

TExtObjectListRZD::TExtObjectListRZD(std::uint16_t year) : TPayrollRecordList<Type_RZD_obj>(RzdSpec()), year_(year) {
  // Without start parameters no file name is set here. An empty name makes Load skip the label
  // check and RunReconciliation return false.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    SetFileName(sp->GetTaxReconciliationDir() + "RZ25RD.DTA");
}

TExtObjectListRZD::~TExtObjectListRZD() { CloseFile(); }

core::LoadResult TExtObjectListRZD::Load(core::TItemFilter filter) {
  // The label is read first: a file of another year is not loaded at all.
  if (!GetFileName().empty() && std::filesystem::exists(platform::resolve_path_case(GetFileName()))) {
    // A missing file skips this check and goes straight to the inherited Load. A label that cannot
    // be read gives NotLoaded without a message.
    std::uint16_t label_year = 0;
    try {
      // The stream lives only inside this block, so the file is closed again before the message
      // appears or the inherited Load opens it.
      auto s = TPayrollFileStream::CreateForRead(Spec(), platform::resolve_path_case(GetFileName()), 0);
      if (s->ReadFileLabel('D', false) != base::TReadLockResult::Read) return core::LoadResult::NotLoaded;
      label_year = s->Label()->Year;
    } catch (const std::exception&) {
      return core::LoadResult::NotLoaded;
    }
    // Stands outside the try block on purpose of the result: thrown inside, the exception would be
    // caught above and a wrong year would look like an ordinary NotLoaded.
    if (label_year != kRzdLabelYear) {
      core::InformOk("Chyba", std::string(kWrongYear) + "\rVyberte správný (v souboru je: " +
                                  std::to_string(label_year) + ")");
      throw std::runtime_error(kWrongYear);
    }
  }
  return TPayrollRecordList<Type_RZD_obj>::Load(std::move(filter));
}

bool TExtObjectListRZD::BeginEdit() {
  if (TPayrollRecordList<Type_RZD_obj>::BeginEdit()) return true;
  std::error_code ec;
  // The message about a locked file appears only if the file is there; when it is missing or no
  // name is set, the caller gets just the false.
  if (!GetFileName().empty() && std::filesystem::exists(platform::resolve_path_case(GetFileName()), ec))
    core::InformOk("Chyba", "Soubor je zamknutý, nelze uložit.");
  return false;
}

std::unique_ptr<core::TObject> TExtObjectListRZD::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  std::array<std::uint8_t, kRzdFileRecordLength> raw{};
  // A null result means that record n could not be read. Otherwise the caller owns the new object,
  // which carries n as its number.
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  auto item = std::make_unique<Type_RZD_obj>();
  item->FromFileRecord(raw.data(), n);
  return item;
}

bool TExtObjectListRZD::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  // The cast relies on the list holding Type_RZD_obj objects, which is what ReadRecord creates.
  const auto raw = static_cast<Type_RZD_obj&>(item).ToFileRecord(n);
  return stream.WriteRawRecord(raw, n);
}

Type_RZD_obj* TExtObjectListRZD::GetItem(int index, int) const {
  return static_cast<Type_RZD_obj*>(core::TExtObjectList::RecordAt(index, "[EOLRZD]"));
}

Type_RZD_obj* TExtObjectListRZD::FindByKey(std::int32_t employee_id, int) const {
  return FindFirst([employee_id](const Type_RZD_obj& r) { return r.EmployeeId() == employee_id; });
}

Type_RZD_obj* TExtObjectListRZD::FindByPersonalNumber(std::int32_t personal_number, int) const {
  return FindFirst([personal_number](const Type_RZD_obj& r) { return r.PersonalNumber() == personal_number; });
}

// Returns false when an amount leaves the 32-bit range or the statutory table has no value for the
// year, since value() on an empty optional throws as well. `record` is then unchanged, because the
// results are written after the try block, while `refund` may be half filled and should not be
// used.
bool TExtObjectListRZD::ComputeReconciliation(Type_RZD_obj& record, Type_VypRZD_obj& refund) {
  // Later steps rely on these zeros: gifts, bonus, applied child rebate and bonus difference are
  // set only in some branches and are read or stored regardless.
  refund.Record().fill(0);
  const platform::ConstByteView r = std::as_const(record).Fields();
  platform::ByteView v = refund.Fields();
  try {
    using A = RZDAmount;
    // 1. what the refund carries over
    v.set(vyprzd::STREDISKO, r.i32(rzd::STREDISKO));
    v.set(vyprzd::ID_ZAM, r.i32(rzd::ID_ZAM));
    v.set(vyprzd::OSCIS, r.i32(rzd::OSCIS));
    v.set(vyprzd::JMENO, r.text(rzd::JMENO));
    v.set(vyprzd::PRIJMENI, r.text(rzd::PRIJMENI));
    v.set(vyprzd::TITUL_PRED, r.text(rzd::TITUL_PRED));
    v.set(vyprzd::TITUL_ZA, r.text(rzd::TITUL_ZA));
    v.set(vyprzd::RC1, r.text(rzd::RC1));
    v.set(vyprzd::RC2, r.text(rzd::RC2));
    v.set(vyprzd::ADRESA, r.text(rzd::ADRESA));
    v.set(vyprzd::PSC, r.text(rzd::PSC));
    v.set(vyprzd::SLEVA_MANZEL, r.u16(rzd::SLEVA_MANZEL));
    v.set(vyprzd::MESIC_ZPRACOVANI, r.u8(rzd::MESIC_ZPRACOVANI));
    v.set(vyprzd::MESIC_ZADOSTI, r.u8(rzd::MESIC_ZADOSTI));
    v.set(vyprzd::POL5309, r.i32(rzd::POL141));
    v.set(vyprzd::PRIJEM, r.i32(rzd::PRIJEM));
    v.set(vyprzd::ZALOHY, r.i32(rzd::ZALOHY));
    v.set(vyprzd::BONUS_VYPLACENY, r.i32(rzd::BONUS_VYPLACENY));
    v.set(vyprzd::UROKY, r.i32(rzd::UROKY));
    v.set(vyprzd::UROKY_OD_2021, r.i32(rzd::UROKY_OD_2021));
    v.set(vyprzd::POL5321, r.i32(rzd::POL9543));
    v.set(vyprzd::POL5322, r.i32(rzd::POL9544));
    v.set(vyprzd::POL5344, r.i32(rzd::POL9516));
    v.set(vyprzd::POL5343, r.i32(rzd::POL10030));
    v.set(vyprzd::POL5333, r.i32(rzd::POL9547));
    v.set(vyprzd::POL5340, r.i32(rzd::POL9583));
    v.set(vyprzd::SLEVA_EXEKUCE, r.i32(rzd::SLEVA_EXEKUCE));
    // 2. the other employers
    for (int k = 1; k <= 5; ++k) {
      // Prijem, zalohy and the paid bonus already hold this employer's amounts and grow with each
      // of the five others: 400000 with 50000 and 20000 gives 470000. Each addition is checked, so
      // an overflow cannot hide in a partial sum.
      v.set(vyprzd::PRIJEM, A::Check(std::int64_t{v.i32(vyprzd::PRIJEM)} + r.i32(rzd::PRIJEM_JINI, k)));
      v.set(vyprzd::ZALOHY, A::Check(std::int64_t{v.i32(vyprzd::ZALOHY)} + r.i32(rzd::ZALOHY_JINI, k)));
      v.set(vyprzd::BONUS_VYPLACENY,
            A::Check(std::int64_t{v.i32(vyprzd::BONUS_VYPLACENY)} + r.i32(rzd::BONUS_JINI, k)));
    }
    // Read after the loop, so the gift limits, the tax base and the bonus condition all use the
    // income from all employers.
    const std::int64_t income = v.i32(vyprzd::PRIJEM);
    // 3. the taxpayer's rebate
    v.set(vyprzd::SLEVA_POPLATNIK, A::Check(std::int64_t{core::statutory::taxpayer_credit(kRzdTaxYear).value()} * 12));
    v.set(vyprzd::POL136, 0);
    // 4. children, every month at December's rate
    std::int64_t children = 0;
    for (int c = 1; c <= 12; ++c) {
      // Order marks left in the months of a child without name and birth number bring no rebate.
      if (ChildAbsent(record, c)) continue;
      for (int m = 1; m <= 12; ++m)
        children += ChildTaxRebate(r.ch(rzd::DITE_PORADI, c, m), 12, kRzdTaxYear, r.u8(rzd::DITE_ZTPP, c, m) == 1);
    }
    v.set(vyprzd::SLEVA_DETI, A::Check(children));
    // 5. disability by month
    const std::int64_t card = core::statutory::disability_credit(kRzdTaxYear, 1).value();
    const std::int64_t first = core::statutory::disability_credit(kRzdTaxYear, 2).value();
    const std::int64_t third = core::statutory::disability_credit(kRzdTaxYear, 3).value();
    std::int64_t d_card = 0, d_first = 0, d_third = 0;
    for (int m = 1; m <= 12; ++m) {
      // Codes 4 and 5 combine the card with one of the two pension rebates, so such a month adds
      // to two sums. Six months of code 2 and six of code 4 give twelve times `first` and six
      // times `card`. Other codes, 0 among them, add nothing.
      switch (r.u8(rzd::INVALIDITA, m)) {
        case 1: d_card += card; break;
        case 2: d_first += first; break;
        case 3: d_third += third; break;
        case 4: d_card += card; d_first += first; break;
        case 5: d_card += card; d_third += third; break;
        default: break;
      }
    }
    v.set(vyprzd::INVALIDITA_PRUKAZ, A::Check(d_card));
    v.set(vyprzd::INVALIDITA_1, A::Check(d_first));
    v.set(vyprzd::INVALIDITA_3, A::Check(d_third));
    // 6. gifts: deductible from 1000 or more than 2 % of the income, up to
    // 15 % of the tax base (the 2025 rule; 30 % held for 2020 to 2023 only)
    const std::int64_t gifts = r.i32(rzd::DARY);
    // Gifts are refused when they fail both tests. With an income of 40000, gifts of 900 count
    // because 2 % is 800; with 500000 the same 900 do not, as 2 % is 10000. Exactly 1000 passes at
    // any income.
    if (!(gifts < kGiftsMinimum && gifts <= income * kGiftsMinimumPercent / 100)) {
      // The cap is taken from the income before the other deductions: 500000 allows 75000, so
      // gifts of 100000 are cut to that.
      const std::int64_t cap = PercentRoundHalfEven(income, kGiftsCapPercent);
      v.set(vyprzd::DARY, A::Check(gifts <= cap ? gifts : cap));
    }
    // 7. interest
    if (v.i32(vyprzd::UROKY_OD_2021) > kInterestAfter2021Cap)
      v.set(vyprzd::UROKY_OD_2021, static_cast<std::int32_t>(kInterestAfter2021Cap));
    // The newer loans are capped first and the older ones get what is left of the joint limit.
    // With 250000 older and 180000 newer interest, the newer becomes 150000 and the older 300000 -
    // 150000 = 150000. In the other order the older interest would lose too much.
    if (std::int64_t{v.i32(vyprzd::UROKY)} + v.i32(vyprzd::UROKY_OD_2021) > kInterestCap)
      v.set(vyprzd::UROKY, A::Check(kInterestCap - v.i32(vyprzd::UROKY_OD_2021)));
    // 8. savings and insurance: of the two products with a state
    // contribution only what is above the yearly threshold
    std::int64_t savings =
        DeductiblePensionContributions(std::int64_t{v.i32(vyprzd::POL5333)} + v.i32(vyprzd::POL5321), kRzdTaxYear) +
        v.i32(vyprzd::POL5343) + v.i32(vyprzd::POL5322) + v.i32(vyprzd::POL5340) + v.i32(vyprzd::POL5344);
    // The two products with a state contribution are added before the threshold is taken off, so
    // it is subtracted once and not per product. This cap then holds for all the products
    // together.
    if (savings > kSavingsCap) savings = kSavingsCap;
    // 9. base and tax
    std::int64_t base = income - v.i32(vyprzd::DARY) - v.i32(vyprzd::UROKY) - savings - v.i32(vyprzd::UROKY_OD_2021);
    // Deductions may exceed the income; the base then ends at 0 and not below.
    if (base < 0) base = 0;
    std::int32_t base32 = A::Check(base);
    std::int32_t tax = 0;
    // A base of 0 skips the tax function and leaves the tax at 0.
    if (base32 >= 1) tax = AnnualIncomeTax(base32, kRzdTaxYear);
    v.set(vyprzd::ZAKLAD_DANE, base32);
    // 10. the taxpayer's rebates
    v.set(vyprzd::DAN, tax);
    std::int64_t after = std::int64_t{tax} - v.i32(vyprzd::SLEVA_POPLATNIK) - v.i32(vyprzd::SLEVA_MANZEL) -
                         v.i32(vyprzd::INVALIDITA_1) - v.i32(vyprzd::INVALIDITA_3) -
                         v.i32(vyprzd::INVALIDITA_PRUKAZ) - v.i32(vyprzd::SLEVA_EXEKUCE);
    // These rebates can bring the tax down to 0 but no further: tax 20000 with rebates of 30000
    // leaves 0, and the remaining 10000 are lost. Only the child rebate can turn into money paid
    // out.
    if (after < 0) after = 0;
    v.set(vyprzd::DAN_PO_SLEVACH, A::Check(after));
    // 11.
    v.set(vyprzd::VRATKA_DANE, A::Check(std::int64_t{v.i32(vyprzd::ZALOHY)} - v.i32(vyprzd::DAN_PO_SLEVACH)));
    // 12. the child rebate and the bonus
    const std::int64_t bonus_min_income =
        std::int64_t{core::statutory::child_bonus_min_income(kRzdTaxYear).value()} * 6;
    // The rebate for children before it is split into the part used against the tax and the part
    // paid as a bonus.
    const std::int32_t rebate = v.i32(vyprzd::SLEVA_DETI);
    // Entered also without any rebate if bonuses were paid during the year. With enough income, a
    // paid bonus of 3000 and no rebate then give a difference of -3000.
    if (rebate > 0 || v.i32(vyprzd::BONUS_VYPLACENY) != 0) {
      const std::int32_t due = v.i32(vyprzd::DAN_PO_SLEVACH);
      if (due > rebate) {
        v.set(vyprzd::SLEVA_DETI_UPLATNENA, rebate);
      } else {
        // The tax is used up first. Tax 10000 against a rebate of 27000 applies 10000 and leaves a
        // bonus of 17000, provided the income reaches the limit. With equal amounts the bonus is
        // 0.
        v.set(vyprzd::SLEVA_DETI_UPLATNENA, due);
        if (income >= bonus_min_income) v.set(vyprzd::BONUS, A::Check(std::int64_t{rebate} - due));
      }
      // A bonus of 99 is dropped, one of 100 stays. This has to come before the difference is
      // formed, so that a dropped bonus is not counted as payable.
      if (v.i32(vyprzd::BONUS) < kSmallestBonus) v.set(vyprzd::BONUS, 0);
      // Replaces the amount from step 11, now with the child rebate in it. Advances of 15000, tax
      // 10000 and an applied rebate of 10000 return 15000; a negative result means that too little
      // was withheld.
      v.set(vyprzd::VRATKA_DANE,
            A::Check(std::int64_t{v.i32(vyprzd::ZALOHY)} - due + v.i32(vyprzd::SLEVA_DETI_UPLATNENA)));
      if (income >= bonus_min_income)
        v.set(vyprzd::BONUS_DOPLATEK, A::Check(std::int64_t{v.i32(vyprzd::BONUS)} - v.i32(vyprzd::BONUS_VYPLACENY)));
    }
  } catch (const std::exception&) {
    return false;
  }
  // 13. the results
  platform::ByteView out = record.Fields();
  // Reached only when every step succeeded, so a failed computation leaves both results of the
  // record as they were.
  out.set(rzd::BONUS_DOPLATEK, v.i32(vyprzd::BONUS_DOPLATEK));
  out.set(rzd::VRATKA_DANE, v.i32(vyprzd::VRATKA_DANE));
  return true;
}

// For callers that need just the two results in the record; the refund filled on the way is thrown
// away.
bool TExtObjectListRZD::ComputeRecord(Type_RZD_obj& copy) const {
  Type_VypRZD_obj scratch;
  return ComputeReconciliation(copy, scratch);
}

// Works on a copy of each record and puts it back afterwards. It changes the list in memory and
// writes no refund file, unlike RunReconciliation.
bool TExtObjectListRZD::RecomputeAll() {
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_RZD_obj*>(Items(i));
    Type_RZD_obj copy;
    copy.SetRecord(r->Record());
    if (copy.Settles() && copy.RequestMonth() != 0) {
      (void)ComputeRecord(copy);
    } else {
      // An employee who no longer settles or has not asked must not keep the amounts of an earlier
      // computation.
      copy.Fields().set(rzd::BONUS_DOPLATEK, 0);
      copy.Fields().set(rzd::VRATKA_DANE, 0);
    }
    r->SetRecord(copy.Record());
  }
  return true;
}

// The refund file lies in the folder of the loaded settlement file, under the name that
// TransferPeriodRefunds looks for. Empty when the list has no file name.
std::string TExtObjectListRZD::RefundFilePath() const {
  if (GetFileName().empty()) return {};
  return (std::filesystem::path(GetFileName()).parent_path() / "RZ25VRD.DTA").string();
}

// All refunds are collected before anything is written, so one bad employee stops the run with the
// old file intact. An empty list also leaves that file alone, but a list in which nobody settles
// replaces it with an empty one.
bool TExtObjectListRZD::RunReconciliation(bool show_final_message) {
  if (Count() == 0) return false;
  const std::string path = RefundFilePath();
  if (path.empty()) return false;
  std::vector<Type_VypRZD_obj> refunds;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_RZD_obj*>(Items(i));
    if (!r->Settles() || r->RequestMonth() == 0) continue;
    Type_VypRZD_obj refund;
    // Computes on the record in the list itself, so its two results are updated together with the
    // refund.
    if (!ComputeReconciliation(*r, refund)) {
      // The refund file of the last good run stays as it was.
      core::InformOk("Chyba", "Výpočet ročního zúčtování daně neproveden.\rChybná data u zaměstnance IdZam: " +
                                  std::to_string(r->EmployeeId()) + " - opravte si prosím");
      return false;
    }
    refunds.push_back(std::move(refund));
  }
  // Written beside the old file and put in its place in one step.
  if (!platform::write_file_atomically(platform::resolve_path_case(path), RefundFileBytes(refunds))) return false;
  if (show_final_message)
    core::InformOk("Info", "Výpočet ročního zúčtování daně je ukončen.\rMůžete pokračovat prohlížením a tiskem sestav");
  return true;
}

// Same routine as for refund records, with the offsets and code pages of this layout.
void AnonymizeReconciliationRecord(std::span<std::uint8_t> record) {
  AnonymiseReconciliationTexts(record, kRzdAnonLayout);
}

// Returns true when the file exists or has just been made. For the next year the name takes the
// last two digits of the processing year, with a leading zero if needed: a year ending in 07 gives
// "RZ07RD.DTA".
bool EnsureReconciliationFile(bool next_year) {
  const base::TParamSpust_obj& sp = base::StartParams();
  const std::string name =
      next_year ? "RZ" + core::IntToStrPadLeft("0", base::kProcessingYear % 100, 2) + "RD.DTA" : RzdSpec().file_name;
  const std::string path = sp.GetTaxReconciliationDir() + name;
  std::error_code ec;
  // Existence is enough here; the label of a file already present is checked later, by Load.
  if (std::filesystem::exists(platform::resolve_path_case(path), ec)) return true;
  bool written = false;
  try {
    // The error code keeps this call from throwing. If the folder cannot be made, creating the
    // file below fails and leads to the same message.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    static const TPayrollFileSpec spec = RzdSpec();
    auto stream = TPayrollFileStream::CreateNew(spec, path, 0);
    written = stream && stream->WriteFileLabel('D', true);
  } catch (const std::exception&) {
    written = false;
  }
  if (written) return true;
  // A file without its label would pass for made the next time.
  std::filesystem::remove(path, ec);
  core::InformOk("Chyba", "Nelze založit jmenovku souboru ročního zúčtování");
  return false;
}

}  // namespace pel::payrolldata
