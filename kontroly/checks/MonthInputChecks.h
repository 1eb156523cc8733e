#pragma once
// The checks of the month's input (action 223): every employee's monthly
// items, the continuity of the absence dates, the days before the entry into
// work and the master rules, each finding one 89-byte line of MZ_CHYBY.DTA.
// No file means no findings; a file ending with the 9999 line holds
// warnings only. Along the way every employee's items are sorted into
// canonical order. The run is all or nothing: it works on staged copies of
// the period's files, and the protocol is put in place whole at its end.

#include <functional>
#include <string>
#include <vector>

#include "kontroly/checks/KontrolaVstupu.h"
#include "kontroly/files/PeriodRecords.h"

namespace pel::kontroly {

struct TGorvaxRun;
struct TMwSoub;
struct TPeriodFolders;

// Fills the statutory values of the processed year (rok, mes are set).
using TZakonneHodnoty = std::function<void(TKontrolaBehu&)>;

// What a run of the checks found.
struct TProtokolOskval {
  std::vector<TVetaProtokoluChyb> lines;
  bool chyba = false;           // some error was written
  bool POVOLENACHYBA = false;   // some warning was written
  bool POVOLENECHYBY = false;   // the protocol holds warnings only
  bool TABULKABANKY = false;    // the bank recipients were loaded
};

// PROVEDOSKVAL over the folders (data_dir may be a staging folder); the
// protocol comes back instead of being written. A missing MZ_MESP.DTA, a
// damaged or short period file stop with their message (TGorvaxHalt 252).
[[nodiscard]] TProtokolOskval PROVEDOSKVAL(const TMwSoub& soub, const TPeriodFolders& folders,
                                           const TZakonneHodnoty& zakonne);

// The protocol file's bytes (empty when there is nothing to write).
[[nodiscard]] std::vector<std::uint8_t> ProtokolBytes(const TProtokolOskval& p);

// The action as the program registers it.
void OskvalAction(TGorvaxRun& run, const TZakonneHodnoty& zakonne);

}  // namespace pel::kontroly
