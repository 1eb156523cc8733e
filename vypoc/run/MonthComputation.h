#pragma once
// The computation of a month (action 225) and what it shares with the
// pre-processing (action 224): the run mode, the parameter record and the
// folders of the run.

#include <cstdint>

namespace pel::kontroly {
struct TGorvaxRun;
struct TMwSoub;
}

namespace pel::vypoc {

class TRunContext;

// FMT from the computation kind of the period code: 1 for kinds 3, 4, 5, 7
// and 9, 2 for every other kind.
[[nodiscard]] std::uint8_t RunModeOf(std::uint8_t computation_kind);

// Prepares a run context for the action: folders from the run, run mode.
void PripravKontext(TRunContext& ctx, const kontroly::TGorvaxRun& run);

// NAPLN_TABULKU_MZDOVYCH_POLOZEK: the wage-item flag tables from
// MZ_NAZMZ.DTA (when it exists) and the fixed flags of the insurance base.
void NAPLN_TABULKU_MZDOVYCH_POLOZEK(TRunContext& ctx);
// NAPLNNEBONACTITABZARMZD: the guaranteed-wage table.
void NAPLNNEBONACTITABZARMZD(TRunContext& ctx);

// MZVYP_PROC: the whole computation of the month over the run's context.
// Ends with RUNWIN 1 in the parameter file; a run without a successful
// pre-processing stops after its message with exit code 252.
void MZVYP_PROC(TRunContext& ctx, const kontroly::TMwSoub& soub);

// Runs one procedure of the console over a context prepared for the run, so
// that any failure of its files or limits reaches the user with its own text
// (TGorvaxFailure: exit code = action code); orderly stops pass unchanged.
void SpustAkci(kontroly::TGorvaxRun& run, void (*procedure)(TRunContext&, const kontroly::TMwSoub&));

// The action as the program registers it.
void VeldraAction(kontroly::TGorvaxRun& run);

}  // namespace pel::vypoc
