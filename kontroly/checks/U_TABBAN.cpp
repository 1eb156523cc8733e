/*
 * Loads the bank recipients, record by record, into the caller's table, replacing what it held. A
 * file that cannot be opened leaves the table as it was and gives false; a failed read ends the
 * loop but keeps the recipients loaded before it.
 */
#include "kontroly/checks/U_TABBAN.h"

#include <array>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/U_NET.h"
#include "platform/bytes/record.h"
#include "records/layouts/prijnova.h"

namespace pel::kontroly {
namespace {

using TVetaPrijemce = platform::ByteRecord<prijnova::kSize>;
constexpr std::uint16_t kDelkaVety = static_cast<std::uint16_t>(prijnova::kSize);

}  // namespace

// The name is appended as it stands, so a folder in TAB_BANKY must already end with its separator.
std::string VRATCESTASOUBORBANKY(const TMwSoub& soub) { return soub.TAB_BANKY + "PRIJNOVA.TAB"; }

bool NACTI_TAB_UCTU_BANKY(const std::string& path, TTabulkaBanky& table) {
  TYPNETFILE f;
  std::int16_t chyba = 0;
  if (!OPENROFILE(path, f, kDelkaVety, "U_NBank 1", chyba)) return false;
  // A record cut short at the end is read too, so that a damaged table ends
  // the loading with the read's message instead of passing unnoticed.
  const std::int32_t pocet = NETFILESIZE(f) + (f.F.size() % kDelkaVety != 0 ? 1 : 0);
  table.MAXALOK = pocet + 10;
  // 1890 records give 1900 entries and 7600, which still passes; 1891 give 7604, so the limit
  // drops to 1900 and loading goes on.
  if (table.MAXALOK * 4 > 7600) {
    ShowMessageBox("Prijemci: neni pamet. Pouziji moznou. Kontaktujte nas");
    table.MAXALOK = kMaxPrijemcuBanky;
  }
  table.PRHBANK.clear();
  table.PRHBANK.reserve(static_cast<std::size_t>(table.MAXALOK));
  TVetaPrijemce r;
  for (std::int32_t n = 0; n < pocet; ++n) {
    if (!READFILE(f, r.Span(), n, "PrectiSoubor " + LS(n, 4), chyba)) break;
    const std::int32_t kod = r.i32(prijnova::KOD);
    // A record with code 0 uses up no entry.
    if (kod == 0) continue;
    // Only the lowered limit can be reached, since otherwise it exceeds the record count by ten.
    if (static_cast<int>(table.PRHBANK.size()) >= table.MAXALOK)
      throw TGorvaxLimitError("Prijemci: vice nez " + std::to_string(table.MAXALOK) + " prijemcu v " + path);
    TVetaIndexBanky e;
    e.KOD = kod;
    e.PREDCISLI = r.text(prijnova::PREDCISLI);
    e.CISLOUCTU = r.text(prijnova::CISLOUCTU);
    e.SMKOD = r.u16(prijnova::SMKOD);
    e.KODPRIK = r.u8(prijnova::KODPRIK);
    e.VARSYMB = r.text(prijnova::VARSYMB);
    e.KONSYMB = r.i32(prijnova::KONSYMB);
    e.SOUCTOVAT = r.text(prijnova::SOUCTOVAT);
    e.POZN = r.text(prijnova::POZN);
    e.SPECSYMB = r.text(prijnova::SPECSYMB);
    table.PRHBANK.push_back(std::move(e));
  }
  return CLOSEFILE(f, "U_NBank 2", chyba);
}

}  // namespace pel::kontroly
