#include "tools/halvex/new_company.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/ParamFileLayout.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/param.h"
#include "services/backup/PayrollMaintenance.h"
#include "tools/halvex/slot_list.h"

namespace fs = std::filesystem;

namespace pel::halvex {

namespace {

constexpr int kBuildYear = 2026;
constexpr std::size_t kRecordBytes = static_cast<std::size_t>(params::kParamFileRecordSize);
using StoredRecord = std::vector<std::uint8_t>;

// The settings a source company gives with the selected-parameters group.
constexpr const params::ParamField* kSelectedFields[] = {
    // organisation and tax office
    &params::mzparam::TYPORGANIZACE, &params::mzparam::CISLOOKRESUCSSZ, &params::mzparam::FUOBVOD,
    &params::mzparam::FUPRAC, &params::mzparam::TYPDANSUBJEKTU,
    // pay rules
    &params::mzparam::VYPLDEN, &params::mzparam::DENZAUCTOVANIMEZD, &params::mzparam::ZAKONUVAZ,
    &params::mzparam::PREMIE, &params::mzparam::MODIFIKACEVYPOCTU, &params::mzparam::ZAKPOJISTENIORG,
    &params::mzparam::DOPLATEKDOTARIFU, &params::mzparam::NAHRADASVATEK, &params::mzparam::KATPRODOV,
    &params::mzparam::ROCNINAROKDOVKAT2, &params::mzparam::KODSRAZKYSTRAV, &params::mzparam::CISLOVATNAHR,
    &params::mzparam::KOLEKTIVNISMLOUVATYP, &params::mzparam::XZADOSTAPZ, &params::mzparam::BANKOVKA2000,
    &params::mzparam::BANKOVKA5000, &params::mzparam::RUZNAVERZEOSTSES, &params::mzparam::RUZNAVERZEUCE,
    &params::mzparam::VLNEUVJM,
    // compensation percentages
    &params::mzparam::PROCNAHRADY, &params::mzparam::PROCPROSTOJ, &params::mzparam::PROCPOCASI,
    &params::mzparam::PROCNIZNAHRPN, &params::mzparam::PROCNIZNAHRKAR, &params::mzparam::PROCVYSNAHRPN,
    // severance
    &params::mzparam::POCMESODSTUPNE1, &params::mzparam::POCMESODSTUPNE2, &params::mzparam::POCMESODSTUPNE3,
    // trade-union contribution
    &params::mzparam::ROH, &params::mzparam::ROHSAZBA, &params::mzparam::MINPRISPROH, &params::mzparam::MAXPRISPROH,
    // shift and night premiums
    &params::mzparam::SAZBA2SMENA, &params::mzparam::SAZBA3SMENA, &params::mzparam::SAZBA3SMENAPROC,
    &params::mzparam::SAZBA4SMENA, &params::mzparam::SAZBA4SMENAPROC, &params::mzparam::SAZBADELENASMKC,
    &params::mzparam::SAZBADELENASMPROC, &params::mzparam::SAZBANOC, &params::mzparam::SAZBANOCPROC,
    // other premiums
    &params::mzparam::PRIPLSVATEK, &params::mzparam::ZVYHSONE1, &params::mzparam::ZVYHSONE2,
    &params::mzparam::ZVYHSONEKCS1, &params::mzparam::ZVYHSONEKCS2, &params::mzparam::SAZBAZTIZPROSTKC,
    &params::mzparam::SAZBAZTIZPROSTPROC, &params::mzparam::PRESCASSAZ1, &params::mzparam::PRESCASSAZ2,
    &params::mzparam::PRESCASSAZ3, &params::mzparam::PRESCASSVATEK1, &params::mzparam::PRESCASSVATEK2,
    &params::mzparam::POHOTPROC40_I, &params::mzparam::POHOTPROC40_II,
    // tables: the report formats 1-15 (the guaranteed-wage tables follow, element by element)
    &params::mzparam::FMTS,
    // paths
    &params::mzparam::KOPIEDISK80,
};
constexpr const params::ParamField* kClearedFields[] = {&params::mzparam::X_DOPLATEKDOZARMZDY,
                                                        &params::mzparam::X_VLASTNITABZARUCMZD};

constexpr const char* kDefaultTables[] = {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB", "MZ_PREV.TAB",
                                          "MZ_UCET5.TAB"};

bool IsFolderNewCompany(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string Pad3(int n) { return core::IntToStrPadLeft("0", n, 3); }

std::string PendingFileName(int n) { return "PARAML" + core::IntToString(n) + ".DTA"; }

std::string PendingLine(const SlotEntry& p) {
  return p.Name() + " # " + p.CompanyIdText() + " # " + core::IntToString(p.Division());
}

// The stored 3000-byte record of a parameter file; empty when unreadable.
StoredRecord ReadStoredRecord(const std::string& path) {
  StoredRecord record(kRecordBytes);
  try {
    auto in = base::TFixedFileStream::CreateForRead(path, 0, params::kParamFileRecordSize);
    if (in->ReadRawRecord(record, 0)) return record;
  } catch (const std::exception&) {
  }
  return {};
}

// The company period a new master file's label is filled from: the new
// record, for as long as the file is being made.
class NewRecordPeriod final : public base::ICompanyPeriod {
 public:
  explicit NewRecordPeriod(const StoredRecord& r) : r_(std::span(r)) {}
  std::uint16_t PeriodYear() override { return static_cast<std::uint16_t>(r_.i16(params::param::ROKZPRAC)); }
  std::uint8_t PeriodMonth() override { return r_.u8(params::param::MESZPRAC); }
  char PeriodStateLetter() override { return r_.ch(params::param::MZDYIO); }
  bool PayrollAfterComputation() override { return false; }
  std::int32_t CompanyIdNumber() override { return r_.i32(params::param::ICO); }
  std::string CompanyName() override { return {}; }
  std::uint8_t PlantNumber() override { return r_.u8(params::param::ZAVODOZNAC); }
  std::string PlantName() override { return {}; }
  std::uint8_t Division() override { return r_.u8(params::param::DIVIZE); }
  bool ReportFormatNewPage(int) override { return false; }
  int ReportFormatSortNumber(int) override { return 0; }

 private:
  const platform::ConstByteView r_;
};

// An empty master file with its label, unless the period has one.
bool CreateEmptyMasterFile(const base::TParamSpust_obj& target, const StoredRecord& record) {
  const std::string path = target.GetMasterFilePath();
  if (fs::exists(platform::resolve_path_case(path))) return true;
  NewRecordPeriod period(record);
  const base::ScopedCompanyPeriod scoped(&period);
  try {
    auto stream = master::TKmenStream::CreateNew(path, 0);
    return stream->WriteFileLabel('K', false);
  } catch (const std::exception&) {
    return false;
  }
}

// The first file of the folders that a running program holds open, or "".
std::string HeldFile(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && platform::is_file_held(it->path().string())) return it->path().string();
  }
  return {};
}

// Packs the files of the period folders that are about to be emptied into
// the company's archive folder; true when there was nothing to pack.
bool SafetyCopy(const base::TParamSpust_obj& target, const std::string& data, const std::string& tab, int month) {
  std::string list;
  for (const std::string& folder : {data, tab}) {
    if (!core::FileMaskExists(folder + "*.*")) continue;
    if (!list.empty()) list += "\r";
    list += folder + "*.*";
  }
  if (list.empty()) return true;
  const std::string archive = target.GetArchiveDir();
  if (!platform::create_data_folders(archive)) return false;
  return core::ArchiveFilesWithOverwriteCheck(archive, services::SafeCopyArchiveName(month, true), list, 2, "");
}

struct Plan {
  int target = 0;
  const SlotEntry* source = nullptr;
  CopyGroups groups{};
};

// The location, source and summary dialogs; false when the user cancelled.
bool ChooseTarget(NewCompanyDialogs& dialogs, const SlotEntry& pending, const TExtObjectListParams& all,
                  std::unique_ptr<TExtObjectListParams>& valid, Plan& plan) {
  for (;;) {
    bool cancelled = false;
    const LocationChoice location = dialogs.ChooseNewCompanyLocation(pending, all);
    if (location.index < 0 || location.index >= all.Count()) {
      cancelled = true;
    } else {
      plan = Plan{location.index, nullptr, {}};
      if (location.copy_tables) {
        valid = TExtObjectListParams::CreateValidCopy(all);
        const SourceChoice source = dialogs.ChooseTableSource(pending, *valid);
        if (source.index >= 0 && source.index < valid->Count() &&
            std::any_of(source.groups.begin(), source.groups.end(), [](bool b) { return b; })) {
          plan.source = valid->Item(source.index);
          // A group whose file the company lacks cannot be taken.
          const CopyGroups available = AvailableCopyGroups(*plan.source);
          for (std::size_t g = 0; g < plan.groups.size(); ++g) plan.groups[g] = source.groups[g] && available[g];
        }
      }
      if (dialogs.ConfirmInstallSummary(pending, *all.Item(plan.target), plan.source, plan.groups)) return true;
    }
    if (cancelled && core::InformYesNo("Chcete zrušit?", "Chcete zrušit instalaci firmy?\r" + pending.Name(),
                                       true) == core::mrYes)
      return false;
  }
}

// Installs one pending company into the planned slot and period; false when
// it was refused or could not be written (its prepared file then stays).
bool InstallOne(const SlotEntry& pending, SlotEntry& target_entry, const Plan& plan,
                core::TYPOBDOBI period, bool& failed) {
  base::TParamSpust_obj& target = *target_entry.start;
  const int target_month = target.GetMonth();
  if (target_month != 0 && target.GetState() != 0) {
    if (period.MES < target_month) {
      (void)core::InformOk("Chyba", "Nelze instalovat novou firmu do měsíce: " + core::IntToString(period.MES) +
                                        "\r" + "protože v daném adresáři je počítána jiná firma již v měsíci: " +
                                        core::IntToString(target_month));
      return false;
    }
    if (period.MES == target_month &&
        core::InformYesNo("Opravdu?",
                          "Chcete instalovat novou firmu do měsíce: " + core::IntToString(period.MES) + "\r" +
                              "a přitom v tomto měsíci je již nastavena jiná firma\r" +
                              "Chcete původní firmu PŘEPSAT nově instalovanou firmou ?",
                          false) != core::mrYes)
      return false;
  }
  target.SetPeriod(period.MES, 1);
  const std::string data = target.GetPeriodDataDir(0);
  const std::string tab = target.GetPeriodTabDir(false);
  const std::string exe = target.GetGlobalExeDir();
  const std::string global_tab = target.GetGlobalTabDir();
  const std::string company = Pad3(plan.target);

  // The folders are about to be emptied: never under a program that works
  // in them, and never without a copy of what was there.
  if (const std::string held = HeldFile({data, tab}); !held.empty()) {
    (void)core::InformOk("Chyba", "Firmu nelze nainstalovat na umístění: " + company + "\r" +
                                      "data na tomto umístění se právě používají (" + held + ").\r" +
                                      "Ukončete práci s firmou a spusťte instalaci znovu.");
    failed = true;
    return false;
  }
  if (!SafetyCopy(target, data, tab, period.MES)) {
    (void)core::InformOk("Chyba", "Bezpečnostní kopii dat na umístění: " + company + " se nepodařilo vytvořit.\r" +
                                      "Firma nebyla nainstalována.");
    failed = true;
    return false;
  }

  const SlotEntry* source = plan.source;
  const auto& g = plan.groups;
  std::string source_tab, source_data;
  StoredRecord source_record;
  if (source) {
    source_tab = source->start->GetPeriodTabDir(false);
    source_data = source->start->GetPeriodDataDir(0);
    if (g[kCopyParams]) source_record = ReadStoredRecord(source->start->GetParamFilePath());
  }
  const bool same_folder = source && source->start->GetMonth() == period.MES && source->start->GetState() == 1 &&
                           source->number == plan.target;
  if (same_folder) {
    if (g[kCopyAccounting]) {
      (void)core::CopyFilesByMask(tab, "MZ_UCET?.TAB", exe, 2, 2);
      (void)core::RemoveFileForce(exe + "MZ_UCET4.TAB");
    }
    if (g[kCopyLevyAccounts]) (void)core::CopyFileChecked(tab, "MZ_ODVOD.TAB", exe, "MZ_ODVOD.TAB", 2, true);
    if (g[kCopyWageItemNames]) (void)core::CopyFileChecked(data, "MZ_NAZMZ.DTA", exe, "MZ_NAZMZ.DTA", 2, true);
  }
  if (IsFolderNewCompany(data)) (void)core::RemoveFilesByMaskBlankMsg(data, "*.*", false, false);
  if (IsFolderNewCompany(tab)) (void)core::RemoveFilesByMaskBlankMsg(tab, "*.*", false, false);
  (void)platform::create_data_folders(data);
  (void)platform::create_data_folders(tab);

  if (source) {
    const std::string& from_tab = same_folder ? exe : source_tab;
    const std::string& from_data = same_folder ? exe : source_data;
    if (g[kCopyAccounting]) {
      (void)core::CopyFilesByMask(from_tab, "MZ_UCET?.TAB", tab, 2, 2);
      (void)core::RemoveFileForce(tab + "MZ_UCET4.TAB");
      if (same_folder) (void)core::RemoveFilesByMaskBlankMsg(exe, "MZ_UCET?.TAB", false, false);
    }
    if (g[kCopyLevyAccounts]) {
      (void)core::CopyFileChecked(from_tab, "MZ_ODVOD.TAB", tab, "MZ_ODVOD.TAB", 2, true);
      if (same_folder) (void)core::RemoveFileForce(exe + "MZ_ODVOD.TAB");
    }
    if (g[kCopyWageItemNames]) {
      (void)core::CopyFileChecked(from_data, "MZ_NAZMZ.DTA", data, "MZ_NAZMZ.DTA", 2, true);
      if (same_folder) (void)core::RemoveFileForce(exe + "MZ_NAZMZ.DTA");
    }
  }
  for (const char* name : kDefaultTables)
    if (!core::FileMaskExists(tab + name)) (void)core::CopyFileChecked(global_tab, name, tab, name, 0, true);
  if (!core::FileMaskExists(data + "MZ_NAZMZ.DTA"))
    (void)core::CopyFileChecked(global_tab, "MZ_NAZMZ.DTA", data, "MZ_NAZMZ.DTA", 0, true);

  const std::string pending_file = PendingFileName(pending.number);
  if (!core::CopyFileChecked(exe, pending_file, data, "MZ_PARAM.DTA", 2, true)) {
    failed = true;
    return false;
  }
  if (core::FileMaskExists(target.GetGlobalWinDir() + "MZ_PARAM.LCK"))
    (void)core::CopyFileChecked(target.GetGlobalWinDir(), "MZ_PARAM.LCK", data, "MZ_PARAM.LCK", 2, true);

  // The prepared record with the chosen period; its name and company ID
  // stay as prepared.
  const std::string param_path = data + "MZ_PARAM.DTA";
  StoredRecord record = ReadStoredRecord(param_path);
  bool written = false;
  if (!record.empty()) {
    platform::ByteView fields{std::span(record)};
    fields.set(params::param::ROKZPRAC, static_cast<std::int16_t>(period.ROK));
    fields.set(params::param::MESZPRAC, period.MES);
    fields.set(params::param::MZDYIO, 'I');
    std::fill_n(record.begin() + params::mzparam::VYPOCETMEZD.file_offset, params::mzparam::VYPOCETMEZD.file_size, 0);
    if (!source_record.empty()) CopySelectedParameters(source_record, record);
    try {
      auto out = base::TFixedFileStream::CreateForUpdate(param_path, 0, params::kParamFileRecordSize);
      written = out->WriteRawRecord(record, 0);
    } catch (const std::exception&) {
      written = false;
    }
  }
  if (!written) {
    (void)core::InformOk("Chyba", "Soubor: " + param_path + "\r" + "se nepodařilo uložit");
    failed = true;
    return false;
  }
  if (!CreateEmptyMasterFile(target, record))
    (void)core::InformOk("Nekritická chyba", "Nepodařilo se založit soubor KMEN a jeho jmenovku, lze pokračovat dále");
  (void)core::RemoveFileForce(exe + pending_file);
  (void)core::InformOk("Info", "Právě nainstalovanou firmu budete používat v: \"" + target.GetDataFolder() +
                                   "\" a umístění: " + company);
  return true;
}

}  // namespace

NewCompanyDialogs::~NewCompanyDialogs() = default;

core::TYPOBDOBI NewCompanyDialogs::SelectProcessingPeriod(const std::string& text, core::TYPOBDOBI first,
                                                          core::TYPOBDOBI last, core::TYPOBDOBI preselected) {
  // The periods are numbered from 1 (the first offered).
  const int count = (last.ROK - first.ROK) * 12 + last.MES - first.MES + 1;
  const int initial = (preselected.ROK - first.ROK) * 12 + preselected.MES - first.MES + 1;
  const auto label = [](core::TYPOBDOBI p) { return core::IntToStrPadLeft("0", p.MES, 2) + "/" + core::IntToString(p.ROK); };
  bool ok = false;
  const long double n = core::AskNumber("Vyberte období", text + "\r1 = " + label(first) + " ... " +
                                                             core::IntToString(count) + " = " + label(last),
                                        2, 0, 1, count, initial, ok);
  const int index = ok ? static_cast<int>(std::llround(n)) : initial;
  return index < 1 || index > count ? preselected : core::AddPeriods(index - 1, first);
}

LocationChoice NewCompanyDialogs::ChooseNewCompanyLocation(const SlotEntry& pending, const TExtObjectListParams& all) {
  bool ok = false;
  const long double n = core::AskNumber("Nová firma...", "Firma: " + PendingLine(pending) + "\r" +
                                                            "Vyberte místo kam chcete umístit novou firmu:",
                                        3, 0, 0, all.Count() - 1, all.PreferredTargetIndex(), ok);
  if (!ok) return {};
  LocationChoice c;
  c.index = static_cast<int>(std::llround(n));
  c.copy_tables = core::InformYesNo("Nová firma...", "Zkopírovat základní tabulky z jiné firmy?", true) == core::mrYes;
  return c;
}

SourceChoice NewCompanyDialogs::ChooseTableSource(const SlotEntry& pending, const TExtObjectListParams& valid) {
  std::string lines;
  for (int i = 0; i < valid.Count(); ++i) lines += "\r" + core::IntToString(i + 1) + ": " + valid.Item(i)->DisplayLine();
  bool ok = false;
  const long double n = core::AskNumber(pending.Name(), "Vyberte místo odkud chcete kopírovat tabulky:" + lines, 3, 0,
                                        1, valid.Count(), 1, ok);
  if (!ok || valid.Count() == 0) return {};
  SourceChoice c;
  c.index = static_cast<int>(std::llround(n)) - 1;
  const CopyGroups available = AvailableCopyGroups(*valid.Item(c.index));
  const char* questions[] = {"Kopírovat vybrané údaje z tabulky parametrů?", "Kopírovat účetní tabulky?",
                             "Kopírovat tabulku účtů pro odvody?", "Kopírovat tabulku názvů mzdových položek?"};
  for (std::size_t g = 0; g < c.groups.size(); ++g)
    c.groups[g] = available[g] && core::InformYesNo(pending.Name(), questions[g], true) == core::mrYes;
  return c;
}

bool NewCompanyDialogs::ConfirmInstallSummary(const SlotEntry& pending, const SlotEntry& target, const SlotEntry* source,
                                              const CopyGroups& groups) {
  const auto yes_no = [](bool b) { return std::string(b ? "ano" : "ne"); };
  const std::string text = "Firma: " + PendingLine(pending) + "\r" + "Firma bude zkopírována na umístění: " +
                           target.DisplayLine() + "\r" + "Tabulky budou kopírovány odkud: " +
                           (source ? source->DisplayLine() : std::string("* Tabulky se nekopírují")) + "\r" +
                           "Kopírovat vybrané údaje z tabulky parametrů: " + yes_no(groups[kCopyParams]) + "\r" +
                           "Kopírovat účetní tabulky: " + yes_no(groups[kCopyAccounting]) + "\r" +
                           "Kopírovat tabulku účtů pro odvody: " + yes_no(groups[kCopyLevyAccounts]) + "\r" +
                           "Kopírovat tabulku názvů mzdových položek: " + yes_no(groups[kCopyWageItemNames]);
  return core::InformYesNo("Potvrďte shrnutí", text, true) == core::mrYes;
}

CopyGroups AvailableCopyGroups(const SlotEntry& company) {
  CopyGroups g{};
  if (!company.start) return g;
  const std::string tab = company.start->GetPeriodTabDir(false);
  const std::string data = company.start->GetPeriodDataDir(0);
  g[kCopyParams] = core::FileMaskExists(data + "MZ_PARAM.DTA");
  g[kCopyAccounting] = core::FileMaskExists(tab + "MZ_UCET?.TAB");
  g[kCopyLevyAccounts] = core::FileMaskExists(tab + "MZ_ODVOD.TAB");
  g[kCopyWageItemNames] = core::FileMaskExists(data + "MZ_NAZMZ.DTA");
  return g;
}

PeriodOffer NewCompanyPeriods(core::TYPDATUM today) {
  if (today.ROK > kBuildYear)
    return {core::TYPOBDOBI{1, kBuildYear}, core::TYPOBDOBI{12, kBuildYear}, core::TYPOBDOBI{12, kBuildYear}};
  const std::uint8_t month = today.MES >= 1 && today.MES <= 12 ? today.MES : 1;
  const core::TYPOBDOBI now{month, today.ROK};
  const core::TYPOBDOBI next = month == 12 ? core::TYPOBDOBI{1, static_cast<std::uint16_t>(today.ROK + 1)}
                                           : core::TYPOBDOBI{static_cast<std::uint8_t>(month + 1), today.ROK};
  return {core::TYPOBDOBI{1, today.ROK}, next, now};
}

void CopySelectedParameters(std::span<const std::uint8_t> source, std::span<std::uint8_t> target) {
  if (source.size() < kRecordBytes || target.size() < kRecordBytes) return;
  const auto copy = [&](const params::ParamField& f) {
    std::copy_n(source.begin() + f.file_offset, f.file_size, target.begin() + f.file_offset);
  };
  for (const params::ParamField* f : kSelectedFields) copy(*f);
  for (const params::ParamField& f : params::mzparam::TABMMMES) copy(f);
  for (const auto& row : params::mzparam::TABMMHOD) {
    for (const params::ParamField& f : row) copy(f);
  }
  for (const params::ParamField* f : kClearedFields) std::fill_n(target.begin() + f->file_offset, f->file_size, 0);
}

bool InstallNewCompanies(const std::string& root, NewCompanyDialogs& dialogs, core::TYPDATUM today, bool& failed) {
  TExtObjectListParams pending(true, root, root);
  (void)pending.Load(true);
  if (pending.Count() == 0) return false;
  bool result = false;
  for (int i = 0; i < pending.Count(); ++i) {
    const SlotEntry& p = *pending.Item(i);
    const PeriodOffer offer = NewCompanyPeriods(today);
    const core::TYPOBDOBI period =
        dialogs.SelectProcessingPeriod("Vyberte období zpracování\r" + p.Name(), offer.first, offer.last,
                                       offer.preselected);
    TExtObjectListParams all(false, root, root);
    (void)all.Load(false);
    std::unique_ptr<TExtObjectListParams> valid;
    Plan plan;
    if (all.HasValidCompany() && !ChooseTarget(dialogs, p, all, valid, plan)) continue;
    result = true;
    (void)InstallOne(p, *all.Item(plan.target), plan, period, failed);
  }
  return result;
}

}  // namespace pel::halvex
