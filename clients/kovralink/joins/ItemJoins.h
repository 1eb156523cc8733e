#pragma once
// The e-submission client's parts joined over its list rows: the store,
// archive and run engines reach the rows through `ListRowsPort`, the
// communication step posts a row through `PostingStepPort`, and the step's
// files lie in the client's store below the instance's data folders
// (`StoreFilesForPosting`).

#include <functional>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/kovralink/posting/CommunicationStep.h"
#include "clients/kovralink/sync/ItemPorts.h"
#include "clients/store/ClientStore.h"

namespace pel::clients::kovralink::joins {

// The import date of a row ("dd.mm.yyyy ...") as the archive reads it
// ("yyyy-mm-dd"); empty when the row has none.
[[nodiscard]] std::string FactsDate(const std::string& created);

class ListRowsPort : public sync::ItemListPort {
 public:
  // `save` writes the list file; `marked` tells the rows ticked in the list.
  ListRowsPort(std::vector<SubmissionItem>& rows, std::function<bool()> save, std::function<void()> set_modified,
               std::function<bool(int index)> marked = {});
  [[nodiscard]] int ItemCount() const override;
  [[nodiscard]] sync::ItemFacts Facts(int index) const override;
  void RemoveItem(int index) override;
  [[nodiscard]] std::string SerializeItems(const std::vector<int>& indices) const override;
  bool AppendItems(const std::string& bytes) override;
  void SetModified() override;
  bool SaveList() override;

 private:
  std::vector<SubmissionItem>& rows_;
  std::function<bool()> save_;
  std::function<void()> set_modified_;
  std::function<bool(int)> marked_;
};

// The step names its files without folders ("O7.Xml", "X.Rep"); their
// kind letter gives the data folder: I, P, S the incoming, O the outgoing,
// every other the reports.
class StoreFilesForPosting : public posting::PostingStore {
 public:
  StoreFilesForPosting(store::ClientStore& store, store::ClientFolders folders);
  [[nodiscard]] std::string PathOf(const std::string& name) const;
  bool Exists(const std::string& name) override;
  std::string Load(const std::string& name) override;
  void SaveLines(const std::string& name, const std::vector<std::string>& lines) override;
  void SaveText(const std::string& name, const std::string& bytes) override;

 private:
  store::ClientStore& store_;
  store::ClientFolders folders_;
};

class PostingStepPort : public sync::CommunicationPort {
 public:
  // `services.answers.items` is set to the step's views of the rows for the
  // length of each step.
  PostingStepPort(std::vector<SubmissionItem>& rows, posting::StepServices& services);
  // The row's step; rows a list answer re-created are added to the list.
  bool CommunicateItem(int index, std::string& message) override;
  // A list request of the emergency completion (codes 4, 5, 7, 8, 9); the
  // filings the portal holds and the list lacks become rows.
  bool CommunicateList(int code, std::string& message);
  void StopTransfer() override;

 private:
  bool Step(int index, int code, std::string& message);

  std::vector<SubmissionItem>& rows_;
  posting::StepServices& services_;
};

}  // namespace pel::clients::kovralink::joins
