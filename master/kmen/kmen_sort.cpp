/*
 * Compares two employee records under a numbered sort order, filters employees and derives the
 * one-character activity type of a social-security filing. CompareKmen turns each sort number into
 * a chain of field comparisons: numbers go through `num`, names through the Czech collator and
 * padded digit keys through a plain text comparison, and `by` lets the first difference decide. A
 * result of 0 leaves the order of two records to the caller's sort algorithm.
 * BuildActivityTypeText stands apart from the sorting and writes its answer into the caller's
 * text.
 */
#include "master/kmen/kmen_sort.h"

#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "core/text/czech_collator.h"

namespace pel::master {

namespace {

// Returns -1, 0 or 1 and not a difference, so values far apart cannot overflow.
template <class T>
int cmp(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Field after field: the first difference decides.
template <class... T>
int by(T... results) {
  // The fold keeps the first nonzero result: by(0, -1, 1) gives -1. The arguments are computed
  // before the call, so a name comparison runs even when an earlier field has already decided.
  int r = 0;
  ((r == 0 ? (r = results, 0) : 0), ...);
  return r;
}

// Widens a field to 64 bits so that one comparison serves all these integer widths. A field that
// is not Int32, Int16 or UInt16 is read as one unsigned byte, so a text field must not be passed.
std::int64_t fv(const Type_Kmen_obj& k, const Field& f) {
  switch (f.type) {
    case FieldType::Int32: return k.m().i32(f);
    case FieldType::Int16: return k.m().i16(f);
    case FieldType::UInt16: return k.m().u16(f);
    default: return k.m().u8(f);
  }
}

int num(const Type_Kmen_obj& a, const Type_Kmen_obj& b, const Field& f) { return cmp(fv(a, f), fv(b, f)); }

// Padding makes text order agree with the order of the numbers: "10101" in width 6 becomes
// "010101" and sorts before "800101".
std::string zero_padded(std::string_view text, int width) {
  const std::string t = core::TrimRepeated(" ", text, true, false);
  return core::PadLeftToWidth("0", t, width);
}

// Compares bytes, without Czech collation. That suits keys of digits; the name letters that may
// end an IdentityKey are ordered by byte value too.
int text_cmp(const std::string& a, const std::string& b) { return a < b ? -1 : (a == b ? 0 : 1); }

}  // namespace

std::int64_t DefaultProratedBaseWage(const Type_Kmen_obj& k) { return k.m().i32(kmen::MZDZAKLAD); }

std::string SortName(const Type_Kmen_obj& k) { return core::TrimSpaces(k.FullName(false)); }

std::string BirthNumberKey(const Type_Kmen_obj& k) {
  return zero_padded(k.m().text(kmen::RODNECIS1), 6) + zero_padded(k.m().text(kmen::RODNECIS2), 4);
}

// Only the first part of the birth number decides which key is built; a blank second part does not
// lead to the fallback of birth date and name.
std::string IdentityKey(const Type_Kmen_obj& k) {
  if (!core::TrimRepeated(" ", k.m().text(kmen::RODNECIS1), true, false).empty()) return BirthNumberKey(k);
  const FieldBytes m = k.m();
  // Builds year, month and day as six digits, where a POHLAVI of 1 adds 50 to the month: born on
  // 24.12.1990 gives 900000 + 1200 + 5000 + 24 = 906224, and 901224 with a POHLAVI of 0.
  const std::int32_t n = (m.u16(kmen::NAROZENR) % 100) * 10000 + m.u8(kmen::NAROZENM) * 100 +
                         m.u8(kmen::POHLAVI) * 5000 + m.u8(kmen::NAROZEND);
  return core::PadLeftToWidth("0", core::IntToString(n), 6) + core::utf8_substr(m.text(kmen::PRIJMENI), 0, 3) +
         core::utf8_substr(m.text(kmen::KRESTNI), 0, 2);
}

int OccupationClass(const Type_Kmen_obj& k) {
  // Takes the leading digit of a five-digit code: 52230 / 10000 = 5, class 1. A code below 10000
  // gives 0 and falls into class 2.
  const std::int32_t g = k.m().i32(kmen::KZAM) / 10000;
  if (g >= 1 && g <= 4) return 0;
  if (g >= 5 && g <= 9) return 1;
  return 2;
}

int CompareKmen(int s, const Type_Kmen_obj& a, const Type_Kmen_obj& b, const core::CzechCollator& czech,
                const ProratedWageFunction& wage) {
  using namespace kmen;
  const auto name = [&] { return czech.compare(SortName(a), SortName(b)); };
  const auto n = [&](const Field& f) { return num(a, b, f); };
  switch (s) {
    case 1: return n(OSCIS);
    case 2: return by(n(UTVAR), n(OSCIS));
    case 3: return by(n(PRACPOMER), n(OSCIS));
    case 4: case 13: case 21: return by(n(MISTOVYPLATY), n(UTVAR), n(OSCIS));
    case 5: return name();
    case 6: return by(n(NAROZENR), n(NAROZENM), n(NAROZEND));
    case 7: return by(n(UTVAR), name());
    case 8: case 14: case 22: return by(n(MISTOVYPLATY), n(UTVAR), name());
    case 9:
      // Records with a nonzero SOUBEH map to 0 and so come first, whatever the value is.
      return by(cmp(a.m().u8(SOUBEH) != 0 ? 0 : 1, b.m().u8(SOUBEH) != 0 ? 0 : 1), n(UTVAR), n(OSCIS));
    // The mapping is the reverse of sort 9: records whose HFPOS is 0 come first.
    case 10: return by(cmp(a.m().u16(HFPOS) > 0 ? 1 : 0, b.m().u16(HFPOS) > 0 ? 1 : 0), n(OSCIS));
    case 11: case 15: return by(n(MISTOVYPLATY), n(OSCIS));
    case 12: case 16: return by(n(MISTOVYPLATY), name());
    case 17: return by(n(POJISTOVNA), n(UTVAR), n(OSCIS));
    case 18: return by(n(POJISTOVNA), name());
    case 19: return by(n(STREDZUCT), n(OSCIS));
    case 20: return by(n(STREDZUCT), n(POJISTOVNA), n(OSCIS));
    case 23: return by(n(POJISTOVNA), n(UTVAR), name());
    case 24: return by(n(PRACSTAV), n(OSCIS));
    case 25: return by(n(PRACSTAV), n(UTVAR), n(OSCIS));
    case 26: return by(n(PRACSTAV), name());
    case 27: return by(n(PRACSTAV), n(UTVAR), name());
    case 28: {
      // Higher wages first within a class; no wage at all sorts last.
      const std::int64_t wa = wage ? wage(a) : DefaultProratedBaseWage(a);
      const std::int64_t wb = wage ? wage(b) : DefaultProratedBaseWage(b);
      // The swapped operands make the wage descending: 30000 against 20000 gives -1.
      return by(cmp(OccupationClass(a), OccupationClass(b)), cmp(wb, wa));
    }
    case 29: return by(n(STREDZUCT), n(KATZUCT));
    case 30: return by(n(UTVAR), n(STREDZUCT));
    case 31: return by(n(SKLADBAMZD), n(UTVAR), name());
    case 32: return by(n(UTVAR), n(KATZUCT));
    case 33: return n(KATZUCT);
    // Uses the first part of the birth number alone, so people born on the same day compare as
    // equal.
    case 34: return text_cmp(zero_padded(a.m().text(RODNECIS1), 6), zero_padded(b.m().text(RODNECIS1), 6));
    case 35: return n(ID_ZAM);
    case 36: return by(name(), n(OSCIS));
    case 37: return text_cmp(BirthNumberKey(a), BirthNumberKey(b));
    case 38: return by(n(KATZUCT), n(STREDZUCT));
    // The records change places, which makes this the descending form of sort 35.
    case 39: return num(b, a, ID_ZAM);
    case 40: return by(n(UTVAR), n(NAROZENR), n(NAROZENM), n(NAROZEND));
    case 41: return by(name(), text_cmp(BirthNumberKey(a), BirthNumberKey(b)));
    case 42: return by(name(), text_cmp(IdentityKey(a), IdentityKey(b)));
    case 43: return by(name(), n(PRACSTAV), n(ID_ZAM));
    case 44: return n(FPOS);
    default: throw std::out_of_range("Neznámé třídění kmene: " + std::to_string(s));
  }
}

bool IsNotState40(const Type_Kmen_obj& k) { return k.WorkStatus() != 40; }
bool IsNotState40NotCancelled(const Type_Kmen_obj& k) { return IsNotState40(k) && !k.Cancelled; }

namespace {
// A whole number of a text; `otherwise` for a text that is none.
std::int32_t NumberOr(std::string_view text, std::int32_t otherwise) {
  int code = 0;
  const std::int32_t v = core::ValInt(core::TrimSpaces(text), code);
  return code == 0 ? v : otherwise;
}
}  // namespace

core::TMultiFilter IsConcurrentOfMain(const Type_Kmen_obj* current) {
  // `current` is compared by address and never read through. The wanted main id comes as text from
  // the filter value, and an index outside the values throws.
  return [current](int value_index, const core::TFilterValues& values, core::TObject* item) {
    const std::string& value = values.at(static_cast<std::size_t>(value_index));
    const auto* k = dynamic_cast<const Type_Kmen_obj*>(item);
    if (k == nullptr || k == current || k->m().u8(kmen::SOUBEH) == 0) return false;
    // A value that is no number becomes -1, so it does not match a record whose link is 0 or
    // above.
    return NumberOr(value, -1) == k->m().i32(kmen::SOUBEHOSCIS_ID);
  };
}

void BuildActivityTypeText(records::Type_Data_obj& data, records::Type_Data_obj* main, std::string& text) {
  text = " ";
  const std::string own = core::TrimSpaces(data.ItemText("Y62m"));
  // Any text other than "-", even an empty one, is taken as it stands and ends the derivation.
  if (own != "-") {
    text = own;
    return;
  }
  const bool concurrent = NumberOr((data.ItemText("Y3j")), 0) != 0;
  if (concurrent && main == nullptr) return;
  const int f = NumberOr((data.ItemText("Y3f")), 0);
  const int s = NumberOr((data.ItemText("Y3e")), 0);
  // `main` is not null here: a concurrent record without one has already returned with the blank.
  const int m = concurrent ? NumberOr((main->ItemText("Y3f")), 0) : 0;
  if (!concurrent || m == 0) {
    const char* p = concurrent ? "2" : "1";
    switch (f) {
      case 0: text = p; break;
      case 1: text = "A"; break;
      case 2:
      case 22: text = "T"; break;
      case 3: text = s != 0 ? " " : p; break;
      default: text = " "; break;
    }
  } else {
    const bool agreement = f == 2 || f == 22;
    switch (m) {
      case 1: text = f == 1 ? "B" : (agreement ? "T" : "1"); break;
      case 2: text = f == 0 ? "1" : (f == 1 ? "A" : (agreement ? "U" : "T")); break;
      case 9:
        if (f == 0) text = "1";
        else if (f == 1) text = "A";
        else if (agreement) text = "T";
        break;
      default: break;
    }
  }
  // Runs after both tables and overwrites their result: f = 3 with s = 1 in a main employment
  // first gets a blank and then "S".
  if ((f == 3 && (s == 1 || s == 4)) || (f == 7 && (s == 1 || s == 3))) text = "S";
  else if (f == 4 || f == 9) text = "Q";
  else if (f == 5) text = "O";
  else if (f == 8) text = "N";
}

}  // namespace pel::master
