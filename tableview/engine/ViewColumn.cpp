/*
 * Builds the entries that describe view columns and supplies the texts for their format, period
 * and formula. A look-up by key ends in the same builder as a definition already at hand, which
 * combines the definition with names from optional sources and derives width, maximum value and
 * type flags. Each name source may be unset, and the definition's own name or key then stands in.
 * Copies start from an existing entry but drop its condition and value.
 */
#include "tableview/engine/ViewColumn.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

using core::CodeTable;
namespace off = records::dfd_offset;

// Strips control characters as well as spaces. The unsigned casts matter: with a signed char, the
// bytes of accented UTF-8 letters would be negative and be stripped too.
std::string Trimmed(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// A name from a companion list when it fits a column heading, else its
// abbreviation.
std::string NameOrAbbrev(const TViewNameSources::NamePair& p) {
  const std::string name = Trimmed(p.name);
  // The limit is 30 characters, not bytes. The abbreviation may itself be empty;
  // CreateFromDefinition then falls back to the key.
  if (name.empty() || core::utf8_chars(name).size() > 30) return Trimmed(p.abbrev);
  return name;
}

// Despite the name, the whole trimmed text must be a number: "012" gives 12, but "12a" gives 0, as
// do empty text and a value too large for long.
int ParseLeadingInt(std::string_view s) {
  const std::string t = Trimmed(s);
  if (t.empty()) return 0;
  try {
    std::size_t used = 0;
    const long v = std::stol(t, &used);
    if (used != t.size()) return 0;
    return static_cast<int>(v);
  } catch (const std::exception&) {
    return 0;
  }
}

// Clears both forms first, so an unset source leaves no old text. A width is kept only together
// with a text, and FormatChoices offers a form only when its text is not empty.
void ApplyForms(TSerchPolozkaObj& e, std::string_view key, const TViewNameSources& names) {
  e.AbbrevName.clear();
  e.AbbrevWidth = 0;
  e.TextName.clear();
  e.TextWidth = 0;
  if (names.AbbrevItemName) {
    int w = 0;
    e.AbbrevName = names.AbbrevItemName(key, w);
    e.AbbrevWidth = e.AbbrevName.empty() ? 0 : w;
  }
  if (names.TextItemName) {
    int w = 0;
    e.TextName = names.TextItemName(key, w);
    e.TextWidth = e.TextName.empty() ? 0 : w;
  }
}

}  // namespace

bool IsNumericTypeCode(int t) { return (t >= 0 && t <= 11) || t == 16 || t == 17 || t == 23; }

// Codes not listed have no decimals, so this alone does not tell a whole number from a type that
// is not numeric.
int TypeCodeDecimals(int t) {
  switch (t) {
    case 1: case 4: case 7: case 23: return 1;
    case 2: case 5: case 8: case 11: return 2;
    case 16: return 3;
    case 9: case 17: return 4;
    default: return 0;
  }
}

// Works in whole units of the last decimal place and scales down at the end. Type 2 with width 7
// loses one place to the decimal point, giving 999999 and so about 9999.99; a definition maximum
// of 50000 lowers that to 500. Types that are not numeric give -1.
double MaxValueOfDefinition(const records::DfdDefinition& def) {
  const int type = records::DefTypeCode(def);
  if (!IsNumericTypeCode(type)) return -1;
  const int decimals = TypeCodeDecimals(type);
  int n = records::DefWidthByte(def);
  if (decimals > 0) n = std::max(1, n - 1);
  long long m = 0;
  // Ten nines would exceed a 32-bit value, so wider fields take the largest one.
  if (n > 9) {
    m = INT32_MAX;
  } else {
    for (int i = 0; i < n; ++i) m = m * 10 + 9;
  }
  const std::int32_t def_max = records::DefMaxScaled(def);
  // A definition maximum of 1 or less counts as no limit, and the width alone decides.
  if (m > def_max && def_max > 1) m = def_max;
  // Reached with width 0 and no decimals, where no digit was added.
  if (m <= 0) return -1;
  double r = static_cast<double>(m);
  for (int i = 0; i < decimals; ++i) r *= 0.1;
  return r;
}

std::string PlainExportName(std::string_view utf8) {
  const std::string no_spaces = core::RemoveSpaces(Trimmed(utf8));
  // The code page conversion works on single-byte text, hence the detour through Windows-1250. The
  // ASCII result can be read back as Windows-1250 because both share the codes below 128.
  const std::string w = core::FromUtf8(CodeTable::Windows1250, no_spaces);
  return core::ToUtf8(CodeTable::Windows1250, core::ConvertCodePage(w, CodeTable::Windows1250, CodeTable::Ascii));
}

TSerchPolozkaObj TSerchPolozkaObj::CreateFromDefinition(int file_number, const records::DfdDefinition& def,
                                                        const TViewNameSources& names) {
  TSerchPolozkaObj e;
  e.DFDNameId = file_number;
  const std::string key = records::DefKey(def);
  const int group = records::DefGroup(def);
  e.DefaultName = records::DefName(def);
  if (file_number == 2) {
    // The first character of the key is a letter prefix here, so "M123" gives item number 123. The
    // empty check is needed because substr(1) throws on an empty key.
    e.ItemNumber = key.empty() ? 0 : ParseLeadingInt(std::string_view(key).substr(1));
    // Only groups 1 and 2 take names from companion lists; otherwise, or when the number is not
    // found there, the definition's name stays. A missing DeductionKindsLoaded counts as loaded.
    if (group == 1 && names.WageItemName) {
      if (auto p = names.WageItemName(e.ItemNumber)) e.DefaultName = NameOrAbbrev(*p);
    } else if (group == 2 && names.DeductionKind &&
               (!names.DeductionKindsLoaded || names.DeductionKindsLoaded())) {
      if (auto p = names.DeductionKind(e.ItemNumber)) e.DefaultName = NameOrAbbrev(*p);
    }
  }
  e.Alias = "X" + key;
  e.IdentPol = key;
  e.Podminka = std::string(kNoCondition);
  e.Format = std::string(kFormatValue);
  ApplyForms(e, key, names);
  // The short export name is stored in the Kamenický table.
  e.DefaultExpName = Trimmed(core::ToUtf8(
      CodeTable::Windows1250,
      core::ConvertCodePage(records::DefShortTextRaw(def), CodeTable::Kamenicky, CodeTable::Windows1250)));
  e.Delka = records::DefWidthByte(def);
  e.GroupByte = group;
  e.Souctovat = false;
  // Mode 4 follows the setting above. For columns added from the catalogue, DefaultSumFlag and
  // AddedItemPeriod give the starting sum flag and mode.
  e.ObdobiIndex = 4;
  e.Skryvat = false;
  // The fallbacks come before PlainExportName, so a key used as the export name is simplified in
  // the same way.
  if (e.DefaultName.empty()) e.DefaultName = key;
  if (e.DefaultExpName.empty()) e.DefaultExpName = key;
  e.DefaultExpName = PlainExportName(e.DefaultExpName);
  // Stored by value, so the entry does not depend on the container that supplied the definition.
  e.Definition = def;
  e.MaxValue = MaxValueOfDefinition(def);
  const int type = records::DefTypeCode(def);
  e.IsNumerical = IsNumericTypeCode(type);
  e.IsDatum = type == 13;
  return e;
}

TSerchPolozkaObj TSerchPolozkaObj::CreateByKey(int file_number, std::string_view key,
                                               const TViewNameSources& names) {
  // Longer keys are cut to the key length of the definitions before the search.
  const std::string k = std::string(key.substr(0, std::min<std::size_t>(key.size(), records::kDfdKeyChars)));
  const records::DfdDefinition* def = nullptr;
  if (auto* files = records::DfdFiles()) {
    try {
      def = files->FindByKey(file_number, k);
    } catch (const std::exception&) {
      def = nullptr;
    }
  }
  // An unknown key or a failed read gives an entry with just the file number set and the rest at
  // its defaults.
  if (!def) {
    TSerchPolozkaObj e;
    e.DFDNameId = file_number;
    return e;
  }
  return CreateFromDefinition(file_number, *def, names);
}

TSerchPolozkaObj TSerchPolozkaObj::CreateCopy(const TSerchPolozkaObj* source) {
  TSerchPolozkaObj e;
  // Without a source the result is a blank item with a minimal definition of width 1 and type 6,
  // cleared first so that no other byte is left undefined.
  if (!source) {
    e.Podminka = std::string(kNoCondition);
    e.Format = std::string(kFormatValue);
    e.Alias = "X";
    e.Delka = 1;
    e.PolTyp = kViewItemKind;
    e.ObdobiIndex = 0;
    e.MaxValue = -1;
    e.Definition.fill(0);
    records::SetDefByte(e.Definition, off::kWidth, 1);
    records::SetDefByte(e.Definition, off::kType, 6);
    records::SetDefI32(e.Definition, off::kHelp, -1);
    return e;
  }
  e = *source;
  e.Podminka = std::string(kNoCondition);
  e.Value.clear();
  // Rebuilt from the alias for computed columns and emptied for the others, so the source's own
  // formula text is not carried over.
  e.FormulaText = source->PolTyp == kViewComputedKind ? FormulaDisplayText(source->Alias) : std::string();
  return e;
}

std::vector<std::string> TSerchPolozkaObj::FormatChoices() const {
  std::vector<std::string> out;
  if (!TextName.empty()) out.emplace_back("Popis");
  if (!AbbrevName.empty()) out.emplace_back("Zkratka");
  if (IsDatum) {
    out.emplace_back("Den");
    out.emplace_back("Měsíc");
    out.emplace_back("Rok");
  }
  // The plain value is offered only beside another choice, so an empty result means there is
  // nothing to choose. A date without name forms gives the value, then "Den", "Měsíc" and "Rok".
  if (!out.empty()) out.insert(out.begin(), std::string(kFormatValue));
  return out;
}

// The index is the stored period mode, 0 to 4, so the order must not change.
const std::vector<std::string>& PeriodModeChoices() {
  static const std::vector<std::string> k{"Pouze aktuální měsíc", "Za měsíce", "Jen součet", "Za měsíce a součet",
                                          "Dle horního nastavení"};
  return k;
}

// The star marks mode -2, which AddedItemPeriod gives to items whose period cannot be edited.
// Other unknown modes read as mode 0.
std::string PeriodModeText(int mode) {
  if (mode == -2) return "*Pouze aktuální měsíc";
  if (mode == -1) return "-";
  if (mode >= 0 && mode <= 4) return PeriodModeChoices()[static_cast<std::size_t>(mode)];
  return "Pouze aktuální měsíc";
}

// Takes the text between the prefix and the next "&", or to the end if there is none: "X###&A+B&C"
// gives "V:A+B". Other aliases give an empty text, while a known prefix with nothing after it
// still gives "V:" or "T:".
std::string FormulaDisplayText(std::string_view alias) {
  auto body = [&](std::string_view prefix) -> std::optional<std::string> {
    if (alias.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = alias.substr(prefix.size());
    const std::size_t amp = rest.find('&');
    return std::string(amp == std::string_view::npos ? rest : rest.substr(0, amp));
  };
  if (auto f = body("X###&")) return "V:" + *f;
  if (auto t = body("X##$&")) return "T:" + *t;
  return {};
}

}  // namespace pel::tableview
