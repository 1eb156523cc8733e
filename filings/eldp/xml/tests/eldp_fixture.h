#pragma once
// What the ELDP file tests share: sheets and a company made in the test,
// the file read back through iconv and libxml2 against ČSSZ's schema.

#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/eldp/xml/EvidXml.h"
#include "payrolldata/accounting/record_sheets.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::eldpxml::testing {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string FromCp1250(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv for WINDOWS-1250");
  std::string in = bytes;
  std::string out(bytes.size() * 4 + 16, '\0');
  char* ip = in.data();
  char* op = out.data();
  std::size_t il = in.size(), ol = out.size();
  const std::size_t rc = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) throw std::runtime_error("not Windows-1250");
  out.resize(out.size() - ol);
  return out;
}

inline void CollectError(void* ctx, xmlError* e) {
  static_cast<std::vector<std::string>*>(ctx)->push_back(e->message ? e->message : "?");
}

// Schema errors of the file (empty: valid); "not parsed" when libxml2
// cannot read it at all.
inline std::vector<std::string> SchemaErrors(const std::string& bytes) {
  std::vector<std::string> errors;
  const std::string xsd = (fs::path(PEL_SOURCE_DIR) / "filings/eldp/xml/tests/data/ELDP09.xsd").string();
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (schema == nullptr) return {"schema not parsed"};
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (doc == nullptr) {
    xmlSchemaFree(schema);
    return {"not parsed"};
  }
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(vc, CollectError, &errors);
  if (xmlSchemaValidateDoc(vc, doc) != 0 && errors.empty()) errors.push_back("invalid");
  xmlSchemaFreeValidCtxt(vc);
  xmlFreeDoc(doc);
  xmlSchemaFree(schema);
  return errors;
}

inline TEldpCompany Company() {
  TEldpCompany c;
  c.name = "Strojírny Řeky s.r.o.";
  c.id = "00123456";
  c.vs = "1234567890";
  c.street = "Nádražní";
  c.number = "12";
  c.city = "Brno";
  c.post_code = "60200";
  c.office = "112";
  c.office_name = "OSSZ Brno-venkov";
  return c;
}

// A first half of a sheet that passes every check: one row, code "1++".
inline Fields GoodSheet(int owner) {
  return {{"EL001", std::to_string(owner)},
          {"EL233", "1"},
          {"EL202", "2026"},
          {"EL203", "1"},
          {"EL204", "8001010006"},
          {"EL205", "Dvořáková"},
          {"EL206", "Jiřina"},
          {"EL208", "Žďár nad Sázavou"},
          {"EL209", "Čelakovského"},
          {"EL210", "12a"},
          {"EL211", "Žďár"},
          {"EL212", "591 01"},
          {"EL234", "CZ"},
          {"EL213", "01.01.1980"},
          {"EL214", "Nováková"},
          {"EL215", "Jihlava"},
          {"EL230", "01.01.2020"},
          {"EL231", "15.01.2027"},
          {"B19_1", "1++"},
          {"B30_1", "N"},
          {"B20_1", "01.01."},
          {"B21_1", "31.12."},
          {"B22_1", "365"},
          {"B24_1", "480000"},
          {"B3133", "A"}};
}

// A half sheet with the fields added to the list; false for a field the
// record refuses.
inline bool AddSheet(payrolldata::TExtObjectListEvList& list, const Fields& fields) {
  auto rec = std::make_unique<payrolldata::Type_EvList_obj>();
  for (const auto& [k, v] : fields)
    if (!rec->SetItemByKey(k, v)) return false;
  list.Add(std::move(rec));
  return true;
}

}  // namespace pel::filings::eldpxml::testing
