/*
 * Turns the bytes of ticket files into Type_HCUM_obj records and back, and puts typed texts into a
 * ticket's fields. A ticket is its raw 67 bytes, and a personal number of 0 marks an empty one
 * throughout. LoadTicketFile and WriteTicketFile keep empty records in their places;
 * TObjectListHCUM goes through both but drops the empties, while TObjectListHCUM_D packs blocks of
 * a header and its tickets by itself. Both lists load in the constructor, are edited in memory,
 * and rewrite the whole file in SaveAll.
 */
#include "worktickets/files/tickets.h"

#include <algorithm>
#include <limits>

#include "core/app/message_box.h"
#include "platform/bytes/computed_items.h"

namespace pel::worktickets {

Type_HCUM_obj Type_HCUM_obj::FromRecord(const std::uint8_t* record) {
  Type_HCUM_obj t;
  std::copy(record, record + kTicketRecordLength, t.record_.begin());
  return t;
}

// Hours are rounded to whole hours before the division, halves to the even neighbour. With Hours
// 750 and NormHours 900, 7.5 becomes 8, 9.0 / 8 * 10000 is 11250, and the result is 112.5 percent.
std::optional<double> Type_HCUM_obj::Fulfilment(std::int32_t variant_code) const {
  if (variant_code == 37) return std::nullopt;
  const std::int64_t h = RoundWt(Hours() / 100.0);
  if (h <= 0) return 0.0;
  return static_cast<double>(RoundWt(NormHours() / 100.0 / static_cast<double>(h) * 10000.0)) / 100.0;
}

namespace {

template <typename T>
bool Fits(std::int64_t v) {
  return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// A number typed into a ticket, in hundredths; an empty text is 0.
std::optional<std::int64_t> Hundredths(const std::string& text) { return ParseHundredths(text.empty() ? "0" : text); }

// A field kept in whole units takes a whole number that fits it.
template <typename T, typename Set>
bool WholeInto(const std::string& text, Set set) {
  const auto h = Hundredths(text);
  // A fraction is refused, not cut: "7,5" gives 750, and 750 % 100 is 50. In a one-byte field
  // "300" is refused because it exceeds 255. The setter runs last, so a refused text leaves the
  // ticket unchanged.
  if (!h || *h % 100 != 0 || !Fits<T>(*h / 100)) return false;
  set(static_cast<T>(*h / 100));
  return true;
}

// A field kept in hundredths takes a number of two decimals that fits it.
template <typename T, typename Set>
bool HundredthsInto(const std::string& text, Set set) {
  const auto h = Hundredths(text);
  // The range applies to the hundredths: a signed 16-bit field ends at 327.67. Further decimals
  // are rounded by ParseHundredths, not refused, so "0.015" is stored as 2.
  if (!h || !Fits<T>(*h)) return false;
  set(static_cast<T>(*h));
  return true;
}

}  // namespace

bool Type_HCUM_obj::SetItemByKey(const std::string& key_in, const std::string& text) {
  using T = Type_HCUM_obj;
  using S = const std::string&;
  // The integer type named in an entry sets the range it accepts, so it has to match the parameter
  // of the setter it calls.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(T&, S)>({
      {"HCU2", [](T& t, S s) { return WholeInto<std::int32_t>(s, [&](std::int32_t v) { t.SetPersonalNumber(v); }); }},
      {"HCU3", [](T& t, S s) { return WholeInto<std::int16_t>(s, [&](std::int16_t v) { t.SetDocumentNumber(v); }); }},
      {"HCU4", [](T& t, S s) { return WholeInto<std::int32_t>(s, [&](std::int32_t v) { t.SetDepartment(v); }); }},
      {"HCU5", [](T& t, S s) { return WholeInto<std::uint8_t>(s, [&](std::uint8_t v) { t.SetWageKind(v); }); }},
      {"HCU6", [](T& t, S s) { return HundredthsInto<std::int16_t>(s, [&](std::int16_t v) { t.SetHours(v); }); }},
      {"HCU7", [](T& t, S s) { return WholeInto<std::uint8_t>(s, [&](std::uint8_t v) { t.SetShift(v); }); }},
      // The two texts are stored as given.
      {"HCU8",
       [](T& t, S s) {
         t.SetNormType(s);
         return true;
       }},
      {"HCU9", [](T& t, S s) { return HundredthsInto<std::int32_t>(s, [&](std::int32_t v) { t.SetNormTime(v); }); }},
      {"HCU10", [](T& t, S s) { return HundredthsInto<std::int32_t>(s, [&](std::int32_t v) { t.SetUnits(v); }); }},
      {"HCU11", [](T& t, S s) { return WholeInto<std::uint8_t>(s, [&](std::uint8_t v) { t.SetRateType(v); }); }},
      {"HCU12", [](T& t, S s) { return HundredthsInto<std::uint16_t>(s, [&](std::uint16_t v) { t.SetRate(v); }); }},
      {"HCU13", [](T& t, S s) { return WholeInto<std::int32_t>(s, [&](std::int32_t v) { t.SetWorkCode(v); }); }},
      {"HCU14",
       [](T& t, S s) {
         t.SetUnitCode(s);
         return true;
       }},
      {"HCU15",
       [](T& t, S s) { return WholeInto<std::int16_t>(s, [&](std::int16_t v) { t.SetPremiumPercent(v); }); }},
      {"HCU16", [](T& t, S s) { return WholeInto<std::int32_t>(s, [&](std::int32_t v) { t.SetWage(v); }); }},
      {"HCU17",
       [](T& t, S s) { return HundredthsInto<std::int32_t>(s, [&](std::int32_t v) { t.SetNormHours(v); }); }},
      {"HCU18", [](T& t, S s) { return WholeInto<std::int32_t>(s, [&](std::int32_t v) { t.SetPremium(v); }); }},
      {"HCU19", [](T& t, S s) { return WholeInto<std::uint8_t>(s, [&](std::uint8_t v) { t.Fields().set(hmzplc::PREMIUM_KIND, v); }); }},
  });
  const auto* item = kItems.Find(std::string_view(key_in).substr(0, 50));
  return item && item->fn(*this, text);
}

// Works on a copy, so the ticket in memory keeps its user byte. Reading each text and setting it
// again restores the blank padding; the remaining bytes pass through as they are.
Bytes Type_HCUM_obj::ToRecord(std::uint8_t user_byte) const {
  Type_HCUM_obj stored = *this;
  stored.SetNormType(NormType());
  stored.SetUnitCode(UnitCode());
  stored.Fields().set(hmzplc::USER, user_byte);
  return Bytes(stored.record_.begin(), stored.record_.end());
}

// A logged-in user whose ID is out of range gives 0 and does not fall back to p048: ID 300 with
// p048 7 is 0, not 7.
std::uint8_t TicketUserByte(std::optional<int> user_id, int p048) {
  if (user_id) return (*user_id >= 0 && *user_id < 255) ? static_cast<std::uint8_t>(*user_id) : 0;
  return (p048 >= 0 && p048 < 255) ? static_cast<std::uint8_t>(p048) : 0;
}

TTicketFile LoadTicketFile(const std::string& path, const TWtLabel& label, char kind) {
  const Bytes bytes = ReadOrCreateWholeFile(path, MakeLabelRecord(label, kTicketRecordLength, kind));
  TTicketFile file;
  file.Label.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(
                                                       std::min(bytes.size(), kTicketRecordLength)));
  // A file shorter than one record still gives a label of full length, so records written behind
  // it start at byte 67.
  file.Label.resize(kTicketRecordLength, 0);
  // The division drops a partial record: 200 bytes give a count of 2, the label and one ticket,
  // and the last 66 bytes are ignored.
  const std::size_t count = bytes.size() / kTicketRecordLength;
  file.Records.reserve(count);
  for (std::size_t i = 1; i < count; ++i) {
    file.Records.push_back(Type_HCUM_obj::FromRecord(bytes.data() + i * kTicketRecordLength));
  }
  return file;
}

// The label is written as it stands and must be 67 bytes long, or the records behind it would be
// misaligned.
void WriteTicketFile(const std::string& path, const TTicketFile& file, std::uint8_t user_byte) {
  Bytes out = file.Label;
  out.reserve(kTicketRecordLength * (file.Records.size() + 1));
  for (const auto& t : file.Records) {
    if (t.PersonalNumber() == 0) {
      // An empty record keeps its bytes: nothing the module owns is in it.
      out.insert(out.end(), t.Raw().begin(), t.Raw().end());
    } else {
      const Bytes r = t.ToRecord(user_byte);
      out.insert(out.end(), r.begin(), r.end());
    }
  }
  WriteWholeFile(path, out);
}

TObjectListHCUM::TObjectListHCUM(std::string path, const TWtLabel& label, char kind)
    : path_(std::move(path)), kind_(kind) {
  // Reads through path_ because the parameter has been moved from. Dropping the empties shifts
  // positions, so an index in records_ is not a record number.
  for (auto& t : LoadTicketFile(path_, label, kind_).Records) {
    if (t.PersonalNumber() != 0) records_.push_back(t);
  }
}

void TObjectListHCUM::SaveAll(const TWtLabel& label, std::uint8_t user_byte) const {
  TTicketFile file;
  file.Label = MakeLabelRecord(label, kTicketRecordLength, kind_);
  for (const auto& t : records_) {
    // A ticket whose personal number was set to 0 since loading is left out of the file, though
    // records_ still holds it.
    if (t.PersonalNumber() != 0) file.Records.push_back(t);
  }
  WriteTicketFile(path_, file, user_byte);
}

TObjectListHCUM_D::TObjectListHCUM_D(std::string path) : path_(std::move(path)) {
  const Bytes bytes = ReadOrCreateWholeFile(path_, {});
  const std::size_t count = bytes.size() / kDocumentBlockLength;
  for (std::size_t b = 0; b < count; ++b) {
    const platform::ConstByteView block{
        std::span<const std::uint8_t>(bytes.data() + b * kDocumentBlockLength, kDocumentBlockLength)};
    TTicketDocument d;
    d.DocumentNumber = block.i16(hmzplcd::DOCUMENT_NUMBER);
    d.Department = block.i32(hmzplcd::DEPARTMENT);
    d.UnitCode = ShortTextFromStored(block.text(hmzplcd::UNIT_CODE));
    for (std::size_t i = 0; i < kDocumentTickets; ++i) {
      auto t = Type_HCUM_obj::FromRecord(block.field_bytes(hmzplcd::TICKET, i + 1).data());
      if (t.PersonalNumber() != 0) d.Tickets.push_back(t);
    }
    documents_.push_back(std::move(d));
  }
}

bool TObjectListHCUM_D::SaveAll(std::uint8_t user_byte) const {
  Bytes out;
  out.reserve(documents_.size() * kDocumentBlockLength);
  for (const auto& d : documents_) {
    // Empty tickets take no slot, so 48 filled ones plus some empty ones still fit. The check must
    // come before packing, since the block has no room for a 49th.
    std::size_t stored = 0;
    for (const auto& t : d.Tickets) stored += t.PersonalNumber() != 0 ? 1 : 0;
    if (stored > kDocumentTickets) {
      core::ShowInfoBox("Chyba při ukládání dat.\rDoklad " + std::to_string(d.DocumentNumber) + " má " +
                            std::to_string(stored) + " lístků, do dokladu se jich vejde nejvýše 48.",
                        'W');
      return false;
    }
    // Slots left unused stay zero and so read back as empty tickets.
    Bytes block(kDocumentBlockLength, 0);
    platform::ByteView fields{std::span<std::uint8_t>(block)};
    fields.set(hmzplcd::DOCUMENT_NUMBER, d.DocumentNumber);
    fields.set(hmzplcd::DEPARTMENT, d.Department);
    fields.set(hmzplcd::UNIT_CODE, std::string_view(StoredShortText(d.UnitCode, hmzplcd::UNIT_CODE.kWidth - 1)));
    std::size_t slot = 0;
    // Taken by value: the header's fields are stamped on the copy, and the tickets in documents_
    // keep their own.
    for (auto t : d.Tickets) {
      if (t.PersonalNumber() == 0) continue;
      t.SetDocumentNumber(d.DocumentNumber);
      t.SetDepartment(d.Department);
      t.SetUnitCode(d.UnitCode);
      const Bytes r = t.ToRecord(user_byte);
      std::copy(r.begin(), r.end(), fields.writable_bytes(hmzplcd::TICKET, slot + 1).begin());
      ++slot;
    }
    out.insert(out.end(), block.begin(), block.end());
  }
  // The file is first touched here, after all documents have been packed, so one refused in the
  // loop cannot leave it half rewritten.
  try {
    WriteWholeFile(path_, out);
  } catch (const TWtFileError&) {
    core::ShowInfoBox("Chyba při ukládání dat.", 'W');
    return false;
  }
  return true;
}

}  // namespace pel::worktickets
