#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The learning schedule of a vocabulary file: NAME.LRN beside the set (not a member of it),
// UTF-8 text with LF line ends, one event a line, fields separated by tabs, only ever
// appended to. The cards' states are computed by replaying it, so it is also the learning
// history. A card is a record's pair of trimmed halves in one direction; the pair, not the
// record number, names it, so sorting, a record length change, duplicate removal and
// linking leave the history with its records.
//
//     # Lexomat Lernkartei 1
//     R  2027-01-05T10:31  DIR  GRADE  TERM  COUNTERPART         a graded answer
//     M  2027-01-05T10:32  OLD TERM  OLD COUNTERPART  NEW TERM  NEW COUNTERPART   edited
//     D  2027-01-05T10:33  TERM  COUNTERPART                     deleted, no equal record left
//     O  retention  0.90      O  new-per-day  20                 options, the last one wins
namespace store {

inline constexpr std::string_view kLrn = ".LRN";
inline constexpr std::string_view kScheduleSignature = "# Lexomat Lernkartei 1";

// The directions of a card: the first half asked (the second is the answer), or the second.
inline constexpr uint8_t kFirstHalfAsked = 1, kSecondHalfAsked = 2;
// Grades: 1 again, 2 hard, 3 good, 4 easy.
inline constexpr uint8_t kGradeAgain = 1, kGradeHard = 2, kGradeGood = 3, kGradeEasy = 4;

// The options' defaults and the desired retention allowed.
inline constexpr double kDefaultRetention = 0.90, kMinRetention = 0.70, kMaxRetention = 0.97;
inline constexpr uint16_t kDefaultNewPerDay = 20, kMaxNewPerDay = 9999;

// A local time to the minute, as events carry it ("2027-01-05T10:31").
struct TStamp {
    int16_t Year = 1970;
    uint8_t Month = 1, Day = 1, Hour = 0, Minute = 0;
    auto operator<=>(const TStamp&) const = default;
};

std::string FormatStamp(const TStamp& stamp);
// "YYYY-MM-DDTHH:MM" with a date that exists and a time of day; nullopt otherwise.
std::optional<TStamp> ParseStamp(std::string_view text);
// The current local time; LEXOMAT_NOW (a stamp as above) stands for it when it is set.
TStamp NowStamp();

// The learning day of a time as a day number (days since 1970-01-01): a learning day starts
// at 04:00 local time, so 2027-01-06T03:59 still belongs to 2027-01-05.
int32_t LearningDay(const TStamp& stamp);
// "YYYY-MM-DD" of a day number.
std::string FormatDay(int32_t day);
// value with that many decimals after a decimal point, whatever the locale.
std::string FixedPoint(double value, int decimals);

// One graded answer of a card.
struct TReview {
    TStamp Time;
    uint8_t Grade = kGradeGood;
};

// What the replay knows of a pair: its halves (UTF-8, as the events name them) and the
// graded answers of its two directions (index Direction - 1), in time order.
struct TPairHistory {
    std::string Term;
    std::string Counterpart;
    std::vector<TReview> Reviews[2];
};

// Pairs found by their halves: an open-addressed table of indices into the caller's list,
// which keeps the halves.
class TPairIndex {
public:
    // The hash of "term<TAB>counterpart".
    static uint64_t HashOf(std::string_view term, std::string_view counterpart);
    static uint64_t HashOfKey(std::string_view key);

    // The index of hash that same(index) accepts, or -1.
    template <class Same>
    int32_t Find(uint64_t hash, Same same) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Start(hash) & mask;; i = (i + 1) & mask) {
            const uint64_t slot = slots_[i];
            if (slot == 0) return -1;
            if ((slot >> 32) == (hash >> 32)) {
                const auto index = static_cast<int32_t>((slot & 0xFFFFFFFFu) - 1);
                if (same(index)) return index;
            }
        }
    }
    void Add(uint64_t hash, uint32_t index);
    void Reserve(size_t entries);

private:
    // Where a hash's search starts: from its high half, the half a slot keeps.
    static size_t Start(uint64_t hash) { return static_cast<size_t>(hash >> 32); }
    void Grow(size_t slots);

    std::vector<uint64_t> slots_;  // the hash's high half, then index + 1; 0 = free
    size_t used_ = 0;
};

// The replayed schedule file.
class TScheduleLog {
public:
    // The pairs in the order the file first names them; one moved away or dropped has no
    // reviews left. Their reviews may be taken; the index relies on their halves and number.
    std::vector<TPairHistory> Pairs;
    double Retention = kDefaultRetention;
    uint16_t NewPerDay = kDefaultNewPerDay;
    // Lines that are none of the event forms: how many, and the number (1-based) of the
    // first. A torn last line (no line end) is not counted: a kill while appending leaves it.
    uint32_t ForeignLines = 0;
    uint32_t FirstForeignLine = 0;

    // The place of a pair in Pairs, or -1; hash is TPairIndex::HashOf the halves.
    int32_t IndexOf(std::string_view term, std::string_view counterpart, uint64_t hash) const;
    int32_t IndexOf(std::string_view term, std::string_view counterpart) const {
        return IndexOf(term, counterpart, TPairIndex::HashOf(term, counterpart));
    }
    // The history of a pair with at least one review, nullptr for any other.
    const TPairHistory* Find(std::string_view term, std::string_view counterpart) const;

private:
    friend class TScheduleReplay;
    TPairIndex index_;  // over Pairs
};

// A record's half as the schedule names it: trimmed, in UTF-8 (the program holds the half
// in code page 437).
std::string ScheduleHalf(std::string_view cp437);

// Replays the text of a schedule file: R adds a review to its pair, M moves the old pair's
// history onto the new one (joining the history the new pair has), D forgets the pair, O
// sets an option. A review older than the history it joins is put in its place by time.
TScheduleLog ReplaySchedule(std::string_view text);

// dir + NAME.LRN of the set name, whatever the case on disk; nullopt when there is none.
std::optional<std::string> FindSchedule(const std::string& dir, const std::string& name);
// The replayed NAME.LRN of the set name in dir; an empty log when it has none.
TScheduleLog ReadSchedule(const std::string& dir, const std::string& name);

// Event lines, each ended by LF. Halves are taken as the program holds them (code page
// 437) and written trimmed in UTF-8.
std::string ReviewLine(const TStamp& time, uint8_t direction, uint8_t grade, std::string_view first,
                       std::string_view second);
std::string MovedLine(const TStamp& time, std::string_view oldFirst, std::string_view oldSecond,
                      std::string_view newFirst, std::string_view newSecond);
std::string DroppedLine(const TStamp& time, std::string_view first, std::string_view second);
// "O\tretention\t0.90" (two decimals) and "O\tnew-per-day\t20".
std::string RetentionLine(double retention);
std::string NewPerDayLine(uint16_t newPerDay);

// Appends lines (whole event lines) to NAME.LRN of the set name in dir and forces them to
// the disk before it returns. A missing file is created with the signature line when
// create is true, else nothing is written (a set without a schedule stays without one).
// A torn last line an interrupted append left is cut off first, so that it cannot swallow
// the line appended behind it. Returns whether the lines were written.
bool AppendSchedule(const std::string& dir, const std::string& name, std::string_view lines, bool create);

// The hooks of the commands that change records of the open file (store::State), called once
// the change is on disk. Each writes only to a set that has a schedule, and reads NAME.DAT
// to see whether a record equal to the old one stays.
//
// Record (first, second) was edited to (newFirst, newSecond): an M event takes its history
// along, when the trimmed halves changed and no record with the old halves stays (an equal
// record that stays keeps the history). Swapped halves take each answer into the other
// direction: a D event and the pair's R events again, under the swapped pair.
void NoteRecordMoved(std::string_view first, std::string_view second, std::string_view newFirst,
                     std::string_view newSecond);
// Record (first, second) was deleted: a D event, when no equal record stays.
void NoteRecordDropped(std::string_view first, std::string_view second);

// A change of every record with the old halves (code page 437) to the new ones.
struct TPairMove {
    std::string First, Second, NewFirst, NewSecond;
};
// The M events of moves whose trimmed halves changed, each pair once, in one append (a
// record length that cuts terms).
void NoteRecordsMoved(const std::vector<TPairMove>& moves);

// The schedule follows its set: renamed, copied (a NAME.LRN the new name had is replaced, or
// erased when the source has none) and erased with it. Directories end in "/".
void RenameSchedule(const std::string& dir, const std::string& from, const std::string& to);
void CopySchedule(const std::string& fromDir, const std::string& name, const std::string& toDir,
                  const std::string& newName);
void EraseSchedule(const std::string& dir, const std::string& name);

// The schedule of a link written as newName in secondDir: the first file's NAME.LRN as it is
// (the target's own when the link replaced the first file), followed by the R events of the
// second file's histories (ReviewLinesOf). Nothing when neither has a schedule.
void LinkSchedules(const std::string& firstDir, const std::string& firstName, const std::string& secondDir,
                   const std::string& secondName, const std::string& newName);

// The R events that replay to the histories of log, oldest first: what linking appends of
// the second file, with each review under its pair's present name.
std::string ReviewLinesOf(const TScheduleLog& log);

}  // namespace store
