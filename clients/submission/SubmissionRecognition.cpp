#include "clients/submission/SubmissionRecognition.h"
#include "clients/submission/SubmissionText.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace pel::clients::submission {

namespace {

using Doc = TSubmissionDocument;

int RefineSickLeave(int kind, const Doc& doc) {
  switch (kind) {
    case 1:
      return Doc::Attribute(doc.FirstElement("RELDP"), "version").empty() ? 1 : 3;
    case 5: {
      const std::string year = TrimWhiteSpace(doc.FirstText("rok").value_or("2016"));
      if (year == "2009") return 5;
      if (year == "2010") return 6;
      if (year == "2011") return 7;
      if (year == "2012") return 9;
      if (year == "2013" || year == "2014") return 10;
      if (year == "2015") return 11;
      return 13;
    }
    case 8:
      if (doc.HasElement("VENDOR")) return doc.HasElement("kontaktniEmail") ? 16 : 14;
      if (xmlNode* row = doc.FirstElement("datovaVeta"); row != nullptr && doc.FirstElement("exekuce", row) != nullptr)
        return 12;
      return 8;
    case 17: {
      const auto version = Doc::AttributeIfAny(doc.FirstElement("DZDPN"), "verze");
      return version && *version == "2020.0" ? 17 : 18;
    }
    default:
      return kind;
  }
}

// The element name of a kind as the document writes it: as in the table,
// else in upper case ("" when neither occurs).
std::string FoundName(const Doc& doc, const std::string& name) {
  if (name.empty()) return "";
  if (doc.HasElement(name)) return name;
  if (const std::string upper = AsciiUpper(name); doc.HasElement(upper)) return upper;
  return "";
}

void TakeVsNam(TRecognition& r, xmlNode* element, const char* vs = "vs", const char* nam = "nam") {
  r.variable_number = Doc::Attribute(element, vs);
  r.employer_name = Doc::Attribute(element, nam);
}

void Counted(TRecognition& r, const std::string& caption, int count) {
  r.form_count = count;
  r.info_lines.push_back(caption + std::to_string(count));
}

void DescribeSickLeave(TRecognition& r, const Doc& doc) {
  switch (r.kind) {
    case 1:
      TakeVsNam(r, doc.FirstElement("RELDP"));
      Counted(r, "Počet ev.listů :", doc.CountElements("RELDP") - 1);
      break;
    case 2:
    case 4:
      TakeVsNam(r, doc.FirstElement("comp"));
      Counted(r, "Počet přihlášek - odhlášek :", doc.CountElements("employee"));
      break;
    case 3:
      TakeVsNam(r, doc.FirstElement("comp"));
      Counted(r, "Počet ev.listů :", doc.CountElements("eldp09"));
      break;
    case 5: case 6: case 7: case 9: case 10: case 11: case 13:
      r.variable_number = doc.FirstText("vs").value_or("");
      r.employer_name = doc.FirstText("nazev").value_or("");
      break;
    case 8: case 12: case 14: case 16: {
      xmlNode* row = doc.FirstElement("datovaVeta");
      if (row != nullptr) {
        r.variable_number = doc.FirstText("VSZamestnavatel", row).value_or("");
        r.employer_name = doc.FirstText("nazevZamestnavatel", row).value_or("");
      }
      Counted(r, "Počet žádostí - NEMPRI :", doc.CountElements("datovaVeta"));
      break;
    }
    case 17:
    case 18:
      TakeVsNam(r, doc.FirstElement("DZDPN"));
      r.info_lines.emplace_back("DZDPN");
      break;
    case 19:
      TakeVsNam(r, doc.FirstElement("DZNP"));
      r.info_lines.emplace_back("DZNP");
      break;
    default:
      break;
  }
}

void DescribeESubmission(TRecognition& r, const Doc& doc) {
  if (r.kind == 24) {
    r.variable_number = doc.FirstText("vs").value_or("");
    r.employer_name = doc.FirstText("nazev").value_or("");
    const std::string action = TrimWhiteSpace(doc.FirstText("typpodani", doc.FirstElement("podaniOzuspoj")).value_or(""));
    if (action == "1") r.annotation = "(přihlášení)";
    if (action == "2") r.annotation = "(ukončení)";
    if (action == "3") r.annotation = "(storno)";
  }
  if (r.kind == 34) {
    xmlNode* head = doc.FirstElement("hlavicka");
    const auto month = doc.FirstText("mesic", head);
    const auto year = doc.FirstText("rok", head);
    if (head != nullptr && month && year) {
      r.name_suffix = "@" + *month + "_" + *year;
      r.info_lines.push_back("Období JMHZ :" + *month + "/" + *year);
    }
    r.variable_number = head != nullptr ? doc.FirstText("variabilniSymbol", head).value_or("") : "";
    r.annotation = head != nullptr ? doc.FirstText("typPodani", head).value_or("") : "";
    r.info_lines.push_back("Počet zaměstnanců ve výkazu :" + std::to_string(doc.CountElements("formularOsoby")));
  }
  switch (r.kind) {
    case 2:
    case 22: {
      Counted(r, "Počet přihlášek - odhlášek :", doc.CountElements("employee"));
      TakeVsNam(r, doc.FirstElement("comp"));
      if (r.form_count == 1) {
        const std::string text = PrihlActionText(Doc::Attribute(doc.FirstElement("employee"), "act"));
        r.annotation = "(" + text + ")";
      }
      break;
    }
    case 3:
      Counted(r, "Počet ev.listů :", doc.CountElements("eldp09"));
      TakeVsNam(r, doc.FirstElement("comp"));
      break;
    case 17:
      TakeVsNam(r, doc.FirstElement("DZDPN"));
      r.info_lines.emplace_back("DZDPN");
      r.form_count = 1;
      break;
    case 19:
      Counted(r, "Počet hlášení ukončení :", doc.CountElements("FormularHZUPN"));
      TakeVsNam(r, doc.FirstElement("zamestnani"), "variabilniSymbol", "nazevZamestnavatel");
      break;
    case 25:
      Counted(r, "Počet zaměstnanců ve výkazu :", doc.CountElements("formularVpdpp"));
      TakeVsNam(r, doc.FirstElement("zamestnavatel"), "vs", "nazev");
      break;
    case 26:
      r.info_lines.emplace_back("Hlášení příjmu zaměstnance na úřad práce");
      break;
    case 28: case 31: case 32: case 33:
      r.info_lines.emplace_back("Hlášení cizinců na úřad práce");
      break;
    case 30:
      r.variable_number = doc.FirstText("vs").value_or("");
      r.employer_name = doc.FirstText("nazev").value_or("");
      break;
    case 35:
      r.info_lines.emplace_back("Dotaz na stav podání");
      r.variable_number = Doc::Attribute(doc.FirstElement("DZMH"), "variabilniSymbol");
      break;
    case 36:
    case 38: {
      Counted(r, "Počet přihlášek - odhlášek :", doc.CountElements("employee"));
      TakeVsNam(r, doc.FirstElement("comp"));
      const std::string act = Doc::Attribute(doc.FirstElement("employee"), "act");
      r.annotation = "(" + RegzecActionText(act) + ")";
      r.name_suffix = "&" + act;
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::string PrihlActionText(const std::string& code) {
  static const std::map<std::string, std::string> texts = {
      {"1", "přihláška"}, {"2", "odhláška"}, {"3", "změna"}, {"4", "hr. sběr"}, {"5", "oprava"}};
  const auto it = texts.find(code);
  return it == texts.end() ? "" : it->second;
}

std::string RegzecActionText(const std::string& code) {
  static const std::map<std::string, std::string> texts = {
      {"1", "přihláška"}, {"2", "odhláška"}, {"3", "změna"},    {"4", "oprava"},
      {"5", "převod"},    {"6", "VznikČPP"}, {"7", "KonecČPP"}, {"8", "Storno"}};
  const auto it = texts.find(code);
  return it == texts.end() ? "" : it->second;
}

int RecognizeKind(TClientVariant variant, const TSubmissionDocument& document) {
  if (variant == TClientVariant::SickLeave) {
    for (int kind = 1; kind < kSickLeaveKindCount; ++kind) {
      const std::string& name = KindInfo(variant, kind).element;
      if (!name.empty() && document.HasElement(name)) return RefineSickLeave(kind, document);
    }
    return 0;
  }
  for (int kind = kESubmissionKindCount - 1; kind >= 1; --kind) {
    const std::string found = FoundName(document, KindInfo(variant, kind).element);
    if (found.empty()) continue;
    if (kind == 2) {
      static const char* const kOnzVersions[] = {"1.0", "1.1", "1.2", "1.3", "1.4"};
      const std::string version = Doc::Attribute(document.FirstElement(found), "version");
      if (std::find(std::begin(kOnzVersions), std::end(kOnzVersions), version) != std::end(kOnzVersions)) return 22;
    }
    return kind;
  }
  return 0;
}

TRecognition RecognizeSubmission(TClientVariant variant, const TSubmissionDocument& document) {
  TRecognition r;
  r.kind = RecognizeKind(variant, document);
  if (r.kind == 0) return r;
  if (variant == TClientVariant::SickLeave) {
    DescribeSickLeave(r, document);
  } else {
    DescribeESubmission(r, document);
  }
  r.variable_number = TrimWhiteSpace(r.variable_number);
  if (r.form_count > 400) r.info_lines.emplace_back("Vzhledem k velkému počtu dat bude snížena odezva programu.");
  return r;
}

}  // namespace pel::clients::submission
