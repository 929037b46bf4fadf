/* The anchor of the start-up benchmark: the least a curses program does to show a screen.
   It takes the terminal, draws a box around the screen with a title, and waits for a key. */
#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    if (has_colors()) {
        start_color();
        init_pair(1, COLOR_WHITE, COLOR_BLUE);
        wbkgd(stdscr, COLOR_PAIR(1));
    }
    box(stdscr, 0, 0);
    mvaddstr(0, 2, " boxed screen ");
    refresh();
    getch();
    endwin();
    return 0;
}
