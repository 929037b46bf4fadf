/*
 * Turns the percentage and the question count of a run into German text. DrawVerdict leads the
 * way: it rounds the quote, draws a random number only where several comments compete, and has
 * VerdictTable look the comment up. QuoteText rounds with the same RoundedPercent, so the number
 * shown and the comment chosen agree. HalfPercentCut and CountText stand apart from that path.
 * Nothing here keeps state between calls.
 */
#include "query/verdict.h"

#include <array>
#include <cmath>

#include "platform/random.h"
#include "tv/cp437.h"

namespace query {

namespace {

using tv::operator""_cp;

struct TVerdict {
    int upTo;  // the highest percentage this comment stands for
    tv::TCpView comment;
};

// Must ascend by upTo, because the search takes the first row that reaches the percentage. A row
// thus covers the values from just above its predecessor up to its own: row 15 serves 13 to 15,
// while row 50 follows 49 and serves 50 alone.
constexpr std::array<TVerdict, 32> kVerdicts{{
    {0, "Zu Ihren Gunsten ist anzunehmen, daß Sie diese Datei versehentlich aufgerufen haben."_cp},
    {5, "Das war ja hoffentlich nur ein Probedurchlauf mit einer Ihnen unbekannten Datei, oder?"_cp},
    {9,
     "Ihre Antworten waren zu über 90 Prozent falsch. Man kann es kaum verantworten, daß Sie mit dieser Quote zu "
     "lernen aufhören!"_cp},
    {12, "Bodenlos! Sie wollen doch wohl noch nicht aufhören zu lernen?"_cp},
    {15, "Es wird Ihnen schwerfallen, dieses Ergebnis jemals zu unterbieten..."_cp},
    {17, "Um Haaresbreite an der Katastrophe vorbei... Ein Fehler mehr und ich hätte Sie nicht aufhören lassen!"_cp},
    {20, "Ujuijui... Zu diesem Ergebnis enthält sich das Programm jeglichen Kommentars."_cp},
    {23, "Zu Ihren Gunsten kann man nur annehmen, daß Sie sich diesmal absichtlich zurückgehalten haben!"_cp},
    {25, "Sie sind der Typ Anwender, für den das Programm geschrieben wurde..."_cp},
    {28,
     "Da müssen wir aber die Stirn in Falten legen... Eine zusätzliche Übungsstunde wäre sicher keine "
     "verschwendete Zeit!"_cp},
    {33, "Gähn... Diese Leistung war jenseits von Gut und Böse."_cp},
    {38, "Oha, da werden wir wohl eine Sonderschicht einlegen müssen..."_cp},
    {41, "Aha, wir haben wohl geschludert? So schlecht sollte man seine Vokabeln normalerweise aber nicht können!"_cp},
    {45, "Wenn Sie Ihre Quote verdoppeln, ist vielleicht ein kleines Lob drin!"_cp},
    {49, "Nun denn: Better luck next time, baby!"_cp},
    {50,
     "Gerade die Hälfte der Vokabeln konnten Sie wiedergeben! Nicht gerade beeindruckend, was Sie da "
     "veranstaltet haben."_cp},
    {51, "Das war die goldene Mitte. Sind Sie Mitglied der FDP?"_cp},
    {55, "Sie wollen tatsächlich schon aufhören? Ihr Ergebnis spricht eigentlich eine andere Sprache..."_cp},
    {60, "Hoffentlich haben Sie sich für dieses Ergebnis nicht allzusehr angestrengt!"_cp},
    {63, "Da haben Sie sich aber nicht gerade mit Ruhm bekleckert!"_cp},
    {66, "Beim nächsten Mal sollten Sie sich ein bißchen mehr ins Zeug legen!"_cp},
    {69,
     "Mit ein bißchen gutem Willen: 'Prädikat mittelmäßig'. Diese Leistung ist doch noch steigerungsfähig, "
     "oder...?!?"_cp},
    {71,
     "Das kann man gerade noch hinnehmen! Vielleicht sollten wir noch einen Blick auf unsere Vokabeln "
     "werfen...?"_cp},
    {74, "Gut, gut: Die magische Grenze von 70% richtigen Antworten haben Sie bereits überschritten..."_cp},
    {75, "Dreiviertel Ihrer Antworten waren korrekt. Jetzt fehlt nur noch das letzte Viertel..."_cp},
    {77, "Wie lange lernen Sie die Vokabeln dieser Datei schon? Zehn Jahre, zwanzig Jahre...?"_cp},
    {79,
     "Akzeptable Quote, die Sie da erreicht haben! Noch ein Blick auf die Vokabeln, und dann müßte es genug "
     "sein."_cp},
    {82,
     "Wäre dies kein Computerprogramm, sondern ein menschlicher Lehrer, Sie würden auf den Kopf "
     "getätschelt!"_cp},
    {84, "Okeydokey! Das war für den Anfang gar nicht so übel..."_cp},
    {86,
     "Wenn Sie sich das nächste Mal noch ein wenig mehr anstrengen, reicht es vielleicht schon für ein "
     "bescheidenes Lob!"_cp},
    {88, "Kein schlechtes Ergebnis! Die Vokabeln dieser Datei beherrschen Sie ziemlich gut."_cp},
    {90, "Alle Achtung! Weniger als 15 Prozent der Vokabeln haben Sie nicht gewußt!"_cp},
}};

// The index is drawn, not derived from the percentage, so 91 and 100 percent can get the same
// comment. The draw and the modulo both take the number of entries from the array.
constexpr std::array<tv::TCpView, 12> kTopVerdicts{{
    ""_cp,
    "Wer sagt's denn? Das war doch gar keine schlechte Vorstellung! Weiter so!"_cp,
    "Fühlen Sie sich für dieses Ergebnis gelobhuldigt!"_cp,
    "Lehnen Sie sich mit einem satten Grinsen zurück. Sie haben sich eine Runde Entspannung verdient!"_cp,
    "Sie haben eine tolle Quote erreicht! Man könnte neidisch werden."_cp,
    "Für morgen können Sie beruhigt ein anderes Thema auf den Arbeitsplan aufnehmen als Vokabellernen."_cp,
    "Wow! Heute scheinen Sie in Topform zu sein!"_cp,
    "Ein Wahnsinns-Ergebnis! Diese Vokabeln bereiten Ihnen keinerlei Probleme mehr!"_cp,
    "Der Mega-Hammer! Haben Sie die Vokabeln auswendig gelernt, oder was?"_cp,
    "Hätte »Lexomat« einen Highscore-Table - Sie wären verdammt nah dran!"_cp,
    "Gratulation! Wenden Sie sich der nächsten Sprache zu..."_cp,
    "Solche Ergebnisse werden ansonsten nur von Wörterbüchern erzielt!"_cp,
}};

// Equals upTo of the last row of kVerdicts, so the search finds a row for every percentage it is
// given. Raising it without adding a row would let the search run out.
constexpr int kTablePercent = 90;

// The quote sums sixths in floating point and can lie a hair below a true half or whole
// number (87.49999999999999 for 87.5). A true quote of at most 65535 questions is never
// that close to one without being it, so this much is added before rounding or cutting.
constexpr double kQuoteSlack = 1e-7;

}  // namespace

// 87.49999999999999 plus the half stays just below 88, and the slack lifts it over, so the result
// is 88; 87.4 still gives 87.
int RoundedPercent(double quote) { return static_cast<int>(std::floor(quote + 0.5 + kQuoteSlack)); }

// Cutting keeps the last cell for a full score: 99 halves to 49.5 and gives 49. The slack matters
// at the top, where 99.99999999999999 halves to a hair below 50 and must still give 50.
int HalfPercentCut(double quote) { return static_cast<int>(std::floor(quote / 2 + kQuoteSlack)); }

tv::TCpView VerdictTable(int percent, uint32_t pick) {
    // The modulo keeps the index valid for a pick of 12 or more: 14 leads to entry 2. Inside the
    // table's range pick has no effect.
    if (percent < 0 || percent > kTablePercent) return kTopVerdicts[pick % kTopVerdicts.size()];
    for (const TVerdict& verdict : kVerdicts)
        if (percent <= verdict.upTo) return verdict.comment;
    return {};
}

// The blank puts the units of 5 and 13 in the same column. 100 takes three characters, so a caller
// must not count on a fixed width of two.
std::string QuoteText(double quote) {
    std::string text = std::to_string(RoundedPercent(quote));
    return text.size() < 2 ? " " + text : text;
}

// Only 1 has the singular wording; 0 takes the plural and reads "in 0 Durchgängen".
tv::TCpText CountText(uint16_t askedCount) {
    if (askedCount == 1) return "in nur einem Durchgang"_cp;
    return "in "_cp + tv::TCpText::Number(askedCount) + " Durchgängen"_cp;
}

tv::TCpView DrawVerdict(double quote) {
    const int percent = RoundedPercent(quote);
    // The same range test as in VerdictTable, and the two must stay alike: for a case missed here,
    // pick would be 0 each time and the choice would always fall on the first entry. The rounded
    // value decides: 90.4 becomes 90 and has its fixed row, 90.5 becomes 91 and is drawn.
    const bool drawn = percent < 0 || percent > kTablePercent;
    return VerdictTable(percent, drawn ? platform::Random(static_cast<uint32_t>(kTopVerdicts.size())) : 0);
}

}  // namespace query
