#pragma once
// The answer of ČSSZ to the status query of a JMHZ submission (schema
// dotazNaStav 2025): its binding, and the preparation that turns a saved
// answer, written with the prefixes and declarations of its SOAP exchange,
// into a copy without them, which the binding then reads by plain names.

#include <string>
#include <string_view>

#include "filings/jmhz/xml/JmhzKinds.h"

namespace pel::filings::jmhz::xml {

// The namespaces a saved answer declares.
inline constexpr const char* kDzmhNamespace = "http://schemas.cssz.cz/JMHZ/dotazNaStav/2025";
inline constexpr const char* kXmlSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

class TXMLChybaType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(id)
  PEL_JMHZ_TEXT(typChyby)
  PEL_JMHZ_TEXT(castPodani)
  PEL_JMHZ_TEXT(idFormulare)
  PEL_JMHZ_INTEGER(kod)
  PEL_JMHZ_TEXT(popis)
};

PEL_JMHZ_LIST(TXMLProtokolType_chybySeznam, TXMLChybaType, "chyba");

class TXMLProtokolType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(datumProtokolu)
  PEL_JMHZ_TEXT(datumPodani)
  PEL_JMHZ_TEXT(idKonkretnihoPodani)
  PEL_JMHZ_INTEGER(kod)
  PEL_JMHZ_TEXT(nazev)
  PEL_JMHZ_CHILD(TXMLProtokolType_chybySeznam, chybySeznam)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLProtokolType_chybySeznam, chybySeznam); }
};

PEL_JMHZ_LIST(TXMLDzmhOdpovedType_protokoly, TXMLProtokolType, "protokol");

class TXMLDzmhOdpovedType_stavMH : public TXMLNode {
 public:
  PEL_JMHZ_INTEGER(kod)
  PEL_JMHZ_TEXT(nazev)
  PEL_JMHZ_TEXT(datumZpracovani)
};

// The answer's document element, whatever its name.
class TXMLDzmhOdpovedType : public TXMLNode {
 public:
  PEL_JMHZ_ATTRIBUTE(verze)
  PEL_JMHZ_TEXT(variabilniSymbol)
  PEL_JMHZ_TEXT(idPodani)
  PEL_JMHZ_TEXT(mesic)
  PEL_JMHZ_TEXT(rok)
  PEL_JMHZ_CHILD(TXMLDzmhOdpovedType_stavMH, stavMH)
  PEL_JMHZ_CHILD(TXMLDzmhOdpovedType_protokoly, protokoly)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLDzmhOdpovedType_stavMH, stavMH);
    PEL_JMHZ_REGISTER(TXMLDzmhOdpovedType_protokoly, protokoly);
  }
};

// Binds the document element of a loaded prepared answer under its own name
// and namespace ("Interface not supported" for a document without one).
TXMLDzmhOdpovedType& GetDzmhOdpoved(pel::xml::TXMLDocument& document);

// The six prefixes of the exchange deleted first, then the declarations of
// ns0, ns1 and ns2 (the status-query namespace), xsi, xsd and SOAP-ENV,
// each exactly as ` xmlns:p="uri"`; every occurrence, in that order, as
// plain text (a prefix inside a description goes as well).
[[nodiscard]] std::string StripDzmhNamespaces(std::string_view text);

// The whole file as bytes; false when it cannot be opened or read.
[[nodiscard]] bool ReadFileToText(const std::string& path, std::string& text);
// The file replaced by the text (through a temporary file, so a failed
// write keeps what stood there); false on failure.
[[nodiscard]] bool WriteTextToFile(const std::string& path, std::string_view text);

// Reads the source, strips it and writes the target; true when all three
// succeeded. The source is never changed (a target that is the source
// itself is refused); an empty source gives an empty target and true.
[[nodiscard]] bool PrepareDzmhResponseFile(const std::string& source, const std::string& target);

// The name of the prepared copy: the answer's file name with every "."
// replaced by "_.", in the same folder.
[[nodiscard]] std::string PreparedDzmhResponseName(const std::string& path);

}  // namespace pel::filings::jmhz::xml
