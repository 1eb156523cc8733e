/*
 * Keeps the parameters of one bank format as a fixed-length record in memory and in the format's
 * ".TAB" file. Tables of Field entries, a common part plus one block per format, drive the
 * defaults, both directions of the file conversion and the access by key; FormatBlock picks the
 * block by format number. Type_KonkrB_obj answers items from the record, and its GET_ rules choose
 * by BankType() which item, or which fixed value, holds the answer. TKonkrB makes the file when it
 * is missing, reads it, and holds the stream. A change is stored by TakeForUpdate, which detects a
 * file altered meanwhile, followed by WriteParamsToFile, which refuses to run unless the stream is
 * open for update.
 */
#include "payments/bank/bank_format_params.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <type_traits>
#include <stdexcept>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "payments/bank/bank_code_tables.h"
#include "base/start/BankFormats.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/drives/drives.h"
#include "records/layouts/konkrb.h"
#include "records/layouts/konkrbfile.h"
#include "records/layouts/parcs.h"

namespace pel::payments::bank {

namespace {

namespace kb = konkrb;
namespace kf = konkrbfile;

static_assert(kb::kSize == kBankParamRecordLength, "the parameters in memory are their layout's length");
// BankFolderFault::kTooLong is decided against kBankFolderLength alone, so a layout with narrower
// folder items would cut a folder that had passed the check.
static_assert(decltype(kb::UB002)::kWidth == kBankFolderLength + 1 && decltype(kb::UB091)::kWidth == kBankFolderLength + 1,
              "the folder items hold their length byte and the folder");
static_assert(kf::kSize == static_cast<std::size_t>(kBankParamFileLength), "the parameter file is its layout's length");

using Rec = platform::ByteView;
using ConstRec = platform::ConstByteView;

// One item of a format: its field in memory and in the file, and how it
// moves between the two. The two fields' types say how: a byte and a
// character are a yes/no item ("A"/"N" in the file), two texts a text (in
// each field's code page), a 32-bit number and a text the file's decimal
// text of a number, two equal types the value as it stands.
struct Field {
  std::string_view key;  // empty: an item no rule reads
  // Only one of the two defaults applies: integral items take the number, text items the text. A
  // date takes neither and keeps the zeros the record was filled with.
  long number_default;
  std::string_view text_default;
  // Plain function pointers, so that items of different types can stand in one constant table. The
  // functions can hold no state of their own, which is why fill is handed the Field it belongs to.
  void (*fill)(Rec, const Field&);
  void (*from_file)(ConstRec file, Rec rec);
  void (*to_file)(ConstRec rec, Rec file);
  bool (*get)(ConstRec rec, std::string& text, double& value);
  bool (*set)(Rec rec, std::string_view key, std::string_view text);
};

// The two layout fields are template arguments, not parameters, so the lambdas below capture
// nothing and convert to the function pointers of Field. The key is taken from the field in
// memory, never from the one in the file.
template <const auto& R, const auto& F>
constexpr Field Item(long number_default, std::string_view text_default = {}) {
  using RT = typename std::remove_cvref_t<decltype(R)>::value_type;
  using FT = typename std::remove_cvref_t<decltype(F)>::value_type;
  // At most one of these three holds for a pair of types; with none of them the types must be
  // equal, and the assertion below stops any other pairing at compile time.
  constexpr bool kYesNo = std::is_same_v<RT, std::uint8_t> && std::is_same_v<FT, char>;
  constexpr bool kText = std::is_same_v<RT, std::string> && std::is_same_v<FT, std::string>;
  constexpr bool kNumberText = std::is_same_v<RT, std::int32_t> && std::is_same_v<FT, std::string>;
  static_assert(kYesNo || kText || kNumberText || std::is_same_v<RT, FT>,
                "an item's field in memory and in the file do not match");
  Field f{R.key, number_default, text_default, nullptr, nullptr, nullptr, nullptr, nullptr};
  f.fill = [](Rec rec, const Field& item) {
    if constexpr (std::is_same_v<RT, std::string>) rec.set(R, item.text_default);
    else if constexpr (std::is_integral_v<RT>) rec.set(R, static_cast<RT>(item.number_default));
  };
  f.from_file = [](ConstRec file, Rec rec) {
    if constexpr (kYesNo) {
      // Every character but A and a is a no, including the zero byte read beyond the end of a
      // short file. Such an item therefore reads as no even where its default is 1.
      const char c = file.ch(F);
      rec.set(R, c == 'A' || c == 'a' ? 1 : 0);
    } else if constexpr (kText) {
      rec.set(R, core::TrimSpaces(file.text(F)));
    } else if constexpr (kNumberText) {
      int code = 0;
      rec.set(R, core::ValInt(core::TrimSpaces(file.text(F)), code));
    } else {
      rec.set(R, file.get(F));
    }
  };
  f.to_file = [](ConstRec rec, Rec file) {
    // A yes/no byte does not survive the file exactly: any value other than 0 is written as "A"
    // and comes back as 1.
    if constexpr (kYesNo) file.set(F, rec.u8(R) ? 'A' : 'N');
    else if constexpr (kText) file.set(F, rec.text(R));
    else if constexpr (kNumberText) file.set(F, core::utf8_substr(core::IntToString(rec.i32(R)), 0, 7));
    else file.set(F, rec.get(R));
  };
  // A text item or a date leaves value as the caller set it, which is 0 through GetItemByKey. A
  // number answers both ways, 7 as 7 and "7".
  f.get = [](ConstRec rec, std::string& text, double& value) {
    if constexpr (std::is_same_v<RT, std::string>) {
      text = core::TrimSpaces(rec.text(R));
    } else if constexpr (std::is_same_v<RT, TYPDATUM>) {
      const TYPDATUM d = rec.get(R);
      // A date of all zeros is an unset one and answers an empty text, not "00.00.0000". The fifth
      // of March 2026 answers "05.03.2026".
      if (d.DEN != 0 || d.MES != 0 || d.ROK != 0)
        text = core::IntToStrPadLeft("0", d.DEN, 2) + "." + core::IntToStrPadLeft("0", d.MES, 2) + "." +
               core::IntToStrPadLeft("0", d.ROK, 4);
    } else {
      value = rec.get(R);
      text = core::Int64ToString(static_cast<std::int64_t>(value));
    }
    return true;
  };
  f.set = [](Rec rec, std::string_view key, std::string_view text) {
    // The text "1" counts as yes whatever ANToBool makes of it, and "0" as no; SetItemFlag passes
    // exactly these two.
    if constexpr (kYesNo) {
      // "0" is no, as for the byte items; "N" is no as in the file.
      rec.set(R, (core::ANToBool(text) && core::TrimSpaces(text) != "0") || text == "1" ? 1 : 0);
    } else if constexpr (std::is_same_v<RT, std::string>) {
      // A folder cut to the field would take the files somewhere else.
      if ((key == "UB002" || key == "UB091") && CheckBankFolder(text) != BankFolderFault::kNone) return false;
      // A text item holds accounts and client numbers of ten digits, beyond
      // any 32-bit number: only the numeric items read the text as a number.
      rec.set(R, text);
    } else if constexpr (std::is_same_v<RT, TYPDATUM>) {
      // A blank text stores the zero date and so clears the item, while a text that is no date is
      // refused and leaves the stored date as it was.
      TYPDATUM d{};
      if (!core::IsBlank(text) && !core::DotTextToDate(text, true, d)) return false;
      rec.set(R, d);
    } else {
      int code = 0;
      const std::int64_t n = core::ValInt(core::TrimSpaces(text), code);
      // The narrower items are checked before the cast, which would wrap silently: 300 put into a
      // byte would be kept as 44. A number out of range throws, whereas a refused folder or date
      // only answers false, so a caller has two kinds of failure to handle.
      if constexpr (!std::is_same_v<RT, std::int32_t>) {
        if (n < 0 || n > std::numeric_limits<RT>::max()) throw std::range_error(std::string(key) + " out of range");
      }
      rec.set(R, static_cast<RT>(n));
    }
    return true;
  };
  return f;
}

// The item still gets its default and still moves to and from the file. Only the access by key is
// closed, since FindField passes over block items with an empty key.
constexpr Field Unkeyed(Field f) {
  f.key = {};
  return f;
}

// The part every format has.
constexpr Field kCommon[] = {
    Item<kb::UB001, kf::UB001>(1),
    Item<kb::UB002, kf::UB002>(0, ""),
    Item<kb::UB003, kf::UB003>(0, ""),
    Item<kb::UB004, kf::UB004>(0, ""),
    Item<kb::UB005, kf::UB005>(1),
    Item<kb::UB072, kf::UB072>(0),
    Item<kb::UB073, kf::UB073>(0),
    Item<kb::UB074, kf::UB074>(1),
    Item<kb::UB075, kf::UB075>(1),
    Item<kb::UB082, kf::UB082>(1),
    Item<kb::UB084, kf::UB084>(0),
    Item<kb::UB085, kf::UB085>(0),
    Item<kb::UB086, kf::UB086>(0),
    Item<kb::UB087, kf::UB087>(0),
    Item<kb::UB088, kf::UB088>(0),
    Item<kb::UB089, kf::UB089>(0),
    Item<kb::UB111, kf::UB111>(0),
    Item<kb::UB112, kf::UB112>(0),
    Item<kb::UB121, kf::UB121>(0),
    Item<kb::UB123, kf::UB123>(0),
    Item<kb::UB126, kf::UB126>(0),
    Item<kb::UB091, kf::UB091>(0, ""),
    Item<kb::UB090, kf::UB090>(0),
    Item<kb::UB122, kf::UB122>(0),
};

// The ABO forms ask for the format's one file name as UB078.
constexpr Field kCommonAliases[] = {Item<kb::UB078, kf::UB078>(0, "")};

// The block of each format.
constexpr Field kF3[] = {
    Item<kb::UB007, kf::UB007>(10),
    Item<kb::UB071, kf::UB071>(0, "...................."),
    Item<kb::UB098, kf::UB098>(0),
};
constexpr Field kF4[] = {
    Unkeyed(Item<kb::F4_163, kf::F4_163>(1)),
    Item<kb::UB077, kf::UB077>(2),
    Unkeyed(Item<kb::F4_165, kf::F4_165>(0)),
};
constexpr Field kF5[] = {
    Item<kb::UB011, kf::UB011>(1501),
    Item<kb::UB012, kf::UB012>(0, ""),
    Item<kb::UB013, kf::UB013>(0, ""),
    Item<kb::UB014, kf::UB014>(0),
    Item<kb::UB015, kf::UB015>(0),
    Item<kb::UB016, kf::UB016>(0),
    Item<kb::UB017, kf::UB017>(0, ""),
    Item<kb::UB018, kf::UB018>(0, ""),
    Item<kb::UB019, kf::UB019>(0),
    Item<kb::UB124, kf::UB124>(0),
    Item<kb::UB125, kf::UB125>(0),
};
constexpr Field kF6[] = {
    Item<kb::UB020, kf::UB020>(0, ""),
    Item<kb::UB021, kf::UB021>(0, ""),
    Item<kb::UB022, kf::UB022>(0),
    Item<kb::UB023, kf::UB023>(0),
    Item<kb::UB024, kf::UB024>(0),
    Item<kb::UB025, kf::UB025>(0, ""),
    Item<kb::UB026, kf::UB026>(0),
    Item<kb::UB027, kf::UB027>(0, ""),
    Item<kb::UB028, kf::UB028>(0),
    Item<kb::UB029, kf::UB029>(1501),
};
constexpr Field kF7[] = {
    Item<kb::UB030, kf::UB030>(0),
    Item<kb::UB031, kf::UB031>(0),
    Unkeyed(Item<kb::F7_169, kf::F7_169>(0)),
    Item<kb::UB033, kf::UB033>(1),
    Item<kb::UB136, kf::UB136>(0, "MZDY"),
    Item<kb::UB137, kf::UB137>(0, ""),
};
constexpr Field kF8[] = {
    Item<kb::UB079, kf::UB079>(0, ""),
};
constexpr Field kF9[] = {
    Unkeyed(Item<kb::F9_163, kf::F9_163>(1)),
    Item<kb::UB035, kf::UB035>(0, "MZDY"),
    Item<kb::UB037, kf::UB037>(0, ""),
    Item<kb::UB038, kf::UB038>(1),
    Item<kb::UB097, kf::UB097>(0, ""),
};
constexpr Field kF10[] = {
    Item<kb::UB039, kf::UB039>(1),
    Item<kb::UB041, kf::UB041>(0, ""),
    Unkeyed(Item<kb::F10_203, kf::F10_203>(0, "")),
};
// The company number is the block's one 32-bit number and the fee account
// one of its three ten-character texts (a ten-digit account does not fit 32
// bits).
constexpr Field kF11[] = {
    Item<kb::UB099, kf::UB099>(3),
    Item<kb::UB100, kf::UB100>(0),
    Item<kb::UB106, kf::UB106>(0, ""),
    Item<kb::UB102, kf::UB102>(0, ""),
    Item<kb::UB104, kf::UB104>(0),
    Item<kb::UB103, kf::UB103>(0),
    Item<kb::UB105, kf::UB105>(0, ""),
    Item<kb::UB101, kf::UB101>(0, ""),
    Item<kb::UB107, kf::UB107>(0, ""),
    Item<kb::UB108, kf::UB108>(0),
    Item<kb::UB109, kf::UB109>(1),
    Item<kb::UB110, kf::UB110>(0),
    Item<kb::UB113, kf::UB113>(0),
    Item<kb::UB114, kf::UB114>(0),
};
// CorrectOnRead falls back to the same values for UB076 and UB081 as stand here, 1 and 50. A
// change of either default has to be made in both places.
constexpr Field kF13[] = {
    Item<kb::UB042, kf::UB042>(0, ""),
    Item<kb::UB043, kf::UB043>(0, ""),
    Item<kb::UB044, kf::UB044>(0),
    Item<kb::UB045, kf::UB045>(0),
    Item<kb::UB046, kf::UB046>(0),
    Item<kb::UB047, kf::UB047>(0, ""),
    Item<kb::UB048, kf::UB048>(0),
    Item<kb::UB049, kf::UB049>(0, ""),
    Item<kb::UB050, kf::UB050>(0),
    Item<kb::UB051, kf::UB051>(1501),
    Item<kb::UB076, kf::UB076>(1),
    Item<kb::UB081, kf::UB081>(50),
    Item<kb::UB115, kf::UB115>(0, "MZDY"),
    Item<kb::UB116, kf::UB116>(0, ""),
};
constexpr Field kF15[] = {
    Item<kb::UB083, kf::UB083>(1),
    Item<kb::UB138, kf::UB138>(0, "MZDY"),
    Item<kb::UB139, kf::UB139>(0, ""),
};
constexpr Field kF17[] = {
    Item<kb::UB066, kf::UB066>(1),
};
constexpr Field kF19[] = {
    Item<kb::UB067, kf::UB067>(0, ""),
    Item<kb::UB068, kf::UB068>(0, ""),
    Item<kb::UB069, kf::UB069>(0, ""),
    Item<kb::UB070, kf::UB070>(0, ""),
};
constexpr Field kF20[] = {
    Item<kb::UB080, kf::UB080>(0, ""),
};
constexpr Field kF23[] = {
    Item<kb::UB092, kf::UB092>(0, "CEKOCZPPXXX"),
    Item<kb::UB093, kf::UB093>(0, ""),
    Item<kb::UB094, kf::UB094>(0, ""),
    Item<kb::UB095, kf::UB095>(0, ""),
    Item<kb::UB096, kf::UB096>(0, ""),
};
constexpr Field kF25[] = {
    Item<kb::UB135, kf::UB135>(1),
};
constexpr Field kF27[] = {
    Item<kb::UB117, kf::UB117>(0, ""),
    Item<kb::UB118, kf::UB118>(0),
    Item<kb::UB119, kf::UB119>(0),
    Item<kb::UB120, kf::UB120>(0),
};
constexpr Field kF28[] = {
    Item<kb::UB127, kf::UB127>(0, "RZBCCZPP"),
    Item<kb::UB128, kf::UB128>(0, ""),
    Item<kb::UB129, kf::UB129>(0, ""),
    Item<kb::UB130, kf::UB130>(0, ""),
    Item<kb::UB131, kf::UB131>(0, ""),
    Item<kb::UB132, kf::UB132>(1),
};
constexpr Field kF29[] = {
    Item<kb::UB133, kf::UB133>(0, ""),
    Item<kb::UB134, kf::UB134>(1),
};

// The spans point into constant tables that live as long as the program, so FindField may hand out
// pointers into them. A format without a case, such as 12 or 24, gets an empty span and has the
// common part only.
std::span<const Field> FormatBlock(int format) {
  switch (format) {
    case 3: return kF3;
    case 4: return kF4;
    case 5: return kF5;
    case 6: return kF6;
    case 7: return kF7;
    case 8: return kF8;
    case 9: return kF9;
    case 10: return kF10;
    case 11: return kF11;
    case 13: return kF13;
    case 15: return kF15;
    case 17: return kF17;
    case 19: return kF19;
    case 20: return kF20;
    case 23: return kF23;
    case 25: return kF25;
    case 27: return kF27;
    case 28: return kF28;
    case 29: return kF29;
    default: return {};
  }
}

// The items a record of the format holds, the common part first.
std::vector<Field> FormatFields(int format) {
  // These are copies for a single pass over the record. The key aliases are left out, so defaults
  // and file conversion do not touch them as items of their own.
  std::vector<Field> fields(std::begin(kCommon), std::end(kCommon));
  const std::span<const Field> block = FormatBlock(format);
  fields.insert(fields.end(), block.begin(), block.end());
  return fields;
}

// The values a format's block corrects on reading.
void CorrectOnRead(int format, Rec r) {
  // Runs after all items of a record have been loaded. The corrected values stay in memory and
  // reach the file only with the next write. Formats without a case keep what was read.
  switch (format) {
    case 3:
      if (r.u8(kb::UB098) > 1) r.set(kb::UB098, 0);
      break;
    case 7:
      // Both 3 and 4 are folded into 2, which is not the item's default of 1; other values stay as
      // read.
      if (r.u8(kb::UB033) == 3 || r.u8(kb::UB033) == 4) r.set(kb::UB033, 2);
      break;
    case 13: {
      if (r.u8(kb::UB076) < 1 || r.u8(kb::UB076) > 3) r.set(kb::UB076, 1);
      // Only 50 and 500 are accepted. A stored 100 becomes 50, not the nearest larger limit.
      const std::uint16_t limit = r.u16(kb::UB081);
      if (limit != 50 && limit != 500) r.set(kb::UB081, 50);
      break;
    }
    case 15:
      if (r.u8(kb::UB083) == 0 || r.u8(kb::UB083) > 3) r.set(kb::UB083, 1);
      break;
    case 25:
      if (r.u8(kb::UB135) < 1 || r.u8(kb::UB135) > 2) r.set(kb::UB135, 1);
      break;
    default:
      break;
  }
}

// The common items come first, then the aliases, then the block of the given format. A key that
// belongs only to another format's block is not found, so the answer to a key depends on the bank
// type in the record.
const Field* FindField(int format, std::string_view key) {
  for (const Field& f : kCommon)
    if (key == f.key) return &f;
  for (const Field& f : kCommonAliases)
    if (key == f.key) return &f;
  for (const Field& f : FormatBlock(format))
    if (!f.key.empty() && key == f.key) return &f;
  return nullptr;
}

// Shown when a GET_ rule has no case for the bank type. It does not stop the caller: the rule then
// returns an empty text or 0, and the work goes on with that.
void InternalError(int format, const char* rule, bool output_type) {
  platform::show_message("Interní chyba",
                         std::string(output_type ? "Pro banku ( č." : "Pro banku (") + std::to_string(format) +
                             ") není dopsána funkce " + rule,
                         'E');
}

std::string Upper(std::string_view text) { return core::utf8_upper(text); }

// The items the record computes: the variable symbol of the NCS orders, the
// fee account or, when the orders carry the period (UB114), the next
// month's "mmrr" and the company number.
struct Computed : platform::ItemAnswer {
  // GetItemByKey fills this struct by position: first the answer's text and value, then the
  // parameters, then the record. A member added or moved here has to be matched there.
  Type_KonkrB_obj& params;
  ConstRec rec;
};
constexpr auto kComputed = platform::MakeComputedItems<bool (*)(const Computed&)>({
    {"vVarS",
     [](const Computed& c) {
       // UB114 belongs to the block of type 11, hence the bank type is tested before it is read.
       // For other types, or with UB114 at 0, the answer is the plain text of UB107.
       if (c.params.BankType() != 11 || c.rec.u8(kb::UB114) == 0) return c.Text(c.params.ItemText("UB107"));
       const base::TParamSpust_obj* start = base::StartParamsOrNull();
       int month = start ? start->GetMonth() : 1;
       int year = start ? start->GetYear() : 2000;
       // December rolls over into January of the next year. With December 2025 and company number
       // 4711 the answer is "0126" followed by "4711", that is "01264711". Without start
       // parameters the month counts as January 2000, which gives "0200" before the number.
       if (++month > 12) {
         month = 1;
         ++year;
       }
       return c.Text(core::IntToStrPadLeft("0", month, 2) + core::IntToStrPadLeft("0", year % 100, 2) +
                     core::TrimSpaces(c.params.ItemText("UB100")));
     }},
});

}  // namespace

// ---- the record -------------------------------------------------------------------

bool Type_KonkrB_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Both answers are cleared first, so an unknown key leaves an empty text and 0. ItemText and
  // ItemValue rely on this, as they ignore the result.
  text.clear();
  value = 0;
  // Computed items are looked up before the stored ones.
  if (const auto* item = kComputed.Find(key)) return item->fn({{text, value}, *this, ConstRec(record_)});
  const Field* f = FindField(BankType(), key);
  return f && f->get(ConstRec(record_), text, value);
}

// Computed items are not looked up here, so they can be read but not set. False means an unknown
// key, a refused folder or an unreadable date; a number too large for its item throws instead.
bool Type_KonkrB_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const Field* f = FindField(BankType(), key);
  return f && f->set(Rec(record_), key, text);
}

std::string Type_KonkrB_obj::ItemText(std::string_view key) {
  std::string t;
  double v = 0;
  GetItemByKey(key, t, v);
  return t;
}

bool Type_KonkrB_obj::SetItemFlag(std::string_view key, bool on) { return SetItemByKey(key, on ? "1" : "0"); }

double Type_KonkrB_obj::ItemValue(std::string_view key) {
  std::string t;
  double v = 0;
  GetItemByKey(key, t, v);
  return v;
}

// Reads items of the type 11 block straight from the record, without going through a key, so the
// answer has meaning for that format only. One tested item that differs is enough to answer false,
// and the constructor then keeps the file.
bool Type_KonkrB_obj::HoldsOnlyDefaults() const {
  const ConstRec r(record_);
  return r.u8(kb::UB001) != 0 && r.text(kb::UB002).empty() && r.text(kb::UB004).empty() &&
         r.text(kb::UB091).empty() && r.u8(kb::UB005) != 0 && r.u8(kb::UB074) != 0 && r.u8(kb::UB075) != 0 &&
         r.u8(kb::UB082) != 0 && r.u8(kb::UB126) != 1 && r.u8(kb::UB090) != 1 && r.i32(kb::UB100) == 0 &&
         r.text(kb::UB106).empty() && r.text(kb::UB102).empty() && r.text(kb::UB105).empty() &&
         r.text(kb::UB101).empty() && r.text(kb::UB107).empty() && r.u16(kb::UB104) == 0 &&
         r.u16(kb::UB103) == 0 && r.u8(kb::UB109) != 0 && r.u8(kb::UB110) != 1 && r.u8(kb::UB113) == 0 &&
         r.u8(kb::UB114) == 0;
}

namespace {

// A number item as the rules answer it: rounded, and within 0..limit.
std::int32_t RuleNumber(Type_KonkrB_obj& r, const char* key, double limit) {
  // A text item has no numeric value and would come out as 0 here, so the keys given must name
  // number items.
  const double v = std::round(r.ItemValue(key));
  if (v < 0 || v > limit) throw std::range_error(std::string(key) + " out of range");
  return static_cast<std::int32_t>(v);
}

}  // namespace

// Types 8 and 9 answer in capitals, the others as stored.
std::string Type_KonkrB_obj::GET_NazKlient() {
  switch (BankType()) {
    case 5: return ItemText("UB012");
    case 6: return ItemText("UB020");
    case 8: return Upper(ItemText("UB079"));
    case 9: return Upper(ItemText("UB097"));
    case 13: return ItemText("UB042");
    case 27: return ItemText("UB117");
    default: InternalError(BankType(), "GET_NazKlient", false); return {};
  }
}

// Types 8, 9 and 27 have fixed answers that no parameter changes.
std::string Type_KonkrB_obj::GET_CisKlient() {
  switch (BankType()) {
    case 5: return ItemText("UB013");
    case 6: return ItemText("UB021");
    case 7: return ItemText("UB031");
    case 8:
    case 9: return "1234567890";
    case 13: return ItemText("UB043");
    case 27: return "0000000000";
    case 29: return ItemText("UB133");
    default: InternalError(BankType(), "GET_CisKlient", false); return {};
  }
}

namespace {

// The first four members are the item keys for bank types 5, 6, 13 and 27, and fixed89 is the
// answer for types 8 and 9. The initializers in the GET_ functions below depend on this order.
struct NumberRule {
  const char* k5;
  const char* k6;
  const char* k13;
  const char* k27;
  std::int32_t fixed89;
};

std::int32_t ApplyNumberRule(Type_KonkrB_obj& r, const NumberRule& rule, const char* name) {
  switch (r.BankType()) {
    case 5: return RuleNumber(r, rule.k5, 65535);
    case 6: return RuleNumber(r, rule.k6, 65535);
    case 8:
    case 9: return rule.fixed89;
    case 13: return RuleNumber(r, rule.k13, 65535);
    case 27:
      // A rule that names no item for type 27 answers 1501 if that is also its fixed value,
      // otherwise 0. No message is shown, because the type is served.
      if (*rule.k27 == '\0') return rule.fixed89 == 1501 ? 1501 : 0;
      return RuleNumber(r, rule.k27, 65535);
    default: InternalError(r.BankType(), name, false); return 0;
  }
}

}  // namespace

// Together with the next two functions this gives types 8 and 9 the fixed values 1, 999 and 111.
std::int32_t Type_KonkrB_obj::GET_IntFirst() {
  return ApplyNumberRule(*this, {"UB014", "UB022", "UB044", "UB118", 1}, "GET_IntFirst");
}
std::int32_t Type_KonkrB_obj::GET_IntLast() {
  return ApplyNumberRule(*this, {"UB016", "UB024", "UB046", "UB120", 999}, "GET_IntLast");
}
std::int32_t Type_KonkrB_obj::GET_IntStart() {
  return ApplyNumberRule(*this, {"UB015", "UB023", "UB045", "UB119", 111}, "GET_IntStart");
}
// The items for types 5, 6 and 13 also default to 1501, so the served types agree until someone
// changes an item.
std::int32_t Type_KonkrB_obj::GET_DruhDat() {
  return ApplyNumberRule(*this, {"UB011", "UB029", "UB051", "", 1501}, "GET_DruhDat");
}

// Type 27 answers 0 quietly, unlike an unserved type, which answers 0 after the message.
std::int32_t Type_KonkrB_obj::GET_CisPobSPB() {
  switch (BankType()) {
    case 5: return RuleNumber(*this, "UB019", 65535);
    case 6: return RuleNumber(*this, "UB028", 65535);
    case 7: return RuleNumber(*this, "UB030", 65535);
    case 8:
    case 9: return 111;
    case 13: return RuleNumber(*this, "UB050", 65535);
    case 27: return 0;
    default: InternalError(BankType(), "GET_CisPobSPB", false); return 0;
  }
}

std::int32_t Type_KonkrB_obj::GET_KonSymb() {
  switch (BankType()) {
    case 6: return RuleNumber(*this, "UB026", 65535);
    case 13: return RuleNumber(*this, "UB048", 65535);
    default: InternalError(BankType(), "GET_KonSymb", false); return 0;
  }
}

std::string Type_KonkrB_obj::GET_PevnyKlic() {
  switch (BankType()) {
    case 5: return ItemText("UB017");
    case 6: return ItemText("UB025");
    case 8:
    case 9: return kFixedBankKeyNumber;
    case 13: return ItemText("UB047");
    default: InternalError(BankType(), "GET_PevnyKlic", false); return {};
  }
}

// Only these six types have an item for the output type; any other gets the message and 0. The
// limit of 255 in the last step makes the cast to a byte lossless.
std::uint8_t Type_KonkrB_obj::GET_TypVystupu() {
  const char* key = nullptr;
  switch (BankType()) {
    case 7: key = "UB033"; break;
    case 9: key = "UB038"; break;
    case 10: key = "UB039"; break;
    case 13: key = "UB076"; break;
    case 15: key = "UB083"; break;
    case 25: key = "UB135"; break;
    default: InternalError(BankType(), "GET_TypVystupu", true); return 0;
  }
  return static_cast<std::uint8_t>(RuleNumber(*this, key, 255));
}

// The padding to ten characters guarantees two characters for the extension. "12345" becomes
// "0000012345" and then "00000123.45A".
std::string Type_KonkrB_obj::UB101FileName() {
  const std::string t = core::PadLeftToWidth("0", ItemText("UB101"), 10);
  return core::utf8_substr(t, 0, 8) + "." + core::utf8_substr(t, 8, 2) + "A";
}

// ---- the parameter file -------------------------------------------------------------

TKonkrB::TKonkrB(int format, std::string table_dir, std::string old_param_dir) : format_(format) {
  // Checked first, because the number is used below as an index into the table of bank formats.
  if (format < 0 || format >= base::kBankFormatRowCount)
    throw std::out_of_range("bank format " + std::to_string(format) + " is not in the table");
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // The start parameters only supply the folders the caller left empty.
  if (table_dir.empty() && start) table_dir = start->GetBankTabDir();
  if (old_param_dir.empty() && start) old_param_dir = start->GetPeriodDataDir(0);
  path_ = core::AppendCharIfMissing(U'/', table_dir) +
          base::kBankFormatRows[static_cast<std::size_t>(format)].short_name + ".TAB";
  if (format == 11 && !old_param_dir.empty())
    old_path_ = core::AppendCharIfMissing(U'/', old_param_dir) + "MZ_PARCS.DAT";
  // The bank type decides which block a key is searched in, so it is set before any item is asked
  // for.
  Rec(record_).set(kb::BANKTYPE, static_cast<std::uint8_t>(format));

  namespace fs = std::filesystem;
  // An NCS file nobody has changed yet gives way to the older file's values.
  if (format == 11 && fs::exists(path_) && !old_path_.empty() && fs::exists(old_path_)) {
    file_ = base::TCommonFileStream::CreateForRead(path_, 0);
    ReadParamsFromFile();
    file_.reset();
    // Removing the file makes the next step create it anew, and FillDefaults then tries the older
    // file's values. The stream has to be closed by then, hence the reset before it.
    if (HoldsOnlyDefaults()) (void)core::RemoveFileForce(path_);
  }
  if (!fs::exists(path_)) {
    file_ = base::TCommonFileStream::CreateNew(path_, 1);
    FillDefaults(format);
    // Set by hand because CreateNew opened the stream here, not ReopenForBankType;
    // WriteParamsToFile throws without it.
    updating_ = true;
    WriteParamsToFile();
    file_.reset();
  }
  updating_ = false;
  // Even a file just created is read back, so the corrections are applied and read_image_ is set
  // whichever way the constructor went.
  ReopenForRead();
}

TKonkrB::~TKonkrB() = default;

void TKonkrB::ReopenForBankType() {
  // The old stream is given up before the new one is opened, and updating_ turns true only once
  // the opening for update has succeeded.
  file_.reset();
  updating_ = false;
  try {
    file_ = base::TCommonFileStream::CreateForUpdate(path_, 0);
  } catch (...) {
    // Not writable now (another user writes it): the object stays open for
    // reading, never marked for update over a closed file, so that the
    // caller may try again later.
    try {
      file_ = base::TCommonFileStream::CreateForRead(path_, 0);
    } catch (...) {
      file_.reset();
    }
    // Passes on the failure of the opening for update, even if the opening for reading failed as
    // well. In that case no stream is left at all.
    throw;
  }
  updating_ = true;
}

// Replaces the record in memory with the file's contents, so changes not yet written are lost.
void TKonkrB::ReopenForRead() {
  file_.reset();
  updating_ = false;
  file_ = base::TCommonFileStream::CreateForRead(path_, 0);
  ReadParamsFromFile();
}

void TKonkrB::FillDefaults(int format) {
  record_.fill(0);
  Rec rec(record_);
  rec.set(kb::BANKTYPE, static_cast<std::uint8_t>(format));
  std::vector<Field> fields(std::begin(kCommon), std::end(kCommon));
  // When the older file supplied the block of format 11, only the common items get defaults;
  // filling the whole block would overwrite the values just taken over. The import sets every item
  // of that block, and an item added to the table must be added there too or it stays 0.
  if (format != 11 || !FillFromOldNcsFile()) fields = FormatFields(format);
  for (const Field& f : fields) f.fill(rec, f);
  // Has to follow the filling, which would put the table's empty default back.
  if (format == 4) rec.set(kb::UB004, "D9072");
}

bool TKonkrB::FillFromOldNcsFile() {
  if (old_path_.empty()) return false;
  platform::ByteRecord<parcs::kSize> old;
  try {
    auto s = base::TCommonFileStream::CreateForRead(old_path_, 0);
    // The whole old record is read before the first item is set, so a missing, short or unreadable
    // file answers false with the new record untouched, and the caller uses plain defaults.
    if (s->Read(old.Bytes().data(), static_cast<std::int32_t>(parcs::kSize)) != static_cast<std::int32_t>(parcs::kSize)) return false;
  } catch (const std::exception&) {
    return false;
  }
  Rec rec(record_);
  const auto yes = [](char c) { return core::ANToBool(std::string(1, c)) ? 1 : 0; };
  // A 0 in the old record gives way to 3, the default the item has in the table.
  rec.set(kb::UB099, old.u8(parcs::UB099) == 0 ? 3 : old.u8(parcs::UB099));
  rec.set(kb::UB100, old.i32(parcs::UB100));
  rec.set(kb::UB106, core::TrimSpaces(old.text(parcs::UB106)));
  rec.set(kb::UB102, core::TrimSpaces(old.text(parcs::UB102)));
  rec.set(kb::UB104, old.u16(parcs::UB104));
  rec.set(kb::UB103, old.u16(parcs::UB103));
  rec.set(kb::UB105, core::TrimSpaces(old.text(parcs::UB105)));
  rec.set(kb::UB101, core::TrimSpaces(old.text(parcs::UB101)));
  rec.set(kb::UB107, core::TrimSpaces(old.text(parcs::UB107)));
  rec.set(kb::UB108, yes(old.ch(parcs::UB108)));
  rec.set(kb::UB109, yes(old.ch(parcs::UB109)));
  rec.set(kb::UB110, yes(old.ch(parcs::UB110)));
  rec.set(kb::UB113, old.u8(parcs::UB113));
  // This item is not taken from the old record and starts switched off.
  rec.set(kb::UB114, 0);
  return true;
}

void TKonkrB::ReadFileRecord(const std::array<std::uint8_t, kBankParamFileLength>& file) {
  // Clearing first keeps nothing of an earlier read in places the format's items do not cover.
  record_.fill(0);
  Rec rec(record_);
  for (const Field& f : FormatFields(format_)) f.from_file(ConstRec(file), rec);
  // The type comes from the object, not from the file, so a file with a different type byte cannot
  // change which items are found.
  rec.set(kb::BANKTYPE, static_cast<std::uint8_t>(format_));
  if (format_ == 4 && rec.text(kb::UB004).empty()) rec.set(kb::UB004, "D9072");
  CorrectOnRead(format_, rec);
}

void TKonkrB::ReadParamsFromFile() {
  std::array<std::uint8_t, kBankParamFileLength> file{};
  file_->Seek(0, 0);
  (void)file_->Read(file.data(), kBankParamFileLength);  // a short file reads as zeros beyond its end
  ReadFileRecord(file);
  // The image is built back from the corrected record instead of kept as raw bytes. Differences
  // that the items do not carry, or that the correction removes, thus do not count as a change in
  // TakeForUpdate.
  read_image_ = FileRecord();
}

// Guards against overwriting a change made by someone else since the last read. The file is opened
// for update first and only then read again and compared. True means the caller's values are back
// in memory and may be written. False means the record now holds the file's newer values and the
// caller's changes are gone. If the opening throws, the record is as it was.
bool TKonkrB::TakeForUpdate() {
  const auto seen = read_image_;
  const Buffer held = record_;
  ReopenForBankType();
  ReadParamsFromFile();
  if (read_image_ != seen) return false;
  record_ = held;
  return true;
}

std::array<std::uint8_t, kBankParamFileLength> TKonkrB::FileRecord() const {
  // Starts from zeros, so bytes that no item of the format covers are written as 0, whatever the
  // file held there before.
  std::array<std::uint8_t, kBankParamFileLength> file{};
  Rec out(file);
  for (const Field& f : FormatFields(format_)) f.to_file(ConstRec(record_), out);
  out.set(kf::BANKTYPE, static_cast<std::uint8_t>(format_));
  out.set(kf::MARK, "\xFF\xFF\xFF\xFF\xFF");
  return file;
}

void TKonkrB::WriteParamsToFile() {
  // A caller must have gone through ReopenForBankType or TakeForUpdate; a stream opened for
  // reading is refused before anything is touched.
  if (!file_ || !updating_) throw std::logic_error("the bank parameters are not open for update: " + path_);
  const auto file = FileRecord();
  // The new contents are staged and count only once CommitRewrite succeeds; a short write or a
  // failed commit throws. read_image_ is not renewed here but by the next read of the file.
  file_->BeginStagedRewrite();
  file_->Seek(0, 0);
  if (file_->Write(file.data(), kBankParamFileLength) != kBankParamFileLength || !file_->CommitRewrite())
    throw base::TVeryCommonFileStreamException(101, "Nepodařilo se zapsat parametry banky: " + path_);
}

// Accepts the tick both as a number and as the letter the file uses.
bool OtherMediumTicked(Type_KonkrB_obj& params) {
  return params.ItemValue("UB090") != 0 || params.ItemText("UB090") == "A";
}

bool OtherMediumChosen(Type_KonkrB_obj& params) {
  return OtherMediumTicked(params) && !core::TrimSpaces(params.ItemText("UB091")).empty();
}

// Tests the tick alone, not the folder: with the other medium ticked but no folder given, neither
// medium is chosen.
bool DisketteChosen(Type_KonkrB_obj& params) { return params.ItemValue("UB001") != 0 && !OtherMediumTicked(params); }

BankFolderFault CheckBankFolder(std::string_view folder) {
  // Counted in characters, not bytes, because Windows-1250 stores each letter in one byte. A "č"
  // takes two bytes in UTF-8 but one in the record. The length is tested first, so a folder with
  // both faults is reported as too long.
  if (core::utf8_length(folder) > kBankFolderLength) return BankFolderFault::kTooLong;
  if (!core::FirstCharacterOutsideTable(core::CodeTable::Windows1250, folder).empty())
    return BankFolderFault::kLetterOutsideCodePage;
  return BankFolderFault::kNone;
}

// An empty answer means the folder is accepted; ValidateBankFolderEntry tests for that.
std::string BankFolderRefusal(std::string_view field, std::string_view folder) {
  const std::string head = std::string(field) + ": cesta " + std::string(folder);
  switch (CheckBankFolder(folder)) {
    case BankFolderFault::kTooLong:
      return head + " je delší než " + std::to_string(kBankFolderLength) +
             " znaků, zkraťte ji (cesta bez disku a bez úvodního lomítka leží v datovém adresáři instalace).";
    case BankFolderFault::kLetterOutsideCodePage:
      return head + " obsahuje znak \"" + core::FirstCharacterOutsideTable(core::CodeTable::Windows1250, folder) +
             "\", který nelze uložit (kódování Windows-1250), zadejte jinou.";
    case BankFolderFault::kNone: break;
  }
  return {};
}

std::string BankFolderOnDisk(std::string_view stored, std::string_view data_root) {
  const std::string folder = core::TrimSpaces(stored);
  // An empty entry stays empty and must not turn into the data root itself.
  if (folder.empty()) return {};
  // A leading slash of either kind or a colon in second place makes the path stand by itself.
  // "BANKA" under the root "/data" becomes "/data/BANKA", while "C:\BANKA" is only converted to a
  // native path.
  const bool rooted = folder[0] == '/' || folder[0] == '\\' || (folder.size() >= 2 && folder[1] == ':');
  if (rooted || data_root.empty()) return platform::to_native_path(folder);
  return core::AppendCharIfMissing(U'/', std::string(data_root)) + platform::to_native_path(folder);
}

std::string BankFolderOnDisk(std::string_view stored) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Without start parameters the root is empty, and a relative folder is then left relative.
  return BankFolderOnDisk(stored, start ? start->GetDataRoot() : std::string());
}

bool ValidateBankFolderEntry(const std::string& typed, const std::string& field, bool required) {
  // The typed text is checked before it is resolved, because the typed form is what gets stored
  // and must fit the item; the resolved path may be longer.
  if (const std::string refusal = BankFolderRefusal(field, typed); !refusal.empty()) {
    platform::show_message("Chyba", refusal, 'E');
    return false;
  }
  const std::string folder = BankFolderOnDisk(typed);
  // Something was typed but nothing came back from the conversion, which is reported as a drive
  // without an assignment. Without this step the last check would see an empty folder and treat it
  // as not filled in.
  if (!typed.empty() && folder.empty()) {
    platform::show_message("Chyba", field + ": disk cesty " + typed + " není v této instalaci přiřazen", 'E');
    return false;
  }
  return base::ValidateFolderEntry(folder, field, required, 0, true, false);
}

}  // namespace pel::payments::bank
