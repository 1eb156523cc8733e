#include "payrolldata/startcheck/MasterPersonalRepair.h"

#include <exception>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/files/S_Soubor.h"
#include "params/files/TFixedFileStream.h"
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

// One master record, locked and read afresh, against the personal records;
// true when the record was changed and is to be written.
bool RepairOne(master::Type_Kmen_obj& e, master::TExtObjectListPers& persons, core::TExtInfotext& protocol) {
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
      Line(protocol, "Podařilo se nám najít správný - opravíme jej tedy");
      Line(protocol, who);
      m.set_i32(km::PPOS, persons.FindByEmployeeId(id)->RecordPosition());
      return true;
    case TLinkRepair::Drop:
      Line(protocol, "V kmenových údajích je chybný odkaz na personální data, přitom daný");
      Line(protocol, "zaměstnanec již PERS-data nemá (PracStav=0 + Zrušen). Odkaz jsme zrušili.");
      Line(protocol, who);
      m.set_i32(km::PPOS, -1);
      return true;
    case TLinkRepair::CreateRecord:
      break;
  }
  if (ppos < 0) {
    Line(protocol, "V kmenových údajích není nastaven odkaz na personální data,");
    Line(protocol, "přitom zaměstnanec ještě není ZRUŠEN. Založíme nový záznam.");
    Line(protocol, "KmenID: " + std::to_string(id) + " " + name);
  } else {
    Line(protocol, "V kmenových údajích je chybný odkaz na personální data.");
    Line(protocol, "Zaměstnanec ještě není ZRUŠEN. Založíme nový záznam.");
    Line(protocol, "KmenID: " + std::to_string(id) + ": " + name);
  }
  std::int32_t position = -1;
  if (!persons.AppendRecord(id, position, true)) {
    Line(protocol, "!! Tento záznam se ovšem nepodařilo založit, došlo k chybě.");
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
  params::TReadLockResult read = params::TReadLockResult::NotRead;
  {
    params::TReadThroughScope from_file(stream);
    read = stream.ReadRecord(fresh, e.FPos(), true, false);
  }
  if (read == params::TReadLockResult::Read) {
    e.SetRecord(std::move(fresh), false);
    return true;
  }
  Line(protocol, read == params::TReadLockResult::ReadButLocked
                     ? "!! Nepodařilo se zamknout záznam Kmenových dat, asi s nimi pracuje jiný uživatel. Opravu "
                       "dat zaměstnance nelze provést"
                     : "!! Nepodařilo se načíst záznam Kmenových dat, došlo k chybě. Opravu dat zaměstnance nelze "
                       "provést");
  Line(protocol, kSeparator);
  return false;
}

}  // namespace

bool RepairMasterPersonalLinks() {
  auto master_list = std::make_unique<master::TExtObjectListKmen>();
  if (master_list->LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded) {
    core::InformOk("Chyba čtení kmene", "Nepodařilo se načíst všechna data kmene, nelze zkontrolovat KMEN<=>PERS");
    return false;
  }
  master_list->SortByIndex(44, -1, false);
  master::TExtObjectListPers persons;
  try {
    if (persons.Load({}) != core::LoadResult::Loaded) throw std::runtime_error("pers");
  } catch (const std::exception&) {
    core::InformOk("Chyba čtení pers", "Nepodařilo se načíst všechna data pers, nelze zkontrolovat KMEN<=>PERS");
    return false;
  }
  core::TExtInfotext protocol;
  Line(protocol, "Samoopravný proces nekonzistence dat Mzdy <=> Pers");
  Line(protocol, "==========");
  const int header = protocol.Count();
  try {
    auto& host = platform::dialog_host();
    const int bar = host.progress_begin("Kontrola Mzdy <=> Pers", 0, master_list->Count());
    for (int i = 0; i < master_list->Count(); ++i) {
      master::Type_Kmen_obj* e = master_list->RecordAt(i);
      host.progress_step(bar, std::to_string(i + 1) + " / " + std::to_string(master_list->Count()), i + 1);
      // A company whose links agree is only read: nothing is locked or
      // written unless a record needs its repair.
      if (e == nullptr || RepairNeeded(*e, persons) == TLinkRepair::None) continue;
      master::TKmenStream* stream = master_list->FileStream();
      if (stream == nullptr) {
        Line(protocol, "!! Opravu se ovšem nepodařilo zapsat do kmenových údajů");
        Line(protocol, kSeparator);
        continue;
      }
      if (!LockForRepair(*stream, *e, protocol)) continue;
      if (!RepairOne(*e, persons, protocol)) {
        stream->UnlockSlot(0);
        continue;
      }
      if (!stream->WriteRecord(e->Image(), true)) {
        stream->UnlockSlot(0);
        Line(protocol, "!! Opravu se ovšem nepodařilo zapsat do kmenových údajů");
      }
      Line(protocol, kSeparator);
    }
    host.progress_end(bar);
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se zkontrolovat nebo upravit soubor Kmene oproti Personálním datům\r"
                            "kontaktujte naši firmu");
    return false;
  }
  if (protocol.Count() > header) {
    core::InformOk("Info", "V průběhu kontrol jsme zjistili nekonzistence dat, které jsme opravili.\r"
                           "Po odkliknutí Vám zobrazíme detailní seznam oprav");
    core::TProtocolWindowSettings settings;
    settings.caption = "Protokol kontrola Mzdy <=> PERS";
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
  }
  return true;
}

}  // namespace pel::payrolldata
