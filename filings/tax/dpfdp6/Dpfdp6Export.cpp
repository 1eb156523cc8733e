/*
 * Turns the income confirmations behind a table view into one XML tax return file per employee and
 * keeps a protocol of the run. A menu click on an export tag asks for a target, fetches the view
 * and hands it to a short-lived writer. Its constructor looks up the record list; only when it
 * reports ready may Run be called, because the row loop uses the view and list without further
 * checks. For a row, the loop finds the master record, clears an old file, fills a document,
 * checks it against the schema and saves it. The menu object keeps the protocol and the last
 * counts between runs.
 */
#include "filings/tax/dpfdp6/Dpfdp6Export.h"

#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/tax/dpfdp6/dpfdp6_epo2.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "payrolldata/certificates/income_certificates.h"
#include "tableview/engine/U_WTIF.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::tax::dpfdp6 {

namespace fs = std::filesystem;

namespace {

// Adds in 64 bits so that an overflow is seen instead of wrapping: 2000000000 + 500000000 gives
// 2500000000, above the limit of 2147483647, and throws. A result in range comes back as decimal
// text, ready for an attribute.
std::string Sum32(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Hodnota " + std::to_string(sum) + " je mimo rozsah celého čísla.");
  return std::to_string(sum);
}

std::string MasterText(master::Type_Kmen_obj& k, int code) { return pel::core::TrimSpaces(k.ItemTextByCode(code, 0)); }

// The children of the first block (n = 1 to 4), then of the second (1 to
// 8); a child without a birth number is left out.
void AddChildren(TXMLDPFDP6& form, const payrolldata::Type_PotZdP_obj& c) {
  // The birth number is tested before the element is added, so a skipped child leaves no empty
  // element behind. The slash is taken out: "123456/7890" is stored as "1234567890".
  const auto add = [&form](const payrolldata::Type_PotZdpSlevaDeti_obj& child) {
    const std::string birth = pel::core::TrimSpaces(child.BirthNumber());
    if (birth.empty()) return;
    TXMLVetaA& a = form.VetaA().Add();
    a.Set_vyzdite_jmeno(pel::core::TrimSpaces(child.FirstName()));
    a.Set_vyzdite_prijmeni(pel::core::TrimSpaces(child.Surname()));
    a.Set_vyzdite_r_cislo(core::RemoveChar(birth, U'/'));
  };
  for (int n = 1; n <= 4; ++n) add(payrolldata::Type_PotZdpSlevaDeti_obj(c.ChildEntry(false, n)));
  for (int n = 1; n <= 8; ++n) add(payrolldata::Type_PotZdpSlevaDeti_obj(c.ChildEntry(true, n)));
}

}  // namespace

std::string Dpfdp6BaseName(const std::string& file_name) {
  // The first dot counts, not the last: "dane.v2.xml" gives "dane". A name that starts with a dot
  // gives an empty base, not the fallback.
  const std::size_t dot = file_name.find('.');
  return dot == std::string::npos ? std::string(kBaseWithoutDot) : file_name.substr(0, dot);
}

// The ID keeps employees with the same surname apart. Base "DPFDP6", surname "A/B" and ID 12 give
// "DPFDP6_A_B_12.xml".
std::string Dpfdp6FileName(const std::string& base, const std::string& surname, std::int32_t id) {
  std::string safe = surname;
  for (char& ch : safe) {
    // The comparison needs the unsigned value: where char is signed, the bytes of accented UTF-8
    // letters are negative and would all count as below 0x20.
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '/' || ch == '\\' || u < 0x20 || u == 0x7F) ch = '_';
  }
  return base + "_" + safe + "_" + std::to_string(id) + ".xml";
}

void FillDpfdp6Document(xml::TXMLDocument& document, payrolldata::Type_PotZdP_obj& c, master::Type_Kmen_obj& k,
                        const std::string& company_name, const std::string& tax_office,
                        const std::function<void()>& after_name) {
  // Dereferenced without a test; FileSteps skips an employee whose record is null before it calls
  // this function.
  master::IPersonalRecord& d = *k.PersonalRecord();
  const auto pers = [&d](const char* key) { return pel::core::TrimSpaces(d.PersonalItemText(key)); };
  TXMLPisemnost& root = GetPisemnost(document);
  root.Set_verzeSW(pel::xml::FilingProductVersion());
  root.Set_nazevSW("Kovra");
  TXMLDPFDP6& form = root.Form();
  form.Set_verzePis("02.01");
  TXMLVetaD& vd = form.VetaD();
  vd.Set_uv_rozsah("Z");
  TXMLVetaP& vp = form.VetaP();
  // Spaces inside the code go too, so "110 00" becomes "11000".
  vp.Set_psc(core::RemoveSpaces(pel::core::TrimSpaces(c.Text(payrolldata::kPzpPostalCode))));
  vp.Set_c_orient(MasterText(k, 439));
  // The house number is a number: without one the attribute stays out.
  if (const std::string house = MasterText(k, 386); !house.empty()) vp.Set_c_pop(house);
  vp.Set_ulice(MasterText(k, 385));
  vp.Set_email(pers("PE011"));
  vp.Set_jmeno(pel::core::TrimSpaces(c.Name(payrolldata::kPzpFirstName)));
  vp.Set_prijmeni(pel::core::TrimSpaces(c.Name(payrolldata::kPzpSurname)));
  // Called once both names are set and before the rest, because the callback of FileSteps reads
  // them back from the half-filled document. The protocol therefore already names the employee if
  // a later step throws, for example a sum out of range. An empty function is allowed.
  if (after_name) after_name();
  // A non-zero item 14 writes only the PE002 text; zero writes the fixed Czech nationality and
  // state instead. The two sets never appear together.
  if (k.ItemIntegerByCode(14, 0) != 0) {
    vp.Set_c_pasu(pers("PE002"));
  } else {
    vp.Set_st_prislus("ČR");
    vp.Set_stat("ČESKÁ REPUBLIKA");
  }
  vp.Set_rodnepr(MasterText(k, 259));
  vp.Set_titul(MasterText(k, 379));
  vp.Set_k_stat(MasterText(k, 389));
  vp.Set_naz_obce(core::utf8_upper(MasterText(k, 387)));
  // The form takes a birth number of digits or none at all: a foreigner
  // without one has the attribute left out.
  if (const std::string birth = core::RemoveChar(pel::core::TrimSpaces(c.BirthNumber()), U'/'); !birth.empty()) vp.Set_rod_c(birth);
  vd.Set_dokument(kDpfdpDocumentMark);
  vd.Set_k_uladis("DPF");
  vd.Set_c_ufo_cil(tax_office);
  vd.Set_audit("N");
  vd.Set_manz_prijmeni(pers("PE022"));
  vd.Set_manz_jmeno(pers("PE023"));
  // Two unset parts read "0" each: no spouse's number then.
  const std::string spouse = pers("PE025") + pers("PE026");
  if (spouse != "00" && !spouse.empty()) vd.Set_manz_r_cislo(spouse);
  vd.Set_kc_zalzavc(std::to_string(c.TotalAdvances()));
  vd.Set_uv_rozsah("Z");
  // The start, the end and the year are fixed texts describing one period, so they have to change
  // together.
  vd.Set_zdobd_od("01.01.2026");
  vd.Set_zdobd_do("31.12.2026");
  vd.Set_rok("2026");
  vd.Set_dap_typ("B");
  vd.Set_pln_moc("N");
  vd.Set_m_detiztpp("0");
  vd.Set_m_deti("0");
  TXMLVetaO& vo = form.VetaO();
  // A first value only; the income sum replaces it below.
  vo.Set_kc_zd6("0");
  AddChildren(form, c);
  form.VetaB().Set_pril_ztraty("0");
  // One sum feeds all the income fields: 300000 and 20000 give "320000", which goes into kc_prij6
  // and kc_zd6p and from there, by reading back, into kc_zd6, both kc_zakldan fields and the
  // employer row. The order of these lines matters, since a getter must not run before its source
  // is set.
  const std::string income =
      Sum32(c.Amount(payrolldata::kPzpIncomeTo31), c.Amount(payrolldata::kPzpAdditionalIncome));
  vo.Set_kc_prij6(income);
  vo.Set_kc_zd6p(income);
  vo.Set_kc_zd6(vo.Get_kc_zd6p());
  vo.Set_kc_zakldan(vo.Get_kc_zd6());
  vo.Set_kc_zakldan23(vo.Get_kc_zd6());
  vd.Set_kc_vyplbonus(
      Sum32(c.Amount(payrolldata::kPzpBonusPaid), c.Amount(payrolldata::kPzpBonusDifference)));
  // The single employer row repeats figures already in the document, so it has to come after the
  // advances, the income and the bonus are set.
  TXMLVetabx& vb = form.Vetab().Add();
  vb.Set_kc_zalzavcp(vd.Get_kc_zalzavc());
  vb.Set_kc_prij6p(vo.Get_kc_prij6());
  vb.Set_kc_vyplbonusp(vd.Get_kc_vyplbonus());
  vb.Set_zamestnavatel(company_name);
}

// ---- the writer ---------------------------------------------------------------------------

Tdpfdp6Xml::Tdpfdp6Xml(tableview::TExtTableIndexFilter* view, core::TExtInfotext& protocol, std::string company_name,
                       std::string tax_office)
    : view_(view), protocol_(protocol), company_name_(std::move(company_name)), tax_office_(pel::core::TrimSpaces(tax_office)) {
  // The cast gives null when the view holds another kind of list, which then counts as no data.
  // The list stays the view's property, so the view must outlive the writer.
  if (view_ != nullptr) list_ = dynamic_cast<payrolldata::TExtObjectListPotZdP*>(view_->EOLPotZdP.get());
  ready_ = list_ != nullptr && list_->CountOf(list_->PrectiIndexOL()) > 0;
  if (!ready_) {
    RestoreIndex();
    core::ShowInfoBox(kNoExportData, 'W');
  }
}

// Returns at once without a view or list, or when the view's index is -1, so it may also be called
// on a writer that is not ready, as ExportXml does.
void Tdpfdp6Xml::RestoreIndex() {
  if (view_ == nullptr || list_ == nullptr || view_->AktIndexOL == -1) return;
  view_->AktIndexOL = list_->PrectiIndexOL();
  (void)list_->NastavAktualIndexOL(view_->AktIndexOL);
}

// Call only when Ready() is true. Counters and the file list start afresh, so they describe the
// latest run, while the protocol is appended to. The summary lines follow even when FileSteps
// stops early.
void Tdpfdp6Xml::Run(const std::string& chosen_path) {
  exported_ = 0;
  errors_ = 0;
  written_.clear();
  protocol_.AddLine(kExportHeading, core::kLineHeading);
  if (!FileSteps(chosen_path)) core::ShowInfoBox(kStopBox, 'E');
  protocol_.AddLine(" ", core::kLinePlain);
  protocol_.AddLine("Počet exportovaných položek : " + std::to_string(exported_),
                    exported_ > 0 ? core::kLineInfo : core::kLineError);
  // The counter goes up once per failed employee or stop, not per protocol line: a document
  // refused with three findings writes four error lines but adds 1.
  if (errors_ > 0) {
    protocol_.AddLine("Export do XML byl proveden s chybami.", core::kLineErrorEmphasised);
    protocol_.AddLine("Počet Chyb :" + std::to_string(errors_), core::kLineErrorEmphasised);
  } else {
    protocol_.AddLine("Export do XML byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
  protocol_.AddLine(kClosingNotice, core::kLineInfoEmphasised);
}

// True means that the loop reached its end, even if single employees failed; those show only in
// the error counter. False comes from an unusable tax office number or an old file that cannot be
// removed.
bool Tdpfdp6Xml::FileSteps(const std::string& chosen_path) {
  const fs::path chosen(chosen_path);
  // A path without a folder part leaves this empty, and the files then go to the current
  // directory.
  std::string folder = chosen.parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  protocol_.AddLine("Exportní adresář : " + folder, core::kLinePlain);
  protocol_.AddLine("Název souboru je upravován automaticky", core::kLinePlain);
  // The form requires the tax office (up to four digits); without it no
  // file the portal takes can be written.
  if (tax_office_.empty() || tax_office_.size() > 4 || tax_office_.find_first_not_of("0123456789") != std::string::npos ||
      tax_office_.find_first_not_of('0') == std::string::npos) {
    // Reached by an empty value, more than four characters, a non-digit or nothing but zeros: "45"
    // and "0451" pass, "45a" and "000" do not.
    Error("Chyba, v parametrech firmy není vyplněno číslo finančního úřadu (P401): \"" + tax_office_ +
          "\"... export ukončen.");
    ++errors_;
    return false;
  }
  const std::string base = Dpfdp6BaseName(chosen.filename().string());
  const int index = list_->PrectiIndexOL();
  core::TExtObjectList* rows = list_->GetIndexList(index);
  const int count = list_->CountOf(index);
  master::TExtObjectListKmen* masters = view_->EOLKmen.get();
  for (int i = 0; i < count; ++i) {
    auto* c = dynamic_cast<payrolldata::Type_PotZdP_obj*>(rows->Items(i));
    // A row of another type is passed over silently and changes neither counter.
    if (c == nullptr) continue;
    const std::int32_t id = c->EmployeeId();
    master::Type_Kmen_obj* k = masters != nullptr ? masters->FindById(id, -1) : nullptr;
    if (k == nullptr) {
      core::ShowInfoBox(kEmployeeNotFound, 'E');
      Error("Interni chyba .... Idzam nenalezen..export ukončen.");
      ++errors_;
      continue;
    }
    const std::string surname = pel::core::TrimSpaces(c->Name(payrolldata::kPzpSurname));
    const std::string name = Dpfdp6FileName(base, surname, id);
    const fs::path target = fs::path(folder) / name;
    // symlink_status looks at the link itself, so even a link with a missing target counts as
    // existing, and remove deletes the link, not what it points to. The old file goes before the
    // checks below, so an employee refused there is not left with a file from an earlier run.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)) && (!fs::remove(target, ec) || ec)) {
      Error("Chyba, soubor : " + name + "je již vytvořen a nelze smazat.... export byl přerušen.");
      ++errors_;
      return false;
    }
    if (k->PersonalRecord() == nullptr) {
      Error("Chyba, u zaměstnance " + surname + " Id_zam: " + std::to_string(id) +
            " se nenačetli personální data- jeho xml výstup bude vynechán.");
      ++errors_;
      continue;
    }
    xml::TXMLDocument document;
    FillDpfdp6Document(document, *c, *k, company_name_, tax_office_, [&] {
      TXMLVetaP& vp = GetPisemnost(document).Form().VetaP();
      protocol_.AddLine(" ", core::kLinePlain);
      protocol_.AddLine("Soubor : " + name, core::kLinePlain);
      protocol_.AddLine("Zaměstnanec : " + vp.Get_prijmeni() + " " + vp.Get_jmeno() + " Id_zam: " + std::to_string(id),
                        core::kLinePlain);
    });
    // Set before the schema check, so that the checked bytes and the saved file are made from the
    // same document, both with the same flag.
    document.SetDeclaration("1.0", "Windows-1250");
    // A confirmation the published schema refuses is not kept: told with
    // the employee, the place and the value.
    const std::vector<xml::TSchemaFinding> findings =
        xml::PublishedSchemaFindings(kDpfdp7SchemaName, document.SaveToBytes(false));
    if (!findings.empty()) {
      for (const xml::TSchemaFinding& finding : findings)
        Error("Chyba, u zaměstnance " + surname + " Id_zam: " + std::to_string(id) +
              " schéma podání odmítá: " + xml::FindingLine(finding));
      Error("Soubor " + name + " nebyl uložen: schéma podání ho odmítá (viz výše).");
      ++errors_;
      continue;
    }
    std::string error;
    // The exception leaves Run as well and is caught in ExportXml. The list and the counter below
    // change only after a successful save, so they stay in step.
    if (!document.SaveToFile(target.string(), false, &error)) throw xml::XmlError(error);
    written_.push_back(target.string());
    ++exported_;
  }
  return true;
}

// ---- the menu ------------------------------------------------------------------------------

const std::vector<TExportMenu13Item>& ExportMenu13Items() {
  // Built on the first call and kept, so the returned reference stays valid. The tags are those
  // that Click switches on; 12 and 20 have no case there and do nothing.
  static const std::vector<TExportMenu13Item> items = {
      {"MenZrusPom", "-", "", 20, "edit"},
      {"MenZrusAkt", "Zruš/Obnov aktuální položku", "Zruš/Obnov aktuální položku", 3, "edit"},
      {"MenZrusVyb", "Zrušit/Obnovit vybrané", "Zrušit/Obnovit vybrané (označené)", 4, "edit"},
      {"PMenZrusPom", "-", "", 20, "popup"},
      {"PMenZrusAkt", "Zruš/Obnov aktuální", "Zruš/Obnov aktuální položku", 3, "popup"},
      {"PMenZrusVyb", "Zruš/Obnov vybrané", "Zruš/Obnov vybrané (označené)", 4, "popup"},
      {"MenXML", "--> XML", "", 12, "menu"},
      {"MenXMLVse", "Všechny", "", 0, "xml"},
      {"MenXMLOzn", "Jen Označené", "", 1, "xml"},
      {"MenPortal", "-> Daňový Portál", "", 30, "main3"},
  };
  return items;
}

// Only these four bindings get a default; the other functions may stay empty and are tested before
// use. The defaults read the parameters when called, not here, so a later change of the parameters
// is seen.
TExportMenu13::TExportMenu13(TDpfdp6MenuBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.export_folder) bindings_.export_folder = [] { return params::CompanyExportDirOfRun(); };
  if (!bindings_.company_name) bindings_.company_name = [] { return pel::core::TrimSpaces(params::CompanyParams().GetCompanyName()); };
  if (!bindings_.tax_office) bindings_.tax_office = [] { return pel::core::TrimSpaces(params::CompanyParams().ItemText("P401")); };
  if (!bindings_.open_url)
    bindings_.open_url = [](const std::string& address) {
      (void)core::OpenUrlInBrowser(address, core::GetPreferredBrowser());
    };
}

void TExportMenu13::Click(int tag) {
  switch (tag) {
    case 3:
    case 4:
      if (bindings_.row_action) bindings_.row_action(tag);
      return;
    case 0:
    case 1: ExportXml(tag); return;
    case 30: OpenTaxPortal(); return;
    default: return;
  }
}

// A host from the bindings wins over the settings. The path begins with "/", so the host is given
// without one at its end.
std::string TExportMenu13::PortalAddress() const {
  const std::string host = bindings_.portal_host.empty() ? core::GetMapLinkSettings().tax_portal_host
                                                          : bindings_.portal_host;
  return host + kPortalPath;
}

void TExportMenu13::OpenTaxPortal() { bindings_.open_url(PortalAddress()); }

void TExportMenu13::ExportXml(int choice) {
  std::string name = kProposedFileName;
  std::string folder = bindings_.export_folder();
  try {
    // Without a bound dialog the export goes on with the proposed name and the export folder.
    if (bindings_.ask_output_file && !bindings_.ask_output_file(name, folder, "XML")) return;
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba ukládací dialog ") + e.what(), 'W');
    return;
  }
  // Created once and then reused, which is why later runs append to the same lines.
  if (!protocol_) protocol_ = std::make_unique<core::TExtInfotext>();
  const auto show = [this] {
    if (bindings_.show_protocol) bindings_.show_protocol(*protocol_);
  };
  show();
  if (!bindings_.data_hook) {
    core::ShowInfoBox(kNoExportData, 'W');
    return;
  }
  tableview::TExtTableIndexFilter* view = bindings_.data_hook(choice);
  // Cleared only here: a cancelled dialog or an unbound data hook returns earlier and leaves the
  // counts of the previous run.
  last_exported_ = 0;
  last_errors_ = 0;
  const auto release = [this] {
    if (bindings_.release_data) bindings_.release_data();
  };
  try {
    // With a null view the company data are not asked for; the constructor then shows the no-data
    // box and the writer is not ready.
    Tdpfdp6Xml writer(view, *protocol_, view != nullptr ? bindings_.company_name() : std::string(),
                      view != nullptr ? bindings_.tax_office() : std::string());
    if (writer.Ready()) {
      std::string path = folder;
      if (!path.empty() && path.back() != '/') path += '/';
      writer.Run(path + name);
    }
    // Taken over only when Run has returned; if it throws, both stay 0 even when some files were
    // saved.
    last_exported_ = writer.ExportedCount();
    last_errors_ = writer.ErrorCount();
    // Must come before the release, while the view and its list may still be used.
    writer.RestoreIndex();
  } catch (const std::exception& e) {
    // What the export does not expect ends it without its summary; the
    // files saved before stay.
    release();
    show();
    core::ShowInfoBox(e.what(), 'E');
    return;
  }
  // The writer ended with the try block, so nothing here holds the view any more. The catch branch
  // makes its own release call, so each path after the hook releases once.
  release();
  // The window shows what the run appended.
  show();
}

}  // namespace pel::filings::tax::dpfdp6
