// The ELDP file: sheets made here, written, read back by libxml2 against
// ČSSZ's published ELDP09 schema and through iconv as Windows-1250; the
// checks with their texts; the file name by year; a failed write.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/eldp/xml/EvidXml.h"
#include "payrolldata/accounting/U_EvList.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"

using namespace pel;
using pel::filings::eldpxml::EldpFileName;
using pel::filings::eldpxml::TEldpCompany;
using pel::filings::eldpxml::TEldpLayout;
using pel::filings::eldpxml::TEvidXml;
using pel::payrolldata::TExtObjectListEvList;
using pel::payrolldata::Type_EvList_obj;

namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string FromCp1250(const std::string& bytes) {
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

void CollectError(void* ctx, xmlError* e) {
  static_cast<std::vector<std::string>*>(ctx)->push_back(e->message ? e->message : "?");
}

// Schema errors of the file (empty: valid); "not parsed" when libxml2
// cannot read it at all.
std::vector<std::string> SchemaErrors(const std::string& bytes) {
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

TEldpCompany Company() {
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
Fields GoodSheet(int owner) {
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

struct EvidXml : ::testing::Test {
  EvidXml() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    dir = fs::temp_directory_path() / ("eldpxml_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~EvidXml() override {
    fs::remove_all(dir);
    records::FreeDfdFiles();
  }

  Type_EvList_obj& Add(const Fields& fields) {
    auto rec = std::make_unique<Type_EvList_obj>();
    for (const auto& [k, v] : fields) EXPECT_TRUE(rec->SetItemByKey(k, v)) << k << "=" << v;
    Type_EvList_obj& r = *rec;
    list.Add(std::move(rec));
    return r;
  }
  // The export of the list; the file's bytes.
  std::string Export(TEldpLayout layout = TEldpLayout::Eldp09, const std::string& name = "EV291226.XML") {
    writer = std::make_unique<TEvidXml>(&list, protocol, layout);
    writer->Company = Company();
    path = (dir / name).string();
    writer->Export(path);
    return ReadBytes(path);
  }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : protocol.Lines())
      if (l.Kind == core::kLineError) out.push_back(l.Text);
    return out;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  fs::path dir;
  std::string path;
  TExtObjectListEvList list;
  core::TExtInfotext protocol;
  std::unique_ptr<TEvidXml> writer;
};

TEST_F(EvidXml, Eldp09FileIsValidWindows1250WithTheRowsThatHoldData) {
  Add(GoodSheet(10));
  Fields two = GoodSheet(11);
  two.insert({{"B19_2", "1D+"}, {"B30_2", "A"}, {"B20_2", "01.03."}, {"B21_2", "31.03."}, {"B22_2", "31"}});
  Add(two);
  Fields companion = {{"EL001", "11"}, {"EL233", "2"}, {"B19_1", "2++"}, {"B30_1", "N"},
                      {"B20_1", "01.04."}, {"B21_1", "30.04."}};
  Add(companion);

  const std::string bytes = Export();
  EXPECT_EQ(SchemaErrors(bytes), std::vector<std::string>{});
  const std::string text = FromCp1250(bytes);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n", 0), 0u);
  EXPECT_NE(text.find("<RELDP version=\"2009.1\" xmlns=\"http://schemas.cssz.cz/ELDP09\">\r\n"), std::string::npos);
  // Czech letters as single Windows-1250 bytes (ř = 0xF8), never UTF-8.
  EXPECT_NE(bytes.find("Dvo\xF8\xE1kov\xE1"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC5\x99"), std::string::npos);
  EXPECT_NE(text.find("\t<eldp09 sqnr=\"2\" yer=\"2026\" typ=\"01\""), std::string::npos);
  EXPECT_NE(text.find("\t\t\t<name sur=\"Dvořáková\" fir=\"Jiřina\" tit=\"\"/>\r\n"), std::string::npos);
  EXPECT_NE(text.find("<birth dat=\"1980-01-01\" nam=\"Nováková\" cit=\"Jihlava\"/>"), std::string::npos);
  EXPECT_NE(text.find("<adr cit=\"Žďár nad Sázavou\" str=\"Čelakovského\" num=\"12a\" pos=\"Žďár\" pnu=\"59101\" cnt=\"CZ\"/>"),
            std::string::npos);
  EXPECT_NE(text.find("<comp nam=\"Strojírny Řeky s.r.o.\" id=\"00123456\" vs=\"1234567890\" cre=\"2027-01-15\" fro=\"2020-01-01\"/>"),
            std::string::npos);
  // The second sheet: rows 1, 2 and the companion's first (row 4), the
  // empty row 3 left out.
  const std::size_t second = text.find("sqnr=\"2\"");
  ASSERT_NE(second, std::string::npos);
  const std::string sheet2 = text.substr(second);
  EXPECT_NE(sheet2.find("<items coun=\"4\" sdex=\"\" sinc=\"480000\" sdar=\"\">"), std::string::npos);
  EXPECT_NE(sheet2.find("<t1 row=\"1\" cod=\"1++\" sre=\"N\" fro=\"2026-01-01\" to=\"2026-12-31\" din=\"365\""),
            std::string::npos);
  EXPECT_NE(sheet2.find("<t1 row=\"2\" cod=\"1D+\" sre=\"A\" fro=\"2026-03-01\" to=\"2026-03-31\" din=\"31\""),
            std::string::npos);
  EXPECT_NE(sheet2.find("<t1 row=\"3\" cod=\"2++\""), std::string::npos);
  EXPECT_EQ(sheet2.find("row=\"4\""), std::string::npos);
  EXPECT_NE(text.find("m12=\"\" m13=\"X\" inc=\"480000\" dex=\"\" dar=\"\"/>"), std::string::npos);

  EXPECT_EQ(writer->ExportedCount, 2);
  EXPECT_EQ(writer->ErrorCount, 0);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
  EXPECT_EQ(protocol.Lines().back().Text, "Export do XML souboru : " + path + " byl úspěšně proveden.");
  EXPECT_EQ(text.substr(text.size() - 10), "</RELDP>\r\n");
}

}  // namespace
