#pragma once
// Notices of the start and end of employment of foreigners for the labour
// office: three file kinds (3 start outside the EU, 4 end outside the EU,
// 5 EU/EEA information cards), each with a prepared and an edited file in
// the period data folder. 997-byte records without a label, 627 bytes of
// notice each.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/nastvystciz.h"

namespace pel::master {
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::payrolldata {

inline constexpr std::int32_t kNastVystCizFileRecordLength = 997;
inline constexpr std::size_t kNastVystCizNoticeLength = nastvystciz::kSize;

// The file names of a file kind (3, 4 or 5); empty names for another kind.
struct NoticeFiles {
  const char* prepared;
  const char* edited;
};
[[nodiscard]] NoticeFiles NoticeFilesOfKind(int file_kind);

// Items 12035 and 12036 of a notice: the master's birth number goes to
// 12035 when its characters 5 and 6 (from 1) read as a number below 32,
// else it is an insurance record number and goes to 12036.
[[nodiscard]] std::string BirthNumberItemText(int code, const std::string& birth_number);

class Type_NastVystCiz_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kNastVystCizNoticeLength>;
  [[nodiscard]] Data& Record() { return data_; }
  [[nodiscard]] const Data& Record() const { return data_; }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position) { position_ = position; }
  [[nodiscard]] master::Type_Kmen_obj* GetLinkedRecord() const { return master_; }
  void SetLinkedRecord(master::Type_Kmen_obj* master) { master_ = master; }

  // Item 12001; its place (bytes 0-3) is ours, no definition file fixes it.
  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] int NoticeType() const { return Fields().u8(nastvystciz::NOTICETYPE); }
  void SetNoticeType(int type) { Fields().set(nastvystciz::NOTICETYPE, static_cast<std::uint8_t>(type)); }
  [[nodiscard]] int FileKind() const { return Fields().u8(nastvystciz::FILEKIND); }
  void SetFileKind(int kind) { Fields().set(nastvystciz::FILEKIND, static_cast<std::uint8_t>(kind)); }

  // The notice's own fields at the places the notice forms read them.
  [[nodiscard]] int LabourOfficeBranch() const { return Fields().u8(nastvystciz::LABOUROFFICEBRANCH); }  // 12003
  void SetLabourOfficeBranch(int branch) { Fields().set(nastvystciz::LABOUROFFICEBRANCH, static_cast<std::uint8_t>(branch)); }
  [[nodiscard]] core::TYPDATUM EntryDate() const;
  void SetEntryDate(core::TYPDATUM d);
  [[nodiscard]] core::TYPDATUM EndDate() const;
  void SetEndDate(core::TYPDATUM d);
  // 12008: the education letter, 0 for none.
  [[nodiscard]] char RequiredEducation() const { return Fields().ch(nastvystciz::REQUIREDEDUCATION); }
  void SetRequiredEducation(char c) { Fields().set(nastvystciz::REQUIREDEDUCATION, c); }
  void SetCreationDate(core::TYPDATUM d);
  [[nodiscard]] int ForeignerStatus() const { return Fields().u8(nastvystciz::FOREIGNERSTATUS); }  // 12012
  void SetForeignerStatus(int status) { Fields().set(nastvystciz::FOREIGNERSTATUS, static_cast<std::uint8_t>(status)); }
  [[nodiscard]] int WorkRelationVariant() const { return Fields().u8(nastvystciz::WORKRELATIONVARIANT); }  // 12028
  void SetWorkRelationVariant(int variant) { Fields().set(nastvystciz::WORKRELATIONVARIANT, static_cast<std::uint8_t>(variant)); }
  [[nodiscard]] std::string PlaceOfWork() const { return Text(nastvystciz::PLACEOFWORK); }  // 12014
  void SetPlaceOfWork(const std::string& s) { SetText(nastvystciz::PLACEOFWORK, s); }
  [[nodiscard]] int WayOfEnding() const { return Fields().u8(nastvystciz::WAYOFENDING); }  // 12030
  void SetWayOfEnding(int way) { Fields().set(nastvystciz::WAYOFENDING, static_cast<std::uint8_t>(way)); }
  [[nodiscard]] int EmploymentForm() const { return Fields().u8(nastvystciz::EMPLOYMENTFORM); }  // 12027
  void SetEmploymentForm(int form) { Fields().set(nastvystciz::EMPLOYMENTFORM, static_cast<std::uint8_t>(form)); }
  [[nodiscard]] core::TYPDATUM DateOfEnding() const;  // 12031
  void SetDateOfEnding(core::TYPDATUM d);
  [[nodiscard]] std::string BirthNumber() const { return Text(nastvystciz::BIRTHNUMBER); }
  void SetBirthNumber(const std::string& s) { SetText(nastvystciz::BIRTHNUMBER, s); }
  [[nodiscard]] std::string RegistrationNumber() const { return Text(nastvystciz::REGISTRATIONNUMBER); }
  void SetRegistrationNumber(const std::string& s) { SetText(nastvystciz::REGISTRATIONNUMBER, s); }
  [[nodiscard]] std::string RequestId() const { return Text(nastvystciz::REQUESTID); }  // 12038
  void SetRequestId(const std::string& s) { SetText(nastvystciz::REQUESTID, s); }
  // The fields the notice form completes.
  [[nodiscard]] bool PlacedByAgency() const { return Fields().u8(nastvystciz::PLACEDBYAGENCY) != 0; }  // 12009
  void SetPlacedByAgency(bool placed) {
    Fields().set(nastvystciz::PLACEDBYAGENCY, static_cast<std::uint8_t>(placed ? 1 : 0));
  }
  [[nodiscard]] std::string WorkStreet() const { return Text(nastvystciz::WORKSTREET); }  // 12015
  void SetWorkStreet(const std::string& s) { SetText(nastvystciz::WORKSTREET, s); }
  [[nodiscard]] std::string WorkHouseNumber() const { return Text(nastvystciz::WORKHOUSENUMBER); }  // 12016
  void SetWorkHouseNumber(const std::string& s) { SetText(nastvystciz::WORKHOUSENUMBER, s); }
  [[nodiscard]] std::string WorkOrientationNumber() const { return Text(nastvystciz::WORKORIENTATIONNUMBER); }  // 12017
  void SetWorkOrientationNumber(const std::string& s) { SetText(nastvystciz::WORKORIENTATIONNUMBER, s); }
  [[nodiscard]] std::string WorkPostcode() const { return Text(nastvystciz::WORKPOSTCODE); }  // 12018
  void SetWorkPostcode(const std::string& s) { SetText(nastvystciz::WORKPOSTCODE, s); }
  [[nodiscard]] std::string OtherPlaceDescription() const { return Text(nastvystciz::OTHERPLACEDESCRIPTION); }  // 12029
  void SetOtherPlaceDescription(const std::string& s) { SetText(nastvystciz::OTHERPLACEDESCRIPTION, s); }
  [[nodiscard]] int PermitKind() const { return Fields().u8(nastvystciz::PERMITKIND); }  // 12022
  void SetPermitKind(int kind) { Fields().set(nastvystciz::PERMITKIND, static_cast<std::uint8_t>(kind)); }
  [[nodiscard]] int PermitBranch() const { return Fields().u8(nastvystciz::PERMITBRANCH); }  // 12023
  void SetPermitBranch(int branch) { Fields().set(nastvystciz::PERMITBRANCH, static_cast<std::uint8_t>(branch)); }
  [[nodiscard]] std::string VacancyNumber() const { return Text(nastvystciz::VACANCYNUMBER); }  // 12041
  void SetVacancyNumber(const std::string& s) { SetText(nastvystciz::VACANCYNUMBER, s); }
  [[nodiscard]] core::TYPDATUM PermitValidUntil() const;  // 12040
  void SetPermitValidUntil(core::TYPDATUM d);
  [[nodiscard]] std::string PermitNumber() const { return Text(nastvystciz::PERMITNUMBER); }  // 12025
  void SetPermitNumber(const std::string& s) { SetText(nastvystciz::PERMITNUMBER, s); }
  [[nodiscard]] core::TYPDATUM PermitIssued() const;  // 12026
  void SetPermitIssued(core::TYPDATUM d);
  // The byte after the date of ending, cleared whenever an end notice is saved.
  void ClearByteAfterDateOfEnding() { Fields().set(nastvystciz::AFTERDATEOFENDING, std::uint8_t{0}); }
  [[nodiscard]] core::TYPDATUM PermitNotNeededFrom() const;  // 12034
  void SetPermitNotNeededFrom(core::TYPDATUM d);
  [[nodiscard]] std::string PreviousRequestId() const { return Text(nastvystciz::PREVIOUSREQUESTID); }  // 12039
  void SetPreviousRequestId(const std::string& s) { SetText(nastvystciz::PREVIOUSREQUESTID, s); }
  // The items above by code; false for any other code.
  bool FormItem(int code, double& value, std::string& text) const;

  // Items by code: 12006 and 12007 the linked master record's start and
  // end dates (items 41 and 636), 12035 and 12036 its birth number by kind,
  // 1-2999 the master record's items (nothing without a linked record), the
  // notice's own items otherwise.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

  [[nodiscard]] bool IsEuStartNotice() const { return FileKind() == 5 && NoticeType() == 1; }
  [[nodiscard]] bool IsEuNotice() const { return FileKind() == 5 && (NoticeType() == 1 || NoticeType() == 2); }
  [[nodiscard]] bool IsNonEuStartNotice() const { return FileKind() == 3 && NoticeType() == 3; }
  [[nodiscard]] bool IsNonEuEndNotice() const { return FileKind() == 4 && NoticeType() == 4; }

 private:
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(data_));
  }
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(data_)); }
  template <class F>
  [[nodiscard]] std::string Text(const F& f) const {
    return TextAt(Fields().field_bytes(f).data(), F::kWidth);
  }
  template <class F>
  void SetText(const F& f, const std::string& text) {
    PutTextAt(Fields().writable_bytes(f).data(), F::kWidth, text);
  }
  [[nodiscard]] static std::string TextAt(const std::uint8_t* field, std::size_t width);
  static void PutTextAt(std::uint8_t* field, std::size_t width, const std::string& text);

  Data data_{};
  std::int32_t position_ = -1;
  master::Type_Kmen_obj* master_ = nullptr;
};

class TNastVystCizStream : public base::TExtFixedFileStream {
 public:
  TNastVystCizStream(const std::string& path, base::TOpenSpec spec)
      : base::TExtFixedFileStream(path, spec, kNastVystCizFileRecordLength) {}
  static std::unique_ptr<TNastVystCizStream> CreateForRead(const std::string& path, int mode);
  static std::unique_ptr<TNastVystCizStream> CreateForUpdate(const std::string& path, int mode);
  // 0 read, 3 not read (the record stays zeroed).
  [[nodiscard]] int ReadRecord(Type_NastVystCiz_obj& record, std::int32_t position);
  [[nodiscard]] bool WriteRecord(const Type_NastVystCiz_obj& record);
};

class TExtObjectListNastVystCiz : public core::TExtObjectListStream {
 public:
  // folder: the period data folder when empty; `second` is kept for the caller.
  TExtObjectListNastVystCiz(int file_kind, std::uint8_t second, std::string folder = {});
  ~TExtObjectListNastVystCiz() override;

  // A missing or unreadable file leaves what was read (nothing when missing).
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_NastVystCiz_obj* GetItem(int index) const;
  [[nodiscard]] Type_NastVystCiz_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] int IndexOfEmployeeId(std::int32_t id) const;
  [[nodiscard]] int FileKind() const { return file_kind_; }
  [[nodiscard]] std::uint8_t Second() const { return second_; }
  // Writes one notice at its position (the file opened read-write).
  [[nodiscard]] bool WriteRecord(const Type_NastVystCiz_obj& record);

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;

  [[nodiscard]] std::string Path(const char* name) const;

 private:
  int file_kind_;
  std::uint8_t second_;
  std::string folder_;
  std::unique_ptr<TNastVystCizStream> stream_;
};

// What the employee tests read from the master record and the company
// parameters; the caller fills it.
struct ForeignEmployeeFacts {
  int processing_year = 0;
  int processing_month = 0;
  int status = 0;               // byte item 47
  int foreigner_kind = 0;       // byte item 14
  std::string citizenship;      // item 261
  int flag_1694 = 0;            // item 1694
  int byte_19 = 0;              // byte item 19
  core::TYPDATUM start_date{};  // date item 41
  core::TYPDATUM end_date{};    // date item 636
};
// What a new notice takes from the master record besides the facts above.
struct ForeignNoticeEmployee {
  std::int32_t employee_id = 0;
  std::string birth_number;            // item 2995
  bool birth_number_complete = false;  // items 12 and 13 both filled
  char required_education = 0;         // item 1624
};
[[nodiscard]] bool StartsInNoticePeriod(const ForeignEmployeeFacts& f);
[[nodiscard]] bool EndsInNoticePeriod(const ForeignEmployeeFacts& f);
[[nodiscard]] bool IsEuNoticeEmployee(const ForeignEmployeeFacts& f);
[[nodiscard]] bool IsNonEuNoticeEmployee(const ForeignEmployeeFacts& f);
[[nodiscard]] bool IsEuStartCandidate(const ForeignEmployeeFacts& f);
[[nodiscard]] bool IsEuEndCandidate(const ForeignEmployeeFacts& f);
[[nodiscard]] bool IsNonEuStartCandidate(const ForeignEmployeeFacts& f);
[[nodiscard]] bool IsNonEuEndCandidate(const ForeignEmployeeFacts& f);
// Whether the start and end dates lie in the same period.
[[nodiscard]] bool StartsAndEndsInSamePeriod(const ForeignEmployeeFacts& f);

// What a new notice takes besides the employee: the company's labour-office
// branch (P921), the employee's place of work as the place list names it,
// the request ID and the day the notice is made.
struct ForeignerNoticeContext {
  int labour_office_branch = 0;
  std::string place_of_work;
  std::string request_id;
  core::TYPDATUM today{};
};
// The foreigner status of an EU/EEA card by the foreigner kind and the
// citizenship: 1 an EU citizen, 2 Norway, Liechtenstein, Iceland, 3
// Switzerland, 4 the United Kingdom; another state's citizen with the
// temporary protection 6 for Ukraine and 7 otherwise; 0 for the rest.
[[nodiscard]] int ForeignerStatusClass(const ForeignEmployeeFacts& f);
// The employment form of a notice outside the EU by the kind of work
// relation (byte item 19): 0 gives 1, 1 gives 2, any other 0.
[[nodiscard]] int EmploymentFormOf(int relation_kind);
// A new notice of the file kind (3, 4, 5) and notice type (1-4) for the
// employee; the fields it leaves are zero.
void FillForeignerNotice(Type_NastVystCiz_obj& notice, int file_kind, int type, const ForeignEmployeeFacts& f,
                         const ForeignNoticeEmployee& employee, const ForeignerNoticeContext& c);

}  // namespace pel::payrolldata
