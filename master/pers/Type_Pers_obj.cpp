#include "master/pers/Type_Pers_obj.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/le_bytes.h"
#include "platform/bytes/record.h"
#include "master/pers/PersonalTexts.h"
#include "params/company/param_services.h"
#include "records/dfd/Udaj_spec.h"

namespace pel::master {
namespace {

constexpr std::size_t kWorkEmail = 125, kPrivateEmail = 176, kEmailChars = 50;
constexpr std::size_t kContactRows = 10, kContactFirst = 227, kContactRowSize = 63;
constexpr std::size_t kContactTextChars = 20;
constexpr int kContactMobile = 4, kContactTelephone = 2;
constexpr std::size_t kHexDigitsShown = 32;

std::string RecordText(const TPersMemRecord& r, std::size_t offset, std::size_t capacity) {
  return core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, r.RawText(offset, capacity)));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsPasswordKey(std::string_view key) { return key == "PE019"; }

}  // namespace

Type_Pers_obj::Type_Pers_obj() : Type_DataStdRec_obj(kPersDfdFile) {}

Type_Pers_obj::Type_Pers_obj(const TPersMemRecord& record) : Type_Pers_obj() { SetRecord(record); }

Type_Pers_obj::~Type_Pers_obj() { FreeLinkedLists(); }

std::size_t Type_Pers_obj::LinkedListSlot(int kind) {
  switch (kind) {
    case 1: return 0;
    case 2: return 1;
    case 5: return 2;
    case 6: return 3;
    default: throw core::RangeError("Druh seznamu mimo rozsah: " + std::to_string(kind));
  }
}

core::TObject* Type_Pers_obj::LinkedList(int kind) const { return linked_lists_[LinkedListSlot(kind)].get(); }

void Type_Pers_obj::SetLinkedList(int kind, std::unique_ptr<core::TObject> list) {
  linked_lists_[LinkedListSlot(kind)] = std::move(list);
}

void Type_Pers_obj::FreeLinkedLists() {
  for (auto& list : linked_lists_) list.reset();
}

bool Type_Pers_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, records::kMaxItemKeyChars);
  text.clear();
  value = 0;
  struct Get : platform::ItemAnswer {
    const Type_Pers_obj& person;
  };
  // The record's place in the personnel file, which it does not store as an item.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Get&)>({
      {"PEPos",
       [](const Get& g) {
         g.value = g.person.RecordPosition();
         return g.Text(core::IntToString(g.person.RecordPosition()));
       }},
  });
  if (const auto* item = kItems.Find(key)) return item->fn(Get{{text, value}, *this});
  const std::string definition_key = NormalisePersonalItemKey(key);
  const bool result = Type_DataStdRec_obj::GetItemByKey(definition_key, text, value);
  const std::string_view tail = key.size() > 2 ? key.substr(2) : std::string_view();
  if (tail.starts_with("_KT")) {
    text = ContactKindText(static_cast<int>(std::lround(value)));
  } else if (tail.starts_with("_R")) {
    text = LicenceGroupText(static_cast<int>(std::lround(value)));
  } else if (IsPasswordKey(key)) {
    // The stored bytes, not their characters: a password may hold any byte.
    std::string hex;
    if (result) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      for (char c : record_.text(persmem::HESLO_PRO_PRILOHU_QJO)) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
      }
    }
    text = hex.substr(0, kHexDigitsShown);
  }
  return result;
}

bool Type_Pers_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const std::string definition_key = NormalisePersonalItemKey(key);
  if (!IsPasswordKey(key)) return Type_DataStdRec_obj::SetItemByKey(definition_key, text);
  records::Type_Udaj_spec_obj spec;
  if (!SpecByKey(definition_key, spec)) return false;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : 0;
    if (high < 0 || low < 0)
      throw core::RangeError("'" + std::string(text) + "' není platná hexadecimální hodnota");
    bytes += static_cast<char>(i + 1 < text.size() ? high * 16 + low : high);
  }
  record_.set(persmem::HESLO_PRO_PRILOHU_QJO, bytes);
  return true;
}

std::string Type_Pers_obj::PersonalItemText(std::string_view key) { return ItemText(key); }

std::string Type_Pers_obj::AddressText(int layout) {
  return params::FormatAddress(layout, ItemText("PE005"), ItemText("PE032"), ItemText("PE034"),
                               ItemText("PE004"), "", ItemText("PE033"));
}

TPersIdentityDocument Type_Pers_obj::PrimaryIdentityDocument(bool residence_permit_counts) {
  struct Candidate {
    int kind;
    const char* number;
    const char* name;
    const char* abbreviation;
    const char* valid_until;
    const char* country;
    const char* authority;
  };
  static constexpr Candidate kCandidates[] = {
      {5, "PE041", "Trvalý pobyt", "T.Pob", "PE053", "PE054", "PE055"},
      {1, "PE036", "Pas", "Pas", "PE037", "PE048", "PE051"},
      {2, "PE002", "Průkaz totožnosti", "OP,PT", "PE035", "PE047", "PE052"},
      {3, "PE045", "", "", "PE046", "PE050", "PE057"},
      {4, "PE038", "Řidičský průkaz", "ŘP", "PE039", "PE049", "PE056"},
  };
  TPersIdentityDocument doc;
  for (const Candidate& c : kCandidates) {
    if (c.kind == 5 && !residence_permit_counts) continue;
    std::string number = ItemText(c.number);
    if (number.empty()) continue;
    doc.kind = c.kind;
    doc.number = std::move(number);
    if (c.kind == 3) {
      const std::string named = ItemText("PE044");
      // Characters as stored (one byte each in the record's code page).
      const std::size_t chars = core::FromUtf8(core::CodeTable::Windows1250, named).size();
      doc.name = named.empty() ? "Jiný doklad" : named;
      doc.abbreviation = chars >= 1 && chars <= 5 ? named : "Průk.";
    } else {
      doc.name = c.name;
      doc.abbreviation = c.abbreviation;
    }
    doc.valid_until = ItemDate(c.valid_until, true);
    doc.country = ItemText(c.country);
    doc.authority = ItemText(c.authority);
    break;
  }
  return doc;
}

std::string Type_Pers_obj::ContactPhone() const {
  std::string mobile, telephone;
  for (std::size_t row = 0; row < kContactRows && (mobile.empty() || telephone.empty()); ++row) {
    const std::size_t base = kContactFirst + row * kContactRowSize;
    const int kind = record_.U8(base);
    if (kind == kContactMobile) mobile = RecordText(record_, base + 1, kContactTextChars);
    if (kind == kContactTelephone) telephone = RecordText(record_, base + 1, kContactTextChars);
  }
  return mobile.empty() ? telephone : mobile;
}

std::string Type_Pers_obj::ContactEmail() const {
  std::string email = RecordText(record_, kPrivateEmail, kEmailChars);
  return email.empty() ? RecordText(record_, kWorkEmail, kEmailChars) : email;
}

}  // namespace pel::master
