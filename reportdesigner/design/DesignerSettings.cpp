#include "reportdesigner/design/DesignerSettings.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportdesigner::design {

namespace {

namespace engine = pel::reportengine;

// The engine holds every length of a definition within 10,000 inches; a
// typed number beyond that is held there too, so no conversion overflows.
constexpr long kLengthLimit = 1000000;

int Clamp(long v) { return static_cast<int>(std::clamp(v, -kLengthLimit, kLengthLimit)); }

bool ParseWhole(std::string_view text, long& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int ReadInt(const core::IniFile& ini, std::string_view section, std::string_view key, int def) {
  long v = ini.ReadInteger(section, key, def);
  return static_cast<int>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

const std::vector<std::string>& DisplayUnitNames() {
  static const std::vector<std::string> names = {"0,01 inch", "0,1 mm", "0,1 pica", "1 point", "10 twips"};
  return names;
}

int ToDisplay(int unit, int report_units) { return engine::ToDisplayUnits(unit, Clamp(report_units)); }

int FromDisplay(int unit, int display_value) {
  // A display value beyond the length limit would still fit after the
  // division, but is not a length the engine keeps.
  return Clamp(engine::FromDisplayUnits(unit, Clamp(display_value)));
}

int LengthFromText(std::string_view text, int fallback, int unit) {
  long v = 0;
  if (!ParseWhole(text, v)) v = ToDisplay(unit, fallback);
  return FromDisplay(unit, Clamp(v));
}

std::string LengthText(int unit, int report_units) { return std::to_string(ToDisplay(unit, report_units)); }

std::string ConvertLengthText(std::string_view text, int old_unit, int new_unit) {
  return LengthText(new_unit, LengthFromText(text, 0, old_unit));
}

float ZoomStepFactor(int step) {
  if (step < 0 || step >= kZoomStepCount) step = kStartZoomStep;
  return static_cast<float>(engine::ZoomFactor(step));
}

int FontSizeFromIni(long value) {
  value = std::clamp<long>(value, -100000, 100000);
  if (value < 0) return static_cast<int>(value * -72 / 100);
  return static_cast<int>(value);
}

std::string CutFontName(std::string_view name) {
  std::size_t chars = 0, i = 0;
  while (i < name.size() && chars < kFontNameLimit) {
    ++i;
    while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return std::string(name.substr(0, i));
}

void DesignerSettings::Read(const core::IniFile& ini) {
  const auto e = kEditorSection;
  ImplMeritko = ReadInt(ini, e, "ImplMeritko", kStartZoomStep);
  RastrX = ReadInt(ini, e, "RastrX", 8);
  RastrY = ReadInt(ini, e, "RastrY", 8);
  RastrZobrazovat = ini.ReadBool(e, "RastrZobrazovat", true);
  RastrZarovnavat = ini.ReadBool(e, "RastrZarovnavat", true);
  MazaniJedne = ini.ReadBool(e, "MazaniJedne", false);
  MazaniVice = ini.ReadBool(e, "MazaniVice", true);
  PosunMimo = ini.ReadBool(e, "PosunMimo", false);
  PocetUndo = ReadInt(ini, e, "PocetUndo", 10);
  UndoSave = ini.ReadBool(e, "UndoSave", false);
  ShowTree = ini.ReadBool(e, "ShowTree", false);
  ShowRulesLR = ini.ReadBool(e, "ShowRulesLR", false);
  ShowRulesTB = ini.ReadBool(e, "ShowRulesTB", false);
  TrackingH = ini.ReadBool(e, "TrackingH", false);
  TrackingV = ini.ReadBool(e, "TrackingV", false);
  UseUnits = ReadInt(ini, e, "UseUnits", 0);
  SledPodle = ini.ReadBool(e, "SledPodle", false);
  PopisyPol = ini.ReadBool(e, "PopisyPol", false);
  PismaAbec = ini.ReadBool(e, "PismaAbec", false);

  const auto o = kNewElementSection;
  ImplSirka = Clamp(ReadInt(ini, o, "ImplSirka", 200));
  ImplVyska = Clamp(ReadInt(ini, o, "ImplVyska", 20));
  ImplZarovnani = ReadInt(ini, o, "ImplZarovnani", 0);
  ImplZarovnaniCi = ReadInt(ini, o, "ImplZarovnaniCi", 1);
  ImplBarvaFontu = static_cast<std::uint32_t>(ini.ReadInteger(o, "ImplBarvaFontu", 0)) & 0xFFFFFFFFu;
  ImplVyskaFontu = FontSizeFromIni(ini.ReadInteger(o, "ImplVyskaFontu", 10));
  ImplNazevFontu = CutFontName(ini.ReadString(o, "ImplNazevFontu", "Arial"));
  ImplStylFontu = ReadInt(ini, o, "ImplStylFontu", 0);
  ImplSkriptFontu = ReadInt(ini, o, "ImplSkriptFontu", 1);

  // The stored step is read but the designer always opens at 1.00: a step
  // out of range would fall back to the start step, and so does any other.
  zoom_x = zoom_y = ZoomStepFactor(kStartZoomStep);
}

void DesignerSettings::Write(core::IniFile& ini) const {
  const auto e = kEditorSection;
  ini.WriteInteger(e, "RastrX", RastrX);
  ini.WriteInteger(e, "RastrY", RastrY);
  ini.WriteBool(e, "RastrZobrazovat", RastrZobrazovat);
  ini.WriteBool(e, "RastrZarovnavat", RastrZarovnavat);
  ini.WriteBool(e, "MazaniJedne", MazaniJedne);
  ini.WriteBool(e, "MazaniVice", MazaniVice);
  ini.WriteBool(e, "PosunMimo", PosunMimo);
  ini.WriteInteger(e, "PocetUndo", PocetUndo);
  ini.WriteBool(e, "UndoSave", UndoSave);
  ini.WriteBool(e, "ShowTree", ShowTree);
  ini.WriteBool(e, "ShowRulesLR", ShowRulesLR);
  ini.WriteBool(e, "ShowRulesTB", ShowRulesTB);
  ini.WriteBool(e, "TrackingH", TrackingH);
  ini.WriteBool(e, "TrackingV", TrackingV);
  ini.WriteInteger(e, "UseUnits", UseUnits);
  ini.WriteBool(e, "SledPodle", SledPodle);
  ini.WriteBool(e, "PopisyPol", PopisyPol);
  ini.WriteBool(e, "PismaAbec", PismaAbec);

  const auto o = kNewElementSection;
  ini.WriteInteger(o, "ImplSirka", ImplSirka);
  ini.WriteInteger(o, "ImplVyska", ImplVyska);
  ini.WriteInteger(o, "ImplZarovnani", ImplZarovnani);
  ini.WriteInteger(o, "ImplZarovnaniCi", ImplZarovnaniCi);
  // As the signed 32-bit number the file has always held (system colours
  // have the top bit set).
  ini.WriteInteger(o, "ImplBarvaFontu", static_cast<long>(static_cast<std::int32_t>(ImplBarvaFontu)));
  ini.WriteInteger(o, "ImplVyskaFontu", ImplVyskaFontu);
  ini.WriteString(o, "ImplNazevFontu", CutFontName(ImplNazevFontu));
  ini.WriteInteger(o, "ImplStylFontu", ImplStylFontu);
  ini.WriteInteger(o, "ImplSkriptFontu", ImplSkriptFontu);
}

void DesignerSettings::ReadIni(const std::string& path) {
  core::IniFile ini;
  // A missing file reads as an empty one: the defaults. So does one that
  // cannot be read at all (the file layer throws on a folder).
  try {
    (void)ini.Load(path);
  } catch (const std::exception&) {
    ini.Clear();
  }
  Read(ini);
}

bool DesignerSettings::WriteIni(const std::string& path, std::string* error) const {
  try {
    // The file holds other keys and sections of other windows, maybe of
    // other users: read and rewrite it under its lock.
    return core::UpdateSharedIniFile(path, [&](core::IniFile& ini) { Write(ini); }, error);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

void DesignerSettings::SetFontColour(std::uint32_t rgb) { ImplBarvaFontu = engine::ColourToIndex(rgb & 0xFFFFFFu); }

std::uint32_t DesignerSettings::FontColourRgb() const { return engine::IndexToColour(ImplBarvaFontu); }

DesignerSettings& TheDesignerSettings() {
  static DesignerSettings settings;
  return settings;
}

std::string DesignerIniPath(const std::string& folder, const std::string& ini_file_name) {
  const std::string name = ini_file_name.empty() ? std::string("SestDLL.ini") : ini_file_name;
  // A relative name with folders of its own is still below folder, never
  // below whatever the working folder happens to be.
  if (name.front() == '/' || folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace pel::reportdesigner::design
