#include "payrolldata/startcheck/YearChangeRestructure.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamFileLayout.h"
#include "payrolldata/constants/PublicSalaryScales.h"
#include "params/company/TParam.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

constexpr const char* kCaption = "Chyba";
constexpr const char* kNonCritical = "Nekritická chyba";
// The layouts this restructure converts between (the master record of the
// previous year's program to that of this one, flag RESTRU2526): years of
// the file layout, not of the law.  The build's year must be the one it
// converts to, or a new year's program would run an old conversion.
constexpr int kPrevYear = 2025;
constexpr int kThisYear = 2026;
static_assert(kThisYear == base::kProcessingYear, "the master restructure converts to the layout of the build's year");
static_assert(kPrevYear == kThisYear - 1, "the master restructure converts last year's layout");

// The shared progress window for one loop; closed on every path.
class Progress {
 public:
  Progress(const std::string& caption, long maximum)
      : handle_(platform::dialog_host().progress_begin(caption, 0, maximum)) {}
  ~Progress() { platform::dialog_host().progress_end(handle_); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void Step(std::int32_t i, std::int32_t count) {
    platform::dialog_host().progress_step(handle_, std::to_string(i) + " / " + std::to_string(count - 1), i);
  }

 private:
  int handle_;
};

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool MoveFile(const std::string& folder, const std::string& from, const std::string& to) {
  return core::MoveFileChecked(folder, from, folder, to, 2, false);
}

bool AskToGoOn(const std::string& text) { return core::InformYesNo(kCaption, text, false) == core::mrYes; }

const std::string kArchiveMoveQuestion =
    "Je zapotřebí provést restrukturu archívních dat kmene (2025 => 2026) a\rnelze s nimi pracovat "
    "(přejmenování). Hlavní data jsou již v pořádku, ale\rpokud budete pokračovat, již nebudete mít k "
    "dispozici zaměstnance převedené do archivu\rChcete pokračovat?";

// Whatever happened before: the file under its old name goes back to the
// name the programs open.
bool UndoMove(const std::string& folder, const std::string& name, const std::string& old_name,
              MasterFileKind kind) {
  if (!Exists(folder + old_name)) return false;
  if (MoveFile(folder, old_name, name)) {
    core::InformOk(kCaption,
                   "Došlo k chybě při restruktuře kmene (2025 => 2026)\rNelze pokračovat !\rKontaktujte naši "
                   "firmu ihned, jak bude možné");
    return false;
  }
  switch (kind) {
    case MasterFileKind::Main:
      core::InformOk("Kritická chyba",
                     "Nelze vrátit název kmenového souboru po chybě při restruktuře kmene (2025 => 2026)\r! "
                     "Nespouštějte žádnou další akci, zazálohujte data !\rKontaktujte naši firmu");
      return false;
    case MasterFileKind::Archive:
      if (AskToGoOn("Je zapotřebí provést restrukturu archívních dat kmene (2025 => 2026) a\rnelze s nimi "
                    "pracovat (přejmenování). Hlavní data jsou již v pořádku, ale\rpokud budete "
                    "pokračovat, je možné, že již nebudete mít k dispozici zaměstnance převedené do "
                    "archivu\rChcete pokračovat?"))
        return true;
      core::InformOk("Info",
                     "Nelze vrátit název archívu kmenového souboru po chybě při restruktuře kmene (2025 => "
                     "2026) a\r! Nespouštějte žádnou další akci, zazálohujte data !\rKontaktujte naši firmu "
                     "ihned, jak bude možné");
      return false;
    case MasterFileKind::Other:
      return true;
  }
  return false;
}

// The changes every record of the old year's form gets on its way into
// this year's.
TariffUpdate AdjustRecord(master::KmenImage& image, bool wage_classification, int table_version) {
  const TariffUpdate tariff = ApplyPublicSalaryTariff(image, wage_classification, table_version);
  master::FieldBytes m = image.m();
  m.clear(km::ODHLAS122024);
  m.clear(km::BENEFITYZDRAV);
  m.clear(km::DATAKMENE2);
  master::ClearObsoleteMasterFields(image);
  master::ClearMasterReserve(image);
  return tariff;
}

// A new file beside the target, renamed into place when complete.
std::string StagingPath(const std::string& path) { return path + ".restru"; }

}  // namespace

TariffUpdate ApplyPublicSalaryTariff(master::KmenImage& image, bool wage_classification, int table_version) {
  master::FieldBytes m = image.m();
  const std::uint8_t status = m.u8(km::PRACSTAV);
  const std::uint8_t form = m.u8(km::MZDSOUST);
  const int step = m.u8(km::TARIFST);
  const int cls = m.u8(km::TARIFTRIDA);
  if (!wage_classification || !(status <= 7 || status == 10 || status == 30) || !(form == 0 || form == 2) ||
      step == 0 || cls == 0 || m.u8(km::STUPNICEPT) != 4)
    return TariffUpdate::NotApplicable;
  // A step or class the table has no room for is a record to look at, not
  // a reason to stop the restructure of the whole file.
  if (step > 12 || cls > 16) return TariffUpdate::Missing;
  const std::int32_t tariff = PublicSalaryTariffOf(table_version, 4, step, cls);
  if (tariff == 0) return TariffUpdate::Missing;
  m.set_i32(km::MZDZAKLAD, tariff);
  return TariffUpdate::Set;
}

bool CheckMasterRecordSize(bool allow, bool query, int& state, std::int64_t& size) {
  (void)allow;
  (void)query;
  state = 5;
  size = 0;
  const std::string path = base::StartParams().GetMasterFilePath();
  try {
    auto stream = base::TFixedFileStream::CreateSharedReadWrite(path, kMasterRecordLength, false);
    size = stream->GetSize();
  } catch (const std::exception&) {
    core::InformOk(kCaption, "Nelze otevřít kmenový soubor");
    return false;
  }
  if (size % kMasterRecordLength == 0) return true;
  core::InformOk(kCaption, "Kmenová data nemají správnou velikost věty\"\rNapište si prosím: Velikost souboru je " +
                               std::to_string(size) + " bytů.\rKontaktujte nás prosím");
  return false;
}

bool RestructureMasterFile(const std::string& folder, const std::string& name, const std::string& old_name,
                           MasterFileKind kind, int first) {
  const std::string path = folder + name;
  const std::string old_path = folder + old_name;
  if (!Exists(path)) {
    if (kind != MasterFileKind::Main) return true;
    core::InformOk(kCaption,
                   "Je zapotřebí zkontrolovat nebo provést restrukturu dat kmene (2025 => 2026)\ra soubor "
                   "kmene chybí...");
    return false;
  }
  if (!MoveFile(folder, name, old_name)) {
    switch (kind) {
      case MasterFileKind::Main:
        core::InformOk(kCaption,
                       "Je zapotřebí provést restrukturu dat kmene (2025 => 2026) a\rnelze přejmenovat soubor "
                       "kmene...");
        return false;
      case MasterFileKind::Archive:
        return AskToGoOn(kArchiveMoveQuestion);
      case MasterFileKind::Other:
        return true;
    }
  }

  std::int32_t count = 0;
  std::int32_t i = first;
  const std::string staging = StagingPath(path);
  try {
    auto old_file = base::TFixedFileStream::CreateForRead(old_path, 0, kMasterRecordLength);
    const std::int64_t size = old_file->GetSize();
    count = static_cast<std::int32_t>(size / kMasterRecordLength);
    if (size > 0 && size % kMasterRecordLength != 0) {
      switch (kind) {
        case MasterFileKind::Main:
          core::InformOk(kCaption,
                         "Je zapotřebí provést restrukturu dat kmene (2025 => 2026) a\rvelikost záznamu "
                         "neodpovídá roku 2025");
          return false;
        case MasterFileKind::Archive:
          return AskToGoOn(
              "Je zapotřebí provést restrukturu archívních dat kmene (2025 => 2026) a\rnelze s nimi pracovat "
              "(velikost záznamu neodpovídá roku 2025. Hlavní data jsou již v pořádku, ale\rpokud budete "
              "pokračovat, již nebudete mít k dispozici zaměstnance převedené do archivu\rChcete "
              "pokračovat?");
        case MasterFileKind::Other:
          return true;
      }
    }
    if (count == 0) {
      old_file.reset();
      (void)core::RemoveFileForce(old_path);
      return true;
    }

    std::unique_ptr<base::TFixedFileStream> new_file;
    std::error_code ec;
    std::filesystem::remove(staging, ec);
    new_file = base::TFixedFileStream::CreateNew(staging, 0, kMasterRecordLength);
    master::KmenImage image;
    auto& bytes = image.rec.bytes();
    if (first == 1) {
      std::array<std::uint8_t, base::kFileLabelSize> label{};
      old_file->ReadAt(label.data(), base::kFileLabelSize, 0);
      std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
      std::copy(label.begin(), label.end(), bytes.begin());
      bytes[kLabelReserve2Offset] = 0;
      new_file->WriteAt(bytes.data(), kMasterRecordLength, 0);
    }

    params::TParam* param = params::CompanyParamsOrNull();
    const bool classification = param != nullptr && param->HasWageClassification();
    const int table_version = param != nullptr ? param->GetTariffTableVersion() : 0;
    std::string unpriced;
    bool written = true;
    {
      Progress progress("Restruktura Kmen 2025 -> 2026", count);
      try {
        for (; i < count; ++i) {
          progress.Step(i, count);
          old_file->ReadAt(bytes.data(), kMasterRecordLength, static_cast<std::int64_t>(i) * kMasterRecordLength);
          if (AdjustRecord(image, classification, table_version) == TariffUpdate::Missing)
            unpriced += (unpriced.empty() ? "" : ", ") + std::to_string(image.m().i32(km::ID_ZAM));
          new_file->WriteAt(bytes.data(), kMasterRecordLength, static_cast<std::int64_t>(i) * kMasterRecordLength);
        }
        written = new_file->CommitRewrite();
        new_file.reset();
        old_file.reset();
        if (written) std::filesystem::rename(staging, path, ec);
        written = written && !ec;
      } catch (const std::exception&) {
        written = false;
      }
    }
    if (!written) {
      new_file.reset();
      old_file.reset();
      std::filesystem::remove(staging, ec);
      core::InformOk(kCaption, "Nastala chyba při zápisu souboru kmene na verzi 2026\r( Věta: " + std::to_string(i) +
                                   "; Počet vět: " + std::to_string(count) + ")\r" + path);
      // Nothing was put under the file's name: the old year's file goes
      // back there, so the next start finds its data and tries again.
      (void)MoveFile(folder, old_name, name);
      return false;
    }
    if (!unpriced.empty())
      core::InformOk("Info", "Restruktura Kmen 2025 -> 2026\rPlatový tarif stupnice 4 pro platový stupeň a třídu "
                             "zaměstnance chybí v tabulce,\rzákladní mzda zůstala beze změny - zkontrolujte ji "
                             "prosím\r" + path + "\rID zaměstnance: " + unpriced);
    return true;
  } catch (const std::exception&) {
    std::error_code ec;
    std::filesystem::remove(staging, ec);
    return UndoMove(folder, name, old_name, kind);
  }
}

void ShortenMasterChangeFile(const std::string& name, const std::string& old_name) {
  const std::string folder = base::StartParams().GetPeriodDataDir(0);
  if (!Exists(folder + name)) return;
  if (!MoveFile(folder, name, old_name)) {
    core::InformOk(kNonCritical,
                   "Nekritická chyba - budeme pokračovat dál\rNepodařilo se zkrátit soubor Změn kmenových údajů "
                   "(2025 => 2026) a\rnelze přejmenovat soubor: " +
                       folder + name + " => " + old_name);
    return;
  }
  const std::string staging = StagingPath(folder + name);
  try {
    auto old_file = base::TFixedFileStream::CreateForRead(folder + old_name, 0, records::kZmenKmenUdRecordSize);
    auto new_file = base::TFixedFileStream::CreateNew(staging, 0, records::kZmenKmenUdRecordSize);
    const std::int32_t count = static_cast<std::int32_t>(old_file->GetSize() / records::kZmenKmenUdRecordSize);
    Progress progress("Zkrácení Změn kmenových údajů 2025 -> 2026", count);
    records::TZmenKmenUdFileRecord raw{};
    records::TZmenKmenUdEntry entry{};
    std::int64_t out = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      progress.Step(i, count);
      old_file->ReadAt(raw.data(), records::kZmenKmenUdRecordSize,
                       static_cast<std::int64_t>(i) * records::kZmenKmenUdRecordSize);
      records::TZmenKmenUdStream::EntryFromRecord(raw, entry);
      // "Údaje": a view of the data
      if (records::logs::Fields(entry).u8(records::zmenkmenud::ENTRY_KIND) == 2) continue;
      core::DateTimeParts when;
      const double stamp = records::logs::Fields(raw).f64(records::zmenkmenud::DATUMCAS);
      if (!core::DecodeDateTime(stamp, when) || when.year != kThisYear) continue;
      new_file->WriteAt(raw.data(), records::kZmenKmenUdRecordSize, out);
      out += records::kZmenKmenUdRecordSize;
    }
    if (!new_file->CommitRewrite()) throw std::runtime_error("write");
    new_file.reset();
    old_file.reset();
    std::error_code ec;
    std::filesystem::rename(staging, folder + name, ec);
    if (ec) throw std::runtime_error("rename");
  } catch (const std::exception&) {
    std::error_code ec;
    std::filesystem::remove(staging, ec);
    if (Exists(folder + old_name) && !MoveFile(folder, old_name, name))
      core::InformOk(kNonCritical,
                     "Nekritická chyba - budeme pokračovat dál\rNepodařilo se zkrátit soubor Změn kmenových "
                     "údajů (2025 => 2026) a\rPo chybě nelze přejmenovat (vrátit) soubor: " +
                         folder + old_name + " => " + name);
  }
}

bool RestorePreviousYearWageLists() {
  const base::TParamSpust_obj& start = base::StartParams();
  if (start.GetMonth() >= 13) return true;
  const std::string target = start.GetWageListFilePath(true);
  const std::string source = start.GetArchiveDir() + "MZ_MPL13.DTA";
  if (Exists(target) || !Exists(source)) return true;
  if (core::CopyFileWithProgress(source, target)) return true;
  core::InformOk("Info",
                 "Údaje z loňských mzdových listů nebudou k dispozici, vadí např. ve Vyúčtování daně srážkou - "
                 "prosinec loňského roku\rNepodařilo se zkopírovat zpět soubor předloňských (ve 2022) mzdových "
                 "listů po úspěšné instalaci nové verze");
  return false;
}

bool RestructureMasterFilesForNewYear(bool allow) {
  int state = 0;
  std::int64_t size = 0;
  if (!CheckMasterRecordSize(allow, false, state, size)) return false;

  // The company parameters are read afresh from the period's file; an
  // object the caller had is replaced, one made here goes at the end.
  const bool had_params = params::CompanyParamsOrNull() != nullptr;
  struct ParamsScope {
    bool had;
    ~ParamsScope() {
      if (!had) params::ResetCompanyParams();
    }
  } scope{had_params};

  const base::TParamSpust_obj& start = base::StartParams();
  try {
    (void)params::SetCompanyParams(params::TParam::Create(start.GetParamFilePath()));
  } catch (const std::exception&) {
    core::InformOk(kCaption, "Restruktura 2025 => 2026\r(otevření a čtení souboru parametrů) - kontaktujte nás prosím");
    return false;
  }
  try {
    (void)CarryForwardDecemberCode();
  } catch (const std::exception&) {
    // The repair is tried again at the next start.
  }
  params::TParam& param = params::CompanyParams();
  std::vector<std::uint8_t> buffer(param.Record().begin(), param.Record().end());
  if (buffer[params::mzparam::RESTRU2526.mem_offset] != 0) return true;

  const std::string data = start.GetPeriodDataDir(0);
  const std::string archive = start.GetArchiveDir();
  const std::string suffix = "." + std::to_string(kPrevYear % 100);
  struct Target {
    const std::string* folder;
    const char* name;
    MasterFileKind kind;
    int first;
  };
  const Target targets[] = {
      {&data, "MZ_KMEN", MasterFileKind::Main, 1},
      {&archive, "MZ_KMARC", MasterFileKind::Archive, 0},
      {&archive, "MZ_KMOPT", MasterFileKind::Other, 1},
      {&archive, "MZ_KMARO", MasterFileKind::Other, 0},
  };
  for (const Target& t : targets) {
    if (!RestructureMasterFile(*t.folder, std::string(t.name) + ".DTA", std::string(t.name) + suffix, t.kind,
                               t.first))
      return false;
  }
  ShortenMasterChangeFile("MZ_ZMKMA.DTA", "MZ_ZMKMA" + suffix);

  buffer[params::mzparam::RESTRU2526.mem_offset] = 1;
  param.LoadRecordFromBuffer(buffer);
  bool written = false;
  try {
    written = param.WriteRecord(false);
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    core::InformOk(kCaption,
                   "Restruktura 2025 => 2026 nebo Kontrola dat 01/2026 proběhla sice v pořádku,\rale došlo k chybě "
                   "při jejím záznamu-ukládání do souboru parametrůkontaktujte nás prosím");
    return false;
  }
  return true;
}

bool CarryForwardDecemberCode() {
  const std::string title = "Oprava Kmen: PosMzlMinRok z 2025 -> 2026";
  struct ParamsScope {
    bool made = false;
    ~ParamsScope() {
      if (made) params::ResetCompanyParams();
    }
  } scope;
  if (params::CompanyParamsOrNull() == nullptr) {
    (void)params::SetCompanyParams(params::TParam::Create(base::StartParams().GetParamFilePath()));
    scope.made = true;
  }
  master::TExtObjectListKmen december;
  december.MonthSelector = 24;
  try {
    if (december.LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded || december.Count() == 0)
      return false;
  } catch (const std::exception&) {
    core::InformOk("Info", title + "\r" + "Nepodařilo se otevřít soubor kmenových dat měsíce 12 minulého roku\r" +
                               "Oprava neproběhne\r" + "! Bude dokončeno v příštím běhu !");
    return false;
  }
  try {
    master::TExtObjectListKmen current;
    if (current.LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded || current.Count() == 0)
      return false;
    master::TKmenStream* stream = current.FileStream();
    if (stream == nullptr || !stream->LockWholeFile()) {
      core::InformOk("Info", title + "\r" + "Vyžaduje, aby byl přihlášen jediný uživatel\r" +
                                 "Zařiďte prosím a ukončete a znovu spusťte\r" + "! Bude dokončeno v příštím běhu !");
      return false;
    }
    struct Unlock {
      master::TKmenStream* s;
      ~Unlock() { s->UnlockAll(); }
    } unlock{stream};
    auto& host = platform::dialog_host();
    const int bar = host.progress_begin(title, 0, current.Count());
    for (int i = 0; i < current.Count(); ++i) {
      master::Type_Kmen_obj* e = current.RecordAt(i);
      host.progress_step(bar, std::to_string(i + 1) + " / " + std::to_string(current.Count()), i + 1);
      if (e == nullptr || e->ItemByte("Y56c") != 1) continue;
      master::Type_Kmen_obj* old = december.FindById(e->EmployeeId());
      if (old == nullptr || old->ItemByte("Y56c") != 4 || old->m().i32(km::OSCIS) != e->m().i32(km::OSCIS)) continue;
      if (!e->SetItemByKey("Y56c", "4") || !e->SetItemByKey("Y973b", "4") || !stream->WriteRecord(e->Image(), false))
        break;
    }
    host.progress_end(bar);
    return true;
  } catch (const std::exception&) {
    core::InformOk(kCaption, title);
    return false;
  }
}

void ClearYearlyMasterData(master::KmenImage& image, bool keep_additional_holiday) {
  master::FieldBytes m = image.m();
  const master::Field* yearly[] = {
      &km::MZDPRODUCHOD, &km::KDNYPOJISTENI, &km::KDNYVYLOUCDOBY, &km::KDNYVYLOUCDOBYMD,
      &km::MZDPOSKONCENIPP, &km::KDNYPOJPONAROKU, &km::KDNYNEMPONAROKU, &km::KDNYNEPLPONAROKU,
      &km::ZPS_HOD, &km::ZPS_HOD2, &km::PRISPZIVPOJ, &km::DANZAKLAD, &km::DANZALOHA, &km::DANSLEVADETI,
      &km::DANSLEVAPOPL, &km::DANBONUS, &km::ZDANPRIJEM, &km::DOVHODNEODPRAC, &km::DOVABSENCEHOD,
      &km::DOVKRACABSENCEHOD, &km::DOVKRACABSENCEHODVYP, &km::DOVCERPANILONSKEHOD, &km::DOVCERPANIHOD,
      &km::SICKDAYSCERP, &km::SICKDAYSCERPHOD, &km::FREEDAYSCERP, &km::DOVPREVODHOD, &km::DOVHODODPRAC,
      &km::DOVUPRAVAHOD,
      // the months' rows
      &km::SLEVAMES, &km::STUDENTMES, &km::INVALIDITA, &km::ZUCTOVANO, &km::ZUCTSRAZDAN, &km::NEVYLOUCDNYMD,
      &km::UTVARMES,
      // the year's sums
      &km::POJISTNE, &km::DOHODYODPRHOD, &km::EINDIKACEZRUSENEVETY, &km::FONDHODROK, &km::VZSOCPOJ,
      &km::VZZDRPOJ, &km::ZPS_HODNADUV, &km::ZPS_HODNADUV2, &km::POJISTNEZAMNEC, &km::DNYNEODPRACRD,
      &km::HODPRESCROK, &km::MESODESLANIEL, &km::ZAKLZVLDANE, &km::DANSRAZKOU, &km::BENEFITYZDRAV,
      &km::BENEFITY, &km::NEDANPRISPPPRIP, &km::NEDANPRISPDPSPOR, &km::NEDANPRISPPPOJ, &km::NEDANPRISPZIVPOJ,
      &km::NEDANPRISPDIP, &km::PRIJEMSRAZDAN, &km::VZSOCPOJSOUBEHRIZIKOVEZAM, &km::VZSOCPOJSOUBEHSLEVA,
      &km::STRAVNESOUBEH, &km::NAHRPRACVOLNOAKCEDETI, &km::NAHRPRACVOLNOAKCEDETI_HOD,
  };
  const std::uint8_t status = m.u8(km::PRACSTAV);
  const bool category9 = m.u8(km::KATZPRAC) == 9;
  for (const master::Field* f : yearly) m.clear(*f);
  if (!keep_additional_holiday) m.clear(km::DOVDODATKOVAHOD);
  if (status >= 20 && status <= 27) {
    m.clear(km::DOVZUSTAT2020);
    m.clear(km::DOVCERPANILONSKEHOD);
    m.clear(km::DOVZUSTPREDCHROKYHOD);
  }
  if (category9) {
    m.clear(km::ROCNINAROKDOV);
    m.clear(km::DOVNAROKHOD);
    m.clear(km::DOVZUSTAT2020);
    m.clear(km::DOVZUSTPREDCHROKYHOD);
  }
  for (int month = 1; month <= 12; ++month) m.set_ch(km::ROCNIUCASTDP, ' ', month);
}

}  // namespace pel::payrolldata
