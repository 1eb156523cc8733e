#pragma once
// The grid edit form's settings files: "MainTab.ini" (per company and user:
// cursor, sort, edit options, window, folders, table print layout),
// "BookFile.ini" (employee bookmarks) and "MarkFile.ini" (table check marks).
//
// The files are shared by every user of the year (or of the company), so a
// save never writes back a copy read earlier: it takes the file's lock,
// reads what the file holds now, changes only its own keys and writes the
// whole file through the "X_"/"Old_" chain before it lets go.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::core {
class IniFile;
}

namespace pel::tableview {

// Where one form's settings live and under which names.
struct TGridSettingsPlace {
  std::string folder;  // of "MainTab.ini", ending with '/'
  int company = 0;
  int user_id = 0;          // 0 without a logged-in user
  std::string table_id;     // `FTableId`
  int form_kind = 0;        // `FFormKind`
  std::string data_root;    // default of the export and import folders
  // Year-level payroll data folder of "BookFile.ini" and "MarkFile.ini",
  // ending with '/'; empty: the key lists are not kept.
  std::string marks_folder;
};

// The place of this run: the global program folder of the start
// parameters, their company and the logged-in user. Without start
// parameters the folder stays empty and nothing is read or written.
[[nodiscard]] TGridSettingsPlace RunSettingsPlace();
// `place`, with the run's folder, company and user when it names no folder.
[[nodiscard]] TGridSettingsPlace WithRunSettingsFolder(TGridSettingsPlace place);

// "M" + company + "Uc" + user ID.
[[nodiscard]] std::string UserSection(int company, int user_id);
// "M" + company + "PrintTab".
[[nodiscard]] std::string PrintSection(int company);
// `FTableId` + "_" + `FFormKind` + "_".
[[nodiscard]] std::string KeyPrefix(const std::string& table_id, int form_kind);

// The table print layout; fonts are font texts (name, character set, colour,
// size, style; ",,,," keeps the starting font).
struct TGridPrintSettings {
  int PT_Orientace = 0;
  bool PT_ZobrazInfText = false;
  bool PT_DefaultInfoText = true;
  int PT_UmisteniInfText = 0;
  std::string PT_InfTextFont = ",,,,";
  bool PT_DefaultNadpisSloupcu = true;
  int PT_ZarovnaniTextuNadpisSloupcu = 0;
  int PT_PoziceTextuNadpisSloupcu = 0;
  bool PT_RamNadpisSloupcu[4] = {false, false, false, false};  // left, top, right, bottom
  std::string PT_NadpisSloupcuFont = ",,,,";
  bool PT_DefaultTeloTabulky = true;
  int PT_ZarovnaniTextuTeloTabulky = 0;
  bool PT_RamTeloTabulky[4] = {false, false, false, false};
  std::string PT_TeloTabulkyFont = ",,,,";
  bool PT_SirkySloupcuDleTabulky = false;
  int PT_UmisteniZapatiStranek = 0;
  int PT_UmisteniZahlaviStranek = 0;
  int PT_StrankaOkraj[4] = {20, 20, 20, 20};  // left, right, top, bottom
  std::string PT_ZapatiStranek;
  std::string PT_ZahlaviStranek;
};

// A print font text ("Arial,238,0,10,1": name, character set, colour,
// size, style); an empty part keeps that part of the starting font.
struct TGridFontText {
  std::string name;
  std::optional<int> charset, colour, size, style;
};
// Nothing for a text that names no font part at all (",,,,").
[[nodiscard]] std::optional<TGridFontText> ParseGridFontText(const std::string& text);
[[nodiscard]] std::string GridFontText(const TGridFontText& font);

// What the form keeps between runs; the defaults are those of a form that
// has never been saved.
struct TGridFormSettings {
  int HledDialLeft = -99;
  int HledDialTop = -99;
  std::string GlobalZalozkaAlias;
  std::string GlobalTrueZalozkaAlias;
  int GlobalDolniZalozkaIndex = -1;
  std::string DefProhlizec;
  bool AutoPosun = true;
  bool PreskokPolozky = false;
  bool InsertMode = true;
  bool PlochAutCentr = true;
  bool PlochVlekostTab = true;
  bool DataRowBeffore = true;
  bool AutPustEed = true;
  bool Sestupne = true;  // true: ascending
  std::string BaseSortText = "A===";
  int SortCol = 1;
  int LastRow = 1;
  int FLastKurPozSave = 2;  // 0 first row, 1 last row, 2 last used row
  bool ZobrZruseneZaznamy = true;
  std::string ZobrZaznamyIndexS = "-1";
  bool Maximized = false;
  std::string ExportPath;
  int FilterIndex = 1;
  std::string ExportPathDAzud;
  std::string ImportPath;
  TGridPrintSettings print;
};

[[nodiscard]] TGridFormSettings DefaultGridSettings(const std::string& data_root);

// Reads the settings ("MainTab.ini" found through the fall-back chain); an
// unreadable file shows "Chyba načtení nastavení " and keeps the defaults.
[[nodiscard]] TGridFormSettings LoadGridSettings(const TGridSettingsPlace& place,
                                                 const std::string& file_name);
// Writes the form's keys (and with_print the print layout) into the file as
// it is now, keeping every other section and key; false when the file's
// lock could not be had or the write failed (the file is left as it was).
[[nodiscard]] bool SaveGridSettings(const TGridSettingsPlace& place, const std::string& file_name,
                                    const TGridFormSettings& settings, bool with_print,
                                    pel::core::TDateTime now);

// Changes a shared INI file under its lock: the file as it is now (through
// the fall-back chain) is read, changed and written back whole. False, with
// nothing written, when the lock cannot be had, the file is there but cannot
// be read whole (IniFile::LoadIntact) or the write fails.
[[nodiscard]] bool UpdateSharedIni(const std::string& path,
                                   const std::function<void(pel::core::IniFile&)>& change);

// Bookmark and check-mark keys: items joined by "_"; no list (nullopt) when
// the key is missing or empty.
[[nodiscard]] std::optional<std::vector<std::string>> LoadKeyList(const std::string& path,
                                                                  const std::string& section,
                                                                  const std::string& key);
// Writes nothing for an absent list.
bool SaveKeyList(const std::string& path, const std::string& section, const std::string& key,
                 const std::optional<std::vector<std::string>>& items);

}  // namespace pel::tableview
