// The shipped JMHZ item catalogue against the published schemas it is
// written from: every row whose item number an element's documentation
// names has that element's name, title, type and help text; the types,
// code lists and months follow the elements' xs types and notes.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "filings/jmhz/catalogue/CodeLists.h"
#include "filings/jmhz/catalogue/tests/catalogue_fixture.h"

namespace pel::filings::jmhz {
namespace {

namespace fs = std::filesystem;

constexpr const char* kXs = "http://www.w3.org/2001/XMLSchema";

bool IsXs(const xmlNode* node, const char* name) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         std::string(reinterpret_cast<const char*>(node->ns->href)) == kXs &&
         std::string(reinterpret_cast<const char*>(node->name)) == name;
}

void CollectDocumented(const xmlNode* node, std::set<int>& numbers) {
  static const std::regex id(R"(\bID ?(\d{5})\b)");
  for (const xmlNode* n = node; n != nullptr; n = n->next) {
    // An element's own documentation; the schema's change log names items too.
    if (IsXs(n, "documentation") && IsXs(n->parent, "annotation") && IsXs(n->parent->parent, "element")) {
      xmlChar* content = xmlNodeGetContent(n);
      const std::string text(reinterpret_cast<const char*>(content));
      xmlFree(content);
      for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        numbers.insert(std::stoi((*it)[1].str()));
    }
    CollectDocumented(n->children, numbers);
  }
}

// The item numbers the published JMHZ schemas document.
std::set<int> DocumentedNumbers() {
  const fs::path folder = fs::path(PEL_SOURCE_DIR) / "filings/schemas/cssz/jmhz-1.4.3.4";
  std::set<int> numbers;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".xsd") continue;
    xmlDoc* doc = xmlReadFile(entry.path().c_str(), nullptr, XML_PARSE_NONET);
    if (doc == nullptr) {
      ADD_FAILURE() << "unreadable schema " << entry.path();
      continue;
    }
    ++files;
    CollectDocumented(xmlDocGetRootElement(doc), numbers);
    xmlFreeDoc(doc);
  }
  EXPECT_EQ(files, 14);
  return numbers;
}

class JmhzPublishedItems : public testing::BuiltCatalogue {};

TEST_F(JmhzPublishedItems, EveryRowTheSchemasDocumentHasItsElementTitleTypeAndHelp) {
  const std::set<int> documented = DocumentedNumbers();
  ASSERT_EQ(documented.size(), 228u);
  struct Table {
    std::span<const TUdajeHlaseniMPSV> rows;
    std::size_t documented_rows;  // the others are not in the filing's schemas
    std::set<std::string> undocumented;
  };
  const Table tables[] = {
      {JmhzPersonItems(), 716, {"10068", "2", "10502"}},
      {JmhzEmployerItems(), 40, {"10470", "10006", "10017", "10018", "10019", "10020"}},
  };
  std::set<int> in_catalogue;
  for (const Table& t : tables) {
    std::size_t rows = 0;
    std::set<std::string> undocumented;
    for (const TUdajeHlaseniMPSV& item : t.rows) {
      const int number = LeadingNumberBeforeUnderscore(item.ItemCode);
      in_catalogue.insert(number);
      // Every row is titled and typed, documented or not.
      EXPECT_FALSE(item.Title.empty()) << item.ItemCode;
      EXPECT_NE(JmhzItemKind(item), 1) << item.ItemCode << " " << item.DataType;
      if (!documented.contains(number)) {
        undocumented.insert(item.ItemCode);
        continue;
      }
      ++rows;
      EXPECT_FALSE(item.Element.empty()) << item.ItemCode;
      EXPECT_FALSE(item.Path.empty()) << item.ItemCode;
      EXPECT_FALSE(JmhzItemDescription(item).empty()) << item.ItemCode;
      EXPECT_GT(item.MaxLength, 0) << item.ItemCode;
      const bool code_list = item.DataType == "číselník" || item.DataType == "příznak";
      if (code_list) {
        std::span<const TCisRow> list;
        EXPECT_TRUE(FindCodeList(item.CodeList, list)) << item.ItemCode << " " << item.CodeList;
      }
    }
    EXPECT_EQ(rows, t.documented_rows);
    EXPECT_EQ(undocumented, t.undocumented);
  }
  // Every number the schemas document has its rows.
  for (const int number : documented) EXPECT_TRUE(in_catalogue.contains(number)) << number;
}

TEST_F(JmhzPublishedItems, TypesCodeListsAndHelpFollowTheSchemaElements) {
  struct Case {
    const char* code;
    const char* element;
    const char* type;
    const char* number_kind;
    const char* code_list;
    double max_length;
    const char* help_start;  // the documentation without its "DS:" line
  };
  const Case cases[] = {
      // xs:date, xs:dateTime, xs:boolean
      {"10056", "datumNarozeni", "datum", "", "", 10, "Datum narození"},
      {"10005", "datumVyplneni", "datumčas", "", "", 19, "Datum a čas vyplnění podání Datum a čas podání"},
      {"10495", "primarniPpv", "příznak", "", "C_AN", 1, "Primární pracovněprávní vztah zaměstnance Příznak"},
      // decimal with three places (7 digits, sign and separator), digits, signed digits
      {"10259", "stanovenyFond", "čísloR", "desetinné číslo (3)", "", 9, "Pracovní doba stanovená"},
      {"10328", "mzdaZuctovana", "číslo", "celé číslo", "", 8, "Mzda zúčtovaná"},
      {"10321", "preplatekRok", "číslo", "celé číslo (může být záporné)", "", 15, "Přeplatek nebo nedoplatek"},
      {"10036", "danPreplatek", "číslo", "celé číslo (může být záporné)", "", 14, "Úhrn přeplatků na dani"},
      {"10053", "prijmeni", "text", "", "", 100, "Příjmení zaměstnance"},
      // of the type of a measure's code, which has a list, but a count:
      // "0" days is a value the form must carry, not an empty code
      {"10265", "dnyEvidencniStav", "číslo", "celé číslo", "", 3, "Počet dní v evidenčním stavu"},
      {"10366_01", "vyloucenePar18", "číslo", "celé číslo", "", 3, ""},
      // an enumeration, a list named by the documentation, by the title, by the type of a named one
      {"10440_01", "poradi", "číselník", "", "CIS Pořadí dítěte", 1, "Pořadí pro určení"},
      {"10239", "druhCinnosti", "číselník", "", "CIS Druh činnosti", 2, "Číselník Druh činnosti"},
      {"10274_01", "kategorizaceRizika", "číselník", "", "CIS Kategorizace rizika", 3, "Kategorizace rizika"},
      {"10492_01", "kodStatu", "číselník", "", "CIS Stát", 2, "Kód státu zahraniční"},
      // one month's letter of a twelve-letter pattern
      {"10451_03k", "poradi", "číselník", "", "CIS Pořadí dítěte", 1, "Pořadí pro určení"},
      {"10445_01a", "mesiceVyzivovani", "příznak", "", "C_AN", 1, "Měsíce vyživování"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TUdajeHlaseniMPSV item = FindJmhzItem(c.code, 3);
    ASSERT_EQ(item.ItemCode, c.code);
    EXPECT_EQ(item.Element, c.element);
    EXPECT_EQ(item.DataType, c.type);
    EXPECT_EQ(item.NumberKind, c.number_kind);
    EXPECT_EQ(item.CodeList, c.code_list);
    EXPECT_EQ(item.MaxLength, c.max_length);
    EXPECT_EQ(JmhzItemDescription(item).rfind(c.help_start, 0), 0u) << JmhzItemDescription(item);
  }
  // An element of a shared type documents one number for each place it is
  // used in: the child of the tax advance, the one of the annual settlement.
  EXPECT_NE(FindJmhzItem("10435_01", 0).Path.find("/prohlaseniPoplatnikaDane/"), std::string::npos);
  EXPECT_NE(FindJmhzItem("10446_01", 0).Path.find("/vysledekRocnihoZuctovani/"), std::string::npos);
  EXPECT_EQ(FindJmhzItem("10487", 1).Path, "jmhz/PVPOJ/slevyZamestnancu/pojistneSleva");
  // A help text longer than one piece is given back whole.
  const TUdajeHlaseniMPSV long_help = FindJmhzItem("10051", 0);
  ASSERT_FALSE(long_help.Description[1].empty());
  EXPECT_NE(JmhzItemDescription(long_help).find("vůči Ministerstvu práce a sociálních věcí (MPSV), Finančnímu úřadu, "
                                                "České správě sociálního zabezpečení (ČSSZ) a Úřadu práce. Tento "
                                                "identifikátor je součástí kvalifikovaného certifikátu"),
            std::string::npos);
  EXPECT_EQ(JmhzItemKind(JmhzPersonItems()[0]), 3);
}

// Only the months the schemas name ("Období 010203", "uváděné v
// prosinci") and the yearly totals of January limit an item.
TEST_F(JmhzPublishedItems, ItemsAreOfferedInTheMonthsTheSchemasReportThemIn) {
  const auto not_offered = [](std::span<const TUdajeHlaseniMPSV> rows, int month) {
    std::set<std::string> out;
    for (const TUdajeHlaseniMPSV& item : rows)
      if (!IsItemReportedInMonth(item.MonthCode, month)) out.insert(item.ItemCode);
    return out;
  };
  const std::set<std::string> yearly_totals = {"10311", "10312", "10313", "10316", "10317", "10318"};
  const std::set<std::string> december = {"10214", "10220", "10452", "10038", "10039"};
  const std::set<std::string> first_quarter = {"10036", "10037"};
  struct Case {
    int month;
    std::set<std::string> person;
    std::set<std::string> employer;
  };
  const Case cases[] = {
      {1, {}, december}, {2, yearly_totals, december}, {3, yearly_totals, december},
      {5, {}, {}},       {12, yearly_totals, first_quarter}, {13, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(not_offered(JmhzPersonItems(), c.month), c.person) << c.month;
    EXPECT_EQ(not_offered(JmhzEmployerItems(), c.month), c.employer) << c.month;
  }
}

}  // namespace
}  // namespace pel::filings::jmhz
