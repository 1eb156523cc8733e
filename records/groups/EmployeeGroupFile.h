#pragma once
// Employee groups of a period (MZ_SKZAM.TAB): a number, a name and an
// optional contact person, one of the suite's users. The list always begins
// with the built-in group 0 "Není členem skupiny", which is never written.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"

namespace pel::records {

inline constexpr std::int32_t kSkupZamRecordSize = 97;
inline constexpr std::size_t kSkupZamMemorySize = 43;
inline constexpr int kSkupZamDfdFile = 67;
using TSkupZamRecord = std::array<std::uint8_t, kSkupZamMemorySize>;

// The users a group's contact may be: the user list lives with the users
// above this layer, which installs a factory of its directory at start-up.
class IGroupUserDirectory {
 public:
  virtual ~IGroupUserDirectory();
  // Loads the users a group may name as contact; false when it cannot.
  [[nodiscard]] virtual bool Load() = 0;
  // The user's log-in record (its items "ID", "Login", "First" ...), or null.
  [[nodiscard]] virtual Type_Data_obj* FindById(std::int32_t id) = 0;
  [[nodiscard]] virtual std::vector<std::string> IdTexts() = 0;
  [[nodiscard]] virtual std::vector<std::string> LoginTexts() = 0;
};
using GroupUserDirectoryFactory = std::function<std::unique_ptr<IGroupUserDirectory>()>;
void SetGroupUserDirectoryFactory(GroupUserDirectoryFactory factory);

class Type_SkupZam_obj : public Type_DataStdRec_obj {
 public:
  Type_SkupZam_obj();
  [[nodiscard]] static std::unique_ptr<Type_SkupZam_obj> CreateFromRecord(const TSkupZamRecord& record,
                                                                          Type_Data_obj* contact);
  void SetRecord(const TSkupZamRecord& record) { record_ = record; }
  [[nodiscard]] const TSkupZamRecord& GetRecord() const { return record_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return record_; }

  [[nodiscard]] std::int32_t GroupNumber() const;
  [[nodiscard]] std::string GroupName() const;
  void SetGroupName(std::string_view name);
  [[nodiscard]] std::int32_t FilePosition() const;
  void SetFilePosition(std::int32_t n);
  [[nodiscard]] Type_Data_obj* Contact() const { return contact_; }
  // The contact's "ID", 0 without one.
  [[nodiscard]] std::int32_t ContactId() const;
  void SetContact(Type_Data_obj* user) { contact_ = user; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] bool SetItemWithUsers(std::string_view key, IGroupUserDirectory* users, std::string_view text);

 private:
  TSkupZamRecord record_{};
  Type_Data_obj* contact_ = nullptr;  // not owned
};

class TSkupZamStream : public base::TExtFixedFileStream {
 public:
  TSkupZamStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TSkupZamStream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TSkupZamStream> CreateForUpdate(const std::string& path, int mode);
  [[nodiscard]] bool ReadGroup(std::int32_t n, IGroupUserDirectory* users, TSkupZamRecord& record,
                               Type_Data_obj*& contact);
};

// The 97-byte file record of a group (its contact written by ID).
[[nodiscard]] std::array<std::uint8_t, kSkupZamRecordSize> SkupZamFileRecord(const Type_SkupZam_obj& group);

class TExtObjectListSkupZam : public core::TExtObjectListStream {
 public:
  TExtObjectListSkupZam();
  ~TExtObjectListSkupZam() override;

  void InitSortFunctions() override;
  // 0 loaded; 4 when the users cannot be loaded.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Rewrites the file with every group but 0, in list order, and with the
  // groups a filtered load left out after them, all at once.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_SkupZam_obj* RecordAt(int index) const;
  [[nodiscard]] Type_SkupZam_obj* FindByNumber(std::int32_t number) const;
  [[nodiscard]] std::vector<std::string> FillCodeList() const;
  // Numbers of the groups whose contact is another user than the logged-in one.
  [[nodiscard]] std::vector<std::string> OtherContactGroupNumbers() const;
  [[nodiscard]] IGroupUserDirectory* UserList() const { return users_.get(); }
  [[nodiscard]] std::vector<std::string> UserIdTexts() const;
  [[nodiscard]] std::vector<std::string> UserLoginTexts() const;

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;

 private:
  std::unique_ptr<TSkupZamStream> stream_;
  std::unique_ptr<IGroupUserDirectory> users_;
  // File records of the groups a filter left out, kept for SaveAll.
  std::vector<std::array<std::uint8_t, kSkupZamRecordSize>> left_out_;
};

// Load filter: the groups whose contact is the logged-in user (and group 0).
[[nodiscard]] bool IsGroupOfCurrentUser(core::TObject* group, int index);

}  // namespace pel::records
