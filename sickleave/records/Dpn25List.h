#pragma once
// The notices of MZ_DPN25.DTA in memory: loading, sort orders, the internal
// case ID of every decision number, saving, and the merge of a batch of
// received notices (duplicates, newer notices, cancellations).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/NoticeProtocol.h"

namespace pel::sickleave::dpn25 {

// Matches a received notice to an employee of the master file (its
// employee ID, employee part and remark); the master list and its indexes
// belong to the screen that runs the import.
class INoticeMatcher {
 public:
  virtual ~INoticeMatcher() = default;
  virtual void AssignEmployee(Type_Dpn_obj& record) = 0;
};

// Sort orders of the list (SortByIndex numbers).
inline constexpr int kOrderDecision = 3;
inline constexpr int kOrderIdentifier = 4;
inline constexpr int kOrderBatch = 5;
inline constexpr int kOrderStored = 7;

class TExtObjectListDpn25 : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListDpn25(const std::string& path);
  ~TExtObjectListDpn25() override;

  void InitSortFunctions() override;
  // Loaded, or NotLoaded (with Problems()) when the file is cut inside a
  // record; records of a damaged kind byte are left out and named.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override;
  [[nodiscard]] TDpnStream* Stream() const { return stream_.get(); }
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

  [[nodiscard]] Type_Dpn_obj* At(int index) const { return ItemAs<Type_Dpn_obj>(index); }

  // The decision-number keys: normalised number -> internal ID as text.
  void EnableDecisionKeys();
  [[nodiscard]] bool DecisionKeysEnabled() const { return keys_enabled_; }
  [[nodiscard]] std::map<std::string, std::string>& DecisionKeys() { return keys_; }
  [[nodiscard]] std::int32_t HighestInternalId() const { return highest_id_; }
  [[nodiscard]] bool RenameDecisionKey(const std::string& old_number, const std::string& new_number);
  [[nodiscard]] bool AssignNewInternalId(Type_Dpn_obj& record);

  // The searches expect the list in order 7.
  [[nodiscard]] Type_Dpn_obj* FindStartOrEnd(const std::string& d, int k, std::uint32_t t, const std::string& i,
                                             bool& found) const;
  [[nodiscard]] Type_Dpn_obj* FindByKeyA(const std::string& d, int k, std::uint32_t t, const std::string& i) const;
  [[nodiscard]] Type_Dpn_obj* FindByKeyB(const std::string& d, int k, std::uint32_t t, const std::string& i) const;

  // The batch and the stored list both ordered with the decision number first.
  [[nodiscard]] bool ApplyCancellations(TExtObjectListDpn25& batch, NoticeProtocol* protocol);
  // The stored list in order 7, the batch ordered with the decision number
  // first. The lines of the notices added, or none when nothing was added.
  [[nodiscard]] std::optional<std::vector<std::string>> AddReceivedNotices(TExtObjectListDpn25& batch,
                                                                           INoticeMatcher* matcher,
                                                                           NoticeProtocol* protocol);

  // What the last load refused, each with the reason.
  [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }

  // Sort keys of the orders above (Windows-1250 texts).
  [[nodiscard]] static std::string KeyOrder5(const Type_Dpn_obj& r);
  [[nodiscard]] static std::string KeyOrder7(const Type_Dpn_obj& r);
  [[nodiscard]] static std::string KeyA(const std::string& d, int k, std::uint32_t t, const std::string& i);

 private:
  // Locks the record behind the end of the file; another user's append
  // that moved the end meanwhile takes the next number.
  [[nodiscard]] bool LockNewAtEnd(std::int32_t& n);
  // Records of order 7 with the decision number, kind and as-of date given.
  [[nodiscard]] std::pair<int, int> Group(const std::string& d, int k, std::uint32_t t) const;
  // The internal ID of the case; false when the stored key is no number.
  [[nodiscard]] bool InternalIdFor(const std::string& d, std::int32_t& id);
  void Problem(const std::string& text);

  std::unique_ptr<TDpnStream> stream_;
  bool keys_enabled_ = false;
  std::map<std::string, std::string> keys_;
  std::int32_t highest_id_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace pel::sickleave::dpn25
