#pragma once
// The notices of one file in memory, for both record generations: loading,
// sort orders, the internal case ID of every decision number, saving, and
// the merge of a batch of received notices (duplicates, newer notices,
// cancellations). The generations keep their own records and files; the
// rules of the list are this one implementation.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "sickleave/records/NoticeProtocol.h"

namespace pel::sickleave {

// Matches a received notice to an employee of the master file (its
// employee ID, employee part and remark); the master list and its indexes
// belong to the screen that runs the import.
template <class Record>
class INoticeMatcher {
 public:
  virtual ~INoticeMatcher() = default;
  virtual void AssignEmployee(Record& record) = 0;
};

// Sort orders of the lists (SortByIndex numbers).
inline constexpr int kOrderDecision = 3;
inline constexpr int kOrderIdentifier = 4;
inline constexpr int kOrderBatch = 5;
inline constexpr int kOrderStored = 7;

// The rules both generations share: what a generation brings is its record,
// its stream and, in Gen::TakeOverReplaced, what a newer notice takes over
// from the one it replaces.
template <class Gen>
class TNoticeList : public core::TExtObjectListStream {
 public:
  using Record = typename Gen::Record;
  using FileStream = typename Gen::Stream;
  using Matcher = INoticeMatcher<Record>;

  explicit TNoticeList(const std::string& path);
  ~TNoticeList() override;

  void InitSortFunctions() override;
  // Loaded, or NotLoaded (with Problems()) when the file is cut inside a
  // record; records of a damaged kind byte are left out and named.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Load without the decision keys, every accepted notice matched to its
  // employee before it joins the list.
  [[nodiscard]] core::LoadResult LoadAndMatchEmployees(core::TItemFilter filter, Matcher& matcher);
  [[nodiscard]] core::TListFileStream* GetFileStream() const override;
  [[nodiscard]] FileStream* Stream() const { return stream_.get(); }
  [[nodiscard]] bool BeginEdit() override;
  bool EndEdit() override;
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void OpenShared();
  void CloseFile() override;
  // Writes every modified record; false (the flag kept on every record not
  // written) when a write fails.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Record* At(int index) const { return ItemAs<Record>(index); }

  // The decision-number keys: normalised number -> internal ID as text.
  void EnableDecisionKeys();
  [[nodiscard]] bool DecisionKeysEnabled() const { return keys_enabled_; }
  [[nodiscard]] std::map<std::string, std::string>& DecisionKeys() { return keys_; }
  [[nodiscard]] std::int32_t HighestInternalId() const { return highest_id_; }
  [[nodiscard]] bool RenameDecisionKey(const std::string& old_number, const std::string& new_number);
  [[nodiscard]] bool AssignNewInternalId(Record& record);

  // The searches expect the list in order 7.
  [[nodiscard]] Record* FindStartOrEnd(const std::string& d, int k, std::uint32_t t, const std::string& i,
                                             bool& found) const;
  [[nodiscard]] Record* FindByKeyA(const std::string& d, int k, std::uint32_t t, const std::string& i) const;
  [[nodiscard]] Record* FindByKeyB(const std::string& d, int k, std::uint32_t t, const std::string& i) const;

  // The batch and the stored list both ordered with the decision number first.
  [[nodiscard]] bool ApplyCancellations(TNoticeList& batch, NoticeProtocol* protocol);
  // The stored list in order 7, the batch ordered with the decision number
  // first. The lines of the notices added, or none when nothing was added.
  [[nodiscard]] std::optional<std::vector<std::string>> AddReceivedNotices(TNoticeList& batch,
                                                                           Matcher* matcher,
                                                                           NoticeProtocol* protocol);

  // The index of unread notices (UnReadNotIndex.DTA): a line of the
  // identifier, "=" and the internal ID per unread notice, sorted, each
  // once. Without a path set there is no index.
  void SetUnreadIndexPath(std::string path) { unread_path_ = std::move(path); }
  [[nodiscard]] const std::string& UnreadIndexPath() const { return unread_path_; }
  // The lines of every notice the generation counts as unread; without
  // force nothing when the index exists already. True when a line came.
  [[nodiscard]] bool CollectUnreadEntries(std::vector<std::string>& lines, bool force) const;
  // The lines into the index, written (whole, never half) only when it
  // grew; false without lines or when the index cannot be read or written.
  [[nodiscard]] bool MergeUnreadIndex(const std::vector<std::string>& lines) const;

  // What the last load refused, each with the reason.
  [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }

  // Sort keys of the orders above (Windows-1250 texts).
  [[nodiscard]] static std::string KeyOrder5(const Record& r);
  [[nodiscard]] static std::string KeyOrder7(const Record& r);
  [[nodiscard]] static std::string KeyA(const std::string& d, int k, std::uint32_t t, const std::string& i);

 protected:
  // Records of order 7 with the decision number, kind and as-of date given.
  [[nodiscard]] std::pair<int, int> Group(const std::string& d, int k, std::uint32_t t) const;
  // The record of the group (a range of Group's) whose key A is the one given.
  [[nodiscard]] Record* FindKeyAIn(std::pair<int, int> group, const std::string& key) const;
  // The internal ID of the case; false when the stored key is no number.
  [[nodiscard]] bool InternalIdFor(const std::string& d, std::int32_t& id);
  void Problem(const std::string& text);

  std::unique_ptr<FileStream> stream_;
  bool keys_enabled_ = false;
  std::map<std::string, std::string> keys_;
  std::int32_t highest_id_ = 0;
  std::vector<std::string> problems_;
  std::string unread_path_;
};

}  // namespace pel::sickleave
