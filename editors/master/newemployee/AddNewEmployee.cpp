#include "editors/master/newemployee/AddNewEmployee.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "core/app/current_user.h"
#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/MasterLastId.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/TCommonException.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "records/layouts/dosmso.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/wpuzd.h"
#include "records/logs/gdpr_log.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;
using pel::master::KmenImage;
using pel::master::TExtObjectListKmen;
using pel::master::TKmenStream;
using pel::master::TPersMemRecord;
using pel::master::TPersStream;
using pel::master::Type_Kmen_obj;

namespace {

namespace wpuzd = pel::records::wpuzd;

constexpr std::int32_t kUserDataRecordLength = static_cast<std::int32_t>(wpuzd::kSize);
constexpr std::int32_t kFirstEmployeeId = 100;
constexpr int kBirthNumberItem = 2996;

// A write the file layer refused: the run stops and cuts back what it wrote.
struct WriteFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
void must(bool ok, const char* what) {
  if (!ok) throw WriteFailed(what);
}

std::string who(Type_Kmen_obj& e) {
  return std::to_string(e.PersonalNumber()) + " " + e.ItemTextByCode(2999, 0);
}

// A file that gets one record per new employee, and its length before the
// employee being written, to cut it back to when his writing fails.
struct Positional {
  base::TFixedFileStream* stream = nullptr;
  std::int64_t length_before = 0;
  void Mark() {
    if (stream != nullptr) length_before = stream->GetFileSize();
  }
  void CutBack() {
    if (stream == nullptr) return;
    try {
      // The file's own length: a write cut short by the system may have
      // left more on the disk than the stream knows of.
      if (stream->GetFileSize() > length_before) {
        stream->Seek(length_before, 0);
        stream->TruncateAtPosition();
      }
    } catch (const std::exception&) {
      // Reported by the caller's message; nothing more can be done here.
    }
  }
};

// The personnel file of the period with its label and no record, when it
// does not exist: written beside and put in place in one step, so that a
// failure leaves no half-made file. False after the message.
bool CreatePersonnelFileIfMissing(const std::string& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::exists(path, ec)) return true;
  const std::string staged = path + ".new";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  bool made = false;
  {
    auto stream = TPersStream::Create(staged, 1);
    made = stream->WriteFileLabel('W', false);
  }
  if (made) {
    std::filesystem::rename(staged, path, ec);
    made = !ec;
  }
  if (!made) {
    std::filesystem::remove(staged, ec);
    core::InformOk("Chyba", "Nepodařilo se založit soubor osobních údajů " + path);
  }
  return made;
}

// The personnel-record repair of two employees sharing one record: the one
// with the higher ID gets a new, empty record.
bool repair_shared_personnel(TExtObjectListKmen& list, TPersStream& pers, Type_Kmen_obj& a, Type_Kmen_obj& b) {
  Type_Kmen_obj& moved = a.EmployeeId() > b.EmployeeId() ? a : b;
  Type_Kmen_obj& kept = &moved == &a ? b : a;
  core::InformOk("Kritická chyba", "Dva zaměstnanci odkazují na stejný záznam (personální data)\r" + who(a) + "\r" +
                                       who(b) + "\rSituaci zanalyzujeme a jednomu zaměstnanci odkaz změníme.\r"
                                                "Opište si Osobní čísla (jména zaměstnanců) a poté stiskněte OK.");
  const std::int32_t shared = kept.m().i32(kmen::PPOS);
  std::int32_t next = std::max(list.MaxPersPos, pers.GetRecordCount() - 1);
  list.MaxPersPos = next + 1;
  moved.m().set_i32(kmen::PPOS, list.MaxPersPos);
  if (!list.WriteChanged(moved, false)) return false;
  TPersMemRecord empty;
  empty.set(pel::master::persmem::ID_ZAMESTNANCE, moved.EmployeeId());
  empty.set(pel::master::persmem::POZICE, list.MaxPersPos);
  if (!pers.WriteRecord(empty, false)) return false;
  TPersMemRecord own;
  (void)pers.ReadRecord(own, shared, 0, false, "", 0);
  own.set(pel::master::persmem::ID_ZAMESTNANCE, kept.EmployeeId());
  own.set(pel::master::persmem::POZICE, shared);
  if (!pers.WriteRecord(own, false)) return false;
  core::InformOk("Kritická chyba", "Odkaz na personální data zaměstnance:\r" + who(moved) +
                                       "\rbyl změněn na nový prázdný záznam\r"
                                       "Zkontrolujte si prosím personální data obou uživatelů");
  return true;
}

// The GDPR entry of an employee's introduction at its reserved position.
records::TGdprLogEntry introduction_entry(Type_Kmen_obj& e, std::int32_t position) {
  records::TGdprLogEvent event;
  event.employee_id = e.EmployeeId();
  event.action = 6;
  event.first_name = e.m().text(kmen::KRESTNI);
  event.surname = e.m().text(kmen::PRIJMENI);
  event.identifier = e.ItemTextByCode(kBirthNumberItem, 0);
  event.identifier_kind = event.identifier.empty() ? 3 : 1;
  const core::TCurrentUserFacts user = core::CurrentUserFacts().value_or(core::TCurrentUserFacts{});
  records::TGdprLogStamp stamp;
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    stamp.month = period->PeriodMonth();
    stamp.year = period->PeriodYear();
  }
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) stamp.state = start->GetState();
  stamp.record_number = position;
  return records::MakeGdprLogEntry(event, user, stamp);
}

// An other period's master file, its label locked.
struct OtherMaster {
  std::unique_ptr<TKmenStream> stream;
  std::string state;
};

// Both labels equal in LastID, the lower raised to the higher and both
// written when they differ; false stops the run.
bool KeepLastIdEqual(TKmenStream& a, TKmenStream& b, const std::string& pair_text) {
  bool changed = false;
  if (!pel::master::CheckMasterLastIdEqual(*a.Label(), *b.Label(), pair_text, changed, true)) return false;
  if (changed) return a.WriteFileLabel('K', false) && b.WriteFileLabel('K', false);
  return true;
}

// The other periods' master files opened and their labels locked, in the
// order given; the IN and OUT counters of a personnel clerk made equal.
bool LockOtherStateMasters(const TAddNewEmployeeArgs& a, std::vector<OtherMaster>& others) {
  try {
    for (const TOtherPeriodMaster& o : a.other_masters) {
      OtherMaster m;
      m.state = o.state;
      try {
        m.stream = TKmenStream::CreateWithSecondFile(o.path);
      } catch (const base::TCommonException&) {
        m.stream.reset();
      }
      if (!m.stream || m.stream->ReadFileLabel('K', true) != base::TReadLockResult::Read ||
          m.stream->Label() == nullptr) {
        core::InformOk("Info", "Nelze zamknout data " + o.state + " (přidání nového zaměstnance nyní nelze)");
        return false;
      }
      others.push_back(std::move(m));
    }
    if (others.size() == 2 && !KeepLastIdEqual(*others[0].stream, *others[1].stream, "IN a OUT")) return false;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Při zamykání dat pro přidání nového zaměstnance došlo k chybě");
    return false;
  }
  return true;
}

// The locks of the run in their order (personnel file, master file), the
// label's employee counter against the list, and the repairs of a reused
// next ID and of a shared personnel record; false stops the run.
bool LockAndCheck(TAddNewEmployeeArgs& a, TExtObjectListKmen& list, TKmenStream& ms, TPersStream& pers,
                  std::vector<OtherMaster>& others, std::int32_t& last_id) {
  if (!pers.LockWholeFile()) {
    core::InformOk("Info", "Přidání nového zaměstnance je vyhrazený úkon.\r"
                           "Jiný uživatel svou činností blokuje tuto vyhrazenou akci.");
    core::InformOk("Info", "Nelze zamknout záznamy personálních dat\rZkuste prosím později");
    return false;
  }
  if (!ms.LockWholeFile()) {
    core::InformOk("Info", "Přidání nového zaměstnance je vyhrazený úkon.\r"
                           "Jiný uživatel svou činností blokuje tuto vyhrazenou akci.");
    core::InformOk("Info", "Nelze zamknout záznamy kmene\rZkuste prosím později");
    return false;
  }
  if (ms.ReadFileLabel('K', false) == base::TReadLockResult::NotRead || ms.Label() == nullptr) {
    core::InformOk("Chyba", "Při čtení jmenovky Kmene došlo k chybě");
    return false;
  }
  base::TFileLabel& label = *ms.Label();
  const std::int32_t n = list.Count();
  last_id = static_cast<std::int32_t>(label.ExtraValue());
  if (last_id == 0 && n > 0) {
    core::InformOk("Kritická chyba", "Zaměstnanci jsou zavedeni a ve jmenovce o tom není záznam\r"
                                     "Informujte nás ihned, jak to bude možné.\r[ LastID = 0 ; Počet zaměstnanců = " +
                                         std::to_string(n) + " ]");
    return false;
  }
  if (n == 0) {
    if (last_id < kFirstEmployeeId) last_id = kFirstEmployeeId;
    label.SetExtraValue(static_cast<std::uint32_t>(last_id));
    if (!ms.WriteFileLabel('K', false)) return false;
  } else if (last_id - kFirstEmployeeId < n) {
    core::InformOk("Kritická chyba", "Počet zaměstnanců nesouhlasí se záznamy ve jmenovce\r"
                                     "Informujte nás ihned, jak to bude možné.\r[ LastID = " +
                                         std::to_string(last_id) + " ; Počet zaměstnanců = " + std::to_string(n) +
                                         " ]");
    return false;
  }
  // The other period hands out the same IDs: its counter and this one agree.
  if (!others.empty()) {
    if (!KeepLastIdEqual(*others.front().stream, ms, "IN a IPE")) return false;
    last_id = static_cast<std::int32_t>(label.ExtraValue());
  }

  // What other users wrote is what the checks must see: every listed
  // employee's record read afresh, the file in blocks rather than record by
  // record.
  if (a.multi_user) {
    ms.SetReadThrough(true);
    const std::int32_t count = ms.GetRecordCount();
    std::vector<Type_Kmen_obj*> at(static_cast<std::size_t>(std::max(count, 1)), nullptr);
    for (int i = 0; i < n; ++i) {
      Type_Kmen_obj* e = list.RecordAt(i);
      if (e->FPos() >= 1 && e->FPos() < count) at[e->FPos()] = e;
    }
    constexpr std::int32_t kBlock = 64;
    std::vector<KmenImage> images(kBlock);
    std::vector<KmenImage*> slots;
    for (KmenImage& image : images) slots.push_back(&image);
    for (std::int32_t first = 1; first < count; first += kBlock) {
      const std::int32_t want = std::min(kBlock, count - first);
      const std::int32_t got = ms.ReadRawRecords(first, std::span(slots.data(), static_cast<std::size_t>(want)));
      for (std::int32_t k = 0; k < want; ++k) {
        Type_Kmen_obj* e = at[static_cast<std::size_t>(first + k)];
        if (e == nullptr) continue;
        KmenImage image;
        if (k < got) {
          image = std::move(images[static_cast<std::size_t>(k)]);
          ms.ConvertFileRecord(image, ms.LabelMonth());
          image.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(first + k));
        } else if (ms.ReadRecord(image, first + k, false, false) == base::TReadLockResult::NotRead) {
          core::InformOk("Info", "Do Kmene nelze načíst poslední aktuální data");
          return false;
        }
        e->SetRecord(std::move(image), false);
      }
    }
    // Employees the file does not reach were not read afresh.
    for (int i = 0; i < n; ++i) {
      if (list.RecordAt(i)->FPos() < 1 || list.RecordAt(i)->FPos() >= count) {
        core::InformOk("Info", "Do Kmene nelze načíst poslední aktuální data");
        return false;
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    Type_Kmen_obj& ei = *list.RecordAt(i);
    if (last_id + 1 == ei.EmployeeId()) {
      core::InformOk("Kritická chyba",
                     "ID nastavené pro následujícího nového zaměstnance je totožné jako ID zaměstnance:\r" + who(ei) +
                         "\rProsíme: ohlašte nám co nejdříve tuto situaci - děkujeme.\r"
                         "Nyní po stisku OK situaci zanalyzujeme a opravíme");
      ++last_id;
      label.SetExtraValue(static_cast<std::uint32_t>(last_id));
      if (!ms.WriteFileLabel('K', false)) return false;
    }
  }
  // Employees sharing an ID or a personnel position, found by sorting: a
  // company of ten thousand is not compared pair by pair. Each group lists
  // its employees in list order.
  const auto groups_of = [&](auto key) {
    std::vector<std::pair<std::int32_t, int>> keyed;
    keyed.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) keyed.emplace_back(key(*list.RecordAt(i)), i);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::vector<int>> groups;
    for (std::size_t a = 0; a < keyed.size();) {
      std::size_t b = a + 1;
      while (b < keyed.size() && keyed[b].first == keyed[a].first) ++b;
      if (b - a > 1) {
        groups.emplace_back();
        for (std::size_t k = a; k < b; ++k) groups.back().push_back(keyed[k].second);
      }
      a = b;
    }
    std::sort(groups.begin(), groups.end());
    return groups;
  };
  const auto id_groups = groups_of([](Type_Kmen_obj& e) { return e.EmployeeId(); });
  if (!id_groups.empty()) {
    // The first employee with a twin, against each of his twins; nothing is
    // repaired then.
    const std::vector<int>& g = id_groups.front();
    Type_Kmen_obj& ei = *list.RecordAt(g.front());
    for (std::size_t k = 1; k < g.size(); ++k) {
      core::InformOk("Kritická chyba", "Dva zaměstnanci mají nastaveno totožné ID\r" + who(ei) + "\r" +
                                           who(*list.RecordAt(g[k])) +
                                           "\rOpište si Osobní čísla (jména zaměstnanců)\r"
                                           "!! Informujte nás ihned, jak to bude možné !!");
    }
    return false;
  }
  for (const std::vector<int>& g : groups_of([](Type_Kmen_obj& e) { return e.m().i32(kmen::PPOS); })) {
    for (std::size_t a = 0; a < g.size(); ++a) {
      Type_Kmen_obj& ei = *list.RecordAt(g[a]);
      for (std::size_t b = a + 1; b < g.size(); ++b) {
        Type_Kmen_obj& ej = *list.RecordAt(g[b]);
        if (ej.m().i32(kmen::PPOS) == ei.m().i32(kmen::PPOS) && !repair_shared_personnel(list, pers, ei, ej)) {
          return false;
        }
      }
    }
  }
  ms.SetReadThrough(false);
  return true;
}

// The entry's recipients appended to the recipient table and the table
// saved (it is held for editing by this run). The employees stay written
// either way: a failed save is said, and the table in memory goes back to
// what its file holds.
// The prepared recipients whose codes one of the employees' deduction rows
// pays to.
std::vector<payrolldata::Type_BankPrij_obj::Buffer> RecipientsNamedBy(
    const std::vector<Type_Kmen_obj*>& employees, const std::vector<payrolldata::Type_BankPrij_obj::Buffer>& prepared) {
  using pel::master::Member;
  namespace sr = pel::master::sr_row;
  std::vector<payrolldata::Type_BankPrij_obj::Buffer> named;
  for (const payrolldata::Type_BankPrij_obj::Buffer& record : prepared) {
    const std::int32_t code = payrolldata::Type_BankPrij_obj(nullptr, record).RecipientCode();
    if (code == 0) continue;
    const bool used = std::any_of(employees.begin(), employees.end(), [code](Type_Kmen_obj* e) {
      const KmenImage image = e->Image();
      const auto m = image.m();
      for (int row = 0; row < kmen::SR.count; ++row)
        if (m.i32(Member(kmen::SR, row, sr::PENUSTAV)) == code) return true;
      return false;
    });
    if (used) named.push_back(record);
  }
  return named;
}

void AddPreparedRecipients(payrolldata::TExtObjectListBankPrij* table,
                           const std::vector<payrolldata::Type_BankPrij_obj::Buffer>& prepared) {
  bool saved = false;
  if (table != nullptr) {
    const int before = table->Count();
    payrolldata::TExtObjectListBankPrik* payers = table->PayerList();
    for (const payrolldata::Type_BankPrij_obj::Buffer& record : prepared) {
      auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(payers, record);
      payee->SetRecordNumber(-1);
      const std::int32_t payer_code = payee->StoredPayerCode();
      if (payers != nullptr && payer_code >= 0 && payer_code <= 255)
        payee->SetPayer(payers->FindByPayerCodeQuiet(static_cast<std::uint8_t>(payer_code)));
      table->Add(std::move(payee));
    }
    try {
      saved = table->SaveAll();
    } catch (const std::exception&) {
      saved = false;
    }
    if (!saved) {
      while (table->Count() > before) table->Delete(table->Count() - 1);
    }
  }
  if (!saved) {
    core::InformOk("Chyba", "Tabulku příjemců se nepodařilo uložit\r"
                            "Zaměstnanci jsou zavedeni, ale jejich bankovní účty v tabulce příjemců chybí");
  }
}

}  // namespace

namespace {

// The same field of the same layout, bytes as they are.
void copy_field(const pel::master::FieldBytes& from, pel::master::FieldBytes& to, const pel::master::Field& f) {
  const auto src = from.bytes().subspan(f.offset, f.width);
  std::copy(src.begin(), src.end(), to.bytes().begin() + f.offset);
}

// The person's own data, the same in every employment of his.
constexpr const pel::master::Field* kPersonFields[] = {
    &kmen::JMENOIDX, &kmen::TITUL, &kmen::POHLAVI, &kmen::RODNEJMENO, &kmen::NAROZEND, &kmen::NAROZENM,
    &kmen::NAROZENR, &kmen::MISTONAR, &kmen::RODNECIS1, &kmen::RODNECIS2, &kmen::STOBCANSTVI, &kmen::STATNAR,
    &kmen::CIZINEC, &kmen::RODSTAV, &kmen::STUDUJICI, &kmen::SLEVAINVAL, &kmen::VZDELANI, &kmen::NAROKD,
    &kmen::NAROKM, &kmen::NAROKR, &kmen::INVALDUCHPOBIRANOD, &kmen::ROH, &kmen::POJISTOVNAMES, &kmen::JMHZOIC,
    &kmen::ADRESAULICE, &kmen::ADRESACISLO, &kmen::ADRESAOBEC, &kmen::ADRESACISLOORIENTACNI, &kmen::ADRESAPSC,
    &kmen::ADRESASTAT, &kmen::POBYTCRULICE, &kmen::POBYTCRCISLOPOP, &kmen::POBYTCRCISLOORI, &kmen::POBYTCROBEC,
    &kmen::POBYTCRPSC, &kmen::POJISTOVNA, &kmen::DUCHODCE, &kmen::REZIDENT, &kmen::UPLATNENISLEVY,
    &kmen::KONECSTUDIA, &kmen::ZPS1_OD, &kmen::ZPS1_DO, &kmen::ZPS2_OD, &kmen::ZPS2_DO, &kmen::DUCHODD,
    &kmen::DUCHODM, &kmen::DUCHODR, &kmen::POCETVYCHOVANYCHDETI, &kmen::VYBERCIROH, &kmen::POJISTOVNAROK,
    &kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA};

constexpr const pel::master::Field* kPersonCompanionFields[] = {
    &pel::master::kmen2::DUVODTRHPRACE, &pel::master::kmen2::DRUHPRACOPRAV, &pel::master::kmen2::VYDALAPOBOCKAUP,
    &pel::master::kmen2::IDENTPRACOPR, &pel::master::kmen2::TRVANIOPRAVNENIOD,
    &pel::master::kmen2::TRVANIOPRAVNENIDO, &pel::master::kmen2::VOLNYPRISTUPTRH,
    &pel::master::kmen2::PLATNOSTZMENYKODUSTATU, &pel::master::kmen2::KODSTATUREZIDENSTVI,
    &pel::master::kmen2::CIZIPRAVNIPREDPIS, &pel::master::kmen2::KODSTATCIZINEC, &pel::master::kmen2::JINYDUCHOD1,
    &pel::master::kmen2::JINYDUCHOD1OD, &pel::master::kmen2::DOKLADTYP, &pel::master::kmen2::DOKLADCISLO,
    &pel::master::kmen2::DOKLADORGANVYDAL, &pel::master::kmen2::DOKLADSTAT, &pel::master::kmen2::POSTAVENIVZAM,
    &pel::master::kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE, &pel::master::kmen2::PRIJMENIVO,
    &pel::master::kmen2::KRESTNIVO, &pel::master::kmen2::RODNECIS1VO, &pel::master::kmen2::RODNECIS2VO,
    &pel::master::kmen2::DATNARVO, &pel::master::kmen2::JEZTPVO, &pel::master::kmen2::JEVO,
    &pel::master::kmen2::TYPPVO, &pel::master::kmen2::ZADOSTAPZ, &pel::master::kmen2::BLIZURCPPV};

void copy_person(KmenImage& record, const KmenImage& source) {
  auto to = record.m();
  const auto from = source.m();
  for (const pel::master::Field* f : kPersonFields) copy_field(from, to, *f);
  // A foreigner's insurance number is his own; a Czech's stays as the form left it.
  if (to.u8(kmen::CIZINEC) != 0) {
    copy_field(from, to, kmen::CISPROZP1);
    copy_field(from, to, kmen::CISPROZP2);
  }
  if (from.u8(kmen::SRAZITZDRAVPOJ) == 3) to.set_u8(kmen::SRAZITZDRAVPOJ, 3);
  if (record.companion && source.companion) {
    auto to2 = record.companion->f();
    const auto from2 = source.companion->f();
    for (const pel::master::Field* f : kPersonCompanionFields) copy_field(from2, to2, *f);
  }
}

// The year's running figures an employment carries into its repetition in
// the same year.
constexpr const pel::master::Field* kRunningFigures[] = {
    &kmen::ZDANPRIJEM, &kmen::POJISTNE, &kmen::DANZAKLAD, &kmen::DANZALOHA, &kmen::DANSLEVADETI,
    &kmen::DANBONUS, &kmen::DANSLEVAPOPL, &kmen::PRISPZIVPOJ, &kmen::ZAKLZVLDANE, &kmen::DANSRAZKOU,
    &kmen::BENEFITY, &kmen::NEDANPRISPPPRIP, &kmen::NEDANPRISPDPSPOR, &kmen::NEDANPRISPPPOJ,
    &kmen::NEDANPRISPZIVPOJ, &kmen::NEDANPRISPDIP, &kmen::PRIJEMSRAZDAN, &kmen::POJISTNEZAMNEC,
    &kmen::NAHRPRACVOLNOAKCEDETI, &kmen::NAHRPRACVOLNOAKCEDETI_HOD, &kmen::SLEVAMES, &kmen::STUDENTMES,
    &kmen::INVALIDITA, &kmen::ZUCTOVANO, &kmen::ZUCTSRAZDAN, &kmen::DOHODYODPRHOD, &kmen::VZSOCPOJ,
    &kmen::VZZDRPOJ, &kmen::KONECSTUDIA};

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A repeated employment: the ended one becomes the previous employment, and
// what the year has run up so far, the children, the deductions and the
// insolvency deduction continue in the new one.
void continue_ended_employment(KmenImage& record, const KmenImage& source) {
  namespace sr = pel::master::sr_row;
  namespace sleva = pel::master::sleva_row;
  namespace bk = pel::master::bankrot;
  using pel::master::Member;
  auto to = record.m();
  const auto from = source.m();
  to.set_i32(kmen::IDPROOPAKPOMER, from.i32(kmen::ID_ZAM));
  to.set_u8(kmen::SOUBEH, from.u8(kmen::SOUBEH));
  to.set_i32(kmen::SOUBEHOSCIS_ID, from.i32(kmen::SOUBEHOSCIS_ID));
  TakeEndedRelationAsPrevious(from, to);
  const core::TYPDATUM ended = from.date(kmen::SKUTVYSTUP);
  for (const pel::master::Field* f : kRunningFigures) copy_field(from, to, *f);
  to.set_date(kmen::DATUMPRIHLSP, core::TYPDATUM{});

  base::ICompanyPeriod* period = base::CompanyPeriod();
  const int year = period ? period->PeriodYear() : 0;
  const int month = period ? period->PeriodMonth() : 0;
  // Only a person's single employment claims the children; a child whose
  // rebate ended in an earlier year stays behind.
  if (to.u8(kmen::SOUBEH) == 0) {
    for (int row = 1; row <= 12; ++row) {
      const int until = from.u16(Member(kmen::SLEVANADETI, row, sleva::DOROK));
      if (until != 0 && until < year) continue;
      for (const pel::master::Field* f : std::initializer_list<const pel::master::Field*>{&sleva::RODCIS1, &sleva::RODCIS2, &sleva::KRESTNI, &sleva::PRIJMENI,
                                          &sleva::ODMES, &sleva::ODROK, &sleva::DOMES, &sleva::DOROK,
                                          &sleva::MESVYSEDANZVYH, &sleva::ZTPP})
        copy_field(from, to, Member(kmen::SLEVANADETI, row, *f));
    }
  }
  for (int row = 0; row < 50; ++row) {
    auto member = [row](const pel::master::Field& f) { return Member(kmen::SR, row, f); };
    to.set_u8(Member(kmen::SR, row, sr::PORADI), 0);
    for (const pel::master::Field* f : std::initializer_list<const pel::master::Field*>{&sr::DRUH, &sr::PRIJEMCE, &sr::ZAPIS, &sr::PENUSTAV, &sr::SAZBA,
                                        &sr::ZUSTATEK, &sr::DOSUDUHRAZENO, &sr::DEPONOVANO, &sr::DATUMDORUCENI,
                                        &sr::CISDOKL})
      copy_field(from, to, member(*f));
    to.set_text(Member(kmen::SR, row, sr::DOPLNENI), trimmed(from.text(Member(kmen::SR, row, sr::DOPLNENI))));
    to.set_text(Member(kmen::SR, row, sr::POZNAMKA), trimmed(from.text(Member(kmen::SR, row, sr::POZNAMKA))));
  }
  to.set_date(Member(kmen::BANKROT, 0, bk::ZACATEK), core::TYPDATUM{});
  for (const pel::master::Field* f : std::initializer_list<const pel::master::Field*>{&bk::PRIJEMCE, &bk::ZAPIS, &bk::PENUSTAV, &bk::SAZBA, &bk::DOSUDUHRAZENO,
                                      &bk::DEPONOVANO, &bk::DLUH})
    copy_field(from, to, Member(kmen::BANKROT, 0, *f));
  to.set_text(Member(kmen::BANKROT, 0, bk::CISDOKL), trimmed(from.text(Member(kmen::BANKROT, 0, bk::CISDOKL))));
  // The sick-pay bases go on only when the employment ended on the last
  // day of the month before this one.
  const int prev_month = month == 1 ? 12 : month - 1;
  const int prev_year = month == 1 ? year - 1 : year;
  if (period != nullptr && ended.ROK == prev_year && ended.MES == prev_month &&
      ended.DEN == core::DaysInMonthOfYear(prev_year, prev_month)) {
    copy_field(from, to, kmen::PRODLRO_M);
    copy_field(from, to, kmen::PRODLRO_R);
    for (int i = 0; i < 13; ++i) {
      to.set_i32(kmen::VYMZAKLNP, from.i32(kmen::VYMZAKLNP, i), i);
      to.set_u8(kmen::KDNYPRUMNP, from.u8(kmen::KDNYPRUMNP, i), i);
    }
  }
}

}  // namespace

void FillNewMasterRecord(std::uint8_t kind, KmenImage& record, std::int16_t legal_weekly_hours,
                         const KmenImage* source, const TRenewalCompany* renewal) {
  if (kind == kEntryFromArchive && source != nullptr && renewal != nullptr) {
    const auto form = record.m();
    KmenImage archived = *source;
    auto a = archived.m();
    for (const pel::master::Field* f : std::initializer_list<const pel::master::Field*>{
             &kmen::OSCIS, &kmen::UTVAR, &kmen::PRACSTAV, &kmen::STREDZUCT})
      copy_field(form, a, *f);
    ResetForRenewedEmployment(archived, true, *renewal);
    a.set_date(kmen::NASTUP, form.date(kmen::NASTUP));
    // The new employment is registered afresh: the identifier the form gave
    // it, not the one of the archived employment.
    if (record.companion && archived.companion) {
      auto to = archived.companion->f();
      copy_field(record.companion->f(), to, pel::master::kmen2::GUIDPREDREGISTRACE);
    }
    record = std::move(archived);
  }
  auto m = record.m();
  m.set_u8(kmen::PRACSTAV, 30);
  m.set_i32(kmen::STREDZUCT, m.i32(kmen::UTVAR));
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  m.set_u8(kmen::ZADAL, user ? static_cast<std::uint8_t>(user->ID & 0xFF) : 2);
  if (kind == kEntryNew) {
    m.set_i16(kmen::ZAKONUVAZEK, legal_weekly_hours);
    m.set_i32(kmen::MISTOVYPLATY, m.i32(kmen::UTVAR));
    m.set_u8(kmen::REZIDENT, 0);
    m.set_u8(kmen::ROH, 1);
    // The field holds 25 characters: the surname is cut there.
    m.set_text(kmen::RODNEJMENO, m.text(kmen::PRIJMENI));
    m.set_text(kmen::STOBCANSTVI, "CZ");
    m.set_text(kmen::ADRESASTAT, "CZ");
    m.set_text(kmen::STATNAR, "CZ");
  } else if (kind == kEntryImport) {
    m.set_i32(kmen::MISTOVYPLATY, m.i32(kmen::UTVAR));
    m.set_u8(kmen::ROH, 1);
  } else if (kind == kEntryConcurrent && source != nullptr) {
    m.set_i16(kmen::ZAKONUVAZEK, legal_weekly_hours);
    copy_person(record, *source);
    m.set_u8(kmen::SOUBEH, 1);
    m.set_i32(kmen::SOUBEHOSCIS_ID, source->m().i32(kmen::ID_ZAM));
    m.set_u8(kmen::UCHAZECUP, source->m().u8(kmen::UCHAZECUP));
  } else if (kind == kEntryRepeated && source != nullptr) {
    m.set_i16(kmen::ZAKONUVAZEK, legal_weekly_hours);
    copy_person(record, *source);
    continue_ended_employment(record, *source);
  }
}

TEmployeeArchiveFiles TEmployeeArchiveFiles::OfPeriod(const base::TParamSpust_obj& start) {
  return {start.GetPersonnelMasterArchivePath(), start.GetPersonnelDataArchivePath()};
}

TArchivedPerson ReadArchivedPerson(const Type_Kmen_obj& archived, const TEmployeeArchiveFiles& files) {
  TArchivedPerson person;
  person.master = archived.Image();
  const std::int32_t ppos = archived.Ppos();
  const std::int32_t id = archived.EmployeeId();
  if (ppos < 0) return person;
  std::error_code ec;
  try {
    if (!files.personnel.empty() && std::filesystem::exists(files.personnel, ec)) {
      auto stream = TPersStream::CreateForRead(files.personnel);
      TPersMemRecord record;
      const auto m = archived.m();
      if (stream->GetRecordCount() > ppos &&
          static_cast<int>(stream->ReadRecord(record, ppos, id, false, m.text(kmen::STOBCANSTVI),
                                              m.u8(kmen::CIZINEC))) < 2)
        person.personnel = record;
    }
  } catch (const std::exception&) {
    person.personnel.reset();  // no personnel record kept for him
  }
  try {
    if (!files.user_data.empty() && std::filesystem::exists(files.user_data, ec)) {
      auto stream = base::TFixedFileStream::CreateForRead(files.user_data, 0, kUserDataRecordLength);
      // Record n lies at n records, the archive's record 0 at the start.
      stream->SetHeaderSize(kUserDataRecordLength);
      std::vector<std::uint8_t> record(kUserDataRecordLength, 0);
      if (stream->GetRecordCount() > ppos && stream->ReadRawRecord(record, ppos) &&
          platform::ConstByteView(record).i32(wpuzd::ID_ZAM) == id)
        person.user_data = std::move(record);
    }
  } catch (const std::exception&) {
    person.user_data.reset();
  }
  return person;
}

bool CreatePersonnelArchiveFile(const std::string& path) {
  if (!core::TryCreateFile(path, 0, "Zvláštní chyba: soubor neexistuje, ale při zakládání již existuje")) return false;
  // The label goes into the file just created; a file that cannot take it
  // stays empty, which readers take as an archive holding nobody.
  try {
    auto stream = TPersStream::CreateForUpdate(path, 0);
    (void)stream->WriteFileLabel('W', false);
  } catch (const std::exception&) {
    // The empty file is kept.
  }
  return true;
}

bool EnsurePersonnelArchiveFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  return CreatePersonnelArchiveFile(path);
}

TNewEmployeeFiles TNewEmployeeFiles::OfPeriod(const base::TParamSpust_obj& start) {
  TNewEmployeeFiles f;
  const std::string dir = start.GetPeriodDataDir(0);
  f.master = dir + "MZ_KMEN.DTA";
  f.personnel = start.GetModuleDataDir(2) + "WP_KMEN.DTA";
  f.wage_list = dir + "MZ_MZLMP.DTA";
  f.monthly_items = dir + "MZ_MESP.DTA";
  f.holiday = dir + "MZ_DOVOL.DTA";
  f.user_data = start.GetPersonnelUzdFilePath(1);
  return f;
}

bool AddNewEmployee(TAddNewEmployeeArgs& a) {
  TExtObjectListKmen* list = a.masters;
  if (list == nullptr || list->FileStream() == nullptr || !a.run_form) {
    core::InformOk("Interní chyba", "Seznam zaměstnanců není otevřen");
    return false;
  }
  TKmenStream& ms = *list->FileStream();
  if (a.begin_exclusive && !a.begin_exclusive()) return false;

  std::unique_ptr<TPersStream> pers;
  bool result = false;
  // Whatever happens below, the locks go in the reverse of their order.
  std::vector<OtherMaster> others;
  bool editing_recipients = false;
  struct Release {
    TAddNewEmployeeArgs& args;
    TKmenStream& master;
    std::unique_ptr<TPersStream>& personnel;
    std::vector<OtherMaster>& others;
    bool& editing_recipients;
    ~Release() {
      master.UnlockAll();
      master.SetReadThrough(false);
      if (personnel) personnel->UnlockAll();
      personnel.reset();
      if (editing_recipients && args.end_recipients) args.end_recipients();
      for (auto it = others.rbegin(); it != others.rend(); ++it) it->stream->UnlockAll();
      others.clear();
      if (args.end_exclusive) args.end_exclusive();
    }
  } release{a, ms, pers, others, editing_recipients};
  if (!LockOtherStateMasters(a, others)) return false;

  std::int32_t source_id = -1;
  if (list->Count() > 0 && a.selected_row_keys != nullptr && !a.selected_row_keys->empty() &&
      (*a.selected_row_keys)[0] != 0) {
    const std::int32_t number = (*a.selected_row_keys)[0];
    Type_Kmen_obj* current = list->FindByPersonalNumber(number);
    if (current == nullptr) {
      core::InformOk("Info", "Chyba čtení dat zaměstnance " + std::to_string(number) +
                                 ", nelze založit nového zaměstnance.");
      return false;
    }
    source_id = current->EmployeeId();
  }

  if (a.begin_recipients) {
    if (!a.begin_recipients()) {
      core::InformOk("Info", "Tabulku příjemců edituje jiný uživatel, nyní nelze importovat zaměstnance");
      return false;
    }
    editing_recipients = true;
  }
  try {
    // A company that never had an employee has no personnel file yet: it
    // is made empty (its label only), as the first employee needs it.
    if (!CreatePersonnelFileIfMissing(a.files.personnel)) return false;
    pers = TPersStream::CreateShared(a.files.personnel);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  std::int32_t last_id_out = 0;
  try {
    if (!LockAndCheck(a, *list, ms, *pers, others, last_id_out)) {
      // The personnel lock is released with its stream at the end.
      return false;
    }
  } catch (const std::exception& e) {
    core::InformOk("Chyba", std::string("Při zamykání dat pro přidání nového zaměstnance došlo k chybě\r") + e.what());
    return false;
  }
  // The personnel file is free again; the master file stays locked.
  pers->UnlockAll();
  std::int32_t last_id = last_id_out;
  base::TFileLabel& label = *ms.Label();

  TNewEmployeeEntry entry = a.run_form(source_id);
  if (entry.kind == kEntryNone) return false;
  result = true;
  if (a.personnel_clerk_in_ipe && entry.kind != kEntryNew) {
    core::InformOk("Info", "Přihlášena je personální účetní, data jsou ve stavu IPE a\r"
                           "je vybrána akce Opakovaný PP nebo Souběh\rTuto kombinaci nelze spustit");
    return result;
  }
  // A person from the archive is his archived record reset: without it, or
  // without the company's facts of the reset, he would come in empty.
  const bool from_archive = entry.kind == kEntryFromArchive;
  if (from_archive && (!entry.archived || !a.renewal)) {
    core::InformOk("Interní chyba", "Interní chyba - ID v archívu neexistuje\rKontaktujte prosím naši firmu");
    return false;
  }

  // One GDPR log position per new employee, reserved before anything is
  // created: without them nobody is created.
  records::TExtObjectListGdprLog gdpr;
  std::vector<std::int32_t> gdpr_numbers(entry.records.size(), 0);
  if (a.gdpr_log_kept && !entry.records.empty() && !gdpr.OpenAndReserve(gdpr_numbers)) {
    core::InformOk("Chyba", "Nepodařilo se zamknout soubor: " + gdpr.GetFileName() +
                                "nebo jiná chyba\rNelze přidat Gdpr záznam - zavedení do systému\r"
                                "Zkuste za chvíli nebo informujte naši firmu");
    return result;
  }

  std::vector<Type_Kmen_obj*> created;
  std::unique_ptr<payrolldata::TMzlPolStream> wage_list;
  std::unique_ptr<payrolldata::TMSOstream> monthly;
  std::unique_ptr<payrolldata::TCerpDovStream> holiday;
  std::unique_ptr<base::TFixedFileStream> user_data;
  try {
    if (std::filesystem::exists(a.files.wage_list)) {
      wage_list = payrolldata::TMzlPolStream::CreateForUpdate(a.files.wage_list, 0);
    }
    monthly = payrolldata::TMSOstream::Create(a.files.monthly_items);
    holiday = payrolldata::TCerpDovStream::CreateForUpdate(a.files.holiday, 0);
    user_data = base::TFixedFileStream::CreateForUpdate(a.files.user_data, 1, kUserDataRecordLength);
    // Record n of the user data lies at n records: record 0 is not used.
    user_data->SetHeaderSize(kUserDataRecordLength);

    const auto may_write = [&a](std::string_view what) { return !a.write_fails || !a.write_fails(what); };
    const std::int32_t base = ms.GetRecordCount();
    // The earlier employment: the archived one (never looked for among the
    // current employees), else the one of the list.
    std::optional<KmenImage> source;
    std::unique_ptr<Type_Kmen_obj> archived;
    if (from_archive) {
      source = entry.archived->master;
      archived = Type_Kmen_obj::CreateFromRecord(*source);
    } else if (entry.source_id > 0) {
      if (pel::master::Type_Kmen_obj* e = list->FindById(entry.source_id)) source = e->Image();
    }
    for (std::size_t w = 0; w < entry.records.size(); ++w) {
      KmenImage image = entry.records[w];
      if (a.fill_record) a.fill_record(image, entry.kind);
      else FillNewMasterRecord(entry.kind, image, a.legal_weekly_hours, source ? &*source : nullptr,
                               a.renewal ? &*a.renewal : nullptr);
      const std::int32_t fpos = base + static_cast<std::int32_t>(w);
      if (fpos > 65535) throw std::range_error("FPOS");
      image.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(fpos));

      ++last_id;
      image.m().set_i32(kmen::ID_ZAM, last_id);
      // An archived companion still names the archived ID.
      if (image.companion) image.companion->f().set_i32(pel::master::kmen2::INDEXPRACOVNIKA, last_id);
      label.SetExtraValue(static_cast<std::uint32_t>(last_id));
      must(may_write("label") && ms.WriteFileLabel('K', false), "label");
      for (OtherMaster& o : others) {
        o.stream->Label()->SetExtraValue(static_cast<std::uint32_t>(last_id));
        must(o.stream->WriteFileLabel('K', false), "label");
      }

      std::int32_t ppos = pers->GetRecordCount();
      if (list->MaxPersPos < ppos) {
        list->MaxPersPos += list->MaxPersPos == -1 ? 2 : 1;
        ppos = list->MaxPersPos;
      }
      image.m().set_i32(kmen::PPOS, ppos);

      // The earlier employment's data the user chose to carry over: his
      // personnel record, and with it his payslip-by-mail switch.
      TCopyFlags copies{};
      const Type_Kmen_obj* earlier = nullptr;
      if (from_archive) earlier = archived.get();
      else if (entry.kind >= kEntryConcurrent && entry.kind <= kEntryRepeated && entry.source_id > 0)
        earlier = list->FindById(entry.source_id);
      if (earlier != nullptr && a.choose_copies) {
        image.m().set_i32(kmen::ID_ZAM, last_id);
        copies = a.choose_copies(*Type_Kmen_obj::CreateFromRecord(image), *earlier, entry.kind);
      }
      TPersMemRecord person = w < entry.personnel.size() ? entry.personnel[w] : TPersMemRecord{};
      if (copies[kCopyBasicPersonnel] && earlier != nullptr) {
        TPersMemRecord own;
        if (from_archive ? entry.archived->personnel.has_value()
                         : pers->ReadRecord(own, earlier->Ppos(), earlier->EmployeeId(), false, "XX", 0) ==
                               pel::master::TPersReadResult::Read) {
          if (from_archive) own = *entry.archived->personnel;
          person = own;
          image.m().set_u8(kmen::VYPLATNILISTKYMAILEM,
                           own.u8(pel::master::persmem::VYPLATNI_LISTKY_E_MAILEM) != 0 ? 1 : 0);
        }
      }
      person.set(pel::master::persmem::ID_ZAMESTNANCE, last_id);
      person.set(pel::master::persmem::POZICE, ppos);

      // His records at his positions first and his master record last: an
      // employee is in the master file only with all of them, and a failure
      // cuts every file back to its length before him.
      Positional files[] = {{monthly.get()}, {holiday.get()}, {user_data.get()}, {wage_list.get()},
                            {pers.get()}, {&ms}};
      for (Positional& p : files) p.Mark();
      try {
        payrolldata::TDosMSORecord block{};
        platform::ByteView(block).set(payrolldata::dosmso::CISVETY, fpos);
        must(may_write("MZ_MESP") && monthly->WriteEmployeeBlock(block, false), "MZ_MESP");
        platform::ByteRecord<payrolldata::dovol::kSize> rec;
        rec.set(payrolldata::dovol::ID_ZAM, last_id);
        must(may_write("MZ_DOVOL") && holiday->WriteRawRecord(rec.Span(), fpos), "MZ_DOVOL");
        std::vector<std::uint8_t> uzd(kUserDataRecordLength, 0);
        // A repeated employment or a person from the archive may keep his
        // own user data.
        if (copies[kCopyUserData] && from_archive && entry.archived->user_data) {
          uzd = *entry.archived->user_data;
        } else if (copies[kCopyUserData] && earlier != nullptr && entry.kind == kEntryRepeated && earlier->Ppos() > 0) {
          std::vector<std::uint8_t> own(kUserDataRecordLength, 0);
          bool read = false;
          try {
            read = user_data->ReadRawRecord(own, earlier->Ppos());
          } catch (const base::TCommonException&) {
            read = false;  // none kept for him: he starts with empty data
          }
          if (read && platform::ConstByteView(own).i32(wpuzd::ID_ZAM) == earlier->EmployeeId()) uzd = std::move(own);
        }
        platform::ByteView(uzd).set(wpuzd::ID_ZAM, last_id);
        must(may_write("WP_UZD") && user_data->WriteRawRecord(uzd, ppos), "WP_UZD");
        if (wage_list) {
          auto d = std::make_unique<payrolldata::TWageListDRecord>();
          d->fill(0);
          platform::ByteView(*d).set(payrolldata::mzlmp::ID_ZAM, last_id);
          must(may_write("MZ_MZLMP") && wage_list->WriteRecord(*d, fpos), "MZ_MZLMP");
        }
        must(may_write("WP_KMEN") && pers->WriteRecord(person, false), "WP_KMEN");
        must(may_write("MZ_KMEN") && ms.WriteRecord(image, false), "MZ_KMEN");
      } catch (...) {
        for (Positional& p : files) p.CutBack();
        throw;
      }
      auto employee = Type_Kmen_obj::CreateFromRecord(image);
      if (a.selected_row_keys != nullptr) {
        if (a.selected_row_keys->empty()) a.selected_row_keys->push_back(0);
        (*a.selected_row_keys)[0] = employee->PersonalNumber();
      }
      if (earlier != nullptr && a.copy_files &&
          std::any_of(copies.begin(), copies.end(), [](bool chosen) { return chosen; }))
        a.copy_files(copies, *earlier, *employee);
      created.push_back(employee.get());
      list->Add(std::move(employee));
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    core::InformOk("Interní chyba", "Buď nelze pracovat se souborem měsíčních položek nebo mzdového listu\r"
                                    "nebo jiná neočekávaná chyba");
    result = false;
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", "Buď nelze pracovat se souborem měsíčních položek nebo mzdového listu\r"
                                    "nebo jiná neočekávaná chyba");
    result = false;
  }
  const bool all_written = result && created.size() == entry.records.size();
  if (a.gdpr_log_kept && !entry.records.empty()) {
    for (std::size_t w = 0; w < created.size(); ++w) {
      gdpr.Add(records::Type_GdprLog_obj::CreateFromRecord(introduction_entry(*created[w], gdpr_numbers[w])));
    }
    if (gdpr.Count() == 0) {
      gdpr.GetFileStream()->UnlockAll();
      gdpr.CloseFile();
    } else if (!gdpr.WriteAllStamped(true)) {
      core::InformOk("Info", "Nepodařilo se provést Gdpr záznam o zavedení do systému\r"
                             "Nekritická chyba, budeme pokračovat dále\rPřesto informujte prosím naši firmu");
    }
  }
  // The recipients go in for the employees that were written, also when a
  // later write stopped the run; those of the ones cut back would name nobody.
  if (!entry.recipients.empty()) {
    std::vector<payrolldata::Type_BankPrij_obj::Buffer> named;
    if (all_written) named = entry.recipients;
    else named = RecipientsNamedBy(created, entry.recipients);
    if (!named.empty()) AddPreparedRecipients(a.recipients, named);
  }
  return result;
}

}  // namespace pel::editors::master
