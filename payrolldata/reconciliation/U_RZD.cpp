/*
 * Turns the yearly tax records of employees into refund records and writes the refunds out as one
 * file. A record is a byte buffer addressed by fixed offsets, its texts kept behind a length byte,
 * and the computation reads and writes it in place. The list brings records in through ReadRecord
 * and FromFileRecord and sends them back through WriteRecord and ToFileRecord. RunReconciliation
 * and RecomputeAll share ComputeReconciliation, which builds the refund field by field in an order
 * the later steps rely on, then puts two results back into the source record. Both work on the
 * records in memory, so the list has to be filled before either is called.
 */
#include "payrolldata/reconciliation/U_RZD.h"

#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/constants/statutory_values.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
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

// Shared by the list and by EnsureReconciliationFile, so a newly made file and a loaded one agree
// on record length and label kind. The display names are three grammatical forms of the same Czech
// title.
TPayrollFileSpec RzdSpec() {
  TPayrollFileSpec s;
  s.file_name = "RZ25RD.DTA";
  s.record_length = kRzdFileRecordLength;
  s.label_kind = 'D';
  s.display_names = {"Roční zúčtování daně", "Ročního zúčtování daně", "Ročnímu zúčtování daně"};
  return s;
}

// The offset is that of the length byte; the characters start one byte later, so a field takes
// width + 1 bytes.
struct TextField {
  std::size_t offset;
  int width;
  bool trim_left;
};
// First name, surname, titles, note, birth-number parts lose spaces on both
// sides; address and postcode trailing ones only.
constexpr TextField kTexts[] = {{16, 28, true},  {298, 28, true}, {327, 15, true}, {343, 15, true},
                                {359, 254, true}, {614, 6, true}, {621, 4, true},  {57, 55, false},
                                {113, 6, false}};

// For a text of spaces only, find_last_not_of gives npos, npos + 1 wraps to 0 and the result is
// empty.
std::string TrimRight(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// Whole korunas of the computation: any step out of the 32-bit range ends it.
struct Amount {
  // Callers add and subtract in 64 bits and narrow only here, so an overflow becomes an exception
  // that ComputeReconciliation turns into false, not a wrapped amount.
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
  // Division truncates toward zero, so a negative remainder is moved into 0 to 99 and the quotient
  // lowered to match: -150 gives -1 and -50, then -2 and 50.
  if (r < 0) {
    r += 100;
    q -= 1;
  }
  // With 15 percent, 10 gives 150, so quotient 1 and remainder 50; 1 is odd and becomes 2. 30
  // gives 450, so quotient 4 and remainder 50; 4 is even and stays.
  if (r > 50 || (r == 50 && q % 2 != 0)) q += 1;
  return q;
}

// A child slot counts as empty only when all four of its texts are blank; one filled text is
// enough to keep it. Offsets are relative to the slot's base, and trim_left plays no part here.
bool ChildAbsent(const Type_RZD_obj& r, std::size_t base) {
  for (TextField f : {TextField{1, 6, true}, TextField{8, 4, true}, TextField{17, 20, true}, TextField{38, 35, true}})
    if (!core::RemoveSpaces(r.Text(base + f.offset, f.width)).empty()) return false;
  return true;
}

}  // namespace

// ---- the record ------------------------------------------------------------------

std::int32_t Type_RZD_obj::Int(std::size_t offset) const { return platform::le::get_i32(rec_.data() + offset); }
// Many field offsets are odd, 125 or 189 for example, so values go through the little-endian byte
// helpers instead of a pointer cast.
void Type_RZD_obj::SetInt(std::size_t offset, std::int32_t value) { platform::le::put_i32(rec_.data() + offset, value); }

std::string Type_RZD_obj::Text(std::size_t offset, int width) const {
  // The length byte comes from the file and may exceed the field, so it is limited to the width to
  // keep the read inside this field.
  const int len = std::min<int>(rec_[offset], width);
  return core::ToUtf8(kCp1250, std::string(reinterpret_cast<const char*>(rec_.data() + offset + 1), len));
}

void Type_RZD_obj::SetText(std::size_t offset, int width, const std::string& text) {
  // The cut is made after conversion to the single-byte code page, so width counts characters and
  // no UTF-8 sequence is split.
  const std::string bytes = core::FromUtf8(kCp1250, text).substr(0, static_cast<std::size_t>(width));
  // The whole field is cleared first, otherwise the tail of a longer earlier text would stay
  // behind the new one and reach the file.
  std::memset(rec_.data() + offset, 0, static_cast<std::size_t>(width) + 1);
  rec_[offset] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(rec_.data() + offset + 1, bytes.data(), bytes.size());
}

void Type_RZD_obj::SetDepartmentAndPersonalNumber(std::int32_t department, std::int32_t personal_number) {
  SetInt(8, department);
  SetInt(12, personal_number);
}

std::string Type_RZD_obj::ComposedItem(int item) const {
  const std::string first = Text(16, 28), surname = Text(298, 28);
  // A title stored as "0" means no title, the same as a blank one, so neither leaves a stray mark
  // or space in the composed name.
  const auto title = [&](std::size_t offset) {
    const std::string t = core::TrimSpaces(Text(offset, 15));
    return t.empty() || t == "0" ? std::string() : t;
  };
  switch (item) {
    case 10146: return surname + " " + first;
    case 10147: return first + " " + surname;
    case 10148: return Text(614, 6) + "/" + Text(621, 4);
    case 10149: {
      std::string out;
      if (!title(327).empty()) out = title(327) + " ";
      out += first + " " + surname;
      if (!title(343).empty()) out += " " + title(343);
      return out;
    }
    default: return {};
  }
}

// Only the four composed items are answered, and as text: value is 0 in every case. An unknown key
// empties text and gives false.
bool Type_RZD_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, 50);
  value = 0;
  for (int item : {10146, 10147, 10148, 10149}) {
    if (key == std::to_string(item)) {
      text = ComposedItem(item);
      return true;
    }
  }
  text.clear();
  return false;
}

// Works on a copy because the file form differs from the one in memory: texts are padded with
// spaces to full width, while the object keeps them trimmed. FromFileRecord undoes the padding.
std::array<std::uint8_t, kRzdFileRecordLength> Type_RZD_obj::ToFileRecord(std::int32_t number) const {
  Type_RZD_obj copy;
  copy.rec_ = rec_;
  // The record's own number lies in the last four bytes of the used part, 2699 to 2702, and is
  // renewed on both reading and writing so that it follows the actual position in the file.
  copy.SetInt(2699, number);
  for (TextField f : kTexts) {
    std::string t = copy.Text(f.offset, f.width);
    const bool birth_number = f.offset == 614 || f.offset == 621;
    // Birth-number parts are not trimmed before padding, so a leading space keeps its place; on
    // reading they are trimmed like the names.
    if (!birth_number) t = f.trim_left ? core::TrimSpaces(t) : TrimRight(t);
    // The title before keeps ten characters in the file.
    const int stored = f.offset == 327 ? 10 : f.width;
    copy.SetText(f.offset, f.width, core::PadRightToWidth(" ", core::utf8_substr(t, 0, stored), stored));
  }
  std::array<std::uint8_t, kRzdFileRecordLength> out{};
  // Only the first 2703 bytes carry data; the rest of the 3190-byte file record is written as
  // zeros.
  std::memcpy(out.data(), copy.rec_.data(), 2703);
  return out;
}

void Type_RZD_obj::FromFileRecord(const std::uint8_t* file_record, std::int32_t number) {
  rec_.fill(0);
  std::memcpy(rec_.data(), file_record, 2703);
  SetInt(2699, number);
  // The employee pointer belongs to the previous contents and is dropped, so a caller has to set
  // it again after reading.
  employee_ = nullptr;
  for (TextField f : kTexts) {
    std::string t = Text(f.offset, f.width);
    t = f.trim_left ? core::TrimSpaces(t) : TrimRight(t);
    // "0" stands for an empty value in the two titles and the postcode, and is cleared here so
    // that it does not show up as text.
    if ((f.offset == 327 || f.offset == 343 || f.offset == 113) && t == "0") t.clear();
    SetText(f.offset, f.width, t);
  }
}

// ---- the list ------------------------------------------------------------------------

TExtObjectListRZD::TExtObjectListRZD(std::uint16_t year) : TPayrollRecordList<Type_RZD_obj>(RzdSpec()), year_(year) {
  // Without start parameters the file name is not set here; Load then skips the label check, and
  // RefundFilePath returns an empty path unless a name was set otherwise.
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull())
    SetFileName(sp->GetTaxReconciliationDir() + "RZ25RD.DTA");
}

TExtObjectListRZD::~TExtObjectListRZD() { CloseFile(); }

core::LoadResult TExtObjectListRZD::Load(core::TItemFilter filter) {
  // The label is read first: a file of another year is not loaded at all.
  if (!GetFileName().empty() && std::filesystem::exists(platform::resolve_path_case(GetFileName()))) {
    std::uint16_t label_year = 0;
    try {
      auto s = TPayrollFileStream::CreateForRead(Spec(), platform::resolve_path_case(GetFileName()), 0);
      // An unreadable label, like an exception while opening, ends in NotLoaded without a message;
      // only a wrong year is reported to the user.
      if (s->ReadFileLabel('D', false) != params::TReadLockResult::Read) return core::LoadResult::NotLoaded;
      label_year = s->Label()->Year;
    } catch (const std::exception&) {
      return core::LoadResult::NotLoaded;
    }
    // This check stands outside the try block on purpose of control flow: thrown inside it, the
    // exception would be caught there and turned into a silent NotLoaded.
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
  // The message is shown only if the file exists, since a missing file or an empty name is not a
  // lock; those cases give false silently.
  if (!GetFileName().empty() && std::filesystem::exists(platform::resolve_path_case(GetFileName()), ec))
    core::InformOk("Chyba", "Soubor je zamknutý, nelze uložit.");
  return false;
}

std::unique_ptr<core::TObject> TExtObjectListRZD::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  std::array<std::uint8_t, kRzdFileRecordLength> raw{};
  if (!stream.ReadRawRecord(raw, n)) return nullptr;
  auto item = std::make_unique<Type_RZD_obj>();
  item->FromFileRecord(raw.data(), n);
  return item;
}

bool TExtObjectListRZD::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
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

bool TExtObjectListRZD::ComputeReconciliation(Type_RZD_obj& r, Type_VypRZD_obj& v) {
  // The refund starts from zeros because later steps add to its fields or leave them untouched
  // when a condition fails. After a false return it may be partly filled and should not be used.
  v.Record().fill(0);
  try {
    using A = Amount;
    // 1. what the refund carries over
    v.SetInt(4, r.Int(8));
    v.SetInt(8, r.Int(4));
    v.SetInt(12, r.Int(12));
    v.SetText(16, 28, r.Text(16, 28));
    v.SetText(222, 28, r.Text(298, 28));
    v.SetText(251, 15, r.Text(327, 15));
    v.SetText(267, 15, r.Text(343, 15));
    v.SetText(538, 6, r.Text(614, 6));
    v.SetText(545, 4, r.Text(621, 4));
    v.SetText(57, 55, r.Text(57, 55));
    v.SetText(113, 6, r.Text(113, 6));
    // The source holds this amount in 16 bits and the refund in 32, so it is widened here and not
    // copied with the pairs below.
    v.SetInt(142, platform::le::get_u16(r.Record().data() + 121));
    v.Record()[2626] = r.Record()[2162];
    v.Record()[2627] = r.Record()[169];
    // Pairs of source and target offsets for 32-bit amounts. They must be copied before the other
    // employers are added, because those sums build on fields 120, 190 and 210.
    for (auto [from, to] : {std::pair<std::size_t, std::size_t>{141, 124}, {137, 120}, {133, 190}, {193, 210},
                            {171, 162}, {53, 53}, {175, 170}, {179, 174}, {145, 2622}, {2158, 2618},
                            {189, 218}, {626, 550}, {2154, 2614}})
      v.SetInt(to, r.Int(from));
    // 2. the other employers
    for (std::size_t k = 0; k < 5; ++k) {
      // Five slots of four bytes each: incomes at 201 to 217, and the two matching series at 241
      // and 261. From here on field 120 is the income from all employers.
      v.SetInt(120, A::Check(std::int64_t{v.Int(120)} + r.Int(201 + 4 * k)));
      v.SetInt(190, A::Check(std::int64_t{v.Int(190)} + r.Int(241 + 4 * k)));
      v.SetInt(210, A::Check(std::int64_t{v.Int(210)} + r.Int(261 + 4 * k)));
    }
    const std::int64_t income = v.Int(120);
    // 3. the taxpayer's rebate
    v.SetInt(132, A::Check(std::int64_t{taxpayer_credit(kRzdTaxYear).value()} * 12));
    platform::le::put_u16(v.Record().data() + 136, 0);
    // 4. children, every month at December's rate
    std::int64_t children = 0;
    for (std::size_t c = 0; c < 12; ++c) {
      // Twelve slots of 127 bytes; the third child, c = 2, starts at 884. The month marks lie at
      // base + 82 to 93 and the matching flags at base + 96 to 107.
      const std::size_t base = 630 + 127 * c;
      if (ChildAbsent(r, base)) continue;
      for (std::size_t m = 1; m <= 12; ++m)
        children += ChildTaxRebate(static_cast<char>(r.Record()[base + 81 + m]), 12, kRzdTaxYear,
                                   r.Record()[base + 95 + m] == 1);
    }
    v.SetInt(198, A::Check(children));
    // 5. disability by month
    const std::int64_t card = disability_credit(kRzdTaxYear, 1).value();
    const std::int64_t first = disability_credit(kRzdTaxYear, 2).value();
    const std::int64_t third = disability_credit(kRzdTaxYear, 3).value();
    std::int64_t d146 = 0, d150 = 0, d154 = 0;
    for (std::size_t m = 0; m < 12; ++m) {
      // Codes 4 and 5 combine code 1 with 2 or 3. Six months of code 2 and six of code 5 give six
      // portions each in fields 150, 154 and 146; other codes add nothing.
      switch (r.Record()[157 + m]) {
        case 1: d146 += card; break;
        case 2: d150 += first; break;
        case 3: d154 += third; break;
        case 4: d146 += card; d150 += first; break;
        case 5: d146 += card; d154 += third; break;
        default: break;
      }
    }
    v.SetInt(146, A::Check(d146));
    v.SetInt(150, A::Check(d150));
    v.SetInt(154, A::Check(d154));
    // 6. gifts: deductible from 1000 or more than 2 % of the income, up to
    // 15 % of the tax base (the 2025 rule; 30 % held for 2020 to 2023 only)
    const std::int64_t gifts = r.Int(125);
    // Gifts are left out only if they fail both tests. With 800 given, an income of 30000 has a 2
    // % limit of 600, so 800 counts; at 50000 the limit is 1000 and field 158 stays 0.
    if (!(gifts < kGiftsMinimum && gifts <= income * kGiftsMinimumPercent / 100)) {
      const std::int64_t cap = PercentRoundHalfEven(income, kGiftsCapPercent);
      v.SetInt(158, A::Check(gifts <= cap ? gifts : cap));
    }
    // 7. interest
    if (v.Int(53) > kInterestAfter2021Cap) v.SetInt(53, static_cast<std::int32_t>(kInterestAfter2021Cap));
    if (std::int64_t{v.Int(162)} + v.Int(53) > kInterestCap) v.SetInt(162, A::Check(kInterestCap - v.Int(53)));
    // 8. savings and insurance
    std::int64_t savings = std::int64_t{v.Int(2618)} + v.Int(170) + v.Int(174) + v.Int(550) + v.Int(2622) + v.Int(218);
    // The limit applies to the six amounts together and only lowers the base; the single fields in
    // the refund keep the amounts entered.
    if (savings > kSavingsCap) savings = kSavingsCap;
    // 9. base and tax
    std::int64_t base = income - v.Int(158) - v.Int(162) - savings - v.Int(53);
    if (base < 0) base = 0;
    std::int32_t base32 = A::Check(base);
    std::int32_t tax = 0;
    if (base32 >= 1) tax = AnnualIncomeTax(base32, kRzdTaxYear);
    v.SetInt(178, base32);
    // 10. the taxpayer's rebates
    v.SetInt(186, tax);
    std::int64_t after = std::int64_t{tax} - v.Int(132) - v.Int(142) - v.Int(150) - v.Int(154) - v.Int(146) - v.Int(2614);
    // These rebates can bring the tax down to zero but not below it; only the child rebate in step
    // 12 can lead to a payment beyond the tax.
    if (after < 0) after = 0;
    v.SetInt(182, A::Check(after));
    // 11.
    v.SetInt(194, A::Check(std::int64_t{v.Int(190)} - v.Int(182)));
    // 12. the child rebate and the bonus
    const std::int64_t bonus_min_income = std::int64_t{child_bonus_min_income(kRzdTaxYear).value()} * 6;
    // A bonus already paid during the year opens this block even without any child rebate, so that
    // it is still set against the yearly entitlement.
    if (v.Int(198) > 0 || v.Int(210) != 0) {
      if (v.Int(182) > v.Int(198)) {
        v.SetInt(202, v.Int(198));
      } else {
        // Rebate 15000 against tax 10000: 10000 goes to field 202 and, with enough income, 5000 to
        // the bonus in 206. If 3000 was already paid, field 214 becomes 2000. With tax 20000 the
        // whole rebate fits and there is no bonus.
        v.SetInt(202, v.Int(182));
        if (income >= bonus_min_income) v.SetInt(206, A::Check(std::int64_t{v.Int(198)} - v.Int(182)));
      }
      // A yearly bonus of 99 is dropped, one of 100 is kept. This comes before field 214 is
      // computed, which can therefore be negative when more was paid during the year.
      if (v.Int(206) < kSmallestBonus) v.SetInt(206, 0);
      v.SetInt(194, A::Check(std::int64_t{v.Int(190)} - v.Int(182) + v.Int(202)));
      if (income >= bonus_min_income) v.SetInt(214, A::Check(std::int64_t{v.Int(206)} - v.Int(210)));
    }
  } catch (const std::exception&) {
    return false;
  }
  // 13. the results
  r.SetInt(290, v.Int(214));
  r.SetInt(294, v.Int(194));
  return true;
}

bool TExtObjectListRZD::ComputeRecord(Type_RZD_obj& copy) const {
  Type_VypRZD_obj scratch;
  return ComputeReconciliation(copy, scratch);
}

bool TExtObjectListRZD::RecomputeAll() {
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_RZD_obj*>(Items(i));
    Type_RZD_obj copy;
    copy.SetRecord(r->Record());
    // Both the settle flag and a request month are required, the same condition as in
    // RunReconciliation. Other records get zero results, so nothing remains from an earlier run.
    // If the computation fails, the copy still holds the previous results and they are kept.
    if (copy.Settles() && copy.RequestMonth() != 0) {
      (void)ComputeRecord(copy);
    } else {
      copy.SetInt(290, 0);
      copy.SetInt(294, 0);
    }
    r->SetRecord(copy.Record());
  }
  return true;
}

std::string TExtObjectListRZD::RefundFilePath() const {
  if (GetFileName().empty()) return {};
  return (std::filesystem::path(GetFileName()).parent_path() / "RZ25VRD.DTA").string();
}

// All refunds are gathered in memory before anything is written. The results are put into the
// list's own records along the way, so after a stop at a faulty record those before it already
// hold new values. An empty list, a missing path or a failed write gives false without a message
// here.
bool TExtObjectListRZD::RunReconciliation(bool show_final_message) {
  if (Count() == 0) return false;
  const std::string path = RefundFilePath();
  if (path.empty()) return false;
  std::vector<Type_VypRZD_obj> refunds;
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_RZD_obj*>(Items(i));
    if (!r->Settles() || r->RequestMonth() == 0) continue;
    Type_VypRZD_obj refund;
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

void AnonymizeReconciliationRecord(std::span<std::uint8_t> record) {
  AnonymiseReconciliationTexts(record, kRzdAnonLayout);
}

bool EnsureReconciliationFile(bool next_year) {
  const params::TParamSpust_obj& sp = params::StartParams();
  const std::string name =
      next_year ? "RZ" + core::IntToStrPadLeft("0", params::kProcessingYear % 100, 2) + "RD.DTA" : RzdSpec().file_name;
  const std::string path = sp.GetTaxReconciliationDir() + name;
  std::error_code ec;
  // Existence alone decides; neither the label nor its year is looked at here, that is left to
  // Load.
  if (std::filesystem::exists(platform::resolve_path_case(path), ec)) return true;
  bool written = false;
  try {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    static const TPayrollFileSpec spec = RzdSpec();
    // The stream lives only inside the try block, so it is released before the removal below is
    // attempted.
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
