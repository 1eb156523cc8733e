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
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

constexpr const char* kSeparator = "----------";

void Line(core::TExtInfotext& protocol, const std::string& text) { protocol.AddLine(text, core::kLinePlain); }

// One master record against the personal records; true when the record
// was changed and is to be written.
bool RepairOne(master::Type_Kmen_obj& e, master::TExtObjectListPers& persons, core::TExtInfotext& protocol) {
  const std::int32_t id = e.EmployeeId();
  const std::string name = e.FullName(false);
  const std::string who = "KmenID: " + std::to_string(id) + " " + name;
  master::FieldBytes m = e.m();
  const std::int32_t ppos = m.i32(km::PPOS);
  if (const master::Type_Pers_obj* p = persons.FindByEmployeeId(id)) {
    if (p->RecordPosition() == ppos) return false;
    Line(protocol, "V kmenových údajích je odkaz na personální data jiného zaměstnance");
    Line(protocol, "Podařilo se nám najít správný - opravíme jej tedy");
    Line(protocol, who);
    m.set_i32(km::PPOS, p->RecordPosition());
    return true;
  }
  if (e.WorkStatus() > 19 && e.CancelFlag() == 1) {
    if (ppos < 0) return false;
    Line(protocol, "V kmenových údajích je chybný odkaz na personální data, přitom daný");
    Line(protocol, "zaměstnanec již PERS-data nemá (PracStav=0 + Zrušen). Odkaz jsme zrušili.");
    Line(protocol, who);
    m.set_i32(km::PPOS, -1);
    return true;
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
      if (e == nullptr || !RepairOne(*e, persons, protocol)) continue;
      master::TKmenStream* stream = master_list->FileStream();
      if (stream == nullptr || !stream->WriteRecord(e->Image(), false))
        Line(protocol, "!! Opravu se ovšem nepodařilo zapsat do kmenových údajů");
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
