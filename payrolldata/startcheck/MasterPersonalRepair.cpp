#include "payrolldata/startcheck/MasterPersonalRepair.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/startcheck/LinkRepairStage.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/files/shared_file.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

constexpr const char* kSeparator = "----------";

void Line(core::TExtInfotext& protocol, const std::string& text) { protocol.AddLine(text, core::kLinePlain); }

// What a master record's link to the personal records needs.
enum class TLinkRepair { None, PointAtOwn, Drop, CreateRecord };

TLinkRepair RepairNeeded(const master::Type_Kmen_obj& e, master::TExtObjectListPers& persons) {
  const std::int32_t ppos = e.m().i32(km::PPOS);
  if (const master::Type_Pers_obj* p = persons.FindByEmployeeId(e.EmployeeId()))
    return p->RecordPosition() == ppos ? TLinkRepair::None : TLinkRepair::PointAtOwn;
  if (e.WorkStatus() > 19 && e.CancelFlag() == 1) return ppos < 0 ? TLinkRepair::None : TLinkRepair::Drop;
  return TLinkRepair::CreateRecord;
}

bool RestoreFromArchive(master::Type_Kmen_obj& e, master::TExtObjectListPers& persons,
                        master::TExtObjectListPers* archive, bool linked_user_data, core::TExtInfotext& protocol);

// An employee who gets a new personal record while his user-defined data
// are linked elsewhere: they follow the new link (moved after the record
// is made), and the protocol says so in his block.
constexpr const char* kUserDataFollowsNote =
    "Současně byl jiný odkaz na personální uživatelská data, ten uvedeme v soulad s novým odkazem a data přeneseme.";

// One master record, locked and read afresh, against the personal records;
// true when the record was changed and is to be written.
bool RepairOne(master::Type_Kmen_obj& e, master::TExtObjectListPers& persons, master::TExtObjectListPers* archive,
               bool linked_user_data, core::TExtInfotext& protocol) {
  const std::int32_t id = e.EmployeeId();
  const std::string name = e.FullName(false);
  const std::string who = "KmenID: " + std::to_string(id) + " " + name;
  master::FieldBytes m = e.m();
  const std::int32_t ppos = m.i32(km::PPOS);
  switch (RepairNeeded(e, persons)) {
    case TLinkRepair::None:
      return false;
    case TLinkRepair::PointAtOwn:
      Line(protocol, "V kmenových údajích je odkaz na personální data jiného zaměstnance");
      Line(protocol, "Podařilo se nám najít správný - opravíme jej");
      Line(protocol, who);
      m.set_i32(km::PPOS, persons.FindByEmployeeId(id)->RecordPosition());
      return true;
    case TLinkRepair::Drop:
      Line(protocol, "V kmenových údajích je chybný odkaz na personální data, přitom daný");
      Line(protocol, "zaměstnanec již PERS-data nemá (PracStav>=20 + Zrušen). Odkaz zrušíme.");
      Line(protocol, who);
      m.set_i32(km::PPOS, -1);
      protocol.AddLine("Odkaz v pořádku zrušen.", core::kLineInfo);
      return true;
    case TLinkRepair::CreateRecord:
      break;
  }
  if (RestoreFromArchive(e, persons, archive, linked_user_data, protocol)) return true;
  if (ppos < 0) {
    Line(protocol, "V kmenových údajích není nastaven odkaz na personální data,");
    Line(protocol, "přitom zaměstnanec není ZRUŠEN. Založíme nový záznam.");
    if (linked_user_data) Line(protocol, kUserDataFollowsNote);
    Line(protocol, "KmenID: " + std::to_string(id) + " " + name);
  } else {
    Line(protocol, "V kmenových údajích je chybný odkaz na personální data.");
    Line(protocol, "Zaměstnanec ještě není ZRUŠEN. Založíme nový záznam.");
    if (linked_user_data) Line(protocol, kUserDataFollowsNote);
    Line(protocol, "KmenID: " + std::to_string(id) + ": " + name);
  }
  std::int32_t position = -1;
  if (!persons.AppendRecord(id, position, true)) {
    protocol.AddLine("!! Tento záznam se ovšem nepodařilo založit, došlo k chybě.", core::kLineError);
    Line(protocol, kSeparator);
    return false;
  }
  m.set_i32(km::PPOS, position);
  return true;
}

// Locks the employee's master record and reads it as the file holds it now,
// so that the repair neither writes over another user's change nor touches a
// record someone is working on. False, with the reason in the protocol, when
// the record is busy or cannot be read (nothing stays locked then).
bool LockForRepair(master::TKmenStream& stream, master::Type_Kmen_obj& e, core::TExtInfotext& protocol) {
  master::KmenImage fresh;
  base::TReadLockResult read = base::TReadLockResult::NotRead;
  {
    base::TReadThroughScope from_file(stream);
    read = stream.ReadRecord(fresh, e.FPos(), true, false);
  }
  if (read == base::TReadLockResult::Read) {
    e.SetRecord(std::move(fresh), false);
    return true;
  }
  protocol.AddLine(read == base::TReadLockResult::ReadButLocked
                       ? "!! Nepodařilo se zamknout záznam Kmenových dat, asi s nimi pracuje jiný uživatel. Opravu "
                         "dat zaměstnance nelze provést"
                       : "!! Nepodařilo se načíst záznam Kmenových dat, došlo k chybě. Opravu dat zaměstnance nelze "
                         "provést",
                   core::kLineError);
  Line(protocol, kSeparator);
  return false;
}


// Writes the repaired master record and lets its lock go. In the user's
// repair the new link is only noted in the stage, which writes it with the
// repair's other files at its end.
bool WriteBackRepairedMaster(master::TKmenStream& stream, master::Type_Kmen_obj& e, TLinkRepairStage* stage) {
  if (stage == nullptr) return stream.WriteRecord(e.Image(), true);
  stage->NoteLink(e.FPos(), e.EmployeeId(), e.m().i32(km::PPOS));
  stream.UnlockSlot(0);
  return true;
}

// The user-defined data of the employee lie at the record number of his
// personal link. Whether they do (nothing to repair; also when the file
// could not be read, or the employee has no link).
bool UserDataInPlace(const master::Type_Kmen_obj& e, TExtObjectListUzivData* user_data) {
  if (user_data == nullptr) return true;
  const std::int32_t ppos = e.m().i32(km::PPOS);
  if (ppos < 1) return true;
  const Type_UzivData_obj* at = user_data->FindByRecordNumber(ppos);
  return at != nullptr && at->employee_id == e.EmployeeId();
}

// Puts the record into the file at its number and into the list.
bool SaveUserDataAt(TExtObjectListUzivData& user_data, const Type_UzivData_obj& record, master::Type_Kmen_obj& e,
                    core::TExtInfotext& protocol) {
  if (!user_data.WriteRecord(record)) {
    protocol.AddLine("!! Nepodařilo se změnit-uložit záznam v PERS-uživatelská data, došlo k chybě.", core::kLineError);
    Line(protocol, kSeparator);
    return false;
  }
  Type_UzivData_obj* in_list = user_data.FindByRecordNumber(record.record_number);
  if (in_list == nullptr) in_list = &user_data.Add(std::make_unique<Type_UzivData_obj>());
  in_list->values = record.values;
  in_list->employee_id = record.employee_id;
  in_list->record_number = record.record_number;
  in_list->SetMaster(&e);
  return true;
}

// Links the employee's user-defined data to his personal link: his record
// found elsewhere moves there (its old place is freed), a missing one is
// made empty. A record of another employee found at the place is noted in
// `moved` and put at that employee's own place after the walk.
bool RepairUserData(master::Type_Kmen_obj& e, master::TExtObjectListKmen& employees, TExtObjectListUzivData& user_data,
                    std::vector<Type_UzivData_obj>& moved, core::TExtInfotext& protocol, bool announce = true) {
  const std::int32_t id = e.EmployeeId();
  const std::int32_t ppos = e.m().i32(km::PPOS);
  // Announced here, unless the block of the employee's new personal
  // record has said it already.
  if (announce) {
    Line(protocol, kSeparator);
    Line(protocol, "V kmenových údajích je odkaz na personální data, ale personální uživatelská data jsou jinde");
    Line(protocol, "Zkusíme najít a opravit, případně založit nový záznam.");
    Line(protocol, "KmenID: " + std::to_string(id) + ": " + e.FullName(false));
  }
  Type_UzivData_obj work;
  Type_UzivData_obj* own = user_data.FindByEmployeeId(id);
  if (own != nullptr) {
    work.values = own->values;
    // The old place is freed: the employee keeps one record.
    Type_UzivData_obj freed;
    freed.values = own->values;
    freed.employee_id = 0;
    freed.record_number = own->record_number;
    if (!SaveUserDataAt(user_data, freed, e, protocol)) return false;
  }
  if (const Type_UzivData_obj* at = user_data.FindByRecordNumber(ppos); at != nullptr && at->employee_id != 0 &&
                                                                         at->employee_id != id) {
    if (const master::Type_Kmen_obj* other = employees.FindById(at->employee_id)) {
      const std::int32_t theirs = other->m().i32(km::PPOS);
      const Type_UzivData_obj* slot = user_data.FindByRecordNumber(theirs);
      if (slot == nullptr || slot->employee_id != at->employee_id) moved.push_back(*at);
    }
  }
  work.employee_id = id;
  work.record_number = ppos;
  return SaveUserDataAt(user_data, work, e, protocol);
}

// The records of other employees found in the way, each put at its own
// employee's place unless his record is there already.
void PlaceMovedUserData(master::TExtObjectListKmen& employees, TExtObjectListUzivData& user_data,
                        const std::vector<Type_UzivData_obj>& moved, core::TExtInfotext& protocol) {
  for (const Type_UzivData_obj& record : moved) {
    master::Type_Kmen_obj* e = employees.FindById(record.employee_id);
    if (e == nullptr) continue;
    const std::string who = "KmenID: " + std::to_string(e->EmployeeId()) + " " + e->FullName(false);
    Type_UzivData_obj there;
    if (!user_data.ReadFromFile(e->m().i32(km::PPOS), there)) {
      Line(protocol, kSeparator);
      protocol.AddLine("Nepodařilo přečíst záznam v PERS-uživatelská data pro kontrolu uložených dat", core::kLineError);
      Line(protocol, who);
      continue;
    }
    if (there.employee_id == record.employee_id) continue;
    Type_UzivData_obj put = record;
    put.record_number = e->m().i32(km::PPOS);
    if (put.record_number < 1 || !user_data.WriteRecord(put)) {
      Line(protocol, kSeparator);
      protocol.AddLine("Nepodařilo uložit záznam v PERS-uživatelská data pro opravu", core::kLineError);
      protocol.AddLine(who, core::kLineError);
    }
  }
}

// An employee on the books without personal data whose record the archive
// of the personnel data still holds gets a new record with the archive's
// contents. False when there was nothing to take over or it failed (with
// its line in the protocol); the link is then set by the caller.
bool RestoreFromArchive(master::Type_Kmen_obj& e, master::TExtObjectListPers& persons,
                        master::TExtObjectListPers* archive, bool linked_user_data, core::TExtInfotext& protocol) {
  if (archive == nullptr) return false;
  const master::Type_Pers_obj* kept = archive->FindByEmployeeId(e.EmployeeId());
  if (kept == nullptr) return false;
  Line(protocol, "V kmenových údajích se nenašel odkaz na personální data, ale na archívní personální data.");
  Line(protocol, "Zaměstnanci založíme nový záznam a uložíme do něj archívní personální data.");
  if (linked_user_data) Line(protocol, kUserDataFollowsNote);
  Line(protocol, "KmenID: " + std::to_string(e.EmployeeId()) + ": " + e.FullName(false));
  std::int32_t position = -1;
  if (!persons.AppendRecord(e.EmployeeId(), position, false)) {
    protocol.AddLine("!! Nepodařilo se založit nový záznam v PERS, došlo k chybě.", core::kLineError);
    Line(protocol, kSeparator);
    return false;
  }
  master::TPersMemRecord record = kept->Record();
  record.set(master::persmem::POZICE, position);
  if (persons.Stream() == nullptr || !persons.Stream()->WriteRecord(record, true))
    protocol.AddLine("!! Personální záznam se podařilo založit, ale nelze do něj uložit údaje z archívu",
                     core::kLineError);
  e.m().set_i32(km::PPOS, position);
  return true;
}

// A function code the master record names that the code list of functions
// lacks gets an entry the user is asked to rename, so that every screen and
// report that shows the function finds one. True when an entry was added.
bool AddMissingFunctionCode(master::Type_Kmen_obj& e, TExtObjectListExtMzdyCis& functions) {
  const std::int32_t code = e.ItemInteger("Y6c");
  if (code <= 0 || functions.FindById(code) != nullptr) return false;
  auto entry = std::make_unique<Type_ExtCis_obj>();
  (void)entry->SetItemByKey("ID", std::to_string(code));
  (void)entry->SetItemByKey("Zkr", ("Funkce č.: " + std::to_string(code) + " - změňte").substr(0, 30));
  (void)entry->SetItemByKey("Obsah", ("Funkce číslo: " + std::to_string(code) + " - název změňte").substr(0, 99));
  functions.Add(std::move(entry));
  return true;
}

// Makes the personnel file of the period when it is missing: the label
// record of zeros, written whole so that a failed write leaves nothing the
// next check could take for data. 1 it existed, 0 made now (at
// `write_to`, the file itself or the repair's copy of it), -1 when it could
// not be made (after the message).
int EnsurePersonnelFileForRepair(const std::string& path, const std::string& write_to) {
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(platform::resolve_path_case(path), ec)) return 1;
  const std::vector<std::uint8_t> label(master::kPersFileSize, 0);
  if (path.empty() || write_to.empty() ||
      !platform::create_data_folders(std::filesystem::path(path).parent_path().string()) ||
      !platform::write_file_atomically(write_to, label)) {
    core::InformOk("Chyba", "Nelze zapsat do personálních dat nebo je založit");
    return -1;
  }
  return 0;
}

// An employee of a company whose personnel file or user-defined data file
// was made by this run gets his records in them at the number of his own
// master record, and his link points there. False when the employee is to
// be left (busy, or a write failed; nothing of his stays locked).
bool CreateRecordsForNewFiles(master::Type_Kmen_obj& e, master::TKmenStream& stream, bool personal_new,
                              bool user_data_new, master::TExtObjectListPers& persons,
                              TExtObjectListUzivData* user_data, TLinkRepairStage* stage,
                              core::TExtInfotext& protocol) {
  if (!LockForRepair(stream, e, protocol)) return false;
  const std::int32_t id = e.EmployeeId();
  const std::int32_t own = e.FPos();
  Line(protocol, kSeparator);
  protocol.AddLine("Soubory personálních dat a/nebo personálních údajů chybí.", core::kLineWarning);
  protocol.AddLine("Pokusíme se založit všechny záznamy a udělat na ně odkazy do kmenových údajů zaměstnance.",
                   core::kLineWarning);
  protocol.AddLine("KmenID: " + std::to_string(id) + " " + e.FullName(false), core::kLineWarning);
  const auto fail = [&](const char* text) {
    protocol.AddLine(text, core::kLineError);
    protocol.AddLine(kSeparator, core::kLineInfo);
    stream.UnlockSlot(0);
    return false;
  };
  if (personal_new) {
    master::TPersMemRecord record;
    record.set(master::persmem::ID_ZAMESTNANCE, id);
    record.set(master::persmem::POZICE, own);
    if (persons.Stream() == nullptr) persons.OpenStream();
    if (persons.Stream() == nullptr || !persons.Stream()->WriteRecord(record, false))
      return fail("!! Nepodařilo se založit nový záznam v PERS, došlo k chybě.");
    persons.Add(std::make_unique<master::Type_Pers_obj>(record));
  }
  if (user_data_new && user_data != nullptr) {
    Type_UzivData_obj record;
    record.employee_id = id;
    record.record_number = own;
    if (!user_data->WriteRecord(record))
      return fail("!! Nepodařilo se založit nový záznam v PERS-uživatelská data, došlo k chybě.");
    Type_UzivData_obj* in_list = user_data->FindByRecordNumber(own);
    if (in_list == nullptr) in_list = &user_data->Add(std::make_unique<Type_UzivData_obj>());
    in_list->values = record.values;
    in_list->employee_id = id;
    in_list->record_number = own;
    in_list->SetMaster(&e);
  }
  e.m().set_i32(km::PPOS, own);
  if (!WriteBackRepairedMaster(stream, e, stage)) {
    stream.UnlockSlot(0);
    protocol.AddLine("!! Opravu se ovšem nepodařilo zapsat do kmenových údajů", core::kLineError);
    return false;
  }
  Line(protocol, kSeparator);
  return true;
}

// The view's master stream, opened by the repair, is closed again at its
// end, so that the view holds the file as it did before.
struct TRepairMasterStreamGuard {
  master::TExtObjectListKmen* list = nullptr;
  bool opened_here = false;
  ~TRepairMasterStreamGuard() {
    if (list != nullptr && opened_here) list->CloseFile();
  }
};

bool RunMasterPersonalRepair(bool users_repair, const TLinkRepairScope* scope, bool* busy) {
  const int kind = scope != nullptr && scope->kind == master::TExtObjectListPers::kArchiveFile
                       ? master::TExtObjectListPers::kArchiveFile
                       : master::TExtObjectListPers::kCurrentFile;
  // The user's repair and a view's repair change their files all at once
  // at their end (the stage); the checks inside other work first finish a
  // repair that was stopped, so that they never work over half of one.
  std::unique_ptr<TLinkRepairStage> stage;
  if (users_repair || scope != nullptr) {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    if (sp == nullptr) return false;
    std::string links_master;
    if (scope != nullptr && scope->employees != nullptr && !scope->employees->GetFileName().empty())
      links_master = platform::resolve_path_case(scope->employees->GetFileName());
    else
      links_master = platform::resolve_path_case(sp->GetMasterFilePathByKind(kind));
    stage = std::make_unique<TLinkRepairStage>(platform::resolve_path_case(sp->GetMasterFilePath()), links_master);
    if (!stage->Begin(busy != nullptr)) {
      if (busy != nullptr) *busy = stage->Busy();
      return false;
    }
  } else if (!RecoverInterruptedLinkRepair()) {
    return false;
  }
  const auto staged = [&stage](const std::string& target) { return stage ? stage->Stage(target) : target; };
  const auto stage_failed = [] {
    core::InformOk("Chyba", "Nepodařilo se zkontrolovat nebo upravit všechny položky souboru Kmene oproti Personálním datům\r"
                            "kontaktujte naši firmu");
    return false;
  };
  std::unique_ptr<master::TExtObjectListKmen> own_list;
  master::TExtObjectListKmen* master_list = nullptr;
  // The records in the order of their places in the master file. A view's
  // list keeps its own order (its rows and index lists point into it).
  std::vector<master::Type_Kmen_obj*> rows;
  if (scope != nullptr && scope->employees != nullptr) {
    master_list = scope->employees;
    rows = scope->rows;
    rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const master::Type_Kmen_obj* a, const master::Type_Kmen_obj* b) { return a->FPos() < b->FPos(); });
  } else {
    own_list = std::make_unique<master::TExtObjectListKmen>();
    if (own_list->LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded) {
      core::InformOk("Chyba čtení kmene", "Nepodařilo se načíst všechna data kmene, nelze zkontrolovat KMEN<=>PERS");
      return false;
    }
    own_list->SortByIndex(44, -1, false);
    master_list = own_list.get();
    for (int i = 0; i < master_list->Count(); ++i) rows.push_back(master_list->RecordAt(i));
  }
  TRepairMasterStreamGuard master_stream{master_list, master_list->FileStream() == nullptr};
  master::TExtObjectListPers persons;
  persons.FileKind = kind;
  int personal_file = 1;
  if (stage) {
    const std::string target = persons.FileName();
    std::error_code ec;
    if (!users_repair && (target.empty() || !std::filesystem::exists(platform::resolve_path_case(target), ec))) {
      // Only the user's repair makes a missing personnel file.
      core::InformOk("Chyba čtení pers", "Nepodařilo se načíst všechna data pers, nelze zkontrolovat KMEN<=>PERS");
      return false;
    }
    persons.FileOverride = staged(target);
    if (persons.FileOverride.empty()) return stage_failed();
    if (users_repair) {
      personal_file = EnsurePersonnelFileForRepair(target, persons.FileOverride);
      if (personal_file < 0) return false;
    }
  }
  try {
    if (persons.Load({}) != core::LoadResult::Loaded) throw std::runtime_error("pers");
  } catch (const std::exception&) {
    core::InformOk("Chyba čtení pers", "Nepodařilo se načíst všechna data pers, nelze zkontrolovat KMEN<=>PERS");
    return false;
  }
  // The archive of the personnel data, when there is one, gives back the
  // data of an employee whose record was archived.
  std::unique_ptr<master::TExtObjectListPers> archive = std::make_unique<master::TExtObjectListPers>();
  archive->FileKind = master::TExtObjectListPers::kArchiveFile;
  if (kind == master::TExtObjectListPers::kArchiveFile) {
    archive.reset();  // the personal list is the archive itself
  } else {
    std::error_code ec;
    const std::string file = archive->FileName();
    if (file.empty() || !std::filesystem::exists(platform::resolve_path_case(file), ec)) {
      archive.reset();
    } else {
      try {
        if (archive->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("pers archive");
      } catch (const std::exception&) {
        archive.reset();
        core::InformOk("Chyba čtení pers archívu",
                       "Nepodařilo se načíst všechna data pers archívu, nelze zkontrolovat KMEN<=>PERS ARCH\r"
                       "Kontrola a případné znovunastavení nemusí být dokonalé");
      }
    }
  }
  // The user-defined personal data, numbered as the personal records. A
  // missing file is made (its load makes it empty) and filled below only
  // together with a personnel file made now: a company that keeps personal
  // data but never used the user-defined ones keeps not having them, so
  // that a check that finds its links in order writes nothing (it runs
  // inside the month cycle's steps, too).
  std::unique_ptr<TExtObjectListUzivData> user_data = std::make_unique<TExtObjectListUzivData>(kind);
  bool user_data_new = false;
  std::error_code exists_error;
  if (user_data->FileName().empty()) {
    user_data.reset();
  } else {
    user_data_new = !std::filesystem::exists(platform::resolve_path_case(user_data->FileName()), exists_error);
    if (user_data_new && personal_file != 0) {
      user_data.reset();  // not used by the company: not made
      user_data_new = false;
    }
  }
  if (user_data) {
    try {
      if (stage) {
        user_data->SetFileName(staged(user_data->FileName()));
        if (user_data->FileName().empty()) throw std::runtime_error("no user data copy");
      }
      user_data->Load();
      user_data->OpenForUpdate();
      for (int i = 0; i < user_data->Count(); ++i)
        if (Type_UzivData_obj* r = user_data->RecordAt(i))
          if (master::Type_Kmen_obj* owner = master_list->FindById(r->employee_id)) r->SetMaster(owner);
    } catch (const std::exception&) {
      // The personal links are repaired all the same; the user-defined
      // data are not, and the clerk is told.
      core::InformOk("Chyba", "Nelze zapsat do uživatelských dat (personálních) nebo je založit");
      user_data.reset();
      user_data_new = false;
    }
  }
  const bool personal_new = personal_file == 0;
  // The user's repair takes the code list of functions for writing; when
  // another user holds it, the function codes are not checked this time.
  // The checks inside other work leave the code list alone.
  // The file is held for the whole repair, so that nobody saves it over
  // the entries added; the entries go into the repair's copy.
  std::unique_ptr<TExtObjectListExtMzdyCis> held_functions;
  std::unique_ptr<TExtObjectListExtMzdyCis> functions;
  if (users_repair) {
    held_functions = std::make_unique<TExtObjectListExtMzdyCis>(1);
    try {
      if (held_functions->Load({}) != core::LoadResult::Loaded || !held_functions->BeginEdit()) {
        held_functions.reset();
      } else {
        functions = std::make_unique<TExtObjectListExtMzdyCis>(1);
        functions->SetFileName(staged(held_functions->GetFileName()));
        if (functions->GetFileName().empty() || functions->LoadFromFile({}) != core::LoadResult::Loaded ||
            !functions->BeginEdit())
          functions.reset();
      }
    } catch (const std::exception&) {
      functions.reset();
    }
    if (!functions) held_functions.reset();
  }
  bool functions_added = false;
  std::vector<Type_UzivData_obj> moved;
  core::TExtInfotext protocol;
  Line(protocol, "Samoopravný proces nekonzistence dat Mzdy <=> Pers");
  Line(protocol, "==========");
  const int header = protocol.Count();
  try {
    auto& host = platform::dialog_host();
    const int count = static_cast<int>(rows.size());
    const int bar = host.progress_begin("Kontrola Mzdy <=> Pers", 0, count);
    for (int i = 0; i < count; ++i) {
      master::Type_Kmen_obj* e = rows[static_cast<std::size_t>(i)];
      host.progress_step(bar, std::to_string(i + 1) + " / " + std::to_string(count), i + 1);
      // A company whose links agree is only read: nothing is locked or
      // written unless a record needs its repair.
      if (e == nullptr) continue;
      if (functions && AddMissingFunctionCode(*e, *functions)) functions_added = true;
      if (personal_new || user_data_new) {
        master::TKmenStream* stream = master_list->FileStream();
        if (stream == nullptr) master_list->OpenForWrite();
        stream = master_list->FileStream();
        if (stream == nullptr ||
            !CreateRecordsForNewFiles(*e, *stream, personal_new, user_data_new, persons, user_data.get(),
                                      stage.get(), protocol) ||
            (personal_new && (user_data_new || !user_data)))
          continue;
      }
      if (RepairNeeded(*e, persons) == TLinkRepair::None) {
        if (!UserDataInPlace(*e, user_data.get())) (void)RepairUserData(*e, *master_list, *user_data, moved, protocol);
        continue;
      }
      if (master_list->FileStream() == nullptr) master_list->OpenForWrite();
      master::TKmenStream* stream = master_list->FileStream();
      if (stream == nullptr) {
        protocol.AddLine("!! Opravu se ovšem nepodařilo zapsat do kmenových údajů", core::kLineError);
        Line(protocol, kSeparator);
        continue;
      }
      if (!LockForRepair(*stream, *e, protocol)) continue;
      const bool new_record = RepairNeeded(*e, persons) == TLinkRepair::CreateRecord;
      const bool linked_user_data = new_record && user_data && user_data->FindByEmployeeId(e->EmployeeId()) != nullptr;
      if (!RepairOne(*e, persons, archive.get(), linked_user_data, protocol)) {
        stream->UnlockSlot(0);
        continue;
      }
      if (!UserDataInPlace(*e, user_data.get()) &&
          !RepairUserData(*e, *master_list, *user_data, moved, protocol, !linked_user_data)) {
        stream->UnlockSlot(0);
        continue;
      }
      if (!WriteBackRepairedMaster(*stream, *e, stage.get())) {
        stream->UnlockSlot(0);
        protocol.AddLine("!! Opravu se ovšem nepodařilo zapsat do kmenových údajů", core::kLineError);
      }
      Line(protocol, kSeparator);
    }
    if (user_data) {
      PlaceMovedUserData(*master_list, *user_data, moved, protocol);
      user_data->CloseFile();
    }
    bool saved = true;
    if (functions) {
      saved = !functions_added || functions->SaveAll();
      functions->EndEdit();
      functions.reset();
      if (!saved)
        core::InformOk("Chyba", "Došlo k chybě při snaze zkontrolovat, případně opravit konzistenci dat KMEN <=> PERS");
    }
    host.progress_end(bar);
    if (stage) {
      // All or nothing: a code list that could not be saved gives up the
      // whole repair, which the stage then throws away.
      if (!saved) return false;
      persons.CloseFile();
      std::string why;
      const bool committed = stage->Commit(why);
      if (held_functions) held_functions->EndEdit();
      if (!committed) {
        core::InformOk("Chyba", "Opravu návazností dat Kmene a Personálních dat se nepodařilo dokončit.\r"
                                "Spusťte ji prosím znovu, a pokud opět neuspěje, kontaktujte naši firmu.\r" +
                                    why);
        return false;
      }
    }
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se zkontrolovat nebo upravit všechny položky souboru Kmene oproti Personálním datům\r"
                            "kontaktujte naši firmu");
    return false;
  }
  if (protocol.Count() > header) {
    core::InformOk("Info", std::string("V průběhu kontrol jsme zjistili nekonzistence dat, které jsme se snažili "
                                       "opravit.\rPo odkliknutí Vám zobrazíme detailní seznam ") +
                               (protocol.HasErrorLines() ? "chyb, či oprav" : "oprav"));
    core::TProtocolWindowSettings settings;
    settings.caption = "Protokol kontrola Mzdy <=> PERS";
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
  }
  return true;
}
}  // namespace

bool RepairMasterPersonalLinks(bool users_repair) {
  return RunMasterPersonalRepair(users_repair, nullptr, nullptr);
}

TViewLinkRepair RepairMasterPersonalLinksOfView(const TLinkRepairScope& scope) {
  if (scope.employees == nullptr) return TViewLinkRepair::Failed;
  bool busy = false;
  if (RunMasterPersonalRepair(false, &scope, &busy)) return TViewLinkRepair::Done;
  return busy ? TViewLinkRepair::Busy : TViewLinkRepair::Failed;
}

bool CheckMasterLastYearWageLinks() {
  try {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    auto master_list = std::make_unique<master::TExtObjectListKmen>();
    if (sp == nullptr || master_list->LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded) {
      core::InformOk("Chyba čtení kmene", "Nepodařilo se načíst všechna data kmene, nelze zkontrolovat KMEN<=>PERS");
      return false;
    }
    master_list->SortByIndex(44, -1, false);
    const auto unreadable = [] {
      core::InformOk("Chyba čtení loňských MZL",
                     "Nepodařilo se načíst všechna data loňských MZL, nelze zkontrolovat KMEN <=> L_MZL");
      return false;
    };
    // Last year's D records as the wage-list list reads them (a missing
    // file is made with its label, which then shows this year).
    TExtObjectListNewMzlPol last_year(true);
    if (last_year.Load({}) != core::LoadResult::Loaded) return unreadable();
    std::uint16_t label_year = 0;
    bool label_read = false;
    try {
      last_year.OpenForRead();
      auto* stream = dynamic_cast<TMzlPolStream*>(last_year.GetFileStream());
      if (stream == nullptr) throw std::runtime_error("mzl");
      label_read = stream->ReadFileLabel('L', false) == base::TReadLockResult::Read;
      if (label_read) label_year = stream->Label()->Year;
      last_year.CloseFile();
    } catch (const std::exception&) {
      last_year.CloseFile();
      return unreadable();
    }
    const int year = sp->GetYear();
    if (label_read && label_year != year - 1) {
      if (label_year == year) {
        if (core::InformYesNo("Upozornění",
                              "Opravujeme loňská MZL data a jeho jmenovka má v hlavičce aktuální spuštěný rok.\r"
                              "Toto není chybou, pouze pokud zpracováváte mzdy od aktuálně spuštěného roku.\r"
                              "Jste si po konzultaci s naší firmou jistí, že chcete pokračovat dále?",
                              false) != 6)
          return false;
      } else {
        core::InformOk("Chyba", "Požadujete opravu souboru loňských MZL dat a jeho jmenovka má v hlavičce uveden rok: " +
                                    std::to_string(label_year) + "\r" +
                                    "Akci neprovedeme, kontaktujte prosím naši firmu\r");
        return false;
      }
    }
    last_year.SortByIndex(1, -1, false);
    if (last_year.Count() == 0) {
      core::InformOk("Info",
                     "Požadujete opravu souboru loňských MZL dat, ale soubor neobsahuje žádná data, pouze jmenovku.\r"
                     "Pokud jste tuto firmu v loňském roce nepočítali, tak je vše v pořádku.\r"
                     "V opačném případě prosím konzultujte co nejdříve s naší firmou.");
      return true;
    }
    core::TExtInfotext protocol;
    protocol.AddLine("Samoopravný proces nekonzistence dat Mzdy <=> Pers", core::kLineHeading);
    Line(protocol, "==========");
    const int header = protocol.Count();
    auto& host = platform::dialog_host();
    const int bar = host.progress_begin("Kontrola Mzdy <=> L_MZL", 0, master_list->Count());
    for (int i = 0; i < master_list->Count(); ++i) {
      master::Type_Kmen_obj* e = master_list->RecordAt(i);
      host.progress_step(bar, std::to_string(i) + " / " + std::to_string(master_list->Count() - 1), i + 1);
      if (e == nullptr) continue;
      const Type_NewMzlPol_obj* own = last_year.FindByEmployeeId(e->EmployeeId());
      const std::int32_t found = own != nullptr ? own->GetRecordNumber() : 0;
      const std::int32_t link = e->m().i32(km::MZLPOSMINROK);
      if (found == link || (found == 0 && link == 0)) continue;
      master::TKmenStream* stream = master_list->FileStream();
      if (stream == nullptr) master_list->OpenForWrite();
      stream = master_list->FileStream();
      if (stream == nullptr || !LockForRepair(*stream, *e, protocol)) continue;
      const std::string who = "KmenID: " + std::to_string(e->EmployeeId()) + " " + e->FullName(false);
      if (found != 0) {
        Line(protocol, "V kmenových údajích je odkaz na loňská MZL data jiného zaměstnance");
        Line(protocol, "Podařilo se nám najít správný - opravíme jej");
      } else {
        Line(protocol, "V kmenových údajích je chybný odkaz na loňská MZL data, přitom daný");
        Line(protocol, "zaměstnanec loňská MZL data nemá. Odkaz jsme zrušili.");
      }
      Line(protocol, who);
      e->m().set_i32(km::MZLPOSMINROK, found);
      if (!stream->WriteRecord(e->Image(), true)) {
        stream->UnlockSlot(0);
        protocol.AddLine("!! Opravu se ovšem nepodařilo zapsat do kmenových údajů", core::kLineError);
      }
      Line(protocol, kSeparator);
    }
    host.progress_end(bar);
    if (protocol.Count() > header) {
      core::InformOk("Info", "V průběhu kontrol jsme zjistili nekonzistence dat, které jsme opravili.\r"
                             "Po odkliknutí Vám zobrazíme detailní seznam oprav");
      core::TProtocolWindowSettings settings;
      settings.caption = "Protokol kontrola Mzdy <=> L_MZL";
      (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    }
    return true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se zkontrolovat nebo upravit všechny položky souboru Kmene oproti loňským MZL "
                            "datům\rkontaktujte naši firmu");
    return false;
  }
}

bool OpravNavaznosti() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  switch (sp != nullptr ? sp->GetActionParameter() : 0) {
    case 1:
      (void)RepairMasterPersonalLinks(true);
      return true;
    case 2:
      (void)CheckMasterLastYearWageLinks();
      return true;
    default:
      core::InformOk("Interní chyba",
                     "Funkce: \"OpravNavaznosti\" je volána s neplatným parametrem\rkontaktujte naši firmu");
      return false;
  }
}

}  // namespace pel::payrolldata
