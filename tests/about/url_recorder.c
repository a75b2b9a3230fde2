/* Stands in for the web browser in the About tests: the shell runs it as the http handler,
   "url_recorder.exe" LOGFILE URL, and it appends the address it was given to LOGFILE, one
   line per start. */
#include <stdio.h>

int main(int argc, char** argv)
{
    FILE* log;
    if (argc != 3)
        return 2;
    log = fopen(argv[1], "a");
    if (!log)
        return 3;
    fprintf(log, "%s\n", argv[2]);
    fclose(log);
    return 0;
}
