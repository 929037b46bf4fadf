#include "store/schedule_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "tv/cp437.h"

namespace store {

namespace {

constexpr std::string_view kRetentionOption = "retention", kNewPerDayOption = "new-per-day";
// A learning day starts at this hour of local time.
constexpr int kDayStartHour = 4;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar (eras of 400 years,
// the year counted from March so that the leap day comes last).
int32_t DayNumber(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct TDate {
    int year, month, day;
};

TDate DateOfDay(int32_t dayNumber) {
    const int32_t z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// A number of exactly the digits of text; nullopt for anything else.
std::optional<int> Digits(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void AppendPadded(std::string& out, int value, int width) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(static_cast<size_t>(std::max<ptrdiff_t>(0, width - (end - digits))), '0');
    out.append(digits, end);
}

// "YYYY-MM-DD".
std::string DateText(const TDate& date) {
    std::string text;
    AppendPadded(text, date.year, 4);
    text += '-';
    AppendPadded(text, date.month, 2);
    text += '-';
    AppendPadded(text, date.day, 2);
    return text;
}

// The fields of a line between its tabs: at most the six of the longest event, a seventh
// standing for any more.
struct TFields {
    std::array<std::string_view, 7> f;
    size_t count = 0;
    std::string_view operator[](size_t i) const { return f[i]; }
    size_t size() const { return count; }
};

// One pass over a line: its fields are short, so a byte loop beats a search for each tab.
TFields Fields(std::string_view line) {
    TFields fields;
    const char* start = line.data();
    const char* const end = line.data() + line.size();
    for (const char* c = start; c != end; ++c) {
        if (*c != '\t') continue;
        fields.f[fields.count++] = std::string_view(start, static_cast<size_t>(c - start));
        start = c + 1;
        if (fields.count == fields.f.size() - 1) break;
    }
    fields.f[fields.count++] = std::string_view(start, static_cast<size_t>(end - start));
    return fields;
}

std::optional<uint8_t> DigitIn(std::string_view field, char low, char high) {
    if (field.size() != 1 || field[0] < low || field[0] > high) return std::nullopt;
    return static_cast<uint8_t>(field[0] - '0');
}

}  // namespace

// The replay of one file: applies the lines in order. A review is kept in one list in the
// order of the file, under the bucket its pair collects in; an M joins the old pair's bucket
// to the new pair's and gives the old pair a fresh one, a D gives the pair a fresh one. The
// histories are only sorted out at the end, so a line touches little more than the index.
class TScheduleReplay {
public:
    // Room for the pairs and reviews of a text of size bytes.
    explicit TScheduleReplay(size_t size) {
        constexpr size_t kBytesPerPair = 256, kBytesPerReview = 40;
        index_.Reserve(size / kBytesPerPair);
        reviews_.reserve(size / kBytesPerReview);
    }

    void Line(std::string_view line, uint32_t number) {
        // A line end of CR LF (a file edited elsewhere) is a line end too.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool known = number == 1 ? line == kScheduleSignature : Event(Fields(line));
        if (known) return;
        if (log_.ForeignLines++ == 0) log_.FirstForeignLine = number;
    }

    TScheduleLog Finish();

private:
    struct TKeptReview {
        uint32_t bucket;
        TReview review;
        uint8_t direction;
    };

    // "term<TAB>counterpart" of two neighbouring fields of a line.
    static std::string_view Key(const TFields& f, size_t term) {
        return std::string_view(f[term].data(), f[term].size() + 1 + f[term + 1].size());
    }
    std::string_view KeyOf(uint32_t pair) const {
        const uint32_t end = pair + 1 < keyStart_.size() ? keyStart_[pair + 1] : static_cast<uint32_t>(keys_.size());
        return std::string_view(keys_).substr(keyStart_[pair], end - keyStart_[pair]);
    }
    // hash is TPairIndex::HashOfKey(key).
    int32_t IndexOf(std::string_view key, uint64_t hash) const {
        return index_.Find(hash, [&](int32_t p) { return KeyOf(static_cast<uint32_t>(p)) == key; });
    }
    int32_t IndexOf(std::string_view key) const { return IndexOf(key, TPairIndex::HashOfKey(key)); }
    // The pair of key, met now for the first time when it is new.
    uint32_t Named(std::string_view key) {
        const uint64_t hash = TPairIndex::HashOfKey(key);
        const int32_t found = IndexOf(key, hash);
        if (found >= 0) return static_cast<uint32_t>(found);
        const auto pair = static_cast<uint32_t>(keyStart_.size());
        keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
        keys_ += key;
        bucket_.push_back(NewBucket());
        index_.Add(hash, pair);
        return pair;
    }
    uint32_t NewBucket() {
        const auto bucket = static_cast<uint32_t>(parent_.size());
        parent_.push_back(bucket);
        return bucket;
    }
    uint32_t Root(uint32_t bucket) {
        while (parent_[bucket] != bucket) bucket = parent_[bucket] = parent_[parent_[bucket]];
        return bucket;
    }

    bool Event(const TFields& f) {
        if (f[0] == "R" && f.size() == 6) return Review(f);
        if (f[0] == "M" && f.size() == 6) return Moved(f);
        if (f[0] == "D" && f.size() == 4) return Dropped(f);
        if (f[0] == "O" && f.size() == 3) return Option(f[1], f[2]);
        return false;
    }

    bool Review(const TFields& f) {
        const auto time = ParseStamp(f[1]);
        const auto direction = DigitIn(f[2], '1', '2');
        const auto grade = DigitIn(f[3], '1', '4');
        if (!time || !direction || !grade) return false;
        reviews_.push_back({bucket_[Named(Key(f, 4))], {*time, *grade}, *direction});
        return true;
    }

    bool Moved(const TFields& f) {
        if (!ParseStamp(f[1])) return false;
        const int32_t from = IndexOf(Key(f, 2));
        if (from < 0) return true;
        const uint32_t to = Named(Key(f, 4));
        if (to == static_cast<uint32_t>(from)) return true;
        const uint32_t joined = Root(bucket_[static_cast<size_t>(from)]);
        parent_[joined] = Root(bucket_[to]);
        bucket_[static_cast<size_t>(from)] = NewBucket();
        return true;
    }

    bool Dropped(const TFields& f) {
        if (!ParseStamp(f[1])) return false;
        if (const int32_t pair = IndexOf(Key(f, 2)); pair >= 0) bucket_[static_cast<size_t>(pair)] = NewBucket();
        return true;
    }

    bool Option(std::string_view name, std::string_view value) {
        if (name == kRetentionOption) {
            double retention = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), retention, std::chars_format::fixed);
            if (error != std::errc() || end != value.data() + value.size() || value.front() == '-') return false;
            if (retention < kMinRetention - 1e-9 || retention > kMaxRetention + 1e-9) return false;
            log_.Retention = retention;
            return true;
        }
        if (name == kNewPerDayOption) {
            const auto count = Digits(value);
            if (!count || *count > kMaxNewPerDay) return false;
            log_.NewPerDay = static_cast<uint16_t>(*count);
            return true;
        }
        return false;
    }

    TScheduleLog log_;
    std::string keys_;                // the pairs' keys one after the other
    std::vector<uint32_t> keyStart_;  // where each pair's key starts
    std::vector<uint32_t> bucket_;    // the bucket each pair collects its reviews in now
    std::vector<uint32_t> parent_;    // the bucket each bucket was joined to (itself: none)
    std::vector<TKeptReview> reviews_;
    TPairIndex index_;
};

TScheduleLog TScheduleReplay::Finish() {
    // Each bucket's pair: the pair whose present bucket has the same root; none for the
    // buckets of dropped histories.
    std::vector<int32_t> owner(parent_.size(), -1);
    for (uint32_t p = 0; p < bucket_.size(); ++p) owner[Root(bucket_[p])] = static_cast<int32_t>(p);
    for (uint32_t b = 0; b < parent_.size(); ++b) owner[b] = owner[Root(b)];

    log_.Pairs.resize(bucket_.size());
    std::vector<uint32_t> counts(2 * bucket_.size(), 0);
    for (const TKeptReview& r : reviews_)
        if (const int32_t p = owner[r.bucket]; p >= 0) ++counts[2 * static_cast<size_t>(p) + r.direction - 1];
    for (uint32_t p = 0; p < bucket_.size(); ++p) {
        TPairHistory& pair = log_.Pairs[p];
        const std::string_view key = KeyOf(p);
        const size_t tab = key.find('\t');
        pair.Term = key.substr(0, tab);
        pair.Counterpart = key.substr(tab + 1);
        for (int d = 0; d < 2; ++d) pair.Reviews[d].reserve(counts[2 * p + d]);
    }
    for (const TKeptReview& r : reviews_)
        if (const int32_t p = owner[r.bucket]; p >= 0)
            log_.Pairs[static_cast<size_t>(p)].Reviews[r.direction - 1].push_back(r.review);
    // Reviews joined from elsewhere (M onto a pair with a history, a link) may be older
    // than those already there.
    const auto byTime = [](const TReview& a, const TReview& b) { return a.Time < b.Time; };
    for (TPairHistory& pair : log_.Pairs)
        for (auto& reviews : pair.Reviews)
            if (!std::is_sorted(reviews.begin(), reviews.end(), byTime))
                std::stable_sort(reviews.begin(), reviews.end(), byTime);
    log_.index_ = std::move(index_);
    return std::move(log_);
}

namespace {

std::string ScheduleFileName(const std::string& name) { return name + std::string(kLrn); }

std::string EventLine(std::initializer_list<std::string_view> fields) {
    std::string line;
    for (std::string_view field : fields) {
        if (!line.empty()) line += '\t';
        line += field;
    }
    line += '\n';
    return line;
}

// An R line of halves already in the file's form (trimmed, UTF-8).
std::string Utf8ReviewLine(const TStamp& time, uint8_t direction, uint8_t grade, std::string_view term,
                           std::string_view counterpart) {
    const char dir[] = {static_cast<char>('0' + direction), '\0'};
    const char mark[] = {static_cast<char>('0' + grade), '\0'};
    return EventLine({"R", FormatStamp(time), dir, mark, term, counterpart});
}

// Cuts off a last line without its line end; answers the size left.
uint64_t CutTornLine(platform::TFile& file) {
    uint64_t size = file.Size();
    constexpr uint64_t kBlock = 4096;
    char block[kBlock];
    for (uint64_t end = size; end > 0;) {
        const uint64_t start = end > kBlock ? end - kBlock : 0;
        file.ReadAt(start, block, end - start);
        const std::string_view text(block, end - start);
        const size_t lf = text.rfind('\n');
        if (lf != std::string_view::npos) {
            const uint64_t whole = start + lf + 1;
            if (whole != size) file.Truncate(whole);
            return whole;
        }
        end = start;
    }
    if (size > 0) file.Truncate(0);
    return 0;
}

}  // namespace

std::string FormatStamp(const TStamp& stamp) {
    std::string text = DateText({stamp.Year, stamp.Month, stamp.Day});
    text += 'T';
    AppendPadded(text, stamp.Hour, 2);
    text += ':';
    AppendPadded(text, stamp.Minute, 2);
    return text;
}

std::optional<TStamp> ParseStamp(std::string_view text) {
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    // The digits at the places of "YYYY-MM-DDTHH:MM", each 0..9 or the stamp is none.
    static constexpr int kDigitAt[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15};
    int d[12];
    for (int i = 0; i < 12; ++i) {
        d[i] = text[kDigitAt[i]] - '0';
        if (d[i] < 0 || d[i] > 9) return std::nullopt;
    }
    const int year = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
    const int month = d[4] * 10 + d[5], day = d[6] * 10 + d[7], hour = d[8] * 10 + d[9], minute = d[10] * 10 + d[11];
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59)
        return std::nullopt;
    return TStamp{static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day),
                  static_cast<uint8_t>(hour), static_cast<uint8_t>(minute)};
}

TStamp NowStamp() {
    if (const char* now = std::getenv("LEXOMAT_NOW"))
        if (const auto stamp = ParseStamp(now)) return *stamp;
    const std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    return TStamp{static_cast<int16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                  static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_hour),
                  static_cast<uint8_t>(local.tm_min)};
}

int32_t LearningDay(const TStamp& stamp) {
    return DayNumber(stamp.Year, stamp.Month, stamp.Day) - (stamp.Hour < kDayStartHour ? 1 : 0);
}

std::string FixedPoint(double value, int decimals) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

std::string FormatDay(int32_t day) { return DateText(DateOfDay(day)); }

std::string ScheduleHalf(std::string_view cp437) {
    const size_t first = cp437.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view half = cp437.substr(first, cp437.find_last_not_of(' ') - first + 1);
    // Printable ASCII is the same in both; most terms are nothing else.
    const bool ascii = std::all_of(half.begin(), half.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    return ascii ? std::string(half) : tv::Cp437ToUtf8(half);
}

uint64_t TPairIndex::HashOf(std::string_view term, std::string_view counterpart) {
    thread_local std::string key;
    key.assign(term);
    key += '\t';
    key += counterpart;
    return HashOfKey(key);
}

uint64_t TPairIndex::HashOfKey(std::string_view key) {
    uint64_t hash = std::hash<std::string_view>()(key);
    // The table starts from the high half: mixed once more (the finalizer of MurmurHash3).
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return hash;
}

void TPairIndex::Add(uint64_t hash, uint32_t index) {
    if (2 * (used_ + 1) > slots_.size()) Grow(std::max<size_t>(16, 2 * slots_.size()));
    const size_t mask = slots_.size() - 1;
    size_t i = Start(hash) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = (hash >> 32) << 32 | (uint64_t{index} + 1);
    ++used_;
}

void TPairIndex::Reserve(size_t entries) {
    size_t slots = 16;
    while (slots < 2 * entries) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
}

void TPairIndex::Grow(size_t slots) {
    const std::vector<uint64_t> old = std::exchange(slots_, std::vector<uint64_t>(slots, 0));
    const size_t mask = slots - 1;
    for (uint64_t slot : old) {
        if (slot == 0) continue;
        size_t i = Start(slot) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

int32_t TScheduleLog::IndexOf(std::string_view term, std::string_view counterpart, uint64_t hash) const {
    return index_.Find(hash, [&](int32_t i) {
        const TPairHistory& pair = Pairs[static_cast<size_t>(i)];
        return pair.Term == term && pair.Counterpart == counterpart;
    });
}

const TPairHistory* TScheduleLog::Find(std::string_view term, std::string_view counterpart) const {
    const int32_t i = IndexOf(term, counterpart);
    if (i < 0) return nullptr;
    const TPairHistory& pair = Pairs[static_cast<size_t>(i)];
    return pair.Reviews[0].empty() && pair.Reviews[1].empty() ? nullptr : &pair;
}

TScheduleLog ReplaySchedule(std::string_view text) {
    TScheduleReplay replay(text.size());
    uint32_t number = 0;
    // A last line without its line end is torn: left out, not reported.
    for (size_t start = 0, lf; (lf = text.find('\n', start)) != std::string_view::npos; start = lf + 1)
        replay.Line(text.substr(start, lf - start), ++number);
    return replay.Finish();
}

std::optional<std::string> FindSchedule(const std::string& dir, const std::string& name) {
    return platform::FindFile(dir, ScheduleFileName(name));
}

TScheduleLog ReadSchedule(const std::string& dir, const std::string& name) {
    const auto path = FindSchedule(dir, name);
    if (!path) return {};
    platform::TFile file(*path, platform::TFile::TMode::Read);
    std::string text(file.Size(), '\0');
    file.ReadAt(0, text.data(), text.size());
    return ReplaySchedule(text);
}

std::string ReviewLine(const TStamp& time, uint8_t direction, uint8_t grade, std::string_view first,
                       std::string_view second) {
    return Utf8ReviewLine(time, direction, grade, ScheduleHalf(first), ScheduleHalf(second));
}

std::string MovedLine(const TStamp& time, std::string_view oldFirst, std::string_view oldSecond,
                      std::string_view newFirst, std::string_view newSecond) {
    return EventLine({"M", FormatStamp(time), ScheduleHalf(oldFirst), ScheduleHalf(oldSecond), ScheduleHalf(newFirst),
                      ScheduleHalf(newSecond)});
}

std::string DroppedLine(const TStamp& time, std::string_view first, std::string_view second) {
    return EventLine({"D", FormatStamp(time), ScheduleHalf(first), ScheduleHalf(second)});
}

std::string RetentionLine(double retention) { return EventLine({"O", kRetentionOption, FixedPoint(retention, 2)}); }

std::string NewPerDayLine(uint16_t newPerDay) { return EventLine({"O", kNewPerDayOption, std::to_string(newPerDay)}); }

bool AppendSchedule(const std::string& dir, const std::string& name, std::string_view lines, bool create) {
    const auto existing = FindSchedule(dir, name);
    if (!existing && !create) return false;
    const std::string path = existing ? *existing : platform::FilePath(dir, ScheduleFileName(name));
    platform::TFile file(path, existing ? platform::TFile::TMode::ReadWrite : platform::TFile::TMode::Create);
    std::string text;
    if (CutTornLine(file) == 0) text = std::string(kScheduleSignature) + '\n';
    text += lines;
    file.WriteAt(file.Size(), text.data(), text.size());
    file.DataSync();
    file.Close();
    if (!existing) platform::SyncDirectory(dir);
    return true;
}

namespace {

// A record's pair as one text: its schedule halves, a tab between them.
std::string RecordPairKey(std::string_view first, std::string_view second) {
    return ScheduleHalf(first) + '\t' + ScheduleHalf(second);
}

bool OpenFileHasSchedule() { return FindSchedule(State.DataPath, State.CurrentFile.FileName).has_value(); }

void AppendToOpenSchedule(std::string_view lines) {
    AppendSchedule(State.DataPath, State.CurrentFile.FileName, lines, false);
}

// A record of the open file has these halves (trimmed).
bool OpenFileHolds(std::string_view first, std::string_view second) {
    const std::string wanted = RecordPairKey(first, second);
    const TFileContext& file = State.CurrentFile;
    const size_t t = file.TermLength;
    platform::TFile dat(platform::FilePath(State.DataPath, file.FileName + ".DAT"), platform::TFile::TMode::Read);
    std::string records(std::min<uint64_t>(dat.Size(), uint64_t{file.RecordCount} * 2 * t), '\0');
    dat.ReadAt(0, records.data(), records.size());
    const std::string_view all = records;
    for (size_t offset = 0; offset + 2 * t <= all.size(); offset += 2 * t)
        if (RecordPairKey(all.substr(offset, t), all.substr(offset + t, t)) == wanted) return true;
    return false;
}

// The whole lines of a schedule file (a torn last line left out); empty when there is none.
std::string WholeLinesOf(const std::string& dir, const std::string& name) {
    const auto path = FindSchedule(dir, name);
    if (!path) return {};
    platform::TFile file(*path, platform::TFile::TMode::Read);
    std::string text(file.Size(), '\0');
    file.ReadAt(0, text.data(), text.size());
    text.resize(text.rfind('\n') + 1);  // npos + 1 = 0: nothing whole
    return text;
}

void EraseIfThere(const std::optional<std::string>& path) {
    if (path) platform::EraseFile(*path);
}

// The schedule of the set name in dir becomes text (or goes, when text is empty); written
// whole beside it and renamed over it.
void ReplaceSchedule(const std::string& dir, const std::string& name, const std::string& text) {
    const auto existing = FindSchedule(dir, name);
    if (text.empty()) return EraseIfThere(existing);
    platform::ReplaceFile(existing ? *existing : platform::FilePath(dir, ScheduleFileName(name)), text);
}

}  // namespace

namespace {

// The halves swapped: an M would keep each answer in its direction, where the other half is
// now asked. Instead the pair is dropped and its answers written again under the swapped
// pair in the other direction, with their times.
std::string SwapLines(const TStamp& now, std::string_view first, std::string_view second) {
    const TScheduleLog log = ReadSchedule(State.DataPath, State.CurrentFile.FileName);
    std::string lines = DroppedLine(now, first, second);
    if (const TPairHistory* pair = log.Find(ScheduleHalf(first), ScheduleHalf(second)))
        for (uint8_t d = kFirstHalfAsked; d <= kSecondHalfAsked; ++d)
            for (const TReview& review : pair->Reviews[d - 1])
                lines += Utf8ReviewLine(review.Time, static_cast<uint8_t>(3 - d), review.Grade, pair->Counterpart,
                                        pair->Term);
    return lines;
}

}  // namespace

void NoteRecordMoved(std::string_view first, std::string_view second, std::string_view newFirst,
                     std::string_view newSecond) {
    if (RecordPairKey(first, second) == RecordPairKey(newFirst, newSecond) || !OpenFileHasSchedule()) return;
    if (OpenFileHolds(first, second)) return;
    const TStamp now = NowStamp();
    const bool swapped = RecordPairKey(first, second) == RecordPairKey(newSecond, newFirst);
    AppendToOpenSchedule(swapped ? SwapLines(now, first, second) : MovedLine(now, first, second, newFirst, newSecond));
}

void NoteRecordDropped(std::string_view first, std::string_view second) {
    if (!OpenFileHasSchedule() || OpenFileHolds(first, second)) return;
    AppendToOpenSchedule(DroppedLine(NowStamp(), first, second));
}

void NoteRecordsMoved(const std::vector<TPairMove>& moves) {
    if (!OpenFileHasSchedule()) return;
    const TStamp now = NowStamp();
    std::unordered_set<std::string> written;
    std::string lines;
    for (const TPairMove& m : moves) {
        std::string from = RecordPairKey(m.First, m.Second);
        if (from == RecordPairKey(m.NewFirst, m.NewSecond) || !written.insert(std::move(from)).second) continue;
        lines += MovedLine(now, m.First, m.Second, m.NewFirst, m.NewSecond);
    }
    if (!lines.empty()) AppendToOpenSchedule(lines);
}

void RenameSchedule(const std::string& dir, const std::string& from, const std::string& to) {
    if (const auto path = FindSchedule(dir, from)) {
        platform::RenameFile(*path, dir + ScheduleFileName(to));
    } else {
        EraseSchedule(dir, to);
    }
}

void CopySchedule(const std::string& fromDir, const std::string& name, const std::string& toDir,
                  const std::string& newName) {
    ReplaceSchedule(toDir, newName, WholeLinesOf(fromDir, name));
}

void EraseSchedule(const std::string& dir, const std::string& name) { EraseIfThere(FindSchedule(dir, name)); }

void LinkSchedules(const std::string& firstDir, const std::string& firstName, const std::string& secondDir,
                   const std::string& secondName, const std::string& newName) {
    const std::string secondLines = ReviewLinesOf(ReadSchedule(secondDir, secondName));
    if (firstDir == secondDir && platform::UpStr(firstName) == platform::UpStr(newName)) {
        if (!secondLines.empty()) AppendSchedule(secondDir, newName, secondLines, true);
        return;
    }
    std::string text = WholeLinesOf(firstDir, firstName);
    if (text.empty() && secondLines.empty()) return ReplaceSchedule(secondDir, newName, {});
    if (text.empty()) text = std::string(kScheduleSignature) + '\n';
    ReplaceSchedule(secondDir, newName, text + secondLines);
}

std::string ReviewLinesOf(const TScheduleLog& log) {
    struct TEntry {
        const TReview* review;
        uint8_t direction;
        const TPairHistory* pair;
    };
    std::vector<TEntry> entries;
    for (const TPairHistory& pair : log.Pairs)
        for (uint8_t d = 0; d < 2; ++d)
            for (const TReview& review : pair.Reviews[d])
                entries.push_back({&review, static_cast<uint8_t>(d + 1), &pair});
    // The same text whatever order the pairs are kept in.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return std::tie(a.review->Time, a.pair->Term, a.pair->Counterpart, a.direction) <
               std::tie(b.review->Time, b.pair->Term, b.pair->Counterpart, b.direction);
    });
    std::string lines;
    for (const TEntry& e : entries)
        lines += Utf8ReviewLine(e.review->Time, e.direction, e.review->Grade, e.pair->Term, e.pair->Counterpart);
    return lines;
}

}  // namespace store
