/*
 * Turns the stored settlement into the XML filing and saves it under the name and folder settled
 * with the user. The export function loads the file pair into a holder object, attaches the
 * protocol and starts ExportToFile, which reaches XmlBytes through WriteXml. XmlBytes gathers
 * attributes line by line, and XmlAttribute reads each value by item number and returns an empty
 * text for one that is to be left out. Success is judged by whether the protocol gained error
 * lines.
 */
#include "filings/withholding/WithholdingSettlementXml.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "filings/tax/TaxFilingExport.h"
#include "filings/tax/TaxFilingXml.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/builtin/territorial_code_tables.h"
#include "xml/writers/FilingProgram.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::filings::withholding {

namespace {


// Strips spaces and tabs only; line breaks stay. The result points into the argument's characters
// and must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text has to be a number: "451" gives 451, while "45a" gives 0 because only two of its
// three characters were used. Empty text and numbers beyond int make stoi throw and also give 0.
int NumberOrZero(std::string_view text) {
  try {
    std::size_t used = 0;
    const std::string t(Trim(text));
    const int v = std::stoi(t, &used);
    return used == t.size() ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// An empty folder stays empty instead of becoming "/", which lets the export recognise that no
// folder was given and fall back to the company's one.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// Counts both error kinds. The protocol may already hold errors from earlier work, so the figure
// means something only as a difference between two calls.
int ErrorLines(const core::TExtInfotext& protocol) {
  int n = 0;
  for (const auto& line : protocol.Lines())
    if (line.Kind == core::kLineError || line.Kind == core::kLineErrorEmphasised) ++n;
  return n;
}

}  // namespace

TSrazDanPrij_obj::TSrazDanPrij_obj(const TWithholdingPaths& paths) : settlement_(paths.new_file, paths.edited_file) {}

// A code outside the item range is not an error: 7200 returns true with empty text and 0. Inside
// the range, a number the record does not hold, such as 6901, returns false.
bool TSrazDanPrij_obj::GetRowItemByCode(int code, std::string& text, std::int32_t& value) const {
  text.clear();
  value = 0;
  if (code < kWithholdingFirstItem || code > kWithholdingLastItem) return true;
  return settlement_.GetItem(code, text, value);
}

std::string TSrazDanPrij_obj::FormatItemValue(std::string_view text, int) { return std::string(Trim(text)); }

// An explicit value wins over the item, and a negative item without one gives an empty text.
// Empty, "-" and "--" mean that the attribute is left out, so the "--" which the creation puts
// into k_rozl is not filed. A "0" is dropped only with zero_omitted: a month cell of 0 disappears,
// while a kc_dpsii05 of 0 is filed as "0".
std::string TSrazDanPrij_obj::XmlAttribute(int item, bool zero_omitted, const std::string* explicit_value) const {
  std::string value;
  if (explicit_value != nullptr || item < 0) {
    value = explicit_value ? std::string(Trim(*explicit_value)) : std::string();
  } else {
    std::int32_t number = 0;
    (void)GetRowItemByCode(item, value, number);
    // The stored office number is translated to the code used on the form. An empty value skips
    // this, since it would otherwise be converted as 0 and could no longer be recognised as
    // missing.
    if (item == vd2::c_ufo_cil.item && !value.empty())
      value = std::to_string(records::TaxOfficeFormCode(NumberOrZero(value)));
    value = FormatItemValue(value, item);
  }
  if (value.empty() || value == "-" || value == "--" || (zero_omitted && value == "0")) return {};
  return value;
}

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// One record line: the element with the attributes the value rules keep.
void RecordLine(pel::xml::XmlTextWriter& out, const char* name, const Attributes& attributes) {
  // The element is written even if all its values are empty. Callers that want no empty line test
  // AnyValue first; VetaP is written without that test.
  out.Open(name);
  for (const auto& [attribute, value] : attributes)
    if (!value.empty()) out.Attribute(attribute, value);
  out.Close();
}

bool AnyValue(const Attributes& attributes) {
  return std::any_of(attributes.begin(), attributes.end(), [](const auto& a) { return !a.second.empty(); });
}

}  // namespace

std::string TSrazDanPrij_obj::XmlBytes() const {
  // Pisemnost and DPSVD2 stay open while the record lines are written, which makes those lines
  // children of DPSVD2.
  pel::xml::XmlTextWriter out("Windows-1250", {"", "\r\n"});
  out.Open("Pisemnost").Attribute("nazevSW", "Kovra").Attribute("verzeSW", pel::xml::FilingProductVersion());
  out.Open("DPSVD2").Attribute("verzePis", "09.03");

  struct Named {
    const char* name;
    int item;
  };
  Attributes d;
  // Items 7095 and 7104 are the totals of columns 1 and 10, which VetaS files again under other
  // names. Part II has no copies of its own for them, so the two places cannot differ in amount,
  // though a 0 is written here and left out there.
  for (const Named& a : {Named{"c_drp", vd2::c_drp.item}, Named{"c_ufo_cil", vd2::c_ufo_cil.item},
                         Named{"d_ins", vd2::d_ins.item}, Named{"d_zjist", vd2::d_zjist.item},
                         Named{"dapdps_forma", vd2::dapdps_forma.item}, Named{"dokument", vd2::dokument.item},
                         Named{"k_rozl", vd2::k_rozl.item}, Named{"k_uladis", vd2::k_uladis.item},
                         Named{"kc_dpsii01", 7095}, Named{"kc_dpsii04", 7104},
                         Named{"kc_dpsii05", vd2::kc_dpsii05.item}, Named{"lh_odv", vd2::lh_odv.item},
                         Named{"zdobd_do", vd2::zdobd_do.item}, Named{"zdobd_od", vd2::zdobd_od.item}})
    d.emplace_back(a.name, XmlAttribute(a.item, false));
  if (AnyValue(d)) RecordLine(out, "VetaD", d);

  Attributes p;
  // The attribute name comes from the field table here, so a field whose xml name is empty, such
  // as annex_count, must not be added to this list.
  for (const TTaxField& f : {vd2::c_orient, vd2::c_pop, vd2::c_pracufo, vd2::dic, vd2::jmeno, vd2::naz_obce,
                             vd2::opr_jmeno, vd2::opr_postaveni, vd2::opr_prijmeni, vd2::prijmeni, vd2::psc,
                             vd2::sest_email, vd2::sest_jmeno, vd2::sest_prijmeni, vd2::sest_telef, vd2::sest_titul,
                             vd2::titul, vd2::typ_ds, vd2::ulice, vd2::zast_dat_nar, vd2::zast_ev_cislo, vd2::zast_ic,
                             vd2::zast_jmeno, vd2::zast_kod, vd2::zast_nazev, vd2::zast_prijmeni, vd2::zast_typ,
                             vd2::zkrobchjm}) {
    std::string value = XmlAttribute(f.item, false);
    // A post code keyed with a blank between its groups is filed without it.
    if (f.item == vd2::psc.item) value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
    p.emplace_back(f.xml, std::move(value));
  }
  RecordLine(out, "VetaP", p);

  for (int m = 1; m <= 12; ++m) {
    Attributes o;
    // Zero amounts are left out. Columns 4, 5 and 8 are not filed at all, neither here nor among
    // the totals in VetaS.
    auto cell = [&](const char* name, int column) {
      o.emplace_back(name, XmlAttribute(vd2::MonthCell(m, column).item, true));
    };
    cell("kc_dpsi01", 1);
    cell("kc_dpsi02", 2);
    cell("kc_dpsi03", 3);
    cell("kc_dpsi06", 6);
    o.emplace_back("cj_dpsi07", XmlAttribute(vd2::Reference(m).item, true));
    cell("kc_dpsi07", 7);
    o.emplace_back("kc_dpsi08a", XmlAttribute(vd2::Column8a(m).item, true));
    cell("kc_dpsi09", 9);
    cell("kc_dpsi10", 10);
    // This test must come before mesic is added, because the month number is never empty and would
    // make every month count as filled. A month with only zeros and no reference gets no line.
    if (!AnyValue(o)) continue;
    const std::string month = std::to_string(m);
    // The month number is not an item of the record, hence item -1 with the value passed
    // explicitly.
    o.emplace_back("mesic", XmlAttribute(-1, false, &month));
    RecordLine(out, "VetaO", o);
  }

  Attributes s;
  for (const Named& a : {Named{"s_kc_dpsi01", 7095}, Named{"s_kc_dpsi02", 7096}, Named{"s_kc_dpsi03", 7097},
                         Named{"s_kc_dpsi06", 7100}, Named{"s_kc_dpsi07", 7101},
                         Named{"s_kc_dpsi08a", vd2::total_8a.item}, Named{"s_kc_dpsi09", 7103},
                         Named{"s_kc_dpsi10", 7104}})
    s.emplace_back(a.name, XmlAttribute(a.item, true));
  if (AnyValue(s)) RecordLine(out, "VetaS", s);
  return out.Finish();
}

bool TSrazDanPrij_obj::WriteXml(const std::string& path) {
  return tax::WriteFilingFile([this] { return XmlBytes(); }, path, error_text_, protocol_);
}

void TSrazDanPrij_obj::ExportToFile(const std::string& path) {
  // The lambda holds path by reference and is therefore valid only during this call.
  tax::ExportFilingFile([this, &path] { return WriteXml(path); }, path, error_text_, protocol_);
}

bool ExportWithholdingSettlementXml(core::TExtInfotext& protocol, const TWithholdingPaths& paths,
                                    const std::string& export_folder) {
  std::string name = "DPSVD2.XML";
  std::string folder = WithSeparator(export_folder);
  if (folder.empty())
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) folder = WithSeparator(sp->GetCompanyExportDir());
  if (!tax::AskTaxFilingFile(name, folder, "XML")) return false;
  const std::string path = folder + name;
  try {
    // The count is taken before the export so that older errors do not spoil the result: 2 before
    // and 2 after is a success, 2 before and 3 after a failure.
    const int errors = ErrorLines(protocol);
    TSrazDanPrij_obj holder(paths);
    // A missing or unreadable settlement has told its message; the filing
    // is written from the record as it then stands.
    (void)holder.Load();
    holder.SetProtocol(&protocol);
    holder.ExportToFile(path);
    return ErrorLines(protocol) == errors;
  } catch (const std::exception&) {
    // The failure goes into the protocol and does not leave this function as an exception, so the
    // caller sees only false, the same result as when the question is declined.
    protocol.AddLine("Chyba při ukládání dat do souboru : " + path, core::kLineError);
    return false;
  }
}

}  // namespace pel::filings::withholding
