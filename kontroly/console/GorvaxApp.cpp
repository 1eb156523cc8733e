#include "kontroly/console/GorvaxApp.h"

#include <exception>
#include <string>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/U_MZPRZP.h"
#include "kontroly/console/WinConsole.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/state/registrant.h"

namespace pel::kontroly {
namespace {

const char* ObsoleteName(std::uint8_t code) {
  switch (code) {
    case 221: return "Veldra";
    case 222: return "Repforge";
    case 226: return "Reindar";
    case 227: return "Trelmor";
    case 228: return "Fenqui";
    default: return nullptr;
  }
}

constexpr const char* kRestoreInterrupted =
    "Obnova dat tohoto období byla přerušena a dosud nebyla dokončena ani vrácena, výpočet neproběhl.\r"
    "Spusťte nejprve mzdový program, který obnovu při svém startu dokončí nebo vrátí.\rDeník obnovy: ";

// An action whose code this program knows but which is not built into it.
TGorvaxAction NotAvailable(std::uint8_t code) {
  return [code](TGorvaxRun&) {
    ShowMessageBox("Akce " + std::to_string(code) + " není v tomto programu k dispozici, výpočet neproběhl.");
    throw TGorvaxHalt(kExitReported);
  };
}

// The company of the run's period as the rights check looks it up, from the
// console's own reading of the parameter record (the console loads no data
// definitions and puts no lock companions into the period's folder).
class TRunPeriod final : public base::ICompanyPeriod {
 public:
  explicit TRunPeriod(const TVetaParametru& pr) : pr_(pr) {}
  std::uint16_t PeriodYear() override { return pr_.u16(mzparam::ROKZPRAC); }
  std::uint8_t PeriodMonth() override { return pr_.u8(mzparam::MESZPRAC); }
  char PeriodStateLetter() override { return pr_.ch(mzparam::MZDYIO); }
  bool PayrollAfterComputation() override { return pr_.ch(mzparam::MZDYIO) == 'O'; }
  std::int32_t CompanyIdNumber() override { return pr_.num(mzparam::ICO); }
  std::string CompanyName() override { return {}; }
  std::uint8_t PlantNumber() override { return pr_.u8(mzparam::ZAVODOZNAC); }
  std::string PlantName() override { return {}; }
  // The record holds no division item: the payroll program reads 0 too.
  std::uint8_t Division() override { return 0; }
  bool ReportFormatNewPage(int) override { return false; }
  int ReportFormatSortNumber(int) override { return 0; }

 private:
  const TVetaParametru& pr_;
};

// The user of the period code may compute this period; false after the
// message. A missing parameter file stops the run as the actions do.
bool UserMayComputeThePeriod(const TGorvaxRun& run) {
  TVetaParametru pr;
  try {
    PRECTIPARAM(run.folders, pr);
  } catch (const TGorvaxHalt&) {
    throw;
  } catch (const TGorvaxFailure&) {
    throw;
  } catch (const std::exception& e) {
    // A damaged parameter file stops the run with its message, as in the actions.
    throw TGorvaxFailure(std::string("Výpočet byl přerušen: ") + e.what());
  }
  TRunPeriod period(pr);
  const base::ScopedCompanyPeriod scope(&period);
  return params::LoadLoggedInUserForComputation();
}

}  // namespace

TGorvaxApp::TGorvaxApp() {
  actions_[223] = {"Akce: Oskval", NotAvailable(223), false, {}};
  actions_[224] = {"Akce: Primvex", NotAvailable(224), false, {}};
  actions_[225] = {"Akce: Veldra", NotAvailable(225), false, {}};
  for (std::uint8_t code : {221, 222, 226, 227, 228})
    actions_[code] = {std::string("Akce: ") + ObsoleteName(code), nullptr, false, {}};
}

void TGorvaxApp::RegisterAction(std::uint8_t code, std::string info_line, TGorvaxAction action,
                                std::source_location registrant) {
  std::string text = platform::registrant_text(registrant);
  if (const auto it = actions_.find(code); it != actions_.end() && !it->second.registrant.empty())
    platform::refuse_double_registration("computation action", std::to_string(code), it->second.registrant, text);
  actions_[code] = {std::move(info_line), std::move(action), true, std::move(text)};
}

int TGorvaxApp::RunSteps(TGorvaxRun& run, const std::vector<std::string>& args, const std::string& program_path,
                         bool& haltovat) {
  // The action code: the last argument when there are at least two.
  if (args.size() > 2) {
    run.PARAMS = args.back();
    const std::int32_t value = SL(run.PARAMS);
    // A number outside 1-255 is no action code of this program: refused like
    // a text, never taken for a successful run.
    run.PARAMB = (value >= 1 && value <= 255) ? static_cast<std::uint8_t>(value) : 0;
  }
  if (run.PARAMB == 0) {
    HLASKA("Program neni spusten se spravnym parametrem: " + run.PARAMS, true);
    return kExitBadStart;
  }

  const auto found = actions_.find(run.PARAMB);
  const std::string unused = "Chyba - nepouzity parametr Gorvax: " + run.PARAMS;
  if (found != actions_.end()) HLASKAWINCONSOLE(found->second.info_line);
  else HLASKA(unused, true);

  run.var = ZPRACUJPRIKAZOVOURADKU(args.size() > 1 ? args[1] : std::string(), program_path);
  base::SetStartParams(BuildRunStartParams(run.var, args.size() > 1 ? args[1] : std::string()));
  run.folders = NAPLNADRESARE(base::StartParams());
  run.var.NETDOSDATAPATH = base::StartParams().GetDataRoot();

  if (found == actions_.end()) {
    HLASKA(unused, true);
    // Nothing was done: a failed step, never reported as success.
    return kExitReported;
  }
  if (!found->second.action) {
    HLASKA(std::string("Interni Chyba - funkce ") + ObsoleteName(run.PARAMB) + " se jiz nepouziva", true);
    return kExitReported;
  }
  // Whoever may start this program must not compute a company as another
  // user: the period code names the user, the launcher's session of this
  // account vouches for it.
  if (found->second.checks_user && !UserMayComputeThePeriod(run)) return kExitReported;
  // A restore stopped half-way is finished or undone only by the payroll
  // program's next start; computed before that, the period would mix the
  // restored files with the old ones.
  if (base::IsPeriodRestoreInterrupted(base::StartParams())) {
    ShowMessageBox(std::string(kRestoreInterrupted) + base::RestoreJournalPath(base::StartParams()));
    return kExitReported;
  }
  found->second.action(run);
  haltovat = false;
  return kExitOk;
}

int TGorvaxApp::Run(const std::vector<std::string>& args, const std::string& program_path) {
  bool haltovat = true;
  TGorvaxRun run;
  int code = kExitOk;
  if (!INITWINCONSOLE("Gorvax")) {
    HLASKA("Nepodarilo se spustit prostredi WinConsole, nelze pokracovat", true);
    ZAHLASERROR(kExitBadStart);
    return kExitBadStart;
  }
  // The user checked for this run is not left behind for the next one.
  struct UserOfRun {
    ~UserOfRun() { params::ResetLoggedInUser(); }
  } user_of_run;
  try {
    code = RunSteps(run, args, program_path, haltovat);
    if (code != kExitOk) {
      ZAHLASERROR(code);
      return code;
    }
  } catch (const TGorvaxHalt& halt) {
    // An orderly stop ends the run at once.
    ZAHLASERROR(halt.exit_code());
    return halt.exit_code();
  } catch (const TGorvaxFailure& failure) {
    ShowMessageBox(failure.what());
  } catch (const std::exception&) {
    HLASKA("CHYBA (exception) Gorvax", true);
  }
  CLOSEWINCONSOLE();
  if (haltovat) code = run.PARAMB != 0 ? run.PARAMB : kExitBadStart;
  ZAHLASERROR(code);
  return code;
}

}  // namespace pel::kontroly
