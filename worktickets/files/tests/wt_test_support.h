#pragma once
// Small helpers of the work-ticket tests: a temporary module folder, the
// messages shown, and raw file bytes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "core/codepages/code_pages.h"
#include "platform/bytes/le_stream.h"
#include "platform/bytes/record.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "worktickets/files/wt_file.h"

namespace pel::worktickets::testing {

struct WtFolder {
  WtFolder() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  [[nodiscard]] std::string Path(const std::string& name) const { return dir.path() + name; }
  [[nodiscard]] std::string Folder() const { return dir.path(); }
  [[nodiscard]] Bytes Read(const std::string& name) const { return ReadWholeFile(Path(name)).value_or(Bytes{}); }
  void Write(const std::string& name, const Bytes& bytes) const { WriteWholeFile(Path(name), bytes); }
  [[nodiscard]] std::string Messages() const { return host->texts(); }
  [[nodiscard]] std::size_t MessageCount() const { return host->entries().size(); }

  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

inline const TWtLabel kLabel{3, 2026, 11, false};

// A short text as stored: length byte, Kamenický bytes padded with blanks.
inline Bytes StoredText(const std::string& utf8, std::size_t width, std::size_t length_byte) {
  std::string k = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  k.resize(width, ' ');
  Bytes b{static_cast<std::uint8_t>(length_byte)};
  b.insert(b.end(), k.begin(), k.end());
  return b;
}

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Four bytes of a number, for the records a test lays out by hand.
inline Bytes Int32Bytes(std::int32_t v) {
  Bytes b;
  platform::le::append_i32(b, v);
  return b;
}

}  // namespace pel::worktickets::testing
