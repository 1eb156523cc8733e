/*
 * Walks back through the months of 2026, April at the latest, loads each month's list through the
 * passed loader and looks for the first employee the rebate test picks out. The months found are
 * gathered in one string, and that string decides how the protocol ends: with a single heading
 * when it is empty, otherwise with the steps of the correction. Text leaves only through the
 * protocol callback.
 */
#include "filings/records/JmhzCorrectionCheck.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "master/kmen/TExtObjectListKmen.h"

namespace pel::filings {

namespace {
void Line(const TJmhzProtocolLine& protocol, std::string text) { protocol({std::move(text), core::TextStyle::Plain}); }
void Heading(const TJmhzProtocolLine& protocol, std::string text) { protocol({std::move(text), core::TextStyle::Main}); }
}  // namespace

bool JmhzEmployeeNeedsRebateCorrection(master::Type_Kmen_obj& employee) {
  if (employee.CancelFlag() == 1) return false;
  const std::uint8_t status = employee.ItemByte("Y10d");
  if (status == 10 || status == 30 || status == 31 || status == 40 || status == 50) return false;
  // Residence settles the answer before the declaration is read, so a "CZ" employee counts
  // whatever the code in Y23a.
  if (employee.ItemText("Y2w") == "CZ") return true;
  const std::int32_t declaration = employee.ItemInteger("Y23a");
  return declaration == 2 || declaration == 3;
}

std::unique_ptr<master::TExtObjectListKmen> LoadMonthMasterList(int month, bool in) {
  std::unique_ptr<master::TExtObjectListKmen> list;
  try {
    list = std::make_unique<master::TExtObjectListKmen>();
  } catch (const std::exception&) {
    return nullptr;
  }
  // Month and state have to be on the list before Load, whose argument carries neither of them.
  list->MonthSelector = month;
  list->MonthState = in ? 1 : 2;
  try {
    (void)list->Load(nullptr);
  } catch (const std::exception&) {
    // A month whose files are gone or damaged is checked with what was read.
  }
  return list;
}

std::string FindJmhzCorrectionMonths(int year, int month, const TJmhzProtocolLine& protocol,
                                     const TJmhzMonthLoader& load) {
  std::string result;
  if (year != 2026) return result;
  // Month 7 gives 4 and checks April down to January; month 2 checks February and January; a month
  // below 1 leaves the loop without a pass.
  const int last = std::min(month, 4);
  for (int m = last; m >= 1; --m) {
    Line(protocol, "*** probíhá kontrola měsíce : " + std::to_string(m) + "/2026");
    std::unique_ptr<master::TExtObjectListKmen> list = load(m, true);
    // The progress line is already written here, so a month without a list shows in the protocol
    // but adds nothing to the result.
    if (list == nullptr) continue;
    for (int i = 0; i < list->Count(); ++i) {
      master::Type_Kmen_obj* employee = list->RecordAt(i);
      if (employee == nullptr || !JmhzEmployeeNeedsRebateCorrection(*employee)) continue;
      result += std::to_string(m) + "/2026 ";
      Line(protocol, "- doporučeno opravit");
      // One employee is enough; leaving the loop here keeps each month in the result once.
      break;
    }
  }
  return result;
}

void CheckJmhzCorrections2026(int year, int month, const TJmhzProtocolLine& protocol,
                              const TJmhzMonthLoader& load) {
  Heading(protocol, "Nyní se provede test nutnosti oprav v jednotlivých měsících");
  Line(protocol, std::string(62, '*'));
  const std::string months = FindJmhzCorrectionMonths(year, month, protocol, load);
  if (months.empty()) {
    Heading(protocol, "Není nutno dělat opravy JMHZ");
    return;
  }
  Heading(protocol, "Chyba indikace slev mohla být v měsících : " + months);
  Heading(protocol, "Postup opravy : ");
  Heading(protocol, "1.otevřete si editaci JMHZ v indikovaných měsících");
  Heading(protocol, "- nevytvářejte znovu, stačí být ve změně období, není nutná pomocná editace");
  Heading(protocol, "2.vygenerujte opravu přes nabídku Export - XML(Oprava slevy u CZ)");
  Heading(protocol, "3.odešlete");
}

}  // namespace pel::filings
