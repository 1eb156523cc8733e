/*
 * Turns a report number into a run: the number selects a table row, the row gives a list of parts,
 * and each part names a key in the map of registered units. DispatchReport keeps a CleanUp object
 * around the whole path, so the company parameters and the progress window are restored on a
 * normal return and when an exception unwinds through it. The precondition and the search for
 * missing units come before the first part starts. Registration keeps two maps, units and
 * registrants, which must change together.
 */
#include "reportengine/dispatch/ReportDispatcher.h"

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "platform/state/registrant.h"

namespace pel::reportengine::dispatch {

namespace {

constexpr const char* kNoParameter = "Neplatné spuštění programu (bez parametru)!!!";
constexpr const char* kWrongParameter = "Neplatné spuštění programu (nesprávný parametr)!!!";
constexpr const char* kNotInThisVersion = "V této verzi sestava ještě není přístupná";
constexpr char kPayslipsOnForms = 'X';

// The registered report units of the program (filled at start, read by
// every dispatch; tests clear it).
std::map<std::string, ReportUnitProcs> g_units;
// Who registered each unit, for the refusal of a second registration.
std::map<std::string, std::string> g_registrants;

std::map<std::string, ReportUnitProcs>& Units() { return g_units; }

// Resets both maps: clearing the units alone would leave registrant entries behind, and the next
// registration of those keys would be refused.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the registered report units",
    [] {
      g_units.clear();
      g_registrants.clear();
    },
    [] { return g_units.empty(); });

// An entry with an empty run function counts as missing, so callers can call run without testing
// it. The pointer holds only until the entry is erased.
const ReportUnitProcs* FindUnit(const std::string& key) {
  const auto it = Units().find(key);
  return it == Units().end() || !it->second.run ? nullptr : &it->second;
}

bool FileExists(const std::string& path) {
  // With the error code a failed look-up gives false instead of throwing; a folder at the path
  // gives false too.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Restores the presence of the company parameters and closes the shared
// progress window, however the report ended.
class CleanUp {
 public:
  // The presence is noted before the parameters are created; the destructor needs to know how it
  // was on entry.
  CleanUp() : created_(params::CompanyParamsOrNull() == nullptr) {
    if (created_) (void)params::CompanyParams();
  }
  ~CleanUp() {
    try {
      // Absent on entry: dropped again. Present on entry but dropped by the report: made anew.
      // Otherwise left alone.
      if (created_) {
        params::ResetCompanyParams();
      } else if (params::CompanyParamsOrNull() == nullptr) {
        (void)params::CompanyParams();
      }
    } catch (...) {
      // The object is made again on its next use.
    }
    core::ShowObject().CloseWindow();
  }
  CleanUp(const CleanUp&) = delete;
  CleanUp& operator=(const CleanUp&) = delete;

 private:
  bool created_;
};

// The parts that run for the number, or nothing with the message already
// shown when the check before the run refuses.
std::optional<std::vector<ReportPart>> PartsToRun(const ReportEntry& entry) {
  switch (entry.precondition) {
    case Precondition::None: break;
    case Precondition::WageListFile:
      if (!FileExists(base::StartParams().GetWageListFilePath(false))) {
        core::InformOk("Info", "Pro mzdové listy nejsou dostupné podklady. Sestava nebude vytvořena.");
        return std::nullopt;
      }
      break;
    case Precondition::HealthInsurerChanges:
      if (!FileExists(base::StartParams().GetHlaspCurrentFilePath())) {
        core::InformOk("Info", "Neexistuje soubor změn pro ZP. Sestava se nevytvoří.");
        return std::nullopt;
      }
      break;
    case Precondition::SpecialAnnexMarker:
      if (!FileExists(base::StartParams().GetTestsDir() + "SpecPril.txt")) {
        core::InformOk("Info", "Pouze pro účely naší firmy");
        return std::nullopt;
      }
      break;
    case Precondition::PayslipVariant:
      // Only the parts of number 12 are taken over, not its row: with 'X', number 78 runs "#12"
      // with {-1} in place of "#78".
      if (params::CompanyParams().GetParamP124() == static_cast<std::uint8_t>(kPayslipsOnForms))
        return ReportTableEntry(12).parts;
      break;
  }
  return entry.parts;
}

// An answer of go_ahead true and month 6 passes GoAhead and QuarterEndMonth but not
// GoAheadInMonth9. QuarterEndMonth does not look at go_ahead.
bool FollowUpRuns(FollowUp when, const std::optional<ReportAnswer>& first) {
  if (when == FollowUp::Always) return true;
  if (!first) return false;  // the first part raised
  switch (when) {
    case FollowUp::Always: return true;
    case FollowUp::GoAhead: return first->go_ahead;
    case FollowUp::GoAheadInMonth9: return first->go_ahead && first->month == 9;
    case FollowUp::QuarterEndMonth:
      return first->month == 3 || first->month == 6 || first->month == 9 || first->month == 12;
  }
  return false;
}

void RunParts(const std::vector<ReportPart>& parts, std::int32_t value) {
  // Every unit must be there before anything runs: a report runs whole.
  for (const ReportPart& part : parts) {
    if (!FindUnit(part.unit)) {
      core::InformOk("Info", kNotInThisVersion);
      return;
    }
  }
  // Stays empty when the first part raises under guard; Always parts still run then.
  std::optional<ReportAnswer> first;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ReportPart& part = parts[i];
    if (i > 0 && !FollowUpRuns(part.when, first)) continue;
    // A unit may register or drop others while it runs: look it up again.
    const ReportUnitProcs* unit = FindUnit(part.unit);
    if (!unit) continue;
    // Both functions are copied because the unit may unregister itself while running, which would
    // destroy the map's own copies.
    const ReportRunProc run = unit->run;
    const ReportFreeProc free = unit->free;
    std::vector<std::int32_t> args = part.args;
    // Either flag replaces the fixed arguments of the row altogether; month 0 stands in when the
    // first part gave no answer.
    if (part.value_argument) args = {value};
    if (part.month_from_first) args = {first ? first->month : 0};

    std::optional<ReportAnswer> answer;
    if (part.guarded) {
      try {
        answer = run(args);
      } catch (const std::exception& e) {
        core::ShowReportStartError(e.what());
      }
    } else {
      answer = run(args);
    }
    if (i == 0) first = answer;
    // Reached after a guarded failure as well, but not when an unguarded run throws.
    if (part.free_after && free) free();
  }
}

}  // namespace

ReportUnitProcs PlainReportUnit(std::function<void()> run, ReportFreeProc free) {
  return {[run = std::move(run)](const std::vector<std::int32_t>&) {
            run();
            return ReportAnswer{};
          },
          std::move(free)};
}

void RegisterReportUnit(const std::string& key, ReportUnitProcs procs, std::source_location registrant) {
  std::string text = platform::registrant_text(registrant);
  // Checked before either map is touched, so a refused registration leaves the first one in force.
  if (const auto it = g_registrants.find(key); it != g_registrants.end())
    platform::refuse_double_registration("report unit", key, it->second, text);
  Units()[key] = std::move(procs);
  g_registrants[key] = std::move(text);
}
void UnregisterReportUnit(const std::string& key) {
  Units().erase(key);
  g_registrants.erase(key);
}
void ClearReportUnits() {
  Units().clear();
  g_registrants.clear();
}
bool ReportUnitRegistered(const std::string& key) { return FindUnit(key) != nullptr; }

void RunReportByActionCode(std::int32_t code) {
  // Tested before the subtraction, so the lowest integer cannot overflow. Code 1 gives number 0,
  // and code 224 gives 223, which lies past the table and is answered as a wrong parameter.
  if (code <= 0) {
    core::ShowInfoBox(kNoParameter, 'W');
    return;
  }
  DispatchReport(code - 1, -1);
}

void DispatchReport(std::int32_t number, std::int32_t value) {
  // Must come first: its destructor has to cover the early returns and any exception from the
  // parts.
  CleanUp clean_up;
  const ReportEntry& entry = ReportTableEntry(number);
  switch (entry.kind) {
    case ReportKind::Invalid: core::ShowInfoBox(kWrongParameter, 'W'); return;
    case ReportKind::Silent: return;
    case ReportKind::Retired: core::InformOk(entry.caption, entry.text); return;
    case ReportKind::Runs: break;
  }
  if (const auto parts = PartsToRun(entry)) RunParts(*parts, value);
}

}  // namespace pel::reportengine::dispatch
