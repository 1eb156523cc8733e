/*
 * Keeps two 223-byte settings records as raw bytes and moves them between file and object.
 * LoadFile fills the shared record_, the accessors convert text on the way in and out, and
 * SaveFile puts the bytes back at the head of the file. TISP::Load adds defaults in memory when
 * the file held nothing; they reach the disk only through Save.
 */
#include "worktickets/settings/refund_survey.h"

#include <libxml/entities.h>
#include <libxml/xmlstring.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/codepages/code_pages.h"
#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

namespace {

// NUL counts as blank here besides space and tab; blanks inside the text stay.
std::string Trim(std::string s) {
  const auto not_blank = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\0'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_blank));
  s.erase(std::find_if(s.rbegin(), s.rend(), not_blank).base(), s.end());
  return s;
}

// The name as the surveys' XML takes it: & < > " as entities, never an
// entity cut in two at the field's end.
std::string EscapedWithin(const std::string& utf8, std::size_t width_chars) {
  // libxml2 allocates the result, so it is copied before xmlFree releases it; a null result gives
  // an empty name.
  xmlChar* e = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(utf8.c_str()));
  std::string s = e != nullptr ? reinterpret_cast<const char*>(e) : "";
  xmlFree(e);
  // The width is counted in the single-byte code page, because a Czech letter takes two bytes in
  // UTF-8.
  std::string k = core::FromUtf8(core::CodeTable::Kamenicky, s);
  if (k.size() > width_chars) {
    k.resize(width_chars);
    // Each & left after escaping starts an entity, so a last & with no ; behind it was cut. 57
    // letters and "&b" escape to 63 characters; the cut at 60 leaves "&am", which goes too.
    const auto amp = k.rfind('&');
    if (amp != std::string::npos && k.find(';', amp) == std::string::npos) k.resize(amp);
  }
  return core::ToUtf8(core::CodeTable::Kamenicky, k);
}

}  // namespace

void TSettingsRecord::SetRecord(const std::uint8_t* buffer) {
  std::copy(buffer, buffer + kSettingsRecordLength, record_.begin());
}

std::string TSettingsRecord::Decoded(std::string_view stored) const {
  return Trim(core::ToUtf8(kamenicky_ ? core::CodeTable::Kamenicky : core::CodeTable::Windows1250,
                           std::string(stored)));
}

std::string TSettingsRecord::Encoded(const std::string& utf8) const {
  return core::FromUtf8(kamenicky_ ? core::CodeTable::Kamenicky : core::CodeTable::Windows1250, Trim(utf8));
}

int TSettingsRecord::LoadFile(const std::string& path, bool& empty) {
  std::optional<Bytes> file;
  try {
    file = ReadOrCreateWholeFile(path, {});
  } catch (const TWtFileError&) {
    // Neither record_ nor `empty` has been touched yet, so the object keeps its earlier content.
    return kSettingsNotOpened;
  }
  empty = file->empty();
  if (empty) {
    record_.fill(0);
    return kSettingsRead;
  }
  if (file->size() < kSettingsRecordLength) {
    record_.fill(0);
    return kSettingsShortRead;
  }
  SetRecord(file->data());
  return kSettingsRead;
}

int TSettingsRecord::SaveFile(const std::string& path) const {
  // The record is the file's first; anything behind it stays.
  try {
    // A missing file counts as empty and a short one is padded with zeros to 223 bytes, so the
    // copy below always has room.
    Bytes file = ReadWholeFile(path).value_or(Bytes{});
    if (file.size() < kSettingsRecordLength) file.resize(kSettingsRecordLength, 0);
    std::copy(record_.begin(), record_.end(), file.begin());
    WriteWholeFile(path, file);
  } catch (const TWtFileError&) {
    return 0;
  }
  return 1;
}

int TZAD::Load(const std::string& path) {
  bool empty = false;
  return LoadFile(path, empty);
}

std::string TISP::IcoText() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d", static_cast<int>(AA0017()));
  return buf;
}

int TISP::Load(const std::string& path, const TIspDefaults& defaults) {
  bool empty = false;
  const int result = LoadFile(path, empty);
  // Only a file of zero length takes the defaults; a stored record full of zeros is kept as it is.
  if (result == kSettingsRead && empty) {
    SetPerson(defaults.Person);
    SetEmail(defaults.Email);
    SetPhone(defaults.Phone);
    SetOrganisation(EscapedWithin(Trim(defaults.Organisation), 60));
    SetAA0017(defaults.Ico);
  }
  return result;
}

}  // namespace pel::worktickets
