#pragma once
// The choices of the dialog "Výběr měsíčních položek": which kinds of the
// month's items the all-employee list shows, which codes and departments,
// which employee columns in which order, and the extra columns. They are
// kept per company in "MainTab.ini" of the year's GLOBAL\WIN folder, section
// "M<company>Uc_", keys "Mespol_0_" + the dialog's control name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {
class IniFile;
}

namespace pel::editors::overviews {

// An entry of the employee-column list: its tick and its text.
struct TColumnEntry {
  bool ticked = false;
  std::string text;
  bool operator==(const TColumnEntry&) const = default;
};

// The dialog's own list: "Útvar", "Osobní číslo", "IdZam", "Jméno a
// příjmení", "Pracoviště", none ticked.
[[nodiscard]] std::vector<TColumnEntry> DefaultColumnEntries();

struct TMonthlyItemChoices {
  bool ChbMzdove = true;
  bool ChbSrazky = true;
  bool ChbOdchylky = true;
  bool RBMzdoveVse = true;
  bool RBSrazkyVse = true;
  bool RBOdchylkyVse = true;
  bool RBUtvarVse = true;
  std::string EdMzdove, EdSrazky, EdOdchylky, EdUtvar;
  std::vector<TColumnEntry> ChListPolozky = DefaultColumnEntries();
  bool ChbShowZkratky = false;
  bool ChBZadal = false;
  bool ChBPrintSoucty = false;
  bool operator==(const TMonthlyItemChoices&) const = default;
};

// "/" then "1" or "0", the text and "/" for each entry in order.
[[nodiscard]] std::string EncodeColumnEntries(const std::vector<TColumnEntry>& entries);
// An empty text keeps `current`; otherwise the entries of the text (first
// character the tick: "0" unticked, anything else ticked), with "Pracoviště"
// added unticked at the end when the text lacks it.
[[nodiscard]] std::vector<TColumnEntry> DecodeColumnEntries(std::string_view stored,
                                                            const std::vector<TColumnEntry>& current);

[[nodiscard]] TMonthlyItemChoices ReadMonthlyItemChoices(const core::IniFile& ini, int company);
void WriteMonthlyItemChoices(core::IniFile& ini, int company, const TMonthlyItemChoices& choices);

// "MainTab.ini" in the year's GLOBAL\WIN folder; when it is missing and
// the payroll program's Win folder holds one, that one is copied there
// first. Both folders end with '/'.
[[nodiscard]] std::string PrepareMonthlyItemSettingsFile(const std::string& global_win_dir,
                                                        const std::string& payroll_win_dir);
// Defaults for a missing or unreadable file.
[[nodiscard]] TMonthlyItemChoices LoadMonthlyItemChoices(const std::string& path, int company);
// Through the shared settings update (the file as it is now, changed only
// in these keys); false when nothing was written.
[[nodiscard]] bool SaveMonthlyItemChoices(const std::string& path, int company, const TMonthlyItemChoices& choices);

// The selection lists the list filters by: sorted decimal numbers of the
// text ("5..6,25" gives 5, 6, 25), none (no restriction) unless chosen.
using TSelectionList = std::optional<std::vector<std::string>>;
struct TMonthlyItemSelectionLists {
  TSelectionList wage_items, deductions, deviations, departments;
};
[[nodiscard]] TMonthlyItemSelectionLists BuildSelectionLists(const TMonthlyItemChoices& choices);
// True when the list allows the value (no list allows everything).
[[nodiscard]] bool SelectionAllows(const TSelectionList& list, std::string_view value);

// The document files of the month not yet transferred into the monthly
// items, for the chosen kinds: "\n\r-..." per file, empty when none.
// `exists` answers for "MZ_MESPM.DTA", "MZ_MESPP.DTA", "MZ_MESPS.DTA" and
// "MZ_MESPO.DTA".
template <class Exists>
[[nodiscard]] std::string UntransferredDocuments(const TMonthlyItemChoices& c, Exists&& exists) {
  std::string text;
  if (c.ChbMzdove) {
    if (exists("MZ_MESPM.DTA")) text += "\n\r-Mzdové položky (1.2.1)";
    if (exists("MZ_MESPP.DTA")) text += "\n\r-Mzdové položky pokladnou(1.2.4)";
  }
  if (c.ChbSrazky) {
    if (exists("MZ_MESPS.DTA")) text += "\n\r-Srážky (1.2.2)";
    if (!c.ChbMzdove && exists("MZ_MESPP.DTA")) text += "\n\r-Mzdové položky pokladnou(1.2.4)";
  }
  if (c.ChbOdchylky && exists("MZ_MESPO.DTA")) text += "\n\r-Odchylky (1.2.3)";
  return text;
}

}  // namespace pel::editors::overviews
