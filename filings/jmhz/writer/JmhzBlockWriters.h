#pragma once
// The blocks of the person forms that the form kinds hand over to block
// writers of their own (identification, position and income, course of
// employment and wage, pension-insurance record lines, income, tax advance
// and special-rate tax, annual totals): one call per block. Each call gets
// the writer (item checks, record, protocol) and the block's element, whose
// text goes into the filing as it is set; nothing is returned, findings go
// to the writer's protocol and counts.
// The program's set is JmhzPersonBlockWriters (JmhzPersonBlocks.h).

#include <functional>
#include <string>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::jmhz::writer {

class TJMHZXml26;

// An element of the form being written (pel::xml::TXMLIndentedWriter).
using TJmhzOut = pel::xml::TXMLIndentedWriter::Element;

using TJmhzBlockCall = std::function<void(TJMHZXml26&, TJmhzOut)>;
// A list of record lines, with the form's name for the messages.
using TJmhzEldpCall = std::function<void(TJMHZXml26&, TJmhzOut, const std::string&)>;

struct TJmhzBlockWriters {
  // Identification, position and income.
  TJmhzBlockCall Identifikace;
  TJmhzBlockCall VykonavanaPozice;
  TJmhzBlockCall Prijem;
  // Course of employment and wage.
  TJmhzBlockCall PrubehZamestnani;
  TJmhzBlockCall PrubehZamestnaniVezen;
  TJmhzBlockCall Mzda;
  TJmhzBlockCall MzdaVezen;
  // Pension-insurance record lines.
  TJmhzEldpCall EldpSeznam;
  TJmhzEldpCall EldpSeznamVezen;
  // Income, tax advance and special-rate tax.
  TJmhzBlockCall PrijmySPrispevky;
  TJmhzBlockCall Prijmy;
  TJmhzBlockCall PrijmyMps;
  TJmhzBlockCall ZalohaNaDan;
  TJmhzBlockCall ZalohaNaDanMps;
  TJmhzBlockCall ZvlastniSazbaDaneNerezident;
  TJmhzBlockCall ZvlastniSazbaDane;
  // Annual totals and the annual tax settlement.
  TJmhzBlockCall RocniUhrny;
};

}  // namespace pel::filings::jmhz::writer
