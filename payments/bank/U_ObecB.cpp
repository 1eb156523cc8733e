/*
 * Keeps a payment order as one fixed-length byte image and converts it to and from the slightly
 * different record of the order-set file. The accessors and GetItemByKey read straight from the
 * image, so copying the image copies the order's stored data. Saving a set turns each image into a
 * file record and writes all records in one go; loading reads record by record through
 * TObecBStream and rebuilds the orders. The kinds in a set are not in the records: they travel as
 * a bit set that is also spelled out in the file name.
 */
#include "payments/bank/U_ObecB.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/files/S_Soubor.h"
#include "payments/bank/bank_code_tables.h"
#include "payrolldata/banks/U_BankyC.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payments::bank {

namespace {

// Says which spaces a text loses on its way between image and file. Trailing keeps leading spaces,
// None keeps both ends.
enum class Trim : std::uint8_t { Both, Trailing, None };

// A length byte at the offset, then up to chars bytes, so a text takes chars + 1 bytes in either
// layout: item 2 starts at image offset 5 with 6 chars and ends at 11, and item 3 starts at 12.
// The item number is the one used in the OBBnn keys.
struct TextItem {
  int item;
  std::size_t image;
  std::size_t file;
  std::size_t chars;
  // Concerns the file side alone; in the image every text is CP1250.
  bool kamenicky;
  Trim trim;
};

// File offsets run ahead of image offsets by 1, then by 5 from item 7 on, because file bytes 5 and
// 68 to 71 belong to no field. From item 21 the lead is 2, since the order group shrinks from four
// bytes to one. An offset changed here must still fit the neighbouring entries in kCopied and the
// accessors.
constexpr TextItem kTexts[] = {
    {2, 5, 6, 6, false, Trim::Both},        {3, 12, 13, 10, false, Trim::Both},
    {5, 25, 26, 20, true, Trim::Trailing},  {6, 46, 47, 20, true, Trim::Trailing},
    {7, 67, 72, 6, false, Trim::Both},      {8, 74, 79, 10, false, Trim::Both},
    {10, 87, 92, 10, false, Trim::Both},    {12, 100, 105, 10, false, Trim::Both},
    {13, 111, 116, 28, true, Trim::Trailing}, {21, 159, 161, 11, false, Trim::None},
    {22, 171, 173, 34, false, Trim::None},  {27, 216, 218, 11, false, Trim::None},
    {28, 228, 230, 34, false, Trim::None},
};

// Null means the item is not a text. GetItemByKey then goes on to the number items, while Text and
// SetText throw.
const TextItem* FindText(int item) {
  for (const TextItem& t : kTexts)
    if (t.item == item) return &t;
  return nullptr;
}

std::string Trimmed(std::string_view text, Trim trim) {
  switch (trim) {
    case Trim::Both: return core::TrimSpaces(text);
    case Trim::Trailing: return core::TrimRepeated(" ", text, false, true);
    case Trim::None: return std::string(text);
  }
  // Reached only by a value outside the three enumerators; it gives the function a result on that
  // path too.
  return std::string(text);
}

// Fields copied between image and file unchanged: (image, file, bytes).
struct Copied {
  std::size_t image;
  std::size_t file;
  std::size_t bytes;
};
// Together with kTexts and the group at image offset 140, these ranges cover the image without a
// hole. The group is left out because its width changes, so both conversions handle it by hand. A
// new image field needs an entry in one of the tables, or it is lost on saving.
constexpr Copied kCopied[] = {{0, 0, 1},     {1, 1, 4},     {23, 24, 2},   {85, 90, 2},   {98, 103, 2},
                              {144, 146, 4}, {148, 150, 1}, {149, 151, 1}, {150, 152, 4}, {154, 156, 4},
                              {158, 160, 1}, {206, 208, 1}, {207, 209, 4}, {211, 213, 4}, {215, 217, 1}};

// Payouts and other deductions together count as all deductions, so the pair gives 'S' just like
// the single all-deductions bit. The pair has to be tested first, or it would come out as 'V'.
char KindLetter2(std::uint16_t kinds) {
  const bool all = (kinds & kKindAllDeductions) != 0 ||
                   ((kinds & kKindPayouts) != 0 && (kinds & kKindOtherDeductions) != 0);
  if (all) return 'S';
  if (kinds & kKindPayouts) return 'V';
  if (kinds & kKindOtherDeductions) return 'D';
  return 'x';
}

// Day, month, then the year as a little-endian word: bytes 15, 3, 0xE8, 0x07 are 15 March 2024.
// The values are not checked.
TYPDATUM DateAt(const std::uint8_t* p) { return TYPDATUM{p[0], p[1], platform::le::get_u16(p + 2)}; }
void PutDate(std::uint8_t* p, TYPDATUM d) {
  p[0] = d.DEN;
  p[1] = d.MES;
  platform::le::put_u16(p + 2, d.ROK);
}

}  // namespace

// ---- kinds sets ---------------------------------------------------------------------------

std::string OrderSetBaseName(int bank_type, std::uint16_t kinds) {
  // Each position has a fixed meaning, with 'x' for an absent kind, because KindsFromFileName
  // reads the letters back by index. Bank type 5 with advances and payouts gives "B05ZVxxx".
  std::string name = "B" + core::IntToStrPadLeft("0", bank_type, 2);
  name += (kinds & kKindAdvances) ? 'Z' : 'x';
  name += KindLetter2(kinds);
  name += (kinds & kKindFunds) ? 'F' : 'x';
  name += (kinds & kKindLevies) ? 'O' : 'x';
  // Advances weigh 4 and settlement 1, so the digit is 4, 1 or 5 for both, and 'x' replaces a
  // zero.
  const int savings = 4 * ((kinds & kKindSavingsAdvances) != 0) + ((kinds & kKindSavingsSettlement) != 0);
  name += savings == 0 ? 'x' : static_cast<char>('0' + savings);
  return name;
}

std::string OrderSetFileName(int bank_type, std::uint16_t kinds) { return OrderSetBaseName(bank_type, kinds) + ".DTA"; }

// Reverses OrderSetBaseName for a name with or without folder and extension; the leading letter
// and the bank type are not looked at. "B05ZVxx5.DTA" gives advances, payouts and both savings
// kinds.
std::uint16_t KindsFromFileName(std::string_view name) {
  const std::string base = std::filesystem::path(std::string(name)).filename().string();
  // Index 7 is read below, so a shorter name yields the empty set.
  if (base.size() < 8) return 0;
  std::uint16_t kinds = 0;
  if (base[3] == 'Z') kinds |= kKindAdvances;
  // 'S' comes back as the all-deductions bit even when the name was built from payouts plus other
  // deductions, so compare sets by name or letter, not by raw bits.
  if (base[4] == 'S') kinds |= kKindAllDeductions;
  else if (base[4] == 'V') kinds |= kKindPayouts;
  else if (base[4] == 'D') kinds |= kKindOtherDeductions;
  if (base[5] == 'F') kinds |= kKindFunds;
  if (base[6] == 'O') kinds |= kKindLevies;
  if (base[7] >= '0' && base[7] <= '9') {
    const int d = base[7] - '0';
    if (d & 4) kinds |= kKindSavingsAdvances;
    if (d & 1) kinds |= kKindSavingsSettlement;
  }
  return kinds;
}

// The caption doubles as a lookup key in FindKindsByCaption, so its words and their order must
// stay the same wherever it is compared.
Type_SestavaMnozina_obj::Type_SestavaMnozina_obj(std::uint16_t kinds) : kinds_(kinds) {
  std::string c;
  if (kinds & kKindAdvances) c += "Zálohy ";
  switch (KindLetter2(kinds)) {
    case 'S': c += "Srážky "; break;
    case 'V': c += "Výplaty "; break;
    case 'D': c += "Další srážky "; break;
    default: break;
  }
  if (kinds & kKindFunds) c += "Fondy ";
  if (kinds & kKindLevies) c += "Odvody ";
  if (kinds & kKindSavingsAdvances) c += "Spořitel (zálohy) ";
  if (kinds & kKindSavingsSettlement) c += "Spořitel (vyúčtování) ";
  // Every part ends in a space and the last one is cut here. An empty set has no part, and
  // pop_back on an empty string is undefined.
  if (!c.empty()) c.pop_back();
  caption_ = c;
}

// The first match wins, which matters because different bit sets can share a caption. Zero means
// no set has it.
std::uint16_t TObjectListSestavaMnozina::FindKindsByCaption(std::string_view caption) const {
  for (const auto& s : sets_)
    if (s.Caption() == caption) return s.Kinds();
  return 0;
}

std::uint16_t TObjectListSestavaMnozina::AllCreatedKinds() const {
  std::uint16_t all = 0;
  for (const auto& s : sets_) all |= s.Kinds();
  return all;
}

// ---- the order ------------------------------------------------------------------------------

Type_ObecB_obj::Type_ObecB_obj(std::uint8_t bank_type, std::uint16_t kinds) : kinds_(kinds) { image_[0] = bank_type; }

std::unique_ptr<Type_ObecB_obj> Type_ObecB_obj::CreateFromRecord(const Image& image, std::uint8_t bank_type,
                                                                 std::uint16_t kinds) {
  auto o = std::make_unique<Type_ObecB_obj>(bank_type, kinds);
  // The whole image is replaced, including the bank type the constructor has just put in byte 0,
  // so the record's own byte is the one that stays.
  o->image_ = image;
  return o;
}

// Takes over the stored data and the bank link, but not the kinds or the links to employee,
// deduction kind and wage item.
std::unique_ptr<Type_ObecB_obj> Type_ObecB_obj::CreateCopy(const Type_ObecB_obj& order) {
  auto o = std::make_unique<Type_ObecB_obj>(order.BankType(), 0);
  o->image_ = order.image_;
  o->bank_ = order.bank_;
  return o;
}

std::unique_ptr<Type_ObecB_obj> Type_ObecB_obj::CreateSummary(const Type_ObecB_obj& order) {
  auto o = CreateCopy(order);
  o->kinds_ = order.kinds_;
  // Byte 158 marks the order as a summary and byte 148 is cleared, the same byte that is cleared
  // for levies on reading. The employee link stays unset, as CreateCopy leaves it.
  o->image_[158] = 1;
  o->image_[148] = 0;
  o->deduction_kind_ = order.deduction_kind_;
  o->wage_item_ = order.wage_item_;
  return o;
}

std::int32_t Type_ObecB_obj::Amount() const { return platform::le::get_i32(image_.data() + 1); }
void Type_ObecB_obj::SetAmount(std::int32_t crowns) { platform::le::put_i32(image_.data() + 1, crowns); }

std::string Type_ObecB_obj::Text(int item) const {
  const TextItem* t = FindText(item);
  if (!t) throw std::invalid_argument("OBB" + std::to_string(item) + " is no text");
  // Trims on every read, so the spaces kept by Trim::Trailing and Trim::None are visible only in
  // the raw image and the file.
  return core::TrimSpaces(payrolldata::GetShortString(std::span<const std::uint8_t>(image_), t->image, t->chars, kBankCp1250));
}

void Type_ObecB_obj::SetText(int item, std::string_view text) {
  const TextItem* t = FindText(item);
  if (!t) throw std::invalid_argument("OBB" + std::to_string(item) + " is no text");
  payrolldata::PutShortString(std::span<std::uint8_t>(image_), t->image, t->chars, text, kBankCp1250);
}

std::uint16_t Type_ObecB_obj::OrdererBankCode() const { return platform::le::get_u16(image_.data() + 23); }
void Type_ObecB_obj::SetOrdererBankCode(std::uint16_t code) { platform::le::put_u16(image_.data() + 23, code); }
std::uint16_t Type_ObecB_obj::RecipientBankCode() const { return platform::le::get_u16(image_.data() + 85); }
void Type_ObecB_obj::SetRecipientBankCode(std::uint16_t code) { platform::le::put_u16(image_.data() + 85, code); }
std::uint16_t Type_ObecB_obj::ConstantSymbol() const { return platform::le::get_u16(image_.data() + 98); }
void Type_ObecB_obj::SetConstantSymbol(std::uint16_t symbol) { platform::le::put_u16(image_.data() + 98, symbol); }
std::int32_t Type_ObecB_obj::OrderGroup() const { return platform::le::get_i32(image_.data() + 140); }
void Type_ObecB_obj::SetOrderGroup(std::int32_t group) { platform::le::put_i32(image_.data() + 140, group); }
std::int32_t Type_ObecB_obj::Creditor() const { return platform::le::get_i32(image_.data() + 144); }
void Type_ObecB_obj::SetCreditor(std::int32_t creditor) { platform::le::put_i32(image_.data() + 144, creditor); }
std::int32_t Type_ObecB_obj::RecipientCode() const { return platform::le::get_i32(image_.data() + 150); }
void Type_ObecB_obj::SetRecipientCode(std::int32_t code) { platform::le::put_i32(image_.data() + 150, code); }
std::int32_t Type_ObecB_obj::EmployeeId() const { return platform::le::get_i32(image_.data() + 154); }
void Type_ObecB_obj::SetEmployeeId(std::int32_t id) { platform::le::put_i32(image_.data() + 154, id); }
TYPDATUM Type_ObecB_obj::IssueDate() const { return DateAt(image_.data() + 207); }
void Type_ObecB_obj::SetIssueDate(TYPDATUM date) { PutDate(image_.data() + 207, date); }
TYPDATUM Type_ObecB_obj::DueDate() const { return DateAt(image_.data() + 211); }
void Type_ObecB_obj::SetDueDate(TYPDATUM date) { PutDate(image_.data() + 211, date); }

// Zero-filled to fixed widths, so equal accounts give equal texts: prefix 19, number 123457 and
// bank 100 become "000019-0000123457/0100". WriteAboOrder compares these texts to find a change of
// account.
std::string Type_ObecB_obj::OrdererAccountText() const {
  return core::PadLeftToWidth("0", Text(2), 6) + "-" + core::PadLeftToWidth("0", Text(3), 10) + "/" +
         core::IntToStrPadLeft("0", OrdererBankCode(), 4);
}

std::string Type_ObecB_obj::OrdererAccountKey() const {
  return core::PadLeftToWidth("0", Text(2), 6) + core::PadLeftToWidth("0", Text(3), 10) +
         core::IntToStrPadLeft("0", OrdererBankCode(), 4);
}

// True means the key is known, not that there is a value: a missing linked record or an
// inapplicable group leaves text empty and value 0, as does an unknown key, which returns false.
bool Type_ObecB_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  auto ask = [&](records::Type_Data_obj* r) {
    if (r) (void)r->GetItemByKey(key, text, value);
    return true;
  };
  auto number = [&](std::int64_t n) {
    value = static_cast<double>(n);
    text = core::Int64ToString(n);
    return true;
  };
  static constexpr std::string_view kEmployeeKeys[] = {"Y1a", "Y1e", "JmenoTituly", "Y1b", "Y104a", "Jmeno"};
  static constexpr std::string_view kKindKeys[] = {"DruhS", "NazSr", "SU",    "UcetD", "Vykon", "NaklS", "OsUc1",
                                                   "OsUc2", "OsUc3", "FakM1", "FakM2", "UcPD",  "UcPMD", "ZkrSr"};
  if (std::find(std::begin(kEmployeeKeys), std::end(kEmployeeKeys), key) != std::end(kEmployeeKeys))
    return ask(employee_);
  if (std::find(std::begin(kKindKeys), std::end(kKindKeys), key) != std::end(kKindKeys)) return ask(deduction_kind_);
  if (key == "Nazev" || key == "THPr.UcetD") return ask(wage_item_);
  if (key == "bcKVy") return ask(bank_);
  // For funds, Creditor packs two numbers: the code in the low 16 bits and the fund number in the
  // high 16. 131077 splits into code 5 and number 2. The unsigned cast keeps both parts from
  // turning negative.
  if (key == "v_ob_KodFond") return number(static_cast<std::uint32_t>(Creditor()) % 65536);
  if (key == "v_ob_CisloFond") return number(static_cast<std::uint32_t>(Creditor()) / 65536);
  if (key == "v_ob_Veritel") {
    const std::int32_t g = OrderGroup();
    if (g == kGroupPayout || g == kGroupAdvance || g == kGroupOtherDeduction) return number(Creditor());
    if (g == kGroupFund) return number(static_cast<std::uint32_t>(Creditor()) % 65536);
    // Other groups have no creditor to show, so the text stays empty and callers can tell that
    // from a real 0.
    return true;
  }
  auto account = [&](int prefix_item, int number_item, std::string_view separator) {
    const std::string p = Text(prefix_item);
    text = p.empty() ? Text(number_item) : p + std::string(separator) + Text(number_item);
    return true;
  };
  if (key == "vg_HPucetPK") return account(2, 3, " - ");
  if (key == "vg_HPucetPJ") return account(7, 8, " - ");
  if (key == "vg_HSOFucetPJ") {
    text = core::WrapIfNotZero("", Text(7), "-") + Text(8);
    return true;
  }
  // The number takes exactly two digits: "OBB04" is accepted, "OBB4" is not.
  if (key.size() == 5 && key.substr(0, 3) == "OBB") {
    int code = 0;
    const int item = core::ValInt(key.substr(3), code);
    if (code != 0) return false;
    if (FindText(item)) {
      text = Text(item);
      return true;
    }
    switch (item) {
      case 1: return number(Amount());
      // The text is set after number() because that call writes it unpadded; code 100 ends as
      // value 100 and text "0100".
      case 4: number(OrdererBankCode()); text = core::IntToStrPadLeft("0", OrdererBankCode(), 4); return true;
      case 9: number(RecipientBankCode()); text = core::IntToStrPadLeft("0", RecipientBankCode(), 4); return true;
      case 11: number(ConstantSymbol()); text = core::IntToStrPadLeft("0", ConstantSymbol(), 4); return true;
      case 14: return number(OrderGroup());
      case 15: return number(Creditor());
      case 16: return number(IsSummedOrder());
      case 17: return number(OrdererCode());
      case 18: return number(RecipientCode());
      case 19: return number(EmployeeId());
      case 20: return number(IsSummary());
      case 23: return number(Charges());
      case 26: return number(DeductionKind());
      default: return false;
    }
  }
  return false;
}

std::string Type_ObecB_obj::ItemText(std::string_view key) {
  std::string t;
  double v = 0;
  (void)GetItemByKey(key, t, v);
  return t;
}

// The deduction kind's account goes before the wage item's. A blank account counts as missing and
// falls through to the next source; with neither, the result is empty.
std::string Type_ObecB_obj::LinkDebitAccount() const {
  std::string t;
  double v = 0;
  if (deduction_kind_ && deduction_kind_->GetItemByKey("UcetD", t, v) && !core::IsBlank(t)) return core::TrimSpaces(t);
  if (wage_item_ && wage_item_->GetItemByKey("THPr.UcetD", t, v) && !core::IsBlank(t)) return core::TrimSpaces(t);
  return {};
}

// ---- the order-set file ---------------------------------------------------------------------

std::array<std::uint8_t, kObecBFileRecordLength> ObecBFileRecord(const Type_ObecB_obj::Image& image) {
  // Starts zeroed, so file bytes that no table covers are written as 0 and equal images give equal
  // records.
  std::array<std::uint8_t, kObecBFileRecordLength> out{};
  for (const Copied& c : kCopied) std::copy_n(image.begin() + static_cast<long>(c.image), c.bytes,
                                              out.begin() + static_cast<long>(c.file));
  const std::int32_t group = platform::le::get_i32(image.data() + 140);
  // One signed byte holds the group in the file, so only values from -128 to 127 survive a save
  // and reload.
  out[145] = static_cast<std::uint8_t>(static_cast<std::int8_t>(group));
  const std::span<const std::uint8_t> in(image);
  for (const TextItem& t : kTexts) {
    const std::string text = Trimmed(payrolldata::GetShortString(in, t.image, t.chars, kBankCp1250), t.trim);
    payrolldata::PutShortString(std::span<std::uint8_t>(out), t.file, t.chars, text, t.kamenicky ? kBankKamenicky : kBankCp1250);
  }
  return out;
}

Type_ObecB_obj::Image ObecBImageFromFile(std::span<const std::uint8_t> record) {
  Type_ObecB_obj::Image image{};
  for (const Copied& c : kCopied)
    std::copy_n(record.begin() + static_cast<long>(c.file), c.bytes, image.begin() + static_cast<long>(c.image));
  // The cast through a signed byte restores negative groups: 0xFF becomes -1, not 255.
  const std::int32_t group = static_cast<std::int8_t>(record[145]);
  platform::le::put_i32(image.data() + 140, group);
  if (group == kGroupLevy) image[148] = 0;  // levies are never summed
  for (const TextItem& t : kTexts) {
    const std::string text = Trimmed(payrolldata::GetShortString(record, t.file, t.chars, t.kamenicky ? kBankKamenicky : kBankCp1250), t.trim);
    payrolldata::PutShortString(std::span<std::uint8_t>(image), t.image, t.chars, text, kBankCp1250);
  }
  return image;
}

TObecBStream::TObecBStream(const std::string& path, const params::TOpenSpec& spec)
    : params::TExtFixedFileStream(path, spec, kObecBFileRecordLength) {}

std::unique_ptr<TObecBStream> TObecBStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TObecBStream>(path, params::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TObecBStream> TObecBStream::CreateNew(const std::string& path) {
  return std::make_unique<TObecBStream>(path, params::TOpenSpec::ForNew(1));
}

// Returns 0 on success and 3 on failure. A short read fails silently, a stream exception also
// shows a message, and in both cases the caller's image is left unchanged.
int TObecBStream::ReadOrder(Type_ObecB_obj::Image& image, std::int32_t n) {
  std::array<std::uint8_t, kObecBFileRecordLength> raw{};
  try {
    if (!ReadRawRecord(raw, n)) return 3;
  } catch (const params::TVeryCommonFileStreamException& e) {
    platform::show_message(platform::kInfoCaption, std::string("Chyba -") + e.what(), 'W');
    return 3;
  }
  image = ObecBImageFromFile(raw);
  return 0;
}

// Unlike ReadOrder, a stream exception gives no message here; the false result is the only sign.
bool TObecBStream::WriteOrder(const Type_ObecB_obj::Image& image, std::int32_t n) {
  const auto raw = ObecBFileRecord(image);
  try {
    return WriteRawRecord(raw, n);
  } catch (const params::TVeryCommonFileStreamException&) {
    return false;
  }
}

bool WriteOrderSetFile(const std::string& path, const std::vector<const Type_ObecB_obj*>& orders) {
  // Put in place whole: a set (or the Spořitel file) half written by a run
  // killed part way would read as a damaged file.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(orders.size() * kObecBFileRecordLength);
  for (const Type_ObecB_obj* o : orders) {
    const auto raw = ObecBFileRecord(o->RecordImage());
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  return platform::write_file_atomically(path, std::span<const std::uint8_t>(bytes));
}

// The records do not say which kinds they belong to, so the caller passes them in. The result is
// the complete set or an exception, never a partial list.
std::vector<std::unique_ptr<Type_ObecB_obj>> ReadOrderSetFile(const std::string& path, std::uint16_t kinds) {
  auto stream = TObecBStream::CreateForRead(path, 0);
  // A size that is not a whole number of records points to a cut or foreign file, so it is refused
  // before any record is read.
  if (stream->GetFileSize() % kObecBFileRecordLength != 0)
    throw params::TVeryCommonFileStreamException(
        102, "Soubor " + path + " není regulérní soubor {délka}");
  std::vector<std::unique_ptr<Type_ObecB_obj>> orders;
  const std::int32_t count = stream->GetRecordCount();
  for (std::int32_t i = 0; i < count; ++i) {
    Type_ObecB_obj::Image image{};
    if (stream->ReadOrder(image, i) != 0)
      throw params::TVeryCommonFileStreamException(103, "Soubor " + path + " nelze přečíst");
    orders.push_back(Type_ObecB_obj::CreateFromRecord(image, image[0], kinds));
  }
  return orders;
}

}  // namespace pel::payments::bank
