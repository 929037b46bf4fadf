/*
 * Deletes records that repeat their neighbour from a set held in memory and writes the result back
 * in one replacement. RemoveDuplicateRecords reads the image and checks its context index; a
 * consistent one goes to DropAdjacentDuplicates, whose TDeletion closes each gap with the last
 * record and the last line, and WriteImage then stores the arrays. On this path store::State
 * changes only after the commit, since WriteImage still needs the old HasContext.
 */
#include "maint/duplicates.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "store/file_set.h"
#include "store/records.h"
#include "store/set_replacement.h"

namespace maint {

namespace {

constexpr uint32_t kLine = store::kContextLineSize;

// The arrays of a set while records are deleted from it; owner maps each context line to
// the index entry naming it, so the entry of a moved line is found without a scan.
class TDeletion {
public:
    explicit TDeletion(TSetImage& image)
        : image_(image), size_(image.RecordSize()), count_(image.Count()), lines_(image.LineCount()) {
        if (image_.hasContext) {
            // Lines count from 1, so slot 0 is unused. The index must have passed
            // HasConsistentContext: a line above lines_ would be written beyond the end of owner_,
            // and a line named twice would remember one entry only.
            owner_.assign(lines_ + 1, 0);
            for (uint32_t k = 1; k <= count_; ++k) {
                if (const uint16_t line = image_.index[k - 1]; line != 0) {
                    owner_[line] = k;
                }
            }
        }
    }

    uint32_t Count() const { return count_; }

    bool SameAsNext(uint32_t k) const { return std::memcmp(Record(k), Record(k + 1), size_) == 0; }

    // The last record takes the place of record deleted; NAME.KON stays compact.
    void Delete(uint32_t deleted) {
        const uint32_t last = count_;
        // The deleted record may itself be the last one; memmove allows source and target to be
        // the same bytes.
        std::memmove(Record(deleted), Record(last), size_);
        if (image_.hasContext) {
            const uint16_t lastLine = image_.index[last - 1];
            const uint16_t deletedLine = image_.index[deleted - 1];
            SetEntry(deleted, lastLine);
            if (deletedLine != 0) {
                MoveLastLineTo(deletedLine);
            }
        }
        --count_;
        // Without lines the entries left are all 0, so later deletions can skip the index and
        // Finish empties it.
        if (image_.hasContext && lines_ == 0) {
            image_.hasContext = false;
        }
    }

    // Cuts the arrays to what is left.
    void Finish() {
        // Until this point the arrays keep their full size, so image.Count() is too high during
        // the deletions and count_ is the number to use.
        image_.records.resize(size_t{count_} * size_);
        if (image_.hasContext) {
            image_.index.resize(count_);
            image_.lines.resize(size_t{lines_} * kLine);
        } else {
            image_.index.clear();
            image_.lines.clear();
        }
    }

private:
    char* Record(uint32_t k) { return image_.records.data() + size_t{k - 1} * size_; }
    const char* Record(uint32_t k) const { return image_.records.data() + size_t{k - 1} * size_; }

    void SetEntry(uint32_t k, uint16_t line) {
        image_.index[k - 1] = line;
        if (line != 0) {
            owner_[line] = k;
        }
    }

    void MoveLastLineTo(uint16_t freed) {
        if (freed != lines_) {
            std::memcpy(image_.lines.data() + (size_t{freed} - 1) * kLine,
                        image_.lines.data() + size_t{lines_ - 1} * kLine, kLine);
            if (const uint32_t entry = owner_[lines_]; entry != 0) {
                SetEntry(entry, freed);
            }
        }
        owner_[lines_] = 0;
        --lines_;
    }

    TSetImage& image_;
    const uint32_t size_;
    uint32_t count_;
    uint32_t lines_;
    std::vector<uint32_t> owner_;
};

// Replaces the open file's set by the image (without context files when it has none any
// more) and its description, all together.
void WriteImage(const TSetImage& image) {
    const store::TFileContext& file = store::State.CurrentFile;
    store::TSetReplacement replacement(file.FileName);
    WriteWholeFile(replacement.NewPath(".DAT"), image.records);
    if (image.hasContext) {
        WriteWholeFile(replacement.NewPath(".IDX"), EncodeIndex(image.index));
        WriteWholeFile(replacement.NewPath(".KON"), image.lines);
    } else if (store::State.HasContext) {
        // State still describes the set on disk, which has context files the image no longer
        // needs.
        replacement.Drop(".IDX");
        replacement.Drop(".KON");
    }
    replacement.WriteInfo(static_cast<uint16_t>(image.Count()), file.LanguageName, file.TermLength);
    replacement.Commit();
}

}  // namespace

bool HasConsistentContext(const TSetImage& image) {
    if (!image.hasContext) {
        return true;
    }
    const uint32_t lines = image.LineCount();
    std::vector<bool> named(lines + 1, false);
    for (const uint16_t line : image.index) {
        // The range test comes first so that named is not read beyond its end. Entries of 0 may
        // repeat, and a line that no entry names is accepted.
        if (line > lines || (line != 0 && named[line])) {
            return false;
        }
        named[line] = true;
    }
    return true;
}

uint16_t DropAdjacentDuplicates(TSetImage& image, const std::function<void(uint32_t step)>& progress) {
    const uint32_t count = image.Count();
    if (count < 2) {
        return 0;
    }
    TDeletion set(image);
    uint16_t removed = 0;
    // Each step deletes at most one record, so going down keeps k + 1 within the set. The order
    // may change: A, A, B, C becomes A, C, B.
    for (uint32_t k = count - 1, step = 1; k >= 1; --k, ++step) {
        if (progress && set.Count() > 50) {
            progress(step);
        }
        // Only the record bytes are compared; the later record's context line goes with it even if
        // it differs.
        if (set.SameAsNext(k)) {
            set.Delete(k + 1);
            ++removed;
        }
    }
    set.Finish();
    return removed;
}

uint16_t RemoveDuplicateRecords(const std::function<void(uint32_t step)>& progress) {
    if (store::State.CurrentFile.RecordCount < 2) {
        return 0;
    }
    TSetImage image = ReadSetImage();
    if (!HasConsistentContext(image)) {
        const uint16_t removed = store::RemoveAdjacentDuplicates(progress);
        if (removed > 0) {
            const store::TFileContext& file = store::State.CurrentFile;
            store::WriteVocabInfo(file.FileName, file.RecordCount, file.LanguageName, file.TermLength);
        }
        return removed;
    }
    const uint16_t removed = DropAdjacentDuplicates(image, progress);
    if (removed > 0) {
        WriteImage(image);
        store::State.CurrentFile.RecordCount = static_cast<uint16_t>(image.Count());
        store::State.HasContext = image.hasContext;
    }
    return removed;
}

}  // namespace maint
