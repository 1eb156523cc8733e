#pragma once
// The personnel records' courses and medical examinations: per employee the
// courses attended (kind 1) and assigned (kind 2) and the examinations
// passed (kind 5) and due (kind 6); per company the scheduled courses with
// their participants (kind 3) and the course templates (kind 4). Each kind
// is a small file of 167-byte records in the personnel folder tree whose
// record 0 is a label holding the owner number (the employee ID; for kinds
// 3 and 4 the last course number given), which must agree with the ID in
// the file's name.
//
// The record objects keep the bytes of definition files 45 and 46 and two
// links into the personnel code lists (kind and company), which they answer
// as "UHKCi"/"UHKTe" ("UHLPC"/"UHLPT") and "UHFCi"/"UHFTe".

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Pers_obj;
}  // namespace pel::master

namespace pel::payrolldata {

class Type_Cis_obj;
class TExtObjectListCis;

inline constexpr int kKursDfdFile = 45;
inline constexpr int kLekProhlDfdFile = 46;
inline constexpr std::int32_t kUzBudHistRecordLength = 167;
// The stored bytes of the records in memory (without the links).
inline constexpr std::size_t kKursRecordBytes = 65;
inline constexpr std::size_t kLekProhlRecordBytes = 53;

// An entry as the editors hand it over: the record bytes and the links.
struct TKursImage {
  platform::ByteRecord<kKursRecordBytes> bytes;
  Type_Cis_obj* kind = nullptr;
  Type_Cis_obj* company = nullptr;
  // The participants an editor hands over with a new scheduled course (not
  // owned; the course takes its own list of the same employees).
  master::TExtObjectListKmen* participants = nullptr;

  [[nodiscard]] std::int32_t CourseNumber() const;
  void SetCourseNumber(std::int32_t number);
  [[nodiscard]] std::int32_t Position() const;
  void SetPosition(std::int32_t position);
  // 1 to 3: the due date, the first and the last day it took place.
  [[nodiscard]] core::TYPDATUM Date(int which) const;
  void SetDate(int which, core::TYPDATUM date);
  [[nodiscard]] std::string Name() const;
  void SetName(std::string_view name);
};

struct TLekProhlImage {
  platform::ByteRecord<kLekProhlRecordBytes> bytes;
  Type_Cis_obj* kind = nullptr;
  Type_Cis_obj* company = nullptr;

  [[nodiscard]] std::int32_t Position() const;
  void SetPosition(std::int32_t position);
  // 1 or 2: the due date, the day it took place.
  [[nodiscard]] core::TYPDATUM Date(int which) const;
  void SetDate(int which, core::TYPDATUM date);
  [[nodiscard]] std::string Name() const;
  void SetName(std::string_view name);
};

// An empty entry for the editors: no name, empty dates, zero numbers and
// links, position -1.
void ClearNewCourseImage(TKursImage& image);
void ClearNewExaminationImage(TLekProhlImage& image);

// The files of kinds 1-6. Every operation gives false when the file layer
// raises its stream error; other errors pass.
class TUzBudHistStream : public base::TFixedFileStream {
 public:
  using base::TFixedFileStream::TFixedFileStream;
  [[nodiscard]] static std::unique_ptr<TUzBudHistStream> CreateShared(const std::string& path, TExtObjectListCis* kinds,
                                                                      TExtObjectListCis* companies);
  // with_locks: the record-lock companion, which appends need so that two
  // users never take one record.
  [[nodiscard]] static std::unique_ptr<TUzBudHistStream> CreateSharedReadWrite(const std::string& path,
                                                                               TExtObjectListCis* kinds,
                                                                               TExtObjectListCis* companies,
                                                                               bool with_locks = false);
  [[nodiscard]] bool ReadOwnerNumber(std::int32_t& number);
  [[nodiscard]] bool WriteLabel(std::int32_t owner_number);
  [[nodiscard]] bool ReadCourse(TKursImage& image, std::int32_t n);
  [[nodiscard]] bool ReadExamination(TLekProhlImage& image, std::int32_t n);
  // n -1: the entry's own position.
  [[nodiscard]] bool WriteCourse(const TKursImage& image, std::int32_t n);
  [[nodiscard]] bool WriteExamination(const TLekProhlImage& image, std::int32_t n);

 private:
  TExtObjectListCis* kinds_ = nullptr;
  TExtObjectListCis* companies_ = nullptr;
};

class Type_Kurs_obj : public records::Type_DataStdRec_obj {
 public:
  Type_Kurs_obj(TExtObjectListCis* kinds, TExtObjectListCis* companies);
  Type_Kurs_obj(const TKursImage& image, TExtObjectListCis* kinds, TExtObjectListCis* companies);
  ~Type_Kurs_obj() override;

  void SetRecord(const TKursImage& image);
  void CopyRecordTo(TKursImage& image) const { image = image_; }
  [[nodiscard]] const TKursImage& Image() const { return image_; }

  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return image_.bytes.Span(); }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  void ClearKindLink() { image_.kind = nullptr; }
  void ClearCompanyLink() { image_.company = nullptr; }

  [[nodiscard]] master::TExtObjectListKmen* Participants() const { return participants_.get(); }
  // The participants file of the course's number, read against the master
  // list; false when the file reports an error.
  [[nodiscard]] bool LoadParticipants(master::TExtObjectListKmen& master);
  // Writes the participants file and adds this course to every
  // participant's assigned courses; true without participants.
  [[nodiscard]] bool SaveParticipants();

 private:
  TKursImage image_;
  TExtObjectListCis* kinds_;
  TExtObjectListCis* companies_;
  std::unique_ptr<master::TExtObjectListKmen> participants_;
};

class Type_LekProhl_obj : public records::Type_DataStdRec_obj {
 public:
  Type_LekProhl_obj(TExtObjectListCis* kinds, TExtObjectListCis* companies);
  Type_LekProhl_obj(const TLekProhlImage& image, TExtObjectListCis* kinds, TExtObjectListCis* companies);

  void SetRecord(const TLekProhlImage& image) { image_ = image; }
  void CopyRecordTo(TLekProhlImage& image) const { image = image_; }
  [[nodiscard]] const TLekProhlImage& Image() const { return image_; }

  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return image_.bytes.Span(); }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  void ClearKindLink() { image_.kind = nullptr; }
  void ClearCompanyLink() { image_.company = nullptr; }

 private:
  TLekProhlImage image_;
  TExtObjectListCis* kinds_;
  TExtObjectListCis* companies_;
};

// What the two lists share: the file of their kind, the owner number, and
// the rule that a list that does not hold the whole file never saves over it.
class TUzBudHistListBase : public core::TExtObjectListStream {
 public:
  TUzBudHistListBase(std::int32_t owner_id, int kind, TExtObjectListCis* kinds, TExtObjectListCis* companies);
  ~TUzBudHistListBase() override;

  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] std::int32_t OwnerNumber() const { return owner_; }
  // The file of the list's kind for its owner.
  [[nodiscard]] std::string FilePath() const;
  // Creates the folder, the file and its label when missing.
  [[nodiscard]] bool EnsureFile();
  // Whether the list holds every entry of its file (loaded without a filter
  // and without a failure), which saving over the file needs.
  [[nodiscard]] bool HoldsWholeFile() const { return whole_file_; }

 protected:
  [[nodiscard]] bool SharedCompanyFile() const { return kind_ == 3 || kind_ == 4; }
  // Shows why a save is refused; false.
  bool RefuseSave() const;

  // What the two lists do alike with their own kind of entry (Item with its
  // Image, written by the stream's `write`): the entry at a row, every entry
  // written again at its place with the file cut after the last one, one
  // entry written over its record, the links to a removed kind or company
  // cleared. Defined beside the lists, the only ones that use them.
  template <class Item>
  [[nodiscard]] Item* EntryAt(int index, int index_list);
  template <class Item, class Image>
  [[nodiscard]] bool RewriteAll(bool (TUzBudHistStream::*write)(const Image&, std::int32_t));
  template <class Item, class Image>
  [[nodiscard]] bool RewriteEntry(const Image& image, int index,
                                  bool (TUzBudHistStream::*write)(const Image&, std::int32_t));
  template <class Item>
  void ClearLinksTo(std::int32_t number, bool company);

  std::int32_t owner_;
  int kind_;
  TExtObjectListCis* kinds_;
  TExtObjectListCis* companies_;
  bool whole_file_ = false;
};

class TExtObjectListKurs : public TUzBudHistListBase {
 public:
  // kind 1-4 (a core::RangeError otherwise); master: the employees the
  // participants of kind 3 come from; scheduled: the scheduled courses that
  // the entries of kind 2 refer to. None is owned.
  TExtObjectListKurs(std::int32_t owner_id, int kind, TExtObjectListCis* kinds, TExtObjectListCis* companies,
                     master::TExtObjectListKmen* master = nullptr, TExtObjectListKurs* scheduled = nullptr);
  ~TExtObjectListKurs() override;

  [[nodiscard]] Type_Kurs_obj* ItemAt(int index, int index_list = -1);
  [[nodiscard]] Type_Kurs_obj* FindByCourseNumber(std::int32_t number);
  // Loaded (0) or NotLoaded (4); a label naming another employee shows the
  // message and leaves the list empty, loaded.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] bool SaveAll() override;
  // A new entry at the end of the file; kinds 3 and 4 take it as the last
  // course number, kind 3 writes its participants.
  [[nodiscard]] bool AddRecord(const TKursImage& image);
  // The entry at its own position and the list's object at the index.
  [[nodiscard]] bool UpdateRecord(const TKursImage& image, int index);
  void ClearKindLinks(std::int32_t number);
  void ClearCompanyLinks(std::int32_t number);

 private:
  master::TExtObjectListKmen* master_;
  TExtObjectListKurs* scheduled_;
};

class TExtObjectListLekProhl : public TUzBudHistListBase {
 public:
  // kind 5 or 6 (a core::RangeError otherwise).
  TExtObjectListLekProhl(std::int32_t owner_id, int kind, TExtObjectListCis* kinds, TExtObjectListCis* companies);
  ~TExtObjectListLekProhl() override;

  [[nodiscard]] Type_LekProhl_obj* ItemAt(int index, int index_list = -1);
  // Loaded (0) or NotLoaded (4), also when the label names another employee.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] bool SaveAll() override;
  [[nodiscard]] bool AddRecord(const TLekProhlImage& image);
  [[nodiscard]] bool UpdateRecord(const TLekProhlImage& image, int index);
  void ClearKindLinks(std::int32_t number);
  void ClearCompanyLinks(std::int32_t number);
};

// The employee's course list of kind 1 or 2 held by the personal record,
// made and loaded on first use; false (and no list kept) when the load
// failed. core::RangeError for another kind.
[[nodiscard]] bool LoadCourseList(master::Type_Pers_obj& person, int kind, TExtObjectListCis* kinds,
                                  TExtObjectListKurs* scheduled, TExtObjectListCis* companies);
// The same for the examination lists of kinds 5 and 6.
[[nodiscard]] bool LoadExaminationList(master::Type_Pers_obj& person, int kind, TExtObjectListCis* kinds,
                                       TExtObjectListCis* companies);

}  // namespace pel::payrolldata
