// A whole standard query on the headless screen: questions, popups with their delays,
// the score and its bar, recall, the all-known question, the result and the saved
// learning state.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "query/options.h"
#include "query/run.h"
#include "query_fixture.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace {

// Screen places of a standard query on a file of term length 20 and language "Englisch".
constexpr int kQuestionRow = 4;
constexpr int kAnswerRow = 7;
constexpr int kBarRow = 17;
// The bar has 50 cells, columns 15 to 64, so a cell stands for 2 percent.
constexpr int kBarStart = 15;
constexpr uint8_t kFilled = 0x2E;  // the bar in the grey dialog's colours
constexpr uint8_t kEmpty = 0x78;

const std::vector<TQueryTest::TEntry> kTwoRecords = {{"Haus", "house", ""}, {"Baum", "tree", ""}};

class StandardRunTest : public TQueryTest {
protected:
    // Counts the filled cells from the left and expects the rest to be empty, so a gap in the bar
    // fails the test instead of giving a smaller number. Call it when no popup covers the bar.
    int FilledCells() const {
        int cells = 0;
        while (cells < 50 && d->Attr(kBarStart + cells, kBarRow) == kFilled) ++cells;
        for (int x = cells; x < 50; ++x) EXPECT_EQ(d->Attr(kBarStart + x, kBarRow), kEmpty) << x;
        return cells;
    }
    // Enter without an answer finishes the question as not known: it counts as asked, its term
    // stays in the stack, and the next question is on the screen afterwards. Read anything about
    // the current question before calling this.
    void GiveUp() {
        d->Press(tv::kbEnter);
        d->Advance(2000);  // the solution stays for the time loop
    }
    // Ends the run through the quit question. A failed assertion here leaves this helper but not
    // the test that called it.
    void Stop() {
        d->Press(tv::kbEsc);
        ASSERT_TRUE(ScreenHas("Möchten Sie wirklich aufhören?")) << d->Dump();
        d->Press(tv::CharKeyCode('j'));
    }
};

TEST_F(StandardRunTest, MovingTheWindowKeepsTheQuestion) {
    MakeFile({{"Haus", "house", ""}});
    StartRun(TKind::Standard);
    d->Drag({20, 2}, {22, 3});
    // The unmoved column is 13 + (54 - 31) / 2 + 1 = 25, with the half rounded down to 11. The
    // drag adds 2 columns, giving 27, and one row.
    EXPECT_EQ(ColumnOf("Was heißt Haus auf Englisch?", kQuestionRow + 1), 2 + 13 + (54 - (8 + 4 + 19)) / 2 + 1)
        << d->Dump();
}

TEST_F(StandardRunTest, TwoWrongThenRightEarnsFourSixths) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    // Kept for the third attempt, which is still about the same question.
    const std::string solution = Solution();
    Answer("falsch");
    EXPECT_TRUE(ScreenHas("FALSCH")) << d->Dump();
    EXPECT_EQ(d->Bells(), 1);
    d->TypeAhead("abc");  // typed while the popup stays: dropped
    // The popup must still be there after 499 and gone at exactly 500.
    d->Advance(499);
    EXPECT_TRUE(ScreenHas("FALSCH"));
    d->Advance(1);
    EXPECT_FALSE(ScreenHas("FALSCH")) << d->Dump();
    EXPECT_EQ(d->Row(kAnswerRow).find("abc"), std::string::npos) << d->Dump();
    Answer("auch falsch");
    d->Advance(500);
    Answer(solution);
    EXPECT_TRUE(ScreenHas("RICHTIG")) << d->Dump();
    d->Advance(500);
    EXPECT_FALSE(ScreenHas("RICHTIG"));
    // The third attempt is still worth 4/6. With one question asked the bar shows 50 * 4 / 6 =
    // 33.3, cut to 33 cells.
    EXPECT_DOUBLE_EQ(query::Run.Score, 4.0 / 6.0);
    EXPECT_EQ(FilledCells(), 33) << d->Dump();
    // The two wrong attempts do not keep the term in the stack: once answered rightly it leaves,
    // and the count falls from 2 to 1.
    EXPECT_NE(d->Row(19).find("Durchgang: 2            im Stapel: 1"), std::string::npos) << d->Dump();
}

TEST_F(StandardRunTest, OneAttemptShowsTheSolutionAtOnce) {
    // Choice 0 means one attempt, so a wrong answer skips the FALSCH popup and goes straight to
    // the solution, which stays for 2000 instead of 500.
    query::Options.AttemptChoice = 0;
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    const std::string solution = Solution();
    Answer("falsch");
    EXPECT_FALSE(ScreenHas("FALSCH"));
    EXPECT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert")) << d->Dump();
    EXPECT_TRUE(ScreenHas(solution));
    EXPECT_EQ(d->Bells(), 1);
    d->Advance(1999);
    EXPECT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert"));
    d->Advance(1);
    EXPECT_FALSE(ScreenHas("Als richtige Lösung ist gespeichert"));
    EXPECT_EQ(query::Run.AskedCount, 1);
    EXPECT_EQ(FilledCells(), 0);
}

TEST_F(StandardRunTest, PartlyRightOnTheLastAttemptThenTheSolution) {
    query::Options.AttemptChoice = 0;
    MakeFile({{"home", "Haus, Gebäude; Heim", ""}, {"tree", "Baum", ""}});
    // The drawing order is not fixed, so the loop below gives up questions until the wanted one
    // comes. A term given up stays in the stack, so it can still be drawn later.
    StartRun(TKind::Standard);
    while (Solution() != "Haus, Gebäude; Heim") GiveUp();
    // One of the stored parts is not enough, but it earns the extra line in the popup. That popup
    // runs its full 2000 before the solution follows.
    Answer("Haus");
    EXPECT_TRUE(ScreenHas("─── FALSCH ───")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Die Antwort war zum Teil aber bereits richtig!"));
    d->Advance(2000);
    EXPECT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Haus, Gebäude; Heim"));
}

TEST_F(StandardRunTest, ExtraPartsAreShownWithARightAnswer) {
    MakeFile({{"home", "Haus, Gebäude; Heim", ""}, {"tree", "Baum", ""}});
    StartRun(TKind::Standard);
    while (Solution() != "Haus, Gebäude; Heim") GiveUp();
    // Gebäude may be missing when Haus and Heim are both given, while Haus alone is only partly
    // right in the test above. Hütte is not stored; it is listed and does not spoil the answer.
    Answer("Haus; Heim, Hütte");
    EXPECT_TRUE(ScreenHas("─── RICHTIG ───")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Jedoch ist nicht gespeichert:"));
    EXPECT_TRUE(ScreenHas("Hütte"));
    d->Advance(1999);
    EXPECT_TRUE(ScreenHas("Hütte")) << "extra parts stay for the time loop";
    d->Advance(1);
    EXPECT_FALSE(ScreenHas("Hütte"));
}

// The progress window's interior: the bar and the counters.
const tv::TRect kProgress(14, 16, 66, 20);
// Letters for the colour map: t for text, # for filled and - for empty cells. The plain picture
// cannot tell the last two apart, because both are drawn with the same block character.
const std::map<uint8_t, char> kProgressColours = {{0x70, 't'}, {kFilled, '#'}, {kEmpty, '-'}};

TEST_F(StandardRunTest, CountersChangeWhenTheResultPopupCloses) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    Answer(Solution());
    ASSERT_TRUE(ScreenHas("RICHTIG")) << d->Dump();
    // While the popup is open the counters still belong to the question just answered; they move
    // on to 2 and 1 when it closes.
    EXPECT_PICTURE(d->Picture(kProgress), R"(
 0%                      50%                   100%
 ██████████████████████████████████████████████████

      Durchgang: 1            im Stapel: 2)");
    d->Advance(500);
    ASSERT_FALSE(ScreenHas("RICHTIG"));
    EXPECT_PICTURE(d->Picture(kProgress), R"(
 0%                      50%                   100%
 ██████████████████████████████████████████████████

      Durchgang: 2            im Stapel: 1)");
    // One right answer out of one fills all 50 cells.
    EXPECT_PICTURE(d->ColourMap(kProgress, kProgressColours), R"(
tttttttttttttttttttttttttttttttttttttttttttttttttttt
t##################################################t
tttttttttttttttttttttttttttttttttttttttttttttttttttt
tttttttttttttttttttttttttttttttttttttttttttttttttttt)");
}

TEST_F(StandardRunTest, TheSolutionPopupShowsTheCountsBeforeTheQuestion) {
    query::Options.AttemptChoice = 0;
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    Answer("falsch");
    ASSERT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert")) << d->Dump();
    // Before the first question is finished the bar stands in the middle, 25 of 50 cells. The
    // wrong answer takes it to 0 only after the popup has closed.
    EXPECT_PICTURE(d->ColourMap(kProgress, kProgressColours), R"(
tttttttttttttttttttttttttttttttttttttttttttttttttttt
t#########################-------------------------t
tttttttttttttttttttttttttttttttttttttttttttttttttttt
tttttttttttttttttttttttttttttttttttttttttttttttttttt)");
    EXPECT_NE(d->Row(19).find("Durchgang: 1            im Stapel: 2"), std::string::npos) << d->Dump();
    d->Advance(2000);
    EXPECT_EQ(FilledCells(), 0);
    // The round goes up but the stack stays at 2, as the term was not known.
    EXPECT_NE(d->Row(19).find("Durchgang: 2            im Stapel: 2"), std::string::npos) << d->Dump();
}

TEST_F(StandardRunTest, ALongSolutionIsRightTypedWholeOrByItsFirstEightyCharacters) {
    const std::string solution =
        "the house at the end of the long and winding road beside the river where we used to dwell.";
    ASSERT_EQ(solution.size(), 90u);
    query::Options.MatchFlags |= query::qoSpaces;  // the blanks count: the part is the whole text
    for (const std::string& typed : {solution, solution.substr(0, 80)}) {
        // The term length 99 makes room for the 90 characters; the usual 20 would not hold them.
        MakeFile({{"Haus", solution, ""}, {"Baum", "tree", ""}}, "Englisch", 99);
        StartRun(TKind::Standard);
        while (Solution() != solution) GiveUp();
        Answer(typed);
        EXPECT_TRUE(ScreenHas("RICHTIG")) << typed.size() << " characters\n" << d->Dump();
        EXPECT_FALSE(ScreenHas("FALSCH"));
        // Ends the program before the next pass makes its file and starts a new run.
        d.reset();
    }
}

TEST_F(StandardRunTest, AttemptsBeyondTheChoicesInTheOptionsFileAreThree) {
    home.Create();
    // The length 8 is given because the text contains zero bytes, which would otherwise end it.
    // The 9 stands for an attempt choice that does not exist, and the run must fall back to three
    // attempts.
    WriteBytes(home / "ABFRAGEN.LXM", std::string("\x03\x00\x09\x00\x00\x00\x00\x00", 8));
    query::LoadQueryOptions();
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    EXPECT_EQ(query::Run.MaxAttempts, 3);
    // Two wrong answers still leave an attempt; the third brings the solution.
    for (int i = 0; i < 2; ++i) {
        Answer("falsch");
        d->Advance(500);
    }
    Answer("falsch");
    EXPECT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert")) << d->Dump();
    d->Advance(2000);
    Stop();
    EXPECT_TRUE(ScreenHas("0% richtige Antworten in nur einem Durchgang")) << d->Dump();
    // No minus sign may appear anywhere on the screen, so a result below zero would be noticed.
    EXPECT_FALSE(ScreenHas("-")) << d->Dump();
}

TEST_F(StandardRunTest, F8RecallsTheLastAnswer) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    // The blanks in front are part of what is recalled: the search further down includes them.
    Answer("  hause  ");
    d->Advance(500);
    EXPECT_EQ(d->Row(kAnswerRow).find("hause"), std::string::npos);
    d->Press(tv::kbF8);
    EXPECT_NE(d->Row(kAnswerRow).find("  hause"), std::string::npos) << d->Dump();
    // Recalling the text uses no attempt; the one counted is the wrong answer before.
    EXPECT_EQ(query::Run.AttemptsUsed, 1);
}

TEST_F(StandardRunTest, EveryTermKnownAsksWhetherToGoOn) {
    MakeFile({{"Haus", "house", ""}});
    StartRun(TKind::Standard);
    Answer("house");
    d->Advance(500);
    EXPECT_TRUE(ScreenHas("Sie haben nun alle Vokabeln vollständig")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Möchten Sie mit dem Lernen dieser Datei fortfahren?"));
    // Going on makes all terms unknown again but keeps the statistics, which is why the result
    // later speaks of 2 rounds.
    d->Press(tv::CharKeyCode('j'));
    EXPECT_EQ(query::Run.KnownCount, 0);
    Answer("house");
    d->Advance(500);
    // No does not end the run by itself: the usual quit question still follows and has to be
    // confirmed.
    d->Press(tv::CharKeyCode('n'));
    EXPECT_TRUE(ScreenHas("Möchten Sie wirklich aufhören?")) << d->Dump();
    d->Press(tv::CharKeyCode('j'));
    EXPECT_TRUE(ScreenHas("100% richtige Antworten in 2 Durchgängen")) << d->Dump();
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("separaten Datei")) << "every term known: nothing to save";
    EXPECT_TRUE(query::Run.RunIdle);
    EXPECT_FALSE(Exists(data / "TEST.$$$"));
}

TEST_F(StandardRunTest, OneRightInEightShowsThirteenPercent) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    for (int i = 0; i < 7; ++i) GiveUp();
    // Seven questions given up and one answered rightly make 100 * 1 / 8 = 12.5 percent, which the
    // result rounds up to 13.
    Answer(Solution());
    d->Advance(500);
    EXPECT_DOUBLE_EQ(query::Run.Quote, 12.5);
    Stop();
    EXPECT_TRUE(ScreenHas("13% richtige Antworten in 8 Durchgängen")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Es wird Ihnen schwerfallen, dieses Ergebnis jemals zu unterbieten..."));
    d->Press(tv::kbEnter);
    // One term is known and one is not, so saving the rest is offered; the run becomes idle once
    // that is declined.
    EXPECT_TRUE(ScreenHas("separaten Datei")) << d->Dump();
    d->Press(tv::CharKeyCode('n'));
    EXPECT_TRUE(query::Run.RunIdle);
}

TEST_F(StandardRunTest, StoppingBeforeAnyAnswerShowsNoResult) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    // With no question finished there is no percentage to show and no progress to save, so the run
    // is idle right after the quit question.
    Stop();
    EXPECT_FALSE(ScreenHas("richtige Antworten")) << d->Dump();
    EXPECT_FALSE(ScreenHas("separaten Datei"));
    EXPECT_TRUE(query::Run.RunIdle);
}

TEST_F(StandardRunTest, EndingTheProgramDuringARunErasesTheStack) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    ASSERT_TRUE(Exists(data / "TEST.$$$"));
    // Destroying the driver ends the program in the middle of the run. The stack file has to go
    // then too, and the run state must not be left active.
    d.reset();
    EXPECT_FALSE(Exists(data / "TEST.$$$"));
    EXPECT_TRUE(query::Run.RunIdle);
}

TEST_F(StandardRunTest, LearningStateHoldsTheUnknownTermsInStackOrder) {
    MakeFile(
        {{"eins", "one", ""}, {"zwei", "two", "Kontext zwei"}, {"drei", "three", ""}, {"vier", "four", "Kontext vier"}},
        "Englisch", 10);
    // Read before the run, as the reference the saved files are compared with.
    const std::string source = ReadBytes(data / "TEST.DAT");
    const std::string kon = ReadBytes(data / "TEST.KON");
    // Without this a context message would open after the answer to record 2 and wait for a key,
    // and Stop would send its Esc to that message.
    query::Options.ShowFlags = 0;
    StartRun(TKind::Standard);
    while (query::Run.CurrentRecord != 2) GiveUp();
    Answer(Solution());
    d->Advance(500);
    Stop();
    d->Press(tv::kbEnter);  // the result
    d->Press(tv::CharKeyCode('j'));
    ASSERT_TRUE(ScreenHas("Abspeichern des Lernstandes")) << d->Dump();
    ASSERT_TRUE(ScreenHas("Name der neuen Datei:"));
    d->Type("rest");
    d->Press(tv::kbEnter);
    ASSERT_TRUE(query::Run.RunIdle) << d->Dump();

    // Record 2 swapped places with the last one: the stack reads 1, 4, 3 (2 is known). The
    // context line of record 4 (the source's second) is the new set's first and only one.
    auto record = [&](int r) { return source.substr(static_cast<size_t>(r - 1) * 20, 20); };
    // Three of the four terms are left; language and term length are taken over from the source.
    EXPECT_EQ(ReadBytes(data / "REST.INF"), "3\r\nEnglisch\r\n10\r\n");
    // A record is 20 bytes, two halves of term length 10. The order is that of the stack, not of
    // the source file.
    EXPECT_EQ(ReadBytes(data / "REST.DAT"), record(1) + record(4) + record(3));
    EXPECT_EQ(ReadBytes(data / "REST.IDX"), std::string("\0\0\x01\0\0\0", 6));
    // A context line takes 181 bytes, so this skips the line of record 2 and takes that of record
    // 4.
    EXPECT_EQ(ReadBytes(data / "REST.KON"), kon.substr(181, 181));
    EXPECT_FALSE(Exists(data / "TEST.$$$"));
}

TEST_F(StandardRunTest, ATakenNameAsksAgain) {
    MakeFile(kTwoRecords);
    // A set of 0 records is enough to take the name. Its file is compared at the end to show that
    // it was not overwritten.
    store::WriteVocabInfo("REST", 0, "Englisch", 20);
    StartRun(TKind::Standard);
    Answer(Solution());
    d->Advance(500);
    Stop();
    d->Press(tv::kbEnter);
    d->Press(tv::CharKeyCode('j'));
    d->Type("rest");
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Eine Datei gleichen Namens")) << d->Dump();
    EXPECT_EQ(d->Bells(), 2) << "the quit question's and the notice's";
    // Closing the notice leads back to the name dialog, so the learning state is not lost and
    // another name can be given.
    d->Press(tv::kbEnter);
    ASSERT_TRUE(ScreenHas("Abspeichern des Lernstandes")) << d->Dump();
    d->Type("neu");
    d->Press(tv::kbEnter);
    // One term of the two was answered rightly, so one record is left to save.
    EXPECT_EQ(ReadBytes(data / "NEU.INF"), "1\r\nEnglisch\r\n20\r\n");
    EXPECT_EQ(ReadBytes(data / "REST.INF"), "0\r\nEnglisch\r\n20\r\n");
}

TEST_F(StandardRunTest, CorrectionEditsTheRecordAskedBefore) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    // No question has been finished yet, so there is no earlier record to correct and a notice
    // appears instead.
    d->Alt('k');
    EXPECT_TRUE(ScreenHas("Diese Funktion ist erst nach der Eingabe von")) << d->Dump();
    d->Press(tv::kbEnter);
    // Taken before GiveUp, which draws the next question and changes CurrentRecord.
    const int32_t first = query::Run.CurrentRecord;
    GiveUp();
    d->Alt('k');
    EXPECT_EQ(edited, std::vector<int32_t>{first});
}

TEST_F(StandardRunTest, PermanentContextWindow) {
    // Both flags together show the context while the question is still open, and no message
    // follows the answer.
    query::Options.ShowFlags = query::qsPermanent | query::qsContextLine;
    MakeFile({{"Haus", "house", "Ein Haus am See"}});
    StartRun(TKind::Standard);
    EXPECT_TRUE(ScreenHas("Kontext")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Ein Haus am See"));
    Answer("house");
    d->Advance(500);
    EXPECT_FALSE(ScreenHas("KONTEXTZEILE")) << "the permanent window replaces the message";
}

TEST_F(StandardRunTest, ContextLineAfterTheAnswer) {
    MakeFile({{"Haus", "house", "Ein Haus am See"}, {"Baum", "tree", "Ein Baum am See"}});
    StartRun(TKind::Standard);
    // Kept before the answer, because the text in Run belongs to the current question. Either term
    // may come first, so the expected line cannot be written down here.
    const std::string context = query::Run.ContextText;
    Answer(Solution());
    // The message comes after the RICHTIG popup has run out, not together with it.
    d->Advance(500);
    EXPECT_TRUE(ScreenHas("────── KONTEXTZEILE ──────")) << d->Dump();
    EXPECT_TRUE(ScreenHas(context));
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("KONTEXTZEILE"));
}

TEST_F(StandardRunTest, OptionsApplyAtOnceAndAreSavedOnRequest) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    Answer("falsch");
    d->Advance(500);
    d->Alt('o');
    ASSERT_TRUE(ScreenHas("Abfrageoptionen")) << d->Dump();
    for (const char* item : {"Akzente", "Groß/Klein", "Klammern", "Leerzeichen", "Synonyme", "1 Versuch", "3 Versuche",
                             "Kontextzeile", "Lösung", "Permanent", "Optionen speichern"})
        EXPECT_TRUE(ScreenHas(item)) << item;
    // Alt+1 chooses one attempt and Alt+P ticks the saving, so the options file is written when
    // Enter closes the dialog.
    d->Alt('1');
    d->Alt('p');
    d->Press(tv::kbEnter);
    EXPECT_FALSE(ScreenHas("Abfrageoptionen"));
    // The running query takes over the new limit, not just the next one.
    EXPECT_EQ(query::Run.MaxAttempts, 1);
    EXPECT_EQ(ReadBytes(home / "ABFRAGEN.LXM"), std::string("\x03\0\0\0\x01\0\x01\0", 8));
    // One attempt was used, one is allowed now: the next wrong answer finishes the question.
    Answer("falsch");
    EXPECT_TRUE(ScreenHas("Als richtige Lösung ist gespeichert")) << d->Dump();
    d->Advance(2000);
    // Opening the dialog again clears the save choice stored as 1 before; leaving it with Esc
    // keeps the attempt choice.
    d->Alt('o');
    d->Press(tv::kbEsc);
    EXPECT_EQ(query::Options.SaveChoice, 0) << "the save box is clear every time";
    EXPECT_EQ(query::Options.AttemptChoice, 0);
}

TEST_F(StandardRunTest, DirectionChangedDuringTheRunAppliesToTheNextQuestion) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    d->Alt('r');
    ASSERT_TRUE(ScreenHas("Abfragereihenfolge")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Deutsch - Englisch"));
    EXPECT_TRUE(ScreenHas("Englisch - Deutsch"));
    d->Press(tv::kbDown);
    d->Press(tv::kbEnter);
    // The new direction is stored at once, but the question on the screen was drawn with the old
    // one and keeps its wording until it is finished.
    EXPECT_EQ(query::Run.QueryDirection, query::kAskSecondHalf);
    EXPECT_NE(RowOf("auf Englisch?"), -1) << "the current question stays";
    GiveUp();
    EXPECT_NE(RowOf("auf Deutsch?"), -1) << d->Dump();
    EXPECT_EQ(query::Run.AskedCount, 1) << "no second run";
}

TEST_F(StandardRunTest, TechnicalTermsHaveTheirOwnWording) {
    MakeFile({{"Herzinfarkt", "Myokardinfarkt", ""}}, "Fachbegriff");
    StartRun(TKind::Standard);
    EXPECT_NE(RowOf("Wie lautet der Fachbegriff für Herzinfarkt?"), -1) << d->Dump();
    Stop();
    d.reset();
    // The first run's files are let go before the same set is started a second time, now with
    // direction 1, which asks for the second half.
    query::Run.Files.reset();
    StartRun(TKind::Standard, 1);
    EXPECT_NE(RowOf("Was bedeutet Myokardinfarkt auf Deutsch?"), -1) << d->Dump();
}

TEST_F(StandardRunTest, ALongTermIsAskedOnTwoLines) {
    const std::string term = "ein sehr langer Ausdruck mit vierzig Zeic";
    MakeFile({{term, "x", ""}}, "Englisch", 41);
    StartRun(TKind::Standard);
    // The two lines are centred separately in 54 columns from column 13: the first at 13 + 14 =
    // 27, the term of 41 characters at 13 + 6 = 19, the half of 13 rounded down.
    EXPECT_EQ(ColumnOf("Was heißt auf Englisch...", 4), 13 + (54 - 26) / 2) << d->Dump();
    EXPECT_EQ(ColumnOf(term, 5), 13 + (54 - 41) / 2);
}

TEST_F(StandardRunTest, NoRoomForTheStackStartsNoRun) {
    MakeFile(kTwoRecords);
    store::State.DataPath = data / "fehlt/";  // no file system to measure: no free bytes
    StartRun(TKind::Standard);
    EXPECT_TRUE(ScreenHas("Der auf Ihrer Diskette bzw. Festplatte vorhandene")) << d->Dump();
    d->Press(tv::kbEnter);
    // The run is given up before its first question, so neither the question nor the progress
    // window may be left on the screen.
    EXPECT_TRUE(query::Run.RunIdle);
    EXPECT_FALSE(ScreenHas("Was heißt")) << d->Dump();
    EXPECT_FALSE(ScreenHas("Durchgang"));
}

TEST_F(StandardRunTest, AStackOfMoreThanFiftyTermsIsWrittenBehindANotice) {
    std::vector<TEntry> many;
    // 51 is the smallest number above the limit of fifty.
    for (int i = 1; i <= 51; ++i) many.push_back({"w" + std::to_string(i), "v" + std::to_string(i), ""});
    MakeFile(many);
    StartRun(TKind::Standard);
    EXPECT_FALSE(ScreenHas("Es wird eine Indexdatei erzeugt."));
    // The stack file has 4 bytes a term, 51 * 4 = 204. The notice is already gone when StartRun
    // returns.
    EXPECT_EQ(ReadBytes(data / "TEST.$$$").size(), 51u * 4);
    EXPECT_NE(RowOf("im Stapel: 51"), -1) << d->Dump();
}

TEST_F(StandardRunTest, TheSolutionOptionShowsItWithARightAnswer) {
    query::Options.ShowFlags = query::qsSolution;
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard);
    const std::string solution = Solution();
    Answer(solution);
    const int row = RowOf("RICHTIG");
    // RowOf gives -1 for a text not found, and the row sum below would mean nothing with it.
    ASSERT_NE(row, -1) << d->Dump();
    // The solution stands three rows under the heading, inside the same popup, so no separate
    // solution popup may follow.
    EXPECT_EQ(RowOf(solution), row + 3) << d->Dump();
    EXPECT_FALSE(ScreenHas("Als richtige Lösung"));
    d->Advance(1999);
    EXPECT_TRUE(ScreenHas("RICHTIG")) << "a right answer with its solution stays for the time loop";
    d->Advance(1);
    EXPECT_FALSE(ScreenHas("RICHTIG"));
}

TEST_F(StandardRunTest, MixedDirectionDrawsEachQuestionsOwn) {
    MakeFile(kTwoRecords);
    StartRun(TKind::Standard, 2);  // "Gemischt"
    std::set<uint8_t> directions;
    for (int i = 0; i < 12; ++i) {
        // Read before GiveUp, which draws the next question with a direction of its own.
        const bool first = query::Run.AskDirection == query::kAskFirstHalf;
        directions.insert(query::Run.AskDirection);
        EXPECT_NE(RowOf(first ? "auf Englisch?" : "auf Deutsch?"), -1) << d->Dump();
        GiveUp();
    }
    // Both directions must have turned up within the twelve questions, so a mixed run that stuck
    // to one would fail.
    EXPECT_EQ(directions.size(), 2u);
}

}  // namespace
