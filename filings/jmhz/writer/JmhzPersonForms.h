#pragma once
// The bodies of the JMHZ person forms, one writer per form kind, and the
// blocks the kinds share (taxpayer's declaration, assessment bases, social
// and health insurance, premium discounts, net wage, insurance period,
// annual totals of the hiring-out form). The other blocks go through the
// writer's block calls (JmhzBlockWriters.h). Every item is read through the
// writer's item checks; findings go to its protocol and counts.

#include <string>

#include "core/dates/S_DATE.h"
#include "filings/jmhz/writer/JmhzBlockWriters.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"

namespace pel::filings::jmhz::writer {

// The form kinds' bodies: the writer calls them through WritePersonFormBody
// (declared with the writer, JmhzFilingWriter.h, defined here).
// The code of an item's row, "item_row" with the row of two digits at
// least ("10435_01"), and with a month's letter after it when given
// ("10419_01a"). Each code is made once a thread and stands to its end, so
// the writer finds its field again by where the text stands.
[[nodiscard]] const std::string& JmhzRowCode(int item, int row, char month = 0);
// The same code for the item reads, with the slot of its field's place.
[[nodiscard]] TJmhzItemCode JmhzRowItem(int item, int row, char month = 0);

void WriteFormBezPriznaku(TJMHZXml26& w, TJmhzOut body);
void WriteFormCinnostKS(TJMHZXml26& w, TJmhzOut body);
void WriteFormVezen(TJMHZXml26& w, TJmhzOut body);
void WriteFormOzpTpp(TJMHZXml26& w, TJmhzOut body);
void WriteFormMezinarodniPronajemSily(TJMHZXml26& w, TJmhzOut body);
void WriteFormJinyPrijem(TJMHZXml26& w, TJmhzOut body);
void WriteFormOdlozenyPrijem(TJMHZXml26& w, TJmhzOut body);

// The shared blocks.
void WriteProhlaseniPoplatnikaDane(TJMHZXml26& w, TJmhzOut block);
void WriteProhlaseniPoplatnikaDaneMps(TJMHZXml26& w, TJmhzOut block);
void WriteVymerovaciZaklad(TJMHZXml26& w, TJmhzOut block);
void WriteVymerovaciZakladParagraf5(TJMHZXml26& w, TJmhzOut block);
// Social insurance of the employee and of the employer (the insurance block
// of the ordinary, KS and deferred-income forms).
void WritePojisteni(TJMHZXml26& w, TJmhzOut block);
void WriteSlevaZamestnance(TJMHZXml26& w, TJmhzOut block);
void WriteSlevaZamestnavatele(TJMHZXml26& w, TJmhzOut block);
// Health insurance of the employer and of the employee (souhrnDataZec of
// the ordinary and deferred-income forms).
void WriteZdravPoj(TJMHZXml26& w, TJmhzOut block);
void WriteZdravPojZamestnanec(TJMHZXml26& w, TJmhzOut block);
void WriteMzdaCista(TJMHZXml26& w, TJmhzOut block);
void WriteMzdaCistaVezen(TJMHZXml26& w, TJmhzOut block);
void WriteRocniUhrnyMps(TJMHZXml26& w, TJmhzOut block);
// Beside January's totals without the settlement part of the export: the
// state of the settlement the schema wants with them, from the record's
// flags (a flag not set counting as not asked for and not done).
void WriteSettlementState(TJMHZXml26& w, TJmhzOut block);
void WriteTrvani(TJMHZXml26& w, TJmhzOut block);
// One record line with no days, where the form has no record line code.
void AddPlaceholderEldp(TJmhzOut list);
// A date as the forms write it, "RRRR-MM-DD" (core::DateToTextMask of that
// mask: "" for a date without its year).
[[nodiscard]] std::string JmhzDateText(core::TYPDATUM date);

}  // namespace pel::filings::jmhz::writer
