#include "mainwindow/engine/DosPrintCfg.h"

#include "core/app/message_box.h"

namespace pel::mainwindow {

namespace {

const std::string kEsc(1, '\x1b');

std::string Esc(std::string_view s) { return kEsc + std::string(s); }

std::string EpsonMode(int kind, int mode) {
  const char fine = kind == 5 ? '2' : ')';
  const char tight = static_cast<char>(kind == 5 ? 26 : 22);
  const std::string si(1, '\x0f');
  std::string s = Esc("@");
  switch (mode) {
    case 2: return s + Esc("P") + kEsc + si + Esc("0") + Esc("U0");
    case 3: return s + Esc("P") + Esc("3") + fine + Esc("U0");
    case 7:
    case 9:
    case 13: return s + Esc("M") + kEsc + si + Esc("0") + Esc("U0");
    case 10:
    case 12: return s + Esc("P") + kEsc + si + Esc("2") + Esc("U0");
    case 11: return s + Esc("M") + kEsc + si + Esc("2") + Esc("U0");
    case 15: return s + Esc("P") + kEsc + si + Esc("3") + tight + Esc("U0");
    case 1:
    case 4:
    case 5:
    case 6:
    case 8:
    case 14:
      s += Esc("M") + Esc("U0");
      if (mode == 1 || mode == 8) return s + Esc("2");
      if (mode == 4 || mode == 5) return s + Esc("0") + Esc("O");
      if (mode == 6) return s + Esc("2") + Esc("!") + '\x08';
      return s + Esc("3") + tight + Esc("O");
    default: return s;  // 0 and 16 or more
  }
}

std::string HpMode(int kind, int code_page, int mode) {
  std::string s = Esc("E");
  if (code_page == 12) s += Esc("(17U");
  if (code_page == 13) s += Esc("(10U");
  const std::string portrait_small = Esc("&l7C") + (kind == 9 ? Esc("&k2S") + Esc("&k10H") : Esc("&k4S"));
  switch (mode) {
    case 1:
    case 3:
    case 6: return s + portrait_small;
    case 2:
    case 4: return s + Esc("&k2S") + Esc("&l8D");
    case 5: return s + Esc("&l8D") + portrait_small;
    case 7: return s + Esc("&l8D") + Esc("(s0p15h") + "0s0b410";
    case 8: return s + Esc("&l6D") + Esc("&k4S");
    case 10: return s + Esc("&k2S") + Esc("&l7C");
    case 11: return s + Esc("(s20H") + Esc("&l7C");
    case 12: return s + (kind == 9 ? Esc("&k2S") : Esc("(s13H")) + Esc("&l7C");
    case 13: return s + Esc("(s20H") + Esc("&l8D");
    case 14:
    case 15: return s + Esc("&k2S") + Esc("&l5C");
    default: return s;
  }
}

}  // namespace

std::string Type_DosPrintCfg_obj::KindName() const {
  switch (Kind) {
    case 6: return "EPSON komp. - 24 jehel";
    case 8: return "HP    komp. - LaserJet";
    case 9: return "HP    komp. - DeskJet ";
    default: return "EPSON komp. - 09 jehel";
  }
}

std::string Type_DosPrintCfg_obj::CodePageName() const {
  switch (CodePage) {
    case 12: return "Latin 2     kód";
    case 13: return "Bez  diakritiky";
    default: return "Kamenických kód";
  }
}

int Type_DosPrintCfg_obj::CodePageIndex() const {
  switch (CodePage) {
    case 12: return 1;
    case 13: return 3;
    default: return 2;
  }
}

std::string Type_DosPrintCfg_obj::ControlSequence(int mode) const {
  if (Kind == 5 || Kind == 6) return Init + EpsonMode(Kind, mode);
  if (Kind == 8 || Kind == 9) return Init + HpMode(Kind, CodePage, mode);
  return Init;
}

}  // namespace pel::mainwindow
