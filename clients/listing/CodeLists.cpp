#include "clients/listing/CodeLists.h"

#include <unordered_map>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/builtin/registration_code_tables.h"

namespace pel::clients::listing {
namespace {

struct Row {
  const char* code;
  const char* text;
};

// The registration (PRIHL) lists: older than the ONZ ones the registration
// screens keep, and different in their rows.
const Row kRegistrationActions[] = {
    {"1", "přihláška"},
    {"2", "odhláška"},
    {"3", "změna údajů zaměstnance"},
    {"4", "hromadný sběr"},
    {"5", "oprava chybně uvedených údajů zaměstnance"},
};

const Row kEmploymentKinds[] = {
    {"0", "první pracovní poměr"},
    {"1", "druhý pracovní poměr"},
    {"2", "třetí pracovní poměr"},
    {"3", "dohoda o prac. činn."},
    {"4", "dobrovolný pracovník pečovatelské služby"},
    {"5", "nepravidelná výpomoc"},
    {"6", "dohoda o prac. činn."},
    {"7", "společník,jednatel,komandista"},
    {"8", "člen družstva"},
    {"9", "domácí zam."},
    {"A", "čtvrtý pracovní poměr"},
    {"B", "pátý pracovní poměr"},
    {"C", "šestý pracovní poměr"},
    {"D", "dohoda o prac. čin. (třetí)"},
    {"E", "dohoda o prac. čin. (čtvrtá)"},
    {"F", "dohoda o prac. čin. (pátá)"},
    {"G", "dohoda o pracovní činnosti (šestá)"},
    {"H", "dohoda o pracovní činnosti (sedmá)"},
    {"I", "dohoda o pracovní činnosti (osmá)"},
    {"J", "dohoda o pracovní činnosti (devátá)"},
    {"K", "dohoda o pracovní činnosti (desátá)"},
    {"T", "určeno pouze pro vězeňskou službu"},
    {"Z", "student"},
};

const Row kPensionKinds[] = {
    {"0", "nepobírá"},
    {"1", "starobní"},
    {"2", "invalidní plný"},
    {"A", "cizí charakteru starobního"},
    {"B", "cizí charakteru invalidního plného"},
};

const Row kSexes[] = {{"M", "muž"}, {"Ž", "žena"}, {"0", "nezjištěno"}};

template <std::size_t N>
std::string lookup(const Row (&rows)[N], std::string_view code) {
  for (const Row& r : rows)
    if (core::SameTrimmedText(r.code, code)) return r.text;
  return {};
}

// The registration screens' look-ups try their rows one by one with
// trimmed, case-free comparisons; a long filing asks the same few codes in
// every record, so the answers are kept per thread (a bounded number).
template <class Lookup>
std::string from_records(Lookup&& look, std::string_view code) {
  thread_local std::unordered_map<const void*, std::unordered_map<std::string, std::string>> kept;
  auto& answers = kept[reinterpret_cast<const void*>(+look)];
  const std::string key(code);
  if (const auto it = answers.find(key); it != answers.end()) return it->second;
  std::string text;
  if (!look(code, text)) text.clear();
  if (answers.size() < 4096) answers.emplace(key, text);
  return text;
}

}  // namespace

std::string RegistrationActionText(std::string_view code) { return lookup(kRegistrationActions, code); }
std::string EmploymentKindText(std::string_view code) { return lookup(kEmploymentKinds, code); }
std::string PensionKindText(std::string_view code) { return lookup(kPensionKinds, code); }
std::string SexText(std::string_view code) { return lookup(kSexes, code); }

std::string OnzActionText(std::string_view code) { return from_records(records::RegistrationNoticeText, code); }
std::string OnzEmploymentKindText(std::string_view code) { return from_records(records::ActivityTypeText, code); }
std::string OnzPensionKindText(std::string_view code) { return from_records(records::PensionKindText, code); }
std::string MaritalStatusText(std::string_view code) { return from_records(records::MaritalStatusText, code); }
std::string CountryName(std::string_view code) {
  // A filing names a country in several places of every record: the rows
  // are looked up through an index of their first occurrences.
  static const std::unordered_map<std::string, std::string> index = [] {
    std::unordered_map<std::string, std::string> m;
    for (const records::CountryRow& r : records::Countries())
      m.emplace(core::utf8_upper(core::TrimSpaces(r.alpha2)), r.name);
    // Kosovo's user-assigned code is not in the ISO data the country table
    // is built from, yet the portal's filings use it.
    m.emplace("XK", "Kosovo");
    return m;
  }();
  const auto it = index.find(core::utf8_upper(core::TrimSpaces(code)));
  return it == index.end() ? std::string() : it->second;
}
std::string OsszName(std::string_view code) {
  return from_records(records::SocialSecurityOfficeNameByText, code);
}

}  // namespace pel::clients::listing
