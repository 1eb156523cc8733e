/*
 * Keeps the company parameters as raw bytes and decodes them on request. Loading copies a record
 * in and storing copies it out; a new object starts with zero bytes, which IsRecordComplete
 * reports as incomplete. A request by key goes through GetItemByKey, which tries a table of
 * computed items first and then the base class, adjusting the text of two stored items before
 * returning. Computed items call back into the same object for other items and for the address
 * texts. AnonymizeParamRecord stands apart: it works on the longer file record and its field
 * names, not on the object's bytes.
 */
#include "params/company/Type_Param_obj.h"

#include <algorithm>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/param_services.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/field.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/param.h"

namespace pel::params {

namespace {

std::string two_digits(int n) { return core::IntToStrPadLeft("0", n, 2); }

std::string date_text(int day, int month, int year) {
  return two_digits(day) + "." + two_digits(month) + "." + core::IntToStrPadLeft("0", year, 4);
}

int sign_of(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The option items below are found by offset arithmetic alone, so this check is what keeps an
// index such as 0 or 16 from reaching a neighbouring item.
void check_option_index(int index) {
  if (index < 1 || index > 15) {
    throw core::RangeError("Index formátu sestav mimo rozsah: " + core::IntToString(index));
  }
}

}  // namespace

Item OptionExtensionItem(int index) {
  check_option_index(index);
  // The three one-byte items of an entry lie side by side and entries repeat every 3 bytes: entry
  // 1 is at PV101 itself, entry 2 three bytes on, entry 15 at PV101 + 42. The sort and page items
  // use the same step from their own first item.
  return Item{static_cast<std::uint16_t>(item::PV101.offset + 3 * (index - 1)), 1};
}
Item OptionSortItem(int index) {
  check_option_index(index);
  return Item{static_cast<std::uint16_t>(item::PT101.offset + 3 * (index - 1)), 1};
}
Item OptionPageItem(int index) {
  check_option_index(index);
  return Item{static_cast<std::uint16_t>(item::PL101.offset + 3 * (index - 1)), 1};
}

Type_Param_obj::Type_Param_obj() : records::Type_DataStdRec_obj(kParamDfdFile) {}
Type_Param_obj::~Type_Param_obj() = default;

std::unique_ptr<Type_Param_obj> Type_Param_obj::CreateFromBuffer(std::span<const std::uint8_t> record) {
  auto p = std::make_unique<Type_Param_obj>();
  p->LoadRecordFromBuffer(record);
  return p;
}

void Type_Param_obj::LoadRecordFromBuffer(std::span<const std::uint8_t> record) {
  // The length is checked before anything is copied, so a short buffer throws and leaves the held
  // record as it was. Bytes beyond the record's length are ignored.
  if (record.size() < record_.size()) throw std::length_error("parameter record shorter than 2750 bytes");
  std::copy_n(record.begin(), record_.size(), record_.begin());
}

void Type_Param_obj::StoreRecordToBuffer(std::span<std::uint8_t> record) const {
  if (record.size() < record_.size()) throw std::length_error("parameter record shorter than 2750 bytes");
  // Only the record's own length is written; the rest of a longer buffer keeps its content.
  std::copy(record_.begin(), record_.end(), record.begin());
}

std::string Type_Param_obj::TextOf(Item it) const {
  return core::ToUtf8(core::CodeTable::Windows1250, MemText(record_, it));
}

void Type_Param_obj::SetTextOf(Item it, std::string_view utf8) {
  SetMemText(record_, it, core::FromUtf8(core::CodeTable::Windows1250, utf8));
}

// Both checks run before the message is shown, so the user sees all missing items at once. Each
// line brings its own leading "\r" because it is appended to the heading. The call opens a dialog
// when it fails, so it is no silent test.
bool Type_Param_obj::IsRecordComplete() {
  std::string lines;
  if (MemU8(record_, item::P016) == 0 || MemU16(record_, item::P015) == 0) {
    lines += "\rNevyplněny parametry - období zpracování";
  }
  if (core::TrimRepeated(" ", TextOf(item::P001), false, true).empty()) {
    lines += "\rNevyplněny parametry - název organizace";
  }
  if (lines.empty()) return true;
  platform::show_message("Chyba", "Soubor parametrů není v pořádku" + lines, 'E');
  return false;
}

bool Type_Param_obj::GetOptionTableFlag(int index) const {
  return MemU8(record_, OptionPageItem(index)) != 0;
}
bool Type_Param_obj::GetOptionTableExtension(int index) const {
  return MemU8(record_, OptionExtensionItem(index)) != 0;
}
std::uint8_t Type_Param_obj::GetOptionTableSortCode(int index) const {
  return MemU8(record_, OptionSortItem(index));
}

// Little-endian in the file whatever the machine, as every stored number.
double Type_Param_obj::GetPersonnelNewMonthTime() const {
  return platform::LeCodec<double>::Read(record_.data() + item::Q029.offset, 8);
}

void Type_Param_obj::SetPersonnelNewMonthTime(double value) {
  platform::LeCodec<double>::Write(record_.data() + item::Q029.offset, 8, value);
}

std::string Type_Param_obj::FormatCompanyPostcode() {
  const std::string psc = core::TrimSpaces(ItemText("P013"));
  if (psc.empty()) return {};
  // A five-digit code is split after the third digit: "11000" becomes "110 00".
  return core::utf8_substr(psc, 0, 3) + " " + core::utf8_substr(psc, 3, 2);
}

std::string Type_Param_obj::FormatCompanyAddress(int layout) {
  // FormatAddress takes street, descriptive number, postcode, town, part of town and orientation
  // number, all as text, so the compiler cannot catch two swapped arguments.
  return FormatAddress(layout, ItemText("P011"), ItemText("P073"), FormatCompanyPostcode(),
                       ItemText("P012"), ItemText("P908"), ItemText("P046"));
}

bool Type_Param_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // What a row of the table needs, passed by reference to the caller's outputs. The row lambdas
  // capture nothing, which lets them convert to the plain function pointers the constexpr table
  // holds.
  struct Get {
    Type_Param_obj& p;
    int month;
    int year;
    std::string& text;
    double& value;
  };
  // The switch of another item as "A"/"N" and its sign.
  static constexpr auto yes_no_of = [](Get& g, std::string_view source) {
    g.value = sign_of(g.p.ItemValue(source));
    // A negative source counts as on too: -5 gives the value -1 and the text "A".
    g.text = g.value != 0 ? "A" : "N";
    return true;
  };
  // Items the record computes from its fields, answered before them.
  static constexpr auto kComputed = platform::MakeComputedItems<bool (*)(Get&)>({
      {"VP001",
       [](Get& g) {
         g.text = two_digits(g.month) + "/" + core::IntToString(g.year);
         return true;
       }},
      // The pay day: the day of P031 in the month after the period, at most its last.
      {"VP002",
       [](Get& g) {
         int m = g.month, y = g.year;
         if (m >= 12) {
           m = 1;
           ++y;
         } else {
           ++m;
         }
         // For period 1/2023 and P031 = 31 the next month has 28 days, so the text is
         // "28.02.2023". Period 12/2023 gives a day in 01.2024.
         const int day = std::min<int>(MemU8(g.p.record_, item::P031), core::DaysInMonthOfYear(y, m));
         g.text = date_text(day, m, y);
         return true;
       }},
      {"VP003",
       [](Get& g) {
         g.text = date_text(core::DaysInMonthOfYear(g.year, g.month), g.month, g.year);
         return true;
       }},
      // The quarter a quarter's last month closes, as the next one's number.
      {"VP004",
       [](Get& g) {
         switch (g.month) {
           case 3: g.text = "II."; break;
           case 6: g.text = "III."; break;
           case 9: g.text = "IV."; break;
           case 12: g.text = "I."; break;
           // In other months the text stays empty, as it was cleared before the row was called.
           default: break;
         }
         return true;
       }},
      {"VP005", [](Get& g) { return yes_no_of(g, "P023"); }},
      {"VP006", [](Get& g) { return yes_no_of(g, "P021"); }},
      {"VP007", [](Get& g) { return yes_no_of(g, "P024"); }},
      {"VP012", [](Get& g) { return yes_no_of(g, "P307"); }},
      {"VP013", [](Get& g) { return yes_no_of(g, "P306"); }},
      {"VP010",
       [](Get& g) {
         // The blank before IN keeps both answers three characters long.
         g.text = g.p.ItemValue("P023") != 0 ? "OUT" : " IN";
         return true;
       }},
      {"VP009",
       [](Get& g) {
         std::string t1, t2;
         double v = 0;
         (void)g.p.records::Type_DataStdRec_obj::GetItemByKey("p050", t1, v);
         (void)g.p.records::Type_DataStdRec_obj::GetItemByKey("p051", t2, v);
         g.text = t1 + core::TrimRepeated(" ", t2, false, true);
         return true;
       }},
      {"VP011",
       [](Get& g) {
         g.text = ExtCodeListContentById(1, MemI32(g.p.record_, item::P086));
         return true;
       }},
      // The help folder of P316 when it holds the help file, else the program's.
      {"VP014",
       [](Get& g) {
         std::string folder = core::TrimSpaces(g.p.ItemText("P316"));
         if (!folder.empty()) {
           if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
           std::string native = folder;
           std::replace(native.begin(), native.end(), '\\', '/');
           std::error_code ec;
           // The error code overload does not throw, so a folder that cannot be examined simply
           // counts as one without the help file. The check uses the copy with forward slashes;
           // the answer keeps the folder's own spelling, ending in a separator.
           if (std::filesystem::is_regular_file(std::filesystem::path(native) / "Kovradesk.chm", ec)) {
             g.text = folder;
             return true;
           }
         }
         // Without start parameters the text stays empty, yet the item still counts as found.
         if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) g.text = sp->GetGlobalWinDir();
         return true;
       }},
      {"VP015",
       [](Get& g) {
         g.text = g.p.FormatCompanyAddress(2);
         return true;
       }},
      {"VP017",
       [](Get& g) {
         g.text = g.p.FormatCompanyAddress(1);
         return true;
       }},
      {"VP016",
       [](Get& g) {
         g.text = g.p.FormatCompanyPostcode();
         return true;
       }},
  });
  key = key.substr(0, records::kMaxItemKeyChars);
  // Rows may set only one output or none, so both must be cleared before the lookup.
  text.clear();
  value = 0;
  if (const auto* row = kComputed.Find(key)) {
    Get get{*this, MemU8(record_, item::P016), MemU16(record_, item::P015), text, value};
    return row->fn(get);
  }
  const bool found = records::Type_DataStdRec_obj::GetItemByKey(key, text, value);
  // The part from '@' on is dropped for this comparison only, so a key with such a suffix gets the
  // same adjustment as the bare one.
  const std::string_view base = key.substr(0, key.find('@'));
  if (base == "P088") {
    text = core::TrimRepeated(" ", text, true, false);
  } else if (base == "P002") {
    const std::int32_t ico = MemI32(record_, item::P002);
    // The number is padded to eight digits: 1234567 becomes "01234567". A negative or longer
    // number is shown unpadded.
    text = ico >= 0 && ico < 100000000 ? core::IntToStrPadLeft("0", ico, 8) : core::IntToString(ico);
  }
  return found;
}

// ---- free routines ----------------------------------------------------------------

void AnonymizeParamRecord(std::span<std::uint8_t, kParamFileRecordSize> file) {
  static_assert(param::kSize == kParamFileRecordSize, "the parameter file record is its layout's length");
  // The working copy starts without set content; the copy on the next line fills it whole, as the
  // assertion above guarantees equal lengths.
  platform::ByteRecord<param::kSize> rec{platform::ForOverwrite{}};
  std::copy(file.begin(), file.end(), rec.Bytes().begin());
  const std::span<std::uint8_t, kParamFileRecordSize> record(rec.Bytes());
  const auto holds_text = [&](const ParamField& f) {
    const std::string t = FileText(record, f.file_offset, f.file_size - 1);
    return t.find_first_not_of(' ') != std::string::npos;
  };
  // Blank fields stay blank, so the copy still shows which ones were filled in. A name missing
  // from the field table is passed over silently, so a mistyped name would leave its text
  // unmasked. The last byte of each field is neither read nor written.
  const auto replace = [&](std::string_view field, std::string_view with) {
    const ParamField* f = FindParamField(field);
    if (f && holds_text(*f)) {
      // The masks are plain ASCII, the same in every code page.
      SetFileText(record, f->file_offset, f->file_size - 1, with);
    }
  };
  replace("TELEFON", "XXX XXX XXX");
  replace("ZASTUPUJICIJMENO", "XXXXXXXXXX XXXXX");
  rec.set(param::ZASTUPUJICIFUNKCE, 0);
  for (const char* field :
       {"FU_PRIJMENI", "FU_JMENO", "FU_TITUL", "FU_NAZEVPRAVNICKE", "FU_ULICE", "FU_PSC",
        "FU_CISLOORIENTACNI", "FU_NAZEVOBCEMESTSKECASTI", "FU_ZASTPRIJMENI", "FU_ZASTJMENO",
        "FU_ZASTEVCISDANPOR", "FU_ZASTICPRAVNICKE", "FU_ZASTNAZEVPRAVNICKE", "FU_OPRAVOSPRIJMENI",
        "FU_OPRAVOSJMENO", "FU_OPRAVOSVZTAH", "FU_SESTOSPRIJMENI", "FU_SESTOSJMENO",
        "FU_SESTOSTITUL", "FU_SESTOSTELEFON", "FU_SESTOSEMAIL"}) {
    replace(field, AnonTaxReturnMask(field));
  }
  // Zero means no number here and is kept, in the same way as blank texts.
  if (rec.i32(param::FU_CISLOPOPISNE) != 0) rec.set(param::FU_CISLOPOPISNE, kAnonDescriptiveNumber);
  replace("FU_PRIJMENIPLATBA", "XXXXXXXXXX");
  replace("WMZDOVA_PRIJMENI", "XXXXXXXXXX");
  replace("FU_JMENOPLATBA", "XXXXX");
  replace("WMZDOVA_KRESTNI", "XXXXX");
  replace("FU_TITULPLATBA", "XXX");
  // The caller's record changes only here, after all replacements are done.
  std::copy(rec.Bytes().begin(), rec.Bytes().end(), file.begin());
}

}  // namespace pel::params
