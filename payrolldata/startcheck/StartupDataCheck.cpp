#include "payrolldata/startcheck/StartupDataCheck.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/app/current_user.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/startcheck/MasterPersonalRepair.h"
#include "payrolldata/startcheck/LinkRepairStage.h"
#include "payrolldata/startcheck/YearChangeRestructure.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

constexpr std::int32_t kWageListRecordLength = 20201;
constexpr const char* kContactUs = "Pokud se Vám tato chyba zobrazí i při příštím spuštění, kontaktujte naši firmu!";

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool StartupDataCheckInternalError(const std::string& text) {
  core::InformOk("Interní chyba", text);
  return false;
}

// The three count checks of a parallel file against m master records.
bool CountMatches(std::int32_t m, std::int32_t count, std::int32_t expected, const std::string& empty_text,
                  const std::string& label_only_text, const std::string& mismatch_text) {
  if (m == 0) return StartupDataCheckInternalError(empty_text);
  if (m == 1) return count == 1 || StartupDataCheckInternalError(label_only_text);
  return count == expected || StartupDataCheckInternalError(mismatch_text);
}

// Every master record, whatever its status: the parallel files hold a record
// for each of them.
std::unique_ptr<master::TExtObjectListKmen> LoadMasterList(int source_kind = 0) {
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->SourceKind = static_cast<std::uint8_t>(source_kind);
  if (list->LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded) return nullptr;
  return list;
}

// Work schedules: a missing file gets its label and nothing more; in an
// existing one the employee schedules whose employee is gone (or has no
// schedule any more) are cancelled and the others are taken by their
// employees.
bool CheckEmployeeSchedules() {
  if (!Exists(base::StartParams().GetWorkSchedulesFilePath())) return EnsureScheduleFileLabel();
  std::unique_ptr<master::TExtObjectListKmen> employees = LoadMasterList();
  if (!employees) {
    core::InformOk("Chyba čtení kmene", "Nepodařilo se načíst všechna data kmene, nelze zkontrolovat KMEN <=> KonkrRozvrhy");
    return true;
  }
  const int view = employees->CreateFilteredIndexList(
      [](core::TObject* o, int) { return master::IsNotState40NotCancelled(*static_cast<master::Type_Kmen_obj*>(o)); });
  TScheduleFillState state;
  return NaplnObjectListRozPrD(employees.get(), state, kFillOrphanRepair, 0, view, nullptr);
}

bool CheckMonthlyItems(std::int32_t m) {
  const std::string path = base::StartParams().GetMonthlyItemsFilePath();
  if (!Exists(path)) {
    try {
      auto stream = TMSOstream::CreateNew(path, 0, 4);
      try {
        (void)stream->WriteFileLabel('M', false);
        const std::vector<std::uint8_t> block(kMonthlyRecordLength, 0);
        for (std::int32_t i = 0; i + 1 < m; ++i)
          stream->WriteAt(block.data(), kMonthlyRecordLength,
                          kMonthlyHeaderLength + static_cast<std::int64_t>(i) * kMonthlyRecordLength);
        if (!stream->CommitRewrite()) throw std::runtime_error("write");
        return true;
      } catch (const std::exception&) {
        core::InformOk("Chyba", "Nepodařilo se zapsat do souboru měsíčních položek \r" + path);
        return false;
      }
    } catch (const std::exception& e) {
      // Another user may have created it a moment ago: then it is checked.
      if (!Exists(path)) {
        core::InformOk("Chyba", "Nepodařilo se založit soubor \r" + path + "\r" + e.what());
        return false;
      }
    }
  }
  std::int32_t count = 0;
  try {
    auto stream = base::TFixedFileStream::CreateSharedReadWrite(path, kMonthlyHeaderLength, false);
    count = stream->GetRecordCount();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se otevřít soubor\r" + path + "\r" +
                                "nebo se z něj nepodařilo číst\r" +
                                "Zkuste to za chvilku a pokud znovu neúspěšně, kontaktujte naši firmu");
    return false;
  }
  return CountMatches(m, count, 66 * m - 65,
                      "Soubor měsíčních položek vs. soubor Kmene: nemá ani jmenovku. Je prázdný\rKontaktujte naši firmu",
                      "Soubor kmene má pouze jmenovku a měsíčních položek je víc\rKontaktujte naši firmu",
                      "Soubor měsíčních položek nemá požadovanou strukturu\rKontaktujte naši firmu");
}

enum class Round { Done, Failed, Retry };

// A new holiday draw: the label and one record per employee at its FPOS
// holding only the employee ID.
Round CreateHolidayDraw(const std::string& path) {
  std::unique_ptr<TCerpDovStream> stream;
  try {
    stream = TCerpDovStream::CreateNew(path, 0);
  } catch (const std::exception& e) {
    if (Exists(path)) return Round::Retry;
    core::InformOk("Chyba", "Nepodařilo se založit soubor \r" + path + "\r" + e.what());
    return Round::Failed;
  }
  try {
    (void)stream->WriteFileLabel('C', false);
    auto list = LoadMasterList();
    if (!list) {
      core::InformOk("Chyba čtení kmene",
                     "Nepodařilo se načíst všechna data kmene, nelze zkontrolovat KMEN <=> CerpDov");
      return Round::Done;
    }
    list->SortByIndex(44, -1, false);
    for (int i = 0; i < list->Count(); ++i) {
      const master::Type_Kmen_obj* e = list->RecordAt(i);
      const std::int32_t fpos = e->m().u16(km::FPOS);
      if (fpos != i + 1) {
        StartupDataCheckInternalError("Při zakládání souboru čerpání dovolené neodpovídá\rv setříděném souboru kmene údaj Fpos "
                      "pozici\rKontaktujte naši firmu");
        stream.reset();
        return Round::Failed;
      }
      Type_CerpDov_obj record;
      record.SetEmployeeId(e->EmployeeId());
      if (!stream->WriteRecord(record, fpos)) throw std::runtime_error("write");
    }
    if (!stream->CommitRewrite()) throw std::runtime_error("write");
    return Round::Done;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k neočekávané chybě při inicializaci souboru čerpání dovolené\r" + path);
    return Round::Failed;
  }
}

bool CheckHolidayDraw(std::int32_t m) {
  const std::string path = base::StartParams().GetPeriodDataDir(0) + "MZ_DOVOL.DTA";
  for (int round = 1; round <= 3; ++round) {
    if (round > 1)
      core::InformOk("Info", "Nepodařilo se inicializovat soubor čerpání dovolené. Zkusíme ještě: " +
                                 std::to_string(4 - round) + "x\r" + "prosíme\r" +
                                 "INFORMUJTE NÁS O TÉTO ZVLÁŠTNÍ SITUACI\r" + "telefonicky nebo mailem\r" +
                                 "Stiskněte libovolnou klávesu pro opakovaný pokus");
    if (!Exists(path)) {
      const Round r = CreateHolidayDraw(path);
      if (r == Round::Done) return true;
      if (r == Round::Failed) return false;
      if (!Exists(path)) continue;
    }
    std::int32_t count = 0;
    try {
      auto stream = TCerpDovStream::CreateForUpdate(path, 0);
      count = stream->GetRecordCount();
    } catch (const std::exception&) {
      if (round < 3) continue;
      core::InformOk("Chyba", "3x se nepodařilo otevřít soubor\r" + path + "\r" + "nebo se z něj nepodařilo číst\r" +
                                  "kontaktujte naši firmu");
      return false;
    }
    return CountMatches(
        m, count, m, "Soubor čerpání dovolené vs. soubor Kmene: nemá ani jmenovku. Je prázdný\rKontaktujte naši firmu",
        "Soubor kmene má pouze jmenovku a v souboru Čerpání dovolené je více\rKontaktujte naši firmu",
        "Soubor Čerpání dovolené nemá shodný počet položek jako Kmenový soubor\rKontaktujte naši firmu");
  }
  return false;
}

bool CheckWageLists(std::int32_t m) {
  const std::string path = base::StartParams().GetWageListFilePath(false);
  if (!Exists(path)) return true;
  std::int32_t count = 0;
  bool opened = false;
  for (int attempt = 0; attempt < 2 && !opened; ++attempt) {
    try {
      auto stream = base::TFixedFileStream::CreateSharedReadWrite(path, kWageListRecordLength, false);
      count = stream->GetRecordCount();
      opened = true;
    } catch (const std::exception&) {
    }
  }
  if (!opened) {
    core::InformOk("Chyba", "Nepodařilo se otevřít soubor mzdových listů nebo se z něj nepodařilo číst\r" + path +
                                "\r" + "Zkuste to za chvilku a pokud znovu neúspěšně, kontaktujte naši firmu");
    return false;
  }
  return CountMatches(
      m, count, m, "Soubor mzdových listů vs. soubor Kmene: nemá ani jmenovku. Je prázdný\rKontaktujte naši firmu",
      "Soubor kmene má pouze jmenovku a soubor mzdových listů má položek víc\rKontaktujte co nejdříve naši firmu",
      "Soubor mzdových listů nemá požadovanou strukturu\rpočty položek se liší\rKontaktujte co nejdříve naši firmu");
}

// A wage-item table whose load brought its fixed items to this version's
// names is written back; a missing table is left to the programs that need it.
bool RestructureWageItemNames() {
  const std::string path = base::StartParams().GetWageItemNamesFilePath();
  if (!Exists(path)) return true;
  TExtObjectListNazMPol list;
  if (list.Load({}) != core::LoadResult::Loaded || !list.HasChangedFixedItems()) return true;
  const bool saved = list.BeginEdit() && list.SaveAll();
  list.EndEdit();
  if (saved) return true;
  core::InformOk("Chyba", "Nepodařila se restruktura tabulky názvů mzdových položek\r" + path + "\r" +
                              "Kontaktujte prosím naši firmu");
  return false;
}

// A log left from before the initialisation keeps its entries: it moves to
// a name with the time of the move instead of being deleted.
std::string DatedLogName(const std::string& path) {
  const core::DateTimeParts t = core::NowDateTimeRec();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  const std::filesystem::path p(path);
  std::string candidate = (p.parent_path() / (p.stem().string() + stamp + p.extension().string())).string();
  for (int n = 2; Exists(candidate); ++n)
    candidate = (p.parent_path() / (p.stem().string() + stamp + "_" + std::to_string(n) + p.extension().string()))
                    .string();
  return candidate;
}

void InitialiseGdprLog() {
  const base::TParamSpust_obj& start = base::StartParams();
  params::TParam& param = params::CompanyParams();
  const std::string log_path = start.GetGdprLogFilePath(0);
  if (param.IsStateOut()) return;
  if (param.ItemText("P326") == "1" && Exists(log_path)) return;
  if (start.GetRunMode() != 0 || start.GetKindDigit() != 0) return;

  if (core::CopyFileByStreams(start.GetGlobalWinDir() + "MZ_KMARC.LCK", start.GetMasterArchiveLockPath(), true) !=
      core::CopyByStreamsResult::Copied)
    core::InformOk("Info",
                   "Nepodařilo se zkopírovat novou verzi: MZ_KMARC.LCK\rPokračujeme dále, ale kontaktujte prosím naši firmu");

  if (Exists(log_path)) {
    std::error_code ec;
    std::filesystem::rename(log_path, DatedLogName(log_path), ec);
    if (ec) {
      core::InformOk("Chyba", "Nepodařilo se smazat soubor: " + log_path + "\r" +
                                  "Zaměstnancům nelze přidat prvotní Gdpr záznam\r" + kContactUs);
      return;
    }
  }
  if (param.ReadRecord(true) != base::TReadLockResult::Read) {
    core::InformOk("Info", "Nepodařilo se zamknout soubor parametrů pro inicializaci Gdpr záznamů\rZkusíme při příštím spuštění");
    return;
  }
  struct Unlock {
    params::TParam& p;
    bool armed = true;
    ~Unlock() {
      if (armed) p.Unlock();
    }
  } unlock{param};

  records::TExtObjectListGdprLog log;
  if (!log.OpenExclusive()) {
    core::InformOk("Chyba", "Nepodařilo se otevřít soubor: " + log_path + "nebo jiná chyba\r" +
                                "Zaměstnancům nelze přidat prvotní Gdpr záznam\r" + kContactUs);
    return;
  }
  auto master_list = LoadMasterList();
  if (!master_list) {
    log.CloseFile();
    core::InformOk("Chyba", std::string("Nepodařilo se načíst všechna data kmene, nelze základně naplnit GdprLog\r") +
                                kContactUs);
    return;
  }
  const std::string archive_failure =
      std::string("Nepodařilo se načíst všechna data archívu kmene, nelze základně naplnit GdprLog\r") + kContactUs;
  GdprInitContext context{log.GetFileStream(), records::logs::LogClockNow(), -1};
  bool all = WriteGdprInitEntries(*master_list, false, context);
  if (all && Exists(start.GetMasterArchiveFilePath(0))) {
    auto archive = LoadMasterList(4);
    if (!archive) {
      core::InformOk("Chyba", archive_failure);
      all = false;
    } else {
      all = WriteGdprInitEntries(*archive, true, context);
    }
  }
  log.CloseFile();
  if (!all) {
    (void)core::RemoveFileForce(log_path);
    return;
  }
  (void)param.SetItemByKey("P326", "1");
  bool written = false;
  try {
    written = param.WriteRecord(true);
  } catch (const std::exception&) {
  }
  unlock.armed = !written;
  if (!written) core::InformOk("Chyba", archive_failure);
}

}  // namespace

std::uint8_t GdprInitActionCode(bool archive, std::uint8_t work_status, bool cancelled) {
  if (archive) return 5;
  if (work_status < 8) return 2;
  if (work_status == 10) return 16;
  if (work_status >= 20 && work_status <= 27) return cancelled ? 4 : 3;
  if (work_status == 30) return 1;
  return 5;
}

bool WriteGdprInitEntries(master::TExtObjectListKmen& list, bool archive, GdprInitContext& context) {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  const base::TParamSpust_obj& start = base::StartParams();
  const std::string where = archive ? "[Archív]: " : "[Kmen]: ";
  for (int i = 0; i < list.Count(); ++i) {
    const master::Type_Kmen_obj* e = list.RecordAt(i);
    if (e == nullptr || e->EmployeeId() == 0) continue;
    const master::FieldBytes m = e->m();
    const std::string surname = m.text(km::PRIJMENI);
    const std::string first_name = m.text(km::KRESTNI);
    const std::string who = std::to_string(e->EmployeeId()) + " " + surname + " " + first_name + "\r";
    try {
      records::TGdprLogEvent event;
      event.employee_id = e->EmployeeId();
      event.action = GdprInitActionCode(archive, e->WorkStatus(), e->CancelFlag() == 1);
      event.first_name = first_name;
      event.surname = surname;
      event.identifier = m.text(km::RODNECIS1) + "/" + m.text(km::RODNECIS2);
      event.identifier_kind = 1;
      const records::TGdprLogStamp stamp{context.stamp,     start.GetMonth(),    start.GetYear(),
                                         start.GetState(), ++context.sequence,
                                         "Aktuální stav zaměstnance při startu Gdpr záznamů"};
      const records::TGdprLogEntry entry =
          records::MakeGdprLogEntry(event, user.value_or(core::TCurrentUserFacts{}), stamp);
      if (context.stream == nullptr || !context.stream->WriteEntry(entry, false)) {
        core::InformOk("Chyba", where + " nepodařilo se zapsat gdpr-init záznam zaměstnance\r" + who + kContactUs);
        return false;
      }
    } catch (const std::exception&) {
      core::InformOk("Chyba",
                     where + " nepodařil se gdpr-init záznam zaměstnance - jiná chyba\r" + who + kContactUs);
      return false;
    }
  }
  return true;
}

bool CheckDataFilesAgainstMaster(bool allow, bool basic) {
  const base::TParamSpust_obj& start = base::StartParams();
  if (!Exists(start.GetMasterFilePath())) return true;
  int state = 0;
  std::int64_t size = 0;
  if (!CheckMasterRecordSize(allow, false, state, size)) return false;
  const auto m = static_cast<std::int32_t>(size / kMasterRecordLength);

  // Parameters made here go when the check ends.
  struct ParamsScope {
    bool made = false;
    ~ParamsScope() {
      if (made) params::ResetCompanyParams();
    }
  } scope;
  if (params::CompanyParamsOrNull() == nullptr) {
    (void)params::SetCompanyParams(params::TParam::Create(start.GetParamFilePath()));
    scope.made = true;
  }

  if (!params::CompanyParams().IsStateOut()) {
    const bool restructured = params::CompanyParams().Record()[params::mzparam::RESTRU2526.mem_offset] != 0;
    if (!restructured && allow && !RestructureMasterFilesForNewYear(allow)) return false;
  }

  if (!basic && !RestructureWageItemNames()) return false;
  if (!CheckMonthlyItems(m)) return false;

  if (!CheckEmployeeSchedules()) return false;

  if (!CheckHolidayDraw(m)) return false;
  (void)RestorePreviousYearWageLists();
  if (!CheckWageLists(m)) return false;
  // A user's repair of links that was stopped is finished (or its copies
  // thrown away) before anything reads the links.
  (void)RecoverInterruptedLinkRepair();
  // The link repair runs only for the company marked for it.
  if (params::CompanyParams().GetCompanyId() == "xxxxxxxx") (void)RepairMasterPersonalLinks();

  if (!basic) InitialiseGdprLog();
  return true;
}

}  // namespace pel::payrolldata
