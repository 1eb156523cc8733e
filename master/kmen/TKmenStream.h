#pragma once
// The master file MZ_KMEN.DTA and its companion MZ_KMEN2.DTA, opened, read
// and written together: record N of the companion belongs to record N of
// the master file. Reads give the working form of the record (KmenConvert),
// writes store the stored form at the record's FPOS.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "master/kmen/KmenRecord.h"
#include "base/files/TFixedFileStream.h"

namespace pel::master {

// Status of the record reads: 0 read (and locked when asked), 1 read but
// locked by another user, 3 not read.
using base::TReadLockResult;

class TKmenStream2 : public base::TExtFixedFileStream {
 public:
  TKmenStream2(const std::string& path, const base::TOpenSpec& spec);

  [[nodiscard]] static std::unique_ptr<TKmenStream2> CreateNew(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TKmenStream2> CreateForUpdate(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TKmenStream2> CreateShared(const std::string& path);

  // Label of kind 'K' from the company parameters.
  bool WriteFileLabel(char kind_letter, bool release) override;
};

class TKmenStream : public base::TExtFixedFileStream {
 public:
  // Opens the master file only; the named constructors add the companion.
  TKmenStream(const std::string& path, const base::TOpenSpec& spec);
  ~TKmenStream() override;

  [[nodiscard]] static std::unique_ptr<TKmenStream> CreateForRead(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TKmenStream> CreateNew(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TKmenStream> CreateForUpdate(const std::string& path, int mode);
  // Shared read-write with record locks in the .LCK companion of the file.
  [[nodiscard]] static std::unique_ptr<TKmenStream> CreateWithSecondFile(const std::string& path);

  [[nodiscard]] std::string GetDisplayName() const override { return "Kmen"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Kmene"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Kmenu"; }

  [[nodiscard]] TKmenStream2* Companion() const { return companion_.get(); }
  // Whether the master file and its companion, both open, are still the
  // files at their paths (neither renamed over by a whole-file save nor
  // removed): a stream kept open between loads is used again only then,
  // so that each load reads the files a fresh open would find.
  [[nodiscard]] bool StandsOnFilesAtPaths() override;
  // The companion's path: the master file's with "2" before the extension.
  [[nodiscard]] static std::string CompanionPathOf(const std::string& master_path);

  using base::TFixedFileStream::ReadRawRecord;
  using base::TFixedFileStream::WriteRawRecord;
  // The stored master record n with its companion record (zeros stamped
  // with n and ID_ZAM where the companion file is shorter).
  bool ReadRawRecord(KmenImage& image, std::int32_t n);
  // The stored master records first, first + 1 ... with their companions
  // into the images (as ReadRawRecord fills one), read in bulk: the number
  // of records read whole. A record it did not get (a damaged end of the
  // file, a read error) is for ReadRecordRaw to read and report. A null
  // image passes its record over: read along and dropped, as a record
  // between two wanted ones of a run is. Unlike ReadRawRecord, the
  // companion's reserve comes zeroed (ClearCompanionReserve), whatever the
  // file or the image held there: the conversion of such a load need not
  // clear it again (CompanionReserve::ClearedByRead).
  // With `wants`, a master record it refuses (shown the record's number and
  // its stored bytes as read) gets no companion: the companion is neither
  // read nor zeroed and its image's companion stays as it was, for a load
  // that drops the record on what the master record says (its status, its
  // employee) and so has no use for the companion's 16 KB.
  [[nodiscard]] std::int32_t ReadRawRecords(
      std::int32_t first, std::span<KmenImage* const> images,
      const std::function<bool(std::int32_t n, const FieldBytes& stored)>& wants = {});
  // While on, the companion file's records are counted once (at the first
  // run that reaches past the count known) rather than at every run that
  // does: a load takes the master file's record count once when it begins,
  // and its companions as the companion file held them then likewise,
  // where a companion file shorter than the master file had each run past
  // its end look at the file's size again (a load over every second
  // employee: a system call each). Turning it on or off forgets the count
  // taken, so the next load counts afresh.
  void CountCompanionsOncePerLoad(bool on);
  // The stored master record at n, and its companion when there is one.
  bool WriteRawRecord(const KmenImage& image, std::int32_t n);

  // Stored form, optionally locked; FPOS of the image is set to n.
  [[nodiscard]] TReadLockResult ReadRecordRaw(KmenImage& image, std::int32_t n, bool lock, bool message);
  // Working form, optionally locked.
  [[nodiscard]] TReadLockResult ReadRecord(KmenImage& image, std::int32_t n, bool lock, bool message);
  // Writes the record at its FPOS in the stored form. In a multi-user
  // installation only a record locked by this stream is written: with
  // unlock the caller's lock is required (and released after the write);
  // without it the record is locked for the write, and a record another
  // user holds is refused. The image is taken by value: the stored form is
  // made in it, so an image handed over (an employee's Image()) is not
  // copied again, 32 KB a write.
  [[nodiscard]] bool WriteRecord(KmenImage image, bool unlock);
  // Writes `count` records, image_at(i) each, at their FPOS in the stored
  // form, by rewriting the master file (and the companion) whole: under a
  // lock over every record, the files as they lie on the disk now take the
  // records and replace the old ones in one step each, so that a program
  // stopped in the middle leaves the file of before or the one of after,
  // never a mixture. False, with the message shown, when another user holds
  // a record or the write failed (the files are then as they were).
  [[nodiscard]] bool WriteWholeFile(int count, const std::function<KmenImage(int)>& image_at);
  // The same for a few changed records: the files are copied by the
  // kernel and the records written over the copies, rather than the whole
  // content passing through memory. With no records nothing is written: the
  // lock alone says whether another user holds a record.
  [[nodiscard]] bool WriteChangedRecords(std::span<const KmenImage> images);
  // Working form -> the stored form these writes give the record at its
  // FPOS (the companion stamped with the position and the employee); the
  // position, which throws when the image has none.
  [[nodiscard]] static std::int32_t ToStoredForm(KmenImage& image);
  // Stored form -> working form.
  void ConvertFileRecord(KmenImage& image, int label_month) const;

  bool WriteFileLabel(char kind_letter, bool release) override;
  void SetReadThrough(bool on);
  // Month of the label once read; -1 before.
  [[nodiscard]] int LabelMonth() const;

 private:
  void ProvideCompanion(int open_kind);
  // Runs `replace` (which throws on failure) under a lock over every
  // record; false, with the message shown, when the lock or the
  // replacement failed.
  bool ReplaceUnderWholeLock(const std::function<void()>& replace);
  std::unique_ptr<TKmenStream2> companion_;
  // The companion's records as last counted. A load reads the records in
  // many short runs; a run within the count needs no new look at the
  // file's size. A companion cut short meanwhile fails its read, and the
  // records from there are read one by one, each with a fresh count.
  std::int32_t companion_records_ = 0;
  bool count_once_ = false;
  bool counted_ = false;
};

// Fills a label of kind 'K' from the company parameters: false when there
// are none to fill it from.
bool FillKmenLabel(base::TFixedFileStream& stream);

}  // namespace pel::master
