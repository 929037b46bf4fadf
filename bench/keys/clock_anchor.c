/* A clock and nothing else, as a curses program shows it, where the program's clock stands
   (columns 71 to 78 of the top row): the anchor for what the program writes while it waits.
   Runs until it is ended. */
#include <curses.h>
#include <poll.h>
#include <time.h>

int main(void) {
    initscr();
    noecho();
    curs_set(0);
    for (;;) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        struct tm local;
        localtime_r(&now.tv_sec, &local);
        mvprintw(0, 70, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
        refresh();
        poll(NULL, 0, 1000 - (int)(now.tv_nsec / 1000000));
    }
}
