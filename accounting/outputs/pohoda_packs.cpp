// Format 55: the POHODA data packs of internal documents (code 55) and of
// commitment invoices (code 155), and the pre-assignment lines (code 255).
#include <string>

#include "accounting/outputs/family_five_texts.h"
#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {


std::string PackHeader(const OutputSettings& s) {
  return "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>"
         "<dat:dataPack version=\"2.0\" id=\"0\" ico=\"" +
         D(s.company_id) +
         "\" programVersion=\"2026\" application=\"Mzdy Kovra\" note=\"Import z mezd Kovra\""
         " xmlns:dat=\"http://www.stormware.cz/schema/version_2/data.xsd\""
         " xmlns:int=\"http://www.stormware.cz/schema/version_2/intDoc.xsd\""
         " xmlns:inv=\"http://www.stormware.cz/schema/version_2/invoice.xsd\""
         " xmlns:typ=\"http://www.stormware.cz/schema/version_2/type.xsd\">";
}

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
  std::string number;
  if (!numbering.empty())
    number = "<" + prefix + ":number><typ:ids>" + XmlEscaped(numbering) + "</typ:ids></" + prefix + ":number>";

  if (code == 255) {
    if (ctx.main_lines.empty() || !ctx.run.previous_centre || *ctx.run.previous_centre != p.NaklS)
      ctx.main_lines.push_back("#" + CentreLineName(ctx, p.NaklS));
    ctx.main_lines.push_back(P(accounting, 3, '0') + t.hundredths);
  } else {
    const std::string& date = ctx.run.posting_date;
    const auto element = [&prefix](const std::string& name, const std::string& value) {
      return "<" + prefix + ":" + name + ">" + value + "</" + prefix + ":" + name + ">";
    };
    const auto ids = [&prefix](const std::string& name, const std::string& value) {
      return "<" + prefix + ":" + name + "><typ:ids>" + value + "</typ:ids></" + prefix + ":" + name + ">";
    };
    std::string item = "<dat:dataPackItem version=\"2.0\" id=\"0\">";
    item += code == 155 ? "<inv:invoice version=\"2.0\"><inv:invoiceHeader><inv:invoiceType>commitment</inv:invoiceType>"
                        : "<int:intDoc version=\"2.0\"><int:intDocHeader>";
    item += number + element("date", date) + element("dateTax", date) + element("dateAccounting", date) +
            ids("accounting", XmlEscaped(accounting)) + ids("centre", D(p.NaklS)) +
            ids("contract", XmlEscaped(t.unit)) + element("text", XmlEscaped(p.Nazev)) +
            element("note", W1250("načteno z XML Mzdy Kovra"));
    if (code == 155) {
      item += "<inv:intNote>Import dokladu z mezd (" + ctx.run.export_date + ")</inv:intNote></inv:invoiceHeader>";
      item += "<inv:invoiceSummary><inv:homeCurrency><typ:priceNone>" + T(t.amount) +
              "</typ:priceNone></inv:homeCurrency></inv:invoiceSummary></inv:invoice></dat:dataPackItem>";
    } else {
      item += "<int:intNote>Import dokladu z mezd  (" + ctx.run.export_date + ")</int:intNote></int:intDocHeader>";
      item += "<int:intDocSummary><int:homeCurrency><typ:priceNone>" + T(t.amount) +
              "</typ:priceNone></int:homeCurrency></int:intDocSummary></int:intDoc></dat:dataPackItem>";
    }
    ctx.main_lines.push_back(std::move(item));
  }
  ctx.run.previous_centre = p.NaklS;
  ctx.run.item_counter = std::max<std::int64_t>(ctx.run.item_counter, -1) + 1;
}

}  // namespace pel::accounting::outputs
