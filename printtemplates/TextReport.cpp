/*
 * Turns a stored text report into sheets of printable lines, and keeps the printer choice in a
 * fixed-layout file. ReadTextReportBytes gives raw lines, Prekoduj rewrites them as UTF-8 and
 * fills a TStrankaList, and PrintPageLines needs both results together, because the page ends are
 * indexes into the trimmed lines. PrintSelectionLines takes no pages but counts columns in UTF-8
 * characters, so it needs converted lines too. TPrinterSetup stands apart from this path, with one
 * shared instance made on demand.
 */
#include "printtemplates/TextReport.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/codepages/code_pages.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/prnsetup.h"

namespace pel::printtemplates {

int TStrankaList::LastPageEnd() const { return ends_.empty() ? 0 : ends_.back(); }

int TStrankaList::PageEnd(int i) const {
  if (ends_.empty() || i < 0) return 0;
  if (i >= Count()) return ends_.back();
  return ends_[static_cast<std::size_t>(i)];
}

int TStrankaList::PageOfLine(int line) const {
  for (std::size_t i = 0; i < ends_.size(); ++i)
    if (ends_[i] > line) return static_cast<int>(i) + 1;
  return 0;
}

// Stopping at the first larger end relies on ascending order in ends_, so pages have to be added
// from top to bottom.
bool TStrankaList::IsPageEnd(int line) const {
  for (const int end : ends_) {
    if (end == line) return true;
    if (end > line) return false;
  }
  return false;
}

std::optional<std::vector<std::string>> ReadTextReportBytes(const std::string& path) {
  std::ifstream in(platform::resolve_path_case(path), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t from = 0;
  // "a\r\nb" and "a\r\nb\r\n" both give two lines, since nothing follows the last LF. An empty
  // file gives an empty list, not nullopt.
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    if (end > from && bytes[end - 1] == '\r') --end;
    lines.push_back(bytes.substr(from, end - from));
    from = next;
  }
  return lines;
}

namespace {

// Blank as the viewer trims it: every character up to the space.
bool BlankAfterTrim(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

}  // namespace

// Page ends are appended to what the list already holds, so it should come in empty. When one line
// or none is left after trimming, convert has no effect and the text is read as Windows-1250.
void Prekoduj(std::vector<std::string>& lines, bool convert, TStrankaList& pages) {
  const int initial = static_cast<int>(lines.size());
  // A form feed sorts below the space, so trailing lines holding nothing else are dropped here too
  // and end no page.
  if (lines.size() > 1)
    while (!lines.empty() && BlankAfterTrim(lines.back())) lines.pop_back();
  bool converted = false;
  if (lines.size() > 1) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string& line = lines[i];
      if (line.empty()) continue;
      if (line.front() == kFormFeed) {
        line.assign(1, kFormFeed);
        pages.AddPage(static_cast<int>(i));
      } else {
        line = core::ToUtf8(convert ? core::CodeTable::Kamenicky : core::CodeTable::Windows1250, line);
      }
    }
    converted = true;
  }
  if (!converted)
    for (std::string& line : lines) line = core::ToUtf8(core::CodeTable::Windows1250, line);
  const int count = static_cast<int>(lines.size());
  // Text after the last form feed is a page of its own. Its end lies past the last line, so no
  // real line matches it: 100 lines with a form feed at 59 give the ends 59 and 102.
  if (!pages.Empty() && pages.LastPageEnd() < count - 1) pages.AddPage(count + 2);
  // The length before trimming decides: 50 lines give the end 64, 70 lines give 80, and 100 lines
  // give 80 and 100.
  if (pages.Empty() && count > 0) {
    pages.AddPage(initial > 64 ? 80 : 64);
    if (initial > 80) pages.AddPage(initial);
  }
}

std::vector<std::vector<std::string>> PrintPageLines(const std::vector<std::string>& lines,
                                                     const TStrankaList& pages, int from, int to) {
  std::vector<std::vector<std::string>> sheets;
  if (from < 1) from = 1;
  if (to < from) return sheets;
  const int first = from >= 2 ? pages.PageEnd(from - 2) + 1 : 0;
  int page = from;
  sheets.emplace_back();
  for (int i = first; i < static_cast<int>(lines.size()); ++i) {
    // The line that ends a page opens the next sheet, so a form feed there gives that sheet an
    // empty first line.
    if (pages.IsPageEnd(i)) {
      ++page;
      if (page > to) break;
      sheets.emplace_back();
    }
    const std::string& line = lines[static_cast<std::size_t>(i)];
    sheets.back().push_back(line == std::string(1, kFormFeed) ? std::string() : line);
  }
  return sheets;
}

namespace {

// The first n characters (UTF-8) of a line, and the place after them.
std::size_t Utf8Offset(const std::string& s, int characters) {
  std::size_t at = 0;
  for (int n = 0; n < characters && at < s.size(); ++n) {
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

std::vector<std::vector<std::string>> PrintSelectionLines(const std::vector<std::string>& lines,
                                                          const TextSelection& selection,
                                                          int lines_per_sheet) {
  std::vector<std::vector<std::string>> sheets;
  if (lines.empty() || lines_per_sheet < 1) return sheets;
  const int last_index = static_cast<int>(lines.size()) - 1;
  int end_line = std::min(selection.end_line, last_index);
  bool whole_last = false;
  if (selection.end_column == 0 && end_line > selection.start_line) {
    --end_line;
    whole_last = true;
  }
  const int start_line = std::max(0, selection.start_line);
  sheets.emplace_back();
  for (int i = start_line; i <= end_line; ++i) {
    std::string line = lines[static_cast<std::size_t>(i)];
    if (line == std::string(1, kFormFeed)) line.clear();
    if (i == end_line && !whole_last) line.resize(Utf8Offset(line, selection.end_column));
    if (i == start_line) {
      // For "Příjem 500" and start column 7 the cut is at byte 9, but only seven bytes begin a
      // character. The line becomes seven spaces and "500", which keeps the text in its old
      // column.
      const std::size_t cut = Utf8Offset(line, selection.start_column);
      int blanks = 0;
      for (std::size_t k = 0; k < cut; ++k)
        if ((static_cast<unsigned char>(line[k]) & 0xC0) != 0x80) ++blanks;
      line = std::string(static_cast<std::size_t>(blanks), ' ') + line.substr(cut);
    }
    if (static_cast<int>(sheets.back().size()) >= lines_per_sheet) sheets.emplace_back();
    sheets.back().push_back(std::move(line));
  }
  return sheets;
}

std::string RtfSaveName(const std::string& chosen) {
  const std::size_t dot = chosen.find('.');
  std::string tail = dot == std::string::npos ? std::string() : chosen.substr(dot);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == ".RTF" ? chosen : chosen + ".rtf";
}

namespace {

// A name up to its zero (the whole field when it has none).
template <class F>
std::string GetName(const platform::ConstByteView& record, const F& field) {
  std::string name = record.get(field);
  name.resize(std::min(name.find('\0'), name.size()));
  return core::ToUtf8(core::CodeTable::Windows1250, name);
}

}  // namespace

bool TPrinterSetup::SaveToFile(const std::string& path) const {
  const std::string device = core::FromUtf8(core::CodeTable::Windows1250, Device);
  const std::string driver = core::FromUtf8(core::CodeTable::Windows1250, Driver);
  const std::string port = core::FromUtf8(core::CodeTable::Windows1250, Port);
  // Lengths are tested after conversion because the field counts bytes: 32 letters "ř" take 64
  // bytes in UTF-8 but 32 in Windows-1250, and still fit with the closing zero.
  if (device.size() >= kNameBytes || driver.size() >= kNameBytes || port.size() >= kNameBytes) return false;
  std::vector<std::uint8_t> out(kRecordBytes + DeviceMode.size(), 0);
  platform::ByteView record{std::span(out).first(kRecordBytes)};
  record.set(prnsetup::DEVICE, device);
  record.set(prnsetup::DRIVER, driver);
  record.set(prnsetup::PORT, port);
  record.set(prnsetup::DEVICE_MODE_SIZE, static_cast<std::uint32_t>(DeviceMode.size()));
  for (std::size_t i = 0; i < DeviceMode.size(); ++i) out[kRecordBytes + i] = static_cast<std::uint8_t>(DeviceMode[i]);
  return platform::write_file_atomically(path, out);
}

bool TPrinterSetup::LoadFromFile(const std::string& path) {
  std::ifstream in(platform::resolve_path_case(path), std::ios::binary);
  if (!in) return false;
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < kRecordBytes) return false;
  const platform::ConstByteView record(
      std::span(reinterpret_cast<const std::uint8_t*>(file.data()), kRecordBytes));
  const std::uint32_t n = record.u32(prnsetup::DEVICE_MODE_SIZE);
  // The size test above keeps this subtraction from wrapping. A file of 120 bytes allows a block
  // of up to 16, and bytes after the block are ignored. Members are assigned only after both
  // tests, so a refused file leaves them as they were.
  if (n > file.size() - kRecordBytes) return false;
  Device = GetName(record, prnsetup::DEVICE);
  Driver = GetName(record, prnsetup::DRIVER);
  Port = GetName(record, prnsetup::PORT);
  DeviceMode = file.substr(kRecordBytes, n);
  return true;
}

namespace {
std::unique_ptr<TPrinterSetup>& SharedSlot() {
  static std::unique_ptr<TPrinterSetup> setup;
  return setup;
}
}  // namespace

TPrinterSetup& SharedPrinterSetup() {
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<TPrinterSetup>();
  return *slot;
}

// Destroys the object, so a reference taken from SharedPrinterSetup earlier must not be used after
// this call.
void ResetSharedPrinterSetup() { SharedSlot().reset(); }

}  // namespace pel::printtemplates
