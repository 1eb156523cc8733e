/*
 * Feeds in-memory confirmations and employees to the Tdpfdp6Xml writer and turns its output into
 * plain strings for comparison. A test fills the view with the two Add overloads, calls Run, then
 * reads a written file with ReadFile and Parse and queries it by element path and attribute name.
 * Dialogs go to a recording host, so no user is needed. The view and the protocol live as long as
 * the fixture: a second Run adds to the same protocol, while the counts and the file list are
 * replaced.
 */
#pragma once
// Confirmations of taxable income and their employees with personnel data
// in a table view built in memory, a run of the DPFDP7 writer over them,
// and a written file parsed back.

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/dpfdp6/Dpfdp6Export.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/income_certificates.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::tax::dpfdp6::fixture {

namespace pd = payrolldata;
namespace km = master::kmen;

// Keys that are not in the map give empty text, so a test can drop an item simply by erasing its
// key.
struct Personal : master::IPersonalRecord {
  std::map<std::string, std::string> items;
  std::string PersonalItemText(std::string_view key) override {
    const auto it = items.find(std::string(key));
    return it == items.end() ? std::string{} : it->second;
  }
  std::string AddressText(int) override { return {}; }
  bool GetItemByKey(std::string_view, std::string&, double&) override { return false; }
  bool SetItemByKey(std::string_view, std::string_view) override { return false; }
};

struct Child {
  std::string first, surname, birth;
};

// The default id 123 is also the default of Employee, so a default pair belongs together; a test
// changing one id must change the other to keep the match.
struct Confirmation {
  std::int32_t id = 123;
  std::string first = "Jan", surname = "Novák", birth = "850101/1234", post_code = "110 00";
  std::int32_t income = 300, additional = 5, advances2 = 40, advances4 = 2, bonus = 0, bonus_difference = 0;
  std::vector<Child> own, annex;  // children 1-4 and 5-12 (empty entries leave a place)
};

// The numeric keys are item codes for SetItemByCode, the PE keys are looked up in the personnel
// record. With with_personal false the employee is added without such a record.
struct Employee {
  std::int32_t id = 123;
  std::uint8_t foreigner = 0;
  std::map<int, std::string> items = {{385, "Lipová"},  {386, "12"}, {439, "3a"}, {387, "Hradec Králové"},
                                      {389, "CZ"},      {259, "Malá"}, {379, "Ing."}};
  std::map<std::string, std::string> personal = {
      {"PE002", "AB123"}, {"PE011", "jan@example.cz"}, {"PE022", "Nováková"}, {"PE023", "Eva"},
      {"PE025", "0"},     {"PE026", "0"}};
  bool with_personal = true;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The element's attributes in file order as name=value.
inline std::vector<std::string> AttributesOf(xmlNode* e) {
  std::vector<std::string> out;
  for (xmlAttr* a = e->properties; a != nullptr; a = a->next) {
    // The content is a new allocation that must go back through xmlFree. It is the decoded text,
    // so a value saved as "a&amp;b" compares as "a&b".
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
    out.push_back(std::string(reinterpret_cast<const char*>(a->name)) + "=" + reinterpret_cast<const char*>(v));
    xmlFree(v);
  }
  return out;
}

// A written file parsed back: element paths in order with their attributes.
struct ReadBack {
  std::vector<std::string> elements;  // "DPFDP7/VetaD" ...
  std::map<std::string, std::vector<std::vector<std::string>>> attributes;
  // Counts occurrences from 0 and returns different markers for a missing element and a missing
  // attribute, so a failed comparison shows which of the two it was.
  std::string Attr(const std::string& element, const std::string& name, std::size_t n = 0) const {
    const auto it = attributes.find(element);
    if (it == attributes.end() || n >= it->second.size()) return "<no element>";
    // Matching the name together with "=" from the start of the text keeps a short name from
    // hitting a longer one: "rok=" does not match "rok_od=1".
    for (const std::string& a : it->second[n])
      if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
    return "<absent>";
  }
  // Looks at the first occurrence of the element only; an attribute with an empty value counts as
  // present.
  bool Has(const std::string& element, const std::string& name) const {
    return Attr(element, name) != "<absent>" && Attr(element, name) != "<no element>";
  }
};

inline ReadBack Parse(const std::string& bytes) {
  ReadBack r;
  xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr);
  if (doc == nullptr) return r;
  // Visits the elements depth first, in document order. The lambda receives itself as an argument
  // because it cannot name itself. The starting prefix is empty, so paths leave out the root: its
  // child is "DPFDP7" and the next level "DPFDP7/VetaD".
  const auto walk = [&r](auto&& self, xmlNode* e, const std::string& prefix) -> void {
    for (xmlNode* c = e->children; c != nullptr; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const std::string path = prefix + reinterpret_cast<const char*>(c->name);
      r.elements.push_back(path);
      // Repeated elements share one path, so three VetaA elements become entries 0 to 2 under a
      // single key.
      r.attributes[path].push_back(AttributesOf(c));
      self(self, c, path + "/");
    }
  };
  xmlNode* root = xmlDocGetRootElement(doc);
  r.elements.push_back(reinterpret_cast<const char*>(root->name));
  // The root's attributes are filed under a fixed key, whatever the root is called; its real name
  // is the first entry of elements.
  r.attributes["Pisemnost"].push_back(AttributesOf(root));
  EXPECT_EQ(root->ns, nullptr);
  walk(walk, root, "");
  xmlFreeDoc(doc);
  return r;
}

// Confirmations and their employees in a table view, one run of the
// writer over them and what it wrote and said.
struct Dpfdp6Files {
  Dpfdp6Files() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    view_.EOLPotZdP = std::make_unique<pd::TExtObjectListPotZdP>(dir_.path());
    view_.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  }
  // Balances the loading in the constructor. Copying is deleted, so the definitions are freed once
  // for each time they are loaded.
  ~Dpfdp6Files() { records::FreeDfdFiles(); }
  Dpfdp6Files(const Dpfdp6Files&) = delete;
  Dpfdp6Files& operator=(const Dpfdp6Files&) = delete;
  // The cast is unchecked and holds because the constructor puts exactly this list type into the
  // view; a replacement must be of the same type.
  pd::TExtObjectListPotZdP& List() { return *static_cast<pd::TExtObjectListPotZdP*>(view_.EOLPotZdP.get()); }

  void Add(const Confirmation& w) {
    auto c = std::make_unique<pd::Type_PotZdP_obj>();
    c->SetEmployeeId(w.id);
    c->SetName(pd::kPzpFirstName, w.first);
    c->SetName(pd::kPzpSurname, w.surname);
    c->SetBirthNumber(w.birth);
    c->SetText(pd::kPzpPostalCode, w.post_code);
    c->SetAmount(pd::kPzpIncomeTo31, w.income);
    c->SetAmount(pd::kPzpAdditionalIncome, w.additional);
    c->SetAmount(pd::kPzpAdvancesRow2, w.advances2);
    c->SetAmount(pd::kPzpAdvancesRow4, w.advances4);
    c->SetAmount(pd::kPzpBonusPaid, w.bonus);
    c->SetAmount(pd::kPzpBonusDifference, w.bonus_difference);
    // Entries are numbered from 1 in both parts, so the first annex child, the fifth overall, is
    // entry 1 of the annex. An empty Child still writes an entry, which keeps the numbers of those
    // after it.
    const auto put = [&c](bool annex, const std::vector<Child>& children) {
      for (std::size_t n = 0; n < children.size(); ++n) {
        pd::Type_PotZdpSlevaDeti_obj e;
        e.SetFirstName(children[n].first);
        e.SetSurname(children[n].surname);
        e.SetBirthNumber(children[n].birth);
        c->SetChildEntry(annex, static_cast<int>(n) + 1, e.Record());
      }
    };
    put(false, w.own);
    put(true, w.annex);
    List().Add(std::move(c));
  }

  // A failed ASSERT leaves this function at once, so an employee with a rejected item is not added
  // to the view.
  void Add(const Employee& e) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // The id is set in a copy of the record image that is then put back whole. This comes before
    // the items are set by code, so that it does not overwrite them.
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(km::ID_ZAM, e.id);
    k->SetRecord(std::move(image), false);
    ASSERT_TRUE(k->SetItemByCode(14, 0, std::to_string(e.foreigner)));
    for (const auto& [code, text] : e.items) ASSERT_TRUE(k->SetItemByCode(code, 0, text)) << code;
    if (e.with_personal) {
      // Each record is allocated separately because the employee keeps a plain pointer to it, and
      // the address must survive the growth of the vector.
      personal_.push_back(std::make_unique<Personal>());
      personal_.back()->items = e.personal;
      k->SetPersonalRecord(personal_.back().get());
    }
    view_.EOLKmen->Add(std::move(k));
  }

  // One run of the writer with the chosen path below the folder.
  void Run(const std::string& chosen = "DPFDP6.XML") {
    Tdpfdp6Xml writer(&view_, protocol_, "Vzorová & syn s.r.o.", tax_office_);
    ASSERT_TRUE(writer.Ready());
    writer.Run(dir_.path() + chosen);
    // The counts start at -1, so a test can tell a run that exported 0 files from one that never
    // got this far.
    exported_ = writer.ExportedCount();
    errors_ = writer.ErrorCount();
    written_ = writer.WrittenFiles();
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : protocol_.Lines()) out.push_back(l.Text);
    return out;
  }
  // Puts the kind letter before the text, so a box of kind X with the text "abc" reads "X:abc" and
  // one comparison covers both.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : host().entries()) out.push_back(std::string(1, e.message.kind) + ":" + e.message.text);
    return out;
  }
  platform::RecordingDialogHost& host() const {
    // The cast relies on host_ having installed a RecordingDialogHost; it would not hold while
    // another kind of host is in place.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // Takes the file's bytes, not its path. An empty result from the schema check means no errors,
  // and on failure the whole document is printed.
  static void Validate(const std::string& bytes) {
    const std::string xsd = testsupport::SourcePath("filings/schemas/mfcr/dpfdp7_epo2.xsd");
    EXPECT_EQ(xml::SchemaErrors(xsd, bytes), "") << bytes;
  }

  testsupport::ScopedPublishedSchemas schemas_;
  samples::TempDir dir_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  tableview::TExtTableIndexFilter view_;
  std::vector<std::unique_ptr<Personal>> personal_;
  core::TExtInfotext protocol_;
  int exported_ = -1, errors_ = -1;
  std::vector<std::string> written_;
  // The company's tax office (P401).
  std::string tax_office_ = "451";
};

// Both bases have a member called Run, so without the using-declaration a call from a test body
// would be ambiguous.
class Dpfdp6Export : public ::testing::Test, public Dpfdp6Files {
 protected:
  using Dpfdp6Files::Run;  // not the test's own
};

}  // namespace pel::filings::tax::dpfdp6::fixture
