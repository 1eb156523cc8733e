/*
 * Converts the wage codes of an outside system into wage items and keeps the table of these pairs
 * as a list. File records hold numbers as blank-padded texts, while entries in memory hold a
 * binary code, a name in another code page and a pointer to the wage item; EmvToFileRecord and
 * EmvFromFileRecord translate between the two. The constructor and Reload share ReadEntries, which
 * opens the file and builds the entries apart from the list. Entries point into the caller's wage
 * item list, which must outlive them. SaveAll writes through the stream that is open, so
 * OpenForWrite comes first.
 */
#include "payrolldata/accounting/emv_conversion.h"

#include <algorithm>
#include <exception>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/emv.h"

namespace pel::payrolldata {

namespace {

constexpr int kEmvKamenicky = 2;
constexpr int kCp1250 = 4;
constexpr std::size_t kName = emv::EMVNA.kOffset;
// The field's first byte is the length, so the name has one character less than the width.
constexpr std::size_t kNameChars = emv::EMVNA.kWidth - 1;

// Throws for a number below 0 or above the limit, naming the field and the text read, so that
// callers can narrow the result without wrapping.
std::int32_t EmvNumber(const std::string& text, std::int32_t limit, const char* what) {
  int code = 0;
  const std::int32_t n = core::ValInt(text, code);
  if (n > limit || n < 0) throw core::RangeError(std::string(what) + " " + text + " je mimo rozsah");
  return n;
}

}  // namespace

static_assert(emv::kSize == kEmvRecordLength, "a wage code conversion is its layout's length");

bool Type_Emv_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    Type_NazMPol_obj& item;
    std::string_view key;
    std::string& text;
    double& value;
  };
  // The wage item's items, from the wage item the code converts to; none
  // without one.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"Kod",
       [](Get& g) {
         g.value = g.item.GetNumber();
         g.text = std::to_string(g.item.GetNumber());
         return true;
       }},
      {"ZkrMP", [](Get& g) { return g.item.GetItemByKey(g.key, g.text, g.value); }},
  });
  const auto* item = kItems.Find(key);
  // Other keys go to the base class before the outputs are cleared; clearing is done just for the
  // two keys answered here.
  if (item == nullptr) return TFixedStdRec_obj<kEmvRecordLength>::GetItemByKey(key, text, value);
  text.clear();
  value = 0;
  // Without a wage item the key still counts as answered, with empty text and 0. The test must
  // precede the dereference below.
  if (!item_) return true;
  Get get{*item_, key, text, value};
  return item->fn(get);
}

bool Type_Emv_obj::SetItemByKey(std::string_view key, std::string_view text) {
  // The wage item is taken by its number; the rest is the row's own.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Type_Emv_obj&, std::string_view)>({
      {"Kod",
       [](Type_Emv_obj& r, std::string_view text) {
         int code = 0;
         const std::int32_t n = core::ValInt(core::TrimSpaces(text), code);
         // Just the low byte of the number is used: 300 looks up item 300 - 256 = 44. The result
         // replaces the old link, also when it is null.
         r.item_ = r.items_ ? r.items_->FindByNumber(n & 0xFF) : nullptr;
       }},
  });
  if (const auto* item = kItems.Find(key)) {
    item->fn(*this, text);
    return true;
  }
  return TFixedStdRec_obj<kEmvRecordLength>::SetItemByKey(key, text);
}

std::uint16_t Type_Emv_obj::EmvCode() const { return Fields().u16(emv::EMVEM); }

// The target must have room for 109 bytes. The three texts each start with a length byte and take
// bytes 0-3, 4-74 and 75-78; the rest stays zero from the fill.
void EmvToFileRecord(const Type_Emv_obj& entry, std::uint8_t* file) {
  std::fill_n(file, kEmvFileRecordLength, 0);
  const std::span<std::uint8_t> f(file, kEmvFileRecordLength);
  PutShortString(f, 0, 3, core::IntToStrPadLeft(" ", entry.EmvCode(), 3), kEmvKamenicky);
  PutShortString(f, 4, 70, core::PadRightToWidth(" ", GetShortString(entry.Record(), kName, kNameChars, kCp1250), 70), kEmvKamenicky);
  // An entry without a wage item is written as "  0", which EmvFromFileRecord turns back into a
  // null link.
  PutShortString(f, 75, 3, entry.WageItem() ? core::IntToStrPadLeft(" ", entry.WageItem()->GetNumber(), 3) : "  0",
                 kEmvKamenicky);
}

std::unique_ptr<Type_Emv_obj> EmvFromFileRecord(const std::uint8_t* file, TExtObjectListNazMPol* items) {
  const std::span<const std::uint8_t> f(file, kEmvFileRecordLength);
  platform::ByteRecord<emv::kSize> r;
  r.set(emv::EMVEM, static_cast<std::uint16_t>(EmvNumber(GetShortString(f, 0, 3, kEmvKamenicky), 65535, "Kód EMV")));
  // Drops the blanks that pad the name to 70 in the file; otherwise they would become part of the
  // name in memory.
  const std::string name = core::TrimRepeated(" ", GetShortString(f, 4, 70, kEmvKamenicky), false, true);
  // The name is cut by characters, not by UTF-8 bytes: an accented Czech letter takes two bytes in
  // UTF-8 but one in CP1250.
  PutShortString(r.Span(), kName, kNameChars, core::utf8_substr(name, 0, kNameChars), kCp1250);
  const std::int32_t item = EmvNumber(GetShortString(f, 75, 3, kEmvKamenicky), 255, "Mzdová položka");
  // Number 0 means no wage item and is not looked up.
  return std::make_unique<Type_Emv_obj>(items, r.Bytes(), items && item ? items->FindByNumber(item) : nullptr);
}

TObjectListEmv::TObjectListEmv(TExtObjectListNazMPol* items) : items_(items) {
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetPrevTablePath());
  EnsureFileExists();
  for (auto& entry : ReadEntries()) Add(std::move(entry));
}

// Returns the entries instead of adding them, so that Reload can drop the old list after the whole
// read has succeeded. An out-of-range number in a record throws out of here.
std::vector<std::unique_ptr<core::TObject>> TObjectListEmv::ReadEntries() {
  OpenForRead();
  std::vector<std::unique_ptr<core::TObject>> entries;
  const std::int32_t count = std::max(0, stream_->GetRecordCount() - 1);
  std::array<std::uint8_t, kEmvFileRecordLength> raw{};
  for (std::int32_t n = 0; n < count; ++n) {
    // A record that can't be read ends the loop, and the entries read so far are returned.
    if (!stream_->ReadCurrentRecord(raw)) break;
    entries.push_back(EmvFromFileRecord(raw.data(), items_));
  }
  return entries;
}

bool TObjectListEmv::Reload() {
  std::vector<std::unique_ptr<core::TObject>> entries;
  try {
    CloseFile();
    entries = ReadEntries();
  } catch (const std::exception&) {
    // The list has not been touched at this point, but the earlier stream is already closed.
    return false;
  }
  // Comes after the read for the sake of the failure case above; the new entries already exist and
  // are just moved in.
  Clear();
  for (auto& entry : entries) Add(std::move(entry));
  return true;
}

TObjectListEmv::~TObjectListEmv() { CloseFile(); }

namespace {
std::unique_ptr<base::TFixedFileStream> EmvStream(const std::string& path, const base::TOpenSpec& open) {
  auto s = std::make_unique<base::TFixedFileStream>(path, open, kEmvFileRecordLength);
  // Records start at the first byte of the file, so this has to be set before anything is counted,
  // read or sought.
  s->SetHeaderSize(0);
  return s;
}
}  // namespace

void TObjectListEmv::CreateNewFile() { stream_ = EmvStream(GetFileName(), base::TOpenSpec::ForNew(0)); }
void TObjectListEmv::OpenForRead() { stream_ = EmvStream(GetFileName(), base::TOpenSpec::ForRead(0)); }
void TObjectListEmv::OpenForWrite() { stream_ = EmvStream(GetFileName(), base::TOpenSpec::ForUpdate(0)); }
void TObjectListEmv::CloseFile() { stream_.reset(); }

bool TObjectListEmv::SaveAll() {
  if (!stream_) return false;
  (void)stream_->SeekRecord(1);
  std::array<std::uint8_t, kEmvFileRecordLength> raw{};
  for (int i = 0; i < Count(); ++i) {
    // One buffer serves for all entries, because EmvToFileRecord zeroes it first and nothing of
    // the previous entry remains.
    EmvToFileRecord(*static_cast<Type_Emv_obj*>(Items(i)), raw.data());
    if (!stream_->WriteCurrentRecord(raw)) return false;
  }
  // Cuts the file at the position after the last entry, so four entries leave 4 * 109 = 436 bytes.
  // A failed write returns before this.
  stream_->TruncateAtPosition();
  return true;
}

Type_Emv_obj* TObjectListEmv::RecordAt(int index) const {
  return static_cast<Type_Emv_obj*>(CheckedListItem(*this, index));
}

// With duplicate codes the first entry in list order decides.
Type_Emv_obj* TObjectListEmv::FindByEmvCode(std::uint16_t code) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* e = static_cast<Type_Emv_obj*>(Items(i)); e->EmvCode() == code) return e;
  return nullptr;
}

int TObjectListEmv::WageItemForEmvCode(std::uint16_t code) const {
  const Type_Emv_obj* e = FindByEmvCode(code);
  // An unknown code and an entry without a wage item both give 0.
  return e && e->WageItem() ? e->WageItem()->GetNumber() : 0;
}

}  // namespace pel::payrolldata
