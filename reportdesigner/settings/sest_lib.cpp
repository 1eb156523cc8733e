/*
 * Loads and saves the page header, footer and export settings in one INI section, and turns fonts
 * into a five-field text and back. A load fills the public fields first and then builds the two
 * fonts, dropping one whose name fails the installed check. A save goes the other way and merges
 * its keys into the file under a lock. An absent font is what ties the two directions together: a
 * full save writes it as empty fields and sets its default flag, and that flag makes the next load
 * skip the font text.
 */
#include "reportdesigner/settings/sest_lib.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/process/process.h"
#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportdesigner {

namespace {

constexpr const char* kSection = "ZahlaviZapati";
// Five empty fields. Read back, this text gives the plain default font, not an absent one; only
// the default flags stand for "no font of its own".
constexpr const char* kNoFont = ",,,,";

// A whole field as an integer; nullopt when it is not one.
std::optional<long> IntField(std::string_view text) {
  // std::from_chars takes a minus sign but no plus, so "+12" gives 12 only because the sign is
  // removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // Text left over after the digits fails the ptr test, so "12x" is no integer; a number too large
  // for long fails through ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// A field that is no integer leaves target alone, so the value it had before stays in force.
template <class T>
void SetIfInt(T& target, std::string_view field) {
  if (const auto v = IntField(field)) target = static_cast<T>(*v);
}

bool FileExists(const std::string& path) {
  // The error_code overload answers false for a path that is absent or cannot be reached, where
  // the other one could throw.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool IsPrintFontInstalled(const std::string& name) {
  reportengine::EnsureGuiApplication();
  if (reportengine::IsInstalledFontName(name)) return true;
  // The suite's fonts resolve these through their metric-compatible
  // replacements, so layouts measure the same as where they were made.
  static constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
      {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
  // "Arial" passes here when only "Liberation Sans" is installed. The comparison is exact, so
  // "arial" is not matched to a replacement.
  for (const auto& [core_font, replacement] : kReplacements)
    if (name == core_font) return reportengine::IsInstalledFontName(std::string(replacement));
  return false;
}

// A fresh font gives "Arial,1,0,10,0". FontFromText reads the fields in this same order, so the
// two must change together.
std::string FontText(const TPrintFont& f) {
  return f.name + "," + std::to_string(f.charset) + "," + std::to_string(f.color) + "," + std::to_string(f.size) +
         "," + std::to_string(f.style);
}

TPrintSettingObj::TPrintSettingObj(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) {
    const std::filesystem::path own = platform::own_program_path();
    // parent_path() ends without a slash, and PathOf simply joins the strings, so the slash is
    // added here.
    folder_ = own.empty() ? std::string("./") : own.parent_path().string() + "/";
  }
}

std::string TPrintSettingObj::PathOf(const std::string& file_name) const { return folder_ + file_name; }

// Works on top of the values the font already has, so a field that is empty or unreadable keeps
// the earlier one. The nested ifs stop at the first missing comma and keep what was read up to
// there.
void TPrintSettingObj::FontFromText(std::optional<TPrintFont>& font, const std::string& text) {
  if (!font) font.emplace();
  std::string_view rest(text);
  // Each field counts only when the comma after it is there; the style is
  // whatever follows the fourth comma.
  auto next = [&rest](std::string_view& field) {
    // For "Arial,238,0,10,1" the first call gives "Arial" and leaves "238,0,10,1". Without a comma
    // neither field nor rest changes.
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return false;
    field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return true;
  };
  std::string_view field;
  if (next(field)) {
    if (!field.empty()) font->name = std::string(field);
    if (next(field)) {
      if (!field.empty()) SetIfInt(font->charset, field);
      if (next(field)) {
        SetIfInt(font->color, field);
        if (next(field)) {
          SetIfInt(font->size, field);
          // No comma is looked for here, so a sixth field spoils the style: "1,7" is no integer
          // and the old style stays.
          SetIfInt(font->style, rest);
        }
      }
    }
  }
  // Checked last, because the name may be the one the font already had. A refused name drops the
  // whole font, its size and style included.
  if (!IsPrintFontInstalled(font->name)) font.reset();
}

// A file that is absent or does not load leaves the object untouched. Once it loads, a missing key
// gets the fallback given here, not the value the object had.
void TPrintSettingObj::LoadFromIni(const std::string& file_name) {
  const std::string path = PathOf(file_name);
  if (!FileExists(path)) return;
  core::IniFile ini;
  if (!ini.Load(path)) return;
  ZahlaviTisknout = ini.ReadBool(kSection, "ZahlaviTisknout", false);
  ZapatiTisknout = ini.ReadBool(kSection, "ZapatiTisknout", false);
  ZahlaviText = ini.ReadString(kSection, "ZahlaviText", "");
  ZapatiText = ini.ReadString(kSection, "ZapatiText", "");
  // The fallbacks repeat the member initialisers of the class, so a file without these keys loads
  // like a new object.
  ZahlaviIndex = static_cast<int>(ini.ReadInteger(kSection, "ZahlaviIndex", 3));
  ZapatiIndex = static_cast<int>(ini.ReadInteger(kSection, "ZapatiIndex", 2));
  ZahlaviZarovnani = static_cast<int>(ini.ReadInteger(kSection, "ZahlaviZarovnani", 1));
  ZapatiZarovnani = static_cast<int>(ini.ReadInteger(kSection, "ZapatiZarovnani", 1));
  ZahlaviPozice = static_cast<int>(ini.ReadInteger(kSection, "ZahlaviPozice", 0));
  ZapatiPozice = static_cast<int>(ini.ReadInteger(kSection, "ZapatiPozice", 0));
  DefaultZahlaviText = ini.ReadBool(kSection, "DefaultZahlaviText", true);
  DefaultZapatiText = ini.ReadBool(kSection, "DefaultZapatiText", true);
  ZahlaviNaPozadi = ini.ReadBool(kSection, "ZahlaviNaPozadi", false);
  ZapatiNaPozadi = ini.ReadBool(kSection, "ZapatiNaPozadi", false);
  PdfSFontem = ini.ReadBool(kSection, "PdfSFontem", true);
  PdfDotaznaHeslo = ini.ReadBool(kSection, "PdfDotaznaHeslo", true);
  ZipDotaznaHeslo = ini.ReadBool(kSection, "ZipDotaznaHeslo", true);
  DotaznaPodpisPdf = ini.ReadBool(kSection, "DotaznaPodpisPdf", false);
  // Signing is offered only where the signing settings are installed.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull();
      sp && !FileExists(sp->GetGlobalWinDir() + "PdfSignSet.ini"))
    DotaznaPodpisPdf = false;
  // Cleared first, so that the text is laid over a fresh font and not over one from an earlier
  // load. With the default flag set the font stays absent.
  ZahlaviFont.reset();
  if (!DefaultZahlaviText) FontFromText(ZahlaviFont, ini.ReadString(kSection, "ZahlaviFont", kNoFont));
  ZapatiFont.reset();
  if (!DefaultZapatiText) FontFromText(ZapatiFont, ini.ReadString(kSection, "ZapatiFont", kNoFont));
}

void TPrintSettingObj::SaveToIni(const std::string& file_name, bool all) {
  try {
    const std::string path = PathOf(file_name);
    // The users of the installation share the file: the keys go into it as
    // it is now, under its lock, so that another user's save in between is
    // not undone. A file that is there but cannot be read whole is left
    // alone: writing the object back would lose what it held.
    (void)core::UpdateSharedIniFile(path, [&](core::IniFile& ini) {
      if (all) {
        // The flag comes by reference because the save corrects the object as well as the file:
        // after it, the flag is true exactly when there is no font.
        auto font = [&ini](const char* key, const std::optional<TPrintFont>& f, bool& default_flag) {
          if (f) {
            ini.WriteString(kSection, key, FontText(*f));
            default_flag = false;
          } else {
            ini.WriteString(kSection, key, kNoFont);
            default_flag = true;
          }
        };
        // Both calls must come before the default flags are written below, or the file would get
        // flags that do not match its fonts.
        font("ZahlaviFont", ZahlaviFont, DefaultZahlaviText);
        font("ZapatiFont", ZapatiFont, DefaultZapatiText);
        ini.WriteBool(kSection, "DefaultZahlaviText", DefaultZahlaviText);
        ini.WriteBool(kSection, "DefaultZapatiText", DefaultZapatiText);
        ini.WriteBool(kSection, "ZapatiNaPozadi", ZapatiNaPozadi);
        ini.WriteBool(kSection, "ZahlaviNaPozadi", ZahlaviNaPozadi);
        ini.WriteBool(kSection, "PdfDotaznaHeslo", PdfDotaznaHeslo);
        ini.WriteBool(kSection, "ZipDotaznaHeslo", ZipDotaznaHeslo);
        ini.WriteBool(kSection, "DotaznaPodpisPdf", DotaznaPodpisPdf);
        ini.WriteBool(kSection, "PdfSFontem", PdfSFontem);
        ini.WriteString(kSection, "ZahlaviText", ZahlaviText);
        ini.WriteString(kSection, "ZapatiText", ZapatiText);
        ini.WriteInteger(kSection, "ZahlaviIndex", ZahlaviIndex);
        ini.WriteInteger(kSection, "ZapatiIndex", ZapatiIndex);
        ini.WriteInteger(kSection, "ZahlaviZarovnani", ZahlaviZarovnani);
        ini.WriteInteger(kSection, "ZapatiZarovnani", ZapatiZarovnani);
        ini.WriteInteger(kSection, "ZahlaviPozice", ZahlaviPozice);
        ini.WriteInteger(kSection, "ZapatiPozice", ZapatiPozice);
      }
      // Written by both kinds of save, and last, so in a new file these two keys close the
      // section.
      ini.WriteBool(kSection, "ZahlaviTisknout", ZahlaviTisknout);
      ini.WriteBool(kSection, "ZapatiTisknout", ZapatiTisknout);
      // Cleared inside the callback, so the object still counts as modified when the callback is
      // not reached.
      Modified = false;
    });
  } catch (...) {
    // Saving the settings never stops the print or the export.
  }
}

}  // namespace pel::reportdesigner
