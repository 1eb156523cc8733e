// The listings of the attribute formats: pension record sheets before and
// from 2009, registrations (PRIHL) and notices of employment (ONZ).

#include <string>

#include "clients/listing/CodeLists.h"
#include "clients/listing/ListingKinds.h"
#include "core/text/S_STR.h"

namespace pel::clients::listing::detail {
namespace {


// Tells the user that the house numbers of the employers differ in the imported data.
// check_house_number shows it at most once per listing.
const char kHouseNumberMismatch[] =
    "Pozor nalezena chyba v importovaných XML datech - neshodují se č. popisná v zaměstnavatelích !!! "
    "( Zkontrolujte si verzi programu Dravok )";

std::string A(const XmlNode* e, std::string_view name) { return Attr(e, name); }

// Shared by both sheet listings and, through person_opening, by registrations and notices, so a
// change of label or spacing here shows in four listings.
void sheet_name_line(TOut& out, const XmlNode* n) {
  out("Jméno : " + A(n, "fir") + " " + " Příjmení : " + A(n, "sur") + " Titul : " + A(n, "tit"));
}

void sheet_name_and_birth(TKindContext& c, const XmlNode* s) {
  // The number is read from "client" but printed inside the birth block below, so a sheet without
  // a "birth" element gets no RČ line even when bno is filled.
  const std::string bno = A(FindBelow(s, "client"), "bno");
  if (const XmlNode* n = FindBelow(s, "name")) sheet_name_line(c.out, n);
  if (const XmlNode* b = FindBelow(s, "birth")) {
    c.out("Rodné příjmení: " + A(b, "nam"));
    c.out(kEmptyLine);
    c.out("RČ: " + bno);
    c.out("Datum nar. : " + A(b, "dat"));
    c.out("Místo nar. : " + A(b, "cit"));
    c.out(kEmptyLine);
  }
}

// A sheet without "adr" gets no address heading either. With with_country the cnt value is printed
// as it stands in the record, whereas titled_address turns it into a text through CountryName.
void sheet_address(TKindContext& c, const XmlNode* s, bool with_country) {
  const XmlNode* a = FindBelow(s, "adr");
  if (a == nullptr) return;
  c.out("Adresa : ");
  c.out("Ulice: " + A(a, "str") + " " + A(a, "num"));
  c.out("Obec : " + A(a, "cit"));
  c.out("Psč  : " + A(a, "pnu"));
  c.out("Pošta: " + A(a, "pos"));
  if (with_country) c.out("Stát : " + A(a, "cnt"));
  c.out(kEmptyLine);
}

// The monthly marks of a period row: M1 to M9 one column each, M10 to M12
// two, one blank between them.
std::string month_marks(const XmlNode* t) {
  // With marks that fit their columns the result is 26 characters long: nine of one, three of two
  // and eleven blanks. That is the length of "1 2 3 4 5 6 7 8 9 10 11 12" in the heading of
  // period_rows, so a change of widths here has to be made there as well.
  std::string s;
  for (int m = 1; m <= 12; ++m) {
    if (m > 1) s += " ";
    s += Right(A(t, "M" + std::to_string(m)), m <= 9 ? 1 : 2);
  }
  return s;
}

// Lists the "t1" rows of a sheet as a fixed-width table. with_reduction adds the two-character sre
// column under "MR", which the sheets from 2009 carry; the older ones are listed without it. A
// sheet without rows gets no heading.
void period_rows(TKindContext& c, const XmlNode* s, bool with_reduction) {
  const auto rows = FindAllBelow(s, "t1");
  if (rows.empty()) return;
  // The two headings are laid out by hand to match the widths used in the loop. Without the
  // reduction column the start date begins after 3 + 2 = 5 characters, with it after 3 + 1 + 2 + 2
  // = 8, and the later columns move by the same three.
  c.out(with_reduction ? "Kód MR  Od          Do          Dny  1 2 3 4 5 6 7 8 9 10 11 12 1-12  Vyl.Doby  Vym. "
                         "základ  D.odečt."
                       : "Kód  Od          Do          Dny  1 2 3 4 5 6 7 8 9 10 11 12 1-12  Vyl.Doby  Vym. základ  "
                         "Doby odečt.");
  for (const XmlNode* t : rows) {
    std::string row = Right(A(t, "cod"), 3);
    if (with_reduction) row += " " + Right(A(t, "sre"), 2);
    // M13 is the mark for the whole year: it stands apart from month_marks, under "1-12", with a
    // width of 4.
    row += "  " + Right(A(t, "fro"), 10) + "  " + Right(A(t, "to"), 10) + "  " + Right(A(t, "din"), 3) + "  " +
           month_marks(t) + " " + Right(A(t, "M13"), 4) + "  " + Right(A(t, "dex"), 8) + "  " +
           Right(A(t, "inc"), 11) + "  " + Right(A(t, "dar"), 10);
    c.out(std::move(row));
  }
}

// The totals are taken from the sheet's own "items" element and are not added up from the rows of
// period_rows, so the listing shows what the filing states even where the rows give another sum.
void sheet_items(TKindContext& c, const XmlNode* s) {
  if (const XmlNode* i = FindBelow(s, "items")) {
    c.out("Vylouč.doby celkem : " + A(i, "sdex"));
    c.out("Vym.  zákl. celkem : " + A(i, "sinc"));
    c.out("Doby odečt. celkem : " + A(i, "sdar"));
  }
}

void sheets_title(TKindContext& c) { c.out(Blanks(29) + "Výpis Ev.Listů" + Blanks(23)); }

// A sheet whose second address repeats the filing's street with another
// house number was written by a program that mixed up the employers.
void check_house_number(TKindContext& c, const XmlNode* filing, const XmlNode* sheet) {
  // Once a mismatch has been flagged the remaining sheets are not compared, which keeps the user
  // from getting the same message for sheet after sheet.
  if (c.data_error) return;
  const auto addresses = FindAllBelow(sheet, "adr");
  // The second address is read by index below, so a sheet with fewer than two has to leave here.
  if (addresses.size() < 2) return;
  const XmlNode* a2 = addresses[1];
  // Both conditions are needed: another house number in another street is simply another address.
  // With the filing at "Dlouhá" 12, a second address "Dlouhá" 14 is reported, while "Krátká" 14
  // and "Dlouhá" 12 are not. Blanks around the values are trimmed first so that padding does not
  // count as a difference.
  if (core::TrimSpaces(A(a2, "num")) != core::TrimSpaces(A(filing, "num")) &&
      core::TrimSpaces(A(a2, "str")) == core::TrimSpaces(A(filing, "str"))) {
    // Called without a test for an empty handler: ListSubmissionDetails puts a message box in
    // place of a missing one before the listing starts.
    c.options.show_message(kHouseNumberMismatch);
    c.data_error = true;
  }
}

// The opening lines, name and birth blocks that registrations and notices
// share.
void person_opening(TKindContext& c, const XmlNode* e, const std::string& action) {
  // The caller passes the action already as text, because registrations and notices translate the
  // "act" code by different lists.
  c.out(kEmptyLine);
  c.out("Typ podání : " + action + "  Pro ČSSZ : " + OsszName(A(e, "dep")));
  c.out("Platnost od : " + A(e, "fro"));
  c.out("Datum vyhotovení : " + A(e, "dat"));
  c.out(Repeat('*', 56));
  c.out(kEmptyLine);
  const std::string bno = A(FindBelow(e, "client"), "bno");
  // The earlier surnames are an attribute of "name" but are printed in the birth block, so they
  // are carried over in this variable. A record with "birth" and no "name" shows the label with
  // nothing after it; one with "name" and no "birth" does not show them.
  std::string previous;
  if (const XmlNode* n = FindBelow(e, "name")) {
    c.out("Základní identifikace pojištěnce : ");
    c.out(Repeat('-', 34));
    sheet_name_line(c.out, n);
    previous = A(n, "ona");
  }
  if (const XmlNode* b = FindBelow(e, "birth")) {
    c.out("Rodné příjmení : " + A(b, "nam"));
    c.out("Všechna předch. příjmení : " + previous);
    c.out(kEmptyLine);
    c.out("RČ : " + bno);
    c.out("Datum nar. : " + A(b, "dat"));
    c.out("Místo nar. : " + A(b, "cit"));
  }
}

// Reads the address attributes straight from the element it is given. That lets it serve the
// address elements as well as the foreign insurer and the employer of a registration, which hold
// street and town beside their name.
void street_lines(TKindContext& c, const XmlNode* a, bool with_post_office) {
  c.out("Ulice : " + A(a, "str") + " " + A(a, "num"));
  c.out("Obec  : " + A(a, "cit"));
  c.out("Psč   : " + A(a, "pnu"));
  if (with_post_office) c.out("Pošta : " + A(a, "pos"));
}

// An address under its title: the street lines, the country where the
// record names one, and a blank line.
void titled_address(TKindContext& c, const char* title, const XmlNode* a, bool with_post_office, bool with_country) {
  // The title is written unconditionally, so callers test for the element before they call.
  c.out(title);
  street_lines(c, a, with_post_office);
  if (with_country) c.out("Stát  : " + CountryName(A(a, "cnt")));
  c.out(kEmptyLine);
}

// The permanent address and the one in the country, as registrations and
// notices both give them; notices add the post office to each street.
void residence_addresses(TKindContext& c, const XmlNode* e, bool with_post_office) {
  // The two addresses are independent and either may be missing. The second is in the Czech
  // Republic by its title, which is why it is listed without a country line.
  if (const XmlNode* a = FindBelow(e, "adr")) titled_address(c, "Adresa trvalý pobyt : ", a, with_post_office, true);
  if (const XmlNode* d = FindBelow(e, "fdr"))
    titled_address(c, "Adresa trvalý pobyt v ČR : ", d, with_post_office, false);
}

// with_details adds the line for cur, given as a country text; notices ask for it and
// registrations do not. The insurer's address is on the same element, hence street_lines on f
// itself, without a post office.
void foreign_insurance(TKindContext& c, const XmlNode* f, bool with_details) {
  c.out("Identifikace posledního cizozemského pojištění :");
  if (with_details) c.out("Specifikace: " + CountryName(A(f, "cur")));
  c.out("Číslo cizozemského pojištění : " + A(f, "id"));
  c.out("Poslední nositel(název) : " + A(f, "nam"));
  street_lines(c, f, false);
  c.out("Stát  : " + CountryName(A(f, "cnt")));
  c.out(kEmptyLine);
}

// Ends a record in each of the four listings of these formats. In registrations and notices the
// employer block of the last record comes after this separator.
void record_close(TKindContext& c) {
  c.out(kEmptyLine);
  c.out(kMainSeparator);
  c.out(kEmptyLine);
}

// Both callers return before this when they have found no record, so the count is at least 1.
void records_heading(TKindContext& c, const char* title, std::size_t count) {
  c.out(title);
  c.out(kMainSeparator);
  c.out("Počet odesílaných položek : " + std::to_string(count));
  c.out(kMainSeparator);
}

void employer_heading(TKindContext& c) {
  c.out("Identifikace zaměstnavatele : ");
  c.out(Repeat('*', 29) + " ");
}

}  // namespace

// The filing and its sheets share the element name "reldp". The first one found is taken as the
// filing, with the organisation's name, numbers and address, and the others as the sheets.
void ListSheetsBefore2009(TKindContext& c) {
  const auto all = FindAllFrom(c.root, "reldp");
  // Needed before front() and before the subtraction in the count below, where a size of 0 would
  // wrap round to a huge unsigned number.
  if (all.empty()) return;
  const XmlNode* f = all.front();
  c.out("Elektronické podání evidenčních listů : ");
  c.out(kMainSeparator);
  c.out("Název organizace : " + A(f, "nam"));
  c.out("ičo:" + A(f, "id"));
  c.out("var s. : " + A(f, "vs"));
  c.out("Adresa org.: ");
  c.out(" " + A(f, "str") + " " + A(f, "num"));
  c.out(" " + A(f, "cit"));
  c.out(" " + A(f, "pnu"));
  c.out(kEmptyLine);
  // The filing's own element is not a sheet: four "reldp" elements give a count of 3, and a filing
  // alone gives 0 and no sheet blocks.
  c.out("Počet ev.listů : " + std::to_string(all.size() - 1));
  c.out(kEmptyLine);
  c.out(kMainSeparator);
  sheets_title(c);
  c.out(kMainSeparator);
  // Starts at 1 to skip the filing element listed above.
  for (std::size_t i = 1; i < all.size(); ++i) {
    const XmlNode* s = all[i];
    c.out("Typ ELDP: " + A(s, "typ") + " Rok: " + A(s, "yer"));
    c.out("IDENTIFIKACE POJIŠTĚNCE :");
    c.out(Repeat('-', 26));
    sheet_name_and_birth(c, s);
    sheet_address(c, s, false);
    // Compares with the filing's own attributes, so it fits only this format, where the filing
    // element holds the employer's street and number. It does not stop the listing: the sheet is
    // written in full whether or not the message was shown.
    check_house_number(c, f, s);
    c.out("PRŮBĚH POJIŠTĚNÍ V DANÉM ROCE :");
    c.out(Repeat('-', 32));
    period_rows(c, s, false);
    const auto kinds = FindAllBelow(s, "t2");
    // The heading depends on the rows, so that a sheet without "t2" elements shows no empty table.
    // The widths 4, 10 and 10, with two blanks between them, match the heading.
    if (!kinds.empty()) {
      c.out("Druh  Od          Do");
      for (const XmlNode* t : kinds)
        c.out(Right(A(t, "cod"), 4) + "  " + Right(A(t, "fro"), 10) + "  " + Right(A(t, "to"), 10));
    }
    sheet_items(c, s);
    if (const XmlNode* comp = FindBelow(s, "comp")) {
      c.out("Datum vyhotovění ELDP : " + A(comp, "cre"));
      c.out("Výdělečná činnost v organizaci od : " + A(comp, "fro"));
    }
    record_close(c);
  }
}

// Here each "eldp09" element is a sheet and there is no separate filing element. The employer is
// therefore read from the "comp" of the sheet and repeated for each one, and no house number check
// is made.
void ListSheets2009(TKindContext& c) {
  const auto sheets = FindAllFrom(c.root, "eldp09");
  if (sheets.empty()) return;
  c.out("Elektronické podání evidenčních listů (2009 a novější): ");
  c.out(kMainSeparator);
  c.out(kMainSeparator);
  sheets_title(c);
  c.out(kMainSeparator);
  for (const XmlNode* s : sheets) {
    c.out("Typ ELDP: " + A(s, "typ") + " Rok: " + A(s, "yer") + " Oprava ze dne: " + A(s, "dre"));
    c.out("Kód OSSZ: " + A(s, "dep") + " Název OSSZ: " + A(s, "nam"));
    c.out(kEmptyLine);
    c.out("IDENTIFIKACE POJIŠTĚNCE :");
    c.out(Repeat('-', 26));
    sheet_name_and_birth(c, s);
    sheet_address(c, s, true);
    c.out("PRŮBĚH POJIŠTĚNÍ V DANÉM ROCE :");
    c.out(Repeat('-', 32));
    period_rows(c, s, true);
    sheet_items(c, s);
    c.out(kEmptyLine);
    // The heading is written even when the sheet has no "comp"; the lines under it depend on that
    // element.
    c.out("Identifikační údaje zaměstnavatele a popisky :");
    c.out(Repeat('-', 47));
    if (const XmlNode* comp = FindBelow(s, "comp")) {
      c.out("Název zaměstnavatele : " + A(comp, "nam"));
      c.out("IČ : " + A(comp, "id") + " Variabilní symbol :" + A(comp, "vs"));
      c.out("Výdělečná činnost v organizaci od : " + A(comp, "fro"));
      c.out("Datum vyhotovění ELDP : " + A(comp, "cre"));
    }
    record_close(c);
  }
}

// Lists the "employee" records below "PRIHL". The person, citizenship, address, job, pension and
// foreign insurance blocks appear in a fixed order, and a block whose element is missing is left
// out together with its heading.
void ListRegistrations(TKindContext& c) {
  const XmlNode* filing = FindFrom(c.root, "PRIHL");
  const auto records = FindAllBelow(filing, "employee");
  if (records.empty()) return;
  records_heading(c, "Elektronické podání přihlášek a odhlášek zaměstnanců - organizací : ", records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const XmlNode* e = records[i];
    person_opening(c, e, RegistrationActionText(A(e, "act")));
    if (const XmlNode* s = FindBelow(e, "stat")) {
      c.out("Státní občanství : " + CountryName(A(s, "cnt")));
      c.out(kEmptyLine);
      c.out("Pohlaví : " + SexText(A(s, "mal")) + "  Rodinný stav : " + MaritalStatusText(A(s, "sta")));
      c.out("Počet vych. dětí : " + A(s, "chl"));
      c.out(kEmptyLine);
    }
    residence_addresses(c, e, false);
    if (const XmlNode* j = FindBelow(e, "job")) {
      c.out("Informace o zaměstnání :");
      c.out(Repeat('-', 24));
      c.out("Zaměstnán od : " + A(j, "fro"));
      c.out("Zaměstnán do : " + A(j, "to"));
      c.out("Druh výdělečné činnosti : " + EmploymentKindText(A(j, "rel")));
      c.out("Místo výkonu(stát) : " + CountryName(A(j, "per")));
      c.out("Pracovní úvazek (týdně) : ");
      c.out("Hodin : " + A(j, "tim") + " Dnů : " + A(j, "day"));
      c.out("Předpokládaný hrubý měs. příjem : " + A(j, "ear"));
      c.out(kEmptyLine);
    }
    if (const XmlNode* p = FindBelow(e, "pens")) {
      c.out("Informace o důchodu :");
      c.out(Repeat('-', 21));
      c.out("Druh důchodu : " + PensionKindText(A(p, "typ")));
      c.out("Důchodu pobírán od : " + A(p, "tak"));
      c.out(kEmptyLine);
    }
    if (const XmlNode* f = FindBelow(e, "forin")) foreign_insurance(c, f, false);
    record_close(c);
    // The employer is written once, after the last record, and from that record's "comp". With
    // three records this holds at i = 2 alone; a "comp" in the first two is not listed.
    if (i + 1 == records.size()) {
      employer_heading(c);
      if (const XmlNode* comp = FindBelow(e, "comp")) {
        c.out("Název zaměstnavatele : " + A(comp, "nam"));
        c.out("IČ : " + A(comp, "id") + " Variabilní symbol :" + A(comp, "vs"));
        c.out("Stát, který IČ vydal : " + CountryName(A(comp, "cni")));
        street_lines(c, comp, false);
        c.out("Stát  : " + CountryName(A(comp, "cnt")));
      }
    }
  }
}

// Follows the order of ListRegistrations but with its own code lists for action, employment and
// pension kinds, a contact address and health insurance. What depends on c.older() is the line for
// the insurance relation and the whole unemployment block.
void ListEmploymentNotices(TKindContext& c) {
  const XmlNode* filing = FindFrom(c.root, "ONZ");
  const auto records = FindAllBelow(filing, "employee");
  if (records.empty()) return;
  records_heading(c, "Elektronické podání oznámení o nástupu do zaměstnání/skončení(ONZ): ", records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const XmlNode* e = records[i];
    person_opening(c, e, OnzActionText(A(e, "act")));
    if (const XmlNode* s = FindBelow(e, "stat")) {
      c.out("Státní občanství : " + CountryName(A(s, "cnt")));
      c.out(kEmptyLine);
      c.out("Pohlaví : " + SexText(A(s, "mal")));
      c.out(kEmptyLine);
    }
    // Notices show the post office with these addresses, registrations do not.
    residence_addresses(c, e, true);
    if (const XmlNode* k = FindBelow(e, "cdr")) titled_address(c, "Kontaktní Adresa : ", k, true, true);
    if (const XmlNode* j = FindBelow(e, "job")) {
      c.out("Informace o zaměstnání :");
      c.out(Repeat('-', 24));
      c.out("Zaměstnán od : " + A(j, "fro"));
      c.out("Zaměstnán do : " + A(j, "to"));
      c.out("Druh výdělečné činnosti : " + OnzEmploymentKindText(A(j, "rel")));
      c.out("Místo výkonu(stát) : " + CountryName(A(j, "per")));
      c.out(kEmptyLine);
    }
    if (const XmlNode* p = FindBelow(e, "pens")) {
      c.out("Informace o důchodu :");
      c.out(Repeat('-', 21));
      c.out("Druh důchodu : " + OnzPensionKindText(A(p, "typ")));
      c.out("Důchodu pobírán od : " + A(p, "tak"));
      c.out(kEmptyLine);
    }
    if (const XmlNode* f = FindBelow(e, "forin")) foreign_insurance(c, f, true);
    // This heading is written for each record, even when none of the three insurance elements
    // below is present.
    c.out("Údaje o zdravotním pojištění a jiném nem poj. :");
    if (const XmlNode* h = FindBelow(e, "insh")) c.out("Kód zdr. poj. : " + A(h, "cnr"));
    if (const XmlNode* p = FindBelow(e, "insp"))
      c.out("Název předcházejícího org. nem. poj.(mimo ČSSZ) : " + A(p, "nam"));
    if (const XmlNode* o = FindBelow(e, "inso")) c.out("Název souč. org. nem. poj.(mimo ČSSZ) : " + A(o, "nam"));
    record_close(c);
    // As in ListRegistrations, the employer comes from the last record. For that record it is
    // written before the unemployment block, which follows further down.
    if (i + 1 == records.size()) {
      employer_heading(c);
      if (const XmlNode* comp = FindBelow(e, "comp")) {
        c.out("Název zaměstnavatele : " + A(comp, "nam"));
        c.out("IČ : " + A(comp, "id") + " Variabilní symbol :" + A(comp, "vs"));
        c.out("Nový variabilní symbol :" + A(comp, "nvs"));
        if (!c.older()) c.out("ID pojistného vztahu :" + A(comp, "oid"));
      }
    }
    // Ends the record for the older client, so anything added below this line stays out of its
    // listing. Lines meant for both clients belong above it.
    if (c.older()) continue;
    if (const XmlNode* u = FindBelow(e, "unemplcomp")) {
      c.out("Podpora v nezaměstnanosti – :");
      // The reason codes have no list of their own here; the country list
      // gives a text for the few that coincide and the label alone else.
      c.out("Důvod neposkytnutí podkladů: " + CountryName(A(u, "rsn")));
      c.out("Druh zaměstnání : " + A(u, "typeempl"));
      c.out("Odchodné/odbytné/odstupné náleží : " + A(u, "belong"));
      c.out("Odchodné – násobek příjmu : " + A(u, "mltincomeA"));
      c.out("Odbytné – násobek příjmu : " + A(u, "mltincomeB"));
      c.out("Odstupné (§ 67 odst. 1 ZP) – násobek příjmu : " + A(u, "mltincomeZPA"));
      c.out("Odstupné (§ 67 odst. 2 ZP)– násobek příjmu :" + A(u, "mltincomeZPB"));
      c.out("Odchodné/odbytné/odstupné vyplaceno v plné výši :" + A(u, "fullpay"));
      c.out("Průměrný čistý měsíční výdělek :" + A(u, "avgmonear"));
      c.out("Důvod ukončení služebního poměru :" + A(u, "rsnterrel"));
      c.out("Důvod ukončení pracovněprávního vztahu :" + A(u, "rsnterempl"));
      const auto periods = FindAllBelow(u, "pensionperiod");
      if (!periods.empty()) {
        c.out("doba důchodového pojištění – :");
        for (std::size_t n = 0; n < periods.size(); ++n) {
          // Periods are numbered from 1 and take two lines each: two periods give "1) od", "1)
          // do", "2) od" and "2) do".
          const std::string number = std::to_string(n + 1);
          c.out(number + ") od :" + A(periods[n], "fro"));
          c.out(number + ") do :" + A(periods[n], "to"));
        }
      }
    }
  }
}

}  // namespace pel::clients::listing::detail
