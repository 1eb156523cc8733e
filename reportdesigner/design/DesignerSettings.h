#pragma once
// The report designer's settings: how the editor behaves, the raster and
// display units and the first properties of newly inserted elements. One
// record lives for the whole process; the designer, the wizard, the element
// controls and the rulers read it. It is kept in two sections of the
// definition's INI file ("SestDLL.ini" unless the definition names another).
//
// Lengths are the report engine's hundredths of an inch; the display units
// below only change how a length is shown and typed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {
class IniFile;
}

namespace pel::reportdesigner::design {

inline constexpr std::string_view kEditorSection = "EditorSestav";
inline constexpr std::string_view kNewElementSection = "Oddily";
inline constexpr int kStartZoomStep = 6;
inline constexpr std::size_t kFontNameLimit = 32;

// The items of every units combo box, by unit index.
[[nodiscard]] const std::vector<std::string>& DisplayUnitNames();
// Report units shown in a display unit and back (halves to even; any unit
// index out of 0..4 behaves as 0).
[[nodiscard]] int ToDisplay(int unit, int report_units);
[[nodiscard]] int FromDisplay(int unit, int display_value);
// A length typed in a display unit, in report units; text that is not a
// whole number gives the fallback (itself in report units).
[[nodiscard]] int LengthFromText(std::string_view text, int fallback, int unit);
// A length as its field shows it in a display unit.
[[nodiscard]] std::string LengthText(int unit, int report_units);
// A size edit re-expressed when the units combo changes: read in the old
// unit (0 when not a number) and shown in the new one.
[[nodiscard]] std::string ConvertLengthText(std::string_view text, int old_unit, int new_unit);

// The zoom steps 0..10 of the designer (0.32 .. 3.00, single floats); a
// step out of range is the start step.
inline constexpr int kZoomStepCount = 11;
[[nodiscard]] float ZoomStepFactor(int step);

// The font size of the key ImplVyskaFontu: a negative value is a pixel
// height at 72 per inch scaled to hundredths, read as (v * -72) div 100.
[[nodiscard]] int FontSizeFromIni(long value);
// A font name cut to the 32 characters the record keeps (whole UTF-8
// characters).
[[nodiscard]] std::string CutFontName(std::string_view name);

struct DesignerSettings {
  // EditorSestav
  int ImplMeritko = kStartZoomStep;  // read, never written, never used
  int RastrX = 8, RastrY = 8;        // in the display unit
  bool RastrZobrazovat = true;
  bool RastrZarovnavat = true;
  bool MazaniJedne = false;
  bool MazaniVice = true;
  bool PosunMimo = false;
  int PocetUndo = 10;
  bool UndoSave = false;
  bool ShowTree = false;
  bool ShowRulesLR = false;
  bool ShowRulesTB = false;
  bool TrackingH = false;
  bool TrackingV = false;
  int UseUnits = 0;
  bool SledPodle = false;
  bool PopisyPol = false;
  bool PismaAbec = false;
  // Oddily
  int ImplSirka = 200, ImplVyska = 20;
  int ImplZarovnani = 0;    // 0 left, 1 right, 2 centre
  int ImplZarovnaniCi = 1;
  std::uint32_t ImplBarvaFontu = 0;  // 0..15 a standard colour, else RGB
  int ImplVyskaFontu = 10;
  std::string ImplNazevFontu = "Arial";
  int ImplStylFontu = 0;    // 1 bold, 2 italic, 4 underline, 8 strike-out
  int ImplSkriptFontu = 1;  // Windows character set
  // Not stored: the current zoom of the paper.
  float zoom_x = 1.0f, zoom_y = 1.0f;

  // Every key from the file's copy; a missing key gives its default. The
  // zoom is set to the start step whatever the file says.
  void Read(const core::IniFile& ini);
  // Every key but ImplMeritko into the file's copy; other keys stay.
  void Write(core::IniFile& ini) const;

  // The same on a file: a missing file gives the defaults. Writing keeps
  // the file's other sections and keys and replaces it whole through a
  // temporary file; a file that is there but cannot be read is not
  // overwritten (false, with the reason).
  void ReadIni(const std::string& path);
  [[nodiscard]] bool WriteIni(const std::string& path, std::string* error = nullptr) const;

  // The font colour as the record keeps it: the index of a standard colour,
  // otherwise the RGB value (0x00BBGGRR).
  void SetFontColour(std::uint32_t rgb);
  [[nodiscard]] std::uint32_t FontColourRgb() const;

  bool operator==(const DesignerSettings&) const = default;
};

// The one record of the process.
[[nodiscard]] DesignerSettings& TheDesignerSettings();

// The INI file of a definition: its name below folder unless the name is an
// absolute path ("SestDLL.ini" when the name is empty).
[[nodiscard]] std::string DesignerIniPath(const std::string& folder, const std::string& ini_file_name);

}  // namespace pel::reportdesigner::design
