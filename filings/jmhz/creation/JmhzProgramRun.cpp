/*
 * Gathers what the report creation needs from the running program into one JmhzCreationInputs and
 * hands it to CreateJmhzReport. Plain values such as the period, the paths and the rates are read
 * at once; the premium statement, the completion of the company items, the disabled share and the
 * loading of the employees are passed as callbacks, which run only when the creation calls them.
 * The callbacks capture locals of RunJmhzCreation by reference and the employee sources keep
 * pointers into its lists, so those locals have to outlive the call. The run stands under the JMHZ
 * lock from its start to its return.
 */
#include "filings/jmhz/creation/JmhzProgramRun.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/inform/F_Inform.h"
#include "filings/jmhz/creation/JmhzCreation.h"
#include "filings/jmhz/creation/JmhzKmenSource.h"
#include "filings/jmhz/creation/JmhzLock.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/pvpoj/PvpojCompanySource.h"
#include "filings/pvpoj/PvpojStatement.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "reports/statistics/U_S_ZPS.h"
#include "tableview/engine/U_WTIF.h"

namespace fs = std::filesystem;

namespace pel::filings::jmhzcreation {
namespace {

using pvpoj::TPvpSPRec;

// The counts are unsigned 16-bit fields in the statement record and the amounts 32-bit ones; a
// count up to 32767 passes the cast to the signed type unchanged.
JmhzPvpojTotals TotalsOf(const TPvpSPRec& r) {
  JmhzPvpojTotals t;
  t.base_a = r.I32(TPvpSPRec::kBezniZaklad);
  t.premium_a = r.I32(TPvpSPRec::kBezniPojistne);
  t.base_b = r.I32(TPvpSPRec::kZachranariZaklad);
  t.premium_b = r.I32(TPvpSPRec::kZachranariPojistne);
  t.base_c = r.I32(TPvpSPRec::kRizikZaklad);
  t.premium_c = r.I32(TPvpSPRec::kRizikPojistne);
  t.employer_premium = r.I32(TPvpSPRec::kZamestnavatelCelkem);
  t.employee_premium = r.I32(TPvpSPRec::kPojistneZamestnance);
  t.premium_total = r.I32(TPvpSPRec::kPojistneCelkem);
  t.employer_discount_count = static_cast<std::int16_t>(r.U16(TPvpSPRec::kSlevaZamestnavatelePocet));
  t.employer_discount_bases = r.I32(TPvpSPRec::kSlevaZamestnavateleZaklad);
  t.employer_discount = r.I32(TPvpSPRec::kSlevaZamestnavatele);
  t.pensioner_discount_count = static_cast<std::int16_t>(r.U16(TPvpSPRec::kZamestnanciPocet));
  t.pensioner_discount_bases = r.I32(TPvpSPRec::kZamestnanciZaklad);
  t.pensioner_discounts = r.I32(TPvpSPRec::kZamestnanciSlevy);
  t.fruit_discount_count = static_cast<std::int16_t>(r.U16(TPvpSPRec::kOvocnariPocet));
  t.fruit_discount_bases = r.I32(TPvpSPRec::kOvocnariZaklad);
  t.fruit_discounts = r.I32(TPvpSPRec::kOvocnariSlevy);
  t.premium_to_pay = r.I32(TPvpSPRec::kPojistneUhrada);
  return t;
}

// A file that is not there counts as removed, so callers need no check of their own. False comes
// only after the user has seen the message, so callers just stop.
bool RemoveOrTell(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  if (fs::remove(path, ec) && !ec) return true;
  core::ShowInfoBox("Soubor :" + path + " nelze smazat, kontaktujte firmu Kovra, s.r.o.", 'W');
  return false;
}

// The statement of the month: the edited one when the user keeps it, else
// computed anew.
bool LoadPvpojTotals(const std::string& period_dir, JmhzPvpojTotals& totals) {
  const std::string edited = pvpoj::EditedStatementPath(period_dir);
  std::error_code ec;
  // The question comes only when an edited statement exists, and only Yes gives it up: any other
  // answer keeps the file, which is then read below.
  if (fs::exists(edited, ec) &&
      core::InformYesNo("Vytvořit znovu?",
                        "Soubor PVPOJ byl editován - provedli jste v něm změny\rChcete jej vytvořit znovu?\r{Pokud "
                        "ne, načteme do hlášení upravená data}",
                        false) == core::mrYes) {
    if (!RemoveOrTell(edited)) return false;
    platform::dialog_host().process_events();
  }
  TPvpSPRec record;
  // Looked up anew, as the file may just have been deleted above. An edited statement that is kept
  // but cannot be read ends the loading with false; it is not silently replaced by a computed one.
  if (fs::exists(edited, ec)) {
    if (!pvpoj::ReadPvpojStatement(period_dir, record)) return false;
    totals = TotalsOf(record);
    return true;
  }
  // The new statement replaces the month's one whole when it is written: a
  // creation stopped while it computes leaves the earlier one in place,
  // never a month without a statement.
  if (!pvpoj::CreatePvpojStatement(period_dir, pvpoj::CompanyPvpojSource(), record)) return false;
  totals = TotalsOf(record);
  return true;
}

// Errors and warnings keep their kind, any other kind becomes a plain line, and the order of the
// lines stays that of the protocol.
core::TExtInfotext ProtocolText(const JmhzProtocol& protocol) {
  core::TExtInfotext text;
  for (const JmhzProtocolLine& line : protocol.lines) {
    const std::uint8_t kind = line.kind == JmhzLineKind::Error     ? core::kLineError
                              : line.kind == JmhzLineKind::Warning ? core::kLineWarning
                                                                   : core::kLinePlain;
    text.AddLine(line.text, kind);
  }
  return text;
}

// The settlements of the reconciliation file, their refunds computed and
// stored anew first (a settlement whose data fail says so and keeps the
// refunds of the last good run). An employee's settlement is the last one
// with his ID. No file: no settlements.
void LoadSettlements(payrolldata::TExtObjectListRZD& list, std::vector<payrolldata::Type_VypRZD_obj>& refunds,
                     std::unordered_map<std::int32_t, const payrolldata::Type_RZD_obj*>& settlement_of,
                     std::unordered_map<std::int32_t, const payrolldata::Type_VypRZD_obj*>& refund_of) {
  std::error_code ec;
  // This return and the two below leave both maps empty, so the employees simply get no settlement
  // and no refund and the creation goes on.
  if (list.GetFileName().empty() || !fs::exists(platform::resolve_path_case(list.GetFileName()), ec)) return;
  try {
    if (list.Load({}) != core::LoadResult::Loaded) return;
  } catch (const std::exception&) {
    return;  // another year's file, told by the list
  }
  (void)list.RunReconciliation(false);
  // Plain assignment makes a later item win: employee IDs 7, 9, 7 leave the third item under 7.
  // The map points into the list, so the list must neither be reloaded nor destroyed while the map
  // is in use.
  for (int i = 0; i < list.Count(); ++i)
    if (const payrolldata::Type_RZD_obj* r = list.GetItem(i)) settlement_of[r->EmployeeId()] = r;
  // The vector has to reach its final content before the loop below takes the addresses of its
  // elements; adding to it later could move them and leave the pointers dangling.
  if (!payrolldata::ReadRefundFile(platform::resolve_path_case(list.RefundFilePath()), refunds)) refunds.clear();
  for (const payrolldata::Type_VypRZD_obj& v : refunds) refund_of[v.EmployeeId()] = &v;
}

// Null stands for a file that did not load, whether told by the result or by an exception. The
// caller tests the pointer and leaves the certificates of the employees unset, so a bad file does
// not stop the creation.
template <class List>
std::unique_ptr<List> LoadCertificates() {
  auto list = std::make_unique<List>();
  try {
    if (list->Load({}) == core::LoadResult::Loaded) return list;
  } catch (const std::exception&) {
  }
  return nullptr;
}

int ParamInt(params::TParam& p, const char* key) { return static_cast<int>(p.ItemValue(key)); }

std::string WithoutSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

}  // namespace

void CompleteJmhzCompanyParameters(params::TParam& p) {
  // The lock result is kept, not acted on at once: without the lock the items are still completed
  // in p, and only the writing is left out.
  const bool locked = p.ReadRecord(true) == base::TReadLockResult::Read;
  bool changed = false;
  // SetItemByKey stands before the "or" so that it runs even when something has changed already;
  // the other way round, the first change would keep all later items from being set.
  const auto set = [&](const char* key, const std::string& value) { changed = p.SetItemByKey(key, value) || changed; };
  // The record keeps the two states under keys of its own.
  changed = regbuilder::ApplyRegistrationDefaults(regbuilder::CompanyParameterAccess(p));
  // The file keeps no place for the once-only mark P303, so every run finds
  // it unset: only empty items of the record-sheet address are filled, and
  // what the user wrote there stays.
  if (!p.ItemBool("P303")) {
    // An item holding only spaces counts as empty and is filled as well.
    const auto fill = [&](const char* key, const std::string& value) {
      if (core::TrimSpaces(p.ItemText(key)).empty()) set(key, value);
    };
    fill("p050", p.ItemText("P001"));
    fill("p052", p.ItemText("P012"));
    fill("p053", p.ItemText("P011"));
    fill("p054", p.ItemText("P046"));
    // A postcode may be stored as "60200" or "602 00"; without its spaces both are split the same
    // way.
    const std::string postcode = WithoutSpaces(p.ItemText("P013"));
    // "60200" gives "602 00". The size test matters for short texts: substr(3, 2) throws when the
    // text has fewer than three characters.
    fill("p055", postcode.substr(0, 3) + " " + (postcode.size() > 3 ? postcode.substr(3, 2) : std::string()));
    set("P303", "1");
  }
  if (!locked) return;
  // A record that was locked but not changed is given back unwritten; without the Unlock it would
  // stay locked for others although this work is done.
  if (changed)
    (void)p.WriteRecord(true);
  else
    p.Unlock();
}

void ShowJmhzCreationProtocol(const JmhzProtocol& protocol) {
  if (!protocol.HasMarkedLines()) return;
  core::TProtocolWindowSettings settings;
  settings.caption = "Protokol tvorby JMHZ";
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(ProtocolText(protocol), settings);
}

// Returns false before anything is read or built when there are no start parameters, when the lock
// is held elsewhere or when the company parameters cannot be opened.
bool RunJmhzCreation(std::uint8_t state) {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return false;
  // Declared ahead of the lists and sources below, so it is destroyed after them and the lock
  // outlasts all use of the period's data.
  JmhzLockGuard lock(sp->GetPeriodTabDir(false));
  if (!lock.held()) return false;

  // Owns the parameters only when they were opened just for this run. When the program already has
  // them, p points to the shared ones and own stays empty, so they are not freed here.
  std::unique_ptr<params::TParam> own;
  params::TParam* p = params::CompanyParamsOrNull();
  if (p == nullptr) {
    own = params::TParam::Open();
    p = own.get();
  }
  if (p == nullptr) return false;

  JmhzCreationInputs in;
  in.report_path = sp->GetJmhzTabFilePath();
  in.state_out = p->IsStateOut();
  in.month = p->GetMonth();
  in.year = p->GetYear();
  in.normal_run_mode = sp->IsNormalRunMode();
  in.p924 = p->ItemText("P924");
  in.p925 = p->ItemText("P925");
  in.p088 = p->ItemText("P088");
  std::error_code ec;
  in.advance_certificates = fs::exists(sp->GetPzpFilePath(), ec);
  in.withholding_certificates = fs::exists(sp->GetPzpsFilePath(), ec);
  in.company.p018 = ParamInt(*p, "P018");
  in.company.p004 = ParamInt(*p, "P004");
  in.company.p301 = p->ItemBool("P301");
  in.company.p233 = ParamInt(*p, "P233");
  in.company.p302 = ParamInt(*p, "P302");
  in.company.p031 = ParamInt(*p, "P031");
  const core::TYPOBDOBI period{static_cast<std::uint8_t>(in.month), static_cast<std::uint16_t>(in.year)};
  in.rates.employer_normal = static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, period));
  in.rates.employer_rescue = static_cast<double>(payrolldata::EmployerSocialRate(true, false, false, period));
  in.rates.employer_high_risk = static_cast<double>(payrolldata::EmployerSocialRate(false, true, false, period));
  in.rates.employee = payrolldata::ProcSPPrac(1, 0, in.year);
  const std::string period_dir = sp->GetPeriodDataDir(in.month);
  // The statement is loaded or computed only when the creation asks for it, so a run that stops
  // earlier neither puts the question about an edited statement nor replaces the month's computed
  // one.
  in.pvpoj = [&](JmhzPvpojTotals& t) { return LoadPvpojTotals(period_dir, t); };
  in.complete_company = [&p] { CompleteJmhzCompanyParameters(*p); };
  in.disabled_share = [](JmhzDisabledShare& share) {
    std::array<std::string, 3> texts;
    // The texts come in the order share, average, disabled. They are copied even when the check
    // fails, and the returned flag is what tells the two cases apart.
    const bool ok = reports::CheckMandatoryShare(texts);
    share.share = texts[0];
    share.average = texts[1];
    share.disabled = texts[2];
    return ok;
  };

  // Filled by in.prepare but declared out here, because the sources and their lookup functions
  // refer to them until CreateJmhzReport returns.
  payrolldata::TExtObjectListPersCis reg(10);
  tableview::TExtTableIndexFilter view;
  payrolldata::TExtObjectListNazMPol wage_items;
  payrolldata::TExtObjectListMvpZuj places;
  // Owns the sources, while in.employees holds bare pointers to them. Through unique_ptr the
  // sources stay in place when this vector grows, so those pointers remain valid.
  std::vector<std::unique_ptr<JmhzKmenSource>> sources;
  // Last year's settlements with their refunds (months 1 to 3) and
  // certificates (January), by employee ID.
  payrolldata::TExtObjectListRZD settlements(payrolldata::kRzdLabelYear);
  std::vector<payrolldata::Type_VypRZD_obj> refunds;
  std::unordered_map<std::int32_t, const payrolldata::Type_RZD_obj*> settlement_of;
  std::unordered_map<std::int32_t, const payrolldata::Type_VypRZD_obj*> refund_of;
  std::unique_ptr<payrolldata::TExtObjectListPotZdP> advance;
  std::unique_ptr<payrolldata::TExtObjectListPotZdPs> withholding;
  in.guid_register = &reg;
  in.save_register = [&reg] { return reg.SaveAll(); };
  // Only a register that throws while loading or a missing master list makes this fail.
  // Settlements, certificates, wage items and places that cannot be loaded just leave the matching
  // parts of the sources unset.
  in.prepare = [&] {
    try {
      (void)reg.Load(nullptr);
      (void)reg.BeginEdit();
    } catch (const std::exception&) {
      (void)core::InformOk("Chyba", "Nepodařilo se načíst soubor GUI formulářů - tvorba souboru přerušena.");
      return false;
    }
    // The master list with the wage sheets of the month, every employee:
    // the creation's own filter decides who is reported.
    view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj&) { return true; }, {}, in.month, in.month, 1, false, true,
                               true, true);
    if (!view.EOLKmen) return false;
    if (in.month <= 3) LoadSettlements(settlements, refunds, settlement_of, refund_of);
    if (in.advance_certificates) advance = LoadCertificates<payrolldata::TExtObjectListPotZdP>();
    if (in.withholding_certificates) withholding = LoadCertificates<payrolldata::TExtObjectListPotZdPs>();
    const bool have_items = wage_items.Load(nullptr) == core::LoadResult::Loaded;
    // The place of work each form names (its municipality and ZÚJ code)
    // comes from the company's list of places.
    const bool have_places = places.Load(nullptr) == core::LoadResult::Loaded;
    master::TExtObjectListKmen& list = *view.EOLKmen;
    for (int i = 0; i < list.Count(); ++i) {
      auto* e = dynamic_cast<master::Type_Kmen_obj*>(list.Items(i));
      if (e == nullptr) {
        // An entry of another type keeps its place as a null pointer, so a position in
        // in.employees is still the position in the master list.
        in.employees.push_back(nullptr);
        continue;
      }
      auto source = std::make_unique<JmhzKmenSource>(*e, in.month, in.year, &view);
      const std::int32_t id = e->EmployeeId();
      if (const auto it = settlement_of.find(id); it != settlement_of.end()) source->settlement = it->second;
      if (const auto it = refund_of.find(id); it != refund_of.end()) source->refund = it->second;
      if (advance) source->advance_certificate = advance->FindByEmployeeId(id);
      if (withholding) source->withholding_certificate = withholding->FindByEmployeeId(id);
      // The lookup is set only when its list was loaded, so an unset function means no list, while
      // nullopt means that the list has no such number.
      if (have_items)
        source->wage_items = [&wage_items](int n) -> std::optional<JmhzWageItemFlags> {
          payrolldata::Type_NazMPol_obj* item = wage_items.FindByNumber(n);
          if (item == nullptr) return std::nullopt;
          return JmhzWageItemFlags{item->ItemValue("Dan"), item->ItemValue("PruZP")};
        };
      if (have_places)
        source->places = [&places](int n) -> std::optional<JmhzPlaceOfWork> {
          const payrolldata::Type_MvpZuj_obj* place = places.FindByNumber(n);
          // A place counts only with a number of its own and a ZÚJ code other than 0; otherwise
          // the result is the same as for a number the list does not have.
          if (place == nullptr || !payrolldata::HasPlaceOfWorkNumber(*place) || place->ZujCode() == 0) return std::nullopt;
          // The report record keeps its texts in Windows-1250.
          return JmhzPlaceOfWork{core::FromUtf8(core::CodeTable::Windows1250, place->MunicipalityName()),
                                 std::to_string(place->ZujCode()),
                                 core::FromUtf8(core::CodeTable::Windows1250, place->Address())};
        };
      // The pointer has to be taken before the move: after the next line source is empty, while
      // the object itself stays where it is.
      in.employees.push_back(source.get());
      sources.push_back(std::move(source));
    }
    return true;
  };
  JmhzCreationResult result;
  const bool ok = CreateJmhzReport(state, in, result);
  // Shown after a failed creation too, since the protocol may hold the reason for it.
  ShowJmhzCreationProtocol(result.protocol);
  return ok;
}

}  // namespace pel::filings::jmhzcreation
