#pragma once
// A configured character-mode printer of the text-report editor: its kind
// and code page by name, and the control sequence that puts it into a print
// mode, sent after the printer's own initialisation text.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::mainwindow {

struct Type_DosPrintCfg_obj {
  std::uint8_t Number = 0;
  std::string Name;        // up to 31 characters
  std::uint8_t Kind = 0;   // 6 EPSON 24 pins, 8 HP LaserJet, 9 HP DeskJet, else EPSON 9 pins
  std::uint8_t CodePage = 0;  // 12 Latin 2, 13 without diacritics, else Kamenický
  std::string Init;        // the printer's own initialisation (up to 69 characters), raw bytes
  std::string Short;       // up to 5 characters

  [[nodiscard]] std::string KindName() const;
  [[nodiscard]] std::string CodePageName() const;
  [[nodiscard]] std::string Description() const { return KindName() + " - " + CodePageName(); }
  // 1 Latin 2, 3 without diacritics, 2 Kamenický.
  [[nodiscard]] int CodePageIndex() const;
  // The initialisation text followed by the sequence of the print mode
  // (raw bytes; ESC is character 27).
  [[nodiscard]] std::string ControlSequence(int mode) const;
};

}  // namespace pel::mainwindow
