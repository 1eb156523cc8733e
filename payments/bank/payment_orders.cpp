/*
 * Keeps a payment order as a fixed byte image with links to the payroll records behind it, and
 * moves that image to and from the order-set file. Two field lists drive both directions of the
 * conversion, so the image and the file layout cannot drift apart; the order group is converted
 * separately because its width differs. The links are not part of the file record, so an order
 * read back has only what its image holds. Items are answered by key, either from a linked record
 * or computed from the image. The kinds of a set are encoded in its file name.
 */
#include "payments/bank/payment_orders.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "payments/bank/bank_code_tables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payments::bank {

namespace {

// Trailing keeps leading blanks as part of the text, and None passes the field on with all its
// blanks.
enum class Trim : std::uint8_t { Both, Trailing, None };

namespace ob = obecb;
namespace of = obecbfile;
using TFileRecord = platform::ByteRecord<of::kSize>;

// Calls fn(item, image field, file field, trim) for every text item: how
// each is trimmed when it moves between the order and its file.
template <class Fn>
void ForEachText(Fn&& fn) {
  // Text, SetText, IsTextItem and both file conversions work from this list. A text item missing
  // here would be rejected by the accessors and lost on saving.
  fn(2, ob::OBB02, of::OBB02, Trim::Both);
  fn(3, ob::OBB03, of::OBB03, Trim::Both);
  fn(5, ob::OBB05, of::OBB05, Trim::Trailing);
  fn(6, ob::OBB06, of::OBB06, Trim::Trailing);
  fn(7, ob::OBB07, of::OBB07, Trim::Both);
  fn(8, ob::OBB08, of::OBB08, Trim::Both);
  fn(10, ob::OBB10, of::OBB10, Trim::Both);
  fn(12, ob::OBB12, of::OBB12, Trim::Both);
  fn(13, ob::OBB13, of::OBB13, Trim::Trailing);
  fn(21, ob::OBB21, of::OBB21, Trim::None);
  fn(22, ob::OBB22, of::OBB22, Trim::None);
  fn(27, ob::OBB27, of::OBB27, Trim::None);
  fn(28, ob::OBB28, of::OBB28, Trim::None);
}

// Calls fn(image field, file field) for the fields that move between the
// order and its file unchanged.
template <class Fn>
void ForEachCopied(Fn&& fn) {
  // OBB14 is absent on purpose: it takes 32 bits in the image and one byte in the file, so the
  // conversions handle it themselves.
  fn(ob::BANKTYPE, of::BANKTYPE);
  fn(ob::OBB01, of::OBB01);
  fn(ob::OBB04, of::OBB04);
  fn(ob::OBB09, of::OBB09);
  fn(ob::OBB11, of::OBB11);
  fn(ob::OBB15, of::OBB15);
  fn(ob::OBB16, of::OBB16);
  fn(ob::OBB17, of::OBB17);
  fn(ob::OBB18, of::OBB18);
  fn(ob::OBB19, of::OBB19);
  fn(ob::OBB20, of::OBB20);
  fn(ob::OBB23, of::OBB23);
  fn(ob::OBB24, of::OBB24);
  fn(ob::OBB25, of::OBB25);
  fn(ob::OBB26, of::OBB26);
}

// Asks the same list the conversions use, so that there is no second list of text items to keep in
// step.
bool IsTextItem(int item) {
  bool found = false;
  ForEachText([&](int i, const auto&, const auto&, Trim) { found = found || i == item; });
  return found;
}

std::string Trimmed(std::string_view text, Trim trim) {
  switch (trim) {
    case Trim::Both: return core::TrimSpaces(text);
    case Trim::Trailing: return core::TrimRepeated(" ", text, false, true);
    case Trim::None: return std::string(text);
  }
  return std::string(text);
}

// Payouts and other deductions together give the same 'S' as the bit for all deductions. One of
// them alone gives 'V' or 'D', and neither gives 'x'.
char KindLetter2(std::uint16_t kinds) {
  const bool all = (kinds & kKindAllDeductions) != 0 ||
                   ((kinds & kKindPayouts) != 0 && (kinds & kKindOtherDeductions) != 0);
  if (all) return 'S';
  if (kinds & kKindPayouts) return 'V';
  if (kinds & kKindOtherDeductions) return 'D';
  return 'x';
}

}  // namespace

// ---- kinds sets ---------------------------------------------------------------------------

std::string OrderSetBaseName(int bank_type, std::uint16_t kinds) {
  // Each kind has a fixed position, with 'x' where it is absent, because KindsFromFileName reads
  // the letters by index. Bank type 7 with advances, funds and both savings kinds gives
  // "B07ZxFx5".
  std::string name = "B" + core::IntToStrPadLeft("0", bank_type, 2);
  name += (kinds & kKindAdvances) ? 'Z' : 'x';
  name += KindLetter2(kinds);
  name += (kinds & kKindFunds) ? 'F' : 'x';
  name += (kinds & kKindLevies) ? 'O' : 'x';
  // The digit is a small bit set: 4 for savings advances, 1 for the settlement, 5 for both.
  const int savings = 4 * ((kinds & kKindSavingsAdvances) != 0) + ((kinds & kKindSavingsSettlement) != 0);
  name += savings == 0 ? 'x' : static_cast<char>('0' + savings);
  return name;
}

std::string OrderSetFileName(int bank_type, std::uint16_t kinds) { return OrderSetBaseName(bank_type, kinds) + ".DTA"; }

// Reverses OrderSetBaseName, after cutting off the folder. The way back is not exact: a set made
// from payouts and other deductions was named 'S' and returns as all deductions. A name that is
// too short gives 0, and an unexpected letter adds no kind.
std::uint16_t KindsFromFileName(std::string_view name) {
  const std::string base = std::filesystem::path(std::string(name)).filename().string();
  if (base.size() < 8) return 0;
  std::uint16_t kinds = 0;
  if (base[3] == 'Z') kinds |= kKindAdvances;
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
  // Every word above ends in a blank, so exactly one is left over; without any kind the caption
  // stays empty.
  if (!c.empty()) c.pop_back();
  caption_ = c;
}

// Joins the bits of the sets, so a kind present in two of them counts once, and no sets give 0.
std::uint16_t TObjectListSestavaMnozina::AllCreatedKinds() const {
  std::uint16_t all = 0;
  for (const auto& s : sets_) all |= s.Kinds();
  return all;
}

// ---- the order ------------------------------------------------------------------------------

Type_ObecB_obj::Type_ObecB_obj(std::uint8_t bank_type, std::uint16_t kinds) : kinds_(kinds) { SetBankType(bank_type); }

std::unique_ptr<Type_ObecB_obj> Type_ObecB_obj::CreateFromRecord(const Image& image, std::uint8_t bank_type,
                                                                 std::uint16_t kinds) {
  auto o = std::make_unique<Type_ObecB_obj>(bank_type, kinds);
  o->SetRecord(image);
  return o;
}

// Only the image and the bank link are carried over. The kinds become 0 and the employee,
// deduction-kind and wage-item links are not copied, so items that come from those records have to
// be linked again by the caller.
std::unique_ptr<Type_ObecB_obj> Type_ObecB_obj::CreateCopy(const Type_ObecB_obj& order) {
  auto o = std::make_unique<Type_ObecB_obj>(order.BankType(), 0);
  o->image_ = order.image_;
  o->bank_ = order.bank_;
  return o;
}

// Adds to the plain copy what a summary needs: the kinds and the deduction-kind and wage-item
// links, which CloseRun then replaces with those common to the run.
std::unique_ptr<Type_ObecB_obj> Type_ObecB_obj::CreateSummary(const Type_ObecB_obj& order) {
  auto o = CreateCopy(order);
  o->kinds_ = order.kinds_;
  o->image_.set(ob::OBB20, std::uint8_t{1});
  // The source is usually a summed order, and its mark came along with the image. Left on, it
  // would keep the summary out of the written orders.
  o->SetSummed(false);
  o->deduction_kind_ = order.deduction_kind_;
  o->wage_item_ = order.wage_item_;
  return o;
}

std::int32_t Type_ObecB_obj::Amount() const { return image_.i32(ob::OBB01); }
void Type_ObecB_obj::SetAmount(std::int32_t crowns) { image_.set(ob::OBB01, crowns); }

// Blanks are cut on both sides whatever trimming the item has for the file. An item that is not in
// the text list, such as 1 (the amount), throws std::invalid_argument.
std::string Type_ObecB_obj::Text(int item) const {
  std::string text;
  bool found = false;
  ForEachText([&](int i, const auto& field, const auto&, Trim) {
    if (i != item) return;
    text = core::TrimSpaces(image_.text(field));
    found = true;
  });
  if (!found) throw std::invalid_argument("OBB" + std::to_string(item) + " is no text");
  return text;
}

// The text goes in untrimmed. An item that is no text throws, and the image is then unchanged.
void Type_ObecB_obj::SetText(int item, std::string_view text) {
  bool found = false;
  ForEachText([&](int i, const auto& field, const auto&, Trim) {
    if (i != item) return;
    image_.set(field, text);
    found = true;
  });
  if (!found) throw std::invalid_argument("OBB" + std::to_string(item) + " is no text");
}

std::uint16_t Type_ObecB_obj::OrdererBankCode() const { return image_.u16(ob::OBB04); }
void Type_ObecB_obj::SetOrdererBankCode(std::uint16_t code) { image_.set(ob::OBB04, code); }
std::uint16_t Type_ObecB_obj::RecipientBankCode() const { return image_.u16(ob::OBB09); }
void Type_ObecB_obj::SetRecipientBankCode(std::uint16_t code) { image_.set(ob::OBB09, code); }
std::uint16_t Type_ObecB_obj::ConstantSymbol() const { return image_.u16(ob::OBB11); }
void Type_ObecB_obj::SetConstantSymbol(std::uint16_t symbol) { image_.set(ob::OBB11, symbol); }
std::int32_t Type_ObecB_obj::OrderGroup() const { return image_.i32(ob::OBB14); }
void Type_ObecB_obj::SetOrderGroup(std::int32_t group) { image_.set(ob::OBB14, group); }
std::int32_t Type_ObecB_obj::Creditor() const { return image_.i32(ob::OBB15); }
void Type_ObecB_obj::SetCreditor(std::int32_t creditor) { image_.set(ob::OBB15, creditor); }
std::int32_t Type_ObecB_obj::RecipientCode() const { return image_.i32(ob::OBB18); }
void Type_ObecB_obj::SetRecipientCode(std::int32_t code) { image_.set(ob::OBB18, code); }
std::int32_t Type_ObecB_obj::EmployeeId() const { return image_.i32(ob::OBB19); }
void Type_ObecB_obj::SetEmployeeId(std::int32_t id) { image_.set(ob::OBB19, id); }
TYPDATUM Type_ObecB_obj::IssueDate() const { return image_.get(ob::OBB24); }
void Type_ObecB_obj::SetIssueDate(TYPDATUM date) { image_.set(ob::OBB24, date); }
TYPDATUM Type_ObecB_obj::DueDate() const { return image_.get(ob::OBB25); }
void Type_ObecB_obj::SetDueDate(TYPDATUM date) { image_.set(ob::OBB25, date); }

// Every part has a fixed width, so two accounts can be compared as text, which is how
// BuildPrintPages notices a change of orderer. Prefix 19, number 123456 and bank 800 give
// "000019-0000123456/0800".
std::string Type_ObecB_obj::OrdererAccountText() const {
  return core::PadLeftToWidth("0", Text(2), 6) + "-" + core::PadLeftToWidth("0", Text(3), 10) + "/" +
         core::IntToStrPadLeft("0", OrdererBankCode(), 4);
}

namespace {
namespace order_items {

// Text and value refer to the caller's variables, so a Get must not outlive the GetItemByKey call
// that made it.
struct Get {
  const Type_ObecB_obj& o;
  std::string_view key;
  std::string& text;
  double& value;
};

// Answers true even without a record: the key is known, and the text and value stay empty and 0 as
// GetItemByKey set them. The result of the record's own lookup is dropped.
bool Ask(Get& g, records::Type_Data_obj* r) {
  if (r) (void)r->GetItemByKey(g.key, g.text, g.value);
  return true;
}
bool Number(Get& g, std::int64_t n) {
  g.value = static_cast<double>(n);
  g.text = core::Int64ToString(n);
  return true;
}
// The separator appears only when there is a prefix; otherwise the number stands alone.
bool Account(Get& g, int prefix_item, int number_item, std::string_view separator) {
  const std::string p = g.o.Text(prefix_item);
  g.text = p.empty() ? g.o.Text(number_item) : p + std::string(separator) + g.o.Text(number_item);
  return true;
}

// The employee's items, the deduction kind's, the wage item's and the bank's
// come from the linked records (none without a link); the rest the order
// computes.
bool Employee(Get& g) { return Ask(g, g.o.Employee()); }
// The personal number and the employee ID as the payment files write them:
// without the blanks the master record's texts are aligned with.
bool EmployeeNumber(Get& g) {
  (void)Ask(g, g.o.Employee());
  g.text = core::TrimSpaces(g.text);
  return true;
}
bool Kind(Get& g) { return Ask(g, g.o.DeductionKindRecord()); }
bool WageItem(Get& g) { return Ask(g, g.o.WageItem()); }

// The key is passed on unchanged to the linked record, so an entry here must bear the name that
// record knows. The lambdas capture nothing, which lets them convert to the plain function
// pointers the table holds.
constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
    {"Y1a", EmployeeNumber},
    {"Y1e", EmployeeNumber},
    {"JmenoTituly", Employee},
    {"Y1b", Employee},
    {"Y104a", Employee},
    {"Jmeno", Employee},
    {"DruhS", Kind},
    {"NazSr", Kind},
    {"SU", Kind},
    {"UcetD", Kind},
    {"Vykon", Kind},
    {"NaklS", Kind},
    {"OsUc1", Kind},
    {"OsUc2", Kind},
    {"OsUc3", Kind},
    {"FakM1", Kind},
    {"FakM2", Kind},
    {"UcPD", Kind},
    {"UcPMD", Kind},
    {"ZkrSr", Kind},
    {"Nazev", WageItem},
    {"THPr.UcetD", WageItem},
    {"bcKVy", [](Get& g) { return Ask(g, g.o.Bank()); }},
    {"v_ob_KodFond", [](Get& g) { return Number(g, static_cast<std::uint32_t>(g.o.Creditor()) % 65536); }},
    {"v_ob_CisloFond", [](Get& g) { return Number(g, static_cast<std::uint32_t>(g.o.Creditor()) / 65536); }},
    {"v_ob_Veritel",
     [](Get& g) {
       // For a fund the creditor field packs two 16-bit numbers, the code in the low half and the
       // number in the high half: 131077 is 2 * 65536 + 5, so the code is 5 and the number 2. The
       // other groups named here use the whole field. A group not listed answers true with an
       // empty text.
       const std::int32_t group = g.o.OrderGroup();
       if (group == kGroupPayout || group == kGroupAdvance || group == kGroupOtherDeduction)
         return Number(g, g.o.Creditor());
       if (group == kGroupFund) return Number(g, static_cast<std::uint32_t>(g.o.Creditor()) % 65536);
       return true;
     }},
    {"vg_HPucetPK", [](Get& g) { return Account(g, 2, 3, " - "); }},
    {"vg_HPucetPJ", [](Get& g) { return Account(g, 7, 8, " - "); }},
    {"vg_HSOFucetPJ",
     [](Get& g) {
       g.text = core::WrapIfNotZero("", g.o.Text(7), "-") + g.o.Text(8);
       return true;
     }},
});

}  // namespace order_items
}  // namespace

bool Type_ObecB_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Cleared before any lookup, so that an unknown key or a missing link cannot leave the values of
  // an earlier call behind.
  text.clear();
  value = 0;
  auto number = [&](std::int64_t n) {
    value = static_cast<double>(n);
    text = core::Int64ToString(n);
    return true;
  };
  // Named items are looked up first; the OBB keys below need exactly two digits, so "OBB04" is
  // found and "OBB4" is not.
  if (const auto* item = order_items::kItems.Find(key)) {
    order_items::Get get{*this, key, text, value};
    return item->fn(get);
  }
  if (key.size() == 5 && key.substr(0, 3) == "OBB") {
    int code = 0;
    const int item = core::ValInt(key.substr(3), code);
    // A nonzero code means that the two characters are not a number.
    if (code != 0) return false;
    if (IsTextItem(item)) {
      text = Text(item);
      return true;
    }
    switch (item) {
      case 1: return number(Amount());
      // The value stays numeric while the text gets its leading zeros back: bank code 300 answers
      // 300 and "0300". The padded text must be set after number(), which writes the plain one.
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

// An unknown key and an item that is empty both come back as an empty string.
std::string Type_ObecB_obj::ItemText(std::string_view key) {
  std::string t;
  double v = 0;
  (void)GetItemByKey(key, t, v);
  return t;
}

// The deduction kind goes first, and the wage item is asked only when the kind is missing or its
// account is blank. An empty answer means neither has one; SumByRecipient compares these answers
// to find the debit account common to a run.
std::string Type_ObecB_obj::LinkDebitAccount() const {
  std::string t;
  double v = 0;
  if (deduction_kind_ && deduction_kind_->GetItemByKey("UcetD", t, v) && !core::IsBlank(t)) return core::TrimSpaces(t);
  if (wage_item_ && wage_item_->GetItemByKey("THPr.UcetD", t, v) && !core::IsBlank(t)) return core::TrimSpaces(t);
  return {};
}

// ---- the order-set file ---------------------------------------------------------------------

std::array<std::uint8_t, kObecBFileRecordLength> ObecBFileRecord(const Type_ObecB_obj::Image& image) {
  platform::ByteRecord<ob::kSize> in{platform::ForOverwrite{}};
  in.Bytes() = image;
  TFileRecord out;
  ForEachCopied([&](const auto& from, const auto& to) { out.set(to, in.get(from)); });
  const std::int32_t group = in.i32(ob::OBB14);
  // The group is kept as a signed byte, so it has to lie within -128 to 127 to survive saving: -2
  // is stored as 254 and read back as -2.
  out.set(of::OBB14, static_cast<std::uint8_t>(static_cast<std::int8_t>(group)));
  // The image keeps its texts as they were set; the trimming affects only the file record.
  ForEachText([&](int, const auto& from, const auto& to, Trim trim) { out.set(to, Trimmed(in.text(from), trim)); });
  return out.Bytes();
}

Type_ObecB_obj::Image ObecBImageFromFile(std::span<const std::uint8_t> record) {
  TFileRecord in;
  // Copies no more than one record's length, so a longer span is cut and a shorter one fills only
  // the beginning.
  std::copy_n(record.begin(), std::min(record.size(), in.kSize), in.Bytes().begin());
  platform::ByteRecord<ob::kSize> image;
  // The lists name the image field first, so in this direction the first parameter is the target.
  ForEachCopied([&](const auto& to, const auto& from) { image.set(to, in.get(from)); });
  // The cast to a signed type restores negative groups; read as unsigned, -2 would come back as
  // 254.
  const std::int32_t group = static_cast<std::int8_t>(in.u8(of::OBB14));
  image.set(ob::OBB14, group);
  if (group == kGroupLevy) image.set(ob::OBB16, std::uint8_t{0});  // levies are never summed
  ForEachText([&](int, const auto& to, const auto& from, Trim trim) { image.set(to, Trimmed(in.text(from), trim)); });
  return image.Bytes();
}

TObecBStream::TObecBStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kObecBFileRecordLength) {}

std::unique_ptr<TObecBStream> TObecBStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TObecBStream>(path, base::TOpenSpec::ForRead(mode));
}

// Answers 0 on success and 3 on failure, and leaves the image untouched in the latter case. A
// stream exception is also shown to the user, while a read that merely reports failure is silent.
// The index counts from 0.
int TObecBStream::ReadOrder(Type_ObecB_obj::Image& image, std::int32_t n) {
  std::array<std::uint8_t, kObecBFileRecordLength> raw{};
  try {
    if (!ReadRawRecord(raw, n)) return 3;
  } catch (const base::TVeryCommonFileStreamException& e) {
    platform::show_message(platform::kInfoCaption, std::string("Chyba -") + e.what(), 'W');
    return 3;
  }
  image = ObecBImageFromFile(raw);
  return 0;
}

// The pointers are only borrowed and none may be null. The records follow one another in the order
// given, without a header, so the file length is the number of orders times the record length.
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

// Gives either the complete set or an exception, never a part of the file.
std::vector<std::unique_ptr<Type_ObecB_obj>> ReadOrderSetFile(const std::string& path, std::uint16_t kinds) {
  auto stream = TObecBStream::CreateForRead(path, 0);
  // There is no stored count to check against, so a length that is not a whole number of records
  // is the sign of a damaged file, and it is tested before anything is read.
  if (stream->GetFileSize() % kObecBFileRecordLength != 0)
    throw base::TVeryCommonFileStreamException(102, "Soubor " + path + " není regulérní soubor {délka}");
  std::vector<std::unique_ptr<Type_ObecB_obj>> orders;
  const std::int32_t count = stream->GetRecordCount();
  for (std::int32_t i = 0; i < count; ++i) {
    Type_ObecB_obj::Image image{};
    if (stream->ReadOrder(image, i) != 0)
      throw base::TVeryCommonFileStreamException(103, "Soubor " + path + " nelze přečíst");
    // The bank type comes from the record itself, from the first byte of the image. The kinds are
    // not stored there and have to come from the caller.
    orders.push_back(Type_ObecB_obj::CreateFromRecord(image, image[0], kinds));
  }
  return orders;
}

}  // namespace pel::payments::bank
