#pragma once
// The settings of the page header and footer that the report engine adds to
// printed and exported reports, and the switches of the PDF and ZIP export,
// kept in section "ZahlaviZapati" of "SestSet.ini" beside the program.

#include <cstdint>
#include <optional>
#include <string>

namespace pel::reportdesigner {

// A header or footer font of its own. A fresh one carries the engine's
// default font.
struct TPrintFont {
  std::string name = "Arial";
  int charset = 1;
  std::int32_t color = 0;
  int size = 10;
  int style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
};

// The five fields "name,charset,colour,size,style" of a font.
[[nodiscard]] std::string FontText(const TPrintFont& font);

class TPrintSettingObj {
 public:
  // Files are read and written in folder (ending with '/'); empty: the
  // folder of the running program.
  explicit TPrintSettingObj(std::string folder = {});

  void LoadFromIni(const std::string& file_name);
  // With all false only the two print flags are written. Other sections and
  // keys of the file stay; the file is replaced whole through a temporary
  // file, so a failed save leaves it as it was. Failures are not reported.
  void SaveToIni(const std::string& file_name, bool all);
  // Reads a font text into font (made when there is none); a font whose
  // name is not installed, or a text that cannot be read, leaves none.
  static void FontFromText(std::optional<TPrintFont>& font, const std::string& text);

  bool ZahlaviTisknout = false;
  bool ZapatiTisknout = false;
  std::string ZahlaviText;
  std::string ZapatiText;
  int ZahlaviIndex = 3;
  int ZapatiIndex = 2;
  int ZahlaviZarovnani = 1;
  int ZapatiZarovnani = 1;
  std::optional<TPrintFont> ZahlaviFont;
  std::optional<TPrintFont> ZapatiFont;
  int ZahlaviPozice = 0;
  int ZapatiPozice = 0;
  bool DefaultZahlaviText = true;
  bool DefaultZapatiText = true;
  bool ZahlaviNaPozadi = false;
  bool ZapatiNaPozadi = false;
  bool PdfSFontem = true;
  bool PdfDotaznaHeslo = true;
  bool ZipDotaznaHeslo = true;
  bool DotaznaPodpisPdf = false;
  bool Modified = false;

 private:
  [[nodiscard]] std::string PathOf(const std::string& file_name) const;
  std::string folder_;
};

// The name every caller passes.
inline constexpr const char* kPrintSettingsFile = "SestSet.ini";

// True when the font name is installed; the Windows core fonts count as
// installed when their metric-compatible replacements are.
[[nodiscard]] bool IsPrintFontInstalled(const std::string& name);

}  // namespace pel::reportdesigner
