/*
 * Opens the personnel accountant's month and merges its data into the payroll's new month.
 * StartNewPersonnelMonth copies the current month into the next month's IPE folder under a
 * journal, makes that folder the global period, adjusts the work statuses and the parameter file,
 * and commits; a failed step discards the copies and restores the old start parameters.
 * MergeIpeIntoNewMonth works on the payroll's month now opened and pairs employees with the IPE
 * copy by ID, then by name with the user's consent. Both depend on the global start parameters, so
 * the company parameters are reset around each switch of folder.
 */
#include "mainwindow/engine/PersonnelMonth.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/MonthStartWarnings.h"
#include "mainwindow/engine/NextMonthFolders.h"
#include "mainwindow/engine/PeriodStates.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/MasterLastId.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "records/layouts/dosmso.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mzlmp.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
namespace kf = master::kmen;
using master::Type_Kmen_obj;

constexpr const char* kConfirmCaption = "Potvrďte prosím";

// A path that cannot be examined counts as absent; nothing is thrown.
bool PersonnelFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::int16_t personnel_user_rights() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr ? user->Rights() : std::int16_t{0};
}

// The form is kept in the application context rather than in a static variable, and the local
// TSlot gives it a type of its own there. It starts empty, which makes AskSameNewEmployee use the
// dialog host.
TSameEmployeeForm& installed_form() {
  struct TSlot {
    TSameEmployeeForm value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Strips spaces only, no other white space. "  Ab " gives b = 2 and e = 3, so two characters are
// kept; a field of nothing but spaces returns early as an empty string.
std::string without_edge_spaces(std::string s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Only the text form of the item is used; the numeric value is dropped. The cast lets a const
// employee be passed to GetItemByKey.
std::string employee_item_text(const Type_Kmen_obj& employee, const char* key) {
  std::string text;
  double value = 0;
  (void)const_cast<Type_Kmen_obj&>(employee).GetItemByKey(key, text, value);
  return without_edge_spaces(text);
}

// Names are trimmed here, so the padding of the record's fields plays no part in the comparisons
// of the merge.
std::string employee_surname(const Type_Kmen_obj& e) { return without_edge_spaces(e.m().text(kf::PRIJMENI)); }
std::string employee_first_name(const Type_Kmen_obj& e) { return without_edge_spaces(e.m().text(kf::KRESTNI)); }
std::string employee_named(const Type_Kmen_obj& e) {
  return std::to_string(e.PersonalNumber()) + " " + employee_surname(e) + " " + employee_first_name(e);
}

std::string comparison(const Type_Kmen_obj& e) {
  std::string text;
  // Each item brings its own leading line break, so the result can follow a heading directly.
  for (const TSameEmployeeItem& item : SameEmployeeItems(e)) text += "\r" + item.caption + ": " + item.value;
  return text;
}

// Asks the question when no form is installed. Only a plain Yes or No decides about the pair;
// every other answer becomes Stop, which halts the new month instead of guessing.
TSameEmployeeChoice ask_by_dialog_host(const Type_Kmen_obj& payroll, const Type_Kmen_obj& ipe) {
  platform::Message m;
  m.caption = "Potenciální možnost chyby - zaměstnanec se stejným křestním jménem a příjmením";
  m.text = "Sehrání dat při zahájení nového měsíce (OUT=>IN s aktualizací dat z IPE)\rMzdová i personální účetní "
           "přidaly zaměstnance se stejným jménem a příjmením\r" +
 SameEmployeeName(payroll) + "\r\r Mzdová účetní " + comparison(payroll) +
           "\r\r Personální účetní " + comparison(ipe) +
           "\r\rPotvrzuji, že jde o jednoho a toho samého zaměstnance: Ano / Ne\rCelou situaci je zapotřebí "
           "prověřit. Provedeme všechny další kontroly,\r\nale poté přerušíme zahájení nového měsíce: Storno";
  m.kind = 'Q';
  m.style = platform::MessageStyle::InformForm;
  m.button_captions = {"Ano", "Ne", "Storno"};
  switch (platform::dialog_host().ask(m, platform::Buttons::YesNoCancel, platform::Answer::Cancel)) {
    case platform::Answer::Yes: return TSameEmployeeChoice::Same;
    case platform::Answer::No: return TSameEmployeeChoice::Different;
    default: return TSameEmployeeChoice::Stop;
  }
}

// ---- the merge ------------------------------------------------------------------

// The personnel accountant's items of the master record, each taken whole.
const master::Field* const kPersonnelFields[] = {
    &kf::UTVAR, &kf::OSCIS, &kf::JMENOIDX, &kf::ID_ZAM, &kf::EINDIKACEZRUSENEVETY, &kf::PRIJMENI, &kf::KRESTNI,
    &kf::TITUL, &kf::RODNEJMENO, &kf::POHLAVI, &kf::NAROZEND, &kf::NAROZENM, &kf::NAROZENR, &kf::MISTONAR,
    &kf::RODNECIS1, &kf::RODNECIS2, &kf::STOBCANSTVI, &kf::CIZINEC, &kf::RODSTAV, &kf::POZNAMKA,
    &kf::ADRESAULICE, &kf::ADRESACISLO, &kf::ADRESAOBEC, &kf::ADRESACISLOORIENTACNI, &kf::ADRESAPSC,
    &kf::ADRESASTAT, &kf::POBYTCRULICE, &kf::POBYTCRCISLOPOP, &kf::POBYTCROBEC, &kf::POBYTCRPSC,
    &kf::KATZPRAC, &kf::PRACSTAV, &kf::NASTUPD, &kf::NASTUPM, &kf::NASTUPR, &kf::PRACPOMER, &kf::SOUBEH,
    &kf::SOUBEHOSCIS_ID, &kf::VSTUPD, &kf::VSTUPM, &kf::VSTUPR, &kf::SPECPRACPOM, &kf::PREVDOV, &kf::VYSTUPD,
    &kf::VYSTUPM, &kf::VYSTUPR, &kf::DUVVYSTUPU, &kf::PREDNASTD, &kf::PREDNASTM, &kf::PREDNASTR,
    &kf::PREDVYSTD, &kf::PREDVYSTM, &kf::PREDVYSTR, &kf::ZACRD, &kf::KONRD, &kf::KONPOBRP, &kf::PP,
    &kf::PREDCHCIN, &kf::PREDCHSPECCIN, &kf::PREDCHVSTUP, &kf::IDPROOPAKPOMER, &kf::IDNASLEDNY, &kf::ZADAL,
    &kf::MZDSOUST, &kf::MZDZAKLAD, &kf::ZAKONUVAZEK, &kf::SKUTUVAZEK, &kf::SKUTDENUVAZ, &kf::ZALOHA,
    &kf::ZALOHAVYPL, &kf::TARIFTRIDA, &kf::TARIFST, &kf::OSOHOD, &kf::MISTOVYPLATY, &kf::STUPNICEPT,
    &kf::PREMMESPROC, &kf::PREMMESOBD, &kf::PREMMESZAKLAD, &kf::PREMMESKOD, &kf::PREMMESPROC2,
    &kf::PREMMESOBD2, &kf::PREMMESZAKLAD2, &kf::PREMMESKOD2, &kf::PREMCASTYPSAZ, &kf::PREMCASKOD,
    &kf::PREMCASSAZBA, &kf::PREMCASTYPSAZII, &kf::PREMCASKODII, &kf::PREMCASSAZBAII, &kf::PRESCASSAZBA,
    &kf::KCSBYT, &kf::KCSPALIVO, &kf::PROFESE, &kf::KZAM, &kf::SKLADBAMZD, &kf::JKP, &kf::LAU1,
    &kf::POSTAVENIICSE, &kf::VEDOUCI, &kf::VZDELANI, &kf::ZAMSTSPRAVY, &kf::UCHAZECUP, &kf::SRAZITPOJISTNESOC,
    &kf::SRAZITZDRAVPOJ, &kf::DUCHODCE, &kf::DOPOCETZP, &kf::POJISTOVNA, &kf::CISPROZP1, &kf::CISPROZP2,
    &kf::REZIDENT, &kf::STUDUJICI, &kf::SLUZAUTO, &kf::UPLATNENISLEVY, &kf::SLEVAINVAL, &kf::KATZUCT,
    &kf::STREDZUCT, &kf::VYKONZUCT, &kf::AKCE, &kf::ZPS1_OD, &kf::ZPS1_DO, &kf::ZPS_HOD, &kf::ZPS_HODNADUV,
    &kf::ZPS2_OD, &kf::ZPS2_DO, &kf::ZPS_HOD2, &kf::ZPS_HODNADUV2, &kf::MZLPOSMINROK, &kf::PPOS,
    &kf::PPBITDOMZVH,
};

// The merge's own stop: the protocol says why.
struct MergeStopped {};

// The files the merge writes to. The wage list and the monthly file may be missing from a month,
// and their pointers then stay null; the master and holiday files are opened in every merge.
struct TMergeFiles {
  std::unique_ptr<master::TKmenStream> master;
  std::unique_ptr<payrolldata::TMzlPolStream> wage_list;
  std::unique_ptr<payrolldata::TMSOstream> monthly;
  std::unique_ptr<payrolldata::TCerpDovStream> holiday;
};

// Turns a failed write into an exception, which leaves run_merge and ends in the message of
// MergeIpeIntoNewMonth.
void must(bool written, const std::string& what) {
  if (!written) throw std::runtime_error("Nelze zapsat " + what);
}

// A work-copy employee new to the payroll, at the end of the master file
// with empty records of his own in the month's files.
void append_new_employee(TMergeFiles& files, const Type_Kmen_obj& ipe) {
  // The record count is also the zero-based position of the record to be added. With 120 records,
  // at 0 to 119, the employee gets position 120, and the same number is used in all of the month's
  // files.
  const std::int32_t fpos = files.master->GetRecordCount();
  // The master record keeps the position in 16 bits. 65535 still fits, but 65536 would be cut to 0
  // and point at the first employee.
  if (fpos > 65535) throw std::runtime_error("FPOS");
  master::KmenImage image = ipe.Image();
  // The image comes from the work copy and carries its position there, so it must be renumbered
  // for this file.
  image.m().set_u16(kf::FPOS, static_cast<std::uint16_t>(fpos));
  const std::int32_t id = ipe.EmployeeId();
  if (files.wage_list) {
    auto d = std::make_unique<platform::ByteRecord<payrolldata::mzlmp::kSize>>();
    d->set(payrolldata::mzlmp::ID_ZAM, id);
    must(files.wage_list->WriteRecord(d->Bytes(), fpos), "MZ_MZLMP");
  }
  if (files.monthly) {
    // The block is zeroed and holds nothing but its record number, so the new employee starts
    // without monthly items.
    payrolldata::TDosMSORecord block{};
    platform::ByteView(block).set(payrolldata::dosmso::CISVETY, fpos);
    must(files.monthly->WriteEmployeeBlock(block, false), "MZ_MESP");
  }
  platform::ByteRecord<payrolldata::dovol::kSize> rec;
  rec.set(payrolldata::dovol::ID_ZAM, id);
  must(files.holiday->WriteRawRecord(rec.Span(), fpos), "MZ_DOVOL");
  // The master record last: an employee is in the master file only with
  // all of his records.
  must(files.master->WriteRecord(image, false), "MZ_KMEN");
}

// The work copy's changes of the master data since the personnel month
// began, into the new month's log.
void merge_change_log(const std::string& ipe_log, const std::string& in_log, double since) {
  if (!PersonnelFileExists(ipe_log)) return;
  auto from = records::TZmenKmenUdStream::Create(ipe_log);
  auto to = records::TZmenKmenUdStream::Create(in_log);
  // Read once, so all the entries carried over by one merge bear the same time.
  const double now = records::logs::LogClockNow();
  for (std::int32_t n = 0; n < from->GetRecordCount(); ++n) {
    records::TZmenKmenUdEntry e{};
    // An entry that cannot be read is passed over and does not end the merge of the rest.
    if (!from->ReadEntry(e, n)) continue;
    auto fields = records::logs::Fields(e);
    // The limit is the time StartNewPersonnelMonth stamped into the IPE parameters. An entry at
    // exactly that time is left out, a later one is taken.
    if (fields.f64(records::zmenkmenud::DATUMCAS) <= since) continue;
    // The copy shows when the change reached the payroll's data, not when the personnel accountant
    // made it.
    fields.set(records::zmenkmenud::DATUMCAS, now);
    std::int32_t at = 0;
    if (!records::logs::LockAppendRecord(*to, at) || !to->WriteEntry(e, at, true))
      throw std::runtime_error("Slučování evidence změn kmenových údajů");
  }
}

bool run_merge(const base::TParamSpust_obj& in, const base::TParamSpust_obj& ipe) {
  double since = 0;
  {
    // The inner block closes the IPE parameter file as soon as the time has been taken from it.
    std::unique_ptr<params::TParam> ipe_params;
    try {
      ipe_params = params::TParam::Create(ipe.GetParamFilePath());
    } catch (const std::exception&) {
      // A file that cannot be opened is treated like a null result, so this case has its own
      // message and returns false without the general one of MergeIpeIntoNewMonth.
      ipe_params.reset();
    }
    if (!ipe_params) {
      core::InformOk("Chyba", "Pro mzdovou účetní nelze načíst soubor parametrů IPE-" +
                                  std::to_string(ipe.GetMonth()));
      return false;
    }
    since = ipe_params->GetPersonnelNewMonthTime();
  }

  // The labels the merge writes are the new month's.
  params::ResetCompanyParams();
  (void)params::CompanyParams();
  core::TExtInfotext protocol;
  master::TExtObjectListKmen in_list;
  // Both lists are loaded by the same method, since the common part below compares them index by
  // index.
  if (in_list.LoadIncludingStatus30(nullptr) != core::LoadResult::Loaded) throw MergeStopped{};
  master::TExtObjectListKmen ipe_list;
  ipe_list.SourceKind = 3;
  ipe_list.SetFileName(ipe.GetMasterFilePath());
  if (ipe_list.LoadIncludingStatus30(nullptr) != core::LoadResult::Loaded) throw MergeStopped{};
  // append_new_employee writes to the file and not to this list, so a person added from IPE is not
  // offered as a namesake for the next one, and this bound stays valid throughout.
  const int in_count = in_list.Count();

  const std::string data = in.GetPeriodDataDir(0);
  TMergeFiles files;
  files.master = master::TKmenStream::CreateWithSecondFile(in.GetMasterFilePath());
  if (PersonnelFileExists(data + "MZ_MZLMP.DTA"))
    files.wage_list = payrolldata::TMzlPolStream::CreateForUpdate(data + "MZ_MZLMP.DTA", 0);
  if (PersonnelFileExists(data + "MZ_MESP.DTA")) files.monthly = payrolldata::TMSOstream::Create(data + "MZ_MESP.DTA");
  files.holiday = payrolldata::TCerpDovStream::CreateForUpdate(data + "MZ_DOVOL.DTA", 0);

  // Both files hand out employee IDs from one counter; the payroll's goes
  // up to the work copy's, so that no later ID is given twice.
  int result_code = 0;
  {
    auto ipe_master = master::TKmenStream::CreateForRead(ipe.GetMasterFilePath());
    // Either label missing stops the merge before any employee record has been touched.
    if (files.master->ReadFileLabel('K', false) != base::TReadLockResult::Read ||
        ipe_master->ReadFileLabel('K', false) != base::TReadLockResult::Read)
      result_code = 1;
    bool changed = false;
    if (result_code == 0 &&
        !master::CheckMasterLastIdEqual(*files.master->Label(), *ipe_master->Label(), "IN=>OUT a IPE", changed, true))
      result_code = 1;
    // The label is written back only when the check altered it.
    if (result_code == 0 && changed) must(files.master->WriteFileLabel('K', false), "MZ_KMEN");
  }
  if (result_code != 0) {
    core::InformOk("Info", "Při slučování dat IN=>OUT a IPE došlo k chybě\rKontaktujte prosím naši firmu");
    return false;
  }

  // The common part: the same employees at the same places.
  int common = 0;
  // Stops at the first difference. With IDs 1, 2, 3, 7 in IN and 1, 2, 3, 8 in IPE, `common` ends
  // at 3, and employees 7 and 8 are handled below as new ones. Everything from `common` on counts
  // as added since the two files parted.
  while (common < in_count && common < ipe_list.Count() &&
         in_list.RecordAt(common)->EmployeeId() == ipe_list.RecordAt(common)->EmployeeId()) {
    Type_Kmen_obj& target = *in_list.RecordAt(common);
    ApplyPersonnelFieldsFromIpe(target, *ipe_list.RecordAt(common));
    // Written at once, employee by employee, so the file is already changed when a later step
    // makes the merge return false.
    must(files.master->WriteRecord(target.Image(), false), "MZ_KMEN");
    ++common;
  }
  protocol.AddLine("Data všech zaměstnanců, kteří již byli v kmenu minulý měsíc byla případně aktualizována",
                   core::kLinePlain);
  protocol.AddLine("Můžete zkontrolovat v nabídce: Evidence změn kmenových údajů (1.6.)", core::kLinePlain);
  protocol.AddLine("----------", core::kLinePlain);

  // `head` must end with the opening "[ID:", because the first ID and its closing bracket follow
  // directly.
  const auto pair_text = [](const char* head, const Type_Kmen_obj& a, const Type_Kmen_obj& b) {
    return std::string(head) + std::to_string(a.EmployeeId()) + "] " + employee_surname(a) + " " + employee_first_name(a) + " a " +
           "[ID:" + std::to_string(b.EmployeeId()) + "] " + employee_surname(b) + " " + employee_first_name(b) +
           " mají stejné osobní číslo: " + std::to_string(a.PersonalNumber());
  };
  // An exact comparison of both names: a difference in case or accents makes two people.
  const auto same_name = [](const Type_Kmen_obj& a, const Type_Kmen_obj& b) {
    return employee_surname(a) == employee_surname(b) && employee_first_name(a) == employee_first_name(b);
  };

  // One personal number for two people.
  for (int i = common; i < in_count; ++i) {
    const Type_Kmen_obj& a = *in_list.RecordAt(i);
    for (int j = 0; j < ipe_list.Count(); ++j) {
      const Type_Kmen_obj& b = *ipe_list.RecordAt(j);
      if (a.PersonalNumber() != b.PersonalNumber()) continue;
      // A new payroll employee who shares the number of someone in the common part is an error
      // even under the same name, as that person already has a record. Two new ones of the same
      // name are left to the question below.
      if (j < common || !same_name(a, b)) protocol.AddLine(pair_text("CHYBA: [ID:", a, b), core::kLineError);
    }
  }

  // The work copy's new employees.
  bool stopped = false;
  for (int j = common; j < ipe_list.Count(); ++j) {
    const Type_Kmen_obj& b = *ipe_list.RecordAt(j);
    // `stop_answer` belongs to this one IPE employee, `stopped` to the whole merge. `done` means
    // that the employee is settled and must not be added.
    bool stop_answer = false, done = false;
    for (int i = common; i < in_count && !done; ++i) {
      Type_Kmen_obj& a = *in_list.RecordAt(i);
      bool different = !same_name(a, b);
      if (!different) {
        bool same = false;
        // After a stop the search goes on through the remaining namesakes, so the protocol names
        // every doubtful pair in one run. The employee is not added to the payroll.
        if (!AskSameNewEmployee(a, b, same)) {
          stop_answer = true;
          stopped = true;
          protocol.AddLine("INFO: Zaměstnanec/zaměstnanci " + employee_surname(b) + " " + employee_first_name(b) + " " +
                               "s osobními čísly " + std::to_string(b.PersonalNumber()) + " a " +
                               std::to_string(a.PersonalNumber()) + ": " +
                               "je zapotřebí zkontrolovat, jde-li o stejný záznam",
                           core::kLineWarning);
          continue;
        }
        if (same) {
          // One pair was answered with a stop and another as the same person. The answers
          // contradict each other, so neither record is changed.
          if (stop_answer) {
            core::InformOk("Logická chyba",
                           "Je více nových záznamů zaměstnanců: " + employee_surname(b) + " " + employee_first_name(b) + "\r" +
                               "U jedné dvojice jste zvolili ukončení akce Zahájení měsíce.\r" +
                               "U další dvojice, že je to tentýž záznam. Pro jistotu po kontrolách\r" +
                               "akci Zahájení měsíce raději ukončíme a situaci konzultujte s kolegy.");
            stopped = true;
            done = true;
            continue;
          }
          // The payroll's record keeps its place and its payroll data; only the personnel fields
          // are replaced.
          ApplyPersonnelFieldsFromIpe(a, b);
          must(files.master->WriteRecord(a.Image(), false), "MZ_KMEN");
          protocol.AddLine(employee_named(a) + ": " + "data aktualizována ze stavu IPE", core::kLinePlain);
          done = true;
          continue;
        }
        different = true;
      }
      // Two different people with one personal number: the error is noted, and `done` keeps the
      // IPE employee out of the payroll. After a stop the check is skipped, as the employee will
      // not be added anyway.
      if (different && a.PersonalNumber() == b.PersonalNumber() && !stop_answer) {
        protocol.AddLine(pair_text("CHYBA nebo Logická CHYBA: [ID:", a, b), core::kLineError);
        done = true;
      }
    }
    // Told apart from every namesake (or none there): a person of his own.
    if (!done && !stop_answer) {
      append_new_employee(files, b);
      protocol.AddLine(employee_named(b) + ": " + "data z IPE přidána do IN", core::kLinePlain);
    }
  }

  // The change log is joined only to data without error lines. Its failure is told, but the result
  // of the merge does not depend on it.
  if (!protocol.HasErrorLines()) {
    try {
      merge_change_log(ipe.GetMasterChangesFilePath(), in.GetMasterChangesFilePath(), since);
    } catch (const std::exception&) {
      core::InformOk("Info", "Při slučování evidence změn kmenových údajů došlo k chybě.\rTato chyba není kritická "
                             "(jenom nebude k dispozici sloučený soubor evidence změn).\r!! Přesto prosíme - "
                             "kontaktujte naši firmu !!\rPo odkliknutí pokračujeme dále");
    }
  }
  // Closes the files before the message and the protocol window, which wait for the user.
  files = TMergeFiles{};

  // A user's stop fails the merge even when the protocol has no error line.
  const bool faults = stopped || protocol.HasErrorLines();
  core::InformOk("Info", faults ? "Vaše data obsahují chyby nebo varování\rPo odkliknutí si v protokolu chyb "
                                  "klikněte na \"Zobraz pouze chybné\""
                                : "Po odkliknutí si můžete prohlédnout nebo vytisknout protokol");
  core::TProtocolWindowSettings settings;
  settings.caption = "Protokol hlášení a chyb";
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
  return !faults;
}

// ---- the personnel month ----------------------------------------------------------

// The last day of the employment (the day before the end date the record
// keeps) falls in the month.
bool left_in(const master::FieldBytes& m, int month, int year) {
  // A zero in any part means that no end date is set. An end date of 1.3.2024 makes the day 0 and
  // steps back to February 2024; 1.1.2024 gives December 2023. The exact last day is not worked
  // out, since only month and year are compared.
  int d = m.u8(kf::VYSTUPD), mo = m.u8(kf::VYSTUPM), y = m.u16(kf::VYSTUPR);
  if (d == 0 || mo == 0 || y == 0) return false;
  if (--d == 0) {
    if (--mo == 0) {
      mo = 12;
      --y;
    }
  }
  return mo == month && y == year;
}

// Undoes the personnel month after the switch to its folder. The company parameters are reset
// before the files they came from are deleted. A failed deletion is told, yet the start parameters
// still go back to `left`, so the program does not stay in a half-made folder.
void roll_back_personnel(const base::TParamSpust_obj& left, TNewMonthJournal& journal) {
  params::ResetCompanyParams();
  try {
    journal.Discard();
  } catch (const std::exception&) {
    core::InformOk("Kritická chyba", "Nelze smazat adresáře v IN + IPE\rInformujte naši firmu, nelze zaručit "
                                     "správnou funkci programu");
  }
  (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(left));
  params::ResetCompanyParams();
}

}  // namespace

std::vector<TSameEmployeeItem> SameEmployeeItems(const Type_Kmen_obj& employee) {
  // Each row is the item's key, its caption for the user and its name; the items are returned in
  // this order.
  static constexpr const char* kItems[][3] = {
      {"Y1b", "Útvar", "Utvar"},           {"Y1a", "Osobní číslo", "OsCis"},
      {"Y2abc", "Datum narození", "DatNar"}, {"Y10d", "Pracovní stav", "PracStav"},
      {"Y3abc", "Nástup", "Nastup"},       {"Y1c", "Kategorie zpracování", "KatZprac"},
      {"Y3f", "Druh činnosti", "DruhCinn"}, {"Y3e", "Speciální činnost", "SpecCinn"}};
  std::vector<TSameEmployeeItem> items;
  for (const auto& [key, caption, name] : kItems) items.push_back({caption, name, employee_item_text(employee, key)});
  return items;
}

std::string SameEmployeeName(const Type_Kmen_obj& employee) {
  return employee_first_name(employee) + " " + employee_surname(employee);
}

// The former form is handed back so that the caller can install it again; an empty one brings back
// the question by the dialog host.
TSameEmployeeForm InstallSameEmployeeForm(TSameEmployeeForm form) {
  TSameEmployeeForm previous = std::move(installed_form());
  installed_form() = std::move(form);
  return previous;
}

bool AskSameNewEmployee(const Type_Kmen_obj& payroll, const Type_Kmen_obj& ipe, bool& same) {
  // Each choice must be confirmed, and a refusal asks the question anew. The loop is left only by
  // a confirmed choice. For a stop the result is false and `same` keeps the value the caller gave
  // it.
  for (;;) {
    const TSameEmployeeChoice choice =
        installed_form() ? installed_form()(payroll, ipe) : ask_by_dialog_host(payroll, ipe);
    const char* text = nullptr;
    switch (choice) {
      case TSameEmployeeChoice::Same:
        text = "V tomto případě se použijí data zadaná mzdovou účetní a\rpoté se aktualizují o data zadaná (o "
               "měsíc později) personalistkou\rJe to takto v pořádku?";
        break;
      case TSameEmployeeChoice::Different:
        text = "V tomto případě se oboje data použijí jako samostatné záznamy\rdvou různých zaměstnanců nebo dvou "
               "různých pracovních poměrů\rJe to takto v pořádku?";
        break;
      case TSameEmployeeChoice::Stop:
        text = "V tomto případě po kontrole veškerých záznamů přeruší akce zahájení nového měsíce a\rsituaci si "
               "můžete probrat s kolegy(-němi)\rJe to takto v pořádku?";
        break;
    }
    if (core::InformYesNo(kConfirmCaption, text, false) != core::mrYes) continue;
    if (choice == TSameEmployeeChoice::Stop) return false;
    same = choice == TSameEmployeeChoice::Same;
    return true;
  }
}

void ApplyPersonnelFieldsFromIpe(Type_Kmen_obj& payroll, const Type_Kmen_obj& ipe) {
  // The fields are put together in a copy and handed over through SetRecord. This changes only the
  // employee in memory; run_merge writes the record to the file. ID_ZAM and OSCIS are among the
  // fields, so a pair confirmed as one person takes the ID and personal number of the IPE record.
  master::KmenImage target = payroll.Image();
  const master::KmenImage source = ipe.Image();
  const std::span<std::uint8_t> to = target.m().bytes();
  const std::span<std::uint8_t> from = source.m().bytes();
  for (const master::Field* f : kPersonnelFields) {
    // A field that would reach past the end of the record is skipped: offset 500 with width 4
    // needs at least 504 bytes.
    if (static_cast<std::size_t>(f->offset) + f->width > to.size()) continue;
    std::memcpy(to.data() + f->offset, from.data() + f->offset, f->width);
  }
  payroll.SetRecord(std::move(target), false);
}

bool MergeIpeIntoNewMonth() {
  const base::TParamSpust_obj in(base::StartParams());
  // The work copy lies in the month now opened: the personnel month made
  // it from the month the payroll has just closed.
  base::TParamSpust_obj ipe(in);
  ipe.SetPeriod(in.GetMonth(), kPeriodIpe);
  // Without an IPE parameter file there is no personnel month to merge, which counts as success.
  if (!PersonnelFileExists(ipe.GetParamFilePath())) return true;
  try {
    return run_merge(in, ipe);
  } catch (const std::exception&) {
  } catch (const MergeStopped&) {
  }
  // Reached only through an exception. Where run_merge itself returns false, it has already told
  // the user.
  core::InformOk("Info", "Při slučování dat IN=>OUT a IPE došlo k chybě\rKontaktujte prosím naši firmu");
  return false;
}

bool ResetWorkStatusesForPersonnelMonth(bool left_month_computed) {
  try {
    params::ResetCompanyParams();
    int month = 0, year = 0;
    {
      // The file still names the month that was closed, because StartNewPersonnelMonth writes the
      // new month into it only after this call. The end dates are therefore tested against the
      // closed month, although the folder is already the next one.
      std::unique_ptr<params::TParam> p = params::TParam::Create(base::StartParams().GetParamFilePath());
      const auto r = p->Record();
      month = params::MemU8(r, params::item::P016);
      year = params::MemU16(r, params::item::P015);
    }
    master::TExtObjectListKmen list;
    if (list.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded)
      throw std::runtime_error("MZ_KMEN");
    for (int i = 0; i < list.Count(); ++i) {
      master::FieldBytes m = list.RecordAt(i)->m();
      std::uint8_t status = m.u8(kf::PRACSTAV);
      // Done before the test of the end date, so such an employee can still be marked as left: 10
      // becomes 0 and then 20, just as 3 becomes 23.
      if (status == 10) status = 0;
      // Only an employment still running can end; a status of the left
      // ones stays what it is.
      if (!left_month_computed && status <= 7 && left_in(m, month, year)) status = static_cast<std::uint8_t>(status + 20);
      m.set_u8(kf::PRACSTAV, status);
    }
    // Saved in one go after all statuses are set in memory. A failure makes the caller roll the
    // whole month back.
    if (!list.SaveAll()) throw std::runtime_error("MZ_KMEN");
    return true;
  } catch (const std::exception&) {
    core::InformOk("Info", "Při nastavování pracovních stavů došlo k chybě, akci zahájení rušíme\rKontaktujte "
                           "prosím naši firmu");
    return false;
  }
}

bool StartNewPersonnelMonth(const TPersonnelMonthSteps& steps) {
  base::TParamSpust_obj& sp = base::StartParams();
  // Month 13 is the last one a year's folders have, so there is no month + 1 to go to.
  if (sp.GetMonth() == 13) {
    core::InformOk("Info", "V dosavadní verzi programu nelze zahájit nový měsíc\rVyčkejte prosím na verzi pro rok: " +
                               std::to_string(sp.GetYear() + 1));
    return false;
  }
  // ChangePeriod sets a mode other than 0 when the program stands outside the company's latest
  // period; a new month may start only from that one.
  if (sp.GetRunMode() != 0) {
    core::InformOk("Info", "V režimu změny období nelze opětovně zahájit nový měsíc");
    return false;
  }
  if (!params::HasRightBit(personnel_user_rights(), pel::params::kRightCompute, true)) return false;
  params::ResetCompanyParams();
  try {
    (void)params::CompanyParams();
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní "
                                    "chyba\rkontaktujte naši firmu");
    return false;
  }
  // The sizes of the files are checked before the question and the copying, so a damaged month is
  // not carried over.
  if (!payrolldata::CheckMasterFileLength() || !payrolldata::CheckWageListFileSize()) return false;
  if (!(steps.confirm ? steps.confirm() : AskStartPersonnelMonth())) return false;

  // A copy, because the global object is replaced further down and `sp` must not be used after
  // that. It is also the period roll_back_personnel returns to.
  const base::TParamSpust_obj left(sp);
  // Taken now, while the global state is still that of the month being left.
  const bool left_computed = sp.GetState() == kPeriodOut;
  int closed_month = 0, closed_year = 0;
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp.GetParamFilePath());
    if (!p) return false;
    closed_month = params::MemU8(p->Record(), params::item::P016);
    closed_year = params::MemU16(p->Record(), params::item::P015);
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní "
                                    "chyba\rkontaktujte naši firmu");
    return false;
  }
  params::ResetCompanyParams();
  auto next = std::make_unique<base::TParamSpust_obj>(sp);
  // From month 4 the target is month 5 in state 3; month 12 leads to 13.
  next->SetPeriod(static_cast<std::uint8_t>(sp.GetMonth() + 1), kPeriodIpe);
  std::error_code ec;
  const bool with_funds = fs::exists(sp.GetFundsTabDir(), ec);
  (void)RecoverInterruptedNewMonth(left);
  // A next month with its own parameter and master files is a month of its
  // own: the journal must not make it the personnel month's to discard.
  if (NextPeriodAlreadyThere(*next)) return false;
  TNewMonthJournal journal(left, *next, closed_month, closed_year, with_funds);
  // The journal must be open before the first copy, so that a failure from here on can be
  // discarded.
  if (!journal.Begin()) return false;
  // The first failure ends the chain. Both nonzero codes of ZkontrolujNachystejAdresareIN, a
  // failed copy and a refused target, lead to the same discard.
  if (NachystejAdresareBanky(*next) || NachystejPripAdresareFondy(*next) ||
      ZkontrolujNachystejAdresareIN(*next) != 0) {
    try {
      // The global start parameters have not been changed yet, so removing the copies is enough
      // and roll_back_personnel is not needed.
      journal.Discard();
    } catch (const std::exception&) {
      core::InformOk("Kritická chyba", "Nelze smazat adresáře v INPE\rInformujte naši firmu, nelze zaručit "
                                       "správnou funkci programu");
    }
    params::ResetCompanyParams();
    return false;
  }

  (void)base::SetStartParams(std::move(next));
  params::ResetCompanyParams();
  if (!ResetWorkStatusesForPersonnelMonth(left_computed)) {
    roll_back_personnel(left, journal);
    return false;
  }
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) throw std::runtime_error("MZ_PARAM");
    const std::span<std::uint8_t> r = p->RecordBuffer();
    // The copied file still carries the closed month. From here on it names the month of its own
    // folder, which is why the work statuses had to be set first.
    params::SetMemU8(r, params::item::P016, static_cast<std::uint8_t>(base::StartParams().GetMonth()));
    params::SetMemI32(r, params::item::P023, 0);
    // run_merge later reads this time as `since` and takes only newer entries from the change log.
    p->SetPersonnelNewMonthTime(records::logs::LogClockNow());
    if (!p->WriteRecord(true)) throw std::runtime_error("MZ_PARAM");
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní "
                                    "chyba\rkontaktujte naši firmu");
    roll_back_personnel(left, journal);
    return false;
  }
  // Until the commit succeeds the new month counts as unfinished, so a failure here undoes it like
  // any earlier one.
  if (!journal.Commit()) {
    roll_back_personnel(left, journal);
    return false;
  }
  params::ResetCompanyParams();
  core::InformOk("Info", "Zahájení nového personálního měsíce proběhlo úspěšně");
  return true;
}

}  // namespace pel::mainwindow
