#pragma once
// The blocks of the person forms that the form kinds hand over to block
// writers of their own (identification, position and income, course of
// employment and wage, pension-insurance record lines, income, tax advance
// and special-rate tax, annual totals): one call per block. Each call gets
// the writer (item checks, record, protocol) and the block's binding;
// nothing is returned, findings go to the writer's protocol and counts.
// The program's set is JmhzPersonBlockWriters (JmhzPersonBlocks.h).

#include <functional>
#include <string>

#include "filings/jmhz/xml/JmhzPodani.h"

namespace pel::filings::jmhz::writer {

class TJMHZXml26;
namespace jx = pel::filings::jmhz::xml;

template <class Block>
using TJmhzBlockCall = std::function<void(TJMHZXml26&, Block&)>;
// A list of record lines, with the form's name for the messages.
template <class Block>
using TJmhzEldpCall = std::function<void(TJMHZXml26&, Block&, const std::string&)>;

struct TJmhzBlockWriters {
  // Identification, position and income.
  TJmhzBlockCall<jx::TXMLIdentifikaceType> Identifikace;
  TJmhzBlockCall<jx::TXMLVykonavanaPoziceType> VykonavanaPozice;
  TJmhzBlockCall<jx::TXMLPrijemType> Prijem;
  // Course of employment and wage.
  TJmhzBlockCall<jx::TXMLPrubehZamestnaniBezPriznakuType> PrubehZamestnani;
  TJmhzBlockCall<jx::TXMLPrubehZamestnaniVezenType> PrubehZamestnaniVezen;
  TJmhzBlockCall<jx::TXMLMzdaBezPriznakuType> Mzda;
  TJmhzBlockCall<jx::TXMLMzdaVezenType> MzdaVezen;
  // Pension-insurance record lines.
  TJmhzEldpCall<jx::TXMLEldpType> EldpSeznam;
  TJmhzEldpCall<jx::TXMLEldpVezenType> EldpSeznamVezen;
  // Income, tax advance and special-rate tax.
  TJmhzBlockCall<jx::TXMLPrijmyBezPriznakuType> PrijmySPrispevky;
  TJmhzBlockCall<jx::TXMLPrijmyType> Prijmy;
  TJmhzBlockCall<jx::TXMLPrijmy> PrijmyMps;
  TJmhzBlockCall<jx::TXMLZalohaNaDanType> ZalohaNaDan;
  TJmhzBlockCall<jx::TXMLZalohaNaDan> ZalohaNaDanMps;
  TJmhzBlockCall<jx::TXMLZvlastniSazbaDaneBezPriznakuType> ZvlastniSazbaDaneNerezident;
  TJmhzBlockCall<jx::TXMLZvlastniSazbaDaneType> ZvlastniSazbaDane;
  // Annual totals and the annual tax settlement.
  TJmhzBlockCall<jx::TXMLRocniUhrnyType> RocniUhrny;
};

}  // namespace pel::filings::jmhz::writer
