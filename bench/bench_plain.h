// Plain work for the baselines: bytes read with read()/pread() and fields
// taken from them by offset and formatted with snprintf, never through the
// suite's own record classes, codec or cell formatting. Only the master
// record's table of offsets is shared with the suite (there is one such
// table).
#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"

namespace pel::bench {

// The stored numbers are little-endian, as this machine is: a baseline
// takes one by copying its bytes into the integer as they stand.
static_assert(std::endian::native == std::endian::little, "the baselines read the files' numbers as they stand");

template <class T>
[[nodiscard]] inline T PlainNumber(const void* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
[[nodiscard]] inline std::int32_t PlainI32(const void* at) { return PlainNumber<std::int32_t>(at); }
[[nodiscard]] inline std::int16_t PlainI16(const void* at) { return PlainNumber<std::int16_t>(at); }
// A baseline that builds a file puts a number there the same way.
template <class T>
inline void PlainPut(void* at, T v) {
  std::memcpy(at, &v, sizeof v);
}

// CPU time of the whole process in seconds (all its threads, user and
// kernel), for figures the machine's load would distort in wall time.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A file read whole by read()s into the buffer (grown, never shrunk);
// returns the bytes read, 0 where the file cannot be opened.
inline std::size_t PlainReadFile(const std::string& path, std::vector<char>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) {
    ::close(fd);
    return 0;
  }
  if (buffer.size() < static_cast<std::size_t>(size)) buffer.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < static_cast<std::size_t>(size)) {
    const ssize_t n = ::pread(fd, buffer.data() + got, static_cast<std::size_t>(size) - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got;
}

// One raw deflate (level 6, as the suite's data sets are written) or
// inflate of all the bytes by zlib itself, the output grown as it fills;
// empty where zlib refuses the input.
inline std::vector<std::uint8_t> PlainRawZlib(const std::uint8_t* data, std::size_t size, bool compress) {
  z_stream z{};
  const int init = compress ? deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) : inflateInit2(&z, -15);
  if (init != Z_OK) return {};
  std::vector<std::uint8_t> out(compress ? deflateBound(&z, static_cast<uLong>(size)) : size * 4 + 64);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (z.total_out == out.size()) out.resize(out.size() * 2);
    z.next_out = out.data() + z.total_out;
    z.avail_out = static_cast<uInt>(out.size() - z.total_out);
    rc = compress ? deflate(&z, Z_FINISH) : inflate(&z, Z_FINISH);
    if (rc == Z_BUF_ERROR && z.avail_out == 0) rc = Z_OK;
  }
  out.resize(rc == Z_STREAM_END ? z.total_out : 0);
  if (compress)
    deflateEnd(&z);
  else
    inflateEnd(&z);
  return out;
}

// Fields of the employee master record a list shows: where they lie and
// whether they are a text (length byte and characters) or a number
// (little-endian 32-bit, as the file has them and as this machine reads them).
struct PlainField {
  std::uint16_t offset;
  bool text;
  bool amount;  // hundredths, shown with two decimals
};

inline std::vector<PlainField> PlainListFields(std::size_t count) {
  namespace k = master::kmen;
  const std::vector<PlainField> all = {
      {k::PRIJMENI.offset, true, false},        {k::OSCIS.offset, false, false},
      {k::UTVAR.offset, false, false},          {k::RODNEJMENO.offset, true, false},
      {k::ID_ZAM.offset, false, false},         {k::MZDZAKLAD.offset, false, true},
      {k::KZAM.offset, false, false},           {k::PROFESE.offset, false, false},
      {k::ZALOHA.offset, false, true},          {k::ZALOHAVYPL.offset, false, true},
      {k::OSOHOD.offset, false, true},          {k::PREMMESZAKLAD.offset, false, true},
      {k::DANZAKLAD.offset, false, true},       {k::DANZALOHA.offset, false, true},
      {k::NEZAPLACHOD.offset, false, true},     {k::DANSLEVADETI.offset, false, true},
      {k::DANBONUS.offset, false, true},        {k::PRUMZP.offset, false, true},
      {k::MISTOVYPLATY.offset, false, false},   {k::STREDZUCT.offset, false, false},
      {k::SOUBEHOSCIS_ID.offset, false, false}, {k::ZPS_HOD.offset, false, true},
      {k::ZPS_HOD2.offset, false, true},        {k::VFPOS.offset, false, false},
      {k::MZLPOSPRVNINENULMES.offset, false, false}};
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
}

// The rows' texts of every record after the label record in the bytes of a
// master file, the fields formatted with snprintf.
inline std::vector<std::vector<std::string>> PlainMasterRows(const char* bytes, std::size_t size,
                                                             std::size_t record_length,
                                                             const std::vector<PlainField>& fields) {
  std::vector<std::vector<std::string>> rows;
  if (record_length == 0 || size < record_length) return rows;
  rows.reserve(size / record_length - 1);
  char text[64];
  for (std::size_t at = record_length; at + record_length <= size; at += record_length) {
    const char* r = bytes + at;
    std::vector<std::string>& row = rows.emplace_back();
    row.reserve(fields.size());
    for (const PlainField& f : fields) {
      if (f.text) {
        const auto length = static_cast<std::uint8_t>(r[f.offset]);
        row.emplace_back(r + f.offset + 1, length);
        continue;
      }
      const std::int32_t v = PlainI32(r + f.offset);
      const long long magnitude = v < 0 ? -static_cast<long long>(v) : v;
      if (f.amount)
        std::snprintf(text, sizeof text, "%s%lld,%02lld", v < 0 ? "-" : "", magnitude / 100, magnitude % 100);
      else
        std::snprintf(text, sizeof text, "%d", v);
      row.emplace_back(text);
    }
  }
  return rows;
}

}  // namespace pel::bench
