#pragma once
// The user's choice of the wage items that feed the rows of section A104
// of the labour-cost statement ÚNP 4-01: one text per row ("1,2,3..5"),
// kept per company in "MainTab.ini" of the year's GLOBAL\WIN folder
// (section "M<company>Uc_", keys "OdmenyVyb_0_" + the box's suffix), and
// the sorted item lists the statement reads.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pel::core {
class IniFile;
}

namespace pel::reports {

struct TUnp4ItemBox {
  const char* edit;          // the control's name
  const char* caption;       // its label, trailing blank included
  const char* default_text;  // what "Obnovit původní" restores
  const char* suffix;        // of the settings key and of the result list
};

// The sixteen boxes from top to bottom: "Pol1", "Ed03" ... "Ed11", "Pol2",
// "Ed14" ... "Ed17", "EdDC".
[[nodiscard]] const std::array<TUnp4ItemBox, 16>& Unp4ItemBoxes();

// The texts of the boxes by suffix.
using TUnp4ItemTexts = std::map<std::string, std::string>;
[[nodiscard]] TUnp4ItemTexts DefaultUnp4ItemTexts();

// The stored texts of the company; when the fourteen row texts are all
// empty, the defaults of every box (the two item texts included).
[[nodiscard]] TUnp4ItemTexts ReadUnp4ItemTexts(const core::IniFile& ini, int company);
// The sixteen texts and the version of the selection (23.01).
void WriteUnp4ItemTexts(core::IniFile& ini, int company, const TUnp4ItemTexts& texts);

// "MainTab.ini" in the year's GLOBAL\WIN folder, copied there first from
// the payroll program's Win folder when only that one has it.
[[nodiscard]] std::string Unp4SettingsPath();
[[nodiscard]] TUnp4ItemTexts LoadUnp4ItemTexts(const std::string& path, int company);
// Through the shared settings update (the rest of the file kept); false
// when nothing was written.
[[nodiscard]] bool SaveUnp4ItemTexts(const std::string& path, int company, const TUnp4ItemTexts& texts);

// Each text as its list of item numbers (decimal texts, sorted, without
// duplicates): "a..b" expands, "5..3" and entries that are no whole number
// give nothing.
using TUnp4ItemLists = std::map<std::string, std::vector<std::string>>;
[[nodiscard]] TUnp4ItemLists BuildUnp4ItemLists(const TUnp4ItemTexts& texts);
// Whether item `n` is in the list of `suffix`.
[[nodiscard]] bool Unp4ListHas(const TUnp4ItemLists& lists, const std::string& suffix, int n);

// The dialog "Výběr Rozdělení odměn pro A104 ÚNP 4-01" the window program
// installs: it edits the texts and answers true for "Pokračovat", false
// for "Přerušit" or Esc. Without one the texts are taken as they stand.
using TUnp4ItemDialog = std::function<bool(TUnp4ItemTexts& texts)>;
TUnp4ItemDialog SetUnp4ItemDialog(TUnp4ItemDialog dialog);

inline constexpr int kUnp4DialogOk = 1;
inline constexpr int kUnp4DialogCancel = 2;
// Forgets the previous lists, shows the dialog over the company's texts
// (read from the settings on first use and when the company changed) and,
// on "Pokračovat", builds the lists and keeps the texts in the settings.
// The dialog's result.
int ShowUnp4ItemSelection();
// The lists of the last "Pokračovat"; null after a cancel or before any.
[[nodiscard]] const TUnp4ItemLists* Unp4ItemLists();
// Forgets texts and lists (the next show reads the settings again).
void ResetUnp4ItemSelection();

}  // namespace pel::reports
