/*
 * Builds the whole export in memory and writes it once, after every ID has been looked up.
 * WriteEmployeeCsv decides who is exported and takes each line from EmployeeCsvLine, which pushes
 * its fields in the column order of kEmployeeCsvHeader. The two must change together, because a
 * field is tied to its heading by position alone. Each way out leaves its reason or its result in
 * the protocol.
 */
#include "codelists/engine/EmployeeCsvExport.h"

#include <cstdio>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/csv_field.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/Type_Pers_obj.h"
#include "platform/files/shared_file.h"

namespace pel::codelists {

namespace {

std::string Item(master::Type_Kmen_obj& e, std::string_view key) { return core::TrimSpaces(e.ItemText(key)); }

std::string DateField(master::Type_Kmen_obj& e, std::string_view key) {
  return core::DateToTextMask(e.ItemDate(key, true), "DD.MM.RRRR", false);
}

}  // namespace

std::string ProposedEmployeeCsvName(std::int32_t company_id, int year, int month, int count) {
  char buf[64];
  // Even four 32-bit values at their longest, 11 characters each, give 51 characters with the
  // underscores and the extension, so the 64-byte buffer does not cut the name.
  std::snprintf(buf, sizeof buf, "%08d_%d_%02d_%d.csv", static_cast<int>(company_id), year, month, count);
  return buf;
}

std::string EmployeeCsvLine(master::Type_Kmen_obj& e) {
  std::vector<std::string> f;
  f.push_back(Item(e, "Y1a"));
  const std::string kind = Item(e, "Y3f");
  // Any kind other than 1, 2 and 22, an empty one included, is exported as "HPP".
  f.push_back(kind == "1" ? "DPC" : (kind == "2" || kind == "22") ? "DPP" : "HPP");
  // The cast gives null when there is no personal record or it is of another type; the e-mail and
  // the identity document then stay empty.
  auto* personal = dynamic_cast<master::Type_Pers_obj*>(e.PersonalRecord());
  f.push_back(personal ? core::TrimSpaces(personal->ItemText("PE010")) : std::string());
  f.push_back(Item(e, "Y104b"));
  f.push_back(Item(e, "Y104a"));
  // Empty fields hold the place of columns that are not filled, here the unit. Leaving one out
  // would shift all later values under the wrong headings.
  f.emplace_back();
  f.emplace_back("NE");
  f.push_back(DateField(e, "Y3abc"));
  f.emplace_back();
  f.push_back(Item(e, "STR_Adresa"));
  f.emplace_back("CS");
  const std::string sex = Item(e, "Y2e");
  f.push_back(sex == "0" ? "MALE" : sex == "1" ? "FEMALE" : "");
  f.push_back(DateField(e, "Y2abc"));
  f.push_back(Item(e, "Y61f"));
  const bool resident = e.m().u8(master::kmen::REZIDENT) == 0;
  f.push_back(resident ? "ANO" : "NE");
  f.push_back(Item(e, "Y2fg"));
  std::string doc_type, doc_number, doc_country, tax_id, tax_state;
  // The last five columns are filled for non-residents only. They are pushed for residents too, as
  // empty fields, so that a line has 21 fields in either case.
  if (!resident) {
    if (personal != nullptr) {
      const master::TPersIdentityDocument doc = personal->PrimaryIdentityDocument(false);
      if (doc.kind != 0 && !core::TrimSpaces(doc.number).empty()) {
        // Indexed by the document kind; the empty first entry keeps kinds 1 to 4 in step with the
        // array.
        static const char* const kTypes[] = {"", "Pas", "Průkaz totožnosti", "Jiný doklad", "Řidičský průkaz"};
        // Kind 3 prefers the document's own name: with a blank name it gives "Jiný doklad". A kind
        // outside 1 to 4 gets an empty type, yet its number and country are still exported.
        doc_type = doc.kind == 3 && !core::TrimSpaces(doc.name).empty() ? core::TrimSpaces(doc.name)
                   : doc.kind >= 1 && doc.kind <= 4                      ? kTypes[doc.kind]
                                                                         : "";
        doc_number = core::TrimSpaces(doc.number);
        doc_country = core::TrimSpaces(doc.country);
      }
    }
    tax_id = Item(e, "Y2k");
    tax_state = Item(e, "Y109e");
  }
  for (std::string* s : {&doc_type, &doc_number, &doc_country, &tax_id, &tax_state}) f.push_back(*s);
  std::string line;
  for (const std::string& field : f) line += core::CsvField(field, ";") + ";";
  return line;
}

bool WriteEmployeeCsv(master::TExtObjectListKmen* employees, const std::string& folder, const std::string& file_name,
                      const std::vector<std::int32_t>& ids, core::TExtInfotext& protocol) {
  const std::string path = folder + file_name;
  if (employees == nullptr || employees->Count() == 0) {
    protocol.AddLine("Chybí data pro export...export neproveden.", core::kLineErrorEmphasised);
    return false;
  }
  std::string text = std::string(kEmployeeCsvHeader) + "\r\n";
  int count = 0;
  for (const std::int32_t id : ids) {
    master::Type_Kmen_obj* e = employees->FindById(id);
    // One unknown ID stops the whole export, even when lines of earlier employees are already
    // gathered.
    if (e == nullptr) {
      protocol.AddLine("Export do CSV neproveden, chyba čtení dat.", core::kLineErrorEmphasised);
      return false;
    }
    const std::string who = "Zaměstnanec idzam " + std::to_string(id);
    // The first reason that applies is the one reported, so a cancelled employee in state 20 gets
    // the cancellation message alone. A skipped employee does not stop the others.
    if (e->Cancelled) {
      protocol.AddLine(who + " je zrušený a nebude exportován.", core::kLineErrorEmphasised);
    } else if (e->WorkStatus() >= 20) {
      protocol.AddLine(who + " má ukončený poměr a nebude exportován.", core::kLineErrorEmphasised);
    } else if (Item(*e, "AN_Soubeh") == "A") {
      protocol.AddLine(who + " je souběh a nebude exportován.", core::kLineErrorEmphasised);
    } else {
      text += EmployeeCsvLine(*e) + "\r\n";
      ++count;
    }
  }
  if (count == 0) {
    protocol.AddLine(" ", core::kLinePlain);
    protocol.AddLine("Export neproveden, nenalezeny vhodné položky k exportu. ", core::kLineErrorEmphasised);
    return false;
  }
  std::string error;
  if (!platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), &error)) {
    protocol.AddLine("Export do CSV neproveden, soubor " + path + " nelze zapsat. " + error,
                     core::kLineErrorEmphasised);
    return false;
  }
  protocol.AddLine("Počet exportovaných položek : " + std::to_string(count), core::kLinePlain);
  protocol.AddLine("Export údajů byl do CSV úspěšně proveden.\rSoubor :" + path, core::kLineInfoEmphasised);
  protocol.AddLine(" ", core::kLinePlain);
  return true;
}

}  // namespace pel::codelists
