/*
 * Loads and saves one form's settings in an INI file shared by many users, and does the same for
 * key lists and font texts. A load starts from DefaultGridSettings and lays stored values over it,
 * so a missing key leaves its default standing. Keys lie in a section per company and user or in a
 * print section per company, and most carry a prefix of table and form kind, so several forms can
 * share a section. Both kinds of save go through UpdateSharedIni, which locks, rereads, changes
 * and writes in that order. The readers and WriteSettings spell the same key names separately, so
 * a renamed key has to change in both.
 */
#include "tableview/engine/GridSettings.h"

#include <exception>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::tableview {

using pel::core::IniFile;

namespace {

// Key name parts for the frame arrays, in the index order left, top, right, bottom. Reordering
// them would attach stored flags to other sides.
const char* const kRamSides[4] = {"VLevo", "Horni", "VPravo", "Dole"};
// The page margins use another order than the frames: left, right, top, bottom. Index 1 is the
// right margin here but the top side in kRamSides.
const char* const kOkraje[4] = {"Vlevo", "Vpravo", "Nahore", "Dole"};

// Each read passes the field's present value as the default, so g must come in already filled with
// defaults. The first five keys have no prefix: they are shared by every form of this user in this
// company, and the last form saved sets them for the others.
void ReadUserSection(const IniFile& ini, const std::string& s, const std::string& p,
                     TGridFormSettings& g) {
  g.HledDialLeft = static_cast<int>(ini.ReadInteger(s, "HledDialLeft", g.HledDialLeft));
  g.HledDialTop = static_cast<int>(ini.ReadInteger(s, "HledDialTop", g.HledDialTop));
  g.GlobalZalozkaAlias = ini.ReadString(s, "GlobalZalozkaAlias", g.GlobalZalozkaAlias);
  g.GlobalTrueZalozkaAlias = ini.ReadString(s, "GlobalTrueZalozkaAlias", g.GlobalTrueZalozkaAlias);
  g.GlobalDolniZalozkaIndex =
      static_cast<int>(ini.ReadInteger(s, "GlobalDolniZalozkaIndex", g.GlobalDolniZalozkaIndex));
  g.DefProhlizec = ini.ReadString(s, p + "DefProhlizec", g.DefProhlizec);
  g.AutoPosun = ini.ReadBool(s, p + "AutoPosun", g.AutoPosun);
  g.PreskokPolozky = ini.ReadBool(s, p + "PreskokPolozky", g.PreskokPolozky);
  g.InsertMode = ini.ReadBool(s, p + "InsertMode", g.InsertMode);
  g.PlochAutCentr = ini.ReadBool(s, p + "PlochAutCentr", g.PlochAutCentr);
  g.PlochVlekostTab = ini.ReadBool(s, p + "PlochVlekostTab", g.PlochVlekostTab);
  g.DataRowBeffore = ini.ReadBool(s, p + "DataRowBeffore", g.DataRowBeffore);
  g.AutPustEed = ini.ReadBool(s, p + "AutPustEed", g.AutPustEed);
  g.Sestupne = ini.ReadBool(s, p + "Sestupne", g.Sestupne);
  g.BaseSortText = ini.ReadString(s, p + "BaseSortText", g.BaseSortText);
  // A key stored with an empty value is no missing key, so the default passed above need not
  // apply; this puts the starting sort text back.
  if (g.BaseSortText.empty()) g.BaseSortText = "A===";
  g.SortCol = static_cast<int>(ini.ReadInteger(s, p + "SortCol", g.SortCol));
  g.LastRow = static_cast<int>(ini.ReadInteger(s, p + "LastRow", g.LastRow));
  g.FLastKurPozSave = static_cast<int>(ini.ReadInteger(s, p + "FLastKurPozSave", g.FLastKurPozSave));
  g.ZobrZruseneZaznamy = ini.ReadBool(s, p + "ZobrZruseneZaznamy", g.ZobrZruseneZaznamy);
  g.ZobrZaznamyIndexS = ini.ReadString(s, p + "ZobrZaznamyIndexS", g.ZobrZaznamyIndexS);
  g.Maximized = ini.ReadBool(s, p + "Maximized", g.Maximized);
}

// Reads from the company's section, so folders and layout saved by one user are what the next user
// of the same table and form kind loads.
void ReadPrintSection(const IniFile& ini, const std::string& s, const std::string& p,
                      TGridFormSettings& g) {
  g.ExportPath = ini.ReadString(s, p + "ExportPath", g.ExportPath);
  g.FilterIndex = static_cast<int>(ini.ReadInteger(s, p + "FilterIndex", g.FilterIndex));
  g.ExportPathDAzud = ini.ReadString(s, p + "ExportPathDAzud", g.ExportPathDAzud);
  g.ImportPath = ini.ReadString(s, p + "ImportPath", g.ImportPath);
  TGridPrintSettings& t = g.print;
  // The two helpers add the prefix and give back the passed default when the key is missing.
  const auto integer = [&](const char* key, int def) {
    return static_cast<int>(ini.ReadInteger(s, p + key, def));
  };
  const auto flag = [&](const std::string& key, bool def) { return ini.ReadBool(s, p + key, def); };
  t.PT_Orientace = integer("PT_Orientace", t.PT_Orientace);
  t.PT_ZobrazInfText = flag("PT_ZobrazInfText", t.PT_ZobrazInfText);
  t.PT_DefaultInfoText = flag("PT_DefaultInfoText", t.PT_DefaultInfoText);
  // A default layout ignores what was stored for it.
  if (!t.PT_DefaultInfoText) {
    t.PT_UmisteniInfText = integer("PT_UmisteniInfText", t.PT_UmisteniInfText);
    t.PT_InfTextFont = ini.ReadString(s, p + "PT_InfTextFont", t.PT_InfTextFont);
  }
  // The flag has to be read before its details, since it decides whether they are read at all.
  // While it is true, alignment, position, frames and font keep the values g came in with.
  t.PT_DefaultNadpisSloupcu = flag("PT_DefaultNadpisSloupcu", t.PT_DefaultNadpisSloupcu);
  if (!t.PT_DefaultNadpisSloupcu) {
    t.PT_ZarovnaniTextuNadpisSloupcu =
        integer("PT_ZarovnaniTextuNadpisSloupcu", t.PT_ZarovnaniTextuNadpisSloupcu);
    t.PT_PoziceTextuNadpisSloupcu = integer("PT_PoziceTextuNadpisSloupcu", t.PT_PoziceTextuNadpisSloupcu);
    // With prefix "T5_2_" and i = 1 the key is "T5_2_PT_RamHorniNadpisSloupcu", the top side.
    for (int i = 0; i < 4; ++i)
      t.PT_RamNadpisSloupcu[i] =
          flag(std::string("PT_Ram") + kRamSides[i] + "NadpisSloupcu", t.PT_RamNadpisSloupcu[i]);
    t.PT_NadpisSloupcuFont = ini.ReadString(s, p + "PT_NadpisSloupcuFont", t.PT_NadpisSloupcuFont);
  }
  t.PT_DefaultTeloTabulky = flag("PT_DefaultTeloTabulky", t.PT_DefaultTeloTabulky);
  if (!t.PT_DefaultTeloTabulky) {
    t.PT_ZarovnaniTextuTeloTabulky = integer("PT_ZarovnaniTextuTeloTabulky", t.PT_ZarovnaniTextuTeloTabulky);
    for (int i = 0; i < 4; ++i)
      t.PT_RamTeloTabulky[i] =
          flag(std::string("PT_Ram") + kRamSides[i] + "TeloTabulky", t.PT_RamTeloTabulky[i]);
    t.PT_TeloTabulkyFont = ini.ReadString(s, p + "PT_TeloTabulkyFont", t.PT_TeloTabulkyFont);
  }
  // Column widths, header and footer places, margins and texts belong to no default flag and are
  // read in every case.
  t.PT_SirkySloupcuDleTabulky = flag("PT_SirkySloupcuDleTabulky", t.PT_SirkySloupcuDleTabulky);
  t.PT_UmisteniZapatiStranek = integer("PT_UmisteniZapatiStranek", t.PT_UmisteniZapatiStranek);
  t.PT_UmisteniZahlaviStranek = integer("PT_UmisteniZahlaviStranek", t.PT_UmisteniZahlaviStranek);
  // For i = 2 the key ends in "PT_StrankaOkrajNahore", the top margin. The temporary string lives
  // until the whole call has ended, so the pointer from c_str() stays valid inside the helper.
  for (int i = 0; i < 4; ++i)
    t.PT_StrankaOkraj[i] = integer((std::string("PT_StrankaOkraj") + kOkraje[i]).c_str(), t.PT_StrankaOkraj[i]);
  t.PT_ZapatiStranek = ini.ReadString(s, p + "PT_ZapatiStranek", t.PT_ZapatiStranek);
  t.PT_ZahlaviStranek = ini.ReadString(s, p + "PT_ZahlaviStranek", t.PT_ZahlaviStranek);
}

// Here s is the user's section, ps the company's print section and p the key prefix. Only the
// in-memory ini changes; UpdateSharedIni writes it to disk afterwards.
void WriteSettings(IniFile& ini, const std::string& s, const std::string& ps, const std::string& p,
                   const TGridFormSettings& g, bool with_print, pel::core::TDateTime now) {
  ini.WriteInteger(s, "HledDialLeft", g.HledDialLeft);
  ini.WriteInteger(s, "HledDialTop", g.HledDialTop);
  ini.WriteString(s, "GlobalZalozkaAlias", g.GlobalZalozkaAlias);
  ini.WriteString(s, "GlobalTrueZalozkaAlias", g.GlobalTrueZalozkaAlias);
  ini.WriteInteger(s, "GlobalDolniZalozkaIndex", g.GlobalDolniZalozkaIndex);
  ini.WriteString(s, p + "DefProhlizec", g.DefProhlizec);
  ini.WriteBool(s, p + "AutoPosun", g.AutoPosun);
  ini.WriteBool(s, p + "PreskokPolozky", g.PreskokPolozky);
  ini.WriteBool(s, p + "InsertMode", g.InsertMode);
  ini.WriteBool(s, p + "Maximized", g.Maximized);
  ini.WriteBool(s, p + "PlochAutCentr", g.PlochAutCentr);
  ini.WriteBool(s, p + "PlochVlekostTab", g.PlochVlekostTab);
  ini.WriteBool(s, p + "DataRowBeffore", g.DataRowBeffore);
  ini.WriteBool(s, p + "AutPustEed", g.AutPustEed);
  ini.WriteBool(s, p + "Sestupne", g.Sestupne);
  ini.WriteString(s, p + "BaseSortText", g.BaseSortText);
  // The caller supplies the time of the save; ReadUserSection does not read this key back.
  ini.WriteDateTime(s, p + "WDATETIME", now);
  ini.WriteInteger(s, p + "SortCol", g.SortCol);
  ini.WriteInteger(s, p + "LastRow", g.LastRow);
  ini.WriteInteger(s, p + "FLastKurPozSave", g.FLastKurPozSave);
  ini.WriteBool(s, p + "ZobrZruseneZaznamy", g.ZobrZruseneZaznamy);
  ini.WriteString(s, p + "ZobrZaznamyIndexS", g.ZobrZaznamyIndexS);

  // The folders and the filter index go to the print section and are written even without
  // with_print.
  ini.WriteString(ps, p + "ExportPath", g.ExportPath);
  ini.WriteInteger(ps, p + "FilterIndex", g.FilterIndex);
  ini.WriteString(ps, p + "ExportPathDAzud", g.ExportPathDAzud);
  ini.WriteString(ps, p + "ImportPath", g.ImportPath);
  // Leaving here keeps the layout keys already in the file, because ini was filled from that file
  // before the change.
  if (!with_print) return;
  const TGridPrintSettings& t = g.print;
  ini.WriteInteger(ps, p + "PT_Orientace", t.PT_Orientace);
  // The details below are written whatever their default flag says; ReadPrintSection skips them as
  // long as the stored flag is true.
  ini.WriteBool(ps, p + "PT_DefaultInfoText", t.PT_DefaultInfoText);
  ini.WriteBool(ps, p + "PT_ZobrazInfText", t.PT_ZobrazInfText);
  ini.WriteInteger(ps, p + "PT_UmisteniInfText", t.PT_UmisteniInfText);
  ini.WriteString(ps, p + "PT_InfTextFont", t.PT_InfTextFont);
  ini.WriteBool(ps, p + "PT_DefaultNadpisSloupcu", t.PT_DefaultNadpisSloupcu);
  ini.WriteInteger(ps, p + "PT_ZarovnaniTextuNadpisSloupcu", t.PT_ZarovnaniTextuNadpisSloupcu);
  ini.WriteInteger(ps, p + "PT_PoziceTextuNadpisSloupcu", t.PT_PoziceTextuNadpisSloupcu);
  for (int i = 0; i < 4; ++i)
    ini.WriteBool(ps, p + "PT_Ram" + kRamSides[i] + "NadpisSloupcu", t.PT_RamNadpisSloupcu[i]);
  ini.WriteBool(ps, p + "PT_SirkySloupcuDleTabulky", t.PT_SirkySloupcuDleTabulky);
  ini.WriteInteger(ps, p + "PT_UmisteniZapatiStranek", t.PT_UmisteniZapatiStranek);
  ini.WriteInteger(ps, p + "PT_UmisteniZahlaviStranek", t.PT_UmisteniZahlaviStranek);
  for (int i = 0; i < 4; ++i)
    ini.WriteInteger(ps, p + "PT_StrankaOkraj" + kOkraje[i], t.PT_StrankaOkraj[i]);
  ini.WriteString(ps, p + "PT_ZapatiStranek", t.PT_ZapatiStranek);
  ini.WriteString(ps, p + "PT_ZahlaviStranek", t.PT_ZahlaviStranek);
  ini.WriteString(ps, p + "PT_NadpisSloupcuFont", t.PT_NadpisSloupcuFont);
  ini.WriteBool(ps, p + "PT_DefaultTeloTabulky", t.PT_DefaultTeloTabulky);
  ini.WriteInteger(ps, p + "PT_ZarovnaniTextuTeloTabulky", t.PT_ZarovnaniTextuTeloTabulky);
  for (int i = 0; i < 4; ++i)
    ini.WriteBool(ps, p + "PT_Ram" + kRamSides[i] + "TeloTabulky", t.PT_RamTeloTabulky[i]);
  // Readers trim key names, so the body font's key is written without the
  // trailing blank it once carried: a second key differing only by that
  // blank would shadow every later change.
  ini.WriteString(ps, p + "PT_TeloTabulkyFont", t.PT_TeloTabulkyFont);
}

}  // namespace

// Company 12 and user 7 give "M12Uc7". The letters between the numbers keep company 1 with user 27
// apart from company 12 with user 7.
std::string UserSection(int company, int user_id) {
  return "M" + std::to_string(company) + "Uc" + std::to_string(user_id);
}

// Holds no user ID, so all users of a company share this section.
std::string PrintSection(int company) { return "M" + std::to_string(company) + "PrintTab"; }

// Table "T5" with form kind 2 gives "T5_2_". A change of this format would leave every stored key
// unfound, and forms would start from defaults.
std::string KeyPrefix(const std::string& table_id, int form_kind) {
  return table_id + "_" + std::to_string(form_kind) + "_";
}

TGridFormSettings DefaultGridSettings(const std::string& data_root) {
  TGridFormSettings g;
  g.ExportPath = g.ExportPathDAzud = g.ImportPath = data_root;
  return g;
}

// Without start parameters the folder stays empty and the company 0, while the user ID is still
// filled in. The empty folder is what makes load and save stop early.
TGridSettingsPlace RunSettingsPlace() {
  TGridSettingsPlace place;
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    place.folder = sp->GetGlobalWinDir();
    place.company = sp->GetCompanyNumber();
  }
  place.user_id = pel::core::CurrentUserId();
  return place;
}

// Folder, company and user are replaced together, since the section names are only meaningful in
// the file of their own folder. The table, form kind, data root and marks folder of the caller
// stay.
TGridSettingsPlace WithRunSettingsFolder(TGridSettingsPlace place) {
  if (!place.folder.empty()) return place;
  const TGridSettingsPlace run = RunSettingsPlace();
  place.folder = run.folder;
  place.company = run.company;
  place.user_id = run.user_id;
  return place;
}

// The result is usable in every case: without a folder it is the plain defaults. The readers fill
// g in place, so if one throws, values read up to then stay and the rest keep their defaults.
TGridFormSettings LoadGridSettings(const TGridSettingsPlace& place, const std::string& file_name) {
  TGridFormSettings g = DefaultGridSettings(place.data_root);
  // No folder is no place: the working directory is nobody's settings file.
  if (place.folder.empty()) return g;
  try {
    // The result of Load is discarded, so only an exception brings up the message. This read takes
    // no lock.
    IniFile ini;
    (void)ini.Load(IniFile::LocateWithFallback(place.folder + file_name));
    const std::string prefix = KeyPrefix(place.table_id, place.form_kind);
    ReadUserSection(ini, UserSection(place.company, place.user_id), prefix, g);
    ReadPrintSection(ini, PrintSection(place.company), prefix, g);
  } catch (const std::exception& e) {
    pel::core::ShowInfoBox(std::string("Chyba načtení nastavení ") + e.what(), 'W');
  }
  return g;
}

// Exceptions from change pass to the caller before the save is reached, so nothing is written
// then; both callers in this file turn them into false.
bool UpdateSharedIni(const std::string& path, const std::function<void(IniFile&)>& change) {
  // Declared first and therefore destroyed last, after the save has returned. Reading before
  // taking the lock would let a change by another user slip in between and be overwritten. The
  // lock is on path itself, even when the fall-back lookup reads from another file name.
  pel::core::IniFileLock lock(path);
  if (!lock.locked()) return false;
  IniFile ini;
  // A file that cannot be read whole is never replaced by our few keys.
  if (!ini.LoadIntact(IniFile::LocateWithFallback(path))) return false;
  // Runs while the lock is held, so it should only set keys and not wait for the user.
  change(ini);
  return ini.SaveWithFallbackChain(path);
}

bool SaveGridSettings(const TGridSettingsPlace& place, const std::string& file_name,
                      const TGridFormSettings& settings, bool with_print,
                      pel::core::TDateTime now) {
  if (place.folder.empty()) return false;
  try {
    // The lambda holds references to this call's arguments; that works because UpdateSharedIni
    // runs it before returning.
    return UpdateSharedIni(place.folder + file_name, [&](IniFile& ini) {
      WriteSettings(ini, UserSection(place.company, place.user_id), PrintSection(place.company),
                    KeyPrefix(place.table_id, place.form_kind), settings, with_print, now);
    });
  } catch (const std::exception&) {
    // Settings are a convenience: a failed save leaves the last complete
    // file readable through the fall-back chain.
    return false;
  }
}

// A cleared list, saved as an empty value, loads as nullopt just like one never saved. Exceptions
// are not caught here, unlike in LoadGridSettings.
std::optional<std::vector<std::string>> LoadKeyList(const std::string& path,
                                                    const std::string& section,
                                                    const std::string& key) {
  IniFile ini;
  (void)ini.Load(IniFile::LocateWithFallback(path));
  const std::string value = ini.ReadString(section, key);
  if (value.empty()) return std::nullopt;
  std::vector<std::string> items;
  std::size_t start = 0;
  // The last piece is pushed before the loop ends, so "12_7" gives "12" and "7", and a trailing
  // separator as in "12_7_" adds an empty third item.
  for (;;) {
    const std::size_t sep = value.find('_', start);
    items.push_back(value.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  return items;
}

bool SaveKeyList(const std::string& path, const std::string& section, const std::string& key,
                 const std::optional<std::vector<std::string>>& items) {
  // An absent list was never used, so the stored one is left alone and this counts as success. A
  // present but empty list goes on and overwrites the stored value with an empty one.
  if (!items) return true;
  std::string joined;
  for (std::size_t i = 0; i < items->size(); ++i) {
    // The separator is not escaped, so a key must not contain "_"; "A_1" would load as the two
    // items "A" and "1".
    if (i) joined += '_';
    joined += (*items)[i];
  }
  try {
    return UpdateSharedIni(path, [&](IniFile& ini) { ini.WriteString(section, key, joined); });
  } catch (const std::exception&) {
    return false;
  }
}

// Missing trailing parts count as empty and parts after the fifth are ignored, so "Arial" alone
// gives a name and no numbers.
std::optional<TGridFontText> ParseGridFontText(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Gives nothing for a part that is missing, empty, not a number or too large for int; stoi
  // throws for the last two.
  auto number = [&parts](std::size_t i) -> std::optional<int> {
    if (i >= parts.size() || parts[i].empty()) return std::nullopt;
    try {
      std::size_t used = 0;
      const int v = std::stoi(parts[i], &used);
      // stoi stops at the first character that does not fit: "10pt" uses 2 of 4 characters and is
      // refused instead of being taken as 10.
      if (used != parts[i].size()) return std::nullopt;
      return v;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  TGridFontText f;
  // The loop pushes at least one part even for an empty text, so index 0 exists.
  f.name = parts[0];
  f.charset = number(1);
  f.colour = number(2);
  f.size = number(3);
  f.style = number(4);
  // Unreadable numbers count as absent here too, so ",x,,," gives nothing, just like ",,,,".
  if (f.name.empty() && !f.charset && !f.colour && !f.size && !f.style) return std::nullopt;
  return f;
}

// Writes four commas even when parts are absent, because ParseGridFontText knows a part by its
// position. A size of 10 alone gives ",,,10,". The name must hold no comma, or the numbers after
// it would shift by one place.
std::string GridFontText(const TGridFontText& f) {
  auto n = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); };
  return f.name + "," + n(f.charset) + "," + n(f.colour) + "," + n(f.size) + "," + n(f.style);
}

}  // namespace pel::tableview
