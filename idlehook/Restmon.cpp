/*
 * Forwards the three exported functions to the one CRestmonState of the process, turning Init's
 * bool into 1 or 0.
 */
#include "idlehook/Restmon.h"

#include "idlehook/RestmonState.h"

int RestmonInit() {
    return Restmon::CRestmonState::Instance().Init() ? 1 : 0;
}

void RestmonTerm() {
    Restmon::CRestmonState::Instance().Term();
}

unsigned long RestmonGetLastInputTime() {
    return Restmon::CRestmonState::Instance().LastInputTime();
}
