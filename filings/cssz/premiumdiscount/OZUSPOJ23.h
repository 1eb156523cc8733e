#pragma once
// The document of the premium-discount notice (schema OZUSPOJ23 of ČSSZ):
// one class per element type over a libxml2 tree. A child element that is
// not there yet is made at its first access, at the end of its parent and in
// its parent's namespace, so the elements stand in the file in the order in
// which the writer first touches them. Every value is a UTF-8 text; the
// writer formats and checks, the binding does neither. Nothing reads such
// documents back.

#include <cstdint>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace pel::filings::ozuspoj23 {

// The target namespace of the schema as ČSSZ publishes it.
inline constexpr const char* kOzuspojNamespace = "http://schemas.cssz.cz/POJ/OZUSPOJ23";

class TXMLNode {
 public:
  explicit TXMLNode(_xmlNode* node) : node_(node) {}
  [[nodiscard]] _xmlNode* Node() const { return node_; }

 protected:
  // The child element of that name, made when missing.
  [[nodiscard]] _xmlNode* ChildNode(const char* name) const;
  [[nodiscard]] std::string ChildText(const char* name) const;
  void SetChildText(const char* name, const std::string& text) const;
  // An attribute that is not there reads as empty.
  [[nodiscard]] std::string Attribute(const char* name) const;
  void SetAttribute(const char* name, const std::string& value) const;

 private:
  _xmlNode* node_;
};

class TXMLVENDOR : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_productName() const { return Attribute("productName"); }
  [[nodiscard]] std::string Get_productVersion() const { return Attribute("productVersion"); }
  void Set_productName(const std::string& v) const { SetAttribute("productName", v); }
  void Set_productVersion(const std::string& v) const { SetAttribute("productVersion", v); }
};

class TXMLSENDER : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_EmailNotifikace() const { return Attribute("EmailNotifikace"); }
  [[nodiscard]] std::string Get_ISDSreport() const { return Attribute("ISDSreport"); }
  [[nodiscard]] std::string Get_VerzeProtokolu() const { return Attribute("VerzeProtokolu"); }
  void Set_EmailNotifikace(const std::string& v) const { SetAttribute("EmailNotifikace", v); }
  void Set_ISDSreport(const std::string& v) const { SetAttribute("ISDSreport", v); }
  void Set_VerzeProtokolu(const std::string& v) const { SetAttribute("VerzeProtokolu", v); }
};

class TXMLZamerType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_typPodani() const { return ChildText("typPodani"); }
  [[nodiscard]] std::string Get_kodOSSZ() const { return ChildText("kodOSSZ"); }
  [[nodiscard]] std::string Get_datumOd() const { return ChildText("datumOd"); }
  [[nodiscard]] std::string Get_datumDo() const { return ChildText("datumDo"); }
  void Set_typPodani(const std::string& v) const { SetChildText("typPodani", v); }
  void Set_kodOSSZ(const std::string& v) const { SetChildText("kodOSSZ", v); }
  void Set_datumOd(const std::string& v) const { SetChildText("datumOd", v); }
  void Set_datumDo(const std::string& v) const { SetChildText("datumDo", v); }
};

class TXMLZamestnavatelType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_vs() const { return ChildText("vs"); }
  [[nodiscard]] std::string Get_IC() const { return ChildText("IC"); }
  [[nodiscard]] std::string Get_nazev() const { return ChildText("nazev"); }
  void Set_vs(const std::string& v) const { SetChildText("vs", v); }
  void Set_IC(const std::string& v) const { SetChildText("IC", v); }
  void Set_nazev(const std::string& v) const { SetChildText("nazev", v); }
};

class TXMLZamestnanecType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_jmeno() const { return ChildText("jmeno"); }
  [[nodiscard]] std::string Get_prijmeni() const { return ChildText("prijmeni"); }
  [[nodiscard]] std::string Get_datumNarozeni() const { return ChildText("datumNarozeni"); }
  [[nodiscard]] std::string Get_rodneCislo() const { return ChildText("rodneCislo"); }
  void Set_jmeno(const std::string& v) const { SetChildText("jmeno", v); }
  void Set_prijmeni(const std::string& v) const { SetChildText("prijmeni", v); }
  void Set_datumNarozeni(const std::string& v) const { SetChildText("datumNarozeni", v); }
  void Set_rodneCislo(const std::string& v) const { SetChildText("rodneCislo", v); }
};

class TXMLPracovnikType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_jmeno() const { return ChildText("jmeno"); }
  [[nodiscard]] std::string Get_prijmeni() const { return ChildText("prijmeni"); }
  [[nodiscard]] std::string Get_telefon() const { return ChildText("telefon"); }
  [[nodiscard]] std::string Get_email() const { return ChildText("email"); }
  void Set_jmeno(const std::string& v) const { SetChildText("jmeno", v); }
  void Set_prijmeni(const std::string& v) const { SetChildText("prijmeni", v); }
  void Set_telefon(const std::string& v) const { SetChildText("telefon", v); }
  void Set_email(const std::string& v) const { SetChildText("email", v); }
};

class TXMLFormularOzuspojType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] TXMLZamerType Get_zamer() const { return TXMLZamerType(ChildNode("zamer")); }
  [[nodiscard]] TXMLZamestnavatelType Get_zamestnavatel() const {
    return TXMLZamestnavatelType(ChildNode("zamestnavatel"));
  }
  [[nodiscard]] TXMLZamestnanecType Get_zamestnanec() const {
    return TXMLZamestnanecType(ChildNode("zamestnanec"));
  }
  [[nodiscard]] TXMLPracovnikType Get_pracovnik() const { return TXMLPracovnikType(ChildNode("pracovnik")); }
};

class TXMLPodaniOzuspojType : public TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  [[nodiscard]] std::string Get_partialAccept() const { return Attribute("partialAccept"); }
  [[nodiscard]] TXMLVENDOR Get_VENDOR() const { return TXMLVENDOR(ChildNode("VENDOR")); }
  [[nodiscard]] TXMLSENDER Get_SENDER() const { return TXMLSENDER(ChildNode("SENDER")); }
  [[nodiscard]] TXMLFormularOzuspojType Get_formularOzuspoj() const {
    return TXMLFormularOzuspojType(ChildNode("formularOzuspoj"));
  }
  void Set_partialAccept(const std::string& v) const { SetAttribute("partialAccept", v); }
  [[nodiscard]] std::string Get_version() const { return Attribute("version"); }
  void Set_version(const std::string& v) const { SetAttribute("version", v); }
};

// One document in memory, freed with the object.
class TOzuspojDocument {
 public:
  TOzuspojDocument();
  ~TOzuspojDocument();
  TOzuspojDocument(const TOzuspojDocument&) = delete;
  TOzuspojDocument& operator=(const TOzuspojDocument&) = delete;

  [[nodiscard]] _xmlDoc* Doc() const { return doc_; }
  // The whole file in the encoding named in its declaration ("Windows-1250"
  // for the filing); characters the code page lacks become character
  // references. Empty when libxml2 cannot encode into it.
  [[nodiscard]] std::vector<std::uint8_t> Bytes(const char* encoding) const;

 private:
  _xmlDoc* doc_;
};

// The root element `podaniOzuspoj` in the schema's namespace (its default
// namespace), made when the document has none yet.
[[nodiscard]] TXMLPodaniOzuspojType GetPodaniOzuspoj(TOzuspojDocument& document);

}  // namespace pel::filings::ozuspoj23
