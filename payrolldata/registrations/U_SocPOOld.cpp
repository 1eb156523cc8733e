#include "payrolldata/registrations/U_SocPOOld.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "params/files/TCommonException.h"

namespace pel::payrolldata {

namespace {

using namespace notice;

constexpr std::uint32_t R = kStr | kTrimRight;
constexpr std::uint32_t K = R | kKamenicky;
constexpr std::uint32_t B = kStr | kTrimBoth;
constexpr std::uint32_t U = kStr;
constexpr std::uint32_t CodeR = K | kBlankDashes;
constexpr std::uint32_t CodeW = K | kDashBlank;

constexpr TNoticeField F(std::uint16_t off, std::uint16_t size, std::uint32_t read, std::uint32_t write) {
  return TNoticeField{off, off, size, read, write};
}
constexpr TNoticeField F(std::uint16_t off, std::uint16_t size, std::uint32_t both = kCopy) {
  return F(off, size, both, both);
}

constexpr std::array kFields{
    F(0, 4),        F(4, 1),          F(5, 4),        F(9, 4),          F(13, 11, U),
    F(24, 36, K),   F(60, 101, K),    F(161, 25, K),  F(186, 11, R),    F(197, 4),
    F(201, 36, K),  F(237, 21, K),    F(258, 1, kKamenicky),            F(259, 1),
    F(260, 3, U | kKamenicky | kBlankDashes, U | kKamenicky | kDashBlank),
    F(263, 1),      F(264, 49, K),    F(313, 9, R),   F(322, 12, R | kPost4, R),
    F(334, 49, K),  F(383, 3, CodeR, CodeW),          F(386, 49, K),    F(435, 9, R),
    F(444, 7, R),   F(451, 49, K),    F(500, 4),      F(504, 4),        F(508, 1, kActivity, kCopy),
    F(509, 3, CodeR, CodeW),          F(512, 4),      F(516, 1),        F(517, 4),
    F(521, 101, K), F(622, 49, K),    F(671, 9, R),   F(680, 12, R),    F(692, 49, K),
    F(741, 3, CodeR, CodeW),          F(744, 26, K),  F(770, 1, kCopy, kPensionDash),
    F(771, 4),      F(775, 1),        F(776, 1),      F(777, 1, kFlagByte),
    F(778, 4),      F(782, 6, K),     F(788, 6, K),   F(794, 51, K),    F(845, 13, R),
    F(858, 12, R | kPost4, R),        F(870, 51, K),  F(921, 3, CodeR, K),
    F(924, 6, K),   F(930, 1),        F(931, 1, kForeignKindOld),       F(932, 2),
    F(934, 101, K), F(1035, 101, K, K | kCut62),      F(1136, 11, B),   F(1147, 1),
    F(1148, 23, U), F(1171, 1),       F(1172, 1),     F(1173, 96),      F(1269, 1),
    F(1270, 2),     F(1272, 2),       F(1274, 2),     F(1276, 2),       F(1278, 1),
    F(1279, 4),     F(1283, 1),       F(1284, 1),     F(1285, 183),     F(1468, 51, B | kKamenicky),
    F(1519, 51, B | kKamenicky),      F(1570, 51, B | kKamenicky),
};

constexpr std::array<TNoticeParText, 7> kParTexts{
    {{10, 100}, {111, 48}, {160, 8}, {169, 11}, {181, 48}, {230, 2}, {233, 2}}};
constexpr TNoticeParLayout kParLayout{kParTexts, {236, 100}, {338, 10}};

}  // namespace

std::span<const TNoticeField> SocPOOldFields() { return kFields; }

void SocPOOldFromFileRecord(std::span<const std::uint8_t, kSocPOOldFileRecordLength> file, TSocPOOldRec& memory,
                            std::int32_t n, const TSocPO26Company& company) {
  memory = TSocPOOldRec{};
  ConvertNoticeFields(kFields, file.data(), memory.Bytes().data(), true);
  if (company.copy_foreign_address) CopyForeignAddress(memory.Bytes().data());
  memory.SetRecordNumber(n);
}

void SocPOOldToFileRecord(const TSocPOOldRec& memory, std::span<std::uint8_t, kSocPOOldFileRecordLength> file) {
  std::ranges::fill(file, 0);
  ConvertNoticeFields(kFields, memory.Bytes().data(), file.data(), false);
}

TParSocPOOldRec ParSocPOOldFromFile(const TParSocPOOldRec& file, const TSocPO26Company& company) {
  TParSocPOOldRec r = file;
  ReadNoticeParameters(kParLayout, r.Bytes(), company.variable_symbol);
  return r;
}

TParSocPOOldRec ParSocPOOldToFile(const TParSocPOOldRec& memory) {
  TParSocPOOldRec r = memory;
  WriteNoticeParameters(kParLayout, r.Bytes());
  return r;
}

TSocPOStream::TSocPOStream(const std::string& path, const params::TOpenSpec& spec)
    : params::TExtFixedFileStream(path, spec, kSocPOOldFileLength) {}

TSocPOStream::~TSocPOStream() = default;

std::unique_ptr<TSocPOStream> TSocPOStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TSocPOStream>(path, params::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TSocPOStream> TSocPOStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TSocPOStream>(path, params::TOpenSpec::ForUpdate(mode));
}

std::uint8_t TSocPOStream::ReadOldMemoryRecord(TSocPOOldRec& record, std::int32_t n, const TSocPO26Company& company) {
  std::vector<std::uint8_t> file(kSocPOOldFileRecordLength, 0);
  const std::uint8_t status = ReadNoticeRecord(*this, file, n);
  SocPOOldFromFileRecord(std::span<const std::uint8_t, kSocPOOldFileRecordLength>(file.data(), file.size()), record,
                         n, company);
  return status;
}

bool TSocPOStream::WriteOldMemoryRecord(const TSocPOOldRec& record) {
  std::vector<std::uint8_t> file(kSocPOOldFileRecordLength, 0);
  SocPOOldToFileRecord(record, std::span<std::uint8_t, kSocPOOldFileRecordLength>(file.data(), file.size()));
  return WriteNoticeRecord(*this, file, record.RecordNumber());
}

TParSocPOOldRec TSocPOStream::ReadParameterRecord(const TSocPO26Company& company) {
  TParSocPOOldRec file;
  ReadAt(file.Bytes().data(), static_cast<std::int32_t>(kParSocPOOldRecordLength), 0);
  return ParSocPOOldFromFile(file, company);
}

void TSocPOStream::WriteParameterRecord(const TParSocPOOldRec& memory) {
  const TParSocPOOldRec file = ParSocPOOldToFile(memory);
  WriteAt(file.Bytes().data(), static_cast<std::int32_t>(kParSocPOOldRecordLength), 0);
}

}  // namespace pel::payrolldata
