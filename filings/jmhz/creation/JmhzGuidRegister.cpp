#include "filings/jmhz/creation/JmhzGuidRegister.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/app/message_box.h"
#include "core/text/RegistryGuid.h"
#include "payrolldata/codelists/NumberedCodeLists.h"

namespace pel::filings::jmhzcreation {
namespace {

bool g_register_changed = false;

std::string Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Entry(std::string_view guid, std::string_view form_type) {
  std::string e(guid);
  e += '/';
  e += form_type;
  return e;
}

void RegisterNew(std::int32_t number, std::string& guid, payrolldata::TExtObjectListCis& reg,
                 std::string_view form_type) {
  guid = NewFormGuid();
  reg.SetEntry(number, Entry(guid, form_type));
  g_register_changed = true;
}

}  // namespace

std::int32_t FormGuidKey(std::int32_t owner_id, int month, int slot) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%d%02d%02d", owner_id, month, slot);
  return static_cast<std::int32_t>(std::stol(digits));
}

std::string StripFormTypeSuffix(std::string_view text) {
  if (text.size() > 1 && text[text.size() - 2] == '/') return std::string(text.substr(0, text.size() - 2));
  return std::string(text);
}

bool JmhzGuidRegisterChanged() { return g_register_changed; }
void SetJmhzGuidRegisterChanged(bool changed) { g_register_changed = changed; }

std::string NewFormGuid() {
  std::string g = core::NewRegistryGuid();
  if (g.size() >= 2 && g.front() == '{' && g.back() == '}') g = g.substr(1, g.size() - 2);
  return g;
}

void GetFormGuid(bool recreate, std::int32_t owner_id, int month, std::string& guid,
                 payrolldata::TExtObjectListCis* reg, std::string& form_type, int /*year*/) {
  guid.clear();
  if (!reg) return;
  const std::int32_t number = FormGuidKey(owner_id, month, 0);
  if (recreate) {
    if (payrolldata::Type_Cis_obj* e = reg->FindByNumber(number)) {
      const std::string taken = Trimmed(e->GetContent());
      if (taken.size() > 1 && taken[taken.size() - 2] == '/') {
        form_type = taken.substr(taken.size() - 1);
        guid = taken.substr(0, taken.size() - 2);
      }
      if (!taken.empty()) return;
    }
  }
  RegisterNew(number, guid, *reg, form_type);
}

bool RecordFormGuid(std::int32_t owner_id, int month, std::string& guid, payrolldata::TExtObjectListCis* reg,
                    std::string_view form_type) {
  if (!reg) return true;
  const std::int32_t number = FormGuidKey(owner_id, month, 0);
  if (guid.empty()) guid = NewFormGuid();
  payrolldata::Type_Cis_obj* current = reg->FindByNumber(number);
  if (!current) {
    reg->SetEntry(number, Entry(guid, form_type));
    g_register_changed = true;
    return true;
  }
  if (Upper(StripFormTypeSuffix(current->GetContent())) == Upper(guid)) {
    reg->SetEntry(number, Entry(guid, form_type));
    g_register_changed = true;
    return true;
  }
  int last = 0;
  while (last < kLastHistorySlot && reg->FindByNumber(FormGuidKey(owner_id, month, last + 1))) ++last;
  if (last >= kLastHistorySlot) {
    core::ShowInfoBox("Chyba ukládání GUID...kontaktujte Kovra, s.r.o.", 'W');
    return false;
  }
  for (int slot = last; slot >= 0; --slot)
    reg->SetEntry(FormGuidKey(owner_id, month, slot + 1), reg->ContentByNumber(FormGuidKey(owner_id, month, slot)));
  reg->SetEntry(number, Entry(guid, form_type));
  g_register_changed = true;
  return true;
}

}  // namespace pel::filings::jmhzcreation
