#pragma once
// The stored form of rights revisions, for the tests that write revision
// files: the programs only read them.

#include <array>
#include <cstdint>
#include <string>

#include "core/text/S_NUM.h"
#include "launcher/engine/RightsRevisions.h"
#include "platform/bytes/record.h"
#include "records/layouts/revwright.h"

namespace pel::launcher {

// The record -> its 13 stored bytes at its "Fpos" (bytes 7-12 zero).
inline std::array<std::uint8_t, kRevWRightStoredSize> EncodeRevisionRecord(const TRevWRightRecord& r,
                                                                            const TRevisionEncoding& e) {
  auto encode = [&r](const TRevisionField& f, std::int64_t value) { return f.constant - value + f.multiplier * r.Fpos; };
  platform::ByteRecord<revwright::kSize> s;
  s.set(revwright::USER, static_cast<std::int32_t>(encode(e.user, r.UsrID)));
  const std::int64_t kind = encode(e.kind, r.Uloha);
  const std::int64_t company = encode(e.company, r.Multi);
  if (kind < 0 || kind > 255 || company < 0 || company > 65535)
    throw core::RangeError("REVZRQ.EXE: záznam " + std::to_string(r.Fpos) + " nelze zakódovat");
  s.set(revwright::TASK, static_cast<std::uint8_t>(kind));
  s.set(revwright::COMPANY, static_cast<std::uint16_t>(company));
  return s.Bytes();
}

}  // namespace pel::launcher
