// Format 55: the POHODA data packs of internal documents (code 55) and of
// commitment invoices (code 155), and the pre-assignment lines (code 255).
#include <string>

#include "accounting/outputs/family_five_texts.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {


// The declaration and the pack's start tag, on one line as the importer
// has always had them; the pack's end tag closes the file.
std::string PackHeader(const OutputSettings& s) {
  pel::xml::XmlTextWriter w("Windows-1250");
  w.Open("dat:dataPack")
      .Attribute("version", "2.0")
      .Attribute("id", "0")
      .Attribute("ico", D(s.company_id))
      .Attribute("programVersion", "2026")
      .Attribute("application", "Mzdy Kovra")
      .Attribute("note", "Import z mezd Kovra")
      .Attribute("xmlns:dat", "http://www.stormware.cz/schema/version_2/data.xsd")
      .Attribute("xmlns:int", "http://www.stormware.cz/schema/version_2/intDoc.xsd")
      .Attribute("xmlns:inv", "http://www.stormware.cz/schema/version_2/invoice.xsd")
      .Attribute("xmlns:typ", "http://www.stormware.cz/schema/version_2/type.xsd");
  // dat:dataPack is still open when the text is taken, so the result is not well-formed by itself;
  // the item written for each posting becomes its child.
  return w.TakeWritten();
}

// Finds the first entry whose debit and credit accounts both equal the posting's MDuc and Ducet.
// Without a table, with an empty one or without a match it leaves a hint in the message lines and
// returns an empty code; the caller writes the posting all the same.
std::string PreAssignmentCode(const Posting& p, OutputContext& ctx) {
  const PreAssignmentTable* table = ctx.services.PreAssignments();
  if (table == nullptr || table->entries.empty()) {
    ctx.message_lines.insert(
        "Nenalezeny předkontace...vyplňte si tabulku 2.4.5 (jinak budou účty pro předkontace nulové)");
    return {};
  }
  for (const PreAssignment& entry : table->entries)
    if (entry.debit_account == p.MDuc && entry.credit_account == p.Ducet)
      return T(W1250(entry.code));
  ctx.message_lines.insert("Nenalezeny účty předkontace MD " + D(p.MDuc) + " - Dal " + D(p.Ducet) +
                           " ...vyplňte si tabulku 2.4.5");
  return {};
}

std::string CentreLineName(OutputContext& ctx, int centre) {
  std::string name = T(DepartmentName(ctx, centre));
  if (ctx.settings.centre_replacement_switch) {
    const auto& table = ctx.settings.centre_name_replacements;
    // The table's keys are UTF-8 while the name is in Windows-1250, so the name is converted for
    // the search and the replacement converted back. A name without an entry stays as it is.
    const auto it = table.find(core::ToUtf8(core::CodeTable::Windows1250, name));
    if (it != table.end()) name = W1250(it->second);
  }
  return T(name);
}

}  // namespace

void WritePohodaPosting(int pass, Posting& p, OutputContext& ctx) {
  (void)pass;
  const OutputSettings& s = ctx.settings;
  const int code = s.format_code;
  // A negative counter means that nothing has been written in this run. The last line of this
  // method raises it to 0, so the dates and the pack header are set once. Code 255 skips both, as
  // its branch reads neither date and writes plain lines.
  if (ctx.run.item_counter < 0 && code != 255) {
    ctx.run.posting_date = PostingDateIso(s);
    ctx.run.export_date = TodayIso(s);
    ctx.main_lines.push_back(PackHeader(s));
  }
  const FamilyFiveTexts t = PrepareFamilyFiveTexts(p, ctx.format_number);
  const std::string accounting = PreAssignmentCode(p, ctx);
  const PreAssignmentTable* table = ctx.services.PreAssignments();
  const std::string numbering = table ? T(W1250(table->numbering)) : std::string();
  const std::string prefix = code == 155 ? "inv" : "int";

  if (code == 255) {
    // Only the previous posting is compared, so centres 12, 12, 7, 12 give three centre lines, the
    // last one naming 12 again.
    if (ctx.main_lines.empty() || !ctx.run.previous_centre || *ctx.run.previous_centre != p.NaklS)
      ctx.main_lines.push_back("#" + CentreLineName(ctx, p.NaklS));
    ctx.main_lines.push_back(P(accounting, 3, '0') + t.hundredths);
  } else {
    const std::string& date = ctx.run.posting_date;
    pel::xml::XmlTextWriter w = pel::xml::XmlTextWriter::Fragment();
    const auto element = [&](const std::string& name, const std::string& value) {
      w.Element(prefix + ":" + name, value);
    };
    const auto ids = [&](const std::string& name, const std::string& value) {
      w.Open(prefix + ":" + name).Element("typ:ids", value).Close();
    };
    w.Open("dat:dataPackItem").Attribute("version", "2.0").Attribute("id", "0");
    if (code == 155) {
      w.Open("inv:invoice").Attribute("version", "2.0").Open("inv:invoiceHeader");
      w.Element("inv:invoiceType", "commitment");
    } else {
      w.Open("int:intDoc").Attribute("version", "2.0").Open("int:intDocHeader");
    }
    if (!numbering.empty()) ids("number", U(numbering));
    element("date", date);
    element("dateTax", date);
    element("dateAccounting", date);
    ids("accounting", U(accounting));
    ids("centre", D(p.NaklS));
    ids("contract", U(t.unit));
    element("text", U(p.Nazev));
    element("note", "načteno z XML Mzdy Kovra");
    // The two notes differ by a blank, as the importer's samples do.
    element("intNote", std::string("Import dokladu z mezd ") + (code == 155 ? "" : " ") + "(" + ctx.run.export_date + ")");
    // Ends the header element, so that the summary becomes its sibling; without this Close it
    // would be nested in the header.
    w.Close();
    w.Open(prefix + (code == 155 ? ":invoiceSummary" : ":intDocSummary")).Open(prefix + ":homeCurrency");
    w.Element("typ:priceNone", U(T(t.amount)));
    // The summary, the document and the item are still open here and are left to Finish. The item
    // is converted as a whole to the encoding PackHeader declares, which is why record texts pass
    // through U first.
    ctx.main_lines.push_back(W1250(w.Finish()));
  }
  ctx.run.previous_centre = p.NaklS;
  // Any negative start counts as -1: a counter of -5 becomes 0 after the first posting, then 1, 2.
  // It has to stay behind the header check, which needs the old value.
  ctx.run.item_counter = std::max<std::int64_t>(ctx.run.item_counter, -1) + 1;
}

}  // namespace pel::accounting::outputs
