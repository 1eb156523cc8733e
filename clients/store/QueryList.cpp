#include "clients/store/QueryList.h"

#include <algorithm>
#include <cstring>

#include "clients/store/FilingKinds.h"
#include "core/codepages/code_pages.h"
#include "platform/bytes/le_stream.h"

namespace pel::clients::store {

namespace {

constexpr char kSignature[4] = {'O', 'D', 'R', 'D'};

using platform::le::append_i32;

void put_text(std::vector<std::uint8_t>& out, const QueryItem::Text& text) {
  if (!text) {
    append_i32(out, 0);
    return;
  }
  // Most values are ASCII, which the code page leaves as it is.
  const bool ascii = std::all_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::string bytes = ascii ? *text : core::FromUtf8(core::CodeTable::Windows1250, *text);
  append_i32(out, static_cast<std::int32_t>(bytes.size() + 1));
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.push_back(0);
}

// Reads values from the bytes; any read past the end or a length that does
// not fit its type marks the reader failed.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}
  [[nodiscard]] std::size_t left() const { return in_.left(); }
  [[nodiscard]] bool ok() const { return in_.ok(); }

  std::int32_t raw_i32() { return in_.i32(); }
  QueryItem::Text text() {
    const std::int32_t length = raw_i32();
    if (!ok()) return std::nullopt;
    if (length < 0 || static_cast<std::size_t>(length) > left()) return in_.fail(), std::nullopt;
    if (length == 0) return std::nullopt;
    const std::span<const std::uint8_t> stored = in_.bytes(static_cast<std::size_t>(length));
    // The last byte is the terminator; a text ends at its first zero byte.
    std::string bytes(reinterpret_cast<const char*>(stored.data()), stored.size() - 1);
    if (const auto zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? bytes : core::ToUtf8(core::CodeTable::Windows1250, bytes);
  }
  std::int32_t integer() {
    if (raw_i32() != 4 || !ok()) return in_.fail(), 0;
    return raw_i32();
  }
  double date_time() {
    if (raw_i32() != 8 || !ok()) return in_.fail(), 0;
    return in_.f64();
  }

 private:
  platform::le::Reader in_;
};

// Without "-" characters and without the blanks around what is left
// (" - - " counts as empty, as "-" does).
std::string trimmed_without_dashes(const QueryItem::Text& text) {
  std::string out;
  if (!text) return out;
  for (const char ch : *text)
    if (ch != '-') out.push_back(ch);
  const auto first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string QueryStateText(int state) {
  switch (state) {
    case kStateWaiting: return "Čeká na zpracování";
    case kStateFailed: return "Chybná";
    case kStateReady: return "Připravena k odeslání";
    case kStateDone: return "Úspěšně odeslaná";
    case kStateStopped: return "Zastavena/Čeká na odeslání";
    default: return {};
  }
}

std::string QueryKindClass(int kind) {
  return kind >= 0 && kind < kKindCount ? FindFilingKind(kind)->sick_leave.govtalk_class : "";
}

std::vector<std::uint8_t> SerializeQueryList(const std::vector<QueryItem>& items, int values) {
  const bool all_values = values >= kQueryItemValues;
  std::vector<std::uint8_t> out(kSignature, kSignature + 4);
  append_i32(out, 0);  // the length, known at the end
  append_i32(out, static_cast<std::int32_t>(items.size()));
  for (const QueryItem& item : items) {
    for (const auto* text : {&item.name, &item.created, &item.state_text, &item.result, &item.correlation_id,
                             &item.note, &item.file_ident, &item.sent, &item.portal_stamp, &item.hash,
                             &item.file_size})
      put_text(out, *text);
    append_i32(out, 4);
    append_i32(out, item.state);
    put_text(out, item.server);
    append_i32(out, 8);
    platform::le::append_f64(out, item.next_time);
    append_i32(out, 4);
    append_i32(out, item.time_difference);
    put_text(out, item.reserve);
    put_text(out, item.kind_text);
    append_i32(out, 4);
    append_i32(out, item.kind);
    if (!all_values) continue;
    put_text(out, item.handed_over);
    put_text(out, item.error_number);
  }
  platform::le::patch_i32(out, sizeof kSignature, static_cast<std::int32_t>(out.size() - sizeof kSignature));
  return out;
}

QueryListRead ParseQueryList(std::span<const std::uint8_t> bytes, int values) {
  QueryListRead read;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kSignature, 4) != 0) {
    read.bad_signature = true;
    return read;
  }
  Reader in(bytes.subspan(4));
  (void)in.raw_i32();  // the length is not relied on: the values carry their own
  read.declared = in.raw_i32();
  if (!in.ok()) {
    read.damaged = true;
    return read;
  }
  for (std::int32_t n = 0; n < read.declared; ++n) {
    if (in.left() < 4) break;
    QueryItem item;
    item.name = in.text();
    item.created = in.text();
    item.state_text = in.text();
    item.result = in.text();
    item.correlation_id = in.text();
    item.note = in.text();
    item.file_ident = in.text();
    item.sent = in.text();
    item.portal_stamp = in.text();
    item.hash = in.text();
    item.file_size = in.text();
    item.state = in.integer();
    item.server = in.text();
    item.next_time = in.date_time();
    item.time_difference = in.integer();
    item.reserve = in.text();
    item.kind_text = in.text();
    item.kind = in.integer();
    if (values >= kQueryItemValues) {
      item.handed_over = in.text();
      item.error_number = in.text();
    }
    if (!in.ok()) break;
    read.items.push_back(std::move(item));
  }
  read.damaged = read.declared < 0 || static_cast<std::int64_t>(read.items.size()) < read.declared;
  return read;
}

void RepairCreationTexts(std::vector<QueryItem>& items) {
  for (QueryItem& item : items)
    if (trimmed_without_dashes(item.created).empty()) item.created = item.sent;
}

std::string ItemFilePath(const ClientFolders& folders, int kind, const std::string& id) {
  switch (kind) {
    case 1: return folders.in + "I" + id + ".Xml";
    case 2: return folders.out + "O" + id + ".Xml";
    case 3: return folders.rep + "R" + id + ".Rep";
    case 4: return folders.rep + "E" + id + ".Rep";
    case 5: return folders.rep + "C" + id + ".Rep";
    case 6: return folders.in + "P" + id + ".TXT";
    case 7: return folders.in + "S" + id + ".TXT";
    case 8: return folders.rep + "V" + id + ".Rep";
    case 10: return folders.exp + "RN.CSV";
    case 11: return folders.exp + "RS.CSV";
    case 13: return folders.exp + "RM.CSV";
    case 14: return folders.exp + "DS.CSV";
    default: return {};
  }
}

}  // namespace pel::clients::store
