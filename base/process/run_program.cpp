#include "base/process/run_program.h"

#include "platform/dialogs/dialog_host.h"
#include "platform/process/process.h"

namespace pel::base {

RunProgramResult RunProgramAndWait(RunProgramOwner* owner, const std::filesystem::path& program,
                                   const std::vector<std::string>& parameters, bool keep_visible,
                                   bool wait) {
  RunProgramResult result;
  std::error_code ec;
  if (program.empty() || !std::filesystem::exists(program, ec)) {
    result.code = 1;
    result.outcome = RunProgramOutcome::NotFound;
    return result;
  }

  platform::dialog_host().process_events();
  const bool owner_steps_aside = owner != nullptr && wait && !keep_visible;
  if (owner_steps_aside) owner->hide_while_running();

  platform::SpawnOptions options;
  options.wait = wait;
  options.own_session = !wait;
  // The programs started here are the suite's (the computation console, the
  // month cycle's programs): they check the user's session.
  options.pass_session_token = true;
  // The waiting window goes on painting; its own busy flag keeps its
  // commands from starting meanwhile.
  if (wait) options.while_waiting = [] { platform::dialog_host().process_events(); };
  const platform::ProcessResult p = platform::run_process(program, parameters, options);

  switch (p.status) {
    case platform::ProcessStatus::Running:
      result.outcome = RunProgramOutcome::Started;
      result.code = 0;
      break;
    case platform::ProcessStatus::Exited:
      result.outcome = RunProgramOutcome::Exited;
      result.code = p.exit_code;
      break;
    case platform::ProcessStatus::Signalled:
      // A crashed program is no success: report it the way a shell does.
      result.outcome = RunProgramOutcome::Signalled;
      result.signal = p.signal;
      result.code = 128 + p.signal;
      break;
    case platform::ProcessStatus::NotFound:
      result.outcome = RunProgramOutcome::NotFound;
      result.code = 1;
      break;
    case platform::ProcessStatus::StartFailed:
      result.outcome = RunProgramOutcome::StartFailed;
      result.system_error = p.error;
      result.code = p.error;
      break;
    case platform::ProcessStatus::WaitFailed:
      // The end was not seen: never count that as a success.
      result.outcome = RunProgramOutcome::WaitFailed;
      result.system_error = p.error;
      result.code = -1;
      break;
  }

  if (owner != nullptr && wait) owner->after_run(keep_visible);
  platform::dialog_host().process_events();
  return result;
}

bool RunProgramWithErrorBox(RunProgramOwner* owner, const std::filesystem::path& program,
                            const std::vector<std::string>& parameters, bool keep_visible,
                            const std::string& message, bool wait) {
  const RunProgramResult r = RunProgramAndWait(owner, program, parameters, keep_visible, wait);
  if (r.code == 0 && r.started()) return true;
  if (!message.empty()) {
    platform::show_message("Chyba",
                           "Nepodařilo se spustit: " + program.string() + "\r" +
                               "nebo v průběhu jeho vykonávání došlo k chybě č. " +
                               std::to_string(r.code) + "\r" + message,
                           'E');
  }
  return false;
}

}  // namespace pel::base
