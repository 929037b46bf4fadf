/*
 * Loads the learning schedule of one set and prints its listing to standard output. The note about
 * skipped lines goes to standard error, so a redirected listing stays unmixed.
 */
#include "app/schedule_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/wordlist_commands.h"
#include "maint/wordlist.h"
#include "query/schedule.h"
#include "store/file_set.h"

namespace app {

int ScheduleCommand(const TCommandCall& call) {
    // Comes before the load because it may switch store::State.DataPath to the current directory.
    // The lock lives until the function returns.
    const store::TSetLock here = LookForSetHereToo(call.SetName);
    std::optional<query::TSchedule> schedule;
    maint::ReadSetOrRefuse(call.SetName,
                           [&] { schedule.emplace(query::LoadSchedule(store::State.DataPath, call.SetName)); });
    if (schedule->ForeignLines() > 0)
        std::fprintf(stderr, "lexomat: %s.LRN: %u Zeilen unbekannter Form übergangen, die erste ist Zeile %u.\n",
                     call.SetName.c_str(), schedule->ForeignLines(), schedule->FirstForeignLine());
    const std::string text = query::ScheduleListing(*schedule);
    // fwrite may only have filled the buffer; fflush brings out a full disk or closed pipe.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw TCommandRefusal("Der Lernplan lässt sich nicht auf die Standardausgabe schreiben.");
    return 0;
}

}  // namespace app
