#pragma once
// What the two layouts of registration notice files have in common: the
// conversion of a notice and of the parameter record between file and
// memory, the stream over the file, the notice objects and the list of one
// notice file. Each layout brings its own records, field table and
// parameter layout through a small traits struct (see Notices2026.h and
// OlderNotices.h); everything that works the same way lives here once.
//
// A layout traits struct L gives:
//   Rec, ParRec            the memory record and the parameter record
//   kFileLength            bytes of one file record
//   kCancelMark            the cancel mark byte of the memory record
//   kVariableSymbol        the notice's variable symbol (10 characters)
//   Fields()               the field table
//   ParameterLayout()      the parameter record's texts
//   kSurnameItem, kFirstNameItem, kChangeKind, kEntryDate, kExitDate,
//   KindText(kind)
//                          what the computed items common to both read

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/text/S_STR.h"
#include "params/company/social_security_offices.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/registrations/NoticeFields.h"
#include "platform/bytes/computed_items.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

// What reading takes from the company parameters: P069 (copy the permanent
// address of a foreign employee into an empty Czech address) and P088 (the
// employer's variable symbol for the social-security office).
struct TSocPO26Company {
  bool copy_foreign_address = false;
  std::string variable_symbol;
  // From the company parameters when there are some; defaults otherwise.
  [[nodiscard]] static TSocPO26Company Current();
};

namespace notice {

// Texts of the memory records are entered in UTF-8 and kept in Windows-1250.
[[nodiscard]] std::string Cp1250Cut(std::string_view utf8, std::size_t chars);

template <class L>
void FromFileRecord(std::span<const std::uint8_t, L::kFileLength> file, typename L::Rec& memory, std::int32_t n,
                    const TSocPO26Company& company) {
  memory = typename L::Rec{};
  ConvertNoticeFields(L::Fields(), file.data(), memory.Bytes().data(), true);
  if (company.copy_foreign_address) CopyForeignAddress(memory.Bytes().data());
  memory.SetRecordNumber(n);
}

template <class L>
void ToFileRecord(const typename L::Rec& memory, std::span<std::uint8_t, L::kFileLength> file) {
  std::ranges::fill(file, 0);
  ConvertNoticeFields(L::Fields(), memory.Bytes().data(), file.data(), false);
}

template <class L>
[[nodiscard]] typename L::ParRec ParametersFromFile(const typename L::ParRec& file, const TSocPO26Company& company) {
  typename L::ParRec r = file;
  ReadNoticeParameters(L::ParameterLayout(), r.Bytes(), company.variable_symbol);
  return r;
}

template <class L>
[[nodiscard]] typename L::ParRec ParametersToFile(const typename L::ParRec& memory) {
  typename L::ParRec r = memory;
  WriteNoticeParameters(L::ParameterLayout(), r.Bytes());
  return r;
}

}  // namespace notice

// ---- the stream ----------------------------------------------------------------------

// Self: the layout's own stream class, which the factories make.
template <class L, class Self>
class TNoticeStream : public base::TExtFixedFileStream {
 public:
  using Rec = typename L::Rec;
  using ParRec = typename L::ParRec;

  TNoticeStream(const std::string& path, const base::TOpenSpec& spec)
      : base::TExtFixedFileStream(path, spec, static_cast<std::int32_t>(L::kFileLength)) {}

  // Mode 0: shared with everybody.
  [[nodiscard]] static std::unique_ptr<Self> CreateForRead(const std::string& path, int mode) {
    return std::make_unique<Self>(path, base::TOpenSpec::ForRead(mode));
  }
  // Mode 0: the file must exist; others may not write meanwhile.
  [[nodiscard]] static std::unique_ptr<Self> CreateForUpdate(const std::string& path, int mode) {
    return std::make_unique<Self>(path, base::TOpenSpec::ForUpdate(mode));
  }

  // Notice n (>= 1) into memory. A notice cut short, or one the file layer
  // cannot reach, is shown and answered kSocPO26ReadFailed with the empty
  // record converted and its number set; other read errors are raised.
  std::uint8_t ReadNotice(Rec& record, std::int32_t n, const TSocPO26Company& company) {
    std::vector<std::uint8_t> file(L::kFileLength, 0);
    const std::uint8_t status = ReadNoticeRecord(*this, file, n);
    notice::FromFileRecord<L>(std::span<const std::uint8_t, L::kFileLength>(file.data(), file.size()), record, n,
                              company);
    return status;
  }
  // Writes the notice at its record number; a write cut short or refused
  // is shown and answered false.
  bool WriteNotice(const Rec& record) {
    std::vector<std::uint8_t> file(L::kFileLength, 0);
    notice::ToFileRecord<L>(record, std::span<std::uint8_t, L::kFileLength>(file.data(), file.size()));
    return WriteNoticeRecord(*this, file, record.RecordNumber());
  }

  // The parameter record at byte 0 (the rest of the first slot untouched).
  [[nodiscard]] ParRec ReadParameterRecord(const TSocPO26Company& company) {
    ParRec file;
    ReadAt(file.Bytes().data(), static_cast<std::int32_t>(sizeof(ParRec)), 0);
    return notice::ParametersFromFile<L>(file, company);
  }
  void WriteParameterRecord(const ParRec& memory) {
    const ParRec file = notice::ParametersToFile<L>(memory);
    WriteAt(file.Bytes().data(), static_cast<std::int32_t>(sizeof(ParRec)), 0);
  }
};

// ---- the notice objects --------------------------------------------------------------

template <class L, int Dfd>
class TNoticeObj : public records::Type_DataStdRec_obj {
 public:
  using Rec = typename L::Rec;
  TNoticeObj() : records::Type_DataStdRec_obj(Dfd) {}
  explicit TNoticeObj(const Rec& record) : TNoticeObj() { rec_ = record; }

  [[nodiscard]] const Rec& Record() const { return rec_; }
  [[nodiscard]] Rec& Record() { return rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_.Bytes(); }

  // 2 toggles the cancel mark; any other value is stored as it is.
  void SetCancelMark(std::uint8_t value) {
    const std::uint8_t mark = rec_.u8(L::kCancelMark);
    rec_.set(L::kCancelMark, value == 2 ? static_cast<std::uint8_t>((mark + 1) & 1) : value);
  }
  // The notice's own variable symbol of the employer, cut to 10 characters.
  void SetVariableSymbol(std::string_view utf8) {
    rec_.set(L::kVariableSymbol, notice::Cp1250Cut(utf8, L::kVariableSymbol.kWidth - 1));
  }

 protected:
  // The computed items both layouts answer alike: the name pair vPOPJ, the
  // entry and exit dates, the change kind, the kind code and its text.
  // False for any other key.
  bool CommonItem(std::string_view key, std::string& text, double& value) {
    struct Get {
      TNoticeObj& n;
      std::string& text;
      double& value;
    };
    static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
        {"vPOPJ",
         [](Get& g) {
           g.text = core::TrimSpaces(g.n.ItemText(L::kSurnameItem)) + " " +
                    core::TrimSpaces(g.n.ItemText(L::kFirstNameItem));
         }},
        {"RVstup", [](Get& g) { g.text = NoticeDateText(g.n.rec_.field_bytes(L::kEntryDate).data(), "RRRR-MM-DD"); }},
        {"RVyst", [](Get& g) { g.text = NoticeDateText(g.n.rec_.field_bytes(L::kExitDate).data(), "RRRR-MM-DD"); }},
        {"vIndZ", [](Get& g) { g.text = params::RegistrationChangeKindText(g.n.rec_.u8(L::kChangeKind)); }},
        {"SP2MR",
         [](Get& g) {
           g.value = g.n.rec_.KindCode();
           g.text = std::to_string(g.n.rec_.KindCode());
         }},
        {"SP2TMR", [](Get& g) { g.text = L::KindText(g.n.rec_.Kind()) + (g.n.rec_.IsSmallScope() ? "(MR)" : ""); }},
    });
    const auto* item = kItems.Find(key);
    if (item == nullptr) return false;
    Get get{*this, text, value};
    item->fn(get);
    return true;
  }

  Rec rec_;
};

template <class L, int Dfd>
class TNoticeParObj : public records::Type_DataStdRec_obj {
 public:
  using ParRec = typename L::ParRec;
  TNoticeParObj() : records::Type_DataStdRec_obj(Dfd) {}
  explicit TNoticeParObj(const ParRec& record) : TNoticeParObj() { rec_ = record; }
  void CopyRecordFrom(const ParRec& record) { rec_ = record; }
  void CopyRecordTo(ParRec& record) const { record = rec_; }
  [[nodiscard]] const ParRec& Record() const { return rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_.Bytes(); }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    text.clear();
    value = 0;
    return records::Type_DataStdRec_obj::GetItemByKey(key.substr(0, records::kMaxItemKeyChars), text, value);
  }

 protected:
  ParRec rec_;
};

// ---- the list of one notice file -----------------------------------------------------

// F gives Stream, Notice and Parameters (the classes over a layout) and
//   static bool Paths(std::uint8_t n, TNoticePaths& paths)
// false without start parameters.
struct TNoticePaths {
  std::string generated;  // the file the period run wrote
  std::string edited;     // its name once edited
  std::string current;    // the edited file when there is one, else the generated one
};

template <class F>
class TNoticeList : public core::TExtObjectListStream {
 public:
  using StreamType = typename F::Stream;
  using NoticeType = typename F::Notice;
  using ParametersType = typename F::Parameters;

  explicit TNoticeList(std::uint8_t n) : n_(n) { InitSortFunctions(); }
  // Closes the file and, when the list wrote its file, makes the generated
  // file the edited one.
  ~TNoticeList() override {
    parameters_.reset();
    CloseFile();
    if (TNoticePaths paths; F::Paths(n_, paths)) (void)MarkDataEdited(paths.generated, paths.edited);
  }

  // The edited file when there is one, else the generated one (a list
  // without start parameters reads the file name it was given); the
  // parameter record, then every notice the filter keeps. The file stays
  // open for reading. The file layer's errors reach the caller.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override {
    if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
    if (TNoticePaths paths; F::Paths(n_, paths)) SetFileName(paths.current);
    Clear();
    OpenForRead();
    ReadFileHeader();
    const TSocPO26Company company = TSocPO26Company::Current();
    std::int32_t count = stream_->GetRecordCount() - 1;
    // A last notice cut short is read as well: the reader tells the user of
    // it instead of the list dropping it unseen.
    if (const std::int64_t size = stream_->GetFileSize(), length = stream_->GetRecordLength();
        count >= 0 && length > 0 && size > (count + 1) * length)
      ++count;
    for (std::int32_t n = 1; n <= count; ++n) {
      typename StreamType::Rec record;
      (void)stream_->ReadNotice(record, n, company);
      auto notice = std::make_unique<NoticeType>(record);
      if (!filter || filter(notice.get(), n - 1)) Add(std::move(notice));
    }
    return core::LoadResult::Loaded;
  }
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override {
    CloseFile();
    stream_ = StreamType::CreateForRead(GetFileName(), 0);
  }
  void OpenForWrite() override {
    CloseFile();
    stream_ = StreamType::CreateForUpdate(GetFileName(), 0);
  }
  void CloseFile() override { stream_.reset(); }
  void ReadFileHeader() override {
    if (!stream_) return;
    parameters_ = std::make_unique<ParametersType>(stream_->ReadParameterRecord(TSocPO26Company::Current()));
  }
  void WriteFileHeader() override {
    if (stream_ && parameters_) stream_->WriteParameterRecord(parameters_->Record());
  }

  // Writes one changed notice at its record number, through the file
  // opened for update, and opens the file for reading again; false (after
  // the file layer's message) when it was not written.
  [[nodiscard]] bool SaveNotice(const NoticeType& notice) {
    OpenForWrite();
    const bool written = stream_->WriteNotice(notice.Record());
    if (written) NoteFileChanged(GetFileName());
    OpenForRead();
    return written;
  }

  [[nodiscard]] std::uint8_t FileNumber() const { return n_; }
  [[nodiscard]] ParametersType* Parameters() const { return parameters_.get(); }
  [[nodiscard]] StreamType* Stream() const { return stream_.get(); }

 private:
  std::uint8_t n_;
  std::unique_ptr<ParametersType> parameters_;
  std::unique_ptr<StreamType> stream_;
};

// ---- lookups -------------------------------------------------------------------------

namespace notice {

// The list itself (index_no < 0) or one of its index lists.
[[nodiscard]] inline core::TExtObjectList* ListOrIndex(core::TExtObjectList& list, int index_no) {
  return index_no < 0 ? &list : list.GetIndexList(index_no);
}

template <class Notice>
[[nodiscard]] Notice* RecordAt(core::TExtObjectList& list, int index, int index_no) {
  core::TExtObjectList* l = ListOrIndex(list, index_no);
  if (!l || index < 0 || index >= l->Count()) return nullptr;
  return dynamic_cast<Notice*>(l->Items(index));
}

template <class Notice, class Match>
[[nodiscard]] Notice* Find(core::TExtObjectList& list, int index_no, Match match) {
  core::TExtObjectList* l = ListOrIndex(list, index_no);
  if (!l) return nullptr;
  for (int i = 0; i < l->Count(); ++i)
    if (auto* n = dynamic_cast<Notice*>(l->Items(i)); n && match(n->Record())) return n;
  return nullptr;
}

// Blanks the exit date when it lies after the processed month.
template <class Rec>
void BlankExitDateAfter(Rec& record, int year, int month) {
  const core::TYPDATUM exit = record.ExitDate();
  if (exit.ROK > year || (exit.ROK == year && exit.MES > month)) record.SetExitDate(core::TYPDATUM{0, 0, 0});
}

}  // namespace notice

}  // namespace pel::payrolldata
