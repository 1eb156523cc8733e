#include "exchange/scheduleimport/ScheduleImport.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/schedules/WorkScheduleList.h"

namespace pel::exchange::scheduleimport {

namespace fs = std::filesystem;
namespace km = pel::master::kmen;

namespace {

constexpr std::uint8_t kError = core::kLineError;
constexpr std::uint8_t kNotice = core::kLineInfo;
constexpr const char* kIndent = "\r       {záznam č.: ";
constexpr const char* kWarnIndent = "\r            {záznam č.: ";
constexpr const char* kDayIndent = "\r          {záznam č.: ";

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

std::string ScheduleImportTwoDigits(std::int64_t v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

// The hours as the file gives them, with "." whatever the process locale.
std::string HoursText(double h) {
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, h, std::chars_format::fixed, 2);
  return std::string(buf, written.ptr);
}

std::string FieldName(int position) { return ScheduleFieldDefs()[static_cast<std::size_t>(position)].Name; }

// "{záznam č.: n } data položky - FIELD [value]" without its opening.
std::string Where(int n, int field, const std::string& value) {
  return std::to_string(n) + " } data položky - " + FieldName(field) + " [" + value + "]";
}

class RecordCheck {
 public:
  RecordCheck(const TScheduleCheckContext& ctx, core::TExtInfotext& protocol, TScheduleCheckResult& result,
              std::set<std::int32_t>& employees_seen, std::set<std::int32_t>& generals_seen)
      : ctx_(ctx), log_(protocol), result_(result), employees_seen_(employees_seen), generals_seen_(generals_seen) {}

  void Run(const TScheduleInputRecord& in, int n) {
    rec_ = in;
    n_ = n;
    const bool general = IsGeneralKind(ctx_.kind);
    const bool part_ok = general ? CheckGeneralPart() : CheckEmployeePart();
    if (general) WarnIgnoredPersonalNumber();
    else WarnIgnoredGeneralNumber();
    if (!CheckPeriod()) return;
    if (!part_ok) {
      log_.AddLine("Kontroly následujících údajů záznamu budou z důvodu předchozí chyby ignorovány {záznam č.: " +
                       std::to_string(n_) + " }",
                   kError);
      return;
    }
    CheckDays();
    if (faulty_) return;
    if (total_hours_ <= 0) {
      Warn(std::string("Varování: ") + "Rozvrh je nulový (suma hodin = 0). Nebude zpracován, přeskakujeme." + "\r" +
           (general ? "          Obecný rozvrh č. " + std::to_string(rec_.general_number)
                    : "          Konkrétní rozvrh zaměstnance s OČ: " + std::to_string(rec_.personal_number)) +
           " {záznam č.: " + std::to_string(n_) + " }");
      return;
    }
    Accept(general);
  }

  [[nodiscard]] bool Faulty() const { return faulty_; }

 private:
  void Error(const std::string& text) {
    log_.AddLine(text, kError);
    faulty_ = true;
    result_.faulty = true;
  }
  void Warn(const std::string& text) {
    log_.AddLine(text, kNotice);
    result_.warnings = true;
  }

  bool CheckEmployeePart() {
    const std::int64_t pn = rec_.personal_number;
    const std::string where_pn = std::to_string(n_) + " } data položky - " + FieldName(kFieldPersonalNumber) +
                                 " [OČ: " + std::to_string(pn) + "]";
    if (pn < 0) {
      Error(std::string("Chyba: Osobní číslo nesmí být menší než 0") + kIndent + where_pn);
      return false;
    }
    if (pn == 0) {
      Error(std::string("Chyba: Osobní číslo je rovno 0, ale přitom požadujete import konkrétních Rozvrhů pracovní "
                        "doby") +
            kIndent + where_pn);
      return false;
    }
    const std::string number = std::to_string(pn);
    std::optional<TScheduleEmployee> e;
    if (pn <= INT32_MAX && ctx_.employee) e = ctx_.employee(static_cast<std::int32_t>(pn));
    const std::string where = Where(n_, kFieldPersonalNumber, number);
    if (!e) {
      Error("Chyba: Chybné Osobní číslo - v datech jsme nenašli zaměstnance s Osobním číslem: [" + number + "]\r" +
            "       {záznam č.: " + where);
      return false;
    }
    if (e->work_state >= 8) {
      Error("Chyba: Zaměstnanec OČ: " + number + " s Pracovním stavem: " + std::to_string(e->work_state) +
            " nemůže mít Rozvrh pracovní doby.\r" + "       {záznam č.: " + where);
      return false;
    }
    if (e->category > 2) {
      Error("Chyba: Zaměstnanec OČ: " + number + " s Kategorií zpracování: " + std::to_string(e->category) +
            " nemůže mít Rozvrh pracovní doby.\r" + "       {záznam č.: " + where);
      return false;
    }
    if (!employees_seen_.insert(e->employee_id).second) {
      Error("Chyba: Rozvrh pro stejného zaměstnance OČ: " + number + " již byl v některém z předchozích řádků.\r" +
            "       {záznam č.: " + where);
      return false;
    }
    if (e->existing_position != 0)
      Warn("Upozornění: Zaměstnanec OČ: " + number + " už rozvrh má - přepíšeme jej novým ! \r" +
           "            {záznam č.: " + where);
    employee_ = e;
    return true;
  }

  bool CheckGeneralPart() {
    const std::int64_t g = rec_.general_number;
    const std::string number = std::to_string(g);
    const std::string where = Where(n_, kFieldGeneralSchedule, number);
    if (g < 0 || g > payrolldata::kGeneralSchedulePositions) {
      Error("Chyba: Obecný rozvrh " + number + " nesmí být menší než: 0 nebo vyšší než: " +
            std::to_string(payrolldata::kGeneralSchedulePositions) + "\r" + "       {záznam č.: " + where);
      return false;
    }
    if (g == 0) {
      Error(std::string("Chyba: Obecný rozvrh nesmí být roven 0") + kIndent + where);
      return false;
    }
    if (!generals_seen_.insert(static_cast<std::int32_t>(g)).second) {
      Error("Chyba: Obecný rozvrh " + number + " již byl uveden v některém z předchozích řádků.\r" +
            "       {záznam č.: " + where);
      return false;
    }
    if (ctx_.general_exists && ctx_.general_exists(static_cast<std::int32_t>(g))) {
      Error("Chyba: Požadujete import obecného rozvrhu " + number + " , ale tento rozvrh již existuje\r" +
            "       {záznam č.: " + where);
      return false;
    }
    return true;
  }

  void WarnIgnoredPersonalNumber() {
    if (rec_.personal_number == 0) return;
    Warn(std::string("Upozornění: Je zadáno Osobní číslo, ale přitom má jít o import obecných rozvrhů. Osobní "
                     "číslo ignorujeme-nulujeme") +
         kWarnIndent + Where(n_, kFieldPersonalNumber, std::to_string(rec_.personal_number)));
    rec_.personal_number = 0;
  }
  void WarnIgnoredGeneralNumber() {
    if (rec_.general_number == 0) return;
    Warn(std::string("Upozornění: Je zadán obecný Rozvrh, ale přitom má jít o import konkrétních rozvrhů (přes "
                     "Osobní číslo). Rozvrh ignorujeme-nulujeme") +
         kWarnIndent + Where(n_, kFieldGeneralSchedule, std::to_string(rec_.general_number)));
    rec_.general_number = 0;
  }

  bool CheckPeriod() {
    const std::string text = ScheduleImportTwoDigits(rec_.month) + "/" + std::to_string(rec_.year);
    if (rec_.month < 1 || rec_.month > 12 || rec_.year < 1901 || rec_.year > 2099) {
      Error("Chyba: Období " + text + " není správně zadané, další údaje záznamu budou ignorovány\r" +
            "       {záznam č.: " + Where(n_, kFieldMonth, text));
      return false;
    }
    if (rec_.month != ctx_.processed_month || rec_.year != ctx_.processed_year) {
      Error("Chyba: Aktuální období zpracování je: " + ScheduleImportTwoDigits(ctx_.processed_month) + "/" +
            std::to_string(ctx_.processed_year) + ". Další údaje záznamu budou ignorovány\r" +
            "       {záznam č.: " + Where(n_, kFieldMonth, text));
      return false;
    }
    days_ = DaysInMonth(static_cast<int>(rec_.year), static_cast<int>(rec_.month));
    return true;
  }

  void CheckDays() {
    const auto& columns = InitScheduleDayColumns();
    const std::string period = ScheduleImportTwoDigits(rec_.month) + "/" + std::to_string(rec_.year);
    for (int d = 1; d <= 31; ++d) {
      const auto& c = columns[static_cast<std::size_t>(d)];
      std::int64_t& shift = rec_.shift[static_cast<std::size_t>(d)];
      std::int64_t& indicator = rec_.indicator[static_cast<std::size_t>(d)];
      double& hours = rec_.hours[static_cast<std::size_t>(d)];
      if (d > days_) {
        const auto beyond = [&](const char* what, int field, const std::string& value) {
          Warn("Varování: Pro období " + period + " musí pro " + std::to_string(d) + ". den nabývat údaj " + what +
               " pouze hodnotu 0. Položku vynecháváme\r" + "          {záznam č.: " + Where(n_, field, value));
        };
        if (shift != 0) beyond("Směna", c.shift, std::to_string(shift));
        if (indicator != 0) beyond("Indikace", c.indicator, std::to_string(indicator));
        if (hours != 0) beyond("Hodiny", c.hours, HoursText(hours));
        shift = indicator = 0;
        hours = 0;
        continue;
      }
      if (shift < 0 || shift > 4)
        Error(std::string("Chyba: Údaj Směna může nabývat pouze hodnoty 0 až 4") + kIndent +
              Where(n_, c.shift, std::to_string(shift)));
      if (indicator != 0 && indicator != 3 && indicator != 5)
        Error(std::string("Chyba: Údaj Indikace může nabývat pouze hodnoty 0, 3, 5") + kIndent +
              Where(n_, c.indicator, std::to_string(indicator)));
      // The file's hours have two decimals; compared in hundredths so that
      // 24.00 passes and 24.01 does not, whatever the binary value.
      const double hundredths = std::round(hours * 100);
      if (!std::isfinite(hours) || hundredths < 0 || hundredths > 2400)
        Error(std::string("Chyba: Údaj Hodiny může nabývat pouze hodnoty mezi 0 až 24") + kIndent +
              Where(n_, c.hours, HoursText(hours)));
      else
        total_hours_ += hundredths;
    }
  }

  void Accept(bool general) {
    TAcceptedSchedule a;
    payrolldata::Type_RozvrhPD_obj& r = a.record;
    if (general) {
      r.SetNumber(static_cast<std::int32_t>(rec_.general_number));
      a.position = static_cast<std::int32_t>(rec_.general_number);
      r.SetScheduleKind(static_cast<std::uint8_t>(payrolldata::TScheduleState::GeneralAssigned));
    } else {
      r.SetNumber(employee_->employee_id);
      a.position = employee_->existing_position;
      a.employee = employee_;
      r.SetScheduleKind(static_cast<std::uint8_t>(payrolldata::TScheduleState::EmployeeAssigned));
    }
    (void)r.SetItemByKey("Zadal", std::to_string(ctx_.user_id));
    for (int d = 1; d <= days_; ++d) {
      const auto i = static_cast<std::size_t>(d);
      // Shift 1 is the plain one-shift day, which the program keeps as 0.
      const auto shift = static_cast<std::uint8_t>(rec_.shift[i] == 1 ? 0 : rec_.shift[i]);
      r.SetDay(d, std::round(rec_.hours[i] * 100) / 100, shift, static_cast<std::uint8_t>(rec_.indicator[i]));
    }
    result_.accepted.push_back(std::move(a));
    if (general)
      log_.AddLine("OK - obecný rozvrh č.: " + std::to_string(rec_.general_number) + " může být importován {záznam č.: " +
                       std::to_string(n_) + " }",
                   core::kLinePlain);
    else
      log_.AddLine("OK - konkrétní rozvrh může být importován pro OČ: " + std::to_string(rec_.personal_number) + " " +
                       employee_->name + " {záznam č.: " + std::to_string(n_) + " }",
                   core::kLinePlain);
  }

  const TScheduleCheckContext& ctx_;
  core::TExtInfotext& log_;
  TScheduleCheckResult& result_;
  std::set<std::int32_t>& employees_seen_;
  std::set<std::int32_t>& generals_seen_;
  TScheduleInputRecord rec_;
  int n_ = 0;
  int days_ = 0;
  double total_hours_ = 0;
  bool faulty_ = false;
  std::optional<TScheduleEmployee> employee_;
};

constexpr const char* kLockFailed =
    "Nepodařilo se \"zamknout\" záznamy požadovaných zaměstnanců - pravděpodobně jsou některé editovány. Zkuste "
    "později.\rDojde k přesunu zdrojového souboru změn do složky Neúspěch";

}  // namespace

std::string ScheduleBaseName(int kind) { return IsGeneralKind(kind) ? "OROZVRHY" : "KROZVRHY"; }

int ScheduleFolderVariant(bool in_first_list, bool in_second_list) {
  if (in_first_list) return 6;
  if (in_second_list) return 2;
  return 0;
}

TScheduleCheckResult CheckScheduleRecords(const std::vector<TScheduleInputRecord>& records,
                                          const TScheduleCheckContext& context, core::TExtInfotext& protocol) {
  TScheduleCheckResult result;
  std::set<std::int32_t> employees_seen, generals_seen;
  protocol.AddLine("", core::kLinePlain);
  protocol.AddLine("--- Data k importu z aktuálně vybraného souboru ---", core::kLineHeading);
  protocol.AddLine("", core::kLinePlain);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    try {
      RecordCheck check(context, protocol, result, employees_seen, generals_seen);
      check.Run(records[i], n);
    } catch (const std::exception&) {
      protocol.AddLine("Chyba: Došlo k neočekávané chybě", kError);
      result.faulty = true;
    }
    if (i + 1 < records.size()) protocol.AddLine(std::string(59, '-'), core::kLinePlain);
  }
  if (result.faulty) {
    result.accepted.clear();
    protocol.AddLine("\r" + std::string(61, '-'), core::kLinePlain);
    protocol.AddLine("Ani úspěšně zkontrolované řádky nelze kvůli chybám importovat", core::kLineErrorEmphasised);
  } else {
    protocol.AddLine("\r" + std::string(59, '-'), core::kLinePlain);
    protocol.AddLine("Úspěšně zkontrolované řádky budou naimportovýny do programu", core::kLineInfoEmphasised);
  }
  return result;
}

std::function<std::optional<TScheduleEmployee>(std::int32_t)> EmployeeLookup(
    master::TExtObjectListKmen& masters, payrolldata::TExtObjectListRozvrhPD& schedules) {
  return [&masters, &schedules](std::int32_t number) -> std::optional<TScheduleEmployee> {
    master::Type_Kmen_obj* e = masters.FindByPersonalNumber(number);
    if (e == nullptr || e->Cancelled) return std::nullopt;
    TScheduleEmployee out;
    out.personal_number = e->PersonalNumber();
    out.employee_id = e->EmployeeId();
    out.work_state = e->WorkStatus();
    out.category = e->m().u8(km::KATZPRAC);
    out.name = core::TrimSpaces(e->m().text(km::JMENOIDX));
    out.object = e;
    for (int i = 0; i < schedules.Count(); ++i) {
      payrolldata::Type_RozvrhPD_obj* r = schedules.GetItem(i);
      if (r != nullptr && !r->IsGeneral() && r->Stav() != 0 && r->Number() == out.employee_id && r->Fpos() > 0) {
        out.existing_position = r->Fpos();
        break;
      }
    }
    return out;
  };
}

std::function<bool(std::int32_t)> GeneralScheduleLookup(payrolldata::TExtObjectListRozvrhPD& schedules) {
  return [&schedules](std::int32_t number) {
    for (int i = 0; i < schedules.Count(); ++i) {
      payrolldata::Type_RozvrhPD_obj* r = schedules.GetItem(i);
      if (r != nullptr && r->IsGeneral() && r->Number() == number) return true;
    }
    return false;
  };
}

bool WriteAcceptedSchedules(int kind, std::vector<TAcceptedSchedule>& accepted, TScheduleStore& store) {
  struct Release {
    TScheduleStore& s;
    ~Release() { s.ReleaseAll(); }
  } release{store};
  if (IsGeneralKind(kind)) {
    std::vector<std::int32_t> positions;
    for (const auto& a : accepted) positions.push_back(a.position);
    if (!store.LockGeneralPositions(positions)) {
      core::InformOk("Upozornění", kLockFailed);
      return false;
    }
  } else {
    std::vector<const TScheduleEmployee*> employees;
    std::vector<std::int32_t> positions;
    for (const auto& a : accepted) {
      employees.push_back(&*a.employee);
      positions.push_back(a.position);
    }
    if (!store.LockMasters(employees)) {
      core::InformOk("Upozornění", kLockFailed);
      return false;
    }
    if (!store.ReserveSchedulePositions(positions) || positions.size() != accepted.size()) {
      core::InformOk("Chyba",
                     "Při pokusu o \"zamknutí\" záznamů požadovaných rozvrhů pracovní doby došlo k chybě.\rDojde k "
                     "přesunu zdrojového souboru změn do složky Neúspěch");
      return false;
    }
    for (std::size_t i = 0; i < accepted.size(); ++i) {
      accepted[i].position = positions[i];
      if (!store.WriteMasterReference(*accepted[i].employee, positions[i])) {
        core::InformOk("Chyba",
                       "Kvůli chybě při ukládání rozvrhu do kmenových údajů rušíme import. Při čtení kalendářů dojde "
                       "k samoopravě.\rDojde k přesunu zdrojového souboru změn do složky Neúspěch");
        return false;
      }
    }
  }
  for (auto& a : accepted) {
    (void)a.record.SetItemByKey("Fpos", std::to_string(a.position));
    if (!store.WriteSchedule(a.record, a.position)) {
      core::InformOk("Chyba",
                     "Kvůli chybě při ukládání rozvrhu rušíme import. Již uložené rozvrhy zůstanou - "
                     "překontrolujte\rDojde k přesunu zdrojového souboru změn do složky Neúspěch");
      return false;
    }
  }
  return true;
}

// ---- the store over the files ------------------------------------------------------

bool TFileScheduleStore::LockGeneralPositions(const std::vector<std::int32_t>& positions) {
  auto* stream = schedules_.Stream();
  if (stream == nullptr) return false;
  stream->InitLockSlots(positions.size());
  for (std::size_t j = 0; j < positions.size(); ++j)
    if (!stream->LockRecordInSlot(j, positions[j])) return false;
  return true;
}

bool TFileScheduleStore::LockMasters(const std::vector<const TScheduleEmployee*>& employees) {
  if (masters_ == nullptr) return false;
  if (masters_->FileStream() == nullptr) masters_->OpenForWrite();
  master::TKmenStream* stream = masters_->FileStream();
  if (stream == nullptr) return false;
  // One lock slot per employee: the records stay locked together until the
  // writing ends, and each is read afresh under its lock so that what other
  // users changed meanwhile is kept.
  stream->InitLockSlots(employees.size());
  for (std::size_t j = 0; j < employees.size(); ++j) {
    const TScheduleEmployee* e = employees[j];
    if (e == nullptr || e->object == nullptr) return false;
    const std::int32_t position = e->object->m().u16(km::FPOS);
    if (!stream->LockRecordInSlot(j, position)) return false;
    master::KmenImage image;
    stream->SetReadThrough(true);
    const auto read = stream->ReadRecord(image, position, false, false);
    stream->SetReadThrough(false);
    if (read != base::TReadLockResult::Read || image.m().i32(km::ID_ZAM) != e->employee_id) return false;
    e->object->SetRecord(std::move(image), false);
  }
  return true;
}

bool TFileScheduleStore::ReserveSchedulePositions(std::vector<std::int32_t>& positions) {
  if (!schedules_.ZamkniPoleZRUSneboEOF(positions)) return false;
  // A schedule appended at the end of the file has the record its slot holds.
  const auto& slots = schedules_.Stream()->GetLockSlots();
  for (std::size_t j = 0; j < positions.size(); ++j) {
    if (positions[j] != -1) continue;
    if (j >= slots.size() || !slots[j].held) return false;
    positions[j] = slots[j].offset;
  }
  // Positions 1 to 99 belong to the general schedules: a list that offered
  // one of them as free must not have an employee's schedule put there.
  for (std::int32_t p : positions)
    if (p <= payrolldata::kGeneralSchedulePositions) return false;
  return true;
}

bool TFileScheduleStore::WriteMasterReference(const TScheduleEmployee& employee, std::int32_t position) {
  if (masters_ == nullptr || employee.object == nullptr || position < 0 || position > 65535) return false;
  master::Type_Kmen_obj& e = *employee.object;
  const std::uint8_t old_calendar = e.m().u8(km::KALENDAR);
  const std::uint16_t old_position = e.m().u16(km::KALPOS);
  e.m().set_u8(km::KALENDAR, 100);
  e.m().set_u16(km::KALPOS, static_cast<std::uint16_t>(position));
  if (masters_->WriteChanged(e, false)) return true;
  e.m().set_u8(km::KALENDAR, old_calendar);
  e.m().set_u16(km::KALPOS, old_position);
  return false;
}

bool TFileScheduleStore::WriteSchedule(const payrolldata::Type_RozvrhPD_obj& record, std::int32_t position) {
  auto* stream = schedules_.Stream();
  if (stream == nullptr || !stream->WriteRecord(record, position, false)) return false;
  if (auto* existing = schedules_.FindByNumber(record.Number()); existing != nullptr && !record.IsGeneral()) {
    existing->SetRecord(record.Record());
  } else {
    (void)schedules_.Add(std::make_unique<payrolldata::Type_RozvrhPD_obj>(record));
  }
  return true;
}

void TFileScheduleStore::ReleaseAll() {
  if (auto* stream = schedules_.Stream()) stream->UnlockAll();
  if (masters_ != nullptr)
    if (auto* stream = masters_->FileStream()) stream->UnlockAll();
}

// ---- the import -------------------------------------------------------------------------

TScheduleImport::TScheduleImport(TScheduleCheckContext context, payrolldata::Type_ParamDb_obj settings, int list_mode)
    : ctx_(std::move(context)),
      settings_(std::move(settings)),
      list_mode_(list_mode),
      base_name_(ScheduleBaseName(ctx_.kind)) {}

std::vector<std::string> TScheduleImport::CandidateFiles() const {
  return payrolldata::ImportFileList(payrolldata::PlainFilesOfFolder(settings_.Folder), base_name_, list_mode_,
                                     payrolldata::DataTypeExtension(settings_.FileKind));
}

bool TScheduleImport::ImportRPD(const std::string& file_name, TScheduleStore& store) {
  const std::string& folder = settings_.Folder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    core::InformOk("Chyba", "Složka: " + folder + "neexistuje");
    return false;
  }
  const std::vector<std::string> candidates = CandidateFiles();
  if (candidates.empty()) {
    core::InformOk("Chyba", "V adresáři: " + folder + "\r" + "není jediný vstupní soubor dle specifikací, typu: " +
                                base_name_ + "*." + payrolldata::DataTypeExtension(settings_.FileKind));
    return false;
  }
  // Only a file the folder offers is read or moved: a name with a folder
  // part would reach files elsewhere.
  if (!payrolldata::IsPlainFileName(file_name) ||
      std::find(candidates.begin(), candidates.end(), file_name) == candidates.end()) {
    core::InformOk("Chyba", "Soubor: " + file_name + " není vstupním souborem složky: " + folder);
    return false;
  }
  const std::string base = file_name.substr(0, file_name.find('.'));
  const std::string extension = file_name.substr(base.size() + 1);
  const bool ok = ImportujRPDzDB(base, extension, store);
  (void)payrolldata::MoveProcessedFile(folder, folder + (ok ? "Uspech/" : "Neuspech/"), base, extension);
  return ok;
}

bool TScheduleImport::ImportujRPDzDB(const std::string& name, const std::string& extension, TScheduleStore& store) {
  protocol_.clear();
  payrolldata::Type_Db_obj db("Import rozvrhů pracovní doby");
  const bool text = settings_.FileKind == 2;
  if (!db.PrepareOutput(settings_.Folder + name + "." + extension, text, true, settings_.CodePage)) return false;
  if (text && !db.SetSeparators(payrolldata::FieldSeparatorText(settings_.FieldSeparator),
                                payrolldata::RecordSeparatorText(settings_.RecordSeparator), false, false,
                                payrolldata::DecimalSeparatorChar(settings_.DecimalSeparator)))
    return false;
  std::array<std::int32_t, kScheduleFieldCount> numbers{};
  bool ok = DeclareScheduleDbfFields(db, numbers) && db.PrepareRead() && db.OpenInput() && db.CheckAllRows();
  TScheduleCheckResult checked;
  if (ok) {
    std::vector<TScheduleInputRecord> records(static_cast<std::size_t>(db.RecordCount()));
    for (std::int32_t row = 0; row < db.RecordCount(); ++row) {
      TScheduleInputRecord& r = records[static_cast<std::size_t>(row)];
      const auto value = [&](int position, bool real) -> double {
        std::string cell;
        db.CellText(row, numbers[static_cast<std::size_t>(position)], cell);
        if (core::TrimSpaces(cell).empty()) return 0;
        payrolldata::TDbValue v;
        if (!db.ConvertFieldValue(v, row, false, numbers[static_cast<std::size_t>(position)])) {
          ok = false;
          return 0;
        }
        return real ? v.Real : static_cast<double>(v.Int);
      };
      r.personal_number = static_cast<std::int64_t>(value(kFieldPersonalNumber, false));
      r.general_number = static_cast<std::int64_t>(value(kFieldGeneralSchedule, false));
      r.year = static_cast<std::int64_t>(value(kFieldYear, false));
      r.month = static_cast<std::int64_t>(value(kFieldMonth, false));
      for (int d = 1; d <= 31; ++d) {
        const auto& c = InitScheduleDayColumns()[static_cast<std::size_t>(d)];
        const auto i = static_cast<std::size_t>(d);
        r.shift[i] = static_cast<std::int64_t>(value(c.shift, false));
        r.indicator[i] = static_cast<std::int64_t>(value(c.indicator, false));
        r.hours[i] = value(c.hours, true);
      }
    }
    if (ok) {
      checked = CheckScheduleRecords(records, ctx_, db.WarningsAndErrors());
      if (checked.faulty) db.ErrorsFlag = true;
      if (checked.warnings) db.WarningsFlag = true;
      ok = !checked.faulty;
    }
  }
  if (db.ErrorsFlag) ok = false;
  const bool report = db.FinishReadReport(settings_.Folder + name + ".rtf");
  for (const auto& l : db.WarningsAndErrors().Lines()) protocol_ += std::to_string(l.Kind) + " " + l.Text + "\n";
  if (!ok || !report) return false;
  // A clean file without anything to write is taken over as it is.
  if (checked.accepted.empty()) return true;
  if (!WriteAcceptedSchedules(ctx_.kind, checked.accepted, store)) return false;
  imported_ = true;
  return true;
}

}  // namespace pel::exchange::scheduleimport
