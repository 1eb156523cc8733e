#include "mainwindow/engine/CommandParser.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/app/client_commands.h"
#include "mainwindow/engine/ActionTable.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "base/files/TFixedFileStream.h"
#include "base/process/program_files.h"
#include "base/process/run_program.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "params/users/rights_file.h"

namespace pel::mainwindow {

namespace {

constexpr const char* kRunner = "LAUNVIX.EXE";
constexpr const char* kTallyhub = "TALLYHUB.EXE";
constexpr const char* kContactUs = "Kontaktujte prosím co nejdříve naši firmu";

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool whole_number(std::string_view s, std::int32_t& value) {
  if (s.empty()) return false;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > 0x7FFFFFFF) return false;
  }
  value = static_cast<std::int32_t>(v);
  return true;
}

std::string pad0(long long value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

const params::TWPassRecord* user_record() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr || user->LoginRecord() == nullptr) return nullptr;
  return &user->LoginRecord()->Record();
}

// The access state for a right of the logged-in user; 8 (no right) without one.
int access_for(std::int16_t bit) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr) return params::kAccessNoRight;
  user->EvaluateAccess(bit, true);
  return user->AccessState();
}

bool has_task(int task) {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr && user->HasTaskRight(task);
}

// The exclusive-action lock of the company, released when the object ends
// unless it was handed over.
class ExclusiveLock {
 public:
  ExclusiveLock() = default;
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  ~ExclusiveLock() { release(); }

  bool take(char kind_letter, bool super_mode) {
    base::TParamSpust_obj& sp = base::StartParams();
    const params::TWPassRecord* rec = user_record();
    const std::string login = rec != nullptr ? rec->Login : std::string();
    return base::RunExclusiveUserMulti(base::DefaultCheckErrorReporter(), sp, login, stream_, kind_letter, super_mode);
  }
  void release() {
    if (stream_ == nullptr) return;
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) base::EndRunExclusiveUserMulti(*sp, stream_);
    stream_.reset();
  }

 private:
  std::unique_ptr<base::TCommonFileStream> stream_;
};

// The start code, then the words of the command text, each its own argument.
std::vector<std::string> program_arguments(const std::string& start_code, std::string_view text) {
  std::vector<std::string> args{start_code};
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) args.emplace_back(text.substr(start, i - start));
  }
  return args;
}

bool is_group_first_run(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

}  // namespace

RunnerCommand FindBuiltInAction(std::string_view command_text) {
  static constexpr std::pair<const char*, BuiltInAction> kNames[] = {
      {"ANTEVAL.EXE", BuiltInAction::BackToIn},
      {"CALCORA.EXE", BuiltInAction::Computation},
      {"REPFORGE.EXE", BuiltInAction::SettlementReports},
      {"MONTIVO.EXE", BuiltInAction::NewMonth},
      {"REINDAR.EXE", BuiltInAction::RestoreInputTables},
      {"SHIFTOW.EXE", BuiltInAction::DataMaintenance},
      {"SHIFTOR.EXE", BuiltInAction::AnnualSettlementBackup},
      {"VOIDAMP.EXE", BuiltInAction::BulkCancellation},
      {"VOIDELK.EXE", BuiltInAction::ArchiveCancelled},
      {"REWINDA.EXE", BuiltInAction::MonthBack},
      {"DOSKOVRA.EXE", BuiltInAction::FreeOutputs},
      {"KOVRALINK.EXE", BuiltInAction::Clients},
      {"ZORVIK.EXE", BuiltInAction::Clients},
  };
  const std::string text = upper(command_text);
  RunnerCommand r;
  for (const auto& [name, action] : kNames) {
    if (text.find(name) == std::string::npos) continue;
    r.action = action;
    // The name stands at the start of the text; the number follows one blank.
    const std::size_t skip = std::string_view(name).size() + 1;
    r.number_text = trim(text.size() > skip ? std::string_view(text).substr(skip) : std::string_view());
    r.has_number = whole_number(r.number_text, r.number);
    if (!r.has_number) r.number = 0;
  }
  return r;
}

ModuleKind ModuleKindOf(std::string_view program_name) {
  const std::string n = upper(program_name);
  if (n == "WSENDORA.EXE") return ModuleKind::Sendora;
  if (n == "PENVIK.EXE") return ModuleKind::Penvik;
  if (n == "COURILA.EXE") return ModuleKind::Courila;
  if (n == kTallyhub) return ModuleKind::Tallyhub;
  if (n == "GROVIX.EXE") return ModuleKind::Grovix;
  if (n == core::kSubmissionClientProgram) return ModuleKind::Kovralink;
  if (n == core::kSickLeaveClientProgram) return ModuleKind::Zorvik;
  return ModuleKind::Other;
}

std::string ProgramFolderOf(const base::TParamSpust_obj& sp, std::string_view program_name) {
  switch (ModuleKindOf(program_name)) {
    case ModuleKind::Sendora: return sp.GetSendoraProgramDir();
    case ModuleKind::Penvik: return sp.GetModuleProgramDir(5);
    case ModuleKind::Courila: return sp.GetModuleProgramDir(6);
    case ModuleKind::Grovix: return sp.GetModuleProgramDir(17);
    case ModuleKind::Kovralink: return sp.GetModuleProgramDir(16);
    case ModuleKind::Zorvik: return sp.GetModuleProgramDir(19);
    case ModuleKind::Tallyhub: return sp.GetGlobalWinDir();
    case ModuleKind::Other: break;
  }
  return upper(program_name) == kRunner ? sp.GetPayrollWinDir() : sp.GetGlobalWinDir();
}

std::string BuildProgramStartCode(const base::TParamSpust_obj& sp, std::int32_t user_id, std::string_view command_text,
                                  bool with_rights_word, std::int32_t rights_word) {
  std::string s = sp.GetDriveLetterText().substr(0, 1) + sp.GetCompanyNumberText() + "@" + pad0(user_id, 3);
  if (with_rights_word) s += "#" + std::to_string(rights_word);
  s += "*" + pad0(sp.GetMonth(), 2) + std::to_string(sp.GetState()) + std::to_string(sp.GetRunMode());
  if (trim(command_text) != "DAZUD.BAT") s += std::to_string(sp.GetKindDigit());
  return s;
}

std::int32_t UnavailableCommandHost::RunBuiltInAction(BuiltInAction action, const RunnerCommand&) {
  core::InformOk("Info", "Akce " + std::to_string(static_cast<int>(action)) +
                             " měsíčního cyklu není v této verzi programu k dispozici.");
  return kFunctionNotAvailable;
}

std::int32_t TCommandParser::UkazExeSestavu(const std::string& program_name, const std::string& command_text,
                                            bool show_errors) {
  // 1. The annual settlement belongs to the version of its year.
  const std::string trimmed = trim(command_text);
  if (trimmed == "R0 1100" || trimmed == "R0 1129" || trimmed == "R0 6") {
    const std::string year = std::to_string(base::kProcessingYear);
    const std::string last = std::to_string(base::kProcessingYear - 1);
    const std::string next = std::to_string(base::kProcessingYear + 1);
    const core::TYPOBDOBI december{12, base::kProcessingYear};
    if (core::ComparePeriods("<", 0, params::CompanyParams().GetPeriod(), december)) {
      if (!params::MarkerVyuctExists()) {
        core::InformOk("INFO", "Vyúčtování za rok " + last + " spustíte ve verzi Kovra " + last +
                                   "\rOvšem až poté, co jej dáme po odkontrolování k dispozici. Děkujeme za pochopení");
      } else if (core::InformYesNo("Vyúčtování v průběhu roku?",
                                   "Období zpracování není prosinec - jste si jistí, že požadujete Vyúčtování za "
                                   "nedokončený rok: " + year + "?", false) != core::mrYes) {
        core::InformOk("INFO", "Vyúčtování za rok " + last + " spustíte ve verzi Kovra " + last);
        return 0;
      }
    } else if (!params::MarkerVyuctExists()) {
      core::InformOk("INFO", "Vyúčtování za rok " + year +
                                 " bude k dispozici co nejdříve v některé z aktualizací\rV současné době pro vás "
                                 "připravujeme a/nebo dolaďujeme novou verzi " + next + "\rDěkujeme za pochopení");
      return 0;
    } else if (base::StartParams().GetMonth() == 13) {
      core::InformOk("INFO", "Jste sice ve verzi " + year + ", ale v období 01/" + next +
                                 "\rVyúčtování spusťte přes tlačítko Změna období. Vyberte 12/" + year + " OUT" +
                                 "\rOvšem pokud již máte nainstalovanou i verzi " + next +
                                 ", tak kontaktujte naši firmu");
      return 0;
    }
  }

  // 2. A command chosen while another runs is ignored.
  if (JeSpustenaUlohaMenu && !NestedComputationRun) return 0;
  ++RekurzeChodu;
  struct Leave {
    TCommandParser& p;
    ~Leave() {
      --p.RekurzeChodu;
      if (!p.NestedComputationRun) p.JeSpustenaUlohaMenu = false;
    }
  } leave{*this};
  const std::string flag = NestedComputationRun ? "Je" : "Není";
  const std::string mark = NestedComputationRun ? "JR" : "NR";
  const std::string depth_text = flag + " nastaveno rekurzívní chování programu a stupeň rekurze má hodnotu:\r" +
                                 mark + std::to_string(RekurzeChodu) + "\r" + kContactUs;
  if ((RekurzeChodu == 1 && NestedComputationRun) || (RekurzeChodu == 2 && !NestedComputationRun)) {
    core::InformOk("Interní chyba", depth_text);
    return 0;
  }
  if (RekurzeChodu != 1 && RekurzeChodu != 2) core::InformOk("Interní chyba", depth_text);
  return run(program_name, command_text, show_errors);
}

std::int32_t TCommandParser::run(const std::string& program_name, std::string text, bool show_errors) {
  base::TParamSpust_obj& sp = base::StartParams();
  // 3.
  JeSpustenaUlohaMenu = true;
  bool r0 = false;
  if (text.starts_with("R0")) {
    text.erase(0, std::min<std::size_t>(3, text.size()));
    r0 = true;
  }
  if (trim(text) == "23") {
    params::ResetCompanyParams();
    if (params::CompanyParams().GetParamP124() == 27) text = "2 79";
  }

  // 4. Restores and copies in the period-change and auxiliary modes.
  bool copy_mark = false;
  const std::string t = trim(text);
  std::int32_t n = 0;
  if (t.size() >= 4 && whole_number(std::string_view(t).substr(t.size() - 4), n)) {
    const bool restore = (n >= 2102 && n <= 2108) || (n >= 2112 && n <= 2118) || (n >= 2122 && n <= 2128);
    if (restore) {
      if (sp.GetRunMode() == 2) {
        core::InformOk("Info", "V režimu pomocné editace nelze provádět obnovu dat");
        return 0;
      }
      if (sp.GetRunMode() == 1) {
        if (core::InformYesNo("Obnova v období zpět?",
                              "Jste v režimu: Změna období\rMzdy obnoveného měsíce jsou již zpracovány\rObnova je "
                              "tedy potenciálně nebezpečná\rChcete skutečně obnovit soubory?", false) != core::mrYes)
          return 0;
        if (!host_.CheckServiceAccessCode()) return 0;
      }
    } else if (n >= 2002 && n <= 2004) {
      copy_mark = true;
      if (sp.GetRunMode() == 2) {
        core::InformOk("Info", "V režimu pomocné editace nelze provádět kopii dat");
        return 0;
      }
      if (sp.GetRunMode() == 1 &&
          core::InformYesNo("Kopii v období zpět?", "Jste v režimu: Změna období\rChcete skutečně archivovat soubory?", false) !=
              core::mrYes)
        return 0;
    }
  }

  const std::string program = upper(program_name);
  const params::TWPassRecord* rec = user_record();
  const bool personnel_user = rec != nullptr && rec->TypUc == 1;

  // 5. Built-in actions.
  if (program == kRunner) {
    const RunnerCommand cmd = FindBuiltInAction(text);
    const char kind_letter =
        (cmd.action == BuiltInAction::SettlementReports || cmd.action == BuiltInAction::BulkCancellation)
            ? sp.GetLockKindLetter(personnel_user)
            : 'M';
    switch (cmd.action) {
      case BuiltInAction::RestoreInputTables:
        if (sp.GetState() == 2) {
          core::InformOk("Info", "Nelze spouštět ve stavu po výpočtu, vraťte se prosím před výpočet");
          return 0;
        }
        break;
      case BuiltInAction::FreeOutputs: {
        if (sp.GetRunMode() == 2) {
          core::InformOk("Info",
                         "Nelze spouštět, když jste v režimu pomocného výpočtu\rnebo máte práva pouze pro čtení.");
          return 0;
        }
        const int access = access_for(pel::params::kRightCompute);
        if (access != 0 && access != 4) {
          core::InformOk("Info", "Pro spouštění těchto úloh nemáte dostatečná oprávnění");
          return 0;
        }
        if (sp.GetRunMode() == 1 &&
            core::InformYesNo("Změna období",
                              "!! POZOR !! spouštíte dané úlohy v režimu změna období !!\rbuďte si prosím dostatečně "
                              "jistí svým postupem, případně nás kontaktujte.\rNedoporučujeme, ale chcete opravdu "
                              "pokračovat?", false) != core::mrYes)
          return 0;
        break;
      }
      case BuiltInAction::Clients: {
        const int access = access_for(pel::params::kRightCompute);
        if (access != 0 && access != 4) {
          core::InformOk("Info", "Pro spouštění těchto úloh nemáte dostatečná oprávnění");
          return 0;
        }
        break;
      }
      default: break;
    }
    if (cmd.action == BuiltInAction::BackToIn) {
      (void)host_.RunBuiltInAction(cmd.action, cmd);
      return 0;
    }
    if (cmd.action != BuiltInAction::Program && cmd.action != BuiltInAction::FreeOutputs &&
        cmd.action != BuiltInAction::Clients) {
      // Released on every path that took it (the object's end).
      ExclusiveLock lock;
      if (!r0 && !copy_mark) {
        if (cmd.action == BuiltInAction::NewMonth && sp.GetState() == 3) {
          core::InformOk("Info", "Ve stavu IPE již nelze zahájit nový měsíc\rVyčkejte prosím na opětovné sloučení dat");
          return 0;
        }
        if (!is_group_first_run(ComputationKind) && !NestedComputationRun &&
            !lock.take(kind_letter, cmd.action == BuiltInAction::NewMonth))
          return 0;
      }
      std::int32_t result = 0;
      try {
        result = host_.RunBuiltInAction(cmd.action, cmd);
      } catch (...) {
        // The action reported its own failure; the lock goes below.
      }
      lock.release();
      params::ResetCompanyParams();
      return result;
    }
  }

  // 7. An outside program.
  const ModuleKind kind = ModuleKindOf(program);
  const std::string folder = ProgramFolderOf(sp, program);
  if (kind == ModuleKind::Grovix && !has_task(1)) return 0;
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  const bool is_module = kind != ModuleKind::Other && kind != ModuleKind::Tallyhub;
  if (program != kRunner && !is_module) text += "TT" + std::to_string(AktualAkNum);

  // 8.
  ExclusiveLock lock;
  if (!r0 && !lock.take(sp.GetLockKindLetter(personnel_user), false)) return 0;
  params::ResetCompanyParams();
  std::int32_t result = 0;
  const std::string shown = folder + program_name;
  try {
    const std::string start_code =
        BuildProgramStartCode(sp, rec != nullptr ? rec->ID : 0, text, kind == ModuleKind::Grovix,
                              user != nullptr ? user->GetTaskRights(1) : 0);
    const std::string path = base::InstalledProgramPath(folder, program_name);
    switch (kind) {
      case ModuleKind::Kovralink:
      case ModuleKind::Zorvik: {
        const bool submission = kind == ModuleKind::Kovralink;
        if (!has_task(submission ? 16 : 19)) {
          core::InformOk("Info", "Nemáte práva pro spuštění tohoto modulu");
          break;
        }
        const bool not_running = submission
                                     ? base::DeleteSubmissionClientLockFile(sp.GetSubmissionClientDir(false), false)
                                     : base::DeleteSickLeaveClientLockFile(sp.GetSickLeaveClientDir());
        if (not_running) {
          if (path.empty()) throw std::runtime_error("nepřípustný název programu");
          result = base::RunProgramAndWait(nullptr, path, program_arguments(start_code, text), true, false).code;
        } else if (!host_.RestoreRunningClient(kind)) {
          core::InformOk("Info", submission ? "Qvx je již na tomto multi spuštěn."
                                            : "KeNK je již na tomto multi spuštěn.");
        }
        break;
      }
      case ModuleKind::Tallyhub: {
        const ParsedActionCommand parsed = ParseActionCommand(folder + program_name + " " + text);
        if (parsed.words.empty()) {
          platform::show_message(platform::kInfoCaption,
                                 "Kovra : Chyba při práci se souborem TALLYHUB - chybně předaný řetězec :" + folder +
                                     program_name + " " + text,
                                 'E');
        } else if (parsed.code < kFirstProgramActionCode) {
          result = RunActionCode(host_.ActionFunctions(), parsed.code, parsed.parameter, parsed.menu_number);
        } else {
          if (path.empty()) throw std::runtime_error("nepřípustný název programu");
          result = base::RunProgramAndWait(host_.ProgramOwner(), path, program_arguments(start_code, text), false, true)
                       .code;
        }
        break;
      }
      default: {
        if (path.empty()) throw std::runtime_error("nepřípustný název programu");
        result = base::RunProgramAndWait(host_.ProgramOwner(), path, program_arguments(start_code, text),
                                         program == kRunner, true)
                     .code;
        if (upper(text).find("ADVELKA.EXE") != std::string::npos) core::InformOk("Info", "Výpočet záloh ukončen");
        break;
      }
    }
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption,
                           "Kovra : Chyba při práci se souborem TALLYHUB ( " + text + ") " + e.what(), 'E');
  }

  // 9.
  lock.release();
  if (result != 0 && show_errors)
    platform::show_message(platform::kInfoCaption,
                           "Nepodařilo se najít NEBO spustit NEBO\rpři běhu došlo k chybě NEBO zrušení akce: \r" + shown,
                           'E');
  host_.RefreshStatusPanel();
  params::ResetCompanyParams();
  return result;
}

bool RunCommandTableRow(TCommandParser& parser, int action_number, std::int32_t* result) {
  const MenuAction* row = FindMenuAction(action_number);
  parser.AktualAkNum = action_number;
  if (row == nullptr) return false;
  const std::int32_t r = parser.UkazExeSestavu(row->program, row->command, true);
  if (result != nullptr) *result = r;
  return true;
}

void AddToMenuList(std::vector<TMenuListEntry>& list, const TMenuListEntry& entry, std::size_t max_entries) {
  const auto same = [&entry](const TMenuListEntry& e) {
    return entry.action == -1 ? e.action == -1 && e.hint == entry.hint : e.action == entry.action;
  };
  const auto it = std::find_if(list.begin(), list.end(), same);
  if (it == list.begin() && it != list.end()) return;
  if (it != list.end()) {
    list.erase(it);
  } else if (max_entries != 0 && list.size() >= max_entries) {
    list.pop_back();
  }
  list.insert(list.begin(), entry);
}

}  // namespace pel::mainwindow
