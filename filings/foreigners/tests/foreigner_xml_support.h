#pragma once
// What the foreigner notice tests share: a notice whose every value is
// filled, and reading a written document back with libxml2.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "filings/foreigners/ForeignerNoticeFacts.h"

namespace pel::filings::foreigners::testing {

inline TForeignerFacts CompleteFacts() {
  TForeignerFacts f;
  f.employee_id = 12;
  f.personal_number = "1204";
  f.name = "Novák Jan";
  f.surname = "Novák";
  f.first_name = "Jan";
  f.birth_date = {9, 11, 1985};
  f.relation_kind = 0;
  f.cz_isco = "71111";
  f.education = "K";
  f.birth_place = "Bratislava";
  f.citizenship = "SK";
  f.country = "SK";
  f.street = "Hlavná";
  f.house_number = "12";
  f.orientation_number = "3";
  f.town = "Bratislava";
  f.postcode = "811 01";
  f.street_line = "Hlavná 12/3";
  f.contact_street = "Dlouhá";
  f.contact_house = "740";
  f.contact_orientation = "5b";
  f.contact_town = "Praha";
  f.contact_postcode = "110 00";
  f.has_personal_record = true;
  f.document_number = "EA123456";
  f.document_authority = "MV SR";
  f.request_id = "REQ-1";
  f.branch = 2;
  f.work_from = {1, 3, 2026};
  f.required_education = "H";
  f.status = 1;
  f.work_town = "Brno";
  f.work_street = "Polní";
  f.work_house = "8";
  f.work_orientation = "2";
  f.work_postcode = "602 00";
  f.permit_kind = 2;
  f.permit_branch = 14;
  f.permit_number = "ZK-77";
  f.permit_issued = {15, 1, 2026};
  f.permit_valid_until = {14, 1, 2028};
  f.employment_form = 1;
  f.end_type = 2;
  f.end_date = {31, 3, 2026};
  f.birth_number = "8511091234";
  f.company_name = "Stavby Brno s.r.o.";
  f.company_id = "00012345";
  f.company_street = "Okružní";
  f.company_town = "Brno";
  f.company_postcode = "638 00";
  f.company_orientation = "10";
  f.company_house = "55";
  f.company_nace = "41200";
  f.user_name = "Eva Mzdová";
  f.user_phone = "+420 555 111 222";
  f.user_email = "mzdy@stavby.cz";
  return f;
}

// A parsed document; null when the bytes do not parse.
struct TDocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using TParsedDoc = std::unique_ptr<xmlDoc, TDocDeleter>;
inline TParsedDoc Parse(const std::string& bytes) {
  return TParsedDoc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "doc.xml", nullptr, XML_PARSE_NONET));
}

inline xmlNode* ChildElement(xmlNode* parent, const std::string& name) {
  for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(c->name)) return c;
  return nullptr;
}

// The element at a path of names below the root ("" is the root itself).
inline xmlNode* ElementAt(xmlDoc* doc, const std::string& path) {
  xmlNode* node = xmlDocGetRootElement(doc);
  std::stringstream parts(path);
  std::string part;
  while (node && std::getline(parts, part, '/'))
    if (!part.empty()) node = ChildElement(node, part);
  return node;
}

// The names of an element's children in document order.
inline std::vector<std::string> ChildNames(xmlDoc* doc, const std::string& path) {
  std::vector<std::string> out;
  xmlNode* node = ElementAt(doc, path);
  for (xmlNode* c = node ? node->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.emplace_back(reinterpret_cast<const char*>(c->name));
  return out;
}

// The text of the element at the path; nullopt when it is absent.
inline std::optional<std::string> ValueAt(xmlDoc* doc, const std::string& path) {
  xmlNode* node = ElementAt(doc, path);
  if (node == nullptr) return std::nullopt;
  xmlChar* text = xmlNodeGetContent(node);
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

}  // namespace pel::filings::foreigners::testing
