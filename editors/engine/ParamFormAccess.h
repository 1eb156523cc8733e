#pragma once
// What the computation-parameters form may do, decided once at its opening,
// and how it stores the record: the write under the lock taken at opening,
// the failure of that write told to the clerk, and the rewriting of the
// period files' labels after a change of the plant number.

#include <functional>
#include <string>
#include <vector>

#include "base/files/TFixedFileStream.h"

namespace pel::editors {

enum class ParamAccess { Full, Restricted, Disabled };

inline constexpr const char* kStatusCompanyRestricted =
    "Nemáte povolenou editaci některých položek parametrů";
inline constexpr const char* kStatusLockFailed = "Nepodařilo se \"zamknout\"";
inline constexpr const char* kStatusNotCurrentPeriod =
    "Není aktuální období zpracování, lze měnit pouze některé údaje";
inline constexpr const char* kStatusNoRights =
    "Nemáte dostatečná práva editovat všechny údaje, pouze některé";
inline constexpr const char* kStatusAfterComputation = "Po výpočtu lze měnit pouze některé údaje";

// The right bit that allows every item of the parameters.
inline constexpr int kParamEditRightBit = 16;

struct ParamAccessInputs {
  bool company_allowed = true;  // the company restriction of action 10
  // Reads the record again with the lock; called only when the company is
  // allowed, so a restricted company's record is never locked.
  std::function<base::TReadLockResult()> read_with_lock;
  int run_mode = 0;             // 0 current month, 2 auxiliary edit
  bool has_edit_right = true;   // the rights word holds bit 16
  bool after_computation = false;
};

struct ParamAccessDecision {
  ParamAccess access = ParamAccess::Full;
  bool lock_held = false;
  std::string status;
};

// The first match wins: the company restriction, the lock, the run mode,
// the rights, the period state.
[[nodiscard]] ParamAccessDecision DecideParamAccess(const ParamAccessInputs& in);

// One period file whose label carries the plant number.
struct RelabelStep {
  std::string file;
  std::function<bool()> run;  // empty: no relabelling of that file here yet
};
// The eight files in their order: master file, monthly items, work
// schedules, advance changes, wage list, gross wages, sick-pay
// compensations, holiday draw.
[[nodiscard]] std::vector<RelabelStep> DefaultRelabelSteps();

inline constexpr const char* kParamWriteFailed =
    "Parametry výpočtu se nepodařilo zapsat, změny nejsou uloženy.";
inline constexpr const char* kParamNotLocked =
    "Parametry výpočtu nejsou pro tento formulář zamknuty (pracuje s nimi jiný uživatel nebo "
    "firma nemá povolenou editaci), změny nelze uložit.";

// Writes the record (the caller has stored the form's fields into it) and,
// after a changed plant number, rewrites the labels in order; a file whose
// label cannot be rewritten reports itself and the others still follow.
// A form without the lock never writes: the clerk is told and false comes
// back, as after a failed write, so the form stays changed.
// `write` writes the record (TParam::WriteRecord) with the unlock flag.
[[nodiscard]] bool WriteComputationParameters(const std::function<bool(bool unlock)>& write,
                                              bool unlock, bool lock_held, bool plant_changed,
                                              const std::vector<RelabelStep>& steps);

}  // namespace pel::editors
