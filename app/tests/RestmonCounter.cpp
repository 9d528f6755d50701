// The idle monitor as the tests see it: these definitions take the place of
// the library's within the test binary, so the tests count the calls the
// main window makes and need no X server.
#include "app/tests/RestmonCounter.h"

#include "idlehook/Restmon.h"

int g_restmonInits = 0;
int g_restmonTerms = 0;

int RestmonInit() {
    ++g_restmonInits;
    return 1;
}

void RestmonTerm() {
    ++g_restmonTerms;
}

unsigned long RestmonGetLastInputTime() {
    return 0;
}
