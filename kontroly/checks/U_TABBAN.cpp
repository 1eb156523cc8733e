#include "kontroly/checks/U_TABBAN.h"

#include <array>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/U_NET.h"
#include "platform/bytes/le_bytes.h"

namespace pel::kontroly {
namespace {

constexpr std::uint16_t kDelkaVety = 401;

// A short string of at most `max` characters stored at the offset.
std::string Retezec(const std::array<std::uint8_t, kDelkaVety>& r, std::size_t at, std::size_t max) {
  const std::size_t n = std::min<std::size_t>(r[at], max);
  return std::string(reinterpret_cast<const char*>(r.data() + at + 1), n);
}

}  // namespace

std::string VRATCESTASOUBORBANKY(const TMwSoub& soub) { return soub.TAB_BANKY + "PRIJNOVA.TAB"; }

bool NACTI_TAB_UCTU_BANKY(const std::string& path, TTabulkaBanky& table) {
  TYPNETFILE f;
  std::int16_t chyba = 0;
  if (!OPENROFILE(path, f, kDelkaVety, "U_NBank 1", chyba)) return false;
  // A record cut short at the end is read too, so that a damaged table ends
  // the loading with the read's message instead of passing unnoticed.
  const std::int32_t pocet = NETFILESIZE(f) + (f.F.size() % kDelkaVety != 0 ? 1 : 0);
  table.MAXALOK = pocet + 10;
  if (table.MAXALOK * 4 > 7600) {
    ShowMessageBox("Prijemci: neni pamet. Pouziji moznou. Kontaktujte nas");
    table.MAXALOK = kMaxPrijemcuBanky;
  }
  table.PRHBANK.clear();
  table.PRHBANK.reserve(static_cast<std::size_t>(table.MAXALOK));
  std::array<std::uint8_t, kDelkaVety> r{};
  for (std::int32_t n = 0; n < pocet; ++n) {
    if (!READFILE(f, r, n, "PrectiSoubor " + LS(n, 4), chyba)) break;
    const std::int32_t kod = platform::le::get_i32(r.data());
    if (kod == 0) continue;
    if (static_cast<int>(table.PRHBANK.size()) >= table.MAXALOK)
      throw TGorvaxLimitError("Prijemci: vice nez " + std::to_string(table.MAXALOK) + " prijemcu v " + path);
    TVetaIndexBanky e;
    e.KOD = kod;
    e.PREDCISLI = Retezec(r, 4, 6);
    e.CISLOUCTU = Retezec(r, 11, 10);
    e.SMKOD = platform::le::get_u16(r.data() + 22);
    e.KODPRIK = r[24];
    e.VARSYMB = Retezec(r, 25, 10);
    e.KONSYMB = platform::le::get_i32(r.data() + 36);
    e.SOUCTOVAT = Retezec(r, 40, 1);
    e.POZN = Retezec(r, 42, 25);
    e.SPECSYMB = Retezec(r, 116, 10);
    table.PRHBANK.push_back(std::move(e));
  }
  return CLOSEFILE(f, "U_NBank 2", chyba);
}

}  // namespace pel::kontroly
