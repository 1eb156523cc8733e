#include "payrolldata/taxamounts/Creditors.h"

#include <array>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payrolldata/accounting/fund_table.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/verit.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
constexpr std::int32_t kMaxCreditor = 32767;
static_assert(verit::kSize == kVeritelRecordLength, "a creditor is its layout's length");
using TVeritelRecord = platform::ByteRecord<verit::kSize>;
// The characters of the abbreviation and the name (their length bytes aside).
constexpr std::size_t kZkrVerChars = verit::ZKRVER.kWidth - 1;
constexpr std::size_t kNazVerChars = verit::NAZVER.kWidth - 1;

TPayrollFileSpec VeritelSpec() {
  return {.file_name = "MZ_VERIT.DTA", .record_length = kVeritelRecordLength,
          .display_names = {"Věřitelé", "Věřitelů", "Věřitelům"},
          .read_error_text = "Došlo k neočekáváné chybě: Věřitelé-NaplnData\rKontaktujte prosím naši firmu",
          .write_error_text = "Chyba zápisu dat na disk (Věřitelé).", .keep_open_after_load = false};
}

std::string VeritelCut(std::string_view text, std::size_t chars) { return core::utf8_substr(text, 0, chars); }

// Marks a creditor of the file whose number a fund creditor already stands
// for: read fine, but not taken into the list.
struct TShadowedCreditor : core::TObject {};

}  // namespace

bool Type_Veritel_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    const Type_Veritel_obj& r;
    std::string& text;
    double& value;
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
      {"Veritel",
       [](Get& g) {
         g.value = g.r.Veritel;
         g.text = std::to_string(g.r.Veritel);
       }},
      {"ZkrVer", [](Get& g) { g.text = g.r.ZkrVer; }},
      {"NazVer", [](Get& g) { g.text = g.r.NazVer; }},
      {"JeFondem", [](Get& g) { g.value = g.r.JeFondem == -1 ? 1 : 0; }},
  });
  text.clear();
  value = 0;
  if (const auto* item = kItems.Find(key)) {
    Get get{*this, text, value};
    item->fn(get);
  }
  return true;
}

bool Type_Veritel_obj::SetItemByKey(std::string_view key, std::string_view text) {
  struct Set {
    Type_Veritel_obj& r;
    std::string_view text;
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Set&)>({
      {"Veritel",
       [](Set& s) {
         int code = 0;
         std::int32_t n = 0;
         try {
           n = core::ValInt(s.text, code);
         } catch (const std::exception&) {
           return false;
         }
         // The file holds 0 .. 32767 and refuses to load anything else: a number
         // outside would make the whole creditor list unreadable after the save.
         if (code != 0 || n < 0 || n > kMaxCreditor) return false;
         s.r.Veritel = static_cast<std::int16_t>(n);
         return true;
       }},
      {"ZkrVer",
       [](Set& s) {
         s.r.ZkrVer = VeritelCut(s.text, kZkrVerChars);
         return true;
       }},
      {"NazVer",
       [](Set& s) {
         s.r.NazVer = VeritelCut(s.text, kNazVerChars);
         return true;
       }},
      {"JeFondem",
       [](Set& s) {
         s.r.JeFondem = 0;
         s.r.Fund = nullptr;
         if (s.text == "1") {
           s.r.JeFondem = -1;
           s.r.Fund = s.r.funds_ ? s.r.funds_->FindByFundCode(static_cast<std::uint16_t>(s.r.Veritel)) : nullptr;
         }
         return true;
       }},
  });
  const auto* item = kItems.Find(key);
  if (item == nullptr) return true;
  Set set{*this, text};
  return item->fn(set);
}

TExtObjectListVeritel::TExtObjectListVeritel(TExtObjectListSpolFond* funds)
    : TPayrollRecordList<Type_Veritel_obj>(VeritelSpec()), funds_(funds) {}

TExtObjectListVeritel::~TExtObjectListVeritel() { CloseFile(); }

core::LoadResult TExtObjectListVeritel::Load(core::TItemFilter filter) {
  // The list keeps the filter it was loaded with: capture by value.
  auto accepts = [filter](core::TObject* item, int index) { return !filter || filter(item, index); };
  auto keep = [accepts](core::TObject* item, int index) {
    return !dynamic_cast<TShadowedCreditor*>(item) && accepts(item, index);
  };
  if (TPayrollRecordList<Type_Veritel_obj>::Load(keep) != core::LoadResult::Loaded) {
    Clear();
    return core::LoadResult::NotLoaded;
  }
  // The file's creditors go after the built-in one and those of the funds.
  std::vector<std::unique_ptr<core::TObject>> own;
  while (Count() > 0) own.push_back(Extract(0));
  auto builtin = std::make_unique<Type_Veritel_obj>(funds_);
  builtin->ZkrVer = "--";
  builtin->NazVer = "--";
  builtin->JeFondem = -1;
  int index = 0;
  if (accepts(builtin.get(), index++)) Add(std::move(builtin));
  if (funds_) {
    for (int i = 0; i < funds_->Count(); ++i) {
      auto* fund = funds_->RecordAt(i);
      if (fund->FundCode() == 0) continue;
      auto c = std::make_unique<Type_Veritel_obj>(funds_);
      c->Veritel = static_cast<std::int16_t>(fund->FundCode());
      c->ZkrVer = VeritelCut(fund->ItemText("fZkr"), kZkrVerChars);
      c->NazVer = VeritelCut(fund->ItemText("fNaz"), kNazVerChars);
      c->JeFondem = -1;
      c->Fund = fund;
      if (accepts(c.get(), index++)) Add(std::move(c));
    }
  }
  for (auto& c : own) Add(std::move(c));
  return core::LoadResult::Loaded;
}

std::unique_ptr<core::TObject> TExtObjectListVeritel::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  TVeritelRecord raw;
  if (!stream.ReadRawRecord(raw.Span(), n)) return nullptr;
  const std::int32_t number = raw.i32(verit::VERITEL);
  if (number < 0 || number > kMaxCreditor) return nullptr;
  if (funds_ && funds_->FindByFundCode(static_cast<std::uint16_t>(number)))
    return std::make_unique<TShadowedCreditor>();
  auto c = std::make_unique<Type_Veritel_obj>(funds_);
  c->Veritel = static_cast<std::int16_t>(number);
  c->ZkrVer = VeritelCut(core::TrimSpaces(GetShortString(raw.Span(), verit::ZKRVER.kOffset, kZkrVerChars, kCp1250)), kZkrVerChars);
  c->NazVer = VeritelCut(core::TrimSpaces(GetShortString(raw.Span(), verit::NAZVER.kOffset, kNazVerChars, kCp1250)), kNazVerChars);
  c->JeFondem = n - 1;  // the stream counts the records of a file without label from 1
  return c;
}

bool TExtObjectListVeritel::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  const auto& c = static_cast<const Type_Veritel_obj&>(item);
  TVeritelRecord raw;
  raw.set(verit::VERITEL, c.Veritel);
  PutShortString(raw.Span(), verit::ZKRVER.kOffset, kZkrVerChars, core::TrimSpaces(c.ZkrVer), kCp1250);
  PutShortString(raw.Span(), verit::NAZVER.kOffset, kNazVerChars, core::TrimSpaces(c.NazVer), kCp1250);
  return stream.WriteRawRecord(raw.Span(), n);
}

bool TExtObjectListVeritel::SaveAll() {
  return SaveKeptItems([](core::TObject& item) { return static_cast<Type_Veritel_obj&>(item).IsOwn(); });
}

Type_Veritel_obj* TExtObjectListVeritel::FindByNumber(std::int32_t number) const {
  return FindFirst([number](const Type_Veritel_obj& c) { return c.Veritel == number; });
}

void TExtObjectListVeritel::FillNumberCodeList() {
  SetCodeListLength(Count(), -1);
  for (int i = 0; i < Count(); ++i) {
    auto* c = static_cast<Type_Veritel_obj*>(Items(i));
    SetCodeListItem(i, std::to_string(c->Veritel) + "..." + c->ZkrVer, -1);
  }
}

std::vector<std::string> TExtObjectListVeritel::DisplayList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    auto* c = static_cast<Type_Veritel_obj*>(Items(i));
    std::string abbr = c->ZkrVer;
    while (!abbr.empty() && abbr.back() == ' ') abbr.pop_back();
    out.push_back(std::to_string(c->Veritel) + " [" + abbr + "]");
  }
  return out;
}

}  // namespace pel::payrolldata
