/*
 * Keeps tax certificates as fixed-layout byte records and gives access to their fields by item
 * code. The helpers at the top turn a code into an offset, and the record's getters and setters
 * read or write the bytes there, so the offsets are the file format itself. TPotZdPStream moves
 * records between file and memory, trimming texts and swapping empty disability texts for dashes
 * on the way. TExtObjectListPotZdP chooses between a generated and an edited file, loads it, and
 * reports back when it is destroyed. Records are written by their position, which starts at 1.
 */
#include "payrolldata/certificates/U_PotZdP.h"

#include <cstring>
#include <limits>

#include "core/text/S_NUM.h"
#include "params/files/CompanyPeriod.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kGenerated = "MZ_NPZP.DTA";
constexpr const char* kEdited = "MZ_EPZP.DTA";

// The children's entries lie in two separate blocks of the record, four in the first and eight in
// the annex.
constexpr std::size_t kOwnChildren = 109;
constexpr std::size_t kAnnexChildren = 1210;
// Each text sits 6 bytes into its disability row, after two month bytes and a four-byte amount:
// 629 + 6 = 635. With its length byte it takes 51 bytes, so the first ends where row two begins,
// at 686, and the second ends at 743.
constexpr std::size_t kSlotTexts[2] = {635, 692};
constexpr std::size_t kSlotCapacity = 50;

// Places of the child entry's texts and their capacities.
struct TextField {
  // The capacity leaves out the length byte, so a text occupies capacity + 1 bytes: the first name
  // at 0 with capacity 20 ends just before the surname at 21.
  std::size_t at, capacity;
};
// These are the texts that get trimmed on reading and writing. The birth number at 50 is not among
// them, so it passes through as stored.
constexpr TextField kChildTexts[] = {{0, 20}, {21, 28}, {62, 13}, {81, 13}, {100, 13}, {119, 8}};

// Disability rows: first month, last month, an amount, then the degree text.
constexpr std::size_t kDisabilityRows[2] = {629, 686};

// The places of the fields the creation and the editor fill, from 743 on.
constexpr std::size_t kTaxPeriodAt = 743;          // text[4]
// Neighbouring fields touch: 748 plus a length byte and 27 characters gives 776, where the income
// months start. Widening one field would run into the next.
constexpr std::size_t kDeclarationMonthsAt = 748;  // text[27]
constexpr std::size_t kIncomeMonthsAt = 776;       // text[27]
constexpr std::size_t kSettledAt = 804;            // u8
constexpr std::size_t kBonusTopUpAt = 825;         // u8
constexpr std::size_t kMarksAt = 842;              // six u8 flags
constexpr std::size_t kBirthNumberAt = 847;        // text[11]
constexpr std::size_t kAddressAt = 859;            // text[90]
constexpr std::size_t kPostalCodeAt = 950;         // text[6]
constexpr std::size_t kDepartmentAt = 957;         // i32
constexpr std::size_t kBirthOrDateAt = 966;        // text[20]
constexpr std::size_t kSequenceAt = 1003;          // i32
constexpr std::size_t kSettlementLettersAt = 1007; // five i32

// Gives the place of a four-byte amount. A code without one throws instead of falling back to some
// offset, so a wrong code cannot overwrite another field.
std::size_t AmountOffset(int code) {
  switch (code) {
    case 5508: return 8;
    case kPzpIncomeTo31: return 12;
    case kPzpAdditionalIncome: return 16;
    case kPzpAdvancesRow2: return 20;
    case kPzpAdvancesRow4: return 24;
    case 5575: return 36;
    case kPzpOverpaidBySettlement: return 805;
    case kPzpUnderpaidBySettlement: return 813;
    case kPzpOverpaidTax: return 821;
    case kPzpBonusDifference: return 826;
    case kPzpInsuranceRow14: return 830;
    case kPzpLifeInsurance: return 962;
    case kPzpPensionInsuranceSupplement: return 987;
    case kPzpPensionSavings: return 991;
    case kPzpPensionInsurance: return 995;
    case kPzpInvestmentProduct: return 999;
    case 5652:
    case 5653:
    case 5654:
    case 5655:
    // The five codes map to consecutive four-byte amounts: 5654 gives 1007 + 4 * 2 = 1015.
    case 5656: return kSettlementLettersAt + 4 * static_cast<std::size_t>(code - 5652);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není částka");
  }
}

std::size_t ByteOffset(int code) {
  switch (code) {
    case kPzpFirstMonth: return 4;
    case kPzpLastMonth: return 5;
    case kPzpDeclared: return 6;
    case kPzpWholePeriod: return 7;
    case kPzpSettled: return kSettledAt;
    case kPzpBonusTopUp: return kBonusTopUpAt;
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není bajt");
  }
}

TextField TextOf(int code) {
  switch (code) {
    case kPzpTaxPeriod: return {kTaxPeriodAt, 4};
    case kPzpDeclarationMonths: return {kDeclarationMonthsAt, 27};
    case kPzpIncomeMonths: return {kIncomeMonthsAt, 27};
    case kPzpAddress: return {kAddressAt, 90};
    case kPzpPostalCode: return {kPostalCodeAt, 6};
    case kPzpBirthOrDate: return {kBirthOrDateAt, 20};
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není text");
  }
}

// A date takes four bytes: day, month, then a two-byte year. The employee's date at 28 thus ends
// right before the personal number at 32.
std::size_t DateOffset(int code) {
  switch (code) {
    case kPzpOverpaidReturnedOn: return 809;
    case kPzpUnderpaidReturnedOn: return 817;
    case kPzpReplacesOn: return 834;
    case kPzpIssuedOn: return 838;
    case kPzpEmployeeDate: return 28;
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není datum");
  }
}

// Rows count from 1 here, whereas SlotText counts its slots from 0. Row 2 starts at 686.
std::size_t RowOffset(int row) {
  if (row != 1 && row != 2) throw core::RangeError("Řádek invalidity mimo rozsah: " + std::to_string(row));
  return kDisabilityRows[row - 1];
}

TextField NameField(int code) {
  switch (code) {
    case kPzpFirstName: return {40, 20};
    case kPzpSurname: return {61, 28};
    case kPzpTitle: return {90, 15};
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není jméno");
  }
}

// Entries count from 1, up to 4 in the record's own block and 8 in the annex. The range check
// protects the memcpy calls in ChildEntry and SetChildEntry from leaving the block.
std::size_t ChildOffset(bool annex, int n) {
  if (n < 1 || n > (annex ? 8 : 4)) throw core::RangeError("Dítě potvrzení mimo rozsah: " + std::to_string(n));
  return (annex ? kAnnexChildren : kOwnChildren) + kChildRebateLength * static_cast<std::size_t>(n - 1);
}

// Adds in 64 bits, since overflow of a signed 32-bit sum would be undefined and could not be
// tested afterwards. For example, 2000000000 + 200000000 exceeds 2147483647 and throws.
std::int32_t CheckedSum(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Přetečení součtu položek potvrzení");
  return static_cast<std::int32_t>(sum);
}

// Strips blanks at both ends; other white space stays. A text of blanks alone gives an empty
// string.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The trimming both directions of the stream apply to a stored record.
void TrimStoredTexts(std::uint8_t* data) {
  // Runs over both blocks in one count: n 0 to 3 are the own entries, n 4 to 11 the annex entries
  // 1 to 8.
  for (std::size_t n = 0; n < 12; ++n) {
    std::uint8_t* entry = data + (n < 4 ? kOwnChildren + n * kChildRebateLength
                                        : kAnnexChildren + (n - 4) * kChildRebateLength);
    for (const TextField& f : kChildTexts) TrimShortStringRight(entry + f.at, f.capacity);
  }
  for (std::size_t at : kSlotTexts) TrimShortStringRight(data + at, kSlotCapacity);
}

}  // namespace

// ---- child entries ----------------------------------------------------------------

std::string Type_PotZdpSlevaDeti_obj::FirstName() const { return CertificateText(rec_.data(), 20); }
std::string Type_PotZdpSlevaDeti_obj::Surname() const { return CertificateText(rec_.data() + 21, 28); }
std::string Type_PotZdpSlevaDeti_obj::BirthNumber() const { return CertificateText(rec_.data() + 50, 11); }
// The three month texts are 19 bytes apart, at 62, 81 and 100. An order outside 1 to 3 gives an
// empty text, and the setter ignores it, unlike the certificate's lookups, which throw.
std::string Type_PotZdpSlevaDeti_obj::RebateMonths(int order) const {
  if (order < 1 || order > 3) return {};
  return CertificateText(rec_.data() + 62 + 19 * static_cast<std::size_t>(order - 1), 13);
}
std::string Type_PotZdpSlevaDeti_obj::ZtpMonths() const { return CertificateText(rec_.data() + 119, 8); }
void Type_PotZdpSlevaDeti_obj::SetFirstName(const std::string& text) { PutCertificateText(rec_.data(), 20, text); }
void Type_PotZdpSlevaDeti_obj::SetSurname(const std::string& text) { PutCertificateText(rec_.data() + 21, 28, text); }
void Type_PotZdpSlevaDeti_obj::SetBirthNumber(const std::string& text) {
  PutCertificateText(rec_.data() + 50, 11, text);
}
void Type_PotZdpSlevaDeti_obj::SetRebateMonths(int order, const std::string& text) {
  if (order < 1 || order > 3) return;
  PutCertificateText(rec_.data() + 62 + 19 * static_cast<std::size_t>(order - 1), 13, text);
}
void Type_PotZdpSlevaDeti_obj::SetZtpMonths(const std::string& text) { PutCertificateText(rec_.data() + 119, 8, text); }

// A name or a birth number makes an entry count as filled. Months alone do not, and neither do
// blanks.
bool IsChildRebateEntryFilled(const Type_PotZdpSlevaDeti_obj& entry) {
  return !Trimmed(entry.FirstName()).empty() || !Trimmed(entry.Surname()).empty() ||
         !Trimmed(entry.BirthNumber()).empty();
}

// The cast is unchecked, so the list must hold nothing but child entries.
Type_PotZdpSlevaDeti_obj* TExtObjectListPotZdpSlevaDeti::GetItem(int index) const {
  return static_cast<Type_PotZdpSlevaDeti_obj*>(core::TExtObjectList::RecordAt(index));
}

// ---- certificate ------------------------------------------------------------------

Type_PotZdP_obj::Type_PotZdP_obj() = default;
Type_PotZdP_obj::~Type_PotZdP_obj() = default;

std::int32_t Type_PotZdP_obj::EmployeeId() const { return platform::le::get_i32(data_.data()); }
void Type_PotZdP_obj::SetEmployeeId(std::int32_t id) { platform::le::put_i32(data_.data(), id); }
// Several amounts start at odd offsets, such as 805, so they are read and written through the byte
// helpers and not through an int32 pointer.
std::int32_t Type_PotZdP_obj::Amount(int code) const { return platform::le::get_i32(data_.data() + AmountOffset(code)); }
void Type_PotZdP_obj::SetAmount(int code, std::int32_t value) {
  platform::le::put_i32(data_.data() + AmountOffset(code), value);
}

core::TYPDATUM Type_PotZdP_obj::EmployeeDate() const { return Date(kPzpEmployeeDate); }
void Type_PotZdP_obj::SetEmployeeDate(core::TYPDATUM date) { SetDate(kPzpEmployeeDate, date); }

// The first month is the row's first byte and the last month the one after it, so the last month
// of row 2 is at 687.
std::uint8_t Type_PotZdP_obj::DisabilityMonth(int row, bool last) const { return data_[RowOffset(row) + (last ? 1 : 0)]; }
void Type_PotZdP_obj::SetDisabilityMonth(int row, bool last, std::uint8_t month) {
  data_[RowOffset(row) + (last ? 1 : 0)] = month;
}

std::uint8_t Type_PotZdP_obj::Byte(int code) const { return data_[ByteOffset(code)]; }
void Type_PotZdP_obj::SetByte(int code, std::uint8_t value) { data_[ByteOffset(code)] = value; }

std::string Type_PotZdP_obj::Text(int code) const {
  const TextField f = TextOf(code);
  return CertificateText(data_.data() + f.at, f.capacity);
}
void Type_PotZdP_obj::SetText(int code, const std::string& text) {
  const TextField f = TextOf(code);
  PutCertificateText(data_.data() + f.at, f.capacity, text);
}

core::TYPDATUM Type_PotZdP_obj::Date(int code) const {
  const std::size_t at = DateOffset(code);
  return {data_[at], data_[at + 1], platform::le::get_u16(data_.data() + at + 2)};
}
void Type_PotZdP_obj::SetDate(int code, core::TYPDATUM date) {
  const std::size_t at = DateOffset(code);
  data_[at] = date.DEN;
  data_[at + 1] = date.MES;
  platform::le::put_u16(data_.data() + at + 2, date.ROK);
}

// The numeric value of Mark is the distance from the first flag, so reordering the enumeration
// would change which stored flag each name means. Any non-zero byte reads as set; SetMark stores 0
// or 1.
bool Type_PotZdP_obj::MarkSet(Mark mark) const { return data_[kMarksAt + static_cast<std::size_t>(mark)] != 0; }
void Type_PotZdP_obj::SetMark(Mark mark, bool on) { data_[kMarksAt + static_cast<std::size_t>(mark)] = on ? 1 : 0; }

std::string Type_PotZdP_obj::BirthNumber() const { return CertificateText(data_.data() + kBirthNumberAt, 11); }
void Type_PotZdP_obj::SetBirthNumber(const std::string& text) {
  PutCertificateText(data_.data() + kBirthNumberAt, 11, text);
}
std::int32_t Type_PotZdP_obj::Department() const { return platform::le::get_i32(data_.data() + kDepartmentAt); }
void Type_PotZdP_obj::SetDepartment(std::int32_t department) {
  platform::le::put_i32(data_.data() + kDepartmentAt, department);
}
std::int32_t Type_PotZdP_obj::SequenceNumber() const { return platform::le::get_i32(data_.data() + kSequenceAt); }
void Type_PotZdP_obj::SetSequenceNumber(std::int32_t number) {
  platform::le::put_i32(data_.data() + kSequenceAt, number);
}

std::int32_t Type_PotZdP_obj::PersonalNumber() const { return platform::le::get_i32(data_.data() + 32); }
void Type_PotZdP_obj::SetPersonalNumber(std::int32_t number) { platform::le::put_i32(data_.data() + 32, number); }

std::string Type_PotZdP_obj::Name(int code) const {
  const TextField f = NameField(code);
  return CertificateText(data_.data() + f.at, f.capacity);
}
void Type_PotZdP_obj::SetName(int code, const std::string& text) {
  const TextField f = NameField(code);
  PutCertificateText(data_.data() + f.at, f.capacity, text);
}

// Slot 0 is the text of disability row 1; any other number gives that of row 2.
std::string Type_PotZdP_obj::SlotText(int slot) const {
  return CertificateText(data_.data() + kSlotTexts[slot == 0 ? 0 : 1], kSlotCapacity);
}
void Type_PotZdP_obj::SetSlotText(int slot, const std::string& text) {
  PutCertificateText(data_.data() + kSlotTexts[slot == 0 ? 0 : 1], kSlotCapacity, text);
}

// Hands out a copy, so changes to it reach the certificate through SetChildEntry.
Type_PotZdpSlevaDeti_obj::Buffer Type_PotZdP_obj::ChildEntry(bool annex, int n) const {
  Type_PotZdpSlevaDeti_obj::Buffer b{};
  std::memcpy(b.data(), data_.data() + ChildOffset(annex, n), kChildRebateLength);
  return b;
}
void Type_PotZdP_obj::SetChildEntry(bool annex, int n, const Type_PotZdpSlevaDeti_obj::Buffer& entry) {
  std::memcpy(data_.data() + ChildOffset(annex, n), entry.data(), kChildRebateLength);
}

// Throws a RangeError when the sum does not fit in 32 bits, and so does TotalAdvances. GetItem
// passes that on for the two total codes.
std::int32_t Type_PotZdP_obj::TaxBase() const {
  return CheckedSum(Amount(kPzpIncomeTo31), Amount(kPzpAdditionalIncome));
}
std::int32_t Type_PotZdP_obj::TotalAdvances() const {
  return CheckedSum(Amount(kPzpAdvancesRow2), Amount(kPzpAdvancesRow4));
}

// Answers by code; the key matters just for codes not listed here, which go to the base class.
// Numbers fill both value and text, while texts set value to 0 so that no earlier number is left
// in it.
bool Type_PotZdP_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  auto answer_number = [&](std::int32_t v) {
    value = v;
    text = std::to_string(v);
    return true;
  };
  auto answer_text = [&](const std::string& s) {
    value = 0;
    text = ComposedItemText(s);
    return true;
  };
  // Joins the trimmed names with a blank and adds the title after a comma if there is one:
  // "Novák", "Jan" and "Ing." give "Novák Jan, Ing.".
  auto with_title = [&](const std::string& a, const std::string& b) {
    std::string s = Trimmed(a) + " " + Trimmed(b);
    if (const std::string title = Trimmed(Name(kPzpTitle)); !title.empty()) s += ", " + title;
    return s;
  };
  switch (code) {
    case kPzpEmployeeId: return answer_number(EmployeeId());
    case 5508:
    case kPzpIncomeTo31:
    case kPzpAdditionalIncome:
    case kPzpAdvancesRow2:
    case kPzpAdvancesRow4:
    case 5575: return answer_number(Amount(code));
    case kPzpPersonalNumber: return answer_number(PersonalNumber());
    case kPzpFirstName:
    case kPzpSurname:
    case kPzpTitle: return answer_text(Name(code));
    case kPzpSurnameFirst: return answer_text(with_title(Name(kPzpSurname), Name(kPzpFirstName)));
    case kPzpFirstNameFirst: return answer_text(with_title(Name(kPzpFirstName), Name(kPzpSurname)));
    case kPzpTotalAdvances: return answer_number(TotalAdvances());
    case kPzpTaxBase: return answer_number(TaxBase());
    default: return records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
  }
}

// Kind 1 builds the list of the own entries, kind 2 that of the annex; other kinds change nothing.
// A null filter keeps every entry it is offered. The list holds copies, so editing them does not
// alter the record. Building again destroys the previous list of that kind, and pointers obtained
// from ChildRebateList become invalid.
void Type_PotZdP_obj::BuildChildRebateList(int kind, const TChildRebateFilter& filter) {
  if (kind != 1 && kind != 2) return;
  auto list = std::make_unique<TExtObjectListPotZdpSlevaDeti>(kind);
  const bool annex = kind == 2;
  for (int n = 1; n <= (annex ? 2 : 1); ++n) {
    auto entry = std::make_unique<Type_PotZdpSlevaDeti_obj>(ChildEntry(annex, n));
    if (!filter || filter(*entry)) list->Add(std::move(entry));
  }
  (annex ? annex_children_ : own_children_) = std::move(list);
}

// The certificate keeps ownership. The result is null for an unknown kind and for a list that has
// not been built yet.
TExtObjectListPotZdpSlevaDeti* Type_PotZdP_obj::ChildRebateList(int kind) const {
  return kind == 1 ? own_children_.get() : kind == 2 ? annex_children_.get() : nullptr;
}

// Compares year and month and ignores the day. Without a company period the answer is false.
bool IsCertificateEndingThisMonth(const Type_PotZdP_obj& certificate) {
  params::ICompanyPeriod* period = params::CompanyPeriod();
  if (!period) return false;
  const core::TYPDATUM d = certificate.EmployeeDate();
  return d.ROK == period->PeriodYear() && d.MES == period->PeriodMonth();
}

// ---- stream -----------------------------------------------------------------------

int TPotZdPStream::ReadCertificate(Type_PotZdP_obj& record, std::int32_t n) {
  // Cleared first, so a failed read leaves an empty record and not the previous certificate's
  // data. The position is set after success alone, so a failure keeps the old one.
  record.Record().fill(0);
  std::array<std::uint8_t, kPotZdPFileRecordLength> raw{};
  if (!ReadCertificateRecord(*this, raw, n)) return 3;
  std::memcpy(record.Record().data(), raw.data(), kPotZdPStoredLength);
  // Trimming comes before the length test below, so a slot that trimming empties gets the dashes
  // too.
  TrimStoredTexts(record.Record().data());
  for (std::size_t at : kSlotTexts)
    if (record.Record()[at] == 0) PutCertificateText(record.Record().data() + at, kSlotCapacity, "--");
  record.SetPosition(n);
  return 0;
}

bool TPotZdPStream::WriteCertificate(const Type_PotZdP_obj& record) {
  // Positions start at 1, so a record without a place in the file is refused.
  if (record.Position() < 1) return false;
  std::array<std::uint8_t, kPotZdPFileRecordLength> raw{};
  // Works on a copy because the record is const and should keep its dashes in memory. Bytes beyond
  // the stored length go out as zeros.
  std::memcpy(raw.data(), record.Record().data(), kPotZdPStoredLength);
  TrimStoredTexts(raw.data());
  // Undoes what ReadCertificate put in: a slot holding exactly "--" is zeroed over all 51 bytes.
  // Dashes typed by a user are therefore stored as an empty text as well.
  for (std::size_t at : kSlotTexts)
    if (raw[at] == 2 && raw[at + 1] == '-' && raw[at + 2] == '-') std::memset(raw.data() + at, 0, kSlotCapacity + 1);
  return WriteCertificateRecord(*this, raw, record.Position());
}

bool TPotZdPStream::ReadParameters(Type_ParPotZdP_obj::Buffer& params) { return ReadCertificateParameters(*this, params); }

bool TPotZdPStream::WriteParameters(const Type_ParPotZdP_obj::Buffer& params) {
  return WriteCertificateParameters(*this, params);
}

// ---- list -------------------------------------------------------------------------

TExtObjectListPotZdP::TExtObjectListPotZdP(std::string folder) : TCertificateList(std::move(folder)) { InitSortFunctions(); }

// The file is closed before MarkCertificateEdited is called. A list last filled by LoadCurrent
// skips that call, because its files may be the December ones and not those Path gives here.
TExtObjectListPotZdP::~TExtObjectListPotZdP() {
  parameters_.reset();
  CloseFile();
  if (!loaded_current_) MarkCertificateEdited(*this, loaded_generated_, Path(kGenerated), Path(kEdited));
}

// Leaves a parameters object behind in any case. Without a stream it is made from zeros, and a
// failed read is not reported.
void TExtObjectListPotZdP::ReadFileHeader() {
  Type_ParPotZdP_obj::Buffer b{};
  if (stream_) (void)stream_->ReadParameters(b);
  parameters_ = std::make_unique<Type_ParPotZdP_obj>();
  parameters_->SetRecord(b);
}

// Does nothing until parameters and a stream exist. The change is noted after a successful write,
// not before.
void TExtObjectListPotZdP::WriteFileHeader() {
  if (!parameters_ || !stream_) return;
  Type_ParPotZdP_obj::Buffer b{};
  parameters_->GetRecord(b);
  if (stream_->WriteParameters(b)) NoteFileChanged(GetFileName());
}

core::LoadResult TExtObjectListPotZdP::Load(core::TItemFilter filter) {
  // Both load methods set this flag, since the destructor goes by the latest load. The same holds
  // for loaded_generated_, which is passed to the file choice here and to MarkCertificateEdited at
  // the end.
  loaded_current_ = false;
  return LoadCertificates(ChooseCertificateFile(Path(kGenerated), Path(kEdited), loaded_generated_), 1, filter);
}

core::LoadResult TExtObjectListPotZdP::LoadCurrent(core::TItemFilter filter) {
  loaded_current_ = true;
  std::string generated = Path(kGenerated), edited = Path(kEdited);
  // A folder given to the constructor takes precedence. The December paths replace the usual ones
  // when there is no folder and start parameters are available; otherwise the files are the same
  // as in Load.
  if (folder_.empty())
    if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
      generated = sp->GetDecemberNpzpFilePath();
      edited = sp->GetDecemberEpzpFilePath();
    }
  return LoadCertificates(ChooseCertificateFile(generated, edited, loaded_generated_), 1, filter);
}

Type_PotZdP_obj* TExtObjectListPotZdP::FindByEmployeeId(std::int32_t id) const { return FindBy(&Type_PotZdP_obj::EmployeeId, id); }

Type_PotZdP_obj* TExtObjectListPotZdP::FindByPersonalNumber(std::int32_t number) const {
  return FindBy(&Type_PotZdP_obj::PersonalNumber, number);
}

bool TExtObjectListPotZdP::WriteCertificate(const Type_PotZdP_obj& record) {
  // A record that has no position yet cannot be written through, as there is no place in the file
  // to put it.
  if (record.Position() < 1) return false;
  return WriteThrough(record);
}

}  // namespace pel::payrolldata
