#include "tools/democompany/democompany.h"

#include "tools/democompany/new_company_parameters.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "params/startup/StartupParams.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/banks/BankSettings.h"
#include "payments/bank/bank_format_params.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "services/backup/archive_settings.h"
#include "services/mail/MailSettings.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "platform/process/process.h"
#include "records/instr/AccountantInstructions.h"
#include "samples/TestCompanyPeriod.h"
#include "samples/sample_company.h"
#include "samples/sample_users.h"

namespace fs = std::filesystem;

namespace pel::tools {
namespace {

namespace kmen = master::kmen;
using samples::SampleCompany;
using samples::SampleCompanyOptions;

constexpr const char* kUsage =
    "použití: democompany layout|code|results|protocol|pelmora <kořen sady> [měsíc]\n"
    "         democompany gorvax <kořen sady> <měsíc> <akce>\n"
    "         democompany paraml <kořen sady> <číslo firmy> <IČO> <název firmy>\n";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Right(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Pads a UTF-8 text to a width in characters.
std::string Left(const std::string& s, std::size_t width) {
  std::size_t chars = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  return chars < width ? s + std::string(width - chars, ' ') : s;
}

// The sample's bank: Komerční banka (bank code 0100) in its own order
// format.
constexpr std::uint16_t kDemoBankCode = 100;
constexpr int kDemoBankFormat = 5;

std::int32_t PayeeCodeOf(std::size_t employee) { return static_cast<std::int32_t>(10 + employee); }

// The sample's one place of work, its office in Prague (ZÚJ 554782), by
// which every employee's monthly report names where he works.
constexpr std::int32_t kDemoPlaceOfWork = 1;
constexpr std::int32_t kDemoPlaceZuj = 554782;

// The identifier the ministry gives each employee (IK MPSV): ten digits
// that divide by eleven.
std::string EmployeeClientNumber(std::size_t employee) {
  for (std::int64_t n = 3000000000 + static_cast<std::int64_t>(employee) * 10000;; ++n)
    if (n % 11 == 0) return std::to_string(n);
}

// The identifier of the employment the social security administration
// gave it when it was registered.
std::string EmploymentIdentifier(std::int32_t employee_id) { return "2026000" + std::to_string(employee_id); }

// An account number of ten digits that passes the Czech modulo-11 check.
std::string EmployeeAccount(std::size_t employee) {
  static constexpr int kWeights[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
  for (std::int64_t n = 2000000000 + static_cast<std::int64_t>(employee) * 1000;; ++n) {
    const std::string digits = std::to_string(n);
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i) sum += (digits[i] - '0') * kWeights[i];
    if (sum % 11 == 0) return digits;
  }
}

// What the newer windows show on the company and the month's computation
// does not read: two general work schedules, the employer's paying
// accounts, the accounting groups with the wage types booked to them and
// the accountant's mail settings. The files go through their own lists and
// streams, as the windows write them.
void LayOutWindowData(SampleCompany& c) {
  const base::TParamSpust_obj& sp = c.run().company().params();
  const std::string global_win = sp.GetGlobalWinDir();
  records::InitDfdFiles(global_win, global_win);
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(false);
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());

  records::Type_RocKal_obj calendar(c.run().options().year);
  calendar.Generate();
  const payrolldata::TSchedulePeriod period{c.run().options().year, c.run().options().month, &calendar};
  {
    auto s = payrolldata::TRozvrhPDStream::CreateForUpdate(payrolldata::ScheduleFilePath(), 1);
    for (const auto& [number, weekly] : {std::pair<int, double>{1, 40}, {2, 30}}) {
      payrolldata::Type_RozvrhPD_obj r;
      r.BuildFromWeeklyHours(1, weekly, period);
      r.SetNumber(number);
      r.SetScheduleKind(4);
      (void)r.SetItemByKey("Fpos", std::to_string(number));
      if (!s->WriteRecord(r, number, false)) throw std::runtime_error("rozvrh " + std::to_string(number));
    }
  }

  std::filesystem::create_directories(sp.GetBankTabDir());
  payrolldata::TExtObjectListBankPrik payers;
  if (payers.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("PRIKAZCI.TAB");
  for (const auto& [code, account, bank, name] :
       {std::tuple<int, const char*, int, const char*>{1, "123457", 100, "Komerční banka"},
        {2, "1010016", 800, "Česká spořitelna"}}) {
    auto p = std::make_unique<payrolldata::Type_BankPrik_obj>();
    p->SetPayerCode(static_cast<std::uint8_t>(code));
    p->SetAccount(account);
    p->SetBankCode(static_cast<std::uint16_t>(bank));
    p->SetBankName(name);
    payers.Add(std::move(p));
  }
  if (!payers.BeginEdit() || !payers.SaveAll()) throw std::runtime_error("PRIKAZCI.TAB");
  payers.EndEdit();
  // Each employee's own account at Komerční banka, to which his net pay
  // goes from the company's account there.
  {
    payrolldata::TExtObjectListBankPrij payees(&payers, false);
    if (payees.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("PRIJNOVA.TAB");
    for (std::size_t i = 0; i < c.employees().size(); ++i) {
      auto p = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
      p->SetRecipientCode(PayeeCodeOf(i));
      p->SetAccount(EmployeeAccount(i));
      p->SetBankCode(kDemoBankCode);
      p->SetNote(c.employees()[i].name);
      p->SetPayer(payers.FindByPayerCodeQuiet(1));
      payees.Add(std::move(p));
    }
    if (!payees.BeginEdit() || !payees.SaveAll()) throw std::runtime_error("PRIJNOVA.TAB");
    payees.EndEdit();
  }
  // The orders of the bank's format go to a folder beside the data (no
  // diskette), named from the data root so that it fits its field wherever
  // the installation lies, and the bank module opens on that bank.
  {
    const std::string folder = "KOVRA/DATA/BANKA/";
    fs::create_directories(payments::bank::BankFolderOnDisk(folder, sp.GetDataRoot()));
    payments::bank::TKonkrB format(kDemoBankFormat);
    format.ReopenForBankType();
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"UB001", "N"}, {"UB090", "A"},
                                     {"UB091", folder}, {"UB004", "KB"},
                                     // The numbers KB gives the company's order files: 1 to 999.
                                     {"UB014", "1"}, {"UB016", "999"}})
      if (!format.SetItemByKey(key, value)) {
        const std::string refusal = payments::bank::BankFolderRefusal("Jiné médium", value);
        throw std::runtime_error("parametry banky " + std::string(key) + (refusal.empty() ? "" : ": " + refusal));
      }
    format.WriteParamsToFile();
    payrolldata::TBankParam module;
    module.OpenForUpdate();
    module.ReadSettings();
    module.default_bank = static_cast<std::uint8_t>(kDemoBankFormat);
    module.WriteSettings();
    module.Close();
  }

  payrolldata::TExtObjectListNazUt centres;
  payrolldata::TExtObjectListZuctSk groups(&centres, 0);
  if (groups.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("zúčtovací skupiny");
  for (const auto& [number, name, debit] : {std::tuple<int, const char*, int>{1, "Mzdy THP", 521100},
                                            {2, "Mzdy dělníci", 521200},
                                            {3, "Dohody", 521300}}) {
    auto g = std::make_unique<payrolldata::Type_ZuctSk_obj>(&centres, 0);
    (void)g->SetItemByKey("ZuctS", std::to_string(number));
    (void)g->SetItemByKey("Nazev", name);
    (void)g->SetItemByKey("UceMD", std::to_string(debit));
    (void)g->SetItemByKey("UcetD", "331000");
    groups.Add(std::move(g));
  }
  // The employer's insurance: social to 336100, health to 336200. The tax
  // bonus is no wage cost: the employer pays it out of the tax it withholds,
  // so it lowers what is owed to the tax office (342000) and is paid to the
  // employee with his wage (331000).
  for (const auto& [number, name, debit, credit] :
       {std::tuple<int, const char*, int, int>{4, "Sociální pojištění", 524100, 336100},
        {5, "Zdravotní pojištění", 524200, 336200},
        {6, "Daňový bonus", 342000, 331000}}) {
    auto g = std::make_unique<payrolldata::Type_ZuctSk_obj>(&centres, 0);
    (void)g->SetItemByKey("ZuctS", std::to_string(number));
    (void)g->SetItemByKey("Nazev", name);
    (void)g->SetItemByKey("UceMD", std::to_string(debit));
    (void)g->SetItemByKey("UcetD", std::to_string(credit));
    groups.Add(std::move(g));
  }
  if (!groups.BeginEdit() || !groups.SaveAll()) throw std::runtime_error("zúčtovací skupiny");
  groups.EndEdit();
  // Wage types to groups: every wage type of the company's list (10 to
  // 96); per category (THP monthly, THP hourly, trainees, other monthly,
  // other hourly, partners) the group, then the two agreements; no insurer
  // outside wage type 98. A wage type without its group would be left out
  // of the postings.
  std::vector<int> wage_types;
  for (int code = 10; code <= 96; ++code) wage_types.push_back(code);
  std::string booked;
  for (const int code : wage_types) {
    const std::string wage_type = std::to_string(code);
    std::string r(static_cast<std::size_t>(payrolldata::kMzZuctFileRecordLength), '\0');
    r[0] = static_cast<char>(wage_type.size());
    r.replace(1, wage_type.size(), wage_type);
    for (std::size_t i = 0; i < 6; ++i) r[48 + i] = static_cast<char>(i < 2 || i == 5 ? 1 : 2);
    r[58] = r[59] = 3;
    booked += r;
  }
  // The levies, social insurance (97) and health insurance (98, of the
  // sample's one insurer), and the tax bonus (102, under which the
  // accounting run posts its correction, wage-list item 6, too) in their
  // own groups for every category.
  for (const auto& [wage_type, group] : {std::pair<std::string, char>{"97", 4}, {"98", 5}, {"102", 6}}) {
    std::string r(static_cast<std::size_t>(payrolldata::kMzZuctFileRecordLength), '\0');
    r[0] = static_cast<char>(wage_type.size());
    r.replace(1, wage_type.size(), wage_type);
    for (std::size_t i = 0; i < 6; ++i) r[48 + i] = group;
    r[58] = r[59] = group;
    if (wage_type == "98") {
      constexpr int kInsurer = 111;  // the sample's one insurer in its levy table
      r[54] = static_cast<char>(kInsurer & 0xFF);
      r[55] = static_cast<char>(kInsurer >> 8);
    }
    booked += r;
  }
  std::filesystem::create_directories(std::filesystem::path(sp.GetAccountingTable1Path()).parent_path());
  std::ofstream(sp.GetAccountingTable1Path(), std::ios::binary) << booked;

  // The employee's insurance is owed to the insurers, the taxes withheld
  // (the advance, the withholding taxes and their refund) to the tax
  // office, every other deduction on other liabilities; the
  // recapitulation's debit accounts by the kind of employment.
  {
    const auto credit_of = [](int kind) {
      switch (kind) {
        case 18: return "336100";
        case 19: return "336200";
        case 23: case 26: case 48: case 49: case 50: return "342000";
        default: return "379000";
      }
    };
    payrolldata::TExtObjectListUcSraz kinds(&centres, 1);
    if (kinds.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("druhy srážek");
    for (int i = 0; i < kinds.Count(); ++i)
      if (payrolldata::Type_UcSraz_obj* k = kinds.RecordAt(i); k != nullptr && k->GetKind() != 0)
        (void)k->SetItemByKey("UcetD", credit_of(k->GetKind()));
    if (!kinds.BeginEdit() || !kinds.SaveAll()) throw std::runtime_error("druhy srážek");
    kinds.EndEdit();
    payrolldata::TUcMDSraz accounts;
    for (const auto& [key, account] : {std::pair<const char*, const char*>{"UcZam", "331000"},
                                       {"UcSpo", "366000"}, {"UcDep", "379100"}, {"UcDPP", "333000"}})
      (void)accounts.SetItemByKey(key, account);
    if (!accounts.OpenForWrite() || !accounts.Save()) throw std::runtime_error("MZ_UCET5.TAB");
    (void)accounts.CloseFile();
  }

  // The company's variable symbol at the social security administration
  // (P088), which its monthly reports carry.
  {
    std::vector<std::uint8_t> par = c.run().read_parameters();
    params::SetFileText(par, params::mzparam::NOVYVS_SSZ.file_offset, params::mzparam::NOVYVS_SSZ.file_size - 1,
                        "1234567890");
    c.run().write_parameters(par);
  }
  {
    payrolldata::TExtObjectListMvpZuj places(c.run().data_dir());
    if (places.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("místa výkonu práce");
    auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
    place->Fields().set(payrolldata::mvpzuj::MVPCI, kDemoPlaceOfWork);
    place->SetMunicipalityName("Praha");
    place->Fields().set(payrolldata::mvpzuj::MVPZU, kDemoPlaceZuj);
    place->SetAddress("Vinohradská 1511/230, Praha 10");
    place->SetRecordNumber(0);
    places.Add(std::move(place));
    if (!places.BeginEdit() || !places.SaveAll()) throw std::runtime_error("místa výkonu práce");
    places.EndEdit();
  }

  services::mail::TEmailSettings mail;
  mail.SmtpServer = "smtp.ukazkova-firma.cz";
  mail.SmtpPort = "587";
  mail.UserName = "mzdy@ukazkova-firma.cz";
  mail.UseSsl = true;
  mail.AlwaysRequireLogin = true;
  mail.BatchSize = "20";
  mail.CopyTo = "archiv@ukazkova-firma.cz";
  mail.AltSenderName = "Mzdová účtárna";
  mail.AltSenderAddress = "mzdy@ukazkova-firma.cz";
  mail.InternalDomain = "ukazkova-firma.cz";
  mail.AttachmentNaming = 1;
  std::filesystem::create_directories(sp.GetSendoraSetDir());
  if (!services::mail::WriteEmailSettingsFile(services::mail::EmailSettingsPath(sp.GetSendoraSetDir(), samples::kSampleUserId), mail))
    throw std::runtime_error("nastavení pošty");

  base::SetNetworkLockingOn(locking);
  records::FreeDfdFiles();
}

// The master records' companion file (MZ_KMEN2.DTA): the label of the
// master file with the companion's record length, and per employee the
// identifier of his employment (113a), which his monthly report carries.
void WriteCompanionRecords(std::vector<std::uint8_t>& master_bytes, const std::string& path) {
  const std::size_t count = master_bytes.size() / kmen::kSize;
  std::vector<std::uint8_t> bytes(count * master::kmen2::kSize, 0);
  // The label: plant, year, month, record length, kind and state.
  std::copy_n(master_bytes.begin(), 16, bytes.begin());
  bytes[4] = static_cast<std::uint8_t>(master::kmen2::kSize & 0xFF);
  bytes[5] = static_cast<std::uint8_t>(master::kmen2::kSize >> 8);
  for (std::size_t n = 1; n < count; ++n) {
    const master::StoredFieldBytes m(std::span<std::uint8_t>(master_bytes).subspan(n * kmen::kSize, kmen::kSize));
    master::StoredFieldBytes c(std::span<std::uint8_t>(bytes).subspan(n * master::kmen2::kSize, master::kmen2::kSize));
    const std::int32_t id = m.i32(kmen::ID_ZAM);
    c.set_i32(master::kmen2::INDEXPRACOVNIKA, id);
    c.set_u16(master::kmen2::FPOS, static_cast<std::uint16_t>(n));
    if (id != 0) c.set_text_bytes(master::kmen2::JMHZIDPPV, EmploymentIdentifier(id));
  }
  if (!platform::write_file_atomically(path, bytes)) throw std::runtime_error("MZ_KMEN2.DTA");
}

// Each employee's holiday entitlement of the year, as the year change
// computes it for the January of a company that has been running: from the
// month on, by his weekly hours, his category and the company's holiday
// parameters. The routine reads and writes numbers only, which the stored
// record holds as the working one does.
void GiveHolidayEntitlements(SampleCompany& c, std::vector<std::uint8_t>& master_bytes) {
  const base::TParamSpust_obj& sp = c.run().company().params();
  // The parameters are read under their lock file, as the payroll program
  // lays them out at its start.
  sp.EnsurePayrollLockFiles();
  const std::unique_ptr<params::TParam> param = params::TParam::Open(sp.GetParamFilePath());
  if (!param) throw std::runtime_error("MZ_PARAM.DTA");
  const payrolldata::THolidayCompany company = payrolldata::HolidayCompanyOf(*param);
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= master_bytes.size(); off += kmen::kSize) {
    const auto at = master_bytes.begin() + static_cast<std::ptrdiff_t>(off);
    master::KmenRecord record;
    std::copy_n(at, kmen::kSize, record.bytes().begin());
    if (record.f().i32(kmen::ID_ZAM) == 0) continue;
    if (!payrolldata::ComputeEmployeeHolidayEntitlement(1, record, true, company))
      throw std::runtime_error("nárok na dovolenou");
    std::copy_n(record.bytes().begin(), kmen::kSize, at);
  }
}

// Each employee's kind of activity for the social security administration
// (item 62m), which the monthly report names for every employee (the first
// employment, or the first agreement to complete a job), where his net pay
// goes and his holiday of the year.
void MarkMasterItems(SampleCompany& c) {
  const std::string path = c.run().data_dir() + "MZ_KMEN.DTA";
  const std::string stored = ReadWhole(path);
  std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= bytes.size(); off += kmen::kSize) {
    master::StoredFieldBytes m(std::span<std::uint8_t>(bytes).subspan(off, kmen::kSize));
    if (m.i32(kmen::ID_ZAM) == 0) continue;
    m.set_text_bytes(kmen::DRUHCINNOSTIPROCSSZS2, m.u8(kmen::PRACPOMER) == 2 ? "T" : "1");
    // The category the accounting books his wages in: the agreement to
    // complete a job ("DPP"), the hourly paid ("THPp"), the monthly paid
    // ("THPr"); the groups of MZ_UCET1.TAB hold each.
    m.set_u8(kmen::KATZUCT, m.u8(kmen::PRACPOMER) == 2 ? 9 : m.u8(kmen::MZDSOUST) == 1 ? 2 : 1);
    // The employee's identifier (112a) and his place of work (40a; the
    // actual place 40b follows it).
    m.set_text_bytes(kmen::JMHZOIC, EmployeeClientNumber(off / kmen::kSize - 1));
    m.set_i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA, kDemoPlaceOfWork);
    // The net pay to the employee's account: the last deduction (order 99)
    // of kind 22 through the bank's format to his payee.
    const std::size_t employee = off / kmen::kSize - 1;
    m.set_u8(master::Member(kmen::SR, 0, master::sr_row::PORADI), 99);
    m.set_u8(master::Member(kmen::SR, 0, master::sr_row::DRUH), 22);
    m.set_u8(master::Member(kmen::SR, 0, master::sr_row::ZAPIS), static_cast<std::uint8_t>(kDemoBankFormat));
    m.set_i32(master::Member(kmen::SR, 0, master::sr_row::PENUSTAV), PayeeCodeOf(employee));
  }
  GiveHolidayEntitlements(c, bytes);
  if (!platform::write_file_atomically(path, bytes)) throw std::runtime_error("MZ_KMEN.DTA");
  WriteCompanionRecords(bytes, master::TKmenStream::CompanionPathOf(path));
}

// The backup folder the suite gives a new company. Where the installation
// lies too deep for the field, the same folder is named on the drive of the
// start code, which every program of the suite maps to the suite root.
std::string BackupFolder(SampleCompany& c, int width) {
  const base::TParamSpust_obj& sp = c.run().company().params();
  const std::string native = params::DefaultBackupFolder(sp);
  if (core::utf8_length(native) <= static_cast<std::size_t>(width) || native.rfind(sp.GetProgramRoot(), 0) != 0)
    return native;
  std::string on_drive = std::string(1, c.run().company().start_code().at(0)) + ":\\";
  for (const char ch : native.substr(sp.GetProgramRoot().size())) on_drive += ch == '/' ? '\\' : ch;
  return on_drive;
}

int Layout(SampleCompany& c) {
  c.lay_out();
  // The installation's own backup passwords and key-file key, as the
  // installation helper makes them at setup.
  if (std::string why; !services::MakeInstallationSecrets(c.run().company().params().GetGlobalWinDir(), &why))
    throw std::runtime_error(why);
  MarkMasterItems(c);
  // The company's accounting takes the postings as text with the CSV copy
  // beside it (format 10).
  {
    std::vector<std::uint8_t> par = c.run().read_parameters();
    par.at(static_cast<std::size_t>(params::mzparam::RUZNAVERZEUCE.file_offset)) = 10;
    // Everyone works at the company's one place of work; an employee
    // entered during the month starts there too.
    platform::ByteView(par).set(params::param::FU_KODMISTOVYKONUZUJOBCE, kDemoPlaceOfWork);
    // The backups before the computation and the new month go to the
    // folder the suite gives a new company, inside the installation, and
    // to no diskette (the stored switch is 1 for "no").
    par.at(static_cast<std::size_t>(params::mzparam::POUZITDISKETU.file_offset)) = 1;
    const int width = params::mzparam::KOPIEDISK80.file_size - 1;
    const std::string backups = core::FromUtf8(core::CodeTable::Kamenicky, BackupFolder(c, width));
    if (backups.size() > static_cast<std::size_t>(width))
      throw std::runtime_error("záložní adresář je delší než " + std::to_string(width) + " znaků: " + backups);
    params::SetFileText(par, params::mzparam::KOPIEDISK80.file_offset, width, backups);
    c.run().write_parameters(par);
  }
  LayOutWindowData(c);
  const auto& sp = c.run().company().params();
  const bool in = c.run().options().state == 1;
  std::cout << c.name() << " (firma " << c.run().options().company << "), období " << c.run().options().month << "/"
            << c.run().options().year << (in ? " ve stavu IN, se vstupy měsíce" : " ve stavu OUT, k výpočtu") << ", "
            << c.employees().size() << " zaměstnanců:\n";
  for (const auto& e : c.employees())
    std::cout << "  " << Right(e.employee.personal_number, 4) << "  " << Left(e.name, 16) << e.what << "\n";
  std::cout << "Data období:      " << c.run().data_dir() << "\n"
            << "Uživatelé, práva: " << sp.GetUserLoginFilePath() << ", " << sp.GetUserRightsFilePath() << "\n"
            << "Zálohy:           " << params::DefaultBackupFolder(sp) << "\n"
            << "Startovací kód:   " << c.run().company().start_code() << "  (uživatel "
            << samples::kSampleUserLogin << ")\n";
  return 0;
}

int Results(SampleCompany& c) {
  const std::string master = c.run().read_data_file("MZ_KMEN.DTA");
  if (master.empty()) {
    std::cerr << "Soubor kmenů " << c.run().data_dir() << "MZ_KMEN.DTA chybí.\n";
    return 2;
  }
  std::map<std::int32_t, std::string> names;
  for (const auto& e : c.employees()) names[e.employee.id] = e.name;
  std::vector<DemoResult> results = ReadDemoResults(master);
  std::cout << Left("os.č.", 6) << Left("jméno", 16) << "     hrubá   pojistné       daň"
            << "     bonus    čistá\n";
  std::int64_t total = 0;
  for (DemoResult& r : results) {
    r.name = names.count(r.id) != 0 ? names[r.id] : std::to_string(r.id);
    std::cout << Left(std::to_string(r.personal_number), 6) << Left(r.name, 16) << Right(r.gross, 10)
              << Right(r.levies, 11) << Right(r.tax, 10) << Right(r.bonus, 10) << Right(r.net(), 9) << "\n";
    total += r.net();
  }
  std::cout << "Čistá mzda = hrubá − pojistné zaměstnance − daň + daňový bonus (Kč), čteno ze souboru\n"
            << c.run().data_dir() << "MZ_KMEN.DTA; k výplatě celkem " << total << " Kč.\n";
  return 0;
}

int Protocol(SampleCompany& c) {
  samples::TestCompanyPeriod period;
  period.year = static_cast<std::uint16_t>(c.run().options().year);
  period.month = static_cast<std::uint8_t>(c.run().options().month);
  period.state = 'O';
  period.after_computation = true;
  period.company_name = c.name();
  auto installed = period.Install();
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());
  if (records::PrintProtocol(0, nullptr) < 0) return 2;
  const std::string path = records::InstructionReportPath(0);
  const std::string stored = ReadWhole(path);
  std::cout << "Protokol instrukcí " << path << ":\n";
  std::size_t from = 0;
  while (from < stored.size()) {
    const std::size_t at = stored.find("\r\n", from);
    const std::size_t end = at == std::string::npos ? stored.size() : at;
    const std::string line = core::UnscrambleStoredText(std::string_view(stored).substr(from, end - from));
    std::cout << core::ToUtf8(core::CodeTable::Windows1250, line) << "\n";
    from = at == std::string::npos ? stored.size() : at + 2;
  }
  return 0;
}

int Pelmora(SampleCompany& c) {
  const std::string program = c.run().company().program_path();
  // The launcher's session of the user is held while the program runs, as
  // the launcher holds it while the user is logged in.
  // The launcher hands the session's token on in the environment.
  auto session = c.hold_session();
  ::setenv("PEL_DIALOG_HOST", "console", 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::cout << "Spouštím " << program << " " << c.run().company().start_code() << "\n" << std::flush;
  platform::SpawnOptions options;
  options.pass_session_token = true;
  const platform::ProcessResult r = platform::run_process(program, {c.run().company().start_code()}, options);
  session.reset();
  if (r.status != platform::ProcessStatus::Exited) {
    std::cout << "Pelmora se nespustila nebo neskončila řádně.\n";
    return 2;
  }
  std::cout << "Pelmora skončila s kódem " << r.exit_code << "\n";
  return r.exit_code;
}

// What the payroll program does once the console has computed the month:
// the month's report sets, the wage sheets of the month among them, which
// the windows over the month read.
bool MakeComputationReportSets(SampleCompany& c) {
  const base::TParamSpust_obj& sp = c.run().company().params();
  records::InitDfdFiles(sp.GetGlobalWinDir(), sp.GetGlobalWinDir());
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(false);
  bool made = false;
  {
    platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());
    made = payrolldata::CreateComputationReportSets();
  }
  params::ResetCompanyParams();
  base::SetNetworkLockingOn(locking);
  records::FreeDfdFiles();
  if (!made) std::cout << "Sestavy měsíce po výpočtu se nevytvořily.\n";
  return made;
}

// One action of the installed console on the company, started as the payroll
// program starts it: the period code and the action as arguments, the user's
// session held and its token handed on.
int Gorvax(SampleCompany& c, const std::string& action) {
  const std::string program = c.run().program_path();
  auto session = c.hold_session();
  platform::SpawnOptions options;
  options.pass_session_token = true;
  const platform::ProcessResult r = platform::run_process(program, {c.run().period_code(), action}, options);
  session.reset();
  if (r.status != platform::ProcessStatus::Exited) {
    std::cout << "Gorvax se nespustil nebo neskončil řádně.\n";
    return 2;
  }
  if (action == "225" && r.exit_code == 0 && !MakeComputationReportSets(c)) return 2;
  return r.exit_code;
}

}  // namespace

std::vector<DemoResult> ReadDemoResults(const std::string& bytes) {
  std::vector<DemoResult> out;
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= bytes.size(); off += kmen::kSize) {
    std::vector<std::uint8_t> record(bytes.begin() + static_cast<std::ptrdiff_t>(off),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(off + kmen::kSize));
    const master::FieldBytes m(record);
    DemoResult r;
    r.id = m.i32(kmen::ID_ZAM);
    if (r.id == 0) continue;
    r.personal_number = m.i32(kmen::OSCIS);
    r.gross = m.i32(kmen::ZDANPRIJEM) + m.i32(kmen::PRIJEMSRAZDAN);
    r.levies = m.i32(kmen::POJISTNEZAMNEC);
    r.tax = m.i32(kmen::DANZALOHA) + m.i32(kmen::DANSRAZKOU);
    r.bonus = m.i32(kmen::DANBONUS);
    out.push_back(r);
  }
  return out;
}

int RunDemoCompany(const std::vector<std::string>& args) {
  if (args.size() < 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = args[1];
  std::error_code ec;
  std::string root = fs::weakly_canonical(fs::absolute(args[2], ec), ec).string();
  if (root.empty() || !fs::is_directory(root + "/KOVRA/" + std::to_string(base::kProcessingYear))) {
    std::cerr << "V " << args[2] << " není nainstalovaná sada (chybí KOVRA/" << base::kProcessingYear << ").\n";
    return 2;
  }
  if (root.back() != '/') root += '/';
  if (command == "paraml") return WriteNewCompanyParameters(root, args, kDemoClerkCompany);
  int month = 1;
  if (args.size() > 3) {
    try {
      month = std::stoi(args[3]);
    } catch (const std::exception&) {
      month = 0;
    }
    if (month < 1 || month > 12) {
      std::cerr << "Měsíc musí být 1 až 12.\n";
      return 2;
    }
  }
  try {
    if (command == "layout") {
      // The clerk's company first, then the copy the demo computes; each
      // sets the start parameters of its own company while it is laid out.
      {
        SampleCompany clerk({.root = root, .company = kDemoClerkCompany, .month = month, .state = 1});
        if (const int rc = Layout(clerk); rc != 0) return rc;
      }
      std::cout << "\n";
      SampleCompany computed({.root = root, .company = kDemoComputedCompany, .month = month,
                              .company_id = kDemoComputedCompanyId, .state = 2, .name = kDemoComputedCompanyName});
      if (const int rc = Layout(computed); rc != 0) return rc;
      // The launcher offers a user the companies his rights name by their
      // company ID: the clerk may work in both.
      samples::WriteRights(computed.run().company().params(),
                               {{.user = samples::kSampleUserId, .company = SampleCompanyOptions{}.company_id,
                                 .rights = -1},
                                {.user = samples::kSampleUserId, .company = kDemoComputedCompanyId, .rights = -1}});
      return 0;
    }
    if (command == "pelmora") {
      SampleCompany clerk({.root = root, .company = kDemoClerkCompany, .month = month, .state = 1});
      return Pelmora(clerk);
    }
    SampleCompany company({.root = root, .company = kDemoComputedCompany, .month = month,
                           .company_id = kDemoComputedCompanyId, .state = 2, .name = kDemoComputedCompanyName});
    if (command == "code") {
      std::cout << company.run().period_code() << "\n";
      return 0;
    }
    if (command == "results") return Results(company);
    if (command == "protocol") return Protocol(company);
    if (command == "gorvax" && args.size() > 4) return Gorvax(company, args[4]);
  } catch (const std::exception& e) {
    std::cerr << "democompany: " << e.what() << "\n";
    return 2;
  }
  std::cerr << kUsage;
  return 2;
}

}  // namespace pel::tools
