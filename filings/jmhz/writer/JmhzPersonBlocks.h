#pragma once
// The block writers of the JMHZ person forms: identification, position and
// income; course of employment and wage; the pension-insurance record
// lines; income, tax advance and special-rate tax; the annual totals with
// the annual tax settlement. They read the items of the employee being
// written through the writer's item checks, set the elements of their
// block in its member order and report through the writer's protocol;
// they compute nothing of their own.

#include <functional>
#include <string>
#include <string_view>

#include "filings/jmhz/writer/JmhzBlockWriters.h"
#include "filings/jmhz/xml/JmhzPodani.h"

namespace pel::filings::jmhz::writer {

// Whether a text is one of the ELDP codes of the code list (the code "0"
// among them); the record lines write `kod` only for such a code.
using TJmhzEldpCodeCheck = std::function<bool(std::string_view)>;

// ---- identification, position, income ----
void WriteIdentifikace(TJMHZXml26& w, TJmhzOut block);
void WriteVykonavanaPozice(TJMHZXml26& w, TJmhzOut block);
void WritePrijem(TJMHZXml26& w, TJmhzOut block);

// ---- course of employment and wage ----
void WritePrubehZamestnani(TJMHZXml26& w, TJmhzOut block);
void WritePrubehZamestnaniVezen(TJMHZXml26& w, TJmhzOut block);
void WriteMzda(TJMHZXml26& w, TJmhzOut block);
void WriteMzdaVezen(TJMHZXml26& w, TJmhzOut block);

// ---- pension-insurance record lines (groups 01 to 04) ----
// `caption` names the form in the message of a mandatory list without a
// line; "OP" (deferred income) also skips every line with the code "0".
void WriteEldpSeznam(TJMHZXml26& w, TJmhzOut list, bool mandatory, const std::string& caption,
                     const TJmhzEldpCodeCheck& is_eldp_code);
// The prisoner's shorter line; a list without a line is not reported.
void WriteEldpSeznamVezen(TJMHZXml26& w, TJmhzOut list, bool mandatory, const std::string& caption,
                          const TJmhzEldpCodeCheck& is_eldp_code);

// ---- income, tax advance, special-rate tax ----
// The special-rate base from which nothing is written at the special rate.
inline constexpr int kJmhzSpecialRateLimit = 12000;
void WritePrijmySPrispevky(TJMHZXml26& w, TJmhzOut block);
void WritePrijmy(TJMHZXml26& w, TJmhzOut block);
void WritePrijmyMps(TJMHZXml26& w, TJmhzOut block);
void WriteZalohaNaDan(TJMHZXml26& w, TJmhzOut block);
void WriteZalohaNaDanMps(TJMHZXml26& w, TJmhzOut block);
void WriteZvlastniSazbaDaneNerezident(TJMHZXml26& w, TJmhzOut block);
void WriteZvlastniSazbaDane(TJMHZXml26& w, TJmhzOut block);

// ---- annual totals and the annual tax settlement ----
void WriteRocniUhrny(TJMHZXml26& w, TJmhzOut block);

// Every entry set to the writers above; the record lines ask `is_eldp_code`.
[[nodiscard]] TJmhzBlockWriters JmhzPersonBlockWriters(TJmhzEldpCodeCheck is_eldp_code);

}  // namespace pel::filings::jmhz::writer
