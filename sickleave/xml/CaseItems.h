#pragma once
// A sick-leave case as the XML filings read it: its items by code (the
// attachment and end-notice data included), the linked master record's
// items by key and the internal case ID; and the caller's selection of
// cases in the order of its current index list. The writers do not depend
// on how the case list holds its notices.

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "xml/writers/FilingNames.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::sickleave::xml {

class IFilingCase {
 public:
  virtual ~IFilingCase() = default;
  [[nodiscard]] virtual std::string ItemText(int code) const = 0;
  [[nodiscard]] virtual double ItemValue(int code) const = 0;
  // The value as the case itself resolves the code (the older cases answer
  // from their start notice), where a filing asks for that.
  [[nodiscard]] virtual double OwnItemValue(int code) const { return ItemValue(code); }
  [[nodiscard]] virtual bool HasMasterRecord() const = 0;
  [[nodiscard]] virtual std::string MasterText(const std::string& key) const = 0;
  [[nodiscard]] virtual double MasterValue(const std::string& key) const = 0;
  [[nodiscard]] virtual std::int32_t InternalId() const = 0;
};

class IFilingCases : public pel::xml::IExportSelection {
 public:
  [[nodiscard]] virtual const IFilingCase& CaseAt(int position) const = 0;
};

// The company parameters the filings need.
struct FilingCompany {
  std::string name;                // P001
  std::string ico;                 // P002
  int year = 0;                    // P015
  int month = 0;                   // P016, 13 the annual close
  std::string ossz_code;           // P059, "0" when not filled in
  std::string variable_symbol;     // P088
  bool distraint_note = false;     // P407
};

// The item's date text ("D.M.RRRR") as "RRRR-MM-DD"; "" for an empty or
// unreadable date.
[[nodiscard]] std::string FilingDateText(const std::string& item_text);

// The month of the decisive period that an item text "MM/RRRR" names. A
// text that names no month (another length, a month outside 1 .. 12) fails
// the case as the record's conversion does: the schema takes no such month.
[[nodiscard]] core::TYPOBDOBI FilingPeriod(const std::string& item_text);

// Why ČSSZ's schema would refuse the insured person of a record (empty when
// it takes them): a birth number is required, and names take no "&", "<" or
// digit. Such a record is left out, not sent to be turned away.
[[nodiscard]] inline std::string PersonRefusal(const std::string& first_name, const std::string& surname,
                                               std::string birth_number) {
  std::erase(birth_number, '/');
  if (core::TrimSpaces(birth_number).empty()) return "Nebude vyexportován...není zadáno rodné číslo pojištěnce.";
  for (const std::string& name : {first_name, surname}) {
    const std::string trimmed = core::TrimSpaces(name);
    if (!trimmed.empty() && !pel::xml::IsAcceptedPersonName(trimmed))
      return "Nebude vyexportován...jméno obsahuje znak, který ČSSZ nepřijímá: " + trimmed;
  }
  return {};
}

}  // namespace pel::sickleave::xml
