/*
 * Builds the item tables of the employee and the parameter record and finds an item by its code or
 * by its hexadecimal key. Rows written out by hand and repeated groups are expanded once, on first
 * use, into a vector of fields that stays for the whole run; a hash index over that vector then
 * serves the look-ups. The typed accessors of the record bytes go through the index, so they reach
 * an item by code and never by a literal offset. The offsets are the file format itself: changing
 * one moves the item in every stored record.
 */
#include "filings/records/JmhzRecords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace pel::filings {

namespace jmhz_detail {

// A field as the layout tables give it: capacity 0 is a date.
struct LayoutRow {
  // Byte offset from the start of the record.
  std::int32_t offset;
  const char* code;
  // A text takes one byte more than its capacity: the 38 characters at offset 8 end where the next
  // item starts, at 47. A date takes four bytes, as from 262 to 266.
  std::int32_t capacity;
};

// The fields outside the repeated groups, the temporary-assignment entries
// (interleaved field by field) among them.
constexpr LayoutRow kSingleFields[] = {
    {4, "10495", 1}, {6, "10548", 1}, {8, "10012", 38}, {47, "10016", 1},
    {49, "10051", 10}, {60, "10053", 100}, {161, "10054", 100}, {262, "10056", 0},
    {266, "10223", 0}, {270, "10228", 22}, {293, "10229", 254}, {548, "10230", 6},
    {555, "10231", 2}, {558, "10232", 1}, {560, "10233", 3}, {564, "10239", 2},
    {567, "10247", 1}, {569, "10251", 1}, {571, "10252_01", 8}, {580, "10252_02", 8},
    {589, "10457_01", 10}, {600, "10457_02", 10}, {611, "10492_01", 2}, {614, "10492_02", 2},
    {617, "10493_01", 20}, {638, "10493_02", 20}, {659, "10494_01", 50}, {710, "10494_02", 50},
    {761, "10259", 9}, {771, "10260", 9}, {781, "10261", 8}, {790, "10263", 0},
    {794, "10264", 0}, {798, "10265", 3}, {802, "10267", 3}, {806, "10268", 9},
    {816, "10269", 9}, {826, "10270", 8}, {835, "10271", 8}, {844, "10272", 0},
    {848, "10273_01", 9}, {858, "10273_02", 9}, {868, "10273_03", 9}, {878, "10273_04", 9},
    {888, "10274_01", 1}, {890, "10274_02", 1}, {892, "10274_03", 1}, {894, "10274_04", 1},
    {896, "10275", 9}, {906, "10276", 9}, {916, "10278", 9}, {926, "10277", 9},
    {936, "10279", 9}, {946, "10280", 9}, {956, "10471", 9}, {966, "10472", 9},
    {976, "10328", 8}, {985, "10329", 8}, {994, "10330", 8}, {1003, "10331", 8},
    {1012, "10332", 8}, {1021, "10333", 8}, {1030, "10334", 8}, {1039, "10335", 8},
    {1048, "10336", 8}, {1057, "10337", 8}, {1066, "10338", 8}, {1075, "10339", 8},
    {1084, "10340", 8}, {1093, "10341", 8}, {1102, "10342", 8}, {1111, "10343", 8},
    {1120, "10345", 9}, {1130, "10535", 9}, {1140, "10410", 0}, {1144, "10354", 0},
    {1148, "10286", 9}, {1158, "10416", 8}, {1167, "10289", 9}, {1177, "10417", 9},
    {1187, "10292", 9}, {1197, "10293", 9}, {1207, "10294", 9}, {1217, "10295", 9},
    {1227, "10296", 9}, {1237, "10418", 9}, {1247, "10419", 1}, {1249, "10297", 9},
    {1259, "10298", 9}, {1269, "10299", 9}, {1279, "10300", 9}, {1289, "10301", 9},
    {1299, "10302", 9}, {1309, "10303", 9}, {1319, "10453", 1}, {1321, "10431", 100},
    {1422, "10432", 100}, {1523, "10433", 0}, {1527, "10434", 10}, {4190, "10304", 9},
    {4200, "10305", 9}, {4210, "10306", 9}, {4220, "10307", 9}, {4230, "10308", 9},
    {4240, "10309", 9}, {4250, "10310", 9}, {4260, "10344", 8}, {4269, "10116", 1},
    {4271, "10348", 1}, {4273, "10349", 1}, {4275, "10347", 0}, {4279, "10350", 9},
    {4289, "10351", 9}, {4299, "10352", 9}, {4309, "10353", 9}, {4319, "10482", 9},
    {4329, "10371", 9}, {4339, "10355", 0}, {4955, "10476", 9}, {4965, "10477", 9},
    {4975, "10478", 9}, {4985, "10479", 9}, {4995, "10480", 9}, {5005, "10481", 9},
    {5015, "10370", 9}, {5025, "10372", 1}, {5027, "10373", 5}, {5033, "10374", 1},
    {5035, "10490", 1}, {5037, "10491", 9}, {5047, "10546", 1}, {5049, "10547", 9},
    {5059, "10313", 9}, {5069, "10317", 9}, {5079, "10316", 9}, {5089, "10318", 9},
    {5099, "10311", 9}, {5109, "10312", 9}, {5119, "10319", 1}, {5121, "10320", 1},
    {5123, "10321", 9}, {5133, "10322", 9}, {5143, "10323", 9}, {5153, "10420", 1},
    {6473, "10454", 1}, {6475, "10455", 1}, {10139, "10502", 1}, {10141, "10068", 2},
    {10149, "2", 9},
};

// A member of a repeated group: relative offset, base code, capacity, and
// how its row number follows from the entry (multiplier and addend: row =
// entry * mul + add), and whether it repeats for the twelve months.
struct GroupMember {
  std::int32_t rel;
  std::int32_t code;
  std::int32_t capacity;
  // With multiplier 2 and addend -1, entry 2 gives row 3; with addend 0 it gives row 4. The
  // defaults make the row equal to the entry.
  std::int32_t row_mul = 1;
  std::int32_t row_add = 0;
  // A monthly member stands for twelve fields, two bytes apart, starting at its relative offset.
  bool monthly = false;
};

// Entry k starts at base + (k - 1) * stride. The first group shows the fit: entry 12 starts at
// 1538 + 11 * 221 = 3969 and ends at 4190, just where the single item 10304 begins. A changed
// stride or entry count would run into the neighbouring items.
struct Group {
  std::int32_t base;
  std::int32_t stride;
  std::int32_t entries;
  std::vector<GroupMember> members;
};

// The list is made on the first call and shared afterwards, so the returned reference stays valid.
const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      // Children of the monthly tax advance.
      {1538, 221, 12,
       {{0, 10435, 100}, {101, 10436, 100}, {202, 10437, 0}, {206, 10438, 10}, {217, 10439, 1},
        {219, 10440, 1}}},
      // Pension-insurance record rows.
      {4343, 153, 4,
       {{0, 10240, 4},  {5, 10241, 0},  {9, 10242, 0},   {13, 10245, 9},  {23, 10356, 4},
        {28, 10357, 9}, {38, 10358, 8}, {47, 10359, 8},  {56, 10360, 8},  {65, 10362, 8},
        {74, 10536, 8}, {83, 10366, 3}, {87, 10473, 8},  {96, 10474, 8},  {105, 10475, 8},
        {114, 10375, 9}, {124, 10462, 2}, {127, 10463, 2}, {130, 10464, 2}, {133, 10465, 2},
        {136, 10466, 2}, {139, 10468, 2}, {142, 10469, 2}, {145, 10537, 2}, {148, 10538, 4}}},
      // Spouses of the annual settlement, each with two of the spouse's
      // children (rows 2k - 1 and 2k).
      {5155, 659, 2,
       {{0, 10421, 100}, {101, 10422, 100}, {202, 10423, 10}, {213, 10424, 0}, {217, 10425, 1},
        {219, 10426, 2}, {222, 10430, 2},
        {225, 10539, 100, 2, -1}, {326, 10540, 100, 2, -1}, {427, 10541, 0, 2, -1}, {431, 10542, 10, 2, -1},
        {442, 10539, 100, 2, 0}, {543, 10540, 100, 2, 0}, {644, 10541, 0, 2, 0}, {648, 10542, 10, 2, 0}}},
      // Other persons maintaining the same children (annual settlement).
      {6477, 241, 2,
       {{0, 10441, 100}, {101, 10442, 100}, {202, 10443, 0}, {206, 10444, 10},
        {217, 10445, 1, 1, 0, true}}},
      // Children of the annual settlement.
      {6959, 265, 12,
       {{0, 10446, 100}, {101, 10447, 100}, {202, 10448, 0}, {206, 10449, 10},
        {217, 10450, 1, 1, 0, true}, {241, 10451, 1, 1, 0, true}}},
  };
  return groups;
}

// The last row closes the record: 453 plus ten bytes for nine characters makes 463, the size of
// the parameter record.
constexpr LayoutRow kParameterFields[] = {
    {0, "10001", 38}, {39, "10470", 20}, {60, "10002", 8}, {69, "10003", 8}, {78, "10015", 8},
    {87, "10488", 4}, {92, "10005", 30}, {123, "10006", 16}, {140, "10007", 1}, {142, "10010", 2},
    {145, "10011", 4}, {150, "10408", 2}, {153, "10409", 0}, {157, "10214", 1}, {159, "10220", 1},
    {161, "10221", 10}, {172, "10017", 1}, {174, "10018", 6}, {181, "10019", 16}, {198, "10020", 16},
    {215, "10023", 9}, {225, "10024", 9}, {235, "10025", 9}, {245, "10026", 9}, {255, "10483", 9},
    {265, "10484", 9}, {275, "10027", 9}, {285, "10028", 9}, {295, "10029", 9}, {305, "10030", 6},
    {312, "10031", 9}, {322, "10032", 9}, {332, "10485", 6}, {339, "10486", 9}, {349, "10487", 9},
    {359, "10543", 6}, {366, "10544", 9}, {376, "10545", 9}, {386, "10033", 9}, {396, "10034", 9},
    {406, "10035", 9}, {416, "10036", 9}, {426, "10037", 9}, {436, "10452", 6}, {443, "10038", 9},
    {453, "10039", 9},
};

TJmhzField MakeField(std::string code, std::int32_t offset, std::int32_t capacity) {
  TJmhzField f;
  // The key has to be taken before the code is moved away below. Code "2" is its own key, because
  // the conversion refuses a base number under 10000.
  f.Key = code == "2" ? "2" : JmhzItemKeyFromCode(code);
  f.Code = std::move(code);
  f.Offset = offset;
  f.Kind = capacity == 0 ? TJmhzFieldKind::Date : TJmhzFieldKind::Text;
  f.Capacity = capacity;
  return f;
}

// Code 10445 with row 2 and month 3 becomes "10445_02c"; month 0 adds no letter. The spelling must
// match what JmhzItemKeyFromCode can take apart, since MakeField passes it straight on.
std::string RowCode(std::int32_t code, std::int32_t row, int month) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d_%02d", code, row);
  std::string s = buf;
  if (month > 0) s += static_cast<char>('a' + month - 1);
  return s;
}

std::vector<TJmhzField> BuildEmployeeFields() {
  std::vector<TJmhzField> out;
  // The employee ID has no code, so it is put in by hand and can be found by its key alone.
  TJmhzField id;
  id.Key = "00000";
  id.Offset = 0;
  id.Kind = TJmhzFieldKind::Int32;
  out.push_back(id);
  for (const LayoutRow& r : kSingleFields) out.push_back(MakeField(r.code, r.offset, r.capacity));
  for (const Group& g : Groups()) {
    for (std::int32_t k = 1; k <= g.entries; ++k) {
      // The second spouse starts at 5155 + 659 = 5814; the member 10541 at relative offset 644
      // then lies at 6458 and, with row 2 * 2 + 0, is called "10541_04".
      const std::int32_t base = g.base + (k - 1) * g.stride;
      for (const GroupMember& m : g.members) {
        const std::int32_t row = k * m.row_mul + m.row_add;
        if (!m.monthly) {
          out.push_back(MakeField(RowCode(m.code, row, 0), base + m.rel, m.capacity));
          continue;
        }
        // For the first entry of 10445, March lies at 6477 + 217 + 2 * 2 = 6698 under the code
        // "10445_01c".
        for (int month = 1; month <= 12; ++month)
          out.push_back(MakeField(RowCode(m.code, row, month), base + m.rel + 2 * (month - 1),
                                  m.capacity));
      }
    }
  }
  // The groups were appended after the single items although they lie between them, so sorting
  // restores the order of the record. It must happen before a FieldIndex is built, because the
  // index stores positions in this vector.
  std::sort(out.begin(), out.end(),
            [](const TJmhzField& a, const TJmhzField& b) { return a.Offset < b.Offset; });
  return out;
}

std::vector<TJmhzField> BuildParameterFields() {
  std::vector<TJmhzField> out;
  for (const LayoutRow& r : kParameterFields) out.push_back(MakeField(r.code, r.offset, r.capacity));
  return out;
}

// Fields by code and by key (the two never collide: keys are hexadecimal
// without underscores, codes of five digits are no key of a real item).
// Every item a filing writes is looked up by its code, a few hundred times
// a form: an open table of the fields' places, hashed by a few
// multiplications over the code's short text, so that a look-up makes no
// string and walks no chain.
class FieldIndex {
 public:
  // The index keeps a reference and positions, so the vector must outlive it and must not be
  // changed or reordered afterwards.
  explicit FieldIndex(const std::vector<TJmhzField>& fields) : fields_(fields) {
    // The size is a power of two so that a mask can replace the remainder. It gives at least four
    // slots a field, while a field fills two at the most, so at least half stay free and every
    // probe comes to an end. The 46 parameter items need 184 and get 256.
    std::size_t size = 16;
    while (size < 2 * 2 * fields.size()) size *= 2;
    slots_.resize(size);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // Where code and key are the same text, as with "2", the second Put finds the first one and
      // changes nothing.
      if (!fields[i].Code.empty()) Put(fields[i].Code, static_cast<std::uint32_t>(i), false);
      Put(fields[i].Key, static_cast<std::uint32_t>(i), true);
    }
  }

  [[nodiscard]] const TJmhzField* Find(std::string_view text) const {
    const std::uint64_t hash = Hash(text);
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    // The low bits of the hash choose the first slot and the high half is the check; a taken slot
    // sends the search to the next one, wrapping round at the end of the table.
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      // A free slot proves the text absent, because Put would have used it and entries are not
      // removed.
      if (slot.entry == 0) return nullptr;
      // Comparing the check first spares the text comparison for nearly all foreign slots; the
      // text still decides, since two hashes may share their high half.
      if (slot.check == check && TextOf(slot) == text) return &fields_[(slot.entry - 1) >> 1];
    }
  }

 private:
  // Eight bytes a slot, so the table stays in the processor's cache beside
  // the records: part of the hash, and the field's place (from 1, the
  // lowest bit telling its key from its code; 0 for a free slot).
  struct Slot {
    std::uint32_t check = 0;
    std::uint32_t entry = 0;
  };

  // The length goes into the start value, and the last step folds high bits into the low ones,
  // which pick the slot.
  static std::uint64_t Hash(std::string_view text) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ text.size();
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return h ^ (h >> 29);
  }

  // Only for an occupied slot: entry 0 would wrap round to a position far outside the fields.
  [[nodiscard]] std::string_view TextOf(const Slot& slot) const {
    const TJmhzField& field = fields_[(slot.entry - 1) >> 1];
    return (slot.entry - 1) & 1 ? std::string_view(field.Key) : std::string_view(field.Code);
  }

  // The first of a text stays, as a map's emplace keeps it.
  void Put(std::string_view text, std::uint32_t index, bool key) {
    const std::uint64_t hash = Hash(text);
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.entry == 0) {
        // Position 3 is stored as 7 for its code and 8 for its key; taking off 1 and halving gives
        // 3 again in both cases, and the bit dropped tells which text it was.
        slot = {static_cast<std::uint32_t>(hash >> 32), 2 * index + (key ? 1 : 0) + 1};
        return;
      }
      if (TextOf(slot) == text) return;
    }
  }

  const std::vector<TJmhzField>& fields_;  // the tables stand for the whole run
  std::vector<Slot> slots_;
};

const TJmhzField* Find(const FieldIndex& index, std::string_view code) { return index.Find(code); }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole text has to be the number: an empty text, "12a", an inner blank or a value beyond 32
// bits throws. A minus sign is accepted, so callers check the range themselves.
std::int32_t ToInteger(std::string_view s) {
  std::int32_t v = 0;
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc() || p != end)
    throw std::invalid_argument("'" + std::string(s) + "' není platné celé číslo");
  return v;
}

}  // namespace jmhz_detail

// "007" gives "7" and "01a" gives "1a"; the last character always stays, so "000" gives "0" and
// not an empty text.
std::string StripLeadingZeros(std::string_view text) {
  std::string_view t = jmhz_detail::TrimBlanks(text);
  while (t.size() > 1 && t.front() == '0') t.remove_prefix(1);
  return std::string(t);
}

// Turns a row with an optional month letter into one number: "3" gives 3, "3b" gives 2 * 12 + 3 =
// 27, and "12l" gives the largest, 156. Rows 1 to 12 keep the months apart, so no two pairs share
// a number.
std::int32_t JmhzParseAlias(std::string_view text) {
  std::string_view t = jmhz_detail::TrimBlanks(text);
  if (t.empty()) throw std::invalid_argument("Prázdná položka aliasu");
  int month = 0;
  // A lone letter is not taken for a month, as no row would remain; it goes on to the number
  // conversion and throws there.
  if (t.size() > 1) {
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(t.back())));
    if (last >= 'a' && last <= 'l') {
      month = last - 'a' + 1;
      t.remove_suffix(1);
    }
  }
  const std::int32_t number = jmhz_detail::ToInteger(t);
  if (number < 1 || number > 12)
    throw std::invalid_argument("Neplatné číslo aliasu: " + std::string(text));
  return month * 12 + number;
}

// The key is (base - 10000) * 1000 + alias in upper-case hexadecimal. "10435_02" gives 435002,
// written "6A33A"; "10445_02c" gives 445 * 1000 + 38 = 445038, written "6CA6E". The alias stays
// below 1000, so different items cannot run into each other.
std::string JmhzItemKeyFromCode(std::string_view code) {
  const std::size_t us = code.find('_');
  const std::string_view base_text = code.substr(0, us);
  const std::string_view row_text =
      us == std::string_view::npos ? std::string_view() : code.substr(us + 1);
  std::int32_t base = jmhz_detail::ToInteger(jmhz_detail::TrimBlanks(base_text));
  if (base < 10000)
    throw std::invalid_argument("Neplatná základní část položky: " + std::string(code));
  base -= 10000;
  if (base > 999)
    throw std::invalid_argument("BaseOffset mimo rozsah 0..999: " + std::to_string(base));
  std::int32_t alias = 0;
  // Without a row, or with a blank one, the alias stays 0, which no real row can give because rows
  // start at 1.
  if (!jmhz_detail::TrimBlanks(row_text).empty()) {
    alias = JmhzParseAlias(StripLeadingZeros(row_text));
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(base * 1000 + alias));
  return buf;
}

// Built on the first call and kept, so pointers to its fields, as the find functions return them,
// stay valid for the run.
const std::vector<TJmhzField>& JmhzEmployeeFields() {
  static const std::vector<TJmhzField> fields = jmhz_detail::BuildEmployeeFields();
  return fields;
}

const std::vector<TJmhzField>& JmhzParameterFields() {
  static const std::vector<TJmhzField> fields = jmhz_detail::BuildParameterFields();
  return fields;
}

// Takes either form of the name and answers nullptr for an unknown one; the first call also builds
// the field table beneath the index.
const TJmhzField* FindJmhzEmployeeField(std::string_view code_or_key) {
  static const jmhz_detail::FieldIndex index(JmhzEmployeeFields());
  return jmhz_detail::Find(index, code_or_key);
}

const TJmhzField* FindJmhzParameterField(std::string_view code_or_key) {
  static const jmhz_detail::FieldIndex index(JmhzParameterFields());
  return jmhz_detail::Find(index, code_or_key);
}

template <std::size_t N>
const TJmhzField& TJmhzRecordBytes<N>::Need(std::string_view code, TJmhzFieldKind kind) const {
  // The record size chooses the table: the employee size takes the employee items, and any other
  // size falls to the parameter items.
  const TJmhzField* f =
      N == kJmhzRecordSize ? FindJmhzEmployeeField(code) : FindJmhzParameterField(code);
  // An item of another kind is refused like an unknown one, so a text cannot be read or
  // overwritten as a date.
  if (f == nullptr || f->Kind != kind)
    throw std::out_of_range("JMHZ record has no such item: " + std::string(code));
  return *f;
}

template <std::size_t N>
core::TYPDATUM TJmhzRecordBytes<N>::Date(std::string_view code) const {
  return DateAt(Need(code, TJmhzFieldKind::Date));
}

template <std::size_t N>
core::TYPDATUM TJmhzRecordBytes<N>::DateAt(const TJmhzField& f) const {
  // Day and month take one byte each and the year two. The field comes in as found, without a
  // check of its kind, so the caller must pass a date item.
  core::TYPDATUM d;
  d.DEN = this->U8(static_cast<std::size_t>(f.Offset));
  d.MES = this->U8(static_cast<std::size_t>(f.Offset) + 1);
  d.ROK = this->U16(static_cast<std::size_t>(f.Offset) + 2);
  return d;
}

template <std::size_t N>
void TJmhzRecordBytes<N>::SetDate(std::string_view code, core::TYPDATUM d) {
  // The look-up comes first, so a wrong code throws before a byte of the record has changed.
  const TJmhzField& f = Need(code, TJmhzFieldKind::Date);
  this->SetU8(static_cast<std::size_t>(f.Offset), d.DEN);
  this->SetU8(static_cast<std::size_t>(f.Offset) + 1, d.MES);
  this->SetU16(static_cast<std::size_t>(f.Offset) + 2, d.ROK);
}

// The member templates are defined in this source file, so the sizes used elsewhere must be
// instantiated here; a new record size needs its own line and its own choice of table in Need.
template class TJmhzRecordBytes<kJmhzRecordSize>;
template class TJmhzRecordBytes<kJmhzParamRecordSize>;

}  // namespace pel::filings
