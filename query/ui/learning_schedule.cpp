/*
 * Puts the Lernkartei on the screen, from its start dialog to the grades of a run.
 * LearningSchedule loads the schedule once and shows the start dialog in a loop; options and
 * progress work on that same object and come back to the loop. Starting moves the schedule into
 * LiveRun and today's cards into Run, then posts the command that opens the query window. From
 * then on RecordGrade writes answers to the file first and to LiveRun second, and ComingCardsText
 * counts from the result.
 */
#include "query/ui/learning_schedule.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "help/helpcontexts.h"
#include "platform/run_error.h"
#include "platform/strings.h"
#include "query/run.h"
#include "query/schedule.h"
#include "query/ui/charts.h"
#include "query/ui/query_run.h"
#include "screen/commands.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/schedule_file.h"
#include "store/ui/file_commands.h"
#include "store/ui/input_lines.h"
#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/controls/label.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr int kForecastDays = 14;
constexpr int kProgressDays = 30;
constexpr int kDayPitch = 3;  // a forecast day's column: a blank and a bar of two cells
constexpr int kShareBarWidth = 50;

// The schedule a Lernkartei run asks from, kept while it lasts so that its end can say
// what comes next; and the directions it asks.
struct TScheduledRun {
    std::optional<TSchedule> Schedule;
    uint8_t Directions = kAskFirstHalf;
};
// Stays filled after a run until the next start replaces it, which is why RecordGrade tests
// Run.Scheduled as well.
TScheduledRun LiveRun;

// The learner's last direction choice in the start dialog (kAsk...).
uint8_t LastDirections = kAskFirstHalf;

// Pads on the left, so that numbers of different lengths end in the same column.
std::string Number(uint32_t n, size_t width) { return platform::PadStr(std::to_string(n), width, true); }

// "Mo" ... "So" of a day number (day 0, 1970-01-01, was a Thursday).
std::string_view WeekdayOf(int32_t day) {
    static constexpr std::string_view kNames[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // The remainder of a negative day is negative in C++, so 7 is added before the table is used:
    // day -1 gives (-1 + 7 + 3) % 7 = 2, "Mi", the day before the Thursday of day 0.
    return kNames[((day % 7) + 7 + 3) % 7];
}

// "25.12." of a day number.
std::string ShortDate(int32_t day) {
    const std::string date = store::FormatDay(day);  // YYYY-MM-DD
    return date.substr(8, 2) + "." + date.substr(5, 2) + ".";
}

void Notice(const tv::TRect& bounds, tv::TCpView text) {
    screen::MessageWindow(bounds, text, screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

// Lines of NAME.LRN the program does not know are skipped; the learner hears of them once
// each time the file is read.
void ReportForeignLines(const TSchedule& schedule) {
    const uint32_t count = schedule.ForeignLines();
    if (count == 0) return;
    const std::string name = store::State.CurrentFile.FileName + std::string(store::kLrn);
    const std::string where = "Zeile " + std::to_string(schedule.FirstForeignLine());
    const std::string lines =
        count == 1 ? std::string("eine unbekannte Zeile") : std::to_string(count) + " unbekannte Zeilen";
    const std::string skipped =
        count == 1 ? std::string(" Sie wird übergangen."_cp) : std::string(" Sie werden übergangen."_cp);
    Notice(
        screen::DeskRect(9, 6, 62, 8),
        tv::Centred(tv::TCpText::FromBytes("Die Lernkartei " + name + std::string(" enthält "_cp) + lines)) + "\r"_cp +
            tv::Centred(
                tv::TCpText::FromBytes((count == 1 ? "(" + where + ")." : "(die erste in " + where + ").") + skipped)));
}

// ---- The start dialog

class TScheduleDialog : public tv::TDialog {
public:
    TScheduleDialog(const TSchedule& schedule, int32_t today, uint8_t choice);
    void HandleEvent(tv::TEvent& event) override;
    // The radio group counts from 0, the kAsk... values here from 1. The items must therefore
    // stand in the order first half, second half, both, with the constants 1, 2 and 3; the
    // constructor does the reverse step with choice - 1.
    uint8_t Choice() const { return static_cast<uint8_t>(directions_->value + 1); }

private:
    void ShowForecast();

    // Only a reference: the schedule must outlive the dialog and must not be moved away while the
    // dialog exists. LearningSchedule destroys the dialog before it starts a run for this reason.
    const TSchedule& schedule_;
    const int32_t today_;
    tv::TRadioButtons* directions_ = nullptr;
    TBarChart* chart_ = nullptr;
    // Null until the first ShowForecast; replaced by a new view with each change of direction.
    tv::TStaticText* dayCounts_ = nullptr;
    // No radio item has this value, so the first call of ShowForecast is sure to fill the chart.
    uint16_t shown_ = 0xFFFF;  // the choice the chart shows
};

constexpr int kMinDialogWidth = 62;
constexpr int kDialogHeight = 19;
constexpr int kChartRow = 8;
constexpr int kChartRows = 5;
constexpr int kCountColumns = 24;  // "  fällig     neu  gelernt"

int ItemWidth() {
    return std::max<int>(static_cast<int>(DirectionName(kAskFirstHalf).size()), 16);  // "Beide Richtungen"
}

// The sum is left margin, radio group, gap, counts table and right margin. An item width of 16
// needs 52 cells, so the minimum of 62 holds; from an item width of 27 on the dialog grows, there
// to 63.
int DialogWidth() { return std::max(kMinDialogWidth, 2 + ItemWidth() + 6 + 1 + kCountColumns + 3); }

// The field widths 8, 8 and 9 are those of the heading's three words with their blanks. Together
// they fill the 25 cells of the table's text view, so heading, view and widths can only be changed
// together.
std::string CountsRow(const TDeckCounts& counts) {
    return Number(counts.Due, 8) + Number(counts.New, 8) + Number(counts.Learned, 9);
}

// The counts under the forecast's bars; from 1000 on in thousands ("12T"), to fit their
// column.
std::string DayCountsText(std::span<const uint32_t> days) {
    constexpr uint32_t kThousand = 1000;
    std::string text;
    for (uint32_t n : days) {
        // Adding half a thousand rounds to the nearest: 1499 becomes "1T", 1500 becomes "2T". 999
        // is the largest number written out and fills the three cells of its column.
        const std::string shown =
            n < kThousand ? std::to_string(n) : std::to_string((n + kThousand / 2) / kThousand) + "T";
        text += platform::PadStr(shown, kDayPitch, true);
    }
    return text;
}

// The counts table is worked out once, for the schedule as it is now. Changed options show up
// because LearningSchedule builds a new dialog after each side trip; only the forecast follows the
// radio buttons while the dialog is open.
TScheduleDialog::TScheduleDialog(const TSchedule& schedule, int32_t today, uint8_t choice)
    : TDialog(screen::CentredAcross(DialogWidth(), kDialogHeight, 1), "Lernkartei"_cp),
      schedule_(schedule),
      today_(today) {
    using tv::TRect;
    helpCtx = hcLearningSchedule;
    const int width = DialogWidth();
    const int itemWidth = ItemWidth();
    // The radio group ends at 2 + itemWidth + 6; one blank column keeps the table off it.
    const int countsLeft = 2 + itemWidth + 6 + 1;
    directions_ = Insert(std::make_unique<tv::TRadioButtons>(
        TRect(2, 3, 2 + itemWidth + 6, 6),
        std::vector<tv::TCpText>{tv::TCpText::FromBytes(DirectionName(kAskFirstHalf)),
                                 tv::TCpText::FromBytes(DirectionName(kAskSecondHalf)), "~B~eide Richtungen"_cp}));
    directions_->helpCtx = hcLearningSchedule;
    // Each row begins with the line break, so under the heading in row 2 the three directions land
    // in rows 3 to 5, level with their radio items.
    auto counts = [&](uint8_t directions) {
        return "\r"_cp + tv::TCpText::FromBytes(CountsRow(CountCards(schedule, directions, today)));
    };
    Insert(std::make_unique<tv::TStaticText>(
        TRect(countsLeft, 2, countsLeft + kCountColumns + 1, 6),
        "  fällig     neu  gelernt"_cp + counts(kAskFirstHalf) + counts(kAskSecondHalf) + counts(kAskMixed)));
    Insert(std::make_unique<tv::TStaticText>(TRect(3, 7, width - 3, 8), "Fällig in den nächsten 14 Tagen:"_cp));
    const int chartWidth = kForecastDays * kDayPitch;
    chart_ = Insert(std::make_unique<TBarChart>(TRect(2, kChartRow, 2 + chartWidth, kChartRow + kChartRows), kDayPitch,
                                                kDayPitch - 1));
    std::string weekdays;
    // A blank and two letters make up kDayPitch cells, which keeps each name under its bar; a name
    // of another length would shift the ones after it.
    for (int i = 0; i < kForecastDays; ++i) weekdays += " " + std::string(WeekdayOf(today + i));
    Insert(std::make_unique<tv::TStaticText>(
        TRect(2, kChartRow + kChartRows + 1, 2 + chartWidth, kChartRow + kChartRows + 2),
        tv::TCpText::FromBytes(weekdays)));
    // The four buttons side by side, two cells apart, centred.
    constexpr int kWidths[] = {12, 13, 15, 11};
    constexpr int kGap = 2;
    constexpr int kButtonRow = kDialogHeight - 3;
    // The widths add up to 51 and the gaps to 6. In a dialog of 62 cells x starts at (62 - 57) / 2
    // = 2, and the buttons stand at 2, 16, 31 and 48.
    int x = (width - (std::accumulate(std::begin(kWidths), std::end(kWidths), 0) + 3 * kGap)) / 2;
    // Moves x on behind the button it inserts, so the order of the calls is the order from left to
    // right.
    auto button = [&](int w, tv::TCpView text, uint16_t command, uint16_t buttonFlags) {
        Insert(std::make_unique<tv::TButton>(TRect(x, kButtonRow, x + w, kButtonRow + 2), text, command, buttonFlags));
        x += w + kGap;
    };
    button(kWidths[0], "~S~tarten"_cp, screen::cmScheduleStart, tv::bfDefault);
    button(kWidths[1], "~O~ptionen"_cp, screen::cmScheduleOptions, tv::bfNormal);
    button(kWidths[2], "~F~ortschritt"_cp, screen::cmScheduleProgress, tv::bfNormal);
    button(kWidths[3], "Abbruch"_cp, tv::cmCancel, tv::bfNormal);
    const uint16_t value = static_cast<uint16_t>(choice - 1);
    directions_->SetData(&value);
    directions_->Select();
    // Must come last: it reads the radio value just set and writes into the chart, so both have to
    // exist.
    ShowForecast();
}

void TScheduleDialog::ShowForecast() {
    // HandleEvent calls this after each event, so an unchanged choice has to leave at once;
    // otherwise the forecast would be worked out and its text view rebuilt for each key or mouse
    // event.
    if (directions_->value == shown_) return;
    shown_ = directions_->value;
    const auto days = Forecast(schedule_, Choice(), today_);
    chart_->SetValues({days.begin(), days.end()});
    // The counts of the days stand right under the bars.
    if (dayCounts_ != nullptr) Destroy(dayCounts_);
    const int row = kChartRow + kChartRows;
    // The previous text view has been destroyed just before, so the pointer must be set anew here
    // or the next change would destroy a view that is gone.
    dayCounts_ = Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, row, 2 + kForecastDays * kDayPitch, row + 1),
                                                          tv::TCpText::FromBytes(DayCountsText(days))));
}

// The base class goes first: it passes the event to the radio buttons, and ShowForecast then finds
// their new value. "Abbruch" is also left to the base class.
void TScheduleDialog::HandleEvent(tv::TEvent& event) {
    TDialog::HandleEvent(event);
    ShowForecast();
    if (event.what != tv::evCommand) return;
    const uint16_t command = event.message.command;
    if (command == screen::cmScheduleStart || command == screen::cmScheduleOptions ||
        command == screen::cmScheduleProgress) {
        ClearEvent(event);
        // The command itself becomes the result of ExecuteDialog, and LearningSchedule chooses its
        // next step by it.
        EndModal(command);
    }
}

// ---- The options

struct TOptionsAnswer {
    // Stays false unless Validate accepts both fields, so closing the dialog in another way
    // changes nothing.
    bool confirmed = false;
    double retention = store::kDefaultRetention;
    uint16_t newPerDay = store::kDefaultNewPerDay;
};

constexpr int kPercent = 100;

// Accepts a whole decimal number with blanks around it. " 85 " gives 85; an empty field, "8x",
// "-5" or a number beyond 32 bits gives nullopt, because the parse must succeed and end exactly at
// the end of the text.
std::optional<uint32_t> ParseNumber(const std::string& text) {
    uint32_t value = 0;
    const std::string trimmed = platform::TrimLeft(platform::TrimRight(text));
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

// "Lernkartei-Optionen": the desired retention in percent and the new pairs a day.
class TScheduleOptionsDialog : public tv::TDialog {
public:
    TScheduleOptionsDialog(double retention, uint16_t newPerDay);
    void HandleEvent(tv::TEvent& event) override;
    TOptionsAnswer answer;

private:
    void Validate();

    store::TNumberLine* retention_ = nullptr;
    store::TNumberLine* newPerDay_ = nullptr;
};

// Rounded, not cut: a product such as 0.29 * 100 is slightly below 29 as a double, and a plain
// cast would make 28 of it.
const int kMinPercent = static_cast<int>(std::lround(store::kMinRetention * kPercent));
const int kMaxPercent = static_cast<int>(std::lround(store::kMaxRetention * kPercent));

TScheduleOptionsDialog::TScheduleOptionsDialog(double retention, uint16_t newPerDay)
    : TDialog(screen::CentredAcross(56, 10, 5), "Lernkartei-Optionen"_cp) {
    using tv::TRect;
    helpCtx = hcScheduleOptions;
    store::EnterConfirms = false;
    retention_ = screen::InsertLabelled(*this, std::make_unique<store::TNumberLine>(TRect(32, 2, 37, 3), 2),
                                        TRect(3, 2, 31, 3), "~B~ehaltensquote:"_cp);
    Insert(std::make_unique<tv::TStaticText>(
        TRect(38, 2, 53, 3),
        "% ("_cp + tv::TCpText::Number(kMinPercent) + " bis "_cp + tv::TCpText::Number(kMaxPercent) + ")"_cp));
    newPerDay_ = screen::InsertLabelled(*this, std::make_unique<store::TNumberLine>(TRect(32, 4, 38, 5), 4),
                                        TRect(3, 4, 31, 5), "~N~eue Vokabeln pro Tag:"_cp);
    Insert(std::make_unique<tv::TStaticText>(TRect(39, 4, 53, 5),
                                             "(0 bis "_cp + tv::TCpText::Number(store::kMaxNewPerDay) + ")"_cp));
    // Sends cmCheckedOK instead of cmOK, which would close the dialog at once. The window closes
    // with cmOK only when Validate has accepted the input.
    Insert(std::make_unique<tv::TButton>(TRect(14, 7, 24, 9), "~O~k"_cp, screen::cmCheckedOK, tv::bfDefault));
    Insert(std::make_unique<tv::TButton>(TRect(29, 7, 40, 9), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    retention_->SetText(std::to_string(std::lround(retention * kPercent)));
    newPerDay_->SetText(std::to_string(newPerDay));
    retention_->Select();
}

void TScheduleOptionsDialog::HandleEvent(tv::TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what == tv::evCommand && event.message.command == screen::cmCheckedOK) {
        ClearEvent(event);
        Validate();
    }
}

// Checks the fields from top to bottom and stops at the first bad one. The dialog then stays open
// with that field focused and its text marked, so that typing replaces it, and answer is left
// untouched.
void TScheduleOptionsDialog::Validate() {
    const std::optional<uint32_t> percent = ParseNumber(retention_->data);
    if (!percent || *percent < static_cast<uint32_t>(kMinPercent) || *percent > static_cast<uint32_t>(kMaxPercent)) {
        if (settings::State.SoundOn) screen::WarningSound();
        Notice(screen::DeskRect(8, 8, 64, 8),
               tv::Centred("Die Behaltensquote muß zwischen "_cp + tv::TCpText::Number(kMinPercent) + " und "_cp +
                           tv::TCpText::Number(kMaxPercent) + " Prozent liegen."_cp));
        retention_->Select();
        retention_->SelectAll(true);
        return;
    }
    const std::optional<uint32_t> perDay = ParseNumber(newPerDay_->data);
    // 0 is allowed and only the upper limit is tested, since the parsed number is unsigned.
    if (!perDay || *perDay > store::kMaxNewPerDay) {
        if (settings::State.SoundOn) screen::WarningSound();
        Notice(screen::DeskRect(8, 8, 64, 8),
               tv::Centred("Geben Sie die Zahl der neuen Vokabeln pro Tag an (0 bis "_cp +
                           tv::TCpText::Number(store::kMaxNewPerDay) + ")."_cp));
        newPerDay_->Select();
        newPerDay_->SelectAll(true);
        return;
    }
    // Dividing a double keeps the fraction: 85 becomes 0.85. The cast to 16 bits comes after the
    // range check.
    answer = {true, static_cast<double>(*percent) / kPercent, static_cast<uint16_t>(*perDay)};
    EndModal(tv::cmOK);
}

// The dialog starts from the schedule's present values. Its answer is read after ExecuteDialog has
// returned, and without a confirmation AppendOptions is not called.
void ScheduleOptions(TSchedule& schedule) {
    auto dialog = std::make_unique<TScheduleOptionsDialog>(schedule.Retention(), schedule.NewPerDay());
    tv::TProgram::application->ExecuteDialog(*dialog);
    if (dialog->answer.confirmed) AppendOptions(schedule, dialog->answer.retention, dialog->answer.newPerDay);
}

// ---- The progress window

constexpr int kProgressWidth = 76;
constexpr int kProgressHeight = 23;
constexpr int kReviewRows = 4;
constexpr int kRightRows = 3;
// Code page 437 characters for the parts of the share bar. The legend in MakeProgressWindow spells
// out the same three, so a change here needs one there.
constexpr uint8_t kNewShade = 0xB0;       // "░"
constexpr uint8_t kLearningShade = 0xB1;  // "▒"
constexpr uint8_t kKnownShade = 0xDB;     // "█"

// Both directions are padded to the same nameWidth, so their numbers stand in common columns.
std::string DeckLine(uint8_t direction, const TProgress& progress, size_t nameWidth) {
    return platform::PadStr(DirectionName(direction), nameWidth, false) + "   neu" + Number(progress.New, 6) +
           "   im Lernen" + Number(progress.Learning, 6) + "   gefestigt" + Number(progress.Known, 6);
}

// Rounds to the nearest percent: 2 of 3 is (200 + 1) / 3 = 67, and 1 of 8 is (100 + 4) / 8 = 13.
// The product is taken in 64 bits because part * 100 can pass 32 bits, and a whole of 0 gives 0
// instead of a division by zero.
uint32_t Percent(uint32_t part, uint32_t whole) {
    return whole == 0 ? 0 : static_cast<uint32_t>((uint64_t{part} * kPercent + whole / 2) / whole);
}

// The dates under a chart of the last 30 days: the first one at the left, "heute" at the right.
std::string DayAxis(int32_t today, int width) {
    // The 30 days include today, so the first one lies 29 days back.
    const std::string first = ShortDate(today - (kProgressDays - 1));
    const std::string last = "heute";
    // With a width of 60, the 6 characters of the date and the 5 of "heute" leave 49 blanks. The
    // width must be at least 11, as the difference is unsigned and would wrap below that.
    return first + std::string(static_cast<size_t>(width) - first.size() - last.size(), ' ') + last;
}

std::unique_ptr<tv::TDialog> MakeProgressWindow(const TSchedule& schedule, int32_t today) {
    using tv::TRect;
    auto dialog =
        std::make_unique<tv::TDialog>(screen::CentredAcross(kProgressWidth, kProgressHeight, 0), "Lernfortschritt"_cp);
    dialog->helpCtx = hcScheduleProgress;
    const size_t nameWidth = DirectionName(kAskFirstHalf).size();
    std::array<uint32_t, kProgressDays> reviews{};
    std::array<uint32_t, kProgressDays> right{};
    // Each direction takes a text row and a bar row: 2 and 3, then 4 and 5. The legend stands
    // fixed in row 6, so a third direction would run into it and the charts below.
    int row = 2;
    for (uint8_t direction : {kAskFirstHalf, kAskSecondHalf}) {
        const TProgress progress = ProgressOf(schedule, direction, today);
        dialog->Insert(
            std::make_unique<tv::TStaticText>(TRect(3, row, kProgressWidth - 2, row + 1),
                                              tv::TCpText::FromBytes(DeckLine(direction, progress, nameWidth))));
        auto* bar =
            dialog->Insert(std::make_unique<TShareBar>(TRect(3, row + 1, 3 + kShareBarWidth, row + 2),
                                                       std::vector<uint8_t>{kNewShade, kLearningShade, kKnownShade}));
        bar->SetParts({progress.New, progress.Learning, progress.Known});
        // The charts show both directions together, added up day by day. Index 0 stands for the
        // day 29 days ago and the last index for today, as DayAxis labels them.
        for (int i = 0; i < kProgressDays; ++i) {
            reviews[i] += progress.Reviews[i];
            right[i] += progress.Right[i];
        }
        row += 2;
    }
    dialog->Insert(std::make_unique<tv::TStaticText>(
        TRect(3, 6, kProgressWidth - 2, 7), "░ neu    ▒ im Lernen (unter 21 Tagen)    █ gefestigt (ab 21 Tagen)"_cp));

    // Two cells for each day, matching the pitch of 2 given to both charts; DayAxis gets the same
    // width so that its ends meet theirs.
    const int chartWidth = 2 * kProgressDays;
    const uint32_t most = std::ranges::max(reviews);
    dialog->Insert(std::make_unique<tv::TStaticText>(
        TRect(3, 8, kProgressWidth - 2, 9),
        "Wiederholungen an den letzten 30 Tagen (höchstens "_cp + tv::TCpText::Number(most) + " an einem Tag):"_cp));
    auto* reviewChart = dialog->Insert(std::make_unique<TBarChart>(TRect(2, 9, 2 + chartWidth, 9 + kReviewRows), 2, 1));
    reviewChart->SetValues({reviews.begin(), reviews.end()});
    dialog->Insert(std::make_unique<tv::TStaticText>(TRect(3, 13, 3 + chartWidth, 14),
                                                     tv::TCpText::FromBytes(DayAxis(today, chartWidth))));

    // The overall share comes from the sums, not from the mean of the daily shares: 1 of 1 on one
    // day and 1 of 9 on another are 2 of 10, 20 percent, where the mean would be about 56.
    const uint32_t allReviews = std::accumulate(reviews.begin(), reviews.end(), 0u);
    const uint32_t allRight = std::accumulate(right.begin(), right.end(), 0u);
    dialog->Insert(std::make_unique<tv::TStaticText>(
        TRect(3, 15, kProgressWidth - 2, 16), "Davon richtig beantwortet (ganze Höhe = alle), insgesamt "_cp +
                                                  tv::TCpText::Number(Percent(allRight, allReviews)) + " %:"_cp));
    std::vector<uint32_t> shares;
    // A day without reviews counts as 0 percent, through Percent's own test for an empty whole.
    for (int i = 0; i < kProgressDays; ++i) shares.push_back(Percent(right[i], reviews[i]));
    // kPercent sets the full height of this chart, as its heading says. The review chart gets no
    // such limit, and its heading names the busiest day instead.
    auto* rightChart =
        dialog->Insert(std::make_unique<TBarChart>(TRect(2, 16, 2 + chartWidth, 16 + kRightRows), 2, 1, kPercent));
    rightChart->SetValues(shares);
    dialog->Insert(std::make_unique<tv::TStaticText>(TRect(3, 19, 3 + chartWidth, 20),
                                                     tv::TCpText::FromBytes(DayAxis(today, chartWidth))));

    dialog->Insert(std::make_unique<tv::TStaticText>(
        TRect(3, 20, 40, 21), "Lerntage in Folge: "_cp + tv::TCpText::Number(DayStreak(schedule, today))));
    auto* ok = dialog->Insert(std::make_unique<tv::TButton>(TRect(kProgressWidth - 16, 20, kProgressWidth - 6, 22),
                                                            "~O~k"_cp, tv::cmOK, tv::bfDefault));
    ok->Select();
    return dialog;
}

void ShowProgress(const TSchedule& schedule) {
    auto dialog = MakeProgressWindow(schedule, Today());
    tv::TProgram::application->ExecuteDialog(*dialog);
}

// ---- The run

// The cards of today's run in the query window, the schedule moved into the run; false
// when there are none, the schedule left as it is.
bool StartScheduledRun(TSchedule& schedule, uint8_t choice) {
    const int32_t today = Today();
    // The cards are picked before anything is changed, so that an empty day can return false with
    // the schedule and the run as they were.
    std::vector<TCard> cards = PickCards(schedule, choice, today);
    if (cards.empty()) {
        Notice(screen::DeskRect(10, 6, 60, 8), tv::Centred("Heute ist in dieser Richtung nichts mehr zu lernen."_cp));
        return false;
    }
    // From here on the caller's schedule is moved from and must not be read again;
    // LearningSchedule returns at once when this function reports true.
    LiveRun.Schedule.emplace(std::move(schedule));
    LiveRun.Directions = choice;
    Run.Scheduled = true;
    Run.Cards.assign(cards.begin(), cards.end());
    Run.RunIdle = false;
    // Posted rather than called: the query window opens from the event loop after the start
    // dialog's loop is left, and finds Run.Scheduled and Run.Cards already filled.
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmStartQuery));
    return true;
}

}  // namespace

void LearningSchedule() {
    // Loaded once for the whole loop, so foreign lines are reported once and not at each return to
    // the start dialog.
    TSchedule schedule = LoadOpenSchedule();
    ReportForeignLines(schedule);
    for (;;) {
        // A new dialog for each round, so that counts and forecast follow changed options and a
        // day that may have turned meanwhile.
        auto dialog = std::make_unique<TScheduleDialog>(schedule, Today(), LastDirections);
        const uint16_t result = tv::TProgram::application->ExecuteDialog(*dialog);
        // Kept after "Abbruch" too. It has to be read before the reset, which in turn has to come
        // before StartScheduledRun moves the schedule the dialog refers to.
        LastDirections = dialog->Choice();
        dialog.reset();
        switch (result) {
            case screen::cmScheduleStart:
                // Without cards for today the start dialog comes back, and another direction can
                // be chosen.
                if (StartScheduledRun(schedule, LastDirections)) return;
                break;
            case screen::cmScheduleOptions: ScheduleOptions(schedule); break;
            case screen::cmScheduleProgress: ShowProgress(schedule); break;
            default: return;
        }
    }
}

void RecordGrade(const TGradedAnswer& graded) {
    const auto& file = store::State.CurrentFile;
    // One stamp for both records, so the line in the file and the review in the live schedule
    // carry the same time.
    const store::TStamp now = store::NowStamp();
    const uint8_t grade = static_cast<uint8_t>(graded.Grade);
    // The halves as the question read them: a record corrected during the run is recorded
    // under its new halves (the correction's move event came first).
    try {
        // The file comes first. If writing fails, the return below also keeps the answer out of
        // LiveRun, so the live schedule holds no review the file lacks.
        store::AppendSchedule(store::State.DataPath, file.FileName,
                              store::ReviewLine(now, graded.Direction, grade, graded.First, graded.Second), true);
    } catch (const platform::TRunError& failure) {
        // The schedule misses this answer; the run and the set go on as they are.
        store::FileFailureNotice(failure);
        return;
    }
    // An ordinary run writes its grades to the file only; there is no live schedule to move on for
    // it.
    if (Run.Scheduled && LiveRun.Schedule)
        LiveRun.Schedule->AddReview(static_cast<uint32_t>(graded.Record), graded.Direction, {now, grade});
}

tv::TCpText ComingCardsText() {
    // Empty text when no Lernkartei run has been started yet.
    if (!LiveRun.Schedule) return {};
    const TComing coming = ComingCards(*LiveRun.Schedule, LiveRun.Directions, Today());
    return "Morgen fällig: "_cp + tv::TCpText::Number(coming.Tomorrow) + ", in 7 Tagen: "_cp +
           tv::TCpText::Number(coming.InSevenDays);
}

}  // namespace query
