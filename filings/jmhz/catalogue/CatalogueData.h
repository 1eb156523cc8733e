#pragma once
// The published lists behind the code lists and item catalogues of the JMHZ
// and registration filing editors: the long code lists (countries, the
// rejection reasons, tax offices, CZ-ISCO, ELDP codes, banks, municipalities,
// districts) and the item definitions of both catalogues. The suite ships
// them as text files in GLOBAL/TAB and reads them once, on first use. Where
// the installation imported a publisher's full list of occupations, tax
// offices' workplaces or municipalities (records/builtin/code_table_import),
// its rows stand in for the shipped ones.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::filings::jmhz {

// The shipped files, below the folder GLOBAL/TAB of the installed suite.
inline constexpr const char* kCodeListFileName = "JMHZCIS.TXT";
inline constexpr const char* kJmhzItemsFileName = "JMHZPOL.TXT";
inline constexpr const char* kRegItemsFileName = "REGZAMPOL.TXT";

// A missing or damaged data file: the text names the file and the line.
class TCatalogueDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row of a code list: the code, the name and the short name.
struct TCisRow {
  std::string_view Code;
  std::string_view Name;
  std::string_view ShortName;
};

// A JMHZ item definition.
struct TUdajeHlaseniMPSV {
  std::string ItemCode;     // "10016", "10252_01", "10445_01a"
  std::string Element;      // XML element ("typFormulare")
  std::string Title;        // shown to the user
  std::string Section;      // first grouping level of the editors
  std::string Subsection;   // second grouping level, often empty
  std::string FormatClass;  // empty in every JMHZ row
  double MaxLength = 0;
  std::string DataType;     // "číselník", "text", "číslo", "čísloR", "datum", "datumčas", "příznak"
  std::string NumberKind;   // "celé číslo", "desetinné číslo (2)" ...
  std::string CodeList;     // a look-up name of the code lists, or empty
  std::string MonthCode;    // "x", "x01", "x0102", "x010203", "x12" or empty
  std::string Obligation;   // "P", "N", "NSP" or empty
  std::array<std::string, 18> Description;  // the help text in pieces
  std::int32_t Repetition = -1;              // -1, or the occurrence 1 .. 12
  std::string Spare;
  std::string Path;  // "jmhz/formularOsoby/hlavicka/typFormulare"; "nan" when not filed
};

// A registration item definition.
struct TUdajeRegistraceZam {
  std::string ItemCode;  // "10004", "10386_01"
  std::string Path;      // "employee.dep"
  std::string Title;
  std::string Section;
  std::string Subsection;
  std::string FormatClass;  // "N", "D", "L2", "A,ZX,SP"
  double MaxLength = 0;
  std::string DataType;
  std::string NumberKind;
  std::string CodeList;
  std::array<std::string, 2> ObligationNote;
  std::array<std::string, 2> CheckRule;
  std::array<std::string, 5> Notes;
  std::array<std::string, 10> Description;
  std::array<std::string, 18> ActionMarks;  // "P", "N", "S", "A" or empty
  std::string SampleValue;
};

struct TCatalogueData {
  // The long code lists by their key in JMHZCIS.TXT ("STAT", "OBCE" ...);
  // the rows' texts live in `texts`.
  std::map<std::string, std::vector<TCisRow>, std::less<>> LongLists;
  std::vector<TUdajeHlaseniMPSV> PersonItems;
  std::vector<TUdajeHlaseniMPSV> EmployerItems;
  std::vector<TUdajeRegistraceZam> RegItems;
  std::deque<std::string> texts;
};

// Reads the three files of the folder (with or without its trailing "/")
// and makes them the data of the run. A missing or damaged file raises
// TCatalogueDataError and leaves the data read before as they were.
void LoadCatalogueData(const std::string& folder);
// The data of the run; read on first use from GLOBAL/TAB of the start
// parameters (TCatalogueDataError without them or their files).
[[nodiscard]] const TCatalogueData& CatalogueData();
// Forgets the data read (tests).
void ResetCatalogueData();

}  // namespace pel::filings::jmhz
