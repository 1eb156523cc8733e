/*
 * Joins the withheld-tax statement and its four annexes and turns them into one DPZVD6 document.
 * The paths come either from the start parameters or from a folder, the constructor hands them to
 * the five stores, and LoadAll must have filled those stores before any output is asked for.
 * XmlBytes then walks the statement record and the annex rows and adds one XML record after
 * another. ExportXml runs WriteXml, which first checks the rows of annex 2 and only then has the
 * bytes built and written. Messages gather in one error context and in the optional protocol.
 */
#include "filings/tax/TaxStatementXml.h"

#include <algorithm>
#include <exception>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/TaxFilingXml.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/builtin/territorial_code_tables.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::tax {

namespace {

// Reads one field of the statement record as text. An exception is turned into an empty string
// here, so that one bad field does not stop the rest of the document.
std::string Value(const Type_DanPrijVyuct_obj& r, const TTaxField& f) {
  try {
    return TaxFieldValueText(r.RecordBuffer().Span(), f);
  } catch (const std::exception&) {
    return {};  // a value that cannot be read leaves its attribute out
  }
}

// The same rule for a row of any annex; WriteXml also relies on it, since an unreadable required
// value comes back empty and counts as missing there.
template <int N>
std::string RowValue(const Type_DanPrijPril_obj<N>& row, const TTaxField& f) {
  try {
    return TaxFieldValueText(row.Data(), f);
  } catch (const std::exception&) {
    return {};
  }
}

// Empty text stays empty and so gives no code at all, whereas text that is not a number, or is too
// large for an int, is looked up as code 0. std::stoi stops at the first non-digit, so "12a" is
// looked up as 12.
std::string EpoOffice(const std::string& text) {
  if (text.empty()) return text;
  int code = 0;
  try {
    code = std::stoi(text);
  } catch (const std::exception&) {
    code = 0;
  }
  return std::to_string(records::TaxOfficeFormCode(code));
}

std::string WithoutSpaces(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Builds the field of one month's employee count, which has no named constant. The counts are
// consecutive 16-bit values: month 3 gives item 5948 at kEmployeesOffset + 4. The month must be
// 1..12.
TTaxField Employees(int month) {
  return TTaxField{5945 + month, "", static_cast<std::uint16_t>(vd6::kEmployeesOffset + 2 * (month - 1)),
                   TaxFieldKind::UInt16, 0};
}

}  // namespace

// Without start parameters every path stays empty. Annex n is kept at index n - 1.
TTaxStatementPaths TTaxStatementPaths::FromStartParams() {
  TTaxStatementPaths p;
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    p.new_statement = sp->GetRz26NdpvFilePath();
    p.edited_statement = sp->GetRz26EdpvFilePath();
    for (int n = 1; n <= 4; ++n) {
      p.new_annex[static_cast<std::size_t>(n - 1)] = sp->GetRz26NdppFilePath(n);
      p.edited_annex[static_cast<std::size_t>(n - 1)] = sp->GetRz26EdppFilePath(n);
    }
  }
  return p;
}

// An empty folder gets no slash, so the bare file names are then relative to the current
// directory. The N names are the new files and the E names the edited ones, e.g. "RZ26NDPP3.DTA"
// and "RZ26EDPP3.DTA" for annex 3.
TTaxStatementPaths TTaxStatementPaths::InFolder(const std::string& folder) {
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  TTaxStatementPaths p;
  p.new_statement = dir + "RZ26NDPV.DTA";
  p.edited_statement = dir + "RZ26EDPV.DTA";
  for (int n = 1; n <= 4; ++n) {
    p.new_annex[static_cast<std::size_t>(n - 1)] = dir + "RZ26NDPP" + std::to_string(n) + ".DTA";
    p.edited_annex[static_cast<std::size_t>(n - 1)] = dir + "RZ26EDPP" + std::to_string(n) + ".DTA";
  }
  return p;
}

TDanPrij_obj::TDanPrij_obj(const TTaxStatementPaths& p)
    : statement_(p.new_statement, p.edited_statement),
      annex1_(p.new_annex[0], p.edited_annex[0]),
      annex2_(p.new_annex[1], p.edited_annex[1]),
      annex3_(p.new_annex[2], p.edited_annex[2]),
      annex4_(p.new_annex[3], p.edited_annex[3]) {}

// Returns 0 when all five parts are loaded, otherwise the code of the part that failed. The
// filters are moved into the lists, one for each annex.
std::uint8_t TDanPrij_obj::LoadAll(core::TItemFilter f1, core::TItemFilter f2, core::TItemFilter f3,
                                   core::TItemFilter f4) {
  if (const std::uint8_t r = statement_.Load(); r != 0) return r;
  // The braced list is evaluated in full before the loop tests it: annex 2 is loaded even when
  // annex 1 did not load, but annexes 3 and 4 are not touched until both results are Loaded.
  for (const core::LoadResult r : {annex1_.Load(std::move(f1)), annex2_.Load(std::move(f2))})
    if (r != core::LoadResult::Loaded) return static_cast<std::uint8_t>(r);
  for (const core::LoadResult r : {annex3_.Load(std::move(f3)), annex4_.Load(std::move(f4))})
    if (r != core::LoadResult::Loaded) return static_cast<std::uint8_t>(r);
  return 0;
}

// The records go out in the order D, P, O, F (annex 4), E (annex 3), B (annex 1), G, S and H
// (annex 2), so the annexes do not follow their numbers.
std::string TDanPrij_obj::XmlBytes() {
  const Type_DanPrijVyuct_obj& r = statement_;
  TTaxFilingDocument doc("DPZVD6", "09.03", pel::xml::FilingProductVersion());
  // A month's zero becomes empty text, so that a month holding nothing but zeros can be recognised
  // as empty further down.
  auto month_value = [&](int m, int k) {
    const std::string v = Value(r, Type_DanPrijVyuct_obj::MonthField(m, k));
    return v == "0" ? std::string() : v;
  };
  auto sum = [&](int k) { return Value(r, Type_DanPrijVyuct_obj::ColumnSumField(k)); };

  // The annual figures are partly column sums computed from the months and partly fields stored in
  // the record. The column number need not match the number in the attribute name: kc_dpzii02
  // takes column 4 and kc_dpzii03a column 5.
  TXmlAttributes d;
  d.Add("c_ufo_cil", EpoOffice(Value(r, vd6::c_ufo_cil)));
  d.Add("d_ins", Value(r, vd6::d_ins));
  d.Add("d_srazky", Value(r, vd6::d_srazky));
  d.Add("d_zjist", Value(r, vd6::d_zjist));
  d.Add("dokument", Value(r, vd6::dokument));
  d.Add("k_rozl", Value(r, vd6::k_rozl));
  d.Add("k_uladis", Value(r, vd6::k_uladis));
  d.Add("kc_dpzii01", sum(1));
  d.Add("kc_dpzii02", sum(4));
  d.Add("kc_dpzii03", Value(r, vd6::kc_dpzii03));
  d.Add("kc_dpzii03a", sum(5));
  d.Add("kc_dpzii04a", Value(r, vd6::kc_dpzii04a));
  d.Add("kc_dpzii08", Value(r, vd6::kc_dpzii08));
  d.Add("kc_dpzii09", sum(11));
  d.Add("kc_dpzii10", Value(r, vd6::kc_dpzii10));
  // Byte order of the names: poc_zam1, poc_zam10..12, poc_zam2..9.
  for (const int m : {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9})
    d.Add("poc_zam" + std::to_string(m), Value(r, Employees(m)));
  d.Add("uhrndopl", Value(r, vd6::uhrndopl));
  d.Add("uhrnprepl", Value(r, vd6::uhrnprepl));
  d.Add("vdadpz_typ", Value(r, vd6::vdadpz_typ));
  d.Add("zdobd_do", Value(r, vd6::zdobd_do));
  d.Add("zdobd_od", Value(r, vd6::zdobd_od));
  doc.AddRecord("VetaD", d);

  TXmlAttributes p;
  // The postal code is the one value changed on the way, "110 00" becoming "11000". It is
  // recognised by its item number.
  for (const TTaxField& f : {vd6::c_orient, vd6::c_pop, vd6::c_pracufo, vd6::dic, vd6::jmeno, vd6::naz_obce,
                             vd6::opr_jmeno, vd6::opr_postaveni, vd6::opr_prijmeni, vd6::prijmeni, vd6::psc,
                             vd6::sest_email, vd6::sest_jmeno, vd6::sest_prijmeni, vd6::sest_telef, vd6::sest_titul,
                             vd6::titul, vd6::typ_ds, vd6::ulice, vd6::zast_dat_nar, vd6::zast_ev_cislo, vd6::zast_ic,
                             vd6::zast_jmeno, vd6::zast_kod, vd6::zast_nazev, vd6::zast_prijmeni, vd6::zast_typ,
                             vd6::zkrobchjm})
    p.Add(f.xml, f.item == vd6::psc.item ? WithoutSpaces(Value(r, f)) : Value(r, f));
  doc.AddRecord("VetaP", p);

  // Column 3 goes to kc_dpzi03a, because cj_dpzi03 carries the month's text and not an amount.
  for (int m = 1; m <= 12; ++m) {
    TXmlAttributes o;
    o.Add("kc_dpzi01", month_value(m, 1));
    o.Add("kc_dpzi02", month_value(m, 2));
    o.Add("cj_dpzi03", r.MonthText(m));
    o.Add("kc_dpzi03a", month_value(m, 3));
    o.Add("kc_dpzi04", month_value(m, 4));
    o.Add("kc_dpzi05", month_value(m, 5));
    o.Add("kc_dpzi08", month_value(m, 8));
    o.Add("kc_dpzi09", month_value(m, 9));
    o.Add("kc_dpzi10", month_value(m, 10));
    o.Add("kc_dpzi11", month_value(m, 11));
    // This test has to stand before mesic is added; with the month number in it the record would
    // never be empty and all twelve months would be written.
    if (o.Empty()) continue;
    o.Add("mesic", std::to_string(m));
    doc.AddRecord("VetaO", o);
  }

  for (int i = 0; i < annex4_.Count(); ++i) {
    const auto& row = *annex4_.RecordAt(i);
    TXmlAttributes f;
    for (const TTaxField& x : {annex4::b_d_dodsraz, annex4::b_d_puvsraz, annex4::b_d_zadosti, annex4::b_kc_castka,
                               annex4::b_mesic_nespr, annex4::b_mesic_opr, annex4::b_pr_opr, annex4::b_rok_nespr,
                               annex4::b_rok_opr})
      f.Add(x.xml, RowValue(row, x));
    doc.AddRecord("VetaF", f);
  }
  for (int i = 0; i < annex3_.Count(); ++i) {
    const auto& row = *annex3_.RecordAt(i);
    TXmlAttributes e;
    for (const TTaxField& x : {annex3::d_dodsraz, annex3::d_puvsraz, annex3::kc_castka, annex3::mesic_nespr,
                               annex3::mesic_opr, annex3::pr_opr, annex3::rok_nespr, annex3::rok_opr})
      e.Add(x.xml, RowValue(row, x));
    doc.AddRecord("VetaE", e);
  }
  for (int i = 0; i < annex1_.Count(); ++i) {
    const auto& row = *annex1_.RecordAt(i);
    TXmlAttributes b;
    b.Add("c_obce_zuj", RowValue(row, annex1::c_obce_zuj), false);
    b.Add("c_zko", RowValue(row, annex1::c_zko));
    b.Add("naz_obce_zuj", RowValue(row, annex1::naz_obce_zuj));
    b.Add("naz_vykonu", RowValue(row, annex1::naz_vykonu));
    b.Add("naz_zko", RowValue(row, annex1::naz_zko));
    b.Add("poc_zam", RowValue(row, annex1::poc_zam), false);
    doc.AddRecord("VetaB", b);
  }

  for (int i = 1; i <= 3; ++i) {
    // The three refund rows have a fixed place in the statement record. The request date and the
    // second amount belong together: both are left out when there is no date and the amount is 0.
    const TTaxRefundRow g = r.RefundRow(i);
    const bool no_date = g.RequestDate == core::TYPDATUM{};
    TXmlAttributes a;
    if (!(no_date && g.Second == 0)) {
      // The date field is computed from the row number: row 2 is item 6119, one kRefundRowSize
      // after the start of the rows.
      TTaxField date{6117 + i, "", static_cast<std::uint16_t>(vd6::kRefundRowsOffset + vd6::kRefundRowSize * (i - 1)),
                     TaxFieldKind::Date, 0};
      a.Add("d_zadosti_06", Value(r, date));
    }
    a.Add("mesic_06", std::to_string(g.Month));
    a.Add("uhrnprepl_c", std::to_string(g.Refunded));
    if (!(no_date && g.Second == 0)) a.Add("uhrnprepl_z", std::to_string(g.Second));
    // Two attributes are left only when the date and second amount were omitted, and they are then
    // the month and the refunded amount. If both are "0" the row is unused. A row with a request
    // date is written even when its amounts are zero.
    const bool nothing = a.Items().size() == 2 && a.Items()[0].second == "0" && a.Items()[1].second == "0";
    if (!nothing) doc.AddRecord("VetaG", a);
  }

  TXmlAttributes s;
  // The totals use the same column numbers as the monthly records, so a column added to one place
  // is needed in the other as well. This record is written even when every sum is zero.
  const std::pair<const char*, int> sums[] = {{"s_kc_dpzi01", 1}, {"s_kc_dpzi02", 2},  {"s_kc_dpzi03a", 3},
                                              {"s_kc_dpzi04", 4}, {"s_kc_dpzi05", 5},  {"s_kc_dpzi08", 8},
                                              {"s_kc_dpzi09", 9}, {"s_kc_dpzi10", 10}, {"s_kc_dpzi11", 11}};
  for (const auto& [name, k] : sums) s.Add(name, sum(k), false);
  doc.AddRecord("VetaS", s);

  for (int i = 0; i < annex2_.Count(); ++i) {
    const auto& row = *annex2_.RecordAt(i);
    TXmlAttributes h;
    for (const TTaxField& x : annex2::kFields) h.Add(x.xml, RowValue(row, x));
    doc.AddRecord("VetaH", h);
  }
  return doc.Bytes();
}

bool TDanPrij_obj::WriteXml(const std::string& path) {
  // A row of the non-residents' list without a value the schema requires
  // makes the portal refuse the whole statement: no file is written.
  bool complete = true;
  // All rows are checked before giving up, so one attempt reports every incomplete non-resident.
  // The rows are numbered from 1 in the messages, and the missing fields are joined by commas.
  for (int i = 0; i < annex2_.Count(); ++i) {
    const auto& row = *annex2_.RecordAt(i);
    std::string names;
    for (const TTaxField& f : {annex2::h_k_stat, annex2::h_prijmeni, annex2::h_d_naroz, annex2::h_naz_obce})
      if (RowValue(row, f).empty()) names += (names.empty() ? "" : ", ") + std::string(f.xml);
    if (names.empty()) continue;
    complete = false;
    error_context_ += " - nevyplněné povinné údaje nerezidenta " + std::to_string(i + 1) + ": " + names;
    if (protocol_)
      protocol_->AddLine("Chyba, nerezident " + std::to_string(i + 1) + " (" + RowValue(row, annex2::h_prijmeni) +
                             ") nemá vyplněné povinné údaje: " + names,
                         core::kLineError);
  }
  if (!complete) return false;
  // The bytes are produced inside a callback, so XmlBytes runs under the control of
  // WriteFilingFile and not before it is called.
  return WriteFilingFile([this] { return XmlBytes(); }, path, error_context_, protocol_);
}

// WriteXml is passed on as the step to run, so the check of annex 2 applies to the export too.
void TDanPrij_obj::ExportXml(const std::string& path) {
  ExportFilingFile([this, &path] { return WriteXml(path); }, path, error_context_, protocol_);
}

}  // namespace pel::filings::tax
