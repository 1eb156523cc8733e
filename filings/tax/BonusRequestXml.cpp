/*
 * Turns the stored monthly bonus request into the DPZMB1 document and saves it. Value reads one
 * field as the text of its attribute, and both the building of the bytes and the check for missing
 * values go through it, so the check judges the text that would be filed. ExportXml goes through
 * WriteXml, which builds and writes the document only when MissingRequired finds nothing.
 */
#include "filings/tax/BonusRequestXml.h"

#include <exception>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/TaxFilingXml.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/builtin/territorial_code_tables.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::tax {

namespace {

// The filing's text of one field, which departs from the stored value for two items: the tax
// office and kc_ponech.
std::string Value(const TMesDanBon_obj& r, const TTaxField& f) {
  try {
    std::string v = TaxFieldValueText(r.RecordBuffer().Span(), f);
    if (f.item == mb1::c_ufo_cil.item && !v.empty()) {
      int code = 0;
      try {
        // A stored office that does not start with a number, or is too large for an int, is looked
        // up as code 0 instead of losing the attribute through the outer catch.
        code = std::stoi(v);
      } catch (const std::exception&) {
        code = 0;
      }
      v = std::to_string(records::TaxOfficeFormCode(code));
    }
    // A zero here counts as no value, while the other amounts keep their "0".
    if (f.item == mb1::kc_ponech.item && v == "0") v.clear();
    return v;
  } catch (const std::exception&) {
    return {};  // a value that cannot be read leaves its attribute out
  }
}

// The attributes are added in the order of the list.
void AddAll(TXmlAttributes& a, const TMesDanBon_obj& r, std::initializer_list<TTaxField> fields) {
  for (const TTaxField& f : fields) a.Add(f.xml, Value(r, f));
}

}  // namespace

std::string TZastresMesDanBon_obj::XmlBytes() const {
  using namespace mb1;
  TTaxFilingDocument doc("DPZMB1", "02.04", pel::xml::FilingProductVersion());
  TXmlAttributes d, p, v;
  AddAll(d, bonus_,
         {bonus_mesic, bonus_rok, c_ufo_cil, d_bonus, dokument, k_uladis, kc_bonus_celk, kc_bonus_vl, kc_ponech,
          kc_zalohy, zad_typ});
  AddAll(p, bonus_,
         {c_orient, c_pop, c_pracufo, dic, jmeno, naz_obce, opr_jmeno, opr_postaveni, opr_prijmeni, prijmeni, psc,
          sest_jmeno, sest_prijmeni, sest_telef, sest_titul, titul, typ_ds, ulice, zast_dat_nar, zast_ev_cislo,
          zast_ic, zast_jmeno, zast_kod, zast_nazev, zast_prijmeni, zast_typ, zkrobchjm});
  AddAll(v, bonus_,
         {kc_vraceni, vr_pbu, vr_c_komds, vr_k_bank, vr_sp_symb, vr_naz_bank, vr_c_obce, vr_c_orient, vr_c_pop,
          vr_jmeno, vr_prijmeni, vr_titul, vr_ulice, vr_naz_obce, vr_psc, vr_zpusob});
  doc.AddRecord("VetaD", d);
  doc.AddRecord("VetaP", p);
  doc.AddRecord("VetaV", v);
  return doc.Bytes();
}

std::vector<std::string> TZastresMesDanBon_obj::MissingRequired() const {
  using namespace mb1;
  std::vector<std::string> missing;
  for (const TTaxField& f : {k_uladis, dokument, c_ufo_cil, bonus_mesic, bonus_rok, kc_bonus_celk, kc_zalohy,
                             kc_bonus_vl, d_bonus, dic, typ_ds}) {
    // An empty office stays empty and an office converted to 0 comes back as "0"; both count as
    // missing. A whole-number amount of 0 reads as "0" and passes as filled in.
    const std::string v = Value(bonus_, f);
    // An office 0 is none of the code list, a month 0 no month of the year.
    const bool zero_is_none = f.item == c_ufo_cil.item || f.item == bonus_mesic.item;
    if (v.empty() || (zero_is_none && v == "0")) missing.emplace_back(f.xml);
  }
  return missing;
}

bool TZastresMesDanBon_obj::WriteXml(const std::string& path) {
  const std::vector<std::string> missing = MissingRequired();
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    // The portal refuses the whole request without them: no file is written.
    error_text_ += " - nevyplněné povinné údaje: " + names;
    // The protocol is optional; without one the names are still kept in the error text.
    if (protocol_) protocol_->AddLine("Chyba, nevyplněné povinné údaje žádosti: " + names, core::kLineError);
    return false;
  }
  return WriteFilingFile([this] { return XmlBytes(); }, path, error_text_, protocol_);
}

void TZastresMesDanBon_obj::ExportXml(const std::string& path) {
  ExportFilingFile([this, &path] { return WriteXml(path); }, path, error_text_, protocol_);
}

}  // namespace pel::filings::tax
